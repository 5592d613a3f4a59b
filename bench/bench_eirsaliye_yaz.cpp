// Gathering and writing a despatch note of 200 lines as UBL-TR (with its amounts and an embedded
// stylesheet), against raw sqlite3 reading the same rows (header, shipment row, lines, the goods
// value, the company card) and a hand-written QXmlStreamWriter of the same document saved the
// same way (target ratio <= 2.0).
//
// Fixture: the tests' full despatch example made through the despatch form's rules with 200
// lines, in a company file of the tests' schema helper.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/posting/FonkKontrol.h"
#include "edonusum/ubl/EIrsaliyeXMLFonk.h"
#include "support/CompanyDbSupport.h"
#include "support/EIrsaliyeOrnekSupport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTime>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both sides work on the one note created with this many lines, so a change here alters their load
// together.
const int kSatirlar = bench::size(200, 20);

// The text is copied into the QString, so the result outlives the next step or reset of the
// statement. A NULL column comes back as a null pointer with length 0 and gives an empty string,
// which the writer below turns into an empty element.
QString sutun(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// Formats with four decimals, then trims what carries no value: 12.5 goes from 12.5000 to 12.5,
// and 200 goes from 200.0000 through "200." to 200. The zero loop stops at the decimal point, so
// the zeros of the whole part survive. QString::number ignores the user's locale, so the separator
// is a point.
QString sayi(double v)
{
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// gun counts days from 1899-12-30, with the time of day as the fraction: 0.25 adds 21600000 ms.
// The 0.5 rounds positive values to the nearest millisecond. A plain cast would cut a value that
// falls just under a whole second, and the seconds would print one too low.
QString tarih(double gun, const QString& bicim)
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(gun * 86400000.0 + 0.5)).toString(bicim);
}

// The raw side: the rows read with bound statements, the document written by hand.
class HamYazici {
public:
    // Opens its own connection and prepares the five statements once, so yaz pays only for
    // binding, stepping and writing. The tables must already exist, since SQLite resolves their
    // names during prepare.
    HamYazici(const QString& dosya, int id, const QString& stil, const QString& hedef)
        : m_db(bench::openRaw(dosya))
        , m_id(id)
        , m_stil(stil)
        , m_hedef(hedef)
    {
        // yaz reads the columns by position, so the order of this list is part of the code below.
        // The city (4) comes before the district (5) here, the reverse of the company card query.
        m_baslik = bench::prepare(m_db,
            "SELECT EFATURA_ETTN, TARIH, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO, VERGIDAIRESI, PARABIRIMID, SILINDI "
            "FROM vq_1_1_IRSALIYEBASLIK WHERE IRSALIYEID=?");
        // With several matching shipment rows, the one with the lowest IRS_GONDERI_ID is used.
        m_gonderi = bench::prepare(m_db,
            "SELECT DELIVERYADDRESS_ADRES, DELIVERYADDRESS_ILCE, DELIVERYADDRESS_SEHIR, DELIVERYADDRESS_POSTAKODU, "
            "ACTUALDESPATCHDATE, ROADTRANSPORT_PLAKA, DRIVERPERSON_FIRSTNAME, DRIVERPERSON_FAMILYNAME, "
            "DRIVERPERSON_NATIONALITYID, CARRIERPARTY_VERGINO, CARRIERPARTY_PARTYNAME, CARRIERPARTY_ADRES, "
            "CARRIERPARTY_ILCE, CARRIERPARTY_SEHIR, CARRIERPARTY_POSTAKODU, RANSPORTEQUIPMENT_DORSEPLAKA "
            "FROM vq_1_1_IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=? AND KAYIT_TUR_ID=0 ORDER BY IRS_GONDERI_ID LIMIT 1");
        // The sort order decides the line numbers, because yaz numbers the rows as they arrive.
        m_satirlar = bench::prepare(m_db,
            "SELECT STOKADI, STOKBIRIMKODU, MIKTAR, CALC_BFIYAT_KDVHARIC, CALC_TOPFIYAT_KDVHARIC "
            "FROM vq_1_1_CARIHAREKET WHERE SILINDI=0 AND IRSALIYEID<>0 AND IRSALIYEID=? "
            "AND HAREKETTURKODU IN (3, 301) ORDER BY CARIHAREKETID");
        // An aggregate without GROUP BY returns exactly one row even when no line matches. The sum
        // is then NULL, reads as 0.0 and prints as 0. It adds up the KDVDAHIL column while the
        // lines print KDVHARIC, so the goods value need not equal the total of the line amounts.
        m_toplam = bench::prepare(m_db,
            "SELECT SUM(CALC_TOPFIYAT_KDVDAHIL) FROM vq_1_1_CARIHAREKET WHERE SILINDI=0 AND IRSALIYEID>0 "
            "AND IRSALIYEID=?");
        // Takes the highest SIRKETID not marked SILINDI. It has no parameter, which is why the
        // binding loop in yaz leaves it out while the reset loop includes it.
        m_sirket = bench::prepare(m_db,
            "SELECT SIRKETADI, ADRES1, ILCE1, SEHIR1, VERGIDAIRESI, VERGINO FROM vq_SIRKETKARTI "
            "WHERE SILINDI=0 ORDER BY SIRKETID DESC LIMIT 1");
    }
    ~HamYazici()
    {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY and leaves
        // the connection open while one is still unfinalized.
        for (sqlite3_stmt* st : { m_baslik, m_gonderi, m_satirlar, m_toplam, m_sirket })
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }

