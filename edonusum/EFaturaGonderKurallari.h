#pragma once
// Sending one saved invoice as an e-invoice or an e-archive invoice, without the window: the
// live header, the route from the buyer's registry entry and the company's mode, storing the
// user's choices, the preview, the send or the draft with its SMS-confirmed server signature, and
// the status refresh. Questions and messages go through the core's dialogs.
//
// Invariants: nothing is written or sent for a deleted invoice, without an 8-4-4-4-12 ETTN, or
// before the buyer's registry entry was asked successfully; the choices are stored in one
// transaction, and so are the flag, number and status after a send; a returned number replaces
// the header's only when it is not empty.
#include "edonusum/EFaturaFonk.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The integrator's placeholder number the invoice is written and sent with.
inline const QString kEFaturaYerTutucuNo = QStringLiteral("DEA8541702320203");

// What the dialog shows of the header.
struct TEFaturaGonderBasligi {
    int FATURAID = 0;
    QString EVRAKNO;
    QDate TARIH;
    QString UNVAN;
    QString VERGINO;
    QString EFATURA_ETTN;
    bool IRSALIYEYERINEGECER = false;
    double CALC_NETTUTAR = 0;
};
// The live header; nothing, with the user's message in `hata`, when it is missing or deleted.
std::optional<TEFaturaGonderBasligi> fnk_EFaturaGonderBaslikOku(int faturaId, QString* hata);

// The date part of a registry time ("yyyy-mm-dd" before "T"); invalid when unreadable.
QDate fnk_TarihCoz(const QString& metin);

// The route: the scenario group's value, "E-FATURA" or "EARSIVFATURA".
inline const QString kEFaturaRotasi = QStringLiteral("E-FATURA");
inline const QString kEArsivRotasi = QStringLiteral("EARSIVFATURA");
// "interaktif" companies always go the e-archive way; others by the buyer's registration.
QString fnk_EFaturaRotasi(const QString& sirketModu, bool aliciKayitli);
// The scenarios of a route in order; the first is selected.
QStringList fnk_EFaturaSenaryolari(const QString& rota);
// The invoice types offered ("SATIS" selected).
QStringList fnk_EFaturaTipleri();

// The buyer's registry entry as the dialog uses it.
struct TEFaturaAlici {
    TMukellefSorgusu sorgu; // records in pick-list order
    bool kayitli = false; // the first record is a registered one
    QString unvan; // the selected alias's registered title
    QString kayitZamani; // its registration time as the service sent it
    QString uyari; // "DİKKAT ..." when registered after the invoice date
};
// `secili`: the pick list's selected position.
TEFaturaAlici fnk_EFaturaAliciDegerlendir(const TMukellefSorgusu& sorgu, int secili, const QDate& faturaTarihi);

// The user's choices stored before the preview and the send.
struct TEFaturaSecimleri {
    QString profil; // "E-FATURA" or "EARSIVFATURA"
    QString senaryo;
    QString tip;
    bool irsaliyeYerineGecer = false;
    QString gibUnvan; // replaces UNVAN on the "E-FATURA" route when longer than 5 characters
};
// One transaction; false (the header as it was, the user told) when it failed or when the scenario
// or the type is empty (nothing offered yet).
bool fnk_EFaturaSecimleriKaydet(int faturaId, const TEFaturaSecimleri& s);

// Stores the choices and writes the preview file (with the browser's stylesheet instruction
// unless `hamXml`); the file's path, or empty when the user was told why not.
QString fnk_EFaturaOnizle(int faturaId, const TEFaturaSecimleri& s, bool hamXml);

// One press of " GÖNDER ".
struct TEFaturaGonderimi {
    int faturaId = 0;
    TEFaturaSecimleri secimler;
    bool onay = false; // "Faturamı doğru şekilde doldurdum ve gönderiyi onaylıyorum"
    QString sirketModu; // EFATURA_GIB_MUKELLEFTURU
    TEFaturaAlici alici;
    int aliciSirasi = -1; // the pick list's selected position
};
// True when the invoice went out (or was loaded as a draft and signed) and the dialog closes.
bool fnk_EFaturaGonder(const TEFaturaGonderimi& g);

// Approves the draft of the ETTN and asks for the SMS code of the server signature.
void fnk_EFaturaTaslakOnayla(const QString& faturaETTN);
// Asks the status of the ETTN and stores it in its live header; a failure is told, the header
// keeps its status.
void fnk_EFaturaDurumGuncelle(const QString& faturaETTN);
