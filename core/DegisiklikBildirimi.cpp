/*
 * Folds many writes into one signal: bildir counts each change but queues gonder only when none is
 * waiting, and gonder tries again every 20 ms while a transaction is open.
 */
#include "core/DegisiklikBildirimi.h"

#include "core/data/DataModule.h"
#include "platform/db/Connection.h"

#include <QTimer>

TDegisiklikBildirimi& DegisiklikBildirimi()
{
    static TDegisiklikBildirimi* n = new TDegisiklikBildirimi;
    return *n;
}

void TDegisiklikBildirimi::bildir()
{
    ++m_surum;
    if (m_bekliyor)
        return;
    m_bekliyor = true;
    QTimer::singleShot(0, this, &TDegisiklikBildirimi::gonder);
}

void TDegisiklikBildirimi::gonder()
{
    // A caller's outer transaction is still open: its rows are not final yet.
    const db::Connection* c = frmData().Bagla_AdoMainConnect();
    if (c && c->inTransaction()) {
        QTimer::singleShot(20, this, &TDegisiklikBildirimi::gonder);
        return;
    }
    // Cleared before the signal, so a listener that itself calls bildir gets a new notice queued.
    m_bekliyor = false;
    emit hareketlerDegisti();
}
