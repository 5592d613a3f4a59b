// The carrier cards: the save rule, the search with its joined options and literal text, the
// commands on an empty list, the soft delete, and the picker whose choice the despatch form copies
// into the shipment row (and nothing when it is closed or empty).
#include "belge/EDonusumGiris.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "core/EDonusumOturum.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EDonusumEkranlari.h"
#include "edonusum/TasiyiciKurallari.h"
#include "edonusum/TasiyiciListeU.h"
#include "support/YazmaHatasiSupport.h"
#include "tests/belge/IrsaliyeTestSupport.h"
#include "tests/support/YetkiSupport.h"

#include "core/ui/MenuYetki.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Tests on the carrier cards replace program-wide hooks: the entry functions, the screen registry
// and the function that shows the picker. The fixture copies them before each test and puts them
// back afterwards, so a lambda holding references to one test's locals is never called from
// another.
class TasiyiciTest : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        m_edonusum = EDonusumGirisleri();
        m_oturum = EDonusumOturumGirisleri();
        m_kayit = EkranKaydi();
        m_gosterici = TfrmTasiyiciList::gosterici();
    }
    // The hooks go back first. The two carrier windows are shared objects that tests reuse, so
    // their datasets are closed here, before the base fixture is torn down; otherwise open rows
    // would carry over into the next test.
    void TearDown() override
    {
        TfrmTasiyiciList::gosterici() = m_gosterici;
        EkranKaydi() = m_kayit;
        EDonusumGirisleri() = m_edonusum;
        EDonusumOturumGirisleri() = m_oturum;
        for (TfrmTasiyiciList* f : { &frmTasiyiciList(), &frmTasiyiciSEC() }) {
            f->adoTasiyiciList.close();
            f->adoTasiyiciKart.close();
        }
        IrsaliyeTest::TearDown();
    }

    // Built on each call, so it follows the table prefix in force at that moment.
    static QString tasiyicilar() { return AktifTabloOnEki + u"TASIYICIFIRMALAR"_s; }
    // Inserts straight into the table, past the save rule, and returns the new card's id.
    static int tasiyiciEkle(const QVariantMap& k) { return satirEkle(tasiyicilar(), k); }
    // The live cards' firm names in card order.
    static QStringList canliKartlar()
    {
        return queryRows(
            conn(), u"SELECT FIRMAADI FROM "_s + tasiyicilar() + u" WHERE SILINDI=0 ORDER BY TASIYICIID"_s);
    }
    // Runs the program's own search and returns the firm names in the order it delivers them. An
    // open that fails is recorded as a test failure.
    static QStringList bulunanlar(const TTasiyiciArama& a)
    {
        db::Dataset liste;
        EXPECT_TRUE(fnk_TasiyiciAramaAc(liste, a));
        QStringList adlar;
        for (liste.first(); !liste.eof(); liste.next())
            adlar << liste.fieldByName(u"FIRMAADI"_s)->asString();
        return adlar;
    }
    // Reads every column of the despatch's shipment row, so comparing two results shows a change
    // in any of them. queryRows gives one string per row, with the columns joined by a bar and
    // NULL written out.
    static QStringList gonderi(int irsaliyeId)
    {
        return queryRows(conn(), u"SELECT * FROM "_s + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s,
            { irsaliyeId });
    }

private:
    // Copies, not references: a reference would follow the replaced hooks and restore nothing.
    TEDonusumGirisleri m_edonusum;
    TEDonusumOturumGirisleri m_oturum;
    TEkranKaydi m_kayit;
    TfrmTasiyiciList::Gosterici m_gosterici;
};

