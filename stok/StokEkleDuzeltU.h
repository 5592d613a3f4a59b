#pragma once
// The stock card window: a borderless modal window with the entry page (tabs "Genel Bilgiler",
// "Ayrıntılar", "Diğer", "Stok Birimleri", "Stok Geçmişi", "Stok Bakiye"; the tabs switch, the
// pages do not show theirs), the opening-balance page "DEVİR BAKİYESİ GİRİŞİ" and the result
// page. It wires its controls to the rules of stok/StokKartKurallari.h; the preparation and every
// command are public methods, so tests drive the window without showing it. A service card
// (STOKTURKODU 1) is the same window with "Hizmet Adı", the "İşlem Türü" box and no opening
// balance.
//
// Invariants: the constructor opens no query; each opening reloads the card by id, so nothing
// typed survives a closing that did not save it (Esc over changes asks, core/ui/FormKorumasi.h);
// an edit opening on a missing card says so and shows no window.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStokEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;
enum class TStokKontrolAlani;
class TFormKorumasi;

class TfrmStokEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmStokEkleDuzelt() override;

    db::Dataset adoStok; // the card query: one StokKart row with its balance
    db::Dataset adoGrup; // the stock groups of the group box
    db::Dataset adoHareket; // the opening-balance row
    db::Dataset adoDepo; // the live warehouses of "Depo Seçin :"

    // faitYeniEkle (id 0) starts a new "YENİ STOK", faitDuzelt edits card StokID, other modes show
    // it. st_StokID of the result is the card shown when the window closed (0 when a new card was
    // never saved); the other fields stay empty.
    tfStokInfo fnk_ShowForm(int StokID, tfFormAcIT vFormAcIT);
    // A new service card; its id when it was saved, else 0.
    int fnk_HizmetKartiEkle();

    // The opening without the modal show. stokTuru is the kind of a new card (0 stock, 1
    // service). False when there is nothing to show (the message was shown).
    bool fnk_Hazirla(int StokID, tfFormAcIT vFormAcIT, int stokTuru = 0);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmStokEkleDuzelt&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Devir, Sonuc };
    Sayfa aktifSayfa() const;
    // The tab of the entry page is offered (its button shows in the tab bar).
    bool sekmeGorunur(QWidget* sekme) const;
    QWidget* sekme(const char* ad) const; // a tab of the entry page by its objectName

    // Commands.
    void btnKaydetClick(); // "KAYDET" of the entry page
    void btnDevirEkleClick(); // "DEVİR BAKİYE EKLE"
    void btnDevirKaydetClick(); // "KAYDET" of the opening-balance page
    void btnEvrakNoClick(); // the document number's button (Ctrl+F6)
    void btnStokKodVerClick(); // "Oto.Kod Ver" of the code
    void btnBarkodVerClick(); // "Oto.Kod Ver" of the barcode
    void btnStokGruplariClick(); // "Stok Grupları"
    void btnResimYukleClick();
    void btnResimTemizleClick();
    // Leaving the code or barcode box after typing: the duplicate question; "Evet" loads the
    // found card. True when the question was asked: the focus goes back to the box.
    bool alanKontrol(TStokKontrolAlani alan);
    bool fnk_GrupYukle();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool kartKaydet(); // the card's save with the name's focus on a refusal
    void kartYukle(int StokID);
    void duzenUygula(); // stock or service layout from the card's kind
    void sayfaGoster(Sayfa s);
    void sekmeAcildi(int index);
    void resimGoster();
    void tutarGoster();
    void modalGoster();
    bool depoYukle();
    int stokId() const;
    tfStokInfo sonuc() const;

    std::unique_ptr<Ui::TfrmStokEkleDuzelt> ui;
    db::MemDataset tblBirim; // the unit list: KOD (the code), AD (the name)
    db::MemDataset tblIslemTuru;
    db::MemDataset tblBarkodTuru;
    ui::FieldBinder* m_binder = nullptr;
    ui::FieldBinder* m_devirBinder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    bool m_yukleniyor = false; // a card is being loaded: its boxes' changes are no typing
};

// The single instance, made on first use (it lives as long as the program).
TfrmStokEkleDuzelt& frmStokEkleDuzelt();
bool frmStokEkleDuzeltOlusturuldu();

// The menu's entry: k.frmStokEkleDuzelt calls fnk_ShowForm.
void fnk_StokKartPenceresiKaydet(TEkranKaydi& k);
