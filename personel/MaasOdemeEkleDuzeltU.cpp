// The salary form: see MaasOdemeEkleDuzeltU.h. The rules are in personel/MaasOdemeKurallari.h.
#include "personel/MaasOdemeEkleDuzeltU.h"

#include "cari/CariKartKurallari.h"
#include "cari/PersonelSecGiris.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/SqlDialect.h"
#include "core/posting/HareketTuru.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/UploadResimU.h"
#include "personel/MaasOdemeKurallari.h"
#include "platform/report/Report.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_MaasOdemeEkleDuzeltU.h"

#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;

QString kartMetni(const db::RowSet& kart, const QString& alan)
{
    return kart.fieldByName(alan)->asString();
}

} // namespace

// Allocated with new and never deleted, so no static destructor tears a widget down after
// QApplication has gone. Callers share its three datasets, which is why each opening has to reset
// them.
TfrmPers_MaasOdeme& frmPers_MaasOdeme()
{
    static TfrmPers_MaasOdeme* instance = new TfrmPers_MaasOdeme;
    return *instance;
}

TfrmPers_MaasOdeme::TfrmPers_MaasOdeme(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPers_MaasOdeme>())
{
    // The columns are declared while the datasets are still closed, and before the binder and the
    // handlers below refer to them by name.
    fnk_MaasHareketAlanlariKur(adoMaasHar);
    fnk_CariKartAlanlariKur(adoCari);

    ui->setupUi(this);
    setObjectName(u"frmPers_MaasOdeme"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    fnk_KasaListeKutusuKur(ui->cbKasaBanka, adoKasaBanka);

    m_binder = new ui::FieldBinder(&adoMaasHar, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtTutar, u"TUTAR"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(ui->edtOdemeTarihi, u"ODEMETARIHI"_s);
    m_binder->bind(ui->edtOzelKod1, u"OZELKOD1"_s);
    m_binder->bind(ui->edtOzelKod2, u"OZELKOD2"_s);
    m_binder->bind(ui->edtOzelKod3, u"OZELKOD3"_s);

    // The time box writes SAAT as the record day at the chosen time.
    fnk_KayitKutusu(ui->edtSaat);
    // Joins the day of TARIH with the chosen time: a row dated 5 March and a box set to 14:30
    // store 5 March 14:30, and an invalid date falls back to today. While the form is loading the
    // handler does nothing, otherwise showing a row would write into it.
    connect(ui->edtSaat, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (m_yukleniyor || !fnk_OdemeSatiriVar(adoMaasHar))
            return;
        QDate gun = adoMaasHar.fieldByName(u"TARIH"_s)->asDateTime().date();
        if (!gun.isValid())
            gun = QDate::currentDate();
        const QDateTime saat(gun, t);
        // An equal value stops here, so a row that is only being viewed is not put into edit
        // state.
        if (adoMaasHar.fieldByName(u"SAAT"_s)->asDateTime() == saat)
            return;
        if (adoMaasHar.state() == State::Browse)
            adoMaasHar.edit();
        adoMaasHar.fieldByName(u"SAAT"_s)->setValue(saat);
    });
    const std::pair<QRadioButton*, int> sekiller[]
        = { { ui->rbKasa, odeme::Kasa }, { ui->rbBanka, odeme::Banka }, { ui->rbPos, odeme::KrediKarti } };
    // A change of kind toggles two buttons, the one going off and the one coming on. Acting only
    // on the checked one runs the change once, and m_yukleniyor keeps out the toggles odemeGoster
    // makes itself.
    for (const auto& [rb, kod] : sekiller)
        connect(rb, &QRadioButton::toggled, this, [this, kod](bool secili) {
            if (secili && !m_yukleniyor)
                fnk_OdemeSekliSec(kod);
        });
    connect(&adoMaasHar, &db::RowSet::dataReset, this, &TfrmPers_MaasOdeme::odemeGoster);
    connect(&adoMaasHar, &db::RowSet::fieldChanged, this, [this](int) { odemeGoster(); });

    m_popYazdir = new QMenu(this);
    m_popYazdir->setObjectName(u"popYazdir"_s);
    connect(m_popYazdir->addAction(u"ÖNİZLEME"_s), &QAction::triggered, this, [this] { fnk_DekontYazdir(false); });
    connect(
        m_popYazdir->addAction(u"PDF Olarak Kaydet"_s), &QAction::triggered, this, [this] { fnk_DekontYazdir(true); });
    ui->btnYazdir->setMenu(m_popYazdir);

    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmPers_MaasOdeme::btnKaydetClick);
    connect(ui->btnEvrakNo, &QPushButton::clicked, this, &TfrmPers_MaasOdeme::btnEvrakNoClick);
    connect(ui->btnCariSec, &QPushButton::clicked, this, &TfrmPers_MaasOdeme::btnCariSecClick);
    for (QPushButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    // The guard gets the row to watch and a way to save it. btnKaydetClick returns nothing, so
    // success is read from the page: the result page appears only after a save went through, while
    // a refused one stays on the entry page and yields false.
    m_koruma = new TFormKorumasi(this, { &adoMaasHar }, [this] {
        btnKaydetClick();
        return sonucSayfasinda();
    });

    for (QWidget* w : std::initializer_list<QWidget*> {
             ui->edtTarih, ui->edtSaat, ui->edtAciklama, ui->edtEvrakNo, ui->edtTutar })
        w->installEventFilter(this);
}

TfrmPers_MaasOdeme::~TfrmPers_MaasOdeme() = default;

// ---- what the form shows

QString TfrmPers_MaasOdeme::baslik() const
{
    return ui->lblBaslik->text();
}

bool TfrmPers_MaasOdeme::sonucSayfasinda() const
{
    return ui->pcMain->currentWidget() == ui->tsSonuc;
}

// isHidden() reads the box's own flag. isVisible() would also be false whenever the dialog itself
// is not on screen, so it could not answer for a form driven without showing.
bool TfrmPers_MaasOdeme::odemeSekliGorunur() const
{
    return !ui->grpOdemeSekli->isHidden();
}

bool TfrmPers_MaasOdeme::girisGorunur() const
{
    return !ui->pcGiris->isHidden();
}

QMenu* TfrmPers_MaasOdeme::popYazdir() const
{
    return m_popYazdir;
}

// Without a card the entry pages are hidden and every label is blanked, so nothing of the
// previously opened person remains. The picture is cleared in both cases, before a new one is
// asked for.
void TfrmPers_MaasOdeme::kartGoster()
{
    const bool var = adoCari.active() && !adoCari.isEmpty();
    ui->pcGiris->setVisible(var);
    ui->lblUnvan->setText(var ? kartMetni(adoCari, u"UNVAN"_s) : QString());
    ui->lblAdres->setText(var ? kartMetni(adoCari, u"ADRES1"_s) : QString());
    ui->lblSehir->setText(var ? kartMetni(adoCari, u"SEHIR1"_s) + u" / "_s + kartMetni(adoCari, u"ILCE1"_s) : QString());
    // Blank numbers are dropped before joining: an empty TEL1 and a TEL2 of "555" give "555" with
    // no leading spaces.
    ui->lblTelefon->setText(var ? QStringList { kartMetni(adoCari, u"TEL1"_s), kartMetni(adoCari, u"TEL2"_s) }
                                      .filter(QRegularExpression(u"\\S"_s))
                                      .join(u"  "_s)
                                : QString());
    ui->imgResim->clear();
    if (var)
        fnk_ResimGoster(kartMetni(adoCari, u"URLRESIM1"_s), u"cari"_s, ui->imgResim);
}

// Brings the controls outside the binder in line with the row: the payment block, the kind
// buttons, the second currency box and the time. It runs on every reset and field change of the
// row, so it must not write to the row.
void TfrmPers_MaasOdeme::odemeGoster()
{
    if (!fnk_OdemeSatiriVar(adoMaasHar))
        return;
    // The old flag is put back at the end instead of false, because this also runs nested inside
    // fnk_Hazirla when filling a new row changes its fields. Clearing it there would wake the
    // handlers in the middle of the load.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const bool odemeMi = adoMaasHar.fieldByName(u"ISLEMKODU"_s)->asInteger() == hareket::islem::Borc;
    const int kod = adoMaasHar.fieldByName(u"ODEMEKODU"_s)->asInteger();
    ui->grpOdemeSekli->setVisible(odemeMi);
    ui->pnlOdemeYeri->setVisible(odemeMi);
    // The kinds of an area the user's rights close are not offered (a stored row shows its own).
    for (const auto& [rb, k] : { std::pair { ui->rbKasa, odeme::Kasa }, std::pair { ui->rbBanka, odeme::Banka },
             std::pair { ui->rbPos, odeme::KrediKarti } }) {
        rb->setChecked(kod == k);
        rb->setVisible(kod == k || fnk_OdemeSekliAcik(k));
    }
    ui->edtParaBirimiDiger->setText(adoMaasHar.fieldByName(u"PARABIRIMID"_s)->asString());
    const QTime saat = adoMaasHar.fieldByName(u"SAAT"_s)->asDateTime().time();
    // The box is compared with the stored time cut to the minute: a stored 14:30:45 leaves a box
    // at 14:30:00 untouched.
    if (saat.isValid() && ui->edtSaat->time() != QTime(saat.hour(), saat.minute()))
        ui->edtSaat->setTime(saat);
    m_yukleniyor = eski;
}

// Shows the message, then leads the user to the control at fault. TMaasAlani::Yok stands for an
// error tied to no control, so the page and the focus stay as they are.
void TfrmPers_MaasOdeme::kontrolHatasi(int alan, const QString& mesaj)
{
    Dialogs::message(mesaj);
    QWidget* kutu = nullptr;
    switch (TMaasAlani(alan)) {
    case TMaasAlani::Cari:
        kutu = ui->btnCariSec;
        break;
    case TMaasAlani::OdemeTarihi:
        kutu = ui->edtOdemeTarihi;
        break;
    case TMaasAlani::KasaBanka:
        kutu = ui->cbKasaBanka;
        break;
    case TMaasAlani::Tutar:
        kutu = ui->edtTutar;
        break;
    case TMaasAlani::Yok:
        return;
    }
    // The page comes first, since a control on a page that is not shown cannot take the focus at
    // once.
    ui->pcGiris->setCurrentWidget(ui->tsHareket);
    m_odak = kutu;
    kutu->setFocus();
}

// ---- opening

bool TfrmPers_MaasOdeme::fnk_Hazirla(int hareketId, int cariId, int islemKodu, double tutar, const QString& paraBirimi)
{
    // Filling the lists and loading the row move the same controls the user does. The flag stops
    // their handlers from writing to the row, and it is down again before either early return, so
    // a failed opening does not leave the form deaf.
    m_yukleniyor = true;
    ui->pcMain->setCurrentWidget(ui->tsGiris);
    ui->pcGiris->setCurrentWidget(ui->tsHareket);
    fnk_TutarKutusuKur(ui->edtTutar);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    // The card is loaded before the row because fnk_MaasYeniSatir builds a new row from it.
    fnk_CariBul(adoCari, cariId);
    kartGoster();
    // Drops an edit left pending by an earlier use of this shared instance before another row is
    // opened.
    adoMaasHar.cancel();
    const bool yeni = hareketId == 0;
    const bool acildi = fnk_MaasHareketAc(adoMaasHar, hareketId, cariId);
    m_yukleniyor = false;
    if (!acildi)
        return false;
    // An empty result is normal for a new row, which is added below. For an existing id it means
    // that there is nothing to edit.
    if (!yeni && adoMaasHar.isEmpty()) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return false;
    }
    m_yukleniyor = true;
    if (yeni)
        fnk_MaasYeniSatir(adoMaasHar, adoCari, islemKodu, tutar, paraBirimi);
    // The account list is opened from the row, so it has to follow the filling of a new one. The
    // title likewise reads the row's side, which for an existing row can differ from the islemKodu
    // passed in.
    fnk_MaasKasaListesiAc(adoKasaBanka, adoMaasHar);
    ui->lblBaslik->setText(fnk_MaasBasligi(adoMaasHar.fieldByName(u"ISLEMKODU"_s)->asInteger()));
    m_yukleniyor = false;
    m_binder->refresh();
    odemeGoster();
    // Started last, when the row and the boxes already hold their opening values.
    m_koruma->baslat();
    m_odak = ui->edtTarih;
    ui->edtTarih->setFocus();
    return true;
}

