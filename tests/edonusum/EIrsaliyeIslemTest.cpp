// The e-despatch send dialog offscreen against the local integrator: the look-ups, the send with
// its "NEWSEND" and the status after it, the preview's file, and the refusals.
#include "core/Baslangic.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "tests/edonusum/EDonusumGonderFixture.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "tests/support/EIrsaliyeOrnekSupport.h"

#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QFile>
#include <QUuid>

namespace {

// The helpers are static, so the plain lambdas handed to the shared routines below can call them
// without capturing the fixture. The tests count on d() reaching the same dialog on each call: a
// box ticked through u<>() is the one btnGonderClick reads.
class EIrsaliyeIslem : public EDonusumGonderTest {
protected:
    static QString irsaliyeTablosu() { return AktifTabloOnEki + u"IRSALIYEBASLIK"_s; }
    // The full sample note, which the despatch writer takes, to the tests' buyer under their ETTN.
    static int irsaliye(const QVariantMap& ek = {})
    {
        const int id = fnk_TamIrsaliyeOrnegi();
        // Defaults for a note that can be sent. UNVAN differs from the title most tests register
        // for the buyer, so the header shows which of the two was stored.
        QVariantMap k { { u"EVRAKNO"_s, u"I-0001"_s }, { u"UNVAN"_s, u"ALICI LTD"_s },
            { u"VERGINO"_s, QString::fromUtf16(kAliciVkn) }, { u"EFATURA_ETTN"_s, QString::fromUtf16(kEttn) } };
        // Inserting a map replaces the values of keys both maps hold, so an entry of ek wins over
        // the default: { EFATURA_ETTN: "abc" } gives a note with a malformed ETTN and leaves the
        // other three as they are.
        k.insert(ek);
        // Deleted last: a deleted note takes no change.
        const QVariant silindi = k.take(u"SILINDI"_s);
        // A column name cannot be bound as a parameter, so the key goes into the statement's text
        // and only the value is bound. Each key of ek must therefore be the exact name of a column
        // of the header table.
        for (auto it = k.cbegin(); it != k.cend(); ++it)
            conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET "_s + it.key() + u"=? WHERE IRSALIYEID=?"_s,
                { it.value(), id });
        // take() gives an invalid QVariant when ek names no SILINDI, and the note then keeps the
        // value the sample gave it.
        if (silindi.isValid())
            conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET SILINDI=? WHERE IRSALIYEID=?"_s, { silindi, id });
        return id;
    }
    // "EFATURA_AKTIF|EVRAKNO|EFTR_DURUM_CODE|EFTR_DURUM_YAP|EFTR_DURUMACIKLAMA|EFATURA_SENARYO|
    // EFATURA_FATURATIPKODU|UNVAN".
    static QString baslik(int id)
    {
        // Stays empty when no row has this id, so the result is "" and matches none of the
        // expected headers. A NULL column reads as an empty field, which is why an unsent note
        // shows "0|I-0001||||...".
        QStringList r;
        auto st = conn().query(u"SELECT EFATURA_AKTIF, EVRAKNO, EFTR_DURUM_CODE, EFTR_DURUM_YAP, EFTR_DURUMACIKLAMA, "
                               "EFATURA_SENARYO, EFATURA_FATURATIPKODU, UNVAN FROM "_s
                + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s,
            { id });
        // The bound 8 must follow the number of columns in the SELECT; the tests that use
        // section(u'|', 0, 3) also rely on their order.
        if (st->next())
            for (int i = 0; i < 8; ++i)
                r << st->value(i).toString();
        return r.join(u'|');
    }
    static TfrmEIrsaliyeIslem& d() { return frmEIrsaliyeIslem(); }
    template <class T> static T* u(const char* ad) { return gorsel<T>(d(), ad); }
    void irsaliyeAliciKaydet(const QString& unvan)
    {
        // Enters the buyer in the integrator's registry under the tax number irsaliye() gives the
        // note. A test that leaves this call out gets the "not registered" path: no alias, and the
        // note keeps its own title.
        senaryo().sicilEkle({ QString::fromUtf16(kAliciVkn), u"urn:mail:irs@pk.test"_s, unvan, u"Özel"_s, u"PK"_s,
            u"2020-01-02T10:00:00"_s });
    }

private:
    // As a member it is constructed before each test body and destroyed after TearDown, so it
    // covers the whole of a test.
    KancalarKapali m_kancalar;
};

