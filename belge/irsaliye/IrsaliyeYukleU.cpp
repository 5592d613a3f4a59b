// "İrsaliye Yükle": see IrsaliyeYukleU.h. The rules are in IrsaliyeFaturalandirKurallari.h.
#include "belge/irsaliye/IrsaliyeYukleU.h"

#include "belge/fatura/FaturaYukleOrtak.h"
#include "core/ui/Dialogs.h"
#include "core/ui/IsaretKolonu.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_IrsaliyeYukleU.h"

#include <QScreen>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Offers notes for one invoice and links the ticked ones, with both datasets held in yukleme.
// fnk_showForm loads the invoice and shows the window, showEvent starts the timer, and its step
// fnk_IrsaliyeleriListele fills the grid. btnFaturayaEkleClick then passes the invoice id and the
// ticked ids to the linking rule; a failure there leaves the window open with its ticks. This
// pointer holds the shared instance.
TfrmIrsaliyeYukle* g_frmIrsaliyeYukle = nullptr;

QString islemTuru(int islemKodu)
{
    return islemKodu == 0 ? u"Giden İrsaliye"_s : u"Gelen İrsaliye"_s;
}

} // namespace

TfrmIrsaliyeYukle& frmIrsaliyeYukle()
{
    // A pointer that the destructor resets, unlike a static object, lets a new window be built
    // after the old one was deleted.
    if (!g_frmIrsaliyeYukle)
        g_frmIrsaliyeYukle = new TfrmIrsaliyeYukle;
    return *g_frmIrsaliyeYukle;
}

TfrmIrsaliyeYukle::Gosterici& TfrmIrsaliyeYukle::gosterici()
{
    // Returned by reference, so a caller can replace the function for later openings.
    static Gosterici g = [](TfrmIrsaliyeYukle& f) {
        // Subtracting the window's own centre turns the screen's centre into a top left corner: on
        // a 1920x1080 area at 0,0 an 800x600 window goes to 959-399, 539-299, that is 560,240.
        // Without a screen it stays where it is.
        if (const QScreen* ekran = f.screen())
            f.move(ekran->availableGeometry().center() - f.rect().center());
        f.exec();
    };
    return g;
}

TfrmIrsaliyeYukle::TfrmIrsaliyeYukle(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmIrsaliyeYukle>())
{
    ui->setupUi(this);
    setObjectName(u"frmIrsaliyeYukle"_s);
    setModal(true);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    ui::DataGrid* g = ui->grdIrsaliyeler;
    g->setDataSet(&yukleme.irsaliyeler);
    g->setFindPanelVisible(false);
    // Enter and a double click choose nothing here: only "FATURAYA EKLE" links.
    m_isaret = fnk_YukleIsaretKolonu(g, &yukleme.irsaliyeler, u"IRSALIYEID"_s);
    // The candidates are free notes: their status column stays empty.
    fnk_MetinKolonuEkle(g, u"FATURALANDIRMA DURUM"_s, [](const db::DatasetModel&, int) { return QVariant(); });
    fnk_MetinKolonuEkle(g, u"İŞLEM TÜRÜ"_s, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
        // Null has to be caught here, since toInt would make it 0 and label the row outgoing.
        return kod.isNull() ? QVariant() : QVariant(islemTuru(kod.toInt()));
    });

    m_zamanlayici = new QTimer(this);
    m_zamanlayici->setSingleShot(true);
    m_zamanlayici->setInterval(50);
    fnk_ZamanlayiciyaBagla(m_zamanlayici, this, [this] { fnk_IrsaliyeleriListele(); });
    connect(ui->btnFaturayaEkle, &QPushButton::clicked, this, &TfrmIrsaliyeYukle::btnFaturayaEkleClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

TfrmIrsaliyeYukle::~TfrmIrsaliyeYukle()
{
    // A window built directly, not through frmIrsaliyeYukle, leaves the shared pointer alone.
    if (g_frmIrsaliyeYukle == this)
        g_frmIrsaliyeYukle = nullptr;
}

int TfrmIrsaliyeYukle::fnk_showForm(int vFaturaID)
{
    // Reset before the invoice is loaded, so that an opening that fails does not report the
    // previous one's success.
    m_eklendi = false;
    m_isaret->temizle();
    if (!fnk_IrsaliyeYuklemeFaturaAc(yukleme, vFaturaID)) {
        Dialogs::message(u"Fatura Bulunamadı!"_s);
        return 0;
    }
    fnk_BelgeAlanlariniGoster(yukleme.fatura,
        { { ui->edtFUnvan, u"UNVAN"_s }, { ui->edtFEvrakNo, u"EVRAKNO"_s }, { ui->edtFTarih, u"TARIH"_s } });
    // The default function returns when the window closes, so the invoice boxes are filled before
    // it.
    gosterici()(*this);
    return 0;
}

void TfrmIrsaliyeYukle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_zamanlayici->start();
}

void TfrmIrsaliyeYukle::fnk_IrsaliyeleriListele()
{
    // The method can also be called directly; stopping the timer keeps a pending step from reading
    // the list a second time.
    m_zamanlayici->stop();
    m_isaret->temizle();
    const QString mesaj = fnk_IrsaliyeYuklemeListele(yukleme);
    kolonlariKur();
    // Shown after the columns are set up, because a message box would hold up that step.
    if (!mesaj.isEmpty())
        Dialogs::message(mesaj);
}

void TfrmIrsaliyeYukle::kolonlariKur()
{
    fnk_YukleListesiniKur(ui->grdIrsaliyeler, yukleme.irsaliyeler, m_isaret,
        { { u"FATURALANDIRMA DURUM"_s, u"FATURALANDIRMA DURUM"_s, 150 }, { u"İŞLEM TÜRÜ"_s, u"İŞLEM TÜRÜ"_s, 110 },
            { u"EVRAKNO"_s, u"IRSALIYE NO"_s, 140 }, { u"TARIH"_s, u"TARİH"_s, 90 },
            { u"UNVAN"_s, u" FİRMA ÜNVAN/ ADI"_s, 230 }, { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 110 },
            { u"PARABIRIMID"_s, u"PB"_s, 45 } });
}

void TfrmIrsaliyeYukle::btnFaturayaEkleClick()
{
    if (!yukleme.fatura.active() || yukleme.fatura.isEmpty())
        return;
    const QList<int> idler = fnk_YukleIsaretliIdler(yukleme.irsaliyeler, m_isaret, u"IRSALIYEID"_s);
    // Disabled during the call, so a second click cannot start another link if the call opens a
    // dialog.
    ui->btnFaturayaEkle->setEnabled(false);
    const bool tamam = fnk_IrsaliyeleriFaturayaEkle(yukleme.fatura.fieldByName(u"FATURAID"_s)->asInteger(), idler);
    ui->btnFaturayaEkle->setEnabled(true);
    if (!tamam)
        return;
    // If the call succeeds with nothing ticked, the window closes but eklendi() stays false.
    m_eklendi = !idler.isEmpty();
    close();
}
