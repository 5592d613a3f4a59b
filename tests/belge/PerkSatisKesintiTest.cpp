// The point of sale killed at random moments while a scripted cashier scans and pays: after the
// restart every line and payment the cashier saw stored is there, every line carries its worked-out
// amounts, a reopened sale's totals agree with its lines and payments, and the file is whole. And
// a scan whose n-th write fails leaves nothing of itself.
#include "PerakendeTestSupport.h"

#include "belge/perakende/PerkSatisKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PerkSatisKesintiTest : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_ayarlar = Ayarlar();
        TfonkKontrol::kancalar() = {};
        m_kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        for (int i = 1; i <= 5; ++i)
            kart(u"ÜRÜN "_s + QString::number(i),
                { { u"BARKOD"_s, u"86900"_s + QString::number(i) }, { u"PERK_SATISFIYAT"_s, 10.25 * i },
                    { u"KDVDAHILPERKSATISFIYAT"_s, true }, { u"KDVORAN"_s, 20 } });
    }
    void TearDown() override
    {
        conn().setExecuteHook({});
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }

    // The cashier: sales of up to 8 scans with a payment after every third, without end; each
    // stored line or payment goes into the log ("L id" / "P id") once its transaction committed.
    [[noreturn]] void kasiyer(const QString& gunluk)
    {
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        const int fd = ::open(QFile::encodeName(gunluk).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const auto yaz = [fd](char tur, int id) {
            const QByteArray s = QByteArray(1, tur) + ' ' + QByteArray::number(id) + '\n';
            if (::write(fd, s.constData(), size_t(s.size())) != s.size())
                _exit(3);
        };
        Dialogs::ScriptedAnswers sessiz;
        for (int n = 0;; ++n) {
            db::Dataset b;
            if (!fnk_PerkYeniSatis(b, m_kasiyer))
                _exit(2);
            for (int k = 0; k < 8; ++k) {
                // The first scan stores the sale with its line.
                const int id = fnk_PerkBarkodEkle(b, u"86900"_s + QString::number(1 + (n + k) % 5));
                if (id <= 0)
                    _exit(2);
                const int satis = fnk_PerkSatisId(b);
                yaz('L', id);
                TFaturaToplamlari t;
                if (!fnk_PerkToplamlariYenile(b, &t))
                    _exit(2);
                if (k % 3 == 2) {
                    int odeme = 0;
                    const bool tamam = fnk_TekIslemde([&] {
                        odeme = satisOdemesi(satis, fnk_PerkKalanTutar(t));
                        fnk_BelgeToplamlariniYaz(satis);
                        return true;
                    });
                    if (!tamam)
                        _exit(2);
                    yaz('P', odeme);
                }
            }
        }
    }

    TProgramAyarlari m_ayarlar;
    int m_kasiyer = 0;
};

