// The account profile: one account's identity and its balance in every currency, shown only for
// a live account card; editing and the hidden delete go through the card's own rules.
#include "cari/CariTestSupport.h"

#include "cari/CariKartGiris.h"
#include "cari/CariProfilU.h"
#include "core/ui/Dialogs.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Fills the one shared profile form from cards and movements in the test database and reads its
// labels and balance rows. The hook that would show the window is replaced by a counter, so a test
// can tell whether fnkFormShow got as far as showing. That hook and the card window's entries
// outlive a test, so SetUp saves both and TearDown puts them back.
class CariProfilTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        f().adoCariProfil.close(); // another test's profile may still be loaded in the single instance
        m_gosterici = TfrmCariProfil::gosterici();
        m_girisler = CariKartGirisleri();
        TfrmCariProfil::gosterici() = [this](TfrmCariProfil&) { ++m_gosterilen; };
    }
    void TearDown() override
    {
        // The counting hook captures this fixture, so it has to go before the fixture does.
        TfrmCariProfil::gosterici() = m_gosterici;
        CariKartGirisleri() = m_girisler;
        f().adoCariProfil.close();
        CariDbTest::TearDown();
    }

    static TfrmCariProfil& f() { return frmCariProfil(); }
    // Leaves CARIHESAPTURID unset unless ek gives it; such a card still counts as an account for
    // the profile.
    static int kart(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"UNVAN"_s] = unvan;
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }
    static void satir(int cariId, double borc, double alacak, const QString& pb)
    {
        hareketEkle(
            { { u"CARIID"_s, cariId }, { u"BORC"_s, borc }, { u"ALACAK"_s, alacak }, { u"PARABIRIMID"_s, pb } });
    }
    static QString etiket(const char16_t* ad) { return f().findChild<QLabel*>(QString::fromUtf16(ad))->text(); }
    // The balance rows as "PB|BORÇ B.|ALACAK B.|DURUM".
    static QStringList bakiyeler()
    {
        QStringList out;
        db::Dataset& q = f().adoCariProfil;
        for (int i = 0; i < q.recordCount(); ++i) {
            QStringList r;
            // The order of these fields is the order of the parts in the expected strings: 1000
            // debit and 400 credit in TRY give "TRY|600|0|BORÇLU".
            for (const QString& a :
                { u"JNCBky_PARABIRIMID"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s, u"CALC_BAKIYEDURUM"_s })
                r << q.valueAt(i, q.fieldIndex(a)).toString();
            out << r.join(u'|');
        }
        return out;
    }

    int m_gosterilen = 0;

private:
    TfrmCariProfil::Gosterici m_gosterici;
    TCariKartGirisleri m_girisler;
};

} // namespace

