// The transfer entry window's wiring: see DepoTransferU.h.
#include "stok/depo/DepoTransferU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokKartGiris.h"
#include "ui_DepoTransferU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

// One name serves both the load in fnk_Hazirla and the save in layoutKaydet, so a stored layout is
// found again only while both use it.
const QString kDepoTransferLayoutDosyasi = u"depo-transfer1.ini"_s;
// Doubles as the computed column's key: the grid column list and the delegate lookup both find the
// button column by this text, so it must stay the same in all three places.
const QString kSilDugmesi = u"Sil"_s;

} // namespace

// The pointer is never deleted, so the window's destructor does not run at program exit. The same
// object serves every opening, which is why fnk_Hazirla has to reset the slip state each time.
TfrmDepoTransfer& frmDepoTransfer()
{
    static TfrmDepoTransfer* instance = new TfrmDepoTransfer;
    return *instance;
}

TfrmDepoTransfer::TfrmDepoTransfer(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmDepoTransfer>())
{
    // Only the fields are declared here; the table is created and filled in fnk_Hazirla.
    // fnk_TransferKalemAlanlariKur, by contrast, also opens the line table, so the grid can be
    // bound to it below.
    memDepolar.addField(u"DEPOID"_s, db::FieldType::Integer);
    memDepolar.addField(u"DEPOADI"_s, db::FieldType::String, 100);
    fnk_TransferKalemAlanlariKur(memTransfer);

    ui->setupUi(this);
    setObjectName(u"frmDepoTransfer"_s);

    for (ui::LookupComboBox* cb : { ui->cbKaynakDepo, ui->cbHedefDepo }) {
        cb->setListSource(&memDepolar);
        cb->setKeyField(u"DEPOID"_s);
        cb->setListField(u"DEPOADI"_s);
        cb->addListColumn(u"DEPOADI"_s, u"DEPO ADI"_s, 260);
    }
    connect(ui->cbKaynakDepo, &ui::LookupComboBox::keyChosen, this,
        [this](const QVariant& k) { fnk_KaynakDepoSec(k.toInt()); });
    connect(ui->cbHedefDepo, &ui::LookupComboBox::keyChosen, this,
        [this](const QVariant& k) { fnk_HedefDepoSec(k.toInt()); });
    fnk_KayitKutusu(ui->edtFisNo);
    // textEdited fires for typing only, not for setText, so basligiGoster can fill the boxes
    // without writing back into fis.
    connect(ui->edtFisNo, &QLineEdit::textEdited, this, [this](const QString& t) { fis.fisNo = t; });
    fnk_KayitKutusu(ui->edtAciklama);
    connect(ui->edtAciklama, &QLineEdit::textEdited, this, [this](const QString& t) { fis.aciklama = t; });
    connect(ui->edtTarih, &ui::DateEdit::dateEdited, this, [this](QDate d) { fis.tarih = d; });
    connect(ui->edtBarkod, &QLineEdit::returnPressed, this, [this] { fnk_BarkodGirildi(ui->edtBarkod->text()); });
    connect(ui->btnFisNo, &QToolButton::clicked, this, &TfrmDepoTransfer::btnFisNoClick);
    connect(ui->btnStokEkle, &QPushButton::clicked, this, &TfrmDepoTransfer::btnStokEkleClick);
    connect(ui->btnListeyiSil, &QPushButton::clicked, this, &TfrmDepoTransfer::btnListeyiSilClick);
    connect(ui->btnTransferBaslat, &QPushButton::clicked, this, &TfrmDepoTransfer::btnTransferBaslatClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the barcode box adds a line; it never presses a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    ui::DataGrid* g = ui->grdTransfer;
    g->setDataSet(&memTransfer);
    // The column holds no data: its value is always empty, and the delegate set below supplies the
    // button and passes the clicked row to fnk_KalemSil.
    g->model()->addComputedColumn(
        kSilDugmesi, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    QTableView* v = g->view();
    v->setItemDelegateForColumn(g->model()->columnOfComputed(kSilDugmesi),
        new TDugmeHucresi(
            kSilDugmesi, [this](int row) { fnk_KalemSil(row); }, v));
    fnk_GridKolonlariniKur(g,
        { { kSilDugmesi, u"Sil"_s, 44 }, { u"Miktar"_s, u"TRANSFER MİKTARI"_s, 120 },
            { u"StokBirim"_s, u"BİRİM"_s, 70 }, { u"StokAdi"_s, u"STOK ADI"_s, 260 },
            { u"BFiyat"_s, u"BİRİM FİYAT"_s, 100 }, { u"TopFiyat"_s, u"TOP. FİYAT"_s, 100 },
            { u"ParaBirimID"_s, u"PARA BİRİMİ"_s, 90 }, { u"Barkod"_s, u"Barkod"_s, 120 },
            { u"StokKoduTXT"_s, u"Stok Kodu"_s, 110 } });
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    // Only quantity and unit price accept typing. TopFiyat is computed from those two, and the
    // other columns come from the stock card.
    for (const QString& f : g->columnFields())
        g->setColumnReadOnly(f, f != u"Miktar"_s && f != u"BFiyat"_s);
    g->setColumnDisplayFormat(u"Miktar"_s, Ayarlar().EdtSayiFormatMiktar);
    g->setColumnDisplayFormat(u"BFiyat"_s, Ayarlar().EdtSayiFormatTutar);
    g->setColumnDisplayFormat(u"TopFiyat"_s, Ayarlar().EdtSayiFormatTutar);
    v->horizontalHeader()->setStretchLastSection(true);
    // Moving to another line changes the card whose source stock is displayed, so the panel is
    // refreshed on each row change.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this](int) { fnk_StokDurumuGoster(); });
}

// Defined here because the unique_ptr needs the complete Ui::TfrmDepoTransfer to delete it, and
// the header only forward-declares that type.
TfrmDepoTransfer::~TfrmDepoTransfer() = default;

// Rebuilds the warehouse list on each opening, so changes to the warehouses show up without a
// restart. The order matters: the header is built from the first warehouse, and the stock panel
// reads both the header and the emptied line table.
void TfrmDepoTransfer::fnk_Hazirla()
{
    memDepolar.createDataSet();
    for (const TDepoBilgisi& d : fnk_TransferDepolari()) {
        memDepolar.append();
        memDepolar.fieldByName(u"DEPOID"_s)->setValue(d.depoId);
        memDepolar.fieldByName(u"DEPOADI"_s)->setValue(d.depoAdi);
        memDepolar.post();
    }
    // After the appends the cursor is moved back to the first row, since the default warehouse is
    // read from the current row below.
    memDepolar.first();
    memTransfer.emptyDataSet();
    // Without this reset, closing a new slip unposted would still report the id of the slip posted
    // before it.
    m_yazilanFisId = 0;
    // Holds one warehouse or none; with an empty list the new slip gets id 0 and an empty name on
    // both sides.
    QList<TDepoBilgisi> ilk;
    if (!memDepolar.isEmpty())
        ilk.push_back(
            { memDepolar.fieldByName(u"DEPOID"_s)->asInteger(), memDepolar.fieldByName(u"DEPOADI"_s)->asString() });
    fis = fnk_YeniTransferFisi(ilk);
    ui->edtBarkod->clear();
    basligiGoster();
    fnk_StokDurumuGoster();
    // Loaded once per window object. On later openings the same grid still has its columns as the
    // user left them.
    if (!m_layoutYuklendi) {
        m_layoutYuklendi = true;
        TFonk::CxIniKaydetYukle(ui->grdTransfer, kDepoTransferLayoutDosyasi, u"YUKLE"_s);
    }
}

QString TfrmDepoTransfer::fnk_FormShow()
{
    fnk_Hazirla();
    fnk_ModalGoster(*this, pencereGoster);
    return {};
}

void TfrmDepoTransfer::basligiGoster()
{
    ui->edtFisNo->setText(fis.fisNo);
    ui->edtTarih->setDate(fis.tarih);
    ui->edtAciklama->setText(fis.aciklama);
    ui->cbKaynakDepo->setKeyValue(fis.kaynakDepoId);
    ui->cbHedefDepo->setKeyValue(fis.hedefDepoId);
}

// Rereads the boxes because text set by code does not pass through textEdited. An empty date box
// leaves fis.tarih as it was. The warehouses are not read here; the two selection commands keep
// them up to date.
void TfrmDepoTransfer::basligiOku()
{
    fis.fisNo = ui->edtFisNo->text();
    fis.aciklama = ui->edtAciklama->text();
    if (!ui->edtTarih->isNull())
        fis.tarih = ui->edtTarih->date();
}

namespace {

// Scans by row index, so the cursor of the warehouse table does not move. An id that is not in the
// list gives an empty name.
QString depoAdi(const db::MemDataset& m, int depoId)
{
    for (int r = 0; r < m.recordCount(); ++r)
        if (m.valueAt(r, m.fieldIndex(u"DEPOID"_s)).toInt() == depoId)
            return m.valueAt(r, m.fieldIndex(u"DEPOADI"_s)).toString();
    return {};
}

} // namespace

void TfrmDepoTransfer::fnk_KaynakDepoSec(int depoId)
{
    fis.kaynakDepoId = depoId;
    fis.kaynakDepoAdi = depoAdi(memDepolar, depoId);
    ui->cbKaynakDepo->setKeyValue(depoId);
    fnk_StokDurumuGoster();
}

void TfrmDepoTransfer::fnk_HedefDepoSec(int depoId)
{
    fis.hedefDepoId = depoId;
    fis.hedefDepoAdi = depoAdi(memDepolar, depoId);
    ui->cbHedefDepo->setKeyValue(depoId);
    fnk_StokDurumuGoster();
}

// Reads the line under the cursor of memTransfer. With no line the card id is 0, for which
// fnk_DepoStokDurumu returns zeros, so the panel shows three zeros and no card name.
void TfrmDepoTransfer::fnk_StokDurumuGoster()
{
    const bool satirVar = memTransfer.active() && !memTransfer.isEmpty();
    const int stokId = satirVar ? memTransfer.fieldByName(u"StokID"_s)->asInteger() : 0;
    stokDurumu = fnk_DepoStokDurumu(fis.kaynakDepoId, stokId);
    const QString& bicim = Ayarlar().EdtSayiFormatMiktar;
    ui->lblTopGiren->setText(formatFloat(bicim, stokDurumu.topGiren));
    ui->lblTopCikan->setText(formatFloat(bicim, stokDurumu.topCikan));
    ui->lblTopKalan->setText(formatFloat(bicim, stokDurumu.topKalan));
    ui->lblDurumDepo->setText(fis.kaynakDepoAdi);
    ui->lblDurumStok->setText(satirVar ? memTransfer.fieldByName(u"StokAdi"_s)->asString() : QString());
}

void TfrmDepoTransfer::btnFisNoClick()
{
    // The box is read first so that a typed number survives: "A12" stays, and only an empty box
    // takes a number from the counter.
    basligiOku();
    fnk_TransferFisNoVer(fis);
    ui->edtFisNo->setText(fis.fisNo);
}

void TfrmDepoTransfer::btnStokEkleClick()
{
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(true);
    if (!s.cbSecimOK)
        return;
    // A multiple selection takes precedence; the single row is used only when that list is empty
    // and its STOKID is above 0. If neither holds, no line is added.
    if (!s.secilenler.isEmpty()) {
        for (const tfStokInfo& k : s.secilenler)
            fnk_TransferKalemEkle(memTransfer, fis, k);
    } else if (s.satir.value(u"STOKID"_s).toInt() > 0) {
        tfStokInfo k;
        k.st_StokID = s.satir.value(u"STOKID"_s).toInt();
        k.st_StokKodu = s.satir.value(u"STOKKODUTXT"_s).toString();
        k.st_Barkod = s.satir.value(u"BARKOD"_s).toString();
        k.st_StokAdi = s.satir.value(u"STOKADI"_s).toString();
        k.st_StokBirim = s.satir.value(u"STOKBIRIM"_s).toString();
        k.st_StokBirimKodu = s.satir.value(u"STOKBIRIMKODU"_s).toString();
        k.st_SatisFiyat1 = s.satir.value(u"SATISFIYAT1"_s).toDouble();
        fnk_TransferKalemEkle(memTransfer, fis, k);
    }
    fnk_StokDurumuGoster();
}

void TfrmDepoTransfer::fnk_BarkodGirildi(const QString& barkod)
{
    if (barkod.isEmpty())
        return;
    const QString mesaj = fnk_TransferBarkodEkle(memTransfer, fis, barkod);
    // On a refusal the text stays in the box for correction. Text of spaces only passes the check
    // above, yet gives no message, so the box is cleared without a new line.
    if (!mesaj.isEmpty()) {
        Dialogs::message(mesaj);
        return;
    }
    ui->edtBarkod->clear();
    fnk_StokDurumuGoster();
}

void TfrmDepoTransfer::fnk_KalemSil(int row)
{
    memTransfer.checkBrowseMode();
    // With three lines, rows 0 to 2 are accepted and 3 is ignored.
    if (row < 0 || row >= memTransfer.recordCount())
        return;
    // remove() acts on the current row, so it runs only after the move succeeded; otherwise a
    // different line would be deleted.
    if (memTransfer.moveTo(row))
        memTransfer.remove();
    fnk_StokDurumuGoster();
}

// Drops all lines without asking; the header in fis stays as it is.
void TfrmDepoTransfer::btnListeyiSilClick()
{
    memTransfer.emptyDataSet();
    fnk_StokDurumuGoster();
}

void TfrmDepoTransfer::btnTransferBaslatClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    basligiOku();
    const int id = fnk_DepoTransferBaslat(fis, memTransfer, ui->cbYinedeAktar->isChecked());
    // Nothing was written, so the window stays open. The number box and the stock panel are
    // redrawn from the current state.
    if (id == 0) {
        ui->edtFisNo->setText(fis.fisNo);
        fnk_StokDurumuGoster();
        return;
    }
    m_yazilanFisId = id;
    accept();
}

void TfrmDepoTransfer::layoutKaydet()
{
    TFonk::CxIniKaydetYukle(ui->grdTransfer, kDepoTransferLayoutDosyasi, u"KAYDET"_s);
}

// accept() and reject() both end here, so the layout is saved whether the slip was posted or
// abandoned.
void TfrmDepoTransfer::done(int r)
{
    layoutKaydet();
    QDialog::done(r);
}
