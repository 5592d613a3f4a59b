// The service form's window: the five pages bound to the header, the line grid with its commands,
// the serial box, the customer and plan choices, and the totals timer. The rules are in
// TServisKurallari.h.
#include "servis/TServisGirisU.h"

#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "cari/CariSEC1U.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/VeriSeti.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/TanimlarU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "servis/PeriyodKurallari.h"
#include "servis/PeriyodListSecU.h"
#include "servis/SeriNoArama.h"
#include "servis/TServisKurallari.h"
#include "stok/StokKartGiris.h"
#include "ui_TServisGirisU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The line amounts: the settings' amount format in the cells, "###,###,##0.00₺" in the footer.
const QStringList kTutarKolonlariTServis = { u"HSB_KDVTutar"_s, u"HSB_AraToplam_KDVHaric"_s, u"HSB_NetTutar"_s };

} // namespace

TfrmTServisGiris& frmTServisGiris()
{
    return fnk_TekPencere<TfrmTServisGiris>();
}

// The form slot gives the registry the window, and the call slot loads a form into it. The
// creation dialog reaches fnk_TServisGirisDuzelt this way through ekran::ac, without including
// this window's header.
void fnk_TServisGirisKaydet(TEkranKaydi& k)
{
    k.frmTServisGiris.form = fnk_EkranFormu(&frmTServisGiris);
    k.frmTServisGiris.cagri = [](const tfTServisBaslik& b) { frmTServisGiris().fnk_TServisGirisDuzelt(b); };
}

