/*
 * Checks the UBL invoice writer from a hand-filled record up to invoices stored in a database. The
 * first group of tests changes one small invoice in memory and passes it to fnk_EFaturaXml or
 * fnk_EFaturaDosyaYaz; the second builds sample invoices in a company database and runs
 * fnk_EFatura, which gathers and writes in one go. Results are turned into lines of text by agac,
 * then searched by path or compared with golden files, and written files also go through schema
 * and schematron checks. Refusals are expected as TUblHatasi with the exact message and an empty
 * temporary folder. Both groups rely on YaziciKlasorleri, which redirects the global folders for
 * the length of a test, so paths built from them hold only while it lives.
 */
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramState.h"
#include "edonusum/ubl/EFaturaBilgiTopla.h"
#include "edonusum/ubl/EFaturaUBLCreate.h"
#include "edonusum/ubl/UblOrtak.h"
#include "support/EFaturaOrnekSupport.h"
#include "support/QStringPrinter.h"
#include "support/UblDogrulama.h"
#include "tests/belge/FaturaBaslikTestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Also the name of the output file: the tests expect this value plus ".xml" in the temporary
// folder.
const QString kEttn = u"3f2504e0-4f89-11d3-9a0c-0305e82c3301"_s;
// As little as a stylesheet can be. Its text ends up embedded in sent documents, so a change here
// changes the golden tree of the small invoice.
const QByteArray kXslt = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>\n";

// Nothing is calculated: base, amount and rate are taken as given, so a test can pass amounts that
// do not follow from the rate or are not rounded.
ttEFtrVergiInfo vergi(double matrah, double tutar, int oran, const QString& ad, const QString& kod)
{
    ttEFtrVergiInfo v;
    v.ev_XML_Namespace = u"TaxTotal"_s;
    v.ev_TaxableAmount = matrah;
    v.ev_TaxAmount = tutar;
    v.ev_Percent = oran;
    v.ev_Name = ad;
    v.ev_TaxTypeCode = kod;
    return v;
}

ttEFtrKalemInfo kalem(const QString& kod, const QString& ad, double miktar, double fiyat, int kdvOrani)
{
    ttEFtrKalemInfo k;
    k.eftr_stokKodu = kod;
    k.eftr_StokAdi = ad;
    k.eftr_BirimKodu = u"C62"_s;
    k.eftr_Miktar = miktar;
    k.eftr_BFiyat = fiyat;
    // The line amount before any allowance: 3 pieces at 10 give 30, and the VAT below, at 20 %, is
    // 6. A caller that discounts the line must replace both the amount and the VAT.
    k.eftr_TopFiyat = miktar * fiyat;
    k.eftr_KalemVergiArr = { vergi(k.eftr_TopFiyat, k.eftr_TopFiyat * kdvOrani / 100, kdvOrani, u"KDV"_s, u"0015"_s) };
    return k;
}

// A small TRY invoice from a company to a person: two lines, the second discounted by a third.
ttEFaturaUBLInfo kucukFatura()
{
    ttEFaturaUBLInfo f;
    f.eftr_ProfileID = u"TEMELFATURA"_s;
    f.eftr_InvoiceTypeCode = u"SATIS"_s;
    f.eftr_tarih = u"2024-03-15"_s;
    f.eftr_saat = u"14:30:00"_s;
    f.eftr_faturano = u"ABC2024000000123"_s;
    f.eftr_ETTN = kEttn;
    f.eftr_PBK = u"TRY"_s;
    f.eftr_TutarYaziIle = u"YALNIZ Yüzelli TL"_s;
    f.eftr_Notlar = { u"Teşekkür ederiz."_s };
    f.eftr_irsaliyeListArr = { { u"IRS2024000000007"_s, u"2024-03-14"_s } };
    f.eftr_gonderenInfo.ck_Unvan = u"Deneme Ticaret Ltd. Şti. "_s;
    // The ampersand has to be escaped in the XML and come back as typed when the document is read.
    f.eftr_gonderenInfo.ck_Adres = u"Atatürk Cad. No: 5 & 7"_s;
    f.eftr_gonderenInfo.ck_Ilce = u"Çankaya"_s;
    f.eftr_gonderenInfo.ck_Sehir = u"Ankara"_s;
    f.eftr_gonderenInfo.ck_VergiNo = u"1234567890"_s;
    f.eftr_gonderenInfo.ck_VergiD = u"Kavaklıdere"_s;
    f.eftr_gonderenInfo.ck_MersisNo = u"0123456789000015"_s;
    f.eftr_aliciInfo.ck_Unvan = u"Ali Veli Yılmaz"_s;
    f.eftr_aliciInfo.ck_AdiSoyadi = u"Ali Veli Yılmaz"_s;
    f.eftr_aliciInfo.ck_Adres = u"Gül Sok. 3"_s;
    f.eftr_aliciInfo.ck_Ilce = u"Kadıköy"_s;
    f.eftr_aliciInfo.ck_Sehir = u"İstanbul"_s;
    // Eleven digits make the buyer a person, who needs a first name and a surname in ck_AdiSoyadi;
    // the sender's ten digits mark a company.
    f.eftr_aliciInfo.ck_VergiNo = u"12345678901"_s;
    f.eftr_aliciInfo.ck_VergiD = u"Kadıköy"_s;
    f.eftr_dovizInfo = { u"TRY"_s, u"TRY"_s, 1 };
    ttEFtrKalemInfo k1 = kalem(u"STK001"_s, u"Vida"_s, 3, 10, 20);
    // An empty stock code covers a line whose optional field is missing.
    ttEFtrKalemInfo k2 = kalem(QString(), u"Somun"_s, 2.5, 40, 10);
    // 2.5 at 40 is 100, and a third of it, 33.33…, is the allowance, given as rate, amount and
    // base. The amounts are left unrounded so that the writer has to round them.
    k2.eftr_iskontolar = { 1.0 / 3.0, 100.0 / 3.0, 100 };
    k2.eftr_TopFiyat = 100 - 100.0 / 3.0;
    // kalem() worked out VAT on the undiscounted 100. It is redone here on 66.67: 10 % gives 6.67.
    k2.eftr_KalemVergiArr = { vergi(k2.eftr_TopFiyat, k2.eftr_TopFiyat / 10, 10, u"KDV"_s, u"0015"_s) };
    k2.eftr_barkod = u"8690000000012"_s;
    f.eftr_KalemList = { k1, k2 };
    f.eftr_LineCountNumeric = 2;
    // The two lines have different rates, so the document has one subtotal per line.
    f.eftr_VergiListArr = { k1.eftr_KalemVergiArr.first(), k2.eftr_KalemVergiArr.first() };
    // 30 + 66.67 = 96.67 without tax; VAT of 6 + 6.67 = 12.67 brings it to 109.34. These figures
    // are typed in, so they must be changed together with the lines.
    f.eftr_AltToplam = { 96.67, 96.67, 109.34, 0, 109.34 };
    f.eftr_PaymentMeansArr = { { u"42"_s, QString(), u"TR330006100519786457841326"_s, u"TRY"_s } };
    f.eftr_PaymentDueDate = u"2024-04-15"_s;
    return f;
}

const QStringList kIsimAlaniAnahtarlari = { u"UblFatura"_s, u"UblCac"_s, u"UblCbc"_s, u"UblExt"_s, u"XmlImza"_s,
    u"XmlSemaOrnegi"_s, u"Xades"_s, u"YerTutucu"_s };

QString isimAlanlariniAnahtarla(QString s)
{
    // The replacement also works inside a longer value, so a schemaLocation that holds an address
    // among other text is shortened too.
    for (const QString& a : kIsimAlaniAnahtarlari)
        s.replace(fnk_UblIsimAlani(a), u'{' + a + u'}');
    return s;
}

