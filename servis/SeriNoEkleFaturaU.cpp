// The serial entry of a document line: see SeriNoEkleFaturaU.h.
#include "servis/SeriNoEkleFaturaU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ModalGoster.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "servis/SeriNoKutusu.h"
#include "ui_SeriNoEkleFaturaU.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

// One text serves as the key of the computed column, the caption of the button and the column
// title; the grid setup finds the column by it, so all uses must share this constant.
const QString kSilDugmesiFatura = u"[ SİL ]"_s;

} // namespace

TfrmSeriNoEkleFatura& frmSeriNoEkleFatura()
{
    // Held by pointer and never deleted: a static widget object would be destroyed at exit, after
    // the application object may already be gone.
    static TfrmSeriNoEkleFatura* const form = new TfrmSeriNoEkleFatura;
    return *form;
}

TfrmSeriNoEkleFatura::TfrmSeriNoEkleFatura(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSeriNoEkleFatura>())
{
    ui->setupUi(this);
    setObjectName(u"frmSeriNoEkleFatura"_s);
    fnk_SeriNoAlanlariKur(adoSeriNo);
    ui->cbSeriNo->lineEdit()->setPlaceholderText(u"Seri No Girin"_s);
    // Enter after a scan adds the serial; it never presses a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(ui->cbSeriNo->lineEdit(), &QLineEdit::returnPressed, this, &TfrmSeriNoEkleFatura::btnSeriNoEkleClick);
    connect(ui->btnSeriNoEkle, &QPushButton::clicked, this, &TfrmSeriNoEkleFatura::btnSeriNoEkleClick);
    // Every serial is already written: both buttons only close.
    connect(ui->btnKaydet, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    ui::DataGrid* g = ui->grdSeriNo;
    g->setDataSet(&adoSeriNo);
    // The column has no value of its own; it only gives the button a cell, and the delegate
    // supplies the caption.
    g->model()->addComputedColumn(
        kSilDugmesiFatura, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    QTableView* v = g->view();
    // The column must have been added before its index is asked for. A view does not own its
    // delegates, so the delegate gets the view as parent and is deleted with it.
    v->setItemDelegateForColumn(g->model()->columnOfComputed(kSilDugmesiFatura),
        new TDugmeHucresi(
            kSilDugmesiFatura, [this](int row) { btnSilClick(row); }, v));
    fnk_GridKolonlariniKur(g,
        { { kSilDugmesiFatura, kSilDugmesiFatura, 70 }, { u"SERINOTXT"_s, u"Seri No Girin"_s, 300 },
            { u"GARANTIGUN"_s, u"GARANTİ GÜN"_s, 110 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    v->horizontalHeader()->setStretchLastSection(true);
}

TfrmSeriNoEkleFatura::~TfrmSeriNoEkleFatura() = default;

bool TfrmSeriNoEkleFatura::fnk_KalemSeriNoEkle(db::RowSet& kalem)
{
    // The order matters: the field is read only once the dataset is known to be open and to have a
    // row.
    if (!kalem.active() || kalem.isEmpty() || kalem.fieldByName(u"STOKID"_s)->asInteger() == 0) {
        Dialogs::message(u"Seri No girilecek stok bulunamadı!"_s);
        return false;
    }
    // The line is read again by its id instead of being copied from the caller's dataset, and an
    // empty result means there is no such line to work on.
    const std::optional<TSeriNoKalemi> k = fnk_SeriNoKalemiOku(kalem.fieldByName(u"CARIHAREKETID"_s)->asInteger());
    if (!k) {
        Dialogs::message(u"İşlem yapılacak geçerli bir kayıt yok!"_s);
        return false;
    }
    // Adding and deleting later work from this copy, so they do not depend on where the caller's
    // cursor stands.
    m_kalem = *k;
    kalemiGoster();
    fnk_KalemSeriNolariAc(adoSeriNo, m_kalem.hareketId);
    // The one window is reused for each line, so text left from the previous line has to be
    // cleared.
    ui->cbSeriNo->setEditText(QString());
    ui->pnlSeriNoEkle->setVisible(true);
    ui->cbSeriNo->setFocus();
    fnk_ModalGoster(*this, pencereGoster);
    // True means that the line was accepted, whichever button closed the window and whether or not
    // a serial was added.
    return true;
}

void TfrmSeriNoEkleFatura::kalemiGoster()
{
    ui->edtMiktar->setText(formatFloat(Ayarlar().EdtSayiFormatMiktar, m_kalem.miktar));
    ui->edtStokAdi->setText(m_kalem.stokAdi);
    ui->edtCariUnvan->setText(m_kalem.unvan);
    ui->edtFaturaTarihi->setText(m_kalem.tarih.date().toString(fnk_TarihBicimiQt(Ayarlar().edtTarihFormat)));
}

void TfrmSeriNoEkleFatura::btnSeriNoEkleClick()
{
    const QString seriNo = ui->cbSeriNo->currentText().trimmed();
    // The "::" is needed because the member function of the same name hides the free one. An id of
    // 0 means nothing was written; the typed text then stays in the box to be corrected.
    const int id = ::fnk_KalemSeriNoEkle(m_kalem, seriNo);
    if (id == 0)
        return;
    ui->cbSeriNo->setEditText(QString());
    fnk_KalemSeriNolariAc(adoSeriNo, m_kalem.hareketId);
    // The new row is in the list only after the reload, so the cursor is placed on it afterwards.
    adoSeriNo.locate(u"SERINOID"_s, id);
    // The next scan goes into the box again.
    ui->cbSeriNo->setFocus();
}

void TfrmSeriNoEkleFatura::btnSilClick(int row)
{
    // Without a successful move the cursor could stand on another row, and that row's id would go
    // to the delete below.
    if (!adoSeriNo.active() || !adoSeriNo.moveTo(row))
        return;
    if (fnk_SeriNoSil(adoSeriNo.fieldByName(u"SERINOID"_s)->asInteger()))
        fnk_KalemSeriNolariAc(adoSeriNo, m_kalem.hareketId);
}
