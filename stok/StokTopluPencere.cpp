// The bulk movement lists' shared window: the controls feed the list's search, rows open through
// the stock movement editor and go through the journal's delete, and every call into another
// screen comes back to a reload at its row.
#include "stok/StokTopluPencere.h"

#include "cari/CariArama.h"
#include "cari/HareketYonlendirici.h"
#include "cari/SecilenCariler.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/Connection.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridView.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ResimIslem.h"
#include "stok/StokHareketDuzelt.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/StokKartGiris.h"
#include "stok/StokTopluHareketKurallari.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs a bulk movement list's form: changes in the search controls restart a short timer, and its
// tick calls the derived list's ara(), which fills ADOStokHareket and so the grid. kur must come
// first, because the other methods reach the controls through m_k. FormShow then declares the
// fields, lays out the grid and either starts the first search or reloads at the current row. The
// row commands read their ids from the dataset before they call another screen, then end in
// yenidenAc, which searches again with the controls as they stand.
const QString kStokTopluPencereIslemTuru = u"İŞLEM TÜRÜ"_s;
// The field that names a row: reloads after an edit, a delete or a repeated show look for the old
// row by it.
const QString kStokTopluPencereHareketId = u"CARIHAREKETID"_s;

} // namespace

// The first entry uses its caption as its field name too, because that column is not read from the
// dataset: kolonlariKur adds it to the grid. The caller names the stock and warehouse name fields.
QList<TGridKolonu> fnk_StokTopluGorunenKolonlar(const QString& stokAdi, const QString& depoAdi)
{
    return { { kStokTopluPencereIslemTuru, kStokTopluPencereIslemTuru, 125 }, { u"TARIH"_s, u"TARİH"_s, 76 },
        { stokAdi, u"STOK ADI"_s, 130 }, { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN/ADI"_s, 120 },
        { u"MIKTAR2"_s, u"MİKTAR"_s, 66 }, { u"STOKBIRIM2"_s, u"BİRİM"_s, 60 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 82 },
        { u"PARABIRIMID"_s, u"PB"_s, 36 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 90 }, { depoAdi, u"DEPO ADI"_s, 80 } };
}

// The handlers are member pointers, so kur can connect them to whichever list window it is wiring
// and can tell the delete entry by comparing pointers.
QList<TStokTopluKomutu> fnk_StokTopluGridMenusu()
{
    return { { u"Stok Hareket Düzelt"_s, &TStokTopluPencere::btnDuzeltClick },
        { u"Stok Hareket Sil"_s, &TStokTopluPencere::btnKayitSilClick },
        { u"Stok Kart Güncelle"_s, &TStokTopluPencere::mnStokKartClick },
        { u"Dışa Aktar"_s, &TStokTopluPencere::btnDisaAktarClick } };
}

TStokTopluPencere::TStokTopluPencere(QWidget* parent)
    : TListePenceresi(parent)
{
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
    // Each start() begins the 500 ms wait anew, so keys released at 0, 200 and 400 ms lead to one
    // search at about 900 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
}

TStokTopluPencere::~TStokTopluPencere() = default;

// Stores the controls and settings, then wires them. m_k is set before the event filters go in,
// since eventFilter compares against it. Call it once per window: a second call would connect the
// handlers again and run each command twice.
void TStokTopluPencere::kur(const TStokTopluKontroller& k, TStokTopluAyarlari ayarlar)
{
    m_k = k;
    listeGridiniAyarla(k.grid);
    m_ayarlar = std::move(ayarlar);
    // A ticked field restarts the delayed search through the callback; the filter on the returned
    // object lets eventFilter see the clicks on it.
    fnk_AramaAlanMenusuKur(
        k.cbara_alanlist, [this] { aramaBaslat(); }, fnk_StokTopluAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(k.cbara_AndOr);
    k.RDIslemTuru->setItems(m_ayarlar.islemTurleri);
    k.RDIslemTuru->setItemIndex(0);
    // The buttons are looked up after setItems so that the final ones are found. The clicked
    // signal does not come from a choice set in code, so choosing item 0 above starts no search.
    for (QRadioButton* r : k.RDIslemTuru->findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, this, &TStokTopluPencere::aramaBaslat);

    const QIcon bul = fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView);
    const QIcon yazdir = fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView);
    k.btnAramaYap->setIcon(bul);
    k.btn_AramaBaslat->setIcon(bul);
    k.btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    k.btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    k.btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    fnk_TarihKutusuGenisligi(k.EDTBaslaTarih);
    fnk_TarihKutusuGenisligi(k.EdtBitisTarih);

    popGrid->setObjectName(u"popGrid"_s);
    for (const auto& [baslik, komut] : m_ayarlar.gridMenusu) {
        QAction* a = popGrid->addAction(baslik);
        connect(a, &QAction::triggered, this, komut);
        // The delete entry is recognised by its handler and not by its caption or place, so a list
        // may reword or reorder its menu and the entry still counts as a write command.
        if (komut == &TStokTopluPencere::btnKayitSilClick)
            fnk_YazmaKomutu({ a });
    }

    popYazdir->setObjectName(u"popYazdir"_s);
    // The button decides for both places: without it, the templates appear neither under a button
    // nor in the right-click menu.
    if (k.btnYazdir) {
        popYazdir->setTitle(u"Yazdır"_s);
        for (const auto& [baslik, sablon] : m_ayarlar.sablonlar) {
            // The lambda runs long after this loop has ended, so it captures its own copy of the
            // template name.
            const QString ad = sablon;
            connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, ad] { fnk_Yazdir(ad); });
        }
        k.btnYazdir->setIcon(yazdir);
        k.btnYazdir->setMenu(popYazdir);
        ui::fnk_PopupAltMenuEkle(popGrid, popYazdir, u"Yazdır"_s, -1, yazdir);
    }
    if (k.btnKayitSil) {
        k.btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
        connect(k.btnKayitSil, &QToolButton::clicked, this, &TStokTopluPencere::btnKayitSilClick);
    }
    // btnCariSec stands for the pair: a form that has it must have btnCariTemizle too, which is
    // used without a test of its own.
    if (k.btnCariSec) {
        k.btnCariSec->setIcon(fnk_Ikon(this, u"list-add-user"_s, QStyle::SP_FileDialogNewFolder));
        k.btnCariTemizle->setIcon(fnk_Ikon(this, u"edit-clear-list"_s, QStyle::SP_DialogResetButton));
        connect(k.btnCariSec, &QToolButton::clicked, this, &TStokTopluPencere::btnCariSecClick);
        connect(k.btnCariTemizle, &QToolButton::clicked, this, &TStokTopluPencere::btnCariTemizleClick);
    }

    // Both search buttons go straight to the timer's handler, so they search at once, and a
    // delayed search still waiting is dropped.
    connect(k.btnAramaYap, &QToolButton::clicked, this, &TStokTopluPencere::tmrAramaTimer);
    connect(k.btn_AramaBaslat, &QToolButton::clicked, this, &TStokTopluPencere::tmrAramaTimer);
    connect(k.btnDuzelt, &QToolButton::clicked, this, &TStokTopluPencere::btnDuzeltClick);
    connect(k.btnDisaAktar, &QToolButton::clicked, this, &TStokTopluPencere::btnDisaAktarClick);
    connect(k.btnKapat, &QToolButton::clicked, this, &TStokTopluPencere::btnKapatClick);
    k.EdtAraBul->installEventFilter(this);

    ui::DataGrid* g = k.grid;
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt gives the point of a scrolling view's menu request in viewport coordinates, so the
    // viewport, not the view, maps it to the screen; the header would otherwise shift the menu.
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    // The last column takes whatever room the others leave, at every show, resize and search.
    g->view()->horizontalHeader()->setStretchLastSection(true);

    if (!m_ayarlar.raporVerisi.isEmpty())
        FrmYazdirDizayn().fnk_RaporVerisiEkle(this, m_ayarlar.raporVerisi, &ADOStokHareket);
}

