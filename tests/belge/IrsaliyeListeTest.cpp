// The despatch note list on a small company: what the search reads (direction, deleted rows, the
// date range, the ticked fields with VE/VEYA, typed quotes, the group with -1 for accounts without
// one), the deletion with its refusal, its e-despatch question and its one transaction, and the
// window's row commands, "FATURAYA GİT" following the current row, the find panel and the
// detailed print.
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokBakiyeOnbellek.h"
#include "tests/belge/IrsaliyeTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// Finds a child widget by type and object name. A name that matches nothing records a failure
// carrying that name, and the null pointer is still returned to the caller.
template <typename T> T* cIrsaliye(const QWidget& w, const char* ad)
{
    T* x = w.findChild<T*>(QString::fromLatin1(ad));
    EXPECT_NE(x, nullptr) << ad;
    return x;
}

class IrsaliyeListeTest : public IrsaliyeTest {
protected:
    // No stock warnings: some notes leave the stock negative.
    void SetUp() override
    {
        // The base fixture comes up first, then the global hooks are saved and emptied. Saving has
        // to come before emptying, or TearDown would put back an empty set.
        IrsaliyeTest::SetUp();
        m_kancalar = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar() = {};
    }
    void TearDown() override
    {
        // The hooks go back before the base fixture is torn down, so later tests find the set that
        // was there before.
        TfonkKontrol::kancalar() = m_kancalar;
        IrsaliyeTest::TearDown();
    }
    // GRUP_ID1 of 0 means the account has no group; the -1 search in the group test depends on
    // this default.
    static int cari(const QString& unvan, int grup = 0)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"GRUP_ID1"_s, grup }, { u"CARIHESAPTURID"_s, 0 } });
    }
    // Adds a note from defaults, and ek may override or extend them. With neither a direction nor
    // a date in ek, the note is an outgoing one.
    static int irsaliye(const QString& no, int cariId = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"UNVAN"_s, u"Firma "_s + no } };
        // Inserting a map replaces equal keys, so a value in ek wins over the defaults set above.
        k.insert(ek);
        // ISLEMKODU goes in as an argument of its own. When ek has none, take gives an invalid
        // variant, which reads as 0, the outgoing direction.
        return irsaliyeEkle(cariId, k.take(u"ISLEMKODU"_s).toInt(), k);
    }

    // The numbers a search lists, in its order.
    static QStringList ara(const TIrsaliyeListeArama& a)
    {
        // The fields are set up before the dataset is opened, and the rows are then read by index
        // in the order the query gave them.
        db::Dataset d;
        fnk_IrsaliyeListeAlanlariKur(d);
        EXPECT_TRUE(fnk_IrsaliyeListeAc(d, a));
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        return out;
    }
    // The default tick, faturaNo, searches the note number: "AB" finds AB-1 through it.
    static TIrsaliyeListeArama alanlarla(const QString& metin, const QStringList& alanlar = { u"faturaNo"_s })
    {
        TIrsaliyeListeArama a;
        a.metin = metin;
        a.alanlar = alanlar;
        return a;
    }
    // Reads one header column straight from the table, past the list's own query. kolon becomes
    // part of the SQL text, so it must be a column name; an id without a row gives an invalid
    // variant.
    static QVariant baslikDegeri(int id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    // An id without a row also reads as not deleted, because an invalid variant converts to 0.
    static bool basligiSilindi(int id) { return baslikDegeri(id, u"SILINDI"_s).toInt() != 0; }

private:
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(IrsaliyeListeTest, ReadsLiveNotesOfTheChosenDirectionNewestFirstWithinTheTickedRange)
{
    // G1 and G2 lie on the first and last day of March, G4 and G5 one day outside it, so an error
    // of one day at either end of the range changes the list.
    irsaliye(u"G1"_s, 0, { { u"TARIH"_s, QDate(2026, 3, 1) } });
    irsaliye(u"G2"_s, 0, { { u"TARIH"_s, QDate(2026, 3, 31) } });
    irsaliye(u"G3"_s, 0, { { u"TARIH"_s, QDate(2026, 3, 31) } }); // same day: the later id first
    irsaliye(u"G4"_s, 0, { { u"TARIH"_s, QDate(2026, 2, 28) } });
    irsaliye(u"G5"_s, 0, { { u"TARIH"_s, QDate(2026, 4, 1) } });
    irsaliye(u"GS"_s, 0, { { u"SILINDI"_s, 1 } });
    irsaliye(u"GL"_s, 0, { { u"ISLEMKODU"_s, 1 } });

    // A default search has no date range and reads direction 0, so only the deleted GS and the
    // incoming GL are missing.
    EXPECT_EQ(ara({}), (QStringList { u"G5"_s, u"G3"_s, u"G2"_s, u"G1"_s, u"G4"_s }));
    TIrsaliyeListeArama mart;
    mart.kayitTarihi = fnk_BuAy(QDate(2026, 3, 15));
    // The range counts only while filtre is set. It is set after the assignment above, which
    // replaces kayitTarihi as a whole.
    mart.kayitTarihi.filtre = true;
    EXPECT_EQ(ara(mart), (QStringList { u"G3"_s, u"G2"_s, u"G1"_s }));
    TIrsaliyeListeArama gelen;
    gelen.islemKodu = 1;
    EXPECT_EQ(ara(gelen), QStringList { u"GL"_s });
}

TEST_F(IrsaliyeListeTest, TheTickedFieldsAreJoinedByVeOrVeyaAndTypedTextIsMatchedLiterally)
{
    // "AB" occurs in the number of the first note and in the city of the second (ABANT), and in no
    // note in both. That separates OR, which finds two, from AND, which finds none.
    irsaliye(u"AB-1"_s, 0, { { u"SEHIR1"_s, u"İzmir"_s } });
    irsaliye(u"CD-2"_s, 0, { { u"SEHIR1"_s, u"ABANT"_s } });
    irsaliye(u"EF-3"_s, 0, { { u"SEHIR1"_s, u"Konya"_s } });
    for (const QString& no : { u"X'1"_s, u"Y%2"_s, u"Z_3"_s })
        irsaliye(no);

    EXPECT_EQ(ara(alanlarla(u"AB"_s)), QStringList { u"AB-1"_s });
    TIrsaliyeListeArama veya = alanlarla(u"AB"_s, { u"faturaNo"_s, u"Şehir"_s });
    veya.baglac = u"OR"_s;
    QStringList l = ara(veya);
    // These notes are told apart by field and not by date, so the order is taken out of the
    // comparison.
    l.sort();
    EXPECT_EQ(l, (QStringList { u"AB-1"_s, u"CD-2"_s }));
    veya.baglac = u"AND"_s;
    EXPECT_TRUE(ara(veya).isEmpty());

    // Each text must match only as typed. If the quotes ended the literal, the first two would
    // list every note; as wildcards, % and _ would match all six numbers instead of one each.
    const struct {
        QString metin;
        QStringList beklenen;
    } durumlar[] = {
        { u"' or '1'='1"_s, {} },
        { u"\" OR 1=1 --"_s, {} },
        { u"'"_s, { u"X'1"_s } },
        { u"%"_s, { u"Y%2"_s } },
        { u"_"_s, { u"Z_3"_s } },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ara(alanlarla(d.metin)), d.beklenen) << d.metin.toStdString();
}

TEST_F(IrsaliyeListeTest, GroupMinusOneListsNotesOfAccountsWithoutAGroup)
{
    irsaliye(u"G5"_s, cari(u"Beşli"_s, 5));
    irsaliye(u"G0"_s, cari(u"Grupsuz"_s, 0));
    irsaliye(u"YOK"_s, 999); // no account card
    // 0 means no group filter and lists even the note whose account has no card. -1 wants an
    // existing card with group 0, so YOK drops out there along with G5.
    const struct {
        int grup;
        QStringList beklenen;
    } durumlar[] = {
        { 0, { u"G0"_s, u"G5"_s, u"YOK"_s } },
        { -1, { u"G0"_s } },
        { 5, { u"G5"_s } },
    };
    for (const auto& d : durumlar) {
        TIrsaliyeListeArama a;
        a.grupId = d.grup;
        QStringList l = ara(a);
        l.sort();
        EXPECT_EQ(l, d.beklenen) << d.grup;
    }
}

// An outgoing note of two live lines and one deleted earlier, with its shipment row, after 50
// pieces came in.
class IrsaliyeSilTest : public IrsaliyeListeTest {
protected:
    // The stock stands at 50 - 10 - 5 = 35, since the deleted line of 3 does not count.
    void SetUp() override
    {
        IrsaliyeListeTest::SetUp();
        stok = kart(u"Elma"_s);
        satir(stok, 1, 1, 50);
        id = irsaliye(u"IRS-1"_s);
        kalem1 = irsaliyeKalemi(id, stok, 10);
        kalem2 = irsaliyeKalemi(id, stok, 5);
        eski = irsaliyeKalemi(id, stok, 3);
        // The earlier deletion carries user 3 and a fixed time, so a second stamping of this line
        // by the note's deletion would show.
        conn().exec(u"UPDATE "_s + tablo()
                + u" SET SILINDI=1, SILINDI_USERID=3, SILINDI_TARIHSAAT='2026-01-02 10:00:00' WHERE CARIHAREKETID=?"_s,
            { eski });
        satirEkle(AktifTabloOnEki + u"IRSALIYE_GONDERI"_s, { { u"BAGLI_IRSALIYEID"_s, id } });
    }
    double kalan() const { return fnk_StokBakiyeGuncelle(stok)->kalanStokMik; }
    // Joins flag, user and time of a line's deletion into one text such as "1|7|" followed by the
    // time, so that two stamps compare in one step.
    QString damga(int hareketId) const
    {
        return QString::number(deger(hareketId, u"SILINDI"_s).toInt()) + u"|"_s
            + QString::number(deger(hareketId, u"SILINDI_USERID"_s).toInt()) + u"|"_s
            + deger(hareketId, u"SILINDI_TARIHSAAT"_s).toString();
    }
    // Image of the three tables a deletion could touch; equal images before and after mean nothing
    // was written.
    QStringList resim() const
    {
        return tabloResmi(tablo()) + tabloResmi(irsaliyeTablosu()) + tabloResmi(AktifTabloOnEki + u"IRSALIYE_GONDERI"_s);
    }
    int stok = 0, id = 0, kalem1 = 0, kalem2 = 0, eski = 0;
};

TEST_F(IrsaliyeSilTest, MarksHeaderAndLiveLinesAlikeAndTheGoodsReturnToTheBalance)
{
    ASSERT_DOUBLE_EQ(kalan(), 35);
    const QString eskiDamga = damga(eski);
    const QStringList gonderi = tabloResmi(AktifTabloOnEki + u"IRSALIYE_GONDERI"_s);
    // No answers are scripted: a plain note is deleted without any dialog from this function. The
    // confirmation belongs to the window's command.
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(fnk_IrsaliyeSIL(id), 0);
    EXPECT_TRUE(cevap.shown().empty());
    EXPECT_TRUE(basligiSilindi(id));
    EXPECT_TRUE(damga(kalem1).startsWith(u"1|7|"_s)) << damga(kalem1).toStdString();
    // Both live lines and the header must share one user and one time, so the time is taken once
    // for the whole deletion and not per row.
    EXPECT_EQ(damga(kalem1), damga(kalem2));
    EXPECT_EQ(baslikDegeri(id, u"SILINDI_USERID"_s).toInt(), 7);
    EXPECT_EQ(baslikDegeri(id, u"SILINDI_TARIHSAAT"_s), deger(kalem1, u"SILINDI_TARIHSAAT"_s));
    // Only lines still live are stamped; the one deleted earlier keeps user 3 and its own time.
    EXPECT_EQ(damga(eski), eskiDamga);
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"IRSALIYE_GONDERI"_s), gonderi);
    // The 10 and 5 pieces are back: 35 + 15 = 50. The shipment row checked above stays as it was.
    EXPECT_DOUBLE_EQ(kalan(), 50);
    EXPECT_TRUE(ara({}).isEmpty());
}

