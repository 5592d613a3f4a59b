// The rules of a transfer between cash accounts: see KasaTransferKurallari.h.
#include "cari/kasa/KasaTransferKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "cari/kasa/KasaTuruListe.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;

namespace {

// Moves money between two cash accounts as a pair of CARIHAREKET rows, and later deletes that pair
// as one. fnk_TransferHesabi turns a list's current entry into the account value that a request
// holds. fnk_TransferYap checks the request, asks the user, then writes both rows with satirYaz
// and links them with ciftiBagla in a single transaction. silinecek follows that link back, but
// only while both rows name each other. The rights check and the deletion both rest on what it
// finds.
QString turAdi(int tur)
{
    switch (tur) {
    case kbtKasa:
        return u"KASA"_s;
    case kbtBanka:
        return u"BANKA"_s;
    case kbtPos:
        return u"K.KARTI"_s;
    }
    return {};
}

// Narrower than turAdi, which also names card terminals: a title can be built for a kind that is
// refused as a side of a transfer.
bool transferTuru(int tur)
{
    return tur == kbtKasa || tur == kbtBanka;
}

} // namespace

// ---- the two lists

void fnk_TransferListeAlanlariKur(db::RowSet& liste)
{
    fnk_KasaAlanlariKur(liste);
    // These four are not columns of the account table: the statement supplies the first two under
    // these names, and onCalcFields fills the other two.
    alanEkle(liste, u"TT_PARABIRIMID"_s, db::FieldType::String, 20, 1);
    alanEkle(liste, u"TT_KALANTUTAR"_s, db::FieldType::Float, 0, 1);
    alanEkle(liste, u"TT_ANAHTAR"_s, db::FieldType::String, 40, 1, db::FieldKind::Calculated);
    alanEkle(liste, u"TT_KALANTUTARTXT"_s, db::FieldType::String, 40, 1, db::FieldKind::Calculated);
    // Account 5 with movements in TRY and USD gets the keys "5|TRY" and "5|USD"; without movements
    // its single key is "5|".
    liste.onCalcFields = [](db::RowSet& r) {
        // An account with two currencies has two entries: the box needs a key per entry.
        r.fieldByName(u"TT_ANAHTAR"_s)
            ->setValue(
                r.fieldByName(u"KASABANKAID"_s)->asString() + u'|' + r.fieldByName(u"TT_PARABIRIMID"_s)->asString());
        r.fieldByName(u"TT_KALANTUTARTXT"_s)
            ->setValue(formatFloat(Ayarlar().EdtSayiFormatTutar, r.fieldByName(u"TT_KALANTUTAR"_s)->asFloat()));
    };
}

bool fnk_TransferListeAc(db::Dataset& liste, int tur, int kasaBankaId)
{
    TKasaTuruListe s;
    s.tur = tur;
    s.kasaId = kasaBankaId;
    // The statement uses this as the alias of the sum, so it has to be the name declared in
    // fnk_TransferListeAlanlariKur.
    s.kalanAdi = u"TT_KALANTUTAR"_s;
    return veriseti::ac(liste, fnk_KasaTuruListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), s));
}

// Copies the values out, so a later move of the list's cursor does not change an account already
// taken. The id 0 of a closed or empty list is what fnk_TransferYap refuses as "not chosen".
TTransferHesabi fnk_TransferHesabi(const db::RowSet& liste)
{
    TTransferHesabi h;
    if (!liste.active() || liste.isEmpty())
        return h;
    h.id = liste.fieldByName(u"KASABANKAID"_s)->asInteger();
    h.adi = liste.fieldByName(u"KASABANKAADI"_s)->asString();
    h.paraBirimi = liste.fieldByName(u"TT_PARABIRIMID"_s)->asString();
    h.kalan = liste.fieldByName(u"TT_KALANTUTAR"_s)->asFloat();
    return h;
}

// ---- texts

QString fnk_TransferBasligi(int kaynakTur, int hedefTur)
{
    return turAdi(kaynakTur) + u" >"_s + u" "_s + turAdi(hedefTur) + u" NAKİT TRANSFERİ"_s;
}

QString fnk_TransferParaBirimi(const QString& kaynakParaBirimi)
{
    // A text shorter than two characters counts as no currency, so both an empty one and "-" give
    // the company's.
    return kaynakParaBirimi.size() < 2 ? ProgramInfo.paraBirimInfo.ParaBirimID : kaynakParaBirimi;
}

QString fnk_KaynakAciklamasi(const QString& hedefAdi, const QString& paraBirimi)
{
    return hedefAdi + u" "_s + paraBirimi + u" - Para Gönderildi-Transfer"_s;
}

