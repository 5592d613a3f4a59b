/*
 * Turns a message object into a SOAP envelope and a reply envelope back into a message object,
 * with the type's member table steering both directions. On the way out, the writer walks the
 * table recursively and stops at a value that XML cannot carry. On the way in, the reader moves to
 * the body's first element, throws if that is a fault or not the expected element, fills the
 * object and then reads on to the end of the document. Failures are thrown as TSoapHatasi: Istek
 * for a request that could not be written, Yanit for an unreadable reply, Ariza for a fault the
 * service reported.
 */
#include "edonusum/soap/SoapXml.h"

#include "edonusum/soap/SoapOrtakTipler.h"
#include "platform/util/XmlMetni.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace {

// Used for writing only; the reader compares local names and does not look at the envelope's
// namespace.
const QString kSoapZarfUri = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
const QString kSoapXsiUri = u"http://www.w3.org/2001/XMLSchema-instance"_s;

// ---- writer

class TSoapYazici {
public:
    // The namespace table is held by reference and the target by pointer, so both must outlive the
    // writer.
    TSoapYazici(QByteArray* hedef, const TSoapIsimAlanlari& isimAlanlari)
        : m_w(hedef)
        , m_ns(isimAlanlari)
    {
    }

    void zarf(QLatin1StringView oge, TSoapIsimAlani rol, const TSoapNesne& nesne)
    {
        m_w.writeStartDocument();
        // Declared before the first element, both prefixes land on Envelope and hold for the whole
        // document, so a nil member deep inside needs no declaration of its own.
        m_w.writeNamespace(kSoapZarfUri, u"soap"_s);
        m_w.writeNamespace(kSoapXsiUri, u"xsi"_s);
        m_w.writeStartElement(kSoapZarfUri, u"Envelope"_s);
        m_w.writeStartElement(kSoapZarfUri, u"Body"_s);
        const QString& uri = m_ns.uri(rol);
        // A role without a URI gives an unprefixed request element.
        if (uri.isEmpty()) {
            m_w.writeStartElement(QString(oge));
        } else {
            // Declared on the element itself: a declaration before it would land on the open Body.
            m_w.writeStartElement(u"ns1:"_s + QString(oge));
            m_w.writeNamespace(uri, u"ns1"_s);
        }
        // Must follow the start tag directly, because the first thing written is the object's
        // attributes.
        icerik(nesne);
        m_w.writeEndElement();
        m_w.writeEndElement();
        m_w.writeEndElement();
        m_w.writeEndDocument();
        // The stream writer keeps its error state once a write fails, so one check at the end
        // covers the writes before it.
        if (m_w.hasError())
            throw TSoapHatasi(TSoapHatasi::Tur::Istek, u"Servis isteği yazılamadı; istek gönderilmedi."_s);
    }

private:
    // Opens an element and adds its name to the path used in error messages. Each call needs a
    // matching bitir(), or later messages would name the wrong member.
    void baslat(const TSoapUye& u, QLatin1StringView ad)
    {
        if (u.nitelikli != TSoapIsimAlani::Yok)
            m_w.writeStartElement(m_ns.uri(u.nitelikli), QString(ad));
        else
            m_w.writeStartElement(QString(ad));
        m_yol << QString(ad);
    }

    void bitir()
    {
        m_w.writeEndElement();
        m_yol.removeLast();
    }

    // A value XML cannot carry stops the request before a byte of it is sent, naming the member.
    const QString& denetle(const QString& deger, QLatin1StringView nitelik = {}) const
    {
        // The path names the open members from the outside in: a bad character in SENDER inside
        // HEADER is reported as "HEADER/SENDER". The request element is not part of it, since
        // zarf() opens that one directly.
        if (const auto k = util::xmlYazilamazKarakter(deger)) {
            QStringList yol = m_yol;
            if (!nitelik.isEmpty())
                yol << QString(nitelik);
            throw TSoapHatasi(TSoapHatasi::Tur::Istek,
                u"\"%1\" alanının %2 servise gönderilemez; o karakteri silip yeniden deneyin."_s.arg(
                    yol.join(u'/'), k->aciklama()));
        }
        // Returning the same reference lets the check wrap a value inside a write call. A
        // temporary passed in lives until that call ends.
        return deger;
    }