TEST_F(EIrsaliyeIslem, ASendStoresNewsendThenTheStatusTheIntegratorReports)
{
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    const int id = irsaliye();
    // Scripted with spaces around the dash; the header is expected to hold the code without them,
    // as "SEND-WAIT_GIB_RESPONSE".
    senaryo().durumBetigi(QString::fromUtf16(kEttn), { u"SEND - WAIT_GIB_RESPONSE"_s });
    QString beklerkenBaslik;
    // Runs during the wait between the send and the status query, the only moment at which the
    // first stored state can be seen before the second overwrites it.
    beklerken = [&] { beklerkenBaslik = baslik(id); };

    // Has to exist before the form opens, so that messages shown by the look-up are collected
    // along with those of the send.
    Dialogs::ScriptedAnswers c;
    // The look-up has already run when this returns; the label, alias and title checked next come
    // from its answer.
    d().fnk_ShowForm(id);
    // The note's own number is I-0001, but the number it will carry comes from the integrator, and
    // the header takes that one over after the send.
    EXPECT_EQ(u<QLineEdit>("edt_faturaNo")->text(), u"OTOMATİK"_s);
    EXPECT_EQ(u<QLineEdit>("edt_faturaTarih")->text(), u"10.03.2026"_s);
    EXPECT_EQ(u<QLabel>("lbl_MukellefBilgi")->text(), u"E-Fatura Mükellefi"_s);
    EXPECT_TRUE(u<QGroupBox>("pnlGibBilgi")->isEnabled());
    EXPECT_EQ(u<QLineEdit>("edtgib_unvan")->text(), u"ALICI TİCARET LTD. ŞTİ."_s);
    EXPECT_EQ(u<QLineEdit>("edtgib_pk")->text(), u"urn:mail:irs@pk.test"_s);
    EXPECT_EQ(u<QComboBox>("cbProfileID")->currentText(), u"TEMELIRSALIYE"_s);
    EXPECT_EQ(u<QComboBox>("cbDespatchAdviceTypeCode")->currentText(), u"SEVK"_s);
    EXPECT_FALSE(u<QComboBox>("cbDespatchAdviceTypeCode")->isEditable());
    EXPECT_FALSE(u<ui::RadioGroup>("rdGonderimTuru")->isEnabled());

    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();
    // An empty document stands for "nothing received", so the ASSERT below stops the test and
    // prints the dialog's messages instead of reading an empty optional.
    const SenaryoBelgesi b = senaryo().irsaliye(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    EXPECT_EQ(b.aliciEtiket, u"urn:mail:irs@pk.test"_s);
    // The send is the file written for the note, without a stylesheet instruction for a browser,
    // and passes the checks but for the placeholder number.
    const QString yol = AktifDizin.dir_userDataSirket_temp + u"irs_"_s + QString::fromUtf16(kEttn) + u".xml"_s;
    gonderilenDosyaGecerli(b.icerik.value(u"XML"_s), yol, TUblBelgeTuru::Irsaliye);
    EXPECT_FALSE(b.icerik.value(u"XML"_s).contains("xml-stylesheet"));
    EXPECT_EQ(beklemeler, QList<int> { 1000 });
    // Already during the wait the note is marked active, carries the integrator's number and has
    // the registered title. If the status query then fails, this is the state that remains.
    EXPECT_EQ(beklerkenBaslik,
        u"1|"_s + b.id
            + u"|NEWSEND|NEWSEND|Entegratöre gönderildi; durumu henüz sorgulanmadı.|TEMELIRSALIYE|SEVK|ALICI TİCARET "
              "LTD. ŞTİ."_s);
    // Only the three status fields have changed since the wait: code, state and description.
    EXPECT_EQ(baslik(id),
        u"1|"_s + b.id
            + u"|SEND-WAIT_GIB_RESPONSE|BEKLE|Gönderim İşlemi Devam Ediyor|TEMELIRSALIYE|SEVK|ALICI TİCARET LTD. ŞTİ."_s);
    // The whole list is compared, so a successful send shows this one message and no other; the
    // status goes to the information line checked next.
    EXPECT_EQ(c.texts(), QStringList { u"SONUC\r"_s + b.id + u" Nolu fatura gönderildi.\rGönderim BAŞARILI"_s });
    EXPECT_EQ(sonBilgiSatiri(),
        u"İrsaliye durumu (IRSALIYEID %1, ETTN %2): SEND-WAIT_GIB_RESPONSE / BEKLE / Gönderim İşlemi Devam Ediyor"_s
            .arg(id)
            .arg(QString::fromUtf16(kEttn)));
}

TEST_F(EIrsaliyeIslem, AFailedStatusQueryAfterTheSendLeavesNewsend)
{
    const int id = irsaliye();
    // One fault, tied to GetDespatchStatus, so the SendDespatch before it succeeds and only the
    // query that follows fails.
    entegrator().arizaEkle(YerelEntegrator::Ariza::SoapHatasi, 1, u"GetDespatchStatus"_s);
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(id);
    // Not registered: the group is off and the send still goes out, with an empty alias.
    EXPECT_EQ(u<QLabel>("lbl_MukellefBilgi")->text(), u"E-Fatura Mükellefi DEĞİL"_s);
    EXPECT_EQ(u<QGroupBox>("pnlGibBilgi")->title(), u"GİB Kayıtlı DEĞİL"_s);
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();
    const SenaryoBelgesi b = senaryo().irsaliye(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    EXPECT_EQ(b.aliciEtiket, QString());
    // Without a registry entry there is no title to take over, so UNVAN is still the note's "ALICI
    // LTD", while the number and the active mark come from the send.
    EXPECT_EQ(baslik(id),
        u"1|"_s + b.id
            + u"|NEWSEND|NEWSEND|Entegratöre gönderildi; durumu henüz sorgulanmadı.|TEMELIRSALIYE|SEVK|ALICI LTD"_s);
    // value(0) gives an empty string on an empty list, so a missing message fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(
        c.texts().value(0), u"İrsaliye durumu sorgulanamadı; kayıtlı durum değiştirilmedi.\rEnjekte edilen hata"_s);
}

TEST_F(EIrsaliyeIslem, ThePreviewWritesTheStylesheetInstructionAndSendsNothing)
{
    // Must come before the preview, which names the stylesheet from these files.
    fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
    irsaliyeAliciKaydet(u"X"_s);
    const int id = irsaliye();
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(id);
    u<QCheckBox>("cbeIrsaliyeTutarGoster")->setChecked(true);
    // Calling the function directly with the dialog's choices hands back the path of the written
    // file; an empty path means the preview failed.
    const QString dosya = fnk_EIrsaliyeOnizle(id, d().secimler());
    ASSERT_FALSE(dosya.isEmpty()) << mesajlar(c);
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // With the stylesheets installed the preview names the despatch one the send embeds.
    EXPECT_TRUE(f.readAll().contains(
        u"<?xml-stylesheet type=\"text/xsl\" href=\"%1e-fatura/eirsaliye-default.xslt\"?>"_s.arg(AktifDizin.dir_Skin)
            .toUtf8()));
    // A preview sends nothing but does store the chosen profile and type, so those two fields are
    // filled in the header below while the number and the status are untouched.
    EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s), 0);
    // A registered title of one character does not replace the note's.
    EXPECT_EQ(baslik(id), u"0|I-0001||||TEMELIRSALIYE|SEVK|ALICI LTD"_s);
}

