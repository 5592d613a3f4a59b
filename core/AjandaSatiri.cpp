#include "core/AjandaSatiri.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/takvim/Tekrar.h"

#include <array>
#include <exception>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace ajanda {
namespace {

// The mapped columns, in the order the statements read them.
enum Kolon {
    kId,
    kParent,
    kTur,
    kBas,
    kBit,
    kSecenek,
    kKonu,
    kIndeks,
    kYer,
    kMesaj,
    kHatirlatma,
    kDakika,
    kDurum,
    kEtiket,
    kGercekBas,
    kGercekBit,
    kTekrar,
    kOzelIlk
};
constexpr const char16_t* kKolonAdlari[] = { u"AJANDAID", u"PARENTID", u"TYPE", u"START", u"FINISH", u"OPTIONS",
    u"CAPTION", u"RECURRENCEINDEX", u"LOCATION", u"MESSAGE", u"REMINDERDATE", u"REMINDERMINUTES", u"STATE",
    u"LABELCOLOR", u"ACTUALSTART", u"ACTUALFINISH", u"RECURRENCEINFO" };
constexpr int kOzelSayisi = int(std::size(kOzelAlanlar));
constexpr int kKolonSayisi = kOzelIlk + kOzelSayisi;

// The column names, made once.
const std::array<QString, kKolonSayisi>& kolonAdlariAjandaSatiri()
{
    static const std::array<QString, kKolonSayisi> adlar = [] {
        std::array<QString, kKolonSayisi> a;
        for (int i = 0; i < kKolonSayisi; ++i)
            a[size_t(i)] = QString::fromUtf16(i < kOzelIlk ? kKolonAdlari[i] : kOzelAlanlar[i - kOzelIlk].kolon);
        return a;
    }();
    return adlar;
}

const QString& okunanKolonlarAjandaSatiri()
{
    static const QString kolonlar
        = QStringList(kolonAdlariAjandaSatiri().begin(), kolonAdlariAjandaSatiri().end()).join(u',');
    return kolonlar;
}

// A row of a statement reading the mapped columns in their order.
takvim::Olay olayAjandaSatiri(const db::Statement& st)
{
    auto sayi = [&st](int i) { return st.value(i).toLongLong(); };
    auto tarih = [&st](int i) { return db::convertToDateTime(st.value(i)); };
    auto metin = [&st](int i) { return st.value(i).toString(); };
    takvim::Olay o;
    o.id = sayi(kId);
    o.parentId = sayi(kParent);
    o.tur = takvim::OlayTuru(sayi(kTur));
    o.baslangic = tarih(kBas);
    o.bitis = tarih(kBit);
    o.secenekler = int(sayi(kSecenek));
    o.konu = metin(kKonu);
    o.tekrarIndeksi = int(sayi(kIndeks));
    o.yer = metin(kYer);
    o.mesaj = metin(kMesaj);
    o.hatirlatmaZamani = tarih(kHatirlatma);
    o.hatirlatmaDakika = int(sayi(kDakika));
    o.durum = takvim::Durum(sayi(kDurum));
    o.etiketRengi = int(sayi(kEtiket));
    o.gercekBaslangic = tarih(kGercekBas);
    o.gercekBitis = tarih(kGercekBit);
    o.tekrarBilgisi = metin(kTekrar);
    for (int i = 0; i < kOzelSayisi; ++i) {
        const OzelAlan& oz = kOzelAlanlar[i];
        o.ozel.insert(
            QString::fromUtf16(oz.ad), oz.sayi ? QVariant(sayi(kOzelIlk + i)) : QVariant(metin(kOzelIlk + i)));
    }
    return o;
}

} // namespace

QString fnk_AjandaTablosu()
{
    return SistemTabloOnEki + u"FAjanda"_s;
}

QString fnk_AjandaSecimi()
{
    return u"Select "_s + okunanKolonlarAjandaSatiri() + u" from "_s + fnk_AjandaTablosu();
}

const QStringList& fnk_YazilanKolonlar()
{
    static const QStringList kolonlar = [] {
        QStringList l;
        for (int i = kId + 1; i < kKolonSayisi; ++i)
            l << kolonAdlariAjandaSatiri()[size_t(i)];
        return l;
    }();
    return kolonlar;
}

QVariantList fnk_SatirDegerleri(const takvim::Olay& o)
{
    QVariantList v { o.parentId, int(o.tur), o.baslangic, o.bitis, o.secenekler, o.konu, o.tekrarIndeksi, o.yer,
        o.mesaj, o.hatirlatmaZamani, o.hatirlatmaDakika, int(o.durum), o.etiketRengi, o.gercekBaslangic, o.gercekBitis,
        o.tekrarBilgisi };
    for (const OzelAlan& oz : kOzelAlanlar) {
        const QVariant d = o.ozelAlan(QString::fromUtf16(oz.ad));
        v << (oz.sayi ? QVariant(d.toLongLong()) : QVariant(d.toString()));
    }
    return v;
}

