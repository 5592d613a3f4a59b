// The company window over a wizard-made database: only the manager opens it, the period rules
// (rename, soft delete with its refusals, the next period with its tables and seeds), saving with
// the test-environment service addresses, and the window's pages.
#include "SirketDonemFixture.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/IlkKayitlar.h"
#include "core/data/SirketDonemKurallari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/SirketSecU.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class SirketDonemIslem : public SirketDonemFixture {
protected:
    // Adds a period behind the window's back and returns its id. The window's adoDonem doesn't
    // list it until it is requeried. Only the row is made, without any period tables.
    int ikinciDonem()
    {
        sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (1, '2031')"_s);
        return DBConnInfo.AdoConn->lastInsertId();
    }
    QString donemAdi(int id)
    {
        return deger(u"SELECT DONEMKODU FROM vq_SIRKETDONEM WHERE DONEMID=?"_s, { id }).toString();
    }
    // The period row stays after a delete, so the flag is what tells. A NULL flag, as well as a
    // missing row, reads as not deleted.
    bool silindi(int id) { return deger(u"SELECT SILINDI FROM vq_SIRKETDONEM WHERE DONEMID=?"_s, { id }).toBool(); }
};

TEST_F(SirketDonemIslem, OnlyTheManagerOpensTheWindow)
{
    // An active user with a proper row, so the refusal can only come from not being the manager.
    sql(u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, AKTIF) VALUES ('ali', 'ali123', 1)"_s);
    girisYap(u"ali"_s);
    Dialogs::ScriptedAnswers script;
    EXPECT_FALSE(form->fnk_Hazirla());
    EXPECT_EQ(script.texts(), QStringList { u"bu işlem için yönetici tovre yetkisi gereklidir"_s });
    // The refusal comes before any data is opened, so the company rows are not loaded for this
    // user.
    EXPECT_FALSE(form->adoSirket.active());

    girisYap(u"tovre"_s);
    EXPECT_TRUE(form->fnk_Hazirla());
    EXPECT_EQ(form->adoSirket.fieldByName(u"SIRKETADI"_s)->asString(), u"YENİ ŞİRKET"_s);
    EXPECT_EQ(form->adoDonem.recordCount(), 1);
}

// The length is judged after trimming: "  ab  " is six characters as typed but two once trimmed,
// so it is refused, while " 2025-A " is stored as "2025-A".
TEST_F(SirketDonemIslem, RenameTakesOnlyNamesOfThreeOrMoreCharacters)
{
    ASSERT_TRUE(form->fnk_Hazirla());
    const QString once = donemAdi(1);
    struct Durum {
        const char16_t* yazilan; // nullptr: cancelled
        const char16_t* beklenen; // nullptr: unchanged
    } const durumlar[] = {
        { u"24", nullptr },
        { u"  ab  ", nullptr },
        { nullptr, nullptr },
        { u" 2025-A ", u"2025-A" },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazilan ? QString::fromUtf16(d.yazilan).toStdString() : "cancel");
        // Read again for each case, so a refused name is compared with the one in force just
        // before the click.
        const QString oncekiAd = donemAdi(1);
        Dialogs::ScriptedAnswers script;
        if (d.yazilan)
            script.pushText(QString::fromUtf16(d.yazilan));
        else
            script.pushTextCancel();
        form->btnDonemGuncelleClick();
        // Exactly one dialog, the input box itself: a name that is too short is dropped without a
        // message, just like a cancel.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, u"Dönem adı"_s);
        EXPECT_EQ(script.shown()[0].text, u"Dönem Adı Girin :"_s);
        EXPECT_EQ(donemAdi(1), d.beklenen ? QString::fromUtf16(d.beklenen) : oncekiAd);
    }
    // Makes sure the accepted case really changed the name; without it, a table of nothing but
    // refusals would also pass.
    EXPECT_NE(once, donemAdi(1));
}

