// The order entry form: see SiparisGirisU.h. The header side first, then the lines, then the
// totals, the summaries, the linked invoices and printing.
#include "belge/siparis/SiparisGirisU.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisGiris.h"
#include "belge/siparis/SiparisGirisKurallari.h"
#include "belge/siparis/SiparisYazdir.h"
#include "cari/CariKartGiris.h"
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
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ParaBirimListU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "stok/StokKartGiris.h"
#include "ui_SiparisGirisU.h"

#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The one shared form: built by frmSiparisGiris on first use and cleared by the destructor, so a
// call after the form was destroyed builds a new one and does not follow a dead pointer.
TfrmSiparisGiris* g_frmSiparisGiris = nullptr;

const QString kFaturalanmis = u"FATURALANMIŞ MİKTAR"_s;
const QString kFaturalanmis1 = u"FATURALANMIŞ MİKTAR1"_s;
const QString kFaturayaGit = u"Faturaya Git"_s;

} // namespace

// The invoice line cells, and the invoiced quantity in green when the line is invoiced whole,
// else in red.
class TSiparisKalemDelegesi : public TFaturaKalemDelegesi {
public:
    using TFaturaKalemDelegesi::TFaturaKalemDelegesi;
    int faturalanmisKolonu = -1;
    std::function<bool(int row)> tamFaturalandi;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class goes first: it fills in the option, and the colours and alignment set
        // below have to come after it to remain.
        TFaturaKalemDelegesi::initStyleOption(option, index);
        if (index.column() != faturalanmisKolonu || !tamFaturalandi)
            return;
        const bool tam = tamFaturalandi(index.row());
        option->backgroundBrush = tam ? QColor(0xc8, 0xf0, 0xc8) : QColor(0xf8, 0xcc, 0xcc);
        option->palette.setColor(QPalette::Text, tam ? QColor(0x10, 0x60, 0x10) : QColor(0xa0, 0x10, 0x10));
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

TfrmSiparisGiris& frmSiparisGiris()
{
    if (!g_frmSiparisGiris)
        g_frmSiparisGiris = new TfrmSiparisGiris;
    return *g_frmSiparisGiris;
}

void fnk_SiparisGirisKaydet(TEkranKaydi& k)
{
    // Registering builds no form; that happens when one of these functions is first called. In
    // calls for an order ft_FaturaID holds a SIPARISID: nonzero opens that order, 0 starts a new
    // one.
    k.frmSiparisGiris.form = [] { return static_cast<QWidget*>(&frmSiparisGiris()); };
    k.frmSiparisGiris.cagri = [](tfFaturaBaslik b, tfFormAcIT mod) {
        if (b.ft_FaturaID != 0)
            frmSiparisGiris().fnk_FaturaDUZELT(b, mod);
        else
            frmSiparisGiris().fnk_FaturaEKLE(b, mod);
    };
}

// setupUi has to come first, since the later steps take widgets from ui. The pages that need a
// stored order start hidden; fnk_FaturaEKLE or fnk_FaturaDUZELT then fills the form. The same form
// object serves one order after another, so what is set up here must not depend on a particular
// order.
TfrmSiparisGiris::TfrmSiparisGiris(QWidget* parent)
    : TBelgeGirisFormu(parent)
    , popCariSec(new QMenu(this))
    , popYeniSiparis(new QMenu(this))
    , popDonustur(new QMenu(this))
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmSiparisGiris>())
{
    ui->setupUi(this);
    setObjectName(u"frmSiparisGiris"_s);
    belgeKur(kutular(ui.get()), adoSiparisBaslik, u"tmrFormDurum"_s, u"siparis-giris1.ini"_s,
        { ui->edtEvrakNo, ui->edtUnvan, ui->edtAdres1, ui->edtSehir1, ui->edtIlce1, ui->edtVergiDairesi, ui->edtVergiNo,
            ui->edtPostaKodu });
    ui->btnFaturalandir->setIcon(fnk_Ikon(this, u"document-send"_s, QStyle::SP_ArrowRight));
    ui->btnYeniSiparis->setIcon(fnk_Ikon(this, u"document-new"_s, QStyle::SP_FileIcon));
    // The e-document, download and load buttons have no work on an order; copying is not offered.
    for (QToolButton* b : { ui->btnEDonusum, ui->btnIndir, ui->btnYukle })
        b->hide();
    ui->btnKopyaOlustur->hide();

    menuleriKur();
    baslikBagla();
    kalemGridiniKur();
    m_kalem = fnk_KalemAyrintiSayfasiniBagla(this, ui.get(), adoKalemler, tblIstisna, tblTevkifat);
    toplamGridleriniKur();

    connect(ui->btnKaydetBaslik, &QToolButton::clicked, this, &TfrmSiparisGiris::btnKaydetClick);
    connect(ui->btnFaturalandir, &QToolButton::clicked, this, &TfrmSiparisGiris::btnFaturalandirClick);
    fnk_YazmaKomutu({ ui->btnFaturalandir });
    // Invoicing writes an invoice.
    ekran::dugmeyiBagla(this, ui->btnFaturalandir, 403);
    connect(ui->btnPersonelSec, &QToolButton::clicked, this, &TfrmSiparisGiris::btnPersonelSecClick);
    connect(ui->btnPersonelTemizle, &QToolButton::clicked, this, &TfrmSiparisGiris::btnPersonelTemizleClick);
    sayfalariGoster(false);
}