void TfrmPers_MaasOdeme::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// Starts from the ids passed in and replaces them with the row's data only when the row is in
// Browse. A row still being edited or inserted was not saved, so its typed values are not
// reported.
tfCariHarInfo TfrmPers_MaasOdeme::sonuc(int hareketId, int cariId) const
{
    tfCariHarInfo r;
    r.ch_CariHareketID = hareketId;
    r.ch_CariID = cariId;
    if (fnk_OdemeSatiriVar(adoMaasHar) && adoMaasHar.state() == State::Browse)
        r = fnk_OdemeSonucu(adoMaasHar);
    return r;
}

// The Alacak side makes the new row an accrual. cancel() runs whether or not the form was shown,
// so an abandoned row does not linger in the shared dataset.
tfCariHarInfo TfrmPers_MaasOdeme::fnk_MaasEKLE(int vCariID, double vMaasTutar, const QString& paraBirimi)
{
    if (fnk_Hazirla(0, vCariID, hareket::islem::Alacak, vMaasTutar, paraBirimi))
        modalGoster();
    adoMaasHar.cancel();
    return {};
}

tfCariHarInfo TfrmPers_MaasOdeme::fnk_MaasODEME_EKLE(int vCariID, double vMaasTutar, const QString& paraBirimi)
{
    if (fnk_Hazirla(0, vCariID, hareket::islem::Borc, vMaasTutar, paraBirimi))
        modalGoster();
    adoMaasHar.cancel();
    return {};
}

