/*
 * Gives a test its own copy of the company database, opens it as the program's connection and
 * seeds stock cards whose ids are kept in members. A test builds in-memory header and line records
 * with baslik and kalem, hands them to fk, then reads the journal back through the query helpers.
 * Connection and settings reach fk as functions because fk is constructed before SetUp has opened
 * the database. The SQL helpers therefore work only once SetUp has run, and they share that one
 * connection with the routines under test.
 */
#pragma once
// A company database opened as the main connection with a few stock cards, a document header and
// a line being edited, for the document-line routines and the line lookup.
//
// Cards: ELMA (plain, its own sale, purchase and retail prices and VAT flags), two weighing-scale
// cards whose prefixes overlap ("2712345" of 7 and "27123" of 5, divisor 1000), and deleted or
// retired cards, plain and scale.
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/MemDataset.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

class KalemEkleFixture : public ::testing::Test {
public:
    using Degerler = std::vector<std::pair<QString, QVariant>>;

    // Starts with neither 27123 nor 2712345, so ELMA can only be found by its whole barcode and
    // not through a scale card.
    static inline const QString kElmaBarkod = QStringLiteral("8690000000011");
    static inline const QString kFaturaYok = QStringLiteral("Fatura Bulunamadı. Henüz kaydedilmemiş olabilir");
    static inline const QString kSiparisYok = QStringLiteral("Sipariş Bulunamadı. Henüz kaydedilmemiş olabilir");
    static inline const QString kStokYok = QStringLiteral("Stok Bulunamadı");

protected:
    // The order matters: the template has to be in place before the connection opens it, and the
    // cards need the open connection. GoogleTest skips the test body when an ASSERT fails here, so
    // no test runs without its database.
    void SetUp() override
    {
        // QFile::copy does not overwrite, so this also fails if a database file is already there.
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        elma = kart(u"ELMA", kElmaBarkod,
            { { u"STOKKODUTXT"_s, u"S1"_s }, { u"STOKBIRIM"_s, u"KG"_s }, { u"STOKBIRIMKODU"_s, u"KGM"_s },
                { u"SATISFIYAT1"_s, 12.5 }, { u"KDVDAHILSATISFIYAT"_s, 1 }, { u"ALISFIYAT1"_s, 10.0 },
                { u"KDVDAHILALISFIYAT"_s, 0 }, { u"PERK_SATISFIYAT"_s, 14.0 }, { u"KDVDAHILPERKSATISFIYAT"_s, 1 },
                { u"KDVORAN"_s, 10.0 } });
        // The shorter prefix is the older card: the longer one must win on its length.
        zeytin = kart(u"ZEYTİN", u"27123"_s, terazi(5));
        // A label starting with 2712345 matches ZEYTİN's 27123 as well, which is what makes the
        // choice by length testable.
        peynir = kart(u"PEYNIR TAM YAĞLI", u"2712345"_s, terazi(7));
        kart(u"SİLİNMİŞ", u"111"_s, { { u"SILINDI"_s, 1 } });
        kart(u"ESKİ", u"222"_s, { { u"ESKISTOK"_s, 1 } });
        // The only retired or deleted card whose id is kept: a test also looks it up by id, where
        // the barcode plays no part.
        silinmisTerazi = kart(u"SİLİNMİŞ TERAZİ", u"29999"_s, terazi(5, { { u"SILINDI"_s, 1 } }));
        kart(u"ESKİ TERAZİ", u"28888"_s, terazi(5, { { u"ESKISTOK"_s, 1 } }));
    }

    // Dereferences the program-wide connection record, so it must not be called before SetUp has
    // connected it.
    db::Connection& conn() { return *DBConnInfo.AdoConn; }

    // Adds the scale columns to a by-value copy of ek, leaving the caller's list untouched.
    // terazi(5, SILINDI=1) gives five pairs, SILINDI first. ek must not repeat one of the four
    // columns added here, or kart would name it twice in its INSERT.
    static Degerler terazi(int uzunluk, Degerler ek = {})
    {
        ek.insert(ek.end(),
            { { u"BARKODTURID"_s, 1 }, { u"BARKODUZUNLUK"_s, uzunluk }, { u"BARKODMIKTARBOLEN"_s, 1000.0 },
                { u"SATISFIYAT1"_s, 200.0 } });
        return ek;
    }

    // Column names are joined into the SQL text while values are bound, so diger must hold real
    // column names. STOKADI and BARKOD come from the parameters and do not belong in diger.
    int kart(const QString& ad, const QString& barkod, const Degerler& diger = {})
    {
        QStringList kolonlar { u"STOKADI"_s, u"BARKOD"_s };
        QVariantList degerler { ad, barkod };
        // Both lists grow together, because the nth placeholder is bound to the nth column.
        for (const auto& [k, v] : diger) {
            kolonlar << k;
            degerler << v;
        }
        QStringList yer;
        yer.fill(u"?"_s, kolonlar.size());
        conn().exec(
            u"INSERT INTO vq_1_1_StokKart ("_s + kolonlar.join(u',') + u") VALUES ("_s + yer.join(u',') + u")"_s,
            degerler);
        // Read right after the INSERT, since another insert on this connection would replace the
        // value.
        return int(conn().lastInsertId());
    }
    int kart(const char16_t* ad, const QString& barkod, const Degerler& diger = {})
    {
        return kart(QString::fromUtf16(ad), barkod, diger);
    }

