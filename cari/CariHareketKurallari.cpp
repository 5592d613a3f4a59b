#include "cari/CariHareketKurallari.h"

#include "cari/HareketSeriNolari.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "platform/db/RowSet.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QString tablo()
{
    return AktifTabloOnEki + u"CARIHAREKET"_s;
}

// "The column differs from the bound value, or is missing". Text columns compare without regard
// to case (and the four Turkish i letters as one), so a title corrected only in its letters would
// count as unchanged: the comparison is made on the exact characters.
QString farkli(const QString& kolon)
{
    const QString tam = DBConnInfo.Db_Type == u"msSQL"_s ? kolon + u" COLLATE Latin1_General_BIN2<>?"_s
                                                         : kolon + u"<>? COLLATE BINARY"_s;
    return u"("_s + kolon + u" IS NULL OR "_s + tam + u")"_s;
}

// The same for a number or date column.
QString farkliSayi(const QString& kolon)
{
    return u"("_s + kolon + u" IS NULL OR "_s + kolon + u"<>?)"_s;
}

qint64 calistir(const QString& sql, const QVariantList& params)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sql, params);
    if (r.ok && r.rowsAffected > 0)
        DegisiklikBildirimi().bildir();
    return r.ok ? r.rowsAffected : -1;
}

} // namespace

void fnk_TutarTarafaYaz(db::RowSet& har)
{
    const double tutar = fnk_Kurus(har.fieldByName(u"TUTAR"_s)->asFloat());
    har.fieldByName(u"TUTAR"_s)->setValue(tutar);
    const int taraf = har.fieldByName(u"ISLEMKODU"_s)->asInteger();
    har.fieldByName(u"BORC"_s)->setValue(taraf == hareket::islem::Borc ? tutar : 0.0);
    har.fieldByName(u"ALACAK"_s)->setValue(taraf == hareket::islem::Alacak ? tutar : 0.0);
}

void fnk_TutarKolondanYaz(db::RowSet& har)
{
    const bool giris = har.fieldByName(u"ISLEMKODU"_s)->asInteger() == hareket::islem::Alacak;
    db::Field* dolu = har.fieldByName(giris ? u"ALACAK"_s : u"BORC"_s);
    const double tutar = fnk_Kurus(dolu->asFloat());
    dolu->setValue(tutar);
    har.fieldByName(giris ? u"BORC"_s : u"ALACAK"_s)->setValue(0.0);
    har.fieldByName(u"TUTAR"_s)->setValue(tutar);
}

void fnk_KasaBankaOdemeKodunaGore(db::RowSet& har)
{
    const int kod = har.fieldByName(u"ODEMEKODU"_s)->asInteger();
    if (kod != hareket::odeme::Yok && kod != hareket::odeme::Virman)
        return;
    har.fieldByName(u"KASABANKAID"_s)->setValue(0);
    har.fieldByName(u"KASABANKAADI"_s)->setValue(QString());
}

bool fnk_RefNoVer(db::RowSet& har)
{
    db::Field* f = har.fieldByName(u"REF_NO"_s);
    if (!f->asString().trimmed().isEmpty())
        return false;
    f->setValue(fnk_RefNoUret());
    return true;
}

qint64 fnk_CariUnvanYay(int cariId, const QString& unvan)
{
    if (cariId <= 0)
        return 0;
    return calistir(u"UPDATE "_s + tablo() + u" SET UNVAN=? WHERE CARIID=? AND "_s + farkli(u"UNVAN"_s)
            + u" AND HAREKETTURKODU IN (0,1,4,5)"_s,
        { unvan, cariId, unvan });
}

qint64 fnk_KasaBankaAdiYay(int kasaBankaId, const QString& adi)
{
    // Rows without a cash account hold 0: they must never take a name.
    if (kasaBankaId <= 0)
        return 0;
    return calistir(
        u"UPDATE "_s + tablo() + u" SET KASABANKAADI=? WHERE KASABANKAID=? AND "_s + farkli(u"KASABANKAADI"_s),
        { adi, kasaBankaId, adi });
}

