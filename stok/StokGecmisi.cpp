// The stock card's history list: see StokGecmisi.h.
#include "stok/StokGecmisi.h"

#include "cari/KasaOrtak.h"
#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "platform/db/Dataset.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

QString fnk_StokGecmisiSorgusu(int stokId, QVariantList& params)
{
    params << stokId;
    const QString& p = AktifTabloOnEki;
    return u"Select TOP "_s + QString::number(kStokGecmisiSiniri) + u" tblMAIN.*, "_s + fnk_SQLJoinAlanlari(u"tblCARI"_s)
        + u", "_s + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + u", "_s + fnk_SQLJoinAlanlari(u"tblDEPO"_s) + u"\r\nFrom (("_s
        + p + u"CARIHAREKET tblMAIN LEFT JOIN "_s + p + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID) LEFT JOIN "_s
        + p + u"StokKart tblSTOK ON tblSTOK.STOKID=tblMAIN.STOKID) LEFT JOIN "_s + p
        + u"DEPOTANIM tblDEPO ON tblDEPO.DEPOID=tblMAIN.DEPOID\r\n"_s
        + u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.STOKID=? \r\nORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC"_s;
}

bool fnk_StokGecmisiAc(db::Dataset& d, int stokId)
{
    if (stokId <= 0) {
        d.close();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TKasaSorgu q;
    q.sql = fnk_StokGecmisiSorgusu(stokId, q.params);
    const bool ok = kasaortak::ac(d, q);
    QApplication::restoreOverrideCursor();
    return ok;
}