tfCariHarInfo TfrmPers_MaasOdeme::fnk_ShowForm(int vHareketID, int vCariID, tfFormAcIT vFormAcIT)
{
    const bool yeni = vFormAcIT == faitYeniEkle;
    // The side and the zero amount matter only for a new row; an existing one keeps what it has
    // stored.
    if (!fnk_Hazirla(yeni ? 0 : vHareketID, vCariID, hareket::islem::Borc, 0))
        return sonuc(vHareketID, vCariID);
    modalGoster();
    // Read before cancel(), because sonuc judges by the row's state and cancelling would end an
    // unsaved edit.
    const tfCariHarInfo r = sonuc(vHareketID, vCariID);
    adoMaasHar.cancel();
    return r;
}

// ---- commands

void TfrmPers_MaasOdeme::btnKaydetClick()
{
    // Three gates in order: the boxes, the salary rules, then the write. Failing any of them
    // leaves the entry page open with the row still in hand, so the user can correct it and try
    // again.
    if (!fnk_KutularGecerli(this))
        return;
    const TMaasKontrol k = fnk_MaasKaydetKontrol(adoMaasHar, adoKasaBanka);
    if (!k.mesaj.isEmpty()) {
        kontrolHatasi(int(k.alan), k.mesaj);
        return;
    }
    const int id = fnk_MaasKaydet(adoMaasHar, adoCari, adoKasaBanka);
    if (id == 0)
        return;
    // Reopened by the id just written, so the summary and the receipt show the stored row. The
    // result handed to the caller also relies on this row being in Browse.
    fnk_OdemeHareketYenidenAc(adoMaasHar, id);
    ui->lblSonucOzet->setText(adoMaasHar.fieldByName(u"UNVAN"_s)->asString() + u"  —  "_s
        + formatFloat(Ayarlar().EdtSayiFormatTutar, adoMaasHar.fieldByName(u"TUTAR"_s)->asFloat()) + u" "_s
        + adoMaasHar.fieldByName(u"PARABIRIMID"_s)->asString());
    ui->pcMain->setCurrentWidget(ui->tsSonuc);
    m_odak = ui->btnYazdir;
    ui->btnYazdir->setFocus();
}

