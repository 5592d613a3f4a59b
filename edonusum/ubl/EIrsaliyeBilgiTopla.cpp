// Gathering one despatch note for the UBL-TR writer: the header, its lines, its shipment row and
// the logged-in company, read into the record the writer takes. Nothing here knows of XML.
//
// Invariants: only a live header is gathered; a note without a shipment row (or without its
// despatch date) is refused, since its despatch moment would be written as the zero date; every
// number is written as "#############0.####" already.
#include "edonusum/ubl/EIrsaliyeXMLFonk.h"

#include "core/ProgramState.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/ubl/UblOrtak.h"
#include "platform/db/Dataset.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The kinds a despatch note's lines are written with: the entry form's and the document copy's.
const QString kSatirTurleri_EIrsaliyeBilgiTopla
    = u"%1, %2"_s.arg(hareket::tur::FaturaKalem).arg(hareket::tur::IrsaliyeKalem);

void ac_EIrsaliyeBilgiTopla(db::Dataset& d, const QString& sql, int id)
{
    if (!veriseti::ac(d, { sql, { id } }))
        throw TUblHatasi(u"İrsaliye bilgileri okunamadı."_s);
}

QString alan_EIrsaliyeBilgiTopla(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f ? f->asString() : QString();
}

double sayi_EIrsaliyeBilgiTopla(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f ? f->asFloat() : 0.0;
}

eirsaliye::ttCariInfo gonderen_EIrsaliyeBilgiTopla()
{
    eirsaliye::ttCariInfo c;
    c.ck_Unvan = fnk_AktifSirketAlani(u"SIRKETADI"_s);
    c.ck_AdiSoyadi = fnk_AktifSirketAdSoyad();
    c.ck_Adres = fnk_AktifSirketAlani(u"ADRES1"_s);
    c.ck_Sehir = fnk_AktifSirketAlani(u"SEHIR1"_s);
    c.ck_Ilce = fnk_AktifSirketAlani(u"ILCE1"_s);
    c.ck_VergiNo = fnk_AktifSirketAlani(u"VERGINO"_s);
    c.ck_VergiD = fnk_AktifSirketAlani(u"VERGIDAIRESI"_s);
    return c;
}

eirsaliye::ttCariInfo alici_EIrsaliyeBilgiTopla(const db::RowSet& b)
{
    eirsaliye::ttCariInfo c;
    c.ck_Adres = alan_EIrsaliyeBilgiTopla(b, u"ADRES1"_s);
    c.ck_Sehir = alan_EIrsaliyeBilgiTopla(b, u"SEHIR1"_s);
    c.ck_Ilce = alan_EIrsaliyeBilgiTopla(b, u"ILCE1"_s);
    // Typed blanks around the number and the name would fail the number's form and leave the
    // family name empty.
    c.ck_VergiNo = alan_EIrsaliyeBilgiTopla(b, u"VERGINO"_s).trimmed();
    c.ck_VergiD = alan_EIrsaliyeBilgiTopla(b, u"VERGIDAIRESI"_s);
    // A company is named by its title, a person by the full name the title holds.
    const QString unvan = alan_EIrsaliyeBilgiTopla(b, u"UNVAN"_s).trimmed();
    if (c.ck_VergiNo.size() == 10)
        c.ck_Unvan = unvan;
    else if (c.ck_VergiNo.size() == 11)
        c.ck_AdiSoyadi = unvan;
    return c;
}

eirsaliye::ttShipmentInfo gonderi_EIrsaliyeBilgiTopla(const db::RowSet& g, double toplam)
{
    // Trimmed as the receiver: a carrier's or driver's number with a blank would be dropped.
    const auto a = [&g](const char16_t* ad) { return alan_EIrsaliyeBilgiTopla(g, QString::fromUtf16(ad)).trimmed(); };
    eirsaliye::ttShipmentInfo s;
    s.sh_toplamTutar = fnk_UBLSayi(4, toplam);
    s.sh_DriverPerson_FirstName = a(u"DriverPerson_FirstName");
    s.sh_DriverPerson_FamilyName = a(u"DriverPerson_FamilyName");
    s.sh_DriverPerson_Title = u"Soför"_s;
    s.sh_DriverPerson_NationalityID = a(u"DriverPerson_NationalityID");
    s.sh_DeliveryAddress_BuildingName = a(u"DeliveryAddress_adres");
    s.sh_DeliveryAddress_CitySubdivisionName = a(u"DeliveryAddress_Ilce");
    s.sh_DeliveryAddress_CityName = a(u"DeliveryAddress_sehir");
    s.sh_DeliveryAddress_PostalZone = a(u"DeliveryAddress_PostaKodu");
    const QDateTime an = g.fieldByName(u"ActualDespatchDate"_s)->asDateTime();
    s.sh_ActualDespatchDate = an.date().toString(u"yyyy-MM-dd"_s);
    s.sh_ActualDespatchTime = an.time().toString(u"hh:mm:ss"_s);
    s.sh_TransportEquipment_DORSEPLAKA = a(u"ransportEquipment_DORSEPLAKA");
    s.sh_CarrierParty_VergiNo = a(u"CarrierParty_VergiNo");
    s.sh_CarrierParty_PartyName = a(u"CarrierParty_PartyName");
    s.sh_CarrierParty_adres = a(u"CarrierParty_adres");
    s.sh_CarrierParty_sehir = a(u"CarrierParty_sehir");
    s.sh_CarrierParty_Ilce = a(u"CarrierParty_Ilce");
    s.sh_CarrierParty_postakodu = a(u"CarrierParty_postakodu");
    s.sh_RoadTransport_plaka = a(u"RoadTransport_Plaka");
    return s;
}

} // namespace

