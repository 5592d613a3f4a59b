// The serials of a document line: see SeriNoKalemKurallari.h.
#include "servis/SeriNoKalemKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/KullaniciYetki.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;

namespace {

// The prefix is read on every call and never cached, so each statement goes to the tables of the
// prefix in force at that moment.
QString seriNoTablosuKalem()
{
    return AktifTabloOnEki + u"SERINOHAREKET"_s;
}

// The live serials of the line with this text (or all of them for an empty text).
int kalemSeriSayisi(int hareketId, const QString& seriNo = {})
{
    // The text is bound, never joined into the statement, so quotes in a scanned serial do no
    // harm. The values must follow the order of the question marks: the line's id first, then the
    // text when there is one.
    QString sql = u"SELECT COUNT(SERINOID) AS SAYI FROM "_s + seriNoTablosuKalem()
        + u" WHERE CARIHAREKETID=? AND SILINDI=#False"_s;
    QVariantList params { hareketId };
    if (!seriNo.isEmpty()) {
        sql += u" AND SERINOTXT=?"_s;
        params << seriNo;
    }
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sql, params);
    return r.ok && !r.isEmpty() ? r.value(0, u"SAYI"_s).toInt() : 0;
}

} // namespace

// A namespace-level const has internal linkage unless an earlier declaration says otherwise. The
// extern in the header included above is what lets other sources link to this text.
const QString kSeriNoYazilamadi = u"Seri No kaydedilemedi. Hiçbir kayıt değiştirilmedi."_s;

// The columns declared here are also the ones read: the select list is generated from the declared
// fields, here for a line's serials and in the serial list. A column added here must therefore
// exist in the SERINOHAREKET table.
void fnk_SeriNoAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"SERINOID"_s, T::AutoInc);
    alanEkle(r, u"SERINOTXT"_s, T::String, 100);
    alanEkle(r, u"STOKID"_s, T::Integer);
    alanEkle(r, u"CARIHAREKETID"_s, T::Integer);
    alanEkle(r, u"ISLEMKODU"_s, T::Integer);
    alanEkle(r, u"DIREKTGIRIS"_s, T::Boolean);
    alanEkle(r, u"CARIID"_s, T::Integer);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    alanEkle(r, u"STOKADI"_s, T::String, 225);
    alanEkle(r, u"GARANTIGUN"_s, T::Integer);
    alanEkle(r, u"BAGLIFATURAID"_s, T::Integer);
    alanEkle(r, u"GARANTIBITISTARIHI"_s, T::DateTime);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
}

// Reads the line with its account, stock card and invoice header in one statement. The joins are
// LEFT joins, so a line lacking one of the three is still returned. A failed statement and a line
// that is deleted or absent give the same empty result.
std::optional<TSeriNoKalemi> fnk_SeriNoKalemiOku(int hareketId)
{
    using T = db::FieldType;
    db::Dataset q;
    alanEkle(q, u"CARIHAREKETID"_s, T::Integer);
    alanEkle(q, u"FATURAID"_s, T::Integer);
    alanEkle(q, u"STOKID"_s, T::Integer);
    alanEkle(q, u"STOKADI"_s, T::String, 255);
    alanEkle(q, u"KART_STOKADI"_s, T::String, 225);
    alanEkle(q, u"CARIID"_s, T::Integer);
    alanEkle(q, u"CARI_UNVAN"_s, T::String, 225);
    alanEkle(q, u"ISLEMKODU"_s, T::Integer);
    alanEkle(q, u"MIKTAR"_s, T::Float);
    alanEkle(q, u"TARIH"_s, T::DateTime);
    alanEkle(q, u"FATURA_TARIH"_s, T::DateTime);
    const QString p = AktifTabloOnEki;
    const QString sql
        = u"SELECT tblMAIN.CARIHAREKETID, tblMAIN.FATURAID, tblMAIN.STOKID, tblMAIN.STOKADI, "_s
          u"tblStok.STOKADI AS KART_STOKADI, tblMAIN.CARIID, tblCARI.UNVAN AS CARI_UNVAN, tblMAIN.ISLEMKODU, "_s
          u"tblMAIN.MIKTAR, tblMAIN.TARIH, tblFATURA.TARIH AS FATURA_TARIH "_s
        + u"FROM ((("_s + p + u"CARIHAREKET tblMAIN LEFT JOIN "_s + p
        + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID) LEFT JOIN "_s + p
        + u"StokKart tblStok ON tblStok.STOKID=tblMAIN.STOKID) LEFT JOIN "_s + p
        + u"FaturaBASLIK tblFATURA ON tblFATURA.FATURAID=tblMAIN.FATURAID) "_s
        + u"WHERE tblMAIN.CARIHAREKETID>0 AND tblMAIN.CARIHAREKETID=? AND tblMAIN.SILINDI=#False"_s;
    if (!veriseti::ac(q, { sql, { hareketId } }) || q.isEmpty())
        return std::nullopt;
    TSeriNoKalemi k;
    k.hareketId = q.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    k.faturaId = q.fieldByName(u"FATURAID"_s)->asInteger();
    k.stokId = q.fieldByName(u"STOKID"_s)->asInteger();
    // The name written on the line wins over the stock card's, so the serial carries the name the
    // document shows. The card's name serves only when the line has none.
    k.stokAdi = veriseti::metin(q, u"STOKADI"_s);
    if (k.stokAdi.isEmpty())
        k.stokAdi = veriseti::metin(q, u"KART_STOKADI"_s);
    k.cariId = q.fieldByName(u"CARIID"_s)->asInteger();
    k.unvan = veriseti::metin(q, u"CARI_UNVAN"_s);
    // Any kind other than 0 is folded into 1, so the serial rows written from this line hold only
    // 0 or 1, the two values the list's kind filter looks for.
    k.islemKodu = q.fieldByName(u"ISLEMKODU"_s)->asInteger() == 0 ? 0 : 1;
    k.miktar = q.fieldByName(u"MIKTAR"_s)->asFloat();
    // The header's date is the document's; a line outside a header keeps its own.
    const db::Field* faturaTarihi = q.fieldByName(u"FATURA_TARIH"_s);
    k.tarih = faturaTarihi->isNull() ? q.fieldByName(u"TARIH"_s)->asDateTime() : faturaTarihi->asDateTime();
    return k;
}

