// The home page's wiring: controls, the start sequence, the page events and the quick buttons.
// The rows, the files and the rich text come from AnaSayfaVerileri; this file only places them.
#include "core/ui/MainContentU.h"

#include "core/AnaSayfaGrafik.h"
#include "core/ArkaPlanOkuma.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ProgramState.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/GrafikCizimU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/FlowLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace anasayfa;

namespace {

// The class names tbltitle and text-right have to match those in the HTML fragments shown in the
// browsers; a renamed class loses its look without any error.
const QString kTabloStili = u"table { border-collapse: collapse; }"
                            "td, th { padding: 3px 8px; border-bottom: 1px solid #e1e6ec; }"
                            "th { background-color: #e9eef3; color: #2b3540; text-align: left; }"
                            "tr.tbltitle td { background-color: #e9eef3; color: #2b3540; font-weight: bold; }"
                            // An amount never breaks inside: its column widens.
                            "td.text-right { text-align: right; white-space: nowrap; }"
                            "h3 { color: #2b3540; margin-top: 10px; margin-bottom: 4px; }"_s;

QTextBrowser* tarayici(const QString& ad, QWidget* parent)
{
    auto* b = new QTextBrowser(parent);
    b->setObjectName(ad);
    // A clicked link does not replace the page's content; the help page alone turns link opening
    // on again.
    b->setOpenLinks(false);
    // Qt applies a default style sheet only to HTML set after it, so it is given here, before any
    // content.
    b->document()->setDefaultStyleSheet(kTabloStili);
    return b;
}

// A tile caption for Qt's rich text, whose <font size> knows only the seven HTML steps: the
// caption's sizes are points.
QString kutuMetni(QString baslik)
{
    // Turns size="12" into style="font-size:12pt". Static, so the pattern is compiled once and not
    // for every tile.
    static const QRegularExpression boyut(u"size=\"(\\d+)\""_s);
    return baslik.replace(boyut, u"style=\"font-size:\\1pt\""_s);
}

// A table fragment as written (UTF-8 after its byte-order mark) for the rich-text view.
QString tabloMetni(const QByteArray& dosya)
{
    return QString::fromUtf8(dosya.startsWith("\xEF\xBB\xBF") ? dosya.mid(3) : dosya).trimmed();
}

} // namespace

TfrmContent& frmContent()
{
    // The pointer is never reset: a host that takes the page as its child must not delete it while
    // frmContent() can still be called.
    static TfrmContent* instance = new TfrmContent;
    return *instance;
}

