// The personnel card window driven through its preparation and commands, never shown: a new
// card's defaults, the duplicate questions over every card kind, the code button, the name
// carried into the journal with the card's post, the salary balance on the result page and the
// opening of a missing card.
#include "core/ProgramAyarlari.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/Dialogs.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersKartKurallari.h"
#include "personel/PersonelGiris.h"
#include "platform/ui/DataGrid.h"
#include "tests/personel/PersonelDbTest.h"

namespace {

// The card window is one shared object and the settings are global, so the fixture copies the
// settings, closes the window's datasets after each test and drives the window through a hook
// instead of showing it.
class PersKart : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The copy is taken before the two settings are changed. They are turned off so that a
        // repeated code or name raises its question.
        m_ayarlar = Ayarlar();
        Ayarlar().cariayar_AyniChKoduGirilebilir = false;
        Ayarlar().cariayar_AyniUnvanGirilebilir = false;
    }
    void TearDown() override
    {
        Ayarlar() = m_ayarlar;
        f().pencereGoster = nullptr;
        // These datasets belong to the window, which lives on after the test, so they are closed
        // before the base fixture finishes.
        f().adoCari.close();
        f().adoBakiye.close();
        f().adoGrup.close();
        PersonelDbTest::TearDown();
    }
    static TfrmPersEkleDuzelt& f() { return frmPersEkleDuzelt(); }
    // Reads the stored value straight from the table, not from the window's dataset. The column
    // name becomes part of the SQL text, and a card that is not found gives an invalid QVariant,
    // which toInt() turns into 0.
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    static void yaz(const char16_t* alan, const QVariant& v)
    {
        db::Dataset& k = f().adoCari;
        // A new card is already open for writing; just a card resting in Browse needs edit()
        // first.
        if (k.state() == db::RowSet::State::Browse)
            k.edit();
        k.fieldByName(QString::fromUtf16(alan))->setValue(v);
    }

private:
    TProgramAyarlari m_ayarlar;
};

// The defaults are checked on a card that is prepared but not saved. A second new card is then
// filled in and saved through the hook, and its values are read back from the table.
TEST_F(PersKart, ANewCardStartsWithThePersonDefaultsAndIsStoredAsTyped)
{
    f().fnk_Hazirla(0, faitYeniEkle);
    db::Dataset& k = f().adoCari;
    EXPECT_EQ(k.fieldByName(u"UNVAN"_s)->asString(), u"YENİ PERSONEL"_s);
    // Kind 1 marks a person's card; the ordinary account added in a later test has kind 0.
    EXPECT_EQ(k.fieldByName(u"CARIHESAPTURID"_s)->asInteger(), 1);
    EXPECT_EQ(k.fieldByName(u"PRS_ISEBASLAMATARIHI"_s)->asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(k.fieldByName(u"PRS_MAASGUNU"_s)->asInteger(), 1);
    // A card not stored yet has no movements, so its balances stay hidden.
    EXPECT_FALSE(f().bakiyelerGorunur());

    // The lambda plays the user: fnk_ShowForm prepares the card, runs it in place of the window
    // and then returns the result.
    f().pencereGoster = [](TfrmPersEkleDuzelt& w) {
        // A name with a quote and an asterisk is kept as typed (the account card cleans them).
        yaz(u"UNVAN", u"Ali \"Usta\" *Kaya"_s);
        yaz(u"PRS_MAAS", 27500.5);
        yaz(u"TEL2", u"5321234567"_s);
        Dialogs::ScriptedAnswers s;
        w.btnKaydetClick();
        EXPECT_TRUE(s.texts().isEmpty());
        EXPECT_EQ(w.aktifSayfa(), TfrmPersEkleDuzelt::Sayfa::Sonuc);
    };
    const tfCariInfo r = f().fnk_ShowForm(0, faitYeniEkle);
    // An id above 0 is the sign of a saved card. It is asserted because the reads below look the
    // card up by it.
    ASSERT_GT(r.ck_CariID, 0);
    EXPECT_EQ(r.ck_Unvan, u"Ali \"Usta\" *Kaya"_s);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"UNVAN"_s).toString(), u"Ali \"Usta\" *Kaya"_s);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"CARIHESAPTURID"_s).toInt(), 1);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"PRS_MAAS"_s).toDouble(), 27500.5);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"PRS_MAASGUNU"_s).toInt(), 1);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"TEL2"_s).toString(), u"5321234567"_s);
    // No code is given unasked.
    EXPECT_TRUE(kartDegeri(r.ck_CariID, u"CHKODUTXT"_s).toString().isEmpty());

    // Closed without a save: nothing stored, no id.
    f().pencereGoster = [](TfrmPersEkleDuzelt&) {};
    EXPECT_EQ(f().fnk_ShowForm(0, faitYeniEkle).ck_CariID, 0);
}

