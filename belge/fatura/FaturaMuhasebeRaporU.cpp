// The invoice accounting report's wiring: the search controls feed one statement
// (FaturaMuhasebeRaporKurallari.h), a row opens where its kind is edited, the deletion is the
// invoice list's, and the print reads each printed header's lines and totals.
#include "belge/fatura/FaturaMuhasebeRaporU.h"

#include "belge/BelgeListesi.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaSil.h"
#include "cari/CariArama.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "ui_FaturaMuhasebeRaporU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs one list window over a single dataset that the grid, the row commands and the print all
// share. The search controls are gathered into one options value, and fnk_AramaYap reopens the
// dataset with it, either at once from a button or after a short delay from typing and showing.
// Edit and delete work on the dataset's current row, while the print fills two further sets just
// for its own duration. Showing and closing work as a pair: the grid layout is loaded on the first
// show of an opening and saved on close.
const QString kFaturaMuhasebeRaporLayoutDosyasi = u"fatura-muh-rapor.ini"_s;

// The dates get the current month on the first show of the run only.
bool g_faturaMuhasebeRaporIlkGosterimYapildi = false;

} // namespace

TfrmFaturaMuhasebeRapor& frmFaturaMuhasebeRapor()
{
    // Held through a plain pointer that is never deleted, so the widget is not destroyed among the
    // static objects at exit, when QApplication may already be gone.
    static TfrmFaturaMuhasebeRapor* instance = new TfrmFaturaMuhasebeRapor;
    return *instance;
}

void fnk_FaturaMuhasebeRaporKaydet(TEkranKaydi& k)
{
    // Only a function is stored here, so registering does not build the window; that happens when
    // the registry first asks for the form.
    k.frmFaturaMuhasebeRapor.form = [] { return static_cast<QWidget*>(&frmFaturaMuhasebeRapor()); };
}

TfrmFaturaMuhasebeRapor::TfrmFaturaMuhasebeRapor(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmFaturaMuhasebeRapor>())
{
    popYazdir = new QMenu(this);
    setObjectName(u"frmFaturaMuhasebeRapor"_s);
    // The fields must exist before the grid is attached and its columns are set up further down,
    // and before the first search builds its select list from them.
    fnk_FaturaMuhasebeAlanlariKur(adoFaturaList);

    ui->setupUi(this);
    listeGridiniAyarla(ui->DBGCxFaturaList);
    // Starting a running timer begins its 500 ms again, so a quickly typed word causes one search,
    // half a second after the last key.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btn_AramaBaslat->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));

    // A tick takes effect at the next search: here the timer runs on typing and on the show only.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [] {}, fnk_FaturaAramaAlanlari())->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->EdtAraBul->installEventFilter(this);
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);
    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    islemler->addButton(ui->rdIslemTuru0, 0);
    islemler->addButton(ui->rdIslemTuru1, 1);
    islemler->addButton(ui->rdIslemTuru2, 2);
    // idClicked comes from user clicks only, so setting a radio button from code does not start a
    // search.
    connect(islemler, &QButtonGroup::idClicked, this, [this] { fnk_AramaYap(); });

    fnk_YazdirMenusuKur(
        popYazdir, ui->btnYazdir, fnk_FaturaMuhasebeSablonlari(), this, [this](int i) { fnk_Yazdir(i); });

    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmFaturaMuhasebeRapor::fnk_AramaYap);
    connect(ui->btn_AramaBaslat, &QToolButton::clicked, this, &TfrmFaturaMuhasebeRapor::fnk_AramaYap);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmFaturaMuhasebeRapor::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmFaturaMuhasebeRapor::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmFaturaMuhasebeRapor::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmFaturaMuhasebeRapor::btnKapatClick);

    ui->DBGCxFaturaList->setDataSet(&adoFaturaList);
    kolonlariKur();

    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // The report keeps working with these three members under fixed names, so they have to outlive
    // it; the window is never deleted, which ensures that. The last two are still closed and empty
    // at this point.
    y.fnk_RaporVerisiEkle(this, u"ftMuh_ftBaslik"_s, &adoFaturaList);
    y.fnk_RaporVerisiEkle(this, u"ftMuh_ftHareket"_s, &adoKalemler);
    y.fnk_RaporVerisiEkle(this, u"ftMuh_ftBakiye"_s, &adoBakiye);
}

TfrmFaturaMuhasebeRapor::~TfrmFaturaMuhasebeRapor() = default;

void TfrmFaturaMuhasebeRapor::kolonlariKur()
{
    fnk_FaturaKolonlariKur(
        ui->DBGCxFaturaList, fnk_FaturaMuhasebeIslemTuru, { 112, 130, 80, 210, 95, 38, 95, 92, 100, 105, 85, 75 });
}

