#pragma once
// The entry and payment forms' tests: a company with "TRY" as its currency, accounts, cash boxes
// and bank accounts, the forms driven through their openings and commands and never shown, the
// card picker answered by the test, and every replaced entry put back.
#include "cari/kasa/KasaKurallari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "gelirgider/GGEkleDuzeltU.h"
#include "gelirgider/GGOdemeEkleDuzeltU.h"
#include "gelirgider/GGOdemeYeriPaneli.h"
#include "gelirgider/GGSatirKurallari.h"
#include "gelirgider/GelirGiderDbTest.h"
#include "gelirgider/GelirGiderGiris.h"
#include "support/CompanyDbSupport.h"

#include <functional>

class GGIslemDb : public GelirGiderDbTest {
protected:
    void SetUp() override
    {
        GelirGiderDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_girisler = GelirGiderGirisleri();
        // The picker hands over the card the test chose.
        GelirGiderGirisleri().fnkGGKartSec = [this](int islemKodu) {
            secimYanlari << islemKodu;
            TGGKartSecim s;
            s.cbSecimOK = secilecekKart > 0;
            s.satir = fnk_GGKart(secilecekKart);
            return s;
        };
        giris().pencereGoster = [this](TfrmGG_EkleDuzelt& f) {
            ++gosterilen;
            if (girisAdimlari)
                girisAdimlari(f);
        };
        odeme().pencereGoster = [this](TfrmGG_OdemeEkleDuzelt& f) {
            ++gosterilen;
            if (odemeAdimlari)
                odemeAdimlari(f);
        };
    }

    void TearDown() override
    {
        giris().pencereGoster = nullptr;
        odeme().pencereGoster = nullptr;
        for (db::Dataset* d : { &giris().adoGGHareket, &odeme().adoGGOdeme })
            d->cancel();
        for (db::Dataset* d : { &giris().adoGGHareket, &giris().adoOdemeler, &odeme().adoGGOdeme, &odeme().adoBagliGG,
                 &giris().odemePaneli()->adoKasaBanka, &odeme().odemePaneli()->adoKasaBanka })
            d->close();
        GelirGiderGirisleri() = m_girisler;
        GelirGiderDbTest::TearDown();
    }

    static TfrmGG_EkleDuzelt& giris() { return frmGG_EkleDuzelt(); }
    static TfrmGG_OdemeEkleDuzelt& odeme() { return frmGG_OdemeEkleDuzelt(); }

    static int cariEkle(const QString& unvan)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"SILINDI"_s, false } });
    }
    static int kasaEkle(const QString& ad, int tur = kbtKasa)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"SILINDI"_s, false } });
    }
    static void kasalariSil() { conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"KASABANKATANIM"_s); }
    // An expense (1) or income (0) card linked to the account cariId (0: none).
    static int kart(const QString& ad, int islemKodu, int cariId = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"BAGLICARIID"_s, cariId } };
        if (cariId > 0)
            k.insert(u"BAGLICARIUNVAN"_s, cariUnvani(cariId));
        k.insert(ek);
        return ggKart(ad, islemKodu, k);
    }
    static QString cariUnvani(int cariId)
    {
        auto st = conn().query(u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cariId });
        return st->next() ? st->value(0).toString() : QString();
    }
    static void kartaBagla(int kartId, int cariId)
    {
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET BAGLICARIID=?, BAGLICARIUNVAN=? WHERE STOKID=?"_s,
            { cariId, cariUnvani(cariId), kartId });
    }

    // The user's typing into a form's row.
    static void yaz(db::RowSet& r, const QString& alan, const QVariant& deger)
    {
        if (r.state() == db::RowSet::State::Browse)
            r.edit();
        r.fieldByName(alan)->setValue(deger);
    }
    // Selected columns of one journal row, "|"-joined.
    static QString satir(int id, const QString& kolonlar)
    {
        const QStringList r = queryRows(conn(), u"SELECT "_s + kolonlar + u" FROM "_s + tablo()
                + u" WHERE CARIHAREKETID=?"_s, { id });
        return r.isEmpty() ? QString() : r.first();
    }
    static int sonHareket()
    {
        auto st = conn().query(u"SELECT MAX(CARIHAREKETID) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : 0;
    }
    // An account's balance: BORC − ALACAK of its live rows.
    static double cariBakiye(int cariId)
    {
        auto st = conn().query(
            u"SELECT COALESCE(SUM(BORC-ALACAK),0) FROM "_s + tablo() + u" WHERE CARIID=? AND SILINDI=0"_s, { cariId });
        return st->next() ? st->value(0).toDouble() : 0;
    }
    // A cash box's or bank account's balance in TRY as the cash rules compute it.
    static double kasaBakiye(int kasaId)
    {
        const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(fnk_HSBKasaBakiye(kasaId, kbtKasa, false, bugun, bugun, u"TRY"_s));
        EXPECT_TRUE(r.ok);
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (r.value(int(i), u"PARABIRIMID"_s).toString() == u"TRY"_s)
                return r.value(int(i), u"KALANTUTAR"_s).toDouble();
        return 0;
    }
    // The entry as a list hands it to the payment form.
    static QVariantMap odenecek(int girisId)
    {
        return { { u"CARIHAREKETID"_s, girisId } };
    }

    // Makes the n-th write into the tables fail for n = 1, 2, ... until `kaydet` succeeds; after
    // each failure the user has been told and `kontrol` looks at what was left. The n that let the
    // save through (0: none did).
    static int yazmaHatalariyla(
        const QStringList& tablolar, const std::function<bool()>& kaydet, const std::function<void()>& kontrol)
    {
        for (int n = 1; n < 10; ++n) {
            SCOPED_TRACE(n);
            yazmaHatasiKur(n, tablolar);
            Dialogs::ScriptedAnswers s;
            const bool tamam = kaydet();
            yazmaHatasiKaldir();
            if (tamam)
                return n;
            EXPECT_TRUE(s.texts().contains(u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s));
            EXPECT_TRUE(butunlukTamam());
            kontrol();
        }
        ADD_FAILURE() << "the save never succeeded";
        return 0;
    }

    int secilecekKart = 0; // the card the picker gives, 0: the user closes it
    QList<int> secimYanlari; // the side the picker was opened for, per opening
    int gosterilen = 0;
    std::function<void(TfrmGG_EkleDuzelt&)> girisAdimlari;
    std::function<void(TfrmGG_OdemeEkleDuzelt&)> odemeAdimlari;

private:
    TGelirGiderGirisleri m_girisler;
};
