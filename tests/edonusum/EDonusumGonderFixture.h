#pragma once
// The two send dialogs against the local integrator and a company database: the company row with
// its e-document mode, the integrator's accounts, the wait before the status refresh recorded
// instead of waited, and the dialogs' modal show replaced by their set-up.
#include "core/data/DataModule.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/AnaFormU.h"
#include "edonusum/EBelgeGonderimKaydi.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/EFaturaGonderU.h"
#include "edonusum/EIrsaliyeIslemU.h"
#include "tests/belge/FaturaBaslikTestSupport.h"
#include "tests/edonusum/EDonusumServisFixture.h"
#include "tests/support/EFaturaOrnekSupport.h"
#include "tests/support/UblDogrulama.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPlainTextEdit>
#include <QUuid>

#include <memory>

class EDonusumGonderTest : public FaturaBaslikDbTest {
protected:
    static constexpr auto kEttn = u"5f0c3a0e-8a41-4d7e-9d3b-2b7a1c9e4f10";
    static constexpr auto kAliciVkn = u"2222222222";

    void SetUp() override
    {
        FaturaBaslikDbTest::SetUp();
        m_ortam = std::make_unique<EntegratorOrtami>();
        senaryo().irsaliyeKullaniciEkle(u"firma"_s, u"Gizli-Sifre-77"_s);
        sirketAc(u"efatura"_s);
        // The writers' folder of the company and period.
        m_geciciKlasor = AktifDizin.dir_userDataSirket_temp;
        AktifDizin.dir_userDataSirket_temp = AktifDizin.dir_Root + u"temp/"_s;
        QDir().mkpath(AktifDizin.dir_userDataSirket_temp);
        m_bekleme = EBelgeBeklemesi();
        EBelgeBeklemesi() = [this](int ms) {
            beklemeler << ms;
            if (beklerken)
                beklerken();
        };
        frmEFatura_Gonder().pencereGoster = [](TfrmEFatura_Gonder& f) { f.tmrShowTimer(); };
        frmEIrsaliyeIslem().pencereGoster = [](TfrmEIrsaliyeIslem& f) { f.tmrShowTimer(); };
        ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    }
    void TearDown() override
    {
        frmEFatura_Gonder().pencereGoster = {};
        frmEIrsaliyeIslem().pencereGoster = {};
        EBelgeBeklemesi() = m_bekleme;
        AktifDizin.dir_userDataSirket_temp = m_geciciKlasor;
        yazmaHatasiKaldir();
        frmData().AktifSirket.close();
        m_ortam.reset();
        FaturaBaslikDbTest::TearDown();
    }

    // The logged-in company (the sample card) in the given e-document mode.
    static void sirketAc(const QString& mod)
    {
        fnk_OrnekSirketKartiAc();
        fnk_OrnekSirketEBelgeHesabi(u"firma"_s, u"Gizli-Sifre-77"_s, mod);
    }
    // A "PK" entry of the buyer's number registered at `zaman`.
    void aliciKaydet(const QString& zaman = u"2020-01-02T10:00:00"_s)
    {
        senaryo().sicilEkle({ QString::fromUtf16(kAliciVkn), u"urn:mail:alici@pk.test"_s, u"ALICI TİCARET LTD. ŞTİ."_s,
            u"Özel"_s, u"PK"_s, zaman });
    }

