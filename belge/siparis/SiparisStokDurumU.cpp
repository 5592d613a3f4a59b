// "Sipariş Stok Durumu": the search controls feed the statement of SiparisRaporKurallari.h; a
// row opens its order through the registry.
#include "belge/siparis/SiparisStokDurumU.h"

#include "belge/siparis/SiparisListeKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "ui_SiparisStokDurumU.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both the key and the caption of the computed column: kolonlariKur registers the column and lays
// it out under this text, so both uses must stay the same.
const QString kSiparisStokDurumIslemTuru = u"İŞLEM TÜRÜ"_s;

// The fields FormShow gives the quantity format of the settings; the MIKTAR2 ones are included
// although the column layout does not name them.
const QStringList& miktarAlanlari()
{
    static const QStringList a { u"SIP_MIKTAR"_s, u"SIP_MIKTAR2"_s, u"SUM_MIKTAR_FTRLANAN"_s,
        u"SUM_MIKTAR2_FTRLANAN"_s, u"KALAN_MIKTAR_FTRLANACAK"_s, u"KALAN_MIKTAR2_FTRLANACAK"_s };
    return a;
}

} // namespace

TfrmSiparisStokDurum& frmSiparisStokDurum()
{
    // Held by pointer and not deleted, so no widget destructor runs during static destruction,
    // when the application object may already be gone.
    static TfrmSiparisStokDurum* instance = new TfrmSiparisStokDurum;
    return *instance;
}

TfrmSiparisStokDurum::TfrmSiparisStokDurum(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmSiparisStokDurum>())
{
    setObjectName(u"frmSiparisStokDurum"_s);
    // The fields are declared before the grid is bound, so the columns can be set up while the
    // dataset is still closed.
    fnk_SiparisStokDurumAlanlariKur(ADOStokSipDurum);
    ui->setupUi(this);
    listeGridiniAyarla(ui->DBGCxCariHareket);
    // One timer serves the first show and the typing; when it fires it runs the same method as the
    // two search buttons.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });

    ui->btnAramaYap->setIcon(fnk_Ikon(this, u"system-search"_s, QStyle::SP_FileDialogContentsView));
    ui->btnSipariseGit->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);
    ui->EdtAraBul->installEventFilter(this);

    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmSiparisStokDurum::fnk_AramaYap);
    connect(ui->btnAra, &QPushButton::clicked, this, &TfrmSiparisStokDurum::fnk_AramaYap);
    connect(ui->btnSipariseGit, &QToolButton::clicked, this, &TfrmSiparisStokDurum::btnSipariseGitClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmSiparisStokDurum::btnDisaAktarClick);
    connect(ui->btnYazdir, &QToolButton::clicked, this, &TfrmSiparisStokDurum::btnYazdirClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmSiparisStokDurum::btnKapatClick);

    ui->DBGCxCariHareket->setDataSet(&ADOStokSipDurum);
    kolonlariKur();
}

// Defaulted here because the unique_ptr needs the complete Ui class to delete it, and the header
// only forward-declares that class.
TfrmSiparisStokDurum::~TfrmSiparisStokDurum() = default;

void TfrmSiparisStokDurum::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxCariHareket;
    // The text is worked out from the row's operation code whenever the grid asks for it; the
    // column has to exist before the layout below names it.
    fnk_MetinKolonuEkle(g, kSiparisStokDurumIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_SiparisIslemTuru(m.fieldValue(row, u"JNSIPB_ISLEMKODU"_s));
    });
    // The visible columns fit a 1280-wide window.
    fnk_KolonDuzeniKur(g,
        { { kSiparisStokDurumIslemTuru, kSiparisStokDurumIslemTuru, 130 },
            { u"JNSIPB_SIPARISNO"_s, u"SİPARİŞ NO"_s, 125 }, { u"JNSIPB_SIPTARIH"_s, u"SİPARİŞ T."_s, 80 },
            { u"JNSTK_STOKADI"_s, u"STOK ADI"_s, 175 }, { u"JNCR_UNVAN"_s, u"CARİ ADI/ÜNVAN"_s, 175 },
            { u"KALAN_MIKTAR"_s, u"STOK MİKTARI"_s, 80 }, { u"SIP_MIKTAR"_s, u"TOPLAM SİPARİŞ MİKTARI"_s, 125 },
            { u"SUM_MIKTAR_FTRLANAN"_s, u"ÖNCEDEN FATURALANMIŞ"_s, 115 },
            { u"KALAN_MIKTAR_FTRLANACAK"_s, u"KALAN FATURALANACAK MİKTAR"_s, 170 } });
}

// The formats are read from the settings on each call, so a changed setting is picked up the next
// time this runs. The search itself is left to the timer.
void TfrmSiparisStokDurum::FormShow()
{
    ui::DataGrid* g = ui->DBGCxCariHareket;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    for (const QString& f : miktarAlanlari())
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
    g->setColumnDisplayFormat(u"JNSIPB_SIPTARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    // Only the first show fills in the current month, with the date box unticked; later shows keep
    // the range and the tick the user left.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        const TTarihAraligi ay = fnk_BuAy();
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
    }
    if (!tmrArama->isActive())
        tmrArama->start();
}

// Starts the timer only when it is idle, so typing cannot postpone a search. Keys released at 0,
// 200 and 450 ms share the search at 500 ms, which reads the text as it stands then; a key at 600
// ms starts a new wait.
bool TfrmSiparisStokDurum::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease && !tmrArama->isActive())
        tmrArama->start();
    // The event is passed on, so the text box still handles the key itself.
    return QWidget::eventFilter(watched, event);
}

TSiparisStokDurumArama TfrmSiparisStokDurum::aramaSecenekleri() const
{
    TSiparisStokDurumArama a;
    a.metin = ui->EdtAraBul->text();
    a.unvanAra = ui->cbCariUnvan->isChecked();
    a.evrakNoAra = ui->cbEvrakNo->isChecked();
    a.stokAdiAra = ui->cbStokAdi->isChecked();
    // With neither the second nor the first button checked, the value falls back to 0, which means
    // all operations.
    a.islem = ui->RDIslemTuru2->isChecked() ? 2 : ui->RDIslemTuru1->isChecked() ? 1 : 0;
    a.tarih = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmSiparisStokDurum::fnk_AramaYap()
{
    // A button may start the search while the timer is still waiting; stopping it avoids running
    // the same search again moments later.
    tmrArama->stop();
    const BekleImleci imlec;
    fnk_SiparisStokDurumAc(ADOStokSipDurum, aramaSecenekleri());
}

void TfrmSiparisStokDurum::btnSipariseGitClick()
{
    tfFaturaBaslik b;
    // The order's id travels in the field named for an invoice id, since the entry screen is
    // opened with the shared header structure.
    b.ft_FaturaID = fnk_SatirDegeri(ADOStokSipDurum, u"SIPARISID"_s);
    ekran::ac(EkranKaydi().frmSiparisGiris, b, faitDuzelt);
}

void TfrmSiparisStokDurum::btnYazdirClick()
{
    Dialogs::message(fnk_SiparisRaporuYazdirilamaz());
}
