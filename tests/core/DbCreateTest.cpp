// The database wizard and the start-up that opens it: a new embedded database with its first
// company, period and manager, the check of an existing one, the upgrade marker, and failures.
#include "core/Baslangic.h"
#include "core/DBCreateU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/ProgramFolderSupport.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class DbCreateTest : public ::testing::Test {
protected:
    DbCreateTest() : folder(false) { fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR)); }

    std::unique_ptr<db::Connection> data()
    {
        return db::Connection::open(TfrmData::fnk_ConnString({}, DBConnInfo));
    }
    QVariant scalar(const QString& sql)
    {
        auto st = data()->query(sql);
        return st->next() ? st->value(0) : QVariant();
    }
    void touchMarker() { QFile(AktifDizin.dir_Root + u"_update.file"_s).open(QIODevice::WriteOnly); }

    ProgramFolder folder;
    TfrmDbCreate wizard;
};

} // namespace

TEST_F(DbCreateTest, NewDatabaseGetsFirstCompanyPeriodAndManager)
{
    wizard.fnk_Hazirla();
    EXPECT_EQ(wizard.pageMain->currentWidget(), wizard.tab_sirketOlustur);
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_sirketbilgi1);
    EXPECT_EQ(wizard.edtSirketAdi->text(), u"YENİ ŞİRKET"_s);
    wizard.edtSirketAdi->setText(u"Ayşe'nin Mağazası"_s);
    wizard.edt_Sehir->setText(u"İzmir"_s);
    wizard.btnDevamClick();
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_ekbilgiler);
    wizard.cxButton1Click();
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_sirketbilgi1);
    wizard.btnDevamClick();
    wizard.cxButton3Click();
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_moduller);
    Dialogs::ScriptedAnswers script;
    wizard.btn_SirketOlustClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    auto c = data();
    auto st = c->query(u"SELECT SIRKETID, SIRKETADI, SEHIR1, VERGINO, PARABIRIMID, SILINDI FROM VQ_SIRKETKARTI"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toString(), u"Ayşe'nin Mağazası"_s);
    EXPECT_EQ(st->value(2).toString(), u"İzmir"_s);
    EXPECT_EQ(st->value(3).toString(), u"1111111111"_s);
    EXPECT_EQ(st->value(4).toString(), u"TRY"_s);
    EXPECT_EQ(st->value(5).toInt(), 0);
    EXPECT_FALSE(st->next());
    EXPECT_EQ(scalar(u"SELECT DONEMKODU || '/' || BAGLISIRKETID FROM VQ_SIRKETDONEM"_s).toString(),
              QString::number(QDate::currentDate().year()) + u"/1"_s);
    EXPECT_EQ(scalar(u"SELECT KULLANICIADI || SIFRE || ADMIN || AKTIF || ADISOYADI FROM VQ_KULLANICI"_s).toString(),
              u"tovretovre11Yönetici Hesap"_s);
    // Company tables exist for company 1, period 1.
    EXPECT_NE(c->tableInfo(u"vq_1_1_CARIHAREKET"_s), nullptr);
    EXPECT_NE(c->tableInfo(u"VQ_1_1_CHKART"_s), nullptr);
    EXPECT_TRUE(wizard.mmInfo->toPlainText().contains(u"vq_1_1_CARIHAREKET"_s));
}

TEST_F(DbCreateTest, CheckOfACompleteDatabaseAddsNothing)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    const QVariant tables = scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master"_s);

    TfrmDbCreate again;
    again.fnk_Hazirla();
    EXPECT_EQ(again.pageMain->currentWidget(), again.tab_createDB);
    EXPECT_FALSE(again.tmrCreateAll->isActive());
    again.btnCreateAllClick();
    EXPECT_EQ(scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master"_s), tables);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETKARTI"_s).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_KULLANICI"_s).toInt(), 1);
    const QStringList lines = again.mmInfo->toPlainText().split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& l : lines)
        EXPECT_TRUE(l.endsWith(u" ZATEN VAR"_s)) << l.toStdString();
}

TEST_F(DbCreateTest, EveryPeriodOfEveryCompanyGetsItsTables)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    {
        auto c = data();
        c->exec(u"INSERT INTO VQ_SIRKETKARTI (SIRKETADI) VALUES ('İkinci')"_s);
        c->exec(u"INSERT INTO VQ_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (1, '2027'), (2, '2026'), (2, '2027')"_s);
        c->exec(u"INSERT INTO VQ_SIRKETDONEM (BAGLISIRKETID, DONEMKODU, SILINDI) VALUES (2, 'silinmiş', 1)"_s);
    }
    TfrmDbCreate check;
    check.fnk_Hazirla();
    check.btnCreateAllClick();
    auto c = data();
    for (const char16_t* p : {u"VQ_1_1_", u"VQ_1_2_", u"VQ_2_3_", u"VQ_2_4_"})
        EXPECT_NE(c->tableInfo(QString::fromUtf16(p) + u"STOKKART"_s), nullptr) << QString::fromUtf16(p).toStdString();
    EXPECT_EQ(c->tableInfo(u"VQ_2_5_STOKKART"_s), nullptr);
}