TEST_F(PersKart, AnEmptyNameOrAMissingCardIsSaid)
{
    f().fnk_Hazirla(0, faitYeniEkle);
    // A name made of spaces is not empty as text, yet the save must treat it as missing.
    yaz(u"UNVAN", u"   "_s);
    Dialogs::ScriptedAnswers s;
    f().btnKaydetClick();
    EXPECT_EQ(f().aktifSayfa(), TfrmPersEkleDuzelt::Sayfa::Giris);
    f().pencereGoster = [](TfrmPersEkleDuzelt&) {};
    // No card has the id 987, so the form reports it and returns id 0. The same ScriptedAnswers
    // object is still alive, which is why both messages are compared in one list below.
    EXPECT_EQ(f().fnk_ShowForm(987, faitDuzelt).ck_CariID, 0);
    EXPECT_EQ(s.texts(),
        (QStringList { u"Cari Ünvan Boş veya Olası gerekenden Küçük"_s, u"Düzeltilecek Kayıt Bulunamadı"_s }));
}

// Four lookups must find the live account although it is not a person's card, and four must stay
// silent. The answer is "no" throughout, so the function returns 0 whether or not it asked.
TEST_F(PersKart, DuplicateQuestionsCoverLiveCardsOfEveryKind)
{
    // An ordinary account holds the code, the name, the identity and the tax number.
    const int hesap = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Ayşe \"Can\" Yıldız"_s }, { u"CARIHESAPTURID"_s, 0 }, { u"CHKODUTXT"_s, u"P-01"_s },
            { u"TCKIMLIK"_s, u"12345678950"_s }, { u"VERGINO"_s, u"4567890123"_s } });
    // These cards are there to be passed over: one deleted, one retired, and one with an empty
    // identity that a lookup for empty text would otherwise match.
    persKart(u"Silinen Kişi"_s, { { u"CHKODUTXT"_s, u"P-02"_s }, { u"SILINDI"_s, true } });
    persKart(u"Ayrılan Kişi"_s, { { u"CHKODUTXT"_s, u"P-03"_s }, { u"ESKICARI"_s, true } });
    persKart(u"Kimliksiz"_s, { { u"TCKIMLIK"_s, u""_s } });
    const QString zaten = u" İsimli Cari Kart ZATEN Kaydedilmiş!\rBU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s;
    const QString ad = u"Ayşe \"Can\" Yıldız"_s;

    const struct {
        TCariKontrolAlani alan;
        const char16_t* metin;
        QString soru; // empty: no question
    } durumlar[] = {
        { TCariKontrolAlani::Kod, u"P-01", u"Kodu :P-01 \r"_s + ad + zaten },
        { TCariKontrolAlani::Unvan, u"Ayşe \"Can\" Yıldız", ad + zaten }, // quotes compared as typed
        { TCariKontrolAlani::TCKimlik, u"12345678950", u"TCKimlik :12345678950 \r"_s + ad + zaten },
        { TCariKontrolAlani::VergiNo, u"4567890123", u"Vergi No :4567890123\r"_s + ad + zaten },
        { TCariKontrolAlani::Kod, u"P-02", {} }, // only a deleted card has it
        { TCariKontrolAlani::Kod, u"P-03", {} }, // only a retired one
        { TCariKontrolAlani::TCKimlik, u"", {} }, // an empty identity looks nothing up
        { TCariKontrolAlani::Unvan, u"Ayşe %", {} }, // no wildcard
    };
    // The question must match to the letter, \r included. The two silent codes do exist in the
    // table, so a lookup that ignored the deleted or retired flag would fail here.
    for (const auto& d : durumlar) {
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        EXPECT_EQ(fnk_CariMukerrerSor(d.alan, QString::fromUtf16(d.metin), 0, false), 0);
        EXPECT_EQ(s.texts(), d.soru.isEmpty() ? QStringList() : QStringList { d.soru })
            << QString::fromUtf16(d.metin).toStdString();
    }

    // The settings skip the code and the name, never the identity or the tax number.
    Ayarlar().cariayar_AyniChKoduGirilebilir = true;
    Ayarlar().cariayar_AyniUnvanGirilebilir = true;
    // Two answers are supplied for four calls, because the code and the name are expected to pass
    // without a question.
    Dialogs::ScriptedAnswers s { Dialogs::mrNo, Dialogs::mrNo };
    EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::Kod, u"P-01"_s, 0, false), 0);
    EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::Unvan, ad, 0, false), 0);
    EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::TCKimlik, u"12345678950"_s, 0, false), 0);
    EXPECT_EQ(fnk_CariMukerrerSor(TCariKontrolAlani::VergiNo, u"4567890123"_s, 0, false), 0);
    EXPECT_EQ(s.texts().size(), 2);
    // The code setting is turned back so that the check below asks its question again.
    Ayarlar().cariayar_AyniChKoduGirilebilir = false;

    // "Evet" loads the found card in place of the one being typed.
    f().fnk_Hazirla(0, faitYeniEkle);
    yaz(u"CHKODUTXT", u"P-01"_s);
    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    // A true result means that the typed card was given up for the found one.
    EXPECT_TRUE(f().alanKontrol(TCariKontrolAlani::Kod));
    EXPECT_EQ(f().adoCari.fieldByName(u"CARIID"_s)->asInteger(), hesap);
    // The loaded card is in Browse: nothing of the abandoned new card, its typed code included,
    // has been carried over as a pending change.
    EXPECT_EQ(f().adoCari.state(), db::RowSet::State::Browse);
}