TEST_F(EIrsaliyeIslem, NothingIsSentOrWrittenWhenASendIsRefused)
{
    struct Durum {
        const char* ad;
        QVariantMap ek;
        bool onay;
        // Which write to the header table is made to fail, 0 for none. Write 1 is the store of the
        // profile and type before the send; write 2, used in the next test, is the header update
        // after it.
        int yazmaHatasi;
        QString mesaj;
    };
    const Durum durumlar[] = {
        { "box unticked", {}, false, 0,
            u"GÖNDERİM İÇİN ONAY VERMEDİNİZ.\r[X] E-İrsaliyeyi doğru şekilde doldurdum ve gönderiyi onaylıyorum \r"
            "Onay kutusunu işaretlemeniz gerekir."_s },
        { "malformed ETTN", { { u"EFATURA_ETTN"_s, u"abc"_s } }, true, 0,
            u"ETTN No uygun değil: \"abc\"\rGönderim için 8-4-4-4-12 biçiminde bir ETTN gerekir; belgeye yeni bir "
            "ETTN verin."_s },
        { "failed store of the choices", {}, true, 1,
            u"İrsaliye senaryosu ve tipi kaydedilemedi; irsaliye değiştirilmedi."_s },
    };
    for (const Durum& r : durumlar) {
        SCOPED_TRACE(r.ad);
        const int id = irsaliye(r.ek);
        Dialogs::ScriptedAnswers c;
        d().fnk_ShowForm(id);
        u<QCheckBox>("cbFaturayiServereGonder")->setChecked(r.onay);
        // Taken after the form has opened, so the comparison covers just what the click does to
        // the table.
        const QStringList once = tabloResmi(irsaliyeTablosu());
        // Armed only now because writes are counted from here: set any earlier, the updates in
        // irsaliye() could use up the count.
        if (r.yazmaHatasi)
            yazmaHatasiKur(r.yazmaHatasi, { irsaliyeTablosu() });
        d().btnGonderClick();
        // Lifted before the next round, whose irsaliye() writes to the same table.
        yazmaHatasiKaldir();
        EXPECT_TRUE(c.texts().contains(r.mesaj)) << mesajlar(c);
        EXPECT_EQ(tabloResmi(irsaliyeTablosu()), once);
        EXPECT_TRUE(butunlukTamam());
        // The count runs over the whole test, so 0 in the last round also covers the rounds before
        // it.
        EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s), 0);
    }

    // A deleted note is refused earlier than the cases above: when the form is opened, not when
    // the send is pressed.
    const int silinen = irsaliye({ { u"SILINDI"_s, 1 } });
    bool acildi = false;
    // The hook is called in place of showing the window, so the flag stays false only if the
    // refusal comes before that point.
    d().pencereGoster = [&acildi](TfrmEIrsaliyeIslem&) { acildi = true; };
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(silinen);
    EXPECT_FALSE(acildi);
    EXPECT_EQ(c.texts(), QStringList { u"Bu irsaliye silinmiş; e-İrsaliye olarak gönderilemez."_s });
}

