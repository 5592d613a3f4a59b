// The account movement entry: captions, checks, the transfer counter row's life cycle, the
// router's answers on the rows it writes, and failed writes leaving nothing of a transfer.
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/CariHarEkleKurallari.h"
#include "cari/HareketYonlendirici.h"
#include "tests/cari/KasaOdemeTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CariHarEkle : public KasaOdemeDb {
protected:
    void SetUp() override
    {
        KasaOdemeDb::SetUp();
        g().pencereGoster = [this](TfrmCariHar_EkleDuzelt& form) {
            ++acilan;
            if (girisAdimlari)
                girisAdimlari(form);
        };
        ali = kartEkle(u"Ali Veli"_s);
        ayse = kartEkle(u"Ayşe Kaya"_s);
    }
    void TearDown() override
    {
        yazmaHatasiKaldir();
        g().pencereGoster = nullptr;
        for (db::Dataset* d : { &g().ADOHareketCH, &g().fdqBagliCariHar })
            d->cancel();
        for (db::Dataset* d : { &g().ADOHareketCH, &g().fdqBagliCariHar, &g().FDCariBul, &g().FDKasaBankaList })
            d->close();
        KasaOdemeDb::TearDown();
    }
    static TfrmCariHar_EkleDuzelt& g() { return frmCariHar_EkleDuzelt(); }
    static void gir(const QString& alan, const QVariant& v)
    {
        db::Dataset& h = g().ADOHareketCH;
        if (h.state() == db::RowSet::State::Browse)
            h.edit();
        h.fieldByName(alan)->setValue(v);
    }
    // A new transfer of 500 USD on side 0 from Ali, its counter row on Ayşe: the entry's id.
    int virmanKaydet()
    {
        EXPECT_TRUE(g().fnk_EkleHazirla(ali));
        g().fnk_OdemeSekliSec(10);
        gir(u"TUTAR"_s, 500.0);
        gir(u"PARABIRIMID"_s, u"USD"_s);
        g().btnKaydetClick();
        EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Virman);
        g().fnk_KarsiCariSecildi(ayse, u"Ayşe Kaya"_s);
        g().btnVirmanKaydetClick();
        return g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    }
    int karsiId(int anaId)
    {
        auto st = conn().query(u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE CIROANAHAREKETID=?"_s, { anaId });
        return st->next() ? st->value(0).toInt() : 0;
    }
    QStringList satir(int id)
    {
        QStringList r;
        for (const QString& k : { u"CARIID"_s, u"ISLEMKODU"_s, u"ODEMEKODU"_s, u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s,
                 u"PARABIRIMID"_s, u"CIROANAHAREKETID"_s, u"SILINDI"_s })
            r << deger(id, k).toString();
        return r;
    }

    int ali = 0, ayse = 0, acilan = 0;
    std::function<void(TfrmCariHar_EkleDuzelt&)> girisAdimlari;
};

} // namespace

TEST(CariHarEkleYazi, CaptionsDueBoxAndCashPanelByPaymentCode)
{
    struct Durum {
        int kod;
        QString t0, t1;
        bool vade;
        int kasa;
    };
    const Durum durumlar[] = { { 0, u"BORC GİRİŞİ"_s, u"ALACAK GİRİŞİ"_s, true, 0 },
        { 1, u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s, false, 1 },
        { 2, u"BANKA TEDİYE"_s, u"BANKADAN TAHSİLAT"_s, false, 2 }, { 3, u"POS İADE"_s, u"POS TAHSİLAT"_s, false, 3 },
        { 10, u"BORÇ VİRMANI"_s, u"ALACAK VİRMANI"_s, true, 0 } };
    for (const Durum& d : durumlar) {
        const TCariHarOdemeSekli s = fnk_CariHarOdemeSekli(d.kod);
        EXPECT_EQ(s.taraf0, d.t0) << d.kod;
        EXPECT_EQ(s.taraf1, d.t1) << d.kod;
        EXPECT_EQ(s.vadeAcik, d.vade) << d.kod;
        EXPECT_EQ(s.kasaTuru, d.kasa) << d.kod;
    }
}

