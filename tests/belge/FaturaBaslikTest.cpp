// The invoice header's rules without the form: which invoices open, numbering by kind, the steps
// before a store, the header check, the loaded account, the currency guard, the responsible
// person and the earlier invoices.
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "tests/belge/FaturaBaslikTestSupport.h"

namespace {

// Calls the header rules directly on a dataset, with scripted answers in place of the dialogs and
// a replaced picker in place of the personnel window. Headers come from two sources: faturaEkle
// writes a row straight into the table, while yeniBaslik appends one in memory that no test here
// posts. Effects are read back from the dataset, the tables or the value returned. Where a refusal
// must write nothing, the tables are pictured before and after. Settings and the picker are
// changed freely, because the fixture's TearDown puts them back.
class FaturaBaslik : public FaturaBaslikDbTest { };

TEST_F(FaturaBaslik, OnlyALiveInvoiceHeaderOpensForEditing)
{
    const int canli = faturaEkle();
    const int silinmis = faturaEkle({ { u"SILINDI"_s, 1 } });
    const int perakende = faturaEkle({ { u"HAREKETTURKODU"_s, 6 } });
    // Taken once all three rows exist, so the comparison at the end of the test sees only what the
    // refused calls might have written.
    const QStringList once = resim();
    // Of the five ids, 999 matches no row and 0 is the id yeniBaslik passes for a header not
    // stored yet; neither may open as an existing invoice.
    const struct {
        int id;
        bool acilir;
    } durumlar[] = { { canli, true }, { silinmis, false }, { perakende, false }, { 999, false }, { 0, false } };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_FaturaDuzeltilebilir(d.id), d.acilir) << d.id;
    // Nor is one stored when a caller has it loaded anyway; a deleted one is refused in the words
    // its line add uses.
    for (const auto& [id, mesaj] : { std::pair { silinmis, TfonkKontrol::kSilinmisBelge },
             std::pair { perakende, u"Düzeltmeye Uygun Fatura Bulunamadı"_s } }) {
        db::Dataset b;
        // Loading does not filter: the deleted and the retail header both arrive on the dataset,
        // so the refusal has to come from the store itself.
        fnk_FaturaBaslikAc(b, id);
        b.edit();
        // A real change is pending on the dataset, so a refused store has something it could have
        // written.
        ata(b, { { u"UNVAN"_s, u"Deniz"_s } });
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ"_s));
        EXPECT_FALSE(fnk_FaturaTuruDegistir(b, 1, true));
        // Only the first text is compared, and that is the one shown by the refused store. With no
        // dialog at all, value(0) is an empty string and the comparison fails.
        EXPECT_EQ(s.texts().value(0), mesaj);
    }
    EXPECT_EQ(resim(), once);
}

TEST_F(FaturaBaslik, ANewHeaderTakesItsNumberFromTheCounterOfItsSide)
{
    // The counter rows carry the current year instead of a fixed one, so the test does not depend
    // on when it runs.
    const int yil = QDate::currentDate().year();
    for (const auto& [ad, metin] : { std::pair { u"SatisFaturaNo"_s, u"SF-"_s }, std::pair { u"AlisFaturaNo"_s, u"AF-"_s } })
        satirEkle(AktifTabloOnEki + u"Kodlar"_s,
            { { u"KODADI"_s, ad }, { u"METIN"_s, metin }, { u"SAYI"_s, 40 }, { u"YIL"_s, QString::number(yil) } });
    // A purchase return is numbered in the sale series, a sale return in the purchase series.
    const struct {
        // The expected prefix follows islemKodu alone: 0 gives SF- and 1 gives AF-, whether iade
        // is set or not.
        int islemKodu;
        bool iade;
        const char16_t* onEk;
    } durumlar[] = { { 0, false, u"SF-" }, { 1, false, u"AF-" }, { 0, true, u"SF-" }, { 1, true, u"AF-" } };
    for (const auto& d : durumlar) {
        db::Dataset b;
        yeniBaslik(b, d.islemKodu, d.iade);
        // The header arrives without a number and has one after this step, before anything is
        // posted. A header prepared and then dropped has therefore still used up its number.
        fnk_FaturaBaslikKaydetOncesi(b, 1, u"MERKEZ"_s);
        EXPECT_TRUE(metin(b, u"EVRAKNO"_s).startsWith(QString::fromUtf16(d.onEk)))
            << d.islemKodu << d.iade << metin(b, u"EVRAKNO"_s).toStdString();
    }
    // Both counters start at 40 and two of the four headers draw from each, so each ends at 42. A
    // header that drew twice, or from the other series, would show here.
    EXPECT_EQ(queryRows(conn(), u"SELECT KODADI, SAYI FROM "_s + AktifTabloOnEki + u"Kodlar ORDER BY KODADI"_s),
        (QStringList { u"AlisFaturaNo|42"_s, u"SatisFaturaNo|42"_s }));
}

