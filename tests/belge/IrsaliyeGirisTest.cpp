// The despatch form's rules: a new note's kind, number and shipment row, the header check, the
// save's tax-number lookup, the direction change, lines added by picker and barcode and merged by
// the setting, deleted and stored, the totals step (never writing an invoiced note's lines), the
// freeing of a note whose invoice is gone, the shipment row and the carrier, the e-despatch status
// and lock, the billing refusals and the printed note.
#include "IrsaliyeTestSupport.h"

#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/irsaliye/IrsaliyeYazdir.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "support/OnizlemeYakala.h"
#include "tests/support/YetkiSupport.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Runs every case on the base fixture's database and calls the form's rule functions directly,
// then reads the tables back with raw SQL, so a check sees what was stored and not what a dataset
// still holds in memory. The second base captures the print preview for the two printing tests at
// the end.
class IrsaliyeGirisTest : public IrsaliyeTest, public OnizlemeYakalayan {
protected:
    // Copies the settings and the e-document hooks before a test may change them; both are reached
    // through accessors shared by the whole program, so a change would otherwise leak into the
    // next test. The base goes first because the account card below needs its database.
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        m_ayarlar = Ayarlar();
        m_edonusum = EDonusumGirisleri();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Negative stock is allowed here: the limit warning would be modal.
        TfonkKontrol::kancalar() = {};
        // The one account card the tests share. Its tax number 1234567890 differs from the
        // 9876543210 used in the save test, which is what makes that number unknown there.
        m_cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Ege Gıda"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"POSTAKODU"_s, u"35220"_s },
                { u"ADRES1"_s, u"Kordon 1"_s }, { u"SEHIR1"_s, u"İzmir"_s }, { u"ILCE1"_s, u"Konak"_s },
                { u"VERGIDAIRESI"_s, u"Kordon"_s } });
    }
    void TearDown() override
    {
        // Lifted before anything else: a failed ASSERT leaves the test body early, and a write
        // failure still armed would then reach the base's own teardown.
        yazmaHatasiKaldir();
        EDonusumGirisleri() = m_edonusum;
        Ayarlar() = m_ayarlar;
        IrsaliyeTest::TearDown();
    }

    // Fills the current row without posting it. QVariantMap keeps its keys sorted, so the columns
    // are set in alphabetical order and not in the order written at the call; a test must not
    // count on one column being set before another.
    static void ata(db::RowSet& b, const QVariantMap& degerler)
    {
        for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
            b.fieldByName(it.key())->setValue(it.value());
    }
    // Leaves an appended, unsaved header carrying the form's defaults; the caller fills and stores
    // it. islemKodu is the direction: 0 for an outgoing note, 1 for an incoming one.
    static void yeniIrsaliye(db::Dataset& b, int islemKodu = 0)
    {
        fnk_IrsaliyeBaslikAc(b, 0);
        b.append();
        fnk_IrsaliyeBaslikVarsayilanlari(b, islemKodu, 0, 1, u"MERKEZ DEPO"_s);
    }
    // Reads the stored header, past any open dataset. The column goes into the SQL as text, so an
    // expression joining several columns with || works as well. An unknown id gives an empty value
    // and no error.
    static QVariant baslik(int id, const QString& kolon)
    {
        return queryRows(conn(), u"SELECT "_s + kolon + u" FROM "_s + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s, { id })
            .value(0);
    }
    // One string per live line, its columns joined by '|', in the order the lines were added.
    // Lines marked SILINDI are left out, so a deleted line simply disappears from the result.
    static QStringList kalemler(int id, const QString& kolonlar)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolonlar + u" FROM "_s + tablo()
                + u" WHERE IRSALIYEID=? AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { id });
    }
    // One string per shipment row of the note. Comparing with a list of one element therefore also
    // proves that no second row was made.
    static QStringList gonderiler(int id, const QString& kolonlar)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolonlar + u" FROM "_s + AktifTabloOnEki
                + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=? ORDER BY IRS_GONDERI_ID"_s,
            { id });
    }
    // Stock on hand: what came in less what went out, over the rows not deleted. COALESCE turns
    // the NULL sum of a card without movements into 0.
    static double bakiye(int stokId)
    {
        return queryRows(conn(),
            u"SELECT COALESCE(SUM(CALC_GIRENSTOKMIK - CALC_CIKANSTOKMIK), 0) FROM "_s + tablo()
                + u" WHERE STOKID=? AND SILINDI=0"_s,
            { stokId })
            .value(0)
            .toDouble();
    }
    // Rounds to two decimals, so that a sum carrying binary fractions can be compared with a
    // printed or hand-worked amount.
    static double kurus(double v) { return std::round(v * 100) / 100; }

    TProgramAyarlari m_ayarlar;
    TEDonusumGirisleri m_edonusum;
    int m_cari = 0;
};