TEST_F(CariHarEkle, ChecksRefuseWhatCannotBeSaved)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s, kbtKasa);
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    const int pos = kasaEkle(u"POS 1"_s, kbtPos);
    struct Durum {
        const char* ad;
        int cari;
        int kod;
        int kasaId;
        bool odemeTarihi;
        double tutar;
        QString mesaj;
    };
    const Durum durumlar[] = {
        { "no account", 0, 0, 0, true, 10, u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s },
        { "cash without payment date", 1, 1, kasa, false, 10, u"HATA: Odeme Tarihi Girilmemiş."_s },
        { "cash without cash box", 1, 1, 0, true, 10, u"HATA: KASA seçilmemiş."_s },
        { "bank without a chosen account", 1, 2, 0, true, 10, u"HATA: BANKA seçilmemiş."_s },
        { "card terminal without a chosen one", 1, 3, 0, true, 10, u"HATA: POS seçilmemiş."_s },
        { "bank account of another kind", 1, 2, kasa, true, 10, u"HATA: BANKA seçilmemiş."_s },
        { "zero", 1, 0, 0, true, 0, u"Tutar Sıfır Girdiniz."_s },
        { "below a cent", 1, 0, 0, true, 0.004, u"Tutar Sıfır Girdiniz."_s },
        { "negative", 1, 0, 0, true, -5, u"Tutar Sıfırdan Küçük Olamaz."_s },
        { "bank, chosen", 1, 2, banka, true, 10, QString() },
        { "card terminal, chosen", 1, 3, pos, true, 10, QString() },
        { "plain", 1, 0, 0, true, 10, QString() },
    };
    for (const Durum& d : durumlar) {
        ASSERT_TRUE(g().fnk_EkleHazirla(d.cari ? ali : 0)) << d.ad;
        g().fnk_OdemeSekliSec(d.kod);
        gir(u"KASABANKAID"_s, d.kasaId);
        gir(u"ODEMETARIHI"_s, d.odemeTarihi ? QVariant(QDateTime::currentDateTime()) : QVariant());
        gir(u"TUTAR"_s, d.tutar);
        EXPECT_EQ(fnk_CariHarKontrol(g().ADOHareketCH, g().FDKasaBankaList), d.mesaj) << d.ad;
    }
}

TEST_F(CariHarEkle, NewEntryDefaultsAndAccountPanel)
{
    ASSERT_TRUE(g().fnk_EkleHazirla(0));
    EXPECT_FALSE(g().hareketSayfalariGorunur());
    g().fnk_CariSecildi(ali, u"Ali Veli"_s, u"EUR"_s);
    EXPECT_TRUE(g().hareketSayfalariGorunur());
    const db::Dataset& h = g().ADOHareketCH;
    EXPECT_EQ(h.fieldByName(u"CARIID"_s)->asInteger(), ali);
    EXPECT_EQ(h.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s); // set already: the picker's is not taken
    EXPECT_FALSE(h.fieldByName(u"REF_NO"_s)->asString().isEmpty());
    g().fnk_OdemeSekliSec(10);
    EXPECT_EQ(g().islemTuruYazilari(), (QStringList { u"BORÇ VİRMANI"_s, u"ALACAK VİRMANI"_s }));
    EXPECT_FALSE(g().kasaPaneliGorunur());
    // No bank account to pay through: back to no payment.
    g().fnk_OdemeSekliSec(2);
    EXPECT_EQ(h.fieldByName(u"ODEMEKODU"_s)->asInteger(), 0);
    EXPECT_FALSE(g().kasaPaneliGorunur());
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    g().fnk_OdemeSekliSec(2);
    EXPECT_TRUE(g().kasaPaneliGorunur());
    EXPECT_FALSE(g().vadeAcik());
    gir(u"KASABANKAID"_s, banka);
    gir(u"VADETARIHI"_s, QDateTime::currentDateTime());
    gir(u"TUTAR"_s, 80.0);
    Dialogs::ScriptedAnswers cevap;
    g().btnKaydetClick();
    EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Sonuc);
    const int id = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    EXPECT_TRUE(deger(id, u"VADETARIHI"_s).isNull()); // a bank entry has no due date
    EXPECT_EQ(deger(id, u"KASABANKAADI"_s).toString(), u"Ziraat"_s);
    EXPECT_FALSE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
    EXPECT_FALSE(deger(id, u"REF_NO"_s).toString().isEmpty());
}