TfrmTServisGiris::TfrmTServisGiris(QWidget* parent)
    : QWidget(parent)
    , tmrToplam(new QTimer(this))
    , ui(std::make_unique<Ui::TfrmTServisGiris>())
    , m_komutlar(std::make_unique<TBelgeKalemKomutlari>())
    , m_grid(std::make_unique<TBelgeKalemGridi>())
{
    ui->setupUi(this);
    setObjectName(u"frmTServisGiris"_s);
    tmrToplam->setObjectName(u"tmrToplam"_s);
    // Starting a running QTimer restarts it, so a burst of line changes costs one totals run.
    // Starts at 0.0, 0.4 and 0.8 seconds give a single run at about 1.8 seconds.
    tmrToplam->setSingleShot(true);
    tmrToplam->setInterval(1000);
    fnk_ZamanlayiciyaBagla(tmrToplam, this, [this] { fnk_ToplamHesapla(); });

    // The header's boxes; each typed value goes into the record at once.
    m_baglayici = new ui::FieldBinder(&AdoTServisFormu, this);
    m_baglayici->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_baglayici->bind(ui->edtTarih, u"TARIH"_s);
    m_baglayici->bind(ui->edtUnvan, u"UNVAN"_s);
    m_baglayici->bind(ui->edtAdres1, u"ADRES1"_s);
    m_baglayici->bind(ui->edtSehir1, u"SEHIR1"_s);
    m_baglayici->bind(ui->edtIlce1, u"ILCE1"_s);
    m_baglayici->bind(ui->edtTel1, u"TEL1"_s);
    m_baglayici->bind(ui->edtVergiNo, u"VERGINO"_s);
    m_baglayici->bind(ui->edtVergiDairesi, u"VERGIDAIRESI"_s);
    m_baglayici->bind(ui->edtServisParcaAdi, u"SERVISPARCAADI"_s);
    m_baglayici->bind(ui->edtUrunNo, u"SERVISPARCAURUNNO"_s);
    m_baglayici->bind(ui->memAyrinti, u"SERVISPARCAAYRINTI"_s);
    m_baglayici->bind(ui->memEkParcalar, u"SERVISEKPARCALAR"_s);
    m_baglayici->bind(ui->memAriza, u"TANIMARIZA"_s);
    m_baglayici->bind(ui->memCozum, u"TANIMCOZUM"_s);
    m_baglayici->bind(ui->edtTeslimTarihi, u"TESLIMTARIHI"_s);
    m_baglayici->bind(ui->cbTeslimEdildi, u"TESLIMEDILDI"_s);
    frmTanimlar().fnkLoad_lookUp_TServisDurumKodu(ui->lkDurum, m_baglayici);

    ui->cbSeriNo->setMetinDegisinceDoldur(true);
    connect(ui->cbSeriNo, &TSeriNoKutusu::seriNoKabul, this, &TfrmTServisGiris::seriNoKabul);

    // The lines: adding and deleting through the service rules, typed lines stored with their
    // recompute and the totals, then the totals shown a second later.
    TBelgeKalemKomutlari& k = *m_komutlar;
    // The command set holds addresses of this form's own members and lambdas that capture the
    // form, so it must not be used after the form is gone. The lambdas ask formId() when they run,
    // which makes them apply to whichever form is loaded then.
    k.kalemler = &adoStokHareket;
    k.baslik = &AdoTServisFormu;
    k.yukleniyor = &m_yukleniyor;
    k.baslikKontrol = [this] { return formId() > 0; };
    k.stokIdEkle = fnk_TServisKalemEkle;
    k.sil = fnk_TServisKalemSil;
    k.kalemleriAc = [this](int id) { kalemleriAc(id); };
    m_delege = new TFaturaKalemDelegesi(nullptr, this);
    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&adoStokHareket);
    g->setEditMode(ui::GridEditMode::EditAppend);
    // The grid gets three hooks: one fills a new line from the header open at that moment, one
    // stores a line, and the last restarts the totals timer. Adding another way to change lines
    // means starting that timer there too, or the stored sums lag behind.
    m_grid->kur(
        this, g, adoStokAra, m_delege, k, [this](db::RowSet& r) { fnk_TServisKalemVarsayilanlari(r, AdoTServisFormu); },
        fnk_TServisKalemKaydet, [this] { tmrToplam->start(); });

    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmTServisGiris::btnKaydetClick);
    connect(ui->btnCariSec, &QPushButton::clicked, this, &TfrmTServisGiris::btnCariSecClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TfrmTServisGiris::btnKapatClick);
    connect(ui->btnYeniStok, &QPushButton::clicked, this, &TfrmTServisGiris::btnYeniStokClick);
    connect(ui->btnHizmetEkle, &QPushButton::clicked, this, &TfrmTServisGiris::btnHizmetEkleClick);
    connect(ui->btnKayitSil, &QPushButton::clicked, this, &TfrmTServisGiris::btnKayitSilClick);
    connect(ui->btnPeriyodSec, &QPushButton::clicked, this, &TfrmTServisGiris::btnPeriyodSecClick);
    connect(ui->btnPeriyodBul, &QPushButton::clicked, this, &TfrmTServisGiris::btnPeriyodBulClick);
    // A plan saved or deleted elsewhere (its deletion unlinks this form) shows at once on the
    // "Periyodik Bakım" page.
    connect(&DegisiklikBildirimi(), &TDegisiklikBildirimi::hareketlerDegisti, this, &TfrmTServisGiris::planiTazele);
}

TfrmTServisGiris::~TfrmTServisGiris() = default;

// Gives 0 both for a closed header and for one without a row. The commands use this as their
// guard, so fieldByName is not asked for a value when no form is loaded.
int TfrmTServisGiris::formId() const
{
    return AdoTServisFormu.active() && !AdoTServisFormu.isEmpty()
        ? AdoTServisFormu.fieldByName(u"TSERVISFORMID"_s)->asInteger()
        : 0;
}