QString fnk_HedefAciklamasi(const QString& kaynakAdi, const QString& paraBirimi)
{
    return kaynakAdi + u" "_s + paraBirimi + u" - Para Alındı - Transfer"_s;
}

QString fnk_TransferTuruHatasi(int kaynakTur, int hedefTur)
{
    if (transferTuru(kaynakTur) && transferTuru(hedefTur))
        return {};
    // A card terminal's money reaches a bank account by the bank's settlement, not by a transfer.
    return u"Kredi kartı (POS) hesaplarıyla para transferi yapılamaz. Lütfen bir kasa veya banka hesabı seçin."_s;
}

QString fnk_TransferYetkiHatasi(int kaynakTur, int hedefTur)
{
    for (int tur : { kaynakTur, hedefTur })
        if (QString hata = fnk_OdemeSekliYetkiHatasi(tur); !hata.isEmpty())
            return hata;
    return {};
}

// ---- the transfer

namespace {

// One side of the transfer. islemKodu is 0 for the source and 1 for the target; odemeKodu is the
// account's kind, which silinecek reads back for the rights check. hesap only points into the
// request, which must outlive the write.
struct TSatir {
    QString evrakNo;
    int islemKodu;
    int odemeKodu;
    const TTransferHesabi* hesap;
    QString aciklama;
};

// The new row's id; 0 when the write failed (the error window has shown why).
int satirYaz(const TSatir& s, const QString& paraBirimi, const QDate& tarih, const QDateTime& saat, double tutar)
{
    // Kind 0 (a plain cash row by its payment code), no account card, live, no record key.
    const QString sql = u"INSERT INTO "_s + AktifTabloOnEki
        + u"CARIHAREKET (EVRAKNO,PARABIRIMID,HAREKETTURKODUTXT,ISLEMKODU,ODEMEKODU,KASABANKAID,KASABANKAADI,"
          "TARIH,ODEMETARIHI,SAAT,ACIKLAMA,BORC,ALACAK,TUTAR,HAREKETTURKODU,CARIID,SILINDI,REF_NO) "
          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,#False,NULL)"_s;
    // TARIH and ODEMETARIHI both get the chosen day at midnight; the moment of entry goes to SAAT
    // alone.
    const QDateTime gun(tarih, QTime(0, 0));
    // A transfer of 250 gives the source row BORC 250 and ALACAK 0, and the target row the
    // reverse, with TUTAR 250 in both. As the lists sum ALACAK minus BORC, the source falls by 250
    // and the target rises by 250.
    const bool borc = s.islemKodu == 0;
    if (!TFonkDB::fnk_ExecSQLf(sql,
            { s.evrakNo, paraBirimi, kTransferEtiketi, s.islemKodu, s.odemeKodu, s.hesap->id, s.hesap->adi, gun, gun,
                saat, s.aciklama, borc ? tutar : 0.0, borc ? 0.0 : tutar, tutar })
             .ok)
        return 0;
    // Read directly after the insert, before another one can replace the identity it reports.
    return TFonkDB::fnk_sqlKimlik();
}

// Each row of the pair names the other, so that every screen finds the pair from either row.
bool ciftiBagla(int kaynakId, int hedefId)
{
    const QString sql
        = u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET SET BAGLI_CARIHAREKETID=? WHERE CARIHAREKETID=?"_s;
    // With rows 101 and 102 the first update writes 102 into row 101 and the second 101 into row
    // 102. Both ids must exist already, so this follows both inserts; if either update fails, the
    // false result makes the whole transfer fail.
    return TFonkDB::fnk_ExecSQLf(sql, { hedefId, kaynakId }).ok && TFonkDB::fnk_ExecSQLf(sql, { kaynakId, hedefId }).ok;
}

} // namespace

