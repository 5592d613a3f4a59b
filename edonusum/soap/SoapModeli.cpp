/*
 * Holds SOAP messages as generic objects described by type tables, and converts their scalar
 * values to and from XML text. A TSoapNesne points to its TSoapTip and keeps one field per member
 * at the same index, so a name is looked up in the type and the type must outlive the object. The
 * ata() setters go through skalerAlan(), which checks the declared type and marks the member
 * assigned. The scalar getters give an empty or zero value when the stored type does not fit, but
 * an unknown member name throws std::logic_error. fnk_SoapDegerMetni() writes a value as text and
 * fnk_SoapDegerCoz() reads it back.
 */
#include "edonusum/soap/SoapModeli.h"

#include <QLocale>
#include <QSettings>
#include <QTimeZone>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

QString fnk_SabitIsimAlani(const QString& ad)
{
    // Static, so the resource is opened once. It holds the names as base64 text, and an ad without
    // an entry yields an empty string, not an error.
    static const QSettings adlar(QStringLiteral(":/edonusum/isim-alanlari.ini"), QSettings::IniFormat);
    return QString::fromUtf8(QByteArray::fromBase64(adlar.value(QStringLiteral("IsimAlanlari/") + ad).toByteArray()));
}

const QString& TSoapIsimAlanlari::uri(TSoapIsimAlani rol) const
{
    // Static because a reference is returned: a local empty string would be gone after the return.
    static const QString bos;
    switch (rol) {
    case TSoapIsimAlani::Yok:
        return bos;
    case TSoapIsimAlani::Servis:
        return servis;
    case TSoapIsimAlani::OrtakSema:
        return ortakSema;
    case TSoapIsimAlani::VeriTipleri:
        return veriTipleri;
    case TSoapIsimAlani::ParaBirimi:
        return paraBirimi;
    case TSoapIsimAlani::XmlMime:
        return xmlMime;
    case TSoapIsimAlani::XmlSchema:
        return xmlSchema;
    case TSoapIsimAlani::GibEFatura:
        return gibEFatura;
    }
    return bos;
}

TSoapTip::TSoapTip(QLatin1StringView ad_, TSoapIsimAlani isimAlani_, std::vector<TSoapUye> uyeler_)
    : ad(ad_)
    , isimAlani(isimAlani_)
    , uyeler(std::move(uyeler_))
{
    for (size_t i = 0; i < uyeler.size(); ++i)
        if (uyeler[i].tur == TSoapUyeTuru::Metin)
            metinUyesi = int(i);
}

int TSoapTip::indeks(QStringView ad_) const
{
    return bul(ad_, 0);
}

int TSoapTip::bul(QStringView ad_, int ipucu) const
{
    const int n = int(uyeler.size());
    if (n == 0)
        return -1;
    // The search starts at ipucu and wraps round: with 5 members and ipucu 3 the order is 3, 4, 0,
    // 1, 2. A good hint finds its member at once; with unique names a poor one costs only time.
    // ipucu must not be negative, as i would then fall outside the list.
    for (int k = 0; k < n; ++k) {
        const int i = (ipucu + k) % n;
        if (uyeler[size_t(i)].ad == ad_)
            return i;
    }
    return -1;
}

// ---- TSoapNesne

TSoapNesne::TSoapNesne(const TSoapTip& tip)
    : m_tip(&tip)
    , m_alanlar(tip.uyeler.size())
{
}
TSoapNesne::TSoapNesne(const TSoapNesne&) = default;
TSoapNesne::TSoapNesne(TSoapNesne&&) noexcept = default;
TSoapNesne& TSoapNesne::operator=(const TSoapNesne&) = default;
TSoapNesne& TSoapNesne::operator=(TSoapNesne&&) noexcept = default;
TSoapNesne::~TSoapNesne() = default;

