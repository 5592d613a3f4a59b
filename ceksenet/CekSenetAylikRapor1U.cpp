// The monthly note and cheque reports' wiring: the search controls feed the statement
// (ceksenet/CekSenetAylikRaporKurallari.h); print, export and close go through the shared list
// helpers.
#include "ceksenet/CekSenetAylikRapor1U.h"

#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "ui_CekSenetAylikRapor1U.h"

#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both screens read the one layout file and never write it.
const QString kLayoutDosyasi = u"senet-aylik-rapor1.ini"_s;
// Shows the notes or the cheques of one year in a read-only grid with month columns; one window
// class serves both, told apart by m_tur. Search controls do not query directly: they start a
// one-shot timer, and tmrAramaTimer then reads the controls, builds the statement and reopens
// AdoCariRapor. The grid shows that dataset, and the report designer is given the same one.
// fnk_ShowForm must fill the year and currency boxes before the search it triggers reads them.
const QString kDurumKolonu = u"ÖDEME DURUMU"_s;

// Yok gives a default-constructed, invalid QColor, which stands for no colour.
QColor durumRengi(const QVariant& odemeKodu)
{
    switch (fnk_OdemeDurumRengi(odemeKodu)) {
    case TOdemeDurumRengi::Kirmizi:
        return QColor(0xf4, 0xb4, 0xb4);
    case TOdemeDurumRengi::Yesil:
        return QColor(0xb8, 0xe6, 0xc1);
    case TOdemeDurumRengi::Sari:
        return QColor(0xfa, 0xe8, 0x8c);
    case TOdemeDurumRengi::Yok:
        break;
    }
    return {};
}

} // namespace

TfrmCekSenetAylikRapor1& frmSenetAylikRapor1()
{
    // Notes and cheques have an instance each, with its own dataset and controls, so a search in
    // one window leaves the other as it was.
    static TfrmCekSenetAylikRapor1* instance = new TfrmCekSenetAylikRapor1(hareket::tur::Senet);
    return *instance;
}

TfrmCekSenetAylikRapor1& frmCekAylikRapor1()
{
    static TfrmCekSenetAylikRapor1* instance = new TfrmCekSenetAylikRapor1(hareket::tur::Cek);
    return *instance;
}

void fnk_CekSenetAylikRaporKaydet(TEkranKaydi& k)
{
    // The lambdas postpone construction: registering creates no window, and the first use of
    // either entry builds the instance that both then share.
    k.frmSenetAylikRapor1.form = [] { return static_cast<QWidget*>(&frmSenetAylikRapor1()); };
    k.frmSenetAylikRapor1.cagri = [] { frmSenetAylikRapor1().fnk_ShowForm(); };
    k.frmCekAylikRapor1.form = [] { return static_cast<QWidget*>(&frmCekAylikRapor1()); };
    k.frmCekAylikRapor1.cagri = [] { frmCekAylikRapor1().fnk_ShowForm(); };
}

