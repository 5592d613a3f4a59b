// The despatch note entry form: see IrsaliyeGirisU.h. The header side first, then the shipment
// panel and the e-despatch pages, the lines, the totals, the linked invoice and printing.
#include "belge/irsaliye/IrsaliyeGirisU.h"

#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/irsaliye/IrsaliyeYazdir.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "stok/StokKartGiris.h"
#include "ui_IrsaliyeGirisU.h"
#include "ui_IrsaliyeGonderiPaneli.h"

#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set by the accessor below and cleared in the destructor, so a destroyed form is never handed out
// again and the next call builds a new one.
TfrmIrsaliyeGiris* g_frmIrsaliyeGiris = nullptr;

// True for an open dataset that holds a row or has one being edited. The second half matters for a
// new header: it has not been stored yet, but its typed values must still be readable.
bool satirVar(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || fnk_Duzenlemede(r));
}

} // namespace

// Creates the form on first use and hands out the same object afterwards. State left by one note
// is therefore still there when the next one opens, which is why acilisHazirla clears pending
// edits and panels first.
TfrmIrsaliyeGiris& frmIrsaliyeGiris()
{
    if (!g_frmIrsaliyeGiris)
        g_frmIrsaliyeGiris = new TfrmIrsaliyeGiris;
    return *g_frmIrsaliyeGiris;
}

void fnk_IrsaliyeGirisKaydet(TEkranKaydi& k)
{
    // Asking for the form creates it if needed. Nothing is built at registration, because both
    // entries are lambdas that run when somebody calls them.
    k.frmIrsaliyeGiris.form = [] { return static_cast<QWidget*>(&frmIrsaliyeGiris()); };
    k.frmIrsaliyeGiris.cagri = [](tfFaturaBaslik b, tfFormAcIT mod) {
        // ft_FaturaID carries the despatch note's id here: 0 starts a new note and another value
        // opens that stored note, so 0 goes to fnk_FaturaEKLE and 57 to fnk_FaturaDUZELT.
        if (b.ft_FaturaID != 0)
            frmIrsaliyeGiris().fnk_FaturaDUZELT(b, mod);
        else
            frmIrsaliyeGiris().fnk_FaturaEKLE(b, mod);
    };
}

// The menus, the shipment panel and both generated layouts exist before the body runs, because the
// setup calls below use them straight away. The pages start in their unsaved state, and
// tmrFormDurum opens them once a header is loaded.
TfrmIrsaliyeGiris::TfrmIrsaliyeGiris(QWidget* parent)
    : TBelgeGirisFormu(parent)
    , popYeniIrsaliye(new QMenu(this))
    , popDonustur(new QMenu(this))
    , popYazdir(new QMenu(this))
    , pnlGonderi(new QFrame(this))
    , ui(std::make_unique<Ui::TfrmIrsaliyeGiris>())
    , uiGonderi(std::make_unique<Ui::TpnlIrsaliyeGonderi>())
{
    ui->setupUi(this);
    uiGonderi->setupUi(pnlGonderi);
    // The panel is a child laid over the form and outside its layouts, so its size is set here and
    // its position is computed by panelKonumla.
    pnlGonderi->resize(680, 330);
    pnlGonderi->hide();
    setObjectName(u"frmIrsaliyeGiris"_s);
    // No saved grid layout on this form.
    belgeKur(kutular(ui.get()), adoIrsaliyeBaslik, u"tmrFaturaCTRL"_s, QString(),
        { ui->edtEvrakNo, ui->edtUnvan, ui->edtAdres1, ui->edtSehir1, ui->edtIlce1, ui->edtVergiDairesi, ui->edtVergiNo,
            ui->edtPostaKodu, ui->edtAciklama, ui->edtOzelKod1, ui->edtOzelKod2, ui->edtOzelKod3 });
    ui->btnFaturalandir->setIcon(fnk_Ikon(this, u"document-send"_s, QStyle::SP_ArrowRight));
    ui->btnYeniIrsaliye->setIcon(fnk_Ikon(this, u"document-new"_s, QStyle::SP_FileIcon));
    ui->pnlFaturalandi->hide();
    ui->pnlKilit->hide();

    menuleriKur();
    baslikBagla();
    gonderiBagla();
    kalemGridiniKur();
    m_kalem = fnk_KalemAyrintiSayfasiniBagla(this, ui.get(), adoKalemler, tblIstisna, tblTevkifat);
    toplamGridleriniKur();

    connect(ui->btnKaydetBaslik, &QToolButton::clicked, this, &TfrmIrsaliyeGiris::btnKaydetBaslikClick);
    connect(ui->btnCariSec, &QToolButton::clicked, this, &TfrmIrsaliyeGiris::btnCariSecClick);
    connect(ui->btnFaturalandir, &QToolButton::clicked, this, &TfrmIrsaliyeGiris::btnFaturalandirClick);
    fnk_YazmaKomutu({ ui->btnFaturalandir, uiGonderi->btnTasiyiciSec, uiGonderi->btnTasiyiciTemizle });
    // Invoicing writes an invoice.
    ekran::dugmeyiBagla(this, ui->btnFaturalandir, 403);
    connect(ui->btnBagliFaturayaGit, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnBagliFaturayaGitClick);
    connect(ui->btnBagliFaturayaGitSekme, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnBagliFaturayaGitClick);
    connect(ui->btnGonderiDuzenle, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnGonderiDuzenleClick);
    connect(uiGonderi->btnGonderiKaydet, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnGonderiKaydetClick);
    connect(uiGonderi->btnGonderiKapat, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnGonderiKapatClick);
    connect(uiGonderi->btnGonderiKapatX, &QToolButton::clicked, this, &TfrmIrsaliyeGiris::btnGonderiKapatClick);
    connect(uiGonderi->btnTasiyiciSec, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnTasiyiciSecClick);
    connect(uiGonderi->btnTasiyiciTemizle, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnTasiyiciTemizleClick);
    connect(ui->btnEDonusumIslemleri, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnEDonusumIslemleriClick);
    connect(ui->btnDurumGuncelle, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnDurumGuncelleClick);
    connect(ui->btnDurumGuncelleBilgi, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnDurumGuncelleClick);
    connect(ui->btnEttnDegistir, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnEttnDegistirClick);
    connect(ui->btnFaturaIndir, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnFaturaIndirClick);
    connect(ui->btnDuzeltmeKonumu, &QPushButton::clicked, this, &TfrmIrsaliyeGiris::btnDuzeltmeKonumuClick);
    // The e-despatch page needs a stored header.
    connect(ui->pcBaslik, &QTabWidget::currentChanged, this, [this](int i) {
        // A header still in insert state has no stored row for the e-despatch page to work on, so
        // the user is sent back to the first page. That switch fires this signal again, but the
        // new page is not tsEIrsaliye and the second call returns at once.
        if (ui->pcBaslik->widget(i) != ui->tsEIrsaliye || adoIrsaliyeBaslik.state() != db::RowSet::State::Insert)
            return;
        Dialogs::message(u"eFatura/eArşiv işlemi için Fatura Bilgileri Yetersiz "_s);
        ui->pcBaslik->setCurrentWidget(ui->tsFaturaBilgileri);
    });
    sayfalariGoster(false);
}