TfrmContent::TfrmContent(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmContent"_s);
    // The page takes the width its host gives: on a small screen it never pushes the menu aside.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(10, 10, 10, 10);
    ana->setSpacing(10);

    // Quick buttons.
    auto* pnlDugmeler = new QFrame(this);
    pnlDugmeler->setObjectName(u"pnlHizliDugmeler"_s);
    // A narrow page puts the buttons on a second row rather than cutting their captions.
    auto* lytDugmeler = new ui::FlowLayout(pnlDugmeler, 8);
    // Builds one quick button in the given colour and ties its click to a member function. The
    // order of the calls below is the order of the buttons in the row.
    auto dugme = [&](const QString& ad, const QString& metin, const QString& renk, void (TfrmContent::*islem)()) {
        auto* b = new QToolButton(pnlDugmeler);
        b->setObjectName(ad);
        b->setText(metin);
        b->setCursor(Qt::PointingHandCursor);
        // The row shares the page's width, each button never narrower than its caption.
        b->setMinimumHeight(44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The hover and pressed shades are derived from the base colour by changing its brightness
        // by a factor of 1.15. For #2f6ea5 the strongest channel, 165, becomes about 190 on hover
        // and about 143 when pressed.
        b->setStyleSheet(u"QToolButton { background-color: %1; color: white; border: none; border-radius: 6px;"
                         " font-weight: bold; padding: 4px 12px; }"
                         "QToolButton:hover { background-color: %2; }"
                         "QToolButton:pressed { background-color: %3; }"_s.arg(
                             renk, QColor(renk).lighter(115).name(), QColor(renk).darker(115).name()));
        connect(b, &QToolButton::clicked, this, islem);
        lytDugmeler->addWidget(b);
        return b;
    };
    btnHM_BankaOdeme
        = dugme(u"btnHM_BankaOdeme"_s, u"BANKA DEFTERİ"_s, u"#2f6ea5"_s, &TfrmContent::btnHM_BankaOdemeClick);
    btnHM_stokEkle = dugme(u"btnHM_stokEkle"_s, u"STOK EKLE"_s, u"#3c8d5a"_s, &TfrmContent::btnHM_stokEkleClick);
    btnHM_borcAlacakEkle = dugme(
        u"btnHM_borcAlacakEkle"_s, u"BORC ALACAK EKLE"_s, u"#b0573a"_s, &TfrmContent::btnHM_borcAlacakEkleClick);
    btnHM_stokAlisSatis
        = dugme(u"btnHM_stokAlisSatis"_s, u"STOK AL/SAT"_s, u"#6b5aa6"_s, &TfrmContent::btnHM_stokAlisSatisClick);
    btnHM_KasaOdeme = dugme(u"btnHM_KasaOdeme"_s, u"KASA DEFTERİ"_s, u"#1f8a8a"_s, &TfrmContent::btnHM_KasaOdemeClick);
    btnHM_cariekle = dugme(u"btnHM_cariekle"_s, u"CARİ EKLE"_s, u"#a5782f"_s, &TfrmContent::btnHM_cariekleClick);
    // A button shows only once the user's rights are known (before the page is first shown).
    for (QToolButton* b : { btnHM_BankaOdeme, btnHM_stokEkle, btnHM_borcAlacakEkle, btnHM_stokAlisSatis,
             btnHM_KasaOdeme, btnHM_cariekle })
        b->setVisible(false);
    ana->addWidget(pnlDugmeler);

    // Cash strip.
    pnlKasaDurum = new QFrame(this);
    pnlKasaDurum->setObjectName(u"pnlKasaDurum"_s);
    pnlKasaDurum->setFrameShape(QFrame::StyledPanel);
    auto* lytKasa = new QVBoxLayout(pnlKasaDurum);
    lytKasa->setContentsMargins(8, 6, 8, 8);
    lytKasa->setSpacing(6);
    auto* lytKasaUst = new QHBoxLayout;
    auto* lblKasa = new QLabel(u"Kasa Banka Durumu"_s, pnlKasaDurum);
    lblKasa->setObjectName(u"lblKasaDurum"_s);
    lblKasa->setStyleSheet(u"font-weight: bold; font-size: 11pt;"_s);
    lytKasaUst->addWidget(lblKasa);
    lytKasaUst->addStretch(1);
    lbox_KasaList = new QComboBox(pnlKasaDurum);
    lbox_KasaList->setObjectName(u"lbox_KasaList"_s);
    // The item's data is its position, and btnKasaDurumListeClick passes that number to
    // fnk_KasaKutulariSql ("Bugün" is 1). Reordering or inserting texts therefore changes which
    // period is read.
    const QString donemler[] = { u"Tüm Zamanlar"_s, u"Bugün"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s };
    for (int i = 0; i < 4; ++i)
        lbox_KasaList->addItem(donemler[i], i);
    lytKasaUst->addWidget(lbox_KasaList);
    btnKasaDurumListe = new QPushButton(u"Yenile"_s, pnlKasaDurum);
    btnKasaDurumListe->setObjectName(u"btnKasaDurumListe"_s);
    lytKasaUst->addWidget(btnKasaDurumListe);
    lytKasa->addLayout(lytKasaUst);
    ADVKasaListList = new QScrollArea(pnlKasaDurum);
    ADVKasaListList->setObjectName(u"ADVKasaListList"_s);
    ADVKasaListList->setFrameShape(QFrame::NoFrame);
    ADVKasaListList->setWidgetResizable(true);
    ADVKasaListList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kutuYeri = new QWidget;
    m_kutuYeri->setObjectName(u"pnlKasaKutulari"_s);
    auto* lytKutu = new QHBoxLayout(m_kutuYeri);
    lytKutu->setContentsMargins(0, 0, 0, 0);
    lytKutu->setSpacing(8);
    // The stretch must stay the layout's last item: kutulariCiz inserts the tiles before it and,
    // when clearing, stops at one remaining item.
    lytKutu->addStretch(1);
    ADVKasaListList->setWidget(m_kutuYeri);
    // Room for a tile and the horizontal scroll bar below it: with a bar 15 pixels high, 60 + 15 +
    // 4 = 79. The 60 is the tile height fixed in kutulariCiz; change both together.
    ADVKasaListList->setFixedHeight(60 + ADVKasaListList->horizontalScrollBar()->sizeHint().height() + 4);
    lytKasa->addWidget(ADVKasaListList);
    pnlKasaDurum->setVisible(false);
    ana->addWidget(pnlKasaDurum);
    connect(btnKasaDurumListe, &QPushButton::clicked, this, &TfrmContent::btnKasaDurumListeClick);
    // activated comes only from the user's choice, also when the same period is picked again, so
    // setting the box from code starts no read.
    connect(lbox_KasaList, &QComboBox::activated, this, &TfrmContent::btnKasaDurumListeClick);

    // Pages.
    pnl_Baslangic = new QFrame(this);
    pnl_Baslangic->setObjectName(u"pnl_Baslangic"_s);
    auto* lytBaslangic = new QVBoxLayout(pnl_Baslangic);
    lytBaslangic->setContentsMargins(0, 0, 0, 0);
    page_mainAlt = new QTabWidget(pnl_Baslangic);
    page_mainAlt->setObjectName(u"page_mainAlt"_s);
    // Adds a tab page that already has a layout; the code below relies on layout() being there
    // when it adds the content.
    auto sayfa = [&](const QString& ad, const QString& baslik) {
        auto* w = new QWidget;
        w->setObjectName(ad);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        page_mainAlt->addTab(w, baslik);
        return w;
    };
    tab_webmain = sayfa(u"tab_webmain"_s, u"Başlangıç"_s);
    wBrow_Main = tarayici(u"wBrow_Main"_s, tab_webmain);
    wBrow_Main->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // its tables take the page's width
    tab_webmain->layout()->addWidget(wBrow_Main);

    tabweb_carikasa = sayfa(u"tabweb_carikasa"_s, u"Cari/Kasa Grafik"_s);
    wBrow_CariKasa = new QScrollArea(tabweb_carikasa);
    wBrow_CariKasa->setObjectName(u"wBrow_CariKasa"_s);
    wBrow_CariKasa->setWidgetResizable(true);
    wBrow_CariKasa->setFrameShape(QFrame::NoFrame);
    auto* grafikYeri = new QWidget;
    grafikYeri->setObjectName(u"pnlGrafikler"_s);
    auto* lytGrafik = new QVBoxLayout(grafikYeri);
    lytGrafik->setContentsMargins(6, 6, 6, 6);
    lytGrafik->setSpacing(10);
    // Position i ties together the chart, its table and kGrafikler[i]; the later methods go by
    // that index. They also reach the group box as the chart's parentWidget(), so no other widget
    // may be put between the two.
    for (size_t i = 0; i < 4; ++i) {
        const Grafik g = kGrafikler[i];
        // Drawn without data, it supplies the title and an empty chart to show until the rows
        // arrive.
        const GrafikCizimi bos = fnk_GrafikCizimi(g, {});
        auto* kutu = new QGroupBox(bos.baslik, grafikYeri);
        kutu->setStyleSheet(u"QGroupBox { font-weight: bold; }"_s);
        // The name is the data file's name up to the first dot and then up to the first dash:
        // "abc-1.dat" would give "grp_abc". mid(4) below cuts "grp_" off again, giving
        // "grafik_abc" and "tablo_abc".
        kutu->setObjectName(u"grp_"_s + fnk_GrafikDatAdi(g).section(u'.', 0, 0).section(u'-', 0, 0));
        auto* l = new QHBoxLayout(kutu);
        grafikler[i] = new TGrafikCizim(kutu);
        grafikler[i]->setObjectName(u"grafik_"_s + kutu->objectName().mid(4));
        grafikler[i]->setCizim(bos);
        grafikler[i]->setMinimumHeight(290);
        l->addWidget(grafikler[i], 3);
        grafikTablolari[i] = tarayici(u"tablo_"_s + kutu->objectName().mid(4), kutu);
        grafikTablolari[i]->setMinimumSize(360, 290);
        grafikTablolari[i]->setFrameShape(QFrame::NoFrame);
        l->addWidget(grafikTablolari[i], 2);
        lytGrafik->addWidget(kutu);
    }
    wBrow_CariKasa->setWidget(grafikYeri);
    tabweb_carikasa->layout()->addWidget(wBrow_CariKasa);

    tabweb_stok = sayfa(u"tabweb_stok"_s, u"Stok Alış/Satış"_s);
    tab_durumInfo = sayfa(u"tab_durumInfo"_s, u"Durum"_s);
    mmInfo = new QPlainTextEdit(tab_durumInfo);
    mmInfo->setObjectName(u"mmInfo"_s);
    mmInfo->setReadOnly(true);
    tab_durumInfo->layout()->addWidget(mmInfo);
    tab_yardim = sayfa(u"tab_yardim"_s, u"Yardım"_s);
    wbrow_Yardim = tarayici(u"wbrow_Yardim"_s, tab_yardim);
    wbrow_Yardim->setOpenLinks(true);
    tab_yardim->layout()->addWidget(wbrow_Yardim);
    // The tabs are hidden, not removed, so the pages keep their indexes and fnk_BilgiGoster can
    // show the "Durum" tab later.
    page_mainAlt->setTabVisible(page_mainAlt->indexOf(tabweb_stok), false);
    page_mainAlt->setTabVisible(page_mainAlt->indexOf(tab_durumInfo), false);

    // The year box beside the tabs.
    auto* pnlYil = new QWidget(page_mainAlt);
    pnlYil->setObjectName(u"pnlChartYil"_s);
    auto* lytYil = new QHBoxLayout(pnlYil);
    lytYil->setContentsMargins(0, 0, 4, 2);
    cbchart_YEAR = new QComboBox(pnlYil);
    cbchart_YEAR->setObjectName(u"cbchart_YEAR"_s);
    // The year is stored as the item's data, which btn_WEB_CariClick reads; the first year of the
    // list is the one chosen at the start.
    for (int y : fnk_GrafikYillari(QDate::currentDate()))
        cbchart_YEAR->addItem(QString::number(y), y);
    cbchart_YEAR->setCurrentIndex(0);
    lytYil->addWidget(cbchart_YEAR);
    btnchart_Yenile = new QPushButton(u"Yenile"_s, pnlYil);
    btnchart_Yenile->setObjectName(u"btnchart_Yenile"_s);
    lytYil->addWidget(btnchart_Yenile);
    page_mainAlt->setCornerWidget(pnlYil, Qt::TopRightCorner);
    // The charts are read again by this button, not by choosing a year: the box itself is
    // connected to nothing here.
    connect(btnchart_Yenile, &QPushButton::clicked, this, &TfrmContent::tabweb_carikasaShow);

    lytBaslangic->addWidget(page_mainAlt);
    // Stays hidden until tmrBaslatTimer has applied the rights and started the reads.
    pnl_Baslangic->setVisible(false);
    ana->addWidget(pnl_Baslangic, 1);
    // Connected after the tabs are added: QTabWidget signals a change for the first tab it gets,
    // and the handler would otherwise run in the middle of the construction.
    connect(page_mainAlt, &QTabWidget::currentChanged, this, &TfrmContent::page_mainAltPageChanging);

    tmrBaslat = new QTimer(this);
    tmrBaslat->setObjectName(u"tmrBaslat"_s);
    // The reads run on workers: the sequence need not wait for the window to settle.
    tmrBaslat->setInterval(0);
    tmrBaslat->setSingleShot(true);
    fnk_ZamanlayiciyaBagla(tmrBaslat, this, [this] { tmrBaslatTimer(); });
    // Committed movements change the balances the page shows: the tiles and the start page read
    // them again (once the start sequence has shown them).
    connect(&DegisiklikBildirimi(), &TDegisiklikBildirimi::hareketlerDegisti, this, [this] {
        // Before the start sequence m_alanlar is not filled yet, so a read would be built without
        // the user's rights. The sequence reads everything itself, so nothing is missed by
        // returning.
        if (!m_basladi)
            return;
        btnKasaDurumListeClick();
        baslangicOku();
    });
}

TfrmContent::~TfrmContent() = default;

// Runs one step so that a failure costs that step alone: a std::exception becomes a line in mmInfo
// and the caller goes on. Other exception types pass through. A read that fails on a worker does
// not arrive here but in the error callback given to fnk_ArkaPlandaOku.
template <typename F> void TfrmContent::adim(const QString& ad, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        not_(ad + u": "_s + QString::fromUtf8(e.what()));
    }
}

