/*
 * Builds the SQL that sums journal rows into debit and credit per currency, and turns each pair of
 * sums into a debit or a credit balance once the rows are read. The statement builders run
 * nothing: they return text, with bound values listed in the order of their question marks. Each
 * result has a companion function that declares its fields and sets the onCalcFields handler, so
 * aliases in the SQL and field names there must change together. The handlers all go through
 * fnk_BakiyeSinifla, which keeps the meaning of a balance the same in the card summary, the search
 * list and the grand totals. Table names take the prefix active when the text is built.
 */
#include "cari/CariBakiye.h"
#include "cari/KasiyerSatisArama.h"
#include "core/data/VeriSeti.h"

#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "platform/db/Field.h"
#include "platform/db/RowSet.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSatirSonu = u"\r\n"_s;

// A sum of a column over the rows that meet a further condition (the whole row set when empty).
QString kosulluToplam(const QString& kolon, const QString& kosul, const QString& ad)
{
    // ELSE 0 makes a currency without a matching row give 0 instead of NULL. With rows of 100 (an
    // open cheque) and 40 (another kind), the cheque condition gives 100 and the empty condition
    // 140.
    if (kosul.isEmpty())
        return u"SUM("_s + kolon + u") AS "_s + ad;
    return u"SUM(CASE WHEN "_s + kosul + u" THEN "_s + kolon + u" ELSE 0 END) AS "_s + ad;
}

// A result column, declared when missing (a dataset with a computed field makes no field of its
// own for an undeclared column).
void veriAlaniEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy = 0)
{
    if (!r.findField(ad))
        r.addField(ad, tur, boy);
}

// Calculated fields do not come from the statement; the onCalcFields handler fills them row by
// row. A name that is already declared is left alone, so calling the setup again adds nothing.
void hesapAlaniEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy = 0)
{
    if (!r.findField(ad))
        r.addField(ad, tur, boy, db::FieldKind::Calculated);
}

// A result column the generated select list leaves out (tag 1), declared when missing.
void ekKolonEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy = 0)
{
    // A field that already exists keeps its own tag; only one created here is marked.
    if (r.findField(ad))
        return;
    r.addField(ad, tur, boy)->setTag(1);
}

// Fills a row's computed balance fields from its debit and credit sums (durum may be empty).
void siniflaAlanlara(db::RowSet& r, const QString& borc, const QString& alacak, const QString& borcBky,
                     const QString& alacakBky, const QString& durum)
{
    // Both balance fields are written for each row, also the side without a balance, so a row
    // never keeps a figure computed from earlier sums.
    const TBakiyeSinifi s = fnk_BakiyeSinifla(r.fieldByName(borc)->asFloat(), r.fieldByName(alacak)->asFloat());
    r.fieldByName(borcBky)->setValue(s.borcBakiye);
    r.fieldByName(alacakBky)->setValue(s.alacakBakiye);
    if (!durum.isEmpty())
        r.fieldByName(durum)->setValue(s.durum);
}

} // namespace

const QString& fnk_BakiyeSatiriKosulu()
{
    // The column names carry no table alias, so the condition fits a statement that reads the
    // journal table alone. Kind 50, the salary rows, passes it.
    static const QString kosul = u"SILINDI<>#True AND HAREKETTURKODU NOT IN (3,7) AND HAREKETTURKODU<100"_s;
    return kosul;
}

// At most one side gets an amount, and it is positive on either side: 150 against 100 gives a
// debit balance of 50 and BORÇLU, 100 against 150 a credit balance of 50 and ALACAKLI. Equal sums
// give "-".
TBakiyeSinifi fnk_BakiyeSinifla(double borc, double alacak)
{
    // Rounded to the kuruş first: a float residue of the subtraction is no balance.
    const double d = fnk_Kurus(borc - alacak);
    TBakiyeSinifi s;
    if (d > 0) {
        s.borcBakiye = d;
        s.durum = u"BORÇLU"_s;
    } else if (d < 0) {
        s.alacakBakiye = -d;
        s.durum = u"ALACAKLI"_s;
    } else {
        s.durum = u"-"_s;
    }
    return s;
}

