// The cheque and note lists, the window's wiring: the controls feed the due-list or movement search
// (ceksenet/CekSenetListeKurallari.h), the running balance runs per currency (core/ui/YuruyenBakiye.h),
// papers are settled through the payment form and edited and deleted through the movement router,
// and every call into another window comes back to a reload at its row.
#include "ceksenet/CekSenetListeU.h"

#include "cari/CariKartGiris.h"
#include "cari/HareketYonlendirici.h"
#include "cari/SecilenCariler.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/CekSenetListeKurallari.h"
#include "ceksenet/CekSenetRenkHucresi.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "platform/ui/ScrollPage.h"
#include "ui_CekSenetListeU.h"

#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTabBar>
#include <QTimer>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// Serves as both the name and the caption of the computed column; kolonlariKur creates it under
// this text and places it by the same text.
const QString kIslemTuru = u"İŞLEM TÜRÜ"_s;
// "ÖDEME ŞEKLİ" choices by position: "TÜMÜ" every state, then the states.
const int kOdemeKodlari[] = { -1, 0, 1, 2, 3, 10 };

// Built anew at each call, so the footer takes up a changed amount format the next time it is set.
// The column setup and the footer both get their settings here and so name the same balance
// column.
TYuruyenBakiyeAyari bakiyeAyari()
{
    return fnk_TopluBakiyeAyari(TTopluListe::CariHareket, Ayarlar().EdtSayiFormatTutar);
}

// The columns shown by the user's choice, with their captions.
const std::pair<const char16_t*, const char16_t*> kGizliKolonlar[] = { { u"CALC_VADE_KALANGUN", u"KALAN GÜN" },
    { u"JNKB_KASABANKAADI", u"KASA/BANKA ADI" }, { u"ODEMETARIHI", u"ÖDEME T." },
    { u"VADEUYARIVER", u"VADE UYARI VER" }, { u"GUNONCEUYAR", u"VADE GÜN ÖNCE UYAR" },
    { u"JNCR_CHKODUTXT", u"CARİ KODU" }, { u"JNCR_ADRES1", u"CARİ ADRESİ" }, { u"JNCR_SEHIR1", u"CARİ ŞEHİR" },
    { u"JNCR_ILCE1", u"CARİ İLÇE" }, { u"JNCR_TEL1", u"CARİ TEL1" }, { u"JNCR_TEL2", u"CARİ TEL2" } };
const std::pair<const char16_t*, const char16_t*> kRaporGizliKolonlari[] = { { u"CALC_VADE_KALANGUN", u"KALAN VADE (GÜN)" },
    { u"sum_CIRO_UNVAN", u"CİRO EDİLEN" }, { u"EKACIKLAMA1", u"1. EK AÇIKLAMA" }, { u"EKACIKLAMA2", u"2. EK AÇIKLAMA" },
    { u"JNCR_TEL3", u"CARİ TEL3" }, { u"JNCR_TEL4", u"CARİ TEL4" }, { u"JNCR_VERGIDAIRESI", u"CARİ VERGİ D." },
    { u"JNCR_VERGINO", u"CARİ VERGİ NO" }, { u"JNCR_TCKIMLIK", u"CARİ TCKİMLİK" }, { u"JNCR_EPOSTA", u"CARİ E-POSTA" },
    { u"JNCR_OZELKOD1", u"CARİ ÖZELKOD1" }, { u"JNCR_OZELKOD2", u"CARİ ÖZELKOD2" },
    { u"JNCR_OZELKOD3", u"CARİ ÖZELKOD3" }, { u"JNKB_KASAKODUTXT", u"KASA KODU" } };

// A range of a checkable group and its two date boxes: ticked only with both dates set.
TTarihAraligi aralik(const QGroupBox* filtre, const ui::DateEdit* basla, const ui::DateEdit* bitis)
{
    TTarihAraligi t { false, basla->date(), bitis->date() };
    // A ticked group with one empty box counts as no filter, not as a range open at one end. The
    // two dates are handed over either way, which the printout of the movement reports uses.
    t.filtre = filtre->isChecked() && t.basla.isValid() && t.bitis.isValid();
    return t;
}

} // namespace

