// All salary movements, the window's wiring: the controls feed the lists-of-all-movements search
// in its salary form (cari/TopluHareketKurallari.h), the running balance runs per currency
// (core/ui/YuruyenBakiye.h), rows are edited and deleted through the movement router, and every call
// into another screen comes back to a reload at its row.
#include "personel/PersonelHareket_TopluU.h"

#include "cari/HareketYonlendirici.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/YuruyenBakiye.h"
#include "core/ui/SaltOkuma.h"
#include "personel/PersonelGiris.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "ui_PersonelHareket_TopluU.h"

#include <QCloseEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPersonelHareketTopluLayoutDosyasi = u"personelhareket-toplu1.ini"_s;
// Serves as field name and as caption of a column that no dataset field backs.
// fnk_IslemTuruKolonuEkle creates the column under this text and the layout list in kolonlariKur
// finds it by the same text, so both have to use this constant.
const QString kPersonelHareketTopluIslemTuru = u"İŞLEM TÜRÜ"_s;
// Every shared helper that must know which list it serves gets this value: the balance settings,
// the amount columns and the search. They have to agree, or the columns would not fit the rows
// fetched.
constexpr TTopluListe kListe = TTopluListe::PersonelHareket;

} // namespace

TfrmPersonelHareket_Toplu& frmPersonelHareket_Toplu()
{
    // Held by pointer and never deleted: a static widget object would be destroyed after
    // QApplication is gone, which Qt does not allow.
    static TfrmPersonelHareket_Toplu* instance = new TfrmPersonelHareket_Toplu;
    return *instance;
}

void fnk_PersonelHareketTopluKaydet(TEkranKaydi& k)
{
    // Only the function is registered, so the window and its widgets are not built until a caller
    // first asks for the form.
    k.frmPersonelHareket_Toplu.form = [] { return static_cast<QWidget*>(&frmPersonelHareket_Toplu()); };
}

const QList<std::pair<QString, QString>>& TfrmPersonelHareket_Toplu::yazdirSablonlari()
{
    static const QList<std::pair<QString, QString>> s {
        { u"1. Personel Hareket Raporu"_s, u"personel/perstoplu-personelhareket-dikey1.fr3"_s },
        { u"2. Personel Hareket Raporu"_s, u"personel/perstoplu-personelhareket-dikey2.fr3"_s },
    };
    return s;
}

