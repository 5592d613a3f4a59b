// The rules of the cheque and note due lists and movement reports: see CekSenetListeKurallari.h.
#include "ceksenet/CekSenetListeKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

const TCekSenetListeTuru& fnk_CekSenetListeTuru(int hareketTuru, bool hareketRaporu)
{
    static const QStringList senetTurleri { u"TÜM KAYITLAR"_s, u"BORÇ SENETLERİ"_s, u"ALACAK SENETLERİ"_s };
    static const QStringList cekTurleri { u"TÜM KAYITLAR"_s, u"VERİLEN ÇEKLER (B)"_s, u"ALINAN ÇEKLER (A)"_s };
    static const TCekSenetListeTuru turler[] = {
        { 4, false, u"frmSenetTahsilOdemeList"_s, u"Ödenecek Senetler"_s, u"  Ödenecek Senetler"_s, QString(),
            u"  DÜZELT  "_s, senetTurleri,
            { { u"1. Senet Ödeme Listesi "_s, u"ceksenet/senet-odeneceklist1.fr3"_s },
                { u"2. Senet Ödeme Listesi "_s, u"ceksenet/senet-odeneceklist2.fr3"_s } },
            u"snt_odeneceklist"_s, u"senet-odeneceklist1.ini"_s },
        { 5, false, u"frmCekTahsilOdemeList"_s, u"Ödenecek Çekler"_s, u"  Ödenecek Çekler"_s, QString(),
            u"  DÜZELT  "_s, cekTurleri,
            { { u"1. Çek Ödeme Listesi "_s, u"ceksenet/cek-odeneceklist1.fr3"_s },
                { u"2. Çek Ödeme Listesi "_s, u"ceksenet/cek-odeneceklist2.fr3"_s } },
            u"cek_odeneceklist"_s, u"cek-odeneceklist1.ini"_s },
        { 4, true, u"frmSenetHareketRapor1"_s, u"Senet Hareket Raporları"_s, u" Senet Hareket Raporları"_s,
            u"Senet Hareketleri"_s, u"DÜZELT"_s, senetTurleri,
            { { u"1. Senet Hareket Raporu"_s, u"ceksenet/toplusnt-senethareket-yatay1.fr3"_s },
                { u"2. Senet Hareket Raporu"_s, u"ceksenet/toplusnt-senethareket-yatay2.fr3"_s } },
            u"snt_snttopluhar"_s, u"senet-hareketrapor1.ini"_s },
        { 5, true, u"frmCekHareketRapor1"_s, u"Çek Hareket Raporları"_s, u"Çek Hareket Raporları"_s,
            u"Çek Hareketleri"_s, u"DÜZELT"_s, cekTurleri,
            { { u"1. Çek Hareket Raporu"_s, u"ceksenet/toplucek-cekhareket-yatay1.fr3"_s },
                { u"2. Çek Hareket Raporu"_s, u"ceksenet/toplucek-cekhareket-yatay2.fr3"_s } },
            u"cek_cektopluhar"_s, u"cek-hareketrapor1.ini"_s },
    };
    // The index is the kind (0 or 1) plus 2 for a movement report, so (5, true) gives 1 + 2 = 3,
    // the cheque report. The order of the rows above must stay list 4, list 5, report 4, report 5.
    // A kind other than 5 takes a note row.
    return turler[(hareketTuru == 5 ? 1 : 0) + (hareketRaporu ? 2 : 0)];
}

int fnk_VadeKalanGun(const QDate& vade, const QDate& bugun)
{
    // QDate::daysTo counts from its own object to the argument: with today the 12th and a due date
    // on the 10th the result is -2. Swapping the two would turn overdue papers into future ones.
    return int(bugun.daysTo(vade));
}

QString fnk_VadeDurumMetni(int kalanGun)
{
    // The sign is dropped for the overdue text, so -3 reads "3 GECİKTİ".
    return kalanGun < 0 ? QString::number(-kalanGun) + u" GECİKTİ"_s : QString::number(kalanGun) + u" GÜN KALDI"_s;
}

