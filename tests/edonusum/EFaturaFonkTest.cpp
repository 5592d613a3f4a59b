// The e-invoice and e-despatch calls against the integrator's scripted business: what each call
// makes of the replies and failures, the taxpayer look-ups, the downloads, the logins and the
// companies window's rules built on them, and the request dumps.
#include "edonusum/EFaturaFonk.h"
#include "core/EDonusumOturum.h"
#include "core/data/SirketDonemKurallari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/EDonusumEkranlari.h"
#include "edonusum/EIrsaliyeFonk.h"
#include "tests/edonusum/EDonusumServisFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Ariza = YerelEntegrator::Ariza;

// The scripted documents and the calls under test share this UUID, so a query with an empty number
// still has a document to find.
const QString kFonkUuid = u"0f8e2d6c-1111-4aaa-8bbb-3c4d5e6f7a8b"_s;

// A file that cannot be opened reads as "(none)", so a missing file differs from an empty one and
// a failed comparison shows which of the two it was.
QByteArray dosyaIcerigi(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Opening with WriteOnly empties an existing file first. The assertion needs a void function, and
// when it fails it leaves only this helper: the calling test runs on.
void dosyaYaz(const QString& yol, const QByteArray& icerik)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// Each test starts with a valid e-invoice session, because SetUp logs in after the base fixture is
// ready. Tests of the despatch service log in to it themselves, since the two services keep
// separate sessions.
class EFaturaFonk : public EDonusumServisTest {
protected:
    // The base set-up comes first because the login needs the scripted integrator it prepares.
    // googletest skips the test body when this assertion fails, but where a table test calls SetUp
    // by hand a failure only returns from here.
    void SetUp() override
    {
        EDonusumServisTest::SetUp();
        ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    }

public:
    // A received invoice with the given status.
    QString belge(const QString& durum = u"SEND - SUCCEED"_s)
    {
        // Gives back the invoice number that the scenario assigned. Documents added here all carry
        // the same UUID, so a test that adds several of them has to ask by number to get the one
        // it means.
        SenaryoBelgesi b;
        b.uuid = kFonkUuid;
        b.durum = durum;
        return senaryo().belgeEkle(b);
    }
    // Joins without a separator, so it relies on dir_Root ending in one.
    static QString yol(const QString& ad) { return AktifDizin.dir_Root + ad; }
};

// Each row prepares one reply or failure, asks the status once by UUID, and then checks that the
// program recovers. The error's kind matters as much as its text: BelgeYok is expected only for
// the code that the settings name as "no such document".
TEST_F(EFaturaFonk, TheStatusQueryReadsTheReplyOrReportsWhyNot)
{
    // A well-formed response element with nothing inside. The call succeeds at the HTTP level and
    // as XML, so the only thing left to complain about is the absent status.
    const QByteArray bosYanit
        = YerelEntegrator::Yanit(u"<ns:GetInvoiceStatusResponse xmlns:ns=\"urn:zelvo:edonusum\"/>"_s).govde;
    const struct {
        const char* ad;
        std::function<void(EFaturaFonk&)> hazirla;
        QString durum; // tt_STATUS on success
        QString hata; // a part of the error's message, else success
        // What a failure says of the invoice: only the integrator's own no-such-document answer
        // says it is not there; a fault the program does not know is told apart.
        TEDurumHatasi tur = TEDurumHatasi::Bilinmiyor;
    } durumlar[] = {
        { "blanks around the hyphen", [](EFaturaFonk& t) { t.belge(u"SEND - SUCCEED"_s); }, u"SEND-SUCCEED"_s, {} },
        { "cancelled", [](EFaturaFonk& t) { t.belge(u"CANCELLED - SUCCEED"_s); }, u"CANCELLED-SUCCEED"_s, {} },
        { "no INVOICE_STATUS",
            [&bosYanit](EFaturaFonk& t) {
                // The inner lambda copies the body because the integrator keeps the handler and
                // runs it later, when the query arrives. The outer one can hold a reference, as it
                // runs inside this test.
                t.entegrator().isleyici(u"/efatura"_s, u"GetInvoiceStatus"_s,
                    [bosYanit](const QDomElement&) { return YerelEntegrator::Yanit(200, bosYanit); });
            },
            {}, u"durum bilgisi yok"_s },
        { "unknown invoice: the integrator's fault", [](EFaturaFonk&) {}, {}, u"Fatura bulunamadı"_s,
            TEDurumHatasi::BelgeYok },
        { "fault with a RequestFault", [](EFaturaFonk& t) { t.entegrator().arizaEkle(Ariza::SoapHatasi); }, {},
            u"Enjekte edilen hata"_s, TEDurumHatasi::Taninmayan },
        { "busy service",
            [](EFaturaFonk& t) {
                // The fault is prepared for a single GetInvoiceStatus call, so the later credit
                // query is not hit by it. Being busy says nothing about the invoice, which is why
                // the row keeps the default kind, Bilinmiyor.
                t.entegrator().yanitEkle(YerelEntegrator::Yanit(500,
                                             t.entegrator().arizaZarfi(u"Sistem meşgul"_s, kEntegratorMesgulKodu)),
                    1, u"GetInvoiceStatus"_s, false);
            },
            {}, u"Sistem meşgul"_s },
        { "500 without a body", [](EFaturaFonk& t) { t.entegrator().arizaEkle(Ariza::BosHata); }, {}, u"HTTP 500"_s },
        // The network layer sends a request again on a connection dropped before any reply.
        { "dropped connection", [](EFaturaFonk& t) { t.entegrator().arizaEkle(Ariza::BaglantiKopar, 20); }, {},
            u"yapılamadı"_s },
        { "time-out",
            [](EFaturaFonk& t) {
                // The limit drops to 300 while the reply is held back for 3000, so the client
                // gives up long before an answer could come. The limit is raised again after the
                // query.
                EntegratorOrtami::ayar(u"ZamanAsimiMs"_s, u"300"_s);
                t.entegrator().arizaEkle(Ariza::Gecikme, 1, {}, 3000);
            },
            {}, u"zaman aşımına uğradı"_s },
        { "not XML", [](EFaturaFonk& t) { t.entegrator().arizaEkle(Ariza::XmlDegil); }, {}, u"okunamadı"_s },
        { "a DTD", [](EFaturaFonk& t) { t.entegrator().arizaEkle(Ariza::Dtd); }, {}, u"DTD"_s },
        { "expired session", [](EFaturaFonk& t) { t.senaryo().oturumlariBitir(); }, {}, u"Oturum geçersiz"_s },
        // The integrator's codes are settings: another integrator's code for "no such document",
        // and its session and busy codes, are read from them, and the default then means nothing.
        { "the settings' no-such-document code",
            [](EFaturaFonk& t) {
                // Setting and fault carry the same code, 4404, so the answer counts as BelgeYok
                // although its text differs from the integrator's usual one. The next row is the
                // reverse: the usual fault under the setting 4404 becomes Taninmayan.
                EntegratorOrtami::ayar(u"BelgeYokHataKodu"_s, u"4404"_s);
                t.entegrator().yanitEkle(
                    YerelEntegrator::Yanit(500, t.entegrator().arizaZarfi(u"Belge yok"_s, 4404)), 1,
                    u"GetInvoiceStatus"_s, false);
            },
            {}, u"Belge yok"_s, TEDurumHatasi::BelgeYok },
        { "the default no-such-document code under another setting",
            [](EFaturaFonk&) { EntegratorOrtami::ayar(u"BelgeYokHataKodu"_s, u"4404"_s); }, {},
            u"Fatura bulunamadı"_s, TEDurumHatasi::Taninmayan },
        { "the settings' session and busy codes",
            [](EFaturaFonk& t) {
                // These must be set before the query, since the reply is judged by the codes in
                // the settings.
                EntegratorOrtami::ayar(u"OturumHataKodu"_s, u"4401"_s);
                EntegratorOrtami::ayar(u"MesgulHataKodu"_s, u"4503"_s);
                // The reply carries 4503, which has just become the busy code, so the kind stays
                // Bilinmiyor. Under a different busy setting the same number would be a fault the
                // program does not know.
                t.entegrator().yanitEkle(
                    YerelEntegrator::Yanit(500, t.entegrator().arizaZarfi(u"Meşgul"_s, 4503)), 1,
                    u"GetInvoiceStatus"_s, false);
            },
            {}, u"Meşgul"_s },
        { "a busy code the settings replaced",
            [](EFaturaFonk& t) {
                // With 4503 as the busy code, the default one in the reply below no longer has a
                // meaning, and the expected kind moves from Bilinmiyor to Taninmayan.
                EntegratorOrtami::ayar(u"MesgulHataKodu"_s, u"4503"_s);
                t.entegrator().yanitEkle(YerelEntegrator::Yanit(500,
                                             t.entegrator().arizaZarfi(u"Sistem meşgul"_s, kEntegratorMesgulKodu)),
                    1, u"GetInvoiceStatus"_s, false);
            },
            {}, u"Sistem meşgul"_s, TEDurumHatasi::Taninmayan },
    };
    // The rows share one test body, so SCOPED_TRACE adds the row's name to each failure reported
    // below it.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Starts the row on a new fixture with a new login. googletest has already called SetUp
        // once and will call TearDown once more at the end, so this order keeps the calls paired.
        TearDown();
        SetUp();
        d.hazirla(*this);
        // The number is left empty on purpose: the invoice has to be found by its UUID alone, and
        // its number has to come from the reply.
        const ttFaturaStatus s = frmEFaturaFonk().fnkFaturaStatu(QString(), kFonkUuid);
        // An empty hata means the row expects success, so the error flag has to be set exactly
        // when a message part is given.
        EXPECT_EQ(s.tt_Error, !d.hata.isEmpty());
        EXPECT_EQ(s.tt_STATUS, d.durum);
        EXPECT_EQ(s.tt_HataTuru, d.tur);
        // On success the message must be empty, not merely free of the expected text. On failure a
        // part of it is enough, in either case of letters.
        EXPECT_TRUE(d.hata.isEmpty() ? s.tt_ErrorMsg.isEmpty() : s.tt_ErrorMsg.contains(d.hata, Qt::CaseInsensitive))
            << s.tt_ErrorMsg.toStdString();
        // The next call goes through again, with a new login where the session expired.
        entegrator().arizalariTemizle();
        // Undoes the 300 of the time-out row before the login below, which would otherwise run
        // under that short limit.
        EntegratorOrtami::ayar(u"ZamanAsimiMs"_s, u"5000"_s);
        ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
        // Five credits rather than none, because a failed credit query reports 0 and could not be
        // told from a real answer of zero.
        senaryo().kontorAyarla(5);
        EXPECT_EQ(frmEFaturaFonk().fnkEDM_KontorHesapla().tt_kontorSayisi, 5);
        if (d.hata.isEmpty()) {
            EXPECT_EQ(s.tt_UUID, kFonkUuid);
            // The query was given no number, so a value of ABC and 13 digits can only have been
            // read from the reply.
            EXPECT_TRUE(QRegularExpression(u"^ABC\\d{13}$"_s).match(s.tt_FaturaNo).hasMatch())
                << s.tt_FaturaNo.toStdString();
            EXPECT_EQ(s.tt_STATUS_ID, s.tt_FaturaNo);
        }
    }
}

