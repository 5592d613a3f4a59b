// Report preparation: binding expressions, the band walk, page layout and painting.
//
// The band walk is a cursor that yields band instances in print order (title; per section its
// group headers, master rows with their details and group footers; summary) and carries the
// running sums. A page is filled by advancing a cursor until the next band no longer fits; the
// layout pass keeps a copy of the cursor where each page starts, and painting page N fills it
// again from there, so both passes break pages at the same places by construction.
#include "platform/report/Report.h"

#include "platform/db/RowSet.h"
#include "platform/report/Barcode.h"
#include "platform/report/Expression.h"
#include "platform/report/TemplateReader.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/util/DosyaIzni.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>

#include <numeric>
#include <optional>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// Template geometry is in millimetres and becomes device dots only when measured or painted, as mm
// / 25.4 * dpi. At 600 dpi a 10 mm box is about 236.2 dots.
constexpr double kMmPerInch = 25.4;
// Growing texts are measured at the PDF's resolution (see Report::pdf).
constexpr double kMeasureDpi = 600;

// Variables, pictures and named formats are stored under this folded name, so a lookup has to fold
// its name in the same way or it misses the entry.
QString key(const QString& name)
{
    return name.toUpper();
} // names compare without ASCII case

// obj points into the loaded template and the font metrics refer to the measuring device, so a
// compiled object is usable only while that template stays in place. The metrics are optional
// because QFontMetricsF has no default constructor and only growing texts get one.
struct CompiledObject {
    const ReportObject* obj = nullptr;
    TextTemplate text;
    ExprPtr visible;
    QString pattern; // the resolved display format
    QFont font;
    // growing text: the font as measured at kMeasureDpi, and its line pitch in mm
    QFont measureFont;
    std::optional<QFontMetricsF> metrics;
    double pitch = 0;
};

struct CompiledBand {
    const Band* band = nullptr;
    ExprPtr visible;
    ExprPtr groupBy;
    int level = 0; // groups: 1 = outermost
    bool grows = false; // holds a growing text
    std::vector<CompiledObject> objects;
};

// A band instance's geometry once its growing texts are measured. From a growing text's bottom
// on, everything moves down by what it grew plus what moved it; objects reaching across such a
// bottom (frames, lines, cells with a border or background) stretch instead.
struct BandLayout {
    double height = 0;
    // Each step already includes the shift of whatever pushed its text down, so steps are not
    // added up. Two growing texts side by side with the same bottom give two steps at one y, and
    // the larger decides.
    std::vector<std::pair<double, double>> steps; // (original y, shift from there down)
    std::vector<QStringList> lines; // by object: a growing text's lines
    double shiftAt(double y) const
    {
        // The largest shift at or above y, not the sum: with steps (5, 8) and (10, 12), y = 7
        // moves by 8 and y = 10 by 12. The small tolerance lets an object that starts exactly at a
        // text's bottom count as below it in spite of rounding.
        double by = 0;
        for (const auto& [at, shift] : steps)
            if (at <= y + 1e-6)
                by = std::max(by, shift);
        return by;
    }
};

// One column of the running sums. Each aggregate in an expression gets a slot of its own when it
// is bound, even if another one sums the same field.
struct AggregateSlot {
    bool count = false;
    int source = -1; // accumulates the printed rows of this source; -1: every master row (COUNT())
    int fieldIndex = -1;
};

// A detail band of a section: its source, the relation and the rows of each master key.
struct Detail {
    // Filled in stages: the source and key fields while compile reads the sources, the band once
    // all bands are compiled, the rows last in prepareRows.
    const CompiledBand* band = nullptr;
    int source = -1, masterKeyField = -1, keyField = -1;
    std::unordered_map<QString, std::vector<int>> rows; // detail key text -> view rows
};

// One master band with its groups and details, printed over its own source.
struct Section {
    const CompiledBand* master = nullptr;
    std::vector<Detail> details; // in file order; each prints its rows after the master row
    std::vector<const CompiledBand*> headers, footers; // by group level - 1; a footer may be null
    bool printsEmpty = false; // a header or footer prints when there are no rows
    int masterSource = -1;
    int masterCount = 0;
    // With groups, the master rows in group order (stable), so that a group is never split; empty:
    // the view's order.
    std::vector<int> order;
    // The headers define the nesting. footers grows together with them, so level - 1 is a valid
    // index into both.
    int groups() const { return int(headers.size()); }
    const CompiledBand* firstDetail() const { return details.empty() ? nullptr : details.front().band; }
    // The detail whose rows come from `source`; -1 when none.
    int detailOf(int source) const
    {
        for (size_t k = 0; k < details.size(); ++k)
            if (details[k].source == source)
                return int(k);
        return -1;
    }
    // Turns a position in print order into a row of the view. A negative row, meaning no row,
    // passes through unchanged.
    int viewRow(int row) const { return order.empty() || row < 0 ? row : order[size_t(row)]; }
};

// Rows of the running sums: the report's, the current section's, then its groups' (1 + level).
constexpr int kReportSums = 0, kSectionSums = 1;
// Level 0 gives 1, the section's own sums, so a section without groups needs no special case;
// level 1 gives 2, level 2 gives 3.
constexpr int groupSums(int level)
{
    return 1 + level;
}

// A band instance of the walk: the rows its fields read and the row of its sums.
struct Item {
    // Items are built by position throughout the walk, as { band, row, detail, level, section,
    // detailBand }, so a reordered field would silently change what those lists mean. row counts
    // in print order, while detail is already a view row.
    const CompiledBand* band = nullptr;
    int row = -1; // master view row of the section
    int detail = -1; // detail view row
    int level = kReportSums; // the sums it reads
    const Section* section = nullptr; // whose master and detail rows the fields read
    int detailBand = 0; // which of the section's details `detail` is a row of
};

struct Cursor {
    // The order of the steps counts: fillPage tests for step <= SectionStart to find out whether
    // the section's rows have begun.
    enum Step { Title, SectionStart, RowStart, Footers, Headers, Master, Details, EndFooters, Summary, Done };
    Step step = Title;
    int section = 0;
    bool empty = false; // the section has no rows: only its print-empty bands print
    int row = 0;
    int detailBand = 0; // the detail band being printed after the current row
    int detail = 0; // position among its rows of the current row
    int level = 0; // footer or header level being emitted
    int stop = 0; // footers: the outermost level that closes; headers: the first that opens
    // The key of each open group by level - 1. RowStart compares the current row with these to
    // find the groups that end.
    std::vector<QVariant> keys;
    std::vector<double> sums; // (most groups + 2) x aggSlots
};

QString delphiDatePattern(const QString& pattern)
{
    // Settings patterns use m for months and n for minutes; Qt's uses M and m.
    if (pattern.contains(u'M'))
        return pattern;
    // Months have to be converted before minutes: dd.mm.yyyy hh:nn first becomes dd.MM.yyyy hh:nn,
    // then dd.MM.yyyy hh:mm. The other way round the minutes would turn into months too. A pattern
    // that already has an M is taken to be in Qt's form and is left alone above.
    QString out = pattern;
    out.replace(u'm', u'M');
    out.replace(u'n', u'm');
    return out;
}

} // namespace

// The state behind Report. compile fills bands and sections from the template and the sources,
// layoutPages fills pageStarts from those, and painting and the table export only read them.
// Compiled bands point into tmpl, and title, pageHeader, summary, pageFooter and the sections
// point into bands, so a new template needs a new compile.
struct Report::Impl {
    std::optional<Template> tmpl;
    QString fileName;
    QHash<QString, std::pair<QString, QString>> variables; // key -> (name, expression)
    // The row sets are not owned: the report keeps plain pointers and reads through them while
    // compiling, painting and exporting, so they have to outlive that use.
    std::vector<std::pair<QString, db::RowSet*>> sources;
    QHash<QString, QImage> pictures;
    QHash<QString, QString> namedFormats { { u"TUTAR"_s, u"###,###,##0.00"_s }, { u"MIKTAR"_s, u"###,###,##0.##"_s },
        { u"TARIH"_s, u"dd.MM.yyyy"_s } };
    std::optional<QPageLayout> layoutOverride;