// The document as comparable lines: one per element ("path [attributes] = text"), namespaces by
// their keys, the embedded stylesheet decoded.
QStringList agac(const QByteArray& xml)
{
    // yol is the path of the elements now open, acik holds for each of them the index of its line
    // in satirlar, and metin gathers the text since the last tag. yol and acik grow and shrink
    // together.
    QStringList satirlar;
    QStringList yol;
    QList<qsizetype> acik;
    QString metin;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isProcessingInstruction()) {
            satirlar << u"?"_s + r.processingInstructionTarget().toString() + u' '
                    + r.processingInstructionData().toString();
        } else if (r.isStartElement()) {
            yol << r.qualifiedName().toString();
            QStringList nitelikler;
            // With namespace processing on, the reader keeps xmlns declarations apart from
            // attributes(). Both are needed, and declarations are listed first whatever their
            // order in the file.
            for (const auto& n : r.namespaceDeclarations())
                nitelikler << (n.prefix().isEmpty() ? u"xmlns"_s : u"xmlns:"_s + n.prefix().toString()) + u'='
                        + isimAlanlariniAnahtarla(n.namespaceUri().toString());
            for (const auto& n : r.attributes())
                nitelikler << n.qualifiedName().toString() + u'=' + isimAlanlariniAnahtarla(n.value().toString());
            QString satir = u'/' + yol.join(u'/');
            if (!nitelikler.isEmpty())
                satir += u" ["_s + nitelikler.join(u", "_s) + u']';
            acik << satirlar.size();
            satirlar << satir;
            // Drops what stood between the parent's tag and this one, which in an indented file is
            // white space.
            metin.clear();
        } else if (r.isCharacters()) {
            // The reader may deliver one text in several pieces, so they are joined.
            metin += r.text();
        } else if (r.isEndElement()) {
            QString t = metin.trimmed();
            // The line feeds of the decoded stylesheet are written as \n, because the golden files
            // hold one element per line.
            if (yol.last() == u"cbc:EmbeddedDocumentBinaryObject"_s)
                t = u"<base64> "_s + QString::fromUtf8(QByteArray::fromBase64(t.toLatin1())).replace(u'\n', u"\\n"_s);
            // The text belongs on the line made at the start tag, and lines of child elements may
            // have followed since; hence the stored index. An element without text gets no " = ".
            if (!t.isEmpty())
                satirlar[acik.last()] += u" = "_s + t;
            acik.removeLast();
            yol.removeLast();
            // Otherwise the child's text would be taken for the parent's as well when the parent
            // closes.
            metin.clear();
        }
    }
    // A syntax error also ends the loop, so without this check a broken document would pass for a
    // short tree.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return satirlar;
}

QStringList satirlariBul(const QStringList& satirlar, const QString& yolBasi)
{
    // Matches by prefix and keeps document order: a path brings the element, everything below it,
    // and any sibling whose name starts the same way. Callers add an attribute bracket or " = "
    // when they need one exact element.
    QStringList bulunan;
    for (const QString& s : satirlar)
        if (s.startsWith(yolBasi))
            bulunan << s;
    return bulunan;
}

QString ac(const QStringList& l)
{
    // Joined text makes gtest print a line-by-line difference where two lists would be dumped
    // whole.
    return l.join(u'\n');
}

// The tree must be the golden file `ad` of tests/data/ubltr/golden; when it is not, the tree is
// written beside the build under that name for review.
void altinAgacOlmali(const QStringList& agac, const QString& ad)
{
    QFile altin(QStringLiteral(ZELVO_SOURCE_DIR "/tests/data/ubltr/golden/") + ad);
    const bool var = altin.open(QIODevice::ReadOnly | QIODevice::Text);
    EXPECT_TRUE(var) << ad.toStdString();
    // Splitting and joining again removes empty lines and the final line feed, so these do not
    // count as differences. A missing golden file compares as empty, which still leaves the new
    // tree on disk.
    const QString beklenen
        = ac(QString::fromUtf8(var ? altin.readAll() : QByteArray()).split(u'\n', Qt::SkipEmptyParts));
    const QString gercek = ac(agac);
    EXPECT_EQ(gercek.toStdString(), beklenen.toStdString()) << ad.toStdString();
    if (gercek != beklenen) {
        QFile yeni(QStringLiteral(ZELVO_BINARY_DIR "/") + ad);
        // Has the form of a golden file, final line feed included, so it can be copied over the
        // old one once the change is accepted.
        if (yeni.open(QIODevice::WriteOnly))
            yeni.write(gercek.toUtf8() + '\n');
    }
}

// A temporary skin folder with small stylesheets and a company temporary folder, put back afterwards.
class YaziciKlasorleri {
public:
    // The old folders are saved before the body overwrites the global AktifDizin. The new values
    // end in a slash because paths are made by appending the file name directly.
    YaziciKlasorleri()
        : m_eskiSkin(AktifDizin.dir_Skin)
        , m_eskiTemp(AktifDizin.dir_userDataSirket_temp)
    {
        AktifDizin.dir_Skin = m_skin.path() + u'/';
        AktifDizin.dir_userDataSirket_temp = m_temp.path() + u'/';
        // QFile does not create missing folders, so this has to come before the stylesheets are
        // written.
        QDir(m_skin.path()).mkpath(u"e-fatura"_s);
        for (const QString& ad : { u"efatura-default.xslt"_s, u"efatura-temp.xslt"_s }) {
            QFile f(stilYolu(ad));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kXslt);
        }
    }
    // The body runs before the members are destroyed, so the globals no longer point at the
    // temporary folders when QTemporaryDir deletes them.
    ~YaziciKlasorleri()
    {
        AktifDizin.dir_Skin = m_eskiSkin;
        AktifDizin.dir_userDataSirket_temp = m_eskiTemp;
    }
    // Reads the skin folder at the time of the call, so it gives a path in the temporary skin only
    // while an object of this class exists.
    static QString stilYolu(const QString& ad) { return AktifDizin.dir_Skin + u"e-fatura/"_s + ad; }
    QStringList tempDosyalari() const { return QDir(m_temp.path()).entryList(QDir::Files); }

private:
    QString m_eskiSkin;
    QString m_eskiTemp;
    QTemporaryDir m_skin;
    QTemporaryDir m_temp;
};

// Checks the written file as the receiving side would; the placeholder number breaks GİB's
// invoice-number rule on purpose; the same file with a number of the official form breaks none.
void gecerliOlmali(const QString& yol)
{
    TUblDogrulamaSonucu s = fnk_UblDogrula(yol, TUblBelgeTuru::Fatura);
    // Takes only the invoice-number rule out of the first result. Schema errors and the other
    // schematron findings still count.
    s.schematron = fnk_NumaraKuraliHaric(s.schematron);
    EXPECT_TRUE(s.gecerli()) << yol.toStdString() << "\n" << fnk_UblDogrulamaMetni(s).toStdString();

    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    const QByteArray yerTutucu = "<cbc:ID>" + kUblYerTutucuNo.toUtf8() + "</cbc:ID>";
    // Without this, a document lacking the placeholder would go through the replacement unchanged
    // and the second check would not test an official number.
    ASSERT_TRUE(xml.contains(yerTutucu));
    xml.replace(yerTutucu, "<cbc:ID>ABC2026000000001</cbc:ID>");
    QTemporaryDir d;
    const QString resmi = d.filePath(u"resmi.xml"_s);
    QFile r(resmi);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly) && r.write(xml) == xml.size());
    // Closed first so that the whole text is on disk when the check opens the file by its path.
    r.close();
    s = fnk_UblDogrula(resmi, TUblBelgeTuru::Fatura);
    EXPECT_TRUE(s.gecerli()) << yol.toStdString() << "\n" << fnk_UblDogrulamaMetni(s).toStdString();
}

