// The steps around posting a line: the stock-on-hand check before it, the hooks after it, the
// check-and-post in one write transaction, and the posting row of a copied invoice.
//
// Invariants:
// - The stock on hand counts the live stored rows of kinds 1, 3, 7 and 9 outside warehouse
//   transfers, every warehouse together, without the row being posted (its stored copy is left
//   out by id), so an edited line is measured against the stock without its own old quantity.
// - An invoice has at most one live posting row (kind 2, BAGLI_FATURAID = the invoice); saving
//   the copied header again updates that row and never another document's.
#include "core/posting/FonkKontrol.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/PostingHata.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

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

} // namespace

int TfonkKontrol::fnk_StokHarBeforePost(db::RowSet& vDataSet)
{
    if (!fnk_IskontoOranlariKontrol(vDataSet))
        return -1;
    const TProgramAyarlari& a = ayarlar();
    const int stokId = vDataSet.fieldByName(u"STOKID"_s)->asInteger();
    const int islemKodu = vDataSet.fieldByName(u"ISLEMKODU"_s)->asInteger();
    const double miktar = vDataSet.fieldByName(u"MIKTAR"_s)->asFloat();
    if (!a.cbstok_MiktarEksiyeDusmesineIzinVerme || islemKodu != hareket::islem::Borc || stokId == 0)
        return 0;

    // The stored copy of an edited row still holds its old quantity: it is left out.
    int satirId = 0;
    if (vDataSet.state() != db::RowSet::State::Insert)
        if (const db::Field* f = vDataSet.findField(u"CARIHAREKETID"_s))
            satirId = f->asInteger();

    QString metin = u"Select sum(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK) As HSB_KalanMik  from "_s + AktifTabloOnEki
        + u"CARIHAREKET "_s + u"WHERE StokID=? and HareketTurKodu<100 and SILINDI<>True "_s
        + u"and HareketTurKodu IN (1,3,7,9) and DEPOTRANSFERISLEMI=0 "_s;
    QVariantList params { stokId };
    if (satirId > 0) {
        metin += u"and CARIHAREKETID<>? "_s;
        params << satirId;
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
    const db::RowSet& h = vAdoFtrBaslik;
    auto deger = [&h](const QString& alan) { return h.fieldByName(alan)->value(); };
    const int faturaId = h.fieldByName(u"FATURAID"_s)->asInteger();
    if (faturaId <= 0) // an unsaved header has no posting row to keep
        return -1;
    QString metin = u"Select TOP 1 * From "_s + AktifTabloOnEki + u"CARIHAREKET "_s
        + u"Where SILINDI<>True AND BAGLI_FATURAID>0 AND BAGLI_FATURAID=? "_s + u"AND HAREKETTURKODU=2 "_s
        + u"ORDER BY CARIHAREKETID"_s;
    try {
        db::Connection& c = connection();
        metin = fnk_SQL_Suz(metin, c.kind());
        // The look-up and the write under one lock: two saves cannot both add a posting row.
        db::Transaction tx(c);
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(metin);
        q.setParams({ faturaId });
        q.open();
        if (q.isEmpty())
            q.append();
        else
            q.edit();
        auto yaz = [&q](const QString& alan, const QVariant& v) { q.fieldByName(alan)->setValue(v); };
        yaz(u"REF_NO"_s, deger(u"REF_NO"_s));
        yaz(u"BAGLI_FATURAID"_s, faturaId);
        yaz(u"TARIH"_s, deger(u"TARIH"_s));
        yaz(u"SAAT"_s, deger(u"SAAT"_s));
        yaz(u"CARIID"_s, deger(u"CARIID"_s));
        yaz(u"UNVAN"_s, deger(u"UNVAN"_s));
        yaz(u"EVRAKNO"_s, deger(u"EVRAKNO"_s));
        // The kind the look-up finds it by, whatever the header says.
        yaz(u"HAREKETTURKODU"_s, hareket::tur::FaturaIsleme);
        // The posting row follows the header's due date and currency on every save.
        yaz(u"VADETARIHI"_s, deger(u"VADETARIHI"_s));
        yaz(u"PARABIRIMID"_s, deger(u"PARABIRIMID"_s));
        const int islemKodu = h.fieldByName(u"ISLEMKODU"_s)->asInteger();
        const double net = h.fieldByName(u"CALC_NETTUTAR"_s)->asFloat();
        const QString evrakNo = h.fieldByName(u"EVRAKNO"_s)->asString();
        yaz(u"ISLEMKODU"_s, islemKodu);
        yaz(u"TUTAR"_s, net);
        if (islemKodu != hareket::islem::Borc) {
            yaz(u"ACIKLAMA"_s, evrakNo + u" NOLU ALIŞ FATURA"_s);
            yaz(u"BORC"_s, 0.0);
            yaz(u"ALACAK"_s, net);
        } else {
            yaz(u"ACIKLAMA"_s, evrakNo + u" NOLU SATIŞ FATURA"_s);
            yaz(u"BORC"_s, net);
            yaz(u"ALACAK"_s, 0.0);
        }
        if (!q.post())
            return -1;
        tx.commit();
        return 0;
    } catch (const std::exception& e) {
        fnk_PostingHataGoster(e, metin);
        return -1;
    }
}