TEST_F(PersKart, TheCodeButtonFillsOnlyAnEmptyCodeFromThePersonnelCounter)
{
    // The counter stands at 4 with the prefix PRS- and a width of 3, so the next number is 5,
    // padded to 005, and the code becomes PRS-005.
    satirEkle(AktifTabloOnEki + u"Kodlar"_s,
        { { u"KODADI"_s, u"PersonelKoduTXT"_s }, { u"SAYI"_s, 4 }, { u"METIN"_s, u"PRS-"_s },
            { u"KODHANESIUZUNLUK"_s, 3 }, { u"YIL"_s, QString::number(QDate::currentDate().year()) } });
    const int id = persKart(u"Kodsuz"_s);
    f().fnk_Hazirla(id, faitDuzelt);
    f().btnKodVerClick();
    EXPECT_EQ(f().adoCari.fieldByName(u"CHKODUTXT"_s)->asString(), u"PRS-005"_s);
    // The second click finds the code filled, so it must leave both the code and the counter
    // alone.
    f().btnKodVerClick();
    EXPECT_EQ(f().adoCari.fieldByName(u"CHKODUTXT"_s)->asString(), u"PRS-005"_s);
    // A filled code takes no number from the counter.
    auto st = conn().query(
        u"SELECT SAYI FROM "_s + AktifTabloOnEki + u"Kodlar WHERE KODADI='PersonelKoduTXT'"_s);
    ASSERT_TRUE(st->next());
    // The card is never saved in this test, so the 5 shows that the click itself moves the counter
    // on. A second number taken would have made it 6.
    EXPECT_EQ(st->value(0).toInt(), 5);
}

// Adds a person with journal rows under the old name. The order of m_satirlar matters, as adlar()
// returns the names in that order and the rename test expects the salary row last.
class PersKartAdDegisimi : public PersKart {
protected:
    int m_kisi = 0;
    QList<int> m_satirlar; // kinds 0, 1, 4, 5, 50
    void SetUp() override
    {
        PersKart::SetUp();
        m_kisi = persKart(u"Eski Ad"_s);
        for (int tur : { 0, 1, 4, 5 })
            m_satirlar << hareketEkle({ { u"CARIID"_s, m_kisi }, { u"HAREKETTURKODU"_s, tur }, { u"UNVAN"_s, u"Eski Ad"_s },
                { u"BORC"_s, 250.0 }, { u"ALACAK"_s, 0.0 }, { u"ODEMEKODU"_s, 0 }, { u"PARABIRIMID"_s, u"TRY"_s },
                { u"TARIH"_s, QDate(2026, 3, 5) } });
        m_satirlar << maasTahakkuk(m_kisi, 1000, QDate(2026, 3, 1), { { u"UNVAN"_s, u"Eski Ad"_s } });
        // This payment is left out of m_satirlar; it is there for the balance, where its 400
        // stands against the accrual of 1000.
        maasOdeme(m_kisi, 400, QDate(2026, 3, 20), 1, { { u"UNVAN"_s, u"Eski Ad"_s } });
    }
    QStringList adlar() const
    {
        QStringList r;
        for (int id : m_satirlar)
            r << deger(id, u"UNVAN"_s).toString();
        return r;
    }
};

