/*
 * Gives background readers the main connection's string, so a worker can open its own connection,
 * and toggles the busy indicator.
 */
#include "core/ArkaPlanOkuma.h"

#include "core/data/DataModule.h"
#include "core/ui/FonkU.h"

using namespace Qt::Literals::StringLiterals;

QString fnk_AnaBaglantiDizesi()
{
    const db::Connection* c = frmData().Bagla_AdoMainConnect();
    return c ? c->connectionString() : QString();
}

void fnk_OkumaBekleniyor(QWidget* bekleyen, bool goster)
{
    if (bekleyen)
        TFonk::fnk_Loading(bekleyen, goster, u"Yükleniyor..."_s);
}
