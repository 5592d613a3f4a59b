// The cash picker's wiring: see KasaSecU.h. The search statement is shared with the cash list
// (cari/kasa/KasaKurallari.h).
#include "cari/kasa/KasaSecU.h"

#include "cari/kasa/KasaKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_KasaSecU.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// Lets the caller pick one cash account from a searchable modal list and hands back its id. The
// constructor declares the dataset's columns, binds the grid and connects the controls;
// fnk_ShowForm then sets the kind, searches and shows the dialog. Each search goes through
// fnk_AramaYap, which gathers the controls into one option record and reopens adoKasaSEC with it.
// The dataset's cursor is the selection, so fnk_SeciliId can be read after the dialog has closed.
// The one instance is kept, and fnk_ShowForm resets neither the search text nor the tick for
// retired accounts.
TfrmKasaSEC& frmKasaSEC()
{
    static TfrmKasaSEC* instance = new TfrmKasaSEC;
    return *instance;
}

TfrmKasaSEC::TfrmKasaSEC(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmKasaSEC>())
{
    fnk_KasaAramaAlanlariKur(adoKasaSEC);
    ui->setupUi(this);
    setObjectName(u"frmKasaSEC"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    ui->cbAramaAlani->addItem(u"Ada Göre Ara"_s, u"KASABANKAADI"_s);
    ui->cbAramaAlani->addItem(u"Koda Göre Ara"_s, u"KasaKoduTXT"_s);
    // The payment-kind selector holds the kind; it is set by the opening, never by the user.
    ui->rgOdemeTuru->addItem(u"Kasa"_s, int(kbtKasa));
    ui->rgOdemeTuru->addItem(u"Banka"_s, int(kbtBanka));
    ui->rgOdemeTuru->addItem(u"Pos"_s, int(kbtPos));
    ui->rgOdemeTuru->setVisible(false);

    ui::DataGrid* g = ui->grdKasaSEC;
    g->setDataSet(&adoKasaSEC);
    fnk_GridKolonlariniKur(g,
        {
            { u"KASAKODUTXT"_s, u"KODU"_s, 90 },
            { u"KASABANKAADI"_s, u"KASA / BANKA ADI"_s, 230 },
            { u"TT_PARABIRIMID"_s, u"PB."_s, 45 },
            { u"TT_ALACAKGIREN"_s, u"GİREN"_s, 110 },
            { u"TT_BORCCIKAN"_s, u"ÇIKAN"_s, 110 },
            { u"TT_KALANTUTAR"_s, u"KALAN"_s, 110 },
        });
    g->view()->horizontalHeader()->setStretchLastSection(true);

    ui->EdtAraBul->installEventFilter(this);
    connect(ui->cbAramaAlani, &QComboBox::currentIndexChanged, this, &TfrmKasaSEC::fnk_AramaYap);
    connect(ui->cbParaBirimi, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            fnk_AramaYap();
    });
    connect(ui->CBEskiKasaGoster, &QCheckBox::toggled, this, &TfrmKasaSEC::fnk_AramaYap);
    // Both only close: the caller reads the row that is current then.
    connect(ui->btnSecimUygula, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

TfrmKasaSEC::~TfrmKasaSEC() = default;

int TfrmKasaSEC::fnk_ShowForm(const QString& formAdi)
{
    setWindowTitle(u"Kasa/Banka Listesi"_s);
    ui::DataGrid* g = ui->grdKasaSEC;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    for (const QString& alan : { u"TT_ALACAKGIREN"_s, u"TT_BORCCIKAN"_s, u"TT_KALANTUTAR"_s })
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    {
        // Refilling the box moves its index. With the form already on screen that would search at
        // once, still with the kind of the previous opening, since the kind is set further down.
        const QSignalBlocker b(ui->cbParaBirimi);
        frmDovizBirimList().fnk_ComboBoxLoad(ui->cbParaBirimi, true);
    }
    // A name other than "Banka" or "Pos" keeps these cash box defaults and loads no layout file.
    int tur = kbtKasa;
    QString baslik = u"Kasa Listesi"_s;
    if (formAdi == u"Banka"_s) {
        TFonk::CxIniKaydetYukle(g, u"banka-liste1.ini"_s, u"YUKLE"_s);
        baslik = u"Banka Listesi"_s;
        tur = kbtBanka;
    } else if (formAdi == u"Pos"_s) {
        TFonk::CxIniKaydetYukle(g, u"banka-pos-liste1.ini"_s, u"YUKLE"_s);
        baslik = u"Pos Listesi"_s;
        tur = kbtPos;
    }
    ui->lblBaslik->setText(baslik);
    // Looked up by the stored kind, so the order of the items does not matter. It has to precede
    // the search, because fnk_AramaSecenek reads the kind back from this hidden selector.
    ui->rgOdemeTuru->setCurrentIndex(ui->rgOdemeTuru->findData(tur));
    fnk_AramaYap();
    modalGoster();
    return fnk_SeciliId();
}

void TfrmKasaSEC::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

TKasaAramaSecenek TfrmKasaSEC::fnk_AramaSecenek() const
{
    TKasaAramaSecenek s;
    s.aramaMetni = ui->EdtAraBul->text();
    s.aramaAlani = ui->cbAramaAlani->currentData().toString();
    s.tur = ui->rgOdemeTuru->currentData().toInt();
    s.eskiKasa = ui->CBEskiKasaGoster->isChecked();
    // A box with no entry or a single one offers no choice, so "-" is passed instead of its data;
    // from two entries on the selected entry's data counts.
    s.paraBirimi = ui->cbParaBirimi->count() < 2 ? u"-"_s : ui->cbParaBirimi->currentData().toString();
    return s;
}

bool TfrmKasaSEC::fnk_AramaYap()
{
    return fnk_KasaAramaAc(adoKasaSEC, fnk_AramaSecenek());
}

int TfrmKasaSEC::fnk_SeciliId() const
{
    // A closed or empty dataset has no current row to read an id from.
    if (!adoKasaSEC.active() || adoKasaSEC.isEmpty())
        return 0;
    return adoKasaSEC.fieldByName(u"KASABANKAID"_s)->asInteger();
}

QString TfrmKasaSEC::baslik() const
{
    return ui->lblBaslik->text();
}

bool TfrmKasaSEC::eventFilter(QObject* watched, QEvent* event)
{
    // Every key released in the search box searches at once.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        fnk_AramaYap();
    return QDialog::eventFilter(watched, event);
}