// hareketTuru is turned into m_tur once. The titles, captions, print menu, templates and statement
// source are all taken from there, so a difference between the two reports belongs in m_tur.
TfrmCekSenetAylikRapor1::TfrmCekSenetAylikRapor1(int hareketTuru, QWidget* parent)
    : TListePenceresi(parent)
    , m_tur(fnk_CekSenetAylikTuru(hareketTuru))
    , ui(std::make_unique<Ui::TfrmCekSenetAylikRapor1>())
{
    popYazdir = new QMenu(this);
    fnk_AylikRaporAlanlariKur(AdoCariRapor, true);
    ui->setupUi(this);
    listeGridiniAyarla(ui->grdRapor);
    setObjectName(m_tur.formAdi);
    setWindowTitle(m_tur.baslik);
    ui->lblBaslik->setText(m_tur.baslik);

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // The groups are read only when the box is pressed; until then this entry makes the search run
    // with group 0.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);

    popYazdir->setObjectName(u"popYazdir"_s);
    // The position in the menu is also the index into m_tur.sablonlar, so the two lists must keep
    // the same order. i is captured by value, as the loop is long over when an action fires.
    for (int i = 0; i < m_tur.yazdirMenusu.size(); ++i)
        connect(popYazdir->addAction(m_tur.yazdirMenusu.at(i)), &QAction::triggered, this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(popYazdir);

    // Starting a running timer begins its 500 ms anew, so quick typing ends in one search: keys at
    // 0, 200 and 400 ms lead to a single query at about 900 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    // The year, the currency and the date basis wait for one of these.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, this, &TfrmCekSenetAylikRapor1::btnAramaYapClick);
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmCekSenetAylikRapor1::btnAramaYapClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmCekSenetAylikRapor1::btnAramaYapClick);
    // activated comes from a choice by the user only, so refilling the box in eventFilter does not
    // start a search.
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, &TfrmCekSenetAylikRapor1::btnAramaYapClick);
    // Changing the choice toggles two buttons, one off and one on; only the one switched on asks
    // for the search.
    for (QRadioButton* rb : { ui->rbOdemeTumu, ui->rbOdenmedi, ui->rbKasaPesin, ui->rbBanka, ui->rbKrediKarti })
        connect(rb, &QRadioButton::toggled, this, [this](bool secili) {
            if (secili)
                btnAramaYapClick();
        });
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmCekSenetAylikRapor1::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmCekSenetAylikRapor1::btnKapatClick);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });

    ui->grdRapor->setDataSet(&AdoCariRapor);
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, m_tur.veriSeti, &AdoCariRapor);
}

TfrmCekSenetAylikRapor1::~TfrmCekSenetAylikRapor1() = default;

ui::DataGrid* TfrmCekSenetAylikRapor1::grid() const
{
    return ui->grdRapor;
}

void TfrmCekSenetAylikRapor1::kolonlariKur()
{
    ui::DataGrid* g = ui->grdRapor;
    // This column has no field in the dataset: its text and the colour are worked out from the
    // ODEMEKODU of the row being drawn. It is added before the column list below, which places it
    // by name.
    fnk_MetinKolonuEkle(
        g, kDurumKolonu,
        [](const db::DatasetModel& m, int row) -> QVariant {
            return fnk_OdemeDurumMetni(m.fieldValue(row, u"ODEMEKODU"_s));
        },
        [](const db::DatasetModel& m, int row) { return durumRengi(m.fieldValue(row, u"ODEMEKODU"_s)); });
    // Every other column (the date basis, the group and the ids) is hidden.
    QList<TGridKolonu> kolonlar { { kDurumKolonu, kDurumKolonu, 110 }, { u"hsb_Yil"_s, u"YIL"_s, 50 },
        { u"JNCr_Unvan"_s, u"CARİ ÜNVAN"_s, 220 }, { u"PARABIRIMID"_s, u"PB"_s, 50 },
        { u"hsb_ToplamBorc"_s, m_tur.toplamBorc, 130 }, { u"hsb_ToplamAlacak"_s, m_tur.toplamAlacak, 130 },
        { u"hsb_KalanBakiye"_s, u"KALAN BAKİYE"_s, 110 } };
    kolonlar << fnk_AylikRaporAyKolonlari() << fnk_AylikRaporKartKolonlari();
    fnk_GridKolonlariniKur(g, kolonlar);
    g->setColumnCaption(u"HSB_TARIH_KRITER"_s, u"TARİH KRİTERİ"_s);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    // The lines hold different currencies, never added together: the footer counts them.
    g->setFooterVisible(true);
    g->setFooterSummary(u"JNCr_Unvan"_s, ui::FooterSummary::Count);
}

void TfrmCekSenetAylikRapor1::ayarlariUygula()
{
    ui::DataGrid* g = ui->grdRapor;
    // The layout is loaded first, so that the read-only setting and the amount formats, applied
    // after it, have the last word over what the file holds.
    TFonk::CxIniKaydetYukle(g, kLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : fnk_AylikRaporTutarAlanlari())
        g->setColumnDisplayFormat(f, tutar);
}

