// The account movement entry: captions, checks, the transfer counter row's life cycle, the
// router's answers on the rows it writes, failed writes leaving nothing of a transfer, the linked
// rows' pages, Enter, the registrations and the receipt.
// With CARIHAR_DEKONT_PNG set to a path prefix, the receipt is saved there as PNG.
#include "cari/CariEkranlari.h"
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/CariHarEkleKurallari.h"
#include "cari/CariHarGiris.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaOdemeTestSupport.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/EkranKaydi.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the one shared entry form against the test database. A test prepares the form, types into
// its open row with gir, calls the button handlers directly and reads the stored rows back with
// deger or satir. Where the form would open its window, pencereGoster runs girisAdimlari in its
// place as the user's steps, and returning from them counts as closing the window. The form and
// the table of entry calls are global, so TearDown has to put both back before the next test.
class CariHarEkle : public KasaOdemeDb {
protected:
    void SetUp() override
    {
        // The base class comes first because the accounts below are written to its database. The
        // global entry calls are saved before a test can register others over them.
        KasaOdemeDb::SetUp();
        m_cariHarGirisleri = CariHarGirisleri();
        // The hook captures this fixture, so TearDown must clear it. With no steps set, the
        // opening is still counted and the form returns untouched.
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
        // Lifted here as well, because a test that stops at a failed ASSERT may leave the write
        // failure armed.
        yazmaHatasiKaldir();
        g().pencereGoster = nullptr;
        CariHarGirisleri() = m_cariHarGirisleri;
        // A test may end in the middle of typing. The unsaved rows are dropped before the datasets
        // are closed, and both happen before the base class takes its turn.
        for (db::Dataset* d : { &g().ADOHareketCH, &g().fdqBagliCariHar })
            d->cancel();
        for (db::Dataset* d :
            { &g().ADOHareketCH, &g().fdqBagliCariHar, &g().fdqAnaCariHarBul, &g().FDCariBul, &g().FDKasaBankaList })
            d->close();
        KasaOdemeDb::TearDown();
    }
    static TfrmCariHar_EkleDuzelt& g() { return frmCariHar_EkleDuzelt(); }
    static void gir(const QString& alan, const QVariant& v)
    {
        db::Dataset& h = g().ADOHareketCH;
        // A loaded row must be put into edit state before it takes a value; a new or already
        // edited row takes it directly. This lets the same helper serve new entries and
        // corrections.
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
        // For a transfer this button only moves on to the transfer page. The rows are written by
        // btnVirmanKaydetClick, once the counter account has been chosen.
        g().btnKaydetClick();
        EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Virman);
        g().fnk_KarsiCariSecildi(ayse, u"Ayşe Kaya"_s);
        g().btnVirmanKaydetClick();
        return g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    }
    int karsiId(int anaId)
    {
        // A counter row points to its main row through CIROANAHAREKETID. The result is 0 when
        // there is none, so callers check for a value above 0.
        auto st = conn().query(u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE CIROANAHAREKETID=?"_s, { anaId });
        return st->next() ? st->value(0).toInt() : 0;
    }
    QStringList satir(int id)
    {
        QStringList r;
        // The order of the columns matters: the tests compare this list with literal lists written
        // in the same order.
        for (const QString& k : { u"CARIID"_s, u"ISLEMKODU"_s, u"ODEMEKODU"_s, u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s,
                 u"PARABIRIMID"_s, u"CIROANAHAREKETID"_s, u"SILINDI"_s })
            r << deger(id, k).toString();
        return r;
    }

    // A read-only panel's value ("pnlBagliBilgi" / "pnlAnaBilgi", then "ISLEMKODU", "TUTAR" ...).
    static QString panel(const QString& ad, const QString& alan)
    {
        // Labels are named panel, underscore, field, as in pnlBagliBilgi_TUTAR. A missing label
        // gives "(yok)", which shows up in the failed comparison instead of a crash.
        const QLabel* l = g().findChild<QLabel*>(ad + u"_"_s + alan);
        return l ? l->text() : u"(yok)"_s;
    }

    int ali = 0, ayse = 0, acilan = 0;
    std::function<void(TfrmCariHar_EkleDuzelt&)> girisAdimlari;

private:
    TCariHarGirisleri m_cariHarGirisleri;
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
    // Codes 1 to 3 have a cash kind equal to the code and no due date; 0 and 10 have a due date
    // and no cash kind. The texts are compared literally, including the space at the end of "NAKİT
    // TEDİYE ".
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
        // Only a flag: 0 prepares the entry without an account, any other value uses Ali.
        int cari;
        int kod;
        int kasaId;
        bool odemeTarihi;
        double tutar;
        QString mesaj;
    };
    // An empty message means the entry is accepted. The "another kind" case gives an existing cash
    // box under the bank code, so an id alone is not enough. 0.004 is less than half a kuruş and
    // counts as zero. 999999999999.99 passes, while 1e12, one kuruş more, is refused.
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
        { "thirty digits", 1, 0, 0, true, 123456789012345678901234567890.0,
            u"Girilen sayı çok büyük: en fazla 999.999.999.999,99 girilebilir."_s },
        { "beyond the limit", 1, 0, 0, true, 1e12,
            u"Girilen sayı çok büyük: en fazla 999.999.999.999,99 girilebilir."_s },
        { "at the limit", 1, 0, 0, true, 999999999999.99, QString() },
        { "bank, chosen", 1, 2, banka, true, 10, QString() },
        { "card terminal, chosen", 1, 3, pos, true, 10, QString() },
        { "plain", 1, 0, 0, true, 10, QString() },
    };
    for (const Durum& d : durumlar) {
        // Each case starts from a newly prepared entry, so nothing typed for the case before
        // carries over.
        ASSERT_TRUE(g().fnk_EkleHazirla(d.cari ? ali : 0)) << d.ad;
        g().fnk_OdemeSekliSec(d.kod);
        // The fields are set after the preparation and the payment code, so they replace any
        // defaults those steps filled in. The case without a payment date depends on this, as it
        // writes an explicit null.
        gir(u"KASABANKAID"_s, d.kasaId);
        gir(u"ODEMETARIHI"_s, d.odemeTarihi ? QVariant(QDateTime::currentDateTime()) : QVariant());
        gir(u"TUTAR"_s, d.tutar);
        EXPECT_EQ(fnk_CariHarKontrol(g().ADOHareketCH, g().FDKasaBankaList), d.mesaj) << d.ad;
    }
}