TfrmSiparisGiris::~TfrmSiparisGiris()
{
    if (g_frmSiparisGiris == this)
        g_frmSiparisGiris = nullptr;
}

void TfrmSiparisGiris::menuleriKur()
{
    popCariSec->setObjectName(u"popCariSec"_s);
    connect(popCariSec->addAction(u"Cari Kart Seç"_s), &QAction::triggered, this,
        &TfrmSiparisGiris::mnCariKartSecClick);
    QAction* const cariEkle = popCariSec->addAction(u"Cari Ekle"_s);
    connect(cariEkle, &QAction::triggered, this, &TfrmSiparisGiris::mnCariEkleClick);
    QAction* const cariDuzelt = popCariSec->addAction(u"Mevcut Cari Düzelt"_s);
    connect(cariDuzelt, &QAction::triggered, this, &TfrmSiparisGiris::mnCariDuzeltClick);
    // "Cari Ekle" only while the order has no account; the card only to a user the accounts area
    // is open to.
    ekran::dugmeyiBagla(this, cariDuzelt, 104);
    connect(popCariSec, &QMenu::aboutToShow, this, [this, cariEkle] {
        cariEkle->setVisible(cariId() == 0 && fnk_EkranGorunur(104));
    });
    ui->btnCariSec->setMenu(popCariSec);

    popYeniSiparis->setObjectName(u"popYeniSiparis"_s);
    popDonustur->setObjectName(u"popDonustur"_s);
    for (int kod : { 0, 1 }) {
        connect(popYeniSiparis->addAction(fnk_SiparisTurAdi(kod) + u" EKLE"_s), &QAction::triggered, this,
            [this, kod] { mnYeniSiparisClick(kod); });
        connect(popDonustur->addAction(u"siparişi "_s + fnk_SiparisTurAdi(kod) + u" şeklinde değiştir"_s),
            &QAction::triggered, this, [this, kod] { mnDonusturClick(kod); });
    }
    ui->btnYeniSiparis->setMenu(popYeniSiparis);
    ui->btnDonustur->setMenu(popDonustur);

    popYazdir->setObjectName(u"popYazdir"_s);
    const QStringList yazdir = fnk_SiparisYazdirMenusu();
    // The position in fnk_SiparisYazdirMenusu is handed on with fnk_SiparisYazdir as the user's
    // choice, so the menu list and the printing must keep the same order.
    for (int i = 0; i < yazdir.size(); ++i)
        connect(popYazdir->addAction(yazdir[i]), &QAction::triggered, this, [this, i] { mnYazdirClick(i); });
    ui->btnYazdir->setMenu(popYazdir);
}

void TfrmSiparisGiris::baslikBagla()
{
    m_baslik = new ui::FieldBinder(&adoSiparisBaslik, this);
    ui::FieldBinder& b = *m_baslik;
    fnk_BelgeBaslikKutulariniBagla(this, ui.get(), b, adoSiparisBaslik, adoDepo);
    b.bind(ui->edtPostaKodu, u"POSTAKODU"_s);
    b.bind(ui->edtSiparisNotu, u"SIPARIS_NOTE"_s);
    b.bind(ui->edtPersonelAdi, u"PERSONELADI"_s);
    connect(ui->cbParaBirimi, &ui::LookupComboBox::keyChosen, this, [this](const QVariant&) {
        // The amount in words follows the currency.
        fnk_BaslikParaBirimiSozleri(adoSiparisBaslik);
        basligiYansit();
    });
    saatKutusunuBagla(ui->edtSaat, false);
    connect(&adoSiparisBaslik, &db::RowSet::dataReset, this, [this] { basligiYansit(); });
}

// What no binder shows: the ids, the time, the currency label and the status.
void TfrmSiparisGiris::basligiYansit()
{
    // A new order counts as present while its dataset is still empty, because the row is in
    // Insert. With no row at all, alan gives an empty QVariant, so the ids read 0 and the currency
    // stays blank instead of showing the previous order's. For the currency TL the rate label
    // reads "1 TL =".
    const bool var = adoSiparisBaslik.active()
        && (!adoSiparisBaslik.isEmpty() || adoSiparisBaslik.state() == db::RowSet::State::Insert);
    const auto alan = [&](const QString& f) { return var ? adoSiparisBaslik.fieldByName(f)->value() : QVariant(); };
    ui->lblCariId->setText(QString::number(alan(u"CARIID"_s).toInt()));
    ui->lblDepoId->setText(QString::number(alan(u"DEPOID"_s).toInt()));
    ui->lblPersonelId->setText(QString::number(alan(u"PERSONELID"_s).toInt()));
    saatiGoster(ui->edtSaat);
    const QString pb = alan(u"PARABIRIMID"_s).toString();
    ui->lblKurBirim->setText(u"1 "_s + pb + u" ="_s);
    ui->lblParaBirimi->setText(pb);
    ui->lblDurum->setText(fnk_SiparisDurumMetni(alan(u"FATURALANDI_DURUMID"_s).toInt()));
    ui->lblSiparisTutari->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, alan(u"CALC_NETTUTAR"_s).toDouble()));
}

