#pragma once
// The two send dialogs against the local integrator and a company database: the company row with
// its e-document mode, the integrator's accounts, the wait before the status refresh recorded
// instead of waited, and the dialogs' modal show replaced by their set-up.
#include "core/data/DataModule.h"
#include "core/ui/AnaFormU.h"
#include "edonusum/EBelgeGonderimKaydi.h"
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