TfrmCekSenetTahsilOdemeList::TfrmCekSenetTahsilOdemeList(int hareketTuru, QWidget* parent)
    : TfrmCekSenetListe(hareketTuru, false, parent)
{
}

TfrmCekSenetHareketRapor1::TfrmCekSenetHareketRapor1(int hareketTuru, QWidget* parent)
    : TfrmCekSenetListe(hareketTuru, true, parent)
{
}

// The window is made at the first call and never deleted, so no widget destructor runs after the
// application object is gone. The note and cheque screens are separate instances, each with its
// own dataset and search controls.
TfrmCekSenetTahsilOdemeList& frmSenetTahsilOdemeList()
{
    static auto* instance = new TfrmCekSenetTahsilOdemeList(4);
    return *instance;
}

TfrmCekSenetTahsilOdemeList& frmCekTahsilOdemeList()
{
    static auto* instance = new TfrmCekSenetTahsilOdemeList(5);
    return *instance;
}

TfrmCekSenetHareketRapor1& frmSenetHareketRapor1()
{
    static auto* instance = new TfrmCekSenetHareketRapor1(4);
    return *instance;
}

TfrmCekSenetHareketRapor1& frmCekHareketRapor1()
{
    static auto* instance = new TfrmCekSenetHareketRapor1(5);
    return *instance;
}

// Registration only stores the functions; a window is built when its function is first called. The
// cast gives each lambda the return type QWidget*.
void fnk_CekSenetListeleriKaydet(TEkranKaydi& k)
{
    k.frmSenetTahsilOdemeList.form = [] { return static_cast<QWidget*>(&frmSenetTahsilOdemeList()); };
    k.frmCekTahsilOdemeList.form = [] { return static_cast<QWidget*>(&frmCekTahsilOdemeList()); };
    k.frmSenetHareketRapor1.form = [] { return static_cast<QWidget*>(&frmSenetHareketRapor1()); };
    k.frmCekHareketRapor1.form = [] { return static_cast<QWidget*>(&frmCekHareketRapor1()); };
}

