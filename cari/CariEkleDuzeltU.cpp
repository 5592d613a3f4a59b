// The account card window: see CariEkleDuzeltU.h. The rules are in cari/CariKartKurallari.h.
#include "cari/CariEkleDuzeltU.h"

#include "cari/CariBakiye.h"
#include "cari/CariKartKurallari.h"
#include "cari/ModalGoster.h"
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
TfrmCariEkleDuzelt* g_frmCariEkleDuzelt = nullptr;
}

TfrmCariEkleDuzelt& frmCariEkleDuzelt()
{
    if (!g_frmCariEkleDuzelt)
        g_frmCariEkleDuzelt = new TfrmCariEkleDuzelt;
    return *g_frmCariEkleDuzelt;
}

bool frmCariEkleDuzeltOlusturuldu() { return g_frmCariEkleDuzelt != nullptr; }

namespace {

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

QString rakamlar(const QString& metin)
{
    QString r;
    for (const QChar c : metin)
        if (c.isDigit())
            r += c;
    return r;
}

bool duzenleniyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

void baslik(ui::DataGrid* g, const char16_t* alan, const char16_t* yazi, int genislik)
{
    g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(yazi));
    g->setColumnWidth(QString::fromUtf16(alan), genislik);
}

// Shows only the given columns of the summary, in this order.
void sutunlar(ui::DataGrid* g, std::initializer_list<std::tuple<const char16_t*, const char16_t*, int>> liste)
{
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int sira = 0;
    for (const auto& [alan, yazi, genislik] : liste) {
        const QString a = QString::fromUtf16(alan);
        g->setColumnVisible(a, true);
        g->moveColumn(a, sira++);
        baslik(g, alan, yazi, genislik);
        if (a != u"PARABIRIMID"_s && a != u"CALC_BAKIYEDURUM"_s)
            g->setColumnDisplayFormat(a, Ayarlar().EdtSayiFormatTutar);
    }
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

TfrmCariEkleDuzelt::TfrmCariEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmCariEkleDuzelt>())
{
    fnk_CariKartAlanlariKur(adoCari);
    adoCari.beforePost = [](db::RowSet& r) {
        fnk_CariKartMetinTemizle(r);
        return true;
    };
    adoCari.onNewRecord = [](db::RowSet& r) { r.fieldByName(u"CARIHESAPTURID"_s)->setValue(0); };
    // A group chosen in the box brings its name along.
    connect(&adoCari, &db::RowSet::fieldChanged, this, [this](int i) {
        if (i != adoCari.fieldIndex(u"GRUP_ID1"_s) || !adoGrup.active())
            return;
        const int grup = adoCari.field(i)->asInteger();
        QString ad;
        const int idAlan = adoGrup.fieldIndex(u"GRUP_ID"_s), adAlan = adoGrup.fieldIndex(u"GRUPADI"_s);
        for (int r = 0; r < adoGrup.recordCount(); ++r)
            if (adoGrup.valueAt(r, idAlan).toInt() == grup)
                ad = adoGrup.valueAt(r, adAlan).toString();
        adoCari.fieldByName(u"GRUPADI1"_s)->setValue(ad);
    });

    adoGrup.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrup.addField(u"GRUPADI"_s, db::FieldType::String, 100);

    fnk_DevirAlanlariKur(adoHareket);
    adoHareket.onNewRecord = [this](db::RowSet& r) {
        fnk_DevirVarsayilanlari(r, cariId(), adoCari.fieldByName(u"UNVAN"_s)->asString(),
            adoCari.fieldByName(u"PARABIRIMID"_s)->asString());
    };
    adoHareket.beforePost = [this](db::RowSet& r) {
        fnk_DevirKaydetOncesi(r, adoCari.fieldByName(u"UNVAN"_s)->asString());
        return true;
    };

    fnk_BakiyeOzetAlanlariKur(adoBakiye);
    secenekler(tblKartTuru, { { 0, u"Ticari Hesap"_s }, { 1, u"Kişisel Hesap"_s } });
    secenekler(tblIslemTuru, { { 0, u"BORC"_s }, { 1, u"ALACAK"_s } });

    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoCari, this);
    const std::pair<QLineEdit*, const char16_t*> metinler[] = {
        { ui->edtCariID, u"CARIID" },
        { ui->edtCariKodu, u"CHKODUTXT" },
        { ui->edtTCKimlik, u"TCKIMLIK" },
        { ui->edtUnvan, u"UNVAN" },
        { ui->edtAdres, u"ADRES1" },
        { ui->edtSehir, u"SEHIR1" },
        { ui->edtIlce, u"ILCE1" },
        { ui->edtPostaKodu, u"POSTAKODU" },
        { ui->edtTel1, u"TEL1" },
        { ui->edtTel3, u"TEL3" },
        { ui->edtTel4, u"TEL4" },
        { ui->edtVergiDairesi, u"VERGIDAIRESI" },
        { ui->edtVergiNo, u"VERGINO" },
        { ui->edtEPosta, u"EPOSTA" },
        { ui->edtYetkili, u"YETKILI" },
        { ui->edtOzelKod1, u"OZELKOD1" },
        { ui->edtOzelKod2, u"OZELKOD2" },
        { ui->edtOzelKod3, u"OZELKOD3" },
        { ui->edtEkAciklama, u"EKACIKLAMA" },
    };
    for (const auto& [e, ad] : metinler)
        m_binder->bind(e, QString::fromUtf16(ad));
    ui->edtCariID->setReadOnly(true);
    // The mobile number is typed through its mask but stored as the typed digits only (the mask's
    // literals are not saved): the SMS services dial what is stored.
    ui->edtTel2->setInputMask(u"0(999)000-0000;_"_s);
    connect(ui->edtTel2, &QLineEdit::textEdited, this, [this] {
        if (!adoCari.active() || m_yukleniyor)
            return;
        const QString tel = rakamlar(ui->edtTel2->text());
        m_tel2Yaziliyor = true; // the edit mode's refresh must not put the stored number back
        if (!duzenleniyor(adoCari))
            adoCari.edit();
        adoCari.fieldByName(u"TEL2"_s)->setValue(tel);
        m_tel2Yaziliyor = false;
    });
    const auto tel2Goster = [this] {
        if (m_tel2Yaziliyor)
            return;
        const QString tel = adoCari.active() ? adoCari.fieldByName(u"TEL2"_s)->asString() : QString();
        if (rakamlar(ui->edtTel2->text()) != tel) // typing keeps its cursor
            ui->edtTel2->setText(tel);
    };
    connect(&adoCari, &db::RowSet::dataReset, this, tel2Goster);
    connect(&adoCari, &db::RowSet::currentChanged, this, tel2Goster);
    connect(&adoCari, &db::RowSet::stateChanged, this, tel2Goster);
    connect(&adoCari, &db::RowSet::rowChanged, this, tel2Goster);
    connect(&adoCari, &db::RowSet::fieldChanged, this, [this, tel2Goster](int i) {
        if (i == adoCari.fieldIndex(u"TEL2"_s))
            tel2Goster();
    });
    m_binder->bind(ui->cbKartTuru, u"KARTTURID"_s, &tblKartTuru, u"KOD"_s, u"AD"_s);
    m_binder->bind(ui->cbGrup, u"GRUP_ID1"_s, &adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->chkSikKullanilan, u"SIKKULLANILAN"_s);
    m_binder->bind(ui->chkEskiCari, u"ESKICARI"_s);

    m_devirBinder = new ui::FieldBinder(&adoHareket, this);
    m_devirBinder->bind(ui->cbIslemTuru, u"ISLEMKODU"_s, &tblIslemTuru, u"KOD"_s, u"AD"_s);
    m_devirBinder->bind(ui->cbDevirParaBirimi, u"PARABIRIMID"_s);
    m_devirBinder->bind(ui->edtTutar, u"TUTAR"_s);
    m_devirBinder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_devirBinder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_devirBinder->bind(ui->edtTarih, u"TARIH"_s);
    fnk_TutarKutusuKur(ui->edtTutar);
    // The time box writes SAAT as the entry's day at the chosen time.
    connect(ui->edtSaat, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (m_yukleniyor || !duzenleniyor(adoHareket))
            return;
        QDate gun = adoHareket.fieldByName(u"TARIH"_s)->asDateTime().date();
        if (!gun.isValid())
            gun = QDate::currentDate();
        adoHareket.fieldByName(u"SAAT"_s)->setValue(QDateTime(gun, t));
    });

    ui->grdBakiye->setDataSet(&adoBakiye);
    sutunlar(ui->grdBakiye,
        { { u"PARABIRIMID", u"BİRİM", 48 }, { u"TOP_BORC", u"BORÇ TOPLAMI", 92 },
            { u"TOP_ALACAK", u"ALACAK TOPLAMI", 92 }, { u"CALC_BORCBAKIYE", u"BORÇ BAKİYESİ", 92 },
            { u"CALC_ALACAKBAKIYE", u"ALACAK BAKİYESİ", 92 }, { u"CALC_BAKIYEDURUM", u"BAKİYE DURUMU", 88 },
            { u"CEK_BORC", u"ÇEK BORÇ", 76 }, { u"CEK_ALACAK", u"ÇEK ALACAK", 76 },
            { u"SENET_BORC", u"SENET BORÇ", 76 }, { u"SENET_ALACAK", u"SENET ALACAK", 76 } });
    ui->grdSonuc->setDataSet(&adoBakiye);
    sutunlar(ui->grdSonuc,
        { { u"PARABIRIMID", u"BİRİM", 60 }, { u"CALC_BORCBAKIYE", u"BORÇ BAKİYESİ", 105 },
            { u"CALC_ALACAKBAKIYE", u"ALACAK BAKİYESİ", 105 }, { u"SENET_BORC", u"SENET BORÇ", 90 },
            { u"SENET_ALACAK", u"SENET ALACAK", 90 }, { u"CEK_BORC", u"ÇEK BORÇ", 90 },
            { u"CEK_ALACAK", u"ÇEK ALACAK", 90 } });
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
    for (QAbstractButton* b : { ui->btnKapat, ui->btnDevirKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);

    const std::pair<QLineEdit*, TCariKontrolAlani> kontroller[] = {
        { ui->edtCariKodu, TCariKontrolAlani::Kod },
        { ui->edtUnvan, TCariKontrolAlani::Unvan },
        { ui->edtTCKimlik, TCariKontrolAlani::TCKimlik },
        { ui->edtVergiNo, TCariKontrolAlani::VergiNo },
    };
    for (const auto& [kutu, alan] : kontroller) {
        const TCariKontrolAlani a = alan;
        fnk_AyrilisKontrolu(kutu, [this, a] { return isVisible() && alanKontrol(a); });
    }
    m_koruma = new TFormKorumasi(this, { &adoCari, &adoHareket }, [this] {
        return aktifSayfa() == Sayfa::Devir ? fnk_DevirKaydet(adoHareket) : fnk_CariKartKaydet(adoCari);
    });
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
    return Sayfa(ui->pcMain->currentIndex());
}

