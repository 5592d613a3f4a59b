#pragma once
// The account card window: a borderless modal window with the entry page (tabs "Genel Bilgiler",
// "Ayrıntılar", "Bakiyeler"), the opening-balance page "DEVİR BAKİYESİ GİRİŞİ" and the result
// page. It wires its controls to the rules of cari/CariKartKurallari.h; the preparation and every
// command are public methods, so tests drive the window without showing it.
//
// Invariants: the constructor opens no query; each opening reloads the card by id and resets the
// date window, so nothing typed survives a closing that did not save it (Esc over changes asks,
// see core/ui/FormKorumasi.h); an edit opening on a missing card says so and shows no window.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmCariEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;
enum class TCariKontrolAlani;
class TFormKorumasi;

class TfrmCariEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmCariEkleDuzelt() override;

    db::Dataset adoCari; // the card (one ChKart row)
    db::Dataset adoGrup; // the account groups of the group box
    db::Dataset adoHareket; // the opening-balance row
    db::Dataset adoBakiye; // the balance summary, one row per currency

    // The entry points. fnk_ShowForm: faitYeniEkle starts a new "YENİ HESAP", other modes load the
    // card CariID; the result holds the card's id, title and address when the window closed.
    tfCariInfo fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT);
    // A new card prefilled from the record; the result as fnkCari_TO_tfCariInfo gives it.
    tfCariInfo fnk_CARIEKLE(const tfCariInfo& vCariInfo);
    // Edits the card ck_CariID; a missing card says "Düzeltilecek Kayıt Bulunamadı".
    tfCariInfo fnk_CARIDUZELT(const tfCariInfo& vCariInfo);

    // The opening without the modal show (steps up to the picture). onDoldur prefills a new card.
    // False when there is nothing to show: the card to edit is missing (the message was shown).
    bool fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT, const tfCariInfo* onDoldur = nullptr);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmCariEkleDuzelt&)>;
    PencereGoster pencereGoster;

    // The pages of the window.
    enum class Sayfa { Giris, Devir, Sonuc };
    Sayfa aktifSayfa() const;
    bool bakiyelerGorunur() const; // the "Bakiyeler" tab is offered

    // Commands.
    void btnKaydetClick(); // "KAYDET" of the entry page
    void btnDevirEkleClick(); // "DEVİR BAKİYE EKLE"
    void btnDevirKaydetClick(); // "KAYDET" of the opening-balance page
    void btnKodVerClick(); // the code box's button
    void btnCariGruplarClick(); // "Cari Gruplar"
    void btnResimYukleClick();
    void btnResimTemizleClick();
    void btnTekrarHesaplaClick(); // "TEKRAR HESAPLA"
    void btnYazdirClick(); // "YAZDIR"
    // Leaving the code, title, national id or tax number box after typing: the duplicate
    // question, and on "Evet" the found card replaces the typed one. True on "Evet": the focus
    // goes back to the box, to go on with the found card.
    bool alanKontrol(TCariKontrolAlani alan);
    // The balance summary of the card on screen, with the date window when ticked.
    void fnk_BakiyeHesapla();
    // Reloads the group box.
    bool fnk_GrupYukle();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void kartYukle(int CariID, bool resimGoster);
    void modalGoster(); // unless already showing
    void resimGoster();
    void sayfaGoster(Sayfa s);
    void ozetKutulariniGoster();
    int cariId() const;

    std::unique_ptr<Ui::TfrmCariEkleDuzelt> ui;
    db::MemDataset tblKartTuru;
    db::MemDataset tblIslemTuru;
    ui::FieldBinder* m_binder = nullptr;
    ui::FieldBinder* m_devirBinder = nullptr;
    TFormKorumasi* m_koruma = nullptr; // Esc asks about typed changes
    bool m_yukleniyor = false; // a card is being loaded: its boxes' changes are no typing
};

// The single instance, made on first use (it lives as long as the program).
TfrmCariEkleDuzelt& frmCariEkleDuzelt();
// Whether the single instance has been made.
bool frmCariEkleDuzeltOlusturuldu();

// The menu's entry: k.frmCariEkleDuzelt calls fnk_ShowForm.
void fnk_CariKartKaydet(TEkranKaydi& k);
