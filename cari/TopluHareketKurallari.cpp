// The rules of the lists of all movements: see TopluHareketKurallari.h.
#include "cari/TopluHareketKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::ac;
using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// The joined columns: table alias, prefix of the column names, columns.
struct TBirlesik {
    const char16_t* takma;
    const char16_t* onEk;
    std::initializer_list<const char16_t*> alanlar;
};
// One table feeds both sides: birlesikListe selects these columns and fnk_JoinAlanlariKur declares
// them, so a column added here appears in both. Each alias must also stand in the From clause of
// fnk_TopluHareketSorgusu.
const TBirlesik kBirlesikler[] = {
    { u"tblCARI", u"JNCR_",
        { u"UNVAN", u"GRUP_ID1", u"CARIID", u"CHKODUTXT", u"ADRES1", u"SEHIR1", u"ILCE1", u"TEL1", u"TEL2", u"TEL3",
            u"TEL4", u"VERGIDAIRESI", u"VERGINO", u"TCKIMLIK", u"EPOSTA", u"OZELKOD1", u"OZELKOD2", u"OZELKOD3",
            u"EKACIKLAMA" } },
    { u"tblSTOK", u"JNSTK_",
        { u"STOKADI", u"STOKID", u"STOKKODUTXT", u"BARKOD", u"STOKBIRIM", u"STOKBIRIMKODU", u"ACIKLAMA", u"OZELKOD1",
            u"OZELKOD2", u"OZELKOD3", u"EKALAN1", u"EKALAN2", u"EKALAN3", u"EKALAN4", u"EKALAN5" } },
    { u"tblKasaBanka", u"JNKB_", { u"KASABANKAADI", u"KASAKODUTXT" } },
};

// The first account column becomes "tblCARI.UNVAN AS JNCR_UNVAN". The commas stand only between
// columns, so the caller writes the one before the list.
QString birlesikListe(const TBirlesik& b)
{
    QStringList l;
    for (const char16_t* a : b.alanlar)
        l << QString::fromUtf16(b.takma) + u"."_s + QString::fromUtf16(a) + u" AS "_s + QString::fromUtf16(b.onEk)
                + QString::fromUtf16(a);
    return l.join(u',');
}

