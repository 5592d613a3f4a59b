// The SOAP transport against the local integrator over TLS: the POST as sent, keep-alive over
// calls and port constructions, the description mode, the port functions' address checks, each
// injected fault, the time-out, an untrusted certificate, the dumps of the program's clients and a refused second
// call while one waits.
#include "edonusum/soap/SoapIstemci.h"
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "edonusum/soap/EDonusumPortlari.h"
#include "edonusum/soap/SoapHatasi.h"
#include "support/ProgramFolderSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestCertificateSupport.h"
#include "support/YerelEntegratorSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Ariza = YerelEntegrator::Ariza;
using Tur = TSoapHatasi::Tur;

const QString kNs = u"urn:zelvo:edonusum"_s;

// eleman is the complete element name, "Request" included, and is used in both tags. The three
// texts go through one arg call, which replaces them in a single pass, so a percent sign inside
// icerik is not taken for a placeholder.
QByteArray istekZarfi(const QString& eleman, const QString& icerik = {})
{
    return YerelEntegrator::zarf(u"<ns:%1 xmlns:ns=\"%2\"><REQUEST_HEADER><SESSION_ID>0</SESSION_ID>"
                                 "</REQUEST_HEADER>%3</ns:%1>"_s.arg(eleman, kNs, icerik));
}

// Takes the bare operation name and appends "Response" itself: "Login" gives ns:LoginResponse. An
// operation passed with its suffix would end up doubled.
QString yanitElemani(const QString& islem, const QString& icerik = {})
{
    return u"<ns:%1Response xmlns:ns=\"%2\">%3</ns:%1Response>"_s.arg(islem, kNs, icerik);
}

// Runs f and turns a thrown TSoapHatasi into a value, so a test can check it after the call;
// nullopt means f finished normally. Other exception types pass through and fail the test.
template <typename F> std::optional<TSoapHatasi> hataYakala(F&& f)
{
    try {
        f();
    } catch (const TSoapHatasi& h) {
        return h;
    }
    return std::nullopt;
}

// Gives each test its own program folder, settings and local TLS server. The constructor writes
// the settings first, because a client takes them through fnk_SoapAyarlari when it is built; a
// test that changes one does so before making its client.
class SoapIstemci : public ::testing::Test {
protected:
    SoapIstemci()
    {
        // ADD_FAILURE rather than an ASSERT macro: those return from the function, which a
        // constructor does not allow.
        if (!testCertificate().error.isEmpty())
            ADD_FAILURE() << qPrintable(testCertificate().error);
        // The server presents the test certificate, so a client trusts it only through this
        // setting; NoServiceToTalkTo clears it to show the refusal.
        ayar(u"CaDosyasi"_s, testCertificate().certFile);
        ayar(u"ZamanAsimiMs"_s, u"5000"_s);
        for (const QString& islem : { u"Login"_s, u"GetInvoiceStatus"_s, u"GetDespatchStatus"_s })
            entegrator.isleyici(islem, [islem](const QDomElement&) {
                // islem is captured by value because the handler runs long after the loop variable
                // is gone.
                return YerelEntegrator::Yanit(yanitElemani(islem, u"<SESSION_ID>OTURUM-1</SESSION_ID>"_s));
            });
    }
    static void ayar(const QString& anahtar, const QString& deger)
    {
        fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EDonusum"_s, anahtar, deger, 0, true, false);
    }
    // Reads the settings anew for each client and fixes the address directly, so no description is
    // fetched.
    std::unique_ptr<TSoapIstemci> istemci(const QString& adres)
    {
        auto c = std::make_unique<TSoapIstemci>(fnk_SoapAyarlari());
        c->adresKullan(adres);
        return c;
    }
    // Fills both addresses whichever mode tanim picks, because the port functions check both
    // before looking at the mode.
    TEFtrConnInfo faturaAyari(bool tanim) const
    {
        TEFtrConnInfo e;
        e.cnn_UseWSDL = tanim;
        e.cnn_defWSDL = entegrator.eFaturaTanimAdresi();
        e.cnn_defURL = entegrator.eFaturaAdresi();
        return e;
    }
    static QByteArray login() { return istekZarfi(u"LoginRequest"_s); }
    // The exact bytes the Login handler answers with; tests compare against it whole, so the two
    // must stay in step.
    static QByteArray loginYaniti()
    {
        return YerelEntegrator::zarf(yanitElemani(u"Login"_s, u"<SESSION_ID>OTURUM-1</SESSION_ID>"_s));
    }

