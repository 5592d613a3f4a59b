// Template file reader. The format is documented in docs/report-templates.md.
#include "platform/report/TemplateReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// Thrown by fail() and caught in parseTemplate(), so the nested read functions need no error
// returns. It carries only the message; the line number is taken from the Reader, which outlives
// the throw.
struct Failure {
    QString message;
};

// Reads one document in a single forward pass. The read functions fill m_t as the XML reader moves
// on, and each must consume its element up to the end tag, because the calling loop expects the
// next sibling there. Once all bands are in, check() applies the rules that need neighbouring
// bands.
class Reader {
public:
    explicit Reader(const QByteArray& xml)
        : m_xml(xml)
    {
    }

    Template run()
    {
        // False without a parser error would leave errorString() empty, so a message of its own
        // covers that case.
        if (!m_xml.readNextStartElement())
            fail(m_xml.hasError() ? m_xml.errorString() : u"boş dosya"_s);
        if (m_xml.name() != u"report")
            fail(u"kök öğe <report> olmalı, <%1> bulundu"_s.arg(m_xml.name()));
        allow({ u"title"_s });
        m_t.title = attr(u"title"_s);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"page")
                readPage();
            else if (m_xml.name() == u"band")
                readBand();
            else
                unknownElement();
        }
        // readNextStartElement() returns false both at the closing tag and on malformed XML, so
        // the loop's end alone does not prove that the document was read through.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        check();
        return m_t;
    }

    qint64 line() const { return m_xml.lineNumber(); }