// gtest builds a new fixture object for each test, so every test starts with an empty temporary
// folder and its own stylesheets.
class EFaturaYaziciTest : public ::testing::Test, protected YaziciKlasorleri {
protected:
    ttEFaturaUBLInfo fatura() const
    {
        ttEFaturaUBLInfo f = kucukFatura();
        // Can't be part of kucukFatura(), because the path depends on the folder of the running
        // test.
        f.eftr_XLST_FileName = stilYolu(u"efatura-default.xslt"_s);
        return f;
    }
    // The small invoice changed by `bozan` is refused with `mesaj`, for sending and for the
    // preview, and no file is left.
    void reddedilmeli(const std::function<void(ttEFaturaUBLInfo&)>& bozan, const QString& mesaj) const
    {
        SCOPED_TRACE(mesaj.toStdString());
        ttEFaturaUBLInfo f = fatura();
        bozan(f);
        // The same record goes through both modes, as the preview must refuse what sending
        // refuses. An exception of another type is not caught and fails the test.
        for (const bool onizleme : { false, true }) {
            try {
                fnk_EFaturaDosyaYaz(f, onizleme, false);
                ADD_FAILURE() << "written";
            } catch (const TUblHatasi& e) {
                EXPECT_EQ(e.mesaj(), mesaj);
            }
        }
        // Looks at the whole folder, so a test must not have written a file of its own before
        // calling this.
        EXPECT_TRUE(tempDosyalari().isEmpty());
    }
};

TEST_F(EFaturaYaziciTest, ASmallInvoiceIsWrittenAsTheGoldenTree)
{
    const QString yol = fnk_EFaturaDosyaYaz(fatura(), false, false);
    EXPECT_EQ(yol, AktifDizin.dir_userDataSirket_temp + kEttn + u".xml"_s);
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << "a declaration and no BOM";
    gecerliOlmali(yol);

    // The root's attributes in their fixed order.
    const QString kok = QRegularExpression(u"<Invoice[^>]*>"_s).match(QString::fromUtf8(xml)).captured();
    QStringList adlar;
    // Read from the raw text, since agac lists declarations apart from attributes and so cannot
    // show how the two are mixed in the root tag.
    for (const auto& m : QRegularExpression(u"\\s([\\w:]+)="_s).globalMatch(kok))
        adlar << m.captured(1);
    EXPECT_EQ(adlar,
        (QStringList { u"xmlns"_s, u"xsi:schemaLocation"_s, u"xmlns:ds"_s, u"xmlns:ext"_s, u"xmlns:xsi"_s,
            u"xmlns:xades"_s, u"xmlns:cac"_s, u"xmlns:cbc"_s, u"xmlns:n4"_s }));

    altinAgacOlmali(agac(xml), u"efatura-kucuk.txt"_s);
}

TEST_F(EFaturaYaziciTest, AMalformedPartyOrEttnStopsTheWriteWithTheUsersMessageAndWritesNoFile)
{
    // Nine and twelve digits fit neither a company (10) nor a person (11). A person's single word
    // "Ahmet" has no surname, and a blank in front does not make it two names. The ETTN becomes
    // the file name, so an empty one or one with path parts is refused.
    const struct {
        std::function<void(ttEFaturaUBLInfo&)> bozan;
        QString mesaj;
    } durumlar[] = {
        { [](ttEFaturaUBLInfo& f) { f.eftr_gonderenInfo.ck_VergiNo = u"123456789"_s; },
            u"123456789 -VKNTCKN formatı uygun değil!"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_aliciInfo.ck_VergiNo = u"123456789012"_s; },
            u"123456789012 -VKNTCKN formatı uygun değil!"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_aliciInfo.ck_AdiSoyadi = u"Ahmet"_s; },
            u"Ahmet -UNVAN formatı uygun değil!"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_aliciInfo.ck_AdiSoyadi = u" Ahmet"_s; },
            u" Ahmet -UNVAN formatı uygun değil!"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_ETTN.clear(); }, u"Faturanın ETTN numarası geçersiz: "_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_ETTN = u"../../evil"_s; },
            u"Faturanın ETTN numarası geçersiz: ../../evil"_s },
    };
    for (const auto& d : durumlar)
        reddedilmeli(d.bozan, d.mesaj);
    // A company (10 digits) needs no person's name.
    ttEFaturaUBLInfo f = fatura();
    f.eftr_aliciInfo.ck_VergiNo = u"9876543210"_s;
    f.eftr_aliciInfo.ck_AdiSoyadi = u"Ahmet"_s;
    // The same one-word name that was refused above is accepted here, because with ten digits no
    // cac:Person is written.
    EXPECT_TRUE(satirlariBul(agac(fnk_EFaturaXml(f, false, false, {})), u"/Invoice/cac:AccountingCustomerParty"_s)
                    .filter(u"cac:Person"_s)
                    .isEmpty());
}

TEST_F(EFaturaYaziciTest, AReturnInvoiceNamesTheInvoiceItReturnsAsGibsRuleAsks)
{
    ttEFaturaUBLInfo f = fatura();
    // The type alone asks for a reference to the returned invoice; the next two lines supply it.
    f.eftr_InvoiceTypeCode = u"IADE"_s;
    f.eftr_IadeFaturaNo = u"XYZ2024000000098"_s;
    f.eftr_IadeFaturaTarihi = u"2024-03-01"_s;
    const QString yol = fnk_EFaturaDosyaYaz(f, false, false);
    gecerliOlmali(yol);
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QStringList t = agac(dosya.readAll());
    const QString r = u"/Invoice/cac:BillingReference"_s;
    // Compared in full, so an extra or missing child element fails too. The document type inside
    // the reference is IADE.
    EXPECT_EQ(ac(satirlariBul(t, r)),
        ac({ r, r + u"/cac:InvoiceDocumentReference"_s, r + u"/cac:InvoiceDocumentReference/cbc:ID = XYZ2024000000098"_s,
            r + u"/cac:InvoiceDocumentReference/cbc:IssueDate = 2024-03-01"_s,
            r + u"/cac:InvoiceDocumentReference/cbc:DocumentTypeCode = IADE"_s }));
    // In the schema's order: after the line count, before the despatch notes.
    EXPECT_EQ(t.indexOf(r), t.indexOf(u"/Invoice/cbc:LineCountNumeric = 2"_s) + 1);
    EXPECT_LT(t.indexOf(r), t.indexOf(u"/Invoice/cac:DespatchDocumentReference"_s));

    // Another type names none, whatever the record holds.
    f.eftr_InvoiceTypeCode = u"SATIS"_s;
    // The return number and date are still filled in f, so it is the invoice type that decides
    // whether the reference is written.
    EXPECT_TRUE(satirlariBul(agac(fnk_EFaturaXml(f, false, false, {})), r).isEmpty());
}

// A return naming the invoice numbered `no`, dated 1 March 2024.
std::function<void(ttEFaturaUBLInfo&)> iade(const QString& no)
{
    // Captures the number by value, since the function is stored in a table and called after the
    // argument is gone.
    return [no](ttEFaturaUBLInfo& f) {
        f.eftr_InvoiceTypeCode = u"IADE"_s;
        f.eftr_IadeFaturaNo = no;
        f.eftr_IadeFaturaTarihi = u"2024-03-01"_s;
    };
}

QString uzunlukHatasi(const QString& no, int uzunluk)
{
    // The length is passed in and not taken from no.size(), because the counted length can differ:
    // a double blank counts once.
    return u"\"İade Edilen Fatura No\" kutusundaki \""_s + no + u"\" "_s + QString::number(uzunluk)
        + u" karakter; GİB iade edilen faturanın numarasını 16 karakter ister. e-Faturanın numarasını olduğu gibi "
          "yazın (örnek: ABC2026000000001); kâğıt faturanın seri ve sıra numarasını araya sıfır koyarak 16 "
          "karaktere tamamlayın (örnek: A000000000001234)."_s;
}

