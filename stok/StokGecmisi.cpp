// The stock card's history list: see StokGecmisi.h.
#include "stok/StokGecmisi.h"

#include "platform/db/Dataset.h"
#include "stok/StokHareketSorgusu.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKosul = u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.STOKID=? \r\n"_s
                       u"ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC"_s;

} // namespace

bool fnk_StokGecmisiAc(db::Dataset& d, int stokId)
{
    if (stokId <= 0) {
        d.close();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = fnk_StokHareketAc(d, kKosul, { stokId }, kStokGecmisiSiniri, true);
    QApplication::restoreOverrideCursor();
    return ok;
}
