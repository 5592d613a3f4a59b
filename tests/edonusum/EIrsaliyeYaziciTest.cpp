// The UBL-TR despatch writer: the documents of a full and a minimal note against their golden
// trees, the preview's stylesheet instruction, the errors that stop a write (and leave no file),
// the lines it finds, the optional elements' thresholds and the note's own currency.
#include "belge/IrsaliyeTestSupport.h"

#include "core/posting/HareketTuru.h"
#include "edonusum/ubl/EIrsaliyeXMLFonk.h"
#include "edonusum/ubl/UblOrtak.h"
#include "support/EIrsaliyeOrnekSupport.h"
#include "support/UblDogrulama.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <functional>

namespace {

// The namespaces as their keys, so that the trees hold no URI.
QString isimAlanlariniKisalt_EIrsaliyeYazici(QString metin)
{
    // The names are both the lookup keys of fnk_UblIsimAlani and the text put in place of the URI,
    // so the cac URI becomes {UblCac}. Text that holds none of these URIs comes back as it was.
    for (const char16_t* ad :
        { u"UblIrsaliye", u"UblCac", u"UblCbc", u"UblExt", u"XmlImza", u"XmlSemaOrnegi", u"Xades", u"YerTutucu" }) {
        const QString anahtar = QString::fromUtf16(ad);
        metin.replace(fnk_UblIsimAlani(anahtar), u'{' + anahtar + u'}');
    }
    return metin;
}

// A document as one line per element: its path, its namespace declarations and attributes
// (sorted), and " = text" for an element without children. The embedded stylesheet is shown
// decoded; the time of writing is left out.
QStringList belgeAgaci_EIrsaliyeYazici(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    // yol and cocuklu are two stacks of equal depth: the names of the open elements, and whether
    // each has had a child element. They must be pushed and popped together, since the end tag
    // reads the last entry of both.
    QStringList yol, satirlar;
    QList<bool> cocuklu;
    QString metin;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // The parent is marked before the new element is pushed; after the push, last() would
            // be the new element itself.
            if (!cocuklu.isEmpty())
                cocuklu.last() = true;
            yol << r.qualifiedName().toString();
            cocuklu << false;
            // One buffer serves all depths, so it is emptied at each start and end tag. Text
            // standing before or between child elements is therefore dropped, and an element with
            // children shows none.
            metin.clear();
            QStringList nitelikler;
            for (const QXmlStreamNamespaceDeclaration& n : r.namespaceDeclarations())
                nitelikler << (n.prefix().isEmpty() ? u"xmlns"_s : u"xmlns:"_s + n.prefix().toString()) + u'='
                        + isimAlanlariniKisalt_EIrsaliyeYazici(n.namespaceUri().toString());
            // Attribute values are shortened as well as declarations, because a value such as a
            // schema location can hold a namespace URI too.
            for (const QXmlStreamAttribute& a : r.attributes())
                nitelikler << a.qualifiedName().toString() + u'='
                        + isimAlanlariniKisalt_EIrsaliyeYazici(a.value().toString());
            // The order of attributes and declarations means nothing in XML, so it is fixed here;
            // otherwise a mere change of order would break the golden comparison.
            nitelikler.sort();
            // The line is added at the start tag, which puts parents before their children in
            // document order. The value is not known yet and is appended at the end tag.
            satirlar << yol.join(u'/') + (nitelikler.isEmpty() ? QString() : u" ["_s + nitelikler.join(u", "_s) + u']');
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // The reader may hand over one text in several pieces, hence the appending. Pieces of
            // pure white space, such as indentation between elements, are skipped.
            metin += r.text();
        } else if (r.isEndElement()) {
            // The depth of 2 means directly under the root, so an IssueTime deeper in the document
            // keeps its line and is compared.
            const bool gizli = yol.last() == u"cbc:IssueTime"_s && yol.size() == 2;
            // The last line is this element's own as long as it has no children, so removing it
            // takes nothing else away.
            if (gizli)
                satirlar.removeLast();
            else if (!cocuklu.last()) {
                // Decoding lets the golden tree show the stylesheet as readable text. A childless
                // element without text still gets its " = ", with nothing after it.
                if (yol.last() == u"cbc:EmbeddedDocumentBinaryObject"_s)
                    metin = QString::fromUtf8(QByteArray::fromBase64(metin.toLatin1()));
                satirlar.last() += u" = "_s + metin;
            }
            // Both stacks go back to the parent here, after the checks above that need the closing
            // element's name and flag.
            yol.removeLast();
            cocuklu.removeLast();
            metin.clear();
        }
    }
    // A parse error also ends the loop, so without this line a broken document would look like a
    // short but valid tree. With it, the golden comparison fails and names the reason.
    if (r.hasError())
        satirlar << u"XML HATASI: "_s + r.errorString();
    return satirlar;
}