    // Declared before the server, so the folder exists when the server and the settings are set up
    // and is removed after the server has gone.
    ProgramFolder klasor { false };
    YerelEntegrator entegrator;
};

TEST_F(SoapIstemci, PostCarriesTheEnvelopeAsGivenAndTheReplyComesBackWhole)
{
    // The seven Turkish letters take two bytes each in UTF-8, so the envelope is seven bytes
    // longer than its character count. A content-length counted in characters would fail below.
    const QByteArray zarf = istekZarfi(u"GetInvoiceStatusRequest"_s, u"<INVOICE ID=\"ŞĞÜ-İıöç\"/>"_s);
    const QByteArray cevap = istemci(entegrator.eFaturaAdresi())->gonder(u"GetInvoiceStatusRequest"_s, zarf);
    EXPECT_EQ(
        cevap, YerelEntegrator::zarf(yanitElemani(u"GetInvoiceStatus"_s, u"<SESSION_ID>OTURUM-1</SESSION_ID>"_s)));

    const QList<YerelEntegrator::Istek> istekler = entegrator.istekler();
    ASSERT_EQ(istekler.size(), 1);
    const YerelEntegrator::Istek& ist = istekler[0];
    EXPECT_EQ(ist.yontem, "POST");
    EXPECT_EQ(ist.yol, "/efatura");
    EXPECT_EQ(ist.basliklar.value("content-type"), "text/xml; charset=utf-8");
    // The header value carries the quotes SOAP 1.1 asks for; the server's soapAction field, used
    // in other tests, holds it without them.
    EXPECT_EQ(ist.basliklar.value("soapaction"), "\"GetInvoiceStatusRequest\"");
    EXPECT_EQ(ist.basliklar.value("content-length"), QByteArray::number(zarf.size()));
    EXPECT_EQ(ist.govde, zarf);
    EXPECT_EQ(ist.islem, u"GetInvoiceStatus"_s);
}

TEST_F(SoapIstemci, ConsecutiveCallsAndPortConstructionsKeepOneConnection)
{
    TSoapIstemci c(fnk_SoapAyarlari());
    // Even rounds use the description and odd rounds the direct address, so the mode changes on
    // every call while the client stays the same.
    for (int i = 0; i < 12; ++i) {
        // Every service call obtains its port afresh, in either mode.
        const EFaturaEDMPort port = GetEFaturaEDMPort(faturaAyari(i % 2 == 0), &c);
        EXPECT_EQ(port.istemci, &c);
        EXPECT_EQ(port.cagir(u"Login"_s, login()), loginYaniti());
    }
    // Twelve ports were built on one client, yet the server saw a single connection: building a
    // port must not reset the client's network state.
    EXPECT_EQ(entegrator.baglantiSayisi(), 1);
    const QList<YerelEntegrator::Istek> istekler = entegrator.istekler();
    ASSERT_EQ(istekler.size(), 13); // one description read, 12 posts
    // mid(1) skips the description read, which comes first because round 0 is in description mode.
    for (const YerelEntegrator::Istek& ist : istekler.mid(1))
        EXPECT_EQ(ist.soapAction, u"LoginRequest"_s);
}

