// The invoice entry form, its header side: opening, the header pages, the account, saving, the
// kind change and the form state. See FaturaGirisU.h; the lines, totals and e-document sides are
// in FaturaGirisU_Kalemler.cpp, FaturaGirisU_Toplamlar.cpp and FaturaGirisU_EDonusum.cpp.
#include "belge/fatura/FaturaGirisU.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "belge/fatura/FaturaYazdir.h"
#include "cari/CariKartGiris.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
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
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_FaturaGirisU.h"

#include <QCheckBox>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The one shared form. frmFaturaGiris() fills this pointer on first use and the destructor clears
// it, so a call after the form is destroyed builds a new one instead of returning a dangling
// reference.
TfrmFaturaGiris* g_frmFaturaGiris = nullptr;

// islemKodu alone does not name the kind, because a return turns its meaning around: the menu
// texts pair code 0 without iade with "SATIŞ", but code 0 with iade with "ALIŞ İADE". Carry both
// values together.
struct TFaturaTuru {
    int islemKodu;
    bool iade;
};
// The four kinds in the order of the "YENİ FATURA" and "DÖNÜŞTÜR" menus.
const TFaturaTuru kTurler[] = { { 0, false }, { 1, false }, { 0, true }, { 1, true } };

} // namespace

// Creates the form on the first call, without a parent. Do not keep the reference past the form's
// destruction; ask again each time, as the registered lambdas do.
TfrmFaturaGiris& frmFaturaGiris()
{
    if (!g_frmFaturaGiris)
        g_frmFaturaGiris = new TfrmFaturaGiris;
    return *g_frmFaturaGiris;
}

// Lets a caller test for the form without building it, which calling frmFaturaGiris() would do.
bool frmFaturaGirisOlusturuldu()
{
    return g_frmFaturaGiris != nullptr;
}

void fnk_FaturaGirisKaydet(TEkranKaydi& k)
{
    // Registering builds nothing: each lambda calls frmFaturaGiris() only when it runs, so the
    // form comes to life at its first real use.
    k.frmFaturaGiris.form = [] { return static_cast<QWidget*>(&frmFaturaGiris()); };
    k.frmFaturaGiris.cagri
        = [](tfFaturaBaslik b, tfFormAcIT mod) { frmFaturaGiris().fnk_FaturaEKLE(b, mod); };
    // The movement editors get the edit path, fnk_FaturaDUZELT, whereas the screen registry above
    // gets the new-invoice path, fnk_FaturaEKLE.
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster = [] { ekran::sekmedeGoster(&frmFaturaGiris()); };
    e.frmFaturaGiris = [](const tfFaturaBaslik& b, tfFormAcIT mod) { frmFaturaGiris().fnk_FaturaDUZELT(b, mod); };
}

TfrmFaturaGiris::TfrmFaturaGiris(QWidget* parent)
    : TBelgeGirisFormu(parent)
    , popCariSec(new QMenu(this))
    , popYeniFatura(new QMenu(this))
    , popDonustur(new QMenu(this))
    , popYazdir(new QMenu(this))
    , popYukle(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmFaturaGiris>())
{
    // Has to come first: the base setup, the menus, the bindings and the grids below all reach
    // into the widgets it creates.
    ui->setupUi(this);
    setObjectName(u"frmFaturaGiris"_s);
    belgeKur(kutular(ui.get()), adoFaturaBaslik, u"tmrFormDurum"_s, fnk_FaturaGirisLayoutDosyasi(),
        { ui->edtEvrakNo, ui->edtUnvan, ui->edtAdres1, ui->edtSehir1, ui->edtIlce1, ui->edtVergiDairesi,
            ui->edtVergiNo });
    ui->btnYukle->setIcon(fnk_Ikon(this, u"document-import"_s, QStyle::SP_ArrowDown));
    ui->btnYeniFatura->setIcon(fnk_Ikon(this, u"document-new"_s, QStyle::SP_FileIcon));
    ui->lblOdemeDurum->hide();

    menuleriKur();
    baslikBagla();
    kalemGridiniKur();
    kalemOlaylariniKur();
    kalemAyrintiBagla();
    toplamGridleriniKur();
    baglantiGridleriniKur();
    ekVergiGridiniKur();

    connect(ui->btnKaydetBaslik, &QToolButton::clicked, this, &TfrmFaturaGiris::btnKaydetClick);
    connect(ui->btnOdemeYap, &QPushButton::clicked, this, &TfrmFaturaGiris::btnOdemeYapClick);
    fnk_YazmaKomutu({ ui->btnOdemeYap, ui->btnOdemeListesiOdemeYap });
    connect(ui->btnOncekiAc, &QPushButton::clicked, this, &TfrmFaturaGiris::btnOncekiAcClick);
    connect(ui->btnPersonelSec, &QPushButton::clicked, this, &TfrmFaturaGiris::btnPersonelSecClick);
    connect(ui->btnPersonelTemizle, &QToolButton::clicked, this, &TfrmFaturaGiris::btnPersonelTemizleClick);
    connect(ui->btnEDonusum, &QPushButton::clicked, this, &TfrmFaturaGiris::btnEDonusumClick);
    connect(ui->btnOnizleme, &QPushButton::clicked, this, &TfrmFaturaGiris::btnOnizlemeClick);
    connect(ui->btnEttnDegistir, &QPushButton::clicked, this, &TfrmFaturaGiris::btnEttnDegistirClick);
    connect(ui->btnTaslakGonder, &QPushButton::clicked, this, &TfrmFaturaGiris::btnTaslakGonderClick);
    connect(ui->btnDurumGuncelle, &QPushButton::clicked, this, &TfrmFaturaGiris::btnDurumGuncelleClick);
    connect(ui->btnFaturaIndir, &QPushButton::clicked, this, &TfrmFaturaGiris::btnFaturaIndirClick);
    connect(ui->btnFaturaOnizleme, &QPushButton::clicked, this, &TfrmFaturaGiris::btnFaturaOnizlemeClick);
    connect(ui->pcBaslik, &QTabWidget::currentChanged, this, &TfrmFaturaGiris::sayfaDegisti);
    // The form starts as if no invoice were stored, showing the header page without the detail
    // pages; tmrFormDurumTimer opens them once a stored invoice is loaded.
    sayfalariGoster(false);
}

