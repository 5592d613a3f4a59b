// Gathering and writing one 200-line invoice as a UBL-TR file through `fnk_EFatura`, against raw
// sqlite3 reading the same rows (statements prepared once) and hand-written QXmlStreamWriter code
// writing the same document, saved the same way (target ratio <= 2.0). Both documents are
// compared byte for byte before the timing.
//
// Fixture: one TRY invoice (TEMELFATURA/TEVKIFAT) of 200 lines: VAT at 1, 10 and 20 %, every
// fifth line withheld (602, 9/10), every fourth line with an additional tax (0059 at 2 % or 0071
// at 25 %, outside the VAT base), five despatch notes billed into it, a two-line note. No stylesheet
// is embedded (the skin folder has none).
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/TurkishText.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SabitTanimlar.h"
#include "edonusum/ubl/EFaturaUBLCreate.h"
#include "edonusum/ubl/UblOrtak.h"
#include "support/CompanyDbSupport.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Compares the program's writing of one invoice as a UBL-TR file with a hand-written equivalent.
// faturaYaz fills a company file with the invoice, its lines, taxes and despatch notes. HamYazici
// reads those rows through statements it keeps prepared, gathers them into the small Ham structs
// and writes the XML, which kaydetHam saves. The benchmark first lets ilkFark compare both
// documents and skips the timing if they differ, so element order, number format and grouping here
// must follow the program's output exactly. The program side reads global directories, prefixes
// and the loaded company card, which are set before its first call.
constexpr int kFaturaId = 1;
const int kKalemler = bench::size(200, 20);
const int kYazmalar = bench::size(20, 1);
const char* const kEttn = "5F0C8E2A-1B3D-4C5E-8F70-112233445566";

// Rounds to two decimals, halves away from zero: 27.3456 becomes 27.35.
double kurus(double v)
{
    return std::round(v * 100) / 100;
}

