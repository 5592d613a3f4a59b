// The personnel list's wiring: the search controls feed the account search statement in its
// personnel form (cari/CariBakiye.h), the commands call the personnel card and the collection form
// through their replaceable entries, and every call comes back to a reload at its person.
#include "personel/PersonelListeU.h"

#include "cari/CariArama.h"
#include "cari/CariSil.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "personel/PersonelGiris.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ResimIslem.h"
#include "ui_PersonelListeU.h"

#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Its own file: the account list keeps its layout in "cari-listele1.ini".
const QString kPersonelListeLayoutDosyasi = u"personel-liste1.ini"_s;
// Names the group list for both the first fill in FormShow and the refill in eventFilter. With two
// different values the box would change its contents on the first click.
const QString kGrupTuru = u"PersonelGrup_1"_s;

// The visible grid columns in their order: field (or computed title) and caption.
const std::pair<const char16_t*, const char16_t*> kGorunenKolonlar[] = {
    { u"SN", u"SN" },
    { u"HSB_GRUPADI", u"GRUP ADI" },
    { u"UNVAN", u"PERSONEL ADI" },
    { u"CALC_ALACAKBAKIYESI", u"MAAŞ ALACAĞI" },
    { u"CALC_BORCBAKIYESI", u"FAZLA ÖDEME" },
    { u"JNCBky_PARABIRIMID", u"PB" },
    { u"CALC_BAKIYEDURUM", u"BAKİYE DURUMU" },
    { u"HSB_Borc", u"TOP. BORÇ" },
    { u"HSB_Alacak", u"TOP. ALACAK" },
    { u"CHKODUTXT", u"PERS KODU" },
    { u"ADRES1", u"ADRES" },
    { u"SEHIR1", u"ŞEHİR" },
    { u"ILCE1", u"İLÇE" },
    { u"TEL1", u"TELEFON" },
    { u"TEL2", u"TELEFON 2" },
    { u"TEL3", u"CEP TEL" },
    { u"TEL4", u"TELEFON 4" },
    { u"VERGIDAIRESI", u"VERGİ D." },
    { u"VERGINO", u"VERGİ NO" },
    { u"TCKIMLIK", u"TC. KİMLİK" },
    { u"YETKILI", u"YETKİLİ" },
};

// The personnel columns after the account search's card columns.
void personelAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // The names must be those of the columns in the search's result. Day counts and ids are whole
    // numbers, the three salary amounts are Float, and the employment dates are DateTime.
    for (const char16_t* a : { u"PRS_MAASGUNU", u"PRS_TATILGUNU_ID", u"PRS_DEVIRKULLANILANYILLIKIZIN" })
        r.addField(QString::fromUtf16(a), T::Integer);
    for (const char16_t* a : { u"PRS_MAAS", u"PRS_MAASBANKADANODENECEK", u"PRS_MAASKASADANODENECEK" })
        r.addField(QString::fromUtf16(a), T::Float);
    for (const char16_t* a : { u"PRS_ISEBASLAMATARIHI", u"PRS_ISTENCIKISTARIHI", u"PRS_PUANTAJBASLATARIH" })
        r.addField(QString::fromUtf16(a), T::DateTime);
    r.addField(u"PRS_ISIBIRAKTI"_s, T::Boolean);
}

} // namespace

TfrmPersonelListe& frmPersonelListe()
{
    // A pointer that is never deleted, because a static widget would otherwise be torn down after
    // QApplication has ended.
    static TfrmPersonelListe* instance = new TfrmPersonelListe;
    return *instance;
}

void fnk_PersonelListeKaydet(TEkranKaydi& k)
{
    // Stores a function and not the window: nothing is built at registration, and the first call
    // of form creates the instance.
    k.frmPersonelListe.form = [] { return static_cast<QWidget*>(&frmPersonelListe()); };
}

const QList<std::pair<QString, QString>>& TfrmPersonelListe::yazdirSablonlari()
{
    // Each pair is the menu text and the template path. The menu built in the constructor hands
    // the chosen path to fnk_Yazdir. The list is static because callers receive a reference to it.
    static const QList<std::pair<QString, QString>> s {
        { u"Personel Listesi 1"_s, u"personel\\personel-personelListe1.fr3"_s },
        { u"Personel Listesi 2"_s, u"personel\\personel-personelListe2.fr3"_s },
        { u"1. Personel Listesi (Yatay)"_s, u"personel\\personel-personelListe-yatay1.fr3"_s },
        { u"2. Personel Listesi (Yatay)"_s, u"personel\\personel-personelListe-yatay2.fr3"_s },
    };
    return s;
}

