#pragma once
#include <QString>

// The codes of a journal row (CARIHAREKET): its kind (HAREKETTURKODU: what wrote it), its side
// (ISLEMKODU) and its payment code (ODEMEKODU). Every subsystem writes and reads these numbers.
namespace hareket {

namespace tur { // HAREKETTURKODU
constexpr int CariHareket = 0;     // plain entry, collection or payment, transfer rows
constexpr int StokAlisSatis = 1;   // single stock purchase or sale, opening balance, warehouse transfer
constexpr int FaturaIsleme = 2;    // the posting row of an invoice
constexpr int FaturaKalem = 3;     // invoice line; also despatch-note lines
constexpr int Senet = 4;           // promissory note
constexpr int Cek = 5;             // cheque
constexpr int PerakendeSatis = 6;  // retail sale header (never a journal row)
constexpr int PerakendeKalem = 7;  // retail line
constexpr int GelirGider = 8;      // income and expense
constexpr int Uretim = 9;          // production
constexpr int Maas = 50;           // salary accrual and payment
constexpr int SiparisKalem = 201;  // order line
constexpr int TServisKalem = 211;  // service-form line
constexpr int IrsaliyeKalem = 301; // despatch line as the document copy writes it
} // namespace tur

namespace islem { // ISLEMKODU
constexpr int Borc = 0;   // debit; out, sale
constexpr int Alacak = 1; // credit; in, purchase
} // namespace islem

namespace odeme { // ODEMEKODU
constexpr int Yok = 0;        // no money moved
constexpr int Kasa = 1;       // cash box
constexpr int Banka = 2;      // bank account
constexpr int KrediKarti = 3; // card terminal
constexpr int Virman = 10;    // transfer between accounts (also an endorsed note)
} // namespace odeme

namespace fatura {
// The kind word by ISLEMKODU and the return flag: "SATIŞ" (0), "ALIŞ" (1), "ALIŞ İADE" (0,
// return), "SATIŞ İADE" (1, return): a return goes the other way of the document it returns.
inline QString turKelimesi(int islemKodu, bool iade)
{
    if (iade)
        return islemKodu == islem::Alacak ? QStringLiteral("SATIŞ İADE") : QStringLiteral("ALIŞ İADE");
    return islemKodu == islem::Alacak ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
}
// The list text of an invoice's posting row (kind 2: "... FATURASI") or line (kind 3: "... FAT. (K)")
// by its side and the invoice's return flag: "SATIŞ İADE FATURASI", "ALIŞ FAT. (K)"; empty for
// another kind. Every list names an invoice row with it.
inline QString islemMetni(int islemKodu, int hareketTurKodu, bool iade)
{
    if (hareketTurKodu == tur::FaturaIsleme)
        return turKelimesi(islemKodu, iade) + QStringLiteral(" FATURASI");
    if (hareketTurKodu == tur::FaturaKalem)
        return turKelimesi(islemKodu, iade) + QStringLiteral(" FAT. (K)");
    return {};
}
// The posting row's description: number + " NOLU " + kind word + " FATURASI".
inline QString kayitAciklamasi(const QString& evrakNo, int islemKodu, bool iade)
{
    return evrakNo + QStringLiteral(" NOLU ") + turKelimesi(islemKodu, iade) + QStringLiteral(" FATURASI");
}
} // namespace fatura

} // namespace hareket