// Runs once, when FormShow has attached the dataset. The operation text column is added before the
// shown columns are set up, because their list names it.
void TStokTopluPencere::kolonlariKur()
{
    ui::DataGrid* g = m_k.grid;
    if (const auto metin = m_ayarlar.islemTuruMetni)
        fnk_MetinKolonuEkle(g, kStokTopluPencereIslemTuru, [metin](const db::DatasetModel& m, int row) -> QVariant {
            // A NULL code stays an empty cell; toInt() alone would make it 0 and show the text of
            // a sale.
            const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
            return kod.isNull() ? QVariant() : QVariant(metin(kod.toInt()));
        })->setFocusFrameShown(false);
    else
        fnk_IslemTuruKolonuEkle(g, kStokTopluPencereIslemTuru)->setFocusFrameShown(false);
    fnk_StokHareketKolonlariniKur(g, m_ayarlar.gorunenler);
    // Every shown column can be hidden again; the operation's text stands for its code, so the
    // chooser offers each once.
    for (const TGridKolonu& k : m_ayarlar.gorunenler)
        g->setColumnCustomizable(k.alan, true);
    g->setColumnCustomizable(u"ISLEMKODU"_s, false);
    // Comes after the loop that offers the shown columns, so a field named in both lists ends up
    // not offered.
    for (const QString& f : m_ayarlar.sunulmayanlar)
        g->setColumnCustomizable(f, false);

    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s, u"CALC_GIRENSTOKMIK"_s, u"CALC_CIKANSTOKMIK"_s })
        g->setColumnDisplayFormat(f, miktar);
    for (const QString& f : { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, u"BFIYAT"_s, u"BFIYAT2"_s, u"KDVTUTAR"_s,
             u"CALC_GIRENSTOKTUTAR"_s, u"CALC_CIKANSTOKTUTAR"_s })
        g->setColumnDisplayFormat(f, tutar);
    // Amount columns are found by prefix among those the grid has, so HSB_NetTutar gets the amount
    // format without being listed above.
    for (const QString& f : g->columnFields())
        if (f.startsWith(u"HSB_"_s))
            g->setColumnDisplayFormat(f, tutar);
    g->setColumnDisplayFormat(u"TARIH"_s, u"dd.MM.yyyy"_s);
}