int TSoapNesne::uyeIndeksi(QLatin1StringView uye) const
{
    for (size_t i = 0; i < m_tip->uyeler.size(); ++i)
        if (m_tip->uyeler[i].ad == uye)
            return int(i);
    throw std::logic_error(
        QString(u"SOAP type "_s + QString(m_tip->ad) + u" has no member "_s + QString(uye)).toStdString());
}

namespace {

[[noreturn]] void soapModelKotuKullanim(const TSoapTip& tip, QLatin1StringView uye, const char* ne)
{
    throw std::logic_error(
        QString(QString(tip.ad) + u'.' + QString(uye) + u": "_s + QLatin1StringView(ne)).toStdString());
}

bool soapModelSkaler(const TSoapUye& u)
{
    return u.deger != TSoapDegerTuru::Nesne && u.cokluk != TSoapCokluk::Tekrarli && u.cokluk != TSoapCokluk::Liste;
}

} // namespace

TSoapAlan& TSoapNesne::skalerAlan(QLatin1StringView uye, std::initializer_list<TSoapDegerTuru> turler)
{
    const int i = uyeIndeksi(uye);
    const TSoapUye& u = m_tip->uyeler[size_t(i)];
    // Checked before the field is touched, so a refused call leaves the object as it was.
    if (!soapModelSkaler(u) || std::find(turler.begin(), turler.end(), u.deger) == turler.end())
        soapModelKotuKullanim(*m_tip, uye, "value of the wrong type");
    TSoapAlan& a = m_alanlar[size_t(i)];
    a.atandi = true;
    a.nil = false;
    return a;
}

void TSoapNesne::ata(QLatin1StringView uye, const QString& deger)
{
    using D = TSoapDegerTuru;
    skalerAlan(uye, { D::Metin, D::Ondalik, D::Sabit }).deger = deger;
}

void TSoapNesne::ata(QLatin1StringView uye, int deger)
{
    using D = TSoapDegerTuru;
    // An int fits four declared types and is stored in the form of the declared one: 5 becomes 5.0
    // for Double, the text 5 for Ondalik and a qint64 for Int and Long. sayi() relies on the last,
    // since it reads qint64 alone.
    TSoapAlan& a = skalerAlan(uye, { D::Int, D::Long, D::Double, D::Ondalik });
    const D tur = m_tip->uyeler[size_t(uyeIndeksi(uye))].deger;
    if (tur == D::Double)
        a.deger = double(deger);
    else if (tur == D::Ondalik)
        a.deger = QString::number(deger);
    else
        a.deger = qint64(deger);
}

void TSoapNesne::ata(QLatin1StringView uye, qint64 deger)
{
    using D = TSoapDegerTuru;
    skalerAlan(uye, { D::Int, D::Long }).deger = deger;
}

void TSoapNesne::ata(QLatin1StringView uye, bool deger)
{
    skalerAlan(uye, { TSoapDegerTuru::Mantik }).deger = deger;
}

void TSoapNesne::ata(QLatin1StringView uye, double deger)
{
    using D = TSoapDegerTuru;
    TSoapAlan& a = skalerAlan(uye, { D::Double, D::Ondalik });
    // Decimal members are held as text, so 12.5 is stored as the text 12.5, in the same shortest
    // form that Double values get in XML.
    if (m_tip->uyeler[size_t(uyeIndeksi(uye))].deger == D::Ondalik)
        a.deger = fnk_SoapDegerMetni(deger, D::Double);
    else
        a.deger = deger;
}

void TSoapNesne::ata(QLatin1StringView uye, const QDate& deger)
{
    skalerAlan(uye, { TSoapDegerTuru::Tarih }).deger = deger;
}

void TSoapNesne::ata(QLatin1StringView uye, const QDateTime& deger)
{
    skalerAlan(uye, { TSoapDegerTuru::TarihSaat }).deger = deger;
}

