// The personnel statement, the window's wiring: see PersonelHareketU.h. The statements and rules
// are in personel/PersonelHareketKurallari.h; the person list, card panel, balance panel and the
// running balance are the account statement's pieces.
#include "personel/PersonelHareketU.h"

#include "cari/CariArama.h"
#include "cari/CariBakiye.h"
#include "cari/CariHareketU.h"
#include "cari/CariSil.h"
#include "cari/EkstrePenceresi.h"
#include "cari/HareketYonlendirici.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ProgAyarlarU.h"
#include "core/ui/YuruyenBakiye.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelHareketKurallari.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridView.h"
#include "ui_PersonelHareketU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kLayoutDosyasi = u"pers-hareketler.ini"_s;
const QString kResimKolonu = u"PERSRESIM"_s;
// Serves both as the name of the computed column and as its caption; hareketGridiniKur finds the
// column by this text.
const QString kIslemTuru = u"İŞLEM TÜRÜ"_s;
constexpr int kSatirYuksekligi = 66;

// The statement's search fields: the personnel list's, the code read as "Personel Kodu".
const QList<TCariAramaAlani>& aramaAlanlari()
{
    // Works on a copy, so the caption changes for this window only and the personnel list keeps
    // its own. Being static, the list outlives the reference returned.
    static const QList<TCariAramaAlani> alanlar = [] {
        QList<TCariAramaAlani> a = fnk_PersonelAramaAlanlari();
        for (TCariAramaAlani& x : a)
            if (x.deger == u"PersKodu"_s)
                x.baslik = u"Personel Kodu"_s;
        return a;
    }();
    return alanlar;
}

// Starting an active QTimer would restart it, hence the check. Keys at 0, 200 and 400 ms lead to
// one search at 500 ms, which reads the text as it stands then.
void zamanlayiciBaslat(QTimer* t)
{
    // A burst of triggers gives one run, timed from the first.
    if (!t->isActive())
        t->start();
}

} // namespace

TfrmPersonelHareket& frmPersonelHareket()
{
    static TfrmPersonelHareket* instance = new TfrmPersonelHareket;
    return *instance;
}

