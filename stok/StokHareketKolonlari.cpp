/*
 * Names the stock movement columns from one table keyed by field name, and uses the same table to
 * decide which of them a user may bring into view. Each column of the grid is looked up: with a
 * caption it is offered under that name, without one it is taken out of the chooser. The list of
 * the calling screen is applied last, so its order and captions win. The table is built on first
 * use and only read afterwards.
 */
#include "stok/StokHareketKolonlari.h"

#include "platform/ui/DataGrid.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys are compared with letter case, so an entry has to be spelled as the grid's field is:
// HSB_NetTutar would not be found as HSB_NETTUTAR. A misspelled key raises no error; the column
// just disappears from the chooser.
const QHash<QString, QString>& basliklar()
{
    // The lambda runs once, on the first call, so that the numbered families can be added before
    // the table becomes const.
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> b {
            { u"ISLEMKODU"_s, u"İŞLEM TÜRÜ"_s },
            { u"TARIH"_s, u"TARİH"_s },
            { u"EVRAKNO"_s, u"EVRAK NO"_s },
            { u"STOKADI"_s, u"STOK ADI"_s },
            { u"STOKKODUTXT"_s, u"STOK KODU"_s },
            { u"BARKOD"_s, u"BARKOD"_s },
            { u"UNVAN"_s, u"CARİ UNVAN"_s },
            { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s },
            { u"MIKTAR2"_s, u"MİKTAR"_s },
            { u"STOKBIRIM2"_s, u"BİRİM"_s },
            { u"BFIYAT2"_s, u"BİRİM FİYAT"_s },
            { u"PARABIRIMID"_s, u"PB"_s },
            { u"HSB_NetTutar"_s, u"NET TUTAR"_s },
            { u"DEPOADI"_s, u"DEPO ADI"_s },
            { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
            { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s },
            { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s },
            { u"KDVDAHIL"_s, u"KDV Dahil"_s },
            { u"KDVORAN"_s, u"KDV %"_s },
            { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s },
            { u"ISKORAN1"_s, u"İSK1 %"_s },
            { u"HSB_KalemIskToplamTutar"_s, u"İSKONTO TUTAR"_s },
            { u"HSB_AraToplam_KDVHaric"_s, u"ARA TOPLAM"_s },
            { u"CALC_GIRENSTOKMIK"_s, u"GİREN MİKTAR"_s },
            { u"CALC_CIKANSTOKMIK"_s, u"ÇIKAN MİKTAR"_s },
            { u"CALC_GIRENSTOKTUTAR"_s, u"GİREN TUTAR"_s },
            { u"CALC_CIKANSTOKTUTAR"_s, u"ÇIKAN TUTAR"_s },
            { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s },
            { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s },
            { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s },
            { u"STOKBIRIMKODU2"_s, u"2.Birim Kodu"_s },
            { u"STOKBIRIM2_KATSAYI"_s, u"Birim Katsayı"_s },
            { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"Birim İşlem"_s },
            { u"TEVKIFATKULLAN"_s, u"Tevkifat"_s },
            { u"TEVKIFAT_KODU"_s, u"Tevkifat Kodu"_s },
            { u"TEVKIFATACIKLAMA"_s, u"Tevkifat Açıklama"_s },
            { u"TEVKIFATPAYORAN"_s, u"Tevkifat Pay"_s },
            { u"TEVKIFATPAYDAORAN"_s, u"Tevkifat Payda"_s },
            { u"HSB_TevkifatTutar"_s, u"Tevkifat Tutarı"_s },
            { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN/ADI"_s },
            { u"JNCR_CHKODUTXT"_s, u"CARİ- CARİ KODU"_s },
            { u"JNCR_ADRES1"_s, u"CARİ- ADRES"_s },
            { u"JNCR_SEHIR1"_s, u"CARİ- ŞEHİR"_s },
            { u"JNCR_ILCE1"_s, u"CARİ- İLÇE"_s },
            { u"JNCR_VERGIDAIRESI"_s, u"CARİ- VERGİ D."_s },
            { u"JNCR_VERGINO"_s, u"CARİ- VERGİ NO"_s },
            { u"JNCR_TCKIMLIK"_s, u"CARİ- TC KİMLİK"_s },
            { u"JNCR_EPOSTA"_s, u"CARİ- E-POSTA"_s },
            { u"JNCR_EKACIKLAMA"_s, u"CARİ- EK AÇIKLAMA"_s },
            { u"JNSTK_BARKOD"_s, u"STOK- BARKOD"_s },
            { u"JNSTK_STOKBIRIM"_s, u"STOK- STOK BIRIM"_s },
            { u"JNSTK_ACIKLAMA"_s, u"STOK- ACIKLAMA"_s },
            { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s },
        };
        // Fields that differ by a final digit are generated, the digit going into both key and
        // caption: i = 2 gives JNCR_TEL2 with "CARİ- TEL2".
        for (int i = 1; i <= 4; ++i)
            b.insert(u"JNCR_TEL"_s + QString::number(i), u"CARİ- TEL"_s + QString::number(i));
        for (int i = 1; i <= 3; ++i) {
            b.insert(u"JNCR_OZELKOD"_s + QString::number(i), u"CARİ- ÖZEL KOD"_s + QString::number(i));
            b.insert(u"JNSTK_OZELKOD"_s + QString::number(i), u"STOK- OZELKOD"_s + QString::number(i));
        }
        for (int i = 1; i <= 5; ++i)
            b.insert(u"JNSTK_EKALAN"_s + QString::number(i), u"STOK- EKALAN"_s + QString::number(i));
        return b;
    }();
    return h;
}

} // namespace

// value() returns an empty text for an unknown field and adds nothing to the table; that empty
// text is the sign for "not offered" used below.
QString fnk_StokHareketBasligi(const QString& alan)
{
    return basliklar().value(alan);
}

void fnk_StokHareketKolonlariniKur(ui::DataGrid* g, const QList<TGridKolonu>& gorunenler)
{
    // Only the columns the grid has at this moment are visited, so the dataset's fields must be
    // there before the call.
    for (const QString& f : g->columnFields()) {
        const QString b = fnk_StokHareketBasligi(f);
        g->setColumnCustomizable(f, !b.isEmpty());
        if (!b.isEmpty())
            g->setColumnCaption(f, b);
    }
    // Has to follow the loop. For example CALC_GIRENSTOKMIK is captioned "GİREN MİKTAR" above, and
    // the history window's list then gives it the shorter "GİREN MİK.". A screen's own column such
    // as "KALAN MİK" is not in the table, so it stays out of the chooser and is shown through this
    // list.
    fnk_GridKolonlariniKur(g, gorunenler);
}
