#pragma once
// A received HTML page made safe for the program's rich-text viewer, whose layout runs on the
// window thread and costs what the page's tables make it cost, not what its bytes weigh: every
// level of a table inside a table lays its cells out about four times over (20 levels fit in 900
// bytes and hold the window for minutes), and a table is laid out in one piece, however long.
// So, read with libxml2's HTML parser (no network, no DTD):
// - a table deeper than `tabloDerinligi` levels is flattened: it and its rows and cells become
//   plain blocks (the text stays, in reading order);
// - a table of the page (not inside another) longer than `parcaSatiri` rows is cut into tables of
//   that many rows, each repeating the table's heading rows, so the viewer lays it out piece by
//   piece and the window paints between;
// - a page where one such piece would still cost more than `parcaAgirligi` (cells, a nested
//   table's cells weighing four times per level) is refused.
#include <QString>

namespace html {

struct Sinirlar {
    int tabloDerinligi = 6;
    int parcaSatiri = 40;
    int parcaAgirligi = 4000;
};

struct Sayfa {
    bool ok = false;
    QString html; // the page to show, when ok
    QString hata; // why it is not shown, in Turkish
};

Sayfa fnk_HtmlSinirla(const QString& sayfa, const Sinirlar& sinir = {});

} // namespace html
