// The warehouse list and card on the display: the list opened from the menu (351), a new warehouse
// typed into the card and saved shows in the list; a delete answered "Hayır" keeps it.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/depo/DepoEkleDuzeltU.h"
#include "stok/depo/DepoListeU.h"
#include "stok/depo/DepoTestSupport.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

class DepoYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_DepoKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmDepoListe().close();
        frmDepoListe().AdoDepoList.close();
        frmDepoEkleDuzelt().AdoDepoList.close();
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }

    QStringList adlar() const { return depoAdlari(liste->AdoDepoList); }

    std::unique_ptr<gui::AnaPencere> ana;
    TfrmDepoListe* liste = nullptr;

private:
    TEkranKaydi m_kayit;
};

TEST_F(DepoYolculuk, ANewWarehouseTypedAndSavedIsListedAndHayirKeepsIt)
{
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    fnkMenuSEC(351);
    liste = &frmDepoListe();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->isVisible(); }, 2000));
    // The list searches on a timer; what an earlier opening left in it may show until then.
    ASSERT_TRUE(QTest::qWaitFor([this] { return adlar() == QStringList { u"MERKEZ DEPO"_s }; }, 3000)) << adlar().join(u" | "_s).toStdString();

    gui::modalda([](QDialog& kart) {
        auto* ad = c<QLineEdit>(kart, "edtDepoAdi");
        EXPECT_EQ(ad->text(), u"YENİ DEPO"_s);
        gui::kutuyaYaz(ad, u"Kuzey Şube Deposu"_s);
        gui::tus(Qt::Key_Tab);
        gui::yaz(u"Soğuk hava"_s);
        gui::tikla(c<QPushButton>(kart, "btnKaydet"));
        EXPECT_TRUE(QTest::qWaitFor([&kart] { return !kart.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(*liste, "btnYeniDepo"));

    ASSERT_TRUE(QTest::qWaitFor([this] { return adlar().size() == 2; }, 3000)) << adlar().join(u", "_s).toStdString();
    EXPECT_EQ(adlar(), (QStringList { u"MERKEZ DEPO"_s, u"Kuzey Şube Deposu"_s }));
    auto st = conn().query(
        u"SELECT ACIKLAMA FROM "_s + AktifTabloOnEki + u"DEPOTANIM WHERE DEPOADI=?"_s, { u"Kuzey Şube Deposu"_s });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"Soğuk hava"_s);

    // "Hayır" to the delete question keeps the warehouse in the list.
    ASSERT_TRUE(gui::etkinlestir(liste->window()));
    liste->AdoDepoList.locate(u"DEPOADI"_s, u"Kuzey Şube Deposu"_s);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
    gui::tikla(c<QToolButton>(*liste, "btnKayitSil"));
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_TRUE(cevap.shown()[0].text.startsWith(u"Kuzey Şube Deposu isimli Depoyu Silecek misiniz? "_s));
    QTest::qWait(300);
    EXPECT_EQ(adlar(), (QStringList { u"MERKEZ DEPO"_s, u"Kuzey Şube Deposu"_s }));
}

} // namespace