TEST_F(SoapIstemci, PortWithoutClientMakesAndKeepsItsOwn)
{
    const EFaturaEDMPort port = GetEFaturaEDMPort(faturaAyari(false), nullptr);
    ASSERT_NE(port.istemci, nullptr);
    // With no client passed in, the pointer used for calls and the owning pointer are the same
    // object, so the client lives as long as the port.
    EXPECT_EQ(port.istemci, port.sahipOlunan.get());
    EXPECT_EQ(port.cagir(u"Login"_s, login()), loginYaniti());
}

TEST_F(SoapIstemci, DescriptionModePostsToTheNamedPortOfTheNamedServiceReadOnce)
{
    // All four names differ from the server's defaults, so the address can only be found by
    // matching the names in the settings.
    YerelEntegrator::Adlar adlar;
    adlar.eFaturaServis = u"FaturaHizmeti"_s;
    adlar.eFaturaPort = u"FaturaHizmetiPort"_s;
    adlar.eIrsaliyeServis = u"IrsaliyeHizmeti"_s;
    adlar.eIrsaliyePort = u"IrsaliyeHizmetiPort"_s;
    YerelEntegrator ozel(adlar);
    ozel.isleyici(u"Login"_s, [](const QDomElement&) { return YerelEntegrator::Yanit(yanitElemani(u"Login"_s)); });
    ayar(u"EFaturaServisAdi"_s, adlar.eFaturaServis);
    ayar(u"EFaturaPortAdi"_s, adlar.eFaturaPort);
    ayar(u"EIrsaliyeServisAdi"_s, adlar.eIrsaliyeServis);
    ayar(u"EIrsaliyePortAdi"_s, adlar.eIrsaliyePort);

    TSoapIstemci c(fnk_SoapAyarlari());
    // The direct address points at a port where nobody listens. A call that used it instead of the
    // description would fail and be absent from the server's list.
    TEFtrConnInfo f { false, true, ozel.eFaturaTanimAdresi(), u"https://127.0.0.1:1/kullanilmaz"_s };
    TEIrsConnInfo i { true, ozel.eIrsaliyeTanimAdresi(), u"https://127.0.0.1:1/kullanilmaz"_s };
    // Round one reads each description just before its first post; round two posts only. That
    // makes two GETs and four POSTs. Both services share one client in turn, so it has to remember
    // both descriptions at once.
    for (int n = 0; n < 2; ++n) {
        GetEFaturaEDMPort(f, &c).cagir(u"Login"_s, login());
        GetEIrsaliyeEDMPort(i, &c).cagir(u"Login"_s, login());
    }
    QStringList yollar;
    for (const YerelEntegrator::Istek& ist : ozel.istekler())
        yollar << QString::fromUtf8(ist.yontem + ' ' + ist.yol);
    EXPECT_EQ(yollar,
        QStringList({ u"GET /efatura?wsdl"_s, u"POST /efatura"_s, u"GET /eirsaliye?wsdl"_s, u"POST /eirsaliye"_s,
            u"POST /efatura"_s, u"POST /eirsaliye"_s }));
}

