#pragma once
// The stock and service picker: a modal borderless dialog through which every screen that needs
// one stock or service card, or several, finds them. Its published members are the contract the
// callers read after the call:
//   - cbSecimOK ticked: the user applied a choice while the list had rows; unticked otherwise;
//   - adoStokSec: one row per card with its balance; its current row is a single choice;
//   - memDBSTok: the ticked rows of a multiple choice in list order; empty when nothing was ticked
//     (the caller then takes the current row).
//
// Invariants: only live cards of the chosen "Stok Türü" are listed, by name; every call sets the
// kind, clears the selection flag and searches again with the other options the dialog still
// holds; every search clears the ticks. The typed text is bound and matched literally.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "stok/StokArama.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class TIsaretKolonu;
struct TStokSecim;
namespace Ui {
class TfrmStokSEC;
}
namespace ui {
class DataGrid;
}

class TfrmStokSEC : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokSEC(QWidget* parent = nullptr);
    ~TfrmStokSEC() override;

    // ---- the published result
    QCheckBox* cbSecimOK = nullptr; // invisible
    db::Dataset adoStokSec;
    // STOKID, STOKKODUTXT, BARKOD, STOKADI, STOKBIRIM, STOKBIRIMKODU, ALISFIYAT1, SATISFIYAT1,
    // PERK_SATISFIYAT filled; ACIKLAMA, KDVORAN and the three VAT flags never filled.
    db::MemDataset memDBSTok;

    // "Stok Türü" to stock cards (fnk_StokSEC) or service cards (fnk_HizmetSEC), unticks
    // cbSecimOK, shows the check column for a multiple choice, starts the search timer and shows
    // the dialog modally (unless it is already showing). vTitle is not used; the result is empty.
    tfCariInfo fnk_StokSEC(const QString& vTitle, bool vSecimAcik);
    tfCariInfo fnk_HizmetSEC(const QString& vTitle, bool vSecimAcik);

    // What the caller reads after the call, gathered from the members above.
    TStokSecim fnk_Secim() const;

    // How the dialog is shown modally; the default runs exec(). Tests put their own steps here
    // (the user's actions) and put the default back.
    using Gosterici = std::function<void(TfrmStokSEC& form)>;
    static Gosterici& gosterici();

    // The opening steps of every show: formats, the groups, the grid's layout file, the focus in
    // the search box and the search timer started.
    void fnk_AcilisHazirla();
    QTimer tmAra; // the one-shot search timer (100 ms); a running one is not restarted
    void fnk_AramaBaslat();

    // The search options the controls hold.
    TStokAramaSecenek fnk_AramaSecenek() const;
    // Runs the search now; false when the statement failed (the error window told why).
    bool fnk_AramaYap();

    // Enter / double click / " SEÇİMİ UYGULA ": fills memDBSTok from the ticked rows, ticks
    // cbSecimOK when the list has rows and closes.
    void fnk_SecimUygula();

    // The check cells, by list row (the dataset's view position).
    bool fnk_Isaretli(int row) const;
    void fnk_IsaretKoy(int row, bool isaretli);
    // The check column's header: toggles its mark and sets every listed row to it.
    void fnk_BaslikIsaretDegistir();
    bool baslikIsareti() const;

    // "Stok Kartı EKle", "Hizmet Kartı Ekle" and " STOK DÜZELT " through the card's entry points;
    // the list is searched again and put on the card the dialog returns.
    void fnk_StokKartiEkle();
    void fnk_HizmetKartiEkle();
    void btnStokDuzeltClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    tfCariInfo secimAc(int stokTuru, bool vSecimAcik);
    void stokTuruKoy(int stokTuru);
    int satirId(int row) const;
    QString satirAnahtari(int row) const;
    void kartDonusu(int stokId);

    std::unique_ptr<Ui::TfrmStokSEC> ui;
    TIsaretKolonu* m_isaret = nullptr;
};

// Fills the "Arama Kriteri" box (the stock name ticked) and the "Sorgu Koşulu" box (VE, VEYA) of a
// stock search.
void fnk_StokAramaKutulariKur(QComboBox* alanKutusu, QComboBox* veVeya);

// Opens a search statement on a list's dataset through the SQL layer on the main connection of the
// moment, under the wait cursor; false when it failed (the error window told why, the list stays
// closed).
bool fnk_StokAramaAc(db::Dataset& d, const QString& sql, const QVariantList& params);

// The search options of a stock search form whose controls carry the picker's names
// (cbStokTuru, EdtAraBul, cbara_alanlist, cbara_AndOr, CBEskiStokGoster, CbSikKullanilan,
// cbAra_GrupList, cbAra_KalanMiktar, CBFiltreKayitTarih, dtBaslaTarih, dtBitisTarih).
TStokAramaSecenek fnk_StokAramaSecenekOku(const QWidget* form);
// A form's search: its options, the date range's warning on its lblTarihUyari, the statement of
// `sorgu` (also handed to `sqlMetni`) opened on `d` as fnk_StokAramaAc does.
using TStokSorgusu = QString (*)(const TStokAramaSecenek&, QVariantList&);
bool fnk_StokFormAramasi(QWidget* form, db::Dataset& d, TStokSorgusu sorgu, QString* sqlMetni = nullptr);
// "Stok Kartı EKle" (tur 0) or "Hizmet Kartı Ekle" (tur 1) of a stock search form: the rights
// check, the card dialog, the form's "Stok Türü" set to the kind without its signal, `ara` run and
// the list put on the new card.
void fnk_StokKartiEkleVeAra(QComboBox* stokTuru, int tur, db::Dataset& d, const std::function<bool()>& ara);

// The card columns a stock list's grid names alike: the captions of the hidden ones the user can
// show from the column chooser (KDV %, ESKİ STOK, SIK KULLANILAN, BİRİM, the special codes) and the
// internal ones kept out of it. Each list adds its own on top.
void fnk_StokKartKolonlariniAdlandir(ui::DataGrid* g);

// The single instance, made on first use and kept for the whole run.
TfrmStokSEC& frmStokSEC();
// Whether the single instance has been made.
bool frmStokSECOlusturuldu();
