// The order form's rules: a new order's defaults and number, the save's tax-number lookup with
// the postal code, the kind change, the lines with what each was invoiced and their colour, adding,
// storing and deleting lines, the totals step with the status and the header-to-lines copy, the
// summaries of an invoiced order, a failing write in the totals step, and the printed order.
#include "SiparisTestSupport.h"

#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisGirisKurallari.h"
#include "belge/siparis/SiparisYazdir.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "support/OnizlemeYakala.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Runs the form's rules without a form: the tests call the rule functions on datasets, script the
// dialog answers and then read the tables back through SQL. The second base captures print
// previews for the printing test.
class SiparisGirisTest : public SiparisTest, public OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        // The base class sets up first, since the account row below is inserted into its database.
        SiparisTest::SetUp();
        // Settings are global to the program and some tests change them, so a copy is kept for
        // TearDown to put back.
        m_ayarlar = Ayarlar();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The tax-number test relies on this card: it searches for 1234567890 and expects the
        // title and the postal code 35220 to come from here.
        m_cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Ege Gıda"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"POSTAKODU"_s, u"35220"_s },
                { u"ADRES1"_s, u"Kordon 1"_s }, { u"SEHIR1"_s, u"İzmir"_s }, { u"ILCE1"_s, u"Konak"_s },
                { u"VERGIDAIRESI"_s, u"Kordon"_s } });
    }
    void TearDown() override
    {
        // Removed first and in every case, so that a forced write failure left behind by a test
        // that ended early cannot disturb the base class's teardown or the next test.
        yazmaHatasiKaldir();
        Ayarlar() = m_ayarlar;
        SiparisTest::TearDown();
    }

    // Callers put the row set into append or edit beforehand. QVariantMap iterates in key order
    // and not in the order written, so the values passed must not depend on which is set first.
    static void ata(db::RowSet& b, const QVariantMap& degerler)
    {
        for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
            b.fieldByName(it.key())->setValue(it.value());
    }
    // A new order header with the form's defaults (warehouse 1).
    static void yeniSiparis(db::Dataset& b, int islemKodu = 0)
    {
        // The defaults fill the current row, so the append has to come before them. islemKodu 0
        // makes a received order and 1 a given one.
        fnk_SiparisBaslikAc(b, 0);
        b.append();
        fnk_SiparisBaslikVarsayilanlari(b, islemKodu, 0, 1, u"MERKEZ DEPO"_s);
    }
    // Reads the stored header, not the dataset, so a value that was only typed does not show up.
    // The column name is joined into the SQL text while the id is bound, so kolon must be a
    // literal column name.
    static QVariant baslik(int id, const QString& kolon)
    {
        return queryRows(conn(), u"SELECT "_s + kolon + u" FROM "_s + siparisTablosu() + u" WHERE SIPARISID=?"_s, { id })
            .value(0);
    }
    // Gives one string per live order line, its columns joined by "|". The kind 201 keeps invoice
    // lines out, and sorting by CARIHAREKETID makes the lists comparable with fixed expectations.
    static QStringList kalemler(int siparisId, const QString& kolonlar)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolonlar + u" FROM "_s + tablo()
                + u" WHERE SIPARISID=? AND HAREKETTURKODU=201 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { siparisId });
    }
    // Rounds to two decimals, halves away from zero, so that binary remainders do not decide a
    // comparison: 1195.084 becomes 1195.08.
    static double kurus(double v) { return std::round(v * 100) / 100; }

    TProgramAyarlari m_ayarlar;
    int m_cari = 0;
};