// The error kind tells the two causes apart: a description that arrived but cannot be used is
// Yanit, one that could not be fetched is Tasima.
TEST_F(SoapIstemci, UnusableDescriptionRaisesAndPostsNothing)
{
    struct Durum {
        const char* ad;
        // Empty when the server behaves normally and the row's address or service name is the
        // problem.
        std::optional<Ariza> ariza;
        QString yol;
        QString servis;
        Tur tur;
        QString parca;
    };
    const QList<Durum> durumlar = {
        { "other service name", {}, u"/efatura?wsdl"_s, u"Yok"_s, Tur::Yanit, u"adres bulunamadı"_s },
        { "DTD", Ariza::Dtd, u"/efatura?wsdl"_s, u"EFaturaServis"_s, Tur::Yanit, u"DTD içeriyor"_s },
        { "not XML", Ariza::XmlDegil, u"/efatura?wsdl"_s, u"EFaturaServis"_s, Tur::Yanit, u"okunamadı"_s },
        { "HTTP 404", {}, u"/yok%2Fx?wsdl"_s, u"EFaturaServis"_s, Tur::Tasima, u"HTTP 404"_s },
        { "dropped", Ariza::BaglantiKopar, u"/efatura?wsdl"_s, u"EFaturaServis"_s, Tur::Tasima, u"yapılamadı"_s },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        YerelEntegrator e;
        // Five faults are queued for the description read, more than one call needs, so a repeated
        // attempt does not get a good answer by luck.
        if (d.ariza)
            e.arizaEkle(*d.ariza, 5, u"wsdl"_s);
        TSoapIstemci c(fnk_SoapAyarlari());
        // Stands outside hataYakala: naming the description does not read it, and the error
        // surfaces only at the first call.
        c.tanimKullan(e.adres(d.yol), d.servis, u"EFaturaServisPort"_s);
        const auto h = hataYakala([&] { c.gonder(u"LoginRequest"_s, login()); });
        ASSERT_TRUE(h);
        EXPECT_EQ(h->tur, d.tur);
        EXPECT_TRUE(h->mesaj.contains(d.parca)) << qPrintable(h->mesaj);
        // Whatever went wrong with the description, the envelope must not have left: the server
        // may have seen GETs only.
        for (const YerelEntegrator::Istek& ist : e.istekler())
            EXPECT_EQ(ist.yontem, "GET");
    }
}

TEST_F(SoapIstemci, PortFunctionsCheckBothAddressesWhateverTheMode)
{
    struct Durum {
        bool tanim;
        QString tanimAdresi, adres;
        std::optional<QString> mesaj;
    };
    const QString iyi = u"https://entegrator.local/servis"_s;
    // The check is on length alone: "ab" is refused and "abc" passes. The description address is
    // tested first, so the row with both empty reports that one. The expected texts hold for the
    // despatch port function as well, down to the word EFatura.
    const QList<Durum> durumlar = {
        { false, u"ab"_s, iyi, u"ab\r WSDL adresi uygun değil!"_s },
        { true, iyi, u"ab"_s, u"ab\r EFatura URL adresi uygun değil!"_s },
        { true, u""_s, u""_s, u"\r WSDL adresi uygun değil!"_s },
        { false, iyi, u""_s, u"\r EFatura URL adresi uygun değil!"_s },
        { false, u"abc"_s, u"abc"_s, std::nullopt },
    };
    // Has no address and needs none, since the port functions raise before anything is sent.
    TSoapIstemci c(fnk_SoapAyarlari());
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(qPrintable(d.tanimAdresi + u" | "_s + d.adres));
        const auto fatura = hataYakala([&] { GetEFaturaEDMPort({ false, d.tanim, d.tanimAdresi, d.adres }, &c); });
        const auto irsaliye = hataYakala([&] { GetEIrsaliyeEDMPort({ d.tanim, d.tanimAdresi, d.adres }, &c); });
        for (const auto& h : { fatura, irsaliye }) {
            // Compares presence first, so the accepted row, which has no message, is not
            // dereferenced below.
            ASSERT_EQ(h.has_value(), d.mesaj.has_value());
            if (h) {
                EXPECT_EQ(h->tur, Tur::Ayar);
                EXPECT_EQ(h->mesaj, *d.mesaj);
            }
        }
    }
}

