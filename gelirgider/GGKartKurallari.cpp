// The income and expense card rules: see GGKartKurallari.h.
#include "gelirgider/GGKartKurallari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

QString kartTablosu()
{
    // Built anew on each call, so a change of the active table prefix takes effect with the next
    // query.
    return AktifTabloOnEki + u"StokKart"_s;
}

// The side's cards: live, of kind 5, the typed text (when any) anywhere in the name.
QString kartKosulu(int islemKodu, const QString& aramaMetni, QVariantList& params)
{
    // Adds its parameters in the order of its question marks: kind, side, then the text. A query
    // with a question mark ahead of this clause has to add that value to `params` before calling.
    // A nonzero side is looked for as 1.
    QString s = u"WHERE (tblMAIN.SILINDI=#False and tblMAIN.STOKTURKODU=?) and tblMAIN.DEFAULT_ISLEMKODU=? "_s;
    params << kGGKartTuru << (islemKodu != 0 ? 1 : 0);
    if (!aramaMetni.isEmpty()) {
        // likeEscape() makes wildcards in the typed text count as plain characters, and the escape
        // clause tells the database how. Typing "su" searches for "%su%"; an empty text adds no
        // condition at all.
        s += u"and (tblMAIN.STOKADI) LIKE ?"_s + likeEscapeClause() + u" "_s;
        params << u"%"_s + likeEscape(aramaMetni) + u"%"_s;
    }
    return s;
}

// A sum over the card's live journal rows; `ek` narrows the rows further.
QString kartToplami(const QString& alan, const QString& ad, const QString& ek = {})
{
    // A subquery tied to the outer card by STOKID, so the outer query must name its table tblMAIN.
    // COALESCE turns the NULL sum of a card without journal rows into 0. `ek` is pasted straight
    // after the condition and must bring its own leading " and".
    return u"(SELECT COALESCE(SUM(tblCH."_s + alan + u"), 0) FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblCH WHERE tblCH.STOKID=tblMAIN.STOKID and tblCH.SILINDI<>#True"_s + ek + u") AS "_s + ad;
}

} // namespace

// ---- the card

TGGKartBaslik fnk_GGKartBaslik(int islemKodu)
{
    if (islemKodu != 0)
        return { u"Gider Kartı Ekle/Düzelt"_s, u"GİDER KARTI "_s };
    return { u"Gelir Kartı Ekle/Düzelt"_s, u"GELİR KARTI"_s };
}

QString fnk_GGGrupTuru(int islemKodu)
{
    // The value is matched against GRUP_TURKODU when groups are listed and when a card's group
    // name is looked up, so changing it would hide the groups already stored under it.
    return islemKodu != 0 ? u"GiderGrup_1"_s : u"GelirGrup_1"_s;
}

QString fnk_GGBagliCariUyarisi()
{
    return u"UYARI !  Bu gelir gider işlemi yapıldığında seçili cariye otomatik olarak yansıtılır. Örneğin Bir "
           "gider işlemi yapıldığında Cari hesap borç kaydı yapılacaktır. "_s;
}

