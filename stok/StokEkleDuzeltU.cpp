// The stock card window: see StokEkleDuzeltU.h. The rules are in stok/StokKartKurallari.h.
#include "stok/StokEkleDuzeltU.h"

#include "cari/CariKartKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/AyarTablolari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GrupListU.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/UploadResimU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokBakiyeSayfasi.h"
#include "stok/StokBirimleriSayfasi.h"
#include "stok/StokGecmisiSayfasi.h"
#include "stok/StokKartKurallari.h"
#include "ui_StokEkleDuzeltU.h"

#include <QKeyEvent>

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs the stock card window around one long-lived instance. fnk_Hazirla loads or starts a card in
// adoStok, the binders tie the boxes to the datasets, the modal show follows, and sonuc reads the
// resulting id. Commands that need a stored card go through kartKaydet first, and a successful
// save from a page's save button leads to the result page. While m_yukleniyor is set, the
// duplicate question and the tab loading stay quiet. m_koruma is started again after each load,
// once the datasets hold their starting values.
TfrmStokEkleDuzelt* g_frmStokEkleDuzelt = nullptr;
}

TfrmStokEkleDuzelt& frmStokEkleDuzelt()
{
    if (!g_frmStokEkleDuzelt)
        g_frmStokEkleDuzelt = new TfrmStokEkleDuzelt;
    return *g_frmStokEkleDuzelt;
}

// Tells whether the window exists without creating it, which calling frmStokEkleDuzelt() would do.
bool frmStokEkleDuzeltOlusturuldu() { return g_frmStokEkleDuzelt != nullptr; }

void fnk_StokKartPenceresiKaydet(TEkranKaydi& k)
{
    // The window is created when the entry is first called, not at registration; the returned card
    // info is dropped here.
    k.frmStokEkleDuzelt.cagri = [](int stokId, tfFormAcIT mod) { frmStokEkleDuzelt().fnk_ShowForm(stokId, mod); };
}

namespace {

// Fills a small code and name list for a lookup box. The columns are added on the first call and
// kept, so kodTuru counts just that once; later calls close and recreate the set before appending
// the new rows.
void secenekler(db::MemDataset& m, db::FieldType kodTuru, const QList<std::pair<QVariant, QString>>& satirlar)
{
    m.close();
    if (!m.findField(u"KOD"_s)) {
        m.addField(u"KOD"_s, kodTuru, kodTuru == db::FieldType::String ? 50 : 0);
        m.addField(u"AD"_s, db::FieldType::String, 50);
    }
    m.createDataSet();
    // One reset at the end: the boxes over the list take the new items at once.
    m.disableControls();
    for (const auto& [kod, ad] : satirlar) {
        m.append();
        m.fieldByName(u"KOD"_s)->setValue(kod);
        m.fieldByName(u"AD"_s)->setValue(ad);
        m.post();
    }
    m.enableControls();
}

bool duzenleniyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

// A choice in a lookup box brings the chosen row's name along (a group, a unit, a warehouse).
void adiniTasi(QObject* sahip, db::RowSet& kayit, const QString& idAlan, const QString& adAlan, db::RowSet& liste,
    const QString& listeId, const QString& listeAd)
{
    // The lambda keeps references to both datasets, so they must live as long as the connection;
    // the callers pass members of the window that is also its context object.
    QObject::connect(&kayit, &db::RowSet::fieldChanged, sahip, [&kayit, idAlan, adAlan, &liste, listeId, listeAd](int i) {
        // Changes of other fields stop here, including the change caused by writing the name
        // below.
        if (i != kayit.fieldIndex(idAlan) || !liste.active())
            return;
        const QVariant id = kayit.field(i)->value();
        const int idSira = liste.fieldIndex(listeId), adSira = liste.fieldIndex(listeAd);
        // Ids are compared as text, so a number 7 matches a "7" whatever type each side holds. If
        // no row matches, the old name stays.
        for (int r = 0; r < liste.recordCount(); ++r)
            if (liste.valueAt(r, idSira).toString() == id.toString()) {
                kayit.fieldByName(adAlan)->setValue(liste.valueAt(r, adSira));
                return;
            }
    });
}

} // namespace