    // prepared state
    bool prepared = false;
    std::vector<CompiledBand> bands;
    std::unordered_map<QString, ExprPtr> compiledVariables;
    std::vector<AggregateSlot> aggSlots;
    const CompiledBand *title = nullptr, *pageHeader = nullptr, *summary = nullptr, *pageFooter = nullptr;
    std::vector<Section> sections;
    int mostGroups = 0;
    // The cursor as it stood before each page was filled, running sums included. The number of
    // entries is the page count.
    std::vector<Cursor> pageStarts;
    // Taken once in prepare, so the date and time do not change from page to page or between
    // repaints.
    QDateTime printedAt;
    // A one-pixel image that is not drawn on. It only carries the resolution, 600 / 0.0254 rounded
    // to 23622 dots per metre, so that fonts and text layouts made for it measure in 600 dpi dots.
    QImage measureDevice = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return img;
    }();

    // ---------------------------------------------------------------- binding

    int sourceIndex(const QString& name) const
    {
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Resolves the source and field names to indexes, which evaluation then uses without looking
    // up names again. error is written without a check, so callers pass a valid string. A source
    // that is not active ends in the missing-field message, because its fields are not looked up.
    bool bindField(FieldRef& ref, QString* error) const
    {
        ref.sourceIndex = sourceIndex(ref.source);
        if (ref.sourceIndex < 0) {
            *error = u"Rapor verisi bulunamadı: \"%1\""_s.arg(ref.source);
            return false;
        }
        db::RowSet* rows = sources[size_t(ref.sourceIndex)].second;
        ref.fieldIndex = rows->active() ? rows->fieldIndex(ref.field) : -1;
        if (ref.fieldIndex < 0) {
            *error = u"\"%1\" verisinde \"%2\" alanı yok"_s.arg(ref.source, ref.field);
            return false;
        }
        return true;
    }

    // Sums in a section's bands run over the section's master or detail rows; in the other bands
    // over the rows of any section.
    bool bind(Expr& e, const Section* in, QString* error)
    {
        // The callback gets either a field or an aggregate. A field only needs its indexes; an
        // aggregate also gets a column in the running sums.
        return e.visit([&](FieldRef* f, AggregateRef* a) {
            if (f)
                return bindField(*f, error);
            AggregateSlot slot;
            slot.count = a->count;
            // An aggregate without a source needs only some section to run over. With a source, it
            // must be the master or a detail of the section the band is in, or of any section when
            // `in` is null.
            bool known = !sections.empty();
            if (!a->target.source.isEmpty()) {
                a->target.sourceIndex = sourceIndex(a->target.source);
                if (a->target.sourceIndex < 0) {
                    *error = u"Rapor verisi bulunamadı: \"%1\""_s.arg(a->target.source);
                    return false;
                }
                slot.source = a->target.sourceIndex;
                known = false;
                for (const Section& sec : sections)
                    if ((!in || in == &sec) && (slot.source == sec.masterSource || sec.detailOf(slot.source) >= 0))
                        known = true;
            }
            if (!known) {
                *error = u"toplamlar yalnızca ana veri ya da detay verisi üzerinden alınır: \"%1\""_s.arg(
                    a->target.source);
                return false;
            }
            // A count needs no field, since it adds 1 for each row. The other aggregates must name
            // a field that exists in their source.
            if (!a->count) {
                if (!bindField(a->target, error))
                    return false;
                slot.fieldIndex = a->target.fieldIndex;
            }
            // The slot's number is its position in aggSlots, so it has to be read before the slot
            // is appended.
            a->slot = int(aggSlots.size());
            aggSlots.push_back(slot);
            return true;
        });
    }

    // Parses and binds in one go, and puts the place in front of the message, so that a failure
    // reads as the template line or variable it came from. Null means failure.
    ExprPtr compileExpr(const QString& text, const Section* in, const QString& where, QString* error)
    {
        QString e;
        ExprPtr x = parseExpression(text, &e);
        if (!x || !bind(*x, in, &e)) {
            *error = u"%1: %2"_s.arg(where, e);
            return nullptr;
        }
        return x;
    }

    // A name in the table gives its pattern, so TUTAR becomes ###,###,##0.00. Other text is taken
    // as a pattern itself.
    QString resolvePattern(const QString& format) const
    {
        auto it = namedFormats.constFind(key(format));
        return it != namedFormats.cend() ? *it : format;
    }

    // Works in a fixed order: the sections' sources, then variables, then bands and objects, then
    // the links between bands, then the row order and detail index. Each stage uses what the one
    // before has set. Everything compiled earlier is dropped first, since it may point into a
    // former template or hold old field indexes.
    bool compile(QString* error)
    {
        bands.clear();
        aggSlots.clear();
        sections.clear();
        compiledVariables.clear();
        title = pageHeader = summary = pageFooter = nullptr;
        mostGroups = 0;

        // Sources first: aggregates need to know each section's master and detail source.
        sections.resize(size_t(tmpl->sections));
        for (const Band& b : tmpl->bands) {
            if (b.kind != BandKind::MasterData && b.kind != BandKind::DetailData)
                continue;
            const int s = sourceIndex(b.source);
            if (s < 0) {
                *error = u"Rapor verisi bulunamadı: \"%1\""_s.arg(b.source);
                return false;
            }
            if (!sources[size_t(s)].second->active()) {
                *error = u"Rapor verisi açık değil: \"%1\""_s.arg(b.source);
                return false;
            }
            Section& sec = sections[size_t(b.section)];
            if (b.kind == BandKind::MasterData) {
                sec.masterSource = s;
                continue;
            }
            // Relies on the master band standing before its details in the template, because
            // masterSource is used as an index here. The two key fields are bound now, so a wrong
            // name fails here and not during printing.
            FieldRef mk { sources[size_t(sec.masterSource)].first, b.masterField };
            FieldRef dk { b.source, b.detailField };
            if (!bindField(mk, error) || !bindField(dk, error))
                return false;
            Detail d;
            d.source = s;
            d.masterKeyField = mk.fieldIndex;
            d.keyField = dk.fieldIndex;
            sec.details.push_back(std::move(d));
        }

        for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
            // Variables are bound without a section, so they may sum over the rows of any of them.
            // Such a sum belongs to no fixed level: it is read at the level of the band that shows
            // the variable, so one variable gives the group's total in a group footer and the
            // report's total in the summary.
            ExprPtr x = compileExpr(it->second, nullptr, u"\"%1\" değişkeni"_s.arg(it->first), error);
            if (!x)
                return false;
            compiledVariables.emplace(it.key(), std::move(x));
        }

        bands.reserve(tmpl->bands.size());
        for (const Band& b : tmpl->bands) {
            CompiledBand cb;
            cb.band = &b;
            // Bands outside any section have a negative section number, and their aggregates may
            // then use the sources of every section.
            const Section* in = b.section >= 0 ? &sections[size_t(b.section)] : nullptr;
            const QString where = u"satır %1"_s.arg(b.line);
            if (!b.visible.isEmpty() && !(cb.visible = compileExpr(b.visible, in, where, error)))
                return false;
            if (b.kind == BandKind::GroupHeader && !(cb.groupBy = compileExpr(b.groupBy, in, where, error)))
                return false;
            for (const ReportObject& o : b.objects) {
                CompiledObject co;
                co.obj = &o;
                const QString ow = o.name.isEmpty() ? where : u"%1 (%2)"_s.arg(where, o.name);
                if (!o.visible.isEmpty() && !(co.visible = compileExpr(o.visible, in, ow, error)))
                    return false;
                if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode) {
                    QString e;
                    if (!parseText(o.text, &co.text, &e)) {
                        *error = u"%1: %2"_s.arg(ow, e);
                        return false;
                    }
                    // A text is a list of literal and expression parts, and only the expressions
                    // have something to bind.
                    for (TextPart& part : co.text.parts)
                        if (part.expr && !bind(*part.expr, in, &e)) {
                            *error = u"%1: %2"_s.arg(ow, e);
                            return false;
                        }
                }
                co.pattern = resolvePattern(o.format);
                co.font = QFont(o.fontFamily);
                co.font.setPointSizeF(o.fontSize);
                co.font.setBold(o.bold);
                co.font.setItalic(o.italic);
                if (o.grow) {
                    // The same point size resolved against the 600 dpi device, so the text has its
                    // PDF width whatever screen or printer shows it later. The pitch goes back to
                    // millimetres: a line spacing of 100 dots is 100 * 25.4 / 600, about 4.23 mm.
                    co.measureFont = QFont(co.font, &measureDevice);
                    co.metrics.emplace(co.measureFont, &measureDevice);
                    co.pitch = co.metrics->lineSpacing() * kMmPerInch / kMeasureDpi;
                    cb.grows = true;
                }
                cb.objects.push_back(std::move(co));
            }
            bands.push_back(std::move(cb));
        }
        // Groups nest in the order of their headers within a section.
        for (CompiledBand& cb : bands) {
            // Pointers to compiled bands are taken only in this loop, when the vector has its
            // final size; taken earlier, they could be left dangling by a growing vector.
            const Band& b = *cb.band;
            Section* sec = b.section >= 0 ? &sections[size_t(b.section)] : nullptr;
            switch (b.kind) {
            case BandKind::Title:
                title = &cb;
                break;
            case BandKind::PageHeader:
                pageHeader = &cb;
                break;
            case BandKind::Summary:
                summary = &cb;
                break;
            case BandKind::PageFooter:
                pageFooter = &cb;
                break;
            case BandKind::MasterData:
                sec->master = &cb;
                break;
            case BandKind::DetailData: // in file order, as the sources were
                for (Detail& d : sec->details)
                    if (!d.band) {
                        d.band = &cb;
                        break;
                    }
                break;
            case BandKind::GroupHeader:
                // The empty footer entry keeps both lists equally long; a matching footer replaces
                // it later. The level is the number of headers so far, so the first header is
                // level 1, the outermost.
                sec->headers.push_back(&cb);
                sec->footers.push_back(nullptr);
                cb.level = sec->groups();
                sec->printsEmpty = sec->printsEmpty || b.printEmpty;
                mostGroups = std::max(mostGroups, sec->groups());
                break;
            case BandKind::GroupFooter:
                // A footer takes the level of the header that names the same group, so the header
                // has to come first in the template.
                for (const CompiledBand* h : sec->headers)
                    if (h->band->group == b.group) {
                        cb.level = h->level;
                        sec->footers[size_t(h->level - 1)] = &cb;
                    }
                sec->printsEmpty = sec->printsEmpty || b.printEmpty;
                break;
            }
        }
        // Comes last, because sorting the rows needs the linked group headers and their bound
        // expressions.
        for (Section& sec : sections)
            prepareRows(sec);
        return true;
    }

    // Fixes the print order of the master rows and indexes the detail rows by key, so that the
    // walk need not search.
    void prepareRows(Section& sec) const
    {
        sec.masterCount = sources[size_t(sec.masterSource)].second->recordCount();
        if (!sec.headers.empty()) {
            // The keys are worked out once per row before sorting, not in each comparison.
            // sec.order is still empty here, so viewRow gives i itself and the keys stand by view
            // row; filling the order earlier would mix up the two numberings. The blank cursor has
            // no sums, so an aggregate in a group expression reads 0.
            std::vector<std::vector<QVariant>> keys(static_cast<size_t>(sec.masterCount));
            const Cursor none;
            for (int i = 0; i < sec.masterCount; ++i) {
                const Item it { nullptr, i, -1, kReportSums, &sec };
                for (const CompiledBand* h : sec.headers)
                    keys[size_t(i)].push_back(h->groupBy->eval(ItemScope(*this, it, none, 0)));
            }
            sec.order.resize(size_t(sec.masterCount));
            std::iota(sec.order.begin(), sec.order.end(), 0);
            // Compares level by level, the outermost first, and keeps equal rows in the view's
            // order. Keys B, A, B give the order 1, 0, 2: both B rows come together, the earlier
            // one first.
            std::stable_sort(sec.order.begin(), sec.order.end(), [&](int a, int b) {
                const auto& x = keys[size_t(a)];
                const auto& y = keys[size_t(b)];
                for (size_t l = 0; l < x.size(); ++l)
                    if (const int c = compare(x[l], y[l]))
                        return c < 0;
                return false;
            });
        }
        // Keys are matched as text, so a number 5 in the master finds the detail rows whose key
        // reads "5". An entry is made only when a row is added, so a key that is present has at
        // least one row.
        for (Detail& d : sec.details) {
            const db::RowSet* rows = sources[size_t(d.source)].second;
            for (int i = 0, n = rows->recordCount(); i < n; ++i)
                d.rows[rows->valueAt(i, d.keyField).toString()].push_back(i);
        }
    }

    // ---------------------------------------------------------------- evaluation

    struct ItemScope : Scope {
        // Holds references, not copies, so the item and the cursor must live as long as the scope.
        const Impl& r;
        const Item& item;
        const Cursor& cursor;
        int page;
        mutable int depth = 0;
        ItemScope(const Impl& rep, const Item& it, const Cursor& c, int pg)
            : r(rep)
            , item(it)
            , cursor(c)
            , page(pg)
        {
        }

        QVariant field(const FieldRef& ref) const override
        {
            // Chooses the row by the source's part in the item's section. Master fields read the
            // item's row through the sort order. Detail fields read a row only when the item
            // belongs to that same detail band; in another band they get row -1. Other sources are
            // read at their current record, or at the first row when that is negative.
            const db::RowSet* rows = r.sources[size_t(ref.sourceIndex)].second;
            const Section* sec = item.section;
            int row = rows->recNo();
            const int detail = sec ? sec->detailOf(ref.sourceIndex) : -1;
            if (sec && ref.sourceIndex == sec->masterSource)
                row = sec->viewRow(item.row);
            else if (detail >= 0)
                row = detail == item.detailBand ? item.detail : -1;
            else if (row < 0)
                row = 0;
            return rows->valueAt(row, ref.fieldIndex);
        }
        QVariant variable(const QString& name) const override
        {
            auto it = r.compiledVariables.find(key(name));
            if (it == r.compiledVariables.end() || depth > 16) // unset (or endlessly self-referring)
                return QString();
            // Counts nested evaluations, because a variable may refer to others. One that refers
            // to itself is evaluated 17 times, for depths 0 to 16, and the next reference gives an
            // empty text, so the recursion ends.
            ++depth;
            const QVariant v = it->second->eval(*this);
            --depth;
            return v;
        }
        QVariant special(Special s) const override
        {
            switch (s) {
            case Special::Page:
                return page + 1;
            case Special::TotalPages:
                return int(r.pageStarts.size());
            case Special::Date:
                return r.printedAt.date();
            case Special::Time:
                return r.printedAt.time().toString(u"HH:mm"_s);
            case Special::Line:
                // The master row's number in print order within its section. It runs on across
                // groups, and detail rows carry the number of their master row.
                return item.row + 1;
            }
            return {};
        }
        QVariant aggregate(const AggregateRef& ref) const override
        {
            const size_t n = r.aggSlots.size();
            // The sums lie row by row, one row per level and one column per slot. With 3 slots,
            // slot 1 at level 2 (the outermost group) is 2 * 3 + 1 = 7. A cursor without sums, as
            // used for sorting, gives 0.
            const size_t i = size_t(item.level) * n + size_t(ref.slot);
            return i < cursor.sums.size() ? QVariant(cursor.sums[i]) : QVariant(0.0);
        }
    };

    bool visible(const ExprPtr& cond, const Scope& s) const { return !cond || isTrue(cond->eval(s)); }

    // The value's type decides how the pattern is read: dates and times go through the month and
    // minute conversion, numbers take the pattern as it is, other values ignore it. Null prints as
    // nothing.
    QString display(const QVariant& v, const QString& pattern) const
    {
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(pattern.isEmpty() ? u"dd.MM.yyyy"_s : delphiDatePattern(pattern));
        if (v.typeId() == QMetaType::QDateTime)
            return ui::displayText(v, pattern.isEmpty() ? QString() : delphiDatePattern(pattern));
        if (isNumber(v))
            return ui::displayText(v.toDouble(), pattern);
        return v.toString();
    }

    QString text(const CompiledObject& co, const Scope& s) const
    {
        QString out;
        for (const TextPart& part : co.text.parts)
            out += part.expr ? display(part.expr->eval(s), co.pattern) : part.literal;
        return out;
    }

    // ---------------------------------------------------------------- the band walk

    Cursor start() const
    {
        Cursor c;
        c.keys.assign(size_t(mostGroups), QVariant());
        // Sized for the section with the most groups, so one cursor serves all sections: with at
        // most 2 groups and 3 slots, (2 + 2) * 3 = 12 sums.
        c.sums.assign(size_t(groupSums(mostGroups) + 1) * aggSlots.size(), 0.0);
        return c;
    }

    // The section the cursor is in; after the last one, the last (for the global bands' fields).
    const Section* sectionOf(const Cursor& c) const
    {
        if (sections.empty())
            return nullptr;
        // After the last section c.section equals the number of sections, so it is held at the
        // last valid index.
        return &sections[size_t(std::min(c.section, int(sections.size()) - 1))];
    }

    // The rows of the section's detail `k` under a master row.
    const std::vector<int>* detailsOf(const Section& sec, int row, int k = 0) const
    {
        // row is a print position and is mapped to the view before its key is read. Null means
        // there is no such detail band or no row for this key; a list that is returned is not
        // empty, and rowCount relies on that.
        if (k >= int(sec.details.size()))
            return nullptr;
        const Detail& d = sec.details[size_t(k)];
        auto it = d.rows.find(
            sources[size_t(sec.masterSource)].second->valueAt(sec.viewRow(row), d.masterKeyField).toString());
        return it == d.rows.end() ? nullptr : &it->second;
    }

    // `detail`: the detail band the row `at` is of; -1 for a master row.
    void accumulate(Cursor& c, const Section& sec, int detail, int at) const
    {
        // Adds one row to every slot that runs over its source. Slots without a source count
        // master rows only.
        const bool onDetail = detail >= 0;
        const int row = onDetail ? at : sec.viewRow(at);
        const int source = onDetail ? sec.details[size_t(detail)].source : sec.masterSource;
        const size_t n = aggSlots.size();
        const db::RowSet* rows = sources[size_t(source)].second;
        for (size_t s = 0; s < n; ++s) {
            const AggregateSlot& slot = aggSlots[s];
            if (slot.source < 0 ? onDetail : slot.source != source)
                continue;
            const double v = slot.count ? 1.0 : rows->valueAt(row, slot.fieldIndex).toDouble();
            // The value goes into every open level at once: in a section with two groups a 100 is
            // added to the report, the section and both groups, rows 0 to 3. No total is built
            // from another, so clearing an inner one leaves the outer ones right.
            for (int level = kReportSums; level <= groupSums(sec.groups()); ++level)
                c.sums[size_t(level) * n + s] += v;
        }
    }

    // Zeroes the sums from the given row of sums on.
    void clearSums(Cursor& c, int from) const
    {
        // Deeper levels have higher rows, so clearing to the end also restarts all groups inside
        // the one that changed. From row 3, the second group level, the report, section and first
        // group sums stay.
        std::fill(c.sums.begin() + std::ptrdiff_t(size_t(from) * aggSlots.size()), c.sums.end(), 0.0);
    }

    QVariant groupKey(const Section& sec, int level, int row, const Cursor& c) const
    {
        const Item it { nullptr, row, -1, groupSums(level), &sec };
        return sec.headers[size_t(level - 1)]->groupBy->eval(ItemScope(*this, it, c, 0));
    }

    // The next band instance; false at the end.
    bool next(Cursor& c, Item& out) const
    {
        for (;;) {
            const Section* sec = c.section < int(sections.size()) ? &sections[size_t(c.section)] : nullptr;
            switch (c.step) {
            case Cursor::Title:
                // The step moves on before the band is returned, here and at the summary, so the
                // next call continues after it and does not yield it again.
                c.step = Cursor::SectionStart;
                if (title) {
                    out = { title, 0, -1, kReportSums, sectionOf(c) };
                    return true;
                }
                break;
            case Cursor::SectionStart:
                if (!sec) {
                    c.step = Cursor::Summary;
                    break;
                }
                // Starts at the section's row and leaves the report's sums alone, so those run on
                // through all sections.
                clearSums(c, kSectionSums);
                c.row = 0;
                c.empty = sec->masterCount == 0;
                if (!c.empty) {
                    c.step = Cursor::RowStart;
                } else if (sec->printsEmpty) { // its print-empty headers, then footers, with zero sums
                    c.step = Cursor::Headers;
                    c.level = 1;
                } else {
                    ++c.section;
                }
                break;
            case Cursor::RowStart: {
                if (c.row >= sec->masterCount) {
                    c.step = sec->groups() ? Cursor::EndFooters : Cursor::SectionStart;
                    c.level = sec->groups();
                    if (!sec->groups())
                        ++c.section;
                    break;
                }
                // Looks for the outermost group whose key differs from the previous row's;
                // groups() + 1 means none does. With two groups, a change in the inner one alone
                // gives 2. A change in the outer one gives 1, whatever the inner key is, because a
                // new outer group also restarts the inner one.
                int changed = sec->groups() + 1;
                for (int l = 1; l <= sec->groups(); ++l) {
                    const QVariant k = groupKey(*sec, l, c.row, c);
                    // The first row opens all groups, since the stored keys belong to no row of
                    // this section. Null is tested separately, so a null key and a value that
                    // compares equal to it still form two groups.
                    if (c.row == 0 || compare(k, c.keys[size_t(l - 1)]) != 0
                        || k.isNull() != c.keys[size_t(l - 1)].isNull()) {
                        changed = l;
                        break;
                    }
                }
                c.stop = changed;
                if (changed > sec->groups()) {
                    c.step = Cursor::Master;
                } else if (c.row > 0) {
                    // Footers run from the innermost level out to c.stop, and openGroups follows
                    // only then, so each footer still reads the full sums of its group.
                    c.step = Cursor::Footers;
                    c.level = sec->groups();
                } else {
                    openGroups(c, *sec);
                }
                break;
            }
            case Cursor::Footers:
            case Cursor::EndFooters:
                // After a change of group the footers end at the outermost closed level; at the
                // end of the section they go on to level 1 and the walk moves to the next section.
                if (c.level < (c.step == Cursor::EndFooters ? 1 : c.stop)) {
                    if (c.step == Cursor::EndFooters) {
                        c.step = Cursor::SectionStart;
                        ++c.section;
                    } else {
                        openGroups(c, *sec);
                    }
                    break;
                }
                if (const CompiledBand* f = sec->footers[size_t(c.level - 1)]; f && (!c.empty || f->band->printEmpty)) {
                    // The row before the current one is the last row of the closing group, so
                    // fields in the footer show that group. In an empty section this is -1, no
                    // row. The level is lowered in the same expression, after its sums have been
                    // chosen.
                    out = { f, c.row - 1, -1, groupSums(c.level--), sec };
                    return true;
                }
                --c.level;
                break;
            case Cursor::Headers: {
                // Headers go from the outside in. An empty section has no master row to print, so
                // it goes straight on to its footers, the innermost first.
                if (c.level > sec->groups()) {
                    c.step = c.empty ? Cursor::EndFooters : Cursor::Master;
                    c.level = sec->groups();
                    break;
                }
                const CompiledBand* h = sec->headers[size_t(c.level - 1)];
                const int level = c.level++;
                if (!c.empty || h->band->printEmpty) {
                    out = { h, c.empty ? -1 : c.row, -1, groupSums(level), sec };
                    return true;
                }
                break;
            }
            case Cursor::Master:
                // The row is added before its band is returned, so a sum in the band includes its
                // own row. It counts even if the band's condition hides it, because fillPage tests
                // that only afterwards.
                accumulate(c, *sec, -1, c.row);
                out = { sec->master, c.row, -1, groupSums(sec->groups()), sec };
                c.step = Cursor::Details;
                c.detailBand = 0;
                c.detail = 0;
                return true;
            case Cursor::Details: {
                if (c.detailBand >= int(sec->details.size())) {
                    ++c.row;
                    c.step = Cursor::RowStart;
                    break;
                }
                // Each detail band prints all its rows for the master row before the next band
                // starts; after the last band the walk moves to the next master row. A band
                // without rows is passed over.
                const std::vector<int>* rows = detailsOf(*sec, c.row, c.detailBand);
                if (!rows || c.detail >= int(rows->size())) {
                    ++c.detailBand;
                    c.detail = 0;
                    break;
                }
                const int dr = (*rows)[size_t(c.detail++)];
                accumulate(c, *sec, c.detailBand, dr);
                // The item keeps the master row next to the detail row, so a detail band can show
                // master fields too.
                out = { sec->details[size_t(c.detailBand)].band, c.row, dr, groupSums(sec->groups()), sec,
                    c.detailBand };
                return true;
            }
            case Cursor::Summary:
                c.step = Cursor::Done;
                if (summary) {
                    const Section* last = sectionOf(c);
                    // The summary reads the last row of the last section and the sums of the whole
                    // report. Without rows or sections it gets row -1.
                    out = { summary, last ? last->masterCount - 1 : -1, -1, kReportSums, last };
                    return true;
                }
                break;
            case Cursor::Done:
                return false;
            }
        }
    }

    // Starts the groups from level c.stop on at the current row: their sums restart and their
    // headers follow.
    void openGroups(Cursor& c, const Section& sec) const
    {
        // Only the groups that change get new keys; the outer ones keep theirs. RowStart compares
        // the following rows with these, so a key left unstored would open the group again on each
        // row.
        for (int l = c.stop; l <= sec.groups(); ++l)
            c.keys[size_t(l - 1)] = groupKey(sec, l, c.row, c);
        clearSums(c, groupSums(c.stop));
        c.step = Cursor::Headers;
        c.level = c.stop;
    }

    // ---------------------------------------------------------------- pages

    QPageLayout layout() const
    {
        // A layout set by the caller replaces the template's orientation and margins as well as
        // the paper size.
        if (layoutOverride)
            return *layoutOverride;
        const Template& t = *tmpl;
        return QPageLayout(QPageSize(QPageSize::A4), t.orientation, t.margins, QPageLayout::Millimeter);
    }

    // Fills one page from c; paints when p is given. True when more pages follow.
    bool fillPage(Cursor& c, int page, QPainter* p) const
    {
        // y runs down from the top of the printable area, in millimetres, so painting expects the
        // painter's origin at the margin corner.
        const QSizeF area = layout().paintRect(QPageLayout::Millimeter).size();
        // The footer's space is kept free on every page, even where its condition hides it, so the
        // page breaks do not depend on that condition.
        const double footer = pageFooter ? pageFooter->band->height : 0;
        const double bottom = area.height() - footer;
        double y = 0;
        // Set once a body band is on the page. The first one is accepted even if it is taller than
        // the page; otherwise it would move on from page to page and the layout would not end.
        bool body = false;
        // Puts down the title, page header or page footer without testing the space, as these do
        // not cause a page break.
        auto place = [&](const Item& it, const Cursor& state) {
            const ItemScope scope(*this, it, state, page);
            if (!visible(it.band->visible, scope))
                return;
            const BandLayout l = measure(*it.band, scope);
            if (p)
                paintBand(*p, *it.band, scope, y, l);
            y += l.height;
        };
        Item item;
        // The cursor is at the title only at the start of the first page, so the title prints
        // once, above the page header. Its step is taken here and not in the loop below, which
        // runs after the header.
        if (c.step == Cursor::Title && title) {
            Cursor peek = c;
            next(peek, item);
            place(item, peek);
            c = std::move(peek);
        }
        if (pageHeader) { // its fields read the row the page starts at
            const Section* sec = sectionOf(c);
            // Before a section starts, the header reads its first row. Later the row is held at
            // the last one, because c.row equals the row count while the final footers are
            // pending. The sums are those at the top of the page, which makes an amount carried
            // forward possible.
            const int row = !sec || c.step <= Cursor::SectionStart ? 0 : std::min(c.row, sec->masterCount - 1);
            place({ pageHeader, row, -1, kReportSums, sec }, c);
        }
        bool more = false;
        for (;;) {
            // The step is tried on a copy. If the band does not fit, the copy is dropped together
            // with the amounts it added, and c, still before the band, becomes the start of the
            // next page.
            Cursor peek = c;
            if (!next(peek, item))
                break;
            const ItemScope scope(*this, item, peek, page);
            if (visible(item.band->visible, scope)) {
                const BandLayout l = measure(*item.band, scope);
                // A group header needs room for itself and a master row. With the bottom at 270, y
                // at 258, a header of 8 and a master row of 6, it would end at 266, but the need
                // of 14 reaches 272, so the page breaks before the header.
                double need = l.height;
                if (item.band->band->kind == BandKind::GroupHeader && !peek.empty) { // never ends a page alone
                    const Section& sec = *item.section;
                    const Item first { sec.master, peek.row, -1, groupSums(sec.groups()), &sec };
                    need += measure(*sec.master, ItemScope(*this, first, peek, page)).height;
                }
                if (body && y + need > bottom + 1e-6) {
                    more = true;
                    break;
                }
                if (p)
                    paintBand(*p, *item.band, scope, y, l);
                y += l.height;
                body = true;
            }
            // Hidden bands get here too: they take no space, but the cursor has to pass them.
            c = std::move(peek);
        }
        if (pageFooter) {
            y = bottom;
            const Section* last = sections.empty() ? nullptr : &sections.back();
            // Painted after the body, so its sums include everything up to the end of this page.
            place({ pageFooter, last ? last->masterCount - 1 : -1, -1, kReportSums, last }, c);
        }
        return more;
    }

    void layoutPages()
    {
        pageStarts.clear();
        Cursor c = start();
        for (;;) {
            // Stored before the page is filled, since fillPage moves c on. A report without any
            // body band still gets one page.
            pageStarts.push_back(c);
            if (!fillPage(c, int(pageStarts.size()) - 1, nullptr))
                break;
        }
    }

    // The lines of a growing text as they fit its box at the PDF's resolution. Painting draws
    // these very lines on every device, so the pages keep the heights the layout gave them.
    QStringList wrapLines(const CompiledObject& co, QString text) const
    {
        text.remove(u'\r');
        text.replace(u'\n', QChar::LineSeparator);
        // Takes off the 0.5 mm that paintBand leaves on each side. A box of 51 mm leaves 50 mm,
        // about 1181 dots at 600 dpi. The two margins have to agree, or lines that fit here would
        // not fit when painted.
        const double width = std::max(1.0, (co.obj->w - 1) * kMeasureDpi / kMmPerInch); // less the inner margins
        // A text that fits on one line skips the layout. An empty text also comes through here and
        // counts as one line.
        if (!text.contains(QChar::LineSeparator) && co.metrics->horizontalAdvance(text) <= width)
            return { text };
        QTextLayout layout(text, co.measureFont, &measureDevice);
        QTextOption option;
        // Breaks at words where it can, and inside a word that is wider than the box by itself.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = text.mid(line.textStart(), line.textLength());
            part.remove(QChar::LineSeparator);
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
        return lines;
    }

    // The band's height and its objects' shifts for this instance; a band without growing texts
    // keeps its height.
    BandLayout measure(const CompiledBand& b, const Scope& s) const
    {
        BandLayout l;
        l.height = b.band->height;
        if (!b.grows)
            return l;
        // One entry per object, empty for those that do not grow, so that paintBand can use the
        // object's own index.
        l.lines.resize(b.objects.size());
        std::vector<size_t> growing;
        for (size_t i = 0; i < b.objects.size(); ++i) {
            const CompiledObject& co = b.objects[i];
            if (co.obj->grow && visible(co.visible, s)) {
                l.lines[i] = wrapLines(co, text(co, s));
                growing.push_back(i);
            }
        }
        auto bottom = [&](size_t i) { return b.objects[i].obj->y + b.objects[i].obj->h; };
        // From top to bottom, because the shift of a lower text depends on the steps of the ones
        // above it.
        std::stable_sort(growing.begin(), growing.end(), [&](size_t x, size_t y) { return bottom(x) < bottom(y); });
        for (size_t i : growing) {
            const CompiledObject& co = b.objects[i];
            // The box's spare height beyond one line is kept: with h = 5 and a pitch of 4, three
            // lines need 12 + 1 = 13, which is 8 more, while one line needs exactly 5. If a single
            // line is higher than its box, the box still grows to hold it.
            const double h = co.obj->h, need = double(l.lines[i].size()) * co.pitch + std::max(0.0, h - co.pitch);
            // Own growth plus the shift at its top. If a text from 0 to 5 grows by 8, the step is
            // (5, 8); a text from 5 to 10 that grows by 4 then adds (10, 8 + 4 = 12). A band of
            // height 10 ends up at 22.
            l.steps.emplace_back(bottom(i), l.shiftAt(co.obj->y) + std::max(0.0, need - h));
        }
        l.height += l.shiftAt(l.height);
        return l;
    }

    void paintBand(QPainter& p, const CompiledBand& b, const Scope& s, double top, const BandLayout& l) const
    {
        // Dots per millimetre, taken separately for both directions, as a device may have
        // different resolutions across and down.
        const double kx = p.device()->logicalDpiX() / kMmPerInch, ky = p.device()->logicalDpiY() / kMmPerInch;
        for (size_t i = 0; i < b.objects.size(); ++i) {
            const CompiledObject& co = b.objects[i];
            // Evaluated with the same scope as in measure, so a growing text that is painted here
            // has its lines ready in l.
            if (!visible(co.visible, s))
                continue;
            const ReportObject& o = *co.obj;
            const bool stretches = o.kind == ObjectKind::Line || o.kind == ObjectKind::Rect
                || (o.kind == ObjectKind::Text && (o.grow || o.border || o.background.isValid()));
            const double y = o.y + l.shiftAt(o.y);
            // An object that stretches has its top and bottom shifted separately. With a step (5,
            // 8), a frame from 0 to 20 keeps its top and ends at 28, while a plain label at 6
            // moves to 14 and keeps its height.
            const double h = stretches ? o.y + o.h + l.shiftAt(o.y + o.h) - y : o.h;
            const QRectF r(o.x * kx, (top + y) * ky, o.w * kx, h * ky);
            switch (o.kind) {
            case ObjectKind::Text: {
                if (o.background.isValid())
                    p.fillRect(r, o.background);
                if (o.border) {
                    p.setPen(QPen(o.color, o.lineWidth * kx));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                p.setFont(co.font);
                p.setPen(o.color);
                const QRectF inner = r.adjusted(0.5 * kx, 0, -0.5 * kx, 0); // text never touches the frame
                if (o.grow)
                    paintLines(p, inner, o.align, l.lines[i], co.pitch * ky);
                else
                    p.drawText(inner, int(o.align) | (o.wrap ? Qt::TextWordWrap : 0), text(co, s));
                break;
            }
            case ObjectKind::Line:
                p.setPen(QPen(o.color, o.lineWidth * kx));
                p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top() + r.height()));
                break;
            case ObjectKind::Rect:
                p.setPen(QPen(o.color, o.lineWidth * kx));
                p.setBrush(o.background.isValid() ? QBrush(o.background) : QBrush(Qt::NoBrush));
                p.drawRect(r);
                p.setBrush(Qt::NoBrush);
                break;
            case ObjectKind::Picture: {
                auto it = pictures.constFind(key(o.name));
                // A picture set by the caller under the object's name goes before the one in the
                // template. It is looked up at painting time, so a new one shows without another
                // prepare.
                const QImage img = it != pictures.cend() ? *it : o.image;
                if (img.isNull())
                    break;
                // The picture is fitted into the box with its proportions kept and placed at the
                // top left: 200 by 100 in a box of 100 by 100 is drawn 100 by 50.
                QSizeF size = img.size().scaled(r.size().toSize(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.topLeft(), size), img);
                break;
            }
            case ObjectKind::Barcode: {
                QString error;
                if (!paintBarcode(p, r, o.symbology, text(co, s), o.showText, co.font, &error)) {
                    // A value that cannot be drawn as a barcode leaves a red message in its box,
                    // at 7 points or less, and the rest of the page is still painted.
                    QFont f = co.font;
                    f.setPointSizeF(qMin(o.fontSize, 7.0));
                    p.setFont(f);
                    p.setPen(Qt::red);
                    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, u"Barkod hatası: %1"_s.arg(error));
                }
                break;
            }
            }
        }
    }

    // A growing text's measured lines, one under the other at the measured pitch, the block placed
    // by the vertical alignment. Not clipped: a device that draws a hair wider loses no letters.
    static void paintLines(QPainter& p, const QRectF& box, Qt::Alignment align, const QStringList& lines, double pitch)
    {
        const double block = pitch * double(lines.size());
        double y = box.top();
        if (align & Qt::AlignVCenter)
            y += (box.height() - block) / 2;
        else if (align & Qt::AlignBottom)
            y = box.bottom() - block;
        // Each line is centred in a strip one pitch high, so small differences in the device's own
        // line height do not add up down the block.
        const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip;
        for (const QString& line : lines) {
            p.drawText(QRectF(box.left(), y, box.width(), pitch), flags, line);
            y += pitch;
        }
    }
};

