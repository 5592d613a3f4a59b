#pragma once
// The cashier card window "Kasiyer Ekle/Düzelt": a borderless modal window with the card page
// (tabs "Genel Bilgiler" and "Kasiyer Ayarları") and the result page shown after a save. Each
// opening from the cashier list makes a window of its own. It wires its controls to
// belge/perakende/KasiyerKartKurallari.h; the preparation and every command are public so that
// tests drive the window without showing it.
//
// Invariants: an edit of a card that is not there opens nothing; nothing typed survives a closing
// without a save (Esc over changes asks); the cashier's password box is masked and never shows the
// stored password or its hash.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmKasiyerEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
enum class TCariKontrolAlani;
class TFormKorumasi;

class TfrmKasiyerEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKasiyerEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmKasiyerEkleDuzelt() override;

    db::Dataset adoCari; // the card (one ChKart row)
    db::Dataset adoGrup; // the personnel groups of the group box
    db::Dataset adoBakiye; // the result page's balance per currency

    // faitYeniEkle with 0 starts a new "YENİ HESAP"; faitDuzelt loads card CariID and, when there
    // is none, says "Düzeltilecek Kayıt Bulunamadı" and shows nothing. The card's id, title and
    // address when the window closed (id 0: never saved, or nothing shown).
    tfCariInfo fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT);
    // The opening without the modal show; false when there is nothing to show.
    bool fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT);
    // Loads card CariID into the window; 0.
    int fnk_CariBul(int CariID);
    // The modal show; tests replace it (the default runs the dialog).
    std::function<void(TfrmKasiyerEkleDuzelt&)> pencereGoster;

    enum class Sayfa { Giris, Sonuc };
    Sayfa aktifSayfa() const;
    void sekmeSec(int i); // the card page's tab i

    // Commands.
    void btnKaydetClick(); // "KAYDET", F5
    void btnKodVerClick(); // the code box's button
    void btnPersonelGruplarClick(); // "Personel Gruplar"
    void btnResimYukleClick();
    void btnResimTemizleClick();
    void btnYazdirClick(); // "YAZDIR" of the result page
    // Leaving the code, name or identity box: the duplicate question; on "Evet" the found card
    // replaces the typed one. True then (the focus goes back to the box).
    bool alanKontrol(TCariKontrolAlani alan);
    bool fnk_GrupYukle();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sayfaGoster(Sayfa s);
    void sifreKutusunuBosalt(); // the password box emptied, the password as loaded kept aside

    std::unique_ptr<Ui::TfrmKasiyerEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    bool m_yukleniyor = false;
    QString m_sifre; // the card's password as loaded: an emptied box puts it back
};
