// Periodic-maintenance plan rules: see PeriyodKurallari.h.
#include "servis/PeriyodKurallari.h"

#include "cari/CariBakiye.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// Reads maintenance plans together with their joined names, form count and state text, and keeps a
// plan's dates in step with its service forms. The list and the single-plan box share one SELECT,
// made by periyodSecimiKurallari, and differ in the WHERE they append. Its fragments refer to the
// plan table as tblMAIN, so that alias ties them together. On the service form's side,
// fnk_TServisBagliPeriyod finds the linked plan and fnkPeriyodTarihGuncelle recalculates its last
// and next dates.
QString periyodTablosuKurallari()
{
    return AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s;
}

// The plan table with the account, the responsible person and the stock card beside it.
QString periyodBirlesimiKurallari()
{
    // LEFT JOINs keep a plan in the result when it has no person or stock card. ChKart is joined
    // twice, once for the account and once for the person, hence the two aliases. The nested
    // parentheses are the form Access requires for several joins.
    return u"((("_s + periyodTablosuKurallari() + u" tblMAIN LEFT JOIN "_s + AktifTabloOnEki
        + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID) LEFT JOIN "_s + AktifTabloOnEki
        + u"ChKart tblPERSONEL ON tblPERSONEL.CARIID=tblMAIN.PERSONELID) LEFT JOIN "_s + AktifTabloOnEki
        + u"StokKart tblSTOK ON tblSTOK.STOKID=tblMAIN.STOKID) "_s;
}

// The select list every plan screen reads: joined names, count, state text, plan columns.
QString periyodSecimiKurallari(const QString& kolonListesi, const QDate& bugun)
{
    // The AS names must equal the columns declared in fnk_PeriyodListeAlanlariKur, which receive
    // these values.
    return u"SELECT tblCARI.UNVAN AS JN_UNVAN, tblPERSONEL.UNVAN AS JN_PERSADI, tblSTOK.STOKADI AS JN_STOKADI, "_s
        + kCrLf + fnk_PeriyodServisSayisiSQL() + u" AS CALC_TSERVIS_COUNT, "_s + kCrLf + fnk_PeriyodDurumSQL(bugun)
        + u" AS CALC_DurumTXT, "_s + kCrLf + kolonListesi + u" "_s + kCrLf + u"FROM "_s + periyodBirlesimiKurallari()
        + kCrLf;
}

} // namespace

// ---- state text and count

QString fnk_PeriyodDurumSQL(const QDate& bugun)
{
    // The day is written in as a literal, not bound, so this text can stand in a select list
    // without shifting the parameters of the statement around it.
    const QString d = sqlLiteral(QVariant(bugun), DBConnInfo.Db_Type);
    const QString s = u"tblMAIN.SONRAKIBAKIMTARIHI"_s;
    // A next date of 10 March read on 13 March gives "3-gün GECİKMİŞ", read on 8 March "2-gün
    // KALDI". A date of today is not below today and gives "0-gün KALDI". Wording and limits must
    // stay equal to those in fnk_PeriyodDurumMetni.
    return u"(#CASE_WHEN "_s + s + u" IS NULL #THEN \"-\" #ELSE #CASE_WHEN "_s + s + u" < "_s + d
        + u" #THEN #CStr(DateDiff(\"d\","_s + s + u","_s + d + u")) + \"-gün GECİKMİŞ\" #ELSE #CStr(DateDiff(\"d\","_s
        + d + u","_s + s + u")) + \"-gün KALDI\" #END #END)"_s;
}

QString fnk_PeriyodDurumMetni(const QDateTime& sonraki, const QDate& bugun)
{
    // An invalid date is the counterpart of NULL in the SQL version.
    if (!sonraki.isValid())
        return u"-"_s;
    // Counts calendar days, ignoring the time of day; below 0 the date has passed, and the sign is
    // dropped in the text.
    const qint64 gun = bugun.daysTo(sonraki.date());
    if (gun < 0)
        return QString::number(-gun) + u"-gün GECİKMİŞ"_s;
    return QString::number(gun) + u"-gün KALDI"_s;
}

QString fnk_PeriyodServisSayisiSQL()
{
    // The inner query refers to the outer row through tblMAIN.TSPERIYODID, so it works only inside
    // a statement that gives the plan table that alias.
    return u" (Select Count(*) from "_s + AktifTabloOnEki
        + u"TSERVISFORM Where SILINDI=#False and BAGLIPERIYODID=tblMAIN.TSPERIYODID) "_s;
}

// ---- the plan's columns

void fnk_PeriyodAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"TSPERIYODID"_s, T::AutoInc);
    alanEkle(r, u"BASLIK"_s, T::String, 100);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"CARIID"_s, T::Integer);
    alanEkle(r, u"EMSALTSERVISID"_s, T::Integer);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"PERIYODGUN"_s, T::Integer);
    alanEkle(r, u"PERIYODKODUTXT"_s, T::String, 50);
    alanEkle(r, u"PERSONELID"_s, T::Integer);
    alanEkle(r, u"PERSADI"_s, T::String, 100);
    alanEkle(r, u"CARIUNVAN"_s, T::String, 100);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(r, u"SONBAKIMTARIH"_s, T::DateTime);
    alanEkle(r, u"SONRAKIBAKIMTARIHI"_s, T::DateTime);
    alanEkle(r, u"ILKBAKIMTARIHI"_s, T::DateTime);
    alanEkle(r, u"STOKID"_s, T::Integer);
    alanEkle(r, u"SERINO"_s, T::String, 50);
    alanEkle(r, u"STOKKODUTXT"_s, T::String, 50);
    alanEkle(r, u"STOKADI"_s, T::String, 225);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
}