// Gives 0 when the header is closed or has neither a row nor an edit under way; the form treats 0
// as no stored order. A row being inserted is read like any other, so code that must know whether
// the order is stored checks the Insert state too, as tmrFormDurumTimer does.
int TfrmSiparisGiris::siparisId() const
{
    if (!adoSiparisBaslik.active() || (adoSiparisBaslik.isEmpty() && !fnk_Duzenlemede(adoSiparisBaslik)))
        return 0;
    return adoSiparisBaslik.fieldByName(u"SIPARISID"_s)->asInteger();
}

// This flag, not FATURALANDI_DURUMID, locks the form. The totals step writes the status and not
// the flag, and the flag is read from the header as last opened, so a change made elsewhere shows
// after the header is reopened.
bool TfrmSiparisGiris::faturalandi() const
{
    return adoSiparisBaslik.active() && !adoSiparisBaslik.isEmpty()
        && adoSiparisBaslik.fieldByName(u"FATURALANDI"_s)->asBoolean();
}

// ---- opening

void TfrmSiparisGiris::ayarlariUygula()
{
    fnk_BelgeGridBicimleri(ui.get());
    ui::DataGrid* g = ui->grdKalemler;
    // On the first opening the grid has no columns set up yet; kalemKolonlariniKur then loads the
    // same settings after building them.
    if (m_kolonlarKuruldu)
        TFonk::CxIniKaydetYukle(g, u"siparis-giris1.ini"_s, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itDuzeltEkle);
}

void TfrmSiparisGiris::acilisHazirla()
{
    acilisBaslangici();
    // Nothing but saving, printing and closing works until the form state says otherwise.
    for (QToolButton* b : { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnFaturalandir, ui->btnBarkod,
             ui->btnYeniSiparis, ui->btnDonustur })
        b->setEnabled(false);
    sayfalariGoster(false);
    ui->pcAltToplam->setCurrentWidget(ui->tsAltToplamlar);
    ayarlariUygula();
    ui->pcBaslik->setCurrentWidget(ui->tsSiparisBilgileri);
    listeleriYukle();
}

// The header is opened on id 0 to get an empty, active dataset, and the new row is appended and
// given its defaults there. Lines and linked invoices are reopened as well, because the form may
// still hold those of the order shown before.
int TfrmSiparisGiris::fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vFormAcIT)
    acilisHazirla();
    m_islemKodu = vFaturaInfo.ft_IslemKodu;
    m_duzelt = false;
    fnk_SiparisBaslikAc(adoSiparisBaslik, 0);
    m_yukleniyor = true;
    adoSiparisBaslik.append();
    const TDepoBilgisi depo = seciliDepo();
    fnk_SiparisBaslikVarsayilanlari(adoSiparisBaslik, m_islemKodu, vFaturaInfo.ft_CariID, depo.depoId, depo.depoAdi);
    m_yukleniyor = false;
    m_baslik->refresh();
    basligiYansit();
    kalemleriAc();
    bagliFaturalariAc();
    // A new order has no lines yet: its totals show 0,00, none of the previous order's stay.
    tmrBakiyeHesapla->stop();
    toplamlariGoster(TFaturaToplamlari {}, 0);
    ozetleriAc();
    tmrFormDurum->start();
    if (isHidden())
        show();
    basligiGoster();
    yeniBaslikHazir();
    return 0;
}

// ft_FaturaID carries the order's id. The caption is written after the load, because m_islemKodu,
// which decides between received and given, is read from the stored header.
int TfrmSiparisGiris::fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vFormAcIT)
    acilisHazirla();
    m_duzelt = true;
    yenidenYukle(vFaturaInfo.ft_FaturaID);
    if (isHidden())
        show();
    basligiGoster();
    return 0;
}

// The steps depend on each other: the lists the header points into come first, then the header,
// and after it the lines and linked invoices, which are read for siparisId(). When no such order
// exists the header is empty and m_islemKodu keeps its last value.
void TfrmSiparisGiris::yenidenYukle(int vSiparisID)
{
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    fnk_CanliDepolariAc(adoDepo);
    fnk_SiparisBaslikAc(adoSiparisBaslik, vSiparisID);
    if (!adoSiparisBaslik.isEmpty())
        m_islemKodu = adoSiparisBaslik.fieldByName(u"ISLEMKODU"_s)->asInteger();
    basligiYansit();
    kalemleriAc();
    bagliFaturalariAc();
    tmrFormDurum->start();
}

void TfrmSiparisGiris::basligiGoster()
{
    ui->lblBaslik->setText(fnk_SiparisBasligi(m_islemKodu, m_duzelt ? u"Düzelt"_s : u"Ekle"_s));
    setWindowTitle(fnk_SiparisSekmeAdi(m_islemKodu));
    fnk_SekmeBasliginiYaz(this);
}

