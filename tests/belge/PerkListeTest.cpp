// The retail lists on a small company. The sale list: only live retail sales, newest first, what
// is still to pay and the red rows decided in kuruş, typed text that stays out of the statement;
// the deletion marking payments, lines and header with one time and one user in one transaction
// (a failed write keeps nothing), only by the sale's own cashier. The line list: only live retail
// lines with their receipt number, the chosen cashiers, sales and returns apart. Then both windows.
#include "PerakendeTestSupport.h"

#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkListeKurallari.h"
#include "belge/perakende/PerkSatisHareketU.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "cari/HareketEditorleri.h"
#include "cari/PersonelSecGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "stok/StokLimitU.h"
#include "stok/StokTopluPencereTestSupport.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Checks the two retail lists first through their rule functions and then through their windows.
// PerkListeTest supplies cashiers, cards and sales and answers the cashier login from its own
// fields, so that a test decides who is logged in. The rule tests open a dataset and compare the
// ids in list order, or compare images of both tables before and after a deletion. The window
// fixtures build on it, replace the windows that a command would open with recorders, and run the
// search directly instead of waiting for its timer.
const QString kSilinemedi = u"Satış silinemedi; hiçbir kayıt değiştirilmedi."_s;
const QString kYetkiYok = u"Bu kaydı silme yetkiniz bulunmuyor"_s;
const QString kSilSorusu = u"KAYDI SİLMEK istediğinize emin misiniz?"_s;

// The retail fixture with the cashier login answered by the test: `girisli` is the logged-in
// cashier, `girisSonrasi` who is logged in after the login window (0: the login was left).
class PerkListeTest : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        // The rows written here queue no balance-cache tick, whose limit warning would wait.
        m_kancalar = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar().fnkAddStok_UpdateList = nullptr;
        // The timer is touched only when the stock limit window has already been created.
        if (frmStokLimitOlusturuldu())
            frmStokLimit().onbellek.tmrUpdateStart.stop();
        // The login entry is kept aside, since the replacements below capture this fixture and
        // must be gone before it is.
        m_giris = EkranKaydi().frmPerkKasiyerGiris;
        ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
        k.fnk_KasiyerLoginKontrol = [this] { return girisli; };
        k.fnk_KasiyerLogin = [this] {
            ++girisPenceresi;
            // The login window returns 0 whoever logs in. What counts afterwards is the answer of
            // fnk_KasiyerLoginKontrol, which reads girisli; a login that was left keeps it at 0.
            girisli = girisSonrasi;
            return 0;
        };
        ali = kasiyerEkle(u"ALİ KASİYER"_s);
        ayse = kasiyerEkle(u"AYŞE KASİYER"_s);
        vida = kart(u"Vida 4x40"_s);
        somun = kart(u"Somun 50'lik"_s);
    }
    void TearDown() override
    {
        EkranKaydi().frmPerkKasiyerGiris = m_giris;
        PerakendeTest::TearDown();
        // The hooks come back after the base teardown, so the balance tick stays unhooked while
        // that runs.
        TfonkKontrol::kancalar() = m_kancalar;
    }

    // A sale of the cashier with its net total stored; `odenen` paid by one payment row.
    static int satis(int kasiyer, const QString& no, int gun, double net, double odenen = 0, const QVariantMap& ek = {})
    {
        // gun counts from 1 March, so 1 means 2 March. The totals are written straight into the
        // header and need not agree with any lines, which lets a test choose net and paid freely.
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"TARIH"_s, QDate(2026, 3, 1).addDays(gun) },
            { u"CALC_NETTUTAR"_s, net }, { u"CALC_ODENENTUTAR"_s, odenen } };
        k.insert(ek);
        const int id = satisEkle(kasiyer, k);
        if (odenen > 0)
            satisOdemesi(id, odenen);
        return id;
    }

    static QList<int> satislar(const db::RowSet& d)
    {
        QList<int> l;
        // Ids are taken in list order, so comparing them checks the sorting too. A dataset that is
        // not open gives an empty list.
        for (int r = 0; d.active() && r < d.recordCount(); ++r)
            l << d.valueAt(r, d.fieldIndex(u"FATURAID"_s)).toInt();
        return l;
    }
    // An image of the journal and of the headers together; two equal images mean that an operation
    // left both tables as they were.
    static QStringList hepsi() { return tabloResmi(tablo()) + tabloResmi(baslikTablosu()); }

    int girisli = 0;
    int girisSonrasi = 0;
    int girisPenceresi = 0;
    int ali = 0, ayse = 0, vida = 0, somun = 0;

