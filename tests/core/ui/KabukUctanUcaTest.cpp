// The program's start end to end, as its entry runs it, on a temporary program folder: the first
// start through the database wizard and the manager's automatic login to a ready main window, a
// private program folder, the menu and its tabs, the closing questions and the seed records; then
// a later start that stops on the company page once the company has a second period.
//
// Every modal window is answered from a polling timer, so the test never blocks: a modal window
// nobody expects, or one that stays open too long, fails the test and is closed.
#include "core/DBCreateU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LoginU.h"
#include "core/ui/MenuAgaci.h"
#include "core/ui/MenuSEC.h"
#include "platform/ui/LookupComboBox.h"
#include "support/NewRunSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kModalSuresi = 20000; // ms a modal window may stay before the test gives up on it

// Answers the modal windows of one start as they come up.
class ModalYanitlayici : public QObject {
public:
    // The wizard is showing (once).
    std::function<void()> sihirbaz;
    // The login window is showing; returns true once it has been answered. Unset: the window
    // is expected to close by itself.
    std::function<bool()> giris;

    bool sihirbazGoruldu = false;
    bool acilisGoruldu = false;

    ModalYanitlayici()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &ModalYanitlayici::bak);
        m_timer.start();
    }

private:
    void bak()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        if (m != m_son) {
            m_son = m;
            m_sure.start();
        }
        if (m == &frmDbCreate()) {
            if (!sihirbazGoruldu) {
                sihirbazGoruldu = true;
                // Before the wizard has made the database, nothing may be connected.
                EXPECT_EQ(frmData().Bagla_AdoMainConnect(), nullptr);
                if (sihirbaz)
                    sihirbaz();
                else
                    ADD_FAILURE() << "the database wizard opened";
            }
        } else if (m == &frmLogin()) {
            if (giris && giris())
                return;
        } else if (m->objectName() == u"frmAcilisForm"_s) {
            acilisGoruldu = true; // closes itself once its forms exist
        } else {
            ADD_FAILURE() << "unexpected modal window " << m->objectName().toStdString();
            m->close();
            return;
        }
        if (m_son && m_sure.elapsed() > kModalSuresi) {
            ADD_FAILURE() << "modal window stayed open: " << m->objectName().toStdString();
            if (m == &frmLogin())
                frmLogin().btnKapatClick();
            else
                m->close();
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_son;
    QElapsedTimer m_sure;
};

// The permission bits of a path.
int izinBitleri(const QString& yol)
{
    struct stat st {};
    return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The rows of one column, joined with "|".
QString sutun(const QString& sql)
{
    auto st = DBConnInfo.AdoConn->query(sql);
    QStringList out;
    while (st->next())
        out << st->value(0).toString();
    return out.join(u'|');
}

class KabukUctanUca : public ::testing::Test {
protected:
    KabukUctanUca()
        : m_eskiEv(qgetenv("ZELVO_HOME"))
    {
        qputenv("ZELVO_HOME", QFile::encodeName(m_klasor.path() + u"/Zelvo"_s));
        fnk_YeniCalismaDurumu();
    }
    ~KabukUctanUca() override
    {
        ana.reset();
        fnk_YeniCalismaDurumu();
        qputenv("ZELVO_HOME", m_eskiEv);
        if (HasFailure()) {
            m_klasor.setAutoRemove(false);
            std::cerr << "program folder kept: " << m_klasor.path().toStdString() << "\n";
        }
    }

    // The program's entry (FormCreate, show, FormShow), then the start-up timer's run with the
    // modal windows it nests; returns once that run is over.
    void baslat()
    {
        ana = std::make_unique<TfrmAnaForm>();
        ana->fnk_ProgramiBitir = [this](int kod) { cikisKodu = kod; };
        ana->FormCreate();
        ana->show();
        ana->FormShow();
        ASSERT_TRUE(ana->tmrShow->isActive()) << "the start stopped before the login";
        // The timer's run nests the login and the splash; the wait looks again only after it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ana->tmrShow->isActive(); }, 3 * kModalSuresi));
    }

    template <class T = QWidget> T* kontrol(const QString& ad) const
    {
        T* w = ana->findChild<T*>(ad);
        if (!w)
            ADD_FAILURE() << "no control " << ad.toStdString();
        return w;
    }
    QTabWidget* sayfalar() const { return kontrol<QTabWidget>(u"pageCtrlMain"_s); }
    QString etiket(const QString& ad) const
    {
        const QLabel* l = kontrol<QLabel>(ad);
        return l ? l->text() : QString();
    }

    std::unique_ptr<TfrmAnaForm> ana;
    int cikisKodu = -1;

private:
    QTemporaryDir m_klasor;
    QByteArray m_eskiEv;
};

// The wizard as the user fills it: a company name, the pages in turn, create.
void sihirbaziDoldur()
{
    TfrmDbCreate& w = frmDbCreate();
    EXPECT_EQ(w.pageMain->currentWidget(), w.tab_sirketOlustur);
    w.edtSirketAdi->setText(u"Çağrı Gıda Ltd. Şti."_s);
    w.btnDevamClick();
    w.cxButton3Click();
    w.btn_SirketOlustClick();
}

} // namespace

