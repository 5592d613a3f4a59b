#pragma once
// The account movement entry form: a borderless modal dialog in three pages, the entry
// (" KAYDET"), the transfer's counter row (" KAYDET") and the result (" YAZDIR "). The entry page
// has the sub-pages "Diğer Bilgiler", "Bağlı Hareketler" (shown while the entry has a counter row)
// and "Ana Hareket Bilgileri" (shown while the entry is itself a counter row). It wires its
// controls to the rules of cari/CariHarEkleKurallari.h; the openings and every command are public,
// so tests drive the form without showing it.
//
// Invariants: every opening reloads the card, the entry, its counter rows and its main row; a
// transfer entry is written only together with its counter row (the transfer page's " KAYDET"), so
// closing that page leaves the database as it was; a counter row is never edited here, only its
// main row.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QCheckBox;
class QSpinBox;
class QTimeEdit;
class QGroupBox;
namespace ui {
class DataGrid;
class FieldBinder;
class DateEdit;
class NumberEdit;
class LookupComboBox;
} // namespace ui
struct TEkranKaydi;
class TFormKorumasi;

class TfrmCariHar_EkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariHar_EkleDuzelt(QWidget* parent = nullptr);
    ~TfrmCariHar_EkleDuzelt() override;

    db::Dataset FDCariBul; // the entry's account card
    db::Dataset ADOHareketCH; // the entry
    db::Dataset fdqBagliCariHar; // its counter rows
    db::Dataset fdqAnaCariHarBul; // its main row, when the entry is a counter row
    db::Dataset FDKasaBankaList; // the cash accounts of the chosen kind

    // The openings: a new entry for account vCariID (0: none yet), or the live row vHareketID.
    tfCariHarInfo fnk_CHHAR_EKLE(int vCariID);
    tfCariHarInfo fnk_CHHAR_DUZELT(int vHareketID);
    // Previews the receipt of the live row vHareketID of account vCariID without showing the form;
    // the result is not filled.
    tfCariHarInfo fnk_CharDekontYazdir(int vHareketID, int vCariID);

    // The openings without the modal show; false when the form is not to be shown.
    bool fnk_EkleHazirla(int vCariID);
    bool fnk_DuzeltHazirla(int vHareketID);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmCariHar_EkleDuzelt&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Virman, Sonuc };
    Sayfa aktifSayfa() const;
    bool hareketSayfalariGorunur() const; // false while no account card is loaded
    QStringList islemTuruYazilari() const;
    bool kasaPaneliGorunur() const;
    bool vadeAcik() const;
    bool bagliSayfaGorunur() const; // "Bağlı Hareketler"
    bool anaSayfaGorunur() const; // "Ana Hareket Bilgileri"
    QWidget* odakAlani() const { return m_odak; } // where Enter last moved the focus

    // Commands.
    void fnk_OdemeSekliSec(int odemeKodu); // " ÖDEME ŞEKLİ"
    void fnk_IslemTuruSec(int islemKodu); // "İŞLEM TÜRÜ"
    void fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi); // after "CARİ SEÇ"
    void fnk_KarsiCariSecildi(int cariId, const QString& unvan); // after "KARŞI CARİ KARTI SEÇİN"
    void btnKaydetClick(); // the entry's " KAYDET"
    void btnVirmanKaydetClick(); // the transfer page's " KAYDET"
    void btnEvrakNoClick();
    void btnVirmanEvrakNoClick();
    void btnCariSecClick();
    void btnKarsiCariSecClick();
    void btnOnizlemeClick(); // " YAZDIR " > "ÖNİZLEME"
    void btnPdfKaydetClick(); // " YAZDIR " > "PDF Olarak Kaydet"
    void btnAnaHareketeGitClick(); // "Ana Hareket Kaydına Git"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void kur();
    void acilisHazirla();
    void modalGoster();
    tfCariHarInfo sonuc() const;
    void sayfaGoster(Sayfa s);
    void kartYukle(int cariId);
    void odemeSekliGoster();
    void kasaListesiAc(int tur);
    void karsiGoster();
    void bagliSatirlariAc(int anaId);
    void anaSatiriAc(int anaId);
    void dekontYazdir(bool pdf);
    void anaHareketiAc();

    ui::FieldBinder* m_binder = nullptr;
    ui::FieldBinder* m_karsiBinder = nullptr;
    TFormKorumasi* m_koruma = nullptr; // Esc asks about typed changes
    QStackedWidget* pcMain = nullptr;
    QTabWidget* pcGiris = nullptr;
    QLabel* lblUnvan = nullptr;
    QLabel* lblAdres = nullptr;
    QLabel* lblSehir = nullptr;
    QLabel* lblTelefon = nullptr;
    QLabel* imgResim = nullptr;
    QWidget* edtTarih = nullptr;
    QTimeEdit* edtSaat = nullptr;
    QSpinBox* edtGun = nullptr;
    QWidget* edtEvrakNo = nullptr;
    QWidget* edtAciklama = nullptr;
    QWidget* edtTutar = nullptr;
    QPushButton* btnKaydet = nullptr;
    ui::LookupComboBox* cbParaBirimi = nullptr;
    QWidget* tsBagli = nullptr;
    QWidget* tsAna = nullptr;
    ui::DataGrid* grdBagli = nullptr;
    QLabel* lblBagli[6] {};
    QLabel* lblAna[6] {};
    QWidget* pnlHareket = nullptr;
    QRadioButton* rbTaraf[2] {};
    QButtonGroup* grpOdeme = nullptr;
    QGroupBox* pnlKasa = nullptr;
    ui::LookupComboBox* cbKasaBanka = nullptr;
    ui::DateEdit* edtVade = nullptr;
    QLineEdit* edtKarsiUnvan = nullptr;
    QLineEdit* edtKarsiIslem = nullptr;
    QLabel* lblSonuc = nullptr;
    bool m_yukleniyor = false;
    QWidget* m_odak = nullptr;
    int m_acilacakAna = 0; // the main row to open through the router once the dialog is closed
};

// The single instance, made on first use and kept.
TfrmCariHar_EkleDuzelt& frmCariHar_EkleDuzelt();

// The menu's entry frmCariHar_EkleDuzelt and the movement router's kind 0 editor. Runs before the
// collection form's registration, which keeps this editor for the rows it does not own.
void fnk_CariHarEkleKaydet(TEkranKaydi& k);
