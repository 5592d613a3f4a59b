// The income and expense card list: see GGKartListU.h. The search, the delete and the prints are
// in gelirgider/GGKartKurallari.h; the card form and the picker are registered here too.
#include "gelirgider/GGKartListU.h"

#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "gelirgider/GGKartEkleDuzeltU.h"
#include "gelirgider/GGKartKurallari.h"
#include "gelirgider/GGKartSecU.h"
#include "gelirgider/GelirGiderGiris.h"
#include "platform/ui/DataGrid.h"
#include "ui_GGKartListU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the cards of one side in one of two grids that share a single dataset. fnk_ShowForm sets
// m_islemKodu, and the captions, visible grid, print menu, query and card form all follow it.
// Typing and the commands don't query directly: they leave the card to return to in m_konum and
// start a one-shot timer, after which fnk_AramaYap reloads the list and moves the cursor. Column
// layouts are loaded on showing and written back by FormClose. The registration at the end lets
// other screens reach the list, the card form and the picker.
const QString kGGKartListGiderLayout = u"gg-ggKartLiss1.ini"_s;
const QString kGGKartListGelirLayout = u"gg-ggKartLiss2.ini"_s;
const QString kTutarAlanlari[] = { u"HSB_TopAlacak"_s, u"HSB_TopBorc"_s, u"HSB_KalanTutar"_s };

} // namespace

TfrmGG_KartList& frmGG_KartList()
{
    // Held through a pointer because a static widget object would be destroyed after main returns,
    // when the QApplication is already gone.
    static TfrmGG_KartList* instance = new TfrmGG_KartList;
    return *instance;
}

TfrmGG_KartList::TfrmGG_KartList(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmGG_KartList>())
    , popYazdir(new QMenu(this))
{
    // The fields are declared while the dataset is still closed and before the grids attach to it
    // below.
    fnk_GGKartListeAlanlariKur(adoKartList);
    ui->setupUi(this);
    setObjectName(u"frmGG_KartList"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnYeniEkle, TDugmeIkonu::Yeni }, { ui->btnDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnKayitSil, TDugmeIkonu::Sil } });
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileIcon));
    fnk_DugmeIkonlari(this, { { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnAra, TDugmeIkonu::Ara } });
    popYazdir->setObjectName(u"popYazdir"_s);
    ui->btnYazdir->setMenu(popYazdir);

    // Starting a running timer restarts its 100 ms, so several quick keystrokes end in one query,
    // not one per key.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 100, [this] { fnk_AramaYap(); });
    ui->EdtAraBul->installEventFilter(this);

    connect(ui->btnYeniEkle, &QToolButton::clicked, this, &TfrmGG_KartList::btnYeniEkleClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmGG_KartList::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmGG_KartList::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmGG_KartList::btnKapatClick);
    connect(ui->btnAra, &QToolButton::clicked, this, [this] { aramaBaslat(seciliKart()); });

    const QList<TGridKolonu> gider {
        { u"HSB_GrupAdi"_s, u"GRUP ADI"_s, 130 },
        { u"STOKADI"_s, u"GİDER ADI"_s, 250 },
        { u"HSB_TopMiktar"_s, u"MİKTAR"_s, 70 },
        { u"HSB_TopAlacak"_s, u"TOP. GİDER TUTAR"_s, 130 },
        { u"HSB_TopBorc"_s, u"TOPLAM ÖDEME"_s, 120 },
        { u"HSB_KalanTutar"_s, u"KALAN ÖDEME"_s, 120 },
        { u"STOKKODUTXT"_s, u"KART KODU"_s, 110 },
        { u"BARKOD"_s, u"ABONE/SERİ NO"_s, 130 },
    };
    // The income columns are a copy patched by position: 1 is the name, 3 the booked total and 4
    // the paid total. Inserting or moving a column in the expense list means adjusting these
    // indexes. The two sums swap roles between the sides: an expense with HSB_TopAlacak 500 and
    // HSB_TopBorc 200 has 300 left to pay, while for an income the same 300 needs HSB_TopBorc 500
    // and HSB_TopAlacak 200.
    QList<TGridKolonu> gelir = gider;
    gelir[1].baslik = u"GELİR ADI"_s;
    gelir[3] = { u"HSB_TopBorc"_s, u"TOP. GELİR T."_s, 120 };
    gelir[4] = { u"HSB_TopAlacak"_s, u"TOP. ÖDEME"_s, 120 };
    for (const auto& [g, kolonlar] : { std::pair { ui->grdGider, gider }, std::pair { ui->grdGelir, gelir } }) {
        g->setDataSet(&adoKartList);
        fnk_GridKolonlariniKur(g, kolonlar);
        TFonk::CxDuzenleme(g, itSaltOkunur);
        g->view()->horizontalHeader()->setStretchLastSection(true);
        // The row number is ignored because the edit command reads the dataset's current row.
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { btnDuzeltClick(); });
    }
    ui->grdGelir->setVisible(false);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"gglist_Kartlar"_s, &adoKartList);
}

