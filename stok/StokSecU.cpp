// The stock picker's wiring: the controls give the search options, the shared stock search
// statement (StokArama.h) does the rest. The check column's marks are keyed by card.
#include "stok/StokSecU.h"

#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/CokluSecim.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/IsaretKolonu.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokBakiye.h"
#include "stok/StokKartGiris.h"
#include "ui_StokSecU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kStokSecLayoutDosyasi = u"stok-sec1.ini"_s;

// Kept at file level rather than inside frmStokSEC(), so frmStokSECOlusturuldu() can ask whether
// the picker exists without creating it.
TfrmStokSEC* g_frmStokSEC = nullptr;

// memDBSTok's columns, filled and declared.
const QStringList& secimAlanlari()
{
    // Each name must exist both in adoStokSec and in memDBSTok: fnk_SecimUygula() reads the value
    // from the first and writes it to the second under the same name. A column added here must
    // therefore be declared in the constructor too.
    static const QStringList a { u"STOKID"_s, u"STOKKODUTXT"_s, u"BARKOD"_s, u"STOKADI"_s, u"STOKBIRIM"_s,
        u"STOKBIRIMKODU"_s, u"ALISFIYAT1"_s, u"SATISFIYAT1"_s, u"PERK_SATISFIYAT"_s };
    return a;
}

// A control of a search form by its name.
template <typename T> T* kontrol(const QWidget* form, const char16_t* ad)
{
    // Gives null when the form has no child of that type and name. fnk_StokAramaSecenekOku() uses
    // the result directly, so a form passed to it must carry the controls it asks for, with
    // matching types.
    return form->findChild<T*>(QString::fromUtf16(ad));
}

} // namespace

void fnk_StokAramaKutulariKur(QComboBox* alanKutusu, QComboBox* veVeya)
{
    auto* alanlar = new CokluSecim(alanKutusu, u"Arama Kriteri seçin"_s);
    // Only the first field starts ticked, so the order of fnk_StokAramaAlanlari() decides the
    // default search column.
    bool ilk = true;
    for (const TStokAramaAlani& a : fnk_StokAramaAlanlari()) {
        alanlar->ekle(a.baslik, a.kolon, ilk);
        ilk = false;
    }
    // The order counts: fnk_StokAramaSecenekOku() recognises VEYA by its index, 1.
    veVeya->addItem(u"VE"_s);
    veVeya->addItem(u"VEYA"_s);
}

bool fnk_StokAramaAc(db::Dataset& d, const QString& sql, const QVariantList& params)
{
    // The list is closed before its connection, statement and parameters are replaced, so rows of
    // the previous search are not left standing under the new statement.
    d.close();
    // Bound again to the main connection of the moment (a company change opens a new one).
    d.setConnection(nullptr);
    d.setSql(sql);
    d.setParams(params);
    // Qt keeps override cursors on a stack, so each one set needs its own restore; the result is
    // held in a variable so that the restore comes before the return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool acik = TFonkDB::fnk_tblOPEN(d);
    QApplication::restoreOverrideCursor();
    return acik;
}

TStokAramaSecenek fnk_StokAramaSecenekOku(const QWidget* form)
{
    TStokAramaSecenek s;
    s.stokTuru = kontrol<QComboBox>(form, u"cbStokTuru")->currentData().toInt();
    s.metin = kontrol<QLineEdit>(form, u"EdtAraBul")->text();
    s.kolonlar = fnk_IsaretliDegerler(kontrol<QComboBox>(form, u"cbara_alanlist"));
    // Everything but index 1 means AND, including -1 for a box without a selection.
    s.ve = kontrol<QComboBox>(form, u"cbara_AndOr")->currentIndex() != 1;
    s.eskiStok = kontrol<QCheckBox>(form, u"CBEskiStokGoster")->isChecked();
    s.sikKullanilan = kontrol<QCheckBox>(form, u"CbSikKullanilan")->isChecked();
    s.grupId = kontrol<QComboBox>(form, u"cbAra_GrupList")->currentData().toInt();
    // The box index is cast straight to the enum, so the entries from fnk_KalanMiktarDurumlari()
    // must keep the enum's order. An index of -1, no selection, is raised to 0.
    s.durum = TKalanMiktarDurumu(qMax(0, kontrol<QComboBox>(form, u"cbAra_KalanMiktar")->currentIndex()));
    // With the box unticked the range keeps its default value, and the dates standing in the two
    // editors have no effect.
    if (kontrol<QCheckBox>(form, u"CBFiltreKayitTarih")->isChecked())
        s.aralik = { kontrol<ui::DateEdit>(form, u"dtBaslaTarih")->date(),
            kontrol<ui::DateEdit>(form, u"dtBitisTarih")->date() };
    return s;
}

