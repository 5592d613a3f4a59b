// The account card window: see CariEkleDuzeltU.h. The rules are in cari/CariKartKurallari.h.
#include "cari/CariEkleDuzeltU.h"

#include "cari/CariBakiye.h"
#include "cari/CariKartKurallari.h"
#include "cari/KartPenceresi.h"
#include "core/ui/ModalGoster.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/UploadResimU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_CariEkleDuzeltU.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableView>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {
// Null until frmCariEkleDuzelt() is first called. frmCariEkleDuzeltOlusturuldu() just reads it, so
// asking does not create the window.
TfrmCariEkleDuzelt* g_frmCariEkleDuzelt = nullptr;
}

TfrmCariEkleDuzelt& frmCariEkleDuzelt()
{
    // The window is a widget without a parent, so the first call needs a running QApplication and
    // the GUI thread.
    if (!g_frmCariEkleDuzelt)
        g_frmCariEkleDuzelt = new TfrmCariEkleDuzelt;
    return *g_frmCariEkleDuzelt;
}

bool frmCariEkleDuzeltOlusturuldu() { return g_frmCariEkleDuzelt != nullptr; }

namespace {

// Fills an in-memory lookup list of codes and captions for a combo box. The fields are declared
// before createDataSet, and each pair is appended and posted as its own row, in the order given.
void secenekler(db::MemDataset& m, std::initializer_list<std::pair<int, QString>> satirlar)
{
    m.addField(u"KOD"_s, db::FieldType::Integer);
    m.addField(u"AD"_s, db::FieldType::String, 50);
    m.createDataSet();
    for (const auto& [kod, ad] : satirlar) {
        m.append();
        m.fieldByName(u"KOD"_s)->setValue(kod);
        m.fieldByName(u"AD"_s)->setValue(ad);
        m.post();
    }
}

// True in the Edit and Insert states. The time box asks this before it writes SAAT, since its
// signal can also fire when no row is being typed.
bool duzenleniyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

} // namespace