TEST_F(IrsaliyeGirisTest, ANewNoteIsKind300NumberedByItsDirectionWithOneShipmentRow)
{
    // The counter rows carry the year, so it is taken from today; a fixed year would stop matching
    // when the calendar moves on.
    const QString yil = QString::number(QDate::currentDate().year());
    for (const auto& [ad, onEk] : { std::pair { u"GidenIrsaliyeNo"_s, u"GD-"_s }, std::pair { u"GelenIrsaliyeNo"_s, u"GL-"_s } })
        satirEkle(AktifTabloOnEki + u"Kodlar"_s, { { u"KODADI"_s, ad }, { u"METIN"_s, onEk }, { u"SAYI"_s, 0 }, { u"YIL"_s, yil } });
    // With this on, a note whose number was left blank draws one from the counter of its
    // direction. EVRAKNO is never filled below, so the number has to come from there.
    Ayarlar().CBKodBolumuBossaKodVer = true;
    // Each direction must draw from its own counter: 0 from the GD- row, 1 from the GL- row.
    for (const auto& [islemKodu, no] : { std::pair { 0, u"GD-000001"_s }, std::pair { 1, u"GL-000001"_s } }) {
        db::Dataset b;
        yeniIrsaliye(b, islemKodu);
        EXPECT_EQ(b.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 300);
        EXPECT_EQ(b.fieldByName(u"ISLEMKODU"_s)->asInteger(), islemKodu);
        EXPECT_EQ(b.fieldByName(u"PARABIRIM_DOVIZKURU"_s)->asFloat(), 1.0);
        ata(b, { { u"CARIID"_s, m_cari }, { u"UNVAN"_s, u"Ege Gıda"_s }, { u"ADRES1"_s, u"Kordon 1"_s } });
        ASSERT_TRUE(fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
        const int id = b.fieldByName(u"IRSALIYEID"_s)->asInteger();
        // Only the first three characters are compared, which is enough to tell which counter was
        // used; the count itself is checked after the loop.
        EXPECT_TRUE(baslik(id, u"EVRAKNO"_s).toString().startsWith(no.left(3)));
        const QString ettn = baslik(id, u"EFATURA_ETTN"_s).toString();
        // 32 hexadecimal digits and 4 hyphens make 36 characters; the form with braces would have
        // 38.
        EXPECT_EQ(ettn.size(), 36) << ettn.toStdString(); // none typed: a new one
        EXPECT_FALSE(ettn.contains(u'{'));
        // The shipment row comes with the first store: today's despatch date, the header's address.
        EXPECT_EQ(gonderiler(id, u"KAYIT_TUR_ID, DATE(ACTUALDESPATCHDATE + 2415018.5), DELIVERYADDRESS_ADRES"_s),
            QStringList { u"0|%1|Kordon 1"_s.arg(QDate::currentDate().toString(Qt::ISODate)) });
        // Storing the same header again must find its shipment row and not add another.
        ASSERT_TRUE(fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
        EXPECT_EQ(gonderiler(id, u"KAYIT_TUR_ID"_s).size(), 1);
    }
    // Each note was stored twice, yet each counter stands at 1: the number is drawn at the first
    // store and kept at the second.
    EXPECT_EQ(queryRows(conn(), u"SELECT KODADI, SAYI FROM "_s + AktifTabloOnEki + u"Kodlar ORDER BY KODADI"_s),
        (QStringList { u"GelenIrsaliyeNo|1"_s, u"GidenIrsaliyeNo|1"_s }));
    // A note has no posting row.
    EXPECT_TRUE(queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo()).isEmpty());
    // An ETTN typed with braces keeps its value without them.
    db::Dataset b;
    yeniIrsaliye(b);
    const QString guid = u"1b4e28ba-2fa1-11d2-883f-0016d3cca427"_s;
    ata(b, { { u"CARIID"_s, m_cari }, { u"UNVAN"_s, u"Ege Gıda"_s }, { u"EFATURA_ETTN"_s, u"{"_s + guid + u"}"_s } });
    ASSERT_TRUE(fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
    EXPECT_EQ(baslik(b.fieldByName(u"IRSALIYEID"_s)->asInteger(), u"EFATURA_ETTN"_s).toString(), guid);
}

// The cases differ in one field at a time, so at most one balloon is expected and the first one is
// also the only one.
TEST_F(IrsaliyeGirisTest, TheHeaderCheckBlocksOnAccountNumberAndTitleButOnlyPointsAtAShortTaxNumber)
{
    // The texts are compared character for character, including the \r and the closing space.
    const QString hesapYok = u"Cari Hesap Kartı Seçilmemiş.\rListeden Cari Kart Seçin "_s;
    const QString noHatali = u"Fatura Numarası Hatalı. Fatura Numarası Girin"_s;
    // Passing and having a balloon are separate results. A two-character number blocks while three
    // pass. An eight-digit tax number passes but still gets a balloon, and nine digits pass
    // without one.
    const struct {
        int cari;
        const char16_t* evrakNo;
        const char16_t* unvan;
        const char16_t* vergiNo;
        bool gecti;
        QString balon; // the first balloon's text; "-" for the tax number's focus
    } durumlar[] = {
        { 0, u"ABC", u"Ege", u"1234567890", false, hesapYok },
        { 1, u"AB", u"Ege", u"1234567890", false, noHatali },
        { 1, u"ABC", u"", u"1234567890", false, u"Cari Ünvan Hatalı. \rCari Ünvan Girin veya Cari Seçin "_s },
        { 1, u"ABC", u"Ege", u"12345678", true, u"-"_s },
        { 1, u"ABC", u"Ege", u"123456789", true, QString() },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.evrakNo).toStdString() + " " + QString::fromUtf16(d.vergiNo).toStdString());
        db::Dataset b;
        yeniIrsaliye(b);
        ata(b, { { u"CARIID"_s, d.cari }, { u"EVRAKNO"_s, QString::fromUtf16(d.evrakNo) },
                   { u"UNVAN"_s, QString::fromUtf16(d.unvan) }, { u"VERGINO"_s, QString::fromUtf16(d.vergiNo) } });
        // The check runs on the appended row as typed; nothing has been posted or stored at this
        // point.
        const TFaturaBaslikKontrolu k = fnk_IrsaliyeBaslikKontrol(b);
        EXPECT_EQ(k.gecti, d.gecti);
        if (d.balon.isEmpty()) {
            EXPECT_TRUE(k.balonlar.isEmpty());
        } else if (d.balon == u"-"_s) {
            ASSERT_EQ(k.balonlar.size(), 1);
            // A balloon with a place and no text only moves the focus to the field, which is how
            // the tax number is pointed at without stopping the save.
            EXPECT_EQ(k.balonlar[0].yer, TFaturaKontrolYeri::VergiNo);
            EXPECT_TRUE(k.balonlar[0].metin.isEmpty());
        } else {
            ASSERT_EQ(k.balonlar.size(), 1);
            EXPECT_EQ(k.balonlar[0].metin, d.balon);
        }
    }
}

