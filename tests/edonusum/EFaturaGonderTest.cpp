// The e-invoice / e-archive send dialog offscreen against the local integrator: the route from the
// registry and the company's mode, what reaches the integrator, what the header holds afterwards,
// and the refusals.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/SaltOkuma.h"
#include "edonusum/EDurumTablosu.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapIstemci.h"
#include "tests/edonusum/EDonusumGonderFixture.h"
#include "tests/support/YetkiSupport.h"

#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QComboBox>
#include <QUuid>

#include <algorithm>

namespace {

// Drives the send dialog from outside, as a user would, and reads the result from three sides: the
// message texts a ScriptedAnswers collects, the documents and requests the local integrator
// recorded, and the header row itself. A typical test registers the buyer, creates an invoice with
// fatura(), sets up its answers or faults and then calls gonder(). That order matters, because the
// open already asks the integrator about the buyer and the press already asks the user.
class EFaturaGonder : public EDonusumGonderTest {
protected:
    // A live invoice has one line of 983,75 at 20 %, so its stored net is 1.180,50.
    int fatura(const QVariantMap& ek = {})
    {
        // The defaults give a live invoice with a well-formed ETTN and a buyer number that is not
        // in the registry unless the test also calls aliciKaydet(), so a plain fatura() takes the
        // e-archive route.
        QVariantMap k { { u"VERGINO"_s, QString::fromUtf16(kAliciVkn) }, { u"UNVAN"_s, u"ALICI LTD"_s },
            { u"EFATURA_ETTN"_s, QString::fromUtf16(kEttn) } };
        // Inserting one map into another replaces the values of equal keys, so a caller's entry
        // wins over the default: { EFATURA_ETTN, "" } really gives an invoice without an ETTN.
        k.insert(ek);
        const int id = faturaEkle(k);
        // The merged map is asked, not ek, so a header marked deleted gets no line. For the others
        // the line gives 983,75 + 196,75 VAT = 1.180,50, the amount the dialog is expected to
        // show.
        if (!k.value(u"SILINDI"_s).toBool())
            EXPECT_GT(fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Danışmanlık"_s), 1, 983.75 }), 0);
        return id;
    }
    static TfrmEFatura_Gonder& d() { return frmEFatura_Gonder(); }
    template <class T> static T* u(const char* ad) { return gorsel<T>(d(), ad); }
    // Gives the texts in display order, so comparing it with a list also fails on an extra,
    // missing or reordered entry, which a findText() on the expected ones would not notice.
    static QStringList ogeler(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // "EFATURA_AKTIF|EVRAKNO|EFTR_DURUM_CODE|EFTR_DURUM_YAP|EFATURA_SENARYO|EFATURA_FATURATIPKODU|UNVAN".
    static QString baslik(int id)
    {
        QStringList r;
        for (const QString& k : { u"EFATURA_AKTIF"_s, u"EVRAKNO"_s, u"EFTR_DURUM_CODE"_s, u"EFTR_DURUM_YAP"_s,
                 u"EFATURA_SENARYO"_s, u"EFATURA_FATURATIPKODU"_s, u"UNVAN"_s })
            r << baslikDegeri(id, k).toString();
        // A null or empty column becomes an empty field and keeps its bar, so positions stay
        // fixed: "0|SF-000123|||TEMELFATURA|SATIS|..." is an invoice with no status yet. Tests
        // that care about the send state alone take section('|', 0, 3), the flag, number, status
        // code and status word.
        return r.join(u'|');
    }
    // Opens, ticks and presses " GÖNDER ".
    void gonder(int id, bool onay = true)
    {
        // The tick comes after the open, so the box holds what the caller asked for whatever the
        // open did to it. Passing onay = false is how the refusal for a missing approval is
        // reached.
        d().fnk_ShowForm(id);
        u<QCheckBox>("cbFaturayiServereGonder")->setChecked(onay);
        d().btnGonderClick();
    }
};

TEST_F(EFaturaGonder, ARegisteredBuyerGetsTheEInvoiceRouteAndTheHeaderTakesTheNumberAndStatus)
{
    // The buyer has to be in the registry before the dialog opens, since the open looks it up and
    // picks the route from the answer.
    aliciKaydet();
    const int id = fatura();
    // One answer is enough: the send asks a single question, and the result message that follows
    // needs no choice. The object also records both texts in the order shown.
    Dialogs::ScriptedAnswers c { Dialogs::mrYes };
    d().fnk_ShowForm(id);
    EXPECT_EQ(u<QLineEdit>("edt_faturaNo")->text(), u"SF-000123"_s);
    EXPECT_EQ(u<QLineEdit>("edt_faturaTarih")->text(), u"15.03.2026"_s);
    EXPECT_EQ(u<QLineEdit>("edt_NetTutar")->text(), u"1.180,50"_s);
    EXPECT_EQ(u<ui::RadioGroup>("rdFaturaProfil")->itemIndex(), 0);
    // The registration of 2020 is older than the invoice of 15.03.2026, so the e-invoice route is
    // fixed and the user cannot move away from it. A registration after the invoice date unlocks
    // the same control.
    EXPECT_FALSE(u<ui::RadioGroup>("rdFaturaProfil")->isEnabled());
    EXPECT_EQ(ogeler(u<QComboBox>("cbProfileID")), (QStringList { u"TEMELFATURA"_s, u"TICARIFATURA"_s, u"KAMU"_s }));
    EXPECT_EQ(u<QComboBox>("cbProfileID")->currentText(), u"TEMELFATURA"_s);
    EXPECT_EQ(u<QComboBox>("cbInvoiceType")->currentText(), u"SATIS"_s);
    EXPECT_FALSE(u<QComboBox>("cbProfileID")->isEditable());
    EXPECT_TRUE(u<QGroupBox>("pnlGibBilgi")->isEnabled());
    EXPECT_EQ(u<QGroupBox>("pnlGibBilgi")->title(), u"GİB Kayıt Bilgileri"_s);
    EXPECT_EQ(u<QLineEdit>("edtgib_unvan")->text(), u"ALICI TİCARET LTD. ŞTİ."_s);
    EXPECT_EQ(u<QLineEdit>("edtMukOlmaTarih")->text(), u"2020-01-02T10:00:00"_s);

    // Index 1 is TICARIFATURA. Moving off the preselected TEMELFATURA shows that the header later
    // takes the user's choice and not the default.
    u<QComboBox>("cbProfileID")->setCurrentIndex(1);
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();
    // value_or turns "no such document" into an empty one, so a send that did not arrive fails at
    // the id check below, which prints the messages the user saw, instead of reading an empty
    // optional.
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    EXPECT_EQ(b.alici, QString::fromUtf16(kAliciVkn));
    EXPECT_EQ(b.aliciEtiket, u"urn:mail:alici@pk.test"_s);
    // The whole list is compared, so an additional warning or a second question would fail here as
    // well as a changed text.
    EXPECT_EQ(c.texts(),
        (QStringList { u"GIB e GÖNDERİLECEK. \rGönderme işlemini onaylıyor musunuz?\r"_s,
            u"SONUC\r"_s + b.id + u" Nolu fatura gönderildi.\rGönderim BAŞARILI"_s }));
    // A completed send records exactly one wait of 1000. A draft that is left unapproved records
    // none.
    EXPECT_EQ(beklemeler, QList<int> { 1000 });
    // The number is the one the integrator gave, not SF-000123, and the title has changed from
    // ALICI LTD to the registered one. Status code and word come from the query made after the
    // send.
    EXPECT_EQ(baslik(id), u"1|"_s + b.id + u"|PACKAGE-PROCESSING|BEKLE|TICARIFATURA|SATIS|ALICI TİCARET LTD. ŞTİ."_s);
    EXPECT_EQ(sonBilgiSatiri(),
        u"Fatura durumu (FATURAID %1, ETTN %2): PACKAGE-PROCESSING / BEKLE / Zarflama yapılıyor"_s.arg(id).arg(
            QString::fromUtf16(kEttn)));
}

TEST_F(EFaturaGonder, TheSampleInvoiceIsSentAsTheFileWrittenForItWithTheChosenScenario)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::TryIskontolu);
    ASSERT_GT(id, 0);
    // The sample brings its own ETTN, so it is read back from the header; kEttn would find nothing
    // at the integrator.
    const QString ettn = baslikDegeri(id, u"EFATURA_ETTN"_s).toString();
    // The sample's buyer has a different number from the one aliciKaydet() registers, so it gets
    // its own registry entry. The title given here is the one looked for in the XML at the end.
    senaryo().sicilEkle({ u"1234567803"_s, u"urn:mail:deniz@pk.test"_s, u"DENİZ GIDA TİCARET A.Ş."_s, u"Özel"_s,
        u"PK"_s, u"2020-01-02T10:00:00"_s });
    Dialogs::ScriptedAnswers c { Dialogs::mrYes };
    d().fnk_ShowForm(id);
    QComboBox* senaryoKutusu = u<QComboBox>("cbProfileID");
    // Chosen by text so that the test does not depend on the order of the list. A text that is
    // missing gives -1, which clears the selection.
    senaryoKutusu->setCurrentIndex(senaryoKutusu->findText(u"TEMELFATURA"_s));
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();