// Follows a status from the reply to the word that decides what the program does with the invoice:
// TAMAM, RESEND or BEKLE. The blanks around the hyphen are gone by the time the table is asked,
// but the case of the letters is kept, so "send-succeed" does not match "SEND-SUCCEED".
TEST_F(EFaturaFonk, StatusWordsOfTheRepliedCodes)
{
    const struct {
        QString durum, yap, aciklama;
    } durumlar[] = {
        { u"SEND - SUCCEED"_s, u"TAMAM"_s, u"Fatura Alıcı Tarafından Onaylandı"_s },
        { u"CANCELLED - SUCCEED"_s, u"RESEND"_s, u"Fatura Basariyla Iptal Edildi, IptalEdildi"_s },
        // A word the table does not hold: the integrator holds the invoice, so it locks.
        { u"send - succeed"_s, u"BEKLE"_s, u"Durum Bulunamadı! Entegratörün bildirdiği durum: send-succeed"_s },
    };
    for (const auto& d : durumlar) {
        // The three documents have the same UUID, so each is asked by the number it was given and
        // the UUID is left empty.
        const QString no = belge(d.durum);
        const ttFaturaStatus s = frmEFaturaFonk().fnkFaturaStatu(no, QString());
        const ttStatuText t = frmEFaturaFonk().fnk_EFaturaDurumTXT(s.tt_STATUS);
        EXPECT_EQ(t.dt_yap, d.yap) << d.durum.toStdString();
        EXPECT_EQ(t.dt_Aciklama, d.aciklama);
        // The code is handed back as it was asked, also when the table does not hold it.
        EXPECT_EQ(t.dt_DurumKodu, s.tt_STATUS);
    }
    // A status script: the answers in turn, the last one stays.
    const QString no = belge(u"PACKAGE - PROCESSING"_s);
    // The script takes the place of the status the document was added with. Three queries against
    // two entries give WAIT_GIB_RESPONSE, SUCCEED and SUCCEED again, and PACKAGE - PROCESSING is
    // not seen.
    senaryo().durumBetigi(no, { u"SEND - WAIT_GIB_RESPONSE"_s, u"SEND - SUCCEED"_s });
    QStringList gelen;
    for (int i = 0; i < 3; ++i)
        gelen << frmEFaturaFonk().fnkFaturaStatu(no, QString()).tt_STATUS;
    EXPECT_EQ(gelen, (QStringList { u"SEND-WAIT_GIB_RESPONSE"_s, u"SEND-SUCCEED"_s, u"SEND-SUCCEED"_s }));
}

