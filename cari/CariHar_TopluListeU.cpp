// All account movements, the window's wiring: the controls feed one search
// (cari/TopluHareketKurallari.h), the running balance runs per currency (core/ui/YuruyenBakiye.h),
// rows are edited and deleted through the movement router, and every call into another screen
// comes back to a reload at its row.
#include "cari/CariHar_TopluListeU.h"

#include "cari/CariHareketKurallari.h"
#include "cari/CariKartGiris.h"
#include "cari/CariProfilU.h"
#include "cari/HareketYonlendirici.h"
#include "cari/SecilenCariler.h"
#include "cari/TopluHareketKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "ui_CariHar_TopluListeU.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the list once and refills it through one delayed search. The constructor binds the
// journal dataset to the grid, adds the computed columns and connects the controls, without
// reading rows. FormShow then sets the boxes to their defaults, restores the saved grid layout and
// starts the timer; typing, the radio buttons and changes to the picked accounts restart it. When
// it fires, the controls are gathered into one search and the dataset is reopened, which also
// rebuilds the balance footer. Card, profile and print commands work from the current row or the
// current state of the controls.
const QString kCariHarTopluListeLayoutDosyasi = u"carihareket-toplu1.ini"_s;
// Serves as both the field name and the caption of the generated kind column, so the place that
// adds the column and the list that arranges it must use the same text.
const QString kIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kCariHarTopluListeUnvan = u"JNCR_UNVAN"_s;

// The description: the stored one, else the one the row's kind gives (a stock row: its stock
// name, quantity and unit).
class AciklamaHucresi : public ui::GridDelegate {
public:
    using ui::GridDelegate::GridDelegate;

protected:
    // The base call comes first because it fills option->text with the stored value; only a cell
    // still empty after it gets the generated text. This changes what is painted, not the model.
    // With a model of another type the cast gives null and the cell stays empty.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ui::GridDelegate::initStyleOption(option, index);
        if (!option->text.isEmpty())
            return;
        const auto* m = qobject_cast<const db::DatasetModel*>(index.model());
        if (m)
            option->text = fnk_TopluAciklama(*m, index.row());
    }
};

} // namespace

QString fnk_TopluAciklama(const db::DatasetModel& m, int satir)
{
    const QString a = m.fieldValue(satir, u"ACIKLAMA"_s).toString();
    // A row of any kind but 1 returns its empty text here, so the stock fields below are read for
    // stock rows only. A stock named "Kalem" with quantity 12 and unit "ADET" reads "Kalem- 12
    // ADET".
    if (!a.isEmpty() || m.fieldValue(satir, u"HAREKETTURKODU"_s).toInt() != 1)
        return a;
    return m.fieldValue(satir, u"JNSTK_STOKADI"_s).toString() + u"- "_s
        + formatGeneral(m.fieldValue(satir, u"MIKTAR"_s).toDouble()) + u" "_s
        + m.fieldValue(satir, u"STOKBIRIM"_s).toString();
}

TfrmCariHareket_Toplu& frmCariHareket_Toplu()
{
    // The static holds a pointer, so the window is not destroyed with the other statics at exit,
    // when the QApplication it depends on may already be gone.
    static TfrmCariHareket_Toplu* instance = new TfrmCariHareket_Toplu;
    return *instance;
}

const QList<std::pair<QString, QString>>& TfrmCariHareket_Toplu::yazdirSablonlari()
{
    static const QList<std::pair<QString, QString>> s {
        { u"1. Cari Hareket Raporu (dikey)"_s, u"cari/topluchar-carihareket-dikey1.fr3"_s },
        { u"2. Cari Hareket Raporu (dikey)"_s, u"cari/topluchar-carihareket-dikey2.fr3"_s },
        { u"1. Cari Hareket Raporu (yatay)"_s, u"cari/topluchar-carihareket-yatay1.fr3"_s },
        { u"2. Cari Hareket Raporu (yatay)"_s, u"cari/topluchar-carihareket-yatay2.fr3"_s },
    };
    return s;
}