qint64 fnk_StokBilgisiYay(const tfStokInfo& s, const QString& tabloAdi)
{
    if (s.st_StokID <= 0)
        return 0;
    const QString sql = u"UPDATE "_s + AktifTabloOnEki + tabloAdi
        + u" SET STOKADI=?, BARKOD=?, STOKKODUTXT=?, STOKBIRIM=?, STOKBIRIMKODU=? WHERE STOKID=? AND ("_s
        + farkli(u"STOKADI"_s) + u" OR "_s + farkli(u"BARKOD"_s) + u" OR "_s + farkli(u"STOKKODUTXT"_s) + u" OR "_s
        + farkli(u"STOKBIRIM"_s) + u" OR "_s + farkli(u"STOKBIRIMKODU"_s) + u")"_s;
    return calistir(sql,
        { s.st_StokAdi, s.st_Barkod, s.st_StokKodu, s.st_StokBirim, s.st_StokBirimKodu, s.st_StokID, s.st_StokAdi,
            s.st_Barkod, s.st_StokKodu, s.st_StokBirim, s.st_StokBirimKodu });
}

void fnk_StokKartlariniKuyrugaKoy(const QString& kosul, const QVariantList& params)
{
    const auto& kuyruk = TfonkKontrol::kancalar().fnkAddStok_UpdateList;
    if (!kuyruk)
        return;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT DISTINCT STOKID FROM "_s + tablo() + u" WHERE ("_s + kosul
            + u") AND SILINDI<>True AND STOKID>0"_s,
        params);
    for (const QVariantList& satir : s.rows)
        kuyruk(satir.value(0).toInt(), true);
}