bool TfrmCariEkleDuzelt::bakiyelerGorunur() const
{
    return ui->pcGiris->isTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler));
}

void TfrmCariEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    if (s == Sayfa::Sonuc) {
        ui->lblSonucUnvan->setText(adoCari.fieldByName(u"UNVAN"_s)->asString());
        const QString adres = QStringList { adoCari.fieldByName(u"ADRES1"_s)->asString(),
            adoCari.fieldByName(u"ILCE1"_s)->asString(), adoCari.fieldByName(u"SEHIR1"_s)->asString() }
                                  .filter(QRegularExpression(u"\\S"_s))
                                  .join(u" "_s);
        ui->lblSonucAdres->setText(adres);
        fnk_BakiyeHesapla();
    }
}

bool TfrmCariEkleDuzelt::fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT, const tfCariInfo* onDoldur)
{
    const bool yeni = vFormAcIT == faitYeniEkle || onDoldur;
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsGenel);
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), false);
    ui->chkTarihFiltre->setChecked(false);
    ui->edtBaslaTarih->setDate(QDateTime::currentDateTime().addSecs(-720 * 3600).date());
    ui->edtBitisTarih->setDate(QDate::currentDate());
    adoHareket.close();
    adoBakiye.close();

    fnk_CariBul(adoCari, yeni ? 0 : CariID);
    fnk_GrupYukle();
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbDevirParaBirimi);
    m_yukleniyor = false;
    if (!adoCari.active())
        return false;
    if (!yeni && adoCari.isEmpty()) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return false;
    }
    if (yeni) {
        fnk_CariKartYeni(adoCari);
        if (onDoldur) {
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
    const QString dosya = adoCari.isEmpty() ? QString() : adoCari.fieldByName(u"URLRESIM1"_s)->asString();
    if (!dosya.isEmpty() && QFileInfo(dosya).isFile())
        fnk_ResimGoster(dosya, u"cari"_s, ui->imgResim);
    else
        ui->imgResim->clear();
}

tfCariInfo TfrmCariEkleDuzelt::fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT)
{
    tfCariInfo r;
    if (!fnk_Hazirla(CariID, vFormAcIT))
        return r;
    modalGoster();
    if (adoCari.active() && (!adoCari.isEmpty() || adoCari.state() == db::RowSet::State::Insert)) {
        r.ck_CariID = adoCari.fieldByName(u"CARIID"_s)->asInteger();
        r.ck_Unvan = adoCari.fieldByName(u"UNVAN"_s)->asString();
        r.ck_Adres = adoCari.fieldByName(u"ADRES1"_s)->asString();
    }
    return r;
}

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