void TSoapNesne::ata(QLatin1StringView uye, const QByteArray& deger)
{
    skalerAlan(uye, { TSoapDegerTuru::Base64 }).deger = deger;
}

void TSoapNesne::nilAta(QLatin1StringView uye)
{
    const int i = uyeIndeksi(uye);
    if (!m_tip->uyeler[size_t(i)].nillable)
        soapModelKotuKullanim(*m_tip, uye, "not nillable");
    TSoapAlan& a = m_alanlar[size_t(i)];
    // Starts from a blank field so that no old value or nested object remains beside nil. A nil
    // member counts as assigned too.
    a = TSoapAlan {};
    a.atandi = true;
    a.nil = true;
}

const TSoapAlan& TSoapNesne::okunacak(QLatin1StringView uye) const
{
    return m_alanlar[size_t(uyeIndeksi(uye))];
}

QString TSoapNesne::metin(QLatin1StringView uye) const
{
    const int i = uyeIndeksi(uye);
    const TSoapAlan& a = m_alanlar[size_t(i)];
    if (const QString* s = std::get_if<QString>(&a.deger))
        return *s;
    // A member never set gives an empty string here; fnk_SoapDegerMetni() would turn it into 0 or
    // false for the number and boolean types.
    if (std::holds_alternative<std::monostate>(a.deger))
        return {};
    return fnk_SoapDegerMetni(a.deger, m_tip->uyeler[size_t(i)].deger);
}

qint64 TSoapNesne::sayi(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    // Int and Long members hold a qint64. Double, Ondalik and unset members give 0, so a 0 does
    // not tell a missing value from a real one; atandi() does.
    if (const qint64* v = std::get_if<qint64>(&a.deger))
        return *v;
    return 0;
}

bool TSoapNesne::mantik(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    const bool* v = std::get_if<bool>(&a.deger);
    return v && *v;
}

double TSoapNesne::ondalik(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    if (const double* v = std::get_if<double>(&a.deger))
        return *v;
    // Ondalik members are text: 12.50 gives 12.5, and text that is no number gives 0. metin()
    // returns the digits unchanged.
    if (const QString* s = std::get_if<QString>(&a.deger))
        return s->toDouble();
    if (const qint64* v = std::get_if<qint64>(&a.deger))
        return double(*v);
    return 0;
}

QDate TSoapNesne::tarih(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    const QDate* v = std::get_if<QDate>(&a.deger);
    return v ? *v : QDate();
}

QDateTime TSoapNesne::tarihSaat(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    const QDateTime* v = std::get_if<QDateTime>(&a.deger);
    return v ? *v : QDateTime();
}

QByteArray TSoapNesne::bayt(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    const QByteArray* v = std::get_if<QByteArray>(&a.deger);
    return v ? *v : QByteArray();
}

bool TSoapNesne::atandi(QLatin1StringView uye) const
{
    return okunacak(uye).atandi;
}

bool TSoapNesne::nil(QLatin1StringView uye) const
{
    return okunacak(uye).nil;
}

TSoapNesne& TSoapNesne::nesne(QLatin1StringView uye)
{
    const int i = uyeIndeksi(uye);
    const TSoapUye& u = m_tip->uyeler[size_t(i)];
    if (u.deger != TSoapDegerTuru::Nesne || u.cokluk == TSoapCokluk::Tekrarli || u.cokluk == TSoapCokluk::Liste)
        soapModelKotuKullanim(*m_tip, uye, "not a single nested object");
    TSoapAlan& a = m_alanlar[size_t(i)];
    a.atandi = true;
    a.nil = false;
    // Made on first use and then reused, so repeated calls fill one object. The call alone marks
    // the member assigned; nesneVarsa() looks without doing so.
    if (a.nesneler.empty())
        a.nesneler.emplace_back(*u.tip);
    return a.nesneler.front();
}