TEST_F(CariHarEkle, NewEntryDefaultsAndAccountPanel)
{
    // Without an account the movement pages stay hidden; choosing one in the next step brings them
    // up.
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
    // The same choice that fell back to 0 above now holds, so the accounts are looked up when the
    // payment code is chosen and not just once for the form.
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    g().fnk_OdemeSekliSec(2);
    EXPECT_TRUE(g().kasaPaneliGorunur());
    EXPECT_FALSE(g().vadeAcik());
    gir(u"KASABANKAID"_s, banka);
    // Typed on purpose although the due date is closed for a bank entry: the save has to clear it,
    // as the null check below shows.
    gir(u"VADETARIHI"_s, QDateTime::currentDateTime());
    gir(u"TUTAR"_s, 80.0);
    Dialogs::ScriptedAnswers cevap;
    g().btnKaydetClick();
    // Without a transfer the save goes straight to the result page.
    EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Sonuc);
    const int id = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    EXPECT_TRUE(deger(id, u"VADETARIHI"_s).isNull()); // a bank entry has no due date
    EXPECT_EQ(deger(id, u"KASABANKAADI"_s).toString(), u"Ziraat"_s);
    // The test typed neither number, so a value here shows that the entry supplies them itself.
    EXPECT_FALSE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
    EXPECT_FALSE(deger(id, u"REF_NO"_s).toString().isEmpty());
}