// The transport judges delivery, not content: a body that arrives is handed back even when it is a
// fault, not XML or carries a DTD, and the reply reader deals with it. Only a missing body or a
// lost connection raises here.
TEST_F(SoapIstemci, InjectedFaultsAreReturnedOrRaisedAndTheNextCallWorks)
{
    struct Durum {
        const char* ad;
        Ariza ariza;
        std::optional<QString> donenParca; // the body is handed back
        QString hataParcasi; // else the transport error's message holds it
    };
    const QList<Durum> durumlar = {
        { "fault with body", Ariza::SoapHatasi, u"RequestFault"_s, {} },
        { "500 without body", Ariza::BosHata, {}, u"HTTP 500 yanıtı, yanıt gövdesi boş"_s },
        { "dropped", Ariza::BaglantiKopar, {}, u"E-belge servis çağrısı yapılamadı"_s },
        { "not XML", Ariza::XmlDegil, u"Bu bir XML belgesi değil"_s, {} },
        { "DTD", Ariza::Dtd, u"<!DOCTYPE"_s, {} },
    };
    // One client serves all rows, so every row also proves that the previous fault left it usable.
    auto c = istemci(entegrator.eFaturaAdresi());
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A kept connection dropped before any reply gets the request once more, on a new one.
        entegrator.arizaEkle(d.ariza, d.ariza == Ariza::BaglantiKopar ? 2 : 1, u"Login"_s);
        // Declared outside the lambda so the reply survives the call for the checks below.
        QByteArray cevap;
        const auto h = hataYakala([&] { cevap = c->gonder(u"LoginRequest"_s, login()); });
        if (d.donenParca) {
            ASSERT_FALSE(h) << qPrintable(h->mesaj);
            EXPECT_TRUE(QString::fromUtf8(cevap).contains(*d.donenParca)) << cevap.constData();
        } else {
            ASSERT_TRUE(h);
            EXPECT_EQ(h->tur, Tur::Tasima);
            EXPECT_TRUE(h->mesaj.contains(d.hataParcasi)) << qPrintable(h->mesaj);
            // The message has to name the address, so a user with several services can tell which
            // one failed.
            EXPECT_TRUE(h->mesaj.contains(entegrator.eFaturaAdresi())) << qPrintable(h->mesaj);
        }
        // Drops faults the call did not use up; otherwise the follow-up call could hit a leftover
        // one.
        entegrator.arizalariTemizle();
        EXPECT_EQ(c->gonder(u"LoginRequest"_s, login()), loginYaniti());
    }
}

TEST_F(SoapIstemci, TimeOutOfTheSettingEndsTheWaitWithItsSeconds)
{
    // Must come before the client is made, as the fixture's 5000 ms would otherwise apply.
    ayar(u"ZamanAsimiMs"_s, u"300"_s);
    auto c = istemci(entegrator.eFaturaAdresi());
    // The server holds its answer for 4000 ms against a limit of 300 ms. The bound of 2500 ms
    // below leaves room for a slow machine yet stays under both the delay and the fixture's own
    // limit.
    entegrator.arizaEkle(Ariza::Gecikme, 1, u"Login"_s, 4000);
    QElapsedTimer sure;
    sure.start();
    const auto h = hataYakala([&] { c->gonder(u"LoginRequest"_s, login()); });
    EXPECT_LT(sure.elapsed(), 2500);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->tur, Tur::Tasima);
    // Login is a query, so a lost answer is a plain failure and not an unknown outcome.
    EXPECT_FALSE(h->sonucBilinmiyor);
    // 300 ms is shown in seconds with a decimal comma, as 0,3.
    EXPECT_TRUE(h->mesaj.contains(u"zaman aşımına uğradı: 0,3 saniye boyunca veri gelmedi"_s)) << qPrintable(h->mesaj);
    // The same client works again after the abandoned wait; the single delay has been used up.
    EXPECT_EQ(c->gonder(u"LoginRequest"_s, login()), loginYaniti());
}

