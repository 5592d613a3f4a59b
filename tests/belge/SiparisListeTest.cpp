// The order list on a small company: what the search reads (operation, kind, deleted rows, the
// ticked fields, typed quotes, the group with -1 for accounts without one), the status and kind
// texts, the deletion with its second question and its one transaction, the detailed print's
// lines with their invoiced quantities, and the window's find panel and right-click menu.
#include "belge/siparis/SiparisListeKurallari.h"
#include "belge/siparis/SiparisListeU.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/SiparisTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A miss is recorded as a non-fatal failure that names the widget, and null is still returned, so
// the test runs on into whatever the caller does with the pointer.
template <typename T> T* cSiparis(const QWidget& w, const char* ad)
{
    T* x = w.findChild<T*>(QString::fromLatin1(ad));
    EXPECT_NE(x, nullptr) << ad;
    return x;
}

class SiparisListeTest : public SiparisTest {
protected:
    // The group goes into GRUP_ID1, where 0 stands for an account without a group.
    static int cari(const QString& unvan, int grup = 0)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"GRUP_ID1"_s, grup }, { u"CARIHESAPTURID"_s, 0 } });
    }
    // The number also becomes part of the title, "Firma A12" for A12, unless ek brings its own
    // UNVAN. Columns in ek win over the defaults set here and in siparisEkle.
    static int siparis(const QString& no, int cariId = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"UNVAN"_s, u"Firma "_s + no } };
        k.insert(ek);
        // ISLEMKODU is taken out of the map because siparisEkle has a parameter for it; when it is
        // absent, toInt() gives 0, a received order. The map is passed by reference, so the
        // removal is done before siparisEkle reads it, whichever argument is evaluated first.
        return siparisEkle(cariId, k.take(u"ISLEMKODU"_s).toInt(), k);
    }

    // The numbers a search lists, in its order.
    static QStringList ara(const TSiparisListeArama& a)
    {
        db::Dataset d;
        fnk_SiparisListeAlanlariKur(d);
        EXPECT_TRUE(fnk_SiparisListeAc(d, a));
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        return out;
    }
    // Restricts the search to the order number. siparis() repeats the number in the title, so with
    // more fields ticked a row could be found through its title instead.
    static TSiparisListeArama numarayla(const QString& metin)
    {
        TSiparisListeArama a;
        a.metin = metin;
        a.alanlar = QStringList { u"faturaNo"_s };
        return a;
    }
    // Reads the header straight from the table, since the list leaves deleted orders out. A
    // missing row and a null SILINDI both count as not deleted.
    static bool basligiSilindi(int id)
    {
        auto st = conn().query(u"SELECT SILINDI FROM "_s + siparisTablosu() + u" WHERE SIPARISID=?"_s, { id });
        return st->next() && st->value(0).toInt() != 0;
    }
};

// Of the numbers holding "12", C12 drops out as deleted, and V12 and W12 as given orders. B12 of 5
// March then comes before A12 of 1 March.
TEST_F(SiparisListeTest, ReadsOnlyLiveOrderHeadersOfTheChosenOperationNewestFirst)
{
    siparis(u"A12"_s, 0, { { u"TARIH"_s, QDate(2026, 3, 1) } });
    siparis(u"B12"_s, 0, { { u"TARIH"_s, QDate(2026, 3, 5) } });
    siparis(u"C12"_s, 0, { { u"SILINDI"_s, 1 } });
    siparis(u"V12"_s, 0, { { u"ISLEMKODU"_s, 1 } });
    // W12 has the same operation code as V12, so its kind 210, where order headers have 200, is
    // what keeps it out of the second search.
    siparis(u"W12"_s, 0, { { u"ISLEMKODU"_s, 1 }, { u"HAREKETTURKODU"_s, 210 } });
    siparis(u"D99"_s);

    EXPECT_EQ(ara(numarayla(u"12"_s)), (QStringList { u"B12"_s, u"A12"_s }));
    TSiparisListeArama verilen = numarayla(u"12"_s);
    verilen.islemKodu = 1;
    EXPECT_EQ(ara(verilen), QStringList { u"V12"_s });
}

