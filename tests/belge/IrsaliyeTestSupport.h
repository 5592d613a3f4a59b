#pragma once
// A company file with despatch notes: a header (IRSALIYEBASLIK, kind 300; ISLEMKODU 0 outgoing,
// 1 incoming) and its lines (journal kind 3 tied by IRSALIYEID, FATURAID 0 until billed, their
// stored amounts worked out by the posting core).
#include "stok/StokDbTest.h"

#include <QDate>

class IrsaliyeTest : public StokDbTest {
protected:
    static QString irsaliyeTablosu() { return AktifTabloOnEki + u"IRSALIYEBASLIK"_s; }

    // A live, unbilled note of the account; ek adds or overrides columns.
    static int irsaliyeEkle(int cariId, int islemKodu = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"REF_NO"_s, u"IRS-REF"_s }, { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, 300 },
            { u"ISLEMKODU"_s, islemKodu }, { u"EVRAKNO"_s, u"I-0001"_s }, { u"TARIH"_s, QDate(2026, 3, 10) },
            { u"UNVAN"_s, u"ALICI LTD"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"PARABIRIM_DOVIZKURU"_s, 1 },
            { u"DEPOID"_s, 1 }, { u"DEPOADI"_s, u"MERKEZ DEPO"_s }, { u"FATURALANDI"_s, false },
            { u"BAGLI_FATURAID"_s, 0 } };
        k.insert(ek);
        return satirEkle(irsaliyeTablosu(), k);
    }

    // A line of the note: kind 3 on the note's side, account, number, date and currency.
    static int irsaliyeKalemi(int irsaliyeId, int stokId, double miktar, double fiyat = 10, const QVariantMap& ek = {})
    {
        const QStringList b = queryRows(conn(),
            u"SELECT CARIID || '|' || ISLEMKODU || '|' || PARABIRIMID || '|' || EVRAKNO || '|' || REF_NO FROM "_s
                + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s,
            { irsaliyeId })
                                  .value(0)
                                  .split(u'|');
        QVariantMap k { { u"IRSALIYEID"_s, irsaliyeId }, { u"FATURAID"_s, 0 }, { u"CARIID"_s, b.value(0).toInt() },
            { u"PARABIRIMID"_s, b.value(2) }, { u"EVRAKNO"_s, b.value(3) }, { u"REF_NO"_s, b.value(4) },
            { u"MIKTAR2"_s, miktar }, { u"BFIYAT2"_s, fiyat }, { u"STOKBIRIM2_KATSAYI"_s, 1 },
            { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s } };
        k.insert(ek);
        return satir(stokId, 3, b.value(1).toInt(), miktar, fiyat, k);
    }
};