bool fnk_KalemSeriNolariAc(db::Dataset& seriler, int hareketId)
{
    // The columns must be declared before the statement is built, because its select list is
    // generated from them.
    fnk_SeriNoAlanlariKur(seriler);
    return veriseti::ac(seriler,
        { u"SELECT "_s + fnk_SQLAlanListesi(seriler, QString()) + u" FROM "_s + seriNoTablosuKalem()
                + u" WHERE CARIHAREKETID=? AND SILINDI=#False ORDER BY SERINOID"_s,
            { hareketId } });
}

// The tests run from the text itself to the line's capacity, and the first one that fails gives
// the reason. A serial scanned twice on a full line is thus reported as a duplicate, not as too
// many.
QString fnk_KalemSeriNoKontrol(const TSeriNoKalemi& kalem, const QString& seriNo)
{
    // This test has to come before the count below: kalemSeriSayisi takes an empty text as "all
    // serials of the line", so an empty entry would be called a duplicate on a line that has some.
    // Trimming serves this test alone; the text is compared and stored as it was passed.
    if (seriNo.trimmed().isEmpty())
        return u"Seri No girilmemiş."_s;
    if (kalemSeriSayisi(kalem.hareketId, seriNo) > 0)
        return seriNo + u" Seri No bu satırda zaten kayıtlı."_s;
    // A quantity such as 2.9999999 from a unit conversion still allows 3 serials.
    const int sinir = int(std::floor(kalem.miktar + 1e-6));
    // The count is taken before the new row exists, so reaching the limit is already a refusal.
    // With a quantity of 2.5 the limit is 2: the second serial passes with a count of 1, the third
    // is refused with a count of 2.
    if (kalemSeriSayisi(kalem.hareketId) >= sinir)
        return u"Bu satıra en fazla "_s + QString::number(sinir) + u" seri no girilebilir (satırın miktarı kadar)."_s;
    return {};
}

int fnk_KalemSeriNoEkle(const TSeriNoKalemi& kalem, const QString& seriNo)
{
    // The rules are checked here again whatever the caller did before, so a refused serial never
    // reaches the INSERT.
    const QString red = fnk_KalemSeriNoKontrol(kalem, seriNo);
    if (!red.isEmpty()) {
        Dialogs::message(red);
        return 0;
    }
    int yeniId = 0;
    const bool yazildi = fnk_TekIslemde(
        [&] {
            // Thirteen columns take eleven bound values, since DIREKTGIRIS and SILINDI are written
            // as literals. A change to the column list has to be made in the same place among the
            // question marks and the values.
            const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"INSERT INTO "_s + seriNoTablosuKalem()
                    + u" (SERINOTXT, STOKID, STOKADI, CARIHAREKETID, BAGLIFATURAID, CARIID, UNVAN, TARIH, "_s
                      u"ISLEMKODU, DIREKTGIRIS, GARANTIGUN, GARANTIBITISTARIHI, SILINDI) "_s
                      u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, #False, ?, ?, #False)"_s,
                { seriNo, kalem.stokId, kalem.stokAdi, kalem.hareketId, kalem.faturaId, kalem.cariId, kalem.unvan,
                    kalem.tarih, kalem.islemKodu, kSeriNoGarantiGunu,
                    fnk_GarantiBitisTarihi(kalem.tarih, kSeriNoGarantiGunu) });
            if (!r.ok)
                return false;
            // The new id is read inside the transaction, right after the INSERT and before another
            // statement can intervene. An id that is not positive makes the step report failure,
            // because the caller would have no row to refer to.
            yeniId = TFonkDB::fnk_sqlKimlik();
            return yeniId > 0;
        },
        kSeriNoYazilamadi);
    // The id may already be set when the transaction as a whole fails, so the transaction's result
    // decides and not yeniId.
    return yazildi ? yeniId : 0;
}

QDateTime fnk_GarantiBitisTarihi(const QDateTime& tarih, int gun)
{
    // An invalid date gives an invalid end, which fnk_GarantiDurumu relies on to leave a serial
    // without a date uncovered. Days are counted, not calendar years: 365 days from 10.01.2024
    // 14:30 end on 09.01.2025 14:30, as 29 February lies between.
    return tarih.isValid() ? tarih.addDays(gun) : QDateTime();
}

bool fnk_SeriNoSil(int seriNoId)
{
    // Zero is what fnk_KalemSeriNoEkle returns when nothing was written, so such an id is turned
    // away before the user is asked anything.
    if (seriNoId <= 0)
        return false;
    if (Dialogs::fnk_MesajKutusu(u"Seri No hareketinin silinmesini istiyor musunuz?\rİŞLEM GERİ ALINAMAZ!"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The row stays in the table and is only marked. It leaves the line's list, the line's count
    // and the serial list because each of those reads SILINDI=#False, so its place on the line
    // becomes free for another serial.
    return fnk_TekIslemde(
        [&] {
            return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + seriNoTablosuKalem()
                    + u" SET SILINDI=#True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? WHERE SERINOID=?"_s,
                { QDateTime::currentDateTime(), fnk_AktifKullaniciId(), seriNoId })
                .ok;
        },
        kSeriNoYazilamadi);
}