TfrmCariHareket_Toplu::TfrmCariHareket_Toplu(QWidget* parent)
    : TTopluHareketPenceresi(parent, TTopluListe::CariHareket, kCariHarTopluListeLayoutDosyasi)
    , ui(std::make_unique<Ui::TfrmCariHareket_Toplu>())
{
    // The columns are declared before the grid is bound to the dataset and before kolonlariKur
    // looks them up by field name.
    fnk_TopluHareketAlanlariKur(ADOHareketCH);
    // In-place edits (special codes, extra descriptions) of a paying row refresh its document.
    fnk_HareketKaydiTekIslemde(ADOHareketCH);
    ui->setupUi(this);
    gridiBagla(ui->DBGCxCariHareket);
    setObjectName(u"frmCariHareket_Toplu"_s);
    setWindowTitle(u"Toplu Cari Hareketler"_s);
    // Starting a running timer begins its wait again, so a burst of changes gives one search: keys
    // released at 0, 200 and 400 ms lead to a single query at about 900 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);

    ui->RDIslemTuru->setItems({ u"TÜM KAYITLAR"_s, u"BORÇ İŞLEMİ"_s, u"ALACAK İŞLEMİ"_s });
    ui->RDIslemTuru->setItemIndex(0);
    ui->RDOdemeSekli->setItems({ u"TÜMÜ"_s, u"AÇIK HESAP"_s, u"KASA - PEŞİN"_s, u"BANKA"_s, u"KREDİ KARTI (POS)"_s });
    ui->RDOdemeSekli->setItemIndex(0);
    // The lookup sees only the buttons that exist at this moment, so both groups get their items
    // first. The clicked signal comes from the user, not from setting a choice in code, so the
    // defaults above start no search.
    for (QRadioButton* r : findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, this, &TfrmCariHareket_Toplu::aramaBaslat);
    int sira = 0;
    for (const TTopluModul& m : fnk_TopluModuller()) {
        auto* cb = new QCheckBox(m.baslik, ui->CBModulSec);
        cb->setObjectName(u"cbModul"_s + QString::number(sira++));
        cb->setChecked(m.baslangicta);
        // The box carries its module code as a property; aramaSecenekleri reads it back from the
        // ticked boxes, so neither the caption nor the order of the boxes matters to the search.
        cb->setProperty("kod", m.kod);
        ui->lytModuller->addWidget(cb);
    }

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btn_AramaBaslat->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnCariSec->setIcon(fnk_Ikon(this, u"list-add-user"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnCariTemizle->setIcon(fnk_Ikon(this, u"edit-clear-list"_s, QStyle::SP_DialogResetButton));
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih),
             static_cast<QLineEdit*>(ui->EDTBaslaVadeTarih), static_cast<QLineEdit*>(ui->EdtBitisVadeTarih) })
        fnk_TarihKutusuGenisligi(e);

    popYazdir->setTitle(u"Diğer İşlemler"_s);
    fnk_YazdirMenusuKur(
        popYazdir, ui->btnYazdir, yazdirSablonlari(), this, [this](const QString& s) { fnk_Yazdir(s); });

    popGrid->setObjectName(u"popGrid"_s);
    // Pairs each caption with its handler, so a new menu command needs one line here; the loop
    // below makes the action and connects it.
    const std::pair<QString, void (TfrmCariHareket_Toplu::*)()> menu[] = {
        { u"Cari Hareket Düzelt"_s, &TfrmCariHareket_Toplu::btnDuzeltClick },
        { u"Cari Hareket SİL"_s, &TfrmCariHareket_Toplu::btnKayitSilClick },
        { u"Cari Kart Güncelle"_s, &TfrmCariHareket_Toplu::mnCariKartClick },
        { u"Dışa Aktar"_s, &TfrmCariHareket_Toplu::btnDisaAktarClick },
    };
    for (const auto& [baslik, komut] : menu) {
        QAction* a = popGrid->addAction(baslik);
        connect(a, &QAction::triggered, this, komut);
        // The delete entry is recognised by its handler, not by caption or position, so rewording
        // or reordering the table keeps it registered as a writing command.
        if (komut == &TfrmCariHareket_Toplu::btnKayitSilClick)
            fnk_YazmaKomutu({ a });
    }

    // Both search buttons run the search at once instead of going through the delay.
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::tmrAramaTimer);
    connect(ui->btn_AramaBaslat, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::tmrAramaTimer);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::btnKapatClick);
    connect(ui->btnCariSec, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::btnCariSecClick);
    connect(ui->btnCariTemizle, &QToolButton::clicked, this, &TfrmCariHareket_Toplu::btnCariTemizleClick);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    // Lets eventFilter below see the keys of the search box without a subclass of the edit.
    ui->EdtAraBul->installEventFilter(this);

    ui::DataGrid* g = ui->DBGCxCariHareket;
    g->setDataSet(&ADOHareketCH);
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this point in viewport coordinates, so it is mapped through the
    // viewport; mapping it through the view would shift the menu by the size of the headers.
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    kolonlariKur();
    // The footer depends on the rows loaded and on the grid's filter, so it is rebuilt after each
    // open and, by the connection below, at each filter change.
    ADOHareketCH.afterOpen = [this](db::RowSet&) { bakiyeFooteriniKur(); };
    connect(g, &ui::DataGrid::filterChanged, this, &TfrmCariHareket_Toplu::bakiyeFooteriniKur);

    // The report side gets a pointer to the very dataset the grid shows, under the name given
    // here.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"tchar_carihareket"_s, &ADOHareketCH);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmCariHareket_Toplu::~TfrmCariHareket_Toplu() = default;