private:
    // Being noreturn lets value-returning functions such as boolean() end in a call to it without
    // a return statement.
    [[noreturn]] void fail(const QString& message) { throw Failure { message }; }

    void unknownElement() { fail(u"bilinmeyen öğe <%1>"_s.arg(m_xml.name())); }

    // Must run while the reader still stands on the start tag, as attributes() describes the
    // current element only.
    void allow(std::initializer_list<QString> names)
    {
        const QSet<QString> ok(names.begin(), names.end());
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            if (!ok.contains(a.name().toString()))
                fail(u"<%1> öğesinde bilinmeyen özellik \"%2\""_s.arg(m_xml.name(), a.name()));
    }

    // A missing attribute and an empty one both give an empty string; callers that must tell them
    // apart ask has() first.
    QString attr(const QString& name) const { return m_xml.attributes().value(name).toString(); }
    bool has(const QString& name) const { return m_xml.attributes().hasAttribute(name); }

    double number(const QString& name, double def, bool required = false)
    {
        if (!has(name)) {
            if (required)
                fail(u"<%1> öğesinde \"%2\" eksik"_s.arg(m_xml.name(), name));
            return def;
        }
        bool ok = false;
        const double v = attr(name).toDouble(&ok);
        if (!ok)
            fail(u"\"%1\" bir sayı olmalı: \"%2\""_s.arg(name, attr(name)));
        return v;
    }

    // The comparison is case sensitive: "true", "1", "false" and "0" are accepted, "True" or an
    // empty value is an error.
    bool boolean(const QString& name, bool def)
    {
        if (!has(name))
            return def;
        const QString v = attr(name);
        if (v == u"true" || v == u"1")
            return true;
        if (v == u"false" || v == u"0")
            return false;
        fail(u"\"%1\" true ya da false olmalı: \"%2\""_s.arg(name, v));
    }

    QColor color(const QString& name, QColor def)
    {
        if (!has(name))
            return def;
        const QColor c = QColor::fromString(attr(name));
        if (!c.isValid())
            fail(u"\"%1\" geçerli bir renk değil: \"%2\""_s.arg(name, attr(name)));
        return c;
    }

    void readPage()
    {
        allow({ u"orientation"_s, u"margins"_s, u"margin-left"_s, u"margin-top"_s, u"margin-right"_s,
            u"margin-bottom"_s });
        const QString o = attr(u"orientation"_s);
        if (o == u"landscape")
            m_t.orientation = QPageLayout::Landscape;
        else if (o.isEmpty() || o == u"portrait")
            m_t.orientation = QPageLayout::Portrait;
        else
            fail(u"sayfa yönü portrait ya da landscape olmalı: \"%1\""_s.arg(o));
        // `margins` is the fallback for each side that has no attribute of its own. With
        // margins="15" and margin-left="20" the left margin is 20 and the other three are 15; with
        // neither given, all are 10.
        const double all = number(u"margins"_s, 10);
        m_t.margins = QMarginsF(number(u"margin-left"_s, all), number(u"margin-top"_s, all),
            number(u"margin-right"_s, all), number(u"margin-bottom"_s, all));
        // Moves to the end tag of the page element, so that the loop in run() goes on with the
        // next sibling.
        m_xml.skipCurrentElement();
    }

    void readBand()
    {
        static const QList<std::pair<QString, BandKind>> kinds { { u"title"_s, BandKind::Title },
            { u"pageHeader"_s, BandKind::PageHeader }, { u"groupHeader"_s, BandKind::GroupHeader },
            { u"masterData"_s, BandKind::MasterData }, { u"detailData"_s, BandKind::DetailData },
            { u"groupFooter"_s, BandKind::GroupFooter }, { u"summary"_s, BandKind::Summary },
            { u"pageFooter"_s, BandKind::PageFooter } };
        allow({ u"kind"_s, u"height"_s, u"visible"_s, u"source"_s, u"group"_s, u"group-by"_s, u"master-field"_s,
            u"detail-field"_s, u"print-empty"_s });
        Band b;
        // Kept for failAt(): by the time the object check below or check() finds a fault, the
        // reader has moved past this band's start tag.
        b.line = int(m_xml.lineNumber());
        const QString kind = attr(u"kind"_s);
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; });
        if (it == kinds.end())
            fail(u"bilinmeyen bant türü \"%1\""_s.arg(kind));
        b.kind = it->second;
        b.height = number(u"height"_s, 0, true);
        b.visible = attr(u"visible"_s);
        b.source = attr(u"source"_s);
        b.group = attr(u"group"_s);
        b.groupBy = attr(u"group-by"_s);
        b.masterField = attr(u"master-field"_s);
        b.detailField = attr(u"detail-field"_s);
        b.printEmpty = boolean(u"print-empty"_s, false);
        // Asks whether the attribute is present, not what it says, so print-empty="false" on a
        // master band is refused as well.
        if (has(u"print-empty"_s) && b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter)
            fail(u"\"print-empty\" yalnızca grup bantlarında kullanılır"_s);
        requireFor(b);
        while (m_xml.readNextStartElement())
            b.objects.push_back(readObject());
        // The page's room is set before its rows, so the page footer keeps its height.
        if (b.kind == BandKind::PageFooter
            && std::any_of(b.objects.begin(), b.objects.end(), [](const ReportObject& o) { return o.grow; }))
            failAt(b, u"sayfa altı bandında büyüyen metin olamaz"_s);
        m_t.bands.push_back(std::move(b));
    }

    // Checks what a band needs by itself; its place among the other bands is left to check(). An
    // attribute given as an empty string counts as missing.
    void requireFor(const Band& b)
    {
        auto need = [&](const QString& value, const QString& name) {
            if (value.isEmpty())
                fail(u"bu bantta \"%1\" gerekli"_s.arg(name));
        };
        switch (b.kind) {
        case BandKind::MasterData:
            need(b.source, u"source"_s);
            break;
        case BandKind::DetailData:
            need(b.source, u"source"_s);
            need(b.masterField, u"master-field"_s);
            need(b.detailField, u"detail-field"_s);
            break;
        case BandKind::GroupHeader:
            need(b.group, u"group"_s);
            need(b.groupBy, u"group-by"_s);
            break;
        case BandKind::GroupFooter:
            need(b.group, u"group"_s);
            break;
        default:
            break;
        }
    }

    ReportObject readObject()
    {
        ReportObject o;
        const auto name = m_xml.name();
        const QList<QString> geometry { u"name"_s, u"x"_s, u"y"_s, u"w"_s, u"h"_s, u"visible"_s };
        if (name == u"text") {
            o.kind = ObjectKind::Text;
            allowWith(geometry,
                { u"font"_s, u"size"_s, u"bold"_s, u"italic"_s, u"align"_s, u"valign"_s, u"wrap"_s, u"grow"_s,
                    u"format"_s, u"color"_s, u"background"_s, u"border"_s, u"line-width"_s });
        } else if (name == u"line") {
            o.kind = ObjectKind::Line;
            allowWith(geometry, { u"line-width"_s, u"color"_s });
        } else if (name == u"rect") {
            o.kind = ObjectKind::Rect;
            allowWith(geometry, { u"line-width"_s, u"color"_s, u"background"_s });
        } else if (name == u"picture") {
            o.kind = ObjectKind::Picture;
            allowWith(geometry, {});
        } else if (name == u"barcode") {
            o.kind = ObjectKind::Barcode;
            allowWith(geometry, { u"type"_s, u"show-text"_s });
        } else {
            // Always throws, so below this point o.kind has been set by one of the branches.
            unknownElement();
        }
        // The attributes of all kinds are read in one place. The lists above have already refused
        // those that do not belong to the element, so for them the calls below just return their
        // defaults.
        o.name = attr(u"name"_s);
        o.x = number(u"x"_s, 0);
        o.y = number(u"y"_s, 0);
        o.w = number(u"w"_s, 0);
        o.h = number(u"h"_s, 0);
        o.visible = attr(u"visible"_s);
        if (has(u"font"_s))
            o.fontFamily = attr(u"font"_s);
        o.fontSize = number(u"size"_s, o.fontSize);
        o.bold = boolean(u"bold"_s, false);
        o.italic = boolean(u"italic"_s, false);
        o.grow = boolean(u"grow"_s, false);
        // Growing text must be able to break into lines, so grow="true" turns wrapping on even
        // where wrap="false" is given.
        o.wrap = o.grow || boolean(u"wrap"_s, false);
        o.border = boolean(u"border"_s, false);
        o.format = attr(u"format"_s);
        o.color = color(u"color"_s, Qt::black);
        o.background = color(u"background"_s, QColor());
        o.lineWidth = number(u"line-width"_s, o.lineWidth);
        o.align = alignment();
        if (o.kind == ObjectKind::Barcode) {
            o.symbology = attr(u"type"_s);
            // An absent type is an empty string and fails here too, which makes the attribute
            // compulsory for barcodes.
            if (o.symbology != u"ean13" && o.symbology != u"code128")
                fail(u"barkod türü ean13 ya da code128 olmalı: \"%1\""_s.arg(o.symbology));
            o.showText = boolean(u"show-text"_s, true);
        }
        const bool hasContent = o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode;
        // Also consumes the end tag, which readBand()'s loop relies on. A child element inside an
        // object becomes a parser error, reported just below.
        const QString content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // Whitespace alone is accepted, so a line, rect or picture may be written with its end tag
        // on a separate line.
        if (!hasContent && !content.trimmed().isEmpty())
            fail(u"<%1> öğesi metin içeremez"_s.arg(name));
        o.text = content;
        return o;
    }

    void allowWith(const QList<QString>& a, std::initializer_list<QString> b)
    {
        const QSet<QString> ok = QSet<QString>(a.begin(), a.end()).unite(QSet<QString>(b.begin(), b.end()));
        for (const QXmlStreamAttribute& at : m_xml.attributes())
            if (!ok.contains(at.name().toString()))
                fail(u"<%1> öğesinde bilinmeyen özellik \"%2\""_s.arg(m_xml.name(), at.name()));
    }

    Qt::Alignment alignment()
    {
        // The defaults, left and vertically centred, hold when an attribute is absent or empty.
        // The two axes are chosen separately and joined at the end.
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignVCenter;
        const QString a = attr(u"align"_s), va = attr(u"valign"_s);
        if (a == u"center")
            h = Qt::AlignHCenter;
        else if (a == u"right")
            h = Qt::AlignRight;
        else if (!a.isEmpty() && a != u"left")
            fail(u"align left, center ya da right olmalı: \"%1\""_s.arg(a));
        if (va == u"top")
            v = Qt::AlignTop;
        else if (va == u"bottom")
            v = Qt::AlignBottom;
        else if (!va.isEmpty() && va != u"center")
            fail(u"valign top, center ya da bottom olmalı: \"%1\""_s.arg(va));
        return h | v;
    }

    // Rules that span bands. The data bands form sections: group headers directly before a
    // master, the master, details directly after it, then footers of the section's own groups up
    // to the next section or a global band. Numbers the sections.
    void check()
    {
        // Points into m_t.bands, which is safe to do only while no band is added or removed during
        // the loop.
        std::vector<Band*> pending; // group headers waiting for their master
        QSet<QString> sectionGroups, closedGroups; // of the current section
        int section = -1; // the section whose master, detail or footers may follow; -1: none
        bool detailMayFollow = false;
        for (Band& b : m_t.bands) {
            // Blames the last waiting header and not the band that interrupts: in the order
            // groupHeader, summary the reported line is the header's.
            if (!pending.empty() && b.kind != BandKind::GroupHeader && b.kind != BandKind::MasterData)
                failAt(*pending.back(), u"grup başlığından sonra bir ana veri bandı gelmeli"_s);
            if (b.kind != BandKind::MasterData && b.kind != BandKind::DetailData && !b.source.isEmpty())
                failAt(b, u"\"source\" yalnızca veri bantlarında kullanılır"_s);
            switch (b.kind) {
            case BandKind::GroupHeader:
                // Only headers waiting for the same master are compared, so a later section may
                // use the same group name again.
                for (const Band* h : pending)
                    if (h->group == b.group)
                        failAt(b, u"\"%1\" grubu iki kez tanımlanmış"_s.arg(b.group));
                pending.push_back(&b);
                section = -1;
                detailMayFollow = false;
                break;
            case BandKind::MasterData:
                // Takes the running count as this section's number, then raises it. For
                // groupHeader A, masterData, detailData, groupFooter A, masterData, the first four
                // bands get one number and the last master gets the next.
                section = m_t.sections++;
                sectionGroups.clear();
                closedGroups.clear();
                // Headers come before their master, so their section number is known only now.
                for (Band* h : pending) {
                    h->section = section;
                    sectionGroups.insert(h->group);
                }
                pending.clear();
                b.section = section;
                detailMayFollow = true;
                break;
            case BandKind::DetailData: // several may follow one another, each over its own source
                // Further details may follow a detail because the flag stays set; a group footer,
                // a group header or a global band clears it until the next master.
                if (!detailMayFollow)
                    failAt(b, u"detay bandı bir ana veri bandının hemen ardından gelmeli"_s);
                b.section = section;
                break;
            case BandKind::GroupFooter:
                // A master without group headers leaves sectionGroups empty, so it can have no
                // footers. After a global band section is -1, which stops a footer from reaching
                // back to the groups of the section before it.
                if (section < 0 || !sectionGroups.contains(b.group))
                    failAt(b, u"\"%1\" grubunun bu bölümde başlık bandı yok"_s.arg(b.group));
                if (closedGroups.contains(b.group))
                    failAt(b, u"\"%1\" grubunun alt bandı iki kez tanımlanmış"_s.arg(b.group));
                closedGroups.insert(b.group);
                b.section = section;
                detailMayFollow = false;
                break;
            default: // title, page header, summary and page footer end a section
                section = -1;
                detailMayFollow = false;
                break;
            }
        }
        // Catches headers at the very end of the template, where no later band triggers the test
        // inside the loop.
        if (!pending.empty())
            failAt(*pending.back(), u"grup başlığından sonra bir ana veri bandı gelmeli"_s);
        // These four kinds may be left out but not repeated; group, master and detail bands can
        // occur as often as the section rules allow.
        for (BandKind k : { BandKind::Title, BandKind::PageHeader, BandKind::Summary, BandKind::PageFooter })
            if (std::count_if(m_t.bands.begin(), m_t.bands.end(), [k](const Band& b) { return b.kind == k; }) > 1)
                fail(u"başlık, sayfa başlığı, özet ve sayfa altı bantlarından her biri en çok bir kez olabilir"_s);
    }

    [[noreturn]] void failAt(const Band& b, const QString& message)
    {
        // Must be set before the throw, since parseTemplate() reads it from the Reader afterwards.
        m_badLine = b.line;
        fail(message);
    }

