// The salary list screens' shared wiring: see PersMaasListeU.h.
#include "personel/PersMaasListeU.h"

#include "core/ProgramAyarlari.h"
#include "core/TurkishText.h"
#include "core/data/FonkDB.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "ui_PersMaasListeU.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Both screens share one form and one constructor; `tahakkuk` decides which controls show, which
// search fields are offered and which signals start a search, and later methods read it back from
// m_tahakkuk.
TPersMaasListe::TPersMaasListe(bool tahakkuk, const QString& baslik, const QString& gridDosyasi, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TPersMaasListe>())
    , m_tahakkuk(tahakkuk)
    , m_gridDosyasi(gridDosyasi)
{
    // The data set gets its fields before the grid is bound to it and before kolonlariKur names
    // columns by those fields.
    fnk_MaasDurumAlanlariKur(AdoMaasDurum);
    ui->setupUi(this);
    ui->lblBaslik->setText(baslik);

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // The run lists every person, whatever the currency or retirement, and always searches in SQL.
    ui->grpParaBirimi->setVisible(!tahakkuk);
    ui->cbEskiCari->setVisible(!tahakkuk);
    ui->grpGrup->setTitle(tahakkuk ? u"Personel Grup Seçin"_s : u"Cari Grup Seçin"_s);
    const QList<TCariAramaAlani>& alanlar = fnk_MaasAramaAlanlari();
    // The status screen leaves out the last search field, the run offers them all. Only index 0
    // starts ticked, so a typed text has a field to search in from the start.
    for (qsizetype i = 0; i < alanlar.size() - (tahakkuk ? 0 : 1); ++i) {
        auto* it = new QListWidgetItem(alanlar[i].baslik, ui->lstAlanlar);
        it->setData(Qt::UserRole, alanlar[i].deger);
        it->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    }
    // The data value 0 travels through aramaSecenekleri as grupId and stands for all groups.
    ui->cbGrup->addItem(u"Tümü"_s, 0);
    fnk_VeVeyaKutusuKur(ui->cbBaglac);

    // QTimer::start on a running timer restarts it, so quick typing gives one search, 500 ms after
    // the last keystroke. The button and Return skip the wait.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    connect(ui->btnAramaYap, &QToolButton::clicked, this, [this] { tmrAramaTimer(); });
    connect(ui->btnKapat, &QToolButton::clicked, this, &TPersMaasListe::btnKapatClick);
    connect(ui->cbAy, &QComboBox::activated, tmrArama, qOverload<>(&QTimer::start));
    // On the run screen typed text waits for Return or the button. textEdited fires for the user's
    // typing only, so text set by fnk_AramaMetni does not start the timer.
    if (tahakkuk)
        connect(ui->cbYil, &QComboBox::activated, tmrArama, qOverload<>(&QTimer::start));
    else
        connect(ui->edtArama, &QLineEdit::textEdited, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->edtArama, &QLineEdit::returnPressed, this, [this] { tmrAramaTimer(); });

    ui->grdMaas->setDataSet(&AdoMaasDurum);
    kolonlariKur();
}

TPersMaasListe::~TPersMaasListe() = default;

ui::DataGrid* TPersMaasListe::grid() const
{
    return ui->grdMaas;
}