// Connects the chain the window runs on: search controls start tmrArama, which loads the person
// list; the current person loads the card and the salary rows; these start tmrBakiye, which fills
// the balances.
TfrmPersonelHareket::TfrmPersonelHareket(QWidget* parent)
    : TEkstrePenceresi(parent)
    , popYeni(new QMenu(this))
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmPersonelHareket>())
{
    // The four data sets get their fields before the grids are bound to them further down.
    fnk_EkstreCariAlanlariKur(fdAnaCariKart);
    fnk_EkstreKartAlanlariKur(fdCariKart);
    fnk_EkstreHareketAlanlariKur(ADOHareketCH);
    fnk_EkstreBakiyeAlanlariKur(hsbCariBakiye);

    ui->setupUi(this);
    setObjectName(u"frmPersonelHareket"_s);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    tmrBakiye = fnk_TekAtimlikZamanlayici(this, 100, [this] { tmrBakiyeTimer(); });
    tmrBakiye->setObjectName(u"tmrBakiye"_s);

    ui->pnlAramaSecenek->hide();
    ui->pnlHareketArama->hide();
    popYeni->setObjectName(u"popYeni"_s);
    popYazdir->setObjectName(u"popYazdir"_s);

    ui->btnYeniBA->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnArama->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->imgAramaSecenek->setIcon(fnk_Ikon(this, u"configure"_s, QStyle::SP_FileDialogListView));
    ui->imgCariEkle->setIcon(fnk_Ikon(this, u"contact-new"_s, QStyle::SP_FileDialogNewFolder));
    ui->imgCariDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->imgCariSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));

    QAction* maas = popYeni->addAction(u"MAAŞ VEYA PRİM EKLE"_s);
    maas->setObjectName(u"mnMaasEkle"_s);
    QAction* odeme = popYeni->addAction(u"MAAŞ ÖDEMESİ YAP"_s);
    odeme->setObjectName(u"mnMaasOdeme"_s);
    connect(maas, &QAction::triggered, this, &TfrmPersonelHareket::mnMaasEkleClick);
    connect(odeme, &QAction::triggered, this, &TfrmPersonelHareket::mnMaasOdemeClick);
    ui->btnYeniBA->setMenu(popYeni);
    ui->btnYazdir->setMenu(popYazdir);
    // `r` is captured by value, because the list it comes from ends with the loop while the menu
    // action lives on.
    for (const TPersHareketRaporu& r : fnk_PersHareketRaporlari())
        connect(popYazdir->addAction(r.baslik), &QAction::triggered, this, [this, r] { fnk_Yazdir(r); });

    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmPersonelHareket::btnDuzeltClick);
    connect(ui->btnArama, &QToolButton::clicked, this, &TfrmPersonelHareket::btnAramaClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmPersonelHareket::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmPersonelHareket::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmPersonelHareket::btnKapatClick);
    connect(ui->btnAcHareketListele, &QPushButton::clicked, this, &TfrmPersonelHareket::fnk_HareketListele);
    connect(ui->imgAramaSecenek, &QToolButton::toggled, ui->pnlAramaSecenek, &QWidget::setVisible);
    connect(ui->imgCariEkle, &QToolButton::clicked, this, &TfrmPersonelHareket::imgCariEkleClick);
    connect(ui->imgCariDuzelt, &QToolButton::clicked, this, &TfrmPersonelHareket::imgCariDuzeltClick);
    connect(ui->imgCariSil, &QToolButton::clicked, this, &TfrmPersonelHareket::imgCariSilClick);
    // The search box is watched through eventFilter, which starts the search timer on key
    // releases.
    ui->EdtAraBul->installEventFilter(this);
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih),
             static_cast<QLineEdit*>(ui->EDTVadeBaslaTarih), static_cast<QLineEdit*>(ui->EdtVadeBitisTarih) })
        fnk_TarihKutusuGenisligi(e);
    for (const auto& [baslik, kod] : fnk_PersHareketOdemeSekilleri())
        ui->rdOdemeSekli->addItem(baslik, kod);

    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { zamanlayiciBaslat(tmrArama); }, aramaAlanlari());
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // The group box starts with the "all" entry alone; the event filter set on it loads the real
    // groups when it is pressed.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    const auto baslat = [this] { zamanlayiciBaslat(tmrArama); };
    connect(ui->cbara_AndOr, &QComboBox::activated, this, baslat);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, baslat);
    for (QCheckBox* c : { ui->CBEskiCariGoster, ui->CbSikKullanilan })
        connect(c, &QCheckBox::toggled, this, baslat);

    cariGridiniKur();
    hareketGridiniKur();
    bakiyeGridiniKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"pers_personelkart"_s, &fdCariKart);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"pers_personelHareket"_s, &ADOHareketCH);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"pers_personelBakiye"_s, &hsbCariBakiye);
}

TfrmPersonelHareket::~TfrmPersonelHareket() = default;

void TfrmPersonelHareket::cariGridiniKur()
{
    ui::DataGrid* g = ui->grdAnaCariKart;
    g->setDataSet(&fdAnaCariKart);
    // The round picture, the name; the group, the balance with its state, the e-mail below it.
    fnk_KartListesiKur(g, kResimKolonu, u"UNVAN"_s, kSatirYuksekligi, [](const db::DatasetModel& m, int satir) {
        const auto alan = [&](const QString& f) { return m.fieldValue(satir, f); };
        const double bakiye = alan(u"HSB_KalanBKY"_s).toDouble();
        // The amount is shown without its sign, which the status text and the colour convey: a
        // balance of -1250 reads as 1250 with the company currency and the status, in red.
        const QString bakiyeMetni = formatFloat(Ayarlar().EdtSayiFormatTutar, std::abs(bakiye)) + u" "_s
            + ProgramInfo.paraBirimInfo.ParaBirimID + u"  "_s + alan(u"CALC_BAKIYEDURUM"_s).toString();
        TKartSatiri s { alan(u"URLRESIM1"_s).toString(), alan(u"UNVAN"_s).toString(),
            { { alan(u"HSB_GRUPADI"_s).toString(), {} },
                { bakiyeMetni, bakiye < 0 ? QColor(0xc0, 0x20, 0x20) : QColor() },
                { alan(u"EPOSTA"_s).toString(), {} } } };
        s.yuvarlakResim = true;
        return s;
    });
    // A click, a double click or a moving key loads the person; a reopen loads once itself.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!m_cariAraniyor)
            fnk_CariYukle();
    });
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { fnk_CariYukle(); });
}

