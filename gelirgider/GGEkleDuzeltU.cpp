// The income and expense entry form: see GGEkleDuzeltU.h. The rules are in GGSatirKurallari.h.
#include "gelirgider/GGEkleDuzeltU.h"

#include "core/ui/GridKolonlari.h"
#include "core/ui/ModalGoster.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ParaBirimListU.h"
#include "gelirgider/GGOdemeEkleDuzeltU.h"
#include "gelirgider/GGFormOrtak.h"
#include "gelirgider/GGOdemeYeriPaneli.h"
#include "gelirgider/GGSatirKurallari.h"
#include "gelirgider/GelirGiderGiris.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_GGEkleDuzeltU.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;

QString tutarYazisi(double tutar)
{
    return formatFloat(Ayarlar().EdtSayiFormatTutar, tutar);
}

} // namespace

// Allocated once and never deleted, so no widget is destroyed during static teardown, when the
// QApplication may already be gone.
TfrmGG_EkleDuzelt& frmGG_EkleDuzelt()
{
    static TfrmGG_EkleDuzelt* instance = new TfrmGG_EkleDuzelt;
    return *instance;
}

TfrmGG_EkleDuzelt::TfrmGG_EkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmGG_EkleDuzelt>())
{
    // Both data sets get their fields before the binder, the payment panel and the grid are
    // attached to them.
    fnk_GGSatirAlanlariKur(adoGGHareket);
    fnk_GGOdemeListesiAlanlariKur(adoOdemeler);
    ui->setupUi(this);
    setObjectName(u"frmGG_EkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoGGHareket, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtTutar, u"BFIYAT"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->edtKdvOran, u"KDVORAN"_s);
    ui->pnlOdeme->baglan(&adoGGHareket);

    ui->gridOdemeler->setDataSet(&adoOdemeler);
    fnk_GridKolonlariniKur(ui->gridOdemeler,
        { { u"TARIH"_s, u"Kayıt T."_s, 78 }, { u"ODEMETARIHI"_s, u"Ödeme T."_s, 78 },
            { u"ACIKLAMA"_s, u"Açıklama"_s, 150 }, { u"TUTAR"_s, u"Tutar"_s, 85 }, { u"PARABIRIMID"_s, u"PB"_s, 36 },
            { u"KASABANKAADI"_s, u"Kasa/Banka"_s, 100 } });
    ui->gridOdemeler->setColumnDisplayFormat(u"TUTAR"_s, Ayarlar().EdtSayiFormatTutar);
    ui->gridOdemeler->setEditMode(ui::GridEditMode::ReadOnly);

    // The changed field's index is ignored because the texts depend on several fields at once. The
    // slot writes only to controls and not to the row, so it cannot set itself off again.
    connect(&adoGGHareket, &db::RowSet::fieldChanged, this, [this](int) { yazilariGoster(); });
    connect(&adoGGHareket, &db::RowSet::dataReset, this, &TfrmGG_EkleDuzelt::yazilariGoster);
    connect(ui->btnKaydet, &QAbstractButton::clicked, this, &TfrmGG_EkleDuzelt::btnKaydetClick);
    connect(ui->btnEvrakNo, &QAbstractButton::clicked, this, &TfrmGG_EkleDuzelt::btnEvrakNoClick);
    connect(ui->btnKartSec, &QAbstractButton::clicked, this, &TfrmGG_EkleDuzelt::btnKartSecClick);
    connect(ui->btnKapat, &QAbstractButton::clicked, this, &QDialog::reject);
    // btnKaydetClick returns nothing, so the guard learns of a successful save from m_kaydedilen.
    // That works because hazirla sets it back to 0 at every opening; otherwise the id of an
    // earlier entry would pass for a save of this one.
    m_koruma = new TFormKorumasi(this, { &adoGGHareket }, [this] {
        btnKaydetClick();
        return m_kaydedilen != 0;
    });
}

TfrmGG_EkleDuzelt::~TfrmGG_EkleDuzelt() = default;

// ---- what the form shows

QString TfrmGG_EkleDuzelt::baslik() const
{
    return ui->lblBaslik->text();
}

bool TfrmGG_EkleDuzelt::odemeListesiGorunur() const
{
    return ui->pcMain->isTabVisible(ui->pcMain->indexOf(ui->tsOdemeListesi));
}

QString TfrmGG_EkleDuzelt::toplamOdemeYazisi() const
{
    return ui->edtToplamOdeme->text();
}

QString TfrmGG_EkleDuzelt::kalanOdemeYazisi() const
{
    return ui->edtKalanOdeme->text();
}

// Reads the lock back from the controls. odemeleriYukle gives both the same state and the same
// tooltip, so the currency box can answer for the card button too.
QString TfrmGG_EkleDuzelt::kilitNedeni() const
{
    return ui->cbParaBirimi->isEnabled() && ui->btnKartSec->isEnabled() ? QString() : ui->cbParaBirimi->toolTip();
}

QString TfrmGG_EkleDuzelt::kdvTutarYazisi() const
{
    return ui->edtKdvTutar->text();
}

bool TfrmGG_EkleDuzelt::odemePaneliGorunur() const
{
    return !ui->pnlOdeme->isHidden();
}

TGGOdemeYeriPaneli* TfrmGG_EkleDuzelt::odemePaneli() const
{
    return ui->pnlOdeme;
}

void TfrmGG_EkleDuzelt::yazilariGoster()
{
    // Skipped while fnk_EkleHazirla is still filling the row, and when there is no row to read.
    if (m_yukleniyor || !fnk_GGSatirVar(adoGGHareket))
        return;
    const int islem = adoGGHareket.fieldByName(u"ISLEMKODU"_s)->asInteger();
    const bool odemeli = adoGGHareket.fieldByName(u"ODEMEKODU"_s)->asInteger() != odeme::Yok;
    // Paid at once the row stands on the money's side: out (0) is an expense.
    const bool gider = odemeli ? islem == hareket::islem::Borc : islem != hareket::islem::Borc;
    // The same ISLEMKODU reads opposite ways. Without a payment code, 1 shows GİDER and 0 shows
    // GELİR; with one, 0 shows GİDER and 1 shows GELİR.
    ui->lblBaslik->setText(gider ? u"GİDER İŞLEMİ"_s : u"GELİR İŞLEMİ"_s);
    ui->pnlOdeme->setVisible(odemeli);
    // The card comes from the picker and the VAT amount is worked out: shown, not typed.
    ui->edtStokAdi->setText(adoGGHareket.fieldByName(u"STOKADI"_s)->asString());
    ui->edtKdvTutar->setText(tutarYazisi(fnk_GGKdvTutari(adoGGHareket)));
    ui->edtToplamOdeme->setText(tutarYazisi(adoGGHareket.fieldByName(u"HSB_GGOdenenTutar"_s)->asFloat()));
    ui->edtKalanOdeme->setText(tutarYazisi(fnk_GGGirisKalani(adoGGHareket)));
}

// Needs the row to be open already, since the payments, the page and the lock all follow from it.
// A new row has no positive id, so the list is closed and payments from an earlier opening
// disappear; a failed or empty query hides the page as well.
void TfrmGG_EkleDuzelt::odemeleriYukle()
{
    const int id = adoGGHareket.isEmpty() ? 0 : adoGGHareket.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const bool var = id > 0 && fnk_GGOdemeListesiAc(adoOdemeler, id) && !adoOdemeler.isEmpty();
    if (id <= 0)
        adoOdemeler.close();
    ui->pcMain->setTabVisible(ui->pcMain->indexOf(ui->tsOdemeListesi), var);
    // Payments keep the entry's currency and card: both stay as they are, and say why.
    const QString kilit = fnk_GGGirisKilidi(adoGGHareket);
    // Set in both directions at every opening: an empty reason unlocks the controls and clears the
    // tooltip that an earlier entry left on this reused form.
    for (QWidget* w : { static_cast<QWidget*>(ui->cbParaBirimi), static_cast<QWidget*>(ui->btnKartSec) }) {
        w->setEnabled(kilit.isEmpty());
        w->setToolTip(kilit);
    }
}

// ---- opening

void TfrmGG_EkleDuzelt::hazirla()
{
    // The one instance serves every opening, so the saved id, the page and any pending edit of the
    // previous one are reset before a row is loaded.
    m_kaydedilen = 0;
    ui->pcMain->setCurrentWidget(ui->tsHareket);
    fnk_TutarKutusuKur(ui->edtTutar);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    setWindowTitle(u"G/G Ekle Düzelt"_s);
    adoGGHareket.cancel();
}

bool TfrmGG_EkleDuzelt::fnk_EkleHazirla(int mIslemKodu, int mOdemeKodu, int xStokID)
{
    hazirla();
    // Starting the row and applying the card change several fields, each of which would refresh
    // the texts from a half-filled row. The flag holds that back until the single refresh further
    // down.
    m_yukleniyor = true;
    const bool acildi = fnk_GGSatirAc(adoGGHareket, 0);
    if (acildi) {
        fnk_GGYeniGiris(adoGGHareket, mIslemKodu, mOdemeKodu);
        if (xStokID > 0)
            fnk_GGKartUygula(adoGGHareket, fnk_GGKart(xStokID));
    }
    // Cleared before the failure return as well, or the texts would stay frozen in later openings.
    m_yukleniyor = false;
    if (!acildi)
        return false;
    odemeleriYukle();
    // Only a row paid at once needs the panel. If its data cannot be loaded, the new row is
    // dropped and the form is not shown.
    if (mOdemeKodu != odeme::Yok && !ui->pnlOdeme->yukle(true)) {
        adoGGHareket.cancel();
        return false;
    }
    yazilariGoster();
    // Started last, when the defaults and the preset card are already in the row and only the
    // user's typing is still to come.
    m_koruma->baslat();
    odakla(ui->edtTarih);
    return true;
}

bool TfrmGG_EkleDuzelt::fnk_DuzeltHazirla(int xCariHareketID)
{
    hazirla();
    if (!fnk_GGSatirAc(adoGGHareket, xCariHareketID))
        return false;
    // A query that failed has already returned above; this is a query that worked but found no
    // row.
    if (adoGGHareket.isEmpty()) {
        Dialogs::message(u"Düzeltmeye uygun kayıt bulunamadı."_s);
        return false;
    }
    odemeleriYukle();
    if (adoGGHareket.fieldByName(u"ODEMEKODU"_s)->asInteger() != odeme::Yok)
        ui->pnlOdeme->yukle(false);
    yazilariGoster();
    m_koruma->baslat();
    odakla(ui->edtTarih);
    return true;
}

int TfrmGG_EkleDuzelt::fnk_GelGidEKLE(int mIslemKodu, int mOdemeKodu, int xCariID, int xStokID)
{
    Q_UNUSED(xCariID)
    if (fnk_EkleHazirla(mIslemKodu, mOdemeKodu, xStokID))
        modalGoster();
    // Closed without " KAYDET": nothing of the typed row stays.
    adoGGHareket.cancel();
    // The result is 0 whether or not the row was saved; the saved id is read through kaydedilen().
    return 0;
}

int TfrmGG_EkleDuzelt::fnk_GelGidDUZELT(int xCariHareketID)
{
    if (fnk_DuzeltHazirla(xCariHareketID))
        modalGoster();
    adoGGHareket.cancel();
    return 0;
}

void TfrmGG_EkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// ---- commands

void TfrmGG_EkleDuzelt::odakla(QWidget* kutu)
{
    m_odak = kutu;
    kutu->setFocus();
}

// `alan` is a TGGAlan passed as int, because the class header does not include the rules' header.
// The message comes first, then the focus moves to the control that can correct the value.
void TfrmGG_EkleDuzelt::kontrolHatasi(int alan, const QString& mesaj)
{
    Dialogs::message(mesaj);
    QWidget* kutu = nullptr;
    switch (TGGAlan(alan)) {
    case TGGAlan::Kart:
        kutu = ui->btnKartSec;
        break;
    case TGGAlan::Tutar:
        kutu = ui->edtTutar;
        break;
    case TGGAlan::ParaBirimi:
        kutu = ui->cbParaBirimi;
        break;
    // Both values are entered inside the payment panel, so the focus goes to the panel as a whole.
    case TGGAlan::OdemeTarihi:
    case TGGAlan::KasaBanka:
        kutu = ui->pnlOdeme;
        break;
    // No control belongs to this message, so the page and the focus stay as they are.
    case TGGAlan::Yok:
        return;
    }
    // The page is brought forward first, because a control on a hidden tab page cannot take the
    // focus.
    ui->pcMain->setCurrentWidget(ui->tsHareket);
    odakla(kutu);
}

void TfrmGG_EkleDuzelt::btnKaydetClick()
{
    // The controls are checked before the row, since the rules below read the row and not the text
    // on the screen. Each return before accept() leaves the form open with the typed values.
    if (!fnk_KutularGecerli(this))
        return;
    const TGGKontrol k = fnk_GGGirisKontrol(adoGGHareket);
    if (!k.mesaj.isEmpty()) {
        kontrolHatasi(int(k.alan), k.mesaj);
        return;
    }
    const int id = fnk_GGGirisKaydet(adoGGHareket);
    if (id == 0)
        return;
    // Set before accept(), so that whatever runs while the dialog closes already sees the save.
    m_kaydedilen = id;
    accept();
}

void TfrmGG_EkleDuzelt::btnEvrakNoClick()
{
    fnk_GGEvrakNoVer(adoGGHareket, false);
}

void TfrmGG_EkleDuzelt::btnKartSecClick()
{
    if (!fnk_GGSatirVar(adoGGHareket))
        return;
    const TGGKartSecim s
        = GelirGiderGirisleri().fnkGGKartSec(adoGGHareket.fieldByName(u"ISLEMKODU"_s)->asInteger());
    if (!s.cbSecimOK)
        return;
    // The row's field changes refresh the title and the card name through yazilariGoster; a
    // cancelled picker has returned above with the row untouched.
    fnk_GGKartUygula(adoGGHareket, s.satir);
    odakla(ui->edtAciklama);
}

// ---- window

void TfrmGG_EkleDuzelt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fnk_TutarKutusuKur(ui->edtTutar);
    if (m_odak)
        m_odak->setFocus();
}

