/*
 * Declares the fields, builds the SELECT and opens the dataset for the stock screens' movement
 * lists. Opening a list closes the dataset, compares its declared columns with the joins asked
 * for, declares them afresh when they differ, and then runs the built SELECT with the caller's
 * condition appended. The declaration step and the SELECT both take their joined columns from
 * fnk_SQLJoinAlanlari, so the field names and the result columns stay in step. Whoever adds a join
 * has to extend the table list, the SELECT and the header detection together.
 */
#include "stok/StokHareketSorgusu.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first declaration of a name wins: a joined column named like a journal column leaves the
// journal's field as it is. A declared type that is not recognised becomes text of 255 characters.
void alanEkle(db::RowSet& r, const QString& ad, const QString& tanim)
{
    if (r.findField(ad))
        return;
    db::FieldType t = db::fieldTypeFromDecl(tanim);
    int boy = t == db::FieldType::String ? db::fieldSizeFromDecl(tanim) : 0;
    if (t == db::FieldType::Unknown) {
        t = db::FieldType::String;
        boy = 255;
    }
    r.addField(ad, t, boy);
}

struct TBirlesikTablo {
    QString takma;
    QString tablo;
};

// Pairs each join alias with the table whose column types the joined fields take over.
QList<TBirlesikTablo> birlesikler(bool depoIle, THareketBasligi baslik)
{
    QList<TBirlesikTablo> l { { u"tblCARI"_s, u"ChKart"_s }, { u"tblSTOK"_s, u"StokKart"_s } };
    if (depoIle)
        l.append({ u"tblDEPO"_s, u"DepoTANIM"_s });
    if (baslik == THareketBasligi::Uretim)
        l.append({ u"tblURETIMBASLIK"_s, u"URETIMBASLIK"_s });
    else if (baslik == THareketBasligi::Fatura)
        l.append({ u"tblFATBASLIK"_s, u"FaturaBASLIK"_s });
    return l;
}

// One marker column per header kind: finding it among the declared fields tells which header they
// were built for.
const QString kUretimNo = u"TBLURETIMBASLIK_EVRAKNO"_s;
const QString kFisNo = u"TBLFATBASLIK_EVRAKNO"_s;

// Which header the dataset's declared columns carry.
THareketBasligi bildirilenBaslik(const db::RowSet& d)
{
    if (d.findField(kUretimNo))
        return THareketBasligi::Uretim;
    return d.findField(kFisNo) ? THareketBasligi::Fatura : THareketBasligi::Yok;
}

} // namespace

void fnk_StokHareketAlanlariKur(db::RowSet& r, db::Connection& c, bool depoIle, THareketBasligi baslik)
{
    r.clearFields();
    const db::TableInfo* har = c.tableInfo(AktifTabloOnEki + u"CARIHAREKET"_s);
    // Without the journal table there is nothing to declare, so this throws; a joined table that
    // is not found only leaves its columns without a declared type.
    if (!har)
        throw db::DbError(u"Tablo bulunamadı: "_s + AktifTabloOnEki + u"CARIHAREKET"_s);
    for (const db::ColumnInfo& k : har->columns)
        alanEkle(r, k.name, k.declType);
    // Joined columns take the type of the column they come from.
    static const QRegularExpression kJoin(u"\\.\\[?(\\w+)\\]?\\s+AS\\s+(\\w+)"_s);
    for (const TBirlesikTablo& b : birlesikler(depoIle, baslik)) {
        const db::TableInfo* kaynak = c.tableInfo(AktifTabloOnEki + b.tablo);
        // A piece such as "tblX.[ABC] AS JN_ABC" gives ABC, looked up in the source table, and
        // JN_ABC, the field's name.
        auto it = kJoin.globalMatch(fnk_SQLJoinAlanlari(b.takma));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const int i = kaynak ? kaynak->indexOf(m.captured(1)) : -1;
            alanEkle(r, m.captured(2), i >= 0 ? kaynak->columns[i].declType : QString());
        }
    }
    alanEkle(r, kIadeFaturasiAlani, u"BOOLEAN"_s);
    TfonkKontrol::fnkStokHar_CalcAlanlariKur(r);
}

QString fnk_StokHareketSecimi(int top, bool depoIle, THareketBasligi baslik)
{
    const QString& p = AktifTabloOnEki;
    QString s = u"SELECT "_s;
    if (top > 0)
        s += u"TOP "_s + QString::number(top) + u" "_s;
    s += u"tblMAIN.*, "_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u", "_s + fnk_SQLJoinAlanlari(u"tblSTOK"_s);
    if (depoIle)
        s += u", "_s + fnk_SQLJoinAlanlari(u"tblDEPO"_s);
    if (baslik == THareketBasligi::Uretim)
        s += u", "_s + fnk_SQLJoinAlanlari(u"tblURETIMBASLIK"_s);
    else if (baslik == THareketBasligi::Fatura)
        s += u", "_s + fnk_SQLJoinAlanlari(u"tblFATBASLIK"_s);
    s += u", "_s + fnk_IadeFaturasiSecimi(p);
    // Each join closes one parenthesis, so as many must be opened here: two for account and stock
    // card, one more for the warehouse and one for a header. With warehouse and invoice header
    // that is 2 + 1 + 1 = 4.
    s += u"\r\nFROM "_s + QString(2 + int(depoIle) + int(baslik != THareketBasligi::Yok), u'(') + p + u"CARIHAREKET tblMAIN LEFT JOIN "_s
        + p + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID) LEFT JOIN "_s + p
        + u"StokKart tblSTOK ON tblSTOK.STOKID=tblMAIN.STOKID)"_s;
    if (depoIle)
        s += u" LEFT JOIN "_s + p + u"DepoTANIM tblDEPO ON tblDEPO.DEPOID=tblMAIN.DEPOID)"_s;
    if (baslik == THareketBasligi::Uretim)
        s += u" LEFT JOIN "_s + p
            + u"URETIMBASLIK tblURETIMBASLIK ON tblURETIMBASLIK.URETIMBASLIKID=tblMAIN.URETIMBASLIKID)"_s;
    else if (baslik == THareketBasligi::Fatura)
        s += u" LEFT JOIN "_s + p + u"FATURABASLIK tblFATBASLIK ON tblFATBASLIK.FATURAID=tblMAIN.FATURAID)"_s;
    return s + u"\r\n"_s;
}

bool fnk_StokHareketAc(
    db::Dataset& d, const QString& kosul, const QVariantList& params, int top, bool depoIle, THareketBasligi baslik)
{
    d.close();
    db::Connection* c = frmData().Bagla_AdoMainConnect();
    if (!c)
        return false;
    // Fields are kept between openings and rebuilt only when the computed or stock columns are
    // missing, or when the warehouse or header choice has changed.
    const bool depoVar = d.findField(u"JNDP_DEPOADI"_s) != nullptr;
    if (!d.findField(u"HSB_NetTutar"_s) || !d.findField(u"JNSTK_STOKADI"_s) || depoVar != depoIle
        || bildirilenBaslik(d) != baslik)
        fnk_StokHareketAlanlariKur(d, *c, depoIle, baslik);
    // The store writes by the journal's key alone, only the columns that changed.
    d.setBaseTable(AktifTabloOnEki + u"CARIHAREKET"_s);
    return veriseti::ac(d, { fnk_StokHareketSecimi(top, depoIle, baslik) + kosul, params });
}
