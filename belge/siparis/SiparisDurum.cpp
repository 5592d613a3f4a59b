// The invoicing status of an order: one grouped read of its live lines against the live invoice
// lines that point at them, both through their own indexes (SIPARISID, BAGLI_SIP_KALEM).
#include "belge/siparis/SiparisDurum.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "platform/db/Connection.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The connection the invoice lines are also written through, so a status taken inside that
// transaction counts the lines just inserted.
db::Connection& baglantiSiparisDurum()
{
    return frmData().fnk_AnaBaglanti();
}

// Collects the first column as ids in query order, dropping repeats and 0; a NULL also reads as 0
// and is dropped.
QList<int> idler(const QString& sql, const QVariantList& params)
{
    auto st = baglantiSiparisDurum().query(TFonkDB::fnk_SQL_Suz(sql), params);
    QList<int> out;
    while (st->next())
        if (const int id = st->value(0).toInt(); id != 0 && !out.contains(id))
            out << id;
    return out;
}

} // namespace

QString fnk_SiparisDurumMetni(int durum)
{
    switch (durum) {
    case sfdKismen:
        return u"KISMEN"_s;
    case sfdTumu:
        return u"TÜMÜ"_s;
    default:
        return u"-"_s;
    }
}

// Compares line by line, so a surplus on one line can't hide a shortage on another: lines of 10
// and 5 invoiced as 12 and 3 total 15 on both sides, yet give sfdKismen.
int fnk_Sip_Faturalandirma_Durum(int vSiparisID, bool vUpdate)
{
    const QString har = AktifTabloOnEki + u"CARIHAREKET"_s;
    // The invoice line's SILINDI test belongs in the ON clause. In WHERE it would drop order lines
    // without an invoice line, and an order with one line invoiced and one untouched would read as
    // whole.
    auto st = baglantiSiparisDurum().query(
        TFonkDB::fnk_SQL_Suz(u"SELECT tblMAIN.MIKTAR, "_s + TFonkDB::fnk_Sum_SQL(u"tblSipHar.MIKTAR"_s) + u" FROM "_s
            + har + u" tblMAIN LEFT JOIN "_s + har
            + u" tblSipHar ON (tblSipHar.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID "
              "AND tblSipHar.SILINDI=False) "
              "WHERE tblMAIN.SIPARISID<>0 AND tblMAIN.SIPARISID=? "
              "AND tblMAIN.SILINDI=False AND +tblMAIN.HAREKETTURKODU=201 "
              "GROUP BY tblMAIN.CARIHAREKETID, tblMAIN.MIKTAR"_s),
        { vSiparisID });
    bool faturalanan = false, eksikVeyaFazla = false;
    while (st->next()) {
        const double siparis = st->value(0).toDouble(), faturalanmis = st->value(1).toDouble();
        if (std::abs(faturalanmis) > 1e-6)
            faturalanan = true;
        if (std::abs(faturalanmis - siparis) > 1e-6)
            eksikVeyaFazla = true;
    }
    // faturalanan is tested first because an untouched order also sets eksikVeyaFazla: 10 ordered
    // and 0 invoiced must give sfdYok, not sfdKismen.
    const int durum = !faturalanan ? sfdYok : (eksikVeyaFazla ? sfdKismen : sfdTumu);
    if (vUpdate)
        baglantiSiparisDurum().exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + AktifTabloOnEki
                                        + u"SIPARISBASLIK SET FATURALANDI_DURUMID=? "
                                          "WHERE SILINDI<>True AND SIPARISID>0 AND SIPARISID=?"_s),
            { durum, vSiparisID });
    return durum;
}

// Only the invoice line has to be live; the order line's own SILINDI is not tested, so an order is
// still found after that line was deleted.
QList<int> fnk_FaturaninSiparisleri(int vFaturaID)
{
    return idler(u"SELECT DISTINCT tblSip.SIPARISID FROM "_s + AktifTabloOnEki + u"CARIHAREKET tblFtr INNER JOIN "_s
            + AktifTabloOnEki
            + u"CARIHAREKET tblSip ON tblSip.CARIHAREKETID=tblFtr.BAGLI_SIP_KALEM "
              "WHERE tblFtr.FATURAID<>0 AND tblFtr.FATURAID=? AND tblFtr.SILINDI=False "
              "AND +tblFtr.BAGLI_SIP_KALEM<>0 ORDER BY tblSip.SIPARISID"_s,
        { vFaturaID });
}

// Unlike fnk_FaturaninSiparisleri, takes the given lines whether live or deleted. Runs one query
// per id; a line not made from an order adds nothing, and an empty list runs no query.
QList<int> fnk_KalemlerinSiparisleri(const QList<int>& cariHareketIdleri)
{
    QList<int> out;
    for (const int id : cariHareketIdleri)
        for (const int s : idler(u"SELECT tblSip.SIPARISID FROM "_s + AktifTabloOnEki + u"CARIHAREKET tblFtr INNER JOIN "_s
                     + AktifTabloOnEki
                     + u"CARIHAREKET tblSip ON tblSip.CARIHAREKETID=tblFtr.BAGLI_SIP_KALEM "
                       "WHERE tblFtr.CARIHAREKETID=? AND +tblFtr.BAGLI_SIP_KALEM<>0"_s,
                 { id }))
            if (!out.contains(s))
                out << s;
    return out;
}
