// The request envelope, the operation tables of both services, the request header and the message
// object's value semantics.
#include "edonusum/SoapTestSupport.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/EIrsaliyeMesajlari.h"
#include "edonusum/soap/IstekBasligi.h"
#include "edonusum/soap/SoapOrtakTipler.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

// Parses with namespace processing on, since localName and namespaceURI are empty without it, then
// steps from the envelope to its first child and on to that child's first child. A leading Header
// would therefore shift the result. XML that does not parse is recorded as a failure and yields a
// null element, whose names read as empty, so the caller's own checks fail too instead of
// crashing.
QDomElement govdeOgesi(const QByteArray& zarf)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(zarf, true)) << zarf.toStdString();
    return doc.documentElement().firstChildElement().firstChildElement();
}

// Lists the direct child elements in document order, repeats included. Text and comments are
// skipped, deeper levels are not entered and a null element gives an empty list. Prefixes are
// dropped, so comparing with this list says nothing about how a name was qualified.
QStringList cocukAdlari(const QDomElement& e)
{
    QStringList adlar;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        adlar << c.localName();
    return adlar;
}

TEST(SoapZarf, EnvelopeHasOnlyABodyAndOnlyTheRequestElementIsPrefixed)
{
    const TSoapIslem& islem = *efatura::fnk_EFaturaServisi().islem(u"Login");
    TSoapNesne istek(*islem.istekTipi);
    // The braces are positional: session id, application name, channel name, host name, reason.
    // All are strings, so two swapped values would still compile.
    fnk_IstekBasligiDoldur(istek, { u"0"_s, u"Kordavin Zelvo"_s, u"Firma"_s, u"firma.com.tr"_s, u"PROD"_s });
    istek.ata("USER_NAME"_L1, u"kullanici"_s);
    const QByteArray zarf = fnk_SoapIstekYaz(islem, istek, soapTestIsimAlanlari());

    EXPECT_TRUE(zarf.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QDomDocument doc;
    // An assertion, because every step below walks this document.
    ASSERT_TRUE(doc.setContent(zarf, true));
    const QDomElement kok = doc.documentElement();
    EXPECT_EQ(kok.localName(), u"Envelope"_s);
    EXPECT_EQ(kok.namespaceURI(), u"http://schemas.xmlsoap.org/soap/envelope/"_s);
    // Comparing the whole list rules out a Header element as well as a second Body.
    EXPECT_EQ(cocukAdlari(kok), QStringList { u"Body"_s });
    const QDomElement oge = kok.firstChildElement().firstChildElement();
    EXPECT_EQ(oge.prefix(), u"ns1"_s);
    EXPECT_EQ(oge.localName(), u"LoginRequest"_s);
    EXPECT_EQ(oge.namespaceURI(), u"urn:test:servis"_s);
    EXPECT_TRUE(oge.nextSiblingElement().isNull());
    // Only what was assigned is written. A login member left unset must not appear as an empty
    // element, or this list would grow.
    EXPECT_EQ(cocukAdlari(oge), (QStringList { u"REQUEST_HEADER"_s, u"USER_NAME"_s }));
    // Members are unqualified: no prefix and no namespace, down to the header's members.
    const QDomNodeList hepsi = oge.elementsByTagName(u"*"_s);
    for (int i = 0; i < hepsi.count(); ++i) {
        EXPECT_EQ(hepsi.at(i).prefix(), QString()) << hepsi.at(i).nodeName().toStdString();
        EXPECT_EQ(hepsi.at(i).namespaceURI(), QString()) << hepsi.at(i).nodeName().toStdString();
    }
}

// A value XML cannot carry stops the request before it is sent, naming the member and the position.
TEST(SoapZarf, TextXmlCannotCarryStopsTheRequestNamingTheMemberAndThePosition)
{
    const TSoapIslem& islem = *efatura::fnk_EFaturaServisi().islem(u"Login");
    // Positions count from 1 and by code point, not by UTF-16 unit. In the first row k, u, l come
    // before the control character, so it is the 4th. In the last row "Firma " is 6 characters and
    // the emoji, though stored as two units, is the 7th, so U+FFFF is the 8th; counting units
    // would give 9. The middle row is a low surrogate with no partner. A nested member is named by
    // its path from the request.
    const struct {
        QString firma, kullanici, mesaj;
    } durumlar[] = {
        { u"Firma"_s, u"kul\u0001lanici"_s, u"\"USER_NAME\" alanının 4. karakteri (U+0001)"_s },
        { u"Fir"_s + QChar(0xDC00) + u"ma"_s, u"kullanici"_s, u"\"REQUEST_HEADER/CHANNEL_NAME\" alanının 4. karakteri (U+DC00)"_s },
        { u"Firma \U0001F600\uFFFF"_s, u"kullanici"_s, u"\"REQUEST_HEADER/CHANNEL_NAME\" alanının 8. karakteri (U+FFFF)"_s },
    };
    for (const auto& d : durumlar) {
        TSoapNesne istek(*islem.istekTipi);
        fnk_IstekBasligiDoldur(istek, { u"0"_s, u"Kordavin Zelvo"_s, d.firma, u"firma.com.tr"_s, u"PROD"_s });
        istek.ata("USER_NAME"_L1, d.kullanici);
        // Caught by hand because both the kind and the full message are compared. If the write
        // returns normally, the failure is added; an exception of another type passes this handler
        // and fails the test in the framework.
        try {
            fnk_SoapIstekYaz(islem, istek, soapTestIsimAlanlari());
            ADD_FAILURE() << d.mesaj.toStdString();
        } catch (const TSoapHatasi& e) {
            EXPECT_EQ(e.tur, TSoapHatasi::Tur::Istek);
            EXPECT_EQ(e.mesaj, d.mesaj + u" servise gönderilemez; o karakteri silip yeniden deneyin."_s);
        }
    }
}

// Pins both tables completely: a missing, added, renamed or moved operation changes the list and
// fails.
TEST(SoapZarf, OperationsInPortOrderWithActionsFromTheirNames)
{
    struct Durum {
        const TSoapServis& servis;
        QStringList adlar;
    };
    const Durum durumlar[] = {
        { efatura::fnk_EFaturaServisi(),
            { u"Login"_s, u"Logout"_s, u"LoadInvoice"_s, u"SendInvoice"_s, u"GetInvoice"_s, u"MarkInvoice"_s,
                u"GetUserList"_s, u"GetUserListBinary"_s, u"CheckUser"_s, u"CheckCounter"_s, u"GetInvoiceStatus"_s,
                u"PrepareInvoiceResponse"_s, u"SendInvoiceResponse"_s, u"SendInvoiceResponseWithServerSign"_s,
                u"GetEnvelope"_s, u"MarkEnvelope"_s, u"GetEnvelopeStatus"_s, u"getApplicationResponse"_s,
                u"CancelInvoice"_s, u"GetSessionInfo"_s, u"EmailInvoice"_s } },
        { eirsaliye::fnk_EIrsaliyeServisi(),
            { u"Login"_s, u"Logout"_s, u"LoadDespatch"_s, u"SendDespatch"_s, u"GetDespatch"_s, u"MarkDespatch"_s,
                u"GetUserList"_s, u"GetUserListBinary"_s, u"CheckUser"_s, u"GetDespatchStatus"_s,
                u"PrepareDespatchResponse"_s, u"SendDespatchUblResponse"_s, u"SendDespatchResponseWithServerSign"_s,
                u"CancelDespatch"_s, u"GetSessionInfo"_s, u"EmailDespatch"_s, u"ArchiveDespatch"_s, u"CheckCounter"_s,
                u"GetDespatchResponse"_s, u"MarkDespatchResponse"_s, u"GetDespatchSerial"_s } },
    };
    for (const Durum& d : durumlar) {
        QStringList adlar;
        for (const TSoapIslem& i : d.servis.islemler) {
            adlar << QString(i.ad);
            // The action is derived from the operation name alone, so Login gives LoginRequest,
            // whatever the request element is called.
            EXPECT_EQ(i.soapAction(), QString(i.ad) + u"Request"_s);
            // The lookup must return the address of the table's own entry, which is why the loop
            // takes a reference. Two entries with one name would fail here, as a single lookup
            // cannot return both.
            EXPECT_EQ(d.servis.islem(QString(i.ad)), &i);
        }
        EXPECT_EQ(adlar, d.adlar);
        // An unknown name gives null, not an exception. The tests dereference the result directly
        // only for names listed in the tables above.
        EXPECT_EQ(d.servis.islem(u"YokBoyleBirIslem"), nullptr);
    }
    // Gathers the operations flagged ciplakDizi from both services. CheckUser exists in both, so
    // the despatch names get an "irs." prefix; without it the two would merge in the set and a
    // flag lost on one side would go unseen.
    std::set<QString> ciplak;
    for (const TSoapIslem& i : efatura::fnk_EFaturaServisi().islemler)
        if (i.ciplakDizi)
            ciplak.insert(QString(i.ad));
    for (const TSoapIslem& i : eirsaliye::fnk_EIrsaliyeServisi().islemler)
        if (i.ciplakDizi)
            ciplak.insert(u"irs."_s + QString(i.ad));
    EXPECT_EQ(ciplak,
        (std::set<QString> { u"GetInvoice"_s, u"CheckUser"_s, u"PrepareInvoiceResponse"_s, u"GetEnvelope"_s,
            u"GetEnvelopeStatus"_s, u"irs.GetDespatch"_s, u"irs.CheckUser"_s, u"irs.PrepareDespatchResponse"_s,
            u"irs.GetDespatchResponse"_s }));
}

// The operation name, the action and the element names are three separate things. Here the action
// still follows the operation name while the elements do not, so neither may be computed from the
// other.
TEST(SoapZarf, ElementNamesThatDifferFromTheOperationName)
{
    const TSoapIslem& app = *efatura::fnk_EFaturaServisi().islem(u"getApplicationResponse");
    EXPECT_EQ(app.soapAction(), u"getApplicationResponseRequest"_s);
    TSoapNesne istek(*app.istekTipi);
    istek.ata("instanceIdentifier"_L1, u"ZARF-1"_s);
    const QDomElement oge = govdeOgesi(fnk_SoapIstekYaz(app, istek, soapTestIsimAlanlari()));
    EXPECT_EQ(oge.localName(), u"getAppRespRequest"_s);
    // This request also lives in a different namespace from the login request, which is written in
    // urn:test:servis.
    EXPECT_EQ(oge.namespaceURI(), u"urn:test:gib"_s);
    EXPECT_EQ(cocukAdlari(oge), QStringList { u"instanceIdentifier"_s });
    // The reply uses a prefix and a namespace that appear in no request, and must still be read:
    // the reader cannot insist on the namespace the request was written in.
    const TSoapNesne yanit = fnk_SoapYanitOku(app,
        soapTestYanit(u"<g:getAppRespResponse xmlns:g=\"urn:x\"><applicationResponse>KABUL</applicationResponse>"
                      "</g:getAppRespResponse>"_s));
    EXPECT_EQ(yanit.metin("applicationResponse"_L1), u"KABUL"_s);

    const TSoapIslem& ubl = *eirsaliye::fnk_EIrsaliyeServisi().islem(u"SendDespatchUblResponse");
    EXPECT_EQ(ubl.soapAction(), u"SendDespatchUblResponseRequest"_s);
    // An object with nothing assigned is enough, as the element name comes from the operation and
    // not from the members. Both element names lack the "Ubl" that the operation name and the
    // action keep.
    EXPECT_EQ(govdeOgesi(fnk_SoapIstekYaz(ubl, TSoapNesne(*ubl.istekTipi), soapTestIsimAlanlari())).localName(),
        u"SendDespatchResponseRequest"_s);
    EXPECT_EQ(QString(ubl.yanitOgesi), u"SendDespatchResponseResponse"_s);
}

// Each send and load request keeps its own member order, whatever order the caller assigns in.
TEST(SoapZarf, SendAndLoadRequestsWriteTheirOwnMemberOrder)
{
    // bayrak is the extra boolean member of the load requests and stays empty for the send
    // requests, which is how the loop knows to skip it.
    struct Durum {
        const TSoapServis& servis;
        const char16_t* islem;
        QLatin1StringView belge;
        QLatin1StringView bayrak;
        QStringList beklenen;
    };
    // Sending puts the parties before the document; loading puts the document first and the flag
    // last. REQUEST_HEADER is in none of the lists because the loop never fills it.
    const Durum durumlar[] = {
        { efatura::fnk_EFaturaServisi(), u"SendInvoice", "INVOICE"_L1, {},
            { u"SENDER"_s, u"RECEIVER"_s, u"INVOICE"_s } },
        { efatura::fnk_EFaturaServisi(), u"LoadInvoice", "INVOICE"_L1, "GENERATEINVOICEIDONLOAD"_L1,
            { u"INVOICE"_s, u"SENDER"_s, u"RECEIVER"_s, u"GENERATEINVOICEIDONLOAD"_s } },
        { eirsaliye::fnk_EIrsaliyeServisi(), u"SendDespatch", "DESPATCH"_L1, {},
            { u"SENDER"_s, u"RECEIVER"_s, u"DESPATCH"_s } },
        { eirsaliye::fnk_EIrsaliyeServisi(), u"LoadDespatch", "DESPATCH"_L1, "GENERATEDESPATCHIDONLOAD"_L1,
            { u"DESPATCH"_s, u"SENDER"_s, u"RECEIVER"_s, u"GENERATEDESPATCHIDONLOAD"_s } },
    };
    for (const Durum& d : durumlar) {
        const TSoapIslem& islem = *d.servis.islem(QStringView(d.islem));
        TSoapNesne istek(*islem.istekTipi);
        // Assigned as document, RECEIVER, SENDER, an order that matches none of the expected
        // lists, so a writer that followed the calls would fail in all four cases. The document is
        // a repeated member and is added with ekle; the parties are single and nesne creates them
        // on first use.
        TSoapNesne& belge = istek.ekle(d.belge);
        belge.ata("ID"_L1, u"ABC2024000000001"_s);
        istek.nesne("RECEIVER"_L1).ata("vkn"_L1, u"11111111111"_s);
        istek.nesne("SENDER"_L1).ata("vkn"_L1, u"1234567890"_s);
        if (!d.bayrak.isEmpty())
            istek.ata(d.bayrak, true);
        EXPECT_EQ(cocukAdlari(govdeOgesi(fnk_SoapIstekYaz(islem, istek, soapTestIsimAlanlari()))), d.beklenen)
            << QString::fromUtf16(d.islem).toStdString();
    }
}

TEST(SoapZarf, DespatchHeaderWritesOnlyWhatWasSetInItsOrder)
{
    TSoapNesne baslik(eirsaliye::HEADER);
    // Assigned last member first. The value is false on purpose: being assigned decides whether a
    // member is written, not its value.
    baslik.ata("EARCHIVE"_L1, false);
    baslik.ata("TO"_L1, u"urn:mail:alici"_s);
    baslik.ata("FROM"_L1, u"urn:mail:gonderen"_s);
    baslik.ata("RECEIVER"_L1, u"11111111111"_s);
    baslik.ata("SENDER"_L1, u"1234567890"_s);
    TSoapNesne irsaliye(eirsaliye::DESPATCH);
    // Assigning through the returned reference puts the finished header into the despatch and
    // marks HEADER as present.
    irsaliye.nesne("HEADER"_L1) = baslik;
    const QDomElement oge
        = govdeOgesi(fnk_SoapZarfYaz("DESPATCH"_L1, TSoapIsimAlani::Servis, irsaliye, soapTestIsimAlanlari()));
    EXPECT_EQ(cocukAdlari(oge.firstChildElement()),
        (QStringList { u"SENDER"_s, u"RECEIVER"_s, u"FROM"_s, u"TO"_s, u"EARCHIVE"_s }));
    // The flag must be spelled out as the word false, not left empty or dropped.
    EXPECT_EQ(oge.firstChildElement().lastChildElement().text(), u"false"_s);
}

// Both services have a type called LoginRequest2 with different members. SECRET_KEY is known to
// the invoice one only; the despatch one throws at the assignment, so the mistake cannot reach the
// service.
TEST(SoapZarf, LoginRequestsCarryOnlyTheirService_sMembers)
{
    TSoapNesne efGiris(efatura::LoginRequest2);
    efGiris.ata("SECRET_KEY"_L1, u"s"_s);
    EXPECT_TRUE(efGiris.atandi("SECRET_KEY"_L1));
    TSoapNesne irsGiris(eirsaliye::LoginRequest2);
    EXPECT_THROW(irsGiris.ata("SECRET_KEY"_L1, u"s"_s), std::logic_error);
    TSoapNesne oturum(efatura::GetSessionInfoRequest2);
    // The member has a single S after SE and the element must be written exactly so; correcting
    // the spelling would change the message.
    oturum.ata("SESION_ID"_L1, u"abc"_s);
    EXPECT_TRUE(soapTestGovde(
        fnk_SoapZarfYaz("GetSessionInfoRequest"_L1, TSoapIsimAlani::Servis, oturum, soapTestIsimAlanlari()))
                    .contains(u"<SESION_ID>abc</SESION_ID>"_s));
}

TEST(SoapIstekBasligi, SetsExactlyTheEightMembersInSchemaOrder)
{
    const TIstekBasligiDegerleri d { u"0"_s, u"Kordavin Zelvo"_s, u"Firma A.Ş."_s, u"firma.com.tr"_s, u"TEST"_s };
    TSoapNesne istek(efatura::CheckCounterRequest2);
    fnk_IstekBasligiDoldur(istek, d);
    // Taken one second early because ACTION_DATE may be written without milliseconds, as the
    // pattern below allows. A header built at 12:00:05.900 could then read 12:00:05, earlier than
    // the real moment.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    const QDomElement baslik = govdeOgesi(
        fnk_SoapIstekYaz(*efatura::fnk_EFaturaServisi().islem(u"CheckCounter"), istek, soapTestIsimAlanlari()))
                                   .firstChildElement();
    EXPECT_EQ(baslik.tagName(), u"REQUEST_HEADER"_s);
    EXPECT_EQ(cocukAdlari(baslik),
        (QStringList { u"SESSION_ID"_s, u"CLIENT_TXN_ID"_s, u"ACTION_DATE"_s, u"REASON"_s, u"APPLICATION_NAME"_s,
            u"HOSTNAME"_s, u"CHANNEL_NAME"_s, u"COMPRESSED"_s }));
    // The values were given as session, application, channel, host, reason, but the schema places
    // them in another order. Checking each by name shows that none landed in a neighbour's
    // element.
    EXPECT_EQ(baslik.firstChildElement(u"SESSION_ID"_s).text(), u"0"_s);
    EXPECT_EQ(baslik.firstChildElement(u"APPLICATION_NAME"_s).text(), u"Kordavin Zelvo"_s);
    EXPECT_EQ(baslik.firstChildElement(u"CHANNEL_NAME"_s).text(), u"Firma A.Ş."_s);
    EXPECT_EQ(baslik.firstChildElement(u"HOSTNAME"_s).text(), u"firma.com.tr"_s);
    EXPECT_EQ(baslik.firstChildElement(u"REASON"_s).text(), u"TEST"_s);
    // Not among the five given values: the header builder sets it itself.
    EXPECT_EQ(baslik.firstChildElement(u"COMPRESSED"_s).text(), u"N"_s);
    // Upper-case hexadecimal in 8-4-4-4-12 groups, without the braces Qt puts around an id by
    // default.
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                    .match(baslik.firstChildElement(u"CLIENT_TXN_ID"_s).text())
                    .hasMatch());
    // Local time with its offset, so the service reads the instant the request was built.
    const QString an = baslik.firstChildElement(u"ACTION_DATE"_s).text();
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d{3})?(Z|[+-]\\d\\d:\\d\\d)$"_s)
                    .match(an)
                    .hasMatch())
        << an.toStdString();
    // Compared as instants with the offset taken into account, so the result does not depend on
    // the machine's time zone.
    const QDateTime okunan = QDateTime::fromString(an, Qt::ISODateWithMs);
    EXPECT_GE(okunan, once);
    EXPECT_LE(okunan, QDateTime::currentDateTime().addSecs(1));
}

