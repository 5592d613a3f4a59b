#pragma once
// The coloured cells of the cheque and note lists: a grid column whose cells are filled with the
// colour a rule gives for their row (red, yellow or green), text left-aligned.
#include "ceksenet/CekSenetListeKurallari.h"

#include <functional>

namespace db {
class DatasetModel;
}
namespace ui {
class DataGrid;
}

// Puts the colouring on the column of `alan`; `renk` tells a row's colour.
void fnk_RenkliKolonKur(
    ui::DataGrid* g, const QString& alan, std::function<TCekSenetRenk(const db::DatasetModel& m, int row)> renk);
