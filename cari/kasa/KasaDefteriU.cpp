// The cash book's wiring: the controls feed the rules of cari/kasa/KasaDefteriKurallari.h, the row
// buttons call the collection editor through its replaceable entry points, and every call comes
// back to a reload at its row and a new balance.
#include "cari/kasa/KasaDefteriU.h"

#include "cari/CariSEC1U.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "cari/kasa/KasaSecU.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ParaBirimListU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridView.h"
#include "ui_KasaDefteriU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Used for the two carried-over amounts in the list headings. The amounts in the grids take their
// format from the EdtSayiFormatTutar setting instead, so a change of that setting leaves the
// headings as they are.
const QString kDevirBicimi = u"###,###,##0.00"_s;

// Gives the id that a reload can return to. A closed list, an empty list and a row still being
// inserted all give 0, because none of them has a saved record under the cursor.
int aktifId(const db::Dataset& l)
{
    if (!l.active() || l.isEmpty() || l.state() == db::RowSet::State::Insert)
        return 0;
    return l.fieldByName(u"CARIHAREKETID"_s)->asInteger();
}

} // namespace

TfrmKasaDefteri& frmKasaDefteri()
{
    // Built on the first call and not during static initialisation, because a QWidget can only be
    // created once QApplication exists.
    static TfrmKasaDefteri* instance = new TfrmKasaDefteri;
    return *instance;
}