void TfrmPersonelHareket::hareketGridiniKur()
{
    ui::DataGrid* g = ui->DBGCxPersonelHareket;
    g->setDataSet(&ADOHareketCH);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    // The computed columns come first: fnk_EkstreHucreleriKur needs the index of this one, and the
    // column list below names both it and the running balance columns.
    fnk_IslemTuruKolonuEkle(g, kIslemTuru);
    m_bakiye->tur = TYuruyenBakiyeTuru::IlkParaBirimi;
    // Credit less debit, so salary still owed is positive: 1000 accrued and 400 paid leave 600,
    // and a further payment of 700 turns it into -100.
    m_bakiye->yon = TBakiyeYonu::AlacakEksiBorc;
    m_bakiye->alacakYarisiArtida = true;
    m_bakiye->format = Ayarlar().EdtSayiFormatTutar;
    fnk_YuruyenBakiyeEkle(*g, *m_bakiye);
    fnk_EkstreHucreleriKur(*g, *m_bakiye, g->model()->columnOfComputed(kIslemTuru));
    fnk_GridKolonlariniKur(g,
        { { u"TARIH"_s, u"TARİH"_s, 90 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 95 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 230 },
            { u"ALACAK"_s, u"MAAŞ /PRİM(A)"_s, 110 }, { u"BORC"_s, u"ÖDEMELER(B)"_s, 110 },
            { u"BAKİYE"_s, u"BAKİYE"_s, 115 }, { u"BORÇ B."_s, u"BORÇ B."_s }, { u"ALACAK B."_s, u"ALACAK B."_s },
            { u"PARABIRIMID"_s, u"PB"_s, 45 }, { kIslemTuru, kIslemTuru, 120 },
            { u"KASABANKAADI"_s, u"ODEME YERİ"_s, 130 }, { u"OZELKOD1"_s, u"1.ÖZEL KOD"_s },
            { u"OZELKOD2"_s, u"2.ÖZEL KOD"_s }, { u"OZELKOD3"_s, u"3.ÖZEL KOD"_s } });
    g->setColumnVisible(m_bakiye->borcBasligi, false);
    g->setColumnVisible(m_bakiye->alacakBasligi, false);
    g->setColumnCaption(u"VADETARIHI"_s, u"VADE T."_s);
    g->setColumnCaption(u"EKACIKLAMA1"_s, u"1. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"EKACIKLAMA2"_s, u"2. EK AÇIKLAMA"_s);
    g->setColumnEditor(u"PARABIRIMID"_s, FrmAyarlar()->cxER_lup_ParaBirimList());
    g->setFooterVisible(true);

    // The grid's cell menu is the new entry's menu.
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt reports the position in viewport coordinates, so it is mapped from the
    // viewport and not from the view, whose headers would shift the menu.
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popYeni->popup(g->view()->viewport()->mapToGlobal(p)); });
    // A filter or a sort changes the rows shown: their balance follows.
    connect(g, &ui::DataGrid::filterChanged, this, [this] { zamanlayiciBaslat(tmrBakiye); });
    connect(g->view()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
        [this] { zamanlayiciBaslat(tmrBakiye); });
}

void TfrmPersonelHareket::bakiyeGridiniKur()
{
    ui::DataGrid* b = ui->DBGBakiye;
    b->setDataSet(&hsbCariBakiye);
    // Every column the data set brings is hidden first, so only the three listed below appear,
    // moved to positions 0, 1 and 2 in that order.
    for (const QString& f : b->columnFields())
        b->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik, genislik] : { std::tuple { u"PARABIRIMID"_s, u"BİRİM"_s, 60 },
             std::tuple { u"CALC_ALACAKBAKIYE"_s, u"ALACAK"_s, 150 },
             std::tuple { u"CALC_BORCBAKIYE"_s, u"FAZLA ÖDEME"_s, 150 } }) {
        b->setColumnCaption(alan, baslik);
        b->setColumnVisible(alan, true);
        b->setColumnWidth(alan, genislik);
        b->moveColumn(alan, konum++);
    }
    b->setEditMode(ui::GridEditMode::ReadOnly);
    b->view()->verticalHeader()->hide();
    // The summary can hold one row per currency; moving to another row shows that currency's
    // figures in the panel.
    connect(&hsbCariBakiye, &db::RowSet::currentChanged, this, [this] { bakiyeleriGoster(); });
}

