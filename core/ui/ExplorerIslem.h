#pragma once
// What the in-program browser does with an address, without a window: web addresses go to the
// desktop's browser, a local XML file that names its stylesheet is transformed to HTML (the
// stylesheet and whatever it reads must lie in the skin folder; a DTD refuses the file), an XML
// file without one is shown as text, any other local file is shown as it is.
#include <QRect>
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

// A preview opened from a dialog stands beside it, never over its buttons: the dialog moves to the
// left edge of the screen's free area (narrowed to half of it, when it can be, so that the page
// gets room) and the preview takes the rest of the width and the whole height. Frame rectangles;
// `enAzGenislik` is the dialog's narrowest frame width.
struct TYanYanaYerlesim {
    QRect pencere;
    QRect onizleme;
};
TYanYanaYerlesim fnk_YanYanaYerlesim(const QRect& ekran, const QRect& pencere, int enAzGenislik);
