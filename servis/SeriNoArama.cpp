// Serial-number lookups: see SeriNoArama.h.
#include "servis/SeriNoArama.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "platform/db/DbError.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

QString seriNoTablosuArama()
{
    // The prefix is read at each call, so the table name follows whatever AktifTabloOnEki holds at
    // that moment.
    return AktifTabloOnEki + u"SERINOHAREKET"_s;
}

// The latest sold row of the text: its STOKID (else its document line's) and its line's account.
struct TSatisSatiriArama {
    int stokId = 0;
    int cariId = 0;
};

// One query finds the newest sold row together with its document line. With no such row both ids
// stay 0, and the card lookups then run with id 0.
TSatisSatiriArama satisSatiriArama(const QString& seriNo)
{
    const QString hareket = AktifTabloOnEki + u"CARIHAREKET"_s;
    // The test CARIHAREKETID>0 stands in the ON part, not in WHERE: a direct entry then still
    // comes back, with NULL in the KALEM_ columns, which toInt() reads as 0. In WHERE it would
    // drop that row.
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 tblMAIN.STOKID AS SATIR_STOKID, "_s
            + u"tblKALEM.STOKID AS KALEM_STOKID, tblKALEM.CARIID AS KALEM_CARIID "_s + u"FROM "_s + seriNoTablosuArama()
            + u" tblMAIN LEFT JOIN "_s + hareket
            + u" tblKALEM ON (tblKALEM.CARIHAREKETID=tblMAIN.CARIHAREKETID AND tblMAIN.CARIHAREKETID>0) "_s
            + u"WHERE "_s + fnk_SeriNoSatisKosulu(u"tblMAIN"_s)
            + u" AND tblMAIN.SERINOTXT=? ORDER BY tblMAIN.SERINOID DESC"_s,
        { seriNo });
    TSatisSatiriArama s;
    if (!r.ok || r.isEmpty())
        return s;
    s.stokId = r.value(0, u"SATIR_STOKID"_s).toInt();
    // A row with STOKID 0 on a line with STOKID 42 gives 42; a row that carries its own 17 keeps
    // 17, whatever the line says.
    if (s.stokId == 0)
        s.stokId = r.value(0, u"KALEM_STOKID"_s).toInt();
    s.cariId = r.value(0, u"KALEM_CARIID"_s).toInt();
    return s;
}

// `tablo` and `anahtar` are joined into the SQL text, so they must be fixed names from the code;
// only the id is bound.
bool kartAcArama(db::Dataset& sonuc, const QString& tablo, const QString& anahtar, int id)
{
    return veriseti::ac(sonuc,
        { u"SELECT TOP 1 * FROM "_s + AktifTabloOnEki + tablo + u" WHERE "_s + anahtar + u"=? "_s, { id } });
}

} // namespace

// The text holds no "?" of its own, so callers can add their parameters without counting any from
// here. `alias` must be the name the caller's FROM gives the serial table, and not tblSKALEM or
// tblSBELGE, which the subqueries use themselves.
QString fnk_SeriNoSatisKosulu(const QString& alias, bool iadeDahil)
{
    const QString p = AktifTabloOnEki;
    const QString a = alias + u'.';
    // Written as "no line that rules it out", so that a row without a line (a direct entry) and
    // a column left empty by rows written elsewhere do not hide a sale.
    const auto belgeSilindi = [&p](const QString& tablo, const QString& anahtar, const QString& ek) {
        // The piece starts with OR, so it has to follow another test inside the same bracket. The
        // key must be above 0, so a line that belongs to no document of this kind is not ruled out
        // by it. `ek` lands inside the SILINDI bracket as a further reason to rule the document
        // out.
        return u" OR EXISTS (SELECT 1 FROM "_s + p + tablo + u" tblSBELGE WHERE tblSBELGE."_s + anahtar
            + u"=tblSKALEM."_s + anahtar + u" AND tblSKALEM."_s + anahtar + u">0 AND (tblSBELGE.SILINDI=#True"_s + ek
            + u"))"_s;
    };
    return a + u"SERINOID>0 AND "_s + a + u"ISLEMKODU=0 AND "_s + a + u"SILINDI=#False AND NOT EXISTS (SELECT 1 FROM "_s
        + p + u"CARIHAREKET tblSKALEM WHERE tblSKALEM.CARIHAREKETID="_s + a + u"CARIHAREKETID AND "_s + a
        + u"CARIHAREKETID>0 AND (tblSKALEM.SILINDI=#True"_s
        + belgeSilindi(u"FaturaBASLIK"_s, u"FATURAID"_s, iadeDahil ? QString() : u" OR tblSBELGE.IADEFATURASI=#True"_s)
        + belgeSilindi(u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, QString())
        + belgeSilindi(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, QString()) + u"))"_s;
}