TEST_F(FaturaBaslik, TheNumberButtonReplacesANumberOnlyWithTheSettingOff)
{
    // With the setting on, a number is given only to an empty field; with it off, a number typed
    // by hand is replaced as well. The return value tells whether one was given.
    const struct {
        bool ayar;
        const char16_t* once;
        bool verilir;
    } durumlar[] = { { false, u"ELLE-1", true }, { true, u"ELLE-1", false }, { true, u"", true } };
    for (const auto& d : durumlar) {
        Ayarlar().CBKodBolumuBossaKodVer = d.ayar;
        db::Dataset b;
        yeniBaslik(b);
        ata(b, { { u"EVRAKNO"_s, QString::fromUtf16(d.once) } });
        EXPECT_EQ(fnk_FaturaNoVer(b), d.verilir) << d.ayar;
        const QString no = metin(b, u"EVRAKNO"_s);
        // No counter row is set up here, so the exact number is not checked, only that there is
        // one and that it is not the old one.
        if (d.verilir)
            EXPECT_TRUE(!no.isEmpty() && no != u"ELLE-1"_s) << no.toStdString();
        else
            EXPECT_EQ(no, u"ELLE-1"_s);
    }
}

TEST_F(FaturaBaslik, BeforeAStoreTheDefaultsAreFilledAndTheUuidCleaned)
{
    db::Dataset b;
    yeniBaslik(b, 0, false, 0);
    // yeniBaslik has already filled the defaults with warehouse 1, so the fields are emptied again
    // to make the step before the store do the filling.
    ata(b, { { u"EVRAKNO"_s, u"F-1"_s }, { u"DEPOID"_s, 0 }, { u"EFATURA_ETTN"_s, u"{0A1B2C3D-1111-2222-3333-444455556666}"_s },
               { u"PAYMENTMEANSCODE"_s, u""_s }, { u"PAYMENTCHANNELPARABIRIMID"_s, u""_s } });
    // The warehouse given here is 4, not the 1 used when the header was opened, so the checks
    // below can tell which call filled the field.
    fnk_FaturaBaslikKaydetOncesi(b, 4, u"DEPO 4"_s);
    EXPECT_EQ(metin(b, u"EFATURA_ETTN"_s), u"0A1B2C3D-1111-2222-3333-444455556666"_s);
    EXPECT_EQ(b.fieldByName(u"DEPOID"_s)->asInteger(), 4);
    EXPECT_EQ(metin(b, u"DEPOADI"_s), u"DEPO 4"_s);
    EXPECT_EQ(metin(b, u"PAYMENTMEANSCODE"_s), u"42"_s);
    EXPECT_EQ(metin(b, u"PAYMENTCHANNELPARABIRIMID"_s), u"TRY"_s);
    // A number already present is kept; the step draws one only for an empty field.
    EXPECT_EQ(metin(b, u"EVRAKNO"_s), u"F-1"_s);

    // Too short to be a UUID: a new one.
    ata(b, { { u"EFATURA_ETTN"_s, u"ABCD"_s } });
    fnk_FaturaBaslikKaydetOncesi(b, 4, u"DEPO 4"_s);
    const QString ettn = metin(b, u"EFATURA_ETTN"_s);
    // The new value differs on each run, so only its shape is checked: 32 digits and 4 hyphens
    // make 36 characters, without the braces that would make it 38.
    EXPECT_EQ(ettn.size(), 36);
    EXPECT_FALSE(ettn.contains(u'{') || ettn.contains(u'}'));
}