void TPersMaasListe::kolonlariKur()
{
    ui::DataGrid* g = ui->grdMaas;
    QList<TGridKolonu> kolonlar { { u"TTBuAyAdi"_s, u"İLGİLİ AY"_s, 72 } };
    if (m_tahakkuk)
        kolonlar << TGridKolonu { u"TTBuYilAdi"_s, u"İLGİLİ YIL"_s, 72 };
    kolonlar << QList<TGridKolonu> { { u"UNVAN"_s, u"PERSONEL ADI"_s, 160 }, { u"PRS_MAAS"_s, u"TOP MAAŞ"_s, 90 },
        { u"ttBuAyToplamTaahhut"_s, u"BU AY EKLENEN MAAŞ"_s, 130 },
        { u"CALC_ALACAKBAKIYESI"_s, u"KALAN MAAŞ ÖDEMESİ"_s, 135 }, { u"CALC_BORCBAKIYESI"_s, u"FAZLA ÖDEME"_s, 95 },
        { u"CALC_BAKIYEDURUM"_s, u"BAKİYE DURUMU"_s, 110 }, { u"JNCBky_PARABIRIMID"_s, u"PB"_s, 40 },
        { u"HSB_GRUPADI"_s, u"GRUP ADI"_s, 110 }, { u"CHKODUTXT"_s, u"PERS. KODU"_s, 90 } };
    fnk_GridKolonlariniKur(g, kolonlar);
    // Hidden, but offered when the user customises the grid.
    const std::pair<const char16_t*, const char16_t*> gizli[] = { { u"ADRES1", u"ADRES" }, { u"SEHIR1", u"ŞEHİR" },
        { u"ILCE1", u"İLÇE" }, { u"TEL1", u"TELEFON" }, { u"TEL2", u"TELEFON 2" }, { u"TEL3", u"CEP TEL" },
        { u"TEL4", u"TELEFON 4" }, { u"VERGIDAIRESI", u"VERGİ D." }, { u"VERGINO", u"VERGİ NO" },
        { u"TCKIMLIK", u"TC. KİMLİK" } };
    for (const auto& [alan, baslik] : gizli)
        g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
    g->setEditMode(ui::GridEditMode::ReadOnly);
    g->setFooterVisible(true);
    // Owed and overpaid salaries are summed apart and never netted: one person owed 1000 and
    // another overpaid by 200 show 1000 and 200 in the footer, not 800.
    g->setFooterSummary(u"CALC_ALACAKBAKIYESI"_s, ui::FooterSummary::Sum, u"###,###,##0.00₺"_s);
    g->setFooterSummary(u"CALC_BORCBAKIYESI"_s, ui::FooterSummary::Sum, u"###,###,##0.00₺"_s);
}

// Appends without clearing, so it may run only once; both callers check m_dolduruldu first and set
// it afterwards.
void TPersMaasListe::kutulariDoldur()
{
    // Months go in from 1 to 12, so the index is the month less one (March is index 2). The
    // selection below and fnk_DonemSec rely on this.
    for (int ay = 1; ay <= 12; ++ay)
        ui->cbAy->addItem(fnk_AyAdi(ay), ay);
    const QDate bugun = QDate::currentDate();
    // The run looks three years either way; the status one year ahead and six back.
    for (int yil : fnk_MaasYillari(bugun, m_tahakkuk ? 3 : 1, m_tahakkuk ? 3 : 6))
        ui->cbYil->addItem(QString::number(yil), yil);
    // The first entry of fnk_MaasYillari becomes the opening year, so the order of that list
    // matters as well as its range.
    ui->cbYil->setCurrentIndex(0);
    ui->cbAy->setCurrentIndex(bugun.month() - 1);
    if (!m_tahakkuk)
        fnk_AramaParaBirimleriniYukle(ui->cbParaBirimi);
}

QStringList TPersMaasListe::yilListesi() const
{
    QStringList l;
    for (int i = 0; i < ui->cbYil->count(); ++i)
        l << ui->cbYil->itemText(i);
    return l;
}

// May be called before the tab is first shown: it fills the boxes itself and sets the flag,
// otherwise showEvent would fill them again and put today's month over the choice. setCurrentIndex
// does not emit activated, so no search starts from here. Month 0 would give index -1, which
// aramaSecenekleri reads as the current month.
void TPersMaasListe::fnk_DonemSec(int ay, int yil)
{
    if (!m_dolduruldu) {
        kutulariDoldur();
        m_dolduruldu = true;
    }
    ui->cbAy->setCurrentIndex(ay - 1);
    // A year the box does not hold gives -1, and the year selected before stays.
    const int i = ui->cbYil->findData(yil);
    if (i >= 0)
        ui->cbYil->setCurrentIndex(i);
}

