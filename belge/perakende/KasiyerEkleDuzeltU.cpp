// The cashier card window: see KasiyerEkleDuzeltU.h. The rules are in KasiyerKartKurallari.h.
#include "belge/perakende/KasiyerEkleDuzeltU.h"

#include "belge/perakende/KasiyerKartKurallari.h"
#include "cari/CariBakiye.h"
#include "cari/KartPenceresi.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_KasiyerEkleDuzeltU.h"

#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

// Edits one cashier card, held as the record of adoCari, and shows its balances once it is saved.
// fnk_ShowForm prepares the card through fnk_Hazirla, runs the window modally and returns the
// card's id, name and address. The save button, F5, the group choice, the picture upload and the
// form guard share one save function, fnk_KasiyerKartKaydet. While a card is loading m_yukleniyor
// silences the field checks; afterwards the password box is emptied, the picture is shown and the
// guard is started again, in that order.
TfrmKasiyerEkleDuzelt::TfrmKasiyerEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmKasiyerEkleDuzelt>())
{
    setObjectName(u"frmKasiyerEkleDuzelt"_s);
    fnk_KasiyerKartAlanlariKur(adoCari);
    // Set before any record can be added, so that a new card starts with these defaults.
    adoCari.onNewRecord = fnk_KasiyerKartVarsayilanlari;
    adoGrup.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrup.addField(u"GRUPADI"_s, db::FieldType::String, 100);
    fnk_GrupAdiBagla(this, adoCari, adoGrup);
    fnk_BakiyeOzetAlanlariKur(adoBakiye);

    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoCari, this);
    fnk_KartKutulariniBagla(m_binder, this);
    new TMaskeliTelefon(ui->edtTel2, &adoCari, u"TEL2"_s, u"0(999)000-0000;_"_s, &m_yukleniyor);
    // The box lists GRUPADI from adoGrup and stores the chosen GRUP_ID in the card's GRUP_ID1.
    m_binder->bind(ui->cbGrup, u"GRUP_ID1"_s, &adoGrup, u"GRUP_ID"_s, u"GRUPADI"_s);
    m_binder->bind(ui->edtKasiyerKullanici, u"KASIYER_USERNAME"_s);
    // The password is never shown, not even as its hash: the box starts empty, and what is typed
    // there replaces the stored one at the save (an emptied box keeps it).
    ui->edtKasiyerSifre->setPlaceholderText(u"Değiştirmek için yeni şifreyi yazın"_s);
    // textEdited fires for typing but not for clear(), so emptying the box in sifreKutusunuBosalt
    // writes nothing into the card.
    connect(ui->edtKasiyerSifre, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!adoCari.active() || (adoCari.isEmpty() && adoCari.state() != db::RowSet::State::Insert))
            return;
        // A card that is just being viewed must enter edit mode before a field is set; one in edit
        // or insert mode is already there.
        if (adoCari.state() == db::RowSet::State::Browse)
            adoCari.edit();
        // m_sifre holds the value the card was loaded with. Typing "ab" puts "ab" in the field,
        // and erasing both letters puts the loaded value back.
        adoCari.fieldByName(u"KASIYER_PASSWORD"_s)->setValue(t.isEmpty() ? m_sifre : t);
    });
    m_binder->bind(ui->chkKasiyerModu, u"KASIYER_MODUACIK"_s);

    ui->grdSonuc->setDataSet(&adoBakiye);
    fnk_OzetSutunlari(ui->grdSonuc,
        { { u"PARABIRIMID", u"BİRİM", 60 }, { u"CALC_BORCBAKIYE", u"BORÇ BAKİYESİ", 110 },
            { u"CALC_ALACAKBAKIYE", u"ALACAK BAKİYESİ", 115 }, { u"SENET_BORC", u"SENET BORCU", 100 },
            { u"SENET_ALACAK", u"SENET ALACAĞI", 105 }, { u"CEK_BORC", u"ÇEK BORCU", 95 },
            { u"CEK_ALACAK", u"ÇEK ALACAĞI", 95 } });

    const std::pair<QAbstractButton*, void (TfrmKasiyerEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmKasiyerEkleDuzelt::btnKaydetClick },
        { ui->btnKodVer, &TfrmKasiyerEkleDuzelt::btnKodVerClick },
        { ui->btnPersonelGruplar, &TfrmKasiyerEkleDuzelt::btnPersonelGruplarClick },
        { ui->btnResimYukle, &TfrmKasiyerEkleDuzelt::btnResimYukleClick },
        { ui->btnResimTemizle, &TfrmKasiyerEkleDuzelt::btnResimTemizleClick },
        { ui->btnYazdir, &TfrmKasiyerEkleDuzelt::btnYazdirClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    for (QAbstractButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);

    fnk_AlanKontrolleriniKur(this, [this](TCariKontrolAlani a) { return alanKontrol(a); });
    m_koruma = new TFormKorumasi(this, { &adoCari }, [this] { return fnk_KasiyerKartKaydet(adoCari); });
}

