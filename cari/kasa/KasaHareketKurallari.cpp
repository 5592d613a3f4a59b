// The rules of a cash account's movement list: see KasaHareketKurallari.h.
#include "cari/kasa/KasaHareketKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "platform/db/Dataset.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

using veriseti::ac;
using veriseti::alanEkle;
using veriseti::kCrLf;

// ---- the account list

TKasaHareketSorgu fnk_KasaHareketKasaSorgusu(const QString& kolonListesi, const TKasaHareketKasaArama& a)
{
    // The join keeps one currency, so each account is one row.
    TKasaTuruListe s;
    s.tur = a.tur;
    // This currency picks the movements that are joined and summed; it does not filter the
    // accounts.
    s.paraBirimi = a.sirketParaBirimi;
    // An empty text adds no condition, and neither does a typed text when both search options are
    // off.
    if (!a.aramaMetni.isEmpty()) {
        // Escaping comes before the wildcards are added, so just the outer percent signs act as
        // wildcards. Typing 50% finds texts that contain "50%" and not those that merely contain
        // "500".
        const QString desen = u"%"_s + likeEscape(a.aramaMetni) + u"%"_s;
        if (a.kartAdiAra) {
            // With both options on the two conditions are joined by and, so the text must occur in
            // the name and in the description. The pattern is then bound twice, once for each
            // question mark.
            s.ekKosul += u" and tblMAIN.KASABANKAADI LIKE ?"_s + likeEscapeClause() + u" "_s;
            s.ekParametreler << desen;
        }
        if (a.aciklamaAra) {
            s.ekKosul += u" and tblMAIN.ACIKLAMA LIKE ?"_s + likeEscapeClause() + u" "_s;
            s.ekParametreler << desen;
        }
    }
    return fnk_KasaTuruListeSorgusu(kolonListesi, s);
}

bool fnk_KasaHareketKasaAc(db::Dataset& d, const TKasaHareketKasaArama& a)
{
    // The select list is generated from the fields declared on the dataset, so those must be
    // declared before this call.
    return ac(d, fnk_KasaHareketKasaSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

// ---- the movement list

void fnk_KasaHareketAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // These names go into the generated select list, so each must match its journal column
    // exactly. A field added here is also fetched by fnk_KasaHareketAc without a change to the
    // statement.
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    alanEkle(r, u"CARIID"_s, T::Integer);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"ODEMETARIHI"_s, T::DateTime);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"BORC"_s, T::Float);
    alanEkle(r, u"ALACAK"_s, T::Float);
    alanEkle(r, u"ISLEMKODU"_s, T::Integer);
    alanEkle(r, u"ODEMEKODU"_s, T::Integer);
    alanEkle(r, u"VADETARIHI"_s, T::DateTime);
    alanEkle(r, u"KASABANKAID"_s, T::Integer);
    alanEkle(r, u"KASABANKAADI"_s, T::String, 70);
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"HAREKETTURKODU"_s, T::Integer);
    alanEkle(r, u"TUTAR"_s, T::Float);
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"GUNONCEUYAR"_s, T::Integer);
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    for (const char16_t* ad : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 50);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"EKACIKLAMA1"_s, T::String, 225);
    alanEkle(r, u"EKACIKLAMA2"_s, T::String, 225);
    alanEkle(r, u"SAAT"_s, T::DateTime);
    alanEkle(r, u"BAGLI_CARIHAREKETID"_s, T::Integer);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"STOKID"_s, T::Integer);
    alanEkle(r, u"DEPOID"_s, T::Integer);
    alanEkle(r, u"HAREKETTURKODUTXT"_s, T::String, 50);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanEkle(r, u"BAGLI_FATURAID"_s, T::Integer);
    alanEkle(r, u"BAGLI_ODENENFATURAID"_s, T::Integer);
}