TEST_F(SiparisGirisTest, ANewOrderTakesTheDefaultsAndItsSidesNumberAtTheFirstSave)
{
    const QString yil = QString::number(QDate::currentDate().year());
    // Both counters start at 7 under different prefixes, so a number drawn from the wrong side
    // shows in the prefix as well as in the counters afterwards.
    for (const auto& [ad, onEk] : { std::pair { u"SiparisAlinanNo"_s, u"SA-"_s }, std::pair { u"SiparisVerilenNo"_s, u"SV-"_s } })
        satirEkle(AktifTabloOnEki + u"Kodlar"_s, { { u"KODADI"_s, ad }, { u"METIN"_s, onEk }, { u"SAYI"_s, 7 }, { u"YIL"_s, yil } });
    // With this setting on, a save gives a number to an order whose number was left empty.
    Ayarlar().CBKodBolumuBossaKodVer = true;
    for (const auto& [islemKodu, onEk] : { std::pair { 0, u"SA-"_s }, std::pair { 1, u"SV-"_s } }) {
        db::Dataset b;
        yeniSiparis(b, islemKodu);
        EXPECT_EQ(b.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 200);
        EXPECT_EQ(b.fieldByName(u"ISLEMKODU"_s)->asInteger(), islemKodu);
        EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), 0);
        EXPECT_EQ(b.fieldByName(u"TARIH"_s)->asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(b.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
        EXPECT_EQ(b.fieldByName(u"PARABIRIM_DOVIZKURU"_s)->asFloat(), 1.0);
        EXPECT_EQ(b.fieldByName(u"DEPOADI"_s)->asString(), u"MERKEZ DEPO"_s);
        // Opening a new order must not use up a number; it is drawn by the save further down.
        EXPECT_TRUE(b.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
        ata(b, { { u"CARIID"_s, m_cari }, { u"UNVAN"_s, u"Ege Gıda"_s } });
        ASSERT_TRUE(fnk_SiparisBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
        const int id = b.fieldByName(u"SIPARISID"_s)->asInteger();
        EXPECT_TRUE(baslik(id, u"EVRAKNO"_s).toString().startsWith(onEk)) << baslik(id, u"EVRAKNO"_s).toString().toStdString();
    }
    // One save on each side moved each counter from 7 to 8. A draw at the defaults step, or from
    // the other side's counter, would give different figures.
    EXPECT_EQ(queryRows(conn(), u"SELECT KODADI, SAYI FROM "_s + AktifTabloOnEki + u"Kodlar ORDER BY KODADI"_s),
        (QStringList { u"SiparisAlinanNo|8"_s, u"SiparisVerilenNo|8"_s }));
    // An order has no posting row.
    EXPECT_TRUE(queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo()).isEmpty());

    // The number button replaces a typed number only with the setting off.
    for (const bool ayar : { false, true }) {
        Ayarlar().CBKodBolumuBossaKodVer = ayar;
        db::Dataset b;
        yeniSiparis(b, 1);
        ata(b, { { u"EVRAKNO"_s, u"ELLE-1"_s } });
        // The return value tells whether a number was given. With the setting on, the typed ELLE-1
        // stays and the result is false; with it off, the next SV- number replaces it.
        EXPECT_EQ(fnk_SiparisNoVer(b), !ayar);
        EXPECT_EQ(b.fieldByName(u"EVRAKNO"_s)->asString().startsWith(u"SV-"_s), !ayar);
    }
}

TEST_F(SiparisGirisTest, TheSaveLooksUpTheTaxNumberAndTakesThePostalCodeToo)
{
    const QString bulundu = u"1234567890 vergi noya ait\rEge Gıda Cari Kart Bulundu.\r Fatura Güncellensin mi?\r"_s;
    const QString tamam = u"Kayıt Başarıyla Tamamlandı! "_s;
    const QString yazilan = u"O\"Nil' Ltd"_s; // quotes of both kinds are typed text, never SQL
    // The first two rows find the fixture's card and differ only in the answer: Yes takes the
    // card's title and postal code, No keeps the typed ones. The third number matches no card, so
    // a new one is made from the typed data.
    const struct {
        const char16_t* vergiNo;
        int cevap;
        const char16_t* unvan;
        const char16_t* postaKodu;
        bool yeniKart;
    } durumlar[] = {
        { u"1234567890", Dialogs::mrYes, u"Ege Gıda", u"35220", false },
        { u"1234567890", Dialogs::mrNo, u"O\"Nil' Ltd", u"06100", false },
        { u"9876543210", Dialogs::mrYes, u"O\"Nil' Ltd", u"06100", true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.vergiNo).toStdString() + (d.cevap == Dialogs::mrYes ? " Evet" : " Hayır"));
        // Counted anew in each turn, because the last case adds a card and is checked against the
        // count before its own save.
        const int kartlar = queryRows(conn(), u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart"_s).size();
        db::Dataset b;
        yeniSiparis(b);
        ata(b, { { u"EVRAKNO"_s, u"SA-1"_s }, { u"UNVAN"_s, yazilan }, { u"VERGINO"_s, QString::fromUtf16(d.vergiNo) },
                   { u"POSTAKODU"_s, u"06100"_s }, { u"ADRES1"_s, u"Atatürk Bulvarı \"5\""_s } });
        Dialogs::ScriptedAnswers s { d.cevap };
        const TFaturaKaydetSonucu r = fnk_SiparisKaydet(b, 1, u"MERKEZ DEPO"_s);
        ASSERT_TRUE(r.kaydedildi);
        // The form tells it, once the line is stored too.
        EXPECT_FALSE(s.texts().contains(tamam));
        const int id = b.fieldByName(u"SIPARISID"_s)->asInteger();
        const int cari = baslik(id, u"CARIID"_s).toInt();
        EXPECT_EQ(baslik(id, u"UNVAN"_s).toString(), QString::fromUtf16(d.unvan));
        EXPECT_EQ(baslik(id, u"POSTAKODU"_s).toString(), QString::fromUtf16(d.postaKodu));
        if (!d.yeniKart) {
            EXPECT_EQ(s.texts().value(0), bulundu);
            // The order is tied to the found card after either answer. The answer only decides
            // whether the card's data replaces what was typed.
            EXPECT_EQ(cari, m_cari);
            continue;
        }
        // The new card holds the seven typed texts as typed.
        EXPECT_EQ(queryRows(conn(), u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart"_s).size(), kartlar + 1);
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT UNVAN, ADRES1, VERGINO, POSTAKODU FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s,
                      { cari }),
            QStringList { yazilan + u"|Atatürk Bulvarı \"5\"|9876543210|06100"_s });
    }

    // A tax number of 8 characters warns and the save still completes.
    db::Dataset b;
    yeniSiparis(b);
    // The account is already chosen here, and the tax number differs from the card's, so the
    // outcome rests on the length check alone.
    ata(b, { { u"EVRAKNO"_s, u"SA-2"_s }, { u"CARIID"_s, m_cari }, { u"UNVAN"_s, u"Ege Gıda"_s },
               { u"VERGINO"_s, u"12345678"_s } });
    Dialogs::ScriptedAnswers s;
    const TFaturaKaydetSonucu r = fnk_SiparisKaydet(b, 1, u"MERKEZ DEPO"_s);
    EXPECT_TRUE(r.kaydedildi);
    // The warning comes back in the result as a balloon placed at the tax number field, for the
    // form to show; it does not turn kaydedildi to false.
    ASSERT_EQ(r.kontrol.balonlar.size(), 1);
    EXPECT_EQ(r.kontrol.balonlar[0].yer, TFaturaKontrolYeri::VergiNo);
    EXPECT_EQ(r.kontrol.balonlar[0].metin, u"Vergi Numarası Hatalı Görünüyor.\r"_s);
}

TEST_F(SiparisGirisTest, AGivenOrderTurnedIntoAReceivedOneKeepsItsNumberAndRewritesItsLines)
{
    const int stok = kart(u"UN"_s);
    const int sip = siparisEkle(m_cari, 1, { { u"EVRAKNO"_s, u"SV-0005"_s }, { u"UNVAN"_s, u"Ege Gıda"_s } });
    siparisKalemi(sip, stok, 2);
    siparisKalemi(sip, stok, 3);
    // An order with account 0, used to show that the kind change and the new-order question both
    // stop before asking anything.
    const int hesapsiz = siparisEkle(0, 1);

    db::Dataset b;
    fnk_SiparisBaslikAc(b, hesapsiz);
    {
        // Without an account nothing is asked and nothing changes.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        // A Yes is scripted, so a function that did ask would go ahead and be caught by its result
        // as well as by the recorded text.
        EXPECT_FALSE(fnk_SiparisTuruDegistir(b, 0));
        EXPECT_FALSE(fnk_SiparisYeniSor(b, 0));
        EXPECT_TRUE(s.texts().isEmpty());
    }
    // The same dataset is opened again on the order that has an account, so from here on b no
    // longer stands for hesapsiz.
    fnk_SiparisBaslikAc(b, sip);
    {
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        EXPECT_FALSE(fnk_SiparisTuruDegistir(b, 0));
        EXPECT_EQ(s.texts(),
            QStringList { u"Sipariş İşlem Türü \rALINAN SİPARİŞ\r olarak değiştirelecek \rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s });
        // After a No the lines still hold kind 1: the question has to come before the first write.
        EXPECT_EQ(kalemler(sip, u"ISLEMKODU"_s), (QStringList { u"1"_s, u"1"_s }));
    }
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    ASSERT_TRUE(fnk_SiparisTuruDegistir(b, 0));
    EXPECT_EQ(baslik(sip, u"ISLEMKODU"_s).toInt(), 0);
    // The number is not drawn again, although its SV- prefix belongs to the side the order has
    // just left.
    EXPECT_EQ(baslik(sip, u"EVRAKNO"_s).toString(), u"SV-0005"_s);
    // Each line stores the kind for itself, so changing the header alone would leave the lines on
    // the given side.
    EXPECT_EQ(kalemler(sip, u"ISLEMKODU"_s), (QStringList { u"0"_s, u"0"_s }));
}

TEST_F(SiparisGirisTest, TheLinesShowWhatEachWasInvoicedAndTheCellColourComparesInTheLinesUnit)
{
    const int stok = kart(u"UN"_s);
    const int sip = siparisEkle(m_cari);
    const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, m_cari } });
    const int adet = siparisKalemi(sip, stok, 10);
    faturaKalemi(ftr, adet, 4);
    faturaKalemi(ftr, adet, 3, { { u"SILINDI"_s, true } }); // a deleted invoice line does not count
    // 2 boxes of 12: invoiced whole in boxes, which the base quantity (24) would call short.
    const int koli = siparisKalemi(sip, stok, 24, 10,
        { { u"MIKTAR2"_s, 2 }, { u"STOKBIRIM2"_s, u"KOLI"_s }, { u"STOKBIRIM"_s, u"ADET"_s },
            { u"STOKBIRIM2_KATSAYI"_s, 12 } });
    // The boxes are invoiced in full: 24 in the base unit and 2 in the line's own unit, and the
    // colour is decided by the 2.
    faturaKalemi(ftr, koli, 24, { { u"MIKTAR2"_s, 2 } });
    siparisKalemi(sip, stok, 7, 10, { { u"SILINDI"_s, true } });

    db::Dataset k;
    fnk_SiparisKalemleriAc(k, sip);
    ASSERT_EQ(k.recordCount(), 2); // the live order lines only, never the invoice lines
    QStringList satirlar;
    // Each row becomes "base sum|unit sum|green". The first line has 4 of 10 invoiced and gives
    // 4|4|0; the second has 2 of 2 boxes and gives 24|2|1.
    for (k.first(); !k.eof(); k.next())
        satirlar << u"%1|%2|%3"_s.arg(k.fieldByName(u"SUM_MIKTAR_FTRLANAN"_s)->asFloat())
                        .arg(k.fieldByName(u"SUM_MIKTAR2_FTRLANAN"_s)->asFloat())
                        .arg(fnk_SiparisKalemTamFaturalandi(k.fieldByName(u"SUM_MIKTAR2_FTRLANAN"_s)->value(),
                            k.fieldByName(u"MIKTAR2"_s)->value()));
    // invoiced, in the unit, green
    EXPECT_EQ(satirlar, (QStringList { u"4|4|0"_s, u"24|2|1"_s }));

    // Green means equal within a small tolerance, not "at least": 4.9999999 passes for 5, while 6
    // against 5 does not. A null sum counts as 0, so it is short of 5 but equal to an ordered 0.
    const struct {
        QVariant faturalanan;
        double miktar;
        bool yesil;
    } renkler[] = { { QVariant(), 5, false }, { 4.9999999, 5, true }, { 6.0, 5, false }, { 0.1 + 0.1 + 0.1, 0.3, true },
        { QVariant(), 0, true } };
    for (const auto& r : renkler)
        EXPECT_EQ(fnk_SiparisKalemTamFaturalandi(r.faturalanan, r.miktar), r.yesil) << r.miktar;
    // The text uses the Turkish number form, a dot for thousands and a comma for decimals. A null
    // sum is shown as 0 with the unit still behind it.
    EXPECT_EQ(fnk_FaturalanmisMiktarMetni(1234.5, u"ADET"_s), u"1.234,5 ADET"_s);
    EXPECT_EQ(fnk_FaturalanmisMiktarMetni(QVariant(), u"KOLI"_s), u"0 KOLI"_s);
}