// The dates are returned even when the filter is off, so a caller must look at filtre first. A
// ticked filter with one date box empty counts as off, not as a range open at one end.
TTarihAraligi TStokTopluPencere::kayitTarihAraligi() const
{
    TTarihAraligi t { false, m_k.EDTBaslaTarih->date(), m_k.EdtBitisTarih->date() };
    // An emptied date box would compare with NULL.
    t.filtre = m_k.CBFiltreKayitTarih->isChecked() && t.basla.isValid() && t.bitis.isValid();
    return t;
}

// Reads the controls afresh at each call. Where a form has no account list or currency box, the
// struct's defaults stay: no accounts and "-", so neither narrows the search.
TTopluStokArama TStokTopluPencere::aramaSecenekleri() const
{
    TTopluStokArama a;
    a.sonucSayisi = m_k.edt_SonucSayisi->value();
    a.metin = m_k.EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(m_k.cbara_alanlist);
    a.baglac = m_k.cbara_AndOr->currentData().toString();
    // With no button chosen the index is negative; it then counts as 0, every row.
    a.islemTuru = qMax(0, m_k.RDIslemTuru->itemIndex());
    a.kayitTarihi = kayitTarihAraligi();
    for (int i = 0; m_k.EdtChKodu && i < m_k.EdtChKodu->count(); ++i)
        a.cariler << m_k.EdtChKodu->itemText(i).toInt();
    if (m_k.lbox_parabirimlist)
        a.paraBirimi = fnk_SeciliParaBirimi(m_k.lbox_parabirimlist);
    return a;
}

// Has two parts with different lifetimes: the grid is set up once per window, while the search
// defaults come back on the first show after each FormClose. Without a connection, or when the
// fields cannot be read, it leaves before the dataset is attached and before m_ilkGosterim
// changes, so the next show tries both again.
void TStokTopluPencere::FormShow()
{
    ui::DataGrid* g = m_k.grid;
    if (!g->dataSet()) {
        // The journal's columns are read from the company file: the grid is laid out once they are.
        db::Connection* c = frmData().Bagla_AdoMainConnect();
        if (!c)
            return;
        try {
            // The joined warehouse name serves as the sign that the fields are already declared,
            // so they are not declared a second time.
            if (!ADOStokHareket.findField(u"JNDP_DEPOADI"_s))
                fnk_StokHareketAlanlariKur(ADOStokHareket, *c, true, m_ayarlar.baslik);
        } catch (...) {
            ui::reportCurrentException();
            return;
        }
        g->setDataSet(&ADOStokHareket);
        kolonlariKur();
    }
    // The stored layout is applied to existing columns, so this must follow kolonlariKur.
    if (!m_ayarlar.layoutDosyasi.isEmpty())
        TFonk::CxIniKaydetYukle(g, m_ayarlar.layoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, u"UserSkin"_s);
    m_k.pgAramaSecenek->setCurrentIndex(0);
    m_k.pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);

    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        if (m_k.lbox_parabirimlist)
            fnk_AramaParaBirimleriniYukle(m_k.lbox_parabirimlist);
        // The currency box is already filled here, so a list may choose an entry in it. The date
        // range is set afterwards and replaces whatever a list puts in the date boxes.
        ilkGosterimde();
        const TTarihAraligi t = fnk_GunOncesinden(30);
        // The dates are filled in but the filter stays off, so the first search takes rows of any
        // date; ticking the box later applies the range that is ready there.
        m_k.CBFiltreKayitTarih->setChecked(false);
        m_k.EDTBaslaTarih->setDate(t.basla);
        m_k.EdtBitisTarih->setDate(t.bitis);
        tmrArama->start();
    } else {
        // Shown again without a close in between: the controls keep what the user set, and the
        // list is read again at the row it stood on.
        yenidenAc(kStokTopluPencereHareketId, fnk_SatirDegeri(ADOStokHareket, kStokTopluPencereHareketId));
    }
    m_k.EdtAraBul->setFocus();
}