TEST_F(EIrsaliyeIslem, AFailedWriteAfterTheSendLeavesTheHeaderAsItWasAndNamesTheNumber)
{
    const int id = irsaliye();
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(id);
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    // The first write, the store of the profile and type, passes and the send goes out; the
    // second, which would record the number and NEWSEND, fails.
    yazmaHatasiKur(2, { irsaliyeTablosu() });
    d().btnGonderClick();
    yazmaHatasiKaldir();
    const SenaryoBelgesi b = senaryo().irsaliye(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    // The header still holds I-0001 at this point, so the message is where the user learns the
    // number the integrator gave.
    EXPECT_TRUE(c.texts().contains(u"İrsaliye entegratöre gönderildi ("_s + b.id
        + u") ama bu bilgi kayda yazılamadı.\rDurumu güncelleyerek yeniden deneyin."_s))
        << mesajlar(c);
    // The failed update leaves none of its fields behind: not active, old number, no status. The
    // profile and type stay, since they were stored by the write that passed.
    EXPECT_EQ(baslik(id), u"0|I-0001||||TEMELIRSALIYE|SEVK|ALICI LTD"_s);
    EXPECT_TRUE(butunlukTamam());
}

// The integrator reads the send whole and closes without answering: the send went once, and what
// the integrator reports by the ETTN is stored.
TEST_F(EIrsaliyeIslem, ASendLeftUnansweredGoesOnceAndTheIntegratorsAnswerIsStored)
{
    using Ariza = YerelEntegrator::Ariza;
    struct Durum {
        const char* ad;
        Ariza ariza;
        QString baslik; // %1: the integrator's number
        QString sonMesaj;
    };
    // BaglantiKopar drops the connection without taking the note, so the integrator does not know
    // the ETTN and the note may go again. IsleyipKopar takes the note first and then drops, so the
    // query by ETTN finds it and the header gets its number.
    const QList<Durum> durumlar = {
        { "not received", Ariza::BaglantiKopar, u"0|I-0001|ALINMADI|RESEND"_s,
            u"Durum kaydedildi; belge yeniden gönderilebilir."_s },
        { "received", Ariza::IsleyipKopar, u"1|%1|PACKAGE-PROCESSING|BEKLE"_s, u"gönderilmiş olarak kaydedildi"_s },
    };
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    for (const Durum& x : durumlar) {
        SCOPED_TRACE(x.ad);
        // A new ETTN for each round, because the integrator keeps what it received in the round
        // before.
        const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int id = irsaliye({ { u"EFATURA_ETTN"_s, ettn } });
        const int once = istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s);
        // Only the SendDespatch is hit; the status query that settles the outcome gets its answer.
        entegrator().arizaEkle(x.ariza, 1, u"SendDespatch"_s);
        Dialogs::ScriptedAnswers c;
        d().fnk_ShowForm(id);
        u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
        d().btnGonderClick();
        // Exactly one more request: an unanswered send must not be repeated automatically, since
        // the integrator may already hold the note.
        EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s) - once, 1);
        // Empty in the "not received" round, which does no harm because that round's expected
        // header has no %1 to replace.
        const QString no = senaryo().irsaliye(ettn).value_or(SenaryoBelgesi {}).id;
        EXPECT_EQ(baslik(id).section(u'|', 0, 3), QString(x.baslik).replace(u"%1"_s, no));
        ASSERT_FALSE(c.texts().isEmpty());
        // One message carries both parts: it opens by saying the outcome is unknown and ends up
        // telling what was then stored.
        EXPECT_TRUE(c.texts().last().startsWith(u"SONUC BİLİNMİYOR\rE-belge servis çağrısının sonucu bilinmiyor"_s))
            << mesajlar(c);
        EXPECT_TRUE(c.texts().last().contains(x.sonMesaj)) << qPrintable(c.texts().last());
    }
}