TEST_F(PerkSatisKesintiTest, OldurulenKasaSonrasiKayitlarTamToplamlarTutarli)
{
    const QString gunluk = QDir(QDir::tempPath()).filePath(u"perk-kesinti-%1.log"_s.arg(getpid()));
    QFile::remove(gunluk);
    int olduruldu = 0;
    for (int tur = 0; tur < 6; ++tur) {
        SCOPED_TRACE(tur);
        frmData().closeMain();
        const pid_t pid = fork();
        if (pid == 0)
            kasiyer(gunluk);
        // Killed at a random moment once this run has stored something (a loaded machine starts
        // the child slowly).
        const qint64 once = QFileInfo(gunluk).size();
        for (int i = 0; i < 1000 && QFileInfo(gunluk).size() <= once; ++i)
            usleep(10000);
        usleep(useconds_t(QRandomGenerator::global()->bounded(0, 400)) * 1000);
        kill(pid, SIGKILL);
        int durum = 0;
        waitpid(pid, &durum, 0);
        olduruldu += WIFSIGNALED(durum);
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        ASSERT_TRUE(butunlukTamam());

        QFile f(gunluk);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int satirlar = 0;
        for (const QByteArray& s : f.readAll().split('\n')) {
            if (s.size() < 3)
                continue;
            const int id = s.mid(2).toInt();
            ++satirlar;
            EXPECT_EQ(deger(id, u"SILINDI"_s).toInt(), 0) << s.constData();
            EXPECT_EQ(deger(id, s[0] == 'L' ? u"FATURAID"_s : u"BAGLI_ODENENFATURAID"_s).toInt() > 0, true)
                << s.constData();
        }
        EXPECT_GT(satirlar, 0);
        // Every line carries its worked-out amount: the add and its recompute are one.
        auto bozuk = conn().query(u"SELECT COUNT(*) FROM "_s + tablo()
            + u" WHERE HAREKETTURKODU=7 AND SILINDI=0 AND ABS(CALC_TOPFIYAT_KDVDAHIL - BFIYAT2*MIKTAR2) > 0.004"_s);
        ASSERT_TRUE(bozuk->next());
        EXPECT_EQ(bozuk->value(0).toInt(), 0);
        bozuk.reset();
        // A reopened sale's totals agree with its lines and payments to the kuruş.
        auto satislar = conn().query(u"SELECT FATURAID FROM "_s + baslikTablosu() + u" WHERE HAREKETTURKODU=6"_s);
        QList<int> idler;
        while (satislar->next())
            idler << satislar->value(0).toInt();
        satislar.reset();
        for (int id : idler) {
            auto st = conn().query(u"SELECT SUM(BFIYAT2*MIKTAR2), COUNT(*) FROM "_s + tablo()
                    + u" WHERE FATURAID=? AND HAREKETTURKODU=7 AND SILINDI=0"_s,
                { id });
            ASSERT_TRUE(st->next());
            const double satirlarToplami = st->value(0).toDouble();
            // Never a sale without a line, and the stored total never behind its lines: each
            // scan wrote them together.
            EXPECT_GT(st->value(1).toInt(), 0) << id;
            EXPECT_EQ(fnk_Kurus(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble()), fnk_Kurus(satirlarToplami)) << id;
            st.reset();
            db::Dataset b;
            ASSERT_EQ(fnk_PerkSatisAc(b, id, m_kasiyer), TPerkAcilis::Acildi);
            TFaturaToplamlari t;
            ASSERT_TRUE(fnk_PerkToplamlariYenile(b, &t));
            EXPECT_EQ(fnk_Kurus(t.calc_TopFiyat_KDVDahil), fnk_Kurus(satirlarToplami)) << id;
            EXPECT_EQ(fnk_Kurus(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble()), fnk_Kurus(t.calc_TopFiyat_KDVDahil));
        }
    }
    EXPECT_GT(olduruldu, 0);
    QFile::remove(gunluk);
}

TEST_F(PerkSatisKesintiTest, YazmasiBozulanOkutmaIzBirakmaz)
{
    db::Dataset b;
    ASSERT_TRUE(fnk_PerkYeniSatis(b, m_kasiyer));
    ASSERT_TRUE(fnk_PerkBaslikKaydet(b));
    ASSERT_GT(fnk_PerkBarkodEkle(b, u"869001"_s), 0);
    const auto resim = [&] { return tabloResmi(baslikTablosu()) + tabloResmi(tablo()); };
    int n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 40) << "never succeeded";
        SCOPED_TRACE(n);
        const QStringList once = resim();
        int sayac = 0;
        conn().setExecuteHook([n, &sayac](db::Connection::Phase p, const QString& sql) {
            const QString s = sql.trimmed().left(6).toUpper();
            if (p == db::Connection::Phase::WillExecute && (s == u"INSERT"_s || s == u"UPDATE"_s) && ++sayac >= n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers cevap;
        const int id = fnk_PerkBarkodEkle(b, u"869002"_s);
        conn().setExecuteHook({});
        if (id > 0)
            break;
        EXPECT_EQ(resim(), once);
        EXPECT_TRUE(butunlukTamam());
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_TRUE(cevap.texts().first().startsWith(u"HATA : "_s));
    }
    // Two writes, each failed in turn leaving nothing: the insert with the line's stored columns,
    // then the sale's totals.
    EXPECT_EQ(n, 3);
}

} // namespace