// Defined here because deleting the Ui object needs its complete type, which the header of the
// form supplies.
TfrmKasiyerEkleDuzelt::~TfrmKasiyerEkleDuzelt() = default;

TfrmKasiyerEkleDuzelt::Sayfa TfrmKasiyerEkleDuzelt::aktifSayfa() const
{
    // The page index is cast straight to Sayfa, and sayfaGoster casts back, so the enum values
    // must follow the order of the pages in pcMain.
    return Sayfa(ui->pcMain->currentIndex());
}

void TfrmKasiyerEkleDuzelt::sekmeSec(int i)
{
    ui->pcGiris->setCurrentIndex(i);
}

void TfrmKasiyerEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
    // The page is filled anew each time it is shown. It needs a card that is already saved, since
    // the balance query is built on its CARIID.
    if (s == Sayfa::Sonuc) {
        ui->lblSonucUnvan->setText(adoCari.fieldByName(u"UNVAN"_s)->asString());
        ui->lblSonucAdres->setText(fnk_KartAdresi(adoCari));
        // The saved card's balance per currency, which the printed card reads too.
        adoBakiye.close();
        adoBakiye.setConnection(nullptr);
        adoBakiye.setSql(fnk_HSBCariBakiye(adoCari.fieldByName(u"CARIID"_s)->asInteger(), false, {}, {}, QString()));
        TFonkDB::fnk_tblOPEN(adoBakiye);
    }
}

int TfrmKasiyerEkleDuzelt::fnk_CariBul(int CariID)
{
    // Loading changes the fields; with the flag down those changes could set off alanKontrol,
    // which would call this method again.
    m_yukleniyor = true;
    // Unsaved entries of the present card are dropped before the other one is read.
    adoCari.cancel();
    fnk_KasiyerKartBul(adoCari, CariID);
    m_yukleniyor = false;
    sifreKutusunuBosalt();
    fnk_KartResmiGoster(adoCari, ui->imgResim);
    m_koruma->baslat();
    return 0;
}

bool TfrmKasiyerEkleDuzelt::fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT)
{
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsGenel);
    // Keeps the previous card's balances from staying in the grid and the print.
    adoBakiye.close();
    // The search runs for a new card too. Finding nothing is an error for faitDuzelt alone.
    const bool bulundu = fnk_KasiyerKartBul(adoCari, CariID);
    if (vFormAcIT == faitDuzelt && !bulundu) {
        m_yukleniyor = false;
        // A closed dataset means that the query itself failed, so the "not found" message would
        // give the wrong reason.
        if (adoCari.active())
            Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        adoCari.close();
        return false;
    }
    fnk_GrupYukle();
    // Adding with an id other than 0 makes no new record: the card found under that id is shown
    // instead.
    if (vFormAcIT == faitYeniEkle && CariID == 0)
        fnk_KasiyerKartYeni(adoCari);
    m_yukleniyor = false;
    sifreKutusunuBosalt();
    fnk_KartResmiGoster(adoCari, ui->imgResim);
    m_koruma->baslat();
    ui->edtUnvan->setFocus();
    // Also false for a new card whose dataset could not be opened; fnk_ShowForm then shows no
    // window.
    return adoCari.active();
}

tfCariInfo TfrmKasiyerEkleDuzelt::fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT)
{
    tfCariInfo r;
    // The caller gets the structure's default values when the card could not be prepared.
    if (!fnk_Hazirla(CariID, vFormAcIT))
        return r;
    fnk_ModalGoster(*this, pencereGoster);
    // A new card never saved has no id.
    if (adoCari.active() && !adoCari.isEmpty() && adoCari.state() != db::RowSet::State::Insert) {
        r.ck_CariID = adoCari.fieldByName(u"CARIID"_s)->asInteger();
        r.ck_Unvan = adoCari.fieldByName(u"UNVAN"_s)->asString();
        r.ck_Adres = adoCari.fieldByName(u"ADRES1"_s)->asString();
    }
    return r;
}