TEST_F(IrsaliyeGirisTest, TheHeaderSaveAddsAnUnknownTaxNumbersCardWithItsPostalCodeOrStopsAtTheAccount)
{
    const QString yazilan = u"O\"Nil' Ltd"_s; // quotes of both kinds are typed text, never SQL
    // CARIID is left out on purpose: the save has to find the account by the tax number, and no
    // card carries this one yet.
    const auto doldur = [&](db::Dataset& b) {
        yeniIrsaliye(b);
        ata(b, { { u"EVRAKNO"_s, u"GD-1"_s }, { u"UNVAN"_s, yazilan }, { u"VERGINO"_s, u"9876543210"_s },
                   { u"POSTAKODU"_s, u"06100"_s }, { u"ADRES1"_s, u"Atatürk Bulvarı 5"_s }, { u"SEHIR1"_s, u"Ankara"_s },
                   { u"ILCE1"_s, u"Çankaya"_s }, { u"VERGIDAIRESI"_s, u"Maltepe"_s } });
    };
    // Counted beforehand, so that the refused round can show that no card was added.
    const int kartlar = queryRows(conn(), u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart"_s).size();
    {
        db::Dataset b;
        doldur(b);
        // Answers the dialogs in place of a user and records what they said. Here the offer to add
        // the card is declined.
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        const TFaturaKaydetSonucu r = fnk_IrsaliyeKaydet(b, 1, u"MERKEZ DEPO"_s, true);
        EXPECT_FALSE(r.kaydedildi);
        EXPECT_EQ(s.texts(),
            QStringList { u"9876543210 vergi Noya Ait \r"_s + yazilan + u" Cari Kart BULUNAMADI.\rCARİ KART EKLENSİN Mİ?\r"_s });
        // Declining sends the user to the account picker, and neither a card nor a note has been
        // written by then.
        ASSERT_EQ(r.kontrol.balonlar.size(), 1);
        EXPECT_EQ(r.kontrol.balonlar[0].yer, TFaturaKontrolYeri::CariSec);
        EXPECT_EQ(queryRows(conn(), u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart"_s).size(), kartlar);
        EXPECT_TRUE(queryRows(conn(), u"SELECT IRSALIYEID FROM "_s + irsaliyeTablosu()).isEmpty());
    }
    // A fresh header with the same values, so nothing of the declined attempt can carry over.
    db::Dataset b;
    doldur(b);
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    const TFaturaKaydetSonucu r = fnk_IrsaliyeKaydet(b, 1, u"MERKEZ DEPO"_s, true);
    ASSERT_TRUE(r.kaydedildi);
    // The form tells it, once the line is stored too.
    EXPECT_EQ(s.texts().size(), 1);
    const int id = b.fieldByName(u"IRSALIYEID"_s)->asInteger();
    const QStringList yeni = queryRows(conn(),
        u"SELECT CARIID, UNVAN, ADRES1, SEHIR1, ILCE1, VERGIDAIRESI, VERGINO, POSTAKODU FROM "_s + AktifTabloOnEki
            + u"ChKart WHERE VERGINO='9876543210'"_s);
    ASSERT_EQ(yeni.size(), 1);
    // The first field is the new card's id, which cannot be known ahead, so the comparison starts
    // after it. Both quote marks must come back exactly as typed.
    EXPECT_EQ(yeni[0].section(u'|', 1), yazilan + u"|Atatürk Bulvarı 5|Ankara|Çankaya|Maltepe|9876543210|06100"_s);
    // The note has to point at the card just made: its CARIID is compared with the id read from
    // that card, next to the title and postal code the note keeps itself.
    EXPECT_EQ(baslik(id, u"CARIID || '|' || UNVAN || '|' || POSTAKODU"_s).toString(),
        yeni[0].section(u'|', 0, 0) + u"|"_s + yazilan + u"|06100"_s);
}

TEST_F(IrsaliyeGirisTest, TheDirectionChangeSwapsTheLinesSidesAndIsRefusedWhileInvoiced)
{
    const int un = kart(u"UN"_s);
    const int seker = kart(u"ŞEKER"_s);
    const int irs = irsaliyeEkle(m_cari, 0, { { u"EVRAKNO"_s, u"GD-0005"_s } });
    irsaliyeKalemi(irs, un, 4);
    irsaliyeKalemi(irs, seker, 2.5);
    // Taken before the change, so the checks below measure only its effect, whatever stock the
    // cards started with.
    const double unOnce = bakiye(un), sekerOnce = bakiye(seker);

    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irs);
    {
        // Declining leaves the direction alone; the question names the new direction, here
        // incoming.
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        EXPECT_FALSE(fnk_IrsaliyeTuruDegistir(b, 1));
        EXPECT_EQ(s.texts(),
            QStringList { u"İşlem Türü GELEN İRSALİYE olarak değiştirelecek \rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s });
    }
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    ASSERT_TRUE(fnk_IrsaliyeTuruDegistir(b, 1));
    // Only the direction changes. The number keeps its GD- prefix although the note is now
    // incoming.
    EXPECT_EQ(baslik(irs, u"ISLEMKODU || EVRAKNO"_s).toString(), u"1GD-0005"_s);
    EXPECT_EQ(kalemler(irs, u"ISLEMKODU"_s), (QStringList { u"1"_s, u"1"_s }));
    // A line of 4 counted as -4 and now counts as +4, a difference of 8. In the same way 2.5 gives
    // 5.
    EXPECT_DOUBLE_EQ(bakiye(un) - unOnce, 8.0);
    EXPECT_DOUBLE_EQ(bakiye(seker) - sekerOnce, 5.0);

    // Invoiced: the invoice governs the lines; the change is refused with the banner's text.
    conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=1, BAGLI_FATURAID=7 WHERE IRSALIYEID=?"_s, { irs });
    // The invoice mark was set by SQL behind the dataset's back, so the header is opened again to
    // see it.
    fnk_IrsaliyeBaslikAc(b, irs);
    Dialogs::ScriptedAnswers s2 { Dialogs::mrYes };
    EXPECT_FALSE(fnk_IrsaliyeTuruDegistir(b, 0));
    // A yes was waiting, but the refusal is the only text shown: the invoice is looked at before
    // the question would be asked.
    EXPECT_EQ(s2.texts(), QStringList { fnk_IrsaliyeFaturalandiMetni() });
    EXPECT_EQ(kalemler(irs, u"ISLEMKODU"_s), (QStringList { u"1"_s, u"1"_s }));
}

TEST_F(IrsaliyeGirisTest, LinesMergeByTheSettingFromPickerAndBarcodeAndAreStoredAndDeletedByTheirId)
{
    // The barcode belongs to the same card as the id, so the picker and the barcode reader must
    // end up on the same line when merging is on.
    const int elma = kart(u"ELMA"_s, { { u"BARKOD"_s, u"8690001"_s }, { u"SATISFIYAT1"_s, 10 } });
    // Three adds of the same card give one line with quantity 3 when merging is on, and three
    // lines of 1 when it is off.
    for (const bool birlestir : { true, false }) {
        SCOPED_TRACE(birlestir);
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = birlestir;
        const int irs = irsaliyeEkle(m_cari);
        db::Dataset b;
        fnk_IrsaliyeBaslikAc(b, irs);
        EXPECT_GT(fnk_IrsaliyeKalemEkleStokId(b, elma), 0);
        EXPECT_GT(fnk_IrsaliyeKalemEkleStokId(b, elma), 0);
        EXPECT_GT(fnk_IrsaliyeKalemEkleBarkod(b, u"8690001"_s), 0);
        EXPECT_EQ(kalemler(irs, u"MIKTAR"_s),
            birlestir ? QStringList { u"3"_s } : (QStringList { u"1"_s, u"1"_s, u"1"_s }));
        // DISTINCT folds equal rows together, so one result means that every line is of kind 3 and
        // belongs to no invoice.
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT DISTINCT HAREKETTURKODU, FATURAID FROM "_s + tablo() + u" WHERE IRSALIYEID=?"_s, { irs }),
            QStringList { u"3|0"_s });
    }

    // A typed line starts as a line of the note; stored with withholding off it keeps none.
    const int irs = irsaliyeEkle(m_cari);
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irs);
    const int id = fnk_IrsaliyeKalemEkleStokId(b, elma);
    // A second line of 1 x 5, there to remain when the first is deleted and to give the total
    // checked at the end.
    const int ikinci = irsaliyeKalemi(irs, elma, 1, 5);
    db::Dataset k;
    fnk_IrsaliyeKalemleriAc(k, irs);
    k.append();
    // The defaults take the note's id from the open header, so the header must be passed along
    // with the new line.
    fnk_IrsaliyeKalemVarsayilanlari(k, b);
    EXPECT_EQ(k.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 3);
    EXPECT_EQ(k.fieldByName(u"IRSALIYEID"_s)->asInteger(), irs);
    EXPECT_EQ(k.fieldByName(u"FATURAID"_s)->asInteger(), 0);
    // The row was appended only to look at its defaults; cancelling drops it before the stored
    // line is looked up and edited.
    k.cancel();
    ASSERT_TRUE(k.locate(u"CARIHAREKETID"_s, id));
    k.edit();
    // The withholding columns are filled while the switch is off, the state left when a user fills
    // them in and then turns it off.
    ata(k, { { u"MIKTAR"_s, 3 }, { u"MIKTAR2"_s, 3 }, { u"BFIYAT"_s, 10 }, { u"BFIYAT2"_s, 10 }, { u"KDVORAN"_s, 20 },
               { u"KDVDAHIL"_s, false }, { u"TEVKIFATKULLAN"_s, false }, { u"TEVKIFAT_KODU"_s, u"624"_s },
               { u"TEVKIFATACIKLAMA"_s, u"Yapım"_s }, { u"TEVKIFATPAYORAN"_s, 2 }, { u"TEVKIFATPAYDAORAN"_s, 10 } });
    ASSERT_TRUE(fnk_BelgeKalemKaydet(k));
    // Code and text come back empty and both ratios 0. The total has no withholding in it: 3 x 10
    // = 30, plus 20% VAT = 36.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT TEVKIFAT_KODU, TEVKIFATACIKLAMA, TEVKIFATPAYORAN, TEVKIFATPAYDAORAN, CALC_TOPFIYAT_KDVDAHIL FROM "_s
                      + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"||0|0|36"_s });

    // The yes is for the question the deletion puts to the user.
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    ASSERT_TRUE(fnk_IrsaliyeKalemSil(id));
    EXPECT_EQ(kalemler(irs, u"CARIHAREKETID"_s), QStringList { QString::number(ikinci) });
    // The totals step is run after the deletion so that the header is summed again. The deleted
    // line's 30 is gone and 1 x 5 remains.
    ASSERT_TRUE(fnk_IrsaliyeHesapZinciri(b));
    EXPECT_DOUBLE_EQ(kurus(baslik(irs, u"CALC_ARATOPLAM"_s).toDouble()), 5.0);
}