TEST_F(TasiyiciTest, ACardNeedsTenCharactersOfFirmNameAndDriverIdTogether)
{
    struct Durum {
        const char* ad;
        QString firma;
        QString tckn;
        bool kaydedilir;
    };
    // The two lengths are added and must reach 10: "ABCD" with "12345" makes 9 and is refused,
    // "ABCDE" with "12345" makes 10 and is saved. Characters count, not bytes: "ABC NAKLİ" has 9,
    // though its İ takes two bytes in UTF-8.
    const Durum durumlar[] = {
        { "a 10-character driver id alone", QString(), u"1234567890"_s, true },
        { "a 9-character firm name alone", u"ABC NAKLİ"_s, QString(), false },
        { "a 10-character firm name alone", u"ABC NAKLİY"_s, QString(), true },
        { "9 characters joined", u"ABCD"_s, u"12345"_s, false },
        { "10 characters joined", u"ABCDE"_s, u"12345"_s, true },
        { "nothing", QString(), QString(), false },
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(fnk_TasiyiciKaydedilebilir(d.firma, d.tckn), d.kaydedilir) << d.ad;
        db::Dataset kart;
        ASSERT_TRUE(fnk_TasiyiciYeni(kart));
        kart.fieldByName(u"FIRMAADI"_s)->setValue(d.firma);
        kart.fieldByName(u"SURUCU_TCKN"_s)->setValue(d.tckn);
        // Counted after the new card is opened, so the extra row has to come from the save and not
        // from the opening.
        const int once = canliKartlar().size();
        // Created anew for each case, so the texts compared below are only those this save has
        // shown.
        Dialogs::ScriptedAnswers s;
        const int id = fnk_TasiyiciKaydet(kart);
        // A refused save returns no positive id, and a saved card returns its own.
        EXPECT_EQ(id > 0, d.kaydedilir) << d.ad;
        EXPECT_EQ(canliKartlar().size(), once + (d.kaydedilir ? 1 : 0)) << d.ad;
        EXPECT_EQ(s.texts(),
            d.kaydedilir ? QStringList {}
                         : QStringList { u"Firma Adı veya Sürücü Bilgilerinden en az birinin girilmesi gerekiyor"_s })
            << d.ad;
    }
    // A new card is live, linked to no account.
    EXPECT_EQ(
        queryRows(conn(), u"SELECT DISTINCT SILINDI, BAGLICARIID FROM "_s + tasiyicilar()), QStringList { u"0|0"_s });
}

TEST_F(TasiyiciTest, EditingOpensTheCardAndSavesItsChanges)
{
    const int id = tasiyiciEkle({ { u"FIRMAADI"_s, u"Ege Lojistik A.Ş."_s }, { u"SURUCU_TCKN"_s, u"11111111111"_s } });
    db::Dataset kart;
    ASSERT_TRUE(fnk_TasiyiciDuzelt(kart, id));
    kart.fieldByName(u"ARAC_PLAKASI"_s)->setValue(u"35 ABC 123"_s);
    // The same id must come back: the save updates the opened card and does not insert a second
    // one.
    EXPECT_EQ(fnk_TasiyiciKaydet(kart), id);
    EXPECT_EQ(queryRows(conn(), u"SELECT ARAC_PLAKASI FROM "_s + tasiyicilar() + u" WHERE TASIYICIID=?"_s, { id }),
        QStringList { u"35 ABC 123"_s });
    // The card's texts that go into the shipment row are typed no longer than that row keeps them.
    for (const auto& [alan, genislik] : { std::pair { u"FIRMAADI"_s, 100 }, std::pair { u"VERGINO"_s, 20 },
             std::pair { u"SURUCU_TCKN"_s, 20 }, std::pair { u"DORSE_PLAKASI"_s, 15 } })
        EXPECT_EQ(kart.fieldByName(alan)->size(), genislik) << alan.toStdString();
}