TEST_F(EIrsaliyeIslem, EveryAnswerOfTheIntegratorLeavesTheNoteSentOnceAndTheHeaderSettled)
{
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    // The shared routine gets the names of the two operations and the service path, then callbacks
    // that make a note under a given ETTN, send it, list what the integrator holds and read the
    // header.
    herYanittaBirKez({ u"SendDespatch"_s, u"GetDespatchStatus"_s, u"/eirsaliye"_s,
        [](const QString& ettn) { return irsaliye({ { u"EFATURA_ETTN"_s, ettn } }); },
        [](int id) {
            d().fnk_ShowForm(id);
            u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
            d().btnGonderClick();
        },
        [this] { return senaryo().irsaliyeler(); }, baslik });
}

TEST_F(EIrsaliyeIslem, EveryAnswerToTheStatusQueryAfterASendLeavesTheNoteSentOnce)
{
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    // Takes the same callbacks as the routine above and one more, which asks for the status by
    // ETTN through the dialog, apart from a send.
    takipSorgusundaBirKez({ u"SendDespatch"_s, u"GetDespatchStatus"_s, u"/eirsaliye"_s,
        [](const QString& ettn) { return irsaliye({ { u"EFATURA_ETTN"_s, ettn } }); },
        [](int id) {
            d().fnk_ShowForm(id);
            u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
            d().btnGonderClick();
        },
        [this] { return senaryo().irsaliyeler(); }, baslik, [](const QString& ettn) { d().fnk_eIrsDurumUpdate(ettn); } });
}