TEST_F(IrsaliyeGirisTest, TheTwoUnitsConvertBothWaysOnADespatchLine)
{
    const int irs = irsaliyeEkle(m_cari);
    const int id = irsaliyeKalemi(irs, kart(u"SU"_s), 1);
    // The first case multiplies: 2 x 12 = 24 pieces at 24 / 12 = 2. The second divides: 2 / 4 =
    // 0.5 at 24 x 4 = 96. The price takes the opposite operation to the quantity, so the amount
    // stays 2 x 24 = 48 in both.
    const struct {
        const char16_t* islem;
        double katsayi, miktar2, fiyat2, miktar, fiyat;
    } durumlar[] = { { u"X", 12, 2, 24, 24, 2 }, { u"/", 4, 2, 24, 0.5, 96 } };
    for (const auto& d : durumlar) {
        db::Dataset k;
        fnk_IrsaliyeKalemleriAc(k, irs);
        ASSERT_TRUE(k.locate(u"CARIHAREKETID"_s, id));
        k.edit();
        ata(k, { { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, QString::fromUtf16(d.islem) }, { u"STOKBIRIM2_KATSAYI"_s, d.katsayi },
                   { u"MIKTAR2"_s, d.miktar2 }, { u"BFIYAT2"_s, d.fiyat2 } });
        // Turns the second unit's quantity and price into the base ones. It runs before the store,
        // which is then checked through MIKTAR and BFIYAT.
        fnk_FaturaKalemTemeleCevir(k);
        ASSERT_TRUE(fnk_BelgeKalemKaydet(k));
        EXPECT_EQ(kalemler(irs, u"MIKTAR, BFIYAT"_s), QStringList { u"%1|%2"_s.arg(d.miktar).arg(d.fiyat) });
    }
}

TEST_F(IrsaliyeGirisTest, TheTotalsStepStoresZeroPaidCopiesTheHeaderAndNeverTouchesAnInvoicedNotesLines)
{
    const int un = kart(u"UN"_s);
    const QVariantMap kdv { { u"KDVORAN"_s, 20 }, { u"KDVDAHIL"_s, false } };
    // A note without lines but with old totals in its header. The step must overwrite them with
    // zeros and not leave them because there is nothing to add up.
    const int bos = irsaliyeEkle(m_cari, 0, { { u"CALC_NETTUTAR"_s, 99 }, { u"CALC_ODENENTUTAR"_s, 5 } });
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, bos);
    ASSERT_TRUE(fnk_IrsaliyeHesapZinciri(b));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_TOPISKTUTAR, CALC_TOPTEVKIFAT, CALC_TOPKDVTUTAR_BRUT, "
                  "CALC_NETTUTAR, CALC_ODENENTUTAR FROM "_s
                      + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s,
                  { bos }),
        QStringList { u"0|0|0|0|0|0|0"_s });

    const int irs = irsaliyeEkle(m_cari, 0, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    // 10 x 10 and 5 x 10 make 150; 20% VAT adds 30, giving 180.
    irsaliyeKalemi(irs, un, 10, 10, kdv);
    irsaliyeKalemi(irs, un, 5, 10, kdv);
    fnk_IrsaliyeBaslikAc(b, irs);
    b.edit();
    // Both kinds of quote, because the title is written on into the lines and must arrive there as
    // plain text.
    const QString unvan = u"Ege \"Gıda\" A.Ş.'"_s;
    ata(b, { { u"UNVAN"_s, unvan }, { u"TARIH"_s, QDateTime(QDate(2026, 4, 2), QTime()) } }); // typed, not stored
    TFaturaToplamlari t;
    // The second argument is optional and receives the totals just worked out, to be compared with
    // the amounts stored in the header.
    ASSERT_TRUE(fnk_IrsaliyeHesapZinciri(b, &t));
    EXPECT_DOUBLE_EQ(kurus(t.calc_TopFiyat_KDVDahil), 180.0);
    EXPECT_EQ(queryRows(conn(), u"SELECT CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_NETTUTAR, CALC_ODENENTUTAR FROM "_s
                                    + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s,
                                { irs }),
        QStringList { u"150|30|180|0"_s });
    // The lines take the title and date from the open header although it was not posted. Dates are
    // stored as day numbers; adding 2415018.5 gives the Julian day that DATE reads: 46114 becomes
    // 2461132.5, which is 2026-04-02.
    EXPECT_EQ(kalemler(irs, u"UNVAN || '|' || DATE(TARIH + 2415018.5)"_s),
        (QStringList { unvan + u"|2026-04-02"_s, unvan + u"|2026-04-02"_s }));

    // A write failing halfway keeps nothing of the step.
    b.fieldByName(u"UNVAN"_s)->setValue(u"Başka"_s);
    // Another 100 before VAT, so a step that went through even partly would show up as changed
    // totals.
    irsaliyeKalemi(irs, un, 1, 100, kdv);
    const QStringList once = queryRows(conn(), u"SELECT * FROM "_s + irsaliyeTablosu());
    const QStringList satirlar = kalemler(irs, u"UNVAN"_s);
    // The failure is set first on the note table and then on the line table. Whichever is hit,
    // both must stay as they were, which holds only if the step writes them as one transaction.
    for (const QString& t2 : { irsaliyeTablosu(), tablo() }) {
        yazmaHatasiKur(1, { t2 });
        // No answers are needed; it only takes the error message, which would otherwise wait for a
        // user.
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_IrsaliyeHesapZinciri(b));
        yazmaHatasiKaldir();
        EXPECT_EQ(queryRows(conn(), u"SELECT * FROM "_s + irsaliyeTablosu()), once);
        EXPECT_EQ(kalemler(irs, u"UNVAN"_s), satirlar);
        EXPECT_TRUE(butunlukTamam());
    }

    // Invoiced: the lines are the invoice's and keep what it wrote into them.
    const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, m_cari }, { u"HAREKETTURKODU"_s, 2 }, { u"EVRAKNO"_s, u"F-77"_s } });
    conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=1, BAGLI_FATURAID=? WHERE IRSALIYEID=?"_s,
        { ftr, irs });
    conn().exec(u"UPDATE "_s + tablo() + u" SET FATURALANDI=1, FATURAID=?, EVRAKNO='F-77', UNVAN='Fatura Ünvanı' "
                                          "WHERE IRSALIYEID=?"_s,
        { ftr, irs });
    // The lines as the invoice left them, with its number and title, to be compared after the step
    // has run with a different title and number in the header.
    const QStringList faturanin = kalemler(irs, u"EVRAKNO, UNVAN, TARIH, FATURAID"_s);
    fnk_IrsaliyeBaslikAc(b, irs);
    b.edit();
    ata(b, { { u"UNVAN"_s, u"İrsaliye Ünvanı"_s }, { u"EVRAKNO"_s, u"GD-9"_s } });
    // The step still succeeds for an invoiced note; it only leaves these columns of its lines
    // alone.
    ASSERT_TRUE(fnk_IrsaliyeHesapZinciri(b));
    EXPECT_EQ(kalemler(irs, u"EVRAKNO, UNVAN, TARIH, FATURAID"_s), faturanin);
}

