<?xml version="1.0" encoding="UTF-8"?>
<!-- GİB's schemas require cac:Signature. Our writers write the signatory block; the reference
     documents kept for the tests have none. To check the rest of such a document against GİB's schemas
     (libxml2 checks nothing after the first element out of place), this puts the block the
     integrator writes before the supplier party: the supplier's number as signer. A document that
     has a cac:Signature is copied unchanged. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
                xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
  <xsl:template match="@*|node()">
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="/*[not(cac:Signature)]/cac:AccountingSupplierParty | /*[not(cac:Signature)]/cac:DespatchSupplierParty">
    <xsl:variable name="taraf" select="cac:Party"/>
    <cac:Signature>
      <cbc:ID schemeID="VKN_TCKN"><xsl:value-of select="$taraf/cac:PartyIdentification[1]/cbc:ID"/></cbc:ID>
      <cac:SignatoryParty>
        <xsl:apply-templates select="$taraf/cac:PartyIdentification[1] | $taraf/cac:PostalAddress" mode="tekSatir"/>
      </cac:SignatoryParty>
      <cac:DigitalSignatureAttachment>
        <cac:ExternalReference>
          <cbc:URI>#Signature</cbc:URI>
        </cac:ExternalReference>
      </cac:DigitalSignatureAttachment>
    </cac:Signature>
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>

  <!-- The block goes on one line, so that xmllint's line numbers stay those of the file. -->
  <xsl:template match="@*|node()" mode="tekSatir">
    <xsl:copy><xsl:apply-templates select="@*|node()" mode="tekSatir"/></xsl:copy>
  </xsl:template>
  <xsl:template match="text()[normalize-space() = '']" mode="tekSatir"/>
</xsl:stylesheet>
