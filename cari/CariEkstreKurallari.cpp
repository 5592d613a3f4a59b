// The account statement's rules: see CariEkstreKurallari.h.
#include "cari/CariEkstreKurallari.h"

#include "cari/CariBakiye.h"
#include "cari/CariHarEkleKurallari.h"
#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/RecordKey.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

using T = db::FieldType;

db::Field* alan(const db::RowSet& r, const QString& ad)
{
    return r.fieldByName(ad);
}

// The card columns shared by the account list and the single card. A column added here enters the
// select lists of both, so it has to exist in the card table.
void kartKolonlari(db::RowSet& r)
{
    // CARIID is the key and the one AutoInc column of this group; the others are plain integers.
    for (const char16_t* ad : { u"GRUP_ID1", u"CARIID", u"CARIHESAPTURID", u"CARI_ICON_INDEX", u"ANACARIID" })
        alanEkle(r, QString::fromUtf16(ad), ad == std::u16string_view(u"CARIID") ? T::AutoInc : T::Integer);
    for (const char16_t* ad : { u"ESKICARI", u"SIKKULLANILAN", u"SILINDI" })
        alanEkle(r, QString::fromUtf16(ad), T::Boolean);
    for (const char16_t* ad : { u"UNVAN", u"ADRES1", u"SEHIR1", u"ILCE1", u"CHKODUTXT", u"TEL1", u"TEL2", u"TEL3",
             u"TEL4", u"VERGIDAIRESI", u"VERGINO", u"TCKIMLIK", u"YETKILI", u"URLRESIM1", u"OZELKOD1", u"OZELKOD2",
             u"OZELKOD3", u"EPOSTA", u"EKACIKLAMA", u"MERSISNO", u"HIZMETNO", u"TICSICILNO", u"WEBSITESI", u"ADI",
             u"SOYADI", u"BANKAADI_SUBE", u"BANKA_IBAN", u"BANKA_HESAPNO" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 250);
}

} // namespace

// ---- the account list

void fnk_EkstreCariAlanlariKur(db::RowSet& r)
{
    // Card columns come first, then the three the statement writes itself. Those carry tag 1,
    // which keeps them out of the generated list; otherwise they would be asked of the card table.
    kartKolonlari(r);
    alanEkle(r, u"JNCBky_PARABIRIMID"_s, T::String, 20, 1);
    alanEkle(r, u"HSB_GRUPADI"_s, T::String, 100, 1);
    alanEkle(r, u"HSB_KalanBKY"_s, T::Float, 0, 1);
    alanEkle(r, u"CALC_BAKIYEDURUM"_s, T::String, 50, 0, db::FieldKind::Calculated);
    // HSB_KalanBKY is already debit minus credit, so it goes in as the debit against a credit of
    // 0: 250 gives "BORÇLU" and -250 gives "ALACAKLI".
    r.onCalcFields = [](db::RowSet& s) {
        // Rounded to the kuruş, so a float residue is "-".
        s.fieldByName(u"CALC_BAKIYEDURUM"_s)
            ->setValue(fnk_BakiyeSinifla(s.fieldByName(u"HSB_KalanBKY"_s)->asFloat(), 0).durum);
    };
}

