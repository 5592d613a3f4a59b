// The invoice copy window: see FaturaKopyalaU.h. The rules are in FaturaKopyalaKurallari.h.
#include "belge/fatura/FaturaKopyalaU.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKopyalaGiris.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_FaturaKopyalaU.h"

#include <QHideEvent>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set by frmFaturaKopyala() on the first request and cleared by the destructor, so a deleted
// window is not handed out again and the next request builds a new one.
TfrmFaturaKopyala* g_frmFaturaKopyala = nullptr;

// The line grid's columns in order with their captions; every other column is hidden.
const struct {
    const char16_t* alan;
    const char16_t* baslik;
    int genislik;
} kKalemKolonlari[] = { { u"AKTAR", u"AKTAR", 60 }, { u"STOKADI", u"STOK ADI", 318 }, { u"MIKTAR2", u"MİKTAR", 90 },
    { u"STOKBIRIM2", u"BİRİM", 80 }, { u"BFIYAT2", u"BİRİM FİYAT", 110 } };

} // namespace

TfrmFaturaKopyala& frmFaturaKopyala()
{
    if (!g_frmFaturaKopyala)
        g_frmFaturaKopyala = new TfrmFaturaKopyala;
    return *g_frmFaturaKopyala;
}

void fnk_FaturaKopyalaKaydet()
{
    // The lambda asks for the window when it is called, not when it is registered: registering
    // builds no window, and an instance made later is found too.
    FaturaKopyalaGirisleri().fnkFaturaKopyala = [](int id) { frmFaturaKopyala().fnkFaturaKopyala(id); };
}

TfrmFaturaKopyala::Gosterici& TfrmFaturaKopyala::gosterici()
{
    // Initialised once and returned by reference, so a replacement stays in force for later
    // openings until the caller puts the old one back.
    static Gosterici g = [](TfrmFaturaKopyala& f) {
        // rect().center() is the window's middle in its own coordinates, so the difference is the
        // top-left corner. On a free area of 1920x1040 at 0,0 a window of 900x600 goes to
        // (959-449, 519-299) = (510, 220).
        if (const QScreen* ekran = f.screen())
            f.move(ekran->availableGeometry().center() - f.rect().center());
        f.show();
        f.raise();
        f.activateWindow();
    };
    return g;
}

TfrmFaturaKopyala::TfrmFaturaKopyala(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmFaturaKopyala>())
{
    ui->setupUi(this);
    setObjectName(u"frmFaturaKopyala"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    // The binder and the grid get the addresses of members of `kopya` once, here. Loading refills
    // those same objects in place, so a new invoice needs no new binding, only a refresh.
    m_binder = new ui::FieldBinder(&kopya.hedef, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtUnvan, u"UNVAN"_s);
    m_binder->bind(ui->edtAdres1, u"ADRES1"_s);
    m_binder->bind(ui->edtSehir1, u"SEHIR1"_s);
    m_binder->bind(ui->edtIlce1, u"ILCE1"_s);
    m_binder->bind(ui->edtVergiNo, u"VERGINO"_s);
    m_binder->bind(ui->edtVergiDairesi, u"VERGIDAIRESI"_s);

    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&kopya.kalemler);
    g->setEditMode(ui::GridEditMode::EditOnly);
    g->setFindPanelVisible(false);

    connect(ui->btnDevam1, &QPushButton::clicked, this, &TfrmFaturaKopyala::btnDevam1Click);
    connect(ui->btnDevam2, &QPushButton::clicked, this, &TfrmFaturaKopyala::btnDevam2Click);
    connect(ui->btnEvrakNo, &QPushButton::clicked, this, &TfrmFaturaKopyala::btnEvrakNoClick);
    connect(ui->btnCariSec, &QPushButton::clicked, this, &TfrmFaturaKopyala::btnCariSecClick);
    connect(ui->btnTamamla, &QPushButton::clicked, this, &TfrmFaturaKopyala::btnTamamlaClick);
    for (QPushButton* b : { ui->btnKapat1, ui->btnKapat2, ui->btnKapat3 })
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    // `toggled` comes from the button that goes off as well as from the one that goes on; testing
    // `b` makes one choice run one command. m_yukleniyor keeps out the signals that turuGoster()
    // causes itself.
    connect(ui->rbSatis, &QRadioButton::toggled, this, [this](bool b) {
        if (b && !m_yukleniyor)
            fnk_IslemTuruSec(0);
    });
    connect(ui->rbAlis, &QRadioButton::toggled, this, [this](bool b) {
        if (b && !m_yukleniyor)
            fnk_IslemTuruSec(1);
    });
    connect(ui->chkIade, &QCheckBox::toggled, this, [this](bool b) {
        if (!m_yukleniyor)
            fnk_IadeSec(b);
    });
}