void fnk_GGKartAlanlariKur(db::RowSet& kart)
{
    using T = db::FieldType;
    // These fields also make up the SELECT: fnk_SQLAlanListesi() builds the column list from the
    // data set. The card, the card list and the picker share this set, so a field added here is
    // asked of the StokKart table in all three.
    alanEkle(kart, u"STOKID"_s, T::AutoInc);
    alanEkle(kart, u"STOKKODUTXT"_s, T::String, 100);
    alanEkle(kart, u"BARKOD"_s, T::String, 100);
    alanEkle(kart, u"STOKADI"_s, T::String, 225);
    alanEkle(kart, u"STOKBIRIM"_s, T::String, 50);
    alanEkle(kart, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(kart, u"STOKTURKODU"_s, T::Integer);
    alanEkle(kart, u"ALISFIYAT1"_s, T::Float);
    alanEkle(kart, u"SATISFIYAT1"_s, T::Float);
    alanEkle(kart, u"SILINDI"_s, T::Boolean);
    alanEkle(kart, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(kart, u"BARKODTURID"_s, T::Integer);
    alanEkle(kart, u"BARKODUZUNLUK"_s, T::Integer);
    alanEkle(kart, u"KDVORAN"_s, T::Float);
    alanEkle(kart, u"KDVDAHILALISFIYAT"_s, T::Boolean);
    alanEkle(kart, u"KDVDAHILSATISFIYAT"_s, T::Boolean);
    alanEkle(kart, u"KDVDAHILPERKSATISFIYAT"_s, T::Boolean);
    alanEkle(kart, u"ESKISTOK"_s, T::Boolean);
    alanEkle(kart, u"SIKKULLANILAN"_s, T::Boolean);
    alanEkle(kart, u"GRUP_ID1"_s, T::Integer);
    alanEkle(kart, u"GRUPADI1"_s, T::String, 100);
    alanEkle(kart, u"URLRESIM1"_s, T::String, 250);
    alanEkle(kart, u"DEFAULT_ISLEMKODU"_s, T::Integer);
    alanEkle(kart, u"GG_HERAYYAPILIR"_s, T::Boolean);
    alanEkle(kart, u"GG_TAHAKKUKGUNU"_s, T::Integer);
    alanEkle(kart, u"GG_ODEMEGUNU"_s, T::Integer);
    alanEkle(kart, u"GG_TUTAR"_s, T::Float);
    alanEkle(kart, u"STOKBIRIMKODU"_s, T::String, 50);
    alanEkle(kart, u"OZELKOD1"_s, T::String, 50);
    alanEkle(kart, u"OZELKOD2"_s, T::String, 50);
    alanEkle(kart, u"OZELKOD3"_s, T::String, 50);
    alanEkle(kart, u"BAGLICARIID"_s, T::Integer);
    alanEkle(kart, u"BAGLICARIUNVAN"_s, T::String, 225);
    alanEkle(kart, u"PARABIRIMID"_s, T::String, 20);
}

bool fnk_GGKartBul(db::Dataset& kart, int stokId)
{
    // Looks by id alone, without the SILINDI condition of the lists, so a card marked as deleted
    // still opens. The fields must be set up beforehand, as the column list comes from them.
    return veriseti::ac(kart,
        { u"SELECT "_s + fnk_SQLAlanListesi(kart, u"tblMAIN"_s) + u" "_s + kCrLf + u"FROM "_s + kartTablosu()
                + u" tblMAIN WHERE tblMAIN.STOKID=?"_s,
            { stokId } });
}

void fnk_GGKartYeni(db::Dataset& kart, int islemKodu)
{
    // Needs an open data set; a pending edit is dropped before the new row is appended. Nothing
    // reaches the database until the card is saved.
    kart.cancel();
    kart.append();
    // Starting values of a new card. The side is stored exactly as passed, while the lists look
    // for 0 or 1, so a caller has to pass one of those two or the card will not show up. The unit
    // code and the unit name belong together and should change together.
    const std::pair<const char16_t*, QVariant> degerler[] = {
        { u"KDVORAN", 0.0 },
        { u"KDVDAHILALISFIYAT", false },
        { u"KDVDAHILSATISFIYAT", false },
        { u"KDVDAHILPERKSATISFIYAT", false },
        { u"STOKBIRIMKODU", u"C62"_s },
        { u"STOKBIRIM", u"ADET"_s },
        { u"SATISFIYAT1", 0.0 },
        { u"ALISFIYAT1", 0.0 },
        { u"ESKISTOK", false },
        { u"GG_HERAYYAPILIR", false },
        { u"GG_TAHAKKUKGUNU", 1 },
        { u"GG_ODEMEGUNU", 1 },
        { u"GG_TUTAR", 0.0 },
        { u"PARABIRIMID", ProgramInfo.paraBirimInfo.ParaBirimID },
        { u"DEFAULT_ISLEMKODU", islemKodu },
        { u"STOKTURKODU", kGGKartTuru },
        { u"STOKADI", u"YENİ KART"_s },
    };
    for (const auto& [alan, deger] : degerler)
        kart.fieldByName(QString::fromUtf16(alan))->setValue(deger);
}

bool fnk_GGTakipNoVer(db::RowSet& kart)
{
    // A number the card already has is not replaced; the call then returns false and changes
    // nothing.
    if (!kart.active() || !kart.fieldByName(u"BARKOD"_s)->asString().isEmpty())
        return false;
    // Taken in a transaction of its own: the number shows in the box and stays the card's.
    QString no;
    // An empty number makes the lambda return false, so the step counts as failed and the card is
    // left alone.
    if (!fnk_TekIslemde([&no] {
            no = TFonk::fnk_OtoKodVer(u"GelirGiderTakipNo"_s, true);
            return !no.isEmpty();
        }))
        return false;
    // The card goes into edit only once there is a number, so a failure does not leave it in an
    // edit the user did not start. The number is put in the field here; the card itself still has
    // to be saved.
    veriseti::duzenle(kart);
    kart.fieldByName(u"BARKOD"_s)->setValue(no);
    return true;
}

bool fnk_GGKartKaydet(db::Dataset& kart)
{
    if (!kart.active())
        return false;
    // A card that is just being viewed is put into edit first, so saving an unchanged card works
    // too and can still receive its number. With no row there is nothing to save. A new or already
    // edited row goes straight on.
    if (kart.state() == db::RowSet::State::Browse) {
        if (kart.isEmpty())
            return false;
        kart.edit();
    }
    db::Field* barkod = kart.fieldByName(u"BARKOD"_s);
    // Kept so that a failed save can put the field back. Otherwise the box would go on showing a
    // number that was given up with the transaction, and the next attempt would keep it instead of
    // taking a new one.
    const QVariant onceki = barkod->value();
    // Taking the number and posting the card share one transaction, so a card that cannot be
    // stored does not use up a number. A card that already has one keeps it.
    if (fnk_TekIslemde([&] {
            if (barkod->asString().isEmpty())
                barkod->setValue(TFonk::fnk_OtoKodVer(u"GelirGiderTakipNo"_s, true));
            return kart.post();
        }))
        return true;
    // The number taken went back with the transaction.
    if (kart.state() != db::RowSet::State::Browse)
        barkod->setValue(onceki);
    return false;
}

void fnk_GGKartGrupKoy(db::RowSet& kart, int grupId, const QString& grupAdi)
{
    // The id is written before the name: in the card form a change of GRUP_ID1 makes the handler
    // copy a name from the loaded groups, and that list may not hold a newly added group yet. The
    // name given here has the last word.
    veriseti::duzenle(kart);
    kart.fieldByName(u"GRUP_ID1"_s)->setValue(grupId);
    kart.fieldByName(u"GRUPADI1"_s)->setValue(grupAdi);
}

void fnk_GGBagliCariKoy(db::RowSet& kart, int cariId, const QString& unvan)
{
    // Id and title are written together, since the card keeps its own copy of the title beside the
    // id. Id 0 with an empty title removes the link.
    veriseti::duzenle(kart);
    kart.fieldByName(u"BAGLICARIID"_s)->setValue(cariId);
    kart.fieldByName(u"BAGLICARIUNVAN"_s)->setValue(unvan);
}

bool fnk_GGGrupAc(db::Dataset& grup, int islemKodu)
{
    // Run on every reload of the same data set, so this depends on alanEkle() accepting fields
    // that are already there.
    alanEkle(grup, u"GRUP_ID"_s, db::FieldType::AutoInc);
    alanEkle(grup, u"GRUPADI"_s, db::FieldType::String, 100);
    // Groups marked as deleted are left out. GRUP_ID as the second sort key keeps groups with the
    // same name in a steady order.
    return veriseti::ac(grup,
        { u"SELECT "_s + fnk_SQLAlanListesi(grup, u"tblMAIN"_s) + u" FROM "_s + AktifTabloOnEki
                + u"Gruplar tblMAIN WHERE tblMAIN.SILINDI=#False and tblMAIN.GRUP_TURKODU=? "_s + kCrLf
                + u"ORDER BY tblMAIN.GRUPADI, tblMAIN.GRUP_ID"_s,
            { fnk_GGGrupTuru(islemKodu) } });
}

// ---- the card list

TSorgu fnk_GGKartListeSorgusu(const QString& kolonListesi, const TGGKartAramaSecenek& s)
{
    TSorgu q;
    // The group name comes from a subquery that also checks the group's kind, so a card whose
    // group belongs to the other side, or that has no group, shows no name. Groups marked as
    // deleted still give theirs, as SILINDI is not tested there.
    q.sql = u"SELECT "_s + kartToplami(u"BORC"_s, u"HSB_TopBorc"_s) + u", "_s + kCrLf
        + kartToplami(u"ALACAK"_s, u"HSB_TopAlacak"_s) + u", "_s + kCrLf
        + kartToplami(u"MIKTAR"_s, u"HSB_TopMiktar"_s) + u", "_s + kCrLf + u"(SELECT tblGruplar.GRUPADI FROM "_s
        + AktifTabloOnEki
        + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 and tblGruplar.GRUP_TURKODU=?) AS HSB_GrupAdi, "_s
        + kCrLf + kolonListesi + u" "_s + kCrLf + u"FROM "_s + kartTablosu() + u" tblMAIN "_s + kCrLf;
    // Added first because its question mark stands in the SELECT part, ahead of those in the WHERE
    // clause. An expense search for "su" ends with GiderGrup_1, the card kind, 1 and "%su%", in
    // that order.
    q.params << fnk_GGGrupTuru(s.islemKodu);
    q.sql += kartKosulu(s.islemKodu, s.aramaMetni, q.params) + kCrLf + u"ORDER BY tblMAIN.STOKADI, tblMAIN.STOKID"_s;
    return q;
}

void fnk_GGKartListeAlanlariKur(db::RowSet& liste)
{
    using T = db::FieldType;
    // The names must equal the aliases in fnk_GGKartListeSorgusu(), which is where these four
    // values come from; they are not columns of the card table.
    alanEkle(liste, u"HSB_TopBorc"_s, T::Float, 0, 1);
    alanEkle(liste, u"HSB_TopAlacak"_s, T::Float, 0, 1);
    alanEkle(liste, u"HSB_TopMiktar"_s, T::Float, 0, 1);
    alanEkle(liste, u"HSB_GrupAdi"_s, T::String, 100, 1);
    fnk_GGKartAlanlariKur(liste);
    alanEkle(liste, u"ISLEMKODU"_s, T::Integer);
    alanEkle(liste, u"HSB_KalanTutar"_s, T::Float, 0, 0, db::FieldKind::Calculated);
    // What is still open on the card, by side. An expense of 500 in ALACAK with 200 paid in BORC
    // leaves 300; an income of 500 in BORC with 200 in ALACAK leaves 300 as well. Paying more than
    // was entered gives a negative value.
    liste.onCalcFields = [](db::RowSet& r) {
        const double borc = r.fieldByName(u"HSB_TopBorc"_s)->asFloat();
        const double alacak = r.fieldByName(u"HSB_TopAlacak"_s)->asFloat();
        const bool gider = r.fieldByName(u"DEFAULT_ISLEMKODU"_s)->asInteger() != 0;
        r.fieldByName(u"HSB_KalanTutar"_s)->setValue(gider ? alacak - borc : borc - alacak);
    };
}

bool fnk_GGKartListeAc(db::Dataset& liste, const TGGKartAramaSecenek& s)
{
    // Needs fnk_GGKartListeAlanlariKur() to have run on the list, since the selected columns are
    // read from its fields.
    return veriseti::ac(liste, fnk_GGKartListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), s));
}