TEST_F(IrsaliyeGirisTest, ANoteWhoseInvoiceIsGoneIsFreedOnOpeningAndALiveOneStaysLinked)
{
    const int un = kart(u"UN"_s);
    const auto fatura = [&](bool silindi) {
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"CARIID"_s, m_cari }, { u"HAREKETTURKODU"_s, 2 }, { u"EVRAKNO"_s, u"F-1"_s },
                { u"TARIH"_s, QDate(2026, 3, 11) }, { u"SILINDI"_s, silindi } });
    };
    // Links the note and its lines alike, since freeing a note has to undo both.
    const auto bagla = [&](int irs, int ftr) {
        conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=1, BAGLI_FATURAID=? WHERE IRSALIYEID=?"_s,
            { ftr, irs });
        conn().exec(u"UPDATE "_s + tablo() + u" SET FATURALANDI=1, FATURAID=?, BAGLI_FATURAID=? WHERE IRSALIYEID=?"_s,
            { ftr, ftr, irs });
    };
    // Both invoices start out live. The second is marked deleted only after its note is linked,
    // because a link to a deleted invoice could not be made.
    const int canli = fatura(false), silinmis = fatura(false);
    // Three notes for three states: linked to a live invoice, linked to a deleted one, and never
    // invoiced.
    const int bagli = irsaliyeEkle(m_cari), kopuk = irsaliyeEkle(m_cari), serbest = irsaliyeEkle(m_cari);
    for (int irs : { bagli, kopuk, serbest })
        irsaliyeKalemi(irs, un, 2);
    bagla(bagli, canli);
    // Left linked by an older program when the invoice was deleted (the database now links
    // nothing to a deleted invoice).
    bagla(kopuk, silinmis);
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET SILINDI=1 WHERE FATURAID=?"_s, { silinmis });
    // Freeing a note changes its links and not its goods, so the stock must read the same at the
    // end.
    const double stok = bakiye(un);

    db::Dataset f;
    // The result says whether a dead link was removed, not whether an invoice was found; the
    // invoice itself arrives in f.
    EXPECT_FALSE(fnk_IrsaliyeBagliFaturaAc(f, bagli));
    EXPECT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldByName(u"EVRAKNO"_s)->asString(), u"F-1"_s);
    EXPECT_EQ(baslik(bagli, u"FATURALANDI || '|' || BAGLI_FATURAID"_s).toString(), u"1|%1"_s.arg(canli));

    // The dead link is removed while opening: true comes back, f stays empty, and the note can be
    // invoiced again.
    EXPECT_TRUE(fnk_IrsaliyeBagliFaturaAc(f, kopuk));
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(baslik(kopuk, u"FATURALANDI || '|' || BAGLI_FATURAID"_s).toString(), u"0|0"_s);
    // Nothing of the gone invoice stays on the lines: its deletion would take them along.
    EXPECT_EQ(kalemler(kopuk, u"FATURALANDI || '|' || FATURAID || '|' || BAGLI_FATURAID"_s), QStringList { u"0|0|0"_s });

    // Every column is compared, so opening a note that was never invoiced is shown to write
    // nothing to it.
    const QStringList once = queryRows(conn(), u"SELECT * FROM "_s + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s, { serbest });
    EXPECT_FALSE(fnk_IrsaliyeBagliFaturaAc(f, serbest));
    EXPECT_EQ(queryRows(conn(), u"SELECT * FROM "_s + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s, { serbest }), once);
    EXPECT_DOUBLE_EQ(bakiye(un), stok);

    // "Bağlı Faturaya Git" on a free note.
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_IrsaliyeFaturayaGit(0));
    EXPECT_EQ(s.texts(), QStringList { u"Bu İrsaliye Henüz Faturalandırılmamış"_s });
}

