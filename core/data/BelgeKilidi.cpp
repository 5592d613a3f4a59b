/*
 * Builds the texts of the locking triggers as strings; nothing here opens a connection or runs
 * SQL. The entry function at the end first checks that the guarded tables are known, then takes
 * each table's rules from tablolar() and hands them to sqlite() or msSql(). A rule pairs a column
 * list with a function that writes the lock condition for a row alias, so one condition serves OLD
 * and NEW in the embedded engine and d and i on SQL Server. Both writers test the deleted lock
 * before the unknown-outcome one, so a row held by both is refused as deleted.
 */
#include "core/data/BelgeKilidi.h"

#include "core/posting/FonkKontrol.h"
#include "platform/db/Connection.h"
#include "platform/db/DbRefusal.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The values index the two-slot condition arrays in sqlite() and msSql(), so they must stay 0 and
// 1.
enum class Kilit { Silinmis, Bilinmiyor };

// Bracket quoting is understood by SQLite and T-SQL alike, so the builders need no second form.
QString k(const QString& ad)
{
    return u'[' + ad + u']';
}

// What each table's rows give the e-document (the UBL writers' columns), with the links that make
// a row part of a document. EVRAKNO and the status columns stay out: settling writes them.
const QStringList kFaturaBaslikSutunlari = { u"CARIID"_s, u"HAREKETTURKODU"_s, u"ISLEMKODU"_s, u"TARIH"_s, u"SAAT"_s,
    u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"VERGINO"_s, u"VERGIDAIRESI"_s, u"PARABIRIMID"_s,
    u"EFATURA_ETTN"_s, u"EFATURA_SENARYO"_s, u"EFATURA_FATURATIPKODU"_s, u"PARABIRIM_DOVIZKURU"_s,
    u"PARABIRIM_HANEADI"_s, u"PARABIRIM_HANEONDALIKADI"_s, u"IRSALIYEYERINEGECER"_s, u"MERSISNO"_s, u"TICSICILNO"_s,
    u"EFATURA_NOTE"_s, u"PAYMENTMEANSUSE"_s, u"PAYMENTMEANSCODE"_s, u"PAYMENTCHANNELCODE"_s, u"PAYMENTCHANNELIBAN"_s,
    u"PAYMENTCHANNELPARABIRIMID"_s, u"PAYMENTDUEDATE"_s, u"IADEFATURASI"_s, u"IADE_FATURANO"_s, u"IADE_FATURATARIHI"_s,
    u"CALC_NETTUTAR"_s, u"SILINDI"_s };
// BAGLI_FATURAID, FATURALANDI, TARIH, HAREKETTURKODU and SILINDI stand in the next list too: here
// the note's own lock holds them, there the lock of the invoice it is linked to.
const QStringList kIrsaliyeBaslikSutunlari = { u"CARIID"_s, u"HAREKETTURKODU"_s, u"ISLEMKODU"_s, u"TARIH"_s, u"UNVAN"_s,
    u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"VERGINO"_s, u"VERGIDAIRESI"_s, u"PARABIRIMID"_s, u"EFATURA_ETTN"_s,
    u"EFATURA_SENARYO"_s, u"EFATURA_FATURATIPKODU"_s, u"FATURALANDI"_s, u"BAGLI_FATURAID"_s, u"SILINDI"_s };
// What a billed note gives its invoice: the link and the note's date.
const QStringList kFaturayaBagliIrsaliyeSutunlari
    = { u"BAGLI_FATURAID"_s, u"FATURALANDI"_s, u"TARIH"_s, u"HAREKETTURKODU"_s, u"SILINDI"_s };