// Builds and wires the window but reads no papers: the first search comes from the timer that
// FormShow starts. The steps depend on each other: the dataset gets its fields before the grid is
// bound to it, and the grid is bound before its columns are arranged.
TfrmCekSenetListe::TfrmCekSenetListe(int hareketTuru, bool hareketRaporu, QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmCekSenetListe>())
    , m_tur(fnk_CekSenetListeTuru(hareketTuru, hareketRaporu))
{
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
    // The fields must exist before the first open, because the select list is generated from them.
    // The movement report's set is the due list's plus sum_CIRO_UNVAN.
    if (m_tur.hareketRaporu)
        fnk_HareketRaporAlanlariKur(ADOHareketCH);
    else
        fnk_VadeListeAlanlariKur(ADOHareketCH);
    ui->setupUi(this);
    listeGridiniAyarla(ui->DBGCxHareket);
    setObjectName(m_tur.formAdi);
    // The search options are taller than a 800-high window leaves them.
    ui::makeScrollable(ui->tabAramaSecenekleri);
    setWindowTitle(m_tur.baslik);
    ui->lblBaslik->setText(m_tur.ustBaslik);
    ui->pgHareket->setTabText(0, m_tur.sekme);
    // The due lists have an empty tab caption and a single grid, so their tab bar is hidden and
    // not shown as a blank tab.
    ui->pgHareket->tabBar()->setVisible(m_tur.hareketRaporu);
    ui->btnDuzelt->setText(m_tur.duzeltBasligi);
    // The due list lists papers in portfolio only, all of them: no state, no result count.
    ui->btnOde->setVisible(!m_tur.hareketRaporu);
    ui->RDOdemeSekli->setVisible(m_tur.hareketRaporu);
    // QTabWidget::removeTab takes the page out without deleting it, so the ui pointers to the
    // controls on it stay valid.
    if (!m_tur.hareketRaporu)
        ui->pgAramaSecenek->removeTab(ui->pgAramaSecenek->indexOf(ui->tabDevam));
    // Each start() while the timer is running begins the 500 ms again, so a quickly typed word
    // leads to one search after its last key, not one for each letter.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { btnAramaBaslatClick(); });
    tmrArama->setObjectName(u"tmrArama"_s);

    ui->RDIslemTuru->setItems(m_tur.islemTurleri);
    ui->RDIslemTuru->setItemIndex(0);
    // The order must match kOdemeKodlari, because the search turns the position into a code:
    // "BANKA" at position 3 becomes 2, and "CİRO" at position 5 becomes 10.
    ui->RDOdemeSekli->setItems(
        { u"TÜMÜ"_s, u"PORTFÖY"_s, u"KASA - PEŞİN"_s, u"BANKA"_s, u"KREDİ KARTI (POS)"_s, u"CİRO"_s });
    ui->RDOdemeSekli->setItemIndex(0);
    // Takes the radio buttons that exist at this moment, so it has to follow the two setItems
    // calls. The clicked signal is not sent when code changes the selection, so setting an index
    // starts no search. The empty qOverload picks the start() that keeps the interval.
    for (QRadioButton* r : findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, tmrArama, qOverload<>(&QTimer::start));

    const std::tuple<QAbstractButton*, const char16_t*, QStyle::StandardPixmap> ikonlar[] = {
        { ui->btnAramaYap, u"edit-find", QStyle::SP_FileDialogContentsView },
        { ui->btn_AramaBaslat, u"edit-find", QStyle::SP_FileDialogContentsView },
        { ui->btnOde, u"wallet-open", QStyle::SP_DialogApplyButton },
        { ui->btnDuzelt, u"document-edit", QStyle::SP_FileDialogDetailedView },
        { ui->btnKayitSil, u"edit-delete", QStyle::SP_TrashIcon },
        { ui->btnDisaAktar, u"document-export", QStyle::SP_DialogSaveButton },
        { ui->btnYazdir, u"document-print", QStyle::SP_FileDialogListView },
        { ui->btnKapat, u"window-close", QStyle::SP_DialogCloseButton },
        { ui->btnCariSec, u"list-add-user", QStyle::SP_FileDialogNewFolder },
        { ui->btnCariTemizle, u"edit-clear-list", QStyle::SP_DialogResetButton },
    };
    // The names are char16_t literals so that the table stays constant data; they become QString
    // only here.
    for (const auto& [dugme, ad, yedek] : ikonlar)
        dugme->setIcon(fnk_Ikon(this, QString::fromUtf16(ad), yedek));
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih),
             static_cast<QLineEdit*>(ui->EDTBaslaVadeTarih), static_cast<QLineEdit*>(ui->EdtBitisVadeTarih) })
        fnk_TarihKutusuGenisligi(e);

    fnk_YazdirMenusuKur(popYazdir, ui->btnYazdir, m_tur.yazdir, this, [this](const QString& s) { fnk_Yazdir(s); });

    using F = TfrmCekSenetListe;
    popGrid->setObjectName(u"popGrid"_s);
    const std::pair<QString, void (F::*)()> menu[] = {
        { u"Cari Hareket Düzelt"_s, &F::btnDuzeltClick },
        { u"Cari Hareket SİL"_s, &F::btnKayitSilClick },
        { u"Cari Kart Güncelle"_s, &F::mnCariKartClick },
        { u"Dışa Aktar"_s, &F::btnDisaAktarClick },
    };
    // The two special entries are recognised by their member pointer and not by their caption, so
    // a caption can change without an entry losing its treatment.
    for (const auto& [baslik, komut] : menu) {
        QAction* a = popGrid->addAction(baslik);
        connect(a, &QAction::triggered, this, komut);
        // The account card belongs to the accounts area.
        if (komut == &F::mnCariKartClick)
            ekran::dugmeyiBagla(this, a, 104);
        if (komut == &F::btnKayitSilClick)
            fnk_YazmaKomutu({ a });
    }

    const std::pair<QAbstractButton*, void (F::*)()> komutlar[] = { { ui->btnAramaYap, &F::btnAramaBaslatClick },
        { ui->btn_AramaBaslat, &F::btnAramaBaslatClick }, { ui->btnOde, &F::btnOdeClick },
        { ui->btnDuzelt, &F::btnDuzeltClick }, { ui->btnKayitSil, &F::btnKayitSilClick },
        { ui->btnDisaAktar, &F::btnDisaAktarClick }, { ui->btnKapat, &F::btnKapatClick },
        { ui->btnCariSec, &F::btnCariSecClick }, { ui->btnCariTemizle, &F::btnCariTemizleClick } };
    for (const auto& [dugme, komut] : komutlar)
        connect(dugme, &QAbstractButton::clicked, this, komut);
    // The form's texts and the grids' texts are translated by separate calls; both are needed for
    // the whole window to follow the language.
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    ui->EdtAraBul->installEventFilter(this);

    ui::DataGrid* g = ui->DBGCxHareket;
    g->setDataSet(&ADOHareketCH);
    if (m_tur.hareketRaporu) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        // The view is a scroll area, so Qt reports the position in the viewport's coordinates;
        // mapping it through the view itself would shift the menu by the header's size.
        connect(g->view(), &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    }
    kolonlariKur();
    // The footer is set up again after each open, and below after each filter change, since both
    // change which rows the grid shows.
    ADOHareketCH.afterOpen = [this](db::RowSet&) { bakiyeFooteriniKur(); };
    connect(g, &ui::DataGrid::filterChanged, this, &F::bakiyeFooteriniKur);

    // The templates address the rows by this name, so the veriSeti text in the screen's table must
    // stay the same as the one in the .fr3 files.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, m_tur.veriSeti, &ADOHareketCH);
}

