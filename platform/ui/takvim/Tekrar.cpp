#include "platform/ui/takvim/Tekrar.h"

#include <QHash>
#include <QStringList>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <numeric>
#include <tuple>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace takvim {

namespace {

// Monday first, as Qt counts days (index = Qt day - 1).
const char* const gunAdlariTekrar[7] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

// Times are floating local times: they are compared and measured on the wall clock, as seconds
// from a fixed day. This also keeps the expansion off the time-zone conversions a QDateTime in local
// time makes for arithmetic and comparison, which cost more than libical's step.
qint64 duvarTekrar(const QDate& g, int saniye)
{
    return g.toJulianDay() * 86400 + saniye;
}

qint64 duvarTekrar(const icaltimetype& t)
{
    return duvarTekrar(QDate(t.year, t.month, t.day), t.hour * 3600 + t.minute * 60 + t.second);
}

qint64 duvarTekrar(const QDateTime& t)
{
    return duvarTekrar(t.date(), t.time().msecsSinceStartOfDay() / 1000);
}

QDateTime duvardanTekrar(qint64 duvar)
{
    const qint64 gun = duvar / 86400;
    return QDateTime(QDate::fromJulianDay(gun), QTime::fromMSecsSinceStartOfDay(int(duvar - gun * 86400) * 1000));
}

// "yyyyMMddTHHmmss" (or a bare date: midnight), local time.
std::optional<QDateTime> zamanOkuTekrar(QStringView metin)
{
    metin = metin.trimmed();
    if (metin.endsWith(u'Z'))
        metin.chop(1);
    QDateTime t;
    if (metin.size() == 8)
        t = QDateTime(QDate::fromString(metin.toString(), u"yyyyMMdd"_s), QTime(0, 0));
    else
        t = QDateTime::fromString(metin.toString(), u"yyyyMMdd'T'HHmmss"_s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString zamanYazTekrar(const QDateTime& t)
{
    return t.toString(u"yyyyMMdd'T'HHmmss"_s);
}

// A pattern's text split into the libical rule and the removed starts.
struct CozulmusTekrar {
    icalrecurrencetype kural;
    QList<QDateTime> haric;
    bool baskaTakvim = false; // RSCALE or SKIP: another calendar's months, or a missing day moved
};

// Whether the rule's text has an RSCALE or SKIP part (RFC 7529). The expansion here is Gregorian
// and drops a missing day, so such a rule is not expanded.
bool baskaTakvimTekrar(QStringView kural)
{
    for (QStringView parca : kural.split(u';')) {
        const QStringView ad = parca.left(parca.indexOf(u'=')).trimmed();
        if (ad.compare(u"RSCALE", Qt::CaseInsensitive) == 0 || ad.compare(u"SKIP", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<CozulmusTekrar> cozTekrar(const QString& bilgi, QString* hata)
{
    CozulmusTekrar c;
    bool kuralVar = false;
    for (QStringView satir : QStringView(bilgi).split(u'\n', Qt::SkipEmptyParts)) {
        satir = satir.trimmed();
        if (satir.isEmpty())
            continue;
        if (satir.startsWith(u"RRULE:", Qt::CaseInsensitive)) {
            icalerrno = ICAL_NO_ERROR;
            c.kural = icalrecurrencetype_from_string(satir.mid(6).toLatin1().constData());
            // The parser hands the calendar's name over in memory of its own; nothing here keeps it.
            std::free(c.kural.rscale);
            c.kural.rscale = nullptr;
            c.baskaTakvim = c.baskaTakvim || baskaTakvimTekrar(satir.mid(6));
            if (c.kural.freq == ICAL_NO_RECURRENCE) {
                if (hata)
                    *hata = u"Tekrar kuralı okunamadı: "_s + satir.toString();
                return std::nullopt;
            }
            kuralVar = true;
        } else if (satir.startsWith(u"EXDATE", Qt::CaseInsensitive)) {
            const qsizetype iki = satir.indexOf(u':');
            for (QStringView parca : satir.mid(iki + 1).split(u',', Qt::SkipEmptyParts)) {
                const auto t = zamanOkuTekrar(parca);
                if (iki < 0 || !t) {
                    if (hata)
                        *hata = u"Tekrardan çıkarılan tarih okunamadı: "_s + satir.toString();
                    return std::nullopt;
                }
                c.haric.append(*t);
            }
        }
    }
    if (!kuralVar) {
        if (hata)
            *hata = u"Tekrar kuralı yok."_s;
        return std::nullopt;
    }
    return c;
}

int qtGunuTekrar(icalrecurrencetype_weekday g)
{
    // libical counts Sunday 1 .. Saturday 7.
    return g == ICAL_SUNDAY_WEEKDAY ? 7 : int(g) - 1;
}

int dizideKacTekrar(const short* dizi, int boy)
{
    int n = 0;
    while (n < boy && dizi[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// The dialog's rule of a pattern's parsed text; nullopt (and the reason in `hata`) for any other.
std::optional<TekrarKurali> kuralOkuTekrar(const CozulmusTekrar& c, QString* hata)
{
    const icalrecurrencetype& r = c.kural;
    auto red = [&](const QString& neden) -> std::optional<TekrarKurali> {
        if (hata)
            *hata = u"Bu tekrar kuralı düzenlenemez: "_s + neden;
        return std::nullopt;
    };
    if (c.baskaTakvim)
        return red(u"başka bir takvimin kuralı (RSCALE / SKIP)"_s);
    TekrarKurali k;
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        k.siklik = Siklik::Gunluk;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        k.siklik = Siklik::Haftalik;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        k.siklik = Siklik::Aylik;
        break;
    case ICAL_YEARLY_RECURRENCE:
        k.siklik = Siklik::Yillik;
        break;
    default:
        return red(u"sıklık"_s);
    }
    if (dizideKacTekrar(r.by_second, ICAL_BY_SECOND_SIZE) || dizideKacTekrar(r.by_minute, ICAL_BY_MINUTE_SIZE)
        || dizideKacTekrar(r.by_hour, ICAL_BY_HOUR_SIZE) || dizideKacTekrar(r.by_year_day, ICAL_BY_YEARDAY_SIZE)
        || dizideKacTekrar(r.by_week_no, ICAL_BY_WEEKNO_SIZE) || dizideKacTekrar(r.by_set_pos, ICAL_BY_SETPOS_SIZE))
        return red(u"desteklenmeyen kısım"_s);
    k.aralik = std::max<int>(1, r.interval);

    const int gunSayisi = dizideKacTekrar(r.by_day, ICAL_BY_DAY_SIZE);
    const int ayGunuSayisi = dizideKacTekrar(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const int aySayisi = dizideKacTekrar(r.by_month, ICAL_BY_MONTH_SIZE);
    if (k.siklik == Siklik::Haftalik) {
        for (int i = 0; i < gunSayisi; ++i) {
            if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
                return red(u"haftanın günü"_s);
            k.haftaGunleri |= 1 << (qtGunuTekrar(icalrecurrencetype_day_day_of_week(r.by_day[i])) - 1);
        }
        if (ayGunuSayisi || aySayisi)
            return red(u"haftalık kural"_s);
        // Weeks are counted from Monday: another week start moves the days of an every-n-weeks rule.
        if (k.aralik > 1 && r.week_start != ICAL_MONDAY_WEEKDAY)
            return red(u"haftanın başı"_s);
    } else if (k.siklik == Siklik::Aylik || k.siklik == Siklik::Yillik) {
        if (gunSayisi + ayGunuSayisi > 1)
            return red(u"ayın günü"_s);
        if (ayGunuSayisi)
            k.ayGunu = r.by_month_day[0];
        if (gunSayisi) {
            k.sira = icalrecurrencetype_day_position(r.by_day[0]);
            k.siraGunu = qtGunuTekrar(icalrecurrencetype_day_day_of_week(r.by_day[0]));
            if (k.sira == 0)
                return red(u"ayın günü"_s);
        }
        if (k.siklik == Siklik::Aylik && aySayisi)
            return red(u"aylık kural"_s);
        if (aySayisi > 1)
            return red(u"ay"_s);
        if (aySayisi)
            k.ay = icalrecurrencetype_month_month(r.by_month[0]);
        else if (k.siklik == Siklik::Yillik && (gunSayisi || ayGunuSayisi))
            return red(u"yıllık kural"_s); // a day of every month, or a weekday of the whole year
    } else if (gunSayisi || ayGunuSayisi || aySayisi) {
        return red(u"günlük kural"_s);
    }

    if (r.count > 0 && !icaltime_is_null_time(r.until))
        return red(u"bitiş"_s);
    if (r.count > 0) {
        k.son = TekrarSonu::Adet;
        k.adet = r.count;
    } else if (!icaltime_is_null_time(r.until)) {
        k.son = TekrarSonu::Tarih;
        k.sonTarih = QDate(r.until.year, r.until.month, r.until.day);
    }
    k.haric = c.haric;
    return k;
}

// The expansion of the dialog's rules, by the arithmetic of their periods (days, weeks, months,
// years, every `aralik`th from the start's). libical parses and writes the rules but does not walk
// them: its iterator steps through every occurrence from the pattern's start and, for a rule that
// fits no day, searches on to the year 2582 inside one call, so a stored rule could hold the window
// for minutes. Here a range starts at its own period, with the index of its first occurrence
// counted; a walk stops at a cap of periods and of occurrences. Years run to 9999.
constexpr qint64 kDonemSiniriTekrar = 50000;  // periods one expansion walks
constexpr size_t kTekrarSiniriTekrar = 10000; // occurrences one expansion gives for one pattern
constexpr qint64 kSonsuzTekrar = std::numeric_limits<qint64>::max();

qint64 tabanBolTekrar(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

struct AcikTekrar {
    Siklik siklik = Siklik::Gunluk;
    qint64 aralik = 1;
    int gunler = 0;                              // weekly: bit i for Monday + i
    int ayGunu = 0, sira = 0, siraGunu = 0, ay = 0; // monthly and yearly (`ay` yearly only)
    bool herDonemde = false;                     // monthly and yearly: every period has its day
    qint64 ilkBirim = 0, ilkGun = 0, sonDonem = 0; // the start's unit and Julian day; the last period
    int saat = 0;                                // the start's time of day, seconds
    qint64 adet = 0;                             // COUNT; 0 without
    qint64 son = kSonsuzTekrar;                  // UNTIL, as a wall time
    std::vector<qint64> haric;                   // removed starts, wall times, sorted
    std::optional<qint64> sonIndeksi;            // the last occurrence's index, once expanded (`sonIndeksBul`)

    // Two rules of one start with the same parts make the same occurrences: the parts a frequency
    // does not use are left at 0.
    bool operator==(const AcikTekrar&) const = default;

    // The unit (Julian day, week from Monday, month, year) a day lies in.
    qint64 birim(qint64 jd) const
    {
        switch (siklik) {
        case Siklik::Gunluk:
            return jd;
        case Siklik::Haftalik:
            return tabanBolTekrar(jd, 7); // Julian day 0 is a Monday
        case Siklik::Aylik: {
            const QDate g = QDate::fromJulianDay(jd);
            return qint64(g.year()) * 12 + g.month() - 1;
        }
        case Siklik::Yillik:
            return QDate::fromJulianDay(jd).year();
        }
        return jd;
    }
    // The period the day lies in or follows (may be negative).
    qint64 donem(qint64 jd) const { return tabanBolTekrar(birim(jd) - ilkBirim, aralik); }

    // The rule's day of a month (its Julian day), or nothing when the month lacks it.
    std::optional<qint64> ayinGunu(int yil, int ayNo) const
    {
        if (yil < 1 || yil > 9999)
            return std::nullopt;
        const QDate bir(yil, ayNo, 1);
        const int gunSayisi = bir.daysInMonth();
        int gun;
        if (sira > 0) {
            gun = 1 + (siraGunu - bir.dayOfWeek() + 7) % 7 + (sira - 1) * 7;
        } else if (sira < 0) {
            const QDate sonGun(yil, ayNo, gunSayisi);
            gun = gunSayisi - (sonGun.dayOfWeek() - siraGunu + 7) % 7 + (sira + 1) * 7;
        } else {
            gun = ayGunu > 0 ? ayGunu : gunSayisi + 1 + ayGunu;
        }
        if (gun < 1 || gun > gunSayisi)
            return std::nullopt;
        return bir.toJulianDay() + gun - 1;
    }

    // The days of period `p` in order, the first period's before the start left out.
    int gunleri(qint64 p, qint64 (&out)[7]) const
    {
        const qint64 u = ilkBirim + p * aralik;
        int n = 0;
        switch (siklik) {
        case Siklik::Gunluk:
            out[n++] = u;
            break;
        case Siklik::Haftalik:
            for (int i = 0; i < 7; ++i)
                if (gunler & (1 << i))
                    out[n++] = u * 7 + i;
            break;
        case Siklik::Aylik:
        case Siklik::Yillik: {
            const qint64 yil = siklik == Siklik::Aylik ? tabanBolTekrar(u, 12) : u;
            const int ayNo = siklik == Siklik::Aylik ? int(u - yil * 12) + 1 : ay;
            if (const auto g = ayinGunu(int(std::clamp<qint64>(yil, 0, 10000)), ayNo))
                out[n++] = *g;
            break;
        }
        }
        if (p == 0) {
            const int once = int(std::count_if(out, out + n, [this](qint64 g) { return g < ilkGun; }));
            std::copy(out + once, out + n, out);
            n -= once;
        }
        return n;
    }

    // The number of occurrences in the periods before `p` (0 <= p <= sonDonem + 1), ends aside.
    qint64 oncekiler(qint64 p) const
    {
        qint64 g[7];
        if (p <= 0)
            return 0;
        if (siklik == Siklik::Gunluk)
            return p;
        if (siklik == Siklik::Haftalik || herDonemde)
            return gunleri(0, g) + (p - 1) * gunleri(1, g);
        qint64 n = 0;
        for (qint64 i = 0; i < p; ++i)
            n += gunleri(i, g);
        return n;
    }

    // The periods after which the units this rule steps through fall on the same calendar again:
    // the Gregorian calendar repeats every 400 years (4,800 months, whole weeks).
    qint64 dongu() const
    {
        if (siklik == Siklik::Aylik)
            return 4800 / std::gcd<qint64>(aralik, 4800);
        if (siklik == Siklik::Yillik)
            return 400 / std::gcd<qint64>(aralik, 400);
        return 1;
    }

    // No month it may fall in has its day: an ordinal past five weeks, a day past every length of
    // those months (February counted with its leap day).
    bool gunuHicYok() const
    {
        if (siklik != Siklik::Aylik && siklik != Siklik::Yillik)
            return false;
        if (sira != 0)
            return std::abs(sira) > 5;
        int enUzun = 0;
        for (int k = 0; k < 12; ++k) {
            const int ayNo = siklik == Siklik::Yillik ? ay : int((ilkBirim + k * aralik) % 12) + 1;
            enUzun = std::max(enUzun, ayNo == 2 ? 29 : QDate(2023, ayNo, 1).daysInMonth());
        }
        return ayGunu == 0 || std::abs(ayGunu) > enUzun;
    }

    // The start of occurrence `indeks` (wall time), ends aside; nothing past the year 9999, nor
    // when a whole calendar cycle of periods holds no day (then none ever does).
    std::optional<qint64> baslangic(qint64 indeks) const
    {
        qint64 g[7];
        qint64 p = 0;
        qint64 once = 0;
        const int ilkte = gunleri(0, g);
        if (indeks >= ilkte) {
            if (siklik == Siklik::Gunluk || siklik == Siklik::Haftalik || herDonemde) {
                const int donemde = gunleri(1, g);
                if (donemde == 0)
                    return std::nullopt;
                p = 1 + (indeks - ilkte) / donemde;
                once = ilkte + (p - 1) * donemde;
            } else {
                once = ilkte;
                const qint64 dongusu = dongu();
                for (p = 1; p <= sonDonem; ++p) {
                    if (once == 0 && p > dongusu)
                        return std::nullopt;
                    const int n = gunleri(p, g);
                    if (indeks < once + n)
                        break;
                    once += n;
                }
            }
        }
        if (p > sonDonem)
            return std::nullopt;
        gunleri(p, g);
        return duvarTekrar(QDate::fromJulianDay(g[indeks - once]), saat);
    }

    // The number of occurrences starting at or before `t`, ends aside.
    qint64 kadar(qint64 t) const
    {
        const qint64 p = donem(tabanBolTekrar(t, 86400));
        if (p < 0)
            return 0;
        if (p > sonDonem)
            return oncekiler(sonDonem + 1);
        qint64 g[7];
        const int n = gunleri(p, g);
        return oncekiler(p) + std::count_if(g, g + n, [&](qint64 gun) { return gun * 86400 + saat <= t; });
    }

    // The index of the last occurrence within the ends; nothing when there is no end.
    std::optional<qint64> sonIndeksBul() const
    {
        if (adet <= 0 && son == kSonsuzTekrar)
            return std::nullopt;
        qint64 n = adet > 0 ? adet : kSonsuzTekrar;
        if (son != kSonsuzTekrar)
            n = std::min(n, kadar(son));
        return n - 1;
    }
};

// A pattern's rule in the parts it is expanded by, its day aside; nothing for a rule the dialog
// does not offer.
std::optional<AcikTekrar> kurTekrar(const QString& bilgi, const QDateTime& baslangic)
{
    if (!baslangic.isValid())
        return std::nullopt;
    const auto c = cozTekrar(bilgi, nullptr);
    if (!c)
        return std::nullopt;
    const auto k = kuralOkuTekrar(*c, nullptr);
    if (!k)
        return std::nullopt;
    const QDate g = baslangic.date();
    if (k->ay < 0 || k->ay > 12 || (k->sira != 0 && (k->siraGunu < 1 || k->siraGunu > 7)))
        return std::nullopt;
    AcikTekrar a;
    a.siklik = k->siklik;
    a.aralik = std::max(1, k->aralik);
    if (a.siklik == Siklik::Haftalik)
        a.gunler = k->haftaGunleri ? k->haftaGunleri : 1 << (g.dayOfWeek() - 1);
    if (a.siklik == Siklik::Aylik || a.siklik == Siklik::Yillik) {
        a.sira = k->sira;
        a.siraGunu = k->siraGunu;
        a.ayGunu = k->sira != 0 ? 0 : (k->ayGunu ? k->ayGunu : g.day());
    }
    if (a.siklik == Siklik::Yillik)
        a.ay = k->ay ? k->ay : g.month();
    if (a.siklik == Siklik::Aylik)
        a.herDonemde = (a.sira >= -4 && a.sira <= 4 && a.sira != 0) || (a.sira == 0 && std::abs(a.ayGunu) <= 28);
    else if (a.siklik == Siklik::Yillik)
        a.herDonemde = (a.sira >= -4 && a.sira <= 4 && a.sira != 0)
            || (a.sira == 0 && a.ayGunu != 0 && std::abs(a.ayGunu) <= QDate(2023, a.ay, 1).daysInMonth());
    a.ilkGun = g.toJulianDay();
    a.ilkBirim = a.birim(a.ilkGun);
    a.sonDonem = a.donem(QDate(9999, 12, 31).toJulianDay());
    a.saat = baslangic.time().msecsSinceStartOfDay() / 1000;
    const icalrecurrencetype& r = c->kural;
    a.adet = std::max(0, r.count);
    if (!icaltime_is_null_time(r.until))
        a.son = r.until.is_date ? duvarTekrar(QDate(r.until.year, r.until.month, r.until.day), 86399)
                                : duvarTekrar(r.until);
    a.haric.reserve(size_t(c->haric.size()));
    for (const QDateTime& t : c->haric)
        a.haric.push_back(duvarTekrar(t));
    std::sort(a.haric.begin(), a.haric.end());
    return a;
}

// The first occurrence's start (wall time) and the last one's index of a rule whose periods may lack
// its day: the first found by a walk of one calendar cycle at most, the last counted over the periods
// to the end. Both are remembered by the pattern's text and start: every view and every reminder
// check reads the same rows again.
struct BilinenTekrar {
    std::optional<qint64> ilk, sonIndeksi;
};
BilinenTekrar bilinenTekrar(const AcikTekrar& a, const QString& bilgi, qint64 baslangic)
{
    using Anahtar = std::pair<QString, qint64>;
    static std::mutex kilit;
    static QHash<Anahtar, BilinenTekrar> bilinen;
    const Anahtar anahtar { bilgi, baslangic };
    {
        const std::lock_guard<std::mutex> l(kilit);
        const auto it = bilinen.constFind(anahtar);
        if (it != bilinen.constEnd())
            return *it;
    }
    BilinenTekrar b;
    b.ilk = a.baslangic(0);
    if (b.ilk && *b.ilk <= a.son)
        b.sonIndeksi = a.sonIndeksBul();
    const std::lock_guard<std::mutex> l(kilit);
    if (bilinen.size() >= 10000)
        bilinen.clear();
    bilinen.insert(anahtar, b);
    return b;
}

// The pattern's rule as one the program expands: the dialog's rules that yield an occurrence. Any
// other (another frequency, parts the dialog does not offer, a rule that fits no day) shows once,
// at the pattern's own time, and is kept as stored. A rule no day fits is told by the months it may
// fall in where it can be, without a walk.
std::optional<AcikTekrar> acikTekrar(const Olay& desen)
{
    auto a = kurTekrar(desen.tekrarBilgisi, desen.baslangic);
    if (!a || a->gunuHicYok())
        return std::nullopt;
    BilinenTekrar b;
    if (a->siklik == Siklik::Gunluk || a->siklik == Siklik::Haftalik || a->herDonemde) {
        b.ilk = a->baslangic(0);
        b.sonIndeksi = a->sonIndeksBul(); // by the arithmetic of whole periods
    } else {
        b = bilinenTekrar(*a, desen.tekrarBilgisi, duvarTekrar(desen.baslangic));
    }
    if (!b.ilk || *b.ilk > a->son)
        return std::nullopt;
    a->sonIndeksi = b.sonIndeksi;
    return a;
}

// [s, s + sure) overlaps [bas, bit); a zero-length event shows where it starts.
bool cakisirTekrar(qint64 s, qint64 sure, qint64 bas, qint64 bit)
{
    return s < bit && (s + sure > bas || (sure == 0 && s >= bas));
}

// The occurrences of `desen` in [bas, bit) into `out`, leaving out removed starts and the indices in
// `degisenler` (sorted). False when the rule is not one the program expands.
bool acTekrar(const Olay& desen, const QDateTime& bas, const QDateTime& bit, const std::vector<int>* degisenler,
    std::vector<Olay>& out)
{
    const auto a = acikTekrar(desen);
    if (!a)
        return false;
    const qint64 sure = duvarTekrar(desen.bitis) - duvarTekrar(desen.baslangic);
    const qint64 alt = duvarTekrar(bas);
    const qint64 ust = duvarTekrar(bit);
    if (alt >= ust)
        return true;
    // From the period of the earliest start that may still run into the range.
    const qint64 ilkDonem = std::max<qint64>(0, a->donem(tabanBolTekrar(alt - std::max<qint64>(sure, 0), 86400)));
    const qint64 sonIndeks = a->sonIndeksi.value_or(kSonsuzTekrar);
    qint64 indeks = a->oncekiler(std::min(ilkDonem, a->sonDonem + 1));
    size_t acilan = 0;
    qint64 g[7];
    for (qint64 p = ilkDonem; p <= a->sonDonem && p - ilkDonem < kDonemSiniriTekrar; ++p) {
        const int n = a->gunleri(p, g);
        for (int i = 0; i < n; ++i, ++indeks) {
            const qint64 s = g[i] * 86400 + a->saat;
            if (s >= ust || indeks > sonIndeks || acilan >= kTekrarSiniriTekrar)
                return true;
            if (!cakisirTekrar(s, sure, alt, ust) || std::binary_search(a->haric.begin(), a->haric.end(), s))
                continue;
            if (degisenler && std::binary_search(degisenler->begin(), degisenler->end(), indeks))
                continue;
            Olay& o = out.emplace_back(desen);
            o.id = 0;
            o.parentId = desen.id;
            o.tur = OlayTuru::Tekrar;
            o.tekrarIndeksi = int(indeks);
            o.baslangic = o.gercekBaslangic = duvardanTekrar(s);
            o.bitis = o.gercekBitis = duvardanTekrar(s + sure);
            if (o.hatirlatmaAcik())
                o.hatirlatmaZamani = duvardanTekrar(s - qint64(o.hatirlatmaDakika) * 60);
            ++acilan;
        }
    }
    return true;
}

} // namespace

std::optional<TekrarKurali> fnk_TekrarOku(const QString& bilgi, QString* hata)
{
    const auto c = cozTekrar(bilgi, hata);
    if (!c)
        return std::nullopt;
    return kuralOkuTekrar(*c, hata);
}

QString fnk_TekrarYaz(const TekrarKurali& kural, const QDateTime& baslangic)
{
    // The defaults that hang on the start are written out, so that the rule reads the same after
    // the start moves.
    const QDate g = baslangic.date();
    QString r;
    switch (kural.siklik) {
    case Siklik::Gunluk:
        r = u"FREQ=DAILY"_s;
        break;
    case Siklik::Haftalik: {
        r = u"FREQ=WEEKLY;BYDAY="_s;
        const int gunler = kural.haftaGunleri ? kural.haftaGunleri : 1 << (g.dayOfWeek() - 1);
        QStringList adlar;
        for (int i = 0; i < 7; ++i)
            if (gunler & (1 << i))
                adlar << QString::fromLatin1(gunAdlariTekrar[i]);
        r += adlar.join(u',');
        break;
    }
    case Siklik::Aylik:
    case Siklik::Yillik:
        r = kural.siklik == Siklik::Aylik ? u"FREQ=MONTHLY"_s : u"FREQ=YEARLY"_s;
        if (kural.siklik == Siklik::Yillik)
            r += u";BYMONTH="_s + QString::number(kural.ay ? kural.ay : g.month());
        if (kural.sira != 0 && kural.siraGunu >= 1 && kural.siraGunu <= 7)
            r += u";BYDAY="_s + QString::number(kural.sira) + QString::fromLatin1(gunAdlariTekrar[kural.siraGunu - 1]);
        else
            r += u";BYMONTHDAY="_s + QString::number(kural.ayGunu ? kural.ayGunu : g.day());
        break;
    }
    if (kural.aralik > 1)
        r += u";INTERVAL="_s + QString::number(kural.aralik);
    if (kural.son == TekrarSonu::Adet && kural.adet > 0)
        r += u";COUNT="_s + QString::number(kural.adet);
    else if (kural.son == TekrarSonu::Tarih && kural.sonTarih.isValid())
        r += u";UNTIL="_s + zamanYazTekrar(QDateTime(kural.sonTarih, QTime(23, 59, 59)));

    // libical writes the rule in its own order, the form other calendars read.
    icalerrno = ICAL_NO_ERROR;
    icalrecurrencetype yapi = icalrecurrencetype_from_string(r.toLatin1().constData());
    if (yapi.freq != ICAL_NO_RECURRENCE) {
        char* metin = icalrecurrencetype_as_string_r(&yapi);
        if (metin) {
            r = QString::fromLatin1(metin);
            std::free(metin);
        }
    }
    QString sonuc = u"RRULE:"_s + r;
    for (const QDateTime& t : kural.haric)
        sonuc = fnk_TekrarHaricEkle(sonuc, t);
    return sonuc;
}

bool fnk_AyniTekrar(const QString& a, const QString& b, const QDateTime& baslangic)
{
    const auto ka = kurTekrar(a, baslangic);
    const auto kb = kurTekrar(b, baslangic);
    return ka && kb ? *ka == *kb : a == b;
}

QString fnk_TekrarHaricEkle(const QString& bilgi, const QDateTime& baslangic)
{
    const QString satir = u"EXDATE:"_s + zamanYazTekrar(baslangic);
    if (bilgi.contains(satir))
        return bilgi;
    return bilgi.endsWith(u'\n') ? bilgi + satir : bilgi + u"\r\n"_s + satir;
}

std::vector<Olay> fnk_TekrarlariAc(const Olay& desen, const QDateTime& bas, const QDateTime& bit)
{
    std::vector<Olay> out;
    acTekrar(desen, bas, bit, nullptr, out);
    return out;
}

std::optional<QDateTime> fnk_TekrarBaslangici(const Olay& desen, int indeks)
{
    const auto a = acikTekrar(desen);
    if (!a || indeks < 0 || indeks > a->sonIndeksi.value_or(kSonsuzTekrar))
        return std::nullopt;
    const auto s = a->baslangic(indeks);
    if (!s)
        return std::nullopt;
    return duvardanTekrar(*s);
}

QDateTime fnk_SonsuzBitis()
{
    return QDateTime(QDate(9999, 12, 31), QTime(0, 0));
}

std::pair<QDateTime, QDateTime> fnk_DesenAraligi(const Olay& desen)
{
    const auto a = acikTekrar(desen);
    if (!a)
        return { desen.baslangic, desen.bitis };
    const QDateTime ilk = duvardanTekrar(*a->baslangic(0));
    const auto son = a->sonIndeksi ? a->baslangic(*a->sonIndeksi) : std::nullopt;
    if (!son)
        return { ilk, fnk_SonsuzBitis() };
    return { ilk, duvardanTekrar(*son + duvarTekrar(desen.bitis) - duvarTekrar(desen.baslangic)) };
}

std::vector<Olay> fnk_OlaylariAc(const std::vector<Olay>& satirlar, const QDateTime& bas, const QDateTime& bit)
{
    // The indices each pattern has a changed occurrence for.
    std::unordered_map<qint64, std::vector<int>> degisenler;
    for (const Olay& s : satirlar)
        if (s.tur == OlayTuru::DegisenTekrar)
            degisenler[s.parentId].push_back(s.tekrarIndeksi);
    for (auto& [id, liste] : degisenler)
        std::sort(liste.begin(), liste.end());

    const qint64 alt = duvarTekrar(bas), ust = duvarTekrar(bit);
    std::vector<Olay> acilan;
    for (const Olay& s : satirlar) {
        if (s.tur == OlayTuru::Desen) {
            const auto it = degisenler.find(s.id);
            if (acTekrar(s, bas, bit, it == degisenler.end() ? nullptr : &it->second, acilan))
                continue;
            // Not expanded: the pattern shows once, as itself.
            const qint64 b = duvarTekrar(s.baslangic);
            if (s.baslangic.isValid() && cakisirTekrar(b, duvarTekrar(s.bitis) - b, alt, ust))
                acilan.push_back(s);
        } else if (s.tur != OlayTuru::Tekrar) {
            const qint64 b = duvarTekrar(s.baslangic);
            if (cakisirTekrar(b, duvarTekrar(s.bitis) - b, alt, ust))
                acilan.push_back(s);
        }
    }

    struct Sira {
        qint64 bas, sure, id, parentId;
        int indeks;
        size_t yer;
    };
    std::vector<Sira> sira;
    sira.reserve(acilan.size());
    for (size_t i = 0; i < acilan.size(); ++i) {
        const Olay& o = acilan[i];
        const qint64 b = duvarTekrar(o.baslangic);
        sira.push_back({ b, duvarTekrar(o.bitis) - b, o.id, o.parentId, o.tekrarIndeksi, i });
    }
    // Start, the longer first, then the id.
    std::sort(sira.begin(), sira.end(), [](const Sira& a, const Sira& b) {
        return std::tie(a.bas, b.sure, a.id, a.parentId, a.indeks)
            < std::tie(b.bas, a.sure, b.id, b.parentId, b.indeks);
    });
    std::vector<Olay> out;
    out.reserve(acilan.size());
    for (const Sira& s : sira)
        out.push_back(std::move(acilan[s.yer]));
    return out;
}

QString fnk_OkunamayanTekrar()
{
    return u"Okunamayan tekrar"_s;
}

} // namespace takvim
