#pragma once
// The collection form's tests: a company database with cash accounts and cards, the form driven
// through its opening and commands and never shown, and every replaceable entry it reaches kept
// and put back.
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "cari/PersonelSecGiris.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"

#include <functional>

class KasaOdemeDb : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        m_girisler = KasaOdemeGirisleri();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        m_personel = PersonelSecGirisleri();
        m_cariSec = TfrmCariSEC1::gosterici();
        // The form is never shown: the test's steps stand for the user.
        f().pencereGoster = [this](TfrmKasaBankaOdeme& form) {
            ++gosterilen;
            if (adimlar)
                adimlar(form);
        };
    }

    void TearDown() override
    {
        f().pencereGoster = nullptr;
        f().adoCariHar.cancel();
        for (db::Dataset* d : { &f().adoCariHar, &f().adoCari, &f().adoKasaBanka })
            d->close();
        KasaOdemeGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        PersonelSecGirisleri() = m_personel;
        TfrmCariSEC1::gosterici() = m_cariSec;
        KasaDbTest::TearDown();
    }

    static TfrmKasaBankaOdeme& f() { return frmKasaBankaOdeme(); }

    static int kasaEkle(const QString& ad, int tur = kbtKasa) { return kasaBankaEkle(ad, tur); }
    static int kartEkle(const QString& unvan, int hesapTuru = 0)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, hesapTuru }, { u"ADRES1"_s, u"Atatürk Cd. 5"_s },
                { u"SEHIR1"_s, u"Bursa"_s }, { u"SILINDI"_s, false } });
    }
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    static int hareketSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : -1;
    }
    // The cash account's balance in TRY as the cash account rules compute it.
    static double bakiye(int kasaId)
    {
        const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(fnk_HSBKasaBakiye(kasaId, kbtKasa, false, bugun, bugun, u"TRY"_s));
        EXPECT_TRUE(r.ok);
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (r.value(int(i), u"PARABIRIMID"_s).toString() == u"TRY"_s)
                return r.value(int(i), u"KALANTUTAR"_s).toDouble();
        return 0;
    }

    // The user's typing on the movement page.
    static void yaz(const QString& alan, const QVariant& deger)
    {
        db::Dataset& h = f().adoCariHar;
        if (h.state() == db::RowSet::State::Browse)
            h.edit();
        h.fieldByName(alan)->setValue(deger);
    }
    // Opens a new row and, while the form "shows", types the side and amount, " DEVAM >" and
    // " KAYDET". The result of the entry point.
    tfCariHarInfo yeniOdeme(
        int kasaId, int cariId, int odemeKodu, int taraf, double tutar, const std::function<void()>& ekAdimlar = {})
    {
        adimlar = [&](TfrmKasaBankaOdeme& form) {
            yaz(u"ISLEMKODU"_s, taraf);
            yaz(u"TUTAR"_s, tutar);
            if (ekAdimlar)
                ekAdimlar();
            form.btnDevamClick();
            form.btnKaydetClick();
        };
        const tfCariHarInfo r = f().fnk_KBOdeme(kasaId, 0, cariId, odemeKodu, faitYeniEkle);
        adimlar = nullptr;
        return r;
    }

    int gosterilen = 0;
    std::function<void(TfrmKasaBankaOdeme&)> adimlar;

private:
    TKasaOdemeGirisleri m_girisler;
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
    TPersonelSecGirisleri m_personel;
    TfrmCariSEC1::Gosterici m_cariSec;
};
