// A document whose e-document send has an unknown outcome: every way that changes it is refused
// with the reason while the program's own mark stands, and open under the integrator's own status
// word BILINMIYOR. The ways that write an invoice's or despatch note's header, lines, line taxes
// or shipment row, found from the writes of those tables, each on a marked and on a deleted
// document; the ones without a check of their own are refused by the database.
#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaBaglantiKurallari.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "belge/siparis/SiparisFaturalandirKurallari.h"
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "edonusum/EFaturaGonderKurallari.h"
#include "edonusum/EIrsaliyeIslemKurallari.h"
#include "tests/edonusum/EDonusumGonderFixture.h"
#include "tests/support/EIrsaliyeOrnekSupport.h"

namespace {

// Runs a table of operations against freshly stored invoices and despatch notes and judges each by
// comparing the stored rows before and after it. Every operation meets three states: the program's
// mark, a deleted document, and a status word that leaves the document open. The first two must
// leave the rows as they were, and the last must show a change. The order matters: the document is
// stored, what the operation needs beside it is prepared, the state is set, and only then are the
// rows read for the comparison. The operations and their preparation share one id, which is
// rewritten before each run.
class EBelgeKilidi : public EDonusumGonderTest {
protected:

    // The header row and the lines of a document as stored.
    static QStringList resim(const QString& tablo, const QString& anahtar, int id)
    {
        // The key serves as a column name here and in the line queries, so it has to be a column
        // of both the header table and CARIHAREKET; only the id is bound as a value.
        QStringList r = queryRows(
            conn(), u"SELECT * FROM "_s + AktifTabloOnEki + tablo + u" WHERE "_s + anahtar + u"=?"_s, { id });
        // SILINDI is not filtered, so a line that is merely flagged as deleted still shows up as a
        // difference. The fixed order keeps two readings of the same rows equal.
        r << queryRows(conn(),
            u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE "_s + anahtar + u"=? ORDER BY CARIHAREKETID"_s,
            { id });
        // Tax rows carry no document key, so they are reached through the ids of the document's
        // lines.
        r << queryRows(conn(),
            u"SELECT * FROM "_s + AktifTabloOnEki + u"STKHAR_EKVERGI WHERE BAGLI_HAREKETID IN (SELECT CARIHAREKETID FROM "_s
                + AktifTabloOnEki + u"CARIHAREKET WHERE "_s + anahtar + u"=?) ORDER BY VERGIHARID"_s,
            { id });
        // Shipment rows hang on a despatch note's id; an invoice with the same number must not
        // pull in a row that is not its own.
        if (anahtar == u"IRSALIYEID")
            r << queryRows(conn(),
                u"SELECT * FROM "_s + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s, { id });
        return r;
    }
    static int ilkKalem(const QString& anahtar, int id)
    {
        // MIN over no rows still yields one row holding NULL, which toInt turns into 0, so a
        // document without a matching line gives 0 instead of failing here.
        auto st = conn().query(u"SELECT MIN(CARIHAREKETID) FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE "_s + anahtar
                + u"=? AND SILINDI=False AND HAREKETTURKODU=3"_s,
            { id });
        return st->next() ? st->value(0).toInt() : 0;
    }

private:
    // As a member it covers the whole test: the hooks are off before SetUp runs and come back only
    // after TearDown, when the fixture is destroyed.
    KancalarKapali m_kancalar;
};

TEST_F(EBelgeKilidi, EveryPathIsRefusedOnAMarkedOrDeletedDocumentAndOpenUnderTheIntegratorsWord)
{
    // One row of the table. The flag picks which kind of document is created and which table and
    // key are compared; the action receives that document's id, and an empty preparation leaves
    // the second id at 0.
    struct Yol {
        const char* ad;
        bool irsaliye;
        std::function<void(int id)> yap;
        // Before the state is given: what the path needs beside the document (its id in `ek`).
        std::function<int(int id)> hazirla = {};
    };
    // The actions capture this by reference, so they read the value set for the current run, not
    // the one at the time the table was built.
    int ek = 0;
    // Stores an order header with a single line of 2 at 10 and returns the header's id, which is
    // what loading an order into an invoice takes.
    const auto siparis = [] {
        const int stok = fnk_OrnekStokKarti(u"Sipariş kalemi"_s);
        const int id = satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s,
            { { u"HAREKETTURKODU"_s, 200 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"SP-1"_s },
                { u"PARABIRIMID"_s, u"TRY"_s } });
        hareketEkle({ { u"HAREKETTURKODU"_s, 201 }, { u"SIPARISID"_s, id }, { u"STOKID"_s, stok },
            { u"STOKADI"_s, u"Sipariş kalemi"_s }, { u"MIKTAR"_s, 2 }, { u"MIKTAR2"_s, 2 }, { u"BFIYAT"_s, 10 } });
        return id;
    };
    // Leaves the dataset in edit state without saving; the caller's save call is the step that may
    // be refused.
    const auto baslikDegistir = [](db::Dataset& b) {
        b.edit();
        b.fieldByName(u"ACIKLAMA"_s)->setValue(u"değişti"_s);
    };
    // A new way of writing needs only a new row, but its action must really alter the stored rows
    // on an open document, because the open state expects a difference.
    const QList<Yol> yollar = {
        { "invoice header", false,
            [&](int id) {
                db::Dataset b;
                fnk_FaturaBaslikAc(b, id);
                baslikDegistir(b);
                fnk_FaturaBaslikKaydet(b, 0, {});
            } },
        { "invoice new ETTN", false,
            [](int id) {
                db::Dataset b;
                fnk_FaturaBaslikAc(b, id);
                // No save follows, so the new ETTN can appear in the stored rows only if this call
                // writes it itself.
                fnk_FaturaEttnDegistir(b);
            } },
        { "invoice line added", false,
            [](int id) {
                db::Dataset b;
                fnk_FaturaBaslikAc(b, id);
                fnk_FaturaKalemEkleStokId(b, fnk_OrnekStokKarti(u"Ek kalem"_s));
            } },
        { "invoice line changed", false,
            [](int id) {
                db::Dataset k;
                fnk_FaturaKalemleriAc(k, id);
                k.edit();
                k.fieldByName(u"MIKTAR"_s)->setValue(3);
                fnk_FaturaKalemKaydet(k, {});
            } },
        { "invoice line deleted", false, [](int id) { fnk_FaturaKalemSil(ilkKalem(u"FATURAID"_s, id)); } },
        { "invoice line's taxes changed", false,
            [](int id) {
                const int kalem = ilkKalem(u"FATURAID"_s, id);
                // The callback does the write and reports success only when exactly one line was
                // updated. With a line id of 0 it would match nothing and return false.
                fnk_FaturaKalemEkVergiDegistir(kalem, [kalem] {
                    return conn().exec(u"UPDATE "_s + AktifTabloOnEki
                                   + u"CARIHAREKET SET ACIKLAMA='vergi' WHERE CARIHAREKETID=?"_s,
                               { kalem })
                        == 1;
                });
            } },
        { "invoice deleted", false, [](int id) { fnk_FaturaSIL(id); } },
        { "despatch header", true,
            [&](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                baslikDegistir(b);
                fnk_IrsaliyeBaslikKaydet(b, 0, {});
            } },
        { "despatch new ETTN", true,
            [](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                fnk_IrsaliyeEttnDegistir(b, 0, {});
            } },
        { "despatch line added", true,
            [](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                fnk_IrsaliyeKalemEkleStokId(b, fnk_OrnekStokKarti(u"Ek kalem"_s));
            } },
        { "despatch line changed", true,
            [](int id) {
                db::Dataset k;
                fnk_IrsaliyeKalemleriAc(k, id);
                k.edit();
                k.fieldByName(u"MIKTAR"_s)->setValue(3);
                fnk_IrsaliyeKalemKaydet(k);
            } },
        { "despatch line deleted", true, [](int id) { fnk_IrsaliyeKalemSil(ilkKalem(u"IRSALIYEID"_s, id)); } },
        { "despatch deleted", true, [](int id) { fnk_IrsaliyeSIL(id); } },
        { "despatch shipment row", true,
            [](int id) {
                db::Dataset g;
                fnk_GonderiKaydiAc(g, id);
                g.edit();
                g.fieldByName(u"ROADTRANSPORT_PLAKA"_s)->setValue(u"34 ABC 99"_s);
                fnk_GonderiKaydet(g, id);
            } },
        { "despatch carrier copied", true,
            [](int id) {
                db::Dataset g;
                fnk_GonderiKaydiAc(g, id);
                fnk_TasiyiciKopyala(g, { { u"TASIYICIID"_s, 7 }, { u"FIRMAADI"_s, u"Hızlı Nakliyat"_s } });
            } },
        // The ways with no check of their own before the database's.
        { "despatch note loaded into an invoice (İrsaliye Yükle)", true,
            [&](int id) { fnk_IrsaliyeleriFaturayaEkle(ek, { id }); }, [](int) { return faturaEkle(); } },
        { "a despatch note loaded into the invoice", false,
            [&](int id) { fnk_IrsaliyeleriFaturayaEkle(id, { ek }); }, [](int) { return fnk_TamIrsaliyeOrnegi(); } },
        { "despatch note billed", true,
            [](int id) {
                // The assertion leaves only this lambda, and the comparison after it still runs.
                // Loading has to work on a marked note too, so the refusal must come from the
                // billing call.
                TIrsFaturalandirma f;
                ASSERT_TRUE(fnk_IrsFaturalandirmaYukle(f, id));
                fnk_IrsaliyeyiFaturalandir(f);
            } },
        { "an order loaded into the invoice (Sipariş Yükle)", false,
            [&](int id) { fnk_SiparisleriFaturayaEkle(id, { ek }); }, [&](int) { return siparis(); } },
        { "a billed despatch note's link cut from the invoice", false,
            [&](int id) { fnk_IrsaliyeBaglantisiniKopar(id, ek, u"IRS-1"_s); },
            [](int id) {
                // The link must exist before the mark does, since a marked invoice refuses the
                // loading as well. EXPECT is used because ASSERT cannot stand in a lambda that
                // returns a value.
                const int irsaliye = fnk_TamIrsaliyeOrnegi();
                EXPECT_TRUE(fnk_IrsaliyeleriFaturayaEkle(id, { irsaliye }));
                return irsaliye;
            } },
        { "despatch note turned into an incoming one (Dönüştür)", true,
            [](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                fnk_IrsaliyeTuruDegistir(b, 1);
            } },
        { "invoice send dialog's choices (ÖNİZLEME)", false,
            [](int id) { fnk_EFaturaSecimleriKaydet(id, { {}, u"TICARIFATURA"_s, u"ISTISNA"_s, true, {} }); } },
        { "despatch send dialog's choices (ÖNİZLEME)", true,
            [](int id) { fnk_EIrsaliyeSecimleriKaydet(id, { u"TEMELIRSALIYE"_s, u"SEVK"_s, u"GİB UNVANI A.Ş."_s }); } },
        { "a statement through the program's connection", false,
            [](int id) {
                // Plain SQL passes none of the rule functions, so whatever refuses it has to sit
                // beneath them.
                TFonkDB::fnk_ExecSQLx(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET UNVAN=? WHERE FATURAID=?"_s,
                    { u"Başka Alıcı"_s, id });
            } },
    };
    enum class Durum { Isaretli, Silinmis, Acik };
    // The program's mark, the document deleted, and the integrator's status word for a status the
    // program does not know.
    const std::pair<Durum, const char*> durumlar[] = { { Durum::Isaretli, "SONUC-BILINMIYOR" },
        { Durum::Silinmis, "deleted" }, { Durum::Acik, "UNKNOWN-STATE" } };
    // Each pairing gets a document of its own, 24 ways in 3 states making 72 runs, so no run sees
    // what an earlier one did to its document.
    for (const Yol& y : yollar) {
        for (const auto& [durum, durumAdi] : durumlar) {
            SCOPED_TRACE(std::string(y.ad) + " " + durumAdi);
            int id = 0;
            if (y.irsaliye) {
                id = fnk_TamIrsaliyeOrnegi();
            } else {
                // The ETTN and the line are given up front so that the ways that replace the ETTN
                // or touch a line have something to work on.
                id = faturaEkle({ { u"EFATURA_ETTN"_s, QString::fromUtf16(kEttn) } });
                ASSERT_GT(fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Danışmanlık"_s), 1, 983.75 }), 0);
            }
            // Preparation may write to the document itself, as the link row does, so it has to
            // come before the state that would refuse it.
            ek = y.hazirla ? y.hazirla(id) : 0;
            const QString tablo = y.irsaliye ? u"IRSALIYEBASLIK"_s : u"FaturaBASLIK"_s;
            const QString anahtar = y.irsaliye ? u"IRSALIYEID"_s : u"FATURAID"_s;
            if (durum == Durum::Silinmis) {
                // Limited to this block, so messages from the deletion do not mix with those
                // collected for the action later.
                Dialogs::ScriptedAnswers evet;
                if (y.irsaliye)
                    fnk_IrsaliyeSIL(id);
                else
                    ASSERT_TRUE(fnk_FaturaSIL(id));
                // Deletion keeps the row and sets its flag. Reading it back also covers the
                // despatch note, whose delete call is not checked above; any non-zero value counts
                // as set.
                auto st = conn().query(
                    u"SELECT SILINDI FROM "_s + AktifTabloOnEki + tablo + u" WHERE "_s + anahtar + u"=?"_s, { id });
                ASSERT_TRUE(st->next());
                ASSERT_NE(st->value(0).toInt(), 0);
            } else {
                // Both states get the same BILINMIYOR and differ only in the code,
                // SONUC-BILINMIYOR against UNKNOWN-STATE, which shows that the word alone does not
                // lock a document.
                const QVariantMap kolonlar { { u"EFTR_DURUM_CODE"_s, QString::fromUtf8(durumAdi) },
                    { u"EFTR_DURUM_YAP"_s, u"BILINMIYOR"_s } };
                for (auto it = kolonlar.cbegin(); it != kolonlar.cend(); ++it)
                    conn().exec(u"UPDATE "_s + AktifTabloOnEki + tablo + u" SET "_s + it.key() + u"=? WHERE "_s
                            + anahtar + u"=?"_s,
                        { it.value(), id });
            }
            // Read after the preparation and the state, so their own writes are not taken for the
            // action's.
            const QStringList once = resim(tablo, anahtar, id);
            Dialogs::ScriptedAnswers c;
            // An exception is accepted only for a deleted document. In the other states it is
            // recorded as a failure, and the checks below still run.
            try {
                y.yap(id);
            } catch (const std::exception& e) {
                // A deleted document's lines and shipment row are not shown: nothing to edit.
                EXPECT_EQ(durum, Durum::Silinmis) << e.what();
            }
            switch (durum) {
            // Unchanged rows are not enough here: the user must also have been shown the reason.
            case Durum::Isaretli:
                EXPECT_EQ(resim(tablo, anahtar, id), once);
                EXPECT_TRUE(c.texts().contains(TfonkKontrol::kSonucuBilinmeyenBelge)) << mesajlar(c);
                break;
            // No particular message is demanded, as the action may end in an exception or find
            // nothing to edit.
            case Durum::Silinmis:
                EXPECT_EQ(resim(tablo, anahtar, id), once) << mesajlar(c);
                break;
            // This guards the other two states: an action that never wrote anything would pass
            // them and fail here.
            case Durum::Acik:
                EXPECT_NE(resim(tablo, anahtar, id), once) << mesajlar(c);
                EXPECT_FALSE(c.texts().contains(TfonkKontrol::kSonucuBilinmeyenBelge));
                break;
            }
        }
    }
    // Checked once, after all the runs have left their documents in the same database.
    EXPECT_TRUE(butunlukTamam());
}

} // namespace