    QString skalerMetin(const TSoapUye& u, const TSoapAlan& a)
    {
        // An enumeration never set is its first value.
        if (u.deger == TSoapDegerTuru::Sabit && !a.atandi && u.sabitler && !u.sabitler->isEmpty())
            return u.sabitler->front();
        return fnk_SoapDegerMetni(a.deger, u.deger);
    }

    // Attributes, text and child elements of an object whose start tag is open.
    void icerik(const TSoapNesne& n)
    {
        const TSoapTip& t = n.tip();
        const int adet = int(t.uyeler.size());
        // Attributes get a pass of their own because the stream writer accepts them only while the
        // start tag is open, and a table may list text first, as base64Binary does.
        for (int i = 0; i < adet; ++i) {
            const TSoapUye& u = t.uyeler[size_t(i)];
            const TSoapAlan& a = n.alan(i);
            // Assignment decides, not content: an optional attribute set to an empty string is
            // written with an empty value.
            if (u.tur != TSoapUyeTuru::Nitelik || (u.cokluk != TSoapCokluk::Zorunlu && !a.atandi))
                continue;
            if (u.nitelikli != TSoapIsimAlani::Yok)
                m_w.writeAttribute(m_ns.uri(u.nitelikli), QString(u.ad), denetle(skalerMetin(u, a), u.ad));
            else
                m_w.writeAttribute(QString(u.ad), denetle(skalerMetin(u, a), u.ad));
        }
        // Text and child elements follow in table order, which is the wire order.
        for (int i = 0; i < adet; ++i) {
            const TSoapUye& u = t.uyeler[size_t(i)];
            const TSoapAlan& a = n.alan(i);
            if (u.tur == TSoapUyeTuru::Metin) {
                m_w.writeCharacters(denetle(skalerMetin(u, a)));
                continue;
            }
            if (u.tur != TSoapUyeTuru::Eleman)
                continue;
            switch (u.cokluk) {
            case TSoapCokluk::Zorunlu:
                eleman(u, a);
                break;
            case TSoapCokluk::Secimli:
                if (a.atandi)
                    eleman(u, a);
                break;
            case TSoapCokluk::Tekrarli:
                // The number of items decides here, not atandi: three WARNINGS give three elements
                // in a row, none gives nothing.
                if (u.deger == TSoapDegerTuru::Nesne) {
                    for (const TSoapNesne& oge : a.nesneler) {
                        baslat(u, u.ad);
                        icerik(oge);
                        bitir();
                    }
                } else {
                    for (const QString& s : a.metinler) {
                        baslat(u, u.ad);
                        m_w.writeCharacters(denetle(s));
                        bitir();
                    }
                }
                break;
            case TSoapCokluk::Liste:
                // An assigned list without items still writes its empty wrapper; an unassigned one
                // writes nothing.
                if (!a.atandi)
                    break;
                baslat(u, u.ad);
                for (const TSoapNesne& oge : a.nesneler) {
                    // Item names carry no namespace, so baslat() is bypassed and the path entry is
                    // added by hand. bitir() removes it again.
                    m_w.writeStartElement(QString(u.ogeAdi));
                    m_yol << QString(u.ogeAdi);
                    icerik(oge);
                    bitir();
                }
                bitir();
                break;
            }
        }
    }

