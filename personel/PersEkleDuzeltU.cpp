// The personnel card window: see PersEkleDuzeltU.h. The rules are in personel/PersKartKurallari.h.
#include "personel/PersEkleDuzeltU.h"

#include "cari/CariBakiye.h"
#include "cari/KartPenceresi.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "personel/PersKartKurallari.h"
#include "personel/PersonelGiris.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_PersEkleDuzeltU.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace {
TfrmPersEkleDuzelt* g_frmPersEkleDuzelt = nullptr;
}

TfrmPersEkleDuzelt& frmPersEkleDuzelt()
{
    if (!g_frmPersEkleDuzelt)
        g_frmPersEkleDuzelt = new TfrmPersEkleDuzelt;
    return *g_frmPersEkleDuzelt;
}

void fnk_PersEkleDuzeltKaydet(TEkranKaydi&)
{
    // Only the function is registered here; the window itself is built when a card is first opened
    // through it.
    PersonelGirisleri().fnk_PersKartShowForm
        = [](int cariId, tfFormAcIT mod) { return frmPersEkleDuzelt().fnk_ShowForm(cariId, mod); };
}

// The order matters: the datasets get their columns, setupUi makes the controls, and then the
// binder joins the two by column name. The card to show comes later, through fnk_Hazirla.
TfrmPersEkleDuzelt::TfrmPersEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPersEkleDuzelt>())
{
    fnk_PersKartAlanlariKur(adoCari);
    // The same defaults serve rows begun through the dataset's new-record hook and those begun by
    // fnk_PersKartYeni.
    adoCari.onNewRecord = fnk_PersKartVarsayilanlari;
    adoGrup.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrup.addField(u"GRUPADI"_s, db::FieldType::String, 100);
    fnk_GrupAdiBagla(this, adoCari, adoGrup);
    fnk_BakiyeOzetAlanlariKur(adoBakiye);

    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoCari, this);
    fnk_KartKutulariniBagla(m_binder, this);
    // Takes the address of m_yukleniyor rather than its value, so the flag can be read as it
    // stands at the time.
    new TMaskeliTelefon(ui->edtTel2, &adoCari, u"TEL2"_s, u"0(999)000-0000;_"_s, &m_yukleniyor);
    m_binder->bind(ui->cbGrup, u"GRUP_ID1"_s, &adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->chkSikKullanilan, u"SIKKULLANILAN"_s);
    // Both boxes show and set the one "left" mark.
    m_binder->bind(ui->chkEskiCari, u"ESKICARI"_s);
    m_binder->bind(ui->chkIstenAyrildi, u"ESKICARI"_s);
    m_binder->bind(ui->edtMaas, u"PRS_MAAS"_s);
    fnk_TutarKutusuKur(ui->edtMaas);
    m_binder->bind(ui->edtMaasGunu, u"PRS_MAASGUNU"_s);
    m_binder->bind(ui->edtIseBaslama, u"PRS_ISEBASLAMATARIHI"_s);
    m_binder->bind(ui->edtIstenCikis, u"PRS_ISTENCIKISTARIHI"_s);

    // This grid and the result page's grdSonuc share adoBakiye, so one run of fnk_BakiyeHesapla
    // fills both.
    ui->grdBakiye->setDataSet(&adoBakiye);
    fnk_BakiyeSekmesiSutunlari(ui->grdBakiye);
    ui->grdSonuc->setDataSet(&adoBakiye);
    fnk_OzetSutunlari(ui->grdSonuc,
        { { u"PARABIRIMID", u"BİRİM", 60 }, { u"CALC_BORCBAKIYE", u"BORÇ BAKİYESİ", 105 },
            { u"CALC_ALACAKBAKIYE", u"ALACAK BAKİYESİ", 105 }, { u"SENET_BORC", u"SENET BORCU", 95 },
            { u"SENET_ALACAK", u"SENET ALACAĞI", 95 }, { u"CEK_BORC", u"ÇEK BORCU", 95 },
            { u"CEK_ALACAK", u"ÇEK ALACAĞI", 95 } });
    // The summary boxes follow the current currency line, so they are refreshed both when the line
    // changes and when the dataset is filled anew.
    connect(&adoBakiye, &db::RowSet::currentChanged, this, &TfrmPersEkleDuzelt::ozetKutulariniGoster);
    connect(&adoBakiye, &db::RowSet::dataReset, this, &TfrmPersEkleDuzelt::ozetKutulariniGoster);

    // Pairs each button with its command for the loop below; a new command button needs one more
    // line here.
    const std::pair<QAbstractButton*, void (TfrmPersEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmPersEkleDuzelt::btnKaydetClick },
        { ui->btnKodVer, &TfrmPersEkleDuzelt::btnKodVerClick },
        { ui->btnPersonelGruplar, &TfrmPersEkleDuzelt::btnPersonelGruplarClick },
        { ui->btnResimYukle, &TfrmPersEkleDuzelt::btnResimYukleClick },
        { ui->btnResimTemizle, &TfrmPersEkleDuzelt::btnResimTemizleClick },
        { ui->btnTekrarHesapla, &TfrmPersEkleDuzelt::fnk_BakiyeHesapla },
        { ui->btnYazdir, &TfrmPersEkleDuzelt::btnYazdirClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // Both buttons take the same way out as Esc, which QDialog also turns into reject.
    for (QAbstractButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);

    // The balance page's period only chooses what is shown.
    fnk_OkumaKomutu({ ui->btnTekrarHesapla, ui->chkTarihFiltre });
    fnk_AlanKontrolleriniKur(this, [this](TCariKontrolAlani a) { return alanKontrol(a); });
    // The guard saves with fnk_PersKartKaydet directly, not through btnKaydetClick, so a save from
    // its question doesn't turn to the result page.
    m_koruma = new TFormKorumasi(this, { &adoCari }, [this] { return fnk_PersKartKaydet(adoCari); });
    // Entering the balance tab recalculates it, so it shows the card as it is now. The isVisible
    // test keeps tab changes made while the window is hidden, as during fnk_Hazirla, from running
    // the query.
    connect(ui->pcGiris, &QTabWidget::currentChanged, this, [this](int i) {
        if (ui->pcGiris->widget(i) == ui->tsBakiyeler && isVisible())
            fnk_BakiyeHesapla();
    });
}

