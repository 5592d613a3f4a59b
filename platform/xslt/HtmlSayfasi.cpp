#include "platform/xslt/HtmlSayfasi.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace html {

namespace {

struct DocSil {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool oge(const xmlNode* n, const char* ad)
{
    return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, BAD_CAST ad) == 0;
}

bool tabloParcasi(const xmlNode* n)
{
    for (const char* ad : { "table", "tr", "td", "th", "tbody", "thead", "tfoot", "caption", "colgroup", "col" })
        if (oge(n, ad))
            return true;
    return false;
}

// Deeper than this the page is not walked: it is refused (the parser itself nests 256 levels).
constexpr int kEnDerinKat = 512;

class Yuruyus {
public:
    explicit Yuruyus(const Sinirlar& sinir)
        : m_sinir(sinir)
    {
    }
    bool cokDerin() const { return m_cokDerin; }

    // Tables below `n`, which lies inside `tablo` tables: those too deep are flattened.
    void derinlikSinirla(xmlNode* n, int tablo, int kat)
    {
        if (!katKontrol(kat))
            return;
        for (xmlNode* c = n->children; c; c = c->next) {
            const int icinde = tablo + (oge(c, "table") ? 1 : 0);
            if (icinde > m_sinir.tabloDerinligi)
                duzlestir(c, kat + 1);
            else
                derinlikSinirla(c, icinde, kat + 1);
        }
    }

    // The tables of the page that lie in no other table.
    void sayfaTablolari(xmlNode* n, std::vector<xmlNode*>& sonuc, int kat)
    {
        if (!katKontrol(kat))
            return;
        for (xmlNode* c = n->children; c; c = c->next)
            if (oge(c, "table"))
                sonuc.push_back(c);
            else
                sayfaTablolari(c, sonuc, kat + 1);
    }

    // The layout weight of the cells below `n`, which lies inside `tablo` tables: a cell weighs
    // twice as much for every further table it lies in.
    static qint64 agirlik(const xmlNode* n, int tablo)
    {
        qint64 w = 0;
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (oge(c, "td") || oge(c, "th"))
                w += qint64(1) << std::clamp(tablo - 1, 0, 30);
            w += agirlik(c, tablo + (oge(c, "table") ? 1 : 0));
        }
        return w;
    }

private:
    bool katKontrol(int kat)
    {
        if (kat > kEnDerinKat)
            m_cokDerin = true;
        return !m_cokDerin;
    }

    // Every table part at and below `n` becomes a plain block.
    void duzlestir(xmlNode* n, int kat)
    {
        if (!katKontrol(kat))
            return;
        if (tabloParcasi(n))
            xmlNodeSetName(n, BAD_CAST "div");
        for (xmlNode* c = n->children; c; c = c->next)
            duzlestir(c, kat + 1);
    }

    const Sinirlar& m_sinir;
    bool m_cokDerin = false;
};

// A row of heading cells only.
bool baslikSatiri(const xmlNode* tr)
{
    bool baslik = false;
    for (const xmlNode* h = tr->children; h; h = h->next) {
        if (oge(h, "td"))
            return false;
        baslik = baslik || oge(h, "th");
    }
    return baslik;
}

// The rows of a table in order, directly or in its sections, each with whether it heads the table.
void satirlar(xmlNode* tablo, std::vector<std::pair<xmlNode*, bool>>& sonuc, bool basBolumu = false)
{
    for (xmlNode* c = tablo->children; c; c = c->next)
        if (oge(c, "tr"))
            sonuc.emplace_back(c, basBolumu || baslikSatiri(c));
        else if (oge(c, "thead") || oge(c, "tbody") || oge(c, "tfoot"))
            satirlar(c, sonuc, oge(c, "thead"));
}

// Cuts a long table into tables of `parca` rows, each repeating the rows that head it.
void parcala(xmlNode* tablo, int parca)
{
    std::vector<std::pair<xmlNode*, bool>> hepsi;
    satirlar(tablo, hepsi);
    std::vector<xmlNode*> basliklar, govde;
    for (const auto& [satir, baslik] : hepsi)
        (baslik && govde.empty() ? basliklar : govde).push_back(satir);
    xmlNode* onceki = tablo;
    for (size_t i = size_t(parca); i < govde.size(); i += size_t(parca)) {
        xmlNode* yeni = xmlDocCopyNode(tablo, tablo->doc, 2); // the table's attributes, no rows
        for (xmlNode* b : basliklar)
            xmlAddChild(yeni, xmlDocCopyNode(b, tablo->doc, 1));
        for (size_t j = i; j < std::min(govde.size(), i + size_t(parca)); ++j) {
            xmlUnlinkNode(govde[j]);
            xmlAddChild(yeni, govde[j]);
        }
        onceki = xmlAddNextSibling(onceki, yeni);
    }
}

const QString kKarmasik = u"Sayfanın tabloları bu pencerede gösterilemeyecek kadar karmaşık"_s;

} // namespace

Sayfa fnk_HtmlSinirla(const QString& sayfa, const Sinirlar& sinir)
{
    Sayfa s;
    // Already decoded: a charset the page names is not applied again.
    const QByteArray icerik = sayfa.toUtf8();
    const std::unique_ptr<xmlDoc, DocSil> doc(htmlReadMemory(icerik.constData(), int(icerik.size()), nullptr,
        "UTF-8", HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        s.ok = true; // nothing to lay out
        s.html = sayfa;
        return s;
    }
    Yuruyus y(sinir);
    y.derinlikSinirla(reinterpret_cast<xmlNode*>(doc.get()), 0, 0);
    std::vector<xmlNode*> tablolar;
    y.sayfaTablolari(reinterpret_cast<xmlNode*>(doc.get()), tablolar, 0);
    if (y.cokDerin()) {
        s.hata = u"Sayfanın öğeleri bu pencerede gösterilemeyecek kadar iç içe"_s;
        return s;
    }
    for (xmlNode* t : tablolar)
        parcala(t, std::max(sinir.parcaSatiri, 1));
    // The pieces now lie side by side among the page's tables.
    tablolar.clear();
    y.sayfaTablolari(reinterpret_cast<xmlNode*>(doc.get()), tablolar, 0);
    for (const xmlNode* t : tablolar)
        if (Yuruyus::agirlik(t, 1) > sinir.parcaAgirligi) {
            s.hata = kKarmasik;
            return s;
        }
    // Without an encoder the buffer keeps libxml2's own UTF-8.
    xmlOutputBuffer* cikti = xmlAllocOutputBuffer(nullptr);
    if (!cikti) {
        s.hata = kKarmasik;
        return s;
    }
    htmlDocContentDumpFormatOutput(cikti, doc.get(), "UTF-8", 0);
    s.html = QString::fromUtf8(
        reinterpret_cast<const char*>(xmlOutputBufferGetContent(cikti)), qsizetype(xmlOutputBufferGetSize(cikti)));
    xmlOutputBufferClose(cikti);
    s.ok = true;
    return s;
}

} // namespace html
