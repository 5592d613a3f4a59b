#pragma once
// The editors the movement router opens a journal row in, one entry per editor. Their forms
// belong to the subsystems that wrote the rows; each subsystem sets its entries when it starts.
// An entry left at its default tells the user that the editor is not available yet; the stock
// purchase-and-sale dialog, the note and cheque forms and the invoice form's page use the screen
// registry of the menu (EkranKaydi) when their subsystem registered them there.
//
// Invariant: every entry is callable; assigning an empty function restores nothing, so tests
// that replace entries keep a copy of the whole set and put it back.
#include "core/SharedTypes.h"

#include <QString>

#include <functional>

struct THareketEditorleri {
    THareketEditorleri(); // every entry at its default

    // Kind 0: the account entry form, fnk_CHHAR_DUZELT(movement).
    std::function<void(int hareketId)> frmCariHar_EkleDuzelt;
    // Kind 1: the stock purchase-and-sale dialog, fnk_ShowForm(movement record, mode).
    std::function<void(const tfStokHarInfo& hareket, tfFormAcIT mod)> frmStokAlSat;
    // Kinds 2 and 3: the invoice form shown as a page of the main window; then fnk_FaturaDUZELT.
    std::function<void()> frmFaturaGiris_SekmedeGoster;
    std::function<void(const tfFaturaBaslik& fatura, tfFormAcIT mod)> frmFaturaGiris;
    // A row that pays a document: the invoice payment dialog, fnk_FatOdemeYap(document, row, mode).
    std::function<void(int faturaId, int odemeHareketId, tfFormAcIT mod)> frmFaturaODE;
    // Kinds 4 and 5: the note and cheque forms, fnk_ShowForm(movement, account, mode).
    std::function<void(int hareketId, int cariId, tfFormAcIT mod)> frmSenetEkleDuzelt;
    std::function<void(int hareketId, int cariId, tfFormAcIT mod)> frmCekEkleDuzelt;
    // Kind 7: the point-of-sale window named "frmPerkSatis" (kept for the run, made when missing)
    // shows its page again and reopens the sale in it (fnk_SatisDuzelt).
    std::function<void(int perkSatisId)> frmPerkSatis;
    // Kind 9: the production form, fnk_UretimDUZELT(production run).
    std::function<void(int uretimBaslikId)> FrmUretEkleDuzelt;
    // Kind 50: the salary form, fnk_ShowForm(movement, personnel card, mode).
    std::function<void(int hareketId, int cariId, tfFormAcIT mod)> frmPers_MaasOdeme;
};

// The one set of the run.
THareketEditorleri& HareketEditorleri();

// What an entry left at its default shows: the editor's name, then the program's sentence for a
// screen that is not built yet.
QString fnk_EditorHazirDegil(const QString& editorAdi);