bool fnk_StokFormAramasi(QWidget* form, db::Dataset& d, TStokSorgusu sorgu, QString* sqlMetni)
{
    // The options are read once, so the date warning and the statement are built from the same
    // values even though the controls can change later.
    const TStokAramaSecenek s = fnk_StokAramaSecenekOku(form);
    const QString uyari = fnk_StokBakiyeUyarisi(s.aralik);
    auto* etiket = form->findChild<QLabel*>(u"lblTarihUyari"_s);
    etiket->setText(uyari);
    etiket->setVisible(!uyari.isEmpty());
    QVariantList params;
    // The query builder returns the statement and fills params in the same call, so it has to run
    // before the open that uses both.
    const QString sql = sorgu(s, params);
    // Handed out before the open, so the caller has the text even when the statement fails.
    if (sqlMetni)
        *sqlMetni = sql;
    return fnk_StokAramaAc(d, sql, params);
}

void fnk_StokKartKolonlariniAdlandir(ui::DataGrid* g)
{
    const struct {
        QString alan, baslik;
    } gizliler[] = {
        { u"KDVORAN"_s, u"KDV %"_s },
        { u"ESKISTOK"_s, u"ESKİ STOK"_s },
        { u"SIKKULLANILAN"_s, u"SIK KULLANILAN"_s },
        { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s },
        { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
        { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s },
        { u"STOKBIRIM"_s, u"BİRİM"_s },
    };
    for (const auto& k : gizliler)
        g->setColumnCaption(k.alan, k.baslik);
    // These columns are kept out of the column chooser, so a user cannot bring them into the grid;
    // the captions above are for the ones that can be shown.
    for (const QString& alan : { u"STOKTURKODU"_s, u"SILINDI"_s, u"SILINDI_TARIHSAAT"_s, u"BARKODTURID"_s,
             u"BARKODUZUNLUK"_s, u"BARKODMIKTARBOLEN"_s, u"GRUP_ID1"_s, u"GRUPADI1"_s, u"DEFAULT_ISLEMKODU"_s })
        g->setColumnCustomizable(alan, false);
}

void fnk_StokKartiEkleVeAra(QComboBox* stokTuru, int tur, db::Dataset& d, const std::function<bool()>& ara)
{
    if (!EkranKaydi().frmStokEkleDuzelt.izinli(0, faitYeniEkle))
        return;
    // Kind 0 opens the stock card dialog; any other value takes the service card route. Both give
    // the new card's id, and only a positive id is looked up in the list afterwards.
    const int id = tur == 0 ? StokKartGirisleri().fnk_ShowForm(0, faitYeniEkle).st_StokID
                            : StokKartGirisleri().fnk_HizmetKartiEkle();
    {
        // Without the blocker the index change would reach the form's own handler and start a
        // second search. The inner block ends the blocking before the search runs.
        const QSignalBlocker b(stokTuru); // the caller searches
        stokTuru->setCurrentIndex(stokTuru->findData(tur));
    }
    // The search stands first in the condition so that it runs even when no card came back; the
    // kind may have changed just above. The cursor is moved only on a list that opened and only
    // for a real id.
    if (ara() && id > 0)
        d.locate(u"STOKID"_s, id);
}

TfrmStokSEC& frmStokSEC()
{
    if (!g_frmStokSEC)
        g_frmStokSEC = new TfrmStokSEC;
    return *g_frmStokSEC;
}

bool frmStokSECOlusturuldu()
{
    return g_frmStokSEC != nullptr;
}

TfrmStokSEC::Gosterici& TfrmStokSEC::gosterici()
{
    static Gosterici g = [](TfrmStokSEC& f) { f.exec(); };
    return g;
}

TfrmStokSEC::TfrmStokSEC(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStokSEC>())
{
    // The fields must be declared before the grid is set up, because the loop further down walks
    // adoStokSec.fields() to make the columns read-only, long before the first search opens the
    // dataset.
    fnk_StokSecAlanlariKur(adoStokSec);
    using db::FieldType;
    memDBSTok.addField(u"STOKID"_s, FieldType::Integer);
    memDBSTok.addField(u"STOKKODUTXT"_s, FieldType::String, 100);
    memDBSTok.addField(u"BARKOD"_s, FieldType::String, 100);
    memDBSTok.addField(u"STOKADI"_s, FieldType::String, 255);
    memDBSTok.addField(u"STOKBIRIM"_s, FieldType::String, 50);
    memDBSTok.addField(u"STOKBIRIMKODU"_s, FieldType::String, 50);
    memDBSTok.addField(u"ALISFIYAT1"_s, FieldType::Float);
    memDBSTok.addField(u"SATISFIYAT1"_s, FieldType::Float);
    memDBSTok.addField(u"PERK_SATISFIYAT"_s, FieldType::Float);
    memDBSTok.addField(u"ACIKLAMA"_s, FieldType::String, 250);
    memDBSTok.addField(u"KDVORAN"_s, FieldType::Float);
    memDBSTok.addField(u"KDVDAHILALISFIYAT"_s, FieldType::Boolean);
    memDBSTok.addField(u"KDVDAHILSATISFIYAT"_s, FieldType::Boolean);
    memDBSTok.addField(u"KDVDAHILPERKSATISFIYAT"_s, FieldType::Boolean);
    memDBSTok.createDataSet();

    ui->setupUi(this);
    setObjectName(u"frmStokSEC"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    // The published pointer refers to the check box in the form itself, so it is valid only as
    // long as the dialog lives.
    cbSecimOK = ui->cbSecimOK;
    cbSecimOK->setVisible(false);

    fnk_StokAramaKutulariKur(ui->cbara_alanlist, ui->cbara_AndOr);
    // The item data, 0 for stock and 1 for service, is what secimAc() passes and stokTuruKoy()
    // looks up, so the entries may be reordered but their values may not change.
    ui->cbStokTuru->addItem(u"Stok Kartları"_s, 0);
    ui->cbStokTuru->addItem(u"Hizmet Kartları"_s, 1);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_KalanMiktar->addItems(fnk_KalanMiktarDurumlari());
    // The range is preset to the whole current month: in a 30-day month it runs from the 1st to
    // the 30th. It is set once, at construction, and takes effect only when the date filter is
    // ticked.
    const QDate bugun = QDate::currentDate();
    ui->dtBaslaTarih->setDate(QDate(bugun.year(), bugun.month(), 1));
    ui->dtBitisTarih->setDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    ui->pnlSecenekler->setVisible(false);
    ui->lblTarihUyari->setVisible(false);

    auto* ekle = new QMenu(ui->btnStokEkle);
    ekle->addAction(u"Stok Kartı EKle"_s, this, &TfrmStokSEC::fnk_StokKartiEkle)->setObjectName(u"mnStokKartiEkle"_s);
    ekle->addAction(u"Hizmet Kartı Ekle"_s, this, &TfrmStokSEC::fnk_HizmetKartiEkle)
        ->setObjectName(u"mnHizmetKartiEkle"_s);
    ui->btnStokEkle->setMenu(ekle);

    fnk_DugmeIkonlari(this,
        { { ui->btnAra, TDugmeIkonu::Ara }, { ui->btnStokEkle, TDugmeIkonu::Yeni },
            { ui->btnStokDuzelt, TDugmeIkonu::Duzelt }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    ui->btnSecimUygula->setIcon(
        QIcon::fromTheme(u"dialog-ok-apply"_s, style()->standardIcon(QStyle::SP_DialogApplyButton)));

    ui::DataGrid* grid = ui->grdStokSEC;
    grid->setDataSet(&adoStokSec);
    // The marks are stored under the key satirAnahtari() gives, not under the row number, so they
    // follow the card when the row order changes. The second callback lets the grid finish the
    // choice through the same path as the apply button.
    m_isaret = new TIsaretKolonu(
        grid, &adoStokSec, [this](int row) { return satirAnahtari(row); }, [this] { fnk_SecimUygula(); });
    fnk_StokKartKolonlariniAdlandir(grid);
    // The picker's own hidden columns the user can show.
    for (const auto& [alan, baslik] : std::initializer_list<std::pair<QString, QString>> {
             { u"STOKID"_s, u"STOK ID"_s },
             { u"STOKBIRIMKODU"_s, u"BİRİM KODU"_s },
             { u"KDVDAHILALISFIYAT"_s, u"ALIŞ KDV DAHİL"_s },
             { u"KDVDAHILSATISFIYAT"_s, u"SATIŞ KDV DAHİL"_s },
             { u"KDVDAHILPERKSATISFIYAT"_s, u"PERK. KDV DAHİL"_s },
             { u"HIZLISATIS_FAVORIYAP"_s, u"HIZLI SATIŞ"_s },
             { u"STOK_ICON_INDEX"_s, u"İKON"_s },
             { u"URLRESIM1"_s, u"RESİM"_s },
             { u"EKALAN1"_s, u"EK ALAN 1"_s },
             { u"EKALAN2"_s, u"EK ALAN 2"_s },
             { u"EKALAN3"_s, u"EK ALAN 3"_s },
             { u"EKALAN4"_s, u"EK ALAN 4"_s },
             { u"EKALAN5"_s, u"EK ALAN 5"_s },
         })
        grid->setColumnCaption(alan, baslik);
    for (const auto& f : adoStokSec.fields())
        grid->setColumnReadOnly(f->fieldName(), true);
    // Behind the check column.
    fnk_GridKolonlariniKur(grid,
        { { u"HSB_GRUPADI"_s, u"GRUP ADI"_s, 90 }, { u"STOKADI"_s, u"STOK ADI"_s, 220 },
            { u"ALISFIYAT1"_s, u"ALIŞ FİYATI"_s, 80 }, { u"SATISFIYAT1"_s, u"SATIŞ FİYATI"_s, 80 },
            { u"PERK_SATISFIYAT"_s, u"PERK.SATIŞ F."_s, 80 }, { u"HSB_GIRSTOKMIK"_s, u"GİREN MİK."_s, 70 },
            { u"HSB_CIKSTOKMIK"_s, u"ÇIKAN MİK."_s, 70 }, { u"CALC_KalanStokMik"_s, u"KALAN MİKTAR"_s, 80 },
            { u"CALC_StokDurumu"_s, u"STOK DURUMU"_s, 80 }, { u"STOKKODUTXT"_s, u"STOK KODU"_s, 85 },
            { u"BARKOD"_s, u"BARKOD"_s, 115 }, { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 150 } },
        1);
    // Edit-only, with every column but the check column read-only: only the ticks take input.
    TFonk::CxDuzenleme(grid, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(grid, QString());

    tmAra.setSingleShot(true);
    tmAra.setInterval(100);
    fnk_ZamanlayiciyaBagla(&tmAra, this, [this] {
        // fnk_AramaBaslat() ignores triggers while the timer is active, so it is stopped before
        // the search; a trigger that arrives during the search can then start the next one.
        tmAra.stop();
        fnk_AramaYap();
    });

    ui->EdtAraBul->installEventFilter(this);
    // Enter in the search box does not apply a choice; it only moves the focus to the list, where
    // the user can pick a row.
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, [this] { ui->grdStokSEC->view()->setFocus(); });
    // Group and kind start a search as soon as they change. The other options have no connection
    // here and are read from the controls when the next search runs.
    connect(ui->cbAra_GrupList, &QComboBox::currentIndexChanged, this, &TfrmStokSEC::fnk_AramaBaslat);
    connect(ui->cbStokTuru, &QComboBox::currentIndexChanged, this, &TfrmStokSEC::fnk_AramaBaslat);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmStokSEC::fnk_AramaBaslat);
    connect(ui->btnDigerSecenekler, &QToolButton::toggled, ui->pnlSecenekler, &QWidget::setVisible);
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &TfrmStokSEC::fnk_SecimUygula);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
    connect(ui->btnStokDuzelt, &QToolButton::clicked, this, &TfrmStokSEC::btnStokDuzeltClick);
}

TfrmStokSEC::~TfrmStokSEC() = default;

tfCariInfo TfrmStokSEC::fnk_StokSEC(const QString& vTitle, bool vSecimAcik)
{
    Q_UNUSED(vTitle); // the title stays "Listeden Stok Kartı Seçin"
    return secimAc(0, vSecimAcik);
}

tfCariInfo TfrmStokSEC::fnk_HizmetSEC(const QString& vTitle, bool vSecimAcik)
{
    Q_UNUSED(vTitle);
    return secimAc(1, vSecimAcik);
}

// Prepares the dialog before showing it. The kind is set first, so the search finds it; the flag
// is cleared, so a dialog closed without applying reads as no choice; the check column is set
// before the show, because fnk_AcilisHazirla() takes its visibility as the mode of this call. The
// returned value is always empty, so callers read fnk_Secim() or the published members.
tfCariInfo TfrmStokSEC::secimAc(int stokTuru, bool vSecimAcik)
{
    stokTuruKoy(stokTuru);
    cbSecimOK->setChecked(false);
    m_isaret->setGorunur(vSecimAcik);
    // Showing the dialog triggers this again through fnk_AcilisHazirla(). If the timer is still
    // running then, that second trigger is ignored and one search serves both.
    fnk_AramaBaslat();
    // A call while the dialog is already up only resets it and returns at once, since a second
    // exec() would nest modal loops.
    if (!isVisible())
        gosterici()(*this);
    return {};
}

void TfrmStokSEC::stokTuruKoy(int stokTuru)
{
    const QSignalBlocker b(ui->cbStokTuru); // the caller searches
    // Looked up by item data, not by position, so the kind stays right if the box is reordered.
    ui->cbStokTuru->setCurrentIndex(ui->cbStokTuru->findData(stokTuru));
}

// Collects both forms of the result: satir holds the list's current row, secilenler the ticked
// rows copied by fnk_SecimUygula(). It does not judge which one applies; a caller that finds
// secilenler empty falls back on satir, and should look at cbSecimOK first, because satir is
// filled even when nothing was applied.
TStokSecim TfrmStokSEC::fnk_Secim() const
{
    TStokSecim r;
    r.cbSecimOK = cbSecimOK->isChecked();
    if (adoStokSec.active() && !adoStokSec.isEmpty())
        for (const auto& f : adoStokSec.fields())
            r.satir.insert(f->fieldName().toUpper(), f->value());
    const db::MemDataset& m = memDBSTok;
    // Values are read by row number, so the dataset's own cursor does not have to be moved in this
    // const method.
    const auto deger = [&m](int row, const QString& ad) { return m.valueAt(row, m.fieldIndex(ad)); };
    for (int row = 0; m.active() && row < m.recordCount(); ++row) {
        tfStokInfo s;
        s.st_StokID = deger(row, u"STOKID"_s).toInt();
        s.st_StokKodu = deger(row, u"STOKKODUTXT"_s).toString();
        s.st_Barkod = deger(row, u"BARKOD"_s).toString();
        s.st_StokAdi = deger(row, u"STOKADI"_s).toString();
        s.st_StokBirim = deger(row, u"STOKBIRIM"_s).toString();
        s.st_StokBirimKodu = deger(row, u"STOKBIRIMKODU"_s).toString();
        s.st_AlisFiyat1 = deger(row, u"ALISFIYAT1"_s).toDouble();
        s.st_SatisFiyat1 = deger(row, u"SATISFIYAT1"_s).toDouble();
        s.st_PerkSatisFiyat1 = deger(row, u"PERK_SATISFIYAT"_s).toDouble();
        r.secilenler << s;
    }
    return r;
}

void TfrmStokSEC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fnk_AcilisHazirla();
}

void TfrmStokSEC::hideEvent(QHideEvent* event)
{
    // Saving on hide covers each way of closing the dialog, whether by the apply button, the close
    // button or a closing caller.
    TFonk::CxIniKaydetYukle(ui->grdStokSEC, kStokSecLayoutDosyasi, u"KAYDET"_s);
    QDialog::hideEvent(event);
}

void TfrmStokSEC::fnk_AcilisHazirla()
{
    ui::DataGrid* grid = ui->grdStokSEC;
    // The layout file knows nothing of the call: the check column follows the call, not the file.
    const bool coklu = m_isaret->gorunur();
    // The layout is loaded first and the settings of this call come after it. In the reverse
    // order, a saved layout could bring back the check column of an earlier call or quantity
    // columns this user may not see.
    TFonk::CxIniKaydetYukle(grid, kStokSecLayoutDosyasi, u"YUKLE"_s);
    m_isaret->setGorunur(coklu);
    for (const QString& alan : { u"ALISFIYAT1"_s, u"SATISFIYAT1"_s, u"PERK_SATISFIYAT"_s })
        grid->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    for (const QString& alan : { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s, u"CALC_KalanStokMik"_s })
        grid->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatMiktar);
    // The quantities are the stock area's figures: not shown, nor searched by, for a user its
    // rights close it to.
    const bool miktar = fnk_AlanRakamlariniGoster(
        grid, 301, { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s, u"CALC_KalanStokMik"_s, u"CALC_StokDurumu"_s });
    ui->lblKalanMiktar->setVisible(miktar);
    ui->cbAra_KalanMiktar->setVisible(miktar);
    // The filter is put back to its first entry along with being hidden; otherwise a choice made
    // earlier on this kept instance would go on narrowing the list with no visible cause.
    if (!miktar)
        ui->cbAra_KalanMiktar->setCurrentIndex(0);
    frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"StokGrup_1"_s);
    // The picker serves screens of every area: the card window only for users it is open to.
    ui->btnStokEkle->setVisible(EkranKaydi().frmStokEkleDuzelt.gorunur(0, faitYeniEkle));
    ui->btnStokDuzelt->setVisible(EkranKaydi().frmStokEkleDuzelt.gorunur(0, faitDuzelt));
    ui->EdtAraBul->setFocus();
    // Signals from refilling the group box also end in fnk_AramaBaslat(), so they share this one
    // timer run instead of causing searches of their own.
    fnk_AramaBaslat();
}

