// The personnel picker as its callers see it through PersonelSecGirisleri().fnk_PersSEC: the
// scripted user's steps inside the modal call, then the choice handed back.
#include "cari/PersonelSecGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersSECu.h"
#include "personel/PersonelGiris.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/personel/PersonelDbTest.h"
#include "tests/support/YetkiSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The picker's show step is replaced by a lambda, so the modal call returns as soon as the
// scripted steps end. Registries, hook and forms are shared between tests, which is why SetUp
// keeps copies and TearDown puts them back.
class PersSEC : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        m_gosterici = TfrmCariSEC1::gosterici();
        m_sec = PersonelSecGirisleri();
        m_kart = PersonelGirisleri();
        fnk_PersSECKaydet(EkranKaydi());
        // The search box keeps its text between tests, and leftover text would narrow the next
        // list.
        f().findChild<QLineEdit*>(u"EdtAraBul"_s)->clear();
    }
    void TearDown() override
    {
        TfrmCariSEC1::gosterici() = m_gosterici;
        PersonelSecGirisleri() = m_sec;
        PersonelGirisleri() = m_kart;
        frmPersEkleDuzelt().pencereGoster = nullptr;
        frmPersEkleDuzelt().adoCari.close();
        // The timer is stopped before the dataset is closed, so that a search still waiting cannot
        // run after the test's database is gone.
        f().tmAra.stop();
        f().adoCariSEC.close();
        PersonelDbTest::TearDown();
    }
    static TfrmPersSEC1& f() { return frmPersSEC1(); }

    // The entry called as the cash form calls it, the user's steps run after the show's search.
    static TPersonelSecimi sec(const std::function<void(TfrmCariSEC1&)>& kullanici, bool kasiyer = false)
    {
        // The lambda holds references to this call's arguments, so it is valid during the call
        // alone. Each call of sec() replaces it, and TearDown puts the original back.
        TfrmCariSEC1::gosterici() = [&](TfrmCariSEC1& form) {
            // The search is run directly instead of waiting for the timer, so the list is filled
            // before the user's steps begin.
            EXPECT_TRUE(form.fnk_AramaYap());
            kullanici(form);
        };
        return PersonelSecGirisleri().fnk_PersSEC(QString(), kasiyer, true);
    }
    static void isaretle(int row)
    {
        db::DatasetModel* m = f().findChild<ui::DataGrid*>(u"grdCariSEC"_s)->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            // The check column is recognised by having no dataset field, so the helper does not
            // depend on its position.
            if (!m->fieldOfColumn(c)) { // the check column
                ASSERT_TRUE(m->setData(m->index(row, c), Qt::Checked, Qt::CheckStateRole));
            }
        }
    }
    // Gives each row as "name|currency|group". It reads by row index, which leaves the current row
    // where it was.
    static QStringList listelenen()
    {
        QStringList out;
        const db::Dataset& q = f().adoCariSEC;
        for (int i = 0; i < q.recordCount(); ++i)
            out << q.valueAt(i, q.fieldIndex(u"UNVAN"_s)).toString() + u'|'
                    + q.valueAt(i, q.fieldIndex(u"JNCBky_PARABIRIMID"_s)).toString() + u'|'
                    + q.valueAt(i, q.fieldIndex(u"HSB_GRUPADI"_s)).toString();
        return out;
    }
    static QStringList secilenler(const TPersonelSecimi& p)
    {
        QStringList out;
        for (const TPersonelSecimSatiri& s : p.FDMemCari)
            out << QString::number(s.CARIID) + u'|' + s.UNVAN;
        return out;
    }

private:
    TfrmCariSEC1::Gosterici m_gosterici;
    TPersonelSecGirisleri m_sec;
    TPersonelGirisleri m_kart;
};

