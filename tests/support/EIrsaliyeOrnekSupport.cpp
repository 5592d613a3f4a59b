/*
 * Builds stored despatch notes for tests by driving the program's header, line, shipment and
 * carrier routines, while company, account and stock cards are inserted directly with SQL. A note
 * is made in a fixed order: storing the header yields the IRSALIYEID, the lines are added under
 * it, and the shipment row is filled last. The steps share nothing but that id and the shared
 * connection, as each opens its own dataset. A refusal by a checked routine ends the run with an
 * exception instead of returning an id.
 */
#include "support/EIrsaliyeOrnekSupport.h"

#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QVariantMap>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a routine's refusal into an exception naming the step, such as "despatch fixture: line
// store", so that no later step works on a half-made note.
void gerekli_EIrsaliyeOrnek(bool tamam, const char* adim)
{
    if (!tamam)
        throw std::runtime_error(std::string("despatch fixture: ") + adim);
}

// Table and column names are joined into the SQL text and only the values are bound, so pass fixed
// names. QVariantMap keeps its keys sorted and keys() and values() follow the same order, which is
// what pairs each column with its placeholder.
int satirEkle_EIrsaliyeOrnek(const QString& tablo, const QVariantMap& kolonlar)
{
    QStringList yerler;
    for (qsizetype i = 0; i < kolonlar.size(); ++i)
        yerler << u"?"_s;
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    c.exec(
        u"INSERT INTO "_s + tablo + u" ("_s + kolonlar.keys().join(u',') + u") VALUES ("_s + yerler.join(u',') + u")"_s,
        kolonlar.values());
    // Must directly follow the insert: another insert on this shared connection would change the
    // id.
    return int(c.lastInsertId());
}

// Assigns in the map's key order, not in the order written at the call, so no column may rely on
// another being set first. The row must already be in append or edit state.
void ata_EIrsaliyeOrnek(db::RowSet& r, const QVariantMap& degerler)
{
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        r.fieldByName(it.key())->setValue(it.value());
}

// A stored outgoing note of the account with the header columns given; its id.
int baslik_EIrsaliyeOrnek(const QVariantMap& sutunlar)
{
    // The account comes first because the header defaults are given its id. It takes only the
    // title and tax number from the header columns.
    const int cari = satirEkle_EIrsaliyeOrnek(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, sutunlar.value(u"UNVAN"_s) }, { u"VERGINO"_s, sutunlar.value(u"VERGINO"_s) } });
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, 0);
    b.append();
    fnk_IrsaliyeBaslikVarsayilanlari(b, 0, cari, 1, u"MERKEZ DEPO"_s);
    // Comes after the defaults so that the given columns overwrite them; columns not given keep
    // their default.
    ata_EIrsaliyeOrnek(b, sutunlar);
    gerekli_EIrsaliyeOrnek(fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s), "header");
    return b.fieldByName(u"IRSALIYEID"_s)->asInteger();
}

// A line of the item through the posting core, then its quantity and price as typed.
void kalem_EIrsaliyeOrnek(int irsaliyeId, int stokId, double miktar, double fiyat)
{
    db::Dataset b;
    fnk_IrsaliyeBaslikAc(b, irsaliyeId);
    const int id = fnk_IrsaliyeKalemEkleStokId(b, stokId);
    gerekli_EIrsaliyeOrnek(id > 0, "line");
    // The new line is stored already, so it is found again by its CARIHAREKETID among the note's
    // lines and then edited.
    db::Dataset k;
    fnk_IrsaliyeKalemleriAc(k, irsaliyeId);
    gerekli_EIrsaliyeOrnek(k.locate(u"CARIHAREKETID"_s, id), "line lookup");
    k.edit();
    // Quantity and price each go into both of their columns, so the pairs agree; the price is
    // entered as excluding VAT.
    ata_EIrsaliyeOrnek(k,
        { { u"MIKTAR"_s, miktar }, { u"MIKTAR2"_s, miktar }, { u"BFIYAT"_s, fiyat }, { u"BFIYAT2"_s, fiyat },
            { u"KDVDAHIL"_s, false } });
    gerekli_EIrsaliyeOrnek(fnk_IrsaliyeKalemKaydet(k), "line store");
}

