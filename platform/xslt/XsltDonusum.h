#pragma once
// Shows an XML file the way a browser does when it names its stylesheet in an
// <?xml-stylesheet href="..."?> instruction: the file is transformed with that stylesheet.
//
// The file may come from someone else (a received e-document), so the transform is fenced in: it
// reads nothing but the document itself and the files of the given stylesheet folder (the main
// stylesheet, its imports and includes come only from there; document() reaches only the
// document and that folder); nothing is read from the network; a document or stylesheet with a
// DTD is refused before anything of it is used; the transform writes no file and makes no folder;
// its template nesting and its running time are bounded. Reading the file and the transform run
// beside the calling thread, which keeps repainting its windows (user input waits) until they end
// or the time runs out: then the caller has its answer at once, even while one long XPath
// expression runs (it is cut at its next step; until it has ended no other transform starts).
// Every failure comes back as a Turkish text; nothing is thrown.
#include <QString>

namespace xslt {

struct Sonuc {
    bool ok = false;
    bool stilYok = false; // the file names no stylesheet (it is shown as text then)
    QString html; // the transform's output
    QString stilSayfasi; // the stylesheet file that was used
    QString hata; // why it failed, in Turkish
};

// The bounds of one transform.
struct Sinirlar {
    int sureMs = 20000; // running time before it is stopped
    int sablonDerinligi = 1000; // nested template calls
    int sablonDegiskenleri = 15000; // local variables alive at once
};

// The href of the file's xml-stylesheet instruction that names an XSLT stylesheet (type text/xsl,
// text/xml, application/xml or application/xslt+xml), resolved against the file; empty when the
// file has none, is no well-formed XML or has a DTD.
QString stilSayfasiAdresi(const QString& xmlDosyasi);

// Transforms the file with the stylesheet its instruction names, which must lie in `stilKlasoru`.
Sonuc stilSayfasiylaDonustur(const QString& xmlDosyasi, const QString& stilKlasoru, const Sinirlar& sinir = {});

// Transforms the file with the given stylesheet file, which must lie in `stilKlasoru`.
Sonuc donustur(
    const QString& xmlDosyasi, const QString& xslDosyasi, const QString& stilKlasoru, const Sinirlar& sinir = {});

} // namespace xslt