// Adds the generated kind and balance columns first and arranges the grid afterwards, since the
// arrangement list names those columns too. Needs the dataset bound already, as it works on the
// grid's model.
void TfrmCariHareket_Toplu::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxCariHareket;
    db::DatasetModel* m = g->model();
    fnk_IslemTuruKolonuEkle(g, kIslemTuru)->setFocusFrameShown(false);
    // The stored column stays what the find and the filters search; only its empty cells read as
    // the generated text.
    g->view()->setItemDelegateForColumn(m->columnOfField(u"ACIKLAMA"_s), new AciklamaHucresi(g->view()));
    // The captions of the balance columns come from this one setting object, both where the
    // columns are added and where they are arranged below.
    const TYuruyenBakiyeAyari bakiye = fnk_TopluBakiyeAyari(TTopluListe::CariHareket, Ayarlar().EdtSayiFormatTutar);
    fnk_YuruyenBakiyeEkle(*g, bakiye);
    // The account title's button opens the account's profile.
    g->view()->setItemDelegateForColumn(m->columnOfField(kCariHarTopluListeUnvan),
        new TUcNoktaliHucre(
            [this, g](int row) {
                // The button can be pressed on a row that is not current, while fnk_CariProfil
                // works on the current one. The pressed row is therefore made current first, and
                // when that fails nothing opens, rather than another account's profile.
                if (g->model()->currentRow() != row && !g->model()->goToRow(row))
                    return;
                fnk_CariProfil();
            },
            g->view()));

    // Each entry gives field, caption and width.
    fnk_GridKolonlariniKur(g,
        { { kIslemTuru, kIslemTuru, 150 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 90 }, { u"TARIH"_s, u"TARİH"_s, 82 },
            { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 200 }, { kCariHarTopluListeUnvan, u"CARİ UNVAN"_s, 200 },
            { u"BORC"_s, u"BORÇ"_s, 95 }, { u"ALACAK"_s, u"ALACAK"_s, 95 },
            { bakiye.bakiyeBasligi, bakiye.bakiyeBasligi, 100 }, { bakiye.borcBasligi, bakiye.borcBasligi, 95 },
            { bakiye.alacakBasligi, bakiye.alacakBasligi, 95 }, { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 80 },
            { u"JNKB_KASABANKAADI"_s, u"KASA/BANKA ADI"_s, 140 }, { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s, 90 },
            { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s, 90 }, { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s, 90 } });
    // These four fields get a caption only; they have no width or place in the list above.
    g->setColumnCaption(u"VADETARIHI"_s, u"VADE TARİHİ"_s);
    g->setColumnCaption(u"ODEMETARIHI"_s, u"ÖDEME TARİHİ"_s);
    g->setColumnCaption(u"EKACIKLAMA1"_s, u"1. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"EKACIKLAMA2"_s, u"2. EK AÇIKLAMA"_s);
    g->setFooterVisible(true);
}

TTarihAraligi TfrmCariHareket_Toplu::kayitTarihAraligi() const
{
    return fnk_TopluKayitTarihAraligi(*ui);
}

// Takes the part shared with the other movement lists from the common helper, then adds what this
// window has of its own: due dates, picked accounts and modules.
TTopluHareketArama TfrmCariHareket_Toplu::aramaSecenekleri() const
{
    TTopluHareketArama a = fnk_TopluAramaSecenekleri(*ui);
    a.ikinciTarih
        = { ui->CBFiltreVadeTarih->isChecked(), ui->EDTBaslaVadeTarih->date(), ui->EdtBitisVadeTarih->date() };
    // The item texts of the box are account ids, not names. With nothing picked the list stays
    // empty.
    for (int i = 0; i < ui->EdtChKodu->count(); ++i)
        a.cariler << ui->EdtChKodu->itemText(i).toInt();
    // Whether modules limit the search is kept apart from which are ticked: with the group
    // unticked and three boxes still ticked, modulSec is false while moduller holds three codes.
    a.modulSec = ui->CBModulSec->isChecked();
    for (const QCheckBox* cb : ui->CBModulSec->findChildren<QCheckBox*>())
        if (cb->isChecked())
            a.moduller << cb->property("kod").toInt();
    return a;
}

