// Screens on the display at the smallest supported size, 1280×800, opened from the menu of the
// main window with its look: no control sticks out of its box or lies over another, no caption or
// chosen item is cut, and the date and amount columns and the footer sums show their values
// whole. Offscreen fonts measure narrower, so this runs on the display.
#include "cari/CariHareketU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MainContentU.h"
#include "core/ui/MenuAgaci.h"
#include "core/ui/MenuSEC.h"
#include "edonusum/EFaturaListeU.h"
#include "personel/PersonelHareketU.h"
#include "servis/GarantiTakipListeU.h"
#include "servis/PeriyodikBakimListU.h"
#include "servis/SeriNolistU.h"
#include "servis/TServisListU.h"
#include "stok/StokHareketStokU.h"
#include "stok/StokHareketU.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/TumEkranlarSupport.h"
#include "tests/gui/YerlesimDenetimi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QLayout>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class PencereGenisligi : public TumEkranlarTest {
protected:
    // The form on the main window's current page.
    static QWidget* sayfaFormu(QTabWidget* pc)
    {
        QWidget* sayfa = pc->currentWidget();
        return sayfa && sayfa->layout() && sayfa->layout()->count() ? sayfa->layout()->itemAt(0)->widget() : nullptr;
    }
};

// An account whose title has no blank to wrap at, with sums of eleven digits and a balance below
// zero; a cash book, an invoice and the search panels of the reports.
TEST_F(PencereGenisligi, ScreensFromTheMenuShowEveryControlAndValueWholeAt1280x800)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"AKDENIZTEKSTILSANAYIVETICARETANONIMSIRKETIMERSINSERBESTBOLGESUBESI"_s },
            { u"PARABIRIMID"_s, u"TRY"_s } });
    const int kasa = kasaBankaEkle(u"MERKEZ KASA"_s);
    const QDateTime tarih(QDate::currentDate(), QTime(0, 0));
    hareketEkle({ { u"CARIID"_s, cari }, { u"TARIH"_s, tarih }, { u"HAREKETTURKODU"_s, 0 }, { u"ISLEMKODU"_s, 0 },
        { u"BORC"_s, 12345678901.25 }, { u"TUTAR"_s, 12345678901.25 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"ACIKLAMA"_s, u"Devir"_s } });
    hareketEkle({ { u"CARIID"_s, cari }, { u"KASABANKAID"_s, kasa }, { u"KASABANKAADI"_s, u"MERKEZ KASA"_s },
        { u"TARIH"_s, tarih }, { u"ODEMETARIHI"_s, tarih }, { u"HAREKETTURKODU"_s, 0 }, { u"ISLEMKODU"_s, 1 },
        { u"ODEMEKODU"_s, 1 }, { u"ALACAK"_s, 98765432109.5 }, { u"TUTAR"_s, 98765432109.5 },
        { u"PARABIRIMID"_s, u"TRY"_s }, { u"ACIKLAMA"_s, u"Tahsilat"_s } });
    satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"EVRAKNO"_s, u"FT-2026-000120"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 },
            { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(14, 35)) },
            { u"UNVAN"_s, u"Akdeniz Tekstil"_s }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"CALC_NETTUTAR"_s, 12345678901.25 } });

    Dialogs::ScriptedAnswers cevap; // the tabs' close questions: "Evet"
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    frmContent().tmrBaslatTimer();
    QTest::qWait(300);
    EXPECT_EQ(gui::yerlesimHatalari(&frmContent()), QStringList()) << "home page";

    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    QWidget* baslangic = pc->currentWidget();
    const struct {
        int kod;
        const char* ne;
    } ekranlar[] = {
        { 102, "the statement: the title, the balance panel, the eleven-digit footer sums" },
        { 103, "the account reports' search panel" },
        { 203, "the cash book's sums" },
        { 270, "the cash reports' search panel: the account list over its buttons" },
        { 401, "the invoice list's date and time" },
        { 504, "the note report's payment kinds" },
        { 554, "the cheque report's payment kinds" },
        { 704, "the order stock state's kinds" },
    };
    for (const auto& e : ekranlar) {
        SCOPED_TRACE(e.ne);
        fnkMenuSEC(e.kod);
        QWidget* form = sayfaFormu(pc);
        ASSERT_NE(form, nullptr) << e.kod;
        QTest::qWait(1700); // the screens' search and balance timers
        // A screen wider or taller than the window would have grown it past the size tested.
        EXPECT_EQ(ana.size(), QSize(1280, 800)) << e.kod;
        EXPECT_EQ(gui::yerlesimHatalari(form), QStringList()) << e.kod;
        ana.fnk_TabForm_Close(form);
        pc->setCurrentWidget(baslangic);
        ana.resize(1280, 800);
    }
}