// Defined here because the header only declares Ui::TfrmPersEkleDuzelt, and unique_ptr needs the
// complete type to delete it.
TfrmPersEkleDuzelt::~TfrmPersEkleDuzelt() = default;

int TfrmPersEkleDuzelt::cariId() const
{
    return adoCari.active() ? adoCari.fieldByName(u"CARIID"_s)->asInteger() : 0;
}

TfrmPersEkleDuzelt::Sayfa TfrmPersEkleDuzelt::aktifSayfa() const
{
    // The cast relies on pcMain holding its pages in the order of Sayfa: index 0 is Giris and 1 is
    // Sonuc. sayfaGoster relies on the same order.
    return Sayfa(ui->pcMain->currentIndex());
}

bool TfrmPersEkleDuzelt::bakiyelerGorunur() const
{
    return ui->pcGiris->isTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler));
}

QWidget* TfrmPersEkleDuzelt::sekme(int i) const
{
    return ui->pcGiris->widget(i);
}

void TfrmPersEkleDuzelt::sekmeSec(int i)
{
    ui->pcGiris->setCurrentIndex(i);
}

void TfrmPersEkleDuzelt::bakiyeSekmesi(bool gorunur)
{
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), gorunur);
}

// The result page takes its name and address from adoCari and its figures from a fresh query, so
// turn to it after the save, when the card has its id.
void TfrmPersEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    if (s == Sayfa::Sonuc) {
        ui->lblSonucUnvan->setText(adoCari.fieldByName(u"UNVAN"_s)->asString());
        ui->lblSonucAdres->setText(fnk_KartAdresi(adoCari));
        fnk_BakiyeHesapla();
    }
}

// The one window serves every opening, so page, tab, dates and balance are reset before the card
// is loaded. m_yukleniyor stays set during the loading, which makes alanKontrol ignore boxes that
// change or lose focus meanwhile.
void TfrmPersEkleDuzelt::fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT)
{
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsGenel);
    bakiyeSekmesi(false);
    // 720 hours are 30 days: opened on 31 January at 14:00, the window starts on 1 January. The
    // filter is off, so the dates are merely a suggestion until it is ticked.
    fnk_TarihFiltresi(false, QDateTime::currentDateTime().addSecs(-720 * 3600).date(), QDate::currentDate());
    // Keeps the previous person's figures from standing in the grids.
    adoBakiye.close();

    fnk_CariBul(adoCari, CariID);
    // Tells a query that opened without a row from one that didn't open; the preparation goes on
    // after the message.
    if (vFormAcIT == faitDuzelt && adoCari.active() && adoCari.isEmpty())
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
    fnk_GrupYukle();
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    if (vFormAcIT == faitYeniEkle && CariID == 0)
        fnk_PersKartYeni(adoCari);
    m_yukleniyor = false;
    if (vFormAcIT == faitDuzelt)
        bakiyeSekmesi(true);
    fnk_KartResmiGoster(adoCari, ui->imgResim);
    // Comes last, so that the values written by loading and by the new-card defaults are in place
    // before the guard begins.
    m_koruma->baslat();
}

tfCariInfo TfrmPersEkleDuzelt::fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT)
{
    fnk_Hazirla(CariID, vFormAcIT);
    fnk_ModalGoster(*this, pencereGoster);
    tfCariInfo r;
    // A new card never saved has no id.
    if (adoCari.active() && !adoCari.isEmpty() && adoCari.state() != db::RowSet::State::Insert) {
        r.ck_CariID = adoCari.fieldByName(u"CARIID"_s)->asInteger();
        r.ck_Unvan = adoCari.fieldByName(u"UNVAN"_s)->asString();
        // ADRES1 alone, whereas the result page shows what fnk_KartAdresi makes of the card.
        r.ck_Adres = adoCari.fieldByName(u"ADRES1"_s)->asString();
    }
    return r;
}