// Appends a line with the time to the "Durum" page, whose tab is normally hidden. The trailing
// underscore is needed because "not" is a reserved operator word in C++.
void TfrmContent::not_(const QString& satir)
{
    mmInfo->appendPlainText(QDateTime::currentDateTime().toString(u"dd.MM.yyyy hh:mm:ss"_s) + u"  "_s + satir);
}

bool TfrmContent::pencereGorunur() const
{
    // Asks about the top-level window, not this widget: the page counts as visible while it lies
    // behind another tab of a showing window.
    return window()->isVisible();
}

// ---- start sequence ---------------------------------------------------------------------------

void TfrmContent::tmrBaslatTimer()
{
    tmrBaslat->stop();
    // The rights come first, because every query below is built from m_alanlar.
    fnk_YetkileriUygula();
    // Set before the steps, since a part with nothing to read reports to parcaGeldi at once and
    // fnk_Hazir stays false while this flag is clear.
    m_basladi = true;
    adim(u"Kasa Banka Durumu"_s, [this] { btnKasaDurumListeClick(); });
    adim(u"Başlangıç"_s, [this] { btnAc_WebStartClick(); });
    adim(u"data-start.dat"_s, [this] { baslangicOku(); });
    adim(u"Grafikler"_s, [this] { btn_WEB_CariClick(); });
    // Shown as soon as the reads are started, not when they are finished; each part fills in when
    // its rows arrive.
    pnl_Baslangic->setVisible(true);
}

