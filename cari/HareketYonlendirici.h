#pragma once
// The movement router: every list of journal rows hands the row at its cursor here to open it in
// the editor that wrote it, or to delete it the way its kind allows. It keeps no state of its own
// and works whether or not the account statement is open; both operations return 0.
//
// Invariants: a deletion changes the rows it deletes and, for a paid document, that document's
// totals in one transaction, or nothing; the two rows of a warehouse transfer, and of a linked
// transfer between cash accounts, are deleted together; a cash transfer's row is not opened in
// an editor that would change it alone; the log line is written only after the deletion was
// committed.
#include <QString>

namespace db {
class RowSet;
}

class THareketYonlendirici {
public:
    // Opens the row (live or not) in its editor, or the invoice payment dialog for a row that
    // pays a document. A missing row does nothing; an editor the user's rights close is refused
    // with the registry's message (EkranKaydi.h).
    static int FNK_CariHarDUZELT(int vCariHareketID);
    // Deletes the row at the dataset's cursor (its field CariHareketID) after the kind's question,
    // refuses with a message, or sends the user to the row's invoice. An empty dataset or a
    // missing row does nothing. The caller then reloads its list at the same id.
    static int FNK_CariHarSil(db::RowSet& adoCariHar);

    // The account statement's own display text of a row, from its fields IslemKodu,
    // HareketTurKodu and OdemeKodu (and the invoice's return flag where the row set carries
    // kIadeFaturasiAlani); empty for a combination it does not name.
    static QString fnk_IslemKoduTXT(db::RowSet& xAdo);
    static QString fnk_IslemKoduTXT(int islemKodu, int odemeKodu, int hareketTurKodu, bool iade = false);
};
