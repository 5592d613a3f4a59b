#include "platform/xslt/XsltDonusum.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>
#include <QUrl>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace xslt {
namespace {

// Messages of libxml2 and libxslt during one call; both report through a generic callback.
thread_local QString* t_hatalar = nullptr;

void hataTopla(void*, const char* msg, ...)
{
    if (!t_hatalar)
        return;
    char buf[1024];
    va_list ap;
    va_start(ap, msg);
    std::vsnprintf(buf, sizeof buf, msg, ap);
    va_end(ap);
    t_hatalar->append(QString::fromUtf8(buf));
}

class HataYakalayici {
public:
    HataYakalayici()
    {
        t_hatalar = &m_metin;
        xmlSetGenericErrorFunc(nullptr, hataTopla);
        xsltSetGenericErrorFunc(nullptr, hataTopla);
    }
    ~HataYakalayici()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
        t_hatalar = nullptr;
    }
    QString metin() const { return m_metin.trimmed(); }

private:
    QString m_metin;
};

// What the transform running on this thread may read: the document itself and the files below
// the stylesheet folder (both canonical); what it asked for beyond them is kept to be told.
struct Izin {
    QString belge;
    QString klasor; // ends with '/'
    QStringList reddedilen;
};
thread_local Izin* t_izin = nullptr;

// A scheme of two or more letters other than "file" names something on the network.
bool agAdresi(const QString& adres)
{
    const QUrl u(adres);
    return u.scheme().size() > 1 && u.scheme().compare(u"file"_s, Qt::CaseInsensitive) != 0;
}

QString yerelYol(const QString& adres)
{
    if (!adres.startsWith(u"file:"_s, Qt::CaseInsensitive))
        return adres;
    const QString yol = QUrl(adres).toLocalFile();
    return yol.isEmpty() ? adres.mid(5) : yol;
}

QString klasorYolu(const QString& klasor)
{
    const QString k = QFileInfo(klasor).canonicalFilePath();
    return k.isEmpty() ? QString() : k + u'/';
}

// The canonical path of a file the running transform may read; empty when it may not (then kept
// in the refusals) or when it does not exist (its read fails as any missing file's).
QString izinliYol(const QString& adres, bool belgeOlabilir)
{
    if (!t_izin)
        return {};
    if (agAdresi(adres)) {
        t_izin->reddedilen << adres;
        return {};
    }
    const QString yol = QFileInfo(yerelYol(adres)).canonicalFilePath();
    if (yol.isEmpty())
        return {};
    if ((!t_izin->klasor.isEmpty() && yol.startsWith(t_izin->klasor)) || (belgeOlabilir && yol == t_izin->belge))
        return yol;
    t_izin->reddedilen << yerelYol(adres);
    return {};
}

// A DOCTYPE stops the parse at once: neither its entities nor its defaults are ever used.
thread_local bool t_dtdGoruldu = false;