// A rename or delete writes the period row only: the company's typed changes stay unsaved (and
// on screen) until "KAYDET".
TEST_F(SirketDonemIslem, RenameAndDeleteLeaveTheCompanysTypedChangesUnsaved)
{
    ASSERT_TRUE(form->fnk_Hazirla());
    const int ikinci = ikinciDonem();
    form->adoDonem.requery();
    // A snapshot of the whole stored row, so an early save of any column would show, not only of
    // the name typed below.
    const QVariantList kayitli = sirketSatiri();
    form->adoSirket.edit();
    form->adoSirket.fieldByName(u"SIRKETADI"_s)->setValue(u"YAZILAN AD"_s);

    // Rename and delete act on the row where adoDonem stands, so the cursor is placed before each
    // click.
    ASSERT_TRUE(form->adoDonem.locate(u"DONEMID"_s, 1));
    {
        Dialogs::ScriptedAnswers script;
        script.pushText(u"2030-B"_s);
        form->btnDonemGuncelleClick();
    }
    EXPECT_EQ(donemAdi(1), u"2030-B"_s);
    EXPECT_EQ(sirketSatiri(), kayitli);

    ASSERT_TRUE(form->adoDonem.locate(u"DONEMID"_s, ikinci));
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrYes };
        form->btnDonemSilClick();
    }
    EXPECT_TRUE(silindi(ikinci));
    EXPECT_EQ(sirketSatiri(), kayitli);
    // The other half of the rule: the edit is neither saved nor thrown away, even though the
    // period list has changed meanwhile.
    EXPECT_EQ(form->adoSirket.fieldByName(u"SIRKETADI"_s)->asString(), u"YAZILAN AD"_s);
}

TEST_F(SirketDonemIslem, DeletingRefusesTheOnlyAndTheLoggedInPeriodAndLeavesTablesAlone)
{
    // The only period, logged in to: refused before any question.
    ASSERT_TRUE(form->fnk_Hazirla());
    {
        // No answer is scripted, and the single message is the refusal: the check for the
        // logged-in period runs before the question.
        Dialogs::ScriptedAnswers script;
        form->btnDonemSilClick();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.texts()[0].startsWith(u"Şu an giriş yapılmış olan dönem SİLİNEMEZ."_s));
        EXPECT_FALSE(silindi(1));
    }
    // The only period of a company not logged in to: asked, then "Tek Dönem var".
    DBConnInfo.tabloAdi_DonemId = u"9"_s;
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrYes };
        form->btnDonemSilClick();
        // The question comes first and the refusal second, so the count of periods is looked at
        // only after "Evet".
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].text,
            u"ÖNEMLİ DİKKAT! \r"_s + donemAdi(1)
                + u" Seçili Dönemi Silmek Üzeresiniz.\r Silme işleminde DÖNEM VERİLERİ "
                  "SİLİNİR\rSilme işlemine devam etmek istiyor musunuz."_s);
        EXPECT_EQ(script.shown()[0].dlgType, DlgType::Warning);
        EXPECT_EQ(script.texts()[1], u"Tek Dönem var. SİLİNEMEZ"_s);
        EXPECT_FALSE(silindi(1));
    }
    // Two periods: "Hayır" keeps it, "Evet" soft-deletes it; its tables stay.
    DBConnInfo.tabloAdi_DonemId = u"1"_s;
    const int ikinci = ikinciDonem();
    form->adoDonem.requery();
    ASSERT_TRUE(form->adoDonem.locate(u"DONEMID"_s, ikinci));
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrNo };
        form->btnDonemSilClick();
        EXPECT_FALSE(silindi(ikinci));
    }
    {
        Dialogs::ScriptedAnswers script { Dialogs::mrYes };
        form->btnDonemSilClick();
        // A successful delete says nothing more: the only dialog is the question.
        EXPECT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(silindi(ikinci));
        // The list went from two rows to one although the row is still in the table: adoDonem
        // leaves out soft-deleted periods and is refreshed by the delete.
        EXPECT_EQ(form->adoDonem.recordCount(), 1);
        EXPECT_TRUE(DBConnInfo.AdoConn->tableInfo(u"vq_1_1_CARIHAREKET"_s));
    }
}