// The link columns are listed as well, so moving a line to another document counts as a change
// even when nothing else in the row differs.
const QStringList kSatirSutunlari = { u"FATURAID"_s, u"IRSALIYEID"_s, u"HAREKETTURKODU"_s, u"ACIKLAMA"_s, u"STOKID"_s,
    u"STOKKODUTXT"_s, u"BARKOD"_s, u"STOKADI"_s, u"STOKBIRIM"_s, u"STOKBIRIMKODU"_s, u"BFIYAT"_s, u"BFIYAT2"_s,
    u"VERGIKODU"_s, u"KDVDAHIL"_s, u"KDVORAN"_s, u"ISKORAN1"_s, u"ISKORAN2"_s, u"ISKORAN3"_s, u"ISKORAN4"_s,
    u"ISKORAN5"_s, u"TEVKIFATKULLAN"_s, u"TEVKIFAT_KODU"_s, u"TEVKIFATACIKLAMA"_s, u"TEVKIFATPAYORAN"_s,
    u"TEVKIFATPAYDAORAN"_s, u"PARABIRIMID"_s, u"STOKBIRIM2"_s, u"STOKBIRIMKODU2"_s, u"KDVISTISNAKODU"_s,
    u"KDVISTISNAKODUACIKLAMA"_s, u"MIKTAR"_s, u"MIKTAR2"_s, u"CALC_TOPFIYAT_KDVDAHIL"_s, u"CALC_TOPFIYAT_KDVHARIC"_s,
    u"CALC_TOP_GENELISK"_s, u"CALC_TOP_KALEMISK"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_TOPKDVTUTAR"_s,
    u"CALC_TOPTEVKIFATTUTAR"_s, u"CALC_TOPISKONTOTUTAR"_s, u"MATRAHAEKLENECEKVERGITUTARI"_s, u"CALC_BFIYAT_KDVHARIC"_s,
    u"CALC_BFIYAT_KDVHARIC_ISKHARIC"_s, u"CALC_BFIYAT_KDVDAHIL"_s, u"CALC_EKVERGITOPTUTAR"_s, u"SILINDI"_s };
const QStringList kEkVergiSutunlari = { u"BAGLI_FATURAID"_s, u"BAGLI_HAREKETID"_s, u"HAREKETTURKODU"_s, u"SIRANO"_s,
    u"VERGIKODU"_s, u"VERGIADI"_s, u"VERGIORAN1"_s, u"VERGIMATRAHI"_s, u"VERGITUTARI"_s, u"MATRAHAEKLE"_s,
    u"MATRAHAEKLENECEKVERGITUTARI"_s, u"SILINDI"_s };
// There is no SILINDI here, so silinmisDegisti() falls back to the plain comparison for this
// table.
const QStringList kGonderiSutunlari = { u"BAGLI_IRSALIYEID"_s, u"KAYIT_TUR_ID"_s, u"DRIVERPERSON_FIRSTNAME"_s,
    u"DRIVERPERSON_FAMILYNAME"_s, u"DRIVERPERSON_NATIONALITYID"_s, u"DELIVERYADDRESS_ADRES"_s,
    u"DELIVERYADDRESS_SEHIR"_s, u"DELIVERYADDRESS_ILCE"_s, u"DELIVERYADDRESS_POSTAKODU"_s, u"ACTUALDESPATCHDATE"_s,
    u"RANSPORTEQUIPMENT_DORSEPLAKA"_s, u"CARRIERPARTY_VERGINO"_s, u"CARRIERPARTY_PARTYNAME"_s, u"CARRIERPARTY_ADRES"_s,
    u"CARRIERPARTY_SEHIR"_s, u"CARRIERPARTY_ILCE"_s, u"CARRIERPARTY_POSTAKODU"_s, u"AYRITESLIMATADRESIKULLAN"_s,
    u"ROADTRANSPORT_PLAKA"_s };

// One rule of a table: its columns do not change while the owner the row names is locked.
struct Koruma {
    // Upper case without brackets, since varOlanlar() looks the names up in a map with upper-case
    // keys.
    QStringList sutunlar;
    // The condition, on a row alias, that the row's owner is locked in that way.
    std::function<QString(const QString& satir, Kilit)> sahip;
    // The owner named by the written values counts too: nothing is added or moved into a locked
    // document. A header's own values do not count (its mark is written by the send).
    bool yeniSatir;
};

struct Tablo {
    QString ad;
    // Read by msSql() alone, to pair the old and new version of a row; SQLite's row triggers
    // already see both.
    QString anahtar;
    QVector<Koruma> korumalar;
};

// Writes SQL fragments for one prefix and one database kind. Fragments that contain OR come back
// in parentheses, so callers can join them with AND as they are.
class Uretici {
public:
    Uretici(const QString& onEk, bool msSql, const QHash<QString, QHash<QString, QString>>& sutunlar)
        : m_onEk(onEk)
        , m_msSql(msSql)
        , m_sutunlar(sutunlar)
    {
    }

    QString tablo(const QString& ad) const { return m_onEk + ad; }
    // An unknown table gives an empty map, which the entry function takes as a missing table.
    QHash<QString, QString> sutunlari(const QString& ad) const { return m_sutunlar.value(db::asciiUpper(tablo(ad))); }

