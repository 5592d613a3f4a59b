// The service form's rules on the shared service company: lines added, typed, converted between
// units and deleted; the totals step; the header store, the customer change and the serial lookups.
#include "ServisDbTest.h"

#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"
#include "servis/TServisKurallari.h"
#include "stok/StokBirim.h"
#include "tests/support/KilitSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the service form tests. Every test starts with a new form of ALFA without lines,
// already open in baslik. The rule functions are called on the open datasets, and the results are
// then mostly read back from the tables through formKolonu, satirKolonu and canliKalemler, so a
// value that stayed in a dataset's buffer does not pass for a stored one.
class TServisKurallariTest : public ServisDbTest {
protected:
    void SetUp() override
    {
        // The base comes first: servisFormu writes a form for alfa, which is 0 until the base has
        // created the accounts.
        ServisDbTest::SetUp();
        // The merge setting lives in the program-wide settings object and several tests change it.
        // The value found here goes back in TearDown, which also runs after a failed assertion, so
        // one test cannot alter the next.
        m_birlestir = Ayarlar().edtfatura_ftrkalem_stokbirlestir;
        form = servisFormu();
        ASSERT_TRUE(fnk_TServisBaslikAc(baslik, form));
    }
    void TearDown() override
    {
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = m_birlestir;
        ServisDbTest::TearDown();
    }

    // Reads the table, not baslik. The two can differ on purpose, for example when a line has
    // changed the stored totals after the header was opened.
    QVariant formKolonu(const QString& ad) { return kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form, ad); }
    QVariant satirKolonu(int id, const QString& ad) { return kolon(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, id, ad); }
    // The form's live lines in id order.
    QList<int> canliKalemler()
    {
        QList<int> out;
        // Uses the member form at the moment of the call, so a test that assigns a new form gets
        // that form's lines. Deleted lines stay in the table with SILINDI=1 and have to be
        // filtered out here.
        auto st = conn().query(u"SELECT CARIHAREKETID FROM "_s + tablo()
                + u" WHERE TSERVISFORMID=? AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { form });
        while (st->next())
            out << st->value(0).toInt();
        return out;
    }
    // Picks a stock card for the form open in baslik and returns the line's id, or 0 when refused.
    // baslik must therefore be opened again whenever form changes, or the line goes to the earlier
    // form.
    int ekle(int stokId)
    {
        Dialogs::ScriptedAnswers cevaplar;
        return fnk_TServisKalemEkle(baslik, stokId);
    }
    // The line opened in the form's line dataset, in edit.
    db::RowSet& satirAc(int id)
    {
        // EXPECT is used because ASSERT needs a function returning void. The result refers to the
        // shared kalemler, so the next call reopens the same dataset and an earlier reference no
        // longer stands on its own line.
        EXPECT_TRUE(fnk_TServisKalemleriAc(kalemler, form));
        EXPECT_TRUE(kalemler.locate(u"CARIHAREKETID"_s, id));
        kalemler.edit();
        return kalemler;
    }

    int form = 0;
    db::Dataset baslik;
    db::Dataset kalemler;

private:
    bool m_birlestir = true;
};