// Writes the fixture in one transaction. The header comes last because its net total is known only
// after the lines have been summed.
void faturaYaz(const QString& dosya)
{
    sqlite3* db = bench::openRaw(dosya);
    bench::exec(db, "BEGIN");
    // The benchmark passes the same sender details to HamYazici as literals. A change here must be
    // repeated there, or the documents no longer match.
    bench::exec(db,
        "INSERT INTO vq_SIRKETKARTI (SIRKETID,SIRKETADI,ADISOYADI,ADRES1,ILCE1,SEHIR1,VERGIDAIRESI,VERGINO,MERSISNO,"
        "TICSICILNO) VALUES (1,'Örnek Gıda Sanayi Ltd. Şti.','Ayşe Yılmaz','Cumhuriyet Bulvarı No:12','ÇANKAYA',"
        "'ANKARA','KAVAKLIDERE','1234567890','0123456789000015','123456')");
    // Numbers and dates rise together, so ordering by date also gives the order of the ids. The
    // type 300 and the link to invoice 1 are what the despatch query filters on.
    for (int n = 1; n <= 5; ++n) {
        const std::string sql
            = "INSERT INTO vq_1_1_IRSALIYEBASLIK (IRSALIYEID,HAREKETTURKODU,EVRAKNO,TARIH,FATURALANDI,"
              "BAGLI_FATURAID) VALUES ("
            + std::to_string(n) + ",300,'IRS202500000000" + std::to_string(n) + "'," + std::to_string(45990 + n)
            + ",1,1)";
        bench::exec(db, sql.c_str());
    }
    // The 26 placeholders are bound strictly in column order: 4 for the item, 15 amounts, then 7
    // for withholding and additional tax. Adding a column means adding its bind at the same
    // position.
    sqlite3_stmt* kalem = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,FATURAID,EVRAKNO,CARIID,STOKID,"
        "STOKKODUTXT,BARKOD,STOKADI,STOKBIRIM,STOKBIRIMKODU,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2,KDVORAN,KDVDAHIL,"
        "CALC_BFIYAT_KDVHARIC,CALC_BFIYAT_KDVDAHIL,CALC_ARATOPLAM,CALC_VERGIMATRAHI,CALC_TOPKDVTUTAR_BRUT,"
        "CALC_TOPKDVTUTAR,KDVTUTAR,CALC_TOPFIYAT_KDVHARIC,CALC_TOPFIYAT_KDVDAHIL,TUTAR,TEVKIFATKULLAN,TEVKIFAT_KODU,"
        "TEVKIFATACIKLAMA,TEVKIFATPAYORAN,TEVKIFATPAYDAORAN,CALC_TOPTEVKIFATTUTAR,CALC_EKVERGITOPTUTAR) VALUES "
        "(3,0,'TRY',46000,1,'FTR2025000000001',1,?,?,?,?,'ADET','C62',?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* ekVergi = bench::prepare(db,
        "INSERT INTO vq_1_1_STKHAR_EKVERGI (BAGLI_FATURAID,BAGLI_HAREKETID,HAREKETTURKODU,SIRANO,VERGIKODU,VERGIADI,"
        "HESAPLAMAKRITERI,VERGIMATRAHI,VERGIORAN1,VERGITUTARI,MATRAHAEKLE) VALUES (1,?,3,1,?,?,'oran',?,?,?,0)");
    double net = 0;
    for (int i = 1; i <= kKalemler; ++i) {
        const double miktar = 1 + i % 7, fiyat = 10 + (i * 37) % 190 + 0.25 * (i % 4);
        const double oran = i % 3 == 0 ? 1 : i % 3 == 1 ? 10 : 20;
        const double matrah = kurus(miktar * fiyat), kdv = kurus(matrah * oran / 100);
        const bool tevkifatli = i % 5 == 0;
        const double tevkifat = tevkifatli ? kurus(kdv * 0.9) : 0;
        const bool ekVergili = i % 4 == 0;
        // Every multiple of 8 is also a multiple of 4, so the lines with an additional tax
        // alternate between the two kinds.
        const bool konaklama = i % 8 == 0;
        const double ekOran = konaklama ? 2 : 25, ekTutar = ekVergili ? kurus(matrah * ekOran / 100) : 0;
        const std::string kod = "STK-" + std::to_string(1000 + i), barkod = std::to_string(8690000000000LL + i);
        // The ampersand has to be escaped in XML, so the comparison also covers escaping.
        const std::string ad = "ÜRÜN " + std::to_string(i) + " & PARÇA";
        int p = 0;
        sqlite3_bind_int(kalem, ++p, i);
        sqlite3_bind_text(kalem, ++p, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kalem, ++p, barkod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kalem, ++p, ad.c_str(), -1, SQLITE_TRANSIENT);
        // Quantity and price are each bound twice for their paired columns. The stored VAT and the
        // total including VAT are already reduced by the withheld part, while the gross VAT is
        // kept in its own column.
        for (double v : { miktar, miktar, fiyat, fiyat, oran, fiyat, kurus(fiyat * (1 + oran / 100)), matrah, matrah,
                 kdv, kdv - tevkifat, kdv - tevkifat, matrah, matrah + kdv - tevkifat, matrah + kdv - tevkifat })
            sqlite3_bind_double(kalem, ++p, v);
        sqlite3_bind_int(kalem, ++p, tevkifatli);
        sqlite3_bind_text(kalem, ++p, tevkifatli ? "602" : "", -1, SQLITE_STATIC);
        sqlite3_bind_text(kalem, ++p, tevkifatli ? "Etüt, Plan-Proje, Danışmanlık, Denetim Ve Benzeri Hizmetler" : "",
            -1, SQLITE_STATIC);
        sqlite3_bind_int(kalem, ++p, tevkifatli ? 9 : 0);
        sqlite3_bind_int(kalem, ++p, 10);
        sqlite3_bind_double(kalem, ++p, tevkifat);
        sqlite3_bind_double(kalem, ++p, ekTutar);
        bench::check(db, sqlite3_step(kalem), SQLITE_DONE);
        sqlite3_reset(kalem);
        net += matrah + kdv - tevkifat + ekTutar;
        if (!ekVergili)
            continue;
        // Links the tax to the line just inserted. The id must be taken before the tax row itself
        // is inserted, since that insert replaces it.
        sqlite3_bind_int64(ekVergi, 1, sqlite3_last_insert_rowid(db));
        sqlite3_bind_text(ekVergi, 2, konaklama ? "0059" : "0071", -1, SQLITE_STATIC);
        sqlite3_bind_text(ekVergi, 3, konaklama ? "KONAKLAMA VERGİSİ" : "ÖTV 1. LİSTE", -1, SQLITE_STATIC);
        sqlite3_bind_double(ekVergi, 4, matrah);
        sqlite3_bind_double(ekVergi, 5, ekOran);
        sqlite3_bind_double(ekVergi, 6, ekTutar);
        bench::check(db, sqlite3_step(ekVergi), SQLITE_DONE);
        sqlite3_reset(ekVergi);
    }
    sqlite3_finalize(kalem);
    sqlite3_finalize(ekVergi);
    // The note contains a CRLF, so it has to come out as two note elements.
    sqlite3_stmt* baslik = bench::prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,ADRES1,"
        "SEHIR1,ILCE1,VERGINO,VERGIDAIRESI,MERSISNO,PARABIRIMID,PARABIRIM_DOVIZKURU,EFATURA_ETTN,EFATURA_SENARYO,"
        "EFATURA_FATURATIPKODU,EFATURA_NOTE,CALC_NETTUTAR) VALUES (1,2,0,'FTR2025000000001',46000,46000.5,1,"
        "'Deniz Gıda Ticaret A.Ş.','Atatürk Cad. No:5','İZMİR','KONAK','1234567803','KONAK','0987654321000011','TRY',1,"
        "?,'TEMELFATURA','TEVKIFAT','Teslimat depodan yapılacaktır.\r\nİyi çalışmalar.',?)");
    sqlite3_bind_text(baslik, 1, kEttn, -1, SQLITE_STATIC);
    sqlite3_bind_double(baslik, 2, kurus(net));
    bench::check(db, sqlite3_step(baslik), SQLITE_DONE);
    sqlite3_finalize(baslik);
    bench::commitAndClose(db);
}

