#pragma once
// The collection and payment form: a borderless modal dialog in three pages, the movement
// (" DEVAM >"), the counterpart (" KAYDET") and the result (" YAZDIR "). It wires its controls to
// the rules of cari/kasa/KasaOdemeKurallari.h; the opening and every command are public, so tests
// drive the form without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the card, the row and the
// cash account list, so nothing typed survives a closing that did not save it (Esc over changes
// asks, see core/ui/FormKorumasi.h); a new row never
// takes the passed row's values (nor its invoice) and only a cash account of the chosen kind;
// a row that pays an invoice is handed to the invoice payment dialog and this form stays shut.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmKasaBankaOdeme;
}
namespace ui {
class FieldBinder;
class LookupComboBox;
} // namespace ui
struct TEkranKaydi;
class TFormKorumasi;

class TfrmKasaBankaOdeme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKasaBankaOdeme(QWidget* parent = nullptr);
    ~TfrmKasaBankaOdeme() override;

    db::Dataset adoCariHar; // the row (one CARIHAREKET row)
    db::Dataset adoCari; // the card of the row's account or employee
    db::Dataset adoKasaBanka; // the cash accounts of the kind, one row per account and currency

    // The result of the last save (see KasaOdemeGiris.h).
    tfCariHarInfo vmy_CariInfo;

    // The entry points (see cari/kasa/KasaOdemeGiris.h).
    tfCariHarInfo fnk_KBOdeme(int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT vFormAcIT);
    tfCariHarInfo fnk_KBDekontYazdir(int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu);

    // The opening without the modal show. False when the form is not to be shown: the row was
    // handed to the invoice payment dialog, or the row to edit is missing (said so).
    bool fnk_Hazirla(int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT vFormAcIT);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmKasaBankaOdeme&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Hareket, Cari, Sonuc };
    Sayfa aktifSayfa() const;
    QString baslik() const; // the title line
    QStringList islemTuruYazilari() const; // the two choices of "İşlem Türü"
    QWidget* odakAlani() const; // the control with the focus, also when the form is hidden

    // Commands.
    void btnDevamClick(); // " DEVAM >"
    void btnKaydetClick(); // " KAYDET"
    void btnYazdirClick(); // " YAZDIR "
    void btnEvrakNoClick(); // the document number's ellipsis
    void btnCariSecClick(); // "Cari Seçin"
    void btnPersonelSecClick(); // "Personel Seç", F6
    void fnk_HareketTuruSec(int hareketTurKodu); // "Hareket Türü": 0 or 50

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modalGoster();
    void sayfaGoster(Sayfa s);
    void kartYukle(int cariId);
    void duzenle();
    void yazilariGoster(); // the side captions, the counterpart panel and the card's title
    void kontrolHatasi(int alan, const QString& mesaj);
    void dekontYazdir();

    std::unique_ptr<Ui::TfrmKasaBankaOdeme> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr; // Esc asks about typed changes
    bool m_yukleniyor = false;
    bool m_faturayaGitti = false; // the last opening handed the row to the invoice payment dialog
    QWidget* m_odak = nullptr;
};

// The single instance, made on first use and kept.
TfrmKasaBankaOdeme& frmKasaBankaOdeme();

// The menu's entry frmKasaBankaOdeme and the movement router's editors for the rows this form
// writes (kind 0 with a payment code and no record key, and kind 50). Keeps the router's previous
// kind 0 editor for every other kind 0 row, so it runs after the account entry form registered.
void fnk_KasaOdemeKaydet(TEkranKaydi& k);

// The cash account box of a payment: `liste` (closed, no columns yet) becomes the list of
// fnk_OdemeKasaListesiAc with "MEVCUT TUTAR" in the settings' amount format, and `kutu` shows its
// name, remainder and currency and keeps the id.
void fnk_KasaListeKutusuKur(ui::LookupComboBox* kutu, db::Dataset& liste);