// ------------------------------------------------------------------------------ the table

namespace {

// Each section's rows as a table of its own: sections have their own columns.
class ReportTable : public xport::TableSource {
public:
    // Keeps a reference to the report's inner state and pointers into its sections and bands, so
    // the table must not be used after the report is destroyed or prepared again. Its cursor stays
    // at the start with zero sums, so aggregates in exported cells read 0.
    explicit ReportTable(const Report::Impl& r)
        : m_r(r)
        , m_cursor(r.start())
    {
        enter(0);
    }

    bool nextTable() override
    {
        if (m_index + 1 >= int(m_r.sections.size()))
            return false;
        enter(m_index + 1);
        return true;
    }

    QList<xport::Column> columns() const override
    {
        QList<xport::Column> cols;
        // Headings may contain fields, so they are evaluated at the section's first row, or at no
        // row when it is empty.
        const Item probe { m_sec->master, m_sec->masterCount > 0 ? 0 : -1, -1, kReportSums, m_sec };
        const Report::Impl::ItemScope scope(m_r, probe, m_cursor, 0);
        for (const CompiledObject* co : m_objs) {
            xport::Column c;
            c.caption = caption(*co, scope);
            c.displayFormat = co->pattern;
            // Millimetres to pixels at 96 dpi: 25.4 mm gives 96, fractions are cut off.
            c.width = int(co->obj->w / kMmPerInch * 96);
            c.kind = xport::ColumnKind::Text;
            // Only a text that consists of a single expression can have a typed column, and the
            // value in the first row decides the type. Mixed texts and barcodes stay text.
            if (const Expr* e = co->text.single(); e && co->obj->kind == ObjectKind::Text) {
                const QVariant v = firstValue(e);
                if (isNumber(v))
                    c.kind = xport::ColumnKind::Number;
                else if (v.typeId() == QMetaType::QDate)
                    c.kind = xport::ColumnKind::Date;
                else if (v.typeId() == QMetaType::QDateTime)
                    c.kind = xport::ColumnKind::DateTime;
            }
            cols.push_back(c);
        }
        return cols;
    }

