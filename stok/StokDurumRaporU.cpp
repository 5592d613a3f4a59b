// The stock status report's wiring: the search controls feed the report's statement
// (StokDurumRaporKurallari.h); print, export and close go through the shared list helpers.
#include "stok/StokDurumRaporU.h"

#include "cari/CariArama.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "stok/StokKartGiris.h"
#include "ui_StokDurumRaporU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kStokDurumRaporLayoutDosyasi = u"stok-durum-rapor1.ini"_s;
// Tells quantities from money when FormShow sets the number formats: an hsb_ column listed here
// gets the quantity format, and one that is not gets the amount format. A new quantity column must
// be added here.
const QStringList kMiktarlar { u"hsb_GirenAlisMiktar"_s, u"hsb_CikanSatisMiktar"_s, u"hsb_KalanStokMiktar"_s };

} // namespace

TfrmStokDurumRaporu& frmStokDurumRaporu()
{
    // Held by pointer, so no static destructor tears the widget down at exit, when QApplication
    // may already be gone. As the same object serves every opening, the controls keep their
    // contents in between, except for what FormShow resets.
    static TfrmStokDurumRaporu* instance = new TfrmStokDurumRaporu;
    return *instance;
}

void fnk_StokDurumRaporKaydet(TEkranKaydi& k)
{
    // The lambda delays construction until the screen is first asked for; registering alone
    // creates no widget.
    k.frmStokDurumRaporu.form = [] { return static_cast<QWidget*>(&frmStokDurumRaporu()); };
}

TfrmStokDurumRaporu::TfrmStokDurumRaporu(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , popGrid(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmStokDurumRaporu>())
{
    // Both field lists are declared before kolonlariKur binds the grids, so the columns find their
    // fields although no query has run yet.
    fnk_StokDurumAlanlariKur(adoStokRapor);
    fnk_StokDurumToplamAlanlariKur(AdoTopStokDurum);
    ui->setupUi(this);
    setObjectName(u"frmStokDurumRaporu"_s);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);

    const QIcon bul = fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView);
    const QIcon yazdir = fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView);
    ui->btnAramaYap->setIcon(bul);
    ui->btn_AramaBaslat->setIcon(bul);
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(yazdir);
    fnk_DugmeIkonlari(this, { { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnStokSec, TDugmeIkonu::Yeni } });
    ui->btnStokTemizle->setIcon(fnk_Ikon(this, u"edit-clear-list"_s, QStyle::SP_DialogResetButton));
    ui->btnHesapla->setIcon(fnk_Ikon(this, u"accessories-calculator"_s, QStyle::SP_BrowserReload));
    fnk_TarihKutusuGenisligi(ui->EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisTarih);

    // The returned object is watched by this form's eventFilter, which passes its events on to
    // fnk_AramaAlanMenusuTiklandi. The callback restarts the search delay when the ticked fields
    // change.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { aramaBaslat(); }, fnk_StokDurumAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // The item data is the group id that aramaSecenekleri reads; 0 makes the statement leave the
    // group condition out.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    // The group makes the four buttons exclusive, with ids 0 to 3 in the order of
    // fnk_StokDurumModulleri.
    auto* moduller = new QButtonGroup(this);
    moduller->setObjectName(u"grpModul"_s);
    const QList<QRadioButton*> secenekler { ui->rdModul0, ui->rdModul1, ui->rdModul2, ui->rdModul3 };
    for (int i = 0; i < secenekler.size(); ++i)
        moduller->addButton(secenekler.at(i), i);
    ui->EdtAraBul->installEventFilter(this);

    popYazdir->setObjectName(u"popYazdir"_s);
    for (const auto& [baslik, sablon] : fnk_StokDurumSablonlari()) {
        // The template list is gone after the loop, so each action captures its own copy of the
        // path for the time it is triggered.
        const QString ad = sablon;
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, ad] { fnk_Yazdir(ad); });
    }
    ui->btnYazdir->setMenu(popYazdir);
    popGrid->setObjectName(u"popGrid"_s);
    connect(popGrid->addAction(u"Dışa Aktar"_s), &QAction::triggered, this, &TfrmStokDurumRaporu::btnDisaAktarClick);
    // The same popYazdir object hangs on the print button and under the context menu, so both
    // offer identical actions.
    ui::fnk_PopupAltMenuEkle(popGrid, popYazdir, u"Diğer İşlemler"_s, -1, yazdir);

    // The search buttons call tmrAramaTimer directly and so skip the 500 ms delay that typing goes
    // through.
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmStokDurumRaporu::tmrAramaTimer);
    connect(ui->btn_AramaBaslat, &QToolButton::clicked, this, &TfrmStokDurumRaporu::tmrAramaTimer);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmStokDurumRaporu::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokDurumRaporu::btnKapatClick);
    connect(ui->btnStokSec, &QToolButton::clicked, this, &TfrmStokDurumRaporu::btnStokSecClick);
    connect(ui->btnStokTemizle, &QToolButton::clicked, this, &TfrmStokDurumRaporu::btnStokTemizleClick);
    connect(ui->btnHesapla, &QPushButton::clicked, this, &TfrmStokDurumRaporu::btnHesaplaClick);
    // The three total boxes show one currency at a time, that of the current row, and so have to
    // follow it.
    connect(ui->DBGGenelToplam, &ui::DataGrid::currentRowChanged, this, &TfrmStokDurumRaporu::toplamKutulariniYaz);

    ui::DataGrid* g = ui->DBGStokRapor;
    // The custom policy makes the view emit a signal instead of handling the menu itself. A scroll
    // area reports that position in viewport coordinates, hence the mapping through viewport() and
    // not the view; otherwise the menu would be off by the size of the headers.
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    kolonlariKur();
    // Hands over the address of the data set under the name by which report templates look it up.
    // The pointer stays valid because the form is kept for the run.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stkrap_stokdurum"_s, &adoStokRapor);
}

