// The bulk stock movement report, the window's wiring: the controls feed one search
// (stok/StokTopluHareketKurallari.h), rows open and go through the movement router, and every
// call into another screen comes back to a reload at its row.
#include "stok/StokHareket_TopluU.h"

#include "cari/CariArama.h"
#include "cari/HareketYonlendirici.h"
#include "cari/ListeTemeli.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "stok/StokHareketDuzelt.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/StokKartGiris.h"
#include "stok/StokTopluHareketKurallari.h"
#include "ui_StokHareket_TopluU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kLayoutDosyasi = u"stokhareket-toplu1.ini"_s;
const QString kIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kHareketId = u"CARIHAREKETID"_s;

} // namespace

TfrmStokHareket_Toplu& frmStokHareket_Toplu()
{
    static TfrmStokHareket_Toplu* instance = new TfrmStokHareket_Toplu;
    return *instance;
}

void fnk_StokHareketTopluKaydet(TEkranKaydi& k)
{
    k.frmStokHareket_Toplu.form = [] { return static_cast<QWidget*>(&frmStokHareket_Toplu()); };
}

TfrmStokHareket_Toplu::TfrmStokHareket_Toplu(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , popGrid(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmStokHareket_Toplu>())
{
    ui->setupUi(this);
    setObjectName(u"frmStokHareket_Toplu"_s);
    setWindowTitle(u"Toplu Stok Hareketleri"_s);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);

    fnk_AramaAlanMenusuKur(
        ui->cbara_alanlist, [this] { aramaBaslat(); }, fnk_StokTopluAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->RDIslemTuru->setItems(fnk_StokTopluIslemTurleri());
    ui->RDIslemTuru->setItemIndex(0);
    for (QRadioButton* r : ui->RDIslemTuru->findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, this, &TfrmStokHareket_Toplu::aramaBaslat);

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btn_AramaBaslat->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnCariSec->setIcon(fnk_Ikon(this, u"list-add-user"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnCariTemizle->setIcon(fnk_Ikon(this, u"edit-clear-list"_s, QStyle::SP_DialogResetButton));
    fnk_TarihKutusuGenisligi(ui->EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisTarih);

    popYazdir->setObjectName(u"popYazdir"_s);
    popYazdir->setTitle(u"Yazdır"_s);
    for (const auto& [baslik, sablon] : fnk_StokTopluSablonlari()) {
        const QString ad = sablon;
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, ad] { fnk_Yazdir(ad); });
    }
    ui->btnYazdir->setMenu(popYazdir);

    popGrid->setObjectName(u"popGrid"_s);
    const std::pair<QString, void (TfrmStokHareket_Toplu::*)()> menu[] = {
        { u"Stok Hareket Düzelt"_s, &TfrmStokHareket_Toplu::btnDuzeltClick },
        { u"Stok Hareket Sil"_s, &TfrmStokHareket_Toplu::btnKayitSilClick },
        { u"Stok Kart Güncelle"_s, &TfrmStokHareket_Toplu::mnStokKartClick },
        { u"Dışa Aktar"_s, &TfrmStokHareket_Toplu::btnDisaAktarClick },
    };
    for (const auto& [baslik, komut] : menu)
        connect(popGrid->addAction(baslik), &QAction::triggered, this, komut);
    ui::fnk_PopupAltMenuEkle(
        popGrid, popYazdir, u"Yazdır"_s, -1, fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));

    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::tmrAramaTimer);
    connect(ui->btn_AramaBaslat, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::tmrAramaTimer);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::btnKapatClick);
    connect(ui->btnCariSec, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::btnCariSecClick);
    connect(ui->btnCariTemizle, &QToolButton::clicked, this, &TfrmStokHareket_Toplu::btnCariTemizleClick);
    ui->EdtAraBul->installEventFilter(this);

    ui::DataGrid* g = ui->DBGCxStokHareket;
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    // The last column takes whatever room the others leave, at every show, resize and search.
    g->view()->horizontalHeader()->setStretchLastSection(true);

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stkhartoplu_hareket"_s, &ADOStokHareket);
}

TfrmStokHareket_Toplu::~TfrmStokHareket_Toplu() = default;

void TfrmStokHareket_Toplu::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxStokHareket;
    fnk_IslemTuruKolonuEkle(g, kIslemTuru)->setFocusFrameShown(false);
    fnk_StokHareketKolonlariniKur(g,
        { { kIslemTuru, kIslemTuru, 95 }, { u"TARIH"_s, u"TARİH"_s, 76 }, { u"STOKADI"_s, u"STOK ADI"_s, 150 },
            { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN/ADI"_s, 140 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 66 },
            { u"STOKBIRIM2"_s, u"BİRİM"_s, 50 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 82 },
            { u"PARABIRIMID"_s, u"PB"_s, 36 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 90 },
            { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s, 80 } });
    // The operation's text stands for its code, and the joined warehouse name for the copy on the
    // row: the chooser offers each once.
    g->setColumnCustomizable(kIslemTuru, true);
    g->setColumnCustomizable(u"ISLEMKODU"_s, false);
    g->setColumnCustomizable(u"DEPOADI"_s, false);

    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        g->setColumnDisplayFormat(f, miktar);
    for (const QString& f : { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, u"BFIYAT"_s, u"BFIYAT2"_s, u"KDVTUTAR"_s })
        g->setColumnDisplayFormat(f, tutar);
    for (const QString& f : g->columnFields())
        if (f.startsWith(u"HSB_"_s))
            g->setColumnDisplayFormat(f, tutar);
    g->setColumnDisplayFormat(u"TARIH"_s, u"dd.MM.yyyy"_s);
}

