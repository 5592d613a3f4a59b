<?xml version="1.0" encoding="UTF-8"?>
<!-- Shows a UBL-TR despatch advice as an A4 page in Turkish. It travels inside the document it
     shows, so it imports nothing; the preview (eirsaliye-temp.xslt) imports it and only adds its
     mark. Plain tables and a little CSS: the program's own browser renders it as well as a web
     browser does. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:desp="urn:oasis:names:specification:ubl:schema:xsd:DespatchAdvice-2"
                xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
                xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"
                exclude-result-prefixes="desp cac cbc">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:decimal-format name="tr" decimal-separator="," grouping-separator="." NaN=""/>

  <xsl:variable name="pb" select="'TRY'"/>
  <xsl:variable name="tutarli" select="/desp:DespatchAdvice/cac:DespatchLine/cac:Shipment/cac:GoodsItem/cac:InvoiceLine"/>

  <!-- The preview puts its mark here. -->
  <xsl:template name="onizlemeIsareti"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>İrsaliye <xsl:value-of select="desp:DespatchAdvice/cbc:ID"/></title>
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
          <xsl:apply-templates select="desp:DespatchAdvice"/>
        </div>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="desp:DespatchAdvice">
    <table width="100%" cellspacing="0" cellpadding="4">
      <tr>
        <td width="55%" valign="top">
          <xsl:apply-templates select="cac:DespatchSupplierParty/cac:Party"/>
        </td>
        <td width="45%" valign="top" align="right">
          <span class="baslik">e-İrsaliye</span>
        </td>
      </tr>
      <tr>
        <td valign="top">
          <div class="ara">SAYIN</div>
          <xsl:apply-templates select="cac:DeliveryCustomerParty/cac:Party"/>
        </td>
        <td valign="top">
          <table cellspacing="0" cellpadding="2" border="1" width="100%" style="border-collapse: collapse;">
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">ETTN</xsl:with-param>
              <xsl:with-param name="deger" select="cbc:UUID"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Senaryo</xsl:with-param>
              <xsl:with-param name="deger" select="cbc:ProfileID"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye Tipi</xsl:with-param>
              <xsl:with-param name="deger" select="cbc:DespatchAdviceTypeCode"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye No</xsl:with-param>
              <xsl:with-param name="deger" select="cbc:ID"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye Tarihi</xsl:with-param>
              <xsl:with-param name="deger">
                <xsl:call-template name="tarih"><xsl:with-param name="deger" select="cbc:IssueDate"/></xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye Saati</xsl:with-param>
              <xsl:with-param name="deger" select="cbc:IssueTime"/>
            </xsl:call-template>
            <xsl:for-each select="cac:Shipment/cac:Delivery/cac:Despatch">
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">Fiili Sevk Tarihi</xsl:with-param>
                <xsl:with-param name="deger">
                  <xsl:call-template name="tarih"><xsl:with-param name="deger" select="cbc:ActualDespatchDate"/></xsl:call-template>
                  <xsl:text> </xsl:text>
                  <xsl:value-of select="cbc:ActualDespatchTime"/>
                </xsl:with-param>
              </xsl:call-template>
            </xsl:for-each>
          </table>
        </td>
      </tr>
    </table>
    <br/>
    <xsl:apply-templates select="cac:Shipment"/>
    <br/>
    <table class="kalemler" width="100%" cellspacing="0" cellpadding="3" border="1" style="border-collapse: collapse;">
      <tr>
        <th>Sıra No</th>
        <th>Mal / Hizmet</th>
        <th>Miktar</th>
        <th>Birim</th>
        <xsl:if test="$tutarli">
          <th>Birim Fiyat</th>
          <th>Tutar</th>
        </xsl:if>
      </tr>
      <xsl:apply-templates select="cac:DespatchLine"/>
    </table>
    <br/>
    <table width="100%" cellspacing="0" cellpadding="0">
      <tr>
        <td width="60%" valign="top">
          <xsl:if test="cbc:Note[normalize-space(.) != '']">
            <div class="ara">Notlar</div>
            <xsl:for-each select="cbc:Note[normalize-space(.) != '']">
              <div><xsl:value-of select="."/></div>
            </xsl:for-each>
          </xsl:if>
        </td>
        <td width="40%" valign="top" align="right">
          <xsl:for-each select="cac:Shipment/cac:GoodsItem/cbc:ValueAmount">
            <table cellspacing="0" cellpadding="3" border="1" style="border-collapse: collapse;">
              <tr class="odenecek">
                <td class="etiket">Malların Toplam Tutarı</td>
                <td class="sayi"><xsl:call-template name="tutar"><xsl:with-param name="tutar" select="."/></xsl:call-template></td>
              </tr>
            </table>
          </xsl:for-each>
        </td>
      </tr>
    </table>
  </xsl:template>

  <!-- Vehicle, driver, carrier and delivery address. -->
  <xsl:template match="cac:Shipment">
    <div class="ara">Sevkiyat Bilgileri</div>
    <table width="100%" cellspacing="0" cellpadding="4">
      <tr>
        <td width="50%" valign="top">
          <table cellspacing="0" cellpadding="2">
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Araç Plakası</xsl:with-param>
              <xsl:with-param name="deger" select="cac:ShipmentStage/cac:TransportMeans/cac:RoadTransport/cbc:LicensePlateID"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Dorse Plakası</xsl:with-param>
              <xsl:with-param name="deger" select="cac:TransportHandlingUnit/cac:TransportEquipment/cbc:ID"/>
            </xsl:call-template>
            <xsl:for-each select="cac:ShipmentStage/cac:DriverPerson">
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">Şoför</xsl:with-param>
                <xsl:with-param name="deger" select="normalize-space(concat(cbc:FirstName, ' ', cbc:FamilyName))"/>
              </xsl:call-template>
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">Şoför TCKN</xsl:with-param>
                <xsl:with-param name="deger" select="cbc:NationalityID"/>
              </xsl:call-template>
            </xsl:for-each>
          </table>
          <xsl:for-each select="cac:Delivery/cac:CarrierParty">
            <div class="etiket">Taşıyıcı</div>
            <xsl:apply-templates select="."/>
          </xsl:for-each>
        </td>
        <td width="50%" valign="top">
          <xsl:for-each select="cac:Delivery/cac:DeliveryAddress">
            <div class="etiket">Teslimat Adresi</div>
            <xsl:call-template name="adres"/>
          </xsl:for-each>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template match="cac:DespatchLine">
    <xsl:variable name="fatura" select="cac:Shipment/cac:GoodsItem/cac:InvoiceLine"/>
    <tr>
      <td class="sayi"><xsl:value-of select="cbc:ID"/></td>
      <td><xsl:value-of select="cac:Item/cbc:Name"/></td>
      <td class="sayi"><xsl:value-of select="format-number(cbc:DeliveredQuantity, '#.##0,###', 'tr')"/></td>
      <td><xsl:call-template name="birim"><xsl:with-param name="kod" select="cbc:DeliveredQuantity/@unitCode"/></xsl:call-template></td>
      <xsl:if test="$tutarli">
        <td class="sayi"><xsl:call-template name="tutar"><xsl:with-param name="tutar" select="$fatura/cac:Price/cbc:PriceAmount"/></xsl:call-template></td>
        <td class="sayi"><xsl:call-template name="tutar"><xsl:with-param name="tutar" select="$fatura/cbc:LineExtensionAmount"/></xsl:call-template></td>
      </xsl:if>
    </tr>
  </xsl:template>

  <!-- A party: its title or the person's name, address, contact, tax office and numbers. -->
  <xsl:template match="cac:Party | cac:CarrierParty">
    <div class="etiket">
      <xsl:choose>
        <xsl:when test="normalize-space(cac:PartyName/cbc:Name) != ''"><xsl:value-of select="cac:PartyName/cbc:Name"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="cac:Person/cbc:FirstName"/>
          <xsl:text> </xsl:text>
          <xsl:value-of select="cac:Person/cbc:FamilyName"/>
        </xsl:otherwise>
      </xsl:choose>
    </div>
    <xsl:for-each select="cac:PostalAddress">
      <xsl:call-template name="adres"/>
    </xsl:for-each>
    <xsl:if test="normalize-space(cac:Contact/cbc:Telephone) != ''">
      <div>Tel: <xsl:value-of select="cac:Contact/cbc:Telephone"/></div>
    </xsl:if>
    <xsl:if test="normalize-space(cac:Contact/cbc:ElectronicMail) != ''">
      <div>E-Posta: <xsl:value-of select="cac:Contact/cbc:ElectronicMail"/></div>
    </xsl:if>
    <xsl:if test="normalize-space(cac:PartyTaxScheme/cac:TaxScheme/cbc:Name) != ''">
      <div>Vergi Dairesi: <xsl:value-of select="cac:PartyTaxScheme/cac:TaxScheme/cbc:Name"/></div>
    </xsl:if>
    <xsl:for-each select="cac:PartyIdentification/cbc:ID[normalize-space(.) != '']">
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

  <!-- The address element in context, on two lines. -->
  <xsl:template name="adres">
    <div>
      <xsl:value-of select="normalize-space(concat(cbc:StreetName, ' ', cbc:BuildingName, ' ', cbc:BuildingNumber))"/>
    </div>
    <div>
      <xsl:value-of select="normalize-space(concat(cbc:PostalZone, ' ', cbc:CitySubdivisionName))"/>
      <xsl:if test="normalize-space(cbc:CitySubdivisionName) != '' and normalize-space(cbc:CityName) != ''"> / </xsl:if>
      <xsl:value-of select="cbc:CityName"/>
      <xsl:if test="normalize-space(cac:Country/cbc:Name) != ''">
        <xsl:text> - </xsl:text>
        <xsl:value-of select="cac:Country/cbc:Name"/>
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
