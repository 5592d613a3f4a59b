// The warehouse screens and the monthly stock report printed: every item of their print menus
// loads its template and prints the warehouse shown, its stock and the report's year; the monthly
// report's template gets the year as IslemYili. With DEPO_PDF set to a path prefix, each report is
// saved there as PDF.
#include "platform/ui/DataGrid.h"
#include "stok/StokAylikRapor1U.h"
#include "stok/StokAylikRaporKurallari.h"
#include "stok/depo/DepoListePaneli.h"
#include "stok/depo/DepoStokDurumuU.h"
#include "stok/depo/DepoStokHareketU.h"
#include "stok/depo/DepoStokKurallari.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "support/OnizlemeYakala.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

namespace {

class DepoStokYazdirTest : public ReceteTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        ornekSirketAc();
        onizlemeYakala([this](report::Report& r) { islemYili = r.variable(u"IslemYili"_s); });
        const int a = depoEkle(u"MERKEZ DEPO"_s);
        const int b = depoEkle(u"ŞUBE DEPO"_s);
        const int vida = kart(u"Vida %50 İndirimli"_s);
        const QDate bugun = QDate::currentDate();
        satir(vida, 1, 1, 12, 2.5, { { u"DEPOID"_s, a }, { u"TARIH"_s, bugun } });
        satir(vida, 1, 0, 4, 3, { { u"DEPOID"_s, a }, { u"TARIH"_s, bugun }, { u"PARABIRIMID"_s, u"USD"_s } });
        satir(vida, 1, 0, 5, 1,
            { { u"DEPOID"_s, a }, { u"TARIH"_s, bugun }, { u"DEPOTRANSFERISLEMI"_s, true },
                { u"ACIKLAMA"_s, u"ŞUBE DEPO İsimli Depoya Gönderildi"_s } });
        satir(vida, 1, 1, 5, 1, { { u"DEPOID"_s, b }, { u"TARIH"_s, bugun }, { u"DEPOTRANSFERISLEMI"_s, true } });
    }

    // Each item of the print menu once: the PDF's text holds every one of `beklenen`.
    void hepsiniYazdir(QWidget& form, const QStringList& beklenen)
    {
        QMenu* menu = form.findChild<QMenu*>(u"popYazdir"_s);
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            SCOPED_TRACE(a->text().toStdString());
            const int once = onizlemeSayisi;
            a->trigger();
            ASSERT_EQ(onizlemeSayisi, once + 1);
            for (const QString& b : beklenen)
                EXPECT_TRUE(metin.contains(b)) << b.toStdString() << "\n" << metin.toStdString();
            if (qEnvironmentVariableIsSet("DEPO_PDF")) {
                QFile f(qEnvironmentVariable("DEPO_PDF") + form.objectName() + u'-'
                    + QString::number(menu->actions().indexOf(a) + 1) + u".pdf"_s);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(pdf);
            }
        }
    }

    QString islemYili;
};

TEST_F(DepoStokYazdirTest, StatusMovementsAndMonthlyReportPrintEveryTemplate)
{
    TfrmDepoStokDurumu durum;
    ASSERT_TRUE(durum.depolar()->fnk_AramaYap());
    ASSERT_EQ(durum.AdoDepoMiktar.recordCount(), 1);
    hepsiniYazdir(durum, { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"MERKEZ DEPO"_s, u"Vida %50 İndirimli"_s });

    TfrmDepoStokHareket hareket;
    hareket.show();
    ASSERT_TRUE(QTest::qWaitFor([&hareket] { return hareket.AdoDepoHareket.active(); }, 3000));
    ASSERT_EQ(hareket.AdoDepoHareket.recordCount(), 3);
    hepsiniYazdir(hareket, { u"MERKEZ DEPO"_s, u"Vida %50 İndirimli"_s, u"DEPO GİRİŞ"_s, u"DEPO ÇIKIŞ"_s });
    hareket.hide();

    TfrmStokAylikRapor1 aylik;
    aylik.show();
    ASSERT_TRUE(QTest::qWaitFor([&aylik] { return aylik.AdoStokRapor.active(); }, 3000));
    ASSERT_EQ(aylik.AdoStokRapor.recordCount(), 2) << "a purchase and a sale; no transfer";
    hepsiniYazdir(aylik, { u"Vida %50 İndirimli"_s, u"SATIS (ÇIKAN)"_s, QString::number(QDate::currentDate().year()) });
    EXPECT_EQ(islemYili, u'\'' + QString::number(QDate::currentDate().year()) + u" '"_s);
    aylik.hide();
}

} // namespace