int TfrmPersonelListe::fnk_CariSIL(int iCariID)
{
    // The leading :: is essential. Inside the class the plain name finds this method first, so
    // without it the call would recurse forever instead of reaching the shared delete rule.
    return ::fnk_CariSIL(iCariID);
}

TfrmPersonelListe::TfrmPersonelListe(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmPersonelListe>())
{
    popDiger = new QMenu(this);
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
    setObjectName(u"frmPersonelListe"_s);
    // The account search's card columns (its own balance columns last), then the personnel ones.
    fnk_CariAramaKartAlanlariKur(adoCariList, u"BANKA_HESAPNO"_s);
    personelAlanlariKur(adoCariList);

    ui->setupUi(this);
    listeGridiniAyarla(ui->grdPersonelList);
    setWindowTitle(u"Personel Listesi"_s);
    // Hidden by hand, since the button that shows this panel signals only a change of state and
    // starts unchecked.
    ui->pnlEkSecenek->hide();
    ui->lblTarihUyari->hide();

    ui->btnPersonelEkle->setIcon(fnk_Ikon(this, u"list-add-user"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnPersonelDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnDiger->setIcon(fnk_Ikon(this, u"view-more"_s, QStyle::SP_FileDialogContentsView));
    ui->btnPersonelSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));

    // A change in the field menu searches at once. The object returned by the helper is watched as
    // well, so that its events reach eventFilter, where fnk_AramaAlanMenusuTiklandi decides about
    // them.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { tmrAramaTimer(); }, fnk_PersonelAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // The entry for all groups carries 0 as its data. The real groups are read in FormShow, which
    // keeps the constructor free of group queries.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());

    // "BORÇ ALACAK EKLE" and "Borç Alacak İşlemleri" are there and do nothing for a person.
    popDiger->setObjectName(u"popDiger"_s);
    popDiger->addAction(u"BORÇ ALACAK EKLE"_s)->setObjectName(u"mnBorcAlacakEkle"_s);
    QAction* kasa = popDiger->addAction(u"KASA TAHSİLAT / TEDİYE EKLE"_s);
    kasa->setObjectName(u"mnKasaTahsilatTediye"_s);
    connect(kasa, &QAction::triggered, this, &TfrmPersonelListe::mnKasaTahsilatTediyeClick);
    // It opens a blank entry: offered only where it can be saved.
    ekran::dugmeyiBagla(
        this, kasa, [] { return EkranKaydi().frmKasaBankaOdeme.yeniGorunur(0, 0, 0, 1, faitYeniEkle); });
    ui->btnDiger->setMenu(popDiger);
    fnk_YazdirMenusuKur(
        popYazdir, ui->btnYazdir, yazdirSablonlari(), this, [this](const QString& s) { fnk_Yazdir(s); });

    popGrid->setObjectName(u"popGrid"_s);
    QAction* ekle = popGrid->addAction(u"Yeni Cari Kart Ekle"_s);
    connect(ekle, &QAction::triggered, this, &TfrmPersonelListe::btnPersonelEkleClick);
    connect(popGrid->addAction(u"Cari Kartı Düzelt"_s), &QAction::triggered, this,
        &TfrmPersonelListe::btnPersonelDuzeltClick);
    QAction* sil = popGrid->addAction(u"Cari Kart Sil"_s);
    connect(sil, &QAction::triggered, this, &TfrmPersonelListe::btnPersonelSilClick);
    // The cash entry sits in another menu but is handed over together with adding and deleting, as
    // all three write. A new command that writes belongs in this list too.
    fnk_YazmaKomutu({ kasa, ekle, sil });
    popGrid->addSeparator();
    popGrid->addAction(u"Borç Alacak İşlemleri"_s)->setObjectName(u"mnBorcAlacakIslemleri"_s);
    connect(popGrid->addAction(u"Dışa Aktar"_s), &QAction::triggered, this, &TfrmPersonelListe::btnDisaAktarClick);

    connect(ui->btnPersonelEkle, &QToolButton::clicked, this, &TfrmPersonelListe::btnPersonelEkleClick);
    connect(ui->btnPersonelDuzelt, &QToolButton::clicked, this, &TfrmPersonelListe::btnPersonelDuzeltClick);
    connect(ui->btnPersonelSil, &QToolButton::clicked, this, &TfrmPersonelListe::btnPersonelSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmPersonelListe::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmPersonelListe::btnKapatClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmPersonelListe::btnAraClick);
    // The panel follows the button's state, so code that wants to close it can uncheck the button,
    // as FormShow does.
    connect(ui->btnDahaFazla, &QToolButton::toggled, ui->pnlEkSecenek, &QWidget::setVisible);
    ui->btnDahaFazla->setToolTip(u"Arama Kriterlerini Genişlet"_s);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    const std::pair<QKeySequence, void (TfrmPersonelListe::*)()> tuslar[] = {
        { Qt::Key_F4, &TfrmPersonelListe::btnPersonelEkleClick },
        { Qt::Key_F6, &TfrmPersonelListe::btnPersonelDuzeltClick },
        { Qt::Key_F9, &TfrmPersonelListe::btnPersonelSilClick },
        { Qt::Key_F3, &TfrmPersonelListe::btnAraClick },
        { Qt::Key_F10, &TfrmPersonelListe::btnKapatClick },
        { Qt::Key_Escape, &TfrmPersonelListe::btnKapatClick },
    };
    for (const auto& [tus, komut] : tuslar) {
        // The keys work only while the focus is inside this form. With Qt's default, window-wide
        // context, another form in the same top-level window using F4 or Escape would make the key
        // ambiguous, and Qt would then run neither command as usual.
        auto* k = new QShortcut(tus, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, komut);
    }

    // Search triggers: a key in the text waits for the next one; a field, condition or group
    // searches at once.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    ui->EdtAraBul->installEventFilter(this);
    // activated is sent for a choice by the user and not when code fills the box or sets its
    // index. The group box can therefore be refilled in FormShow and eventFilter without setting
    // off a search.
    connect(ui->cbara_AndOr, &QComboBox::activated, this, &TfrmPersonelListe::tmrAramaTimer);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, &TfrmPersonelListe::tmrAramaTimer);
    // Ticking the box only opens the two dates for input. The range takes effect with the next
    // search, when aramaSecenekleri reads the controls.
    connect(ui->CBFiltreKayitTarih, &QCheckBox::toggled, this, [this](bool on) {
        ui->edtBaslaTarih->setEnabled(on);
        ui->edtBitisTarih->setEnabled(on);
    });
    // The handler above runs only on a change, so the starting state, no date filter, has to be
    // set here.
    ui->edtBaslaTarih->setEnabled(false);
    ui->edtBitisTarih->setEnabled(false);
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);

    ui::DataGrid* grid = ui->grdPersonelList;
    // The fields are complete by now, and kolonlariKur below relies on that: it goes through the
    // grid's columns, though no row has been read yet.
    grid->setDataSet(&adoCariList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
        [this, grid](const QPoint& p) { popGrid->popup(grid->view()->viewport()->mapToGlobal(p)); });
    // A double click on a person opens the card, as " DÜZELT " does.
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, &TfrmPersonelListe::btnPersonelDuzeltClick);
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"perslist1_PersonelKart"_s, &adoCariList);
}