void TfrmGG_EkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken before QDialog sees it, because QDialog would press its default button. Other
    // keys, Esc among them, keep their usual effect.
    if (!fnk_GGEnterTusu(*this, event))
        QDialog::keyPressEvent(event);
}

// ---- registration

void fnk_GGIslemFormlariKaydet(TEkranKaydi& k)
{
    Q_UNUSED(k)
    TGelirGiderGirisleri& g = GelirGiderGirisleri();
    // The lambdas fetch the form when they are called, so registering them creates no window.
    g.fnk_GelGidEKLE = [](int islemKodu, int odemeKodu, int cariId, int stokId) {
        return frmGG_EkleDuzelt().fnk_GelGidEKLE(islemKodu, odemeKodu, cariId, stokId);
    };
    g.fnk_GelGidDUZELT = [](int id) { return frmGG_EkleDuzelt().fnk_GelGidDUZELT(id); };
    g.fnk_GelGidOdemeEKLE = [](const QVariantMap& odenecek, int islemKodu, int odemeKodu, int cariId, int stokId) {
        return frmGG_OdemeEkleDuzelt().fnk_GelGidOdemeEKLE(odenecek, islemKodu, odemeKodu, cariId, stokId);
    };
    g.fnk_GelGidOdemeDUZELT = [](int id) { return frmGG_OdemeEkleDuzelt().fnk_GelGidOdemeDUZELT(id); };
}