// Ignores case; an unknown alias gives nullptr, on which fnk_JoinAlanlariKur declares nothing.
const TBirlesik* birlesik(const QString& takma)
{
    for (const TBirlesik& b : kBirlesikler)
        if (takma.compare(QString::fromUtf16(b.takma), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Does not look at t.filtre: callers test it first. The leading "and" means that the part can only
// follow a condition already begun with WHERE.
QString aralik(const QString& kolon, const TTarihAraligi& t)
{
    return u"and "_s + veriseti::gunAraligi(kolon, t.basla, t.bitis) + u" "_s;
}

} // namespace

const QList<TTopluModul>& fnk_TopluModuller()
{
    // The kinds that start unticked, 3 and 7, are the same two that the statement leaves out when
    // no choice by module is made.
    static const QList<TTopluModul> m {
        { u"Cari Hareketler"_s, 0, true },
        { u"Stok Hareketleri"_s, 1, true },
        { u"Faturalar"_s, 2, true },
        { u"Fatura Kalemleri"_s, 3, false },
        { u"Senetler"_s, 4, true },
        { u"Çekler"_s, 5, true },
        { u"Perakende Satış"_s, 6, true },
        { u"Perakende S.Kalemleri"_s, 7, false },
    };
    return m;
}

// The journal columns carry no tag and so enter the generated select list. The joined columns and
// the return-invoice mark get tag 1, because the statement selects them by text of its own;
// without the tag they would also be asked for as columns of tblMAIN.
void fnk_TopluHareketAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    for (const char16_t* a : { u"STOKID", u"DEPOID", u"CARIID", u"ISLEMKODU", u"ODEMEKODU", u"HAREKETTURKODU",
             u"KASABANKAID", u"GUNONCEUYAR", u"SILINDI_USERID", u"BAGLI_CARIHAREKETID", u"BAGLI_FATURAID",
             u"BAGLI_ODENENFATURAID", u"CIROANAHAREKETID", u"FATURAID" })
        alanEkle(r, QString::fromUtf16(a), T::Integer);
    for (const char16_t* a : { u"TARIH", u"ODEMETARIHI", u"VADETARIHI", u"SILINDI_TARIHSAAT", u"SAAT" })
        alanEkle(r, QString::fromUtf16(a), T::DateTime);
    for (const char16_t* a : { u"BORC", u"ALACAK", u"TUTAR", u"MIKTAR" })
        alanEkle(r, QString::fromUtf16(a), T::Float);
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"KASABANKAADI"_s, T::String, 70);
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    for (const char16_t* a : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3", u"HAREKETTURKODUTXT", u"STOKBIRIM" })
        alanEkle(r, QString::fromUtf16(a), T::String, 50);
    alanEkle(r, u"EKACIKLAMA1"_s, T::String, 225);
    alanEkle(r, u"EKACIKLAMA2"_s, T::String, 225);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    for (const TBirlesik& b : kBirlesikler)
        fnk_JoinAlanlariKur(r, QString::fromUtf16(b.takma));
    alanEkle(r, kIadeFaturasiAlani, T::Boolean, 0, 1);
}

void fnk_JoinAlanlariKur(db::RowSet& r, const QString& takma)
{
    const TBirlesik* b = birlesik(takma);
    if (!b)
        return;
    for (const char16_t* a : b->alanlar) {
        const QString ad = QString::fromUtf16(b->onEk) + QString::fromUtf16(a);
        // These three ids are integers and the rest is text: JNCR_CARIID is declared as Integer
        // with size 0, JNCR_TEL1 as String with 255. A numeric column added to kBirlesikler has to
        // be named here too, or it is declared as text.
        const bool sayi = ad == u"JNCR_GRUP_ID1"_s || ad == u"JNCR_CARIID"_s || ad == u"JNSTK_STOKID"_s;
        alanEkle(r, ad, sayi ? db::FieldType::Integer : db::FieldType::String, sayi ? 0 : 255, 1);
    }
}

// Parameters are positional, so each condition with a question mark adds its value in the same
// step. Moving one without the other would shift the values of the conditions after it.
TSorgu fnk_TopluHareketSorgusu(const QString& kolonListesi, TTopluListe liste, const TTopluHareketArama& a)
{
    TSorgu q;
    const QString onEk = AktifTabloOnEki;
    // Every condition is a part of its own, ending with its own blank.
    QString kosul = u"WHERE tblMAIN.SILINDI<>#True "_s;
    if (liste != TTopluListe::KasaHareket) {
        kosul += u"and tblMAIN.CARIID>0 "_s;
    } else {
        kosul += u"and tblMAIN.OdemeKodu=? "_s;
        q.params << a.odemeKodu;
    }
    if (!a.aramaMetni.isEmpty()) {
        // The typed text is escaped first and the wildcards are put around it afterwards, so only
        // the two outer percent signs act as wildcards.
        const QString desen = u"%"_s + likeEscape(a.aramaMetni) + u"%"_s;
        // The ticked columns are joined by "and": with title and document number both ticked, a
        // row must contain the text in both. With none ticked the typed text adds no condition.
        const auto ara = [&](bool secili, const QString& kolon) {
            if (!secili)
                return;
            kosul += u"and "_s + kolon + u" LIKE ?"_s + likeEscapeClause() + u" "_s;
            q.params << desen;
        };
        ara(a.unvanAra, u"tblCARI.Unvan"_s);
        ara(a.evrakNoAra, u"tblMAIN.EvrakNo"_s);
        ara(a.aciklamaAra, u"tblMAIN.ACIKLAMA"_s);
    }
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        kosul += u"and (tblMAIN.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    if (a.islemTuru == 1)
        kosul += u"and tblMAIN.IslemKodu=0 "_s;
    else if (a.islemTuru == 2)
        kosul += u"and tblMAIN.IslemKodu=1 "_s;
    // The cash list has bound its code above, so it is kept out here. For the other lists 0 is a
    // real payment code; only a negative value means no condition.
    if (liste != TTopluListe::KasaHareket && a.odemeKodu >= 0) {
        kosul += u"and tblMAIN.OdemeKodu=? "_s;
        q.params << a.odemeKodu;
    }
    // NULL needs its own test: in SQL a comparison of NULL with 0 is not true, so rows without a
    // value would drop out.
    if (a.ciroKarsiHaric)
        kosul += u"and (tblMAIN.CIROANAHAREKETID=0 or tblMAIN.CIROANAHAREKETID IS NULL) "_s;
    if (a.kayitTarihi.filtre)
        kosul += aralik(u"tblMAIN.TARIH"_s, a.kayitTarihi);
    if (a.ikinciTarih.filtre)
        kosul += aralik(
            liste == TTopluListe::CariHareket ? u"tblMAIN.VADETARIHI"_s : u"tblMAIN.ODEMETARIHI"_s, a.ikinciTarih);
    // For the ids 5 and 9 the brackets hold two CARIID tests joined by "or", with 5 and 9 bound in
    // that order. Without the brackets the "or" would let rows past the other conditions.
    if (!a.cariler.isEmpty()) {
        QStringList l;
        for (int id : a.cariler) {
            l << u" tblMAIN.CARIID=? "_s;
            q.params << id;
        }
        kosul += u" and ("_s + l.join(u" or "_s) + u") "_s;
    }
    if (liste == TTopluListe::CariHareket) {
        if (!a.modulSec) {
            kosul += u" and (tblMAIN.HareketTurKodu NOT IN (3,7) ) "_s;
        } else if (!a.moduller.isEmpty()) {
            QStringList kodlar;
            // Walks the known modules instead of the caller's list, so only known kinds reach the
            // text, in table order: moduller {5, 2} gives IN (2,5). At least one of the caller's
            // kinds must be known, or the IN list would be empty.
            for (const TTopluModul& m : fnk_TopluModuller())
                if (a.moduller.contains(m.kod))
                    kodlar << QString::number(m.kod);
            kosul += u" and (tblMAIN.HareketTurKodu IN ("_s + kodlar.join(u',') + u") ) "_s;
        }
    }
    // Kind 50 also passes the below-100 test, so the account list without a module choice shows
    // salary rows as well.
    if (liste == TTopluListe::PersonelHareket)
        kosul += u" and (tblMAIN.HareketTurKodu=50) "_s;
    else
        kosul += u" and (tblMAIN.HareketTurKodu < 100) "_s;

    // A count of 0 or less is raised to TOP 1; sinirsiz leaves the TOP out altogether.
    q.sql = (a.sinirsiz ? u"Select "_s : u"Select TOP "_s + QString::number(qMax(1, a.sonucSayisi)) + u" "_s) + kCrLf
        + kolonListesi + u" "_s + kCrLf;
    // Each joined part brings its own leading comma, so kolonListesi must not be empty.
    for (const TBirlesik& b : kBirlesikler)
        q.sql += u","_s + birlesikListe(b) + kCrLf;
    q.sql += u","_s + fnk_IadeFaturasiSecimi(onEk) + kCrLf;
    // The three opening brackets are closed one by one after each join's ON condition; a further
    // join needs another opening bracket here. LEFT JOIN keeps movements that have no stock card
    // or cash account.
    q.sql += u"From ((("_s + onEk + u"CARIHAREKET tblMAIN "_s + kCrLf + u"LEFT JOIN "_s + onEk + u"ChKart tblCARI "_s
        + kCrLf + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kCrLf + u"LEFT JOIN "_s + onEk + u"StokKart tblSTOK "_s
        + kCrLf + u"ON tblSTOK.StokID=tblMAIN.StokID )"_s + kCrLf + u"LEFT JOIN "_s + onEk
        + u"KASABANKATANIM tblKasaBanka "_s + kCrLf + u"ON tblKasaBanka.KasaBankaID=tblMAIN.KasaBankaID )"_s + kCrLf
        + kosul
        + kCrLf
        // Newest first; the id settles rows of one day, so the limit cuts the same rows every time.
        + u" Order By "_s
        + (a.siralama.isEmpty() ? u"tblMAIN.TARIH Desc, tblMAIN.CARIHAREKETID Desc"_s : a.siralama);
    return q;
}

bool fnk_TopluHareketAc(db::Dataset& d, TTopluListe liste, const TTopluHareketArama& a)
{
    // The parenthesised joins hide the journal from the text: in-place edits write to it.
    d.setBaseTable(AktifTabloOnEki + u"CARIHAREKET"_s);
    // The select list comes from the fields declared on d, so fnk_TopluHareketAlanlariKur has to
    // run before this.
    return ac(d, fnk_TopluHareketSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), liste, a));
}

