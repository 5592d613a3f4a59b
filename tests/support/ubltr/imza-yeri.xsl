<?xml version="1.0" encoding="UTF-8"?>
<!-- GİB's schemas require cac:Signature. Our writers write the signatory block; the reference
     documents kept for the tests have none. To check the rest of such a document against GİB's schemas
     (libxml2 checks nothing after the first element out of place), this puts the block the
     integrator writes before the supplier party: the supplier's number as signer. A document that
     has a cac:Signature is copied unchanged. Elements are found by their local names and the block
     takes its namespaces from the document's own elements, so the sheet declares none. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="@*|node()">
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="/*[not(*[local-name()='Signature'])]/*[local-name()='AccountingSupplierParty' or local-name()='DespatchSupplierParty']">
    <xsl:variable name="taraf" select="*[local-name()='Party']"/>
    <xsl:variable name="kimlik" select="$taraf/*[local-name()='PartyIdentification'][1]"/>
    <xsl:variable name="cac" select="namespace-uri()"/>
    <xsl:variable name="cbc" select="namespace-uri($kimlik/*[local-name()='ID'])"/>
    <xsl:element name="cac:Signature" namespace="{$cac}">
      <xsl:element name="cbc:ID" namespace="{$cbc}">
        <xsl:attribute name="schemeID">VKN_TCKN</xsl:attribute>
        <xsl:value-of select="$kimlik/*[local-name()='ID']"/>
      </xsl:element>
      <xsl:element name="cac:SignatoryParty" namespace="{$cac}">
        <xsl:apply-templates select="$kimlik | $taraf/*[local-name()='PostalAddress']" mode="tekSatir"/>
      </xsl:element>
      <xsl:element name="cac:DigitalSignatureAttachment" namespace="{$cac}">
        <xsl:element name="cac:ExternalReference" namespace="{$cac}">
          <xsl:element name="cbc:URI" namespace="{$cbc}">#Signature</xsl:element>
        </xsl:element>
      </xsl:element>
    </xsl:element>
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>

  <!-- The block goes on one line, so that xmllint's line numbers stay those of the file. -->
  <xsl:template match="@*|node()" mode="tekSatir">
    <xsl:copy><xsl:apply-templates select="@*|node()" mode="tekSatir"/></xsl:copy>
  </xsl:template>
  <xsl:template match="text()[normalize-space() = '']" mode="tekSatir"/>
</xsl:stylesheet>
