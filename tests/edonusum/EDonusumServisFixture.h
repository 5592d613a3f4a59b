#pragma once
// The e-document service calls against the local integrator with its scripted business: the
// connection settings point at it, its certificate is trusted, the header texts come from the
// settings file, a logged-in company row is loaded. Everything is put back afterwards.
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "support/EntegratorSenaryoSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestCertificateSupport.h"

#include <QDomDocument>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The header texts of the settings file (the program's own name is its default).
inline constexpr auto kYapimci = u"Kordavin Yazılım";
inline constexpr auto kYapimciAlani = u"kordavin.test";
inline constexpr auto kEntegratorAlani = u"entegrator.test";
inline constexpr auto kBaglayici = u"Örnek Bağlayıcı";
inline constexpr auto kKanal = u"EDM BİLİŞİM";
inline constexpr auto kPc = u"Edm PC";

// Needs a program folder (the settings file) before it is made.
class EntegratorOrtami {
public:
    EntegratorOrtami()
        : senaryo(entegrator)
    {
        if (!testCertificate().error.isEmpty())
            ADD_FAILURE() << qPrintable(testCertificate().error);
        const std::pair<const char16_t*, QString> ayarlar[] = {
            { u"CaDosyasi", testCertificate().certFile },
            { u"ZamanAsimiMs", u"5000"_s },
            { u"YapimciSirketAdi", QString::fromUtf16(kYapimci) },
            { u"YapimciAlanAdi", QString::fromUtf16(kYapimciAlani) },
            { u"EntegratorAlanAdi", QString::fromUtf16(kEntegratorAlani) },
            { u"EntegratorBaglayiciAdi", QString::fromUtf16(kBaglayici) },
            { u"EntegratorKanalAdi", QString::fromUtf16(kKanal) },
            { u"EntegratorPcAdi", QString::fromUtf16(kPc) },
        };
        for (const auto& [anahtar, deger] : ayarlar)
            ayar(QString::fromUtf16(anahtar), deger);
        m_fatura = EFtrConnInfo;
        m_irsaliye = EIrsConnInfo;
        EFtrConnInfo.cnn_UseWSDL = false;
        EFtrConnInfo.cnn_defWSDL = entegrator.eFaturaTanimAdresi();
        EFtrConnInfo.cnn_defURL = entegrator.eFaturaAdresi();
        EIrsConnInfo.cnn_UseWSDL = false;
        EIrsConnInfo.cnn_defWSDL = entegrator.eIrsaliyeTanimAdresi();
        EIrsConnInfo.cnn_defURL = entegrator.eIrsaliyeAdresi();
        EFtrUserSession.clear();
        EIrsUserSession.clear();
        senaryo.kullaniciEkle(u"firma"_s, u"Gizli-Sifre-77"_s);
        senaryo.irsaliyeKullaniciEkle(u"firma-irs"_s, u"Irs-Sifre-88"_s);
    }
    ~EntegratorOrtami()
    {
        EFtrConnInfo = m_fatura;
        EIrsConnInfo = m_irsaliye;
        EFtrUserSession.clear();
        EIrsUserSession.clear();
    }
    static void ayar(const QString& anahtar, const QString& deger)
    {
        fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EDonusum"_s, anahtar, deger, 0, true, false);
    }
    // The logged-in company: tax number 1234567890, sender alias, the e-invoice account.
    static void sirketAc(bool eFatura = true, const QString& sifre = u"Gizli-Sifre-77"_s)
    {
        db::Dataset& s = frmData().AktifSirket;
        s.close();
        s.setSql(u"Select 'Örnek Gıda Ltd.' as SIRKETADI, '1234567890' as VERGINO, "
                 "'urn:mail:defaultgb@ornek.com' as E_FATURA_IDENTIFIER_GB, %1 as E_FATURA, "
                 "'firma' as E_FATURA_USERNAME, '%2' as E_FATURA_SIFRE, "
                 "' %3 ' as EFTR_DEFWSDL, ' %4 ' as EFTR_DEFURL, 0 as EFTR_USEWDSL "_s.arg(eFatura ? 1 : 0)
                     .arg(sifre, EFtrConnInfo.cnn_defWSDL, EFtrConnInfo.cnn_defURL));
        s.open();
    }
    // Body elements of the requests of `islem` posted to the service of `yol`, in order.
    QList<QByteArray> govdeler(const QString& islem, const QString& yol = u"/efatura"_s) const
    {
        QList<QByteArray> r;
        for (const YerelEntegrator::Istek& i : entegrator.istekler())
            if (i.islem == islem && i.yol.startsWith(yol.toUtf8()))
                r << i.govde;
        return r;
    }
    // The last such request as a tree (see istekAgaci).
    QString sonIstek(const QString& islem, const QString& yol = u"/efatura"_s) const
    {
        const QList<QByteArray> g = govdeler(islem, yol);
        return g.isEmpty() ? u"(none)"_s : istekAgaci(g.last());
    }

