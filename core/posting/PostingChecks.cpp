// The steps around posting a line: the stock-on-hand check before it, the hooks after it, the
// check-and-post in one write transaction, and the posting row of an invoice.
//
// Invariants:
// - The stock on hand counts the live stored rows of kinds 1, 3, 7 and 9 outside warehouse
//   transfers, every warehouse together, without the row being posted (its stored copy is left
//   out by id), so an edited line is measured against the stock without its own old quantity.
// - An invoice has at most one live posting row (kind 2, BAGLI_FATURAID = the invoice); writing
//   it again updates that row and never another document's. A deleted header and a retail sale
//   (kind 6) get none: they must not reach the account's balance.
#include "core/posting/FonkKontrol.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/SqlDialect.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/PostingHata.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowSet.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Quantities are sums of doubles: 0.7 + 0.1 is a hair below 0.8. A shortage smaller than this
// share of the quantities is no shortage.
constexpr double kMiktarPayi = 1e-9;

bool eksiyeDuser(double kalan, double miktar)
{
    const double olcek = std::max({ 1.0, std::fabs(kalan), std::fabs(miktar) });
    return kalan - miktar < -kMiktarPayi * olcek;
}

// The document headers by the link column their lines carry (the header's key of the same name).
struct BelgeBasligi {
    const char16_t* bag;
    const char16_t* tablo;
};
const BelgeBasligi kBelgeBasliklari[] = { { u"FATURAID", u"FaturaBASLIK" }, { u"SIPARISID", u"SIPARISBASLIK" },
    { u"IRSALIYEID", u"IRSALIYEBASLIK" }, { u"TSERVISFORMID", u"TSERVISFORM" } };