TTarihAraligi TfrmStokHareket_Toplu::kayitTarihAraligi() const
{
    TTarihAraligi t { false, ui->EDTBaslaTarih->date(), ui->EdtBitisTarih->date() };
    // An emptied date box would compare with NULL.
    t.filtre = ui->CBFiltreKayitTarih->isChecked() && t.basla.isValid() && t.bitis.isValid();
    return t;
}

TStokTopluArama TfrmStokHareket_Toplu::aramaSecenekleri() const
{
    TStokTopluArama a;
    a.sonucSayisi = ui->edt_SonucSayisi->value();
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.islemTuru = qMax(0, ui->RDIslemTuru->itemIndex());
    a.kayitTarihi = kayitTarihAraligi();
    for (int i = 0; i < ui->EdtChKodu->count(); ++i)
        a.cariler << ui->EdtChKodu->itemText(i).toInt();
    a.faturaHareketleri = ui->cbFaturaHareketleri->isChecked();
    a.perakendeHareketleri = ui->cbPerakendeHareketleri->isChecked();
    return a;
}

void TfrmStokHareket_Toplu::setVisible(bool visible)
{
    // Only an explicit show counts; a page of the main window coming back to front does not.
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmStokHareket_Toplu::FormShow()
{
    ui::DataGrid* g = ui->DBGCxStokHareket;
    if (!g->dataSet()) {
        // The journal's columns are read from the company file: the grid is laid out once they are.
        db::Connection* c = frmData().Bagla_AdoMainConnect();
        if (!c)
            return;
        try {
            if (!ADOStokHareket.findField(u"JNDP_DEPOADI"_s))
                fnk_StokHareketAlanlariKur(ADOStokHareket, *c, true);
        } catch (...) {
            ui::reportCurrentException();
            return;
        }
        g->setDataSet(&ADOStokHareket);
        kolonlariKur();
    }
    TFonk::CxIniKaydetYukle(g, kLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, u"UserSkin"_s);
    ui->pgAramaSecenek->setCurrentIndex(0);
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);

    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        const TTarihAraligi t = fnk_GunOncesinden(30);
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->EDTBaslaTarih->setDate(t.basla);
        ui->EdtBitisTarih->setDate(t.bitis);
        tmrArama->start();
    } else {
        yenidenAc(kHareketId, fnk_SatirDegeri(ADOStokHareket, kHareketId));
    }
    ui->EdtAraBul->setFocus();
}

void TfrmStokHareket_Toplu::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxStokHareket, kLayoutDosyasi, u"KAYDET"_s);
    tmrArama->stop();
    m_ilkGosterim = true;
}

void TfrmStokHareket_Toplu::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TfrmStokHareket_Toplu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat();
    else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmStokHareket_Toplu::aramaBaslat()
{
    tmrArama->start();
}

void TfrmStokHareket_Toplu::tmrAramaTimer()
{
    tmrArama->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fnk_StokTopluAc(ADOStokHareket, aramaSecenekleri());
    QApplication::restoreOverrideCursor();
}

void TfrmStokHareket_Toplu::yenidenAc(const QString& alan, int deger)
{
    fnk_SatirdaYenidenAc(ADOStokHareket, alan, deger, [this] { tmrAramaTimer(); });
}

void TfrmStokHareket_Toplu::btnDuzeltClick()
{
    const int id = fnk_SatirDegeri(ADOStokHareket, kHareketId);
    if (id == 0)
        return;
    tfStokHarInfo h;
    h.sth_StokHareketID = id;
    h.sth_CariID = fnk_SatirDegeri(ADOStokHareket, u"CARIID"_s);
    h.sth_StokID = fnk_SatirDegeri(ADOStokHareket, u"STOKID"_s);
    h.sth_DepoID = fnk_SatirDegeri(ADOStokHareket, u"DEPOID"_s);
    FNK_StokHarDUZELT(h);
    yenidenAc(kHareketId, id);
}

void TfrmStokHareket_Toplu::btnKayitSilClick()
{
    if (!ADOStokHareket.active())
        return;
    if (ADOStokHareket.isEmpty()) {
        Dialogs::message(u"Silmeye Uygun Kayıt Bulunamadı"_s);
        return;
    }
    const int id = fnk_SatirDegeri(ADOStokHareket, kHareketId);
    THareketYonlendirici::FNK_CariHarSil(ADOStokHareket);
    yenidenAc(kHareketId, id);
}

void TfrmStokHareket_Toplu::mnStokKartClick()
{
    const int stokId = fnk_SatirDegeri(ADOStokHareket, u"STOKID"_s);
    if (stokId <= 0 || !EkranKaydi().frmStokEkleDuzelt.izinli(stokId, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(stokId, faitDuzelt);
    yenidenAc(u"STOKID"_s, stokId);
}

void TfrmStokHareket_Toplu::btnCariSecClick()
{
    // A picker closed without a choice adds nothing; the search runs all the same.
    fnk_SecilenCarileriEkle(ui->EdtChKodu, ui->EdtChAdi);
    aramaBaslat();
}

void TfrmStokHareket_Toplu::btnCariTemizleClick()
{
    fnk_SecilenCarileriTemizle(ui->EdtChKodu, ui->EdtChAdi);
    aramaBaslat();
}

void TfrmStokHareket_Toplu::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxStokHareket);
}

void TfrmStokHareket_Toplu::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmStokHareket_Toplu::fnk_Yazdir(const QString& sablon)
{
    fnk_ListeYazdir(this, { ui->DBGCxStokHareket }, sablon,
        [this](report::Report& r) { fnk_TarihAraligiDegiskenleri(r, kayitTarihAraligi()); });
}