// Both look-ups ask for the PK unit: the one that fills a combo box and the one that gives a
// single record. Each has to leave out the GB record, and the hata flag is what separates "not
// registered" from "could not be asked", as both show the same item and an empty alias.
TEST_F(EFaturaFonk, TheTaxpayerLookUpKeepsTheUnitAskedFor)
{
    const QString vkn = u"9876543210"_s;
    // With no matching record the list still holds one item, whose text says so and whose value is
    // empty. That is why its expected form ends in the bar.
    const struct {
        const char* ad;
        QList<SenaryoSicilKaydi> kayitlar;
        bool ariza;
        QStringList ogeler; // "text|value"
        QString alias; // of the record the single look-up gives
        bool hata;
    } durumlar[] = {
        { "a sender unit and a mailbox",
            { { vkn, u"urn:mail:gb@alici.com"_s, u"ALICI A.Ş."_s, u"OZEL"_s, u"GB"_s, u"2020-01-02T10:00:00"_s },
                { vkn, u"urn:mail:pk@alici.com"_s, u"ALICI A.Ş."_s, u"OZEL"_s, u"PK"_s, u"2020-01-03T11:00:00"_s } },
            false, { u"urn:mail:pk@alici.com OZEL|urn:mail:pk@alici.com"_s }, u"urn:mail:pk@alici.com"_s, false },
        { "not registered", {}, false, { u"Gib Kaydı Yok|"_s }, {}, false },
        { "two mailboxes: the later one is chosen",
            { { vkn, u"urn:mail:eski@alici.com"_s, u"ALICI"_s, u"OZEL"_s, u"PK"_s, {} },
                { vkn, u"urn:mail:yeni@alici.com"_s, u"ALICI"_s, u"KAMU"_s, u"PK"_s, {} } },
            false,
            { u"urn:mail:eski@alici.com OZEL|urn:mail:eski@alici.com"_s,
                u"urn:mail:yeni@alici.com KAMU|urn:mail:yeni@alici.com"_s },
            u"urn:mail:yeni@alici.com"_s, false },
        { "the registry cannot be asked", {}, true, { u"Gib Kaydı Yok|"_s }, {}, true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TearDown();
        SetUp();
        for (const SenaryoSicilKaydi& k : d.kayitlar)
            senaryo().sicilEkle(k);
        // Two faults, one for each look-up made in this row. With a single one the second look-up
        // would get through and report no error.
        if (d.ariza)
            entegrator().arizaEkle(Ariza::SoapHatasi, 2, u"CheckUser"_s);
        // The item left from before must be gone after the look-up. If the box were only added to,
        // it would show up as the first entry in the comparison.
        QComboBox kutu;
        kutu.addItem(u"önceki"_s);
        const TMukellefSorgusu s = frmEFaturaFonk().fnk_MukellefInfoCB(&kutu, u"PK"_s, vkn);
        QStringList ogeler;
        for (int i = 0; i < kutu.count(); ++i)
            ogeler << kutu.itemText(i) + u'|' + kutu.itemData(i).toString();
        EXPECT_EQ(ogeler, d.ogeler);
        // The last item is selected. With the two mailboxes that is index 1, the later address,
        // and it agrees with the alias the single look-up gives.
        EXPECT_EQ(kutu.currentIndex(), kutu.count() - 1);
        EXPECT_EQ(s.hata, d.hata);
        // Stops here on a wrong size, because last() below must not be called on an empty list.
        // Even an unregistered number has to yield one record.
        ASSERT_EQ(s.kayitlar.size(), d.ogeler.size());
        const ttMukellefInfo& son = s.kayitlar.last();
        EXPECT_EQ(son.efatura_Mukellefi_Mi, !d.alias.isEmpty());
        // The number asked for is filled in even when nothing was found, so the caller can still
        // tell whose record it is.
        EXPECT_EQ(son.Identifier, vkn);
        EXPECT_EQ(son.Alias, d.alias);
        // Rows without scripted records have no name, type or time to compare with.
        if (!d.kayitlar.isEmpty()) {
            EXPECT_EQ(son.Unvan, d.kayitlar.last().unvan);
            EXPECT_EQ(son.Typex, d.kayitlar.last().tur);
            EXPECT_EQ(son.RegisterTime, d.kayitlar.last().kayitZamani);
        }
        bool hata = false;
        // The single look-up has no list to return, so it reports a failed query through the
        // pointer.
        const ttMukellefInfo tek = frmEFaturaFonk().fnk_MukellefInfo(u"PK"_s, vkn, &hata);
        EXPECT_EQ(tek.Alias, d.alias);
        EXPECT_EQ(tek.Identifier, vkn);
        EXPECT_EQ(hata, d.hata);
    }
}

// Unlike the e-invoice look-up, which hands a flag to its caller, this one shows the failure in a
// dialog and then returns the same kind of record as for an unregistered taxpayer.
TEST_F(EFaturaFonk, TheDespatchLookUpShowsItsErrorAndSaysNotRegistered)
{
    const QString vkn = u"9876543210"_s;
    // The two units of one taxpayer get different names, so a record taken from the wrong unit
    // would show at once.
    senaryo().sicilEkle({ vkn, u"urn:mail:gb@alici.com"_s, u"ALICI GB"_s, u"OZEL"_s, u"GB"_s, {} });
    senaryo().sicilEkle({ vkn, u"urn:mail:pk@alici.com"_s, u"ALICI PK"_s, u"OZEL"_s, u"PK"_s, {} });
    ASSERT_FALSE(fnkEIrs_UserBagla(u"firma-irs"_s, u"Irs-Sifre-88"_s).hata);
    EXPECT_EQ(fnkEIrs_MukellefInfo(u"GB"_s, vkn).Unvan, u"ALICI GB"_s);
    EXPECT_EQ(fnkEIrs_MukellefInfo(u"PK"_s, vkn).Alias, u"urn:mail:pk@alici.com"_s);

    entegrator().arizaEkle(Ariza::SoapHatasi, 1, u"CheckUser"_s);
    // Has to exist before the failing call, as it records the dialog that the call opens.
    Dialogs::ScriptedAnswers cevaplar;
    const ttMukellefInfo_Irsaliye m = fnkEIrs_MukellefInfo(u"PK"_s, vkn);
    EXPECT_FALSE(m.efatura_Mukellefi_Mi);
    EXPECT_EQ(m.Identifier, vkn);
    EXPECT_TRUE(m.Alias.isEmpty() && m.Unvan.isEmpty());
    // Exactly one dialog is expected. The assertion also guards the index used on the next lines.
    ASSERT_EQ(cevaplar.shown().size(), 1u);
    EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::Error);
    EXPECT_EQ(cevaplar.shown()[0].text, u"Enjekte edilen hata"_s);
}