// Saving a changed name must also rewrite it in the person's journal rows, except for the salary
// accrual, which keeps the name it was written with.
TEST_F(PersKartAdDegisimi, ARenameReachesKindsZeroOneFourAndFiveAndTheResultShowsTheSalaryBalance)
{
    f().fnk_Hazirla(m_kisi, faitDuzelt);
    EXPECT_TRUE(f().bakiyelerGorunur());
    yaz(u"UNVAN", u"Yeni \"Ad\""_s);
    f().btnKaydetClick();
    ASSERT_EQ(f().aktifSayfa(), TfrmPersEkleDuzelt::Sayfa::Sonuc);
    EXPECT_EQ(adlar(), (QStringList { u"Yeni \"Ad\""_s, u"Yeni \"Ad\""_s, u"Yeni \"Ad\""_s, u"Yeni \"Ad\""_s,
                           u"Eski Ad"_s }));

    // Salary rows only make the balance; the open note and cheque stand beside it, and the
    // result page's columns are the summary's own.
    db::Dataset& o = f().adoBakiye;
    // All the salary rows are in TRY, so the summary has one line. It shows 1000 accrued less 400
    // paid, a credit of 600; the four rows of 250 do not enter that sum.
    ASSERT_EQ(o.recordCount(), 1);
    const struct {
        const char16_t* alan;
        QVariant deger;
    } beklenen[] = { { u"TOP_BORC", 400.0 }, { u"TOP_ALACAK", 1000.0 }, { u"CALC_ALACAKBAKIYE", 600.0 },
        { u"CALC_BORCBAKIYE", 0.0 }, { u"CALC_BAKIYEDURUM", u"ALACAKLI"_s }, { u"SENET_BORC", 250.0 },
        { u"CEK_BORC", 250.0 } };
    for (const auto& b : beklenen)
        EXPECT_EQ(o.fieldByName(QString::fromUtf16(b.alan))->value(), b.deger) << QString::fromUtf16(b.alan).toStdString();
    auto* grid = f().findChild<ui::DataGrid*>(u"grdSonuc"_s);
    ASSERT_NE(grid, nullptr);
    QStringList gorunen;
    // Each visible column must also exist as a field of the summary, since a column bound to a
    // missing field would have no value to show.
    for (const QString& a : grid->columnFields())
        if (grid->columnVisible(a)) {
            gorunen << a;
            EXPECT_NE(o.findField(a), nullptr) << a.toStdString();
        }
    // The comparison fixes the order of the columns as well as their names.
    EXPECT_EQ(gorunen,
        (QStringList { u"PARABIRIMID"_s, u"CALC_BORCBAKIYE"_s, u"CALC_ALACAKBAKIYE"_s, u"SENET_BORC"_s,
            u"SENET_ALACAK"_s, u"CEK_BORC"_s, u"CEK_ALACAK"_s }));
}

// The renamed card and its journal rows must change together or not at all, so the full contents
// of both tables are compared after each failure.
TEST_F(PersKartAdDegisimi, AFailedWriteInTheSaveLeavesCardAndJournalAsTheyWere)
{
    const QStringList kartOnce = tabloResmi(AktifTabloOnEki + u"ChKart"_s);
    const QStringList hareketOnce = tabloResmi(tablo());
    // Four journal rows take the name, then the card row: each of the five writes fails once.
    for (int n = 1; n <= 5; ++n) {
        // The card is prepared afresh in each round, so every attempt starts from the stored old
        // name.
        f().fnk_Hazirla(m_kisi, faitDuzelt);
        yaz(u"UNVAN", u"Başka Ad"_s);
        yazmaHatasiKur(n, { AktifTabloOnEki + u"ChKart"_s, tablo() });
        {
            // The object catches the messages of the failed save; their wording is not checked
            // here.
            Dialogs::ScriptedAnswers s;
            f().btnKaydetClick();
        }
        yazmaHatasiKaldir();
        // Staying on the entry page shows that the failed save was not taken for a success.
        EXPECT_EQ(f().aktifSayfa(), TfrmPersEkleDuzelt::Sayfa::Giris) << n;
        EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"ChKart"_s), kartOnce) << n;
        EXPECT_EQ(tabloResmi(tablo()), hareketOnce) << n;
        EXPECT_TRUE(butunlukTamam());
        // The failed edit is still open in the dataset and is dropped before the next round
        // prepares the card again.
        f().adoCari.cancel();
    }
}

TEST_F(PersKart, TheRegisteredEntryOpensThisCard)
{
    // The registered entry is global, so it is kept and put back at the end of the test.
    const auto once = PersonelGirisleri().fnk_PersKartShowForm;
    fnk_PersEkleDuzeltKaydet(EkranKaydi());
    const int id = persKart(u"Zeynep Ak"_s);
    f().pencereGoster = [](TfrmPersEkleDuzelt&) {};
    // Nothing is saved, yet the name comes back: for an existing card the result is filled from
    // the card itself, unlike a new card closed without saving.
    EXPECT_EQ(PersonelGirisleri().fnk_PersKartShowForm(id, faitDuzelt).ck_Unvan, u"Zeynep Ak"_s);
    PersonelGirisleri().fnk_PersKartShowForm = once;
}

} // namespace
