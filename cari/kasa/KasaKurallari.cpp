// The cash account rules: see KasaKurallari.h.
#include "cari/kasa/KasaKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::duzenle;
using veriseti::kCrLf;
using veriseti::metin;

// ---- balance

QString fnk_HSBKasaBakiye(int vKasaBankaID, int vKasaBankaTurID, bool vTarihFiltre, const QDateTime& vBaslaTarih,
    const QDateTime& vBitisTarih, const QString& vPB)
{
    Q_UNUSED(vKasaBankaTurID) // every kind sums the same way
    Q_UNUSED(vPB) // every currency gets its row
    const QString id = QString::number(vKasaBankaID);

    // Each branch sums one pair of columns and writes zeros in the others; the outer sums add the
    // branches per currency.
    static const QString toplamSatiri[4] = {
        u"SUM(BORC) AS SUM_CIKANTUTAR,SUM(ALACAK) AS SUM_GIRENTUTAR,  "_s,
        u"SUM(BORC) AS SUM_CIKAN_TARIHARALIK,SUM(ALACAK) AS SUM_GIREN_TARIHARALIKC, "_s,
        u"SUM(BORC) AS SUM_ONCEKIBAKIYECIKAN,SUM(ALACAK) AS SUM_ONCEKIBAKIYEGIREN, "_s,
        u"SUM(BORC) AS SUM_SONRAKIBAKIYECIKAN,SUM(ALACAK) AS SUM_SONRAKIBAKIYEGIREN "_s,
    };
    // UNION matches columns by position, so each pair here must stand at the same index as its
    // counterpart in toplamSatiri. A pair moved in one array alone would add its amounts to
    // another total.
    static const QString sifirSatiri[4] = {
        u"#FLOAT AS SUM_CIKANTUTAR,#FLOAT AS SUM_GIRENTUTAR,  "_s,
        u"#FLOAT AS SUM_CIKAN_TARIHARALIK,#FLOAT AS SUM_GIREN_TARIHARALIKC, "_s,
        u"#FLOAT AS SUM_ONCEKIBAKIYECIKAN,#FLOAT AS SUM_ONCEKIBAKIYEGIREN, "_s,
        u"#FLOAT AS SUM_SONRAKIBAKIYECIKAN,#FLOAT AS SUM_SONRAKIBAKIYEGIREN "_s,
    };
    // Builds one branch: toplanan is the index of the pair that gets real sums. For example,
    // dal(2, ...) fills the ONCEKIBAKIYE pair and writes zeros in the other six amount columns.
    const auto dal = [&](int toplanan, const QString& tarihKosulu) {
        QString s = u"SELECT PARABIRIMID, "_s + kCrLf;
        for (int i = 0; i < 4; ++i)
            s += (i == toplanan ? toplamSatiri[i] : sifirSatiri[i]) + kCrLf;
        // BORC is money going out and ALACAK money coming in. A row whose ODEMEKODU is null fails
        // the <>0 test as well and is left out.
        s += u"FROM "_s + AktifTabloOnEki + u"CARIHAREKET "_s + kCrLf + u"WHERE KASABANKAID="_s + id
            + u" AND ODEMEKODU<>0 AND SILINDI<>#True "_s + kCrLf;
        if (!tarihKosulu.isEmpty())
            s += tarihKosulu + kCrLf;
        return s + u"GROUP BY PARABIRIMID "_s + kCrLf;
    };

    // The first branch never gets a date condition, so GIRENTUTAR, CIKANTUTAR and KALANTUTAR cover
    // the whole life of the account even when a range is asked for.
    QStringList dallar { dal(0, {}) };
    if (!vTarihFiltre) {
        // Without a filter the range is everything: the TARIHARALIK sums equal the overall ones,
        // and the before and after sums stay zero.
        dallar << dal(1, {});
    } else {
        // Only the dates count; a time of day in the arguments is dropped. For 1 to 31 March the
        // branches take rows before 1 March, rows from the start of 1 April, and the days between,
        // so a payment late on 31 March is not counted as a later one.
        const QDate basla = vBaslaTarih.date(), bitis = vBitisTarih.date();
        dallar << dal(2, u"AND ODEMETARIHI<"_s + veriseti::gunBasi(basla) + u" "_s);
        dallar << dal(3, u" AND ODEMETARIHI>="_s + veriseti::gunBasi(bitis.addDays(1)) + u" "_s);
        dallar << dal(1, u"AND "_s + veriseti::gunAraligi(u"ODEMETARIHI"_s, basla, bitis) + u" "_s);
    }

    // The account id is written into the outer select as a constant, because the branches group by
    // currency alone. An account with no matching rows gives no row at all, not a row of zeros.
    QString s = u"SELECT "_s + id + u" AS KASABANKAID, PARABIRIMID, "_s + kCrLf;
    // The names after AS are the ones fnk_KasaBakiyeAlanlariKur declares; change both together.
    // With 500 in and 200 out, KALANTUTAR is 300.
    for (const char16_t* satir : { u"SUM(SUM_GIRENTUTAR) AS GIRENTUTAR, ", u"SUM(SUM_CIKANTUTAR) AS CIKANTUTAR, ",
             u"SUM(SUM_GIRENTUTAR-SUM_CIKANTUTAR) AS KALANTUTAR, ",
             u"SUM(SUM_GIREN_TARIHARALIKC) AS HSB_GIREN_TARIHARALIK, ",
             u"SUM(SUM_CIKAN_TARIHARALIK) AS HSB_CIKAN_TARIHARALIK, ",
             u"SUM(SUM_ONCEKIBAKIYEGIREN) AS HSB_ONCEKIBAKIYEGIREN, ",
             u"SUM(SUM_ONCEKIBAKIYECIKAN) AS HSB_ONCEKIBAKIYECIKAN, ",
             u"SUM(SUM_SONRAKIBAKIYEGIREN) AS HSB_SONRAKIBAKIYEGIREN, ",
             u"SUM(SUM_SONRAKIBAKIYECIKAN) AS HSB_SONRAKIBAKIYECIKAN " })
        s += QString::fromUtf16(satir) + kCrLf;
    // UNION drops identical rows, which loses nothing here: two branches put their sums in
    // different columns, so their rows for a currency can be equal only when every amount is zero.
    s += u"FROM  (  "_s + kCrLf + dallar.join(u"UNION  "_s + kCrLf);
    return s + u") AS KASABANKBKY "_s + kCrLf + u"GROUP BY PARABIRIMID "_s + kCrLf;
}

