// The open-order reports' rules: see SiparisRaporKurallari.h.
#include "belge/siparis/SiparisRaporKurallari.h"

#include "belge/siparis/SiparisListeKurallari.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;
using T = db::FieldType;

namespace {

// The MIKTAR invoiced from the order line tblMAIN over live invoice lines, 0 without any.
QString faturalanan(const QString& kolon)
{
    // SUM over no rows is NULL, and MIKTAR minus NULL is NULL too, so a line without invoices
    // would fail the open test and vanish from the reports. The CASE turns that NULL into a
    // number. The column name is pasted into the SQL text, so it must come from code and never
    // from input.
    return u"(SELECT #CASE_WHEN SUM(tblFATURA."_s + kolon + u") IS NULL #THEN #FLOAT #ELSE SUM(tblFATURA."_s + kolon
        + u") #END FROM "_s + AktifTabloOnEki + u"CARIHAREKET AS tblFATURA "_s
        + u"WHERE tblFATURA.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID AND tblFATURA.SILINDI=#False ) "_s;
}

// Open: more ordered than invoiced, quantities compared within 1e-6.
QString acikKalemKosulu()
{
    // With 10 ordered and 4 invoiced, 6 remain and the line is open. With 9.9999999 invoiced the
    // rest is 0.0000001, which counts as rounding, and the line is closed; 12 invoiced gives -2,
    // also closed. The text starts with AND, so it must follow another condition.
    return u"AND tblMAIN.MIKTAR-"_s + faturalanan(u"MIKTAR"_s) + u">0.000001 "_s;
}

// The radio, date-range and title parts both statements of the account screen share.
QString bekleyenSuzgeci(const TSiparisBekleyenArama& a, QVariantList& params)
{
    // Each part starts with AND and relies on a WHERE that already holds a condition. Values are
    // appended to params in the order of their question marks, operation before title, so the
    // parts and their values must be moved together.
    QString s;
    // Choice 1 binds ISLEMKODU 0 and choice 2 binds 1. Any other value adds no condition, so both
    // kinds of order are read.
    if (a.islem == 1 || a.islem == 2) {
        s += u"AND tblMAIN.ISLEMKODU=? "_s;
        params << a.islem - 1;
    }
    if (a.tarih.filtre)
        s += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.tarih.basla, a.tarih.bitis) + u" "_s + kCrLf;
    if (!a.unvan.isEmpty()) {
        // likeEscape and the escape clause belong together: the first marks the wildcards in the
        // typed text, the second tells the database which mark is used. Typing 50% thus finds
        // titles containing 50%, not every title containing 50.
        s += u" AND tblCARI.UNVAN LIKE ?"_s + likeEscapeClause() + u" "_s;
        params << u"%"_s + likeEscape(a.unvan) + u"%"_s;
    }
    return s;
}

} // namespace

// ---- "Siparişi Olan Cariler"

QStringList fnk_SiparisBekleyenIslemleri()
{
    // The position of a caption is the islem value it stands for, so the order must not change.
    return { u"TÜMÜ"_s, u"ALINAN SİPARİŞLER"_s, u"VERİLEN SİPARİŞLER"_s };
}

void fnk_SiparisOlanCarilerAlanlariKur(db::RowSet& r)
{
    alanEkle(r, u"CARIID"_s, T::Integer);
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
}

TSorgu fnk_SiparisOlanCarilerSorgusu(const TSiparisBekleyenArama& a)
{
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // Reads order lines but groups them, so an account with five open lines appears once. The
    // account columns selected by fnk_SQLJoinAlanlari must also stand in the GROUP BY list; one
    // added there and not here is refused by databases that enforce grouping. No sort order is
    // asked for.
    q.sql = u"SELECT tblMAIN.CARIID, "_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u" "_s + u"FROM    ( "_s + onEk
        + u"CARIHAREKET tblMAIN "_s + u"LEFT JOIN "_s + onEk + u"CHKART tblCARI  "_s
        + u"ON tblCARI.CARIID=tblMAIN.CARIID )  "_s + kCrLf
        + u"WHERE tblMAIN.SILINDI=#False AND tblMAIN.HAREKETTURKODU=201 AND tblMAIN.SIPARISID<>0  "_s
        + bekleyenSuzgeci(a, q.params) + acikKalemKosulu() + kCrLf
        + u"GROUP BY tblMAIN.CARIID,tblCARI.UNVAN,tblCARI.GRUP_ID1,tblCARI.CARIID,tblCARI.CHKODUTXT,tblCARI.ADRES1,"_s
          u"tblCARI.SEHIR1,  tblCARI.ILCE1,tblCARI.TEL1,tblCARI.TEL2,tblCARI.TEL3,tblCARI.TEL4,tblCARI.VERGIDAIRESI,"_s
          u"tblCARI.VERGINO,tblCARI.OZELKOD1,tblCARI.OZELKOD2,tblCARI.OZELKOD3,tblCARI.EKACIKLAMA,tblCARI.TCKIMLIK,"_s
          u"tblCARI.EPOSTA "_s;
    return q;
}

