// The income and expense payment form: see GGOdemeEkleDuzeltU.h.
#include "gelirgider/GGOdemeEkleDuzeltU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "gelirgider/GGFormOrtak.h"
#include "gelirgider/GGOdemeYeriPaneli.h"
#include "gelirgider/GGSatirKurallari.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_GGOdemeEkleDuzeltU.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

// Enters or edits a payment made against an income or expense entry. adoBagliGG holds that entry,
// shown for reference, and adoGGOdeme the payment, edited through bound boxes and the payment
// panel. Either opening method loads both, refreshes the labels and starts the form guard before
// the window is shown; saving validates, posts and then closes. m_kaydedilen tells the guard
// whether a save succeeded, and leaving the window cancels any edit still open.
TfrmGG_OdemeEkleDuzelt& frmGG_OdemeEkleDuzelt()
{
    static TfrmGG_OdemeEkleDuzelt* instance = new TfrmGG_OdemeEkleDuzelt;
    return *instance;
}

TfrmGG_OdemeEkleDuzelt::TfrmGG_OdemeEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmGG_OdemeEkleDuzelt>())
{
    fnk_GGSatirAlanlariKur(adoGGOdeme);
    fnk_GGSatirAlanlariKur(adoBagliGG);
    ui->setupUi(this);
    setObjectName(u"frmGG_OdemeEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoGGOdeme, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtTutar, u"TUTAR"_s);
    ui->pnlOdeme->baglan(&adoGGOdeme);

    // Which field changed does not matter: all labels are rewritten from the row.
    connect(&adoGGOdeme, &db::RowSet::fieldChanged, this, [this](int) { yazilariGoster(); });
    connect(&adoGGOdeme, &db::RowSet::dataReset, this, &TfrmGG_OdemeEkleDuzelt::yazilariGoster);
    connect(ui->pnlOdeme, &TGGOdemeYeriPaneli::odemeSekliDegisti, this, &TfrmGG_OdemeEkleDuzelt::yazilariGoster);
    connect(ui->btnKaydet, &QAbstractButton::clicked, this, &TfrmGG_OdemeEkleDuzelt::btnKaydetClick);
    connect(ui->btnEvrakNo, &QAbstractButton::clicked, this, &TfrmGG_OdemeEkleDuzelt::btnEvrakNoClick);
    connect(ui->btnKapat, &QAbstractButton::clicked, this, &QDialog::reject);
    // The save command returns nothing, so the guard learns the outcome from m_kaydedilen, which
    // stays 0 when a check or the save itself stopped it.
    m_koruma = new TFormKorumasi(this, { &adoGGOdeme }, [this] {
        btnKaydetClick();
        return m_kaydedilen != 0;
    });
}

TfrmGG_OdemeEkleDuzelt::~TfrmGG_OdemeEkleDuzelt() = default;

// ---- what the form shows

QString TfrmGG_OdemeEkleDuzelt::baslik() const
{
    return ui->lblBaslik->text();
}

QStringList TfrmGG_OdemeEkleDuzelt::islemTuruYazilari() const
{
    return { ui->rbTaraf0->text(), ui->rbTaraf1->text() };
}

bool TfrmGG_OdemeEkleDuzelt::paraBirimiDegisebilir() const
{
    return !ui->edtParaBirimi->isReadOnly();
}

TGGOdemeYeriPaneli* TfrmGG_OdemeEkleDuzelt::odemePaneli() const
{
    return ui->pnlOdeme;
}

void TfrmGG_OdemeEkleDuzelt::yazilariGoster()
{
    // While a new row is being filled, each assignment raises fieldChanged; the flag keeps the
    // labels from being built out of a half-filled row.
    if (m_yukleniyor || !fnk_GGSatirVar(adoGGOdeme))
        return;
    // The entry's card and currency are shown, not chosen: bound editors would take typing.
    ui->edtStokAdi->setText(adoGGOdeme.fieldByName(u"STOKADI"_s)->asString());
    ui->edtParaBirimi->setText(adoGGOdeme.fieldByName(u"PARABIRIMID"_s)->asString());
    const auto [taraf0, taraf1] = fnk_GGOdemeTarafYazilari(adoGGOdeme.fieldByName(u"ODEMEKODU"_s)->asInteger());
    ui->rbTaraf0->setText(taraf0);
    ui->rbTaraf1->setText(taraf1);
    const int islem = adoGGOdeme.fieldByName(u"ISLEMKODU"_s)->asInteger();
    // The two buttons exclude each other: any side other than Borc ticks the second one.
    ui->rbTaraf0->setChecked(islem == hareket::islem::Borc);
    ui->rbTaraf1->setChecked(islem != hareket::islem::Borc);
}

// ---- opening

bool TfrmGG_OdemeEkleDuzelt::hazirla(int girisId)
{
    // The instance is reused, so an id from an earlier save would make the guard take an unsaved
    // form for a saved one.
    m_kaydedilen = 0;
    fnk_TutarKutusuKur(ui->edtTutar);
    setWindowTitle(u"gg Ödeme İşlemi"_s);
    adoGGOdeme.cancel();
    if (!fnk_GGSatirAc(adoBagliGG, girisId))
        return false;
    // A missing entry is not an error here: the linked boxes just stay empty. Adding a payment
    // refuses it afterwards, while editing one goes on.
    const bool var = !adoBagliGG.isEmpty();
    const auto yazi = [&](const QString& alan) { return var ? adoBagliGG.fieldByName(alan)->asString() : QString(); };
    const QDateTime tarih = var ? adoBagliGG.fieldByName(u"TARIH"_s)->asDateTime() : QDateTime();
    ui->edtBagliTarih->setText(tarih.isValid() ? tarih.date().toString(u"dd.MM.yyyy"_s) : QString());
    ui->edtBagliEvrakNo->setText(yazi(u"EVRAKNO"_s));
    ui->edtBagliAciklama->setText(yazi(u"ACIKLAMA"_s));
    // The amount in the configured format, a space and the currency code, or nothing without an
    // entry.
    ui->edtBagliTutar->setText(var ? formatFloat(Ayarlar().EdtSayiFormatTutar,
                                         adoBagliGG.fieldByName(u"TUTAR"_s)->asFloat())
                + u" "_s + yazi(u"PARABIRIMID"_s)
                                   : QString());
    return true;
}

bool TfrmGG_OdemeEkleDuzelt::fnk_EkleHazirla(const QVariantMap& odenecek, int mIslemKodu, int mOdemeKodu)
{
    // A map without the id yields 0, which is refused before any query.
    const int girisId = odenecek.value(u"CARIHAREKETID"_s).toInt();
    if (girisId <= 0)
        return false;
    if (!hazirla(girisId))
        return false;
    if (adoBagliGG.isEmpty()) {
        Dialogs::message(u"Ödeme yapılacak gelir/gider kaydı bulunamadı."_s);
        return false;
    }
    // The side given is that of the entry, where nonzero is an expense. The edit path reads the
    // payment's own side, where an expense has 0, so the two tests look reversed but give the same
    // title.
    ui->lblBaslik->setText(mIslemKodu != 0 ? u"GİDER İŞLEMİ"_s : u"GELİR İŞLEMİ"_s);
    m_yukleniyor = true;
    const bool acildi = fnk_GGSatirAc(adoGGOdeme, 0);
    if (acildi)
        fnk_GGYeniOdeme(adoGGOdeme, adoBagliGG, mIslemKodu, mOdemeKodu);
    m_yukleniyor = false;
    if (!acildi)
        return false;
    // The panel is loaded after the row has its defaults; when that fails the new row is
    // cancelled, so no half-made payment stays in the dataset.
    if (!ui->pnlOdeme->yukle(true)) {
        adoGGOdeme.cancel();
        return false;
    }
    // Called explicitly because the changes raised during filling were ignored.
    yazilariGoster();
    // Started after the form's own writes to the row are done.
    m_koruma->baslat();
    odakla(ui->edtTutar);
    return true;
}

bool TfrmGG_OdemeEkleDuzelt::fnk_DuzeltHazirla(int xCariHareketID)
{
    adoGGOdeme.cancel();
    // The payment is loaded before hazirla, because its ODEMEYAPILANHAREKETID names the entry to
    // show.
    if (!fnk_GGSatirAc(adoGGOdeme, xCariHareketID))
        return false;
    if (adoGGOdeme.isEmpty()) {
        Dialogs::message(u"Düzeltmeye uygun kayıt bulunamadı."_s);
        return false;
    }
    if (!hazirla(adoGGOdeme.fieldByName(u"ODEMEYAPILANHAREKETID"_s)->asInteger()))
        return false;
    // A payment (side 0) belongs to an expense, a collection to an income.
    ui->lblBaslik->setText(adoGGOdeme.fieldByName(u"ISLEMKODU"_s)->asInteger() == hareket::islem::Borc
            ? u"GİDER İŞLEMİ"_s
            : u"GELİR İŞLEMİ"_s);
    ui->pnlOdeme->yukle(false);
    yazilariGoster();
    m_koruma->baslat();
    odakla(ui->edtTutar);
    return true;
}

int TfrmGG_OdemeEkleDuzelt::fnk_GelGidOdemeEKLE(
    const QVariantMap& odenecek, int mIslemKodu, int mOdemeKodu, int xCariID, int xStokID)
{
    Q_UNUSED(xCariID)
    Q_UNUSED(xStokID)
    if (fnk_EkleHazirla(odenecek, mIslemKodu, mOdemeKodu))
        modalGoster();
    // Runs after a failed preparation as well as after the window, so an unsaved row never stays
    // open in the reused instance. The result is 0 in either case; the saved id stays in
    // m_kaydedilen until the next hazirla.
    adoGGOdeme.cancel();
    return 0;
}

int TfrmGG_OdemeEkleDuzelt::fnk_GelGidOdemeDUZELT(int xCariHareketID)
{
    if (fnk_DuzeltHazirla(xCariHareketID))
        modalGoster();
    adoGGOdeme.cancel();
    return 0;
}

void TfrmGG_OdemeEkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// ---- commands

void TfrmGG_OdemeEkleDuzelt::odakla(QWidget* kutu)
{
    // Focus given before the window is visible may not hold, so the box is remembered and
    // showEvent focuses it again.
    m_odak = kutu;
    kutu->setFocus();
}

void TfrmGG_OdemeEkleDuzelt::kontrolHatasi(int alan, const QString& mesaj)
{
    Dialogs::message(mesaj);
    switch (TGGAlan(alan)) {
    case TGGAlan::Tutar:
        odakla(ui->edtTutar);
        break;
    // The payment date and the cash or bank choice both sit in the payment panel, so either error
    // leads there.
    case TGGAlan::OdemeTarihi:
    case TGGAlan::KasaBanka:
        odakla(ui->pnlOdeme);
        break;
    // The card is only displayed on this form, so there is no box to send the user to.
    case TGGAlan::Kart:
    case TGGAlan::Yok:
        break;
    }
}

void TfrmGG_OdemeEkleDuzelt::btnKaydetClick()
{
    // The typed boxes are checked before the row, since the rules below see only the values that
    // reached the row.
    if (!fnk_KutularGecerli(this))
        return;
    const TGGKontrol k = fnk_GGOdemeKontrol(adoGGOdeme);
    if (!k.mesaj.isEmpty()) {
        kontrolHatasi(int(k.alan), k.mesaj);
        return;
    }
    const int id = fnk_GGOdemeKaydet(adoGGOdeme);
    // A failed save leaves the window open with the typed values.
    if (id == 0)
        return;
    // Set before accept(), so that code running during the close already finds the save recorded.
    m_kaydedilen = id;
    accept();
}

void TfrmGG_OdemeEkleDuzelt::btnEvrakNoClick()
{
    fnk_GGEvrakNoVer(adoGGOdeme, true);
}

void TfrmGG_OdemeEkleDuzelt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_odak)
        m_odak->setFocus();
}

void TfrmGG_OdemeEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // The helper gets the key first; QDialog would let Enter press the default button. Keys it
    // declines, such as Escape, keep their usual dialog meaning.
    if (!fnk_GGEnterTusu(*this, event))
        QDialog::keyPressEvent(event);
}
