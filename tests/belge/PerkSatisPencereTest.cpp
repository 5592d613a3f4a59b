// The point-of-sale window without a display: the windows' names and which one menu 601 and the
// router use, a sale rung up in the barcode box and paid at once by F6, the payment buttons
// following the lines, "YENİ SATIŞ" asking only with something due, "Cari Karta Aktar" with the
// picker closed or an account picked, and two held sales keeping their own totals.
#include "PerakendeTestSupport.h"

#include "belge/BelgeEkranlari.h"
#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkSatisU.h"
#include "cari/HareketEditorleri.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormListControlU.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the point-of-sale window through its widgets, keys and click handlers, then checks both
// what the window shows and what the database holds. SetUp keeps copies of the global registries
// and settings, registers the real screens and lays fakes over the login, the quick payment and
// the invoice window; the fakes report back through the fixture's members, and TearDown puts the
// copies back. Scans enter through the barcode box with `okut`, while payments are mostly inserted
// directly. Tests about totals or buttons call the window's own refresh first, so that they do not
// depend on its timer.
class PerkSatisPencereTest : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_ekranlar = EkranKaydi();
        m_girisler = PerakendeGirisleri();
        m_editorler = HareketEditorleri();
        m_ayarlar = Ayarlar();
        TfonkKontrol::kancalar() = {};
        // The registration first, the fakes after it.
        fnk_PerkSatisKaydet(EkranKaydi());
        m_kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        ekran::KasiyerGiris& g = EkranKaydi().frmPerkKasiyerGiris;
        // The two login fakes share `m_girisli`: the check reports it and the login sets it to the
        // test cashier. It is also filled in below before any window opens, so the tests start
        // with that cashier already logged in.
        g.fnk_KasiyerLoginKontrol = [this] { return m_girisli; };
        g.fnk_KasiyerLogin = [this] {
            m_girisli = m_kasiyer;
            return 0;
        };
        m_girisli = m_kasiyer;
        PerakendeGirisleri().fnk_HizliTahsilat = [this](int satisId, int odemeKodu, const TPerkAyarlari&) {
            // What a quick cash payment finds due at the moment it is asked.
            m_odenenNet = baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble();
            satisOdemesi(satisId, m_odenenNet, odemeKodu);
            return TPerkTahsilatSonucu { 1, m_yeniSatis, {} };
        };
        HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
        // Only the id is noted, so the transfer test can tell which sale was handed on without
        // building an invoice window.
        HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT) { m_acilanFatura = b.ft_FaturaID; };
        m_ekmek = kart(u"EKMEK"_s,
            { { u"BARKOD"_s, u"869001"_s }, { u"PERK_SATISFIYAT"_s, 12 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
                { u"KDVORAN"_s, 20 } });
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MAĞAZA"_s }, { u"SILINDI"_s, false } });
    }
    void TearDown() override
    {
        // The fakes capture this fixture, and the registries outlive it; left in place, they would
        // be called on a destroyed object by the next test.
        EkranKaydi() = m_ekranlar;
        PerakendeGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }

    // Finds a child by type and object name. EXPECT does not leave the function, so a wrong name
    // is reported by that name and the null pointer still goes back to the caller.
    template <typename T = QWidget> static T* w(const QWidget* f, const char* ad)
    {
        T* x = f->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(x, nullptr) << ad;
        return x;
    }
    // A scan as the scanner types it: the digits, then Enter.
    static void okut(TfrmPerkSatis* f, const QString& barkod)
    {
        auto* e = w<QLineEdit>(f, "edtBarkod");
        QTest::keyClicks(e, barkod);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Stays 0 while the sale is only prepared, and becomes the header's id with the first stored
    // line.
    static int satis(TfrmPerkSatis* f) { return f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger(); }
    // Returns the first column of the first row, or -1 without a row, which no COUNT can be
    // mistaken for.
    static int sayi(const QString& sql, const QVariantList& p = {})
    {
        auto st = conn().query(sql, p);
        return st->next() ? st->value(0).toInt() : -1;
    }

    TEkranKaydi m_ekranlar;
    TPerakendeGirisleri m_girisler;
    THareketEditorleri m_editorler;
    TProgramAyarlari m_ayarlar;
    int m_kasiyer = 0, m_girisli = 0, m_ekmek = 0, m_acilanFatura = 0;
    // Starts at -1, so a payment that was never asked for differs from one that found 0 due.
    double m_odenenNet = -1;
    bool m_yeniSatis = false;
};

