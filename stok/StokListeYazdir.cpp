// The stock list's prints. The card rows are copied from the list in the grid's order, so a print
// shows what the grid shows (its filter, its sort, its balance date range); only "Barkod Etiket"
// reads its one card again. The data sets are read-only: printing never writes.
#include "stok/StokListeYazdir.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/posting/TeraziBarkod.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/report/Report.h"
#include "stok/StokArama.h"
#include "stok/StokBakiye.h"

#include <QObject>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a chosen report and the state of the list into three in-memory data sets (cards, balances
// per currency, barcode labels) and previews them with a template. fnk_StokListeYazdir picks the
// report by its position; the constructor of TStokListeRaporVerileri declares the fields, fills
// the cards or the labels as the report asks, and then reads balances for the cards it finds
// there. That order matters: rows need their fields, and balances need the card ids. The sets are
// registered under the names below, both with the print holder and with the report itself.
const QString kKartlar = u"stokliste_stokKart"_s;
const QString kBakiye = u"stokliste_StokBakiye"_s;
const QString kStokListeYazdirBarkod = u"stokliste_Barkod"_s;
// The symbology a label draws its barcode in: "ean13", "code128", or empty without a barcode.
const QString kBarkodTuru = u"HSB_BARKODTURU"_s;

// The per-currency balance columns of fnk_SQL_StokBakiye, after the card's STOKID.
const char16_t* const kBakiyeTutarlari[] = { u"HSB_GIRENSTOKMIK", u"HSB_CIKANSTOKMIK", u"HSB_ORT_GIREN_BFIYAT",
    u"HSB_ORT_CIKAN_BFIYAT", u"HSB_TOPSATISMALIYETI", u"HSB_SATISKARZARAR", u"HSB_GIRENSTOKTUTAR",
    u"HSB_CIKANSTOKTUTAR", u"HSB_GIRENSTOKTUTAR_KDVSIZ", u"HSB_CIKANSTOKTUTAR_KDVSIZ", u"HSB_GIREN_KDVTUTAR",
    u"HSB_CIKAN_KDVTUTAR", u"HSB_GIREN_TOPISK", u"HSB_CIKAN_TOPISK" };

// memBarkodList: the card columns a single label prints.
const std::pair<const char16_t*, db::FieldType> kBarkodAlanlari[] = {
    { u"STOKKODUTXT", db::FieldType::String },
    { u"BARKOD", db::FieldType::String },
    { u"STOKADI", db::FieldType::String },
    { u"STOKBIRIM", db::FieldType::String },
    { u"ACIKLAMA", db::FieldType::String },
    { u"ALISFIYAT1", db::FieldType::Float },
    { u"SATISFIYAT1", db::FieldType::Float },
    { u"PERK_SATISFIYAT", db::FieldType::Float },
    { u"KDVORAN", db::FieldType::Float },
};

// A barcode that passes fnk_Ean13Gecerli is drawn as ean13 and any other text as code128, so a
// code with letters still prints. A blank one gives an empty symbology.
QString barkodTuru(const QString& barkod)
{
    if (barkod.trimmed().isEmpty())
        return {};
    return fnk_Ean13Gecerli(barkod) ? u"ean13"_s : u"code128"_s;
}

