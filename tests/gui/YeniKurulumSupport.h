#pragma once
// A program folder with the company the database wizard has just made ("MERKEZ MAĞAZA" and its
// period), connected as the program connects at start, with no one logged in; the login's traces
// go again at the end.
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/DbKurulum.h"
#include "support/ProgramFolderSupport.h"

#include <gtest/gtest.h>

class YeniKurulumTest : public ::testing::Test {
protected:
    YeniKurulumTest()
        : folder(false)
    {
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        TfrmDBaseCreate engine;
        DbKurulum::fnk_Calistir(
            { QStringLiteral("MERKEZ MAĞAZA"), {}, {}, {}, {}, QStringLiteral("1111111111"), QStringLiteral("TRY") },
            engine);
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        UserInfo = {};
    }
    ~YeniKurulumTest() override
    {
        frmData().AKtifUser.close();
        frmData().AktifSirket.close();
        UserInfo = {};
        EFtrConnInfo = {};
        EIrsConnInfo = {};
        SystemLog = {};
    }
    static void sql(const QString& text, const QVariantList& params = {}) { DBConnInfo.AdoConn->exec(text, params); }

    ProgramFolder folder;
};
