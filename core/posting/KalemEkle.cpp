// The five document-line routines: one implementation driven by a table of members (link
// column, kind, record key, check hook, existing-line condition).
//
// Invariants: a line is only added to a saved document (its link id above 0) that is not deleted
// (its stored header read in the add's transaction). A merge raises the line in the unit it was
// entered in (MIKTAR2) and its base quantity (MIKTAR) follows. The merge read,
// the insert or the quantity update (each with the row's stored columns) and the check hook of
// one add run in one transaction: when any of them fails nothing of the add is kept, the
// failure has been shown and the result is 0. Every value is bound, so amounts stay exact.
#include "core/ErrorU.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "core/posting/BirimCevrim.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/StokBul.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFaturaYok = u"Fatura Bulunamadı. Henüz kaydedilmemiş olabilir"_s;
const QString kSiparisYok = u"Sipariş Bulunamadı. Henüz kaydedilmemiş olabilir"_s;
const QString kPerakendeSatis = u"PERAKENDE-SATIS"_s;

struct KalemUyesi {
    const char16_t* bag; // the journal's link column, also the header's id field
    int tur; // HAREKETTURKODU of a new line
    bool refNo; // the line carries the header's record key
    bool check; // fnk_StokCariHar_Check runs after the recompute
    // After the item test; its "?" is the header's id. Constant tests carry a unary plus, so that
    // no index of theirs is used.
    const char16_t* mevcutKalemSarti;
};

const KalemUyesi kFatura { u"FaturaID", hareket::tur::FaturaKalem, true, true,
    u"and FaturaID<>0 and FaturaID=? and SILINDI=False and +IRSALIYEID=0 " };
const KalemUyesi kSiparis { u"SIPARISID", hareket::tur::SiparisKalem, true, true,
    u"and +HAREKETTURKODU=201 and SIPARISID<>0 and SIPARISID=? and SILINDI=False " };
const KalemUyesi kIrsaliye { u"IRSALIYEID", hareket::tur::FaturaKalem, true, true,
    u"and IRSALIYEID<>0 and IRSALIYEID=? and SILINDI=False " };
const KalemUyesi kPerakende { u"FaturaID", hareket::tur::PerakendeKalem, true, true,
    u"and FaturaID<>0 and FaturaID=? and SILINDI=False and +IRSALIYEID=0 " };
const KalemUyesi kTServis { u"TSERVISFORMID", hareket::tur::TServisKalem, false, false,
    u"and TSERVISFORMID<>0 and TSERVISFORMID=? and SILINDI=False " };

QVariant baslikDegeri(const db::RowSet& baslik, const QString& alan)
{
    const db::Field* f = baslik.findField(alan);
    return f ? f->value() : QVariant();
}

struct KalemIstegi {
    db::RowSet& baslik;
    TAramaTuru tur;
    const QString& alan;
    const QString& aranan;
    const QString& belgeTuru;
    bool birlestir; // a repeated item raises its existing line
};