// After "Düzeltme Konumuna Getir" the send page shows again on a sent note: a second send of the
// ETTN the integrator holds is refused; "ETTN Değiştir" makes a new note, which goes once.
TEST_F(EIrsaliyeIslem, ASentNoteDoesNotGoAgainUnderItsEttnButANewEttnMakesANewNote)
{
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int id = irsaliye({ { u"EFATURA_ETTN"_s, ettn } });
    // Opens the form afresh and gives the approval again for each send, so every attempt goes
    // through the full path of a user's send.
    const auto gonder = [&] {
        d().fnk_ShowForm(id);
        u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
        d().btnGonderClick();
    };
    {
        // The block ends this collector before the loop makes its own, so each round sees only its
        // own messages.
        Dialogs::ScriptedAnswers c;
        gonder();
        ASSERT_EQ(senaryo().irsaliyeler().size(), 1) << mesajlar(c);
    }
    const QString no = senaryo().irsaliye(ettn).value_or(SenaryoBelgesi {}).id;
    for (const QString& yap : { u"BEKLE"_s, u"TAMAM"_s, u"NEWSEND"_s, u"BILINMIYOR"_s }) {
        SCOPED_TRACE(yap.toStdString());
        // Changes the state alone and leaves the active mark, number and code from the real send,
        // so the refusal is tried against each of the four states in turn.
        conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET EFTR_DURUM_YAP=? WHERE IRSALIYEID=?"_s, { yap, id });
        Dialogs::ScriptedAnswers c;
        gonder();
        // Still the 1 of the first send, in every round: the refusal comes before any SendDespatch
        // request.
        EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s), 1);
        EXPECT_TRUE(c.texts().contains(u"İrsaliye gönderilmedi: ETTN "_s + ettn + u" ile entegratöre zaten gönderilmiş (durum "_s
            + yap
            + u").\rAynı ETTN ikinci kez gönderilemez. Düzeltilmiş belgeyi yeni bir belge olarak göndermek için "
              "\"ETTN Değiştir\" ile yeni bir ETTN verin."_s))
            << mesajlar(c);
    }

    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, id);
    ASSERT_TRUE(fnk_IrsaliyeEttnDegistir(b, 0, {}));
    const QString yeni = baslik(id).section(u'|', 0, 3);
    // The new ETTN clears the active mark, the code and the state, BILINMIYOR from the last round
    // included, which is what lets the next send through. The number stays the old one until the
    // integrator gives another.
    EXPECT_EQ(yeni, u"0|"_s + no + u"||"_s);
    Dialogs::ScriptedAnswers c;
    gonder();
    EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s), 2) << mesajlar(c);
    const QList<SenaryoBelgesi> alinan = senaryo().irsaliyeler();
    ASSERT_EQ(alinan.size(), 2);
    EXPECT_EQ(alinan[0].uuid, ettn);
    EXPECT_NE(alinan[1].uuid, ettn);
    // The second send replaces the number as well, so the header now points to the new document
    // and no longer to the first.
    EXPECT_EQ(baslik(id).section(u'|', 0, 1), u"1|"_s + alinan[1].id);
}