TfrmPersonelHareket_Toplu::TfrmPersonelHareket_Toplu(QWidget* parent)
    : TTopluHareketPenceresi(parent, kListe, kLayoutDosyasi)
    , ui(std::make_unique<Ui::TfrmPersonelHareket_Toplu>())
{
    // The fields are defined while the dataset is still closed, so that the grid has columns to
    // arrange before the first search has run.
    fnk_TopluHareketAlanlariKur(ADOHareketCH);
    ui->setupUi(this);
    gridiBagla(ui->DBGCxPersHareket);
    setObjectName(u"frmPersonelHareket_Toplu"_s);
    setWindowTitle(u"Personel Hareketleri"_s);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);

    ui->RDIslemTuru->setItems({ u"TÜM KAYITLAR"_s, u"ÖDEMELER (B)"_s, u"TAHAKKUK / PİRİM"_s });
    ui->RDIslemTuru->setItemIndex(0);
    ui->RDOdemeSekli->setItems({ u"TÜMÜ"_s, u"TAHAKKUK"_s, u"KASA - PEŞİN"_s, u"BANKA"_s, u"KREDİ KARTI (POS)"_s });
    ui->RDOdemeSekli->setItemIndex(0);
    // The option groups are filled first because findChildren sees only the buttons that exist
    // now, and tmrArama must already be there as the receiver. clicked comes from the user alone,
    // so setItemIndex starts no search. qOverload<> picks start() without an argument; start(int)
    // would take the button's checked state, 0 or 1, as the interval in milliseconds.
    for (QRadioButton* r : findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, tmrArama, qOverload<>(&QTimer::start));

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btn_AramaBaslat->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    fnk_TarihKutusuGenisligi(ui->EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisTarih);

    fnk_YazdirMenusuKur(
        popYazdir, ui->btnYazdir, yazdirSablonlari(), this, [this](const QString& s) { fnk_Yazdir(s); });

    popGrid->setObjectName(u"popGrid"_s);
    const std::pair<QString, void (TfrmPersonelHareket_Toplu::*)()> menu[] = {
        { u"Cari Hareket Düzelt"_s, &TfrmPersonelHareket_Toplu::btnDuzeltClick },
        { u"Cari Hareket SİL"_s, &TfrmPersonelHareket_Toplu::btnKayitSilClick },
        { u"Cari Kart Güncelle"_s, &TfrmPersonelHareket_Toplu::mnCariKartClick },
        { u"Dışa Aktar"_s, &TfrmPersonelHareket_Toplu::btnDisaAktarClick },
    };
    for (const auto& [baslik, komut] : menu) {
        QAction* a = popGrid->addAction(baslik);
        connect(a, &QAction::triggered, this, komut);
        // The delete command is recognised by its handler and not by its caption, so the caption
        // can be reworded freely. It is the one entry of this menu passed on as a writing command.
        if (komut == &TfrmPersonelHareket_Toplu::btnKayitSilClick)
            fnk_YazmaKomutu({ a });
    }

    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmPersonelHareket_Toplu::tmrAramaTimer);
    connect(ui->btn_AramaBaslat, &QToolButton::clicked, this, &TfrmPersonelHareket_Toplu::tmrAramaTimer);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmPersonelHareket_Toplu::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmPersonelHareket_Toplu::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmPersonelHareket_Toplu::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmPersonelHareket_Toplu::btnKapatClick);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    ui->EdtAraBul->installEventFilter(this);

    ui::DataGrid* g = ui->DBGCxPersHareket;
    g->setDataSet(&ADOHareketCH);
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the point arrives in viewport coordinates, so it is mapped through the
    // viewport; mapping through the view itself would shift the menu by the size of the headers.
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    kolonlariKur();
    // The footer depends on the rows in view, which change in two ways: a search opens the dataset
    // again, while a grid filter narrows the rows without opening it. Both therefore lead to
    // bakiyeFooteriniKur.
    ADOHareketCH.afterOpen = [this](db::RowSet&) { bakiyeFooteriniKur(); };
    connect(g, &ui::DataGrid::filterChanged, this, &TfrmPersonelHareket_Toplu::bakiyeFooteriniKur);

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"perstoplu_pershareket"_s, &ADOHareketCH);
}

TfrmPersonelHareket_Toplu::~TfrmPersonelHareket_Toplu() = default;

void TfrmPersonelHareket_Toplu::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxPersHareket;
    fnk_IslemTuruKolonuEkle(g, kPersonelHareketTopluIslemTuru)->setFocusFrameShown(false);
    // Salary and premium stand in ALACAK and payments in BORC: 10000 accrued and 4000 paid leave
    // 6000 in the credit half, still owed to the person. The balance columns are added before the
    // layout list below, which places them by the captions taken from this same object.
    const TYuruyenBakiyeAyari bakiye = fnk_TopluBakiyeAyari(kListe, Ayarlar().EdtSayiFormatTutar);
    fnk_YuruyenBakiyeEkle(*g, bakiye);
    fnk_GridKolonlariniKur(g,
        { { kPersonelHareketTopluIslemTuru, kPersonelHareketTopluIslemTuru, 90 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 80 },
            { u"TARIH"_s, u"TARİH"_s, 78 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 160 },
            { u"JNCR_UNVAN"_s, u"PERSONEL ADI"_s, 150 }, { u"ALACAK"_s, u"MAAŞ /PRİM"_s, 90 },
            { u"BORC"_s, u"ÖDEME"_s, 90 }, { bakiye.bakiyeBasligi, bakiye.bakiyeBasligi, 100 },
            { bakiye.borcBasligi, bakiye.borcBasligi, 95 }, { bakiye.alacakBasligi, bakiye.alacakBasligi, 95 },
            { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 60 }, { u"JNKB_KASABANKAADI"_s, u"KASA/BANKA ADI"_s, 120 } });
    // Shown on demand: the due date and the special codes.
    for (const auto& [alan, baslik] : { std::pair { u"VADETARIHI"_s, u"VADE TARİHİ"_s },
             std::pair { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s }, std::pair { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
             std::pair { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s }, std::pair { u"ODEMETARIHI"_s, u"ÖDEME T."_s },
             std::pair { u"VADEUYARIVER"_s, u"VADE UYARI VER"_s },
             std::pair { u"GUNONCEUYAR"_s, u"VADE GÜN ÖNCE UYAR"_s } })
        g->setColumnCaption(alan, baslik);
    // The balance columns are there for the user to show; the grid opens without them.
    for (const QString& f : { bakiye.bakiyeBasligi, bakiye.borcBasligi, bakiye.alacakBasligi })
        g->setColumnVisible(f, false);
    g->setFooterVisible(true);
}

