/*
 * Keeps two calendars on consecutive months and colours their days. Paging either one ends in
 * sayfaDegisti, which sets both pages from the upper month and, when that month is not the one
 * last coloured, repaints and emits aylarDegisti. The owner then hands over the events through
 * olayGunleriniYaz, and renkle draws holidays first and bold days over them.
 */
#include "platform/ui/takvim/TarihGezgini.h"

#include "platform/ui/takvim/GorunumTabani.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace takvim {

namespace {

const QColor haftaSonuRengi_TarihGezgini(0xc0, 0x1c, 0x28);
const QColor tatilZemini_TarihGezgini(0xfd, 0xe2, 0xe2);

QCalendarWidget* ayTakvimi_TarihGezgini(QWidget* parent)
{
    auto* c = new QCalendarWidget(parent);
    c->setLocale(fnk_TakvimDili());
    c->setFirstDayOfWeek(Qt::Monday);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    QTextCharFormat haftaSonu;
    haftaSonu.setForeground(haftaSonuRengi_TarihGezgini);
    c->setWeekdayTextFormat(Qt::Saturday, haftaSonu);
    c->setWeekdayTextFormat(Qt::Sunday, haftaSonu);
    // A page given less height than its rows would scroll by a row when a day is pressed, so that
    // the release lands on the day a week later and the day names scroll away: it never scrolls.
    // Its rows may also be as low as a line of text, so that both pages fit a short panel whole.
    if (auto* gorunum = c->findChild<QTableView*>(u"qt_calendar_calendarview"_s)) {
        // The view is looked up by Qt's internal object name; when none is found, the calendar
        // keeps its default scrolling and row height.
        gorunum->setAutoScroll(false);
        gorunum->verticalHeader()->setMinimumSectionSize(gorunum->fontMetrics().height());
    }
    return c;
}

QDate ayBasi_TarihGezgini(const QCalendarWidget* c)
{
    return QDate(c->yearShown(), c->monthShown(), 1);
}

} // namespace

// Only month and day are compared, so the year plays no part; an invalid date has month 0 and
// matches nothing.
bool fnk_ResmiTatil(const QDate& gun)
{
    static constexpr std::pair<int, int> gunler[]
        = { { 1, 1 }, { 4, 23 }, { 5, 1 }, { 5, 19 }, { 7, 15 }, { 8, 30 }, { 10, 29 } };
    return std::any_of(std::begin(gunler), std::end(gunler),
        [&](const auto& g) { return gun.month() == g.first && gun.day() == g.second; });
}

TarihGezgini::TarihGezgini(QWidget* parent)
    : QWidget(parent)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(4);
    m_ust = ayTakvimi_TarihGezgini(this);
    m_alt = ayTakvimi_TarihGezgini(this);
    yerlesim->addWidget(m_ust);
    yerlesim->addWidget(m_alt);
    for (QCalendarWidget* c : { m_ust, m_alt }) {
        connect(c, &QCalendarWidget::clicked, this, &TarihGezgini::gunSecildi);
        connect(c, &QCalendarWidget::activated, this, &TarihGezgini::gunSecildi);
    }
    connect(m_ust, &QCalendarWidget::currentPageChanged, this, [this](int y, int a) { sayfaDegisti(y, a); });
    connect(m_alt, &QCalendarWidget::currentPageChanged, this, [this](int y, int a) {
        // The lower page is the second month, so the pair starts one earlier: January 2025 below
        // gives December 2024 above.
        const QDate onceki = QDate(y, a, 1).addMonths(-1);
        sayfaDegisti(onceki.year(), onceki.month());
    });
    goster(QDate::currentDate());
}

void TarihGezgini::sayfaDegisti(int yil, int ay)
{
    // Setting a page below emits currentPageChanged, which would come back here; the flag stops
    // that.
    if (m_sayfaCevriliyor)
        return;
    m_sayfaCevriliyor = true;
    const QDate ilk(yil, ay, 1);
    m_ust->setCurrentPage(ilk.year(), ilk.month());
    m_alt->setCurrentPage(ilk.addMonths(1).year(), ilk.addMonths(1).month());
    m_sayfaCevriliyor = false;
    // m_renkliAy starts invalid, so the constructor's call always paints. It also emits before an
    // owner can connect, so the first bold days need their own request.
    if (ilk != m_renkliAy) {
        renkle();
        emit aylarDegisti();
    }
}

void TarihGezgini::goster(const QDate& gun)
{
    QDate ilk = ayBasi_TarihGezgini(m_ust);
    if (gun < ilk || gun >= ilk.addMonths(2))
        ilk = QDate(gun.year(), gun.month(), 1);
    // Selecting a date turns each calendar to its month, so the first month is worked out
    // beforehand and the pages are set again afterwards. With March and April shown, choosing 10
    // April keeps March on top.
    m_sayfaCevriliyor = true;
    m_ust->setSelectedDate(gun);
    m_alt->setSelectedDate(gun);
    m_sayfaCevriliyor = false;
    sayfaDegisti(ilk.year(), ilk.month());
}

std::pair<QDate, QDate> TarihGezgini::aralik() const
{
    const QDate ilk = ayBasi_TarihGezgini(m_ust);
    return { ilk, ilk.addMonths(2) };
}

void TarihGezgini::olayGunleriniYaz(const std::vector<Olay>& olaylar)
{
    m_kalinGunler.clear();
    // The end is exclusive, so a second is taken off: an event ending at midnight on 5 May marks 4
    // May last. One without length marks its start day.
    for (const auto& o : olaylar) {
        // A long event marks the days around the pages at most.
        const QDate bitGunu = o.bitis > o.baslangic ? o.bitis.addSecs(-1).date() : o.baslangic.date();
        const QDate ilk = std::max(o.baslangic.date(), bitGunu.addDays(-400));
        for (QDate g = ilk; g <= bitGunu; g = g.addDays(1))
            m_kalinGunler.push_back(g);
    }
    renkle();
}

void TarihGezgini::renkle()
{
    const auto [ilk, son] = aralik();
    m_renkliAy = ilk;
    for (QCalendarWidget* c : { m_ust, m_alt }) {
        // A null date clears every date format, so marks from earlier months or events do not
        // linger.
        c->setDateTextFormat(QDate(), QTextCharFormat());
        // The pages show a few days of the months around them too.
        for (QDate g = ilk.addDays(-7); g < son.addDays(14); g = g.addDays(1)) {
            if (!fnk_ResmiTatil(g))
                continue;
            QTextCharFormat f;
            f.setForeground(haftaSonuRengi_TarihGezgini);
            f.setBackground(tatilZemini_TarihGezgini);
            c->setDateTextFormat(g, f);
        }
        for (const QDate& g : m_kalinGunler) {
            if (g < ilk.addDays(-7) || g >= son.addDays(14))
                continue;
            // Starting from the day's present format keeps the holiday colours under the bold,
            // which is why holidays are set first.
            QTextCharFormat f = c->dateTextFormat(g);
            f.setFontWeight(QFont::Bold);
            c->setDateTextFormat(g, f);
        }
    }
}

} // namespace takvim