TEST_F(IrsaliyeGirisTest, BillingIsRefusedForAnUnsavedOrInvoicedNote)
{
    const int irs = irsaliyeEkle(m_cari);
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irs);
    const QString kaydedilmemis = u"İrsaliye Kaydedilmemiş. Kayıt işlemi yapıldıktan sonra Faturalandırabilirsiniz"_s;
    // duzenleniyor tells that the form is still editing, which blocks even a stored note. A link
    // without the FATURALANDI mark is refused as well, but silently, so its expected text is
    // empty.
    const struct {
        bool duzenleniyor;
        QVariantMap baslik;
        bool izin;
        QString mesaj;
    } durumlar[] = {
        { true, {}, false, kaydedilmemis },
        { false, { { u"FATURALANDI"_s, true }, { u"BAGLI_FATURAID"_s, 4 } }, false, u"Bu İRSALİYE Zaten faturalandırılmış"_s },
        { false, { { u"BAGLI_FATURAID"_s, 4 } }, false, QString() },
        { false, {}, true, QString() },
    };
    for (const auto& d : durumlar) {
        // The previous round's values were cleared by SQL, so the header is read again before this
        // round's are put in.
        fnk_IrsaliyeBaslikAc(b, irs);
        b.edit();
        ata(b, d.baslik);
        b.post();
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_IrsaliyeFaturalanabilir(b, d.duzenleniyor), d.izin);
        EXPECT_EQ(s.texts(), d.mesaj.isEmpty() ? QStringList() : QStringList { d.mesaj });
        conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=0, BAGLI_FATURAID=0"_s);
    }
    // A header that was never stored gets the same message although the caller says it is not
    // being edited.
    db::Dataset yeni;
    yeniIrsaliye(yeni);
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_IrsaliyeFaturalanabilir(yeni, false));
    EXPECT_EQ(s.texts(), QStringList { kaydedilmemis });
}