void fnk_PeriyodListeAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // These five are not columns of the plan table: they are filled from the joins and calculated
    // texts in periyodSecimiKurallari.
    alanEkle(r, u"JN_UNVAN"_s, T::String, 225, 1);
    alanEkle(r, u"JN_PERSADI"_s, T::String, 225, 1);
    alanEkle(r, u"JN_STOKADI"_s, T::String, 225, 1);
    alanEkle(r, u"CALC_TSERVIS_COUNT"_s, T::Integer, 0, 1);
    alanEkle(r, u"CALC_DurumTXT"_s, T::String, 50, 1);
    fnk_PeriyodAlanlariKur(r);
}

// ---- the service form's side

bool fnk_PeriyodKutusuAc(db::Dataset& kutu, int periyodId)
{
    kutu.close();
    fnk_PeriyodListeAlanlariKur(kutu);
    // Looks up by id alone, without the SILINDI condition of the list, so a plan marked deleted is
    // still shown for a given id.
    return veriseti::ac(kutu,
        { periyodSecimiKurallari(fnk_SQLAlanListesi(kutu, u"tblMAIN"_s), QDate::currentDate())
                + u"WHERE tblMAIN.TSPERIYODID=? "_s,
            { periyodId } });
}

int fnk_TServisBagliPeriyod(int servisId)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"SELECT BAGLIPERIYODID FROM "_s + AktifTabloOnEki + u"TSERVISFORM WHERE TSERVISFORMID=?"_s, { servisId });
    // -1 tells a failed query apart from 0, which means that the form is unknown or linked to no
    // plan.
    if (!r.ok)
        return -1;
    return r.isEmpty() ? 0 : r.value(0, u"BAGLIPERIYODID"_s).toInt();
}

bool fnkPeriyodTarihGuncelle(int periyodId)
{
    // No linked plan means nothing to update, which counts as success.
    if (periyodId <= 0)
        return true;
    return fnk_TekIslemde([periyodId] {
        db::Dataset son;
        alanEkle(son, u"TARIH"_s, db::FieldType::DateTime);
        if (!veriseti::ac(son,
                { u"SELECT TOP 1 TARIH FROM "_s + AktifTabloOnEki
                        + u"TSERVISFORM WHERE SILINDI=#False and BAGLIPERIYODID=? and TARIH IS NOT NULL "_s
                        + u"ORDER BY TARIH DESC"_s,
                    { periyodId } }))
            return false;
        // Without a live, dated form there is nothing to count from, and the plan keeps its dates.
        if (son.isEmpty())
            return true;
        // The time of day is cut off, so both plan dates are whole days.
        const QDate gun = son.fieldByName(u"TARIH"_s)->asDateTime().date();
        // The database adds the row's own PERIYODGUN, so the plan need not be read first. A latest
        // form of 5 April 16:30 with 30 days sets 5 April and 5 May, the same rule as in
        // fnk_PeriyodKaydet.
        return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + periyodTablosuKurallari()
                + u" SET SONBAKIMTARIH=?, SONRAKIBAKIMTARIHI=DateAdd(\"d\",PERIYODGUN,?) WHERE TSPERIYODID=?"_s,
            { gun, gun, periyodId })
            .ok;
    });
}

// ---- list and picker

TSorgu fnk_PeriyodListeSorgusu(const QString& kolonListesi, const TPeriyodAramaSecenek& s)
{
    TSorgu q;
    q.sql = periyodSecimiKurallari(kolonListesi, s.bugun) + u"WHERE tblMAIN.SILINDI=#False "_s;
    // `true` joins the four fields with OR: a match in one of them is enough. Three are columns of
    // joined tables, so the search follows the present names on the cards, not the copies kept in
    // the plan.
    q.sql += fnk_AramaMetinKosulu(s.aramaMetni,
        { u"tblCARI.UNVAN"_s, u"tblPERSONEL.UNVAN"_s, u"tblSTOK.STOKADI"_s, u"tblMAIN.BASLIK"_s }, true, q.params);
    if (s.sonrakiBakim.filtre)
        q.sql += u"and "_s
            + veriseti::gunAraligi(u"tblMAIN.SONRAKIBAKIMTARIHI"_s, s.sonrakiBakim.basla, s.sonrakiBakim.bitis)
            + u" "_s;
    if (s.sonBakim.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"tblMAIN.SONBAKIMTARIH"_s, s.sonBakim.basla, s.sonBakim.bitis)
            + u" "_s;
    return q;
}

bool fnk_PeriyodListeAc(db::Dataset& liste, const TPeriyodAramaSecenek& s)
{
    // Unlike fnk_PeriyodKutusuAc this declares no columns: the caller must have run
    // fnk_PeriyodListeAlanlariKur on `liste` before, as the select list is made from them.
    return veriseti::ac(liste, fnk_PeriyodListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), s));
}