// The new name is the next free year, with deleted periods counted as taken. With 2030 in use and
// 2031 deleted, the new period is 2032.
TEST_F(SirketDonemIslem, NewPeriodGetsItsTablesNowAndItsSeedsAtItsFirstLogin)
{
    ASSERT_TRUE(form->fnk_Hazirla());
    const QString yil = QString::number(QDate::currentDate().year());
    // The creation run names the first period after the current year, and the names expected below
    // are counted from it.
    ASSERT_EQ(donemAdi(1), yil);
    // A deleted period keeps its name from being used again.
    sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU, SILINDI) VALUES (1, ?, 1)"_s,
        { QString::number(yil.toInt() + 1) });
    Dialogs::ScriptedAnswers script { Dialogs::mrYes };
    form->btnYeniDonemClick();
    const QString yeniAd = QString::number(yil.toInt() + 2);
    // Two dialogs: the question, which already names the new period, and a closing message after
    // it was added.
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[0].startsWith(u"\""_s + yeniAd + u"\" dönemi eklenecek."_s));
    const int yeni = deger(u"SELECT DONEMID FROM vq_SIRKETDONEM WHERE DONEMKODU=?"_s, { yeniAd }).toInt();
    // A missing row would give id 0 here and make the table prefix below meaningless, so the test
    // stops.
    ASSERT_GT(yeni, 0);
    EXPECT_EQ(form->adoDonem.recordCount(), 2);
    // The cursor moves to the new period, so a rename or delete right after it would act on that
    // one.
    EXPECT_EQ(form->adoDonem.fieldByName(u"DONEMID"_s)->asInteger(), yeni);

    // Period tables are named by company id and then period id, so period 2 of company 1 has the
    // prefix vq_1_2_.
    const QString onEk = u"vq_1_"_s + QString::number(yeni) + u"_"_s;
    for (const QString& t : { u"CARIHAREKET"_s, u"CHKART"_s, u"KASABANKATANIM"_s })
        EXPECT_TRUE(DBConnInfo.AdoConn->tableInfo(onEk + t)) << qPrintable(t);
    EXPECT_EQ(deger(u"SELECT COUNT(*) FROM "_s + onEk + u"CHKART"_s).toInt(), 0); // nothing carried over

    // Stands in for logging in to the new period: fnk_IlkKayitlar fills the tables that this
    // global prefix points to, so it must be set first.
    AktifTabloOnEki = onEk;
    ASSERT_TRUE(fnk_IlkKayitlar());
    EXPECT_GT(deger(u"SELECT COUNT(*) FROM "_s + onEk + u"KASABANKATANIM"_s).toInt(), 0);
    EXPECT_EQ(deger(u"SELECT COUNT(*) FROM "_s + onEk + u"DVZ_PARABIRIMLIST"_s).toInt(), 5);

    // "Hayır" adds nothing.
    Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
    form->btnYeniDonemClick();
    // Three rows are the first period, the deleted one and the one just added. The count ignores
    // SILINDI, so a fourth row would show in any state.
    EXPECT_EQ(deger(u"SELECT COUNT(*) FROM vq_SIRKETDONEM"_s).toInt(), 3);
}

TEST_F(SirketDonemIslem, NewPeriodWithoutItsTablesIsTakenBack)
{
    QFile::remove(AktifDizin.dir_Root + u"db-zelvo-opt.fdata"_s); // the engine cannot start
    const int once = deger(u"SELECT COUNT(*) FROM vq_SIRKETDONEM"_s).toInt();
    // The failure reaches the caller as an exception, and the period row is gone again by then.
    // Otherwise the company would list a period that has no tables to log in to.
    EXPECT_THROW(fnk_YeniDonemEkle(1, u"2040"_s), std::exception);
    EXPECT_EQ(deger(u"SELECT COUNT(*) FROM vq_SIRKETDONEM"_s).toInt(), once);
}

TEST_F(SirketDonemIslem, SavingFillsEmptyServiceAddressesAndSetsTheLoggedInCompanysConnection)
{
    // Covers the forms an address can have: empty, NULL and only blanks all count as missing and
    // are filled, while a real address with blanks around it is kept. The connector id 3 is there
    // to be changed by the save.
    sql(u"UPDATE vq_SIRKETKARTI SET EFTR_DEFWSDL='', EFTR_DEFURL=NULL, EIRS_DEFWSDL='  ', "
        "EIRS_DEFURL=' https://ozel.example/irs.svc ', EIRS_USEWDSL=1, EFATURA_KONNEKTORID=3"_s);
    // The base address has to be in the ini file before the save, which builds the missing service
    // addresses from it.
    fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EDonusumTest"_s, u"Adres"_s, u"https://test.entegrator.example"_s, 0,
                  true, false);
    ASSERT_TRUE(form->fnk_Hazirla());
    Dialogs::ScriptedAnswers script;
    form->btnKaydetClick();
    EXPECT_TRUE(script.shown().empty());
    const QString kok = u"https://test.entegrator.example/EFaturaEDM21ea/"_s;
    EXPECT_EQ(sirketAlani(u"EFTR_DEFWSDL"_s), kok + u"EFaturaEDM.svc?singleWsdl"_s);
    EXPECT_EQ(sirketAlani(u"EFTR_DEFURL"_s), kok + u"EFaturaEDM.svc"_s);
    EXPECT_EQ(sirketAlani(u"EIRS_DEFWSDL"_s), kok + u"EIrsaliyeEDM.svc?singleWsdl"_s);
    // The stored text keeps its blanks because the save only fills missing addresses; the trimming
    // is done for the connection settings, as the check of EIrsConnInfo below shows.
    EXPECT_EQ(sirketAlani(u"EIRS_DEFURL"_s), u" https://ozel.example/irs.svc "_s);
    // Stored as 3 before the save, so the save itself sets the connector to 1.
    EXPECT_EQ(sirketAlani(u"EFATURA_KONNEKTORID"_s), u"1"_s);
    EXPECT_EQ(EFtrConnInfo.cnn_defURL, kok + u"EFaturaEDM.svc"_s);
    EXPECT_EQ(EIrsConnInfo.cnn_defURL, u"https://ozel.example/irs.svc"_s);
    EXPECT_TRUE(EIrsConnInfo.cnn_UseWSDL);

    // Another company's save leaves the running program's settings alone.
    sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, EFTR_DEFURL) VALUES ('İKİNCİ', 'https://baska.example/')"_s);
    // Prepared again so that the company inserted behind the window's back is in the list and can
    // be located.
    ASSERT_TRUE(form->fnk_Hazirla());
    ASSERT_TRUE(form->adoSirket.locate(u"SIRKETADI"_s, u"İKİNCİ"_s));
    form->btnKaydetClick();
    // Company 1 is still the logged-in one. Had the save taken over the second company's address,
    // the running program would send its e-documents through the wrong service.
    EXPECT_EQ(EFtrConnInfo.cnn_defURL, kok + u"EFaturaEDM.svc"_s);
}