// A note of unknown outcome: "Durum Güncelle" with the integrator unreachable offers to settle it by
// hand; "it did not arrive" lets it go once, and a fault the program does not recognise at the
// send's own question stores "not received" only with the user's "Evet".
TEST_F(EIrsaliyeIslem, AnUnknownOutcomeIsSettledByHandOrByTheUsersChoiceToSendAgain)
{
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    // Makes a note that looks as if its send had gone unanswered, without sending anything. The
    // integrator knows nothing of its ETTN and the request count is not raised.
    const auto isaretli = [this] {
        const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int id = irsaliye({ { u"EFATURA_ETTN"_s, ettn } });
        conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE IRSALIYEID=?"_s,
            { kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s, id });
        return std::pair { id, ettn };
    };
    const auto gonder = [](int id) {
        d().fnk_ShowForm(id);
        u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
        d().btnGonderClick();
    };
    {
        const auto [id, ettn] = isaretli();
        // Allows for up to 20 dropped queries, so a repeated attempt within the update would fail
        // too and the user has to be asked.
        entegrator().arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 20, u"GetDespatchStatus"_s);
        {
            // The answer "no" to whether the note reached the integrator; it is what turns the
            // header into ALINMADI and RESEND below.
            Dialogs::ScriptedAnswers c { Dialogs::mrNo };
            d().fnk_eIrsDurumUpdate(ettn);
            // Faults left over would otherwise hit the status queries of the send further down.
            entegrator().arizalariTemizle();
            ASSERT_FALSE(c.shown().empty());
            EXPECT_TRUE(c.shown().front().text.contains(u"İrsaliye entegratöre ulaştı mı?"_s)) << mesajlar(c);
        }
        EXPECT_EQ(baslik(id).section(u'|', 0, 3), u"0|I-0001|ALINMADI|RESEND"_s);
        Dialogs::ScriptedAnswers c;
        gonder(id);
        EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s), 1) << mesajlar(c);
    }
    // The question differs from the one above: here "yes" agrees to send again and "no" leaves the
    // outcome open.
    for (const int cevap : { Dialogs::mrNo, Dialogs::mrYes }) {
        SCOPED_TRACE(cevap);
        const auto [id, ettn] = isaretli();
        const int once = istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s);
        // Used once, by the query the send makes before it goes out. After a "yes" the query
        // following the send is answered normally, which gives PACKAGE-PROCESSING.
        entegrator().yanitEkle(YerelEntegrator::Yanit(500, entegrator().arizaZarfi(u"Beklenmeyen hata"_s, 7777)), 1,
            u"GetDespatchStatus"_s, false);
        Dialogs::ScriptedAnswers c { cevap };
        gonder(id);
        EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s) - once, cevap == Dialogs::mrYes ? 1 : 0)
            << mesajlar(c);
        // After "no" the code and state are still those isaretli() wrote, so the note can be
        // settled later.
        EXPECT_EQ(baslik(id).section(u'|', 2, 3),
            cevap == Dialogs::mrYes ? u"PACKAGE-PROCESSING|BEKLE"_s : u"SONUC-BILINMIYOR|BILINMIYOR"_s);
    }
}

