// The printed despatch note: see IrsaliyeYazdir.h.
#include "belge/irsaliye/IrsaliyeYazdir.h"

#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One table drives both the print menu and the choice of template: a caption's position in
// fnk_IrsaliyeYazdirMenusu is the index fnk_IrsaliyeSablonu takes, so a new entry needs one new
// row here. fnk_IrsaliyeYazdir looks up the template first, then joins the note's id with the
// description from fnk_IrsaliyeRaporTanimi and hands both to the shared document printing.
const std::pair<const char16_t*, const char16_t*> kIrsaliyeYazdirMenu[] = {
    { u"1. Ana İrsaliye Yazdır", u"fatura/ana-irsaliye-1.fr3" },
    { u"2. Ana İrsaliye Yazdır", u"fatura/ana-irsaliye-2.fr3" },
    { u"3. Ana İrsaliye Yazdır", u"fatura/ana-irsaliye-3.fr3" },
    { u"1. İrsaliye Fiş Yazdır", u"fatura/ana-irsaliye-fis1.fr3" },
    { u"2. İrsaliye Fiş Yazdır", u"fatura/ana-irsaliye-fis2.fr3" },
};

} // namespace

QStringList fnk_IrsaliyeYazdirMenusu()
{
    QStringList l;
    for (const auto& [baslik, sablon] : kIrsaliyeYazdirMenu)
        l << QString::fromUtf16(baslik);
    return l;
}

QString fnk_IrsaliyeSablonu(int menuSirasi)
{
    // With five rows, 0 to 4 are valid; -1 or 5 gives an empty name, which fnk_IrsaliyeYazdir
    // takes as nothing to print.
    if (menuSirasi < 0 || menuSirasi >= int(std::size(kIrsaliyeYazdirMenu)))
        return {};
    return QString::fromUtf16(kIrsaliyeYazdirMenu[menuSirasi].second);
}

TBelgeRaporTanimi fnk_IrsaliyeRaporTanimi()
{
    TBelgeRaporTanimi t;
    // A deleted note, a header of another movement kind or id 0 yields no row.
    t.baslikSorgusu = u"SELECT * FROM "_s + AktifTabloOnEki
        + u"IRSALIYEBASLIK WHERE IRSALIYEID<>0 AND IRSALIYEID=? AND SILINDI=False AND HAREKETTURKODU=300"_s;
    t.kalemleriAc = fnk_IrsaliyeKalemleriAc;
    t.satirKosulu = fnk_IrsaliyeKalemKosulu();
    t.toplamlar = fnk_IrsaliyeToplamlariOku;
    t.cariBakiyesi = false;
    t.irsaliyeler = false;
    // Put before the set names: with ekKumeAdi below it makes "irs_Gonderi".
    t.veriOnEki = u"irs_"_s;
    t.turAdi = [](const db::RowSet& b) { return fnk_IrsaliyeSekmeAdi(b.fieldByName(u"ISLEMKODU"_s)->asInteger()); };
    // The carrier, driver, plates and delivery address as stored; printing creates no row.
    t.ekKumeAdi = u"Gonderi"_s;
    // The table prefix is read when this function runs, while the header query took it when the
    // description was built.
    t.ekKumeAc = [](db::Dataset& g, int id) {
        TFonkDB::fnk_rsDataSQL(g,
            u"SELECT * FROM "_s + AktifTabloOnEki
                + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=? AND KAYIT_TUR_ID=0 ORDER BY IRS_GONDERI_ID"_s,
            { id });
    };
    return t;
}

void fnk_IrsaliyeYazdir(int vIrsaliyeID, int menuSirasi)
{
    const QString sablon = fnk_IrsaliyeSablonu(menuSirasi);
    if (sablon.isEmpty())
        return;
    fnk_BelgeYazdir(TFaturaRaporVerileri(vIrsaliyeID, fnk_IrsaliyeRaporTanimi()), sablon);
}
