#pragma once
// The transfer between two cash accounts: a borderless modal dialog with the entry page (source
// and target account, document numbers, descriptions, date, amount) and the result page. The
// rules are in cari/kasa/KasaTransferKurallari.h; the opening and every command are public, so tests
// drive the dialog without showing it.
//
// Invariants: the constructor opens no query; each opening reloads both lists and regenerates
// the descriptions; a box's choice is its list's current entry, which the transfer reads; the
// result page shows only after both rows were written.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
struct TEkranKaydi;
namespace Ui {
class TfrmKasaParaTransfer;
}
namespace ui {
class LookupComboBox;
}

class TfrmKasaParaTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKasaParaTransfer(QWidget* parent = nullptr);
    ~TfrmKasaParaTransfer() override;

    db::Dataset adoKaynakKasa; // the source list: one entry per account and movement currency
    db::Dataset adoHedefKasa; // the target list

    // Kinds 1 cash box, 2 bank account; an id above 0 limits that side's list to the account.
    // A card terminal on either side is refused with a message and nothing is shown. Always 0.
    int fnk_FormAc(int KaynakKasaBankaTurId, int HedefKasaBankaTurId, int vKaynakKB_id, int vHedefKB_id);

    // The opening without the modal show; false when there is nothing to show.
    bool fnk_Hazirla(int KaynakKasaBankaTurId, int HedefKasaBankaTurId, int vKaynakKB_id, int vHedefKB_id);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmKasaParaTransfer&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Sonuc };
    Sayfa aktifSayfa() const;
    QString baslik() const; // the title bar's text

    void fnk_AciklamaOlustur(); // both descriptions from the current entries
    void btnTransferEtClick(); // "TRANSFER ET >"

private:
    void modalGoster();
    void listeHazirla(ui::LookupComboBox* kutu, db::Dataset& liste);
    void kutuGoster(ui::LookupComboBox* kutu, const db::Dataset& liste);
    void secildi(db::Dataset& liste, const QVariant& anahtar);
    void evrakNoVer(QLineEdit* kutu, int tur); // `tur`: the side's kind (1 cash box, 2 bank)

    std::unique_ptr<Ui::TfrmKasaParaTransfer> ui;
};

// The single instance, made on first use and kept.
TfrmKasaParaTransfer& frmKasaParaTransfer();

// The menu's entry frmKasaParaTransfer: the transfer form opened with the menu's kinds.
void fnk_KasaTransferKaydet(TEkranKaydi& k);