TEST_F(CariHarEkle, TransferCounterRowLifeCycle)
{
    Dialogs::ScriptedAnswers cevap;
    const int oncekiSatir = hareketSayisi();
    ASSERT_TRUE(g().fnk_EkleHazirla(ali));
    g().fnk_OdemeSekliSec(10);
    gir(u"TUTAR"_s, 500.0);
    gir(u"PARABIRIMID"_s, u"USD"_s);
    g().btnKaydetClick();
    EXPECT_EQ(hareketSayisi(), oncekiSatir); // nothing is written before the counter row is
    g().btnVirmanKaydetClick();
    g().fnk_KarsiCariSecildi(ali, u"Ali Veli"_s);
    g().btnVirmanKaydetClick();
    EXPECT_EQ(hareketSayisi(), oncekiSatir);
    EXPECT_EQ(cevap.texts(),
        (QStringList { u"VİRMAN YAPILACAK CARİ KART YOK"_s, u"VİRMAN YAPILACAK CARİ ile ASIL CARİ FARKLI OLMALI"_s,
            u"VİRMAN YAPILACAK CARİ KART YOK"_s }));

    g().fnk_KarsiCariSecildi(ayse, u"Ayşe Kaya"_s);
    g().btnVirmanKaydetClick();
    EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Sonuc);
    const int ana = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const int karsi = karsiId(ana);
    ASSERT_GT(karsi, 0);
    const auto s = [](int v) { return QString::number(v); };
    // The counter row is in the entry's currency, opposite side, no payment.
    EXPECT_EQ(
        satir(ana), (QStringList { s(ali), u"0"_s, u"10"_s, u"500"_s, u"0"_s, u"500"_s, u"USD"_s, u"0"_s, u"0"_s }));
    EXPECT_EQ(
        satir(karsi), (QStringList { s(ayse), u"1"_s, u"0"_s, u"0"_s, u"500"_s, u"500"_s, u"USD"_s, s(ana), u"0"_s }));
    EXPECT_EQ(logSatirlari().last(), u"3|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket Kaydedildi "_s.arg(ana));

    // The router refuses both rows of the pair.
    db::Dataset liste;
    for (int id : { ana, karsi }) {
        Dialogs::ScriptedAnswers r;
        liste.close();
        liste.setConnection(&conn());
        liste.setSql(u"SELECT CARIHAREKETID AS CariHareketID FROM "_s + tablo() + u" WHERE CARIHAREKETID="_s + s(id));
        liste.open();
        THareketYonlendirici::FNK_CariHarSil(liste);
        EXPECT_EQ(r.texts().value(0),
            id == ana ? u"VİRMAN/CİRO bağlantısı yapılmış. Bu Kaydı düzelterek virman bağlantısını koparın"_s
                      : u"VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s);
        EXPECT_FALSE(silindi(id));
    }

    // Opening the counter row offers the main row; Hayır shows nothing.
    {
        Dialogs::ScriptedAnswers r { Dialogs::mrNo };
        EXPECT_FALSE(g().fnk_DuzeltHazirla(karsi));
        EXPECT_EQ(r.texts(),
            (QStringList {
                u"Ciro / Virman yapılmış hareket düzeltilemez+\rAna Kayıdı Düzeltmek İstiyor musunuz?.\r"_s }));
    }
    {
        Dialogs::ScriptedAnswers r { Dialogs::mrYes };
        ASSERT_TRUE(g().fnk_DuzeltHazirla(karsi));
        EXPECT_EQ(g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), ana);
    }

    // Back to no payment: the counter row goes, with its message; the entry can then be deleted.
    Dialogs::ScriptedAnswers r;
    g().fnk_OdemeSekliSec(0);
    g().btnKaydetClick();
    EXPECT_EQ(r.texts(), (QStringList { u"Virman / Ciro Karşı Hesap Silindi"_s }));
    EXPECT_TRUE(deger(karsi, u"CARIHAREKETID"_s).isNull());
    EXPECT_EQ(deger(ana, u"ODEMEKODU"_s).toInt(), 0);
    liste.close();
    liste.setSql(u"SELECT CARIHAREKETID AS CariHareketID FROM "_s + tablo() + u" WHERE CARIHAREKETID="_s + s(ana));
    liste.open();
    THareketYonlendirici::FNK_CariHarSil(liste);
    EXPECT_TRUE(silindi(ana));
    EXPECT_EQ(logSatirlari().last(), u"5|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket SİLİNDİ"_s.arg(ana));
}

