// The recipe picker: see UReceteSECu.h. The search is in stok/uretim/ReceteKurallari.h.
#include "stok/uretim/UReceteSECu.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/uretim/ReceteKurallari.h"
#include "ui_UReceteSECu.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// Lets the user choose a recipe in a modal dialog and returns the choice as a copied TReceteSecim.
// A call unticks cbSecimOK, shows the dialog through gosterici() and reads the result once that
// returns; showing starts the timer that fills the list. Applying a choice ticks cbSecimOK only
// when there are rows. The one instance is never deleted, so the typed text and the last list
// survive between calls, and the untick keeps an earlier choice from counting again.
TfrmUrunReceteSEC& frmUrunReceteSEC()
{
    static TfrmUrunReceteSEC* instance = new TfrmUrunReceteSEC;
    return *instance;
}

// Returned by reference, so an assignment replaces the way of showing for all later calls. A
// replacement must return only when the user's steps are done, as exec() does, because the choice
// is read right after it.
TfrmUrunReceteSEC::Gosterici& TfrmUrunReceteSEC::gosterici()
{
    static Gosterici g = [](TfrmUrunReceteSEC& f) { f.exec(); };
    return g;
}

TfrmUrunReceteSEC::TfrmUrunReceteSEC(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmUrunReceteSEC>())
{
    fnk_ReceteAlanlariKur(AdoBaslikRecete);
    ui->setupUi(this);
    setObjectName(u"frmUrunReceteSEC"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    cbSecimOK = ui->cbSecimOK;
    // The box only carries the result and is ticked by code, so the user never sees it.
    cbSecimOK->setVisible(false);
    ui->btnListeYenile->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnSecimUygula->setIcon(fnk_Ikon(this, u"dialog-ok-apply"_s, QStyle::SP_DialogApplyButton));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    ui::DataGrid* g = ui->grdReceteSec;
    g->setDataSet(&AdoBaslikRecete);
    fnk_GridKolonlariniKur(g,
        { { u"RECETEADI"_s, u"REÇETE ADI"_s, 260 }, { u"STOKADI"_s, u"STOK ADI"_s, 240 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 200 }, { u"NETTUTAR"_s, u"NET TUTAR"_s, 100 } });
    g->setColumnDisplayFormat(u"NETTUTAR"_s, Ayarlar().EdtSayiFormatTutar);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);

    tmrArama.setSingleShot(true);
    tmrArama.setInterval(200);
    fnk_ZamanlayiciyaBagla(&tmrArama, this, [this] { fnk_AramaYap(); });
    ui->EdtAraBul->installEventFilter(this);
    g->view()->installEventFilter(this);
    // Typing alone starts no search; Enter does, and then moves the focus to the grid, where a
    // second Enter applies the current row.
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, [this] {
        fnk_AramaYap();
        ui->grdReceteSec->view()->setFocus();
    });
    connect(ui->btnListeYenile, &QToolButton::clicked, this, &TfrmUrunReceteSEC::fnk_AramaYap);
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &TfrmUrunReceteSEC::fnk_SecimUygula);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { fnk_SecimUygula(); });
}

TfrmUrunReceteSEC::~TfrmUrunReceteSEC() = default;

TReceteSecim TfrmUrunReceteSEC::fnk_ReceteSEC()
{
    cbSecimOK->setChecked(false);
    ui->EdtAraBul->setFocus();
    // When the dialog is already showing it is not run a second time; the call then returns no
    // choice, because the box has just been unticked.
    if (!isVisible())
        gosterici()(*this);
    return secim();
}

void TfrmUrunReceteSEC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tmrArama.start();
}

// Stopping the timer keeps a search made within 200 ms of showing from being repeated.
bool TfrmUrunReceteSEC::fnk_AramaYap()
{
    tmrArama.stop();
    return fnk_ReceteAramaAc(AdoBaslikRecete, ui->EdtAraBul->text());
}

// Only fills the box; the caller runs fnk_AramaYap to search with the text.
void TfrmUrunReceteSEC::setAramaMetni(const QString& metin)
{
    ui->EdtAraBul->setText(metin);
}

void TfrmUrunReceteSEC::fnk_SecimUygula()
{
    // Set before close(), since closing ends exec() and the caller reads the box next. An empty or
    // unopened list also closes the dialog, but as no choice.
    cbSecimOK->setChecked(AdoBaslikRecete.active() && !AdoBaslikRecete.isEmpty());
    close();
}

// Checks the rows again, because the list can be reopened after the tick. Without a choice the
// result keeps its defaults: id 0, empty name and empty map. The values are copied, so a later
// search does not change what the caller holds.
TReceteSecim TfrmUrunReceteSEC::secim() const
{
    TReceteSecim s;
    s.cbSecimOK = cbSecimOK->isChecked() && AdoBaslikRecete.active() && !AdoBaslikRecete.isEmpty();
    if (!s.cbSecimOK)
        return s;
    for (const char16_t* alan :
        { u"RECETEID", u"RECETEADI", u"STOKID", u"STOKADI", u"STOKBIRIM", u"STOKBIRIMKODU", u"MIKTAR" }) {
        const QString a = QString::fromUtf16(alan);
        s.satir.insert(a, AdoBaslikRecete.fieldByName(a)->value());
    }
    s.receteId = s.satir.value(u"RECETEID"_s).toInt();
    s.receteAdi = s.satir.value(u"RECETEADI"_s).toString();
    return s;
}

bool TfrmUrunReceteSEC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (watched == ui->grdReceteSec->view() && (tus == Qt::Key_Return || tus == Qt::Key_Enter)) {
            fnk_SecimUygula();
            // Consumes the key, so the grid and the dialog do not handle the same Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