TEST_F(CariHarEkle, AmountIsSavedInWholeKurus)
{
    Dialogs::ScriptedAnswers cevap;
    ASSERT_TRUE(g().fnk_EkleHazirla(ali));
    // 80.006 is 8000.6 kuruş and rounds up to 8001, that is 80.01. The entry is on side 0, so BORC
    // has to hold the same rounded amount as TUTAR.
    gir(u"TUTAR"_s, 80.006);
    g().btnKaydetClick();
    ASSERT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Sonuc);
    const int id = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    EXPECT_EQ(deger(id, u"TUTAR"_s).toDouble(), 80.01);
    EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), 80.01);

    // A transfer: both sides of the pair hold the same whole-kuruş amount.
    ASSERT_TRUE(g().fnk_EkleHazirla(ali));
    g().fnk_OdemeSekliSec(10);
    // 500.004 is 50000.4 kuruş and rounds down to 500.00. The counter row must carry the rounded
    // amount too, or the two sides of the pair would differ.
    gir(u"TUTAR"_s, 500.004);
    g().btnKaydetClick();
    g().fnk_KarsiCariSecildi(ayse, u"Ayşe Kaya"_s);
    g().btnVirmanKaydetClick();
    const int ana = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const int karsi = karsiId(ana);
    ASSERT_GT(karsi, 0);
    EXPECT_EQ(deger(ana, u"BORC"_s).toDouble(), 500.0);
    EXPECT_EQ(deger(karsi, u"ALACAK"_s).toDouble(), 500.0);
    EXPECT_EQ(deger(karsi, u"TUTAR"_s).toDouble(), 500.0);
    // Covers both saves: the rounding is done without telling the user.
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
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
    // Three refused steps: saving with no counter account, choosing the entry's own account, and
    // saving again. The last message is once more the missing account, so the refused choice was
    // not kept.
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
    // In the order used by satir, the main row has side 0, code 10, 500 in BORC and no link. The
    // counter row turns this round: side 1, code 0, 500 in ALACAK, and the main row's id in
    // CIROANAHAREKETID.
    EXPECT_EQ(
        satir(karsi), (QStringList { s(ayse), u"1"_s, u"0"_s, u"0"_s, u"500"_s, u"500"_s, u"USD"_s, s(ana), u"0"_s }));
    // A single arg() fills both places, since it replaces each occurrence of the lowest numbered
    // marker.
    EXPECT_EQ(logSatirlari().last(), u"3|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket Kaydedildi "_s.arg(ana));

    // The router refuses both rows of the pair.
    db::Dataset liste;
    for (int id : { ana, karsi }) {
        Dialogs::ScriptedAnswers r;
        // The dataset is used again for the second row, so it is closed before it gets a new
        // statement.
        liste.close();
        liste.setConnection(&conn());
        // The list holds nothing but the id, so whatever else the router needs to know about the
        // row it has to look up itself.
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
        // After Evet the form holds the main row, although the counter row's id was passed in. The
        // steps below continue on this loaded row.
        ASSERT_TRUE(g().fnk_DuzeltHazirla(karsi));
        EXPECT_EQ(g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), ana);
    }

    // Back to no payment: the counter row goes, with its message; the entry can then be deleted.
    Dialogs::ScriptedAnswers r;
    g().fnk_OdemeSekliSec(0);
    g().btnKaydetClick();
    EXPECT_EQ(r.texts(), (QStringList { u"Virman / Ciro Karşı Hesap Silindi"_s }));
    // A null id means that the counter row can no longer be found.
    EXPECT_TRUE(deger(karsi, u"CARIHAREKETID"_s).isNull());
    EXPECT_EQ(deger(ana, u"ODEMEKODU"_s).toInt(), 0);
    liste.close();
    liste.setSql(u"SELECT CARIHAREKETID AS CariHareketID FROM "_s + tablo() + u" WHERE CARIHAREKETID="_s + s(ana));
    liste.open();
    // The same call was refused for this row while the counter row hung on it; with the link gone
    // it goes through.
    THareketYonlendirici::FNK_CariHarSil(liste);
    EXPECT_TRUE(silindi(ana));
    EXPECT_EQ(logSatirlari().last(), u"5|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket SİLİNDİ"_s.arg(ana));
}