void fnk_EIrsaliyeBilgiTopla(int IrsaliyeID, eirsaliye::ttEIrsaliyeInfo& Info)
{
    db::Dataset baslik;
    ac_EIrsaliyeBilgiTopla(baslik,
        u"SELECT * FROM "_s + AktifTabloOnEki + u"IRSALIYEBASLIK WHERE IRSALIYEID<>0 AND IRSALIYEID=?"_s, IrsaliyeID);
    if (baslik.isEmpty() || baslik.fieldByName(u"SILINDI"_s)->asBoolean())
        throw TUblHatasi(u"İrsaliye bulunamadı veya silinmiş."_s);

    db::Dataset gonderi;
    ac_EIrsaliyeBilgiTopla(gonderi,
        u"SELECT TOP 1 * FROM "_s + AktifTabloOnEki
            + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=? AND KAYIT_TUR_ID=0 ORDER BY IRS_GONDERI_ID"_s,
        IrsaliyeID);
    if (gonderi.isEmpty() || gonderi.fieldByName(u"ActualDespatchDate"_s)->isNull())
        throw TUblHatasi(u"Gönderi bilgileri eksik"_s);

    db::Dataset satirlar;
    ac_EIrsaliyeBilgiTopla(satirlar,
        u"SELECT * FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE SILINDI=False AND IRSALIYEID<>0 AND IRSALIYEID=? AND HAREKETTURKODU IN ("_s
            + kSatirTurleri_EIrsaliyeBilgiTopla + u") ORDER BY CARIHAREKETID"_s,
        IrsaliyeID);

    // The goods value: the gross total of every live row of the note, as stored.
    db::Dataset toplam;
    ac_EIrsaliyeBilgiTopla(toplam,
        u"SELECT SUM(CALC_TOPFIYAT_KDVDAHIL) AS TOPLAM FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE SILINDI=False AND IRSALIYEID>0 AND IRSALIYEID=?"_s,
        IrsaliyeID);

    Info.eirs_faturano = kUblYerTutucuNo;
    Info.eirs_ETTN = alan_EIrsaliyeBilgiTopla(baslik, u"EFATURA_ETTN"_s);
    Info.eirs_Notlar.clear();
    Info.eirs_tarih = baslik.fieldByName(u"TARIH"_s)->asDateTime().date().toString(u"yyyy-MM-dd"_s);
    const QString paraBirimi = alan_EIrsaliyeBilgiTopla(baslik, u"PARABIRIMID"_s);
    Info.eirs_PBK = paraBirimi.isEmpty() ? u"TRY"_s : paraBirimi;
    Info.eirs_FarkliTeslimatAdresiKullan = gonderi.fieldByName(u"AyriTeslimatAdresiKullan"_s)->asBoolean();
    const QString stil = AktifDizin.dir_Skin + u"e-fatura/eirsaliye-default.xslt"_s;
    Info.eirs_xlstFile = QFileInfo::exists(stil) ? stil : AktifDizin.dir_Skin + u"e-fatura/eirsaliye-temp.xslt"_s;
    Info.eirs_gonderenInfo = gonderen_EIrsaliyeBilgiTopla();
    Info.eirs_aliciInfo = alici_EIrsaliyeBilgiTopla(baslik);
    Info.eirs_ShipmentInfo = gonderi_EIrsaliyeBilgiTopla(gonderi, toplam.fieldByName(u"TOPLAM"_s)->asFloat());

    Info.eirs_KalemList.clear();
    for (satirlar.first(); !satirlar.eof(); satirlar.next()) {
        eirsaliye::ttEIrsKalemInfo k;
        k.eirs_stokKodu = alan_EIrsaliyeBilgiTopla(satirlar, u"StokKoduTXT"_s);
        k.eirs_barkod = alan_EIrsaliyeBilgiTopla(satirlar, u"Barkod"_s);
        k.eirs_StokAdi = alan_EIrsaliyeBilgiTopla(satirlar, u"StokAdi"_s);
        k.eirs_BirimKodu = alan_EIrsaliyeBilgiTopla(satirlar, u"StokBirimKodu"_s);
        k.eirs_Miktar = fnk_UBLSayi(kUblMiktarOndalik, sayi_EIrsaliyeBilgiTopla(satirlar, u"Miktar"_s));
        k.eirs_BFiyat = fnk_UBLSayi(kUblMiktarOndalik, sayi_EIrsaliyeBilgiTopla(satirlar, u"CALC_BFIYAT_KDVHARIC"_s));
        // The amount without the taxes added to the VAT base, as on the invoice.
        k.eirs_TopFiyat = fnk_UBLSayi(kUblTutarOndalik,
            sayi_EIrsaliyeBilgiTopla(satirlar, u"CALC_TOPFIYAT_KDVHARIC"_s)
                - sayi_EIrsaliyeBilgiTopla(satirlar, u"MATRAHAEKLENECEKVERGITUTARI"_s));
        Info.eirs_KalemList << k;
    }
    Info.eirs_kalemCount = int(Info.eirs_KalemList.size());
}