    void eleman(const TSoapUye& u, const TSoapAlan& a)
    {
        baslat(u, u.ad);
        // A required nillable member never set has no value to write either.
        if (a.nil || (u.nillable && !a.atandi)) {
            // The attribute has to come straight after the start tag, and the element then stays
            // empty. A required EXISTFROM never set takes this branch.
            m_w.writeAttribute(kSoapXsiUri, u"nil"_s, u"true"_s);
        } else if (u.deger == TSoapDegerTuru::Nesne) {
            // A required object that was never created is written from an empty one of its type,
            // so its own required members still appear.
            if (a.nesneler.empty())
                icerik(TSoapNesne(*u.tip));
            else
                icerik(a.nesneler.front());
        } else {
            m_w.writeCharacters(denetle(skalerMetin(u, a)));
        }
        bitir();
    }

    QXmlStreamWriter m_w;
    // Turns a member's namespace role into the URI for its element or attribute.
    const TSoapIsimAlanlari& m_ns;
    QStringList m_yol; // the open members
};

// ---- reader

} // namespace

// Logs the parser's own message for diagnosis and returns a short clause for the user. The clause
// is meant to follow an introduction such as the one soapXmlOkunamadi() adds.
QString fnk_XmlOkumaHatasi(const QXmlStreamReader& r)
{
    qWarning("XML reader: %s (line %lld, column %lld)", qUtf8Printable(r.errorString()), r.lineNumber(),
        r.columnNumber());
    const QString yer = u" (satır %1, sütun %2)"_s.arg(r.lineNumber()).arg(r.columnNumber());
    switch (r.error()) {
    // A reply that ends too early gets its own wording, so a broken transfer can be told from
    // malformed XML.
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return u"yanıt yarıda kesilmiş"_s + yer + u"."_s;
    // Reached when the caller ran out of document although the parser itself reported nothing
    // wrong.
    case QXmlStreamReader::NoError:
        return u"yanıt eksik."_s;
    default:
        return u"yanıt geçerli bir XML belgesi değil"_s + yer + u"."_s;
    }
}

namespace {

QString soapXmlOkunamadi(const QString& neden)
{
    return u"Servisin yanıtı okunamadı: "_s + neden;
}

class TSoapOkuyucu {
public:
    explicit TSoapOkuyucu(const QByteArray& zarf)
        : m_r(zarf)
    {
    }

    // Does not return, which is why the switch cases below that call it, or xmlHatasi(), have no
    // break.
    [[noreturn]] void hata(const QString& neden)
    {
        throw TSoapHatasi(TSoapHatasi::Tur::Yanit, soapXmlOkunamadi(neden));
    }

    [[noreturn]] void xmlHatasi() { hata(fnk_XmlOkumaHatasi(m_r)); }

    // Moves to the body's first element; a DTD anywhere before it refuses the reply.
    void govdeyeGit()
    {
        // readNextStartElement() would pass over a DTD silently, so the root is looked for token
        // by token.
        kokeGit();
        if (m_r.name() != u"Envelope")
            hata(u"yanıt bir SOAP zarfı değil."_s);
        while (true) {
            // False means either the end of Envelope or a parse error; hasError() tells the two
            // apart.
            if (!m_r.readNextStartElement()) {
                if (m_r.hasError())
                    xmlHatasi();
                hata(u"yanıtta SOAP gövdesi yok."_s);
            }
            if (m_r.name() == u"Body")
                break;
            // Skips a Header with all its content, so an element called Body inside it is not
            // mistaken for the real one.
            m_r.skipCurrentElement();
        }
        if (!m_r.readNextStartElement()) {
            if (m_r.hasError())
                xmlHatasi();
            hata(u"SOAP gövdesi boş."_s);
        }
    }

    // A view into the reader's data, to be used before the next read.
    QStringView ad() const { return m_r.name(); }