// A title too long for one line wraps, at its blanks or, without any, anywhere: the statement
// with its account list still fits a 1280 wide main window.
TEST_F(PencereGenisligi, TheStatementWithItsListFitsA1280WideWindow)
{
    for (const QString unvan : { u"Akdeniz Tekstil Sanayi ve Ticaret Anonim Şirketi Mersin Serbest Bölge Şubesi"_s,
             u"AKDENIZTEKSTILSANAYIVETICARETANONIMSIRKETIMERSINSERBESTBOLGESUBESI"_s }) {
        SCOPED_TRACE(unvan.toStdString());
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"ChKart"_s);
        satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, unvan } });
        Dialogs::ScriptedAnswers cevap;
        TfrmCariHareket f;
        f.fnk_ShowForm(0, 0, faitDefault);
        f.tmrAramaTimer();
        f.tmrBakiyeTimer();
        f.resize(1200, 700);
        ASSERT_TRUE(gui::goster(&f));
        ASSERT_TRUE(f.findChild<QWidget*>(u"pnlSol"_s)->isVisible());
        ASSERT_TRUE(f.findChild<QLabel*>(u"lblUnvan"_s)->text().startsWith(u"Akdeniz"_s, Qt::CaseInsensitive));
        QTest::qWait(50); // the layout takes the title's new size
        EXPECT_LE(f.minimumSizeHint().width(), 1260);
    }
}

// Each area clicked in the main window's menu tree at 1280×800 shows its sub-menu's title whole:
// a long one ("E-FATURA E-ARŞİV İŞLEMLERİ") wraps onto a second line within the panel.
TEST_F(PencereGenisligi, SubMenuTitlesShowWholeAt1280x800)
{
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* agac = ana.findChild<QTreeWidget*>(u"TreeViewMenu"_s);
    auto* panel = ana.findChild<QFrame*>(u"pnlAltMenu"_s);
    auto* baslik = ana.findChild<QLabel*>(u"lbl_altMenu"_s);
    ASSERT_TRUE(agac && panel && baslik);
    for (int i = 0; i < agac->topLevelItemCount(); ++i) {
        QTreeWidgetItem* alan = agac->topLevelItem(i);
        agac->scrollToItem(alan);
        QTest::mouseClick(agac->viewport(), Qt::LeftButton, {}, agac->visualItemRect(alan).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 1000)) << alan->text(0).toStdString();
        const QString metin = baslik->text();
        SCOPED_TRACE(metin.toStdString());
        // Whole once the panel has laid out the new title.
        const auto sigar = [baslik, &metin] {
            const QRect yer = baslik->contentsRect();
            const QRect gerek
                = baslik->fontMetrics().boundingRect(yer, baslik->wordWrap() ? Qt::TextWordWrap : 0, metin);
            return gerek.width() <= yer.width() && gerek.height() <= yer.height();
        };
        EXPECT_TRUE(QTest::qWaitFor(sigar, 2000));
        gui::ekranResmi(ana, u"altmenu-%1-1280x800.png"_s.arg(MenuAgaci::fnk_Kod(alan)));
        EXPECT_EQ(gui::yerlesimHatalari(panel), QStringList());
    }
}