// Both timers gather requests: starting one that is already running begins its second anew. Three
// rows posted within a second therefore lead to one balance query, a second after the last of
// them.
TfrmKasaDefteri::TfrmKasaDefteri(QWidget* parent)
    : QWidget(parent)
    , tmrArama(fnk_TekAtimlikZamanlayici(this, 1000, [this] { btnListeleClick(); }))
    , tmrBakiye(fnk_TekAtimlikZamanlayici(this, 1000, [this] { fnk_BakiyeHesapla(); }))
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmKasaDefteri>())
{
    setObjectName(u"frmKasaDefteri"_s);
    tmrArama->setObjectName(u"tmrArama"_s);
    tmrBakiye->setObjectName(u"tmrBakiye"_s);
    fnk_KasaTuruListeAlanlariKur(AdoKasaBankaList);
    fnk_KasaBakiyeAlanlariKur(fdHSBKasaBakiye);
    ui->setupUi(this);

    ui->btnYeniEkle->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnKaydet->setIcon(fnk_Ikon(this, u"document-save"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnYazdir->setMenu(popYazdir);
    popYazdir->setObjectName(u"popYazdir"_s);
    fnk_TarihKutusuGenisligi(ui->EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisTarih);

    connect(ui->btnListele, &QPushButton::clicked, this, &TfrmKasaDefteri::btnListeleClick);
    connect(ui->btnDegistir, &QPushButton::clicked, this, &TfrmKasaDefteri::btnDegistirClick);
    connect(ui->btnYeniEkle, &QToolButton::clicked, this, &TfrmKasaDefteri::btnYeniEkleClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TfrmKasaDefteri::btnKaydetClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmKasaDefteri::btnKapatClick);
    // The user's changes list again at once; the opening sets them without listing.
    connect(ui->grpOdemeTarihAraligi, &QGroupBox::clicked, this, &TfrmKasaDefteri::btnListeleClick);
    connect(ui->EDTBaslaTarih, &ui::DateEdit::dateEdited, this, &TfrmKasaDefteri::btnListeleClick);
    connect(ui->EdtBitisTarih, &ui::DateEdit::dateEdited, this, &TfrmKasaDefteri::btnListeleClick);
    // QComboBox emits activated only for a choice made by the user. With currentIndexChanged,
    // filling the box in fnk_FormShow1 would already set off a listing.
    connect(ui->lbox_parabirimlist, &QComboBox::activated, this, &TfrmKasaDefteri::btnListeleClick);

    for (int taraf : { dtGiren, dtCikan })
        listeyiKur(taraf);
    bakiyeGridiniKur();

    // The datasets are registered by address under the names the reports use, so they have to stay
    // members of this object. Renaming a key here cuts off a print layout that refers to it.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasadef_giren"_s, &adoGirenKasa);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasadef_cikan"_s, &adoCikanKasa);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasadef_bakiye"_s, &fdHSBKasaBakiye);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasadef_kasalist"_s, &AdoKasaBankaList);
}

TfrmKasaDefteri::~TfrmKasaDefteri() = default;

// Any value other than dtGiren selects the outgoing list. grid() makes the same choice, so a
// side's dataset and its grid stay paired.
db::Dataset& TfrmKasaDefteri::liste(int taraf)
{
    return taraf == dtGiren ? adoGirenKasa : adoCikanKasa;
}

ui::DataGrid* TfrmKasaDefteri::grid(int taraf) const
{
    return taraf == dtGiren ? ui->grdGiren : ui->grdCikan;
}

// The name joins side and kind: the incoming list of kind 2 uses kbdefter-giren-2.ini. Each kind
// thus keeps its own column layout per side. closeEvent writes and duzenlerVeBicimler reads under
// this name, so both have to go through here.
QString TfrmKasaDefteri::layoutDosyasi(int taraf, int tur)
{
    return (taraf == dtGiren ? u"kbdefter-giren-"_s : u"kbdefter-cikan-"_s) + QString::number(tur) + u".ini"_s;
}

// Prepares one side. The order matters: the fields come first, then the dataset is attached to the
// grid, then the two computed button columns are added, and only then are columns looked up and
// arranged by name.
void TfrmKasaDefteri::listeyiKur(int taraf)
{
    db::Dataset& l = liste(taraf);
    fnk_DefterHareketAlanlariKur(l);
    // The account is passed as a function, not as a value. No account is open at construction
    // time, and the user can switch accounts later, so the list's events have to ask for it when
    // they run.
    fnk_DefterListeOlaylariKur(l, taraf, [this] { return hesap(); });
    // Runs after any successful post, whether it came from the save button, from leaving a row or
    // from fnk_UnvanSec, so those paths need not start the balance timer themselves.
    l.afterPost = [this](db::RowSet&) { tmrBakiye->start(); };

    ui::DataGrid* g = grid(taraf);
    // Only the book's own plain rows are typed over; the others open through "DÜZELT".
    const auto yazilirlik = [this, taraf] { yazilirlikGuncelle(taraf); };
    // Whether typing is allowed depends on the current row, so it is worked out again when the
    // cursor moves, when a row enters or leaves insert or edit, and when the list is reloaded.
    connect(&l, &db::RowSet::currentChanged, this, yazilirlik);
    connect(&l, &db::RowSet::stateChanged, this, yazilirlik);
    connect(&l, &db::RowSet::dataReset, this, yazilirlik);
    g->setDataSet(&l);
    db::DatasetModel* m = g->model();
    // The captions also serve as the names of the computed columns. The column table further down
    // finds them by the same strings, so both places have to use these variables.
    const QString sil = u"SİL"_s, duzelt = taraf == dtGiren ? u"Düzelt"_s : u"DÜZELT"_s;
    // The button columns hold no data. The delegates set below handle their cells, and the value
    // function just returns an empty QVariant.
    const auto bos = [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); };
    const int silKolonu = m->addComputedColumn(sil, bos);
    const int duzeltKolonu = m->addComputedColumn(duzelt, bos);
    // The button acts on its own row: the press made it current, unless leaving the row was refused.
    const auto satirda = [g](int row, auto komut) {
        if (g->model()->currentRow() != row && !g->model()->goToRow(row))
            return;
        komut();
    };
    QTableView* v = g->view();
    v->setItemDelegateForColumn(silKolonu,
        new TDugmeHucresi(
            sil, [this, satirda, taraf](int row) { satirda(row, [this, taraf] { fnk_SatirSil(taraf); }); }, v, true));
    v->setItemDelegateForColumn(duzeltKolonu,
        new TDugmeHucresi(
            duzelt, [this, satirda, taraf](int row) { satirda(row, [this, taraf] { fnk_SatirDuzelt(taraf); }); }, v));
    v->setItemDelegateForColumn(m->columnOfField(u"UNVAN"_s),
        new TUcNoktaliHucre(
            [this, satirda, taraf](int row) { satirda(row, [this, taraf] { fnk_UnvanSec(taraf); }); }, v));

    // Each side shows its own amount field: incoming rows their ALACAK, outgoing rows their BORC.
    // The heading changes with it.
    const QString tutar = taraf == dtGiren ? u"ALACAK"_s : u"BORC"_s;
    fnk_GridKolonlariniKur(g,
        {
            { sil, sil, 42 },
            { duzelt, duzelt, 66 },
            { u"ODEMETARIHI"_s, u"ÖDEME T."_s, 82 },
            { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 112 },
            { tutar, taraf == dtGiren ? u"GİREN T."_s : u"ÇIKAN T."_s, 88 },
            { u"PARABIRIMID"_s, u"PB"_s, 36 },
            { u"UNVAN"_s, u"FİRMA ADI/UNVAN"_s, 116 },
            { u"EVRAKNO"_s, u"EVRAK NO"_s, 66 },
        });
    g->setColumnReadOnly(u"PARABIRIMID"_s, true);
    // The name is changed through the ellipsis button, where fnk_UnvanSec writes CARIID together
    // with it. A name typed by hand would leave CARIID pointing at the previous account.
    g->setColumnReadOnly(u"UNVAN"_s, true);
}

// The read-only flag belongs to the whole model, not to one row, so it is right only for the row
// that is current now. A grid in ReadOnly mode stays locked whatever the row rule says.
void TfrmKasaDefteri::yazilirlikGuncelle(int taraf)
{
    ui::DataGrid* g = grid(taraf);
    g->model()->setReadOnly(g->editMode() == ui::GridEditMode::ReadOnly || !fnk_DefterSatiriYazilir(liste(taraf)));
}

void TfrmKasaDefteri::bakiyeGridiniKur()
{
    ui::DataGrid* g = ui->grdBakiye;
    g->setDataSet(&fdHSBKasaBakiye);
    fnk_GridKolonlariniKur(g,
        { { u"PARABIRIMID"_s, u"BİRİM"_s, 60 }, { u"GIRENTUTAR"_s, u"GİREN"_s, 110 },
            { u"CIKANTUTAR"_s, u"ÇIKAN"_s, 110 }, { u"KALANTUTAR"_s, u"KALAN"_s, 110 } });
    g->setEditMode(ui::GridEditMode::ReadOnly);
}

bool TfrmKasaDefteri::hesapVar() const
{
    return AdoKasaBankaList.active() && !AdoKasaBankaList.isEmpty();
}

// Read from the current row of AdoKasaBankaList at each call, with no copy kept. Without an
// account only the kind is filled in, and the other members keep the defaults of TDefterHesabi.
TDefterHesabi TfrmKasaDefteri::hesap() const
{
    TDefterHesabi h;
    h.tur = m_tur;
    if (hesapVar()) {
        h.kasaId = AdoKasaBankaList.fieldByName(u"KASABANKAID"_s)->asInteger();
        h.kasaAdi = AdoKasaBankaList.fieldByName(u"KASABANKAADI"_s)->asString();
    }
    return h;
}

// The two dates are filled in even when the filter is off, so whoever uses the result has to look
// at its first member before applying them.
TTarihAraligi TfrmKasaDefteri::tarihAraligi() const
{
    return { ui->grpOdemeTarihAraligi->isChecked(), ui->EDTBaslaTarih->date(), ui->EdtBitisTarih->date() };
}

QString TfrmKasaDefteri::paraBirimi() const
{
    return fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
}

int TfrmKasaDefteri::fnk_FormShow1(int vKasaID, int vKasaBankaTuru, tfFormAcIT)
{
    frmDovizBirimList().fnk_ComboBoxLoad(ui->lbox_parabirimlist, true);
    // A kind outside kbtKasa to kbtPos falls back to kbtKasa. Titles, layout file names, print
    // templates and the account query all depend on m_tur, so it is settled before any of them is
    // used.
    m_tur = vKasaBankaTuru >= kbtKasa && vKasaBankaTuru <= kbtPos ? vKasaBankaTuru : kbtKasa;
    const QDate bugun = QDate::currentDate();
    ui->grpOdemeTarihAraligi->setChecked(Ayarlar().cbKasaBanka_KayitTarihAralik);
    // The setting counts days back from today: if fnk_GunFarkiAyari gives 7, the range starts a
    // week ago and ends today.
    ui->EDTBaslaTarih->setDate(bugun.addDays(-fnk_GunFarkiAyari(Ayarlar().cbKasaBanka_TarihFarkGun)));
    ui->EdtBitisTarih->setDate(bugun);
    setWindowTitle(fnk_KasaDefteriBaslik(m_tur));
    fnk_SekmeBasliginiYaz(this);
    yazdirMenusunuKur();

    // The headings and hesapVar read the current row of this dataset, so it has to be opened
    // before the steps that follow.
    fnk_DefterKasaAc(AdoKasaBankaList, m_tur, vKasaID);
    basligiGoster();
    if (!hesapVar())
        hesapYok();
    // The lists are filled by the timer a second later, after the window has been shown. With no
    // account the run ends at once in btnListeleClick.
    tmrArama->start();
    if (!isVisible())
        show();
    // Also undoes hesapYok: when an account is present, this call makes the grids editable and
    // enables the buttons again.
    duzenlerVeBicimler();
    return 0;
}

// The first show switches the date filter off and puts a 30-day range in the date boxes, over
// whatever fnk_FormShow1 had set, then leaves the listing to the timer. Later shows keep the
// user's filters and reload both lists at their current rows. A list that was closed stays closed,
// because yenidenAc skips it.
void TfrmKasaDefteri::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_formShowMu) {
        m_formShowMu = true;
        ui->grpOdemeTarihAraligi->setChecked(false);
        const TTarihAraligi a = fnk_GunOncesinden(30);
        ui->EDTBaslaTarih->setDate(a.basla);
        ui->EdtBitisTarih->setDate(a.bitis);
        tmrArama->start();
        return;
    }
    // The tab came back: what other screens changed meanwhile shows.
    for (int taraf : { dtGiren, dtCikan })
        yenidenAc(liste(taraf), aktifId(liste(taraf)));
    tmrBakiye->start();
}