// A file that cannot be opened gives the same empty result as an empty file, so callers must check
// for emptiness where the difference matters.
QByteArray dosyaIcerigi_EIrsaliyeYazici(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with tests/data/ubltr/golden/<ad>; ZELVO_GOLDEN_YAZ=1 writes the file instead.
void altinAgacla_EIrsaliyeYazici(const QStringList& agac, const QString& ad)
{
    const QString yol = QStringLiteral(ZELVO_SOURCE_DIR) + u"/tests/data/ubltr/golden/"_s + ad;
    // Presence alone counts, whatever the value: ZELVO_GOLDEN_YAZ=0 writes as well. Nothing is
    // compared in such a run, so the variable must be unset for a real test.
    if (qEnvironmentVariableIsSet("ZELVO_GOLDEN_YAZ")) {
        QDir().mkpath(QFileInfo(yol).path());
        QFile f(yol);
        // A fatal assertion leaves just this helper, not the calling test, and needs a function
        // returning void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((agac.join(u'\n') + u'\n').toUtf8());
        return;
    }
    // Skipping empty parts drops the piece after the final newline. A value with a line break
    // inside would come back as two entries and could not match, so text shown in a golden tree
    // must stay on one line, as the tests' stylesheet does.
    const QStringList beklenen = QString::fromUtf8(dosyaIcerigi_EIrsaliyeYazici(yol)).split(u'\n', Qt::SkipEmptyParts);
    // A missing or empty golden file fails here with its path, instead of as a long list of
    // differences.
    ASSERT_FALSE(beklenen.isEmpty()) << yol.toStdString();
    EXPECT_EQ(agac, beklenen);
}

// A small stylesheet of the tests' own.
const QByteArray kStil_EIrsaliyeYazici
    = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\">İRSALİYE</xsl:template></xsl:stylesheet>";

// Each test starts with an opened sample company and no hooks installed. Stylesheets are left to
// the tests that need one, because its presence changes both the gathered path and the document.
class EIrsaliyeYaziciTest : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        // The hooks are copied before they are cleared. kancalar() gives access to shared state,
        // so the clearing reaches code outside this fixture until TearDown puts the copy back.
        m_kancalar = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar() = {}; // the stock limit warning would be modal
        fnk_SirketDizinleriHazirla(AktifTabloOnEki);
        fnk_OrnekSirketAc();
    }
    void TearDown() override
    {
        TfonkKontrol::kancalar() = m_kancalar;
        IrsaliyeTest::TearDown();
    }

    // The path is built at each call, so it follows the directories that AktifDizin holds at that
    // moment.
    static QString stilYolu() { return AktifDizin.dir_Skin + u"e-fatura/eirsaliye-default.xslt"_s; }
    static void stilKoy()
    {
        QDir().mkpath(AktifDizin.dir_Skin + u"e-fatura"_s);
        // The file is closed when f leaves scope, so the stylesheet is fully on disk before a test
        // gathers or writes a note.
        QFile f(stilYolu());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStil_EIrsaliyeYazici);
    }
    // QDir sorts by name unless told otherwise, so tests may compare the result with a list in a
    // fixed order.
    static QStringList geciciDosyalar() { return QDir(AktifDizin.dir_userDataSirket_temp).entryList(QDir::Files); }
    // The two switches are set before the gathering, so that it and the later write work from the
    // same choices. The note is read from the database anew at each call, which lets a test change
    // rows and gather again.
    static eirsaliye::ttEIrsaliyeInfo topla(int id, bool tutarlar = false, bool onizleme = false)
    {
        eirsaliye::ttEIrsaliyeInfo info;
        info.eirs_tutarlariGoster = tutarlar;
        info.eirs_Preview = onizleme;
        fnk_EIrsaliyeBilgiTopla(id, info);
        return info;
    }
    // The tree of the written note; the file's path in `yol`.
    static QStringList yazilanAgac(const eirsaliye::ttEIrsaliyeInfo& info, QString* yol = nullptr)
    {
        // The tree is built from the file read back from disk, not from memory, so it shows what
        // was really stored. A refused write throws TUblHatasi from here, and then yol stays
        // untouched.
        const QString dosya = fnk_EIrsaliyeXML(info);
        if (yol)
            *yol = dosya;
        return belgeAgaci_EIrsaliyeYazici(dosyaIcerigi_EIrsaliyeYazici(dosya));
    }
    // The whole line must match, attributes and value included, for example "... [schemeID=VKN] =
    // 9876543210".
    static bool iceriyor(const QStringList& agac, const QString& satir) { return agac.contains(satir); }
    // A prefix finds the element with any attributes or value, and everything below it. It would
    // also find a sibling whose name merely begins the same way.
    static bool yolVar(const QStringList& agac, const QString& onEk)
    {
        return std::any_of(agac.begin(), agac.end(), [&](const QString& s) { return s.startsWith(onEk); });
    }

    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(EIrsaliyeYaziciTest, TheFullAndTheMinimalNotesAreWrittenAsTheirGoldenTrees)
{
    // The stylesheet must be in place before topla, because the path in eirs_xlstFile is chosen
    // during the gathering.
    stilKoy();
    const int tam = fnk_TamIrsaliyeOrnegi();
    QString yol;
    const eirsaliye::ttEIrsaliyeInfo info = topla(tam, true);
    EXPECT_EQ(info.eirs_xlstFile, stilYolu());
    const QStringList agac = yazilanAgac(info, &yol);
    // The file name comes from the note's UUID, so writing the same note again goes to the same
    // file and two notes do not collide.
    EXPECT_EQ(yol, AktifDizin.dir_userDataSirket_temp + u"irs_"_s + kTamIrsaliyeEttn + u".xml"_s);
    altinAgacla_EIrsaliyeYazici(agac, u"irsaliye-tam.txt"_s);
    const QByteArray xml = dosyaIcerigi_EIrsaliyeYazici(yol);
    // The declaration and the start of the root are checked on the raw bytes, since the tree does
    // not show the prolog.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DespatchAdvice")) << xml.left(200).data();
    // The tree leaves out the time of writing, so its form is checked here: two digits each for
    // hour, minute and second, with no fraction or zone, as in 09:05:00.
    EXPECT_TRUE(QRegularExpression(u"<cbc:IssueTime>\\d\\d:\\d\\d:\\d\\d</cbc:IssueTime>"_s)
                    .match(QString::fromUtf8(xml))
                    .hasMatch());
    // Valid for GİB and OASIS but for the placeholder number, which the integrator replaces.
    TUblDogrulamaSonucu d = fnk_UblDogrula(yol, TUblBelgeTuru::Irsaliye);
    // The finding about the number is taken out before gecerli() is asked; any other finding still
    // fails the test.
    d.schematron = fnk_NumaraKuraliHaric(d.schematron);
    EXPECT_TRUE(d.gecerli()) << fnk_UblDogrulamaMetni(d).toStdString();

    // Without the default stylesheet the temporary one is named, and without a file none is embedded.
    QFile::remove(stilYolu());
    const int sade = fnk_SadeIrsaliyeOrnegi();
    const eirsaliye::ttEIrsaliyeInfo sadeInfo = topla(sade);
    EXPECT_EQ(sadeInfo.eirs_xlstFile, AktifDizin.dir_Skin + u"e-fatura/eirsaliye-temp.xslt"_s);
    QString sadeYol;
    altinAgacla_EIrsaliyeYazici(yazilanAgac(sadeInfo, &sadeYol), u"irsaliye-sade.txt"_s);
    d = fnk_UblDogrula(sadeYol, TUblBelgeTuru::Irsaliye);
    d.schematron = fnk_NumaraKuraliHaric(d.schematron);
    EXPECT_TRUE(d.gecerli()) << fnk_UblDogrulamaMetni(d).toStdString();
    // Both files are still there, as the second write did not touch the first. The list is in name
    // order, so the expected order depends on how the two UUIDs sort.
    EXPECT_EQ(geciciDosyalar(),
        (QStringList { u"irs_"_s + kTamIrsaliyeEttn + u".xml"_s, u"irs_"_s + kSadeIrsaliyeEttn + u".xml"_s }));
}