// Three states of the same note in turn: invoiced, e-despatch answered with No, e-despatch
// answered with Yes.
TEST_F(IrsaliyeSilTest, AnInvoicedNoteIsRefusedAndAnEDespatchWaitsForTheSecondAnswer)
{
    conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=1, BAGLI_FATURAID=40 WHERE IRSALIYEID=?"_s, { id });
    const QStringList faturali = resim();
    {
        Dialogs::ScriptedAnswers cevap;
        fnk_IrsaliyeSIL(id);
        EXPECT_EQ(cevap.texts(), QStringList { fnk_IrsaliyeSilFaturaliMesaji() });
        // The refusal is a plain message and not a question, so no answer can get past it.
        EXPECT_EQ(cevap.shown().at(0).kind, Dialogs::Shown::Kind::Message);
        EXPECT_EQ(resim(), faturali);
    }
    // Takes the billing back and marks the note as an e-despatch, so that only the question stands
    // between the call and the deletion.
    conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=0, BAGLI_FATURAID=0, EFATURA_AKTIF=1"_s);
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        fnk_IrsaliyeSIL(id);
        EXPECT_EQ(cevap.texts(), QStringList { fnk_IrsaliyeSilEIrsaliyeSorusu() });
        EXPECT_FALSE(basligiSilindi(id));
        EXPECT_FALSE(silindi(kalem1));
    }
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    // An unknown id ends without a dialog and leaves the scripted Yes unused for the real call
    // below, which is why one dialog is counted in total.
    fnk_IrsaliyeSIL(id + 100);
    EXPECT_TRUE(cevap.shown().empty());
    fnk_IrsaliyeSIL(id);
    EXPECT_EQ(cevap.shown().size(), 1u);
    EXPECT_TRUE(basligiSilindi(id));
    EXPECT_TRUE(silindi(kalem1));
}