void TfrmCariEkleDuzelt::kartYukle(int CariID, bool resim)
{
    m_yukleniyor = true;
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
    adoGrup.close();
    adoGrup.setConnection(nullptr);
    adoGrup.setSql(fnk_CariGrupSorgusu(adoGrup));
    adoGrup.setParams({ QString::fromUtf16(kCariGrupTuru) });
    return TFonkDB::fnk_tblOPEN(adoGrup);
}

void TfrmCariEkleDuzelt::btnKaydetClick()
{
    if (fnk_CariKartKaydet(adoCari))
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariEkleDuzelt::btnDevirEkleClick()
{
    if (!fnk_CariKartKaydet(adoCari))
        return;
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), true);
    const int cevap = Dialogs::fnk_MesajKutusu(
        u"Cari Hesap Kartı Başarıyla Kaydedildi. \rBu Cari Hesaba Borç Alacak Bakiyesi eklemek istiyor musunuz?"_s,
        DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s });
    if (!onayVerildi(cevap) || !fnk_DevirSorgusuAc(adoHareket))
        return;
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Devir);
    adoHareket.append();
    ui->edtSaat->setTime(adoHareket.fieldByName(u"SAAT"_s)->asDateTime().time());
    m_yukleniyor = false;
    m_koruma->baslat();
    ui->edtTutar->setFocus();
}

