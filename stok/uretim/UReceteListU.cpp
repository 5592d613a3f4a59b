// The recipe list's wiring: see UReceteListU.h.
#include "stok/uretim/UReceteListU.h"

#include "stok/uretim/UReceteSECu.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "stok/uretim/ReceteEkleDuzeltU.h"
#include "stok/uretim/ReceteKurallari.h"
#include "ui_UReceteListU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the live recipes in one grid and fills a panel with the header, cost and components of the
// current one. Searches, row changes and key releases end in fnk_ReceteGoster, which compares the
// current RECETEID with m_gosterilen and does nothing when they match. Code that reads the list
// again therefore sets m_gosterilen to -1 first, or the panel would keep old values for an
// unchanged id. Adding and editing go through the editor and return by yenidenAc; a delete is
// followed by a new search.
const QString kUReceteListLayoutDosyasi = u"recete-listesi1.ini"_s;
const QString kKalemLayoutDosyasi = u"recete-listesi-kalem1.ini"_s;

} // namespace

TFrmUrunReceteList& FrmUrunReceteList()
{
    return fnk_TekPencere<TFrmUrunReceteList>();
}

TFrmUrunReceteList::TFrmUrunReceteList(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TFrmUrunReceteList>())
{
    // The columns are declared while both queries are closed, so this comes before the grids are
    // attached and before the first search.
    fnk_ReceteAlanlariKur(AdoRecete);
    // The components take the plain recipe columns here, not the editor's component set: the grid
    // shows the stored KDVTUTAR and NETTUTAR and nothing is posted from it.
    fnk_ReceteAlanlariKur(AdoKalemler);
    ui->setupUi(this);
    setObjectName(u"FrmUrunReceteList"_s);
    setWindowTitle(u"Üretim Reçeteleri"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnYeniRecete, TDugmeIkonu::Yeni }, { ui->btnReceteDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnKayitSil, TDugmeIkonu::Sil }, { ui->btnKapat, TDugmeIkonu::Kapat } });

    // Each start() begins the 500 ms again, so keys released at 0, 200 and 400 ms give one search,
    // at 900 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });
    ui->EdtAraBul->installEventFilter(this);

    ui::DataGrid* g = ui->grdReceteler;
    g->setDataSet(&AdoRecete);
    fnk_GridKolonlariniKur(g,
        { { u"RECETEADI"_s, u"REÇETE ADI"_s, 200 }, { u"RECETEKODUTXT"_s, u"REÇETE KODU"_s, 95 },
            { u"STOKADI"_s, u"STOK ADI"_s, 140 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);
    g->view()->installEventFilter(this);
    // A row change by mouse arrives only here; one by key may also reach eventFilter, and the
    // second call finds the same id and returns.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this](int) { fnk_ReceteGoster(); });

    ui::DataGrid* k = ui->grdKalemler;
    k->setDataSet(&AdoKalemler);
    fnk_GridKolonlariniKur(k,
        { { u"STOKADI"_s, u"STOK ADI"_s, 240 }, { u"MIKTAR"_s, u"MİKTAR"_s, 80 }, { u"STOKBIRIM"_s, u"BR"_s, 60 },
            { u"BFIYAT"_s, u"B.FİYAT"_s, 90 }, { u"KDVORAN"_s, u"KDV %"_s, 60 }, { u"KDVTUTAR"_s, u"KDV T."_s, 90 },
            { u"NETTUTAR"_s, u"Net Tutar"_s, 100 } });
    k->setColumnDisplayFormat(u"MIKTAR"_s, Ayarlar().EdtSayiFormatMiktar);
    for (const QString& alan : { u"BFIYAT"_s, u"KDVTUTAR"_s, u"NETTUTAR"_s })
        k->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    k->setFooterVisible(true);
    for (const QString& alan : { u"KDVTUTAR"_s, u"NETTUTAR"_s })
        k->setFooterSummary(alan, ui::FooterSummary::Sum, Ayarlar().EdtSayiFormatTutar);
    TFonk::CxDuzenleme(k, itSaltOkunur);
    k->view()->horizontalHeader()->setStretchLastSection(true);
    ui->splAna->setStretchFactor(1, 1);
    ui->splAna->setSizes({ 480, 800 });

    connect(ui->btnYeniRecete, &QToolButton::clicked, this, &TFrmUrunReceteList::btnYeniReceteClick);
    connect(ui->btnReceteDuzelt, &QToolButton::clicked, this, &TFrmUrunReceteList::btnReceteDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TFrmUrunReceteList::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TFrmUrunReceteList::btnKapatClick);
}

TFrmUrunReceteList::~TFrmUrunReceteList() = default;

// Stops a pending timed search first, so a direct call is not followed by a second one. The
// current id is read before the query is reopened, because reopening loses the position; with no
// current recipe there is nothing to go back to.
bool TFrmUrunReceteList::fnk_AramaYap()
{
    tmrArama->stop();
    const int id = seciliRecete();
    const bool tamam = fnk_ReceteAramaAc(AdoRecete, ui->EdtAraBul->text());
    if (tamam && id > 0)
        AdoRecete.locate(u"RECETEID"_s, id);
    // -1 equals neither a recipe id nor the 0 of an empty list, so the panel is read again even
    // when the same recipe is current. This happens after a failed search too.
    m_gosterilen = -1;
    fnk_ReceteGoster();
    return tamam;
}

void TFrmUrunReceteList::fnk_ReceteGoster()
{
    const int id = seciliRecete();
    if (id == m_gosterilen)
        return;
    // Stored before the reads below, so another call for the same id while they run returns at
    // once.
    m_gosterilen = id;
    // Gives empty text when no recipe is current, so the fields are read only with a row to read
    // from.
    const auto metin = [this](const char16_t* alan) {
        return seciliRecete() == 0 ? QString() : AdoRecete.fieldByName(QString::fromUtf16(alan))->asString();
    };
    const double miktar = id == 0 ? 0 : AdoRecete.fieldByName(u"MIKTAR"_s)->asFloat();
    ui->lblReceteAdi->setText(metin(u"RECETEADI"));
    ui->lblAciklama->setText(metin(u"ACIKLAMA"));
    ui->lblStokAdi->setText(metin(u"STOKADI"));
    ui->lblBirim->setText(metin(u"STOKBIRIM"));
    ui->lblMiktar->setText(id == 0 ? QString() : formatFloat(Ayarlar().EdtSayiFormatMiktar, miktar));
    ui->lblTaraf->setText(
        id == 0 ? QString() : fnk_ReceteTarafMetni(AdoRecete.fieldByName(u"ISLEMKODU"_s)->asInteger()));
    fnk_ReceteKalemleriAc(AdoKalemler, id);
    // The batch quantity read above divides the total: components adding up to 150 with a batch of
    // 10 show 150 and 15. Without a recipe the default struct gives zeros, so these two labels
    // show a formatted 0 while the others go empty.
    const TReceteMaliyet m = id == 0 ? TReceteMaliyet {} : fnk_ReceteMaliyeti(id, miktar);
    ui->lblToplamMaliyet->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, m.toplam));
    ui->lblBirimMaliyet->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, m.birim));
}

