// The warranty record editor: see GarantiEkleDuzeltU.h. The rules are in servis/GarantiKurallari.h.
#include "servis/GarantiEkleDuzeltU.h"

#include "cari/CariSEC1U.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "servis/GarantiKurallari.h"
#include "servis/SeriNoArama.h"
#include "stok/StokKartGiris.h"
#include "ui_GarantiEkleDuzeltU.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TFrmTSGarantiEkleDuzelt& FrmTSGarantiEkleDuzelt()
{
    // The pointer is never deleted, so the form is not destroyed among the statics at exit, when
    // the application object may already be gone.
    static TFrmTSGarantiEkleDuzelt* const form = new TFrmTSGarantiEkleDuzelt;
    return *form;
}

TFrmTSGarantiEkleDuzelt::TFrmTSGarantiEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmTSGarantiEkleDuzelt>())
{
    // The fields are set up before the binder is attached, so the controls have fields to bind to
    // although no query has run yet.
    fnk_GarantiAlanlariKur(adoGaranti);
    ui->setupUi(this);
    setObjectName(u"FrmTSGarantiEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&adoGaranti, this);
    for (const auto& [kutu, alan] : { std::pair { ui->edtUrunAdi, u"URUNADI"_s },
             std::pair { ui->edtUrunNo, u"URUNNO"_s }, std::pair { ui->edtMusteriAdi, u"MUSTERIADI"_s },
             std::pair { ui->edtIlIlce, u"ILILCE"_s }, std::pair { ui->edtTelefon1, u"TELEFON1"_s },
             std::pair { ui->edtTelefon2, u"TELEFON2"_s }, std::pair { ui->edtGarantiEvrakNo, u"GARANTIEVRAKNO"_s },
             std::pair { ui->edtBaskaServisAdi, u"BASKASERVISADI"_s },
             std::pair { ui->edtBaskaServisTel, u"BASKASERVISTEL"_s } })
        m_binder->bind(kutu, alan);
    // A braced list holds pairs of one type, so the date boxes get a loop apart from the text
    // boxes.
    for (const auto& [kutu, alan] :
        { std::pair { ui->edtKayitTarihi, u"KAYITTARIHI"_s }, std::pair { ui->edtTeslimTarihi, u"TESLIMTARIHI"_s },
            std::pair { ui->edtGidisTarih, u"BASKASERVISGIDISTARIH"_s },
            std::pair { ui->edtDonusTarih, u"BASKASERVISGELISTARIH"_s } })
        m_binder->bind(kutu, alan);
    m_binder->bind(ui->mmAdresi, u"ADRESI"_s);
    m_binder->bind(ui->mmAriza, u"ARIZATANIMI"_s);
    m_binder->bind(ui->mmCozum, u"COZUMTANIMI"_s);
    m_binder->bind(ui->chkTeslimEdildi, u"TESLIMEDILDI"_s);
    m_binder->bind(ui->chkBaskaServisGitti, u"BASKASERVISGITTI"_s);
    // Product and customer come from their sources only: the serial, the pickers.
    ui->edtUrunAdi->setReadOnly(true);
    ui->edtMusteriAdi->setReadOnly(true);

    // The serial box is the record's SERINO: typing keeps it in step, accepting looks it up.
    connect(ui->cbSeriNo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& metin) {
        veriseti::duzenle(adoGaranti);
        adoGaranti.fieldByName(u"SERINO"_s)->setValue(metin);
    });
    connect(ui->cbSeriNo, &TSeriNoKutusu::seriNoKabul, this, &TFrmTSGarantiEkleDuzelt::seriNoKabul);
    // The comparison keeps typing undisturbed: after "AB1" is typed the field holds "AB1", the box
    // already shows it and is not rewritten, so the cursor stays. When the record changes from
    // elsewhere, as when a picked product empties SERINO, the texts differ and the box follows.
    connect(&adoGaranti, &db::RowSet::fieldChanged, this, [this](int i) {
        if (i == adoGaranti.fieldIndex(u"SERINO"_s) && ui->cbSeriNo->currentText() != adoGaranti.field(i)->asString())
            seriNoKutusunuYaz();
    });

    const std::pair<QAbstractButton*, void (TFrmTSGarantiEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnStokSec, &TFrmTSGarantiEkleDuzelt::btnStokSecClick },
        { ui->btnUrunDevam, &TFrmTSGarantiEkleDuzelt::btnUrunDevamClick },
        { ui->btnCariSec, &TFrmTSGarantiEkleDuzelt::btnCariSecClick },
        { ui->btnMusteriDevam, &TFrmTSGarantiEkleDuzelt::btnMusteriDevamClick },
        { ui->btnOtoKod, &TFrmTSGarantiEkleDuzelt::btnOtoKodClick },
        { ui->btnKaydet, &TFrmTSGarantiEkleDuzelt::btnKaydetClick },
        { ui->btnMusteriGeri, &TFrmTSGarantiEkleDuzelt::btnGeriClick },
        { ui->btnGarantiGeri, &TFrmTSGarantiEkleDuzelt::btnGeriClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // Closing is a reject on the result page too. The saved id travels in m_kaydedilen and not in
    // the dialog's result, so nothing is lost by it.
    for (QAbstractButton* b : { ui->btnUrunKapat, ui->btnMusteriKapat, ui->btnGarantiKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFrmTSGarantiEkleDuzelt::~TFrmTSGarantiEkleDuzelt() = default;

TFrmTSGarantiEkleDuzelt::Sayfa TFrmTSGarantiEkleDuzelt::aktifSayfa() const
{
    // The enum's order must match the page order in the form: Urun is index 0, Musteri 1, Garanti
    // 2, Sonuc 3.
    return Sayfa(ui->pcGaranti->currentIndex());
}

void TFrmTSGarantiEkleDuzelt::sayfaGoster(Sayfa s)
{
    // The page changes first, so the control that gets the focus is on the page being shown.
    ui->pcGaranti->setCurrentIndex(int(s));
    switch (s) {
    case Sayfa::Urun:
        ui->cbSeriNo->setFocus();
        break;
    case Sayfa::Musteri:
        ui->btnCariSec->setFocus();
        break;
    case Sayfa::Garanti:
        ui->edtGarantiEvrakNo->setFocus();
        break;
    case Sayfa::Sonuc: {
        const QString no = veriseti::metin(adoGaranti, u"GARANTIEVRAKNO"_s);
        // A record saved without a number clears the label, which could still show the number of
        // an earlier record.
        ui->lblSonucBilgi->setText(no.isEmpty() ? QString() : u"Garanti Evrak No : "_s + no);
        ui->btnSonucKapat->setFocus();
        break;
    }
    }
}

void TFrmTSGarantiEkleDuzelt::seriNoKutusunuYaz()
{
    // Setting the text from code does not raise textEdited, so filling the box does not write back
    // to the record. With no open record the box is emptied.
    ui->cbSeriNo->setEditText(adoGaranti.active() && adoGaranti.findField(u"SERINO"_s)
            ? veriseti::metin(adoGaranti, u"SERINO"_s)
            : QString());
}

bool TFrmTSGarantiEkleDuzelt::fnk_Hazirla(int vGarantiKayitID, bool yeni)
{
    // What the last opening left is cleared before anything can fail: the number shown, the saved
    // id and any unsaved edit. The form is reused, so an old id could otherwise be returned for a
    // new opening.
    m_gosterilenNo.clear();
    m_kaydedilen = 0;
    adoGaranti.cancel();
    if (!fnk_GarantiKayitAc(adoGaranti, vGarantiKayitID))
        return false;
    // A new record runs the query as well, so that append has an open set to add its row to.
    if (yeni)
        fnk_GarantiYeniVarsayilanlari(adoGaranti);
    // The serial box is not bound through m_binder and has to be filled by hand after the record
    // opens.
    seriNoKutusunuYaz();
    sayfaGoster(Sayfa::Urun);
    return true;
}

int TFrmTSGarantiEkleDuzelt::fnk_GarantiFormEkle(int vGarantiKayitID)
{
    // The form is a shared instance; opening it again while it is visible would reload the record
    // under the user, so such a call returns 0.
    if (isVisible() || !fnk_Hazirla(vGarantiKayitID, true))
        return 0;
    fnk_ModalGoster(*this, pencereGoster);
    // Drops what was typed but not saved. The id comes from m_kaydedilen, which stays 0 unless
    // btnKaydetClick succeeded.
    adoGaranti.cancel();
    return m_kaydedilen;
}

int TFrmTSGarantiEkleDuzelt::fnk_GarantiFormDUZELT(int vGarantiKayitID)
{
    // The query can succeed and find no row, for example when the record was deleted meanwhile;
    // the form is then not shown.
    if (isVisible() || !fnk_Hazirla(vGarantiKayitID, false) || adoGaranti.isEmpty())
        return 0;
    fnk_ModalGoster(*this, pencereGoster);
    adoGaranti.cancel();
    return m_kaydedilen;
}

void TFrmTSGarantiEkleDuzelt::btnStokSecClick()
{
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    // A multiple choice names no product.
    if (!s.cbSecimOK || !s.secilenler.isEmpty() || s.satir.isEmpty())
        return;
    fnk_GarantiStokUygula(
        adoGaranti, s.satir.value(u"STOKKODUTXT"_s).toString(), s.satir.value(u"STOKADI"_s).toString());
}

void TFrmTSGarantiEkleDuzelt::seriNoKabul(const QString& seriNo)
{
    veriseti::duzenle(adoGaranti);
    // The serial is written before the lookup result is applied, so it stays in the record even if
    // no product or customer is found for it.
    adoGaranti.fieldByName(u"SERINO"_s)->setValue(seriNo);
    fnk_GarantiSeriNoUygula(adoGaranti, fnk_SeriNoBilgisi(seriNo));
}

void TFrmTSGarantiEkleDuzelt::btnUrunDevamClick()
{
    // The rule functions return the message to show; an empty text means the page may be left.
    if (const QString m = fnk_GarantiUrunSayfasiKontrol(adoGaranti); !m.isEmpty())
        Dialogs::message(m);
    else
        sayfaGoster(Sayfa::Musteri);
}

void TFrmTSGarantiEkleDuzelt::btnCariSecClick()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(QString(), false);
    // The picker reports through its own check box and data set. Without a confirmed choice the
    // record is left alone.
    if (!s.cbSecimOK->isChecked() || !s.adoCariSEC.active() || s.adoCariSEC.isEmpty())
        return;
    auto deger = [&s](const char16_t* alan) { return veriseti::metin(s.adoCariSEC, QString::fromUtf16(alan)); };
    // The values are matched by position: id, title, address, city, district and two phones. Two
    // texts swapped here would still compile and end up in each other's fields.
    fnk_GarantiMusteriYaz(adoGaranti,
        { s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(), deger(u"UNVAN"), deger(u"ADRES1"), deger(u"SEHIR1"),
            deger(u"ILCE1"), deger(u"TEL1"), deger(u"TEL2") });
}

void TFrmTSGarantiEkleDuzelt::btnMusteriDevamClick()
{
    if (const QString m = fnk_GarantiMusteriSayfasiKontrol(adoGaranti); !m.isEmpty())
        Dialogs::message(m);
    else
        sayfaGoster(Sayfa::Garanti);
}

void TFrmTSGarantiEkleDuzelt::btnOtoKodClick()
{
    // An empty answer means no number was given, and a number shown earlier stays remembered.
    if (const QString no = fnk_GarantiOtoNoGoster(adoGaranti, Ayarlar().CBKodBolumuBossaKodVer); !no.isEmpty())
        m_gosterilenNo = no;
}

void TFrmTSGarantiEkleDuzelt::btnKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    if (const QString m = fnk_GarantiKaydetKontrol(adoGaranti); !m.isEmpty()) {
        Dialogs::message(m);
        return;
    }
    // The counter gives its number inside the save: the question's yes, or the number shown.
    bool numaraAl = false;
    // With an empty box the user decides; "Hayır" saves without a number. If 15 was shown and the
    // box still holds 15, the save takes a number from the counter. If the user changed it to 20,
    // the two differ, the counter is left alone and 20 is stored as typed.
    if (fnk_GarantiNoBos(adoGaranti))
        numaraAl = Dialogs::fnk_MesajKutusu(fnk_GarantiNoSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s }, QString()) == Dialogs::mrYes;
    else
        numaraAl = !m_gosterilenNo.isEmpty() && veriseti::metin(adoGaranti, u"GARANTIEVRAKNO"_s) == m_gosterilenNo;
    const int id = fnk_GarantiKaydet(adoGaranti, numaraAl);
    // After a failed save the page and the entries stay for another try, and m_gosterilenNo is
    // kept so that the number is judged the same way again.
    if (id == 0)
        return;
    m_kaydedilen = id;
    m_gosterilenNo.clear();
    sayfaGoster(Sayfa::Sonuc);
}

void TFrmTSGarantiEkleDuzelt::btnGeriClick()
{
    // Both back buttons lead here, so going back from the warranty page skips the customer page.
    sayfaGoster(Sayfa::Urun);
}

void TFrmTSGarantiEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // F6 depends on the page and is used up when it runs a command. On the other pages it goes on
    // to QDialog with the remaining keys, among them Escape, which closes the dialog.
    if (event->key() == Qt::Key_F6 && aktifSayfa() == Sayfa::Urun) {
        btnStokSecClick();
        return;
    }
    if (event->key() == Qt::Key_F6 && aktifSayfa() == Sayfa::Garanti) {
        btnOtoKodClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