void dtdReddet(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    t_dtdGoruldu = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// Never DTDs or external entities, never the network; the stylesheet's dictionary is shared
// with its imports, as libxslt expects.
constexpr int kYasakSecenekler = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID;

xmlDocPtr dosyaOku(const QString& yol, xmlDictPtr dict, int options, bool* dtdVar = nullptr)
{
    xmlParserCtxtPtr p = xmlNewParserCtxt();
    if (!p)
        return nullptr;
    if (dict) {
        if (p->dict)
            xmlDictFree(p->dict);
        p->dict = dict;
        xmlDictReference(dict);
    }
    p->sax->internalSubset = dtdReddet;
    t_dtdGoruldu = false;
    xmlDocPtr doc = xmlCtxtReadFile(
        p, QFile::encodeName(yol).constData(), nullptr, (options & ~kYasakSecenekler) | XML_PARSE_NONET);
    xmlFreeParserCtxt(p);
    if (t_dtdGoruldu) {
        xmlFreeDoc(doc);
        doc = nullptr;
        hataTopla(nullptr, "DTD içeriyor: %s\n", QFile::encodeName(yol).constData());
    }
    if (dtdVar)
        *dtdVar = t_dtdGoruldu;
    return doc;
}

// Every file libxslt reads (imports, includes, document() calls) comes through here.
xmlDocPtr korumaliYukle(const xmlChar* uri, xmlDictPtr dict, int options, void*, xsltLoadType tur)
{
    const QString adres = uri ? QString::fromUtf8(reinterpret_cast<const char*>(uri)) : QString();
    const QString yol = izinliYol(adres, tur == XSLT_LOAD_DOCUMENT);
    if (yol.isEmpty()) {
        hataTopla(nullptr, "Okunmadı: %s\n", adres.toUtf8().constData());
        return nullptr;
    }
    return dosyaOku(yol, dict, options);
}

// libxslt's own read check, before the loader: a refused read also stops the transform.
int okumaDenetimi(xsltSecurityPrefsPtr, xsltTransformContextPtr ctxt, const char* deger)
{
    const QString adres = deger ? QString::fromUtf8(deger) : QString();
    if (!izinliYol(adres, ctxt != nullptr).isEmpty() || (!agAdresi(adres) && !QFileInfo::exists(yerelYol(adres))))
        return 1;
    if (ctxt)
        ctxt->state = XSLT_STATE_STOPPED;
    return 0;
}

xsltSecurityPrefsPtr guvenlikAyarlari()
{
    static xsltSecurityPrefsPtr prefs = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        exsltRegisterAll();
        prefs = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, okumaDenetimi);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        // Imports and includes are checked with the default preferences and read by the loader.
        xsltSetDefaultSecurityPrefs(prefs);
        xsltSetLoaderFunc(korumaliYukle);
    });
    return prefs;
}

