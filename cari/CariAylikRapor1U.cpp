// The monthly account report's wiring: the search controls feed the report's statement
// (cari/CariAylikRaporKurallari.h); print, export and close go through the shared list helpers.
#include "cari/CariAylikRapor1U.h"

#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "ui_CariAylikRapor1U.h"

#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Loaded in ayarlariUygula and saved in FormClose; both must use the same name or a saved layout
// is not found again.
const QString kLayoutDosyasi = u"cari-aylik-rapor1.ini"_s;
const QString kSablon = u"cari\\cari-aylik-rapor1.fr3"_s;

} // namespace

TfrmCariAylikRapor1& frmCariAylikRapor1()
{
    static TfrmCariAylikRapor1* instance = new TfrmCariAylikRapor1;
    return *instance;
}

void fnk_CariAylikRaporKaydet(TEkranKaydi& k)
{
    // The lambdas ask for the instance when they are called, so registering the screen does not
    // create the window.
    k.frmCariAylikRapor1.form = [] { return static_cast<QWidget*>(&frmCariAylikRapor1()); };
    k.frmCariAylikRapor1.cagri = [] { frmCariAylikRapor1().fnk_ShowForm(); };
}

TfrmCariAylikRapor1::TfrmCariAylikRapor1(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmCariAylikRapor1>())
{
    popYazdir = new QMenu(this);
    // Declares the dataset's fields before the grid and the report are given the dataset further
    // down.
    fnk_AylikRaporAlanlariKur(AdoCariRapor);
    ui->setupUi(this);
    listeGridiniAyarla(ui->grdCariRapor);
    setObjectName(u"frmCariAylikRapor1"_s);

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // Until the groups are read, this is the one item, and its data makes the search options carry
    // group id 0.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);

    // Both items load the one template.
    popYazdir->setObjectName(u"popYazdir"_s);
    for (const QString& baslik : { u"1. Cari Aylık Raporu"_s, u"2. Cari Aylık Raporu"_s })
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, &TfrmCariAylikRapor1::fnk_Yazdir);
    ui->btnYazdir->setMenu(popYazdir);

    // Searches are delayed by 500 ms, and starting the timer again restarts the wait. Keys typed
    // at 0, 200 and 400 ms lead to one search at about 900 ms, not three.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    // textEdited fires for the user's typing but not when code sets the text. In the same way,
    // activated on the group box fires for a user's choice and not when the list is refilled.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, this, &TfrmCariAylikRapor1::btnAramaYapClick);
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmCariAylikRapor1::btnAramaYapClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmCariAylikRapor1::btnAramaYapClick);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, &TfrmCariAylikRapor1::btnAramaYapClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmCariAylikRapor1::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmCariAylikRapor1::btnKapatClick);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });

    // The dataset is attached before the columns are laid out on the grid.
    ui->grdCariRapor->setDataSet(&AdoCariRapor);
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"carirap_ayliktutar"_s, &AdoCariRapor);
}

TfrmCariAylikRapor1::~TfrmCariAylikRapor1() = default;

void TfrmCariAylikRapor1::kolonlariKur()
{
    // Every other column (the group and the ids) is hidden.
    QList<TGridKolonu> kolonlar { { u"hsb_Yil"_s, u"YIL"_s, 50 }, { u"JNCr_Unvan"_s, u"CARİ ÜNVAN"_s, 220 },
        { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 100 }, { u"hsb_ToplamBorc"_s, u"TOP. BORÇ"_s, 110 },
        { u"hsb_ToplamAlacak"_s, u"TOP. ALACAK"_s, 110 }, { u"hsb_KalanBakiye"_s, u"KALAN BAKİYE"_s, 110 } };
    // The order of this list is the order handed to the grid: year, account, currency and totals,
    // then the months, then the card columns.
    kolonlar << fnk_AylikRaporAyKolonlari() << fnk_AylikRaporKartKolonlari();

    ui::DataGrid* g = ui->grdCariRapor;
    fnk_GridKolonlariniKur(g, kolonlar);
    g->setEditMode(ui::GridEditMode::ReadOnly);
}