TEST_F(EFaturaFonk, OneDocumentIsDownloadedInTheTypeItsNameAsksFor)
{
    const QString no = belge();
    // A known extension beats the type passed in: a.pdf asked for as XML comes as PDF. The match
    // is case-sensitive, so b.PDF keeps XML, and a name without an extension together with an
    // empty type falls back to PDF.
    const struct {
        QString dosya, tur;
        QString beklenenTur; // asked for and reported
    } durumlar[] = {
        { u"a.pdf"_s, u"XML"_s, u"PDF"_s },
        { u"b.PDF"_s, u"XML"_s, u"XML"_s },
        { u"c"_s, QString(), u"PDF"_s },
        { u"d.html"_s, u"PDF"_s, u"HTML"_s },
        { u"e.zip"_s, u"XML"_s, u"ZIP"_s },
    };
    for (const auto& d : durumlar) {
        // A fetched content counts as read: the download window marks it unread first.
        frmEFaturaFonk().fnkIsaretle(no, kFonkUuid, false);
        const ttDownFile r = frmEFaturaFonk().fnkEFaturaINDIR(no, kFonkUuid, yol(d.dosya), d.tur);
        EXPECT_FALSE(r.tt_Error) << r.tt_ErrorMsg.toStdString();
        EXPECT_EQ(r.tt_fileExt, d.beklenenTur) << d.dosya.toStdString();
        EXPECT_EQ(r.tt_FileDirName, yol(d.dosya));
        // The scenario keeps the zipped form under the name ALL, so e.zip is reported as ZIP while
        // its content reads "ALL" and the invoice number.
        const QString icerikTuru = d.beklenenTur == u"ZIP"_s ? u"ALL"_s : d.beklenenTur;
        EXPECT_EQ(dosyaIcerigi(yol(d.dosya)), (icerikTuru + u' ' + no).toUtf8()) << d.dosya.toStdString();
    }
}

TEST_F(EFaturaFonk, ADownloadOfTwoItemsKeepsTheSecondAndAnEmptyOneWritesNothing)
{
    // Adding the same number and UUID twice makes the download reply hold two items. Both go to
    // the same target, and the content of the second is what remains.
    SenaryoBelgesi b;
    b.uuid = kFonkUuid;
    b.id = senaryo().yeniNumara(u"ABC"_s);
    b.icerik[u"XML"_s] = "birinci";
    senaryo().belgeEkle(b);
    b.icerik[u"XML"_s] = "ikinci";
    senaryo().belgeEkle(b);
    const ttDownFile iki = frmEFaturaFonk().fnkEFaturaINDIR(b.id, kFonkUuid, yol(u"iki.xml"_s), u"XML"_s);
    EXPECT_FALSE(iki.tt_Error);
    EXPECT_EQ(dosyaIcerigi(yol(u"iki.xml"_s)), "ikinci");

    SenaryoBelgesi bos;
    bos.uuid = u"bos-icerikli-belge"_s;
    // The entry is set to empty explicitly. A document without an entry would be served a made-up
    // content of its type and number, as the download test above shows.
    bos.icerik[u"XML"_s] = QByteArray();
    const QString no = senaryo().belgeEkle(bos);
    // A file is already there, so the test can see that an empty download neither truncates nor
    // deletes it.
    dosyaYaz(yol(u"eski.xml"_s), "eski içerik");
    const ttDownFile r = frmEFaturaFonk().fnkEFaturaINDIR(no, bos.uuid, yol(u"eski.xml"_s), u"XML"_s);
    EXPECT_TRUE(r.tt_Error);
    EXPECT_FALSE(r.tt_ErrorMsg.isEmpty());
    // No file name is reported, so a caller has nothing to open by mistake.
    EXPECT_TRUE(r.tt_FileDirName.isEmpty());
    EXPECT_EQ(dosyaIcerigi(yol(u"eski.xml"_s)), "eski içerik");

    // Nothing found: no file, no message.
    const ttDownFile yok
        = frmEFaturaFonk().fnkEFaturaINDIR(u"XYZ2026000000009"_s, u"yok"_s, yol(u"yok.xml"_s), u"XML"_s);
    EXPECT_TRUE(yok.tt_Error);
    EXPECT_FALSE(QFile::exists(yol(u"yok.xml"_s)));
}

