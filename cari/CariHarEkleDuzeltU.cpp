// The account movement entry form: see CariHarEkleDuzeltU.h. The rules are in
// cari/CariHarEkleKurallari.h.
#include "cari/CariHarEkleDuzeltU.h"

#include "cari/CariHarEkleKurallari.h"
#include "cari/CariKartKurallari.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "cari/KasaOdemeKurallari.h"
#include "cari/KasaOrtak.h"
#include "cari/ModalGoster.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ParaBirimListU.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;

bool satirVar(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

template <class W> W* adli(W* w, const QString& ad)
{
    w->setObjectName(ad);
    return w;
}

QPushButton* dugme(const QString& ad, const QString& yazi)
{
    return adli(new QPushButton(yazi), ad);
}

} // namespace

TfrmCariHar_EkleDuzelt& frmCariHar_EkleDuzelt()
{
    static TfrmCariHar_EkleDuzelt* instance = new TfrmCariHar_EkleDuzelt;
    return *instance;
}

TfrmCariHar_EkleDuzelt::TfrmCariHar_EkleDuzelt(QWidget* parent)
    : QDialog(parent)
{
    fnk_CariKartAlanlariKur(FDCariBul);
    fnk_CariHarAlanlariKur(ADOHareketCH);
    fnk_CariHarAlanlariKur(fdqBagliCariHar);
    fnk_OdemeKasaListeAlanlariKur(FDKasaBankaList);
    FDKasaBankaList.addField(u"CALC_KalanTutar"_s, db::FieldType::String, 40, db::FieldKind::Calculated);
    FDKasaBankaList.onCalcFields = [](db::RowSet& r) {
        r.fieldByName(u"CALC_KalanTutar"_s)
            ->setValue(formatFloat(Ayarlar().EdtSayiFormatTutar, r.fieldByName(u"TT_KalanTutar"_s)->asFloat()));
    };
    setObjectName(u"frmCariHar_EkleDuzelt"_s);
    setWindowTitle(u"HAREKET EKLE/DÜZELT"_s);
    kur();
}

TfrmCariHar_EkleDuzelt::~TfrmCariHar_EkleDuzelt() = default;

