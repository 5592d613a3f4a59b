#pragma once
// The editors the movement router opens a journal row in, one entry per editor. Their forms
// belong to the subsystems that wrote the rows; each subsystem sets its entries when it starts.
// An entry left at its default tells the user that the editor is not available yet; the stock
// purchase-and-sale dialog, the note and cheque forms and the invoice form's page use the screen
// registry of the menu (EkranKaydi) when their subsystem registered them there.
//
// Every entry keeps the rights check of the screen that governs it (EkranKaydi.h): whoever calls
// it — the router, a list, a form's button, a test — a call the user's rights close is refused
// with the registry's message and reaches no editor. Assigning a function replaces the editor
// only, never the check.
//
// Invariant: every entry is callable; assigning an empty function restores nothing, so tests
// that replace entries keep a copy of the whole set and put it back.
#include "core/SharedTypes.h"
#include "core/ui/EkranKaydi.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

template <typename... A> class THareketEditoru {
public:
    using Editor = std::function<void(A...)>;

    THareketEditoru(ekran::Yetki<A...> yetki)
        : m_yetki(std::move(yetki))
    {
    }
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, THareketEditoru> && std::is_constructible_v<Editor, F>)
    THareketEditoru& operator=(F&& editor)
    {
        m_editor = Editor(std::forward<F>(editor));
        return *this;
    }
    explicit operator bool() const { return bool(m_editor); }

    int kod(const A&... a) const { return m_yetki(a...); }
    // The check alone, for a caller that asks a question before it calls: refused says so.
    bool izinli(const A&... a) const { return fnk_EkranYetkisi(kod(a...)); }
    bool gorunur(const A&... a) const { return fnk_EkranGorunur(kod(a...)); }
    // Opens the editor when the user's rights allow it; false when refused.
    bool operator()(A... a) const
    {
        if (!izinli(a...))
            return false;
        // The editor writes as its own screen's (SaltOkuma.h), whoever called it.
        TEkranKapsami kapsam(kod(a...));
        if (m_editor)
            m_editor(a...);
        return true;
    }

private:
    ekran::Yetki<A...> m_yetki;
    Editor m_editor;
};

struct THareketEditorleri {
    THareketEditorleri(); // every entry at its default

    // Kind 0: the account entry form, fnk_CHHAR_DUZELT(movement); a row that moves money through a
    // cash box, a bank account or a card terminal is that area's too (fnk_HareketYetkiKodu).
    THareketEditoru<int> frmCariHar_EkleDuzelt;
    // Kind 1: the stock purchase-and-sale dialog, fnk_ShowForm(movement record, mode).
    THareketEditoru<const tfStokHarInfo&, tfFormAcIT> frmStokAlSat;
    // Kinds 2 and 3: the invoice form shown as a page of the main window; then fnk_FaturaDUZELT.
    THareketEditoru<> frmFaturaGiris_SekmedeGoster;
    THareketEditoru<const tfFaturaBaslik&, tfFormAcIT> frmFaturaGiris;
    // A row that pays a document: the invoice payment dialog, fnk_FatOdemeYap(document, row, mode).
    THareketEditoru<int, int, tfFormAcIT> frmFaturaODE;
    // Kinds 4 and 5: the note and cheque forms, fnk_ShowForm(movement, account, mode).
    THareketEditoru<int, int, tfFormAcIT> frmSenetEkleDuzelt;
    THareketEditoru<int, int, tfFormAcIT> frmCekEkleDuzelt;
    // Kind 7: the point-of-sale window named "frmPerkSatis" (kept for the run, made when missing)
    // shows its page again and reopens the sale in it (fnk_SatisDuzelt).
    THareketEditoru<int> frmPerkSatis;
    // Kind 9: the production form, fnk_UretimDUZELT(production run).
    THareketEditoru<int> FrmUretEkleDuzelt;
    // Kind 50: the salary form, fnk_ShowForm(movement, personnel card, mode).
    THareketEditoru<int, int, tfFormAcIT> frmPers_MaasOdeme;
};

// The menu code of the screen that writes a journal row of this kind and payment code: a plain
// entry 105, one through a cash box 202, through a bank account or card terminal 252, stock 305,
// invoices 403, notes 502, cheques 552, retail 601, production 902, salaries 802; 0 for a kind
// no screen edits.
int fnk_HareketYetkiKodu(int hareketTurKodu, int odemeKodu);

// The one set of the run.
THareketEditorleri& HareketEditorleri();

// What an entry left at its default shows: the editor's name, then the program's sentence for a
// screen that is not built yet.
QString fnk_EditorHazirDegil(const QString& editorAdi);