qint64 fnk_SeriNolariSilindiIsaretle(
    const QString& kosul, const QVariantList& params, const QDateTime& zaman, int kullanici)
{
    const QString seriler = AktifTabloOnEki + u"SERINOHAREKET"_s;
    const QString satirlari = u" WHERE CARIHAREKETID>0 AND CARIHAREKETID IN (SELECT CARIHAREKETID FROM "_s + tablo()
        + u" WHERE ("_s + kosul + u") AND SILINDI<>True) AND SILINDI<>True"_s;
    // Most rows carry no serial: a look first, and the write only where there is one to mark.
    const SqlSonuc var = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 SERINOID FROM "_s + seriler + satirlari, params);
    if (!var.ok)
        return -1;
    if (var.isEmpty())
        return 0;
    QVariantList p { zaman, kullanici };
    p += params;
    return calistir(
        u"UPDATE "_s + seriler + u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=?"_s + satirlari, p);
}

qint64 fnk_HareketSilindiIsaretle(const QString& kosul, const QVariantList& params)
{
    // The cards whose stock the deletion changes: their balance cache and limit watch follow.
    fnk_StokKartlariniKuyrugaKoy(kosul, params);
    // A row deleted already keeps who deleted it and when.
    QVariantList p { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s) };
    if (fnk_SeriNolariSilindiIsaretle(kosul, params, p[0].toDateTime(), p[1].toInt()) < 0)
        return -1;
    p += params;
    return calistir(u"UPDATE "_s + tablo() + u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? WHERE ("_s
            + kosul + u") AND SILINDI<>True"_s,
        p);
}

void fnk_OdenenBelgeGuncelle(int bagliOdenenFaturaId)
{
    if (bagliOdenenFaturaId < 1)
        return;
    if (const auto& hesapla = TfonkKontrol::kancalar().fnk_upd_faturaBakiye)
        hesapla(bagliOdenenFaturaId);
}

tfSystemLog fnk_CariHareketLogu(int cariHareketId, int seviye, const QString& aciklama)
{
    tfSystemLog log;
    log.lg_seviyeid = seviye;
    log.lg_recid = cariHareketId;
    log.lg_modulkodu = u"CARI"_s;
    log.lg_tabloadi = u"CARIHAREKET"_s;
    log.lg_aciklama = aciklama;
    return log;
}

bool fnk_SatirlarBasligaUysun(TBelgeTuru tur, int belgeId, const TBelgeBaslikDegerleri& b)
{
    // Id 0 is "no document" on every other row of the journal.
    if (belgeId <= 0)
        return false;
    // The unary plus keeps the engine on the document's index, never on the kind's (nearly the
    // whole journal).
    QString satirlar;
    switch (tur) {
    case TBelgeTuru::Fatura:
        satirlar = u"+HAREKETTURKODU=3 AND FATURAID=?"_s;
        break;
    case TBelgeTuru::Irsaliye:
        satirlar = u"+HAREKETTURKODU=3 AND IRSALIYEID=?"_s;
        break;
    case TBelgeTuru::Siparis:
        satirlar = u"+HAREKETTURKODU=201 AND SIPARISID=?"_s;
        break;
    case TBelgeTuru::Perakende:
        satirlar = u"FATURAID=?"_s;
        break;
    }
    // Payments are not lines: a payment keeps the currency it was made in (a collection of 100 USD
    // stays 100 USD in its cash box, whatever the document's currency).
    const QString kosul = u" WHERE "_s + satirlar + u" AND SILINDI<>True"_s;
    const QDate tarih = b.tarih.date();
    // The number as the header stores it: the database keeps document numbers trimmed, so a blank
    // added here would only make every line differ from it and be written again at each call.
    const QString evrakNo = b.evrakNo.trimmed();
    // Every line takes the time; the other columns only where they differ, and each indexed
    // column in a statement of its own: a statement rewrites the entries of every index over a
    // column it sets, changed or not, and a new line differs from its header in a few only.
    struct Sutun {
        QString ad;
        QVariant deger;
        bool metin;
    };
    const std::vector<std::vector<Sutun>> gruplar {
        { { u"TARIH"_s, tarih, false } },
        { { u"CARIID"_s, b.cariId, false } },
        { { u"EVRAKNO"_s, evrakNo, true } },
        { { u"DEPOID"_s, b.depoId, false } },
        { { u"ISLEMKODU"_s, b.islemKodu, false }, { u"UNVAN"_s, b.unvan, true },
            { u"PARABIRIMID"_s, b.paraBirimId, true }, { u"DEPOADI"_s, b.depoAdi, true } },
    };
    return fnk_TekIslemde([&] {
        if (calistir(u"UPDATE "_s + tablo() + u" SET SAAT=?"_s + kosul, { QDateTime::currentDateTime(), belgeId }) < 0)
            return false;
        for (const std::vector<Sutun>& grup : gruplar) {
            QStringList atamalar, farklar;
            QVariantList degerler;
            for (const Sutun& s : grup) {
                atamalar << s.ad + u"=?"_s;
                degerler << s.deger;
            }
            degerler << belgeId;
            for (const Sutun& s : grup) {
                farklar << (s.metin ? farkli(s.ad) : farkliSayi(s.ad));
                degerler << s.deger;
            }
            if (calistir(u"UPDATE "_s + tablo() + u" SET "_s + atamalar.join(u", "_s) + kosul + u" AND ("_s
                        + farklar.join(u" OR "_s) + u")"_s,
                    degerler)
                < 0)
                return false;
        }
        return true;
    });
}

void fnk_HareketKaydiTekIslemde(db::RowSet& liste)
{
    liste.postScope = [](db::RowSet& r, const std::function<bool()>& post) {
        db::Field* odenen = r.findField(u"BAGLI_ODENENFATURAID"_s);
        db::Field* id = r.findField(u"CARIHAREKETID"_s);
        return fnk_SatirTekIslemde(r, [&] {
            // The document the row paid until now, as stored.
            int onceki = 0;
            if (odenen && id && r.state() == db::RowSet::State::Edit) {
                const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT BAGLI_ODENENFATURAID FROM "_s + AktifTabloOnEki
                        + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
                    { id->asInteger() });
                if (!s.ok)
                    return false;
                onceki = s.isEmpty() ? 0 : s.value(0, u"BAGLI_ODENENFATURAID"_s).toInt();
            }
            if (!post())
                return false;
            // The paid amount is the sum of the rows that pay: the document follows every change.
            const int simdiki = odenen ? odenen->asInteger() : 0;
            fnk_OdenenBelgeGuncelle(simdiki);
            if (onceki != simdiki)
                fnk_OdenenBelgeGuncelle(onceki);
            return true;
        });
    };
}
