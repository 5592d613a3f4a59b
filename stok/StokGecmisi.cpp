// The stock card's history list: see StokGecmisi.h.
#include "stok/StokGecmisi.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "stok/StokHareketSorgusu.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKosul = u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.STOKID=? \r\n"_s;
const QString kSira = u"ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC"_s;

// The oldest of the newest rows the list can show: the list starts there, so that a card with
// more rows than that shows its latest. Empty when every row fits; ok false when the read failed.
struct TIlkSatir {
    bool ok = false;
    bool kesik = false;
    QVariant tarih;
    int id = 0;
};

TIlkSatir ilkSatir(int stokId)
{
    TIlkSatir ilk;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT TOP "_s + QString::number(kStokGecmisiSiniri + 1)
            + u" TARIH, CARIHAREKETID FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE SILINDI<>#True AND STOKID=? ORDER BY TARIH DESC, CARIHAREKETID DESC"_s,
        { stokId });
    ilk.ok = s.ok;
    if (!s.ok || int(s.rows.size()) <= kStokGecmisiSiniri)
        return ilk;
    ilk.kesik = true;
    ilk.tarih = s.value(kStokGecmisiSiniri - 1, u"TARIH"_s);
    ilk.id = s.value(kStokGecmisiSiniri - 1, u"CARIHAREKETID"_s).toInt();
    return ilk;
}

} // namespace

bool fnk_StokGecmisiAc(db::Dataset& d, int stokId)
{
    if (stokId <= 0) {
        d.close();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TIlkSatir ilk = ilkSatir(stokId);
    bool ok = ilk.ok;
    if (ok) {
        QString kosul = kKosul;
        QVariantList params { stokId };
        // Rows without a date sort before every dated row.
        if (ilk.kesik && ilk.tarih.isNull()) {
            kosul += u"and (tblMAIN.TARIH IS NOT NULL or tblMAIN.CARIHAREKETID>=?) \r\n"_s;
            params << ilk.id;
        } else if (ilk.kesik) {
            kosul += u"and (tblMAIN.TARIH>? or (tblMAIN.TARIH=? and tblMAIN.CARIHAREKETID>=?)) \r\n"_s;
            params << ilk.tarih << ilk.tarih << ilk.id;
        }
        ok = fnk_StokHareketAc(d, kosul + kSira, params, kStokGecmisiSiniri, true);
    }
    QApplication::restoreOverrideCursor();
    return ok;
}