// The list decides whether a call may be repeated after a dropped connection, so the default is
// the cautious one: any name not on it counts as a change. Matching is case-sensitive:
// "GetInvoice" is a query, while "getinvoice", an unknown name and an empty one are changes.
TEST(SoapCagriTuru, OnlyListedReadingOperationsAreQueries)
{
    for (const char16_t* islem : { u"Login", u"CheckUser", u"CheckCounter", u"GetInvoice", u"GetInvoiceStatus",
             u"GetDespatchStatus", u"GetUserList", u"GetEnvelopeStatus", u"getApplicationResponse" })
        EXPECT_EQ(fnk_SoapCagriTuru(islem), TSoapCagriTuru::Sorgu) << qPrintable(QString::fromUtf16(islem));
    for (const char16_t* islem : { u"SendInvoice", u"LoadInvoice", u"SendDespatch", u"LoadDespatch", u"MarkInvoice",
             u"MarkDespatch", u"SendInvoiceResponseWithServerSign", u"SendDespatchUblResponse", u"CancelInvoice",
             u"PrepareInvoiceResponse", u"Logout", u"ArchiveDespatch", u"EmailInvoice", u"YeniBirIslem", u"getinvoice",
             u"" })
        EXPECT_EQ(fnk_SoapCagriTuru(islem), TSoapCagriTuru::Degisiklik) << qPrintable(QString::fromUtf16(islem));
}

// A change may have been carried out before the connection broke, and sending it again could
// create a second document. It therefore goes out once and reports that its outcome is unknown,
// while a query is repeated.
TEST_F(SoapIstemci, ADroppedChangeIsSentOnceWithAnUnknownOutcomeAndADroppedQueryOnceMore)
{
    struct Durum {
        const char* ad;
        QString islem;
        Ariza ariza;
        int adet;
        // Counts what reached the server, which shows a resend even when the client reports
        // nothing about it.
        int alinan; // by the server, of the call
        bool bilinmiyor; // else the call worked
    };
    // Changes get five faults but may be received only once, so a wrong resend would show as a
    // count of 2 or more. The query gets one fault: its first attempt is dropped, the second is
    // answered, and the server counts 2.
    const QList<Durum> durumlar = {
        { "send dropped before it was handled", u"SendInvoice"_s, Ariza::BaglantiKopar, 5, 1, true },
        { "send dropped after it was handled", u"SendInvoice"_s, Ariza::IsleyipKopar, 5, 1, true },
        { "draft load", u"LoadInvoice"_s, Ariza::BaglantiKopar, 5, 1, true },
        { "server signature", u"SendInvoiceResponseWithServerSign"_s, Ariza::BaglantiKopar, 5, 1, true },
        { "mark", u"MarkInvoice"_s, Ariza::BaglantiKopar, 5, 1, true },
        { "despatch send", u"SendDespatch"_s, Ariza::BaglantiKopar, 5, 1, true },
        { "status query", u"GetInvoiceStatus"_s, Ariza::BaglantiKopar, 1, 2, false },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new server for each row keeps its request list to this row's calls.
        YerelEntegrator e;
        for (const QString& islem : { u"Login"_s, d.islem })
            e.isleyici(islem, [islem](const QDomElement&) { return YerelEntegrator::Yanit(yanitElemani(islem)); });
        TSoapIstemci c(fnk_SoapAyarlari());
        c.adresKullan(e.eFaturaAdresi());
        // The call goes on a kept connection.
        c.gonder(u"LoginRequest"_s, login());
        // Queued after the login and for this operation only, so the login succeeds and leaves an
        // open connection to be dropped.
        e.arizaEkle(d.ariza, d.adet, d.islem);
        const auto h = hataYakala([&] { c.gonder(d.islem + u"Request"_s, istekZarfi(d.islem + u"Request"_s)); });
        // Counts the row's operation alone; the login is in the same list.
        int alinan = 0;
        for (const YerelEntegrator::Istek& ist : e.istekler())
            alinan += ist.islem == d.islem;
        EXPECT_EQ(alinan, d.alinan);
        ASSERT_EQ(h.has_value(), d.bilinmiyor);
        if (h) {
            EXPECT_TRUE(h->sonucBilinmiyor);
            EXPECT_EQ(h->tur, Tur::Tasima);
            // The user has to be told to check the document's state before trying again, so the
            // wording is tested along with the flag.
            EXPECT_TRUE(h->mesaj.startsWith(u"E-belge servis çağrısının sonucu bilinmiyor ("_s + e.eFaturaAdresi()))
                << qPrintable(h->mesaj);
            EXPECT_TRUE(h->mesaj.contains(u"Tekrarlamadan önce belgenin durumunu kontrol edin."_s));
        }
    }
}

