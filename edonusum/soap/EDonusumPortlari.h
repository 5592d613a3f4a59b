#pragma once
// The ports of the integrator's two services: a configured client and the service it serves.
// Every service call obtains its port afresh, so the company's current addresses apply to it.
#include "core/SharedTypes.h"
#include "edonusum/soap/SoapIstemci.h"

#include <memory>

enum class TEDonusumServisi { EFatura, EIrsaliye };

struct TEDonusumPort {
    TEDonusumServisi servis = TEDonusumServisi::EFatura;
    TSoapIstemci* istemci = nullptr;
    std::shared_ptr<TSoapIstemci> sahipOlunan; // a client the port function had to create

    // Posts a request envelope of `islem` (the operation's name, "Login"); its SOAP action is the
    // name followed by "Request".
    QByteArray cagir(const QString& islem, const QByteArray& zarf) const;
};

struct EFaturaEDMPort : TEDonusumPort { };
struct EIrsaliyeEDMPort : TEDonusumPort { };

// Both addresses are checked, the description's first, whatever the mode; a failed check raises
// TSoapHatasi(Ayar). Without a client a new one is made and kept by the port.
EFaturaEDMPort GetEFaturaEDMPort(const TEFtrConnInfo& ayar, TSoapIstemci* istemci);
EIrsaliyeEDMPort GetEIrsaliyeEDMPort(const TEIrsConnInfo& ayar, TSoapIstemci* istemci);

// The program's clients of the two services, made on first use, living for the run, with the
// request and reply dumps installed.
TSoapIstemci& fnk_EFaturaIstemcisi();
TSoapIstemci& fnk_EIrsaliyeIstemcisi();