TCekSenetRenk fnk_VadeRengi(int kalanGun)
{
    if (kalanGun < 0)
        return TCekSenetRenk::Kirmizi;
    // The limit is exclusive: 0 to 14 days are yellow, 15 has no colour.
    return kalanGun < 15 ? TCekSenetRenk::Sari : TCekSenetRenk::Yok;
}

QString fnk_OdemeSekliMetni(int odemeKodu)
{
    switch (odemeKodu) {
    case 1:
        return u"NAKİT"_s;
    case 2:
        return u"BANKA"_s;
    case 3:
        return u"POS"_s;
    case 10:
        return u"CİRO"_s;
    default:
        // An unlisted code reads as portfolio too, and fnk_OdemeSekliRengi falls back to red in
        // the same way.
        return u"PORTFÖY"_s;
    }
}

TCekSenetRenk fnk_OdemeSekliRengi(int odemeKodu)
{
    if (odemeKodu >= 1 && odemeKodu <= 3)
        return TCekSenetRenk::Yesil;
    return odemeKodu == 10 ? TCekSenetRenk::Sari : TCekSenetRenk::Kirmizi;
}

TCekSenetRenk fnk_VadeDurumRengi(int odemeKodu, int kalanGun)
{
    // The state is tested first because a settled paper carries 0 in CALC_VADE_KALANGUN, which
    // fnk_VadeRengi alone would paint yellow as if it were due today.
    return odemeKodu != 0 ? TCekSenetRenk::Yesil : fnk_VadeRengi(kalanGun);
}

void fnk_CekSenetHesapAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    using veriseti::alanEkle;
    alanEkle(r, u"CALC_VADE_KALANGUN"_s, T::Integer, 0, 0, db::FieldKind::Calculated);
    alanEkle(r, u"CALC_VADEDURUM"_s, T::String, 30, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSB_ODEMESEKLI"_s, T::String, 20, 0, db::FieldKind::Calculated);
    // The handler captures nothing and works on the row set it is given, so it does not depend on
    // the lifetime of r's owner. It fills all three calculated fields on both of its paths.
    r.onCalcFields = [](db::RowSet& s) {
        const int odemeKodu = s.fieldByName(u"ODEMEKODU"_s)->asInteger();
        s.fieldByName(u"HSB_ODEMESEKLI"_s)->setValue(fnk_OdemeSekliMetni(odemeKodu));
        const db::Field* vade = s.fieldByName(u"VADETARIHI"_s);
        // A paper without a due date is caught here as well, before any subtraction; a count of 0
        // for it would otherwise read as "0 GÜN KALDI".
        if (odemeKodu != 0 || vade->isNull()) {
            s.fieldByName(u"CALC_VADE_KALANGUN"_s)->setValue(0);
            s.fieldByName(u"CALC_VADEDURUM"_s)->setValue(u"-"_s);
            return;
        }
        // The date() call drops the time of day, which keeps the count in whole calendar days.
        const int gun = fnk_VadeKalanGun(vade->asDateTime().date(), QDate::currentDate());
        s.fieldByName(u"CALC_VADE_KALANGUN"_s)->setValue(gun);
        s.fieldByName(u"CALC_VADEDURUM"_s)->setValue(fnk_VadeDurumMetni(gun));
    };
}