void fnk_KasaBakiyeAlanlariKur(db::RowSet& bakiye)
{
    alanEkle(bakiye, u"KASABANKAID"_s, db::FieldType::Integer);
    alanEkle(bakiye, u"PARABIRIMID"_s, db::FieldType::String, 20);
    for (const char16_t* ad :
        { u"GIRENTUTAR", u"CIKANTUTAR", u"KALANTUTAR", u"HSB_GIREN_TARIHARALIK", u"HSB_CIKAN_TARIHARALIK",
            u"HSB_ONCEKIBAKIYEGIREN", u"HSB_ONCEKIBAKIYECIKAN", u"HSB_SONRAKIBAKIYEGIREN", u"HSB_SONRAKIBAKIYECIKAN" })
        alanEkle(bakiye, QString::fromUtf16(ad), db::FieldType::Float);
}

// ---- the card

void fnk_KasaAlanlariKur(db::RowSet& kasa)
{
    using T = db::FieldType;
    alanEkle(kasa, u"KASABANKAID"_s, T::AutoInc);
    alanEkle(kasa, u"KASABANKATURU"_s, T::Integer);
    for (const char16_t* ad :
        { u"KASABANKAADI", u"KASAKODUTXT", u"BANKAADI", u"BANKASUBE", u"BANKAHESAPNO", u"IBANNO" })
        alanEkle(kasa, QString::fromUtf16(ad), T::String, 100);
    alanEkle(kasa, u"ACIKLAMA"_s, T::String, 250);
    alanEkle(kasa, u"ADRES1"_s, T::String, 225);
    alanEkle(kasa, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(kasa, u"ESKIKASABANKA"_s, T::Boolean);
    alanEkle(kasa, u"SILINDI"_s, T::Boolean);
    alanEkle(kasa, u"SILINDI_TARIHSAAT"_s, T::DateTime);
}

bool fnk_KasaBul(db::Dataset& kasa, int id, bool kosulsuz)
{
    kasa.close();
    // Bound again to the main connection of the moment (a company change opens a new one).
    kasa.setConnection(nullptr);
    // With kosulsuz there is neither a condition nor an order, so the one row read is whichever
    // the database returns first.
    kasa.setSql(u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(kasa, u"tblMAIN"_s) + u" From "_s + AktifTabloOnEki
        + u"KASABANKATANIM tblMAIN"_s + (kosulsuz ? QString() : u" Where KASABANKAID=?"_s));
    // The list must hold exactly as many values as the statement has question marks: none or one.
    kasa.setParams(kosulsuz ? QVariantList() : QVariantList { id });
    return TFonkDB::fnk_tblOPEN(kasa);
}

void fnk_KasaYeni(db::Dataset& kasa, int tur)
{
    // A closed dataset is opened with id 0 just to have something to append to; if that fails,
    // nothing is appended and the caller gets no result to tell it so.
    if (!kasa.active() && !fnk_KasaBul(kasa, 0))
        return;
    // Edits still pending on the current card are discarded, not saved, before the new one is
    // begun.
    kasa.cancel();
    kasa.append();
    kasa.fieldByName(u"KASABANKATURU"_s)->setValue(tur);
    kasa.fieldByName(u"ESKIKASABANKA"_s)->setValue(false);
    kasa.fieldByName(u"SILINDI"_s)->setValue(false);
    // Any kind other than cash and bank is named as a card terminal account; fnk_KasaBaslik
    // divides the kinds the same way.
    const QString ad = tur == kbtKasa ? u"YENİ KASA"_s : tur == kbtBanka ? u"YENİ BANKA"_s : u"YENİ POS HESABI"_s;
    kasa.fieldByName(u"KASABANKAADI"_s)->setValue(ad);
    kasa.fieldByName(u"PARABIRIMID"_s)->setValue(ProgramInfo.paraBirimInfo.ParaBirimID);
}

QString fnk_KasaBaslik(int tur, bool yeni)
{
    const QString ad = tur == kbtKasa ? u"KASA"_s : tur == kbtBanka ? u"BANKA"_s : u"POS HESABI"_s;
    return ad + (yeni ? u" EKLE"_s : u" DÜZELT"_s);
}

bool fnk_KasaKaydet(db::Dataset& kasa)
{
    // A dataset without rows is still accepted while inserting, since the first card has not been
    // posted yet.
    if (!kasa.active() || (kasa.isEmpty() && kasa.state() != db::RowSet::State::Insert))
        return false;
    if (metin(kasa, u"KASABANKAADI"_s).trimmed().isEmpty()) {
        duzenle(kasa);
        Dialogs::message(u"Kasa/Banka Adı Girilmemiş"_s);
        return false;
    }
    duzenle(kasa);
    // The card has no currency box: an account without a currency takes the company's.
    if (metin(kasa, u"PARABIRIMID"_s).trimmed().isEmpty())
        kasa.fieldByName(u"PARABIRIMID"_s)->setValue(ProgramInfo.paraBirimInfo.ParaBirimID);
    // Read before the post, which ends the insert state; both the renaming below and the reload
    // afterwards depend on it.
    const bool yeni = kasa.state() == db::RowSet::State::Insert;
    // The rows take the new name with the card, or neither does: a renamed account never leaves
    // its movements under the old name.
    const bool tamam = fnk_TekIslemde([&kasa, yeni] {
        // Only a negative result stops the save. Zero is fine, as for an account that has no
        // movements to rename. A new card has no rows under an old name, so the step is skipped.
        if (!yeni
            && fnk_KasaBankaAdiYay(kasa.fieldByName(u"KASABANKAID"_s)->asInteger(), metin(kasa, u"KASABANKAADI"_s)) < 0)
            return false;
        return kasa.post();
    });
    // A saved new card is read again by its id. A failed save that still left the dataset in
    // browse state is read back from the database, or emptied through id 0 if the card was new. If
    // the post itself failed and the dataset is still editing, nothing is reloaded and the typed
    // values stay.
    if (kasa.state() == db::RowSet::State::Browse && (yeni || !tamam))
        fnk_KasaBul(kasa, tamam || !yeni ? kasa.fieldByName(u"KASABANKAID"_s)->asInteger() : 0);
    return tamam;
}

bool fnk_KasaKoduVer(db::RowSet& kasa)
{
    // A code already present is never replaced, so calling this twice does not use up a second
    // one.
    if (!metin(kasa, u"KASAKODUTXT"_s).trimmed().isEmpty())
        return false;
    const int tur = kasa.fieldByName(u"KASABANKATURU"_s)->asInteger();
    if (tur != kbtKasa && tur != kbtBanka)
        return false;
    // The code is only set in the edited record; saving it is left to the caller. True means that
    // a code was assigned.
    duzenle(kasa);
    kasa.fieldByName(u"KASAKODUTXT"_s)
        ->setValue(TFonk::fnk_OtoKodVer(tur == kbtKasa ? u"KasaKoduTXT"_s : u"BankaKoduTXT"_s, true));
    return true;
}

// ---- delete or retire

int fnk_KasaBankaSilKurali(int iKasaBankaID)
{
    // Every path returns 0, so the result does not tell what happened; a change is announced
    // through DegisiklikBildirimi instead.
    if (iKasaBankaID == 0)
        return 0;
    const QString tablo = AktifTabloOnEki + u"KASABANKATANIM"_s;
    const SqlSonuc sayim = TFonkDB::fnk_ExecSQLf(u"SELECT (Select Count(*) from "_s + AktifTabloOnEki
            + u"CARIHAREKET tblKB Where tblKB.KasaBankaID=? and tblKB.SILINDI=#False) as recCount_Char From "_s + tablo
            + u" Where KasaBankaID=?"_s,
        { iKasaBankaID, iKasaBankaID });
    // A failed count must not pass for zero movements, or an account in use would be offered for
    // deletion.
    if (!sayim.ok)
        return 0;
    const int hareket = sayim.isEmpty() ? 0 : sayim.value(0, u"recCount_Char"_s).toInt();
    // No live movement leads to deletion, by flag and time with the row kept; a single one is
    // enough to lead to retirement through ESKIKASABANKA instead. Each update runs only after a
    // yes, and the notice goes out only if the update succeeded.
    if (hareket <= 0) {
        if (onayVerildi(
                Dialogs::fnk_MesajKutusu(u"KASA/BANKA KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s,
                    DlgType::Warning, { u"Evet"_s, u"Hayır"_s }))
            && TFonkDB::fnk_ExecSQLf(
                u"UPDATE "_s + tablo + u" SET SILINDI=#True,SILINDI_TARIHSAAT=? Where KasaBankaID=?"_s,
                { QDateTime::currentDateTime(), iKasaBankaID })
                   .ok)
            DegisiklikBildirimi().bildir();
        return 0;
    }
    if (onayVerildi(Dialogs::fnk_MesajKutusu(
            u"MEVCUT HAREKET KAYITLARI VAR  .\rESKİ HESAP olarak ayarlancak. \rDevam etmek ister misiniz?"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s }))
        && TFonkDB::fnk_ExecSQLf(
            u"UPDATE "_s + tablo + u" SET ESKIKASABANKA=#True Where KasaBankaID=?"_s, { iKasaBankaID })
               .ok)
        DegisiklikBildirimi().bildir();
    return 0;
}

