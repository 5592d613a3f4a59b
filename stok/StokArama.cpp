/*
 * Builds the SQL text of the card searches and declares the dataset fields that receive their
 * rows. One column table feeds both the select lists and the field definitions, so a column added
 * there reaches both. The picker and the stock list share one builder and differ by the balance
 * preset, while the single-card and service statements reuse its select pieces. The search
 * functions return text with "?" marks and append the values to the caller's list, so values must
 * be appended in the order the marks appear.
 */
#include "stok/StokArama.h"

#include "cari/CariBakiye.h"
#include "core/ProgramState.h"
#include "platform/db/Field.h"
#include "platform/db/RowSet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Separates clauses as well as lines: without it the service statement would run together as
// "STOKBIRIMKODUFROM".
const QString kSatirSonu = u"\r\n"_s;

// The card columns of the picker's rows, in the list's order, with their field types.
struct TKartKolonu {
    // Used twice: as the column of tblMAIN in the select list and as the dataset field's name, so
    // it carries no table prefix.
    const char16_t* ad;
    db::FieldType tur;
    // Length of a string field; 0 for the types that take none.
    int boy;
};
// A row added here joins the picker, list, single-card and service selects at once, so the column
// must exist in the StokKart table.
constexpr TKartKolonu kKartKolonlari[] = {
    { u"STOKID", db::FieldType::Integer, 0 },
    { u"STOKKODUTXT", db::FieldType::String, 100 },
    { u"BARKOD", db::FieldType::String, 100 },
    { u"STOKADI", db::FieldType::String, 255 },
    { u"STOKBIRIM", db::FieldType::String, 50 },
    { u"ACIKLAMA", db::FieldType::String, 250 },
    { u"STOKTURKODU", db::FieldType::Integer, 0 },
    { u"ALISFIYAT1", db::FieldType::Float, 0 },
    { u"SATISFIYAT1", db::FieldType::Float, 0 },
    { u"PERK_SATISFIYAT", db::FieldType::Float, 0 },
    { u"KDVDAHILALISFIYAT", db::FieldType::Boolean, 0 },
    { u"KDVDAHILSATISFIYAT", db::FieldType::Boolean, 0 },
    { u"KDVDAHILPERKSATISFIYAT", db::FieldType::Boolean, 0 },
    { u"KDVORAN", db::FieldType::Float, 0 },
    { u"SILINDI", db::FieldType::Boolean, 0 },
    { u"SILINDI_TARIHSAAT", db::FieldType::DateTime, 0 },
    { u"BARKODTURID", db::FieldType::Integer, 0 },
    { u"BARKODUZUNLUK", db::FieldType::Integer, 0 },
    { u"ESKISTOK", db::FieldType::Boolean, 0 },
    { u"SIKKULLANILAN", db::FieldType::Boolean, 0 },
    { u"BARKODMIKTARBOLEN", db::FieldType::Float, 0 },
    { u"HIZLISATIS_FAVORIYAP", db::FieldType::Boolean, 0 },
    { u"GRUP_ID1", db::FieldType::Integer, 0 },
    { u"GRUPADI1", db::FieldType::String, 100 },
    { u"URLRESIM1", db::FieldType::String, 250 },
    { u"STOK_ICON_INDEX", db::FieldType::Integer, 0 },
    { u"DEFAULT_ISLEMKODU", db::FieldType::Integer, 0 },
    { u"OZELKOD1", db::FieldType::String, 50 },
    { u"OZELKOD2", db::FieldType::String, 50 },
    { u"OZELKOD3", db::FieldType::String, 50 },
    { u"EKALAN1", db::FieldType::String, 150 },
    { u"EKALAN2", db::FieldType::String, 150 },
    { u"EKALAN3", db::FieldType::String, 150 },
    { u"EKALAN4", db::FieldType::String, 150 },
    { u"EKALAN5", db::FieldType::String, 150 },
    { u"STOKBIRIMKODU", db::FieldType::String, 50 },
};

