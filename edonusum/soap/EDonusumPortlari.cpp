/*
 * Builds the port through which a service call is posted. The client comes from the caller or is
 * made here; portKur checks the addresses, loads the current settings into the client and points
 * it either at a WSDL description or straight at an address. The two program-wide clients have one
 * slot each, filled on first request. Ports built on the same client share it, so configuring a
 * new port also changes where the earlier ones post.
 */
#include "edonusum/soap/EDonusumPortlari.h"

#include "core/data/DataModule.h"
#include "edonusum/soap/SoapHatasi.h"
#include "platform/util/YanIs.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

void portAdresleriniDenetle(const QString& tanimAdresi, const QString& adres)
{
    // Only the length is tested: an empty text or "ab" is refused, "abc" passes.
    if (tanimAdresi.size() < 3)
        throw TSoapHatasi(TSoapHatasi::Tur::Ayar, tanimAdresi + u"\r"_s + u" WSDL adresi uygun değil!"_s);
    if (adres.size() < 3)
        throw TSoapHatasi(TSoapHatasi::Tur::Ayar, adres + u"\r"_s + u" EFatura URL adresi uygun değil!"_s);
}

template <typename Port>
Port portKur(
    TEDonusumServisi servis, bool tanimla, const QString& tanimAdresi, const QString& adres, TSoapIstemci* istemci)
{
    // Comes before the client is made or touched, so a refused address leaves the caller's client
    // as it was.
    portAdresleriniDenetle(tanimAdresi, adres);
    Port p;
    p.servis = servis;
    const TSoapAyarlari ayarlar = fnk_SoapAyarlari();
    if (!istemci) {
        // Copies of the port share this ownership, so the raw pointer stays valid while one of
        // them lives.
        p.sahipOlunan = std::make_shared<TSoapIstemci>(ayarlar);
        istemci = p.sahipOlunan.get();
    }
    istemci->setAyarlar(ayarlar);
    if (tanimla) {
        const bool fatura = servis == TEDonusumServisi::EFatura;
        istemci->tanimKullan(tanimAdresi, fatura ? ayarlar.eFaturaServisAdi : ayarlar.eIrsaliyeServisAdi,
            fatura ? ayarlar.eFaturaPortAdi : ayarlar.eIrsaliyePortAdi, adres);
    } else {
        istemci->adresKullan(adres);
    }
    p.istemci = istemci;
    return p;
}

std::unique_ptr<TSoapIstemci> g_eFaturaIstemcisi;
std::unique_ptr<TSoapIstemci> g_eIrsaliyeIstemcisi;

// The clients go while the application still exists: their connections must not outlive it.
void programIstemcileriniKapat()
{
    g_eFaturaIstemcisi.reset();
    g_eIrsaliyeIstemcisi.reset();
}

TSoapIstemci& programIstemcisi(std::unique_ptr<TSoapIstemci>& yer)
{
    if (!yer) {
        // Registered while both slots are empty, so making the second client does not add the
        // routine again.
        if (!g_eFaturaIstemcisi && !g_eIrsaliyeIstemcisi && QCoreApplication::instance())
            qAddPostRoutine(programIstemcileriniKapat);
        yer = std::make_unique<TSoapIstemci>();
        // The last request and reply, masked, in the user-files folder. A document of tens of MB
        // takes seconds to mask and write: the windows keep painting meanwhile.
        yer->setOnceKanca([](const QString&, const QByteArray& metin) {
            // The job captures metin by reference and so must end before this hook returns.
            const TfrmData& d = frmData();
            util::fnk_YanIsteCalistir([&d, &metin] { d.fnk_SoapIstekKaydet(QString::fromUtf8(metin)); });
        });
        yer->setSonraKanca([](const QString&, const QByteArray& metin) {
            const TfrmData& d = frmData();
            util::fnk_YanIsteCalistir([&d, &metin] { d.fnk_SoapCevapKaydet(QString::fromUtf8(metin)); });
        });
    }
    return *yer;
}

} // namespace

QByteArray TEDonusumPort::cagir(const QString& islem, const QByteArray& zarf) const
{
    return istemci->gonder(islem + u"Request"_s, zarf);
}

EFaturaEDMPort GetEFaturaEDMPort(const TEFtrConnInfo& ayar, TSoapIstemci* istemci)
{
    return portKur<EFaturaEDMPort>(
        TEDonusumServisi::EFatura, ayar.cnn_UseWSDL, ayar.cnn_defWSDL, ayar.cnn_defURL, istemci);
}

EIrsaliyeEDMPort GetEIrsaliyeEDMPort(const TEIrsConnInfo& ayar, TSoapIstemci* istemci)
{
    return portKur<EIrsaliyeEDMPort>(
        TEDonusumServisi::EIrsaliye, ayar.cnn_UseWSDL, ayar.cnn_defWSDL, ayar.cnn_defURL, istemci);
}

TSoapIstemci& fnk_EFaturaIstemcisi()
{
    return programIstemcisi(g_eFaturaIstemcisi);
}

TSoapIstemci& fnk_EIrsaliyeIstemcisi()
{
    return programIstemcisi(g_eIrsaliyeIstemcisi);
}
