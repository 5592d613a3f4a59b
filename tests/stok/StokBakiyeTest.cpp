// The stock balance rule over a real company file: which journal rows each screen counts for a
// card, the remainder and its status, the "Kalan Miktar Durumu" bands, the date range, the
// per-currency balance of one card and the one-card sum of the balance cache. The stored CALC_
// columns are filled by the posting core, as every writer of the journal leaves them.
#include "stok/StokDbTest.h"

#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/posting/FonkKontrol.h"
#include "platform/db/Dataset.h"
#include "stok/StokArama.h"
#include "stok/StokBakiye.h"

#include <cmath>

namespace {

struct Kalan {
    double giren, cikan;
    double kalan;
    const char16_t* durum;
};

TEST(StokKalani, RoundsToSixDecimalsBeforeTheStatus)
{
    const Kalan vakalar[] = {
        { 0, 0, 0, u"-" },
        { 0.1 + 0.2, 0.3, 0, u"-" }, // a float residue is no stock
        { 0, 0.005, -0.005, u"EKSİ STOK" },
        { 0.0000004, 0, 0, u"-" },
        { 0.0000006, 0, 0.000001, u"NORMAL" },
        { 24, 10.5, 13.5, u"NORMAL" },
    };
    for (const Kalan& v : vakalar) {
        const double kalan = fnk_KalanStokMiktari(v.giren, v.cikan);
        EXPECT_EQ(kalan, v.kalan) << v.giren << " " << v.cikan;
        EXPECT_FALSE(std::signbit(kalan) && kalan == 0) << "no minus zero";
        EXPECT_EQ(fnk_StokDurumu(kalan), QString::fromUtf16(v.durum)) << v.giren << " " << v.cikan;
        EXPECT_EQ(fnk_StokDurumu(v.giren - v.cikan), QString::fromUtf16(v.durum)) << "unrounded " << v.giren;
    }
}

class StokBakiyeTest : public StokDbTest {
protected:
    // The fixture every balance test reads. ALFA carries one row of every sort; HAREKETSIZ has
    // none; the small cards sit on the edges of the bands; TRANSFER has only rows no stock screen
    // counts.
    struct Kartlar {
        int alfa, bos, onda, doksan, eksiBinde, artik, eksiOnda, transfer;
    };
    static Kartlar ornekKartlar()
    {
        Kartlar k {};
        k.alfa = kart(u"ALFA"_s);
        satir(k.alfa, 1, 1, 10, 5, { { u"KDVORAN"_s, 20 } }); // purchase, 50 + 10 VAT
        satir(k.alfa, 3, 0, 4, 8); // invoice line
        satir(k.alfa, 7, 0, 1, 9, { { u"ISKORAN1"_s, 10 } }); // retail line, 0,90 discount
        satir(k.alfa, 9, 1, 2, 1); // production
        satir(k.alfa, 8, 1, 3, 4); // income and expense
        const QVariantMap transfer { { u"DEPOTRANSFERISLEMI"_s, true } };
        satir(k.alfa, 1, 0, 5, 5, transfer);
        satir(k.alfa, 1, 1, 5, 5, transfer);
        satir(k.alfa, 1, 1, 100, 5, { { u"SILINDI"_s, true } });
        satir(k.alfa, 2, 1, 50, 0); // an invoice's posting row
        satir(k.alfa, 201, 0, 30, 1); // order line
        satir(k.alfa, 3, 0, 2, 8, { { u"IPTAL"_s, true } });
        satir(k.alfa, 1, 1, 6, 10, { { u"PARABIRIMID"_s, u"EUR"_s } });
        // No quantity, an amount all the same (a tax added to the base).
        satir(k.alfa, 3, 1, 0, 0, { { u"PARABIRIMID"_s, u"USD"_s }, { u"MATRAHAEKLENECEKVERGITUTARI"_s, 50 } });

        k.bos = kart(u"HAREKETSİZ"_s);
        k.onda = kart(u"ONDA"_s); // 0.3 - 0.2: 0.09999999999999998 before the rounding
        satir(k.onda, 1, 1, 0.3);
        satir(k.onda, 3, 0, 0.2);
        k.doksan = kart(u"DOKSAN"_s);
        satir(k.doksan, 1, 1, 0.09);
        k.eksiBinde = kart(u"EKSİ BİNDE"_s);
        satir(k.eksiBinde, 3, 0, 0.005);
        k.artik = kart(u"ARTIK"_s); // 0.1 + 0.2 - 0.3
        satir(k.artik, 1, 1, 0.1);
        satir(k.artik, 1, 1, 0.2);
        satir(k.artik, 3, 0, 0.3);
        k.eksiOnda = kart(u"EKSİ ONDA"_s);
        satir(k.eksiOnda, 3, 0, 0.1);
        k.transfer = kart(u"TRANSFER"_s);
        satir(k.transfer, 1, 0, 3, 2, transfer);
        satir(k.transfer, 1, 1, 3, 2, transfer);
        satir(k.transfer, 2, 1, 4, 1);
        satir(k.transfer, 201, 1, 7, 1);
        satir(k.transfer, 211, 0, 1, 1);
        return k;
    }

