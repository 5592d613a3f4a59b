// The account card's rules without the window: cleaning before post, the duplicate finder and its
// questions, the opening-balance checks and saving with the title copied into the journal.
#include "cari/CariKartKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "tests/cari/CariTestSupport.h"

namespace {

// Cards are typed or loaded into a db::Dataset in memory, passed to the rule functions, and then
// checked against the ChKart table itself. kartEkle puts the starting rows in and kartDegeri reads
// single columns back, so a check sees what was stored and not what the dataset still holds.
// Dialogs::ScriptedAnswers stands in for the user: it supplies the answers in order and records
// the texts that were put up. The program settings are global, so the fixture copies them before a
// test and puts them back after it.
class CariKart : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // A copy by value, so a test may flip single flags in Ayarlar() without touching the saved
        // state.
        m_ayarlar = Ayarlar();
    }
    void TearDown() override
    {
        // Without this the duplicate settings changed by one test would decide whether the next
        // one is asked a question.
        Ayarlar() = m_ayarlar;
        CariDbTest::TearDown();
    }

    // A card row with the given columns (the rest take the table's defaults); its id.
    static int kartEkle(const QVariantMap& kolonlar) { return satirEkle(AktifTabloOnEki + u"ChKart"_s, kolonlar); }
    // The column name is joined into the text because a placeholder can bind only a value; the id
    // is bound. A missing row gives an invalid QVariant, which reads as 0 or as an empty text, so
    // a check for 0 needs a non-empty column checked beside it.
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }

private:
    TProgramAyarlari m_ayarlar;
};

// Both kinds of quote become a space and a star becomes "x", one character for one. Spaces are
// neither joined nor trimmed: in the title a space next to a quote gives two spaces, and "İzmir'"
// keeps a space at its end.
TEST_F(CariKart, SavingCleansTheSixTextColumnsAndKeepsTheRestAsTyped)
{
    db::Dataset kart;
    // The fields have to exist before fnk_CariKartYeni can start a row in them. The loop below
    // then sets values without calling edit().
    fnk_CariKartAlanlariKur(kart);
    fnk_CariKartYeni(kart);
    const std::pair<const char16_t*, const char16_t*> yazilan[] = {
        { u"UNVAN", u"Ali'nin \"Yapı\" *Market*" },
        { u"CHKODUTXT", u"K'01*" },
        { u"YETKILI", u"O'Neil" },
        { u"ADRES1", u"Atatürk Cd. No:5*" },
        { u"SEHIR1", u"İzmir'" },
        { u"ILCE1", u"Bornova*" },
        { u"EKACIKLAMA", u"not'u *aynen*" },
        { u"VERGIDAIRESI", u"Kordon'un" },
    };
    for (const auto& [alan, deger] : yazilan)
        kart.fieldByName(QString::fromUtf16(alan))->setValue(QString::fromUtf16(deger));
    // No answers are scripted, and the empty text list at the end proves that a good save asks and
    // reports nothing.
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(fnk_CariKartKaydet(kart));
    // The key is read from the dataset after the save, so saving must also bring the new id back
    // into the card.
    const int id = kart.fieldByName(u"CARIID"_s)->asInteger();
    ASSERT_GT(id, 0);
    EXPECT_EQ(kartDegeri(id, u"UNVAN"_s).toString(), u"Ali nin  Yapı  xMarketx"_s);
    EXPECT_EQ(kartDegeri(id, u"CHKODUTXT"_s).toString(), u"K 01x"_s);
    EXPECT_EQ(kartDegeri(id, u"YETKILI"_s).toString(), u"O Neil"_s);
    EXPECT_EQ(kartDegeri(id, u"ADRES1"_s).toString(), u"Atatürk Cd. No:5x"_s);
    EXPECT_EQ(kartDegeri(id, u"SEHIR1"_s).toString(), u"İzmir "_s);
    EXPECT_EQ(kartDegeri(id, u"ILCE1"_s).toString(), u"Bornovax"_s);
    // The free text and the tax office are outside the cleaning, so their quotes and stars must
    // survive unchanged.
    EXPECT_EQ(kartDegeri(id, u"EKACIKLAMA"_s).toString(), u"not'u *aynen*"_s);
    EXPECT_EQ(kartDegeri(id, u"VERGIDAIRESI"_s).toString(), u"Kordon'un"_s);
    // A new card is a live, current account: the marks come from the table's defaults.
    EXPECT_EQ(kartDegeri(id, u"CARIHESAPTURID"_s).toInt(), 0);
    EXPECT_EQ(kartDegeri(id, u"SILINDI"_s).toInt(), 0);
    EXPECT_EQ(kartDegeri(id, u"ESKICARI"_s).toInt(), 0);
    EXPECT_FALSE(kartDegeri(id, u"LASTUPDATE_HAREKET"_s).isNull());
    EXPECT_TRUE(s.texts().isEmpty());
}