// The comparison keeps a form built apart from frmFaturaGiris() from clearing the pointer to the
// shared one.
TfrmFaturaGiris::~TfrmFaturaGiris()
{
    if (g_frmFaturaGiris == this)
        g_frmFaturaGiris = nullptr;
}

void TfrmFaturaGiris::menuleriKur()
{
    popCariSec->setObjectName(u"popCariSec"_s);
    connect(popCariSec->addAction(u"Cari Kart Seç"_s), &QAction::triggered, this,
        &TfrmFaturaGiris::mnCariKartSecClick);
    QAction* const cariEkle = popCariSec->addAction(u"Cari Ekle"_s);
    QAction* const cariDuzelt = popCariSec->addAction(u"Mevcut Cari Düzelt"_s);
    connect(cariEkle, &QAction::triggered, this, &TfrmFaturaGiris::mnCariEkleClick);
    connect(cariDuzelt, &QAction::triggered, this, &TfrmFaturaGiris::mnCariDuzeltClick);
    // The account card belongs to the accounts area.
    ekran::dugmeyiBagla(this, cariEkle, 104);
    ekran::dugmeyiBagla(this, cariDuzelt, 104);
    // A payment goes through a cash box, bank account or card terminal: offered while the user's
    // rights open one of their areas.
    ekran::dugmeyiBagla(this, ui->btnOdemeYap, fnk_OdemeSekliVar);
    ekran::dugmeyiBagla(this, ui->btnOdemeListesiOdemeYap, fnk_OdemeSekliVar);
    ui->btnCariSec->setMenu(popCariSec);

    popYeniFatura->setObjectName(u"popYeniFatura"_s);
    popDonustur->setObjectName(u"popDonustur"_s);
    const QStringList yeniler
        = { u"SATIŞ FATURASI EKLE"_s, u"ALIŞ FATURASI EKLE"_s, u"ALIŞ İADE FATURASI"_s, u"SATIŞ İADE FATURASI"_s };
    // yeniler and kTurler are matched by index, so a change in the order or number of one needs
    // the same in the other. The convert texts are built from the kind itself and cannot drift.
    // The lambdas copy t, since it ends with each pass of the loop.
    for (int i = 0; i < 4; ++i) {
        const TFaturaTuru t = kTurler[i];
        connect(popYeniFatura->addAction(yeniler[i]), &QAction::triggered, this,
            [this, t] { mnYeniFaturaClick(t.islemKodu, t.iade); });
        connect(popDonustur->addAction(u"Faturayı "_s + fnk_faturaIslemTuruTXT(t.islemKodu, t.iade)
                    + u" FATURASI şeklinde değiştir"_s),
            &QAction::triggered, this, [this, t] { mnDonusturClick(t.islemKodu, t.iade); });
    }
    ui->btnYeniFatura->setMenu(popYeniFatura);
    ui->btnDonustur->setMenu(popDonustur);

    popYazdir->setObjectName(u"popYazdir"_s);
    const QStringList yazdir = fnk_FaturaYazdirMenusu();
    // The position in the list is all mnYazdirClick receives, so the order of
    // fnk_FaturaYazdirMenusu() is what decides which print action runs.
    for (int i = 0; i < yazdir.size(); ++i)
        connect(popYazdir->addAction(yazdir[i]), &QAction::triggered, this, [this, i] { mnYazdirClick(i); });
    ui->btnYazdir->setMenu(popYazdir);
}

