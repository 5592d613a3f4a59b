/*
 * Checks a UBL document with outside programs and gathers their messages by rule set.
 * fnk_UblDogrula runs xmllint against the GİB schema on a copy transformed by xsltproc, then
 * against the OASIS schema on the document itself, and last the compiled schematron through Saxon.
 * A program that cannot start, crashes or runs out of time leaves its message in the same lists,
 * so the result does not count as valid.
 */
#include "support/UblDogrulama.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kVeriUblDogrulama = QStringLiteral(ZELVO_BINARY_DIR "/ubltr-veri/");
const QString kDestekUblDogrulama = QStringLiteral(ZELVO_SOURCE_DIR "/tests/support/ubltr/");
const QString kDerlenmisUblDogrulama = QStringLiteral(ZELVO_BINARY_DIR "/ubltr/");
// Where Debian's libsaxonhe-java puts it.
const QString kSaxonUblDogrulama = u"/usr/share/java/Saxon-HE.jar"_s;
// Has the "id: text" form that schematronDenetleUblDogrulama gives its findings; the two must
// change together.
const QString kNumaraKuraliUblDogrulama = u"InvoiceIDCheck: "_s;
// In milliseconds, so three minutes for each program run.
constexpr int kSureUblDogrulama = 180000;

struct CiktiUblDogrulama {
    bool calisti = false;
    QByteArray cikti;
    QString hata; // stderr, or why the program did not run
};

CiktiUblDogrulama calistirUblDogrulama(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    CiktiUblDogrulama c;
    if (!p.waitForStarted()) {
        c.hata = program + u" çalıştırılamadı: "_s + p.errorString();
        return c;
    }
    if (!p.waitForFinished(kSureUblDogrulama)) {
        p.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        p.waitForFinished();
        c.hata = program + u" zamanında bitmedi"_s;
        return c;
    }
    // Only a crash counts as not having run; a non-zero exit code does not, and callers judge by
    // the output.
    c.calisti = p.exitStatus() == QProcess::NormalExit;
    c.cikti = p.readAllStandardOutput();
    c.hata = QString::fromUtf8(p.readAllStandardError());
    if (!c.calisti)
        c.hata = program + u" çöktü: "_s + c.hata;
    return c;
}

// xmllint's messages, without its closing "validates" / "fails to validate" line; the file's
// name stands in for the temporary copy's.
QStringList xsdDenetleUblDogrulama(const QString& dosya, const QString& sema, const QString& gorunenAd)
{
    const CiktiUblDogrulama c
        = calistirUblDogrulama(u"xmllint"_s, { u"--noout"_s, u"--nonet"_s, u"--schema"_s, sema, dosya });
    QStringList mesajlar;
    // Each line is taken by value because replace() below edits it in place.
    for (QString satir : c.hata.split(u'\n', Qt::SkipEmptyParts)) {
        if (satir == dosya + u" validates"_s || satir == dosya + u" fails to validate"_s)
            continue;
        mesajlar << satir.replace(dosya, gorunenAd);
    }
    if (c.calisti || !mesajlar.isEmpty())
        return mesajlar;
    return { c.hata };
}

QStringList gibXsdDenetleUblDogrulama(const QString& dosya, const QString& sema)
{
    const CiktiUblDogrulama imzali
        = calistirUblDogrulama(u"xsltproc"_s, { kDestekUblDogrulama + u"imza-yeri.xsl"_s, dosya });
    if (!imzali.calisti || imzali.cikti.isEmpty())
        return { u"xsltproc: "_s + imzali.hata };
    QTemporaryFile kopya;
    // The flush matters: xmllint opens the copy by name from another process and would miss bytes
    // still buffered here.
    if (!kopya.open() || kopya.write(imzali.cikti) != imzali.cikti.size() || !kopya.flush())
        return { u"İmzalı kopya yazılamadı: "_s + kopya.errorString() };
    return xsdDenetleUblDogrulama(kopya.fileName(), sema, dosya);
}

// Gives the document's ProfileID, or an empty text when the file does not open or the element is
// not found. Names are compared without their namespace prefix.
QString profilUblDogrulama(const QString& dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader r(&f);
    while (r.readNextStartElement()) {
        if (r.name() == u"ProfileID"_s)
            return r.readElementText().trimmed();
        // ProfileID comes before the supplier in UBL, so the rest of the document need not be
        // read.
        if (r.name() == u"AccountingSupplierParty"_s)
            return {};
        // Only Invoice is entered; other elements are skipped whole, so a despatch note's root
        // ends the search with an empty text.
        if (r.name() != u"Invoice"_s)
            r.skipCurrentElement();
    }
    return {};
}