bool TfrmKasaDefteri::kaydedilmemisDegisiklikVar()
{
    fnk_YaziyiBitir(this);
    return fnk_YazilanSatirVar(adoGirenKasa) || fnk_YazilanSatirVar(adoCikanKasa);
}

// The question comes up only when a typed row exists. Its save step counts as done when
// fnk_DefterKaydet returns 0 or more, so having nothing left to write does not hold the book open,
// while a negative result is passed on as a failed save.
void TfrmKasaDefteri::closeEvent(QCloseEvent* event)
{
    // A typed row is saved as " KAYDET " saves it, or dropped, or the book stays open.
    if (kaydedilmemisDegisiklikVar()
        && !fnk_DegisiklikleriSor(this, [this] { return fnk_DefterKaydet(adoGirenKasa, adoCikanKasa) >= 0; },
            [this] {
                for (int taraf : { dtGiren, dtCikan })
                    if (fnk_YazilanSatirVar(liste(taraf)))
                        liste(taraf).cancel();
            })) {
        event->ignore();
        return;
    }
    // The layouts are stored only once closing is certain. The file name contains m_tur, so they
    // land under the kind now shown.
    for (int taraf : { dtGiren, dtCikan })
        TFonk::CxIniKaydetYukle(grid(taraf), layoutDosyasi(taraf, m_tur), u"KAYDET"_s);
    event->accept();
}