private:
    ekran::KasiyerGiris m_giris { QString(), 0 };
    TfonkKontrol::Kancalar m_kancalar;
};

// ---- the sale list

TEST_F(PerkListeTest, PerkSatisListeListsLiveSalesNewestFirstWithWhatIsLeftToPay)
{
    // Net 100 with 60 paid leaves the 40 checked below. The other two sales share a date, and
    // there the one stored later is listed first.
    const int eski = satis(ali, u"PS-000011"_s, 1, 100, 60);
    const int yeni = satis(ayse, u"PS-000012"_s, 5, 250, 250);
    const int ayniGun = satis(ali, u"PS-000013"_s, 5, 80);
    // Never listed: a deleted sale and an invoice.
    satis(ali, u"PS-000014"_s, 6, 10, 0, { { u"SILINDI"_s, true } });
    satisEkle(ali, { { u"HAREKETTURKODU"_s, 2 }, { u"EVRAKNO"_s, u"FTR-1"_s } });

    db::Dataset liste;
    fnk_PerkSatisListeAlanlariKur(liste);
    TBelgeListeArama a;
    ASSERT_TRUE(fnk_PerkSatisListeAc(liste, a));
    EXPECT_EQ(satislar(liste), (QList<int> { ayniGun, yeni, eski }));
    ASSERT_TRUE(liste.locate(u"FATURAID"_s, eski));
    EXPECT_DOUBLE_EQ(liste.fieldByName(u"HSB_KALANODEME"_s)->asFloat(), 40.0);
    EXPECT_EQ(fnk_PerkIslemTuru(liste.fieldByName(u"ISLEMKODU"_s)->value()), u"SATIŞ"_s);
    EXPECT_EQ(liste.fieldByName(u"JNCR_UNVAN"_s)->asString(), u"ALİ KASİYER"_s);

    // Typed text matches literally on the ticked field and stays out of the statement; with no
    // field ticked it makes no condition (the window hands it to the find panel).
    a.metin = u"000012"_s;
    a.alanlar = { u"faturaNo"_s };
    TBelgeListeSorgu q;
    ASSERT_TRUE(fnk_PerkSatisListeAc(liste, a, &q));
    EXPECT_EQ(satislar(liste), QList<int> { yeni });
    EXPECT_TRUE(q.metinKosuluVar);
    EXPECT_FALSE(q.sql.contains(a.metin));
    // The text is still set here; it is the empty field list alone that removes the condition and
    // brings all three sales back.
    a.alanlar.clear();
    ASSERT_TRUE(fnk_PerkSatisListeAc(liste, a, &q));
    EXPECT_FALSE(q.metinKosuluVar);
    EXPECT_EQ(satislar(liste).size(), 3);

    // The range takes whole days.
    a.metin.clear();
    // Start and end are the same day, 2 March, and the sale of that day is still found.
    a.kayitTarihi = { true, QDate(2026, 3, 2), QDate(2026, 3, 2) };
    ASSERT_TRUE(fnk_PerkSatisListeAc(liste, a));
    EXPECT_EQ(satislar(liste), QList<int> { eski });
}

TEST_F(PerkListeTest, PerkSatisListeShowsWhatACorrectedSaleWasPaidOverItsTotal)
{
    struct Durum {
        double net, odenen;
        QVariant fazla;
    };
    // 509.49 paid on 289.99 is 219.5 too much. Paying 100.004 on 100 rounds to no difference, and
    // a sale paid exactly or in part has no overpayment either: the field is null then, not 0, so
    // the column stays blank.
    const Durum durumlar[] = { { 289.99, 509.49, 219.5 }, { 100, 100.01, 0.01 }, { 100, 100.004, QVariant() },
        { 100, 100, QVariant() }, { 100, 60, QVariant() } };
    QList<int> idler;
    for (int i = 0; i < int(std::size(durumlar)); ++i)
        idler << satis(ali, u"PS-"_s + QString::number(i), i, durumlar[i].net, durumlar[i].odenen);
    db::Dataset liste;
    fnk_PerkSatisListeAlanlariKur(liste);
    ASSERT_TRUE(fnk_PerkSatisListeAc(liste, TBelgeListeArama {}));
    for (int i = 0; i < int(std::size(durumlar)); ++i) {
        SCOPED_TRACE(durumlar[i].odenen);
        // The list runs newest first, against the order of the table, so each sale is looked up by
        // its id.
        ASSERT_TRUE(liste.locate(u"FATURAID"_s, idler[i]));
        const db::Field* f = liste.fieldByName(u"HSB_FAZLAODEME"_s);
        EXPECT_EQ(f->isNull(), durumlar[i].fazla.isNull());
        // The amount has to be rounded for this comparison to hold: in floating point 100.01 - 100
        // is about 0.010000000000005, which is too far from 0.01 for EXPECT_DOUBLE_EQ.
        if (!durumlar[i].fazla.isNull())
            EXPECT_DOUBLE_EQ(f->asFloat(), durumlar[i].fazla.toDouble());
    }
}