TEST(SoapIstekBasligi, TwoHeadersNeverShareATransactionId)
{
    std::set<QString> kimlikler;
    // Every header is built from the same empty values, so the id cannot come from them. The set
    // drops repeats: one shared id would leave 49.
    for (int i = 0; i < 50; ++i)
        kimlikler.insert(fnk_IstekBasligiUret({}).metin("CLIENT_TXN_ID"_L1));
    EXPECT_EQ(kimlikler.size(), 50u);
}

TEST(SoapNesne, CopiesAreDeepAndIndependent)
{
    TSoapNesne asil(efatura::SendInvoiceRequest2);
    TSoapNesne& fatura = asil.ekle("INVOICE"_L1);
    fatura.ata("ID"_L1, u"A1"_s);
    fatura.nesne("CONTENT"_L1).ata("deger"_L1, QByteArray("icerik"));
    TSoapNesne kopya = asil;
    // The cast removes the const of the list view; the element belongs to kopya, which is not
    // const itself, so writing to it is allowed.
    TSoapNesne& kopyaFatura = const_cast<TSoapNesne&>(kopya.ogeler("INVOICE"_L1).front());
    kopyaFatura.ata("ID"_L1, u"B2"_s);
    kopyaFatura.nesne("CONTENT"_L1).ata("deger"_L1, QByteArray("baska"));
    // Added only after the last use of kopyaFatura, since growing the list could leave that
    // reference dangling.
    kopya.ekle("INVOICE"_L1);
    // Three depths are checked: the length of the list, a member of its element and the bytes in
    // an object inside that element. A shared level would show B2, baska or a size of 2 here.
    EXPECT_EQ(asil.ogeler("INVOICE"_L1).size(), 1u);
    EXPECT_EQ(asil.ogeler("INVOICE"_L1).front().metin("ID"_L1), u"A1"_s);
    EXPECT_EQ(asil.ogeler("INVOICE"_L1).front().nesneVarsa("CONTENT"_L1)->bayt("deger"_L1), QByteArray("icerik"));
    EXPECT_EQ(kopya.ogeler("INVOICE"_L1).size(), 2u);
}