const TSoapNesne* TSoapNesne::nesneVarsa(QLatin1StringView uye) const
{
    const TSoapAlan& a = okunacak(uye);
    const TSoapUye& u = m_tip->uyeler[size_t(uyeIndeksi(uye))];
    if (u.deger != TSoapDegerTuru::Nesne || u.cokluk == TSoapCokluk::Tekrarli || u.cokluk == TSoapCokluk::Liste)
        soapModelKotuKullanim(*m_tip, uye, "not a single nested object");
    return a.nesneler.empty() ? nullptr : &a.nesneler.front();
}

TSoapNesne& TSoapNesne::ekle(QLatin1StringView uye)
{
    const int i = uyeIndeksi(uye);
    const TSoapUye& u = m_tip->uyeler[size_t(i)];
    if (u.deger != TSoapDegerTuru::Nesne || (u.cokluk != TSoapCokluk::Tekrarli && u.cokluk != TSoapCokluk::Liste))
        soapModelKotuKullanim(*m_tip, uye, "not a repeated object member");
    TSoapAlan& a = m_alanlar[size_t(i)];
    a.atandi = true;
    // The reference is good only until the next ekle() on this member, as the vector may move its
    // items when it grows. Fill one item before adding the next.
    return a.nesneler.emplace_back(*u.tip);
}

void TSoapNesne::ekle(QLatin1StringView uye, const QString& metin_)
{
    const int i = uyeIndeksi(uye);
    const TSoapUye& u = m_tip->uyeler[size_t(i)];
    // The text goes in as given whatever the scalar type, so the caller formats numbers and dates.
    // Liste members are refused here, unlike in the object overload.
    if (u.deger == TSoapDegerTuru::Nesne || u.cokluk != TSoapCokluk::Tekrarli)
        soapModelKotuKullanim(*m_tip, uye, "not a repeated scalar member");
    TSoapAlan& a = m_alanlar[size_t(i)];
    a.atandi = true;
    a.metinler.append(metin_);
}

const std::vector<TSoapNesne>& TSoapNesne::ogeler(QLatin1StringView uye) const
{
    return okunacak(uye).nesneler;
}

const QStringList& TSoapNesne::metinler(QLatin1StringView uye) const
{
    return okunacak(uye).metinler;
}

// ---- values as XML text

namespace {

QString soapModelDoubleMetni(double v)
{
    if (std::isnan(v))
        return u"NaN"_s;
    // XML Schema spells infinity INF, while QString::number() would write inf, so it is handled
    // before that call.
    if (std::isinf(v))
        return v > 0 ? u"INF"_s : u"-INF"_s;
    // Shortest digits that read back to the same value, without an exponent.
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString soapModelTarihSaatMetni(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QTime t = dt.time();
    // Milliseconds are written only when they are not zero: 14:05:09.250 keeps them, 14:05:09.000
    // becomes 14:05:09.
    QString s = dt.date().toString(Qt::ISODate) + u'T' + t.toString(t.msec() ? u"HH:mm:ss.zzz"_s : u"HH:mm:ss"_s);
    if (dt.timeSpec() == Qt::UTC)
        return s + u'Z';
    // Local and fixed-offset times carry their offset so the service reads the same instant.
    const int ofset = dt.offsetFromUtc();
    // The sign is written apart from the digits, so the parts are taken from the absolute value:
    // an offset of -12600 seconds gives 210 minutes, written -03:30; 10800 gives +03:00.
    const int dakika = std::abs(ofset) / 60;
    s += ofset < 0 ? u'-' : u'+';
    s += QString::number(dakika / 60).rightJustified(2, u'0') + u':'
        + QString::number(dakika % 60).rightJustified(2, u'0');
    return s;
}

} // namespace

QString fnk_SoapDegerMetni(const TSoapSkaler& deger, TSoapDegerTuru tur)
{
    // The stored type alone picks the form; tur matters only for a value never set.
    return std::visit(
        [tur](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                // A required member never set: the type's zero.
                switch (tur) {
                case TSoapDegerTuru::Int:
                case TSoapDegerTuru::Long:
                case TSoapDegerTuru::Double:
                case TSoapDegerTuru::Ondalik:
                    return u"0"_s;
                case TSoapDegerTuru::Mantik:
                    return u"false"_s;
                default:
                    return {};
                }
            } else if constexpr (std::is_same_v<V, QString>) {
                return v;
            } else if constexpr (std::is_same_v<V, qint64>) {
                return QString::number(v);
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? u"true"_s : u"false"_s;
            } else if constexpr (std::is_same_v<V, double>) {
                return soapModelDoubleMetni(v);
            } else if constexpr (std::is_same_v<V, QDate>) {
                return v.isValid() ? v.toString(Qt::ISODate) : QString();
            } else if constexpr (std::is_same_v<V, QDateTime>) {
                return soapModelTarihSaatMetni(v);
            } else {
                return QString::fromLatin1(v.toBase64());
            }
        },
        deger);
}