// ---- the header check and the store

bool TfrmSiparisGiris::baslikKontrol()
{
    if (!adoSiparisBaslik.active())
        return false;
    const TFaturaBaslikKontrolu k = fnk_FaturaBaslikKontrol(adoSiparisBaslik);
    balonlariGoster(k);
    return k.gecti;
}

// A place without a case of its own points at the account button. The page with the boxes is
// brought to the front first, as a balloon for a box on a hidden page would have nothing visible
// to point at.
void TfrmSiparisGiris::balonlariGoster(const TFaturaBaslikKontrolu& k)
{
    for (const TFaturaBalon& b : k.balonlar) {
        QWidget* w = ui->btnCariSec;
        if (b.yer == TFaturaKontrolYeri::FaturaNo)
            w = ui->edtEvrakNo;
        else if (b.yer == TFaturaKontrolYeri::Unvan)
            w = ui->edtUnvan;
        else if (b.yer == TFaturaKontrolYeri::VergiNo)
            w = ui->edtVergiNo;
        ui->pcBaslik->setCurrentWidget(ui->tsSiparisBilgileri);
        TFonk::fnk_UyariVerBalon(w, b.metin, u"FATURA"_s, 4000);
    }
}

// Stores the header without the header check or the done message of btnKaydetClick; cariKopyala
// uses it to store a chosen account at once. False when a box is invalid, no row is present or the
// store failed.
bool TfrmSiparisGiris::baslikKaydet()
{
    if (!fnk_KutularGecerli(ui->pcBaslik))
        return false;
    if (!adoSiparisBaslik.active() || (adoSiparisBaslik.isEmpty() && !fnk_Duzenlemede(adoSiparisBaslik)))
        return false;
    const TDepoBilgisi depo = seciliDepo();
    if (!fnk_SiparisBaslikKaydet(adoSiparisBaslik, depo.depoId, depo.depoAdi))
        return false;
    // The id is read before the call closes the dataset. Reopening then shows the row as it was
    // stored, not as it was typed.
    fnk_SiparisBaslikAc(adoSiparisBaslik, adoSiparisBaslik.fieldByName(u"SIPARISID"_s)->asInteger());
    basligiYansit();
    tmrFormDurum->start();
    return true;
}

void TfrmSiparisGiris::btnKaydetClick()
{
    if (!fnk_KutularGecerli(ui->pcBaslik))
        return;
    if (!adoSiparisBaslik.active() || faturalandi())
        return;
    const TDepoBilgisi depo = seciliDepo();
    const TFaturaKaydetSonucu r = fnk_SiparisKaydet(adoSiparisBaslik, depo.depoId, depo.depoAdi);
    // Refreshed before the result is looked at: the tax-number lookup may have changed the header
    // even when the check stops the save.
    basligiYansit();
    balonlariGoster(r.kontrol);
    if (!r.kaydedildi)
        return;
    fnk_SiparisBaslikAc(adoSiparisBaslik, adoSiparisBaslik.fieldByName(u"SIPARISID"_s)->asInteger());
    basligiYansit();
    tmrFormDurum->start();
    // A line its check refused stays on screen to be corrected, and the save is not told as done.
    if (adoKalemler.active() && fnk_Duzenlemede(adoKalemler) && !adoKalemler.post())
        return;
    // The current line's id is taken before the reopen so the cursor returns to it; 0 leaves the
    // cursor where the open puts it. The post above has to come first, because kalemleriAc cancels
    // a line still being edited and the typed values would be lost.
    kalemleriAc(adoKalemler.active() && !adoKalemler.isEmpty()
            ? adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger()
            : 0);
    // Told once the header and the line are stored.
    Dialogs::message(fnk_SiparisKaydedildiMetni());
}

bool TfrmSiparisGiris::numaraVer()
{
    if (!adoSiparisBaslik.active() || faturalandi())
        return false;
    fnk_SiparisNoVer(adoSiparisBaslik);
    return true;
}

// ---- the account

void TfrmSiparisGiris::cariKopyala(int id)
{
    // Choosing, adding and editing an account all end here. An id of 0 or less changes nothing.
    // After the copy the header is stored at once, which turns a new order into a stored one and
    // lets lines be added; that is why the callers have no save of their own.
    if (id <= 0 || !adoSiparisBaslik.active())
        return;
    if (!fnk_CariBasligaKopyala(adoSiparisBaslik, id, true))
        return;
    basligiYansit();
    baslikKaydet();
}

void TfrmSiparisGiris::mnCariKartSecClick()
{
    if (faturalandi())
        return;
    cariKopyala(cariKartiSec());
}

// Takes the text in the boxes, not the dataset's values, so the account card gets what the user
// sees, typed but unposted text included.
tfCariInfo TfrmSiparisGiris::kutulardakiCari() const
{
    tfCariInfo c;
    c.ck_CariID = cariId();
    c.ck_Unvan = ui->edtUnvan->text();
    c.ck_Adres = ui->edtAdres1->text();
    c.ck_Sehir = ui->edtSehir1->text();
    c.ck_Ilce = ui->edtIlce1->text();
    c.ck_VergiNo = ui->edtVergiNo->text();
    c.ck_VergiD = ui->edtVergiDairesi->text();
    return c;
}