// Three blanks count as no title. The refusal has to come before the write, which is why the old
// title is read back from the table.
TEST_F(CariKart, ATitleOfBlanksIsRefusedAndNothingIsWritten)
{
    const int id = kartEkle({ { u"UNVAN"_s, u"Çınar İnşaat"_s } });
    db::Dataset kart;
    fnk_CariKartAlanlariKur(kart);
    fnk_CariBul(kart, id);
    // A loaded card is changed through edit(), unlike the new card in the test above.
    kart.edit();
    kart.fieldByName(u"UNVAN"_s)->setValue(u"   "_s);
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_CariKartKaydet(kart));
    EXPECT_EQ(s.texts(), QStringList { u"Cari Ünvan Boş veya Olası gerekenden Küçük"_s });
    EXPECT_EQ(kartDegeri(id, u"UNVAN"_s).toString(), u"Çınar İnşaat"_s);
}

TEST_F(CariKart, TheDuplicateFinderSeesLiveCardsOfEveryKindAndBindsTheText)
{
    const int canli = kartEkle({ { u"UNVAN"_s, u"Şişli Ağaç"_s }, { u"CHKODUTXT"_s, u"C001"_s },
        { u"VERGINO"_s, u"1234567890"_s }, { u"TCKIMLIK"_s, u"11111111110"_s } });
    // This row and the next differ from a findable card only in one mark, so each shows that its
    // own mark is enough to hide a card.
    kartEkle({ { u"UNVAN"_s, u"Eski Firma"_s }, { u"ESKICARI"_s, 1 } });
    kartEkle({ { u"UNVAN"_s, u"Silinen Firma"_s }, { u"SILINDI"_s, 1 } });
    const int personel = kartEkle({ { u"UNVAN"_s, u"Ayşe Personel"_s }, { u"CARIHESAPTURID"_s, 1 } });
    // Stored values with a percent sign and with both kinds of quote show that the search text is
    // compared literally.
    const int yuzde = kartEkle({ { u"UNVAN"_s, u"Yüzde"_s }, { u"VERGINO"_s, u"12%4"_s } });
    const int tirnak = kartEkle({ { u"UNVAN"_s, u"Tırnak"_s }, { u"VERGINO"_s, u"O'1\"2"_s } });
    // This card is the bait for the blank searches: a plain comparison with an empty text would
    // find it.
    kartEkle({ { u"UNVAN"_s, u""_s }, { u"VERGINO"_s, u""_s }, { u"CHKODUTXT"_s, u""_s } });
    // Bait for the wildcard cases: read as patterns, "12_4" and "12%" would both match "1234".
    kartEkle({ { u"UNVAN"_s, u"Bir"_s }, { u"VERGINO"_s, u"1234"_s } });

    const struct {
        const char16_t* alan;
        const char16_t* metin;
        // The id of the card to leave out of the search, so that a card isn't reported as its own
        // duplicate; 0 leaves none out.
        int aktif;
        // The id of the card that must be found, or 0 for none.
        int beklenen;
    } durumlar[] = {
        { u"UNVAN", u"Şişli Ağaç", 0, canli }, { u"UNVAN", u"  Şişli Ağaç  ", 0, canli }, // trimmed first
        { u"UNVAN", u"Şişli Ağaç", canli, 0 }, // the card being edited
        { u"UNVAN", u"Eski Firma", 0, 0 }, // retired
        { u"UNVAN", u"Silinen Firma", 0, 0 }, // deleted
        { u"UNVAN", u"Ayşe Personel", 0, personel },
        { u"UNVAN", u"   ", 0, 0 }, // blanks find nothing, not the card with an empty title
        { u"UNVAN", u"", 0, 0 }, { u"CHKODUTXT", u"C001", 0, canli }, { u"TCKIMLIK", u"11111111110", 0, canli },
        { u"VERGINO", u"12%4", 0, yuzde }, { u"VERGINO", u"12_4", 0, 0 }, // no wildcard
        { u"VERGINO", u"12%", 0, 0 }, { u"VERGINO", u"O'1\"2", 0, tirnak }, { u"VERGINO", u"' OR 1=1 --", 0, 0 },
        { u"UNVAN=UNVAN OR UNVAN", u"Bir", 0, 0 }, // not a column of ours
    };
    for (const auto& d : durumlar) {
        const tfCariInfo c = fnkCtrl_Field(QString::fromUtf16(d.alan), QString::fromUtf16(d.metin), d.aktif);
        // The column and text are added to the message because all cases share this one line.
        EXPECT_EQ(c.ck_CariID, d.beklenen)
            << QString::fromUtf16(d.alan).toStdString() << " '" << QString::fromUtf16(d.metin).toStdString() << "'";
    }
    // Beyond the id, the result carries the found card's own title, code and numbers.
    const tfCariInfo c = fnkCtrl_Field(u"VERGINO"_s, u"1234567890"_s, 0);
    EXPECT_EQ(c.ck_Unvan, u"Şişli Ağaç"_s);
    EXPECT_EQ(c.ck_CariKodu, u"C001"_s);
    EXPECT_EQ(c.ck_VergiNo, u"1234567890"_s);
    EXPECT_EQ(c.ck_TCKimlik, u"11111111110"_s);
}