TEST_F(PerkListeTest, PerkSatisListeRedRowsAndOperationWordsAreDecidedInKurus)
{
    struct Durum {
        QVariant kalan;
        bool kirmizi;
    };
    // One kuruş still owed makes the row red. 0.004 rounds to nothing, and neither an overpaid
    // sale at -20 nor a missing amount counts as owing.
    for (const Durum& d : { Durum { 40.0, true }, Durum { 0.01, true }, Durum { 0.0, false },
             Durum { 0.004, false }, Durum { -20.0, false }, Durum { QVariant(), false } }) {
        SCOPED_TRACE(d.kalan.toString().toStdString());
        EXPECT_EQ(fnk_PerkKalanOdemeVar(d.kalan), d.kirmizi);
    }
    // Code 0 is a sale and 1 a return; a null code gives an empty text and is not taken for 0.
    EXPECT_EQ(fnk_PerkIslemTuru(0), u"SATIŞ"_s);
    EXPECT_EQ(fnk_PerkIslemTuru(1), u"İADE"_s);
    EXPECT_EQ(fnk_PerkIslemTuru(QVariant()), QString());
}

TEST_F(PerkListeTest, PerkSatisSilMarksPaymentsLinesAndHeaderWithOneTimeAndUser)
{
    const int s = satis(ali, u"PS-1"_s, 1, 100);
    const int k1 = satisKalemi(s, vida, 1, 60);
    const int k2 = satisKalemi(s, somun, 2, 20);
    const int o1 = satisOdemesi(s, 30);
    const int o2 = satisOdemesi(s, 20, 3);
    // This payment was deleted earlier by user 3. Deleting the sale must pass over it, or the
    // record of who removed it and when would be overwritten.
    const int eski = satisOdemesi(s, 5);
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1, SILINDI_USERID=3, SILINDI_TARIHSAAT=45000.25 WHERE "
                                         "CARIHAREKETID=?"_s,
        { eski });
    // Another sale of the same cashier: never touched.
    const int baska = satis(ali, u"PS-2"_s, 2, 10);
    const int baskaKalem = satisKalemi(baska, vida, 1, 10);
    const int baskaOdeme = satisOdemesi(baska, 10);

    {
        Dialogs::ScriptedAnswers cevaplar;
        ASSERT_TRUE(fnk_PerkSatisSIL(s));
        EXPECT_TRUE(cevaplar.texts().isEmpty());
    }
    // The header's time serves as the measure for the rows: lines and payments must carry exactly
    // the same value, which separate readings of the clock would not guarantee.
    const QVariant zaman = baslikDegeri(s, u"SILINDI_TARIHSAAT"_s);
    EXPECT_EQ(baslikDegeri(s, u"SILINDI"_s).toInt(), 1);
    EXPECT_EQ(baslikDegeri(s, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    for (int id : { k1, k2, o1, o2 }) {
        EXPECT_TRUE(silindi(id)) << id;
        EXPECT_EQ(deger(id, u"SILINDI_TARIHSAAT"_s), zaman) << id;
        EXPECT_EQ(deger(id, u"SILINDI_USERID"_s).toInt(), kKullaniciId) << id;
    }
    EXPECT_EQ(deger(eski, u"SILINDI_USERID"_s).toInt(), 3);
    EXPECT_EQ(baslikDegeri(baska, u"SILINDI"_s).toInt(), 0);
    for (int id : { baskaKalem, baskaOdeme })
        EXPECT_FALSE(silindi(id)) << id;

    // An invoice is not a retail sale, and a missing id is nothing: both change nothing.
    const int fatura = satisEkle(ali, { { u"HAREKETTURKODU"_s, 2 } });
    // Taken after the invoice is added, so the comparison covers just the two refused calls: one
    // on a header of kind 2, one on an id that does not exist.
    const QStringList once = hepsi();
    EXPECT_FALSE(fnk_PerkSatisSIL(fatura));
    EXPECT_FALSE(fnk_PerkSatisSIL(baska + 100));
    EXPECT_EQ(hepsi(), once);
}

TEST_F(PerkListeTest, PerkSatisSilAsksForASentEDocumentAndAFailedWriteKeepsTheWholeSale)
{
    // The flag on the header is what brings up the extra question; the sale in the test before has
    // none and is deleted without a word.
    const int s = satis(ali, u"PS-1"_s, 1, 100, 0, { { u"EFATURA_AKTIF"_s, true } });
    satisKalemi(s, vida, 1, 60);
    satisKalemi(s, somun, 2, 20);
    satisOdemesi(s, 30);
    const QString soru = u"DİKKAT Bu kayıt E-Fatura/Arşiv işlemi.\r Kaydını Silmek İstediğinize Emin misiniz? "_s;
    {
        const QStringList once = hepsi();
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
        EXPECT_FALSE(fnk_PerkSatisSIL(s));
        EXPECT_EQ(cevaplar.texts(), QStringList { soru });
        EXPECT_EQ(hepsi(), once);
    }
    // With the flag cleared the question no longer comes up, and the repeated attempts below need
    // no scripted answers.
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EFATURA_AKTIF=0"_s);
    // Each of the four writes (payments, tied rows, lines, header) was made to fail once.
    EXPECT_EQ(yazmaHatalariyla([&] { return fnk_PerkSatisSIL(s); }, hepsi, kSilinemedi), 4);
    // Once no write is made to fail the deletion goes through, so the earlier attempts left the
    // sale in a state that can still be deleted.
    EXPECT_EQ(baslikDegeri(s, u"SILINDI"_s).toInt(), 1);
}

TEST_F(PerkListeTest, PerkSatisListedenSilOnlyByTheSalesOwnCashier)
{
    struct Durum {
        const char* ad;
        int girisli; // logged in before
        int girisSonrasi; // after the login window
        // An initializer_list does not own its numbers. They live as long as the durumlar array,
        // so a Durum must not be copied to somewhere that outlives it.
        std::initializer_list<int> cevaplar;
        QStringList gorulen;
        bool silinir;
        int girisPenceresi;
    };
    // The login window opens only when nobody is logged in: another cashier is refused at once,
    // without a chance to change the login. The right to delete is settled before the question, so
    // a cashier who may not delete is never asked to confirm.
    const Durum durumlar[] = {
        { "nobody, login left", 0, 0, {}, {}, false, 1 },
        { "another cashier", ayse, 0, {}, { kYetkiYok }, false, 0 },
        { "logs in as another", 0, ayse, {}, { kYetkiYok }, false, 1 },
        { "own sale, Hayır", ali, 0, { Dialogs::mrNo }, { kSilSorusu }, false, 0 },
        { "logs in, own sale, Evet", 0, ali, { Dialogs::mrYes }, { kSilSorusu }, true, 1 },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Every case gets a new sale of ALİ, since the last one really deletes its sale.
        const int s = satis(ali, u"PS-1"_s, 1, 100);
        const int kalem = satisKalemi(s, vida, 1, 100);
        girisli = d.girisli;
        girisSonrasi = d.girisSonrasi;
        girisPenceresi = 0;
        Dialogs::ScriptedAnswers cevaplar(d.cevaplar);
        EXPECT_EQ(fnk_PerkSatisListedenSil(s, ali), d.silinir);
        EXPECT_EQ(cevaplar.texts(), d.gorulen);
        EXPECT_EQ(girisPenceresi, d.girisPenceresi);
        EXPECT_EQ(baslikDegeri(s, u"SILINDI"_s).toInt() != 0, d.silinir);
        EXPECT_EQ(silindi(kalem), d.silinir);
    }
}

// ---- the line list

TEST_F(PerkListeTest, PerkSatisHareketListsRetailLinesWithTheirReceiptByCashierAndSide)
{
    const int s1 = satis(ali, u"PS-000021"_s, 1, 0);
    const int s2 = satis(ayse, u"PS-000022"_s, 2, 0);
    const int veli = kasiyerEkle(u"VELİ KASİYER"_s);
    const int s3 = satis(veli, u"PS-000023"_s, 3, 0);
    // The line gets its cashier and date from the arguments and not from the sale's header, so a
    // test has to pass the values that belong together.
    const auto kalem = [](int satisId, int kasiyer, int stok, int gun, const QVariantMap& ek = {}) {
        QVariantMap k { { u"CARIID"_s, kasiyer }, { u"TARIH"_s, QDate(2026, 3, 1).addDays(gun) } };
        k.insert(ek);
        return satisKalemi(satisId, stok, 1, 10, k);
    };
    const int a1 = kalem(s1, ali, vida, 1);
    const int a2 = kalem(s1, ali, somun, 1);
    const int iade = kalem(s2, ayse, vida, 2);
    // satisKalemi writes an outgoing line, and the operation code is changed afterwards to make
    // this one a return.
    conn().exec(u"UPDATE "_s + tablo() + u" SET ISLEMKODU=1 WHERE CARIHAREKETID=?"_s, { iade });
    const int v1 = kalem(s3, veli, somun, 3);
    // Never listed: a deleted line, an invoice line, a payment of the sale.
    kalem(s1, ali, vida, 4, { { u"SILINDI"_s, true } });
    satir(vida, 3, 0, 1, 1, { { u"CARIID"_s, ali }, { u"FATURAID"_s, s1 } });
    satisOdemesi(s1, 10);

    db::Dataset liste;
    TTopluStokArama a;
    ASSERT_TRUE(fnk_PerkSatisHareketAc(liste, a));
    // Lines of one day are listed with the later one first, which puts a2 before a1.
    EXPECT_EQ(fnk_ListeIdleri(liste), (QList<int> { v1, iade, a2, a1 }));
    ASSERT_TRUE(liste.locate(u"CARIHAREKETID"_s, iade));
    EXPECT_EQ(liste.fieldByName(u"TBLFATBASLIK_EVRAKNO"_s)->asString(), u"PS-000022"_s);
    EXPECT_EQ(liste.fieldByName(u"JNCR_UNVAN"_s)->asString(), u"AYŞE KASİYER"_s);
    EXPECT_DOUBLE_EQ(liste.fieldByName(u"HSB_NetTutar"_s)->asFloat(), 10.0);

    // A return only under "İADELER (GİRİŞ)" and every line, never under "SATIŞLAR (ÇIKIŞ)".
    EXPECT_EQ(fnk_PerkSatisHareketIslemTurleri(),
        (QStringList { u"TÜM KAYITLAR"_s, u"SATIŞLAR (ÇIKIŞ)"_s, u"İADELER (GİRİŞ)"_s }));
    a.islemTuru = 1;
    ASSERT_TRUE(fnk_PerkSatisHareketAc(liste, a));
    EXPECT_EQ(fnk_ListeIdleri(liste), (QList<int> { v1, a2, a1 }));
    a.islemTuru = 2;
    ASSERT_TRUE(fnk_PerkSatisHareketAc(liste, a));
    EXPECT_EQ(fnk_ListeIdleri(liste), QList<int> { iade });

    // Two chosen cashiers limit the list to their lines; none lists everybody's again.
    a.islemTuru = 0;
    // VELİ is chosen next to ALİ so that two ids have to work together; the return of AYŞE drops
    // out.
    a.cariler = { ali, veli };
    ASSERT_TRUE(fnk_PerkSatisHareketAc(liste, a));
    EXPECT_EQ(fnk_ListeIdleri(liste), (QList<int> { v1, a2, a1 }));
    a.cariler.clear();
    a.sonucSayisi = 2; // the newest kept
    ASSERT_TRUE(fnk_PerkSatisHareketAc(liste, a));
    EXPECT_EQ(fnk_ListeIdleri(liste), (QList<int> { v1, iade }));

    // The typed receipt number matches literally and stays out of the statement.
    a.sonucSayisi = 100;
    a.metin = u"000021"_s;
    a.alanlar = { u"EvrakNo"_s };
    // The update also reaches the deleted line and the invoice line of that sale. They now carry
    // the number searched for and must still stay out of the result.
    conn().exec(u"UPDATE "_s + tablo() + u" SET EVRAKNO='PS-000021' WHERE FATURAID=?"_s, { s1 });
    ASSERT_TRUE(fnk_PerkSatisHareketAc(liste, a));
    EXPECT_EQ(fnk_ListeIdleri(liste), (QList<int> { a2, a1 }));
    EXPECT_FALSE(fnk_PerkSatisHareketKosulu(a).sql.contains(a.metin));
}

// ---- the windows

class PerkSatisListePencereTest : public PerkListeTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        PerkListeTest::SetUp();
        // Both sets of entries are replaced before the window is created: a command that would
        // open the point of sale or a new sale merely notes what it was called with.
        m_editorler = HareketEditorleri();
        m_girisler = PerakendeGirisleri();
        HareketEditorleri().frmPerkSatis = [this](int id) { acilan << id; };
        PerakendeGirisleri().fnk_YeniSatisPenceresi = [this](bool listeden) { yeniPencere << listeden; };
        form = std::make_unique<TfrmPerkSatisListe>();
    }
    void TearDown() override
    {
        // The window goes first, while the entries it may call and the database behind its list
        // are still there.
        form.reset();
        HareketEditorleri() = m_editorler;
        PerakendeGirisleri() = m_girisler;
        PerkListeTest::TearDown();
    }
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    // Showing the window only starts the search timer. The search is then called directly, so the
    // test does not depend on the event loop.
    void goster()
    {
        form->show();
        EXPECT_TRUE(form->tmrArama->isActive());
        form->fnk_AramaYap();
    }
    QList<int> gosterilen() const { return satislar(form->adoPerkSatisList); }

    std::unique_ptr<TfrmPerkSatisListe> form;
    QList<int> acilan;
    QList<bool> yeniPencere;