TEST_F(KabukUctanUca, FirstStartThenALaterStartWithASecondPeriod)
{
    // ---- first start: no data file, the wizard, the manager logs in by himself
    {
        Dialogs::ScriptedAnswers script;
        ModalYanitlayici y;
        y.sihirbaz = sihirbaziDoldur;
        baslat();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(y.sihirbazGoruldu);
        EXPECT_TRUE(y.acilisGoruldu);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    }
    ASSERT_TRUE(UserInfo.isLogin);
    EXPECT_EQ(cikisKodu, -1);
    EXPECT_TRUE(QFile::exists(AktifDizin.dir_Root + u"app-ayar.ini"_s));

    // The program folder and everything in it are the user's alone: folders 0700, files 0600.
    {
        const QString kok = QDir::cleanPath(AktifDizin.dir_Root);
        EXPECT_EQ(kok, QDir::cleanPath(qEnvironmentVariable("ZELVO_HOME")));
        EXPECT_EQ(izinBitleri(kok), 0700);
        QStringList dosyalar;
        QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            const QString ad = yol.mid(kok.size() + 1);
            if (it.fileInfo().isDir()) {
                EXPECT_EQ(izinBitleri(yol), 0700) << ad.toStdString();
            } else {
                EXPECT_EQ(izinBitleri(yol), 0600) << ad.toStdString();
                dosyalar << ad;
            }
        }
        // Among them the settings, the login record and the data files.
        for (const QString& ad : { u"app-ayar.ini"_s, u"app-data/zrk-system.fdata"_s,
                 QDir(kok).relativeFilePath(TfrmData::fnk_VeriDosyasi()) })
            EXPECT_TRUE(dosyalar.contains(ad)) << ad.toStdString() << " in " << dosyalar.join(u' ').toStdString();
        EXPECT_EQ(izinBitleri(QDir::cleanPath(AktifDizin.dir_dbYedek)), 0700);
    }

    EXPECT_EQ(ana->windowTitle(), u"Kordavin Zelvo - ver: 3.0.07 - Access"_s);
    EXPECT_EQ(etiket(u"lblProgramAdi_Alt"_s), ana->windowTitle());
    EXPECT_EQ(etiket(u"lblSirketAdiBaslik"_s), u"Şirket Adı :"_s);
    EXPECT_EQ(etiket(u"lblSirketAdi"_s), u"Çağrı Gıda Ltd. Şti."_s);
    EXPECT_EQ(etiket(u"lblKullaniciAdi"_s), u"tovre"_s);
    EXPECT_EQ(etiket(u"lblClientServer"_s), u"SERVER"_s);
    const QList<QLabel*> etiketler = kontrol(u"pnlAltPanel"_s)->findChildren<QLabel*>();
    EXPECT_TRUE(
        std::any_of(etiketler.begin(), etiketler.end(), [](const QLabel* l) { return l->text() == u"Kullanıcı :"_s; }));

    QTabWidget* pc = sayfalar();
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->count(), 1);
    EXPECT_EQ(pc->tabText(0), u" BAŞLANGIÇ "_s);
    QTreeWidget* menu = kontrol<QTreeWidget>(u"TreeViewMenu"_s);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->topLevelItemCount(), 17);
    for (int i = 0; i < menu->topLevelItemCount(); ++i)
        EXPECT_FALSE(menu->topLevelItem(i)->icon(0).isNull()) << menu->topLevelItem(i)->text(0).toStdString();
    // An area's sub-menu opens beside the menu panel at its full width, not over it.
    auto* agac = ana->findChild<MenuAgaci*>();
    ASSERT_NE(agac, nullptr);
    agac->fnkMenuSECAltMenu(200);
    QTest::qWait(50);
    const QWidget* alt = agac->pnlAltMenu();
    EXPECT_TRUE(alt->isVisible());
    EXPECT_EQ(alt->width(), alt->minimumWidth());
    EXPECT_GE(alt->mapTo(ana.get(), QPoint(0, 0)).x(),
        agac->SVMenu()->mapTo(ana.get(), QPoint(agac->SVMenu()->width(), 0)).x());

    // The seed records of the company and period were written after the login.
    const struct {
        QString sql;
        QString rows;
    } tohumlar[] = {
        { u"SELECT Unvan FROM vq_1_1_ChKart ORDER BY CARIID"_s,
            u"ÖRNEK CARİ|DEVİR CARİ HESABI|ÖRNEK PERSONEL|GELİR/GİDER HESABI|PERAKENDE KASİYER "_s },
        { u"SELECT KASABANKAADI FROM vq_1_1_KASABANKATANIM ORDER BY KASABANKATURU"_s,
            u"MERKEZ KASA|YENİ BANKA|POS HESABI"_s },
        { u"SELECT DEPOADI FROM vq_1_1_DEPOTANIM"_s, u"MERKEZ DEPO"_s },
        { u"SELECT PARABIRIMID FROM vq_1_1_dvz_PARABIRIMLIST WHERE VARSAYILAN=1"_s, u"TRY"_s },
        { u"SELECT COUNT(*) FROM vq_1_1_dvz_PARABIRIMLIST"_s, u"5"_s },
        { u"SELECT COUNT(*) FROM vq_1_1_StokKart WHERE StokTurKodu=5"_s, u"8"_s },
        { u"SELECT STOKADI FROM vq_1_1_StokKart WHERE StokTurKodu=0"_s, u"YENİ STOK KARTI"_s },
        { u"SELECT TANIM_KODU FROM vq_1_1_TANIMLAR WHERE TANIM_TURU='ServisDurumKodu' ORDER BY TANIMID"_s,
            u"BEKLE|TAMAM"_s },
    };
    for (const auto& t : tohumlar)
        EXPECT_EQ(sutun(t.sql), t.rows) << t.sql.toStdString();

    // The same list chosen twice is one tab; closing it asks, "Hayır" keeps it.
    fnkMenuSEC(101);
    fnkMenuSEC(101);
    ASSERT_EQ(pc->count(), 2);
    EXPECT_EQ(pc->currentIndex(), 1);
    EXPECT_EQ(pc->tabText(1), u"Cari Listesi"_s);
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrNo };
        emit pc->tabCloseRequested(1);
        EXPECT_EQ(script.texts(), QStringList { u"Cari Listesi\rKapatmak istiyor musunuz?"_s });
    }
    EXPECT_EQ(pc->count(), 2);
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrYes };
        emit pc->tabCloseRequested(1);
    }
    EXPECT_EQ(pc->count(), 1);

    // Closing the window asks too: "Hayır" keeps the program, "Evet" ends it.
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrNo };
        EXPECT_FALSE(ana->close());
        EXPECT_EQ(script.texts(), QStringList { u"Programı Kapatmak İstediğinize Emin misiniz?\r"_s });
        EXPECT_TRUE(ana->isVisible());
    }
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrYes };
        EXPECT_TRUE(ana->close());
    }

    // ---- a later start: the company has a second period, so the login waits for a choice
    DBConnInfo.AdoConn->exec(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (1, '2099')"_s);
    ana.reset();
    fnk_YeniCalismaDurumu();
    {
        Dialogs::ScriptedAnswers script;
        ModalYanitlayici y;
        QString sayfa, donem;
        QVariant donemId;
        y.giris = [&] {
            auto* pcLogin = frmLogin().findChild<QStackedWidget*>(u"pcLogin"_s);
            if (!pcLogin || pcLogin->currentWidget()->objectName() != u"tbSirketSec"_s)
                return false; // the automatic login has not had its turn yet
            auto* cb = frmLogin().findChild<ui::LookupComboBox*>(u"cb_DonemSec"_s);
            donemId = cb->keyValue();
            donem = cb->currentText();
            sayfa = pcLogin->currentWidget()->objectName();
            frmLogin().btnKapatClick(); // the user leaves without logging in
            return true;
        };
        baslat();
        EXPECT_FALSE(y.sihirbazGoruldu);
        EXPECT_FALSE(y.acilisGoruldu);
        EXPECT_EQ(sayfa, u"tbSirketSec"_s);
        EXPECT_EQ(donemId.toInt(), 2);
        EXPECT_EQ(donem, u"2099"_s);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    }
    // Leaving the login ends the program before the menu is built.
    EXPECT_FALSE(UserInfo.isLogin);
    EXPECT_EQ(cikisKodu, 0);
    EXPECT_EQ(ana->findChild<QTreeWidget*>(u"TreeViewMenu"_s), nullptr);
}