void TfrmStokSEC::fnk_AramaBaslat()
{
    // The first trigger fixes the moment of the search and later ones join it. Triggers at 0, 60
    // and 90 ms give one search at about 100 ms; one at 130 ms starts the next, at about 230 ms.
    // The controls are read when the timer fires, so the joined triggers are not lost.
    if (!tmAra.isActive())
        tmAra.start();
}

TStokAramaSecenek TfrmStokSEC::fnk_AramaSecenek() const
{
    return fnk_StokAramaSecenekOku(this);
}

bool TfrmStokSEC::fnk_AramaYap()
{
    // Cleared before the new rows arrive, so a card ticked under the old search cannot be applied
    // from the new one. The ticks are gone even if the statement then fails.
    m_isaret->temizle();
    return fnk_StokFormAramasi(this, adoStokSec, fnk_StokSecSorgusu);
}

// Gives 0 for a closed list and for a row outside it, so callers can pass a cursor position
// unchecked and test only for a positive id.
int TfrmStokSEC::satirId(int row) const
{
    if (!adoStokSec.active() || row < 0 || row >= adoStokSec.recordCount())
        return 0;
    return adoStokSec.valueAt(row, adoStokSec.fieldIndex(u"STOKID"_s)).toInt();
}

// Card 42 gives the key "42" wherever it stands in the list; a row without a card gives an empty
// key.
QString TfrmStokSEC::satirAnahtari(int row) const
{
    const int id = satirId(row);
    return id > 0 ? QString::number(id) : QString();
}

