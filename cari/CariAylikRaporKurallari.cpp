// The monthly account report's statement: an inner select sums each account's rows per currency,
// side and month into that month's columns, the outer select adds them up per account and currency.
#include "cari/CariAylikRaporKurallari.h"

#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "platform/db/RowSet.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

// Counts down from next year, so a date in 2025 gives 2026, 2025, ..., 2017. A date before 2016,
// or an invalid one (year 0), starts below 2017 and gives an empty list.
QList<int> fnk_AylikRaporYillari(QDate bugun)
{
    QList<int> y;
    for (int yil = bugun.year() + 1; yil >= 2017; --yil)
        y << yil;
    return y;
}

// The statement's aliases, the declared fields and the grid columns build their names through this
// function, so a changed spelling moves them together. The names are plain ASCII because they
// become SQL aliases. A month outside 1..12 gives an empty string instead of reading past the
// array.
QString fnk_AylikRaporAyKolonu(int ay)
{
    static const QString adlar[] = { u"Ocak"_s, u"Subat"_s, u"Mart"_s, u"Nisan"_s, u"Mayis"_s, u"Haziran"_s,
        u"Temmuz"_s, u"Agustos"_s, u"Eylul"_s, u"Ekim"_s, u"Kasim"_s, u"Aralik"_s };
    return ay >= 1 && ay <= 12 ? adlar[ay - 1] : QString();
}

QStringList fnk_AylikRaporTutarAlanlari()
{
    QStringList a { u"hsb_ToplamBorc"_s, u"hsb_ToplamAlacak"_s, u"hsb_KalanBakiye"_s };
    for (int m = 1; m <= 12; ++m)
        a << u"hsb_"_s + fnk_AylikRaporAyKolonu(m) + u"_Borc"_s << u"hsb_"_s + fnk_AylikRaporAyKolonu(m) + u"_Alacak"_s;
    return a;
}

QList<TGridKolonu> fnk_AylikRaporAyKolonlari()
{
    // Indexed by [month - 1][side], side 0 being debit and 1 credit. The row order has to follow
    // fnk_AylikRaporAyKolonu, or a caption would stand over another month's amounts.
    static const char16_t* const basliklar[12][2] = {
        { u"OCAK BORÇ", u"OCAK ALACAK" },
        { u"ŞUBAT BORC", u"ŞUBAT ALACAK" },
        { u"MART BORÇ", u"MART ALACAK" },
        { u"NİSAN BORÇ", u"NİSAN ALACAK" },
        { u"MAYIS BORÇ", u"MAYIS ALACAK" },
        { u"HAZİRAN BORÇ", u"HAZİRAN ALACAK" },
        { u"TEMMUZ BORÇ", u"TEMMUZ ALACAK" },
        { u"AĞUSTOS BORC", u"AĞUSTOS ALACAK" },
        { u"EYLÜL BORÇ", u"EYLÜL ALACAK" },
        { u"EKİM BORÇ", u"EKİM ALACAK" },
        { u"KASIM BORÇ", u"KASIM ALACAK" },
        { u"ARALIK BORÇ", u"ARALIK ALACAK" },
    };
    QList<TGridKolonu> k;
    for (int m = 1; m <= 12; ++m) {
        const QString ay = u"hsb_"_s + fnk_AylikRaporAyKolonu(m);
        k << TGridKolonu { ay + u"_Borc"_s, QString::fromUtf16(basliklar[m - 1][0]), 110 }
          << TGridKolonu { ay + u"_Alacak"_s, QString::fromUtf16(basliklar[m - 1][1]), 110 };
    }
    return k;
}

QList<TGridKolonu> fnk_AylikRaporKartKolonlari()
{
    // These names must also be in cariKolonlari(), which selects and declares them under the same
    // JNCr_ prefix.
    QList<TGridKolonu> k { { u"JNCr_ChKoduTXT"_s, u"CARİ KODU"_s }, { u"JNCr_Adres1"_s, u"ADRES"_s, 200 },
        { u"JNCr_Sehir1"_s, u"ŞEHİR"_s }, { u"JNCr_Ilce1"_s, u"İLÇE"_s } };
    for (int i = 1; i <= 4; ++i)
        k << TGridKolonu { u"JNCr_Tel"_s + QString::number(i), u"TEL "_s + QString::number(i) };
    k << TGridKolonu { u"JNCr_VergiDairesi"_s, u"VERGİ D."_s } << TGridKolonu { u"JNCr_VergiNo"_s, u"VERGİ NO"_s }
      << TGridKolonu { u"JNCr_TCKimlik"_s, u"TC. KİMLİK"_s } << TGridKolonu { u"JNCr_EPosta"_s, u"EPOSTA"_s };
    for (int i = 1; i <= 3; ++i)
        k << TGridKolonu { u"JNCr_OzelKod"_s + QString::number(i), u"ÖZELKOD"_s + QString::number(i) };
    k << TGridKolonu { u"JNCr_EkAciklama"_s, u"EK AÇIKLAMA"_s };
    return k;
}