    // A saved header of every document kind at once; `degisen` overrides fields.
    std::unique_ptr<db::MemDataset> baslik(const Degerler& degisen = {})
    {
        // Fields are defined before open, and the record is appended after it. The post at the end
        // leaves a saved record rather than one still being entered.
        auto h = std::make_unique<db::MemDataset>();
        for (const char16_t* f :
            { u"FATURAID", u"SIPARISID", u"IRSALIYEID", u"TSERVISFORMID", u"CARIID", u"ISLEMKODU" })
            h->addField(QString::fromUtf16(f), db::FieldType::Integer);
        for (const char16_t* f : { u"REF_NO", u"UNVAN", u"EVRAKNO" })
            h->addField(QString::fromUtf16(f), db::FieldType::String, 100);
        h->addField(u"TARIH"_s, db::FieldType::DateTime);
        h->open();
        h->append();
        // The four document ids differ, so a routine that takes the id of the wrong document kind
        // yields a visibly wrong number.
        const Degerler varsayilan = { { u"FATURAID"_s, 7 }, { u"SIPARISID"_s, 8 }, { u"IRSALIYEID"_s, 9 },
            { u"TSERVISFORMID"_s, 10 }, { u"CARIID"_s, 3 }, { u"ISLEMKODU"_s, 0 }, { u"REF_NO"_s, u"REF-7"_s },
            { u"UNVAN"_s, u"ÖRNEK CARİ"_s }, { u"EVRAKNO"_s, u"FTR000001"_s },
            { u"TARIH"_s, QDateTime(QDate(2024, 3, 5), QTime(14, 30)) } };
        for (const auto& [k, v] : varsayilan)
            h->fieldByName(k)->setValue(v);
        // Runs after the defaults so that the caller's values win: passing FATURAID 0 changes that
        // field and leaves SIPARISID at 8.
        for (const auto& [k, v] : degisen)
            h->fieldByName(k)->setValue(v);
        h->post();
        return h;
    }

    // A line being entered in a grid: posted once, as a form's new record would be.
    std::unique_ptr<db::MemDataset> kalem(const Degerler& degerler = {})
    {
        auto d = std::make_unique<db::MemDataset>();
        for (const char16_t* f : { u"CARIHareketID", u"IslemKodu", u"StokId" })
            d->addField(QString::fromUtf16(f), db::FieldType::Integer);
        for (const char16_t* f :
            { u"STOKADI", u"STOKKODUTXT", u"BARKOD", u"STOKBIRIM", u"STOKBIRIMKODU", u"STOKBIRIM2", u"STOKBIRIMKODU2" })
            d->addField(QString::fromUtf16(f), db::FieldType::String, 100);
        for (const char16_t* f : { u"KDVORAN", u"MIKTAR", u"MIKTAR2", u"BFIYAT", u"BFIYAT2" })
            d->addField(QString::fromUtf16(f), db::FieldType::Float);
        d->addField(u"KDVDAHIL"_s, db::FieldType::Boolean);
        d->open();
        d->append();
        // Only the fields passed in are assigned, which lets a test tell a typed value from one
        // never entered.
        for (const auto& [k, v] : degerler)
            d->fieldByName(k)->setValue(v);
        // Posting returns the record to Browse, so a test can see from the state whether a lookup
        // opened the line for editing.
        d->post();
        return d;
    }

    // Columns of one journal row as "a|b|c" (NULL for null).
    QString satir(qint64 id, const QString& kolonlar)
    {
        // kolonlar goes into the SQL as written and only the id is bound. A missing row gives
        // "yok", which keeps it apart from a row whose columns are null.
        auto st = conn().query(u"SELECT "_s + kolonlar + u" FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID=?"_s, { id });
        if (!st->next())
            return u"yok"_s;
        QStringList out;
        for (int i = 0; i < st->columnCount(); ++i)
            out << (st->value(i).isNull() ? u"NULL"_s : st->value(i).toString());
        return out.join(u'|');
    }
    // Gives an invalid QVariant when the row is missing, and that converts to 0. Check the id
    // first where 0 would be a plausible result.
    QVariant deger(qint64 id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    // The live quantities of the journal, in row order.
    std::vector<double> miktarlar()
    {
        // The query has no condition, so every journal row counts, and a null MIKTAR comes out as
        // 0.
        std::vector<double> out;
        auto st = conn().query(u"SELECT MIKTAR FROM vq_1_1_CARIHAREKET ORDER BY CARIHAREKETID"_s);
        while (st->next())
            out.push_back(st->value(0).toDouble());
        return out;
    }
    int satirSayisi()
    {
        // COUNT(*) gives a row even for an empty table, so an empty journal is 0 and -1 means the
        // query returned nothing.
        auto st = conn().query(u"SELECT COUNT(*) FROM vq_1_1_CARIHAREKET"_s);
        return st->next() ? st->value(0).toInt() : -1;
    }
    // Every column of every journal row, for before-and-after comparisons.
    QStringList tablo() { return tableRows(conn(), u"vq_1_1_CARIHAREKET"_s); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ProgramFolder folder { false };
    Dialogs::ScriptedAnswers dialogs;
    TProgramAyarlari ayar;
    // Both functions capture this and return references to state outside fk, so a test can change
    // ayar without rebuilding fk.
    TfonkKontrol fk { [this]() -> const TProgramAyarlari& { return ayar; },
        [this]() -> db::Connection& { return conn(); } };
    int elma = 0, peynir = 0, zeytin = 0, silinmisTerazi = 0;
};