TEST_F(EFaturaFonk, TheRecentDocumentsAreSavedByTheirNumbersInTheDownloadFolder)
{
    // The dates are counted from today, which keeps the documents on their side of the 30-month
    // limit whenever the test runs: 29 months back is inside, 31 is outside.
    const QDate bugun = QDate::currentDate();
    const struct {
        QString id;
        QDate tarih;
        bool okundu;
    } belgeler[] = {
        { u"ABC2026000000011"_s, bugun, false }, { u"../disari"_s, bugun, false },
        { u"ABC2026000000012"_s, bugun.addMonths(-29), true }, // read ones are included
        { u"ABC2026000000013"_s, bugun.addMonths(-31), false }, // older than 30 months
    };
    for (const auto& d : belgeler) {
        SenaryoBelgesi b;
        b.id = d.id;
        b.uuid = d.id + u"-uuid"_s;
        b.tarih = d.tarih;
        b.okundu = d.okundu;
        b.yon = u"IN"_s;
        senaryo().belgeEkle(b);
    }
    const TSonBelgelerSonucu r = frmEFaturaFonk().btnInvoiceReceive();
    // Of the four documents two are written. The one 31 months old is not fetched and is no error,
    // while "../disari" is refused and makes the single entry in hatalar.
    EXPECT_EQ(r.yazilan, 2);
    ASSERT_EQ(r.hatalar.size(), 1) << r.hatalar.join(u'|').toStdString();
    // The message names the refused number, so the user can tell which document was left out. The
    // others are saved despite it.
    EXPECT_TRUE(r.hatalar[0].contains(u"../disari"_s));
    const QDir klasor(AktifDizin.dir_Root + u"download"_s);
    EXPECT_EQ(klasor.entryList(QDir::Files), (QStringList { u"ABC2026000000011.zip"_s, u"ABC2026000000012.zip"_s }));
    EXPECT_EQ(dosyaIcerigi(klasor.filePath(u"ABC2026000000011.zip"_s)), "ALL ABC2026000000011");
    // This is where download/../disari.zip would have landed, had the number been used as a file
    // name unchecked.
    EXPECT_FALSE(QFile::exists(AktifDizin.dir_Root + u"disari.zip"_s));

    // A failed call writes nothing and says why.
    entegrator().arizaEkle(Ariza::SoapHatasi);
    const TSonBelgelerSonucu h = frmEFaturaFonk().btnInvoiceReceive();
    EXPECT_EQ(h.yazilan, 0);
    EXPECT_EQ(h.hatalar, QStringList { u"Enjekte edilen hata"_s });
}

// The number passed in is only the program's own; the integrator replaces it, while the UUID
// stays. Later queries by number therefore have to use the returned tt_FaturaNo.
TEST_F(EFaturaFonk, ASentInvoiceGetsTheIntegratorsNumber)
{
    dosyaYaz(yol(u"f.xml"_s), "<Invoice/>");
    ttMukellefInfo alici;
    alici.Identifier = u"9876543210"_s;
    alici.Alias = u"urn:mail:pk@alici.com"_s;
    const ttFaturaSend s
        = frmEFaturaFonk().frmEDM_FaturaGonderFile(yol(u"f.xml"_s), u"DEA8541702320203"_s, kFonkUuid, alici);
    ASSERT_FALSE(s.tt_Error) << s.tt_Aciklama.toStdString();
    EXPECT_EQ(s.tt_Aciklama, u"Gönderim BAŞARILI"_s);
    EXPECT_TRUE(QRegularExpression(u"^ABC\\d{4}\\d{9}$"_s).match(s.tt_FaturaNo).hasMatch())
        << s.tt_FaturaNo.toStdString();
    EXPECT_EQ(s.tt_UUID, kFonkUuid);
    const std::optional<SenaryoBelgesi> b = senaryo().belge(s.tt_FaturaNo);
    ASSERT_TRUE(b.has_value());
    // The bytes of the file arrive unchanged, so they survive the encoding on the way.
    EXPECT_EQ(b->icerik.value(u"XML"_s), "<Invoice/>");
    EXPECT_EQ(b->aliciEtiket, alici.Alias);

    // A file that cannot be read gives an error result naming the file, not a sent invoice with
    // empty content.
    const ttFaturaSend okunamayan
        = frmEFaturaFonk().frmEDM_FaturaGonderFile(yol(u"olmayan.xml"_s), u"DEA8541702320203"_s, kFonkUuid, alici);
    EXPECT_TRUE(okunamayan.tt_Error);
    EXPECT_TRUE(okunamayan.tt_Aciklama.contains(u"olmayan.xml"_s)) << okunamayan.tt_Aciklama.toStdString();
}

// The steps depend on each other: loading gives the draft its number, approving by UUID gives a
// response code, and signing needs that code together with the SMS code.
TEST_F(EFaturaFonk, ADraftIsLoadedApprovedAndSignedWithTheSmsCode)
{
    dosyaYaz(yol(u"t.xml"_s), "<Invoice/>");
    ttMukellefInfo alici;
    alici.Identifier = u"12345678901"_s;
    const ttFaturaSend taslak
        = frmEFaturaFonk().frmEDM_FaturaGonderTaslakFile(yol(u"t.xml"_s), u"DEA8541702320203"_s, kFonkUuid, alici);
    ASSERT_FALSE(taslak.tt_Error) << taslak.tt_Aciklama.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^ABC\\d{13}$"_s).match(taslak.tt_FaturaNo).hasMatch());

    const ttFaturaSend onay = frmEFaturaFonk().frmEDM_TaslakOnayla(kFonkUuid);
    ASSERT_FALSE(onay.tt_Error) << onay.tt_Aciklama.toStdString();
    EXPECT_EQ(onay.tt_FaturaNo, taslak.tt_FaturaNo);
    // The signing calls below pass this code on, so an approval without it could not be completed.
    EXPECT_FALSE(onay.tt_RESPONSE_CODE.isEmpty());

    senaryo().smsKoduAyarla(u"908172"_s);
    // A wrong SMS code does not use up the approval: the second attempt sends the same response
    // code with the right SMS code and succeeds.
    const ttFaturaSend yanlis
        = frmEFaturaFonk().frmEDM_SendInvoiceResponseWithServerSign(kFonkUuid, onay.tt_RESPONSE_CODE, u"111111"_s);
    EXPECT_TRUE(yanlis.tt_Error);
    EXPECT_EQ(yanlis.tt_Aciklama, u"SMS doğrulama kodu hatalı"_s);
    const ttFaturaSend imza
        = frmEFaturaFonk().frmEDM_SendInvoiceResponseWithServerSign(kFonkUuid, onay.tt_RESPONSE_CODE, u"908172"_s);
    EXPECT_FALSE(imza.tt_Error) << imza.tt_Aciklama.toStdString();
    // The document stops being a draft once it is signed, which is also why the repeated approval
    // below finds nothing.
    EXPECT_FALSE(senaryo().belge(kFonkUuid)->taslak);

    // No draft of that UUID any more: the approval reports the integrator's fault.
    const ttFaturaSend tekrar = frmEFaturaFonk().frmEDM_TaslakOnayla(kFonkUuid);
    EXPECT_TRUE(tekrar.tt_Error);
    EXPECT_EQ(tekrar.tt_Aciklama, u"Onaylanacak taslak bulunamadı"_s);
}