void TfrmCariEkleDuzelt::btnDevirKaydetClick()
{
    if (fnk_DevirKaydet(adoHareket))
        sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariEkleDuzelt::btnKodVerClick()
{
    if (adoCari.active())
        fnk_CariKoduVer(adoCari);
}

void TfrmCariEkleDuzelt::btnCariGruplarClick()
{
    TfrmGrupList& g = frmGrupList();
    g.fnk_ShowForm(QString::fromUtf16(kCariGrupTuru));
    if (adoCari.active() && g.adoGrupList.active() && !g.adoGrupList.isEmpty()) {
        if (!duzenleniyor(adoCari))
            adoCari.edit();
        adoCari.fieldByName(u"GRUP_ID1"_s)->setValue(g.adoGrupList.fieldByName(u"GRUP_ID"_s)->value());
        adoCari.fieldByName(u"GRUPADI1"_s)->setValue(g.adoGrupList.fieldByName(u"GRUPADI"_s)->value());
        fnk_CariKartKaydet(adoCari);
    }
    fnk_GrupYukle();
}

void TfrmCariEkleDuzelt::btnResimYukleClick()
{
    if (!adoCari.active())
        return;
    if (adoCari.state() == db::RowSet::State::Insert || (duzenleniyor(adoCari) && adoCari.modified())) {
        const int cevap
            = Dialogs::fnk_MesajKutusu(u"Hesap Henüz Kaydedilmemiş .\rKaydederek Devam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s });
        if (cevap == Dialogs::mrNo || !fnk_CariKartKaydet(adoCari))
            return;
        ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBakiyeler), true);
    }
    const ttUploadReturn r = frmUploadResim()->fnk_resimYukle(u"cari_"_s + QString::number(cariId()), ui->imgResim);
    if (r.localFileDir.isEmpty())
        return;
    // The local copy is what shows the picture when the card opens again.
    if (!duzenleniyor(adoCari))
        adoCari.edit();
    adoCari.fieldByName(u"URLRESIM1"_s)->setValue(r.localFileDir);
}

