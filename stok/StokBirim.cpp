#include "stok/StokBirim.h"

#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/MemDataset.h"

using namespace Qt::Literals::StringLiterals;

void fnk_BirimListesiAlanlariKur(db::MemDataset& liste)
{
    liste.addField(u"STOK_EKBIRIMID"_s, db::FieldType::Integer);
    liste.addField(u"STOKBIRIM"_s, db::FieldType::String, 50);
    liste.addField(u"STOKBIRIMKODU"_s, db::FieldType::String, 50);
    liste.addField(u"KATSAYI_ISLEMKODU"_s, db::FieldType::String, 10);
    liste.addField(u"KATSAYI"_s, db::FieldType::Float);
}

void fnk_BirimListesiDoldur(db::MemDataset& liste, int stokId)
{
    liste.createDataSet();
    for (const TStokBirimi& b : fnk_StokBirimleri(stokId)) {
        liste.append();
        liste.fieldByName(u"STOK_EKBIRIMID"_s)->setValue(b.ekBirimId);
        liste.fieldByName(u"STOKBIRIM"_s)->setValue(b.birim);
        liste.fieldByName(u"STOKBIRIMKODU"_s)->setValue(b.birimKodu);
        liste.fieldByName(u"KATSAYI_ISLEMKODU"_s)->setValue(b.islem);
        liste.fieldByName(u"KATSAYI"_s)->setValue(b.katsayi);
        liste.post();
    }
}

TStokBirimi fnk_BirimListesiSatiri(const db::RowSet& liste, int sira)
{
    const auto deger = [&liste, sira](const QString& a) { return liste.valueAt(sira, liste.fieldIndex(a)); };
    return { deger(u"STOK_EKBIRIMID"_s).toInt(), deger(u"STOKBIRIM"_s).toString(),
        deger(u"STOKBIRIMKODU"_s).toString(), deger(u"KATSAYI_ISLEMKODU"_s).toString(),
        deger(u"KATSAYI"_s).toDouble() };
}

QList<TStokBirimi> fnk_StokBirimleri(int stokId)
{
    QList<TStokBirimi> birimler;
    const SqlSonuc kart = TFonkDB::fnk_ExecSQLf(
        u"SELECT STOKBIRIM, STOKBIRIMKODU FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { stokId });
    if (kart.isEmpty())
        return birimler;
    TStokBirimi temel;
    temel.birim = kart.value(0, u"STOKBIRIM"_s).toString();
    temel.birimKodu = kart.value(0, u"STOKBIRIMKODU"_s).toString();
    birimler << temel;

    const SqlSonuc ek = TFonkDB::fnk_ExecSQLf(u"SELECT STOK_EKBIRIMID, STOKBIRIM, STOKBIRIMKODU, KATSAYI_ISLEMKODU, "_s
                                              u"KATSAYI FROM "_s
            + AktifTabloOnEki + u"StokKart_EKBIRIMLER WHERE BAGLI_STOKID=? AND SILINDI=#False ORDER BY STOK_EKBIRIMID"_s,
        { stokId });
    for (int i = 0; i < int(ek.rows.size()); ++i) {
        TStokBirimi b;
        b.ekBirimId = ek.value(i, u"STOK_EKBIRIMID"_s).toInt();
        b.birim = ek.value(i, u"STOKBIRIM"_s).toString();
        b.birimKodu = ek.value(i, u"STOKBIRIMKODU"_s).toString();
        b.islem = ek.value(i, u"KATSAYI_ISLEMKODU"_s).toString();
        b.katsayi = ek.value(i, u"KATSAYI"_s).toDouble();
        birimler << b;
    }
    return birimler;
}

QString fnk_BirimBilgi(const QString& birim, const QString& islem, double katsayi, const QString& temelBirim)
{
    return u"1 "_s + birim + u" = "_s + islem + u' ' + formatGeneral(katsayi) + u' ' + temelBirim;
}

QString fnk_KatsayiKontrol(double katsayi)
{
    // NaN fails the comparison too.
    if (!(katsayi > 0))
        return u"Katsayı 0'dan büyük olmalıdır."_s;
    return {};
}

namespace {

void duzenleStokBirim(db::RowSet& r)
{
    if (r.state() != db::RowSet::State::Edit && r.state() != db::RowSet::State::Insert)
        r.edit();
}

double sayiStokBirim(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// One pair's quantity and price from the other pair's, by the row's unit.
using Cevirici = double (*)(double, const QString&, double);
void cevir(db::RowSet& r, const QString& kaynak, const QString& hedef, Cevirici miktar, Cevirici fiyat)
{
    duzenleStokBirim(r);
    const db::Field* islemAlani = r.findField(u"STOKBIRIM2_KATSAYIISLEMKODU"_s);
    const QString islem = islemAlani && !islemAlani->isNull() ? islemAlani->asString() : QString();
    const double katsayi = sayiStokBirim(r, u"STOKBIRIM2_KATSAYI"_s);
    r.fieldByName(u"MIKTAR"_s + hedef)->setValue(miktar(sayiStokBirim(r, u"MIKTAR"_s + kaynak), islem, katsayi));
    r.fieldByName(u"BFIYAT"_s + hedef)->setValue(fiyat(sayiStokBirim(r, u"BFIYAT"_s + kaynak), islem, katsayi));
}

} // namespace

QString fnk_SatirBirimSec(db::RowSet& satir, const TStokBirimi& birim)
{
    if (const QString hata = fnk_KatsayiKontrol(birim.katsayi); !hata.isEmpty())
        return u"\""_s + birim.birim + u"\" biriminin katsayısı geçersiz: "_s + formatGeneral(birim.katsayi)
            + u". "_s + hata;
    duzenleStokBirim(satir);
    satir.fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->setValue(birim.ekBirimId);
    satir.fieldByName(u"STOKBIRIM2"_s)->setValue(birim.birim);
    satir.fieldByName(u"STOKBIRIMKODU2"_s)->setValue(birim.birimKodu);
    satir.fieldByName(u"STOKBIRIM2_KATSAYIISLEMKODU"_s)->setValue(birim.islem);
    satir.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->setValue(birim.katsayi);
    // The quantity is counted in the chosen unit, the price stays the base unit's: a pack of 12
    // costs 12 pieces.
    satir.fieldByName(u"MIKTAR"_s)->setValue(
        fnk_TemelMiktar(sayiStokBirim(satir, u"MIKTAR2"_s), birim.islem, birim.katsayi));
    satir.fieldByName(u"BFIYAT2"_s)->setValue(
        fnk_BirimFiyati(sayiStokBirim(satir, u"BFIYAT"_s), birim.islem, birim.katsayi));
    return {};
}

void fnk_SatirTemeleCevir(db::RowSet& satir)
{
    cevir(satir, u"2"_s, {}, fnk_TemelMiktar, fnk_TemelFiyat);
}

void fnk_SatirGirileneCevir(db::RowSet& satir)
{
    cevir(satir, {}, u"2"_s, fnk_BirimMiktari, fnk_BirimFiyati);
}