    // What reached the integrator is the file written at `yol`, which passes the checks but for
    // the placeholder number.
    static void gonderilenDosyaGecerli(const QByteArray& gonderilen, const QString& yol, TUblBelgeTuru tur)
    {
        QFile dosya(yol);
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly)) << yol.toStdString();
        EXPECT_EQ(gonderilen, dosya.readAll());
        TUblDogrulamaSonucu s = fnk_UblDogrula(yol, tur);
        s.schematron = fnk_NumaraKuraliHaric(s.schematron);
        EXPECT_TRUE(s.gecerli()) << fnk_UblDogrulamaMetni(s).toStdString();
    }

    // How the local integrator answers one press of " GÖNDER ": the send itself (a gateway's status
    // after it served the send, an HTML page after it, a refusal) or, after a send it served and
    // dropped unanswered, the status query by the ETTN.
    struct YanitDurumu {
        enum Son { Gonderildi, Bilinmiyor, Basarisiz };
        const char* ad;
        bool gonderim; // the send is answered so (else the status query after it)
        std::function<void(YerelEntegrator&, const QString& islem)> ver; // the answer, for `islem`
        Son ilk; // what the header holds after the first press
        QString mesaj; // a part of that press's last message
        bool soru = false; // pressed again with the same answer: the user decides
    };
    static QList<YanitDurumu> yanitDurumlari()
    {
        using Y = YerelEntegrator::Yanit;
        const auto yanit = [](Y y, bool isle) {
            return [y, isle](YerelEntegrator& e, const QString& islem) { e.yanitEkle(y, 1, islem, isle); };
        };
        const auto ariza = [](const QString& metin, int kod) {
            return [metin, kod](YerelEntegrator& e, const QString& islem) {
                e.yanitEkle(Y(500, e.arizaZarfi(metin, kod)), 1, islem, false);
            };
        };
        const QByteArray html = "<html><body><h1>Bakım çalışması</h1></body></html>";
        return {
            { "send: 502", true, yanit(Y(502, "<html>Bad Gateway</html>"), true), YanitDurumu::Gonderildi,
                u"HTTP 502"_s },
            { "send: 504", true, yanit(Y(504, {}), true), YanitDurumu::Gonderildi, u"HTTP 504"_s },
            { "send: HTML with 200", true, yanit(Y(200, html), true), YanitDurumu::Gonderildi, u"yanıtı okunamadı"_s },
            { "send: 400", true, yanit(Y(400, "Bad Request"), false), YanitDurumu::Basarisiz, u"HTTP 400"_s },
            { "status: session fault", false, ariza(u"Oturum geçersiz"_s, kEntegratorOturumKodu),
                YanitDurumu::Bilinmiyor, u"durumu sorgulanamadı:\rOturum geçersiz"_s },
            { "status: busy fault", false, ariza(u"Sistem meşgul"_s, kEntegratorMesgulKodu), YanitDurumu::Bilinmiyor,
                u"durumu sorgulanamadı:\rSistem meşgul"_s },
            { "status: unrecognised fault", false, ariza(u"Beklenmeyen hata"_s, 7777), YanitDurumu::Bilinmiyor,
                u"tanınmayan bir hatayla yanıt verdi:\rBeklenmeyen hata"_s, true },
            { "status: 502", false, yanit(Y(502, "<html>Bad Gateway</html>"), false), YanitDurumu::Bilinmiyor,
                u"HTTP 502"_s },
            { "status: HTML with 200", false, yanit(Y(200, html), false), YanitDurumu::Bilinmiyor,
                u"durumu sorgulanamadı"_s },
            { "status: dropped connection", false,
                [](YerelEntegrator& e, const QString& islem) {
                    // The network layer sends a query again on a connection dropped before any reply.
                    e.arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 20, islem);
                },
                YanitDurumu::Bilinmiyor, u"durumu sorgulanamadı"_s },
        };
    }

    // One kind of document as the table below drives it.
    struct BelgeTuru {
        QString gonderim, durum, yol; // the send and status operations and their service's path
        std::function<int(const QString& ettn)> belge; // a new document with that ETTN
        std::function<void(int id)> gonder; // opens the dialog, ticks the box and presses " GÖNDER "
        std::function<QList<SenaryoBelgesi>()> entegratorde; // what the integrator holds
        std::function<QString(int id)> baslik; // "EFATURA_AKTIF|EVRAKNO|EFTR_DURUM_CODE|EFTR_DURUM_YAP|..."
        std::function<void(const QString& ettn)> durumGuncelle = {}; // "Durum Güncelle" of the document
    };
    // Every answer of yanitDurumlari: the integrator receives the document once, and the header
    // ends in a state the user sees and settles; pressed again with the same unknown answer nothing
    // goes (an unrecognised fault asks, answered "Hayır"), and a press after it settles it.
    void herYanittaBirKez(const BelgeTuru& t)
    {
        for (const YanitDurumu& y : yanitDurumlari()) {
            SCOPED_TRACE(y.ad);
            const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const int id = t.belge(ettn);
            const int once = istekSayisi(t.gonderim, t.yol);
            const auto alinan = [&] {
                int n = 0;
                for (const SenaryoBelgesi& b : t.entegratorde())
                    n += b.uuid == ettn;
                return n;
            };
            const auto durum = [&] { return t.baslik(id).section(u'|', 2, 3); };
            if (y.gonderim) {
                y.ver(entegrator(), t.gonderim);
            } else {
                entegrator().arizaEkle(YerelEntegrator::Ariza::IsleyipKopar, 1, t.gonderim);
                y.ver(entegrator(), t.durum);
            }
            {
                Dialogs::ScriptedAnswers c;
                t.gonder(id);
                entegrator().arizalariTemizle();
                EXPECT_EQ(istekSayisi(t.gonderim, t.yol) - once, 1);
                EXPECT_EQ(alinan(), y.ilk == YanitDurumu::Basarisiz ? 0 : 1);
                const QString beklenen[] = { u"PACKAGE-PROCESSING|BEKLE"_s, u"SONUC-BILINMIYOR|BILINMIYOR"_s, u"|"_s };
                EXPECT_EQ(durum(), beklenen[y.ilk]);
                ASSERT_FALSE(c.texts().isEmpty());
                EXPECT_TRUE(c.texts().last().contains(y.mesaj)) << mesajlar(c);
                EXPECT_EQ(c.texts().last().startsWith(u"SONUC BİLİNMİYOR\r"_s), y.ilk != YanitDurumu::Basarisiz)
                    << mesajlar(c);
            }
            if (y.ilk == YanitDurumu::Bilinmiyor) {
                y.ver(entegrator(), t.durum);
                Dialogs::ScriptedAnswers c;
                c.setDefaultAnswer(Dialogs::mrNo);
                t.gonder(id);
                entegrator().arizalariTemizle();
                EXPECT_EQ(istekSayisi(t.gonderim, t.yol) - once, 1);
                EXPECT_EQ(durum(), u"SONUC-BILINMIYOR|BILINMIYOR"_s);
                EXPECT_EQ(c.unscripted(), y.soru ? 1 : 0) << mesajlar(c);
                ASSERT_FALSE(c.texts().isEmpty());
                EXPECT_EQ(c.texts().last().contains(u"entegratöre ulaşmış olabilir; yeniden gönderirseniz"_s), y.soru)
                    << mesajlar(c);
            }
            if (y.ilk != YanitDurumu::Gonderildi) {
                Dialogs::ScriptedAnswers c;
                t.gonder(id);
            }
            EXPECT_EQ(alinan(), 1);
            EXPECT_EQ(istekSayisi(t.gonderim, t.yol) - once, y.ilk == YanitDurumu::Basarisiz ? 2 : 1);
            QString no;
            for (const SenaryoBelgesi& b : t.entegratorde())
                if (b.uuid == ettn)
                    no = b.id;
            EXPECT_EQ(t.baslik(id).section(u'|', 0, 3), u"1|"_s + no + u"|PACKAGE-PROCESSING|BEKLE"_s);
        }
    }

    // A send the integrator takes and answers, followed by a status query that fails (a gateway's
    // 502, a session fault, a dropped connection) or answers a word the status table does not hold:
    // the header holds the flag, the number and a word that locks it, so pressing " GÖNDER " again
    // and again sends nothing, and the integrator takes the document once.
    void takipSorgusundaBirKez(const BelgeTuru& t)
    {
        using Y = YerelEntegrator::Yanit;
        const struct {
            const char* ad;
            std::function<void(YerelEntegrator&, const QString& islem)> ver; // the follow-up's answer
            QString kelime; // a status the table does not hold, else empty
        } durumlar[] = {
            { "follow-up: 502",
                [](YerelEntegrator& e, const QString& islem) {
                    e.yanitEkle(Y(502, "<html>Bad Gateway</html>"), 1, islem, false);
                } },
            { "follow-up: session fault",
                [](YerelEntegrator& e, const QString& islem) {
                    e.yanitEkle(Y(500, e.arizaZarfi(u"Oturum geçersiz"_s, kEntegratorOturumKodu)), 1, islem, false);
                } },
            { "follow-up: dropped connection",
                [](YerelEntegrator& e, const QString& islem) {
                    e.arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 20, islem);
                } },
            { "follow-up: a word outside the table", {}, u"ARCHIVED - ELSEWHERE"_s },
        };
        for (const auto& y : durumlar) {
            SCOPED_TRACE(y.ad);
            const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const int id = t.belge(ettn);
            const int once = istekSayisi(t.gonderim, t.yol);
            const auto alinan = [&] {
                QStringList no;
                for (const SenaryoBelgesi& b : t.entegratorde())
                    if (b.uuid == ettn)
                        no << b.id;
                return no;
            };
            if (y.ver)
                y.ver(entegrator(), t.durum);
            else
                senaryo().durumBetigi(ettn, { y.kelime });
            const QString kelime = QString(y.kelime).remove(u' ');
            {
                Dialogs::ScriptedAnswers c;
                t.gonder(id);
                entegrator().arizalariTemizle();
                ASSERT_EQ(alinan().size(), 1) << mesajlar(c);
                EXPECT_EQ(t.baslik(id).section(u'|', 0, 3),
                    u"1|"_s + alinan().first() + (kelime.isEmpty() ? u"|NEWSEND|NEWSEND"_s : u"|"_s + kelime + u"|BEKLE"_s));
                if (!kelime.isEmpty())
                    EXPECT_TRUE(c.texts().join(u'\n').contains(u"tanımadığı bir durum bildirdi: \""_s + kelime))
                        << mesajlar(c);
            }
            for (int i = 0; i < 2; ++i) {
                Dialogs::ScriptedAnswers c;
                t.gonder(id);
                ASSERT_FALSE(c.texts().isEmpty());
                EXPECT_TRUE(c.texts().last().contains(u"ile entegratöre zaten gönderilmiş"_s)) << mesajlar(c);
            }
            EXPECT_EQ(istekSayisi(t.gonderim, t.yol) - once, 1);
            EXPECT_EQ(alinan().size(), 1);
            // Asked again once the integrator answers, it takes the integrator's status.
            if (t.durumGuncelle && kelime.isEmpty()) {
                Dialogs::ScriptedAnswers c;
                t.durumGuncelle(ettn);
                EXPECT_EQ(t.baslik(id).section(u'|', 2, 3), u"PACKAGE-PROCESSING|BEKLE"_s) << mesajlar(c);
            }
        }
    }

    // The posting core without its hooks while alive: the stock limit warning would be modal.
    class KancalarKapali {
    public:
        KancalarKapali() { TfonkKontrol::kancalar() = {}; }
        ~KancalarKapali() { TfonkKontrol::kancalar() = m_eski; }
        KancalarKapali(const KancalarKapali&) = delete;
        KancalarKapali& operator=(const KancalarKapali&) = delete;

    private:
        TfonkKontrol::Kancalar m_eski = TfonkKontrol::kancalar();
    };

    EntegratorOrtami& ortam() { return *m_ortam; }
    EntegratorSenaryosu& senaryo() { return m_ortam->senaryo; }
    YerelEntegrator& entegrator() { return m_ortam->entegrator; }
    int istekSayisi(const QString& islem, const QString& yol = u"/efatura"_s) const
    {
        return int(m_ortam->govdeler(islem, yol).size());
    }
    static std::string mesajlar(const Dialogs::ScriptedAnswers& c)
    {
        return c.texts().join(u"\n---\n"_s).toStdString();
    }
    static QString sonBilgiSatiri()
    {
        return frmAnaForm().findChild<QPlainTextEdit*>(u"mmInfo"_s)->toPlainText().section(u'\n', -1);
    }

    // A control of the dialog by its name.
    template <class T> static T* gorsel(QWidget& w, const char* ad)
    {
        T* x = w.findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(x, nullptr) << ad;
        return x;
    }

    QList<int> beklemeler;
    std::function<void()> beklerken;

private:
    std::unique_ptr<EntegratorOrtami> m_ortam;
    std::function<void(int)> m_bekleme;
    QString m_geciciKlasor;
};
