// The plan editor's and list's writing rules: see PeriyodFormKurallari.h.
#include "servis/PeriyodFormKurallari.h"

#include "cari/PersonelSecGiris.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "servis/PeriyodKurallari.h"
#include "servis/SeriNoArama.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// Carries a maintenance plan from opening through its choices to save and delete, on a dataset the
// caller owns. fnk_PeriyodAc or fnk_PeriyodYeni puts a row in place, the functions ending in Koy
// copy a picked account, person, stock card or serial into it, and fnk_PeriyodKaydet checks and
// posts it. Until then the choices live only in the row; the database is written by the save and
// the delete alone, each inside fnk_TekIslemde, so their steps succeed or fail together.
QString periyodTablosuForm()
{
    return AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s;
}

void yazForm(db::RowSet& r, const QString& alan, const QVariant& deger)
{
    // Called before each write, so the choice functions below need no preparation of the row by
    // their caller.
    veriseti::duzenle(r);
    r.fieldByName(alan)->setValue(deger);
}

} // namespace

bool fnk_PeriyodAc(db::Dataset& plan, int periyodId)
{
    // Closed first, because columns are declared on a closed query and the select list is then
    // made from them.
    plan.close();
    fnk_PeriyodAlanlariKur(plan);
    return veriseti::ac(plan,
        { u"SELECT "_s + fnk_SQLAlanListesi(plan, QString()) + u" "_s + kCrLf + u"FROM "_s + periyodTablosuForm()
                + u" Where SILINDI=#False and TSPERIYODID=?"_s,
            { periyodId } });
}

void fnk_PeriyodYeni(db::Dataset& plan)
{
    // An unfinished edit is dropped here instead of being carried along into the new row.
    plan.cancel();
    plan.append();
    // Midnight, so the dates hold no time of day. The code and SONBAKIMTARIH are left unset on
    // purpose: fnk_PeriyodKaydet fills them when they are still empty.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    plan.fieldByName(u"CARIID"_s)->setValue(0);
    plan.fieldByName(u"PERSONELID"_s)->setValue(0);
    plan.fieldByName(u"SILINDI"_s)->setValue(false);
    plan.fieldByName(u"ILKBAKIMTARIHI"_s)->setValue(bugun);
    plan.fieldByName(u"PERIYODGUN"_s)->setValue(365);
    plan.fieldByName(u"TARIH"_s)->setValue(bugun);
}

void fnk_PeriyodServisAlanlariKur(db::RowSet& formlar)
{
    using T = db::FieldType;
    alanEkle(formlar, u"TSERVISFORMID"_s, T::AutoInc);
    alanEkle(formlar, u"EVRAKNO"_s, T::String, 100);
    alanEkle(formlar, u"TARIH"_s, T::DateTime);
    alanEkle(formlar, u"TANIMARIZA"_s, T::Memo);
    alanEkle(formlar, u"TANIMCOZUM"_s, T::Memo);
    alanEkle(formlar, u"TEL1"_s, T::String, 50);
}

bool fnk_PeriyodServisleriAc(db::Dataset& formlar, int cariId, int periyodId)
{
    formlar.close();
    fnk_PeriyodServisAlanlariKur(formlar);
    // Both conditions must hold, so a form linked to the plan but kept under another account is
    // not listed. TSERVISFORMID settles the order of forms with the same TARIH.
    return veriseti::ac(formlar,
        { u"SELECT "_s + fnk_SQLAlanListesi(formlar, QString()) + u" FROM "_s + AktifTabloOnEki
                + u"TSERVISFORM Where SILINDI=#False and CARIID=? and BAGLIPERIYODID=? "_s
                + u"ORDER BY TARIH DESC, TSERVISFORMID DESC"_s,
            { cariId, periyodId } });
}

void fnk_PeriyodCariKoy(db::RowSet& plan, int cariId, const QString& unvan)
{
    yazForm(plan, u"CARIID"_s, cariId);
    yazForm(plan, u"CARIUNVAN"_s, unvan);
}