TEST_F(SiparisListeTest, TypedTextIsMatchedLiterally)
{
    // One row for each special character, and W4 with none. If % or _ still worked as a wildcard,
    // or a typed quote ended the SQL text, rows without that character would be listed too.
    for (const QString& no : { u"X'1"_s, u"Y%2"_s, u"Z_3"_s, u"W4"_s })
        siparis(no);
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
        EXPECT_EQ(ara(numarayla(d.metin)), d.beklenen) << d.metin.toStdString();
}

TEST_F(SiparisListeTest, GroupMinusOneListsAccountsWithoutAGroupAndAMissingCardOnlyUnderAll)
{
    siparis(u"G5"_s, cari(u"Beşli"_s, 5));
    siparis(u"G0"_s, cari(u"Grupsuz"_s, 0));
    // An account id with no card behind it: the order must survive the lookup of the card under
    // group 0, yet not pass for an account without a group under -1.
    siparis(u"YOK"_s, 999); // no account card
    const struct {
        int grup;
        QStringList beklenen;
    } durumlar[] = {
        { 0, { u"G0"_s, u"G5"_s, u"YOK"_s } },
        { -1, { u"G0"_s } },
        { 5, { u"G5"_s } },
    };
    for (const auto& d : durumlar) {
        TSiparisListeArama a;
        a.grupId = d.grup;
        QStringList l = ara(a);
        // The three orders share siparisEkle's default date, so the list's own order says nothing
        // here and is sorted away.
        l.sort();
        EXPECT_EQ(l, d.beklenen) << d.grup;
    }
}

TEST_F(SiparisListeTest, TheFieldMenuHasNoEDocumentNumber)
{
    QStringList degerler;
    for (const TCariAramaAlani& a : fnk_SiparisAramaAlanlari())
        degerler << a.deger;
    // The count catches a field added or dropped by mistake, which the check for one missing value
    // would not.
    EXPECT_EQ(degerler.size(), 10);
    EXPECT_FALSE(degerler.contains(u"ETTNNo"_s));
    EXPECT_EQ(fnk_SiparisAramaAlanlari().first().baslik, u"Fatura No Ara"_s);
}

TEST_F(SiparisListeTest, StatusAndKindColumnsShowTheirTexts)
{
    siparis(u"S0"_s, 0, { { u"FATURALANDI_DURUMID"_s, 0 } });
    siparis(u"S1"_s, 0, { { u"FATURALANDI_DURUMID"_s, 1 } });
    siparis(u"S2"_s, 0, { { u"FATURALANDI_DURUMID"_s, 2 } });
    // 7 is no known status; it must show "-" like 0 and not an empty or wrong text.
    siparis(u"S7"_s, 0, { { u"FATURALANDI_DURUMID"_s, 7 } });
    TfrmSiparisListe liste;
    liste.fnk_AramaYap();
    ui::DataGrid* g = cSiparis<ui::DataGrid>(liste, "DBGCxFaturaList");
    QStringList durumlar;
    // Grid row i is taken to be dataset row i, which holds while the grid has no sort or filter of
    // its own. Number and status are joined so that a text on the wrong order shows up.
    for (int i = 0; i < liste.adoSiparisList.recordCount(); ++i) {
        durumlar << liste.adoSiparisList.valueAt(i, liste.adoSiparisList.fieldIndex(u"EVRAKNO"_s)).toString() + u"="_s
                + g->displayText(i, u"FATURALANDIRMA DURUMU"_s);
        EXPECT_EQ(g->displayText(i, u"İŞLEM TÜRÜ"_s), u"ALINAN SİPARİŞLER"_s);
    }
    durumlar.sort();
    EXPECT_EQ(durumlar, (QStringList { u"S0=-"_s, u"S1=KISMEN"_s, u"S2=TÜMÜ"_s, u"S7=-"_s }));
    // Called directly for values the list above does not contain: a nonzero code such as 5 reads
    // as given, and null gives an empty text instead of counting as 0.
    EXPECT_EQ(fnk_SiparisIslemTuru(QVariant(5)), u"VERİLEN SİPARİŞLER"_s);
    EXPECT_EQ(fnk_SiparisIslemTuru(QVariant()), QString());
}

