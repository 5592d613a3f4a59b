#pragma once
// The serials (SERINOHAREKET) of journal rows follow the rows: a deleted line or document frees the
// serials it sold or bought, in the deletion's own transaction. fnk_HareketSilindiIsaretle marks
// them with the rows it marks; a deletion that marks its rows by statement of its own calls this.
#include <QDateTime>
#include <QString>
#include <QVariantList>

// Marks the live serial rows of the live journal rows matching the condition (it follows WHERE
// and may carry "?" placeholders bound to params) deleted, stamped with `zaman` and `kullanici`.
// Call before the rows themselves are marked. Rows changed, or -1 when the statement failed.
qint64 fnk_SeriNolariSilindiIsaretle(
    const QString& kosul, const QVariantList& params, const QDateTime& zaman, int kullanici);
