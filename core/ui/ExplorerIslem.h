#pragma once
// What the in-program browser does with an address, without a window: web addresses go to the
// desktop's browser, a local XML file that names its stylesheet is transformed to HTML (the
// stylesheet and whatever it reads must lie in the skin folder; a DTD refuses the file), an XML
// file without one is shown as text, any other local file is shown as it is. The browser lays a
// page out on the window thread, so a page larger than it can lay out within a second on a slow
// two-core machine is not shown: the user is told where its file lies. Whatever its size, an HTML
// page reaches the browser with its tables bounded (html::fnk_HtmlSinirla); an XML file is
// refused by its size before it is read.
#include <QRect>
#include <QString>

struct ExplorerSayfa {
    enum class Tur { Web, Dosya, XmlDonusum, XmlMetin, Hata };
    // Measured on a loaded machine (about a third of a core): a page of tables (an e-document
    // through its stylesheet) at 192 KB held the window 0.7 s; XML text on one line without a
    // blank (an attachment), broken anywhere, 1.7 s per MB.
    static constexpr qint64 kEnBuyukHtml = 192 * 1024; // a local page, a transform's HTML (characters)
    static constexpr qint64 kEnBuyukMetin = 512 * 1024; // an XML file shown as text
    // An XML file for the transform, attachments included (it is read whole before the transform).
    static constexpr qint64 kEnBuyukXml = 16 * 1024 * 1024;
    Tur tur = Tur::Hata;
    QString adres; // the web address (Web)
    QString dosya; // the local file (all others)
    QString icerik; // the page's bounded HTML, or the XML text (empty for a plain text file)
    QString hata; // Hata: what went wrong, in Turkish
};

// "http(s)://..." is a web address; "file://<path>" and a plain path are local files. A local file
// or its HTML above its limit is Hata, the message naming the file.
ExplorerSayfa fnk_ExplorerSayfaHazirla(const QString& gotoURL);

// The page's caption: the first 50 characters of the title followed by "...".
QString fnk_ExplorerSayfaBasligi(const QString& baslik);

// The status line: ".." followed by the last 50 characters of the status text.
QString fnk_ExplorerDurumMetni(const QString& durum);

// A preview opened from a dialog stands beside it, not over its buttons: the dialog moves to the
// left edge of the screen's free area (narrowed to half of it, when it can be, so that the page
// gets room, and further for the preview's narrowest width, down to its own) and the preview
// takes the rest of the width and the whole height. The preview is never narrower than its
// narrowest width nor off the screen: where both cannot fit it covers the dialog's right edge.
// Frame rectangles; `enAzGenislik` and `onizlemeEnAzGenislik` are the two narrowest frame widths.
struct TYanYanaYerlesim {
    QRect pencere;
    QRect onizleme;
};
TYanYanaYerlesim fnk_YanYanaYerlesim(
    const QRect& ekran, const QRect& pencere, int enAzGenislik, int onizlemeEnAzGenislik);