TKasaHareketSorgu fnk_KasaHareketSorgusu(const QString& kolonListesi, const TKasaHareketArama& a)
{
    TKasaHareketSorgu q;
    QString kosul = u" WHERE tblMAIN.SILINDI<>#True and tblMAIN.KASABANKAID=? "_s;
    // Parameters are bound by position, so each is appended together with its condition. Account
    // 7, currency USD and the text kira give the list 7, USD, %kira%.
    q.params << a.kasaBankaId;
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        kosul += u"and (tblMAIN.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    if (!a.aciklama.isEmpty()) {
        kosul += u"and tblMAIN.ACIKLAMA LIKE ?"_s + likeEscapeClause() + u"  "_s;
        q.params << u"%"_s + likeEscape(a.aciklama) + u"%"_s;
    }
    // The day range is written into the statement from date values and adds no parameter, so it
    // cannot shift the positions of the bound ones.
    if (a.odemeTarihi.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.ODEMETARIHI"_s, a.odemeTarihi.basla, a.odemeTarihi.bitis)
            + u" "_s;
    // The id breaks ties between rows with the same record date. Without it their order could
    // differ between two openings, and the running balance shown beside each row with it.
    q.sql = u"Select "_s + kolonListesi + u" "_s + kCrLf + u"from "_s + AktifTabloOnEki + u"CARIHAREKET tblMAIN"_s
        + kCrLf + kosul + kCrLf + kCrLf + kCrLf + u" ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC "_s;
    return q;
}

bool fnk_KasaHareketAc(db::Dataset& d, const TKasaHareketArama& a)
{
    return ac(d, fnk_KasaHareketSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

// ---- rules

bool fnk_EksiKalanUyarir(double kalanTutar)
{
    // In whole kuruş, so that binary noise around -0.1 never decides.
    return std::isfinite(kalanTutar) && std::llround(kalanTutar * 100.0) < -10;
}

QString fnk_EksiKalanMesaji()
{
    return u"KASA/BANKA Eksi Kalan Veriyor!\rLütfen Kasanızı kontrol ediniz.\r"_s;
}

// Kind 50 may be edited here but not deleted, which is why this test and fnk_KasaHareketSilinir
// are kept apart.
bool fnk_KasaHareketDuzeltilir(int hareketTurKodu)
{
    return hareketTurKodu == 0 || hareketTurKodu == 50;
}

bool fnk_KasaHareketSilinir(int hareketTurKodu)
{
    return hareketTurKodu == 0;
}

QString fnk_KasaHareketBaskaModulMesaji()
{
    return u"Bu kasa işlemi buradan düzeltilemez. Lütfen İlgili Modüle Gidin"_s;
}

// ---- by kind

QString fnk_KasaHareketBasligi(int tur)
{
    // Any value other than 2 and 3 falls back to the cash caption, just as the layout file and the
    // print menu below fall back to cash.
    switch (tur) {
    case 2:
        return u"Banka Hareketleri"_s;
    case 3:
        return u"Pos Hareketleri"_s;
    default:
        return u"Kasa Hareketleri"_s;
    }
}

// The layout is loaded when the window opens and saved when it closes, under the name for the kind
// at that moment. Different files keep the column set-up of one kind from overwriting another's.
QString fnk_KasaHareketLayoutDosyasi(int tur)
{
    switch (tur) {
    case 2:
        return u"banka-hareketler.ini"_s;
    case 3:
        return u"pos-hareketler.ini"_s;
    default:
        return u"kasa-hareketler.ini"_s;
    }
}

QList<TKasaHareketRaporu> fnk_KasaHareketRaporlari(int tur)
{
    // An entry with an empty template still appears in the menu; choosing it leads to the message
    // of fnk_RaporYokMesaji instead of a printout.
    if (tur == 2 || tur == 3)
        return {
            { u"1. Banka Hareket Raporu"_s, u"kasabanka\\bankahar-hareket1.fr3"_s },
            { u"2. Banka Hareket Raporu"_s, {} },
            { u"1. Banka Hareket Raporu (yatay)"_s, {} },
            { u"2. Banka Hareket Raporu (yatay)"_s, {} },
        };
    // Kind 1 and unknown kinds get this list, in which each entry names a template.
    return {
        { u"1. Kasa Hareket Raporu"_s, u"kasabanka\\kasahar-hareket1.fr3"_s },
        { u"2. Kasa Hareket Raporu"_s, u"kasabanka\\kasahar-hareket2.fr3"_s },
        { u"1. Kasa Hareket Raporu (yatay)"_s, u"kasabanka\\kasahar-hareket-yatay1.fr3"_s },
        { u"2. Kasa Hareket Raporu (yatay)"_s, u"kasabanka\\kasahar-hareket-yatay2.fr3"_s },
    };
}

QString fnk_RaporYokMesaji()
{
    return u"Bu rapor henüz hazır değil."_s;
}
