// The direct serial entry: see SeriNoEkleU.h.
#include "servis/SeriNoEkleU.h"

#include "cari/CariSEC1U.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/VeriSeti.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ModalGoster.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "servis/SeriNoDirektKurallari.h"
#include "servis/SeriNoKalemKurallari.h"
#include "stok/StokKartGiris.h"
#include "ui_SeriNoEkleU.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

// Key of the computed column, button caption and column title in one; the column is looked up by
// this text.
const QString kSilDugmesiDirekt = u"SİL"_s;

} // namespace

TFrmSeriNoEkleSeri& frmSeriNoEkleSeri()
{
    static TFrmSeriNoEkleSeri* const form = new TFrmSeriNoEkleSeri;
    return *form;
}

TFrmSeriNoEkleSeri::TFrmSeriNoEkleSeri(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmSeriNoEkleSeri>())
{
    ui->setupUi(this);
    setObjectName(u"FrmSeriNoEkleSeri"_s);
    // The kind is read from the radio buttons when a row is started, so a row typed into the grid
    // gets the kind listed at that moment.
    fnk_DirektSeriNoAlanlariKur(adoSeriNo, [this] { return islemKodu(); });
    // Push buttons in a QDialog are auto-default, so without this Enter in the serial box could
    // press one of them besides adding the serial.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // One connection is enough: choosing either kind switches this button on or off. Connecting
    // the other one as well would load the list twice for each change.
    connect(ui->rbSatilanUrun, &QRadioButton::toggled, this, [this] { fnk_Listele(); });
    connect(ui->btnStokSec, &QPushButton::clicked, this, &TFrmSeriNoEkleSeri::btnStokSecClick);
    connect(ui->btnCariSec, &QPushButton::clicked, this, &TFrmSeriNoEkleSeri::btnCariSecClick);
    connect(ui->btnSeriNoEkle, &QPushButton::clicked, this, &TFrmSeriNoEkleSeri::btnSeriNoEkleClick);
    connect(ui->edtSeriNo, &QLineEdit::returnPressed, this, &TFrmSeriNoEkleSeri::btnSeriNoEkleClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    ui::DataGrid* g = ui->grdSeriNo;
    g->setDataSet(&adoSeriNo);
    g->model()->addComputedColumn(
        kSilDugmesiDirekt, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    QTableView* v = g->view();
    v->setItemDelegateForColumn(g->model()->columnOfComputed(kSilDugmesiDirekt),
        new TDugmeHucresi(
            kSilDugmesiDirekt, [this](int row) { btnSilClick(row); }, v));
    fnk_GridKolonlariniKur(g,
        { { kSilDugmesiDirekt, kSilDugmesiDirekt, 50 }, { u"SERINOTXT"_s, u"SERİ NO GİRİN"_s, 200 },
            { u"TARIH"_s, u"B. TARİH"_s, 100 }, { u"GARANTIGUN"_s, u"GARANTİ GÜNÜ"_s, 100 },
            { u"UNVAN"_s, u"FİRMA ADI/ÜNVAN"_s, 220 }, { u"STOKADI"_s, u"STOK ADI"_s, 220 } });
    TFonk::CxDuzenleme(g, itDuzeltEkle);
    // These names belong to the chosen cards. Typing over one would change the text while STOKID
    // or CARIID still pointed to the old card.
    g->setColumnReadOnly(u"UNVAN"_s, true);
    g->setColumnReadOnly(u"STOKADI"_s, true);
    v->horizontalHeader()->setStretchLastSection(true);
}

TFrmSeriNoEkleSeri::~TFrmSeriNoEkleSeri() = default;

int TFrmSeriNoEkleSeri::islemKodu() const
{
    // Anything but a checked "Alınan Ürün" counts as 0, the same fallback fnkSeriNoEkleForm uses
    // for a kind other than 1.
    return ui->rbAlinanUrun->isChecked() ? 1 : 0;
}

void TFrmSeriNoEkleSeri::fnkSeriNoEkleForm(int CariID, int StokID, int IslemKodu)
{
    (void)CariID;
    (void)StokID;
    {
        // Keeps the toggled signal from loading the list while the kind is being set. The call
        // below loads it once in every case, also when the kind is unchanged and no signal would
        // come. The inner block ends the lock before that call.
        const QSignalBlocker kilit(ui->rbSatilanUrun);
        (IslemKodu == 1 ? ui->rbAlinanUrun : ui->rbSatilanUrun)->setChecked(true);
    }
    ui->edtTarih->setDate(QDate::currentDate());
    ui->spnGarantiGun->setValue(kSeriNoGarantiGunu);
    fnk_Listele();
    ui->edtSeriNo->setFocus();
    fnk_ModalGoster(*this, pencereGoster);
}

void TFrmSeriNoEkleSeri::fnk_Listele()
{
    // A row left half-typed in the grid is dropped with the kind it was typed for.
    if (adoSeriNo.active() && adoSeriNo.state() != db::RowSet::State::Browse)
        adoSeriNo.cancel();
    fnk_DirektSeriNolariAc(adoSeriNo, islemKodu());
}

void TFrmSeriNoEkleSeri::btnStokSecClick()
{
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    // A cancelled choice or a multiple one leaves the stock chosen before as it was.
    if (!s.cbSecimOK || !s.secilenler.isEmpty())
        return;
    // The card is read again by id, so adoStok holds at most the one chosen row, and
    // btnSeriNoEkleClick takes the stock from there, not from the text box. If the card is no
    // longer found, the box is emptied and the stock counts as not chosen.
    if (veriseti::ac(adoStok,
            { u" Select  TOP 1 STOKID, STOKKODUTXT, STOKADI, STOKBIRIM From "_s + AktifTabloOnEki
                    + u"StokKart Where StokID =?"_s,
                { s.satir.value(u"STOKID"_s).toInt() } }))
        ui->edtStokAdi->setText(adoStok.isEmpty() ? QString() : veriseti::metin(adoStok, u"STOKADI"_s));
}

void TFrmSeriNoEkleSeri::btnCariSecClick()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(QString(), true);
    // A multiple choice sets nothing.
    if (!s.cbSecimOK->isChecked() || (s.FDMemCari.active() && !s.FDMemCari.isEmpty()) || !s.adoCariSEC.active()
        || s.adoCariSEC.isEmpty())
        return;
    // The same pattern as for the stock: adoCari is what gets written and the box only shows its
    // name. A failed query leaves the box unchanged.
    if (veriseti::ac(adoCari,
            { u"SELECT TOP 1 CARIID, CHKODUTXT, UNVAN From "_s + AktifTabloOnEki + u"CHKart WHERE CARIID =?"_s,
                { s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger() } }))
        ui->edtCariAdi->setText(adoCari.isEmpty() ? QString() : veriseti::metin(adoCari, u"UNVAN"_s));
}

void TFrmSeriNoEkleSeri::btnSeriNoEkleClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    TDirektSeriNo g;
    g.seriNo = ui->edtSeriNo->text();
    g.islemKodu = islemKodu();
    // An invalid date is replaced by today's at the moment of adding, so the write never gets an
    // empty date.
    g.tarih = ui->edtTarih->date().isValid() ? ui->edtTarih->date() : QDate::currentDate();
    g.garantiGun = ui->spnGarantiGun->value();
    // With no card the id stays 0, and fnk_DirektSeriNoKontrol refuses the entry. The account
    // below is optional: its 0 is accepted and simply writes none.
    if (adoStok.active() && !adoStok.isEmpty()) {
        g.stokId = adoStok.fieldByName(u"STOKID"_s)->asInteger();
        g.stokAdi = veriseti::metin(adoStok, u"STOKADI"_s);
    }
    if (adoCari.active() && !adoCari.isEmpty()) {
        g.cariId = adoCari.fieldByName(u"CARIID"_s)->asInteger();
        g.unvan = veriseti::metin(adoCari, u"UNVAN"_s);
    }
    // A refusal leaves the list and the inputs as they are. The serial also stays in the box after
    // a success, so pressing the button again is refused as a duplicate.
    if (fnk_DirektSeriNoEkle(adoSeriNo, g))
        fnk_Listele();
}

void TFrmSeriNoEkleSeri::btnSilClick(int row)
{
    // While a grid row is being typed or edited the button does nothing; that row has to be posted
    // or cancelled first. The move comes last because the id below is read at the cursor.
    if (!adoSeriNo.active() || adoSeriNo.state() != db::RowSet::State::Browse || !adoSeriNo.moveTo(row))
        return;
    // The list is loaded again only after a real delete, so a declined question keeps the cursor
    // where it is.
    if (fnk_SeriNoSil(adoSeriNo.fieldByName(u"SERINOID"_s)->asInteger()))
        fnk_Listele();
}
