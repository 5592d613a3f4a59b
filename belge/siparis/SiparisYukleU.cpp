// "Sipariş Yükle": see SiparisYukleU.h. The rules are in SiparisFaturalandirKurallari.h.
#include "belge/siparis/SiparisYukleU.h"

#include "belge/fatura/FaturaYukleOrtak.h"
#include "belge/siparis/SiparisDurum.h"
#include "core/ui/Dialogs.h"
#include "core/ui/IsaretKolonu.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "platform/ui/GridColumnEditor.h"
#include "ui_SiparisYukleU.h"

#include <QScreen>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set on first use by frmSiparisYukle and cleared by the destructor, so a deleted window is
// followed by a new one instead of a dangling pointer.
TfrmSiparisYukle* g_frmSiparisYukle = nullptr;

// "FATURALANDIRMA DURUMU": the stored status as "-", "KISMEN" or "TÜMÜ" (empty counts as 0).
class DurumYazisi : public ui::ComboColumnEditor {
public:
    QVariant displayText(const QVariant& value) const override { return fnk_SiparisDurumMetni(value.toInt()); }
};

} // namespace

TfrmSiparisYukle& frmSiparisYukle()
{
    if (!g_frmSiparisYukle)
        g_frmSiparisYukle = new TfrmSiparisYukle;
    return *g_frmSiparisYukle;
}

// Returns the stored function by reference, so assigning to it changes how every later
// fnk_showForm shows the window.
TfrmSiparisYukle::Gosterici& TfrmSiparisYukle::gosterici()
{
    // Centres by subtracting the window's own centre from the screen's: a 900x600 window in a free
    // area of 1920x1040 at the origin moves to 959-449, 519-299, which is 510, 220.
    static Gosterici g = [](TfrmSiparisYukle& f) {
        if (const QScreen* ekran = f.screen())
            f.move(ekran->availableGeometry().center() - f.rect().center());
        // Blocks until the window closes, so the caller can read eklendi() as soon as fnk_showForm
        // returns.
        f.exec();
    };
    return g;
}

TfrmSiparisYukle::TfrmSiparisYukle(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSiparisYukle>())
    , m_durumYazisi(std::make_unique<DurumYazisi>())
{
    ui->setupUi(this);
    setObjectName(u"frmSiparisYukle"_s);
    setModal(true);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    ui::DataGrid* g = ui->grdSiparisler;
    g->setDataSet(&yukleme.siparisler);
    g->setFindPanelVisible(false);
    // Enter and a double click choose nothing here: only "FATURAYA EKLE" adds.
    m_isaret = fnk_YukleIsaretKolonu(g, &yukleme.siparisler, u"SIPARISID"_s);

    m_zamanlayici = new QTimer(this);
    m_zamanlayici->setSingleShot(true);
    m_zamanlayici->setInterval(50);
    fnk_ZamanlayiciyaBagla(m_zamanlayici, this, [this] { fnk_SiparisleriListele(); });
    connect(ui->btnFaturayaEkle, &QPushButton::clicked, this, &TfrmSiparisYukle::btnFaturayaEkleClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

TfrmSiparisYukle::~TfrmSiparisYukle()
{
    // A window constructed separately, not through frmSiparisYukle, must not clear the shared
    // pointer.
    if (g_frmSiparisYukle == this)
        g_frmSiparisYukle = nullptr;
}

int TfrmSiparisYukle::fnk_showForm(int vFaturaID)
{
    // Reset before the invoice is loaded, so an opening that fails does not leave the previous
    // opening's result in eklendi().
    m_eklendi = false;
    m_isaret->temizle();
    if (!fnk_SiparisYuklemeFaturaAc(yukleme, vFaturaID)) {
        Dialogs::message(u"Fatura Bulunamadı!"_s);
        return 0;
    }
    fnk_BelgeAlanlariniGoster(yukleme.fatura,
        { { ui->edtFUnvan, u"UNVAN"_s }, { ui->edtFEvrakNo, u"EVRAKNO"_s }, { ui->edtFTarih, u"TARIH"_s } });
    gosterici()(*this);
    return 0;
}

void TfrmSiparisYukle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is read from the event loop after the show event, so the window is not held back by
    // the query.
    m_zamanlayici->start();
}

void TfrmSiparisYukle::fnk_SiparisleriListele()
{
    m_zamanlayici->stop();
    // Ticks made on the previous list must not carry over to the rows about to be read.
    m_isaret->temizle();
    const QString mesaj = fnk_SiparisYuklemeListele(yukleme);
    kolonlariKur();
    // Shown last, so the grid already has its columns when the message box blocks.
    if (!mesaj.isEmpty())
        Dialogs::message(mesaj);
}

void TfrmSiparisYukle::kolonlariKur()
{
    ui::DataGrid* g = ui->grdSiparisler;
    fnk_YukleListesiniKur(g, yukleme.siparisler, m_isaret,
        { { u"FATURALANDI_DURUMID"_s, u"FATURALANDIRMA DURUMU"_s, 150 }, { u"ISLEMKODU"_s, u"İŞLEM TÜRÜ"_s, 80 },
            { u"EVRAKNO"_s, u"SİPARİŞ NO"_s, 140 }, { u"TARIH"_s, u"TARİH"_s, 90 },
            { u"UNVAN"_s, u" FİRMA ÜNVAN/ ADI"_s, 230 }, { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 110 },
            { u"PARABIRIMID"_s, u"PB"_s, 45 } });
    // The grid gets a plain pointer; the editor stays owned by m_durumYazisi.
    g->setColumnEditor(u"FATURALANDI_DURUMID"_s, m_durumYazisi.get());
}

void TfrmSiparisYukle::btnFaturayaEkleClick()
{
    if (!yukleme.fatura.active() || yukleme.fatura.isEmpty())
        return;
    const QList<int> idler = fnk_YukleIsaretliIdler(yukleme.siparisler, m_isaret, u"SIPARISID"_s);
    // Disabled during the call, so a second click cannot start adding the same orders again.
    ui->btnFaturayaEkle->setEnabled(false);
    const bool tamam = fnk_SiparisleriFaturayaEkle(yukleme.fatura.fieldByName(u"FATURAID"_s)->asInteger(), idler);
    ui->btnFaturayaEkle->setEnabled(true);
    // On failure the window stays open with its ticks, and m_eklendi keeps the false set at
    // opening.
    if (!tamam)
        return;
    // A successful call with no ticked order still closes the window, but eklendi() then reports
    // false.
    m_eklendi = !idler.isEmpty();
    close();
}
