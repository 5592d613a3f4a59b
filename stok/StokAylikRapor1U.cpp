// The monthly stock report's wiring: the search controls feed the report's statement
// (stok/StokAylikRaporKurallari.h); print, export and close go through the shared list helpers.
#include "stok/StokAylikRapor1U.h"

#include "cari/CariArama.h"
#include "cari/CariAylikRaporKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokAylikRaporKurallari.h"
#include "stok/StokKartGiris.h"
#include "ui_StokAylikRapor1U.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// FormShow loads the grid layout from this file and FormClose saves it there.
const QString kStokAylikRaporLayoutDosyasi = u"stok-aylik-rapor1.ini"_s;

// The month captions as the grid shows them, the year's total first.
const QString kAyBasliklari[13] = { u"TOPLAM"_s, u"OCAK"_s, u"SUBAT"_s, u"MART"_s, u"NISAN"_s, u"MAYIS"_s,
    u"HAZIRAN"_s, u"TEMMUZ"_s, u"AGUSTOS"_s, u"EYLUL"_s, u"EKIM"_s, u"KASIM"_s, u"ARALIK"_s };

} // namespace

// The static holds a pointer, so program exit does not destroy the widget after the QApplication
// is gone. Later calls return the same pointer, so the window must not be deleted when it closes.
TfrmStokAylikRapor1& frmStokAylikRapor1()
{
    static TfrmStokAylikRapor1* instance = new TfrmStokAylikRapor1;
    return *instance;
}

// Registers only a function that yields the form; the window is built when that function first
// runs.
void fnk_StokAylikRaporKaydet(TEkranKaydi& k)
{
    k.frmStokAylikRapor1.form = [] { return static_cast<QWidget*>(&frmStokAylikRapor1()); };
}

TfrmStokAylikRapor1::TfrmStokAylikRapor1(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmStokAylikRapor1>())
{
    popYazdir = new QMenu(this);
    // The fields are declared while the dataset is still closed and before the grid is bound to
    // it.
    fnk_StokAylikRaporAlanlariKur(AdoStokRapor);
    ui->setupUi(this);
    listeGridiniAyarla(ui->grdStokRapor);
    setObjectName(u"frmStokAylikRapor1"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnAramaYap, TDugmeIkonu::Ara }, { ui->btnAra, TDugmeIkonu::Ara },
            { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnDisaAktar, TDugmeIkonu::DisaAktar },
            { ui->btnKapat, TDugmeIkonu::Kapat } });

    ui->RDIslemTuru->addItems(fnk_StokAylikIslemTurleri());
    // The item's data 0 is what aramaSecenekleri reads as the group until another one is chosen.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    // The helper returns the object that receives the clicks; without the filter on it,
    // eventFilter would not see them.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { btnAramaYapClick(); }, fnk_StokAylikAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);

    popYazdir->setObjectName(u"popYazdir"_s);
    // The template name is copied into the lambda because the action fires long after the loop
    // variable is gone.
    for (const auto& [baslik, sablon] : fnk_StokAylikSablonlari())
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, s = sablon] { fnk_Yazdir(s); });
    ui->btnYazdir->setMenu(popYazdir);

    // One shot, 500 ms after the last request: five letters typed quickly restart the wait five
    // times and run one query.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    // textEdited reports typing only, so text set by code starts no search; activated on the type
    // box likewise reports only the user's choice.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, this, &TfrmStokAylikRapor1::btnAramaYapClick);
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmStokAylikRapor1::btnAramaYapClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmStokAylikRapor1::btnAramaYapClick);
    connect(ui->RDIslemTuru, &QComboBox::activated, this, &TfrmStokAylikRapor1::btnAramaYapClick);
    connect(ui->btnStokEkle, &QPushButton::clicked, this, &TfrmStokAylikRapor1::btnStokEkleClick);
    connect(ui->btnStokTemizle, &QPushButton::clicked, this, &TfrmStokAylikRapor1::btnStokTemizleClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmStokAylikRapor1::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokAylikRapor1::btnKapatClick);

    ui->grdStokRapor->setDataSet(&AdoStokRapor);
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stkrap_aylikmik"_s, &AdoStokRapor);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and only this
// source includes that class.
TfrmStokAylikRapor1::~TfrmStokAylikRapor1() = default;

