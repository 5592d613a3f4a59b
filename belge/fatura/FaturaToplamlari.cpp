// The stored totals of an invoice header, its posting row, the header-to-lines copy and the
// summaries. Every statement binds its values and runs on the shared connection; each rule
// throws on failure so that the caller's transaction keeps nothing of it.
//
// Each statement reaches its rows through the invoice's own index (FATURAID, BAGLI_FATURAID,
// BAGLI_ODENENFATURAID); tests of a constant column carry a unary plus, so that the engine never
// walks the kind's index (nearly the whole journal) instead.
#include "belge/fatura/FaturaToplamlari.h"

#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/Connection.h"
#include "platform/db/JetDate.h"

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

db::Connection& baglanti()
{
    return frmData().fnk_AnaBaglanti();
}

QString hareketTablosuFaturaToplamlari()
{
    return AktifTabloOnEki + u"CARIHAREKET"_s;
}

QString baslikTablosu()
{
    return AktifTabloOnEki + u"FaturaBASLIK"_s;
}

// The first row of a statement, or none.
std::optional<QVariantList> ilkSatir(db::Connection& c, const QString& sql, const QVariantList& params)
{
    auto st = c.query(TFonkDB::fnk_SQL_Suz(sql), params);
    if (!st->next())
        return std::nullopt;
    QVariantList satir;
    for (int i = 0; i < st->columnCount(); ++i)
        satir << st->value(i);
    return satir;
}

// A date as the engine gives it back: a day number on the embedded file, a date-time on a server.
QDateTime tarihDegeri(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return fromJetDate(v.toDouble());
}

// The sums of the live rows of one document, picked by `kosul` with one "?" for its id. The net
// (VAT-inclusive total) carries the additional taxes outside the VAT base too: the ones added to
// the base already sit in the line's VAT-inclusive total, so each tax counts once.
TFaturaToplamlari satirToplamlari(db::Connection& c, const QString& kosul, int id)
{
    TFaturaToplamlari t;
    const auto s = ilkSatir(c,
        u"SELECT SUM(CALC_BFIYAT_KDVHARIC), SUM(CALC_BFIYAT_KDVDAHIL), SUM(CALC_ARATOPLAM), "
        "SUM(CALC_TOPKDVTUTAR_BRUT), SUM(CALC_TOP_KALEMISK), SUM(CALC_TOP_GENELISK), SUM(CALC_TOPISKONTOTUTAR), "
        "SUM(CALC_TOPKDVTUTAR), SUM(CALC_TOPTEVKIFATTUTAR), SUM(CALC_EKVERGITOPTUTAR), SUM(CALC_VERGIMATRAHI), "
        "SUM(CALC_TOPFIYAT_KDVHARIC), SUM(CALC_TOPFIYAT_KDVDAHIL + "_s
            + fnk_MatrahDisiEkVergiIfadesi() + u") FROM "_s + hareketTablosuFaturaToplamlari() + u" WHERE "_s + kosul
            + u" AND SILINDI=False"_s,
        { id });
    // Sums of kuruş amounts, kept whole kuruş (a binary sum may drift in its last digit); no line:
    // NULL sums, 0.
    auto toplam = [&s](int i) { return s ? fnk_Kurus(s->at(i).toDouble()) : 0.0; };
    t.calc_BFiyat_KDVHaric = toplam(0);
    t.calc_BFiyat_KDVDahil = toplam(1);
    t.calc_AraToplam = toplam(2);
    t.calc_KDVTutar_Brut = toplam(3);
    t.calc_KalemIskToplamTutar = toplam(4);
    t.calc_GenelIskToplamTutar = toplam(5);
    t.calc_ToplamIskontoTutar = toplam(6);
    t.calc_KDVTutar = toplam(7);
    t.calc_TevkifatTutar = toplam(8);
    t.calc_EkVergiTopTutar = toplam(9);
    t.calc_VergiMatrahi = toplam(10);
    t.calc_TopFiyat_KDVHaric = toplam(11);
    t.calc_TopFiyat_KDVDahil = toplam(12);
    return t;
}