    // The object of the element the reader stands on, up to its end tag.
    void nesneOku(TSoapNesne& n)
    {
        const TSoapTip& t = n.tip();
        // Taken before reading on, because the reader drops an element's attributes when it moves
        // to the next token.
        const QXmlStreamAttributes nitelikler = m_r.attributes();
        for (const QXmlStreamAttribute& nit : nitelikler) {
            const int i = t.indeks(nit.name());
            // Unknown attributes are ignored. The kind is checked so that an attribute cannot fill
            // a child element's slot of the same name.
            if (i >= 0 && t.uyeler[size_t(i)].tur == TSoapUyeTuru::Nitelik)
                skalerCoz(t.uyeler[size_t(i)], nit.value(), n.alan(i));
        }
        if (t.metinUyesi >= 0) {
            // Reading the text consumes the element up to its end tag, so there are no children
            // left to visit.
            skalerCoz(t.uyeler[size_t(t.metinUyesi)], metinOku(), n.alan(t.metinUyesi));
            return;
        }
        int ipucu = 0;
        while (true) {
            // Tokens are read one by one so that an entity reference is refused rather than passed
            // over.
            switch (m_r.readNext()) {
            case QXmlStreamReader::EndElement:
                // Each child is consumed up to its own end tag, so the end tag seen here is that
                // of the object itself.
                return;
            case QXmlStreamReader::StartElement:
                break;
            case QXmlStreamReader::Invalid:
                xmlHatasi();
            case QXmlStreamReader::EntityReference:
                hata(u"yanıt bir varlık başvurusu içeriyor."_s);
            default:
                continue;
            }
            const int i = t.bul(m_r.name(), ipucu);
            // An element the table does not know is skipped with its content, so additions by the
            // service do not break reading.
            if (i < 0 || t.uyeler[size_t(i)].tur != TSoapUyeTuru::Eleman) {
                m_r.skipCurrentElement();
                continue;
            }
            // The next search starts at this member, so another item of a repeated member is found
            // at once.
            ipucu = i;
            uyeOku(t.uyeler[size_t(i)], n.alan(i));
        }
    }

    // Every child element of the current one as an item of the type's first member.
    void ogeleriOku(TSoapNesne& n)
    {
        // The table must start with a nested-object member, as a bare array's type does. Item
        // names are not compared with anything.
        const TSoapUye& u = n.tip().uyeler.front();
        TSoapAlan& a = n.alan(0);
        while (m_r.readNextStartElement()) {
            // Set inside the loop, so an empty array leaves the member unassigned with no items.
            a.atandi = true;
            nesneOku(a.nesneler.emplace_back(*u.tip));
        }
        if (m_r.hasError())
            xmlHatasi();
    }

    // Reads to the end: a reply cut short after the body element is refused too.
    void bitir()
    {
        while (!m_r.atEnd()) {
            if (m_r.readNext() == QXmlStreamReader::EntityReference)
                hata(u"yanıt bir varlık başvurusu içeriyor."_s);
        }
        if (m_r.hasError())
            xmlHatasi();
    }

    // The parts of a fault the reader stands on.
    TSoapHatasi ariza(const QByteArray& zarf)
    {
        // The parts may come in any order and unknown ones are skipped. The fault is returned, not
        // thrown; the caller throws it.
        QString kod, mesaj, aktor, detay;
        bool requestFaultVar = false;
        while (m_r.readNextStartElement()) {
            const QStringView ad = m_r.name();
            if (ad == u"faultcode")
                kod = metinOku();
            else if (ad == u"faultstring")
                mesaj = metinOku();
            else if (ad == u"faultactor")
                aktor = metinOku();
            else if (ad == u"detail")
                detay = detayOku(requestFaultVar);
            else
                m_r.skipCurrentElement();
        }
        if (m_r.hasError())
            xmlHatasi();
        // Comes before the fault is built, so a reply cut short is reported as unreadable and not
        // as a fault.
        bitir();
        TSoapHatasi h(TSoapHatasi::Tur::Ariza, mesaj);
        h.faultCode = kod.trimmed();
        h.faultActor = aktor;
        // Collapses the line breaks and indentation gathered from between the detail's elements.
        h.detay = detay.simplified();
        if (requestFaultVar)
            h.requestFault = requestFaultOku(zarf);
        return h;
    }

private:
    void kokeGit()
    {
        while (true) {
            switch (m_r.readNext()) {
            case QXmlStreamReader::StartElement:
                return;
            case QXmlStreamReader::DTD:
                hata(u"yanıt bir DTD içeriyor."_s);
            case QXmlStreamReader::EntityReference:
                hata(u"yanıt bir varlık başvurusu içeriyor."_s);
            case QXmlStreamReader::Invalid:
                xmlHatasi();
            default:
                // Declarations and comments before the root are passed over; a document that ends
                // without a root is an error.
                if (m_r.atEnd())
                    xmlHatasi();
            }
        }
    }