TEST_F(EFaturaFonk, CreditsLeftOrWhyNot)
{
    senaryo().kontorAyarla(42);
    const tteKontor k = frmEFaturaFonk().fnkEDM_KontorHesapla();
    EXPECT_FALSE(k.tt_Error);
    EXPECT_EQ(k.tt_kontorSayisi, 42);
    // After a failed query the count must be 0 and not the 42 read before, so an old value cannot
    // pass for a current one.
    senaryo().oturumlariBitir();
    const tteKontor h = frmEFaturaFonk().fnkEDM_KontorHesapla();
    EXPECT_TRUE(h.tt_Error);
    EXPECT_EQ(h.tt_kontorSayisi, 0);
    EXPECT_TRUE(h.tt_ErrorMsg.startsWith(u"Oturum geçersiz"_s));
}

// A successful login replaces the global session and a failed one leaves it alone, so a mistyped
// password does not cut off a working connection. The two services are also kept apart: neither
// login changes the other's session.
TEST_F(EFaturaFonk, LoginsKeepTheirSessionAndAFailedOneLeavesThePrevious)
{
    // The session that SetUp opened. It is kept so that the second login can be seen to bring a
    // new one.
    const QString ilk = EFtrUserSession;
    EXPECT_EQ(ilk, senaryo().eFaturaOturumlari().last());
    const ttLoginInfo g = frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s);
    EXPECT_EQ(g.lgn_userSession, EFtrUserSession);
    EXPECT_NE(EFtrUserSession, ilk);

    const ttLoginInfo h = frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"yanlış"_s);
    EXPECT_TRUE(h.lgn_Error);
    EXPECT_EQ(h.lgn_ErrorMsg, u"Kullanıcı adı veya şifre hatalı"_s);
    // The result of the failed login carries no session, while the global one still holds that of
    // the last success.
    EXPECT_TRUE(h.lgn_userSession.isEmpty());
    EXPECT_EQ(EFtrUserSession, g.lgn_userSession);

    const TEIrsaliyeGirisSonucu irs = fnkEIrs_UserBagla(u"firma-irs"_s, u"Irs-Sifre-88"_s);
    EXPECT_FALSE(irs.hata);
    EXPECT_EQ(EIrsUserSession, irs.oturum);
    EXPECT_EQ(irs.oturum, senaryo().eIrsaliyeOturumlari().last());
    // The e-invoice account is not one of the e-despatch service.
    const TEIrsaliyeGirisSonucu yanlis = fnkEIrs_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s);
    EXPECT_TRUE(yanlis.hata);
    EXPECT_EQ(yanlis.hataMesaji, u"Kullanıcı adı veya şifre hatalı"_s);
    EXPECT_EQ(EIrsUserSession, irs.oturum);
    EXPECT_EQ(EFtrUserSession, g.lgn_userSession);
}

// The note is sent with the despatch session, but its status is asked with the e-invoice session.
// Both logins are therefore needed, the e-invoice one being made in SetUp.
TEST_F(EFaturaFonk, ADespatchNoteIsSentAndItsStatusAskedWithTheInvoiceSession)
{
    // An empty file is sent as it is: the note gets its number and the stored content is empty.
    dosyaYaz(yol(u"i.xml"_s), QByteArray());
    ASSERT_FALSE(fnkEIrs_UserBagla(u"firma-irs"_s, u"Irs-Sifre-88"_s).hata);
    ttMukellefInfo_Irsaliye alici;
    alici.Identifier = u"9876543210"_s;
    alici.Alias = u"urn:mail:pk@alici.com"_s;
    const ttIrsaliyeSend s = fnkEIrs_IrsaliyeGonderFile(yol(u"i.xml"_s), u"IRS-TASLAK"_s, kFonkUuid, alici);
    ASSERT_FALSE(s.tt_Error) << s.tt_Aciklama.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^IRS\\d{13}$"_s).match(s.tt_FaturaNo).hasMatch()) << s.tt_FaturaNo.toStdString();
    EXPECT_EQ(s.tt_UUID, kFonkUuid);
    EXPECT_TRUE(senaryo().irsaliye(s.tt_FaturaNo)->icerik.value(u"XML"_s).isEmpty());

    // The script is set by UUID here, and the query below also leaves the number empty and gets it
    // from the reply.
    senaryo().durumBetigi(kFonkUuid, { u"SEND - SUCCEED"_s });
    const ttIrsaliyeStatus d = fnkEIrs_IrsaliyeStatu(QString(), kFonkUuid);
    EXPECT_FALSE(d.tt_Error) << d.tt_ErrorMsg.toStdString();
    EXPECT_EQ(d.tt_STATUS, u"SEND-SUCCEED"_s);
    EXPECT_EQ(fnk_EIrsaliyeDurumTXT(d.tt_STATUS).dt_yap, u"TAMAM"_s);
    EXPECT_EQ(d.tt_FaturaNo, s.tt_FaturaNo);
    EXPECT_EQ(d.tt_STATUS_ID, s.tt_FaturaNo);

    // The despatch service's fault: its detail, a carriage return, its text.
    entegrator().isleyici(u"/eirsaliye"_s, u"SendDespatch"_s, [](const QDomElement&) {
        // The text of detail comes first in the message and faultstring second, with a single
        // carriage return between them and no line feed.
        return YerelEntegrator::Yanit(500,
            YerelEntegrator::zarf(u"<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Gönderim reddedildi"
                                  "</faultstring><detail>Alıcı etiketi tanımlı değil</detail></soap:Fault>"_s));
    });
    const ttIrsaliyeSend h = fnkEIrs_IrsaliyeGonderFile(yol(u"i.xml"_s), u"IRS-TASLAK"_s, kFonkUuid, alici);
    EXPECT_TRUE(h.tt_Error);
    EXPECT_EQ(h.tt_Aciklama, u"Alıcı etiketi tanımlı değil\rGönderim reddedildi"_s);

    // Without an e-invoice session the status cannot be asked.
    EFtrUserSession = u"OTURUM-YOK"_s;
    // The despatch session is still valid at this point, so the error naming OTURUM-YOK shows
    // which of the two sessions the query uses.
    const ttIrsaliyeStatus yok = fnkEIrs_IrsaliyeStatu(s.tt_FaturaNo, kFonkUuid);
    EXPECT_TRUE(yok.tt_Error);
    EXPECT_TRUE(yok.tt_STATUS.isEmpty());
    EXPECT_EQ(yok.tt_ErrorMsg, u"Oturum geçersiz: OTURUM-YOK"_s);
}

