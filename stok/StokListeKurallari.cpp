// The stock list's rules: see StokListeKurallari.h.
#include "stok/StokListeKurallari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stok/StokBakiye.h"

using namespace Qt::Literals::StringLiterals;

// Builds the warehouse distribution of one card and runs the bulk update of many. The distribution
// sums the card's journal rows per warehouse in a subquery and joins them to the warehouse table
// from the left, so a warehouse without movements still gives a row. The bulk update goes through
// fixed steps: check the percentages, ask twice, build one SET text with its bound values, then
// run that statement for each card id inside one transaction.
QString fnk_DepoDagilimiSorgusu()
{
    const QString p = AktifTabloOnEki;
    const QString h = u"tblDEPOHAR."_s;
    // The left join gives NULL for a warehouse without rows, and NULL in the subtraction would
    // make the remainder NULL as well. With 12 in and 5 out the row shows 7; without movements it
    // shows 0.
    const auto sifirla = [&h](const QString& ad) {
        return u"#CASE_WHEN "_s + h + ad + u" IS NULL #THEN 0.0 #ELSE "_s + h + ad + u" #END"_s;
    };
    return u"SELECT tblDEPO.DEPOID, tblDEPO.DEPOADI, "_s + sifirla(u"GIR"_s) + u" AS CALC_GIRENSTOKMIK, "_s
        + sifirla(u"CIK"_s) + u" AS CALC_CIKANSTOKMIK, "_s + sifirla(u"GIR"_s) + u"-"_s + sifirla(u"CIK"_s)
        + u" AS HSB_KALANMIK\r\nFROM "_s + p
        + u"DEPOTANIM AS tblDEPO LEFT JOIN (SELECT DEPOID, SUM(CALC_GIRENSTOKMIK) AS GIR, "_s
          u"SUM(CALC_CIKANSTOKMIK) AS CIK FROM "_s
        + p + u"CARIHAREKET WHERE STOKID=? AND "_s + fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar::DepoDagilimi, {})
        + u"GROUP BY DEPOID) AS tblDEPOHAR ON tblDEPOHAR.DEPOID=tblDEPO.DEPOID\r\nORDER BY tblDEPO.DEPOID"_s;
}

bool fnk_DepoDagilimiAc(db::Dataset& d, int stokId)
{
    d.close();
    // Drops the connection of an earlier opening, so the query runs on the main connection of the
    // moment.
    d.setConnection(nullptr);
    d.setSql(fnk_DepoDagilimiSorgusu());
    d.setParams({ stokId });
    return TFonkDB::fnk_tblOPEN(d);
}

QStringList fnk_KdvDahilSecimleri()
{
    return { u"Hiçbirşey Yapma"_s, u"KDV Dahil Yap"_s, u"KDV Hariç Yap"_s };
}

QString fnk_StokTopluGuncellemeHatasi(const TStokTopluGuncelleme& g)
{
    // The percentages count only while yuzdeArttir is on. Exactly -100 is accepted and brings a
    // price to 0: 50 + 50 * -100 / 100 = 0.
    if (g.yuzdeArttir && (g.alisYuzde < -100 || g.satisYuzde < -100 || g.perkYuzde < -100))
        return u"Fiyat değişim oranı -100'den küçük olamaz: fiyatlar eksiye düşer.\rOranları -100 veya üzeri girin."_s;
    return {};
}

namespace {

// The SET part of one card's update and its bound values; empty when nothing changes.
QString setKismi(const TStokTopluGuncelleme& g, QVariantList& params)
{
    // Each "?" added to the text must have its value appended to params at the same moment,
    // because the values are bound by position. The VAT marks are written as literals and bind
    // nothing.
    QStringList atamalar;
    const auto kdv = [&](TKdvDahilSecimi secim, const QString& kolon) {
        if (secim == TKdvDahilSecimi::KdvDahilYap)
            atamalar << kolon + u"=True"_s;
        else if (secim == TKdvDahilSecimi::KdvHaricYap)
            atamalar << kolon + u"=False"_s;
    };
    kdv(g.alisKdv, u"KDVDAHILALISFIYAT"_s);
    kdv(g.satisKdv, u"KDVDAHILSATISFIYAT"_s);
    kdv(g.perkKdv, u"KDVDAHILPERKSATISFIYAT"_s);
    if (g.yuzdeArttir) {
        const auto fiyat = [&](double yuzde, const QString& kolon) {
            if (yuzde == 0)
                return;
            // The new price is computed by the database from each card's own stored price: 200
            // with 10 percent becomes 200 + 200 * 10 / 100.0 = 220.
            atamalar << kolon + u"="_s + kolon + u"+"_s + kolon + u"*?/100.0"_s;
            params << yuzde;
        };
        fiyat(g.alisYuzde, u"ALISFIYAT1"_s);
        fiyat(g.satisYuzde, u"SATISFIYAT1"_s);
        fiyat(g.perkYuzde, u"PERK_SATISFIYAT"_s);
    }
    if (g.kdvOran != 0) {
        atamalar << u"KDVORAN=?"_s;
        params << g.kdvOran;
    }
    return atamalar.join(u", "_s);
}

} // namespace

bool fnk_StokTopluGuncelle(
    const TStokTopluGuncelleme& g, const QList<int>& stokIdler, const std::function<void()>& yazmadan)
{
    // Refused settings stop here, before a question is asked or a row is touched.
    if (const QString hata = fnk_StokTopluGuncellemeHatasi(g); !hata.isEmpty()) {
        Dialogs::message(hata);
        return false;
    }
    const QStringList evetHayir { u"Evet"_s, u"Hayır"_s };
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"ÖNEMLİ UYARI! Bu yaptığınız işlem listelenen stokları günceller\r"
                                              "Seçilen kriterlere göre fiyatlar, kdv durumları.\r"
                                              "Yapılan değişikliğin geri alınması mümkün değildir."_s,
            DlgType::Warning, evetHayir)))
        return false;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"Listelenen Stok Kartlarını güncellemek istiyor musunuz.\r"
                                              "Seçilen kriterlere göre fiyatlar, kdv durumları.\r"
                                              "Yapılan değişikliğin geri alınması mümkün değildir."_s,
            DlgType::Warning, evetHayir)))
        return false;

    QVariantList degerler;
    const QString set = setKismi(g, degerler);
    // Translated once: every card runs the one prepared statement with its own id.
    const QString sql = set.isEmpty()
        ? QString()
        : TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET "_s + set + u" WHERE STOKID=?"_s);
    if (yazmadan)
        yazmadan();
    const bool yazildi = fnk_TekIslemde(
        [&] {
            // This still counts as success, so the closing message appears although no statement
            // ran.
            if (sql.isEmpty())
                return true; // every choice at its default: the cards stay as they are
            db::Connection& c = *frmData().Bagla_AdoMainConnect();
            QVariantList params = degerler;
            // Reserves the last slot for the card id, since WHERE STOKID=? follows the SET part. A
            // purchase rise of 10 with VAT 20 binds 10, 20, id, and only the last value changes
            // from card to card.
            params << 0;
            for (int id : stokIdler) {
                params.last() = id;
                c.exec(sql, params);
            }
            return true;
        },
        u"Stok kartları güncellenemedi. Hiçbir kartta değişiklik yapılmadı."_s);
    if (yazildi)
        Dialogs::message(u"İşlem Tamamlandı"_s);
    return yazildi;
}