TEST_F(TServisKurallariTest, BirimListesiTemelBirimleBaslarVeIkiYondeCevirir)
{
    // The list is the card's own unit followed by its extra units in the order SetUp added them.
    // The base unit has extra unit id 0 and factor "X" 1, so converting through it leaves the
    // figures unchanged.
    const QList<TStokBirimi> birimler = fnk_StokBirimleri(yazici);
    ASSERT_EQ(birimler.size(), 3);
    EXPECT_EQ(birimler[0].ekBirimId, 0);
    EXPECT_EQ(birimler[0].birim, u"ADET"_s);
    EXPECT_EQ(birimler[0].islem, u"X"_s);
    EXPECT_EQ(birimler[0].katsayi, 1.0);
    EXPECT_EQ(birimler[1].ekBirimId, koli);
    EXPECT_EQ(birimler[2].ekBirimId, ceyrek);

    struct Durum {
        int birim; // index in the list
        bool ikinciden; // typed "MİKTAR"/"BİRİM FİYAT" (else "TEMEL MİKTAR"/"TEMEL B. FİYAT")
        double girilenMiktar, girilenFiyat;
        double miktar, bfiyat, miktar2, bfiyat2; // stored
    };
    // With "X" 12, 2 boxes at 120 are 2 × 12 = 24 pieces at 120 / 12 = 10. With "/" 4, 2 quarters
    // at 120 are 2 / 4 = 0.5 piece at 120 × 4 = 480. Quantity and price move in opposite
    // directions, so the amount stays 240. The last two rows start from the base figures and must
    // arrive at the same pairs.
    const Durum durumlar[] = {
        { 1, true, 2, 120, 24, 10, 2, 120 }, // "X" 12
        { 2, true, 2, 120, 0.5, 480, 2, 120 }, // "/" 4
        { 1, false, 24, 10, 24, 10, 2, 120 },
        { 2, false, 0.5, 480, 0.5, 480, 2, 120 },
    };
    for (const Durum& d : durumlar) {
        const int id = ekle(yazici);
        ASSERT_GT(id, 0);
        db::RowSet& k = satirAc(id);
        // The unit is chosen before the figures are converted, because both conversion functions
        // receive nothing but the row and so depend on the unit it holds. An empty text means the
        // unit was accepted.
        ASSERT_TRUE(fnk_SatirBirimSec(k, birimler[d.birim]).isEmpty());
        // The pair that was typed decides the direction: MIKTAR2 and BFIYAT2 are carried to the
        // base unit, MIKTAR and BFIYAT to the chosen one. Calling the other function would
        // overwrite the typed pair with figures worked out from old values.
        if (d.ikinciden) {
            k.fieldByName(u"MIKTAR2"_s)->setValue(d.girilenMiktar);
            k.fieldByName(u"BFIYAT2"_s)->setValue(d.girilenFiyat);
            fnk_SatirTemeleCevir(k);
        } else {
            k.fieldByName(u"MIKTAR"_s)->setValue(d.girilenMiktar);
            k.fieldByName(u"BFIYAT"_s)->setValue(d.girilenFiyat);
            fnk_SatirGirileneCevir(k);
        }
        ASSERT_TRUE(fnk_TServisKalemKaydet(k));
        // Names the failing case as a number: 11 is unit 1 typed in the extra unit, 20 is unit 2
        // typed in the base unit.
        SCOPED_TRACE(d.birim * 10 + d.ikinciden);
        EXPECT_DOUBLE_EQ(satirKolonu(id, u"MIKTAR"_s).toDouble(), d.miktar);
        EXPECT_DOUBLE_EQ(satirKolonu(id, u"BFIYAT"_s).toDouble(), d.bfiyat);
        EXPECT_DOUBLE_EQ(satirKolonu(id, u"MIKTAR2"_s).toDouble(), d.miktar2);
        EXPECT_DOUBLE_EQ(satirKolonu(id, u"BFIYAT2"_s).toDouble(), d.bfiyat2);
        EXPECT_EQ(satirKolonu(id, u"STOKBIRIM2_STOK_EKBIRIMID"_s).toInt(), birimler[d.birim].ekBirimId);
        // The stored amount is the line's: 24 × 10 = 2 × 120 in either unit, VAT 20 % on top.
        EXPECT_DOUBLE_EQ(satirKolonu(id, u"CALC_TOPFIYAT_KDVDAHIL"_s).toDouble(), 288.0);
    }
}

TEST_F(TServisKurallariTest, AyniStokBirlestirmeAcikkenMiktarArtarKapalikenIkinciSatirOlur)
{
    for (const bool birlestir : { true, false }) {
        SCOPED_TRACE(birlestir);
        // Each pass needs its own form, otherwise the line of the first pass would be counted, or
        // merged into, in the second.
        form = servisFormu();
        ASSERT_TRUE(fnk_TServisBaslikAc(baslik, form));
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = birlestir;
        const int ilk = ekle(yazici);
        const int ikinci = ekle(yazici);
        ASSERT_GT(ilk, 0);
        ASSERT_GT(ikinci, 0);
        const QList<int> satirlar = canliKalemler();
        // Merged, the second pick raises the first line to 2 pieces and no row is added; otherwise
        // there are two lines of 1 piece. The first line's id is valid in both cases, so its
        // quantity tells the two apart.
        ASSERT_EQ(satirlar.size(), birlestir ? 1 : 2);
        EXPECT_DOUBLE_EQ(satirKolonu(ilk, u"MIKTAR"_s).toDouble(), birlestir ? 2.0 : 1.0);
        for (const int id : satirlar) {
            EXPECT_EQ(satirKolonu(id, u"HAREKETTURKODU"_s).toInt(), 211);
            EXPECT_EQ(satirKolonu(id, u"CARIID"_s).toInt(), alfa);
            EXPECT_DOUBLE_EQ(satirKolonu(id, u"BFIYAT"_s).toDouble(), 1200.0); // the sale price
        }
        // The totals went with the line.
        EXPECT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), 2880.0);
    }
}

TEST_F(TServisKurallariTest, EklemeKaydedilmemisFormuVeOlmayanStoguReddeder)
{
    Dialogs::ScriptedAnswers cevaplar;
    EXPECT_EQ(fnk_TServisKalemEkle(baslik, 999999), 0);
    db::Dataset bos;
    // Opening an id that does not exist returns false and leaves bos without a form record, which
    // stands in for a form not stored yet.
    ASSERT_FALSE(fnk_TServisBaslikAc(bos, 999999));
    EXPECT_EQ(fnk_TServisKalemEkle(bos, yazici), 0);
    EXPECT_TRUE(cevaplar.texts().contains(u"Stok Bulunamadı"_s)) << cevaplar.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(canliKalemler().isEmpty());
}