TEST_F(CariHarEkle, ClosingTheTransferPageLeavesTheDatabaseAsItWas)
{
    Dialogs::ScriptedAnswers cevap;
    const int ana = virmanKaydet();
    const int karsi = karsiId(ana);
    // Both rows are recorded as saved, so any column changed by an abandoned correction shows up
    // in the comparison below.
    const QStringList anaOnce = satir(ana), karsiOnce = satir(karsi);
    const int satirlar = hareketSayisi();

    // A new transfer closed on its transfer page.
    girisAdimlari = [this](TfrmCariHar_EkleDuzelt& f) {
        f.fnk_OdemeSekliSec(10);
        gir(u"TUTAR"_s, 70.0);
        f.btnKaydetClick();
    };
    const tfCariHarInfo yeni = g().fnk_CHHAR_EKLE(ali);
    // Id 0 tells the caller that nothing was saved, while the account is still handed back.
    EXPECT_EQ(yeni.ch_CariHareketID, 0);
    EXPECT_EQ(yeni.ch_CariID, ali);
    EXPECT_EQ(hareketSayisi(), satirlar);

    // An existing transfer changed, then closed on its transfer page: both rows as they were.
    girisAdimlari = [](TfrmCariHar_EkleDuzelt& f) {
        // The new amount lives only in the form's open row until the transfer page is saved, so
        // leaving there must not touch either stored row.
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
    // One opening for the new entry and two for the corrections. virmanKaydet does not count, as
    // it prepares the form without opening its window.
    EXPECT_EQ(acilan, 3);
}

TEST_F(CariHarEkle, FailedWriteOfATransferLeavesNoRowOfIt)
{
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"CHKart"_s };
    // Writes of a new transfer: the entry, the card's stamp, the counter row.
    for (int n = 1; n <= 3; ++n) {
        Dialogs::ScriptedAnswers cevap;
        // Counted anew in each round, because the successful second try at the end of a round
        // leaves two more rows.
        const int satirlar = hareketSayisi();
        // Makes the n-th write to these two tables fail. With n = 3 the entry and the card's stamp
        // have already been written when the counter row fails, so both must be undone.
        yazmaHatasiKur(n, tablolar);
        virmanKaydet();
        // The failure has to be lifted before the second try below, which is expected to succeed.
        yazmaHatasiKaldir();
        EXPECT_EQ(hareketSayisi(), satirlar) << n;
        EXPECT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Virman) << n;
        // The typed rows stay for another try, which goes through.
        EXPECT_EQ(g().ADOHareketCH.fieldByName(u"TUTAR"_s)->asFloat(), 500.0) << n;
        // Nothing is typed or chosen again. Exactly two more rows than before means one complete
        // pair and no remains of the failed try.
        g().btnVirmanKaydetClick();
        const int ana = g().ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        EXPECT_GT(karsiId(ana), 0) << n;
        EXPECT_EQ(hareketSayisi(), satirlar + 2) << n;
    }
    // Removing the counter row of an existing transfer: the entry, the stamp, the mark.
    for (int n = 1; n <= 3; ++n) {
        Dialogs::ScriptedAnswers cevap;
        // The transfer is saved and recorded before the failure is armed, so the counting starts
        // with the first write of the removal.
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
        // The message may only appear once the removal has really happened. Other texts are
        // allowed here, as the failed write may be reported.
        EXPECT_FALSE(cevap.texts().contains(u"Virman / Ciro Karşı Hesap Silindi"_s)) << n;
    }
    EXPECT_TRUE(butunlukTamam());
}

TEST_F(CariHarEkle, LinkedPagesShowTheCounterRowAndTheMainRow)
{
    Dialogs::ScriptedAnswers cevap;
    // A new entry has no linked row and no main row yet, so both pages start hidden.
    ASSERT_TRUE(g().fnk_EkleHazirla(ali));
    EXPECT_FALSE(g().bagliSayfaGorunur());
    EXPECT_FALSE(g().anaSayfaGorunur());

    const int ana = virmanKaydet();
    const int karsi = karsiId(ana);
    EXPECT_TRUE(g().bagliSayfaGorunur()); // after the save as well
    ASSERT_TRUE(g().fnk_DuzeltHazirla(ana));
    EXPECT_TRUE(g().bagliSayfaGorunur());
    EXPECT_FALSE(g().anaSayfaGorunur());
    // The panel describes the counter row and not the loaded one: side 1 is shown as "ALACAK", and
    // 500 in the entry's currency as "500,00 USD".
    EXPECT_EQ(panel(u"pnlBagliBilgi"_s, u"ISLEMKODU"_s), u"ALACAK"_s);
    EXPECT_EQ(panel(u"pnlBagliBilgi"_s, u"UNVAN"_s), u"Ayşe Kaya"_s);
    EXPECT_EQ(panel(u"pnlBagliBilgi"_s, u"TUTAR"_s), u"500,00 USD"_s);

    // A row hanging on the counter row: the user edits the counter row, which shows its main row.
    const int alt = hareketEkle({ { u"CARIID"_s, ali }, { u"CIROANAHAREKETID"_s, karsi }, { u"TUTAR"_s, 5.0 } });
    QStringList acilanlar;
    // A recorder takes the place of the editor the router calls, so a jump leaves an id in the
    // list instead of opening the form again.
    HareketEditorleri().frmCariHar_EkleDuzelt = [&](int id) { acilanlar << QString::number(id); };
    for (const int gitCevabi : { Dialogs::mrNo, Dialogs::mrYes }) {
        // The first answer accepts moving from the hanging row to the counter row; the second,
        // which changes between the rounds, answers the jump to the main row.
        Dialogs::ScriptedAnswers r { Dialogs::mrYes, gitCevabi };
        girisAdimlari = [&](TfrmCariHar_EkleDuzelt& f) {
            EXPECT_EQ(f.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), karsi);
            EXPECT_TRUE(f.anaSayfaGorunur());
            EXPECT_TRUE(f.bagliSayfaGorunur()); // the row hanging on it
            // The main row has payment code 10 on side 0, which gives the transfer caption with
            // BORC.
            EXPECT_EQ(panel(u"pnlAnaBilgi"_s, u"ISLEMKODU"_s), u"VİRMAN (BORC)"_s);
            EXPECT_EQ(panel(u"pnlAnaBilgi"_s, u"UNVAN"_s), u"Ali Veli"_s);
            f.btnAnaHareketeGitClick();
        };
        g().fnk_CHHAR_DUZELT(alt);
        EXPECT_EQ(r.texts().value(1), u"Bağlı Hareket Kaydına Geçiş Yapılacak.\rDevam etmek istiyor musunuz?\r"_s);
    }
    // Hayır stays; Evet opens the main row through the router once the dialog is closed.
    EXPECT_EQ(acilanlar, QStringList { QString::number(ana) });
}