// The three persons are listed as rows 0, 1 and 2 in name order. Each case plays one way of
// leaving the picker and compares the chosen id, the ticked rows and the flags.
TEST_F(PersSEC, TheChoiceHandedBackToTheCallers)
{
    const int a = persKart(u"ALTAY"_s), b = persKart(u"BEREN"_s), c = persKart(u"CEYLAN"_s);
    const struct {
        const char* ad;
        std::function<void(TfrmCariSEC1&)> kullanici;
        bool secimOK;
        int cariId;
        QStringList isaretliler;
    } durumlar[] = {
        { "single, the current row",
            [](TfrmCariSEC1& s) {
                // With nothing ticked the current row is the choice; row 1 is BEREN.
                ASSERT_TRUE(s.adoCariSEC.moveTo(1));
                s.fnk_SecimUygula();
            },
            true, b, {} },
        { "several ticked, in list order",
            [](TfrmCariSEC1& s) {
                // The last row is ticked before the first, yet ALTAY must come first in the result
                // and give the single id, so the order of ticking does not matter.
                isaretle(2);
                isaretle(0);
                s.fnk_SecimUygula();
            },
            true, a, { QString::number(a) + u"|ALTAY"_s, QString::number(c) + u"|CEYLAN"_s } },
        { "a tick on a row the grid's filter hides still counts",
            [](TfrmCariSEC1& s) {
                // CEYLAN is ticked, then the filter leaves ALTAY as the one visible row. The tick
                // wins over the current row, so CEYLAN is returned.
                isaretle(2);
                s.findChild<ui::DataGrid*>(u"grdCariSEC"_s)->setFindText(u"ALT"_s);
                ASSERT_EQ(s.adoCariSEC.recordCount(), 1);
                s.fnk_SecimUygula();
                // The grid is shared by the cases, so the filter is cleared before the next one
                // runs.
                s.findChild<ui::DataGrid*>(u"grdCariSEC"_s)->setFindText(QString());
            },
            true, c, { QString::number(c) + u"|CEYLAN"_s } },
        { "closed", [](TfrmCariSEC1& s) { s.close(); }, false, 0, {} },
        { "applied on an empty list",
            [](TfrmCariSEC1& s) {
                s.findChild<QLineEdit*>(u"EdtAraBul"_s)->setText(u"yok böyle biri"_s);
                ASSERT_TRUE(s.fnk_AramaYap());
                // There is no row to take, so applying must end like closing the window: no choice
                // and id 0.
                s.fnk_SecimUygula();
                s.findChild<QLineEdit*>(u"EdtAraBul"_s)->clear();
            },
            false, 0, {} },
    };
    for (const auto& d : durumlar) {
        const TPersonelSecimi p = sec(d.kullanici);
        EXPECT_EQ(p.secimOK, d.secimOK) << d.ad;
        EXPECT_EQ(p.cariId, d.cariId) << d.ad;
        EXPECT_EQ(secilenler(p), d.isaretliler) << d.ad;
        // One ticked row still comes back in the list, but the flag for several is set from two
        // rows upwards.
        EXPECT_EQ(p.cokluSecim, d.isaretliler.size() > 1) << d.ad;
    }
}

// Of the five cards just AKSU and BORA may be listed, since the others are deleted, retired or an
// ordinary account. AKSU has salary rows in two currencies and so takes two lines.
TEST_F(PersSEC, LivePersonsPerCurrencyAndInCashierModeLiveCashiersOnly)
{
    conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
        + u"Gruplar (GRUP_ID, GRUPADI, GRUP_TURKODU, SILINDI) VALUES (41, 'MUTFAK', 'PersonelGrup_1', 0)"_s);
    const int aksu = persKart(u"AKSU"_s, { { u"GRUP_ID1"_s, 41 } });
    maasTahakkuk(aksu, 1000);
    maasTahakkuk(aksu, 300, QDate(2026, 3, 1), { { u"PARABIRIMID"_s, u"USD"_s } });
    persKart(u"BORA"_s, { { u"KASIYER_MODUACIK"_s, true } });
    persKart(u"CEM"_s, { { u"SILINDI"_s, true }, { u"KASIYER_MODUACIK"_s, true } });
    persKart(u"DEMİR"_s, { { u"ESKICARI"_s, true } });
    satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ERTAŞ LTD"_s }, { u"CARIHESAPTURID"_s, 0 } });

    sec([](TfrmCariSEC1& s) { s.close(); });
    // BORA has no salary rows and no group, so both parts are empty, yet the person is still
    // listed. The list is read after the picker was closed, as its dataset stays open.
    EXPECT_EQ(listelenen(), (QStringList { u"AKSU|TRY|MUTFAK"_s, u"AKSU|USD|MUTFAK"_s, u"BORA||"_s }));

    // The currency box lists the currencies as the personnel list does; a chosen one narrows.
    conn().exec(u"INSERT INTO "_s + AktifTabloOnEki + u"DVZ_PARABIRIMLIST (PARABIRIMID, ADI, AKTIF) VALUES ('USD', 'ABD Doları', 1)"_s);
    sec([](TfrmCariSEC1& s) {
        s.fnk_AcilisHazirla(); // what the show does: the box is filled
        // The timer is stopped so that no delayed search runs besides the one called below.
        s.tmAra.stop();
        auto* pb = s.findChild<QComboBox*>(u"lbox_parabirimlist"_s);
        EXPECT_EQ(pb->itemText(0), u"TÜMÜ"_s);
        pb->setCurrentIndex(pb->findData(u"USD"_s));
        EXPECT_TRUE(s.fnk_AramaYap());
        s.close();
        // The box goes back to its first entry after the search, so the list keeps the USD rows
        // while the next call starts without a currency chosen.
        pb->setCurrentIndex(0);
    });
    EXPECT_EQ(listelenen(), (QStringList { u"AKSU|USD|MUTFAK"_s }));

    // The cashier filter keeps deleted cards out.
    sec([](TfrmCariSEC1& s) { s.close(); }, true);
    EXPECT_TRUE(f().cbKasiyerModu()->isChecked());
    // CEM is also a cashier but deleted; a filter that looked at the cashier flag alone would list
    // both.
    EXPECT_EQ(listelenen(), (QStringList { u"BORA||"_s }));
}