TEST_F(TServisKurallariTest, YazilanSatirVarsayilanlarlaVeTevkifatsizKaydedilir)
{
    ASSERT_TRUE(fnk_TServisKalemleriAc(kalemler, form));
    kalemler.append();
    // The defaults are taken from the open header, and they also supply the quantity of 1 that the
    // test never types. They go in before the price, so that the conversion below finds a complete
    // row.
    fnk_TServisKalemVarsayilanlari(kalemler, baslik);
    kalemler.fieldByName(u"BFIYAT2"_s)->setValue(600.0);
    // Only BFIYAT2 was typed. This fills BFIYAT, the price that the expected values below check.
    fnk_SatirTemeleCevir(kalemler);
    // Withholding left over from an earlier choice, with the box unticked.
    kalemler.fieldByName(u"TEVKIFAT_KODU"_s)->setValue(u"601"_s);
    kalemler.fieldByName(u"TEVKIFATACIKLAMA"_s)->setValue(u"Yapım işleri"_s);
    kalemler.fieldByName(u"TEVKIFATPAYORAN"_s)->setValue(4.0);
    kalemler.fieldByName(u"TEVKIFATPAYDAORAN"_s)->setValue(10.0);
    ASSERT_TRUE(fnk_TServisKalemKaydet(kalemler));
    const QList<int> satirlar = canliKalemler();
    ASSERT_EQ(satirlar.size(), 1);
    const int id = satirlar.first();
    // A typed line's price includes VAT, unlike that of a picked one: 600 / 1.2 = 500 net and 100
    // VAT, with 600 as the total. The four withholding columns must come back empty or 0 because
    // TEVKIFATKULLAN is 0, whatever was set in them before the store.
    const std::pair<QString, QVariant> beklenen[] = { { u"TSERVISFORMID"_s, form }, { u"CARIID"_s, alfa },
        { u"HAREKETTURKODU"_s, 211 }, { u"ISLEMKODU"_s, 0 }, { u"FATURAID"_s, 0 }, { u"MIKTAR"_s, 1.0 },
        { u"BFIYAT"_s, 600.0 }, { u"KDVDAHIL"_s, 1 }, { u"KDVORAN"_s, 20.0 }, { u"TEVKIFATKULLAN"_s, 0 },
        { u"TEVKIFAT_KODU"_s, u""_s }, { u"TEVKIFATACIKLAMA"_s, u""_s }, { u"TEVKIFATPAYORAN"_s, 0.0 },
        { u"TEVKIFATPAYDAORAN"_s, 0.0 }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, 600.0 }, { u"CALC_TOPKDVTUTAR"_s, 100.0 } };
    // Values are compared as text, so the column's number type does not matter: 20 and 20.0 both
    // read "20".
    for (const auto& [ad, deger] : beklenen)
        EXPECT_EQ(satirKolonu(id, ad).toString(), deger.toString()) << ad.toStdString();
    // The line carries the form's date, not the day on which the test runs.
    EXPECT_EQ(satirKolonu(id, u"TARIH"_s), formKolonu(u"TARIH"_s));
}

// A typed service line passes the same price and rate check as an invoice line: neither the line nor the
// form goes negative, and the VAT never goes below 0.
TEST_F(TServisKurallariTest, YazilanSatirinIskontoVeTevkifatiFaturaSatiriGibiDenetlenir)
{
    // Three refusals and one valid line. A share of 10 over 7 would withhold more than the whole
    // VAT. The valid case comes last, so the refusals are measured against a form without lines
    // and its own total is the form's total.
    const struct {
        const char* ad;
        std::vector<std::pair<QString, QVariant>> degerler;
        QString mesaj; // empty: stored
    } vakalar[] = {
        { "Iskonto150", { { u"ISKORAN1"_s, 150.0 } }, u"HATA: İskonto 1 oranı 0 ile 100 arasında olmalıdır."_s },
        { "EksiFiyat", { { u"BFIYAT2"_s, -600.0 }, { u"BFIYAT"_s, -600.0 } }, TfonkKontrol::kEksiFiyat },
        { "Tevkifat10Bolu7",
            { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 10.0 }, { u"TEVKIFATPAYDAORAN"_s, 7.0 } },
            u"Tevkifat oranı geçersiz: pay 0 ile payda arasında olmalıdır (tevkifat KDV'yi aşamaz)."_s },
        { "Gecerli",
            { { u"ISKORAN1"_s, 50.0 }, { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 5.0 },
                { u"TEVKIFATPAYDAORAN"_s, 10.0 } },
            {} },
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.ad);
        ASSERT_TRUE(fnk_TServisKalemleriAc(kalemler, form));
        kalemler.append();
        fnk_TServisKalemVarsayilanlari(kalemler, baslik);
        kalemler.fieldByName(u"BFIYAT2"_s)->setValue(600.0);
        fnk_SatirTemeleCevir(kalemler);
        // The case's values go in after the conversion and are not converted again, which is why
        // the negative price is set in both BFIYAT2 and BFIYAT.
        for (const auto& [ad, deger] : v.degerler)
            kalemler.fieldByName(ad)->setValue(deger);
        const QList<int> once = canliKalemler();
        const double toplam = formKolonu(u"CALC_NETTUTAR"_s).toDouble();
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(fnk_TServisKalemKaydet(kalemler), v.mesaj.isEmpty());
        // The whole list of messages is compared, so a second message, or one shown on a
        // successful store, fails the test as well.
        EXPECT_EQ(cevap.texts(), v.mesaj.isEmpty() ? QStringList() : QStringList { v.mesaj });
        if (!v.mesaj.isEmpty()) {
            EXPECT_EQ(canliKalemler(), once);
            EXPECT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), toplam);
        } else {
            // 600 VAT included at 20 %, half off: 250 + 50 VAT, half of it withheld.
            EXPECT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), 275.0);
        }
        // A refused row is still pending in the dataset. Closing drops it, and the next case opens
        // the stored lines afresh.
        kalemler.close();
    }
}

