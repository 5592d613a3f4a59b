<?xml version="1.0" encoding="UTF-8"?>
<!-- Shows a UBL-TR invoice as an A4 page in Turkish. It travels inside the invoice it shows (the
     receiver's viewer renders it), so it imports nothing; the preview (efatura-temp.xslt) imports
     it and only adds its mark. Plain tables and a little CSS: the program's own browser renders
     it as well as a web browser does.
     Elements are matched by their local names (unique within a UBL invoice), so the sheet
     declares none of the document's namespaces. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:decimal-format name="tr" decimal-separator="," grouping-separator="." NaN=""/>

  <xsl:variable name="pb" select="/*[local-name()='Invoice']/*[local-name()='DocumentCurrencyCode']"/>

  <!-- The preview puts its mark here. -->
  <xsl:template name="onizlemeIsareti"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Fatura <xsl:value-of select="*[local-name()='Invoice']/*[local-name()='ID']"/></title>
        <style type="text/css">
          body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 9pt; color: #000000; }
          .sayfa { width: 190mm; margin: 0 auto; }
          .baslik { font-size: 16pt; font-weight: bold; }
          .etiket { font-weight: bold; white-space: nowrap; }
          .ara { font-weight: bold; font-size: 10pt; border-bottom: 1px solid #808080; }
          .kalemler th { background-color: #e6e6e6; font-weight: bold; }
          .sayi { text-align: right; white-space: nowrap; }
          .odenecek td { font-weight: bold; background-color: #e6e6e6; }
          .onizleme { color: #c00000; font-size: 14pt; font-weight: bold; text-align: center; border: 2px solid #c00000; }
        </style>
      </head>
      <body>
        <div class="sayfa">
          <xsl:call-template name="onizlemeIsareti"/>
          <xsl:apply-templates select="*[local-name()='Invoice']"/>
        </div>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="*[local-name()='Invoice']">
    <table width="100%" cellspacing="0" cellpadding="4">
      <tr>
        <td width="55%" valign="top">
          <xsl:apply-templates select="*[local-name()='AccountingSupplierParty']/*[local-name()='Party']"/>
        </td>
        <td width="45%" valign="top" align="right">
          <span class="baslik">
            <xsl:choose>
              <xsl:when test="*[local-name()='ProfileID'] = 'EARSIVFATURA'">e-Arşiv Fatura</xsl:when>
              <xsl:otherwise>e-Fatura</xsl:otherwise>
            </xsl:choose>
          </span>
        </td>
      </tr>
      <tr>
        <td valign="top">
          <div class="ara">SAYIN</div>
          <xsl:apply-templates select="*[local-name()='AccountingCustomerParty']/*[local-name()='Party']"/>
        </td>
        <td valign="top">
          <table cellspacing="0" cellpadding="2" border="1" width="100%" style="border-collapse: collapse;">
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">ETTN</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='UUID']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Senaryo</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='ProfileID']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Fatura Tipi</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='InvoiceTypeCode']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Fatura No</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='ID']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Fatura Tarihi</xsl:with-param>
              <xsl:with-param name="deger">
                <xsl:call-template name="tarih"><xsl:with-param name="deger" select="*[local-name()='IssueDate']"/></xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Fatura Saati</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='IssueTime']"/>
            </xsl:call-template>
            <xsl:for-each select="*[local-name()='DespatchDocumentReference']">
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">İrsaliye No / Tarihi</xsl:with-param>
                <xsl:with-param name="deger">
                  <xsl:value-of select="*[local-name()='ID']"/>
                  <xsl:text> / </xsl:text>
                  <xsl:call-template name="tarih"><xsl:with-param name="deger" select="*[local-name()='IssueDate']"/></xsl:call-template>
                </xsl:with-param>
              </xsl:call-template>
            </xsl:for-each>
          </table>
        </td>
      </tr>
    </table>
    <br/>
    <table class="kalemler" width="100%" cellspacing="0" cellpadding="3" border="1" style="border-collapse: collapse;">
      <tr>
        <th>Sıra No</th>
        <th>Mal / Hizmet</th>
        <th>Miktar</th>
        <th>Birim Fiyat</th>
        <th>İskonto</th>
        <th>KDV Oranı</th>
        <th>KDV Tutarı</th>
        <th>Diğer Vergiler</th>
        <th>Mal / Hizmet Tutarı</th>
      </tr>
      <xsl:apply-templates select="*[local-name()='InvoiceLine']"/>
    </table>
    <br/>
    <table width="100%" cellspacing="0" cellpadding="0">
      <tr>
        <td width="50%" valign="top">
          <xsl:call-template name="notlar"/>
          <xsl:call-template name="odeme"/>
        </td>
        <td width="50%" valign="top" align="right">
          <xsl:apply-templates select="*[local-name()='LegalMonetaryTotal']"/>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template match="*[local-name()='InvoiceLine']">
    <xsl:variable name="kdv" select="*[local-name()='TaxTotal']/*[local-name()='TaxSubtotal'][*[local-name()='TaxCategory']/*[local-name()='TaxScheme']/*[local-name()='TaxTypeCode'] = '0015']"/>
    <tr>
      <td class="sayi"><xsl:value-of select="*[local-name()='ID']"/></td>
      <td><xsl:value-of select="*[local-name()='Item']/*[local-name()='Name']"/></td>
      <td class="sayi">
        <xsl:call-template name="miktar"><xsl:with-param name="miktar" select="*[local-name()='InvoicedQuantity']"/></xsl:call-template>
      </td>
      <td class="sayi">
        <xsl:call-template name="tutar"><xsl:with-param name="tutar" select="*[local-name()='Price']/*[local-name()='PriceAmount']"/></xsl:call-template>
      </td>
      <td class="sayi">
        <xsl:for-each select="*[local-name()='AllowanceCharge'][*[local-name()='ChargeIndicator'] = 'false']">
          <xsl:if test="number(*[local-name()='MultiplierFactorNumeric']) > 0">
            <xsl:text>%</xsl:text>
            <xsl:value-of select="format-number(*[local-name()='MultiplierFactorNumeric'] * 100, '#.##0,##', 'tr')"/>
            <br/>
          </xsl:if>
          <xsl:call-template name="tutar"><xsl:with-param name="tutar" select="*[local-name()='Amount']"/></xsl:call-template>
        </xsl:for-each>
      </td>
      <td class="sayi">
        <xsl:for-each select="$kdv">%<xsl:value-of select="format-number(*[local-name()='Percent'], '#.##0,##', 'tr')"/></xsl:for-each>
      </td>
      <td class="sayi">
        <xsl:for-each select="$kdv">
          <xsl:call-template name="tutar"><xsl:with-param name="tutar" select="*[local-name()='TaxAmount']"/></xsl:call-template>
        </xsl:for-each>
      </td>
      <td class="sayi">
        <xsl:for-each select="*[local-name()='TaxTotal']/*[local-name()='TaxSubtotal'][not(*[local-name()='TaxCategory']/*[local-name()='TaxScheme']/*[local-name()='TaxTypeCode'] = '0015')] | *[local-name()='WithholdingTaxTotal']/*[local-name()='TaxSubtotal']">
          <xsl:call-template name="vergiAdi"/>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="tutar"><xsl:with-param name="tutar" select="*[local-name()='TaxAmount']"/></xsl:call-template>
          <br/>
        </xsl:for-each>
      </td>
      <td class="sayi">
        <xsl:call-template name="tutar"><xsl:with-param name="tutar" select="*[local-name()='LineExtensionAmount']"/></xsl:call-template>
      </td>
    </tr>
  </xsl:template>

  <xsl:template match="*[local-name()='LegalMonetaryTotal']">
    <table cellspacing="0" cellpadding="3" border="1" style="border-collapse: collapse;">
      <xsl:call-template name="toplamSatiri">
        <xsl:with-param name="etiket">Mal / Hizmet Toplam Tutarı</xsl:with-param>
        <xsl:with-param name="tutar" select="*[local-name()='LineExtensionAmount']"/>
      </xsl:call-template>
      <xsl:call-template name="toplamSatiri">
        <xsl:with-param name="etiket">Toplam İskonto</xsl:with-param>
        <xsl:with-param name="tutar" select="*[local-name()='AllowanceTotalAmount']"/>
      </xsl:call-template>
      <xsl:call-template name="toplamSatiri">
        <xsl:with-param name="etiket">Vergi Matrahı</xsl:with-param>
        <xsl:with-param name="tutar" select="*[local-name()='TaxExclusiveAmount']"/>
      </xsl:call-template>
      <xsl:for-each select="../*[local-name()='TaxTotal']/*[local-name()='TaxSubtotal']">
        <xsl:call-template name="toplamSatiri">
          <xsl:with-param name="etiket">
            <xsl:text>Hesaplanan </xsl:text>
            <xsl:call-template name="vergiAdi"/>
          </xsl:with-param>
          <xsl:with-param name="tutar" select="*[local-name()='TaxAmount']"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="../*[local-name()='WithholdingTaxTotal']/*[local-name()='TaxSubtotal']">
        <xsl:call-template name="toplamSatiri">
          <xsl:with-param name="etiket">
            <xsl:text>Tevkifat </xsl:text>
            <xsl:call-template name="vergiAdi"/>
          </xsl:with-param>
          <xsl:with-param name="tutar" select="*[local-name()='TaxAmount']"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:call-template name="toplamSatiri">
        <xsl:with-param name="etiket">Vergiler Dahil Toplam Tutar</xsl:with-param>
        <xsl:with-param name="tutar" select="*[local-name()='TaxInclusiveAmount']"/>
      </xsl:call-template>
      <tr class="odenecek">
        <td class="etiket">Ödenecek Tutar</td>
        <td class="sayi">
          <xsl:call-template name="tutar"><xsl:with-param name="tutar" select="*[local-name()='PayableAmount']"/></xsl:call-template>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template name="toplamSatiri">
    <xsl:param name="etiket"/>
    <xsl:param name="tutar"/>
    <tr>
      <td class="etiket"><xsl:value-of select="$etiket"/></td>
      <td class="sayi"><xsl:call-template name="tutar"><xsl:with-param name="tutar" select="$tutar"/></xsl:call-template></td>
    </tr>
  </xsl:template>

  <xsl:template name="notlar">
    <xsl:if test="*[local-name()='Note'][normalize-space(.) != '']">
      <div class="ara">Notlar</div>
      <xsl:for-each select="*[local-name()='Note'][normalize-space(.) != '']">
        <div><xsl:value-of select="."/></div>
      </xsl:for-each>
      <br/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="odeme">
    <xsl:if test="*[local-name()='PaymentMeans'] or *[local-name()='PaymentTerms']">
      <div class="ara">Ödeme Bilgileri</div>
      <table cellspacing="0" cellpadding="2">
        <xsl:for-each select="*[local-name()='PaymentMeans']">
          <xsl:call-template name="bilgiSatiri">
            <xsl:with-param name="etiket">Ödeme Şekli</xsl:with-param>
            <xsl:with-param name="deger">
              <xsl:call-template name="odemeSekli"><xsl:with-param name="kod" select="*[local-name()='PaymentMeansCode']"/></xsl:call-template>
            </xsl:with-param>
          </xsl:call-template>
          <xsl:call-template name="bilgiSatiri">
            <xsl:with-param name="etiket">Ödeme Kanalı</xsl:with-param>
            <xsl:with-param name="deger" select="*[local-name()='PaymentChannelCode']"/>
          </xsl:call-template>
          <xsl:call-template name="bilgiSatiri">
            <xsl:with-param name="etiket">Hesap (IBAN)</xsl:with-param>
            <xsl:with-param name="deger" select="*[local-name()='PayeeFinancialAccount']/*[local-name()='ID']"/>
          </xsl:call-template>
          <xsl:call-template name="bilgiSatiri">
            <xsl:with-param name="etiket">Hesap Para Birimi</xsl:with-param>
            <xsl:with-param name="deger" select="*[local-name()='PayeeFinancialAccount']/*[local-name()='CurrencyCode']"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:for-each select="*[local-name()='PaymentTerms']">
          <xsl:call-template name="bilgiSatiri">
            <xsl:with-param name="etiket">Son Ödeme Tarihi</xsl:with-param>
            <xsl:with-param name="deger">
              <xsl:call-template name="tarih"><xsl:with-param name="deger" select="*[local-name()='PaymentDueDate']"/></xsl:call-template>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- UN/CEFACT payment means codes in use in Turkey. -->
  <xsl:template name="odemeSekli">
    <xsl:param name="kod"/>
    <xsl:choose>
      <xsl:when test="$kod = '1'">Muhtelif</xsl:when>
      <xsl:when test="$kod = '10'">Nakit</xsl:when>
      <xsl:when test="$kod = '20'">Çek</xsl:when>
      <xsl:when test="$kod = '23'">Banka Çeki</xsl:when>
      <xsl:when test="$kod = '42'">Banka Hesabına Havale</xsl:when>
      <xsl:when test="$kod = '48'">Kredi Kartı / Banka Kartı</xsl:when>
      <xsl:when test="$kod = '49'">Otomatik Ödeme</xsl:when>
      <xsl:when test="$kod = '60'">Senet</xsl:when>
      <xsl:when test="$kod = 'ZZZ'">Diğer</xsl:when>
      <xsl:otherwise><xsl:value-of select="$kod"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A party: its title or the person's name, address, contact, tax office and numbers. -->
  <xsl:template match="*[local-name()='Party'] | *[local-name()='CarrierParty']">
    <div class="etiket">
      <xsl:choose>
        <xsl:when test="normalize-space(*[local-name()='PartyName']/*[local-name()='Name']) != ''"><xsl:value-of select="*[local-name()='PartyName']/*[local-name()='Name']"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="*[local-name()='Person']/*[local-name()='FirstName']"/>
          <xsl:text> </xsl:text>
          <xsl:value-of select="*[local-name()='Person']/*[local-name()='FamilyName']"/>
        </xsl:otherwise>
      </xsl:choose>
    </div>
    <xsl:for-each select="*[local-name()='PostalAddress']">
      <xsl:call-template name="adres"/>
    </xsl:for-each>
    <xsl:if test="normalize-space(*[local-name()='Contact']/*[local-name()='Telephone']) != ''">
      <div>Tel: <xsl:value-of select="*[local-name()='Contact']/*[local-name()='Telephone']"/></div>
    </xsl:if>
    <xsl:if test="normalize-space(*[local-name()='Contact']/*[local-name()='ElectronicMail']) != ''">
      <div>E-Posta: <xsl:value-of select="*[local-name()='Contact']/*[local-name()='ElectronicMail']"/></div>
    </xsl:if>
    <xsl:if test="normalize-space(*[local-name()='PartyTaxScheme']/*[local-name()='TaxScheme']/*[local-name()='Name']) != ''">
      <div>Vergi Dairesi: <xsl:value-of select="*[local-name()='PartyTaxScheme']/*[local-name()='TaxScheme']/*[local-name()='Name']"/></div>
    </xsl:if>
    <xsl:for-each select="*[local-name()='PartyIdentification']/*[local-name()='ID'][normalize-space(.) != '']">
      <div>
        <xsl:choose>
          <xsl:when test="@schemeID = 'MERSISNO'">MERSİS No</xsl:when>
          <xsl:when test="@schemeID = 'TICARETSICILNO'">Ticaret Sicil No</xsl:when>
          <xsl:otherwise><xsl:value-of select="@schemeID"/></xsl:otherwise>
        </xsl:choose>
        <xsl:text>: </xsl:text>
        <xsl:value-of select="."/>
      </div>
    </xsl:for-each>
  </xsl:template>

  <!-- "KDV (%20)", "ÖTV (%25)": the tax's name and rate. -->
  <xsl:template name="vergiAdi">
    <xsl:choose>
      <xsl:when test="normalize-space(*[local-name()='TaxCategory']/*[local-name()='TaxScheme']/*[local-name()='Name']) != ''">
        <xsl:value-of select="*[local-name()='TaxCategory']/*[local-name()='TaxScheme']/*[local-name()='Name']"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="*[local-name()='TaxCategory']/*[local-name()='TaxScheme']/*[local-name()='TaxTypeCode']"/></xsl:otherwise>
    </xsl:choose>
    <xsl:if test="string(*[local-name()='Percent']) != ''">
      <xsl:text> (%</xsl:text>
      <xsl:value-of select="format-number(*[local-name()='Percent'], '#.##0,##', 'tr')"/>
      <xsl:text>)</xsl:text>
    </xsl:if>
  </xsl:template>

  <!-- The address element in context, on two lines. -->
  <xsl:template name="adres">
    <div>
      <xsl:value-of select="normalize-space(concat(*[local-name()='StreetName'], ' ', *[local-name()='BuildingName'], ' ', *[local-name()='BuildingNumber']))"/>
    </div>
    <div>
      <xsl:value-of select="normalize-space(concat(*[local-name()='PostalZone'], ' ', *[local-name()='CitySubdivisionName']))"/>
      <xsl:if test="normalize-space(*[local-name()='CitySubdivisionName']) != '' and normalize-space(*[local-name()='CityName']) != ''"> / </xsl:if>
      <xsl:value-of select="*[local-name()='CityName']"/>
      <xsl:if test="normalize-space(*[local-name()='Country']/*[local-name()='Name']) != ''">
        <xsl:text> - </xsl:text>
        <xsl:value-of select="*[local-name()='Country']/*[local-name()='Name']"/>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template name="bilgiSatiri">
    <xsl:param name="etiket"/>
    <xsl:param name="deger"/>
    <xsl:if test="normalize-space($deger) != ''">
      <tr>
        <td class="etiket"><xsl:value-of select="$etiket"/></td>
        <td><xsl:value-of select="$deger"/></td>
      </tr>
    </xsl:if>
  </xsl:template>

  <!-- 1234.5 with currencyID "TRY" as "1.234,50 TRY". -->
  <xsl:template name="tutar">
    <xsl:param name="tutar"/>
    <xsl:if test="normalize-space($tutar) != ''">
      <xsl:value-of select="format-number($tutar, '#.##0,00', 'tr')"/>
      <xsl:text> </xsl:text>
      <xsl:choose>
        <xsl:when test="$tutar/@currencyID"><xsl:value-of select="$tutar/@currencyID"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$pb"/></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- A quantity with its unit's Turkish name. -->
  <xsl:template name="miktar">
    <xsl:param name="miktar"/>
    <xsl:value-of select="format-number($miktar, '#.##0,###', 'tr')"/>
    <xsl:text> </xsl:text>
    <xsl:call-template name="birim"><xsl:with-param name="kod" select="$miktar/@unitCode"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="birim">
    <xsl:param name="kod"/>
    <xsl:choose>
      <xsl:when test="$kod = 'C62' or $kod = 'NIU' or $kod = 'H87'">Adet</xsl:when>
      <xsl:when test="$kod = 'KGM'">Kg</xsl:when>
      <xsl:when test="$kod = 'GRM'">Gram</xsl:when>
      <xsl:when test="$kod = 'TNE'">Ton</xsl:when>
      <xsl:when test="$kod = 'LTR'">Litre</xsl:when>
      <xsl:when test="$kod = 'MTR'">Metre</xsl:when>
      <xsl:when test="$kod = 'MTK'">m²</xsl:when>
      <xsl:when test="$kod = 'MTQ'">m³</xsl:when>
      <xsl:when test="$kod = 'BX'">Kutu</xsl:when>
      <xsl:when test="$kod = 'PA'">Paket</xsl:when>
      <xsl:when test="$kod = 'PR'">Çift</xsl:when>
      <xsl:when test="$kod = 'SET'">Set</xsl:when>
      <xsl:when test="$kod = 'KWH'">kWh</xsl:when>
      <xsl:when test="$kod = 'HUR'">Saat</xsl:when>
      <xsl:when test="$kod = 'DAY'">Gün</xsl:when>
      <xsl:when test="$kod = 'MON'">Ay</xsl:when>
      <xsl:otherwise><xsl:value-of select="$kod"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "2025-03-14" as "14.03.2025". -->
  <xsl:template name="tarih">
    <xsl:param name="deger"/>
    <xsl:if test="string-length($deger) >= 10">
      <xsl:value-of select="concat(substring($deger, 9, 2), '.', substring($deger, 6, 2), '.', substring($deger, 1, 4))"/>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