namespace {

// The summary over the card's rows of `satirKosulu`: the totals and the date window count the rows
// of `bakiyeKosulu` (all of them when empty), the open cheques and notes beside them.
QString bakiyeOzeti(int vCariID, bool vTarihFiltre, const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih,
    const QString& satirKosulu, const QString& bakiyeKosulu)
{
    // The time of day is dropped here; the window works on whole days.
    const QDate basla = vBaslaTarih.date(), bitis = vBitisTarih.date();
    // Only bakiyeKosulu is put in brackets, so a condition passed in must not have a bare OR at
    // its top level: AND binds tighter and would split it.
    const auto ve = [&](const QString& kosul) {
        return bakiyeKosulu.isEmpty() ? kosul : u"("_s + bakiyeKosulu + u") AND "_s + kosul;
    };
    // Without a date filter the columns are still selected under the same names, so the result has
    // the same shape in both cases and fits the fields that fnk_BakiyeOzetAlanlariKur declares.
    const auto tarihli = [&](const QString& kosul, const QString& ad) {
        return vTarihFiltre ? kosulluToplam(u"BORC"_s, ve(kosul), ad + u"_BORC"_s) + u", "_s
                + kosulluToplam(u"ALACAK"_s, ve(kosul), ad + u"_ALACAK"_s)
                            : u"#FLOAT AS "_s + ad + u"_BORC, #FLOAT AS "_s + ad + u"_ALACAK"_s;
    };
    // These two conditions do not pass through ve(). In the salary summary, where only kind 50
    // counts as balance, they would otherwise match no row and the open cheques and notes would
    // show 0.
    const QString cek = u"HAREKETTURKODU=5 AND ODEMEKODU=0"_s;
    const QString senet = u"HAREKETTURKODU=4 AND ODEMEKODU=0"_s;
    // The three date sums split the dated rows without gap or overlap. For 1 to 31 March, ONCEKI
    // takes what is before 1 March, SONRAKI starts at 1 April, and a row of 31 March at 15:00
    // falls into TARIHARALIK. The account number is written in as an integer, so nothing is bound.
    // Because of the GROUP BY, an account without matching rows gives no row at all, not a row of
    // zeros.
    return u"SELECT "_s + QString::number(vCariID) + u" AS CARIID, PARABIRIMID, "_s + kSatirSonu
        + kosulluToplam(u"BORC"_s, bakiyeKosulu, u"TOP_BORC"_s) + u", "_s
        + kosulluToplam(u"ALACAK"_s, bakiyeKosulu, u"TOP_ALACAK"_s) + u", "_s + kSatirSonu
        + kosulluToplam(u"BORC"_s, cek, u"CEK_BORC"_s) + u", "_s + kosulluToplam(u"ALACAK"_s, cek, u"CEK_ALACAK"_s)
        + u", "_s + veriseti::kCrLf + kosulluToplam(u"BORC"_s, senet, u"SENET_BORC"_s) + u", "_s
        + kosulluToplam(u"ALACAK"_s, senet, u"SENET_ALACAK"_s) + u", "_s + veriseti::kCrLf
        + tarihli(u"TARIH<"_s + veriseti::gunBasi(basla), u"ONCEKI"_s) + u", "_s + veriseti::kCrLf
        + tarihli(u"TARIH>="_s + veriseti::gunBasi(bitis.addDays(1)), u"SONRAKI"_s) + u", "_s + veriseti::kCrLf
        + tarihli(veriseti::gunAraligi(u"TARIH"_s, basla, bitis), u"TARIHARALIK"_s) + veriseti::kCrLf + u"FROM "_s
        + AktifTabloOnEki + u"CARIHAREKET"_s + veriseti::kCrLf + u"WHERE CARIID="_s + QString::number(vCariID)
        + u" AND "_s + satirKosulu + veriseti::kCrLf + u"GROUP BY PARABIRIMID"_s;
}

} // namespace