bool TfrmStokSEC::fnk_Isaretli(int row) const
{
    return m_isaret->isaretli(row);
}

void TfrmStokSEC::fnk_IsaretKoy(int row, bool isaretli)
{
    m_isaret->isaretKoy(row, isaretli);
}

void TfrmStokSEC::fnk_BaslikIsaretDegistir()
{
    m_isaret->baslikDegistir();
}

bool TfrmStokSEC::baslikIsareti() const
{
    return m_isaret->baslikIsareti();
}

void TfrmStokSEC::fnk_SecimUygula()
{
    // Emptied before anything else, because the instance is kept and the rows of an earlier
    // multiple choice would otherwise reach this caller. In a single choice the check column is
    // hidden, nothing is copied and the dataset stays empty.
    memDBSTok.emptyDataSet();
    if (m_isaret->gorunur() && adoStokSec.active()) {
        // The source column positions are looked up once, in the order of secimAlanlari(), so
        // kolonlar[i] and the i-th name always mean the same column in the copy loop.
        QList<int> kolonlar;
        for (const QString& ad : secimAlanlari())
            kolonlar << adoStokSec.fieldIndex(ad);
        for (int row = 0; row < adoStokSec.recordCount(); ++row) {
            if (!fnk_Isaretli(row))
                continue;
            memDBSTok.append();
            for (int i = 0; i < secimAlanlari().size(); ++i)
                memDBSTok.fieldByName(secimAlanlari()[i])->setValue(adoStokSec.valueAt(row, kolonlar[i]));
            memDBSTok.post();
        }
        // After the last append the cursor stands on the final row; callers that walk the dataset
        // start from the first.
        memDBSTok.first();
    }
    // Depends on the list having rows, not on ticks: with three rows and no tick the flag is set,
    // memDBSTok is empty and the current row counts as the choice.
    cbSecimOK->setChecked(adoStokSec.active() && !adoStokSec.isEmpty());
    // Closing comes last, because it ends the modal loop and hands control back to the caller, who
    // reads the flag and the rows straight away.
    close();
}