// Gives a number only while EVRAKNO is blank or just spaces, so a second click, or a click over a
// typed number, changes nothing.
void TfrmPers_MaasOdeme::btnEvrakNoClick()
{
    if (!fnk_OdemeSatiriVar(adoMaasHar) || !adoMaasHar.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    if (adoMaasHar.state() == State::Browse)
        adoMaasHar.edit();
    adoMaasHar.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(QString::fromUtf16(kMaasEvrakSayaci), true));
}

void TfrmPers_MaasOdeme::btnCariSecClick()
{
    if (!fnk_OdemeSatiriVar(adoMaasHar))
        return;
    // A salary row belongs to a personnel card: the personnel picker, one person.
    const TPersonelSecimi p = PersonelSecGirisleri().fnk_PersSEC(u"Cari Seçin"_s, false, false);
    if (!p.secimOK || p.cariId == 0)
        return;
    if (adoMaasHar.state() == State::Browse)
        adoMaasHar.edit();
    // CARIID and adoCari must name the same person, because saving and the receipt use both. Hence
    // the card is reloaded below, right after the row is changed. A currency already chosen is
    // kept; only an empty one becomes the company's.
    adoMaasHar.fieldByName(u"CARIID"_s)->setValue(p.cariId);
    adoMaasHar.fieldByName(u"UNVAN"_s)->setValue(p.unvan);
    if (adoMaasHar.fieldByName(u"PARABIRIMID"_s)->asString().isEmpty())
        adoMaasHar.fieldByName(u"PARABIRIMID"_s)->setValue(ProgramInfo.paraBirimInfo.ParaBirimID);
    fnk_CariBul(adoCari, p.cariId);
    kartGoster();
    m_odak = ui->edtTarih;
    ui->edtTarih->setFocus();
}