// The datasets get their fields and hooks first, then the controls are created and bound to those
// fields by name. The guard follows, because its save callback works on the prepared datasets.
TfrmCariEkleDuzelt::TfrmCariEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmCariEkleDuzelt>())
{
    fnk_CariKartAlanlariKur(adoCari);
    // The hook returns true whatever the text was, so cleaning changes the record but never
    // refuses the save.
    adoCari.beforePost = [](db::RowSet& r) {
        fnk_CariKartMetinTemizle(r);
        return true;
    };
    adoCari.onNewRecord = [](db::RowSet& r) { r.fieldByName(u"CARIHESAPTURID"_s)->setValue(0); };
    fnk_GrupAdiBagla(this, adoCari, adoGrup);

    adoGrup.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrup.addField(u"GRUPADI"_s, db::FieldType::String, 100);

    fnk_DevirAlanlariKur(adoHareket);
    // The card is read when a row is appended, not here, so adoCari must hold a saved card by
    // then; with a closed card cariId() would give 0. btnDevirEkleClick saves the card before it
    // appends for this reason.
    adoHareket.onNewRecord = [this](db::RowSet& r) {
        fnk_DevirVarsayilanlari(r, cariId(), adoCari.fieldByName(u"UNVAN"_s)->asString(),
            adoCari.fieldByName(u"PARABIRIMID"_s)->asString());
    };
    // The title is read again at save time, so the row is completed from the card as it stands
    // then.
    adoHareket.beforePost = [this](db::RowSet& r) {
        fnk_DevirKaydetOncesi(r, adoCari.fieldByName(u"UNVAN"_s)->asString());
        return true;
    };

    fnk_BakiyeOzetAlanlariKur(adoBakiye);
    secenekler(tblKartTuru, { { 0, u"Ticari Hesap"_s }, { 1, u"Kişisel Hesap"_s } });
    // The codes stored in ISLEMKODU: choosing "ALACAK" writes 1.
    secenekler(tblIslemTuru, { { 0, u"BORC"_s }, { 1, u"ALACAK"_s } });

    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoCari, this);
    fnk_KartKutulariniBagla(m_binder, this);
    // The mobile number: typed through its mask, stored as digits.
    new TMaskeliTelefon(ui->edtTel2, &adoCari, u"TEL2"_s, u"0(999)000-0000;_"_s, &m_yukleniyor);
    // The box shows AD and stores KOD, so "Kişisel Hesap" writes 1 to KARTTURID.
    m_binder->bind(ui->cbKartTuru, u"KARTTURID"_s, &tblKartTuru, u"KOD"_s, u"AD"_s);
    m_binder->bind(ui->cbGrup, u"GRUP_ID1"_s, &adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->chkSikKullanilan, u"SIKKULLANILAN"_s);
    m_binder->bind(ui->chkEskiCari, u"ESKICARI"_s);

    // A second binder, because these boxes edit the adoHareket row while m_binder writes to the
    // card.
    m_devirBinder = new ui::FieldBinder(&adoHareket, this);
    m_devirBinder->bind(ui->cbIslemTuru, u"ISLEMKODU"_s, &tblIslemTuru, u"KOD"_s, u"AD"_s);
    m_devirBinder->bind(ui->cbDevirParaBirimi, u"PARABIRIMID"_s);
    m_devirBinder->bind(ui->edtTutar, u"TUTAR"_s);
    m_devirBinder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_devirBinder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_devirBinder->bind(ui->edtTarih, u"TARIH"_s);
    fnk_TutarKutusuKur(ui->edtTutar);
    // The time box writes SAAT as the entry's day at the chosen time.
    fnk_KayitKutusu(ui->edtSaat);
    // SAAT is not bound through m_devirBinder. This handler joins the row's own day with the
    // chosen time, so a row of the 5th at 14:30 stores the 5th, 14:30, whatever today is.
    connect(ui->edtSaat, &QTimeEdit::timeChanged, this, [this](QTime t) {
        // btnDevirEkleClick sets the box while m_yukleniyor is true; that change shows the row's
        // value and must not be written back as typing.
        if (m_yukleniyor || !duzenleniyor(adoHareket))
            return;
        QDate gun = adoHareket.fieldByName(u"TARIH"_s)->asDateTime().date();
        // An empty date box leaves no valid day, and a time joined to it would give an invalid
        // SAAT; today stands in.
        if (!gun.isValid())
            gun = QDate::currentDate();
        adoHareket.fieldByName(u"SAAT"_s)->setValue(QDateTime(gun, t));
    });

    ui->grdBakiye->setDataSet(&adoBakiye);
    fnk_BakiyeSekmesiSutunlari(ui->grdBakiye);
    // Both grids show the one adoBakiye, so a single fnk_BakiyeHesapla refreshes the tab, the
    // result page and the summary boxes together.
    ui->grdSonuc->setDataSet(&adoBakiye);
    fnk_OzetSutunlari(ui->grdSonuc,
        { { u"PARABIRIMID", u"BİRİM", 60 }, { u"CALC_BORCBAKIYE", u"BORÇ BAKİYESİ", 105 },
            { u"CALC_ALACAKBAKIYE", u"ALACAK BAKİYESİ", 105 }, { u"SENET_BORC", u"SENET BORÇ", 90 },
            { u"SENET_ALACAK", u"SENET ALACAK", 90 }, { u"CEK_BORC", u"ÇEK BORÇ", 90 },
            { u"CEK_ALACAK", u"ÇEK ALACAK", 90 } });
    // The boxes show one currency row at a time: they must follow a move to another row as well as
    // a reopened summary.
    connect(&adoBakiye, &db::RowSet::currentChanged, this, &TfrmCariEkleDuzelt::ozetKutulariniGoster);
    connect(&adoBakiye, &db::RowSet::dataReset, this, &TfrmCariEkleDuzelt::ozetKutulariniGoster);

    const std::pair<QAbstractButton*, void (TfrmCariEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmCariEkleDuzelt::btnKaydetClick },
        { ui->btnDevirEkle, &TfrmCariEkleDuzelt::btnDevirEkleClick },
        { ui->btnDevirKaydet, &TfrmCariEkleDuzelt::btnDevirKaydetClick },
        { ui->btnKodVer, &TfrmCariEkleDuzelt::btnKodVerClick },
        { ui->btnCariGruplar, &TfrmCariEkleDuzelt::btnCariGruplarClick },
        { ui->btnResimYukle, &TfrmCariEkleDuzelt::btnResimYukleClick },
        { ui->btnResimTemizle, &TfrmCariEkleDuzelt::btnResimTemizleClick },
        { ui->btnTekrarHesapla, &TfrmCariEkleDuzelt::btnTekrarHesaplaClick },
        { ui->btnYazdir, &TfrmCariEkleDuzelt::btnYazdirClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // The picture and the code are stored with the card.
    fnk_YazmaKomutu({ ui->btnResimYukle, ui->btnResimTemizle, ui->btnKodVer });
    // The balance page's period only chooses what is shown.
    fnk_OkumaKomutu({ ui->btnTekrarHesapla, ui->chkTarihFiltre });
    fnk_AlanKontrolleriniKur(this, [this](TCariKontrolAlani a) { return alanKontrol(a); });
    // The save the guard uses depends on the page. On the opening-balance page the boxes are
    // checked first and an invalid one stops before fnk_DevirKaydet; on the other two pages the
    // card is saved.
    m_koruma = new TFormKorumasi(this, { &adoCari, &adoHareket }, [this] {
        if (aktifSayfa() == Sayfa::Devir)
            return fnk_KutularGecerli(ui->tsDevir) && fnk_DevirKaydet(adoHareket);
        return fnk_CariKartKaydet(adoCari);
    });
    // "KAPAT" over typed changes asks as Esc does.
    for (QAbstractButton* b : { ui->btnKapat, ui->btnDevirKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, [this] { m_koruma->escKapat(); });
    // Balances are summed when the tab is opened, not when the card is loaded. The isVisible test
    // keeps tab changes in a hidden window from running the query.
    connect(ui->pcGiris, &QTabWidget::currentChanged, this, [this](int i) {
        if (ui->pcGiris->widget(i) == ui->tsBakiyeler && isVisible())
            fnk_BakiyeHesapla();
    });
}

TfrmCariEkleDuzelt::~TfrmCariEkleDuzelt() = default;

int TfrmCariEkleDuzelt::cariId() const
{
    return adoCari.active() ? adoCari.fieldByName(u"CARIID"_s)->asInteger() : 0;
}

TfrmCariEkleDuzelt::Sayfa TfrmCariEkleDuzelt::aktifSayfa() const
{
    // The enum is the page index itself, so the order of Sayfa must match the order of the pages
    // in pcMain.
    return Sayfa(ui->pcMain->currentIndex());
}

bool TfrmCariEkleDuzelt::bakiyelerGorunur() const
{
    return ui->pcGiris->isTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler));
}