QString TFrmUrunReceteList::tarafMetni() const
{
    return ui->lblTaraf->text();
}

QString TFrmUrunReceteList::toplamMaliyetMetni() const
{
    return ui->lblToplamMaliyet->text();
}

QString TFrmUrunReceteList::birimMaliyetMetni() const
{
    return ui->lblBirimMaliyet->text();
}

// The saved layouts are loaded before the search fills the grids. The search runs on every show,
// so changes made elsewhere appear when the tab is shown again.
void TFrmUrunReceteList::FormShow()
{
    TFonk::CxIniKaydetYukle(ui->grdReceteler, kUReceteListLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxIniKaydetYukle(ui->grdKalemler, kKalemLayoutDosyasi, u"YUKLE"_s);
    fnk_AramaYap();
}

// The timer is stopped so that a key typed just before closing does not start a search on a closed
// tab.
void TFrmUrunReceteList::FormClose()
{
    tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdReceteler, kUReceteListLayoutDosyasi, u"KAYDET"_s);
    TFonk::CxIniKaydetYukle(ui->grdKalemler, kKalemLayoutDosyasi, u"KAYDET"_s);
}

// Reacts to the release of a key, when the search box already holds the typed character and the
// grid has already moved its row. The event is passed on, so both widgets still handle it
// themselves.
bool TFrmUrunReceteList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == ui->EdtAraBul)
            tmrArama->start();
        else if (watched == ui->grdReceteler->view())
            fnk_ReceteGoster();
    }
    return QWidget::eventFilter(watched, event);
}

// The callers take 0 as "no current recipe".
int TFrmUrunReceteList::seciliRecete() const
{
    return fnk_SatirDegeri(AdoRecete, u"RECETEID"_s);
}

// The search passed in keeps the row current at that moment, while receteId is the one noted
// before the editor opened. The panel is then forced once more, since an edit can change the
// header or components under the same id.
void TFrmUrunReceteList::yenidenAc(int receteId)
{
    fnk_SatirdaYenidenAc(AdoRecete, u"RECETEID"_s, receteId, [this] { fnk_AramaYap(); });
    m_gosterilen = -1;
    fnk_ReceteGoster();
}

// The id is taken before the editor opens, so the list returns to the recipe that was current, not
// to the new one. An id of 0, from an empty list, is allowed here.
void TFrmUrunReceteList::btnYeniReceteClick()
{
    const int id = seciliRecete();
    TFonk::fnk_Loading(this, true, QString());
    FrmUrunReceteOlustur().fnk_ReceteEKLE();
    yenidenAc(id);
    TFonk::fnk_Loading(this, false, QString());
}

void TFrmUrunReceteList::btnReceteDuzeltClick()
{
    const int id = seciliRecete();
    if (id == 0)
        return;
    TFonk::fnk_Loading(this, true, QString());
    FrmUrunReceteOlustur().fnk_ReceteDUZELT(id);
    yenidenAc(id);
    TFonk::fnk_Loading(this, false, QString());
}

// No check for 0 is needed, as fnk_ReceteSil answers it with its own message. The list is read
// again only after a real delete; a "Hayır" leaves it untouched.
void TFrmUrunReceteList::btnKayitSilClick()
{
    if (fnk_ReceteSil(seciliRecete()))
        fnk_AramaYap();
}

void fnk_ReceteListKaydet(TEkranKaydi& k)
{
    k.FrmUrunReceteList.form = fnk_EkranFormu(FrmUrunReceteList);
    // Replaces the not-ready default of the picker's entry. The picker window is built at the
    // first call, not at registration. Running this after a test has set its own entry would
    // overwrite that entry.
    ReceteSecimGirisi().fnk_ReceteSEC = [] { return frmUrunReceteSEC().fnk_ReceteSEC(); };
}