void TfrmCariHareket_Toplu::FormShow()
{
    // The range the helper puts in the record date boxes is used for the due dates too, but their
    // filter starts unticked, so the dates are ready without limiting the list.
    const TTarihAraligi ay = fnk_TopluAramaKutulariniKur(*ui);
    ui->CBFiltreVadeTarih->setChecked(false);
    ui->EDTBaslaVadeTarih->setDate(ay.basla);
    ui->EdtBitisVadeTarih->setDate(ay.bitis);
    // The timer fires from the event loop, so the layout and column rules below are in place
    // before the first rows arrive.
    tmrArama->start();
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);

    ui::DataGrid* g = ui->DBGCxCariHareket;
    // The saved layout and the edit mode are applied before the columns are locked, so that
    // neither can reopen a column the loop below closes.
    TFonk::CxIniKaydetYukle(g, kCariHarTopluListeLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, u"UserSkin"_s);
    // In-place edits would change amounts, side or currency past the entry rules.
    for (const QString& f : fnk_TopluSaltOkunurAlanlar())
        g->setColumnReadOnly(f, true);
    // The account title is locked in addition to the shared list of read-only fields.
    g->setColumnReadOnly(kCariHarTopluListeUnvan, true);
    fnk_TopluTutarKolonlariniKur(*g, TTopluListe::CariHareket, Ayarlar().EdtSayiFormatTutar);

    ui::fnk_PopupAltMenuEkle(popGrid, popYazdir, u"Diğer İşlemler"_s, -1,
        fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->EdtAraBul->setFocus();
}

bool TfrmCariHareket_Toplu::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on key release, when the box already holds the new text. The event is passed on rather
    // than consumed, so typing works as usual.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat();
    return QWidget::eventFilter(watched, event);
}

void TfrmCariHareket_Toplu::aramaBaslat()
{
    tmrArama->start();
}

void TfrmCariHareket_Toplu::tmrAramaTimer()
{
    // A button may call this while a delayed search is still waiting; stopping the timer keeps the
    // same search from running a second time.
    tmrArama->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The controls are read now, not when the delay began, so the search uses their latest state.
    // The cursor set above is a stack in Qt, so each set needs its restore after the call.
    fnk_TopluHareketAc(ADOHareketCH, TTopluListe::CariHareket, aramaSecenekleri());
    QApplication::restoreOverrideCursor();
}

void TfrmCariHareket_Toplu::mnCariKartClick()
{
    // Both ids are taken before the card opens, because the current row may no longer be the same
    // afterwards. The movement id is what brings the reload back to this row.
    const int hareket = satirId(u"CARIHAREKETID"_s);
    const int cari = satirId(u"CARIID"_s);
    // An account id of 0 means there is no card to open, so neither the form nor the reload
    // follows.
    if (cari == 0)
        return;
    CariKartGirisleri().fnk_ShowForm(cari, faitDuzelt);
    // The list is reloaded whatever the user did in the card, since the form's result is not
    // looked at here.
    yenidenAc(hareket);
}

void TfrmCariHareket_Toplu::fnk_CariProfil()
{
    // Follows the same order as mnCariKartClick: ids first, then the other window, then the
    // reload. The title button has already made its row current.
    const int hareket = satirId(u"CARIHAREKETID"_s);
    const int cari = satirId(u"CARIID"_s);
    if (cari == 0)
        return;
    frmCariProfil().fnkFormShow(cari);
    yenidenAc(hareket);
}

void TfrmCariHareket_Toplu::btnCariSecClick()
{
    // Only a picker that reports success starts a search; otherwise the rows shown stay as they
    // are.
    if (fnk_SecilenCarileriEkle(ui->EdtChKodu, ui->EdtChAdi))
        aramaBaslat();
}

void TfrmCariHareket_Toplu::btnCariTemizleClick()
{
    fnk_SecilenCarileriTemizle(ui->EdtChKodu, ui->EdtChAdi);
    aramaBaslat();
}

void TfrmCariHareket_Toplu::fnk_Yazdir(const QString& sablon)
{
    // The helper calls back with the report so that the variables of the template can be filled
    // from the controls.
    fnk_ListeYazdir(this, { ui->DBGCxCariHareket }, sablon, [this](report::Report& r) {
        const TTarihAraligi t = kayitTarihAraligi();
        const QString pb = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
        // The report names the chosen currency only when that choice really filters: a filtering
        // choice of USD gives USD, while one that does not filter falls back to the company
        // currency.
        fnk_TarihDegiskenleriniKur(r, t, fnk_ParaBirimiSuzer(pb) ? pb : ProgramInfo.paraBirimInfo.ParaBirimID);
        // The range is there for the template even unticked; TarihFiltreOK says whether it applies.
        fnk_TarihAraligiDegiskenleri(r, t);
    });
}
