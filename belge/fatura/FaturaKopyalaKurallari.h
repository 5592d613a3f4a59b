#pragma once
// The rules of the invoice copy: the source invoice read into memory (its header, a target header
// that starts as its copy, its lines each with the tick "AKTAR"), the target's kind, number and
// account, and "TAMAMLA", which stores the new invoice. The copy window wires its controls to
// them; tests drive them on the datasets and script the questions (core/ui/Dialogs.h).
//
// Invariants: nothing is written before "TAMAMLA" (but the number counter that "Oto.Kod Ver"
// advances); the new header, its lines with their recompute, its totals and its posting row are
// one transaction, so the copy is whole and its totals follow its lines before anyone opens it,
// or nothing of it is kept. A copied line belongs to the new invoice alone: no despatch note,
// order, payment or additional tax of the source reaches it.
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QString>
#include <QStringList>

struct TFaturaKopyasi {
    db::Dataset kaynak; // the source header (read only)
    db::MemDataset hedef; // the target header, one row
    db::MemDataset kalemler; // the source's live lines with the account and stock columns, and AKTAR
};

// Reads invoice vFaturaID into `k`: the header by id alone, the target as its copy without number
// and e-document identity, the live kind-3 lines each ticked. False when there is no such header
// or it could not be read (nothing to show).
bool fnk_FaturaKopyasiYukle(TFaturaKopyasi& k, int vFaturaID);

// The source's kind as page 1 shows it ("SATIŞ FATURASI" ... "ALIŞ İADE FATURASI"); empty for a
// header that is not an invoice.
QString fnk_KopyaKaynakTuru(const db::RowSet& kaynak);
// The two entries of the kind choice (ISLEMKODU 0 and 1) as they read with the return tick.
QStringList fnk_KopyaTurSecenekleri(bool iade);
// The target's ISLEMKODU and IADEFATURASI; a change of side (ISLEMKODU) empties the number, which
// came from the other side's series.
void fnk_KopyaTurSec(db::RowSet& hedef, int islemKodu, bool iade);

// "DEVAM" of page 2: empty when the target has a number, else the message that blocks page 3.
QString fnk_KopyaNoKontrolu(const db::RowSet& hedef);

// "TAMAMLA": asks whether to go on; then stores the new invoice (see the invariants) and says
// "Kopyalama İşlemi Tamamlandı". The new invoice's id; 0 when the target has no number (said
// so), the user said no, or the store failed (said so; nothing kept).
int fnk_FaturaKopyalaTamamla(TFaturaKopyasi& k);
