#pragma once
// What the in-program browser does with an address, without a window: web addresses go to the
// desktop's browser, a local XML file that names its stylesheet is transformed to HTML, an XML
// file without one is shown as text, any other local file is shown as it is.
#include <QString>

struct ExplorerSayfa {
    enum class Tur { Web, Dosya, XmlDonusum, XmlMetin, Hata };
    Tur tur = Tur::Hata;
    QString adres; // the web address (Web)
    QString dosya; // the local file (all others)
    QString icerik; // the transformed HTML or the XML text
    QString hata; // Hata: what went wrong, in Turkish
};

// "http(s)://..." is a web address; "file://<path>" and a plain path are local files.
ExplorerSayfa fnk_ExplorerSayfaHazirla(const QString& gotoURL);

// The page's caption: the first 50 characters of the title followed by "...".
QString fnk_ExplorerSayfaBasligi(const QString& baslik);

// The status line: ".." followed by the last 50 characters of the status text.
QString fnk_ExplorerDurumMetni(const QString& durum);