// A form deleted from the service list while its tab is open takes no new line (picked or typed)
// and no header store; the tab says why.
TEST_F(TServisKurallariTest, SilinenFormaSatirEklenmezBaslikYazilmaz)
{
    Ayarlar().edtfatura_ftrkalem_stokbirlestir = true;
    // A stored line of the same card lets the loop below try both ways of adding: raising this
    // line's quantity when merging is on, and inserting a row when it is off.
    const int ilk = ekle(yazici);
    ASSERT_GT(ilk, 0);
    ASSERT_TRUE(fnk_TServisKalemleriAc(kalemler, form));
    // Written straight to the table, past the open datasets, so baslik and kalemler still show a
    // live form. The refusal has to come from the stored state, not from what the tab holds.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"TSERVISFORM SET SILINDI=1 WHERE TSERVISFORMID=?"_s, { form });
    const QStringList once = tableRows(conn(), tablo());
    const QStringList baslikOnce = tableRows(conn(), AktifTabloOnEki + u"TSERVISFORM"_s);

    // Each refusal is all that is said, shown once the write lock is given back.
    for (const bool birlestir : { true, false }) {
        SCOPED_TRACE(birlestir);
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = birlestir;
        Dialogs::ScriptedAnswers cevap;
        // The watcher is tied to the messages and to the database, and kilitAltinda lists those
        // shown while the write lock was held. A message box waits for the user, so one opened
        // under the lock would block every other writer until it was closed.
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        EXPECT_EQ(fnk_TServisKalemEkle(baslik, yazici), 0);
        EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kSilinmisBelge });
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty());
    }
    {
        // Counted before append, since the new row would raise the count. After the refusal the
        // count must be back at this value.
        const int gorunen = kalemler.recordCount();
        kalemler.append();
        fnk_TServisKalemVarsayilanlari(kalemler, baslik);
        kalemler.fieldByName(u"BFIYAT2"_s)->setValue(600.0);
        fnk_SatirTemeleCevir(kalemler);
        Dialogs::ScriptedAnswers cevap;
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        EXPECT_FALSE(fnk_TServisKalemKaydet(kalemler));
        EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kSilinmisBelge });
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty());
        // The typed line cannot be stored any more: the grid and its footer show what is stored.
        EXPECT_EQ(kalemler.state(), db::RowSet::State::Browse);
        EXPECT_EQ(kalemler.recordCount(), gorunen);
    }
    {
        veriseti::duzenle(baslik);
        baslik.fieldByName(u"SERVISPARCAADI"_s)->setValue(u"BAŞKA CİHAZ"_s);
        Dialogs::ScriptedAnswers cevap;
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        EXPECT_FALSE(fnk_TServisBaslikKaydet(baslik));
        EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kSilinmisBelge });
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty());
    }
    // Whole tables are compared, so a partial write by one of the attempts above shows up. Both
    // pictures were taken after the form was marked deleted, so that change is in them already.
    EXPECT_EQ(tableRows(conn(), tablo()), once);
    EXPECT_EQ(tableRows(conn(), AktifTabloOnEki + u"TSERVISFORM"_s), baslikOnce);
}

