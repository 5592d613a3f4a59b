// The instalment generator's wiring: see SenetTaksitliEkleU.h.
#include "ceksenet/SenetTaksitliEkleU.h"

#include "cari/CariKartKurallari.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/SenetTaksitliListeU.h"
#include "core/Tutar.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "platform/db/DbError.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_SenetTaksitliEkleU.h"

#include <QKeyEvent>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

// Drives the window that turns one amount into a run of notes. An opening goes through
// fnk_TaksitSenetEkle, where fnk_Hazirla loads the card into adoCari and resets some of the boxes
// before the modal show. The run button then gathers the boxes with girdi() and hands them, with
// that same card, to the instalment rules, which check and write. The account panel at the top
// also serves the group list window, and one registration function makes both windows reachable.
void fnk_TaksitCariPaneli(const db::RowSet& kart, QLabel* unvan, QLabel* adres, QLabel* sehir, QLabel* telefon)
{
    const bool var = kart.active() && !kart.isEmpty();
    const auto m = [&](const QString& alan) { return var ? kart.fieldByName(alan)->asString() : QString(); };
    unvan->setText(m(u"UNVAN"_s));
    adres->setText(m(u"ADRES1"_s));
    // The filter drops a part without a visible character, so SEHIR1 "Ankara" with a blank ILCE1
    // shows "Ankara" and no trailing " / ".
    sehir->setText(QStringList { m(u"SEHIR1"_s), m(u"ILCE1"_s) }.filter(QRegularExpression(u"\\S"_s)).join(u" / "_s));
    telefon->setText(QStringList { m(u"TEL1"_s), m(u"TEL2"_s) }.filter(QRegularExpression(u"\\S"_s)).join(u"  "_s));
}

TfrmSenetTaksitliEkle& frmSenetTaksitliEkle()
{
    // The static holds a pointer, so program exit destroys no widget after the QApplication is
    // gone.
    static TfrmSenetTaksitliEkle* instance = new TfrmSenetTaksitliEkle;
    return *instance;
}

void fnk_SenetTaksitKaydet(TEkranKaydi&)
{
    // Both entries look their window up only when called, so registering them builds no window.
    CekSenetGirisleri().fnk_TaksitSenetEkle
        = [](int hareketId, int cariId) { return frmSenetTaksitliEkle().fnk_TaksitSenetEkle(hareketId, cariId); };
    CekSenetGirisleri().fnkSenetTaksitListeForm = [](int takipId, int cariId, int islem) {
        return frmSenetTaksitliListe().fnkSenetTaksitListeForm(takipId, cariId, islem);
    };
}