// Stops the timer so that a search still waiting does not run after the close. Setting the flag
// makes the next show put the date defaults back.
void TStokTopluPencere::FormClose()
{
    if (!m_ayarlar.layoutDosyasi.isEmpty())
        TFonk::CxIniKaydetYukle(m_k.grid, m_ayarlar.layoutDosyasi, u"KAYDET"_s);
    tmrArama->stop();
    m_ilkGosterim = true;
}

// A key release in the search box restarts the wait and is still passed on; any key counts, even
// one that leaves the text alone. A click the field menu's helper has dealt with returns true, so
// Qt delivers it no further.
bool TStokTopluPencere::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_k.EdtAraBul && event->type() == QEvent::KeyRelease)
        aramaBaslat();
    else if (fnk_AramaAlanMenusuTiklandi(m_k.cbara_alanlist, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TStokTopluPencere::aramaBaslat()
{
    tmrArama->start();
}

void TStokTopluPencere::tmrAramaTimer()
{
    tmrArama->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ara();
    QApplication::restoreOverrideCursor();
}

// The search is handed over as a callback, so a reload takes the same path as the search button.
// After an edit the row may no longer meet the conditions and so be missing from the new result.
void TStokTopluPencere::yenidenAc(const QString& alan, int deger)
{
    fnk_SatirdaYenidenAc(ADOStokHareket, alan, deger, [this] { tmrAramaTimer(); });
}

// The id is read before the editor opens, because the reload needs the row the user started from;
// 0 is taken as no row, and nothing opens.
void TStokTopluPencere::btnDuzeltClick()
{
    const int id = fnk_SatirDegeri(ADOStokHareket, kStokTopluPencereHareketId);
    if (id == 0)
        return;
    satiriDuzelt(id);
    yenidenAc(kStokTopluPencereHareketId, id);
}

// Only the movement id is passed in; the account, card and warehouse come from the dataset's
// current row. The caller must therefore leave the dataset on the row of hareketId.
void TStokTopluPencere::satiriDuzelt(int hareketId)
{
    tfStokHarInfo h;
    h.sth_StokHareketID = hareketId;
    h.sth_CariID = fnk_SatirDegeri(ADOStokHareket, u"CARIID"_s);
    h.sth_StokID = fnk_SatirDegeri(ADOStokHareket, u"STOKID"_s);
    h.sth_DepoID = fnk_SatirDegeri(ADOStokHareket, u"DEPOID"_s);
    FNK_StokHarDUZELT(h);
}

// The button test covers the right-click entry too: on a form without the button, that entry does
// nothing. A list not yet opened ends silently, while an open but empty one gets the message.
void TStokTopluPencere::btnKayitSilClick()
{
    if (!m_k.btnKayitSil || !ADOStokHareket.active())
        return;
    if (ADOStokHareket.isEmpty()) {
        Dialogs::message(u"Silmeye Uygun Kayıt Bulunamadı"_s);
        return;
    }
    // Taken before the delete, which works on the dataset's current row; if the row is still there
    // afterwards, the reload can find it by this id.
    const int id = fnk_SatirDegeri(ADOStokHareket, kStokTopluPencereHareketId);
    THareketYonlendirici::FNK_CariHarSil(ADOStokHareket);
    yenidenAc(kStokTopluPencereHareketId, id);
}

// The permission for this card is asked before the dialog opens. The reload looks for STOKID and
// not for the movement, so where a card has several rows it can land on another one of them.
void TStokTopluPencere::mnStokKartClick()
{
    const int stokId = fnk_SatirDegeri(ADOStokHareket, u"STOKID"_s);
    if (stokId <= 0 || !EkranKaydi().frmStokEkleDuzelt.izinli(stokId, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(stokId, faitDuzelt);
    yenidenAc(u"STOKID"_s, stokId);
}

// The picker is the settings' kartSec, so a list can offer other cards than accounts without
// overriding this handler.
void TStokTopluPencere::btnCariSecClick()
{
    if (!m_k.btnCariSec)
        return;
    // A picker closed without a choice adds nothing; the search runs all the same.
    m_ayarlar.kartSec(m_k.EdtChKodu, m_k.EdtChAdi);
    aramaBaslat();
}

// Ids and titles are cleared together, since the two boxes describe the same accounts; the search
// that follows is no longer limited by account.
void TStokTopluPencere::btnCariTemizleClick()
{
    if (!m_k.btnCariTemizle)
        return;
    fnk_SecilenCarileriTemizle(m_k.EdtChKodu, m_k.EdtChAdi);
    aramaBaslat();
}

// The template receives the date range as report variables, read from the controls when the
// callback runs.
void TStokTopluPencere::fnk_Yazdir(const QString& sablon)
{
    fnk_ListeYazdir(this, { m_k.grid }, sablon,
        [this](report::Report& r) { fnk_TarihAraligiDegiskenleri(r, kayitTarihAraligi()); });
}
