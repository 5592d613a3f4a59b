// The stock-card search and the line lookup that fills a line being edited from the found card.
#include "core/posting/StokBul.h"

#include "core/ErrorU.h"
#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "core/posting/TeraziBarkod.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// The column order is a contract with kartOku, which reads by position: STOKID is 0 and
// BARKODUZUNLUK is 17. Adding or moving a column means changing both. The text ends in "from ", so
// the caller appends the table and the condition.
const QString kKartAlanlari
    = u"Select top 1 STOKID,STOKKODUTXT,BARKOD,STOKADI,STOKBIRIM,STOKBIRIMKODU,BARKODTURID,STOKTURKODU, "
      "ALISFIYAT1,SATISFIYAT1,PERK_SATISFIYAT,KDVORAN,BARKODMIKTARBOLEN,PARABIRIMID, "
      "KDVDAHILALISFIYAT,KDVDAHILSATISFIYAT,KDVDAHILPERKSATISFIYAT,BARKODUZUNLUK  from "_s;

// Needs a statement already standing on a row, as ilkKart ensures with next().
TStokKartBilgi kartOku(db::Statement& st)
{
    auto metin = [&st](int i) { return st.value(i).toString(); };
    auto sayi = [&st](int i) { return st.value(i).toDouble(); };
    TStokKartBilgi k;
    k.STOKID = st.value(0).toInt();
    k.STOKKODUTXT = metin(1);
    k.BARKOD = metin(2);
    k.STOKADI = metin(3);
    k.STOKBIRIM = metin(4);
    k.STOKBIRIMKODU = metin(5);
    k.BARKODTURID = st.value(6).toInt();
    k.STOKTURKODU = st.value(7).toInt();
    k.ALISFIYAT1 = sayi(8);
    k.SATISFIYAT1 = sayi(9);
    k.PERK_SATISFIYAT = sayi(10);
    k.KDVORAN = sayi(11);
    k.BARKODMIKTARBOLEN = sayi(12);
    k.PARABIRIMID = metin(13);
    k.KDVDAHILALISFIYAT = st.value(14).toInt() != 0;
    k.KDVDAHILSATISFIYAT = st.value(15).toInt() != 0;
    k.KDVDAHILPERKSATISFIYAT = st.value(16).toInt() != 0;
    k.BARKODUZUNLUK = st.value(17).toInt();
    return k;
}

// Runs one search text; the first row it gives, if any.
std::optional<TStokKartBilgi> ilkKart(db::Connection& c, const QString& sql, const QVariant& deger)
{
    // The searched value travels as a bound parameter, apart from the text, so quotes in a typed
    // name cannot alter the statement.
    auto st = c.query(fnk_SQL_Suz(sql, c.kind()), { deger });
    if (!st->next())
        return std::nullopt;
    return kartOku(*st);
}

// Shows the database-wait cursor while it lives (only where there is a screen to show it on).
class BeklemeImleci {
public:
    BeklemeImleci()
        : m_var(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_var)
            QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BeklemeImleci()
    {
        if (m_var)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time, popping one override more than was set.
    BeklemeImleci(const BeklemeImleci&) = delete;
    BeklemeImleci& operator=(const BeklemeImleci&) = delete;

private:
    // Decided once in the constructor, so setting and restoring the cursor stay paired.
    bool m_var;
};

void alanaYaz(db::RowSet& ds, const QString& alan, const QVariant& deger)
{
    // A field the row set does not have is skipped silently, so data sets with fewer columns can
    // use the same lookup.
    if (db::Field* f = ds.findField(alan))
        f->setValue(deger);
}

} // namespace

