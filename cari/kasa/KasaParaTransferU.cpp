// The transfer between cash accounts: see KasaParaTransferU.h. The rules are in
// cari/kasa/KasaTransferKurallari.h.
#include "cari/kasa/KasaParaTransferU.h"

#include "cari/kasa/KasaOdemeKurallari.h"

#include "cari/kasa/KasaTransferKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_KasaParaTransferU.h"

using namespace Qt::Literals::StringLiterals;

TfrmKasaParaTransfer& frmKasaParaTransfer()
{
    // The instance is held by a pointer that is not deleted, so no widget destructor runs at
    // static teardown, when the QApplication may already be gone. The same form serves every
    // opening, which is why fnk_Hazirla must reset it.
    static TfrmKasaParaTransfer* instance = new TfrmKasaParaTransfer;
    return *instance;
}

TfrmKasaParaTransfer::TfrmKasaParaTransfer(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmKasaParaTransfer>())
{
    // The fields are declared before listeHazirla ties the boxes to the lists by field name. The
    // lists themselves stay closed until fnk_Hazirla.
    fnk_TransferListeAlanlariKur(adoKaynakKasa);
    fnk_TransferListeAlanlariKur(adoHedefKasa);

    ui->setupUi(this);
    setObjectName(u"frmKasaParaTransfer"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    // The kind selectors only carry the kinds; the lists are fixed by the opening.
    ui->cbKaynakKasaBankaTur->setVisible(false);
    // Though hidden, both selectors stay in use: their index is the side's kind for the number
    // buttons and for btnTransferEtClick.
    ui->cbHedefKasaBankaTur->setVisible(false);

    listeHazirla(ui->lcbKaynakKasa, adoKaynakKasa);
    listeHazirla(ui->lcbHedefKasa, adoHedefKasa);
    // A choice in the box has to move the list's cursor, since the transfer and the descriptions
    // read the list's current row and not the box.
    connect(ui->lcbKaynakKasa, &ui::LookupComboBox::keyChosen, this,
        [this](const QVariant& anahtar) { secildi(adoKaynakKasa, anahtar); });
    connect(ui->lcbHedefKasa, &ui::LookupComboBox::keyChosen, this,
        [this](const QVariant& anahtar) { secildi(adoHedefKasa, anahtar); });

    // The kind is read at the click, not when connecting, because each opening may set another
    // one.
    connect(ui->btnKaynakEvrakNo, &QPushButton::clicked, this,
        [this] { evrakNoVer(ui->edtKaynakEvrakNo, ui->cbKaynakKasaBankaTur->currentIndex()); });
    connect(ui->btnHedefEvrakNo, &QPushButton::clicked, this,
        [this] { evrakNoVer(ui->edtHedefEvrakNo, ui->cbHedefKasaBankaTur->currentIndex()); });
    // A side whose kind's area the user's rights close writes no row: its number is not offered.
    ekran::dugmeyiBagla(this, ui->btnKaynakEvrakNo,
        [this] { return fnk_OdemeSekliYetkiHatasi(ui->cbKaynakKasaBankaTur->currentIndex()).isEmpty(); });
    ekran::dugmeyiBagla(this, ui->btnHedefEvrakNo,
        [this] { return fnk_OdemeSekliYetkiHatasi(ui->cbHedefKasaBankaTur->currentIndex()).isEmpty(); });
    connect(ui->btnTransferEt, &QPushButton::clicked, this, &TfrmKasaParaTransfer::btnTransferEtClick);
    // Taking a number writes the counter.
    fnk_YazmaKomutu({ ui->btnTransferEt, ui->btnKaynakEvrakNo, ui->btnHedefEvrakNo });
    for (QPushButton* b : { ui->btnKapat, ui->btnSonucKapat })
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmKasaParaTransfer::~TfrmKasaParaTransfer() = default;

void TfrmKasaParaTransfer::listeHazirla(ui::LookupComboBox* kutu, db::Dataset& liste)
{
    kutu->setListSource(&liste);
    // The key is TT_ANAHTAR and not KASABANKAID because an account appears once per currency: one
    // with two currencies has two entries with the same id, and the id could not tell them apart.
    kutu->setKeyField(u"TT_ANAHTAR"_s);
    kutu->setListField(u"KASABANKAADI"_s);
    kutu->addListColumn(u"KASABANKAADI"_s, u"KASA/BANKA ADI"_s, 220);
    kutu->addListColumn(u"TT_KALANTUTARTXT"_s, u"TUTAR"_s, 110);
    kutu->addListColumn(u"TT_PARABIRIMID"_s, u"PB"_s, 50);
    kutu->addListColumn(u"KASABANKAID"_s, u"ID"_s, 50);
}

TfrmKasaParaTransfer::Sayfa TfrmKasaParaTransfer::aktifSayfa() const
{
    // The cast relies on the order of the pages in pcMain: index 0 is the entry page, 1 the result
    // page, as in Sayfa.
    return Sayfa(ui->pcMain->currentIndex());
}

QString TfrmKasaParaTransfer::baslik() const
{
    return ui->lblBaslik->text();
}

void TfrmKasaParaTransfer::kutuGoster(ui::LookupComboBox* kutu, const db::Dataset& liste)
{
    // The key comes from the list's current row, so the cursor must be placed before this call. A
    // closed or empty list clears the box.
    kutu->setKeyValue(liste.active() && !liste.isEmpty() ? liste.fieldByName(u"TT_ANAHTAR"_s)->value() : QVariant());
}

bool TfrmKasaParaTransfer::fnk_Hazirla(
    int KaynakKasaBankaTurId, int HedefKasaBankaTurId, int vKaynakKB_id, int vHedefKB_id)
{
    // The kinds are checked before anything on the form changes; the false makes fnk_FormAc skip
    // the modal show.
    if (const QString hata = fnk_TransferTuruHatasi(KaynakKasaBankaTurId, HedefKasaBankaTurId); !hata.isEmpty()) {
        Dialogs::message(hata);
        return false;
    }
    // The form is reused, so the result page of an earlier transfer may still be the current one.
    ui->pcMain->setCurrentWidget(ui->tsGiris);
    ui->lblBaslik->setText(fnk_TransferBasligi(KaynakKasaBankaTurId, HedefKasaBankaTurId));
    setWindowTitle(ui->lblBaslik->text());
    ui->edtTarih->setDate(QDate::currentDate());
    fnk_TutarKutusuKur(ui->edtTutar);
    ui->cbKaynakKasaBankaTur->setCurrentIndex(KaynakKasaBankaTurId);
    ui->cbHedefKasaBankaTur->setCurrentIndex(HedefKasaBankaTurId);

    fnk_TransferListeAc(adoKaynakKasa, KaynakKasaBankaTurId, vKaynakKB_id);
    fnk_TransferListeAc(adoHedefKasa, HedefKasaBankaTurId, vHedefKB_id);
    if (adoKaynakKasa.active())
        adoKaynakKasa.first();
    // Two lists of one kind start on different accounts.
    if (adoHedefKasa.active()) {
        // With entries A, B and C in both lists, the source starts on A and the target on B. A
        // target list with a single entry stays on it, and the step is taken for lists of
        // different kinds too.
        adoHedefKasa.first();
        if (adoHedefKasa.recordCount() > 1)
            adoHedefKasa.next();
    }
    // The boxes and then the descriptions follow the cursors, so both come after the moves above.
    kutuGoster(ui->lcbKaynakKasa, adoKaynakKasa);
    kutuGoster(ui->lcbHedefKasa, adoHedefKasa);
    fnk_AciklamaOlustur();
    return true;
}

int TfrmKasaParaTransfer::fnk_FormAc(
    int KaynakKasaBankaTurId, int HedefKasaBankaTurId, int vKaynakKB_id, int vHedefKB_id)
{
    if (fnk_Hazirla(KaynakKasaBankaTurId, HedefKasaBankaTurId, vKaynakKB_id, vHedefKB_id))
        modalGoster();
    return 0;
}

void TfrmKasaParaTransfer::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

void TfrmKasaParaTransfer::secildi(db::Dataset& liste, const QVariant& anahtar)
{
    // After the move both descriptions are written anew, so text the user typed into them is
    // replaced by every new choice.
    if (liste.active())
        liste.locate(u"TT_ANAHTAR"_s, anahtar);
    fnk_AciklamaOlustur();
}

void TfrmKasaParaTransfer::fnk_AciklamaOlustur()
{
    // The descriptions cross over: the source side names the target account and the target side
    // the source. Both show the currency of the source account.
    const TTransferHesabi kaynak = fnk_TransferHesabi(adoKaynakKasa);
    const TTransferHesabi hedef = fnk_TransferHesabi(adoHedefKasa);
    const QString pb = fnk_TransferParaBirimi(kaynak.paraBirimi);
    ui->edtKaynakAciklama->setText(fnk_KaynakAciklamasi(hedef.adi, pb));
    ui->edtHedefAciklama->setText(fnk_HedefAciklamasi(kaynak.adi, pb));
    // A long text shows from its start, where the account's name is.
    ui->edtKaynakAciklama->setCursorPosition(0);
    ui->edtHedefAciklama->setCursorPosition(0);
}

void TfrmKasaParaTransfer::evrakNoVer(QLineEdit* kutu, int tur)
{
    // A number already in the box is kept, so a second click does not use up another one.
    if (!kutu->text().isEmpty())
        return;
    // The counter moves only for a transfer that may be written.
    if (const QString hata = fnk_OdemeSekliYetkiHatasi(tur); !hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    // This runs from a button's slot, and an exception must not travel out through Qt's event
    // loop, so it is reported here. The box then stays empty and the user can try again.
    try {
        kutu->setText(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmKasaParaTransfer::btnTransferEtClick()
{
    if (!fnk_KutularGecerli(ui->tsGiris))
        return;
    TTransferIstegi t;
    t.kaynakTur = ui->cbKaynakKasaBankaTur->currentIndex(); // the item's index is its kind
    t.hedefTur = ui->cbHedefKasaBankaTur->currentIndex();
    // The accounts come from the rows under the two lists' cursors, which secildi keeps in step
    // with the boxes.
    t.kaynak = fnk_TransferHesabi(adoKaynakKasa);
    t.hedef = fnk_TransferHesabi(adoHedefKasa);
    t.tarih = ui->edtTarih->date();
    t.tutar = ui->edtTutar->value();
    t.tutarYazisi = ui->edtTutar->text();
    t.kaynakEvrakNo = ui->edtKaynakEvrakNo->text();
    t.hedefEvrakNo = ui->edtHedefEvrakNo->text();
    t.kaynakAciklama = ui->edtKaynakAciklama->text();
    t.hedefAciklama = ui->edtHedefAciklama->text();
    // When nothing was written the entry page stays as it is, with its numbers and amount, for
    // another try.
    if (!fnk_TransferYap(t).kaydedildi)
        return;
    // The numbers now belong to the written rows. fnk_Hazirla does not clear these boxes and
    // evrakNoVer fills only an empty one, so without this the next transfer would start with the
    // used numbers.
    ui->edtKaynakEvrakNo->clear();
    ui->edtHedefEvrakNo->clear();
    ui->edtTutar->setValue(0.0);
    ui->pcMain->setCurrentWidget(ui->tsSonuc);
}