TTransferSonucu fnk_TransferYap(const TTransferIstegi& t)
{
    TTransferSonucu sonuc;
    if (const QString hata = fnk_TransferTuruHatasi(t.kaynakTur, t.hedefTur); !hata.isEmpty()) {
        Dialogs::message(hata);
        return sonuc;
    }
    if (const QString hata = fnk_TransferYetkiHatasi(t.kaynakTur, t.hedefTur); !hata.isEmpty()) {
        Dialogs::message(hata);
        return sonuc;
    }
    if (t.kaynak.id <= 0 || t.hedef.id <= 0) {
        Dialogs::message(u"Kaynak ve hedef kasa seçilmelidir."_s);
        return sonuc;
    }
    // Both rows carry this one currency, taken from the source entry; the target entry's own
    // currency plays no part.
    const QString pb = fnk_TransferParaBirimi(t.kaynak.paraBirimi);
    // Compared by account id alone, so two currency entries of the same account, such as "5|TRY"
    // and "5|USD", cannot be source and target either.
    if (t.kaynak.id == t.hedef.id) {
        Dialogs::message(u"Kaynak ve hedef kasa aynı olamaz."_s);
        return sonuc;
    }
    // Decided and written in kuruş: 0,004 is zero.
    const double tutar = t.tutar.isNull() ? 0.0 : fnk_Kurus(t.tutar.toDouble());
    if (tutar == 0) {
        Dialogs::message(u"Aktarma tutarı Sıfır (0) olamaz."_s);
        return sonuc;
    }
    // A negative amount would move the money the other way under the opposite labels.
    if (tutar < 0) {
        Dialogs::message(u"Aktarma tutarı Sıfırdan (0) küçük olamaz."_s);
        return sonuc;
    }
    if (const QString hata = fnk_TutarSinirHatasi(tutar); !hata.isEmpty()) {
        Dialogs::message(hata);
        return sonuc;
    }
    if (!t.tarih.isValid()) {
        Dialogs::message(u"Transfer tarihi girilmemiş."_s);
        return sonuc;
    }
    // This warns without stopping: with 250 in the source, an amount of 300 brings the message and
    // then the question all the same.
    if (tutar > t.kaynak.kalan)
        Dialogs::message(u"UYARI!! \rTransfer etmek istediğiniz Tutar kasada mevcut olan tutardan fazla!!"_s);
    // Asked before the transaction begins, so none is held open while the user decides.
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(t.kaynak.adi + u" kaynağından \r"_s + t.hedef.adi + u" hedefine \r"_s
                + t.tutarYazisi + u" "_s + pb + u" Tutarında \r"_s + u"para transferi yapmak istiyor musunuz? "_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s }, u"TRANSFER"_s)))
        return sonuc;

    // The request is const, so the numbers are completed in copies; these are also what the result
    // reports as written.
    QString kaynakNo = t.kaynakEvrakNo, hedefNo = t.hedefEvrakNo;
    // Taken once, so both rows of the pair carry the same entry time.
    const QDateTime saat = QDateTime::currentDateTime();
    // The numbers are taken inside the transaction: a failed transfer gives them back.
    const bool tamam = fnk_TekIslemde(
        [&] {
            // A number given in the request is kept. When both are empty, each side draws its own
            // from the same counter, the source first.
            if (kaynakNo.isEmpty())
                kaynakNo = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true);
            if (hedefNo.isEmpty())
                hedefNo = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true);
            const int kaynakId
                = satirYaz({ kaynakNo, 0, t.kaynakTur, &t.kaynak, t.kaynakAciklama }, pb, t.tarih, saat, tutar);
            // The target is not attempted once the source row has failed. An id of 0 on either
            // side makes the step return false, which undoes everything written so far.
            const int hedefId = kaynakId > 0
                ? satirYaz({ hedefNo, 1, t.hedefTur, &t.hedef, t.hedefAciklama }, pb, t.tarih, saat, tutar)
                : 0;
            return hedefId > 0 && ciftiBagla(kaynakId, hedefId);
        },
        u"Para transferi kaydedilemedi; hiçbir kayıt yazılmadı."_s);
    if (!tamam)
        return sonuc;
    // Filled only after the transaction succeeded, so a failed transfer never reports numbers that
    // were given back.
    sonuc.kaydedildi = true;
    sonuc.kaynakEvrakNo = kaynakNo;
    sonuc.hedefEvrakNo = hedefNo;
    return sonuc;
}

// ---- the written pair

bool fnk_KasaTransferSatiri(int hareketTurKodu, const QString& hareketTurKoduTxt)
{
    // Kind and label must both match, as the label on a row of another kind does not make it a
    // transfer. Blanks around the label are ignored.
    return hareketTurKodu == hareket::tur::CariHareket && hareketTurKoduTxt.trimmed() == kTransferEtiketi;
}

QString fnk_TransferDuzeltmeMesaji()
{
    return u"Bu kayıt bir kasa/banka para transferinin iki kaydından biridir; tek başına düzeltilemez.\r"
           "Transferi silin (iki kaydı birlikte silinir) ve Kasa/Banka menüsündeki para transferi ekranından "
           "yeniden yapın."_s;
}