bool TfrmContent::fnk_Hazir() const
{
    return m_basladi && std::none_of(m_bekleyen.begin(), m_bekleyen.end(), [](bool b) { return b; });
}

void TfrmContent::parcaGeldi(Parca p)
{
    // hazir is emitted each time the last waiting part arrives, not just once. After committed
    // movements the tiles and the start page are both waiting again, and the later of the two
    // emits it, so a listener must cope with repeats.
    m_bekleyen[p] = false;
    if (fnk_Hazir())
        emit hazir();
}

void TfrmContent::fnk_YetkileriUygula()
{
    // A snapshot of the rights: the queries and the drawing use this copy, so a change of user or
    // rights takes effect only when this method runs again.
    m_alanlar = fnk_AnaSayfaAlanlari();
    fnk_DugmeYetkileri();
    // This only hides the strip; showing it is left to btnKasaDurumListeClick, which knows whether
    // there is a query.
    if (!m_alanlar.kasaBanka())
        pnlKasaDurum->setVisible(false);
    bool grafikVar = false;
    for (size_t i = 0; i < grafikler.size(); ++i) {
        const bool acik = fnk_GrafikAcik(kGrafikler[i], m_alanlar);
        // The parent is the chart's group box, so title, chart and table disappear together. The
        // whole tab goes only when no chart at all is open to the user.
        grafikler[i]->parentWidget()->setVisible(acik);
        grafikVar = grafikVar || acik;
    }
    page_mainAlt->setTabVisible(page_mainAlt->indexOf(tabweb_carikasa), grafikVar);
}