QString fnk_HSBCariBakiye(int vCariID, bool vTarihFiltre, const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih,
                          const QString& vPB)
{
    Q_UNUSED(vPB) // every currency of the account gets its row
    // One pass over the account's balance rows; the open cheques and notes and the date window
    // are sums of the same rows under a further condition (they are all balance rows).
    return bakiyeOzeti(vCariID, vTarihFiltre, vBaslaTarih, vBitisTarih, fnk_BakiyeSatiriKosulu(), {});
}

// The row condition is wider than the balance condition. A currency in which the person has only
// an open cheque of 500 therefore still gets a row, with the 500 in the cheque column and 0 in the
// totals.
QString fnk_HSBMaasBakiye(int vCariID, bool vTarihFiltre, const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih)
{
    // Salary rows make the balance; the person's open cheques and notes only stand beside it.
    return bakiyeOzeti(vCariID, vTarihFiltre, vBaslaTarih, vBitisTarih,
        u"SILINDI<>#True AND (HAREKETTURKODU=50 OR (HAREKETTURKODU IN (4,5) AND ODEMEKODU=0))"_s,
        u"HAREKETTURKODU=50"_s);
}

void fnk_BakiyeOzetAlanlariKur(db::RowSet& ozet)
{
    veriAlaniEkle(ozet, u"CARIID"_s, db::FieldType::Integer);
    veriAlaniEkle(ozet, u"PARABIRIMID"_s, db::FieldType::String, 20);
    // The prefixes are the ones bakiyeOzeti gives its aliases; each stands for a _BORC and _ALACAK
    // pair.
    for (const QString& ad : { u"TOP"_s, u"CEK"_s, u"SENET"_s, u"ONCEKI"_s, u"SONRAKI"_s, u"TARIHARALIK"_s }) {
        veriAlaniEkle(ozet, ad + u"_BORC"_s, db::FieldType::Float);
        veriAlaniEkle(ozet, ad + u"_ALACAK"_s, db::FieldType::Float);
    }
    hesapAlaniEkle(ozet, u"CALC_BORCBAKIYE"_s, db::FieldType::Float);
    hesapAlaniEkle(ozet, u"CALC_ALACAKBAKIYE"_s, db::FieldType::Float);
    hesapAlaniEkle(ozet, u"CALC_BAKIYEDURUM"_s, db::FieldType::String, 50);
    hesapAlaniEkle(ozet, u"CALC_ONCEKI_BORCBKY"_s, db::FieldType::Float);
    hesapAlaniEkle(ozet, u"CALC_ONCEKI_ALACAKBKY"_s, db::FieldType::Float);
    // The assignment replaces a handler set earlier on this row set. The fields it names must be
    // declared first, as done above.
    ozet.onCalcFields = [](db::RowSet& r) {
        siniflaAlanlara(r, u"TOP_BORC"_s, u"TOP_ALACAK"_s, u"CALC_BORCBAKIYE"_s, u"CALC_ALACAKBAKIYE"_s,
            u"CALC_BAKIYEDURUM"_s);
    };
}