bool fnk_PeriyodPersonelKoy(db::RowSet& plan, const TPersonelSecimi& secim)
{
    // One row is taken only when the picker was confirmed, is not in multiple choice, has an empty
    // FDMemCari and gives a real id. In any other case the plan keeps its present person.
    if (!secim.secimOK || secim.cokluSecim || !secim.FDMemCari.isEmpty() || secim.cariId <= 0)
        return false;
    // A person is a row of the account table too, which is why a cariId goes into PERSONELID; the
    // plan list joins ChKart on it.
    yazForm(plan, u"PERSONELID"_s, secim.cariId);
    yazForm(plan, u"PERSADI"_s, secim.unvan);
    return true;
}

void fnk_PeriyodStokKoy(db::RowSet& plan, int stokId, const QString& stokKodu, const QString& stokAdi)
{
    // The old serial belonged to the stock chosen before and would contradict the new one.
    yazForm(plan, u"SERINO"_s, QString());
    yazForm(plan, u"STOKID"_s, stokId);
    yazForm(plan, u"STOKKODUTXT"_s, stokKodu);
    yazForm(plan, u"STOKADI"_s, stokAdi);
}

bool fnk_PeriyodSeriNoAdaylariAc(db::Dataset& aday, const QString& metin, int cariId, int stokId, int islemKodu)
{
    aday.close();
    using T = db::FieldType;
    alanEkle(aday, u"SERINOID"_s, T::AutoInc);
    alanEkle(aday, u"SERINOTXT"_s, T::String, 50);
    alanEkle(aday, u"UNVAN"_s, T::String, 225);
    alanEkle(aday, u"TARIH"_s, T::DateTime);
    alanEkle(aday, u"STOKADI"_s, T::String, 225);
    alanEkle(aday, u"CARIID"_s, T::Integer);
    alanEkle(aday, u"STOKID"_s, T::Integer);
    TSorgu q;
    q.sql = u"Select Top 10 "_s + fnk_SQLAlanListesi(aday, u"tblMAIN"_s) + u" from "_s + AktifTabloOnEki
        + u"SERINOHAREKET tblMAIN Where "_s + fnk_SeriNoSatisKosulu(u"tblMAIN"_s) + u" and (tblMAIN.SERINOTXT LIKE ?"_s
        + likeEscapeClause() + u") "_s;
    // The text is escaped before the outer % signs are added, so a typed "A_1" finds that very
    // text and not "AB1".
    q.params << u"%"_s + likeEscape(metin) + u"%"_s;
    // Each optional condition adds its ? and its value together, keeping the parameters in
    // statement order. With cariId 12, stokId 0 and islemKodu -1 two values are bound: the pattern
    // and 12.
    if (cariId > 0) {
        q.sql += u" and (tblMAIN.CARIID=?) "_s;
        q.params << cariId;
    }
    if (stokId > 0) {
        q.sql += u" and (tblMAIN.STOKID=?) "_s;
        q.params << stokId;
    }
    // Only -1 switches this condition off; 0 is searched for as a kind of its own.
    if (islemKodu != -1) {
        q.sql += u" and (tblMAIN.ISLEMKODU=?) "_s;
        q.params << islemKodu;
    }
    q.sql += u" Order BY tblMAIN.SERINOID "_s;
    return veriseti::ac(aday, q);
}

void fnk_PeriyodSeriNoKoy(db::RowSet& plan, const db::RowSet& aday)
{
    // With no candidate row to read, the plan is left as it is.
    if (!aday.active() || aday.isEmpty())
        return;
    yazForm(plan, u"SERINO"_s, veriseti::metin(aday, u"SERINOTXT"_s));
    yazForm(plan, u"CARIID"_s, aday.fieldByName(u"CARIID"_s)->asInteger());
    yazForm(plan, u"CARIUNVAN"_s, veriseti::metin(aday, u"UNVAN"_s));
    yazForm(plan, u"STOKID"_s, aday.fieldByName(u"STOKID"_s)->asInteger());
    yazForm(plan, u"STOKADI"_s, veriseti::metin(aday, u"STOKADI"_s));
}