    // A string literal with its quotes doubled: a'b becomes 'a''b', or N'a''b' on SQL Server,
    // where the N keeps letters outside the code page.
    QString metin(const QString& s) const
    {
        QString e = s;
        e.replace(u'\'', u"''"_s);
        return (m_msSql ? u"N'"_s : u"'"_s) + e + u'\'';
    }

    QString mesaj(Kilit kilit) const
    {
        // Mark and text are joined here into one literal, because THROW takes a literal or a
        // variable, not an expression.
        return metin(QString::fromUtf16(db::kRefusalMark)
            + (kilit == Kilit::Silinmis ? TfonkKontrol::kSilinmisBelge : TfonkKontrol::kSonucuBilinmeyenBelge));
    }

    // A header row of alias `b` locked in that way.
    QString kilitli(const QString& b, Kilit kilit) const
    {
        // A NULL in either column makes the comparison NULL, so such a header counts as not
        // locked.
        return kilit == Kilit::Silinmis ? b + u".SILINDI<>0"_s
                                        : b + u".EFTR_DURUM_CODE="_s + metin(kEBelgeSonucBilinmiyor);
    }

    // The header `ad` with key `anahtar` = `ref` is locked.
    QString baslikKilitli(
        const QString& ad, const QString& anahtar, const QString& ref, Kilit kilit, const QString& b) const
    {
        // The <>0 test lets rows without a link (0 or NULL) pass. With prefix X_, ref NEW.FATURAID
        // and alias kf this gives (NEW.FATURAID<>0 AND EXISTS (SELECT 1 FROM [X_FATURABASLIK] kf
        // WHERE kf.FATURAID=NEW.FATURAID AND kf.SILINDI<>0)). The alias must differ from those in
        // scope outside: d, i and kh.
        return u"("_s + ref + u"<>0 AND EXISTS (SELECT 1 FROM "_s + k(tablo(ad)) + u' ' + b + u" WHERE "_s + b + u'.'
            + anahtar + u'=' + ref + u" AND "_s + kilitli(b, kilit) + u"))"_s;
    }
    QString faturaKilitli(const QString& ref, Kilit kilit) const
    {
        return baslikKilitli(u"FATURABASLIK"_s, u"FATURAID"_s, ref, kilit, u"kf"_s);
    }
    QString irsaliyeKilitli(const QString& ref, Kilit kilit) const
    {
        return baslikKilitli(u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, ref, kilit, u"ki"_s);
    }
    // A journal row is part of a locked document: an invoice line, or any row of a note.
    QString satirKilitli(const QString& a, Kilit kilit) const
    {
        // FATURAID counts only when HAREKETTURKODU is 3, IRSALIYEID on any row; a row that names
        // both is locked as soon as either document is.
        return u"(("_s + a + u".HAREKETTURKODU=3 AND "_s + faturaKilitli(a + u".FATURAID"_s, kilit) + u") OR "_s
            + irsaliyeKilitli(a + u".IRSALIYEID"_s, kilit) + u')';
    }

    QVector<Tablo> tablolar() const
    {
        // A header row carries its own lock, so the alias is read directly, without a subquery.
        const auto baslik = [this](const QString& a, Kilit kilit) { return kilitli(a, kilit); };
        const auto bagliFatura
            = [this](const QString& a, Kilit kilit) { return faturaKilitli(a + u".BAGLI_FATURAID"_s, kilit); };
        const auto satir = [this](const QString& a, Kilit kilit) { return satirKilitli(a, kilit); };
        // Two ways lead to the owner: the tax row's own invoice link, or the journal row it
        // belongs to, whose lock satirKilitli() works out. Only the second reaches despatch notes.
        const auto ekVergi = [this](const QString& a, Kilit kilit) {
            return u"(("_s + a + u".HAREKETTURKODU=3 AND "_s + faturaKilitli(a + u".BAGLI_FATURAID"_s, kilit)
                + u") OR ("_s + a + u".BAGLI_HAREKETID<>0 AND EXISTS (SELECT 1 FROM "_s + k(tablo(u"CARIHAREKET"_s))
                + u" kh WHERE kh.CARIHAREKETID="_s + a + u".BAGLI_HAREKETID AND "_s + satirKilitli(u"kh"_s, kilit)
                + u")))"_s;
        };
        const auto gonderi
            = [this](const QString& a, Kilit kilit) { return irsaliyeKilitli(a + u".BAGLI_IRSALIYEID"_s, kilit); };
        // The lambdas keep `this`, so the returned rules must not outlive the Uretici.
        return {
            { u"FATURABASLIK"_s, u"FATURAID"_s, { { kFaturaBaslikSutunlari, baslik, false } } },
            { u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s,
                { { kIrsaliyeBaslikSutunlari, baslik, false },
                    { kFaturayaBagliIrsaliyeSutunlari, bagliFatura, true } } },
            { u"CARIHAREKET"_s, u"CARIHAREKETID"_s, { { kSatirSutunlari, satir, true } } },
            { u"STKHAR_EKVERGI"_s, u"VERGIHARID"_s, { { kEkVergiSutunlari, ekVergi, true } } },
            { u"IRSALIYE_GONDERI"_s, u"IRS_GONDERI_ID"_s, { { kGonderiSutunlari, gonderi, true } } },
        };
    }

