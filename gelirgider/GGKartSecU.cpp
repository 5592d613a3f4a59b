// The income and expense card picker: see GGKartSecU.h. The search is in
// gelirgider/GGKartKurallari.h.
#include "gelirgider/GGKartSecU.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "gelirgider/GGKartKurallari.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_GGKartSecU.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// Offers a side's cards in a modal dialog and hands the chosen one back. fnkShowForm clears the
// earlier choice, searches and blocks until the dialog closes; fnk_SecimUygula marks the current
// row as accepted, and secim then copies it out. The flag, the dataset and the search text live in
// one shared instance, so a caller must read its result before the next call.
TfrmGGKartSec& frmGGKartSec()
{
    static TfrmGGKartSec* instance = new TfrmGGKartSec;
    return *instance;
}

TfrmGGKartSec::Gosterici& TfrmGGKartSec::gosterici()
{
    // Returned by reference, so a handler assigned here serves every later call until another
    // replaces it.
    static Gosterici g = [](TfrmGGKartSec& f) { f.exec(); };
    return g;
}

TfrmGGKartSec::TfrmGGKartSec(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmGGKartSec>())
{
    fnk_GGKartSecAlanlariKur(adoKartSec);
    ui->setupUi(this);
    setObjectName(u"frmGGKartSec"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    // The checkbox belongs to the generated form; this pointer publishes it and is valid only
    // after setupUi.
    cbSecimOK = ui->cbSecimOK;
    cbSecimOK->setVisible(false);
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnSecimUygula->setIcon(fnk_Ikon(this, u"dialog-ok-apply"_s, QStyle::SP_DialogApplyButton));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    ui::DataGrid* g = ui->grdKartSec;
    g->setDataSet(&adoKartSec);
    fnk_GridKolonlariniKur(g,
        { { u"STOKKODUTXT"_s, u"KART KODU"_s, 100 }, { u"STOKADI"_s, u"GELİR GİDER ADI"_s, 220 },
            { u"HSB_Miktar"_s, u"MİKTAR"_s, 70 }, { u"HSB_Alacak"_s, u"TOP. GİDER TUTARI"_s, 120 },
            { u"HSB_Borc"_s, u"GİDER ÖDEME TUTARI"_s, 130 }, { u"BARKOD"_s, u"TAKİP NO"_s, 110 } });
    // Every declared field is locked by name, so the list can be browsed but not typed over.
    for (const auto& f : adoKartSec.fields())
        g->setColumnReadOnly(f->fieldName(), true);
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, QString());
    g->view()->horizontalHeader()->setStretchLastSection(true);

    ui->EdtAraBul->installEventFilter(this);
    g->view()->installEventFilter(this);
    // Enter in the box searches and moves the focus to the grid, so a second Enter applies the
    // current row.
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, [this] {
        fnk_AramaYap();
        ui->grdKartSec->view()->setFocus();
    });
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmGGKartSec::fnk_AramaYap);
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &TfrmGGKartSec::fnk_SecimUygula);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { fnk_SecimUygula(); });
}

TfrmGGKartSec::~TfrmGGKartSec() = default;

db::Dataset& TfrmGGKartSec::fnkShowForm(int mIslemKodu)
{
    // Unticked before anything else, so closing by any way other than applying leaves no choice
    // behind.
    cbSecimOK->setChecked(false);
    m_islemKodu = mIslemKodu;
    ui::DataGrid* g = ui->grdKartSec;
    g->setColumnDisplayFormat(u"HSB_Miktar"_s, Ayarlar().EdtSayiFormatMiktar);
    for (const QString& alan : { u"HSB_Alacak"_s, u"HSB_Borc"_s })
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    // The box is not cleared here, so text left from an earlier call also filters this first
    // search.
    fnk_AramaYap();
    ui->EdtAraBul->setFocus();
    // A dialog already on screen is only searched again, because a second exec() must not be
    // nested in the first.
    if (!isVisible())
        gosterici()(*this);
    return adoKartSec;
}

bool TfrmGGKartSec::fnk_AramaYap()
{
    return fnk_GGKartSecAc(adoKartSec, m_islemKodu, ui->EdtAraBul->text());
}

void TfrmGGKartSec::setAramaMetni(const QString& metin)
{
    ui->EdtAraBul->setText(metin);
}

void TfrmGGKartSec::fnk_SecimUygula()
{
    // Applying an empty list closes the dialog just as cancelling does, with the flag unticked.
    cbSecimOK->setChecked(adoKartSec.active() && !adoKartSec.isEmpty());
    close();
}

TGGKartSecim TfrmGGKartSec::secim() const
{
    TGGKartSecim s;
    // The rows are checked again because the dataset is public and may have been closed or
    // searched anew since the tick; without a row the fields below must not be read.
    s.cbSecimOK = cbSecimOK->isChecked() && adoKartSec.active() && !adoKartSec.isEmpty();
    if (!s.cbSecimOK)
        return s;
    for (const char16_t* alan : { u"STOKID", u"STOKKODUTXT", u"STOKADI", u"BARKOD", u"DEFAULT_ISLEMKODU",
             u"BAGLICARIID", u"BAGLICARIUNVAN", u"GG_TUTAR" }) {
        const QString a = QString::fromUtf16(alan);
        // The values are copied into the map, so the result outlives the next search.
        s.satir.insert(a, adoKartSec.fieldByName(a)->value());
    }
    return s;
}

bool TfrmGGKartSec::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the keypad one. Returning true consumes the key, so
        // neither the grid nor the dialog's default button acts on it too.
        if (watched == ui->grdKartSec->view() && (tus == Qt::Key_Return || tus == Qt::Key_Enter)) {
            fnk_SecimUygula();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