void TfrmFaturaMuhasebeRapor::FormShow()
{
    // The flag belongs to the run and not to an opening, so a reopened window keeps the dates the
    // user left. The range is only prefilled: with the box unticked, the first search is not
    // limited by date.
    if (!g_faturaMuhasebeRaporIlkGosterimYapildi) {
        g_faturaMuhasebeRaporIlkGosterimYapildi = true;
        const TTarihAraligi ay = fnk_BuAy();
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
        ui->CBFiltreKayitTarih->setChecked(false);
    }
    // Cleared again in closeEvent, so a repeated show within one opening does not overwrite the
    // user's column changes with the saved layout. The formats are applied after the layout has
    // been loaded.
    if (!m_ayarlarYapildi) {
        m_ayarlarYapildi = true;
        ui::DataGrid* g = ui->DBGCxFaturaList;
        TFonk::CxIniKaydetYukle(g, kFaturaMuhasebeRaporLayoutDosyasi, u"YUKLE"_s);
        fnk_FaturaListeBicimleriniKur(g);
    }
    // The list is read when the timer fires, not inside the show, so the window can appear before
    // the query runs.
    tmrArama->start();
}

void TfrmFaturaMuhasebeRapor::closeEvent(QCloseEvent* event)
{
    TFonk::CxIniKaydetYukle(ui->DBGCxFaturaList, kFaturaMuhasebeRaporLayoutDosyasi, u"KAYDET"_s);
    m_ayarlarYapildi = false;
    // Without this a search still waiting from the last key press would run after the window has
    // closed.
    tmrArama->stop();
    event->accept();
}

bool TfrmFaturaMuhasebeRapor::eventFilter(QObject* watched, QEvent* event)
{
    // Any key restarts the wait, even one that leaves the text unchanged. The event is passed on,
    // so the edit box still handles it.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

TFaturaMuhasebeArama TfrmFaturaMuhasebeRapor::aramaSecenekleri() const
{
    TFaturaMuhasebeArama a;
    // With neither button 1 nor button 2 checked the result is 0, which adds no operation
    // condition.
    a.islem = ui->rdIslemTuru2->isChecked() ? 2 : ui->rdIslemTuru1->isChecked() ? 1 : 0;
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    // Takes the data stored with the entry, not its visible caption, because the value ends up in
    // the SQL text.
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmFaturaMuhasebeRapor::fnk_AramaYap()
{
    // A search started from a button cancels the one still waiting from typing, so the same query
    // does not run twice.
    tmrArama->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fnk_FaturaMuhasebeAc(adoFaturaList, aramaSecenekleri());
    // Qt stacks override cursors, so each set needs its own restore. Nothing returns in between,
    // so the cursor also comes back after a failed read.
    QApplication::restoreOverrideCursor();
}

int TfrmFaturaMuhasebeRapor::aktifFaturaId() const
{
    return fnk_SatirDegeri(adoFaturaList, u"FATURAID"_s);
}

void TfrmFaturaMuhasebeRapor::btnDuzeltClick()
{
    // An id of 0 stands for no usable row, and the fields below are read only when there is one.
    if (aktifFaturaId() == 0)
        return;
    const QString evrakNo = adoFaturaList.fieldByName(u"EVRAKNO"_s)->asString();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaMuhasebeDuzeltSorusu(evrakNo), DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = aktifFaturaId();
    b.ft_CariID = fnk_SatirDegeri(adoFaturaList, u"CARIID"_s);
    b.ft_IslemKodu = fnk_SatirDegeri(adoFaturaList, u"ISLEMKODU"_s);
    b.ft_tarih = adoFaturaList.fieldByName(u"TARIH"_s)->asDateTime();
    // The stored kind travels beside the header values because it decides which screen opens the
    // row.
    fnk_FaturaMuhasebeSatiriAc(b, fnk_SatirDegeri(adoFaturaList, u"HAREKETTURKODU"_s));
}

void TfrmFaturaMuhasebeRapor::btnKayitSilClick()
{
    // Read once before the question, so the deletion and the reopening afterwards use the same
    // invoice, whatever row is current by then.
    const int id = aktifFaturaId();
    if (id == 0)
        return;
    const QString evrakNo = adoFaturaList.fieldByName(u"EVRAKNO"_s)->asString();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaMuhasebeSilSorusu(evrakNo), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    fnk_FaturaSIL(id);
    fnk_SatirdaYenidenAc(adoFaturaList, u"FATURAID"_s, id, [this] { fnk_AramaYap(); });
}

void TfrmFaturaMuhasebeRapor::fnk_Yazdir(int sira)
{
    const QList<TFaturaMuhasebeSablonu>& sablonlar = fnk_FaturaMuhasebeSablonlari();
    if (sira < 0 || sira >= sablonlar.size())
        return;
    // Tested before the list is, so an entry without a template gives its message even when no
    // search has been run.
    if (sablonlar.at(sira).sablon.isEmpty()) {
        Dialogs::message(fnk_FaturaMuhasebeRaporuYok());
        return;
    }
    if (!adoFaturaList.active())
        return;
    const TTarihAraligi aralik = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    // The lines and totals follow the headers as the grid's filter leaves them.
    fnk_ListeYazdir(this, { ui->DBGCxFaturaList }, sablonlar.at(sira).sablon, [this, aralik](report::Report& r) {
        // Fills the very members registered with the report in the constructor; local datasets
        // would not reach the template.
        fnk_FaturaMuhasebeDetaylariYukle(adoFaturaList, adoKalemler, adoBakiye);
        fnk_TarihAraligiDegiskenleri(r, aralik);
    });
    // The rows are needed only until the print call returns. The field declarations stay for the
    // next print.
    adoKalemler.close();
    adoBakiye.close();
}