TEST_F(CariProfilTest, ShowsTheAccountWithEveryCurrencyRow)
{
    // The label has to show the group's name while the card holds only its id, so a real group row
    // is needed.
    const int grup = satirEkle(
        AktifTabloOnEki + u"Gruplar"_s, { { u"GRUP_TURKODU"_s, u"CariGrup_1"_s }, { u"GRUPADI"_s, u"Toptancılar"_s } });
    const int c = kart(u"ÇINAR GIDA LTD"_s,
        { { u"ADRES1"_s, u"Atatürk Cad. No:5"_s }, { u"SEHIR1"_s, u"İzmir"_s }, { u"ILCE1"_s, u"Bornova"_s },
            { u"VERGIDAIRESI"_s, u"Bornova"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"TEL1"_s, u"0232 111 22 33"_s },
            { u"TEL3"_s, u"0532 000 00 00"_s }, { u"GRUP_ID1"_s, grup } });
    satir(c, 1000, 400, u"TRY"_s);
    satir(c, 0, 50, u"USD"_s);
    // In doubles this is about 5.6e-17 and not 0, so a plain test for greater than zero would call
    // it a credit.
    satir(c, 0, 0.1 + 0.2 - 0.3, u"EUR"_s); // a float residue is no credit

    EXPECT_EQ(f().fnkFormShow(c), 0);
    EXPECT_EQ(m_gosterilen, 1);
    EXPECT_EQ(f().cariId(), c);
    // Ordered by currency code, not by insertion, which was TRY, USD, EUR.
    EXPECT_EQ(bakiyeler(), (QStringList { u"EUR|0|0|-"_s, u"TRY|600|0|BORÇLU"_s, u"USD|0|50|ALACAKLI"_s }));
    EXPECT_EQ(etiket(u"lblUnvan"), u"ÇINAR GIDA LTD"_s);
    EXPECT_EQ(etiket(u"lblBaslik"), u"ÇINAR GIDA LTD"_s);
    EXPECT_EQ(etiket(u"lblGrup"), u"Toptancılar"_s);
    EXPECT_EQ(etiket(u"lblVergi"), u"Bornova / 1234567890"_s);
    // The card has no TEL2, and the label closes up without leaving a gap for it.
    EXPECT_EQ(etiket(u"lblTelefon"), u"0232 111 22 33  -  0532 000 00 00"_s);
    EXPECT_EQ(etiket(u"lblSehirIlce"), u"İzmir / Bornova"_s);
    EXPECT_EQ(etiket(u"lblAdres"), u"Atatürk Cad. No:5"_s);
    // The window is never really shown here, so isVisible() would be false for any button;
    // isHidden() tells that this one was hidden on purpose.
    EXPECT_TRUE(f().findChild<QToolButton*>(u"btnSil"_s)->isHidden());
}

TEST_F(CariProfilTest, AnAccountWithoutRowsShowsZerosAndADash)
{
    const int c = kart(u"YENİ MÜŞTERİ"_s);
    f().fnkFormShow(c);
    EXPECT_EQ(m_gosterilen, 1);
    // Even without movements there is one row, with an empty currency, so the profile is not
    // mistaken for a missing account.
    EXPECT_EQ(bakiyeler(), QStringList { u"|0|0|-"_s });
}

TEST_F(CariProfilTest, NothingIsShownForIdZeroOrACardThatIsNoLiveAccount)
{
    const int silinmis = kart(u"SİLİNMİŞ"_s, { { u"SILINDI"_s, true } });
    // Gives the deleted card a balance, to show that having movements does not bring its profile
    // up.
    satir(silinmis, 10, 0, u"TRY"_s);
    const int personel = kart(u"PERSONEL"_s, { { u"CARIHESAPTURID"_s, 1 } });
    // 999 is an id that no card has. Each refused id leaves cariId() at 0, and the counter checked
    // after the loop shows that no window came up.
    for (const int id : { 0, silinmis, personel, 999 }) {
        f().fnkFormShow(id);
        EXPECT_EQ(f().cariId(), 0) << id;
    }
    EXPECT_EQ(m_gosterilen, 0);

    // A retired account is still an account: its profile shows.
    f().fnkFormShow(kart(u"ESKİ"_s, { { u"ESKICARI"_s, true } }));
    EXPECT_EQ(m_gosterilen, 1);
}

TEST_F(CariProfilTest, EditOpensTheCardAndReloadsTheProfile)
{
    const int c = kart(u"AKSU"_s);
    f().fnkFormShow(c);
    // Plays the card window: it changes the title and adds a movement directly in the database.
    // The form is told neither, so the new values can appear only if it loads the account again
    // after the call.
    CariKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        EXPECT_EQ(id, c);
        EXPECT_EQ(mod, faitDuzelt);
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET UNVAN='AKSU TİCARET' WHERE CARIID=?"_s, { id });
        satir(id, 0, 75, u"TRY"_s);
        return kartBilgisi(id);
    };
    f().findChild<QToolButton*>(u"btnDuzelt"_s)->click();
    EXPECT_EQ(etiket(u"lblUnvan"), u"AKSU TİCARET"_s);
    EXPECT_EQ(bakiyeler(), QStringList { u"TRY|0|75|ALACAKLI"_s });
}