public:
    // The start line of the band that broke a rule, or 0 when the failure belongs to the reader's
    // current position. XML lines count from 1, so 0 is free for this.
    int m_badLine = 0;

private:
    QXmlStreamReader m_xml;
    Template m_t;
};

} // namespace

// Returns the template, or nullopt with a message naming file and line. `error` may be null and is
// left untouched on success. `fileName` serves the message only; nothing is opened here.
std::optional<Template> parseTemplate(const QByteArray& xml, const QString& fileName, QString* error)
{
    // Declared outside the try block because the handler still asks it for the line number.
    Reader r(xml);
    try {
        return r.run();
    } catch (const Failure& f) {
        if (error)
            *error = u"Rapor şablonu okunamadı: %1, satır %2: %3"_s.arg(fileName)
                         .arg(r.m_badLine ? r.m_badLine : r.line())
                         .arg(f.message);
        return std::nullopt;
    }
}

std::optional<Template> readTemplate(const QString& path, QString* error)
{
    QFile f(path);
    // Tested apart from opening, so a missing file gets a message different from one that exists
    // but cannot be opened, for which the system's reason is added.
    if (!f.exists()) {
        if (error)
            *error = u"Rapor şablonu bulunamadı: %1"_s.arg(path);
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"Rapor şablonu açılamadı: %1 (%2)"_s.arg(path, f.errorString());
        return std::nullopt;
    }
    // The bytes go on undecoded, leaving the XML reader to detect the encoding. Parse errors name
    // just the file, whereas the two messages above give the full path.
    return parseTemplate(f.readAll(), QFileInfo(path).fileName(), error);
}

} // namespace report
