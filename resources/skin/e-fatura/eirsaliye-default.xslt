<?xml version="1.0" encoding="UTF-8"?>
<!-- Shows a UBL-TR despatch advice as an A4 page in Turkish. It travels inside the document it
     shows, so it imports nothing; the preview (eirsaliye-temp.xslt) imports it and only adds its
     mark. Plain tables and a little CSS: the program's own browser renders it as well as a web
     browser does.
     Elements are matched by their local names (unique within a UBL despatch advice), so the sheet
     declares none of the document's namespaces. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:decimal-format name="tr" decimal-separator="," grouping-separator="." NaN=""/>

  <xsl:variable name="pb" select="'TRY'"/>
  <xsl:variable name="tutarli" select="/*[local-name()='DespatchAdvice']/*[local-name()='DespatchLine']/*[local-name()='Shipment']/*[local-name()='GoodsItem']/*[local-name()='InvoiceLine']"/>

  <!-- The preview puts its mark here. -->
  <xsl:template name="onizlemeIsareti"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>İrsaliye <xsl:value-of select="*[local-name()='DespatchAdvice']/*[local-name()='ID']"/></title>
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
          <xsl:apply-templates select="*[local-name()='DespatchAdvice']"/>
        </div>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="*[local-name()='DespatchAdvice']">
    <table width="100%" cellspacing="0" cellpadding="4">
      <tr>
        <td width="55%" valign="top">
          <xsl:apply-templates select="*[local-name()='DespatchSupplierParty']/*[local-name()='Party']"/>
        </td>
        <td width="45%" valign="top" align="right">
          <span class="baslik">e-İrsaliye</span>
        </td>
      </tr>
      <tr>
        <td valign="top">
          <div class="ara">SAYIN</div>
          <xsl:apply-templates select="*[local-name()='DeliveryCustomerParty']/*[local-name()='Party']"/>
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
              <xsl:with-param name="etiket">İrsaliye Tipi</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='DespatchAdviceTypeCode']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye No</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='ID']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye Tarihi</xsl:with-param>
              <xsl:with-param name="deger">
                <xsl:call-template name="tarih"><xsl:with-param name="deger" select="*[local-name()='IssueDate']"/></xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">İrsaliye Saati</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='IssueTime']"/>
            </xsl:call-template>
            <xsl:for-each select="*[local-name()='Shipment']/*[local-name()='Delivery']/*[local-name()='Despatch']">
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">Fiili Sevk Tarihi</xsl:with-param>
                <xsl:with-param name="deger">
                  <xsl:call-template name="tarih"><xsl:with-param name="deger" select="*[local-name()='ActualDespatchDate']"/></xsl:call-template>
                  <xsl:text> </xsl:text>
                  <xsl:value-of select="*[local-name()='ActualDespatchTime']"/>
                </xsl:with-param>
              </xsl:call-template>
            </xsl:for-each>
          </table>
        </td>
      </tr>
    </table>
    <br/>
    <xsl:apply-templates select="*[local-name()='Shipment']"/>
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
      <xsl:apply-templates select="*[local-name()='DespatchLine']"/>
    </table>
    <br/>
    <table width="100%" cellspacing="0" cellpadding="0">
      <tr>
        <td width="60%" valign="top">
          <xsl:if test="*[local-name()='Note'][normalize-space(.) != '']">
            <div class="ara">Notlar</div>
            <xsl:for-each select="*[local-name()='Note'][normalize-space(.) != '']">
              <div><xsl:value-of select="."/></div>
            </xsl:for-each>
          </xsl:if>
        </td>
        <td width="40%" valign="top" align="right">
          <xsl:for-each select="*[local-name()='Shipment']/*[local-name()='GoodsItem']/*[local-name()='ValueAmount']">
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
  <xsl:template match="*[local-name()='Shipment']">
    <div class="ara">Sevkiyat Bilgileri</div>
    <table width="100%" cellspacing="0" cellpadding="4">
      <tr>
        <td width="50%" valign="top">
          <table cellspacing="0" cellpadding="2">
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Araç Plakası</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='ShipmentStage']/*[local-name()='TransportMeans']/*[local-name()='RoadTransport']/*[local-name()='LicensePlateID']"/>
            </xsl:call-template>
            <xsl:call-template name="bilgiSatiri">
              <xsl:with-param name="etiket">Dorse Plakası</xsl:with-param>
              <xsl:with-param name="deger" select="*[local-name()='TransportHandlingUnit']/*[local-name()='TransportEquipment']/*[local-name()='ID']"/>
            </xsl:call-template>
            <xsl:for-each select="*[local-name()='ShipmentStage']/*[local-name()='DriverPerson']">
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">Şoför</xsl:with-param>
                <xsl:with-param name="deger" select="normalize-space(concat(*[local-name()='FirstName'], ' ', *[local-name()='FamilyName']))"/>
              </xsl:call-template>
              <xsl:call-template name="bilgiSatiri">
                <xsl:with-param name="etiket">Şoför TCKN</xsl:with-param>
                <xsl:with-param name="deger" select="*[local-name()='NationalityID']"/>
              </xsl:call-template>
            </xsl:for-each>
          </table>
          <xsl:for-each select="*[local-name()='Delivery']/*[local-name()='CarrierParty']">
            <div class="etiket">Taşıyıcı</div>
            <xsl:apply-templates select="."/>
          </xsl:for-each>
        </td>
        <td width="50%" valign="top">
          <xsl:for-each select="*[local-name()='Delivery']/*[local-name()='DeliveryAddress']">
            <div class="etiket">Teslimat Adresi</div>
            <xsl:call-template name="adres"/>
          </xsl:for-each>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template match="*[local-name()='DespatchLine']">
    <xsl:variable name="fatura" select="*[local-name()='Shipment']/*[local-name()='GoodsItem']/*[local-name()='InvoiceLine']"/>
    <tr>
      <td class="sayi"><xsl:value-of select="*[local-name()='ID']"/></td>
      <td><xsl:value-of select="*[local-name()='Item']/*[local-name()='Name']"/></td>
      <td class="sayi"><xsl:value-of select="format-number(*[local-name()='DeliveredQuantity'], '#.##0,###', 'tr')"/></td>
      <td><xsl:call-template name="birim"><xsl:with-param name="kod" select="*[local-name()='DeliveredQuantity']/@unitCode"/></xsl:call-template></td>
      <xsl:if test="$tutarli">
        <td class="sayi"><xsl:call-template name="tutar"><xsl:with-param name="tutar" select="$fatura/*[local-name()='Price']/*[local-name()='PriceAmount']"/></xsl:call-template></td>
        <td class="sayi"><xsl:call-template name="tutar"><xsl:with-param name="tutar" select="$fatura/*[local-name()='LineExtensionAmount']"/></xsl:call-template></td>
      </xsl:if>
    </tr>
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