TEST_F(TServisKurallariTest, ToplamlarKurusunaKadarSilinenSatirSonrakiHesaptaDuser)
{
    const int yaziciSatiri = ekle(yazici); // 1,200.00 + VAT 20 %
    const int iscilikSatiri = ekle(iscilik); // 250.00 + VAT 20 %
    ASSERT_GT(iscilikSatiri, 0);
    {
        db::RowSet& k = satirAc(iscilikSatiri);
        k.fieldByName(u"MIKTAR2"_s)->setValue(3.0);
        k.fieldByName(u"ISKORAN1"_s)->setValue(10.0);
        // The discount is a percentage and needs no conversion, but the quantity typed in MIKTAR2
        // does. Without this step MIKTAR would stay 1 and the totals would be those of one hour.
        fnk_SatirTemeleCevir(k);
        ASSERT_TRUE(fnk_TServisKalemKaydet(k));
    }
    // 1,200 + 3 × 250 = 1,950.00 before the discount; less 10 % of 750 = 1,875.00 without VAT,
    // 2,250.00 with it.
    TFaturaToplamlari t = fnk_TServisToplamlariniYaz(form);
    EXPECT_DOUBLE_EQ(t.calc_TopFiyat_KDVDahil, 2250.0);
    EXPECT_EQ(fnk_TServisTutarMetni(t.calc_TopFiyat_KDVDahil), u"2.250,00"_s);
    // VAT is 20 % of the discounted 1,875, so 375. The gross and the net VAT are equal because no
    // line withholds anything, and the discount total of 75 is without VAT.
    const std::pair<const char16_t*, double> beklenen[] = { { u"CALC_NETTUTAR", 2250.0 }, { u"CALC_ARATOPLAM", 1950.0 },
        { u"CALC_TOPKDVTUTAR", 375.0 }, { u"CALC_TOPKDVTUTAR_BRUT", 375.0 }, { u"CALC_TOPISKTUTAR", 75.0 },
        { u"CALC_TOPTEVKIFAT", 0.0 }, { u"CALC_ODENENTUTAR", 0.0 } };
    for (const auto& [ad, deger] : beklenen)
        EXPECT_NEAR(formKolonu(QString::fromUtf16(ad)).toDouble(), deger, 0.001)
            << QString::fromUtf16(ad).toStdString();

    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    ASSERT_TRUE(fnk_TServisKalemSil(yaziciSatiri));
    EXPECT_TRUE(evet.texts().contains(u"Servis Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s));
    // Deleting keeps the row: it is marked and stamped with the user and the time, and the totals
    // then leave it out.
    EXPECT_TRUE(silindi(yaziciSatiri));
    EXPECT_EQ(satirKolonu(yaziciSatiri, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    EXPECT_FALSE(satirKolonu(yaziciSatiri, u"SILINDI_TARIHSAAT"_s).isNull());
    t = fnk_TServisToplamlariniYaz(form);
    // What remains is the labour line: 750 less 10 % = 675, plus 20 % VAT = 810.
    EXPECT_DOUBLE_EQ(t.calc_TopFiyat_KDVDahil, 810.0);
    EXPECT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), 810.0);

    // "Hayır" deletes nothing.
    Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
    EXPECT_FALSE(fnk_TServisKalemSil(iscilikSatiri));
    EXPECT_FALSE(silindi(iscilikSatiri));
}

TEST_F(TServisKurallariTest, SatirsizFormSifirlarlaYazilir)
{
    // Stale totals from an earlier state of the form.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki
            + u"TSERVISFORM SET CALC_NETTUTAR=99, CALC_ARATOPLAM=80, "
              "CALC_TOPKDVTUTAR=19, CALC_ODENENTUTAR=5 WHERE TSERVISFORMID=?"_s,
        { form });
    // In SQL a SUM over no rows is NULL, not 0. The step has to turn that into zeros and write
    // them, or the old totals would stay or the columns would become empty.
    const TFaturaToplamlari t = fnk_TServisToplamlariniYaz(form);
    EXPECT_EQ(fnk_TServisTutarMetni(t.calc_TopFiyat_KDVDahil), u"0,00"_s);
    for (const QString& ad : { u"CALC_NETTUTAR"_s, u"CALC_ARATOPLAM"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_ODENENTUTAR"_s,
             u"CALC_TOPISKTUTAR"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_TOPTEVKIFAT"_s, u"CALC_EKVERGITOPTUTAR"_s }) {
        EXPECT_FALSE(formKolonu(ad).isNull()) << ad.toStdString();
        EXPECT_EQ(formKolonu(ad).toDouble(), 0.0) << ad.toStdString();
    }
    EXPECT_EQ(fnk_TServisTutarMetni(-1234.5), u"-1.234,50"_s);
}

TEST_F(TServisKurallariTest, ToplamSorgusuTServisFormIdIndeksiniKullanir)
{
    QStringList toplamlar;
    // Catches the statement the totals step really sends, so the plan below is that of the live
    // query and not of a copy kept in the test.
    conn().setExecuteHook([&toplamlar](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.contains(u"SUM("_s, Qt::CaseInsensitive))
            toplamlar << sql;
    });
    fnk_TServisToplamlariniYaz(form);
    // The hook holds a reference to the local list, so it must be removed before the test ends. It
    // also keeps the EXPLAIN statement, which contains the same SUM, out of the list.
    conn().setExecuteHook({});
    ASSERT_EQ(toplamlar.size(), 1);
    // The captured text still has its placeholder, so the form id is bound again. In SQLite,
    // column 3 of the result is the readable description of each step. Without an index on the
    // form id, every recalculation would read the whole movement table.
    auto st = conn().query(u"EXPLAIN QUERY PLAN "_s + toplamlar.first(), { form });
    QStringList plan;
    while (st->next())
        plan << st->value(3).toString();
    EXPECT_TRUE(plan.join(u'\n').contains(u"TSERVISFORMID"_s)) << plan.join(u'\n').toStdString();
    EXPECT_TRUE(plan.join(u'\n').contains(u"USING INDEX"_s)) << plan.join(u'\n').toStdString();
}

TEST_F(TServisKurallariTest, KaydetToplamdanSonraYeniToplamlariKorur)
{
    // The header is open with the totals of an empty form; a line then changes the stored totals.
    ASSERT_GT(ekle(yazici), 0);
    ASSERT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), 1440.0);
    // Makes sure the header is really out of date: the table has 1,440 while the open record still
    // has 0. Storing the whole record would put that 0 back, so the store must keep the totals the
    // line wrote.
    ASSERT_EQ(baslik.fieldByName(u"CALC_NETTUTAR"_s)->asFloat(), 0.0);
    baslik.edit();
    baslik.fieldByName(u"TANIMCOZUM"_s)->setValue(u"Fırın ünitesi değişti."_s);
    Dialogs::ScriptedAnswers cevaplar;
    ASSERT_TRUE(fnk_TServisBaslikKaydet(baslik));
    EXPECT_EQ(formKolonu(u"TANIMCOZUM"_s).toString(), u"Fırın ünitesi değişti."_s);
    EXPECT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), 1440.0);
    EXPECT_DOUBLE_EQ(formKolonu(u"CALC_ARATOPLAM"_s).toDouble(), 1200.0);
}