// The stock list's card columns beyond the picker's: the limits.
constexpr TKartKolonu kListeKolonlari[] = {
    { u"STOKLIMITBELIRLE", db::FieldType::Boolean, 0 },
    { u"LIMIT_MINSTOKMIKTAR", db::FieldType::Float, 0 },
    { u"LIMIT_MAXSTOKMIKTAR", db::FieldType::Float, 0 },
};

// Each name is prefixed because the balance source has a STOKID of its own. The result has no
// trailing comma: secimBasi adds one before its further columns, and the service statement goes
// straight on to FROM.
QString kartSecimListesi(bool liste = false)
{
    QStringList l;
    for (const TKartKolonu& k : kKartKolonlari)
        l << u"tblMAIN."_s + QString::fromUtf16(k.ad);
    if (liste)
        for (const TKartKolonu& k : kListeKolonlari)
            l << u"tblMAIN."_s + QString::fromUtf16(k.ad);
    return l.join(u", "_s);
}

// The select list of a card search with its group name and the preset's sums.
QString secimBasi(TStokBakiyeOnAyar onAyar)
{
    // The group name comes from a subquery rather than a join, so a card without a group keeps its
    // row and gets a null name. The text stops before FROM, which the caller supplies.
    return u"SELECT "_s + kartSecimListesi(onAyar == TStokBakiyeOnAyar::Liste) + u", "_s + kSatirSonu
        + u"(SELECT GRUPADI FROM "_s + AktifTabloOnEki
        + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 AND tblGruplar.GRUP_TURKODU=\"StokGrup_1\") "_s
          u"AS HSB_GRUPADI, "_s
        + kSatirSonu + fnk_StokBakiyeAlanlari(onAyar) + kSatirSonu;
}

// The picker's and the list's statement: they differ in the counted rows (the preset) and the
// list's extra columns and amount sums.
QString kartSorgusu(const TStokAramaSecenek& s, TStokBakiyeOnAyar onAyar, QVariantList& params)
{
    // This condition may be used twice, inside the balance source and in the outer WHERE. Each
    // piece ends with a space so the next can be appended directly.
    QString kart = u"tblMAIN.SILINDI=#False AND tblMAIN.STOKTURKODU=? "_s;
    QVariantList kartParams { s.stokTuru };
    const QString metin = fnk_StokAramaMetinKosulu(s.metin, s.kolonlar, s.ve, kartParams);
    kart += metin;
    kart += s.eskiStok ? u"and tblMAIN.ESKISTOK=#True "_s : u"and tblMAIN.ESKISTOK=#False "_s;
    if (s.sikKullanilan)
        kart += u"and tblMAIN.SIKKULLANILAN=#True "_s;
    // Group 0 means all groups and adds neither a condition nor a value.
    if (s.grupId != 0) {
        kart += u"and tblMAIN.GRUP_ID1=? "_s;
        kartParams << s.grupId;
    }
    // A typed text or a narrower choice leaves few cards: only their rows are summed. The plain
    // list of stock cards sums the whole journal in one pass instead.
    const bool az = s.stokTuru != 0 || !metin.isEmpty() || s.eskiStok || s.sikKullanilan || s.grupId != 0;
    QString satir, paraBirimiVar;
    // The currency narrows the summed rows inside the balance source, so its value is bound before
    // any card value.
    if (!s.paraBirimi.isEmpty()) {
        satir = u"and PARABIRIMID=? "_s;
        params << s.paraBirimi;
        // A card with no counted row in the currency has a null balance id; this drops it from the
        // result.
        paraBirimiVar = u"and tblSTOKBAKIYE.STOKID IS NOT NULL "_s;
    }
    // The card values go in once for the source, when it is narrowed, and once for the outer
    // WHERE. With currency "TL", kind 0, group 5 and no text the list is TL, 0, 5, 0, 5; without
    // the group it is TL, 0.
    if (az)
        params << kartParams;
    params << kartParams;

    return secimBasi(onAyar) + u"FROM "_s + fnk_StokBakiyeKaynak(onAyar, s.aralik, az ? kart : QString(), satir)
        + kSatirSonu + u"WHERE "_s + kart + paraBirimiVar + fnk_KalanMiktarKosulu(s.durum)
        + kSatirSonu
        // The id after the name: cards of one name keep one order between searches.
        + u"ORDER BY tblMAIN.STOKADI ASC, tblMAIN.STOKID"_s;
}

} // namespace