namespace {

// The account's columns, under JNCr_ + the name; the statement reads tblCARI.[NAME].
const QStringList& cariKolonlari()
{
    // One list feeds the select list, the outer GROUP BY and the declared fields, so a column
    // added here reaches the three of them. Its name must exist in the card table in upper case;
    // toUpper() ignores the locale, so "Ilce1" becomes ILCE1 and not a dotted Turkish capital.
    static const QStringList k { u"Unvan"_s, u"Grup_id1"_s, u"CariID"_s, u"ChKoduTXT"_s, u"Adres1"_s, u"Sehir1"_s,
        u"Ilce1"_s, u"Tel1"_s, u"Tel2"_s, u"Tel3"_s, u"Tel4"_s, u"VergiDairesi"_s, u"VergiNo"_s, u"TCKimlik"_s,
        u"EPosta"_s, u"OzelKod1"_s, u"OzelKod2"_s, u"OzelKod3"_s, u"EkAciklama"_s };
    return k;
}

} // namespace

void fnk_AylikRaporAlanlariKur(db::RowSet& r, bool durumBasina)
{
    using T = db::FieldType;
    if (durumBasina) {
        r.addField(u"HSB_TARIH_KRITER"_s, T::String, 20);
        r.addField(u"ODEMEKODU"_s, T::Integer);
    }
    r.addField(u"hsb_Yil"_s, T::String, 10);
    r.addField(u"CARIID"_s, T::Integer);
    r.addField(u"PARABIRIMID"_s, T::String, 20);
    for (const QString& f : { u"hsb_ToplamBorc"_s, u"hsb_ToplamAlacak"_s, u"hsb_KalanBakiye"_s })
        r.addField(f, T::Float);
    for (int m = 1; m <= 12; ++m)
        for (const QString& taraf : { u"_Borc"_s, u"_Alacak"_s })
            r.addField(u"hsb_"_s + fnk_AylikRaporAyKolonu(m) + taraf, T::Float);
    for (const QString& k : cariKolonlari()) {
        // These two are the numeric card columns and get no length; a new numeric column has to be
        // named here too, or it is declared as text.
        const bool sayi = k == u"Grup_id1"_s || k == u"CariID"_s;
        r.addField(u"JNCr_"_s + k, sayi ? T::Integer : T::String, sayi ? 0 : 225);
    }
}

