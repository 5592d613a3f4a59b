#pragma once
// A company file with cheques and notes (journal kind 5 cheque, 4 note; ISLEMKODU 0 issued by the
// business in BORC, 1 received in ALACAK; ODEMEKODU the state: 0 in portfolio, 1 cash, 2 bank, 3 card
// terminal, 10 endorsed, the endorsement's counter row tied by CIROANAHAREKETID) over the cash
// tests' company ("TRY" the company currency, boxes by kasaBankaEkle).
#include "cari/kasa/KasaTestSupport.h"

#include <QDate>

class CekSenetDbTest : public KasaDbTest {
protected:
    static constexpr int kSenet = 4;
    static constexpr int kCek = 5;

    // A live account card; ek adds or overrides columns.
    static int cariEkle(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, 0 } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }

    // A live paper of the account in portfolio: tur kCek or kSenet, islemKodu 0 issued (BORC),
    // 1 received (ALACAK); ek adds or overrides columns (ODEMEKODU, KASABANKAID, PARABIRIMID ...).
    static int kagitEkle(int cariId, int tur, int islemKodu, double tutar, const QDate& vade = QDate(2026, 4, 30),
        const QVariantMap& ek = {})
    {
        QVariantMap k { { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, islemKodu },
            { u"ODEMEKODU"_s, 0 }, { u"BORC"_s, islemKodu == 0 ? tutar : 0.0 },
            { u"ALACAK"_s, islemKodu == 0 ? 0.0 : tutar }, { u"TUTAR"_s, tutar }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"TARIH"_s, QDate(2026, 3, 1) }, { u"VADETARIHI"_s, vade }, { u"EVRAKNO"_s, u"000001"_s },
            { u"REF_NO"_s, u"CS-REF"_s } };
        k.insert(ek);
        return hareketEkle(k);
    }

    // An endorsed received paper: R (side 1) in state 10 and its counter row C on the endorsee
    // (side 0 in portfolio, R's kind, amount, dates, number and currency, CIROANAHAREKETID = R).
    // {R, C}.
    static std::pair<int, int> ciroluKagitEkle(
        int cariId, int ciroCariId, int tur, double tutar, const QDate& vade = QDate(2026, 4, 30), const QVariantMap& ek = {})
    {
        QVariantMap r = ek;
        r.insert(u"ODEMEKODU"_s, 10);
        const int rId = kagitEkle(cariId, tur, 1, tutar, vade, r);
        QVariantMap c = ek;
        c.insert(u"CIROANAHAREKETID"_s, rId);
        const int cId = kagitEkle(ciroCariId, tur, 0, tutar, vade, c);
        return { rId, cId };
    }
};