// Ties the header row to the boxes in two ways: the binder carries plain fields, while the signals
// connected here handle what needs a decision or has no bound box. basligiYansit covers the latter
// when the data is read again.
void TfrmFaturaGiris::baslikBagla()
{
    m_baslik = new ui::FieldBinder(&adoFaturaBaslik, this);
    ui::FieldBinder& b = *m_baslik;
    fnk_BelgeBaslikKutulariniBagla(this, ui.get(), b, adoFaturaBaslik, adoDepo);
    b.bind(ui->cbMuhasebeyeHazir, u"FATURAMUHASEBEYEHAZIR"_s);
    // A return invoice names the invoice it returns.
    b.bind(ui->edtIadeFaturaNo, u"IADE_FATURANO"_s);
    b.bind(ui->edtIadeFaturaTarihi, u"IADE_FATURATARIHI"_s);
    b.bind(ui->edtVadeTarihi, u"VADETARIHI"_s);
    b.bind(ui->cbVadeUyari, u"VADEUYARIVER"_s);
    b.bind(ui->edtGunOnce, u"GUNONCEUYAR"_s);
    ui->edtGunOnce->setDecimals(0);
    b.bind(ui->edtFaturaNotu, u"FATURA_NOTE"_s);
    b.bind(ui->cbIrsaliyeYerine, u"IRSALIYEYERINEGECER"_s);
    // "Ek Bilgiler 2"
    b.bind(ui->edtPersonelAdi, u"PERSONELADI"_s);
    // A one-row lookup table held in memory: the combo shows AD, "Banka hesabına ödeme", and
    // stores KOD, "42", in PAYMENTMEANSCODE. Further payment codes would be further rows here. The
    // form owns the set, so it lasts as long as the combo needs it.
    auto* odemeKodlari = new db::MemDataset(this);
    odemeKodlari->addField(u"KOD"_s, db::FieldType::String, 10);
    odemeKodlari->addField(u"AD"_s, db::FieldType::String, 50);
    odemeKodlari->createDataSet();
    odemeKodlari->append();
    odemeKodlari->fieldByName(u"KOD"_s)->setValue(u"42"_s);
    odemeKodlari->fieldByName(u"AD"_s)->setValue(u"Banka hesabına ödeme"_s);
    odemeKodlari->post();
    b.bind(ui->cbOdemeKodu, u"PAYMENTMEANSCODE"_s, odemeKodlari, u"KOD"_s, u"AD"_s);
    b.bind(ui->edtBankaAdi, u"PAYMENTCHANNELCODE"_s);
    b.bind(ui->edtIban, u"PAYMENTCHANNELIBAN"_s);
    b.bind(ui->edtOdemeBankaPB, u"PAYMENTCHANNELPARABIRIMID"_s);
    b.bind(ui->edtSonOdeme, u"PAYMENTDUEDATE"_s);
    // clicked comes only from the user, unlike toggled, so the setChecked call in basligiYansit
    // does not come back here and put a merely displayed invoice into edit.
    connect(ui->grpOdemeBanka, &QGroupBox::clicked, this, [this](bool acik) {
        if (!adoFaturaBaslik.active())
            return;
        veriseti::duzenle(adoFaturaBaslik);
        adoFaturaBaslik.fieldByName(u"PAYMENTMEANSUSE"_s)->setValue(acik);
    });
    // "Para Birimi"
    connect(ui->cbParaBirimi, &ui::LookupComboBox::keyChosen, this, [this](const QVariant& pb) {
        // An invoice with payments in another currency keeps its own.
        const QString ret = fnk_FaturaParaBirimiDegisebilir(faturaId(), pb.toString());
        // A non-empty text is the reason for refusal. The choice is then undone by writing back
        // m_paraBirimi, the currency basligiYansit last read from the row.
        if (!ret.isEmpty()) {
            Dialogs::message(ret);
            adoFaturaBaslik.fieldByName(u"PARABIRIMID"_s)->setValue(m_paraBirimi);
        }
        // The amount in words follows the currency that stands.
        fnk_BaslikParaBirimiSozleri(adoFaturaBaslik);
        // Needed for the currency labels, which saatGoster writes along with the time.
        saatGoster();
    });
    // The e-document pages: the status is read-only, the note is the invoice's.
    for (auto [e, alan] : { std::pair { ui->edtEFaturaTipi, u"EFATURA_FATURATIPKODU"_s },
             std::pair { ui->edtEFaturaSenaryo, u"EFATURA_SENARYO"_s },
             std::pair { ui->edtEFaturaDurumKodu, u"EFTR_DURUM_CODE"_s },
             std::pair { ui->edtEFaturaDurumYap, u"EFTR_DURUM_YAP"_s },
             std::pair { ui->edtEFaturaDurumAciklama, u"EFTR_DURUMACIKLAMA"_s },
             std::pair { ui->edtEFaturaEttn, u"EFATURA_ETTN"_s }, std::pair { ui->edtEFaturaNo, u"EVRAKNO"_s },
             std::pair { ui->edtBilgiTipi, u"EFATURA_FATURATIPKODU"_s },
             std::pair { ui->edtBilgiSenaryo, u"EFATURA_SENARYO"_s },
             std::pair { ui->edtBilgiDurumKodu, u"EFTR_DURUM_CODE"_s },
             std::pair { ui->edtBilgiDurumYap, u"EFTR_DURUM_YAP"_s },
             std::pair { ui->edtBilgiDurumAciklama, u"EFTR_DURUMACIKLAMA"_s },
             std::pair { ui->edtBilgiEttn, u"EFATURA_ETTN"_s }, std::pair { ui->edtBilgiNo, u"EVRAKNO"_s } })
        b.bind(e, alan);
    // The second box on FATURA_NOTE besides edtFaturaNotu: both edit the same text, so there is no
    // separate e-document note to keep in step.
    b.bind(ui->edtEFaturaNotu, u"FATURA_NOTE"_s);
    // This flag is one half of the lock: fnk_FaturaKilitli returns true only when it is set and
    // the stored status in EFTR_DURUM_YAP also counts as locking.
    b.bind(ui->cbEFaturaAktif, u"EFATURA_AKTIF"_s);

    saatKutusunuBagla(ui->edtSaat, false);
    // The lock is worked out again when the row settles back to Browse after a post or cancel.
    // While the form is hidden this is skipped; yenidenYukle and the form-state timer apply the
    // lock themselves.
    connect(&adoFaturaBaslik, &db::RowSet::stateChanged, this, [this](db::RowSet::State s) {
        ui->btnKaydetBaslik->setEnabled(true);
        if (s == db::RowSet::State::Browse && isVisible())
            fnk_KilitUygula();
    });
    // Reopening the set replaces the row under the boxes that have no binding, so they are filled
    // again from here.
    connect(&adoFaturaBaslik, &db::RowSet::dataReset, this, [this] { basligiYansit(); });
    connect(&adoFaturaBaslik, &db::RowSet::fieldChanged, this, [this] { ui->btnKaydetBaslik->setEnabled(true); });
}

