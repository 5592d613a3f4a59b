/*
 * Opens the settings tables for stock units, counters, extra taxes and currencies, and attaches
 * the rules that guard their rows. The rule methods set dataset events, and the opening methods
 * install them before calling ac, so that an afterOpen rule already applies to that first open. A
 * beforePost rule refuses a row by throwing DbError with a message for the user. Stock units take
 * another path: they are read into a list, and an empty table is filled first.
 */
#include "core/data/AyarTablolari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/SaltOkuma.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// A built-in unit; ad is written to STOKBIRIMADI and kod to STOKBIRIMKODU.
struct Birim {
    const char16_t* ad;
    const char16_t* kod; // UBL-TR unit code
    bool kisaListede;    // one of the 16 units of the usual list
};

// The built-in units in the order they are written.
constexpr Birim kBirimler[] = {
    {u"ADET", u"C62", true},   {u"METRE", u"MTR", true}, {u"LİTRE", u"LTR", true}, {u"GRAM", u"GRM", true},
    {u"KM", u"KTM", false},    {u"KG", u"KGM", true},    {u"MM", u"MMT", false},   {u"M2", u"MTK", true},
    {u"M3", u"MMQ", false},    {u"KG/M2", u"B32", true}, {u"Gün", u"DAY", true},   {u"AY", u"MON", true},
    {u"PAKET", u"PA", true},   {u"YIL", u"ANN", true},   {u"SAAT", u"HUR", true},  {u"DAKİKA", u"D61", true},
    {u"SET", u"SET", true},    {u"ton", u"TNE", true},   {u"Bidon", u"DR", true},
};

db::Connection& anaBaglanti()
{
    return frmData().fnk_AnaBaglanti();
}

// The name is put together on each call, so it follows the table prefix in force at that moment.
QString stokBirimTablosu() { return AktifTabloOnEki + u"STOKBIRIMLIST"_s; }

// hepsi matters only while the table is empty: it seeds all 19 units instead of 16, leaving out
// none of KM, MM and M3. Once the table has rows, both callers get the same list.
QList<SecimOgesi> stokBirimleriniYukle(bool hepsi)
{
    db::Dataset q;
    const QString secim = u"Select STOKBIRIMID,STOKBIRIMKODU,STOKBIRIMADI,SILINDI from "_s + stokBirimTablosu()
                          + u" Order By STOKBIRIMID"_s;
    TFonkDB::fnk_rsDataSQL(q, secim);
    if (q.isEmpty()) {
        // The first units are the program's own, seeded on any screen's first read.
        const TYazmaDenetimiDisi tohum;
        db::Connection& c = anaBaglanti();
        // The units are seeded all or none. A partial seed would leave the table non-empty, and
        // the next read would not complete it. During fnk_StokBirimSifirla this transaction opens
        // inside that method's own, so it relies on db::Transaction nesting.
        db::Transaction tx(c);
        const QString ekle = u"INSERT INTO "_s + stokBirimTablosu()
                             + u" (STOKBIRIMKODU,STOKBIRIMADI,SILINDI) VALUES (?,?,?)"_s;
        for (const Birim& b : kBirimler)
            if (hepsi || b.kisaListede)
                c.exec(ekle, {QString::fromUtf16(b.kod), QString::fromUtf16(b.ad), false});
        tx.commit();
        // The table is read again so that the list comes from the stored rows, in key order.
        TFonkDB::fnk_rsDataSQL(q, secim);
    }
    QList<SecimOgesi> ogeler;
    for (q.first(); !q.eof(); q.next())
        ogeler.append({q.fieldByName(u"STOKBIRIMKODU"_s)->asString(), q.fieldByName(u"STOKBIRIMADI"_s)->asString()});
    return ogeler;
}

bool ac(db::Dataset& ds, const QStringList& satirlar)
{
    // Closing and clearing first lets the same dataset be opened again with a new query; its event
    // handlers stay in place.
    ds.close();
    ds.setConnection(frmData().Bagla_AdoMainConnect());
    ds.clearSql();
    for (const QString& s : satirlar)
        ds.addSql(s);
    return TFonkDB::fnk_tblOPEN(ds);
}

// The text of the first row a check query returns, empty when none.
QString ilkDeger(db::Dataset& ds, const QString& sql, const QVariantList& params)
{
    // The query runs on the dataset's own connection, so it checks the same database the row is
    // about to be saved in.
    auto st = ds.connection()->query(TFonkDB::fnk_SQL_Suz(sql), params);
    return st->next() ? st->value(0).toString() : QString();
}

// Compares character ranges because QChar::isLetter would also accept "Ş" or "İ". An empty text
// passes, so the caller tests for that beforehand.
bool asciiHarfler(const QString& s)
{
    for (QChar ch : s)
        if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z')))
            return false;
    return true;
}