TfrmIrsaliyeGiris::~TfrmIrsaliyeGiris()
{
    // The comparison keeps a second instance, if one is ever made, from clearing the pointer to
    // the shared one.
    if (g_frmIrsaliyeGiris == this)
        g_frmIrsaliyeGiris = nullptr;
}

void TfrmIrsaliyeGiris::menuleriKur()
{
    popYeniIrsaliye->setObjectName(u"popYeniIrsaliye"_s);
    popDonustur->setObjectName(u"popDonustur"_s);
    // Direction 0 is outgoing and 1 is incoming, as the menu texts show. The lambdas capture the
    // code by value because the loop variable is gone by the time an entry is clicked.
    for (int kod : { 0, 1 }) {
        connect(popYeniIrsaliye->addAction(kod == 0 ? u"GİDEN İRSALİYE  EKLE"_s : u"GELEN İRSALİYE EKLE"_s),
            &QAction::triggered, this, [this, kod] { mnYeniIrsaliyeClick(kod); });
        connect(popDonustur->addAction(u"Faturayı "_s + fnk_IrsaliyeTurAdi(kod) + u" şeklinde değiştir"_s),
            &QAction::triggered, this, [this, kod] { mnDonusturClick(kod); });
    }
    ui->btnYeniIrsaliye->setMenu(popYeniIrsaliye);
    ui->btnDonustur->setMenu(popDonustur);

    popYazdir->setObjectName(u"popYazdir"_s);
    const QStringList yazdir = fnk_IrsaliyeYazdirMenusu();
    // The position in the list is all that identifies a print entry: it travels through
    // mnYazdirClick to fnk_IrsaliyeYazdir. The order of fnk_IrsaliyeYazdirMenusu must therefore
    // match what the print routine expects.
    for (int i = 0; i < yazdir.size(); ++i)
        connect(popYazdir->addAction(yazdir[i]), &QAction::triggered, this, [this, i] { mnYazdirClick(i); });
    ui->btnYazdir->setMenu(popYazdir);
}

// Two binders share one header dataset. m_baslik holds the editable boxes and is switched between
// open and read-only by the control state; the second binder serves the display boxes. EVRAKNO is
// shown in two of those, one on each e-despatch page.
void TfrmIrsaliyeGiris::baslikBagla()
{
    m_baslik = new ui::FieldBinder(&adoIrsaliyeBaslik, this);
    ui::FieldBinder& b = *m_baslik;
    fnk_BelgeBaslikKutulariniBagla(this, ui.get(), b, adoIrsaliyeBaslik, adoDepo);
    b.bind(ui->edtPostaKodu, u"POSTAKODU"_s);
    b.bind(ui->edtEIrsNot, u"EIRSALIYE_NOTE"_s);
    // The e-despatch columns are shown only: the send dialog and the status query write them.
    auto* eBelge = new ui::FieldBinder(&adoIrsaliyeBaslik, this);
    for (const auto& [kutu, alan] : { std::pair { ui->edtEIrsTip, u"EFATURA_FATURATIPKODU"_s },
             std::pair { ui->edtEIrsSenaryo, u"EFATURA_SENARYO"_s }, std::pair { ui->edtEIrsNo, u"EVRAKNO"_s },
             std::pair { ui->edtEIrsEttn, u"EFATURA_ETTN"_s }, std::pair { ui->edtEIrsDurum, u"EFTR_DURUM_CODE"_s },
             std::pair { ui->edtEIrsYap, u"EFTR_DURUM_YAP"_s }, std::pair { ui->edtEIrsAciklama, u"EFTR_DURUMACIKLAMA"_s },
             std::pair { ui->edtEBilgiTip, u"EFATURA_FATURATIPKODU"_s },
             std::pair { ui->edtEBilgiSenaryo, u"EFATURA_SENARYO"_s }, std::pair { ui->edtEBilgiNo, u"EVRAKNO"_s },
             std::pair { ui->edtEBilgiEttn, u"EFATURA_ETTN"_s }, std::pair { ui->edtEBilgiDurum, u"EFTR_DURUM_CODE"_s },
             std::pair { ui->edtEBilgiYap, u"EFTR_DURUM_YAP"_s },
             std::pair { ui->edtEBilgiAciklama, u"EFTR_DURUMACIKLAMA"_s } })
        eBelge->bind(kutu, alan);
    eBelge->bind(ui->cbEIrsAktif, u"EFATURA_AKTIF"_s);
    // Set once for this separate binder. The control state changes m_baslik alone, so reopening
    // the form for editing does not make the status, ETTN or scenario boxes writable.
    eBelge->setReadOnly(true);
    connect(ui->cbParaBirimi, &ui::LookupComboBox::keyChosen, this, [this](const QVariant&) {
        // The amount in words follows the currency.
        fnk_BaslikParaBirimiSozleri(adoIrsaliyeBaslik);
        basligiYansit();
    });
    saatKutusunuBagla(ui->edtSaat, true);
    // Labels without a binder do not follow the dataset by themselves, so they are redrawn
    // whenever its rows are reset.
    connect(&adoIrsaliyeBaslik, &db::RowSet::dataReset, this, [this] { basligiYansit(); });
}