// The parts of the header no binder shows: account id, time, payment block, person id, currency
// label; the returned invoice's boxes only on a return invoice or one sent as the type "IADE".
void TfrmFaturaGiris::basligiYansit()
{
    // A row counts as present while it is being inserted too, even if the set still reports itself
    // empty; otherwise a new invoice would show none of its defaults.
    const bool var = adoFaturaBaslik.active()
        && (!adoFaturaBaslik.isEmpty() || adoFaturaBaslik.state() == db::RowSet::State::Insert);
    // Without a row this gives an invalid QVariant, which converts to 0, false or empty text. The
    // labels below then fall back to "0" and blank instead of keeping the previous invoice's
    // values.
    const auto alan = [&](const QString& f) { return var ? adoFaturaBaslik.fieldByName(f)->value() : QVariant(); };
    const bool iade = alan(u"IADEFATURASI"_s).toBool() || alan(u"EFATURA_FATURATIPKODU"_s).toString() == u"IADE"_s;
    ui->lytBaslikOrta->setRowVisible(ui->edtIadeFaturaNo, iade);
    ui->lytBaslikOrta->setRowVisible(ui->edtIadeFaturaTarihi, iade);
    ui->lblCariId->setText(QString::number(alan(u"CARIID"_s).toInt()));
    ui->lblDepoId->setText(QString::number(alan(u"DEPOID"_s).toInt()));
    ui->lblPersonelId->setText(QString::number(alan(u"PERSONELID"_s).toInt()));
    ui->grpOdemeBanka->setChecked(alan(u"PAYMENTMEANSUSE"_s).toBool());
    // Remembered as the value to return to when the user picks a currency the payments do not
    // allow.
    m_paraBirimi = alan(u"PARABIRIMID"_s).toString();
    saatGoster();
}

// Writes the time box and both currency labels. With PARABIRIMID "USD" the rate label reads "1 USD
// ="; without a row the currency part is empty.
void TfrmFaturaGiris::saatGoster()
{
    const bool var = adoFaturaBaslik.active()
        && (!adoFaturaBaslik.isEmpty() || adoFaturaBaslik.state() == db::RowSet::State::Insert);
    saatiGoster(ui->edtSaat);
    const QString pb = var ? adoFaturaBaslik.fieldByName(u"PARABIRIMID"_s)->asString() : QString();
    ui->lblKurBirim->setText(u"1 "_s + pb + u" ="_s);
    ui->lblOdemeParaBirimi->setText(pb);
}

// Gives 0 for a closed or empty set. For a row in Insert it gives whatever FATURAID that row
// carries, so a non-zero result does not by itself prove the invoice is stored; tmrFormDurumTimer
// therefore tests the state as well.
int TfrmFaturaGiris::faturaId() const
{
    if (!adoFaturaBaslik.active() || adoFaturaBaslik.state() == db::RowSet::State::Insert)
        return adoFaturaBaslik.active() && adoFaturaBaslik.state() == db::RowSet::State::Insert
            ? adoFaturaBaslik.fieldByName(u"FATURAID"_s)->asInteger()
            : 0;
    return adoFaturaBaslik.isEmpty() ? 0 : adoFaturaBaslik.fieldByName(u"FATURAID"_s)->asInteger();
}

// The leading :: in the body picks the free function of the same name. Without it the method would
// call itself without end.
void TfrmFaturaGiris::fnk_upd_faturaBakiye(int vFaturaID)
{
    ::fnk_upd_faturaBakiye(vFaturaID);
}

// ---- opening

void TfrmFaturaGiris::ayarlariUygula()
{
    // Read again at each opening, so a format changed in the program settings takes effect the
    // next time an invoice is opened, though the form itself is reused.
    const TProgramAyarlari& a = Ayarlar();
    ui->grdKalemler->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(a.edtTarihFormat));
    ui->grdKalemler->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    ui->edtSaat->setDisplayFormat(fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        ui->grdKalemler->setColumnDisplayFormat(f, a.EdtSayiFormatMiktar);
    for (const QString& f : fnk_FaturaKalemTutarKolonlari())
        ui->grdKalemler->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    for (const QString& f : { u"ISKORAN1"_s, u"ISKORAN2"_s })
        ui->grdKalemler->setColumnDisplayFormat(f, a.EdtYuzdeFormat);
    toplamFormatlariniKur();
    // The layout once the columns are there (the first load of the lines restores it).
    if (m_kolonlarKuruldu)
        TFonk::CxIniKaydetYukle(ui->grdKalemler, fnk_FaturaGirisLayoutDosyasi(), u"YUKLE"_s);
    // Only the starting mode. When the form-state timer runs it sets the grid again, to read-only
    // if the invoice is not yet stored.
    TFonk::CxDuzenleme(ui->grdKalemler, itDuzeltEkle);
}

// Common start of fnk_FaturaEKLE and fnk_FaturaDUZELT. The form is reused, so buttons, pages, lock
// and settings are put back to a known start before other data is loaded.
void TfrmFaturaGiris::acilisHazirla()
{
    acilisBaslangici();
    // Nothing but the header page works until the form state says otherwise.
    for (QToolButton* b : { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnKaydet, ui->btnYazdir,
             ui->btnBarkod, ui->btnYeniFatura, ui->btnDonustur })
        b->setEnabled(false);
    // The invoice shown before may have been a locked one; its lock must not carry over to the
    // next.
    m_kilitli = false;
    m_baslik->setReadOnly(false);
    sayfalariGoster(false);
    ui->pcAltToplam->setCurrentWidget(ui->tsAltToplamlar);
    ayarlariUygula();
    ui->pcBaslik->setCurrentWidget(ui->tsFaturaBilgileri);
}