TEST_F(SiparisGirisTest, LinesAreAddedStoredAndDeletedAsOrderLines)
{
    const int stok = kart(u"ŞEKER"_s, { { u"BARKOD"_s, u"8690001"_s }, { u"KDVORAN"_s, 20 } });
    const int sip = siparisEkle(m_cari, 0, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    db::Dataset b;
    fnk_SiparisBaslikAc(b, sip);
    const int id = fnk_SiparisKalemEkleStokId(b, stok);
    ASSERT_GT(id, 0);
    const int barkodla = fnk_SiparisKalemEkleBarkod(b, u"8690001"_s);
    ASSERT_GT(barkodla, 0);
    // DISTINCT folds the whole table into one string, which proves that both ways of adding wrote
    // kind 201, this order's id and no invoice id.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT HAREKETTURKODU, SIPARISID, COALESCE(FATURAID, 0) FROM "_s + tablo()),
        QStringList { u"201|%1|0"_s.arg(sip) });

    // A line typed into the grid starts as an order line of this order.
    db::Dataset k;
    fnk_SiparisKalemleriAc(k, sip);
    k.append();
    fnk_SiparisKalemVarsayilanlari(k, b);
    EXPECT_EQ(k.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 201);
    EXPECT_EQ(k.fieldByName(u"SIPARISID"_s)->asInteger(), sip);
    EXPECT_EQ(k.fieldByName(u"FATURAID"_s)->asInteger(), 0);
    // The appended row served only to inspect the defaults. It is dropped before the dataset moves
    // to a stored line, so nothing of it gets saved.
    k.cancel();

    // A line stored from the grid: withholding data of an unused withholding is cleared, the
    // stored amounts follow.
    ASSERT_TRUE(k.locate(u"CARIHAREKETID"_s, id));
    k.edit();
    // TEVKIFATKULLAN is false while the code and the share are filled in, a state the save has to
    // tidy up.
    ata(k, { { u"MIKTAR"_s, 3 }, { u"MIKTAR2"_s, 3 }, { u"BFIYAT"_s, 10 }, { u"BFIYAT2"_s, 10 }, { u"KDVORAN"_s, 20 },
               { u"KDVDAHIL"_s, false }, { u"TEVKIFATKULLAN"_s, false }, { u"TEVKIFAT_KODU"_s, u"624"_s },
               { u"TEVKIFATPAYORAN"_s, 2 } });
    ASSERT_TRUE(fnk_SiparisKalemKaydet(k));
    // The code comes back empty and the share 0. The total is 3 x 10 = 30 plus 20% VAT, hence 36.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT TEVKIFAT_KODU, TEVKIFATPAYORAN, CALC_TOPFIYAT_KDVDAHIL FROM "_s + tablo()
                      + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"|0|36"_s });

    {
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        EXPECT_FALSE(fnk_SiparisKalemSil(id));
        EXPECT_EQ(s.texts(), QStringList { u"Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
    }
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    ASSERT_TRUE(fnk_SiparisKalemSil(id));
    // Deleting only flags the row and stamps the time. The row stays in the table, which is why
    // line queries have to filter on SILINDI.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT SILINDI, SILINDI_TARIHSAAT IS NOT NULL FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"1|1"_s });
    // Adding by barcode may return the line that adding by item id made. In that case the deletion
    // took the only line and there is nothing left to compare.
    if (barkodla != id) {
        EXPECT_EQ(kalemler(sip, u"CARIHAREKETID"_s), QStringList { QString::number(barkodla) });
    }
}

TEST_F(SiparisGirisTest, AnOrderLineNeedsAQuantityAboveNothingAPriceNotBelowAndAVatRateFrom0To100)
{
    const int stok = kart(u"UN"_s);
    const int sip = siparisEkle(m_cari, 0);
    const int id = siparisKalemi(sip, stok, 2, 10);
    const QString miktarMesaji = u"Miktar Sıfırdan büyük olması gerekir."_s;
    const QString kdvMesaji = u"KDV oranı 0 ile 100 arasında olmalıdır."_s;
    // The price may be 0 but not negative, the quantity must be above 0, and both ends of the VAT
    // range are allowed: 0 and 100 are stored, -1 and 100.01 are refused.
    const struct {
        double miktar, fiyat;
        QString mesaj; // empty: stored
        // The default keeps the VAT rate valid in the rows about quantity and price, so each
        // refused row breaks one rule only.
        double kdv = 20;
    } vakalar[] = {
        { -5, 10, miktarMesaji },
        { 0, 10, miktarMesaji },
        { 3, -10, TfonkKontrol::kEksiFiyat },
        { 3, 0, {} }, // a line given free is still ordered
        { 4, 12.5, {} },
        { 5, 10, kdvMesaji, 150 },
        { 5, 10, kdvMesaji, -1 },
        { 5, 10, kdvMesaji, 100.01 },
        { 5, 10, {}, 100 },
        { 6, 10, {}, 0 },
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.miktar);
        // A fresh dataset in each turn, because a refused save leaves the old one with its row
        // still being edited.
        db::Dataset k;
        fnk_SiparisKalemleriAc(k, sip);
        ASSERT_TRUE(k.locate(u"CARIHAREKETID"_s, id));
        // All cases work on the same line, so the stored values move along with the accepted ones.
        // The refused rate of 150, for example, must leave the 4 and 12.5 stored just before it.
        const QString once = kalemler(sip, u"MIKTAR, BFIYAT"_s).value(0);
        k.edit();
        ata(k, { { u"MIKTAR"_s, v.miktar }, { u"MIKTAR2"_s, v.miktar }, { u"BFIYAT"_s, v.fiyat },
                   { u"BFIYAT2"_s, v.fiyat }, { u"KDVORAN"_s, v.kdv } });
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_SiparisKalemKaydet(k), v.mesaj.isEmpty());
        // A refusal shows exactly one message and a successful save shows none.
        EXPECT_EQ(s.texts(), v.mesaj.isEmpty() ? QStringList {} : QStringList { v.mesaj });
        EXPECT_EQ(kalemler(sip, u"MIKTAR, BFIYAT"_s).value(0),
            v.mesaj.isEmpty() ? u"%1|%2"_s.arg(v.miktar).arg(v.fiyat) : once);
        if (!v.mesaj.isEmpty())
            EXPECT_NE(k.state(), db::RowSet::State::Browse); // kept as typed, to be corrected
    }
}

