#pragma once
// The paper editor: the note form "SENET EKLE DÜZELT", the cheque form "ÇEK EKLE DÜZELT" and the
// payment form "SENET ÖDEME / TAHSİLAT" are one borderless modal dialog, told apart by the table
// fnk_KagitFarki (ceksenet/KagitKurallari.h). Pages: the entry (the account panel and the row
// pages "Cari Hareket " / "Senet Bilgileri", "Diğer Bilgiler", "Bağlı Hareketler", "Ana Hareket
// Bilgileri"), the endorsement page and the result page. The openings and commands are public, so
// tests drive the form without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the card, the row, its
// counter rows and its endorsed row, so nothing typed survives a closing that did not save it. A
// paper set to "CİRO ET" is written only with its counter row, from the endorsement page's
// " KAYDET": leaving that page leaves the stored paper as it was.
#include "ceksenet/KagitKurallari.h"
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmKagitEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
class QMenu;
class TFormKorumasi;
struct TEkranKaydi;

class TfrmKagitEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKagitEkleDuzelt(TKagitFormu form, QWidget* parent = nullptr);
    ~TfrmKagitEkleDuzelt() override;

    db::Dataset FDCariBul; // the paper's account card
    db::Dataset ADOHareketCH; // the paper
    db::Dataset fdqBagliCariHar; // its counter rows
    db::Dataset fdqAnaCariHarBul; // the endorsed row, when the paper is a counter row
    db::Dataset FDKasaBankaList; // the boxes of the state's kind, one line per box and currency

    const TKagitFarki& farki() const { return m_farki; }

    // The live paper vHareketID of account vCariID, or a new paper of the account
    // (faitYeniEkle); the form's row after it closed (ch_CariHareketID, ch_CariID, ch_IslemKodu).
    tfCariHarInfo fnk_ShowForm(int vHareketID, int vCariID, tfFormAcIT vFormAcIT);
    // Prints the live paper as " YAZDIR " does, without the form; the result is not filled.
    tfCariHarInfo fnk_CharDekontYazdir(int vHareketID, int vCariID);

    // The opening without the modal show; false when there is nothing to show.
    bool fnk_Hazirla(int vHareketID, int vCariID, tfFormAcIT vFormAcIT);
    using PencereGoster = std::function<void(TfrmKagitEkleDuzelt&)>;
    PencereGoster pencereGoster; // tests replace it (the default runs the dialog)

    enum class Sayfa { Giris, Ciro, Sonuc };
    Sayfa aktifSayfa() const;
    QString baslik() const;
    QStringList islemTuruYazilari() const;
    bool hareketSayfalariGorunur() const; // false while no account card is loaded
    bool kasaPaneliGorunur() const;
    bool bagliSayfaGorunur() const; // "Bağlı Hareketler"
    bool anaSayfaGorunur() const; // "Ana Hareket Bilgileri"
    QString uyari() const; // the red line, empty while hidden
    QMenu* popYazdir() const;

    // Commands.
    void fnk_OdemeSekliSec(int odemeKodu); // " ÖDEME ŞEKLİ"
    void fnk_IslemTuruSec(int islemKodu); // "İŞLEM TÜRÜ"
    void fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi); // after "CARİ SEÇ"
    void fnk_KarsiCariSecildi(int cariId, const QString& unvan); // after the endorsee's picker
    void btnKaydetClick(); // the entry's " KAYDET"
    void btnCiroKaydetClick(); // the endorsement page's " KAYDET"
    void btnEvrakNoClick();
    void btnCariSecClick();
    void btnKarsiCariSecClick();
    void btnYazdirClick(); // the note form prints at once; the others open their menu
    void fnk_DekontYazdir(bool pdf); // "ÖNİZLEME" or "PDF Olarak Kaydet"
    void btnAnaHareketeGitClick(); // "Ana Hareket Kaydına Git"

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modalGoster();
    void sayfaGoster(Sayfa s);
    void kartGoster();
    void odemeSekliGoster();
    void bagliSatirlariAc(int anaId);
    void anaSatiriAc(int anaId);
    void ciroGoster();
    void yazdir(bool pdf);
    void sonucGoster();

    const TKagitFarki& m_farki;
    std::unique_ptr<Ui::TfrmKagitEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    ui::FieldBinder* m_ciroBinder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    QMenu* m_popYazdir = nullptr;
    bool m_yukleniyor = false;
    int m_acilacakAna = 0; // the endorsed row to open through the router once the dialog is closed
};

// The three single instances, made on first use and kept.
TfrmKagitEkleDuzelt& frmSenetEkleDuzelt();
TfrmKagitEkleDuzelt& frmCekEkleDuzelt();
TfrmKagitEkleDuzelt& frmSenetODE();

// The registry's note and cheque entries (502, 552), the movement router's editors of kinds 4 and
// 5 and the three form entries of CekSenetGirisleri().
void fnk_KagitFormlariKaydet(TEkranKaydi& k);
