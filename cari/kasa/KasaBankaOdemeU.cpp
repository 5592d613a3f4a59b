// The collection and payment form: see KasaBankaOdemeU.h. The rules are in
// cari/kasa/KasaOdemeKurallari.h.
#include "cari/kasa/KasaBankaOdemeU.h"

#include "cari/CariKartKurallari.h"
#include "cari/CariSEC1U.h"
#include "cari/PersonelSecGiris.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/posting/HareketTuru.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_KasaBankaOdemeU.h"

#include <QCheckBox>
#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

using State = db::RowSet::State;

// An unset date gives an empty text; 5 March 2024 gives 05.03.2024.
QString tarihYazisi(const db::RowSet& r, const QString& alan)
{
    const QDateTime t = r.fieldByName(alan)->asDateTime();
    return t.isValid() ? t.date().toString(u"dd.MM.yyyy"_s) : QString();
}

} // namespace

void fnk_KasaListeKutusuKur(ui::LookupComboBox* kutu, db::Dataset& liste)
{
    fnk_OdemeKasaListeAlanlariKur(liste);
    // The balance as the amount format of the settings shows it.
    liste.addField(u"CALC_KalanTutar"_s, db::FieldType::String, 40, db::FieldKind::Calculated);
    // Runs for each row of the list and turns the numeric TT_KalanTutar into text, which the
    // drop-down shows as it is. The box stores KASABANKAID; the balance column is for display
    // only.
    liste.onCalcFields = [](db::RowSet& r) {
        r.fieldByName(u"CALC_KalanTutar"_s)
            ->setValue(formatFloat(Ayarlar().EdtSayiFormatTutar, r.fieldByName(u"TT_KalanTutar"_s)->asFloat()));
    };
    kutu->setListSource(&liste);
    kutu->setKeyField(u"KASABANKAID"_s);
    kutu->setListField(u"KASABANKAADI"_s);
    kutu->addListColumn(u"KASABANKAADI"_s, u"KASA BANKA ADI"_s, 220);
    kutu->addListColumn(u"CALC_KalanTutar"_s, u"MEVCUT TUTAR"_s, 110);
    kutu->addListColumn(u"TT_PARABIRIMID"_s, u"P.B."_s, 50);
}

TfrmKasaBankaOdeme& frmKasaBankaOdeme()
{
    // Built at the first call and kept for the rest of the run, so its datasets, remembered focus
    // and last result outlive each showing. fnk_Hazirla therefore has to reset what a new opening
    // must not inherit.
    static TfrmKasaBankaOdeme* instance = new TfrmKasaBankaOdeme;
    return *instance;
}