// Each entry ties the caption in the box to the value that identifies the field and to the card
// column it searches. The columns carry the alias tblMAIN, so they fit only statements that call
// the card table so. The order counts beyond display: fnk_PersonelAramaAlanlari replaces entries
// by position.
const QList<TCariAramaAlani>& fnk_CariAramaAlanlari()
{
    static const QList<TCariAramaAlani> alanlar {
        { u"Cari Adı/ Ünvan Ara"_s, u"CariUnvan"_s, u"tblMAIN.UNVAN"_s },
        { u"Adres Ara"_s, u"Adres"_s, u"tblMAIN.ADRES1"_s },
        { u"Cari Kodu Ara"_s, u"CariKodu"_s, u"tblMAIN.CHKODUTXT"_s },
        { u"Şehire Göre Ara"_s, u"Sehir"_s, u"tblMAIN.SEHIR1"_s },
        { u"İlçeye Göre Ara"_s, u"Ilce"_s, u"tblMAIN.ILCE1"_s },
        { u"1. Özel Kod Ara"_s, u"OzelKod1"_s, u"tblMAIN.OzelKod1"_s },
        { u"2. Özel Kod Ara"_s, u"OzelKod2"_s, u"tblMAIN.OzelKod2"_s },
        { u"3. Özel Kod Ara"_s, u"OzelKod3"_s, u"tblMAIN.OzelKod3"_s },
        { u"Vergi No Ara"_s, u"VergiNo"_s, u"tblMAIN.VERGINO"_s },
        { u"TC Kimlik Ara"_s, u"TCKimlik"_s, u"tblMAIN.TCKIMLIK"_s },
        { u"1. Telefon Ara"_s, u"Tel1"_s, u"tblMAIN.Tel1"_s },
        { u"2. Telefon Ara"_s, u"Tel2"_s, u"tblMAIN.Tel2"_s },
        { u"Tel 3"_s, u"Tel3"_s, u"tblMAIN.Tel3"_s },
        { u"Yetkili Ara"_s, u"Yetkili"_s, u"tblMAIN.YETKILI"_s },
    };
    return alanlar;
}

const QList<TCariAramaAlani>& fnk_PersonelAramaAlanlari()
{
    // Built once from a copy, so the account list stays as it is. Entries 0 and 2 must remain the
    // title and the code in that list; a new entry put before them would make these lines
    // overwrite the wrong fields.
    static const QList<TCariAramaAlani> alanlar = [] {
        QList<TCariAramaAlani> a = fnk_CariAramaAlanlari();
        a[0] = { u"Personel Adı"_s, u"PersonelAdı"_s, u"tblMAIN.UNVAN"_s };
        a[2] = { u"Cari Kodu Ara"_s, u"PersKodu"_s, u"tblMAIN.CHKODUTXT"_s };
        return a;
    }();
    return alanlar;
}

// An unknown value comes back unchanged and is then taken as a column name: "Sehir" gives
// tblMAIN.SEHIR1, while "tblMAIN.ULKE" stays itself. fnk_CariAramaMetinKosulu relies on this to
// tell the two apart.
QString fnk_CariAramaKolonu(const QString& deger)
{
    for (const TCariAramaAlani& a : fnk_CariAramaAlanlari())
        if (a.deger == deger)
            return a.kolon;
    return deger;
}

// The position in this list is the number that fnk_BakiyeDurumKosulu switches on, so the two must
// keep the same order.
QStringList fnk_BakiyeDurumlari()
{
    return { u"Tümü"_s, u"Borç Kalanı Verenler"_s, u"Alacak Kalanı Verenler"_s, u"Bakiyesi Sıfır Olanlar"_s,
        u"Bakiyesi Sıfır OlMAYANLAR"_s };
}

QString fnk_BakiyeDurumKosulu(int bakiyeDurum)
{
    // HSB_F is debit minus credit. A card without balance rows has NULL there after the LEFT JOIN:
    // case 3 admits it explicitly as a zero balance, and the comparisons of the other cases drop
    // it. Cases 1 and 2 begin at 0.1 and case 4 just above 0.01, so a sum of 0.05 is listed by
    // case 4 but not by case 1. Zero and unknown numbers add no condition.
    switch (bakiyeDurum) {
    case 1:
        return u"and tblCHARBAKIYE.HSB_F>=0.1 "_s;
    case 2:
        return u"and tblCHARBAKIYE.HSB_F<=-0.1 "_s;
    case 3:
        return u"and (tblCHARBAKIYE.HSB_F IS NULL OR (tblCHARBAKIYE.HSB_F>-0.01 AND tblCHARBAKIYE.HSB_F<0.01)) "_s;
    case 4:
        return u"and (tblCHARBAKIYE.HSB_F<-0.01 OR tblCHARBAKIYE.HSB_F>0.01) "_s;
    default:
        return {};
    }
}

