// The payments of a retail sale: see PerkOdemeKurallari.h.
#include "belge/perakende/PerkOdemeKurallari.h"

#include "belge/fatura/FaturaOdemeKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/perakende/PerkAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "platform/db/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;

constexpr int kHizliOdemeModulu = 6;
// Shown for both transactions of this file; its promise holds because everything written inside
// them is rolled back together.
const QString kPerkOdemeKaydedilemedi = u"Ödeme kaydedilemedi; hiçbir kayıt değiştirilmedi."_s;

db::Connection& baglantiPerkOdeme()
{
    return frmData().fnk_AnaBaglanti();
}

// The first row of a statement on the shared connection, or an empty list.
QVariantList ilkSatir(const QString& sql, const QVariantList& params)
{
    // Values come back by position in the SELECT, so callers index them in column order and must
    // test for an empty list first.
    auto st = baglantiPerkOdeme().query(TFonkDB::fnk_SQL_Suz(sql), params);
    QVariantList satir;
    if (st->next())
        for (int i = 0; i < st->columnCount(); ++i)
            satir << st->value(i);
    return satir;
}

QString kasaAdi(int kasaBankaId, int odemeKodu)
{
    // The payment way's code is matched against the box's kind, so a cash box asked for with way 3
    // is not found. The empty name returned then is what fnk_PerkHizliTahsilat takes as "no usable
    // box".
    const QVariantList k = ilkSatir(u"SELECT KASABANKAADI FROM "_s + AktifTabloOnEki
            + u"KASABANKATANIM WHERE KASABANKAID=? AND KASABANKATURU=? AND SILINDI=False"_s,
        { kasaBankaId, odemeKodu });
    return k.isEmpty() ? QString() : k.at(0).toString();
}

} // namespace

std::optional<double> fnk_PerkKalanTutar(int satisId)
{
    // Has to come before the SELECT, which reads the stored totals this call has just rewritten.
    fnk_upd_faturaBakiye(satisId);
    const QVariantList t = ilkSatir(u"SELECT CALC_NETTUTAR, CALC_ODENENTUTAR FROM "_s + AktifTabloOnEki
            + u"FaturaBASLIK WHERE FATURAID=? AND SILINDI<>True"_s,
        { satisId });
    // No value and 0 differ: the first means there is no such live sale, the second that it is
    // fully paid.
    if (t.isEmpty())
        return std::nullopt;
    return fnk_Kurus(t.at(0).toDouble() - t.at(1).toDouble());
}

bool fnk_PerkToplamlariHesapla(int satisId, std::optional<double>* kalan)
{
    return fnk_TekIslemde(
        [&] {
            // A missing sale is no failure: the transaction ends normally and `kalan` is left
            // without a value, so callers must test it as well as the returned bool.
            const std::optional<double> k = fnk_PerkKalanTutar(satisId);
            if (kalan)
                *kalan = k;
            return true;
        },
        kPerkOdemeKaydedilemedi);
}

QList<std::pair<int, QString>> fnk_PerkHizliOdemeHesaplari(int odemeKodu)
{
    QList<std::pair<int, QString>> hesaplar;
    auto st = baglantiPerkOdeme().query(TFonkDB::fnk_SQL_Suz(u"SELECT KASABANKAID, KASABANKAADI FROM "_s
                                            + AktifTabloOnEki
                                            + u"KASABANKATANIM WHERE KASABANKATURU=? AND SILINDI=False "
                                              "ORDER BY KASABANKAADI"_s),
        { odemeKodu });
    while (st->next())
        hesaplar.append({ st->value(0).toInt(), st->value(1).toString() });
    return hesaplar;
}

