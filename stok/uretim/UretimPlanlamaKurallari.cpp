// Production planning's rules: see UretimPlanlamaKurallari.h.
#include "stok/uretim/UretimPlanlamaKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Field.h"
#include "platform/util/NumberText.h"
#include "stok/StokBakiye.h"

using namespace Qt::Literals::StringLiterals;
using veriseti::kCrLf;

QString fnk_PlanReceteSecinMesaji()
{
    return u"Önce Bir ürün reçetesi seçin."_s;
}

QString fnk_PlanPartiMiktariMesaji()
{
    return u"Reçetenin Üretim Birimi miktarı sıfırdan büyük olmalı. Reçeteyi düzeltip tekrar deneyin."_s;
}

QString fnk_PlanMiktarMesaji()
{
    return u"Planlanan Miktar geçerli bir sayı değil."_s;
}

// Nothing is returned for text that numberInputProblem objects to, so the caller can tell
// unreadable input from a typed 0.
std::optional<double> fnk_PlanlananMiktarOku(const QString& metin)
{
    if (!util::numberInputProblem(metin).isEmpty())
        return std::nullopt;
    return util::parseNumberText(metin);
}

// Builds one row per recipe line, header and components together, with the card's stock in, out
// and left beside the quantity the plan needs. Lines with code 0, which are used up, sort before
// the product's.
TSorgu fnk_PlanlamaSorgusu(int receteId, double planlanan)
{
    const QString p = AktifTabloOnEki;
    const QString recete = p + u"UrunRecete"_s;
    // The item's live rows that count for the plan, correlated on the recipe row's card.
    const QString w = u" FROM "_s + p + u"CARIHAREKET tblHAR WHERE tblHAR.STOKID="_s + recete + u".STOKID AND "_s
        + fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar::Planlama, u"tblHAR"_s);
    // Each sum is a subquery of its own over the same rows and ends with a comma, so another
    // column has to follow it in the select list.
    const auto toplam = [&](const QString& ifade, const QString& ad) {
        return u" (SELECT "_s + TFonkDB::fnk_Sum_SQL(ifade) + w + u") AS "_s + ad + u", "_s + kCrLf;
    };
    // The batch is the header's MIKTAR; the header row itself uses the planned quantity.
    const auto parti = [&](const QString& baslik) {
        // Planned quantity over batch, times the line's own quantity. With 25 planned and a batch
        // of 10, a component of 4 needs 25 / 10 * 4 = 10, and the header comes to 25 / 10 * 10 =
        // 25. The batch must be above 0, which fnk_Sorgula checks.
        return u"?/(SELECT SUM(MIKTAR) FROM "_s + recete + u" TBL1 WHERE TBL1.RECETEID="_s + recete + u"."_s + baslik
            + u")*MIKTAR"_s;
    };
    TSorgu q;
    q.sql = u"SELECT ISLEMKODU AS IslemKodu, STOKID AS StokID, STOKADI, STOKKODUTXT AS StokKoduTXT, "_s
            u"BARKOD AS Barkod, STOKBIRIM, "_s
        + kCrLf + toplam(u"tblHAR.CALC_GIRENSTOKMIK"_s, u"HSB_MikGirenStok"_s)
        + toplam(u"tblHAR.CALC_CIKANSTOKMIK"_s, u"HSB_MikCikanStok"_s)
        + toplam(u"tblHAR.CALC_GIRENSTOKMIK-tblHAR.CALC_CIKANSTOKMIK"_s, u"HSB_MikKalanStok"_s) + u" (#CASE_WHEN "_s
        + recete + u".ANARECETEID>0 #THEN "_s + parti(u"ANARECETEID"_s) + u" #ELSE "_s + parti(u"RECETEID"_s)
        + u" #END) AS XMiktar "_s + kCrLf + u"FROM "_s + recete + kCrLf + u"WHERE (RECETEID=? OR ANARECETEID=?) AND "_s
        + recete + u".SILINDI<>#True "_s + kCrLf + u"ORDER BY ISLEMKODU, RECETEID"_s;
    // Bound by position: the planned quantity once for each branch of the case, then the recipe id
    // for the header and for its components.
    q.params << planlanan << planlanan << receteId << receteId;
    return q;
}

// Writes up to six decimals without trailing zeros and with a decimal comma: 2.5 becomes
// "2.500000", then "2.5", then "2,5". For 10 the zeros stop at the point, which is then cut,
// leaving "10" and not "1".
QString fnk_PlanSayiMetni(double v)
{
    QString s = QString::number(util::roundDecimals(v, 6), 'f', 6);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A tiny negative such as -0.0000001 rounds to a zero that still carries its sign.
    if (s == u"-0"_s)
        s = u"0"_s;
    return s.replace(u'.', u',');
}