    const SenaryoBelgesi b = senaryo().belge(ettn).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    const QString yol = AktifDizin.dir_userDataSirket_temp + ettn + u".xml"_s;
    // The helper gets the bytes the integrator received and the path of the file written under the
    // ETTN in the company's temp folder, so what was sent is checked against what was written.
    gonderilenDosyaGecerli(b.icerik.value(u"XML"_s), yol, TUblBelgeTuru::Fatura);
    // The choices and the registered title are stored before the file is written.
    const QByteArray xml = b.icerik.value(u"XML"_s);
    // Looks into the received XML rather than the header: it shows that the chosen scenario and
    // the registered title were already in place when the document was built.
    EXPECT_TRUE(xml.contains("<cbc:ProfileID>TEMELFATURA</cbc:ProfileID>"));
    EXPECT_TRUE(xml.contains(u"<cbc:Name>DENİZ GIDA TİCARET A.Ş.</cbc:Name>"_s.toUtf8()));
}

TEST_F(EFaturaGonder, AnUnregisteredBuyerGoesAsEArchiveToItsNumberWithAnEmptyAlias)
{
    // No aliciKaydet() here, so the look-up succeeds and finds no entry. That is a different case
    // from a look-up that fails, which refuses the send.
    const int id = fatura();
    Dialogs::ScriptedAnswers c { Dialogs::mrYes };
    d().fnk_ShowForm(id);
    EXPECT_EQ(u<ui::RadioGroup>("rdFaturaProfil")->itemIndex(), 1);
    // The route decides the list of scenarios: TEMELFATURA and TICARIFATURA are gone, and KAMU is
    // offered on both routes.
    EXPECT_EQ(ogeler(u<QComboBox>("cbProfileID")), (QStringList { u"EARSIVFATURA"_s, u"KAMU"_s }));
    EXPECT_EQ(ogeler(u<QComboBox>("cb_gib_pk_list")), QStringList { u"Gib Kaydı Yok"_s });
    EXPECT_FALSE(u<QGroupBox>("pnlGibBilgi")->isEnabled());
    EXPECT_EQ(u<QGroupBox>("pnlGibBilgi")->title(), u"GİB Kayıtlı DEĞİL"_s);
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    EXPECT_EQ(b.alici, QString::fromUtf16(kAliciVkn));
    // The buyer's number still goes along while the alias stays empty, so the placeholder text
    // "Gib Kaydı Yok" from the alias list must not be sent as an address.
    EXPECT_EQ(b.aliciEtiket, QString());
    // Without a registry entry there is no title to take over, so UNVAN keeps the ALICI LTD it was
    // created with.
    EXPECT_EQ(baslik(id), u"1|"_s + b.id + u"|PACKAGE-PROCESSING|BEKLE|EARSIVFATURA|SATIS|ALICI LTD"_s);
}

TEST_F(EFaturaGonder, ABuyerRegisteredAfterTheInvoiceDateIsWarnedAndTheRouteUnlocked)
{
    // Registered on 2026-04-01, while the invoice is dated 2026-03-15: on the invoice date the
    // buyer was not yet an e-invoice user, so the program warns and leaves the route to the user.
    aliciKaydet(u"2026-04-01T09:30:00"_s);
    const int id = fatura();
    // No answer is scripted because the warning is a plain message. The text also shows the
    // registry's ISO date turned into the day-first form.
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(id);
    EXPECT_EQ(c.texts(),
        QStringList { u"DİKKAT 01.04.2026 Tarihinde e-Fatura mükellefi olmuş\rKesilecek Fatura Tarihi :15.03.2026"_s });
    EXPECT_TRUE(u<ui::RadioGroup>("rdFaturaProfil")->isEnabled());
    // Changing the route refills the scenario list at once, and going back to 0 preselects
    // TEMELFATURA again, so a scenario of one route cannot stay selected on the other.
    u<ui::RadioGroup>("rdFaturaProfil")->setItemIndex(1);
    EXPECT_EQ(ogeler(u<QComboBox>("cbProfileID")), (QStringList { u"EARSIVFATURA"_s, u"KAMU"_s }));
    u<ui::RadioGroup>("rdFaturaProfil")->setItemIndex(0);
    EXPECT_EQ(u<QComboBox>("cbProfileID")->currentText(), u"TEMELFATURA"_s);
    // Storing the choices is separate from sending: scenario, type and registered title are
    // written, while the flag stays 0, the number stays SF-000123 and both status fields stay
    // empty.
    EXPECT_TRUE(d().btnFaturaUpdateClick());
    EXPECT_EQ(baslik(id), u"0|SF-000123|||TEMELFATURA|SATIS|ALICI TİCARET LTD. ŞTİ."_s);
}

TEST_F(EFaturaGonder, NothingIsSentOrWrittenWhenASendIsRefused)
{
    // A case differs from a sendable invoice in one point: the box, the ETTN, the company's mode
    // or the look-up. The message can therefore be put down to that point.
    struct Durum {
        const char* ad;
        QString mod;
        QVariantMap ek;
        bool onay;
        bool sicilArizasi;
        QString mesaj;
    };
    const QString silinmis = u"Bu fatura silinmiş; e-Fatura / e-Arşiv olarak gönderilemez."_s;
    const Durum durumlar[] = {
        { "box unticked", u"efatura"_s, {}, false, false,
            u"GÖNDERİM İÇİN ONAY VERMEDİNİZ.\r[X] Faturamı doğru şekilde doldurdum ve gönderiyi onaylıyorum \r"
            "Onay kutusunu işaretlemeniz gerekir."_s },
        { "empty ETTN", u"efatura"_s, { { u"EFATURA_ETTN"_s, QString() } }, true, false,
            u"ETTN No uygun değil: \"\"\rGönderim için 8-4-4-4-12 biçiminde bir ETTN gerekir; belgeye yeni bir ETTN "
            "verin."_s },
        { "malformed ETTN", u"efatura"_s, { { u"EFATURA_ETTN"_s, u"ettn-1"_s } }, true, false,
            u"ETTN No uygun değil: \"ettn-1\"\rGönderim için 8-4-4-4-12 biçiminde bir ETTN gerekir; belgeye yeni bir "
            "ETTN verin."_s },
        { "unknown company mode", u"earsiv"_s, {}, true, false,
            u"Şirketin e-Fatura gönderim şekli (\"earsiv\") tanınmıyor; \"efatura\" ya da \"interaktif\" olmalı.\r"
            "Şirket kartındaki ayarı düzeltin."_s },
        { "failed look-up", u"efatura"_s, {}, true, true,
            u"Alıcının GİB mükellef kaydı sorgulanamadı; kayıt öğrenilmeden fatura gönderilemez.\rEnjekte edilen "
            "hata\rPencereyi kapatıp yeniden açarak sorguyu tekrarlayın."_s },
    };
    aliciKaydet();
    for (const Durum& r : durumlar) {
        SCOPED_TRACE(r.ad);
        // The mode belongs to the company, so it is set again for each row; otherwise the unknown
        // "earsiv" of one row would also decide the next.
        sirketAc(r.mod);
        const int id = fatura(r.ek);
        // One fault for CheckUser is enough, as the open asks once. It has to be queued before
        // gonder(), which opens the dialog.
        if (r.sicilArizasi)
            entegrator().arizaEkle(YerelEntegrator::Ariza::SoapHatasi, 1, u"CheckUser"_s);
        // Taken after the invoice is created and before the dialog opens, so the comparison below
        // covers what the dialog did and not the setup.
        const QStringList once = resim();
        // A Yes is ready although no question is expected. If a refusal came too late and the
        // confirmation were asked, the send would go on and the text, snapshot and request checks
        // would fail.
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        gonder(id, r.onay);
        EXPECT_EQ(c.texts(), QStringList { r.mesaj });
        EXPECT_EQ(resim(), once);
        // Both calls are counted because an invoice can leave by either: SendInvoice on the direct
        // way, LoadInvoice as the draft of an interactive company.
        EXPECT_EQ(istekSayisi(u"SendInvoice"_s) + istekSayisi(u"LoadInvoice"_s), 0);
        if (r.sicilArizasi) {
            // A registered buyer whose look-up failed is not taken for an unregistered one.
            EXPECT_EQ(u<QGroupBox>("pnlGibBilgi")->title(), u"GİB Kaydı Sorgulanamadı"_s);
            // The route shows e-archive here just as for an unregistered buyer, so the route alone
            // does not tell the two apart. The title of the group and the refusal do.
            EXPECT_EQ(u<ui::RadioGroup>("rdFaturaProfil")->itemIndex(), 1);
        }
    }

    // A deleted invoice is not even opened.
    const int silinen = fatura({ { u"SILINDI"_s, 1 } });
    bool acildi = false;
    // Replaces the step that shows the window with one that sets a mark, so the test can tell
    // "refused before opening" from "opened and then refused".
    d().pencereGoster = [&acildi](TfrmEFatura_Gonder&) { acildi = true; };
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(silinen);
    EXPECT_FALSE(acildi);
    EXPECT_EQ(c.texts(), QStringList { silinmis });
}

TEST_F(EFaturaGonder, AnInteractiveCompanyLoadsADraftAndSignsItWithTheSmsCode)
{
    sirketAc(u"interaktif"_s);
    aliciKaydet();
    const int id = fatura();
    // The first Yes confirms the send, the second starts the signature for the loaded draft. The
    // pushed text answers the SMS prompt between them and the final message.
    Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
    c.pushText(u"123456"_s);
    d().fnk_ShowForm(id);
    // Even a registered buyer gets the e-archive route first.
    EXPECT_EQ(u<ui::RadioGroup>("rdFaturaProfil")->itemIndex(), 1);
    EXPECT_EQ(u<QComboBox>("cbProfileID")->currentText(), u"EARSIVFATURA"_s);
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    // The draft flag is gone at the integrator, so the approval and the signature both went
    // through; a loaded draft alone would still carry it.
    EXPECT_FALSE(b.taslak);
    // The draft goes to the registered alias even though the route is e-archive. The title in the
    // header is still not taken over, as the last check shows.
    EXPECT_EQ(b.aliciEtiket, u"urn:mail:alici@pk.test"_s);
    const QStringList t = c.texts();
    // Five texts: confirmation, draft question, approval result, SMS prompt and signature result.
    // The size is asserted first because the checks below index up to 4.
    ASSERT_EQ(t.size(), 5) << mesajlar(c);
    EXPECT_EQ(
        t[1], b.id + u" Nolu fatura Taslak Olarak Kaydedildi.\rE-İMZA sürecini Şimdi Başlatmak İstiyor Musunuz?"_s);
    EXPECT_EQ(t[2], u"SONUC\rGönderim BAŞARILI"_s);
    EXPECT_TRUE(t[3].endsWith(u" Referans kodu \rSMS Doğrulama Mesajını girin"_s)) << t[3].toStdString();
    // shown() runs parallel to texts(), so entry 3 is the same SMS prompt, here asked for its
    // window title.
    EXPECT_EQ(c.shown()[3].title, u"SMS DOĞRULA"_s);
    EXPECT_EQ(t[4], u"IMZALAMA TAMAMLANDI \r"_s + b.id + u" Nolu fatura gönderildi.\r"_s);
    EXPECT_EQ(baslik(id), u"1|"_s + b.id + u"|SEND-PROCESSING|BEKLE|EARSIVFATURA|SATIS|ALICI LTD"_s);
}

TEST_F(EFaturaGonder, AWrongSmsCodeSaysTheInvoiceWasNotSigned)
{
    sirketAc(u"interaktif"_s);
    const int id = fatura();
    Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
    // The integrator rejects this code and accepts the 123456 of the test before. The approval has
    // passed by then, so what fails is the signature alone.
    c.pushText(u"999999"_s);
    gonder(id);
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    EXPECT_TRUE(b.taslak);
    ASSERT_EQ(c.texts().size(), 5) << mesajlar(c);
    EXPECT_EQ(c.texts()[4], u"HATA OLUŞTU \rSMS doğrulama kodu hatalı\r"_s + b.id + u" Nolu fatura imzalanmadı.\r"_s);
    // The invoice is marked as being at the integrator, but as a draft. The code LOAD-SUCCEED
    // differs from the TASLAK that is stored when the user says No and no status is queried.
    EXPECT_EQ(baslik(id), u"1|"_s + b.id + u"|LOAD-SUCCEED|TASLAK|EARSIVFATURA|SATIS|ALICI LTD"_s);
}

TEST_F(EFaturaGonder, AnApprovalOrSignatureLeftUnansweredGoesOnceAndIsToldAsUnknown)
{
    struct Durum {
        QString islem;
        // An index into the messages. A lost approval shows at 2, right after the confirmation and
        // the draft question; a lost signature shows at 4, after the approval result and the SMS
        // prompt have also been shown.
        int mesaj; // which message tells it
        QString parca;
    };
    const QList<Durum> durumlar = {
        { u"SendInvoice"_s, 2, u"SONUC BİLİNMİYOR\rE-belge servis çağrısının sonucu bilinmiyor"_s },
        { u"SendInvoiceResponseWithServerSign"_s, 4,
            u" Nolu faturanın imzalanıp imzalanmadığı bilinmiyor; SMS kodunu yeniden girmeden önce durumunu "
            "sorgulayın."_s },
    };
    sirketAc(u"interaktif"_s);
    // The row hides the fixture's d() inside this loop. gonder() is a member and still reaches the
    // dialog.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(qPrintable(d.islem));
        // A fresh ETTN per row: the first row leaves its document at the integrator with an open
        // outcome, and that would block a second send under the same ETTN.
        const int id = fatura({ { u"EFATURA_ETTN"_s, QUuid::createUuid().toString(QUuid::WithoutBraces) } });
        const int once = istekSayisi(d.islem);
        // The integrator carries out the request and drops the connection instead of answering. A
        // client that simply repeated the call would do the work twice, which the count of 1 below
        // rules out.
        entegrator().arizaEkle(YerelEntegrator::Ariza::IsleyipKopar, 1, d.islem);
        Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
        c.pushText(u"123456"_s);
        gonder(id);
        // Removes any fault that was not used up, so it cannot hit the next row.
        entegrator().arizalariTemizle();
        EXPECT_EQ(istekSayisi(d.islem) - once, 1);
        ASSERT_GT(c.texts().size(), d.mesaj) << mesajlar(c);
        EXPECT_TRUE(c.texts()[d.mesaj].contains(d.parca)) << mesajlar(c);
        EXPECT_TRUE(c.texts()[d.mesaj].contains(u"Tekrarlamadan önce belgenin durumunu kontrol edin."_s));
    }
}