TEST_F(SiparisGirisTest, TheOfferedEmptyLineIsNeverStored)
{
    const int sip = siparisEkle(m_cari, 0);
    db::Dataset b;
    fnk_SiparisBaslikAc(b, sip);
    db::Dataset k;
    fnk_SiparisKalemleriAc(k, sip);
    k.append();
    fnk_SiparisKalemVarsayilanlari(k, b); // quantity 1, no item: what the grid offers
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_SiparisKalemKaydet(k));
    EXPECT_TRUE(s.texts().isEmpty());
    // The untouched line is discarded without a word and the dataset returns to browsing. A
    // refused line that has an item is treated differently: it stays in editing.
    EXPECT_EQ(k.state(), db::RowSet::State::Browse);
    EXPECT_TRUE(kalemler(sip, u"CARIHAREKETID"_s).isEmpty());
    // With an item chosen the line is stored.
    k.append();
    fnk_SiparisKalemVarsayilanlari(k, b);
    // No quantity is set here, so the 1 in the stored "1|5" comes from the line defaults.
    ata(k, { { u"STOKID"_s, kart(u"UN"_s) }, { u"BFIYAT"_s, 5 }, { u"BFIYAT2"_s, 5 } });
    EXPECT_TRUE(fnk_SiparisKalemKaydet(k));
    EXPECT_EQ(kalemler(sip, u"MIKTAR, BFIYAT"_s), QStringList { u"1|5"_s });
}