// ---- The raw side: the same rows through prepared statements, the same document by hand. ----

struct TVergiHam {
    // Serves VAT, additional taxes and withholding alike. For withholding the base is the VAT
    // amount and the rate is the withheld share in percent. Instances are filled by position, so
    // the member order matters.
    double matrah = 0, tutar = 0;
    int oran = 0;
    QString ad, kod;
};

// One invoice line as read from the journal; tevkifat holds values only when tevkifatli is set.
struct TKalemHam {
    QString kod, barkod, ad, birimKodu;
    double miktar = 0, fiyat = 0, tutar = 0;
    TVergiHam kdv;
    QList<TVergiHam> ekVergiler;
    bool tevkifatli = false;
    TVergiHam tevkifat;
};

// Filled by position both in belge and in the benchmark, so reordering these members would
// silently swap texts.
struct TTarafHam {
    QString vergiNo, mersisNo, unvan, adres, ilce, sehir, vergiDairesi;
};

// Copies the column's text, so the result stays valid after the statement is reset. A NULL column
// has no text and zero bytes and becomes an empty string.
QString metinHam(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// Amounts as UBL-TR writes them: at most `ondalik` decimals, no trailing zeros.
QString sayiHam(double v, int ondalik = 2)
{
    // With two decimals 12.50 becomes 12.5 and 100.00 becomes 100. Zeros are cut only when there
    // is a decimal point, otherwise a whole 100 would shrink to 1. A tiny negative such as -0.001
    // prints as -0.00, is cut to -0 and returned as 0.
    QString s = QString::number(v, 'f', ondalik);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == u"-0"_s ? u"0"_s : s;
}

// Turns a day number counted from 30 December 1899 into a date and time, the fraction being the
// part of the day. 46000.5 gives day 46000 plus 43200 seconds, so noon. Rounding to whole seconds
// absorbs the inexact fraction.
QDateTime gunHam(double gun)
{
    const double tam = std::floor(gun);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(tam)), QTime(0, 0))
        .addSecs(qint64(std::llround((gun - tam) * 86400)));
}