// Prepares the window for one person, or for the whole list when vCariID is 0, and shows it if
// hidden. It loads no rows itself: FormShow starts the search timer, and the registered entry
// searches at once for a given person.
int TfrmPersonelHareket::fnk_ShowForm(int vCariID, int vCariHareketID, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vCariHareketID)
    Q_UNUSED(vFormAcIT)
    m_cariId = vCariID;
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    ui->pgBakiye->setCurrentWidget(ui->tsBakiyeler);

    ui::DataGrid* g = ui->DBGCxPersonelHareket;
    // The stored layout is loaded before the formats and the footer are set, so that the current
    // settings win over the stored ones.
    TFonk::CxIniKaydetYukle(g, kLayoutDosyasi, u"YUKLE"_s);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    // Taken again at each opening, because the amount format may have been changed in the settings
    // since the window was built.
    m_bakiye->format = tutar;
    for (const QString& f :
        { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, m_bakiye->bakiyeBasligi, m_bakiye->borcBasligi, m_bakiye->alacakBasligi })
        g->setColumnDisplayFormat(f, tutar);
    g->setFooterSummary(m_bakiye->bakiyeBasligi, ui::FooterSummary::Last, tutar);
    for (const QString& f : { u"CALC_BORCBAKIYE"_s, u"CALC_ALACAKBAKIYE"_s })
        ui->DBGBakiye->setColumnDisplayFormat(f, u",0.00;-,0.00"_s);

    if (isHidden())
        show();
    return 0;
}

TTarihAraligi TfrmPersonelHareket::tarihAraligi() const
{
    return fnk_EkstreTarihAraligi(*ui);
}

TEkstreArama TfrmPersonelHareket::ekstreAramasi() const
{
    return fnk_EkstreAramasi(*ui, cariId());
}

void TfrmPersonelHareket::FormShow()
{
    // The flag separates an opening from a return to a window that is still open. An opening sets
    // the dates and starts the search; a return keeps the filters and the person and only
    // refreshes.
    if (!formShow_Mu) {
        formShow_Mu = true;
        fnk_EkstreTarihleriniKur(*ui);
        TFonk::fnk_Loading(this, false, QString());
        // Opened for a single person, the window has no use for the person list on the left.
        ui->pnlSol->setVisible(m_cariId == 0);
        zamanlayiciBaslat(tmrArama);
        return;
    }
    // The current row's id is read before the reopen, so the cursor can go back to the same entry.
    if (ADOHareketCH.active())
        hareketYenidenAc(fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s));
    zamanlayiciBaslat(tmrBakiye);
}

// Puts the window back to its state before opening. The instance is kept, so without this the next
// opening would count as a return and stay limited to the last person.
void TfrmPersonelHareket::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxPersonelHareket, kLayoutDosyasi, u"KAYDET"_s);
    // Neither timer may fire after closing and query for a window no longer in use.
    tmrArama->stop();
    tmrBakiye->stop();
    formShow_Mu = false;
    m_cariId = 0;
}

void TfrmPersonelHareket::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// Only watches: the result of the base class is returned, so the key still reaches the edit and
// the press still opens the box. A filter runs before the widget's own handling, which is why the
// groups are in place when the list drops down.
bool TfrmPersonelHareket::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        zamanlayiciBaslat(tmrArama);
    else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress)
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"PersonelGrup_1"_s);
    return QWidget::eventFilter(watched, event);
}

void TfrmPersonelHareket::aramaAc()
{
    // Starts from the personnel rules, which fix the card kind and the row limit, and adds what
    // the controls say.
    TEkstreCariArama a = fnk_PersHareketCariAramasi();
    a.cariId = m_cariId;
    a.aramaMetni = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.eskiCari = ui->CBEskiCariGoster->isChecked();
    a.sikKullanilan = ui->CbSikKullanilan->isChecked();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.sirketParaBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    BekleImleci bekle;
    ui->pnlSol->setVisible(m_cariId == 0);
    // Opening the list and moving to its first row can both signal a row change; with the flag set
    // the grid's handler ignores them, and the person is loaded once, at the end.
    m_cariAraniyor = true;
    fnk_EkstreCariAc(fdAnaCariKart, a);
    // A failed open leaves the data set inactive; fnk_CariYukle then closes the card and clears
    // the rest.
    if (fdAnaCariKart.active())
        fdAnaCariKart.first();
    m_cariAraniyor = false;
    fnk_CariYukle();
}

void TfrmPersonelHareket::tmrAramaTimer()
{
    // Also called directly, for instance when the window opens for one person; stopping the
    // pending timer saves a second identical search.
    tmrArama->stop();
    aramaAc();
}