TEST_F(IrsaliyeSilTest, ANoteInvoicedAfterItWasReadIsNotDeleted)
{
    const QStringList once = resim();
    bool faturalandi = false;
    // Another user bills the note between the read and the guarded write.
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        // The flag is set before the inner exec, because that statement is an UPDATE too and would
        // come back into this hook without end.
        if (p == db::Connection::Phase::WillExecute && !faturalandi && sql.trimmed().startsWith(u"UPDATE"_s)) {
            faturalandi = true;
            conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET FATURALANDI=1 WHERE IRSALIYEID=?"_s, { id });
        }
    });
    Dialogs::ScriptedAnswers cevap;
    fnk_IrsaliyeSIL(id);
    // The hook holds references to locals of this test, so it is removed before they go out of
    // scope.
    conn().setExecuteHook({});
    EXPECT_TRUE(faturalandi);
    // The guarded write finds the note billed and gives the same refusal as a note that was
    // already invoiced when read.
    EXPECT_EQ(cevap.texts(), QStringList { fnk_IrsaliyeSilFaturaliMesaji() });
    EXPECT_FALSE(silindi(kalem1));
    EXPECT_FALSE(silindi(kalem2));
    // The hook's billing ran on the same connection, inside the deletion's transaction, so the
    // rollback takes it back as well and the image equals the one from before.
    EXPECT_EQ(resim(), once);
}