// The shipment row: the panel's boxes edit it; the page "Gönderi Bilgileri" shows its delivery
// address (edited on the panel).
void TfrmIrsaliyeGiris::gonderiBagla()
{
    m_gonderi = new ui::FieldBinder(&adoGonderi, this);
    ui::FieldBinder& b = *m_gonderi;
    Ui::TpnlIrsaliyeGonderi* p = uiGonderi.get();
    b.bind(p->cbGonderiAyriTeslimat, u"AYRITESLIMATADRESIKULLAN"_s);
    b.bind(p->edtGonderiAdres, u"DELIVERYADDRESS_ADRES"_s);
    b.bind(p->edtGonderiSehir, u"DELIVERYADDRESS_SEHIR"_s);
    b.bind(p->edtGonderiIlce, u"DELIVERYADDRESS_ILCE"_s);
    b.bind(p->edtGonderiPostaKodu, u"DELIVERYADDRESS_POSTAKODU"_s);
    b.bind(p->edtTasFirma, u"CARRIERPARTY_PARTYNAME"_s);
    b.bind(p->edtTasVergiNo, u"CARRIERPARTY_VERGINO"_s);
    b.bind(p->edtTasAdres, u"CARRIERPARTY_ADRES"_s);
    b.bind(p->edtTasPlaka, u"ROADTRANSPORT_PLAKA"_s);
    b.bind(p->edtTasSehir, u"CARRIERPARTY_SEHIR"_s);
    b.bind(p->edtTasIlce, u"CARRIERPARTY_ILCE"_s);
    b.bind(p->edtTasPostaKodu, u"CARRIERPARTY_POSTAKODU"_s);
    b.bind(p->edtTasDorse, u"RANSPORTEQUIPMENT_DORSEPLAKA"_s);
    b.bind(p->edtSurucuAdi, u"DRIVERPERSON_FIRSTNAME"_s);
    b.bind(p->edtSurucuSoyadi, u"DRIVERPERSON_FAMILYNAME"_s);
    b.bind(p->edtSurucuTckn, u"DRIVERPERSON_NATIONALITYID"_s);
    // A second binder on the same shipment row keeps the page's copy read-only while the panel's
    // binder can be open. Both show the same fields, so an edit made on the panel belongs to the
    // row that the page displays.
    auto* ozet = new ui::FieldBinder(&adoGonderi, this);
    ozet->bind(ui->cbAyriTeslimat, u"AYRITESLIMATADRESIKULLAN"_s);
    ozet->bind(ui->edtTeslimatAdres, u"DELIVERYADDRESS_ADRES"_s);
    ozet->bind(ui->edtTeslimatSehir, u"DELIVERYADDRESS_SEHIR"_s);
    ozet->bind(ui->edtTeslimatIlce, u"DELIVERYADDRESS_ILCE"_s);
    ozet->bind(ui->edtTeslimatPostaKodu, u"DELIVERYADDRESS_POSTAKODU"_s);
    ozet->setReadOnly(true);
    // One value for date and time.
    connect(p->edtGonderiSevkTarihi, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        // gonderiyiYansit sets this box from code, which also fires the signal. Without the
        // loading flag, merely showing a row would put it into edit and leave an unsaved change.
        // Without a row there is nothing to write to.
        if (m_yukleniyor || !satirVar(adoGonderi))
            return;
        veriseti::duzenle(adoGonderi);
        adoGonderi.fieldByName(u"ACTUALDESPATCHDATE"_s)->setValue(t);
    });
    connect(&adoGonderi, &db::RowSet::dataReset, this, [this] { gonderiyiYansit(); });
    connect(&adoGonderi, &db::RowSet::currentChanged, this, [this] { gonderiyiYansit(); });
}

// Fills what the panel's binder does not cover: the note id and the despatch date and time. With
// no shipment row the box shows today at midnight, since QDateTime turns an invalid time on a
// valid date into 00:00.
void TfrmIrsaliyeGiris::gonderiyiYansit()
{
    m_yukleniyor = true;
    const bool var = satirVar(adoGonderi);
    uiGonderi->lblGonderiIrsaliyeIdDeger->setText(QString::number(irsaliyeId()));
    uiGonderi->edtGonderiSevkTarihi->setDateTime(
        var ? adoGonderi.fieldByName(u"ACTUALDESPATCHDATE"_s)->asDateTime() : QDateTime(QDate::currentDate(), QTime()));
    // The flag is a plain switch and not a counter: after this call it is false even if the caller
    // had set it. Code that needs it for a longer stretch must set it again.
    m_yukleniyor = false;
}

// What no binder shows: the ids, the time, the currency label and the amount.
void TfrmIrsaliyeGiris::basligiYansit()
{
    // Without a row the helper returns an empty QVariant, so the ids show 0, the amount is
    // formatted from 0 and the currency text is blank. With PARABIRIMID "USD" the rate label reads
    // "1 USD = TRY".
    const bool var = satirVar(adoIrsaliyeBaslik);
    const auto alan = [&](const QString& f) { return var ? adoIrsaliyeBaslik.fieldByName(f)->value() : QVariant(); };
    ui->lblCariId->setText(QString::number(alan(u"CARIID"_s).toInt()));
    ui->lblDepoId->setText(QString::number(alan(u"DEPOID"_s).toInt()));
    saatiGoster(ui->edtSaat);
    const QString pb = alan(u"PARABIRIMID"_s).toString();
    ui->lblKurBirim->setText(u"1 "_s + pb + u" = TRY"_s);
    ui->lblParaBirimi->setText(pb);
    ui->lblFaturaTutari->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, alan(u"CALC_NETTUTAR"_s).toDouble()));
}

// The form's test for a usable note: callers take 0 as nothing stored to work on and leave. It
// reads the loaded header, so it follows every reopening of that dataset.
int TfrmIrsaliyeGiris::irsaliyeId() const
{
    if (!satirVar(adoIrsaliyeBaslik))
        return 0;
    return adoIrsaliyeBaslik.fieldByName(u"IRSALIYEID"_s)->asInteger();
}

// Reads the flag from the header row in memory and not from the database. After an action that can
// bill or free the note the header must be reloaded, or this answers with the old state. With no
// row it is false.
bool TfrmIrsaliyeGiris::faturalandi() const
{
    return adoIrsaliyeBaslik.active() && !adoIrsaliyeBaslik.isEmpty()
        && adoIrsaliyeBaslik.fieldByName(u"FATURALANDI"_s)->asBoolean();
}

// ---- opening

void TfrmIrsaliyeGiris::ayarlariUygula()
{
    fnk_BelgeGridBicimleri(ui.get());
    ui::DataGrid* g = ui->grdKalemler;
    // No saved grid layout on this form.
    TFonk::CxDuzenleme(g, itDuzeltEkle);
}

// Shared first step of both openings. The form object is reused, so an unfinished shipment edit of
// the previous note is cancelled and its panel closed before another note is loaded; otherwise
// they would carry over.
void TfrmIrsaliyeGiris::acilisHazirla()
{
    acilisBaslangici();
    if (adoGonderi.active() && fnk_Duzenlemede(adoGonderi))
        adoGonderi.cancel();
    if (!pnlGonderi->isHidden())
        TFonk::fnk_ModalPNL(pnlGonderi, this, false, QString());
    // Nothing but printing and closing works until the control state says otherwise.
    for (QToolButton* b : { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnKaydet, ui->btnFaturalandir,
             ui->btnBarkod, ui->btnYeniIrsaliye, ui->btnDonustur })
        b->setEnabled(false);
    // The unsaved look is applied now and corrected later by tmrFormDurumTimer, so pages of the
    // previous note are not usable while the new one loads.
    sayfalariGoster(false);
    ui->pcAltToplam->setCurrentWidget(ui->tsAltToplamlar);
    ayarlariUygula();
    ui->pcBaslik->setCurrentWidget(ui->tsFaturaBilgileri);
    listeleriYukle();
}