void TfrmStokSEC::fnk_StokKartiEkle()
{
    // The search is run directly rather than through the timer, since the new card is located in
    // the list as soon as it returns.
    fnk_StokKartiEkleVeAra(ui->cbStokTuru, 0, adoStokSec, [this] { return fnk_AramaYap(); });
}

void TfrmStokSEC::fnk_HizmetKartiEkle()
{
    fnk_StokKartiEkleVeAra(ui->cbStokTuru, 1, adoStokSec, [this] { return fnk_AramaYap(); });
}

void TfrmStokSEC::btnStokDuzeltClick()
{
    // A closed list gives -1, which satirId() turns into 0, so the check below also covers the
    // case without a current card.
    const int id = satirId(adoStokSec.active() ? adoStokSec.recNo() : -1);
    if (id <= 0 || !EkranKaydi().frmStokEkleDuzelt.izinli(id, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    kartDonusu(id);
}

// Reloads the list on the edited card without passing through fnk_AramaYap(), so this path does
// not clear the ticks. It runs from a button's slot, and an exception must not escape into Qt's
// event loop; it is reported inside the handler, while it is still the current one.
void TfrmStokSEC::kartDonusu(int stokId)
{
    try {
        TFonkDB::fnk_ReLoad_id(adoStokSec, u"STOKID"_s, stokId);
    } catch (...) {
        ui::reportCurrentException();
    }
}

// Typing is caught on key release, when the box already holds the new text: pressing "a" goes on
// to the box, and its release starts the timer. Keys that only move or confirm are left out, so
// they do not cause a search.
bool TfrmStokSEC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        const bool gezinme = tus == Qt::Key_Down || tus == Qt::Key_Up || tus == Qt::Key_PageDown
            || tus == Qt::Key_PageUp || tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Tab;
        if (event->type() == QEvent::KeyRelease && !gezinme) {
            fnk_AramaBaslat();
        } else if (event->type() == QEvent::KeyPress && tus == Qt::Key_Down) {
            // From the box down into the list, on its current row.
            ui->grdStokSEC->view()->setFocus();
            // The press is consumed here, so the search box does not handle the Down key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