    // The guarded columns the table has. SQL Server gives no text (ntext) column of the written
    // rows to an after-trigger: those are left to the forms' own checks there.
    QStringList varOlanlar(const QString& ad, const QStringList& sutunlar) const
    {
        // A condition that named an absent column would be an SQL error. On SQL Server a column
        // typed NTEXT is dropped while NVARCHAR(50) stays; the embedded engine keeps both.
        const QHash<QString, QString> var = sutunlari(ad);
        QStringList r;
        for (const QString& s : sutunlar)
            if (var.contains(s) && !(m_msSql && sinirsizMetin(var.value(s))))
                r << s;
        return r;
    }

    static bool sinirsizMetin(const QString& tur)
    {
        const QString t = db::asciiUpper(tur.trimmed());
        return t == u"NTEXT"_s || t == u"TEXT"_s || t.endsWith(u"(MAX)"_s);
    }
    bool bitMi(const QString& ad, const QString& sutun) const
    {
        return sutunlari(ad).value(sutun).trimmed().compare(u"BIT"_s, Qt::CaseInsensitive) == 0;
    }
    bool metinMi(const QString& ad, const QString& sutun) const
    {
        const QString t = db::asciiUpper(sutunlari(ad).value(sutun));
        return t.contains(u"CHAR"_s) || t.contains(u"TEXT"_s);
    }

    // Any of `sutunlar` holds another value in the written row: exact, whatever the collation.
    QString degisti(const QString& ad, const QStringList& sutunlar, const QString& eski, const QString& yeni) const
    {
        // Reached from silinmisDegisti() when SILINDI is the only column left; a condition that is
        // never true keeps the SQL valid.
        if (sutunlar.isEmpty())
            return u"0=1"_s;
        if (m_msSql) {
            QStringList e, y;
            for (const QString& s : sutunlar) {
                const auto ifade = [&](const QString& a) {
                    const QString c = a + u'.' + k(s);
                    // Compared as bytes, so "a" to "A" is a change even under a case-insensitive
                    // collation.
                    return metinMi(ad, s) ? u"CAST("_s + c + u" AS VARBINARY(MAX))"_s : c;
                };
                e << ifade(eski);
                y << ifade(yeni);
            }
            // EXCEPT treats two NULLs as equal, so a row is left over exactly when some column
            // differs, with no NULL tests of its own.
            return u"EXISTS (SELECT "_s + e.join(u", "_s) + u" EXCEPT SELECT "_s + y.join(u", "_s) + u')';
        }
        QStringList r;
        for (const QString& s : sutunlar) {
            const QString o = eski + u'.' + k(s), n = yeni + u'.' + k(s);
            // Both sides are reduced to 0 or 1 first, so NULL to 0, or 1 to -1, is no change.
            if (bitMi(ad, s))
                r << u"(ifnull("_s + o + u",0)<>0) IS NOT (ifnull("_s + n + u",0)<>0)"_s;
            else
                r << o + u" IS NOT "_s + n + u" COLLATE BINARY"_s;
        }
        return u'(' + r.join(u" OR "_s) + u')';
    }