bool fnk_TransferDuzeltmesiReddedildi(const db::RowSet& har)
{
    // A row still being inserted is not yet half of a written pair, and without a current row
    // there is nothing to refuse.
    if (!har.active() || har.isEmpty() || har.state() == db::RowSet::State::Insert)
        return false;
    if (!fnk_KasaTransferSatiri(
            har.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), har.fieldByName(u"HAREKETTURKODUTXT"_s)->asString()))
        return false;
    Dialogs::message(fnk_TransferDuzeltmeMesaji());
    return true;
}

namespace {

// A row and the other row of its pair, as the deletion sees them.
struct TSilinecek {
    // Tells that the query ran, even if it found no row with the id; after a failure the other
    // members keep their defaults.
    bool ok = false;
    bool transfer = false;
    int odemeKodu = 0;
    int es = 0; // the pair's other row, while it names this one back
    int esOdemeKodu = 0;
};

TSilinecek silinecek(int cariHareketId)
{
    TSilinecek s;
    // The conditions on the other row stand in the join, so the asked row comes back even without
    // a partner. If row 101 names 102 but 102 names 0, ES is null and is read as 0.
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT h.HAREKETTURKODU,h.HAREKETTURKODUTXT,h.ODEMEKODU,e.CARIHAREKETID "
                                             "AS ES,e.ODEMEKODU AS ESODEMEKODU FROM "_s
            + AktifTabloOnEki + u"CARIHAREKET h LEFT JOIN "_s + AktifTabloOnEki
            + u"CARIHAREKET e ON e.CARIHAREKETID=h.BAGLI_CARIHAREKETID AND e.BAGLI_CARIHAREKETID=h.CARIHAREKETID "
              "AND e.HAREKETTURKODU=0 AND e.HAREKETTURKODUTXT=? WHERE h.CARIHAREKETID=?"_s,
        { kTransferEtiketi, cariHareketId });
    if (!r.ok)
        return s;
    s.ok = true;
    if (r.isEmpty())
        return s;
    s.transfer = fnk_KasaTransferSatiri(
        r.value(0, u"HAREKETTURKODU"_s).toInt(), r.value(0, u"HAREKETTURKODUTXT"_s).toString());
    s.odemeKodu = r.value(0, u"ODEMEKODU"_s).toInt();
    // The partner is taken over for a transfer row only; another row keeps es at 0 and is later
    // deleted alone.
    if (s.transfer) {
        s.es = r.value(0, u"ES"_s).toInt();
        s.esOdemeKodu = r.value(0, u"ESODEMEKODU"_s).toInt();
    }
    return s;
}

QString yetkiHatasi(const TSilinecek& s)
{
    if (!s.transfer)
        return {};
    // Without a linked partner the row's own kind stands for both sides, so only its own area is
    // asked for.
    return fnk_TransferYetkiHatasi(s.odemeKodu, s.es > 0 ? s.esOdemeKodu : s.odemeKodu);
}

} // namespace

QString fnk_TransferSilmeYetkiHatasi(int cariHareketId)
{
    return yetkiHatasi(silinecek(cariHareketId));
}

bool fnk_TransferSilinebilir(int cariHareketId)
{
    const QString hata = fnk_TransferSilmeYetkiHatasi(cariHareketId);
    if (!hata.isEmpty())
        Dialogs::message(hata);
    return hata.isEmpty();
}

qint64 fnk_HareketiTransferEsiyleSil(int cariHareketId)
{
    // Looked up again instead of relying on an earlier fnk_TransferSilinebilir, since the pair may
    // have changed while the user was being asked.
    const TSilinecek s = silinecek(cariHareketId);
    if (!s.ok)
        return -1;
    // Each row is its own area's: a user who may not write one side deletes neither.
    if (const QString hata = yetkiHatasi(s); !hata.isEmpty()) {
        Dialogs::message(hata);
        return -1;
    }
    // Ordinary rows and transfer rows without a mutual link are marked alone. For a linked pair,
    // the condition further down tests the link once more inside the update, so the partner is
    // marked only if it still names this row.
    if (s.es <= 0)
        return fnk_HareketSilindiIsaretle(u"CARIHAREKETID=?"_s, { cariHareketId });
    // Money left one cash account and arrived in the other: one row without the other would
    // leave it nowhere.
    return fnk_HareketSilindiIsaretle(
        u"CARIHAREKETID=? OR (CARIHAREKETID=? AND BAGLI_CARIHAREKETID=? AND HAREKETTURKODU=0 AND HAREKETTURKODUTXT=?)"_s,
        { cariHareketId, s.es, cariHareketId, kTransferEtiketi });
}