TEST_F(IrsaliyeGirisTest, TheShipmentRowFollowsTheHeadersAddressUntilASeparateOneIsUsedAndTakesACarrier)
{
    const int irs = irsaliyeEkle(m_cari, 0, { { u"ADRES1"_s, u"Kordon 1"_s }, { u"SEHIR1"_s, u"İzmir"_s } });
    db::Dataset g;
    // The note was inserted without a shipment row. Opening makes the missing row, and opening a
    // second time finds it, so one row is expected.
    fnk_GonderiKaydiAc(g, irs);
    fnk_GonderiKaydiAc(g, irs);
    EXPECT_EQ(gonderiler(irs, u"KAYIT_TUR_ID, DATE(ACTUALDESPATCHDATE + 2415018.5)"_s),
        QStringList { u"0|"_s + QDate::currentDate().toString(Qt::ISODate) });

    // A new account's address reaches the delivery address at the next store, only while no
    // separate one is used.
    const int yeniCari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Marmara Un"_s }, { u"ADRES1"_s, u"Sahil 9"_s }, { u"SEHIR1"_s, u"Bursa"_s },
            { u"POSTAKODU"_s, u"16000"_s } });
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irs);
    // Copies the new account's card, address included, into the header. The shipment row follows
    // only when the header is stored.
    ASSERT_TRUE(fnk_CariBasligaKopyala(b, yeniCari, true));
    ASSERT_TRUE(fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
    EXPECT_EQ(gonderiler(irs, u"DELIVERYADDRESS_ADRES, DELIVERYADDRESS_SEHIR, DELIVERYADDRESS_POSTAKODU"_s),
        QStringList { u"Sahil 9|Bursa|16000"_s });
    fnk_GonderiKaydiAc(g, irs);
    g.edit();
    // From here on the delivery address is the user's own. The first account is then copied back
    // with Kordon 1, and the typed address must survive that store.
    ata(g, { { u"AYRITESLIMATADRESIKULLAN"_s, true }, { u"DELIVERYADDRESS_ADRES"_s, u"Depo Kapısı 3"_s } });
    ASSERT_TRUE(fnk_GonderiKaydet(g, irs));
    ASSERT_TRUE(fnk_CariBasligaKopyala(b, m_cari, true));
    ASSERT_TRUE(fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
    EXPECT_EQ(gonderiler(irs, u"DELIVERYADDRESS_ADRES"_s), QStringList { u"Depo Kapısı 3"_s });

    // A carrier picked from the list fills the twelve columns; "Temizle" empties them.
    QVariantMap tasiyici;
    QStringList beklenen;
    int i = 0;
    // The pairs run from shipment column to carrier card column. The texts are numbered D1 to D11
    // and the id is 42, so a value landing in the wrong column would be noticed.
    for (const auto& [kolon, kart] : fnk_TasiyiciKolonlari()) {
        tasiyici.insert(kart, kolon == u"BAGLITASIYICIID"_s ? QVariant(42) : QVariant(u"D%1"_s.arg(++i)));
        beklenen << tasiyici.value(kart).toString();
    }
    // A card field outside the pairs. It must not be copied, so DRIVERPERSON_TITLE stays NULL.
    tasiyici.insert(u"SURUCU_TITLE"_s, u"Şoför"_s);
    QStringList kolonlar;
    for (const auto& [kolon, kart] : fnk_TasiyiciKolonlari())
        kolonlar << kolon;
    fnk_GonderiKaydiAc(g, irs);
    ASSERT_TRUE(fnk_TasiyiciKopyala(g, tasiyici));
    EXPECT_EQ(gonderiler(irs, kolonlar.join(u", "_s) + u", DRIVERPERSON_TITLE"_s),
        QStringList { beklenen.join(u'|') + u"|NULL"_s });
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(fnk_TasiyiciTemizle(g));
    EXPECT_EQ(s.texts(), QStringList { u"Taşıyıcı (Nakliyeci) Bilgileri Temizlendi "_s });
    // The carrier's id, first in the list, goes back to 0 and the other eleven columns become
    // empty text. The delivery address is not part of the carrier and stays.
    EXPECT_EQ(gonderiler(irs, kolonlar.join(u", "_s)), QStringList { u"0"_s + QString(u"|"_s).repeated(11) });
    EXPECT_EQ(gonderiler(irs, u"DELIVERYADDRESS_ADRES"_s), QStringList { u"Depo Kapısı 3"_s });
}

// A carrier copied onto the shipment row, or cleared from it, whose store is refused (the user may
// only read the notes) or fails (a value the column cannot hold): the row leaves edit mode and
// shows what is stored, nothing of the card.
TEST_F(IrsaliyeGirisTest, ARefusedOrFailedCarrierCopyLeavesTheRowAsStored)
{
    const int irs = irsaliyeEkle(m_cari, 0);
    db::Dataset g;
    fnk_GonderiKaydiAc(g, irs);
    // Stores an old carrier first, so that a copy or clearing that leaves traces can be told from
    // a row that was merely empty.
    g.edit();
    ata(g, { { u"CARRIERPARTY_PARTYNAME"_s, u"ESKİ NAKLİYE"_s }, { u"BAGLITASIYICIID"_s, 7 } });
    ASSERT_TRUE(fnk_GonderiKaydet(g, irs));
    QVariantMap tasiyici { { u"TASIYICIID"_s, 42 }, { u"FIRMAADI"_s, u"YENİ NAKLİYE"_s } };
    // Both lambdas work on the same g, which the loop opens again for each case.
    const auto kopyala = [&] { return fnk_TasiyiciKopyala(g, tasiyici); };
    const auto temizle = [&] { return fnk_TasiyiciTemizle(g); };
    const struct {
        const char* ad;
        bool saltOkunur; // else the write fails
        std::function<bool()> islem;
    } durumlar[] = {
        { "a copy refused", true, kopyala },
        { "a clearing refused", true, temizle },
        { "a copy that fails", false, kopyala },
        { "a clearing that fails", false, temizle },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        fnk_GonderiKaydiAc(g, irs);
        // Optional, because only the read-only cases need a screen scope: the refusal is tried as
        // if from inside the form, while the failing cases run without one.
        std::optional<TEkranKapsami> kapsam;
        if (d.saltOkunur) {
            saltOkumaGiris(kKullaniciId, { u"ScrYetkiIrsaliyeler"_s });
            kapsam.emplace(411);
        } else {
            yazmaHatasiKur(1, { AktifTabloOnEki + u"IRSALIYE_GONDERI"_s });
        }
        {
            Dialogs::ScriptedAnswers cevap;
            EXPECT_FALSE(d.islem());
            EXPECT_FALSE(cevap.texts().isEmpty()); // the refusal or the failure is told
        }
        // All three are undone in every case, whichever was set, so that the checks and the next
        // round run under normal conditions.
        kapsam.reset();
        yazmaHatasiKaldir();
        saltOkumaGiris(kKullaniciId, {});
        // The row must be out of edit mode and show the old carrier again; otherwise a later store
        // of the form could still write the refused values. The table is compared as well.
        EXPECT_EQ(g.state(), db::RowSet::State::Browse);
        EXPECT_EQ(g.fieldByName(u"CARRIERPARTY_PARTYNAME"_s)->asString(), u"ESKİ NAKLİYE"_s);
        EXPECT_EQ(g.fieldByName(u"BAGLITASIYICIID"_s)->asInteger(), 7);
        EXPECT_EQ(gonderiler(irs, u"CARRIERPARTY_PARTYNAME, BAGLITASIYICIID"_s), QStringList { u"ESKİ NAKLİYE|7"_s });
    }
}

TEST_F(IrsaliyeGirisTest, TheStatusIsStoredAtOnceAndOnlyAFinalWordLocksTheNote)
{
    // Only TAMAM and KABULRED lock. A word the program does not know, or none at all, leaves the
    // note open to editing.
    for (const auto& [yap, kilit] : { std::pair { u"TAMAM"_s, true }, std::pair { u"KABULRED"_s, true },
             std::pair { u"RESEND"_s, false }, std::pair { u"TASLAK"_s, false }, std::pair { u"BILINMIYOR"_s, false },
             std::pair { QString(), false } }) {
        const int irs = irsaliyeEkle(m_cari, 0, { { u"EFTR_DURUM_YAP"_s, yap } });
        db::Dataset b;
        fnk_IrsaliyeBaslikAc(b, irs);
        EXPECT_EQ(fnk_IrsaliyeKilitli(b), kilit) << yap.toStdString();
    }

    const int irs = irsaliyeEkle(m_cari, 0, { { u"EFATURA_ETTN"_s, u"11111111-2222-3333-4444-555555555555"_s } });
    QString sorulan;
    // Stands in for the integrator's query and keeps the identifier it was asked about. It holds a
    // reference to a local variable, so it must not outlive this test; it is replaced further down
    // and TearDown restores the hooks.
    EDonusumGirisleri().fnkEIrs_IrsaliyeStatu = [&](const QString&, const QString& uuid) {
        sorulan = uuid;
        ttIrsaliyeStatus st;
        st.tt_Error = false;
        st.tt_STATUS = u"1300"_s;
        return st;
    };
    // Turns the code into the stored word and text. TAMAM is a locking word, so the update must
    // also lock the note.
    EDonusumGirisleri().fnk_EIrsaliyeDurumTXT = [](const QString& kod) {
        return ttStatuText { kod, u"TAMAM"_s, u"Başarıyla tamamlandı"_s };
    };
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irs);
    b.edit();
    b.fieldByName(u"ACIKLAMA"_s)->setValue(u"yazılıyor"_s); // a pending edit is not stored with it
    // Writes the status columns alone, without posting the header. COALESCE is needed in the check
    // because joining with a NULL note text would make the whole result NULL.
    ASSERT_TRUE(fnk_IrsaliyeEDurumGuncelle(b));
    EXPECT_EQ(sorulan, u"11111111-2222-3333-4444-555555555555"_s);
    EXPECT_EQ(baslik(irs, u"EFTR_DURUM_CODE || '|' || EFTR_DURUM_YAP || '|' || EFTR_DURUMACIKLAMA || '|' || "
                          "COALESCE(ACIKLAMA, '')"_s)
                  .toString(),
        u"1300|TAMAM|Başarıyla tamamlandı|"_s);
    // The dataset was not opened again, so the update must have put the new status into the open
    // row too.
    EXPECT_TRUE(fnk_IrsaliyeKilitli(b));

    // A failed query changes nothing.
    EDonusumGirisleri().fnkEIrs_IrsaliyeStatu = [](const QString&, const QString&) { return ttIrsaliyeStatus {}; };
    // Reopening drops the unposted text, so the failed query starts from the stored row.
    fnk_IrsaliyeBaslikAc(b, irs);
    EXPECT_FALSE(fnk_IrsaliyeEDurumGuncelle(b));

    // "ETTN Değiştir": a new identifier without braces, stored, as a new note that has not been
    // sent (the sent one stays with the old ETTN at the integrator).
    ASSERT_TRUE(fnk_IrsaliyeEttnDegistir(b, 1, u"MERKEZ DEPO"_s));
    const QString yeni = baslik(irs, u"EFATURA_ETTN"_s).toString();
    EXPECT_EQ(yeni.size(), 36);
    EXPECT_NE(yeni, u"11111111-2222-3333-4444-555555555555"_s);
    EXPECT_FALSE(yeni.contains(u'{') || yeni.contains(u'}'));
    // The old status belonged to the old identifier. With code and word emptied, the note is no
    // longer locked and can be edited again.
    EXPECT_EQ(baslik(irs, u"EFATURA_AKTIF || '|' || EFTR_DURUM_CODE || '|' || EFTR_DURUM_YAP"_s).toString(), u"0||"_s);
    EXPECT_FALSE(fnk_IrsaliyeKilitli(b));
}