bool fnk_SiparisOlanCarilerAc(db::Dataset& d, const TSiparisBekleyenArama& a)
{
    return veriseti::ac(d, fnk_SiparisOlanCarilerSorgusu(a));
}

void fnk_SiparisBekleyenKalemAlanlariKur(db::RowSet& r)
{
    // The two link columns are left out for this screen. The two remainders added after them carry
    // the same tag as the joined columns, because the statement computes them, and their names
    // must match the AS names in fnk_SiparisBekleyenKalemSorgusu.
    fnk_SiparisKalemAlanlariKur(r, false);
    alanEkle(r, u"CALC_MIKTAR_SIMDI_FATURALANDIR"_s, T::Float, 0, 1);
    alanEkle(r, u"CALC_MIKTAR2_SIMDI_FATURALANDIR"_s, T::Float, 0, 1);
}

TSorgu fnk_SiparisBekleyenKalemSorgusu(const QString& kolonListesi, int cariId, const TSiparisBekleyenArama& a)
{
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // The account id goes in first because its question mark precedes those of bekleyenSuzgeci.
    // For account 12, choice 2 and the title "ak" the list becomes 12, 1, "%ak%".
    q.params << cariId;
    // The invoiced sums shown are NULL when nothing is invoiced, while the remainders use
    // faturalanan, which gives 0. A line of 10 without invoices therefore shows an empty invoiced
    // quantity and 10 to invoice. The line id in the sort keeps lines of one day in a fixed order.
    q.sql = u"SELECT  "_s + kolonListesi + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u","_s
        + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + u","_s + fnk_FaturalananMiktarlar() + u","_s
        + u"tblMAIN.MIKTAR-"_s + faturalanan(u"MIKTAR"_s) + u"AS CALC_MIKTAR_SIMDI_FATURALANDIR, "_s
        + u"tblMAIN.MIKTAR2-"_s + faturalanan(u"MIKTAR2"_s) + u"AS CALC_MIKTAR2_SIMDI_FATURALANDIR "_s
        + u" FROM (("_s + onEk + u"CARIHAREKET tblMAIN "_s + u"LEFT JOIN "_s + onEk + u"CHKART tblCARI  "_s
        + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + u"LEFT JOIN "_s + onEk + u"StokKart tblSTOK "_s
        + u"ON tblSTOK.StokID=tblMAIN.StokID ) "_s + kCrLf
        + u"WHERE tblMAIN.SIPARISID<>0 and tblMAIN.CARIID=? "_s + u"AND tblMAIN.HAREKETTURKODU=201 "_s
        + u"AND tblMAIN.SILINDI=#False "_s + bekleyenSuzgeci(a, q.params) + acikKalemKosulu() + kCrLf
        + u"ORDER BY tblMAIN.TARIH, tblMAIN.CARIHAREKETID "_s;
    return q;
}

bool fnk_SiparisBekleyenKalemAc(db::Dataset& d, int cariId, const TSiparisBekleyenArama& a)
{
    // The select list is built from the fields declared on the dataset, so
    // fnk_SiparisBekleyenKalemAlanlariKur must have run on it before.
    return veriseti::ac(d, fnk_SiparisBekleyenKalemSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), cariId, a));
}

QString fnk_SipariseGitSorusu()
{
    return u" SİPARİŞ KARTINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s;
}

QString fnk_SiparisRaporuYazdirilamaz()
{
    return u"Bu rapor için yazdırma şablonu bulunmuyor."_s;
}

// ---- "Sipariş Stok Durumu"

QStringList fnk_SiparisStokDurumIslemleri()
{
    return { u"TÜM KAYITLAR"_s, u"ALINAN SİPARİŞLER"_s, u"VERİLEN SİPARİŞLER"_s };
}

void fnk_SiparisStokDurumAlanlariKur(db::RowSet& r)
{
    // All fields of this report carry tag 1, even those read from the order line, because the
    // statement spells out its select list and does not build it from the dataset. A new column
    // must be added both here and in fnk_SiparisStokDurumSorgusu.
    alanEkle(r, u"JNSIPB_ISLEMKODU"_s, T::Integer, 0, 1);
    alanEkle(r, u"JNSIPB_SIPARISNO"_s, T::String, 100, 1);
    alanEkle(r, u"JNSIPB_SIPTARIH"_s, T::DateTime, 0, 1);
    for (const char16_t* a : { u"JNSIPB_SIPUNVAN", u"JNSIPB_SIPADRES1", u"JNSIPB_SIPSEHIR", u"JNSIPB_SIPILCE",
             u"JNSIPB_SIPVERGINO", u"JNSIPB_SIPVERGID" })
        alanEkle(r, QString::fromUtf16(a), T::String, 225, 1);
    alanEkle(r, u"JNSIPB_SIPSILINDI"_s, T::Boolean, 0, 1);
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
    fnk_JoinAlanlariKur(r, u"tblSTOK"_s);
    for (const char16_t* a : { u"HAREKETTURKODU", u"SIPARISID", u"STOKID", u"CARIID" })
        alanEkle(r, QString::fromUtf16(a), T::Integer, 0, 1);
    for (const char16_t* a : { u"KALAN_MIKTAR", u"SIP_MIKTAR", u"SIP_MIKTAR2", u"SUM_MIKTAR_FTRLANAN",
             u"SUM_MIKTAR2_FTRLANAN", u"KALAN_MIKTAR_FTRLANACAK", u"KALAN_MIKTAR2_FTRLANACAK" })
        alanEkle(r, QString::fromUtf16(a), T::Float, 0, 1);
}

