// The cashier card window driven through its preparation and commands, never shown: a new card's
// defaults and its first login, an edit of a missing card, the duplicate questions, the code
// button, the title carried into the journal kinds 0, 1, 4 and 5 only and in one transaction,
// switching cashier mode off, and the printed card.
#include "PerakendeTestSupport.h"
#include "belge/perakende/KasiyerEkleDuzeltU.h"
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/KasiyerKartKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "platform/util/SifreOzeti.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class KasiyerKartTest : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_ayarlar = Ayarlar();
        Ayarlar().cariayar_AyniChKoduGirilebilir = false;
        Ayarlar().cariayar_AyniUnvanGirilebilir = false;
        f = std::make_unique<TfrmKasiyerEkleDuzelt>();
    }
    void TearDown() override
    {
        f.reset();
        KasiyerOturumu().fnk_Kapat();
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    void yaz(const char16_t* alan, const QVariant& v)
    {
        db::Dataset& k = f->adoCari;
        if (k.state() == db::RowSet::State::Browse)
            k.edit();
        k.fieldByName(QString::fromUtf16(alan))->setValue(v);
    }

    std::unique_ptr<TfrmKasiyerEkleDuzelt> f;

private:
    TProgramAyarlari m_ayarlar;
};

TEST_F(KasiyerKartTest, ANewCashierSavedUnchangedLogsInWithTheDefaultCredential)
{
    f->pencereGoster = [](TfrmKasiyerEkleDuzelt& w) {
        EXPECT_EQ(w.findChild<QLineEdit*>(u"edtKasiyerKullanici"_s)->text(), u"wjqz"_s);
        // The password is masked and never shown, not even the default one.
        EXPECT_EQ(w.findChild<QLineEdit*>(u"edtKasiyerSifre"_s)->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(w.findChild<QLineEdit*>(u"edtKasiyerSifre"_s)->text().isEmpty());
        EXPECT_TRUE(w.findChild<QCheckBox*>(u"chkKasiyerModu"_s)->isChecked());
        Dialogs::ScriptedAnswers s;
        w.btnKaydetClick();
        EXPECT_TRUE(s.texts().isEmpty());
        EXPECT_EQ(w.aktifSayfa(), TfrmKasiyerEkleDuzelt::Sayfa::Sonuc);
    };
    const tfCariInfo r = f->fnk_ShowForm(0, faitYeniEkle);
    ASSERT_GT(r.ck_CariID, 0);
    EXPECT_EQ(r.ck_Unvan, u"YENİ HESAP"_s);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT UNVAN, CARIHESAPTURID, KASIYER_MODUACIK, KASIYER_USERNAME, SILINDI, "
                  "LASTUPDATE_HAREKET IS NOT NULL FROM "_s
                      + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s,
                  { r.ck_CariID }),
        QStringList { u"YENİ HESAP|1|1|wjqz|0|1"_s });
    // The default password is stored as its hash only.
    const QString ozet = kartDegeri(r.ck_CariID, u"KASIYER_PASSWORD"_s).toString();
    EXPECT_TRUE(sifre::ozetMi(ozet));
    EXPECT_TRUE(sifre::dogrula(ozet, u"wjqz"_s));
    EXPECT_TRUE(KasiyerOturumu().fnk_GirisYap(u"wjqz"_s, u"wjqz"_s));
    EXPECT_EQ(KasiyerOturumu().fnk_KasiyerID(), r.ck_CariID);

    // Closed without a save: nothing stored, no id.
    f->pencereGoster = [](TfrmKasiyerEkleDuzelt&) {};
    EXPECT_EQ(f->fnk_ShowForm(0, faitYeniEkle).ck_CariID, 0);
}