TEST_F(TServisKurallariTest, CariDegisikligiHerMusteriAlaniniVeSatirlariYeniCariyeTasir)
{
    // A customer without telephone, address or tax data, and a serial sold to each customer.
    const int gama = cariKart(u"GAMA A.Ş."_s);
    // These serial rows name no account of their own, only the sale line, so the buyer that the
    // lookup finds comes from that line's CARIID.
    for (const auto& [seri, cariId] : { std::pair { u"SN-B"_s, beta }, std::pair { u"SN-G"_s, gama } }) {
        const int k = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
            { u"CARIID"_s, cariId }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } });
        seriNoRow(seri, { { u"CARIHAREKETID"_s, k } });
    }
    struct Durum {
        const char* ad;
        int cariId;
        std::function<bool(db::Dataset&)> degistir;
    };
    // Two ways of changing the customer, each with a full card and with a card that has only a
    // name. The second kind shows that ALFA's telephone, address and tax data are cleared rather
    // than left beside the new name.
    const QList<Durum> durumlar {
        { "CARİ SEÇ", beta, [this](db::Dataset& b) { return fnk_TServisCariDegistir(b, beta); } },
        { "CARİ SEÇ, a card without telephone", gama,
            [gama](db::Dataset& b) { return fnk_TServisCariDegistir(b, gama); } },
        { "serial", beta,
            [](db::Dataset& b) { return fnk_TServisSeriNoUygula(b, u"SN-B"_s, fnk_SeriNoBilgisi(u"SN-B"_s)); } },
        { "serial, a buyer without telephone", gama,
            [](db::Dataset& b) { return fnk_TServisSeriNoUygula(b, u"SN-G"_s, fnk_SeriNoBilgisi(u"SN-G"_s)); } },
    };
    const QStringList alanlar { u"CARIID"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"TEL1"_s, u"VERGINO"_s,
        u"VERGIDAIRESI"_s };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // ALFA's form, its customer columns as the creation dialog copied them, with two lines.
        form = servisFormu({ { u"ADRES1"_s, u"Atatürk Cad. 5"_s }, { u"SEHIR1"_s, u"İzmir"_s },
            { u"ILCE1"_s, u"Konak"_s }, { u"TEL1"_s, u"0232 111 22 33"_s }, { u"VERGINO"_s, u"1234567890"_s },
            { u"VERGIDAIRESI"_s, u"Konak"_s } });
        ASSERT_TRUE(fnk_TServisBaslikAc(baslik, form));
        const int s1 = ekle(yazici);
        // A different card from the first, so the form gets two lines even when merging is on.
        const int s2 = ekle(iscilik);
        {
            Dialogs::ScriptedAnswers cevaplar;
            ASSERT_TRUE(d.degistir(baslik));
        }
        for (const QString& ad : alanlar) {
            // The expected value is read from the card itself. An empty card column reads as empty
            // text, which is what the form must then hold, both in the table and in the open
            // header.
            const QVariant kart = kolon(u"ChKart"_s, u"CARIID"_s, d.cariId, ad);
            EXPECT_EQ(formKolonu(ad).toString(), kart.toString()) << ad.toStdString();
            EXPECT_EQ(baslik.fieldByName(ad)->asString(), kart.toString()) << ad.toStdString();
        }
        for (const int id : { s1, s2 }) {
            EXPECT_EQ(satirKolonu(id, u"CARIID"_s).toInt(), d.cariId);
            EXPECT_EQ(satirKolonu(id, u"UNVAN"_s), kolon(u"ChKart"_s, u"CARIID"_s, d.cariId, u"UNVAN"_s));
        }
    }
    // Another form's lines stay where they are.
    EXPECT_EQ(satirKolonu(faturaKalem, u"CARIID"_s).toInt(), alfa);
    // No card: nothing changes.
    Dialogs::ScriptedAnswers cevaplar;
    // Forms and movement lines are joined into one picture, so a change in either table fails the
    // comparison.
    const QStringList once = tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s) + tabloResmi(tablo());
    EXPECT_FALSE(fnk_TServisCariDegistir(baslik, 987654));
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s) + tabloResmi(tablo()), once);
}

