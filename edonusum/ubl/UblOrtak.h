#pragma once
// What the invoice and despatch writers share: the number texts, the namespaces, a writer over
// QXmlStreamWriter that takes prefixed names as they appear in the document, the party, the
// signatory block, the embedded stylesheet and the checks that stop a write.
//
// Invariant: nothing reaches the disk until the whole document was written without error
// (fnk_UblDosyaKaydet writes the finished bytes at once).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <stdexcept>

// A write that cannot go on; the message is the user's.
class TUblHatasi : public std::runtime_error {
public:
    explicit TUblHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

// The integrator's placeholder number: it makes the integrator assign the real one.
inline const QString kUblYerTutucuNo = QStringLiteral("DEA8541702320203");

// A number as UBL-TR writes it: at most `ondalik` decimals (15 significant digits first, then
// half away from zero), a point, no thousands separator, no trailing zeros, never "-0".
QString fnk_UBLSayi(int ondalik, double deger);
// Decimals of money amounts, and of quantities and unit prices (so that quantity × price gives a
// line's amount to the kuruş).
inline constexpr int kUblTutarOndalik = 2;
inline constexpr int kUblMiktarOndalik = 8;
// A quantity or unit price as the document carries it (kUblMiktarOndalik decimals).
double fnk_UblMiktarYazilan(double deger);

// A document's namespace by its key in resources/edonusum/isim-alanlari.ini ("UblCac" ...).
QString fnk_UblIsimAlani(const QString& ad);

// "VKN" for 10 characters, "TCKN" for 11; otherwise throws "<no> -VKNTCKN formatı uygun değil!".
QString fnk_UblKimlikSemasi(const QString& vergiNo);
// First and family name split at the last blank; throws "<ad> -UNVAN formatı uygun değil!" when
// there is none or it is the first character.
QPair<QString, QString> fnk_UblAdSoyadAyir(const QString& adSoyad);
// An ETTN of the form 8-4-4-4-12 hexadecimal digits.
bool fnk_UblEttnGecerli(const QString& ettn);

// Writes prefixed names as given; the root declares every prefix once. A text or attribute value
// XML cannot carry (a control character, a lone surrogate) throws TUblHatasi naming the field
// (as the user knows it, "Alıcı - Unvan", else the element's path) and the character's position, and bitir() throws when the stream failed: no such document is
// ever saved or sent.
class TUblYazici {
public:
    TUblYazici(); // UTF-8, indented, with the XML declaration
    // The preview's stylesheet instruction, before the root.
    void stilTalimati(const QString& xsltYolu);
    void kokAc(const QString& ad, const QList<QPair<QString, QString>>& nitelikler);
    void ac(const QString& ad);
    void kapat();
    // An element with its text; an empty text gives an empty element.
    void metin(const QString& ad, const QString& deger);
    void metin(const QString& ad, const QString& deger, const QString& nitelik, const QString& nitelikDegeri);
    void metin(const QString& ad, const QString& deger, const QList<QPair<QString, QString>>& nitelikler);
    QByteArray bitir();

private:
    void denetle(const QString& ad, const QString& deger) const;
    void nitelikYaz(const QString& ad, const QString& deger);

    QByteArray m_bayt;
    QXmlStreamWriter m_w;
    QStringList m_yol; // the open elements
    QString m_kalemNo; // the number of the line written last
};

// A party block (cac:Party with its identification, name, address, tax office, contact and person).
struct TUblTaraf {
    QString vergiNo;
    QString mersisNo; // a second identification when longer than 1 character
    QString unvan; // cac:PartyName when longer than 3 characters
    QString adres;
    QString ilce;
    QString sehir;
    QString vergiDairesi;
    QString telefon;
    QString ePosta;
    bool ePostaHepYaz = false; // the despatch note writes an empty one; the invoice only a real one
    QString adSoyad; // split into cac:Person for an 11-digit number
};
// Checks the party before anything is written (throws the two messages above).
void fnk_UblTarafDenetle(const TUblTaraf& taraf);
void fnk_UblTarafYaz(TUblYazici& w, const QString& rolElemani, const TUblTaraf& taraf);

// ext:UBLExtensions with the one empty placeholder the schema asks for.
void fnk_UblUzantiYaz(TUblYazici& w);
// The signatory block: the supplier's identification and address. Not a cryptographic
// signature: the integrator signs.
void fnk_UblImzaYaz(TUblYazici& w, const TUblTaraf& gonderen);
// The embedded stylesheet (cac:AdditionalDocumentReference); `belgeTuruKodu` writes
// cbc:DocumentTypeCode "XSLT" too (the invoice does).
void fnk_UblStilEkiYaz(TUblYazici& w, const QString& id, const QString& tarih, bool belgeTuruKodu,
    const QString& dosyaAdi, const QByteArray& xslt);

// The stylesheet instruction's data: type="text/xsl" href="<path>".
QString fnk_UblStilTalimatiVerisi(const QString& xsltYolu);

// Saves the finished document, replacing an older file; throws with the reason when it cannot.
void fnk_UblDosyaKaydet(const QString& yol, const QByteArray& icerik);