// An order of two lines, one deleted earlier by another user, partly invoiced.
class SiparisSilTest : public SiparisListeTest {
protected:
    void SetUp() override
    {
        SiparisListeTest::SetUp();
        stok = kart(u"Elma"_s);
        id = siparis(u"SIP-1"_s, 0, { { u"FATURALANDI_DURUMID"_s, 1 } });
        canli = siparisKalemi(id, stok, 10);
        eski = siparisKalemi(id, stok, 3);
        // Stamped with user 3 and a fixed past time, both different from what a deletion in the
        // test writes (user 7, the present), so overwriting this older mark would be noticed.
        conn().exec(u"UPDATE "_s + tablo()
                + u" SET SILINDI=1, SILINDI_USERID=3, SILINDI_TARIHSAAT='2026-01-02 10:00:00' WHERE CARIHAREKETID=?"_s,
            { eski });
        // Invoices 4 of the 10 ordered, which agrees with the status 1 written by hand on the
        // header.
        faturaSatiri = faturaKalemi(55, canli, 4);
    }
    // Joins the three deletion columns into one text to compare, "1|7|" and the time for a line
    // deleted by user 7. Null flags and users read as 0.
    QString damga(int hareketId) const
    {
        return QString::number(deger(hareketId, u"SILINDI"_s).toInt()) + u"|"_s
            + QString::number(deger(hareketId, u"SILINDI_USERID"_s).toInt()) + u"|"_s
            + deger(hareketId, u"SILINDI_TARIHSAAT"_s).toString();
    }
    int stok = 0, id = 0, canli = 0, eski = 0, faturaSatiri = 0;
};

TEST_F(SiparisSilTest, AnInvoicedOrderNeedsTheSecondAnswerAndThenMarksHeaderAndLiveLinesAlike)
{
    const QString eskiDamga = damga(eski);
    {
        // Lives in its own block so that these scripted answers are gone before the next set is
        // created.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        EXPECT_EQ(fnk_SiparisSIL(id), 0);
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, fnk_SiparisSilDikkatSorusu());
        EXPECT_FALSE(silindi(canli));
        EXPECT_FALSE(basligiSilindi(id));
    }
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    fnk_SiparisSIL(id);
    EXPECT_EQ(cevap.shown().size(), 1u);
    EXPECT_TRUE(silindi(canli));
    // Only flag and user are compared, as the time of the deletion is not known beforehand; the
    // query below compares the time between header and line.
    EXPECT_TRUE(damga(canli).startsWith(u"1|7|"_s)) << damga(canli).toStdString();
    // The header carries the same mark as its lines.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT COUNT(*) FROM "_s + siparisTablosu() + u" h, "_s + tablo()
                      + u" k WHERE h.SIPARISID=? AND k.CARIHAREKETID=? AND h.SILINDI<>0 AND h.SILINDI_USERID=7 "
                        "AND h.SILINDI_TARIHSAAT=k.SILINDI_TARIHSAAT"_s,
                  { id, canli }),
        QStringList { u"1"_s });
    // The line deleted earlier keeps user 3 and its January time: the deletion marks only lines
    // that are still live.
    EXPECT_EQ(damga(eski), eskiDamga);
    // The invoice line carries the same SIPARISID as the order's lines, so a deletion going by
    // that column alone would take it along.
    EXPECT_FALSE(silindi(faturaSatiri));
}