TfrmGG_KartList::~TfrmGG_KartList() = default;

ui::DataGrid* TfrmGG_KartList::aktifGrid() const
{
    return m_islemKodu != 0 ? ui->grdGider : ui->grdGelir;
}

void TfrmGG_KartList::fnk_ShowForm(int islemKodu)
{
    // Showing the list again first saves the layouts, since the load further down would otherwise
    // replace column changes made since the last load.
    if (m_acildi)
        FormClose();
    // Any nonzero side becomes 1, so the query and the card form receive only 0 or 1.
    m_islemKodu = islemKodu != 0 ? 1 : 0;
    const QString baslik = m_islemKodu != 0 ? u"Gider Kartları"_s : u"Gelir Kartları"_s;
    setWindowTitle(baslik);
    ui->lblBaslik->setText(baslik);
    ui->grdGider->setVisible(m_islemKodu != 0);
    ui->grdGelir->setVisible(m_islemKodu == 0);

    // The display settings: formats, the expense grid's two footer sums, the layouts.
    for (ui::DataGrid* g : { ui->grdGider, ui->grdGelir }) {
        g->setColumnDisplayFormat(u"HSB_TopMiktar"_s, Ayarlar().EdtSayiFormatMiktar);
        for (const QString& alan : kTutarAlanlari)
            g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    }
    ui->grdGider->setFooterVisible(true);
    for (const QString& alan : { u"HSB_TopAlacak"_s, u"HSB_KalanTutar"_s })
        ui->grdGider->setFooterSummary(alan, ui::FooterSummary::Sum, u"###,###,##0.00₺"_s);
    // Both layouts are loaded although one grid is hidden, because FormClose saves both and would
    // otherwise write default columns over the hidden side's file.
    TFonk::CxIniKaydetYukle(ui->grdGider, kGGKartListGiderLayout, u"YUKLE"_s);
    TFonk::CxIniKaydetYukle(ui->grdGelir, kGGKartListGelirLayout, u"YUKLE"_s);
    m_acildi = true;

    // The templates depend on the side, so the menu is rebuilt; clear() also deletes the old
    // actions it owns, and their connections go with them.
    popYazdir->clear();
    for (const auto& [yazi, sablon] : fnk_GGKartYazdirSablonlari(m_islemKodu)) {
        const QString s = sablon;
        connect(popYazdir->addAction(yazi), &QAction::triggered, this, [this, s] { fnk_Yazdir(s); });
    }
    // A position left over from the previous side must not steer the first search of this one.
    m_konum = 0;
    tmrArama->start();
    fnk_SekmeBasliginiYaz(this);
}

bool TfrmGG_KartList::fnk_AramaYap()
{
    // A direct call also cancels a pending search, which would only repeat this one.
    tmrArama->stop();
    // The position is taken and reset before the query, so it serves one search even when that
    // search fails.
    const int konum = m_konum;
    m_konum = 0;
    const bool tamam = fnk_GGKartListeAc(adoKartList, { m_islemKodu, ui->EdtAraBul->text() });
    if (tamam && konum > 0)
        adoKartList.locate(u"STOKID"_s, konum);
    return tamam;
}

