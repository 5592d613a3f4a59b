#pragma once
// The message object model of the integrator's SOAP services: one member table per message type
// drives both the writer and the reader (SoapXml.h), and a message object keeps its values by
// member index in table order.
// Invariants: a type's members are listed in wire order; an object's value slots match its type's
// members one to one; every optional or repeated member assigned (even with "", 0 or false)
// reports atandi() and is written.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// Namespace roles: the URIs come at run time from TSoapIsimAlanlari.
enum class TSoapIsimAlani : quint8 {
    Yok, // no namespace (unqualified)
    Servis, // the integrator's service namespace
    OrtakSema, // the integrator's common schema
    VeriTipleri, // UN/CEFACT unqualified data types
    ParaBirimi, // UN/CEFACT ISO 4217 code list
    XmlMime, // W3C xmlmime
    XmlSchema, // W3C XML Schema
    GibEFatura, // the tax authority's e-invoice namespace
};

// A fixed namespace name by its key ("VeriTipleri", "ParaBirimi", "UblFatura", "UblCac" ...), kept
// with the program's data (resources/edonusum/isim-alanlari.ini).
QString fnk_SabitIsimAlani(const QString& ad);

// The URIs of the roles. The integrator's three are settings; the W3C and UN/CEFACT ones are fixed.
struct TSoapIsimAlanlari {
    QString servis;
    QString ortakSema;
    QString gibEFatura;
    QString veriTipleri = fnk_SabitIsimAlani(QStringLiteral("VeriTipleri"));
    QString paraBirimi = fnk_SabitIsimAlani(QStringLiteral("ParaBirimi"));
    QString xmlMime = QStringLiteral("http://www.w3.org/2005/05/xmlmime");
    QString xmlSchema = QStringLiteral("http://www.w3.org/2001/XMLSchema");

    const QString& uri(TSoapIsimAlani rol) const;
};

enum class TSoapUyeTuru : quint8 {
    Eleman, // a child element
    Nitelik, // an attribute
    Metin, // the element's own text
};

enum class TSoapDegerTuru : quint8 {
    Metin, // string (also token)
    Int,
    Long,
    Mantik, // boolean
    Double,
    Ondalik, // decimal, kept as its text
    Tarih, // date
    TarihSaat, // dateTime
    Base64, // base64Binary bytes
    Nesne, // a nested message type
    Sabit, // an enumeration, kept as its value's text
};

enum class TSoapCokluk : quint8 {
    Zorunlu, // always written
    Secimli, // written when assigned
    Tekrarli, // consecutive elements, no wrapper
    Liste, // one wrapper element, items named by ogeAdi
};

struct TSoapTip;

struct TSoapUye {
    QLatin1StringView ad; // XML name; for the text kind only the name the API uses
    TSoapUyeTuru tur = TSoapUyeTuru::Eleman;
    TSoapDegerTuru deger = TSoapDegerTuru::Metin;
    TSoapCokluk cokluk = TSoapCokluk::Secimli;
    const TSoapTip* tip = nullptr; // nested type
    QLatin1StringView ogeAdi; // item name of a list
    TSoapIsimAlani nitelikli = TSoapIsimAlani::Yok; // qualified in this namespace
    bool nillable = false;
    const QStringList* sabitler = nullptr; // enumeration values; the first is written when unset

    // Modifiers for the tables.
    TSoapUye q(TSoapIsimAlani rol) const
    {
        TSoapUye u = *this;
        u.nitelikli = rol;
        return u;
    }
    TSoapUye nil() const
    {
        TSoapUye u = *this;
        u.nillable = true;
        return u;
    }
};

struct TSoapTip {
    QLatin1StringView ad; // schema type name
    TSoapIsimAlani isimAlani;
    std::vector<TSoapUye> uyeler;
    int metinUyesi = -1; // index of the text-kind member, set by the constructor

    TSoapTip(QLatin1StringView ad, TSoapIsimAlani isimAlani, std::vector<TSoapUye> uyeler);
    // -1 when no member has that XML name.
    int indeks(QStringView ad) const;
    // As indeks(), searching from `ipucu` first (readers meet members in order).
    int bul(QStringView ad, int ipucu) const;
};

// Builders for the member tables.
namespace soapuye {
using C = TSoapCokluk;
using D = TSoapDegerTuru;
inline TSoapUye yeni(QLatin1StringView ad, TSoapUyeTuru tur, D d, C c, const TSoapTip* tip = nullptr,
    const QStringList* sabitler = nullptr)
{
    TSoapUye u;
    u.ad = ad;
    u.tur = tur;
    u.deger = d;
    u.cokluk = c;
    u.tip = tip;
    u.sabitler = sabitler;
    return u;
}
inline TSoapUye el(QLatin1StringView ad, D d, C c = C::Secimli)
{
    return yeni(ad, TSoapUyeTuru::Eleman, d, c);
}
inline TSoapUye el(QLatin1StringView ad, const TSoapTip& tip, C c = C::Secimli)
{
    return yeni(ad, TSoapUyeTuru::Eleman, D::Nesne, c, &tip);
}
inline TSoapUye sabit(QLatin1StringView ad, const QStringList& degerler, C c = C::Secimli)
{
    return yeni(ad, TSoapUyeTuru::Eleman, D::Sabit, c, nullptr, &degerler);
}
inline TSoapUye nit(QLatin1StringView ad, D d = D::Metin, C c = C::Secimli)
{
    return yeni(ad, TSoapUyeTuru::Nitelik, d, c);
}
inline TSoapUye nitSabit(QLatin1StringView ad, const QStringList& degerler, C c = C::Secimli)
{
    return yeni(ad, TSoapUyeTuru::Nitelik, D::Sabit, c, nullptr, &degerler);
}
inline TSoapUye metin(QLatin1StringView ad, D d)
{
    return yeni(ad, TSoapUyeTuru::Metin, d, C::Zorunlu);
}
inline TSoapUye liste(QLatin1StringView ad, QLatin1StringView ogeAdi, const TSoapTip& tip)
{
    TSoapUye u = yeni(ad, TSoapUyeTuru::Eleman, D::Nesne, C::Liste, &tip);
    u.ogeAdi = ogeAdi;
    return u;
}
} // namespace soapuye