// Entering the result page rereads the title, address and balances, so it shows what the save just
// stored. The other pages need no refresh here.
void TfrmCariEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    if (s == Sayfa::Sonuc) {
        ui->lblSonucUnvan->setText(adoCari.fieldByName(u"UNVAN"_s)->asString());
        ui->lblSonucAdres->setText(fnk_KartAdresi(adoCari));
        fnk_BakiyeHesapla();
    }
}

// Resets the window, loads the card or starts a new one, and starts the guard. The three entry
// points call it before modalGoster and show nothing when it returns false.
bool TfrmCariEkleDuzelt::fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT, const tfCariInfo* onDoldur)
{
    // A prefill record makes the card new whatever the mode says, and CariID is then ignored.
    const bool yeni = vFormAcIT == faitYeniEkle || onDoldur;
    // Held over the whole reset and load, so that box changes made here are not taken for typing:
    // alanKontrol would otherwise ask its duplicate question about the loaded card.
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsGenel);
    // Hidden until a stored card is known to be there; a new card has no id to sum by.
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), false);
    ui->chkTarihFiltre->setChecked(false);
    // 720 hours back is 30 days, so the period offered runs from 30 days ago to today.
    ui->edtBaslaTarih->setDate(QDateTime::currentDateTime().addSecs(-720 * 3600).date());
    ui->edtBitisTarih->setDate(QDate::currentDate());
    // The window is reused, so the previous card's opening row and balances are dropped here.
    adoHareket.close();
    adoBakiye.close();

    fnk_CariBul(adoCari, yeni ? 0 : CariID);
    fnk_GrupYukle();
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbDevirParaBirimi);
    m_yukleniyor = false;
    // A failed load ends without a message from this method; an open but empty result in edit mode
    // is the missing card reported below.
    if (!adoCari.active())
        return false;
    if (!yeni && adoCari.isEmpty()) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return false;
    }
    if (yeni) {
        fnk_CariKartYeni(adoCari);
        if (onDoldur) {
            // The eight fields are written even when the record's value is empty, so an empty
            // value replaces a default that fnk_CariKartYeni may have put there.
            const std::pair<const char16_t*, QString> degerler[] = {
                { u"UNVAN", onDoldur->ck_Unvan },
                { u"ADRES1", onDoldur->ck_Adres },
                { u"SEHIR1", onDoldur->ck_Sehir },
                { u"ILCE1", onDoldur->ck_Ilce },
                { u"VERGIDAIRESI", onDoldur->ck_VergiD },
                { u"VERGINO", onDoldur->ck_VergiNo },
                { u"CHKODUTXT", onDoldur->ck_CariKodu },
                { u"TEL1", onDoldur->ck_Tel },
            };
            for (const auto& [alan, deger] : degerler)
                adoCari.fieldByName(QString::fromUtf16(alan))->setValue(deger);
        } else {
            adoCari.fieldByName(u"UNVAN"_s)->setValue(u"YENİ HESAP"_s);
        }
        ui->imgResim->clear();
        // Started once the defaults and the prefilled values are in, not before.
        m_koruma->baslat();
        return true;
    }
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), true);
    resimGoster();
    m_koruma->baslat();
    return true;
}