// Swaps the card inside the open window, for alanKontrol. What was typed is cancelled before the
// found card is loaded, and the guard starts afresh for it. Unlike fnk_Hazirla, it leaves the
// page, the dates and the group list alone.
void TfrmPersEkleDuzelt::kartYukle(int CariID)
{
    m_yukleniyor = true;
    adoCari.cancel();
    fnk_CariBul(adoCari, CariID);
    m_yukleniyor = false;
    bakiyeSekmesi(!adoCari.isEmpty());
    fnk_KartResmiGoster(adoCari, ui->imgResim);
    m_koruma->baslat();
}

bool TfrmPersEkleDuzelt::fnk_GrupYukle()
{
    adoGrup.close();
    adoGrup.setConnection(nullptr);
    adoGrup.setSql(fnk_CariGrupSorgusu(adoGrup));
    adoGrup.setParams({ QString::fromUtf16(kPersonelGrupTuru) });
    return TFonkDB::fnk_tblOPEN(adoGrup);
}

void TfrmPersEkleDuzelt::btnKaydetClick()
{
    // The boxes of the personnel tab are checked before anything is saved. A refused check or a
    // failed save leaves the user on the card page with the typed values.
    if (!fnk_KutularGecerli(ui->tsPersonel))
        return;
    if (fnk_PersKartKaydet(adoCari))
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmPersEkleDuzelt::btnKodVerClick()
{
    if (adoCari.active())
        fnk_PersKoduVer(adoCari);
}

void TfrmPersEkleDuzelt::btnPersonelGruplarClick()
{
    fnk_GrupPenceresindenSec(
        adoCari, QString::fromUtf16(kPersonelGrupTuru), [this] { return fnk_PersKartKaydet(adoCari); });
    // Read again after the group window closes, so that groups changed there appear in the box.
    fnk_GrupYukle();
}

void TfrmPersEkleDuzelt::btnResimYukleClick()
{
    // The last callback offers the balance tab, which a window opened for a new card starts
    // without.
    fnk_KartResmiYukle(
        adoCari, ui->imgResim, u"pers_"_s, [this] { return fnk_PersKartKaydet(adoCari); },
        [this] { bakiyeSekmesi(true); });
}

void TfrmPersEkleDuzelt::btnResimTemizleClick()
{
    fnk_KartResmiTemizle(adoCari, ui->imgResim);
}

// Sets the three controls and nothing else; the figures follow at the next fnk_BakiyeHesapla.
void TfrmPersEkleDuzelt::fnk_TarihFiltresi(bool acik, const QDate& basla, const QDate& bitis)
{
    ui->chkTarihFiltre->setChecked(acik);
    ui->edtBaslaTarih->setDate(basla);
    ui->edtBitisTarih->setDate(bitis);
}

// The SQL is built anew on each call from the card's id and the period controls, so the dataset is
// closed first. Both dates are passed at 00:00 whether or not the filter is ticked; the tick is
// passed beside them.
void TfrmPersEkleDuzelt::fnk_BakiyeHesapla()
{
    adoBakiye.close();
    adoBakiye.setConnection(nullptr);
    adoBakiye.setSql(fnk_HSBMaasBakiye(cariId(), ui->chkTarihFiltre->isChecked(),
        QDateTime(ui->edtBaslaTarih->date(), QTime(0, 0)), QDateTime(ui->edtBitisTarih->date(), QTime(0, 0))));
    TFonkDB::fnk_tblOPEN(adoBakiye);
}

void TfrmPersEkleDuzelt::ozetKutulariniGoster()
{
    fnk_OzetKutulariniGoster(adoBakiye, ui->edtBorcBakiye, ui->edtAlacakBakiye, ui->edtBakiyeDurum);
}

void TfrmPersEkleDuzelt::btnYazdirClick()
{
    fnk_KartYazdir(this, adoCari, adoBakiye);
}

bool TfrmPersEkleDuzelt::alanKontrol(TCariKontrolAlani alan)
{
    if (m_yukleniyor)
        return false;
    // Compared as typed: the personnel card stores its texts so.
    const int bulunan = fnk_KartAlanKontrolu(adoCari, alan, false);
    // 0 means there is no card to switch to. If the typed code belongs to card 45 and the user
    // agrees, 45 comes back and kartYukle puts that card in place of the typed one.
    if (bulunan == 0)
        return false;
    kartYukle(bulunan);
    return true;
}

void TfrmPersEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    const int tus = event->key();
    // F5 is consumed on both pages but saves on the card page only, so pressing it again on the
    // result page does nothing.
    if (tus == Qt::Key_F5) {
        if (aktifSayfa() == Sayfa::Giris)
            btnKaydetClick();
        return;
    }
    // In a line edit, Enter moves on like Tab. Passed to QDialog, it could press the default
    // button instead.
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && aktifSayfa() == Sayfa::Giris
        && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPersEkleDuzelt::hideEvent(QHideEvent* event)
{
    // The window object outlives its closing, so the picture is released here; fnk_Hazirla shows
    // the right one at the next opening.
    ui->imgResim->clear();
    QDialog::hideEvent(event);
}