// Replaces the form shown in this single window. The old form is settled first, then the header is
// opened, and the lines and plan follow because they are looked up through the header's id and
// plan link. A refused close question leaves the old form in place.
void TfrmTServisGiris::fnk_TServisGirisDuzelt(const tfTServisBaslik& vTServisForm)
{
    // The form shown until now keeps its totals; what was typed on it is stored, dropped or kept.
    fnk_BekleyenToplamiYap();
    if (!kapanisSor())
        return;
    try {
        if (!fnk_TServisBaslikAc(AdoTServisFormu, vTServisForm.ts_ServisID)) {
            Dialogs::message(u"Kayıt Bulunamadı!"_s);
            // Both datasets are closed before the page, so formId() is 0 and no row of the former
            // form is left behind in the reused window.
            AdoTServisFormu.close();
            adoStokHareket.close();
            btnKapatClick();
            return;
        }
        // The "Durum" box lists the service states.
        veriseti::ac(frmTanimlar().adoTanimSec,
            { u"SELECT * FROM "_s + AktifTabloOnEki
                    + u"TANIMLAR WHERE TANIM_TURU=? AND SILINDI=False ORDER BY SIRANO, TANIM_ADI"_s,
                { u"ServisDurumKodu"_s } });
    } catch (...) {
        // An exception from either query is reported here and ends the load, so the steps below do
        // not run on a half-opened form.
        ui::reportCurrentException();
        return;
    }
    // The order matters from here on: the formats also fill the time box from the open header, and
    // the lines and the plan both need a header row to start from.
    bicimleriUygula();
    baslikGoster();
    kalemleriAc(0);
    btnPeriyodBulClick();
    ui->pcServis->setCurrentWidget(ui->tsServis);
}

void TfrmTServisGiris::baslikGoster()
{
    // Signals are blocked while the stored serial is shown. Otherwise the box could announce it
    // through seriNoKabul as if the user had entered it, which would put the header in edit and
    // might change the customer.
    ui->cbSeriNo->blockSignals(true);
    ui->cbSeriNo->setEditText(AdoTServisFormu.fieldByName(u"SERVISPARCASERINO"_s)->asString());
    ui->cbSeriNo->blockSignals(false);
    ui->lblTutar->setText(fnk_TServisTutarMetni(AdoTServisFormu.fieldByName(u"CALC_NETTUTAR"_s)->asFloat()));
    setWindowTitle(u"Teknik Servis Formu » "_s + AdoTServisFormu.fieldByName(u"EVRAKNO"_s)->asString());
}

// Runs at each opening, so a format changed in the settings takes effect the next time a form is
// loaded, even though the columns themselves are laid out once.
void TfrmTServisGiris::bicimleriUygula()
{
    const TProgramAyarlari& a = Ayarlar();
    ui::DataGrid* g = ui->grdKalemler;
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat));
    g->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        g->setColumnDisplayFormat(f, a.EdtSayiFormatMiktar);
    for (const QString& f : fnk_FaturaKalemTutarKolonlari())
        g->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    g->setColumnDisplayFormat(u"KDVORAN"_s, a.EdtYuzdeFormat);
    // The time box is not bound to the header like the other boxes; it is filled here as text, so
    // the header must already be open.
    ui->edtSaat->setText(
        AdoTServisFormu.fieldByName(u"SAAT"_s)->asDateTime().toString(fnk_TarihBicimiQt(a.edtSaatFormat)));
}

