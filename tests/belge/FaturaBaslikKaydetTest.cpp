// Saving an invoice header: the lookup by tax number with its two questions, the header check's
// balloons, the store with its one posting row, the kind change, and a write failing anywhere in
// a save or a kind change leaving the database as it was.
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ui/Dialogs.h"
#include "tests/belge/FaturaBaslikTestSupport.h"

namespace {

// Saves headers typed into a dataset and compares what is stored with what was typed, through
// helpers that fill a new header and read the cards and headers back. The tests cover the choice
// of account from the tax number, the check's result, and saves in which one write fails. In that
// last case the dataset must stay usable, because the same one is saved again afterwards.
class FaturaBaslikKaydet : public FaturaBaslikDbTest {
protected:
    // A new sale typed by hand: number, title, address and tax number, no account.
    static void elleYazilmis(db::Dataset& b, const QString& vergiNo, const QString& no)
    {
        // Leaves a new header in b with no account set, so that the save has to find one by tax
        // number. The apostrophe in the title would break any SQL that pasted the text in
        // unescaped.
        yeniBaslik(b);
        ata(b, { { u"EVRAKNO"_s, no }, { u"UNVAN"_s, u"O'Nil Ltd"_s }, { u"ADRES1"_s, u"Liman Cad. 3"_s },
                   { u"SEHIR1"_s, u"İzmir"_s }, { u"ILCE1"_s, u"Konak"_s }, { u"VERGIDAIRESI"_s, u"Kordon"_s },
                   { u"VERGINO"_s, vergiNo } });
    }
    // Counts deleted cards too, so a card added or physically removed changes the number, while
    // one merely flagged does not.
    static int kartSayisi()
    {
        return queryRows(conn(), u"SELECT CARIID FROM "_s + kartTablosu()).size();
    }
    static QStringList baslikSatirlari()
    {
        return queryRows(conn(), u"SELECT CARIID, EVRAKNO, UNVAN FROM "_s + baslikTablosu());
    }
};

TEST_F(FaturaBaslikKaydet, TheTaxNumberLookupAsksAndTheAnswerDecidesTheAccount)
{
    const int kart = cariEkle(u"Nil Denizcilik A.Ş."_s, u"1234567"_s,
        { { u"ADRES1"_s, u"Alsancak"_s }, { u"SEHIR1"_s, u"İzmir"_s }, { u"VERGIDAIRESI"_s, u"Kordon"_s } });
    // The deleted card carries the number that the later cases look up; they expect the "not
    // found" question, so a deleted card must not count as a match.
    cariEkle(u"Silinmiş"_s, u"7654321"_s, { { u"SILINDI"_s, 1 } });
    const QString bulundu = u"1234567 vergi noya ait\rNil Denizcilik A.Ş. Cari Kart Bulundu.\r Fatura Güncellensin mi?\r"_s;
    const QString bulunamadi = u"7654321 vergi Noya Ait \rO'Nil Ltd Cari Kart BULUNAMADI.\rCARİ KART EKLENSİN Mİ?\r"_s;
    // The account a case must end with: the existing card, a newly added one, or none, in which
    // case the save is refused.
    enum Cari { Bulunan, Yeni, Yok };
    const struct {
        const char16_t* vergiNo;
        int cevap;
        QStringList sorular;
        Cari cari;
        const char16_t* unvan;
    } durumlar[] = {
        { u"1234567", Dialogs::mrYes, { bulundu }, Bulunan, u"Nil Denizcilik A.Ş." },
        { u"1234567", Dialogs::mrNo, { bulundu }, Bulunan, u"O'Nil Ltd" },
        { u"7654321", Dialogs::mrNo, { bulunamadi }, Yok, nullptr },
        { u"7654321", Dialogs::mrYes, { bulunamadi }, Yeni, u"O'Nil Ltd" },
        { u"123456", Dialogs::mrYes, {}, Yok, nullptr }, // too short to look up
    };
    int sira = 0;
    for (const auto& d : durumlar) {
        const QString vergiNo = QString::fromUtf16(d.vergiNo);
        // Taken anew for each case, since earlier ones have already stored headers and may have
        // added a card.
        const int kartlar = kartSayisi();
        const QStringList basliklar = baslikSatirlari();
        db::Dataset b;
        elleYazilmis(b, vergiNo, u"F-00%1"_s.arg(++sira)); // a sale's number is never repeated
        Dialogs::ScriptedAnswers s { d.cevap };
        const TFaturaKaydetSonucu r = fnk_FaturaKaydet(b, 1, u"MERKEZ"_s);
        EXPECT_EQ(s.texts(), d.sorular) << vergiNo.toStdString();
        if (d.cari == Yok) {
            // The check then fails on the account, and nothing is written.
            EXPECT_FALSE(r.kaydedildi);
            ASSERT_FALSE(r.kontrol.balonlar.isEmpty());
            EXPECT_EQ(r.kontrol.balonlar.first().yer, TFaturaKontrolYeri::CariSec);
            EXPECT_EQ(kartSayisi(), kartlar);
            EXPECT_EQ(baslikSatirlari(), basliklar);
            continue;
        }
        ASSERT_TRUE(r.kaydedildi) << vergiNo.toStdString();
        const int id = b.fieldByName(u"FATURAID"_s)->asInteger();
        const int cariId = baslikDegeri(id, u"CARIID"_s).toInt();
        EXPECT_EQ(baslikDegeri(id, u"UNVAN"_s).toString(), QString::fromUtf16(d.unvan));
        // The account is taken from the card found with either answer; the answer only decides
        // whether the card's title and address replace the typed ones.
        if (d.cari == Bulunan) {
            EXPECT_EQ(cariId, kart);
            EXPECT_EQ(kartSayisi(), kartlar);
        } else {
            // The new card holds the typed texts as typed.
            EXPECT_EQ(kartSayisi(), kartlar + 1);
            EXPECT_EQ(queryRows(conn(),
                          u"SELECT UNVAN, ADRES1, SEHIR1, ILCE1, VERGIDAIRESI, VERGINO, SILINDI FROM "_s + kartTablosu()
                              + u" WHERE CARIID=?"_s,
                          { cariId }),
                QStringList { u"O'Nil Ltd|Liman Cad. 3|İzmir|Konak|Kordon|7654321|0"_s });
        }
        // The card's address arrives only when a card was found and the answer was yes; declining
        // the update or adding a new card keeps the typed one.
        EXPECT_EQ(baslikDegeri(id, u"ADRES1"_s).toString(),
            d.cevap == Dialogs::mrYes && d.cari == Bulunan ? u"Alsancak"_s : u"Liman Cad. 3"_s);
    }
}

TEST_F(FaturaBaslikKaydet, AnEightCharacterTaxNumberWarnsAndTheInvoiceIsSavedWithOnePostingRow)
{
    const int cari = cariEkle(u"Deniz Gıda"_s, u"12345678"_s);
    db::Dataset b;
    yeniBaslik(b, 0, false, cari);
    ata(b, { { u"EVRAKNO"_s, u"F-001"_s }, { u"UNVAN"_s, u"Deniz Gıda"_s }, { u"VERGINO"_s, u"12345678"_s } });
    Dialogs::ScriptedAnswers s;
    const TFaturaKaydetSonucu r = fnk_FaturaKaydet(b, 1, u"MERKEZ"_s);
    EXPECT_TRUE(r.kontrol.gecti);
    // A balloon does not by itself stop the save: here the check passes with one balloon on the
    // tax number, and the header is stored.
    ASSERT_EQ(r.kontrol.balonlar.size(), 1);
    EXPECT_EQ(r.kontrol.balonlar.first().yer, TFaturaKontrolYeri::VergiNo);
    ASSERT_TRUE(r.kaydedildi);
    EXPECT_TRUE(s.texts().isEmpty());
    const int id = b.fieldByName(u"FATURAID"_s)->asInteger();
    EXPECT_EQ(b.state(), db::RowSet::State::Browse);
    EXPECT_EQ(baslikDegeri(id, u"EVRAKNO"_s).toString(), u"F-001"_s);
    // No ETTN was typed, so the save has to supply it: 32 hexadecimal digits and 4 hyphens,
    // without braces, make 36 characters.
    EXPECT_EQ(baslikDegeri(id, u"EFATURA_ETTN"_s).toString().size(), 36);
    // An invoice without lines still gets its posting row, with zero amounts.
    EXPECT_EQ(kayitSatirlari(id), QStringList { u"0|0|0|0|F-001|F-001 NOLU SATIŞ FATURASI"_s });

    // Stored again: still one posting row, following the header.
    b.edit();
    ata(b, { { u"EVRAKNO"_s, u"F-002"_s } });
    ASSERT_TRUE(fnk_FaturaKaydet(b, 1, u"MERKEZ"_s).kaydedildi);
    EXPECT_EQ(kayitSatirlari(id), QStringList { u"0|0|0|0|F-002|F-002 NOLU SATIŞ FATURASI"_s });
}

TEST_F(FaturaBaslikKaydet, AFailedWriteInAHeaderSaveLeavesTheDatabaseAndTheTypedHeader)
{
    const int cari = cariEkle(u"Deniz Gıda"_s, u"1234567890"_s);
    const int mevcut = faturaEkle({ { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Deniz Gıda"_s } });
    // A new header numbered on the way (counter, header, posting row), then an existing one.
    for (bool yeni : { true, false }) {
        bool kaydedildi = false;
        // Round n lets the nth write fail, on a freshly prepared header; the first round without a
        // failure ends the loop. The check after it fails if ten writes or more would be needed.
        for (int n = 1; n < 10 && !kaydedildi; ++n) {
            db::Dataset b;
            if (yeni) {
                yeniBaslik(b, 0, false, cari);
                ata(b, { { u"UNVAN"_s, u"Deniz Gıda"_s } });
            } else {
                fnk_FaturaBaslikAc(b, mevcut);
                b.edit();
                ata(b, { { u"UNVAN"_s, u"Deniz Gıda Tic."_s } });
            }
            // Taken after the header is prepared and just before the fault is set, so that it
            // holds exactly what the failed save has to leave behind.
            const QStringList once = resim();
            nYazmadaHata(n);
            Dialogs::ScriptedAnswers s;
            kaydedildi = fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ"_s);
            // Cleared before anything else runs, so that the checks and the second save below do
            // not meet the fault.
            conn().setExecuteHook({});
            if (kaydedildi)
                break;
            EXPECT_EQ(resim(), once) << yeni << n;
            EXPECT_TRUE(butunlukTamam());
            EXPECT_FALSE(s.texts().isEmpty()) << n; // said so
            // The dataset must still be in the mode it had before the save, with the typed texts
            // in place. A number given to a new header on the way is taken back to empty, while
            // the existing header keeps its own.
            EXPECT_EQ(b.state(), yeni ? db::RowSet::State::Insert : db::RowSet::State::Edit) << n;
            EXPECT_EQ(metin(b, u"EVRAKNO"_s), yeni ? u""_s : u"SF-000123"_s) << n;
            EXPECT_EQ(metin(b, u"UNVAN"_s), yeni ? u"Deniz Gıda"_s : u"Deniz Gıda Tic."_s) << n;
            // Saved once the fault is gone.
            ASSERT_TRUE(fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ"_s)) << n;
            const int id = b.fieldByName(u"FATURAID"_s)->asInteger();
            EXPECT_EQ(kayitSatirlari(id).size(), 1) << n;
            if (!yeni) {
                EXPECT_EQ(baslikDegeri(id, u"UNVAN"_s).toString(), u"Deniz Gıda Tic."_s);
            }
            // Back to where this round began.
            conn().exec(u"DELETE FROM "_s + tablo());
            if (yeni)
                conn().exec(u"DELETE FROM "_s + baslikTablosu() + u" WHERE FATURAID<>?"_s, { mevcut });
            else
                conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET UNVAN='Deniz Gıda' WHERE FATURAID=?"_s, { mevcut });
        }
        EXPECT_TRUE(kaydedildi) << yeni;
    }
}

// Starts from a complete sale and changes its kind, then checks that header, line and posting row
// have moved together, or that none of them has when a write fails.
class FaturaTuruDegistir : public FaturaBaslikDbTest {
protected:
    // A sale of one line 1.000,00 at 18 % VAT (net 1.180,00), its totals and posting row stored.
    int satis(int cari)
    {
        const int id = faturaEkle({ { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Deniz Gıda"_s } });
        const int kalem = hareketEkle({ { u"HAREKETTURKODU"_s, 3 }, { u"ISLEMKODU"_s, 0 }, { u"FATURAID"_s, id },
            { u"CARIID"_s, cari }, { u"MIKTAR"_s, 1 }, { u"BFIYAT"_s, 1000 }, { u"KDVORAN"_s, 18 },
            { u"PARABIRIMID"_s, u"TRY"_s } });
        // The line's amounts are computed before the invoice's totals: 1 x 1000 plus 180 of VAT
        // gives 1180. This call must return 0, while the totals chain reports success with true.
        EXPECT_EQ(fonkKontrol().fnk_StokHarGuncelle(kalem), 0);
        EXPECT_TRUE(fnk_FaturaHesapZinciri(id));
        return id;
    }
};

TEST_F(FaturaTuruDegistir, ThePostingRowFollowsTheNewKindAndTheNumberStays)
{
    const int cari = cariEkle(u"Deniz Gıda"_s, u"1234567890"_s);
    // With islemKodu 1 the amount stands in the second figure of the posting row, with 0 in the
    // first. The text follows both values: 1 with iade is a sales return and 0 with iade a
    // purchase return, so a return lies on the side opposite to its name.
    const struct {
        int islemKodu;
        bool iade;
        const char16_t* kayit;
    } durumlar[] = {
        { 1, true, u"0|1180|1180|1|SF-000123|SF-000123 NOLU SATIŞ İADE FATURASI" },
        { 0, true, u"1180|0|1180|0|SF-000123|SF-000123 NOLU ALIŞ İADE FATURASI" },
        { 1, false, u"0|1180|1180|1|SF-000123|SF-000123 NOLU ALIŞ FATURASI" },
    };
    for (const auto& d : durumlar) {
        // Each case changes a sale of its own, so no result depends on the kind set by the case
        // before.
        const int id = satis(cari);
        ASSERT_EQ(kayitSatirlari(id), QStringList { u"1180|0|1180|0|SF-000123|SF-000123 NOLU SATIŞ FATURASI"_s });
        db::Dataset b;
        fnk_FaturaBaslikAc(b, id);
        Dialogs::ScriptedAnswers s;
        ASSERT_TRUE(fnk_FaturaTuruDegistir(b, d.islemKodu, d.iade));
        EXPECT_EQ(kayitSatirlari(id), QStringList { QString::fromUtf16(d.kayit) });
        EXPECT_EQ(metin(b, u"EVRAKNO"_s), u"SF-000123"_s);
        EXPECT_EQ(b.fieldByName(u"ISLEMKODU"_s)->asInteger(), d.islemKodu);
        EXPECT_EQ(b.fieldByName(u"IADEFATURASI"_s)->asBoolean(), d.iade);
        // Changing the side must not change the amount.
        EXPECT_DOUBLE_EQ(b.fieldByName(u"CALC_NETTUTAR"_s)->asFloat(), 1180);
        // The line took the new side.
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT ISLEMKODU, CALC_TOPFIYAT_KDVDAHIL FROM "_s + tablo()
                          + u" WHERE FATURAID=? AND HAREKETTURKODU=3"_s,
                      { id }),
            QStringList { QString::number(d.islemKodu) + u"|1180"_s });
    }
}

TEST_F(FaturaTuruDegistir, AFailedWriteLeavesTheInvoiceAsItWas)
{
    const int cari = cariEkle(u"Deniz Gıda"_s, u"1234567890"_s);
    const int id = satis(cari);
    bool degisti = false;
    // A refused round leaves a sale again, so the invoice serves every round without repair; only
    // the dataset is opened anew. The loop ends at the first round in which no write fails.
    for (int n = 1; n < 30 && !degisti; ++n) {
        db::Dataset b;
        fnk_FaturaBaslikAc(b, id);
        const QStringList once = resim();
        nYazmadaHata(n);
        Dialogs::ScriptedAnswers s;
        degisti = fnk_FaturaTuruDegistir(b, 1, true);
        conn().setExecuteHook({});
        if (degisti)
            break;
        EXPECT_EQ(resim(), once) << n;
        EXPECT_TRUE(butunlukTamam());
        // The open dataset must show the old kind as well, not just the tables; otherwise a later
        // save from it could store the refused change.
        EXPECT_EQ(b.fieldByName(u"ISLEMKODU"_s)->asInteger(), 0) << n;
        EXPECT_FALSE(b.fieldByName(u"IADEFATURASI"_s)->asBoolean()) << n;
    }
    EXPECT_TRUE(degisti);
    // Earlier failures must leave no second posting row behind: after success there is exactly
    // one, on the new side.
    EXPECT_EQ(kayitSatirlari(id), QStringList { u"0|1180|1180|1|SF-000123|SF-000123 NOLU SATIŞ İADE FATURASI"_s });
}

} // namespace