// The draft is at the integrator: it is kept as a draft ("TASLAK", open for its approval), and a
// second press does not load it again.
TEST_F(EFaturaGonder, AnsweringNoToTheDraftKeepsTheNumberAsADraftWithoutARefresh)
{
    sirketAc(u"interaktif"_s);
    const int id = fatura();
    {
        // The inner block ends this script before the second press, so the two presses have
        // separate answers and separate message lists.
        Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrNo };
        gonder(id);
        EXPECT_EQ(c.texts().size(), 2) << mesajlar(c);
    }
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_TRUE(b.taslak);
    // The No ends the run with the draft stored; neither a status query nor a wait follows. The
    // status code TASLAK below is therefore the program's own word and not an answer of the
    // integrator.
    EXPECT_EQ(istekSayisi(u"GetInvoiceStatus"_s), 0);
    EXPECT_TRUE(beklemeler.isEmpty());
    EXPECT_EQ(baslik(id), u"1|"_s + b.id + u"|TASLAK|TASLAK|EARSIVFATURA|SATIS|ALICI LTD"_s);

    Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrNo };
    gonder(id);
    // The count covers both presses, so 1 means that the second one was refused before loading,
    // although its script would have confirmed it.
    EXPECT_EQ(istekSayisi(u"LoadInvoice"_s), 1);
    ASSERT_FALSE(c.texts().isEmpty());
    EXPECT_EQ(c.texts().last(),
        u"Fatura gönderilmedi: ETTN "_s + QString::fromUtf16(kEttn)
            + u" ile entegratöre taslak olarak yüklenmiş.\rTaslağı göndermek için \"TASLAK GÖNDER\" ile onaylayın; "
              "değişen belgeyi yeni bir belge olarak göndermek için \"ETTN Değiştir\" ile yeni bir ETTN verin."_s);
}