TfrmStokEkleDuzelt::TfrmStokEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStokEkleDuzelt>())
{
    fnk_StokKartAlanlariKur(adoStok);
    adoGrup.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrup.addField(u"GRUPADI"_s, db::FieldType::String, 100);
    adoDepo.addField(u"DEPOID"_s, db::FieldType::AutoInc);
    adoDepo.addField(u"DEPOADI"_s, db::FieldType::String, 100);
    fnk_StokDevirAlanlariKur(adoHareket);
    // The KOD numbers go into the card's ISLEMKODU and BARKODTURID, so renumbering an entry would
    // change the meaning of cards already stored.
    secenekler(tblIslemTuru, db::FieldType::Integer,
        { { 0, u"Verilen Hizmet (Gelir)"_s }, { 1, u"Alınan Hizmet (Gider)"_s } });
    secenekler(tblBarkodTuru, db::FieldType::Integer, { { 0, u"Standart Barkod"_s }, { 1, u"Terazi Barkodu"_s } });
    // Left empty until an opening fills it, but the text type of KOD is fixed by this call.
    secenekler(tblBirim, db::FieldType::String, {});

    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoStok, this);
    const std::pair<QLineEdit*, const char16_t*> metinler[] = {
        { ui->edtStokID, u"STOKID" },
        { ui->edtStokKodu, u"STOKKODUTXT" },
        { ui->edtBarkod, u"BARKOD" },
        { ui->edtStokAdi, u"STOKADI" },
        { ui->edtAciklama, u"ACIKLAMA" },
        { ui->edtOzelKod1, u"OZELKOD1" },
        { ui->edtOzelKod2, u"OZELKOD2" },
        { ui->edtOzelKod3, u"OZELKOD3" },
        { ui->edtEkAlan1, u"EKALAN1" },
        { ui->edtEkAlan2, u"EKALAN2" },
        { ui->edtEkAlan3, u"EKALAN3" },
        { ui->edtEkAlan4, u"EKALAN4" },
        { ui->edtEkAlan5, u"EKALAN5" },
    };
    for (const auto& [e, ad] : metinler)
        m_binder->bind(e, QString::fromUtf16(ad));
    ui->edtStokID->setReadOnly(true);
    const std::pair<ui::NumberEdit*, const char16_t*> sayilar[] = {
        { ui->edtAlisFiyat, u"ALISFIYAT1" },
        { ui->edtSatisFiyat, u"SATISFIYAT1" },
        { ui->edtPerkSatisFiyat, u"PERK_SATISFIYAT" },
        { ui->edtKDVOran, u"KDVORAN" },
        { ui->edtMaxStok, u"LIMIT_MAXSTOKMIKTAR" },
        { ui->edtMinStok, u"LIMIT_MINSTOKMIKTAR" },
        { ui->edtBarkodMiktarBolen, u"BARKODMIKTARBOLEN" },
    };
    for (const auto& [e, ad] : sayilar)
        m_binder->bind(e, QString::fromUtf16(ad));
    for (ui::NumberEdit* e : { ui->edtAlisFiyat, ui->edtSatisFiyat, ui->edtPerkSatisFiyat })
        fnk_TutarKutusuKur(e);
    for (ui::NumberEdit* e : { ui->edtMaxStok, ui->edtMinStok, ui->edtBarkodMiktarBolen })
        e->setDisplayFormat(Ayarlar().EdtSayiFormatMiktar);
    const std::pair<QCheckBox*, const char16_t*> isaretler[] = {
        { ui->chkKDVDahilAlis, u"KDVDAHILALISFIYAT" },
        { ui->chkKDVDahilSatis, u"KDVDAHILSATISFIYAT" },
        { ui->chkKDVDahilPerk, u"KDVDAHILPERKSATISFIYAT" },
        { ui->chkEskiStok, u"ESKISTOK" },
        { ui->chkHizliSatisFavori, u"HIZLISATIS_FAVORIYAP" },
        { ui->chkStokLimit, u"STOKLIMITBELIRLE" },
    };
    for (const auto& [e, ad] : isaretler)
        m_binder->bind(e, QString::fromUtf16(ad));
    // The limits are typed only while the warning is asked for.
    for (QWidget* w : std::initializer_list<QWidget*> { ui->edtMaxStok, ui->edtMinStok, ui->lblMaxStok, ui->lblMinStok }) {
        // Disabled by hand at the start, because toggled is emitted on a change and a box that
        // stays unchecked would send nothing.
        w->setEnabled(false);
        connect(ui->chkStokLimit, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    m_binder->bind(ui->cbStokBirim, u"STOKBIRIMKODU"_s, &tblBirim, u"KOD"_s, u"AD"_s);
    m_binder->bind(ui->cbGrup, u"GRUP_ID1"_s, &adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);
    m_binder->bind(ui->cbIslemTuru, u"ISLEMKODU"_s, &tblIslemTuru, u"KOD"_s, u"AD"_s);
    m_binder->bind(ui->cbBarkodTuru, u"BARKODTURID"_s, &tblBarkodTuru, u"KOD"_s, u"AD"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    // The binder writes just the code or id, and these connections fill the name beside it.
    // Choosing group 7 sets GRUP_ID1 to 7, then GRUPADI1 to the GRUPADI of the adoGrup row with
    // GRUP_ID 7.
    adiniTasi(this, adoStok, u"STOKBIRIMKODU"_s, u"STOKBIRIM"_s, tblBirim, u"KOD"_s, u"AD"_s);
    adiniTasi(this, adoStok, u"GRUP_ID1"_s, u"GRUPADI1"_s, adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);

    m_devirBinder = new ui::FieldBinder(&adoHareket, this);
    m_devirBinder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_devirBinder->bind(ui->edtTarih, u"TARIH"_s);
    m_devirBinder->bind(ui->edtMiktar, u"MIKTAR"_s);
    m_devirBinder->bind(ui->edtBFiyat, u"BFIYAT"_s);
    m_devirBinder->bind(ui->edtDevirAciklama, u"ACIKLAMA"_s);
    m_devirBinder->bind(ui->cbDevirParaBirimi, u"PARABIRIMID"_s);
    m_devirBinder->bind(ui->cbDepo, u"DEPOID"_s, &adoDepo, u"DEPOID"_s, u"DEPOADI"_s);
    fnk_TutarKutusuKur(ui->edtBFiyat);
    ui->edtMiktar->setDisplayFormat(Ayarlar().EdtSayiFormatMiktar);
    adiniTasi(this, adoHareket, u"DEPOID"_s, u"DEPOADI"_s, adoDepo, u"DEPOID"_s, u"DEPOADI"_s);
    // Quantity and price changes first update the row through fnk_StokDevirBirimGuncelle, then the
    // total is redrawn, so the box shows the figure after that update. Other fields just redraw
    // it.
    connect(&adoHareket, &db::RowSet::fieldChanged, this, [this](int i) {
        if (i == adoHareket.fieldIndex(u"MIKTAR"_s) || i == adoHareket.fieldIndex(u"BFIYAT"_s))
            fnk_StokDevirBirimGuncelle(adoHareket);
        tutarGoster();
    });
    // Opening, closing or cancelling the row can change the total without a field change, so these
    // signals redraw it too.
    connect(&adoHareket, &db::RowSet::dataReset, this, &TfrmStokEkleDuzelt::tutarGoster);
    connect(&adoHareket, &db::RowSet::stateChanged, this, &TfrmStokEkleDuzelt::tutarGoster);

    const std::pair<QAbstractButton*, void (TfrmStokEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmStokEkleDuzelt::btnKaydetClick },
        { ui->btnDevirEkle, &TfrmStokEkleDuzelt::btnDevirEkleClick },
        { ui->btnDevirKaydet, &TfrmStokEkleDuzelt::btnDevirKaydetClick },
        { ui->btnEvrakNo, &TfrmStokEkleDuzelt::btnEvrakNoClick },
        { ui->btnStokKodVer, &TfrmStokEkleDuzelt::btnStokKodVerClick },
        { ui->btnBarkodVer, &TfrmStokEkleDuzelt::btnBarkodVerClick },
        { ui->btnStokGruplari, &TfrmStokEkleDuzelt::btnStokGruplariClick },
        { ui->btnResimYukle, &TfrmStokEkleDuzelt::btnResimYukleClick },
        { ui->btnResimTemizle, &TfrmStokEkleDuzelt::btnResimTemizleClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // The picture and the codes are stored with the card.
    fnk_YazmaKomutu({ ui->btnResimYukle, ui->btnResimTemizle, ui->btnStokKodVer, ui->btnBarkodVer });
    // "KAPAT" over typed changes asks as Esc does.
    for (QAbstractButton* b : { ui->btnKapat, ui->btnDevirKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, [this] { m_koruma->escKapat(); });

    // A true result sends the focus back to the box. The visibility test keeps the question from
    // appearing when focus leaves because the window is closing or is driven unseen.
    fnk_AyrilisKontrolu(ui->edtStokKodu, [this] { return isVisible() && alanKontrol(TStokKontrolAlani::Kod); });
    fnk_AyrilisKontrolu(ui->edtBarkod, [this] { return isVisible() && alanKontrol(TStokKontrolAlani::Barkod); });
    // The guard watches both datasets but is given one save, chosen by the page in view: the
    // opening-balance row on its own page, the card on the others.
    m_koruma = new TFormKorumasi(this, { &adoStok, &adoHareket }, [this] {
        return aktifSayfa() == Sayfa::Devir ? fnk_StokDevirKaydet(adoHareket) : kartKaydet();
    });
    // Tab switches made in code arrive here as well as the user's clicks, which is why fnk_Hazirla
    // raises m_yukleniyor before it changes the tab.
    connect(ui->pcGiris, &QTabWidget::currentChanged, this, &TfrmStokEkleDuzelt::sekmeAcildi);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only forward
// declares.
TfrmStokEkleDuzelt::~TfrmStokEkleDuzelt() = default;

int TfrmStokEkleDuzelt::stokId() const
{
    // 0 stands for no card: the query is closed or holds no row.
    return adoStok.active() && !adoStok.isEmpty() ? adoStok.fieldByName(u"STOKID"_s)->asInteger() : 0;
}

TfrmStokEkleDuzelt::Sayfa TfrmStokEkleDuzelt::aktifSayfa() const
{
    // The page index is cast straight to the enum, so the pages of pcMain must stay in the order
    // Giris 0, Devir 1, Sonuc 2.
    return Sayfa(ui->pcMain->currentIndex());
}

QWidget* TfrmStokEkleDuzelt::sekme(const char* ad) const
{
    // Gives null when no child of the tab widget has that name.
    return ui->pcGiris->findChild<QWidget*>(QString::fromLatin1(ad));
}

bool TfrmStokEkleDuzelt::sekmeGorunur(QWidget* s) const
{
    // A widget that is not one of the tabs has index -1 and counts as not visible.
    return ui->pcGiris->isTabVisible(ui->pcGiris->indexOf(s));
}

// The headings are copied from the card at the moment of the switch; they are not bound, so a
// later change of the name would not reach them until the page is shown again.
void TfrmStokEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    const QString ad = adoStok.active() ? adoStok.fieldByName(u"STOKADI"_s)->asString() : QString();
    if (s == Sayfa::Devir)
        ui->lblDevirStokAdi->setText(ad);
    if (s == Sayfa::Sonuc) {
        ui->lblSonucStokAdi->setText(ad);
        ui->lblSonucAciklama->setText(adoStok.fieldByName(u"ACIKLAMA"_s)->asString());
        ui->btnSonucKapat->setFocus();
    }
}

// Resets the window, loads the lists and the card, applies the mode, then sets layout, picture and
// guard. On false the last steps have not run, so the callers must not show the window.
bool TfrmStokEkleDuzelt::fnk_Hazirla(int StokID, tfFormAcIT vFormAcIT, int stokTuru)
{
    const bool yeni = vFormAcIT == faitYeniEkle;
    // Raised before the tab is switched, since adoStok may still hold the previous card and
    // sekmeAcildi would act on it.
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsGenel);
    // Hidden for every opening at first; of the modes, just faitDuzelt with a card found brings
    // these two tabs back.
    for (QWidget* s : { static_cast<QWidget*>(ui->tsStokBakiye), static_cast<QWidget*>(ui->tsStokGecmisi) })
        ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(s), false);
    adoHareket.close();
    // A failure to read the units is shown but does not stop the opening. The rows are gathered
    // before secenekler is called, so a failed read leaves the earlier list in place.
    try {
        QList<std::pair<QVariant, QString>> birimler;
        for (const SecimOgesi& o : TAyarTablolari::fnk_StokListYukle())
            birimler.append({ o.deger, o.aciklama });
        secenekler(tblBirim, db::FieldType::String, birimler);
    } catch (...) {
        ui::reportCurrentException();
    }
    // Runs ahead of the load so that whatever it stores for this card is already in the row read
    // below.
    if (!yeni && StokID > 0)
        fnk_BFiyatGuncelle(StokID);
    fnk_GrupYukle();
    // A new card loads id 0 whatever StokID was passed; this opens the query that fnk_StokKartYeni
    // then works on.
    const bool yuklendi = fnk_StokKartYukle(adoStok, yeni ? 0 : StokID);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbDevirParaBirimi);
    // Lowered before the failure return, otherwise a failed load would leave the duplicate
    // question and the tabs switched off.
    m_yukleniyor = false;
    if (!yuklendi)
        return false;
    if (yeni) {
        fnk_StokKartYeni(adoStok, stokTuru);
        // A new service is one given (income) until the user says otherwise.
        if (stokTuru == 1)
            adoStok.fieldByName(u"ISLEMKODU"_s)->setValue(0);
    } else if (vFormAcIT == faitDuzelt) {
        // Just the edit mode reports a missing card; the other viewing modes go on with an empty
        // window.
        if (adoStok.isEmpty()) {
            Dialogs::message(u"Düzeltmeye Uygun Stok Kartı Bulunamadı!"_s);
            return false;
        }
        for (QWidget* s : { static_cast<QWidget*>(ui->tsStokBakiye), static_cast<QWidget*>(ui->tsStokGecmisi) })
            ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(s), true);
    }
    // The layout depends on the card's kind, so it follows the defaults of a new card. The guard
    // comes last and starts from the finished row.
    duzenUygula();
    resimGoster();
    m_koruma->baslat();
    return true;
}