void TfrmCariHar_EkleDuzelt::kur()
{
    auto* ana = new QVBoxLayout(this);
    auto* baslik = adli(new QFrame, u"pnlBaslik"_s);
    auto* lytBaslik = new QHBoxLayout(baslik);
    lytBaslik->addWidget(adli(new QLabel(u"HAREKET EKLE/DÜZELT"_s), u"lblBaslik"_s), 1);
    auto* imgKapat = adli(new QToolButton, u"imgKapat"_s);
    imgKapat->setText(u"✕"_s);
    lytBaslik->addWidget(imgKapat);
    ana->addWidget(baslik);
    ui::FramelessWindow::install(this, baslik, imgKapat);

    pcMain = adli(new QStackedWidget, u"pcMain"_s);
    ana->addWidget(pcMain);

    // ---- entry page
    auto* tsGiris = adli(new QWidget, u"tsGiris"_s);
    auto* lytGiris = new QVBoxLayout(tsGiris);
    auto* pnlCari = adli(new QGroupBox, u"pnlCari"_s);
    auto* lytCari = new QFormLayout(pnlCari);
    lblUnvan = adli(new QLabel, u"lblUnvan"_s);
    lblAdres = adli(new QLabel, u"lblAdres"_s);
    lblSehir = adli(new QLabel, u"lblSehir"_s);
    lblTelefon = adli(new QLabel, u"lblTelefon"_s);
    auto* btnCariSec = dugme(u"btnCariSec"_s, u"CARİ SEÇ"_s);
    lytCari->addRow(lblUnvan, btnCariSec);
    lytCari->addRow(u"ADRES :"_s, lblAdres);
    lytCari->addRow(u"ŞEHİR / İLÇE :"_s, lblSehir);
    lytCari->addRow(u"TELEFON  :"_s, lblTelefon);
    lytGiris->addWidget(pnlCari);

    pnlHareket = adli(new QWidget, u"pnlHareket"_s);
    auto* lytHareket = new QVBoxLayout(pnlHareket);
    lytHareket->setContentsMargins(0, 0, 0, 0);
    pcGiris = adli(new QTabWidget, u"pcGiris"_s);
    lytHareket->addWidget(pcGiris);
    lytGiris->addWidget(pnlHareket, 1);

    auto* tsIslem = adli(new QWidget, u"tsIslem"_s);
    auto* lytIslem = new QFormLayout(tsIslem);
    auto* edtTarih = adli(new ui::DateEdit, u"edtTarih"_s);
    auto* edtEvrakNo = adli(new QLineEdit, u"edtEvrakNo"_s);
    auto* btnEvrakNo = dugme(u"btnEvrakNo"_s, u"..."_s);
    auto* lytEvrak = new QHBoxLayout;
    lytEvrak->addWidget(edtEvrakNo);
    lytEvrak->addWidget(btnEvrakNo);
    auto* edtAciklama = adli(new QLineEdit, u"edtAciklama"_s);
    auto* edtTutar = adli(new ui::NumberEdit, u"edtTutar"_s);
    auto* cbParaBirimi = adli(new ui::LookupComboBox, u"cbParaBirimi"_s);
    auto* lytTutar = new QHBoxLayout;
    lytTutar->addWidget(edtTutar);
    lytTutar->addWidget(cbParaBirimi);
    lytIslem->addRow(u"Tarih"_s, edtTarih);
    lytIslem->addRow(u"Evrak No"_s, lytEvrak);
    lytIslem->addRow(u"Aciklama"_s, edtAciklama);
    lytIslem->addRow(u"Tutar"_s, lytTutar);

    auto* grpIslemTuru = adli(new QGroupBox(u"İŞLEM TÜRÜ"_s), u"grpIslemTuru"_s);
    auto* lytTaraf = new QHBoxLayout(grpIslemTuru);
    rbTaraf[0] = adli(new QRadioButton(u"BORC"_s), u"rbTaraf0"_s);
    rbTaraf[1] = adli(new QRadioButton(u"ALACAK"_s), u"rbTaraf1"_s);
    for (int i = 0; i < 2; ++i) {
        lytTaraf->addWidget(rbTaraf[i]);
        connect(rbTaraf[i], &QRadioButton::toggled, this, [this, i](bool b) {
            if (b && !m_yukleniyor)
                fnk_IslemTuruSec(i);
        });
    }
    lytIslem->addRow(grpIslemTuru);

    auto* grpOdemeKutu = adli(new QGroupBox(u" ÖDEME ŞEKLİ"_s), u"grpOdemeSekli"_s);
    auto* lytOdeme = new QHBoxLayout(grpOdemeKutu);
    grpOdeme = new QButtonGroup(this);
    const std::pair<int, QString> odemeler[]
        = { { odeme::Yok, u"ÖDEME YOK"_s }, { odeme::Kasa, u"KASA İŞLEMİ"_s }, { odeme::Banka, u"BANKA İŞLEMİ"_s },
              { odeme::KrediKarti, u"POS- KREDİ KARTI"_s }, { odeme::Virman, u"VİRMAN CARİ"_s } };
    for (const auto& [kod, yazi] : odemeler) {
        auto* rb = adli(new QRadioButton(yazi), u"rbOdeme"_s + QString::number(kod));
        grpOdeme->addButton(rb, kod);
        lytOdeme->addWidget(rb);
    }
    connect(grpOdeme, &QButtonGroup::idToggled, this, [this](int kod, bool b) {
        if (b && !m_yukleniyor)
            fnk_OdemeSekliSec(kod);
    });
    lytIslem->addRow(grpOdemeKutu);

    pnlKasa = adli(new QGroupBox(u"ÖDEME YERİ SEÇİN"_s), u"pnlKasa"_s);
    auto* lytKasa = new QFormLayout(pnlKasa);
    cbKasaBanka = adli(new ui::LookupComboBox, u"cbKasaBanka"_s);
    cbKasaBanka->setListSource(&FDKasaBankaList);
    cbKasaBanka->setKeyField(u"KASABANKAID"_s);
    cbKasaBanka->setListField(u"KASABANKAADI"_s);
    cbKasaBanka->addListColumn(u"KASABANKAADI"_s, u"KASA BANKA ADI"_s, 220);
    cbKasaBanka->addListColumn(u"CALC_KalanTutar"_s, u"MEVCUT TUTAR"_s, 110);
    cbKasaBanka->addListColumn(u"TT_PARABIRIMID"_s, u"P.B."_s, 50);
    auto* edtOdemeTarihi = adli(new ui::DateEdit, u"edtOdemeTarihi"_s);
    lytKasa->addRow(cbKasaBanka);
    lytKasa->addRow(u"Ödeme Tarihi :"_s, edtOdemeTarihi);
    pnlKasa->hide();
    lytIslem->addRow(pnlKasa);
    for (const QString& ipucu : { u"💡Tadiye : Gerçekleşen bir borcu parayla ödemesi."_s,
             u"💡Borc : Cari hesaba ait ödenmemiş borç"_s, u"💡Alacak : Cari hesaba ait henüz ödenmemiş alacak"_s })
        lytIslem->addRow(new QLabel(ipucu));
    pcGiris->addTab(tsIslem, u"Hareket"_s);

    auto* tsDiger = adli(new QWidget, u"tsDiger"_s);
    auto* lytDiger = new QFormLayout(tsDiger);
    auto* edtOzel1 = adli(new QLineEdit, u"edtOzelKod1"_s);
    auto* edtOzel2 = adli(new QLineEdit, u"edtOzelKod2"_s);
    auto* edtOzel3 = adli(new QLineEdit, u"edtOzelKod3"_s);
    auto* edtPB = adli(new QLineEdit, u"edtParaBirimi"_s);
    edtPB->setReadOnly(true);
    edtVade = adli(new ui::DateEdit, u"edtVadeTarihi"_s);
    auto* cbUyari = adli(new QCheckBox(u"Uyarı Ver"_s), u"cbVadeUyariVer"_s);
    auto* edtGun = adli(new QSpinBox, u"edtGunOnceUyar"_s);
    lytDiger->addRow(u"Özel Kod 1:"_s, edtOzel1);
    lytDiger->addRow(u"Özel Kod 2:"_s, edtOzel2);
    lytDiger->addRow(u"Özel Kod 3:"_s, edtOzel3);
    lytDiger->addRow(u"Para Birimi"_s, edtPB);
    lytDiger->addRow(u"Vade Tarihi"_s, edtVade);
    lytDiger->addRow(cbUyari);
    lytDiger->addRow(u"Gün Önce"_s, edtGun);
    pcGiris->addTab(tsDiger, u"Diğer Bilgiler"_s);

    auto* lytGirisDugme = new QHBoxLayout;
    auto* btnKaydet = dugme(u"btnKaydet"_s, u" KAYDET"_s);
    auto* btnKapat = dugme(u"btnKapat"_s, u" KAPAT"_s);
    lytGirisDugme->addStretch();
    lytGirisDugme->addWidget(btnKaydet);
    lytGirisDugme->addWidget(btnKapat);
    lytGiris->addLayout(lytGirisDugme);
    pcMain->addWidget(tsGiris);

    // ---- transfer page: the counter row
    auto* tsVirman = adli(new QWidget, u"tsVirman"_s);
    auto* lytVirman = new QFormLayout(tsVirman);
    edtKarsiIslem = adli(new QLineEdit, u"edtVirmanIslemKodu"_s);
    edtKarsiIslem->setReadOnly(true);
    auto* edtVTutar = adli(new ui::NumberEdit, u"edtVirmanTutar"_s);
    edtVTutar->setReadOnly(true);
    auto* edtVAciklama = adli(new QLineEdit, u"edtVirmanAciklama"_s);
    auto* edtVEvrak = adli(new QLineEdit, u"edtVirmanEvrakNo"_s);
    auto* btnVEvrak = dugme(u"btnVirmanEvrakNo"_s, u"..."_s);
    auto* lytVEvrak = new QHBoxLayout;
    lytVEvrak->addWidget(edtVEvrak);
    lytVEvrak->addWidget(btnVEvrak);
    auto* edtVTarih = adli(new ui::DateEdit, u"edtVirmanTarih"_s);
    edtKarsiUnvan = adli(new QLineEdit, u"edtKarsiUnvan"_s);
    edtKarsiUnvan->setReadOnly(true);
    auto* btnKarsi = dugme(u"btnKarsiCariSec"_s, u"..."_s);
    auto* lytKarsi = new QHBoxLayout;
    lytKarsi->addWidget(edtKarsiUnvan);
    lytKarsi->addWidget(btnKarsi);
    lytVirman->addRow(u"ISLEMKODU"_s, edtKarsiIslem);
    lytVirman->addRow(u"Tutar"_s, edtVTutar);
    lytVirman->addRow(u"Aciklama"_s, edtVAciklama);
    lytVirman->addRow(u"Evrak No"_s, lytVEvrak);
    lytVirman->addRow(u"Tarih"_s, edtVTarih);
    lytVirman->addRow(u"KARŞI CARİ KARTI SEÇİN"_s, lytKarsi);
    auto* lytVDugme = new QHBoxLayout;
    auto* btnVKaydet = dugme(u"btnVirmanKaydet"_s, u" KAYDET"_s);
    auto* btnVKapat = dugme(u"btnVirmanKapat"_s, u" KAPAT"_s);
    lytVDugme->addStretch();
    lytVDugme->addWidget(btnVKaydet);
    lytVDugme->addWidget(btnVKapat);
    lytVirman->addRow(lytVDugme);
    pcMain->addWidget(tsVirman);

    // ---- result page
    auto* tsSonuc = adli(new QWidget, u"tsSonuc"_s);
    auto* lytSonuc = new QVBoxLayout(tsSonuc);
    lblSonuc = adli(new QLabel(u"İşlem Başarıyla Kaydedildi"_s), u"lblSonuc"_s);
    lytSonuc->addWidget(lblSonuc);
    auto* btnSKapat = dugme(u"btnSonucKapat"_s, u" KAPAT"_s);
    lytSonuc->addWidget(btnSKapat);
    pcMain->addWidget(tsSonuc);

    m_binder = new ui::FieldBinder(&ADOHareketCH, this);
    m_binder->bind(edtTarih, u"TARIH"_s);
    m_binder->bind(edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(edtTutar, u"TUTAR"_s);
    m_binder->bind(cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(edtOdemeTarihi, u"ODEMETARIHI"_s);
    m_binder->bind(edtOzel1, u"OZELKOD1"_s);
    m_binder->bind(edtOzel2, u"OZELKOD2"_s);
    m_binder->bind(edtOzel3, u"OZELKOD3"_s);
    m_binder->bind(edtPB, u"PARABIRIMID"_s);
    m_binder->bind(edtVade, u"VADETARIHI"_s);
    m_binder->bind(cbUyari, u"VADEUYARIVER"_s);
    connect(edtGun, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_yukleniyor || !satirVar(ADOHareketCH) || ADOHareketCH.fieldByName(u"GUNONCEUYAR"_s)->asInteger() == v)
            return;
        kasaortak::duzenle(ADOHareketCH);
        ADOHareketCH.fieldByName(u"GUNONCEUYAR"_s)->setValue(v);
    });
    m_karsiBinder = new ui::FieldBinder(&fdqBagliCariHar, this);
    m_karsiBinder->bind(edtVTutar, u"TUTAR"_s);
    m_karsiBinder->bind(edtVAciklama, u"ACIKLAMA"_s);
    m_karsiBinder->bind(edtVEvrak, u"EVRAKNO"_s);
    m_karsiBinder->bind(edtVTarih, u"TARIH"_s);

    const std::pair<QAbstractButton*, void (TfrmCariHar_EkleDuzelt::*)()> dugmeler[] = {
        { btnKaydet, &TfrmCariHar_EkleDuzelt::btnKaydetClick },
        { btnVKaydet, &TfrmCariHar_EkleDuzelt::btnVirmanKaydetClick },
        { btnEvrakNo, &TfrmCariHar_EkleDuzelt::btnEvrakNoClick },
        { btnVEvrak, &TfrmCariHar_EkleDuzelt::btnVirmanEvrakNoClick },
        { btnCariSec, &TfrmCariHar_EkleDuzelt::btnCariSecClick },
        { btnKarsi, &TfrmCariHar_EkleDuzelt::btnKarsiCariSecClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    for (QAbstractButton* b : { btnKapat, btnVKapat, btnSKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
}

// ---- state

TfrmCariHar_EkleDuzelt::Sayfa TfrmCariHar_EkleDuzelt::aktifSayfa() const
{
    return Sayfa(pcMain->currentIndex());
}

bool TfrmCariHar_EkleDuzelt::hareketSayfalariGorunur() const
{
    return !pnlHareket->isHidden();
}

QStringList TfrmCariHar_EkleDuzelt::islemTuruYazilari() const
{
    return { rbTaraf[0]->text(), rbTaraf[1]->text() };
}

bool TfrmCariHar_EkleDuzelt::kasaPaneliGorunur() const
{
    return !pnlKasa->isHidden();
}

bool TfrmCariHar_EkleDuzelt::vadeAcik() const
{
    return edtVade->isEnabled();
}

tfCariHarInfo TfrmCariHar_EkleDuzelt::sonuc() const
{
    return fnk_CariHarSonucu(ADOHareketCH);
}

void TfrmCariHar_EkleDuzelt::sayfaGoster(Sayfa s)
{
    pcMain->setCurrentIndex(int(s));
}

void TfrmCariHar_EkleDuzelt::kartYukle(int cariId)
{
    fnk_CariBul(FDCariBul, cariId);
    const bool var = FDCariBul.active() && !FDCariBul.isEmpty();
    const auto metin = [this, var](const QString& a) { return var ? FDCariBul.fieldByName(a)->asString() : QString(); };
    lblUnvan->setText(metin(u"UNVAN"_s));
    lblAdres->setText(metin(u"ADRES1"_s));
    lblSehir->setText(metin(u"SEHIR1"_s) + u" / "_s + metin(u"ILCE1"_s));
    lblTelefon->setText(metin(u"TEL1"_s) + u" "_s + metin(u"TEL2"_s));
    pnlHareket->setVisible(var);
}

void TfrmCariHar_EkleDuzelt::kasaListesiAc(int tur)
{
    if (tur > 0)
        fnk_OdemeKasaListesiAc(FDKasaBankaList, tur);
    else
        FDKasaBankaList.close();
}

// The captions, the due date box and the cash panel follow the payment code; an existing entry
// shows its own when loaded.
void TfrmCariHar_EkleDuzelt::odemeSekliGoster()
{
    if (!satirVar(ADOHareketCH))
        return;
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const int kod = ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger();
    const TCariHarOdemeSekli s = fnk_CariHarOdemeSekli(kod);
    rbTaraf[0]->setText(s.taraf0);
    rbTaraf[1]->setText(s.taraf1);
    const int islem = ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger();
    rbTaraf[0]->setChecked(islem == hareket::islem::Borc);
    rbTaraf[1]->setChecked(islem == hareket::islem::Alacak);
    if (QAbstractButton* b = grpOdeme->button(kod))
        b->setChecked(true);
    edtVade->setEnabled(s.vadeAcik);
    pnlKasa->setVisible(s.kasaTuru > 0);
    m_yukleniyor = eski;
}

// ---- opening

bool TfrmCariHar_EkleDuzelt::fnk_EkleHazirla(int vCariID)
{
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    pcGiris->setCurrentIndex(0);
    ADOHareketCH.cancel();
    fdqBagliCariHar.cancel();
    kartYukle(vCariID);
    const bool acildi = fnk_CariHarAc(ADOHareketCH, 0) && fnk_CariHarBagliAc(fdqBagliCariHar, 0);
    FDKasaBankaList.close();
    if (acildi)
        fnk_CariHarYeniSatir(ADOHareketCH, FDCariBul);
    m_yukleniyor = false;
    odemeSekliGoster();
    return acildi;
}

bool TfrmCariHar_EkleDuzelt::fnk_DuzeltHazirla(int vHareketID)
{
    ADOHareketCH.cancel();
    fdqBagliCariHar.cancel();
    if (!fnk_CariHarAc(ADOHareketCH, vHareketID))
        return false;
    if (!ADOHareketCH.isEmpty()) {
        const int ana = ADOHareketCH.fieldByName(u"CIROANAHAREKETID"_s)->asInteger();
        if (ana > 0) {
            if (!onayVerildi(Dialogs::fnk_MesajKutusu(
                    u"Ciro / Virman yapılmış hareket düzeltilemez+\rAna Kayıdı Düzeltmek İstiyor musunuz?.\r"_s,
                    DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
                return false;
            if (!fnk_CariHarAc(ADOHareketCH, ana))
                return false;
        }
    }
    if (ADOHareketCH.isEmpty()) {
        Dialogs::message(u"Kayıt Bulunamadı"_s);
        return false;
    }
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    pcGiris->setCurrentIndex(0);
    kartYukle(ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger());
    fnk_CariHarBagliAc(fdqBagliCariHar, ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger());
    kasaListesiAc(fnk_CariHarOdemeSekli(ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger()).kasaTuru);
    m_yukleniyor = false;
    odemeSekliGoster();
    return true;
}

tfCariHarInfo TfrmCariHar_EkleDuzelt::fnk_CHHAR_EKLE(int vCariID)
{
    if (fnk_EkleHazirla(vCariID))
        modalGoster();
    return sonuc();
}

tfCariHarInfo TfrmCariHar_EkleDuzelt::fnk_CHHAR_DUZELT(int vHareketID)
{
    if (fnk_DuzeltHazirla(vHareketID))
        modalGoster();
    return sonuc();
}

void TfrmCariHar_EkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// ---- commands

void TfrmCariHar_EkleDuzelt::fnk_IslemTuruSec(int islemKodu)
{
    if (!satirVar(ADOHareketCH) || ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger() == islemKodu)
        return;
    kasaortak::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->setValue(islemKodu);
    odemeSekliGoster();
}

void TfrmCariHar_EkleDuzelt::fnk_OdemeSekliSec(int odemeKodu)
{
    if (!satirVar(ADOHareketCH))
        return;
    int kod = odemeKodu;
    const int tur = fnk_CariHarOdemeSekli(kod).kasaTuru;
    kasaListesiAc(tur);
    // No account of the kind to pay through: back to no payment.
    if (tur > 0 && (!FDKasaBankaList.active() || FDKasaBankaList.isEmpty())) {
        kod = odeme::Yok;
        FDKasaBankaList.close();
    }
    kasaortak::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->setValue(kod);
    if (tur > 0 && ADOHareketCH.fieldByName(u"ODEMETARIHI"_s)->isNull())
        ADOHareketCH.fieldByName(u"ODEMETARIHI"_s)->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // An account of another kind is never kept: the user chooses one of this list.
    if (fnk_OdemeKasaAdi(FDKasaBankaList, ADOHareketCH.fieldByName(u"KASABANKAID"_s)->asInteger()).isEmpty())
        ADOHareketCH.fieldByName(u"KASABANKAID"_s)->setValue(0);
    odemeSekliGoster();
}

void TfrmCariHar_EkleDuzelt::fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi)
{
    if (!satirVar(ADOHareketCH))
        return;
    kasaortak::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"CARIID"_s)->setValue(cariId);
    ADOHareketCH.fieldByName(u"UNVAN"_s)->setValue(unvan);
    if (ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->asString().isEmpty())
        ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->setValue(paraBirimi);
    kartYukle(cariId);
}

void TfrmCariHar_EkleDuzelt::btnCariSecClick()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(u"Cari Seçin"_s, false);
    if (!s.cbSecimOK->isChecked() || !s.adoCariSEC.active() || s.adoCariSEC.isEmpty())
        return;
    const db::Field* pb = s.adoCariSEC.findField(u"JNCBky_PARABIRIMID"_s);
    fnk_CariSecildi(s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(),
        s.adoCariSEC.fieldByName(u"UNVAN"_s)->asString(), pb ? pb->asString() : QString());
}

void TfrmCariHar_EkleDuzelt::fnk_KarsiCariSecildi(int cariId, const QString& unvan)
{
    if (!satirVar(fdqBagliCariHar))
        return;
    const QString hata = fnk_VirmanKontrol(ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger(), cariId);
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    kasaortak::duzenle(fdqBagliCariHar);
    fdqBagliCariHar.fieldByName(u"CARIID"_s)->setValue(cariId);
    fdqBagliCariHar.fieldByName(u"UNVAN"_s)->setValue(unvan);
    karsiGoster();
}

void TfrmCariHar_EkleDuzelt::btnKarsiCariSecClick()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(QString(), false);
    if (s.cbSecimOK->isChecked() && s.adoCariSEC.active() && !s.adoCariSEC.isEmpty())
        fnk_KarsiCariSecildi(
            s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(), s.adoCariSEC.fieldByName(u"UNVAN"_s)->asString());
}

void TfrmCariHar_EkleDuzelt::karsiGoster()
{
    if (!satirVar(fdqBagliCariHar))
        return;
    edtKarsiUnvan->setText(fdqBagliCariHar.fieldByName(u"UNVAN"_s)->asString());
    // The counter row's side is the entry's other one.
    const int taraf = ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger() == hareket::islem::Borc
        ? hareket::islem::Alacak
        : hareket::islem::Borc;
    edtKarsiIslem->setText(taraf == hareket::islem::Borc ? u"BORÇ"_s : u"ALACAK"_s);
}

void TfrmCariHar_EkleDuzelt::btnKaydetClick()
{
    const QString hata = fnk_CariHarKontrol(ADOHareketCH, FDKasaBankaList);
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    if (ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger() == odeme::Virman) {
        // Written with its counter row from the transfer page.
        const QString unvan
            = FDCariBul.active() && !FDCariBul.isEmpty() ? FDCariBul.fieldByName(u"UNVAN"_s)->asString() : QString();
        fnk_KarsiSatirHazirla(fdqBagliCariHar, ADOHareketCH, unvan);
        karsiGoster();
        sayfaGoster(Sayfa::Virman);
        return;
    }
    const TCariHarKayit k = fnk_CariHarKaydet(ADOHareketCH, FDCariBul, FDKasaBankaList, nullptr);
    if (k.id == 0)
        return;
    fnk_CariHarAc(ADOHareketCH, k.id);
    fnk_CariHarBagliAc(fdqBagliCariHar, k.id);
    if (k.karsiSilindi)
        Dialogs::message(u"Virman / Ciro Karşı Hesap Silindi"_s);
    sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariHar_EkleDuzelt::btnVirmanKaydetClick()
{
    if (!satirVar(fdqBagliCariHar))
        return;
    const QString hata = fnk_VirmanKontrol(
        ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger(), fdqBagliCariHar.fieldByName(u"CARIID"_s)->asInteger());
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    const TCariHarKayit k = fnk_CariHarKaydet(ADOHareketCH, FDCariBul, FDKasaBankaList, &fdqBagliCariHar);
    if (k.id == 0)
        return;
    fnk_CariHarAc(ADOHareketCH, k.id);
    fnk_CariHarBagliAc(fdqBagliCariHar, k.id);
    sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariHar_EkleDuzelt::btnEvrakNoClick()
{
    if (!satirVar(ADOHareketCH) || !ADOHareketCH.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    kasaortak::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}

void TfrmCariHar_EkleDuzelt::btnVirmanEvrakNoClick()
{
    if (!satirVar(fdqBagliCariHar) || !fdqBagliCariHar.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    kasaortak::duzenle(fdqBagliCariHar);
    fdqBagliCariHar.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}

// ---- registration

void fnk_CariHarEkleKaydet(TEkranKaydi& k)
{
    k.frmCariHar_EkleDuzelt.cagri = [](int vCariID) { frmCariHar_EkleDuzelt().fnk_CHHAR_EKLE(vCariID); };
    HareketEditorleri().frmCariHar_EkleDuzelt
        = [](int hareketId) { frmCariHar_EkleDuzelt().fnk_CHHAR_DUZELT(hareketId); };
}