// Builds a new note on screen without storing it. Opening the header on id 0 gives the columns
// with no row, append puts it into insert state, and the defaults are then written into that row.
// The order is fixed: the defaults need the insert state, and the title at the end needs
// m_islemKodu.
int TfrmIrsaliyeGiris::fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vFormAcIT)
    acilisHazirla();
    m_islemKodu = vFaturaInfo.ft_IslemKodu;
    m_duzelt = false;
    fnk_IrsaliyeBaslikAc(adoIrsaliyeBaslik, 0);
    // Held while the row is appended and filled, so that code which checks the flag does not take
    // the defaults for typing by the user.
    m_yukleniyor = true;
    adoIrsaliyeBaslik.append();
    const TDepoBilgisi depo = seciliDepo();
    fnk_IrsaliyeBaslikVarsayilanlari(adoIrsaliyeBaslik, m_islemKodu, vFaturaInfo.ft_CariID, depo.depoId, depo.depoAdi);
    m_yukleniyor = false;
    m_baslik->refresh();
    basligiYansit();
    kalemleriAc();
    // An unsaved note has no id to hang a shipment row on, so the dataset is closed. The row is
    // made after the first header store, in baslikKaydedildi.
    adoGonderi.close();
    gonderiyiYansit();
    bagliFaturayiAc();
    // A new note has no lines yet: its totals show 0,00, none of the previous note's stay.
    tmrBakiyeHesapla->stop();
    toplamlariGoster(TFaturaToplamlari {});
    ozetleriAc();
    tmrFormDurum->start();
    if (isHidden())
        show();
    fnk_BaslikYaz();
    yeniBaslikHazir();
    return 0;
}

// Opens a stored note; ft_FaturaID holds its id. The direction in vFaturaInfo is not used:
// yenidenYukle takes it from the stored header, which is why the title is written after the load.
int TfrmIrsaliyeGiris::fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vFormAcIT)
    acilisHazirla();
    m_duzelt = true;
    yenidenYukle(vFaturaInfo.ft_FaturaID);
    if (isHidden())
        show();
    fnk_BaslikYaz();
    return 0;
}

// Every opening and reload: header, lines, shipment row, the linked-invoice check (which frees a
// note whose invoice is gone, so the header is read again after it), the control state.
void TfrmIrsaliyeGiris::yenidenYukle(int vIrsaliyeID)
{
    // A failure of the link check is reported and the note still opens. The check stands before
    // the header is read because it can clear the link columns, and a header read earlier would
    // still show the note as invoiced.
    try {
        fnk_IrsaliyeBagliFaturaAc(adoBagliFatura, vIrsaliyeID);
    } catch (...) {
        ui::reportCurrentException();
    }
    fnk_IrsaliyeBaslikAc(adoIrsaliyeBaslik, vIrsaliyeID);
    // The stored row decides the direction. This also picks up the new value after
    // mnDonusturClick. If no such note is found, the previous value stays.
    if (!adoIrsaliyeBaslik.isEmpty())
        m_islemKodu = adoIrsaliyeBaslik.fieldByName(u"ISLEMKODU"_s)->asInteger();
    basligiYansit();
    kalemleriAc();
    // Uses the id of the header just read instead of the parameter, so an id that matched no
    // header becomes 0 here.
    fnk_GonderiKaydiAc(adoGonderi, irsaliyeId());
    gonderiyiYansit();
    bagliFaturayiAc();
    tmrFormDurum->start();
}

void TfrmIrsaliyeGiris::fnk_BaslikYaz()
{
    ui->lblBaslik->setText(fnk_IrsaliyeBasligi(m_islemKodu, m_duzelt ? u"Düzelt"_s : u"Ekle"_s));
    setWindowTitle(fnk_IrsaliyeSekmeAdi(m_islemKodu));
    fnk_SekmeBasliginiYaz(this);
}

// ---- the header check and the store

bool TfrmIrsaliyeGiris::baslikKontrol()
{
    if (!adoIrsaliyeBaslik.active())
        return false;
    const TFaturaBaslikKontrolu k = fnk_IrsaliyeBaslikKontrol(adoIrsaliyeBaslik);
    balonlariGoster(k);
    return k.gecti;
}

// Turns each finding into a cue beside its box, after bringing the first page forward so that the
// box is on view. A missing number points at edtEvrakNo, a missing title at edtUnvan, and other
// findings at the account button with the focus put in edtUnvan. Several findings are all shown,
// and the last one that sets the focus keeps it.
void TfrmIrsaliyeGiris::balonlariGoster(const TFaturaBaslikKontrolu& k)
{
    for (const TFaturaBalon& b : k.balonlar) {
        ui->pcBaslik->setCurrentWidget(ui->tsFaturaBilgileri);
        if (b.yer == TFaturaKontrolYeri::VergiNo) {
            // A short tax number only takes the focus.
            ui->edtVergiNo->setFocus();
            continue;
        }
        QWidget* w = ui->btnCariSec;
        if (b.yer == TFaturaKontrolYeri::FaturaNo)
            w = ui->edtEvrakNo;
        else if (b.yer == TFaturaKontrolYeri::Unvan)
            w = ui->edtUnvan;
        else
            ui->edtUnvan->setFocus();
        TFonk::fnk_UyariVerBalon(w, b.metin, u"FATURA"_s, 4000);
    }
}

// The quiet store used by the account copy and the e-despatch button: it runs neither the header
// check nor the tax-number lookup and reports no success. Callers must stop on false, which also
// covers an invoiced note and a box with invalid input.
bool TfrmIrsaliyeGiris::baslikKaydet()
{
    if (!fnk_KutularGecerli(ui->pcBaslik))
        return false;
    if (!satirVar(adoIrsaliyeBaslik) || faturalandi())
        return false;
    const TDepoBilgisi depo = seciliDepo();
    if (!fnk_IrsaliyeBaslikKaydet(adoIrsaliyeBaslik, depo.depoId, depo.depoAdi))
        return false;
    baslikKaydedildi();
    return true;
}

// After a header store: the stored row, the shipment row with the address it follows, the
// control state.
void TfrmIrsaliyeGiris::baslikKaydedildi()
{
    // The id is read before the dataset is reopened, because reopening needs it. For a note stored
    // for the first time this is the moment the form moves from insert state to a stored row.
    const int id = adoIrsaliyeBaslik.fieldByName(u"IRSALIYEID"_s)->asInteger();
    fnk_IrsaliyeBaslikAc(adoIrsaliyeBaslik, id);
    basligiYansit();
    fnk_GonderiKaydiAc(adoGonderi, id);
    gonderiyiYansit();
    tmrFormDurum->start();
}