TEST_F(EFaturaGonder, AShortSmsReferenceSkipsTheCodeQuestion)
{
    sirketAc(u"interaktif"_s);
    const int id = fatura();
    const QString ns = entegrator().servisNamespace();
    // Replaces the integrator's own handler for this call. It echoes the UUID of the request, so
    // the answer belongs to the invoice, and gives the reference as "ABC", three characters, which
    // is too short to be taken for an SMS reference.
    entegrator().isleyici(u"/efatura"_s, u"SendInvoice"_s, [ns](const QDomElement& istek) {
        const QString uuid = istek.firstChildElement(u"INVOICE"_s).attribute(u"UUID"_s);
        return YerelEntegrator::Yanit(u"<ns:SendInvoiceResponse xmlns:ns=\"%1\"><REQUEST_RETURN><INTL_TXN_ID>1"
                                      "</INTL_TXN_ID><RETURN_CODE>0</RETURN_CODE></REQUEST_RETURN><INVOICE TRXID=\"1\" "
                                      "UUID=\"%2\" ID=\"\"><HEADER><RESPONSE_CODE>ABC</RESPONSE_CODE></HEADER>"
                                      "</INVOICE></ns:SendInvoiceResponse>"_s.arg(ns, uuid));
    });
    Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
    // No text is pushed, as the code must not be asked. The three messages are the confirmation,
    // the draft question and the approval result.
    gonder(id);
    EXPECT_EQ(c.texts().size(), 3) << mesajlar(c);
    EXPECT_EQ(c.texts().value(2), u"SONUC\rGönderim BAŞARILI"_s);
    EXPECT_EQ(c.pendingTexts(), 0);
    EXPECT_EQ(istekSayisi(u"SendInvoiceResponseWithServerSign"_s), 0);
}

// The send stores the flag, the number and "NEWSEND" in one write: a status query after it that
// fails leaves the invoice sent (it used to keep the word of before, here "RESEND", and unlock it).
TEST_F(EFaturaGonder, AFailedStatusQueryAfterTheSendLeavesTheInvoiceSent)
{
    const int id = fatura({ { u"EFTR_DURUM_CODE"_s, u"ESKI"_s }, { u"EFTR_DURUM_YAP"_s, u"RESEND"_s } });
    // Fails the first status query, the one made after the send. The send itself is answered
    // normally.
    entegrator().arizaEkle(YerelEntegrator::Ariza::SoapHatasi, 1, u"GetInvoiceStatus"_s);
    Dialogs::ScriptedAnswers c { Dialogs::mrYes };
    gonder(id);
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    // ESKI and RESEND are both replaced, although no status could be learnt: the flag, the number
    // and NEWSEND do not depend on the query.
    EXPECT_EQ(baslik(id), u"1|"_s + b.id + u"|NEWSEND|NEWSEND|EARSIVFATURA|SATIS|ALICI LTD"_s);
    EXPECT_EQ(baslikDegeri(id, u"EFTR_DURUMACIKLAMA"_s).toString(), u"Entegratöre gönderildi; durumu henüz sorgulanmadı."_s);
    EXPECT_EQ(c.texts().value(2), u"Fatura durumu sorgulanamadı; kayıtlı durum değiştirilmedi.\rEnjekte edilen hata"_s);
}

TEST_F(EFaturaGonder, TheStatusGoesOnlyToTheLiveHeaderWithThatEttn)
{
    const QString ettn = QString::fromUtf16(kEttn);
    // Three headers that a careless match could confuse: a deleted one with the same ETTN, the
    // live one, and a live one with no ETTN. The first two carry the sent flag, so the flag does
    // not decide between them.
    const int silinen = fatura({ { u"SILINDI"_s, 1 }, { u"EFATURA_AKTIF"_s, 1 } });
    const int canli = fatura({ { u"EFATURA_AKTIF"_s, 1 } });
    const int ettnsiz = fatura({ { u"EFATURA_ETTN"_s, QString() } });
    SenaryoBelgesi b;
    b.uuid = ettn;
    // The integrator writes the status with blanks around the hyphen. The program reads it as
    // SEND-SUCCEED, which gives the word TAMAM.
    b.durum = u"SEND - SUCCEED"_s;
    senaryo().belgeEkle(b);
    Dialogs::ScriptedAnswers c;
    d().fnk_eDurumUpdate(ettn);
    EXPECT_TRUE(c.texts().isEmpty()) << mesajlar(c);
    EXPECT_EQ(baslikDegeri(canli, u"EFTR_DURUM_YAP"_s).toString(), u"TAMAM"_s);
    EXPECT_EQ(baslikDegeri(canli, u"EFTR_DURUMACIKLAMA"_s).toString(), u"Fatura Alıcı Tarafından Onaylandı"_s);
    for (const int id : { silinen, ettnsiz })
        EXPECT_EQ(baslikDegeri(id, u"EFTR_DURUM_CODE"_s).toString(), QString());

    // An empty ETTN matches no header, whatever the integrator answers.
    ttFaturaStatus st;
    st.tt_Error = false;
    st.tt_STATUS = u"SEND-SUCCEED"_s;
    // Calls the writer directly with a valid answer, so the empty ETTN is the one reason left for
    // not writing. The header without an ETTN would match if the empty text were compared as it
    // stands.
    const TEDurumYazimi y = fnk_EBelgeDurumYaz(fnk_FaturaBasligi(), QString(), st, fnk_EDurumMetni);
    EXPECT_FALSE(y.yazildi);
    EXPECT_EQ(baslikDegeri(ettnsiz, u"EFTR_DURUM_CODE"_s).toString(), QString());
}