// Three pieces grow side by side: dis (outer select), ic (inner select) and kosul (join, card
// conditions, outer grouping). They are joined in that order, so values must be bound in it too:
// currency, text patterns, group. With USD, "ali" in name and city, and group 5, params is USD,
// %ali%, %ali%, 5.
AylikRaporSorgusu fnk_AylikRaporSorgusu(const AylikRaporArama& a, const AylikRaporKaynagi& k)
{
    AylikRaporSorgusu s;
    const QString yil = QString::number(a.yil);
    QString dis = u" SELECT  SUM(tblSubW.sum_ToplamBorc) as hsb_ToplamBorc, SUM(tblSubW.sum_ToplamAlacak) as "
                  "hsb_ToplamAlacak, SUM(tblSubW.sum_ToplamBorc-tblSubW.sum_ToplamAlacak) as hsb_KALANBAKIYE"_s;
    const QString durum = k.durumBasina ? u"tblCHar.ODEMEKODU, "_s : QString();
    QString ic = u"(SELECT PARABIRIMID, "_s + durum
        + u"SUM(tblCHar.Borc) as sum_ToplamBorc, SUM(tblCHar.Alacak) as sum_ToplamAlacak, "_s;
    const QString tarih = u"tblCHar."_s + k.tarihKolonu;
    for (int m = 1; m <= 12; ++m) {
        const QString ay = fnk_AylikRaporAyKolonu(m);
        for (const QString& taraf : { u"Borc"_s, u"Alacak"_s }) {
            dis += u", SUM(tblSubW.sum_"_s + ay + u'_' + taraf + u") as hsb_"_s + ay + u'_' + taraf;
            // The CASE can test MONTH outside the SUM because the inner select groups by it: an
            // inner row belongs to one month and has 0.0 in the other eleven. A debit of 100 in
            // January and 50 in March makes two inner rows, which the outer SUM folds into
            // Ocak_Borc 100, Mart_Borc 50 and a total of 150.
            ic += u"( #CASE_WHEN  MONTH("_s + tarih + u")="_s + QString::number(m) + u" #THEN SUM(tblCHar."_s + taraf
                + u") #ELSE 0.0 #END )  AS  sum_"_s + ay + u'_' + taraf + u", "_s;
        }
    }
    QStringList cariListesi, cariGrup;
    for (const QString& k : cariKolonlari()) {
        // The two lists are filled together because a card column selected beside the sums must
        // also stand in the outer GROUP BY.
        cariListesi << u"tblCARI.["_s + k.toUpper() + u"]  as JNCr_"_s + k;
        cariGrup << u"tblCARI.["_s + k.toUpper() + u']';
    }
    dis += u", "_s + cariListesi.join(u", "_s) + u", tblSubW.CARIID,tblSubW.PARABIRIMID, "_s
        + (k.durumBasina ? u"tblSubW.ODEMEKODU, "_s : QString()) + u"\""_s + yil + u"\" as hsb_YIL "_s
        + (k.tarihKriteri.isEmpty() ? QString() : u", \""_s + k.tarihKriteri + u"\" as HSB_TARIH_KRITER "_s)
        + u" FROM "_s;
    // A date range (the date's index serves it) selects the year, its last day whole.
    ic += u" tblCHar.CARIID  FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblCHar  WHERE tblCHar.CARIID>0 and "
          "tblCHar.SILINDI<>True and "_s
        + k.satirKosulu + u"  "_s + k.ekKosul + u" and "_s
        + veriseti::gunAraligi(tarih, QDate(a.yil, 1, 1), QDate(a.yil, 12, 31)) + u" "_s;
    // "USD" is bound as a filter; "-", an empty text or a two-letter code leaves the currencies
    // unfiltered, each on its own row.
    if (a.paraBirimi.size() > 2 && a.paraBirimi != u"-"_s) {
        ic += u"and tblCHar.PARABIRIMID=? "_s;
        s.params << a.paraBirimi;
    }
    // IslemKodu only splits the inner rows further; the outer sums add the parts up again.
    ic += u" GROUP BY tblCHar.CARIID,tblCHar.PARABIRIMID,tblCHar.IslemKodu, "_s + durum + u"MONTH("_s + tarih
        + u")) AS tblSubW "_s;
    // The test on tblCARI.CARIID in the WHERE drops journal rows without a card, so the LEFT JOIN
    // acts as an inner one.
    QString kosul = u"LEFT  JOIN "_s + AktifTabloOnEki
        + u"ChKart as tblCARI ON (tblCARI.CARIID=tblSubW.CARIID )  WHERE 1=1  and tblCARI.CARIID>0 "_s;
    if (!a.aramaMetni.isEmpty()) {
        // Ticked criteria are joined with AND: with name and city ticked, the text must occur in
        // both. With none ticked, the typed text has no effect.
        const QString desen = u'%' + likeEscape(a.aramaMetni) + u'%';
        const std::pair<bool, QString> kriterler[]
            = { { a.cariAdi, u"tblCARI.Unvan"_s }, { a.cariKodu, u"tblCARI.ChKoduTXT"_s },
                  { a.vergiNo, u"tblCARI.VERGINO"_s }, { a.sehir, u"tblCARI.SEHIR1"_s } };
        for (const auto& [secili, kolon] : kriterler)
            if (secili) {
                kosul += u" and "_s + kolon + u" LIKE ?"_s + likeEscapeClause() + u"  "_s;
                s.params << desen;
            }
    }
    // -1 stands for "no group", stored as 0 on the card, while 0 in the search means no filter at
    // all.
    if (a.grupId == -1)
        kosul += u"and tblCARI.grup_Id1=0  "_s;
    else if (a.grupId != 0) {
        kosul += u"and tblCARI.grup_Id1=? "_s;
        s.params << a.grupId;
    }
    kosul += u" GROUP BY TBLSUBW.CARIID,TBLSUBW.[PARABIRIMID], "_s + (k.durumBasina ? u"TBLSUBW.ODEMEKODU, "_s : QString())
        + cariGrup.join(u", "_s);
    // An account's lines in a fixed order: by currency, then by state.
    s.sql = dis + ic + kosul + u" ORDER BY tblCARI.[UNVAN] ASC, tblSubW.PARABIRIMID"_s
        + (k.durumBasina ? u", tblSubW.ODEMEKODU "_s : u" "_s);
    return s;
}