    static QString sayi(const QVariant& v) { return QString::number(v.toDouble(), 'g', 12); }

    // Every card through a preset's join: "NAME|in|out" (and the amounts for the list), by name.
    static QStringList kaynak(TStokBakiyeOnAyar onAyar, const TStokBakiyeAraligi& aralik = {})
    {
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT tblMAIN.STOKADI, "_s + fnk_StokBakiyeAlanlari(onAyar)
            + u" FROM "_s + fnk_StokBakiyeKaynak(onAyar, aralik) + u" ORDER BY tblMAIN.STOKADI"_s);
        EXPECT_TRUE(r.ok);
        QStringList out;
        for (const QVariantList& satir : r.rows) {
            QStringList s { satir[0].toString() };
            for (int i = 1; i < satir.size(); ++i)
                s << sayi(satir[i]);
            out << s.join(u'|');
        }
        return out;
    }

    // The picker's rows: "NAME|in|out|remainder|status".
    static QStringList secici(const TStokAramaSecenek& s)
    {
        QVariantList params;
        db::Dataset q;
        fnk_StokSecAlanlariKur(q);
        q.setConnection(&conn());
        q.setSql(fnk_StokSecSorgusu(s, params));
        q.setParams(params);
        EXPECT_TRUE(TFonkDB::fnk_tblOPEN(q));
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringList { q.fieldByName(u"STOKADI"_s)->asString(),
                       sayi(q.fieldByName(u"HSB_GIRSTOKMIK"_s)->asFloat()),
                       sayi(q.fieldByName(u"HSB_CIKSTOKMIK"_s)->asFloat()),
                       sayi(q.fieldByName(u"CALC_KalanStokMik"_s)->asFloat()),
                       q.fieldByName(u"CALC_StokDurumu"_s)->asString() }
                       .join(u'|');
        return out;
    }
    static QStringList adlar(const QStringList& satirlar)
    {
        QStringList out;
        for (const QString& s : satirlar)
            out << s.section(u'|', 0, 0);
        return out;
    }
};

