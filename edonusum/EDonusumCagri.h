#pragma once
// One call on the integrator's services: the request header of that call, the envelope in the
// service namespace of the settings, the port obtained afresh from the program-wide connection
// settings, and the reply read back into its message object.
#include "belge/EDonusumGiris.h"
#include "edonusum/soap/IstekBasligi.h"
#include "edonusum/soap/SoapModeli.h"

#include <exception>

// The header values by call. Ours: the program's name, the maker's company and web domain.
TIstekBasligiDegerleri fnk_KendiBasligi(const QString& oturum, const QString& neden);
// The status queries: the integrator's connector name, channel and web domain, "TEST".
TIstekBasligiDegerleri fnk_EntegratorDurumBasligi(const QString& oturum);
// The e-invoice fetches: the integrator's connector name, channel and PC name.
TIstekBasligiDegerleri fnk_EntegratorGetirBasligi(
    const QString& oturum, const QString& neden, const QString& sikistirilmis = QStringLiteral("N"));

// A request of `tip` with the header of its call.
TSoapNesne fnk_EDonusumIstegi(const TSoapTip& tip, const TIstekBasligiDegerleri& baslik);

// The message of any error raised on the way of a call: a SOAP error's, or the error's text.
QString fnk_EDonusumHataMesaji(const std::exception& e);

// A column of the logged-in company's row (empty when no company is loaded).
QString fnk_AktifSirketAlani(const QString& alan);
bool fnk_AktifSirketMantik(const QString& alan);
// The name of the company's person in the UBL-TR documents: its contact (ADISOYADI) when that has
// 6 or more characters, else the company's name.
QString fnk_AktifSirketAdSoyad();

// Posts `istek` as the operation `islem` of the e-invoice (e-despatch) service through the port of
// EFtrConnInfo (EIrsConnInfo) and reads the reply. Raises TSoapHatasi.
// A call that changes something is refused before a byte is sent (TSoapHatasi::Tur::Istek, with
// "Bu alanda yalnızca okuma yetkiniz var.") while the screen the user acts in is read-only. One
// that names invoices (despatch notes) by UUID in its top-level
// INVOICE (DESPATCH) items is refused before a byte is sent (TSoapHatasi::Tur::Istek) while a
// header of that ETTN has a send of unknown outcome, and, for an item that carries a document
// (CONTENT), while the integrator already holds that ETTN: see fnk_EBelgeGonderimEngeli.
TSoapNesne fnk_EFaturaCagir(QLatin1StringView islem, const TSoapNesne& istek);
TSoapNesne fnk_EIrsaliyeCagir(QLatin1StringView islem, const TSoapNesne& istek);

// The integrator's fault codes (RequestFault ERROR_CODE) the program knows: the answer that it holds
// no document of the asked number or ETTN, an expired session, a busy service. Only the first says
// a document was not received. They are keys "BelgeYokHataKodu", "OturumHataKodu" and
// "MesgulHataKodu" of section "EDonusum" of the main settings file; these are the defaults.
inline constexpr int kEntegratorBelgeYokKodu = 2004;
inline constexpr int kEntegratorOturumKodu = 2001;
inline constexpr int kEntegratorMesgulKodu = 2003;
struct TEntegratorHataKodlari {
    int belgeYok = kEntegratorBelgeYokKodu;
    int oturum = kEntegratorOturumKodu;
    int mesgul = kEntegratorMesgulKodu;
};
// Read afresh from the settings file; a missing or unreadable value is its default.
TEntegratorHataKodlari fnk_EntegratorHataKodlari();
// What a failed status query says of the document, from the error it raised.
TEDurumHatasi fnk_EDurumHatasi(const std::exception& e);

// The status query of one document on either service: the document element `belge` with TRXID
// "0", the number when longer than 3 characters and the UUID when longer than 5, sent with the
// e-invoice session and the integrator's status header; the reply's block `durum` read with every
// blank of the status removed. A failure (or a reply without the block) is the record's error, with
// what it says of the document (fnk_EDurumHatasi).
using TEDonusumCagrisi = TSoapNesne (*)(QLatin1StringView islem, const TSoapNesne& istek);
ttFaturaStatus fnk_EDurumSorgula(TEDonusumCagrisi cagir, const TSoapTip& istekTipi, QLatin1StringView islem,
    QLatin1StringView belge, QLatin1StringView durum, const QString& no, const QString& uuid);
