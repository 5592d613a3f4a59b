/*
 * Builds UBL documents in memory and holds the pieces their writers share: number texts, party,
 * signature and stylesheet blocks, and saving. TUblYazici keeps the bytes and the path of open
 * elements; a caller may write the stylesheet instruction, then opens the root, nests ac, metin
 * and kapat, and finally hands the result of bitir to fnk_UblDosyaKaydet. Texts and attribute
 * values are checked for characters XML cannot carry before they are written, and the path turns a
 * refused one into a field name the user knows. Failures leave as TUblHatasi, so a caller that
 * saves last leaves no half-written document.
 */
#include "edonusum/ubl/UblOrtak.h"

#include "edonusum/EFaturaFonk.h"
#include "edonusum/soap/SoapModeli.h"
#include "platform/util/XmlMetni.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Works on decimal digits rather than on the double. For 2.675 with 2 decimals the digits are 2675
// and zeros with the point after the first; three are kept, the next is 5, so 267 becomes 268 and
// the result is "2.68". `ondalik` is an upper limit, since trailing zeros are dropped.
QString fnk_UBLSayi(int ondalik, double deger)
{
    // Infinity and NaN have no digits to work on and would not be valid numbers in the XML.
    if (!std::isfinite(deger))
        return u"0"_s;
    // The 15 significant digits as decimal text, so that 2.675 rounds as typed, not as stored.
    const QString e = QString::number(std::fabs(deger), 'e', 14); // d.dddddddddddddde±XX
    const qsizetype ePos = e.indexOf(u'e');
    QString rakamlar = e.left(ePos).remove(u'.');
    const int us = e.mid(ePos + 1).toInt();
    // Value = 0.rakamlar × 10^(us+1): put the point after (us+1) digits.
    int tamBasamak = us + 1;
    // Pads so that the point falls inside the digits or at their edge. 0.05 has exponent -2, so
    // one zero goes in front and the digits start 05 after the point; 1e20 needs 21 whole digits
    // and gets six zeros behind its 15.
    if (tamBasamak <= 0) {
        rakamlar.prepend(QString(-tamBasamak, u'0'));
        tamBasamak = 0;
    } else if (tamBasamak > rakamlar.size()) {
        rakamlar.append(QString(tamBasamak - rakamlar.size(), u'0'));
    }
    // Keep tamBasamak + ondalik digits, rounding half away from zero on the next one.
    const int tut = tamBasamak + ondalik;
    if (tut < rakamlar.size()) {
        const bool yukari = rakamlar.at(tut) >= u'5';
        rakamlar.truncate(tut);
        if (yukari) {
            int i = tut - 1;
            // The carry runs left through the nines. For 9.999 with 2 decimals, 999 turns into
            // 000, no digit is left to raise, so a 1 goes in front and the whole part grows by one
            // digit: "10".
            while (i >= 0 && rakamlar.at(i) == u'9')
                rakamlar[i--] = u'0';
            if (i >= 0)
                rakamlar[i] = QChar(rakamlar.at(i).unicode() + 1);
            else {
                rakamlar.prepend(u'1');
                ++tamBasamak;
            }
        }
    }
    QString tam = rakamlar.left(tamBasamak);
    QString kesir = rakamlar.mid(tamBasamak);
    while (kesir.endsWith(u'0'))
        kesir.chop(1);
    while (tam.size() > 1 && tam.startsWith(u'0'))
        tam.remove(0, 1);
    // Values below 1 have no whole digits at this point; this gives "0.5" instead of ".5".
    if (tam.isEmpty())
        tam = u"0"_s;
    QString s = kesir.isEmpty() ? tam : tam + u'.' + kesir;
    // The sign is put back last, and not on a value that rounded away: -0.001 with 2 decimals
    // gives "0", not "-0".
    if (deger < 0 && s != u"0"_s)
        s.prepend(u'-');
    return s;
}

// Goes through the text on purpose, so that sums made with the result agree with the quantity a
// reader finds in the document.
double fnk_UblMiktarYazilan(double deger)
{
    return fnk_UBLSayi(kUblMiktarOndalik, deger).toDouble();
}

QString fnk_UblIsimAlani(const QString& ad)
{
    return fnk_SabitIsimAlani(ad);
}

// Decides by length alone, 10 for VKN and 11 for TCKN; whether the characters are digits is not
// looked at. An empty number throws like any other length.
QString fnk_UblKimlikSemasi(const QString& vergiNo)
{
    if (vergiNo.size() == 10)
        return u"VKN"_s;
    if (vergiNo.size() == 11)
        return u"TCKN"_s;
    throw TUblHatasi(vergiNo + u" -VKNTCKN formatı uygun değil!"_s);
}