// Defined here because deleting the Ui object through its unique_ptr needs the complete type,
// which ui_CekSenetListeU.h brings in.
TfrmCekSenetListe::~TfrmCekSenetListe() = default;

const TCekSenetListeTuru& TfrmCekSenetListe::tur() const
{
    return m_tur;
}

// Adds the computed columns, arranges the visible ones for the kind of screen, captions the rest
// and attaches the colours.
void TfrmCekSenetListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxHareket;
    fnk_IslemTuruKolonuEkle(g, kIslemTuru)->setFocusFrameShown(false);
    const TYuruyenBakiyeAyari bakiye = bakiyeAyari();
    // The movement kind and balance columns are not dataset fields; they have to be added before
    // the arrangement below can refer to them by name.
    fnk_YuruyenBakiyeEkle(*g, bakiye);
    const TGridKolonu vadeDurumu { u"CALC_VADEDURUM"_s, u"VADE DURUMU"_s, 100 };
    QList<TGridKolonu> kolonlar { { kIslemTuru, kIslemTuru, 135 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 72 },
        { u"TARIH"_s, u"TARİH"_s, 76 }, { u"VADETARIHI"_s, u"VADE T."_s, 76 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 110 },
        { u"JNCR_UNVAN"_s, u"CARİ UNVAN"_s, 140 }, { u"BORC"_s, u"BORÇ"_s, 85 }, { u"ALACAK"_s, u"ALACAK"_s, 85 } };
    if (m_tur.hareketRaporu) {
        kolonlar << vadeDurumu << TGridKolonu { u"HSB_ODEMESEKLI"_s, u"ÖDEME ŞEKLİ"_s, 90 }
                 << TGridKolonu { u"PARABIRIMID"_s, u"PB"_s, 50 }
                 << TGridKolonu { u"JNKB_KASABANKAADI"_s, u"KASA/BANKA ADI"_s, 120 };
    } else {
        // The due list leads with the due state, while the movement report has it after the
        // amounts.
        kolonlar.prepend(vadeDurumu);
        kolonlar << TGridKolonu { bakiye.bakiyeBasligi, bakiye.bakiyeBasligi, 95 }
                 << TGridKolonu { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 80 };
    }
    kolonlar << TGridKolonu { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s, 85 } << TGridKolonu { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s, 85 }
             << TGridKolonu { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s, 85 };
    fnk_GridKolonlariniKur(g, kolonlar);
    for (const auto& [alan, baslik] : kGizliKolonlar)
        g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
    if (m_tur.hareketRaporu) {
        for (const auto& [alan, baslik] : kRaporGizliKolonlari)
            g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
        // The balance column was added for both kinds of screen, but only the due list places it
        // among its columns; here it is hidden.
        g->setColumnVisible(bakiye.bakiyeBasligi, false);
    }
    // The colour comes from the state code and the day count, never from the displayed text. Code
    // 0 with -2 days is red, with 14 yellow and with 20 uncoloured; code 2 is green whatever the
    // days. A null value reads as 0.
    fnk_RenkliKolonKur(g, u"CALC_VADEDURUM"_s, [](const db::DatasetModel& m, int row) {
        return fnk_VadeDurumRengi(
            m.fieldValue(row, u"ODEMEKODU"_s).toInt(), m.fieldValue(row, u"CALC_VADE_KALANGUN"_s).toInt());
    });
    fnk_RenkliKolonKur(g, u"HSB_ODEMESEKLI"_s, [](const db::DatasetModel& m, int row) {
        return fnk_OdemeSekliRengi(m.fieldValue(row, u"ODEMEKODU"_s).toInt());
    });
    g->setFooterVisible(true);
}

