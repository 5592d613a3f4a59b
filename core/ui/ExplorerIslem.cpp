#include "core/ui/ExplorerIslem.h"

#include "core/ProgramState.h"
#include "platform/xslt/HtmlSayfasi.h"
#include "platform/xslt/XsltDonusum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

bool basliyor(const QString& s, const QString& onEk)
{
    return s.startsWith(onEk, Qt::CaseInsensitive);
}

// The path of a local address. "file://" + a path is how the document forms pass their files;
// the path is taken as written when it exists (a '#' or '%' in a file name is no URL syntax).
QString yerelYol(const QString& adres)
{
    if (!basliyor(adres, u"file:"_s))
        return adres;
    QString yol = adres.mid(5);
    while (yol.startsWith(u"//"_s))
        yol.remove(0, 1);
    if (QFileInfo::exists(yol))
        return yol;
    const QUrl u(adres);
    return u.isLocalFile() ? u.toLocalFile() : yol;
}

bool xmlDosyasi(const QString& yol)
{
    if (QFileInfo(yol).suffix().compare(u"xml"_s, Qt::CaseInsensitive) == 0)
        return true;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bas = f.read(64);
    if (bas.startsWith("\xEF\xBB\xBF"))
        bas.remove(0, 3);
    return bas.trimmed().startsWith("<?xml");
}

// The browser would hold the window while it lays the page out.
bool cokBuyuk(ExplorerSayfa& s, qint64 boy, qint64 sinir)
{
    if (boy <= sinir)
        return false;
    s.tur = ExplorerSayfa::Tur::Hata;
    s.icerik.clear();
    s.hata = u"Belge bu pencerede gösterilemeyecek kadar büyük. Dosyası şurada saklı: "_s
        + QDir::toNativeSeparators(s.dosya);
    return true;
}

// Whether the XML file names a stylesheet: only its prolog is read.
bool stilTalimatiVar(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader r(&f);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::ProcessingInstruction && r.processingInstructionTarget() == u"xml-stylesheet")
            return true;
        if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}

// The page the viewer gets: its tables bounded (html::fnk_HtmlSinirla); Hata when refused.
void htmlSinirla(ExplorerSayfa& s, const QString& html, ExplorerSayfa::Tur tur)
{
    const html::Sayfa h = html::fnk_HtmlSinirla(html);
    if (!h.ok) {
        s.tur = ExplorerSayfa::Tur::Hata;
        s.hata = h.hata + u". Dosyası şurada saklı: "_s + QDir::toNativeSeparators(s.dosya);
        return;
    }
    s.tur = tur;
    s.icerik = h.html;
}

} // namespace

ExplorerSayfa fnk_ExplorerSayfaHazirla(const QString& gotoURL)
{
    ExplorerSayfa s;
    const QString adres = gotoURL.trimmed();
    if (basliyor(adres, u"http://"_s) || basliyor(adres, u"https://"_s)) {
        s.tur = ExplorerSayfa::Tur::Web;
        s.adres = adres;
        return s;
    }
    s.dosya = yerelYol(adres);
    if (adres.isEmpty() || !QFileInfo(s.dosya).isFile()) {
        s.hata = u"Dosya bulunamadı: "_s + (adres.isEmpty() ? u"(boş adres)"_s : s.dosya);
        return s;
    }
    const qint64 dosyaBoyu = QFileInfo(s.dosya).size();
    if (!xmlDosyasi(s.dosya)) {
        if (cokBuyuk(s, dosyaBoyu, ExplorerSayfa::kEnBuyukHtml))
            return s;
        QFile f(s.dosya);
        if (!f.open(QIODevice::ReadOnly)) {
            s.hata = u"Dosya okunamadı: "_s + s.dosya;
            return s;
        }
        const QByteArray bayt = f.readAll();
        QStringDecoder cozucu(QStringConverter::encodingForHtml(bayt).value_or(QStringConverter::Utf8));
        const QString metin = cozucu.decode(bayt);
        const QString sonek = QFileInfo(s.dosya).suffix().toLower();
        if (sonek == u"html" || sonek == u"htm" || sonek == u"xhtml" || Qt::mightBeRichText(metin))
            htmlSinirla(s, metin, ExplorerSayfa::Tur::Dosya);
        else
            s.tur = ExplorerSayfa::Tur::Dosya; // plain text: the viewer reads it from the file
        return s;
    }
    // Decided by the file's size before any of it is read.
    if (cokBuyuk(s, dosyaBoyu, ExplorerSayfa::kEnBuyukXml)
        || (!stilTalimatiVar(s.dosya) && cokBuyuk(s, dosyaBoyu, ExplorerSayfa::kEnBuyukMetin)))
        return s;
    // The stylesheet and what it reads come only from the program's skin folder.
    const xslt::Sonuc d = xslt::stilSayfasiylaDonustur(s.dosya, AktifDizin.dir_Skin);
    if (d.stilYok) {
        if (cokBuyuk(s, dosyaBoyu, ExplorerSayfa::kEnBuyukMetin))
            return s;
        QFile f(s.dosya);
        if (!f.open(QIODevice::ReadOnly)) {
            s.hata = u"Dosya okunamadı: "_s + s.dosya;
            return s;
        }
        s.tur = ExplorerSayfa::Tur::XmlMetin;
        s.icerik = QString::fromUtf8(f.readAll());
        return s;
    }
    if (!d.ok) {
        s.hata = d.hata;
        return s;
    }
    if (cokBuyuk(s, d.html.size(), ExplorerSayfa::kEnBuyukHtml))
        return s;
    htmlSinirla(s, d.html, ExplorerSayfa::Tur::XmlDonusum);
    return s;
}

QString fnk_ExplorerSayfaBasligi(const QString& baslik)
{
    return baslik.left(50) + u"..."_s;
}

QString fnk_ExplorerDurumMetni(const QString& durum)
{
    return u".."_s + durum.right(50);
}

TYanYanaYerlesim fnk_YanYanaYerlesim(
    const QRect& ekran, const QRect& pencere, int enAzGenislik, int onizlemeEnAzGenislik)
{
    const int onizlemeEnAz = std::min(onizlemeEnAzGenislik, ekran.width());
    int genislik = std::min(pencere.width(), ekran.width());
    const int yarim = ekran.width() / 2;
    if (genislik > yarim)
        genislik = std::max(std::min(enAzGenislik, genislik), yarim);
    // The preview's narrowest width comes before the dialog's spare width.
    if (genislik > ekran.width() - onizlemeEnAz)
        genislik = std::max(std::min(enAzGenislik, genislik), ekran.width() - onizlemeEnAz);
    const int yukseklik = std::min(pencere.height(), ekran.height());
    const int ust = std::clamp(pencere.top(), ekran.top(), ekran.top() + ekran.height() - yukseklik);
    TYanYanaYerlesim y;
    y.pencere = QRect(ekran.left(), ust, genislik, yukseklik);
    // Where both cannot be at their narrowest, the preview stays whole on the screen over the
    // dialog's right edge.
    const int onizlemeGenislik = std::max(ekran.width() - genislik, onizlemeEnAz);
    y.onizleme = QRect(ekran.right() + 1 - onizlemeGenislik, ekran.top(), onizlemeGenislik, ekran.height());
    return y;
}