// The user's save, in a fixed order: box input, header check and store, the open line, reload,
// message. The header goes first because a line refers to its stored id. An invoiced note is left
// untouched.
void TfrmIrsaliyeGiris::kaydet(bool vergiNoSorgusu)
{
    if (!fnk_KutularGecerli(ui->pcBaslik))
        return;
    if (!adoIrsaliyeBaslik.active() || faturalandi())
        return;
    const TDepoBilgisi depo = seciliDepo();
    const TFaturaKaydetSonucu r = fnk_IrsaliyeKaydet(adoIrsaliyeBaslik, depo.depoId, depo.depoAdi, vergiNoSorgusu);
    // Runs even when the store was refused, because the tax-number lookup may already have changed
    // header fields that no binder shows.
    basligiYansit();
    balonlariGoster(r.kontrol);
    if (!r.kaydedildi)
        return;
    // A line its check refused stays on screen to be corrected, and the save is not told as done.
    const bool kalemYazildi = !adoKalemler.active() || !fnk_Duzenlemede(adoKalemler) || adoKalemler.post();
    // The header is stored by now whether or not the line was accepted, so its reload must happen
    // in both cases. Returning before the lines are reopened keeps a refused line on screen, since
    // kalemleriAc cancels pending edits.
    baslikKaydedildi();
    if (!kalemYazildi)
        return;
    // The current line's id is taken before the lines are reopened, so the cursor returns to the
    // same line. With no line it is 0, and kalemleriAc then skips the search.
    kalemleriAc(satirVar(adoKalemler) ? adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger() : 0);
    // Told once the header and the line are stored.
    Dialogs::message(fnk_IrsaliyeKaydedildiMetni());
}

void TfrmIrsaliyeGiris::btnKaydetClick()
{
    kaydet(false);
}

void TfrmIrsaliyeGiris::btnKaydetBaslikClick()
{
    kaydet(true);
}

bool TfrmIrsaliyeGiris::numaraVer()
{
    if (!adoIrsaliyeBaslik.active() || faturalandi())
        return false;
    // Whether the counter was used is not passed on: the form returns true also when the existing
    // number was kept. False means that the header is closed or invoiced.
    fnk_IrsaliyeNoVer(adoIrsaliyeBaslik);
    return true;
}

// ---- the account

void TfrmIrsaliyeGiris::fnk_CariAktar(int id)
{
    // An id of 0 or less stands for no account picked. Otherwise the account's data is copied into
    // the header and stored at once, so a choice does not wait for the save button.
    if (id <= 0 || !adoIrsaliyeBaslik.active())
        return;
    if (!fnk_CariBasligaKopyala(adoIrsaliyeBaslik, id, true))
        return;
    basligiYansit();
    baslikKaydet();
}

void TfrmIrsaliyeGiris::btnCariSecClick()
{
    if (faturalandi() || !adoIrsaliyeBaslik.active())
        return;
    fnk_CariAktar(cariKartiSec());
}

// ---- new note, direction change

void TfrmIrsaliyeGiris::mnYeniIrsaliyeClick(int islemKodu)
{
    if (!fnk_IrsaliyeYeniSor(adoIrsaliyeBaslik, islemKodu))
        return;
    tfFaturaBaslik b;
    b.ft_IslemKodu = islemKodu;
    b.ft_tarih = QDateTime::currentDateTime();
    // The new note takes the place of the current one in this same form. No id is passed, and the
    // question asked above is the last chance to stay on the old note.
    fnk_FaturaEKLE(b, faitYeniEkle);
}

void TfrmIrsaliyeGiris::mnDonusturClick(int islemKodu)
{
    if (irsaliyeId() == 0 || cariId() == 0)
        return;
    // Pending totals and an open line edit are settled first, because the change works on stored
    // lines and swaps their quantities. A line that cannot be settled stops the change before
    // anything is asked. Afterwards everything is reloaded, and the title follows the direction
    // read by that reload.
    fnk_BekleyenHesabiYap();
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    if (!fnk_IrsaliyeTuruDegistir(adoIrsaliyeBaslik, islemKodu))
        return;
    yenidenYukle(irsaliyeId());
    fnk_BaslikYaz();
}

// ---- the control state and the e-despatch lock

void TfrmIrsaliyeGiris::sayfalariGoster(bool kayitli)
{
    for (QWidget* s : { ui->tsKalemAyrinti, ui->tsEIrsaliye, ui->tsParaBirimi, ui->tsEkBilgiler, ui->tsGonderi })
        ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(s), kayitli);
    ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(ui->tsEIrsaliyeBilgi), false);
    ui->pnlTutar->setVisible(kayitli);
}

// The toolbar, the line grid and the panels open for editing (or closed).
void TfrmIrsaliyeGiris::duzenlemeAc(bool acik)
{
    for (QToolButton* b : { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnKaydet, ui->btnFaturalandir,
             ui->btnBarkod })
        b->setEnabled(acik);
    ui->btnYazdir->setEnabled(true);
    ui->btnKapat->setEnabled(true);
    TFonk::CxDuzenleme(ui->grdKalemler, acik ? itDuzeltEkle : itSaltOkunur);
    ui->grdKalemler->model()->setReadOnly(!acik);
    ui->pnlKalemAyrinti->setEnabled(acik);
    ui->grpTevkifat->setEnabled(acik);
    ui->pnlCari->setEnabled(acik);
    ui->grpTeslimat->setEnabled(acik);
}

// Rebuilds the whole control state from the loaded header in layers, each overriding the one
// before: stored or new, then the e-despatch lock, then invoiced. Starting the timer several times
// during a load still gives one pass, because it stops itself first.
void TfrmIrsaliyeGiris::tmrFormDurumTimer()
{
    tmrFormDurum->stop();
    ui->pnlCari->setEnabled(true);
    ui->grpTeslimat->setEnabled(true);
    ui->pnlFaturalandi->hide();
    // Insert state is tested apart from the id, so a header being added counts as new whatever its
    // id field holds.
    const bool kayitli = adoIrsaliyeBaslik.active() && adoIrsaliyeBaslik.state() != db::RowSet::State::Insert
        && irsaliyeId() != 0;
    duzenlemeAc(kayitli);
    // duzenlemeAc has just disabled these two panels for a new note, yet its account and address
    // must be typed before the first save. They are therefore enabled again here, and the lock or
    // the invoiced state below can still close them.
    ui->pnlCari->setEnabled(true);
    ui->grpTeslimat->setEnabled(true);
    ui->btnDonustur->setEnabled(kayitli);
    ui->btnYeniIrsaliye->setEnabled(kayitli);
    ui->btnKaydetBaslik->setEnabled(true);
    ui->btnEvrakNo->setEnabled(true);
    sayfalariGoster(kayitli);
    if (!kayitli) {
        ui->pnlBarkod->hide();
        ui->btnBarkod->setChecked(false);
    }
    m_baslik->setReadOnly(false);
    fnk_EDurumKilit();
    // Must stay last. fnk_EDurumKilit may open editing for a note with EFATURA_AKTIF set, and this
    // block closes it again, since the lines of an invoiced note belong to the invoice.
    if (faturalandi()) {
        duzenlemeAc(false);
        ui->btnFaturalandir->setEnabled(false);
        for (QToolButton* b : { ui->btnKaydetBaslik, ui->btnDonustur, ui->btnYeniIrsaliye, ui->btnEvrakNo })
            b->setEnabled(false);
        ui->pnlFaturalandi->show();
        m_baslik->setReadOnly(true);
    }
}