    // Written over a deleted document's row: a change of anything but SILINDI, or a row that comes
    // back to life. Marking it deleted too passes.
    QString silinmisDegisti(
        const QString& ad, const QStringList& sutunlar, const QString& eski, const QString& yeni) const
    {
        QStringList digerleri = sutunlar;
        // Without SILINDI among the columns the condition below must not be built, as it names
        // that column.
        if (!digerleri.removeAll(u"SILINDI"_s))
            return degisti(ad, sutunlar, eski, yeni);
        // For a line of a deleted invoice: SILINDI 0 to 1 alone passes, since no other column
        // differs and the new value is set. The same write with MIKTAR 5 to 6 is refused by the
        // second part, and SILINDI 1 to 0 by the third.
        return u'(' + degisti(ad, sutunlar, eski, yeni) + u" AND ("_s + degisti(ad, digerleri, eski, yeni)
            + u" OR NOT ("_s + (m_msSql ? u"ISNULL("_s : u"ifnull("_s) + yeni + u".[SILINDI],0)<>0)))"_s;
    }

    // Whose lock a write meets: a marked document's rows neither leave nor join it; a deleted
    // one's may leave it (a note freed from an invoice that is gone), not change within it or join
    // it. A header's own values written do not count (the send writes its mark).
    static QString sahipKosulu(const Koruma& g, Kilit kilit, const QString& eski, const QString& yeni)
    {
        if (!g.yeniSatir)
            return g.sahip(eski, kilit);
        // With invoice 7 deleted, FATURAID 7 to 0 passes because the new owner is none; 0 to 7, or
        // an edit that keeps 7, is refused.
        if (kilit == Kilit::Silinmis)
            return g.sahip(yeni, kilit);
        return u'(' + g.sahip(eski, kilit) + u" OR "_s + g.sahip(yeni, kilit) + u')';
    }

    // The list must not be empty, or the result would be "()"; callers check first.
    static QString ya(const QStringList& kosullar) { return u'(' + kosullar.join(u" OR "_s) + u')'; }

    // Makes up to three row triggers, with suffixes I, U and D; one whose conditions came out
    // empty is left out.
    QVector<TBelgeKilidiTetikleyicisi> sqlite(const Tablo& t) const
    {
        const QString ad = tablo(t.ad);
        QStringList guncelleWhen, guncelle[2], ekle[2], sil;
        for (const Koruma& g : t.korumalar) {
            const QStringList s = varOlanlar(t.ad, g.sutunlar);
            if (s.isEmpty())
                continue;
            const QString d = degisti(t.ad, s, u"OLD"_s, u"NEW"_s);
            // Becomes the update trigger's WHEN clause, so a write that changes no guarded column
            // never looks up the owner.
            guncelleWhen << d;
            for (const Kilit kilit : { Kilit::Silinmis, Kilit::Bilinmiyor }) {
                // FATURABASLIK therefore gets no insert trigger, while IRSALIYEBASLIK gets one
                // through its invoice link.
                if (g.yeniSatir)
                    ekle[int(kilit)] << g.sahip(u"NEW"_s, kilit);
                guncelle[int(kilit)] << sahipKosulu(g, kilit, u"OLD"_s, u"NEW"_s) + u" AND "_s
                        + (kilit == Kilit::Silinmis ? silinmisDegisti(t.ad, s, u"OLD"_s, u"NEW"_s) : d);
            }
            // Only the unknown-outcome lock stops removal; rows of a deleted document may be
            // deleted.
            sil << g.sahip(u"OLD"_s, Kilit::Bilinmiyor);
        }
        QVector<TBelgeKilidiTetikleyicisi> r;
        // RAISE sits in a SELECT with a WHERE, so it fires only when a condition holds.
        const auto govde = [this](const QStringList* kosullar) {
            QString b;
            for (const Kilit kilit : { Kilit::Silinmis, Kilit::Bilinmiyor })
                if (!kosullar[int(kilit)].isEmpty())
                    b += u" SELECT RAISE(ABORT, "_s + mesaj(kilit) + u") WHERE "_s + ya(kosullar[int(kilit)]) + u';';
            return b;
        };
        const auto yap = [&](const QString& son, const QString& olay, const QString& when, const QString& b) {
            const QString tad = ad + u"_BELGEKILIDI_"_s + son;
            r.push_back({ tad, ad,
                u"CREATE TRIGGER "_s + k(tad) + u" BEFORE "_s + olay + u" ON "_s + k(ad)
                    + (when.isEmpty() ? QString() : u" WHEN "_s + when) + u" BEGIN"_s + b + u" END"_s });
        };
        if (!ekle[0].isEmpty())
            yap(u"I"_s, u"INSERT"_s, {}, govde(ekle));
        if (!guncelleWhen.isEmpty())
            yap(u"U"_s, u"UPDATE"_s, ya(guncelleWhen), govde(guncelle));
        if (!sil.isEmpty()) {
            // Slot 0 stays empty, so govde() writes no deleted-document refusal for DELETE.
            const QStringList silKosulu[2] = { {}, sil };
            yap(u"D"_s, u"DELETE"_s, {}, govde(silKosulu));
        }
        return r;
    }