// A 0 % VAT subtotal with the exemption `kod`.
ttEFtrVergiInfo istisnali(double matrah, const QString& kod, const QString& neden)
{
    // A base with a tax of 0 at 0 %, plus the code and text that justify it. A blank code is
    // possible on purpose, for the refusal tests.
    ttEFtrVergiInfo v = vergi(matrah, 0, 0, u"KDV"_s, u"0015"_s);
    v.ev_TaxExemptionReasonCode = kod;
    v.ev_TaxExemptionReason = neden;
    return v;
}

TEST_F(EFaturaYaziciTest, ADocumentGibRefusesIsNotWrittenAndTheMessageNamesWhatIsMissing)
{
    // The message names just the boxes still empty, so %1 is filled differently when both, the
    // number or the date is missing.
    const QString kutuBos = u"İade faturası iade edilen faturayı bildirmeden gönderilemez.\rFaturanın \"Fatura "
                            "Bilgileri\" sayfasında %1 doldurun."_s;
    // The rows share one pattern: a change that makes the small invoice unacceptable in one
    // respect, and the full text the user gets. "A  0000000001234" is 16 characters as typed, but
    // its double blank counts once, which leaves 15.
    const struct {
        const char* ad;
        std::function<void(ttEFaturaUBLInfo&)> degistir;
        QString mesaj;
    } durumlar[] = {
        { "no lines",
            [](ttEFaturaUBLInfo& f) {
                f.eftr_KalemList.clear();
                // The count follows the emptied list, so the missing lines are the one thing wrong
                // with the record.
                f.eftr_LineCountNumeric = 0;
            },
            u"Faturada kalem yok; e-Fatura / e-Arşiv en az bir kalem ister."_s },
        { "return without the returned invoice", [](ttEFaturaUBLInfo& f) { f.eftr_InvoiceTypeCode = u"IADE"_s; },
            kutuBos.arg(u"\"İade Edilen Fatura No\" ve \"İade Edilen Fatura Tarihi\" kutularını"_s) },
        { "return without its number",
            [](ttEFaturaUBLInfo& f) {
                f.eftr_InvoiceTypeCode = u"IADE"_s;
                f.eftr_IadeFaturaTarihi = u"2024-03-01"_s;
            },
            kutuBos.arg(u"\"İade Edilen Fatura No\" kutusunu"_s) },
        { "return without its date",
            [](ttEFaturaUBLInfo& f) {
                f.eftr_InvoiceTypeCode = u"IADE"_s;
                f.eftr_IadeFaturaNo = u"XYZ2024000000098"_s;
            },
            kutuBos.arg(u"\"İade Edilen Fatura Tarihi\" kutusunu"_s) },
        { "return naming a number of 9 characters", iade(u"SF-000123"_s), uzunlukHatasi(u"SF-000123"_s, 9) },
        { "return naming a number of 17 characters", iade(u"ABC20260000000012"_s),
            uzunlukHatasi(u"ABC20260000000012"_s, 17) },
        // Blanks inside count once, as GİB's rule counts them: 15 then.
        { "return naming a number of 15 characters and a double blank", iade(u"A  0000000001234"_s),
            uzunlukHatasi(u"A  0000000001234"_s, 15) },
        { "0 % VAT line without exemption code",
            [](ttEFaturaUBLInfo& f) { f.eftr_KalemList[1].eftr_KalemVergiArr = { vergi(66.67, 0, 0, u"KDV"_s, u"0015"_s) }; },
            u"2. kalemin (\"Somun\") KDV oranı %0, ama vergi istisna kodu yok; GİB %0 KDV'yi istisna kodu olmadan "
            "kabul etmez. Kalemin \"Vergi İstisna Kodu\" kutusundan bir kod seçin ya da KDV oranını düzeltin."_s },
        { "0 % VAT line of a return with a blank exemption code",
            [](ttEFaturaUBLInfo& f) {
                // A complete return reference is filled in first, so that the exemption check is
                // what refuses the document. The code is a blank and the reason has text: a reason
                // does not replace the code.
                iade(u"XYZ2024000000098"_s)(f);
                f.eftr_KalemList[0].eftr_KalemVergiArr = { istisnali(30, u" "_s, u"11/1-a Mal İhracatı"_s) };
            },
            u"1. kalemin (\"Vida\") KDV oranı %0, ama vergi istisna kodu yok; GİB %0 KDV'yi istisna kodu olmadan "
            "kabul etmez. Kalemin \"Vergi İstisna Kodu\" kutusundan bir kod seçin ya da KDV oranını düzeltin."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Tried for sending and for the preview, with the folder checked after each row.
        reddedilmeli(d.degistir, d.mesaj);
    }
}

// The neighbours of what is refused are written and pass GİB's schemas and schematron: a return
// naming a paper invoice by its 16 characters (blanks inside counted once, characters beyond
// U+FFFF as one), and exempt lines at 0 % with their code.
TEST_F(EFaturaYaziciTest, TheNeighboursOfWhatGibRefusesAreWrittenAndPassItsRules)
{
    // Sixteen is the counted length in each return. "A  00000000001234" has 17 characters, less
    // one for the double blank. The number ending beyond U+FFFF takes 17 QChars, because that last
    // character is a surrogate pair and counts once.
    const struct {
        const char* ad;
        std::function<void(ttEFaturaUBLInfo&)> degistir;
    } durumlar[] = {
        { "return of a paper invoice", iade(u"A000000000001234"_s) },
        { "return of a paper invoice, a double blank inside", iade(u"A  00000000001234"_s) },
        { "return of a paper invoice, a character beyond U+FFFF", iade(u"Ş00000000000012\U0001D7D8"_s) },
        { "exempt invoice", [](ttEFaturaUBLInfo& f) {
             f.eftr_InvoiceTypeCode = u"ISTISNA"_s;
             // Both lines have to change: one line left with its old VAT would not agree with the
             // document totals set below.
             for (ttEFtrKalemInfo& k : f.eftr_KalemList)
                 k.eftr_KalemVergiArr = { istisnali(k.eftr_TopFiyat, u"301"_s, u"11/1-a Mal İhracatı"_s) };
             // With both lines at 0 % under one code there is a single subtotal over 30 + 66.67 =
             // 96.67.
             f.eftr_VergiListArr = { istisnali(96.67, u"301"_s, u"11/1-a Mal İhracatı"_s) };
             // No tax is added, so the totals with and without tax and the amount payable are
             // equal.
             f.eftr_AltToplam = { 96.67, 96.67, 96.67, 0, 96.67 };
         } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ttEFaturaUBLInfo f = fatura();
        d.degistir(f);
        // The invoices have the same ETTN, so each file replaces the one before.
        gecerliOlmali(fnk_EFaturaDosyaYaz(f, false, false));
    }
}

TEST_F(EFaturaYaziciTest, TextXmlCannotCarryStopsTheWriteNamingTheFieldAndThePositionAndWritesNoFile)
{
    const struct {
        std::function<void(ttEFaturaUBLInfo&)> bozan;
        QString mesaj;
    } durumlar[] = {
        { [](ttEFaturaUBLInfo& f) { f.eftr_aliciInfo.ck_Unvan = u"Deniz\u0001 Gıda"_s; },
            u"\"Alıcı - Unvan\" alanının 6. karakteri (U+0001)"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_Notlar = { u"Teslimat \u001b[1m"_s }; },
            u"\"Not\" alanının 10. karakteri (U+001B)"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_KalemList[1].eftr_StokAdi = u"Som\uFFFEun"_s; },
            u"\"Kalem 2 - Stok Adı\" alanının 4. karakteri (U+FFFE)"_s },
        // A pair beyond U+FFFF is one character; the lone half after it is the third.
        { [](ttEFaturaUBLInfo& f) { f.eftr_aliciInfo.ck_Adres = u"\U0001F600 "_s + QChar(0xD83D) + u"Gül"_s; },
            u"\"Alıcı - Adres\" alanının 3. karakteri (U+D83D)"_s },
        { [](ttEFaturaUBLInfo& f) { f.eftr_gonderenInfo.ck_VergiD = u"Kavak\u001flıdere"_s; },
            u"\"Firma - Vergi Dairesi\" alanının 6. karakteri (U+001F)"_s },
        // A field the user does not type by that name is named by its path.
        { [](ttEFaturaUBLInfo& f) { f.eftr_KalemList[0].eftr_BirimKodu = u"C6\u00072"_s; },
            u"\"InvoiceLine/InvoicedQuantity/unitCode\" alanının 3. karakteri (U+0007)"_s },
    };
    // The ending is the same for each row, so the table holds just the field, the position and the
    // code point.
    for (const auto& d : durumlar)
        reddedilmeli(d.bozan, d.mesaj + u" e-belgeye yazılamaz; o karakteri silip yeniden deneyin."_s);
    // Tab, line feed and carriage return, and characters beyond U+FFFF, are written as typed.
    ttEFaturaUBLInfo f = fatura();
    f.eftr_Notlar = { u"a\tb\nc \U0001F600"_s };
    // agac trims only the ends of a text, so the tab and the line feed inside the note show up
    // here as they were read.
    EXPECT_TRUE(agac(fnk_EFaturaXml(f, false, false, {})).contains(u"/Invoice/cbc:Note = a\tb\nc \U0001F600"_s));
}