TfrmPersonelListe::~TfrmPersonelListe() = default;

void TfrmPersonelListe::kolonlariKur()
{
    ui::DataGrid* grid = ui->grdPersonelList;
    // The number comes from the row's place and not from a field. Rows count from 0, so the first
    // row is given 1 and the tenth 10; after another search the same person can carry a different
    // number.
    grid->model()->addComputedColumn(u"SN"_s,
        [](const db::DatasetModel&, int row, const QVariant&) { return QVariant(TFonk::fnk_OneSifirKoy(row + 1, 4)); });
    // Everything is hidden first, so a field missing from kGorunenKolonlar stays out of sight. A
    // field newly added to the dataset does not appear until it is given a row in that table.
    for (const QString& f : grid->columnFields())
        grid->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik] : kGorunenKolonlar) {
        const QString f = QString::fromUtf16(alan);
        grid->setColumnCaption(f, QString::fromUtf16(baslik));
        grid->setColumnVisible(f, true);
        // Positions are filled from the left: SN gets 0, HSB_GRUPADI 1, UNVAN 2. Each later move
        // goes to a higher position, so it cannot disturb the columns already placed.
        grid->moveColumn(f, konum++);
    }
    // The two totals are hidden only after the loop, so they keep their captions and their places,
    // 7 and 8, if the user turns them on.
    grid->setColumnVisible(u"HSB_Borc"_s, false);
    grid->setColumnVisible(u"HSB_Alacak"_s, false);
    grid->setColumnWidth(u"SN"_s, 48);
    grid->setColumnWidth(u"HSB_GRUPADI"_s, 120);
    grid->setColumnWidth(u"UNVAN"_s, 230);
    grid->setColumnWidth(u"CALC_ALACAKBAKIYESI"_s, 110);
    grid->setColumnWidth(u"CALC_BORCBAKIYESI"_s, 100);
    grid->setColumnWidth(u"JNCBky_PARABIRIMID"_s, 48);
    grid->setColumnWidth(u"CALC_BAKIYEDURUM"_s, 115);
    grid->setColumnWidth(u"ADRES1"_s, 220);
    for (const QString& tel : { u"TEL1"_s, u"TEL2"_s, u"TEL3"_s, u"TEL4"_s })
        grid->setColumnWidth(tel, 115);
}

