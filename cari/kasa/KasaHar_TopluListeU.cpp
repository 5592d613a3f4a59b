// All cash movements, the window's wiring: see KasaHar_TopluListeU.h. The statement, the columns
// and the balance set-up are in cari/TopluHareketKurallari.h, the running balance in
// core/ui/YuruyenBakiye.h, the collection form's entries in cari/kasa/KasaOdemeGiris.h.
#include "cari/kasa/KasaHar_TopluListeU.h"

#include "cari/CariHareketKurallari.h"
#include "cari/CariProfilU.h"
#include "cari/HareketYonlendirici.h"
#include "cari/SecilenCariler.h"
#include "cari/TopluHareketKurallari.h"
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ScrollPage.h"
#include "ui_KasaHar_TopluListeU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The same text serves as the key of the computed column and as its caption, so kolonlariKur can
// add the column and then place it by this name.
const QString kKasaHarTopluListeIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kRaporSablonu = u"cari/topluchar-carihareket-dikey1.fr3"_s;

// Only these take edits in place; amounts, side and currency go through the entry rules.
const QStringList kDuzeltilebilir = { u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s, u"EKACIKLAMA1"_s, u"EKACIKLAMA2"_s };

} // namespace

// The object is made with new and this function keeps a plain pointer to it, so static destruction
// at exit does not tear widgets down after QApplication has gone.
TfrmKasaHareket_Toplu& frmKasaHareket_Toplu()
{
    static TfrmKasaHareket_Toplu* instance = new TfrmKasaHareket_Toplu;
    return *instance;
}

// Stores two callables in the registry and builds nothing yet; the window comes into being when
// one of them is first called.
void fnk_KasaHarTopluKaydet(TEkranKaydi& k)
{
    k.frmKasaHareket_Toplu.form = [] { return static_cast<QWidget*>(&frmKasaHareket_Toplu()); };
    k.frmKasaHareket_Toplu.cagri = [](int tur) { frmKasaHareket_Toplu().fnk_ShowForm(tur); };
}

TfrmKasaHareket_Toplu::TfrmKasaHareket_Toplu(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmKasaHareket_Toplu>())
{
    // The fields are declared before kolonlariKur binds the grid, because the column set-up looks
    // fields up by name.
    fnk_TopluHareketAlanlariKur(adoHareketCH);
    // In-place edits (special codes, extra descriptions) of a paying row refresh its document.
    fnk_HareketKaydiTekIslemde(adoHareketCH);
    ui->setupUi(this);
    listeGridiniAyarla(ui->DBGCxCariHareket);
    setObjectName(u"frmKasaHareket_Toplu"_s);
    // The search options are taller than a 800-high window leaves them.
    ui::makeScrollable(ui->tsAramaSecenek);
    // Typing and the side buttons restart this timer, so a burst gives one search. With key
    // releases at 0, 200 and 400 ms the query runs at about 900 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);

    // The position of an item is the value that aramaSecenekleri sends as islemTuru: 0 everything,
    // 1 money out, 2 money in. Reordering the items changes what the search asks for.
    ui->RDIslemTuru->setItems({ u"TÜM KAYITLAR"_s, u"NAKİT ÇIKIŞLAR "_s, u"NAKİT GİRİŞLER"_s });
    ui->RDIslemTuru->setItemIndex(0);
    // This group is hidden and holds the window's kind. Its item index is read back by tur() as
    // the payment code, so cash must stay at 1, bank at 2 and card at 3.
    ui->RDOdemeSekli->setItems({ u"AÇIK HESAP"_s, u"KASA - PEŞİN"_s, u"BANKA"_s, u"K.KARTI"_s, u"VİRMAN"_s });
    ui->RDOdemeSekli->setItemIndex(1);
    ui->RDOdemeSekli->hide();
    // This hidden box carries the ids of the picked accounts as item texts; aramaSecenekleri turns
    // them back into numbers.
    ui->EdtChKodu->hide();
    ui->pgSecenekler->setCurrentWidget(ui->tsAramaSecenek);
    fnk_TarihKutusuGenisligi(ui->EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisTarih);
    fnk_TarihKutusuGenisligi(ui->EDTBaslaOdemeTarih);
    fnk_TarihKutusuGenisligi(ui->EdtBitisOdemeTarih);

    ui->btnAraBul->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    auto* popYazdir = new QMenu(this);
    popYazdir->setObjectName(u"popYazdir"_s);
    QAction* rapor = popYazdir->addAction(u"1. Cari Hareket Raporu (dikey)"_s);
    rapor->setObjectName(u"mnRapor1"_s);
    connect(rapor, &QAction::triggered, this, &TfrmKasaHareket_Toplu::mnRaporClick);
    ui->btnYazdir->setMenu(popYazdir);

    connect(ui->btnAraBul, &QToolButton::clicked, this, &TfrmKasaHareket_Toplu::fnk_Arama);
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmKasaHareket_Toplu::fnk_Arama);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmKasaHareket_Toplu::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmKasaHareket_Toplu::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmKasaHareket_Toplu::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmKasaHareket_Toplu::btnKapatClick);
    connect(ui->btnCariSec, &QPushButton::clicked, this, &TfrmKasaHareket_Toplu::btnCariSecClick);
    connect(ui->btnCariTemizle, &QPushButton::clicked, this, &TfrmKasaHareket_Toplu::btnCariTemizleClick);
    // The clicked signal comes from the user and not from setItemIndex, so setting the group in
    // code starts no search. With toggled, one change of side would signal twice, once for the
    // button going off and once for the one going on.
    for (QRadioButton* r : ui->RDIslemTuru->findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, tmrArama, qOverload<>(&QTimer::start));
    ui->EdtAraBul->installEventFilter(this);

    kolonlariKur();
    // The report finds its rows by this name, and the registration passes the address of the
    // member, so the dataset has to live as long as the registration.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"tchar_carihareket"_s, &adoHareketCH);
}

