/*
 * Builds the starting state for tests of the company window: the constructor creates the database,
 * connects to it, sets the login ids, loads the user and only then makes the window. The
 * connection, the ids and the user are program-wide, so the static helpers work on the same
 * database as the window, and a test can prepare rows before fnk_Hazirla and check them after a
 * click. The destructor clears what would otherwise reach the next test.
 */
#pragma once
// A database made by the wizard's creation run (company 1 "YENİ ŞİRKET" with period 1, the
// manager "tovre"), the manager's row loaded as the logged-in user and company 1, period 1 as
// the login, and a fresh company window.
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/DbKurulum.h"
#include "core/data/FonkDB.h"
#include "core/ui/SirketDonemIslemU.h"
#include "support/ProgramFolderSupport.h"

#include <gtest/gtest.h>
#include <memory>

class SirketDonemFixture : public ::testing::Test {
protected:
    SirketDonemFixture()
        : folder(false)
    {
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        TfrmDBaseCreate engine;
        DbKurulum::fnk_Calistir(
            { QStringLiteral("YENİ ŞİRKET"), {}, {}, {}, {}, QStringLiteral("1111111111"), QStringLiteral("TRY") },
            engine);
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        DBConnInfo.tabloAdi_SirketId = QStringLiteral("1");
        DBConnInfo.tabloAdi_DonemId = QStringLiteral("1");
        girisYap(QStringLiteral("tovre"));
        form = std::make_unique<TfrmSirketDonemIslem>();
    }
    ~SirketDonemFixture() override
    {
        // The window goes first, while the user dataset and the folder it works with still exist.
        form.reset();
        frmData().AKtifUser.close();
        // A company save fills these globals, so they are emptied for the next test.
        EFtrConnInfo = {};
        EIrsConnInfo = {};
    }

    // Loads the user's row without checking a password; an unknown name leaves the dataset empty.
    static void girisYap(const QString& kullanici)
    {
        TFonkDB::fnk_rsDataSQL(
            frmData().AKtifUser, QStringLiteral("SELECT * FROM vq_KULLANICI WHERE KULLANICIADI=?"), { kullanici });
    }
    static void sql(const QString& text, const QVariantList& params = {}) { DBConnInfo.AdoConn->exec(text, params); }
    // Returns the first column of the first row. No row gives an invalid QVariant, which reads as
    // 0, false or an empty text.
    static QVariant deger(const QString& text, const QVariantList& params = {})
    {
        auto st = DBConnInfo.AdoConn->query(text, params);
        return st->next() ? st->value(0) : QVariant();
    }
    // Every column of company 1 as stored.
    static QVariantList sirketSatiri()
    {
        auto st = DBConnInfo.AdoConn->query(QStringLiteral("SELECT * FROM vq_SIRKETKARTI WHERE SIRKETID=1"));
        QVariantList out;
        if (st->next())
            for (int i = 0; i < st->columnCount(); ++i)
                out << st->value(i);
        return out;
    }
    static QString sirketAlani(const QString& alan)
    {
        return deger(QStringLiteral("SELECT ") + alan + QStringLiteral(" FROM vq_SIRKETKARTI WHERE SIRKETID=1"))
            .toString();
    }

    ProgramFolder folder;
    std::unique_ptr<TfrmSirketDonemIslem> form;
};
