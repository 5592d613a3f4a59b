#pragma once
// Macros for the services' message tables: a type or an operation takes its XML names from its C++
// name, so no name is written twice. Left defined: both message files may share a unity batch.
#include "edonusum/soap/SoapOrtakTipler.h"

// A type in the service's namespace with the given members.
#define SOAP_TIPI(ad, ...)                                                                                             \
    const TSoapTip ad                                                                                                  \
    {                                                                                                                  \
        QLatin1StringView(#ad), TSoapIsimAlani::Servis,                                                                \
        {                                                                                                              \
            __VA_ARGS__                                                                                                \
        }                                                                                                              \
    }
// A request type: the request header, then the given members.
#define SOAP_ISTEK_TIPI(ad, ...) SOAP_TIPI(ad, soap::fnk_IstekBasligiUyesi(), __VA_ARGS__)
// An operation whose elements are "<ad>Request" and "<ad>Response", of the types ad##Request2 and
// ad##Response2.
#define SOAP_ISLEM(ad, ciplak)                                                                                         \
    TSoapIslem                                                                                                         \
    {                                                                                                                  \
        QLatin1StringView(#ad), QLatin1StringView(#ad "Request"), QLatin1StringView(#ad "Response"), &ad##Request2,    \
            &ad##Response2, ciplak                                                                                     \
    }