// The sums of the lines and the paid amount of a live header; `formKurali`: the form's rule
// (invoice lines of kind 3 only), else the public rule (lines of any kind: invoices and retail
// sales alike, every currency together as in the form's rule). None for a missing or deleted
// header.
std::optional<TFaturaToplamlari> toplamlariOku(db::Connection& c, int faturaId, bool formKurali)
{
    TFaturaToplamlari t;
    if (faturaId <= 0)
        return std::nullopt;
    // The form's rule serves invoices only: a retail sale would lose its totals (its lines are of
    // kind 7).
    const auto baslik = ilkSatir(c,
        u"SELECT PARABIRIMID FROM "_s + baslikTablosu() + u" WHERE FATURAID=? AND SILINDI<>True"_s
            + (formKurali ? u" AND HAREKETTURKODU=2"_s : QString()),
        { faturaId });
    if (!baslik)
        return std::nullopt;
    t = satirToplamlari(c,
        fnk_FaturaSatirKosulu() + (formKurali ? u" AND +HAREKETTURKODU=3"_s : QString()), faturaId);
    // Payments in another currency than the invoice's are not part of its paid amount; payments
    // count whether or not the invoice has lines.
    const auto odenen = ilkSatir(c,
        u"SELECT SUM(TUTAR) FROM "_s + hareketTablosuFaturaToplamlari()
            + u" WHERE BAGLI_ODENENFATURAID>0 AND BAGLI_ODENENFATURAID=? AND SILINDI=False AND PARABIRIMID=?"_s,
        { faturaId, baslik->at(0) });
    t.calc_OdenenTutar = odenen ? odenen->at(0).toDouble() : 0.0;
    return t;
}

// Those sums written into the header (the form's rule with the additional taxes too); a missing or
// deleted header is left alone.
TFaturaToplamlari toplamlariYaz(int faturaId, bool formKurali)
{
    if (faturaId <= 0)
        return {};
    db::Connection& c = baglanti();
    db::Transaction tx(c);
    const std::optional<TFaturaToplamlari> okunan = toplamlariOku(c, faturaId, formKurali);
    if (!okunan)
        return {};
    const TFaturaToplamlari& t = *okunan;
    QVariantList degerler { t.calc_AraToplam, t.calc_KDVTutar, t.calc_ToplamIskontoTutar, t.calc_TevkifatTutar,
        t.calc_KDVTutar_Brut, t.calc_OdenenTutar, t.calc_TopFiyat_KDVDahil };
    QString sql = u"UPDATE "_s + baslikTablosu()
        + u" SET CALC_ARATOPLAM=?, CALC_TOPKDVTUTAR=?, CALC_TOPISKTUTAR=?, CALC_TOPTEVKIFAT=?, "
          "CALC_TOPKDVTUTAR_BRUT=?, CALC_ODENENTUTAR=?, CALC_NETTUTAR=?"_s;
    if (formKurali) {
        sql += u", CALC_EKVERGITOPTUTAR=?"_s;
        degerler << t.calc_EkVergiTopTutar;
    }
    sql += u" WHERE FATURAID=? AND SILINDI<>True"_s;
    degerler << faturaId;
    c.exec(TFonkDB::fnk_SQL_Suz(sql), degerler);
    tx.commit();
    return t;
}

} // namespace

void fnk_upd_faturaBakiye(int vFaturaID)
{
    toplamlariYaz(vFaturaID, false);
}

TFaturaToplamlari fnk_BelgeToplamlariniYaz(int vFaturaID)
{
    return toplamlariYaz(vFaturaID, false);
}

TFaturaToplamlari fnk_BelgeToplamlariOku(int vFaturaID)
{
    if (vFaturaID <= 0)
        return {};
    return toplamlariOku(baglanti(), vFaturaID, false).value_or(TFaturaToplamlari {});
}

TFaturaToplamlari fnk_FaturaToplamlariniYaz(int vFaturaID)
{
    return toplamlariYaz(vFaturaID, true);
}