QString fnk_TarihUyarisi(const QDate& basla, const QDate& bitis)
{
    const QString kisa = u"dd.MM.yyyy"_s;
    return u"UYARI : "_s + basla.toString(kisa) + u" ile "_s + bitis.toString(kisa)
        + u" tarihli Cari Bakiyeler gösteriliyor. Bu durum cari hesap bakiyelerin yanlış çıkmasına neden olabilir."_s;
}

// Two columns and the text "ali" joined with OR give one bracketed group with two LIKE tests, and
// %ali% is appended to params twice. The outer brackets keep the OR from loosening the conditions
// the caller has already written. The caller must put the returned text at the matching place in
// its statement, since params may already hold values.
QString fnk_AramaMetinKosulu(const QString& metin, const QStringList& kolonlar, bool veya, QVariantList& params)
{
    if (metin.isEmpty())
        return {};
    // A column is written into the statement: only a plain identifier is one.
    static const QRegularExpression kimlik(u"^[A-Za-z_][A-Za-z0-9_.]*$"_s);
    QStringList parcalar;
    const QString desen = u"%"_s + likeEscape(metin) + u"%"_s;
    for (const QString& k : kolonlar) {
        // Skipped before either list grows, so the number of question marks and of values stays
        // equal.
        if (!kimlik.match(k).hasMatch())
            continue;
        parcalar << u" ("_s + k + u") LIKE ?"_s + likeEscapeClause() + u" "_s;
        params << desen;
    }
    // With no usable column the text filters nothing, the same as an empty search.
    if (parcalar.isEmpty())
        return {};
    return u" AND ("_s + parcalar.join(veya ? u" OR "_s : u" AND "_s) + u") "_s;
}

QString fnk_AramaAlanlariKosulu(const QString& metin, const QStringList& alanlar,
    const QList<TCariAramaAlani>& tablo, const QString& baglac, QVariantList& params, const QStringList& ekKolonlar)
{
    // Ticked fields in the box's order, then the columns named outside it.
    QStringList kolonlar;
    for (const TCariAramaAlani& a : tablo)
        if (alanlar.contains(a.deger))
            kolonlar << a.kolon;
    kolonlar << ekKolonlar;
    // "or" in any case and with spaces around it counts; anything else, an empty text included,
    // joins with AND.
    const bool veya = baglac.trimmed().compare(u"OR"_s, Qt::CaseInsensitive) == 0;
    return fnk_AramaMetinKosulu(metin, kolonlar, veya, params);
}

QString fnk_CariAramaMetinKosulu(
    const QString& metin, const QStringList& alanlar, const QString& baglac, QVariantList& params)
{
    // Values the table does not know are passed on as column names and still have to pass the
    // identifier test in fnk_AramaMetinKosulu.
    QStringList disarida;
    for (const QString& d : alanlar)
        if (fnk_CariAramaKolonu(d) == d)
            disarida << d;
    return fnk_AramaAlanlariKosulu(metin, alanlar, fnk_CariAramaAlanlari(), baglac, params, disarida);
}