// A look-up that could not be made is not a receiver "not registered": it is told as failed and
// the send waits for one that answers; so does a send pressed before the look-up ran. A failed
// login keeps the session it had and says why.
TEST_F(EIrsaliyeIslem, AFailedOrMissingLookUpIsToldAndNothingIsSent)
{
    irsaliyeAliciKaydet(u"ALICI TİCARET LTD. ŞTİ."_s);
    const QString sorgulanamadi = u"Alıcının GİB mükellef kaydı sorgulanamadı; kayıt öğrenilmeden irsaliye "
                                  "gönderilemez.\r"_s;
    const struct {
        const char* ad;
        QString arizaliIslem; // empty: the look-up does not run
        QString gorunen; // shown at the look-up
        QString gonderimMesaji;
    } durumlar[] = {
        { "the look-up fails", u"CheckUser"_s, u"Enjekte edilen hata"_s,
            sorgulanamadi + u"Enjekte edilen hata\rPencereyi kapatıp yeniden açarak sorguyu tekrarlayın."_s },
        { "the login fails", u"Login"_s, u"e-İrsaliye servisine giriş yapılamadı.\rEnjekte edilen hata"_s,
            sorgulanamadi
                + u"e-İrsaliye servisine giriş yapılamadı.\rEnjekte edilen hata\rPencereyi kapatıp yeniden açarak "
                  "sorguyu tekrarlayın."_s },
        { "a send before the look-up", {}, {},
            u"Alıcının GİB mükellef kaydı henüz sorgulanmadı; sorgu bitince yeniden deneyin."_s },
    };
    for (const auto& r : durumlar) {
        SCOPED_TRACE(r.ad);
        const int id = irsaliye();
        // A recognisable earlier session, so that a failed login which overwrote or emptied it
        // would show.
        EIrsUserSession = u"ONCEKI-OTURUM"_s;
        // An empty hook opens the form without running tmrShowTimer, so the send below is pressed
        // while the look-up has not been made.
        if (r.arizaliIslem.isEmpty())
            d().pencereGoster = [](TfrmEIrsaliyeIslem&) {};
        else
            entegrator().arizaEkle(YerelEntegrator::Ariza::SoapHatasi, 1, r.arizaliIslem);
        const int sorgular = istekSayisi(u"CheckUser"_s, u"/eirsaliye"_s);
        Dialogs::ScriptedAnswers c;
        d().fnk_ShowForm(id);
        // Puts back a hook that runs the look-up, for the next round. It has to follow
        // fnk_ShowForm, or the round without a look-up would make one.
        d().pencereGoster = [](TfrmEIrsaliyeIslem& f) { f.tmrShowTimer(); };
        if (!r.arizaliIslem.isEmpty()) {
            EXPECT_EQ(c.texts().value(0), r.gorunen) << mesajlar(c);
            EXPECT_EQ(u<QGroupBox>("pnlGibBilgi")->title(), u"GİB Kaydı Sorgulanamadı"_s);
            EXPECT_EQ(u<QLabel>("lbl_MukellefBilgi")->text(), u"Mükellef kaydı sorgulanamadı"_s);
        }
        if (r.arizaliIslem == u"Login"_s) {
            EXPECT_EQ(EIrsUserSession, u"ONCEKI-OTURUM"_s);
            // After a failed login the look-up stops there: CheckUser is not sent with the old
            // session.
            EXPECT_EQ(istekSayisi(u"CheckUser"_s, u"/eirsaliye"_s), sorgular);
        }
        u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
        // Taken after the form has opened and the look-up has failed, so it shows that the refused
        // click does not store the profile and type either.
        const QStringList once = tabloResmi(irsaliyeTablosu());
        d().btnGonderClick();
        EXPECT_EQ(c.texts().last(), r.gonderimMesaji) << mesajlar(c);
        EXPECT_EQ(tabloResmi(irsaliyeTablosu()), once);
        EXPECT_EQ(istekSayisi(u"SendDespatch"_s, u"/eirsaliye"_s), 0);
    }
}

// Before the look-up the profile and the type are not offered yet: a preview then stores nothing
// over the earlier choices.
TEST_F(EIrsaliyeIslem, APreviewBeforeTheLookUpKeepsTheEarlierChoices)
{
    // Earlier choices have to be in the header beforehand; with empty fields a preview that
    // overwrote them with nothing would go unnoticed.
    const int id
        = irsaliye({ { u"EFATURA_SENARYO"_s, u"TEMELIRSALIYE"_s }, { u"EFATURA_FATURATIPKODU"_s, u"SEVK"_s } });
    d().pencereGoster = [](TfrmEIrsaliyeIslem&) {};
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(id);
    EXPECT_FALSE(u<QPushButton>("btnOnizleme")->isEnabled());
    EXPECT_FALSE(u<QPushButton>("btnGonder")->isEnabled());
    // Called directly although the button is disabled, to check that the handler refuses by itself
    // as well.
    d().btnOnizlemeClick();
    EXPECT_EQ(
        c.texts(), QStringList { u"İrsaliye profili ve tipi seçilmedi; GİB kaydı sorgusu bitince yeniden deneyin."_s });
    EXPECT_EQ(baslik(id), u"0|I-0001||||TEMELIRSALIYE|SEVK|ALICI LTD"_s);
    // Runs by hand the look-up the empty hook held back. The buyer is not registered here, yet
    // both buttons come on: an answer of "not registered" is enough, only a missing one blocks.
    d().tmrShowTimer();
    EXPECT_TRUE(u<QPushButton>("btnOnizleme")->isEnabled());
    EXPECT_TRUE(u<QPushButton>("btnGonder")->isEnabled());
}

} // namespace