// Built on the first call and kept, so the returned reference stays valid. The columns carry the
// tblMAIN prefix because they go into the text condition as they are.
const QList<TStokAramaAlani>& fnk_StokAramaAlanlari()
{
    static const QList<TStokAramaAlani> alanlar {
        { u"Stok Adı"_s, u"tblMAIN.STOKADI"_s },
        { u"Stok Kodu"_s, u"tblMAIN.STOKKODUTXT"_s },
        { u"Barkod"_s, u"tblMAIN.BARKOD"_s },
    };
    return alanlar;
}

// Fields already present are left alone, so a repeated call adds nothing twice. Tag 1 is set on
// HSB_GRUPADI, which the statement computes instead of reading from the card.
void fnk_StokSecAlanlariKur(db::RowSet& r)
{
    for (const TKartKolonu& k : kKartKolonlari)
        if (!r.findField(QString::fromUtf16(k.ad)))
            r.addField(QString::fromUtf16(k.ad), k.tur, k.boy);
    if (!r.findField(u"HSB_GRUPADI"_s))
        r.addField(u"HSB_GRUPADI"_s, db::FieldType::String, 100)->setTag(1);
    fnk_StokKalanAlanlariKur(r);
}

QString fnk_StokAramaMetinKosulu(const QString& metin, const QStringList& kolonlar, bool ve, QVariantList& params)
{
    // The shared helper takes the flag the other way round, hence the negation: AND (ve true) is
    // passed as false.
    return fnk_AramaMetinKosulu(metin, kolonlar, !ve, params);
}

QString fnk_StokSecSorgusu(const TStokAramaSecenek& s, QVariantList& params)
{
    return kartSorgusu(s, TStokBakiyeOnAyar::KartVeSecici, params);
}

void fnk_StokListeAlanlariKur(db::RowSet& r)
{
    fnk_StokSecAlanlariKur(r);
    for (const TKartKolonu& k : kListeKolonlari)
        if (!r.findField(QString::fromUtf16(k.ad)))
            r.addField(QString::fromUtf16(k.ad), k.tur, k.boy);
    for (const QString& ad : { u"HSB_GIRENSTOKTUTAR"_s, u"HSB_CIKANSTOKTUTAR"_s })
        if (!r.findField(ad))
            r.addField(ad, db::FieldType::Float)->setTag(1);
}

QString fnk_StokListeSorgusu(const TStokAramaSecenek& s, QVariantList& params)
{
    return kartSorgusu(s, TStokBakiyeOnAyar::Liste, params);
}

// The first mark limits the summed movements to the card, the second picks the card itself, so
// card 42 is bound as 42, 42. Unlike the searches, the WHERE does not test SILINDI or the card
// kind.
QString fnk_StokTekKartSorgusu(TStokBakiyeOnAyar onAyar)
{
    return secimBasi(onAyar) + u"FROM "_s + fnk_StokBakiyeKaynak(onAyar, {}, u"tblMAIN.STOKID=?"_s) + kSatirSonu
        + u"WHERE tblMAIN.STOKID=?"_s;
}

// The card kind is written into the text, so params receives only the search patterns.
QString fnk_HizmetListSorgusu(const QString& metin, const QStringList& kolonlar, bool ve, QVariantList& params)
{
    return u"SELECT "_s + kartSecimListesi() + kSatirSonu + u"FROM "_s + AktifTabloOnEki + u"StokKart AS tblMAIN"_s
        + kSatirSonu + u"WHERE tblMAIN.SILINDI=#False AND tblMAIN.STOKTURKODU=1 "_s
        + fnk_StokAramaMetinKosulu(metin, kolonlar, ve, params);
}