    // Builds the whole document in memory, saves it and returns its size in bytes. Four statements
    // stay parked on their single row while the text is written, because the helpers read columns
    // straight from them; stepping or resetting one early would pull the data away.
    qint64 yaz()
    {
        // SQLite accepts a bind only on a statement that is not in the middle of a run, so
        // repeated calls depend on the reset near the end of this method.
        for (sqlite3_stmt* st : { m_baslik, m_gonderi, m_satirlar, m_toplam })
            sqlite3_bind_int(st, 1, m_id);
        bench::check(m_db, sqlite3_step(m_baslik), SQLITE_ROW);
        bench::check(m_db, sqlite3_step(m_gonderi), SQLITE_ROW);
        bench::check(m_db, sqlite3_step(m_toplam), SQLITE_ROW);
        bench::check(m_db, sqlite3_step(m_sirket), SQLITE_ROW);
        const QString ettn = sutun(m_baslik, 0), gun = tarih(sqlite3_column_double(m_baslik, 1), u"yyyy-MM-dd"_s);
        const QString pb = sutun(m_baslik, 8);

        QByteArray bayt;
        QXmlStreamWriter w(&bayt);
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(2);
        w.writeStartDocument(u"1.0"_s);
        w.writeStartElement(u"DespatchAdvice"_s);
        // The names go out as ordinary attributes, so the writer tracks no prefixes and each
        // element below spells its prefix inside its name.
        for (const char16_t* n : { u"xmlns:xsi", u"xsi:schemaLocation", u"xmlns", u"xmlns:ext", u"xmlns:cac",
                 u"xmlns:cbc", u"xmlns:xades", u"xmlns:ds", u"xmlns:n4" })
            w.writeAttribute(QString::fromUtf16(n), u"urn:x"_s);
        // kapat closes whichever element is innermost, so each ac needs its own kapat in the right
        // place. A forgotten one raises no error: later elements just nest one level too deep, and
        // writeEndDocument closes what is left.
        const auto ac = [&](const QString& ad) { w.writeStartElement(ad); };
        const auto kapat = [&] { w.writeEndElement(); };
        // An empty d gives a self-closed element, such as cbc:ID without content, and must not be
        // followed by writeEndElement, which would close the parent instead. The attribute works
        // in both cases because the writer keeps the tag open until the next write.
        const auto metin = [&](const QString& ad, const QString& d, const QString& n = {}, const QString& nd = {}) {
            if (d.isEmpty())
                w.writeEmptyElement(ad);
            else
                w.writeStartElement(ad);
            if (!n.isEmpty())
                w.writeAttribute(n, nd);
            if (!d.isEmpty()) {
                w.writeCharacters(d);
                w.writeEndElement();
            }
        };
        const auto adres = [&](const QString& bina, const QString& ilce, const QString& sehir, bool kodlu) {
            ac(u"cac:PostalAddress"_s);
            metin(u"cbc:BuildingName"_s, bina);
            metin(u"cbc:CitySubdivisionName"_s, ilce);
            metin(u"cbc:CityName"_s, sehir);
            ac(u"cac:Country"_s);
            if (kodlu)
                metin(u"cbc:IdentificationCode"_s, u"TR"_s);
            metin(u"cbc:Name"_s, u"Türkiye"_s);
            kapat();
            kapat();
        };
        // The integers are column positions in st, which must already stand on a row. All six have
        // the same type, so a swapped pair compiles and merely puts the wrong text in the wrong
        // element.
        const auto taraf
            = [&](const QString& rol, sqlite3_stmt* st, int unvan, int adr, int ilce, int sehir, int vd, int vn) {
                  ac(rol);
                  ac(u"cac:Party"_s);
                  ac(u"cac:PartyIdentification"_s);
                  metin(u"cbc:ID"_s, sutun(st, vn), u"schemeID"_s, u"VKN"_s);
                  kapat();
                  ac(u"cac:PartyName"_s);
                  metin(u"cbc:Name"_s, sutun(st, unvan));
                  kapat();
                  adres(sutun(st, adr), sutun(st, ilce), sutun(st, sehir), true);
                  ac(u"cac:PartyTaxScheme"_s);
                  ac(u"cac:TaxScheme"_s);
                  metin(u"cbc:Name"_s, sutun(st, vd));
                  kapat();
                  kapat();
                  ac(u"cac:Contact"_s);
                  metin(u"cbc:Telephone"_s, {});
                  metin(u"cbc:ElectronicMail"_s, {});
                  kapat();
                  kapat();
                  kapat();
              };
        ac(u"ext:UBLExtensions"_s);
        ac(u"ext:UBLExtension"_s);
        ac(u"ext:ExtensionContent"_s);
        metin(u"n4:auto-generated_for_wildcard"_s, {});
        kapat();
        kapat();
        kapat();
        metin(u"cbc:UBLVersionID"_s, u"2.1"_s);
        metin(u"cbc:CustomizationID"_s, u"TR1.2.1"_s);
        metin(u"cbc:ProfileID"_s, u"TEMELIRSALIYE"_s);
        metin(u"cbc:ID"_s, u"DEA8541702320203"_s);
        metin(u"cbc:CopyIndicator"_s, u"false"_s);
        metin(u"cbc:UUID"_s, ettn);
        metin(u"cbc:IssueDate"_s, gun);
        // The clock is read on each call, so two runs differ in content, but the length stays the
        // same at eight characters.
        metin(u"cbc:IssueTime"_s, QTime::currentTime().toString(u"hh:mm:ss"_s));
        metin(u"cbc:DespatchAdviceTypeCode"_s, u"SEVK"_s);
        metin(u"cbc:Note"_s,
            u"Teslimat Adresi :"_s + sutun(m_gonderi, 0) + u' ' + sutun(m_gonderi, 1) + u" / "_s + sutun(m_gonderi, 2)
                + u' ' + sutun(m_gonderi, 3));
        // The rows are collected first because the line count stands in the document ahead of the
        // lines themselves. Each list holds name, unit, quantity, unit price and amount, in that
        // order.
        QList<QStringList> satirlar;
        while (sqlite3_step(m_satirlar) == SQLITE_ROW)
            satirlar << QStringList { sutun(m_satirlar, 0), sutun(m_satirlar, 1),
                sayi(sqlite3_column_double(m_satirlar, 2)), sayi(sqlite3_column_double(m_satirlar, 3)),
                sayi(sqlite3_column_double(m_satirlar, 4)) };
        metin(u"cbc:LineCountNumeric"_s, QString::number(satirlar.size()));
        // The file is opened and encoded again on each call. If it cannot be opened, the whole
        // reference is left out and the note is still written.
        QFile stil(m_stil);
        if (stil.open(QIODevice::ReadOnly)) {
            ac(u"cac:AdditionalDocumentReference"_s);
            metin(u"cbc:ID"_s, ettn);
            metin(u"cbc:IssueDate"_s, gun);
            metin(u"cbc:DocumentType"_s, u"XSLT"_s);
            ac(u"cac:Attachment"_s);
            w.writeStartElement(u"cbc:EmbeddedDocumentBinaryObject"_s);
            w.writeAttribute(u"characterSetCode"_s, u"UTF-8"_s);
            w.writeAttribute(u"encodingCode"_s, u"Base64"_s);
            w.writeAttribute(u"filename"_s, u"DEA8541702320203.xslt"_s);
            w.writeAttribute(u"mimeCode"_s, u"application/xml"_s);
            // Base64 is pure ASCII, so fromLatin1 loses nothing. It grows the data by a third: the
            // 20096 bytes of the fixture's stylesheet become 26796 characters.
            w.writeCharacters(QString::fromLatin1(stil.readAll().toBase64()));
            kapat();
            kapat();
            kapat();
        }
        ac(u"cac:Signature"_s);
        metin(u"cbc:ID"_s, sutun(m_sirket, 5), u"schemeID"_s, u"VKN_TCKN"_s);
        ac(u"cac:SignatoryParty"_s);
        ac(u"cac:PartyIdentification"_s);
        metin(u"cbc:ID"_s, sutun(m_sirket, 5), u"schemeID"_s, u"VKN"_s);
        kapat();
        adres(sutun(m_sirket, 1), sutun(m_sirket, 2), sutun(m_sirket, 3), true);
        kapat();
        ac(u"cac:DigitalSignatureAttachment"_s);
        ac(u"cac:ExternalReference"_s);
        metin(u"cbc:URI"_s, u"#Signature"_s);
        kapat();
        kapat();
        kapat();
        taraf(u"cac:DespatchSupplierParty"_s, m_sirket, 0, 1, 2, 3, 4, 5);
        // The positions follow the header query: district 5 before city 4, tax office 7 before tax
        // number 6. The company card has them the other way round, hence 2, 3, 4, 5 above.
        taraf(u"cac:DeliveryCustomerParty"_s, m_baslik, 2, 3, 5, 4, 7, 6);
        ac(u"cac:Shipment"_s);
        metin(u"cbc:ID"_s, {});
        ac(u"cac:GoodsItem"_s);
        metin(u"cbc:ValueAmount"_s, sayi(sqlite3_column_double(m_toplam, 0)), u"currencyID"_s, pb);
        kapat();
        ac(u"cac:ShipmentStage"_s);
        ac(u"cac:TransportMeans"_s);
        ac(u"cac:RoadTransport"_s);
        metin(u"cbc:LicensePlateID"_s, sutun(m_gonderi, 5), u"schemeID"_s, u"PLAKA"_s);
        kapat();
        kapat();
        ac(u"cac:DriverPerson"_s);
        metin(u"cbc:FirstName"_s, sutun(m_gonderi, 6));
        metin(u"cbc:FamilyName"_s, sutun(m_gonderi, 7));
        metin(u"cbc:Title"_s, u"Soför"_s);
        metin(u"cbc:NationalityID"_s, sutun(m_gonderi, 8), u"schemeID"_s, u"TCKN"_s);
        kapat();
        kapat();
        ac(u"cac:Delivery"_s);
        // Written out rather than through adres, since this address has another element name,
        // carries a postal code and leaves out the country code.
        ac(u"cac:DeliveryAddress"_s);
        metin(u"cbc:BuildingName"_s, sutun(m_gonderi, 0));
        metin(u"cbc:CitySubdivisionName"_s, sutun(m_gonderi, 1));
        metin(u"cbc:CityName"_s, sutun(m_gonderi, 2));
        metin(u"cbc:PostalZone"_s, sutun(m_gonderi, 3));
        ac(u"cac:Country"_s);
        metin(u"cbc:Name"_s, u"Türkiye"_s);
        kapat();
        kapat();
        ac(u"cac:CarrierParty"_s);
        ac(u"cac:PartyIdentification"_s);
        metin(u"cbc:ID"_s, sutun(m_gonderi, 9), u"schemeID"_s, u"VKN"_s);
        kapat();
        ac(u"cac:PartyName"_s);
        metin(u"cbc:Name"_s, sutun(m_gonderi, 10));
        kapat();
        adres(sutun(m_gonderi, 11), sutun(m_gonderi, 12), sutun(m_gonderi, 13), true);
        kapat();
        ac(u"cac:Despatch"_s);
        // One stored value supplies both the date and the time element.
        const double an = sqlite3_column_double(m_gonderi, 4);
        metin(u"cbc:ActualDespatchDate"_s, tarih(an, u"yyyy-MM-dd"_s));
        metin(u"cbc:ActualDespatchTime"_s, tarih(an, u"hh:mm:ss"_s));
        kapat();
        kapat();
        ac(u"cac:TransportHandlingUnit"_s);
        ac(u"cac:TransportEquipment"_s);
        metin(u"cbc:ID"_s, sutun(m_gonderi, 15), u"schemeID"_s, u"DORSEPLAKA"_s);
        kapat();
        kapat();
        kapat();
        int i = 0;
        for (const QStringList& s : satirlar) {
            const QString no = QString::number(++i);
            ac(u"cac:DespatchLine"_s);
            metin(u"cbc:ID"_s, no);
            metin(u"cbc:DeliveredQuantity"_s, s[2], u"unitCode"_s, s[1]);
            ac(u"cac:OrderLineReference"_s);
            metin(u"cbc:LineID"_s, no);
            kapat();
            ac(u"cac:Item"_s);
            metin(u"cbc:Name"_s, s[0]);
            kapat();
            ac(u"cac:Shipment"_s);
            metin(u"cbc:ID"_s, {});
            ac(u"cac:GoodsItem"_s);
            ac(u"cac:InvoiceLine"_s);
            metin(u"cbc:ID"_s, {});
            metin(u"cbc:InvoicedQuantity"_s, u"0"_s);
            metin(u"cbc:LineExtensionAmount"_s, s[4], u"currencyID"_s, pb);
            ac(u"cac:Item"_s);
            metin(u"cbc:Name"_s, {});
            kapat();
            ac(u"cac:Price"_s);
            metin(u"cbc:PriceAmount"_s, s[3], u"currencyID"_s, pb);
            kapat();
            kapat();
            kapat();
            kapat();
            kapat();
        }
        kapat();
        w.writeEndDocument();
        // Resetting rewinds the statements for the next call and ends their read of the database.
        // The bound id would survive a reset, yet the next call binds it again.
        for (sqlite3_stmt* st : { m_baslik, m_gonderi, m_satirlar, m_toplam, m_sirket })
            sqlite3_reset(st);
        // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
        // save leaves the previous file as it was.
        QSaveFile f(m_hedef);
        if (!f.open(QIODevice::WriteOnly) || f.write(bayt) != bayt.size() || !f.commit())
            throw std::runtime_error("cannot save");
        return bayt.size();
    }

private:
    sqlite3* m_db;
    int m_id;
    // Path of the stylesheet that is read, and path of the document that is written.
    QString m_stil, m_hedef;
    sqlite3_stmt* m_baslik = nullptr;
    sqlite3_stmt* m_gonderi = nullptr;
    sqlite3_stmt* m_satirlar = nullptr;
    sqlite3_stmt* m_toplam = nullptr;
    sqlite3_stmt* m_sirket = nullptr;
};