bool TfrmKasiyerEkleDuzelt::fnk_GrupYukle()
{
    adoGrup.close();
    adoGrup.setConnection(nullptr);
    adoGrup.setSql(fnk_CariGrupSorgusu(adoGrup));
    adoGrup.setParams({ QString::fromUtf16(kKasiyerGrupTuru) });
    return TFonkDB::fnk_tblOPEN(adoGrup);
}

void TfrmKasiyerEkleDuzelt::sifreKutusunuBosalt()
{
    // An empty dataset still holds a card while a record is being inserted. Without a card there
    // is no field to read, and the kept password becomes empty.
    const bool var = adoCari.active() && (!adoCari.isEmpty() || adoCari.state() == db::RowSet::State::Insert);
    m_sifre = var ? adoCari.fieldByName(u"KASIYER_PASSWORD"_s)->asString() : QString();
    ui->edtKasiyerSifre->clear();
}

void TfrmKasiyerEkleDuzelt::btnKaydetClick()
{
    // After a failed save the entry page stays open with what was typed.
    if (!fnk_KasiyerKartKaydet(adoCari))
        return;
    // The save may have changed KASIYER_PASSWORD. Without reading it again, typing and then
    // erasing in the box would bring back the password from before the save.
    sifreKutusunuBosalt();
    sayfaGoster(Sayfa::Sonuc);
}

void TfrmKasiyerEkleDuzelt::btnKodVerClick()
{
    if (adoCari.active())
        fnk_KasiyerKoduVer(adoCari);
}

void TfrmKasiyerEkleDuzelt::btnPersonelGruplarClick()
{
    // The group window is given the save function along with the card, so it can store the card
    // itself.
    fnk_GrupPenceresindenSec(
        adoCari, QString::fromUtf16(kKasiyerGrupTuru), [this] { return fnk_KasiyerKartKaydet(adoCari); });
    // The groups may have been changed in that window, so the box reads its list again.
    fnk_GrupYukle();
}

void TfrmKasiyerEkleDuzelt::btnResimYukleClick()
{
    fnk_KartResmiYukle(adoCari, ui->imgResim, u"cari_"_s, [this] { return fnk_KasiyerKartKaydet(adoCari); }, [] {});
}

void TfrmKasiyerEkleDuzelt::btnResimTemizleClick()
{
    fnk_KartResmiTemizle(adoCari, ui->imgResim);
}

void TfrmKasiyerEkleDuzelt::btnYazdirClick()
{
    fnk_KartYazdir(this, adoCari, adoBakiye);
}

bool TfrmKasiyerEkleDuzelt::alanKontrol(TCariKontrolAlani alan)
{
    // Values set by a load are not entries of the user and must not be looked up.
    if (m_yukleniyor)
        return false;
    // Compared as typed: the card stores its texts so.
    const int bulunan = fnk_KartAlanKontrolu(adoCari, alan, false);
    // 0 means that no card was found for the value. If it belongs to card 57, that card replaces
    // the present one in the window, its unsaved entries are lost through fnk_CariBul, and true
    // tells the caller that the record has changed.
    if (bulunan == 0)
        return false;
    fnk_CariBul(bulunan);
    return true;
}

void TfrmKasiyerEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    const int tus = event->key();
    if (tus == Qt::Key_F5) {
        // F5 saves on the entry page; on the result page the key is swallowed without effect.
        if (aktifSayfa() == Sayfa::Giris)
            btnKaydetClick();
        return;
    }
    // Enter in a line edit moves to the next control. Left to QDialog, it would press the default
    // button instead. With the focus on another kind of control, or on the result page, the key
    // goes on to QDialog, as Escape does.
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && aktifSayfa() == Sayfa::Giris
        && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmKasiyerEkleDuzelt::hideEvent(QHideEvent* event)
{
    // The picture is not kept while the window is hidden; the next fnk_Hazirla shows that card's
    // own.
    ui->imgResim->clear();
    QDialog::hideEvent(event);
}
