#pragma once
// A company file opened as the program's shared connection (see CariDbTest) with what the service
// screens work on: two accounts, a stock card with an "X" 12 and a "/" 4 extra unit, a service
// card, a sale invoice whose line carries two serials, a purchase line's serial, direct entries of
// both kinds, a deleted sale row, and a maintenance plan with three service forms.
#include "cari/CariTestSupport.h"
#include "core/posting/HareketTuru.h"

#include <QDate>
#include <QDateTime>

class ServisDbTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        alfa = cariKart(u"ALFA TİCARET 12"_s,
            { { u"ADRES1"_s, u"Atatürk Cad. 5"_s }, { u"SEHIR1"_s, u"İzmir"_s }, { u"ILCE1"_s, u"Konak"_s },
                { u"TEL1"_s, u"0232 111 22 33"_s }, { u"TEL2"_s, u"0532 111 22 33"_s },
                { u"VERGINO"_s, u"1234567890"_s }, { u"VERGIDAIRESI"_s, u"Konak"_s } });
        beta = cariKart(u"BETA LTD"_s,
            { { u"ADRES1"_s, u"İnönü Sok. 9"_s }, { u"SEHIR1"_s, u"Ankara"_s }, { u"ILCE1"_s, u"Çankaya"_s },
                { u"TEL1"_s, u"0312 444 55 66"_s } });
        yazici = satirEkle(AktifTabloOnEki + u"StokKart"_s,
            { { u"STOKKODUTXT"_s, u"YZC-01"_s }, { u"STOKADI"_s, u"LAZER YAZICI"_s }, { u"STOKTURKODU"_s, 0 },
                { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s }, { u"SATISFIYAT1"_s, 1200.0 },
                { u"ALISFIYAT1"_s, 900.0 }, { u"KDVORAN"_s, 20.0 } });
        koli = ekBirim(yazici, u"KOLİ"_s, u"X"_s, 12.0);
        ceyrek = ekBirim(yazici, u"ÇEYREK"_s, u"/"_s, 4.0);
        iscilik = satirEkle(AktifTabloOnEki + u"StokKart"_s,
            { { u"STOKKODUTXT"_s, u"HZM-01"_s }, { u"STOKADI"_s, u"İŞÇİLİK"_s }, { u"STOKTURKODU"_s, 1 },
                { u"STOKBIRIM"_s, u"SAAT"_s }, { u"SATISFIYAT1"_s, 250.0 }, { u"KDVORAN"_s, 20.0 } });

        // A sale invoice to ALFA with one line of two printers and their serials, as the line's
        // serial form writes them.
        fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, hareket::tur::FaturaIsleme }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"SF-0001"_s },
                { u"TARIH"_s, QDate(2026, 3, 5) }, { u"UNVAN"_s, u"ALFA TİCARET 12"_s } });
        faturaKalem = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
            { u"FATURAID"_s, fatura }, { u"CARIID"_s, alfa }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 2.0 },
            { u"BFIYAT"_s, 1200.0 }, { u"TARIH"_s, QDate(2026, 3, 5) } });
        seriNoSatisi(u"SN-100"_s, faturaKalem);
        seriNoSatisi(u"SN-101"_s, faturaKalem);
        // A purchase line from BETA with its serial: bought, never sold.
        alisKalem = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 1 },
            { u"CARIID"_s, beta }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 }, { u"BFIYAT"_s, 900.0 },
            { u"TARIH"_s, QDate(2026, 2, 20) } });
        seriNoRow(u"SN-300"_s, { { u"CARIHAREKETID"_s, alisKalem }, { u"ISLEMKODU"_s, 1 }, { u"CARIID"_s, beta },
                                   { u"UNVAN"_s, u"BETA LTD"_s }, { u"TARIH"_s, QDate(2026, 2, 20) } });
        // Direct entries: a sale with an account (gives the stock, never the account) and a purchase.
        direktSatis = seriNoRow(u"SN-200"_s,
            { { u"DIREKTGIRIS"_s, 1 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, beta }, { u"UNVAN"_s, u"BETA LTD"_s } });
        direktAlis = seriNoRow(u"SN-201"_s, { { u"DIREKTGIRIS"_s, 1 }, { u"ISLEMKODU"_s, 1 } });
        // A sale row deleted afterwards.
        silinenSatis = seriNoRow(u"SN-400"_s,
            { { u"CARIHAREKETID"_s, faturaKalem }, { u"BAGLIFATURAID"_s, fatura }, { u"ISLEMKODU"_s, 0 },
                { u"SILINDI"_s, 1 } });

        // A plan for ALFA's printer: every 30 days from 1 March, with three service forms.
        plan = satirEkle(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s,
            { { u"BASLIK"_s, u"Yazıcı bakımı"_s }, { u"CARIID"_s, alfa }, { u"CARIUNVAN"_s, u"ALFA TİCARET 12"_s },
                { u"PERIYODGUN"_s, 30 }, { u"PERIYODKODUTXT"_s, u"PB-0001"_s }, { u"TARIH"_s, QDate(2026, 3, 1) },
                { u"ILKBAKIMTARIHI"_s, QDate(2026, 3, 1) }, { u"SONBAKIMTARIH"_s, QDate(2026, 3, 20) },
                { u"SONRAKIBAKIMTARIHI"_s, QDate(2026, 4, 19) }, { u"STOKID"_s, yazici },
                { u"STOKADI"_s, u"LAZER YAZICI"_s }, { u"STOKKODUTXT"_s, u"YZC-01"_s }, { u"SERINO"_s, u"SN-100"_s } });
        for (const QDate& d : { QDate(2026, 3, 1), QDate(2026, 3, 10), QDate(2026, 3, 20) })
            planFormlari << servisFormu({ { u"TARIH"_s, d }, { u"BAGLIPERIYODID"_s, plan } });
    }

    // An account card; ek adds or overrides columns.
    static int cariKart(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"UNVAN"_s, unvan }, { u"KARTTURID"_s, 0 } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }

    static int ekBirim(int stokId, const QString& ad, const QString& islem, double katsayi)
    {
        return satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
            { { u"BAGLI_STOKID"_s, stokId }, { u"STOKBIRIM"_s, ad }, { u"STOKBIRIMKODU"_s, u"C62"_s },
                { u"KATSAYI_ISLEMKODU"_s, islem }, { u"KATSAYI"_s, katsayi } });
    }

    // A serial row of the printer (sale, not direct, dated 5 March unless ek says otherwise).
    int seriNoRow(const QString& seriNo, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"SERINOTXT"_s, seriNo }, { u"ISLEMKODU"_s, 0 }, { u"DIREKTGIRIS"_s, 0 },
            { u"TARIH"_s, QDate(2026, 3, 5) }, { u"GARANTIGUN"_s, 365 }, { u"SILINDI"_s, 0 }, { u"STOKID"_s, yazici },
            { u"STOKADI"_s, u"LAZER YAZICI"_s } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"SERINOHAREKET"_s, k);
    }
    int seriNoSatisi(const QString& seriNo, int kalemId)
    {
        return seriNoRow(seriNo,
            { { u"CARIHAREKETID"_s, kalemId }, { u"BAGLIFATURAID"_s, fatura }, { u"CARIID"_s, alfa },
                { u"UNVAN"_s, u"ALFA TİCARET 12"_s } });
    }

    // A live service form of ALFA (the columns the creation dialog writes); ek adds or overrides.
    int servisFormu(const QVariantMap& ek = {})
    {
        QVariantMap k { { u"CARIID"_s, alfa }, { u"UNVAN"_s, u"ALFA TİCARET 12"_s }, { u"ISLEMKODU"_s, 0 },
            { u"TARIH"_s, QDate(2026, 3, 10) }, { u"TESLIMTARIHI"_s, QDate(2026, 3, 13) },
            { u"EVRAKNO"_s, u"TS-%1"_s.arg(++m_formSayisi, 4, 10, QChar(u'0')) },
            { u"TANIMARIZA"_s, u"Arıza hakkında bilgi girin."_s },
            { u"TANIMCOZUM"_s, u"Çözümle ilgili bilgi girilmedi."_s } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"TSERVISFORM"_s, k);
    }

    // A value of a row of any table by its key column.
    static QVariant kolon(const QString& tabloAdi, const QString& anahtar, int id, const QString& ad)
    {
        auto st = conn().query(
            u"SELECT "_s + ad + u" FROM "_s + AktifTabloOnEki + tabloAdi + u" WHERE "_s + anahtar + u"=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }

    int alfa = 0, beta = 0;
    int yazici = 0, koli = 0, ceyrek = 0, iscilik = 0;
    int fatura = 0, faturaKalem = 0, alisKalem = 0;
    int direktSatis = 0, direktAlis = 0, silinenSatis = 0;
    int plan = 0;
    QList<int> planFormlari;

private:
    int m_formSayisi = 0;
};