TEST_F(IrsaliyeSilTest, AFailingWriteLeavesNothingOfTheDeletion)
{
    const double once = kalan();
    // The first function runs the deletion and tells by the header's flag whether it went through;
    // the second supplies the image that must not change when a write fails.
    const int basarisiz = yazmaHatalariyla(
        [this] {
            fnk_IrsaliyeSIL(id);
            return basligiSilindi(id);
        },
        [this] { return resim(); }, u"İrsaliye silinemedi; hiçbir kayıt değiştirilmedi."_s);
    EXPECT_EQ(basarisiz, 2); // the header, then the lines
    EXPECT_DOUBLE_EQ(once, 35);
    // The last run goes through, so the line is deleted in the end.
    EXPECT_TRUE(silindi(kalem1));
}

// The window over a free and an invoiced outgoing note and an incoming one; the despatch and
// invoice forms are replaced by recorders.
class IrsaliyeListePencereTest : public IrsaliyeListeTest {
protected:
    // The free note is a day newer than the invoiced one and is therefore listed first. The
    // incoming note stays out of the window's default direction, which leaves two rows.
    void SetUp() override
    {
        IrsaliyeListeTest::SetUp();
        serbest = irsaliye(u"IRS-120"_s, cari(u"Acar Ltd"_s), { { u"TARIH"_s, QDate(2026, 3, 12) } });
        faturali = irsaliye(u"IRS-121"_s, cari(u"Bal AŞ"_s),
            { { u"TARIH"_s, QDate(2026, 3, 11) }, { u"FATURALANDI"_s, true }, { u"BAGLI_FATURAID"_s, 77 } });
        irsaliye(u"GLN-1"_s, 0, { { u"ISLEMKODU"_s, 1 } });
        for (auto* giris : { &EkranKaydi().frmIrsaliyeGiris, &EkranKaydi().frmFaturaGiris }) {
            // Form and call are kept before they are replaced; the registry is global, and the
            // replacements point into this fixture.
            m_eski.push_back({ giris, giris->form, giris->cagri });
            const QString ad = giris == &EkranKaydi().frmFaturaGiris ? u"fatura"_s : u"irsaliye"_s;
            giris->form = [this] { return &m_form; };
            // Each opening is recorded as "name id/direction/account/mode", for example "fatura
            // 77/0/..." for the linked invoice. ad is captured by value because the function
            // outlives the loop round.
            giris->cagri = [this, ad](tfFaturaBaslik b, tfFormAcIT mod) {
                acilan << ad + u" "_s + QString::number(b.ft_FaturaID) + u"/"_s + QString::number(b.ft_IslemKodu)
                        + u"/"_s + QString::number(b.ft_CariID) + u"/"_s + QString::number(int(mod));
            };
        }
    }
    void TearDown() override
    {
        // Without this the registry would go on calling functions that hold a destroyed fixture.
        for (auto& [giris, form, cagri] : m_eski) {
            giris->form = form;
            giris->cagri = cagri;
        }
        IrsaliyeListeTest::TearDown();
    }
    using Giris = decltype(EkranKaydi().frmIrsaliyeGiris);
    int serbest = 0, faturali = 0;
    QStringList acilan;

private:
    QWidget m_form;
    std::vector<std::tuple<Giris*, std::function<QWidget*()>, std::function<void(tfFaturaBaslik, tfFormAcIT)>>> m_eski;
};