// Copies the values of one source row into the pending record of `hedef`, field by field name;
// computed fields of `hedef` compute themselves when it posts.
void satirKopyala(db::RowSet& hedef, const std::function<QVariant(const QString&)>& deger)
{
    for (const auto& f : hedef.fields()) {
        // Computed fields are not written by hand, and the symbology is derived after the loop
        // rather than taken from the source.
        if (f->kind() != db::FieldKind::Data || f->fieldName().compare(kBarkodTuru, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant v = deger(f->fieldName());
        // An invalid value means that the source has no such column; the field then stays as
        // append() left it.
        if (v.isValid())
            f->setValue(v);
    }
    // Must come after the loop, because it reads the BARKOD just copied. The target therefore
    // needs both fields declared.
    hedef.fieldByName(kBarkodTuru)->setValue(barkodTuru(hedef.fieldByName(u"BARKOD"_s)->asString()));
}

} // namespace

// The position in this list is the number fnk_StokListeYazdir receives, so reordering or inserting
// entries changes which report a given number prints. The list is static, so references to its
// entries stay valid after the call.
const QList<TStokListeRaporu>& fnk_StokListeRaporlari()
{
    using S = TStokListeSatirlari;
    static const QList<TStokListeRaporu> raporlar {
        { u"1. Stok Listesi"_s, u"stok/stoklist-stoklistesi1.fr3"_s, false, S::Liste },
        { u"2. Stok Listesi"_s, u"stok/stoklist-stoklistesi2.fr3"_s, false, S::Liste },
        { u"Stok Fiyat Listesi"_s, u"stok/stoklist-fiyatListesi1.fr3"_s, false, S::Liste },
        { u"Stok Liste - Kart Şeklinde"_s, u"stok/stoklist-kartseklinde1.fr3"_s, false, S::Liste },
        { u"Barkod Çıktısı (Tekli)"_s, u"stok/stoklist-barkod-tekli1.fr3"_s, false, S::TekliBarkod },
        { u"Barkod Etiket"_s, u"stok/stoklist-barkod-etiket.fr3"_s, false, S::TekKart },
        { u"Barkod Listesi (Tüm Liste)"_s, u"stok/stoklist-barkod-1.fr3"_s, false, S::Liste },
        { u"1. Stok Ayrıntılı Durum Raporu"_s, u"stok/stoklist-ayrintilidurumraporu1.fr3"_s, true, S::Liste },
        { u"2. Stok Ayrıntılı Durum Raporu"_s, u"stok/stoklist-ayrintilidurumraporu2.fr3"_s, true, S::Liste },
        { u"1. Stok Ayrıntılı Durum Raporu - Yatay"_s, u"stok/stoklist-ayrintilidurumraporu-yatay1.fr3"_s, true,
            S::Liste },
        { u"2. Stok Ayrıntılı Durum Raporu - Yatay"_s, u"stok/stoklist-ayrintilidurumraporu-yatay2.fr3"_s, true,
            S::Liste },
    };
    return raporlar;
}

// The report and the print holder receive the addresses of these sets, not copies, so the
// TStokListeRaporVerileri that owns them has to live until the preview call returns.
struct TStokListeRaporVerileri::Impl {
    QObject sahip; // the data sets' owner in the print holder
    db::MemDataset kartlar, bakiye, barkod;

    void alanlariKur(const db::RowSet* liste);
    void listeyiKopyala(const db::RowSet& liste, const QList<int>& satirlar);
    void kartiOku(int stokId);
    void bakiyeleriOku();
    void barkodlariKur(int stokId, int adet);
};

// Opens all three sets even when the report fills just one, so each registered name leads to an
// open set, possibly without rows. A null liste leaves the card set with its fixed columns alone.
void TStokListeRaporVerileri::Impl::alanlariKur(const db::RowSet* liste)
{
    // The list's card columns, group name and balances as the picker declares them, the list's
    // amount sums, then whatever else the list carries, so every template field exists whatever
    // the list selected.
    fnk_StokSecAlanlariKur(kartlar);
    for (const QString& ad : { u"HSB_GIRENSTOKTUTAR"_s, u"HSB_CIKANSTOKTUTAR"_s })
        kartlar.addField(ad, db::FieldType::Float);
    kartlar.addField(u"PARABIRIMID"_s, db::FieldType::String, 20);
    // Names declared above are skipped, so their type and size win over those of the list.
    if (liste)
        for (const auto& f : liste->fields())
            if (!kartlar.findField(f->fieldName()))
                kartlar.addField(f->fieldName(), f->dataType(), f->size());
    kartlar.addField(kBarkodTuru, db::FieldType::String, 10);
    kartlar.open();

    bakiye.addField(u"STOKID"_s, db::FieldType::Integer);
    bakiye.addField(u"PARABIRIMID"_s, db::FieldType::String, 20);
    for (const char16_t* ad : kBakiyeTutarlari)
        bakiye.addField(QString::fromUtf16(ad), db::FieldType::Float);
    bakiye.open();

    for (const auto& [ad, tur] : kBarkodAlanlari)
        barkod.addField(QString::fromUtf16(ad), tur, tur == db::FieldType::String ? 255 : 0);
    barkod.addField(kBarkodTuru, db::FieldType::String, 10);
    barkod.open();
}

// The entries of satirlar are record positions in liste, not card ids, and their order becomes the
// order of the printed rows.
void TStokListeRaporVerileri::Impl::listeyiKopyala(const db::RowSet& liste, const QList<int>& satirlar)
{
    for (const int satir : satirlar) {
        // A position outside the list is passed over: with 3 records only 0, 1 and 2 are copied.
        if (satir < 0 || satir >= liste.recordCount())
            continue;
        kartlar.append();
        satirKopyala(kartlar, [&](const QString& ad) {
            const int i = liste.fieldIndex(ad);
            return i < 0 ? QVariant() : liste.valueAt(satir, i);
        });
        kartlar.post();
    }
}

void TStokListeRaporVerileri::Impl::kartiOku(int stokId)
{
    // The list's row of one card: the same balance join as the list's search, summed for this
    // card only.
    const TStokBakiyeOnAyar onAyar = TStokBakiyeOnAyar::Liste;
    // This condition goes into the statement twice, once inside the balance source and once in the
    // outer WHERE, which is why stokId is bound twice below. The alias tblMAIN has to match the
    // one the balance source uses.
    const QString kart = u"tblMAIN.STOKID=? AND tblMAIN.SILINDI=#False "_s;
    db::Dataset ds;
    TFonkDB::fnk_rsDataSQL(ds,
        u"SELECT tblMAIN.*, (SELECT GRUPADI FROM "_s + AktifTabloOnEki
            + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 "_s
              u"AND tblGruplar.GRUP_TURKODU=\"StokGrup_1\") AS HSB_GRUPADI, "_s
            + fnk_StokBakiyeAlanlari(onAyar) + u" FROM "_s + fnk_StokBakiyeKaynak(onAyar, {}, kart) + u" WHERE "_s
            + kart,
        { stokId, stokId });
    // A missing or deleted card leaves the card set empty.
    if (ds.isEmpty())
        return;
    kartlar.append();
    satirKopyala(kartlar, [&](const QString& ad) {
        const db::Field* f = ds.findField(ad);
        return f ? f->value() : QVariant();
    });
    kartlar.post();
}

void TStokListeRaporVerileri::Impl::bakiyeleriOku()
{
    // Each printed card's balance per currency, once per card however often it is listed.
    QSet<int> okunan;
    db::Dataset ds;
    // Works from the rows already in kartlar, so it has to run after they are filled.
    for (int i = 0; i < kartlar.recordCount(); ++i) {
        const int id = kartlar.valueAt(i, kartlar.fieldIndex(u"STOKID"_s)).toInt();
        // A row without a usable card id is passed over, and a card seen before is not queried
        // again, which would double its balance rows.
        if (id <= 0 || okunan.contains(id))
            continue;
        okunan.insert(id);
        TFonkDB::fnk_rsDataSQL(ds, fnk_SQL_StokBakiye(id));
        // A card with movements in two currencies gives two records here, both carrying the same
        // STOKID.
        for (ds.first(); !ds.eof(); ds.next()) {
            bakiye.append();
            bakiye.fieldByName(u"STOKID"_s)->setValue(id);
            bakiye.fieldByName(u"PARABIRIMID"_s)->setValue(ds.fieldByName(u"PARABIRIMID"_s)->asString());
            for (const char16_t* ad : kBakiyeTutarlari) {
                const QString alan = QString::fromUtf16(ad);
                bakiye.fieldByName(alan)->setValue(ds.fieldByName(alan)->asFloat());
            }
            bakiye.post();
        }
    }
}

// Reads the card once and repeats it adet times: a count of 3 gives three equal records, one for
// each label. With a count of 0 or less the database is not asked at all.
void TStokListeRaporVerileri::Impl::barkodlariKur(int stokId, int adet)
{
    if (adet <= 0)
        return;
    db::Dataset ds;
    // No balance join is needed here, since the label set declares plain card columns only.
    TFonkDB::fnk_rsDataSQL(ds,
        u"SELECT * FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=? AND SILINDI=#False"_s, { stokId });
    if (ds.isEmpty())
        return;
    for (int i = 0; i < adet; ++i) {
        barkod.append();
        satirKopyala(barkod, [&](const QString& ad) {
            const db::Field* f = ds.findField(ad);
            return f ? f->value() : QVariant();
        });
        barkod.post();
    }
}

// Fills the sets completely while constructing. A database error is shown and goes no further, so
// the object still exists afterwards with the rows copied before the failure.
TStokListeRaporVerileri::TStokListeRaporVerileri(const TStokListeRaporu& rapor, const TStokListeYazdirGirdisi& girdi)
    : d(std::make_unique<Impl>())
{
    d->alanlariKur(girdi.liste);
    try {
        switch (rapor.satirlar) {
        case TStokListeSatirlari::Liste:
            if (girdi.liste)
                d->listeyiKopyala(*girdi.liste, girdi.gorunenSatirlar);
            break;
        case TStokListeSatirlari::TekKart:
            d->kartiOku(girdi.gecerliStokId);
            break;
        case TStokListeSatirlari::TekliBarkod:
            d->barkodlariKur(girdi.gecerliStokId, girdi.tekliAdet);
            break;
        }
        // Stays behind the switch because the balances are looked up from the card rows it has
        // just copied.
        if (rapor.bakiyeli)
            d->bakiyeleriOku();
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
    }
}

TStokListeRaporVerileri::~TStokListeRaporVerileri() = default;

// The data source names and the format names "Tutar" and "Miktar" are what a template can refer
// to; changing one here means changing the templates too. The formats are taken from the settings
// at the time of the call.
void TStokListeRaporVerileri::fnk_RaporaEkle(report::Report& rapor) const
{
    rapor.addDataSource(kKartlar, &d->kartlar);
    rapor.addDataSource(kBakiye, &d->bakiye);
    rapor.addDataSource(kStokListeYazdirBarkod, &d->barkod);
    rapor.setNamedFormat(u"Tutar"_s, Ayarlar().EdtSayiFormatTutar);
    rapor.setNamedFormat(u"Miktar"_s, Ayarlar().EdtSayiFormatMiktar);
}

// Returns the owner under which the sets were registered, and fnk_RePreview is later given the
// same pointer. The method can be const and still hand out changeable sets, because constness does
// not pass through the unique_ptr.
QObject* TStokListeRaporVerileri::fnk_YaziciyaEkle() const
{
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    y.fnk_RaporVerisiEkle(&d->sahip, kKartlar, &d->kartlar);
    y.fnk_RaporVerisiEkle(&d->sahip, kBakiye, &d->bakiye);
    y.fnk_RaporVerisiEkle(&d->sahip, kStokListeYazdirBarkod, &d->barkod);
    return &d->sahip;
}

void fnk_StokListeYazdir(int sira, const TStokListeYazdirGirdisi& girdi)
{
    const QList<TStokListeRaporu>& raporlar = fnk_StokListeRaporlari();
    // A number outside the report list does nothing and shows no message.
    if (sira < 0 || sira >= raporlar.size())
        return;
    const TStokListeRaporu& rapor = raporlar[sira];
    // Kept as a local so that the sets outlive the fnk_RePreview call at the end; a temporary
    // would leave the report with dangling pointers.
    const TStokListeRaporVerileri veriler(rapor, girdi);
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    QObject* const sahip = veriler.fnk_YaziciyaEkle();
    // Without its template the print ends here, before a preview opens.
    if (!y.fnk_SablonYukle(y.frxReport1, rapor.sablon))
        return;
    veriler.fnk_RaporaEkle(y.frxReport1);
    y.fnk_RePreview(sahip, false);
}
