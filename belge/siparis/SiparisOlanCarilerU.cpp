// "Siparişi Olan Cariler": the search controls feed the two statements of
// SiparisRaporKurallari.h; a line opens its order through the registry.
#include "belge/siparis/SiparisOlanCarilerU.h"

#include "belge/siparis/SiparisListeKurallari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "ui_SiparisOlanCarilerU.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSiparisOlanCarilerIslemTuru = u"İŞLEM TÜRÜ"_s;

const std::pair<const char16_t*, const char16_t*> kGorunenKalemKolonlari[] = {
    { u"İŞLEM TÜRÜ", u"İŞLEM TÜRÜ" },
    { u"STOKADI", u"STOK ADI" },
    { u"MIKTAR2", u"SİPARİŞ MİKTARI" },
    { u"SUM_MIKTAR2_FTRLANAN", u"ÖNCEDEN FATARALANDI" },
    { u"CALC_MIKTAR2_SIMDI_FATURALANDIR", u"BEKLEYEN MİKTAR" },
    { u"STOKBIRIM2", u"BRM" },
};

const std::pair<const char16_t*, const char16_t*> kGizliKalemKolonlari[] = {
    { u"SUM_MIKTAR_FTRLANAN", u"FATURALANMIŞ MİKTAR" },
    { u"CALC_MIKTAR_SIMDI_FATURALANDIR", u"TEMEL BEKLEYEN MİKTAR" },
    { u"MIKTAR", u"TEMEL MİKTAR" },
    { u"STOKBIRIM", u"TEMEL BİRİM" },
    { u"STOKKODUTXT", u"STOK KODU" },
    { u"BFIYAT2", u"BİRİM FİYAT" },
    { u"BFIYAT", u"TEMEL B. FİYAT" },
    { u"EVRAKNO", u"EVRAK NO" },
    { u"TARIH", u"TARİH" },
    { u"UNVAN", u"CARİ UNVAN" },
    { u"ACIKLAMA", u"  AÇIKLAMA" },
    { u"PARABIRIMID", u"P.B." },
    { u"KDVDAHIL", u"KDV Dahil" },
    { u"KDVORAN", u"KDV %" },
    { u"TEVKIFATKULLAN", u"TEVKİFAT" },
    { u"TEVKIFAT_KODU", u"TEVKİFAT KODU" },
    { u"TEVKIFATACIKLAMA", u"TEVKİFAT AÇIKLAMA" },
    { u"TEVKIFATPAYORAN", u"TEVKİFAT PAY" },
    { u"TEVKIFATPAYDAORAN", u"TEVKİFAT PAYDA" },
    { u"DEPOADI", u"DEPO ADI" },
    { u"OZELKOD1", u"ÖZEL KOD 1" },
    { u"OZELKOD2", u"ÖZEL KOD 2" },
    { u"OZELKOD3", u"ÖZEL KOD 3" },
    { u"STOKBIRIMKODU2", u"2. BİRİM KODU" },
    { u"STOKBIRIM2_KATSAYI", u"2. BİRİM KATSAYI" },
};

} // namespace

TfrmSiparisOlanCariler& frmSiparisOlanCariler()
{
    static TfrmSiparisOlanCariler* instance = new TfrmSiparisOlanCariler;
    return *instance;
}

TfrmSiparisOlanCariler::TfrmSiparisOlanCariler(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmSiparisOlanCariler>())
{
    setObjectName(u"frmSiparisOlanCariler"_s);
    fnk_SiparisOlanCarilerAlanlariKur(AdoCariListSP);
    fnk_SiparisBekleyenKalemAlanlariKur(adoSiparisKalem);
    ui->setupUi(this);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnSipariseGit->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);
    ui->EdtAraBul->installEventFilter(this);

    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    islemler->addButton(ui->rdIslemTuru0, 0);
    islemler->addButton(ui->rdIslemTuru1, 1);
    islemler->addButton(ui->rdIslemTuru2, 2);
    connect(islemler, &QButtonGroup::idToggled, this, [this](int, bool secili) {
        if (secili)
            aramaBaslat();
    });

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmSiparisOlanCariler::fnk_AramaYap);
    connect(ui->btnSipariseGit, &QToolButton::clicked, this, &TfrmSiparisOlanCariler::btnSipariseGitClick);
    connect(ui->btnYazdir, &QToolButton::clicked, this, &TfrmSiparisOlanCariler::btnYazdirClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmSiparisOlanCariler::btnKapatClick);

    ui->DBGCxCariList->setDataSet(&AdoCariListSP);
    ui->DBGCxSiparisKalem->setDataSet(&adoSiparisKalem);
    // A click or a key that moves to another account shows its lines.
    connect(ui->DBGCxCariList, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!m_araniyor)
            fnk_KalemleriYukle();
    });
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"sipbekleyen_chlist"_s, &AdoCariListSP);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"sipbekleyen_siparisler"_s, &adoSiparisKalem);
}

