/*
 * Turns one gathered invoice into a UBL-TR document and saves it under its ETTN. Control runs from
 * fnk_EFatura, which has the record gathered, through fnk_EFaturaDosyaYaz, which picks the paths
 * and saves, to fnk_EFaturaXml, which checks the record and then writes it. The helpers share a
 * single TUblYazici and append to it in the order of the calls, so moving a call moves its element
 * in the document. Each helper closes the elements it opened before it returns, and the checks
 * come first because the helpers rely on them.
 */
#include "edonusum/ubl/EFaturaUBLCreate.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "core/ProgramState.h"
#include "edonusum/ubl/EFaturaBilgiTopla.h"
#include "edonusum/ubl/UblOrtak.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The currency that needs no exchange rate: any other document currency gets both a rate note and
// a cac:PricingExchangeRate.
const QString kTry_EFaturaUBLCreate = u"TRY"_s;
const QString kIade_EFaturaUBLCreate = u"IADE"_s;

// Maps a gathered party to the record the shared UBL routines take, for supplier and customer
// alike. Title and full name are both handed over, whichever of them the tax number calls for.
// ck_KartTurId and ck_TicSicilNo are not carried over, so filling them does not change the
// document.
TUblTaraf tarafBilgisi_EFaturaUBLCreate(const ttCariInfo& c)
{
    TUblTaraf t;
    t.vergiNo = c.ck_VergiNo;
    t.mersisNo = c.ck_MersisNo;
    t.unvan = c.ck_Unvan;
    t.adres = c.ck_Adres;
    t.ilce = c.ck_Ilce;
    t.sehir = c.ck_Sehir;
    t.vergiDairesi = c.ck_VergiD;
    t.telefon = c.ck_Tel;
    t.ePosta = c.ck_EMail;
    t.adSoyad = c.ck_AdiSoyadi;
    return t;
}

// The caller chooses the decimals: 2 for document totals and tax amounts, kUblTutarOndalik for
// line amounts, bases and allowances, kUblMiktarOndalik for unit prices.
void tutarYaz_EFaturaUBLCreate(TUblYazici& w, const QString& ad, int ondalik, double tutar, const QString& pbk)
{
    w.metin(ad, fnk_UBLSayi(ondalik, tutar), u"currencyID"_s, pbk);
}

// A VAT subtotal at 0 %: written with its exemption code and reason.
bool kdvIstisnali_EFaturaUBLCreate(const ttEFtrVergiInfo& v)
{
    // The type code matters as much as the rate: an additional tax or a withholding at 0 % is not
    // a VAT exemption and gets no exemption elements.
    return v.ev_Percent == 0 && v.ev_TaxTypeCode == u"0015"_s;
}

// Before anything is written: what GİB refuses of any invoice, named for the user. A return
// invoice ("IADE") names the invoice it returns (GİB's rule for return invoices).
void belgeDenetle_EFaturaUBLCreate(const ttEFaturaUBLInfo& info)
{
    if (info.eftr_KalemList.isEmpty())
        throw TUblHatasi(u"Faturada kalem yok; e-Fatura / e-Arşiv en az bir kalem ister."_s);
    // A VAT of 0 % is declared with its exemption: GİB refuses the subtotal without a code,
    // whatever the invoice's type.
    for (qsizetype i = 0; i < info.eftr_KalemList.size(); ++i) {
        const ttEFtrKalemInfo& k = info.eftr_KalemList[i];
        for (const ttEFtrVergiInfo& v : k.eftr_KalemVergiArr)
            if (kdvIstisnali_EFaturaUBLCreate(v) && v.ev_TaxExemptionReasonCode.trimmed().isEmpty())
                throw TUblHatasi(QString::number(i + 1) + u". kalemin (\""_s + k.eftr_StokAdi.trimmed()
                    + u"\") KDV oranı %0, ama vergi istisna kodu yok; GİB %0 KDV'yi istisna kodu olmadan kabul "
                      "etmez. Kalemin \"Vergi İstisna Kodu\" kutusundan bir kod seçin ya da KDV oranını düzeltin."_s);
    }
    // The rest concerns return invoices only; for other types the two reference fields are neither
    // checked nor written.
    if (info.eftr_InvoiceTypeCode != kIade_EFaturaUBLCreate)
        return;
    // Both boxes are looked at before throwing, so a user who left both empty is told of them in
    // one message, joined by "ve" and with the plural ending.
    QStringList bos;
    if (info.eftr_IadeFaturaNo.isEmpty())
        bos << u'"' + kIadeFaturaNoKutusu + u'"';
    if (info.eftr_IadeFaturaTarihi.isEmpty())
        bos << u'"' + kIadeFaturaTarihiKutusu + u'"';
    if (!bos.isEmpty())
        throw TUblHatasi(u"İade faturası iade edilen faturayı bildirmeden gönderilemez.\rFaturanın \"Fatura "
                         "Bilgileri\" sayfasında "_s
            + bos.join(u" ve "_s) + (bos.size() == 1 ? u" kutusunu doldurun."_s : u" kutularını doldurun."_s));
    // Reached only with a number present, so the form check never has to report an empty box. An
    // empty result means the form is accepted.
    if (const QString e = fnk_IadeFaturaNoHatasi(info.eftr_IadeFaturaNo); !e.isEmpty())
        throw TUblHatasi(e);
}

