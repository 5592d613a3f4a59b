#pragma once
// A company file with orders: a header (SIPARISBASLIK, kind 200), its lines (kind 201, tied by
// SIPARISID, their stored amounts worked out by the posting core) and invoice lines made from
// them (kind 3 with BAGLI_SIP_KALEM, the order's SIPARISID and FATURALANDI).
#include "stok/StokDbTest.h"

#include <QDate>

class SiparisTest : public StokDbTest {
protected:
    static QString siparisTablosu() { return AktifTabloOnEki + u"SIPARISBASLIK"_s; }

    // A live order of the account (islemKodu 0 received, 1 given); ek adds or overrides columns.
    static int siparisEkle(int cariId, int islemKodu = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"REF_NO"_s, u"SIP-REF"_s }, { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, 200 },
            { u"ISLEMKODU"_s, islemKodu }, { u"EVRAKNO"_s, u"S-0001"_s }, { u"TARIH"_s, QDate(2026, 3, 10) },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"PARABIRIM_DOVIZKURU"_s, 1 }, { u"DEPOID"_s, 1 },
            { u"DEPOADI"_s, u"MERKEZ DEPO"_s } };
        k.insert(ek);
        return satirEkle(siparisTablosu(), k);
    }

    // A line of the order: kind 201, the order's side, account and currency.
    static int siparisKalemi(int siparisId, int stokId, double miktar, double fiyat = 10, const QVariantMap& ek = {})
    {
        const auto baslik = [&](const QString& kolon) {
            return queryRows(conn(), u"SELECT "_s + kolon + u" FROM "_s + siparisTablosu() + u" WHERE SIPARISID=?"_s,
                { siparisId })
                .value(0);
        };
        QVariantMap k { { u"SIPARISID"_s, siparisId }, { u"CARIID"_s, baslik(u"CARIID"_s).toInt() },
            { u"PARABIRIMID"_s, baslik(u"PARABIRIMID"_s) }, { u"MIKTAR2"_s, miktar }, { u"BFIYAT2"_s, fiyat },
            { u"STOKBIRIM2_KATSAYI"_s, 1 }, { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s } };
        k.insert(ek);
        return satir(stokId, 201, baslik(u"ISLEMKODU"_s).toInt(), miktar, fiyat, k);
    }

    // An invoice line made from order line `siparisKalemId`, on invoice `faturaId`.
    static int faturaKalemi(int faturaId, int siparisKalemId, double miktar, const QVariantMap& ek = {})
    {
        const QStringList s = queryRows(conn(),
            u"SELECT STOKID || '|' || SIPARISID || '|' || ISLEMKODU || '|' || BFIYAT FROM "_s + tablo()
                + u" WHERE CARIHAREKETID=?"_s,
            { siparisKalemId })
                                  .value(0)
                                  .split(u'|');
        QVariantMap k { { u"FATURAID"_s, faturaId }, { u"SIPARISID"_s, s.value(1).toInt() },
            { u"BAGLI_SIP_KALEM"_s, siparisKalemId }, { u"FATURALANDI"_s, true }, { u"MIKTAR2"_s, miktar } };
        k.insert(ek);
        return satir(s.value(0).toInt(), 3, s.value(2).toInt(), miktar, s.value(3).toDouble(), k);
    }
};