// Quantities come first and amounts second, each block led by its total. Index m serves both the
// field name and the caption, so m = 1 pairs the first month's field with "OCAK MİKTAR". With the
// leading and currency columns this makes 30.
void TfrmStokAylikRapor1::kolonlariKur()
{
    QList<TGridKolonu> kolonlar { { u"HSB_IslemTuru"_s, u"İŞLEM TÜRÜ"_s, 110 }, { u"hsb_YIL"_s, u"YIL"_s, 50 },
        { u"JNStk_STOKADI"_s, u"STOK ADI"_s, 200 } };
    kolonlar << TGridKolonu { u"TOPLAM_MIK"_s, u"TOPLAM MIK"_s, 100 };
    for (int m = 1; m <= 12; ++m)
        kolonlar << TGridKolonu { fnk_StokAylikKolonu(m) + u"_MIK"_s, kAyBasliklari[m] + u" MİKTAR"_s, 100 };
    kolonlar << TGridKolonu { u"TOPLAM_TUTAR"_s, u"TOPLAM TUTAR"_s, 110 };
    for (int m = 1; m <= 12; ++m)
        kolonlar << TGridKolonu { fnk_StokAylikKolonu(m) + u"_TUTAR"_s, kAyBasliklari[m] + u" TUTAR"_s, 100 };
    kolonlar << TGridKolonu { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 90 };
    ui::DataGrid* g = ui->grdStokRapor;
    fnk_GridKolonlariniKur(g, kolonlar);
    // Hidden at first, offered by the column chooser under their captions.
    const std::pair<QString, QString> gizli[] = { { u"JNStk_StokKoduTXT"_s, u"STOK KODU"_s },
        { u"JNStk_Barkod"_s, u"BARKOD"_s }, { u"JNStk_STOKBIRIM"_s, u"STOK BİRİM"_s },
        { u"JNStk_ACIKLAMA"_s, u"AÇIKLAMA"_s }, { u"JNStk_OzelKod1"_s, u"ÖZEL KOD 1"_s },
        { u"JNStk_OzelKod2"_s, u"ÖZEL KOD2"_s }, { u"JNStk_OzelKod3"_s, u"ÖZEL KOD3"_s },
        { u"JNStk_EkAlan1"_s, u"EK ALAN1"_s }, { u"JNStk_EkAlan2"_s, u"EK ALAN2"_s },
        { u"JNStk_EkAlan3"_s, u"EK ALAN3"_s }, { u"JNStk_EkAlan4"_s, u"EK ALAN4"_s },
        { u"JNStk_EkAlan5"_s, u"EK ALAN5"_s } };
    for (const auto& [alan, baslik] : gizli)
        g->setColumnCaption(alan, baslik);
    // The id columns serve the program, so the user cannot bring them in through the column
    // chooser.
    for (const QString& f : { u"JNStk_StokID"_s, u"StokID"_s, u"IslemKodu"_s })
        g->setColumnCustomizable(f, false);
    g->setEditMode(ui::GridEditMode::ReadOnly);
}