TYuruyenBakiyeAyari fnk_TopluBakiyeAyari(TTopluListe liste, const QString& format)
{
    TYuruyenBakiyeAyari b;
    b.tur = TYuruyenBakiyeTuru::ParaBirimiBasina;
    // With a credit of 1000 and a debit of 400, the salary list shows 600 and the other lists
    // -600. The next line swaps the halves to match, so the two settings must change together.
    b.yon = liste == TTopluListe::PersonelHareket ? TBakiyeYonu::AlacakEksiBorc : TBakiyeYonu::BorcEksiAlacak;
    b.alacakYarisiArtida = liste == TTopluListe::PersonelHareket;
    b.format = format;
    if (liste != TTopluListe::KasaHareket) {
        b.borcBasligi = u"BORÇ BKY"_s;
        b.alacakBasligi = u"ALACAK BKY"_s;
    }
    return b;
}

QStringList fnk_TopluSaltOkunurAlanlar()
{
    return { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, u"ISLEMKODU"_s, u"PARABIRIMID"_s, u"EVRAKNO"_s, u"ODEMETARIHI"_s,
        u"ACIKLAMA"_s, u"KASABANKAADI"_s, u"TARIH"_s };
}

void fnk_TopluTutarKolonlariniKur(ui::DataGrid& g, TTopluListe liste, const QString& format)
{
    const TYuruyenBakiyeAyari b = fnk_TopluBakiyeAyari(liste, format);
    // The balance columns are addressed by their captions, which differ between lists. They are
    // therefore taken from the same settings object that the footers use.
    for (const QString& f : { u"BORC"_s, u"ALACAK"_s, b.bakiyeBasligi, b.borcBasligi, b.alacakBasligi })
        g.setColumnDisplayFormat(f, format);
    fnk_BakiyeFooteriniKur(g, b);
}

QString fnk_TopluKasaBasligi(int tur)
{
    switch (tur) {
    case 2:
        return u"Toplu Banka Hareketleri"_s;
    case 3:
        return u"Toplu Pos Hareketleri"_s;
    // Every code but 2 and 3 gets the cash caption, 1 included.
    default:
        return u"Toplu Kasa Hareketleri"_s;
    }
}
