#include "platform/ui/takvim/Tekrar.h"

#include <QStringList>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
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

icaltimetype icalZamaniTekrar(const QDateTime& t)
{
    icaltimetype z = icaltime_null_time();
    z.year = t.date().year();
    z.month = t.date().month();
    z.day = t.date().day();
    z.hour = t.time().hour();
    z.minute = t.time().minute();
    z.second = t.time().second();
    return z;
}

QDateTime qZamaniTekrar(const icaltimetype& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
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
};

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

// Walks the rule from the pattern's start, one libical step at a time; the iterator is freed on
// every path.
class YineleyiciTekrar {
public:
    YineleyiciTekrar(const icalrecurrencetype& kural, const QDateTime& baslangic)
        : m_it(icalrecur_iterator_new(kural, icalZamaniTekrar(baslangic)))
    {
    }
    ~YineleyiciTekrar()
    {
        if (m_it)
            icalrecur_iterator_free(m_it);
    }
    YineleyiciTekrar(const YineleyiciTekrar&) = delete;
    YineleyiciTekrar& operator=(const YineleyiciTekrar&) = delete;

    // False past the last occurrence.
    bool sonraki(icaltimetype& t)
    {
        if (!m_it)
            return false;
        t = icalrecur_iterator_next(m_it);
        return !icaltime_is_null_time(t);
    }

private:
    icalrecur_iterator* m_it;
};

// [s, s + sure) overlaps [bas, bit); a zero-length event shows where it starts.
bool cakisirTekrar(qint64 s, qint64 sure, qint64 bas, qint64 bit)
{
    return s < bit && (s + sure > bas || (sure == 0 && s >= bas));
}

// The occurrences of `desen` in [bas, bit) into `out`, leaving out removed starts and the indices in
// `degisenler` (sorted).
void acTekrar(const Olay& desen, const QDateTime& bas, const QDateTime& bit, const std::vector<int>* degisenler,
    std::vector<Olay>& out)
{
    auto c = cozTekrar(desen.tekrarBilgisi, nullptr);
    if (!c || !desen.baslangic.isValid())
        return;
    std::vector<qint64> haric;
    haric.reserve(c->haric.size());
    for (const QDateTime& t : c->haric)
        haric.push_back(duvarTekrar(t));
    std::sort(haric.begin(), haric.end());

    const qint64 sure = duvarTekrar(desen.bitis) - duvarTekrar(desen.baslangic);
    const qint64 alt = duvarTekrar(bas);
    const qint64 ust = duvarTekrar(bit);
    if (alt >= ust)
        return;
    YineleyiciTekrar it(c->kural, desen.baslangic);
    icaltimetype t;
    for (int indeks = 0; it.sonraki(t); ++indeks) {
        const qint64 a = duvarTekrar(t);
        if (a >= ust)
            break;
        if (!cakisirTekrar(a, sure, alt, ust) || std::binary_search(haric.begin(), haric.end(), a))
            continue;
        if (degisenler && std::binary_search(degisenler->begin(), degisenler->end(), indeks))
            continue;
        Olay& o = out.emplace_back(desen);
        o.id = 0;
        o.parentId = desen.id;
        o.tur = OlayTuru::Tekrar;
        o.tekrarIndeksi = indeks;
        o.baslangic = o.gercekBaslangic = qZamaniTekrar(t);
        o.bitis = o.gercekBitis = duvardanTekrar(a + sure);
        if (o.hatirlatmaAcik())
            o.hatirlatmaZamani = duvardanTekrar(a - qint64(o.hatirlatmaDakika) * 60);
    }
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

} // namespace

std::optional<TekrarKurali> fnk_TekrarOku(const QString& bilgi, QString* hata)
{
    auto c = cozTekrar(bilgi, hata);
    if (!c)
        return std::nullopt;
    const icalrecurrencetype& r = c->kural;
    auto red = [&](const QString& neden) -> std::optional<TekrarKurali> {
        if (hata)
            *hata = u"Bu tekrar kuralı düzenlenemez: "_s + neden;
        return std::nullopt;
    };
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
    } else if (gunSayisi || ayGunuSayisi || aySayisi) {
        return red(u"günlük kural"_s);
    }

    if (r.count > 0) {
        k.son = TekrarSonu::Adet;
        k.adet = r.count;
    } else if (!icaltime_is_null_time(r.until)) {
        k.son = TekrarSonu::Tarih;
        k.sonTarih = QDate(r.until.year, r.until.month, r.until.day);
    }
    k.haric = c->haric;
    return k;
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
    const auto c = cozTekrar(desen.tekrarBilgisi, nullptr);
    if (!c || indeks < 0)
        return std::nullopt;
    YineleyiciTekrar it(c->kural, desen.baslangic);
    icaltimetype t;
    for (int i = 0; it.sonraki(t); ++i)
        if (i == indeks)
            return qZamaniTekrar(t);
    return std::nullopt;
}

QDateTime fnk_SonsuzBitis()
{
    return QDateTime(QDate(9999, 12, 31), QTime(0, 0));
}

std::pair<QDateTime, QDateTime> fnk_DesenAraligi(const Olay& desen)
{
    const auto c = cozTekrar(desen.tekrarBilgisi, nullptr);
    if (!c)
        return { desen.baslangic, desen.bitis };
    YineleyiciTekrar it(c->kural, desen.baslangic);
    icaltimetype ilk, t;
    if (!it.sonraki(ilk))
        return { desen.baslangic, desen.bitis };
    if (c->kural.count <= 0 && icaltime_is_null_time(c->kural.until))
        return { qZamaniTekrar(ilk), fnk_SonsuzBitis() };
    icaltimetype son = ilk;
    while (it.sonraki(t))
        son = t;
    return { qZamaniTekrar(ilk),
        duvardanTekrar(duvarTekrar(son) + duvarTekrar(desen.bitis) - duvarTekrar(desen.baslangic)) };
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
            acTekrar(s, bas, bit, it == degisenler.end() ? nullptr : &it->second, acilan);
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

} // namespace takvim