void TfrmSiparisGiris::mnCariEkleClick()
{
    if (faturalandi() || !adoSiparisBaslik.active())
        return;
    tfCariInfo c = kutulardakiCari();
    c.ck_CariID = 0;
    const tfCariInfo r = CariKartGirisleri().fnk_CARIEKLE(c);
    if (r.ck_CariID > 0)
        cariKopyala(r.ck_CariID);
}

void TfrmSiparisGiris::mnCariDuzeltClick()
{
    if (faturalandi() || !adoSiparisBaslik.active())
        return;
    const tfCariInfo r = CariKartGirisleri().fnk_CARIDUZELT(kutulardakiCari());
    if (r.ck_CariID > 0)
        cariKopyala(r.ck_CariID);
}

void TfrmSiparisGiris::btnPersonelSecClick()
{
    if (faturalandi() || !adoSiparisBaslik.active())
        return;
    if (fnk_FaturaPersonelSec(adoSiparisBaslik))
        basligiYansit();
}

void TfrmSiparisGiris::btnPersonelTemizleClick()
{
    if (faturalandi() || !adoSiparisBaslik.active())
        return;
    fnk_FaturaPersonelTemizle(adoSiparisBaslik);
    basligiYansit();
}

// ---- new order, kind change

void TfrmSiparisGiris::mnYeniSiparisClick(int islemKodu)
{
    if (!fnk_SiparisYeniSor(adoSiparisBaslik, islemKodu))
        return;
    tfFaturaBaslik b;
    b.ft_IslemKodu = islemKodu;
    b.ft_tarih = QDateTime::currentDateTime();
    fnk_FaturaEKLE(b, faitYeniEkle);
}

// Everything pending is settled before the kind changes: the waiting totals step is run, and an
// open line must leave its edit or the command stops. The change rewrites the lines in the
// database, so afterwards header and lines are read again and the caption, which names the kind,
// is rewritten.
void TfrmSiparisGiris::mnDonusturClick(int islemKodu)
{
    if (faturalandi() || siparisId() == 0 || cariId() == 0)
        return;
    fnk_BekleyenHesabiYap();
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    if (!fnk_SiparisTuruDegistir(adoSiparisBaslik, islemKodu))
        return;
    yenidenYukle(siparisId());
    basligiGoster();
}

// ---- the form state

void TfrmSiparisGiris::sayfalariGoster(bool kayitli)
{
    for (QWidget* s : { ui->tsKalemAyrinti, ui->tsParaBirimi, ui->tsEkBilgiler })
        ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(s), kayitli);
}

// Sets the form in layers: first what a stored or a new order allows, then the lock of an invoiced
// one on top. The lock has to stay last, as it takes back what the lines above enable. The timer
// is stopped on entry, so each start gives one run.
void TfrmSiparisGiris::tmrFormDurumTimer()
{
    tmrFormDurum->stop();
    // Turned on again on every pass because the lock below turns it off, and the next order opened
    // in this form may not be invoiced.
    ui->pnlCari->setEnabled(true);
    // An order being inserted counts as new even if its id field holds a value. A stored one in
    // Edit still counts as stored, so typing in the header does not close the line commands.
    const bool kayitli = adoSiparisBaslik.active() && adoSiparisBaslik.state() != db::RowSet::State::Insert
        && siparisId() != 0;
    const QList<QToolButton*> araclar { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnKaydet,
        ui->btnFaturalandir, ui->btnYazdir, ui->btnBarkod, ui->btnKapat };
    for (QToolButton* b : araclar)
        b->setEnabled(kayitli);
    if (!kayitli)
        for (QToolButton* b : { ui->btnKaydet, ui->btnYazdir, ui->btnKapat })
            b->setEnabled(true);
    ui->btnDonustur->setEnabled(kayitli);
    ui->btnYeniSiparis->setEnabled(kayitli);
    ui->btnKaydetBaslik->setEnabled(true);
    ui->pnlKalemAyrinti->setEnabled(kayitli);
    ui->grpTevkifat->setEnabled(kayitli);
    TFonk::CxDuzenleme(ui->grdKalemler, kayitli ? itDuzeltEkle : itSaltOkunur);
    sayfalariGoster(kayitli);
    if (!kayitli) {
        ui->pnlBarkod->hide();
        ui->btnBarkod->setChecked(false);
    }
    m_baslik->setReadOnly(false);
    ui->grdKalemler->model()->setReadOnly(!kayitli);
    if (faturalandi()) {
        for (QToolButton* b : araclar)
            b->setEnabled(b == ui->btnKapat || b == ui->btnYazdir);
        for (QToolButton* b : { ui->btnKaydetBaslik, ui->btnDonustur, ui->btnYeniSiparis, ui->btnEvrakNo })
            b->setEnabled(false);
        TFonk::CxDuzenleme(ui->grdKalemler, itSaltOkunur);
        ui->grdKalemler->model()->setReadOnly(true);
        ui->pnlKalemAyrinti->setEnabled(false);
        ui->grpTevkifat->setEnabled(false);
        ui->pnlCari->setEnabled(false);
        m_baslik->setReadOnly(true);
    }
}