// Reads the lines of the current form again and puts the cursor on line konumId; 0 asks for no
// particular line. Without a loaded form it does nothing, and when the query fails the grid layout
// and the totals timer are left alone.
void TfrmTServisGiris::kalemleriAc(int konumId)
{
    if (formId() <= 0)
        return;
    // The line commands see this flag through the pointer given to them in the constructor, so
    // they can tell rows arriving from the database from changes made by the user. It must be
    // lowered before the early return below, or the form would seem to be loading for good.
    m_yukleniyor = true;
    const bool acildi = fnk_TServisKalemleriAc(adoStokHareket, formId());
    m_yukleniyor = false;
    if (!acildi)
        return;
    if (konumId > 0)
        adoStokHareket.locate(u"CARIHAREKETID"_s, konumId);
    ui::DataGrid* g = ui->grdKalemler;
    // The layout waits for the first successful load and is then skipped, so later reloads do not
    // set up the columns again.
    if (!m_kolonlarKuruldu) {
        m_kolonlarKuruldu = true;
        fnk_KolonDuzeniKur(g,
            { { u"STOKADI"_s, u"MAL VEYA HİZMET ADI"_s, 300 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 80 },
                { u"STOKBIRIM2"_s, u"BİRİM"_s, 80 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 100 },
                { u"KDVDAHIL"_s, u"KDV Dahil"_s, 70 }, { u"KDVORAN"_s, u"KDV %"_s, 60 },
                { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s, 100 }, { u"HSB_AraToplam_KDVHaric"_s, u"ARA TOPLAM"_s, 110 },
                { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 110 } },
            { { { u"STOKKODUTXT"_s, u"STOK KODU"_s }, { u"BARKOD"_s, u"BARKOD"_s }, { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
                { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s }, { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s },
                { u"ISKORAN1"_s, u"İSK1 %"_s }, { u"HSB_KalemIskToplamTutar"_s, u"İSKONTO TUTAR"_s },
                { u"TEVKIFATKULLAN"_s, u"TEVKİFAT"_s }, { u"TEVKIFATPAYORAN"_s, u"TEVKİFAT PAY"_s },
                { u"TEVKIFATPAYDAORAN"_s, u"TEVKİFAT PAYDA"_s }, { u"HSB_TevkifatTutar"_s, u"TEVKİFAT TUTAR"_s },
                { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s }, { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
                { u"ACIKLAMA"_s, u"AÇIKLAMA"_s } } });
        // Everything but the typed columns is read-only; the item comes from the pickers.
        const QStringList yazilan
            = { u"MIKTAR2"_s, u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"KDVDAHIL"_s, u"KDVORAN"_s, u"MIKTAR"_s, u"BFIYAT"_s,
                  u"ISKORAN1"_s, u"TEVKIFATKULLAN"_s, u"TEVKIFATPAYORAN"_s, u"TEVKIFATPAYDAORAN"_s, u"ACIKLAMA"_s };
        // Columns are locked by default and opened by name: MIKTAR2 is in the list and stays
        // editable, while STOKADI and HSB_NetTutar are not and become read-only. A new column that
        // users should type in has to be added to the list, in either letter case.
        for (const QString& f : g->columnFields())
            g->setColumnReadOnly(f, !yazilan.contains(f, Qt::CaseInsensitive));
        fnk_ToplamSatiriKur(g, kTutarKolonlariTServis, u"###,###,##0.00₺"_s);
    }
    // Opening the lines also schedules a totals run, so the stored sums are brought up to date
    // after a load, an added line or a change of customer.
    tmrToplam->start();
}

// The timer is stopped first, so a direct call also uses up the waiting run and the sums are not
// computed twice. If the update fails, the label keeps the amount it showed.
void TfrmTServisGiris::fnk_ToplamHesapla()
{
    tmrToplam->stop();
    TFaturaToplamlari t;
    if (!fnk_TServisToplamlariGuncelle(formId(), &t))
        return;
    ui->lblTutar->setText(fnk_TServisTutarMetni(t.calc_TopFiyat_KDVDahil));
}

void TfrmTServisGiris::fnk_BekleyenToplamiYap()
{
    // An active timer is the sign that totals are owed. Without one nothing is computed, so this
    // can be called freely before other steps.
    if (tmrToplam->isActive())
        fnk_ToplamHesapla();
}

// Saves in a fixed order: owed totals, then the line still being edited, then the header. Each
// step that fails ends the save, so the success message appears only after the header has been
// stored.
void TfrmTServisGiris::btnKaydetClick()
{
    if (formId() <= 0 || !fnk_KutularGecerli(this))
        return;
    fnk_BekleyenToplamiYap();
    // A line that cannot leave its edit state stops the save here, before the header is written.
    if (adoStokHareket.active() && !adoStokHareket.checkBrowseMode())
        return;
    if (!fnk_TServisBaslikKaydet(AdoTServisFormu))
        return;
    btnPeriyodBulClick();
    Dialogs::message(u"İşlem Kaydedildi"_s);
}

void TfrmTServisGiris::btnCariSecClick()
{
    if (formId() <= 0 || !fnk_KutularGecerli(this))
        return;
    TfrmCariSEC1& secici = frmCariSEC1();
    secici.fnk_CariSEC(QString(), false);
    // The picker is a shared instance, so its check box tells whether this call ended in a choice.
    // An empty account list has no current row to read an id from.
    if (!secici.cbSecimOK->isChecked() || secici.adoCariSEC.isEmpty())
        return;
    // The owed totals are stored now because the reload in cariDegisti restarts the timer and
    // would put them off again.
    fnk_BekleyenToplamiYap();
    if (fnk_TServisCariDegistir(AdoTServisFormu, secici.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger()))
        cariDegisti();
}

void TfrmTServisGiris::cariDegisti()
{
    baslikGoster();
    // The current line's id is read before the lines are reopened, which loses the cursor; 0 is
    // passed when there is no line to return to.
    kalemleriAc(adoStokHareket.active() && !adoStokHareket.isEmpty()
            ? adoStokHareket.fieldByName(u"CARIHAREKETID"_s)->asInteger()
            : 0);
    btnPeriyodBulClick();
}

void TfrmTServisGiris::btnKapatClick()
{
    fnk_BekleyenToplamiYap();
    // A top-level window closes through closeEvent, which asks about unsaved changes. As a tab
    // page it is handed to the main window, which owns the tabs.
    if (isWindow())
        close();
    else
        frmAnaForm().fnk_TabForm_Close(this);
}

bool TfrmTServisGiris::kaydedilmemisDegisiklikVar()
{
    return fnk_BelgeDegisiklikVar(this, AdoTServisFormu, adoStokHareket);
}

bool TfrmTServisGiris::kapanisSor()
{
    // The last argument is the save offered by the question. Both parts must succeed, and the
    // boxes are checked first, so an invalid entry keeps the header from being written.
    return fnk_BelgeKapanisSor(
        this, AdoTServisFormu, adoStokHareket,
        [this] { return fnk_KutularGecerli(this) && fnk_TServisBaslikKaydet(AdoTServisFormu); });
}

void TfrmTServisGiris::closeEvent(QCloseEvent* event)
{
    // The totals are stored before the question is asked, so a waiting timer run is not lost with
    // the window. Ignoring the event leaves the window open.
    fnk_BekleyenToplamiYap();
    if (!kapanisSor()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Shared by the stock and service buttons, which differ only in the picker shown. The chosen item
// becomes a stored line, and the lines are then read again with the cursor on the new one.
void TfrmTServisGiris::pickerIleEkle(bool hizmet)
{
    if (formId() <= 0)
        return;
    const TStokSecim s = hizmet ? StokKartGirisleri().fnk_HizmetSEC(false) : StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    // An edited line must be finished before the new one is added, because kalemleriAc reopens the
    // dataset and what was typed would be lost. If the line cannot be finished, nothing is added.
    if (adoStokHareket.active() && !adoStokHareket.checkBrowseMode())
        return;
    const int id = fnk_TServisKalemEkle(AdoTServisFormu, s.satir.value(u"STOKID"_s).toInt());
    if (id > 0)
        kalemleriAc(id);
}

void TfrmTServisGiris::btnYeniStokClick()
{
    pickerIleEkle(false);
}

void TfrmTServisGiris::btnHizmetEkleClick()
{
    pickerIleEkle(true);
}

void TfrmTServisGiris::btnKayitSilClick()
{
    // Goes through the command set wired in the constructor, which knows the service rule for
    // deleting and how to reopen the lines.
    m_komutlar->kayitSil();
}

void TfrmTServisGiris::seriNoKabul(const QString& seriNo)
{
    if (formId() <= 0 || seriNo.trimmed().isEmpty())
        return;
    // The serial goes into the header before the lookup, so it stays there even when no device or
    // buyer is found for it.
    veriseti::duzenle(AdoTServisFormu);
    AdoTServisFormu.fieldByName(u"SERVISPARCASERINO"_s)->setValue(seriNo);
    fnk_BekleyenToplamiYap();
    // The box check is passed as a function, so the rule decides whether and when it is needed.
    // The form is shown again only when the rule returns true.
    if (fnk_TServisSeriNoUygula(
            AdoTServisFormu, seriNo, fnk_SeriNoBilgisi(seriNo), [this] { return fnk_KutularGecerli(this); }))
        cariDegisti();
}

void TfrmTServisGiris::btnPeriyodSecClick()
{
    if (formId() <= 0 || !fnk_KutularGecerli(this))
        return;
    // An empty optional means that no plan was chosen, and the link is left alone. The plan page
    // is read again in both cases.
    if (const std::optional<int> plan = fnk_TServPeriyodSec()) {
        fnk_BekleyenToplamiYap();
        fnk_TServisPeriyodBagla(AdoTServisFormu, *plan);
    }
    btnPeriyodBulClick();
}

void TfrmTServisGiris::planiTazele()
{
    if (formId() <= 0)
        return;
    const int bagli = fnk_TServisBagliPeriyod(formId());
    db::Field* alan = AdoTServisFormu.fieldByName(u"BAGLIPERIYODID"_s);
    // A negative result leaves the header as it is. With 7 in the header, a stored 0 after the
    // plan's deletion is taken over, while a stored 7 just has the plan page read again.
    if (bagli >= 0 && bagli != alan->asInteger()) {
        // The link is only ever stored by the plan choice, never typed: a header being edited takes
        // the stored value as it is, one shown as stored is read again.
        if (AdoTServisFormu.state() == db::RowSet::State::Browse) {
            // Reopening is possible here because nothing is being typed in Browse state. The id
            // argument is evaluated before the call, while the old row is still open.
            if (!fnk_TServisBaslikAc(AdoTServisFormu, formId()))
                return;
            baslikGoster();
        } else {
            // Setting the one field keeps whatever else the user has typed, which a reopened
            // header would lose.
            alan->setValue(bagli);
        }
    }
    btnPeriyodBulClick();
}

void TfrmTServisGiris::btnPeriyodBulClick()
{
    // The order of the conditions matters: the plan link can be read only when a header row
    // exists, and the plan is tested for a row only once its query has opened.
    const bool acik = formId() > 0
        && fnk_PeriyodKutusuAc(AdoTSPeriyodBakim, AdoTServisFormu.fieldByName(u"BAGLIPERIYODID"_s)->asInteger())
        && !AdoTSPeriyodBakim.isEmpty();
    // Both helpers give empty text when there is no plan, so the labels of a plan shown earlier
    // are cleared.
    const auto metin
        = [&](const QString& ad) { return acik ? AdoTSPeriyodBakim.fieldByName(ad)->asString() : QString(); };
    const auto tarih = [&](const QString& ad) {
        return acik
            ? AdoTSPeriyodBakim.fieldByName(ad)->asDateTime().toString(fnk_TarihBicimiQt(Ayarlar().edtTarihFormat))
            : QString();
    };
    ui->lblPeriyodBaslik->setText(metin(u"BASLIK"_s));
    ui->lblSonBakimTarih->setText(tarih(u"SONBAKIMTARIH"_s));
    ui->lblPeriyodGun->setText(metin(u"PERIYODGUN"_s));
    ui->lblSonrakiBakimTarihi->setText(tarih(u"SONRAKIBAKIMTARIHI"_s));
    ui->lblPeriyodDurum->setText(metin(u"CALC_DurumTXT"_s));
}