// Opens the header set, appends a row, fills the defaults and only then loads what hangs on them:
// account, lines, payments and links. Nothing is stored here; that waits for a save. The result is
// always 0, so it tells the caller nothing.
int TfrmFaturaGiris::fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vFormAcIT)
    acilisHazirla();
    m_islemKodu = vFaturaInfo.ft_IslemKodu;
    m_iade = vFaturaInfo.ft_IadeFaturasi;
    m_duzelt = false;
    listeleriYukle();
    fnk_FaturaBaslikAc(adoFaturaBaslik, vFaturaInfo.ft_FaturaID);
    // Raised just for the append and the default values, so that code testing the flag can tell
    // this filling from the user's own edits. An early return added in between would have to lower
    // it again.
    m_yukleniyor = true;
    adoFaturaBaslik.append();
    const TDepoBilgisi depo = seciliDepo();
    fnk_FaturaBaslikVarsayilanlari(
        adoFaturaBaslik, m_islemKodu, m_iade, vFaturaInfo.ft_CariID, depo.depoId, depo.depoAdi);
    m_yukleniyor = false;
    // The defaults were written while the loading flag was up, so the bound boxes are refreshed in
    // one go afterwards; basligiYansit then does the same for the unbound ones.
    m_baslik->refresh();
    basligiYansit();
    cariYukle();
    kalemleriAc();
    odemeleriAc();
    baglantilariAc();
    // A new invoice has no lines yet: none of the previous one's totals or summaries stay shown.
    tmrBakiyeHesapla->stop();
    // The timer is stopped before the zeros are shown; a calculation still waiting from the
    // previous invoice could otherwise fire later and overwrite them.
    toplamlariGoster(TFaturaToplamlari {});
    ozetleriAc();
    tmrFormDurum->start();
    if (isHidden())
        show();
    basligiGoster();
    yeniBaslikHazir();
    return 0;
}

// Loads a stored invoice for editing, with the kind taken from the stored row and not from
// vFaturaInfo, of which only ft_FaturaID is used. The result is 0 on refusal as well, so a caller
// cannot tell the two apart by it.
int TfrmFaturaGiris::fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vFormAcIT)
    acilisHazirla();
    if (!fnk_FaturaDuzeltilebilir(vFaturaInfo.ft_FaturaID)) {
        Dialogs::message(u"Düzeltmeye Uygun Fatura Bulunamadı"_s);
        // Header and lines are closed before the form is, so nothing of the previously shown
        // invoice stays open behind the refusal.
        adoFaturaBaslik.close();
        adoKalemler.close();
        btnKapatClick();
        return 0;
    }
    m_duzelt = true;
    yenidenYukle(vFaturaInfo.ft_FaturaID);
    if (isHidden())
        show();
    basligiGoster();
    ui->pcAltToplam->setCurrentWidget(ui->tsAltToplamlar);
    return 0;
}

// Reads the whole invoice again by id. Shared by opening for edit, the kind change and showing the
// form again. It replaces the header and line data, so callers have to settle or rule out pending
// edits first.
void TfrmFaturaGiris::yenidenYukle(int vFaturaID)
{
    listeleriYukle();
    fnk_FaturaBaslikAc(adoFaturaBaslik, vFaturaID);
    // If no row was found, the kind members keep their former values instead of falling to 0 and
    // false, which would read as a sales invoice.
    if (!adoFaturaBaslik.isEmpty()) {
        m_islemKodu = adoFaturaBaslik.fieldByName(u"ISLEMKODU"_s)->asInteger();
        m_iade = adoFaturaBaslik.fieldByName(u"IADEFATURASI"_s)->asBoolean();
    }
    basligiYansit();
    // A sent e-document offers no empty line.
    fnk_KilitUygula();
    cariYukle();
    kalemleriAc();
    odemeleriAc();
    baglantilariAc();
    tmrFormDurum->start();
}

// Builds the titles from m_islemKodu, m_iade and m_duzelt, so call it after these are set; after a
// kind change that means after yenidenYukle. The tab title is written last, once the window title
// is in place.
void TfrmFaturaGiris::basligiGoster()
{
    ui->lblBaslik->setText(fnk_FaturaGirisBasligi(m_islemKodu, m_iade, m_duzelt));
    setWindowTitle(fnk_FaturaTurAdi(m_islemKodu, m_iade));
    fnk_SekmeBasliginiYaz(this);
}

// ---- the header check and the store

bool TfrmFaturaGiris::baslikKontrol()
{
    if (!adoFaturaBaslik.active())
        return false;
    const TFaturaBaslikKontrolu k = fnk_FaturaBaslikKontrol(adoFaturaBaslik);
    // Shown whether the check passed or not: a balloon may be a mere warning, and only gecti
    // decides.
    balonlariGoster(k);
    return k.gecti;
}