TEST_F(SiparisGirisTest, TheTotalsStepStoresTotalsAndStatusAndTheLinesTakeAQuotedTitle)
{
    const int stok = kart(u"UN"_s);
    const int sip = siparisEkle(m_cari, 0, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    const QVariantMap kdv { { u"KDVORAN"_s, 20 }, { u"KDVDAHIL"_s, false } };
    // The lines come to 10 x 10 = 100 and 5 x 10 = 50 before VAT. Only the first is invoiced
    // below, and in full, which makes the order partly invoiced.
    const int k1 = siparisKalemi(sip, stok, 10, 10, kdv);
    siparisKalemi(sip, stok, 5, 10, kdv);
    const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, m_cari } });
    const int faturaKalemId = faturaKalemi(ftr, k1, 10, kdv);

    db::Dataset b;
    fnk_SiparisBaslikAc(b, sip);
    b.edit();
    // Holds both kinds of quotes, so a step that pasted the title into its SQL text would fail or
    // store something else.
    const QString unvan = u"Ege \"Gıda\" A.Ş.'"_s;
    b.fieldByName(u"UNVAN"_s)->setValue(unvan); // typed, not stored yet
    TFaturaToplamlari t;
    // Starts at a value that none of these tests expects as a status, so a step that leaves it
    // unset is noticed.
    int durum = -1;
    ASSERT_TRUE(fnk_SiparisHesapZinciri(b, &t, &durum));
    EXPECT_EQ(durum, sfdKismen);
    EXPECT_DOUBLE_EQ(kurus(t.calc_TopFiyat_KDVDahil), 180.0);
    // The header stores what the step returned: status 1 for partly invoiced, a subtotal of 150,
    // VAT of 30, a net total of 180 and nothing paid.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT FATURALANDI_DURUMID, CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_NETTUTAR, CALC_ODENENTUTAR FROM "_s
                      + siparisTablosu() + u" WHERE SIPARISID=?"_s,
                  { sip }),
        QStringList { u"1|150|30|180|0"_s });
    // Both lines carry the new title although it had only been typed into the header dataset: the
    // step takes the header's current values down to its lines.
    EXPECT_EQ(kalemler(sip, u"UNVAN"_s), (QStringList { unvan, unvan }));
    // The invoice line made from the order keeps its own.
    EXPECT_EQ(queryRows(conn(), u"SELECT UNVAN FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { faturaKalemId }),
        QStringList { u"NULL"_s });
    // The summaries of an invoiced order count its own lines only.
    const SqlSonuc ozet = TFonkDB::fnk_ExecSQLf(fnk_KdvOzetiSorgusu(fnk_SiparisKalemKosulu()), { sip });
    // The summary has one row because both order lines share the rate of 20. The VAT is 20 + 10 =
    // 30.
    ASSERT_EQ(ozet.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(kurus(ozet.value(0, u"CALC_TOPKDVTUTAR"_s).toDouble()), 30.0);

    // A write failing halfway keeps nothing of the step.
    siparisKalemi(sip, stok, 1, 100, kdv);
    b.fieldByName(u"UNVAN"_s)->setValue(u"Başka"_s);
    // Taken after the successful step and compared as a whole, so a change in any column of any
    // order shows up.
    const QStringList once = queryRows(conn(), u"SELECT * FROM "_s + siparisTablosu());
    // The failure strikes once in the order table and once in the line table. Whichever write
    // breaks, the writes to the other table must not survive either.
    for (const QString& t2 : { siparisTablosu(), tablo() }) {
        yazmaHatasiKur(1, { t2 });
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_SiparisHesapZinciri(b));
        // The forced failure is lifted before the tables are checked, so that the checks run on a
        // database that behaves normally.
        yazmaHatasiKaldir();
        EXPECT_EQ(queryRows(conn(), u"SELECT * FROM "_s + siparisTablosu()), once);
        // The two older lines keep the title from the successful step and the line added since
        // still has none, so the new title reached no line.
        EXPECT_EQ(kalemler(sip, u"UNVAN"_s), (QStringList { unvan, unvan, u"NULL"_s }));
        EXPECT_TRUE(butunlukTamam());
    }
}