TEST_F(IrsaliyeGirisTest, ThePrintedNoteAgreesToTheKurusWithItsLinesAndHeader)
{
    ornekSirketAc();
    const int stok = kart(u"Tam Buğday Unu 25 kg"_s);
    const int irs = irsaliyeEkle(m_cari, 0,
        { { u"EVRAKNO"_s, u"GD-000042"_s }, { u"UNVAN"_s, u"Ege Gıda"_s }, { u"PARABIRIM_HANEADI"_s, u"TL"_s },
            { u"PARABIRIM_HANEONDALIKADI"_s, u"KRŞ"_s } });
    const QVariantMap kdv { { u"KDVORAN"_s, 10 }, { u"KDVDAHIL"_s, false }, { u"STOKADI"_s, u"Tam Buğday Unu 25 kg"_s } };
    // The amounts are chosen so that 10% VAT does not fall on whole kuruş: 999.99 gives 99.999 and
    // 86.45 gives 8.645. A layout that rounds differently from the header would show it here.
    irsaliyeKalemi(irs, stok, 3, 333.33, kdv);
    irsaliyeKalemi(irs, stok, 7, 12.35, kdv);
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irs);
    ASSERT_TRUE(fnk_IrsaliyeHesapZinciri(b));

    // Finds the amount printed right after a label and turns the Turkish format into a number:
    // 1.086,44 loses its dot, the comma becomes a point, and 1086.44 is left. If the label is
    // missing it gives NaN, which equals nothing, so the comparison fails.
    const auto yaninda = [](const QString& metin, const QString& baslik) {
        const QRegularExpressionMatch m
            = QRegularExpression(QRegularExpression::escape(baslik) + u"\\s+(-?[\\d.]+,\\d{2})"_s).match(metin);
        return m.hasMatch() ? m.captured(1).remove(u'.').replace(u',', u'.').toDouble() : std::nan("");
    };
    onizlemeYakala();
    // By layout index: the third and the fifth print no prices and are checked by their line count
    // instead.
    const bool fiyatli[] = { true, true, false, true, false };
    for (int giris = 0; giris < 5; ++giris) {
        SCOPED_TRACE(fnk_IrsaliyeSablonu(giris).toStdString());
        fnk_IrsaliyeYazdir(irs, giris);
        // The count keeps running across the loop, so each call must open exactly one preview.
        EXPECT_EQ(onizlemeSayisi, giris + 1);
        EXPECT_TRUE(metin.contains(u"GD-000042"_s));
        EXPECT_TRUE(metin.contains(u"Tam Buğday Unu 25 kg"_s));
        if (!fiyatli[giris]) {
            EXPECT_TRUE(metin.contains(u"Kalem Sayısı: 2"_s)) << metin.toStdString();
            continue;
        }
        EXPECT_DOUBLE_EQ(yaninda(metin, u"İrsaliye Toplamı"_s), kurus(baslik(irs, u"CALC_NETTUTAR"_s).toDouble()));
        EXPECT_DOUBLE_EQ(yaninda(metin, u"Ara Toplam"_s), kurus(baslik(irs, u"CALC_ARATOPLAM"_s).toDouble()));
        // The VAT line is compared with the gross VAT column, not with CALC_TOPKDVTUTAR.
        EXPECT_DOUBLE_EQ(yaninda(metin, u"KDV"_s), kurus(baslik(irs, u"CALC_TOPKDVTUTAR_BRUT"_s).toDouble()));
    }
    // The menu offers the same five layouts: three full-page ones, then two slips.
    EXPECT_EQ(fnk_IrsaliyeYazdirMenusu(),
        (QStringList { u"1. Ana İrsaliye Yazdır"_s, u"2. Ana İrsaliye Yazdır"_s, u"3. Ana İrsaliye Yazdır"_s,
            u"1. İrsaliye Fiş Yazdır"_s, u"2. İrsaliye Fiş Yazdır"_s }));
}

// The carrier, driver, plates and delivery address typed in the shipment panel print on every
// layout; the PDF is saved, by proposal, as the note's kind and number.
TEST_F(IrsaliyeGirisTest, ThePrintedNoteCarriesTheShipmentAndIsSavedUnderItsKindAndNumber)
{
    ornekSirketAc();
    // The note has no lines, which does not stop it from being printed; only the shipment matters
    // here.
    const int irs = irsaliyeEkle(m_cari, 0, { { u"EVRAKNO"_s, u"GD-000042"_s }, { u"UNVAN"_s, u"Ege Gıda"_s } });
    db::Dataset g;
    fnk_GonderiKaydiAc(g, irs);
    g.edit();
    ata(g,
        { { u"CARRIERPARTY_PARTYNAME"_s, u"Anadolu Lojistik"_s }, { u"CARRIERPARTY_VERGINO"_s, u"9876543210"_s },
            { u"DRIVERPERSON_FIRSTNAME"_s, u"Mehmet"_s }, { u"DRIVERPERSON_FAMILYNAME"_s, u"Yılmaz"_s },
            { u"DRIVERPERSON_NATIONALITYID"_s, u"12345678901"_s }, { u"ROADTRANSPORT_PLAKA"_s, u"35 ABC 123"_s },
            { u"RANSPORTEQUIPMENT_DORSEPLAKA"_s, u"35 DRS 45"_s }, { u"AYRITESLIMATADRESIKULLAN"_s, true },
            { u"DELIVERYADDRESS_ADRES"_s, u"Liman Caddesi No 5"_s }, { u"DELIVERYADDRESS_ILCE"_s, u"Alsancak"_s },
            { u"DELIVERYADDRESS_SEHIR"_s, u"İzmir"_s }, { u"DELIVERYADDRESS_POSTAKODU"_s, u"35220"_s } });
    ASSERT_TRUE(fnk_GonderiKaydet(g, irs));

    onizlemeYakala();
    // Collects the file name proposed at each save, so no file dialog waits for a user.
    kayitOnerileriniYakala();
    for (int giris = 0; giris < 5; ++giris) {
        SCOPED_TRACE(fnk_IrsaliyeSablonu(giris).toStdString());
        fnk_IrsaliyeYazdir(irs, giris);
        ASSERT_EQ(onizlemeSayisi, giris + 1);
        // Line breaks and runs of spaces become single spaces, so a value wrapped or spread out by
        // a narrow layout is still found.
        const QString tek = metin.simplified();
        // The driver's two names are expected as one, and the address as street, district, city
        // and postal code in that order, each joined from separate columns.
        for (const char16_t* beklenen : { u"Anadolu Lojistik", u"9876543210", u"Mehmet Yılmaz", u"12345678901",
                 u"35 ABC 123", u"35 DRS 45", u"Liman Caddesi No 5 Alsancak İzmir 35220" })
            EXPECT_TRUE(tek.contains(QString::fromUtf16(beklenen))) << QString::fromUtf16(beklenen).toStdString();
    }
    // The same proposal for all five layouts: the direction gives giden, and the number GD-000042
    // follows in lower case.
    EXPECT_EQ(onerilenDosyalar, QStringList(5, u"giden-irsaliye-gd-000042.pdf"_s));
    // Printing wrote nothing: still the one shipment row.
    EXPECT_EQ(gonderiler(irs, u"ROADTRANSPORT_PLAKA"_s), QStringList { u"35 ABC 123"_s });
}

} // namespace