void TfrmFaturaGiris::balonlariGoster(const TFaturaBaslikKontrolu& k)
{
    for (const TFaturaBalon& b : k.balonlar) {
        // The account button is the anchor for a place the switch does not know, so w is never
        // null.
        QWidget* w = ui->btnCariSec;
        switch (b.yer) {
        case TFaturaKontrolYeri::CariSec:
            w = ui->btnCariSec;
            break;
        case TFaturaKontrolYeri::FaturaNo:
            w = ui->edtEvrakNo;
            break;
        case TFaturaKontrolYeri::Unvan:
            w = ui->edtUnvan;
            break;
        case TFaturaKontrolYeri::VergiNo:
            w = ui->edtVergiNo;
            break;
        }
        // All the anchors are taken to be on the header page, which is brought forward first; a
        // balloon on a widget of a hidden page would have nothing visible to point at.
        ui->pcBaslik->setCurrentWidget(ui->tsFaturaBilgileri);
        TFonk::fnk_UyariVerBalon(w, b.metin, u"FATURA"_s, 4000);
    }
}

// Stores the header alone and reads it back. True means the row was stored; false covers a closed
// set, an invalid box, an empty set and a refused save.
bool TfrmFaturaGiris::baslikKaydet()
{
    if (!adoFaturaBaslik.active() || !fnk_KutularGecerli(ui->pcBaslik))
        return false;
    // A row at rest is put into edit, so the save runs its full course even if the user changed
    // nothing. An empty set has no row to edit and ends here.
    if (adoFaturaBaslik.state() == db::RowSet::State::Browse) {
        if (adoFaturaBaslik.isEmpty())
            return false;
        adoFaturaBaslik.edit();
    }
    const TDepoBilgisi depo = seciliDepo();
    if (!fnk_FaturaBaslikKaydet(adoFaturaBaslik, depo.depoId, depo.depoAdi))
        return false;
    // Taken from the stored row before the reopen, which needs it to find the same invoice again.
    const int id = adoFaturaBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    fnk_FaturaBaslikAc(adoFaturaBaslik, id);
    basligiYansit();
    tmrFormDurum->start();
    return true;
}

// For steps that need a stored invoice: true means there is one. With no edit pending an id above
// 0 is enough; otherwise the header is saved now. Invalid boxes stop it in both cases, since their
// content may not have reached the row.
bool TfrmFaturaGiris::baslikKaydetGerekirse()
{
    if (!fnk_KutularGecerli(ui->pcBaslik))
        return false;
    if (!duzenleniyor())
        return faturaId() > 0;
    return baslikKaydet();
}

// Serves both save buttons. The header is saved first, then a pending line is posted, and only if
// both succeed are the account, lines and payments read again and the success told.
void TfrmFaturaGiris::btnKaydetClick()
{
    if (!adoFaturaBaslik.active() || kilitli() || !fnk_KutularGecerli(ui->pcBaslik))
        return;
    // Decides only where the success balloon appears. Outside a signal sender() is null, so a
    // direct call puts it at btnKaydet.
    const bool baslikDugmesi = sender() == ui->btnKaydetBaslik;
    const TDepoBilgisi depo = seciliDepo();
    const TFaturaKaydetSonucu r = fnk_FaturaKaydet(adoFaturaBaslik, depo.depoId, depo.depoAdi);
    // Done before the result is tested, so the unbound boxes match the row after a refused save
    // too.
    basligiYansit();
    balonlariGoster(r.kontrol);
    if (!r.kaydedildi)
        return;
    // From here on the header is stored, even if a refused line ends the method below without the
    // success message.
    fnk_FaturaBaslikAc(adoFaturaBaslik, adoFaturaBaslik.fieldByName(u"FATURAID"_s)->asInteger());
    basligiYansit();
    tmrFormDurum->start();
    // A line its check refused stays on screen to be corrected, and the save is not told as done.
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    cariYukle();
    kalemleriAc();
    odemeleriAc();
    // Shown last: the check's tax-number warning has had its turn.
    TFonk::fnk_UyariVerBalon(baslikDugmesi ? static_cast<QWidget*>(ui->btnKaydetBaslik) : ui->btnKaydet,
        u"Fatura Başarıyla Kaydedildi"_s, u"FATURA"_s, 4000);
}

// True says that the header was open and unlocked and the numbering call was made; it does not
// report what that call achieved.
bool TfrmFaturaGiris::numaraVer()
{
    if (!adoFaturaBaslik.active() || kilitli())
        return false;
    fnk_FaturaNoVer(adoFaturaBaslik);
    return true;
}

// ---- the account

void TfrmFaturaGiris::cariYukle()
{
    // Each label is blanked when no account is found, so the name and balances of the previous
    // account cannot remain beside another invoice.
    const TFaturaCariBilgi c = fnk_FaturaCariYukle(cariId());
    const QString desen = Ayarlar().EdtSayiFormatTutar;
    ui->lblCariUnvan->setText(c.bulundu ? c.kart.value(u"UNVAN"_s).toString() : QString());
    ui->lblCariNo->setText(c.bulundu ? QString::number(c.kart.value(u"CARIID"_s).toInt()) : QString());
    ui->lblCariDurum->setText(c.bulundu ? c.durum : QString());
    ui->lblCariBorc->setText(c.bulundu ? formatFloat(desen, c.borcBakiye) : QString());
    ui->lblCariAlacak->setText(c.bulundu ? formatFloat(desen, c.alacakBakiye) : QString());
    ui->lblCariPB->setText(c.bulundu ? c.paraBirimi : QString());
    // The list of earlier invoices belonged to the account shown until now. It is closed here and
    // loaded again only on request, by btnOncekiAcClick.
    if (adoOncekiFaturalar.active())
        adoOncekiFaturalar.close();
}