// With cnn_UseWSDL on, the service address has to come from the description. The configured
// addresses are made useless, so a call that fell back to them would fail.
TEST_F(EFaturaFonk, BothServicesAreReachedThroughTheirDescriptions)
{
    EFtrConnInfo.cnn_UseWSDL = true;
    EIrsConnInfo.cnn_UseWSDL = true;
    // Port 1 on the local machine, where no service is expected to answer.
    EFtrConnInfo.cnn_defURL = u"https://127.0.0.1:1/kullanilmaz"_s;
    EIrsConnInfo.cnn_defURL = u"https://127.0.0.1:1/kullanilmaz"_s;
    ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    const TEIrsaliyeGirisSonucu irs = fnkEIrs_UserBagla(u"firma-irs"_s, u"Irs-Sifre-88"_s);
    EXPECT_FALSE(irs.hata) << irs.hataMesaji.toStdString();
    SenaryoBelgesi b;
    b.uuid = kFonkUuid;
    senaryo().irsaliyeEkle(b);
    EXPECT_FALSE(fnkEIrs_IrsaliyeStatu(QString(), kFonkUuid).tt_Error);
    QStringList yollar;
    for (const YerelEntegrator::Istek& i : entegrator().istekler())
        if (i.yontem == "POST")
            yollar << QString::fromUtf8(i.yol) + u' ' + i.islem;
    // Only the last three requests are compared, as the list also holds the login made in SetUp.
    // The despatch status goes to the /eirsaliye path even though it uses the e-invoice session.
    EXPECT_EQ(yollar.mid(yollar.size() - 3),
        (QStringList { u"/efatura Login"_s, u"/eirsaliye Login"_s, u"/eirsaliye GetDespatchStatus"_s }));
}

// The dump is read after each call, and each check has two halves. First the request's name must
// be there, since a missing file would read as "(none)" and pass the search for the secret without
// proving anything.
TEST_F(EFaturaFonk, TheDumpsHoldNeitherThePasswordNorTheSmsCode)
{
    const QString dokum = AktifDizin.dir_userData + u"tmp_eftr_soap_BeforeExecute.xml"_s;
    ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    EXPECT_TRUE(dosyaIcerigi(dokum).contains("LoginRequest"));
    EXPECT_FALSE(dosyaIcerigi(dokum).contains("Gizli-Sifre-77"));

    // The result is ignored: no draft is prepared, and only the request written to the dump
    // matters.
    frmEFaturaFonk().frmEDM_SendInvoiceResponseWithServerSign(kFonkUuid, u"ONAY-1"_s, u"908172"_s);
    EXPECT_TRUE(dosyaIcerigi(dokum).contains("SendInvoiceResponseWithServerSignRequest"));
    EXPECT_FALSE(dosyaIcerigi(dokum).contains("908172"));
}

// The start-up login and the companies window's rules reach the service through the entries the
// e-document library fills in.
class EDonusumOturumu : public EDonusumServisTest {
protected:
    void SetUp() override
    {
        EDonusumServisTest::SetUp();
        // The entry tables and the list window's entry are global, so they are copied before
        // fnk_EDonusumEkranlariniKaydet fills them in.
        m_oturum = EDonusumOturumGirisleri();
        m_girisler = EDonusumGirisleri();
        m_liste = EkranKaydi().frmEFaturaList;
        fnk_EDonusumEkranlariniKaydet(EkranKaydi());
    }
    // Puts the saved entries back so that later tests find them as they were, and only then takes
    // down the base fixture.
    void TearDown() override
    {
        EDonusumOturumGirisleri() = m_oturum;
        EDonusumGirisleri() = m_girisler;
        EkranKaydi().frmEFaturaList = *m_liste;
        EDonusumServisTest::TearDown();
    }
    // The company row's addresses are the integrator's, as the fixture's settings were at its start.
    void sirket(const QString& sifre, bool eFatura)
    {
        // The connection settings are changed only while the company row is being made. Restoring
        // them matters because the tests check whether the login itself loads the settings from
        // that row.
        const TEFtrConnInfo simdi = EFtrConnInfo;
        EFtrConnInfo.cnn_defWSDL = entegrator().eFaturaTanimAdresi();
        EFtrConnInfo.cnn_defURL = entegrator().eFaturaAdresi();
        EntegratorOrtami::sirketAc(eFatura, sifre);
        EFtrConnInfo = simdi;
    }

private:
    TEDonusumOturumGirisleri m_oturum;
    TEDonusumGirisleri m_girisler;
    // Empty until SetUp has stored the entry, so TearDown may dereference it only after a SetUp
    // that got that far.
    std::optional<ekran::SekmeCagri<int>> m_liste;
};

// The settings are loaded in all three cases, but a login is sent only for an e-invoice company. A
// rejected login stays silent and leaves the earlier session in place.
TEST_F(EDonusumOturumu, TheStartUpLoginRunsOnlyForAnEInvoiceCompanyAndSilently)
{
    const struct {
        const char* ad;
        QString sifre;
        bool eFatura;
        bool oturumAcilir;
    } durumlar[] = {
        { "e-invoice company", u"Gizli-Sifre-77"_s, true, true },
        { "no e-invoice", u"Gizli-Sifre-77"_s, false, false },
        { "wrong password", u"yanlış"_s, true, false },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        sirket(d.sifre, d.eFatura);
        // The settings come from the company row (trimmed), not from what was there.
        EFtrConnInfo = {};
        EFtrUserSession = u"ONCEKI"_s;
        // Logins are counted as a difference, as requests from earlier rows may already be on
        // record.
        const qsizetype once = ortam().govdeler(u"Login"_s).size();
        Dialogs::ScriptedAnswers cevaplar;
        EDonusumOturumGirisleri().fnk_BaslangicGirisiBaslat();
        // The login runs from a timer, so the event loop has to turn until the timer is idle, for
        // 5 seconds at most. Checking straight after the start would see the old state.
        EXPECT_TRUE(QTest::qWaitFor([] { return !frmEFaturaFonk().tmrLoginEDM->isActive(); }, 5000));
        EXPECT_EQ(EFtrConnInfo.cnn_defURL, entegrator().eFaturaAdresi());
        EXPECT_EQ(EFtrConnInfo.cnn_defWSDL, entegrator().eFaturaTanimAdresi());
        // A wrong password still makes one request, since only the service can reject it. A
        // company without e-invoice makes none.
        EXPECT_EQ(ortam().govdeler(u"Login"_s).size() - once, d.eFatura ? 1 : 0);
        EXPECT_EQ(EFtrUserSession, d.oturumAcilir ? senaryo().eFaturaOturumlari().last() : u"ONCEKI"_s);
        // The user did not ask for this login, so not even the wrong password may open a dialog.
        EXPECT_TRUE(cevaplar.shown().empty());
    }
}