TEST_F(SirketDonemIslem, PagesCompanyListAndPicker)
{
    sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI) VALUES ('İKİNCİ')"_s);
    sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, SILINDI) VALUES ('SİLİNMİŞ', 1)"_s);
    // Counts on the first company inserted above having received id 2; the picker check at the end
    // confirms it.
    sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (2, '2030')"_s);
    ASSERT_TRUE(form->fnk_Hazirla());
    auto* sayfalar = form->findChild<QTabWidget*>(u"pcSirket"_s);
    ASSERT_TRUE(sayfalar);
    QStringList basliklar;
    for (int i = 0; i < sayfalar->count(); ++i)
        basliklar << sayfalar->tabText(i);
    EXPECT_EQ(basliklar,
        (QStringList { u"Şirket Bilgiler"_s, u"Çalışma Dönemi "_s, u"E-Dönüşüm Ayarları"_s, u"E-Dönüşüm Bağlantı"_s,
            u"Diğer"_s }));
    // Three company rows are stored, but the deleted one is not listed.
    EXPECT_EQ(form->adoSirket.recordCount(), 2);
    // Moving in the side list loads that company's periods.
    form->adoSirket.last();
    // Only the period of company 2 remains in the list: moving the cursor is enough to reload it,
    // with no click or explicit requery.
    EXPECT_EQ(form->adoDonem.recordCount(), 1);
    EXPECT_EQ(form->adoDonem.fieldByName(u"DONEMKODU"_s)->asString(), u"2030"_s);
    EXPECT_EQ(form->findChild<QLineEdit*>(u"edtSirketAdi"_s)->text(), u"İKİNCİ"_s);

    Dialogs::ScriptedAnswers script;
    form->btnKontorDurumuClick();
    form->btnEFaturaBaglanClick();
    ASSERT_EQ(script.texts().size(), 2);
    // Without the e-document library the counter says the service is not there; a company
    // without e-documents is not logged in.
    EXPECT_TRUE(script.texts()[0].contains(u"kullanılamıyor"_s));
    EXPECT_EQ(script.texts()[1], u"Bu şirket için E-Fatura kullanımı etkin değil."_s);

    // Runs only when the variable names a file: the window is then drawn into that picture.
    // Nothing is checked here, so an ordinary run skips it.
    if (const QByteArray yol = qgetenv("ZELVO_EKRAN_GORUNTUSU"); !yol.isEmpty()) {
        form->adoSirket.first();
        form->resize(980, 640);
        form->grab().save(QString::fromLocal8Bit(yol));
    }

    TfrmSirketSec secici;
    ASSERT_TRUE(secici.fnk_SirketleriYukle());
    // The picker loads its own list and has to leave out the deleted company just as the window
    // does.
    EXPECT_EQ(secici.AdoSirket.recordCount(), 2);
    secici.AdoSirket.last();
    // The accessors read the row under the cursor, so after last() they give the second company's
    // name and id.
    EXPECT_EQ(secici.AdoSirketSirketAdi(), u"İKİNCİ"_s);
    EXPECT_EQ(secici.AdoSirketSirketID(), 2);
}

} // namespace