TEST_F(IrsaliyeListePencereTest, FaturayaGitFollowsTheRowAndOpensTheLinkedInvoice)
{
    TfrmIrsaliyeListe liste;
    liste.fnk_AramaYap();
    auto* git = cIrsaliye<QToolButton>(liste, "btnFaturayaGit");
    ASSERT_EQ(liste.adoIrsaliyeList.recordCount(), 2);
    // Moving the current row is enough to switch the button; no new search is needed.
    ASSERT_TRUE(liste.adoIrsaliyeList.locate(u"IRSALIYEID"_s, faturali));
    EXPECT_FALSE(git->isHidden());
    {
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        liste.btnFaturayaGitClick();
        EXPECT_EQ(hayir.texts(), QStringList { fnk_IrsaliyeFaturayaGitSorusu() });
        EXPECT_TRUE(acilan.isEmpty());
    }
    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    liste.btnFaturayaGitClick();
    ASSERT_EQ(acilan.size(), 1);
    // 77 is the note's BAGLI_FATURAID, so the invoice's id is passed and not the note's. The
    // account between the two checked parts is left open.
    EXPECT_TRUE(acilan[0].startsWith(u"fatura 77/0/"_s)) << acilan[0].toStdString();
    EXPECT_TRUE(acilan[0].endsWith(u"/"_s + QString::number(int(faitDuzelt))));

    ASSERT_TRUE(liste.adoIrsaliyeList.locate(u"IRSALIYEID"_s, serbest));
    EXPECT_TRUE(git->isHidden());
    // Called anyway (the menu has no such guard): the row is not billed yet.
    liste.btnFaturayaGitClick();
    EXPECT_EQ(evet.texts().last(), fnk_IrsaliyeFaturalanmamis());
    // Still the one opening from the answered Yes above; the unbilled row added none.
    EXPECT_EQ(acilan.size(), 1);
}