    QVector<TBelgeKilidiTetikleyicisi> msSql(const Tablo& t) const
    {
        const QString ad = tablo(t.ad);
        // In the full outer join below an inserted row has only i, a removed one only d and an
        // updated one both; the key being NULL tells which side is absent.
        const QString dVar = u"d."_s + k(t.anahtar) + u" IS NOT NULL"_s;
        const QString iVar = u"i."_s + k(t.anahtar) + u" IS NOT NULL"_s;
        QStringList kosul[2];
        for (const Koruma& g : t.korumalar) {
            const QStringList s = varOlanlar(t.ad, g.sutunlar);
            if (s.isEmpty())
                continue;
            for (const Kilit kilit : { Kilit::Silinmis, Kilit::Bilinmiyor }) {
                const QString sahip = sahipKosulu(g, kilit, u"d"_s, u"i"_s);
                const QString yazildi = kilit == Kilit::Silinmis ? silinmisDegisti(t.ad, s, u"d"_s, u"i"_s)
                                                                 : degisti(t.ad, s, u"d"_s, u"i"_s);
                // An insert has no old values to compare, so a locked owner is enough to refuse
                // it; an update must also have changed something. A header rule reads its owner
                // from d, which is NULL on insert, so new headers pass.
                QString c
                    = u"("_s + iVar + u" AND "_s + sahip + u" AND (NOT ("_s + dVar + u") OR "_s + yazildi + u"))"_s;
                // Nor is a row of a marked document removed.
                if (kilit == Kilit::Bilinmiyor)
                    c = u"(("_s + dVar + u" AND NOT ("_s + iVar + u") AND "_s + g.sahip(u"d"_s, kilit) + u") OR "_s + c
                        + u')';
                kosul[int(kilit)] << c;
            }
        }
        // Both slots are filled together, so the first stands for both; it is empty when the table
        // has none of the guarded columns.
        if (kosul[0].isEmpty())
            return {};
        const QString tad = ad + u"_BELGEKILIDI"_s;
        // NOCOUNT keeps the trigger's own statements from sending row counts to the client beside
        // those of the write.
        QString b = u"CREATE TRIGGER "_s + k(tad) + u" ON "_s + k(ad)
            + u" AFTER INSERT, UPDATE, DELETE AS\nBEGIN\n"
              "SET NOCOUNT ON;\n"_s;
        for (const Kilit kilit : { Kilit::Silinmis, Kilit::Bilinmiyor })
            b += u"IF EXISTS (SELECT 1 FROM deleted d FULL OUTER JOIN inserted i ON i."_s + k(t.anahtar) + u"=d."_s
                + k(t.anahtar) + u" WHERE "_s + ya(kosul[int(kilit)]) + u")\n    THROW 50000, "_s + mesaj(kilit)
                + u", 1;\n"_s;
        return { { tad, ad, b + u"END"_s } };
    }

private:
    QString m_onEk;
    bool m_msSql;
    // A reference to the caller's map, which must outlive this object.
    const QHash<QString, QHash<QString, QString>>& m_sutunlar;
};

} // namespace

// The same names as in tablolar(); the two must be kept in step, since only the tables named here
// are checked for presence.
QStringList fnk_BelgeKilidiTablolari()
{
    return { u"FATURABASLIK"_s, u"IRSALIYEBASLIK"_s, u"CARIHAREKET"_s, u"STKHAR_EKVERGI"_s, u"IRSALIYE_GONDERI"_s };
}

QVector<TBelgeKilidiTetikleyicisi> fnk_BelgeKilidiTetikleyicileri(
    const QString& onEk, bool msSql, const QHash<QString, QHash<QString, QString>>& sutunlar)
{
    const Uretici u(onEk, msSql, sutunlar);
    // All or nothing, because triggers on one table read others: a line's trigger queries both
    // header tables and would fail on writes if one were missing.
    for (const QString& t : fnk_BelgeKilidiTablolari())
        if (u.sutunlari(t).isEmpty())
            return {};
    QVector<TBelgeKilidiTetikleyicisi> r;
    for (const Tablo& t : u.tablolar())
        r += msSql ? u.msSql(t) : u.sqlite(t);
    return r;
}