// With a setting at false, a second card with the same code or title leads to a question. "Evet"
// returns the found card's id; "Hayır" returns 0, the same result as when nothing was found.
TEST_F(CariKart, DuplicateQuestionsFollowTheSettingsAndTheAnswer)
{
    const int id = kartEkle({ { u"UNVAN"_s, u"Ilgın Gıda"_s }, { u"CHKODUTXT"_s, u"K-7"_s },
        { u"VERGINO"_s, u"9876543210"_s }, { u"TCKIMLIK"_s, u"22222222220"_s } });
    const QString zaten = u" İsimli Cari Kart ZATEN Kaydedilmiş!\rBU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s;

    Ayarlar().cariayar_AyniChKoduGirilebilir = false;
    Ayarlar().cariayar_AyniUnvanGirilebilir = false;
    {
        // The answers are used in call order: code yes, title no, identity number yes, tax number
        // yes. A changed call order needs the same change here.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes, Dialogs::mrNo, Dialogs::mrYes, Dialogs::mrYes };
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::Kod, u"K-7"_s, 0), id);
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::Unvan, u"Ilgın Gıda"_s, 0), 0); // "Hayır"
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::TCKimlik, u"22222222220"_s, 0), id);
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::VergiNo, u"9876543210"_s, 0), id);
        // The code and identity number questions have a blank before the line break, the tax
        // number question has none, and the title question has no label.
        EXPECT_EQ(s.texts(),
            (QStringList { u"Kodu :K-7 \rIlgın Gıda"_s + zaten, u"Ilgın Gıda"_s + zaten,
                u"TCKimlik :22222222220 \rIlgın Gıda"_s + zaten, u"Vergi No :9876543210\rIlgın Gıda"_s + zaten }));
        EXPECT_EQ(s.shown().front().dlgType, DlgType::Confirmation);
        EXPECT_EQ(s.shown().front().buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
    }
    // A title typed with a quote is compared as it would be stored.
    const int tirnakli = kartEkle({ { u"UNVAN"_s, u"Ali nin Yeri"_s } });
    // The quote turns into a space before the search, so "Ali'nin Yeri" finds the stored "Ali nin
    // Yeri". This call returns the match without asking.
    EXPECT_EQ(fnk_CariMukerrerBul(TCariKontrolAlani::Unvan, u"Ali'nin Yeri"_s, 0).bulunan.ck_CariID, tirnakli);

    Ayarlar().cariayar_AyniChKoduGirilebilir = true;
    Ayarlar().cariayar_AyniUnvanGirilebilir = true;
    {
        // Only one answer is needed, as the code and title calls must return 0 without a question
        // and leave it for the tax number.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::Kod, u"K-7"_s, 0), 0);
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::Unvan, u"Ilgın Gıda"_s, 0), 0);
        EXPECT_TRUE(s.texts().isEmpty());
        // The tax number always asks.
        EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::VergiNo, u"9876543210"_s, 0), id);
        EXPECT_EQ(s.texts().size(), 1);
    }
    // Nothing found: no question.
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::VergiNo, u"   "_s, 0), 0);
    EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::TCKimlik, u"33333333330"_s, 0), 0);
    EXPECT_TRUE(s.texts().isEmpty());
}