TEST_F(IrsaliyeListePencereTest, NewEditAndDeleteAskInTheDirectionsWordsAndDeleteReloadsTheRow)
{
    TfrmIrsaliyeListe liste;
    liste.fnk_AramaYap();
    ASSERT_TRUE(liste.adoIrsaliyeList.locate(u"IRSALIYEID"_s, serbest));
    {
        // The answers are used in order: No to the first edit, Yes to the second, Yes to the new
        // note.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo, Dialogs::mrYes, Dialogs::mrYes };
        liste.btnDuzeltClick();
        liste.btnDuzeltClick();
        liste.btnYeniIrsaliyeClick();
        EXPECT_EQ(cevap.texts(),
            (QStringList { u" GİDEN İRSALİYE DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s,
                u" GİDEN İRSALİYE DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s,
                u"YENİ GİDEN İRSALİYE EKLEMEK İSTİYOR MUSUNUZ?.\r"_s }));
    }
    const QString cariId = QString::number(liste.adoIrsaliyeList.fieldByName(u"CARIID"_s)->asInteger());
    // Two openings for three questions, as the refused edit opened nothing. A new note starts with
    // id 0 and account 0, an edit carries those of the current row.
    EXPECT_EQ(acilan,
        (QStringList { u"irsaliye "_s + QString::number(serbest) + u"/0/"_s + cariId + u"/"_s
                + QString::number(int(faitDuzelt)),
            u"irsaliye 0/0/0/"_s + QString::number(int(faitYeniEkle)) }));

    ASSERT_TRUE(liste.adoIrsaliyeList.locate(u"IRSALIYEID"_s, faturali));
    {
        // One answer for two dialogs: the Yes confirms the deletion, and the refusal that follows
        // is only a message. The row stays in the list.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        liste.btnKayitSilClick();
        EXPECT_EQ(cevap.texts(),
            (QStringList { u"GİDEN İRSALİYE SİLMEK istediğinize emin misiniz?"_s, fnk_IrsaliyeSilFaturaliMesaji() }));
        EXPECT_EQ(liste.adoIrsaliyeList.recordCount(), 2);
    }
    ASSERT_TRUE(liste.adoIrsaliyeList.locate(u"IRSALIYEID"_s, serbest));
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    liste.btnKayitSilClick();
    EXPECT_TRUE(basligiSilindi(serbest));
    EXPECT_EQ(liste.adoIrsaliyeList.recordCount(), 1);
    EXPECT_FALSE(cIrsaliye<QToolButton>(liste, "btnFaturayaGit")->isHidden()); // the invoiced row is current now
}