// With an empty `alanlar` the ticks stay as they are; otherwise they are replaced, and names this
// screen does not offer have no effect.
void TPersMaasListe::fnk_AramaMetni(const QString& metin, const QStringList& alanlar)
{
    ui->edtArama->setText(metin);
    if (alanlar.isEmpty())
        return;
    for (int i = 0; i < ui->lstAlanlar->count(); ++i) {
        QListWidgetItem* it = ui->lstAlanlar->item(i);
        it->setCheckState(alanlar.contains(it->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}

// Takes a snapshot of the controls; the search and the accrual run both work from it, so they
// select people by the same conditions.
TMaasDurumArama TPersMaasListe::aramaSecenekleri() const
{
    TMaasDurumArama a;
    a.ay = ui->cbAy->currentData().toInt();
    a.yil = ui->cbYil->currentData().toInt();
    // An empty box has no current data, which converts to 0, so before the boxes are filled the
    // search falls back to today's month and year.
    if (a.ay < 1)
        a.ay = QDate::currentDate().month();
    if (a.yil < 1)
        a.yil = QDate::currentDate().year();
    a.aramaMetni = ui->edtArama->text();
    for (int i = 0; i < ui->lstAlanlar->count(); ++i)
        if (ui->lstAlanlar->item(i)->checkState() == Qt::Checked)
            a.alanlar << ui->lstAlanlar->item(i)->data(Qt::UserRole).toString();
    a.baglac = ui->cbBaglac->currentData().toString();
    a.grupId = ui->cbGrup->currentData().toInt();
    // The run has the currency and retirement controls hidden, so it leaves those two options at
    // their defaults and switches the retirement condition off.
    a.eskiKosulu = !m_tahakkuk;
    if (!m_tahakkuk) {
        a.paraBirimi = fnk_SeciliParaBirimi(ui->cbParaBirimi);
        a.eskiCari = ui->cbEskiCari->isChecked();
    }
    return a;
}

bool TPersMaasListe::tmrAramaTimer()
{
    // A search by button or Return may come while the timer is pending; stopping it prevents a
    // second, identical search.
    tmrArama->stop();
    const TMaasDurumArama a = aramaSecenekleri();
    bool metinKosuluVar = false;
    bool tamam;
    {
        const BekleImleci bekle;
        tamam = fnk_MaasDurumAc(AdoMaasDurum, a, &metinKosuluVar);
    }
    // The find panel is told whether the statement already carried a text condition. The run skips
    // this, so its grid shows exactly the people the statement returned.
    if (!m_tahakkuk)
        fnk_BulPaneliniDevret(ui->grdMaas, metinKosuluVar, a.aramaMetni);
    return tamam;
}

int TPersMaasListe::satirCariId() const
{
    return fnk_SatirDegeri(AdoMaasDurum, u"CARIID"_s);
}

// Passes the whole search as the way to reload, so the controls are read afresh and the month's
// figures are calculated again.
void TPersMaasListe::satiraDon(int cariId)
{
    fnk_SatirdaYenidenAc(AdoMaasDurum, u"CARIID"_s, cariId, [this] { tmrAramaTimer(); });
}

void TPersMaasListe::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TPersMaasListe::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_dolduruldu) {
        kutulariDoldur();
        m_dolduruldu = true;
    }
    // The saved layout is loaded first; read-only mode and the amount format follow, so the
    // current settings have the last word over the stored ones.
    TFonk::CxIniKaydetYukle(ui->grdMaas, m_gridDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(ui->grdMaas, itSaltOkunur);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : { u"PRS_MAAS"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s,
             u"ttBuAyToplamTaahhut"_s, u"HSB_Borc"_s, u"HSB_Alacak"_s })
        ui->grdMaas->setColumnDisplayFormat(f, tutar);
    fnk_SekmeBasliginiYaz(this);
    // Starting the timer instead of searching directly lets the tab appear before the statement
    // runs.
    tmrArama->start();
}

void TPersMaasListe::closeEvent(QCloseEvent* event)
{
    // Stopped so that a pending search does not run for a tab that has just been closed.
    tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdMaas, m_gridDosyasi, u"KAYDET"_s);
    event->accept();
}