// Builds the account list with each card's balance in the company's currency. The card condition
// is written once as text and used in the outer WHERE and, without a balance filter, also inside
// the sum. Values are bound by position, so params must grow in the order the question marks
// appear in the final text.
TSorgu fnk_EkstreCariSorgusu(const QString& kolonListesi, const TEkstreCariArama& a)
{
    const QString p = AktifTabloOnEki;
    // At least one row is asked for: a count of 0 or below becomes TOP 1.
    const QString n = QString::number(qMax(1, a.sonucSayisi));
    // Which cards: the one asked for, else the live accounts of the typed text and the options.
    QString kart;
    // Kept apart from q.params because the condition may appear twice, and its values must then be
    // added twice.
    QVariantList kartParams;
    // An id overrides the other card conditions, so a retired, deleted or personnel card is found
    // as well.
    if (a.cariId > 0) {
        kart = u"tblMAIN.CARIID=? "_s;
        kartParams << a.cariId;
    } else {
        // The text condition adds its patterns to kartParams here, before the group id below,
        // matching their order in the text.
        kart = (a.personel ? u"tblMAIN.CARIHESAPTURID=1 "_s : u"tblMAIN.CARIHESAPTURID=0 "_s)
            + u"and tblMAIN.SILINDI<>#True "_s
            + (a.personel ? fnk_AramaAlanlariKosulu(
                                a.aramaMetni, a.alanlar, fnk_PersonelAramaAlanlari(), a.baglac, kartParams)
                          : fnk_CariAramaMetinKosulu(a.aramaMetni, a.alanlar, a.baglac, kartParams));
        // A list shows either retired or current cards, never both; the transfer-account option
        // works the same way.
        kart += a.eskiCari ? u"and tblMAIN.ESKICARI=#True "_s : u"and tblMAIN.ESKICARI=#False "_s;
        kart += a.devirCari ? u"and tblMAIN.DEVIRCARIHESABI=#True "_s : u"and tblMAIN.DEVIRCARIHESABI=#False "_s;
        if (a.sikKullanilan)
            kart += u"and tblMAIN.SIKKULLANILAN=#True "_s;
        // 0 leaves the group out; any other value is compared with GRUP_ID1 as it stands.
        if (a.grupId != 0) {
            kart += u"and tblMAIN.GRUP_ID1=? "_s;
            kartParams << a.grupId;
        }
    }

    // Every card gives one row, so without a filter on the sums the list is the first n cards in
    // title order: only their rows are summed, not the whole journal's.
    TSorgu q;
    // Restricting the sum to one currency gives at most one row per card, so the LEFT JOIN below
    // cannot repeat a card.
    QString bakiye = u"SELECT CARIID, PARABIRIMID, SUM(BORC-ALACAK) AS HSB_F FROM "_s + p + u"CARIHAREKET WHERE "_s
        + fnk_BakiyeSatiriKosulu() + u" AND PARABIRIMID=?"_s;
    // This question mark comes first in the text. With group 7, no typed text and no balance
    // filter, params end as the currency, 7, 7.
    q.params << a.sirketParaBirimi;
    // With a balance filter the first n matching cards are not known before the sums are, so the
    // sum is not narrowed this way then.
    if (a.bakiyeDurum == 0) {
        // The TOP count, condition and order must equal those of the outer statement. If they
        // differed, a listed card could fall outside the inner choice and show 0 despite having
        // rows.
        bakiye += u" AND CARIID IN (SELECT TOP "_s + n + u" tblMAIN.CARIID FROM "_s + p + u"ChKart AS tblMAIN WHERE "_s
            + kart + u"ORDER BY tblMAIN.Unvan ASC, tblMAIN.CARIID)"_s;
        q.params << kartParams;
    } else if (a.cariId > 0) {
        // With a balance filter on a single card the id alone narrows the sum, bound between the
        // currency and the outer condition's value.
        bakiye += u" AND CARIID=?"_s;
        q.params << a.cariId;
    }
    // A card without rows in that currency gets null from the join, and the CASE turns it into
    // 0.0. The group kind in the inner select follows the personnel option, as the card kind does.
    q.sql = u"SELECT TOP "_s + n + u" "_s + kolonListesi + u", "_s + kCrLf
        + u"tblCHARBAKIYE.PARABIRIMID AS JNCBky_PARABIRIMID, "_s + kCrLf + u"(SELECT GRUPADI FROM "_s + p
        + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 AND tblGruplar.GRUP_TURKODU="_s
        + (a.personel ? u"\"PersonelGrup_1\") "_s : u"\"CariGrup_1\") "_s) + u"AS HSB_GRUPADI, "_s
        + kCrLf + u"CASE WHEN tblCHARBAKIYE.HSB_F IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_F END AS HSB_KalanBKY "_s
        + kCrLf + u"FROM "_s + p + u"ChKart AS tblMAIN LEFT JOIN ("_s + bakiye
        + u" GROUP BY CARIID, PARABIRIMID) AS tblCHARBAKIYE ON tblCHARBAKIYE.CARIID=tblMAIN.CARIID"_s + kCrLf
        + u"WHERE "_s + kart + fnk_BakiyeDurumKosulu(a.bakiyeDurum) + kCrLf
        + u"Order BY tblMAIN.Unvan ASC, tblMAIN.CARIID "_s;
    // The outer WHERE stands after the joined sum in the text, so its values go last.
    q.params << kartParams;
    return q;
}