TStokArama fnk_StokKartAra(
    db::Connection& c, const QString& onEk, TAramaTuru tur, const QString& alan, const QString& aranan)
{
    TStokArama r;
    if (alan.isEmpty() && aranan.isEmpty())
        return r;
    // Declared outside the try so the handler can show the last text built when the error carries
    // none.
    QString sql;
    try {
        const QString tablo = onEk + u"StokKart"_s;
        const db::TableInfo* info = c.tableInfo(tablo);
        if (!info)
            throw db::DbError(u"Tablo bulunamadı: "_s + tablo);
        const int sutun = info->indexOf(alan);
        if (sutun < 0) {
            Dialogs::error(u"HATA: Stok kartında aranacak alan bulunamadı : "_s + alan);
            r.sonuc = TStokArama::Sonuc::Hata;
            return r;
        }
        // A column name cannot be a bound parameter and has to be joined into the text, so the
        // spelling comes from the table's own description and not from the caller.
        const QString kolon = info->columns[sutun].name;
        // From here on each early return means that no card matched.
        r.sonuc = TStokArama::Sonuc::Bulunamadi;
        // An empty text would match the cards that have no value in the column.
        if (aranan.isEmpty())
            return r;
        QVariant deger = aranan;
        // Text that is not a whole number cannot match an integer column: "12a" ends as Bulunamadi
        // without a query, while " 42 " is searched as 42.
        if (tur == TAramaTuru::ftInteger) {
            bool ok = false;
            deger = aranan.trimmed().toLongLong(&ok);
            if (!ok)
                return r;
        }
        const QString canli = tablo + u" Where SILINDI=False and ESKIStok=False "_s;
        sql = kKartAlanlari + canli + u"and "_s + kolon + u"=? Order By STOKID"_s;
        std::optional<TStokKartBilgi> kart = ilkKart(c, sql, deger);
        // The column name is compared in upper case, so its spelling in the database does not
        // matter.
        const bool barkodAramasi = tur == TAramaTuru::ftString && db::asciiUpper(kolon) == u"BARKOD"_s;
        if (!kart && barkodAramasi) {
            // Compares only the first BarkodUzunluk characters. A card with barcode 2800012 and
            // length 7 matches the label 2800012015006, and wins over a card with barcode 28000
            // and length 5. The lower limit on the length matters: at length 0 both sides would be
            // empty and the card would match any label.
            sql = kKartAlanlari + canli
                + u"and BarkodTurID=1 and BarkodUzunluk>2 "
                  "and LEFT(BARKOD,BarkodUzunluk)=LEFT(?,BarkodUzunluk) "
                  "Order By BarkodUzunluk DESC, STOKID"_s;
            kart = ilkKart(c, sql, deger);
        }
        if (!kart)
            return r;
        r.sonuc = TStokArama::Sonuc::Bulundu;
        r.kart = *kart;
        // Runs after an exact match as well as a prefix match; the found card's own length and
        // divisor tell how the label is read.
        if (barkodAramasi && r.kart.teraziKarti())
            r.teraziMiktar = fnk_TeraziMiktar(aranan, r.kart.BARKODUZUNLUK, r.kart.BARKODMIKTARBOLEN);
    } catch (const db::DbError& e) {
        TfrmError::fnk_HataGoster(e, { e.sql().isEmpty() ? sql : e.sql() });
        // Drops whatever was filled in before the failure, so a caller never sees a card together
        // with Hata.
        r = {};
        r.sonuc = TStokArama::Sonuc::Hata;
    }
    return r;
}

std::optional<QString> fnk_StokKartAdi(db::Connection& c, const QString& onEk, int stokId)
{
    if (stokId <= 0)
        return QString();
    const QString sql = u"SELECT STOKADI FROM "_s + onEk + u"StokKart WHERE STOKID=?"_s;
    try {
        auto st = c.query(fnk_SQL_Suz(sql, c.kind()), { stokId });
        // An id without a row gives an empty name, the same as no card; only a database error
        // gives nullopt.
        return st->next() ? st->value(0).toString() : QString();
    } catch (const db::DbError& e) {
        TfrmError::fnk_HataGoster({ u"HATA : "_s, e.message(), e.sql().isEmpty() ? sql : e.sql() });
        return std::nullopt;
    }
}

TKalemFiyat fnk_KalemFiyat(const TStokKartBilgi& kart, int islemKodu, bool perakende)
{
    // Retail is tested first and wins whatever islemKodu says. Otherwise code 0 takes SATISFIYAT1
    // and any other code takes ALISFIYAT1, each with its own VAT flag.
    if (perakende)
        return { kart.PERK_SATISFIYAT, kart.KDVDAHILPERKSATISFIYAT };
    if (islemKodu == 0)
        return { kart.SATISFIYAT1, kart.KDVDAHILSATISFIYAT };
    return { kart.ALISFIYAT1, kart.KDVDAHILALISFIYAT };
}