// Relies on belgeDenetle_EFaturaUBLCreate having refused a return without number or date; it does
// not test them again.
void fnk_UBL_IadeReferans(TUblYazici& w, const ttEFaturaUBLInfo& info)
{
    if (info.eftr_InvoiceTypeCode != kIade_EFaturaUBLCreate)
        return;
    w.ac(u"cac:BillingReference"_s);
    w.ac(u"cac:InvoiceDocumentReference"_s);
    w.metin(u"cbc:ID"_s, info.eftr_IadeFaturaNo);
    w.metin(u"cbc:IssueDate"_s, info.eftr_IadeFaturaTarihi);
    w.metin(u"cbc:DocumentTypeCode"_s, kIade_EFaturaUBLCreate);
    w.kapat();
    w.kapat();
}

// Each despatch note gets a reference element of its own, with no common parent; an empty list
// writes nothing.
void fnk_UBL_IrsaliyeReferans(TUblYazici& w, const arrIrsaliyeList& irsaliyeler)
{
    for (const ttIrsaliyeList& irs : irsaliyeler) {
        w.ac(u"cac:DespatchDocumentReference"_s);
        w.metin(u"cbc:ID"_s, irs.irsaliye_no);
        w.metin(u"cbc:IssueDate"_s, irs.irsaliye_tarih);
        w.kapat();
    }
}

// The attachment is named after the stored invoice number, although the document's own cbc:ID
// holds the placeholder number.
void fnk_UBL_XSLTEkle(TUblYazici& w, const ttEFaturaUBLInfo& info, const QByteArray& xslt)
{
    fnk_UblStilEkiYaz(w, u"1"_s, info.eftr_tarih, true, info.eftr_faturano + u".xslt"_s, xslt);
}

// Without a payment entry the due date is left out as well, because the early return comes before
// the payment terms.
void fnk_UBL_Odeme(TUblYazici& w, const ttEFaturaUBLInfo& info)
{
    // The gathering yields at most one payment entry.
    if (info.eftr_PaymentMeansArr.isEmpty())
        return;
    const ttEFtrPaymentMeans& o = info.eftr_PaymentMeansArr.first();
    w.ac(u"cac:PaymentMeans"_s);
    w.metin(u"cbc:PaymentMeansCode"_s, o.PaymentMeansCode);
    w.metin(u"cbc:PaymentChannelCode"_s, o.PaymentChannelCode);
    w.ac(u"cac:PayeeFinancialAccount"_s);
    w.metin(u"cbc:ID"_s, o.PayeeFinancialAccount_ID);
    w.metin(u"cbc:CurrencyCode"_s, o.PayeeFinancialAccount_CurrencyCode);
    w.kapat();
    w.kapat();
    // A full "yyyy-MM-dd" has 10 characters; an empty or stub value under 5 characters writes no
    // payment terms.
    if (info.eftr_PaymentDueDate.size() >= 5) {
        w.ac(u"cac:PaymentTerms"_s);
        w.metin(u"cbc:PaymentDueDate"_s, info.eftr_PaymentDueDate);
        w.kapat();
    }
}