int kalemEkle(TfonkKontrol& fk, db::Connection& c, const KalemUyesi& uye, const KalemIstegi& istek)
{
    const QString bag = QString::fromUtf16(uye.bag);
    const int belgeId = baslikDegeri(istek.baslik, bag).toInt();
    if (belgeId == 0) {
        Dialogs::message(kFaturaYok);
        return 0;
    }
    const TStokArama arama = fnk_StokKartAra(c, AktifTabloOnEki, istek.tur, istek.alan, istek.aranan);
    if (arama.sonuc == TStokArama::Sonuc::Bulunamadi)
        Dialogs::message(u"Stok Bulunamadı"_s);
    if (arama.sonuc != TStokArama::Sonuc::Bulundu)
        return 0;
    const TStokKartBilgi& k = arama.kart;
    // A new line: one of the base unit, or a scale label's weight.
    double miktar = arama.teraziMiktar.value_or(1.0);
    double miktar2 = miktar;
    const int islemKodu = baslikDegeri(istek.baslik, u"ISLEMKODU"_s).toInt();
    const TKalemFiyat fiyat = fnk_KalemFiyat(k, islemKodu, istek.belgeTuru == kPerakendeSatis);
    // A card stored with a price below 0 makes no line: the line check's own refusal.
    if (fiyat.fiyat < 0) {
        Dialogs::error(TfonkKontrol::kEksiFiyat);
        return 0;
    }
    const QString tablo = AktifTabloOnEki + u"CARIHAREKET "_s;
    const QString kind = c.kind();

    QString sql;
    try {
        db::Transaction tx(c);
        // A tab may still show a document deleted from its list.
        if (!fk.fnk_BelgeYazilabilir(bag, belgeId))
            return 0;
        qint64 hedef = 0;
        StokHarGirdi girdi;
        if (istek.birlestir) {
            // The unary plus keeps the engine on the document's index: without statistics it
            // would as soon take the item's (every line of it) or a constant test's
            // (IRSALIYEID=0: nearly every row of the journal).
            sql = u"Select Top 1 CARIHareketID, MIKTAR2, STOKBIRIM2_KATSAYIISLEMKODU, STOKBIRIM2_KATSAYI, "_s
                + fnk_StokHarGirdiSutunlari() + u" from "_s + tablo + u"Where StokID<>0 and +StokID=? "_s
                + QString::fromUtf16(uye.mevcutKalemSarti) + u"Order By CARIHareketID"_s;
            auto st = c.query(fnk_SQL_Suz(sql, kind), { k.STOKID, belgeId });
            if (st->next()) {
                hedef = st->value(0).toLongLong();
                QVariantList degerler;
                for (int i = 4; i < st->columnCount(); ++i)
                    degerler << st->value(i);
                girdi = fnk_StokHarGirdisi(degerler);
                // The line is raised in the unit it was entered in (a box more, not a piece more)
                // and its base quantity follows; its prices stay as they are. A scale label's
                // weight is in the card's base unit.
                const QString islem = st->value(2).toString();
                const double katsayi = st->value(3).toDouble();
                const double eski2 = st->value(1).isNull() ? fnk_BirimMiktari(girdi.miktar, islem, katsayi)
                                                           : st->value(1).toDouble();
                miktar2 = eski2
                    + (arama.teraziMiktar ? fnk_BirimMiktari(*arama.teraziMiktar, islem, katsayi) : 1.0);
                miktar = fnk_TemelMiktar(miktar2, islem, katsayi);
                girdi.miktar = miktar;
            }
        }
        // A line that takes stock out passes the "no negative stock" check with its whole new
        // quantity (its stored copy left out), inside this transaction.
        const bool stokDegisir = uye.tur == hareket::tur::FaturaKalem || uye.tur == hareket::tur::PerakendeKalem;
        if (stokDegisir && islemKodu == hareket::islem::Borc
            && fk.fnk_StokCikisKontrol(k.STOKID, miktar, int(hedef)) != 0)
            return 0;
        // The row's stored columns are written with it, from its known inputs, by the same
        // arithmetic as the recompute statements (bit for bit): one statement instead of nine.
        QStringList kolonlar;
        QVariantList degerler;
        auto ekle = [&](const QString& kolon, const QVariant& deger) {
            kolonlar << kolon;
            degerler << deger;
        };
        auto hesaplananlar = [&] {
            const StokHarSonuc sonuc = fnk_StokHarHesapla(girdi);
            for (const auto& [kolon, deger] : fnk_StokHarSutunlari())
                ekle(QString::fromUtf16(kolon), sonuc.*deger);
        };
        if (hedef == 0) {
            QDateTime simdi = QDateTime::currentDateTime();
            simdi.setTime(QTime(simdi.time().hour(), simdi.time().minute(), simdi.time().second()));
            const db::Field* tarih = istek.baslik.findField(u"TARIH"_s);
            if (uye.refNo)
                ekle(u"REF_NO"_s, baslikDegeri(istek.baslik, u"REF_NO"_s).toString());
            ekle(bag, belgeId);
            ekle(u"TARIH"_s, tarih && !tarih->isNull() ? QVariant(tarih->asDateTime().date()) : QVariant());
            ekle(u"SAAT"_s, simdi);
            ekle(u"CARIID"_s, baslikDegeri(istek.baslik, u"CARIID"_s).toInt());
            ekle(u"Unvan"_s, baslikDegeri(istek.baslik, u"UNVAN"_s).toString());
            ekle(u"HareketTurKodu"_s, uye.tur);
            ekle(u"IslemKodu"_s, islemKodu);
            ekle(u"EvrakNo"_s, baslikDegeri(istek.baslik, u"EVRAKNO"_s).toString());
            ekle(u"StokID"_s, k.STOKID);
            ekle(u"StokKoduTXT"_s, k.STOKKODUTXT);
            ekle(u"Barkod"_s, k.BARKOD);
            ekle(u"STOKADI"_s, k.STOKADI);
            ekle(u"STOKBIRIM"_s, k.STOKBIRIM);
            ekle(u"STOKBIRIMKODU"_s, k.STOKBIRIMKODU);
            ekle(u"STOKBIRIM2"_s, k.STOKBIRIM);
            ekle(u"STOKBIRIMKODU2"_s, k.STOKBIRIMKODU);
            ekle(u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
            ekle(u"STOKBIRIM2_KATSAYI"_s, 1.0);
            ekle(u"KDVORAN"_s, k.KDVORAN);
            ekle(u"KDVDAHIL"_s, fiyat.kdvDahil);
            ekle(u"MIKTAR"_s, miktar);
            ekle(u"MIKTAR2"_s, miktar);
            ekle(u"BFIYAT"_s, fiyat.fiyat);
            ekle(u"BFIYAT2"_s, fiyat.fiyat);
            // The other inputs (discounts, withholding, added taxes) start at their column's 0.
            girdi.bFiyat = fiyat.fiyat;
            girdi.kdvOran = k.KDVORAN;
            girdi.kdvDahil = fiyat.kdvDahil;
            girdi.miktar = miktar;
            girdi.islemKodu = islemKodu;
            hesaplananlar();
            QStringList yerler;
            yerler.fill(u"?"_s, kolonlar.size());
            sql = u"INSERT INTO "_s + tablo + u"("_s + kolonlar.join(u',') + u") VALUES ("_s + yerler.join(u',')
                + u")"_s;
            c.exec(fnk_SQL_Suz(sql, kind), degerler);
            hedef = c.lastInsertId();
            if (hedef <= 0)
                throw db::DbError(u"Eklenen kalemin numarası alınamadı."_s, sql);
        } else {
            ekle(u"MIKTAR"_s, miktar);
            ekle(u"MIKTAR2"_s, miktar2);
            hesaplananlar();
            sql = u"UPDATE "_s + tablo + u"SET "_s + kolonlar.join(u"=?, "_s) + u"=? Where CARIHAREKETID=? AND "_s
                + u"StokID<>0 and StokID=? and "_s + bag + u"<>0 and "_s + bag + u"=? and SILINDI=False "_s;
            if (c.exec(fnk_SQL_Suz(sql, kind), degerler + QVariantList { hedef, k.STOKID, belgeId }) != 1)
                throw db::DbError(u"Kalemin miktarı yazılamadı."_s, sql);
        }
        if (uye.check)
            fk.fnk_StokCariHar_Check(int(hedef));
        tx.commit();
        return int(hedef);
    } catch (const db::DbError& e) {
        TfrmError::fnk_HataGoster(e, { e.sql().isEmpty() ? sql : e.sql() });
        return 0;
    }
}

} // namespace

