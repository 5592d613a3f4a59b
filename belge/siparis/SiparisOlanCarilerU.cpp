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

// The line grid's columns the user may switch on, with their captions.
const TKolonBasliklari kGizliKalemKolonlari { { u"SUM_MIKTAR_FTRLANAN"_s, u"FATURALANMIŞ MİKTAR"_s },
    { u"CALC_MIKTAR_SIMDI_FATURALANDIR"_s, u"TEMEL BEKLEYEN MİKTAR"_s }, { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
    { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s }, { u"STOKKODUTXT"_s, u"STOK KODU"_s }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s },
    { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s }, { u"EVRAKNO"_s, u"EVRAK NO"_s }, { u"TARIH"_s, u"TARİH"_s },
    { u"UNVAN"_s, u"CARİ UNVAN"_s }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s }, { u"PARABIRIMID"_s, u"P.B."_s },
    { u"KDVDAHIL"_s, u"KDV Dahil"_s }, { u"KDVORAN"_s, u"KDV %"_s }, { u"TEVKIFATKULLAN"_s, u"TEVKİFAT"_s },
    { u"TEVKIFAT_KODU"_s, u"TEVKİFAT KODU"_s }, { u"TEVKIFATACIKLAMA"_s, u"TEVKİFAT AÇIKLAMA"_s },
    { u"TEVKIFATPAYORAN"_s, u"TEVKİFAT PAY"_s }, { u"TEVKIFATPAYDAORAN"_s, u"TEVKİFAT PAYDA"_s },
    { u"DEPOADI"_s, u"DEPO ADI"_s }, { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s }, { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
    { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s }, { u"STOKBIRIMKODU2"_s, u"2. BİRİM KODU"_s },
    { u"STOKBIRIM2_KATSAYI"_s, u"2. BİRİM KATSAYI"_s } };

} // namespace

// One object serves all shows, so a reopened form is not a new one. That is why closeEvent sets
// m_ilkGosterim again instead of leaving it to the constructor.
TfrmSiparisOlanCariler& frmSiparisOlanCariler()
{
    static TfrmSiparisOlanCariler* instance = new TfrmSiparisOlanCariler;
    return *instance;
}

TfrmSiparisOlanCariler::TfrmSiparisOlanCariler(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmSiparisOlanCariler>())
{
    setObjectName(u"frmSiparisOlanCariler"_s);
    // The fields are declared before the datasets are attached to the grids, because kolonlariKur
    // walks the grid's columns and addresses them by field name.
    fnk_SiparisOlanCarilerAlanlariKur(AdoCariListSP);
    fnk_SiparisBekleyenKalemAlanlariKur(adoSiparisKalem);
    ui->setupUi(this);
    // Typing, a radio change and a show all start this one timer, and its expiry runs the search.
    // The wait gathers several quick changes into one query.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnSipariseGit->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);
    // Routes the key events of the search box through eventFilter below; without it typing would
    // start no search.
    ui->EdtAraBul->installEventFilter(this);

    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    // The ids are the values of TSiparisBekleyenArama::islem: 0 for all orders, 1 for received and
    // 2 for given ones. aramaSecenekleri repeats this mapping, so both must change together.
    islemler->addButton(ui->rdIslemTuru0, 0);
    islemler->addButton(ui->rdIslemTuru1, 1);
    islemler->addButton(ui->rdIslemTuru2, 2);
    // A switch from one radio to another is reported twice, once for the button going off and once
    // for the one going on. Only the second report starts a search.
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
        // Opening the account list can move the current row while the search still runs. The flag
        // holds back line queries during that time, and fnk_AramaYap loads the lines once at its
        // end.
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
    // Hides every column first and then shows the title alone, so an account field added to the
    // dataset later stays hidden until it is switched on here. The grid must already have its
    // dataset, or there would be no columns to walk.
    for (const QString& f : c->columnFields())
        c->setColumnVisible(f, false);
    c->setColumnCaption(u"JNCR_UNVAN"_s, u"CARİ ADI / ÜNVANI"_s);
    c->setColumnVisible(u"JNCR_UNVAN"_s, true);
    c->setColumnWidth(u"JNCR_UNVAN"_s, 330);

    ui::DataGrid* g = ui->DBGCxSiparisKalem;
    fnk_MetinKolonuEkle(g, kSiparisOlanCarilerIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_SiparisIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s));
    });
    // The visible quantities are the MIKTAR2 ones. Whether a line counts as open is decided in the
    // SQL on MIKTAR, so a question about a missing line is answered by the optional MIKTAR
    // columns.
    fnk_KolonDuzeniKur(g,
        { { kSiparisOlanCarilerIslemTuru, kSiparisOlanCarilerIslemTuru, 140 }, { u"STOKADI"_s, u"STOK ADI"_s, 220 },
            { u"MIKTAR2"_s, u"SİPARİŞ MİKTARI"_s, 120 }, { u"SUM_MIKTAR2_FTRLANAN"_s, u"ÖNCEDEN FATARALANDI"_s, 150 },
            { u"CALC_MIKTAR2_SIMDI_FATURALANDIR"_s, u"BEKLEYEN MİKTAR"_s, 130 }, { u"STOKBIRIM2"_s, u"BRM"_s, 60 } },
        { kGizliKalemKolonlari });
    // The sizes set the first split; the stretch factors then give the line grid the larger share
    // of any width the window gains.
    ui->splAna->setStretchFactor(0, 1);
    ui->splAna->setStretchFactor(1, 3);
    ui->splAna->setSizes({ 330, 850 });
}

