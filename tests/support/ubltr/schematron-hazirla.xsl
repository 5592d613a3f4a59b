<?xml version="1.0" encoding="UTF-8"?>
<!-- Prepares GİB's UBL-TR schematron (after its includes are resolved) for one kind of document:
     "type" becomes the given string (GİB declares it as a let whose value is an XPath expression,
     so it has to be a quoted literal), the "xs" prefix its date checks use gets declared, every
     assert and report of an abstract rule carries that rule's id (abstract expansion drops the
     rule, and the id is what a failure is known by), and our own rules are appended. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:sch="http://purl.oclc.org/dsdl/schematron">
  <xsl:param name="tur" select="'efatura'"/>
  <xsl:param name="ekKurallar"/>

  <xsl:template match="@*|node()">
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="/*/sch:let[@name='type']">
    <xsl:copy>
      <xsl:attribute name="name">type</xsl:attribute>
      <xsl:attribute name="value">'<xsl:value-of select="$tur"/>'</xsl:attribute>
    </xsl:copy>
    <sch:ns prefix="xs" uri="http://www.w3.org/2001/XMLSchema"/>
  </xsl:template>

  <xsl:template match="sch:rule[@abstract='true']/sch:assert[not(@id)] | sch:rule[@abstract='true']/sch:report[not(@id)]">
    <xsl:copy>
      <xsl:attribute name="id"><xsl:value-of select="../@id"/></xsl:attribute>
      <xsl:apply-templates select="@*|node()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="/*">
    <xsl:copy>
      <xsl:apply-templates select="@*|node()"/>
      <xsl:copy-of select="document($ekKurallar)/sch:schema/sch:pattern"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