void TfrmStokEkleDuzelt::duzenUygula()
{
    // The kind comes from the card and not from the opening's argument, so a card switched to by
    // kartYukle also gets its proper layout.
    const bool hizmet = adoStok.active() && adoStok.fieldByName(u"STOKTURKODU"_s)->asInteger() == 1;
    ui->lblStokAdi->setText(hizmet ? u"Hizmet Adı"_s : u"Stok Adı"_s);
    ui->lblIslemTuru->setVisible(hizmet);
    ui->cbIslemTuru->setVisible(hizmet);
    ui->btnDevirEkle->setVisible(!hizmet);
    // The extra fields are named in the settings, which may have changed since the last opening.
    QLabel* ekAlanlar[] = { ui->lblEkAlan1, ui->lblEkAlan2, ui->lblEkAlan3, ui->lblEkAlan4, ui->lblEkAlan5 };
    for (int n = 1; n <= 5; ++n)
        ekAlanlar[n - 1]->setText(Ayarlar().fnk_StokEkAlanBasligi(n));
}

tfStokInfo TfrmStokEkleDuzelt::sonuc() const
{
    tfStokInfo r;
    // A row still in insert has no stored card behind it and gives no id. A stored card gives its
    // id even when nothing was changed.
    if (adoStok.active() && adoStok.state() != db::RowSet::State::Insert)
        r.st_StokID = stokId();
    return r;
}