QString fnk_GGKartSilSorusu(const QString& ad)
{
    return ad + u"\r"_s + u" Kartı Silmek İstediğinize Emin Misiniz?"_s + u"\r"_s;
}

bool fnk_GGKartSil(int stokId, const QString& ad)
{
    // Id 0 means there is no card to delete; the user is told so before any question is asked.
    if (stokId == 0) {
        Dialogs::message(u"Silinecek Kart Bulunamadı"_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(fnk_GGKartSilSorusu(ad), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The row stays in the table and is only marked, with the time and the user; the lists leave
    // it out through kartKosulu(). The card's journal rows are not touched. The values follow the
    // order of the question marks, with the id last.
    return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + kartTablosu()
            + u" SET SILINDI=#True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? WHERE STOKID=?"_s,
        { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s), stokId })
        .ok;
}

const QList<std::pair<QString, QString>>& fnk_GGKartYazdirSablonlari(int islemKodu)
{
    // Static, so the reference returned below stays valid after the call and the lists are built
    // once. Each pair is a menu caption and the template it prints.
    static const QList<std::pair<QString, QString>> gelir {
        { u"1. Gelir Kart Listesi"_s, u"gelirgider\\gglist-gelirkartlar1.fr3"_s },
        { u"2. Gelir Kart Listesi"_s, u"gelirgider\\gglist-gelirkartlar2.fr3"_s },
        { u"3. Gelir Kart Listesi"_s, u"gelirgider\\gglist-gelirkartlar3.fr3"_s },
    };
    static const QList<std::pair<QString, QString>> gider {
        { u"1. Gider Kartları "_s, u"gelirgider\\gglist-giderkartlar1.fr3"_s },
        { u"2. Gider Kartları"_s, u"gelirgider\\gglist-giderkartlar2.fr3"_s },
        { u"3. Gider Kartları"_s, u"gelirgider\\gglist-giderkartlar3.fr3"_s },
    };
    return islemKodu != 0 ? gider : gelir;
}

// ---- the picker

TSorgu fnk_GGKartSecSorgusu(const QString& kolonListesi, int islemKodu, const QString& aramaMetni)
{
    // Narrows the three sums to journal rows of this one code, so the picker's figures can be
    // smaller than those of the card list, which adds up all live rows. It starts with " and"
    // because kartToplami() appends it as it stands.
    const QString tur8 = u" and tblCH.HAREKETTURKODU=8"_s;
    TSorgu q;
    // At most 50 cards come back, the first by name. A card further down the alphabet is reached
    // by typing part of its name, which narrows the rows before the limit applies.
    q.sql = u"SELECT TOP 50 "_s + kartToplami(u"MIKTAR"_s, u"HSB_Miktar"_s, tur8) + u", "_s + kCrLf
        + kartToplami(u"BORC"_s, u"HSB_Borc"_s, tur8) + u", "_s + kCrLf
        + kartToplami(u"ALACAK"_s, u"HSB_Alacak"_s, tur8) + u", "_s + kCrLf + kolonListesi + u" "_s + kCrLf
        + u"FROM "_s + kartTablosu() + u" tblMAIN "_s + kCrLf;
    // No question mark stands ahead of this clause, so the parameters start with the card kind.
    // STOKID as the second sort key settles which of several cards with the same name fall within
    // the 50.
    q.sql += kartKosulu(islemKodu, aramaMetni, q.params) + kCrLf + u"ORDER BY tblMAIN.STOKADI, tblMAIN.STOKID"_s;
    return q;
}

void fnk_GGKartSecAlanlariKur(db::RowSet& liste)
{
    // Named after the aliases in fnk_GGKartSecSorgusu(), which differ from the HSB_Top names of
    // the card list, so the two field sets cannot be exchanged.
    alanEkle(liste, u"HSB_Miktar"_s, db::FieldType::Float, 0, 1);
    alanEkle(liste, u"HSB_Borc"_s, db::FieldType::Float, 0, 1);
    alanEkle(liste, u"HSB_Alacak"_s, db::FieldType::Float, 0, 1);
    fnk_GGKartAlanlariKur(liste);
}

bool fnk_GGKartSecAc(db::Dataset& liste, int islemKodu, const QString& aramaMetni)
{
    // Reads the column list from the data set's fields, so fnk_GGKartSecAlanlariKur() has to come
    // first.
    return veriseti::ac(liste, fnk_GGKartSecSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), islemKodu, aramaMetni));
}