void TfrmKasaDefteri::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The left panel gets half the width less 10 pixels: a window 1000 wide gives it 490. At 15
    // the sum would be 7 - 10 = -3, and qMax turns that into 0 because a widget's fixed width
    // cannot be negative.
    ui->pnlGiren->setFixedWidth(qMax(0, width() / 2 - 10));
}

void TfrmKasaDefteri::yazdirMenusunuKur()
{
    // The menu is rebuilt at each opening because the templates depend on the kind. Clearing
    // deletes the actions the menu owns and their connections with them, so no command appears or
    // fires twice.
    popYazdir->clear();
    for (const auto& [baslik, sablon] : fnk_KasaDefteriSablonlari(m_tur)) {
        // The action keeps its own copy of the name, since the loop variable no longer exists when
        // the user picks a command.
        const QString ad = sablon;
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, ad] { fnk_Yazdir(ad); });
    }
}

// With no account the three labels are emptied here. That is why hesapYok does not list them among
// the labels it clears.
void TfrmKasaDefteri::basligiGoster()
{
    const bool var = hesapVar();
    const auto metin
        = [&](const QString& alan) { return var ? AdoKasaBankaList.fieldByName(alan)->asString() : QString(); };
    ui->lblKasaAdi->setText(metin(u"KASABANKAADI"_s));
    ui->lblAdres->setText(metin(u"ADRES1"_s));
    ui->lblAciklama->setText(metin(u"ACIKLAMA"_s));
}