QString fnk_PeriyodKayitKontrolu(const db::RowSet& plan)
{
    // The tests run in this order and the first that fails gives the message, so the user sees one
    // refusal at a time.
    if (plan.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return u"Cari Kart Seçilmemiş."_s;
    if (plan.fieldByName(u"ILKBAKIMTARIHI"_s)->isNull())
        return u"Bakım başlangıç tarihi seçilmemiş."_s;
    // 0 is allowed: the next maintenance then falls on the day of the last one.
    if (plan.fieldByName(u"PERIYODGUN"_s)->asInteger() < 0)
        return u"Bakım periyodu 0 günden az olamaz."_s;
    return {};
}

int fnk_PeriyodKaydet(db::Dataset& plan, QString& mesaj)
{
    mesaj.clear();
    // An empty dataset that is only browsing has no row to save. A newly appended row is in
    // another state and passes, even as the first one. `mesaj` stays empty on this way out.
    if (!plan.active() || (plan.state() == db::RowSet::State::Browse && plan.isEmpty()))
        return 0;
    veriseti::duzenle(plan);
    // Checked before the transaction starts, so a refused row never touches the code counter.
    mesaj = fnk_PeriyodKayitKontrolu(plan);
    if (!mesaj.isEmpty())
        return 0;
    db::Field* kod = plan.fieldByName(u"PERIYODKODUTXT"_s);
    db::Field* son = plan.fieldByName(u"SONBAKIMTARIH"_s);
    db::Field* sonraki = plan.fieldByName(u"SONRAKIBAKIMTARIHI"_s);
    // Kept for the failure path below, since the transaction can undo the database but not the
    // values set in the row.
    const QVariant oncekiKod = kod->value(), oncekiSon = son->value(), oncekiSonraki = sonraki->value();
    if (fnk_TekIslemde(
            [&] {
                // A code already there stays, so saving an existing plan again takes no new
                // number.
                if (kod->asString().isEmpty())
                    kod->setValue(TFonk::fnk_OtoKodVer(kPeriyodKodSayaci, true));
                // Must come before the next date is worked out, which counts from SONBAKIMTARIH. A
                // new plan starting on 1 March with PERIYODGUN 30 gets 1 March as last and 31
                // March as next date.
                if (son->isNull())
                    son->setValue(plan.fieldByName(u"ILKBAKIMTARIHI"_s)->value());
                sonraki->setValue(son->asDateTime().addDays(plan.fieldByName(u"PERIYODGUN"_s)->asInteger()));
                return plan.post();
            },
            u"Periyodik bakım kartı kaydedilemedi; hiçbir kayıt değişmedi."_s))
        return plan.fieldByName(u"TSPERIYODID"_s)->asInteger();
    // What the rolled-back transaction gave the row goes with it.
    if (plan.state() != db::RowSet::State::Browse) {
        // Without this the row would keep a number the counter has given back, and a second try
        // would see a code present and post it although another plan may have taken it meanwhile.
        kod->setValue(oncekiKod);
        son->setValue(oncekiSon);
        sonraki->setValue(oncekiSonraki);
    }
    return 0;
}

QString fnk_PeriyodSilSorusu()
{
    return u"Periyodik Bakım Kartını Silmek İstiyor musunuz?"_s;
}

QString fnk_PeriyodSilinecekYokMesaji()
{
    return u"Silinecek Kayda Rastlanmadı"_s;
}

bool fnk_PeriyodSil(int periyodId)
{
    if (periyodId <= 0)
        return false;
    return fnk_TekIslemde(
        [periyodId] {
            // The second update runs only when the first was ok, and a false result from either
            // undoes both. ok is asked, not the number of rows, so a plan with no linked forms is
            // deleted all the same.
            return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + periyodTablosuForm()
                           + u" SET SILINDI=#True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? Where TSPERIYODID=?"_s,
                       { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s),
                           periyodId })
                       .ok
                && TFonkDB::fnk_ExecSQLf(
                    u"UPDATE "_s + AktifTabloOnEki + u"TSERVISFORM SET BAGLIPERIYODID=0 Where BAGLIPERIYODID=?"_s,
                    { periyodId })
                       .ok;
        },
        u"Periyodik bakım kartı silinemedi; hiçbir kayıt değişmedi."_s);
}