TfrmStokDurumRaporu::~TfrmStokDurumRaporu() = default;

// Binds each grid to its data set and lays out its columns. The names must be ones declared in
// fnk_StokDurumAlanlariKur or fnk_StokDurumToplamAlanlariKur, and the hsb_ prefix matters as well:
// FormShow picks the columns to format by it.
void TfrmStokDurumRaporu::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGStokRapor;
    g->setDataSet(&adoStokRapor);
    fnk_GridKolonlariniKur(g,
        { { u"JNSTK_STOKADI"_s, u"STOK ADI"_s, 190 }, { u"hsb_GirenAlisMiktar"_s, u"GİREN MİK."_s, 80 },
            { u"hsb_CikanSatisMiktar"_s, u"ÇIKAN MİK."_s, 80 }, { u"hsb_KalanStokMiktar"_s, u"KALAN MİK."_s, 80 },
            { u"hsb_OrtGirenAlisBFiyat"_s, u"ALIŞ ORT. B.FİYAT"_s, 110 },
            { u"hsb_OrtCikanSatisBFiyat"_s, u"SATIŞ ORT. B.FİYAT"_s, 115 },
            { u"hsb_TopGirenAlisTutar"_s, u"TOPLAM ALIŞ T."_s, 100 },
            { u"hsb_TopCikanSatisTutar"_s, u"TOP. SATIŞ T."_s, 100 },
            { u"hsb_TopSatisMaliyet"_s, u"TOP. SATIŞ MALİYETİ"_s, 125 },
            { u"hsb_SatisKarZarar"_s, u"SATIŞ KAR ZARARI"_s, 110 },
            { u"hsb_AlisIskontoTutar"_s, u"İSKONTO (ALIŞ)"_s, 95 },
            { u"hsb_SatisIskontoTutar"_s, u"İSKONTO (SATIŞ)"_s, 100 },
            { u"hsb_AlisKDVTutar"_s, u"KDV TUTARI (ALIŞ)"_s, 110 },
            { u"hsb_SatisKDVTutar"_s, u"KDV TUTAR (SATIŞ)"_s, 110 }, { u"JNSTK_STOKKODUTXT"_s, u"STOK KODU"_s, 90 },
            { u"JNSTK_BARKOD"_s, u"BARKOD"_s, 110 }, { u"JNSTK_STOKBIRIM"_s, u"BİRİM"_s, 60 },
            { u"JNSTK_ACIKLAMA"_s, u"AÇIKLAMA"_s, 140 }, { u"JNSTK_OZELKOD1"_s, u"1. ÖZEL KOD"_s, 90 },
            { u"JNSTK_OZELKOD2"_s, u"2. ÖZEL KOD"_s, 90 }, { u"JNSTK_OZELKOD3"_s, u"3. ÖZEL KOD"_s, 90 },
            { u"JNSTK_EKALAN1"_s, u"1 EK ALAN"_s, 90 }, { u"JNSTK_EKALAN2"_s, u"2 EK ALAN"_s, 90 },
            { u"JNSTK_EKALAN3"_s, u"3 EK ALAN"_s, 90 }, { u"JNSTK_EKALAN4"_s, u"4 EK ALAN"_s, 90 },
            { u"JNSTK_EKALAN5"_s, u"5 EK ALAN"_s, 90 }, { u"ParaBirimID"_s, u"PARA BİRİMİ"_s, 85 } });
    ui::DataGrid* t = ui->DBGGenelToplam;
    t->setDataSet(&AdoTopStokDurum);
    fnk_GridKolonlariniKur(t,
        { { u"ParaBirimID"_s, u"PARA BİRİMİ"_s, 90 }, { u"hsb_TopGirenAlisTutar"_s, u"TOPLAM ALIŞLAR"_s, 130 },
            { u"hsb_TopCikanSatisTutar"_s, u"TOPLAM SATIŞLAR"_s, 130 },
            { u"hsb_ToplamMalMevcutu"_s, u"KALAN MAL MEVCUDU"_s, 140 } });
}