TEST_F(StokBakiyeTest, EachPresetCountsItsKindsAndTransferRows)
{
    ornekKartlar();
    // ALFA and TRANSFER tell the presets apart; the small cards hold kinds every preset counts.
    const QStringList kucukler { u"ARTIK|0.3|0.3"_s, u"DOKSAN|0.09|0"_s, u"EKSİ BİNDE|0|0.005"_s,
        u"EKSİ ONDA|0|0.1"_s, u"HAREKETSİZ|0|0"_s, u"ONDA|0.3|0.2"_s };
    const struct {
        TStokBakiyeOnAyar onAyar;
        QString alfa, transfer;
    } vakalar[] = {
        // kinds below 100 but 2: the income row and the cancelled line count, transfers do not
        { TStokBakiyeOnAyar::KartVeSecici, u"ALFA|21|7"_s, u"TRANSFER|0|0"_s },
        // 1, 3, 7, 9 without cancelled lines; the amounts with VAT, the one without quantity too
        { TStokBakiyeOnAyar::Liste, u"ALFA|18|5|172|40.1"_s, u"TRANSFER|0|0|0|0"_s },
        { TStokBakiyeOnAyar::Profil, u"ALFA|18|7"_s, u"TRANSFER|0|0"_s },
        { TStokBakiyeOnAyar::OnbellekVeEksiKontrol, u"ALFA|18|7"_s, u"TRANSFER|0|0"_s },
        // every live row
        { TStokBakiyeOnAyar::ParaBirimi, u"ALFA|76|42"_s, u"TRANSFER|14|4"_s },
        { TStokBakiyeOnAyar::DepoDagilimi, u"ALFA|21|11"_s, u"TRANSFER|3|3"_s },
        { TStokBakiyeOnAyar::SonFiyat, u"ALFA|21|12"_s, u"TRANSFER|3|3"_s },
    };
    for (const auto& v : vakalar) {
        QStringList beklenen { v.alfa };
        for (const QString& k : kucukler)
            // The small cards' price is 1: their amounts are their quantities stored to the kuruş.
            beklenen << (v.onAyar == TStokBakiyeOnAyar::Liste
                    ? k + u"|"_s + sayi(fnk_Kurus(k.section(u'|', 1, 1).toDouble())) + u"|"_s
                        + sayi(fnk_Kurus(k.section(u'|', 2, 2).toDouble()))
                    : k);
        beklenen << v.transfer;
        beklenen.sort();
        QStringList gelen = kaynak(v.onAyar);
        gelen.sort();
        EXPECT_EQ(gelen, beklenen) << int(v.onAyar);
    }
}

TEST_F(StokBakiyeTest, CacheSumOfOneCardLeavesTransfersOrdersAndPostingRowsOut)
{
    const Kartlar k = ornekKartlar();
    const QString sorgu = fnk_StokBakiyeToplamSorgusu(TStokBakiyeOnAyar::OnbellekVeEksiKontrol);
    const auto toplam = [&](int id) {
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sorgu, { id });
        return sayi(r.value(0, u"HSB_GirStokMik"_s)) + u"|"_s + sayi(r.value(0, u"HSB_CikStokMik"_s));
    };
    EXPECT_EQ(toplam(k.alfa), u"18|7"_s);
    EXPECT_EQ(toplam(k.transfer), u"0|0"_s);
    EXPECT_EQ(toplam(k.bos), u"0|0"_s);
}

TEST_F(StokBakiyeTest, PickerShowsTheCardPresetWithRemainderAndStatus)
{
    ornekKartlar();
    TStokAramaSecenek s;
    EXPECT_EQ(secici(s),
        (QStringList { u"ALFA|21|7|14|NORMAL"_s, u"ARTIK|0.3|0.3|0|-"_s, u"DOKSAN|0.09|0|0.09|NORMAL"_s,
            u"EKSİ BİNDE|0|0.005|-0.005|EKSİ STOK"_s, u"EKSİ ONDA|0|0.1|-0.1|EKSİ STOK"_s, u"HAREKETSİZ|0|0|0|-"_s,
            u"ONDA|0.3|0.2|0.1|NORMAL"_s, u"TRANSFER|0|0|0|-"_s }));

    // A typed text sums only the cards it finds, to the same figures.
    s.metin = u"onda"_s;
    s.kolonlar = QStringList { u"tblMAIN.STOKADI"_s };
    EXPECT_EQ(secici(s), (QStringList { u"EKSİ ONDA|0|0.1|-0.1|EKSİ STOK"_s, u"ONDA|0.3|0.2|0.1|NORMAL"_s }));
    s.durum = TKalanMiktarDurumu::Eksi;
    EXPECT_EQ(secici(s), QStringList { u"EKSİ ONDA|0|0.1|-0.1|EKSİ STOK"_s });
}

