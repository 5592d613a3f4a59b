// What every called operation puts on the wire, through the real call functions: the request
// body as a tree with the header of its call, compared whole.
#include "edonusum/EFaturaFonk.h"
#include "edonusum/EIrsaliyeFonk.h"
#include "tests/edonusum/EDonusumServisFixture.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>

#include <functional>

namespace {

// The root of an istekAgaci tree shows its namespace in braces, and so does any member that
// carries one. The expected texts put this on the root alone, so a member that became qualified on
// the wire would break the comparison.
const QString kIstekNs = u" {urn:zelvo:edonusum}\n"_s;
const QString kIstekUuid = u"5d1c7e3a-0b6f-4e0a-9f3c-2a1b4c5d6e7f"_s;
const QString kIstekGb = u"urn:mail:defaultgb@ornek.com"_s;
const QString kIstekPk = u"urn:mail:defaultpk@alici.com"_s;

class EDonusumIstekleri : public EDonusumServisTest {
protected:
    // Each call rewrites the same belge.xml, since WriteOnly truncates. The QFile closes when the
    // function returns, so the bytes are on disk before the send call opens the path. The table's
    // lambdas call this as they run, so the file is fresh for each send.
    QString dosya(const QByteArray& icerik)
    {
        const QString yol = AktifDizin.dir_Root + u"belge.xml"_s;
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return yol;
    }
};

// Both logins come first because every later request carries one of their session ids, and the
// expected texts are built from those ids. Each tree is compared as one string, so a missing,
// extra or reordered member fails as surely as a wrong value.
TEST_F(EDonusumIstekleri, EveryCallSendsItsMembersWithTheHeaderOfItsCall)
{
    TfrmEFaturaFonk& f = frmEFaturaFonk();
    // The fixture cleared both sessions, so a login goes out with session id 0. The e-invoice
    // login gives PROD as its reason, the e-despatch login below gives TEST.
    ASSERT_FALSE(f.fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    EXPECT_EQ(ortam().sonIstek(u"Login"_s),
        u"LoginRequest"_s + kIstekNs + kendiBasligi(u"0"_s, u"PROD"_s)
            + u"  USER_NAME=firma\n  PASSWORD=Gizli-Sifre-77\n"_s);
    const QString s = EFtrUserSession;
    ASSERT_FALSE(s.isEmpty());
    const TEIrsaliyeGirisSonucu irs = fnkEIrs_UserBagla(u"firma-irs"_s, u"Irs-Sifre-88"_s);
    ASSERT_FALSE(irs.hata) << irs.hataMesaji.toStdString();
    // Both services have an operation called Login; the path keeps this one apart from the
    // e-invoice login already posted.
    EXPECT_EQ(ortam().sonIstek(u"Login"_s, u"/eirsaliye"_s),
        u"LoginRequest"_s + kIstekNs + kendiBasligi(u"0"_s, u"TEST"_s)
            + u"  USER_NAME=firma-irs\n  PASSWORD=Irs-Sifre-88\n"_s);
    const QString is = EIrsUserSession;
    // The two ids must differ, or the despatch status rows, which expect the e-invoice session on
    // the e-despatch service, could not tell which one was sent.
    ASSERT_NE(is, s);

    // The letters outside ASCII make a re-encoding visible: CONTENT must be the base64 of exactly
    // these bytes.
    const QByteArray icerik = "<Invoice>çğ</Invoice>";
    const QString b64 = QString::fromLatin1(icerik.toBase64());
    ttMukellefInfo alici;
    alici.Identifier = u"9876543210"_s;
    alici.Alias = kIstekPk;
    ttMukellefInfo_Irsaliye irsAlici;
    irsAlici.Identifier = alici.Identifier;
    irsAlici.Alias = kIstekPk;
    // An element without child elements prints as "SENDER=" with empty text, its attributes below
    // it in sorted order. The sender's number and alias come from the company row that sirketAc
    // opens, the receiver's from alici or irsAlici.
    const QString taraflar = u"  SENDER=\n    @alias=%1\n    @vkn=1234567890\n"
                             "  RECEIVER=\n    @alias=%2\n    @vkn=9876543210\n"_s.arg(kIstekGb, kIstekPk);
    // Shared by the send and the draft, which differ in order: the send puts the parties before
    // INVOICE, the draft puts them after it and closes with GENERATEINVOICEIDONLOAD.
    const QString fatura = u"  INVOICE\n    @ID=DEA8541702320203\n    @TRXID=0\n    @UUID=%1\n    HEADER\n"
                           "      SENDER=1234567890\n      RECEIVER=9876543210\n      FROM=%2\n      TO=%3\n"
                           "      INTERNETSALES=false\n      EARCHIVE=false\n    CONTENT=%4\n"_s.arg(
                               kIstekUuid, kIstekGb, kIstekPk, b64);
    const QDate bugun = QDate::currentDate();
    TEFaturaAramaAnahtari liste;
    liste.LIMIT = 7;
    liste.SENDER = u"1111111111"_s;
    liste.DIRECTION = u"IN"_s;
    liste.START_DATE = QDate(2026, 1, 1);
    liste.END_DATE = QDate(2026, 1, 31);

    // The expected texts are fixed when the array is built; the calls run later, in the loop.
    // Several rows pin length limits: a status number of 3 characters is left out and one of 4 is
    // sent, a UUID of 5 characters is left out, and a mark drops a number and a UUID of 5
    // characters but sends both at 6. The list query is the row that asks for compression and for
    // headers alone.
    const struct {
        const char* ad;
        QString islem, yol;
        std::function<void()> cagri;
        QString beklenen;
    } durumlar[] = {
        { "look-up", u"CheckUser"_s, u"/efatura"_s, [&] { f.fnk_MukellefInfoCB(nullptr, u"PK"_s, u"9876543210"_s); },
            u"CheckUserRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s) + u"  USER\n    IDENTIFIER=9876543210\n"_s },
        { "counter", u"CheckCounter"_s, u"/efatura"_s, [&] { f.fnkEDM_KontorHesapla(); },
            u"CheckCounterRequest"_s + kIstekNs + kendiBasligi(s, u"PROD"_s) },
        { "status, 3-character number", u"GetInvoiceStatus"_s, u"/efatura"_s,
            [&] { f.fnkFaturaStatu(u"ABC"_s, kIstekUuid); },
            u"GetInvoiceStatusRequest"_s + kIstekNs + durumBasligi(s) + u"  INVOICE=\n    @TRXID=0\n    @UUID="_s
                + kIstekUuid + u'\n' },
        { "status, 4-character number, 5-character UUID", u"GetInvoiceStatus"_s, u"/efatura"_s,
            [&] { f.fnkFaturaStatu(u"ABCD"_s, u"12345"_s); },
            u"GetInvoiceStatusRequest"_s + kIstekNs + durumBasligi(s) + u"  INVOICE=\n    @ID=ABCD\n    @TRXID=0\n"_s },
        { "one document", u"GetInvoice"_s, u"/efatura"_s,
            [&] { f.fnkEFaturaINDIR(u"ABC2026000000001"_s, kIstekUuid, AktifDizin.dir_Root + u"a.zip"_s, u"XML"_s); },
            u"GetInvoiceRequest"_s + kIstekNs + getirBasligi(s, u"TEST"_s)
                + u"  INVOICE_SEARCH_KEY\n    LIMIT=10\n    ID=ABC2026000000001\n    UUID=%1\n  HEADER_ONLY=N\n"
                  "  INVOICE_CONTENT_TYPE=ALL\n"_s.arg(kIstekUuid) },
        { "recent documents", u"GetInvoice"_s, u"/efatura"_s, [&] { f.btnInvoiceReceive(); },
            u"GetInvoiceRequest"_s + kIstekNs + getirBasligi(s, u"PROD"_s)
                + u"  INVOICE_SEARCH_KEY\n    LIMIT=10\n    START_DATE=%1\n    END_DATE=%2\n    READ_INCLUDED=true\n"
                  "  HEADER_ONLY=N\n  INVOICE_CONTENT_TYPE=ALL\n"_s.arg(
                      bugun.addMonths(-30).toString(Qt::ISODate), bugun.toString(Qt::ISODate)) },
        { "list query", u"GetInvoice"_s, u"/efatura"_s, [&] { f.fnk_EFaturaListesi(liste); },
            u"GetInvoiceRequest"_s + kIstekNs + getirBasligi(s, u"PROD"_s, u"Y"_s)
                + u"  INVOICE_SEARCH_KEY\n    LIMIT=7\n    START_DATE=2026-01-01\n    END_DATE=2026-01-31\n"
                  "    DIRECTION=IN\n    SENDER=1111111111\n  HEADER_ONLY=Y\n  INVOICE_CONTENT_TYPE=XML\n"_s },
        { "mark, 5 and 5 characters", u"MarkInvoice"_s, u"/efatura"_s,
            [&] { f.fnkIsaretle(u"ABCDE"_s, u"12345"_s, true); },
            u"MarkInvoiceRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s)
                + u"  MARK\n    @value=READ\n    INVOICE\n      @TRXID=0\n      HEADER\n"
                  "        INTERNETSALES=false\n        EARCHIVE=false\n"_s },
        { "mark unread", u"MarkInvoice"_s, u"/efatura"_s, [&] { f.fnkIsaretle(u"ABCDEF"_s, u"123456"_s, false); },
            u"MarkInvoiceRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s)
                + u"  MARK\n    @value=UNREAD\n    INVOICE\n      @ID=ABCDEF\n      @TRXID=0\n      @UUID=123456\n"
                  "      HEADER\n        INTERNETSALES=false\n        EARCHIVE=false\n"_s },
        { "send", u"SendInvoice"_s, u"/efatura"_s,
            [&] { f.frmEDM_FaturaGonderFile(dosya(icerik), u"DEA8541702320203"_s, kIstekUuid, alici); },
            u"SendInvoiceRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s) + taraflar + fatura },
        { "draft", u"LoadInvoice"_s, u"/efatura"_s,
            [&] { f.frmEDM_FaturaGonderTaslakFile(dosya(icerik), u"DEA8541702320203"_s, kIstekUuid, alici); },
            u"LoadInvoiceRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s) + fatura + taraflar
                + u"  GENERATEINVOICEIDONLOAD=true\n"_s },
        { "draft approval", u"SendInvoice"_s, u"/efatura"_s, [&] { f.frmEDM_TaslakOnayla(kIstekUuid); },
            u"SendInvoiceRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s)
                + u"  INVOICE=\n    @ID=\n    @TRXID=0\n    @UUID="_s + kIstekUuid + u'\n' },
        { "server signature", u"SendInvoiceResponseWithServerSign"_s, u"/efatura"_s,
            [&] { f.frmEDM_SendInvoiceResponseWithServerSign(kIstekUuid, u"ONAY-1"_s, u"908172"_s); },
            u"SendInvoiceResponseWithServerSignRequest"_s + kIstekNs + kendiBasligi(s, u"TEST"_s)
                + u"  STATUS=ONAY-1\n  INVOICE=\n    @TRXID=0\n    @UUID=%1\n  DESCRIPTION=908172\n"_s.arg(
                    kIstekUuid) },
        { "e-despatch look-up", u"CheckUser"_s, u"/eirsaliye"_s,
            [&] { fnkEIrs_MukellefInfo(u"PK"_s, u"9876543210"_s); },
            u"CheckUserRequest"_s + kIstekNs + kendiBasligi(is, u"TEST"_s) + u"  USER\n    IDENTIFIER=9876543210\n"_s },
        { "despatch", u"SendDespatch"_s, u"/eirsaliye"_s,
            [&] { fnkEIrs_IrsaliyeGonderFile(dosya(icerik), u"IRS-1"_s, kIstekUuid, irsAlici); },
            u"SendDespatchRequest"_s + kIstekNs + kendiBasligi(is, u"TEST"_s) + taraflar
                + u"  DESPATCH\n    @ID=IRS-1\n    @TRXID=0\n    @UUID=%1\n    HEADER\n      SENDER=1234567890\n"
                  "      RECEIVER=9876543210\n      FROM=%2\n      TO=%3\n      EARCHIVE=false\n    CONTENT=%4\n"_s.arg(
                      kIstekUuid, kIstekGb, kIstekPk, b64) },
        { "despatch status, the e-invoice session", u"GetDespatchStatus"_s, u"/eirsaliye"_s,
            [&] { fnkEIrs_IrsaliyeStatu(u"IRS"_s, kIstekUuid); },
            u"GetDespatchStatusRequest"_s + kIstekNs + durumBasligi(s) + u"  DESPATCH=\n    @TRXID=0\n    @UUID="_s
                + kIstekUuid + u'\n' },
        { "despatch status, 4 characters", u"GetDespatchStatus"_s, u"/eirsaliye"_s,
            [&] { fnkEIrs_IrsaliyeStatu(u"IRS1"_s, u"12345"_s); },
            u"GetDespatchStatusRequest"_s + kIstekNs + durumBasligi(s)
                + u"  DESPATCH=\n    @ID=IRS1\n    @TRXID=0\n"_s },
    };
    // Rows share operations, and sonIstek returns the latest request of an operation. A call that
    // posts nothing would therefore be compared with "(none)" or with an earlier row's tree, and
    // neither matches. A call that throws is still checked, since what counts is the request it
    // had already posted.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        try {
            d.cagri();
        } catch (const std::exception&) { // the mark lets the integrator's answer through
        }
        EXPECT_EQ(ortam().sonIstek(d.islem, d.yol), d.beklenen);
    }

    // Every request has its own transaction id, a GUID without braces, and the time it was built.
    const QStringList kimlikler = ortam().islemKimlikleri();
    // A repeated id makes the set smaller than the list. The logins are counted too, as the list
    // covers every request posted to the integrator.
    EXPECT_EQ(QSet<QString>(kimlikler.begin(), kimlikler.end()).size(), kimlikler.size())
        << kimlikler.join(u' ').toStdString();
    // QUuid::fromString also accepts the form with braces, so the opening brace needs its own
    // check; text that is no GUID gives a null id.
    for (const QString& k : kimlikler)
        EXPECT_FALSE(QUuid::fromString(k).isNull() || k.startsWith(u'{')) << k.toStdString();
    for (const YerelEntegrator::Istek& i : entegrator().istekler()) {
        // The 13 is the length of "<ACTION_DATE>", so bas points at the first character of the
        // time. Without the element the cut text is no date, and the validity check below fails.
        const qsizetype bas = i.govde.indexOf("<ACTION_DATE>") + 13;
        const QDateTime zaman = QDateTime::fromString(
            QString::fromUtf8(i.govde.mid(bas, i.govde.indexOf("</ACTION_DATE>") - bas)), Qt::ISODateWithMs);
        // The trees show the time as "*", so its value is checked here: within 120 seconds of now,
        // in either direction, which leaves room for the run of the whole table.
        EXPECT_TRUE(zaman.isValid() && qAbs(zaman.secsTo(QDateTime::currentDateTime())) < 120) << i.govde.constData();
    }
}

} // namespace
