#pragma once
// The one error a SOAP call raises: a fault the service answered with, a transport failure
// (network, TLS, HTTP, time-out), a reply that cannot be read, port settings that cannot be
// used, or a request that cannot be written. Callers show only `mesaj`; the e-despatch send also uses a fault's detail text.
#include <QString>

#include <exception>
#include <optional>

// The fault detail both services send ("RequestFault" in the service namespace).
struct TRequestFault {
    qint64 INTL_TXN_ID = 0;
    QString CLIENT_TXN_ID;
    int ERROR_CODE = 0;
    QString ERROR_SHORT_DES;
    QString ERROR_LONG_DES;
    QString STACKTRACE;
    std::optional<int> ERROR_ELEMENT_INDEX;
};

class TSoapHatasi : public std::exception {
public:
    enum class Tur {
        Ariza, // a SOAP fault
        Tasima, // HTTP or network failure, time-out, TLS
        Yanit, // a reply that is not a readable SOAP message
        Ayar, // the service addresses of the settings
        Istek, // a request that cannot be written (a character XML cannot carry): nothing was sent
    };
    TSoapHatasi(Tur tur, const QString& mesaj);

    Tur tur;
    QString mesaj; // the fault string, or the transport's or reader's message
    // A fault's other parts.
    QString faultCode;
    QString faultActor;
    QString detay; // the detail's text content, blanks normalised
    std::optional<TRequestFault> requestFault;
    // A call that changes something went out but no whole reply came: it may have been done.
    bool sonucBilinmiyor = false;

    const char* what() const noexcept override;

private:
    QByteArray m_utf8;
};

// A call that changes something went out and what came back does not tell whether it was done
// (`neden`: where and why, `olan`: what came back): told as an unknown outcome.
TSoapHatasi fnk_SonucBilinmiyorHatasi(const QString& neden, const QString& olan);
