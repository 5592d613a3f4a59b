// TFonk's numbering on the shared connection: the active company's counter table, this year.
#include "core/ProgramState.h"
#include "core/ui/FonkU.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(FonkNumara, NumbersTheActiveCompanysCountersOfThisYear)
{
    ProgramFolder folder(false);
    CompanyDb db;
    DBConnInfo.AdoConn = &db.conn();
    AktifTabloOnEki = kTestCompanyPrefix;

    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariKoduTXT"_s, false), u"000001"_s);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariKoduTXT"_s, true), u"000001"_s);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariKoduTXT"_s, false), u"000002"_s);
    auto st = db.conn().query(u"SELECT SAYI FROM vq_1_1_Kodlar WHERE KODADI='CariKoduTXT' AND YIL=?"_s,
                              {QString::number(QDate::currentDate().year())});
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0), 1);
    EXPECT_EQ(TFonk::fnk_OneSifirKoy(12345, 3), u"12345"_s);

    DBConnInfo.AdoConn = nullptr; // and the data module has no main connection either
    EXPECT_THROW(TFonk::fnk_OtoKodVer(u"CariKoduTXT"_s, true), db::DbError);
}