// Called only for a currency other than TRY. The rate has the same 4 decimals as in the rate note,
// so the two agree.
void fnk_UBL_DovizKuru(TUblYazici& w, const ttEFaturaUBLInfo& info)
{
    w.ac(u"cac:PricingExchangeRate"_s);
    w.metin(u"cbc:SourceCurrencyCode"_s, info.eftr_PBK);
    w.metin(u"cbc:TargetCurrencyCode"_s, info.eftr_dovizInfo.TargetCurrencyCode);
    w.metin(u"cbc:CalculationRate"_s, fnk_UBLSayi(4, info.eftr_dovizInfo.CalculationRate));
    w.kapat();
}

// One tax total of the given lists, taken in order: a single amount, the subtotals one after another.
void fnk_UBL_Vergi(
    TUblYazici& w, const QString& eleman, const QList<const arrEFtrVergiList*>& listeler, const QString& pbk)
{
    // Three taxes of 10.004 are each written as 10.00 and the total as 30.00; summing the raw
    // amounts would give 30.012, written as 30.01, and the subtotals would no longer add up to it.
    double toplam = 0;
    bool bos = true;
    for (const arrEFtrVergiList* liste : listeler) {
        for (const ttEFtrVergiInfo& v : *liste) // the subtotals as written, so that they add up to it
            toplam += fnk_UBLSayi(2, v.ev_TaxAmount).toDouble();
        // Emptiness is judged by the entries and not by the sum, so a lone VAT subtotal at 0 %
        // still produces its tax total.
        bos = bos && liste->isEmpty();
    }
    if (bos)
        return;
    w.ac(eleman);
    tutarYaz_EFaturaUBLCreate(w, u"cbc:TaxAmount"_s, 2, toplam, pbk);
    for (const arrEFtrVergiList* liste : listeler) {
        for (const ttEFtrVergiInfo& v : *liste) {
            w.ac(u"cac:TaxSubtotal"_s);
            // The base may carry more decimals than the tax, which is written with 2 like the
            // total above it.
            tutarYaz_EFaturaUBLCreate(w, u"cbc:TaxableAmount"_s, kUblTutarOndalik, v.ev_TaxableAmount, pbk);
            tutarYaz_EFaturaUBLCreate(w, u"cbc:TaxAmount"_s, 2, v.ev_TaxAmount, pbk);
            w.metin(u"cbc:Percent"_s, fnk_UBLSayi(kUblTutarOndalik, v.ev_Percent));
            w.ac(u"cac:TaxCategory"_s);
            // The schema wants the exemption code and reason ahead of cac:TaxScheme within the
            // category.
            if (kdvIstisnali_EFaturaUBLCreate(v)) {
                w.metin(u"cbc:TaxExemptionReasonCode"_s, v.ev_TaxExemptionReasonCode);
                w.metin(u"cbc:TaxExemptionReason"_s, v.ev_TaxExemptionReason);
            }
            w.ac(u"cac:TaxScheme"_s);
            w.metin(u"cbc:Name"_s, v.ev_Name);
            w.metin(u"cbc:TaxTypeCode"_s, v.ev_TaxTypeCode);
            w.kapat();
            w.kapat();
            w.kapat();
        }
    }
    w.kapat();
}

// VAT and additional taxes in one cac:TaxTotal, then the withholding.
void vergilerYaz_EFaturaUBLCreate(TUblYazici& w, const arrEFtrVergiList& kdv, const arrEFtrVergiList& diger,
    const arrEFtrVergiList& tevkifat, const QString& pbk)
{
    // With VAT of 20.00 and an additional tax of 7.50 this writes one total of 27.50 holding two
    // subtotals. The withholding stays out of that sum and gets its own element, or none when its
    // list is empty.
    fnk_UBL_Vergi(w, u"cac:TaxTotal"_s, { &kdv, &diger }, pbk);
    fnk_UBL_Vergi(w, u"cac:WithholdingTaxTotal"_s, { &tevkifat }, pbk);
}