// Takes the person from the list's current row and refreshes everything that depends on it. The
// card is opened or closed first, because the panel is drawn from fdCariKart.
void TfrmPersonelHareket::fnk_CariYukle()
{
    if (fdAnaCariKart.active() && !fdAnaCariKart.isEmpty())
        fnk_EkstreKartAc(fdCariKart, fdAnaCariKart.fieldByName(u"CARIID"_s)->asInteger());
    else
        fdCariKart.close();
    kartiGoster();
    fnk_HareketListele();
}

void TfrmPersonelHareket::kartiGoster()
{
    fnk_CariKartPaneliniGoster(
        fdCariKart, ui->lblUnvan, ui->lblAdres, ui->lblSehirIlce, ui->lblTelefon, ui->imgCariResim);
}

void TfrmPersonelHareket::fnk_HareketListele()
{
    // With no person the rows and the summary are closed and the panel is redrawn at once. A
    // pending balance timer is stopped, as there is nothing left for it to calculate.
    if (cariId() == 0) {
        // Nothing of another person may stay on the screen.
        tmrBakiye->stop();
        ADOHareketCH.close();
        hsbCariBakiye.close();
        bakiyeleriGoster();
        return;
    }
    {
        BekleImleci bekle;
        // The rows come in order of date and id, so moving to the last one puts the cursor on the
        // latest entry.
        if (fnk_PersHareketAc(ADOHareketCH, ekstreAramasi()))
            ADOHareketCH.last();
    }
    // The balances wait for the timer, so a reload followed at once by a filter or sort signal
    // calculates them only once.
    zamanlayiciBaslat(tmrBakiye);
}

void TfrmPersonelHareket::tmrBakiyeTimer()
{
    tmrBakiye->stop();
    // The footer follows the rows the grid shows, while the summary below takes only the person
    // and the date range. Filtering in the grid therefore changes the first and leaves the second
    // alone.
    fnk_BakiyeFooteriniKur(*ui->DBGCxPersonelHareket, *m_bakiye);
    const int id = cariId();
    if (id == 0)
        return;
    fnk_PersBakiyeAc(hsbCariBakiye, id, tarihAraligi());
    bakiyeleriGoster();
}

void TfrmPersonelHareket::bakiyeleriGoster()
{
    // Owed salary is the credit balance, an overpayment the debit one.
    fnk_BakiyePaneliniGoster(
        hsbCariBakiye, ui->lblFazlaOdeme, ui->lblMaasAlacak, ui->lblBakiyeDurum, ui->lblBakiyeParaBirimi);
}

bool TfrmPersonelHareket::hareketVar() const
{
    return ADOHareketCH.active() && !ADOHareketCH.isEmpty();
}

void TfrmPersonelHareket::hareketYenidenAc(int hareketId)
{
    // With no statement open there is no row to return to, so the rows are loaded from the start
    // and the balance follows from there.
    if (!ADOHareketCH.active()) {
        fnk_HareketListele();
        return;
    }
    fnk_SatirdaYenidenAc(ADOHareketCH, u"CARIHAREKETID"_s, hareketId);
    // An entry added, changed or deleted alters the running balance and the summary, so both are
    // calculated again.
    zamanlayiciBaslat(tmrBakiye);
}

void TfrmPersonelHareket::cariYenidenAc(int id)
{
    // Without an open list the full search runs instead, and it loads the person itself.
    if (!fdAnaCariKart.active()) {
        tmrAramaTimer();
        return;
    }
    // Keeps the row changes of the reopen from loading other people on the way; the card and the
    // rows are loaded once the cursor is in place.
    m_cariAraniyor = true;
    fnk_SatirdaYenidenAc(fdAnaCariKart, u"CARIID"_s, id);
    m_cariAraniyor = false;
    fnk_CariYukle();
}

// The form opens with amount 0 and an empty currency, which stands for the company's. The list is
// reopened whether or not anything was saved, with the cursor on the row it had before.
void TfrmPersonelHareket::mnMaasEkleClick()
{
    if (cariId() == 0)
        return;
    PersonelGirisleri().fnk_MaasEKLE(cariId(), 0, QString());
    hareketYenidenAc(fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s));
}

void TfrmPersonelHareket::mnMaasOdemeClick()
{
    // An open statement stands in for the check on the person, since fnk_HareketListele closes it
    // when there is none.
    if (!ADOHareketCH.active())
        return;
    PersonelGirisleri().fnk_MaasODEME_EKLE(cariId(), 0, QString());
    hareketYenidenAc(fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s));
}