// ---- lines

void TfrmSiparisGiris::kalemGridiniKur()
{
    kalemKomutlariniKur(fnk_SiparisKalemEkleStokId, fnk_SiparisKalemEkleBarkod, fnk_SiparisKalemSil,
        [this](int id) { kalemleriAc(id); });
    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&adoKalemler);
    // Returns the cell function for a quantity and its unit. Both field names are captured by
    // value, since the function lives on in the model after this method ends.
    const auto miktarMetni = [](const QString& miktar, const QString& birim) {
        return [miktar, birim](const db::DatasetModel& m, int row, const QVariant&) -> QVariant {
            return fnk_FaturalanmisMiktarMetni(m.fieldValue(row, miktar), m.fieldValue(row, birim).toString());
        };
    };
    // The first column pairs the sum in the line's unit with STOKBIRIM2, the second the base-unit
    // sum with STOKBIRIM. Crossing them would put the wrong unit beside the number: 2 boxes of 12
    // pieces are 2 in the line's unit and 24 in the base unit.
    g->model()->addComputedColumn(kFaturalanmis, miktarMetni(u"SUM_MIKTAR2_FTRLANAN"_s, u"STOKBIRIM2"_s));
    g->model()->addComputedColumn(kFaturalanmis1, miktarMetni(u"SUM_MIKTAR_FTRLANAN"_s, u"STOKBIRIM"_s));
    m_delege = new TSiparisKalemDelegesi(nullptr, g->view());
    // Compared in the line's unit, like the column it colours: 5 invoiced of MIKTAR2 5 is green, 3
    // of 5 is red.
    m_delege->tamFaturalandi = [g](int row) {
        return fnk_SiparisKalemTamFaturalandi(
            g->model()->fieldValue(row, u"SUM_MIKTAR2_FTRLANAN"_s), g->model()->fieldValue(row, u"MIKTAR2"_s));
    };
    m_grid.kur(
        this, g, adoStokAra, m_delege, m_komutlar,
        [this](db::RowSet& r) { fnk_SiparisKalemVarsayilanlari(r, adoSiparisBaslik); }, fnk_SiparisKalemKaydet,
        [this] {
            // The totals step runs at once, and the timer is started after it. The order cannot be
            // swapped: the step stops the timer on entry, so an earlier start would be lost.
            tmrBakiyeHesaplaTimer();
            tmrBakiyeHesapla->start();
        });
    g->view()->viewport()->installEventFilter(this);
    for (const QString& f : { u"HSB_KDVTutar"_s, u"HSB_AraToplam_KDVHaric"_s, u"HSB_KalemIskToplamTutar"_s,
             u"HSB_TopFiyat_KDVDahil"_s })
        g->setFooterSummary(f, ui::FooterSummary::Sum);
}