// Keeps its five statements for its whole life, so belge can be called repeatedly without
// preparing again. It borrows the connection and must be destroyed before that is closed.
class HamYazici {
public:
    HamYazici(sqlite3* db, TTarafHam gonderen)
        : m_db(db)
        , m_gonderen(std::move(gonderen))
    {
        // belge reads these columns by index, here and in the queries below, so their order is
        // part of the contract between the two.
        m_baslik = bench::prepare(db,
            "SELECT EVRAKNO, TARIH, SAAT, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO, VERGIDAIRESI, PARABIRIMID, "
            "EFATURA_ETTN, EFATURA_SENARYO, EFATURA_FATURATIPKODU, MERSISNO, EFATURA_NOTE, IRSALIYEYERINEGECER "
            "FROM vq_1_1_FATURABASLIK WHERE FATURAID=? AND SILINDI=0");
        // The unary plus keeps SQLite from choosing an index on the type column, so the search can
        // go by the invoice id.
        m_irsaliye = bench::prepare(db,
            "SELECT TARIH, EVRAKNO FROM vq_1_1_IRSALIYEBASLIK WHERE BAGLI_FATURAID<>0 AND BAGLI_FATURAID=? AND "
            "EVRAKNO<>'' AND SILINDI=0 AND +HAREKETTURKODU=300 ORDER BY TARIH, IRSALIYEID");
        m_kalem = bench::prepare(db,
            "SELECT CARIHAREKETID, STOKKODUTXT, BARKOD, STOKADI, STOKBIRIMKODU, MIKTAR, CALC_BFIYAT_KDVHARIC, "
            "CALC_TOPFIYAT_KDVHARIC, CALC_TOPKDVTUTAR_BRUT, KDVORAN, TEVKIFATKULLAN, TEVKIFATPAYORAN, "
            "TEVKIFATPAYDAORAN, CALC_TOPTEVKIFATTUTAR, TEVKIFATACIKLAMA, TEVKIFAT_KODU FROM vq_1_1_CARIHAREKET "
            "WHERE FATURAID<>0 AND FATURAID=? AND +HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID");
        // Ordered by line and then by sequence, so the taxes of a line arrive in their document
        // order.
        m_ekVergi = bench::prepare(db,
            "SELECT BAGLI_HAREKETID, VERGIKODU, VERGIADI, VERGIORAN1, VERGIMATRAHI, VERGITUTARI FROM "
            "vq_1_1_STKHAR_EKVERGI WHERE BAGLI_FATURAID<>0 AND BAGLI_FATURAID=? AND +HAREKETTURKODU=3 AND SILINDI=0 "
            "ORDER BY BAGLI_HAREKETID, SIRANO, VERGIHARID");
        m_toplam = bench::prepare(db,
            "SELECT SUM(CALC_ARATOPLAM), SUM(CALC_TOPISKONTOTUTAR), SUM(CALC_TOPTEVKIFATTUTAR), "
            "SUM(CALC_TOPFIYAT_KDVDAHIL + (CASE WHEN COALESCE(CALC_EKVERGITOPTUTAR,0) > "
            "COALESCE(MATRAHAEKLENECEKVERGITUTARI,0) THEN COALESCE(CALC_EKVERGITOPTUTAR,0) - "
            "COALESCE(MATRAHAEKLENECEKVERGITUTARI,0) ELSE 0.0 END)) FROM vq_1_1_CARIHAREKET "
            "WHERE FATURAID<>0 AND FATURAID=? AND +HAREKETTURKODU=3 AND SILINDI=0");
    }
    ~HamYazici()
    {
        for (sqlite3_stmt* s : { m_baslik, m_irsaliye, m_kalem, m_ekVergi, m_toplam })
            sqlite3_finalize(s);
    }

    QByteArray belge(int faturaId);

private:
    // Each ac needs its own kapat; a missing one would nest all later elements one level too deep.
    void ac(const char* ad) { m_w->writeStartElement(QLatin1StringView(ad)); }
    void kapat() { m_w->writeEndElement(); }
    // An empty value still yields an element, in the self-closed form, because the comparison
    // expects the tag to be present.
    void metin(const char* ad, const QString& deger)
    {
        if (deger.isEmpty())
            m_w->writeEmptyElement(QLatin1StringView(ad));
        else
            m_w->writeTextElement(QLatin1StringView(ad), deger);
    }
    // Uses the currency that belge has read from the header, so it must not run before that.
    void tutar(const char* ad, double v, int ondalik = kUblTutarOndalik)
    {
        m_w->writeStartElement(QLatin1StringView(ad));
        m_w->writeAttribute("currencyID"_L1, m_pbk);
        m_w->writeCharacters(sayiHam(v, ondalik));
        m_w->writeEndElement();
    }
    void kimlik(const QString& no, const QString& sema)
    {
        ac("cac:PartyIdentification");
        m_w->writeStartElement("cbc:ID"_L1);
        m_w->writeAttribute("schemeID"_L1, sema);
        m_w->writeCharacters(no);
        m_w->writeEndElement();
        kapat();
    }
    void adres(const TTarafHam& t)
    {
        ac("cac:PostalAddress");
        metin("cbc:BuildingName", t.adres);
        metin("cbc:CitySubdivisionName", t.ilce);
        metin("cbc:CityName", t.sehir);
        ac("cac:Country");
        metin("cbc:IdentificationCode", u"TR"_s);
        metin("cbc:Name", u"Türkiye"_s);
        kapat();
        kapat();
    }
    void taraf(const char* rol, const TTarafHam& t)
    {
        ac(rol);
        ac("cac:Party");
        kimlik(t.vergiNo, u"VKN"_s);
        // An empty or one-character number counts as not given, and the second identification is
        // then left out.
        if (t.mersisNo.size() > 1)
            kimlik(t.mersisNo, u"MERSISNO"_s);
        ac("cac:PartyName");
        metin("cbc:Name", t.unvan.trimmed());
        kapat();
        adres(t);
        ac("cac:PartyTaxScheme");
        ac("cac:TaxScheme");
        metin("cbc:Name", t.vergiDairesi);
        kapat();
        kapat();
        ac("cac:Contact");
        metin("cbc:Telephone", QString());
        kapat();
        kapat();
        kapat();
    }
    // Writes one tax block for several lists together, with a subtotal for each entry. The lists
    // are passed by pointer and must live until the call returns.
    void vergiler(const char* eleman, const QList<const QList<TVergiHam>*>& listeler)
    {
        double toplam = 0;
        bool bos = true;
        for (const auto* l : listeler) {
            for (const TVergiHam& v : *l)
                toplam += sayiHam(v.tutar).toDouble();
            bos = bos && l->isEmpty();
        }
        // With no tax at all the whole element is left out; this is how lines without withholding
        // get no withholding block.
        if (bos)
            return;
        ac(eleman);
        tutar("cbc:TaxAmount", toplam);
        for (const auto* l : listeler)
            for (const TVergiHam& v : *l) {
                ac("cac:TaxSubtotal");
                tutar("cbc:TaxableAmount", v.matrah);
                tutar("cbc:TaxAmount", v.tutar);
                metin("cbc:Percent", QString::number(v.oran));
                ac("cac:TaxCategory");
                ac("cac:TaxScheme");
                metin("cbc:Name", v.ad);
                metin("cbc:TaxTypeCode", v.kod);
                kapat();
                kapat();
                kapat();
            }
        kapat();
    }

