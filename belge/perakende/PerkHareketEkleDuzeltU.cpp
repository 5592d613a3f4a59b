// The retail line editor: see PerkHareketEkleDuzeltU.h. The rules are in PerkHareketKurallari.h.
#include "belge/perakende/PerkHareketEkleDuzeltU.h"

#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkHareketKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokBirim.h"
#include "stok/StokKartGiris.h"
#include "ui_PerkHareketEkleDuzeltU.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// A line just appended counts as a row through its Insert state, even if the set still reports
// itself empty.
bool satirVarPerkHareketEkleDuzelt(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == db::RowSet::State::Insert);
}

} // namespace

TfrmPerkHareketEkleDuzelt& frmPerkHareketEkleDuzelt()
{
    // Held by pointer and not deleted, so no widget is destroyed during static destruction, after
    // the application object is gone.
    static TfrmPerkHareketEkleDuzelt* instance = new TfrmPerkHareketEkleDuzelt;
    return *instance;
}

void fnk_PerkHareketEkleDuzeltKaydet(TEkranKaydi&)
{
    // The point of sale's rights govern its line editor.
    const auto izinli = [] { return EkranKaydi().frmPerkSatis.izinli(0); };
    TPerakendeGirisleri& g = PerakendeGirisleri();
    // The right is asked on each call, not once at registration. A refused call returns 0 and does
    // not even build the window, which is made by the first permitted call.
    g.fnk_HarEKLE = [izinli](int satis) { return izinli() ? frmPerkHareketEkleDuzelt().fnk_HarEKLE(satis) : 0; };
    g.fnk_HarDuzelt = [izinli](int hareket) {
        return izinli() ? frmPerkHareketEkleDuzelt().fnk_HarDuzelt(hareket) : 0;
    };
}