int TfonkKontrol::fnk_KalemEkle(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
    const QString& vArananKelime, const QString& xFaturaTuru, const QString& vEklemeTuru)
{
    if (xFaturaTuru == u"TSERVIS"_s)
        return 0;
    struct BelgeDenetimi {
        QString tur, alan, mesaj;
    };
    const BelgeDenetimi denetimler[] = {
        { u"FATURA"_s, u"FATURAID"_s, kFaturaYok },
        { u"SIPARIS"_s, u"SIPARISID"_s, kSiparisYok },
        { u"IRSALIYE"_s, u"IRSALIYEID"_s, kFaturaYok },
    };
    for (const BelgeDenetimi& d : denetimler)
        if (xFaturaTuru == d.tur && baslikDegeri(vAdoFatura, d.alan).toInt() == 0) {
            Dialogs::message(d.mesaj);
            return 0;
        }
    const bool birlestir = vEklemeTuru == u"UPDATE"_s && ayarlar().edtfatura_ftrkalem_stokbirlestir;
    return kalemEkle(
        *this, connection(), kFatura, { vAdoFatura, vFieldType, vFieldName, vArananKelime, xFaturaTuru, birlestir });
}

int TfonkKontrol::fnk_KalemEkle_Siparis(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
    const QString& vArananKelime, const QString& xFaturaTuru)
{
    return kalemEkle(*this, connection(), kSiparis,
        { vAdoFatura, vFieldType, vFieldName, vArananKelime, xFaturaTuru, ayarlar().edtfatura_ftrkalem_stokbirlestir });
}

int TfonkKontrol::fnk_KalemEkle_Irsaliye(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
    const QString& vArananKelime, const QString& xFaturaTuru)
{
    return kalemEkle(*this, connection(), kIrsaliye,
        { vAdoFatura, vFieldType, vFieldName, vArananKelime, xFaturaTuru, ayarlar().edtfatura_ftrkalem_stokbirlestir });
}

int TfonkKontrol::fnk_KalemEkle_Perk(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
    const QString& vArananKelime, const QString& xFaturaTuru)
{
    return kalemEkle(*this, connection(), kPerakende,
        { vAdoFatura, vFieldType, vFieldName, vArananKelime, xFaturaTuru, ayarlar().edtfatura_ftrkalem_stokbirlestir });
}

int TfonkKontrol::fnk_KalemEkle_TServis(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
    const QString& vArananKelime, const QString& xFaturaTuru)
{
    return kalemEkle(*this, connection(), kTServis,
        { vAdoFatura, vFieldType, vFieldName, vArananKelime, xFaturaTuru, ayarlar().edtfatura_ftrkalem_stokbirlestir });
}