// Chooses between two pages that exclude each other: a sent note gets the lock banner and the
// read-only status page, another stored note gets the page for sending. With the action word
// "RESEND" the note is not locked, so the sending page stays. A new note sees neither.
void TfrmIrsaliyeGiris::fnk_EDurumKilit()
{
    ui->pnlKilit->hide();
    const bool kayitli = irsaliyeId() != 0 && adoIrsaliyeBaslik.state() != db::RowSet::State::Insert;
    const auto sayfa = [this](QWidget* s, bool gorunur) { ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(s), gorunur); };
    if (kayitli && fnk_IrsaliyeKilitli(adoIrsaliyeBaslik)) {
        duzenlemeAc(false);
        ui->pnlKilit->show();
        sayfa(ui->tsEIrsaliye, false);
        sayfa(ui->tsEIrsaliyeBilgi, true);
        return;
    }
    if (kayitli && adoIrsaliyeBaslik.fieldByName(u"EFATURA_AKTIF"_s)->asBoolean())
        duzenlemeAc(true);
    sayfa(ui->tsEIrsaliye, kayitli);
    sayfa(ui->tsEIrsaliyeBilgi, false);
}

// Lifts the lock on screen only, after a warning; no column is changed. The next run of
// tmrFormDurumTimer, for example after a header store, reads the same action word and closes the
// form again. An invoiced note cannot be reopened this way.
void TfrmIrsaliyeGiris::btnDuzeltmeKonumuClick()
{
    if (faturalandi() || irsaliyeId() == 0)
        return;
    if (Dialogs::fnk_MesajKutusu(
            u"Yaptığınız Değişiklikler E-İrsaliye de etkili olmayacaktır?\rDevam Etmek İstiyor musunuz?"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return;
    duzenlemeAc(true);
    for (QWidget* s : { ui->tsKalemAyrinti, ui->tsEIrsaliye, ui->tsParaBirimi, ui->tsEkBilgiler })
        ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(s), true);
    ui->pnlTutar->setVisible(true);
}

// ---- the shipment panel

void TfrmIrsaliyeGiris::panelKonumla()
{
    // Centres the panel across the form and keeps it at most 125 from the top. With a form of 1000
    // by 600 and the 680 by 330 panel, x is 500 - 340 = 160 and y is min(125, 270) = 125. At 600
    // by 400, x would be -40 and becomes 0, and y is 70.
    pnlGonderi->move(qMax(0, width() / 2 - pnlGonderi->width() / 2), qMin(125, qMax(0, height() - pnlGonderi->height())));
    pnlGonderi->raise();
}

void TfrmIrsaliyeGiris::btnGonderiDuzenleClick()
{
    // The same button closes an open panel. Otherwise it needs a stored note, and the row is
    // opened afresh so that the panel starts from the stored values.
    if (!pnlGonderi->isHidden()) {
        TFonk::fnk_ModalPNL(pnlGonderi, this, false, QString());
        return;
    }
    if (irsaliyeId() == 0)
        return;
    uiGonderi->pcGonderi->setCurrentIndex(0);
    fnk_GonderiKaydiAc(adoGonderi, irsaliyeId());
    gonderiyiYansit();
    // An invoiced, sent or read-only note still opens the panel for reading. The date box, the
    // save button and the two carrier buttons have no binder to close them, so they are disabled
    // one by one.
    const bool yazilir = !faturalandi() && !fnk_IrsaliyeKilitli(adoIrsaliyeBaslik) && !fnk_SaltOkunurPencere(this);
    m_gonderi->setReadOnly(!yazilir);
    for (QWidget* w : std::initializer_list<QWidget*> { uiGonderi->btnGonderiKaydet, uiGonderi->btnTasiyiciSec,
             uiGonderi->btnTasiyiciTemizle, uiGonderi->edtGonderiSevkTarihi })
        w->setEnabled(yazilir);
    TFonk::fnk_ModalPNL(pnlGonderi, this, true, QString());
    panelKonumla();
}

void TfrmIrsaliyeGiris::btnGonderiKaydetClick()
{
    // On failure the panel stays open with the typed values. On success the row is read again
    // before closing, so the summary page shows what was stored.
    if (!fnk_GonderiKaydet(adoGonderi, irsaliyeId()))
        return;
    fnk_GonderiKaydiAc(adoGonderi, irsaliyeId());
    gonderiyiYansit();
    TFonk::fnk_ModalPNL(pnlGonderi, this, false, QString());
}

// " KAPAT" drops what was typed on the panel: no later store may write it.
void TfrmIrsaliyeGiris::btnGonderiKapatClick()
{
    if (adoGonderi.active() && (fnk_Duzenlemede(adoGonderi) || adoGonderi.modified()))
        adoGonderi.cancel();
    // The date box has no binder, so cancelling the row does not bring its old value back; this
    // call does.
    gonderiyiYansit();
    TFonk::fnk_ModalPNL(pnlGonderi, this, false, QString());
}

void TfrmIrsaliyeGiris::btnTasiyiciSecClick()
{
    if (!satirVar(adoGonderi))
        return;
    const TTasiyiciSecimi s = EDonusumGirisleri().fnk_TasiyiciSEC();
    // An empty selection leaves the row as it is. A picked carrier is stored at once, without
    // waiting for the panel's save button.
    if (s)
        fnk_TasiyiciKopyala(adoGonderi, *s);
}

void TfrmIrsaliyeGiris::btnTasiyiciTemizleClick()
{
    fnk_TasiyiciTemizle(adoGonderi);
}

// ---- e-despatch

void TfrmIrsaliyeGiris::btnEDonusumIslemleriClick()
{
    if (!adoIrsaliyeBaslik.active() || !fnk_IrsaliyeBaslikKontrol(adoIrsaliyeBaslik).gecti) {
        Dialogs::message(u"Fatura Başlık Bilgileri Eksik veya Yanlış"_s);
        return;
    }
    if (duzenleniyor() && !baslikKaydet())
        return;
    if (adoKalemler.active() && fnk_Duzenlemede(adoKalemler) && !adoKalemler.post())
        return;
    fnk_BekleyenHesabiYap();
    const int id = irsaliyeId();
    if (id == 0)
        return;
    yenidenYukle(id);
    EDonusumGirisleri().fnk_EIrsaliyeGonder(id);
    // The dialog may have written the number, ETTN or status, so the note is read again; the
    // control state that follows can then lock it.
    yenidenYukle(id);
}

void TfrmIrsaliyeGiris::btnDurumGuncelleClick()
{
    // Calls the control state directly instead of starting the timer, so the lock appears or goes
    // as soon as the status changes.
    if (fnk_IrsaliyeEDurumGuncelle(adoIrsaliyeBaslik))
        tmrFormDurumTimer();
}

void TfrmIrsaliyeGiris::btnEttnDegistirClick()
{
    const TDepoBilgisi depo = seciliDepo();
    // A new ETTN comes with an emptied status, so the reload and the control state it starts can
    // release a note that was locked as sent.
    if (fnk_IrsaliyeEttnDegistir(adoIrsaliyeBaslik, depo.depoId, depo.depoAdi))
        baslikKaydedildi();
}

void TfrmIrsaliyeGiris::btnFaturaIndirClick()
{
    if (!satirVar(adoIrsaliyeBaslik))
        return;
    EDonusumGirisleri().fnk_EFaturaIndirPenceresi(adoIrsaliyeBaslik.fieldByName(u"EVRAKNO"_s)->asString(),
        adoIrsaliyeBaslik.fieldByName(u"EFATURA_ETTN"_s)->asString());
    yenidenYukle(irsaliyeId());
}

// ---- the panel follows the form's size

void TfrmIrsaliyeGiris::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!pnlGonderi->isHidden())
        panelKonumla();
}