int TfrmCekSenetAylikRapor1::fnk_ShowForm()
{
    {
        // Clearing and refilling would otherwise signal index changes. The years are worked out
        // from today on each call, because the kept instance may live past a new year, and the
        // choice returns to the first entry.
        const QSignalBlocker b(ui->lbox_YilSec);
        ui->lbox_YilSec->clear();
        for (const int yil : fnk_CekSenetAylikYillari(QDate::currentDate()))
            ui->lbox_YilSec->addItem(QString::number(yil), yil);
        ui->lbox_YilSec->setCurrentIndex(0);
    }
    ayarlariUygula();
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    // A window already shown gets no new show event, so the other branch has to start the search
    // itself through FormShow.
    if (isHidden()) {
        show(); // the show handler starts the search
    } else {
        // Clears the minimized bit alone, so a maximized window comes back maximized.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        FormShow();
    }
    fnk_SekmeBasliginiYaz(this);
    return 0;
}

AylikRaporArama TfrmCekSenetAylikRapor1::aramaSecenekleri() const
{
    AylikRaporArama a;
    a.yil = ui->lbox_YilSec->currentData().toInt();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.aramaMetni = ui->EdtAraBul->text();
    a.cariAdi = ui->cbCariAdiAra->isChecked();
    a.cariKodu = ui->cbCariKoduAra->isChecked();
    a.vergiNo = ui->cbVergiNoAra->isChecked();
    a.sehir = ui->cbSehirAra->isChecked();
    return a;
}

TAylikTarihKriteri TfrmCekSenetAylikRapor1::tarihKriteri() const
{
    if (ui->rbKayitTarihi->isChecked())
        return TAylikTarihKriteri::Kayit;
    if (ui->rbOdemeTarihi->isChecked())
        return TAylikTarihKriteri::Odeme;
    // The due date is the fallback when neither of the other two buttons is checked.
    return TAylikTarihKriteri::Vade;
}

TAylikOdemeSecimi TfrmCekSenetAylikRapor1::odemeSecimi() const
{
    if (ui->rbOdemeTumu->isChecked())
        return TAylikOdemeSecimi::Tumu;
    if (ui->rbKasaPesin->isChecked())
        return TAylikOdemeSecimi::Kasa;
    if (ui->rbBanka->isChecked())
        return TAylikOdemeSecimi::Banka;
    if (ui->rbKrediKarti->isChecked())
        return TAylikOdemeSecimi::Pos;
    // rbOdenmedi is not tested by name: unpaid is what remains when none of the buttons above is
    // checked.
    return TAylikOdemeSecimi::Odenmedi;
}

bool TfrmCekSenetAylikRapor1::tmrAramaTimer()
{
    // Stopping matters when this is called directly: a start still pending would repeat the same
    // search. The controls are read here and not when the timer was started, so the query uses
    // their latest state.
    tmrArama->stop();
    const AylikRaporSorgusu s = fnk_AylikRaporSorgusu(
        aramaSecenekleri(), fnk_CekSenetAylikKaynagi(m_tur.hareketTuru, tarihKriteri(), odemeSecimi()));
    const BekleImleci bekle;
    return veriseti::ac(AdoCariRapor, { s.sql, s.params });
}

void TfrmCekSenetAylikRapor1::FormShow()
{
    tmrArama->start();
}

bool TfrmCekSenetAylikRapor1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    }
    // The press is not consumed, so the box still opens, with the list just read.
    return QWidget::eventFilter(watched, event);
}

void TfrmCekSenetAylikRapor1::btnAramaYapClick()
{
    tmrArama->start();
}

void TfrmCekSenetAylikRapor1::fnk_Yazdir(int sira)
{
    // IslemYili is the year between single quotes, with a blank before the closing one ('2024 ').
    const QString yil = ui->lbox_YilSec->currentText();
    // value() yields a default instead of failing when sira has no template. The year is captured
    // as a copy, so the callback does not depend on the box when it runs.
    fnk_ListeYazdir(this, { ui->grdRapor }, m_tur.sablonlar.value(sira),
        [yil](report::Report& r) { r.setVariable(u"IslemYili"_s, u"'"_s + yil + u" '"_s); });
}