TfrmFaturaKopyala::~TfrmFaturaKopyala()
{
    // The constructor is public, so other instances may exist beside the shared one; destroying
    // one of those must not clear the shared pointer.
    if (g_frmFaturaKopyala == this)
        g_frmFaturaKopyala = nullptr;
}

int TfrmFaturaKopyala::fnkFaturaKopyala(int vFaturaID)
{
    // The same window serves one invoice after another, so the buttons are enabled before the load
    // and do not depend on how the last run ended.
    etkinlestir(true);
    if (!fnk_FaturaKopyasiYukle(kopya, vFaturaID))
        return 0;
    kaynagiGoster();
    turuGoster();
    m_binder->refresh();
    ui::DataGrid* g = ui->grdKalemler;
    // The columns come from the query and are known only after the load, so all of them are hidden
    // and locked here first, and the table below then shows its own.
    for (const auto& f : kopya.kalemler.fields()) {
        g->setColumnVisible(f->fieldName(), false);
        g->setColumnReadOnly(f->fieldName(), true);
    }
    const TProgramAyarlari& a = Ayarlar();
    int sira = 0;
    // `sira` gives the position in table order: AKTAR goes to 0 and BFIYAT2 to 4. Reordering
    // kKalemKolonlari reorders the grid.
    for (const auto& k : kKalemKolonlari) {
        const QString alan = QString::fromUtf16(k.alan);
        g->setColumnVisible(alan, true);
        g->setColumnCaption(alan, QString::fromUtf16(k.baslik));
        g->setColumnWidth(alan, k.genislik);
        g->moveColumn(alan, sira++);
    }
    // The loop above locked this column too. The tick must stay editable, because the store skips
    // the lines whose AKTAR is off.
    g->setColumnReadOnly(u"AKTAR"_s, false);
    g->setColumnDisplayFormat(u"MIKTAR2"_s, a.EdtSayiFormatMiktar);
    g->setColumnDisplayFormat(u"BFIYAT2"_s, a.EdtSayiFormatTutar);
    sayfaGoster(Sayfa::Kaynak);
    gosterici()(*this);
    return 0;
}

TfrmFaturaKopyala::Sayfa TfrmFaturaKopyala::aktifSayfa() const
{
    // The enum value is used directly as the page index, here and in sayfaGoster(), so the pages
    // of pcMain must keep the order Kaynak, Hedef, Kalemler.
    return Sayfa(ui->pcMain->currentIndex());
}

void TfrmFaturaKopyala::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
}

void TfrmFaturaKopyala::kaynagiGoster()
{
    // The source is written out as plain text, not bound, so editing the target leaves page 1 as
    // it was loaded.
    const db::RowSet& k = kopya.kaynak;
    const TProgramAyarlari& a = Ayarlar();
    const auto yazi = [&k](const QString& alan) { return k.fieldByName(alan)->asString(); };
    const auto tutar = [&](const QString& alan) { return formatFloat(a.EdtSayiFormatTutar, k.fieldByName(alan)->asFloat()); };
    ui->edtKTarih->setText(k.fieldByName(u"TARIH"_s)->asDateTime().toString(fnk_TarihBicimiQt(a.edtTarihFormat)));
    ui->edtKSaat->setText(k.fieldByName(u"SAAT"_s)->asDateTime().toString(fnk_TarihBicimiQt(a.edtSaatFormat)));
    ui->edtKEvrakNo->setText(yazi(u"EVRAKNO"_s));
    ui->edtKUnvan->setText(yazi(u"UNVAN"_s));
    ui->edtKAdres->setText(yazi(u"ADRES1"_s));
    ui->edtKSehir->setText(yazi(u"SEHIR1"_s));
    ui->edtKIlce->setText(yazi(u"ILCE1"_s));
    ui->edtKVergiDairesi->setText(yazi(u"VERGIDAIRESI"_s));
    ui->edtKVergiNo->setText(yazi(u"VERGINO"_s));
    ui->lblKKDVTutar->setText(tutar(u"CALC_TOPKDVTUTAR"_s));
    ui->lblKIskonto->setText(tutar(u"CALC_TOPISKTUTAR"_s));
    ui->lblKFaturaTutari->setText(tutar(u"CALC_NETTUTAR"_s));
    const QString tur = fnk_KopyaKaynakTuru(k);
    ui->lblKaynakTur->setText(tur);
    // The text is empty when the header's HAREKETTURKODU is not 2; the label is then hidden
    // instead of standing blank.
    ui->lblKaynakTur->setVisible(!tur.isEmpty());
}