// Returns the line's CARIHareketID whether or not a card was found, so the result does not tell
// success. The line is changed only after a hit, and the changes are left unposted.
int TfonkKontrol::fnk_StokBulHarkUpd(db::RowSet& vAdoHareket, const QString& vFieldName, const QString& vArananKelime,
    TAramaTuru vFieldType, const QString& vHareketTurID)
{
    auto alanDegeri = [&vAdoHareket](const QString& alan) {
        const db::Field* f = vAdoHareket.findField(alan);
        return f ? f->value() : QVariant();
    };
    // Both values are read before append() or edit() below, so the price choice uses the code the
    // line had on entry. A missing field reads as 0, which for IslemKodu means a sale.
    const int id = alanDegeri(u"CARIHareketID"_s).toInt();
    const int islemKodu = alanDegeri(u"IslemKodu"_s).toInt();

    const TStokArama arama = fnk_StokKartAra(connection(), AktifTabloOnEki, vFieldType, vFieldName, vArananKelime);
    if (arama.sonuc == TStokArama::Sonuc::Bulunamadi)
        Dialogs::message(u"Stok Kartı Bulunamadı"_s);
    if (arama.sonuc != TStokArama::Sonuc::Bulundu)
        return id;
    const TStokKartBilgi& k = arama.kart;

    BeklemeImleci imlec;
    // A line already being edited or inserted is left in that state, keeping its unsaved inputs.
    // An empty set has no record to edit, so it gets a new one.
    if (vAdoHareket.state() != db::RowSet::State::Edit && vAdoHareket.state() != db::RowSet::State::Insert) {
        if (vAdoHareket.isEmpty())
            vAdoHareket.append();
        else
            vAdoHareket.edit();
    }
    alanaYaz(vAdoHareket, u"StokId"_s, k.STOKID);
    alanaYaz(vAdoHareket, u"STOKADI"_s, k.STOKADI);
    alanaYaz(vAdoHareket, u"STOKKODUTXT"_s, k.STOKKODUTXT);
    alanaYaz(vAdoHareket, u"BARKOD"_s, k.BARKOD);
    alanaYaz(vAdoHareket, u"STOKBIRIM"_s, k.STOKBIRIM);
    alanaYaz(vAdoHareket, u"STOKBIRIMKODU"_s, k.STOKBIRIMKODU);
    alanaYaz(vAdoHareket, u"STOKBIRIM2"_s, k.STOKBIRIM);
    alanaYaz(vAdoHareket, u"STOKBIRIMKODU2"_s, k.STOKBIRIMKODU);
    alanaYaz(vAdoHareket, u"KDVORAN"_s, k.KDVORAN);

    // A scale card takes the label's quantity; without scale digits (found by id or name) the
    // line keeps its typed quantity, or 1, instead of becoming a zero line.
    if (db::Field* miktar = vAdoHareket.findField(u"MIKTAR"_s)) {
        if (k.teraziKarti()) {
            if (arama.teraziMiktar)
                miktar->setValue(*arama.teraziMiktar);
            else if (miktar->isNull() || miktar->asFloat() == 0)
                miktar->setValue(1.0);
        }
        // Copied after the scale rule above, so both quantities agree; for other cards it repeats
        // the quantity already on the line.
        alanaYaz(vAdoHareket, u"MIKTAR2"_s, miktar->value());
    }

    // The VAT flag always follows the price it belongs to.
    const bool perakende = vHareketTurID == u"CTRL_PERAKENDESATIS"_s;
    // Stays empty when the line is to keep its price. A retail sale replaces even a typed price;
    // otherwise a BFIYAT of 12.50 is kept, and only a zero price with code 0 or 1 is filled from
    // the card.
    std::optional<TKalemFiyat> fiyat;
    if (perakende)
        fiyat = fnk_KalemFiyat(k, islemKodu, true);
    else if (alanDegeri(u"BFIYAT"_s).toDouble() == 0 && (islemKodu == 0 || islemKodu == 1))
        fiyat = fnk_KalemFiyat(k, islemKodu, false);
    if (fiyat) {
        alanaYaz(vAdoHareket, u"BFIYAT"_s, fiyat->fiyat);
        alanaYaz(vAdoHareket, u"BFIYAT2"_s, fiyat->fiyat);
        alanaYaz(vAdoHareket, u"KDVDAHIL"_s, fiyat->kdvDahil);
    }
    return id;
}
