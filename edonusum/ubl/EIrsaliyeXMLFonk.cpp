// Writing one gathered despatch note as a UBL-TR DespatchAdvice. Nothing here knows of the
// database.
//
// Invariants: the document is built in memory and saved at once, so a write stopped by an error
// leaves no file; the stylesheet instruction (a local path) goes only into a preview, never into
// the document sent; amounts carry the note's own currency.
#include "edonusum/ubl/EIrsaliyeXMLFonk.h"

#include "core/ProgramState.h"
#include "edonusum/ubl/UblOrtak.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

using namespace Qt::Literals::StringLiterals;

namespace {

using eirsaliye::ttCariInfo;
using eirsaliye::ttEIrsaliyeInfo;
using eirsaliye::ttShipmentInfo;

// Both parties of the note pass through here, so the shared checks and fnk_UblTarafYaz see one
// party type. Telephone, e-mail address and MERSIS number have no counterpart in the despatch
// record and stay as TUblTaraf constructs them.
TUblTaraf taraf_EIrsaliyeXMLFonk(const ttCariInfo& c)
{
    TUblTaraf t;
    t.vergiNo = c.ck_VergiNo;
    t.unvan = c.ck_Unvan;
    t.adres = c.ck_Adres;
    t.ilce = c.ck_Ilce;
    t.sehir = c.ck_Sehir;
    t.vergiDairesi = c.ck_VergiD;
    // Makes fnk_UblTarafYaz write cbc:ElectronicMail even though no address is set here; without
    // it the element would depend on the address's length.
    t.ePostaHepYaz = true;
    t.adSoyad = c.ck_AdiSoyadi;
    return t;
}

// GİB's rule for the delivery address: district, city and a postal code of a province (01–81),
// each named by its box on the shipment panel's "Teslimat Bilgileri" page.
void teslimatAdresiDenetle_EIrsaliyeXMLFonk(const ttShipmentInfo& s)
{
    QStringList bos;
    // The pairs hold pointers into `s`, so no text is copied, and the order of the list is the
    // order of the boxes in the message. All blank boxes are gathered before throwing, so the user
    // can fill them in one go.
    for (const auto& [deger, kutu] : { std::pair { &s.sh_DeliveryAddress_CitySubdivisionName, u"İlçe"_s },
             std::pair { &s.sh_DeliveryAddress_CityName, u"Şehir"_s },
             std::pair { &s.sh_DeliveryAddress_PostalZone, u"Posta Kodu"_s } })
        if (deger->trimmed().isEmpty())
            bos << u'"' + kutu + u'"';
    if (!bos.isEmpty())
        throw TUblHatasi(u"Teslimat adresi eksik: gönderi bilgilerinin \"Teslimat Bilgileri\" sayfasında "_s
            + bos.join(u", "_s) + (bos.size() == 1 ? u" kutusu boş."_s : u" kutuları boş."_s));
    // The first two digits must be 01–81 and three more must follow: "34710" passes, "82100" and
    // "00100" fail. The match runs on the untrimmed text, so " 34710" passes the blank test above
    // and is refused here.
    static const QRegularExpression postaKodu(u"^((0[1-9])|([1-7][0-9])|(8[0-1]))[0-9]{3}$"_s);
    if (!postaKodu.match(s.sh_DeliveryAddress_PostalZone).hasMatch())
        throw TUblHatasi(u"Teslimat adresinin \"Posta Kodu\" kutusundaki \"%1\" bir posta kodu değil: 5 rakamdır, "
                         "ilk ikisi il kodu (01–81)."_s.arg(s.sh_DeliveryAddress_PostalZone));
}

// GİB's rule for the driver written (one with an 11-digit national id): first and family name,
// each named by its box on the shipment panel's "Taşıyıcı Bilgileri" page.
void surucuDenetle_EIrsaliyeXMLFonk(const ttShipmentInfo& s)
{
    // The same length test decides in gonderiYaz_EIrsaliyeXMLFonk whether the driver is written,
    // so names are demanded only for a driver who will appear in the document. Change both tests
    // together.
    if (s.sh_DriverPerson_NationalityID.size() != 11)
        return;
    QStringList bos;
    for (const auto& [deger, kutu] : { std::pair { &s.sh_DriverPerson_FirstName, u"Adı"_s },
             std::pair { &s.sh_DriverPerson_FamilyName, u"Soyadı"_s } })
        if (deger->trimmed().isEmpty())
            bos << u'"' + kutu + u'"';
    if (!bos.isEmpty())
        throw TUblHatasi(u"Sürücü bilgisi eksik: gönderi bilgilerinin \"Taşıyıcı Bilgileri\" sayfasında sürücünün "_s
            + bos.join(u", "_s) + (bos.size() == 1 ? u" kutusu boş."_s : u" kutuları boş."_s));
}

// The document's own namespace serves twice: as the default xmlns, which is why the root is
// written without a prefix, and as the first half of the schemaLocation pair, parted from the file
// path by a space. The prefixes bound here are those the writers below and in UblOrtak use; a new
// prefix in an element name has to be added to this list.
QList<QPair<QString, QString>> kokNitelikleri_EIrsaliyeXMLFonk()
{
    const QString belge = fnk_UblIsimAlani(u"UblIrsaliye"_s);
    return { { u"xmlns:xsi"_s, fnk_UblIsimAlani(u"XmlSemaOrnegi"_s) },
        { u"xsi:schemaLocation"_s, belge + u" ../xsdrt/maindoc/UBL-DespatchAdvice-2.1.xsd"_s }, { u"xmlns"_s, belge },
        { u"xmlns:ext"_s, fnk_UblIsimAlani(u"UblExt"_s) }, { u"xmlns:cac"_s, fnk_UblIsimAlani(u"UblCac"_s) },
        { u"xmlns:cbc"_s, fnk_UblIsimAlani(u"UblCbc"_s) }, { u"xmlns:xades"_s, fnk_UblIsimAlani(u"Xades"_s) },
        { u"xmlns:ds"_s, fnk_UblIsimAlani(u"XmlImza"_s) }, { u"xmlns:n4"_s, fnk_UblIsimAlani(u"YerTutucu"_s) } };
}

// The caller has already seen that the file exists, but opening can still fail, for example on
// permissions. Throwing then ends the whole write rather than producing a document without its
// stylesheet.
QByteArray stilDosyasi_EIrsaliyeXMLFonk(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw TUblHatasi(u"Stil dosyası okunamadı: "_s + yol + u"\r"_s + f.errorString());
    return f.readAll();
}

// `kodlu` adds the country code before the name: the carrier's address asks for it, the delivery
// address does not.
void ulkeYaz_EIrsaliyeXMLFonk(TUblYazici& w, bool kodlu)
{
    w.ac(u"cac:Country"_s);
    if (kodlu)
        w.metin(u"cbc:IdentificationCode"_s, u"TR"_s);
    w.metin(u"cbc:Name"_s, u"Türkiye"_s);
    w.kapat();
}

// Opens the elements of `yol` from the outside in, writes one cbc:ID in the innermost and closes
// as many as it opened. With {TransportHandlingUnit, TransportEquipment} the ID lands two levels
// down and two kapat calls bring the writer back to where it was.
void tekliYaz_EIrsaliyeXMLFonk(TUblYazici& w, const QStringList& yol, const QString& deger, const QString& sema)
{
    for (const QString& ad : yol)
        w.ac(ad);
    w.metin(u"cbc:ID"_s, deger, u"schemeID"_s, sema);
    for (qsizetype i = 0; i < yol.size(); ++i)
        w.kapat();
}

void tutarYaz_EIrsaliyeXMLFonk(TUblYazici& w, const QString& ad, const QString& tutar, const QString& paraBirimi)
{
    w.metin(ad, tutar, u"currencyID"_s, paraBirimi);
}

// The length of the tax number decides the shape: 10 digits give a company with cac:PartyName, 11
// digits a person with cac:Person after the address. Any other length makes fnk_UblKimlikSemasi
// throw, which ends the write.
void tasiyiciYaz_EIrsaliyeXMLFonk(TUblYazici& w, const ttShipmentInfo& s)
{
    const QString& no = s.sh_CarrierParty_VergiNo;
    const QString sema = fnk_UblKimlikSemasi(no);
    w.ac(u"cac:CarrierParty"_s);
    tekliYaz_EIrsaliyeXMLFonk(w, { u"cac:PartyIdentification"_s }, no, sema);
    if (no.size() == 10) {
        w.ac(u"cac:PartyName"_s);
        w.metin(u"cbc:Name"_s, s.sh_CarrierParty_PartyName);
        w.kapat();
    }
    w.ac(u"cac:PostalAddress"_s);
    w.metin(u"cbc:BuildingName"_s, s.sh_CarrierParty_adres);
    w.metin(u"cbc:CitySubdivisionName"_s, s.sh_CarrierParty_Ilce);
    w.metin(u"cbc:CityName"_s, s.sh_CarrierParty_sehir);
    w.metin(u"cbc:PostalZone"_s, s.sh_CarrierParty_postakodu);
    ulkeYaz_EIrsaliyeXMLFonk(w, true);
    w.kapat();
    if (no.size() == 11) {
        // A person's name arrives in the single party name field and is split at its last space,
        // so a name without a space throws.
        const auto [ad, soyad] = fnk_UblAdSoyadAyir(s.sh_CarrierParty_PartyName);
        w.ac(u"cac:Person"_s);
        w.metin(u"cbc:FirstName"_s, ad);
        w.metin(u"cbc:FamilyName"_s, soyad);
        w.kapat();
    }
    w.kapat();
}

// Writes the shipment in a fixed order: goods value, stage with vehicle and driver, delivery with
// address, carrier and despatch time, then trailer. UBL's schema defines its elements as
// sequences, so moving a block makes the document invalid even if its contents are right.
void gonderiYaz_EIrsaliyeXMLFonk(TUblYazici& w, const ttEIrsaliyeInfo& info, const QString& paraBirimi)
{
    const ttShipmentInfo& s = info.eirs_ShipmentInfo;
    w.ac(u"cac:Shipment"_s);
    w.metin(u"cbc:ID"_s, QString());
    if (info.eirs_tutarlariGoster) {
        w.ac(u"cac:GoodsItem"_s);
        tutarYaz_EIrsaliyeXMLFonk(w, u"cbc:ValueAmount"_s, s.sh_toplamTutar, paraBirimi);
        w.kapat();
    }
    // The stage is opened whether or not it gets contents: with no plate and no 11-digit driver id
    // it stands empty, which happens when only a carrier is given.
    w.ac(u"cac:ShipmentStage"_s);
    if (!s.sh_RoadTransport_plaka.isEmpty()) {
        w.ac(u"cac:TransportMeans"_s);
        w.ac(u"cac:RoadTransport"_s);
        w.metin(u"cbc:LicensePlateID"_s, s.sh_RoadTransport_plaka, u"schemeID"_s, u"PLAKA"_s);
        w.kapat();
        w.kapat();
    }
    if (s.sh_DriverPerson_NationalityID.size() == 11) {
        w.ac(u"cac:DriverPerson"_s);
        w.metin(u"cbc:FirstName"_s, s.sh_DriverPerson_FirstName);
        w.metin(u"cbc:FamilyName"_s, s.sh_DriverPerson_FamilyName);
        w.metin(u"cbc:Title"_s, s.sh_DriverPerson_Title);
        w.metin(u"cbc:NationalityID"_s, s.sh_DriverPerson_NationalityID, u"schemeID"_s, u"TCKN"_s);
        w.kapat();
    }
    w.kapat();
    w.ac(u"cac:Delivery"_s);
    w.ac(u"cac:DeliveryAddress"_s);
    w.metin(u"cbc:BuildingName"_s, s.sh_DeliveryAddress_BuildingName);
    w.metin(u"cbc:CitySubdivisionName"_s, s.sh_DeliveryAddress_CitySubdivisionName);
    w.metin(u"cbc:CityName"_s, s.sh_DeliveryAddress_CityName);
    w.metin(u"cbc:PostalZone"_s, s.sh_DeliveryAddress_PostalZone);
    ulkeYaz_EIrsaliyeXMLFonk(w, false);
    w.kapat();
    // This is the same limit by which fnk_EIrsaliyeXML accepts a carrier in place of a driver. A
    // number of 6 to 9 characters gets through it and is then refused with a message by the scheme
    // lookup, instead of being dropped silently.
    if (s.sh_CarrierParty_VergiNo.size() > 5)
        tasiyiciYaz_EIrsaliyeXMLFonk(w, s);
    w.ac(u"cac:Despatch"_s);
    w.metin(u"cbc:ActualDespatchDate"_s, s.sh_ActualDespatchDate);
    w.metin(u"cbc:ActualDespatchTime"_s, s.sh_ActualDespatchTime);
    w.kapat();
    w.kapat();
    // A trailer plate of four characters or fewer counts as not given, and the whole block is left
    // out.
    if (s.sh_TransportEquipment_DORSEPLAKA.size() > 4)
        tekliYaz_EIrsaliyeXMLFonk(w, { u"cac:TransportHandlingUnit"_s, u"cac:TransportEquipment"_s },
            s.sh_TransportEquipment_DORSEPLAKA, u"DORSEPLAKA"_s);
    w.kapat();
}

// Numbers the lines from 1 in list order and uses that number both as the line's ID and as its
// order line reference. The ID has to be the first thing written in the line: TUblYazici remembers
// it and names the line by it if a later text is refused.
void satirlarYaz_EIrsaliyeXMLFonk(TUblYazici& w, const ttEIrsaliyeInfo& info, const QString& paraBirimi)
{
    int i = 0;
    for (const eirsaliye::ttEIrsKalemInfo& k : info.eirs_KalemList) {
        const QString no = QString::number(++i);
        w.ac(u"cac:DespatchLine"_s);
        w.metin(u"cbc:ID"_s, no);
        w.metin(u"cbc:DeliveredQuantity"_s, k.eirs_Miktar, u"unitCode"_s, k.eirs_BirimKodu);
        w.ac(u"cac:OrderLineReference"_s);
        w.metin(u"cbc:LineID"_s, no);
        w.kapat();
        w.ac(u"cac:Item"_s);
        w.metin(u"cbc:Name"_s, k.eirs_StokAdi);
        w.kapat();
        if (info.eirs_tutarlariGoster) {
            // Amounts have no place of their own in a despatch line, so they ride in a nested
            // shipment whose invoice line is filled only as far as needed: blank IDs and item
            // name, and a quantity of 0, the real one being DeliveredQuantity above. These inner
            // IDs sit deeper than the line itself, so they do not disturb the line number the
            // writer remembers.
            w.ac(u"cac:Shipment"_s);
            w.metin(u"cbc:ID"_s, QString());
            w.ac(u"cac:GoodsItem"_s);
            w.ac(u"cac:InvoiceLine"_s);
            w.metin(u"cbc:ID"_s, QString());
            w.metin(u"cbc:InvoicedQuantity"_s, u"0"_s);
            tutarYaz_EIrsaliyeXMLFonk(w, u"cbc:LineExtensionAmount"_s, k.eirs_TopFiyat, paraBirimi);
            w.ac(u"cac:Item"_s);
            w.metin(u"cbc:Name"_s, QString());
            w.kapat();
            w.ac(u"cac:Price"_s);
            tutarYaz_EIrsaliyeXMLFonk(w, u"cbc:PriceAmount"_s, k.eirs_BFiyat, paraBirimi);
            w.kapat();
            w.kapat();
            w.kapat();
            w.kapat();
        }
        w.kapat();
    }
}

} // namespace

