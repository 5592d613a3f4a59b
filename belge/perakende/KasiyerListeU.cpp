// The cashier list's wiring: the search controls feed the account search statement in its cashier
// form (cari/CariBakiye.h), add and edit open a cashier window of their own, delete is the shared
// card deletion (cari/CariSil.h), and every command comes back to a reload at its cashier.
#include "belge/perakende/KasiyerListeU.h"

#include "belge/perakende/KasiyerEkleDuzeltU.h"
#include "belge/perakende/KasiyerKartKurallari.h"
#include "cari/CariArama.h"
#include "cari/CariListeleU.h"
#include "cari/CariSil.h"
#include "cari/KasiyerSatisArama.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ParaBirimListU.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "ui_KasiyerListeU.h"

#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// FormShow loads the layout from this file and FormClose writes it; under another name the users'
// saved layouts would no longer be found.
const QString kKasiyerListeLayoutDosyasi = u"kasiyer-listele1.ini"_s;

// The visible grid columns in their order before the card's: field (or computed title), caption
// and width.
const QList<TListeKolonu> kSatisKolonlari {
    { u"SN"_s, u"SN"_s, 48 },
    { u"HSB_GRUPADI"_s, u"GRUP ADI"_s, 120 },
    { u"UNVAN"_s, u"KASİYAR ADI"_s, 230 },
    { u"HSB_CALC_NETTUTAR"_s, u"TOPLAM SATIŞ"_s, 110 },
    { u"HSB_CALC_ODENENTUTAR"_s, u"TOPLAM ÖDEME"_s, 110 },
    { u"JNCBky_PARABIRIMID"_s, u"PARA BİRİMİ"_s, 90 },
    { u"CALC_BAKIYEDURUM"_s, u"BAKİYE DURUMU"_s, 115 },
};

} // namespace

// The window is made on the first call and not deleted here, so no static destructor touches a
// widget after the application object is gone.
TfrmKasiyerListe& frmKasiyerListe()
{
    static TfrmKasiyerListe* instance = new TfrmKasiyerListe;
    return *instance;
}

void fnk_KasiyerListeKaydet(TEkranKaydi& k)
{
    // Only the function is stored; the list and its widgets are built when the registry first
    // calls it, not at registration.
    k.frmKasiyerListe.form = [] { return static_cast<QWidget*>(&frmKasiyerListe()); };
}

const QList<std::pair<QString, QString>>& TfrmKasiyerListe::yazdirSablonlari()
{
    return TfrmCariListele::yazdirSablonlari();
}