void TfrmSiparisOlanCariler::FormShow()
{
    // Only the date controls are reset; the search text and the chosen radio stay as they were.
    // The date box is left unticked, so the 30 days are merely offered until the user ticks it.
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
    // Stops a waiting search, so that it does not query the database for a form that has just been
    // closed.
    tmrArama->stop();
    event->accept();
}

bool TfrmSiparisOlanCariler::eventFilter(QObject* watched, QEvent* event)
{
    // On release the typed character is already in the box. Any key counts, including arrows. The
    // event is passed on afterwards, so the box handles it as usual.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat();
    return QWidget::eventFilter(watched, event);
}

// A running timer is left alone and not restarted. With keys at 0, 200 and 400 ms, one search runs
// at 500 ms and sees all three; a key at 600 ms begins a new wait.
void TfrmSiparisOlanCariler::aramaBaslat()
{
    if (!tmrArama->isActive())
        tmrArama->start();
}

TSiparisBekleyenArama TfrmSiparisOlanCariler::aramaSecenekleri() const
{
    TSiparisBekleyenArama a;
    // With no radio checked the result is 0, which filters nothing. The value is one above the
    // stored code: 2 here selects ISLEMKODU 1.
    a.islem = ui->rdIslemTuru2->isChecked() ? 2 : ui->rdIslemTuru1->isChecked() ? 1 : 0;
    a.unvan = ui->EdtAraBul->text();
    a.tarih = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmSiparisOlanCariler::fnk_AramaYap()
{
    // The Listele button also arrives here. Stopping the timer keeps a click made during the wait
    // from being followed by a second, identical search.
    tmrArama->stop();
    {
        // The block limits the lifetime of imlec to the account search, so it is gone before the
        // lines are loaded.
        const BekleImleci imlec;
        m_araniyor = true;
        fnk_SiparisOlanCarilerAc(AdoCariListSP, aramaSecenekleri());
        m_araniyor = false;
    }
    fnk_KalemleriYukle();
}

void TfrmSiparisOlanCariler::fnk_KalemleriYukle()
{
    // The controls are read anew at each row move, so the lines follow the same radio, title and
    // date conditions as the accounts. Without a focused account the id is 0, which matches no
    // account's lines.
    fnk_SiparisBekleyenKalemAc(adoSiparisKalem, fnk_SatirDegeri(AdoCariListSP, u"CARIID"_s), aramaSecenekleri());
}

void TfrmSiparisOlanCariler::btnSipariseGitClick()
{
    // The order is taken from the focused line, not from the account; 0 means there is no line to
    // open. Only this id is put in the header record, and the form is opened for editing with it.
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
