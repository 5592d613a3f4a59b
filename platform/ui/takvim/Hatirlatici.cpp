#include "platform/ui/takvim/Hatirlatici.h"

#include "platform/ui/takvim/Tekrar.h"

#include <QTimer>

#include <algorithm>
#include <set>
#include <tuple>

namespace takvim {

namespace {

constexpr int denetlemeAraligiHatirlatici = 30 * 1000;

// Times as the wall clock shows them, as the scheduler keeps them: no time-zone conversion for each
// of many due rows.
std::pair<qint64, int> duvarHatirlatici(const QDateTime& t)
{
    return t.isValid() ? std::pair<qint64, int> { t.date().toJulianDay(), t.time().msecsSinceStartOfDay() }
                       : std::pair<qint64, int> { 0, -1 };
}

// A reminder is the same one while its event and its time are.
std::tuple<qint64, qint64, int> hatirlatmaAnahtari(const Olay& o)
{
    const auto [gun, ms] = duvarHatirlatici(o.hatirlatmaZamani);
    return { o.id, gun, ms };
}

} // namespace

Hatirlatici::Hatirlatici(Depo* depo, QObject* parent)
    : QObject(parent)
    , m_depo(depo)
    , m_saat([] { return QDateTime::currentDateTime(); })
    , m_zamanlayici(new QTimer(this))
{
    m_zamanlayici->setInterval(denetlemeAraligiHatirlatici);
    connect(m_zamanlayici, &QTimer::timeout, this, &Hatirlatici::denetle);
    m_zamanlayici->start();
    // Reminders missed while the program was closed come at once, not half a minute later.
    QTimer::singleShot(0, this, &Hatirlatici::denetle);
}

void Hatirlatici::setSaat(Saat saat)
{
    m_saat = std::move(saat);
}

QDateTime Hatirlatici::simdi() const
{
    return m_saat();
}

void Hatirlatici::setEtkin(bool etkin)
{
    m_etkin = etkin;
    if (etkin)
        m_zamanlayici->start();
    else
        m_zamanlayici->stop();
}

bool Hatirlatici::etkin() const
{
    return m_etkin;
}

Olay Hatirlatici::desenTekrari(const Olay& desen) const
{
    // The latest occurrence whose reminder time has come: after a snooze past its start it is
    // still the same one, and a reminder left far behind (the program was closed, or the series
    // was edited) speaks of the latest occurrence, not of an old one.
    // A rule not expanded (one no day fits too) is reminded of as the pattern itself, once.
    if (!fnk_TekrarBaslangici(desen, 0))
        return desen;
    const QDateTime sinir = simdi().addSecs(qint64(desen.hatirlatmaDakika) * 60);
    const QDateTime alt = desen.hatirlatmaZamani.addDays(-1);
    Olay o = desen;
    // Read back from the limit in doubling windows: only the latest occurrence is wanted, however
    // long ago the reminder time was.
    for (qint64 gun = 7;; gun *= 2) {
        const QDateTime bas = std::max(alt, sinir.addDays(-gun));
        bool bulundu = false;
        for (const Olay& k : fnk_TekrarlariAc(desen, bas, sinir.addSecs(1)))
            if (k.baslangic <= sinir) {
                o.baslangic = k.baslangic;
                o.bitis = k.bitis;
                bulundu = true;
            }
        if (bulundu || bas == alt || !alt.isValid())
            break;
    }
    return o;
}

void Hatirlatici::denetle()
{
    if (!m_etkin || !m_depo)
        return;
    std::vector<Olay> vadeli;
    QString hata;
    if (!m_depo->hatirlatmalar(simdi(), vadeli, hata))
        return; // read again at the next check
    // Looked up, not searched: a check of a thousand due rows stays linear.
    std::set<std::tuple<qint64, qint64, int>> bekleyen;
    for (const Olay& b : m_bekleyenler)
        bekleyen.insert(hatirlatmaAnahtari(b));
    bool yeni = false;
    for (Olay& o : vadeli) {
        if (o.tur == OlayTuru::Desen)
            o = desenTekrari(o);
        yeni = yeni || !bekleyen.count(hatirlatmaAnahtari(o));
    }
    std::sort(vadeli.begin(), vadeli.end(), [](const Olay& a, const Olay& b) {
        return std::tuple(duvarHatirlatici(a.baslangic), a.id) < std::tuple(duvarHatirlatici(b.baslangic), b.id);
    });
    m_bekleyenler = std::move(vadeli);
    if (yeni)
        emit hatirlat();
}

void Hatirlatici::bekleyenlerdenCikar(const Olay& olay)
{
    std::erase_if(m_bekleyenler, [&olay](const Olay& b) { return b.id == olay.id; });
}

bool Hatirlatici::sonrakiTekrar(const Olay& desen, const QDateTime& sonra, QDateTime& baslangic, QString& hata)
{
    // Read through the storage, so that removed and changed occurrences are passed over; the
    // window doubles until it passes the pattern's end (some forty years at most).
    const QDateTime son = desen.gercekBitis.isValid() ? desen.gercekBitis : fnk_SonsuzBitis();
    baslangic = QDateTime();
    for (qint64 gun = 7; sonra < son && gun < 366 * 40; gun *= 2) {
        std::vector<Olay> olaylar;
        if (!m_depo->olaylar(sonra, sonra.addDays(gun), olaylar, hata))
            return false;
        for (const Olay& o : olaylar)
            if (o.tur == OlayTuru::Tekrar && o.parentId == desen.id && o.baslangic > sonra) {
                baslangic = o.baslangic;
                return true;
            }
        if (sonra.addDays(gun) >= son)
            break;
    }
    return true;
}

bool Hatirlatici::kapat(const Olay& olay, QString& hata)
{
    Olay satir;
    if (!m_depo->satirOku(olay.id, satir, hata))
        return false;
    QDateTime sonraki;
    // The next occurrence after the one reminded of, which may not have started yet; a pattern whose
    // rule is not expanded has none.
    if (satir.tur == OlayTuru::Desen && fnk_TekrarBaslangici(satir, 0)
        && !sonrakiTekrar(satir, std::max(simdi(), olay.baslangic), sonraki, hata))
        return false;
    if (sonraki.isValid()) {
        satir.hatirlatmaZamani = sonraki.addSecs(-qint64(satir.hatirlatmaDakika) * 60);
    } else {
        // Off, as the dialog stores it: no time left behind for every later check to read.
        satir.secenekAyarla(Hatirlatma, false);
        satir.hatirlatmaZamani = QDateTime();
    }
    if (!m_depo->kaydet(satir, hata))
        return false;
    bekleyenlerdenCikar(olay);
    return true;
}

bool Hatirlatici::ertele(const Olay& olay, int dakika, QString& hata)
{
    Olay satir;
    if (!m_depo->satirOku(olay.id, satir, hata))
        return false;
    satir.hatirlatmaZamani = simdi().addSecs(qint64(dakika) * 60);
    if (!m_depo->kaydet(satir, hata))
        return false;
    bekleyenlerdenCikar(olay);
    return true;
}

} // namespace takvim

#include "moc_Hatirlatici.cpp"