TfrmKasiyerListe::TfrmKasiyerListe(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmKasiyerListe>())
{
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
    setObjectName(u"frmKasiyerListe"_s);
    fnk_CariAramaKartAlanlariKur(adoCariList, u"BANKA_HESAPNO"_s);
    // The sums under their own names too; out of the generated select list like the other sums.
    adoCariList.addField(u"HSB_CALC_NETTUTAR"_s, db::FieldType::Float)->setTag(1);
    adoCariList.addField(u"HSB_CALC_ODENENTUTAR"_s, db::FieldType::Float)->setTag(1);
    fnk_TopBakiyeAlanlariKur(HSB_ChTopBKY);

    // A fresh window per opening, owned by the list, gone when it closes.
    kasiyerPenceresi = [this](int cariId, tfFormAcIT mod) {
        auto* f = new TfrmKasiyerEkleDuzelt(this);
        const tfCariInfo r = f->fnk_ShowForm(cariId, mod);
        // The deletion waits for the event loop, so a call still unwinding through the closed
        // window finds it alive. The result is already a copy in r.
        f->deleteLater();
        return r;
    };

    ui->setupUi(this);
    listeGridiniAyarla(ui->grdKasiyerList);
    setWindowTitle(u"Kasiyer Listesi"_s);
    // The options panel and its toggle stay hidden, as does the print button with its menu.
    ui->pnlEkSecenek->hide();
    ui->btnDahaFazla->hide();
    ui->btnYazdir->hide();
    ui->lblTarihUyari->hide();

    ui->btnKasiyerEkle->setIcon(fnk_Ikon(this, u"list-add-user"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnKasiyerDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKasiyerSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));

    // The filter goes on the object this call returns; eventFilter hands its clicks back to
    // fnk_AramaAlanMenusuTiklandi. A changed field choice searches at once through the callback.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { tmrAramaTimer(); })->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // Value 0 stands for all groups until FormShow fills the box from the personnel groups.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());

    fnk_YazdirMenusuKur(
        popYazdir, ui->btnYazdir, yazdirSablonlari(), this, [this](const QString& s) { fnk_Yazdir(s); });

    popGrid->setObjectName(u"popGrid"_s);
    connect(popGrid->addAction(u"Yeni Cari Kart Ekle"_s), &QAction::triggered, this,
        &TfrmKasiyerListe::btnKasiyerEkleClick);
    connect(popGrid->addAction(u"Cari Kartı Düzelt"_s), &QAction::triggered, this,
        &TfrmKasiyerListe::btnKasiyerDuzeltClick);
    connect(popGrid->addAction(u"Cari Kart Sil"_s), &QAction::triggered, this, &TfrmKasiyerListe::btnKasiyerSilClick);
    popGrid->addSeparator();
    // There for the user's habit; a cashier's journal is not kept from here.
    popGrid->addAction(u"Borç Alacak İşlemleri"_s)->setObjectName(u"mnBorcAlacakIslemleri"_s);
    connect(popGrid->addAction(u"Dışa Aktar"_s), &QAction::triggered, this, &TfrmKasiyerListe::btnDisaAktarClick);

    connect(ui->btnKasiyerEkle, &QToolButton::clicked, this, &TfrmKasiyerListe::btnKasiyerEkleClick);
    connect(ui->btnKasiyerDuzelt, &QToolButton::clicked, this, &TfrmKasiyerListe::btnKasiyerDuzeltClick);
    connect(ui->btnKasiyerSil, &QToolButton::clicked, this, &TfrmKasiyerListe::btnKasiyerSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmKasiyerListe::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmKasiyerListe::btnKapatClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmKasiyerListe::btnAraClick);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    // One table ties the keys to the same methods as the buttons, so a key and its button cannot
    // drift apart. F10 and Esc both close.
    const std::pair<QKeySequence, void (TfrmKasiyerListe::*)()> tuslar[] = {
        { Qt::Key_F4, &TfrmKasiyerListe::btnKasiyerEkleClick },
        { Qt::Key_F6, &TfrmKasiyerListe::btnKasiyerDuzeltClick },
        { Qt::Key_F9, &TfrmKasiyerListe::btnKasiyerSilClick },
        { Qt::Key_F3, &TfrmKasiyerListe::btnAraClick },
        { Qt::Key_F10, &TfrmKasiyerListe::btnKapatClick },
        { Qt::Key_Escape, &TfrmKasiyerListe::btnKapatClick },
    };
    for (const auto& [tus, komut] : tuslar) {
        // The shortcut works only while the focus is in this window or one of its children, so
        // other open tabs can use the same keys for their own commands.
        auto* k = new QShortcut(tus, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, komut);
    }

    // A key in the text waits for the next one; a field, condition or group searches at once.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    ui->EdtAraBul->installEventFilter(this);
    // activated comes only from a choice by the user, not from code that fills or sets the box, so
    // loading the groups does not start a search.
    connect(ui->cbara_AndOr, &QComboBox::activated, this, &TfrmKasiyerListe::tmrAramaTimer);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, &TfrmKasiyerListe::tmrAramaTimer);
    connect(ui->CBFiltreKayitTarih, &QCheckBox::toggled, this, [this](bool on) {
        ui->edtBaslaTarih->setEnabled(on);
        ui->edtBitisTarih->setEnabled(on);
    });
    // toggled is not sent while the check box keeps its state, so the date boxes need this first
    // disabling of their own; the handler above covers later changes.
    ui->edtBaslaTarih->setEnabled(false);
    ui->edtBitisTarih->setEnabled(false);
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);

    ui::DataGrid* grid = ui->grdKasiyerList;
    grid->setDataSet(&adoCariList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in the coordinates of its viewport. Mapping it through the
    // view itself would shift the menu by the size of the headers.
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
        [this, grid](const QPoint& p) { popGrid->popup(grid->view()->viewport()->mapToGlobal(p)); });
    kolonlariKur();
    grid->setFooterVisible(true);

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"carilst1_carikart"_s, &adoCariList);
}

TfrmKasiyerListe::~TfrmKasiyerListe() = default;