TEST(SoapNesne, AssignedFlagsAndUnsetReads)
{
    TSoapNesne n(efatura::INVOICE_SEARCH_KEY);
    // Reading an unset member gives the type's default, which looks the same as a stored empty
    // text or zero. Only atandi tells them apart, and it turns true even when the assigned value
    // is a null string, 0 or false.
    EXPECT_FALSE(n.atandi("ID"_L1));
    EXPECT_EQ(n.metin("ID"_L1), QString());
    EXPECT_EQ(n.sayi("LIMIT"_L1), 0);
    n.ata("ID"_L1, QString());
    n.ata("LIMIT"_L1, 0);
    n.ata("READ_INCLUDED"_L1, false);
    EXPECT_TRUE(n.atandi("ID"_L1));
    EXPECT_TRUE(n.atandi("LIMIT"_L1));
    EXPECT_TRUE(n.atandi("READ_INCLUDED"_L1));
    EXPECT_FALSE(n.atandi("UUID"_L1));
    TSoapNesne f(efatura::INVOICE);
    // nesneVarsa only looks and gives null for an absent object, while nesne creates it and marks
    // it assigned. Code that merely inspects a message must use the first, or it adds an element.
    EXPECT_EQ(f.nesneVarsa("HEADER"_L1), nullptr);
    f.nesne("HEADER"_L1);
    EXPECT_TRUE(f.atandi("HEADER"_L1));
}