// A server error (no SOAP fault) to a call that changes something may come from a gateway after
// the integrator did it: its outcome is unknown. A refusal (4xx) fails, and a query fails either way.
TEST_F(SoapIstemci, AServerErrorToAChangeIsAnUnknownOutcome)
{
    // 502, 503 and 504 make a change's outcome unknown, 400 and 404 mean it was refused, and a
    // query with 502 has simply failed.
    const struct {
        const char* islem;
        int durum;
        bool bilinmiyor;
    } durumlar[] = { { "SendInvoice", 502, true }, { "SendDespatch", 504, true }, { "SendInvoice", 503, true },
        { "SendInvoice", 400, false }, { "SendInvoice", 404, false }, { "GetInvoiceStatus", 502, false } };
    auto c = istemci(entegrator.eFaturaAdresi());
    for (const auto& d : durumlar) {
        const QString islem = QString::fromLatin1(d.islem);
        SCOPED_TRACE(islem.toStdString() + " " + std::to_string(d.durum));
        // The body is plain HTML. A SOAP fault in an error reply is handed back as a body instead
        // of raising, so this must not look like one.
        entegrator.yanitEkle(YerelEntegrator::Yanit(d.durum, "<html>Hata</html>"), 1, islem, false);
        const auto h = hataYakala([&] { c->gonder(islem + u"Request"_s, istekZarfi(islem + u"Request"_s)); });
        ASSERT_TRUE(h);
        EXPECT_EQ(h->sonucBilinmiyor, d.bilinmiyor);
        EXPECT_TRUE(h->mesaj.contains(u"HTTP %1"_s.arg(d.durum))) << qPrintable(h->mesaj);
        // The flag and the opening words of the message must agree in both directions: a known
        // failure must not claim an unknown outcome either.
        EXPECT_EQ(h->mesaj.startsWith(u"E-belge servis çağrısının sonucu bilinmiyor ("_s), d.bilinmiyor)
            << qPrintable(h->mesaj);
    }
}

TEST_F(SoapIstemci, NoServiceToTalkTo)
{
    struct Durum {
        const char* ad;
        QString caDosyasi;
        QString adres;
        QString parca;
    };
    const QList<Durum> durumlar = {
        { "certificate not trusted without the setting", u""_s, entegrator.eFaturaAdresi(),
            u"güvenli bağlantı kurulamadı"_s },
        { "nobody listening", testCertificate().certFile, u"https://127.0.0.1:1/efatura"_s, u"yapılamadı"_s },
        { "no address", testCertificate().certFile, u"efatura"_s, u"adres geçerli değil"_s },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Written before the client is built inside the lambda below, so each row connects with
        // its own trust setting.
        ayar(u"CaDosyasi"_s, d.caDosyasi);
        const auto h = hataYakala([&] { istemci(d.adres)->gonder(u"LoginRequest"_s, login()); });
        ASSERT_TRUE(h);
        EXPECT_EQ(h->tur, Tur::Tasima);
        EXPECT_TRUE(h->mesaj.contains(d.parca)) << qPrintable(h->mesaj);
    }
    // The refused certificate stops the connection during the TLS handshake, before an HTTP
    // request exists, so even the row that reached the server leaves no trace in its list.
    EXPECT_TRUE(entegrator.istekler().isEmpty());
}