TFaturaToplamlari fnk_BelgeSatirToplamlari(const QString& belgeKosulu, int id)
{
    return satirToplamlari(baglanti(), belgeKosulu, id);
}

TFaturaToplamlari fnk_FaturaToplamlariOku(int vFaturaID)
{
    if (vFaturaID <= 0)
        return {};
    return toplamlariOku(baglanti(), vFaturaID, true).value_or(TFaturaToplamlari {});
}

void fnk_FtrBaslik_CTRL_CariHar(int vFaturaID)
{
    fonkKontrol().fnk_FaturaKayitSatiriniYaz(vFaturaID);
}

void fnk_FaturaSatirlariniUydur(int vFaturaID)
{
    if (vFaturaID <= 0)
        return;
    const auto h = ilkSatir(baglanti(),
        u"SELECT TARIH, EVRAKNO, ISLEMKODU, CARIID, UNVAN, PARABIRIMID, DEPOID, DEPOADI FROM "_s + baslikTablosu()
            + u" WHERE FATURAID=? AND SILINDI<>True AND HAREKETTURKODU=2"_s,
        { vFaturaID });
    // Lines follow a live invoice that has an account.
    if (!h || h->at(3).toInt() == 0)
        return;
    TBelgeBaslikDegerleri b;
    b.tarih = tarihDegeri(h->at(0));
    b.evrakNo = h->at(1).toString();
    b.islemKodu = h->at(2).toInt();
    b.cariId = h->at(3).toInt();
    b.unvan = h->at(4).toString();
    b.paraBirimId = h->at(5).toString();
    b.depoId = h->at(6).toInt();
    b.depoAdi = h->at(7).toString();
    // The copy shows its own error; the caller's transaction must still keep nothing.
    if (!fnk_SatirlarBasligaUysun(TBelgeTuru::Fatura, vFaturaID, b))
        throw db::DbError(u"Fatura kalemleri başlık bilgilerine uydurulamadı."_s);
}

void fnk_FaturaToplamVeKaydiniYaz(int vFaturaID)
{
    // Totals first: the posting row reads the net amount just stored.
    fnk_FaturaToplamlariniYaz(vFaturaID);
    fnk_FtrBaslik_CTRL_CariHar(vFaturaID);
}

TFaturaToplamlari fnk_FaturaHesapZinciriniYaz(int vFaturaID)
{
    const TFaturaToplamlari t = fnk_FaturaToplamlariniYaz(vFaturaID);
    fnk_FaturaSatirlariniUydur(vFaturaID);
    fnk_FtrBaslik_CTRL_CariHar(vFaturaID);
    return t;
}

bool fnk_FaturaHesapZinciri(int vFaturaID, TFaturaToplamlari* toplamlar)
{
    TFaturaToplamlari t;
    // A screen that may only read shows the sums of the stored lines and writes nothing.
    if (vFaturaID > 0 && fnk_EtkinEkranSaltOkunur()) {
        t = fnk_FaturaToplamlariOku(vFaturaID);
    } else if (vFaturaID > 0) {
        const bool tamam = fnk_TekIslemde(
            [&] {
                t = fnk_FaturaHesapZinciriniYaz(vFaturaID);
                return true;
            },
            u"Fatura toplamları yazılamadı; hiçbir kayıt değiştirilmedi."_s);
        if (!tamam)
            return false;
    }
    if (toplamlar)
        *toplamlar = t;
    return true;
}

double fnk_FazlaOdemeTutari(double odenen, double netTutar)
{
    return std::max(0.0, fnk_Kurus(fnk_Kurus(odenen) - fnk_Kurus(netTutar)));
}

QString fnk_FazlaOdemeMetni(double odenen, double netTutar)
{
    return fnk_FazlaOdemeTutari(odenen, netTutar) > 0 ? u"Fazla Ödeme Yapılmış"_s : QString();
}