TEST_F(TasiyiciTest, TheTickedOptionsMustAllMatchAndTheTextIsMatchedLiterally)
{
    // Each row has a part. The third has KA only in its tax number. The deleted one matches by
    // name and by number, so it would surface in any search that forgot SILINDI. The last is a
    // decoy: with % and _ as wildcards "%100 Yerli_" would match "X100 YerliNakliye", and with the
    // quote dropped "Ali'n" would match "Alinin".
    tasiyiciEkle({ { u"FIRMAADI"_s, u"KA Nakliyat"_s }, { u"VERGINO"_s, u"1234567890"_s } });
    tasiyiciEkle({ { u"FIRMAADI"_s, u"Kaya Taşımacılık"_s }, { u"VERGINO"_s, u"9876543210"_s } });
    tasiyiciEkle({ { u"FIRMAADI"_s, u"Deniz Lojistik"_s }, { u"VERGINO"_s, u"55KA555555"_s } });
    tasiyiciEkle({ { u"FIRMAADI"_s, u"%100 Yerli_Nakliye"_s }, { u"SURUCU_ADI"_s, u"Ali'nin"_s } });
    tasiyiciEkle({ { u"FIRMAADI"_s, u"Silinmiş KA"_s }, { u"VERGINO"_s, u"KA"_s }, { u"SILINDI"_s, true } });
    tasiyiciEkle({ { u"FIRMAADI"_s, u"X100 YerliNakliye"_s }, { u"SURUCU_ADI"_s, u"Alinin"_s } });

    // A new search has the firm name ticked already. The lower-case text still finds "KA
    // Nakliyat", so case does not matter.
    TTasiyiciArama a;
    a.metin = u"ka"_s;
    EXPECT_EQ(bulunanlar(a), (QStringList { u"KA Nakliyat"_s, u"Kaya Taşımacılık"_s }));
    a.vergiNo = true; // both must contain the text
    EXPECT_EQ(bulunanlar(a), QStringList {});
    a.metin = u"KA"_s;
    // The tax number stays ticked from the step before, so it is now the only option.
    a.unvan = false;
    EXPECT_EQ(bulunanlar(a), QStringList { u"Deniz Lojistik"_s });
    // An empty text lists every live card whatever is ticked.
    a.metin.clear();
    // Six rows were added and one is deleted, which leaves five.
    EXPECT_EQ(bulunanlar(a).size(), 5);

    // A quote, % and _ stand for themselves.
    TTasiyiciArama b;
    b.metin = u"%100 Yerli_"_s;
    EXPECT_EQ(bulunanlar(b), QStringList { u"%100 Yerli_Nakliye"_s });
    b.unvan = false;
    b.surucuAdi = true;
    b.metin = u"Ali'n"_s;
    EXPECT_EQ(bulunanlar(b), QStringList { u"%100 Yerli_Nakliye"_s });
    // The typed text must not appear in the statement's own text, where its quote would end the
    // string literal.
    EXPECT_FALSE(fnk_TasiyiciAramaSorgusu(u"*"_s, b).sql.contains(u"Ali"_s));
}