private:
    THareketEditorleri m_editorler;
    TPerakendeGirisleri m_girisler;
};

TEST_F(PerkSatisListePencereTest, FirstShowAfterEachOpeningListsTheLast30DaysColumns)
{
    const int s = satis(ali, u"PS-1"_s, 1, 100, 60);
    goster();
    EXPECT_EQ(form->windowTitle(), u"Perk Satış Listesi"_s);
    // The range is filled in but not switched on, which is why the sale dated March 2026 is listed
    // whatever today's date is.
    EXPECT_FALSE(c<QCheckBox>("CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(c<ui::DateEdit>("edtBaslaTarih")->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(c<ui::DateEdit>("edtBitisTarih")->date(), QDate::currentDate());
    EXPECT_EQ(gosterilen(), QList<int> { s });

    ui::DataGrid* g = c<ui::DataGrid>("DBGCxPerkSatisList");
    QStringList gorunen;
    // Only visible columns are collected, in grid order. The amount left to pay is not among them,
    // yet it keeps its caption and its text, as the lines below check.
    for (const QString& f : g->columnFields())
        if (g->columnVisible(f))
            gorunen << g->columnCaption(f);
    EXPECT_EQ(gorunen,
        (QStringList { u"İŞLEM TÜRÜ"_s, u"FİŞ NO"_s, u"TARİH"_s, u"KASİYER ADI"_s, u"NET TUTAR"_s, u"ÖDENEN TUTAR"_s,
            u"FAZLA ÖDEME"_s, u"PB"_s }));
    EXPECT_EQ(g->columnCaption(u"HSB_KALANODEME"_s), u"KALAN ÖDEME"_s);
    EXPECT_EQ(g->displayText(0, u"İŞLEM TÜRÜ"_s), u"SATIŞ"_s);
    EXPECT_EQ(g->displayText(0, u"HSB_KALANODEME"_s), u"40,00"_s);

    // A later show keeps the user's range; closing makes the next show a first one again.
    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(true);
    c<ui::DateEdit>("edtBaslaTarih")->setDate({ 2026, 3, 1 });
    // Hiding and closing differ: after hide the ticked range is still there, after close the
    // window starts again with an unticked box and the last 30 days.
    form->hide();
    form->show();
    EXPECT_TRUE(c<QCheckBox>("CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(c<ui::DateEdit>("edtBaslaTarih")->date(), QDate(2026, 3, 1));
    form->close();
    form->show();
    EXPECT_FALSE(c<QCheckBox>("CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(c<ui::DateEdit>("edtBaslaTarih")->date(), QDate::currentDate().addDays(-30));
    form->close();
}

TEST_F(PerkSatisListePencereTest, RowCommandsGoToTheirWindowsAndTheDeletionLeavesTheList)
{
    const int eski = satis(ali, u"PS-1"_s, 1, 100);
    const int yeni = satis(ali, u"PS-2"_s, 2, 50);
    satisKalemi(yeni, vida, 1, 50);
    goster();
    ASSERT_EQ(gosterilen(), (QList<int> { yeni, eski }));

    // " YENİ SATIŞ ": without a cashier after the login nothing opens; with one the further window.
    c<QToolButton>("btnYeniSatis")->click();
    // girisSonrasi is still 0, so the login was shown and left, and no sale window may follow.
    EXPECT_EQ(girisPenceresi, 1);
    EXPECT_TRUE(yeniPencere.isEmpty());
    girisSonrasi = ali;
    c<QToolButton>("btnYeniSatis")->click();
    // The recorded true tells the new sale window that it was opened from the list. ALİ remains
    // logged in from here on, which is why the deletion below goes straight to its question.
    EXPECT_EQ(yeniPencere, QList<bool> { true });

    // "   DÜZELT  " reopens the focused sale in the point-of-sale window.
    ASSERT_TRUE(form->adoPerkSatisList.locate(u"FATURAID"_s, eski));
    c<QToolButton>("btnDuzelt")->click();
    EXPECT_EQ(acilan, QList<int> { eski });

    // "  KAYIT SİL  " of the cashier's own sale: asked, deleted, gone from the list.
    ASSERT_TRUE(form->adoPerkSatisList.locate(u"FATURAID"_s, yeni));
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        c<QToolButton>("btnKayitSil")->click();
        EXPECT_EQ(cevaplar.texts(), QStringList { kSilSorusu });
    }
    // The deleted sale leaves the open list without a new search by the test.
    EXPECT_EQ(gosterilen(), QList<int> { eski });
    EXPECT_EQ(baslikDegeri(yeni, u"SILINDI"_s).toInt(), 1);
    form->close();
}

TEST_F(PerkSatisListePencereTest, PrintsTheListedSalesWithWhatIsLeftToPay)
{
    ornekSirketAc();
    QStringList degiskenler;
    // The variables are read while the report is being previewed, together with the text that is
    // checked after the click.
    onizlemeYakala([&](report::Report& r) {
        degiskenler.clear();
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
            degiskenler << v + u'=' + r.variable(v);
    });
    satis(ali, u"PS-000031"_s, 1, 100, 60);
    satis(ayse, u"PS-000032"_s, 2, 250, 250);
    goster();
    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(true);
    c<ui::DateEdit>("edtBaslaTarih")->setDate({ 2026, 3, 1 });
    c<ui::DateEdit>("edtBitisTarih")->setDate({ 2026, 3, 31 });
    form->fnk_AramaYap();
    c<QToolButton>("btnYazdir")->click();
    ASSERT_EQ(onizlemeSayisi, 1);
    // The totals are those of the two sales: 100 + 250 = 350 net and 60 + 250 = 310 paid, which
    // leaves 40.
    for (const QString& beklenen : { u"PERAKENDE SATIŞ LİSTESİ"_s, u"Örnek Gıda Ticaret Ltd. Şti."_s,
             u"PS-000031"_s, u"PS-000032"_s, u"40,00"_s, u"350,00"_s, u"310,00"_s })
        EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
    // The report holds its variables as quoted expressions, so the quotation marks belong to the
    // value, and so does the blank after each date.
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='31.03.2026 '"_s }));
    // Setting the variable to a path saves the printed list there to be looked at; without it the
    // test writes no file.
    if (qEnvironmentVariableIsSet("PERK_LISTE_PDF")) {
        QFile f(qEnvironmentVariable("PERK_LISTE_PDF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }
    form->close();
}

// The shared fixture of the bulk list windows laid over the retail one, so cashiers, cards and the
// scripted login are at hand here too. It adds the personnel picker, which is saved after the base
// setup and put back before the base teardown.
class PerkSatisHareketPencereTest : public TopluPencereFixture<TfrmPerkSatisHareket_Toplu, PerkListeTest> {
protected:
    void SetUp() override
    {
        TopluPencereFixture::SetUp();
        m_secici = PersonelSecGirisleri();
    }
    void TearDown() override
    {
        PersonelSecGirisleri() = m_secici;
        TopluPencereFixture::TearDown();
    }

private:
    TPersonelSecGirisleri m_secici;
};

TEST_F(PerkSatisHareketPencereTest, ListsLinesPicksCashiersAndOpensTheReceipt)
{
    const int s1 = satis(ali, u"PS-000041"_s, 1, 0);
    const int s2 = satis(ayse, u"PS-000042"_s, 2, 0);
    const int veli = kasiyerEkle(u"VELİ KASİYER"_s);
    const int s3 = satis(veli, u"PS-000043"_s, 3, 0);
    const auto kalem = [](int satisId, int kasiyer, int stok, int gun) {
        // The days count back from today here, unlike in satis, so the line with the smallest
        // number is the newest and comes first.
        return satisKalemi(satisId, stok, 1, 10,
            { { u"CARIID"_s, kasiyer }, { u"TARIH"_s, QDate::currentDate().addDays(-gun) } });
    };
    const int a = kalem(s1, ali, vida, 3);
    const int y = kalem(s2, ayse, somun, 2);
    const int v = kalem(s3, veli, vida, 1);

    form->FormShow();
    EXPECT_EQ(form->windowTitle(), u"Perk Satış Kalemleri"_s);
    ilkGosterimiDenetle();
    // The timer's handler is called by hand after each change of a filter; the list is compared
    // only after that call.
    form->tmrAramaTimer();
    EXPECT_EQ(fnk_ListeIdleri(form->ADOStokHareket), (QList<int> { v, y, a }));
    EXPECT_EQ(gorunenKolonlar(),
        (QStringList { u"İŞLEM TÜRÜ"_s, u"TBLFATBASLIK_EVRAKNO"_s, u"TARIH"_s, u"JNSTK_STOKADI"_s, u"JNCR_UNVAN"_s,
            u"MIKTAR2"_s, u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"PARABIRIMID"_s, u"HSB_NetTutar"_s, u"DEPOADI"_s }));
    EXPECT_EQ(grid()->displayText(0, u"TBLFATBASLIK_EVRAKNO"_s), u"PS-000043"_s);
    EXPECT_EQ(grid()->displayText(0, u"İŞLEM TÜRÜ"_s), u"SATIŞ"_s);
    QStringList islemler;
    // The radio buttons must show the same texts in the same order as the rule function, because
    // the position is what the search receives as islemTuru.
    for (QRadioButton* r : c<ui::RadioGroup>("RDIslemTuru")->findChildren<QRadioButton*>())
        islemler << r->text();
    EXPECT_EQ(islemler, fnk_PerkSatisHareketIslemTurleri());
    // Nothing is deleted or printed here.
    EXPECT_EQ(form->findChild<QToolButton*>(u"btnKayitSil"_s), nullptr);
    EXPECT_EQ(form->findChild<QToolButton*>(u"btnYazdir"_s), nullptr);

    // "LİSTELENECEK PERSONELLER": the personnel picker's ticked cashiers, several at once.
    bool kasiyerFiltresi = false;
    PersonelSecGirisleri().fnk_PersSEC = [&](const QString&, bool sadeceKasiyer, bool coklu) {
        // True only if the window asked for cashiers alone and for several at once; either one
        // missing fails the check after the click.
        kasiyerFiltresi = sadeceKasiyer && coklu;
        TPersonelSecimi p;
        p.secimOK = true;
        p.cokluSecim = true;
        p.FDMemCari = { { ali, u"ALİ KASİYER"_s }, { veli, u"VELİ KASİYER"_s } };
        return p;
    };
    c<QToolButton>("btnCariSec")->click();
    EXPECT_TRUE(kasiyerFiltresi);
    form->tmrAramaTimer();
    EXPECT_EQ(listelenenCariler(), (QStringList { u"ALİ KASİYER"_s, u"VELİ KASİYER"_s }));
    EXPECT_EQ(fnk_ListeIdleri(form->ADOStokHareket), (QList<int> { v, a }));
    // An emptied choice stands for all cashiers and not for none, so the three lines are back.
    c<QToolButton>("btnCariTemizle")->click();
    form->tmrAramaTimer();
    EXPECT_EQ(fnk_ListeIdleri(form->ADOStokHareket).size(), 3);

    // "  DÜZELT  " opens the line's receipt in the point-of-sale window, back at the same line.
    QList<int> acilan;
    HareketEditorleri().frmPerkSatis = [&](int id) { acilan << id; };
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, y));
    c<QToolButton>("btnDuzelt")->click();
    // The focused row is a line, but what is opened is its sale: s2 and not the line's own id y.
    EXPECT_EQ(acilan, QList<int> { s2 });
    EXPECT_EQ(aktif(), y);

    // Nothing matching: an empty grid, no blank row.
    c<QLineEdit>("EdtAraBul")->setText(u"böyle bir stok yok"_s);
    form->tmrAramaTimer();
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

} // namespace