tfStokInfo TfrmStokEkleDuzelt::fnk_ShowForm(int StokID, tfFormAcIT vFormAcIT)
{
    if (!fnk_Hazirla(StokID, vFormAcIT))
        return {};
    modalGoster();
    return sonuc();
}

int TfrmStokEkleDuzelt::fnk_HizmetKartiEkle()
{
    if (!fnk_Hazirla(0, faitYeniEkle, 1))
        return 0;
    modalGoster();
    return sonuc().st_StokID;
}

void TfrmStokEkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// Replaces the card inside the open window after a "Evet" to the duplicate question.
void TfrmStokEkleDuzelt::kartYukle(int StokID)
{
    m_yukleniyor = true;
    // Drops the typed row first, including the duplicate code or barcode that raised the question.
    // The flag around the load keeps the incoming values from raising it again.
    adoStok.cancel();
    fnk_StokKartYukle(adoStok, StokID);
    m_yukleniyor = false;
    for (QWidget* s : { static_cast<QWidget*>(ui->tsStokBakiye), static_cast<QWidget*>(ui->tsStokGecmisi) })
        ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(s), !adoStok.isEmpty());
    duzenUygula();
    resimGoster();
    m_koruma->baslat();
}

void TfrmStokEkleDuzelt::resimGoster()
{
    // Without a stored card an empty file name is passed, whatever the row holds.
    const QString dosya = stokId() ? adoStok.fieldByName(u"URLRESIM1"_s)->asString() : QString();
    fnk_ResimGoster(dosya, u"stok"_s, ui->imgResim);
}