TEST_F(TasiyiciTest, EditAndDeleteOfNothingSayWhyAndADeleteIsAskedAndSoft)
{
    db::Dataset kart;
    // Four boxes appear but only two answers are given: the first two are notices that use none,
    // so No and Yes go to the two delete questions in turn.
    Dialogs::ScriptedAnswers s { Dialogs::mrNo, Dialogs::mrYes };
    // An id of 0 stands for no current card. Both commands must stop there with a message, before
    // any card is opened or any question asked.
    EXPECT_FALSE(fnk_TasiyiciDuzelt(kart, 0));
    EXPECT_FALSE(fnk_TasiyiciSil(0));
    EXPECT_EQ(s.texts(), (QStringList { u"Düzeltmeye uygun kayıt bulunamadı"_s, u"Silmeye uygun kayıt bulunamadı"_s }));

    const int id = tasiyiciEkle({ { u"FIRMAADI"_s, u"Ege Lojistik A.Ş."_s } });
    EXPECT_FALSE(fnk_TasiyiciSil(id)); // Hayır
    EXPECT_EQ(canliKartlar(), QStringList { u"Ege Lojistik A.Ş."_s });
    EXPECT_TRUE(fnk_TasiyiciSil(id)); // Evet
    EXPECT_EQ(canliKartlar(), QStringList {});
    // The row is still in the table although the live list is empty, so rows that refer to the
    // card keep their target.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tasiyicilar()), QStringList { u"1"_s });
    ASSERT_EQ(s.shown().size(), 4u);
    // Indexes 0 and 1 are the two notices, which makes 2 the first delete question.
    EXPECT_EQ(s.shown()[2].text, u"Taşıyıcı (Nakliyeci) Kartını SİLMEK İSTİYORMUSUNUZ?\rSilme İşlemi Geri Alınamaz"_s);
    EXPECT_EQ(s.shown()[2].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
}

TEST_F(TasiyiciTest, TheTaxNumberWarningAsksForTenOrElevenCharacters)
{
    // Lengths 10 and 11 pass, 9 and 12 on either side warn. An empty number gives no warning, as a
    // card can be saved without one.
    for (const auto& [vergiNo, uyarir] :
        { std::pair { u"1234567890"_s, false }, std::pair { u"12345678901"_s, false },
            std::pair { u"123456789"_s, true }, std::pair { u"123456789012"_s, true }, std::pair { QString(), false } })
        EXPECT_EQ(fnk_TasiyiciVergiNoUyarisi(vergiNo),
            uyarir ? u"VKN-TCKN 10 veya 11 Sayısal Karakter olabilir."_s : QString())
            << vergiNo.toStdString();
}

TEST_F(TasiyiciTest, ThePickedCardReachesTheShipmentRowAndAClosedOrEmptyPickerChangesNothing)
{
    // Fills the shared screen registry, which the fixture puts back afterwards.
    fnk_EDonusumEkranlariniKaydet(EkranKaydi());
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALICI LTD"_s } });
    const int irs = irsaliyeEkle(cari);
    db::Dataset g;
    fnk_GonderiKaydiAc(g, irs);
    // The shipment row before any picking, for the comparison after the picker is closed.
    const QStringList bos = gonderi(irs);

    // An empty list: "  SEÇİMİ UYGULA  " ticks nothing.
    TfrmTasiyiciList& secici = frmTasiyiciSEC();
    // The hook takes the place of showing the window, so the lambda plays the user: it runs once
    // the picker is ready and the picker closes when it returns.
    auto uygula = [](QDialog&) { frmTasiyiciSEC().btnSecimUygulaClick(); };
    TfrmTasiyiciList::gosterici() = uygula;
    // The result is an optional card, and empty means nothing was chosen. The apply command was
    // pressed, but with no row to take it counts as no choice.
    EXPECT_FALSE(EDonusumGirisleri().fnk_TasiyiciSEC());
    EXPECT_FALSE(secici.CB_SecimOK->isChecked());
    EXPECT_TRUE(QFile::exists(QDir(AktifDizin.dir_iniFile).filePath(u"tasiyici-liste1.ini"_s)));

    // Every text is different, so a value copied into the wrong column shows up in the final
    // comparison.
    const int id = tasiyiciEkle({ { u"FIRMAADI"_s, u"Ege Lojistik A.Ş."_s }, { u"ADRES"_s, u"Liman Cad. 4"_s },
        { u"SEHIR"_s, u"İzmir"_s }, { u"ILCE"_s, u"Konak"_s }, { u"VERGID"_s, u"Kordon"_s },
        { u"VERGINO"_s, u"1234567890"_s }, { u"POSTAKODU"_s, u"35210"_s }, { u"SURUCU_ADI"_s, u"Ali"_s },
        { u"SURUCU_SOYADI"_s, u"Kaya"_s }, { u"SURUCU_TCKN"_s, u"11111111111"_s }, { u"SURUCU_TITLE"_s, u"Usta"_s },
        { u"ARAC_PLAKASI"_s, u"35 ABC 123"_s }, { u"DORSE_PLAKASI"_s, u"35 DR 4567"_s }, { u"BAGLICARIID"_s, cari } });
    // A second card, so the chosen one has to be located and is not simply the only row.
    tasiyiciEkle({ { u"FIRMAADI"_s, u"Başka Nakliyat"_s } });

    // "  KAPAT  ": nothing is picked even on a list with rows.
    TfrmTasiyiciList::gosterici() = [](QDialog&) { frmTasiyiciSEC().kapat(); };
    EXPECT_FALSE(EDonusumGirisleri().fnk_TasiyiciSEC());
    EXPECT_EQ(gonderi(irs), bos);

    TfrmTasiyiciList::gosterici() = [id](QDialog& pencere) {
        EXPECT_EQ(pencere.objectName(), u"frmTasiyiciSEC"_s);
        EXPECT_EQ(pencere.windowTitle(), u"Nakliyeci Listesi"_s);
        EXPECT_EQ(frmTasiyiciSEC().adoTasiyiciList.recordCount(), 2);
        frmTasiyiciSEC().adoTasiyiciList.locate(u"TASIYICIID"_s, id);
        frmTasiyiciSEC().btnSecimUygulaClick();
    };
    const TTasiyiciSecimi secim = EDonusumGirisleri().fnk_TasiyiciSEC();
    // An assertion, because the copy below dereferences the choice.
    ASSERT_TRUE(secim);
    EXPECT_TRUE(secici.CB_SecimOK->isChecked());

    // A failing write keeps the shipment row as it was.
    const auto resim = [irs] { return gonderi(irs); };
    yazmahatasi::yazmaHatalariyla(conn(),
        { { "copy",
            [&] {
                // The row is opened again on every attempt, so values left pending by a failed
                // write cannot leak into the next one. The comparison below needs one successful
                // attempt, as the card is copied nowhere else in this test.
                fnk_GonderiKaydiAc(g, irs);
                return fnk_TasiyiciKopyala(g, *secim);
            } } },
        resim);
    // The columns are read in the order of the expected string. The card's title "Usta" is not
    // carried over: DRIVERPERSON_TITLE stays NULL.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT BAGLITASIYICIID, DRIVERPERSON_FIRSTNAME, DRIVERPERSON_FAMILYNAME, "
                  "DRIVERPERSON_NATIONALITYID, CARRIERPARTY_PARTYNAME, CARRIERPARTY_ADRES, CARRIERPARTY_SEHIR, "
                  "CARRIERPARTY_ILCE, CARRIERPARTY_VERGINO, CARRIERPARTY_POSTAKODU, ROADTRANSPORT_PLAKA, "
                  "RANSPORTEQUIPMENT_DORSEPLAKA, DRIVERPERSON_TITLE FROM "_s
                      + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s,
                  { irs }),
        QStringList { QString::number(id)
            + u"|Ali|Kaya|11111111111|Ege Lojistik A.Ş.|Liman Cad. 4|İzmir|Konak|1234567890|35210|35 ABC 123|"
              "35 DR 4567|NULL"_s });
}