// The totals are written as gathered and nothing is recomputed here, so their agreement with the
// lines rests on the gathering.
void fnk_UBL_AltToplam(TUblYazici& w, const ttEFaturaUBLInfo& info)
{
    const ttEftrAltToplam& t = info.eftr_AltToplam;
    w.ac(u"cac:LegalMonetaryTotal"_s);
    tutarYaz_EFaturaUBLCreate(w, u"cbc:LineExtensionAmount"_s, 2, t.at_LineExtensionAmount, info.eftr_PBK);
    tutarYaz_EFaturaUBLCreate(w, u"cbc:TaxExclusiveAmount"_s, 2, t.at_TaxExclusiveAmount, info.eftr_PBK);
    tutarYaz_EFaturaUBLCreate(w, u"cbc:TaxInclusiveAmount"_s, 2, t.at_TaxInclusiveAmount, info.eftr_PBK);
    tutarYaz_EFaturaUBLCreate(w, u"cbc:AllowanceTotalAmount"_s, 2, t.at_AllowanceTotalAmount, info.eftr_PBK);
    tutarYaz_EFaturaUBLCreate(w, u"cbc:PayableAmount"_s, 2, t.at_PayableAmount, info.eftr_PBK);
    w.kapat();
}

// Writes the lines in list order. The amounts come ready from the gathering, and the line amount
// already has the discount taken off.
void fnk_UBL_Kalemler(TUblYazici& w, const ttEFaturaUBLInfo& info)
{
    const QString& pbk = info.eftr_PBK;
    int n = 0;
    for (const ttEFtrKalemInfo& k : info.eftr_KalemList) {
        w.ac(u"cac:InvoiceLine"_s);
        w.metin(u"cbc:ID"_s, QString::number(++n));
        w.metin(u"cbc:InvoicedQuantity"_s, fnk_UBLSayi(kUblMiktarOndalik, k.eftr_Miktar), u"unitCode"_s, k.eftr_BirimKodu);
        tutarYaz_EFaturaUBLCreate(w, u"cbc:LineExtensionAmount"_s, kUblTutarOndalik, k.eftr_TopFiyat, pbk);
        const ttIskontoInfo& isk = k.eftr_iskontolar;
        // A line without discount gets no allowance element. For a discount of 100 on a base of
        // 300 the factor is written as 0.333333, the amount as 100, and the line amount above is
        // 200. The factor is rounded, so cbc:Amount is the exact figure.
        if (isk.isk_Amount != 0) {
            w.ac(u"cac:AllowanceCharge"_s);
            w.metin(u"cbc:ChargeIndicator"_s, u"false"_s);
            w.metin(u"cbc:MultiplierFactorNumeric"_s, fnk_UBLSayi(6, isk.isk_MultiplierFactorNumeric));
            tutarYaz_EFaturaUBLCreate(w, u"cbc:Amount"_s, kUblTutarOndalik, isk.isk_Amount, pbk);
            tutarYaz_EFaturaUBLCreate(w, u"cbc:BaseAmount"_s, kUblTutarOndalik, isk.isk_BaseAmount, pbk);
            w.kapat();
        }
        vergilerYaz_EFaturaUBLCreate(w, k.eftr_KalemVergiArr, k.eftr_DigerKalemVergiArr, k.eftr_KalemTevkifatArr, pbk);
        w.ac(u"cac:Item"_s);
        w.metin(u"cbc:Name"_s, k.eftr_StokAdi);
        w.metin(u"cbc:BrandName"_s, QString());
        w.metin(u"cbc:ModelName"_s, QString());
        // Stock code and barcode are optional; skipping the whole element avoids an identification
        // with an empty ID.
        if (!k.eftr_stokKodu.isEmpty()) {
            w.ac(u"cac:SellersItemIdentification"_s);
            w.metin(u"cbc:ID"_s, k.eftr_stokKodu);
            w.kapat();
        }
        if (!k.eftr_barkod.isEmpty()) {
            w.ac(u"cac:ManufacturersItemIdentification"_s);
            w.metin(u"cbc:ID"_s, k.eftr_barkod);
            w.kapat();
        }
        w.kapat();
        w.ac(u"cac:Price"_s);
        // The gathering matches quantity × price, as written, to the line amount, so changing the
        // decimals here or for the quantity must go together with a change there.
        tutarYaz_EFaturaUBLCreate(w, u"cbc:PriceAmount"_s, kUblMiktarOndalik, k.eftr_BFiyat, pbk);
        w.kapat();
        w.kapat();
    }
}