// The last word is the family name and all before it the first names: "A B C" gives "A B" and "C".
// A text with no space, or whose only space is its first character, throws.
QPair<QString, QString> fnk_UblAdSoyadAyir(const QString& adSoyad)
{
    const qsizetype bosluk = adSoyad.lastIndexOf(u' ');
    if (bosluk <= 0)
        throw TUblHatasi(adSoyad + u" -UNVAN formatı uygun değil!"_s);
    return {adSoyad.left(bosluk), adSoyad.mid(bosluk + 1)};
}

// Accepts hyphenated 8-4-4-4-12 hexadecimal groups in either case; braces or missing hyphens are
// refused.
bool fnk_UblEttnGecerli(const QString& ettn)
{
    static const QRegularExpression bicim(
        u"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"_s);
    return bicim.match(ettn).hasMatch();
}

// m_w writes into m_bayt through a pointer, so m_bayt has to be declared before it in the class.
TUblYazici::TUblYazici() : m_w(&m_bayt)
{
    m_w.setAutoFormatting(true);
    m_w.setAutoFormattingIndent(2);
    m_w.writeStartDocument(u"1.0"_s);
}

// Must come before kokAc, as the instruction stands ahead of the root. The path is empty then, so
// a refused character is reported under the instruction's own name.
void TUblYazici::stilTalimati(const QString& xsltYolu)
{
    denetle(u"xml-stylesheet"_s, xsltYolu);
    m_w.writeProcessingInstruction(u"xml-stylesheet"_s, fnk_UblStilTalimatiVerisi(xsltYolu));
}

namespace {

// The name the user knows a field by ("Alıcı - Unvan", "Kalem 2 - Stok Adı", "Not") from its
// path below the root, prefixes dropped; the path itself for a field the user does not type.
QString alanAdi_UblOrtak(const QStringList& yol, const QString& kalemNo)
{
    static const QList<QPair<QString, QString>> kTaraflar = { { u"AccountingSupplierParty"_s, u"Firma"_s },
        { u"DespatchSupplierParty"_s, u"Firma"_s }, { u"Signature"_s, u"Firma"_s },
        { u"AccountingCustomerParty"_s, u"Alıcı"_s }, { u"DeliveryCustomerParty"_s, u"Alıcı"_s },
        { u"CarrierParty"_s, u"Taşıyıcı"_s }, { u"DeliveryAddress"_s, u"Teslimat"_s },
        { u"DriverPerson"_s, u"Şoför"_s } };
    static const QList<QPair<QString, QString>> kAlanlar = { { u"PartyName/Name"_s, u"Unvan"_s },
        { u"BuildingName"_s, u"Adres"_s }, { u"CitySubdivisionName"_s, u"İlçe"_s }, { u"CityName"_s, u"Şehir"_s },
        { u"PostalZone"_s, u"Posta Kodu"_s }, { u"PartyTaxScheme/TaxScheme/Name"_s, u"Vergi Dairesi"_s },
        { u"FirstName"_s, u"Ad"_s }, { u"FamilyName"_s, u"Soyad"_s }, { u"Telephone"_s, u"Telefon"_s },
        { u"ElectronicMail"_s, u"E-Posta"_s }, { u"Item/Name"_s, u"Stok Adı"_s },
        { u"SellersItemIdentification/ID"_s, u"Stok Kodu"_s }, { u"ManufacturersItemIdentification/ID"_s, u"Barkod"_s } };
    const QString metin = yol.join(u'/');
    if (metin == u"Note"_s)
        return u"Not"_s;
    for (const auto& [son, alan] : kAlanlar) {
        if (!metin.endsWith(son) || (metin.size() > son.size() && metin.at(metin.size() - son.size() - 1) != u'/'))
            continue;
        for (const auto& [oge, taraf] : kTaraflar)
            if (yol.contains(oge))
                return taraf + u" - "_s + alan;
        if (!kalemNo.isEmpty() && yol.first().endsWith(u"Line"_s))
            return u"Kalem "_s + kalemNo + u" - "_s + alan;
    }
    return metin;
}

} // namespace

void TUblYazici::denetle(const QString& ad, const QString& deger) const
{
    const auto k = util::xmlYazilamazKarakter(deger);
    if (!k)
        return;
    // The root is dropped and the element's own name added, so the list is not empty even when
    // nothing is open. Cutting at the last colon removes prefixes, which the name tables do not
    // carry.
    QStringList yol = m_yol.mid(1);
    yol << ad;
    for (QString& oge : yol)
        oge = oge.section(u':', -1);
    throw TUblHatasi(u"\"%1\" alanının %2 e-belgeye yazılamaz; o karakteri silip yeniden deneyin."_s.arg(
        alanAdi_UblOrtak(yol, m_kalemNo), k->aciklama()));
}