TEST(SoapNesne, MisusedMembersThrow)
{
    TSoapNesne n(efatura::INVOICE);
    // These are programming mistakes, so they throw std::logic_error and not the TSoapHatasi used
    // for bad user text. Reading an unknown name throws too, unlike reading a known but unset one.
    EXPECT_THROW(n.ata("YOK"_L1, u"x"_s), std::logic_error);
    EXPECT_THROW(n.metin("YOK"_L1), std::logic_error);
    EXPECT_THROW(n.ata("TRXID"_L1, true), std::logic_error); // a long
    EXPECT_THROW(n.ata("UUID"_L1, 5), std::logic_error); // a string
    EXPECT_THROW(n.ekle("HEADER"_L1), std::logic_error); // not repeated
    EXPECT_THROW(n.nilAta("ID"_L1), std::logic_error); // not nillable
    TSoapNesne s(efatura::SendInvoiceRequest2);
    EXPECT_THROW(s.nesne("INVOICE"_L1), std::logic_error); // repeated
    // The member is repeated, but its items are objects, so a plain text item is refused.
    EXPECT_THROW(s.ekle("INVOICE"_L1, u"metin"_s), std::logic_error);
}

} // namespace

namespace {

// The UN/CEFACT namespace names come from the program's data: an empty one would write the amount
// type outside its namespace.
TEST(SoapIsimAlanlari, TheUnCefactNamesAreTheFixedOnes)
{
    // Built with its defaults, unlike the urn:test names the other tests pass in. Both ends of
    // each name are compared, and an empty name fails either check.
    const TSoapIsimAlanlari ns;
    EXPECT_TRUE(ns.uri(TSoapIsimAlani::VeriTipleri).startsWith(u"urn:un:unece:uncefact:data:"_s));
    EXPECT_TRUE(ns.uri(TSoapIsimAlani::VeriTipleri).endsWith(u":UnqualifiedDataTypesSchemaModule:2"_s));
    EXPECT_TRUE(ns.uri(TSoapIsimAlani::ParaBirimi).startsWith(u"urn:un:unece:uncefact:codelist:"_s));
    EXPECT_TRUE(ns.uri(TSoapIsimAlani::ParaBirimi).endsWith(u":54217:2001"_s));
}

} // namespace