TEST_F(CariHarEkle, EnterWalksTheEntryFieldsToSave)
{
    ASSERT_TRUE(g().fnk_EkleHazirla(ali));
    const std::pair<const char16_t*, const char16_t*> adimlar[] = {
        { u"edtTarih", u"edtSaat" },
        { u"edtSaat", u"edtEvrakNo" },
        { u"edtEvrakNo", u"edtAciklama" },
        { u"edtAciklama", u"edtTutar" },
        { u"edtTutar", u"btnKaydet" },
    };
    for (const auto& [kaynak, hedef] : adimlar) {
        QWidget* w = g().findChild<QWidget*>(QString::fromUtf16(kaynak));
        ASSERT_NE(w, nullptr);
        // The key is sent to the named control itself, so each step is checked on its own and does
        // not depend on where the focus was before.
        QTest::keyClick(w, Qt::Key_Return);
        ASSERT_NE(g().odakAlani(), nullptr);
        EXPECT_EQ(g().odakAlani()->objectName(), QString::fromUtf16(hedef)) << QString::fromUtf16(kaynak).toStdString();
    }
    EXPECT_EQ(hareketSayisi(), 0); // Enter in the amount does not save
}

TEST_F(CariHarEkle, RegistrationOpensItsRowsHereAndLeavesTheCollectionFormItsOwn)
{
    // The start-up order: this form's editor first, the collection form's wrapped around it.
    TEkranKaydi k;
    fnk_CariEkranlariniKaydet(k);
    ASSERT_TRUE(k.frmCariHar_EkleDuzelt.hazir());
    QStringList tahsilat;
    // The collection form's call is replaced by a recorder of the movement id it receives, so that
    // form does not open here.
    KasaOdemeGirisleri().fnk_KBOdeme = [&](int, int h, int, int, tfFormAcIT) {
        tahsilat << QString::number(h);
        return tfCariHarInfo {};
    };
    QStringList burada;
    Dialogs::ScriptedAnswers cevap;

    // A new entry through the shared call returns the saved row.
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    girisAdimlari = [&](TfrmCariHar_EkleDuzelt& f) {
        f.fnk_OdemeSekliSec(2);
        gir(u"KASABANKAID"_s, banka);
        gir(u"TUTAR"_s, 40.0);
        f.btnKaydetClick();
    };
    // Goes through the shared table of calls and not through the form, so it also proves that the
    // registration filled that table.
    const tfCariHarInfo yeni = CariHarGirisleri().fnk_CHHAR_EKLE(ali);
    ASSERT_GT(yeni.ch_CariHareketID, 0);
    EXPECT_EQ(yeni.ch_CariID, ali);
    const int virman = virmanKaydet();

    // Set after both rows were made, so the list receives only the openings caused by the router
    // below.
    girisAdimlari = [&](TfrmCariHar_EkleDuzelt& f) {
        burada << QString::number(f.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger());
    };
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    // Inserted directly as a cash row with payment code 1, unlike the other two, which this form
    // saved itself.
    const int tahsilatSatiri = hareketEkle({ { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, kasa }, { u"CARIID"_s, ali } });
    for (int id : { yeni.ch_CariHareketID, virman, tahsilatSatiri })
        THareketYonlendirici::FNK_CariHarDUZELT(id);
    // The bank entry and the transfer come back to this form in the order they were asked for. The
    // cash row must be missing here and appear only with the collection form.
    EXPECT_EQ(burada, (QStringList { QString::number(yeni.ch_CariHareketID), QString::number(virman) }));
    EXPECT_EQ(tahsilat, QStringList { QString::number(tahsilatSatiri) });

    // The menu entry opens the form on a new entry for the account.
    const int once = acilan;
    // The steps above would go on writing ids into the list; without them the opening is still
    // counted and the new entry stays as prepared.
    girisAdimlari = nullptr;
    k.frmCariHar_EkleDuzelt.cagri(ayse);
    EXPECT_EQ(acilan, once + 1);
    EXPECT_EQ(g().ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger(), ayse);
}