    QString metinOku()
    {
        // Text inside child elements is dropped: "ab<x>c</x>d" gives "abd". The reader is left on
        // the end tag.
        QString s = m_r.readElementText(QXmlStreamReader::SkipChildElements);
        if (m_r.hasError())
            xmlHatasi();
        return s;
    }

    // Compares the local name, whatever the prefix, and accepts "true" and "1", the two XML Schema
    // spellings of true.
    bool nilMi() const
    {
        const QXmlStreamAttributes nitelikler = m_r.attributes();
        for (const QXmlStreamAttribute& nit : nitelikler)
            if (nit.name() == u"nil")
                return nit.value() == u"true" || nit.value() == u"1";
        return false;
    }

    void skalerCoz(const TSoapUye& u, QStringView metin, TSoapAlan& a)
    {
        // The text must fit the member's declared type, or the entire reply is refused with the
        // member's name in the message.
        if (!fnk_SoapDegerCoz(metin, u.deger, a.deger))
            hata(u"\""_s + QString(u.ad) + u"\" değeri geçersiz: "_s + metin.toString());
        a.atandi = true;
    }

    void uyeOku(const TSoapUye& u, TSoapAlan& a)
    {
        // Set before the content is looked at, so a nil or empty element also counts as having
        // arrived.
        a.atandi = true;
        if (!m_r.attributes().isEmpty() && nilMi()) {
            a.nil = true;
            m_r.skipCurrentElement();
            return;
        }
        if (u.deger != TSoapDegerTuru::Nesne) {
            // Repeated scalars are collected as text without a check against the member's type.
            if (u.cokluk == TSoapCokluk::Tekrarli || u.cokluk == TSoapCokluk::Liste)
                a.metinler.append(metinOku());
            else
                skalerCoz(u, metinOku(), a);
            return;
        }
        switch (u.cokluk) {
        case TSoapCokluk::Tekrarli:
            nesneOku(a.nesneler.emplace_back(*u.tip));
            break;
        case TSoapCokluk::Liste:
            // Items are taken by position; their names are not compared with ogeAdi.
            while (m_r.readNextStartElement())
                nesneOku(a.nesneler.emplace_back(*u.tip));
            if (m_r.hasError())
                xmlHatasi();
            break;
        default:
            // An object already in the slot is reused, which keeps a single member at one element.
            if (a.nesneler.empty())
                a.nesneler.emplace_back(*u.tip);
            nesneOku(a.nesneler.front());
        }
    }

    QString detayOku(bool& requestFaultVar)
    {
        QString metin;
        // Depth 1 is the detail element itself. For a RequestFault holding one ERROR_CODE it runs
        // 1, 2, 3, 2, 1, 0, and the loop ends on detail's own end tag.
        int derinlik = 1;
        while (derinlik > 0) {
            switch (m_r.readNext()) {
            case QXmlStreamReader::StartElement:
                ++derinlik;
                if (m_r.name() == u"RequestFault")
                    requestFaultVar = true;
                break;
            case QXmlStreamReader::EndElement:
                --derinlik;
                break;
            case QXmlStreamReader::Characters:
                // Text from all levels is joined, so the detail stays readable even when it holds
                // no RequestFault.
                metin += m_r.text();
                break;
            case QXmlStreamReader::Invalid:
                xmlHatasi();
            case QXmlStreamReader::EntityReference:
                hata(u"yanıt bir varlık başvurusu içeriyor."_s);
            default:
                break;
            }
        }
        return metin;
    }

