#include "platform/xslt/XsltDonusum.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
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

#include <cstdarg>
#include <cstdio>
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

// A scheme of two or more letters other than "file" names something on the network.
bool agAdresi(const QString& adres)
{
    const QUrl u(adres);
    return u.scheme().size() > 1 && u.scheme().compare(u"file"_s, Qt::CaseInsensitive) != 0;
}

// Never DTDs or external entities, never the network; the stylesheet's dictionary is shared
// with its imports, as libxslt expects.
constexpr int kYasakSecenekler = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID;

xmlDocPtr korumaliYukle(const xmlChar* uri, xmlDictPtr dict, int options, void*, xsltLoadType)
{
    if (!uri || agAdresi(QString::fromUtf8(reinterpret_cast<const char*>(uri)))) {
        hataTopla(nullptr, "Ağ adresinden okunmaz: %s\n", uri ? reinterpret_cast<const char*>(uri) : "");
        return nullptr;
    }
    xmlParserCtxtPtr p = xmlNewParserCtxt();
    if (!p)
        return nullptr;
    if (dict) {
        if (p->dict)
            xmlDictFree(p->dict);
        p->dict = dict;
        xmlDictReference(dict);
    }
    xmlDocPtr doc = xmlCtxtReadFile(
        p, reinterpret_cast<const char*>(uri), nullptr, (options & ~kYasakSecenekler) | XML_PARSE_NONET);
    xmlFreeParserCtxt(p);
    return doc;
}

xsltSecurityPrefsPtr guvenlikAyarlari()
{
    static xsltSecurityPrefsPtr prefs = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        exsltRegisterAll();
        prefs = xsltNewSecurityPrefs();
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

Doc xmlOku(const QString& dosya)
{
    return Doc(korumaliYukle(reinterpret_cast<const xmlChar*>(QFile::encodeName(dosya).constData()), nullptr, 0,
        nullptr, XSLT_LOAD_DOCUMENT));
}

QString hataMetni(const QString& baslik, const QString& dosya, const QString& ayrinti)
{
    return baslik + u": "_s + dosya + (ayrinti.isEmpty() ? QString() : u"\n"_s + ayrinti);
}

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

} // namespace

QString stilSayfasiAdresi(const QString& xmlDosyasi)
{
    guvenlikAyarlari();
    HataYakalayici hatalar;
    const Doc doc = xmlOku(xmlDosyasi);
    if (!doc)
        return {};
    const QString href = stilHref(doc.get());
    return href.isEmpty() ? QString() : cozumle(xmlDosyasi, href);
}

Sonuc stilSayfasiylaDonustur(const QString& xmlDosyasi)
{
    const QString stil = stilSayfasiAdresi(xmlDosyasi);
    if (stil.isEmpty()) {
        Sonuc s;
        s.hata = hataMetni(u"XML dosyasında stil sayfası bulunamadı"_s, xmlDosyasi, {});
        return s;
    }
    return donustur(xmlDosyasi, stil);
}

Sonuc donustur(const QString& xmlDosyasi, const QString& xslDosyasi)
{
    Sonuc s;
    s.stilSayfasi = xslDosyasi;
    const xsltSecurityPrefsPtr prefs = guvenlikAyarlari();
    if (xslDosyasi.startsWith(u'#')) {
        s.hata = hataMetni(u"Belgenin içine gömülü stil sayfası gösterilemiyor"_s, xmlDosyasi, xslDosyasi);
        return s;
    }
    if (agAdresi(xslDosyasi)) {
        s.hata = hataMetni(u"Stil sayfası ağ adresinde; ağdan dosya okunmaz"_s, xslDosyasi, {});
        return s;
    }
    HataYakalayici hatalar;
    Doc xsl(korumaliYukle(reinterpret_cast<const xmlChar*>(QFile::encodeName(xslDosyasi).constData()), nullptr,
        XSLT_PARSE_OPTIONS, nullptr, XSLT_LOAD_START));
    if (!xsl) {
        s.hata = hataMetni(u"Stil sayfası okunamadı"_s, xslDosyasi, hatalar.metin());
        return s;
    }
    std::unique_ptr<xsltStylesheet, StilSil> stil(xsltParseStylesheetDoc(xsl.get()));
    if (!stil) {
        s.hata = hataMetni(u"Stil sayfası geçerli bir XSLT değil"_s, xslDosyasi, hatalar.metin());
        return s;
    }
    xsl.release(); // the stylesheet owns it now
    const Doc doc = xmlOku(xmlDosyasi);
    if (!doc) {
        s.hata = hataMetni(u"XML dosyası okunamadı"_s, xmlDosyasi, hatalar.metin());
        return s;
    }
    std::unique_ptr<xsltTransformContext, BaglamSil> baglam(xsltNewTransformContext(stil.get(), doc.get()));
    if (!baglam || xsltSetCtxtSecurityPrefs(prefs, baglam.get()) != 0) {
        s.hata = hataMetni(u"XSLT dönüşümü başlatılamadı"_s, xmlDosyasi, hatalar.metin());
        return s;
    }
    const Doc sonuc(xsltApplyStylesheetUser(stil.get(), doc.get(), nullptr, nullptr, nullptr, baglam.get()));
    if (!sonuc || baglam->state != XSLT_STATE_OK) {
        s.hata = hataMetni(u"XSLT dönüşümü yapılamadı"_s, xmlDosyasi, hatalar.metin());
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

} // namespace xslt