// The barcode is derived from the code: "UN-25" gives "869UN-25".
int stok_EIrsaliyeOrnek(
    const QString& kod, const QString& ad, const QString& birim, const QString& birimKodu, double kdv)
{
    return satirEkle_EIrsaliyeOrnek(AktifTabloOnEki + u"StokKart"_s,
        { { u"STOKKODUTXT"_s, kod }, { u"BARKOD"_s, u"869"_s + kod }, { u"STOKADI"_s, ad }, { u"STOKBIRIM"_s, birim },
            { u"STOKBIRIMKODU"_s, birimKodu }, { u"KDVORAN"_s, kdv } });
}

// The shipment row as the panel stores it.
void gonderi_EIrsaliyeOrnek(int irsaliyeId, const QVariantMap& sutunlar)
{
    db::Dataset g;
    fnk_GonderiKaydiAc(g, irsaliyeId);
    g.edit();
    ata_EIrsaliyeOrnek(g, sutunlar);
    gerekli_EIrsaliyeOrnek(fnk_GonderiKaydet(g, irsaliyeId), "shipment");
}

} // namespace

// The card is read back by its new id, which makes it the active company. Each call adds another
// card and switches to it.
void fnk_OrnekSirketAc(const QString& vergiNo, const QString& adiSoyadi)
{
    const int id = satirEkle_EIrsaliyeOrnek(SistemTabloOnEki + u"SIRKETKARTI"_s,
        { { u"SIRKETADI"_s, u"Örnek Gıda Ticaret Ltd. Şti."_s }, { u"ADISOYADI"_s, adiSoyadi },
            { u"ADRES1"_s, u"Atatürk Cad. No: 12 & 14"_s }, { u"ILCE1"_s, u"Konak"_s }, { u"SEHIR1"_s, u"İzmir"_s },
            { u"VERGIDAIRESI"_s, u"Kordon"_s }, { u"VERGINO"_s, vergiNo } });
    TFonkDB::fnk_rsDataSQL(
        frmData().AktifSirket, u"SELECT * FROM "_s + SistemTabloOnEki + u"SIRKETKARTI WHERE SIRKETID=?"_s, { id });
}