bool fnk_SeriNoStokBul(const QString& seriNo, db::Dataset& sonuc)
{
    return kartAcArama(sonuc, u"StokKart"_s, u"STOKID"_s, satisSatiriArama(seriNo).stokId);
}

bool fnk_SeriNoCariBul(const QString& seriNo, db::Dataset& sonuc)
{
    return kartAcArama(sonuc, u"ChKart"_s, u"CARIID"_s, satisSatiriArama(seriNo).cariId);
}

// The two halves are filled independently: a direct entry can give a stock and no account, so
// callers have to test stokVar and cariVar separately.
TSeriNoBilgisi fnk_SeriNoBilgisi(const QString& seriNo)
{
    TSeriNoBilgisi b;
    if (seriNo.isEmpty())
        return b;
    db::Dataset stok;
    // The lookup also returns true when it opened an empty set, so the row itself has to be tested
    // before its fields are read.
    if (fnk_SeriNoStokBul(seriNo, stok) && !stok.isEmpty()) {
        b.stokVar = true;
        b.stokId = stok.fieldByName(u"STOKID"_s)->asInteger();
        b.stokAdi = veriseti::metin(stok, u"STOKADI"_s);
        b.stokKodu = veriseti::metin(stok, u"STOKKODUTXT"_s);
    }
    db::Dataset cari;
    if (fnk_SeriNoCariBul(seriNo, cari) && !cari.isEmpty()) {
        b.cariVar = true;
        b.cariId = cari.fieldByName(u"CARIID"_s)->asInteger();
        b.unvan = veriseti::metin(cari, u"UNVAN"_s);
        b.adres1 = veriseti::metin(cari, u"ADRES1"_s);
        b.sehir1 = veriseti::metin(cari, u"SEHIR1"_s);
        b.ilce1 = veriseti::metin(cari, u"ILCE1"_s);
        b.tel1 = veriseti::metin(cari, u"TEL1"_s);
        b.tel2 = veriseti::metin(cari, u"TEL2"_s);
        b.vergiNo = veriseti::metin(cari, u"VERGINO"_s);
        b.vergiDairesi = veriseti::metin(cari, u"VERGIDAIRESI"_s);
    }
    return b;
}

QStringList fnk_SeriNoListesi(const QString& metin)
{
    // The bound values follow the order of the marks: the pattern first, then the excluded text.
    // Rows are not made distinct, so a serial sold twice can appear twice.
    const SqlSonuc r
        = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 15 tblMAIN.SERINOTXT FROM "_s + seriNoTablosuArama() + u" tblMAIN WHERE "_s
                + fnk_SeriNoSatisKosulu(u"tblMAIN"_s) + u" AND tblMAIN.SERINOTXT LIKE ?"_s + likeEscapeClause()
                + u" AND tblMAIN.SERINOTXT<>? AND tblMAIN.SERINOTXT IS NOT NULL ORDER BY tblMAIN.SERINOID DESC"_s,
            { u"%"_s + likeEscape(metin) + u"%"_s, QString(u""_s) });
    QStringList liste;
    for (const QVariantList& satir : r.rows)
        liste << satir.value(0).toString();
    return liste;
}

int fnk_SeriNoBul(const QString& seriNo, int islemKodu)
{
    QString sql = u"SELECT SERINOID FROM "_s + seriNoTablosuArama()
        + u" WHERE DIREKTGIRIS=#True AND SILINDI=#False AND SERINOTXT=? "_s;
    QVariantList params { seriNo };
    // The mark and its value are added together, after the serial's, so that the SQL and the list
    // stay in step.
    if (islemKodu != -1) {
        sql += u"AND ISLEMKODU=? "_s;
        params << islemKodu;
    }
    sql += u"ORDER BY SERINOID DESC"_s;
    db::Dataset q;
    try {
        TFonkDB::fnk_rsDataSQL(q, sql, params);
    } catch (const std::exception& e) {
        // Whatever exception type the query raises leaves here as std::runtime_error, the type
        // gecerliDirekt catches to show the message.
        throw std::runtime_error((QString::fromUtf8(e.what()) + u"\r - Error Message"_s).toStdString());
    }
    return q.isEmpty() ? 0 : q.fieldByName(u"SERINOID"_s)->asInteger();
}
