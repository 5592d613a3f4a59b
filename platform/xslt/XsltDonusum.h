#pragma once
// Shows an XML file the way a browser does when it names its stylesheet in an
// <?xml-stylesheet href="..."?> instruction: the file is transformed with that stylesheet.
//
// Invariants: nothing is read from the network (documents, stylesheets, imports, document()
// calls), no external entity or DTD is loaded, the transform writes no file and makes no folder.
// Every failure comes back as a Turkish text; nothing is thrown.
#include <QString>

namespace xslt {

struct Sonuc {
    bool ok = false;
    QString html; // the transform's output
    QString stilSayfasi; // the stylesheet file that was used
    QString hata; // why it failed, in Turkish
};

// The href of the file's xml-stylesheet instruction that names an XSLT stylesheet (type text/xsl,
// text/xml, application/xml or application/xslt+xml), resolved against the file; empty when the
// file has none or is no well-formed XML.
QString stilSayfasiAdresi(const QString& xmlDosyasi);

// Transforms the file with the stylesheet its instruction names.
Sonuc stilSayfasiylaDonustur(const QString& xmlDosyasi);

// Transforms the file with the given stylesheet file.
Sonuc donustur(const QString& xmlDosyasi, const QString& xslDosyasi);

} // namespace xslt