    sqlite3* m_db;
    TTarafHam m_gonderen;
    sqlite3_stmt *m_baslik, *m_irsaliye, *m_kalem, *m_ekVergi, *m_toplam;
    // Points to the writer that is local to belge, so the writing helpers may be used only while
    // belge runs.
    QXmlStreamWriter* m_w = nullptr;
    QString m_pbk;
};

// Reads all rows into memory first and writes afterwards, because the document needs its tax
// totals before the lines they are summed from. It ends each statement with a reset, which lets
// the next call bind again.
QByteArray HamYazici::belge(int faturaId)
{
    // The rows.
    sqlite3_bind_int(m_baslik, 1, faturaId);
    bench::check(m_db, sqlite3_step(m_baslik), SQLITE_ROW);
    const QString evrakNo = metinHam(m_baslik, 0);
    const QDateTime tarih = gunHam(sqlite3_column_double(m_baslik, 1));
    const QDateTime saat = gunHam(sqlite3_column_double(m_baslik, 2));
    TTarafHam alici { metinHam(m_baslik, 7), metinHam(m_baslik, 13), metinHam(m_baslik, 3).trimmed(),
        metinHam(m_baslik, 4), metinHam(m_baslik, 6), metinHam(m_baslik, 5), metinHam(m_baslik, 8) };
    m_pbk = metinHam(m_baslik, 9);
    const QString ettn = metinHam(m_baslik, 10), senaryo = metinHam(m_baslik, 11), tip = metinHam(m_baslik, 12);
    // CRLF is the first alternative so that it counts as one line break; otherwise it would leave
    // an empty note between the two lines.
    static const QRegularExpression satirSonu(u"\r\n|\r|\n"_s);
    QStringList notlar = metinHam(m_baslik, 14).split(satirSonu);
    // Splitting gives at least one part, so last() is valid even for an empty note. That single
    // empty part is dropped here and no note is written for it.
    if (notlar.last().isEmpty())
        notlar.removeLast();
    const bool irsaliyeYerine = sqlite3_column_int(m_baslik, 15) != 0;
    sqlite3_reset(m_baslik);

    QList<std::pair<QString, QString>> irsaliyeler;
    sqlite3_bind_int(m_irsaliye, 1, faturaId);
    while (sqlite3_step(m_irsaliye) == SQLITE_ROW)
        irsaliyeler.append(
            { metinHam(m_irsaliye, 1), gunHam(sqlite3_column_double(m_irsaliye, 0)).toString(u"yyyy-MM-dd"_s) });
    sqlite3_reset(m_irsaliye);

    // Collected by line id before the lines are read, so each line can pick up its taxes without a
    // query of its own.
    std::map<sqlite3_int64, QList<TVergiHam>> ekVergiler;
    sqlite3_bind_int(m_ekVergi, 1, faturaId);
    while (sqlite3_step(m_ekVergi) == SQLITE_ROW)
        ekVergiler[sqlite3_column_int64(m_ekVergi, 0)].append(
            { sqlite3_column_double(m_ekVergi, 4), sqlite3_column_double(m_ekVergi, 5),
                sqlite3_column_int(m_ekVergi, 3), metinHam(m_ekVergi, 2), metinHam(m_ekVergi, 1) });
    sqlite3_reset(m_ekVergi);

    QList<TKalemHam> kalemler;
    QList<TVergiHam> kdvler, digerler, tevkifatlar;
    sqlite3_bind_int(m_kalem, 1, faturaId);
    while (sqlite3_step(m_kalem) == SQLITE_ROW) {
        TKalemHam k;
        k.kod = metinHam(m_kalem, 1);
        k.barkod = metinHam(m_kalem, 2);
        k.ad = metinHam(m_kalem, 3);
        k.birimKodu = metinHam(m_kalem, 4);
        k.miktar = sqlite3_column_double(m_kalem, 5);
        k.fiyat = sqlite3_column_double(m_kalem, 6);
        k.tutar = sqlite3_column_double(m_kalem, 7);
        k.kdv = { k.tutar, sqlite3_column_double(m_kalem, 8), sqlite3_column_int(m_kalem, 9), u"KDV"_s, u"0015"_s };
        if (const auto it = ekVergiler.find(sqlite3_column_int64(m_kalem, 0)); it != ekVergiler.end())
            k.ekVergiler = it->second;
        k.tevkifatli = sqlite3_column_int(m_kalem, 10) != 0;
        if (k.tevkifatli)
            k.tevkifat = { k.kdv.tutar, sqlite3_column_double(m_kalem, 13),
                int(sqlite3_column_double(m_kalem, 11) * 100 / sqlite3_column_double(m_kalem, 12)),
                metinHam(m_kalem, 14), metinHam(m_kalem, 15) };
        // The document's VAT by rate, withholding by code, text and rate; additional taxes as they come.
        auto ekle = [](QList<TVergiHam>& l, const TVergiHam& v, bool kodla) {
            for (TVergiHam& e : l)
                if (e.oran == v.oran && (!kodla || (e.kod == v.kod && e.ad == v.ad))) {
                    e.matrah += v.matrah;
                    e.tutar += v.tutar;
                    return;
                }
            l.append(v);
        };
        ekle(kdvler, k.kdv, false);
        if (k.tevkifatli)
            ekle(tevkifatlar, k.tevkifat, true);
        // Additional taxes are not merged, so the document lists one subtotal per taxed line, 50
        // of them for 200 lines.
        digerler.append(k.ekVergiler);
        kalemler.append(k);
    }
    sqlite3_reset(m_kalem);
    // Entries come in order of first use, 10, 20 and 1 % in this fixture; the sort brings them to
    // 1, 10, 20.
    std::stable_sort(
        kdvler.begin(), kdvler.end(), [](const TVergiHam& a, const TVergiHam& b) { return a.oran < b.oran; });

    sqlite3_bind_int(m_toplam, 1, faturaId);
    // An aggregate query returns one row even when no line fits; its NULL sums are then read as 0.
    bench::check(m_db, sqlite3_step(m_toplam), SQLITE_ROW);
    const double araToplam = sqlite3_column_double(m_toplam, 0), iskonto = sqlite3_column_double(m_toplam, 1);
    const double tevkifat = sqlite3_column_double(m_toplam, 2), net = kurus(sqlite3_column_double(m_toplam, 3));
    sqlite3_reset(m_toplam);

    // The document.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    m_w = &w;
    // Indented output puts elements on lines of their own, which is what lets ilkFark name the
    // place of a difference.
    m_w->setAutoFormatting(true);
    m_w->setAutoFormattingIndent(2);
    m_w->writeStartDocument(u"1.0"_s);
    const QString ns = fnk_UblIsimAlani(u"UblFatura"_s);
    m_w->writeStartElement("Invoice"_L1);
    // The namespaces are written as plain attributes, in this order, because attribute order
    // counts in a byte comparison.
    m_w->writeAttribute("xmlns"_L1, ns);
    m_w->writeAttribute("xsi:schemaLocation"_L1, ns + u" UBL-Invoice-2.1.xsd"_s);
    for (const auto& [onEk, anahtar] : { std::pair { "xmlns:ds", "XmlImza" }, { "xmlns:ext", "UblExt" },
             { "xmlns:xsi", "XmlSemaOrnegi" }, { "xmlns:xades", "Xades" }, { "xmlns:cac", "UblCac" },
             { "xmlns:cbc", "UblCbc" }, { "xmlns:n4", "YerTutucu" } })
        m_w->writeAttribute(QLatin1StringView(onEk), fnk_UblIsimAlani(QString::fromLatin1(anahtar)));
    ac("ext:UBLExtensions");
    ac("ext:UBLExtension");
    ac("ext:ExtensionContent");
    metin("n4:auto-generated_for_wildcard", QString());
    kapat();
    kapat();
    kapat();
    metin("cbc:UBLVersionID", u"2.1"_s);
    metin("cbc:CustomizationID", u"TR1.2.1"_s);
    metin("cbc:ProfileID", senaryo);
    metin("cbc:ID", kUblYerTutucuNo);
    metin("cbc:CopyIndicator", u"false"_s);
    metin("cbc:UUID", ettn);
    metin("cbc:IssueDate", tarih.toString(u"yyyy-MM-dd"_s));
    metin("cbc:IssueTime", saat.toString(u"HH:mm:ss"_s));
    metin("cbc:InvoiceTypeCode", tip);
    // The first note spells out the rounded net total in words, using the unit names from the
    // program's settings, so both sides follow the same settings.
    metin("cbc:Note", u"YALNIZ "_s + fnk_TutarYaziIle(net, Ayarlar().EdtTLBirim, Ayarlar().EdtKurusBirim, 0));
    for (const QString& n : notlar)
        metin("cbc:Note", n);
    if (irsaliyeYerine)
        metin("cbc:Note", u"* İrsaliye Yerine Geçer"_s);
    metin("cbc:DocumentCurrencyCode", m_pbk);
    metin("cbc:LineCountNumeric", QString::number(kalemler.size()));
    for (const auto& [no, gun] : irsaliyeler) {
        ac("cac:DespatchDocumentReference");
        metin("cbc:ID", no);
        metin("cbc:IssueDate", gun);
        kapat();
    }
    ac("cac:Signature");
    m_w->writeStartElement("cbc:ID"_L1);
    m_w->writeAttribute("schemeID"_L1, "VKN_TCKN"_L1);
    m_w->writeCharacters(m_gonderen.vergiNo);
    m_w->writeEndElement();
    ac("cac:SignatoryParty");
    kimlik(m_gonderen.vergiNo, u"VKN"_s);
    adres(m_gonderen);
    kapat();
    ac("cac:DigitalSignatureAttachment");
    ac("cac:ExternalReference");
    metin("cbc:URI", u"#Signature"_s);
    kapat();
    kapat();
    kapat();
    taraf("cac:AccountingSupplierParty", m_gonderen);
    taraf("cac:AccountingCustomerParty", alici);
    // VAT and additional taxes share one block with a common total, while withholding gets its
    // own.
    vergiler("cac:TaxTotal", { &kdvler, &digerler });
    vergiler("cac:WithholdingTaxTotal", { &tevkifatlar });
    ac("cac:LegalMonetaryTotal");
    tutar("cbc:LineExtensionAmount", araToplam);
    tutar("cbc:TaxExclusiveAmount", araToplam - iskonto);
    tutar("cbc:TaxInclusiveAmount", net + tevkifat);
    tutar("cbc:AllowanceTotalAmount", iskonto);
    tutar("cbc:PayableAmount", net);
    kapat();
    int n = 0;
    for (const TKalemHam& k : kalemler) {
        ac("cac:InvoiceLine");
        metin("cbc:ID", QString::number(++n));
        m_w->writeStartElement("cbc:InvoicedQuantity"_L1);
        m_w->writeAttribute("unitCode"_L1, k.birimKodu);
        m_w->writeCharacters(sayiHam(k.miktar, kUblMiktarOndalik));
        m_w->writeEndElement();
        tutar("cbc:LineExtensionAmount", k.tutar);
        // Named lists are needed here because vergiler receives their addresses.
        const QList<TVergiHam> kdv { k.kdv }, tevkifat = k.tevkifatli ? QList { k.tevkifat } : QList<TVergiHam>();
        vergiler("cac:TaxTotal", { &kdv, &k.ekVergiler });
        vergiler("cac:WithholdingTaxTotal", { &tevkifat });
        ac("cac:Item");
        metin("cbc:Name", k.ad);
        metin("cbc:BrandName", QString());
        metin("cbc:ModelName", QString());
        // Item codes are optional: without a value the whole identification block is dropped,
        // unlike the brand and model names above, which stay as empty elements.
        if (!k.kod.isEmpty()) {
            ac("cac:SellersItemIdentification");
            metin("cbc:ID", k.kod);
            kapat();
        }
        if (!k.barkod.isEmpty()) {
            ac("cac:ManufacturersItemIdentification");
            metin("cbc:ID", k.barkod);
            kapat();
        }
        kapat();
        ac("cac:Price");
        // The unit price is printed with the quantity's number of decimals instead of that of the
        // amounts.
        tutar("cbc:PriceAmount", k.fiyat, kUblMiktarOndalik);
        kapat();
        kapat();
    }
    kapat();
    m_w->writeEndDocument();
    return xml;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failed write does not
// leave a half-written target. Opening, a short write and the commit are all checked.
void kaydetHam(const QString& yol, const QByteArray& xml)
{
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
        throw std::runtime_error("the raw side could not save its file");
}

// The first line where the two documents part, for the error.
std::string ilkFark(const QByteArray& a, const QByteArray& b)
{
    // Compares up to the longer document; value() gives an empty line past the end of the shorter
    // one. An empty result means that no differing line was found.
    const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return "the documents differ at line " + std::to_string(i + 1) + ": " + x.value(i).toStdString() + " | "
                + y.value(i).toStdString();
    return {};
}

void BM_EFaturaYazVsHam(benchmark::State& state)
{
    QTemporaryDir dir;
    // The program takes its directories from global state, so all of them are pointed into the
    // temporary directory before anything is written.
    AktifDizin.dir_veri = dir.path() + u'/';
    AktifDizin.dir_Skin = dir.path() + u"/skin/"_s;
    AktifDizin.dir_userDataSirket_temp = dir.path() + u'/';
    AktifDizin.dir_appdata = dir.path() + u'/';
    // The withholding codes are checked against GİB's list, which the program's start installs.
    fnk_SabitTanimlarKur(QStringLiteral(ZELVO_BINARY_DIR));
    DBConnInfo.Db_Type = u"Access"_s;
    SistemTabloOnEki = kTestSystemPrefix;
    AktifTabloOnEki = kTestCompanyPrefix;
    const QString dosya = dir.filePath(u"fatura.fdata"_s);
    createCompanyDatabase(dosya);
    faturaYaz(dosya);
    DBConnInfo.dbFileName = u"fatura.fdata"_s;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    // Loads the company card that the program uses as the sender; it needs the connection opened
    // just above.
    TFonkDB::fnk_rsDataSQL(frmData().AktifSirket, u"SELECT * FROM "_s + SistemTabloOnEki + u"SIRKETKARTI"_s);

    sqlite3* db = bench::openRaw(dosya);
    const QString hamYol = dir.filePath(u"ham.xml"_s);
    std::string hata;
    SideBySide taraflar;
    {
        // The surrounding block ends the life of the prepared statements before the raw connection
        // is closed below.
        HamYazici ham(db,
            { u"1234567890"_s, u"0123456789000015"_s, u"Örnek Gıda Sanayi Ltd. Şti."_s, u"Cumhuriyet Bulvarı No:12"_s,
                u"ÇANKAYA"_s, u"ANKARA"_s, u"KAVAKLIDERE"_s });
        ttEftrGonderInfo info;
        info.vFaturaID = kFaturaId;
        try {
            // Both documents, the statements prepared and the pages read once.
            QFile f(fnk_EFatura(info));
            // If the program's file cannot be opened, the empty document shows up as a difference
            // at the first line.
            const QByteArray bizim = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            hata = ilkFark(bizim, ham.belge(kFaturaId));
            // Equal documents could still both lack lines, so the line count is checked against
            // the fixture as well.
            if (hata.empty() && !bizim.contains("<cbc:LineCountNumeric>" + QByteArray::number(kKalemler) + '<'))
                hata = "the invoice lost lines";
            if (!hata.empty())
                state.SkipWithError(hata.c_str()); // the loop below does not run then
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                // Each side writes the document several times per iteration, which evens out the
                // variation of single file writes. The raw side reads the rows and saves the file
                // each time, just as the program's call gathers and writes anew.
                for (int i = 0; i < kYazmalar; ++i)
                    kaydetHam(hamYol, ham.belge(kFaturaId));
                const double hamSure = bench::secondsSince(t0);
                const auto t1 = std::chrono::steady_clock::now();
                for (int i = 0; i < kYazmalar; ++i)
                    benchmark::DoNotOptimize(fnk_EFatura(info));
                taraflar.add(state, hamSure, bench::secondsSince(t1));
            }
        } catch (const TUblHatasi& e) {
            state.SkipWithError(e.what());
        }
    }
    // Both connections are closed before the temporary directory that holds their file is removed
    // at the end of the function.
    sqlite3_close(db);
    frmData().closeMain();
    taraflar.report(state, "efatura_ms", 2.0);
}
BENCHMARK(BM_EFaturaYazVsHam)->UseManualTime()->Iterations(bench::iterations(15))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_BENCHMARK_MAIN();