namespace {

// The account search and the cashier list's search are one statement over different sums.
TCariAramaSorgu aramaSorgusu(const QString& kolonListesi, const TCariAramaSecenek& s, bool kasiyerSatislari)
{
    TCariAramaSorgu q;
    const QString p = AktifTabloOnEki;

    // Which cards: live accounts, then the typed text and the options.
    QString kart = kasiyerSatislari ? u"tblMAIN.CARIHESAPTURID=1 AND tblMAIN.KASIYER_MODUACIK=#True"_s
        : s.kasiyerModu               ? u"tblMAIN.KASIYER_MODUACIK=#True"_s
                                      : u"tblMAIN.CARIHESAPTURID="_s + QString::number(s.personel ? 1 : s.kartTuru);
    kart += u" AND tblMAIN.SILINDI<>#True "_s;
    QVariantList kartParams;
    bool daraltilmis = false; // fewer cards than every current account
    // The personnel branch ignores a ticked value its table does not have, while the account
    // branch treats it as a column name.
    const QString metin = s.personel
        ? fnk_AramaAlanlariKosulu(s.aramaMetni, s.alanlar, fnk_PersonelAramaAlanlari(), s.baglac, kartParams)
        : fnk_CariAramaMetinKosulu(s.aramaMetni, s.alanlar, s.baglac, kartParams);
    // The flag reports that a text condition really went in; typed text without a usable column
    // leaves it false.
    if (!metin.isEmpty()) {
        kart += metin;
        q.metinKosuluVar = daraltilmis = true;
    }
    if (s.cariId > 0) {
        // One card by its id, retired and transfer accounts included.
        kart += u"and tblMAIN.CARIID=? "_s;
        kartParams << s.cariId;
        daraltilmis = true;
    } else {
        // The options switch rather than widen: with eskiCari set, only retired cards are listed,
        // without it only the others. Transfer accounts work the same way, except that personnel
        // cards are not tested for them.
        kart += s.eskiCari ? u"and tblMAIN.ESKICARI=#True "_s : u"and tblMAIN.ESKICARI=#False "_s;
        if (!s.personel)
            kart += s.devirCari ? u"and tblMAIN.DEVIRCARIHESABI=#True "_s : u"and tblMAIN.DEVIRCARIHESABI=#False "_s;
        if (s.sikKullanilan)
            kart += u"and tblMAIN.SIKKULLANILAN=#True "_s;
        daraltilmis = daraltilmis || s.eskiCari || s.devirCari || s.sikKullanilan;
    }
    // This also applies to a search by id, so the card is found only if it is in the chosen group.
    if (s.grupId == -1) {
        kart += u"and tblMAIN.GRUP_ID1=0 "_s;
        daraltilmis = true;
    } else if (s.grupId != 0) {
        kart += u"and tblMAIN.GRUP_ID1=? "_s;
        kartParams << s.grupId;
        daraltilmis = true;
    }

    // The balance rows summed per card and currency first, then joined to the cards: the same rows
    // as grouping the joined journal by every card column, without sorting a million joined rows.
    // Every card gives at least one row, so without a filter on the sums the first n rows in title
    // order come from the first n cards in that order: only their rows are summed. Otherwise, when
    // the cards are narrowed down, only theirs (both through the CARIID index).
    const int n = qMax(1, s.sonucSayisi);
    // A filter on the sums rules out the first-n shortcut. With n = 50 and only debit balances
    // wanted, the first 50 cards by title might all be at zero, and the list would come out empty
    // although later cards match.
    const bool toplamaSuzgeci = s.bakiyeDurum != 0 || (!s.paraBirimi.isEmpty() && s.paraBirimi != u"-"_s);
    // The cashier variant reads invoice headers of kind 6 and puts net and paid amounts under the
    // names used for debit and credit, so the join and the balance conditions below need no second
    // form.
    QString bakiye = kasiyerSatislari
        ? u"SELECT CARIID, PARABIRIMID, SUM(CALC_NETTUTAR) AS HSB_B, SUM(CALC_ODENENTUTAR) AS HSB_A, "_s
          u"SUM(CALC_NETTUTAR-CALC_ODENENTUTAR) AS HSB_F FROM "_s
            + p + u"FATURABASLIK WHERE SILINDI<>#True AND HAREKETTURKODU=6"_s
        : u"SELECT CARIID, PARABIRIMID, SUM(BORC) AS HSB_B, SUM(ALACAK) AS HSB_A, "_s
          u"SUM(BORC-ALACAK) AS HSB_F FROM "_s
            + p + u"CARIHAREKET WHERE "_s
            + (s.personel ? u"SILINDI<>#True AND HAREKETTURKODU=50"_s : fnk_BakiyeSatiriKosulu());
    // The dates limit the summed rows, not the cards: a card without movement in the range stays
    // in the list with zeros, unless a filter on the sums removes it.
    if (s.tarihFiltre)
        bakiye += u" AND "_s + veriseti::gunAraligi(u"TARIH"_s, s.basla, s.bitis);
    if (!toplamaSuzgeci) {
        // This order must stay the same as the start of the outer ORDER BY, CARIID as tie-breaker
        // included. If they differed, a listed card could be missing from the sums and show 0 in
        // place of its balance. With n = 2 and a first card in two currencies, two cards are
        // summed and the outer TOP keeps the first card's two rows.
        bakiye += u" AND CARIID IN (SELECT TOP "_s + QString::number(n) + u" tblMAIN.CARIID FROM "_s + p
            + u"ChKart AS tblMAIN WHERE "_s + kart + u" ORDER BY tblMAIN.UNVAN ASC, tblMAIN.CARIID)"_s;
        q.params << kartParams;
    } else if (daraltilmis) {
        // Reached only with a filter on the sums. If the cards are not narrowed down either, no
        // subselect is added and the journal is summed for all accounts.
        bakiye += u" AND CARIID IN (SELECT tblMAIN.CARIID FROM "_s + p + u"ChKart AS tblMAIN WHERE "_s + kart + u")"_s;
        q.params << kartParams;
    }
    bakiye += u" GROUP BY CARIID, PARABIRIMID"_s;

    // The CASE expressions turn the NULL of a card without balance rows into 0.0. The group name
    // is a subselect, so a card without a group still appears.
    QString sql = u"SELECT TOP "_s + QString::number(n) + u" "_s + kolonListesi + u", "_s + kSatirSonu
        + u"tblCHARBAKIYE.PARABIRIMID AS JNCBky_PARABIRIMID, "_s + kSatirSonu + u"(SELECT GRUPADI FROM "_s + p
        + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 AND tblGruplar.GRUP_TURKODU="_s
        + sqlLiteral(s.personel ? u"PersonelGrup_1"_s : s.grupTuru, DBConnInfo.Db_Type) + u") AS HSB_GRUPADI, "_s
        + kSatirSonu
        + u"CASE WHEN tblCHARBAKIYE.HSB_B IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_B END AS HSB_Borc, "_s
          u"CASE WHEN tblCHARBAKIYE.HSB_A IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_A END AS HSB_Alacak "_s
        + (kasiyerSatislari
                ? u", CASE WHEN tblCHARBAKIYE.HSB_B IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_B END AS HSB_CALC_NETTUTAR, "_s
                  u"CASE WHEN tblCHARBAKIYE.HSB_A IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_A END AS HSB_CALC_ODENENTUTAR "_s
                : QString())
        + kSatirSonu + u"FROM "_s + p + u"ChKart AS tblMAIN LEFT JOIN ("_s + bakiye
        + u") AS tblCHARBAKIYE ON tblCHARBAKIYE.CARIID=tblMAIN.CARIID"_s + kSatirSonu + u" WHERE "_s + kart
        + kSatirSonu;
    q.params << kartParams;

    // The test is on the joined side, so a card without rows in that currency drops out, even when
    // zero balances are asked for.
    if (!s.paraBirimi.isEmpty() && s.paraBirimi != u"-"_s) {
        sql += u"and (tblCHARBAKIYE.PARABIRIMID=?) "_s;
        q.params << s.paraBirimi;
    }
    sql += fnk_BakiyeDurumKosulu(s.bakiyeDurum);
    sql += kSatirSonu + u"ORDER BY tblMAIN.UNVAN ASC, tblMAIN.CARIID, tblCHARBAKIYE.PARABIRIMID"_s;
    q.sql = sql;
    return q;
}

} // namespace

