/*
 * Turns a user's rights into JSON text and back, and answers questions about the logged-in user
 * from the shared AKtifUser dataset. The two member tables drive both directions: entry i names
 * the JSON member for position i of the matching array, so writer and reader stay in step.
 * Questions about the active user read the dataset afresh on each call, so they follow whatever
 * row is loaded there. The company limit is built on top of that, after a test for the manager,
 * while the name checks run from the plain rule to the database lookup.
 */
#include "core/data/KullaniciYetki.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/GirisKontrol.h"
#include "platform/util/OrderedJson.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kMenuKisitla = u"MenuKisitla"_s;
const QString kYetkiler = u"Yetkiler"_s;
const QString kSirketAdi = u"ScrSirketAdi"_s;
const QString kSirketId = u"ScrSirketID"_s;

QString uye(const YetkiUyesi& u)
{
    return QString::fromUtf16(u.uye);
}

// Positions are 0 or 1; anything else stored counts as the second (closed, read only), the
// stricter reading.
void konum(const QJsonObject& o, const YetkiUyesi& u, int& hedef)
{
    // A missing member or one that is not a number leaves hedef as the caller set it. A stored 0
    // gives 0, while 2 or -1 gives 1.
    const QJsonValue v = o.value(uye(u));
    if (v.isDouble())
        hedef = v.toInteger() == 0 ? 0 : 1;
}

// A JSON array parses without error but still sets ok to false. On failure the returned object is
// empty, so callers can chain lookups on it before they test ok.
QJsonObject nesne(const QString& json, bool* ok)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &e);
    *ok = e.error == QJsonParseError::NoError && d.isObject();
    return d.object();
}
} // namespace

// The position of an entry is also its index in KullaniciYetkileri::menu, so moving one here moves
// the meaning of that array's elements. An initializer shorter than the count still compiles and
// leaves null pointers at the end.
const std::array<YetkiUyesi, kMenuKisitlaSayisi>& fnk_MenuKisitlaUyeleri()
{
    static const std::array<YetkiUyesi, kMenuKisitlaSayisi> a { {
        { u"ScrMDLCari", u"Cari H. Menüsü :" },
        { u"ScrMDLKasa", u"Kasa Menüsü :" },
        { u"ScrMDLBanka", u"Banka Menüsü :" },
        { u"ScrMDLStok", u"Stok Menüsü :" },
        { u"ScrMDLFatura", u"Fatura Menüsü :" },
        { u"ScrMDLIrsaliye", u"İrsaliye Menüsü :" },
        { u"ScrMDLSiparis", u"Sipariş Menüsü :" },
        { u"ScrMDLGelirGider", u"Gelir Gider Menüsü :" },
        { u"ScrMDLCek", u"Çek Menüsü :" },
        { u"ScrMDLSenet", u"Senet Menüsü :" },
        { u"ScrMDLPerakende", u"Hızlı Satış Menüsü :" },
        { u"ScrMDLDepo", u"Depo Menüsü :" },
        { u"ScrMDLUretim", u"Üretim Menüsü :" },
        { u"ScrMDLPersonel", u"Personel Menüsü :" },
        { u"ScrMDLTServis", u"Teknik Ser.Menüsü :" },
        { u"ScrMDLAyarlar", u"Ayarlar Menüsü :" },
    } };
    return a;
}

const std::array<YetkiUyesi, kEkranYetkiSayisi>& fnk_EkranYetkiUyeleri()
{
    static const std::array<YetkiUyesi, kEkranYetkiSayisi> a { {
        { u"ScrYetkiCari", u"Cari Hesap Kartları" },
        { u"ScrYetkiCariHareket", u"Cari Hareketleri" },
        { u"ScrYetkiKasaHareket", u"Kasa Banka Hareket" },
        { u"ScrYetkiKasalar", u"Kasa / Banka" },
        { u"ScrYetkiStoklar", u"Stok Kartları" },
        { u"ScrYetkiStokHareket", u"Stok Hareketleri" },
        { u"ScrYetkiFaturalar", u"Fatular" },
        { u"ScrYetkiIrsaliyeler", u"İrsaliyeler" },
        { u"ScrYetkiPersoneller", u"Personeller" },
        { u"ScrYetkiPersonelHareket", u"Personel İşlemleri" },
        { u"ScrYetkiCekler", u"Çek İşlemleri" },
        { u"ScrYetkiSenetler", u"Senet İşlemleri" },
        { u"ScrYetkiSiparisler", u"Siparişler" },
    } };
    return a;
}

QString fnk_YetkiJson(const KullaniciYetkileri& y)
{
    OrderedJsonObject menu;
    for (int i = 0; i < kMenuKisitlaSayisi; ++i)
        menu.add(uye(fnk_MenuKisitlaUyeleri()[i]), y.menu[i]);
    OrderedJsonObject ekran;
    for (int i = 0; i < kEkranYetkiSayisi; ++i)
        ekran.add(uye(fnk_EkranYetkiUyeleri()[i]), y.ekran[i]);
    // The company goes into the same object as the screen positions, after them, and is therefore
    // looked up under kYetkiler when read.
    ekran.add(kSirketAdi, y.sirketAdi).add(kSirketId, y.sirketId);
    return OrderedJsonObject().add(kMenuKisitla, menu).add(kYetkiler, ekran).toCompact();
}