bool TfrmStokEkleDuzelt::fnk_GrupYukle()
{
    adoGrup.close();
    adoGrup.setConnection(nullptr);
    adoGrup.setSql(fnk_CariGrupSorgusu(adoGrup));
    // The group kind is bound as a parameter; btnStokGruplariClick opens the group window with the
    // same constant, so both show the same set.
    adoGrup.setParams({ QString::fromUtf16(kStokGrupTuru) });
    return TFonkDB::fnk_tblOPEN(adoGrup);
}

// Called when an opening balance is started, not at the window's opening, so the warehouses are
// read afresh for each such entry.
bool TfrmStokEkleDuzelt::depoYukle()
{
    adoDepo.close();
    adoDepo.setConnection(nullptr);
    adoDepo.setSql(u"Select DEPOID, DEPOADI From "_s + AktifTabloOnEki
        + u"DEPOTANIM Where SILINDI=False Order By DEPOID"_s);
    return TFonkDB::fnk_tblOPEN(adoDepo);
}

// Checks the boxes of the entry page, then saves the card. After a refusal it runs the rule checks
// again to find where to put the focus.
bool TfrmStokEkleDuzelt::kartKaydet()
{
    if (!fnk_KutularGecerli(ui->tsGiris))
        return false;
    if (fnk_StokKartKaydet(adoStok))
        return true;
    // An empty answer means the rules found nothing wrong and the save failed for another reason,
    // so tab and focus stay where they are.
    if (!fnk_StokKartKontrol(adoStok).isEmpty()) {
        // The tab comes first, since a box on a hidden tab cannot take the focus. A barcode
        // complaint leads to the barcode box, any other to the name.
        ui->pcGiris->setCurrentWidget(ui->tsGenel);
        if (fnk_StokBarkodKontrol(adoStok).isEmpty())
            ui->edtStokAdi->setFocus();
        else
            ui->edtBarkod->setFocus();
    }
    return false;
}