TfrmSiparisOlanCariler::~TfrmSiparisOlanCariler() = default;

void TfrmSiparisOlanCariler::kolonlariKur()
{
    ui::DataGrid* c = ui->DBGCxCariList;
    for (const QString& f : c->columnFields())
        c->setColumnVisible(f, false);
    c->setColumnCaption(u"JNCR_UNVAN"_s, u"CARİ ADI / ÜNVANI"_s);
    c->setColumnVisible(u"JNCR_UNVAN"_s, true);
    c->setColumnWidth(u"JNCR_UNVAN"_s, 330);

    ui::DataGrid* g = ui->DBGCxSiparisKalem;
    fnk_MetinKolonuEkle(g, kSiparisOlanCarilerIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_SiparisIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s));
    });
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik] : kGorunenKalemKolonlari) {
        const QString f = QString::fromUtf16(alan);
        g->setColumnCaption(f, QString::fromUtf16(baslik));
        g->setColumnVisible(f, true);
        g->moveColumn(f, konum++);
    }
    for (const auto& [alan, baslik] : kGizliKalemKolonlari)
        g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
    const std::pair<QString, int> genislikler[] = { { kSiparisOlanCarilerIslemTuru, 140 }, { u"STOKADI"_s, 220 },
        { u"MIKTAR2"_s, 120 }, { u"SUM_MIKTAR2_FTRLANAN"_s, 150 }, { u"CALC_MIKTAR2_SIMDI_FATURALANDIR"_s, 130 },
        { u"STOKBIRIM2"_s, 60 } };
    for (const auto& [alan, genislik] : genislikler)
        g->setColumnWidth(alan, genislik);
    ui->splAna->setStretchFactor(0, 1);
    ui->splAna->setStretchFactor(1, 3);
    ui->splAna->setSizes({ 330, 850 });
}

void TfrmSiparisOlanCariler::setVisible(bool visible)
{
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmSiparisOlanCariler::FormShow()
{
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        const TTarihAraligi a = fnk_GunOncesinden(30);
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->edtBaslaTarih->setDate(a.basla);
        ui->edtBitisTarih->setDate(a.bitis);
    }
    TFonk::CxDuzenleme(ui->DBGCxCariList, itSaltOkunur);
    TFonk::CxDuzenleme(ui->DBGCxSiparisKalem, itSaltOkunur);
    aramaBaslat();
}

void TfrmSiparisOlanCariler::closeEvent(QCloseEvent* event)
{
    m_ilkGosterim = true;
    tmrArama->stop();
    event->accept();
}

bool TfrmSiparisOlanCariler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat();
    return QWidget::eventFilter(watched, event);
}

void TfrmSiparisOlanCariler::aramaBaslat()
{
    if (!tmrArama->isActive())
        tmrArama->start();
}

TSiparisBekleyenArama TfrmSiparisOlanCariler::aramaSecenekleri() const
{
    TSiparisBekleyenArama a;
    a.islem = ui->rdIslemTuru2->isChecked() ? 2 : ui->rdIslemTuru1->isChecked() ? 1 : 0;
    a.unvan = ui->EdtAraBul->text();
    a.tarih = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmSiparisOlanCariler::fnk_AramaYap()
{
    tmrArama->stop();
    {
        const BekleImleci imlec;
        m_araniyor = true;
        fnk_SiparisOlanCarilerAc(AdoCariListSP, aramaSecenekleri());
        m_araniyor = false;
    }
    fnk_KalemleriYukle();
}

void TfrmSiparisOlanCariler::fnk_KalemleriYukle()
{
    fnk_SiparisBekleyenKalemAc(adoSiparisKalem, fnk_SatirDegeri(AdoCariListSP, u"CARIID"_s), aramaSecenekleri());
}

void TfrmSiparisOlanCariler::btnSipariseGitClick()
{
    const int siparisId = fnk_SatirDegeri(adoSiparisKalem, u"SIPARISID"_s);
    if (siparisId == 0) {
        Dialogs::message(u"Sipariş Bulunamadı"_s);
        return;
    }
    if (Dialogs::fnk_MesajKutusu(fnk_SipariseGitSorusu(), DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = siparisId;
    ekran::ac(EkranKaydi().frmSiparisGiris, b, faitDuzelt);
}

void TfrmSiparisOlanCariler::btnYazdirClick()
{
    Dialogs::message(fnk_SiparisRaporuYazdirilamaz());
}

void TfrmSiparisOlanCariler::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}