TEST_F(SiparisSilTest, AnOrderNotInvoicedIsDeletedWithoutAQuestionAndZeroOrAMissingIdDoNothing)
{
    conn().exec(u"UPDATE "_s + siparisTablosu() + u" SET FATURALANDI_DURUMID=0"_s);
    Dialogs::ScriptedAnswers cevap;
    const QStringList once = tabloResmi(tablo());
    fnk_SiparisSIL(0);
    // The table holds a single order, so this id has no row.
    fnk_SiparisSIL(id + 100);
    EXPECT_EQ(tabloResmi(tablo()), once);
    fnk_SiparisSIL(id);
    EXPECT_TRUE(cevap.shown().empty());
    EXPECT_TRUE(silindi(canli));
    EXPECT_TRUE(basligiSilindi(id));
}

TEST_F(SiparisSilTest, AFailingWriteLeavesNothingOfTheDeletion)
{
    // With status 0 no question is asked, so a dialog shown below can only come from the failed
    // write.
    conn().exec(u"UPDATE "_s + siparisTablosu() + u" SET FATURALANDI_DURUMID=0"_s);
    const QStringList hareketler = tabloResmi(tablo());
    const QStringList basliklar = tabloResmi(siparisTablosu());
    // The deletion writes to the lines and to the header. Failing at the second write as well as
    // the first shows that a write already done is taken back.
    for (int n = 1; n <= 2; ++n) {
        Dialogs::ScriptedAnswers cevap;
        yazmaHatasiKur(n, { tablo(), siparisTablosu() });
        fnk_SiparisSIL(id);
        yazmaHatasiKaldir();
        EXPECT_EQ(tabloResmi(tablo()), hareketler) << n;
        EXPECT_EQ(tabloResmi(siparisTablosu()), basliklar) << n;
        EXPECT_FALSE(cevap.shown().empty()) << n; // "nothing was changed"
    }
    EXPECT_TRUE(butunlukTamam());
}

TEST_F(SiparisSilTest, TheListAsksItsOwnQuestionFirstAndReadsTheListAgain)
{
    siparis(u"SIP-2"_s);
    TfrmSiparisListe liste;
    liste.fnk_AramaYap();
    ASSERT_EQ(liste.adoSiparisList.recordCount(), 2);
    // Both orders have the same date, so either could be the current row after the search. The
    // deletion works on the current row, which has to be the partly invoiced one for the second
    // question to come.
    ASSERT_TRUE(liste.adoSiparisList.locate(u"SIPARISID"_s, id));
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
    liste.btnKayitSilClick();
    ASSERT_EQ(cevap.shown().size(), 2u);
    EXPECT_EQ(cevap.shown()[0].text, u"ALINAN SİPARİŞLER SİLMEK istediğinize emin misiniz?"_s);
    EXPECT_EQ(cevap.shown()[1].text, fnk_SiparisSilDikkatSorusu());
    // No search is started here, so the drop from 2 to 1 shows that the deletion itself read the
    // list again.
    EXPECT_EQ(liste.adoSiparisList.recordCount(), 1);
}