TEST_F(CariHarEkle, ClosingTheTransferPageLeavesTheDatabaseAsItWas)
{
    Dialogs::ScriptedAnswers cevap;
    const int ana = virmanKaydet();
    const int karsi = karsiId(ana);
    const QStringList anaOnce = satir(ana), karsiOnce = satir(karsi);
    const int satirlar = hareketSayisi();

    // A new transfer closed on its transfer page.
    girisAdimlari = [this](TfrmCariHar_EkleDuzelt& f) {
        f.fnk_OdemeSekliSec(10);
        gir(u"TUTAR"_s, 70.0);
        f.btnKaydetClick();
    };
    const tfCariHarInfo yeni = g().fnk_CHHAR_EKLE(ali);
    EXPECT_EQ(yeni.ch_CariHareketID, 0);
    EXPECT_EQ(yeni.ch_CariID, ali);
    EXPECT_EQ(hareketSayisi(), satirlar);

    // An existing transfer changed, then closed on its transfer page: both rows as they were.
    girisAdimlari = [](TfrmCariHar_EkleDuzelt& f) {
        gir(u"TUTAR"_s, 700.0);
        f.btnKaydetClick();
        EXPECT_EQ(f.aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Virman);
    };
    g().fnk_CHHAR_DUZELT(ana);
    EXPECT_EQ(satir(ana), anaOnce);
    EXPECT_EQ(satir(karsi), karsiOnce);

    // Saved there, both rows change together and no second counter row appears.
    girisAdimlari = [](TfrmCariHar_EkleDuzelt& f) {
        gir(u"TUTAR"_s, 700.0);
        f.btnKaydetClick();
        f.btnVirmanKaydetClick();
    };
    g().fnk_CHHAR_DUZELT(ana);
    EXPECT_EQ(deger(ana, u"BORC"_s).toDouble(), 700.0);
    EXPECT_EQ(deger(karsi, u"ALACAK"_s).toDouble(), 700.0);
    EXPECT_EQ(hareketSayisi(), satirlar);
    EXPECT_EQ(acilan, 3);
}

TEST_F(CariHarEkle, FailedWriteOfATransferLeavesNoRowOfIt)
{
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"CHKart"_s };
    // Writes of a new transfer: the entry, the card's stamp, the counter row.
    for (int n = 1; n <= 3; ++n) {
        Dialogs::ScriptedAnswers cevap;
        const int satirlar = hareketSayisi();
        yazmaHatasiKur(n, tablolar);
        virmanKaydet();
        yazmaHatasiKaldir();
        EXPECT_EQ(hareketSayisi(), satirlar) << n;
        EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Virman) << n;
        // The typed rows stay for another try, which goes through.
        EXPECT_EQ(g().ADOHareketCH.fieldByName(u"TUTAR"_s)->asFloat(), 500.0) << n;
        g().btnVirmanKaydetClick();
        const int ana = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        EXPECT_GT(karsiId(ana), 0) << n;
        EXPECT_EQ(hareketSayisi(), satirlar + 2) << n;
    }
    // Removing the counter row of an existing transfer: the entry, the stamp, the mark.
    for (int n = 1; n <= 3; ++n) {
        Dialogs::ScriptedAnswers cevap;
        const int ana = virmanKaydet();
        const int karsi = karsiId(ana);
        const QStringList anaOnce = satir(ana), karsiOnce = satir(karsi);
        ASSERT_TRUE(g().fnk_DuzeltHazirla(ana));
        g().fnk_OdemeSekliSec(0);
        yazmaHatasiKur(n, tablolar);
        g().btnKaydetClick();
        yazmaHatasiKaldir();
        EXPECT_EQ(satir(ana), anaOnce) << n;
        EXPECT_EQ(satir(karsi), karsiOnce) << n;
        EXPECT_FALSE(cevap.texts().contains(u"Virman / Ciro Karşı Hesap Silindi"_s)) << n;
    }
    EXPECT_TRUE(butunlukTamam());
}