QString fnk_MatrahDisiEkVergiIfadesi()
{
    // A line without taxes may hold NULLs; a base-added part never makes the net smaller.
    return u"(CASE WHEN COALESCE(CALC_EKVERGITOPTUTAR,0) > COALESCE(MATRAHAEKLENECEKVERGITUTARI,0) "
           "THEN COALESCE(CALC_EKVERGITOPTUTAR,0) - COALESCE(MATRAHAEKLENECEKVERGITUTARI,0) ELSE 0.0 END)"_s;
}

QString fnk_FaturaSatirKosulu()
{
    return u"FATURAID<>0 AND FATURAID=?"_s;
}

QString fnk_SiparisKalemKosulu()
{
    return u"SIPARISID<>0 AND SIPARISID=? AND +HAREKETTURKODU=201"_s;
}

QString fnk_IrsaliyeKalemKosulu()
{
    return u"IRSALIYEID<>0 AND IRSALIYEID=? AND +HAREKETTURKODU=3"_s;
}

QString fnk_KdvOzetiSorgusu(const QString& belgeKosulu)
{
    // One row per exemption and rate, its base summed: two lines of 100 at 20 % are one row of
    // 200 with 40 of VAT.
    return u"SELECT KDVISTISNAKODU, KDVISTISNAKODUACIKLAMA, KDVORAN, SUM(CALC_VERGIMATRAHI) AS CALC_VERGIMATRAHI, "
           "SUM(CALC_TOPKDVTUTAR) AS CALC_TOPKDVTUTAR, SUM(CALC_TOPKDVTUTAR_BRUT) AS CALC_TOPKDVTUTAR_BRUT, "
           "SUM(CALC_TOPTEVKIFATTUTAR) AS CALC_TOPTEVKIFATTUTAR, "
           "SUM(CALC_TOPFIYAT_KDVHARIC) AS CALC_TOPFIYAT_KDVHARIC FROM "_s
        + hareketTablosuFaturaToplamlari() + u" WHERE "_s + belgeKosulu
        + u" AND SILINDI=False AND KDVORAN>0 "
          "GROUP BY KDVISTISNAKODU, KDVISTISNAKODUACIKLAMA, KDVORAN ORDER BY KDVORAN, KDVISTISNAKODU"_s;
}

QString fnk_IskontoOzetiSorgusu(const QString& belgeKosulu)
{
    // Every discounted line, whichever slot holds its discount: the rows add up to the header's.
    return u"SELECT ISKORAN1, ISKORAN2, ISKORAN3, ISKORAN4, ISKORAN5, SUM(CALC_TOP_KALEMISK) AS CALC_TOP_KALEMISK "
           "FROM "_s
        + hareketTablosuFaturaToplamlari() + u" WHERE "_s + belgeKosulu
        + u" AND SILINDI=False AND (ISKORAN1>0 OR ISKORAN2>0 OR ISKORAN3>0 OR ISKORAN4>0 OR ISKORAN5>0) "
          "GROUP BY ISKORAN1, ISKORAN2, ISKORAN3, ISKORAN4, ISKORAN5 "
          "ORDER BY ISKORAN1, ISKORAN2, ISKORAN3, ISKORAN4, ISKORAN5"_s;
}

QString fnk_TevkifatOzetiSorgusu(const QString& belgeKosulu)
{
    // One row per withholding code and share, as the VAT summary: never one per line's VAT.
    return u"SELECT TEVKIFATKULLAN, TEVKIFAT_KODU, TEVKIFATACIKLAMA, TEVKIFATPAYORAN, TEVKIFATPAYDAORAN, "
           "SUM(CALC_TOPTEVKIFATTUTAR) AS CALC_TOPTEVKIFATTUTAR FROM "_s
        + hareketTablosuFaturaToplamlari() + u" WHERE "_s + belgeKosulu
        + u" AND SILINDI=False AND TEVKIFATKULLAN=True "
          "GROUP BY TEVKIFATKULLAN, TEVKIFAT_KODU, TEVKIFATACIKLAMA, TEVKIFATPAYORAN, TEVKIFATPAYDAORAN "
          "ORDER BY TEVKIFAT_KODU, TEVKIFATPAYORAN, TEVKIFATPAYDAORAN"_s;
}