// Defined here because the header only forward declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmKasaHareket_Toplu::~TfrmKasaHareket_Toplu() = default;

// Binds the dataset first, then adds the computed columns, then orders and captions them. The
// ordered list names the movement type and balance columns, so both must exist by then.
void TfrmKasaHareket_Toplu::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxCariHareket;
    g->setDataSet(&adoHareketCH);
    fnk_IslemTuruKolonuEkle(g, kKasaHarTopluListeIslemTuru);
    // The account title's button opens the account's profile, after the click finished: the
    // profile is a modal window. The view has made the clicked row current by then.
    g->view()->setItemDelegateForColumn(g->model()->columnOfField(u"JNCR_UNVAN"_s),
        new TUcNoktaliHucre([this](int) { fnk_EkrandaErtele(this, 0, [this] { cariUnvanButonClick(); }); }, g->view()));

    const TYuruyenBakiyeAyari bakiye = fnk_TopluBakiyeAyari(TTopluListe::KasaHareket, Ayarlar().EdtSayiFormatTutar);
    fnk_YuruyenBakiyeEkle(*g, bakiye);

    // The journal is read from the side of the cash account: ALACAK is shown as money coming in
    // and BORC as money going out.
    fnk_GridKolonlariniKur(g,
        { { kKasaHarTopluListeIslemTuru, kKasaHarTopluListeIslemTuru, 115 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 90 },
            { u"ODEMETARIHI"_s, u"ÖDEME T."_s, 85 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 170 },
            { u"JNCR_UNVAN"_s, u"CARİ UNVAN"_s, 170 }, { u"ALACAK"_s, u"GİREN"_s, 95 }, { u"BORC"_s, u"ÇIKAN"_s, 95 },
            { u"BAKİYE"_s, u"BAKİYE"_s }, { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 85 },
            { u"JNKB_KASABANKAADI"_s, u"KASA/BANKA ADI"_s, 130 }, { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s },
            { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s }, { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s },
            { u"EKACIKLAMA1"_s, u"1. EK AÇIKLAMA"_s }, { u"EKACIKLAMA2"_s, u"2. EK AÇIKLAMA"_s } });
    g->setColumnWidth(bakiye.bakiyeBasligi, 95);
    g->setFooterVisible(true);
    // The footer depends on the rows on show, so it is set up again after an open and after a
    // change of the grid's filter.
    adoHareketCH.afterOpen = [this](db::RowSet&) { bakiyeFooteriniKur(); };
    connect(g, &ui::DataGrid::filterChanged, this, &TfrmKasaHareket_Toplu::bakiyeFooteriniKur);
}

// The settings are built anew on each call, so a changed amount format is picked up without
// rebuilding the columns.
void TfrmKasaHareket_Toplu::bakiyeFooteriniKur()
{
    fnk_BakiyeFooteriniKur(
        *ui->DBGCxCariHareket, fnk_TopluBakiyeAyari(TTopluListe::KasaHareket, Ayarlar().EdtSayiFormatTutar));
}