TEST_F(PersSEC, AddingAPersonOpensThePersonnelCardAndListsTheNewCard)
{
    // The picker's add button reaches the card window through this registered entry, which
    // TearDown puts back.
    fnk_PersEkleDuzeltKaydet(EkranKaydi());
    // The hook fills in and saves the new card while the button's click is still running, so the
    // choice can be applied on the very next line.
    frmPersEkleDuzelt().pencereGoster = [](TfrmPersEkleDuzelt& k) {
        k.adoCari.fieldByName(u"UNVAN"_s)->setValue(u"AAA YENİ KİŞİ"_s);
        k.btnKaydetClick();
    };
    const TPersonelSecimi p = sec([](TfrmCariSEC1& s) {
        s.findChild<QToolButton*>(u"btnCariEkle"_s)->click();
        s.fnk_SecimUygula();
    });
    EXPECT_TRUE(p.secimOK);
    EXPECT_EQ(p.unvan, u"AAA YENİ KİŞİ"_s);
    auto st = conn().query(
        u"SELECT CARIHESAPTURID FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { p.cariId });
    ASSERT_TRUE(st->next());
    // Kind 1 proves that the button made a person's card and not an ordinary account.
    EXPECT_EQ(st->value(0).toInt(), 1);
}

} // namespace

// Opened from a screen of another area, each picker shows the balances of its own area only while
// the user's rights open that area: closed, no balance column and no balance-state search.
TEST_F(PersSEC, APickerShowsItsAreasBalancesOnlyWhileTheAreaIsOpen)
{
    const QStringList bakiyeler { u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s, u"CALC_BAKIYEDURUM"_s,
        u"HSB_Borc"_s, u"HSB_Alacak"_s };
    // The picker is held by reference, so both kinds run through the same checks. Each is tried
    // with its own area closed and with the other one closed, which must change nothing.
    const struct {
        const char* ad;
        TfrmCariSEC1& secici;
        QString kapali;
        bool gorunur;
    } durumlar[] = {
        { "accounts, the accounts area closed", frmCariSEC1(), u"ScrMDLCari"_s, false },
        { "accounts, the personnel area closed", frmCariSEC1(), u"ScrMDLPersonel"_s, true },
        { "personnel, the personnel area closed", f(), u"ScrMDLPersonel"_s, false },
        { "personnel, the accounts area closed", f(), u"ScrMDLCari"_s, true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case logs in again with one area closed, and the preparation follows, since that is
        // where the columns are set by the user's rights.
        menuKisitlaGiris(kKullaniciId, { d.kapali });
        d.secici.fnk_AcilisHazirla();
        // TearDown stops the personnel picker's timer but not the accounts picker's, so it has to
        // be stopped here.
        d.secici.tmAra.stop();
        auto* grid = d.secici.findChild<ui::DataGrid*>(u"grdCariSEC"_s);
        for (const QString& alan : bakiyeler)
            EXPECT_EQ(grid->columnVisible(alan), d.gorunur) << alan.toStdString();
        // The name column must stay visible in all four cases, which shows that the balance
        // columns are hidden one by one and not with the whole grid.
        EXPECT_EQ(grid->columnVisible(u"UNVAN"_s), true);
        EXPECT_EQ(d.secici.findChild<QComboBox*>(u"cbAra_BakiyeDurum"_s)->isHidden(), !d.gorunur);
    }
}