TEST_F(EFaturaGonder, AnEmptyReturnedNumberKeepsTheHeadersNumber)
{
    const int id = fatura();
    // Called without the dialog, so no scenario or type has been stored and those two fields are
    // empty. An empty number keeps SF-000123, while the flag and NEWSEND are written all the same;
    // the second call shows that a real number does replace it.
    ASSERT_TRUE(fnk_EBelgeGonderimiSakla(fnk_FaturaBasligi(), id, QString(), kEBelgeGonderildi));
    EXPECT_EQ(baslik(id), u"1|SF-000123|NEWSEND|NEWSEND|||ALICI LTD"_s);
    ASSERT_TRUE(fnk_EBelgeGonderimiSakla(fnk_FaturaBasligi(), id, u"ABC2026000000007"_s, kEBelgeGonderildi));
    EXPECT_EQ(baslikDegeri(id, u"EVRAKNO"_s).toString(), u"ABC2026000000007"_s);
}

TEST_F(EFaturaGonder, AFailedWriteLeavesTheHeaderAsItWas)
{
    aliciKaydet();
    const int id = fatura();
    const QStringList tablolar { baslikTablosu() };

    // Storing the choices: nothing is sent.
    QStringList once = resim();
    // Fails the first write to the header table. It is installed after fatura(), whose own insert
    // would otherwise be the write that fails.
    yazmaHatasiKur(1, tablolar);
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        gonder(id);
        EXPECT_TRUE(c.texts().contains(u"Fatura senaryosu ve tipi kaydedilemedi; fatura değiştirilmedi."_s))
            << mesajlar(c);
    }
    yazmaHatasiKaldir();
    EXPECT_EQ(resim(), once);
    EXPECT_TRUE(butunlukTamam());
    EXPECT_EQ(istekSayisi(u"SendInvoice"_s), 0);

    // The update after the send: the choices stay, the flag and number are not half written,
    // and the user learns the number the integrator gave.
    yazmaHatasiKur(2, tablolar);
    Dialogs::ScriptedAnswers c { Dialogs::mrYes };
    gonder(id);
    yazmaHatasiKaldir();
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << mesajlar(c);
    EXPECT_TRUE(c.texts().contains(u"Fatura entegratöre gönderildi ("_s + b.id
        + u") ama bu bilgi kayda yazılamadı.\rDurumu güncelleyerek yeniden deneyin."_s))
        << mesajlar(c);
    // The flag and number are still the old pair, while the scenario below comes from the first
    // write, which went through. The two writes stand on their own, and each is stored whole or
    // not at all.
    EXPECT_EQ(baslik(id).section(u'|', 0, 1), u"0|SF-000123"_s);
    EXPECT_EQ(baslikDegeri(id, u"EFATURA_SENARYO"_s).toString(), u"TEMELFATURA"_s);
    EXPECT_TRUE(butunlukTamam());
}

// Settling a send of unknown outcome stores each answer in one write; a write that fails is told as
// failed (never as stored), keeps the header as it was and never lets the document go again.
TEST_F(EFaturaGonder, ASettlingWriteThatFailsIsToldAndSendsNothing)
{
    const auto bulundu = [] {
        ttFaturaStatus s;
        s.tt_Error = false;
        s.tt_FaturaNo = u"ABC2026000000077"_s;
        s.tt_STATUS = u"PACKAGE-PROCESSING"_s;
        return s;
    };
    // Builds a query that brings no status: tt_Error is left at its default, unlike in bulundu,
    // and tur says whether the integrator holds no such document or simply gave no answer. That
    // difference decides whether a resend may be offered.
    const auto ariza = [](TEDurumHatasi tur) {
        return [tur] {
            ttFaturaStatus s;
            s.tt_ErrorMsg = u"Yanıt yok"_s;
            s.tt_HataTuru = tur;
            return s;
        };
    };
    const struct {
        const char* ad;
        std::function<ttFaturaStatus()> sorgu;
        // With 1 the mark itself fails and the header keeps its two empty status fields. With 2
        // the mark SONUC-BILINMIYOR is stored and the write that would settle it fails, so the
        // invoice stays locked as unknown.
        int bozulanYazma; // the first write that fails (1: the mark)
        // What was found out, apart from whether it could be stored: a found document is
        // Gonderildi even when the write failed, but "not received" falls back to Bilinmiyor,
        // since a resend must not rest on an answer that was not stored.
        TEBelgeSonucu sonuc;
        QString baslik; // EFATURA_AKTIF|EVRAKNO|EFTR_DURUM_CODE|EFTR_DURUM_YAP afterwards
        QString mesaj; // a part of what the user is told
    } durumlar[] = {
        { "found, nothing written", bulundu, 1, TEBelgeSonucu::Gonderildi, u"0|SF-000123||"_s,
            u"Fatura entegratöre ulaşmış (No ABC2026000000077, durum PACKAGE-PROCESSING), ama bu bilgi kayda "
            "yazılamadı. Yeniden göndermeyin"_s },
        { "found, the mark written", bulundu, 2, TEBelgeSonucu::Gonderildi,
            u"0|SF-000123|SONUC-BILINMIYOR|BILINMIYOR"_s, u"ama bu bilgi kayda yazılamadı"_s },
        { "not received, the mark written", ariza(TEDurumHatasi::BelgeYok), 2, TEBelgeSonucu::Bilinmiyor,
            u"0|SF-000123|SONUC-BILINMIYOR|BILINMIYOR"_s, u"Ama bu bilgi kayda yazılamadı; belge gönderilmedi."_s },
        { "no answer, nothing written", ariza(TEDurumHatasi::Bilinmiyor), 1, TEBelgeSonucu::Bilinmiyor,
            u"0|SF-000123||"_s, u"Gönderimin sonucu bilinmiyor, ama bu bilgi kayda yazılamadı."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = fatura();
        yazmaHatasiKur(d.bozulanYazma, { baslikTablosu() });
        Dialogs::ScriptedAnswers c;
        // The settling step is called directly with the row's query, so no integrator takes part
        // and the write is the thing that fails.
        const TEBelgeSonucCozumu r = fnk_EBelgeSonucunuCoz(fnk_FaturaBasligi(), id, QString::fromUtf16(kEttn), d.sorgu,
            [](const QString& kod) { return fnk_EDurumMetni(kod); });
        yazmaHatasiKaldir();
        EXPECT_EQ(r.sonuc, d.sonuc);
        EXPECT_TRUE(r.mesaj.contains(d.mesaj)) << qPrintable(r.mesaj);
        EXPECT_FALSE(r.mesaj.contains(u"kaydedildi"_s)) << qPrintable(r.mesaj);
        EXPECT_EQ(baslik(id).section(u'|', 0, 3), d.baslik);
    }
    EXPECT_TRUE(butunlukTamam());
}

// "Durum Güncelle" settles a send of unknown outcome as the send dialog does: the flag, number and
// status when the integrator has the invoice, "not received" when it says it holds none.
TEST_F(EFaturaGonder, TheStatusUpdateSettlesAnUnknownOutcome)
{
    // Both answers of the integrator start from the same header, which carries the unknown-outcome
    // mark.
    for (const bool entegratorde : { true, false }) {
        SCOPED_TRACE(entegratorde);
        const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int id = fatura({ { u"EFATURA_ETTN"_s, ettn } });
        // The mark is put straight into the row, which spares the test a send that breaks off.
        // Code and word are set together, as the program stores them.
        conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE FATURAID=?"_s,
            { kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s, id });
        QString no = u"SF-000123"_s;
        if (entegratorde) {
            SenaryoBelgesi b;
            b.uuid = ettn;
            b.durum = u"SEND - SUCCEED"_s;
            // belgeEkle() returns the number the integrator gave, and that has to replace
            // SF-000123 in the header. Without the document the old number is expected to stay.
            no = senaryo().belgeEkle(b);
        }
        Dialogs::ScriptedAnswers c;
        fnk_EFaturaDurumGuncelle(ettn);
        EXPECT_EQ(baslik(id).section(u'|', 0, 3),
            entegratorde ? u"1|"_s + no + u"|SEND-SUCCEED|TAMAM"_s : u"0|SF-000123|ALINMADI|RESEND"_s)
            << mesajlar(c);
    }
}

