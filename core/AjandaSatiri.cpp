#include "core/AjandaSatiri.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/takvim/Tekrar.h"

#include <array>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace ajanda {
namespace {

// The mapped columns, in the order the reader finds them.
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

QString kolonAdi(int i)
{
    return QString::fromUtf16(i < kOzelIlk ? kKolonAdlari[i] : kOzelAlanlar[i - kOzelIlk].kolon);
}

QString okunanKolonlarAjandaSatiri()
{
    QStringList l;
    for (int i = 0; i < kKolonSayisi; ++i)
        l << kolonAdi(i);
    return l.join(u',');
}

QDateTime tarihAjandaSatiri(const db::Field* f)
{
    return f->isNull() ? QDateTime() : f->asDateTime();
}

// A simple event's and a changed occurrence's real range is their own; a pattern's is worked out
// by the scheduler and stored as given.
std::pair<QDateTime, QDateTime> gercekAralikAjandaSatiri(const takvim::Olay& o)
{
    if (o.tur == takvim::OlayTuru::Desen)
        return { o.gercekBaslangic, o.gercekBitis };
    return { o.baslangic, o.bitis };
}

} // namespace

QString fnk_AjandaTablosu()
{
    return SistemTabloOnEki + u"FAjanda"_s;
}

namespace {

// The mapped fields of a row set, found once for all its rows.
using AlanlarAjandaSatiri = std::array<const db::Field*, kKolonSayisi>;

AlanlarAjandaSatiri alanlarAjandaSatiri(const db::RowSet& r)
{
    AlanlarAjandaSatiri f {};
    for (int i = 0; i < kKolonSayisi; ++i)
        f[size_t(i)] = r.fieldByName(kolonAdi(i));
    return f;
}

takvim::Olay olayAjandaSatiri(const AlanlarAjandaSatiri& f)
{
    takvim::Olay o;
    o.id = f[kId]->asLargeInt();
    o.parentId = f[kParent]->asLargeInt();
    o.tur = takvim::OlayTuru(f[kTur]->asInteger());
    o.baslangic = tarihAjandaSatiri(f[kBas]);
    o.bitis = tarihAjandaSatiri(f[kBit]);
    o.secenekler = f[kSecenek]->asInteger();
    o.konu = f[kKonu]->asString();
    o.tekrarIndeksi = f[kIndeks]->asInteger();
    o.yer = f[kYer]->asString();
    o.mesaj = f[kMesaj]->asString();
    o.hatirlatmaZamani = tarihAjandaSatiri(f[kHatirlatma]);
    o.hatirlatmaDakika = f[kDakika]->asInteger();
    o.durum = takvim::Durum(f[kDurum]->asInteger());
    o.etiketRengi = f[kEtiket]->asInteger();
    o.gercekBaslangic = tarihAjandaSatiri(f[kGercekBas]);
    o.gercekBitis = tarihAjandaSatiri(f[kGercekBit]);
    o.tekrarBilgisi = f[kTekrar]->asString();
    for (int i = 0; i < kOzelSayisi; ++i) {
        const db::Field* alan = f[size_t(kOzelIlk + i)];
        const OzelAlan& oz = kOzelAlanlar[i];
        o.ozel.insert(QString::fromUtf16(oz.ad), oz.sayi ? QVariant(alan->asLargeInt()) : QVariant(alan->asString()));
    }
    return o;
}

} // namespace

QString fnk_AjandaSecimi()
{
    return u"Select "_s + okunanKolonlarAjandaSatiri() + u" from "_s + fnk_AjandaTablosu();
}

takvim::Olay fnk_SatirdanOlay(const db::RowSet& r)
{
    return olayAjandaSatiri(alanlarAjandaSatiri(r));
}

const QStringList& fnk_YazilanKolonlar()
{
    static const QStringList kolonlar = [] {
        QStringList l;
        for (int i = kId + 1; i < kKolonSayisi; ++i)
            l << kolonAdi(i);
        return l;
    }();
    return kolonlar;
}

QVariantList fnk_YazilanDegerler(const takvim::Olay& o)
{
    const auto [gercekBas, gercekBit] = gercekAralikAjandaSatiri(o);
    QVariantList v { o.parentId, int(o.tur), o.baslangic, o.bitis, o.secenekler, o.konu, o.tekrarIndeksi, o.yer,
        o.mesaj, o.hatirlatmaZamani, o.hatirlatmaDakika, int(o.durum), o.etiketRengi, gercekBas, gercekBit,
        o.tekrarBilgisi };
    for (const OzelAlan& oz : kOzelAlanlar) {
        const QVariant d = o.ozelAlan(QString::fromUtf16(oz.ad));
        v << (oz.sayi ? QVariant(d.toLongLong()) : QVariant(d.toString()));
    }
    return v;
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

bool fnk_OlaylariOku(const TSorgu& q, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata)
{
    try {
        db::Dataset d;
        d.setConnection(c ? c : &frmData().fnk_AnaBaglanti());
        d.setSql(TFonkDB::fnk_SQL_Suz(q.sql));
        d.setParams(q.params);
        d.open();
        const AlanlarAjandaSatiri f = alanlarAjandaSatiri(d);
        for (d.first(); !d.eof(); d.next())
            out.push_back(olayAjandaSatiri(f));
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