class TSoapNesne;
using TSoapSkaler = std::variant<std::monostate, QString, qint64, bool, double, QDate, QDateTime, QByteArray>;

// One member's slot. Nested objects and object items live in `nesneler` (a nested object is its
// only element), repeated scalar items in `metinler` as their text.
struct TSoapAlan {
    TSoapSkaler deger;
    std::vector<TSoapNesne> nesneler;
    QStringList metinler;
    bool atandi = false;
    bool nil = false;
};

// A message object of one type. Copying copies everything it holds. Naming a member that the type
// does not have, or using a member against its kind, throws std::logic_error.
class TSoapNesne {
public:
    explicit TSoapNesne(const TSoapTip& tip);
    TSoapNesne(const TSoapNesne&);
    TSoapNesne(TSoapNesne&&) noexcept;
    TSoapNesne& operator=(const TSoapNesne&);
    TSoapNesne& operator=(TSoapNesne&&) noexcept;
    ~TSoapNesne();

    const TSoapTip& tip() const { return *m_tip; }

    void ata(QLatin1StringView uye, const QString& deger); // string, decimal, enumeration
    void ata(QLatin1StringView uye, int deger); // int, long, double, decimal
    void ata(QLatin1StringView uye, qint64 deger);
    void ata(QLatin1StringView uye, bool deger);
    void ata(QLatin1StringView uye, double deger); // double, decimal
    void ata(QLatin1StringView uye, const QDate& deger);
    void ata(QLatin1StringView uye, const QDateTime& deger);
    void ata(QLatin1StringView uye, const QByteArray& deger);
    void ata(QLatin1StringView uye, const char* deger) = delete; // would become a bool
    // Marks a nillable member nil.
    void nilAta(QLatin1StringView uye);

    // Values; a member never assigned reads as "", 0, false or a null date.
    QString metin(QLatin1StringView uye) const; // any scalar as its XML text
    qint64 sayi(QLatin1StringView uye) const;
    bool mantik(QLatin1StringView uye) const;
    double ondalik(QLatin1StringView uye) const;
    QDate tarih(QLatin1StringView uye) const;
    QDateTime tarihSaat(QLatin1StringView uye) const;
    QByteArray bayt(QLatin1StringView uye) const;
    bool atandi(QLatin1StringView uye) const;
    bool nil(QLatin1StringView uye) const;

    // The nested object of a single member, created (and assigned) on first use.
    TSoapNesne& nesne(QLatin1StringView uye);
    // Null when it was never created.
    const TSoapNesne* nesneVarsa(QLatin1StringView uye) const;
    // Appends an item to a repeated or list member.
    TSoapNesne& ekle(QLatin1StringView uye);
    void ekle(QLatin1StringView uye, const QString& metin);
    const std::vector<TSoapNesne>& ogeler(QLatin1StringView uye) const;
    const QStringList& metinler(QLatin1StringView uye) const;

    // By index, for the writer and the reader.
    const TSoapAlan& alan(int i) const { return m_alanlar[size_t(i)]; }
    TSoapAlan& alan(int i) { return m_alanlar[size_t(i)]; }
    int uyeIndeksi(QLatin1StringView uye) const;

private:
    TSoapAlan& skalerAlan(QLatin1StringView uye, std::initializer_list<TSoapDegerTuru> turler);
    const TSoapAlan& okunacak(QLatin1StringView uye) const;

    const TSoapTip* m_tip;
    std::vector<TSoapAlan> m_alanlar;
};

// The XML text of a scalar value, as the writer writes it.
QString fnk_SoapDegerMetni(const TSoapSkaler& deger, TSoapDegerTuru tur);
// A scalar from its XML text; false when the text is not a value of that type.
bool fnk_SoapDegerCoz(QStringView metin, TSoapDegerTuru tur, TSoapSkaler& deger);

// One operation of a service.
struct TSoapIslem {
    QLatin1StringView ad;
    QLatin1StringView istekOgesi;
    QLatin1StringView yanitOgesi;
    const TSoapTip* istekTipi;
    const TSoapTip* yanitTipi; // a bare array's: one repeated member whose type is the item's
    bool ciplakDizi = false; // the response element holds nothing but items
    TSoapIsimAlani isimAlani = TSoapIsimAlani::Servis; // of the request and response elements

    // The item type of a bare-array response.
    const TSoapTip* ogeTipi() const { return ciplakDizi ? yanitTipi->uyeler.front().tip : nullptr; }
    // "<operation name>Request".
    QString soapAction() const;
};

// The service and port names of the description are settings (SoapAyarlari.h), not data here.
struct TSoapServis {
    std::vector<TSoapIslem> islemler; // in the port's order

    // Null when the service has no such operation.
    const TSoapIslem* islem(QStringView ad) const;
};