// Common end of choosing, adding and correcting an account: copies the card to the header and
// saves the header at once. An id of 0 or less means nothing was chosen and leaves the invoice
// untouched. postaKodu is false for a choice from the list and true after the card was added or
// edited.
void TfrmFaturaGiris::cariKopyala(int id, bool postaKodu)
{
    if (id <= 0 || !adoFaturaBaslik.active())
        return;
    veriseti::duzenle(adoFaturaBaslik);
    if (!fnk_CariBasligaKopyala(adoFaturaBaslik, id, postaKodu))
        return;
    basligiYansit();
    baslikKaydet();
    // Runs whatever baslikKaydet returned, so the account panel is refreshed even when the header
    // check refused the save.
    cariYukle();
}

void TfrmFaturaGiris::mnCariKartSecClick()
{
    if (kilitli())
        return;
    cariKopyala(cariKartiSec(), false);
}

void TfrmFaturaGiris::mnCariEkleClick()
{
    if (kilitli() || !adoFaturaBaslik.active())
        return;
    tfCariInfo c;
    // Taken from the boxes and not from the row, so text just typed reaches the new card even if
    // it has not been written to the fields yet.
    c.ck_Unvan = ui->edtUnvan->text();
    c.ck_Adres = ui->edtAdres1->text();
    c.ck_Sehir = ui->edtSehir1->text();
    c.ck_Ilce = ui->edtIlce1->text();
    c.ck_VergiNo = ui->edtVergiNo->text();
    c.ck_VergiD = ui->edtVergiDairesi->text();
    const tfCariInfo r = CariKartGirisleri().fnk_CARIEKLE(c);
    // An id above 0 means a card was stored and goes to the invoice; otherwise just the account
    // panel is refreshed.
    if (r.ck_CariID > 0)
        cariKopyala(r.ck_CariID, true);
    else
        cariYukle();
}

void TfrmFaturaGiris::mnCariDuzeltClick()
{
    if (kilitli())
        return;
    const int id = cariId();
    if (id == 0) {
        Dialogs::error(u"Düzeltilecek Cari Bulunamadı"_s);
        return;
    }
    tfCariInfo c;
    c.ck_CariID = id;
    const tfCariInfo r = CariKartGirisleri().fnk_CARIDUZELT(c);
    // The card is copied to the header again although the account is the same, so that a corrected
    // name or address reaches the invoice too.
    if (r.ck_CariID > 0)
        cariKopyala(r.ck_CariID, true);
    else
        cariYukle();
}

void TfrmFaturaGiris::btnOncekiAcClick()
{
    // Closed before the query and its parameter are replaced, since the list may still be open
    // from an earlier click.
    adoOncekiFaturalar.close();
    adoOncekiFaturalar.setConnection(nullptr);
    adoOncekiFaturalar.setSql(fnk_OncekiFaturalarSorgusu());
    adoOncekiFaturalar.setParams({ cariId() });
    if (!TFonkDB::fnk_tblOPEN(adoOncekiFaturalar))
        return;
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    ui::DataGrid* g = ui->grdOncekiFaturalar;
    // In each entry the first text is the query's field name and the second the heading. A field
    // renamed in fnk_OncekiFaturalarSorgusu() has to be renamed here and in the format list below.
    fnk_GridKolonlariniKur(g,
        { { u"İŞLEM TÜRÜ"_s, u"İŞLEM TÜRÜ"_s, 90 }, { u"EVRAKNO"_s, u"FATURA NO"_s, 90 },
            { u"TARIH"_s, u"TARİH"_s, 80 }, { u"UNVAN"_s, u" FİRMA ÜNVAN/ ADI"_s, 180 },
            { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 90 }, { u"PARABIRIMID"_s, u"PB"_s, 40 },
            { u"CALC_ODENENTUTAR"_s, u"ÖDENEN TUTAR"_s, 95 }, { u"CALC_TOPKDVTUTAR"_s, u"VERGİ TOPLAMI"_s, 95 },
            { u"CALC_TOPISKTUTAR"_s, u"İSKONTO TOPLAMI"_s, 105 }, { u"CALC_TOPTEVKIFAT"_s, u"TEVKİFAT TOPLAMI"_s, 110 },
            { u"CALC_TOPKDVTUTAR_BRUT"_s, u"BRÜT VERGİ"_s, 85 }, { u"EFTR_DURUM_YAP"_s, u"E-FATURA"_s, 75 },
            { u"CHKODUTXT"_s, u"CARİ KODU"_s, 80 } });
    for (const QString& f : { u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s,
             u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s })
        g->setColumnDisplayFormat(f, tutar);
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
}

// ---- "Ek Bilgiler 2"

void TfrmFaturaGiris::btnPersonelSecClick()
{
    if (kilitli() || !adoFaturaBaslik.active())
        return;
    // The name box is bound to PERSONELADI, but the id label has no binding; basligiYansit brings
    // it up to date.
    if (fnk_FaturaPersonelSec(adoFaturaBaslik))
        basligiYansit();
}

void TfrmFaturaGiris::btnPersonelTemizleClick()
{
    if (kilitli() || !adoFaturaBaslik.active())
        return;
    fnk_FaturaPersonelTemizle(adoFaturaBaslik);
    basligiYansit();
}

// ---- new invoice, kind change