    // The body element of a request envelope as indented lines: the root with its namespace,
    // "@name=value" for attributes (sorted), "NAME=text" for an element without children, the
    // children of others indented; a qualified member shows its namespace. The values of
    // CLIENT_TXN_ID and ACTION_DATE read "*".
    static QString istekAgaci(const QByteArray& zarf)
    {
        QDomDocument d;
        if (!d.setContent(zarf, true))
            return u"(not XML)"_s;
        const QDomElement govde = d.documentElement().firstChildElement();
        QString out;
        yaz(govde.firstChildElement(), 0, out);
        return out;
    }
    // The CLIENT_TXN_ID of every request posted; each must be a fresh GUID text.
    QStringList islemKimlikleri() const
    {
        QStringList r;
        for (const YerelEntegrator::Istek& i : entegrator.istekler()) {
            QDomDocument d;
            d.setContent(i.govde, true);
            r << d.documentElement()
                     .firstChildElement()
                     .firstChildElement()
                     .firstChildElement(u"REQUEST_HEADER"_s)
                     .firstChildElement(u"CLIENT_TXN_ID"_s)
                     .text();
        }
        return r;
    }

    YerelEntegrator entegrator;
    EntegratorSenaryosu senaryo;

private:
    static void yaz(const QDomElement& e, int derinlik, QString& out)
    {
        out += QString(derinlik * 2, u' ') + e.localName();
        if (derinlik == 0 || !e.namespaceURI().isEmpty())
            out += u" {"_s + e.namespaceURI() + u'}';
        const bool yaprak = e.firstChildElement().isNull();
        if (yaprak) {
            const bool gizli = e.localName() == u"CLIENT_TXN_ID"_s || e.localName() == u"ACTION_DATE"_s;
            out += u'=' + (gizli && !e.text().isEmpty() ? u"*"_s : e.text());
        }
        out += u'\n';
        QStringList nitelikler;
        const QDomNamedNodeMap n = e.attributes();
        for (int i = 0; i < n.count(); ++i)
            if (n.item(i).toAttr().namespaceURI() != u"http://www.w3.org/2000/xmlns/"_s)
                nitelikler << u"@"_s + n.item(i).toAttr().name() + u'=' + n.item(i).toAttr().value();
        nitelikler.sort();
        for (const QString& a : nitelikler)
            out += QString((derinlik + 1) * 2, u' ') + a + u'\n';
        if (!yaprak)
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                yaz(c, derinlik + 1, out);
    }

    TEFtrConnInfo m_fatura;
    TEIrsConnInfo m_irsaliye;
};

// The header lines of a request as istekAgaci writes them.
inline QString baslikAgaci(const QString& oturum, const QString& uygulama, const QString& kanal, const QString& makine,
    const QString& neden, const QString& sikistirma = u"N"_s)
{
    return u"  REQUEST_HEADER\n    SESSION_ID=%1\n    CLIENT_TXN_ID=*\n    ACTION_DATE=*\n    REASON=%2\n"
           "    APPLICATION_NAME=%3\n    HOSTNAME=%4\n    CHANNEL_NAME=%5\n    COMPRESSED=%6\n"_s.arg(
               oturum, neden, uygulama, makine, kanal, sikistirma);
}
// Our own header texts, and the integrator's for the status and fetch calls.
inline QString kendiBasligi(const QString& oturum, const QString& neden)
{
    return baslikAgaci(
        oturum, u"Kordavin Zelvo"_s, QString::fromUtf16(kYapimci), QString::fromUtf16(kYapimciAlani), neden);
}
inline QString durumBasligi(const QString& oturum)
{
    return baslikAgaci(oturum, QString::fromUtf16(kBaglayici), QString::fromUtf16(kKanal),
        QString::fromUtf16(kEntegratorAlani), u"TEST"_s);
}
inline QString getirBasligi(const QString& oturum, const QString& neden, const QString& sikistirma = u"N"_s)
{
    return baslikAgaci(
        oturum, QString::fromUtf16(kBaglayici), QString::fromUtf16(kKanal), QString::fromUtf16(kPc), neden, sikistirma);
}

#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>

#include <memory>

// A program folder with an empty company database (a send reads the document's header of its
// ETTN), the integrator and the logged-in company.
class EDonusumServisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_klasor = std::make_unique<ProgramFolder>(false);
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        m_ortam = std::make_unique<EntegratorOrtami>();
        EntegratorOrtami::sirketAc();
    }
    void TearDown() override
    {
        frmData().AktifSirket.close();
        m_ortam.reset();
        m_klasor.reset();
    }

public:
    EntegratorOrtami& ortam() { return *m_ortam; }
    YerelEntegrator& entegrator() { return m_ortam->entegrator; }
    EntegratorSenaryosu& senaryo() { return m_ortam->senaryo; }

private:
    std::unique_ptr<ProgramFolder> m_klasor;
    std::unique_ptr<EntegratorOrtami> m_ortam;
};