TEST_F(EFaturaYaziciTest, AForeignCurrencyInvoiceCarriesTheRateNoteAndTheExchangeRate)
{
    // The same invoice in lira is the counter-example: neither a rate note nor an exchange rate
    // element.
    const QStringList tl = agac(fnk_EFaturaXml(fatura(), false, false, {}));
    EXPECT_TRUE(tl.filter(u"DÖVİZ KURU"_s).isEmpty());
    EXPECT_TRUE(satirlariBul(tl, u"/Invoice/cac:PricingExchangeRate"_s).isEmpty());

    ttEFaturaUBLInfo f = fatura();
    f.eftr_PBK = u"USD"_s;
    // Source currency, target currency and rate, which come back in that order in the
    // PricingExchangeRate element below.
    f.eftr_dovizInfo = { u"USD"_s, u"TRY"_s, 32.45 };
    const QStringList usd = agac(fnk_EFaturaXml(f, false, false, {}));
    // The order of the notes matters: the amount in words, then the rate, then the user's own
    // note.
    EXPECT_EQ(satirlariBul(usd, u"/Invoice/cbc:Note"_s),
        (QStringList { u"/Invoice/cbc:Note = YALNIZ Yüzelli TL"_s, u"/Invoice/cbc:Note = DÖVİZ KURU : 1USD=32.45 TRY"_s,
            u"/Invoice/cbc:Note = Teşekkür ederiz."_s }));
    EXPECT_EQ(ac(satirlariBul(usd, u"/Invoice/cac:PricingExchangeRate"_s)),
        ac({ u"/Invoice/cac:PricingExchangeRate"_s, u"/Invoice/cac:PricingExchangeRate/cbc:SourceCurrencyCode = USD"_s,
            u"/Invoice/cac:PricingExchangeRate/cbc:TargetCurrencyCode = TRY"_s,
            u"/Invoice/cac:PricingExchangeRate/cbc:CalculationRate = 32.45"_s }));
    EXPECT_TRUE(usd.contains(u"/Invoice/cbc:DocumentCurrencyCode = USD"_s));
    // Nothing is converted: the figure is still 109.34 and just its currency changes to USD.
    EXPECT_TRUE(usd.contains(u"/Invoice/cac:LegalMonetaryTotal/cbc:PayableAmount [currencyID=USD] = 109.34"_s));
    EXPECT_TRUE(usd.contains(u"/Invoice/cac:InvoiceLine/cac:Price/cbc:PriceAmount [currencyID=USD] = 40"_s));
}

TEST_F(EFaturaYaziciTest, VatAndAdditionalTaxesMakeOneTaxTotalAndWithholdingItsOwn)
{
    ttEFaturaUBLInfo f = fatura();
    f.eftr_InvoiceTypeCode = u"TEVKIFAT"_s;
    // A second VAT subtotal at 0 %. It adds nothing to the sum but must appear with its exemption
    // code and reason.
    ttEFtrVergiInfo istisna = vergi(50, 0, 0, u"KDV"_s, u"0015"_s);
    istisna.ev_TaxExemptionReasonCode = u"301"_s;
    istisna.ev_TaxExemptionReason = u"11/1-a Mal ihracatı"_s;
    f.eftr_VergiListArr = { vergi(30, 6, 20, u"KDV"_s, u"0015"_s), istisna };
    f.eftr_DigerVergiListArr = { vergi(30, 0.75, 25, u"ÖTV 1. LİSTE"_s, u"0071"_s) };
    // 70 % of the 6 VAT is 4.2. It goes to an element of its own and is not taken off the tax
    // total.
    f.eftr_TevkifatListArr = { vergi(6, 4.2, 70, u"KDV TEVKİFAT"_s, u"603"_s) };
    f.eftr_KalemList[0].eftr_DigerKalemVergiArr = f.eftr_DigerVergiListArr;
    const QStringList t = agac(fnk_EFaturaXml(f, false, false, {}));

    const QString v = u"/Invoice/cac:TaxTotal"_s;
    // 6 + 0 + 0.75 = 6.75 in one TaxTotal with three subtotals, the VAT ones first and the
    // additional tax after them.
    EXPECT_EQ(ac(satirlariBul(t, v)),
        ac({ v, v + u"/cbc:TaxAmount [currencyID=TRY] = 6.75"_s, v + u"/cac:TaxSubtotal"_s,
            v + u"/cac:TaxSubtotal/cbc:TaxableAmount [currencyID=TRY] = 30"_s,
            v + u"/cac:TaxSubtotal/cbc:TaxAmount [currencyID=TRY] = 6"_s, v + u"/cac:TaxSubtotal/cbc:Percent = 20"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory"_s, v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:Name = KDV"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode = 0015"_s, v + u"/cac:TaxSubtotal"_s,
            v + u"/cac:TaxSubtotal/cbc:TaxableAmount [currencyID=TRY] = 50"_s,
            v + u"/cac:TaxSubtotal/cbc:TaxAmount [currencyID=TRY] = 0"_s, v + u"/cac:TaxSubtotal/cbc:Percent = 0"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReasonCode = 301"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReason = 11/1-a Mal ihracatı"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:Name = KDV"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode = 0015"_s, v + u"/cac:TaxSubtotal"_s,
            v + u"/cac:TaxSubtotal/cbc:TaxableAmount [currencyID=TRY] = 30"_s,
            v + u"/cac:TaxSubtotal/cbc:TaxAmount [currencyID=TRY] = 0.75"_s, v + u"/cac:TaxSubtotal/cbc:Percent = 25"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory"_s, v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:Name = ÖTV 1. LİSTE"_s,
            v + u"/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode = 0071"_s }));
    // The anchors keep out child elements, so this shows there is exactly one of each and that
    // withholding follows the taxes.
    EXPECT_EQ(t.filter(QRegularExpression(u"^/Invoice/cac:(Withholding)?TaxTotal$"_s)),
        (QStringList { v, u"/Invoice/cac:WithholdingTaxTotal"_s }));
    EXPECT_TRUE(t.contains(u"/Invoice/cac:WithholdingTaxTotal/cbc:TaxAmount [currencyID=TRY] = 4.2"_s));

    // The first line's VAT and additional tax are merged the same way in the line.
    const QStringList satir = satirlariBul(t, u"/Invoice/cac:InvoiceLine/cac:TaxTotal/cbc:TaxAmount"_s);
    // 6 + 0.75 in the first line; the second has just its VAT of 6.666…, rounded to 6.67.
    EXPECT_EQ(satir,
        (QStringList { u"/Invoice/cac:InvoiceLine/cac:TaxTotal/cbc:TaxAmount [currencyID=TRY] = 6.75"_s,
            u"/Invoice/cac:InvoiceLine/cac:TaxTotal/cbc:TaxAmount [currencyID=TRY] = 6.67"_s }));

    // The total is the sum of the subtotals as written, not of the unrounded amounts.
    f.eftr_VergiListArr = { vergi(0.05, 0.005, 10, u"KDV"_s, u"0015"_s) };
    // Two amounts of 0.005 are each written as 0.01, so the total must be 0.02. Adding first and
    // rounding afterwards would give 0.01, which does not match the subtotals a reader sees.
    f.eftr_DigerVergiListArr = { vergi(0.05, 0.005, 10, u"ÖTV 1. LİSTE"_s, u"0071"_s) };
    EXPECT_EQ(satirlariBul(agac(fnk_EFaturaXml(f, false, false, {})), v + u"/cbc:TaxAmount"_s),
        QStringList { v + u"/cbc:TaxAmount [currencyID=TRY] = 0.02"_s });

    // No taxes at all: no tax total.
    f.eftr_VergiListArr.clear();
    f.eftr_DigerVergiListArr.clear();
    // The lines keep their taxes; only the document's lists are emptied, and the pattern below
    // covers withholding too.
    f.eftr_TevkifatListArr.clear();
    EXPECT_TRUE(agac(fnk_EFaturaXml(f, false, false, {}))
                    .filter(QRegularExpression(u"^/Invoice/cac:\\w*TaxTotal$"_s))
                    .isEmpty());
}

