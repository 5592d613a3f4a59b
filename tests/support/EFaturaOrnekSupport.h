#pragma once
// Sample invoices for the e-invoice side (gathering, writer, send dialogs), stored through the
// program's own header, line and additional-tax routines on the shared connection, so that every
// stored amount is the posting core's. Each is dated today and carries a valid ETTN, its scenario
// and its type. Needs an open company database (CariDbTest or a program folder with one); the
// settings it changes (merging) are the caller's to put back.
#include <QList>
#include <QString>
#include <QVariantMap>

// The five samples.
enum class TOrnekFatura {
    // TRY, TICARIFATURA/SATIS, VKN buyer: two discounted lines at 20 % (one with two chained rates),
    // an accommodation tax beside the VAT base, two despatch notes billed into it, payment means
    // with a due date and a two-line note.
    TryIskontolu,
    // USD at 32.45, TEMELFATURA/TEVKIFAT: withholding 9/10 (602) and 5/10 (604) on two lines.
    UsdTevkifatli,
    // TEMELFATURA/ISTISNA: two lines at 0 % with the exemption 301.
    Istisnali,
    // TEMELFATURA/SATIS to a TCKN buyer of three words, merging on: two equal lines with an
    // additional tax each and one other line.
    TcknBirlesik,
    // EARSIVFATURA/SATIS to a buyer outside the registry, one line.
    EArsiv,
};

// The company card (10-digit tax number, address, tax office, MERSIS, trade register) stored and
// opened as the active company; `adiSoyadi` its person's name. The fixed definitions (GİB's code
// lists) are installed as the program's start installs them.
void fnk_OrnekSirketKartiAc(const QString& adiSoyadi = QStringLiteral("Ayşe Yılmaz"));
// Gives the open company card the integrator's account, e-invoice use and the e-document mode
// ("efatura", "interaktif"), and opens it again.
void fnk_OrnekSirketEBelgeHesabi(const QString& kullanici, const QString& sifre, const QString& mod);

// Stores the sample and returns its FATURAID (0 when a routine refused; the test's assertions
// tell which).
int fnk_OrnekFatura(TOrnekFatura tur);

// A line as the form types it: item, quantity, price excluding VAT (including it with `kdvDahil`),
// VAT rate, discount rates, the chosen withholding (kodu, aciklama, payOran, paydaOran) and
// exemption (kodu, aciklama).
struct TOrnekKalem {
    int stokId = 0;
    double miktar = 1;
    double fiyat = 0;
    double kdv = 20;
    double isk1 = 0, isk2 = 0;
    QVariantMap tevkifat;
    QVariantMap istisna;
    bool kdvDahil = false;
};
// A TEMELFATURA/SATIS to a VKN buyer with the given lines, an additional tax of `matrahaEklenen`
// percent added to the VAT base of the first line when it is not 0; its FATURAID, 0 when a
// routine refused.
int fnk_OrnekKalemliFatura(const QList<TOrnekKalem>& kalemler, double matrahaEklenen = 0);

// Stores the line on the invoice through the line routine (with the invoice's totals and posting
// row); its CARIHAREKETID, 0 when refused.
int fnk_OrnekKalemEkle(int faturaId, const TOrnekKalem& k);
// A stock card with code, barcode, unit "ADET" and the given UBL-TR unit code.
int fnk_OrnekStokKarti(const QString& ad, const QString& birimKodu = QStringLiteral("C62"));
// An additional tax by rate, beside the VAT base (or added to it with `matrahaEkle`), added to a
// stored line with its recompute.
bool fnk_OrnekEkVergiEkle(int kalemId, const QString& kod, const QString& ad, double oran, bool matrahaEkle = false);