// Runs the compiled schematron and sorts its failed assertions and reports into GİB's and ours
// (the pattern "ek-kurallar").
void schematronDenetleUblDogrulama(const QString& dosya, const QString& tip, TUblDogrulamaSonucu& s)
{
    const QString derlenmis = kDerlenmisUblDogrulama + u"ubltr-"_s + tip + u".xsl"_s;
    const CiktiUblDogrulama c = calistirUblDogrulama(u"java"_s,
        { u"-cp"_s, kSaxonUblDogrulama, u"net.sf.saxon.Transform"_s, u"-s:"_s + dosya, u"-xsl:"_s + derlenmis });
    if (!c.calisti || c.cikti.isEmpty()) {
        s.schematron << u"Saxon: "_s + c.hata;
        return;
    }
    QXmlStreamReader r(c.cikti);
    bool bizim = false;
    bool bulgu = false;
    QString kimlik;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"active-pattern"_s) {
            // The report lists findings after the active-pattern they belong to, as siblings, so
            // this flag holds until the next pattern.
            bizim = r.attributes().value(u"id"_s) == u"ek-kurallar"_s;
        } else if (r.name() == u"failed-assert"_s || r.name() == u"successful-report"_s) {
            // Marks that the next text element belongs to a finding; it is cleared once read, so
            // text elsewhere is ignored.
            bulgu = true;
            kimlik = r.attributes().value(u"id"_s).toString();
        } else if (r.name() == u"text"_s && bulgu) {
            const QString metin = r.readElementText().simplified();
            (bizim ? s.ekKurallar : s.schematron) << (kimlik.isEmpty() ? metin : kimlik + u": "_s + metin);
            bulgu = false;
        }
    }
    // Findings read before the error are kept, and this line keeps a broken report from passing as
    // valid.
    if (r.hasError())
        s.schematron << u"SVRL okunamadı: "_s + r.errorString();
}

} // namespace

bool TUblDogrulamaSonucu::gecerli() const
{
    return xsdGib.isEmpty() && xsdOasis.isEmpty() && schematron.isEmpty() && ekKurallar.isEmpty();
}

TUblDogrulamaSonucu fnk_UblDogrula(const QString& dosya, TUblBelgeTuru tur)
{
    const QString ana
        = tur == TUblBelgeTuru::Fatura ? u"maindoc/UBL-Invoice-2.1.xsd"_s : u"maindoc/UBL-DespatchAdvice-2.1.xsd"_s;
    TUblDogrulamaSonucu s;
    s.xsdGib = gibXsdDenetleUblDogrulama(dosya, kVeriUblDogrulama + u"gib/xsdrt/"_s + ana);
    s.xsdOasis = xsdDenetleUblDogrulama(dosya, kVeriUblDogrulama + u"oasis/xsdrt/"_s + ana, dosya);
    // The profile is read for invoices only; a despatch note takes the "efatura" rules, as does an
    // invoice with a missing or different profile.
    const bool earsiv = tur == TUblBelgeTuru::Fatura && profilUblDogrulama(dosya) == u"EARSIVFATURA"_s;
    schematronDenetleUblDogrulama(dosya, earsiv ? u"earchive"_s : u"efatura"_s, s);
    return s;
}

// Keeps the order of the rest; "InvoiceIDCheck: x" is dropped, while a message naming that rule
// further inside stays.
QStringList fnk_NumaraKuraliHaric(const QStringList& schematronHatalari)
{
    QStringList kalan;
    for (const QString& h : schematronHatalari)
        if (!h.startsWith(kNumaraKuraliUblDogrulama))
            kalan << h;
    return kalan;
}

QString fnk_UblDogrulamaMetni(const TUblDogrulamaSonucu& sonuc)
{
    QString metin;
    // An empty list adds no heading, so the text stays empty, and becomes "geçerli", exactly when
    // all four lists are empty.
    const auto ekle = [&metin](const QString& baslik, const QStringList& liste) {
        if (!liste.isEmpty())
            metin += baslik + u":\n  "_s + liste.join(u"\n  "_s) + u'\n';
    };
    ekle(u"GİB şeması"_s, sonuc.xsdGib);
    ekle(u"OASIS şeması"_s, sonuc.xsdOasis);
    ekle(u"GİB şematronu"_s, sonuc.schematron);
    ekle(u"Ek kurallar"_s, sonuc.ekKurallar);
    return metin.isEmpty() ? u"geçerli"_s : metin;
}