TfrmKasaBankaOdeme::TfrmKasaBankaOdeme(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmKasaBankaOdeme>())
{
    // The fields are declared first, because the binder below ties the boxes to them by name.
    fnk_OdemeHareketAlanlariKur(adoCariHar);
    fnk_CariKartAlanlariKur(adoCari);

    ui->setupUi(this);
    setObjectName(u"frmKasaBankaOdeme"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    fnk_KasaListeKutusuKur(ui->cbKasaBanka, adoKasaBanka);

    m_binder = new ui::FieldBinder(&adoCariHar, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtOdemeTarihi, u"ODEMETARIHI"_s);
    m_binder->bind(ui->cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->edtTutar, u"TUTAR"_s);
    m_binder->bind(ui->edtOzelKod1, u"OZELKOD1"_s);
    m_binder->bind(ui->edtOzelKod2, u"OZELKOD2"_s);
    m_binder->bind(ui->edtOzelKod3, u"OZELKOD3"_s);

    // The time box writes SAAT as the record day at the chosen time.
    fnk_KayitKutusu(ui->edtSaat);
    connect(ui->edtSaat, &QTimeEdit::timeChanged, this, [this](QTime t) {
        // yazilariGoster sets this box itself under m_yukleniyor. Without the test, merely showing
        // a row would put it into edit.
        if (m_yukleniyor || !fnk_OdemeSatiriVar(adoCariHar))
            return;
        QDate gun = adoCariHar.fieldByName(u"TARIH"_s)->asDateTime().date();
        // A row without a valid TARIH takes today as the day of its time.
        if (!gun.isValid())
            gun = QDate::currentDate();
        const QDateTime saat(gun, t);
        // An equal time is not written, so the row does not enter edit without a real change.
        if (adoCariHar.fieldByName(u"SAAT"_s)->asDateTime() == saat)
            return;
        duzenle();
        adoCariHar.fieldByName(u"SAAT"_s)->setValue(saat);
    });
    // Switching sides toggles both radio buttons; only the one that became checked writes. The
    // comparison with ISLEMKODU keeps a click that changes nothing from starting an edit.
    const auto taraf = [this](int kod, bool secili) {
        if (!secili || m_yukleniyor || !fnk_OdemeSatiriVar(adoCariHar)
            || adoCariHar.fieldByName(u"ISLEMKODU"_s)->asInteger() == kod)
            return;
        duzenle();
        adoCariHar.fieldByName(u"ISLEMKODU"_s)->setValue(kod);
    };
    connect(ui->rbTaraf0, &QRadioButton::toggled, this, [taraf](bool b) { taraf(hareket::islem::Borc, b); });
    connect(ui->rbTaraf1, &QRadioButton::toggled, this, [taraf](bool b) { taraf(hareket::islem::Alacak, b); });
    connect(ui->rbCariIslem, &QRadioButton::toggled, this, [this](bool b) {
        if (b && !m_yukleniyor)
            fnk_HareketTuruSec(hareket::tur::CariHareket);
    });
    connect(ui->rbPersonel, &QRadioButton::toggled, this, [this](bool b) {
        if (b && !m_yukleniyor)
            fnk_HareketTuruSec(hareket::tur::Maas);
    });
    // Radio buttons, panels and title boxes are not bound by the binder. They are redrawn from the
    // row on every reset, state change, row change and field change, so code that writes a field
    // of adoCariHar need not update them itself.
    connect(&adoCariHar, &db::RowSet::dataReset, this, &TfrmKasaBankaOdeme::yazilariGoster);
    connect(&adoCariHar, &db::RowSet::stateChanged, this, [this] { yazilariGoster(); });
    connect(&adoCariHar, &db::RowSet::currentChanged, this, [this] { yazilariGoster(); });
    connect(&adoCariHar, &db::RowSet::fieldChanged, this, [this](int) { yazilariGoster(); });

    const std::pair<QAbstractButton*, void (TfrmKasaBankaOdeme::*)()> dugmeler[] = {
        { ui->btnDevam, &TfrmKasaBankaOdeme::btnDevamClick },
        { ui->btnKaydet, &TfrmKasaBankaOdeme::btnKaydetClick },
        { ui->btnYazdir, &TfrmKasaBankaOdeme::btnYazdirClick },
        { ui->btnEvrakNo, &TfrmKasaBankaOdeme::btnEvrakNoClick },
        { ui->btnCariSec, &TfrmKasaBankaOdeme::btnCariSecClick },
        { ui->btnPersonelSec, &TfrmKasaBankaOdeme::btnPersonelSecClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    for (QAbstractButton* b : { ui->btnKapat, ui->btnCariKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
    // btnKaydetClick returns nothing, so the guard reads success from the page: only a completed
    // save moves on to the result page, while a failed check or a refused save ends before that.
    m_koruma = new TFormKorumasi(this, { &adoCariHar }, [this] {
        btnKaydetClick();
        return aktifSayfa() == Sayfa::Sonuc;
    });

    // Enter walks the movement page's fields; the amount's Enter goes to " DEVAM >", the
    // account box's to " KAYDET".
    for (QWidget* w : std::initializer_list<QWidget*> { ui->edtTarih, ui->edtSaat, ui->edtEvrakNo, ui->edtAciklama,
             ui->rbTaraf0, ui->rbTaraf1, ui->edtOdemeTarihi, ui->cbKasaBanka, ui->cbParaBirimi, ui->edtTutar,
             ui->edtCariUnvan, ui->edtPersonelUnvan })
        w->installEventFilter(this);
}

TfrmKasaBankaOdeme::~TfrmKasaBankaOdeme() = default;

// ---- state

TfrmKasaBankaOdeme::Sayfa TfrmKasaBankaOdeme::aktifSayfa() const
{
    // The enum is cast to the page index here and back in sayfaGoster, so the order of the pages
    // in the form has to follow the order of Sayfa.
    return Sayfa(ui->pcMain->currentIndex());
}

QString TfrmKasaBankaOdeme::baslik() const
{
    return ui->lblBaslik->text();
}

QStringList TfrmKasaBankaOdeme::islemTuruYazilari() const
{
    return { ui->rbTaraf0->text(), ui->rbTaraf1->text() };
}

QWidget* TfrmKasaBankaOdeme::odakAlani() const
{
    return m_odak;
}

// Called before each write to a field. A row already being edited or inserted is left in its
// state, and a closed or empty dataset is ignored.
void TfrmKasaBankaOdeme::duzenle()
{
    if (adoCariHar.active() && adoCariHar.state() == State::Browse && !adoCariHar.isEmpty())
        adoCariHar.edit();
}

void TfrmKasaBankaOdeme::yazilariGoster()
{
    if (!fnk_OdemeSatiriVar(adoCariHar))
        return;
    // The setters below can fire signals, and this method is itself called from dataset signals,
    // also while fnk_Hazirla is loading. Restoring the earlier value instead of false keeps an
    // inner call from lowering the flag for the outer one.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const auto [taraf0, taraf1] = fnk_OdemeTarafYazilari(adoCariHar.fieldByName(u"ODEMEKODU"_s)->asInteger());
    ui->rbTaraf0->setText(taraf0);
    ui->rbTaraf1->setText(taraf1);
    const int islem = adoCariHar.fieldByName(u"ISLEMKODU"_s)->asInteger();
    ui->rbTaraf0->setChecked(islem == hareket::islem::Borc);
    ui->rbTaraf1->setChecked(islem == hareket::islem::Alacak);
    const bool personel = adoCariHar.fieldByName(u"HAREKETTURKODU"_s)->asInteger() == hareket::tur::Maas;
    ui->rbCariIslem->setChecked(!personel);
    ui->rbPersonel->setChecked(personel);
    ui->pnlCari->setVisible(!personel);
    ui->pnlPersonel->setVisible(personel);
    // The title comes from the card in adoCari, not from the movement's UNVAN field, so after a
    // new pick the boxes are right only once kartYukle has loaded that card.
    const QString unvan
        = adoCari.active() && !adoCari.isEmpty() ? adoCari.fieldByName(u"UNVAN"_s)->asString() : QString();
    ui->edtCariUnvan->setText(unvan);
    ui->edtPersonelUnvan->setText(unvan);
    const QTime saat = adoCariHar.fieldByName(u"SAAT"_s)->asDateTime().time();
    // The seconds are left out: a box at 14:30 already stands for a SAAT of 14:30:45 and is not
    // set again.
    if (saat.isValid() && ui->edtSaat->time() != QTime(saat.hour(), saat.minute()))
        ui->edtSaat->setTime(saat);
    m_yukleniyor = eski;
}

void TfrmKasaBankaOdeme::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    // The boxes of the result page are not bound; they are copies taken at this moment. The row
    // must therefore hold its final values before the page is shown, which is why btnKaydetClick
    // reopens it first.
    if (s == Sayfa::Sonuc && fnk_OdemeSatiriVar(adoCariHar)) {
        ui->edtSonucTarih->setText(tarihYazisi(adoCariHar, u"TARIH"_s));
        ui->edtSonucOdemeTarihi->setText(tarihYazisi(adoCariHar, u"ODEMETARIHI"_s));
        ui->edtSonucKasaBanka->setText(adoCariHar.fieldByName(u"KASABANKAADI"_s)->asString());
        ui->edtSonucAciklama->setText(adoCariHar.fieldByName(u"ACIKLAMA"_s)->asString());
        ui->edtSonucTutar->setText(
            formatFloat(Ayarlar().EdtSayiFormatTutar, adoCariHar.fieldByName(u"TUTAR"_s)->asFloat()) + u" "_s
            + adoCariHar.fieldByName(u"PARABIRIMID"_s)->asString());
    }
}

void TfrmKasaBankaOdeme::kartYukle(int cariId)
{
    fnk_CariBul(adoCari, cariId);
    // The form listens to the signals of adoCariHar only, so a newly loaded card has to be shown
    // by hand.
    yazilariGoster();
}

// Shows the message, then leads the user to the box it is about. `alan` is a TOdemeAlani passed as
// int; with Yok there is no box, and page and focus stay as they are.
void TfrmKasaBankaOdeme::kontrolHatasi(int alan, const QString& mesaj)
{
    Dialogs::message(mesaj);
    QWidget* kutu = nullptr;
    switch (TOdemeAlani(alan)) {
    case TOdemeAlani::KasaBanka:
        kutu = ui->cbKasaBanka;
        break;
    case TOdemeAlani::Tutar:
        kutu = ui->edtTutar;
        break;
    case TOdemeAlani::OdemeTarihi:
        kutu = ui->edtOdemeTarihi;
        break;
    case TOdemeAlani::Personel:
        kutu = ui->btnPersonelSec;
        break;
    case TOdemeAlani::Yok:
        return;
    }
    // The personnel button belongs to the account page, the other boxes to the movement page, so
    // only those need the switch back. From the account page, setting the focus alone would aim at
    // a box the user cannot see.
    if (kutu != ui->btnPersonelSec) {
        sayfaGoster(Sayfa::Hareket);
        ui->pcHareket->setCurrentWidget(ui->tsHareketIslem);
    }
    m_odak = kutu;
    kutu->setFocus();
}

// ---- opening

bool TfrmKasaBankaOdeme::fnk_Hazirla(
    int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT vFormAcIT)
{
    // Prepares the form without showing it. False means that there is nothing to show: the row
    // could not be opened, was handed to its invoice, was refused as part of a transfer, or does
    // not exist. m_faturayaGitti then tells the invoice case from the others.
    const int kod = fnk_OdemeKoduDuzelt(vOdemeKodu);
    const bool yeni = vFormAcIT == faitYeniEkle;
    m_faturayaGitti = false;
    // Raised while boxes and datasets are filled, so that the handlers of the radio buttons and
    // the time box do not write into the row. It is lowered before the checks that may show a
    // message and raised again for the new row.
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Hareket);
    ui->pcHareket->setCurrentWidget(ui->tsHareketIslem);
    // Filled in before anything can fail: when the opening is refused, fnk_KBOdeme returns the ids
    // its caller passed in.
    vmy_CariInfo.ch_CariHareketID = vHareketID;
    vmy_CariInfo.ch_CariID = vCariID;
    fnk_TutarKutusuKur(ui->edtTutar);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    fnk_CariBul(adoCari, vCariID);
    const TOdemeBasliklari b = fnk_OdemeBasliklari(kod);
    setWindowTitle(b.pencere);
    ui->lblBaslik->setText(b.baslik);

    // A new row starts empty: the row a caller passes along (the statement's current row) is
    // neither edited nor followed to its invoice.
    adoCariHar.cancel();
    const bool acildi = fnk_OdemeHareketAc(adoCariHar, yeni ? 0 : vHareketID, vCariID);
    m_yukleniyor = false;
    if (!acildi)
        return false;
    // A new row is never routed. For an existing one, true ends the work of this form, and
    // fnk_KBOdeme returns an empty result in place of the ids.
    m_faturayaGitti = !yeni && fnk_FaturaOdemesineYonlendir(adoCariHar);
    if (m_faturayaGitti)
        return false;
    // One row of a transfer changed alone would leave the other account's row wrong.
    if (!yeni && fnk_TransferDuzeltmesiReddedildi(adoCariHar))
        return false;
    if (!yeni && adoCariHar.isEmpty()) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return false;
    }
    m_yukleniyor = true;
    // The cash list has to be open before the new row is made, because fnk_OdemeYeniSatir receives
    // it together with the account card loaded above.
    fnk_OdemeKasaListesiAc(adoKasaBanka, kod);
    if (yeni)
        fnk_OdemeYeniSatir(adoCariHar, adoCari, adoKasaBanka, vKasaBankaID, kod);
    m_yukleniyor = false;
    yazilariGoster();
    m_koruma->baslat();
    // The window is not visible yet, so the target is also remembered in m_odak, and showEvent
    // sets the focus again.
    m_odak = ui->edtTarih;
    ui->edtTarih->setFocus();
    return true;
}

tfCariHarInfo TfrmKasaBankaOdeme::fnk_KBOdeme(
    int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT vFormAcIT)
{
    if (!fnk_Hazirla(vKasaBankaID, vHareketID, vCariID, vOdemeKodu, vFormAcIT))
        return m_faturayaGitti ? tfCariHarInfo {} : vmy_CariInfo;
    modalGoster();
    // Read before the cancel below, which gives up a row not yet posted. After a save this is the
    // date of the reopened row; after closing without one it is the date as typed.
    if (fnk_OdemeSatiriVar(adoCariHar))
        vmy_CariInfo.ch_Tarih = adoCariHar.fieldByName(u"TARIH"_s)->asDateTime();
    // Closed without " KAYDET": nothing of the typed row stays.
    adoCariHar.cancel();
    return vmy_CariInfo;
}

void TfrmKasaBankaOdeme::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// ---- commands

void TfrmKasaBankaOdeme::btnDevamClick()
{
    // This check only guards the way to the account page. btnKaydetClick runs its own check, since
    // the user can still change the row afterwards.
    const TOdemeKontrol k = fnk_OdemeDevamKontrol(adoCariHar, adoKasaBanka);
    if (!k.mesaj.isEmpty()) {
        kontrolHatasi(int(k.alan), k.mesaj);
        return;
    }
    sayfaGoster(Sayfa::Cari);
    QWidget* kutu = ui->rbPersonel->isChecked() ? ui->btnPersonelSec : ui->btnCariSec;
    m_odak = kutu;
    kutu->setFocus();
}

void TfrmKasaBankaOdeme::btnKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    const TOdemeKontrol k = fnk_OdemeKaydetKontrol(adoCariHar, adoKasaBanka);
    if (!k.mesaj.isEmpty()) {
        kontrolHatasi(int(k.alan), k.mesaj);
        return;
    }
    // 0 means not saved: page and row stay as they are, so the user can correct the entry and save
    // again.
    const int id = fnk_OdemeKaydet(adoCariHar, adoCari, adoKasaBanka);
    if (id == 0)
        return;
    // The result is taken from the row just saved, before the reopening by id replaces the
    // dataset's rows.
    vmy_CariInfo = fnk_OdemeSonucu(adoCariHar);
    fnk_OdemeHareketYenidenAc(adoCariHar, id);
    sayfaGoster(Sayfa::Sonuc);
    m_odak = ui->btnYazdir;
    ui->btnYazdir->setFocus();
}

void TfrmKasaBankaOdeme::btnEvrakNoClick()
{
    // A number already there is kept, so a second click does not ask the generator for another
    // one. A text of blanks counts as empty.
    if (!fnk_OdemeSatiriVar(adoCariHar) || !adoCariHar.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    duzenle();
    adoCariHar.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}

void TfrmKasaBankaOdeme::fnk_HareketTuruSec(int hareketTurKodu)
{
    if (!fnk_OdemeSatiriVar(adoCariHar))
        return;
    if (adoCariHar.fieldByName(u"HAREKETTURKODU"_s)->asInteger() != hareketTurKodu) {
        duzenle();
        adoCariHar.fieldByName(u"HAREKETTURKODU"_s)->setValue(hareketTurKodu);
    }
    // Redrawn even when the kind was already right, so that radio buttons and panels agree with
    // the row.
    yazilariGoster();
}

void TfrmKasaBankaOdeme::btnCariSecClick()
{
    if (!fnk_OdemeSatiriVar(adoCariHar))
        return;
    TfrmCariSEC1& s = frmCariSEC1();
    // Called without multiple picks, unlike the list filters' call, so the picker's current row is
    // the answer.
    s.fnk_CariSEC(QString(), false);
    if (s.cbSecimOK->isChecked() && s.adoCariSEC.active() && !s.adoCariSEC.isEmpty()) {
        const QString unvan = s.adoCariSEC.fieldByName(u"UNVAN"_s)->asString();
        Dialogs::message(unvan);
        duzenle();
        adoCariHar.fieldByName(u"CARIID"_s)->setValue(s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger());
        adoCariHar.fieldByName(u"UNVAN"_s)->setValue(unvan);
    }
    // Runs after a cancelled pick too: the card is loaded again from the row's own CARIID, and the
    // title box shows the account that the row really has.
    kartYukle(adoCariHar.fieldByName(u"CARIID"_s)->asInteger());
    m_odak = ui->edtCariUnvan;
    ui->edtCariUnvan->setFocus();
}

void TfrmKasaBankaOdeme::btnPersonelSecClick()
{
    if (!fnk_OdemeSatiriVar(adoCariHar))
        return;
    // Opens with the cashier filter ticked and multiple choice offered, so an answer with several
    // employees is possible and is turned down below. Both early returns come before duzenle,
    // which leaves the row untouched.
    const TPersonelSecimi p = PersonelSecGirisleri().fnk_PersSEC(QString(), true, true);
    if (!p.secimOK)
        return;
    if (p.cokluSecim) {
        // One row pays one employee: a multiple choice names nobody in particular.
        Dialogs::message(
            u"Birden fazla personel seçildi. Ödeme tek personel için yapılır; lütfen bir personel seçin."_s);
        return;
    }
    duzenle();
    adoCariHar.fieldByName(u"CARIID"_s)->setValue(p.cariId);
    adoCariHar.fieldByName(u"UNVAN"_s)->setValue(p.unvan);
    // The row holds the new id and title by now; loading the card brings adoCari into line with it
    // for the title boxes, the save and the receipt.
    kartYukle(p.cariId);
    m_odak = ui->btnKaydet;
    ui->btnKaydet->setFocus();
}

void TfrmKasaBankaOdeme::btnYazdirClick()
{
    dekontYazdir();
}

// Shared by the print button and fnk_KBDekontYazdir; it prints whatever adoCariHar and adoCari
// hold, so both have to be loaded beforehand. The variables and the title are used only after the
// template has been loaded.
void TfrmKasaBankaOdeme::dekontYazdir()
{
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    y.fnk_RaporVerisiEkle(this, u"kbhar_dekonthar"_s, &adoCariHar);
    y.fnk_RaporVerisiEkle(this, u"kbhar_dekontcari"_s, &adoCari);
    if (!y.fnk_SablonYukle(y.frxReport1, QString::fromUtf16(kDekontSablonu)))
        return;
    const bool satir = fnk_OdemeSatiriVar(adoCariHar);
    // Without a row the payment code falls back to 0 and the side to -1, which is neither debit
    // (0) nor credit (1).
    const auto [sekil, tur] = fnk_DekontDegiskenleri(satir ? adoCariHar.fieldByName(u"ODEMEKODU"_s)->asInteger() : 0,
        satir ? adoCariHar.fieldByName(u"ISLEMKODU"_s)->asInteger() : -1);
    y.frxReport1.setVariable(u"OdemeSekli"_s, sekil);
    y.frxReport1.setVariable(u"IslemTuru"_s, tur);
    // Saved as the receipt's title and document number.
    y.fnk_RePreview(this, false,
        satir ? y.frxReport1.title() + u' ' + adoCariHar.fieldByName(u"EVRAKNO"_s)->asString() : QString());
}

tfCariHarInfo TfrmKasaBankaOdeme::fnk_KBDekontYazdir(int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu)
{
    // Neither value is needed: the row is found by its id, and dekontYazdir reads the payment code
    // from the row itself.
    Q_UNUSED(vKasaBankaID)
    Q_UNUSED(vOdemeKodu)
    adoCariHar.cancel();
    // The receipt's account data comes from vCariID, while the movement row is opened separately,
    // so the caller has to pass the account that belongs to the row.
    fnk_CariBul(adoCari, vCariID);
    if (!fnk_OdemeHareketAc(adoCariHar, vHareketID, vCariID))
        return {};
    if (adoCariHar.isEmpty()) {
        Dialogs::message(u"Yazdırılacak Kayıt Bulunamadı"_s);
        return {};
    }
    dekontYazdir();
    return {};
}

void TfrmKasaBankaOdeme::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->pcHareket->setTabText(ui->pcHareket->indexOf(ui->tsHareketIslem), u"HAREKET İŞLEMİ"_s);
    fnk_TutarKutusuKur(ui->edtTutar);
    if (m_odak)
        m_odak->setFocus();
}

// ---- keys

bool TfrmKasaBankaOdeme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int tus = static_cast<QKeyEvent*>(event)->key();
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Each box leads to the one after it: edtTarih to edtSaat, rbTaraf0 to edtOdemeTarihi.
    // rbTaraf1 is missing because both sides lead to the same box, so it has its own branch above
    // the loop. The loop stops at the last but one of the nine entries, so sira[i + 1] stays
    // inside the array.
    const QWidget* const sira[] = { ui->edtTarih, ui->edtSaat, ui->edtEvrakNo, ui->edtAciklama, ui->rbTaraf0,
        ui->edtOdemeTarihi, ui->cbKasaBanka, ui->cbParaBirimi, ui->edtTutar };
    QWidget* sonraki = nullptr;
    if (watched == ui->edtTutar)
        sonraki = ui->btnDevam;
    else if (watched == ui->edtCariUnvan || watched == ui->edtPersonelUnvan)
        sonraki = ui->btnKaydet;
    else if (watched == ui->rbTaraf1)
        sonraki = ui->edtOdemeTarihi;
    else
        for (size_t i = 0; i + 1 < std::size(sira); ++i)
            if (sira[i] == watched)
                sonraki = const_cast<QWidget*>(sira[i + 1]);
    if (!sonraki)
        return QDialog::eventFilter(watched, event);
    m_odak = sonraki;
    sonraki->setFocus();
    // True consumes the key. Otherwise the box would handle Enter as well, and it could go on to
    // keyPressEvent.
    return true;
}

void TfrmKasaBankaOdeme::keyPressEvent(QKeyEvent* event)
{
    // F6 opens the personnel picker only on the account page; on the other pages it goes to the
    // base class.
    if (event->key() == Qt::Key_F6 && aktifSayfa() == Sayfa::Cari) {
        btnPersonelSecClick();
        return;
    }
    // Enter on a button presses it; elsewhere it must not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The two side buttons do not get here with Enter: the event filter has already moved the
        // focus on, so Enter there never changes the side.
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