void TfrmContent::btnKasaDurumListeClick()
{
    // The tiles read the whole journal: the strip shows at once and fills when a worker has read
    // them; a later refresh supersedes one still running. A user without cash and bank rights
    // has no strip and nothing is read for it.
    const QString sql = fnk_KasaKutulariSql(lbox_KasaList->currentData().toInt(), QDate::currentDate(), m_alanlar);
    // Each read carries its own number. If read 5 starts while 4 is running, the result of 4 finds
    // m_kutuOkumaNo at 5 and is dropped without clearing the waiting flag, so the page is ready
    // only when 5 has arrived.
    const int no = ++m_kutuOkumaNo;
    m_bekleyen[Kutular] = true;
    pnlKasaDurum->setVisible(!sql.isEmpty());
    ADVKasaListList->setVisible(!sql.isEmpty());
    // The one way out for success, failure and nothing to read, so that each of them redraws the
    // tiles and reports the part.
    const auto geldi = [this, no](KasaKutulari k) {
        if (no != m_kutuOkumaNo)
            return;
        m_kutular = std::move(k);
        if (!m_kutular.ok)
            not_(u"Kasa Banka Durumu okunamadı."_s);
        kutulariCiz();
        parcaGeldi(Kutular);
    };
    // Without a query the result is delivered at once, which also removes tiles drawn under
    // earlier rights.
    if (sql.isEmpty()) {
        geldi({});
        return;
    }
    // The reading function runs on a worker, so it captures the SQL by value and touches no
    // widget; drawing is left to geldi. When the read cannot be started, the tiles count as
    // failed, whereas the start page and the charts then read directly.
    if (!fnk_ArkaPlandaOku<KasaKutulari>(
            this, ADVKasaListList, [sql](db::Connection& c) { return fnk_KasaKutulariOku(sql, &c); }, geldi,
            [geldi](const QString&) { geldi(KasaKutulari { {}, false }); }))
        geldi(KasaKutulari { {}, false });
}