void TfrmStokDurumRaporu::setVisible(bool visible)
{
    // Has to be read before the base call, which clears the hidden state. A repeated
    // setVisible(true) on a form that is not hidden therefore does not run FormShow again.
    // FormShow comes after the base call, so it works on a shown widget.
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

// Fills the currency and group boxes, loads the saved layout and applies the settings on every
// show, so a changed number format takes effect the next time the form is shown. The search is
// requested last, when the controls it reads are filled.
void TfrmStokDurumRaporu::FormShow()
{
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"StokGrup_1"_s);
    ui::DataGrid* g = ui->DBGStokRapor;
    TFonk::CxIniKaydetYukle(g, kStokDurumRaporLayoutDosyasi, u"YUKLE"_s);
    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    for (ui::DataGrid* x : { g, ui->DBGGenelToplam }) {
        TFonk::CxDuzenleme(x, itSaltOkunur);
        TFonk::fnk_CxGridSkin(x, u"UserSkin"_s);
        // For example, hsb_KalanStokMiktar gets the quantity format and hsb_SatisKarZarar the
        // amount format, while JNSTK_ columns and ParaBirimID are left as they are.
        for (const QString& f : x->columnFields())
            if (f.startsWith(u"hsb_"_s))
                x->setColumnDisplayFormat(f, kMiktarlar.contains(f) ? miktar : tutar);
    }
    ui->pgAramaSecenek->setCurrentIndex(0);
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);
    // Runs once per opening, as FormClose sets the flag again. The dates are only a suggestion:
    // the box is unticked, so the first search covers all dates until the user ticks it. Hiding
    // and showing without closing keeps the user's dates.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        const TTarihAraligi t = fnk_GunOncesinden(30);
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->EDTBaslaTarih->setDate(t.basla);
        ui->EdtBitisTarih->setDate(t.bitis);
    }
    aramaBaslat();
    ui->EdtAraBul->setFocus();
}

// Stops the timer so that a search still waiting does not query for a closed form. This matters
// because the form object lives on after closing.
void TfrmStokDurumRaporu::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGStokRapor, kStokDurumRaporLayoutDosyasi, u"KAYDET"_s);
    tmrArama->stop();
    m_ilkGosterim = true;
}

void TfrmStokDurumRaporu::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TfrmStokDurumRaporu::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used because the edit box has taken in the key by then. It is not consumed
    // and falls through to the base class. A handled click on the field menu returns true instead,
    // which keeps it from the menu's own processing.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat();
    else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Takes a snapshot of the controls, so the statement is built without touching widgets. An empty
// card list means every card, and a group box without a current item yields 0, which means every
// group.
TStokDurumArama TfrmStokDurumRaporu::aramaSecenekleri() const
{
    TStokDurumArama a;
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.kayitTarihi = kayitTarihAraligi();
    for (int i = 0; i < ui->lstStoklar->count(); ++i)
        a.stoklar << ui->lstStoklar->item(i)->data(Qt::UserRole).toInt();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.modulFiltrele = ui->cbModulFiltrele->isChecked();
    // Same order as in the constructor, so the index found here is the module number onAyar
    // expects. It stays 0 if no button is checked.
    const QList<QRadioButton*> secenekler { ui->rdModul0, ui->rdModul1, ui->rdModul2, ui->rdModul3 };
    for (int i = 0; i < secenekler.size(); ++i)
        if (secenekler.at(i)->isChecked())
            a.modul = i;
    a.transferDahil = ui->cbDepoTransfer->isChecked();
    return a;
}