KullaniciYetkileri fnk_YetkiJsonCoz(const QString& json)
{
    KullaniciYetkileri y;
    bool ok = false;
    const QJsonObject kok = nesne(json, &ok);
    if (!ok)
        return y;
    // An absent or wrongly typed object becomes an empty one here, so the loop below changes
    // nothing and the positions stay 0.
    const QJsonObject ekran = kok.value(kYetkiler).toObject();
    for (int i = 0; i < kEkranYetkiSayisi; ++i)
        konum(ekran, fnk_EkranYetkiUyeleri()[i], y.ekran[i]);
    if (ekran.value(kSirketId).isDouble())
        y.sirketId = int(ekran.value(kSirketId).toInteger());
    y.sirketAdi = ekran.value(kSirketAdi).toString();
    const QJsonObject menu = kok.value(kMenuKisitla).toObject();
    for (int i = 0; i < kMenuKisitlaSayisi; ++i)
        konum(menu, fnk_MenuKisitlaUyeleri()[i], y.menu[i]);
    return y;
}

QString fnk_AktifKullaniciAdi()
{
    db::Dataset& u = frmData().AKtifUser;
    if (!u.active() || u.isEmpty())
        return {};
    const db::Field* f = u.findField(u"KULLANICIADI"_s);
    return f ? f->asString() : QString();
}

int fnk_AktifKullaniciId()
{
    return TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s);
}

bool fnk_YoneticiAdiMi(const QString& kullaniciAdi)
{
    return kullaniciAdi == kYoneticiAdi;
}

bool fnk_AktifKullaniciYonetici()
{
    // With no user loaded the name is empty, which does not match the manager's name, so the
    // answer is false.
    return fnk_YoneticiAdiMi(fnk_AktifKullaniciAdi());
}

QString fnk_UserYetkiOKU(const QString& Field1, const QString& FieldMain)
{
    const QString sifir = u"0"_s;
    db::Dataset& u = frmData().AKtifUser;
    if (!u.active() || u.isEmpty())
        return sifir;
    const db::Field* f = u.findField(u"YETKI_JSON"_s);
    const QString json = f ? f->asString() : QString();
    if (json.size() <= 9)
        return sifir;
    bool ok = false;
    // ok is set while this expression is evaluated, so it is tested only afterwards. After a
    // failed parse the rest of the chain yields an undefined value.
    const QJsonValue v = nesne(json, &ok).value(FieldMain).toObject().value(Field1);
    if (!ok)
        return sifir;
    // With {"Yetkiler":{"ScrSirketID":3}}, FieldMain "Yetkiler" and Field1 "ScrSirketID" give "3".
    if (v.isDouble())
        return QString::number(v.toInteger());
    // Returning texts unchanged lets the company name be fetched through the same function as the
    // numbers.
    if (v.isString())
        return v.toString();
    return sifir;
}

QString fnk_KullaniciAdiKurali(const QString& ad)
{
    // Length is counted after trimming, so " ab " has two characters and is refused.
    const QString t = ad.trimmed();
    if (t.compare(kYoneticiAdi, Qt::CaseInsensitive) == 0)
        return u"tovre isimli kullanıcı adı veremezsiniz!."_s;
    if (t.size() < 3)
        return u"Kullanıcı Adı çok küçük veya yok."_s;
    return {};
}

AdDenetimi fnk_KullaniciAdiDenetle(const QString& ad, int kendiId)
{
    const QString t = ad.trimmed();
    // The rule runs first, so a name it refuses costs no query. The trimmed name is what the query
    // compares.
    if (const QString kural = fnk_KullaniciAdiKurali(t); !kural.isEmpty())
        return { false, kural };
    // Compared by the database, with the collation the login compares names with; deleted rows
    // keep their names.
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u" SELECT  KULLANICIADI  from "_s + SistemTabloOnEki + u"KULLANICI "_s
            + u" WHERE KULLANICIADI=? AND KULLANICIID<>?  "_s,
        { t, kendiId });
    if (!r.ok)
        return { false, {} };
    if (!r.isEmpty())
        return { false, u"Kullanıcı Zaten Var!"_s };
    return { true, {} };
}

int fnk_SirketSiniri()
{
    // The manager is tested before the JSON is read, so a company stored in the manager's own row
    // has no effect.
    if (fnk_AktifKullaniciYonetici())
        return 0;
    return fnk_UserYetkiOKU(kSirketId, kYetkiler).toInt();
}

QString fnk_SirketSiniriHatasi(int sirketId)
{
    const int sinir = fnk_SirketSiniri();
    // With a limit of 3, company 3 passes and company 5 gets the message. The company name shown
    // comes from the user's rights text, not from a company table.
    if (sinir == 0 || sinir == sirketId)
        return {};
    return u"Bu kullanıcı yalnızca \""_s + fnk_UserYetkiOKU(kSirketAdi, kYetkiler) + u"\" şirketini kullanabilir."_s;
}