TEST_F(EFaturaYaziciTest, TheStylesheetIsEmbeddedInTheDocumentSentAndNamedInThePreviewThatIsNotRaw)
{
    const QString onizlemeXslt = stilYolu(u"efatura-temp.xslt"_s);
    // onizleme and ham are passed to the writer, talimat and ek are what must result: the
    // stylesheet instruction and the embedded stylesheet. A sent document embeds the stylesheet
    // whether raw or not, a normal preview has just the instruction, and a raw preview has
    // neither.
    const struct {
        bool onizleme;
        bool ham;
        bool talimat;
        bool ek;
    } durumlar[] = {
        { false, false, false, true }, // sent
        { false, true, false, true }, { true, false, true, false }, // preview
        { true, true, false, false }, // raw preview
    };
    for (const auto& d : durumlar) {
        const QStringList t = agac(fnk_EFaturaXml(fatura(), d.onizleme, d.ham, onizlemeXslt));
        const QString durum = u"önizleme %1 ham %2"_s.arg(d.onizleme).arg(d.ham);
        // The instruction has to stand before the root element, so it is the first line of the
        // tree.
        EXPECT_EQ(t.first().startsWith(u"?xml-stylesheet"_s), d.talimat) << durum.toStdString();
        if (d.talimat) {
            EXPECT_EQ(t.first(), u"?xml-stylesheet type=\"text/xsl\" href=\""_s + onizlemeXslt + u'"');
        }
        EXPECT_EQ(!satirlariBul(t, u"/Invoice/cac:AdditionalDocumentReference"_s).isEmpty(), d.ek)
            << durum.toStdString();
    }
    // Missing stylesheet files only leave out what they would give.
    ttEFaturaUBLInfo f = fatura();
    f.eftr_XLST_FileName = stilYolu(u"yok.xslt"_s);
    EXPECT_TRUE(satirlariBul(agac(fnk_EFaturaXml(f, false, false, {})), u"/Invoice/cac:AdditionalDocumentReference"_s)
                    .isEmpty());
    // Without the instruction the tree begins with the root, which shows that a missing stylesheet
    // does not stop the preview.
    EXPECT_FALSE(agac(fnk_EFaturaXml(f, true, false, stilYolu(u"yok.xslt"_s))).first().startsWith(u'?'));
}

TEST_F(EFaturaYaziciTest, ThePreviewFileReplacesTheOlderOneAndNamesTheSkinsPreviewStylesheet)
{
    QFile eski(AktifDizin.dir_userDataSirket_temp + kEttn + u".xml"_s);
    ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
    // Deliberately long: if the writer overwrote the start without cutting the file, the remaining
    // x characters would follow the root element and agac would report an error.
    eski.write(QByteArray(100000, 'x'));
    eski.close();
    const QString yol = fnk_EFaturaDosyaYaz(fatura(), true, false);
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList t = agac(f.readAll());
    EXPECT_EQ(t.first(), u"?xml-stylesheet type=\"text/xsl\" href=\""_s + stilYolu(u"efatura-temp.xslt"_s) + u'"');
    // The preview uses the name of the sent file, so the old file is replaced and no second one
    // appears.
    EXPECT_EQ(tempDosyalari(), QStringList { kEttn + u".xml"_s });
}

// The samples stored through the program's own routines, gathered and written as the send dialog
// asks for them.
class EFaturaYaziciDbTest : public FaturaBaslikDbTest {
protected:
    void SetUp() override
    {
        FaturaBaslikDbTest::SetUp();
        fnk_OrnekSirketKartiAc();
        // The folders are redirected last, once the database and the company card are ready, and
        // put back first in TearDown. That is why they are held by pointer here and not inherited
        // as in the other fixture.
        m_klasorler = std::make_unique<YaziciKlasorleri>();
    }
    void TearDown() override
    {
        m_klasorler.reset();
        FaturaBaslikDbTest::TearDown();
    }
    std::unique_ptr<YaziciKlasorleri> m_klasorler;
};

// A sample's tree with what changes from run to run named: its ETTN, the time of day, and each
// date as its distance in days from the invoice's date ("{TARIH}", "{TARIH+30}", "{TARIH-2}").
QStringList ornekAgaci(QStringList satirlar, const QString& ettn)
{
    const QString tarihSatiri = u"/Invoice/cbc:IssueDate = "_s;
    const QStringList tarihler = satirlariBul(satirlar, tarihSatiri);
    // value(0) gives an empty text when there is no issue date, which leads to an invalid date and
    // a failed expectation where indexing would crash.
    const QDate tarih = QDate::fromString(tarihler.value(0).mid(tarihSatiri.size()), Qt::ISODate);
    EXPECT_TRUE(tarih.isValid());
    static const QRegularExpression gun(u"\\b\\d{4}-\\d{2}-\\d{2}\\b"_s);
    static const QRegularExpression saat(u"\\b\\d{2}:\\d{2}:\\d{2}\\b"_s);
    for (QString& s : satirlar) {
        // Ignores case, so the ETTN is found whether the document writes it in capitals or not.
        s.replace(ettn, u"{ETTN}"_s, Qt::CaseInsensitive);
        s.replace(saat, u"{SAAT}"_s);
        // The line is built anew from the pieces between the dates, because replacing in place
        // would shift the positions of the matches still to come.
        QString yeni;
        qsizetype son = 0;
        for (const QRegularExpressionMatch& m : gun.globalMatch(s)) {
            // With an invoice date of 2024-03-15, 2024-04-14 is 30 days on and becomes {TARIH+30},
            // 2024-03-13 becomes {TARIH-2}, and the date itself {TARIH}.
            const qint64 fark = tarih.daysTo(QDate::fromString(m.captured(), Qt::ISODate));
            yeni += s.mid(son, m.capturedStart() - son) + u"{TARIH"_s
                + (fark == 0 ? QString() : (fark > 0 ? u"+"_s : u"-"_s) + QString::number(std::abs(fark))) + u'}';
            son = m.capturedEnd();
        }
        // Adds what follows the last date; a line without a date comes out unchanged.
        s = yeni + s.mid(son);
    }
    return satirlar;
}