// The carrier cards belong to the carrier list's right: without it the despatch form's picker
// only picks, whatever is pressed.
TEST_F(TasiyiciTest, WithoutTheListsRightThePickerOnlyPicks)
{
    fnk_EDonusumEkranlariniKaydet(EkranKaydi());
    const int id = tasiyiciEkle({ { u"FIRMAADI"_s, u"Ege Lojistik A.Ş."_s }, { u"SURUCU_TCKN"_s, u"11111111111"_s } });
    const QStringList once = queryRows(conn(), u"SELECT * FROM "_s + tasiyicilar());
    // Remembered so that the user dataset is closed at the end only if it was closed at the start.
    const bool kullaniciVardi = frmData().AKtifUser.active();
    menuKisitlaGiris(testKullanicisi(u"sevkiyat"_s), { fnk_MenuYetkiUyesi(415) });
    TfrmTasiyiciList& secici = frmTasiyiciSEC();
    Dialogs::ScriptedAnswers c;
    TfrmTasiyiciList::gosterici() = [&](QDialog&) {
        // isHidden and not isVisible: the replaced hook never really shows the window, so
        // isVisible would be false for every button. isHidden tells whether the button itself was
        // hidden.
        for (const char* ad : { "btnTasiyiciEkle", "btnTasiyiciDuzelt", "btnTasiyiciSil" })
            EXPECT_TRUE(secici.findChild<QToolButton*>(QString::fromLatin1(ad))->isHidden()) << ad;
        secici.adoTasiyiciList.locate(u"TASIYICIID"_s, id);
        // The handlers are called directly, past the hidden buttons, so each has to check the
        // right by itself. Picking needs no such right and must still work afterwards.
        secici.btnTasiyiciEkleClick();
        secici.btnTasiyiciDuzeltClick();
        secici.btnTasiyiciSilClick();
        EXPECT_FALSE(secici.adoTasiyiciKart.active());
        secici.btnSecimUygulaClick();
    };
    const TTasiyiciSecimi secim = EDonusumGirisleri().fnk_TasiyiciSEC();
    ASSERT_TRUE(secim);
    EXPECT_EQ(secim->value(u"TASIYICIID"_s).toInt(), id);
    // One message for each of the three refused commands and none for the picking. The delete is
    // refused before its question, for which no answer was scripted.
    EXPECT_EQ(c.texts(), QStringList(3, fnk_EkranYetkisizMesaji(415)));
    EXPECT_EQ(queryRows(conn(), u"SELECT * FROM "_s + tasiyicilar()), once);

    // With the right the picker offers the card commands again.
    menuKisitlaGiris(fnk_AktifKullaniciId(), {});
    // The window is the same object whose buttons were hidden a moment ago, so the right has to be
    // applied at each opening and must also show them again.
    TfrmTasiyiciList::gosterici() = [&](QDialog&) {
        EXPECT_FALSE(secici.findChild<QToolButton*>(u"btnTasiyiciEkle"_s)->isHidden());
        secici.kapat();
    };
    EDonusumGirisleri().fnk_TasiyiciSEC();
    if (!kullaniciVardi)
        frmData().AKtifUser.close();
}

} // namespace
