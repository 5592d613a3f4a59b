#pragma once
// The quick-sale favourites chooser "Favori Stok Seç": live stock cards found by name or barcode,
// each with its favourite tick ("SEÇ", stored at once), its barcode, its name and a "Düzelt" button
// that opens the card. "Sıfırla" clears every mark. The rules are in stok/StokFavoriKurallari.h.
//
// Invariants: the constructor opens no query; every show searches with the box's text; the ticks
// are the cards' stored marks, never marks of the window's own.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStokFavoriSec1;
}

class TfrmStokFavoriSec1 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokFavoriSec1(QWidget* parent = nullptr);
    ~TfrmStokFavoriSec1() override;

    db::Dataset adoStokFavori; // the listed cards

    // The modal show, unless already showing; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmStokFavoriSec1&)>;
    PencereGoster pencereGoster;
    void fnk_ShowForm();

    // Searches with the box's text; false when the statement failed.
    bool fnk_Ara();
    // The tick of a listed row, as the grid's "SEÇ" cell reads and sets it.
    bool fnk_Isaretli(int row) const;
    void fnk_IsaretKoy(int row, bool isaretli);
    void btnSifirlaClick(); // "Sıfırla"
    void btnDuzeltClick(int row); // the row's "Düzelt"

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmStokFavoriSec1> ui;
    int m_secKolonu = -1;
};

// The single instance, made on first use (the start's splash makes it) and kept for the run.
TfrmStokFavoriSec1& frmStokFavoriSec1();
bool frmStokFavoriSec1Olusturuldu();
// The point of sale's "FAVORİ STOKLARI DEĞİŞTİR": the chooser, modally, for a user the point of
// sale is open to.
void fnk_FavoriStokSec();