TEST_F(EFaturaYaziciDbTest, EverySampleInvoiceIsWrittenUnderItsEttnPassesTheChecksAndIsItsGoldenTree)
{
    const struct {
        TOrnekFatura tur;
        QString altin;
    } ornekler[] = {
        { TOrnekFatura::TryIskontolu, u"efatura-try-iskontolu.txt"_s },
        { TOrnekFatura::UsdTevkifatli, u"efatura-usd-tevkifatli.txt"_s },
        { TOrnekFatura::Istisnali, u"efatura-istisnali.txt"_s },
        { TOrnekFatura::TcknBirlesik, u"efatura-tckn-birlesik.txt"_s },
        { TOrnekFatura::EArsiv, u"efatura-earsiv.txt"_s },
    };
    for (const auto& o : ornekler) {
        SCOPED_TRACE(o.altin.toStdString());
        ttEftrGonderInfo g;
        g.vFaturaID = fnk_OrnekFatura(o.tur);
        ASSERT_GT(g.vFaturaID, 0);
        // The ETTN is read from the stored header, since it differs from run to run and is needed
        // both for the expected path and to mask the tree.
        const QString ettn = baslikDegeri(g.vFaturaID, u"EFATURA_ETTN"_s).toString();
        const QString yol = fnk_EFatura(g);
        EXPECT_EQ(yol, AktifDizin.dir_userDataSirket_temp + ettn + u".xml"_s);
        gecerliOlmali(yol);

        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList t = agac(f.readAll());
        // The amount payable is the net the posting core stored.
        EXPECT_EQ(satirlariBul(t, u"/Invoice/cac:LegalMonetaryTotal/cbc:PayableAmount"_s).value(0).section(u" = "_s, 1),
            fnk_UBLSayi(2, baslikDegeri(g.vFaturaID, u"CALC_NETTUTAR"_s).toDouble()));
        // Masked before the comparison; otherwise a golden file would hold for a single run.
        altinAgacOlmali(ornekAgaci(t, ettn), o.altin);
    }
}

// "quantity|price|allowance|amount|VAT base|VAT" per line, as written.
QStringList satirOzetleri(const QStringList& t)
{
    const QString p = u"/Invoice/cac:InvoiceLine"_s;
    const QStringList alanlar = { p + u"/cbc:InvoicedQuantity"_s, p + u"/cac:Price/cbc:PriceAmount"_s,
        p + u"/cac:AllowanceCharge/cbc:Amount"_s, p + u"/cbc:LineExtensionAmount"_s,
        p + u"/cac:TaxTotal/cac:TaxSubtotal/cbc:TaxableAmount"_s, p + u"/cac:TaxTotal/cac:TaxSubtotal/cbc:TaxAmount"_s };
    QStringList ozetler;
    QStringList ozet;
    for (const QString& s : t) {
        // The InvoiceLine element has neither attributes nor text, so its line is exactly the
        // path. It starts a summary of six empty fields, and a field not found stays empty, such
        // as the allowance in "1|1000||1000|1075|215".
        if (s == p) {
            ozet = QStringList(alanlar.size());
            ozetler << QString();
        }
        // The blank after the path stops a match on a longer element name. Lines before the first
        // InvoiceLine are passed over because there is no summary yet.
        for (qsizetype i = 0; i < alanlar.size(); ++i)
            if (!ozetler.isEmpty() && s.startsWith(alanlar[i] + u' ') && ozet[i].isEmpty())
                ozet[i] = s.section(u" = "_s, 1); // the first subtotal is the VAT
        if (!ozetler.isEmpty())
            ozetler.last() = ozet.join(u'|');
    }
    return ozetler;
}

// "amount|allowance|without taxes|with taxes|payable" of the document.
QString belgeOzeti(const QStringList& t)
{
    // A missing amount leaves an empty field between the bars, so it shows in the comparison.
    QStringList ozet;
    for (const QString& ad : { u"LineExtensionAmount"_s, u"AllowanceTotalAmount"_s, u"TaxExclusiveAmount"_s,
             u"TaxInclusiveAmount"_s, u"PayableAmount"_s })
        ozet << satirlariBul(t, u"/Invoice/cac:LegalMonetaryTotal/cbc:"_s + ad).value(0).section(u" = "_s, 1);
    return ozet.join(u'|');
}

TEST_F(EFaturaYaziciDbTest, EachLineIsQuantityTimesPriceLessItsAllowanceAndTheTotalsAreTheLinesSums)
{
    const struct {
        const char* ad;
        std::function<QList<TOrnekKalem>()> kalemler;
        // A percentage: 7.5 on 1000 adds 75 to the VAT base, making 1075. VAT at 20 % is 215, and
        // 1000 + 75 + 215 = 1290 is payable, while the line amount stays 1000.
        double matrahaEklenen;
        QStringList satirlar;
        QString belge;
    } durumlar[] = {
        // The added tax is in the VAT base and in the tax total, not in the line's amount.
        { "matraha eklenen vergi", [] { return QList<TOrnekKalem> { { fnk_OrnekStokKarti(u"Parfüm"_s), 1, 1000 } }; },
            7.5, { u"1|1000||1000|1075|215"_s }, u"1000|0|1000|1290|1290"_s },
        // 10,00 with VAT less 5 %: the base 7,92 is taken out of the total 9,50; the allowance is
        // what the price leaves above it.
        { "KDV dahil fiyat ve iskonto",
            [] {
                TOrnekKalem k { fnk_OrnekStokKarti(u"Sabun"_s), 1, 10, 20, 5 };
                // The price of 10 contains 20 % VAT, so 10 / 1.2 = 8.33333333 is written. 9.50 /
                // 1.2 gives the base 7.92, the VAT is 9.50 - 7.92 = 1.58, and the allowance 8.33 -
                // 7.92 = 0.41.
                k.kdvDahil = true;
                return QList<TOrnekKalem> { k };
            },
            0, { u"1|8.33333333|0.41|7.92|7.92|1.58"_s }, u"8.33|0.41|7.92|9.5|9.5"_s },
        { "üç ondalık miktar, altı ondalık fiyat",
            [] {
                const int kg = fnk_OrnekStokKarti(u"Safran"_s, u"KGM"_s);
                return QList<TOrnekKalem> { { kg, 2.125, 0.123456 }, { kg, 1000, 0.123456 },
                    { fnk_OrnekStokKarti(u"Vida"_s), 12, 12.375833 }, { kg, 7.33, 16.666667, 20, 15 } };
            },
            0,
            { u"2.125|0.123456||0.26|0.26|0.05"_s, u"1000|0.123456||123.46|123.46|24.69"_s,
                u"12|12.375833||148.51|148.51|29.7"_s, u"7.33|16.666667|18.33|103.84|103.84|20.77"_s },
            u"394.4|18.33|376.07|451.28|451.28"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ttEftrGonderInfo g;
        g.vFaturaID = fnk_OrnekKalemliFatura(d.kalemler(), d.matrahaEklenen);
        ASSERT_GT(g.vFaturaID, 0);
        const QString yol = fnk_EFatura(g);
        gecerliOlmali(yol);
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList t = agac(f.readAll());
        EXPECT_EQ(satirOzetleri(t), d.satirlar);
        EXPECT_EQ(belgeOzeti(t), d.belge);
        // Ties the document to the database as well: the expected text above could agree with the
        // file while the stored net differed.
        EXPECT_EQ(belgeOzeti(t).section(u'|', -1), fnk_UBLSayi(2, baslikDegeri(g.vFaturaID, u"CALC_NETTUTAR"_s).toDouble()));
    }
}

TEST_F(EFaturaYaziciDbTest, AnInvoiceTheGatheringRefusesLeavesNoFile)
{
    ttEftrGonderInfo g;
    // An id that no invoice has, so the gathering step fails before anything is written.
    g.vFaturaID = 999999;
    EXPECT_THROW(fnk_EFatura(g), TUblHatasi);
    EXPECT_TRUE(m_klasorler->tempDosyalari().isEmpty());

    // A stored net its lines do not come to (a header left behind its lines) is not declared.
    g.vFaturaID = fnk_OrnekFatura(TOrnekFatura::EArsiv);
    ASSERT_GT(g.vFaturaID, 0);
    // Changed by plain SQL, past the routines that would recalculate it, so the header is 0.01
    // above its lines. That one kuruş is enough for a refusal.
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET CALC_NETTUTAR=2040.01 WHERE FATURAID=?"_s, { g.vFaturaID });
    try {
        fnk_EFatura(g);
        ADD_FAILURE() << "yazıldı";
    } catch (const TUblHatasi& e) {
        EXPECT_EQ(e.mesaj(),
            u"Faturanın kayıtlı net tutarı (2.040,01), kalemlerinin tutar ve vergilerinden çıkan toplamla (2.040,00) "
            "kuruşu kuruşuna tutmuyor; e-fatura oluşturulmadı. Faturayı açıp yeniden kaydedin."_s);
    }
    EXPECT_TRUE(m_klasorler->tempDosyalari().isEmpty());
}

// The sample sale made the kind asked, through the form's kind change; its FATURAID.
int turuDegismisOrnek(int islemKodu, bool iade)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::EArsiv);
    db::Dataset b;
    fnk_FaturaBaslikAc(b, id);
    b.edit();
    // Gives 0 when the sample could not be made or the change of kind was turned down; callers
    // check for a positive id. Code 1 makes a purchase and 0 a sale, and iade turns either into
    // its return, so 0 with iade is a return to a supplier.
    return id > 0 && fnk_FaturaTuruDegistir(b, islemKodu, iade) ? id : 0;
}

