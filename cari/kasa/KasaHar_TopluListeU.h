#pragma once
// All cash movements: a main-window tab listing the newest journal rows of one payment kind
// (cash, bank or card terminal) across every cash account, with filters for side, accounts,
// currency, record and payment dates and a free text, a running balance per currency, edit
// through the collection form, delete through the movement router, the account profile of a row,
// grid export and the list printout. The statement is cari/TopluHareketKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. Every
// explicit show resets the currency, both date ranges (unticked, this month) and searches again;
// the text, options, side, accounts and row limit stay. Amounts, side and currency never take
// edits in the grid: only the special codes and the extra descriptions do. Rows of other modules
// never open in the collection form from here.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TEkranKaydi;
struct TTopluHareketArama;
namespace Ui {
class TfrmKasaHareket_Toplu;
}

class TfrmKasaHareket_Toplu : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmKasaHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmKasaHareket_Toplu() override;

    db::Dataset adoHareketCH; // the list, report data set "tchar_carihareket"

    // Sets the kind (1 cash, 2 bank, 3 card terminal) and its caption on the title and the tab,
    // and shows the form when it is not showing. Returns 0.
    int fnk_ShowForm(int vKasaBankaTurID);

    int tur() const; // the kind, used as the payment code
    TTopluHareketArama aramaSecenekleri() const; // what the controls hold
    static QString layoutDosyasi(); // "kasahareket-toplu1.ini"

    // Handlers, public so that tests run them at once.
    void FormShow() override;
    void FormClose() override;
    void tmrAramaTimer(); // switches itself off and searches
    void fnk_Arama(); // " ARAMA YAP "
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnCariSecClick(); // adds picked accounts to the list
    void btnCariTemizleClick();
    void cariUnvanButonClick(); // the button of "CARİ UNVAN": the account profile
    void mnRaporClick(); // "1. Cari Hareket Raporu (dikey)"

    std::unique_ptr<Ui::TfrmKasaHareket_Toplu> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    int satirDegeri(const QString& alan) const; // a field of the current row, 0 when none
    void yenidenAc(int hareketId);
    void bakiyeFooteriniKur(); // the "BAKİYE" footer: the last balance when one currency is shown
};

// The single instance, made on first use and kept for the run.
TfrmKasaHareket_Toplu& frmKasaHareket_Toplu();

// Registers the window with the screen registry (menu 270).
void fnk_KasaHarTopluKaydet(TEkranKaydi& k);
