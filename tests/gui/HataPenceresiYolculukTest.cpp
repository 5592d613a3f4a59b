// The error window on the display, unscripted, as the program shows it: a statement that fails
// inside a write (a line's save, a posting step, any statement the SQL layer reports) opens the
// window only once the write is rolled back, so another workstation can write while the user
// reads it; outside a write it opens at once.
#include "core/ErrorU.h"
#include "core/posting/PostingHata.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErrorReport.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/support/KilitSupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class HataPenceresiYolculuk : public CariDbTest {
protected:
    // Closes the error window whenever it shows, noting whether the file's write lock was held
    // then and what it said.
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_baglanti = conn().connectionString();
        gozcu.setInterval(20);
        QObject::connect(&gozcu, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* pencere = qobject_cast<TfrmError*>(w);
                if (!pencere || !pencere->isVisible())
                    continue;
                ++acilan;
                kilitAltinda = kilitAltinda || !kilit::ikinciBaglantiYazabilir(m_baglanti);
                metin = pencere->mmHata->toPlainText();
                pencere->findChild<QPushButton*>(u"BTNKapat"_s)->click();
            }
        });
        gozcu.start();
    }
    void TearDown() override
    {
        gozcu.stop();
        CariDbTest::TearDown();
    }

    QTimer gozcu;
    int acilan = 0;
    bool kilitAltinda = false;
    QString metin;

private:
    QString m_baglanti;
};

TEST_F(HataPenceresiYolculuk, TheErrorWindowWaitsForTheRollbackOfTheWriteItFailedIn)
{
    ASSERT_FALSE(Dialogs::isScripted());
    const QString sql = u"UPDATE CARIHAREKET SET TUTAR=1"_s;
    const struct {
        const char* ad;
        std::function<void()> goster;
    } yollar[] = {
        { "a failed statement the SQL layer reports",
            [&] {
                try {
                    throw db::DbError(u"disk I/O error"_s, sql);
                } catch (...) {
                    ui::reportCurrentException();
                }
            } },
        { "a failed posting step", [&] { fnk_PostingHataGoster(db::DbError(u"disk I/O error"_s), sql); } },
        { "the window's own entry",
            [] {
                TfrmError::fnk_HataGoster({ u"HATA : "_s, u"disk I/O error"_s });
            } },
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.ad);
        acilan = 0;
        kilitAltinda = false;
        metin.clear();
        {
            db::Transaction tx(conn());
            hareketEkle({ { u"TUTAR"_s, 5.0 } });
            y.goster();
            // Shown here, the window would have run its own loop until the watch closed it.
            EXPECT_EQ(acilan, 0);
        } // rolled back
        ASSERT_TRUE(QTest::qWaitFor([this] { return acilan > 0; }, 3000));
        EXPECT_EQ(acilan, 1);
        EXPECT_FALSE(kilitAltinda);
        EXPECT_TRUE(metin.contains(u"disk I/O error"_s)) << metin.toStdString();
        EXPECT_TRUE(tabloResmi(tablo()).isEmpty());
    }
    // Outside a write: at once.
    acilan = 0;
    TfrmError::fnk_HataGoster({ u"HATA : "_s, u"bağlantı koptu"_s });
    EXPECT_EQ(acilan, 1);
    EXPECT_TRUE(metin.contains(u"bağlantı koptu"_s));
}

} // namespace
