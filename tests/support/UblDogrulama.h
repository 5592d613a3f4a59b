#pragma once
// Checks a written UBL-TR document the way the receiving side would: against GİB's schemas,
// against OASIS UBL 2.1, and with GİB's schematron (invoices and despatch advices alike), plus
// the few sums and line rules GİB's schematron leaves out (tests/support/ubltr/ek-kurallar.sch).
// Tests call it on the files the writers produce.
//
// Needs xmllint, xsltproc and java with Saxon-HE (scripts/deps installs them); a tool that cannot
// run shows up as a message in the list it serves, so the check never passes silently. GİB's
// schematron is compiled at build time (target ubltr_schematron).
#include <QString>
#include <QStringList>

// Which document a file holds.
enum class TUblBelgeTuru { Fatura, Irsaliye };

struct TUblDogrulamaSonucu {
    // xmllint's messages against GİB's schemas. They require cac:Signature, which the integrator
    // adds when it signs; an unsigned document is checked with the signer block in its place
    // (tests/support/ubltr/imza-yeri.xsl), so that the rest of it is checked at all.
    QStringList xsdGib;
    QStringList xsdOasis; // against OASIS UBL 2.1
    QStringList schematron; // GİB's failed assertions and reports, each "rule id: text"
    QStringList ekKurallar; // ours, each "rule id: text"
    bool gecerli() const;
};

// Checks the file with both schemas and the schematron; an invoice with profile "EARSIVFATURA"
// with GİB's "earchive" rules, any other document with the "efatura" ones.
TUblDogrulamaSonucu fnk_UblDogrula(const QString& dosya, TUblBelgeTuru tur);

// The schematron failures without the invoice-number rule, which the integrator's placeholder
// number "DEA8541702320203" breaks on purpose (the integrator writes the real number).
QStringList fnk_NumaraKuraliHaric(const QStringList& schematronHatalari);

// Readable form of a result for test failure output.
QString fnk_UblDogrulamaMetni(const TUblDogrulamaSonucu& sonuc);
