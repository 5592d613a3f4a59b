/*
 * Joins the given settings into connection strings by plain concatenation, without touching a file
 * or server.
 */
#include "core/data/ConnStrings.h"

using namespace Qt::Literals::StringLiterals;

QString fnk_AnaBaglantiMetni(const AnaBaglantiBilgisi& b)
{
    if (b.dbType == u"Access"_s)
        return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + b.fileDir + u"\\"_s + b.fileName + u";"_s
               + u"Persist Security Info=False;Jet OLEDB:Database Password="_s + b.filePassword
               + u";Locale Identifier=1033"_s + (b.agPaylasimi ? u";Journal Mode=DELETE"_s : QString());
    if (b.dbType == u"msSQL"_s) {
        QString s = u"Initial Catalog="_s + b.dbName + u";Data Source="_s + b.serverName
                    + u";Provider=SQLOLEDB.1;Persist Security Info=False"_s;
        // Just one way of signing in is written, so userName and password are ignored while
        // loginInfo is false.
        if (!b.loginInfo)
            s += u";Integrated Security=SSPI"_s;
        else
            s += u";User ID="_s + b.userName + u";Password="_s + b.password;
        if (b.internet)
            s += u";Network Library=DBMSSOCN"_s;
        return s;
    }
    // The kind is compared case-sensitively, so "access" or "MSSQL" ends here too and the caller
    // gets an empty string.
    return {};
}

QString fnk_JetDosyaBaglantiMetni(const QString& file, const QString& password)
{
    return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source ="_s + file + u";Jet OLEDB:Engine Type=5;"_s
           + u"Jet OLEDB:Database Password="_s + password + u";"_s + u"Locale Identifier=0x0000041f "_s;
}