TEST_F(SiparisListeTest, DetailedPrintListsEachOrdersLiveLinesWithWhatWasInvoicedFromThem)
{
    ornekSirketAc();
    const int stok = kart(u"Armut"_s);
    const int a = siparis(u"A-1"_s);
    // Older than A-1, which has the default 10 March, so B-2 is printed after it; the position
    // check at the end relies on this.
    const int b = siparis(u"B-2"_s, 0, { { u"TARIH"_s, QDate(2026, 3, 1) } });
    const int disarida = siparis(u"V-3"_s, 0, { { u"ISLEMKODU"_s, 1 } });
    const auto adi = [](const QString& ad) { return QVariantMap { { u"STOKADI"_s, ad } }; };
    const int on = siparisKalemi(a, kart(u"Elma"_s), 10, 10, adi(u"Elma"_s));
    faturaKalemi(60, on, 4);
    faturaKalemi(61, on, 5, { { u"SILINDI"_s, 1 } }); // a deleted invoice line does not count
    // This deleted line and the line of the given order V-3 are both "Armut" too. Neither may be
    // printed, which leaves the one Armut of B-2 to be counted.
    siparisKalemi(a, stok, 2, 10, { { u"SILINDI"_s, 1 }, { u"STOKADI"_s, u"Armut"_s } });
    siparisKalemi(b, stok, 7, 10, adi(u"Armut"_s));
    siparisKalemi(disarida, stok, 1, 10, adi(u"Armut"_s));

    QString metin;
    // The preview hook belongs to the shared print form, so the old one is kept and put back after
    // printing; the replacement captures locals of this test.
    const auto eski = FrmYazdirDizayn().onizlemeGoster;
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        // simplified() turns each run of blanks and line breaks into one space, which is what lets
        // "Elma 10" match across two columns.
        metin = reporttest::pdfText(FrmYazdirDizayn().frxReport1.pdf()).simplified();
    };
    TfrmSiparisListe liste;
    liste.fnk_AramaYap();
    liste.fnk_Yazdir(4); // "1. Ayrıntılı Sipariş Listesi (Kalem Dahil)"
    FrmYazdirDizayn().onizlemeGoster = eski;

    EXPECT_TRUE(metin.contains(u"A-1"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Elma 10"_s)) << metin.toStdString();
    // Invoiced 4 and remaining 10 - 4 = 6. Had the deleted invoice line counted, it would be 9 and
    // 1.
    EXPECT_TRUE(metin.contains(u" 4 6 "_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Armut 7"_s)) << metin.toStdString();
    EXPECT_FALSE(metin.contains(u"V-3"_s));
    EXPECT_EQ(metin.count(u"Armut"_s), 1);
    EXPECT_LT(metin.indexOf(u"Elma"_s), metin.indexOf(u"B-2"_s)); // under its own order
    EXPECT_FALSE(liste.adoSiparisKalem.active());
}

TEST_F(SiparisListeTest, TextWithoutFieldsGoesToTheFindPanelAndTheMenusAreOrderShaped)
{
    siparis(u"A120"_s);
    siparis(u"B999"_s);
    TfrmSiparisListe liste;
    // With no field ticked there is nothing for the query to search in, so both orders are read
    // and the text narrows the rows through the grid's find panel.
    for (QAction* a : cSiparis<QToolButton>(liste, "cbara_alanlist")->menu()->actions())
        a->setChecked(false);
    cSiparis<QLineEdit>(liste, "EdtAraBul")->setText(u"12"_s);
    liste.fnk_AramaYap();
    ui::DataGrid* g = cSiparis<ui::DataGrid>(liste, "DBGCxFaturaList");
    EXPECT_EQ(g->findText(), u"12"_s);
    EXPECT_EQ(liste.adoSiparisList.recordCount(), 1);
    // Clearing the find text brings back the second order without a new search, so it had been
    // read and merely filtered out.
    g->setFindText(QString());
    EXPECT_EQ(liste.adoSiparisList.recordCount(), 2);

    QStringList yazdir;
    for (QAction* a : liste.popYazdir->actions())
        yazdir << a->text();
    EXPECT_EQ(yazdir.size(), 5);
    EXPECT_EQ(yazdir.last(), u"1. Ayrıntılı Sipariş Listesi (Kalem Dahil)"_s);

    // Shown twice, so that menu items added on each show would appear doubled in the list below.
    liste.show();
    liste.hide();
    liste.show();
    QStringList menu;
    for (QAction* a : liste.popGrid->actions())
        if (!a->isSeparator())
            menu << a->text() + (a->isEnabled() ? u""_s : u" (kapalı)"_s);
    EXPECT_EQ(menu,
        (QStringList { u"Yeni İrsaliye Ekle"_s, u"İrsaliye Düzelt"_s, u"İrsaliye Sil"_s, u"Cari Kartı Güncelle"_s,
            u"e-Fatura/e-Arşiv İşlemleri (kapalı)"_s, u"Diğer İşlemler (kapalı)"_s }));
    liste.hide();
}

} // namespace