// Runs at each fnk_ShowForm, so a changed amount format takes effect the next time the window is
// called up. The display formats are set last, after the saved layout was loaded.
void TfrmCariAylikRapor1::ayarlariUygula()
{
    ui::DataGrid* g = ui->grdCariRapor;
    TFonk::CxIniKaydetYukle(g, kLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    // No footer sums: the rows hold different currencies, which are never added together.
    for (const QString& f : fnk_AylikRaporTutarAlanlari())
        g->setColumnDisplayFormat(f, tutar);
}

// Fills the year and currency boxes before showing the window, because the search started by the
// show reads them. Each call selects the current year again, also when the window is already open.
// The return value is always 0.
int TfrmCariAylikRapor1::fnk_ShowForm()
{
    {
        // Every year once, from next year down; the current year is chosen.
        const QSignalBlocker b(ui->lbox_YilSec);
        ui->lbox_YilSec->clear();
        const QDate bugun = QDate::currentDate();
        for (const int yil : fnk_AylikRaporYillari(bugun))
            ui->lbox_YilSec->addItem(QString::number(yil), yil);
        // Looks the year up by the stored number, not by its text.
        ui->lbox_YilSec->setCurrentIndex(ui->lbox_YilSec->findData(bugun.year()));
    }
    ayarlariUygula();
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    if (isHidden()) {
        show(); // the show handler starts the search
    } else {
        // Clears just the minimized bit, so a maximized window stays maximized.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
    }
    fnk_SekmeBasliginiYaz(this);
    return 0;
}

// Takes a snapshot of the controls when the search runs, not when it was requested, so changes
// made during the wait are included. Year and group come from the items' data, which reads as 0
// when nothing is selected.
AylikRaporArama TfrmCariAylikRapor1::aramaSecenekleri() const
{
    AylikRaporArama a;
    a.yil = ui->lbox_YilSec->currentData().toInt();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.aramaMetni = ui->EdtAraBul->text();
    a.cariAdi = ui->cbCariAdiAra->isChecked();
    a.cariKodu = ui->cbCariKoduAra->isChecked();
    a.vergiNo = ui->cbVergiNoAra->isChecked();
    a.sehir = ui->cbSehirAra->isChecked();
    return a;
}

bool TfrmCariAylikRapor1::tmrAramaTimer()
{
    // Stopped first, so a direct call does not leave a waiting search to run a second time.
    tmrArama->stop();
    const AylikRaporSorgusu s = fnk_AylikRaporSorgusu(aramaSecenekleri());
    // Lives until the return, so it covers the opening of the dataset.
    const BekleImleci bekle;
    return veriseti::ac(AdoCariRapor, { s.sql, s.params });
}

void TfrmCariAylikRapor1::FormShow()
{
    // Uses the same delay as typing, so a key pressed right after opening merges with this search
    // instead of adding another.
    tmrArama->start();
}

void TfrmCariAylikRapor1::FormClose()
{
    // Without this, a search requested just before closing would still run on the closed window.
    tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdCariRapor, kLayoutDosyasi, u"KAYDET"_s);
}

bool TfrmCariAylikRapor1::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the mouse press, before the box itself handles it. The event is then passed on, so
    // the list opens with the groups just read.
    if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCariAylikRapor1::btnAramaYapClick()
{
    // Does not search itself but restarts the wait, so typing, both search buttons and a group
    // choice share one pending search.
    tmrArama->start();
}

void TfrmCariAylikRapor1::fnk_Yazdir()
{
    // Read now and captured by value, so the report gets the year chosen at the click whenever the
    // lambda runs. The variable carries a trailing space, as in "2024 ".
    const QString yil = ui->lbox_YilSec->currentText();
    fnk_ListeYazdir(this, { ui->grdCariRapor }, kSablon,
        [yil](report::Report& r) { r.setTextVariable(u"IslemYili"_s, yil + u" "_s); });
}
