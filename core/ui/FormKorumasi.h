#pragma once
// The focus and closing rules every card and entry form shares.
//
// A check on leaving a box (a duplicate question, say) runs once for a typed value: when the box
// loses the focus or takes Enter after the user typed in it. The check says whether the focus goes
// back to the box; nothing else moves the focus, so two checked boxes never pull it from each
// other (a box only taking the focus back on a typed value cannot start a loop).
//
// Esc over a form with changes asks "Değişiklikler kaydedilsin mi?": Evet runs the form's save
// and closes when it went through, Hayır drops the changes and closes, İptal stays. A form
// without changes closes at once. Changes: records in edit or insert whose values differ from the
// ones held when the form was last filled (baslat), and any box holding a text it refused.
#include "platform/db/RowSet.h"

#include <QObject>
#include <QVariantList>

#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QWidget;

// Runs `kontrol` when the user leaves `kutu` (focus out, Tab or Enter) after typing in it; when it
// returns true the box takes the focus back. Lives as long as the box.
void fnk_AyrilisKontrolu(QLineEdit* kutu, std::function<bool()> kontrol);

// The question of `form` closing over changes: "Değişiklikler kaydedilsin mi?" with Evet, Hayır
// and İptal. Evet runs `kaydet` and closes only when it went through, Hayır runs `birak` (drops the
// changes) and closes, İptal stays. True when the form may close. A form of a read-only area
// (SaltOkuma.h) asks nothing: it runs `birak` and closes.
bool fnk_DegisiklikleriSor(
    const QWidget* form, const std::function<bool()>& kaydet, const std::function<void()>& birak);

// Before a save: true when no number or date box inside `alan` holds a text it refused (an
// impossible date, an amount too long). Otherwise says which box and why, brings its page to the
// front, gives it the focus and returns false: the form saves nothing. A form of a screen the
// user may only read (SaltOkuma.h) is refused first, with "Bu alanda yalnızca okuma yetkiniz var.".
bool fnk_KutularGecerli(QWidget* alan);

// A row typed into a list and not stored yet (a new row offered with its defaults alone is none).
bool fnk_YazilanSatirVar(const db::RowSet& r);
// A cell or box still being typed in inside `form` hands its value to its row, so that a close
// judges what the user sees.
void fnk_YaziyiBitir(QWidget* form);

// A docked screen that asks about its own unsaved rows when it closes; the main window's generic
// close question is left out for it while it has such rows, so that the user is asked once.
class TKapanisSorusu {
public:
    virtual ~TKapanisSorusu() = default;
    // Finishes the typing and tells whether closing now would ask about unsaved rows.
    virtual bool kaydedilmemisDegisiklikVar() = 0;
};
// True when `form` is such a screen and has unsaved rows now.
bool fnk_KapanistaKendiSorar(QWidget* form);

class TFormKorumasi : public QObject {
    Q_OBJECT
public:
    // Watches Esc on `form`; `kaydet` is the form's own save (true when the records were stored).
    TFormKorumasi(QDialog* form, std::vector<db::RowSet*> kayitlar, std::function<bool()> kaydet);

    // The records' values now are the unchanged ones: called when the form is filled or a page
    // starts a new record.
    void baslat();
    bool degisti() const;
    // What Esc does; true when the form closed.
    bool escKapat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QVariantList resim(const db::RowSet& r);

    QDialog* m_form;
    std::vector<db::RowSet*> m_kayitlar;
    std::vector<QVariantList> m_ilk;
    std::function<bool()> m_kaydet;
};
