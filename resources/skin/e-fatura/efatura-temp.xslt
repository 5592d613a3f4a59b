<?xml version="1.0" encoding="UTF-8"?>
<!-- The preview of an invoice before it is sent: the page of efatura-default.xslt under a mark. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="efatura-default.xslt"/>
  <xsl:template name="onizlemeIsareti">
    <div class="onizleme">ÖNİZLEME</div>
    <br/>
  </xsl:template>
</xsl:stylesheet>