void TfrmContent::kutulariCiz()
{
    auto* lyt = static_cast<QHBoxLayout*>(m_kutuYeri->layout());
    // takeAt hands over the layout item but not its widget, so both are deleted. The loop ends at
    // one item, the stretch put in by the constructor.
    while (lyt->count() > 1) {
        QLayoutItem* it = lyt->takeAt(0);
        delete it->widget();
        delete it;
    }
    int i = 0;
    for (const KasaKutusu& k : m_kutular.kutular) {
        auto* t = new QLabel(m_kutuYeri);
        t->setObjectName(u"kasaKutusu_%1"_s.arg(i));
        t->setProperty("kasaBankaId", k.kasaBankaId); // not "tag": that names a language caption
        t->setTextFormat(Qt::RichText);
        t->setFixedSize(220, 60);
        t->setContentsMargins(10, 4, 10, 4);
        // A long name is shortened so that the currency after it stays on the tile.
        QFont adYazisi = t->font(), pbYazisi = t->font();
        adYazisi.setBold(true);
        adYazisi.setPointSize(9);
        pbYazisi.setPointSize(7);
        // The width left for the name: a 220 pixel tile less margins of 10 on each side is 200; if
        // " (TL)" takes 25, then 200 - 25 - 4 = 171 pixels remain.
        const int yer
            = t->contentsRect().width() - QFontMetrics(pbYazisi).horizontalAdvance(u" ("_s + k.paraBirimi + u")"_s) - 4;
        KasaKutusu gorunen = k;
        gorunen.ad = QFontMetrics(adYazisi).elidedText(k.ad, Qt::ElideRight, yer);
        // Only a shortened name gets a tooltip. It is escaped because the tooltip is rich text and
        // a name may contain characters such as < or &.
        if (gorunen.ad != k.ad)
            t->setToolTip(u"<b>"_s + k.ad.toHtmlEscaped() + u"</b>"_s);
        t->setText(kutuMetni(fnk_KasaKutusuBasligi(gorunen)));
        // A negative balance gets the red tile; zero counts as not negative and stays blue.
        t->setStyleSheet(u"QLabel { background-color: %1; border-radius: 6px; font-size: 10pt; }"_s.arg(
            k.kalan < 0 ? u"#8a3b3b"_s : u"#2f5d8a"_s));
        // A balance of many digits widens its tile rather than losing its leading ones.
        t->setFixedWidth(qMax(220, t->sizeHint().width()));
        // Inserting at i keeps the order of the rows and leaves the stretch behind the last tile.
        lyt->insertWidget(i++, t);
    }
    // Only a failed read shows this text; a read that succeeded without rows leaves the strip
    // empty.
    if (m_kutular.kutular.empty() && !m_kutular.ok) {
        auto* t = new QLabel(u"Kasa ve banka bakiyeleri okunamadı."_s, m_kutuYeri);
        t->setObjectName(u"kasaKutusuHata"_s);
        lyt->insertWidget(0, t);
    }
}

void TfrmContent::btnAc_WebStartClick()
{
    if (!pencereGorunur())
        return;
    page_mainAlt->setTabVisible(page_mainAlt->indexOf(tabweb_stok), false);
    page_mainAlt->setTabVisible(page_mainAlt->indexOf(tab_durumInfo), false);
    // Comes last, because hiding the current tab makes Qt select another one. "Durum" is hidden
    // here even if fnk_BilgiGoster had shown it.
    page_mainAlt->setCurrentWidget(tab_webmain);
}

void TfrmContent::baslangicCiz()
{
    // setHtml jumps to the top, so the position is kept over the redraw and a background refresh
    // does not disturb the reader. If the new page is shorter, setValue stops at its end.
    const int kaydirma = wBrow_Main->verticalScrollBar()->value();
    wBrow_Main->setHtml(fnk_BaslangicHtml(m_baslangic, m_alanlar));
    wBrow_Main->verticalScrollBar()->setValue(kaydirma);
}

void TfrmContent::btn_JSON_MainClick()
{
    // Reads on the calling thread and draws before it returns. It takes no read number, so a
    // worker started earlier still delivers and replaces this result.
    baslangicGeldi(fnk_BaslangicVerisiOku(fnk_BaslangicSorgulari(QDate::currentDate(), m_alanlar), nullptr));
}