// Called from beforePost, so a throw keeps the row from being saved. A new row has its code
// checked and upper-cased, a saved row is compared with what the table holds, and both then pass
// the rule of a single default.
void paraBirimDenetle(db::Dataset& ds)
{
    const bool ekleniyor = ds.state() == db::RowSet::State::Insert;
    db::Field* kod = ds.fieldByName(u"PARABIRIMID"_s);
    const QString tablo = AktifTabloOnEki + u"DVZ_PARABIRIMLIST"_s;
    // Stays false for a new row, so a default mark on it counts as newly set. A saved row that
    // already was the default can be edited without meeting the check below.
    bool eskiVarsayilan = false;
    if (!ekleniyor) {
        // Cards, documents and journal rows hold the code: a saved code never changes. The
        // stored row is the reference (the edit buffer is all the dataset shows of this row).
        auto st = ds.connection()->query(u"Select PARABIRIMID,VARSAYILAN from "_s + tablo + u" Where PBID=?"_s,
                                         {ds.fieldByName(u"PBID"_s)->value()});
        if (st->next()) {
            if (kod->asString() != st->value(0).toString())
                throw db::DbError(u"Kaydedilmiş bir para biriminin kodu değiştirilemez."_s);
            eskiVarsayilan = st->value(1).toBool();
        }
    } else {
        const QString yeni = kod->asString().trimmed();
        if (yeni.isEmpty())
            throw db::DbError(u"Para birimi kodu boş olamaz."_s);
        if (!asciiHarfler(yeni) || yeni.size() > 20)
            throw db::DbError(u"Para birimi kodu yalnızca A-Z harflerinden oluşmalı ve en çok 20 harf olmalıdır."_s);
        // The duplicate check and the stored value both use this form, so typing "try" collides
        // with an existing TRY.
        const QString buyuk = yeni.toUpper(); // ASCII letters only: no Turkish casing here
        // Rows marked SILINDI do not take part, so the code of a deleted currency can be used
        // again.
        if (!ds.fieldByName(u"SILINDI"_s)->asBoolean()
            && !ilkDeger(ds, u"Select PARABIRIMID from "_s + tablo + u" Where SILINDI=False and PARABIRIMID=?"_s,
                         {buyuk})
                    .isEmpty())
            throw db::DbError(u"Bu para birimi kodu zaten var: "_s + buyuk);
        kod->setValue(buyuk);
    }
    // One default: a row that becomes the default while another undeleted one is, is refused
    // rather than silently taking the mark from a row the user is not looking at.
    if (ds.fieldByName(u"VARSAYILAN"_s)->asBoolean() && !eskiVarsayilan && !ds.fieldByName(u"SILINDI"_s)->asBoolean()) {
        // A saved row must leave itself out of the search by its key; a new row has no key to
        // leave out yet, so -1 is passed.
        const QVariant pbid = ekleniyor ? QVariant(-1) : ds.fieldByName(u"PBID"_s)->value();
        const QString mevcut = ilkDeger(
            ds, u"Select PARABIRIMID from "_s + tablo + u" Where SILINDI=False and VARSAYILAN=True and PBID<>?"_s, {pbid});
        if (!mevcut.isEmpty())
            throw db::DbError(u"Varsayılan para birimi zaten "_s + mevcut
                              + u". Önce onun varsayılan işaretini kaldırın."_s);
    }
}

// The code can be typed into a new row only; the grid shows it read-only on saved rows.
void paraBirimKoduKilitle(db::RowSet& ds, bool kilitli)
{
    // A dataset without this column is passed over.
    if (db::Field* f = ds.findField(u"PARABIRIMID"_s))
        f->setReadOnly(kilitli);
}

} // namespace

QList<SecimOgesi> TAyarTablolari::fnk_StokListYukle() { return stokBirimleriniYukle(false); }

QList<SecimOgesi> TAyarTablolari::fnk_StokBirimListYukle() { return stokBirimleriniYukle(true); }

QList<SecimOgesi> TAyarTablolari::fnk_StokBirimSifirla()
{
    // The delete and the new seed stand or fall together: a failed seed keeps the old units.
    db::Transaction tx(anaBaglanti());
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"DELETE from "_s + stokBirimTablosu() + u" "_s);
    // The failure comes back in r.ok, not as an exception here; throwing leaves tx uncommitted, so
    // the delete does not take effect.
    if (!r.ok)
        throw db::DbError(u"Stok birimleri silinemedi."_s);
    // With the table emptied, this call seeds the 16 usual units and returns them. It depends on
    // the read seeing the delete that tx has not committed yet.
    QList<SecimOgesi> birimler = fnk_StokListYukle();
    tx.commit();
    return birimler;
}

