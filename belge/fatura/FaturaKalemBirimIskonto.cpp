// An invoice line's two units, its discount entered as an amount, its exemption and withholding
// codes from the fixed definitions, and the grid's item lookup.
#include "belge/fatura/FaturaKalemKurallari.h"

#include "belge/fatura/FaturaKalemOrtak.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/SabitTanimlar.h"
#include "core/data/SqlDialect.h"
#include "core/posting/StokHarHesap.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokArama.h"
#include "stok/StokBirim.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

void duzenleFaturaKalemBirimIskonto(db::RowSet& k)
{
    if (k.state() != db::RowSet::State::Edit && k.state() != db::RowSet::State::Insert)
        k.edit();
}

// The codes ticked as often used; with none ticked (a new installation) the whole official list,
// so that a code is always chosen and stored rather than typed.
QString sikKullanilanlarYoksaHepsi(const QString& tablo)
{
    return u"(SikKullanilan<>0 OR NOT EXISTS (SELECT 1 FROM "_s + tablo + u" WHERE SikKullanilan<>0))"_s;
}

// The rows of a code list, in the list's order.
QList<QVariantMap> kodListesi(const QString& sql, const QStringList& kolonlar)
{
    QList<QVariantMap> out;
    try {
        auto c = fnk_SabitTanimlarBagla();
        auto st = c->query(sql);
        while (st->next()) {
            QVariantMap m;
            for (int i = 0; i < kolonlar.size(); ++i)
                m[kolonlar[i]] = st->value(i);
            out << m;
        }
    } catch (...) {
        ui::reportCurrentException();
        out.clear();
    }
    return out;
}

} // namespace

QList<TFaturaBirim> fnk_FaturaKalemBirimleri(int stokId)
{
    QList<TFaturaBirim> out;
    for (const TStokBirimi& b : fnk_StokBirimleri(stokId))
        out << TFaturaBirim { b.ekBirimId, b.birim, b.birimKodu, b.islem, b.katsayi };
    return out;
}

QString fnk_FaturaKalemBirimSec(db::RowSet& kalem, const TFaturaBirim& birim)
{
    return fnk_SatirBirimSec(kalem, { birim.ekBirimId, birim.birim, birim.birimKodu, birim.islem, birim.katsayi });
}

void fnk_FaturaKalemTemeleCevir(db::RowSet& kalem)
{
    fnk_SatirTemeleCevir(kalem);
}

void fnk_FaturaKalemGirileneCevir(db::RowSet& kalem)
{
    fnk_SatirGirileneCevir(kalem);
}

QString fnk_FaturaKalemIskontoTutari(db::RowSet& kalem, double tutar)
{
    // The line's amount excluding VAT before any discount, by the line arithmetic.
    StokHarGirdi g;
    g.bFiyat = sayiAlan(kalem, u"BFIYAT"_s);
    g.kdvOran = sayiAlan(kalem, u"KDVORAN"_s);
    const db::Field* dahil = kalem.findField(u"KDVDAHIL"_s);
    g.kdvDahil = dahil && !dahil->isNull() && dahil->asBoolean();
    g.miktar = sayiAlan(kalem, u"MIKTAR"_s);
    const double taban = fnk_StokHarHesapla(g).araToplam;
    if (!(fnk_Kurus(taban) > 0))
        return u"Iskonto uygulanacak bir tutar yok"_s;
    if (!std::isfinite(tutar) || fnk_Kurus(tutar) < 0)
        return u"İskonto tutarı 0'dan küçük olamaz."_s;
    if (fnk_Kurus(tutar) > fnk_Kurus(taban))
        return u"İskonto tutarı, iskontosuz tutarı ("_s + fnk_TutarFormat(taban) + u") aşamaz."_s;
    // Equal to the kuruş: the whole amount, not a hair above 100 %.
    const double oran = fnk_Kurus(tutar) == fnk_Kurus(taban) ? 100.0 : tutar * 100 / taban;
    duzenleFaturaKalemBirimIskonto(kalem);
    kalem.fieldByName(u"ISKORAN1"_s)->setValue(oran);
    for (int n = 2; n <= 5; ++n)
        kalem.fieldByName(u"ISKORAN"_s + QString::number(n))->setValue(0.0);
    return {};
}

