// The plan picker: see PeriyodListSecU.h. The search is in servis/PeriyodKurallari.h.
#include "servis/PeriyodListSecU.h"

#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "servis/PeriyodKurallari.h"
#include "ui_PeriyodListSecU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs a modal search-and-pick dialog over one shared instance. fnk_TServPeriyodSec calls fnkShow,
// which clears the old choice, reloads the list and blocks in the gosterici until the dialog
// closes. The button, a double click and Enter on the grid all end in btnSecimUygulaClick, which
// ticks CBSecimOK and closes. The dataset stays open after the close, so the caller can still read
// the current row, and CBSecimOK alone tells a choice from a plain close.
const QString kPeriyodSecDuzeni = u"periyod-listesec.ini"_s;

} // namespace

TfrmTServPeriyodSecList& frmTServPeriyodSecList()
{
    // The object is never deleted, so no widget destructor runs at program exit, when the
    // QApplication may already be gone.
    static TfrmTServPeriyodSecList* instance = new TfrmTServPeriyodSecList;
    return *instance;
}

TfrmTServPeriyodSecList::Gosterici& TfrmTServPeriyodSecList::gosterici()
{
    // Returned by reference, so an assigned function replaces the default for every later fnkShow
    // until it is assigned again.
    static Gosterici g = [](TfrmTServPeriyodSecList& f) { f.exec(); };
    return g;
}

TfrmTServPeriyodSecList::TfrmTServPeriyodSecList(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmTServPeriyodSecList>())
{
    // The columns are declared while the dataset is still closed, before the grid is attached to
    // it.
    fnk_PeriyodListeAlanlariKur(AdoTSPeriyodBakim);
    ui->setupUi(this);
    setObjectName(u"frmTServPeriyodSecList"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    CBSecimOK = ui->CBSecimOK;
    CBSecimOK->setVisible(false);
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnSecimUygula->setIcon(fnk_Ikon(this, u"dialog-ok-apply"_s, QStyle::SP_DialogApplyButton));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    ui::DataGrid* g = ui->grdPeriyodSec;
    g->setDataSet(&AdoTSPeriyodBakim);
    fnk_GridKolonlariniKur(g,
        { { u"CALC_DurumTXT"_s, u"DURUM"_s, 140 }, { u"JN_UNVAN"_s, u"KİŞİ / FİRMA ADI"_s, 180 },
            { u"BASLIK"_s, u"BAŞLIK"_s, 140 }, { u"SONBAKIMTARIH"_s, u"SON BAKIM T."_s, 90 },
            { u"STOKADI"_s, u"MAL YADA HİZMET"_s, 150 }, { u"JN_PERSADI"_s, u"YETKİLİ PERSONEL "_s, 130 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 150 }, { u"PERIYODGUN"_s, u"PERİYOD GÜN"_s, 80 },
            { u"SONRAKIBAKIMTARIHI"_s, u"SONRAKİ BAKIM T."_s, 100 }, { u"ILKBAKIMTARIHI"_s, u"İLK BAKIM T."_s, 90 },
            { u"CALC_TSERVIS_COUNT"_s, u"TOPLAM SERVİS"_s, 90 }, { u"TSPERIYODID"_s, u"ID"_s, 50 },
            { u"TARIH"_s, u"KAYIT T."_s, 90 }, { u"PERIYODKODUTXT"_s, u"KODU"_s, 90 },
            { u"STOKID"_s, u"STOK ID"_s, 60 }, { u"SERINO"_s, u"SERİ NO"_s, 110 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);

    // Each key restarts the single-shot timer: keys at 0, 150 and 300 ms give one search, at 500
    // ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });
    // Key events go to the focused table view, not to the dialog, so Enter has to be caught by a
    // filter on the view.
    g->view()->installEventFilter(this);
    // textEdited reports typing only; text put in by setAramaMetni starts no search.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, this, [this] { tmrArama->start(); });
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, [this] {
        fnk_AramaYap();
        ui->grdPeriyodSec->view()->setFocus();
    });
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmTServPeriyodSecList::fnk_AramaYap);
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &TfrmTServPeriyodSecList::btnSecimUygulaClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { btnSecimUygulaClick(); });
}

TfrmTServPeriyodSecList::~TfrmTServPeriyodSecList() = default;

void TfrmTServPeriyodSecList::fnkShow()
{
    // The instance keeps its tick from the last choice; without this reset a plain close would
    // return a plan nobody chose.
    CBSecimOK->setChecked(false);
    ui::DataGrid* g = ui->grdPeriyodSec;
    // Loaded on the first show only. closeEvent tests the same flag, so a layout that was never
    // loaded cannot overwrite the stored one.
    if (!m_duzenYuklendi) {
        TFonk::CxIniKaydetYukle(g, kPeriyodSecDuzeni, u"YUKLE"_s);
        m_duzenYuklendi = true;
    }
    fnk_ListeBicimleriniKur(g, { u"SONBAKIMTARIH"_s, u"SONRAKIBAKIMTARIHI"_s, u"ILKBAKIMTARIHI"_s, u"TARIH"_s }, {});
    fnk_AramaYap();
    ui->EdtAraBul->setFocus();
    // A call while the picker is already showing refreshes the list and returns at once, without a
    // second modal loop.
    if (!isVisible())
        gosterici()(*this);
}

int TfrmTServPeriyodSecList::seciliPeriyodId() const
{
    return fnk_SatirDegeri(AdoTSPeriyodBakim, u"TSPERIYODID"_s);
}

bool TfrmTServPeriyodSecList::fnk_AramaYap()
{
    // Enter or the search button may come before the timer fires; stopping it prevents a second,
    // identical search.
    tmrArama->stop();
    // A fresh object for each search also takes today's date anew, which keeps the state texts
    // right after midnight.
    TPeriyodAramaSecenek s;
    s.aramaMetni = ui->EdtAraBul->text();
    return fnk_PeriyodListeAc(AdoTSPeriyodBakim, s);
}

void TfrmTServPeriyodSecList::setAramaMetni(const QString& metin)
{
    ui->EdtAraBul->setText(metin);
}

void TfrmTServPeriyodSecList::btnSecimUygulaClick()
{
    if (!AdoTSPeriyodBakim.active() || AdoTSPeriyodBakim.isEmpty())
        return;
    CBSecimOK->setChecked(true);
    close();
}

void TfrmTServPeriyodSecList::closeEvent(QCloseEvent* event)
{
    // A search still pending would otherwise run against the hidden dialog.
    tmrArama->stop();
    if (m_duzenYuklendi)
        TFonk::CxIniKaydetYukle(ui->grdPeriyodSec, kPeriyodSecDuzeni, u"KAYDET"_s);
    QDialog::closeEvent(event);
}

bool TfrmTServPeriyodSecList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == ui->grdPeriyodSec->view()) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            btnSecimUygulaClick();
            // True consumes the key, so neither the table nor the dialog handles Enter a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<int> fnk_TServPeriyodSec()
{
    TfrmTServPeriyodSecList& s = frmTServPeriyodSecList();
    s.fnkShow();
    const int id = s.seciliPeriyodId();
    if (!s.CBSecimOK->isChecked() || id <= 0)
        return std::nullopt;
    return id;
}