// The integrator reads the send whole and closes without answering: the send went once, and what
// the integrator reports by the ETTN is stored before another send is offered.
TEST_F(EFaturaGonder, ASendLeftUnansweredGoesOnceAndTheIntegratorsAnswerIsStored)
{
    using Ariza = YerelEntegrator::Ariza;
    struct Durum {
        const char* ad;
        Ariza ariza;
        // With false the dialog can ask for the status straight after the broken send and settle
        // the header in the same press. With true it is left with the mark.
        bool durumDaKopar; // the status query after it is dropped too
        QString baslik; // %1: the integrator's number
        QString sonMesaj; // a part of the last message
    };
    const QList<Durum> durumlar = {
        { "not received", Ariza::BaglantiKopar, false, u"0|SF-000123|ALINMADI|RESEND"_s,
            u"Entegratör bu belgeyi almamış:\rFatura bulunamadı\rDurum kaydedildi; belge yeniden gönderilebilir."_s },
        { "received", Ariza::IsleyipKopar, false, u"1|%1|PACKAGE-PROCESSING|BEKLE"_s,
            u"); gönderilmiş olarak kaydedildi. Yeniden göndermeyin."_s },
        { "no answer to the status query", Ariza::BaglantiKopar, true, u"0|SF-000123|SONUC-BILINMIYOR|BILINMIYOR"_s,
            u"Gönderimin sonucu bilinmiyor olarak kaydedildi"_s },
    };
    aliciKaydet();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each row needs its own ETTN, because the document a row leaves at the integrator would
        // otherwise answer the status query of the next.
        const int id = fatura({ { u"EFATURA_ETTN"_s, QUuid::createUuid().toString(QUuid::WithoutBraces) } });
        const QString ettn = baslikDegeri(id, u"EFATURA_ETTN"_s).toString();
        const int once = istekSayisi(u"SendInvoice"_s);
        entegrator().arizaEkle(d.ariza, 1, u"SendInvoice"_s);
        if (d.durumDaKopar)
            entegrator().arizaEkle(Ariza::BaglantiKopar, 2, u"GetInvoiceStatus"_s);
        {
            Dialogs::ScriptedAnswers c { Dialogs::mrYes };
            gonder(id);
            // Clears the faults before the second press, so the integrator can then answer the
            // status query that settles the third row.
            entegrator().arizalariTemizle();
            EXPECT_EQ(istekSayisi(u"SendInvoice"_s) - once, 1);
            const QString no = senaryo().belge(ettn).value_or(SenaryoBelgesi {}).id;
            // The number exists when the integrator carried out the request; otherwise no is empty
            // and the expected text has no %1 to replace.
            EXPECT_EQ(baslik(id).section(u'|', 0, 3), QString(d.baslik).replace(u"%1"_s, no));
            ASSERT_EQ(c.texts().size(), 2) << mesajlar(c);
            EXPECT_TRUE(c.texts()[1].startsWith(u"SONUC BİLİNMİYOR\rE-belge servis çağrısının sonucu bilinmiyor"_s));
            EXPECT_TRUE(c.texts()[1].contains(d.sonMesaj)) << qPrintable(c.texts()[1]);
        }
        // Pressed again: an unknown outcome is asked first; a document not received is offered anew.
        Dialogs::ScriptedAnswers c { Dialogs::mrNo };
        gonder(id);
        EXPECT_EQ(istekSayisi(u"SendInvoice"_s) - once, 1);
        // Holds for the first and third rows. The first was settled as not received during the
        // first press; the third carried the mark and is settled by the query of this press, and
        // both then reach the confirmation.
        if (d.ariza == Ariza::BaglantiKopar) {
            EXPECT_EQ(baslik(id).section(u'|', 0, 3), u"0|SF-000123|ALINMADI|RESEND"_s);
            EXPECT_EQ(c.texts().last(), u"GIB e GÖNDERİLECEK. \rGönderme işlemini onaylıyor musunuz?\r"_s);
        }
    }
}

TEST_F(EFaturaGonder, EveryAnswerOfTheIntegratorLeavesTheInvoiceSentOnceAndTheHeaderSettled)
{
    aliciKaydet();
    // Hands the shared routine what is particular to invoices: the names of the send and status
    // calls, the service path, and how to create one for an ETTN, press the button, list the
    // integrator's documents and read the header.
    herYanittaBirKez({ u"SendInvoice"_s, u"GetInvoiceStatus"_s, u"/efatura"_s,
        [this](const QString& ettn) { return fatura({ { u"EFATURA_ETTN"_s, ettn } }); },
        [this](int id) { gonder(id); }, [this] { return senaryo().belgeler(); }, baslik });
}

TEST_F(EFaturaGonder, EveryAnswerToTheStatusQueryAfterASendLeavesTheInvoiceSentOnce)
{
    aliciKaydet();
    // Takes the same pieces plus a status update by ETTN, so the routine can ask again after a
    // follow-up query that went wrong.
    takipSorgusundaBirKez({ u"SendInvoice"_s, u"GetInvoiceStatus"_s, u"/efatura"_s,
        [this](const QString& ettn) { return fatura({ { u"EFATURA_ETTN"_s, ettn } }); },
        [this](int id) { gonder(id); }, [this] { return senaryo().belgeler(); }, baslik,
        [](const QString& ettn) { d().fnk_eDurumUpdate(ettn); } });
}