int tamsayiAlan(const db::RowSet& r, const QString& alan)
{
    const db::Field* f = r.findField(alan);
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

const QString TfonkKontrol::kSilinmisBelge = u"Bu belge silinmiş. Kalem eklenemez, değişiklik kaydedilemez."_s;
const QString TfonkKontrol::kSonucuBilinmeyenBelge
    = u"Bu belgenin e-belge gönderiminin sonucu bilinmiyor: belge entegratöre ulaşmış olabilir.\r"
      "Sonuç öğrenilene kadar belge değiştirilemez, silinemez ve ETTN'si değiştirilemez.\r"
      "E-belge gönderim penceresini açın ya da \"Durum Güncelle\" ile durumunu sorgulayın."_s;

namespace {

const BelgeBasligi* belgeBasligi(const QString& bagKolonu)
{
    for (const BelgeBasligi& b : kBelgeBasliklari)
        if (bagKolonu.compare(QString::fromUtf16(b.bag), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Whether the stored header of document `id` meets `kosul`.
bool baslikKosulu(db::Connection& c, const BelgeBasligi& b, int id, const QString& kosul, const QVariantList& ek)
{
    const QString bag = QString::fromUtf16(b.bag);
    const QString sql = u"SELECT "_s + bag + u" FROM "_s + AktifTabloOnEki + QString::fromUtf16(b.tablo) + u" WHERE "_s
        + bag + u"=? AND "_s + kosul;
    return c.query(fnk_SQL_Suz(sql, c.kind()), QVariantList { id } + ek)->next();
}

// The lines' owners: an order line belongs to its order, a service line to its form; any other line
// to its invoice or retail sale and to its despatch note (an invoice line billed from a note carries
// both). Other links (the order an invoice line came from) are history, not ownership.
QStringList kalemBaglari(int hareketTurKodu)
{
    switch (hareketTurKodu) {
    case hareket::tur::SiparisKalem:
        return { u"SIPARISID"_s };
    case hareket::tur::TServisKalem:
        return { u"TSERVISFORMID"_s };
    default:
        return { u"FATURAID"_s, u"IRSALIYEID"_s };
    }
}

} // namespace

QString TfonkKontrol::fnk_SonucuBilinmeyenBelgeHatasi(const QString& bagKolonu, int id)
{
    const BelgeBasligi* b = id > 0 ? belgeBasligi(bagKolonu) : nullptr;
    // Only invoices and despatch notes go out as e-documents.
    if (!b || (QStringView(b->bag) != u"FATURAID" && QStringView(b->bag) != u"IRSALIYEID"))
        return {};
    return baslikKosulu(connection(), *b, id, u"EFTR_DURUM_CODE=?"_s, { kEBelgeSonucBilinmiyor })
        ? kSonucuBilinmeyenBelge
        : QString();
}

QString TfonkKontrol::fnk_SilinmisBelgeHatasi(const QString& bagKolonu, int id)
{
    const BelgeBasligi* b = id > 0 ? belgeBasligi(bagKolonu) : nullptr;
    return b && baslikKosulu(connection(), *b, id, u"SILINDI=True"_s, {}) ? kSilinmisBelge : QString();
}

QString TfonkKontrol::fnk_BelgeKilitHatasi(const QString& bagKolonu, int id)
{
    if (QString silinmis = fnk_SilinmisBelgeHatasi(bagKolonu, id); !silinmis.isEmpty())
        return silinmis;
    return fnk_SonucuBilinmeyenBelgeHatasi(bagKolonu, id);
}

QString TfonkKontrol::fnk_KalemBelgesiKilitli(const db::RowSet& kalem)
{
    for (const QString& bag : kalemBaglari(tamsayiAlan(kalem, u"HAREKETTURKODU"_s)))
        if (QString hata = fnk_BelgeKilitHatasi(bag, tamsayiAlan(kalem, bag)); !hata.isEmpty())
            return hata;
    return {};
}

bool TfonkKontrol::fnk_BelgeYazilabilir(const QString& bagKolonu, int id)
{
    const QString hata = fnk_BelgeKilitHatasi(bagKolonu, id);
    if (!hata.isEmpty())
        Dialogs::message(hata);
    return hata.isEmpty();
}

bool TfonkKontrol::fnk_BelgeSonucuBiliniyor(const QString& bagKolonu, int id)
{
    QString hata;
    try {
        if (bagKolonu.compare(u"CARIHAREKETID"_s, Qt::CaseInsensitive) != 0) {
            hata = fnk_SonucuBilinmeyenBelgeHatasi(bagKolonu, id);
        } else if (id > 0) {
            auto st = connection().query(u"SELECT HAREKETTURKODU, FATURAID, IRSALIYEID FROM "_s + AktifTabloOnEki
                    + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
                { id });
            if (st->next()) {
                const QVariantMap idler { { u"FATURAID"_s, st->value(1) }, { u"IRSALIYEID"_s, st->value(2) } };
                for (const QString& bag : kalemBaglari(st->value(0).toInt()))
                    if (hata.isEmpty())
                        hata = fnk_SonucuBilinmeyenBelgeHatasi(bag, idler.value(bag).toInt());
            }
        }
    } catch (const db::DbError& e) {
        qWarning("document lock check: %s", e.what());
        Dialogs::error(u"Belgenin durumu okunamadı; değişiklik yapılmadı."_s);
        return false;
    }
    if (!hata.isEmpty())
        Dialogs::message(hata);
    return hata.isEmpty();
}

int TfonkKontrol::fnk_StokHarBeforePost(db::RowSet& vDataSet)
{
    if (const QString kilit = fnk_KalemBelgesiKilitli(vDataSet); !kilit.isEmpty()) {
        Dialogs::message(kilit);
        return -1;
    }
    if (const QString hata = fnk_KalemDegerHatasi(vDataSet); !hata.isEmpty()) {
        Dialogs::error(hata);
        return -1;
    }
    const int stokId = vDataSet.fieldByName(u"STOKID"_s)->asInteger();
    const int islemKodu = vDataSet.fieldByName(u"ISLEMKODU"_s)->asInteger();
    const double miktar = vDataSet.fieldByName(u"MIKTAR"_s)->asFloat();
    if (islemKodu != hareket::islem::Borc)
        return 0;

    // The stored copy of an edited row still holds its old quantity: it is left out.
    int satirId = 0;
    if (vDataSet.state() != db::RowSet::State::Insert)
        if (const db::Field* f = vDataSet.findField(u"CARIHAREKETID"_s))
            satirId = f->asInteger();
    return fnk_StokCikisKontrol(stokId, miktar, satirId);
}

int TfonkKontrol::fnk_StokCikisKontrol(int stokId, double miktar, int haricSatirId)
{
    const TProgramAyarlari& a = ayarlar();
    if (!a.cbstok_MiktarEksiyeDusmesineIzinVerme || stokId == 0)
        return 0;
    QString metin = u"Select sum(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK) As HSB_KalanMik  from "_s + AktifTabloOnEki
        + u"CARIHAREKET "_s + u"WHERE StokID=? and HareketTurKodu<100 and SILINDI<>True "_s
        + u"and HareketTurKodu IN (1,3,7,9) and DEPOTRANSFERISLEMI=0 "_s;
    QVariantList params { stokId };
    if (haricSatirId > 0) {
        metin += u"and CARIHAREKETID<>? "_s;
        params << haricSatirId;
    }
    double kalan = 0;
    try {
        db::Connection& c = connection();
        metin = fnk_SQL_Suz(metin, c.kind());
        auto st = c.query(metin, params);
        if (st->next())
            kalan = st->value(0).toDouble(); // NULL (no counted row): 0
    } catch (const std::exception& e) {
        // Without the stock on hand the line cannot be let through.
        fnk_PostingHataGoster(e, metin);
        return -1;
    }
    if (eksiyeDuser(kalan, miktar)) {
        Dialogs::message(
            u"Stok Miktarınız yetersiz \rMevcut Miktar :"_s + formatFloat(a.EdtSayiFormatMiktar, kalan) + u"\r"_s);
        return -1;
    }
    return 0;
}

bool TfonkKontrol::fnk_StokHarKontrolluPost(db::RowSet& vDataSet, const std::function<bool()>& kayitOncesi)
{
    if (vDataSet.state() != db::RowSet::State::Edit && vDataSet.state() != db::RowSet::State::Insert)
        return false;
    try {
        // BEGIN IMMEDIATE on the embedded file: a second user's check waits until this post and
        // its recompute are committed, and then sees them.
        db::Transaction tx(connection());
        if (fnk_StokHarBeforePost(vDataSet) != 0)
            return false;
        if (kayitOncesi && !kayitOncesi())
            return false;
        if (!vDataSet.post())
            return false;
        // The stored quantities are what the next check sums: they are written before the commit.
        if (fnk_StokHarGuncelle(vDataSet.fieldByName(u"CARIHAREKETID"_s)->asInteger()) != 0)
            return false;
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        fnk_PostingHataGoster(e);
        return false;
    }
}

int TfonkKontrol::fnk_StokHarAfterPost(db::RowSet& vDataSet, const QString& IslemYeri)
{
    Q_UNUSED(IslemYeri); // names the caller; changes nothing
    const int stokId = vDataSet.fieldByName(u"STOKID"_s)->asInteger();
    if (stokId <= 0)
        return 0;
    const Kancalar& k = kancalar();
    if (k.fnkAddStok_UpdateList)
        k.fnkAddStok_UpdateList(stokId, true);
    if (k.fnk_BFiyatGuncelle)
        k.fnk_BFiyatGuncelle(stokId);
    return 0;
}

int TfonkKontrol::fnk_StokCariHar_Check(int vCARIHAREKETID)
{
    Q_UNUSED(vCARIHAREKETID);
    return 0;
}

int TfonkKontrol::fnk_FtrBaslik_CTRL_CariHar(db::RowSet& vAdoFtrBaslik)
{
    const int faturaId = vAdoFtrBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    if (faturaId <= 0) // an unsaved header has no posting row to keep
        return -1;
    try {
        fnk_FaturaKayitSatiriniYaz(faturaId);
        return 0;
    } catch (const std::exception& e) {
        fnk_PostingHataGoster(e);
        return -1;
    }
}

void TfonkKontrol::fnk_FaturaKayitSatiriniYaz(int vFaturaID)
{
    if (vFaturaID <= 0)
        return;
    db::Connection& c = connection();
    const QString kind = c.kind();
    QString sql = u"SELECT REF_NO, TARIH, SAAT, CARIID, UNVAN, ISLEMKODU, EVRAKNO, VADETARIHI, PARABIRIMID, "
                  "IADEFATURASI, CALC_NETTUTAR FROM "_s
        + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=? AND SILINDI<>True AND HAREKETTURKODU=2"_s;
    // The look-up and the write under one lock: two saves cannot both add a posting row.
    db::Transaction tx(c);
    QVariantList h;
    {
        auto st = c.query(fnk_SQL_Suz(sql, kind), { vFaturaID });
        // A deleted invoice stays out of the balance; a retail sale has no posting row.
        if (!st->next())
            return;
        for (int i = 0; i < st->columnCount(); ++i)
            h << st->value(i);
    }
    const int islemKodu = h[5].toInt();
    // The lines are stored to the kuruş; their sum is too, without the binary dust of the addition.
    const double net = fnk_Kurus(h[10].toDouble());
    const bool borc = islemKodu == hareket::islem::Borc;
    // The unary plus keeps the engine on the invoice's index, never on the kind's.
    sql = u"SELECT TOP 1 CARIHAREKETID FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET WHERE BAGLI_FATURAID>0 AND BAGLI_FATURAID=? AND +HAREKETTURKODU=2 AND SILINDI<>True "
          "ORDER BY CARIHAREKETID"_s;
    qint64 satirId = 0;
    {
        auto st = c.query(fnk_SQL_Suz(sql, kind), { vFaturaID });
        if (st->next())
            satirId = st->value(0).toLongLong();
    }
    const QVariantList degerler { h[0], vFaturaID, h[1], h[2], h[3], h[4], islemKodu, h[6], hareket::tur::FaturaIsleme,
        h[7], h[8], hareket::fatura::kayitAciklamasi(h[6].toString(), islemKodu, h[9].toBool()), net, borc ? net : 0.0,
        borc ? 0.0 : net };
    const QString kolonlar = u"REF_NO, BAGLI_FATURAID, TARIH, SAAT, CARIID, UNVAN, ISLEMKODU, EVRAKNO, "
                             "HAREKETTURKODU, VADETARIHI, PARABIRIMID, ACIKLAMA, TUTAR, BORC, ALACAK"_s;
    if (satirId == 0) {
        sql = u"INSERT INTO "_s + AktifTabloOnEki + u"CARIHAREKET ("_s + kolonlar
            + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        c.exec(fnk_SQL_Suz(sql, kind), degerler);
    } else {
        sql = u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET SET "_s + kolonlar.split(u", "_s).join(u"=?, "_s)
            + u"=? WHERE CARIHAREKETID=?"_s;
        c.exec(fnk_SQL_Suz(sql, kind), QVariantList(degerler) << satirId);
    }
    tx.commit();
}