void TfrmPersonelHareket::btnDuzeltClick()
{
    if (!hareketVar())
        return;
    // Read before the form opens, because the reopen afterwards needs it to find the row again.
    const int id = fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s);
    if (id == 0) {
        Dialogs::message(u"Düzeltmeye uygun bir işlem bulunamadı"_s);
        return;
    }
    // The checks that can leave the method come before this call, so the loading state set here is
    // reached by its counterpart at the end.
    TFonk::fnk_Loading(this, true, QString());
    PersonelGirisleri().fnk_MaasShowForm(id, fnk_SatirDegeri(ADOHareketCH, u"CARIID"_s), faitDuzelt);
    hareketYenidenAc(id);
    TFonk::fnk_Loading(this, false, QString());
}

void TfrmPersonelHareket::btnAramaClick()
{
    aramaPaneliniDegistir(ui->pnlHareketArama, ui->btnArama);
}

void TfrmPersonelHareket::btnKayitSilClick()
{
    if (!hareketVar())
        return;
    // The id is kept before the delete, which works on the data set's current row. The reopen
    // follows even when the user declines.
    const int id = fnk_SatirDegeri(ADOHareketCH, u"CARIHAREKETID"_s);
    // The router's salary rule: only "Evet" deletes, stamped with the time and the user.
    THareketYonlendirici::FNK_CariHarSil(ADOHareketCH);
    hareketYenidenAc(id);
}

void TfrmPersonelHareket::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxPersonelHareket);
}

void TfrmPersonelHareket::fnk_Yazdir(const TPersHareketRaporu& r)
{
    // The currency is that of the summary's current row, so the print matches the balance panel.
    // The emptiness check comes first, as without a row there is no field value to read.
    const QString ozetPb = hsbCariBakiye.active() && !hsbCariBakiye.isEmpty()
        ? hsbCariBakiye.fieldByName(u"PARABIRIMID"_s)->asString()
        : ProgramInfo.paraBirimInfo.ParaBirimID;
    const TTarihAraligi aralik = tarihAraligi();
    // Unticked, the currency is the company's, as every list prints it.
    fnk_ListeYazdir(this, { ui->DBGCxPersonelHareket }, r.sablon,
        [&](report::Report& rapor) { fnk_TarihDegiskenleriniKur(rapor, aralik, ozetPb); });
}

// A saved card has an id above 0 and becomes the current row of the reopened list. If nothing was
// saved, the list stays and only the current person is loaded again.
void TfrmPersonelHareket::imgCariEkleClick()
{
    const tfCariInfo c = PersonelGirisleri().fnk_PersKartShowForm(0, faitYeniEkle);
    if (c.ck_CariID > 0)
        cariYenidenAc(c.ck_CariID);
    else
        fnk_CariYukle();
}

void TfrmPersonelHareket::imgCariDuzeltClick()
{
    const int id = cariId();
    if (id == 0)
        return;
    const tfCariInfo c = PersonelGirisleri().fnk_PersKartShowForm(id, faitDuzelt);
    // Reopens even if nothing was saved; the id read beforehand then keeps the cursor on the same
    // person.
    cariYenidenAc(c.ck_CariID > 0 ? c.ck_CariID : id);
}

void TfrmPersonelHareket::imgCariSilClick()
{
    // Kept in a variable because the id is needed again after the delete, when the list is
    // reopened.
    const int id = cariId();
    if (id == 0)
        return;
    fnk_CariSIL(id);
    cariYenidenAc(id);
}

// Both entries call frmPersonelHareket when they are used, so registering does not build the
// window.
void fnk_PersonelHareketKaydet(TEkranKaydi& k)
{
    k.frmPersonelHareket.form = [] { return static_cast<QWidget*>(&frmPersonelHareket()); };
    k.frmPersonelHareket.cagri = [](int vCariID, int vCariHareketID, tfFormAcIT vFormAcIT) {
        TfrmPersonelHareket& f = frmPersonelHareket();
        // Comes before the search, since it stores the person that aramaAc reads. The direct
        // search then stops the timer FormShow may have started, so the person is not loaded
        // twice.
        f.fnk_ShowForm(vCariID, vCariHareketID, vFormAcIT);
        // A person given: the list is that person alone, loaded at once.
        if (vCariID > 0)
            f.tmrAramaTimer();
    };
}