// Lists every live order line, also those wholly invoiced, whose remainder is then 0; 10 ordered
// and 12 invoiced gives -2. KALAN_MIKTAR is stock in minus stock out for the line's item, and is
// NULL without matching movements. The search conditions do not reach that subquery, so narrowing
// the orders to a period leaves the stock figure unchanged.
TSorgu fnk_SiparisStokDurumSorgusu(const TSiparisStokDurumArama& a)
{
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // Nothing invoiced yet leaves the whole ordered quantity to invoice.
    q.sql = u" SELECT "_s + fnk_SQLJoinAlanlari(u"tblSIPBASLIK"_s) + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s)
        + u","_s + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + u","_s
        + u"tblMAIN.HAREKETTURKODU, tblMAIN.SIPARISID, tblMAIN.STOKID, tblMAIN.CARIID, "_s
        + u"(SELECT SUM(tblStokMIK.CALC_GIRENSTOKMIK-tblStokMIK.CALC_CIKANSTOKMIK) FROM "_s + onEk
        + u"CARIHAREKET tblStokMIK "_s + u"WHERE tblStokMIK.StokID = tblMAIN.StokID "_s
        + u"and tblStokMIK.StokID>0 and tblStokMIK.SILINDI=#False "_s
        + u"and tblStokMIK.HareketTurKodu<100  and tblStokMIK.HareketTurKodu IN (1,3,7,9) "_s
        + u"and tblStokMIK.DEPOTRANSFERISLEMI=#False ) AS KALAN_MIKTAR, "_s
        + u"tblMAIN.MIKTAR AS SIP_MIKTAR, tblMAIN.MIKTAR2 AS SIP_MIKTAR2, "_s + fnk_FaturalananMiktarlar() + u", "_s
        + u"tblMAIN.MIKTAR-"_s + faturalanan(u"MIKTAR"_s) + u"AS KALAN_MIKTAR_FTRLANACAK, "_s
        + u"tblMAIN.MIKTAR2-"_s + faturalanan(u"MIKTAR2"_s) + u"AS KALAN_MIKTAR2_FTRLANACAK "_s
        + u"FROM ((("_s + onEk + u"CARIHAREKET tblMAIN  "_s + u"LEFT JOIN "_s + onEk + u"STOKKART AS tblSTOK "_s
        + u"ON (tblSTOK.STOKID=tblMAIN.STOKID) )"_s + u"LEFT JOIN "_s + onEk + u"CHKART AS tblCARI "_s
        + u"ON (tblCARI.CARIID=tblMAIN.CARIID) )"_s + u"LEFT JOIN "_s + onEk + u"SIPARISBASLIK AS tblSIPBASLIK  "_s
        + u"ON (tblSIPBASLIK.SIPARISID=tblMAIN.SIPARISID) )"_s + kCrLf
        + u"WHERE tblMAIN.SILINDI=#False AND tblMAIN.HAREKETTURKODU=201 "_s;
    if (!a.metin.isEmpty()) {
        const QString desen = u"%"_s + likeEscape(a.metin) + u"%"_s;
        const std::pair<bool, QString> kutular[] = { { a.unvanAra, u"tblCARI.UNVAN"_s },
            { a.evrakNoAra, u"tblSIPBASLIK.EVRAKNO"_s }, { a.stokAdiAra, u"tblSTOK.STOKADI"_s } };
        // Ticked boxes are joined with AND, so the text must occur in each ticked column. Title
        // and stock name ticked with "ak" add two conditions and bind "%ak%" twice. With no box
        // ticked the text has no effect.
        for (const auto& [secili, kolon] : kutular) {
            if (!secili)
                continue;
            q.sql += u"and "_s + kolon + u" LIKE ?"_s + likeEscapeClause() + u"  "_s;
            q.params << desen;
        }
    }
    // Comes after the text conditions, so its value also follows theirs in params. As on the
    // account screen, choices 1 and 2 become codes 0 and 1.
    if (a.islem == 1 || a.islem == 2) {
        q.sql += u"and tblMAIN.IslemKodu=? "_s;
        q.params << a.islem - 1;
    }
    // The range tests the date of the order header, whereas the account screen tests the date of
    // the line. The header is LEFT JOINed, so a line without one is listed only while no range is
    // set.
    if (a.tarih.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"tblSIPBASLIK.TARIH"_s, a.tarih.basla, a.tarih.bitis) + u" "_s;
    return q;
}

bool fnk_SiparisStokDurumAc(db::Dataset& d, const TSiparisStokDurumArama& a)
{
    return veriseti::ac(d, fnk_SiparisStokDurumSorgusu(a));
}