void TfrmCariEkleDuzelt::btnResimTemizleClick()
{
    if (!adoCari.active() || (adoCari.isEmpty() && adoCari.state() != db::RowSet::State::Insert))
        return;
    if (!duzenleniyor(adoCari))
        adoCari.edit();
    adoCari.fieldByName(u"URLRESIM1"_s)->setValue(QString());
    ui->imgResim->clear();
}

void TfrmCariEkleDuzelt::btnTekrarHesaplaClick()
{
    fnk_BakiyeHesapla();
}

void TfrmCariEkleDuzelt::fnk_BakiyeHesapla()
{
    adoBakiye.close();
    adoBakiye.setConnection(nullptr);
    adoBakiye.setSql(
        fnk_HSBCariBakiye(cariId(), ui->chkTarihFiltre->isChecked(), QDateTime(ui->edtBaslaTarih->date(), QTime(0, 0)),
            QDateTime(ui->edtBitisTarih->date(), QTime(0, 0)), ProgramInfo.paraBirimInfo.ParaBirimID));
    TFonkDB::fnk_tblOPEN(adoBakiye);
}

void TfrmCariEkleDuzelt::ozetKutulariniGoster()
{
    const bool var = adoBakiye.active() && !adoBakiye.isEmpty();
    auto tutar = [&](const char16_t* alan) {
        return var
            ? formatFloat(Ayarlar().EdtSayiFormatTutar, adoBakiye.fieldByName(QString::fromUtf16(alan))->asFloat())
            : QString();
    };
    ui->edtBorcBakiye->setText(tutar(u"CALC_BORCBAKIYE"));
    ui->edtAlacakBakiye->setText(tutar(u"CALC_ALACAKBAKIYE"));
    ui->edtBakiyeDurum->setText(var ? adoBakiye.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString() : QString());
}

void TfrmCariEkleDuzelt::btnYazdirClick()
{
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    y.fnk_RaporVerisiEkle(this, u"chkart_info"_s, &adoCari);
    y.fnk_RaporVerisiEkle(this, u"chkart_info_bakiye"_s, &adoBakiye);
    if (y.fnk_SablonYukle(y.frxReport1, u"cari\\carikart-info-1.fr3"_s))
        y.fnk_RePreview(this, false);
}

bool TfrmCariEkleDuzelt::alanKontrol(TCariKontrolAlani alan)
{
    if (!adoCari.active() || m_yukleniyor)
        return false;
    static const char16_t* const alanlar[] = { u"CHKODUTXT", u"UNVAN", u"TCKIMLIK", u"VERGINO" };
    const QString metin = adoCari.fieldByName(QString::fromUtf16(alanlar[int(alan)]))->asString();
    const int bulunan = fnk_CariMukerrerSor(alan, metin, cariId());
    if (bulunan == 0)
        return false;
    kartYukle(bulunan, true);
    return true;
}

void TfrmCariEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    const int tus = event->key();
    if (tus == Qt::Key_F5) {
        if (aktifSayfa() == Sayfa::Giris)
            btnKaydetClick();
        else if (aktifSayfa() == Sayfa::Devir)
            btnDevirKaydetClick();
        return;
    }
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && aktifSayfa() != Sayfa::Sonuc) {
        QWidget* odak = focusWidget();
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
    ui->imgResim->clear();
    QDialog::hideEvent(event);
}