void TUblYazici::nitelikYaz(const QString& ad, const QString& deger)
{
    denetle(ad, deger);
    m_w.writeAttribute(ad, deger);
}

// Namespace declarations are written as plain attributes, so they have to follow the start tag at
// once, before any content. Prefixes in later element names are literal text and rely on these
// declarations.
void TUblYazici::kokAc(const QString& ad, const QList<QPair<QString, QString>>& nitelikler)
{
    ac(ad);
    for (const auto& [n, d] : nitelikler)
        nitelikYaz(n, d);
}

// The path mirrors the writer's open elements for the messages and for spotting line numbers, so
// each ac needs exactly one kapat.
void TUblYazici::ac(const QString& ad)
{
    m_w.writeStartElement(ad);
    m_yol << ad;
}

void TUblYazici::kapat()
{
    m_w.writeEndElement();
    m_yol.removeLast();
}

void TUblYazici::metin(const QString& ad, const QString& deger)
{
    metin(ad, deger, QList<QPair<QString, QString>> {});
}

void TUblYazici::metin(const QString& ad, const QString& deger, const QString& nitelik, const QString& nitelikDegeri)
{
    metin(ad, deger, QList<QPair<QString, QString>>{{nitelik, nitelikDegeri}});
}

void TUblYazici::metin(const QString& ad, const QString& deger, const QList<QPair<QString, QString>>& nitelikler)
{
    denetle(ad, deger);
    // A line's number comes first in it: the messages name the line by it.
    if (m_yol.size() == 2 && ad == u"cbc:ID"_s && m_yol.last().endsWith(u"Line"_s))
        m_kalemNo = deger;
    // An empty value becomes a self-closing element, which still takes the attributes that follow.
    // It must not get an end call: that would close the parent instead.
    if (deger.isEmpty())
        m_w.writeEmptyElement(ad);
    else
        m_w.writeStartElement(ad);
    if (!nitelikler.isEmpty()) {
        // The element joins the path just while its attributes are checked, so that a refused
        // attribute is reported under the element it belongs to.
        m_yol << ad;
        for (const auto& [n, d] : nitelikler)
            nitelikYaz(n, d);
        m_yol.removeLast();
    }
    if (!deger.isEmpty()) {
        m_w.writeCharacters(deger);
        m_w.writeEndElement();
    }
}

// Ends the document and is meant to be called once, last. The writer collects its errors silently,
// so this is where they surface, before a caller has anything to save.
QByteArray TUblYazici::bitir()
{
    m_w.writeEndDocument();
    if (m_w.hasError())
        throw TUblHatasi(u"E-belge yazılamadı; belge kaydedilmedi."_s);
    return m_bayt;
}

// Runs the same two checks that fnk_UblTarafYaz would fail on and discards their results, so a
// caller can refuse a party before starting a document.
void fnk_UblTarafDenetle(const TUblTaraf& taraf)
{
    fnk_UblKimlikSemasi(taraf.vergiNo);
    if (taraf.vergiNo.size() == 11)
        fnk_UblAdSoyadAyir(taraf.adSoyad);
}

namespace {

void adresYaz_UblOrtak(TUblYazici& w, const TUblTaraf& t)
{
    w.ac(u"cac:PostalAddress"_s);
    w.metin(u"cbc:BuildingName"_s, t.adres);
    w.metin(u"cbc:CitySubdivisionName"_s, t.ilce);
    w.metin(u"cbc:CityName"_s, t.sehir);
    w.ac(u"cac:Country"_s);
    w.metin(u"cbc:IdentificationCode"_s, u"TR"_s);
    w.metin(u"cbc:Name"_s, u"Türkiye"_s);
    w.kapat();
    w.kapat();
}

void kimlikYaz_UblOrtak(TUblYazici& w, const QString& no, const QString& sema)
{
    w.ac(u"cac:PartyIdentification"_s);
    w.metin(u"cbc:ID"_s, no, u"schemeID"_s, sema);
    w.kapat();
}

} // namespace