// Stores the header columns through the header store, as the form's "KAYDET" does.
bool baslikYaz(int id, const QVariantMap& kolonlar)
{
    db::Dataset b;
    fnk_FaturaBaslikAc(b, id);
    b.edit();
    // Sets just the columns named in the map; the rest of the header keeps its stored values.
    for (auto it = kolonlar.begin(); it != kolonlar.end(); ++it)
        b.fieldByName(it.key())->setValue(it.value());
    return fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ"_s);
}

TEST_F(EFaturaYaziciDbTest, AReturnToASupplierIsWrittenWithTheInvoiceItReturnsAndPassesTheChecks)
{
    // A return has to work under the e-invoice profile and under the e-archive one.
    for (const QString& senaryo : { u"TEMELFATURA"_s, u"EARSIVFATURA"_s }) {
        SCOPED_TRACE(senaryo.toStdString());
        ttEftrGonderInfo g;
        g.vFaturaID = turuDegismisOrnek(0, true);
        ASSERT_GT(g.vFaturaID, 0);
        // The number is stored with a blank in front and in small letters, as a user may type it,
        // and is expected as GIB2026000000042 in the file. The date is ten days before today,
        // which is the invoice's date, so it reads {TARIH-10} after masking.
        ASSERT_TRUE(baslikYaz(g.vFaturaID,
            { { u"EFATURA_SENARYO"_s, senaryo }, { u"EFATURA_FATURATIPKODU"_s, u"IADE"_s },
                { u"IADE_FATURANO"_s, u" gib2026000000042"_s },
                { u"IADE_FATURATARIHI"_s, QDate::currentDate().addDays(-10).startOfDay() } }));
        const QString yol = fnk_EFatura(g);
        gecerliOlmali(yol);
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList t = ornekAgaci(agac(f.readAll()), baslikDegeri(g.vFaturaID, u"EFATURA_ETTN"_s).toString());
        const QString r = u"/Invoice/cac:BillingReference/cac:InvoiceDocumentReference/"_s;
        EXPECT_EQ(ac(satirlariBul(t, r)),
            ac({ r + u"cbc:ID = GIB2026000000042"_s, r + u"cbc:IssueDate = {TARIH-10}"_s,
                r + u"cbc:DocumentTypeCode = IADE"_s }));
        // Clears the folder before the next scenario makes its own invoice.
        QFile::remove(yol);
    }
}

TEST_F(EFaturaYaziciDbTest, AnInvoiceTheCompanyDoesNotIssueOrWithoutLinesIsRefusedAndLeavesNoFile)
{
    const QString baskasinin = u"Bu bir %1 FATURASI: faturayı karşı taraf keser, şirket değil; e-Fatura / e-Arşiv "
                               "olarak gönderilemez.\rŞirketin gönderdiği faturalar SATIŞ FATURASI ve ALIŞ İADE "
                               "FATURASI'dır."_s;
    const struct {
        const char* ad;
        // Prepares an invoice in the database and gives its id, or 0 when the preparation itself
        // failed, which the ASSERT in the loop reports apart from the refusal being tested.
        std::function<int()> hazirla;
        QString mesaj;
    } durumlar[] = {
        { "purchase", [] { return turuDegismisOrnek(1, false); }, baskasinin.arg(u"ALIŞ"_s) },
        { "the customer's return", [] { return turuDegismisOrnek(1, true); }, baskasinin.arg(u"SATIŞ İADE"_s) },
        { "no live lines",
            [] {
                const int id = fnk_OrnekFatura(TOrnekFatura::EArsiv);
                // The lines stay in the table and are only flagged as deleted, so the gathering
                // step has to leave flagged lines out to find the invoice empty.
                conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE FATURAID=? AND HAREKETTURKODU=3"_s, { id });
                // Recalculates the header after the lines are gone. Otherwise the stored net would
                // no longer match the lines, and the refusal could come from that difference
                // instead of the missing lines.
                return fnk_FaturaHesapZinciri(id) ? id : 0;
            },
            u"Faturada kalem yok; e-Fatura / e-Arşiv en az bir kalem ister."_s },
        { "a return to a supplier typed IADE without the invoice it returns",
            [] {
                const int id = turuDegismisOrnek(0, true);
                // Only the type is set to IADE. The boxes for the returned invoice stay empty, so
                // the message has to name both of them.
                return baslikYaz(id, { { u"EFATURA_FATURATIPKODU"_s, u"IADE"_s } }) ? id : 0;
            },
            u"İade faturası iade edilen faturayı bildirmeden gönderilemez.\rFaturanın \"Fatura Bilgileri\" "
            "sayfasında \"İade Edilen Fatura No\" ve \"İade Edilen Fatura Tarihi\" kutularını doldurun."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ttEftrGonderInfo g;
        g.vFaturaID = d.hazirla();
        ASSERT_GT(g.vFaturaID, 0);
        for (const bool onizleme : { false, true }) {
            // The same request object is used for sending and then for the preview, and both must
            // be refused with the same message.
            g.vOnizleme = onizleme;
            try {
                fnk_EFatura(g);
                ADD_FAILURE() << "written";
            } catch (const TUblHatasi& e) {
                EXPECT_EQ(e.mesaj(), d.mesaj);
            }
        }
        EXPECT_TRUE(m_klasorler->tempDosyalari().isEmpty());
    }
}

} // namespace