TEST_F(FaturaBaslik, TheHeaderCheckStopsAtTheFirstFaultAndOnlyWarnsOfAShortTaxNumber)
{
    using Y = TFaturaKontrolYeri;
    // Each row has at most one fault, so the balloon's place tells which rule spoke. A name of
    // blanks counts as empty. For the tax number the line runs between 8 digits, which warn but
    // still pass, and 9, which say nothing.
    const struct {
        int cariId;
        const char16_t* no;
        const char16_t* unvan;
        const char16_t* vergiNo;
        bool gecti;
        QList<Y> yerler;
        const char16_t* ilkMetin;
    } durumlar[] = {
        { 0, u"F-001", u"Ali", u"1234567890", false, { Y::CariSec },
            u"Cari Hesap Kartı Seçilmemiş. Listeden Cari Kart Seçin " },
        { 5, u"F1", u"Ali", u"1234567890", false, { Y::FaturaNo }, u"Fatura Numarası Hatalı. Fatura Numarası Girin" },
        { 5, u"F-001", u"   ", u"1234567890", false, { Y::Unvan },
            u"Cari Ünvan Hatalı. \rCari Ünvan Girin veya Cari Seçin " },
        { 5, u"F-001", u"Ali", u"12345678", true, { Y::VergiNo }, u"Vergi Numarası Hatalı Görünüyor.\r" },
        { 5, u"F-001", u"Ali", u"123456789", true, {}, nullptr },
    };
    for (const auto& d : durumlar) {
        db::Dataset b;
        yeniBaslik(b, 0, false, d.cariId);
        ata(b, { { u"EVRAKNO"_s, QString::fromUtf16(d.no) }, { u"UNVAN"_s, QString::fromUtf16(d.unvan) },
                   { u"VERGINO"_s, QString::fromUtf16(d.vergiNo) } });
        const TFaturaBaslikKontrolu k = fnk_FaturaBaslikKontrol(b);
        EXPECT_EQ(k.gecti, d.gecti) << QString::fromUtf16(d.no).toStdString();
        QList<Y> yerler;
        for (const TFaturaBalon& balon : k.balonlar)
            yerler << balon.yer;
        EXPECT_EQ(yerler, d.yerler);
        // first() needs a non-empty list; without the guard a missing balloon would end the run
        // here instead of being reported by the comparison above.
        if (d.ilkMetin && !k.balonlar.isEmpty())
            EXPECT_EQ(k.balonlar.first().metin, QString::fromUtf16(d.ilkMetin));
    }
}

// The returned invoice's number as printed on it: GİB's form, a paper invoice's or one of the
// program's own; GİB's form is asked only where the return goes out as an e-document.
TEST_F(FaturaBaslik, AReturnedInvoicesNumberIsStoredAsPrintedOnIt)
{
    // Only the third row changes: outer blanks go and letters become capitals, which leaves three
    // characters, the year and nine digits. The other forms come back as typed, including the
    // blank inside "A 123456".
    const struct {
        const char16_t* yazilan;
        const char16_t* saklanan;
    } durumlar[] = {
        { u"", u"" }, // none
        { u"ABC2026000000001", u"ABC2026000000001" },
        { u"  a1b2025123456789 ", u"A1B2025123456789" },
        { u"000004", u"000004" }, // one of the program's own
        { u"A 123456", u"A 123456" }, // a paper invoice's series and number
        { u"ABC-26-17", u"ABC-26-17" },
    };
    for (const auto& d : durumlar) {
        const QString yazilan = QString::fromUtf16(d.yazilan);
        SCOPED_TRACE(yazilan.toStdString());
        db::Dataset b;
        yeniBaslik(b, 0, true, 5);
        ata(b, { { u"EVRAKNO"_s, u"F-001"_s }, { u"UNVAN"_s, u"Ali"_s }, { u"VERGINO"_s, u"1234567890"_s },
                   { u"IADE_FATURANO"_s, yazilan } });
        // The check runs on the number as typed, before the next step tidies it, so blanks around
        // it and small letters must not raise a balloon.
        const TFaturaBaslikKontrolu k = fnk_FaturaBaslikKontrol(b);
        EXPECT_TRUE(k.gecti);
        EXPECT_TRUE(k.balonlar.isEmpty());
        fnk_FaturaBaslikKaydetOncesi(b, 1, u"MERKEZ"_s);
        EXPECT_EQ(metin(b, u"IADE_FATURANO"_s), QString::fromUtf16(d.saklanan));
    }
}