TPlanSonucu fnk_PlanSonucu(int islemKodu, double kalan, double kullanilan, const QString& stokAdi, const QString& birim,
    const QString& planlananMetin)
{
    // The product's own row uses no stock, so it gets no shortage whatever its balance is.
    if (islemKodu != 0)
        return { u"Üretim Girişi"_s, 0, u"--"_s, u"Ürün harcanmıyor."_s };
    const QString uretmek = stokAdi + u" ürününden "_s + planlananMetin + u"-"_s + birim + u" üretmek için "_s;
    // Needing 10 with 7.5 left gives a shortage of 2.5; a balance of -2 raises it to 12. Rounding
    // to six decimals keeps the residue of binary fractions from showing as missing stock when the
    // two amounts are equal.
    const double eksik = util::roundDecimals(kullanilan - kalan, 6);
    if (eksik > 0)
        return { u"Üretim Çıkışı"_s, eksik, u"EKSİK STOK"_s,
            uretmek + u"yeteri kadar stoğunuz yok. En az "_s + fnk_PlanSayiMetni(eksik) + u"-"_s + birim
                + u" daha satın almanız gerekiyor."_s };
    return { u"Üretim Çıkışı"_s, 0, u"Yeteri Stok"_s, uretmek + u"elinizde varolan stoklar yeterli."_s };
}

// Stored fields are named after the aliases in fnk_PlanlamaSorgusu, so the two must change
// together. The calculated ones are filled per row from fnk_PlanSonucu and are not part of the
// statement.
TUretimPlanlama::TUretimPlanlama()
{
    using T = db::FieldType;
    veriseti::alanEkle(UretimPlanDokum, u"IslemKodu"_s, T::Integer);
    veriseti::alanEkle(UretimPlanDokum, u"StokID"_s, T::Integer);
    veriseti::alanlar(UretimPlanDokum, T::String, 200, { u"STOKADI", u"StokKoduTXT", u"Barkod", u"STOKBIRIM" });
    veriseti::alanlar(
        UretimPlanDokum, T::Float, 0, { u"HSB_MikGirenStok", u"HSB_MikCikanStok", u"HSB_MikKalanStok", u"XMiktar" });
    const auto hesap = [this](const QString& ad, T tur, int boy) {
        veriseti::alanEkle(UretimPlanDokum, ad, tur, boy, 0, db::FieldKind::Calculated);
    };
    hesap(u"HSBIslemTuru"_s, T::String, 50);
    hesap(u"HSBEksikStokMiktar"_s, T::Float, 0);
    hesap(u"HSBMiktarSonucu"_s, T::String, 50);
    hesap(u"HSBUzunAciklama"_s, T::String, 500);
    // The handler holds this object's address, so the object must stay where it was made for as
    // long as the query is used.
    UretimPlanDokum.onCalcFields = [this](db::RowSet& r) {
        const TPlanSonucu s = fnk_PlanSonucu(r.fieldByName(u"IslemKodu"_s)->asInteger(),
            r.fieldByName(u"HSB_MikKalanStok"_s)->asFloat(), r.fieldByName(u"XMiktar"_s)->asFloat(),
            r.fieldByName(u"STOKADI"_s)->asString(), r.fieldByName(u"STOKBIRIM"_s)->asString(), m_planlananMetin);
        r.fieldByName(u"HSBIslemTuru"_s)->setValue(s.islemTuru);
        r.fieldByName(u"HSBEksikStokMiktar"_s)->setValue(s.eksik);
        r.fieldByName(u"HSBMiktarSonucu"_s)->setValue(s.sonuc);
        r.fieldByName(u"HSBUzunAciklama"_s)->setValue(s.aciklama);
    };
}

bool TUretimPlanlama::fnk_ReceteYukle(int receteId)
{
    // The id is remembered before the read, so fnk_Sorgula can read the same recipe again later.
    // Closing the plan keeps rows worked out for the previous recipe from standing beside the new
    // one.
    m_receteId = receteId;
    UretimPlanDokum.close();
    return veriseti::ac(UretimPlanReceteBilgi,
        { u"SELECT * FROM "_s + AktifTabloOnEki + u"UrunRecete WHERE RECETEID=?"_s, { receteId } });
}

// Returns the message to show, or an empty text when there is none. Unreadable input is refused
// before anything changes, so the previous plan stays open; a refusal after the recipe is read
// again leaves the plan closed.
QString TUretimPlanlama::fnk_Sorgula(const QString& planlananMetin)
{
    const std::optional<double> planlanan = fnk_PlanlananMiktarOku(planlananMetin);
    if (!planlanan)
        return fnk_PlanMiktarMesaji();
    if (m_receteId == 0 || !UretimPlanReceteBilgi.active() || UretimPlanReceteBilgi.isEmpty())
        return fnk_PlanReceteSecinMesaji();
    // Read again: the recipe may have been edited since it was chosen.
    if (!fnk_ReceteYukle(m_receteId))
        return {};
    if (UretimPlanReceteBilgi.isEmpty())
        return fnk_PlanReceteSecinMesaji();
    // The batch quantity is the divisor in the plan's statement, so 0 or below is refused before
    // it is run.
    if (!(UretimPlanReceteBilgi.fieldByName(u"MIKTAR"_s)->asFloat() > 0))
        return fnk_PlanPartiMiktariMesaji();
    // Set before the plan is opened, because the calculated explanation of each row quotes this
    // text. It is kept as typed, so the sentence shows the user's own form of the number.
    m_planlananMetin = planlananMetin.trimmed();
    veriseti::ac(UretimPlanDokum, fnk_PlanlamaSorgusu(m_receteId, *planlanan));
    return {};
}