TEST_F(EIrsaliyeYaziciTest, OnlyAPreviewCarriesTheStylesheetInstructionAndASecondWriteReplacesTheFile)
{
    stilKoy();
    const int id = fnk_SadeIrsaliyeOrnegi();
    const QString talimat = u"<?xml-stylesheet type=\"text/xsl\" href=\""_s + stilYolu() + u"\"?>"_s;
    QString yol;
    // The returned tree is not needed; the call is made for the file and its path.
    yazilanAgac(topla(id, false, true), &yol);
    const QString onizleme = QString::fromUtf8(dosyaIcerigi_EIrsaliyeYazici(yol));
    // indexOf gives -1 for a missing text, which would also be less than the root's position. The
    // next check, greater than 0, rules that out and shows that something, the XML declaration,
    // comes first.
    EXPECT_LT(onizleme.indexOf(talimat), onizleme.indexOf(u"<DespatchAdvice"_s)) << onizleme.left(300).toStdString();
    EXPECT_GT(onizleme.indexOf(talimat), 0);
    // The document sent embeds the stylesheet but names no local path.
    yazilanAgac(topla(id), &yol);
    const QString gonderilen = QString::fromUtf8(dosyaIcerigi_EIrsaliyeYazici(yol));
    EXPECT_FALSE(gonderilen.contains(u"xml-stylesheet"_s));
    EXPECT_TRUE(gonderilen.contains(u"<cbc:DocumentType>XSLT</cbc:DocumentType>"_s));
    // The preview and the document sent share one UUID and so one file name: the second write
    // replaced the first.
    EXPECT_EQ(geciciDosyalar().size(), 1);
    // A preview whose stylesheet is missing names none.
    QFile::remove(stilYolu());
    // This third write goes over the same file, so the check reads the new preview and not the
    // first one, which did carry the instruction.
    yazilanAgac(topla(id, false, true), &yol);
    EXPECT_FALSE(QString::fromUtf8(dosyaIcerigi_EIrsaliyeYazici(yol)).contains(u"xml-stylesheet"_s));
}