// While an invoice carries the unknown-outcome mark, no path sends it: the dialog, the draft's
// approval and signature (as the invoice form's "TASLAK GÖNDER" asks them), the send and the draft
// load themselves, and every operation of the service that names an invoice, found from the
// service's own list. Once the status is asked and settled, it goes once.
TEST_F(EFaturaGonder, NoPathSendsAnInvoiceWhoseOutcomeIsUnknown)
{
    const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int id = fatura({ { u"EFATURA_ETTN"_s, ettn } });
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE FATURAID=?"_s,
        { kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s, id });
    // The integrator cannot be asked meanwhile.
    entegrator().arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 1000, u"GetInvoiceStatus"_s);
    const QString dosya = AktifDizin.dir_Root + u"gonderilecek.xml"_s;
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Invoice/>");
    }
    ttMukellefInfo alici;
    alici.Identifier = QString::fromUtf16(kAliciVkn);
    const QString engel = u"Fatura gönderilmedi: ETTN "_s + ettn + u" ile yapılan önceki gönderimin sonucu bilinmiyor"_s;
    // Counts the POST requests that change something, leaving out Login, since signing in may be
    // needed and touches no document. Comparing the total also catches a changing call that no row
    // names.
    const auto degisiklikler = [this] {
        int n = 0;
        for (const YerelEntegrator::Istek& i : entegrator().istekler())
            n += i.yontem == "POST" && fnk_SoapCagriTuru(i.islem) == TSoapCagriTuru::Degisiklik
                && i.islem != u"Login"_s;
        return n;
    };
    const int once = degisiklikler();
    TfrmEFaturaFonk& f = frmEFaturaFonk();
    // Each path returns the text it would show or report, so one loop can check paths that end in
    // a dialog together with those that return a status record.
    const struct {
        const char* ad;
        std::function<QString()> dene; // what the path reports
    } yollar[] = {
        { "the send dialog",
            [&] {
                Dialogs::ScriptedAnswers c;
                gonder(id);
                return c.texts().join(u'\n');
            } },
        { "TASLAK GÖNDER",
            [&] {
                Dialogs::ScriptedAnswers c;
                d().fnk_TaslakGonder(ettn);
                return c.texts().join(u'\n');
            } },
        { "the send", [&] { return f.frmEDM_FaturaGonderFile(dosya, kEFaturaYerTutucuNo, ettn, alici).tt_Aciklama; } },
        { "the draft load",
            [&] { return f.frmEDM_FaturaGonderTaslakFile(dosya, kEFaturaYerTutucuNo, ettn, alici).tt_Aciklama; } },
        { "the approval", [&] { return f.frmEDM_TaslakOnayla(ettn).tt_Aciklama; } },
        { "the server signature",
            [&] { return f.frmEDM_SendInvoiceResponseWithServerSign(ettn, u"ONAY-1"_s, u"123456"_s).tt_Aciklama; } },
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.ad);
        const QString m = y.dene();
        // The dialog tries to settle the outcome first and so has its own wording; the other paths
        // give the blocking text with the ETTN. The string_view makes the comparison go by content
        // and not by pointer.
        EXPECT_TRUE(m.contains(y.ad == std::string_view("the send dialog") ? u"Gönderimin sonucu bilinmiyor"_s : engel))
            << m.toStdString();
        EXPECT_EQ(degisiklikler(), once);
    }
    int adlanan = 0;
    // Walks the service's own list instead of fixed names, so an operation added later is covered
    // without a change here.
    for (const TSoapIslem& islem : efatura::fnk_EFaturaServisi().islemler) {
        if (fnk_SoapCagriTuru(QString(islem.ad)) != TSoapCagriTuru::Degisiklik)
            continue;
        TSoapNesne istek(*islem.istekTipi);
        const auto& uyeler = istek.tip().uyeler;
        // Keeps the operations whose request carries INVOICE as a repeated or list member, the
        // form in which an entry with a UUID can be added below.
        if (std::ranges::none_of(uyeler, [](const TSoapUye& u) {
                return u.ad == "INVOICE"_L1 && (u.cokluk == TSoapCokluk::Tekrarli || u.cokluk == TSoapCokluk::Liste);
            }))
            continue;
        SCOPED_TRACE(QString(islem.ad).toStdString());
        ++adlanan;
        istek.ekle("INVOICE"_L1).ata("UUID"_L1, ettn);
        try {
            fnk_EFaturaCagir(islem.ad, istek);
            // Reached when the call returns normally, which here means the block did not hold.
            ADD_FAILURE() << "not refused";
        } catch (const TSoapHatasi& h) {
            // The kind Istek marks the request as refused on this side; a dropped connection or an
            // answer of the integrator would be another error.
            EXPECT_EQ(h.tur, TSoapHatasi::Tur::Istek);
            EXPECT_TRUE(h.mesaj.contains(engel)) << h.mesaj.toStdString();
        }
    }
    // Keeps the loop from passing with nothing checked, should the filter above stop matching.
    EXPECT_GE(adlanan, 3);
    EXPECT_EQ(degisiklikler(), once);
    EXPECT_EQ(baslik(id).section(u'|', 0, 3), u"0|SF-000123|SONUC-BILINMIYOR|BILINMIYOR"_s);

    // Asked and settled (the integrator holds no such invoice), it goes once.
    entegrator().arizalariTemizle();
    {
        Dialogs::ScriptedAnswers c;
        fnk_EFaturaDurumGuncelle(ettn);
    }
    EXPECT_EQ(baslik(id).section(u'|', 2, 3), u"ALINMADI|RESEND"_s);
    Dialogs::ScriptedAnswers c;
    gonder(id);
    // Counted from the start of the test, so this 1 also confirms that none of the attempts above
    // reached the integrator. No answer is scripted, so the send depends on how the script answers
    // a confirmation by default.
    EXPECT_EQ(istekSayisi(u"SendInvoice"_s), 1) << mesajlar(c);
    EXPECT_EQ(senaryo().belgeler().size(), 1);
}

// A user whose invoice area is read-only changes nothing at the integrator from its screens: the
// draft approval and every call of the service that changes something are refused with the
// read-only message before a byte goes. From an invoice screen of an open area the send goes.
TEST_F(EFaturaGonder, AReadOnlyInvoiceScreenChangesNothingAtTheIntegrator)
{
    const int id = fatura();
    const QString ettn = QString::fromUtf16(kEttn);
    // The same count as in the unknown-outcome test: changing POST requests without Login.
    const auto degisiklikler = [this] {
        int n = 0;
        for (const YerelEntegrator::Istek& i : entegrator().istekler())
            n += i.yontem == "POST" && fnk_SoapCagriTuru(i.islem) == TSoapCagriTuru::Degisiklik
                && i.islem != u"Login"_s;
        return n;
    };
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiFaturalar"_s });
    const int once = degisiklikler();
    {
        // The screen scope lasts until the end of this block. The refusal depends on the user's
        // read-only area and on the screen the call comes from, so both are set before the calls.
        TEkranKapsami kapsam(403);
        {
            Dialogs::ScriptedAnswers c;
            d().fnk_TaslakGonder(ettn);
            EXPECT_TRUE(c.texts().join(u'\n').contains(fnk_SaltOkumaMesaji())) << mesajlar(c);
        }
        EXPECT_TRUE(frmEFaturaFonk().frmEDM_TaslakOnayla(ettn).tt_Aciklama.contains(fnk_SaltOkumaMesaji()));
        for (const TSoapIslem& islem : efatura::fnk_EFaturaServisi().islemler) {
            if (fnk_SoapCagriTuru(QString(islem.ad)) != TSoapCagriTuru::Degisiklik)
                continue;
            SCOPED_TRACE(QString(islem.ad).toStdString());
            try {
                // An empty request of the operation's type is enough, because the permission is
                // checked before the content. Comparing the whole message shows that no complaint
                // about missing fields comes first.
                fnk_EFaturaCagir(islem.ad, TSoapNesne(*islem.istekTipi));
                ADD_FAILURE() << "not refused";
            } catch (const TSoapHatasi& h) {
                EXPECT_EQ(h.tur, TSoapHatasi::Tur::Istek);
                EXPECT_EQ(h.mesaj, fnk_SaltOkumaMesaji());
            }
        }
    }
    EXPECT_EQ(degisiklikler(), once);

    // Another area read-only: the invoice screen sends.
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiIrsaliyeler"_s });
    TEkranKapsami kapsam(403);
    Dialogs::ScriptedAnswers c;
    gonder(id);
    EXPECT_EQ(istekSayisi(u"SendInvoice"_s), 1) << mesajlar(c);
}

// A fault the program does not recognise: the user may choose to send again, but the invoice counts
// as not received only once the send itself is confirmed; "Hayır" to it leaves the outcome unknown.
TEST_F(EFaturaGonder, SendingAgainAfterAnUnrecognisedFaultIsStoredOnlyOnceConfirmed)
{
    const int id = fatura();
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE FATURAID=?"_s,
        { kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s, id });
    // Queues one HTTP 500 fault with a code the program does not know for the next status query.
    // It is used up by that query, so it is called again before the second press.
    const auto taninmayan = [this] {
        entegrator().yanitEkle(YerelEntegrator::Yanit(500, entegrator().arizaZarfi(u"Beklenmeyen hata"_s, 7777)), 1,
            u"GetInvoiceStatus"_s, false);
    };
    taninmayan();
    {
        // The Yes accepts sending again despite the unclear answer; the No then declines the
        // confirmation of the send itself.
        Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrNo };
        gonder(id);
        ASSERT_EQ(c.texts().size(), 2) << mesajlar(c);
        EXPECT_EQ(c.texts()[1], u"GIB e GÖNDERİLECEK. \rGönderme işlemini onaylıyor musunuz?\r"_s);
    }
    // Had the first Yes already been stored, the header would read ALINMADI|RESEND here and the
    // invoice would be unlocked without having been sent.
    EXPECT_EQ(baslik(id).section(u'|', 0, 3), u"0|SF-000123|SONUC-BILINMIYOR|BILINMIYOR"_s);
    EXPECT_EQ(istekSayisi(u"SendInvoice"_s), 0);

    taninmayan();
    Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
    gonder(id);
    EXPECT_EQ(istekSayisi(u"SendInvoice"_s), 1) << mesajlar(c);
    const SenaryoBelgesi b = senaryo().belge(QString::fromUtf16(kEttn)).value_or(SenaryoBelgesi {});
    EXPECT_EQ(baslik(id).section(u'|', 0, 3), u"1|"_s + b.id + u"|PACKAGE-PROCESSING|BEKLE"_s);
}