void TfrmKasaDefteri::hesapYok()
{
    // Nothing of a former account stays, and a typed row would have no cash account.
    tmrArama->stop();
    tmrBakiye->stop();
    // Closing the lists, and not just emptying them, matters: yenidenAc and fnk_Yazdir offer a new
    // row only in an active list, so none can appear while there is no account.
    adoGirenKasa.close();
    adoCikanKasa.close();
    fdHSBKasaBakiye.close();
    for (QLabel* l : { ui->lblGirenAciklama, ui->lblCikanAciklama, ui->lblGirenDevir, ui->lblCikanDevir, ui->lblGirenPB,
             ui->lblCikanPB })
        l->clear();
    // yazilirlikGuncelle checks this mode first, so later row events cannot unlock the model
    // again.
    for (int taraf : { dtGiren, dtCikan })
        grid(taraf)->setEditMode(ui::GridEditMode::ReadOnly);
    for (QWidget* w : std::initializer_list<QWidget*> { ui->btnYeniEkle, ui->btnKaydet, ui->btnYazdir })
        w->setEnabled(false);
}

void TfrmKasaDefteri::duzenlerVeBicimler()
{
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    const bool var = hesapVar();
    for (int taraf : { dtGiren, dtCikan }) {
        ui::DataGrid* g = grid(taraf);
        // The stored layout is loaded first, so that the editing mode, footer and formats set
        // below have the last word.
        TFonk::CxIniKaydetYukle(g, layoutDosyasi(taraf, m_tur), u"YUKLE"_s);
        TFonk::CxDuzenleme(g, var ? itDuzeltEkle : itSaltOkunur);
        g->setFooterVisible(false);
        for (const QString& f : { u"TUTAR"_s, u"BORC"_s, u"ALACAK"_s })
            g->setColumnDisplayFormat(f, tutar);
        g->setColumnDisplayFormat(u"ODEMETARIHI"_s, u"dd.MM.yyyy"_s);
        // A change of the grid's editing mode is not among the signals connected in listeyiKur, so
        // the row lock has to be refreshed by hand.
        yazilirlikGuncelle(taraf);
    }
    for (const char16_t* f :
        { u"GIRENTUTAR", u"CIKANTUTAR", u"KALANTUTAR", u"HSB_GIREN_TARIHARALIK", u"HSB_CIKAN_TARIHARALIK",
            u"HSB_ONCEKIBAKIYEGIREN", u"HSB_ONCEKIBAKIYECIKAN", u"HSB_SONRAKIBAKIYEGIREN", u"HSB_SONRAKIBAKIYECIKAN" })
        ui->grdBakiye->setColumnDisplayFormat(QString::fromUtf16(f), tutar);
    for (QWidget* w : std::initializer_list<QWidget*> { ui->btnYeniEkle, ui->btnKaydet, ui->btnYazdir })
        w->setEnabled(var);
}

void TfrmKasaDefteri::btnListeleClick()
{
    // A listing by button or filter change replaces the one still waiting in the timer, which
    // would otherwise run the same queries again.
    tmrArama->stop();
    if (!hesapVar())
        return;
    const TTarihAraligi a = tarihAraligi();
    const QString aciklama
        = a.filtre ? a.basla.toString(u"dd.MM.yyyy"_s) + u" tarihinden önce "_s : u"Tarih Filtresi Yok"_s;
    ui->lblGirenAciklama->setText(aciklama);
    ui->lblCikanAciklama->setText(aciklama);
    ui->pnlGirenBaslik->show();
    ui->pnlCikanBaslik->show();
    // listeAc reports its own errors, so a failure on the incoming side still lets the outgoing
    // list open and the balance timer start.
    listeAc(dtGiren);
    listeAc(dtCikan);
    tmrBakiye->start();
}