TEST_F(TServisKurallariTest, KaydetSatirlariFormunCarisineTasir)
{
    // Lines left on another account by an earlier store follow the form's customer at the next one.
    const int s1 = ekle(yazici);
    conn().exec(
        u"UPDATE "_s + tablo() + u" SET CARIID=?, UNVAN=? WHERE CARIHAREKETID=?"_s, { beta, u"BETA LTD"_s, s1 });
    // Only the fault text is edited and the customer is untouched. The store still has to bring
    // the lines to the header's account, not just when CARIID changes.
    baslik.edit();
    baslik.fieldByName(u"TANIMARIZA"_s)->setValue(u"Kağıt sıkışıyor."_s);
    Dialogs::ScriptedAnswers cevaplar;
    ASSERT_TRUE(fnk_TServisBaslikKaydet(baslik));
    EXPECT_EQ(satirKolonu(s1, u"CARIID"_s).toInt(), alfa);
    EXPECT_EQ(satirKolonu(s1, u"UNVAN"_s).toString(), u"ALFA TİCARET 12"_s);
}

// Another buyer's serial stores the header as "CARİ SEÇ" does, and like it only once the window's
// boxes pass: a refused box stores nothing.
TEST_F(TServisKurallariTest, BaskaAlicininSeriNosuKutularGecmedenKaydetmez)
{
    const int k = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
        { u"CARIID"_s, beta }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } });
    seriNoRow(u"SN-B"_s, { { u"CARIHAREKETID"_s, k } });
    const int s1 = ekle(yazici);
    const QStringList once = tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s) + tabloResmi(tablo());
    int soruldu = 0;
    for (const bool gecer : { false, true }) {
        SCOPED_TRACE(gecer);
        Dialogs::ScriptedAnswers cevaplar;
        // The last argument is asked before the store, and its answer decides the result. With
        // false, both tables stay as they were; with true, the header and its line go to BETA.
        EXPECT_EQ(fnk_TServisSeriNoUygula(baslik, u"SN-B"_s, fnk_SeriNoBilgisi(u"SN-B"_s),
                      [&] {
                          ++soruldu;
                          return gecer;
                      }),
            gecer);
        if (!gecer)
            EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s) + tabloResmi(tablo()), once);
    }
    // One question for each pass: the check is neither skipped nor repeated.
    EXPECT_EQ(soruldu, 2);
    EXPECT_EQ(formKolonu(u"CARIID"_s).toInt(), beta);
    EXPECT_EQ(satirKolonu(s1, u"CARIID"_s).toInt(), beta);
}