TEST_F(FaturaBaslik, TheLoadedAccountsBalanceCountsTheCompanyCurrencyAndNoLines)
{
    const int cari = cariEkle(u"Deniz Gıda"_s, u"1111111111"_s);
    // Only the first two rows count: 1180 - 180 = 1000. The amounts of the others, 999, 500 and
    // 700, would each move the balance visibly if their kind, currency or deleted mark were
    // overlooked.
    const struct {
        int tur;
        double borc, alacak;
        const char16_t* pb;
        int silindi;
    } satirlar[] = {
        { 2, 1180, 0, u"TRY", 0 }, // posting row of a sale
        { 0, 0, 180, u"TRY", 0 }, // collection
        { 3, 999, 0, u"TRY", 0 }, // invoice line
        { 7, 999, 0, u"TRY", 0 }, // retail line
        { 9, 999, 0, u"TRY", 0 }, // production
        { 150, 999, 0, u"TRY", 0 },
        { 2, 500, 0, u"USD", 0 },
        { 2, 700, 0, u"TRY", 1 },
    };
    for (const auto& s : satirlar)
        hareketEkle({ { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, s.tur }, { u"BORC"_s, s.borc },
            { u"ALACAK"_s, s.alacak }, { u"PARABIRIMID"_s, QString::fromUtf16(s.pb) }, { u"SILINDI"_s, s.silindi } });
    const TFaturaCariBilgi b = fnk_FaturaCariYukle(cari);
    ASSERT_TRUE(b.bulundu);
    EXPECT_EQ(b.kart.value(u"UNVAN"_s).toString(), u"Deniz Gıda"_s);
    EXPECT_DOUBLE_EQ(b.bakiye, 1000);
    EXPECT_EQ(b.paraBirimi, u"TRY"_s);
    EXPECT_EQ(b.durum, u"BORÇLU"_s);
    EXPECT_DOUBLE_EQ(b.borcBakiye, 1000);
    EXPECT_DOUBLE_EQ(b.alacakBakiye, 0);

    // The credit now outweighs the debit: 1000 - 1250 leaves 250 owed to the account, reported as
    // a positive figure in alacakBakiye.
    hareketEkle({ { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 0 }, { u"ALACAK"_s, 1250 } });
    const TFaturaCariBilgi a = fnk_FaturaCariYukle(cari);
    EXPECT_EQ(a.durum, u"ALACAKLI"_s);
    EXPECT_DOUBLE_EQ(a.alacakBakiye, 250);

    // An account without movements is found but has no side, hence the dash; an id without a card
    // is not found at all.
    const TFaturaCariBilgi yok = fnk_FaturaCariYukle(cariEkle(u"Boş"_s));
    EXPECT_EQ(yok.durum, u"-"_s);
    EXPECT_FALSE(fnk_FaturaCariYukle(999).bulundu);
}