    bool first() override
    {
        m_row = 0;
        m_detail = 0;
        return settle();
    }
    bool next() override
    {
        if (m_row >= m_sec->masterCount)
            return false;
        // Walks the rows of the first detail band under each master row. A master row without
        // details still gives one table row.
        const std::vector<int>* d = m_r.detailsOf(*m_sec, m_row);
        if (d && m_detail + 1 < int(d->size())) {
            ++m_detail;
            return true;
        }
        ++m_row;
        m_detail = 0;
        return settle();
    }
    QVariant value(int column) const override
    {
        // An index out of range gives a null pointer here and so an empty value.
        const CompiledObject* co = m_objs.value(column);
        if (!co || m_row >= m_sec->masterCount)
            return {};
        const Item it = item();
        const Report::Impl::ItemScope scope(m_r, it, m_cursor, 0);
        // A master row without details leaves the detail columns blank.
        if (it.detail < 0 && co->obj->kind == ObjectKind::Text && isDetailObject(co))
            return {};
        if (const Expr* e = co->text.single(); e && co->obj->kind == ObjectKind::Text) {
            const QVariant v = e->eval(scope);
            // Numbers, dates and nulls are passed on as they are, so the export can format or add
            // them up. Everything else becomes the text the report would show, with an empty text
            // as no value.
            if (isNumber(v) || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.isNull())
                return v;
        }
        const QString t = m_r.text(*co, scope);
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    QString text(int column) const override
    {
        const CompiledObject* co = m_objs.value(column);
        if (!co || m_row >= m_sec->masterCount || (item().detail < 0 && isDetailObject(co)))
            return {};
        const Item it = item();
        return m_r.text(*co, Report::Impl::ItemScope(m_r, it, m_cursor, 0));
    }
    qint64 rowCount() const override
    {
        // Counts the rows of all sections together, not just those of the current table, by the
        // same rule as next(): one per detail row, or one for a master row without any.
        qint64 n = 0;
        for (const Section& sec : m_r.sections) {
            if (sec.details.empty()) {
                n += sec.masterCount;
                continue;
            }
            for (int i = 0; i < sec.masterCount; ++i) {
                const std::vector<int>* d = m_r.detailsOf(sec, i);
                n += d ? qint64(d->size()) : 1;
            }
        }
        return n;
    }

private:
    // Moves to a section: its master band's text objects, then its detail band's, left to right.
    void enter(int index)
    {
        m_index = index;
        // Without sections the table stands on an empty one with no rows or bands, so the other
        // methods need no null check.
        m_sec = index < int(m_r.sections.size()) ? &m_r.sections[size_t(index)] : &kNoSection;
        m_objs.clear();
        m_row = m_detail = 0;
        auto add = [&](const CompiledBand* b) {
            if (!b)
                return;
            std::vector<const CompiledObject*> objs;
            for (const CompiledObject& co : b->objects)
                if (co.obj->kind == ObjectKind::Text || co.obj->kind == ObjectKind::Barcode)
                    objs.push_back(&co);
            std::stable_sort(objs.begin(), objs.end(), [](auto* a, auto* b) { return a->obj->x < b->obj->x; });
            for (const CompiledObject* co : objs)
                m_objs.push_back(co);
        };
        add(m_sec->master);
        add(m_sec->firstDetail());
    }
    bool settle() { return m_row < m_sec->masterCount; }
    Item item() const
    {
        const std::vector<int>* d = m_r.detailsOf(*m_sec, m_row);
        // detailBand stays 0, which matches the use of the first detail band only. -1 marks a
        // master row without details.
        return { m_sec->master, m_row, d && m_detail < int(d->size()) ? (*d)[size_t(m_detail)] : -1, kReportSums,
            m_sec };
    }
    bool isDetailObject(const CompiledObject* co) const
    {
        if (!m_sec->firstDetail())
            return false;
        for (const CompiledObject& o : m_sec->firstDetail()->objects)
            if (&o == co)
                return true;
        return false;
    }
    QVariant firstValue(const Expr* e) const
    {
        const std::vector<int>* d = m_sec->masterCount > 0 ? m_r.detailsOf(*m_sec, 0) : nullptr;
        const Item it { m_sec->master, m_sec->masterCount > 0 ? 0 : -1, d && !d->empty() ? d->front() : -1, kReportSums,
            m_sec };
        return e->eval(Report::Impl::ItemScope(m_r, it, m_cursor, 0));
    }
    // The column caption: the heading text that lines up best with the object (the most overlap
    // for its joint width), from the section's group headers (the innermost first) or the page
    // header; else the object's name.
    QString caption(const CompiledObject& co, const Scope& scope) const
    {
        // The headers are taken in reverse to put the innermost first, and the page header comes
        // last. It may be null, which the loop skips.
        std::vector<const CompiledBand*> headings(m_sec->headers.rbegin(), m_sec->headers.rend());
        headings.push_back(m_r.pageHeader);
        const CompiledObject* best = nullptr;
        double bestFit = 0;
        for (const CompiledBand* band : headings) {
            if (!band)
                continue;
            for (const CompiledObject& h : band->objects) {
                if (h.obj->kind != ObjectKind::Text)
                    continue;
                const double left = h.obj->x, right = h.obj->x + h.obj->w;
                const double overlap = std::min(right, co.obj->x + co.obj->w) - std::max(left, co.obj->x);
                // Overlap divided by the width both cover together. For a column from 10 to 40, a
                // heading from 10 to 30 scores 20 / 30, about 0.67, and one from 35 to 60 scores 5
                // / 50 = 0.1. A tie keeps the earlier heading, so an inner group header goes
                // before the page header.
                const double fit = overlap / (std::max(right, co.obj->x + co.obj->w) - std::min(left, co.obj->x));
                if (overlap > 0 && fit > bestFit + 1e-9) {
                    bestFit = fit;
                    best = &h;
                }
            }
        }
        if (best)
            return m_r.text(*best, scope).simplified();
        return co.obj->name.isEmpty() ? u"Sütun %1"_s.arg(m_objs.indexOf(&co) + 1) : co.obj->name;
    }

    static inline const Section kNoSection {};
    const Report::Impl& m_r;
    const Section* m_sec = &kNoSection;
    int m_index = 0;
    Cursor m_cursor;
    QList<const CompiledObject*> m_objs;
    int m_row = 0, m_detail = 0;
};

} // namespace

// ------------------------------------------------------------------------------ Report

Report::Report()
    : d(std::make_unique<Impl>())
{
}
Report::~Report() = default;

bool Report::loadFromFile(const QString& path, QString* error)
{
    // Everything that belongs to the old template is dropped before reading, so after a failure no
    // report is loaded. Data sources and named formats stay.
    d->variables.clear();
    d->pictures.clear();
    d->layoutOverride.reset();
    d->prepared = false;
    d->bands.clear();
    d->pageStarts.clear();
    d->tmpl.reset();
    d->fileName.clear();
    QString e;
    std::optional<Template> t = readTemplate(path, &e);
    if (!t) {
        if (error)
            *error = e;
        return false;
    }
    d->tmpl = std::move(t);
    d->fileName = path;
    return true;
}

bool Report::replaceTemplate(const QString& path, QString* error)
{
    // Reads the new template before touching the old one, so a failure leaves the current report
    // as it was. Variables, pictures and a page layout set by the caller are kept; the report has
    // to be prepared again.
    std::optional<Template> t = readTemplate(path, error);
    if (!t)
        return false;
    d->prepared = false;
    d->bands.clear();
    d->pageStarts.clear();
    d->tmpl = std::move(t);
    d->fileName = path;
    return true;
}

bool Report::isLoaded() const
{
    return d->tmpl.has_value();
}
QString Report::fileName() const
{
    return d->fileName;
}

QString Report::title() const
{
    return d->tmpl ? d->tmpl->title : QString();
}

void Report::setVariable(const QString& name, const QString& expression)
{
    // The expression is not parsed until prepare, so a mistake in it shows up there, and a report
    // that is already prepared keeps the former value until then.
    d->variables.insert(key(name), { name, expression });
}

void Report::setTextVariable(const QString& name, const QString& text)
{
    // Makes the text a quoted literal and doubles the quotes inside it: it's becomes 'it''s'.
    // Undoubled, the quote would end the literal early.
    setVariable(name, u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'');
}

QString Report::variable(const QString& name) const
{
    return d->variables.value(key(name)).second;
}

void Report::clearDataSources()
{
    d->sources.clear();
    d->prepared = false;
}

void Report::addDataSource(const QString& name, db::RowSet* rows)
{
    // A name that is already known, whatever its case, keeps its place and spelling and only gets
    // the new rows, so lookups by name stay unambiguous.
    const int i = d->sourceIndex(name);
    if (i >= 0)
        d->sources[size_t(i)].second = rows;
    else
        d->sources.emplace_back(name, rows);
    d->prepared = false;
}

QStringList Report::dataSourceNames() const
{
    QStringList names;
    for (const auto& s : d->sources)
        names << s.first;
    return names;
}

bool Report::hasObject(const QString& name) const
{
    if (!d->tmpl)
        return false;
    for (const Band& b : d->tmpl->bands)
        for (const ReportObject& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void Report::setPicture(const QString& name, const QImage& image)
{
    d->pictures.insert(key(name), image);
}

void Report::setNamedFormat(const QString& name, const QString& pattern)
{
    // Patterns are resolved while compiling, so a change takes effect at the next prepare.
    d->namedFormats.insert(key(name), pattern);
}

void Report::setPageLayout(const QPageLayout& layout)
{
    // The stored page starts belong to the old page size, so the report counts as unprepared until
    // prepare has broken the pages again.
    d->layoutOverride = layout;
    d->prepared = false;
}

QPageLayout Report::pageLayout() const
{
    if (!d->tmpl)
        return d->layoutOverride.value_or(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    return d->layout();
}

bool Report::prepare(QString* error)
{
    // Cleared first and set only when both compiling and layout are done, so after a failure the
    // report counts as unprepared and has no pages.
    d->prepared = false;
    d->pageStarts.clear();
    QString e;
    if (!d->tmpl) {
        e = u"Rapor şablonu yüklenmedi"_s;
    } else {
        // Set before the layout, because growing texts that show the date or time are measured
        // there.
        d->printedAt = QDateTime::currentDateTime();
        if (d->compile(&e)) {
            d->layoutPages();
            d->prepared = true;
            return true;
        }
        e = u"%1: %2"_s.arg(QFileInfo(d->fileName).fileName(), e);
    }
    if (error)
        *error = e;
    return false;
}

bool Report::isPrepared() const
{
    return d->prepared;
}

int Report::pageCount() const
{
    return d->prepared ? int(d->pageStarts.size()) : 0;
}

void Report::paintPage(QPainter& p, int pageIndex) const
{
    if (!d->prepared || pageIndex < 0 || pageIndex >= pageCount())
        return;
    // Works on a copy, because fillPage moves the cursor. The stored start stays as it was, so
    // pages can be painted in any order and more than once.
    Cursor c = d->pageStarts[size_t(pageIndex)];
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    d->fillPage(c, pageIndex, &p);
    p.restore();
}

QByteArray Report::pdf() const
{
    if (!d->prepared)
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter ends first and then the writer, so the document is
        // complete before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(pageLayout());
        writer.setTitle(d->tmpl->title.isEmpty() ? QFileInfo(d->fileName).completeBaseName() : d->tmpl->title);
        writer.setCreator(u"Zelvo"_s);
        QPainter p(&writer);
        for (int i = 0; i < pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            paintPage(p, i);
        }
    }
    return buffer.data();
}

bool Report::exportPdf(const QString& path, QString* error) const
{
    if (!d->prepared) {
        if (error)
            *error = u"Rapor hazırlanmadı"_s;
        return false;
    }
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed export
    // leaves an existing file at this path unchanged.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf()) < 0 || !f.commit()) {
        if (error)
            *error = u"PDF dosyası yazılamadı: %1 (%2)"_s.arg(path, f.errorString());
        return false;
    }
    izin::disaAktarilan(path);
    return true;
}

bool Report::exportPng(const QString& pathPrefix, QString* error) const
{
    if (!d->prepared) {
        if (error)
            *error = u"Rapor hazırlanmadı"_s;
        return false;
    }
    constexpr double dpi = 150;
    const QPageLayout layout = pageLayout();
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    for (int i = 0; i < pageCount(); ++i) {
        // The image shows the whole sheet with its margins: A4 at 150 dpi is 1240 by 1754 pixels.
        // The dots per metre set next give the painter that same resolution, from which paintBand
        // takes its scale.
        QImage img(qRound(mm.width() / kMmPerInch * dpi), qRound(mm.height() / kMmPerInch * dpi), QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // An image's origin is the corner of the sheet, but fillPage counts from the margin
            // corner, so the painter is moved there first.
            p.translate(margins.left() / kMmPerInch * dpi, margins.top() / kMmPerInch * dpi);
            paintPage(p, i);
        }
        // Pages are numbered from 1, so a prefix of rapor gives rapor_1.png, rapor_2.png. If one
        // page fails, the files already written stay.
        const QString path = u"%1_%2.png"_s.arg(pathPrefix).arg(i + 1);
        if (!img.save(path, "PNG")) {
            if (error)
                *error = u"Resim dosyası yazılamadı: %1"_s.arg(path);
            return false;
        }
        izin::disaAktarilan(path);
    }
    return true;
}

bool Report::print(QPrinter& printer, QString* error) const
{
    if (!d->prepared) {
        if (error)
            *error = u"Rapor hazırlanmadı"_s;
        return false;
    }
    // Set before the painter starts, so the printer uses the page for which the report was laid
    // out.
    printer.setPageLayout(pageLayout());
    if (printer.docName().isEmpty())
        printer.setDocName(QFileInfo(d->fileName).completeBaseName());
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = u"Yazıcı başlatılamadı"_s;
        return false;
    }
    int from = 1, to = pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        // Held to the pages there are: with 5 pages, a range of 2 to 9 prints 2 to 5. A missing
        // end means the last page.
        to = qMin(printer.toPage() > 0 ? printer.toPage() : to, to);
    }
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        paintPage(p, i - 1);
    }
    return p.end();
}

std::unique_ptr<xport::TableSource> Report::rows() const
{
    if (!d->prepared)
        return nullptr;
    // The table reads this report directly and does not copy the rows, so it has to be used before
    // the report changes or goes away.
    return std::make_unique<ReportTable>(*d);
}

} // namespace report