void TfrmGG_KartList::setAramaMetni(const QString& metin)
{
    ui->EdtAraBul->setText(metin);
}

void TfrmGG_KartList::aramaBaslat(int konum)
{
    m_konum = konum;
    tmrArama->start();
}

int TfrmGG_KartList::seciliKart() const
{
    return fnk_SatirDegeri(adoKartList, u"STOKID"_s);
}

void TfrmGG_KartList::btnYeniEkleClick()
{
    // The form returns the new card's id, say 42, and the cursor goes there; with 0 it returns to
    // the card that was selected before.
    const int id = GelirGiderGirisleri().fnkGGKartEKLE(0, m_islemKodu);
    aramaBaslat(id > 0 ? id : seciliKart());
}

void TfrmGG_KartList::btnDuzeltClick()
{
    const int id = seciliKart();
    GelirGiderGirisleri().fnkGGKartDUZELT(id, m_islemKodu);
    aramaBaslat(id);
}

void TfrmGG_KartList::btnKayitSilClick()
{
    const int id = seciliKart();
    // The name is read only when a row exists; without one, id 0 and an empty name go on, and the
    // delete rule itself gives the message.
    const QString ad = id > 0 ? adoKartList.fieldByName(u"STOKADI"_s)->asString() : QString();
    fnk_GGKartSil(id, ad);
    // The list is reloaded whatever the answer was, without a position because the card may be
    // gone.
    aramaBaslat(0);
}

void TfrmGG_KartList::fnk_Yazdir(const QString& sablon)
{
    fnk_ListeYazdir(this, { aktifGrid() }, sablon, {});
}

void TfrmGG_KartList::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmGG_KartList::FormClose()
{
    // Stopped before the early return, so that no queued search runs after closing.
    tmrArama->stop();
    // Before the first showing no layout has been loaded, and saving now would overwrite the
    // stored files with the constructor's columns.
    if (!m_acildi)
        return;
    TFonk::CxIniKaydetYukle(ui->grdGider, kGGKartListGiderLayout, u"KAYDET"_s);
    TFonk::CxIniKaydetYukle(ui->grdGelir, kGGKartListGelirLayout, u"KAYDET"_s);
}

void TfrmGG_KartList::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TfrmGG_KartList::eventFilter(QObject* watched, QEvent* event)
{
    // On key release the box already holds the new text, and the event still passes on to it. Text
    // set through setAramaMetni does not start a search by itself.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat(seciliKart());
    return QWidget::eventFilter(watched, event);
}

void fnk_GGKartEkranlariKaydet(TEkranKaydi& k)
{
    // The lambdas create the forms when first called, so registering builds no widgets.
    k.frmGG_KartList.form = [] { return static_cast<QWidget*>(&frmGG_KartList()); };
    k.frmGG_KartList.cagri = [](int islemKodu) { frmGG_KartList().fnk_ShowForm(islemKodu); };
    TGelirGiderGirisleri& g = GelirGiderGirisleri();
    g.fnkGGKartEKLE = [](int stokId, int islemKodu) { return frmGG_KartEkleDuzelt().fnkGGKartEKLE(stokId, islemKodu); };
    g.fnkGGKartDUZELT
        = [](int stokId, int islemKodu) { return frmGG_KartEkleDuzelt().fnkGGKartDUZELT(stokId, islemKodu); };
    // fnkShowForm returns once the modal dialog is closed, so the choice can be read right after
    // it. If the picker was already showing, it returns at once with the flag unticked, and the
    // result is no choice.
    g.fnkGGKartSec = [](int islemKodu) {
        TfrmGGKartSec& s = frmGGKartSec();
        s.fnkShowForm(islemKodu);
        return s.secim();
    };
}
