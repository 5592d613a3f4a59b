// Deleting an account card: live journal rows decide between retiring and a soft delete, each
// after its own question; "Hayır" and a missing card change nothing. Called here without any list.
#include "cari/CariSil.h"
#include "cari/CariTestSupport.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetDate.h"

#include <QDateTime>

namespace {

// Runs fnk_CariSIL on cards in a test company database and checks which question it asks and what
// it stores. Each test adds a card, mostly with journal rows, and scripts the answer before the
// call, because the question comes up inside it. The outcome is read through kart as deleted,
// retired and deleting user, or by comparing the whole card table with a snapshot taken earlier.
class CariSilTest : public CariDbTest {
protected:
    static int kartEkle(const QString& unvan)
    {
        conn().exec(u"INSERT INTO "_s + AktifTabloOnEki + u"ChKart (UNVAN, CARIHESAPTURID) VALUES (?, 0)"_s, { unvan });
        return int(conn().lastInsertId());
    }
    static QString kart(int id)
    {
        // The comparison with 0 turns any stored form of true into 1, so the expected texts do not
        // depend on how the flag was written.
        return queryRows(conn(),
            u"SELECT SILINDI<>0, ESKICARI<>0, SILINDI_USERID FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s,
            { id })
            .value(0);
    }

    // Compared character for character, including the spaces and the \r, so a reworded question
    // has to be changed here too.
    const QString soruSil = u"CARİ HESAP KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s;
    const QString soruEski
        = u"MEVCUT HAREKET KAYITLARI VAR  .\rCAri Eski Cari Hesap olarak ayarlancak. \rDevam etmek ister misiniz?"_s;
};

TEST_F(CariSilTest, LiveRowRetiresTheCardAndKeepsTheRow)
{
    const int id = kartEkle(u"Demir Ticaret"_s);
    // One live row of a kind that counts nowhere in a balance still keeps the card.
    const int satir = hareketEkle({ { u"CARIID"_s, id }, { u"HAREKETTURKODU"_s, 201 }, { u"BORC"_s, 10 } });
    hareketEkle({ { u"CARIID"_s, id }, { u"SILINDI"_s, true } });

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    EXPECT_EQ(fnk_CariSIL(id), 0);

    EXPECT_EQ(cevap.texts(), QStringList { soruEski });
    EXPECT_EQ(cevap.shown()[0].dlgType, DlgType::Warning);
    // Retiring sets ESKICARI alone; the deleting user stays 0.
    EXPECT_EQ(kart(id), u"0|1|0"_s);
    EXPECT_FALSE(silindi(satir));
}

TEST_F(CariSilTest, OnlyDeletedRowsSoftDeletesWithTimeAndUser)
{
    const int id = kartEkle(u"Kaya Gıda"_s);
    const int diger = kartEkle(u"Başka Kart"_s);
    hareketEkle({ { u"CARIID"_s, id }, { u"SILINDI"_s, true }, { u"BORC"_s, 100 } });
    hareketEkle({ { u"CARIID"_s, diger }, { u"BORC"_s, 5 } }); // another card's live row does not count

    // A second of slack on each side covers rounding, as the time is stored as a double counting
    // days.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    fnk_CariSIL(id);
    const QDateTime sonra = QDateTime::currentDateTime().addSecs(1);

    EXPECT_EQ(cevap.texts(), QStringList { soruSil });
    // The 7 is the user logged in by the base fixture.
    EXPECT_EQ(kart(id), u"1|0|7"_s);
    auto st = conn().query(u"SELECT SILINDI_TARIHSAAT FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
    ASSERT_TRUE(st->next());
    const QDateTime zaman = fromJetDate(st->value(0).toDouble());
    EXPECT_TRUE(zaman >= once && zaman <= sonra) << zaman.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(kart(diger), u"0|0|0"_s);
}

TEST_F(CariSilTest, NoChangesNothing)
{
    for (const bool canli : { true, false }) {
        const int id = kartEkle(u"Hayır Kartı"_s);
        // With canli true the row is stored undeleted, which leads to the retiring question; with
        // false it is deleted and the card would be soft-deleted.
        hareketEkle({ { u"CARIID"_s, id }, { u"SILINDI"_s, !canli } });
        const QStringList once = tabloResmi(AktifTabloOnEki + u"ChKart"_s);
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        fnk_CariSIL(id);
        EXPECT_EQ(cevap.texts(), QStringList { canli ? soruEski : soruSil });
        EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"ChKart"_s), once) << "canli=" << canli;
    }
}

TEST_F(CariSilTest, ARowSavedWhileTheQuestionIsOpenKeepsTheCard)
{
    const int id = kartEkle(u"Aras Yapı"_s);
    // A row for the card is saved after it was counted for the question, before the next statement.
    bool sayildi = false, kaydedildi = false;
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::ExecuteComplete && sql.contains(u"recCount_Char"_s))
            sayildi = true;
        else if (p == db::Connection::Phase::WillExecute && sayildi && !kaydedildi) {
            // Set before the insert, because that statement runs on the same connection and enters
            // this hook again; otherwise it would insert without end.
            kaydedildi = true;
            hareketEkle({ { u"CARIID"_s, id }, { u"BORC"_s, 25 } });
        }
    });
    const QStringList once = tabloResmi(AktifTabloOnEki + u"ChKart"_s);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    fnk_CariSIL(id);
    // The hook refers to local variables and is removed before the table is read again.
    conn().setExecuteHook({});

    // If the counting statement no longer contained recCount_Char, no row would be slipped in and
    // the case would go untested.
    ASSERT_TRUE(kaydedildi);
    EXPECT_EQ(cevap.texts(),
        (QStringList { soruSil, u"Bu arada karta hareket kaydedildi; kart silinmedi. Tekrar deneyin."_s }));
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"ChKart"_s), once);
}

TEST_F(CariSilTest, MissingCardAsksNothing)
{
    const QStringList once = tabloResmi(AktifTabloOnEki + u"ChKart"_s);
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(fnk_CariSIL(4711), 0);
    EXPECT_TRUE(cevap.shown().empty());
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"ChKart"_s), once);
}

} // namespace