TEST_F(EIrsaliyeYaziciTest, AWriteThatCannotGoOnSaysWhyAndLeavesNoFile)
{
    const int tam = fnk_TamIrsaliyeOrnegi();
    const int sade = fnk_SadeIrsaliyeOrnegi();
    using Info = eirsaliye::ttEIrsaliyeInfo;
    // The full note gathered, then changed as the case says.
    const auto tamIle = [&](std::function<void(Info&)> degistir) {
        // degistir is copied because it is a parameter of tamIle and is gone once tamIle returns,
        // while the returned function runs later in the loop. tam belongs to the test and outlives
        // the table, so a reference is enough.
        return [&, degistir] {
            Info i = topla(tam);
            degistir(i);
            return i;
        };
    };
    // The preparations run in table order, and some change tam or sade in the database for good.
    // The cases that destroy these notes therefore stand at the end; a new case that needs an
    // intact note must come before them or create its own.
    const struct {
        const char* ad;
        std::function<Info()> hazirla;
        QString mesaj;
    } durumlar[] = {
        { "delivery address without postal code",
            [&] {
                // A new full note takes the change, so that tam keeps its postal code for the
                // later cases.
                const int yeni = fnk_TamIrsaliyeOrnegi();
                conn().exec(u"UPDATE "_s + AktifTabloOnEki
                        + u"IRSALIYE_GONDERI SET DELIVERYADDRESS_POSTAKODU='' WHERE BAGLI_IRSALIYEID=?"_s,
                    { yeni });
                return topla(yeni);
            },
            u"Teslimat adresi eksik: gönderi bilgilerinin \"Teslimat Bilgileri\" sayfasında \"Posta Kodu\" kutusu "
            "boş."_s },
        { "delivery address without district and city", tamIle([](Info& i) {
             // A lone blank counts as empty, just like a cleared field. With two boxes missing,
             // the message lists both and uses the plural.
             i.eirs_ShipmentInfo.sh_DeliveryAddress_CitySubdivisionName = u" "_s;
             i.eirs_ShipmentInfo.sh_DeliveryAddress_CityName.clear();
         }),
            u"Teslimat adresi eksik: gönderi bilgilerinin \"Teslimat Bilgileri\" sayfasında \"İlçe\", \"Şehir\" "
            "kutuları boş."_s },
        { "postal code of no province",
            tamIle([](Info& i) { i.eirs_ShipmentInfo.sh_DeliveryAddress_PostalZone = u"82100"_s; }),
            u"Teslimat adresinin \"Posta Kodu\" kutusundaki \"82100\" bir posta kodu değil: 5 rakamdır, ilk ikisi "
            "il kodu (01–81)."_s },
        { "postal code of 4 digits",
            tamIle([](Info& i) { i.eirs_ShipmentInfo.sh_DeliveryAddress_PostalZone = u"3504"_s; }),
            u"Teslimat adresinin \"Posta Kodu\" kutusundaki \"3504\" bir posta kodu değil: 5 rakamdır, ilk ikisi "
            "il kodu (01–81)."_s },
        { "no lines",
            [&] {
                const int yeni = fnk_SadeIrsaliyeOrnegi();
                // The note itself stays live; its rows are marked as deleted, so the gathering
                // finds the note but no lines.
                conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE IRSALIYEID=?"_s, { yeni });
                return topla(yeni);
            },
            u"İrsaliyede kalem yok; e-İrsaliye en az bir kalem ister."_s },
        { "receiver's 9-character tax number", tamIle([](Info& i) { i.eirs_aliciInfo.ck_VergiNo = u"987654321"_s; }),
            u"987654321 -VKNTCKN formatı uygun değil!"_s },
        { "sender's 9-character tax number", tamIle([](Info& i) { i.eirs_gonderenInfo.ck_VergiNo = u"123456789"_s; }),
            u"123456789 -VKNTCKN formatı uygun değil!"_s },
        { "one-word name of a person",
            [&] {
                // The one-word name stays on sade from here on. The driver cases below gather it
                // again and still expect the driver's message, so the driver is checked before the
                // receiver's name.
                conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET UNVAN='Ayşe' WHERE IRSALIYEID=?"_s, { sade });
                return topla(sade);
            },
            u"Ayşe -UNVAN formatı uygun değil!"_s },
        { "neither driver nor carrier", tamIle([](Info& i) {
             // Either one is enough for a write, so both ids must be cleared to reach this error.
             i.eirs_ShipmentInfo.sh_DriverPerson_NationalityID.clear();
             i.eirs_ShipmentInfo.sh_CarrierParty_VergiNo.clear();
         }),
            u"Gönderi bilgileri eksik: sürücü (11 haneli T.C. kimlik no ile) veya taşıyıcı firma (vergi / T.C. "
            "kimlik no ile) girilmelidir."_s },
        { "driver with a family name only", [&] {
             Info i = topla(sade);
             i.eirs_ShipmentInfo.sh_DriverPerson_FirstName.clear();
             return i;
         },
            u"Sürücü bilgisi eksik: gönderi bilgilerinin \"Taşıyıcı Bilgileri\" sayfasında sürücünün \"Adı\" "
            "kutusu boş."_s },
        { "driver with a first name only, beside a carrier", tamIle([](Info& i) {
             // The id has 11 digits so that the driver counts; with 10 he would be left out
             // without an error. Once he counts, both names are required, and a carrier does not
             // make up for a missing one.
             i.eirs_ShipmentInfo.sh_DriverPerson_NationalityID = u"10000000078"_s;
             i.eirs_ShipmentInfo.sh_DriverPerson_FirstName = u"Kemal"_s;
             i.eirs_ShipmentInfo.sh_DriverPerson_FamilyName = u" "_s;
         }),
            u"Sürücü bilgisi eksik: gönderi bilgilerinin \"Taşıyıcı Bilgileri\" sayfasında sürücünün \"Soyadı\" "
            "kutusu boş."_s },
        { "driver without a name", [&] {
             Info i = topla(sade);
             i.eirs_ShipmentInfo.sh_DriverPerson_FirstName.clear();
             i.eirs_ShipmentInfo.sh_DriverPerson_FamilyName.clear();
             return i;
         },
            u"Sürücü bilgisi eksik: gönderi bilgilerinin \"Taşıyıcı Bilgileri\" sayfasında sürücünün \"Adı\", "
            "\"Soyadı\" kutuları boş."_s },
        { "carrier id of 8 characters",
            tamIle([](Info& i) { i.eirs_ShipmentInfo.sh_CarrierParty_VergiNo = u"12345678"_s; }),
            u"12345678 -VKNTCKN formatı uygun değil!"_s },
        { "one-word name of a carrier with a national id", tamIle([](Info& i) {
             // An id of 11 digits makes the carrier a person, whose name must split into a first
             // and a family name. "Nakliyeci" is one word and cannot.
             i.eirs_ShipmentInfo.sh_CarrierParty_VergiNo = u"11111111110"_s;
             i.eirs_ShipmentInfo.sh_CarrierParty_PartyName = u"Nakliyeci"_s;
         }),
            u"Nakliyeci -UNVAN formatı uygun değil!"_s },
        { "empty UUID", tamIle([](Info& i) { i.eirs_ETTN.clear(); }),
            u"İrsaliyenin ETTN numarası boş veya hatalı: "_s },
        { "malformed UUID", tamIle([](Info& i) { i.eirs_ETTN = u"../5f0c6b1e"_s; }),
            u"İrsaliyenin ETTN numarası boş veya hatalı: ../5f0c6b1e"_s },
        { "no shipment row",
            [&] {
                // tam cannot be used by any case after this one, as its shipment row is gone.
                conn().exec(
                    u"DELETE FROM "_s + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s, { tam });
                return topla(tam);
            },
            u"Gönderi bilgileri eksik"_s },
        { "shipment row without its despatch date",
            [&] {
                conn().exec(u"UPDATE "_s + AktifTabloOnEki
                        + u"IRSALIYE_GONDERI SET ACTUALDESPATCHDATE=NULL WHERE BAGLI_IRSALIYEID=?"_s,
                    { sade });
                return topla(sade);
            },
            u"Gönderi bilgileri eksik"_s },
        { "deleted note",
            [&] {
                conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET SILINDI=1 WHERE IRSALIYEID=?"_s, { sade });
                return topla(sade);
            },
            u"İrsaliye bulunamadı veya silinmiş."_s },
        { "missing note", [&] { return topla(0); }, u"İrsaliye bulunamadı veya silinmiş."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        try {
            // The preparation runs inside the try as well, so an error counts whether the
            // gathering or the writing raises it.
            fnk_EIrsaliyeXML(d.hazirla());
            ADD_FAILURE() << "written";
        } catch (const TUblHatasi& e) {
            // The full text is compared, because it is what tells the user which box to fill in.
            EXPECT_EQ(e.mesaj(), d.mesaj);
        }
        // This runs after each case. The directory is not emptied in between, so one leftover file
        // would fail the following cases too.
        EXPECT_EQ(geciciDosyalar(), QStringList());
    }
}

TEST_F(EIrsaliyeYaziciTest, BlanksAroundTheReceiversNameAndNumbersAreNotWritten)
{
    const int sade = fnk_SadeIrsaliyeOrnegi();
    const int tam = fnk_TamIrsaliyeOrnegi();
    const QString alici = u"DespatchAdvice/cac:DeliveryCustomerParty/cac:Party/"_s;
    const QString tasiyici = u"DespatchAdvice/cac:Shipment/cac:Delivery/cac:CarrierParty/"_s;
    // The changes stay in the database and add up per note. The tax number '9876543210 ' is 11
    // characters long with its blank, the length of a national id, yet must be written as a VKN of
    // 10 digits.
    const struct {
        const char* ad;
        int irsaliye;
        QString sql; // the change, on the note (?)
        QStringList satirlar;
    } durumlar[] = {
        { "person's name with a blank after it", sade,
            u"UPDATE "_s + irsaliyeTablosu() + u" SET UNVAN='Ayşe Nur Demir ' WHERE IRSALIYEID=?"_s,
            { alici + u"cac:Person/cbc:FirstName = Ayşe Nur"_s, alici + u"cac:Person/cbc:FamilyName = Demir"_s } },
        { "national id and name with blanks", sade,
            u"UPDATE "_s + irsaliyeTablosu()
                + u" SET VERGINO=' 10000000146 ', UNVAN='  Ayşe Demir  ' WHERE IRSALIYEID=?"_s,
            { alici + u"cac:PartyIdentification/cbc:ID [schemeID=TCKN] = 10000000146"_s,
                alici + u"cac:Person/cbc:FirstName = Ayşe"_s, alici + u"cac:Person/cbc:FamilyName = Demir"_s } },
        { "company's tax number with a blank", tam,
            u"UPDATE "_s + irsaliyeTablosu() + u" SET VERGINO='9876543210 ' WHERE IRSALIYEID=?"_s,
            { alici + u"cac:PartyIdentification/cbc:ID [schemeID=VKN] = 9876543210"_s,
                alici + u"cac:PartyName/cbc:Name = Ege Gıda Pazarlama A.Ş."_s } },
        { "carrier with a national id and blanks", tam,
            u"UPDATE "_s + AktifTabloOnEki
                + u"IRSALIYE_GONDERI SET CARRIERPARTY_VERGINO=' 11111111110', CARRIERPARTY_PARTYNAME='Veli Öz ' "
                  "WHERE BAGLI_IRSALIYEID=?"_s,
            { tasiyici + u"cac:PartyIdentification/cbc:ID [schemeID=TCKN] = 11111111110"_s,
                tasiyici + u"cac:Person/cbc:FamilyName = Öz"_s } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        conn().exec(d.sql, { d.irsaliye });
        QString yol;
        const QStringList agac = yazilanAgac(topla(d.irsaliye), &yol);
        // The last word is the family name and the rest the first name: 'Ayşe Nur Demir ' gives
        // "Ayşe Nur" and "Demir". An untrimmed blank at the end would leave nothing after the last
        // blank.
        for (const QString& satir : d.satirlar)
            EXPECT_TRUE(iceriyor(agac, satir)) << satir.toStdString() << "\n" << agac.join(u'\n').toStdString();
        TUblDogrulamaSonucu v = fnk_UblDogrula(yol, TUblBelgeTuru::Irsaliye);
        v.schematron = fnk_NumaraKuraliHaric(v.schematron);
        EXPECT_TRUE(v.gecerli()) << fnk_UblDogrulamaMetni(v).toStdString();
    }
}

TEST_F(EIrsaliyeYaziciTest, OptionalShipmentElementsFollowTheirLengths)
{
    // The note is gathered once and copied for each case, so the changes do not add up here. It
    // has both a driver and a carrier, which is why either can be dropped and the write still
    // succeeds.
    const eirsaliye::ttEIrsaliyeInfo tam = topla(fnk_TamIrsaliyeOrnegi());
    const QString dorse = u"DespatchAdvice/cac:Shipment/cac:TransportHandlingUnit/cac:TransportEquipment/cbc:ID"_s;
    const QString asama = u"DespatchAdvice/cac:Shipment/cac:ShipmentStage"_s;
    const QString tasiyici = u"DespatchAdvice/cac:Shipment/cac:Delivery/cac:CarrierParty"_s;
    // An empty satir or yok means that this side is not checked. The two trailer cases mark the
    // threshold: 4 characters leave the whole unit out, 5 write it.
    const struct {
        const char* ad;
        std::function<void(eirsaliye::ttShipmentInfo&)> degistir;
        QString satir; // a line the tree holds
        QString yok; // a path the tree does not hold
    } durumlar[] = {
        { "trailer of 4 characters", [](auto& s) { s.sh_TransportEquipment_DORSEPLAKA = u"34AB"_s; }, QString(),
            u"DespatchAdvice/cac:Shipment/cac:TransportHandlingUnit"_s },
        { "trailer of 5 characters", [](auto& s) { s.sh_TransportEquipment_DORSEPLAKA = u"34ABC"_s; },
            dorse + u" [schemeID=DORSEPLAKA] = 34ABC"_s, QString() },
        { "driver id of 10 characters", [](auto& s) { s.sh_DriverPerson_NationalityID = u"1234567890"_s; }, QString(),
            asama + u"/cac:DriverPerson"_s },
        { "no vehicle plate", [](auto& s) { s.sh_RoadTransport_plaka.clear(); }, QString(),
            asama + u"/cac:TransportMeans"_s },
        { "carrier id of 5 characters", [](auto& s) { s.sh_CarrierParty_VergiNo = u"12345"_s; }, QString(), tasiyici },
        { "carrier with a national id",
            [](auto& s) {
                // With 11 digits the carrier is written as a person instead of by a party name,
                // and "Veli Can Öz" splits into "Veli Can" and "Öz".
                s.sh_CarrierParty_VergiNo = u"11111111110"_s;
                s.sh_CarrierParty_PartyName = u"Veli Can Öz"_s;
            },
            tasiyici + u"/cac:Person/cbc:FirstName = Veli Can"_s, tasiyici + u"/cac:PartyName"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        eirsaliye::ttEIrsaliyeInfo info = tam;
        d.degistir(info.eirs_ShipmentInfo);
        const QStringList agac = yazilanAgac(info);
        if (!d.satir.isEmpty())
            EXPECT_TRUE(iceriyor(agac, d.satir)) << agac.join(u'\n').toStdString();
        if (!d.yok.isEmpty())
            EXPECT_FALSE(yolVar(agac, d.yok)) << agac.join(u'\n').toStdString();
    }
}

TEST_F(EIrsaliyeYaziciTest, TheLinesAreTheNotesLiveRowsOfTheEntryFormsAndTheCopysKinds)
{
    const int irs = fnk_SadeIrsaliyeOrnegi();
    const int baska = irsaliyeEkle(1);
    const int stok = kart(u"Pirinç 1 kg"_s, { { u"STOKBIRIMKODU"_s, u"KGM"_s } });
    const auto satirEkleIrs = [&](int tur, int irsaliyeId, double miktar, const QVariantMap& ek = {}) {
        QVariantMap k { { u"IRSALIYEID"_s, irsaliyeId }, { u"STOKADI"_s, u"Pirinç 1 kg"_s },
            { u"STOKBIRIMKODU"_s, u"KGM"_s } };
        // Inserting a map replaces keys that are already present, so ek can override the defaults
        // as well as add columns such as SILINDI.
        k.insert(ek);
        return satir(stok, tur, 0, miktar, 10, k);
    };
    satirEkleIrs(hareket::tur::IrsaliyeKalem, irs, 2); // the document copy's line
    // This row and the two after it must not become lines: one is deleted, one belongs to another
    // note, one is of the order kind. Each quantity differs, so a wrongly chosen row would show.
    satirEkleIrs(hareket::tur::FaturaKalem, irs, 7, { { u"SILINDI"_s, true } });
    satirEkleIrs(hareket::tur::FaturaKalem, baska, 9);
    satirEkleIrs(hareket::tur::SiparisKalem, irs, 4);

    const eirsaliye::ttEIrsaliyeInfo info = topla(irs, true);
    // A fatal check, because the lines below read the entries 0 and 1.
    ASSERT_EQ(info.eirs_KalemList.size(), 2);
    EXPECT_EQ(info.eirs_kalemCount, 2);
    EXPECT_EQ(info.eirs_KalemList[0].eirs_StokAdi, u"Zeytinyağı 5 lt"_s);
    EXPECT_EQ(info.eirs_KalemList[1].eirs_Miktar, u"2"_s);
    EXPECT_EQ(info.eirs_KalemList[1].eirs_BirimKodu, u"KGM"_s);
    // The goods value is the gross total of every live row of the note, as stored.
    const double brut = queryRows(conn(),
        u"SELECT SUM(CALC_TOPFIYAT_KDVDAHIL) FROM "_s + tablo() + u" WHERE IRSALIYEID=? AND SILINDI=0"_s, { irs })
                            .value(0)
                            .toDouble();
    EXPECT_EQ(info.eirs_ShipmentInfo.sh_toplamTutar, fnk_UBLSayi(4, brut));
    const QStringList agac = yazilanAgac(info);
    EXPECT_TRUE(iceriyor(agac, u"DespatchAdvice/cbc:LineCountNumeric = 2"_s));
    EXPECT_TRUE(iceriyor(agac, u"DespatchAdvice/cac:DespatchLine/cac:OrderLineReference/cbc:LineID = 2"_s));
}

TEST_F(EIrsaliyeYaziciTest, AmountsCarryTheNotesOwnCurrency)
{
    // The amounts are switched on, since these are the elements that carry the currency.
    const eirsaliye::ttEIrsaliyeInfo info = topla(fnk_TamIrsaliyeOrnegi(2, u"USD"_s), true);
    EXPECT_EQ(info.eirs_PBK, u"USD"_s);
    const QString xml = QString::fromUtf8(dosyaIcerigi_EIrsaliyeYazici(fnk_EIrsaliyeXML(info)));
    EXPECT_EQ(xml.count(u"currencyID=\"USD\""_s), 5) << xml.toStdString(); // goods value, two lines of two
    // This covers the whole document, so a lira code in any other element would fail as well.
    EXPECT_FALSE(xml.contains(u"TRY"_s));
    // A note without a currency writes the lira.
    eirsaliye::ttEIrsaliyeInfo bos = info;
    // The copy keeps the UUID and its file replaces the first, which has already been read. The
    // count is again 5, so each amount falls back to the lira.
    bos.eirs_PBK.clear();
    EXPECT_EQ(QString::fromUtf8(dosyaIcerigi_EIrsaliyeYazici(fnk_EIrsaliyeXML(bos))).count(u"currencyID=\"TRY\""_s), 5);
}

TEST_F(EIrsaliyeYaziciTest, ACompanyWithANationalIdIsWrittenAsAPersonByItsContactOrItsName)
{
    // "Ali" has 3 characters, so the company's name is split instead: the last word "Şti." becomes
    // the family name and the words before it the first name.
    const struct {
        const char16_t* adiSoyadi;
        const char16_t* ad;
        const char16_t* soyad;
    } durumlar[] = {
        { u"Ali Veli Yılmaz", u"Ali Veli", u"Yılmaz" },
        { u"Ali", u"Örnek Gıda Ticaret Ltd.", u"Şti." }, // a contact shorter than 6: the company's name
    };
    const int id = fnk_SadeIrsaliyeOrnegi();
    const QString kisi = u"DespatchAdvice/cac:DespatchSupplierParty/cac:Party/cac:Person/"_s;
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.adiSoyadi).toStdString());
        // The company is opened again with an id of 11 digits before the note is gathered, because
        // the sender's data enters the info there. The same note serves both cases.
        fnk_OrnekSirketAc(u"12345678901"_s, QString::fromUtf16(d.adiSoyadi));
        const QStringList agac = yazilanAgac(topla(id));
        EXPECT_TRUE(iceriyor(agac,
            u"DespatchAdvice/cac:DespatchSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID [schemeID=TCKN] = 12345678901"_s));
        // The party name is still written for the sender, unlike for a carrier with a national id,
        // where the person takes its place.
        EXPECT_TRUE(iceriyor(agac,
            u"DespatchAdvice/cac:DespatchSupplierParty/cac:Party/cac:PartyName/cbc:Name = Örnek Gıda Ticaret Ltd. Şti."_s));
        EXPECT_TRUE(iceriyor(agac, kisi + u"cbc:FirstName = "_s + QString::fromUtf16(d.ad)));
        EXPECT_TRUE(iceriyor(agac, kisi + u"cbc:FamilyName = "_s + QString::fromUtf16(d.soyad)));
    }
}

} // namespace