void TfrmStokAylikRapor1::FormShow()
{
    {
        // Every year once, from next year down; the current year is chosen.
        const QSignalBlocker b(ui->lbox_YilSec);
        // Emptied first, so showing the window again does not list the years twice.
        ui->lbox_YilSec->clear();
        const QDate bugun = QDate::currentDate();
        for (const int yil : fnk_AylikRaporYillari(bugun))
            ui->lbox_YilSec->addItem(QString::number(yil), yil);
        // Were the current year not listed, findData would give -1, nothing would be selected and
        // the search would read year 0.
        ui->lbox_YilSec->setCurrentIndex(ui->lbox_YilSec->findData(bugun.year()));
    }
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    ui::DataGrid* g = ui->grdStokRapor;
    // The saved layout is loaded before the number formats are set, so the formats come from the
    // present settings each time the window is shown.
    TFonk::CxIniKaydetYukle(g, kStokAylikRaporLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    // Starts at 0, the year's total as in kAyBasliklari, so 13 rounds format 26 columns.
    for (int m = 0; m <= 12; ++m) {
        g->setColumnDisplayFormat(fnk_StokAylikKolonu(m) + u"_MIK"_s, Ayarlar().EdtSayiFormatMiktar);
        g->setColumnDisplayFormat(fnk_StokAylikKolonu(m) + u"_TUTAR"_s, Ayarlar().EdtSayiFormatTutar);
    }
    fnk_SekmeBasliginiYaz(this);
    // The first search goes through the same timer, so a change made right after opening joins it
    // instead of causing a second query.
    tmrArama->start();
}

// Called when the timer fires, so it picks up choices made during the wait.
TStokAylikArama TfrmStokAylikRapor1::aramaSecenekleri() const
{
    TStokAylikArama a;
    a.yil = ui->lbox_YilSec->currentData().toInt();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    // With nothing selected the index is -1, which becomes 0, the first transaction type.
    a.islemTuru = qMax(0, ui->RDIslemTuru->currentIndex());
    // The combo box serves as a list of ids kept as text, one for each name in lbStoklar.
    for (int i = 0; i < ui->lbStokIdleri->count(); ++i)
        a.stoklar << ui->lbStokIdleri->itemText(i).toInt();
    return a;
}

// Stopping the timer first means a direct call also cancels a waiting search, so the query does
// not run twice. The wait cursor object lives until the dataset has been opened; the result tells
// whether that succeeded.
bool TfrmStokAylikRapor1::tmrAramaTimer()
{
    tmrArama->stop();
    const BekleImleci bekle;
    return veriseti::ac(AdoStokRapor, fnk_StokAylikRaporSorgusu(aramaSecenekleri()));
}

void TfrmStokAylikRapor1::FormClose()
{
    // Without this, a search still waiting would run after the window has closed.
    tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdStokRapor, kStokAylikRaporLayoutDosyasi, u"KAYDET"_s);
}

bool TfrmStokAylikRapor1::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the group box opens the group picker but is not swallowed, so the box still
    // handles it. A press handled by the field menu returns true and goes no further.
    if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress)
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"StokGrup_1"_s);
    else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Runs no query itself: it restarts the wait, and tmrAramaTimer does the search.
void TfrmStokAylikRapor1::btnAramaYapClick()
{
    tmrArama->start();
}

void TfrmStokAylikRapor1::btnStokEkleClick()
{
    const QList<std::pair<int, QString>> yeni = fnk_AylikSecilenStoklar(StokKartGirisleri().fnk_StokSEC(true));
    // An empty choice leaves the lists and the current rows as they are and starts no search.
    if (yeni.isEmpty())
        return;
    // Both lists grow together, so row i of one belongs to row i of the other. Only the ids reach
    // the query; the names are for display. New choices are added to earlier ones.
    for (const auto& [id, ad] : yeni) {
        ui->lbStokIdleri->addItem(QString::number(id));
        ui->lbStoklar->addItem(ad);
    }
    ui->lbStokIdleri->setCurrentIndex(ui->lbStokIdleri->count() - 1);
    ui->lbStoklar->setCurrentRow(ui->lbStoklar->count() - 1);
    btnAramaYapClick();
}

void TfrmStokAylikRapor1::btnStokTemizleClick()
{
    // Both lists are emptied together to keep their rows paired; the next search then passes no
    // card ids.
    ui->lbStoklar->clear();
    ui->lbStokIdleri->clear();
    btnAramaYapClick();
}

void TfrmStokAylikRapor1::fnk_Yazdir(const QString& sablon)
{
    // The year is read before printing starts and captured by value, so the callback does not
    // depend on this local variable. The template receives it with a trailing space, for example
    // "2024 ".
    const QString yil = ui->lbox_YilSec->currentText();
    fnk_ListeYazdir(this, { ui->grdStokRapor }, sablon,
        [yil](report::Report& r) { r.setTextVariable(u"IslemYili"_s, yil + u" "_s); });
}