// ---- lines

void TfrmIrsaliyeGiris::kalemGridiniKur()
{
    // The add, barcode and delete routines go to the shared line commands. The last argument
    // reopens the lines on the id it is given, so an added line becomes the current one.
    kalemKomutlariniKur(fnk_IrsaliyeKalemEkleStokId, fnk_IrsaliyeKalemEkleBarkod, fnk_IrsaliyeKalemSil,
        [this](int id) { kalemleriAc(id); });
    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&adoKalemler);
    // Made before m_grid.kur, which takes it, and before the first kalemleriAc, which sets its
    // column number.
    m_delege = new TFaturaKalemDelegesi(nullptr, g->view());
    m_grid.kur(
        this, g, adoStokAra, m_delege, m_komutlar,
        [this](db::RowSet& r) { fnk_IrsaliyeKalemVarsayilanlari(r, adoIrsaliyeBaslik); }, fnk_IrsaliyeKalemKaydet,
        [this] {
            // Runs after a line store: the totals step is carried out at once, so the labels are
            // right immediately, and the timer is then started for one more pass.
            tmrBakiyeHesaplaTimer();
            tmrBakiyeHesapla->start();
        });
    g->view()->viewport()->installEventFilter(this);
    for (const QString& f : { u"HSB_KDVTutar"_s, u"HSB_AraToplam_KDVHaric"_s, u"HSB_ToplamIskontoTutar"_s,
             u"HSB_NetTutar"_s })
        g->setFooterSummary(f, ui::FooterSummary::Sum);
}