// ---- search

TKasaAramaSorgu fnk_KasaAramaSorgusu(const QString& kolonListesi, const TKasaAramaSecenek& s)
{
    TKasaAramaSorgu q;
    const QString p = AktifTabloOnEki;

    // The accounts listed.
    QString kasa = u"tblMAIN.KasaBankaID >0 and tblMAIN.SILINDI<>#True and tblMAIN.KasaBankaTuru<>0 "_s;
    // The condition text is used twice in the statement, so its values are kept apart and appended
    // once for each use.
    QVariantList kasaParams;
    if (!s.aramaMetni.isEmpty()) {
        // Only our two columns can be searched; the typed text is a bound literal pattern.
        const QString alan
            = s.aramaAlani.compare(u"KasaKoduTXT"_s, Qt::CaseInsensitive) == 0 ? u"KASAKODUTXT"_s : u"KASABANKAADI"_s;
        kasa += u"and (tblMAIN."_s + alan + u") LIKE ?"_s + likeEscapeClause() + u" "_s;
        // The typed text is escaped before the wildcards are added, so a % in it is searched as a
        // character while the match may start anywhere in the column.
        kasaParams << u"%"_s + likeEscape(s.aramaMetni) + u"%"_s;
    }
    // Values are bound by position: the kind has to follow the search text in both the condition
    // and the list.
    kasa += u"And tblMAIN.KasaBankaTuru=? "_s;
    kasaParams << s.tur;
    kasa += s.eskiKasa ? u"and tblMAIN.ESKIKASABANKA=#True "_s : u"and tblMAIN.ESKIKASABANKA=#False "_s;
    // An empty currency and "-" both mean every currency.
    const bool paraBirimiSuz = !s.paraBirimi.isEmpty() && s.paraBirimi != u"-"_s;

    // The live rows summed per account and currency first, and only the listed accounts' rows
    // (through the KASABANKAID index), then joined to the accounts: the same rows as grouping the
    // joined journal by every account column, without sorting every joined row by all of them.
    QString toplam = u"SELECT KASABANKAID, PARABIRIMID, SUM(BORC) AS HSB_B, SUM(ALACAK) AS HSB_A, "_s
                     u"SUM(ALACAK-BORC) AS HSB_K FROM "_s
        + p + u"CARIHAREKET WHERE SILINDI<>#True AND KASABANKAID IN (SELECT tblMAIN.KASABANKAID FROM "_s + p
        + u"KASABANKATANIM AS tblMAIN WHERE "_s + kasa + u")"_s;
    // The order follows the question marks, inner query first. Searching "ana" in kind 1 with USD
    // binds %ana%, 1, USD and then %ana%, 1, USD again.
    q.params << kasaParams;
    if (paraBirimiSuz) {
        toplam += u" AND PARABIRIMID=?"_s;
        q.params << s.paraBirimi;
    }
    toplam += u" GROUP BY KASABANKAID, PARABIRIMID"_s;

    // An account without live rows gives one row with zero sums.
    const auto sifirli = [](const QString& alan) {
        // The left join leaves nulls where an account has no sums, and the CASE turns them into
        // 0.0.
        return u"CASE WHEN tblKBHareket."_s + alan + u" IS NULL THEN 0.0 ELSE tblKBHareket."_s + alan + u" END"_s;
    };
    // Such an account shows its own currency.
    QString sql = u"SELECT "_s + kolonListesi
        + u",CASE WHEN tblKBHareket.KASABANKAID IS NULL THEN tblMAIN.PARABIRIMID ELSE tblKBHareket.PARABIRIMID END"_s
          u" as TT_PARABIRIMID,"_s
        + kCrLf + sifirli(u"HSB_B"_s) + u" AS TT_BORCCIKAN, "_s + kCrLf + sifirli(u"HSB_A"_s)
        + u" AS TT_ALACAKGIREN, "_s + kCrLf + sifirli(u"HSB_K"_s) + u" AS TT_KALANTUTAR "_s + kCrLf + u"FROM "_s + p
        + u"KASABANKATANIM AS tblMAIN LEFT JOIN ("_s + toplam
        + u") AS tblKBHareket ON tblKBHareket.KASABANKAID=tblMAIN.KASABANKAID"_s + kCrLf + u" WHERE "_s + kasa;
    q.params << kasaParams;
    // The inner condition alone would still list accounts without rows in this currency, with zero
    // sums. Here their null currency fails the comparison, so they drop out.
    if (paraBirimiSuz) {
        sql += u"and (tblKBHareket.PARABIRIMID=?) "_s;
        q.params << s.paraBirimi;
    }
    q.sql = sql + kCrLf + u"ORDER BY tblMAIN.KASABANKAID, tblKBHareket.PARABIRIMID"_s;
    return q;
}

void fnk_KasaAramaAlanlariKur(db::RowSet& r)
{
    fnk_KasaAlanlariKur(r);
    // The TT_ fields are not columns of the account table; fnk_KasaAramaSorgusu computes them
    // under these same names.
    alanEkle(r, u"TT_PARABIRIMID"_s, db::FieldType::String, 20, 1);
    for (const char16_t* ad : { u"TT_ALACAKGIREN", u"TT_BORCCIKAN", u"TT_KALANTUTAR" })
        alanEkle(r, QString::fromUtf16(ad), db::FieldType::Float, 0, 1);
}

bool fnk_KasaAramaAc(db::Dataset& d, const TKasaAramaSecenek& s)
{
    return veriseti::ac(d, fnk_KasaAramaSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), s));
}