TEST_F(FaturaBaslik, TheCurrencyCannotLeaveALivePaymentsCurrency)
{
    const int f = faturaEkle();
    // The payment is tied to the invoice by BAGLI_ODENENFATURAID and is in USD, while the invoice
    // itself is in TRY.
    const int odeme = hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"BAGLI_ODENENFATURAID"_s, f },
        { u"ODEMEMODULID"_s, 2 }, { u"TUTAR"_s, 100 }, { u"PARABIRIMID"_s, u"USD"_s } });
    // The answer is the reason for refusing, and an empty text means allowed. It is the payment's
    // currency that decides: even the invoice's own TRY is refused, while USD passes.
    const QString ret = fnk_FaturaParaBirimiDegisebilir(f, u"TRY"_s);
    EXPECT_TRUE(ret.contains(u"USD"_s)) << ret.toStdString();
    EXPECT_TRUE(fnk_FaturaParaBirimiDegisebilir(f, u"USD"_s).isEmpty());
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { odeme });
    EXPECT_TRUE(fnk_FaturaParaBirimiDegisebilir(f, u"EUR"_s).isEmpty());
}

TEST_F(FaturaBaslik, TheResponsiblePersonIsTakenFromASingleChoice)
{
    TPersonelSecimi secim { true, 31, u"Ayşe Demir"_s, false, { { 31, u"Ayşe Demir"_s } } };
    bool kasiyer = false, coklu = false;
    // The picker returns whatever secim holds at the time of the call, so assigning to secim below
    // changes the next answer without replacing the picker.
    PersonelSecGirisleri().fnk_PersSEC = [&](const QString&, bool k, bool c) {
        kasiyer = k;
        coklu = c;
        return secim;
    };
    db::Dataset b;
    yeniBaslik(b);
    EXPECT_TRUE(fnk_FaturaPersonelSec(b));
    // Both flags are on, so the window lets several people be ticked, and the rule has to turn
    // such an answer away itself.
    EXPECT_TRUE(kasiyer && coklu);
    EXPECT_EQ(b.fieldByName(u"PERSONELID"_s)->asInteger(), 31);
    EXPECT_EQ(metin(b, u"PERSONELADI"_s), u"Ayşe Demir"_s);

    // Several ticked or a cancelled picker change nothing.
    secim = { true, 32, u"Can Er"_s, true, { { 31, u"Ayşe Demir"_s }, { 32, u"Can Er"_s } } };
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_FaturaPersonelSec(b));
    secim = {};
    EXPECT_FALSE(fnk_FaturaPersonelSec(b));
    // Still the person of the first choice, after both a multiple and an empty answer.
    EXPECT_EQ(b.fieldByName(u"PERSONELID"_s)->asInteger(), 31);
    // One list covers both refused calls, so only one of them may speak.
    EXPECT_EQ(s.texts().size(), 1);

    // Id and name are cleared together; a name left behind would show a person the header no
    // longer refers to.
    fnk_FaturaPersonelTemizle(b);
    EXPECT_EQ(b.fieldByName(u"PERSONELID"_s)->asInteger(), 0);
    EXPECT_EQ(metin(b, u"PERSONELADI"_s), u""_s);
}

TEST_F(FaturaBaslik, EarlierInvoicesAreTheAccountsLiveInvoices)
{
    const int cari = cariEkle(u"Deniz Gıda"_s);
    // Of the four headers only this one qualifies: the next is deleted, the third is of kind 6 and
    // the last belongs to another account.
    const int a = faturaEkle({ { u"CARIID"_s, cari } });
    faturaEkle({ { u"CARIID"_s, cari }, { u"SILINDI"_s, 1 } });
    faturaEkle({ { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 6 } });
    faturaEkle({ { u"CARIID"_s, cariEkle(u"Başka"_s) } });
    // The query text is run as it is, with the account as its single parameter.
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(fnk_OncekiFaturalarSorgusu(), { cari });
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.value(0, u"FATURAID"_s).toInt(), a);
    EXPECT_TRUE(s.columns.contains(u"EFTR_DURUM_YAP"_s, Qt::CaseInsensitive));
}

} // namespace