// An 11-digit party is a person and also needs a splittable adSoyad for cac:Person; a 10-digit one
// is written without it. The element order follows UBL's party sequence, so additions have to go
// in their schema place.
void fnk_UblTarafYaz(TUblYazici& w, const QString& rolElemani, const TUblTaraf& t)
{
    const QString sema = fnk_UblKimlikSemasi(t.vergiNo);
    w.ac(rolElemani);
    w.ac(u"cac:Party"_s);
    kimlikYaz_UblOrtak(w, t.vergiNo, sema);
    if (t.mersisNo.size() > 1)
        kimlikYaz_UblOrtak(w, t.mersisNo, u"MERSISNO"_s);
    // A title of three characters or fewer is treated as not given; the length is taken before
    // trimming.
    if (t.unvan.size() > 3) {
        w.ac(u"cac:PartyName"_s);
        w.metin(u"cbc:Name"_s, t.unvan.trimmed());
        w.kapat();
    }
    adresYaz_UblOrtak(w, t);
    w.ac(u"cac:PartyTaxScheme"_s);
    w.ac(u"cac:TaxScheme"_s);
    w.metin(u"cbc:Name"_s, t.vergiDairesi);
    w.kapat();
    w.kapat();
    w.ac(u"cac:Contact"_s);
    w.metin(u"cbc:Telephone"_s, t.telefon);
    if (t.ePostaHepYaz || t.ePosta.size() > 2)
        w.metin(u"cbc:ElectronicMail"_s, t.ePosta);
    w.kapat();
    if (t.vergiNo.size() == 11) {
        const auto [ad, soyad] = fnk_UblAdSoyadAyir(t.adSoyad);
        w.ac(u"cac:Person"_s);
        w.metin(u"cbc:FirstName"_s, ad);
        w.metin(u"cbc:FamilyName"_s, soyad);
        w.kapat();
    }
    w.kapat();
    w.kapat();
}

// Leaves an extension slot with an empty filler element in it. The root must have bound the ext
// and n4 prefixes.
void fnk_UblUzantiYaz(TUblYazici& w)
{
    w.ac(u"ext:UBLExtensions"_s);
    w.ac(u"ext:UBLExtension"_s);
    w.ac(u"ext:ExtensionContent"_s);
    w.metin(u"n4:auto-generated_for_wildcard"_s, QString());
    w.kapat();
    w.kapat();
    w.kapat();
}

void fnk_UblImzaYaz(TUblYazici& w, const TUblTaraf& gonderen)
{
    w.ac(u"cac:Signature"_s);
    // The outer ID uses one scheme name for both kinds of number, while the signatory party inside
    // gets the exact one, VKN or TCKN.
    w.metin(u"cbc:ID"_s, gonderen.vergiNo, u"schemeID"_s, u"VKN_TCKN"_s);
    w.ac(u"cac:SignatoryParty"_s);
    kimlikYaz_UblOrtak(w, gonderen.vergiNo, fnk_UblKimlikSemasi(gonderen.vergiNo));
    adresYaz_UblOrtak(w, gonderen);
    w.kapat();
    w.ac(u"cac:DigitalSignatureAttachment"_s);
    w.ac(u"cac:ExternalReference"_s);
    w.metin(u"cbc:URI"_s, u"#Signature"_s);
    w.kapat();
    w.kapat();
    w.kapat();
}

// Embeds the stylesheet as Base64 text, so its own markup cannot clash with the document's.
// `belgeTuruKodu` only adds the type code; the document type is written either way.
void fnk_UblStilEkiYaz(TUblYazici& w, const QString& id, const QString& tarih, bool belgeTuruKodu,
    const QString& dosyaAdi, const QByteArray& xslt)
{
    w.ac(u"cac:AdditionalDocumentReference"_s);
    w.metin(u"cbc:ID"_s, id);
    w.metin(u"cbc:IssueDate"_s, tarih);
    if (belgeTuruKodu)
        w.metin(u"cbc:DocumentTypeCode"_s, u"XSLT"_s);
    w.metin(u"cbc:DocumentType"_s, u"XSLT"_s);
    w.ac(u"cac:Attachment"_s);
    w.metin(u"cbc:EmbeddedDocumentBinaryObject"_s, fnk_Base64Metin(xslt),
        {{u"characterSetCode"_s, u"UTF-8"_s}, {u"encodingCode"_s, u"Base64"_s}, {u"filename"_s, dosyaAdi},
            {u"mimeCode"_s, u"application/xml"_s}});
    w.kapat();
    w.kapat();
}

QString fnk_UblStilTalimatiVerisi(const QString& xsltYolu)
{
    return u"type=\"text/xsl\" href=\""_s + xsltYolu + u'"';
}

// QSaveFile writes to a temporary file and puts it in place on commit. If opening, writing or
// committing fails, an earlier file under the same name stays as it was.
void fnk_UblDosyaKaydet(const QString& yol, const QByteArray& icerik)
{
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit())
        throw TUblHatasi(u"Dosya yazılamadı: "_s + yol + u"\r"_s + f.errorString());
}