void TfrmKasiyerListe::kolonlariKur()
{
    ui::DataGrid* grid = ui->grdKasiyerList;
    // The number comes from the row's place in the model, not from a field: row 0 is numbered 1.
    // The column is added first because the column order set below names SN.
    grid->model()->addComputedColumn(u"SN"_s,
        [](const db::DatasetModel&, int row, const QVariant&) { return QVariant(TFonk::fnk_OneSifirKoy(row + 1, 4)); });
    fnk_KolonDuzeniKur(grid, kSatisKolonlari + fnk_CariKartKolonlari());
}

TCariAramaSecenek TfrmKasiyerListe::aramaSecenekleri() const
{
    // The controls are passed by position, so a new or moved one must match the order the shared
    // reader expects. The last argument, 500, is the row limit.
    TCariAramaSecenek s = fnk_CariAramaSecenekOku(
        { ui->EdtAraBul, ui->cbara_AndOr, ui->lbox_parabirimlist, ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster,
            ui->CbSikKullanilan, ui->cbAra_GrupList, ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih,
            ui->cbAra_BakiyeDurum },
        fnk_SeciliAramaAlanlari(ui->cbara_alanlist), 500);
    // Cashiers are given personnel groups by their card.
    s.grupTuru = QString::fromUtf16(kKasiyerGrupTuru);
    return s;
}

// Reads the controls, builds the statement and reopens the list, then the totals. The statement's
// text comes back even when an open failed; callers that need rows must look at adoCariList.
QString TfrmKasiyerListe::fnk_AramaYap()
{
    const TCariAramaSecenek s = aramaSecenekleri();
    fnk_TarihUyarisiGoster(ui->lblTarihUyari, s);
    const TCariAramaSorgu q = fnk_KasiyerSatisAramaSorgusu(fnk_SQLAlanListesi(adoCariList, u"tblMAIN"_s), s);
    adoCariList.close();
    adoCariList.setConnection(nullptr);
    adoCariList.setSql(q.sql);
    // The values belong to the placeholders of q.sql, so statement and parameters must be replaced
    // together, from the same q.
    adoCariList.setParams(q.params);
    {
        // The block ends the wait cursor's life as soon as the rows are fetched.
        BekleImleci imlec;
        TFonkDB::fnk_tblOPEN(adoCariList);
    }
    // A text that made no condition narrows the fetched rows on the screen instead.
    fnk_BulPaneliniDevret(ui->grdKasiyerList, q.metinKosuluVar, s.aramaMetni);
    HSB_ChTopBKY.close();
    HSB_ChTopBKY.setConnection(nullptr);
    // The total's statement takes no search options, so the sums cover all accounts whatever the
    // list is narrowed to. fnk_Yazdir prints them from here.
    HSB_ChTopBKY.setSql(fnk_CariTopBakiyeSorgusu());
    TFonkDB::fnk_tblOPEN(HSB_ChTopBKY);
    return q.sql;
}

void TfrmKasiyerListe::aramaBaslat()
{
    // Starting a running timer begins the wait again: keys at 0, 300 and 600 ms give one search,
    // at 1100 ms.
    tmrArama->start();
}

void TfrmKasiyerListe::tmrAramaTimer()
{
    // A search by button, F3 or a box also cancels the one still waiting from typing, which would
    // otherwise run the same search a second time.
    tmrArama->stop();
    fnk_AramaYap();
}

void TfrmKasiyerListe::FormShow()
{
    ui::DataGrid* grid = ui->grdKasiyerList;
    // This part runs at each show until the first FormClose. After that the window keeps its
    // filters, dates and columns as the user left them, and only the steps below are repeated.
    if (!m_ilkKapanisYapildi) {
        ui->btn_dil_yukle->click();
        frmDovizBirimList().fnk_ComboBoxLoad(ui->lbox_parabirimlist, true);
        ui->pnlEkSecenek->hide();
        // The date filter starts off; the default range set next is only prepared for when the
        // user checks the box.
        ui->CBFiltreKayitTarih->setChecked(false);
        const auto [basla, bitis] = fnk_CariListeVarsayilanTarih(QDate::currentDate());
        ui->edtBaslaTarih->setDate(basla);
        ui->edtBitisTarih->setDate(bitis);
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, QString::fromUtf16(kKasiyerGrupTuru));
        // The layout the user left at the last closing.
        TFonk::CxIniKaydetYukle(grid, kKasiyerListeLayoutDosyasi, u"YUKLE"_s);
    }
    TFonk::CxDuzenleme(grid, itSaltOkunur);
    TFonk::fnk_CxGridSkin(grid, QString());
    // The format is read from the settings at each show, so a changed setting reaches the grid at
    // the next opening. It follows the layout load, which therefore cannot replace it.
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : { u"HSB_CALC_NETTUTAR"_s, u"HSB_CALC_ODENENTUTAR"_s }) {
        grid->setColumnDisplayFormat(f, tutar);
        grid->setFooterSummary(f, ui::FooterSummary::Sum);
    }
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);
    ui->EdtAraBul->setFocus();
    // The first search goes through the timer too, so the window can appear before the database is
    // read.
    aramaBaslat();
}