TCariAramaSorgu fnk_CariAramaSorgusu(const QString& kolonListesi, const TCariAramaSecenek& s)
{
    return aramaSorgusu(kolonListesi, s, false);
}

TCariAramaSorgu fnk_KasiyerSatisAramaSorgusu(const QString& kolonListesi, const TCariAramaSecenek& s)
{
    return aramaSorgusu(kolonListesi, s, true);
}

// The first four fields exist only as aliases in the search statement, hence the tag; the CALC_
// fields are worked out from two of them. On a row of the cashier statement, where those hold net
// and paid, 200 against 150 shows as a debit balance of 50.
void fnk_AramaBakiyeAlanlariKur(db::RowSet& arama)
{
    ekKolonEkle(arama, u"JNCBky_PARABIRIMID"_s, db::FieldType::String, 20);
    ekKolonEkle(arama, u"HSB_GRUPADI"_s, db::FieldType::String, 100);
    ekKolonEkle(arama, u"HSB_Borc"_s, db::FieldType::Float);
    ekKolonEkle(arama, u"HSB_Alacak"_s, db::FieldType::Float);
    hesapAlaniEkle(arama, u"CALC_BORCBAKIYESI"_s, db::FieldType::Float);
    hesapAlaniEkle(arama, u"CALC_ALACAKBAKIYESI"_s, db::FieldType::Float);
    hesapAlaniEkle(arama, u"CALC_BAKIYEDURUM"_s, db::FieldType::String, 50);
    arama.onCalcFields = [](db::RowSet& r) {
        siniflaAlanlara(r, u"HSB_Borc"_s, u"HSB_Alacak"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s,
            u"CALC_BAKIYEDURUM"_s);
    };
}

