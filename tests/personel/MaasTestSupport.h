#pragma once
// The salary tests' company: personnel cards and their salary rows (PersonelDbTest), "TRY" as the
// company currency while a test runs, the cash boxes, bank accounts and card terminals a payment
// goes through, and the salary rows read back.
#include "tests/personel/PersonelDbTest.h"

#include "cari/kasa/KasaKurallari.h"
#include "platform/db/JetDate.h"

class MaasDbTest : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }

    // A live account of the kind (1 cash box, 2 bank account, 3 card terminal). Its id.
    static int kasaBanka(const QString& ad, int tur = kbtKasa)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ESKIKASABANKA"_s, false },
                { u"SILINDI"_s, false } });
    }

    // The person's salary rows as "side|ALACAK|BORC|EVRAKNO|PB|KASABANKAID|date", in id order.
    static QStringList maasSatirlari(int cariId)
    {
        QStringList out;
        auto st = conn().query(u"SELECT ISLEMKODU, ALACAK, BORC, EVRAKNO, PARABIRIMID, KASABANKAID, TARIH FROM "_s
                + tablo() + u" WHERE CARIID=? AND HAREKETTURKODU=50 ORDER BY CARIHAREKETID"_s,
            { cariId });
        while (st->next())
            out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(st->value(0).toString(), st->value(1).toString(),
                st->value(2).toString(), st->value(3).toString(), st->value(4).toString(), st->value(5).toString(),
                tarih(st->value(6)).toString(u"dd.MM.yyyy"_s));
        return out;
    }

    // A date column as the engine keeps it (the day number).
    static QDateTime tarih(const QVariant& v)
    {
        bool sayi = false;
        const double gun = v.toDouble(&sayi);
        return sayi ? fromJetDate(gun) : v.toDateTime();
    }

    static int maasSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE HAREKETTURKODU=50"_s);
        return st->next() ? st->value(0).toInt() : 0;
    }
};