// Checks first, then builds, then saves. The checks at the top give the user messages that name
// the boxes to fill, while the party checks come out of the shared writers during building; both
// happen before the file is touched.
QString fnk_EIrsaliyeXML(const ttEIrsaliyeInfo& Info)
{
    if (!fnk_UblEttnGecerli(Info.eirs_ETTN))
        throw TUblHatasi(u"İrsaliyenin ETTN numarası boş veya hatalı: "_s + Info.eirs_ETTN);
    // GİB refuses a despatch advice that names neither the driver nor the carrier.
    const ttShipmentInfo& sevk = Info.eirs_ShipmentInfo;
    // Either one is enough: an 11-character driver id alone passes, and so does a carrier number
    // longer than 5 characters. With both missing, the shipment would name nobody.
    if (sevk.sh_DriverPerson_NationalityID.size() != 11 && sevk.sh_CarrierParty_VergiNo.size() <= 5)
        throw TUblHatasi(u"Gönderi bilgileri eksik: sürücü (11 haneli T.C. kimlik no ile) veya taşıyıcı firma "
                         "(vergi / T.C. kimlik no ile) girilmelidir."_s);
    teslimatAdresiDenetle_EIrsaliyeXMLFonk(sevk);
    surucuDenetle_EIrsaliyeXMLFonk(sevk);
    if (Info.eirs_KalemList.isEmpty())
        throw TUblHatasi(u"İrsaliyede kalem yok; e-İrsaliye en az bir kalem ister."_s);
    const TUblTaraf gonderen = taraf_EIrsaliyeXMLFonk(Info.eirs_gonderenInfo);
    const TUblTaraf alici = taraf_EIrsaliyeXMLFonk(Info.eirs_aliciInfo);
    const QString paraBirimi = Info.eirs_PBK.isEmpty() ? u"TRY"_s : Info.eirs_PBK;
    // A stylesheet path that is empty or points to no file is not an error; the document is then
    // written without instruction and without attachment.
    const bool stilVar = !Info.eirs_xlstFile.isEmpty() && QFileInfo::exists(Info.eirs_xlstFile);

    TUblYazici w;
    // The instruction belongs to the XML prolog, so it must be written before the root is opened.
    if (Info.eirs_Preview && stilVar)
        w.stilTalimati(Info.eirs_xlstFile);
    w.kokAc(u"DespatchAdvice"_s, kokNitelikleri_EIrsaliyeXMLFonk());
    fnk_UblUzantiYaz(w);
    w.metin(u"cbc:UBLVersionID"_s, u"2.1"_s);
    w.metin(u"cbc:CustomizationID"_s, u"TR1.2.1"_s);
    w.metin(u"cbc:ProfileID"_s, u"TEMELIRSALIYE"_s);
    w.metin(u"cbc:ID"_s, Info.eirs_faturano);
    w.metin(u"cbc:CopyIndicator"_s, u"false"_s);
    w.metin(u"cbc:UUID"_s, Info.eirs_ETTN);
    w.metin(u"cbc:IssueDate"_s, Info.eirs_tarih);
    // The time is the clock at the moment of writing, while the date comes from the note, so
    // writing the same note twice gives two different documents.
    w.metin(u"cbc:IssueTime"_s, QTime::currentTime().toString(u"hh:mm:ss"_s));
    w.metin(u"cbc:DespatchAdviceTypeCode"_s, u"SEVK"_s);
    if (Info.eirs_FarkliTeslimatAdresiKullan) {
        const ttShipmentInfo& s = Info.eirs_ShipmentInfo;
        w.metin(u"cbc:Note"_s,
            u"Teslimat Adresi :"_s + s.sh_DeliveryAddress_BuildingName + u' ' + s.sh_DeliveryAddress_CitySubdivisionName
                + u" / "_s + s.sh_DeliveryAddress_CityName + u' ' + s.sh_DeliveryAddress_PostalZone);
    }
    // Splitting at line feeds leaves a carriage return on texts with Windows line ends, hence the
    // chop. "a\r\n\r\nb" gives two notes, "a" and "b"; the blank line between them writes nothing.
    for (QString satir : Info.eirs_Notlar.split(u'\n')) {
        if (satir.endsWith(u'\r'))
            satir.chop(1);
        if (!satir.isEmpty())
            w.metin(u"cbc:Note"_s, satir);
    }
    // The count comes from its own field, not from the list, so whoever fills the record has to
    // keep it equal to the number of lines.
    w.metin(u"cbc:LineCountNumeric"_s, QString::number(Info.eirs_kalemCount));
    // Unlike the instruction, the embedded copy goes into each document that has a stylesheet,
    // preview or not, so the receiver can display it without the local file.
    if (stilVar)
        fnk_UblStilEkiYaz(w, Info.eirs_ETTN, Info.eirs_tarih, false, Info.eirs_faturano + u".xslt"_s,
            stilDosyasi_EIrsaliyeXMLFonk(Info.eirs_xlstFile));
    // GİB's schema asks for the signatory block; the integrator signs.
    fnk_UblImzaYaz(w, gonderen);
    fnk_UblTarafYaz(w, u"cac:DespatchSupplierParty"_s, gonderen);
    fnk_UblTarafYaz(w, u"cac:DeliveryCustomerParty"_s, alici);
    gonderiYaz_EIrsaliyeXMLFonk(w, Info, paraBirimi);
    satirlarYaz_EIrsaliyeXMLFonk(w, Info, paraBirimi);
    w.kapat();

    // The folder is joined without a separator and so must end in one. The name depends on the
    // ETTN alone: writing a note again replaces its earlier file.
    const QString yol = AktifDizin.dir_userDataSirket_temp + u"irs_"_s + Info.eirs_ETTN + u".xml"_s;
    fnk_UblDosyaKaydet(yol, w.bitir());
    return yol;
}