TfrmPerkHareketEkleDuzelt::TfrmPerkHareketEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPerkHareketEkleDuzelt>())
{
    // The unit list gets its fields before the combo box is given it as its source and refers to
    // them by name.
    fnk_BirimListesiAlanlariKur(memBirim);
    ui->setupUi(this);
    setObjectName(u"frmPerkHareketEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    ui->cbBirim->setListSource(&memBirim);
    ui->cbBirim->setKeyField(u"STOK_EKBIRIMID"_s);
    ui->cbBirim->setListField(u"STOKBIRIM"_s);
    ui->cbBirim->addListColumn(u"STOKBIRIM"_s, u"2. STOK BİRİMİ"_s, 150);
    ui->cbBirim->addListColumn(u"KATSAYI"_s, u"KATSAYI"_s, 90);
    ui->cbBirim->addListColumn(u"KATSAYI_ISLEMKODU"_s, u"İŞLEM"_s, 70);

    // The boxes edit the figures of the chosen unit (MIKTAR2, BFIYAT2). MIKTAR and BFIYAT, those
    // of the base unit, are not bound to a box here and follow by conversion.
    m_binder = new ui::FieldBinder(&adoHareket, this);
    m_binder->bind(ui->edtMiktar, u"MIKTAR2"_s);
    m_binder->bind(ui->edtBFiyat, u"BFIYAT2"_s);

    // The quantity and price typed in the chosen unit give those of the base unit.
    connect(&adoHareket, &db::RowSet::fieldChanged, this, [this](int i) {
        // Code that fills the line sets this flag, so its half-filled states are neither converted
        // nor shown; that code refreshes the display itself when it is done.
        if (m_yukleniyor)
            return;
        const QString ad = adoHareket.field(i)->fieldName().toUpper();
        if (ad == u"MIKTAR2"_s || ad == u"BFIYAT2"_s) {
            // The conversion writes fields of the same row, which raises this signal again. The
            // flag ends those nested calls at the top of the handler.
            m_yukleniyor = true;
            fnk_SatirTemeleCevir(adoHareket);
            m_yukleniyor = false;
        }
        // Runs for a change to other fields too, because the shown amount can depend on more than
        // quantity and price.
        tutarlariGoster();
    });
    connect(&adoHareket, &db::RowSet::dataReset, this, &TfrmPerkHareketEkleDuzelt::tutarlariGoster);
    connect(ui->cbBirim, &ui::LookupComboBox::keyChosen, this, [this](const QVariant& key) {
        // The combo box reports the unit's key while fnk_BirimSec takes a row number, so the key
        // is looked up in the list. A key that is not listed changes nothing.
        for (int r = 0; r < memBirim.recordCount(); ++r)
            if (memBirim.valueAt(r, memBirim.fieldIndex(u"STOK_EKBIRIMID"_s)).toInt() == key.toInt()) {
                fnk_BirimSec(r);
                return;
            }
    });
    connect(ui->btnStokSec, &QPushButton::clicked, this, &TfrmPerkHareketEkleDuzelt::btnStokSecClick);
    connect(ui->btnDevam, &QPushButton::clicked, this, &TfrmPerkHareketEkleDuzelt::btnDevamClick);
    for (QPushButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPerkHareketEkleDuzelt::~TfrmPerkHareketEkleDuzelt() = default;

bool TfrmPerkHareketEkleDuzelt::sonucSayfasinda() const
{
    return ui->pcMain->currentWidget() == ui->tsSonuc;
}

// ---- opening

bool TfrmPerkHareketEkleDuzelt::fnk_EkleHazirla(int vPerkBaslikID)
{
    // The window is reused, so it may still stand on the result page of the previous line.
    ui->pcMain->setCurrentWidget(ui->tsGiris);
    // Dropped before the sale is opened, so that a sale that is not there leaves no earlier
    // unsaved line behind.
    adoHareket.cancel();
    if (!fnk_PerkHareketBaslikAc(adoBaslik, vPerkBaslikID) || adoBaslik.isEmpty())
        return false;
    // The flag covers opening and filling together: each default written by fnk_PerkHareketYeni
    // would otherwise start a conversion on an incomplete row.
    m_yukleniyor = true;
    // Id 0 matches no line. The query is run for its columns, and the new row is then appended to
    // the empty set.
    const bool acildi = fnk_PerkHareketAc(adoHareket, 0);
    if (acildi)
        fnk_PerkHareketYeni(adoHareket, adoBaslik);
    m_yukleniyor = false;
    if (!acildi)
        return false;
    satiriGoster();
    ui->edtBarkod->setFocus();
    return true;
}

bool TfrmPerkHareketEkleDuzelt::fnk_DuzeltHazirla(int vHareketID)
{
    ui->pcMain->setCurrentWidget(ui->tsGiris);
    m_yukleniyor = true;
    const bool acildi = fnk_PerkHareketAc(adoHareket, vHareketID);
    m_yukleniyor = false;
    // An empty set is a normal answer here: the id is missing, deleted or not a retail line.
    // Nothing is shown then.
    if (!acildi || adoHareket.isEmpty())
        return false;
    satiriGoster();
    ui->edtMiktar->setFocus();
    return true;
}

int TfrmPerkHareketEkleDuzelt::fnk_HarEKLE(int vPerkBaslikID)
{
    if (fnk_EkleHazirla(vPerkBaslikID))
        fnk_ModalGoster(*this, pencereGoster);
    // Discards a line left unsaved when the window closed. It also runs when nothing was shown.
    // The 0 returned is the same after a save and after a cancel, so a caller cannot tell them
    // apart by it.
    adoHareket.cancel();
    return 0;
}

int TfrmPerkHareketEkleDuzelt::fnk_HarDuzelt(int vHareketID)
{
    if (fnk_DuzeltHazirla(vHareketID))
        fnk_ModalGoster(*this, pencereGoster);
    adoHareket.cancel();
    return 0;
}

// The controls no binding covers: the card's name, the barcode, the unit and its base.
void TfrmPerkHareketEkleDuzelt::satiriGoster()
{
    const TProgramAyarlari& a = Ayarlar();
    fnk_TutarKutusuKur(ui->edtBFiyat);
    ui->edtMiktar->setDisplayFormat(a.EdtSayiFormatMiktar);
    const bool var = satirVarPerkHareketEkleDuzelt(adoHareket);
    const auto metin = [&](const QString& alan) { return var ? adoHareket.fieldByName(alan)->asString() : QString(); };
    // The units must be listed before the key is set below, since the key is looked up among them.
    // Without a line the list is filled for card 0.
    fnk_BirimListesiDoldur(memBirim, var ? adoHareket.fieldByName(u"STOKID"_s)->asInteger() : 0);
    // The previous value is put back instead of false, so a caller that is itself loading keeps
    // its guard.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    ui->cbBirim->setKeyValue(var ? adoHareket.fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->asInteger() : 0);
    m_yukleniyor = eski;
    ui->edtStokAdi->setText(metin(u"STOKADI"_s));
    // Setting the text leaves the cursor at its end; moving it to the start shows the beginning of
    // a long name.
    ui->edtStokAdi->setCursorPosition(0);
    ui->edtBarkod->setText(metin(u"BARKOD"_s));
    tutarlariGoster();
}

void TfrmPerkHareketEkleDuzelt::tutarlariGoster()
{
    // Without a line the labels are blank, which keeps "no line" apart from an amount of 0.
    const bool var = satirVarPerkHareketEkleDuzelt(adoHareket);
    const TProgramAyarlari& a = Ayarlar();
    const auto sayi = [&](const QString& alan) { return var ? adoHareket.fieldByName(alan)->asFloat() : 0.0; };
    ui->lblTutar->setText(var ? formatFloat(a.EdtSayiFormatTutar, sayi(u"HSB_NetTutar"_s)) : QString());
    ui->lblTemelMiktar->setText(var ? formatFloat(a.EdtSayiFormatMiktar, sayi(u"MIKTAR"_s)) : QString());
    ui->lblTemelBirim->setText(var ? adoHareket.fieldByName(u"STOKBIRIM"_s)->asString() : QString());
}

// ---- commands

void TfrmPerkHareketEkleDuzelt::fnk_StokSecildi(int stokId)
{
    // Filling from the card changes many fields at once. With the flag up they cause no
    // conversion, and satiriGoster draws the finished line afterwards.
    m_yukleniyor = true;
    fnk_PerkHareketStokBul(adoHareket, TAramaTuru::ftInteger, u"StokID"_s, QString::number(stokId));
    m_yukleniyor = false;
    satiriGoster();
    ui->edtMiktar->setFocus();
}

void TfrmPerkHareketEkleDuzelt::fnk_BarkodGirildi(const QString& barkod)
{
    if (barkod.trimmed().isEmpty())
        return;
    m_yukleniyor = true;
    const bool bulundu = fnk_PerkHareketStokBul(adoHareket, TAramaTuru::ftString, u"Barkod"_s, barkod.trimmed());
    m_yukleniyor = false;
    // Redrawn whether or not a card was found. After a failed lookup the box therefore shows the
    // barcode of the line as it stands, not the text just entered.
    satiriGoster();
    // After a miss the focus stays in the barcode box with its text selected, so the next code
    // typed or scanned replaces it.
    if (bulundu)
        ui->edtMiktar->setFocus();
    else
        ui->edtBarkod->selectAll();
}

void TfrmPerkHareketEkleDuzelt::fnk_BirimSec(int sira)
{
    // A row number outside the list, such as -1 for no selection, is ignored, as is a choice made
    // while no line is open.
    if (!satirVarPerkHareketEkleDuzelt(adoHareket) || sira < 0 || sira >= memBirim.recordCount())
        return;
    m_yukleniyor = true;
    const QString hata = fnk_SatirBirimSec(adoHareket, fnk_BirimListesiSatiri(memBirim, sira));
    m_yukleniyor = false;
    // A refused unit comes back as a text, shown only after the flag is down again. The amounts
    // are redrawn in both cases.
    if (!hata.isEmpty())
        Dialogs::message(hata);
    tutarlariGoster();
}

void TfrmPerkHareketEkleDuzelt::btnStokSecClick()
{
    const TStokSecim secim = StokKartGirisleri().fnk_StokSEC(false);
    if (secim.cbSecimOK)
        fnk_StokSecildi(secim.satir.value(u"STOKID"_s).toInt());
}

void TfrmPerkHareketEkleDuzelt::btnDevamClick()
{
    // The boxes are checked first because the save below sees only the row, not the text standing
    // in them.
    if (!fnk_KutularGecerli(this))
        return;
    // The save has already told the user why it stopped. The entry page stays open with the line
    // as typed, so it can be corrected and tried again.
    if (fnk_PerkHareketKaydet(adoHareket) <= 0)
        return;
    // The result page reads the row that was just saved, so this must happen before the opening
    // functions cancel or reopen adoHareket.
    ui->lblSonucStok->setText(adoHareket.fieldByName(u"STOKADI"_s)->asString());
    ui->lblSonucTutar->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, adoHareket.fieldByName(u"HSB_NetTutar"_s)->asFloat())
        + u" "_s + adoHareket.fieldByName(u"PARABIRIMID"_s)->asString());
    ui->pcMain->setCurrentWidget(ui->tsSonuc);
    ui->btnSonucKapat->setFocus();
}

void TfrmPerkHareketEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // Enter in the barcode box looks its card up; elsewhere it moves on from a box. It never
    // closes the editor.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button is clicked, because moving on would make Enter useless on it. The event
        // is not passed to QDialog, whose own handling of Enter would press the default button.
        if (focusWidget() == ui->edtBarkod)
            fnk_BarkodGirildi(ui->edtBarkod->text());
        else if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
            b->click();
        else
            focusNextChild();
        return;
    }
    // Other keys keep the dialog's behaviour; Escape, for one, rejects it, and an unsaved line is
    // then cancelled.
    QDialog::keyPressEvent(event);
}
