// The last-price update of a stock card (see StokKartKurallari.h): it runs after every line the
// posting core stores, so it asks nothing and shows nothing.
#include "stok/StokKartKurallari.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
#include "platform/db/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The card's currency; a card without one is priced in the company's.
QString kartParaBirimi(db::Connection& c, int stokId)
{
    auto st = c.query(TFonkDB::fnk_SQL_Suz(
                          u"SELECT PARABIRIMID FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s),
        { stokId });
    const QString pb = st->next() ? st->value(0).toString().trimmed() : QString();
    return pb.isEmpty() ? ProgramInfo.paraBirimInfo.ParaBirimID : pb;
}

// The latest live sale (side 0) or purchase (side 1) of the card in the card's currency by date,
// then by id, copied into the card when its price is above 0: a price in another currency is no
// price of the card. A warehouse transfer moves stock at whatever price it carries: it is neither
// a sale nor a purchase.
void sonFiyatiYaz(db::Connection& c, int stokId, const QString& paraBirimi, int islemKodu, const QString& fiyatAlani,
    const QString& kdvAlani)
{
    auto son = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT TOP 1 CARIHAREKETID, KDVDAHIL, TARIH, ISLEMKODU, BFIYAT FROM "_s
                           + AktifTabloOnEki
                           + u"CARIHAREKET WHERE HAREKETTURKODU IN (1,3,7) AND SILINDI=False AND STOKID=? "
                             u"AND ISLEMKODU=? AND DEPOTRANSFERISLEMI=False AND PARABIRIMID=? "
                             u"ORDER BY TARIH DESC, CARIHAREKETID DESC"_s),
        { stokId, islemKodu, paraBirimi });
    if (!son->next())
        return;
    const double fiyat = son->value(4).toDouble();
    if (!(fiyat > 0))
        return;
    const bool kdvDahil = son->value(1).toInt() != 0;
    son.reset();
    c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET "_s + fiyatAlani + u"=?, "_s + kdvAlani
               + u"=? WHERE STOKID=?"_s),
        { fiyat, kdvDahil, stokId });
}

} // namespace

tfStokInfo fnk_BFiyatGuncelle(int StokID)
{
    const TProgramAyarlari& a = Ayarlar();
    if (StokID <= 0 || !(a.cbstok_SatisFiyatOtoGuncelle || a.cbstok_AlisFiyatOtoGuncelle))
        return {};
    db::Connection* c = frmData().Bagla_AdoMainConnect();
    if (!c)
        return {};
    try {
        const QString paraBirimi = kartParaBirimi(*c, StokID);
        if (a.cbstok_SatisFiyatOtoGuncelle)
            sonFiyatiYaz(*c, StokID, paraBirimi, hareket::islem::Borc, u"SATISFIYAT1"_s, u"KDVDAHILSATISFIYAT"_s);
        if (a.cbstok_AlisFiyatOtoGuncelle)
            sonFiyatiYaz(*c, StokID, paraBirimi, hareket::islem::Alacak, u"ALISFIYAT1"_s, u"KDVDAHILALISFIYAT"_s);
    } catch (const db::DbError&) {
        // A price left as it was is no reason to stop the line that was stored.
    }
    return {};
}