TEST_F(DbCreateTest, EmptyCompanyNameStops)
{
    wizard.fnk_Hazirla();
    wizard.edtSirketAdi->setText(u"   "_s);
    Dialogs::ScriptedAnswers script;
    wizard.btn_SirketOlustClick();
    EXPECT_EQ(script.texts(), QStringList{u"Şirket Adı yetersiz!"_s});
    EXPECT_EQ(wizard.pageMain->currentWidget(), wizard.tab_sirketOlustur);
    EXPECT_FALSE(QFile::exists(TfrmData::fnk_VeriDosyasi()));
}

TEST_F(DbCreateTest, FailedFirstRowsLeaveNoHalfDatabaseAndTheButtonsWork)
{
    // A data file whose user table refuses rows: the company and period written before it must go too.
    {
        db::Connection::createDatabaseFile(TfrmData::fnk_ConnString({}, DBConnInfo));
        auto c = data();
        c->exec(u"CREATE TABLE VQ_KULLANICI (ZRKID integer, KULLANICIID INTEGER PRIMARY KEY, SILINDI BIT NOT NULL "
                "DEFAULT 0, ADMIN BIT NOT NULL DEFAULT 0)"_s);
        c->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON VQ_KULLANICI BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END"_s);
    }
    wizard.fnk_Hazirla();
    EXPECT_EQ(wizard.pageMain->currentWidget(), wizard.tab_createDB);
    Dialogs::ScriptedAnswers script;
    wizard.btnCreateAllClick();
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"yazılamadı"_s)) << script.texts()[0].toStdString();
    EXPECT_TRUE(wizard.btnCreateAll->isEnabled());
    EXPECT_TRUE(wizard.btnKapat->isEnabled());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETKARTI"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETDONEM"_s).toInt(), 0);
}

TEST_F(DbCreateTest, ServerDatabaseNameIsQuotedAndChecked)
{
    EXPECT_EQ(DbKurulum::fnk_CreateDatabaseSQL(u"Zelvo3"_s),
              u" CREATE DATABASE [Zelvo3]  ON (NAME = [Zelvo3_dat], FILENAME = 'C:\\KordavinDB\\Zelvo3.mdf',   SIZE = 10,"
              "  MAXSIZE = UNLIMITED,   FILEGROWTH = 5 )LOG ON( NAME = [Zelvo3_log],   FILENAME = "
              "'C:\\KordavinDB\\Zelvo3.ldf',   SIZE = 10MB,   MAXSIZE = UNLIMITED,   FILEGROWTH = 50MB )  COLLATE "
              "Turkish_CI_AS "_s);
    for (const char16_t* bad : {u"", u"a b", u"x]; DROP DATABASE y--", u"1abc", u"Zelvo'3"})
        EXPECT_THROW(DbKurulum::fnk_CreateDatabaseSQL(QString::fromUtf16(bad)), db::DbError);
    EXPECT_TRUE(DbKurulum::fnk_GecerliVeriTabaniAdi(u"zelvo_2026"_s));
}

TEST_F(DbCreateTest, StartWithoutDataFileRunsTheWizardThenConnects)
{
    touchMarker();
    int shown = 0;
    const BaslangicSonucu r = fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [&] {
        ++shown;
        wizard.fnk_Hazirla();
        wizard.btn_SirketOlustClick();
    });
    EXPECT_TRUE(r.baglandi) << r.hata.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ProgramInfo.guncellemeYapildiMi);
    EXPECT_FALSE(QFile::exists(folder.root() + u"_update.file"_s));
    ASSERT_NE(frmData().Bagla_AdoMainConnect(), nullptr);
    EXPECT_NE(frmData().Bagla_AdoMainConnect()->tableInfo(u"VQ_1_1_CARIHAREKET"_s), nullptr);

    // A second start on the complete database does not open the wizard.
    frmData().closeMain();
    const BaslangicSonucu again = fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [&] { ++shown; });
    EXPECT_TRUE(again.baglandi);
    EXPECT_EQ(shown, 1);
}

TEST_F(DbCreateTest, UpgradeMarkerStartsTheCheckByItself)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    data()->exec(u"ALTER TABLE VQ_1_1_CHKART DROP COLUMN TEL1"_s);
    touchMarker();
    TfrmDbCreate check;
    check.fnk_Hazirla();
    EXPECT_EQ(check.pageMain->currentWidget(), check.tab_createDB);
    ASSERT_TRUE(check.tmrCreateAll->isActive());
    EXPECT_EQ(check.tmrCreateAll->interval(), 1000);
    check.tmrCreateAllTimer();
    EXPECT_NE(data()->tableInfo(u"VQ_1_1_CHKART"_s)->indexOf(u"TEL1"_s), -1);
}