void TfrmContent::baslangicOku()
{
    // The cash balances of the start page read the whole journal: read on a worker.
    const BaslangicSorgulari s = fnk_BaslangicSorgulari(QDate::currentDate(), m_alanlar);
    const int no = ++m_baslangicOkumaNo;
    m_bekleyen[Baslangic] = true;
    const auto geldi = [this, no](BaslangicVerisi v) {
        if (no != m_baslangicOkumaNo)
            return;
        baslangicGeldi(std::move(v));
        parcaGeldi(Baslangic);
    };
    if (!fnk_ArkaPlandaOku<BaslangicVerisi>(
            this, wBrow_Main, [s](db::Connection& c) { return fnk_BaslangicVerisiOku(s, &c); }, geldi,
            [geldi](const QString&) {
                // A read that failed as a whole names all three parts as unread, so baslangicGeldi
                // notes each of them and the page is still drawn, without their rows.
                BaslangicVerisi v;
                v.hatalar = QStringList { u"ajanda_note"_s, u"vadeli_ba"_s, u"bakiye_durum"_s };
                geldi(std::move(v));
            }))
        geldi(fnk_BaslangicVerisiOku(s, nullptr));
}

void TfrmContent::baslangicGeldi(BaslangicVerisi v)
{
    // Stored first, because baslangicCiz draws from the member. A data file that cannot be written
    // is only noted; the page is drawn all the same.
    m_baslangic = std::move(v);
    for (const QString& h : m_baslangic.hatalar)
        not_(h + u" okunamadı."_s);
    if (!fnk_DataStartYaz(AktifDizin.dir_startPage, m_baslangic))
        not_(u"data-start.dat yazılamadı."_s);
    baslangicCiz();
}

void TfrmContent::btn_WEB_CariClick()
{
    // A year's chart reads a third of a large journal: each chart is read on a worker of its own
    // (they run side by side), its box covered until its rows arrive. Only the charts of the
    // user's open areas are read.
    const GrafikSorgulari s = fnk_GrafikSorgulari(cbchart_YEAR->currentData().toInt(), m_alanlar);
    const int no = ++m_grafikOkumaNo;
    // All reads are counted before the first one starts, because a read that falls back to this
    // thread calls geldi at once. Counted one by one, the first of three such charts would bring
    // the number from 1 to 0 and report the part with two charts unread.
    m_grafikBekleyen = 0;
    for (size_t i = 0; i < s.sql.size(); ++i) {
        // An empty query marks a chart closed to the user: its data file is deleted, so figures
        // written under other rights do not stay on disk.
        if (s.sql[i].isEmpty())
            fnk_GrafikDosyasiSil(AktifDizin.dir_startPage, kGrafikler[i]);
        else
            ++m_grafikBekleyen;
    }
    m_bekleyen[Grafikler] = true;
    // With no chart to read no geldi will come, so the part has to be reported here or the page
    // would never become ready.
    if (!m_grafikBekleyen)
        parcaGeldi(Grafikler);
    for (size_t i = 0; i < s.sql.size(); ++i) {
        if (s.sql[i].isEmpty())
            continue;
        const Grafik g = kGrafikler[i];
        const QString sql = s.sql[i];
        const auto geldi = [this, no, i](GrafikVerisi v) {
            // A late result of an earlier round must not lower the counter either, as it now
            // counts the charts of the new round.
            if (no != m_grafikOkumaNo)
                return;
            grafikGeldi(i, v);
            if (--m_grafikBekleyen == 0)
                parcaGeldi(Grafikler);
        };
        // The group box passed here is what gets covered during the read. If no worker can be
        // started, the chart is read on this thread instead, with no connection passed in.
        if (!fnk_ArkaPlandaOku<GrafikVerisi>(
                this, grafikler[i]->parentWidget(), [g, sql](db::Connection& c) { return fnk_GrafikOku(g, sql, &c); },
                geldi, [geldi](const QString&) { geldi(GrafikVerisi { {}, false }); }))
            geldi(fnk_GrafikOku(g, sql, nullptr));
    }
}

void TfrmContent::grafikGeldi(size_t i, const GrafikVerisi& v)
{
    const Grafik g = kGrafikler[i];
    // The result goes to the file writer whether the read succeeded or not. After a worker error
    // v.aylar is empty, so the chart below is drawn blank beside the error text.
    fnk_GrafikDosyasiYaz(AktifDizin.dir_startPage, g, v);
    const GrafikCizimi cizim = fnk_GrafikCizimi(g, v.aylar);
    if (auto* kutu = qobject_cast<QGroupBox*>(grafikler[i]->parentWidget()))
        kutu->setTitle(cizim.baslik + u" ("_s + fnk_GrafikParaBirimi() + u")"_s);
    grafikler[i]->setCizim(cizim);
    if (v.ok)
        grafikTablolari[i]->setHtml(tabloMetni(fnk_GrafikTablo(g, v.aylar)));
    else {
        grafikTablolari[i]->setPlainText(u"Bu grafiğin hareketleri okunamadı."_s);
        not_(fnk_GrafikDatAdi(g) + u" okunamadı."_s);
    }
}

