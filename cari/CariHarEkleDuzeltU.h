#pragma once
// The account movement entry form: a borderless modal dialog in three pages, the entry
// (" KAYDET"), the transfer's counter row (" KAYDET") and the result. It wires its controls to the
// rules of cari/CariHarEkleKurallari.h; the openings and every command are public, so tests drive
// the form without showing it.
//
// Invariants: every opening reloads the card, the entry and its counter rows; a transfer entry is
// written only together with its counter row (the transfer page's " KAYDET"), so closing that page
// leaves the database as it was; a counter row is never edited here, only its main row.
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
class FieldBinder;
class DateEdit;
class NumberEdit;
class LookupComboBox;
} // namespace ui
struct TEkranKaydi;

class TfrmCariHar_EkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariHar_EkleDuzelt(QWidget* parent = nullptr);
    ~TfrmCariHar_EkleDuzelt() override;

    db::Dataset FDCariBul; // the entry's account card
    db::Dataset ADOHareketCH; // the entry
    db::Dataset fdqBagliCariHar; // its counter rows
    db::Dataset FDKasaBankaList; // the cash accounts of the chosen kind

    // The openings: a new entry for account vCariID (0: none yet), or the live row vHareketID.
    tfCariHarInfo fnk_CHHAR_EKLE(int vCariID);
    tfCariHarInfo fnk_CHHAR_DUZELT(int vHareketID);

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

private:
    void kur();
    void modalGoster();
    tfCariHarInfo sonuc() const;
    void sayfaGoster(Sayfa s);
    void kartYukle(int cariId);
    void odemeSekliGoster();
    void kasaListesiAc(int tur);
    void karsiGoster();

    ui::FieldBinder* m_binder = nullptr;
    ui::FieldBinder* m_karsiBinder = nullptr;
    QStackedWidget* pcMain = nullptr;
    QTabWidget* pcGiris = nullptr;
    QLabel* lblUnvan = nullptr;
    QLabel* lblAdres = nullptr;
    QLabel* lblSehir = nullptr;
    QLabel* lblTelefon = nullptr;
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
};

// The single instance, made on first use and kept.
TfrmCariHar_EkleDuzelt& frmCariHar_EkleDuzelt();

// The menu's entry frmCariHar_EkleDuzelt and the movement router's kind 0 editor. Runs before the
// collection form's registration, which keeps this editor for the rows it does not own.
void fnk_CariHarEkleKaydet(TEkranKaydi& k);