TEST_F(KasiyerKartTest, APasswordTypedOnTheCardIsStoredAsItsHashAndAnEmptyBoxKeepsTheStoredOne)
{
    const int id = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"eski1"_s); // kept as typed by an older version
    auto* kutu = f->findChild<QLineEdit*>(u"edtKasiyerSifre"_s);
    const auto kayitli = [id] { return kartDegeri(id, u"KASIYER_PASSWORD"_s).toString(); };
    const auto girer = [](const QString& s) {
        Dialogs::ScriptedAnswers cevap;
        const bool girdi = KasiyerOturumu().fnk_GirisYap(u"ayse"_s, s);
        KasiyerOturumu().fnk_Kapat();
        return girdi;
    };
    struct Adim {
        const char* ad;
        QString yazilan; // typed into the box; null: the box is left alone
        QString gecerli, gecersiz; // the password that then logs in, and one that no longer does
    };
    const Adim adimlar[] = {
        { "another field saved: the plain one becomes its hash", {}, u"eski1"_s, u"yeni"_s },
        { "a new password", u"Yeni Şifre'1"_s, u"Yeni Şifre'1"_s, u"eski1"_s },
        { "typed and emptied again", u""_s, u"Yeni Şifre'1"_s, u""_s },
        { "nothing typed", {}, u"Yeni Şifre'1"_s, u""_s },
    };
    QString onceki;
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.ad);
        ASSERT_TRUE(f->fnk_Hazirla(id, faitDuzelt));
        EXPECT_TRUE(kutu->text().isEmpty()); // the stored password or its hash is never shown
        yaz(u"TEL1", u"0212 555 00 00"_s);
        if (!a.yazilan.isNull()) {
            kutu->setText(u"x"_s);
            emit kutu->textEdited(u"x"_s);
            kutu->setText(a.yazilan);
            emit kutu->textEdited(a.yazilan);
        }
        Dialogs::ScriptedAnswers s;
        f->btnKaydetClick();
        ASSERT_EQ(f->aktifSayfa(), TfrmKasiyerEkleDuzelt::Sayfa::Sonuc);
        EXPECT_TRUE(kutu->text().isEmpty());
        const QString ozet = kayitli();
        EXPECT_TRUE(sifre::ozetMi(ozet)) << ozet.toStdString();
        EXPECT_TRUE(girer(a.gecerli));
        if (!a.gecersiz.isEmpty())
            EXPECT_FALSE(girer(a.gecersiz));
        // A stored hash is kept as it is, never hashed again.
        if (a.yazilan.isNull() || a.yazilan.isEmpty())
            EXPECT_TRUE(onceki.isEmpty() || ozet == onceki);
        onceki = ozet;
    }
}

TEST_F(KasiyerKartTest, AnExistingCardLoadsAndAMissingOneOpensNothing)
{
    const int id = kasiyerEkle(u"Ayşe \"Kasa\" Yılmaz"_s, u"ayse"_s, u"1"_s, { { u"TEL2"_s, u"05321234567"_s } });
    int gosterilen = 0;
    f->pencereGoster = [&](TfrmKasiyerEkleDuzelt& w) {
        ++gosterilen;
        EXPECT_EQ(w.findChild<QLineEdit*>(u"edtUnvan"_s)->text(), u"Ayşe \"Kasa\" Yılmaz"_s);
        EXPECT_EQ(w.findChild<QLineEdit*>(u"edtTel2"_s)->text(), u"0(532)123-4567"_s);
    };
    EXPECT_EQ(f->fnk_ShowForm(id, faitDuzelt).ck_CariID, id);
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(f->fnk_ShowForm(id + 100, faitDuzelt).ck_CariID, 0);
    EXPECT_EQ(gosterilen, 1);
    EXPECT_EQ(s.texts(), QStringList { u"Düzeltilecek Kayıt Bulunamadı"_s });
}

TEST_F(KasiyerKartTest, EmptyTitleIsRefusedAndTheIdentityAlwaysAsks)
{
    const int hesap = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Can \"Kasa\""_s }, { u"CARIHESAPTURID"_s, 0 }, { u"CHKODUTXT"_s, u"K-01"_s },
            { u"TCKIMLIK"_s, u"12345678950"_s } });
    f->fnk_Hazirla(0, faitYeniEkle);
    yaz(u"UNVAN", u"  "_s);
    {
        Dialogs::ScriptedAnswers s;
        f->btnKaydetClick();
        EXPECT_EQ(s.texts(), QStringList { u"Cari Ünvan Boş veya Olası gerekenden Küçük"_s });
        EXPECT_EQ(f->aktifSayfa(), TfrmKasiyerEkleDuzelt::Sayfa::Giris);
    }
    // A title with quotes finds its twin; the settings let equal codes and titles pass, never the
    // national id.
    yaz(u"UNVAN", u"Can \"Kasa\""_s);
    {
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        EXPECT_FALSE(f->alanKontrol(TCariKontrolAlani::Unvan));
        EXPECT_EQ(s.texts(), QStringList { u"Can \"Kasa\" İsimli Cari Kart ZATEN Kaydedilmiş!\rBU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s });
    }
    Ayarlar().cariayar_AyniChKoduGirilebilir = true;
    Ayarlar().cariayar_AyniUnvanGirilebilir = true;
    yaz(u"CHKODUTXT", u"K-01"_s);
    yaz(u"TCKIMLIK", u"12345678950"_s);
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    EXPECT_FALSE(f->alanKontrol(TCariKontrolAlani::Kod));
    EXPECT_FALSE(f->alanKontrol(TCariKontrolAlani::Unvan));
    EXPECT_TRUE(f->alanKontrol(TCariKontrolAlani::TCKimlik));
    EXPECT_EQ(s.texts().size(), 1);
    // "Evet" put the found card in place of the typed one.
    EXPECT_EQ(f->adoCari.fieldByName(u"CARIID"_s)->asInteger(), hesap);
    EXPECT_EQ(f->adoCari.state(), db::RowSet::State::Browse);
}

TEST_F(KasiyerKartTest, TheCodeButtonTakesThePersonnelCounterOnce)
{
    satirEkle(AktifTabloOnEki + u"Kodlar"_s,
        { { u"KODADI"_s, u"PersonelKoduTXT"_s }, { u"SAYI"_s, 4 }, { u"METIN"_s, u"PRS-"_s },
            { u"KODHANESIUZUNLUK"_s, 3 }, { u"YIL"_s, QString::number(QDate::currentDate().year()) } });
    f->fnk_Hazirla(0, faitYeniEkle);
    f->btnKodVerClick();
    f->btnKodVerClick();
    EXPECT_EQ(f->adoCari.fieldByName(u"CHKODUTXT"_s)->asString(), u"PRS-005"_s);
}

// Renaming a cashier: its title goes into its account, stock, note and cheque rows, never into
// document lines or retail sale lines, and only with the card.
class KasiyerAdDegisimiTest : public KasiyerKartTest {
protected:
    void SetUp() override
    {
        KasiyerKartTest::SetUp();
        kasiyer = kasiyerEkle(u"Eski Ad"_s, u"ayse"_s, u"1"_s);
        for (int tur : { 0, 1, 3, 4, 5, 7 })
            satirlar << hareketEkle({ { u"CARIID"_s, kasiyer }, { u"HAREKETTURKODU"_s, tur }, { u"UNVAN"_s, u"Eski Ad"_s },
                { u"BORC"_s, 10.0 }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"TARIH"_s, QDate(2026, 3, 5) } });
    }
    QStringList adlar() const
    {
        QStringList r;
        for (int id : satirlar)
            r << deger(id, u"UNVAN"_s).toString();
        return r;
    }
    int kasiyer = 0;
    QList<int> satirlar; // kinds 0, 1, 3, 4, 5, 7
};

