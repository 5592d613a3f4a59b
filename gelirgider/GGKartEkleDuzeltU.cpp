// The income and expense card form: see GGKartEkleDuzeltU.h. The rules are in
// gelirgider/GGKartKurallari.h.
#include "gelirgider/GGKartEkleDuzeltU.h"

#include "cari/CariSEC1U.h"
#include "core/Tutar.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GrupListU.h"
#include "core/ui/ModalGoster.h"
#include "gelirgider/GGKartKurallari.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_GGKartEkleDuzeltU.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

TfrmGG_KartEkleDuzelt& frmGG_KartEkleDuzelt()
{
    // Not deleted at exit, so no static destructor runs on a widget after the application object
    // is gone.
    static TfrmGG_KartEkleDuzelt* instance = new TfrmGG_KartEkleDuzelt;
    return *instance;
}

TfrmGG_KartEkleDuzelt::TfrmGG_KartEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmGG_KartEkleDuzelt>())
{
    // The fields have to exist before the binder below ties the controls to them by name.
    fnk_GGKartAlanlariKur(adoKart);
    adoGrup.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrup.addField(u"GRUPADI"_s, db::FieldType::String, 100);
    // A group chosen in the box brings its name along.
    connect(&adoKart, &db::RowSet::fieldChanged, this, [this](int i) {
        // The signal comes for a change in any field of the card, so the index check comes first.
        // It also stops the handler from going round again when it writes GRUPADI1 itself. Without
        // a loaded group list there is no name to look up.
        if (i != adoKart.fieldIndex(u"GRUP_ID1"_s) || !adoGrup.active())
            return;
        const int grup = adoKart.field(i)->asInteger();
        const int idAlan = adoGrup.fieldIndex(u"GRUP_ID"_s), adAlan = adoGrup.fieldIndex(u"GRUPADI"_s);
        // Looks the id up in the loaded groups: with GRUP_ID1 set to 7, the name of the row whose
        // GRUP_ID is 7 is copied. When no row matches, the old name stays.
        for (int r = 0; r < adoGrup.recordCount(); ++r)
            if (adoGrup.valueAt(r, idAlan).toInt() == grup) {
                adoKart.fieldByName(u"GRUPADI1"_s)->setValue(adoGrup.valueAt(r, adAlan));
                return;
            }
    });

    ui->setupUi(this);
    setObjectName(u"frmGG_KartEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    ui->lblUyari->setText(fnk_GGBagliCariUyarisi());
    fnk_TutarKutusuKur(ui->edtTutar);

    m_binder = new ui::FieldBinder(&adoKart, this);
    m_binder->bind(ui->edtKartKodu, u"STOKKODUTXT"_s);
    m_binder->bind(ui->edtBarkod, u"BARKOD"_s);
    m_binder->bind(ui->edtStokAdi, u"STOKADI"_s);
    m_binder->bind(ui->cbGrup, u"GRUP_ID1"_s, &adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);
    m_binder->bind(ui->edtTutar, u"GG_TUTAR"_s);
    m_binder->bind(ui->chkHerAy, u"GG_HERAYYAPILIR"_s);
    m_binder->bind(ui->spnTahakkukGunu, u"GG_TAHAKKUKGUNU"_s);
    m_binder->bind(ui->spnOdemeGunu, u"GG_ODEMEGUNU"_s);
    m_binder->bind(ui->edtBagliCari, u"BAGLICARIUNVAN"_s);

    // Pairs each button with its member function, so a new command needs just one more line here.
    const std::pair<QAbstractButton*, void (TfrmGG_KartEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmGG_KartEkleDuzelt::btnKaydetClick },
        { ui->btnTakipNo, &TfrmGG_KartEkleDuzelt::btnTakipNoClick },
        { ui->btnGGGruplari, &TfrmGG_KartEkleDuzelt::btnGGGruplariClick },
        { ui->btnCariSec, &TfrmGG_KartEkleDuzelt::btnCariSecClick },
        { ui->btnCariTemizle, &TfrmGG_KartEkleDuzelt::btnCariTemizleClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    for (QAbstractButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
    // The guard gets the form's save as a callback. It reports true only after the card was
    // stored, and then the result page is already showing.
    m_koruma = new TFormKorumasi(this, { &adoKart }, [this] {
        if (!fnk_GGKartKaydet(adoKart))
            return false;
        sayfaGoster(Sayfa::Sonuc);
        return true;
    });
}

TfrmGG_KartEkleDuzelt::~TfrmGG_KartEkleDuzelt() = default;

TfrmGG_KartEkleDuzelt::Sayfa TfrmGG_KartEkleDuzelt::aktifSayfa() const
{
    // The cast relies on the pages of pcMain standing in the order of the enum: Giris at index 0,
    // Sonuc at index 1. sayfaGoster() relies on the same order.
    return Sayfa(ui->pcMain->currentIndex());
}

int TfrmGG_KartEkleDuzelt::kartTarafi() const
{
    // A loaded or newly started card decides its side itself; the side asked for at opening serves
    // only when there is no row. The Insert state is tested separately so that a row not yet saved
    // counts as well. An income card opened with code 1 still gets the income groups.
    if (adoKart.active() && (!adoKart.isEmpty() || adoKart.state() == db::RowSet::State::Insert))
        return adoKart.fieldByName(u"DEFAULT_ISLEMKODU"_s)->asInteger();
    return m_islemKodu;
}

void TfrmGG_KartEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    // The entry page is bound to the card by the binder, but the result labels are not, so they
    // are filled from the card on each visit. A card without a number leaves the second label
    // blank.
    if (s != Sayfa::Sonuc)
        return;
    ui->lblSonucAd->setText(adoKart.fieldByName(u"STOKADI"_s)->asString());
    const QString takip = adoKart.fieldByName(u"BARKOD"_s)->asString();
    ui->lblSonucBilgi->setText(takip.isEmpty() ? QString() : u"Abone No/ Seri No : "_s + takip);
    ui->btnSonucKapat->setFocus();
}

bool TfrmGG_KartEkleDuzelt::fnk_Hazirla(int StokID, int xIslemKodu, bool yeni)
{
    // Set before anything else because kartTarafi() falls back on it when the card has no row.
    m_islemKodu = xIslemKodu;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsGenel);
    // Drops what an earlier opening left unsaved before the data set is read again.
    adoKart.cancel();
    // For a new card the given StokID is ignored and id 0 is asked for, which opens the data set
    // so that fnk_GGKartYeni() can append to it.
    if (!fnk_GGKartBul(adoKart, yeni ? 0 : StokID))
        return false;
    if (yeni)
        fnk_GGKartYeni(adoKart, xIslemKodu);
    const TGGKartBaslik b = fnk_GGKartBaslik(xIslemKodu);
    setWindowTitle(b.pencere);
    ui->lblBaslik->setText(b.baslik);
    // The card's type and the account caption follow the card's own side, while the window titles
    // above follow the side asked for.
    ui->edtKartTuru->setText(kartTarafi() != 0 ? u"GİDER KARTI"_s : u"GELİR KARTI"_s);
    ui->lblBagliCari->setText(
        kartTarafi() != 0 ? u"Giderin Yapılacağı Cari Hesap"_s : u"Gelirin Yapılacağı Cari Hesap"_s);
    // Needs the card in place, since the groups are chosen by kartTarafi().
    fnk_GrupYukle();
    // Comes after the row, its defaults and the groups are in, just as btnKaydetClick() and
    // btnGGGruplariClick() call it after a successful save.
    m_koruma->baslat();
    ui->edtStokAdi->setFocus();
    return true;
}

int TfrmGG_KartEkleDuzelt::sonuc() const
{
    if (!adoKart.active() || adoKart.isEmpty())
        return 0;
    return adoKart.fieldByName(u"STOKID"_s)->asInteger();
}

int TfrmGG_KartEkleDuzelt::fnkGGKartEKLE(int StokID, int xIslemKodu)
{
    if (!fnk_Hazirla(StokID, xIslemKodu, true))
        return 0;
    fnk_ModalGoster(*this, pencereGoster);
    // An unsaved new card is dropped with the window.
    adoKart.cancel();
    // A saved card is still the data set's row after the cancel, so its id comes back; when
    // nothing was saved the row is gone and the result is 0.
    return sonuc();
}

int TfrmGG_KartEkleDuzelt::fnkGGKartDUZELT(int StokID, int xIslemKodu)
{
    if (!fnk_Hazirla(StokID, xIslemKodu, false))
        return 0;
    // When the query ran but found no card, the window is not shown and the result is 0.
    if (!adoKart.isEmpty())
        fnk_ModalGoster(*this, pencereGoster);
    adoKart.cancel();
    return sonuc();
}

bool TfrmGG_KartEkleDuzelt::fnk_GrupYukle()
{
    return fnk_GGGrupAc(adoGrup, kartTarafi());
}

void TfrmGG_KartEkleDuzelt::btnKaydetClick()
{
    // Checks the boxes before the save; F5 comes through here too, so both ways are held to the
    // same check.
    if (!fnk_KutularGecerli(this))
        return;
    if (fnk_GGKartKaydet(adoKart)) {
        m_koruma->baslat();
        sayfaGoster(Sayfa::Sonuc);
    }
}

void TfrmGG_KartEkleDuzelt::btnTakipNoClick()
{
    fnk_GGTakipNoVer(adoKart);
}

void TfrmGG_KartEkleDuzelt::btnGGGruplariClick()
{
    TfrmGrupList& g = frmGrupList();
    g.fnk_ShowForm(fnk_GGGrupTuru(kartTarafi()));
    // The row the group window was left on becomes the card's group, and the card is saved at
    // once. For a new card this means it is stored before KAYDET is pressed, and closing the
    // window afterwards no longer drops it.
    if (adoKart.active() && g.adoGrupList.active() && !g.adoGrupList.isEmpty()) {
        fnk_GGKartGrupKoy(adoKart, g.adoGrupList.fieldByName(u"GRUP_ID"_s)->asInteger(),
            g.adoGrupList.fieldByName(u"GRUPADI"_s)->asString());
        if (fnk_GGKartKaydet(adoKart))
            m_koruma->baslat();
    }
    // Reloaded whether or not a group was taken, because groups may have been added, renamed or
    // deleted in the other window.
    fnk_GrupYukle();
}

void TfrmGG_KartEkleDuzelt::btnCariSecClick()
{
    if (!adoKart.active())
        return;
    // Without a choice the optional is empty and the linked account stays as it was.
    if (const std::optional<TCariSecimi> c = fnk_TekCariSec(u"Cari Seçin"_s))
        fnk_GGBagliCariKoy(adoKart, c->cariId, c->unvan);
}

void TfrmGG_KartEkleDuzelt::btnCariTemizleClick()
{
    // Account id 0 with an empty title is how a card without a linked account is written.
    if (adoKart.active())
        fnk_GGBagliCariKoy(adoKart, 0, QString());
}

void TfrmGG_KartEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && aktifSayfa() == Sayfa::Giris) {
        btnKaydetClick();
        return;
    }
    // Enter in a text box moves to the next control, so a card can be filled in from the keyboard.
    // Passed on to QDialog, the key could press the default button instead.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && aktifSayfa() == Sayfa::Giris
        && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
