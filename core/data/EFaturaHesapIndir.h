#pragma once
// Downloads a company's e-document account settings from the Kordavin account service: one HTTPS
// POST through the program's HTTP transport (TLS 1.2 or later, redirects followed over https only,
// cookies kept, certificate checks on, the transport's size cap, rate floor and deadline; a cancel
// in its wait window fails the request) and the reading of its JSON reply; then the copying of the
// reply into a company row.
//
// Invariants: only a reply that is a JSON object with "error" absent or 0 and an object
// "efaturauser" whose "eftrusr" is not empty counts as good; anything else (network or TLS
// failure, HTTP error status, timeout, not JSON, an account error) leaves the company row as it
// was. The service's address, its timeout and an extra trusted certificate file are settings of
// section "EFaturaHesap" of "zelvo-ayar.ini".
#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace db {
class RowSet;
}

struct EFaturaHesapAyari {
    QString adres; // the full address of the service, path included
    int zamanAsimiMs = 30000;
    QString caDosyasi; // PEM certificates trusted beside the system's; empty: the system's only
};

// Reads the settings (writing nothing): key "Adres" (the service's base address, default
// "https://www.kordavin.com.tr"; the path /api/e-fatura/user-info.php is added to it), key
// "ZamanAsimiMs" (default 30000) and key "CaDosyasi" (default empty).
EFaturaHesapAyari fnk_EFaturaHesapAyari();

struct EFaturaHesapSonucu {
    enum class Durum { Tamam, GecersizGiris, IstekHatasi, JsonDegil, HesapHatasi };
    Durum durum = Durum::IstekHatasi;
    QString mesaj; // the message the user is shown
    QString adres; // the address asked
    QByteArray hamYanit; // the reply as it came, for the information memo
    QString ayrinti; // why the request failed (network or HTTP error), for the memo
    QJsonObject efaturauser; // the account, on a good reply
    bool tamam() const { return durum == Durum::Tamam; }
};

// The request's parts, exposed so that the exact form can be checked.
QByteArray fnk_EFaturaHesapGovde(const QString& mail, const QDate& tarih);
QByteArray fnk_EFaturaHesapYetki(const QString& mail, const QString& sifre); // "Basic ..."

// Checks the account e-mail and password and that the address is https, posts the request and
// waits for its end (the transport's wait), then reads the reply. Every failure of the request
// gives the one message of a failed request; its Turkish reason is in `ayrinti`.
EFaturaHesapSonucu fnk_EFaturaHesapIndir(const QString& mail, const QString& sifre, const EFaturaHesapAyari& ayar,
    const QDate& tarih = QDate::currentDate());

// The reading of a finished request: its body when it succeeded (HTTP status 2xx).
EFaturaHesapSonucu fnk_EFaturaHesapYanitiOku(const QByteArray& govde);

// Copies the account into the company row (which must be in edit or insert): the account fields
// always; with firmaBilgileri also the company details, and each service address the reply gives
// non-empty. The members read and the fields they go to, in that order.
void fnk_EFaturaHesapUygula(db::RowSet& sirket, const QJsonObject& efaturauser, bool firmaBilgileri);