// An empty path, a file that cannot be opened and an empty file all give an empty array, which the
// caller takes as having no stylesheet.
QByteArray dosyaOku_EFaturaUBLCreate(const QString& yol)
{
    QFile f(yol);
    if (yol.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

QByteArray fnk_EFaturaXml(const ttEFaturaUBLInfo& info, bool onizleme, bool hamXml, const QString& onizlemeXslt)
{
    // The ETTN names the file: nothing is written for one that is not a UUID.
    if (!fnk_UblEttnGecerli(info.eftr_ETTN))
        throw TUblHatasi(u"Faturanın ETTN numarası geçersiz: "_s + info.eftr_ETTN);
    // Every check comes before the writer is created, so a refused invoice yields an exception and
    // never a partial document.
    belgeDenetle_EFaturaUBLCreate(info);
    const TUblTaraf gonderen = tarafBilgisi_EFaturaUBLCreate(info.eftr_gonderenInfo);
    const TUblTaraf alici = tarafBilgisi_EFaturaUBLCreate(info.eftr_aliciInfo);
    fnk_UblTarafDenetle(gonderen);
    fnk_UblTarafDenetle(alici);
    const QString& pbk = info.eftr_PBK;

    // The stylesheet instruction has to stand before the root element. If the file is missing, the
    // preview is written without it and no error is raised.
    TUblYazici w;
    if (onizleme && !hamXml && QFileInfo::exists(onizlemeXslt))
        w.stilTalimati(onizlemeXslt);
    const QString fatura = fnk_UblIsimAlani(u"UblFatura"_s);
    // Declares the prefixes that the element names below use. The root stays open until the last
    // kapat, so everything in between becomes its child.
    w.kokAc(u"Invoice"_s,
        { { u"xmlns"_s, fatura }, { u"xsi:schemaLocation"_s, fatura + u" UBL-Invoice-2.1.xsd"_s },
            { u"xmlns:ds"_s, fnk_UblIsimAlani(u"XmlImza"_s) }, { u"xmlns:ext"_s, fnk_UblIsimAlani(u"UblExt"_s) },
            { u"xmlns:xsi"_s, fnk_UblIsimAlani(u"XmlSemaOrnegi"_s) },
            { u"xmlns:xades"_s, fnk_UblIsimAlani(u"Xades"_s) }, { u"xmlns:cac"_s, fnk_UblIsimAlani(u"UblCac"_s) },
            { u"xmlns:cbc"_s, fnk_UblIsimAlani(u"UblCbc"_s) }, { u"xmlns:n4"_s, fnk_UblIsimAlani(u"YerTutucu"_s) } });
    fnk_UblUzantiYaz(w);
    w.metin(u"cbc:UBLVersionID"_s, u"2.1"_s);
    w.metin(u"cbc:CustomizationID"_s, u"TR1.2.1"_s);
    w.metin(u"cbc:ProfileID"_s, info.eftr_ProfileID);
    // A placeholder stands here in place of eftr_faturano.
    w.metin(u"cbc:ID"_s, kUblYerTutucuNo);
    w.metin(u"cbc:CopyIndicator"_s, u"false"_s);
    w.metin(u"cbc:UUID"_s, info.eftr_ETTN);
    w.metin(u"cbc:IssueDate"_s, info.eftr_tarih);
    w.metin(u"cbc:IssueTime"_s, info.eftr_saat);
    w.metin(u"cbc:InvoiceTypeCode"_s, info.eftr_InvoiceTypeCode);
    // The amount in words is the first note. A foreign-currency invoice then gets its rate, for
    // example "DÖVİZ KURU : 1USD=34.1234 TRY", followed by the gathered notes and the despatch
    // remark.
    w.metin(u"cbc:Note"_s, info.eftr_TutarYaziIle);
    if (pbk != kTry_EFaturaUBLCreate)
        w.metin(u"cbc:Note"_s,
            u"DÖVİZ KURU : 1"_s + pbk + u'=' + fnk_UBLSayi(4, info.eftr_dovizInfo.CalculationRate) + u" TRY"_s);
    for (const QString& not_ : info.eftr_Notlar)
        w.metin(u"cbc:Note"_s, not_);
    if (info.eftr_IrsaliyeYerineGecer)
        w.metin(u"cbc:Note"_s, u"* İrsaliye Yerine Geçer"_s);
    w.metin(u"cbc:DocumentCurrencyCode"_s, pbk);
    w.metin(u"cbc:LineCountNumeric"_s, QString::number(info.eftr_LineCountNumeric));
    fnk_UBL_IadeReferans(w, info);
    fnk_UBL_IrsaliyeReferans(w, info.eftr_irsaliyeListArr);
    if (!onizleme) {
        // An unreadable stylesheet does not stop the invoice; it is then written without an
        // embedded one.
        const QByteArray xslt = dosyaOku_EFaturaUBLCreate(info.eftr_XLST_FileName);
        if (!xslt.isEmpty())
            fnk_UBL_XSLTEkle(w, info, xslt);
    }
    // GİB's schema asks for the signatory block; the integrator signs the document.
    fnk_UblImzaYaz(w, gonderen);
    fnk_UblTarafYaz(w, u"cac:AccountingSupplierParty"_s, gonderen);
    fnk_UblTarafYaz(w, u"cac:AccountingCustomerParty"_s, alici);
    fnk_UBL_Odeme(w, info);
    // The document-level allowance has only an amount, with no factor or base, and is left out
    // when there is no discount.
    if (info.eftr_ToplamIskonto != 0) {
        w.ac(u"cac:AllowanceCharge"_s);
        w.metin(u"cbc:ChargeIndicator"_s, u"false"_s);
        tutarYaz_EFaturaUBLCreate(w, u"cbc:Amount"_s, kUblTutarOndalik, info.eftr_ToplamIskonto, pbk);
        w.kapat();
    }
    if (pbk != kTry_EFaturaUBLCreate)
        fnk_UBL_DovizKuru(w, info);
    // The document's own subtotals go through the same routine as the lines' subtotals, so both
    // are rounded and grouped alike.
    vergilerYaz_EFaturaUBLCreate(
        w, info.eftr_VergiListArr, info.eftr_DigerVergiListArr, info.eftr_TevkifatListArr, pbk);
    fnk_UBL_AltToplam(w, info);
    fnk_UBL_Kalemler(w, info);
    w.kapat();
    return w.bitir();
}

QString fnk_EFaturaDosyaYaz(const ttEFaturaUBLInfo& info, bool onizleme, bool hamXml)
{
    // The document is complete in memory before the path is touched, so an error in checking or
    // writing it leaves an older file as it was.
    const QByteArray xml
        = fnk_EFaturaXml(info, onizleme, hamXml, AktifDizin.dir_Skin + u"e-fatura/efatura-temp.xslt"_s);
    // The name depends on the ETTN alone: a preview and a document to send share one path, and the
    // later one replaces the earlier.
    const QString yol = AktifDizin.dir_userDataSirket_temp + info.eftr_ETTN + u".xml"_s;
    fnk_UblDosyaKaydet(yol, xml);
    return yol;
}

// The gathering takes the invoice id from the record, while the two display options are used only
// here, for the writing.
QString fnk_EFatura(const ttEftrGonderInfo& vEFtrGonderInfo)
{
    return fnk_EFaturaDosyaYaz(
        fnk_EFaturaBilgiTopla(vEFtrGonderInfo), vEFtrGonderInfo.vOnizleme, vEFtrGonderInfo.vSafXMLGoster);
}