TEST_F(PerkSatisPencereTest, EkPencerelerSayaclaAdlanirMenuSonuncuyuKullanir)
{
    // The counter is global; without the reset the expected names would depend on the windows
    // earlier tests opened.
    PerkSatisSayac = 0;
    PerakendeGirisleri().fnk_YeniSatisPenceresi(false);
    TfrmPerkSatis* ilk = &frmPerkSatis();
    PerakendeGirisleri().fnk_YeniSatisPenceresi(false);
    TfrmPerkSatis* ikinci = &frmPerkSatis();
    EXPECT_EQ(ilk->objectName(), u"PerkSatis11"_s);
    EXPECT_EQ(ikinci->objectName(), u"PerkSatis12"_s);
    EXPECT_EQ(ikinci->windowTitle(), u"PerkSatis12"_s);
    EXPECT_EQ(EkranKaydi().frmPerkSatis.form(), ikinci);
    PerakendeGirisleri().fnk_YeniSatisPenceresi(true);
    // Both kinds of title draw on the same counter: after the two windows ending in 1 and 2, this
    // one shows 3.
    EXPECT_EQ(frmPerkSatis().windowTitle(), u"Perakende Satış 3"_s);

    // The router reopens sales in the window named "frmPerkSatis", the same one every time.
    const int s1 = satisEkle(m_kasiyer, { { u"EVRAKNO"_s, u"PS-1"_s } });
    const int s2 = satisEkle(m_kasiyer, { { u"EVRAKNO"_s, u"PS-2"_s } });
    HareketEditorleri().frmPerkSatis(s1);
    TfrmPerkSatis* ana = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s);
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(satis(ana), s1);
    HareketEditorleri().frmPerkSatis(s2);
    EXPECT_EQ(fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s), ana);
    EXPECT_EQ(satis(ana), s2);
    EXPECT_EQ(w<QLineEdit>(ana, "edtEvrakNo")->text(), u"PS-2"_s);
    // Another cashier's sale is refused and the window keeps its own.
    const int baskasi = satisEkle(kasiyerEkle(u"MEHMET"_s));
    Dialogs::ScriptedAnswers cevap;
    HareketEditorleri().frmPerkSatis(baskasi);
    EXPECT_EQ(cevap.texts(), QStringList { u"Bu Satışı düzeltme yetkiniz Bulunmuyor."_s });
    EXPECT_EQ(satis(ana), s2);
}

