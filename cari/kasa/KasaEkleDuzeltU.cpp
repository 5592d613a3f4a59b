// The cash account card: see KasaEkleDuzeltU.h. The rules are in cari/kasa/KasaKurallari.h.
#include "cari/kasa/KasaEkleDuzeltU.h"

#include "cari/kasa/KasaKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_KasaEkleDuzeltU.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// One card serves every caller, so whatever the last use left on it, such as the page, tabs and
// balance, is still there. fnk_Hazirla clears that at the start of each opening.
TfrmKasaEkleDuzelt& frmKasaEkleDuzelt()
{
    static TfrmKasaEkleDuzelt* instance = new TfrmKasaEkleDuzelt;
    return *instance;
}

TfrmKasaEkleDuzelt::TfrmKasaEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmKasaEkleDuzelt>())
{
    fnk_KasaAlanlariKur(adoKasa);
    fnk_KasaBakiyeAlanlariKur(adoBakiye);

    ui->setupUi(this);
    setObjectName(u"frmKasaEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoKasa, this);
    // The cash page and the bank page have separate boxes for code, name, description and address,
    // bound to the same four fields. fnk_Hazirla shows one of the two pages, and a single save
    // routine serves both.
    const std::pair<QLineEdit*, const char16_t*> metinler[] = {
        { ui->edtKasaKodu, u"KASAKODUTXT" },
        { ui->edtKasaAdi, u"KASABANKAADI" },
        { ui->edtAciklama, u"ACIKLAMA" },
        { ui->edtAdres, u"ADRES1" },
        { ui->edtBankaKodu, u"KASAKODUTXT" },
        { ui->edtBankaAdi, u"KASABANKAADI" },
        { ui->edtBankaAciklama, u"ACIKLAMA" },
        { ui->edtBankaAdres, u"ADRES1" },
        { ui->edtBankaSube, u"BANKASUBE" },
        { ui->edtBankaHesapNo, u"BANKAHESAPNO" },
        { ui->edtBanka, u"BANKAADI" },
        { ui->edtIbanNo, u"IBANNO" },
    };
    for (const auto& [e, ad] : metinler)
        m_binder->bind(e, QString::fromUtf16(ad));
    m_binder->bind(ui->chkEskiKayit, u"ESKIKASABANKA"_s);

    ui::DataGrid* g = ui->grdBakiye;
    g->setDataSet(&adoBakiye);
    fnk_GridKolonlariniKur(g,
        { { u"PARABIRIMID"_s, u"BİRİM"_s, 60 }, { u"GIRENTUTAR"_s, u"GİREN"_s, 120 },
            { u"CIKANTUTAR"_s, u"ÇIKAN"_s, 120 }, { u"KALANTUTAR"_s, u"KALAN"_s, 120 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmKasaEkleDuzelt::btnKaydetClick);
    connect(ui->btnKasaKodVer, &QPushButton::clicked, this, &TfrmKasaEkleDuzelt::btnKodVerClick);
    connect(ui->btnBankaKodVer, &QPushButton::clicked, this, &TfrmKasaEkleDuzelt::btnKodVerClick);
    for (QPushButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    // btnKaydetClick returns nothing, so the guard learns the outcome from the page: only a
    // successful save moves the card to the result page. Showing that page for another reason
    // would make the guard take unsaved data as saved.
    m_koruma = new TFormKorumasi(this, { &adoKasa }, [this] {
        btnKaydetClick();
        return aktifSayfa() == Sayfa::Sonuc;
    });
}

TfrmKasaEkleDuzelt::~TfrmKasaEkleDuzelt() = default;

// A record being inserted counts even if the dataset reports itself empty. Without any record the
// result is 0.
int TfrmKasaEkleDuzelt::kasaId() const
{
    return adoKasa.active() && (!adoKasa.isEmpty() || adoKasa.state() == db::RowSet::State::Insert)
        ? adoKasa.fieldByName(u"KASABANKAID"_s)->asInteger()
        : 0;
}

TfrmKasaEkleDuzelt::Sayfa TfrmKasaEkleDuzelt::aktifSayfa() const
{
    // The cast relies on the values of Sayfa following the page order of pcMain, so reordering the
    // pages means changing the enum too.
    return Sayfa(ui->pcMain->currentIndex());
}

QString TfrmKasaEkleDuzelt::baslik() const
{
    return ui->lblBaslik->text();
}

QStringList TfrmKasaEkleDuzelt::gorunenSekmeler() const
{
    QStringList out;
    for (int i = 0; i < ui->pcGiris->count(); ++i)
        if (ui->pcGiris->isTabVisible(i))
            out << ui->pcGiris->tabText(i);
    return out;
}

void TfrmKasaEkleDuzelt::sekmeGoster(QWidget* sekme, bool goster)
{
    // Hiding keeps the tab in the widget, so indexOf still finds it the next time. Removing it
    // would break that lookup.
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(sekme), goster);
}

QString TfrmKasaEkleDuzelt::fnk_HSBKasaBakiye(int vKasaBankaID, int vKasaBankaTurID, bool vTarihFiltre,
    const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih, const QString& vPB)
{
    // The leading :: selects the free function. Without it the method would call itself without
    // end.
    return ::fnk_HSBKasaBakiye(vKasaBankaID, vKasaBankaTurID, vTarihFiltre, vBaslaTarih, vBitisTarih, vPB);
}

int TfrmKasaEkleDuzelt::fnk_KasaBankaSil(int iKasaBankaID)
{
    return fnk_KasaBankaSilKurali(iKasaBankaID);
}

// Sets up the card without showing it, and returns false when there is nothing to show. The steps
// run from clearing the last use, through loading or creating the record, to choosing the tabs
// that suit its kind.
bool TfrmKasaEkleDuzelt::fnk_Hazirla(int vKasaBankaID, int vKasaBankaTurKodu, tfFormAcIT vFormAcIT)
{
    for (const QString& alan : { u"GIRENTUTAR"_s, u"CIKANTUTAR"_s, u"KALANTUTAR"_s })
        ui->grdBakiye->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    // After a save the card was left on the result page, so it has to go back to the entry page.
    ui->pcMain->setCurrentWidget(ui->tsGiris);
    for (QWidget* s : { ui->tsBakiye, ui->tsGenel, ui->tsBanka, ui->tsBankaEk })
        sekmeGoster(s, false);
    adoBakiye.close();

    const bool yeni = vFormAcIT == faitYeniEkle;
    const bool duzelt = vFormAcIT == faitDuzelt;
    if (!fnk_KasaBul(adoKasa, yeni ? 0 : vKasaBankaID, !yeni && !duzelt))
        return false;
    int tur = vKasaBankaTurKodu;
    if (yeni) {
        fnk_KasaYeni(adoKasa, tur);
    } else if (duzelt) {
        if (adoKasa.isEmpty()) {
            Dialogs::message(u"Düzeltilecek Kasa/Banka Bulunamadı"_s);
            return false;
        }
        // When editing, the stored kind replaces the one passed in: a call with kbtKasa for a
        // record stored as kbtPos still opens the bank tabs.
        tur = adoKasa.fieldByName(u"KASABANKATURU"_s)->asInteger();
        sekmeGoster(ui->tsBakiye, true);
        // Needs the record loaded above, since the balance query takes its id and kind from it.
        fnk_BakiyeHesapla();
    }
    if (yeni || duzelt) {
        // Only kbtKasa uses the general tab. The other kinds share the two bank tabs.
        const bool kasa = tur == kbtKasa;
        sekmeGoster(ui->tsGenel, kasa);
        sekmeGoster(ui->tsBanka, !kasa);
        sekmeGoster(ui->tsBankaEk, !kasa);
        ui->pcGiris->setCurrentWidget(kasa ? ui->tsGenel : ui->tsBanka);
        ui->lblBaslik->setText(fnk_KasaBaslik(tur, yeni));
        setWindowTitle(ui->lblBaslik->text());
    }
    // The guard starts last, when the record is loaded and a new one has its starting values, so
    // preparing the card comes before what it watches.
    m_koruma->baslat();
    return true;
}

// If the card cannot be prepared, the caller gets back the id it passed in. Otherwise the result
// is the id of the record on the card, however the dialog was closed.
int TfrmKasaEkleDuzelt::fnk_FormShow(int vKasaBankaID, int vKasaBankaTurKodu, tfFormAcIT vFormAcIT)
{
    if (!fnk_Hazirla(vKasaBankaID, vKasaBankaTurKodu, vFormAcIT))
        return vKasaBankaID;
    modalGoster();
    return kasaId();
}

void TfrmKasaEkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

void TfrmKasaEkleDuzelt::btnKaydetClick()
{
    // A refused save leaves the entry page open with the typed values, so the user can correct
    // them.
    if (fnk_KasaKaydet(adoKasa))
        ui->pcMain->setCurrentWidget(ui->tsSonuc);
}

void TfrmKasaEkleDuzelt::btnKodVerClick()
{
    // Both code buttons arrive here. Without a record there is no field to put a code into, so the
    // click does nothing.
    if (adoKasa.active() && (!adoKasa.isEmpty() || adoKasa.state() == db::RowSet::State::Insert))
        fnk_KasaKoduVer(adoKasa);
}

// The date filter is off, so today's date only fills the two date parameters. The kind is read
// from adoKasa without a check, so a record must be loaded first; fnk_Hazirla makes sure of that
// before calling.
void TfrmKasaEkleDuzelt::fnk_BakiyeHesapla()
{
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    const QString sql = ::fnk_HSBKasaBakiye(kasaId(), adoKasa.fieldByName(u"KASABANKATURU"_s)->asInteger(), false,
        bugun, bugun, ProgramInfo.paraBirimInfo.ParaBirimID);
    veriseti::ac(adoBakiye, { sql, {} });
}