void TfrmKasaDefteri::listeAc(int taraf)
{
    TDefterListeSecenek s;
    s.kasaId = hesap().kasaId;
    s.taraf = taraf;
    s.aralik = tarihAraligi();
    s.paraBirimi = paraBirimi();
    try {
        // Errors have to end here: this runs from timer and button slots, and Qt does not support
        // exceptions thrown through its event loop.
        fnk_DefterListeAc(liste(taraf), s);
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmKasaDefteri::fnk_BakiyeHesapla()
{
    // A direct call takes the place of the pending one, so the balance is not queried twice.
    tmrBakiye->stop();
    if (!hesapVar())
        return;
    const TTarihAraligi a = tarihAraligi();
    const TDefterHesabi h = hesap();
    const QString sql = fnk_HSBKasaBakiye(
        h.kasaId, h.tur, a.filtre, QDateTime(a.basla, QTime(0, 0)), QDateTime(a.bitis, QTime(0, 0)), paraBirimi());
    veriseti::ac(fdHSBKasaBakiye, { sql, {} });
    const bool var = fdHSBKasaBakiye.active() && !fdHSBKasaBakiye.isEmpty();
    // The result has one row per currency, but the headings have room for one. The carried-over
    // amounts and the currency beside them come from the first row, and with no row the amounts
    // show as zero and the currency stays blank.
    if (var)
        fdHSBKasaBakiye.first();
    const auto deger = [&](const QString& alan) { return var ? fdHSBKasaBakiye.fieldByName(alan)->asFloat() : 0.0; };
    const QString pb = var ? fdHSBKasaBakiye.fieldByName(u"PARABIRIMID"_s)->asString() : QString();
    ui->lblGirenDevir->setText(formatFloat(kDevirBicimi, deger(u"HSB_ONCEKIBAKIYEGIREN"_s)));
    ui->lblCikanDevir->setText(formatFloat(kDevirBicimi, deger(u"HSB_ONCEKIBAKIYECIKAN"_s)));
    ui->lblGirenPB->setText(pb);
    ui->lblCikanPB->setText(pb);
}

// The Browse check keeps the offered row single: if the list is already inserting after the
// reload, no second row is appended. Errors are reported here, so callers can go on to the other
// list and the balance.
void TfrmKasaDefteri::yenidenAc(db::Dataset& l, int id)
{
    if (!l.active())
        return;
    try {
        TFonkDB::fnk_ReLoad_id(l, u"CARIHAREKETID"_s, id);
        if (l.isEmpty() && l.state() == db::RowSet::State::Browse)
            l.append();
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmKasaDefteri::btnYeniEkleClick()
{
    if (!hesapVar())
        return;
    // Both positions are noted before the editor opens, because the new entry may belong to either
    // side and both lists are reloaded afterwards.
    const int girenId = aktifId(adoGirenKasa), cikanId = aktifId(adoCikanKasa);
    const tfCariHarInfo r = KasaOdemeGirisleri().fnk_KBOdeme(hesap().kasaId, 0, 0, m_tur, faitYeniEkle);
    // The operation code tells the side, nonzero being money in. If the editor returns code 1 and
    // id 57, the outgoing list reloads at its former row, while the incoming one reloads at 57 and
    // takes the focus.
    if (r.ch_IslemKodu != 0) {
        yenidenAc(adoCikanKasa, cikanId);
        yenidenAc(adoGirenKasa, r.ch_CariHareketID);
        ui->grdGiren->view()->setFocus();
    } else {
        yenidenAc(adoCikanKasa, r.ch_CariHareketID);
        yenidenAc(adoGirenKasa, girenId);
        ui->grdCikan->view()->setFocus();
    }
    tmrBakiye->start();
}

void TfrmKasaDefteri::btnKaydetClick()
{
    // Success is said only for what was really written.
    const int r = fnk_DefterKaydet(adoGirenKasa, adoCikanKasa);
    // A negative result ends without a message. Zero is not an error: it means neither list had
    // anything to write.
    if (r < 0)
        return;
    Dialogs::message(r > 0 ? u"İşlemler Başarıyla Kaydededildi."_s : u"Kaydedilecek bir değişiklik yok."_s);
}

void TfrmKasaDefteri::btnDegistirClick()
{
    const int id = frmKasaSEC().fnk_ShowForm(fnk_KasaDefteriSeciciBasligi(m_tur));
    // Goes through the full opening, so picking another account also resets the currency box, the
    // date range and the grid layouts. The kind stays the same.
    fnk_FormShow1(id, m_tur, faitDefault);
}

void TfrmKasaDefteri::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmKasaDefteri::fnk_Yazdir(const QString& sablon)
{
    // The currency handed to the report is the account's own, not the one chosen in the filter
    // box. It is read before printing starts, while the date range is read when the report asks
    // for its variables.
    const QString pb = hesapVar() ? AdoKasaBankaList.fieldByName(u"TT_PARABIRIMID"_s)->asString() : QString();
    fnk_ListeYazdir(this, { ui->grdGiren, ui->grdCikan }, sablon,
        [this, pb](report::Report& r) { fnk_TarihDegiskenleriniKur(r, tarihAraligi(), pb); });
    // The filters' round trip may have dropped an untouched offered row.
    for (int taraf : { dtGiren, dtCikan }) {
        db::Dataset& l = liste(taraf);
        if (l.active() && l.isEmpty() && l.state() == db::RowSet::State::Browse)
            l.append();
    }
}

// Shared gate of the edit and delete buttons. checkBrowseMode has to succeed before the row rule
// is asked, so neither command starts from a row whose pending change could not be settled. False
// means the command stops.
bool TfrmKasaDefteri::satirHazir(db::Dataset& l)
{
    // The offered row, or a row being typed, is no saved row yet.
    if (!l.active() || l.state() == db::RowSet::State::Insert)
        return false;
    try {
        if (!l.checkBrowseMode())
            return false;
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    return fnk_DefterSatiriIslenebilir(l);
}

void TfrmKasaDefteri::fnk_SatirDuzelt(int taraf)
{
    db::Dataset& l = liste(taraf);
    if (!satirHazir(l))
        return;
    const auto deger = [&l](const QString& alan) { return l.fieldByName(alan)->asInteger(); };
    // Kept in a variable because the reload after the editor needs it to find the row again. The
    // editor's result is not consulted: list and balance are refreshed either way.
    const int id = deger(u"CARIHAREKETID"_s);
    KasaOdemeGirisleri().fnk_KBOdeme(
        deger(u"KASABANKAID"_s), id, deger(u"CARIID"_s), deger(u"ODEMEKODU"_s), faitDuzelt);
    yenidenAc(l, id);
    tmrBakiye->start();
}

void TfrmKasaDefteri::fnk_SatirSil(int taraf)
{
    db::Dataset& l = liste(taraf);
    if (!satirHazir(l))
        return;
    const int id = l.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    // Asked before the confirmation, so the user is not made to confirm a deletion that the
    // transfer rule then refuses.
    if (!fnk_TransferSilinebilir(id))
        return;
    if (!onayVerildi(
            Dialogs::fnk_MesajKutusu(fnk_DefterSilmeSorusu(taraf), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return;
    KasaOdemeGirisleri().fnk_KBankHarSIL(id);
    yenidenAc(l, id);
    tmrBakiye->start();
}

void TfrmKasaDefteri::fnk_UnvanSec(int taraf)
{
    db::Dataset& l = liste(taraf);
    if (!l.active() || !hesapVar())
        return;
    // Rows that may not be typed over are turned away before the picker opens, with a message
    // instead of a silent return.
    if (!fnk_DefterSatiriYazilir(l)) {
        Dialogs::message(fnk_DefterDuzeltmeMesaji());
        return;
    }
    TfrmCariSEC1& sec = frmCariSEC1();
    sec.fnk_CariSEC(QString(), false);
    // The picker hands back its result through its own controls: the check box says whether a
    // choice was made, and the current row of adoCariSEC is the choice.
    if (!sec.cbSecimOK->isChecked() || !sec.adoCariSEC.active() || sec.adoCariSEC.isEmpty())
        return;
    try {
        l.edit();
        const QString unvan = sec.adoCariSEC.fieldByName(u"UNVAN"_s)->asString();
        // The id and both name fields are written in one edit, so the row cannot be posted with
        // the name of one account and the id of another.
        l.fieldByName(u"CARIID"_s)->setValue(sec.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger());
        l.fieldByName(u"UNVAN"_s)->setValue(unvan);
        l.fieldByName(u"HSB_Unvan"_s)->setValue(unvan);
        l.post(); // a refused post (no amount yet) keeps the pick in the row being typed
    } catch (...) {
        ui::reportCurrentException();
    }
}
