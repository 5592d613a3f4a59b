// The serial list's search: see SeriNoListeKurallari.h.
#include "servis/SeriNoListeKurallari.h"

#include "cari/CariBakiye.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"
#include "servis/SeriNoGarantiDurumu.h"
#include "servis/SeriNoKalemKurallari.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

// Adds the computed columns to the serial's own and installs the function that fills them. The
// clock is a parameter so that the warranty state can be worked out for a fixed moment.
void fnk_SeriNoListeAlanlariKur(db::RowSet& r, std::function<QDateTime()> simdi)
{
    using T = db::FieldType;
    fnk_SeriNoAlanlariKur(r);
    const auto hesap = db::FieldKind::Calculated;
    alanEkle(r, u"HSBGarantiSonTarih"_s, T::DateTime, 0, 0, hesap);
    alanEkle(r, u"HSBGarantiVarYok"_s, T::Boolean, 0, 0, hesap);
    alanEkle(r, u"CALC_KalanGun"_s, T::Integer, 0, 0, hesap);
    alanEkle(r, u"TTDurumX"_s, T::String, 100, 0, hesap);
    alanEkle(r, u"ISLEMTURU_TXT"_s, T::String, 10, 0, hesap);
    // Read with the row (not one of its columns): its line is on a return invoice.
    alanEkle(r, u"HSB_IADE"_s, T::Boolean, 0, 1);
    // The clock is moved into the handler, which outlives this call, and is asked again for each
    // row computed.
    r.onCalcFields = [simdi = std::move(simdi)](db::RowSet& s) {
        const TGarantiDurumu d = fnk_GarantiDurumu(
            s.fieldByName(u"TARIH"_s)->asDateTime(), s.fieldByName(u"GARANTIGUN"_s)->asInteger(), simdi());
        // A serial without a date gets a null here, so the cell stays empty instead of holding an
        // invalid date.
        s.fieldByName(u"HSBGarantiSonTarih"_s)->setValue(d.bitis.isValid() ? QVariant(d.bitis) : QVariant());
        s.fieldByName(u"HSBGarantiVarYok"_s)->setValue(d.var);
        s.fieldByName(u"CALC_KalanGun"_s)->setValue(d.kalanGun);
        s.fieldByName(u"TTDurumX"_s)->setValue(d.cumle);
        // The kind is passed as the raw value, because a null must stay distinct from 0: a null
        // gives no text, while 0 reads as a sale.
        s.fieldByName(u"ISLEMTURU_TXT"_s)
            ->setValue(fnk_SeriNoIslemTuruMetni(
                s.fieldByName(u"ISLEMKODU"_s)->value(), s.fieldByName(u"HSB_IADE"_s)->asBoolean()));
    };
}

// Builds the statement in pieces. The WHERE clause opens with two fixed conditions, so every
// filter can simply add its own "and", and the ORDER BY must come last. The LEFT joins keep
// serials whose account or stock card is not found.
TSorgu fnk_SeriNoListeSorgusu(const QString& kolonListesi, const TSeriNoListeArama& a)
{
    const QString p = AktifTabloOnEki;
    TSorgu q;
    // The return flag of the row's invoice, reached through its line as the look-up reaches it.
    const QString iade = u"CASE WHEN EXISTS (SELECT 1 FROM "_s + p + u"CARIHAREKET tblIKALEM, "_s + p
        + u"FaturaBASLIK tblIBELGE WHERE tblIKALEM.CARIHAREKETID=tblMAIN.CARIHAREKETID AND tblMAIN.CARIHAREKETID>0 "
          "AND tblIBELGE.FATURAID=tblIKALEM.FATURAID AND tblIKALEM.FATURAID>0 AND tblIBELGE.IADEFATURASI=#True) "
          "THEN 1 ELSE 0 END AS HSB_IADE"_s;
    q.sql = u"SELECT "_s + kolonListesi + u","_s + iade + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u","_s
        + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + kCrLf + u"FROM ("_s + p + u"SERINOHAREKET tblMAIN LEFT JOIN "_s + p
        + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID) LEFT JOIN "_s + p
        + u"StokKart tblSTOK ON tblSTOK.STOKID=tblMAIN.STOKID "_s + kCrLf
        + u"WHERE tblMAIN.SERINOID>0 and tblMAIN.SILINDI=#False "_s + kCrLf;
    // Only the ticked columns are searched. With the defaults these are the serial and the account
    // title, joined by OR; the stock name joins in when its box is ticked.
    QStringList kolonlar;
    for (const auto& [secili, kolon] : { std::pair { a.seriNo, u"tblMAIN.SERINOTXT"_s },
             std::pair { a.cariUnvan, u"tblCARI.UNVAN"_s }, std::pair { a.stokAdi, u"tblSTOK.STOKADI"_s } })
        if (secili)
            kolonlar << kolon;
    q.sql += fnk_AramaMetinKosulu(a.metin, kolonlar, a.veya, q.params);
    if (a.tarih.filtre)
        q.sql += u" and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.tarih.basla, a.tarih.bitis) + u" "_s;
    // This filter fixes the kind to purchases by itself, so the kind selector is not consulted
    // while it is on. Purchase and sale are matched by the serial text: one sale of "A1" takes
    // every purchase row of "A1" off the list.
    if (a.satilmamisAlislar)
        // Only a live sale (or return) takes a purchase off: a deleted one frees the device again.
        q.sql += u" and tblMAIN.IslemKodu=1 and  (Select count(SERINOID) FROM "_s + p
            + u"SERINOHAREKET tblTemp1  WHERE  tblTemp1.SERINOTXT=tblMAIN.SERINOTXT and "_s
            + fnk_SeriNoSatisKosulu(u"tblTemp1"_s, true) + u" )=0  "_s;
    else if (a.islemTuru == TSeriNoIslemTuru::Satislar)
        q.sql += u" and tblMAIN.IslemKodu=0"_s;
    else if (a.islemTuru == TSeriNoIslemTuru::Alislar)
        q.sql += u" and tblMAIN.IslemKodu=1"_s;
    q.sql += u" Order BY tblMAIN.SERINOID "_s;
    return q;
}

// TTDurumX serves as the mark that the columns are already declared. Without the declaration the
// select list generated below would lack the serial's columns, and declaring again would replace a
// clock given earlier.
bool fnk_SeriNoListeAc(db::Dataset& liste, const TSeriNoListeArama& a)
{
    // A list declared by its window (or a test) keeps its own clock.
    if (!liste.findField(u"TTDurumX"_s))
        fnk_SeriNoListeAlanlariKur(liste);
    return veriseti::ac(liste, fnk_SeriNoListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), a));
}