// The rule gets the row and the account list together, as the accounts offered depend on the kind.
// Afterwards the controls are redrawn from the row, so the buttons follow what it really holds;
// the loading flag inside odemeGoster keeps this from calling itself again.
void TfrmPers_MaasOdeme::fnk_OdemeSekliSec(int odemeKodu)
{
    fnk_MaasOdemeSekliSec(adoMaasHar, adoKasaBanka, odemeKodu);
    m_binder->refresh();
    odemeGoster();
}

// ---- receipt

void TfrmPers_MaasOdeme::fnk_DekontYazdir(bool pdf)
{
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // Both datasets are handed over as they stand, so the caller must have loaded the row and its
    // card. The preview and the PDF use separate report objects.
    y.fnk_RaporVerisiEkle(this, u"carihar_dekont"_s, &adoMaasHar);
    y.fnk_RaporVerisiEkle(this, u"carihar_dekont_cari"_s, &adoCari);
    report::Report& rapor = pdf ? y.frxReportTemp : y.frxReport1;
    // Without a template nothing is shown or saved. The text variable is set after this, on the
    // report that was just loaded.
    if (!y.fnk_SablonYukle(rapor, QString::fromUtf16(kMaasDekontSablonu)))
        return;
    // The receipt's movement line: "TAHAKKUK" or "ÖDEME".
    if (fnk_OdemeSatiriVar(adoMaasHar))
        rapor.setTextVariable(u"IslemTuru"_s,
            fnk_IslemKoduText(adoMaasHar.fieldByName(u"ISLEMKODU"_s)->asInteger(),
                adoMaasHar.fieldByName(u"ODEMEKODU"_s)->asInteger(), hareket::tur::Maas));
    if (pdf)
        y.fnk_PdfOlarakKaydet();
    else
        y.fnk_RePreview(this, false);
}

// Loads the card and the row itself, as no opening has done so, and previews only when the row was
// found. Any edit pending in the shared form is dropped first.
void TfrmPers_MaasOdeme::fnk_CharDekontYazdir(int vHareketID, int vCariID)
{
    adoMaasHar.cancel();
    fnk_CariBul(adoCari, vCariID);
    if (fnk_MaasHareketAc(adoMaasHar, vHareketID, vCariID) && !adoMaasHar.isEmpty())
        fnk_DekontYazdir(false);
}

// ---- showing and keys

void TfrmPers_MaasOdeme::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The openings choose the focus while the dialog is still hidden, so the remembered control is
    // given it again once the dialog is shown.
    if (m_odak)
        m_odak->setFocus();
}

// Enter walks from date to time, document number, description and amount, then to the save button.
// That last step only moves the focus, so saving takes another Enter. Returning true consumes the
// key before the box or the dialog sees it.
bool TfrmPers_MaasOdeme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int tus = static_cast<QKeyEvent*>(event)->key();
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    QWidget* sonraki = nullptr;
    if (watched == ui->edtTutar)
        sonraki = ui->btnKaydet;
    else if (watched == ui->edtTarih)
        sonraki = ui->edtSaat;
    else if (watched == ui->edtSaat)
        sonraki = ui->edtEvrakNo;
    else if (watched == ui->edtEvrakNo)
        sonraki = ui->edtAciklama;
    else if (watched == ui->edtAciklama)
        sonraki = ui->edtTutar;
    if (!sonraki)
        return QDialog::eventFilter(watched, event);
    m_odak = sonraki;
    sonraki->setFocus();
    return true;
}

void TfrmPers_MaasOdeme::keyPressEvent(QKeyEvent* event)
{
    // Enter on a button presses it; elsewhere it must not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With no focused button the cast gives null and Enter is simply swallowed. Other keys,
        // Escape among them, keep QDialog's own handling.
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
