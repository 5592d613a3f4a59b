// The warehouse rules: see DepoKurallari.h.
#include "stok/depo/DepoKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// Builds the warehouse statements and drives the datasets behind the card, the list search, the
// delete and the live lookup, all on one table whose prefix is read on each call. The columns
// declared on a dataset decide its select list, so they must be declared before it is opened. The
// card loads with fnk_DepoBul, starts a row with fnk_DepoYeni and posts with fnk_DepoKaydet. A
// delete only updates SILINDI, the column that the search and the lookup filter on.
QString tablo()
{
    return AktifTabloOnEki + u"DEPOTANIM"_s;
}

// The columns shared by the card and the list. One added here enters the select list of both, so
// the table must have it.
void temelAlanlar(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"DEPOID"_s, T::AutoInc);
    alanEkle(r, u"DEPOADI"_s, T::String, 225);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"ADRES1"_s, T::String, 225);
    alanEkle(r, u"SEHIR"_s, T::String, 100);
    alanEkle(r, u"ILCE"_s, T::String, 100);
    alanEkle(r, u"VARSAYILAN"_s, T::Boolean);
}

} // namespace

// ---- the card

void fnk_DepoAlanlariKur(db::RowSet& depo)
{
    using T = db::FieldType;
    temelAlanlar(depo);
    alanEkle(depo, u"ESKIDEPO"_s, T::Boolean);
    alanEkle(depo, u"URLRESIM1"_s, T::String, 250);
    alanEkle(depo, u"TEMPID"_s, T::Integer);
    alanEkle(depo, u"SILINDI"_s, T::Boolean);
    alanEkle(depo, u"SILINDI_TARIHSAAT"_s, T::DateTime);
}

bool fnk_DepoBul(db::Dataset& depo, int id)
{
    return veriseti::ac(depo,
        { u"SELECT "_s + kCrLf + fnk_SQLAlanListesi(depo, u"tblMAIN"_s) + u" "_s + kCrLf + u"FROM "_s + tablo()
                + u" tblMAIN "_s + kCrLf + u"WHERE DepoID=? "_s,
            { id } });
}

void fnk_DepoYeni(db::Dataset& depo)
{
    // An append needs an open query, and loading id 0 opens one. A query that is already open is
    // used whatever row it holds.
    if (!depo.active() && !fnk_DepoBul(depo, 0))
        return;
    depo.cancel();
    depo.append();
    depo.fieldByName(u"DEPOADI"_s)->setValue(u"YENİ DEPO"_s);
    // Written out because the searches test SILINDI against False: a NULL would fail that
    // comparison and hide the new warehouse.
    for (const QString& alan : { u"VARSAYILAN"_s, u"ESKIDEPO"_s, u"SILINDI"_s })
        depo.fieldByName(alan)->setValue(false);
}

bool fnk_DepoKaydet(db::Dataset& depo)
{
    if (!depo.active())
        return false;
    // A dataset already in Insert or Edit skips this and is posted with its typed values.
    if (depo.state() == db::RowSet::State::Browse) {
        if (depo.isEmpty())
            depo.append();
        else
            depo.edit();
    }
    // An exception is reported and turned into false, so callers need to test only the result.
    try {
        return depo.post();
    } catch (...) {
        // The row stays as typed, for another try.
        ui::reportCurrentException();
        return false;
    }
}

bool fnk_DepoKaydedilmemis(const db::RowSet& depo)
{
    const auto s = depo.state();
    // A row in Edit without changes counts as saved, so no question is asked for it.
    return s == db::RowSet::State::Insert || (s == db::RowSet::State::Edit && depo.modified());
}

QString fnk_DepoResimKaydetSorusu()
{
    return u"Hesap Henüz Kaydedilmemiş .\rKaydederek Devam etmek ister misiniz?"_s;
}

QString fnk_DepoResimAdi(int depoId)
{
    return u"depo_"_s + QString::number(depoId);
}

// ---- the list's search