void TAyarTablolari::fnk_KodlarKurallari(db::RowSet& kodlar)
{
    const auto kilitle = [](db::RowSet& ds) {
        static const QSet<QString> duzenlenir{u"METIN"_s, u"SAYI"_s, u"KODHANESIUZUNLUK"_s};
        // Columns are locked unless listed, so one added to the table later is read-only until its
        // name joins the set, in upper case.
        for (const auto& f : ds.fields())
            f->setReadOnly(!duzenlenir.contains(f->fieldName().toUpper()));
    };
    kodlar.afterOpen = kilitle;
    // An already open dataset has passed its afterOpen, so its fields are locked here.
    if (kodlar.active())
        kilitle(kodlar);
    kodlar.beforePost = [](db::RowSet& ds) {
        if (ds.state() == db::RowSet::State::Insert)
            throw db::DbError(u"Sayaçlar ilk kullanıldıklarında kendiliğinden oluşur; buradan eklenemez."_s);
        const db::Field* sayi = ds.fieldByName(u"SAYI"_s);
        // Null is tested separately, so that an emptied cell is not judged by the number it
        // converts to. SAYI is read as a large integer, since a counter may outgrow an int.
        if (sayi->isNull() || sayi->asLargeInt() < 0)
            throw db::DbError(u"Başlangıç sayısı 0 ya da daha büyük bir tam sayı olmalıdır."_s);
        const db::Field* hane = ds.fieldByName(u"KODHANESIUZUNLUK"_s);
        if (hane->isNull() || hane->asInteger() < 1 || hane->asInteger() > 20)
            throw db::DbError(u"Hane uzunluğu 1 ile 20 arasında olmalıdır."_s);
        return true;
    };
}

bool TAyarTablolari::fnk_KodlarAc(db::Dataset& kodlar)
{
    fnk_KodlarKurallari(kodlar);
    return ac(kodlar, {u"Select * from "_s + AktifTabloOnEki + u"Kodlar "_s});
}

// The first text of a pair is the stored code: fnk_EkVergiKurallari writes "oran" into new rows,
// so the two places must agree.
const QList<SecimOgesi>& TAyarTablolari::fnk_HesaplamaKriterleri()
{
    static const QList<SecimOgesi> kriterler{
        {u"oran"_s, u"Oran"_s},
        {u"miktar"_s, u"Miktar"_s},
        {u"tutar"_s, u"Tutar"_s},
    };
    return kriterler;
}

void TAyarTablolari::fnk_EkVergiKurallari(db::RowSet& ekVergi)
{
    // Gives a new tax row its starting values. SILINDI has to be false rather than null, because
    // fnk_EkVergiAc selects SILINDI=False and a null would not match.
    ekVergi.onNewRecord = [](db::RowSet& ds) {
        ds.fieldByName(u"HESAPLAMAKRITERI"_s)->setValue(u"oran"_s);
        ds.fieldByName(u"MATRAHAEKLE"_s)->setValue(false);
        ds.fieldByName(u"SILINDI"_s)->setValue(false);
        ds.fieldByName(u"SIKKULLANILAN"_s)->setValue(false);
        ds.fieldByName(u"VERGIORAN1"_s)->setValue(0);
        ds.fieldByName(u"BIRIMTUTAR"_s)->setValue(0);
    };
}

bool TAyarTablolari::fnk_EkVergiAc(db::Dataset& ekVergi)
{
    fnk_EkVergiKurallari(ekVergi);
    return ac(ekVergi, {u"Select * from "_s + AktifTabloOnEki + u"EkVERGILIST  where SILINDI=False"_s});
}

void TAyarTablolari::fnk_ParaBirimKurallari(db::Dataset& paraBirim)
{
    // paraBirimDenetle needs the db::Dataset, while the event passes a db::RowSet, so the dataset
    // is captured by reference. The handler is kept in that same dataset, which must stay at its
    // address.
    paraBirim.beforePost = [&paraBirim](db::RowSet&) {
        paraBirimDenetle(paraBirim);
        return true;
    };
    paraBirim.onNewRecord = [](db::RowSet& ds) { paraBirimKoduKilitle(ds, false); };
    // Relocks the code on reaching a saved row. The Browse test leaves a row that is being
    // inserted unlocked, so its code can still be typed.
    paraBirim.afterScroll = [](db::RowSet& ds) {
        if (ds.state() == db::RowSet::State::Browse)
            paraBirimKoduKilitle(ds, true);
    };
    // After a new row is posted the dataset is browsing again, so the code just saved is locked
    // without leaving the row.
    paraBirim.afterPost = paraBirim.afterScroll;
    paraBirim.afterOpen = paraBirim.afterScroll;
}

bool TAyarTablolari::fnk_ParaBirimSayfasiAc(db::Dataset& paraBirim)
{
    // The page must bring its own dataset: opening the shared list here would replace its filtered
    // query and attach the editing rules to it. The check works in debug builds only.
    Q_ASSERT(&paraBirim != &ER_ParaBirimList());
    fnk_ParaBirimKurallari(paraBirim);
    return ac(paraBirim, {u"Select * from "_s + AktifTabloOnEki + u"dvz_PARABIRIMLIST"_s});
}

db::Dataset& TAyarTablolari::ER_ParaBirimList()
{
    // One list shared by its callers, created on first use and closed until
    // btn_YukleER_ParaBirimClick opens it.
    static db::Dataset liste;
    return liste;
}

bool TAyarTablolari::btn_YukleER_ParaBirimClick()
{
    // A further call closes and reopens the shared list, so holders of the reference see the
    // current rows.
    return ac(ER_ParaBirimList(), {u"Select * from "_s + AktifTabloOnEki + u"DVZ_PARABIRIMLIST"_s,
                                   u"Where AKTIF=True and SILINDI=False "_s, u"Order BY VARSAYILAN ASC,PBID ASC "_s});
}