// The screens of every area a shop owner walks through from the menu on an empty company: every
// caption, button and column header whole, captions Turkish and written as words ("HAreketleri" is
// a slip), and a new despatch note's or order's totals "0,00" as the invoice shows them.
TEST_F(PencereGenisligi, MenuScreensShowWholeTurkishCaptionsAndANewDocumentsZeroTotals)
{
    Dialogs::ScriptedAnswers cevap; // the tabs' close questions: "Evet"
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    QWidget* baslangic = pc->currentWidget();
    // Two capitals before a small letter, or a word of Qt's own English left on a control.
    static const QRegularExpression yazimHatasi(u"\\b[A-ZÇĞİÖŞÜ]{2}[a-zçğıöşü]"_s);
    static const QRegularExpression ingilizce(u"\\b(refresh|Smart|Today|Folder|Week|Month|Day)\\b"_s);
    const struct {
        int kod;
        const char* ne;
        const char* toplamlar; // the page of a document's totals, where no figure may be blank
    } ekranlar[] = {
        { 302, "an account's stock movements", nullptr },
        { 304, "a stock card's movements: the card buttons", nullptr },
        { 411, "a new outgoing despatch note", "tsAltToplamlar" },
        { 412, "a new incoming despatch note", "tsAltToplamlar" },
        { 701, "a new order", "tsAltToplamlar" },
        { 802, "the personnel movements: the card buttons", nullptr },
        { 422, "the incoming e-invoices", nullptr },
        { 423, "the outgoing e-invoices", nullptr },
        { 1002, "the service forms", nullptr },
        { 1011, "the warranties", nullptr },
        { 1021, "the periodic maintenance forms", nullptr },
        { 1031, "the serial numbers", nullptr },
        { 5101, "the agenda", nullptr },
    };
    for (const auto& e : ekranlar) {
        SCOPED_TRACE(e.ne);
        fnkMenuSEC(e.kod);
        QWidget* form = sayfaFormu(pc);
        ASSERT_NE(form, nullptr) << e.kod;
        QTest::qWait(1700); // the screens' search and balance timers
        gui::ekranResmi(ana, u"menu-%1-1280x800.png"_s.arg(e.kod));
        EXPECT_EQ(ana.size(), QSize(1280, 800)) << e.kod;
        EXPECT_EQ(gui::yerlesimHatalari(form), QStringList()) << e.kod;
        const QString sekme = pc->tabText(pc->currentIndex());
        EXPECT_FALSE(yazimHatasi.match(sekme).hasMatch()) << sekme.toStdString();
        for (const QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QString metin;
            if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                metin = b->text();
            else if (const auto* l = qobject_cast<const QLabel*>(w))
                metin = l->text();
            EXPECT_FALSE(ingilizce.match(metin).hasMatch()) << w->objectName().toStdString() << ": " << metin.toStdString();
        }
        if (e.toplamlar) {
            auto* sayfa = form->findChild<QWidget*>(QString::fromLatin1(e.toplamlar));
            ASSERT_NE(sayfa, nullptr);
            for (const QLabel* l : sayfa->findChildren<QLabel*>())
                if (l->isVisible())
                    EXPECT_FALSE(l->text().trimmed().isEmpty()) << e.kod << " " << l->objectName().toStdString();
        }
        ana.fnk_TabForm_Close(form);
        pc->setCurrentWidget(baslangic);
        ana.resize(1280, 800);
    }
    // The screens are single instances: none keeps a timer or a dataset of this company for the
    // journeys after it (the service list even reads again on every committed write).
    TfrmTServisList& servisler = frmTServisList();
    servisler.tmrArama->stop();
    servisler.tmrIlkArama->stop();
    servisler.adoTServisList.close();
    frmTSPeriyodikBakimList().tmrArama->stop();
    frmTSPeriyodikBakimList().AdoPeriyodList.close();
    FrmTSGarantiTListe().tmrArama->stop();
    FrmTSGarantiTListe().adoGarantiList.close();
    FrmSeriNoList().adoSeriNoList.close();
    frmEFaturaList().memEFatura.emptyDataSet();
    frmStokHareket().ADOStokHareket.close();
    frmStokHareket().fdAnaCariKart.close();
    for (db::Dataset* d : { &frmStokHareketSTOK().adoStokList, &frmStokHareketSTOK().ADOStokHareket,
             &frmStokHareketSTOK().hsbStokBakiye, &frmPersonelHareket().fdAnaCariKart,
             &frmPersonelHareket().fdCariKart, &frmPersonelHareket().ADOHareketCH, &frmPersonelHareket().hsbCariBakiye })
        d->close();
    gui::irsaliyeFormunuBirak();
    gui::siparisFormunuBirak();
}

} // namespace
