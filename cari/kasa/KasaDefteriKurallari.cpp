// The cash book's rules: see KasaDefteriKurallari.h.
#include "cari/kasa/KasaDefteriKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "cari/kasa/KasaTuruListe.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// Takes a const row set yet returns a writable field, so the read-only checks and the code that
// fills a row share it. Callers dereference the result at once, so a column used here must have
// been declared by fnk_DefterHareketAlanlariKur.
db::Field* alanKasaDefteri(const db::RowSet& r, const QString& ad)
{
    return r.fieldByName(ad);
}

} // namespace

// A kind that is neither bank nor card terminal gets the cash caption;
// fnk_KasaDefteriSeciciBasligi falls back the same way.
QString fnk_KasaDefteriBaslik(int tur)
{
    return tur == kbtBanka ? u"Banka Defteri"_s : tur == kbtPos ? u"POS Defteri"_s : u"Kasa Defteri"_s;
}

QString fnk_KasaDefteriSeciciBasligi(int tur)
{
    return tur == kbtBanka ? u"Banka"_s : tur == kbtPos ? u"Pos"_s : u"Kasa"_s;
}

QList<std::pair<QString, QString>> fnk_KasaDefteriSablonlari(int tur)
{
    // Only the cash kind is tested, so every other value goes on to the bank templates below. The
    // doubled backslash is a single one in the resulting name.
    if (tur == kbtKasa)
        return {
            { u"1. Kasa Defteri"_s, u"kasabanka\\kasa-defteri1.fr3"_s },
            { u"2. Kasa Defteri"_s, u"kasabanka\\kasa-defteri2.fr3"_s },
            { u"1. Kasa Defteri (yatay)"_s, u"kasabanka\\kasa-defteri-yatay1.fr3"_s },
            { u"2. Kasa Defteri (yatay)"_s, u"kasabanka\\kasa-defteri-yatay2.fr3"_s },
        };
    return {
        { u"1. Banka Defteri"_s, u"kasabanka\\banka-defteri1.fr3"_s },
        { u"2. Banka Defteri"_s, u"kasabanka\\banka-defteri2.fr3"_s },
        { u"1. Banka Defteri (yatay)"_s, u"kasabanka\\banka-defteri-yatay1.fr3"_s },
        { u"2. Banka Defteri (yatay)"_s, u"kasabanka\\banka-defteri-yatay2.fr3"_s },
    };
}

// ---- the account query

bool fnk_DefterKasaAc(db::Dataset& kasa, int tur, int kasaId)
{
    // The SELECT list is built from the columns already declared on the dataset, qualified with
    // tblMAIN, so the columns have to be declared before this call.
    TKasaTuruListe s;
    s.tur = tur;
    s.kasaId = kasaId;
    return veriseti::ac(kasa, fnk_KasaTuruListeSorgusu(fnk_SQLAlanListesi(kasa, u"tblMAIN"_s), s));
}

// ---- the lists