// Gathers the note into info, writes it, and measures the resulting file. The amounts flag is set
// before gathering so that this side carries amounts as the raw one does. QFileInfo reports 0 for
// a file that does not exist, which the benchmark counts as a failure.
qint64 ours(int id)
{
    eirsaliye::ttEIrsaliyeInfo info;
    info.eirs_tutarlariGoster = true;
    fnk_EIrsaliyeBilgiTopla(id, info);
    return QFileInfo(fnk_EIrsaliyeXML(info)).size();
}

void BM_EIrsaliyeYazVsRaw(benchmark::State& state)
{
    // Declared first, so it is destroyed last: the raw connection is closed before the directory
    // and its files are removed.
    QTemporaryDir dir;
    // The paths end in a slash because the code joins names to them directly.
    AktifDizin.dir_veri = dir.path() + u'/';
    AktifDizin.dir_Skin = dir.path() + u"/Skin/"_s;
    AktifDizin.dir_userDataSirket_temp = dir.path() + u"/temp/"_s;
    QDir().mkpath(AktifDizin.dir_Skin + u"e-fatura"_s);
    QDir().mkpath(AktifDizin.dir_userDataSirket_temp);
    const QString stil = AktifDizin.dir_Skin + u"e-fatura/eirsaliye-default.xslt"_s;
    QFile s(stil);
    if (!s.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the stylesheet");
    s.write(QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">")
                .append(QByteArray(20000, ' '))
                .append("</xsl:stylesheet>"));
    // Closing flushes the buffered bytes. The object itself lives until the function ends, so
    // without this the readers could find the file incomplete.
    s.close();
    DBConnInfo.Db_Type = u"Access"_s;
    // The raw queries have the vq_1_1_ and vq_ table names written into their text, so they work
    // only while the database uses those names.
    AktifTabloOnEki = kTestCompanyPrefix;
    SistemTabloOnEki = kTestSystemPrefix;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    TfonkKontrol::kancalar() = {};
    // The file has to exist before the connection is made, and the example note can be created
    // only after that. HamYazici comes last, as it needs both the tables and the id.
    createCompanyDatabase(dir.filePath(u"irsaliye.fdata"_s));
    DBConnInfo.dbFileName = u"irsaliye.fdata"_s;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    fnk_OrnekSirketAc();
    const int id = fnk_TamIrsaliyeOrnegi(kSatirlar);
    HamYazici ham(dir.filePath(u"irsaliye.fdata"_s), id, stil, dir.filePath(u"temp/ham.xml"_s));
    ours(id); // the statements prepared, the pages read once
    ham.yaz();
    // Once a run yields size 0 this stays false. The loop still finishes and the error is reported
    // afterwards, whereas the raw side throws at once.
    bool tamam = true;
    SideBySide taraflar;
    for (auto _ : state)
        taraflar.measure(
            state, [&] { return ham.yaz(); },
            [&] {
                const qint64 n = ours(id);
                tamam = tamam && n > 0;
                return n;
            });
    frmData().closeMain();
    if (!tamam)
        state.SkipWithError("the note was not written");
    taraflar.report(state, "ours_ms", 2.0);
}
// With UseManualTime the library counts the time handed to it for each iteration instead of its
// own clock, and Iterations fixes the loop count instead of letting the library search for one.
BENCHMARK(BM_EIrsaliyeYazVsRaw)->UseManualTime()->Iterations(bench::iterations(50))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_BENCHMARK_MAIN();