TEST_F(StokBakiyeTest, RemainderBandsOfThePickerAndList)
{
    ornekKartlar();
    const struct {
        TKalanMiktarDurumu durum;
        QStringList adlar;
    } vakalar[] = {
        { TKalanMiktarDurumu::Eksi, { u"EKSİ ONDA"_s } },
        // 0.3 - 0.2 is 0.1 once rounded; 0.09 is in no band
        { TKalanMiktarDurumu::Arti, { u"ALFA"_s, u"ONDA"_s } },
        // cards without counted rows are zero here and in neither sign band
        { TKalanMiktarDurumu::Sifir, { u"ARTIK"_s, u"EKSİ BİNDE"_s, u"HAREKETSİZ"_s, u"TRANSFER"_s } },
        { TKalanMiktarDurumu::SifirOlmayan, { u"ALFA"_s, u"DOKSAN"_s, u"EKSİ ONDA"_s, u"ONDA"_s } },
    };
    for (const auto& v : vakalar) {
        TStokAramaSecenek s;
        s.durum = v.durum;
        EXPECT_EQ(adlar(secici(s)), v.adlar) << fnk_KalanMiktarDurumlari().value(int(v.durum)).toStdString();
    }
    EXPECT_EQ(fnk_KalanMiktarDurumlari(),
        (QStringList { u"TÜMÜ"_s, u"Eksi Miktarlılar"_s, u"Artı Miktarlılar"_s, u"Miktarı Sıfır Olanlar"_s,
            u"Miktarı Sıfır Olmayanlar"_s }));
}

TEST_F(StokBakiyeTest, DateRangeCountsItsDaysAndSaysSo)
{
    const int c = kart(u"TARİHLİ"_s);
    satir(c, 1, 1, 10, 1, { { u"TARIH"_s, QDate(2026, 2, 28) } });
    satir(c, 1, 1, 4, 1, { { u"TARIH"_s, QDate(2026, 3, 1) } });
    satir(c, 3, 0, 1, 1, { { u"TARIH"_s, QDate(2026, 3, 31) } });
    satir(c, 3, 0, 2, 1, { { u"TARIH"_s, QDate(2026, 4, 1) } });

    TStokAramaSecenek s;
    s.aralik = { QDate(2026, 3, 1), QDate(2026, 3, 31) };
    EXPECT_EQ(secici(s), QStringList { u"TARİHLİ|4|1|3|NORMAL"_s });
    EXPECT_EQ(kaynak(TStokBakiyeOnAyar::Liste, s.aralik), QStringList { u"TARİHLİ|4|1|4|1"_s });
    EXPECT_EQ(fnk_StokBakiyeUyarisi(s.aralik),
        u"UYARI : 01.03.2026 ile 31.03.2026 tarihli Stok Miktarları gösteriliyor. Bu durum stok miktarlarını yanlış "
        "yansıtabilir."_s);

    s.aralik = { QDate(2025, 1, 1), QDate(2025, 12, 31) };
    EXPECT_EQ(secici(s), QStringList { u"TARİHLİ|0|0|0|-"_s });
    EXPECT_EQ(secici({}), QStringList { u"TARİHLİ|14|3|11|NORMAL"_s });
    EXPECT_EQ(fnk_StokBakiyeUyarisi({}), QString());
    EXPECT_EQ(fnk_StokBakiyeUyarisi({ QDate(2026, 3, 1), QDate() }), QString());
}

// The per-currency balance as name -> value of one currency's row.
QMap<QString, double> paraBirimiSatiri(const SqlSonuc& r, const QString& pb)
{
    QMap<QString, double> m;
    for (int i = 0; i < int(r.rows.size()); ++i)
        if (r.value(i, u"PARABIRIMID"_s).toString() == pb)
            for (int c = 0; c < r.columns.size(); ++c)
                if (r.columns[c] != u"PARABIRIMID"_s)
                    m[r.columns[c].toUpper()] = r.rows[size_t(i)][c].toDouble();
    return m;
}