TEST_F(IrsaliyeListePencereTest, TextWithoutFieldsGoesToTheFindPanelAndTheMenusAreTheNotes)
{
    TfrmIrsaliyeListe liste;
    // With every field unticked the search has nowhere to look for the text, so it is handed to
    // the grid's find panel.
    for (QAction* a : cIrsaliye<QToolButton>(liste, "cbara_alanlist")->menu()->actions())
        a->setChecked(false);
    cIrsaliye<QLineEdit>(liste, "EdtAraBul")->setText(u"120"_s);
    liste.fnk_AramaYap();
    ui::DataGrid* g = cIrsaliye<ui::DataGrid>(liste, "DBGCxFaturaList");
    EXPECT_EQ(g->findText(), u"120"_s);
    // The find text narrows the dataset itself: "120" leaves IRS-120 alone, and clearing it brings
    // both rows back without a new search.
    EXPECT_EQ(liste.adoIrsaliyeList.recordCount(), 1);
    g->setFindText(QString());
    EXPECT_EQ(liste.adoIrsaliyeList.recordCount(), 2);
    EXPECT_EQ(g->displayText(0, u"İŞLEM TÜRÜ"_s), u"GİDEN İRSALİYE"_s);
    EXPECT_EQ(fnk_IrsaliyeIslemTuru(QVariant(3)), u"GELEN İRSALİYE"_s);

    QStringList yazdir;
    for (QAction* a : liste.popYazdir->actions())
        yazdir << a->text();
    // The detailed list is the fifth entry, thus index 4, the number the detailed print test gives
    // to fnk_Yazdir.
    EXPECT_EQ(yazdir.size(), 5);
    EXPECT_EQ(yazdir.last(), u"1. Ayrıntılı İrsaliye Listesi (Kalem Dahil)"_s);
    QStringList menu;
    for (QAction* a : liste.popGrid->actions())
        if (!a->isSeparator())
            menu << a->text();
    EXPECT_EQ(menu,
        (QStringList { u"Yeni İrsaliye Ekle"_s, u"İrsaliye Düzelt"_s, u"İrsaliye Sil"_s, u"Cari Kartı Güncelle"_s }));
}

TEST_F(IrsaliyeListePencereTest, DetailedPrintPutsEachNotesLiveLinesUnderIt)
{
    ornekSirketAc();
    const int elma = kart(u"Elma"_s);
    const int armut = kart(u"Armut"_s);
    const auto adi = [](const QString& ad) { return QVariantMap { { u"STOKADI"_s, ad } }; };
    irsaliyeKalemi(serbest, elma, 10, 10, adi(u"Elma"_s));
    // The deleted Armut line belongs to the first note and the live one to the second, so a count
    // of one Armut in the print shows that the deleted line was left out.
    irsaliyeKalemi(serbest, armut, 2, 10, { { u"SILINDI"_s, 1 }, { u"STOKADI"_s, u"Armut"_s } });
    irsaliyeKalemi(faturali, armut, 7, 10, adi(u"Armut"_s));

    QString metin;
    const auto eski = FrmYazdirDizayn().onizlemeGoster;
    // Stands in for the preview window and keeps the text of the finished PDF. simplified() turns
    // every run of white space into one blank, so name and quantity read as "Elma 10".
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        metin = reporttest::pdfText(FrmYazdirDizayn().frxReport1.pdf()).simplified();
    };
    TfrmIrsaliyeListe liste;
    liste.fnk_AramaYap();
    liste.fnk_Yazdir(4); // "1. Ayrıntılı İrsaliye Listesi (Kalem Dahil)"
    // The replacement refers to the local metin, so the former function is put back as soon as the
    // print is done.
    FrmYazdirDizayn().onizlemeGoster = eski;

    EXPECT_TRUE(metin.contains(u"AYRINTILI İRSALİYE LİSTESİ"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Elma 10"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Armut 7"_s)) << metin.toStdString();
    EXPECT_EQ(metin.count(u"Armut"_s), 1);
    EXPECT_FALSE(metin.contains(u"GLN-1"_s));
    // The order in the text proves the nesting: IRS-120, then its Elma line, then IRS-121.
    EXPECT_LT(metin.indexOf(u"IRS-120"_s), metin.indexOf(u"Elma"_s));
    EXPECT_LT(metin.indexOf(u"Elma"_s), metin.indexOf(u"IRS-121"_s)); // under its own note
    EXPECT_TRUE(metin.contains(u"FATURALANDI"_s));
    // The dataset of the lines is closed again once the print is over.
    EXPECT_FALSE(liste.adoIrsaliyeKalem.active());
}

} // namespace
