#pragma once
// The account picker: a modal borderless dialog through which every screen that needs an
// account finds one. It returns nothing through its result record; its published members are
// the contract the callers read after the call:
//   - cbSecimOK ticked: the user applied a choice while the list had rows; unticked otherwise;
//   - adoCariSEC: one row per account and currency; its current row is a single choice;
//   - FDMemCari: CARIID and UNVAN of every ticked row of a multiple choice, in list order, on
//     its first row; empty when nothing was ticked (the caller then takes the current row).
//
// Invariants: only live cards of the picker's kind (accounts: CARIHESAPTURID 0, not deleted) are
// ever listed, at most
// 500 rows in title order; every call clears the selection flag and runs the search again with
// the options the dialog still holds, and every search clears the ticks. The typed text is bound
// and matched literally (quotes, "%" and "_" included).
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class TIsaretKolonu;
struct TCariAramaSecenek;
namespace Ui {
class TfrmCariSEC1;
}

// What a picker lists and offers: the account picker's own, or the personnel picker's.
struct TCariSeciciTuru {
    QString baslik; // the title bar
    int kartTuru = 0; // CARIHESAPTURID listed
    QString grupTuru; // the group kind of the group box and column
    QString sikKullanilan, eskiCari, kartEkle, kartDuzelt; // captions of those boxes and buttons
    bool kasiyerKutusu = false; // "Kasiyer Modu Açık Olanlar" offered (the transfer-account box hidden)
    bool paraBirimleri = false; // the currency box lists "TÜMÜ" and the currencies
    std::function<tfCariInfo(int cariId, tfFormAcIT mod)> kartAc; // the card window
    std::function<bool()> kartGorunur; // its buttons are shown to the user
    std::function<bool(int cariId, tfFormAcIT mod)> kartIzinli; // the rights check of opening it (says why not)
    // A menu code of the area whose figures the balances are: while the user's rights close it,
    // the picker lists names and codes only (no balance column, no balance-state search).
    int rakamKodu = 101;
};

class TfrmCariSEC1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariSEC1(QWidget* parent = nullptr);
    ~TfrmCariSEC1() override;

    // ---- the published result
    QCheckBox* cbSecimOK = nullptr; // invisible
    db::Dataset adoCariSEC;
    db::MemDataset FDMemCari; // CARIID, UNVAN, CHKODUTXT (never filled)

    // Unticks cbSecimOK, shows the check column for a multiple choice and shows the dialog
    // modally (unless it is already showing). vTitle is not used; the result is left empty.
    tfCariInfo fnk_CariSEC(const QString& vTitle, bool vSecimAcik);

    // How the dialog is shown modally; the default runs exec(). Tests put their own steps here
    // (the user's actions) and put the default back.
    using Gosterici = std::function<void(TfrmCariSEC1& form)>;
    static Gosterici& gosterici();

    // The opening steps of every show: the amount formats of the settings, the groups in the
    // group box, the focus in the search box and the search timer started.
    void fnk_AcilisHazirla();
    QTimer tmAra; // the one-shot search timer (100 ms); a running one is not restarted
    void fnk_AramaBaslat();

    // The search options the controls hold.
    TCariAramaSecenek fnk_AramaSecenek() const;
    // Runs the search now; false when the statement failed (the error window told why).
    bool fnk_AramaYap();

    // Enter / double click / " SEÇİMİ UYGULA ": fills FDMemCari from the ticked rows (every
    // loaded row, also those the grid's find or filter hides), ticks cbSecimOK when the list has
    // rows and closes.
    void fnk_SecimUygula();

    // The check cells, by list row (the dataset's view position).
    bool fnk_Isaretli(int row) const;
    void fnk_IsaretKoy(int row, bool isaretli);
    // The check column's header: toggles its mark and sets every listed row to it.
    void fnk_BaslikIsaretDegistir();
    bool baslikIsareti() const;

    // " CARİ EKLE " and " CARİ DÜZELT " through the card window's entry points; the list is
    // reloaded on the card the window returns.
    void btnCariEkleClick();
    void btnCariDuzeltClick();

protected:
    TfrmCariSEC1(TCariSeciciTuru tur, QWidget* parent);
    QCheckBox* kasiyerKutusu() const; // "Kasiyer Modu Açık Olanlar"

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString satirAnahtari(int row) const; // account id and currency
    void kartDonusu(int cariId);

    TCariSeciciTuru m_tur;
    std::unique_ptr<Ui::TfrmCariSEC1> ui;
    TIsaretKolonu* m_isaret = nullptr;
};

// The single instance, made on first use and kept for the whole run.
TfrmCariSEC1& frmCariSEC1();
// Whether the single instance has been made.
bool frmCariSEC1Olusturuldu();

// A single choice through the picker (the single instance): the applied row's CARIID, UNVAN and
// currency (JNCBky_PARABIRIMID); nothing when no choice was applied.
struct TCariSecimi {
    int cariId = 0;
    QString unvan;
    QString paraBirimi;
};
std::optional<TCariSecimi> fnk_TekCariSec(const QString& vTitle);