TEST_F(EDonusumOturumu, TheCompaniesWindowConnectsAndAsksTheCredits)
{
    senaryo().kontorAyarla(17);
    sirket(u"Gizli-Sifre-77"_s, true);
    // Emptied so that the connection can succeed only with the addresses read from the company
    // row.
    EFtrConnInfo = {};
    const QString mesaj = fnk_EFaturaBaglan(frmData().AktifSirket);
    EXPECT_EQ(mesaj, u"E-Dönüşüm Bağlandı :"_s + EFtrUserSession + u"\r"_s);
    EXPECT_EQ(EFtrUserSession, senaryo().eFaturaOturumlari().last());
    EXPECT_EQ(EIrsConnInfo.cnn_defURL, QString()); // the row has no e-despatch addresses
    EXPECT_EQ(fnk_EFaturaKontorMesaji(), u"e-Fatura Kalan Kontör : 17"_s);

    // Kept to show two things: the failed login below does not replace the session, and the credit
    // query after it still sends this one, since the error message ends with it.
    const QString oturum = EFtrUserSession;
    sirket(u"yanlış"_s, true);
    EXPECT_EQ(
        fnk_EFaturaBaglan(frmData().AktifSirket), u"E-Dönüşüm Bağlantı Hatası \rKullanıcı adı veya şifre hatalı"_s);
    EXPECT_EQ(EFtrUserSession, oturum);

    senaryo().oturumlariBitir();
    EXPECT_EQ(fnk_EFaturaKontorMesaji(), u"e-Fatura Kontör Durumu Alınamadı \rOturum geçersiz: "_s + oturum);
}

// Calls the service through the table of entries instead of directly, which shows that the
// registration in SetUp connected each entry used here to the right function.
TEST_F(EDonusumOturumu, TheDocumentSideEntriesReachTheService)
{
    SenaryoBelgesi b;
    b.uuid = kFonkUuid;
    const QString no = senaryo().belgeEkle(b);
    ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    TEDonusumGirisleri& g = EDonusumGirisleri();
    EXPECT_EQ(g.fnkFaturaStatu(QString(), kFonkUuid).tt_STATUS, u"SEND-SUCCEED"_s);
    EXPECT_EQ(g.fnk_EFaturaDurumTXT(u"SEND-SUCCEED"_s).dt_yap, u"TAMAM"_s);
    // The type comes before the file name here.
    const QString yol = AktifDizin.dir_Root + u"onizleme.html"_s;
    const ttDownFile d = g.fnkEFaturaINDIR(no, kFonkUuid, u"HTML"_s, yol);
    EXPECT_FALSE(d.tt_Error) << d.tt_ErrorMsg.toStdString();
    EXPECT_EQ(dosyaIcerigi(yol), "HTML " + no.toUtf8());
    // No such note exists, so the service's own fault text coming back shows that the call really
    // reached it.
    const ttIrsaliyeStatus i = g.fnkEIrs_IrsaliyeStatu(QString(), u"olmayan-irsaliye"_s);
    EXPECT_EQ(i.tt_ErrorMsg, u"İrsaliye bulunamadı"_s);
}

// Base64 turns 3 bytes into 4 characters, so 57 bytes fill one line of 76. With 58 bytes a second
// line of 4 begins, and 114 bytes give two full lines with no empty one after them.
TEST(EFaturaDosya, Base64TextBreaksItsLinesAfter76Characters)
{
    const struct {
        int bayt;
        QList<int> satirlar; // the lengths of the lines
    } durumlar[] = { { 0, { 0 } }, { 1, { 4 } }, { 57, { 76 } }, { 58, { 76, 4 } }, { 114, { 76, 76 } },
        { 115, { 76, 76, 4 } } };
    for (const auto& d : durumlar) {
        QByteArray b;
        for (int i = 0; i < d.bayt; ++i)
            b += char(i * 37);
        // The bytes step by 37 and wrap around at 256, so the text covers varied values and not
        // one repeated group.
        const QString m = fnk_Base64Metin(b);
        QList<int> satirlar;
        // Splitting an empty text gives one empty part, which is why 0 bytes are expected as a
        // single line of length 0.
        for (const QString& s : m.split(u"\r\n"_s))
            satirlar << int(s.size());
        EXPECT_EQ(satirlar, d.satirlar) << d.bayt;
        // Decoding skips the line breaks, so the whole text can be turned back without joining its
        // lines first.
        EXPECT_EQ(QByteArray::fromBase64(m.toLatin1()), b);
        EXPECT_FALSE(m.contains(u'\n') && !m.contains(u"\r\n"_s));
    }
}

TEST(EFaturaDosya, BytesReplaceAFileAndNothingLeavesItAsItWas)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"belge.zip"_s);
    // The old content is longer than the new one, so a write that did not truncate would leave its
    // tail behind "yeni".
    dosyaYaz(yol, "eski ve daha uzun içerik");
    EXPECT_TRUE(fnk_BytesDosyaya("yeni", yol));
    EXPECT_EQ(dosyaIcerigi(yol), "yeni");
    QString hata;
    // Empty content counts as a failure with a reason, and the file keeps what the previous write
    // put there.
    EXPECT_FALSE(fnk_BytesDosyaya(QByteArray(), yol, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(dosyaIcerigi(yol), "yeni");
    // The folder does not exist and is not created. The error message names the full target, so
    // the user sees which path failed.
    EXPECT_FALSE(fnk_BytesDosyaya("x", klasor.filePath(u"olmayan/klasor/a.zip"_s), &hata));
    EXPECT_TRUE(hata.contains(u"olmayan/klasor/a.zip"_s)) << hata.toStdString();
}

} // namespace