// Returns whether the text could be read. After false, deger is not to be used: an unreadable Int
// has already put 0 there, while a bad Mantik leaves the old value.
bool fnk_SoapDegerCoz(QStringView metin, TSoapDegerTuru tur, TSoapSkaler& deger)
{
    const QStringView s = metin.trimmed();
    bool ok = true;
    switch (tur) {
    case TSoapDegerTuru::Metin:
    case TSoapDegerTuru::Sabit:
        deger = metin.toString();
        return true;
    case TSoapDegerTuru::Ondalik:
        // Kept as text and not checked, so 12.50 keeps its last zero and no digits are lost to a
        // double.
        deger = s.toString();
        return true;
    case TSoapDegerTuru::Int:
        // toInt() sets the 32-bit range although the store is 64-bit: 3000000000 fails as Int and
        // passes as Long.
        deger = qint64(s.toInt(&ok));
        return ok;
    case TSoapDegerTuru::Long:
        deger = s.toLongLong(&ok);
        return ok;
    case TSoapDegerTuru::Mantik:
        if (s == u"true" || s == u"1")
            deger = true;
        else if (s == u"false" || s == u"0")
            deger = false;
        else
            return false;
        return true;
    case TSoapDegerTuru::Double:
        if (s == u"INF")
            deger = std::numeric_limits<double>::infinity();
        else if (s == u"-INF")
            deger = -std::numeric_limits<double>::infinity();
        else
            deger = s.toDouble(&ok);
        return ok;
    case TSoapDegerTuru::Tarih: {
        // A date may carry a zone ("2024-01-31+03:00"): the day is what counts.
        const QDate d = QDate::fromString(s.left(10).toString(), Qt::ISODate);
        deger = d;
        return d.isValid();
    }
    case TSoapDegerTuru::TarihSaat: {
        // Text ending in Z is read as UTC, an offset is kept, and text with neither is taken as
        // local time.
        const QDateTime dt = QDateTime::fromString(s.toString(), Qt::ISODateWithMs);
        deger = dt;
        return dt.isValid();
    }
    case TSoapDegerTuru::Base64: {
        // Line breaks that some services put into long contents are skipped.
        deger = QByteArray::fromBase64(s.toLatin1());
        return true;
    }
    case TSoapDegerTuru::Nesne:
        return false;
    }
    return false;
}

// ---- operations and services

QString TSoapIslem::soapAction() const
{
    // TSoapIstemci::gonder() cuts this ending off again to tell queries from changes: GetInvoice
    // becomes GetInvoiceRequest and back.
    return QString(ad) + u"Request"_s;
}

const TSoapIslem* TSoapServis::islem(QStringView ad_) const
{
    // The match is exact, case included, and a missing name gives null. The pointer leads into
    // islemler and holds only while that list is unchanged.
    for (const TSoapIslem& i : islemler)
        if (i.ad == ad_)
            return &i;
    return nullptr;
}