TCariAramaSecenek TfrmPersonelListe::aramaSecenekleri() const
{
    TCariAramaSecenek s = fnk_CariAramaSecenekOku(
        { ui->EdtAraBul, ui->cbara_AndOr, ui->lbox_parabirimlist, ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster,
            ui->CbSikKullanilan, ui->cbAra_GrupList, ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih,
            ui->cbAra_BakiyeDurum },
        fnk_SeciliAramaAlanlari(ui->cbara_alanlist), 500);
    // The shared reader fills in what the controls say, and this switch is set on top of it.
    // Without it the search would not be limited to its personnel form.
    s.personel = true;
    return s;
}

QString TfrmPersonelListe::fnk_AramaYap()
{
    const TCariAramaSecenek s = aramaSecenekleri();
    fnk_TarihUyarisiGoster(ui->lblTarihUyari, s);
    // q is filled by the opening call, so it can be read only afterwards. It tells whether the
    // typed text became a condition of the query, and its statement is what the method returns.
    TCariAramaSorgu q;
    fnk_CariAramaAc(adoCariList, s, &q);
    // A text that made no condition narrows the fetched rows on the screen instead.
    fnk_BulPaneliniDevret(ui->grdPersonelList, q.metinKosuluVar, s.aramaMetni);
    return q.sql;
}

void TfrmPersonelListe::aramaBaslat()
{
    tmrArama->start();
}

void TfrmPersonelListe::tmrAramaTimer()
{
    // The search button, F3 and the combo boxes come here without waiting. A delay still running
    // from the last key would repeat the same search, so it is ended first.
    tmrArama->stop();
    fnk_AramaYap();
}

void TfrmPersonelListe::FormShow()
{
    // Runs on every show until the form has been closed once. Later shows skip it, so the search
    // criteria stay as the user left them and the submenu is not added again.
    if (!m_ilkKapanisYapildi) {
        ui->btn_dil_yukle->click();
        frmDovizBirimList().fnk_ComboBoxLoad(ui->lbox_parabirimlist, true);
        // Needed besides the line below: unchecking a button that is already unchecked sends no
        // signal, and the panel would keep its state.
        ui->pnlEkSecenek->hide();
        ui->btnDahaFazla->setChecked(false);
        ui->CBFiltreKayitTarih->setChecked(false);
        const TTarihAraligi ay = fnk_BuAy();
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
        ui::fnk_PopupAltMenuEkle(popGrid, popDiger, u"Diğer İşlemler"_s, -1);
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, kGrupTuru);
    }
    ui::DataGrid* grid = ui->grdPersonelList;
    // The saved layout comes first, because it can bring back other visibility settings. The lines
    // after it then have the last word: the grid is read-only, and the currency column is shown
    // even if the layout had hidden it, since balances in several currencies cannot be told apart
    // without it.
    TFonk::CxIniKaydetYukle(grid, kPersonelListeLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(grid, itSaltOkunur);
    TFonk::fnk_CxGridSkin(grid, QString());
    grid->setColumnVisible(u"JNCBky_PARABIRIMID"_s, true);
    // Taken from the settings at each show, so a changed amount format applies the next time the
    // list is opened.
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : { u"HSB_Borc"_s, u"HSB_Alacak"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s })
        grid->setColumnDisplayFormat(f, tutar);
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);
    const TEkranKaydi& k = EkranKaydi();
    // The entry is looked up by the object name given in the constructor; the two texts must stay
    // the same. Its visibility is decided again at each show.
    popDiger->findChild<QAction*>(u"mnKasaTahsilatTediye"_s)
        ->setVisible(k.frmKasaBankaOdeme.gorunur(0, 0, 0, 1, faitYeniEkle));
    ui->EdtAraBul->setFocus();
    // The rows are read by the timer and not here, so the form is on the screen before the query
    // starts.
    aramaBaslat();
}