bool fnk_EkstreCariAc(db::Dataset& d, const TEkstreCariArama& a)
{
    // The select list is generated from the fields of d, so fnk_EkstreCariAlanlariKur has to run
    // before this.
    return veriseti::ac(d, fnk_EkstreCariSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

void fnk_EkstreKartAlanlariKur(db::RowSet& r)
{
    kartKolonlari(r);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"POSTAKODU"_s, T::String, 20);
}

// Loads the card by id alone: no condition on SILINDI or ESKICARI, so the heading of a deleted or
// retired account can still be read.
bool fnk_EkstreKartAc(db::Dataset& d, int cariId)
{
    TSorgu q;
    q.sql = u"Select TOP 1 "_s + fnk_SQLAlanListesi(d, u"tblMAIN"_s) + u" from "_s + AktifTabloOnEki
        + u"CHKART tblMAIN "_s + kCrLf + u"WHERE CARIID=? "_s;
    q.params << cariId;
    return veriseti::ac(d, q);
}

// ---- the statement

QList<std::pair<QString, int>> fnk_EkstreOdemeSekilleri()
{
    // Captions with the codes ekstreKosulu compares with OdemeKodu. -1 means no condition, because
    // any code below 0 is skipped there.
    return { { u"Tümü"_s, -1 }, { u"AÇIK HESAP"_s, 0 }, { u"KASA - PEŞİN"_s, 1 }, { u"BANKA"_s, 2 },
        { u"KREDİ KARTI (POS)"_s, 3 }, { u"VİRMAN - CİRO"_s, 10 } };
}

void fnk_EkstreHareketAlanlariKur(db::RowSet& r)
{
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    for (const char16_t* ad : { u"CARIID", u"KASABANKAID", u"HAREKETTURKODU", u"ISLEMKODU", u"ODEMEKODU" })
        alanEkle(r, QString::fromUtf16(ad), T::Integer);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"BORC"_s, T::Float);
    alanEkle(r, u"ALACAK"_s, T::Float);
    alanEkle(r, u"VADETARIHI"_s, T::DateTime);
    alanEkle(r, u"KASABANKAADI"_s, T::String, 70);
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"TUTAR"_s, T::Float);
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"GUNONCEUYAR"_s, T::Integer);
    for (const char16_t* ad : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 50);
    alanEkle(r, u"EKACIKLAMA1"_s, T::String, 225);
    alanEkle(r, u"EKACIKLAMA2"_s, T::String, 225);
    alanEkle(r, u"SAAT"_s, T::DateTime);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanEkle(r, u"STOKID"_s, T::Integer);
    alanEkle(r, u"DEPOID"_s, T::Integer);
    alanEkle(r, u"ODEMETARIHI"_s, T::DateTime);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    for (const char16_t* ad : { u"BAGLI_CARIHAREKETID", u"BAGLI_ODENENFATURAID", u"FATURAID", u"IRSALIYEID",
             u"SIPARISID", u"BAGLI_FATURAID", u"CIROANAHAREKETID" })
        alanEkle(r, QString::fromUtf16(ad), T::Integer);
    alanEkle(r, u"HAREKETTURKODUTXT"_s, T::String, 50);
    for (const char16_t* ad : { u"STOKKODUTXT", u"BARKOD", u"STOKADI", u"STOKBIRIM", u"STOKBIRIMKODU" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 100);
    alanEkle(r, u"MIKTAR"_s, T::Float);
    alanEkle(r, u"BFIYAT"_s, T::Float);
    // Tag 1 again: the value comes from fnk_IadeFaturasiSecimi, which fnk_EkstreSorgusu adds after
    // the generated columns.
    alanEkle(r, kIadeFaturasiAlani, T::Boolean, 0, 1);
}