TTarihAraligi TfrmCekSenetListe::kayitTarihAraligi() const
{
    return aralik(ui->CBFiltreKayitTarih, ui->EDTBaslaTarih, ui->EdtBitisTarih);
}

TCekSenetArama TfrmCekSenetListe::aramaSecenekleri() const
{
    TCekSenetArama a;
    a.aramaMetni = ui->EdtAraBul->text();
    a.unvanAra = ui->cbCariUnvanAra->isChecked();
    a.evrakNoAra = ui->cbEvrakNoAra->isChecked();
    a.aciklamaAra = ui->cbAciklamaAra->isChecked();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    // An index of -1, nothing selected, becomes 0, which means all movements.
    a.islemTuru = qMax(0, ui->RDIslemTuru->itemIndex());
    // The bound keeps the index inside the array: -1 becomes 0 and so every state. The upper limit
    // 5 is the last position of kOdemeKodlari and has to grow with it.
    a.odemeKodu = kOdemeKodlari[qBound(0, ui->RDOdemeSekli->itemIndex(), 5)];
    a.kayitTarihi = kayitTarihAraligi();
    a.vadeTarihi = aralik(ui->CBFiltreVadeTarih, ui->EDTBaslaVadeTarih, ui->EdtBitisVadeTarih);
    // The items of EdtChKodu are account ids written as text. An empty box leaves cariler empty,
    // which the search takes as every account.
    for (int i = 0; i < ui->EdtChKodu->count(); ++i)
        a.cariler << ui->EdtChKodu->itemText(i).toInt();
    a.sonucSayisi = ui->edt_SonucSayisi->value();
    return a;
}

void TfrmCekSenetListe::FormShow()
{
    ui->pgAramaSecenek->setCurrentIndex(0);
    // Only the first show fills the currency box and sets the date boxes; later shows keep what
    // the user chose, although the search runs again each time.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
        // The date boxes start with this month's range while both groups are unticked, so the
        // first search is not narrowed by date but a single tick gives a usable range.
        const TTarihAraligi ay = fnk_BuAy();
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->CBFiltreVadeTarih->setChecked(false);
        for (ui::DateEdit* e : { ui->EDTBaslaTarih, ui->EDTBaslaVadeTarih })
            e->setDate(ay.basla);
        for (ui::DateEdit* e : { ui->EdtBitisTarih, ui->EdtBitisVadeTarih })
            e->setDate(ay.bitis);
    }
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);

    ui::DataGrid* g = ui->DBGCxHareket;
    TFonk::CxIniKaydetYukle(g, m_tur.layout, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, u"UserSkin"_s);
    // Runs after the saved layout is loaded, so the amount columns end up with the number format
    // now in the settings.
    fnk_TopluTutarKolonlariniKur(*g, TTopluListe::CariHareket, Ayarlar().EdtSayiFormatTutar);
    if (m_tur.hareketRaporu)
        ui::fnk_PopupAltMenuEkle(popGrid, popYazdir, u"Diğer İşlemler"_s, -1,
            fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    // Goes through the timer and not straight to the search, so the window can appear before the
    // query occupies the thread.
    tmrArama->start();
    ui->EdtAraBul->setFocus();
}

void TfrmCekSenetListe::bakiyeFooteriniKur()
{
    fnk_BakiyeFooteriniKur(*ui->DBGCxHareket, bakiyeAyari());
}