QList<QVariantMap> fnk_IstisnaKodlari()
{
    return kodListesi(u"SELECT kodu, aciklama FROM efatura_istisnakodlist WHERE "_s
            + sikKullanilanlarYoksaHepsi(u"efatura_istisnakodlist"_s) + u" ORDER BY istisnakodid"_s,
        { u"kodu"_s, u"aciklama"_s });
}

QList<QVariantMap> fnk_TevkifatKodlari()
{
    return kodListesi(u"SELECT kodu, aciklama, payOran, paydaOran FROM efatura_tevkifatkodlist WHERE "_s
            + sikKullanilanlarYoksaHepsi(u"efatura_tevkifatkodlist"_s) + u" ORDER BY tevkifatkodid"_s,
        { u"kodu"_s, u"aciklama"_s, u"payOran"_s, u"paydaOran"_s });
}

void fnk_FaturaKalemIstisnaSec(db::RowSet& kalem, const QVariantMap& kod)
{
    duzenleFaturaKalemBirimIskonto(kalem);
    kalem.fieldByName(u"KDVISTISNAKODU"_s)->setValue(kod.value(u"kodu"_s).toString());
    kalem.fieldByName(u"KDVISTISNAKODUACIKLAMA"_s)->setValue(kod.value(u"aciklama"_s).toString());
}

void fnk_FaturaKalemTevkifatSec(db::RowSet& kalem, const QVariantMap& kod)
{
    duzenleFaturaKalemBirimIskonto(kalem);
    kalem.fieldByName(u"TEVKIFAT_KODU"_s)->setValue(kod.value(u"kodu"_s).toString());
    kalem.fieldByName(u"TEVKIFATACIKLAMA"_s)->setValue(kod.value(u"aciklama"_s).toString());
    kalem.fieldByName(u"TEVKIFATPAYORAN"_s)->setValue(kod.value(u"payOran"_s).toDouble());
    kalem.fieldByName(u"TEVKIFATPAYDAORAN"_s)->setValue(kod.value(u"paydaOran"_s).toDouble());
}

QString fnk_FaturaStokAramaSorgusu(const QString& yazilan, QVariantList& params)
{
    const QString& p = AktifTabloOnEki;
    const QString metin = yazilan.trimmed();
    // Any part of the name, code or barcode, as the stock picker searches them.
    QStringList kolonlar;
    for (const TStokAramaAlani& a : fnk_StokAramaAlanlari())
        kolonlar << a.kolon;
    const QString kosul = fnk_StokAramaMetinKosulu(metin, kolonlar, false, params);
    // Names that begin with the text come first, so that ten rows never hide them.
    QString sira = u"tblMAIN.STOKADI, tblMAIN.STOKID"_s;
    if (!metin.isEmpty()) {
        sira = u"CASE WHEN tblMAIN.STOKADI LIKE ?"_s + likeEscapeClause() + u" THEN 0 ELSE 1 END, "_s + sira;
        params << likeEscape(metin) + u"%"_s;
    }
    return u"Select TOP 10 tblMAIN.STOKID, tblMAIN.STOKADI, tblMAIN.STOKKODUTXT, tblMAIN.BARKOD, "
           "tblMAIN.ALISFIYAT1, tblMAIN.SATISFIYAT1, tblGRUP.GRUPADI\r\nFrom "_s
        + p + u"StokKart tblMAIN LEFT JOIN "_s + p
        + u"Gruplar tblGRUP ON tblGRUP.GRUP_ID=tblMAIN.GRUP_ID1\r\n"
          "WHERE tblMAIN.SILINDI=False and tblMAIN.ESKISTOK=False and tblMAIN.STOKTURKODU=0"_s
        + kosul + u"\r\nORDER BY "_s + sira;
}