void TfrmPersonelListe::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->grdPersonelList, kPersonelListeLayoutDosyasi, u"KAYDET"_s);
    ui->lblTarihUyari->hide();
    // A delay still running would open the dataset again behind the closed form, so the timer is
    // stopped before the rows are dropped.
    tmrArama->stop();
    adoCariList.close();
    m_ilkKapanisYapildi = true;
}

bool TfrmPersonelListe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F3, Escape and F10 are shortcuts that search or close when pressed. Their release can
        // still arrive here, and would start a second search or one for a form just closed.
        if (key != Qt::Key_F3 && key != Qt::Key_Escape && key != Qt::Key_F10)
            aramaBaslat();
    } else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, kGrupTuru);
    } else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event)) {
        // Here alone the event is consumed; the other branches let it go on, so the text box gets
        // its key and the group box still drops down.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int TfrmPersonelListe::aktifCariId() const
{
    // The callers take 0 to mean that there is no current person.
    return fnk_SatirDegeri(adoCariList, u"CARIID"_s);
}

void TfrmPersonelListe::yenidenAc(int cariId)
{
    // Without an open dataset there is nothing to reload or to position in, so a full search is
    // made and the id is not used.
    if (!adoCariList.active()) {
        fnk_AramaYap();
        return;
    }
    try {
        TFonkDB::fnk_ReLoad_id(adoCariList, u"CARIID"_s, cariId);
    } catch (...) {
        // A failed reload is reported and goes no further: the command before it has already done
        // its work, and Qt does not support exceptions leaving a slot.
        ui::reportCurrentException();
    }
}

void TfrmPersonelListe::btnPersonelEkleClick()
{
    const tfCariInfo r = PersonelGirisleri().fnk_PersKartShowForm(0, faitYeniEkle);
    // With no id in the result there is no new person to go to, and the list stays as it is.
    if (r.ck_CariID > 0)
        yenidenAc(r.ck_CariID);
}

void TfrmPersonelListe::btnPersonelDuzeltClick()
{
    const int id = aktifCariId();
    if (id == 0) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return;
    }
    const tfCariInfo r = PersonelGirisleri().fnk_PersKartShowForm(id, faitDuzelt);
    // If the card returns no id, the person it was opened for is used: editing 42 and getting 0
    // back reloads at 42.
    yenidenAc(r.ck_CariID > 0 ? r.ck_CariID : id);
}

void TfrmPersonelListe::btnPersonelSilClick()
{
    const int id = aktifCariId();
    if (id == 0) {
        Dialogs::message(u"Silinecek Kayıt Bulunamadı"_s);
        return;
    }
    fnk_CariSIL(id);
    // The result of the deletion is not looked at. The reload runs either way, so the list shows
    // what the database now holds, whether the person was deleted, retired or kept.
    yenidenAc(id);
}

void TfrmPersonelListe::mnKasaTahsilatTediyeClick()
{
    const int id = aktifCariId();
    // The permission is asked with the chosen person's id, while the menu entry's visibility was
    // decided with 0. A visible entry can therefore still be refused here.
    if (!EkranKaydi().frmKasaBankaOdeme.izinli(0, 0, id, 1, faitYeniEkle))
        return;
    const tfCariHarInfo r = KasaOdemeGirisleri().fnk_KBOdeme(0, 0, id, 1, faitYeniEkle);
    yenidenAc(r.ch_CariID > 0 ? r.ch_CariID : id);
}

void TfrmPersonelListe::btnAraClick()
{
    tmrAramaTimer();
}

void TfrmPersonelListe::fnk_Yazdir(const QString& sablon)
{
    fnk_ListeYazdir(this, { ui->grdPersonelList }, sablon, [this](report::Report& r) {
        // The range starts with the tick box, so the report is told whether the dates apply as
        // well as what they are. The values are those on the screen at printing time.
        fnk_TarihFiltresiDegiskenleri(r,
            { ui->CBFiltreKayitTarih->isChecked(), ui->edtBaslaTarih->date(), ui->edtBitisTarih->date() });
    });
}