TEST_F(PerkSatisPencereTest, OkutulanSatisF6IleHemenYeniToplamdanOdenir)
{
    TfrmPerkSatis* f = fnk_YeniPerkSatisPenceresi(false);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM "_s + baslikTablosu()), 0);
    Dialogs::ScriptedAnswers cevap;
    okut(f, u"000"_s); // unknown: nothing is stored, the sale is still only prepared
    EXPECT_EQ(satis(f), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM "_s + baslikTablosu()), 0);
    EXPECT_TRUE(w<QLineEdit>(f, "edtEvrakNo")->text().isEmpty());
    f->fnk_ButonlariYenile();
    EXPECT_FALSE(w<QPushButton>(f, "btnNakitTahsilat")->isEnabled());

    okut(f, u"869001"_s);
    const int id = satis(f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(w<QLineEdit>(f, "edtEvrakNo")->text(), baslikDegeri(id, u"EVRAKNO"_s).toString());
    EXPECT_FALSE(w<QLineEdit>(f, "edtEvrakNo")->text().isEmpty());
    okut(f, u"869001"_s);
    f->fnk_ButonlariYenile();
    EXPECT_TRUE(w<QPushButton>(f, "btnNakitTahsilat")->isEnabled());
    // "+" is swallowed by the box.
    QTest::keyClick(w<QLineEdit>(f, "edtBarkod"), '+');
    EXPECT_TRUE(w<QLineEdit>(f, "edtBarkod")->text().isEmpty());
    // The keys reach the window that holds the keyboard.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // F6 well within the half second of the totals refresh: it pays the total of both scans.
    ASSERT_TRUE(f->tmrToplam->isActive());
    QTest::keyClick(w<QLineEdit>(f, "edtBarkod"), Qt::Key_F6);
    // Two scans of 12 give 24. The window's own paid figure must be 24 as well, so it has read its
    // totals again after the payment.
    EXPECT_DOUBLE_EQ(m_odenenNet, 24);
    EXPECT_DOUBLE_EQ(f->toplamlar.calc_OdenenTutar, 24);
    EXPECT_EQ(cevap.texts(), QStringList { u"Stok Bulunamadı"_s });

    // Paid in full: "YENİ SATIŞ" (F2) asks nothing and starts the next sale.
    QTest::keyClick(w<QLineEdit>(f, "edtBarkod"), Qt::Key_F2);
    // The script has been listening since the first scan, so one message in all, the one for the
    // unknown barcode, means that F2 asked nothing.
    EXPECT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(satis(f), 0);
    EXPECT_EQ(f->adoBaslik.state(), db::RowSet::State::Insert);
}

TEST_F(PerkSatisPencereTest, SatirlarSilinceButonlarKapanirBorcVarkenYeniSatisSorar)
{
    TfrmPerkSatis* f = fnk_YeniPerkSatisPenceresi(false);
    okut(f, u"869001"_s);
    const int id = satis(f);
    f->fnk_ToplamlariYenile();
    EXPECT_DOUBLE_EQ(f->toplamlar.calc_TopFiyat_KDVDahil, 12);
    {
        // With 12 due and nothing paid the question must come; the scripted "No" has to leave the
        // same sale open.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        f->fnk_ButonlariYenile();
        f->btnYeniSatisClick();
        EXPECT_EQ(cevap.texts(),
            QStringList { u"SATIŞ İÇİN ÖDEME KAYDEDİLMEDİ!\rYİNE DE DEVAM ETMEK İSTİYORMUSUNUZ? "_s });
        EXPECT_EQ(satis(f), id);
    }
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    f->btnKalemSilClick(0);
    f->fnk_ToplamlariYenile();
    f->fnk_ButonlariYenile();
    EXPECT_EQ(f->toplamlar.calc_TopFiyat_KDVDahil, 0);
    EXPECT_EQ(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble(), 0);
    // With its only line gone the sale has nothing to pay or finish, so "YENİ SATIŞ" and save are
    // disabled along with the two payment buttons.
    for (const char* b : { "btnNakitTahsilat", "btnPosTahsilat", "btnYeniSatis", "btnKaydet" })
        EXPECT_FALSE(w<QPushButton>(f, b)->isEnabled()) << b;
}

TEST_F(PerkSatisPencereTest, OdenmisSatisDuzeltilinceFazlaOdemeSoylenirVeGosterilir)
{
    // Merging puts the three bread scans into one line, so bread is row 0 and water row 1. The
    // clicks below address the lines by these positions.
    Ayarlar().edtfatura_ftrkalem_stokbirlestir = true;
    kart(u"SU"_s,
        { { u"BARKOD"_s, u"869005"_s }, { u"PERK_SATISFIYAT"_s, 5 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
            { u"KDVORAN"_s, 20 } });
    TfrmPerkSatis* f = fnk_YeniPerkSatisPenceresi(false);
    for (const QString& b : { u"869001"_s, u"869001"_s, u"869001"_s, u"869005"_s })
        okut(f, b);
    const int id = satis(f);
    satisOdemesi(id, 41); // paid in full: 3 × 12 + 5
    f->fnk_ToplamlariYenile();
    auto* durum = w<QLabel>(f, "lblOdemeDurum");
    EXPECT_TRUE(durum->isHidden());
    const QString uyari = u"Satışın ödenen tutarı net tutarını aşıyor.\r"_s;

    // The line editor takes the bread down to one.
    PerakendeGirisleri().fnk_HarDuzelt = [](int hareket) {
        // The raw update changes only the quantities; the call after it works out the line's
        // amounts again. The sale falls to 12 + 5 = 17 against 41 paid, which gives the 24,00
        // expected below.
        conn().exec(u"UPDATE "_s + tablo() + u" SET MIKTAR=1, MIKTAR2=1 WHERE CARIHAREKETID=?"_s, { hareket });
        fonkKontrol().fnk_StokHarGuncelle(hareket);
        return 0;
    };
    {
        Dialogs::ScriptedAnswers cevap;
        f->btnKalemDuzeltClick(0);
        EXPECT_EQ(cevap.texts(), QStringList { uyari + u"Fazla Ödeme Yapılmış: 24,00"_s });
        EXPECT_FALSE(durum->isHidden());
        EXPECT_EQ(durum->text(), u"Fazla Ödeme Yapılmış: 24,00"_s);
    }
    // The water deleted: paid 41,00 against 12,00; the payment stays as it was made.
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        f->btnKalemSilClick(1);
        // Two messages in this order: the question before the deletion, then the warning with the
        // new excess, 41 - 12 = 29.
        EXPECT_EQ(cevap.texts(),
            (QStringList {
                u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s, uyari + u"Fazla Ödeme Yapılmış: 29,00"_s }));
    }
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble(), 12);
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_ODENENTUTAR"_s).toDouble(), 41);
    EXPECT_EQ(durum->text(), u"Fazla Ödeme Yapılmış: 29,00"_s);
    // A correction that leaves the over-payment as it was says nothing again.
    {
        Dialogs::ScriptedAnswers cevap;
        // The fake editor writes the quantity of 1 once more, so the excess stays at 29,00 and no
        // second warning is due.
        f->btnKalemDuzeltClick(0);
        EXPECT_TRUE(cevap.texts().isEmpty());
    }
    // The next sale is paid no more than its total.
    f->fnk_YeniSatis(0);
    EXPECT_TRUE(durum->isHidden());
}

TEST_F(PerkSatisPencereTest, KapatilanBosPencereHicbirSeyYazmaz)
{
    TfrmPerkSatis* f = fnk_YeniPerkSatisPenceresi(false);
    f->close();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM "_s + baslikTablosu()), 0);
}

TEST_F(PerkSatisPencereTest, CariKartaAktarSecimsizIptalSecimleFatura)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    TfrmPerkSatis* f = fnk_YeniPerkSatisPenceresi(false);
    okut(f, u"869001"_s);
    const int id = satis(f);
    f->fnk_ToplamlariYenile();
    const auto resim = [&] { return tabloResmi(baslikTablosu()) + tabloResmi(tablo()); };
    const QStringList once = resim();

    // An empty optional stands for a picker closed without a choice. Headers and lines must then
    // match the snapshot exactly, and no invoice may be opened.
    f->cariSec = [] { return std::optional<TCariSecimi> {}; };
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        f->fnk_CariKartaAktar();
    }
    EXPECT_EQ(resim(), once);
    EXPECT_EQ(m_acilanFatura, 0);

    f->cariSec = [cari] { return std::optional<TCariSecimi> { TCariSecimi { cari, u"Ege Gıda"_s, u"TRY"_s } }; };
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
    f->fnk_CariKartaAktar();
    // The sale itself becomes the invoice: its header keeps the id and only changes its type from
    // 6 to 2. The last check looks for the single posting row tied to that id.
    EXPECT_EQ(baslikDegeri(id, u"HAREKETTURKODU"_s).toInt(), 2);
    EXPECT_EQ(baslikDegeri(id, u"CARIID"_s).toInt(), cari);
    EXPECT_EQ(m_acilanFatura, id);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2"_s, { id }), 1);
}