// "Durum Güncelle" on an invoice whose outcome the integrator cannot tell (unreachable, here a
// dropped connection): the user settles it by hand after a warning of what each answer means,
// without the buyer's look-up, and what is stored decides whether it may go again.
TEST_F(EFaturaGonder, TheUserSettlesAnUnknownOutcomeByHandWhenTheIntegratorCannotTell)
{
    const struct {
        const char* ad;
        // The button pressed in the question: Yes locks the invoice as sent, No frees it for
        // another send, and Cancel leaves the mark and shows no further message.
        int cevap;
        QString baslik; // EFATURA_AKTIF|EVRAKNO|EFTR_DURUM_CODE|EFTR_DURUM_YAP afterwards
        QString mesaj;
        int gonderilen; // SendInvoice requests of a press of " GÖNDER " afterwards
    } durumlar[] = {
        { "the integrator has it", Dialogs::mrYes, u"1|SF-000123|NEWSEND|NEWSEND"_s,
            u"Fatura entegratöre ulaşmış olarak kaydedildi; yeniden gönderilmez."_s, 0 },
        { "it did not arrive", Dialogs::mrNo, u"0|SF-000123|ALINMADI|RESEND"_s,
            u"Fatura entegratöre ulaşmamış olarak kaydedildi; düzeltilebilir ve yeniden gönderilebilir."_s, 1 },
        { "left unknown", Dialogs::mrCancel, u"0|SF-000123|SONUC-BILINMIYOR|BILINMIYOR"_s, {}, 0 },
    };
    for (const auto& r : durumlar) {
        SCOPED_TRACE(r.ad);
        const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int id = fatura({ { u"EFATURA_ETTN"_s, ettn } });
        conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE FATURAID=?"_s,
            { kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s, id });
        // Enough dropped connections to cover every query of one status update, so the program has
        // to turn to the user.
        entegrator().arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 20, u"GetInvoiceStatus"_s);
        // Compared again after the update: settling by hand must not start the buyer's look-up,
        // which would be one more call to an integrator that is out of reach.
        const int sorgular = istekSayisi(u"CheckUser"_s);
        {
            Dialogs::ScriptedAnswers c { r.cevap };
            d().fnk_eDurumUpdate(ettn);
            entegrator().arizalariTemizle();
            ASSERT_FALSE(c.shown().empty());
            // The question comes first, so the single scripted answer goes to it. The checks below
            // hold its buttons and the consequence named for each of them.
            const Dialogs::Shown& soru = c.shown().front();
            EXPECT_EQ(soru.kind, Dialogs::Shown::Kind::Question);
            EXPECT_EQ(soru.buttons, (QStringList { u"Evet"_s, u"Hayır"_s, u"İptal"_s }));
            EXPECT_TRUE(soru.text.startsWith(u"Fatura durumu sorgulanamadı:"_s)) << soru.text.toStdString();
            for (const QString& parca : { u"Fatura entegratöre ulaştı mı?"_s,
                     u"Evet – Entegratörde: fatura gönderilmiş sayılır; kilitlenir, değiştirilemez ve yeniden "
                     "gönderilmez."_s,
                     u"Hayır – Ulaşmadı: fatura gönderilmemiş sayılır; düzeltilebilir, silinebilir ve yeniden "
                     "gönderilebilir. Entegratördeyse yeniden gönderildiğinde iki kez gönderilmiş olur."_s,
                     u"İptal – Sonuç bilinmiyor olarak kalır; fatura kilitli kalır."_s })
                EXPECT_TRUE(soru.text.contains(parca)) << parca.toStdString();
            // The two settled cases add a message about what was stored, giving 2; the cancelled
            // one ends with the question, giving 1.
            EXPECT_EQ(c.texts().size(), r.mesaj.isEmpty() ? 1 : 2) << mesajlar(c);
            if (!r.mesaj.isEmpty())
                EXPECT_TRUE(c.texts().last().startsWith(r.mesaj)) << mesajlar(c);
        }
        EXPECT_EQ(istekSayisi(u"CheckUser"_s), sorgular);
        EXPECT_EQ(baslik(id).section(u'|', 0, 3), r.baslik);

        // The integrator unreachable still: a press of " GÖNDER " goes only where it was settled as
        // not received.
        entegrator().arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 20, u"GetInvoiceStatus"_s);
        const int once = istekSayisi(u"SendInvoice"_s);
        Dialogs::ScriptedAnswers c;
        gonder(id);
        entegrator().arizalariTemizle();
        // Expected 0, 1 and 0: the first invoice counts as sent, the second was declared not
        // received and may go, and the third still has an outcome nobody could settle.
        EXPECT_EQ(istekSayisi(u"SendInvoice"_s) - once, r.gonderilen) << mesajlar(c);
    }
}

// The buttons that store the choices wait for the look-up: a preview before it stores no empty
// scenario and type over the earlier ones. The look-up asks the number without its blanks.
TEST_F(EFaturaGonder, APreviewBeforeTheLookUpKeepsTheEarlierChoicesAndTheLookUpTrimsTheNumber)
{
    aliciKaydet();
    // The number is stored with a blank on either side, and the earlier choices differ from the
    // defaults TEMELFATURA and SATIS, so overwriting them would show.
    const int id = fatura({ { u"VERGINO"_s, u" "_s + QString::fromUtf16(kAliciVkn) + u" "_s },
        { u"EFATURA_SENARYO"_s, u"TICARIFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"IADE"_s } });
    // With the showing of the window emptied, the look-up does not run during the open and the
    // dialog stays in the state before it until the timer is called by hand.
    d().pencereGoster = [](TfrmEFatura_Gonder&) {};
    Dialogs::ScriptedAnswers c;
    d().fnk_ShowForm(id);
    EXPECT_FALSE(u<QPushButton>("btnOnizleme")->isEnabled());
    EXPECT_FALSE(u<QPushButton>("btnGonder")->isEnabled());
    // The handlers are called directly, past the disabled buttons, so this checks that they refuse
    // by themselves and do not rely on the buttons alone.
    d().btnOnizlemeClick();
    EXPECT_FALSE(d().btnFaturaUpdateClick());
    u<QCheckBox>("cbFaturayiServereGonder")->setChecked(true);
    d().btnGonderClick();
    const QString bosSecim = u"Fatura senaryosu ve tipi seçilmedi; GİB kaydı sorgusu bitince yeniden deneyin."_s;
    // One message per handler, in the order called. Preview and update stop at the missing
    // choices; the send names the look-up that is still to come.
    EXPECT_EQ(c.texts(),
        (QStringList {
            bosSecim, bosSecim, u"Alıcının GİB mükellef kaydı henüz sorgulanmadı; sorgu bitince yeniden deneyin."_s }));
    EXPECT_EQ(baslik(id), u"0|SF-000123|||TICARIFATURA|IADE|ALICI LTD"_s);
    EXPECT_EQ(istekSayisi(u"SendInvoice"_s), 0);

    // Runs the step that was held back. The buttons open, and the registered title appears
    // although the stored number has blanks, so the query went out with the trimmed number.
    d().tmrShowTimer();
    EXPECT_TRUE(u<QPushButton>("btnOnizleme")->isEnabled());
    EXPECT_TRUE(u<QPushButton>("btnGonder")->isEnabled());
    EXPECT_EQ(u<QGroupBox>("pnlGibBilgi")->title(), u"GİB Kayıt Bilgileri"_s);
    EXPECT_EQ(u<QLineEdit>("edtgib_unvan")->text(), u"ALICI TİCARET LTD. ŞTİ."_s);
}

} // namespace
