#pragma once
// The personnel card window: a borderless modal window with the card page (tabs "Genel
// Bilgiler", "Personel Ayrıntıları", "Ayrıntılar" and "Bakiyeler", the last in edit only) and the
// result page shown after a save. It wires its controls to personel/PersKartKurallari.h; the
// preparation and every command are public so that tests drive the window without showing it.
//
// Invariants: each opening reloads the card by id and resets the balance dates, so nothing typed
// survives a closing without a save (Esc over changes asks); the balance shown is the person's
// salary-only summary.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmPersEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;
enum class TCariKontrolAlani;
class TFormKorumasi;

class TfrmPersEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPersEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmPersEkleDuzelt() override;

    db::Dataset adoCari; // the card (one ChKart row of kind 1)
    db::Dataset adoGrup; // the personnel groups of the group box
    db::Dataset adoBakiye; // the salary balance summary, one row per currency

    // faitYeniEkle with 0 starts a new "YENİ PERSONEL", other openings load card CariID; the
    // result holds the card's id, name and address when the window closed (id 0: never saved).
    tfCariInfo fnk_ShowForm(int CariID, tfFormAcIT vFormAcIT);
    // The opening without the modal show.
    void fnk_Hazirla(int CariID, tfFormAcIT vFormAcIT);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmPersEkleDuzelt&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Sonuc };
    Sayfa aktifSayfa() const;
    bool bakiyelerGorunur() const; // the "Bakiyeler" tab is offered
    QWidget* sekme(int i) const; // the card page's tab i (for pictures of each)
    void sekmeSec(int i);

    // Commands.
    void btnKaydetClick(); // "KAYDET"
    void btnKodVerClick(); // the code box's button
    void btnPersonelGruplarClick(); // "Personel Gruplar"
    void btnResimYukleClick();
    void btnResimTemizleClick();
    void btnYazdirClick(); // "YAZDIR" of the result page
    // Leaving the code, name, identity or tax number box: the duplicate question; on "Evet" the
    // found card replaces the typed one. True then (the focus goes back to the box).
    bool alanKontrol(TCariKontrolAlani alan);
    // "TEKRAR HESAPLA": the summary of the card on screen, with the date window when ticked.
    void fnk_BakiyeHesapla();
    void fnk_TarihFiltresi(bool acik, const QDate& basla, const QDate& bitis);
    bool fnk_GrupYukle();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void kartYukle(int CariID);
    void sayfaGoster(Sayfa s);
    void ozetKutulariniGoster();
    void bakiyeSekmesi(bool gorunur);
    int cariId() const;

    std::unique_ptr<Ui::TfrmPersEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    bool m_yukleniyor = false;
};

// The single instance, made on first use (it lives as long as the program).
TfrmPersEkleDuzelt& frmPersEkleDuzelt();

// Puts the card into PersonelGirisleri().fnk_PersKartShowForm.
void fnk_PersEkleDuzeltKaydet(TEkranKaydi& k);