TfrmSenetTaksitliEkle::TfrmSenetTaksitliEkle(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSenetTaksitliEkle>())
{
    fnk_CariKartAlanlariKur(adoCari);
    ui->setupUi(this);
    setObjectName(u"frmSenetTaksitliEkle"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    ui->pcSenet->setCurrentWidget(ui->tsSenetBilgileri);
    fnk_TutarKutusuKur(ui->edtTutar);
    fnk_TutarKutusuKur(ui->edtTaksitTutari);
    connect(ui->btnHesapla, &QPushButton::clicked, this, &TfrmSenetTaksitliEkle::btnHesaplaClick);
    connect(ui->btnOlustur, &QPushButton::clicked, this, &TfrmSenetTaksitliEkle::btnOlusturClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // The toggled signal fires on checking and on unchecking, so this one button covers a switch
    // to either side. It is connected after setupUi, so the form's initial state cannot set off a
    // counter read.
    connect(ui->rbAlacakSenet, &QRadioButton::toggled, this, [this] { tarafGoster(); });
    // Enter moves on; in the amount box it goes to the run's button.
    for (QWidget* w : std::initializer_list<QWidget*> { ui->edtKayitTarihi, ui->edtIlkVade, ui->edtEvrakNo,
             ui->edtAciklama, ui->edtKesideYeri, ui->edtTutar, ui->edtTaksitSayisi, ui->edtGun, ui->edtGunOnce,
             ui->edtFaizOrani, ui->edtKefilAdi, ui->edtKefilAdresi, ui->edtBankaBilgisi })
        w->installEventFilter(this);
}

TfrmSenetTaksitliEkle::~TfrmSenetTaksitliEkle() = default;

bool TfrmSenetTaksitliEkle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (watched == ui->edtTutar)
                ui->btnOlustur->setFocus();
            else
                focusNextChild();
            // Consuming the key keeps QDialog from pressing its default button on Enter; in the
            // amount box the run therefore needs a second, deliberate press.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSenetTaksitliEkle::kartGoster()
{
    fnk_TaksitCariPaneli(adoCari, ui->lblUnvan, ui->lblAdres, ui->lblSehir, ui->lblTelefon);
}

bool TfrmSenetTaksitliEkle::fnk_Hazirla(int CariID)
{
    // The panel is redrawn before the refusal below, so a card that was not found blanks the
    // labels instead of leaving the previous account on them.
    fnk_CariBul(adoCari, CariID);
    kartGoster();
    if (CariID < 1 || !adoCari.active() || adoCari.isEmpty())
        return false;
    const int islemKodu = ui->rbAlacakSenet->isChecked() ? hareket::islem::Alacak : hareket::islem::Borc;
    try {
        // Replaces whatever number the last opening left. The number is only looked at, so closing
        // the window without a run uses none up.
        ui->edtEvrakNo->setText(TFonk::fnk_OtoKodVer(fnk_TaksitSayacAdi(islemKodu), false));
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
        return false;
    }
    // Only the description is taken, as the number was set just above. With the claim side chosen,
    // a leftover "Borç Senedi" becomes "Alacak Senedi", while a typed text stays.
    ui->edtAciklama->setText(
        fnk_TaksitTarafSecildi(islemKodu, ui->edtEvrakNo->text(), ui->edtAciklama->text()).aciklama);
    // Read once, so both boxes get the same day even if midnight passes in between.
    const QDate bugun = QDate::currentDate();
    ui->edtKayitTarihi->setDate(bugun);
    ui->edtIlkVade->setDate(bugun);
    ui->pcSenet->setCurrentWidget(ui->tsSenetBilgileri);
    // Otherwise sonSonuc() would report the previous opening's run when this one is closed without
    // writing.
    m_sonuc = {};
    ui->edtKayitTarihi->setFocus();
    return true;
}

void TfrmSenetTaksitliEkle::tarafGoster()
{
    const int islemKodu = ui->rbAlacakSenet->isChecked() ? hareket::islem::Alacak : hareket::islem::Borc;
    try {
        // Both results are in hand before either box is set, so a DbError leaves number and
        // description as they were.
        const TTaksitTarafKutulari k
            = fnk_TaksitTarafSecildi(islemKodu, ui->edtEvrakNo->text(), ui->edtAciklama->text());
        ui->edtEvrakNo->setText(k.evrakNo);
        ui->edtAciklama->setText(k.aciklama);
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
    }
}

int TfrmSenetTaksitliEkle::fnk_TaksitSenetEkle(int, int CariID)
{
    if (fnk_Hazirla(CariID))
        fnk_ModalGoster(*this, pencereGoster);
    // The same 0 comes back whether the window was shown or not; the outcome is read from
    // sonSonuc().
    return 0;
}

TTaksitGirdisi TfrmSenetTaksitliEkle::girdi() const
{
    TTaksitGirdisi g;
    g.islemKodu = ui->rbAlacakSenet->isChecked() ? hareket::islem::Alacak : hareket::islem::Borc;
    g.kayitTarihi = ui->edtKayitTarihi->date();
    g.ilkVade = ui->edtIlkVade->date();
    g.evrakNo = ui->edtEvrakNo->text();
    g.aciklama = ui->edtAciklama->text();
    g.kesideYeri = ui->edtKesideYeri->text();
    g.bankaBilgisi = ui->edtBankaBilgisi->text();
    g.kefilAdi = ui->edtKefilAdi->text();
    g.kefilAdresi = ui->edtKefilAdresi->text();
    // A value that does not convert becomes 0, which cannot give even one note its kuruş.
    g.tutar = ui->edtTutar->value().toDouble();
    g.taksitSayisi = ui->edtTaksitSayisi->text();
    g.gunOlarak = ui->grpVadeGun->isChecked();
    g.gun = ui->edtGun->text();
    g.vadeUyar = ui->cbVadeUyar->isChecked();
    g.gunOnce = ui->edtGunOnce->text();
    g.faizOrani = ui->edtFaizOrani->text();
    g.faizEkle = ui->cbFaizEkle->isChecked();
    return g;
}

void TfrmSenetTaksitliEkle::btnHesaplaClick()
{
    // Interest plays no part here, as neither its rate nor its tick is passed. 100,00 over 3 notes
    // shows 33,34: the share is 33,33 and the kuruş left over goes to the first note.
    ui->edtTaksitTutari->setValue(fnk_TaksitHesapla(ui->edtTutar->value().toDouble(), ui->edtTaksitSayisi->text()));
}

void TfrmSenetTaksitliEkle::btnOlusturClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    m_sonuc = fnk_TaksitSenetleriOlustur(girdi(), &adoCari);
    // The text is empty after a failed write, which the user has already been told about, so no
    // second box appears.
    if (!m_sonuc.mesaj.isEmpty())
        Dialogs::message(m_sonuc.mesaj);
    // A refusal or failure gives -1 and keeps the window open with its boxes, ready to be
    // corrected and tried again.
    if (m_sonuc.yazilan > 0)
        accept();
}
