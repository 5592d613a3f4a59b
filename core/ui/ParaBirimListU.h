#pragma once
// The currency pickers: one shared query lists the active, undeleted currencies of the company
// and period, default currency first and then by key, and every currency control lists from it.
// Each loader reloads it, so all open pickers show the same list.
#include "platform/db/Dataset.h"

class QComboBox;
namespace ui {
class LookupComboBox;
}

class TfrmDovizBirimList {
public:
    // The list of every currency picker. Not opened here: the form exists before any connection.
    db::Dataset adoParaBirimList;

    // Fills a currency filter combo: "TÜMÜ" (value "-") when AramaIcin, then the company's own
    // currency, then one item per listed currency (the company's code again when it is a row),
    // text and value the code; the first item is selected. False when the list failed to load
    // (the error window has shown why); the combo then holds the first items only.
    bool fnk_ComboBoxLoad(QComboBox* myCombobox, bool AramaIcin);

    // Makes a lookup the currency picker of a card or entry screen: it lists from the shared
    // query, its key is the code the bound field stores, only listed codes can be chosen. The
    // columns "Kodu" and "Açıklama" are added when it has none. Reloads the list.
    bool fnk_dbLookupLoad(ui::LookupComboBox* myLookUp);

    // Reloads the shared list on the main connection.
    bool fnk_ParaBirimListYukle();
};

TfrmDovizBirimList& frmDovizBirimList();
