#pragma once
// A company database as the shared connection (see CariTestSupport.h) with helpers for invoice
// headers, their accounts and lines; the program settings, the personnel picker and the
// e-document entries are put back after each test.
#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "cari/PersonelSecGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "platform/db/Dataset.h"
#include "tests/cari/CariTestSupport.h"

#include <QDate>

class FaturaBaslikDbTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_ayarlar = Ayarlar();
        m_edonusum = EDonusumGirisleri();
        m_personel = PersonelSecGirisleri();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override
    {
        conn().setExecuteHook({});
        Ayarlar() = m_ayarlar;
        EDonusumGirisleri() = m_edonusum;
        PersonelSecGirisleri() = m_personel;
        CariDbTest::TearDown();
    }

    static QString baslikTablosu() { return AktifTabloOnEki + u"FaturaBASLIK"_s; }
    static QString kartTablosu() { return AktifTabloOnEki + u"ChKart"_s; }

    static int cariEkle(const QString& unvan, const QString& vergiNo = {}, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"UNVAN"_s] = unvan;
        k[u"VERGINO"_s] = vergiNo;
        return satirEkle(kartTablosu(), k);
    }
    // A stored header of the given kind (a sale unless told otherwise).
    static int faturaEkle(const QVariantMap& ek = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"SF-000123"_s },
            { u"TARIH"_s, QDate(2026, 3, 15) }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"REF_NO"_s, u"R-1"_s } };
        for (auto it = ek.begin(); it != ek.end(); ++it)
            k[it.key()] = it.value();
        return satirEkle(baslikTablosu(), k);
    }
    static QVariant baslikDegeri(int id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + baslikTablosu() + u" WHERE FATURAID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    // The live posting rows of an invoice: "BORC|ALACAK|TUTAR|ISLEMKODU|EVRAKNO|ACIKLAMA".
    static QStringList kayitSatirlari(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT BORC, ALACAK, TUTAR, ISLEMKODU, EVRAKNO, ACIKLAMA FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
            { faturaId });
    }
    // The tables a header store may write, whole.
    static QStringList resim()
    {
        return tabloResmi(baslikTablosu()) + tabloResmi(tablo()) + tabloResmi(kartTablosu())
            + tabloResmi(AktifTabloOnEki + u"Kodlar"_s);
    }
    // A new header on the dataset as the form opens one.
    static void yeniBaslik(db::Dataset& b, int islemKodu = 0, bool iade = false, int cariId = 0)
    {
        fnk_FaturaBaslikAc(b, 0);
        b.append();
        fnk_FaturaBaslikVarsayilanlari(b, islemKodu, iade, cariId, 1, u"MERKEZ"_s);
    }
    static void ata(db::RowSet& b, const QVariantMap& degerler)
    {
        for (auto it = degerler.begin(); it != degerler.end(); ++it)
            b.fieldByName(it.key())->setValue(it.value());
    }
    static QString metin(const db::RowSet& b, const QString& alan) { return b.fieldByName(alan)->asString(); }

    // Makes the n-th write (INSERT or UPDATE) from now fail.
    static void nYazmadaHata(int n)
    {
        auto sayac = std::make_shared<int>(0);
        conn().setExecuteHook([sayac, n](db::Connection::Phase faz, const QString& sql) {
            if (faz != db::Connection::Phase::WillExecute)
                return;
            const QString s = sql.trimmed().left(6).toUpper();
            if ((s == u"INSERT"_s || s == u"UPDATE"_s) && ++*sayac == n)
                throw db::DbError(u"yazma hatası"_s);
        });
    }

private:
    TProgramAyarlari m_ayarlar;
    TEDonusumGirisleri m_edonusum;
    TPersonelSecGirisleri m_personel;
};