void TfrmFaturaGiris::mnYeniFaturaClick(int islemKodu, bool iade)
{
    // Offered only from an invoice that has both an id and an account.
    if (faturaId() == 0 || cariId() == 0)
        return;
    const QString soru = fnk_faturaIslemTuruTXT(islemKodu, iade) + u" FATURASI"_s + u" EKLEMEK İSTİYOR MUSUNUZ? "_s;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(soru, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return;
    // Only kind and date are set: the account and id of the invoice on screen are not carried
    // over, so the new one starts without them.
    tfFaturaBaslik b;
    b.ft_IslemKodu = islemKodu;
    b.ft_IadeFaturasi = iade;
    b.ft_tarih = QDateTime::currentDateTime();
    fnk_FaturaEKLE(b, faitYeniEkle);
}

// Changes the kind of the stored invoice in place. The order matters: pending calculation, then
// the open line, then the header, so the change works on settled lines and the reload at the end
// discards no typed data.
void TfrmFaturaGiris::mnDonusturClick(int islemKodu, bool iade)
{
    if (kilitli() || faturaId() == 0 || cariId() == 0)
        return;
    const QString soru = u"Fatura İşlem Türü \r"_s + fnk_faturaIslemTuruTXT(islemKodu, iade)
        + u" FATURASI\r olarak değiştirelecek \rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(soru, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return;
    fnk_BekleyenHesabiYap();
    // A line refused by its own check stops the conversion before the header is touched.
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    // Only a row at rest needs edit(); one already being edited keeps its pending changes and
    // takes the new kind with them.
    if (adoFaturaBaslik.state() == db::RowSet::State::Browse)
        adoFaturaBaslik.edit();
    if (!fnk_FaturaTuruDegistir(adoFaturaBaslik, islemKodu, iade))
        return;
    // The reload takes the new kind from the stored row into m_islemKodu and m_iade, which the
    // titles written next depend on.
    yenidenYukle(faturaId());
    basligiGoster();
}

// ---- the form state

void TfrmFaturaGiris::sayfalariGoster(bool kayitli)
{
    for (QWidget* s : { ui->tsKalemAyrinti, ui->tsDigerVergiler, ui->tsEFatura, ui->tsOdemeListesi,
             ui->tsParaBirimi, ui->tsEkBilgiler, ui->tsEkBilgiler2 })
        ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(s), kayitli);
    // The e-document information page is only ever hidden here. For a stored invoice its
    // visibility is left as it is, because being stored is not enough reason to show it.
    if (!kayitli)
        ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(ui->tsEFaturaBilgi), false);
    ui->pnlOdeme->setVisible(kayitli);
}

// The one place where the buttons, grids and pages are matched to the invoice. It stops itself, so
// each start gives one run, and several starts during a load end in a single pass after the data
// is in place.
void TfrmFaturaGiris::tmrFormDurumTimer()
{
    tmrFormDurum->stop();
    ui->pnlCari->setEnabled(true);
    // A new row may already carry an id, so the Insert state is tested too; an invoice counts as
    // stored only when both agree.
    const bool kayitli = adoFaturaBaslik.active() && adoFaturaBaslik.state() != db::RowSet::State::Insert
        && faturaId() != 0;
    m_kilitli = false;
    for (QToolButton* b : { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnKaydet, ui->btnYazdir,
             ui->btnBarkod, ui->btnYeniFatura, ui->btnDonustur })
        b->setEnabled(kayitli);
    // A new invoice is saved from the header page's "KAYDET".
    ui->btnKaydetBaslik->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*> { ui->btnYukle, ui->btnIrsaliyeYukle, ui->btnSiparisYukle })
        w->setEnabled(kayitli);
    ui->pnlKalemAyrinti->setEnabled(kayitli);
    ui->grpTevkifat->setEnabled(kayitli);
    ui->pnlDigerVergiler->setEnabled(kayitli);
    ui->btnOdemeYap->setEnabled(kayitli);
    ui->btnOdemeListesiOdemeYap->setEnabled(kayitli);
    // Lines need a stored header to belong to, so until then the grid accepts neither edits nor
    // new rows.
    TFonk::CxDuzenleme(ui->grdKalemler, kayitli ? itDuzeltEkle : itSaltOkunur);
    TFonk::CxDuzenleme(ui->grdIrsaliyeler, kayitli ? itSadeceDuzelt : itSaltOkunur);
    sayfalariGoster(kayitli);
    if (!kayitli) {
        ui->pnlBarkod->hide();
        ui->btnBarkod->setChecked(false);
    }
    // Must follow the enabling above: the lock takes rights away from a stored invoice, and
    // setEnabled(kayitli) run after it would hand them back.
    fnk_KilitUygula();
    kalemDuzenlenirlik();
}

// Keeps an invoice still being inserted off the e-document page. Going back to the header page
// raises currentChanged again, but that call ends at the first test because the page is then
// another one.
void TfrmFaturaGiris::sayfaDegisti(int index)
{
    if (ui->pcBaslik->widget(index) != ui->tsEFatura)
        return;
    if (adoFaturaBaslik.active() && adoFaturaBaslik.state() == db::RowSet::State::Insert) {
        Dialogs::message(u"eFatura/eArşiv işlemi için Fatura Bilgileri Yetersiz "_s);
        ui->pcBaslik->setCurrentWidget(ui->tsFaturaBilgileri);
    }
}

// ---- showing and closing

void TfrmFaturaGiris::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as restoring a minimised window, and
    // is no reason to read the data again.
    if (event->spontaneous())
        return;
    // Set at every show from within the program, so a layout that hides the serial number column
    // does not keep it hidden.
    ui->grdKalemler->setColumnVisible(kSeriNoKolonu, true);
    // Coming back to the form reads the invoice again, since it may have changed elsewhere
    // meanwhile. The first show is left out because the opening method has just loaded it, and an
    // invoice being edited is left out because the reload would lose the edits.
    if (m_gosterildi && adoFaturaBaslik.active() && faturaId() > 0 && !duzenleniyor())
        yenidenYukle(faturaId());
    m_gosterildi = true;
}