void TfrmCariEkleDuzelt::resimGoster()
{
    fnk_KartResmiGoster(adoCari, ui->imgResim);
}

tfCariInfo TfrmCariEkleDuzelt::fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT)
{
    tfCariInfo r;
    if (!fnk_Hazirla(CariID, vFormAcIT))
        return r;
    modalGoster();
    // A new card still being typed counts too, since the dataset can be empty of stored rows while
    // it is in Insert. Otherwise the default record goes back to the caller.
    if (adoCari.active() && (!adoCari.isEmpty() || adoCari.state() == db::RowSet::State::Insert)) {
        r.ck_CariID = adoCari.fieldByName(u"CARIID"_s)->asInteger();
        r.ck_Unvan = adoCari.fieldByName(u"UNVAN"_s)->asString();
        r.ck_Adres = adoCari.fieldByName(u"ADRES1"_s)->asString();
    }
    return r;
}

// The record is passed by pointer, and fnk_Hazirla uses it during the call without keeping it.
tfCariInfo TfrmCariEkleDuzelt::fnk_CARIEKLE(const tfCariInfo& vCariInfo)
{
    if (!fnk_Hazirla(0, faitYeniEkle, &vCariInfo))
        return {};
    modalGoster();
    return TFonkDB::fnkCari_TO_tfCariInfo(adoCari);
}

tfCariInfo TfrmCariEkleDuzelt::fnk_CARIDUZELT(const tfCariInfo& vCariInfo)
{
    if (!fnk_Hazirla(vCariInfo.ck_CariID, faitDuzelt))
        return {};
    modalGoster();
    return TFonkDB::fnkCari_TO_tfCariInfo(adoCari);
}

void TfrmCariEkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// Puts another card in place of the one on screen while the window stays open, then restarts the
// guard for it. alanKontrol uses it for the found duplicate.
void TfrmCariEkleDuzelt::kartYukle(int CariID, bool resim)
{
    m_yukleniyor = true;
    // Drops the typed values first, so the half-typed duplicate is not left pending when the found
    // card is loaded.
    adoCari.cancel();
    fnk_CariBul(adoCari, CariID);
    m_yukleniyor = false;
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), !adoCari.isEmpty());
    if (resim)
        resimGoster();
    m_koruma->baslat();
}

bool TfrmCariEkleDuzelt::fnk_GrupYukle()
{
    // Closed before its statement is replaced. The group kind is bound as a parameter, not written
    // into the text.
    adoGrup.close();
    adoGrup.setConnection(nullptr);
    adoGrup.setSql(fnk_CariGrupSorgusu(adoGrup));
    adoGrup.setParams({ QString::fromUtf16(kCariGrupTuru) });
    return TFonkDB::fnk_tblOPEN(adoGrup);
}

void TfrmCariEkleDuzelt::btnKaydetClick()
{
    // A refused save keeps the entry page with what was typed.
    if (fnk_CariKartKaydet(adoCari))
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariEkleDuzelt::btnDevirEkleClick()
{
    // The card is saved before the question because the opening row needs its CARIID. Answering
    // "Hayır" therefore leaves a saved card on the entry page.
    if (!fnk_CariKartKaydet(adoCari))
        return;
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), true);
    const int cevap = Dialogs::fnk_MesajKutusu(
        u"Cari Hesap Kartı Başarıyla Kaydedildi. \rBu Cari Hesaba Borç Alacak Bakiyesi eklemek istiyor musunuz?"_s,
        DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s });
    // The dataset is opened only after "Evet"; if it cannot be opened, the page does not change.
    if (!onayVerildi(cevap) || !fnk_DevirSorgusuAc(adoHareket))
        return;
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Devir);
    adoHareket.append();
    // The time box has no binder, so the new row's SAAT is put in by hand, still under
    // m_yukleniyor.
    ui->edtSaat->setTime(adoHareket.fieldByName(u"SAAT"_s)->asDateTime().time());
    m_yukleniyor = false;
    m_koruma->baslat();
    ui->edtTutar->setFocus();
}