// No fixture is needed, since the check works on the two numbers alone. It returns the message to
// show, and an empty text means the balance may be saved.
TEST(CariKartDevir, AnOpeningBalanceNeedsAnAccountAndAnAmountAboveZero)
{
    // The amounts are judged to two decimals: 0.004 and -0.001 count as zero, while 0.01 passes
    // and -0.01 is already negative. No case has both a missing account and a bad amount, so the
    // order of those two checks isn't fixed here.
    const struct {
        int cari;
        double tutar;
        const char16_t* mesaj;
    } durumlar[] = {
        { 0, 100, u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin." },
        { 5, 0, u"Tutar Sıfır Girdiniz." },
        { 5, 0.004, u"Tutar Sıfır Girdiniz." },
        { 5, -0.001, u"Tutar Sıfır Girdiniz." },
        { 5, -10, u"Tutar Sıfırdan Küçük Olamaz." },
        { 5, -0.01, u"Tutar Sıfırdan Küçük Olamaz." },
        { 5, 0.01, u"" },
        { 5, 150, u"" },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_DevirKontrol(d.cari, d.tutar), QString::fromUtf16(d.mesaj)) << d.cari << " " << d.tutar;
}

TEST_F(CariKart, TheOpeningRowTakesTheCardsCurrencyElseTheCompanys)
{
    // The fixture restores only the settings, so this test puts the company currency back itself.
    // The checks between are EXPECT and not ASSERT, so a failing one still reaches the last line.
    const QString once = ProgramInfo.paraBirimInfo.ParaBirimID;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    EXPECT_EQ(fnk_DevirParaBirimi(u"USD"_s), u"USD"_s);
    EXPECT_EQ(fnk_DevirParaBirimi(u""_s), u"EUR"_s);
    // A single letter isn't taken as a currency and falls back to the company's, like an empty or
    // blank one.
    EXPECT_EQ(fnk_DevirParaBirimi(u"T"_s), u"EUR"_s);
    EXPECT_EQ(fnk_DevirParaBirimi(u"  "_s), u"EUR"_s);
    ProgramInfo.paraBirimInfo.ParaBirimID = once;
}

// The first call fills the code and returns true; the second finds it filled, returns false and
// must leave it as it is.
TEST_F(CariKart, TheCounterFillsOnlyAnEmptyCode)
{
    const int id = kartEkle({ { u"UNVAN"_s, u"Kodsuz"_s } });
    db::Dataset kart;
    fnk_CariKartAlanlariKur(kart);
    fnk_CariBul(kart, id);
    ASSERT_TRUE(fnk_CariKoduVer(kart));
    const QString kod = kart.fieldByName(u"CHKODUTXT"_s)->asString();
    EXPECT_FALSE(kod.isEmpty());
    EXPECT_FALSE(fnk_CariKoduVer(kart));
    EXPECT_EQ(kart.fieldByName(u"CHKODUTXT"_s)->asString(), kod);
    // The number was taken: the next card gets the next one.
    const int id2 = kartEkle({ { u"UNVAN"_s, u"Kodsuz 2"_s } });
    db::Dataset kart2;
    fnk_CariKartAlanlariKur(kart2);
    fnk_CariBul(kart2, id2);
    ASSERT_TRUE(fnk_CariKoduVer(kart2));
    // Only a difference is checked, not which number follows.
    EXPECT_NE(kart2.fieldByName(u"CHKODUTXT"_s)->asString(), kod);
}

TEST_F(CariKart, ALoadedCardMayBeDeletedOrRetiredAndAMissingOneIsEmpty)
{
    const int silinen = kartEkle({ { u"UNVAN"_s, u"Silinen"_s }, { u"SILINDI"_s, 1 } });
    db::Dataset kart;
    fnk_CariKartAlanlariKur(kart);
    // The result is 0 although a row was loaded, so it can't be read as "not found"; the record
    // count tells.
    EXPECT_EQ(fnk_CariBul(kart, silinen), 0);
    ASSERT_EQ(kart.recordCount(), 1);
    EXPECT_EQ(kart.fieldByName(u"UNVAN"_s)->asString(), u"Silinen"_s);
    // Loading an id that has no card into the same dataset must drop the previous row but leave
    // the dataset open.
    fnk_CariBul(kart, 4711);
    EXPECT_TRUE(kart.active());
    EXPECT_TRUE(kart.isEmpty());
}

} // namespace