void fnk_DefterHareketAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    // Not read from the journal table: fnk_DefterListeSorgusu computes it with a subselect on
    // ChKart, so this name must stay equal to the alias used there.
    alanEkle(har, u"HSB_Unvan"_s, T::String, 225, 1);
    alanEkle(har, u"STOKID"_s, T::Integer);
    alanEkle(har, u"DEPOID"_s, T::Integer);
    alanEkle(har, u"CARIHAREKETID"_s, T::AutoInc);
    for (const char16_t* ad : { u"CARIID", u"ISLEMKODU", u"ODEMEKODU", u"HAREKETTURKODU" })
        alanEkle(har, QString::fromUtf16(ad), T::Integer);
    alanEkle(har, u"EVRAKNO"_s, T::String, 70);
    alanEkle(har, u"TARIH"_s, T::DateTime);
    alanEkle(har, u"ACIKLAMA"_s, T::String, 225);
    for (const char16_t* ad : { u"BORC", u"ALACAK", u"TUTAR" })
        alanEkle(har, QString::fromUtf16(ad), T::Float);
    alanEkle(har, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(har, u"ODEMETARIHI"_s, T::DateTime);
    alanEkle(har, u"KASABANKAID"_s, T::Integer);
    alanEkle(har, u"KASABANKAADI"_s, T::String, 70);
    alanEkle(har, u"VADETARIHI"_s, T::DateTime);
    alanEkle(har, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(har, u"GUNONCEUYAR"_s, T::Integer);
    alanEkle(har, u"SILINDI"_s, T::Boolean);
    alanEkle(har, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(har, u"SAAT"_s, T::DateTime);
    alanEkle(har, u"SILINDI_USERID"_s, T::Integer);
    for (const char16_t* ad : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" })
        alanEkle(har, QString::fromUtf16(ad), T::String, 50);
    alanEkle(har, u"EKACIKLAMA1"_s, T::String, 225);
    alanEkle(har, u"EKACIKLAMA2"_s, T::String, 225);
    alanEkle(har, u"UNVAN"_s, T::String, 225);
    alanEkle(har, u"BAGLI_CARIHAREKETID"_s, T::Integer);
    alanEkle(har, u"HAREKETTURKODUTXT"_s, T::String, 50);
    alanEkle(har, u"REF_NO"_s, T::String, 100);
    alanEkle(har, u"BAGLI_ODENENFATURAID"_s, T::Integer);
}

// Placeholders are positional, so each value joins params in the order its question mark joins the
// text: the account first, then the currency. Account 7 with currency USD gives the list 7, USD;
// without a currency filter it is 7 alone. The day range between them adds text but no parameter
// here.
TDefterSorgu fnk_DefterListeSorgusu(const QString& kolonListesi, const TDefterListeSecenek& s)
{
    const QString p = AktifTabloOnEki;
    TDefterSorgu q;
    // The title comes from a subselect rather than a join, so a row whose CARIID matches no card
    // is still listed, with a null title. In SQL a null SILINDI does not satisfy the <> test,
    // which is why new rows store false explicitly. The column list follows a comma and must not
    // be empty.
    q.sql = u"SELECT "_s + kCrLf + u"(select Unvan from "_s + p + u"ChKart where "_s + p + u"ChKart.CARIID ="_s + p
        + u"CARIHAREKET.CARIID) as HSB_Unvan, "_s + kCrLf + kolonListesi + kCrLf + u"From "_s + p + u"CARIHAREKET  "_s
        + kCrLf + u"Where SILINDI<>#True and OdemeKodu<>0 and IslemKodu="_s
        + QString::number(s.taraf == dtGiren ? hareket::islem::Alacak : hareket::islem::Borc)
        + u"  and KasaBankaID=? "_s;
    q.params << s.kasaId;
    if (s.aralik.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"ODEMETARIHI"_s, s.aralik.basla, s.aralik.bitis) + u" "_s;
    if (fnk_ParaBirimiSuzer(s.paraBirimi)) {
        q.sql += u"and (PARABIRIMID=?) "_s;
        q.params << s.paraBirimi;
    }
    // The id settles the order of rows paid on the same day, so the row that afterOpen moves to is
    // the one with the highest id on the latest payment date.
    q.sql += kCrLf + u" ORDER BY ODEMETARIHI ASC, CARIHAREKETID "_s;
    return q;
}

bool fnk_DefterListeAc(db::Dataset& liste, const TDefterListeSecenek& s)
{
    liste.close();
    // The title look-up names the account table first; rows are written to the journal.
    liste.setBaseTable(AktifTabloOnEki + u"CARIHAREKET"_s);
    return veriseti::ac(liste, fnk_DefterListeSorgusu(fnk_SQLAlanListesi(liste, QString()), s));
}

// ---- a typed row

QString fnk_DefterVarsayilanAciklama(int taraf, int odemeKodu)
{
    static const QString giren[] = { u"Nakit Tahsilat"_s, u"Banka Tahsilat"_s, u"POS Tahsilat"_s };
    static const QString cikan[] = { u"Nakit Ödeme"_s, u"Banka Ödeme"_s, u"POS Ödeme"_s };
    // The code is used as index plus one: code 2 on the in side reads giren[1], "Banka Tahsilat".
    // Codes such as 0 or 4 have no text and give an empty description instead of reading outside
    // the arrays.
    if (odemeKodu < 1 || odemeKodu > 3)
        return {};
    return taraf == dtGiren ? giren[odemeKodu - 1] : cikan[odemeKodu - 1];
}

void fnk_DefterYeniSatir(db::RowSet& har, int taraf, const TDefterHesabi& hesap, const QDate& bugun)
{
    // Both dates start at midnight; the time of entry goes to SAAT when the row is posted.
    const QDateTime gun(bugun, QTime(0, 0));
    alanKasaDefteri(har, u"ODEMEKODU"_s)->setValue(hesap.tur);
    alanKasaDefteri(har, u"ISLEMKODU"_s)->setValue(taraf == dtGiren ? hareket::islem::Alacak : hareket::islem::Borc);
    alanKasaDefteri(har, u"TARIH"_s)->setValue(gun);
    alanKasaDefteri(har, u"ODEMETARIHI"_s)->setValue(gun);
    alanKasaDefteri(har, u"CARIID"_s)->setValue(0);
    // With zero in the amount columns, an offered row on which no amount was typed is refused by
    // fnk_DefterKontrol if it is posted.
    for (const char16_t* ad : { u"BORC", u"ALACAK", u"TUTAR" })
        alanKasaDefteri(har, QString::fromUtf16(ad))->setValue(0.0);
    alanKasaDefteri(har, u"ACIKLAMA"_s)->setValue(fnk_DefterVarsayilanAciklama(taraf, hesap.tur));
    alanKasaDefteri(har, u"PARABIRIMID"_s)->setValue(ProgramInfo.paraBirimInfo.ParaBirimID);
    alanKasaDefteri(har, u"KASABANKAID"_s)->setValue(hesap.kasaId);
    alanKasaDefteri(har, u"KASABANKAADI"_s)->setValue(hesap.kasaAdi);
    // Readers compare the kind and the deleted flag with values: the row says them itself.
    alanKasaDefteri(har, u"HAREKETTURKODU"_s)->setValue(hareket::tur::CariHareket);
    alanKasaDefteri(har, u"SILINDI"_s)->setValue(false);
}

QString fnk_DefterKontrol(const db::RowSet& har)
{
    // The side is read from the row itself, not passed in, so the same check serves both lists and
    // picks ALACAK or BORC as the amount to test.
    const bool giris = alanKasaDefteri(har, u"ISLEMKODU"_s)->asInteger() == hareket::islem::Alacak;
    // Tested first, so a linked or foreign row gets the advice to open it with "DÜZELT" rather
    // than a complaint about one of its values.
    if (har.state() == db::RowSet::State::Edit && !fnk_DefterSatiriYazilir(har))
        return fnk_DefterDuzeltmeMesaji();
    if (alanKasaDefteri(har, u"KASABANKAID"_s)->asInteger() <= 0)
        return u"Kasa/Banka Seçilmemiş"_s;
    if (alanKasaDefteri(har, u"ODEMETARIHI"_s)->isNull())
        return u"HATA: Odeme Tarihi Girilmemiş."_s;
    // Decided in kuruş, as it is stored: 0,004 is zero.
    const double tutar = fnk_Kurus(alanKasaDefteri(har, giris ? u"ALACAK"_s : u"BORC"_s)->asFloat());
    if (tutar <= 0)
        return giris ? u"GİREN tutarı sıfır veya eksi olamaz. Lütfen tutarı girin."_s
                     : u"ÇIKAN tutarı sıfır veya eksi olamaz. Lütfen tutarı girin."_s;
    // The upper limit is tested last, on the rounded amount; the text returned here is the
    // refusal, and an empty one lets the row post.
    return fnk_TutarSinirHatasi(tutar);
}

bool fnk_DefterKayitOncesi(db::RowSet& har)
{
    // Nothing in the row is written before this point, so a refused row stays exactly as typed.
    if (const QString hata = fnk_DefterKontrol(har); !hata.isEmpty()) {
        Dialogs::message(hata);
        return false;
    }
    fnk_TutarKolondanYaz(har);
    // Runs for edits too: moving the payment date of a saved row moves its record date with it.
    alanKasaDefteri(har, u"TARIH"_s)->setValue(alanKasaDefteri(har, u"ODEMETARIHI"_s)->value());
    if (har.state() == db::RowSet::State::Insert) {
        // Set only on insert, so a later correction keeps the time at which the row was first
        // entered.
        alanKasaDefteri(har, u"SAAT"_s)->setValue(QDateTime::currentDateTime());
        if (alanKasaDefteri(har, u"HAREKETTURKODU"_s)->isNull())
            alanKasaDefteri(har, u"HAREKETTURKODU"_s)->setValue(hareket::tur::CariHareket);
        if (alanKasaDefteri(har, u"SILINDI"_s)->isNull())
            alanKasaDefteri(har, u"SILINDI"_s)->setValue(false);
    }
    // Outside the insert branch on purpose of the rule that no posted row lacks a number: a saved
    // row whose number was cleared, or holds only spaces, draws a new one as well.
    if (alanKasaDefteri(har, u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        alanKasaDefteri(har, u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    return true;
}

void fnk_DefterListeOlaylariKur(db::RowSet& liste, int taraf, std::function<TDefterHesabi()> hesap)
{
    // The callback is kept inside the handler and called for each new row, so whatever it refers
    // to must live as long as the list's handlers do.
    liste.onNewRecord = [taraf, hesap = std::move(hesap)](db::RowSet& r) { fnk_DefterYeniSatir(r, taraf, hesap()); };
    liste.beforePost = [](db::RowSet& r) { return fnk_DefterKayitOncesi(r); };
    fnk_HareketKaydiTekIslemde(liste);
    // Appending to an empty list starts a new row, which asks the callback for the account. The
    // book's account must therefore be known before the list is opened, not after.
    liste.afterOpen = [](db::RowSet& r) {
        if (r.isEmpty())
            r.append();
        else
            r.last();
    };
}

int fnk_DefterKaydet(db::Dataset& giren, db::Dataset& cikan)
{
    // Both rows are checked before either is written: a refusal keeps both as typed.
    for (db::Dataset* l : { &giren, &cikan })
        if (fnk_YazilanSatirVar(*l))
            if (const QString hata = fnk_DefterKontrol(*l); !hata.isEmpty()) {
                // The prefix tells which list was refused. With 100 typed on the in side and 0 on
                // the out side, the message starts with "ÇIKAN: " and the row of 100 stays
                // unposted too.
                Dialogs::message(
                    (l == &giren ? u"GİREN: "_s : u"ÇIKAN: "_s) + hata + u"\rHiçbir kayıt kaydedilmedi."_s);
                return -1;
            }
    // Only lists with a changed row are collected, in list first, so one side can be saved while
    // the other still shows its untouched new row.
    std::vector<db::Dataset*> listeler;
    for (db::Dataset* l : { &giren, &cikan })
        if (fnk_YazilanSatirVar(*l))
            listeler.push_back(l);
    if (listeler.empty())
        return 0;
    return fnk_SatirlariTekIslemdeKaydet(listeler, u"Kayıtlar kaydedilemedi; hiçbir kayıt kaydedilmedi."_s) ? 1 : -1;
}

bool fnk_DefterSatiriYazilir(const db::RowSet& liste)
{
    // A closed or empty list holds no saved row to protect, so it answers true, as does a row
    // being inserted. For a saved row all the conditions below must hold; a link id of 0 or less
    // counts as no link.
    if (!liste.active() || liste.isEmpty() || liste.state() == db::RowSet::State::Insert)
        return true;
    // An invoice's payment changes with its invoice, a transfer with its other row.
    return alanKasaDefteri(liste, u"HAREKETTURKODU"_s)->asInteger() == hareket::tur::CariHareket
        && alanKasaDefteri(liste, u"BAGLI_ODENENFATURAID"_s)->asInteger() <= 0
        && alanKasaDefteri(liste, u"BAGLI_CARIHAREKETID"_s)->asInteger() <= 0
        && !fnk_KasaTransferSatiri(
            hareket::tur::CariHareket, alanKasaDefteri(liste, u"HAREKETTURKODUTXT"_s)->asString());
}

QString fnk_DefterDuzeltmeMesaji()
{
    return u"HATA: Bu kayıt burada düzeltilemez. Lütfen \"DÜZELT\" ile açın."_s;
}

bool fnk_DefterSatiriIslenebilir(const db::RowSet& liste)
{
    if (!liste.active() || liste.state() == db::RowSet::State::Insert || liste.isEmpty())
        return false;
    // Looser than fnk_DefterSatiriYazilir: only the kind is tested, so a kind 0 row that pays an
    // invoice passes here although the grid may not type over it.
    if (alanKasaDefteri(liste, u"HAREKETTURKODU"_s)->asInteger() != hareket::tur::CariHareket) {
        Dialogs::message(fnk_KasaHareketBaskaModulMesaji());
        return false;
    }
    return true;
}

QString fnk_DefterSilmeSorusu(int taraf)
{
    return (taraf == dtGiren ? u"GİREN KASA HAREKETİNİ SİLMEK İSTİYOR MUSUNUZ?."_s
                             : u"ÇIKAN KASA HAREKETİNİ SİLMEK İSTİYOR MUSUNUZ?."_s)
        + u"\r"_s;
}