TEST_F(CariHarEkle, ReceiptPrintsTheRowWithTheCompanyAndTheAccount)
{
    TEkranKaydi k;
    fnk_CariHarEkleKaydet(k);
    const int banka = kasaEkle(u"Ziraat Konak"_s, kbtBanka);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    const int id = hareketEkle({ { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Yıldız Gıda"_s }, { u"KASABANKAID"_s, banka },
        { u"KASABANKAADI"_s, u"Ziraat Konak"_s }, { u"ODEMEKODU"_s, 2 }, { u"ISLEMKODU"_s, 1 }, { u"TUTAR"_s, 1250.5 },
        { u"ALACAK"_s, 1250.5 }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"EVRAKNO"_s, u"CH-000042"_s },
        { u"REF_NO"_s, u"{R1}"_s }, { u"ACIKLAMA"_s, u"Mart ayı tahsilatı"_s },
        { u"TARIH"_s, QDateTime(QDate(2024, 3, 15), QTime(0, 0)) } });
    // Opens the company record whose name is expected on the receipt. It is shared data, so it is
    // closed again at the end of the test.
    ornekSirketAc();

    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // Kept so that it can be put back: the replacement refers to local variables of this test and
    // must not outlive them.
    const auto once = y.onizlemeGoster;
    QString metin;
    QStringList kaynaklar;
    // Takes the place of the preview window. The sources and the text are read inside the call,
    // while the report is prepared, and each later preview overwrites the text.
    y.onizlemeGoster = [&](report::PreviewDialog&) {
        kaynaklar = y.frxReport1.dataSourceNames();
        metin = reporttest::pdfText(y.frxReport1.pdf());
        if (const QByteArray yol = qgetenv("CARIHAR_DEKONT_PNG"); !yol.isEmpty())
            y.frxReport1.exportPng(QString::fromLocal8Bit(yol));
    };
    Dialogs::ScriptedAnswers s;
    CariHarGirisleri().fnk_CharDekontYazdir(id, cari);
    EXPECT_TRUE(kaynaklar.contains(u"carihar_dekont"_s));
    EXPECT_TRUE(kaynaklar.contains(u"carihar_dekont_cari"_s));
    // Side 1 gives the title "CARİ ALACAK DEKONTU", payment code 2 on that side gives "TAHSİLAT
    // (B)", and 1250.5 is printed as "1.250,50".
    for (const QString& parca : { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"CARİ ALACAK DEKONTU"_s, u"15.03.2024"_s,
             u"CH-000042"_s, u"Yıldız Gıda"_s, u"Atatürk Cd. 5"_s, u"Mart ayı tahsilatı"_s, u"TAHSİLAT (B)"_s,
             u"Ziraat Konak"_s, u"1.250,50"_s })
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    // Printing by id must not open the entry form.
    EXPECT_EQ(acilan, 0);

    // The result page prints the entry just saved, as a preview or as a PDF file.
    ASSERT_TRUE(g().fnk_EkleHazirla(ali));
    // The side is left as prepared, so this receipt has to carry the BORÇ title, unlike the first
    // one.
    gir(u"TUTAR"_s, 75.25);
    g().btnKaydetClick();
    ASSERT_EQ(g().aktifSayfa(), TfrmCariHar_EkleDuzelt::Sayfa::Sonuc);
    g().btnOnizlemeClick();
    for (const QString& parca : { u"CARİ BORÇ DEKONTU"_s, u"Ali Veli"_s, u"75,25"_s })
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    y.onizlemeGoster = once;

    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(u"dekont.pdf"_s);
    // The file name is queued before the click, because the save asks for it while the handler
    // runs.
    s.pushText(dosya);
    g().btnPdfKaydetClick();
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.texts().join(u" | "_s).toStdString();
    // The amount is looked for in the text of the written file, so an empty file or the receipt of
    // another row would not pass.
    EXPECT_TRUE(reporttest::pdfText(f.readAll()).contains(u"75,25"_s));
    frmData().AktifSirket.close();
}