void TfrmIrsaliyeGiris::kalemKolonlariniKur()
{
    ui::DataGrid* g = ui->grdKalemler;
    // Columns are known once the dataset has been opened. When there are none yet the function
    // leaves without setting the flag, so the next opening tries again; after that the setup is
    // not repeated.
    if (m_kolonlarKuruldu || g->columnFields().isEmpty())
        return;
    m_kolonlarKuruldu = true;
    // The list of columns the user may write, compared without regard to case; others become
    // read-only. HSB_NetTutar is shown but computed, so it is absent, while MIKTAR is listed
    // although it starts hidden. A new editable column must be added here as well as to the
    // layout.
    const QStringList yazilanlar { u"STOKADI"_s, u"MIKTAR2"_s, u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"KDVDAHIL"_s,
        u"KDVORAN"_s, u"ISKORAN1"_s, u"ISKORAN2"_s, u"ISKORAN3"_s, u"ISKORAN4"_s, u"ISKORAN5"_s, u"MIKTAR"_s,
        u"BFIYAT"_s, u"ACIKLAMA"_s, u"TEVKIFATKULLAN"_s, u"TEVKIFATPAYORAN"_s, u"TEVKIFATPAYDAORAN"_s,
        u"STOKKODUTXT"_s, u"BARKOD"_s, u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s, u"TEVKIFAT_KODU"_s };
    for (const QString& f : g->columnFields())
        if (!yazilanlar.contains(f, Qt::CaseInsensitive))
            g->setColumnReadOnly(f, true);
    fnk_GridKolonlariniKur(g,
        { { u"STOKADI"_s, u"STOK ADI"_s, 260 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 70 },
            { u"STOKBIRIM2"_s, u"BİRİM"_s, 74 },
            { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 100 }, { u"KDVDAHIL"_s, u"KDV Dahil"_s, 68 },
            { u"KDVORAN"_s, u"KDV %"_s, 55 }, { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s, 90 },
            { u"HSB_AraToplam_KDVHaric"_s, u"ARA TOPLAM"_s, 100 }, { u"ISKORAN1"_s, u"İSK1 %"_s, 60 },
            { u"HSB_ToplamIskontoTutar"_s, u"İSKONTO TUTAR"_s, 100 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 110 } });
    // Hidden, for the user to switch on; the link columns and the header's copies never show.
    for (const auto& [alan, baslik] : { std::pair { u"STOKKODUTXT"_s, u"STOK KODU"_s },
             std::pair { u"BARKOD"_s, u"BARKOD"_s }, std::pair { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
             std::pair { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s }, std::pair { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s },
             std::pair { u"UNVAN"_s, u"CARİ UNVAN"_s }, std::pair { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s },
             std::pair { u"TEVKIFATKULLAN"_s, u"TEVKİFAT KULLAN"_s }, std::pair { u"TEVKIFAT_KODU"_s, u"TEVK.KODU"_s },
             std::pair { u"TEVKIFATPAYORAN"_s, u"TEVK. PAY"_s }, std::pair { u"TEVKIFATPAYDAORAN"_s, u"TEVK. PAYDA"_s },
             std::pair { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s }, std::pair { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
             std::pair { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s }, std::pair { u"STOKBIRIMKODU2"_s, u"2.Birim Kodu"_s },
             std::pair { u"STOKBIRIM2_KATSAYI"_s, u"Birim Katsayı"_s },
             std::pair { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"Birim İşlem"_s } })
        g->setColumnCaption(alan, baslik);
}

// Reopens the lines and returns to the line with konumId when it is above 0. An unfinished line
// edit is cancelled, so callers that want to keep it must post it first, as kaydet does.
void TfrmIrsaliyeGiris::kalemleriAc(int konumId)
{
    m_yukleniyor = true;
    if (adoKalemler.active() && fnk_Duzenlemede(adoKalemler))
        adoKalemler.cancel();
    try {
        fnk_IrsaliyeKalemleriAc(adoKalemler, irsaliyeId());
    } catch (...) {
        ui::reportCurrentException();
    }
    m_yukleniyor = false;
    kalemKolonlariniKur();
    // The delegate recognises the item-name column by its position, which is looked up again after
    // each opening.
    m_delege->stokAdiKolonu = ui->grdKalemler->model()->columnOfField(u"STOKADI"_s);
    if (konumId > 0 && adoKalemler.active())
        adoKalemler.locate(u"CARIHAREKETID"_s, konumId);
    // Each opening of a stored note's lines schedules the totals step. That step writes to the
    // header, so a new note without an id is left out.
    if (irsaliyeId() > 0)
        tmrBakiyeHesapla->start();
}

// A saved note with an account and no lines offers an empty line when the mouse enters the grid.
void TfrmIrsaliyeGiris::bosKalemEkle()
{
    // The state of btnYeniKalem stands in for the e-despatch lock and the read-only cases, which
    // duzenlemeAc has already applied. The invoiced flag is tested as well, because the timer that
    // disables the button may not have run yet.
    if (!adoKalemler.active() || !adoKalemler.isEmpty() || adoKalemler.state() != db::RowSet::State::Browse
        || irsaliyeId() == 0 || cariId() == 0 || duzenleniyor() || faturalandi()
        || !ui->btnYeniKalem->isEnabled())
        return;
    adoKalemler.append();
}

// ---- totals, summaries, the linked invoice, printing, billing

void TfrmIrsaliyeGiris::toplamGridleriniKur()
{
    fnk_OzetGridiKur(ui->grdBagliFatura, &adoBagliFatura);
}

// Stores and shows the totals. The timer is stopped first so that one change gives one pass. When
// the step fails, the labels and summaries keep their former figures, since nothing was stored.
void TfrmIrsaliyeGiris::tmrBakiyeHesaplaTimer()
{
    tmrBakiyeHesapla->stop();
    if (irsaliyeId() == 0)
        return;
    TFaturaToplamlari t;
    if (!fnk_IrsaliyeHesapZinciri(adoIrsaliyeBaslik, &t))
        return;
    toplamlariGoster(t);
    ozetleriAc();
}

void TfrmIrsaliyeGiris::toplamlariGoster(const TFaturaToplamlari& t)
{
    const QString desen = Ayarlar().EdtSayiFormatTutar;
    const auto yaz = [&](QLabel* l, double d) { l->setText(formatFloat(desen, d)); };
    yaz(ui->lblTutar, t.calc_AraToplam);
    yaz(ui->lblKdvTutar, t.calc_KDVTutar);
    yaz(ui->lblNetTutar, t.calc_TopFiyat_KDVDahil);
    yaz(ui->lblKalemIsk, t.calc_KalemIskToplamTutar);
    yaz(ui->lblGenelIsk, t.calc_GenelIskToplamTutar);
    yaz(ui->lblTevkifat, t.calc_TevkifatTutar);
    yaz(ui->lblTevkifatliKdv, t.calc_KDVTutar_Brut);
    yaz(ui->lblOdenen, 0);
    // The same label is filled by basligiYansit from the loaded header. The totals step takes the
    // header as const and does not refresh it, so the amount has to come from the fresh sums here.
    yaz(ui->lblFaturaTutari, t.calc_TopFiyat_KDVDahil);
}

// Fills the VAT, discount and withholding summaries with one shared line condition and the note's
// id as a bound value, so the three describe the same lines. They sit in one try block: if the
// first query fails, the other two are skipped and the error is reported once.
void TfrmIrsaliyeGiris::ozetleriAc()
{
    const int id = irsaliyeId();
    try {
        TFonkDB::fnk_rsDataSQL(adoKDVListe, fnk_KdvOzetiSorgusu(fnk_IrsaliyeKalemKosulu()), { id });
        TFonkDB::fnk_rsDataSQL(adoIskontoListe, fnk_IskontoOzetiSorgusu(fnk_IrsaliyeKalemKosulu()), { id });
        TFonkDB::fnk_rsDataSQL(adoTevkifatListe, fnk_TevkifatOzetiSorgusu(fnk_IrsaliyeKalemKosulu()), { id });
    } catch (...) {
        ui::reportCurrentException();
    }
    ui->grdKdvOzet->setColumnCaption(u"KDVORAN"_s, u"KDV%"_s);
    ui->grdKdvOzet->setColumnCaption(u"CALC_TOPKDVTUTAR"_s, u"KDV Tutar"_s);
    ui->grdKdvOzet->setColumnCaption(u"CALC_TOPKDVTUTAR_BRUT"_s, u"Brüt KDV"_s);
    ui->grdKdvOzet->setColumnCaption(u"CALC_TOPTEVKIFATTUTAR"_s, u"Tevkifat T."_s);
    ui->grdKdvOzet->setColumnCaption(u"CALC_VERGIMATRAHI"_s, u"VERGİLENDİRİLEN TUTAR"_s);
    ui->grdIskontoOzet->setColumnCaption(u"CALC_TOP_KALEMISK"_s, u"İskonto Tutarı"_s);
    ui->grdTevkifatOzet->setColumnCaption(u"CALC_TOPTEVKIFATTUTAR"_s, u"TEVKİFAT TUTAR"_s);
}

// The tab "Bağlı Fatura" shows what the last opening found.
void TfrmIrsaliyeGiris::bagliFaturayiAc()
{
    if (!adoBagliFatura.active())
        return;
    fnk_GridKolonlariniKur(ui->grdBagliFatura,
        { { u"TARIH"_s, u"FATURA TARİHİ"_s, 110 }, { u"EVRAKNO"_s, u"FATURA NO"_s, 160 }, { u"FATURAID"_s, u"FATURA ID"_s, 90 } });
    ui->grdBagliFatura->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
}

void TfrmIrsaliyeGiris::btnBagliFaturayaGitClick()
{
    // Without a header row, or without a link, the value is 0. fnk_IrsaliyeFaturayaGit answers
    // that with its own message, so no test is needed here.
    const int bagli = satirVar(adoIrsaliyeBaslik) ? adoIrsaliyeBaslik.fieldByName(u"BAGLI_FATURAID"_s)->asInteger() : 0;
    fnk_IrsaliyeFaturayaGit(bagli);
}

void TfrmIrsaliyeGiris::mnYazdirClick(int menuSirasi)
{
    belgeYazdir(fnk_IrsaliyeYazdir, menuSirasi);
}

void TfrmIrsaliyeGiris::btnFaturalandirClick()
{
    // Pending edits in the header or the lines count as unsaved. Unlike the e-despatch button,
    // billing does not store them itself; fnk_IrsaliyeFaturalanabilir refuses and tells the user
    // to save.
    const bool kaydedilmemis
        = (adoKalemler.active() && (fnk_Duzenlemede(adoKalemler) || adoKalemler.modified())) || duzenleniyor();
    if (!fnk_IrsaliyeFaturalanabilir(adoIrsaliyeBaslik, kaydedilmemis))
        return;
    // Totals still waiting on the timer are stored before billing, and the id is taken before the
    // call because the reload afterwards needs it. That reload brings in the invoiced flag and the
    // link, and the control state then closes the note.
    fnk_BekleyenHesabiYap();
    const int id = irsaliyeId();
    IrsaliyeGirisleri().fnk_IrsFaturaLandir(id);
    yenidenYukle(id);
}
