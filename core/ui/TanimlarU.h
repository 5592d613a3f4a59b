#pragma once
// The definitions (table TANIMLAR, coded values grouped by a kind word; the only kind in use is
// "ServisDurumKodu", the states of a technical-service form): the list query behind every
// service-state lookup, the seed of the default states and the lookup binder. Never shown as a
// window; a single instance that exists before any connection, so nothing here opens a query
// until asked.
#include "platform/db/Dataset.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace ui {
class FieldBinder;
class LookupComboBox;
} // namespace ui

class TfrmTanimlar {
public:
    // The service states listed by every bound lookup. Its text is set and loaded by the form
    // that shows the lookup; its fields are the table's seven columns.
    db::Dataset adoTanimSec;

    // Seed of the default service states (fnk_TanimlarIlkKayit); false when it failed.
    bool btnIlkKayitlarClick();

    // Makes myLookUp the service-state picker of the field "SERVISDURUMKODU" of the record that
    // myDSource binds: it lists adoTanimSec by "TANIM_KODU" with the columns "Durum Adı" and
    // "KODU", and a choice goes into the record at once. A second call on the same box keeps its
    // columns and its binding. Returns myLookUp.
    ui::LookupComboBox* fnkLoad_lookUp_TServisDurumKodu(ui::LookupComboBox* myLookUp, ui::FieldBinder* myDSource);

private:
    std::vector<std::pair<QPointer<ui::LookupComboBox>, QPointer<ui::FieldBinder>>> m_bagli;
};

TfrmTanimlar& frmTanimlar();