TTarihAraligi TfrmPersonelHareket_Toplu::kayitTarihAraligi() const
{
    // Reads the boxes as they stand at the call. fnk_Yazdir uses it too, so a report carries the
    // dates on the screen even if they were changed after the last search.
    return fnk_TopluKayitTarihAraligi(*ui);
}

TTopluHareketArama TfrmPersonelHareket_Toplu::aramaSecenekleri() const
{
    return fnk_TopluAramaSecenekleri(*ui);
}

void TfrmPersonelHareket_Toplu::FormShow()
{
    // The boxes get their defaults before the timer is started, since the search reads them when
    // it fires. The half second lets the window appear before the query runs.
    fnk_TopluAramaKutulariniKur(*ui);
    tmrArama->start();
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);

    ui::DataGrid* g = ui->DBGCxPersHareket;
    TFonk::CxIniKaydetYukle(g, kPersonelHareketTopluLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, u"UserSkin"_s);
    // Must follow CxDuzenleme, which opens the grid for editing as a whole; these columns are then
    // taken out again one by one. The same goes for the person's name below, which belongs to the
    // card and is changed through mnCariKartClick.
    for (const QString& f : fnk_TopluSaltOkunurAlanlar())
        g->setColumnReadOnly(f, true);
    g->setColumnReadOnly(u"JNCR_UNVAN"_s, true);
    fnk_TopluTutarKolonlariniKur(*g, kListe, Ayarlar().EdtSayiFormatTutar);

    ui::fnk_PopupAltMenuEkle(popGrid, popYazdir, u"Diğer İşlemler"_s, -1,
        fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->EdtAraBul->setFocus();
}

bool TfrmPersonelHareket_Toplu::eventFilter(QObject* watched, QEvent* event)
{
    // Each key release starts the 500 ms again, so keys at 0, 200 and 400 ms give one search at
    // 900 ms. The event is not consumed, and the edit box handles it as usual.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    return QWidget::eventFilter(watched, event);
}

void TfrmPersonelHareket_Toplu::tmrAramaTimer()
{
    // The search buttons come here directly, perhaps with a key's delay still running. Without the
    // stop the same search would run a second time when that delay ends.
    tmrArama->stop();
    BekleImleci bekle;
    fnk_TopluHareketAc(ADOHareketCH, kListe, aramaSecenekleri());
}

void TfrmPersonelHareket_Toplu::mnCariKartClick()
{
    // Both ids are read before the card opens, while the row is surely the current one. The reload
    // goes by the movement, because one person can have many rows here. It happens whatever the
    // card returns, so a changed name shows up in the list.
    const int hareket = satirId(u"CARIHAREKETID"_s);
    const int cari = satirId(u"CARIID"_s);
    if (cari == 0)
        return;
    // A person's card is the personnel card: the account card would show none of its pages.
    PersonelGirisleri().fnk_PersKartShowForm(cari, faitDuzelt);
    yenidenAc(hareket);
}

void TfrmPersonelHareket_Toplu::fnk_Yazdir(const QString& sablon)
{
    // The lambda adds the chosen date range to the report, next to the grid that supplies the
    // rows.
    fnk_ListeYazdir(this, { ui->DBGCxPersHareket }, sablon,
        [this](report::Report& r) { fnk_TarihFiltresiDegiskenleri(r, kayitTarihAraligi()); });
}