void TfrmSiparisGiris::kalemKolonlariniKur()
{
    ui::DataGrid* g = ui->grdKalemler;
    // Done once, at the first open that yields columns. If that open failed there are none, the
    // flag stays down and the next open tries again.
    if (m_kolonlarKuruldu || g->columnFields().isEmpty())
        return;
    m_kolonlarKuruldu = true;
    // A list of what may be typed, not of what is locked: a column added to the query later is
    // read-only until it is named here.
    const QStringList yazilanlar { u"STOKADI"_s, u"MIKTAR2"_s, u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"KDVDAHIL"_s,
        u"KDVORAN"_s, u"ISKORAN1"_s, u"ISKORAN2"_s, u"ISKORAN3"_s, u"ISKORAN4"_s, u"ISKORAN5"_s, u"MIKTAR"_s,
        u"BFIYAT"_s, u"ACIKLAMA"_s, u"TEVKIFATKULLAN"_s, u"TEVKIFATPAYORAN"_s, u"TEVKIFATPAYDAORAN"_s };
    for (const QString& f : g->columnFields())
        if (!yazilanlar.contains(f, Qt::CaseInsensitive))
            g->setColumnReadOnly(f, true);
    fnk_GridKolonlariniKur(g,
        { { u"STOKADI"_s, u"MAL VEYA HİZMET ADI"_s, 236 }, { kFaturalanmis, kFaturalanmis, 140 },
            { u"MIKTAR2"_s, u"MİKTAR"_s, 64 }, { u"STOKBIRIM2"_s, u"BİRİM"_s, 70 },
            { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 100 }, { u"KDVDAHIL"_s, u"KDV Dahil"_s, 68 },
            { u"KDVORAN"_s, u"KDV %"_s, 55 }, { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s, 90 },
            { u"HSB_AraToplam_KDVHaric"_s, u"ARA TOPLAM"_s, 100 }, { u"ISKORAN1"_s, u"İSK1 %"_s, 60 },
            { u"HSB_KalemIskToplamTutar"_s, u"İSKONTO TUTAR"_s, 100 },
            // The stored net amount by the same arithmetic, live while the line is typed.
            { u"HSB_TopFiyat_KDVDahil"_s, u"NET TUTAR"_s, 110 } });
    // Hidden, for the user to switch on.
    for (const auto& [alan, baslik] : { std::pair { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
             std::pair { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s }, std::pair { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s },
             std::pair { u"STOKKODUTXT"_s, u"STOK KODU"_s }, std::pair { u"BARKOD"_s, u"BARKOD"_s },
             std::pair { u"EVRAKNO"_s, u"EVRAK NO"_s }, std::pair { u"TARIH"_s, u"TARİH"_s },
             std::pair { u"UNVAN"_s, u"CARİ UNVAN"_s }, std::pair { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s },
             std::pair { u"PARABIRIMID"_s, u"P.B."_s }, std::pair { u"TEVKIFATKULLAN"_s, u"TEVKİFAT KULLAN"_s },
             std::pair { u"TEVKIFAT_KODU"_s, u"TEVK.KODU"_s }, std::pair { u"TEVKIFATPAYORAN"_s, u"TEVK. PAY"_s },
             std::pair { u"TEVKIFATPAYDAORAN"_s, u"TEVK. PAYDA"_s }, std::pair { u"DEPOADI"_s, u"DEPO ADI"_s },
             std::pair { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s }, std::pair { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
             std::pair { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s }, std::pair { u"STOKBIRIMKODU2"_s, u"2.Birim Kodu"_s },
             std::pair { u"STOKBIRIM2_KATSAYI"_s, u"Birim Katsayı"_s },
             std::pair { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"Birim İşlem"_s } })
        g->setColumnCaption(alan, baslik);
    g->setColumnVisible(kFaturalanmis1, false);
    // Loaded last, so the user's saved layout wins over the captions, widths and hidden columns
    // set above.
    TFonk::CxIniKaydetYukle(g, u"siparis-giris1.ini"_s, u"YUKLE"_s);
}

void TfrmSiparisGiris::kalemleriAc(int konumId)
{
    m_yukleniyor = true;
    if (adoKalemler.active() && fnk_Duzenlemede(adoKalemler))
        adoKalemler.cancel();
    try {
        fnk_SiparisKalemleriAc(adoKalemler, siparisId());
    } catch (...) {
        ui::reportCurrentException();
    }
    m_yukleniyor = false;
    kalemKolonlariniKur();
    ui::DataGrid* g = ui->grdKalemler;
    // Looked up after every open, since the delegate compares column numbers and an open may
    // change them.
    m_delege->stokAdiKolonu = g->model()->columnOfField(u"STOKADI"_s);
    m_delege->faturalanmisKolonu = g->model()->columnOfComputed(kFaturalanmis);
    if (konumId > 0 && adoKalemler.active())
        adoKalemler.locate(u"CARIHAREKETID"_s, konumId);
    // Opening a stored order also starts the totals step, which stores the totals and status anew
    // and copies the header values to the lines, unless the screen is read-only.
    if (siparisId() > 0)
        tmrBakiyeHesapla->start();
}

// A saved order with an account and no lines offers an empty line when the mouse enters the grid.
void TfrmSiparisGiris::bosKalemEkle()
{
    // Adds a line just when nothing is being typed and the order is stored, has an account and is
    // not invoiced. The row exists in the dataset alone until it is posted, and a reopen by
    // kalemleriAc cancels it.
    if (!adoKalemler.active() || !adoKalemler.isEmpty() || adoKalemler.state() != db::RowSet::State::Browse
        || siparisId() == 0 || cariId() == 0 || duzenleniyor() || faturalandi())
        return;
    adoKalemler.append();
}

// ---- totals, summaries, linked invoices, printing, invoicing

void TfrmSiparisGiris::toplamGridleriniKur()
{
    fnk_OzetGridiKur(ui->grdBagliFatura, &adoBagliFaturalar);
    QTableView* v = ui->grdBagliFatura->view();
    // The cells hold no value; the column exists to give the button delegate a place. The view is
    // made the delegate's parent because setItemDelegateForColumn does not take ownership.
    const int kolon = ui->grdBagliFatura->model()->addComputedColumn(
        kFaturayaGit, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    v->setItemDelegateForColumn(kolon, new TDugmeHucresi(kFaturayaGit, [this](int row) { btnFaturayaGitClick(row); }, v));
}

void TfrmSiparisGiris::tmrBakiyeHesaplaTimer()
{
    tmrBakiyeHesapla->stop();
    if (siparisId() == 0)
        return;
    TFaturaToplamlari t;
    int durum = 0;
    if (!fnk_SiparisHesapZinciri(adoSiparisBaslik, &t, &durum))
        return;
    toplamlariGoster(t, durum);
    ozetleriAc();
}

// The totals step updates the header table with a statement of its own and does not refresh
// adoSiparisBaslik, so the amount and status labels are set from its result here. lblKdvTutar
// takes the _Brut value and lblTevkifatliKdv takes calc_KDVTutar; lblNetTutar and lblSiparisTutari
// show the same sum.
void TfrmSiparisGiris::toplamlariGoster(const TFaturaToplamlari& t, int durum)
{
    const QString desen = Ayarlar().EdtSayiFormatTutar;
    const auto yaz = [&](QLabel* l, double d) { l->setText(formatFloat(desen, d)); };
    yaz(ui->lblTutar, t.calc_AraToplam);
    yaz(ui->lblKdvTutar, t.calc_KDVTutar_Brut);
    yaz(ui->lblNetTutar, t.calc_TopFiyat_KDVDahil);
    yaz(ui->lblKalemIsk, t.calc_KalemIskToplamTutar);
    yaz(ui->lblGenelIsk, t.calc_GenelIskToplamTutar);
    yaz(ui->lblTevkifat, t.calc_TevkifatTutar);
    yaz(ui->lblTevkifatliKdv, t.calc_KDVTutar);
    yaz(ui->lblOdenen, 0);
    yaz(ui->lblSiparisTutari, t.calc_TopFiyat_KDVDahil);
    ui->lblDurum->setText(fnk_SiparisDurumMetni(durum));
}

// The three summaries use the same order-line condition as the stored totals, so they cover the
// same rows. They share one try: after a failed query the ones behind it are not read. Captions
// are set after the queries, because the columns come from them.
void TfrmSiparisGiris::ozetleriAc()
{
    const int id = siparisId();
    try {
        TFonkDB::fnk_rsDataSQL(adoKDVListe, fnk_KdvOzetiSorgusu(fnk_SiparisKalemKosulu()), { id });
        TFonkDB::fnk_rsDataSQL(adoIskontoListe, fnk_IskontoOzetiSorgusu(fnk_SiparisKalemKosulu()), { id });
        TFonkDB::fnk_rsDataSQL(adoTevkifatListe, fnk_TevkifatOzetiSorgusu(fnk_SiparisKalemKosulu()), { id });
    } catch (...) {
        ui::reportCurrentException();
    }
    ui->grdKdvOzet->setColumnCaption(u"KDVORAN"_s, u"KDV %"_s);
    ui->grdKdvOzet->setColumnCaption(u"CALC_TOPKDVTUTAR"_s, u"KDV TUTAR"_s);
    ui->grdKdvOzet->setColumnCaption(u"CALC_VERGIMATRAHI"_s, u"MATRAH"_s);
    ui->grdIskontoOzet->setColumnCaption(u"CALC_TOP_KALEMISK"_s, u"İSKONTO TUTAR"_s);
    ui->grdTevkifatOzet->setColumnCaption(u"CALC_TOPTEVKIFATTUTAR"_s, u"TEVKİFAT TUTAR"_s);
}

void TfrmSiparisGiris::bagliFaturalariAc()
{
    const int id = siparisId();
    // Closed, not left alone: the form is reused, and a new order must not show the invoices of
    // the one before it.
    if (id == 0) {
        adoBagliFaturalar.close();
        return;
    }
    try {
        TFonkDB::fnk_rsDataSQL(adoBagliFaturalar, fnk_SiparisBagliFaturalarSorgusu(), { id });
    } catch (...) {
        ui::reportCurrentException();
        return;
    }
    fnk_GridKolonlariniKur(ui->grdBagliFatura,
        { { u"TARIH"_s, u"FATURA TARİHİ"_s, 110 }, { u"EVRAKNO"_s, u"FATURA NO"_s, 140 },
            { kFaturayaGit, kFaturayaGit, 110 } });
    ui->grdBagliFatura->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
}

void TfrmSiparisGiris::btnFaturayaGitClick(int row)
{
    db::DatasetModel* m = ui->grdBagliFatura->model();
    if (row < 0 || row >= m->rowCount())
        return;
    fnk_SiparisFaturayaGit(m->fieldValue(row, u"FATURAID"_s).toInt());
}

void TfrmSiparisGiris::mnYazdirClick(int menuSirasi)
{
    belgeYazdir(fnk_SiparisYazdir, menuSirasi);
}

void TfrmSiparisGiris::btnFaturalandirClick()
{
    // The invoicing window is given just the id and reads the order from the database, so a line
    // or header still being typed would be missing from the invoice. Such an order is turned away
    // before the window opens.
    if ((adoKalemler.active() && (fnk_Duzenlemede(adoKalemler) || adoKalemler.modified())) || duzenleniyor()
        || siparisId() == 0) {
        Dialogs::message(u"Sipariş Kaydedilmemiş. Kayıt işlemi yapıldıktan sonra Faturalandırabilirsiniz"_s);
        return;
    }
    fnk_BekleyenHesabiYap();
    const int id = siparisId();
    SiparisGirisleri().fnk_SipFaturaLandir(id);
    // Reloaded whatever the window answers. This brings in the invoiced flag, the invoiced
    // quantities and the linked invoices as they now stand, and the form state timer it starts
    // then locks or opens the commands to match.
    yenidenYukle(id);
}