TTarihAraligi TfrmStokDurumRaporu::kayitTarihAraligi() const
{
    TTarihAraligi t { false, ui->EDTBaslaTarih->date(), ui->EdtBitisTarih->date() };
    // An emptied date box would compare with NULL.
    t.filtre = ui->CBFiltreKayitTarih->isChecked() && t.basla.isValid() && t.bitis.isValid();
    return t;
}

// Starting a running timer begins its interval again, so a burst of changes ends in one query:
// keys released at 0, 200 and 400 ms lead to a single search at 900 ms.
void TfrmStokDurumRaporu::aramaBaslat()
{
    tmrArama->start();
}

void TfrmStokDurumRaporu::tmrAramaTimer()
{
    // A button may get here while the delay is still running; without the stop the same search
    // would run a second time when it expires.
    tmrArama->stop();
    BekleImleci imlec;
    fnk_StokDurumAc(adoStokRapor, aramaSecenekleri());
}

// Adds to the list and does not replace it, so cards can be gathered over several visits to the
// picker. A cancelled picker leaves both the list and the rows untouched.
void TfrmStokDurumRaporu::btnStokSecClick()
{
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(true);
    if (!s.cbSecimOK)
        return;
    QList<std::pair<int, QString>> eklenecek;
    for (const tfStokInfo& st : s.secilenler)
        eklenecek.append({ st.st_StokID, st.st_StokAdi });
    // When the picker returns no ticked cards, the row it stood on is taken instead, provided it
    // has a real id; 0 or a missing value adds nothing.
    if (eklenecek.isEmpty() && s.satir.value(u"STOKID"_s).toInt() > 0)
        eklenecek.append({ s.satir.value(u"STOKID"_s).toInt(), s.satir.value(u"STOKADI"_s).toString() });
    for (const auto& [id, ad] : eklenecek) {
        // Passing the list to the constructor appends the item and gives the list ownership. The
        // id travels in UserRole, where aramaSecenekleri reads it; the caption is only for
        // display.
        auto* item = new QListWidgetItem(ad, ui->lstStoklar);
        item->setData(Qt::UserRole, id);
        ui->lstStoklar->setCurrentItem(item);
    }
    aramaBaslat();
}

void TfrmStokDurumRaporu::btnStokTemizleClick()
{
    // clear() also deletes the items. The search that follows is no longer limited to cards.
    ui->lstStoklar->clear();
    aramaBaslat();
}

void TfrmStokDurumRaporu::btnHesaplaClick()
{
    BekleImleci imlec;
    fnk_StokDurumToplamAc(AdoTopStokDurum);
    // Called explicitly so that the boxes are refreshed even if the grid reports no row change,
    // for instance when the result is empty and old figures have to go.
    toplamKutulariniYaz();
}

void TfrmStokDurumRaporu::toplamKutulariniYaz()
{
    db::Dataset& d = AdoTopStokDurum;
    // Before the first calculation, after a failed one or with no rows there is no record to read,
    // so the boxes are emptied. An empty box thus differs from a total of 0, which is shown as a
    // number.
    const bool var = d.active() && !d.isEmpty();
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    const auto yaz = [&](QLineEdit* e, const QString& alan) {
        e->setText(var ? ui::displayText(d.fieldByName(alan)->asFloat(), tutar) : QString());
    };
    yaz(ui->edtToplamAlis, u"hsb_TopGirenAlisTutar"_s);
    yaz(ui->edtToplamSatis, u"hsb_TopCikanSatisTutar"_s);
    yaz(ui->edtKalanStokTutari, u"hsb_ToplamMalMevcutu"_s);
}

void TfrmStokDurumRaporu::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGStokRapor);
}

void TfrmStokDurumRaporu::btnKapatClick()
{
    // Closing goes through the main form, which manages the tab, and not through a direct close()
    // on the widget.
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmStokDurumRaporu::fnk_Yazdir(const QString& sablon)
{
    // Captured by value, since the lambda is handed to fnk_ListeYazdir and must not depend on this
    // function's locals. The range comes from the same helper as the search, so an unticked box or
    // an empty date reaches the report as filtre false.
    const TTarihAraligi t = kayitTarihAraligi();
    fnk_ListeYazdir(
        this, { ui->DBGStokRapor }, sablon, [t](report::Report& r) { fnk_TarihAraligiDegiskenleri(r, t); });
}