void TfrmKasiyerListe::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->grdKasiyerList, kKasiyerListeLayoutDosyasi, u"KAYDET"_s);
    ui->lblTarihUyari->hide();
    // Without this stop a search still waiting from the last key would open the list again after
    // it was closed.
    tmrArama->stop();
    adoCariList.close();
    m_ilkKapanisYapildi = true;
}

bool TfrmKasiyerListe::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used because the text box has taken the key by then.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys are commands, not text. Their release would start a second search after F3,
        // or start the timer again after Esc or F10 closed the list.
        if (key != Qt::Key_F3 && key != Qt::Key_Escape && key != Qt::Key_F10)
            aramaBaslat();
    } else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, QString::fromUtf16(kKasiyerGrupTuru));
    } else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event)) {
        // True stops the event here because the click was handled. The two branches above fall
        // through, so the text box and the group box still get their events, and the group box
        // opens with the fresh groups.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int TfrmKasiyerListe::aktifCariId() const
{
    // Callers take 0 as "no current row", which is why edit and delete test it before doing
    // anything.
    return fnk_SatirDegeri(adoCariList, u"CARIID"_s);
}

void TfrmKasiyerListe::yenidenAc(int cariId)
{
    // The whole search runs again with the options as they stand, so a cashier they exclude is not
    // in the reloaded list. The place is found by CARIID alone, which a cashier's rows in several
    // currencies share.
    fnk_SatirdaYenidenAc(adoCariList, u"CARIID"_s, cariId, [this] { fnk_AramaYap(); });
}

void TfrmKasiyerListe::btnKasiyerEkleClick()
{
    const tfCariInfo r = kasiyerPenceresi(0, faitYeniEkle);
    // An id of 0 means the new card was never saved; the list then stays as it is, without a
    // reload.
    if (r.ck_CariID > 0)
        yenidenAc(r.ck_CariID);
}

void TfrmKasiyerListe::btnKasiyerDuzeltClick()
{
    const int id = aktifCariId();
    if (id == 0) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return;
    }
    const tfCariInfo r = kasiyerPenceresi(id, faitDuzelt);
    // The window may close on another card than it opened, since its duplicate question can load
    // the found one. Opened on 15 and closed on 22, the list goes to 22; with 0 returned it goes
    // back to 15.
    yenidenAc(r.ck_CariID > 0 ? r.ck_CariID : id);
}

void TfrmKasiyerListe::btnKasiyerSilClick()
{
    const int id = aktifCariId();
    if (id == 0) {
        Dialogs::message(u"Silinecek Kayıt Bulunamadı"_s);
        return;
    }
    fnk_CariSIL(id);
    // The reload runs whatever came of the deletion, so the list shows what the database now
    // holds.
    yenidenAc(id);
}

void TfrmKasiyerListe::btnAraClick()
{
    tmrAramaTimer();
}

void TfrmKasiyerListe::fnk_Yazdir(const QString& sablon)
{
    // The lambda fills in what the grid does not hold: the total of all accounts from the last
    // search, and the date filter as the controls stand at printing.
    fnk_ListeYazdir(this, { ui->grdKasiyerList }, sablon, [this](report::Report& r) {
        r.setVariable(u"TumCariToplam"_s, fnk_TumCariToplamMetni(HSB_ChTopBKY));
        fnk_TarihFiltresiDegiskenleri(r,
            { ui->CBFiltreKayitTarih->isChecked(), ui->edtBaslaTarih->date(), ui->edtBitisTarih->date() });
    });
}