void TfrmStokEkleDuzelt::btnKaydetClick()
{
    if (kartKaydet())
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmStokEkleDuzelt::btnDevirEkleClick()
{
    // The opening row belongs to a stored card, so the card is saved first; a refusal ends the
    // command with the entry page still in view.
    if (!kartKaydet())
        return;
    // 0 means there is no account to book the opening balance on, and the command stops before any
    // opening row is made.
    const int devirCari = fnk_DevirCariHesabi(true);
    if (devirCari == 0)
        return;
    if (adoStok.isEmpty()) {
        Dialogs::message(u"Stok Bulunamadı!"_s);
        return;
    }
    // Both queries must open before the page changes, otherwise the user would land on a page
    // without warehouses or without a row.
    if (!depoYukle() || !fnk_StokDevirSorgusuAc(adoHareket))
        return;
    m_yukleniyor = true;
    fnk_StokDevirYeni(adoHareket, adoStok, devirCari);
    sayfaGoster(Sayfa::Devir);
    m_yukleniyor = false;
    // Restarted so that the defaults just written are its starting point on this page.
    m_koruma->baslat();
    ui->edtEvrakNo->setFocus();
}

void TfrmStokEkleDuzelt::btnDevirKaydetClick()
{
    if (!fnk_KutularGecerli(ui->tsDevir))
        return;
    if (fnk_StokDevirKaydet(adoHareket))
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmStokEkleDuzelt::btnEvrakNoClick()
{
    // A number is written just into a row being typed; a saved row keeps its own.
    if (!duzenleniyor(adoHareket))
        return;
    db::Field* no = adoHareket.fieldByName(u"EVRAKNO"_s);
    // With this setting on, a number already there is kept: "A12" stays, while blanks alone count
    // as empty and are replaced. With it off, the button overwrites either one.
    if (Ayarlar().CBKodBolumuBossaKodVer && !no->asString().trimmed().isEmpty())
        return;
    try {
        no->setValue(TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, true));
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmStokEkleDuzelt::btnStokKodVerClick()
{
    if (adoStok.active())
        fnk_StokKoduVer(adoStok);
}

void TfrmStokEkleDuzelt::btnBarkodVerClick()
{
    if (adoStok.active())
        fnk_BarkodVer(adoStok);
}

void TfrmStokEkleDuzelt::btnStokGruplariClick()
{
    TfrmGrupList& g = frmGrupList();
    g.fnk_ShowForm(QString::fromUtf16(kStokGrupTuru));
    // The row left current in the group window is taken as the choice. A closed or empty list
    // leaves the card's group as it was.
    if (adoStok.active() && g.adoGrupList.active() && !g.adoGrupList.isEmpty()) {
        if (!duzenleniyor(adoStok))
            adoStok.edit();
        // The name is copied directly as well, because adoGrup is reloaded further down and may
        // not yet hold a group added in that window.
        adoStok.fieldByName(u"GRUP_ID1"_s)->setValue(g.adoGrupList.fieldByName(u"GRUP_ID"_s)->value());
        adoStok.fieldByName(u"GRUPADI1"_s)->setValue(g.adoGrupList.fieldByName(u"GRUPADI"_s)->value());
        // Saves at once, together with anything else typed on the card.
        kartKaydet();
    }
    // Reloaded even when no group was taken, as the list may have been changed in the group
    // window.
    fnk_GrupYukle();
}

void TfrmStokEkleDuzelt::btnResimYukleClick()
{
    if (!adoStok.active())
        return;
    // The picture is named after the card's id, for example stok_15 for card 15, so a new card
    // must be saved before it has a name to use. A card in edit without changes skips the
    // question.
    if (adoStok.state() == db::RowSet::State::Insert || (duzenleniyor(adoStok) && adoStok.modified())) {
        const int cevap
            = Dialogs::fnk_MesajKutusu(u"Hesap Henüz Kaydedilmemiş .\rKaydederek Devam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s });
        if (cevap == Dialogs::mrNo || !kartKaydet())
            return;
    }
    const ttUploadReturn r = frmUploadResim()->fnk_resimYukle(u"stok_"_s + QString::number(stokId()), ui->imgResim);
    // An empty path means no picture was taken, and the card is left untouched.
    if (r.localFileDir.isEmpty())
        return;
    if (!duzenleniyor(adoStok))
        adoStok.edit();
    // The path goes into the row but is not posted here; it is stored with the card's next save.
    adoStok.fieldByName(u"URLRESIM1"_s)->setValue(r.localFileDir);
}

void TfrmStokEkleDuzelt::btnResimTemizleClick()
{
    // An empty query is accepted while its first row is being inserted, so a new card's picture
    // can be cleared too.
    if (!adoStok.active() || (adoStok.isEmpty() && adoStok.state() != db::RowSet::State::Insert))
        return;
    if (!duzenleniyor(adoStok))
        adoStok.edit();
    // Clears the path in the row and the image on screen. The file itself is not touched, and the
    // change waits for the card's save.
    adoStok.fieldByName(u"URLRESIM1"_s)->setValue(QString());
    ui->imgResim->clear();
}

bool TfrmStokEkleDuzelt::alanKontrol(TStokKontrolAlani alan)
{
    if (!adoStok.active() || m_yukleniyor)
        return false;
    const QString metin
        = adoStok.fieldByName(alan == TStokKontrolAlani::Kod ? u"STOKKODUTXT"_s : u"BARKOD"_s)->asString();
    const TStokMukerrer m = fnk_StokMukerrerBul(alan, metin, stokId());
    // Id 0 in the answer means no duplicate, so the focus may move on.
    if (m.bulunan.st_StokID == 0)
        return false;
    // On "Hayır" the card and the typed text stay. The result is true either way, because the
    // question was asked.
    if (onayVerildi(Dialogs::fnk_MesajKutusu(m.soru, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        kartYukle(m.bulunan.st_StokID);
    return true;
}

// Fills the unit, history and balance tabs when they are opened, from the card's current id, so
// their content is read anew on each visit.
void TfrmStokEkleDuzelt::sekmeAcildi(int index)
{
    QWidget* s = ui->pcGiris->widget(index);
    if (!adoStok.active() || m_yukleniyor)
        return;
    if (s == ui->tsStokBirimleri) {
        // The extra units hang on the card's id: a new or changed card is saved first.
        if ((adoStok.state() == db::RowSet::State::Insert || (duzenleniyor(adoStok) && adoStok.modified()))
            && !kartKaydet()) {
            // A refused save returns to the general tab, so the unit list is not loaded for a card
            // without an id. This switch calls the method again, but that tab matches no branch.
            ui->pcGiris->setCurrentWidget(ui->tsGenel);
            return;
        }
        ui->tsStokBirimleri->yukle(stokId(), adoStok.fieldByName(u"STOKBIRIM"_s)->asString());
    } else if (s == ui->tsStokGecmisi) {
        ui->tsStokGecmisi->yukle(stokId());
    } else if (s == ui->tsStokBakiye) {
        // The balance page is handed the in and out quantities from the loaded card row along with
        // the id.
        ui->tsStokBakiye->yukle(stokId(), adoStok.fieldByName(u"HSB_GIRSTOKMIK"_s)->asFloat(),
            adoStok.fieldByName(u"HSB_CIKSTOKMIK"_s)->asFloat());
    }
}

void TfrmStokEkleDuzelt::tutarGoster()
{
    const db::Field* f = adoHareket.active() ? adoHareket.findField(u"HSB_NetTutar"_s) : nullptr;
    // The total is shown for a row being typed or one already there. Otherwise the box is blank,
    // so a missing row does not look like a total of 0.
    const bool var = f && (duzenleniyor(adoHareket) || !adoHareket.isEmpty());
    ui->edtDevirTutar->setText(var ? formatFloat(Ayarlar().EdtSayiFormatTutar, f->asFloat()) : QString());
}

// Makes Enter move through the boxes like Tab, and gives the document number its shortcut on the
// opening-balance page.
void TfrmStokEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    const int tus = event->key();
    if (tus == Qt::Key_F6 && (event->modifiers() & Qt::ControlModifier) && aktifSayfa() == Sayfa::Devir) {
        btnEvrakNoClick();
        return;
    }
    // The result page is left out, so Enter there goes on to the dialog's own handling.
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && aktifSayfa() != Sayfa::Sonuc) {
        QWidget* odak = focusWidget();
        // Tested ahead of the general combo box case, which would merely move to the next control;
        // from the warehouse box Enter goes straight to the save button.
        if (odak == ui->cbDepo) {
            ui->btnDevirKaydet->setFocus();
            return;
        }
        // Returning here keeps Enter from reaching QDialog, where it could press the default
        // button in the middle of typing. Controls of other kinds fall through to it.
        if (qobject_cast<QLineEdit*>(odak) || qobject_cast<QComboBox*>(odak) || qobject_cast<QCheckBox*>(odak)) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TfrmStokEkleDuzelt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window can be prepared on one page and shown later, so the focus is set at the show and
    // just for the entry page.
    if (aktifSayfa() == Sayfa::Giris)
        ui->edtStokKodu->setFocus();
}

void TfrmStokEkleDuzelt::hideEvent(QHideEvent* event)
{
    // The instance outlives its closing, so the picture is released here; resimGoster sets it
    // again at the next opening.
    ui->imgResim->clear();
    QDialog::hideEvent(event);
}
