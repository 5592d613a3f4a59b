#pragma once
// The columns of the stock movement grids: the ones a screen shows first, in its order, and
// every other journal or joined column hidden with its caption, so the column chooser offers it
// by name.
#include "core/ui/GridKolonlari.h"

#include <QList>
#include <QString>

namespace ui {
class DataGrid;
}

// The caption of a movement column when hidden ("EVRAK NO", "TEMEL MİKTAR", "CARİ- VERGİ NO" ...);
// empty for a column the lists do not offer.
QString fnk_StokHareketBasligi(const QString& alan);

// Hides and captions every offered column, then shows `gorunenler` first (fnk_GridKolonlariniKur).
// Columns not offered stay hidden and out of the chooser.
void fnk_StokHareketKolonlariniKur(ui::DataGrid* g, const QList<TGridKolonu>& gorunenler);
