/*
 * Keeps an in-memory table of window names with a flag for the active one. Adding, activating and
 * deleting go through one shared instance and work on the table's cursor, so each leaves the
 * cursor wherever its work ended. Each opens the table first through the same helper, so callers
 * need no set-up call.
 */
#include "core/ui/FormListControlU.h"

#include "platform/db/Field.h"

using namespace Qt::Literals::StringLiterals;

TfrmListCTRL& frmListCTRL()
{
    static TfrmListCTRL instance;
    return instance;
}

TfrmListCTRL::TfrmListCTRL()
{
    memFormList.addField(u"formName"_s, db::FieldType::String, 50);
    memFormList.addField(u"RealFormName"_s, db::FieldType::String, 50);
    memFormList.addField(u"Kategori"_s, db::FieldType::String, 50);
    memFormList.addField(u"aktif"_s, db::FieldType::Boolean);
}

void TfrmListCTRL::hazirla()
{
    if (!memFormList.active())
        memFormList.open();
}

int TfrmListCTRL::fnk_FormAdd(const QString& vFormName)
{
    hazirla();
    memFormList.append();
    memFormList.fieldByName(u"formName"_s)->setValue(vFormName);
    memFormList.fieldByName(u"aktif"_s)->setValue(false);
    memFormList.post();
    return 0;
}

int TfrmListCTRL::fnk_FormAktif(const QString& vFormName)
{
    hazirla();
    memFormList.disableControls();
    for (memFormList.first(); !memFormList.eof(); memFormList.next()) {
        // Every row is rewritten from the comparison, so the row that was active before loses its
        // flag in the same pass.
        memFormList.edit();
        memFormList.fieldByName(u"aktif"_s)->setValue(memFormList.fieldByName(u"formName"_s)->asString() == vFormName);
        memFormList.post();
    }
    memFormList.enableControls();
    return 0;
}

int TfrmListCTRL::fnk_FormDelete(const QString& vFormName)
{
    hazirla();
    memFormList.first();
    // After a deletion the cursor stands on the row that followed, so neighbours of the same
    // name go too.
    while (!memFormList.eof() && !memFormList.isEmpty()) {
        if (memFormList.fieldByName(u"formName"_s)->asString() == vFormName) {
            // With the name in the last two of three rows, the first removal leaves the cursor at
            // position 2 and the loop goes on; the second drops it to 1, below 2, and ends the
            // loop.
            const int at = memFormList.recNo();
            memFormList.remove();
            // The last row went: the cursor fell back onto the row before it, already seen.
            if (memFormList.recNo() < at || memFormList.isEmpty())
                break;
        } else {
            memFormList.next();
        }
    }
    return 0;
}