// The journal is read without the card table, so rows of retired and transfer accounts count as
// well. Kind 50 is left out here, unlike in fnk_BakiyeSatiriKosulu, which keeps salary rows out of
// the grand totals.
QString fnk_CariTopBakiyeSorgusu()
{
    return u"SELECT tblMAIN.PARABIRIMID, "_s + TFonkDB::fnk_Sum_SQL(u"tblMAIN.Borc"_s) + u" AS topBORC, "_s
        + TFonkDB::fnk_Sum_SQL(u"tblMAIN.Alacak"_s) + u" AS topALACAK "_s + kSatirSonu + u"FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET AS tblMAIN "_s + kSatirSonu
        + u"WHERE tblMAIN.CARIID>0 AND tblMAIN.SILINDI=#False AND tblMAIN.HareketTurKodu NOT IN (3,7,50) "_s
          u"AND tblMAIN.HareketTurKodu<100 "_s
        + kSatirSonu + u"GROUP BY tblMAIN.PARABIRIMID"_s;
}

void fnk_TopBakiyeAlanlariKur(db::RowSet& toplam)
{
    veriAlaniEkle(toplam, u"PARABIRIMID"_s, db::FieldType::String, 20);
    veriAlaniEkle(toplam, u"topBORC"_s, db::FieldType::Float);
    veriAlaniEkle(toplam, u"topALACAK"_s, db::FieldType::Float);
    hesapAlaniEkle(toplam, u"CALC_TOPBORCBKY"_s, db::FieldType::Float);
    hesapAlaniEkle(toplam, u"CALC_TOPALACAKBKY"_s, db::FieldType::Float);
    // The empty last name skips the state text, for which this result declares no field. Debit and
    // credit are netted per currency over the accounts together: 1000 against 400 gives a single
    // debit balance of 600.
    toplam.onCalcFields = [](db::RowSet& r) {
        siniflaAlanlara(r, u"topBORC"_s, u"topALACAK"_s, u"CALC_TOPBORCBKY"_s, u"CALC_TOPALACAKBKY"_s, {});
    };
}