TEST_F(KasiyerAdDegisimiTest, RenameReachesKindsZeroOneFourAndFiveOnly)
{
    f->fnk_Hazirla(kasiyer, faitDuzelt);
    yaz(u"UNVAN", u"Yeni \"Ad\" O'Kaya"_s);
    f->btnKaydetClick();
    EXPECT_EQ(f->aktifSayfa(), TfrmKasiyerEkleDuzelt::Sayfa::Sonuc);
    const QString y = u"Yeni \"Ad\" O'Kaya"_s;
    EXPECT_EQ(adlar(), (QStringList { y, y, u"Eski Ad"_s, y, y, u"Eski Ad"_s }));
}

TEST_F(KasiyerAdDegisimiTest, AFailedWriteKeepsTheCardAndItsRows)
{
    const auto resim = [&] {
        return QStringList { kartDegeri(kasiyer, u"UNVAN"_s).toString(), kartDegeri(kasiyer, u"KASIYER_MODUACIK"_s).toString() }
        + adlar();
    };
    const QStringList once = resim();
    // The rows' title and the card are two writes: the first or the second failing keeps both.
    for (int n : { 1, 2 }) {
        SCOPED_TRACE(n);
        f->fnk_Hazirla(kasiyer, faitDuzelt);
        yaz(u"UNVAN", u"Yeni Ad"_s);
        yaz(u"KASIYER_MODUACIK", false);
        int sayac = 0;
        conn().setExecuteHook([n, &sayac](db::Connection::Phase p, const QString& sql) {
            const QString s = sql.trimmed().left(6).toUpper();
            if (p == db::Connection::Phase::WillExecute && (s == u"INSERT"_s || s == u"UPDATE"_s) && ++sayac == n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers s;
        f->btnKaydetClick();
        conn().setExecuteHook({});
        EXPECT_EQ(f->aktifSayfa(), TfrmKasiyerEkleDuzelt::Sayfa::Giris);
        EXPECT_EQ(resim(), once);
        EXPECT_TRUE(butunlukTamam());
    }
    f->fnk_Hazirla(kasiyer, faitDuzelt);
    yaz(u"KASIYER_MODUACIK", false);
    f->btnKaydetClick();
    // Cashier mode off keeps the card but stops its login.
    EXPECT_EQ(kartDegeri(kasiyer, u"KASIYER_MODUACIK"_s).toInt(), 0);
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(KasiyerOturumu().fnk_GirisYap(u"ayse"_s, u"1"_s));
    EXPECT_EQ(s.texts(), QStringList { u"Hatalı Kullanıcı Adı Veya Şifre"_s });
}

class KasiyerKartYazdirTest : public KasiyerKartTest, protected OnizlemeYakalayan {};

TEST_F(KasiyerKartYazdirTest, TheResultPagePrintsTheCard)
{
    ornekSirketAc();
    onizlemeYakala();
    const int id = kasiyerEkle(u"Ayşe Kasa"_s, u"ayse"_s, u"1"_s, { { u"ADRES1"_s, u"Atatürk Cad. 5"_s } });
    f->fnk_Hazirla(id, faitDuzelt);
    f->btnKaydetClick();
    f->btnYazdirClick();
    ASSERT_EQ(onizlemeSayisi, 1);
    EXPECT_TRUE(metin.contains(u"Ayşe Kasa"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Atatürk Cad. 5"_s)) << metin.toStdString();
}

} // namespace