namespace {

// The statement's conditions after "WHERE"; its values go to `params`.
QString ekstreKosulu(const TEkstreArama& a, QVariantList& params)
{
    // The text names the alias tblMAIN throughout, so a statement using it must give CARIHAREKET
    // that alias. Each bound value is appended at the moment its question mark is written.
    QString kosul = u" WHERE tblMAIN.SILINDI<>#True and tblMAIN.CARIID=? "_s;
    params << a.cariId;
    kosul += fnk_HareketSuzgeci(a.paraBirimi, a.aciklama, a.tarih, params);
    if (a.vade.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.VADETARIHI"_s, a.vade.basla, a.vade.bitis) + u" "_s;
    if (a.hareketTuru >= 0) {
        // Compared as an expression, so that the account's index (CARIID) serves and not the
        // kind's, which a large journal holds tens of thousands of rows under.
        kosul += u"and (tblMAIN.HareketTurKodu+0=?) "_s;
        // A chosen kind replaces the exclusion below, so asking for kind 3 does list document
        // lines.
        params << a.hareketTuru;
    } else {
        // Without a chosen kind, document lines (3) and retail lines (7) stay out, as they do in
        // the balances; listing them would make the rows disagree with the totals.
        kosul += u"and (tblMAIN.HareketTurKodu NOT IN (3,7) )"_s;
    }
    // Applies to a chosen kind as well, so asking for a kind of 100 or more returns nothing.
    kosul += kCrLf + u"and (tblMAIN.HareketTurKodu < 100) "_s;
    // 0 is a real code ("AÇIK HESAP"), so the test is for a negative value and not for zero.
    if (a.odemeKodu >= 0) {
        kosul += u"and (tblMAIN.OdemeKodu=?) "_s;
        params << a.odemeKodu;
    }
    return kosul;
}

} // namespace

TSorgu fnk_EkstreSorgusu(const QString& kolonListesi, const TEkstreArama& a)
{
    TSorgu q;
    // Built first because it fills q.params; the select part before it in the text adds no values
    // of its own.
    const QString kosul = ekstreKosulu(a, q.params);
    q.sql = u"Select "_s + kolonListesi + u", "_s + fnk_IadeFaturasiSecimi(AktifTabloOnEki) + kCrLf + u"from "_s
        + AktifTabloOnEki + u"CARIHAREKET tblMAIN"_s
        + kCrLf + kosul + kCrLf
        // Within a day a payment made against a document follows the day's other rows, so it never
        // comes before the document it pays, whose posting row may be written after the payment (a
        // sale paid at the counter and then turned into an invoice). The id orders the rest.
        + u" ORDER BY tblMAIN.TARIH ASC, CASE WHEN tblMAIN.BAGLI_ODENENFATURAID<>0 THEN 1 ELSE 0 END ASC, "
          "tblMAIN.CARIHAREKETID ASC "_s;
    return q;
}

bool fnk_EkstreAc(db::Dataset& d, const TEkstreArama& a)
{
    return veriseti::ac(d, fnk_EkstreSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

// ---- the invoice lines of the detailed reports

void fnk_EkstreFatKalemAlanlariKur(db::RowSet& r)
{
    // Unlike the computed columns of the account list, the CALC_ columns here are ordinary Float
    // fields, and no calculation handler is set for them.
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    for (const char16_t* ad : { u"FATURAID", u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"STOKID", u"DEPOID" })
        alanEkle(r, QString::fromUtf16(ad), T::Integer);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    for (const char16_t* ad : { u"STOKKODUTXT", u"BARKOD", u"STOKBIRIM", u"STOKBIRIMKODU", u"DEPOADI" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 100);
    alanEkle(r, u"STOKADI"_s, T::String, 255);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"KDVDAHIL"_s, T::Boolean);
    for (const char16_t* ad : { u"MIKTAR", u"BFIYAT", u"KDVORAN", u"KDVTUTAR", u"ISKORAN1", u"ISKORAN2", u"ISKORAN3",
             u"TUTAR", u"BORC", u"ALACAK", u"CALC_BRM_ISKTUTAR", u"CALC_GIRENSTOKMIK", u"CALC_CIKANSTOKMIK",
             u"CALC_GIRENSTOKTUTAR", u"CALC_CIKANSTOKTUTAR", u"CALC_GIRENSTOKTUTAR_KDVSIZ",
             u"CALC_CIKANSTOKTUTAR_KDVSIZ", u"CALC_GIREN_KDVTUTAR", u"CALC_CIKAN_KDVTUTAR", u"CALC_GIREN_TOPISK",
             u"CALC_CIKAN_TOPISK", u"CALC_BFIYAT_KDVHARIC", u"CALC_BFIYAT_KDVHARIC_ISKHARIC", u"CALC_BFIYAT_KDVDAHIL",
             u"CALC_TOP_KALEMISK", u"CALC_TOP_GENELISK", u"CALC_TOPISKONTOTUTAR", u"CALC_TOPKDVTUTAR",
             u"CALC_TOPKDVTUTAR_BRUT", u"CALC_TOPTEVKIFATTUTAR", u"CALC_TOPFIYAT_KDVHARIC", u"CALC_TOPFIYAT_KDVDAHIL",
             u"CALC_ARATOPLAM", u"CALC_EKVERGITOPTUTAR", u"CALC_VERGIMATRAHI" })
        alanEkle(r, QString::fromUtf16(ad), T::Float);
}

TSorgu fnk_EkstreFatKalemSorgusu(const QString& kolonListesi, const TEkstreArama& a)
{
    // One load for the whole statement: the report pairs each posting row with its invoice's lines.
    TSorgu q;
    // The same conditions as the statement itself, so the reports get lines for exactly the
    // invoices its rows point to. A change in ekstreKosulu changes both.
    const QString kosul = ekstreKosulu(a, q.params);
    // The inner select collects BAGLI_FATURAID from the statement's rows, and the outer one
    // fetches the kind 3 lines carrying that FATURAID. 0 means no invoice and is excluded on both
    // sides; otherwise unlinked rows would match each other. The result is ordered by invoice, so
    // the lines of one invoice stand together.
    q.sql = u"Select "_s + kolonListesi + u" From "_s + AktifTabloOnEki + u"CARIHAREKET tblFAT"_s + kCrLf
        + u"Where  tblFAT.SILINDI<>#True   AND tblFAT.HAREKETTURKODU=3 and tblFAT.FATURAID<>0 and tblFAT.FATURAID IN "_s
        + u"(Select tblMAIN.BAGLI_FATURAID from "_s + AktifTabloOnEki + u"CARIHAREKET tblMAIN"_s + kCrLf + kosul
        + u"and tblMAIN.BAGLI_FATURAID<>0) "_s + kCrLf + u"ORDER BY tblFAT.FATURAID ASC, tblFAT.CARIHAREKETID ASC "_s;
    return q;
}

bool fnk_EkstreFatKalemAc(db::Dataset& d, const TEkstreArama& a)
{
    return veriseti::ac(d, fnk_EkstreFatKalemSorgusu(fnk_SQLAlanListesi(d, u"tblFAT"_s), a));
}

// ---- the balance summary

TMutabakatBakiyesi fnk_MutabakatBakiyesi(double oncekiBorc, double oncekiAlacak, double aralikBorc, double aralikAlacak)
{
    // In whole kuruş, so that binary noise around 0.1 never decides.
    const double m = fnk_Kurus((oncekiBorc - oncekiAlacak) + (aralikBorc - aralikAlacak));
    // The limit itself still counts as settled: 0.10 gives "-", 0.11 gives "BORÇLU". With 100 and
    // 40 before the period and 20 and 30 within it, m is 60 - 10 = 50, a debt.
    if (m > 0.1)
        return { m, u"BORÇLU"_s };
    // A credit is returned as a positive amount, and the word carries the side. It is "ALACAK"
    // here, not the "ALACAKLI" of fnk_BakiyeSinifla.
    if (m < -0.1)
        return { -m, u"ALACAK"_s };
    // The null value leaves the amount empty on the form instead of showing 0.
    return { QVariant(), u"-"_s };
}

// Extends the common summary with the agreement balance. The common columns and their handler must
// be set up first, because the handler is wrapped below.
void fnk_EkstreBakiyeAlanlariKur(db::RowSet& ozet)
{
    fnk_BakiyeOzetAlanlariKur(ozet);
    alanEkle(ozet, u"CALC_MTBKT_BAKIYE"_s, T::Float, 0, 0, db::FieldKind::Calculated);
    alanEkle(ozet, u"CALC_MTBKT_BAKIYEDURUM"_s, T::String, 50, 0, db::FieldKind::Calculated);
    // A dataset holds one handler. The earlier one is copied and called first; replacing it
    // outright would leave the common computed fields, such as CALC_BAKIYEDURUM, empty.
    auto ozetHesabi = ozet.onCalcFields;
    ozet.onCalcFields = [ozetHesabi](db::RowSet& r) {
        if (ozetHesabi)
            ozetHesabi(r);
        const auto f = [&](const QString& ad) { return r.fieldByName(ad)->asFloat(); };
        // The sum of what came before the period and what fell within it is the balance at the
        // period's end. Without a date window these four columns are 0, so the result is empty
        // with "-".
        const TMutabakatBakiyesi m = fnk_MutabakatBakiyesi(
            f(u"ONCEKI_BORC"_s), f(u"ONCEKI_ALACAK"_s), f(u"TARIHARALIK_BORC"_s), f(u"TARIHARALIK_ALACAK"_s));
        r.fieldByName(u"CALC_MTBKT_BAKIYE"_s)->setValue(m.bakiye);
        r.fieldByName(u"CALC_MTBKT_BAKIYEDURUM"_s)->setValue(m.durum);
    };
}

// ---- typing in the grid

bool fnk_EkstreSatiriDuzenlenir(
    int hareketTurKodu, int odemeKodu, int bagliCariHareketId, int bagliOdenenFaturaId, int ciroAnaHareketId)
{
    // Only a plain account entry may be typed over: the open-account payment code and no link to
    // another row, invoice or endorsement. A row with payment code 1, or one that pays an invoice,
    // is refused, since a change here would not reach the record it belongs with.
    return hareketTurKodu == hareket::tur::CariHareket && odemeKodu == 0 && bagliCariHareketId == 0
        && bagliOdenenFaturaId == 0 && ciroAnaHareketId == 0;
}

// Reads the five deciding values from the current row and leaves the rule to the overload above.
bool fnk_EkstreSatiriDuzenlenir(const db::RowSet& har)
{
    if (!har.active())
        return false;
    // A row still being typed is the grid's own.
    if (har.state() == db::RowSet::State::Insert || har.isEmpty())
        return true;
    return fnk_EkstreSatiriDuzenlenir(alan(har, u"HAREKETTURKODU"_s)->asInteger(),
        alan(har, u"ODEMEKODU"_s)->asInteger(), alan(har, u"BAGLI_CARIHAREKETID"_s)->asInteger(),
        alan(har, u"BAGLI_ODENENFATURAID"_s)->asInteger(), alan(har, u"CIROANAHAREKETID"_s)->asInteger());
}

// Gives a freshly appended grid row its defaults. False means no account is chosen, and nothing
// has been written by then.
bool fnk_EkstreYeniSatir(db::RowSet& har, const TEkstreKarti& kart, const QString& sirketParaBirimi)
{
    if (kart.cariId <= 0)
        return false;
    // Taken once, so TARIH and SAAT keep the same day even if midnight passes between the lines.
    const QDateTime simdi = QDateTime::currentDateTime();
    alan(har, u"REF_NO"_s)->setValue(fnk_RefNoUret());
    alan(har, u"CARIID"_s)->setValue(kart.cariId);
    alan(har, u"UNVAN"_s)->setValue(kart.unvan);
    // A card whose currency is empty or blank falls back to the company's currency, the one the
    // account list sums.
    alan(har, u"PARABIRIMID"_s)->setValue(kart.paraBirimi.trimmed().isEmpty() ? sirketParaBirimi : kart.paraBirimi);
    alan(har, u"TARIH"_s)->setValue(QDateTime(simdi.date(), QTime(0, 0)));
    alan(har, u"SAAT"_s)->setValue(simdi);
    // Provisional zeros: fnk_EkstreKayitOncesi sets ISLEMKODU and TUTAR from whichever side is
    // filled.
    for (const char16_t* ad : { u"ISLEMKODU", u"ODEMEKODU", u"HAREKETTURKODU" })
        alan(har, QString::fromUtf16(ad))->setValue(0);
    for (const char16_t* ad : { u"BORC", u"ALACAK", u"TUTAR" })
        alan(har, QString::fromUtf16(ad))->setValue(0.0);
    // Set explicitly because a null is not "unequal to true" in SQL, and the statement's condition
    // SILINDI<>#True would then pass over the row.
    alan(har, u"SILINDI"_s)->setValue(false);
    return true;
}

// Checks the typed amounts, then derives the posting side, the amount and the document number.
// Each refusal shows its message and returns false before any field is changed, so the typed row
// stays as it was.
bool fnk_EkstreKayitOncesi(db::RowSet& har, const TEkstreKarti& kart)
{
    // Decided and stored in whole kuruş: a residue below a cent is 0, never a row of "0,00".
    const double borc = fnk_Kurus(alan(har, u"BORC"_s)->asFloat());
    const double alacak = fnk_Kurus(alan(har, u"ALACAK"_s)->asFloat());
    // Negatives go first, since the later checks count on both values being 0 or more: -5 and 5
    // would otherwise pass as one credit with a sum of 0.
    if (borc < 0 || alacak < 0) {
        Dialogs::message(u"HATA: Tutar eksi olamaz. Lütfen tutarı kontrol edin."_s);
        return false;
    }
    if (borc > 0 && alacak > 0) {
        Dialogs::message(u"HATA: Bir satıra hem BORÇ hem ALACAK girilemez. Lütfen tek tarafa tutar girin."_s);
        return false;
    }
    // Works on the rounded values, so a typed 0.004 is refused as no amount.
    if (borc == 0 && alacak == 0) {
        Dialogs::message(u"HATA: Tutar Girilmemiş. Lütfen BORÇ veya ALACAK tutarını girin."_s);
        return false;
    }
    // One side is 0 by now, so the sum is simply the amount entered.
    if (const QString hata = fnk_TutarSinirHatasi(borc + alacak); !hata.isEmpty()) {
        Dialogs::message(hata);
        return false;
    }
    // The row takes the account of the open statement, whatever it held before; without a known
    // account its own values stay.
    if (kart.cariId > 0) {
        alan(har, u"CARIID"_s)->setValue(kart.cariId);
        alan(har, u"UNVAN"_s)->setValue(kart.unvan);
    }
    // A debit of 150 gives ISLEMKODU Borc, BORC 150, ALACAK 0 and TUTAR 150; the other branch
    // mirrors this. The empty side is written as 0, so a null or an unrounded residue does not
    // stay in it.
    if (borc > 0) {
        alan(har, u"ISLEMKODU"_s)->setValue(hareket::islem::Borc);
        alan(har, u"BORC"_s)->setValue(borc);
        alan(har, u"ALACAK"_s)->setValue(0.0);
        alan(har, u"TUTAR"_s)->setValue(borc);
    } else {
        alan(har, u"ISLEMKODU"_s)->setValue(hareket::islem::Alacak);
        alan(har, u"BORC"_s)->setValue(0.0);
        alan(har, u"ALACAK"_s)->setValue(alacak);
        alan(har, u"TUTAR"_s)->setValue(alacak);
    }
    // Drawn after the checks, so a refused row does not take a number; a typed number is kept.
    if (alan(har, u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        alan(har, u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    fnk_RefNoVer(har);
    return true;
}

// To be called after the post, when the AutoInc CARIHAREKETID of a new row is known.
void fnk_EkstreKayitSonrasi(db::RowSet& har)
{
    // A typed row is a plain entry: it is logged as the entry form logs one.
    fnk_CariHarKayitLogu(alan(har, u"CARIHAREKETID"_s)->asInteger());
}

QString fnk_KaydetmeBasariliMesaji()
{
    return u"Kaydetme işlemi başarıyla gerçekleşti"_s;
}

// Turns the payment code of a row into words. A code without a case here, such as 3 or 10, gives
// an empty text.
QString fnk_OdemeKoduText(int odemeKodu)
{
    switch (odemeKodu) {
    case 0:
        return u"AÇIK HESAP"_s;
    case 1:
        return u"NAKİT"_s;
    case 2:
        return u"BANKA"_s;
    default:
        return {};
    }
}

// ---- printing

QList<TEkstreRaporu> fnk_EkstreRaporlari()
{
    // Caption, template and group of each choice. The group decides in fnk_EkstreRaporDegiskenleri
    // how the dates are passed; "Dekont Yazdır" has no template and stands in group 0.
    return {
        { u"1. Cari Borç Alacak Raporu"_s, u"cari\\char-carihareket-rapor-BA-1.fr3"_s, 1 },
        { u"2. Cari Borç Alacak Raporu"_s, u"cari\\char-carihareket-rapor-BA-2.fr3"_s, 1 },
        { u"3. Borç Alacak Raporu - Yatay"_s, u"cari\\char-carihareket-rapor-BA-yatay1.fr3"_s, 1 },
        { u"4. Borç Alacak Raporu - Yatay"_s, u"cari\\char-carihareket-rapor-BA-yatay2.fr3"_s, 1 },
        { u"1. Cari Hareket Raporu"_s, u"cari\\char-carihareket-rapor-1.fr3"_s, 1 },
        { u"2. Cari Hareket Raporu"_s, u"cari\\char-carihareket-rapor-2.fr3"_s, 2 },
        { u"3. Cari Hareket Raporu"_s, u"cari\\char-carihareket-rapor-3.fr3"_s, 2 },
        { u"Cari Hesap Raporu - Ayrıntılı"_s, u"cari\\char-carihareket_extre-ayrinti1.fr3"_s, 2, true },
        { u"Cari Hareket Raporu - Ayrıntılı"_s, u"cari\\char-carihareket_extre-ayrinti2.fr3"_s, 2, true },
        { u"Cari Mutabakat Formu"_s, u"cari\\char-mutabakat1.fr3"_s, 2, false, true },
        { u"Dekont Yazdır"_s, {}, 0 },
    };
}

void fnk_EkstreRaporDegiskenleri(
    report::Report& rapor, const TEkstreRaporu& r, const TTarihAraligi& aralik, const QString& ozetParaBirimi)
{
    // Group 2 needs its own treatment only when a period is set. In the other cases the common
    // routine sets the variables, the summary's currency included.
    if (r.grup != 2 || !aralik.filtre) {
        fnk_TarihDegiskenleriniKur(rapor, aralik, ozetParaBirimi);
        return;
    }
    // The second group's templates read the dates with a blank before the closing quote and keep
    // their own currency.
    rapor.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
    // The trailing blank is part of the value the templates expect, so it must not be trimmed.
    rapor.setTextVariable(u"TarihBasla"_s, aralik.basla.toString(u"dd.MM.yyyy"_s) + u" "_s);
    rapor.setTextVariable(u"TarihBitis"_s, aralik.bitis.toString(u"dd.MM.yyyy"_s) + u" "_s);
}

QString fnk_MutabakatTarihMesaji()
{
    return u"Kayıt Aralığı Seçilmemiş.\rArama > Tarih Filtreleme > Kayıt Tarih Aralığını işaretleyin"_s;
}
