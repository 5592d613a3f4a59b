#pragma once
// A report template as read from its file: page settings, bands in print order, and the objects
// of each band. Positions and sizes are millimetres relative to the band's top-left corner.
// Expressions stay as text here; the report compiles them against its data sources.
//
// The data bands form sections: a master band with the group headers directly before it, its
// optional detail band and its group footers. The reader numbers the sections in file order
// (Band::section); title, page header, summary and page footer belong to none.
#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

#include <vector>

namespace report {

enum class BandKind { Title, PageHeader, GroupHeader, MasterData, DetailData, GroupFooter, Summary, PageFooter };

enum class ObjectKind { Text, Line, Rect, Picture, Barcode };

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x + w, y + h)
    QString text; // text: literal text with [expressions]; barcode: its data
    QString visible; // a condition; empty: always
    // text
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 9; // points
    bool bold = false, italic = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    // Wraps and takes the height its text needs: its band grows, what lies below moves down.
    bool grow = false;
    QString format; // a display pattern or a named format
    QColor color = Qt::black;
    QColor background; // invalid: none
    bool border = false;
    // lines, frames, text borders
    double lineWidth = 0.2; // mm
    // barcode
    QString symbology; // "ean13" or "code128"
    bool showText = true;
    // picture
    QImage image;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 0;
    QString visible;
    QString source; // master and detail: the data source
    QString group; // group header and footer: the group's name
    QString groupBy; // group header: the expression whose change starts a group
    QString masterField, detailField; // detail: the relation
    bool printEmpty = false; // group header and footer: print once when the section has no rows
    int section = -1; // header, master, detail, footer: its section (0, 1, ...); -1 for the others
    int line = 0; // in the template file, for errors
    std::vector<ReportObject> objects;
};

struct Template {
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins { 10, 10, 10, 10 }; // mm
    std::vector<Band> bands; // in file order
    int sections = 0;
};

} // namespace report