QString TfrmKasaHareket_Toplu::layoutDosyasi()
{
    return u"kasahareket-toplu1.ini"_s;
}

int TfrmKasaHareket_Toplu::fnk_ShowForm(int vKasaBankaTurID)
{
    // Compared before the hidden group is changed, since tur() reads that group. With cash (1) on
    // screen and bank (2) asked for, this is true; one line lower the two would be equal.
    const bool turDegisti = tur() != vKasaBankaTurID;
    ui->RDOdemeSekli->setItemIndex(vKasaBankaTurID);
    const QString baslik = fnk_TopluKasaBasligi(tur());
    setWindowTitle(baslik);
    ui->lblBaslik->setText(baslik);
    fnk_SekmeBasliginiYaz(this);
    // A hidden window gets its search from FormShow. One that is already showing the requested
    // kind keeps its rows and filters.
    if (isHidden())
        show();
    else if (turDegisti)
        tmrArama->start(); // the rows of the former kind must not stay under the new caption
    return 0;
}

// An item index of -1, meaning nothing is chosen, is returned as 0.
int TfrmKasaHareket_Toplu::tur() const
{
    return qMax(0, ui->RDOdemeSekli->itemIndex());
}

void TfrmKasaHareket_Toplu::FormShow()
{
    ui->pgSecenekler->setCurrentWidget(ui->tsAramaSecenek);
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    const TTarihAraligi ay = fnk_BuAy();
    // Both date groups start unticked, so the month set below is a ready suggestion and filters
    // nothing until the user ticks a group.
    for (QGroupBox* grp : { ui->CBFiltreOdemeTarih, ui->CBFiltreKayitTarih })
        grp->setChecked(false);
    ui->EDTBaslaTarih->setDate(ay.basla);
    ui->EdtBitisTarih->setDate(ay.bitis);
    ui->EDTBaslaOdemeTarih->setDate(ay.basla);
    ui->EdtBitisOdemeTarih->setDate(ay.bitis);

    ui::DataGrid* g = ui->DBGCxCariHareket;
    // The saved layout is loaded before the edit mode, the locks and the amount formats are set,
    // so those later calls have the last word over it.
    TFonk::CxIniKaydetYukle(g, layoutDosyasi(), u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    // The grid as a whole was just opened for editing, so the columns outside kDuzeltilebilir are
    // locked one by one. A column added later is locked too unless its field is put in that list.
    for (const QString& f : g->columnFields())
        g->setColumnReadOnly(f, !kDuzeltilebilir.contains(f));
    fnk_TopluTutarKolonlariniKur(*g, TTopluListe::KasaHareket, Ayarlar().EdtSayiFormatTutar);
    // The first search goes through the timer, so showing the window does not wait for the query.
    tmrArama->start();
}

// Saves the layout and drops a pending search, which would otherwise run its query after the
// window has closed.
void TfrmKasaHareket_Toplu::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxCariHareket, layoutDosyasi(), u"KAYDET"_s);
    tmrArama->stop();
}

bool TfrmKasaHareket_Toplu::eventFilter(QObject* watched, QEvent* event)
{
    // On key release the box already holds the new text. The event is still passed on below, so
    // the box handles the key as usual.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    return QWidget::eventFilter(watched, event);
}

// Copies the controls into plain values, so the search and the report read the same filters
// without touching widgets elsewhere.
TTopluHareketArama TfrmKasaHareket_Toplu::aramaSecenekleri() const
{
    TTopluHareketArama a;
    a.sonucSayisi = ui->edt_SonucSayisi->value();
    a.aramaMetni = ui->EdtAraBul->text();
    a.unvanAra = ui->cbCariUnvanAra->isChecked();
    a.evrakNoAra = ui->cbEvrakNoAra->isChecked();
    a.aciklamaAra = ui->cbAciklamaAra->isChecked();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    // No chosen side counts as 0, the same as the item for all records.
    a.islemTuru = qMax(0, ui->RDIslemTuru->itemIndex());
    a.odemeKodu = tur();
    a.kayitTarihi = { ui->CBFiltreKayitTarih->isChecked(), ui->EDTBaslaTarih->date(), ui->EdtBitisTarih->date() };
    a.ikinciTarih
        = { ui->CBFiltreOdemeTarih->isChecked(), ui->EDTBaslaOdemeTarih->date(), ui->EdtBitisOdemeTarih->date() };
    // With no picked account the loop adds nothing and the list stays empty. An item text that is
    // not a number would become id 0.
    for (int i = 0; i < ui->EdtChKodu->count(); ++i)
        a.cariler << ui->EdtChKodu->itemText(i).toInt();
    return a;
}