void TfrmCariEkleDuzelt::btnDevirKaydetClick()
{
    if (fnk_KutularGecerli(ui->tsDevir) && fnk_DevirKaydet(adoHareket))
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariEkleDuzelt::btnKodVerClick()
{
    if (adoCari.active())
        fnk_CariKoduVer(adoCari);
}

void TfrmCariEkleDuzelt::btnCariGruplarClick()
{
    // The callback lets the group window's code save the card when it has to. The list is reloaded
    // afterwards in any case, since groups may have changed even if none was chosen.
    fnk_GrupPenceresindenSec(adoCari, QString::fromUtf16(kCariGrupTuru), [this] { return fnk_CariKartKaydet(adoCari); });
    fnk_GrupYukle();
}

void TfrmCariEkleDuzelt::btnResimYukleClick()
{
    // The first callback saves the card for the picture code; the second offers the balances tab,
    // which stays hidden for a card not yet stored.
    fnk_KartResmiYukle(
        adoCari, ui->imgResim, u"cari_"_s, [this] { return fnk_CariKartKaydet(adoCari); },
        [this] { ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), true); });
}

void TfrmCariEkleDuzelt::btnResimTemizleClick()
{
    fnk_KartResmiTemizle(adoCari, ui->imgResim);
}

void TfrmCariEkleDuzelt::btnTekrarHesaplaClick()
{
    fnk_BakiyeHesapla();
}

void TfrmCariEkleDuzelt::fnk_BakiyeHesapla()
{
    // Closed before the statement is rebuilt from the card's id and the date boxes. The dates
    // count only while chkTarihFiltre is ticked.
    adoBakiye.close();
    adoBakiye.setConnection(nullptr);
    adoBakiye.setSql(
        fnk_HSBCariBakiye(cariId(), ui->chkTarihFiltre->isChecked(), QDateTime(ui->edtBaslaTarih->date(), QTime(0, 0)),
            QDateTime(ui->edtBitisTarih->date(), QTime(0, 0)), ProgramInfo.paraBirimInfo.ParaBirimID));
    TFonkDB::fnk_tblOPEN(adoBakiye);
}

void TfrmCariEkleDuzelt::ozetKutulariniGoster()
{
    fnk_OzetKutulariniGoster(adoBakiye, ui->edtBorcBakiye, ui->edtAlacakBakiye, ui->edtBakiyeDurum);
}

void TfrmCariEkleDuzelt::btnYazdirClick()
{
    fnk_KartYazdir(this, adoCari, adoBakiye);
}

bool TfrmCariEkleDuzelt::alanKontrol(TCariKontrolAlani alan)
{
    // A card being loaded changes the same boxes, and those changes must not raise the question.
    if (m_yukleniyor)
        return false;
    // 0 means nothing to replace and the typed card stays. Any other value is the id of the card
    // to load instead.
    const int bulunan = fnk_KartAlanKontrolu(adoCari, alan, true);
    if (bulunan == 0)
        return false;
    kartYukle(bulunan, true);
    return true;
}

// F5 saves the page on screen, and Enter walks through the boxes instead of pressing a default
// button. Keys not handled here go on to QDialog.
void TfrmCariEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    const int tus = event->key();
    if (tus == Qt::Key_F5) {
        if (aktifSayfa() == Sayfa::Giris)
            btnKaydetClick();
        else if (aktifSayfa() == Sayfa::Devir)
            btnDevirKaydetClick();
        // Also reached on the result page, where F5 does nothing.
        return;
    }
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && aktifSayfa() != Sayfa::Sonuc) {
        QWidget* odak = focusWidget();
        // Tested before the general line-edit rule, so Enter after the amount goes straight to the
        // save button and skips the remaining boxes.
        if (odak == ui->edtTutar) {
            ui->btnDevirKaydet->setFocus();
            return;
        }
        if (qobject_cast<QLineEdit*>(odak)) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TfrmCariEkleDuzelt::hideEvent(QHideEvent* event)
{
    // The window object outlives its closing, so the picture is released here; the next opening
    // loads its own.
    ui->imgResim->clear();
    QDialog::hideEvent(event);
}