// The kind choice and the return tick from the target, the two entries labelled for it.
void TfrmFaturaKopyala::turuGoster()
{
    const db::RowSet& h = kopya.hedef;
    const bool iade = h.fieldByName(u"IADEFATURASI"_s)->asBoolean();
    const QStringList secenekler = fnk_KopyaTurSecenekleri(iade);
    // setChecked() emits `toggled` when the state changes. Without the flag, showing the target
    // would write back to it through fnk_KopyaTurSec and enter this method again.
    m_yukleniyor = true;
    ui->rbSatis->setText(secenekler.at(0));
    ui->rbAlis->setText(secenekler.at(1));
    (h.fieldByName(u"ISLEMKODU"_s)->asInteger() == 1 ? ui->rbAlis : ui->rbSatis)->setChecked(true);
    ui->chkIade->setChecked(iade);
    m_yukleniyor = false;
}

void TfrmFaturaKopyala::btnDevam1Click()
{
    sayfaGoster(Sayfa::Hedef);
}

void TfrmFaturaKopyala::btnDevam2Click()
{
    // fnk_FaturaKopyalaTamamla repeats this check, since the number can still be emptied after
    // page 3 was reached.
    if (const QString m = fnk_KopyaNoKontrolu(kopya.hedef); !m.isEmpty()) {
        Dialogs::message(m);
        return;
    }
    sayfaGoster(Sayfa::Kalemler);
}

void TfrmFaturaKopyala::fnk_IslemTuruSec(int islemKodu)
{
    // The return tick is passed on as it stands. Going from 0 to 1 empties EVRAKNO in the target,
    // while choosing the code it already has keeps the number.
    fnk_KopyaTurSec(kopya.hedef, islemKodu, kopya.hedef.fieldByName(u"IADEFATURASI"_s)->asBoolean());
    turuGoster();
}

void TfrmFaturaKopyala::fnk_IadeSec(bool iade)
{
    // The side stays the same, so the number is kept; the captions of both choices depend on the
    // tick, hence the turuGoster() after it.
    fnk_KopyaTurSec(kopya.hedef, kopya.hedef.fieldByName(u"ISLEMKODU"_s)->asInteger(), iade);
    turuGoster();
}

void TfrmFaturaKopyala::btnEvrakNoClick()
{
    // Before the first successful load the target is closed and has no row to number.
    if (kopya.hedef.active())
        fnk_FaturaNoVer(kopya.hedef);
}

void TfrmFaturaKopyala::btnCariSecClick()
{
    // Leaving the picker without a choice keeps the target's account. The choice is handled in its
    // own method, so it can be run without the picker.
    if (const auto secim = fnk_TekCariSec(QString()))
        fnk_CariSecildi(secim->cariId);
}

void TfrmFaturaKopyala::fnk_CariSecildi(int cariId)
{
    if (kopya.hedef.active())
        fnk_CariBasligaKopyala(kopya.hedef, cariId, false);
}

void TfrmFaturaKopyala::btnTamamlaClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    // A reference, not a copy: the account and date read after the store come from the same row
    // that was stored.
    const db::RowSet& h = kopya.hedef;
    if (!h.active() || h.isEmpty())
        return;
    tfFaturaBaslik b;
    b.ft_IslemKodu = h.fieldByName(u"ISLEMKODU"_s)->asInteger();
    b.ft_IadeFaturasi = h.fieldByName(u"IADEFATURASI"_s)->asBoolean();
    // The new invoice opens in the invoice form, so its kind must be open to the user.
    if (!EkranKaydi().frmFaturaGiris.izinli(b, faitDuzelt))
        return;
    // Storing asks a question and shows messages before it returns. With the button and the grid
    // off, a second copy cannot be started and the ticks cannot change in the meantime.
    etkinlestir(false);
    const int yeniId = fnk_FaturaKopyalaTamamla(kopya);
    etkinlestir(true);
    // No number, a "no" and a failed store all end here. The window stays open with its data, so
    // the user can correct it and try again.
    if (yeniId <= 0)
        return;
    // `b` was filled with the kind alone for the permission test; the form needs the stored id,
    // account and date as well.
    b.ft_FaturaID = yeniId;
    b.ft_CariID = h.fieldByName(u"CARIID"_s)->asInteger();
    b.ft_tarih = h.fieldByName(u"TARIH"_s)->asDateTime();
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(b, faitDuzelt);
    close();
}

void TfrmFaturaKopyala::etkinlestir(bool etkin)
{
    ui->btnTamamla->setEnabled(etkin);
    ui->grdKalemler->setEnabled(etkin);
}

void TfrmFaturaKopyala::hideEvent(QHideEvent* event)
{
    // "KAPAT", the title bar's close and Esc all end here.
    etkinlestir(true);
    QDialog::hideEvent(event);
}