namespace {

// Translates the screen's search into the one for the lists of all movements; both statements
// start from it, and the due list then overrides parts of it.
TTopluHareketArama topluArama(int hareketTuru, const TCekSenetArama& a)
{
    TTopluHareketArama t;
    t.aramaMetni = a.aramaMetni;
    t.unvanAra = a.unvanAra;
    t.evrakNoAra = a.evrakNoAra;
    t.aciklamaAra = a.aciklamaAra;
    t.paraBirimi = a.paraBirimi;
    t.islemTuru = a.islemTuru;
    t.kayitTarihi = a.kayitTarihi;
    t.ikinciTarih = a.vadeTarihi; // the account list's second range is on VADETARIHI
    t.cariler = a.cariler;
    t.odemeKodu = a.odemeKodu;
    t.sonucSayisi = a.sonucSayisi;
    t.modulSec = true;
    // A single module number holds the search to one kind. As in fnk_CekSenetListeTuru, anything
    // but 5 counts as notes, so the screen and its rows agree.
    t.moduller = { hareketTuru == 5 ? 5 : 4 };
    return t;
}

// The title of the endorsement's counter row; NULL (so the whole text is empty) when none.
const QString kCiroUnvani = u"'CİRO: '+(select TOP 1 UNVAN FROM "_s + u"%1CARIHAREKET "_s
    + u"WHERE CIROANAHAREKETID=tblMAIN.CARIHAREKETID AND SILINDI<>#True ) AS sum_CIRO_UNVAN"_s;

bool ac(db::Dataset& d, const TSorgu& q)
{
    // In-place edits are off in these lists; the base table keeps the grid's writes on the journal.
    d.setBaseTable(AktifTabloOnEki + u"CARIHAREKET"_s);
    return veriseti::ac(d, q);
}

} // namespace

void fnk_VadeListeAlanlariKur(db::RowSet& r)
{
    fnk_TopluHareketAlanlariKur(r);
    fnk_CekSenetHesapAlanlariKur(r);
}

TSorgu fnk_VadeListeSorgusu(const QString& kolonListesi, int hareketTuru, const TCekSenetArama& a)
{
    TTopluHareketArama t = topluArama(hareketTuru, a);
    // Overrides the state copied from the search, whose default of -1 would let settled and
    // endorsed papers in.
    t.odemeKodu = 0; // in portfolio
    // A counter row is the endorsee's claim on a paper passed on, not a paper of ours to settle.
    t.ciroKarsiHaric = true;
    // Lifts the row limit, so the sonucSayisi copied by topluArama does not cut the list short and
    // every open paper is shown.
    t.sinirsiz = true;
    // The row id as second key gives papers due on the same day a fixed order from one reload to
    // the next.
    t.siralama = u"tblMAIN.VADETARIHI, tblMAIN.CARIHAREKETID"_s;
    return fnk_TopluHareketSorgusu(kolonListesi, TTopluListe::CariHareket, t);
}

bool fnk_VadeListeAc(db::Dataset& d, int hareketTuru, const TCekSenetArama& a)
{
    // The select list is generated from the dataset's own fields, so fnk_VadeListeAlanlariKur must
    // have run on d before this call.
    return ac(d, fnk_VadeListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), hareketTuru, a));
}

void fnk_HareketRaporAlanlariKur(db::RowSet& r)
{
    // Not in the generated select list: the statement writes its own expression for it.
    veriseti::alanEkle(r, u"sum_CIRO_UNVAN"_s, db::FieldType::String, 255, 1);
    fnk_VadeListeAlanlariKur(r);
}

TSorgu fnk_HareketRaporSorgusu(const QString& kolonListesi, int hareketTuru, const TCekSenetArama& a)
{
    // The endorsement expression goes in front of the generated columns, and its alias matches the
    // field added in fnk_HareketRaporAlanlariKur. The table prefix is filled in at each call, so
    // the statement follows the prefix active at that moment.
    return fnk_TopluHareketSorgusu(kCiroUnvani.arg(AktifTabloOnEki) + u",   "_s + kolonListesi,
        TTopluListe::CariHareket, topluArama(hareketTuru, a));
}

bool fnk_HareketRaporAc(db::Dataset& d, int hareketTuru, const TCekSenetArama& a)
{
    return ac(d, fnk_HareketRaporSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), hareketTuru, a));
}