TSorgu fnk_DepoAramaSorgusu(const QString& kolonListesi, const TDepoAramaSecenek& s)
{
    TSorgu q;
    q.sql = u"SELECT "_s + kCrLf + kolonListesi + u" "_s + kCrLf + u"FROM "_s + tablo() + u" tblMAIN "_s
        + u"WHERE DepoID>0 and SILINDI=#False "_s + kCrLf;
    // The condition and its parameter are added together or not at all, which keeps placeholders
    // and values equal in number.
    if (!s.aramaMetni.isEmpty() && s.depoAdiAlani) {
        // Typing "ana" binds the pattern "%ana%". likeEscape and likeEscapeClause belong together:
        // the clause tells the engine how to read the escaped text.
        q.sql += u" AND ( (tblMAIN.DEPOADI) LIKE ?"_s + likeEscapeClause() + u" )"_s;
        q.params << u"%"_s + likeEscape(s.aramaMetni) + u"%"_s;
    }
    // The same order on every engine and run: the order the warehouses were made in.
    q.sql += kCrLf + u"ORDER BY tblMAIN.DEPOID"_s;
    return q;
}

void fnk_DepoListeAlanlariKur(db::RowSet& r)
{
    temelAlanlar(r);
    alanEkle(r, u"SILINDI"_s, db::FieldType::Boolean);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, db::FieldType::DateTime);
    alanEkle(r, u"TEMPID"_s, db::FieldType::Integer);
}

bool fnk_DepoAramaAc(db::Dataset& d, const TDepoAramaSecenek& s)
{
    return veriseti::ac(d, fnk_DepoAramaSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), s));
}

// ---- delete

QString fnk_DepoSilSorusu(const QString& depoAdi)
{
    return depoAdi + u" isimli Depoyu Silecek misiniz? "_s + u"\r"_s + u"Bu işlem sonrası depoyu göremezsiniz."_s
        + u"\r"_s + u"Depo Stok uyumluluğu bozulabilir"_s;
}

bool fnk_DepoSil(int depoId, const QString& depoAdi)
{
    if (depoId == 0)
        return false;
    // Only a plain "Evet" deletes: a question closed or answered otherwise keeps the warehouse.
    if (Dialogs::fnk_MesajKutusu(fnk_DepoSilSorusu(depoAdi), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The time comes from this computer's clock and not from the database server.
    return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + tablo() + u" SET SILINDI=#True, SILINDI_TARIHSAAT=? WHERE DEPOID=?"_s,
        { QDateTime::currentDateTime(), depoId })
        .ok;
}

// ---- live warehouses

QString fnk_CanliDepoSorgusu(const QString& kolonListesi)
{
    // There is no DepoID>0 test as in the list's search, so a live row with id 0 would be returned
    // here.
    return u"SELECT "_s + kolonListesi + u" FROM "_s + tablo() + u" tblMAIN "_s + kCrLf
        + u"WHERE tblMAIN.SILINDI=#False "_s + kCrLf + u"ORDER BY tblMAIN.DEPOID"_s;
}

bool fnk_CanliDepolariAc(db::Dataset& d)
{
    // A caller that declared its own columns keeps them; only a closed dataset without fields gets
    // these two.
    if (d.fieldCount() == 0 && !d.active()) {
        alanEkle(d, u"DEPOID"_s, db::FieldType::Integer);
        alanEkle(d, u"DEPOADI"_s, db::FieldType::String, 225);
    }
    return veriseti::ac(d, { fnk_CanliDepoSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s)), {} });
}

QList<TDepoBilgisi> fnk_CanliDepolar()
{
    QList<TDepoBilgisi> out;
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(fnk_CanliDepoSorgusu(u"tblMAIN.DEPOID, tblMAIN.DEPOADI"_s));
    // Values are read by position, so the order must stay that of the select list above: DEPOID,
    // then DEPOADI.
    for (const QVariantList& satir : r.rows)
        out.append({ satir.value(0).toInt(), satir.value(1).toString() });
    return out;
}