TEST_F(SoapIstemci, ProgramClientDumpsTheMaskedRequestAndTheReplyForTheUserOnly)
{
    const QString once = AktifDizin.dir_userData + u"tmp_eftr_soap_BeforeExecute.xml"_s;
    const QString sonra = AktifDizin.dir_userData + u"tmp_eftr_soap_afterexecute.xml"_s;
    {
        // The old dump is far longer than the new one, so a write that did not truncate would
        // leave a tail and fail the exact comparison below. Its wider permissions show that they
        // are narrowed on an existing file too.
        QFile f(once); // a longer dump of an earlier call, readable by everybody
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    const QByteArray zarf
        = istekZarfi(u"LoginRequest"_s, u"<USER_NAME>firma</USER_NAME><PASSWORD>gizli şifre</PASSWORD>"_s);
    TSoapIstemci& c = fnk_EFaturaIstemcisi();
    // The program's client is one shared object: repeated calls return the same instance, and with
    // it the same kept connection.
    EXPECT_EQ(&c, &fnk_EFaturaIstemcisi());
    EXPECT_EQ(GetEFaturaEDMPort(faturaAyari(false), &c).cagir(u"Login"_s, zarf), loginYaniti());

    // Gives empty bytes when the file cannot be opened, so a missing dump fails the comparison.
    const auto oku = [](const QString& ad) {
        QFile f(ad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(oku(once), TfrmData::fnk_SifreleriGizle(QString::fromUtf8(zarf)).toUtf8());
    // Guards the comparison above, which would also hold if the masking function left the text
    // unchanged.
    EXPECT_TRUE(oku(once).contains("<PASSWORD>*****</PASSWORD>"));
    EXPECT_EQ(oku(sonra), loginYaniti());
    // Qt also reports the current user's rights through the User flags, so these are removed
    // first. What remains must be exactly read and write for the owner.
    for (const QString& ad : { once, sonra })
        EXPECT_EQ(
            QFileInfo(ad).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << qPrintable(ad);

    // A folder that cannot be written: the call still works.
    QFile engel(AktifDizin.dir_Root + u"dosya"_s);
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    // The path runs through a regular file, so the folder cannot be created whatever rights the
    // test runs with.
    AktifDizin.dir_userData = engel.fileName() + u"/user-files/"_s;
    // "abc" is just long enough for the address check and is not fetched, because the description
    // mode is off.
    EXPECT_EQ(GetEIrsaliyeEDMPort({ false, u"abc"_s, entegrator.eIrsaliyeAdresi() }, &fnk_EIrsaliyeIstemcisi())
                  .cagir(u"Login"_s, zarf),
        loginYaniti());
}

// The wait lets the event loop run, so a timer or a click can start another call meanwhile. The
// refusal covers all clients, which is why two separate ones with different addresses are used.
TEST_F(SoapIstemci, SecondCallWhileOneWaitsIsRefused)
{
    auto birinci = istemci(entegrator.eFaturaAdresi());
    auto ikinci = istemci(entegrator.eIrsaliyeAdresi());
    // The answer is held for 400 ms and the timer fires after 50 ms, so the second call lands
    // within the first one's wait.
    entegrator.arizaEkle(Ariza::Gecikme, 1, u"Login"_s, 400);
    // Filled inside the timer's callback and checked after the first call returns, when the event
    // loop is no longer nested.
    std::optional<TSoapHatasi> icHata;
    bool suruyordu = false;
    QTimer::singleShot(50, [&] {
        suruyordu = TSoapIstemci::cagriSuruyor();
        icHata = hataYakala([&] { ikinci->gonder(u"GetDespatchStatusRequest"_s, login()); });
    });
    // The refused call must not disturb the one in progress, which still gets its full reply.
    EXPECT_EQ(birinci->gonder(u"LoginRequest"_s, login()), loginYaniti());
    EXPECT_TRUE(suruyordu);
    ASSERT_TRUE(icHata);
    EXPECT_EQ(icHata->tur, Tur::Tasima);
    EXPECT_TRUE(icHata->mesaj.contains(u"henüz bitmedi"_s)) << qPrintable(icHata->mesaj);
    // The mark is cleared once the first call ends; if it stayed set, later calls would be refused
    // too.
    EXPECT_FALSE(TSoapIstemci::cagriSuruyor());
    // The second envelope was refused before sending, so only the first reached the server.
    EXPECT_EQ(entegrator.istekler().size(), 1);
}

} // namespace