int fnk_TamIrsaliyeOrnegi(int satirSayisi, const QString& paraBirimi)
{
    const int id = baslik_EIrsaliyeOrnek({ { u"EVRAKNO"_s, u"IRS-000123"_s },
        { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(0, 0)) }, { u"UNVAN"_s, u"Ege Gıda Pazarlama A.Ş."_s },
        { u"ADRES1"_s, u"Kordon Boyu 1"_s }, { u"ILCE1"_s, u"Konak"_s }, { u"SEHIR1"_s, u"İzmir"_s },
        { u"POSTAKODU"_s, u"35220"_s }, { u"VERGINO"_s, u"9876543210"_s }, { u"VERGIDAIRESI"_s, u"Karşıyaka"_s },
        { u"EFATURA_ETTN"_s, kTamIrsaliyeEttn }, { u"PARABIRIMID"_s, paraBirimi },
        { u"PARABIRIM_DOVIZKURU"_s, paraBirimi == u"TRY"_s ? 1.0 : 32.5 } });
    const int un = stok_EIrsaliyeOrnek(u"UN-25"_s, u"Tam Buğday Unu 25 kg"_s, u"KG"_s, u"KGM"_s, 1);
    const int seker = stok_EIrsaliyeOrnek(u"SK-50"_s, u"Toz Şeker <50 kg>"_s, u"ADET"_s, u"C62"_s, 10);
    // Even indexes take flour and odd ones sugar, so 3 lines give flour, sugar, flour, and 0 gives
    // a note without lines. A flour line comes to 12.5 x 32.45678 = 405.70975, which has more
    // decimals than a money amount shows.
    for (int i = 0; i < satirSayisi; ++i) {
        if (i % 2 == 0)
            kalem_EIrsaliyeOrnek(id, un, 12.5, 32.45678);
        else
            kalem_EIrsaliyeOrnek(id, seker, 3, 1250);
    }
    gonderi_EIrsaliyeOrnek(id,
        { { u"AYRITESLIMATADRESIKULLAN"_s, true }, { u"DELIVERYADDRESS_ADRES"_s, u"Depo Kapısı 3"_s },
            { u"DELIVERYADDRESS_ILCE"_s, u"Bornova"_s }, { u"DELIVERYADDRESS_SEHIR"_s, u"İzmir"_s },
            { u"DELIVERYADDRESS_POSTAKODU"_s, u"35040"_s },
            { u"ACTUALDESPATCHDATE"_s, QDateTime(QDate(2026, 3, 10), QTime(14, 30)) } });
    // Opened anew because the helper above stored the shipment through its own dataset; the
    // carrier is copied onto that stored row.
    db::Dataset g;
    fnk_GonderiKaydiAc(g, id);
    gerekli_EIrsaliyeOrnek(
        fnk_TasiyiciKopyala(g,
            { { u"TASIYICIID"_s, 1 }, { u"SURUCU_ADI"_s, u"Mehmet Ali"_s }, { u"SURUCU_SOYADI"_s, u"Kaya"_s },
                { u"SURUCU_TCKN"_s, u"12345678901"_s }, { u"FIRMAADI"_s, u"Hızlı Nakliyat Ltd."_s },
                { u"ADRES"_s, u"Sanayi Sitesi 4"_s }, { u"SEHIR"_s, u"Manisa"_s }, { u"ILCE"_s, u"Yunusemre"_s },
                { u"VERGINO"_s, u"5556667778"_s }, { u"POSTAKODU"_s, u"45030"_s }, { u"ARAC_PLAKASI"_s, u"35ABC123"_s },
                { u"DORSE_PLAKASI"_s, u"35DR4567"_s } }),
        "carrier");
    return id;
}

int fnk_SadeIrsaliyeOrnegi()
{
    // No currency or rate is given, so whatever the header defaults set stays in place.
    const int id = baslik_EIrsaliyeOrnek({ { u"EVRAKNO"_s, u"IRS-000124"_s },
        { u"TARIH"_s, QDateTime(QDate(2026, 3, 11), QTime(0, 0)) }, { u"UNVAN"_s, u"Ayşe Nur Demir"_s },
        { u"ADRES1"_s, u"Gül Sok. 5"_s }, { u"ILCE1"_s, u"Çankaya"_s }, { u"SEHIR1"_s, u"Ankara"_s },
        { u"POSTAKODU"_s, u"06680"_s }, { u"VERGINO"_s, u"10000000146"_s }, { u"EFATURA_ETTN"_s, kSadeIrsaliyeEttn } });
    kalem_EIrsaliyeOrnek(id, stok_EIrsaliyeOrnek(u"YG-5"_s, u"Zeytinyağı 5 lt"_s, u"ADET"_s, u"C62"_s, 1), 1, 450);
    // The driver's name and id are written straight to the shipment row here; the carrier copy is
    // not used.
    gonderi_EIrsaliyeOrnek(id,
        { { u"ACTUALDESPATCHDATE"_s, QDateTime(QDate(2026, 3, 11), QTime(9, 5)) },
            { u"DRIVERPERSON_FIRSTNAME"_s, u"Kemal"_s }, { u"DRIVERPERSON_FAMILYNAME"_s, u"Yurt"_s },
            { u"DRIVERPERSON_NATIONALITYID"_s, u"10000000078"_s } });
    return id;
}