int fnk_PerkHizliOdemeYaz(int satisId, int odemeKodu, int kasaBankaId, double tutar)
{
    // Only the id is checked here. fnk_PerkHizliTahsilat gets here after fnk_PerkKalanTutar has
    // found the sale live and something due.
    const QVariantList b = ilkSatir(
        u"SELECT CARIID, UNVAN, TARIH, EVRAKNO FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s,
        { satisId });
    if (b.isEmpty())
        throw db::DbError(u"Ödeme Yapılacak Bir Belge Bulunamadı!"_s);
    // One clock reading serves both the payment date, cut to midnight, and the time, so the two
    // cannot fall on different days.
    const QDateTime simdi = QDateTime::currentDateTime();
    db::Connection& c = baglantiPerkOdeme();
    // BORC is the literal 0 between the bound values, and `tutar` is bound twice: a payment of 50
    // is stored as BORC 0, ALACAK 50, TUTAR 50. The text is the receipt number followed by
    // kPerakendeOdemesiEki; fnk_PerkCariKartaAktar looks for exactly that text when the sale
    // becomes an invoice, so the two must change together.
    c.exec(TFonkDB::fnk_SQL_Suz(u"INSERT INTO "_s + AktifTabloOnEki
               + u"CARIHAREKET (ODEMEMODULID, BAGLI_ODENENFATURAID, CARIID, UNVAN, PARABIRIMID, TARIH, "
                 "ODEMETARIHI, SAAT, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, KASABANKAID, KASABANKAADI, BORC, "
                 "ALACAK, TUTAR, ACIKLAMA, REF_NO, EVRAKNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, '', '')"_s),
        { kHizliOdemeModulu, satisId, b.at(0), b.at(1), ProgramInfo.paraBirimInfo.ParaBirimID, b.at(2),
            QDateTime(simdi.date(), QTime(0, 0)), simdi, hareket::tur::CariHareket, hareket::islem::Alacak,
            odemeKodu, kasaBankaId, kasaAdi(kasaBankaId, odemeKodu), tutar, tutar,
            b.at(3).toString() + kPerakendeOdemesiEki });
    // Read on the connection that did the insert and before any other insert on it, or it would
    // name another row.
    return int(c.lastInsertId());
}

TPerkTahsilatSonucu fnk_PerkHizliTahsilat(int satisId, int odemeKodu, const TPerkAyarlari& ayarlar)
{
    const bool pos = odemeKodu == odeme::KrediKarti;
    const bool hizli = pos ? ayarlar.cbHizliPOSOdeme : ayarlar.cbHizliNakitOdeme;
    // With the quick payment switched off the box is 0, which leads to the dialog just as an
    // unusable box does.
    const int kasa = hizli ? (pos ? ayarlar.posid : ayarlar.kasaid) : 0;
    const bool yeniSatis = pos ? ayarlar.cbPosTahsilSonrasiYeniSatisEkle : ayarlar.cbNakitTahsilSonrasiYeniSatisEkle;

    TPerkTahsilatSonucu s;
    std::optional<double> kalan;
    bool pencere = false;
    const bool tamam = fnk_TekIslemde(
        [&] {
            s.hareketId = 0;
            kalan = fnk_PerkKalanTutar(satisId);
            // Nothing is written in this case, yet it counts as success; the two messages are
            // chosen after the transaction has ended.
            if (!kalan || *kalan <= 0)
                return true;
            // A box that is gone or of another kind is no quick payment: the dialog asks.
            pencere = kasa <= 0 || kasaAdi(kasa, odemeKodu).isEmpty();
            // Only noted here and opened further down: the dialog waits for the user and
            // recomputes the totals in a transaction of its own, so it stays outside this one.
            if (pencere)
                return true;
            s.hareketId = fnk_PerkHizliOdemeYaz(satisId, odemeKodu, kasa, *kalan);
            // Called for its effect: the stored totals now include the payment just inserted,
            // within the same transaction. Its result is not needed.
            fnk_PerkKalanTutar(satisId);
            return true;
        },
        kPerkOdemeKaydedilemedi);
    if (!tamam)
        return {};
    if (!kalan) {
        s.mesaj = u"Ödeme Yapılacak Bir Belge Bulunamadı!"_s;
        return s;
    }
    if (*kalan <= 0) {
        s.mesaj = u"Satışın Tamamı Ödenmiş"_s;
        return s;
    }
    if (!pencere) {
        // The whole amount due was paid, so the setting alone decides whether a new sale follows.
        s.yeniSatis = yeniSatis;
        return s;
    }
    s.hareketId = PerakendeGirisleri().fnk_SatisOdeme(satisId, odemeKodu, 0, faitYeniEkle);
    if (s.hareketId <= 0)
        return {};
    // The sale is settled when the dialog's payment left nothing due.
    std::optional<double> sonra;
    // The dialog may take a part payment, so the rest is worked out again: 30 paid on 50 leaves 20
    // and the sale stays open, while 50 paid leaves 0 and a new one may start.
    s.yeniSatis = fnk_PerkToplamlariHesapla(satisId, &sonra) && sonra && *sonra <= 0;
    return s;
}