TEST_F(PerkSatisPencereTest, BeklemedekiIkiSatisKendiToplamlariniTutar)
{
    TfrmPerkSatis* a = fnk_YeniPerkSatisPenceresi(false);
    okut(a, u"869001"_s);
    a->fnk_BeklemeyeAl();
    TfrmPerkSatis* b = &frmPerkSatis();
    ASSERT_NE(a, b);
    okut(b, u"869001"_s);
    okut(b, u"869001"_s);
    satisOdemesi(satis(b), 5);
    // Both windows are refreshed before either is read. If they shared their totals, the first
    // would now show the second's 24 and 5 instead of its own 12 and 0.
    a->fnk_ToplamlariYenile();
    b->fnk_ToplamlariYenile();
    EXPECT_DOUBLE_EQ(a->toplamlar.calc_TopFiyat_KDVDahil, 12);
    EXPECT_DOUBLE_EQ(a->toplamlar.calc_OdenenTutar, 0);
    EXPECT_DOUBLE_EQ(b->toplamlar.calc_TopFiyat_KDVDahil, 24);
    EXPECT_DOUBLE_EQ(b->toplamlar.calc_OdenenTutar, 5);
    EXPECT_EQ(a->adoOdemeler.recordCount(), 0);
    EXPECT_EQ(b->adoOdemeler.recordCount(), 1);
}

} // namespace