struct DocSil {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct StilSil {
    void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
struct BaglamSil {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};
using Doc = std::unique_ptr<xmlDoc, DocSil>;

QString hataMetni(const QString& baslik, const QString& dosya, const QString& ayrinti)
{
    return baslik + u": "_s + dosya + (ayrinti.isEmpty() ? QString() : u"\n"_s + ayrinti);
}

const QString kDtdMesaji = u"XML dosyası bir DTD (belge tipi tanımı) içeriyor; güvenlik için gösterilmedi"_s;

// The href of the document's first XSLT xml-stylesheet instruction before the root element.
QString stilHref(xmlDocPtr doc)
{
    static const QRegularExpression kOzellik(uR"re(([A-Za-z][\w-]*)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s);
    for (xmlNodePtr n = doc->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE)
            break;
        if (n->type != XML_PI_NODE || xmlStrcmp(n->name, BAD_CAST "xml-stylesheet") != 0 || !n->content)
            continue;
        QString tur, href;
        const QString icerik = QString::fromUtf8(reinterpret_cast<const char*>(n->content));
        for (auto it = kOzellik.globalMatch(icerik); it.hasNext();) {
            const auto m = it.next();
            const QString deger = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
            if (m.captured(1) == u"type"_s)
                tur = deger.trimmed().toLower();
            else if (m.captured(1) == u"href"_s)
                href = deger.trimmed();
        }
        static const QStringList kTurler { u"text/xsl"_s, u"text/xml"_s, u"application/xml"_s,
            u"application/xslt+xml"_s };
        if (!href.isEmpty() && kTurler.contains(tur))
            return href;
    }
    return {};
}

QString cozumle(const QString& xmlDosyasi, const QString& href)
{
    if (agAdresi(href))
        return href;
    const QUrl u = QUrl::fromLocalFile(xmlDosyasi).resolved(QUrl(href));
    return u.isLocalFile() ? u.toLocalFile() : u.toString();
}

// Between the calling thread, which keeps time, and the transform's thread. Shared: when the
// caller stops waiting, the transform runs on with its own copy until it ends.
struct Calisma {
    std::mutex kilit;
    xsltTransformContextPtr baglam = nullptr; // while the transform runs
    bool durdur = false; // the time ran out
};

// The running evaluation ends at its next XPath step; libxslt's state ends the transform between
// its instructions.
void baglamiDurdur(xsltTransformContextPtr baglam)
{
    baglam->state = XSLT_STATE_STOPPED;
    if (baglam->xpathCtxt)
        baglam->xpathCtxt->opLimit = 1;
}

QString zamanAsimiMetni(const QString& xmlDosyasi, const Sinirlar& sinir)
{
    return hataMetni(u"Önizleme %1 saniye içinde hazırlanamadı; stil sayfasının dönüşümü durduruldu"_s.arg(
                         (sinir.sureMs + 999) / 1000),
        xmlDosyasi, {});
}

// How long the caller waits, after the stop, for the transform to see it.
constexpr int kDurmaBeklemeMs = 200;

// The transform itself, on its own thread.
Sonuc donusturBurada(const QString& xmlDosyasi, const QString& xslDosyasi, const QString& stilKlasoru,
    const Sinirlar& sinir, Calisma& calisma)
{
    Sonuc s;
    s.stilSayfasi = xslDosyasi;
    const xsltSecurityPrefsPtr prefs = guvenlikAyarlari();
    HataYakalayici hatalar;
    Izin izin { QFileInfo(xmlDosyasi).canonicalFilePath(), klasorYolu(stilKlasoru), {} };
    t_izin = &izin;
    struct IzinBitir {
        ~IzinBitir() { t_izin = nullptr; }
    } izinBitir;
    const auto reddedildi = [&](const QString& dosya) {
        return hataMetni(u"Stil sayfası, gösterilen belgeyle programın stil sayfası klasörü dışında bir dosya "
                         "okumak istedi; önizleme durduruldu"_s,
            dosya, izin.reddedilen.join(u'\n'));
    };

    bool dtd = false;
    Doc xsl;
    if (const QString yol = izinliYol(xslDosyasi, false); !yol.isEmpty())
        xsl.reset(dosyaOku(yol, nullptr, XSLT_PARSE_OPTIONS, &dtd));
    if (!izin.reddedilen.isEmpty()) {
        s.hata = hataMetni(u"Stil sayfası programın stil sayfası klasöründe değil; belgenin gösterdiği başka bir "
                           "dosya kullanılmaz"_s,
            xslDosyasi, stilKlasoru);
        return s;
    }
    if (!xsl) {
        s.hata = dtd ? hataMetni(u"Stil sayfası bir DTD içeriyor; kullanılmadı"_s, xslDosyasi, {})
                     : hataMetni(u"Stil sayfası okunamadı"_s, xslDosyasi, hatalar.metin());
        return s;
    }
    std::unique_ptr<xsltStylesheet, StilSil> stil(xsltParseStylesheetDoc(xsl.get()));
    if (!stil) {
        s.hata = izin.reddedilen.isEmpty()
            ? hataMetni(u"Stil sayfası geçerli bir XSLT değil"_s, xslDosyasi, hatalar.metin())
            : reddedildi(xslDosyasi);
        return s;
    }
    xsl.release(); // the stylesheet owns it now
    const Doc doc(dosyaOku(izin.belge.isEmpty() ? xmlDosyasi : izin.belge, nullptr, 0, &dtd));
    if (!doc) {
        s.hata = dtd ? hataMetni(kDtdMesaji, xmlDosyasi, {})
                     : hataMetni(u"XML dosyası okunamadı"_s, xmlDosyasi, hatalar.metin());
        return s;
    }
    std::unique_ptr<xsltTransformContext, BaglamSil> baglam(xsltNewTransformContext(stil.get(), doc.get()));
    if (!baglam || xsltSetCtxtSecurityPrefs(prefs, baglam.get()) != 0) {
        s.hata = hataMetni(u"XSLT dönüşümü başlatılamadı"_s, xmlDosyasi, hatalar.metin());
        return s;
    }
    baglam->maxTemplateDepth = sinir.sablonDerinligi;
    baglam->maxTemplateVars = sinir.sablonDegiskenleri;
    {
        std::lock_guard k(calisma.kilit);
        calisma.baglam = baglam.get();
        if (calisma.durdur)
            baglamiDurdur(baglam.get());
    }
    const Doc sonuc(xsltApplyStylesheetUser(stil.get(), doc.get(), nullptr, nullptr, nullptr, baglam.get()));
    bool durduruldu = false;
    {
        std::lock_guard k(calisma.kilit);
        calisma.baglam = nullptr;
        durduruldu = calisma.durdur;
    }
    if (durduruldu) {
        s.hata = zamanAsimiMetni(xmlDosyasi, sinir);
        return s;
    }
    if (!izin.reddedilen.isEmpty()) {
        s.hata = reddedildi(xmlDosyasi);
        return s;
    }
    if (!sonuc || baglam->state != XSLT_STATE_OK) {
        const QString ayrinti = hatalar.metin();
        s.hata = ayrinti.contains(u"recursion"_s, Qt::CaseInsensitive)
            ? hataMetni(u"Stil sayfası iç içe çok fazla şablon çağırıyor (en çok %1); dönüşüm durduruldu"_s.arg(
                            sinir.sablonDerinligi),
                xmlDosyasi, {})
            : hataMetni(u"XSLT dönüşümü yapılamadı"_s, xmlDosyasi, ayrinti);
        return s;
    }
    xmlChar* metin = nullptr;
    int boy = 0;
    if (xsltSaveResultToString(&metin, &boy, sonuc.get(), stil.get()) != 0) {
        s.hata = hataMetni(u"XSLT dönüşümünün sonucu yazılamadı"_s, xmlDosyasi, hatalar.metin());
        return s;
    }
    const xmlChar* kodlama = nullptr;
    XSLT_GET_IMPORT_PTR(kodlama, stil.get(), encoding)
    QStringDecoder cozucu(kodlama ? reinterpret_cast<const char*>(kodlama) : "UTF-8");
    if (!cozucu.isValid())
        cozucu = QStringDecoder(QStringDecoder::Utf8);
    s.html = cozucu.decode(QByteArrayView(reinterpret_cast<const char*>(metin), boy));
    xmlFree(metin);
    s.ok = true;
    return s;
}

// Deep template nesting needs more stack than a thread gets by default.
constexpr uint kYiginBoyu = 256u << 20;

} // namespace

namespace {

// The stylesheet the file names (a large file takes seconds to read: a preview reads it on the
// transform's thread).
Sonuc stilBul(const QString& xmlDosyasi)
{
    Sonuc s;
    bool dtd = false;
    HataYakalayici hatalar;
    const Doc doc(dosyaOku(xmlDosyasi, nullptr, 0, &dtd));
    if (!doc) {
        s.hata = dtd ? hataMetni(kDtdMesaji, xmlDosyasi, {})
                     : hataMetni(u"XML dosyası okunamadı"_s, xmlDosyasi, hatalar.metin());
        return s;
    }
    const QString href = stilHref(doc.get());
    s.stilSayfasi = href.isEmpty() ? QString() : cozumle(xmlDosyasi, href);
    if (s.stilSayfasi.isEmpty()) {
        s.stilYok = true;
        s.hata = hataMetni(u"XML dosyasında stil sayfası bulunamadı"_s, xmlDosyasi, {});
    }
    return s;
}

// A stylesheet that is never read: embedded in the document or on the network.
bool stilKullanilmaz(const QString& xmlDosyasi, Sonuc& s)
{
    if (s.stilSayfasi.startsWith(u'#'))
        s.hata = hataMetni(u"Belgenin içine gömülü stil sayfası gösterilemiyor"_s, xmlDosyasi, s.stilSayfasi);
    else if (agAdresi(s.stilSayfasi))
        s.hata = hataMetni(u"Stil sayfası ağ adresinde; ağdan dosya okunmaz"_s, s.stilSayfasi, {});
    else
        return false;
    return true;
}

// Runs `is` beside the calling thread, which keeps repainting its windows, and stops it at the
// bound.
Sonuc calistir(const QString& xmlDosyasi, const Sinirlar& sinir, std::function<Sonuc(Calisma&)> is)
{
    // libxslt's error callback is one for the process: one transform at a time. A transform the
    // caller stopped waiting for holds the turn until it ends.
    static std::atomic<bool> calisiyor { false };
    if (calisiyor.exchange(true)) {
        Sonuc s;
        s.hata = hataMetni(u"Başka bir önizleme hazırlanıyor; o bitince yeniden deneyin"_s, xmlDosyasi, {});
        return s;
    }
    static std::mutex birakilanKilidi;
    static QThread* birakilan = nullptr; // ended (it gave the turn back), perhaps not yet joined
    {
        std::lock_guard k(birakilanKilidi);
        if (birakilan) {
            birakilan->wait();
            delete birakilan;
            birakilan = nullptr;
        }
    }
    guvenlikAyarlari();
    struct Paylasilan {
        Calisma calisma;
        Sonuc sonuc;
    };
    auto p = std::make_shared<Paylasilan>();
    std::unique_ptr<QThread> t(QThread::create([p, is = std::move(is)] {
        p->sonuc = is(p->calisma);
        calisiyor = false;
    }));
    t->setStackSize(kYiginBoyu);
    t->start();
    // The caller's windows keep painting meanwhile; what the user does waits.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool pencereIsi = app && QThread::currentThread() == app->thread();
    QElapsedTimer sure;
    sure.start();
    while (!t->wait(QDeadlineTimer(20))) {
        if (pencereIsi)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (sure.elapsed() < sinir.sureMs)
            continue;
        {
            std::lock_guard k(p->calisma.kilit);
            p->calisma.durdur = true;
            if (p->calisma.baglam)
                baglamiDurdur(p->calisma.baglam);
        }
        // A single long step may not see the stop at once: the caller does not wait for it.
        if (!t->wait(QDeadlineTimer(kDurmaBeklemeMs))) {
            std::lock_guard k(birakilanKilidi);
            birakilan = t.release();
            Sonuc s;
            s.hata = zamanAsimiMetni(xmlDosyasi, sinir);
            return s;
        }
        break;
    }
    return p->sonuc;
}

} // namespace

QString stilSayfasiAdresi(const QString& xmlDosyasi)
{
    guvenlikAyarlari();
    return stilBul(xmlDosyasi).stilSayfasi;
}

Sonuc stilSayfasiylaDonustur(const QString& xmlDosyasi, const QString& stilKlasoru, const Sinirlar& sinir)
{
    return calistir(xmlDosyasi, sinir, [xmlDosyasi, stilKlasoru, sinir](Calisma& calisma) {
        Sonuc s = stilBul(xmlDosyasi);
        if (s.stilSayfasi.isEmpty() || stilKullanilmaz(xmlDosyasi, s))
            return s;
        return donusturBurada(xmlDosyasi, s.stilSayfasi, stilKlasoru, sinir, calisma);
    });
}

Sonuc donustur(const QString& xmlDosyasi, const QString& xslDosyasi, const QString& stilKlasoru, const Sinirlar& sinir)
{
    Sonuc s;
    s.stilSayfasi = xslDosyasi;
    if (stilKullanilmaz(xmlDosyasi, s))
        return s;
    return calistir(xmlDosyasi, sinir, [xmlDosyasi, xslDosyasi, stilKlasoru, sinir](Calisma& calisma) {
        return donusturBurada(xmlDosyasi, xslDosyasi, stilKlasoru, sinir, calisma);
    });
}

} // namespace xslt
