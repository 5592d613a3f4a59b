#pragma once
// The whole invoice as the UBL-TR writer reads it: gathered from the database in one go, so the
// writer knows nothing of tables and the gathering nothing of XML.
#include "edonusum/EDonusumKayitlari.h"

#include <QList>
#include <QString>
#include <QStringList>

// A party of the invoice (supplier or customer).
struct ttCariInfo {
    QString ck_Unvan; // title, for a 10-digit tax number
    int ck_KartTurId = 0;
    QString ck_AdiSoyadi; // person's full name, for an 11-digit national id
    QString ck_Adres;
    QString ck_Sehir;
    QString ck_Ilce;
    QString ck_VergiNo;
    QString ck_VergiD; // tax office
    QString ck_MersisNo;
    QString ck_TicSicilNo;
    QString ck_Tel; // never filled
    QString ck_EMail; // never filled
};

struct ttDovizInfo {
    QString SourceCurrencyCode;
    QString TargetCurrencyCode; // always "TRY"
    double CalculationRate = 0;
};

// One tax subtotal.
struct ttEFtrVergiInfo {
    QString ev_XML_Namespace; // "TaxTotal" or "WithholdingTaxTotal"
    double ev_Total = 0; // never filled
    double ev_TaxableAmount = 0;
    double ev_TaxAmount = 0;
    double ev_Percent = 0; // 7.5 for an additional tax of 7.5 %
    QString ev_Name;
    QString ev_TaxTypeCode; // "0015" for VAT
    QString ev_TaxExemptionReasonCode; // only at a zero VAT rate
    QString ev_TaxExemptionReason;
};
using arrEFtrVergiList = QList<ttEFtrVergiInfo>;

struct ttEFtrPaymentMeans {
    QString PaymentMeansCode;
    QString PaymentChannelCode;
    QString PayeeFinancialAccount_ID; // IBAN
    QString PayeeFinancialAccount_CurrencyCode;
};
using arrPaymentMeans = QList<ttEFtrPaymentMeans>;

// A line's own discount; zeros when it has none.
struct ttIskontoInfo {
    double isk_MultiplierFactorNumeric = 0; // fraction of the undiscounted amount
    double isk_Amount = 0;
    double isk_BaseAmount = 0; // undiscounted amount
};

struct ttEFtrKalemInfo {
    QString eftr_stokKodu;
    QString eftr_barkod;
    QString eftr_StokAdi;
    QString eftr_BirimKodu; // UBL-TR unit code, e.g. "C62"
    double eftr_Miktar = 0;
    double eftr_BFiyat = 0; // unit price without VAT
    // Line amount: quantity × unit price less the discount, without VAT and without the taxes
    // added to the VAT base (the VAT subtotal's base carries those).
    double eftr_TopFiyat = 0;
    arrEFtrVergiList eftr_KalemVergiArr; // the VAT subtotal (one entry)
    arrEFtrVergiList eftr_DigerKalemVergiArr; // additional taxes
    arrEFtrVergiList eftr_KalemTevkifatArr; // withholding (zero or one entry)
    ttIskontoInfo eftr_iskontolar;
};
using arrEFtrKalemInfo = QList<ttEFtrKalemInfo>;

struct ttEftrAltToplam {
    double at_LineExtensionAmount = 0;
    double at_TaxExclusiveAmount = 0;
    double at_TaxInclusiveAmount = 0;
    double at_AllowanceTotalAmount = 0;
    double at_PayableAmount = 0;
};

struct ttEFaturaUBLInfo {
    int eftr_id = 0; // never filled
    QString eftr_ProfileID; // scenario, e.g. "TEMELFATURA", "EARSIVFATURA"
    QString eftr_InvoiceTypeCode; // "SATIS", "TEVKIFAT", "IADE", "ISTISNA", "KONAKLAMAVERGISI"
    QString eftr_tarih; // "yyyy-MM-dd"
    QString eftr_saat; // "hh:mm:ss"
    QString eftr_faturano;
    QString eftr_ETTN;
    QString eftr_PBK; // document currency, e.g. "TRY"
    int eftr_LineCountNumeric = 0;
    bool eftr_IrsaliyeYerineGecer = false;
    QString eftr_TutarYaziIle; // "YALNIZ " + the payable amount in words
    QStringList eftr_Notlar;
    arrIrsaliyeList eftr_irsaliyeListArr;
    QString eftr_XLST_FileName; // the stylesheet to embed
    ttCariInfo eftr_gonderenInfo; // supplier: the current company
    ttCariInfo eftr_aliciInfo; // customer: from the invoice header
    ttDovizInfo eftr_dovizInfo;
    arrEFtrVergiList eftr_VergiListArr; // VAT subtotals
    arrEFtrVergiList eftr_DigerVergiListArr; // additional-tax subtotals
    arrEFtrVergiList eftr_TevkifatListArr; // withholding subtotals
    arrPaymentMeans eftr_PaymentMeansArr; // zero or one entry
    arrEFtrKalemInfo eftr_KalemList;
    ttEftrAltToplam eftr_AltToplam;
    double eftr_ToplamIskonto = 0;
    QString eftr_PaymentDueDate; // "yyyy-MM-dd" or empty
    // The invoice a return invoice returns: its official number and its date ("yyyy-MM-dd").
    QString eftr_IadeFaturaNo;
    QString eftr_IadeFaturaTarihi;
};