TEST_F(TServisKurallariTest, SeriNoCihaziVeAlicisiniDoldururKaydetmez)
{
    // The form's own customer bought the device: the fields are filled, nothing is stored.
    const QStringList once = tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s);
    baslik.edit();
    baslik.fieldByName(u"TEL1"_s)->setValue(u"eski"_s);
    // False means that nothing was stored, not that the serial was unknown: the fields below are
    // filled all the same. The old telephone is replaced from the card although the customer stays
    // the same.
    EXPECT_FALSE(fnk_TServisSeriNoUygula(baslik, u"SN-100"_s, fnk_SeriNoBilgisi(u"SN-100"_s)));
    EXPECT_EQ(baslik.fieldByName(u"SERVISPARCAADI"_s)->asString(), u"LAZER YAZICI"_s);
    EXPECT_EQ(baslik.fieldByName(u"SERVISPARCAURUNNO"_s)->asString(), u"YZC-01"_s);
    EXPECT_EQ(baslik.fieldByName(u"CARIID"_s)->asInteger(), alfa);
    EXPECT_EQ(baslik.fieldByName(u"TEL1"_s)->asString(), u"0232 111 22 33"_s);
    EXPECT_EQ(baslik.fieldByName(u"SEHIR1"_s)->asString(), u"İzmir"_s);
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s), once);
    baslik.cancel();

    // A serial no live sale holds, and an empty text, leave the fields as they were.
    for (const QString& seri : { u"SN-400"_s, u""_s }) {
        baslik.edit();
        baslik.fieldByName(u"SERVISPARCAADI"_s)->setValue(u"eski"_s);
        EXPECT_FALSE(fnk_TServisSeriNoUygula(baslik, seri, fnk_SeriNoBilgisi(seri)));
        EXPECT_EQ(baslik.fieldByName(u"SERVISPARCAADI"_s)->asString(), u"eski"_s);
        EXPECT_EQ(baslik.fieldByName(u"UNVAN"_s)->asString(), u"ALFA TİCARET 12"_s);
        baslik.cancel();
    }
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s), once);
}

TEST_F(TServisKurallariTest, SatirSilmeToplamlariylaBirYazmaHatasindaHicbirSeyBirakmaz)
{
    const int id = ekle(yazici);
    ASSERT_GT(ekle(iscilik), 0);
    // The picture takes in both tables because a deletion changes the line and the form's totals.
    // If one were written without the other, the form would show a total that its lines do not add
    // up to.
    const auto resim = [] {
        return tabloResmi(AktifTabloOnEki + u"CARIHAREKET"_s) + tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s);
    };
    yazmaHatalariyla(
        [&] { return fnk_TServisKalemSil(id); }, resim, u"Servis kalemi silinemedi; hiçbir değişiklik yapılmadı."_s);
    EXPECT_TRUE(silindi(id));
    // The action has gone through by now, and the stored total has followed without a separate
    // call: only the labour line is left, 250 + 20 % = 300.
    EXPECT_DOUBLE_EQ(formKolonu(u"CALC_NETTUTAR"_s).toDouble(), 300.0);
}

TEST_F(TServisKurallariTest, KaydetPlanTarihleriyleBirIslemdeYazmaHatasindaHicbirSeyBirakmaz)
{
    // Dates are stored as day numbers: a whole number is a date without a time.
    const auto planKolonu
        = [this](const QString& ad) { return kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, plan, ad).toDouble(); };
    // Turns a date into the stored day number, counted from 30 December 1899. The comparison is
    // exact, so a time left in the column would show as a fraction.
    const auto gun = [](const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); };
    // A form without a plan moves no plan.
    const QStringList planlar = tabloResmi(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s);
    baslik.edit();
    baslik.fieldByName(u"TANIMARIZA"_s)->setValue(u"Kağıt sıkışıyor."_s);
    {
        Dialogs::ScriptedAnswers cevaplar;
        ASSERT_TRUE(fnk_TServisBaslikKaydet(baslik));
    }
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s), planlar);

    // The plan's latest visit, taken in the afternoon: the plan moves to its day.
    form = servisFormu({ { u"TARIH"_s, QDateTime(QDate(2026, 4, 10), QTime(14, 30)) } });
    ASSERT_TRUE(fnk_TServisBaslikAc(baslik, form));
    const auto resim = [] {
        return tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s) + tabloResmi(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s);
    };
    yazmaHatalariyla(
        [&] {
            // The edit and the text belong to the action itself, so each run starts from the same
            // change even if an earlier run failed.
            baslik.edit();
            baslik.fieldByName(u"TANIMCOZUM"_s)->setValue(u"Merdane değişti."_s);
            return fnk_TServisPeriyodBagla(baslik, plan);
        },
        resim, u"Servis formu kaydedilemedi; hiçbir değişiklik yapılmadı."_s);
    EXPECT_EQ(formKolonu(u"BAGLIPERIYODID"_s).toInt(), plan);
    EXPECT_EQ(formKolonu(u"TANIMCOZUM"_s).toString(), u"Merdane değişti."_s);
    // The visit was at 14:30, but the plan keeps the whole day. The next visit is 30 days later,
    // the plan's PERIYODGUN: 10 April + 30 = 10 May.
    EXPECT_EQ(planKolonu(u"SONBAKIMTARIH"_s), gun(QDate(2026, 4, 10)));
    EXPECT_EQ(planKolonu(u"SONRAKIBAKIMTARIHI"_s), gun(QDate(2026, 5, 10)));
}

} // namespace
