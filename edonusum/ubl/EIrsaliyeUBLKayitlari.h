#pragma once
// One despatch note as the UBL-TR despatch writer reads it. The despatch records keep their own
// (shorter) party record under the same name as the invoice's, so they live in a namespace of
// their own. Numbers travel as texts already written for the XML ("12.5", "3").
#include <QList>
#include <QString>

namespace eirsaliye {

struct ttCariInfo {
    QString ck_Unvan;
    int ck_KartTurId = 0; // always 0, never written
    QString ck_AdiSoyadi;
    QString ck_Adres;
    QString ck_Sehir;
    QString ck_Ilce;
    QString ck_VergiNo; // 10-digit tax number or 11-digit national id
    QString ck_VergiD; // tax office
};

// Shipment, carrier, driver and vehicle.
struct ttShipmentInfo {
    QString sh_toplamTutar; // goods value
    QString sh_DriverPerson_FirstName;
    QString sh_DriverPerson_FamilyName;
    QString sh_DriverPerson_Title;
    QString sh_DriverPerson_NationalityID;
    QString sh_DeliveryAddress_BuildingName;
    QString sh_DeliveryAddress_CitySubdivisionName;
    QString sh_DeliveryAddress_CityName;
    QString sh_DeliveryAddress_PostalZone;
    QString sh_ActualDespatchDate; // "yyyy-MM-dd"
    QString sh_ActualDespatchTime; // "hh:mm:ss"
    QString sh_TransportEquipment_DORSEPLAKA; // trailer plate
    QString sh_CarrierParty_VergiNo;
    QString sh_CarrierParty_PartyName;
    QString sh_CarrierParty_adres;
    QString sh_CarrierParty_sehir;
    QString sh_CarrierParty_Ilce;
    QString sh_CarrierParty_postakodu;
    QString sh_RoadTransport_plaka; // vehicle plate
};

struct ttEIrsKalemInfo {
    QString eirs_stokKodu; // gathered, not written
    QString eirs_barkod; // gathered, not written
    QString eirs_StokAdi;
    QString eirs_BirimKodu; // UN/ECE unit code
    QString eirs_Miktar;
    QString eirs_BFiyat; // unit price without VAT
    QString eirs_TopFiyat; // line total without VAT
};
using arrEIrsKalemInfo = QList<ttEIrsKalemInfo>;

struct ttEIrsaliyeInfo {
    int eirs_id = 0; // never filled
    QString eirs_tarih; // "yyyy-MM-dd"
    QString eirs_faturano; // always the integrator's placeholder
    QString eirs_ETTN;
    QString eirs_Notlar; // one note per line
    int eirs_kalemCount = 0;
    QString eirs_xmlTemp; // unused
    QString eirs_xlstFile; // the stylesheet's full path
    bool eirs_Preview = false; // set by the caller: link the stylesheet for display
    bool eirs_tutarlariGoster = false; // set by the caller: write amounts
    QString eirs_PBK = QStringLiteral("TRY"); // the note's currency, for the amounts
    ttCariInfo eirs_gonderenInfo;
    ttCariInfo eirs_aliciInfo;
    bool eirs_FarkliTeslimatAdresiKullan = false;
    arrEIrsKalemInfo eirs_KalemList;
    ttShipmentInfo eirs_ShipmentInfo;
};

} // namespace eirsaliye