TEST_F(SiparisGirisTest, ThePrintedOrderAgreesToTheKurusWithItsLinesAndHeader)
{
    ornekSirketAc();
    const int stok = kart(u"Tam Buğday Unu 25 kg"_s);
    const int sip = siparisEkle(m_cari, 0,
        { { u"EVRAKNO"_s, u"SA-000042"_s }, { u"UNVAN"_s, u"Ege Gıda"_s }, { u"PARABIRIM_HANEADI"_s, u"TL"_s },
            { u"PARABIRIM_HANEONDALIKADI"_s, u"KRŞ"_s } });
    const QVariantMap kdv { { u"KDVORAN"_s, 10 }, { u"KDVDAHIL"_s, false } };
    // The amounts are chosen to test rounding: 3 x 333.33 = 999.99 and 7 x 12.35 = 86.45, whose
    // VAT at 10% is 99.999 and 8.645, both with a third decimal.
    const int k1 = siparisKalemi(sip, stok, 3, 333.33, kdv);
    siparisKalemi(sip, stok, 7, 12.35, kdv);
    const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, m_cari } });
    // An invoice line made from the first order line. If the printout picked it up, its VAT would
    // no longer agree with the header.
    faturaKalemi(ftr, k1, 3, kdv);
    db::Dataset b;
    fnk_SiparisBaslikAc(b, sip);
    // The totals have to be stored before printing, because the header's stored amounts are what
    // the printed ones are compared with.
    ASSERT_TRUE(fnk_SiparisHesapZinciri(b));

    // Finds the amount printed right after a label, with only white space between, and turns the
    // Turkish form into a number: "1.195,08" becomes 1195.08. Without a match it returns NaN,
    // which equals nothing, so a missing label fails the check. Inside the lambda, baslik is the
    // label and hides the fixture's function.
    const auto yaninda = [](const QString& metin, const QString& baslik) {
        const QRegularExpressionMatch m
            = QRegularExpression(QRegularExpression::escape(baslik) + u"\\s+(-?[\\d.]+,\\d{2})"_s).match(metin);
        return m.hasMatch() ? m.captured(1).remove(u'.').replace(u',', u'.').toDouble() : std::nan("");
    };
    // Must come before the first print: from here on previews are captured, and metin and
    // onizlemeSayisi hold the text and the count that the checks read.
    onizlemeYakala();
    // Goes through the three print templates, which must all show the same amounts for the same
    // order.
    for (int giris = 0; giris < 3; ++giris) {
        SCOPED_TRACE(fnk_SiparisSablonu(giris).toStdString());
        fnk_SiparisYazdir(sip, giris);
        // Each print opens exactly one preview. This also guards the checks below against reading
        // text left over from the turn before.
        EXPECT_EQ(onizlemeSayisi, giris + 1);
        EXPECT_TRUE(metin.contains(u"SA-000042"_s));
        EXPECT_TRUE(metin.contains(u"ALINAN SİPARİŞ"_s));
        EXPECT_DOUBLE_EQ(yaninda(metin, u"Sipariş Toplamı"_s), kurus(baslik(sip, u"CALC_NETTUTAR"_s).toDouble()));
        EXPECT_DOUBLE_EQ(yaninda(metin, u"Ara Toplam"_s), kurus(baslik(sip, u"CALC_ARATOPLAM"_s).toDouble()));
        // VAT as the order's own lines give it, the invoice line made from one of them aside.
        EXPECT_DOUBLE_EQ(yaninda(metin, u"KDV"_s), kurus(baslik(sip, u"CALC_TOPKDVTUTAR_BRUT"_s).toDouble()));
    }
    EXPECT_EQ(fnk_SiparisYazdirMenusu(),
        (QStringList { u"1. Sipariş Fişi Yazdır"_s, u"2. Sipariş Fişi Yazdır"_s, u"3. Sipariş Fişi Yazdır"_s }));
    Dialogs::ScriptedAnswers s;
    // An id with no order behind it: the user gets a message, and the preview count stays at 3
    // because no empty page is opened.
    fnk_SiparisYazdir(sip + 100, 0);
    EXPECT_EQ(s.texts(), QStringList { u"Yazdırılacak Kayıt Bulunamadı"_s });
    EXPECT_EQ(onizlemeSayisi, 3);
}

} // namespace