// ---- page events ------------------------------------------------------------------------------

void TfrmContent::tabweb_carikasaShow()
{
    // Guards the tab change and the year box's button. The start sequence calls btn_WEB_CariClick
    // directly and so reads the charts even while the window is not visible.
    if (!pencereGorunur())
        return;
    adim(u"Grafikler"_s, [this] { btn_WEB_CariClick(); });
}

void TfrmContent::page_mainAltPageChanging(int index)
{
    QWidget* yeni = page_mainAlt->widget(index);
    // Every switch to the charts tab reads them again, so they are current without the refresh
    // button.
    if (yeni == tabweb_carikasa) {
        tabweb_carikasaShow();
        return;
    }
    if (yeni != tab_yardim || !pencereGorunur())
        return;
    // The file name is appended directly, so dir_startPage has to end with a separator.
    const QString yol = AktifDizin.dir_startPage + u"yardim.html"_s;
    // Checked on every visit, so a help file added while the program runs is found the next time
    // the tab is opened.
    if (QFile::exists(yol))
        wbrow_Yardim->setSource(QUrl::fromLocalFile(yol));
    else
        wbrow_Yardim->setHtml(u"<h3>Yardım</h3><p>Yardım sayfası bulunamadı: "_s + yol.toHtmlEscaped() + u"</p>"_s);
}

void TfrmContent::fnk_BilgiGoster()
{
    // The tab stays visible until btnAc_WebStartClick hides it again; the current page does not
    // change.
    page_mainAlt->setTabVisible(page_mainAlt->indexOf(tab_durumInfo), true);
}

// ---- quick buttons ----------------------------------------------------------------------------

void TfrmContent::btnHM_BankaOdemeClick()
{
    // The cash book and the bank book are one screen: the third argument is 2 for the bank and 1
    // for cash. fnk_DugmeYetkileri asks for the rights with the same numbers, so change both
    // places together.
    ekran::ac(EkranKaydi().frmKasaDefteri, 0, 2, faitDefault);
}

void TfrmContent::btnHM_KasaOdemeClick()
{
    ekran::ac(EkranKaydi().frmKasaDefteri, 0, 1, faitDefault);
}

void TfrmContent::btnHM_borcAlacakEkleClick()
{
    ekran::ac(EkranKaydi().frmCariHar_EkleDuzelt, 0);
}

void TfrmContent::btnHM_cariekleClick()
{
    ekran::ac(EkranKaydi().frmCariEkleDuzelt, 0, faitYeniEkle);
}

void TfrmContent::btnHM_stokEkleClick()
{
    ekran::ac(EkranKaydi().frmStokEkleDuzelt, 0, faitYeniEkle);
}

void TfrmContent::btnHM_stokAlisSatisClick()
{
    // A default-constructed tfStokHarInfo means no existing movement is handed over; the screen
    // opens for a new entry.
    ekran::ac(EkranKaydi().frmStokAlSat, tfStokHarInfo {}, faitYeniEkle);
}

void TfrmContent::fnk_DugmeYetkileri()
{
    TEkranKaydi& k = EkranKaydi();
    // Each question passes the arguments its click handler opens the screen with, so a button
    // shows exactly when that call is allowed. A new button needs its line here, since the
    // constructor hides them all.
    btnHM_KasaOdeme->setVisible(k.frmKasaDefteri.gorunur(0, 1, faitDefault));
    btnHM_BankaOdeme->setVisible(k.frmKasaDefteri.gorunur(0, 2, faitDefault));
    // The buttons that add open blank forms: not for a user who may only read them.
    btnHM_borcAlacakEkle->setVisible(k.frmCariHar_EkleDuzelt.yeniGorunur(0));
    btnHM_cariekle->setVisible(k.frmCariEkleDuzelt.yeniGorunur(0, faitYeniEkle));
    btnHM_stokEkle->setVisible(k.frmStokEkleDuzelt.yeniGorunur(0, faitYeniEkle));
    btnHM_stokAlisSatis->setVisible(k.frmStokAlSat.yeniGorunur(tfStokHarInfo {}, faitYeniEkle));
}