TEST_F(StokBakiyeTest, PerCurrencyBalanceCountsEveryLiveRowAndNeverDividesByZero)
{
    const Kartlar k = ornekKartlar();
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(fnk_SQL_StokBakiye(k.alfa));
    ASSERT_TRUE(r.ok);
    QStringList birimler;
    for (int i = 0; i < int(r.rows.size()); ++i)
        birimler << r.value(i, u"PARABIRIMID"_s).toString();
    EXPECT_EQ(birimler, (QStringList { u"EUR"_s, u"TRY"_s, u"USD"_s }));

    // TRY: every live row, transfers, the posting row, the order and the cancelled line included.
    const double girenKdvsiz = 50 + 2 + 12 + 25; // purchase, production, income, transfer in
    const double cikanKdvsiz = 32 + 8.1 + 25 + 30 + 16; // line, retail after discount, transfer out, order, cancelled
    const double ortGiren = girenKdvsiz / 70;
    const QMap<QString, double> tl = paraBirimiSatiri(r, u"TRY"_s);
    const QMap<QString, double> beklenenTl {
        { u"HSB_GIRENSTOKMIK"_s, 70 },
        { u"HSB_CIKANSTOKMIK"_s, 42 },
        { u"HSB_ORT_GIREN_BFIYAT"_s, ortGiren },
        { u"HSB_ORT_CIKAN_BFIYAT"_s, cikanKdvsiz / 42 },
        { u"HSB_TOPSATISMALIYETI"_s, 42 * ortGiren },
        { u"HSB_SATISKARZARAR"_s, cikanKdvsiz - 42 * ortGiren },
        { u"HSB_GIRENSTOKTUTAR"_s, girenKdvsiz + 10 },
        { u"HSB_CIKANSTOKTUTAR"_s, cikanKdvsiz },
        { u"HSB_GIRENSTOKTUTAR_KDVSIZ"_s, girenKdvsiz },
        { u"HSB_CIKANSTOKTUTAR_KDVSIZ"_s, cikanKdvsiz },
        { u"HSB_GIREN_KDVTUTAR"_s, 10 },
        { u"HSB_CIKAN_KDVTUTAR"_s, 0 },
        { u"HSB_GIREN_TOPISK"_s, 0 },
        { u"HSB_CIKAN_TOPISK"_s, 0.9 },
    };
    ASSERT_EQ(tl.keys(), beklenenTl.keys());
    for (auto it = beklenenTl.begin(); it != beklenenTl.end(); ++it)
        EXPECT_NEAR(tl.value(it.key()), it.value(), 1e-9) << it.key().toStdString();

    const QMap<QString, double> eur = paraBirimiSatiri(r, u"EUR"_s);
    EXPECT_DOUBLE_EQ(eur.value(u"HSB_GIRENSTOKMIK"_s), 6);
    EXPECT_DOUBLE_EQ(eur.value(u"HSB_ORT_GIREN_BFIYAT"_s), 10);
    EXPECT_DOUBLE_EQ(eur.value(u"HSB_ORT_CIKAN_BFIYAT"_s), 0);

    // An amount without quantity: the average is 0, not a division by zero.
    const QMap<QString, double> usd = paraBirimiSatiri(r, u"USD"_s);
    EXPECT_DOUBLE_EQ(usd.value(u"HSB_GIRENSTOKMIK"_s), 0);
    EXPECT_DOUBLE_EQ(usd.value(u"HSB_GIRENSTOKTUTAR_KDVSIZ"_s), 50);
    EXPECT_DOUBLE_EQ(usd.value(u"HSB_ORT_GIREN_BFIYAT"_s), 0);
    EXPECT_FALSE(r.value(birimler.indexOf(u"USD"_s), u"HSB_ORT_GIREN_BFIYAT"_s).isNull()) << "0, not NULL";

    EXPECT_TRUE(TFonkDB::fnk_ExecSQLf(fnk_SQL_StokBakiye(k.bos)).rows.empty());
}

TEST(StokBakiyeMetni, PerCurrencyStatementReadsOnTheServerToo)
{
    // One text for both kinds: the server gets its own CASE and Booleans, the file its IIF.
    const QString sql = fnk_SQL_StokBakiye(42);
    const QString ms = fnk_SQL_Suz(sql, u"msSQL"_s);
    EXPECT_FALSE(ms.contains(u'#'));
    EXPECT_FALSE(ms.contains(u"IIF"_s));
    EXPECT_TRUE(ms.contains(u"SILINDI<>1"_s));
    EXPECT_FALSE(fnk_SQL_Suz(sql, u"Access"_s).contains(u'#'));
}

} // namespace