QVariantList fnk_YazilanDegerler(const takvim::Olay& o)
{
    if (o.tur == takvim::OlayTuru::Desen)
        return fnk_SatirDegerleri(o);
    // A simple event's and a changed occurrence's real range is their own; a pattern's is worked
    // out by the scheduler and stored as given.
    takvim::Olay y = o;
    y.gercekBaslangic = o.baslangic;
    y.gercekBitis = o.bitis;
    return fnk_SatirDegerleri(y);
}

AralikSorgulari fnk_AralikSorgulari(const QStringList& turler, const QDateTime& bas, const QDateTime& bit)
{
    QStringList yerler;
    for (qsizetype i = 0; i < turler.size(); ++i)
        yerler << u"?"_s;
    const QString tur = u"AJANDA_TURKODU IN ("_s + yerler.join(u',') + u") and TAMAMLANDI=False"_s;
    QVariantList turDegerleri;
    for (const QString& t : turler)
        turDegerleri << t;
    const QString secim = fnk_AjandaSecimi();
    const QDateTime dunden = bas.addDays(-1);

    AralikSorgulari s;
    s.bas = bas;
    s.bit = bit;
    // The index (AJANDA_TURKODU, START) gives the simple events starting in the range or a day
    // before it; one starting earlier and still running comes with the patterns.
    s.tekler.sql = secim + u" WHERE "_s + tur + u" and TYPE=0 and START >= ? and START < ? and FINISH > ?"_s;
    s.tekler.params = turDegerleri + QVariantList { dunden, bit, bas };
    // The index (AJANDA_TURKODU, ACTUALFINISH, ACTUALSTART) gives the patterns and the longer events
    // by their real range. Finish first: a user looks at the weeks around today and the table
    // holds mostly the past, so the rows finishing after the range's start are few (the coming
    // ones and the long ones) and the start is checked in the index without reading the rows.
    const QString gercek = u"ACTUALFINISH > ? and ACTUALSTART < ?"_s;
    s.uzunlar.sql = secim + u" WHERE "_s + tur + u" and "_s + gercek + u" and (TYPE=1 or (TYPE=0 and START < ?))"_s;
    s.uzunlar.params = turDegerleri + QVariantList { bas, bit, dunden };
    // The changed occurrences of those patterns, by the index on (PARENTID, AJANDA_TURKODU).
    s.degisenler.sql = secim + u" WHERE "_s + tur + u" and TYPE=3 and PARENTID IN (Select AJANDAID from "_s
        + fnk_AjandaTablosu() + u" WHERE "_s + tur + u" and TYPE=1 and "_s + gercek + u")"_s;
    s.degisenler.params = turDegerleri + turDegerleri + QVariantList { bas, bit };
    return s;
}

TSorgu fnk_HatirlatmaSorgusu(const QString& tur, const QDateTime& simdi)
{
    // The index (AJANDA_TURKODU, REMINDERDATE): a reminder switched off keeps no time.
    return { fnk_AjandaSecimi() + u" WHERE AJANDA_TURKODU=? and TAMAMLANDI=False and REMINDERDATE <= ?"_s,
        { tur, simdi } };
}

bool fnk_OlaylariOku(const TSorgu& q, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata)
{
    try {
        db::Connection& baglanti = c ? *c : frmData().fnk_AnaBaglanti();
        // A prepared statement of the connection, kept for the next read of the same text.
        const std::unique_ptr<db::Statement> st = baglanti.query(TFonkDB::fnk_SQL_Suz(q.sql), q.params);
        while (st->next())
            out.push_back(olayAjandaSatiri(*st));
        return true;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
        return false;
    }
}

bool fnk_AralikOku(const AralikSorgulari& s, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata)
{
    return fnk_OlaylariOku(s.tekler, out, c, hata) && fnk_OlaylariOku(s.uzunlar, out, c, hata)
        && fnk_OlaylariOku(s.degisenler, out, c, hata);
}

bool fnk_AralikOlaylari(const AralikSorgulari& s, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata)
{
    std::vector<takvim::Olay> satirlar;
    if (!fnk_AralikOku(s, satirlar, c, hata))
        return false;
    out = takvim::fnk_OlaylariAc(satirlar, s.bas, s.bit);
    return true;
}

} // namespace ajanda