    // Faults are rare: the detail's RequestFault is read in a second pass over the same reply.
    static TRequestFault requestFaultOku(const QByteArray& zarf)
    {
        // A fresh reader starts from the beginning, because the first one has already gone past
        // the detail.
        TSoapOkuyucu o(zarf);
        TSoapNesne n(soap::RequestFault);
        // Makes sure that a RequestFault is accepted only after a detail element has started.
        bool detayda = false;
        while (!o.m_r.atEnd()) {
            if (o.m_r.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (o.m_r.name() == u"detail")
                detayda = true;
            else if (detayda && o.m_r.name() == u"RequestFault") {
                o.nesneOku(n);
                break;
            }
        }
        TRequestFault f;
        // Members absent from the reply read as 0 or an empty string.
        f.INTL_TXN_ID = n.sayi("INTL_TXN_ID"_L1);
        f.CLIENT_TXN_ID = n.metin("CLIENT_TXN_ID"_L1);
        f.ERROR_CODE = int(n.sayi("ERROR_CODE"_L1));
        f.ERROR_SHORT_DES = n.metin("ERROR_SHORT_DES"_L1);
        f.ERROR_LONG_DES = n.metin("ERROR_LONG_DES"_L1);
        f.STACKTRACE = n.metin("STACKTRACE"_L1);
        // Zero can be a real index, so the field is set only when the reply carried one and
        // otherwise keeps its default.
        if (n.atandi("ERROR_ELEMENT_INDEX"_L1))
            f.ERROR_ELEMENT_INDEX = int(n.sayi("ERROR_ELEMENT_INDEX"_L1));
        return f;
    }

    QXmlStreamReader m_r;
};

} // namespace

QByteArray fnk_SoapZarfYaz(
    QLatin1StringView oge, TSoapIsimAlani rol, const TSoapNesne& nesne, const TSoapIsimAlanlari& isimAlanlari)
{
    // A local buffer, so an exception from the writer discards the half-written envelope.
    QByteArray sonuc;
    TSoapYazici(&sonuc, isimAlanlari).zarf(oge, rol, nesne);
    return sonuc;
}

QByteArray fnk_SoapIstekYaz(const TSoapIslem& islem, const TSoapNesne& istek, const TSoapIsimAlanlari& isimAlanlari)
{
    // Types are compared by address: the request must be built from the very constant the
    // operation points to.
    Q_ASSERT(&istek.tip() == islem.istekTipi);
    return fnk_SoapZarfYaz(islem.istekOgesi, islem.isimAlani, istek, isimAlanlari);
}

TSoapNesne fnk_SoapZarfOku(const QByteArray& zarf, QLatin1StringView oge, const TSoapTip& tip, bool ciplakDizi)
{
    TSoapOkuyucu o(zarf);
    o.govdeyeGit();
    // Checked before the expected name, or a fault would be reported as an unexpected element.
    if (o.ad() == u"Fault")
        throw o.ariza(zarf);
    if (o.ad() != oge)
        throw TSoapHatasi(TSoapHatasi::Tur::Yanit,
            u"Servisin yanıtı beklenmeyen bir öğe içeriyor: "_s + o.ad().toString() + u" ("_s + QString(oge)
                + u" bekleniyordu)"_s);
    TSoapNesne n(tip);
    if (ciplakDizi)
        o.ogeleriOku(n);
    else
        o.nesneOku(n);
    // The object is handed out only once the rest of the reply has been read without error.
    o.bitir();
    return n;
}

TSoapNesne fnk_SoapYanitOku(const TSoapIslem& islem, const QByteArray& yanit)
{
    // For a bare array the response type is a holder whose first member collects the items.
    return fnk_SoapZarfOku(yanit, islem.yanitOgesi, *islem.yanitTipi, islem.ciplakDizi);
}