void TfrmKasaHareket_Toplu::tmrAramaTimer()
{
    tmrArama->stop();
    fnk_Arama();
}

void TfrmKasaHareket_Toplu::fnk_Arama()
{
    // A search started by hand makes a waiting one pointless; without the stop, pressing the
    // button just after typing would query twice.
    tmrArama->stop();
    const TTopluHareketArama a = aramaSecenekleri();
    // Override cursors are stacked, so this call needs its matching restore. An early return put
    // between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fnk_TopluHareketAc(adoHareketCH, TTopluListe::KasaHareket, a);
    QApplication::restoreOverrideCursor();
}

int TfrmKasaHareket_Toplu::satirDegeri(const QString& alan) const
{
    return fnk_SatirDegeri(adoHareketCH, alan);
}

// Reopens the list after a dialog or a deletion, with the id of the row to return to. The callback
// gives the helper this window's full search.
void TfrmKasaHareket_Toplu::yenidenAc(int hareketId)
{
    fnk_SatirdaYenidenAc(adoHareketCH, u"CARIHAREKETID"_s, hareketId, [this] { fnk_Arama(); });
}

void TfrmKasaHareket_Toplu::btnDuzeltClick()
{
    // An id of 0 means there is no current row to edit.
    const int id = satirDegeri(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // The collection form would save a row of another module as a collection.
    if (!fnk_KasaHareketDuzeltilir(satirDegeri(u"HAREKETTURKODU"_s))) {
        Dialogs::message(fnk_KasaHareketBaskaModulMesaji());
        return;
    }
    // The list spans many accounts, so the cash account and payment code are taken from the row
    // itself and not from a selection in the window.
    const tfCariHarInfo r = KasaOdemeGirisleri().fnk_KBOdeme(
        satirDegeri(u"KASABANKAID"_s), id, satirDegeri(u"CARIID"_s), satirDegeri(u"ODEMEKODU"_s), faitDuzelt);
    // When the form reports no saved row, the list returns to the one that was opened. Editing 812
    // and getting 0 back reopens on 812.
    yenidenAc(r.ch_CariHareketID > 0 ? r.ch_CariHareketID : id);
}

void TfrmKasaHareket_Toplu::btnKayitSilClick()
{
    if (!adoHareketCH.active() || adoHareketCH.isEmpty())
        return;
    // Read before the deletion, because afterwards the current row may be another one.
    const int id = satirDegeri(u"CARIHAREKETID"_s);
    // The router decides by the row's kind, asks, deletes and logs.
    THareketYonlendirici::FNK_CariHarSil(adoHareketCH);
    yenidenAc(id);
}

void TfrmKasaHareket_Toplu::cariUnvanButonClick()
{
    const int id = satirDegeri(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // The profile may change the account's title, so the list is reopened once it has closed.
    frmCariProfil().fnkFormShow(satirDegeri(u"CARIID"_s));
    yenidenAc(id);
}

void TfrmKasaHareket_Toplu::btnCariSecClick()
{
    // The id box and the name box go to the helper together so that they stay in step. No search
    // starts here; the new choice counts from the next one.
    fnk_SecilenCarileriEkle(ui->EdtChKodu, ui->EdtChAdi);
}

void TfrmKasaHareket_Toplu::btnCariTemizleClick()
{
    fnk_SecilenCarileriTemizle(ui->EdtChKodu, ui->EdtChAdi);
}

void TfrmKasaHareket_Toplu::mnRaporClick()
{
    // The printed range is the record date range as the controls hold it now, even if it was
    // changed after the last search. The lambda below holds it by reference, so it may run only
    // while this call lasts.
    const TTarihAraligi kayit = aramaSecenekleri().kayitTarihi;
    fnk_ListeYazdir(this, { ui->DBGCxCariHareket }, kRaporSablonu,
        [&](report::Report& r) { fnk_TarihDegiskenleriniKur(r, kayit, ProgramInfo.paraBirimInfo.ParaBirimID); });
}