// Saves the layout under the same name that FormShow loads. Stopping the timer drops a search
// still waiting, which would otherwise run for a window already closed.
void TfrmCekSenetListe::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxHareket, m_tur.layout, u"KAYDET"_s);
    tmrArama->stop();
}

bool TfrmCekSenetListe::eventFilter(QObject* watched, QEvent* event)
{
    // On key release the edit box already holds the new character. Any key restarts the countdown,
    // arrow keys included, and the event is passed on so that the box still handles it.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    return QWidget::eventFilter(watched, event);
}

void TfrmCekSenetListe::btnAramaBaslatClick()
{
    // A click during the countdown searches at once; without the stop the same search would run a
    // second time when the timer fired.
    tmrArama->stop();
    BekleImleci bekle;
    if (m_tur.hareketRaporu)
        fnk_HareketRaporAc(ADOHareketCH, m_tur.hareketTuru, aramaSecenekleri());
    else
        fnk_VadeListeAc(ADOHareketCH, m_tur.hareketTuru, aramaSecenekleri());
}

void TfrmCekSenetListe::yenidenAc(int hareketId)
{
    // Hands the search over as a callback, so the helper can surround it with finding the row of
    // hareketId again. The reload uses the controls as they are now, so the row may no longer
    // match.
    fnk_SatirdaYenidenAc(ADOHareketCH, u"CARIHAREKETID"_s, hareketId, [this] { btnAramaBaslatClick(); });
}

void TfrmCekSenetListe::btnOdeClick()
{
    // The id is read before the other window opens and kept for the reload; 0 is treated as no
    // current row, and the command then does nothing.
    const int id = fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // Called through the replaceable entry, which until the payment form registers itself only
    // shows a message. The form is modal, so the reload below sees what it stored; its return
    // value is not needed.
    CekSenetGirisleri().frmSenetODE(id, fnk_SatirDegeri(ADOHareketCH, u"CARIID"_s), faitDuzelt);
    yenidenAc(id);
}

void TfrmCekSenetListe::btnDuzeltClick()
{
    const int id = fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    THareketYonlendirici::FNK_CariHarDUZELT(id);
    yenidenAc(id);
}

void TfrmCekSenetListe::btnKayitSilClick()
{
    const int id = fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // Takes the dataset and not the id, so it works on the current row; nothing may move the
    // cursor between reading the id and this call. If the paper is still there afterwards, the
    // reload comes back to it.
    THareketYonlendirici::FNK_CariHarSil(ADOHareketCH);
    yenidenAc(id);
}

void TfrmCekSenetListe::mnCariKartClick()
{
    const int hareket = fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s);
    const int cari = fnk_SatirDegeri(ADOHareketCH, u"CARIID"_s);
    // Tests the account and not the movement, because the card is opened by account; the movement
    // id serves only to return to the row.
    if (cari == 0)
        return;
    CariKartGirisleri().fnk_ShowForm(cari, faitDuzelt);
    yenidenAc(hareket);
}

void TfrmCekSenetListe::btnCariSecClick()
{
    // The search starts only when the picker reports a change, whereas clearing the picked
    // accounts starts it in any case.
    if (fnk_SecilenCarileriEkle(ui->EdtChKodu, ui->EdtChAdi))
        tmrArama->start();
}

void TfrmCekSenetListe::btnCariTemizleClick()
{
    fnk_SecilenCarileriTemizle(ui->EdtChKodu, ui->EdtChAdi);
    tmrArama->start();
}

void TfrmCekSenetListe::fnk_Yazdir(const QString& sablon)
{
    // Only the record date range is passed to the template, read from the controls when the
    // callback runs; a due date filter narrows the rows but is not handed over.
    fnk_ListeYazdir(this, { ui->DBGCxHareket }, sablon, [this](report::Report& r) {
        // The due lists set the dates only when the range applies; the movement reports always
        // (their templates print them), "TarihFiltreOK" only when it applies.
        if (m_tur.hareketRaporu)
            fnk_TarihAraligiDegiskenleri(r, kayitTarihAraligi());
        else
            fnk_TarihFiltresiDegiskenleri(r, kayitTarihAraligi());
    });
}
