/*
 * Checks a typed name and password, fills the company and period lists, and turns the chosen rows
 * into the program-wide login state. The user's row has to be in the data module's AKtifUser
 * before the company list opens, because the company limit is taken from that user's rights.
 * fnk_SirketGirisi then takes the rows at the cursors of both lists, reads them back into the data
 * module and only after that sets the shared structures and the table prefix. The automatic login
 * walks the same path, but stops unless there is a single candidate at each step. The list and row
 * queries are built by satirSql and opened by ac.
 */
#include "core/data/GirisKontrol.h"

#include "core/ProgramState.h"
#include "core/SystemLogU.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/KullaniciYetki.h"
#include "platform/ui/ErrorReport.h"
#include "platform/util/IniFile.h"
#include "platform/util/SifreOzeti.h"

using namespace Qt::Literals::StringLiterals;

const QStringList& fnk_KullaniciAlanlari()
{
    static const QStringList f { u"KULLANICIID"_s, u"KULLANICIADI"_s, u"SIFRE"_s, u"ADISOYADI"_s, u"ADMIN"_s,
        u"AKTIF"_s, u"SILINDI"_s, u"YETKI_JSON"_s, u"SILINDI_TARIHSAAT"_s };
    return f;
}

const QStringList& fnk_SirketAlanlari()
{
    // The selects of the company rows are built from this list, and fnk_SirketGirisi reads its
    // fields by these names. A name dropped or respelled here has to change there too, for example
    // EFTR_USEWDSL.
    static const QStringList f { u"SIRKETID"_s, u"SIRKETADI"_s, u"SILINDI"_s, u"VARSAYILAN"_s, u"ADRES1"_s, u"ILCE1"_s,
        u"SEHIR1"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s, u"TEL1"_s, u"TEL2"_s, u"TEL3"_s, u"TEL4"_s, u"RESIMURL1"_s,
        u"E_FATURA"_s, u"E_FATURA_USERNAME"_s, u"E_FATURA_SIFRE"_s, u"E_FATURA_IDENTIFIER_PK"_s,
        u"E_FATURA_IDENTIFIER_GB"_s, u"TCKIMLIK"_s, u"MERSISNO"_s, u"HIZMETNO"_s, u"TICSICILNO"_s, u"MAILADRESI"_s,
        u"WEBSITESI"_s, u"EFATURA_KONNEKTORID"_s, u"EFATURA_KONNEKTORADI"_s, u"EFATURA_TESTORTAMIAKTIF"_s,
        u"EFATURA_TASARIMFILE1"_s, u"ADISOYADI"_s, u"EFTR_DEFWSDL"_s, u"EFTR_DEFURL"_s, u"EFTR_USEWDSL"_s,
        u"EIRS_DEFWSDL"_s, u"EIRS_DEFURL"_s, u"EIRS_USEWDSL"_s, u"EFATURA_GIB_MUKELLEFTURU"_s, u"PARABIRIMID"_s,
        u"PARABIRIM_HANEADI"_s, u"PARABIRIM_HANEONDALIKADI"_s };
    return f;
}

const QStringList& fnk_DonemAlanlari()
{
    static const QStringList f { u"DONEMID"_s, u"BAGLISIRKETID"_s, u"DONEMKODU"_s, u"SILINDI"_s, u"VARSAYILAN"_s };
    return f;
}

bool fnk_VeriSaltOkunur()
{
    // Without a connection the answer is false, so a true result means that a connection exists
    // and refuses writes.
    const db::Connection* c = frmData().Bagla_AdoMainConnect();
    return c && c->readOnly();
}

namespace {

// satirSql also writes this alias as plain text after the table name. The two must stay equal, or
// the qualified columns would refer to an alias the query does not have.
const QString kTakma = u"tblMAIN"_s;

// "takma.[A],takma.[B],..." with a line break after every seventh name.
QString alanListesi(const QStringList& alanlar, const QString& takma)
{
    QString out;
    for (int i = 0; i < alanlar.size(); ++i) {
        out += takma + u".["_s + alanlar[i] + u']';
        // The last name gets no separator, so exactly seven names end without a comma or break.
        // With the nine user columns the break falls after SILINDI, and two names remain for the
        // second line.
        if (i + 1 < alanlar.size())
            out += (i + 1) % 7 == 0 ? u",\r\n"_s : u","_s;
    }
    return out;
}

QString logAciklamasi(const QString& kullaniciAdi, const QString& sirketAdi, const QString& donemAdi)
{
    return kullaniciAdi + u" Kullanıcı girişi yapıldı"_s + u"| Şirket :"_s + sirketAdi + u"| Dönem :"_s + donemAdi;
}

// Binds a query to the shared connection (when it is not bound there already), sets its text
// and values and opens it through the SQL layer.
bool ac(db::Dataset& ado, const QString& sql, const QVariantList& params)
{
    // The connection is asked for at each opening, because a dataset kept from an earlier opening
    // may still point to another one.
    db::Connection* main = frmData().Bagla_AdoMainConnect();
    if (!ado.hasConnection() || ado.connection() != main)
        ado.setConnection(main);
    // The lists and the shared rows are opened again and again with the same dataset, so the old
    // result is closed before its text and values are replaced.
    ado.close();
    ado.setSql(sql);
    ado.setParams(params);
    return TFonkDB::fnk_tblOPEN(ado);
}

QString alan(db::Dataset& ado, const QString& ad)
{
    return ado.fieldByName(ad)->asString();
}

// The select of a shared row: "Select <list>  FROM <prefix><table> tblMAIN " + condition.
QString satirSql(const QStringList& alanlar, const QString& tablo, const QString& kosul)
{
    // For the user row this gives "Select tblMAIN.[KULLANICIID],... FROM", the system prefix with
    // KULLANICI, the alias, and the condition on a line of its own. Values do not belong in the
    // condition text: it carries "?" and the caller hands them to ac in the same order.
    return u"Select "_s + alanListesi(alanlar, kTakma) + u"  FROM "_s + SistemTabloOnEki + tablo + u" tblMAIN "_s
        + u"\n"_s + kosul;
}

} // namespace

bool fnk_SifreTutar(const QString& kayitli, const QString& yazilan)
{
    // A stored hash is never compared as text: knowing it must not let anyone in.
    if (sifre::ozetMi(kayitli))
        return sifre::dogrula(kayitli, yazilan);
    // This equality is case-sensitive, so "Abc" does not match "abc".
    return kayitli == yazilan;
}

QString fnk_SifreYukseltmesi(const QString& kayitli, const QString& yazilan)
{
    // Past the first test the stored value is known not to be a hash, so fnk_SifreTutar comes down
    // to the plain comparison here. The match is tested again so that a wrong password can never
    // be hashed over the stored one.
    if (sifre::ozetMi(kayitli) || fnk_VeriSaltOkunur() || !fnk_SifreTutar(kayitli, yazilan))
        return {};
    return sifre::ozetle(yazilan);
}

KullaniciDenetimi fnk_KullaniciDenetle(const QString& ad, const QString& yazilan)
{
    // The name is matched by the database; several rows can match one typed name (case), so
    // the password decides among them, exactly.
    const SqlSonuc r
        = TFonkDB::fnk_ExecSQLf(u"Select KULLANICIID, SIFRE from "_s + SistemTabloOnEki + u"KULLANICI tblMAIN "_s
                + u"\n"_s + u"Where (KULLANICIADI=? AND AKTIF=True) and SILINDI=False "_s + u"ORDER BY KULLANICIID"_s,
            { ad });
    KullaniciDenetimi d;
    // A failed query is kept apart from a wrong password: both leave the id at 0, but here the
    // user has already seen an error.
    if (!r.ok) {
        d.sorguHatasi = true;
        return d;
    }
    // Rows come in id order. If the database matches both "Ali" with id 3 and "ALI" with id 8, and
    // the password belongs to the second, row 3 is skipped and 8 is returned. If both passwords
    // matched, the lower id would win.
    for (const QVariantList& row : r.rows) {
        const QString kayitli = row.value(1).toString();
        if (!fnk_SifreTutar(kayitli, yazilan))
            continue;
        // The id is set before the hash is written, so a failed update still leaves a successful
        // login. The update also asks for the old stored value, which keeps it from overwriting a
        // password changed in the meantime.
        d.kullaniciId = row.value(0).toInt();
        // A password still kept as typed (a database from before hashing) becomes its hash now;
        // the login does not depend on that write.
        if (const QString ozet = fnk_SifreYukseltmesi(kayitli, yazilan); !ozet.isEmpty())
            TFonkDB::fnk_ExecSQLx(
                u"UPDATE "_s + SistemTabloOnEki + u"KULLANICI SET SIFRE=? WHERE KULLANICIID=? AND SIFRE=?"_s,
                { ozet, d.kullaniciId, kayitli });
        break;
    }
    return d;
}

bool fnk_AktifKullaniciYukle(int kullaniciId)
{
    // This is the shared row itself, not a copy, so even a failed call replaces the user loaded
    // before. The id is the sole condition: whether the user is active and not deleted has to be
    // settled beforehand, as fnk_KullaniciDenetle does.
    db::Dataset& u = frmData().AKtifUser;
    return ac(u, satirSql(fnk_KullaniciAlanlari(), u"KULLANICI"_s, u"Where KULLANICIID=?"_s), { kullaniciId })
        && !u.isEmpty();
}

bool fnk_SirketParaBirimiTamamla()
{
    if (fnk_VeriSaltOkunur())
        return true; // read as "TRY" at the login instead
    // NULL is tested separately because an SQL comparison with a text never matches it.
    return TFonkDB::fnk_ExecSQLx(u"UPDATE  "_s + SistemTabloOnEki + u"SIRKETKARTI "_s
        + u"SET PARABIRIMID=\"TRY\" WHERE PARABIRIMID IS NULL or PARABIRIMID=\"\" "_s);
}

bool fnk_SirketListesiAc(db::Dataset& adoSirket)
{
    // A user limited to one company is offered that one only.
    const int sinir = fnk_SirketSiniri();
    // A limit of 0 means no limit. Any other value is the company id, bound as the single
    // parameter of the second select.
    const bool ok = sinir == 0
        ? ac(adoSirket, satirSql(fnk_SirketAlanlari(), u"SIRKETKARTI"_s, u"Where SILINDI=False "_s), {})
        : ac(adoSirket, satirSql(fnk_SirketAlanlari(), u"SIRKETKARTI"_s, u"Where SILINDI=False and SIRKETID=? "_s),
            { sinir });
    if (!ok)
        return false;
    // Having no default company is not an error, so the result of the search is not looked at.
    adoSirket.locate(u"VARSAYILAN"_s, true);
    return true;
}

bool fnk_DonemListesiAc(db::Dataset& adoDonemList, int sirketId)
{
    if (!ac(adoDonemList, satirSql(fnk_DonemAlanlari(), u"SIRKETDONEM"_s, u"Where SILINDI=False and BAGLISIRKETID=?"_s),
            { sirketId }))
        return false;
    // A company without live periods also gives true here. The empty list is refused later by
    // fnk_SirketGirisi.
    adoDonemList.last();
    return true;
}

bool fnk_OtoGirisKullanici()
{
    // Three rows are enough to tell one active user from several: with forty users the query
    // returns three, and the size test fails just the same.
    const SqlSonuc aktifler = TFonkDB::fnk_ExecSQLf(u"Select Top 3 KULLANICIADI,SIFRE  FROM "_s + SistemTabloOnEki
        + u"KULLANICI tblMAIN"_s + u"\n"_s + u"WHERE AKTIF=True and SILINDI=False  "_s);
    if (!aktifler.ok || aktifler.rows.size() != 1)
        return false;
    // The check runs over active users too, so a match can only be the single user counted above.
    // When it fails the id is 0 and AKtifUser is not touched.
    const KullaniciDenetimi d = fnk_KullaniciDenetle(kYoneticiAdi, kYoneticiSifre);
    return d.kullaniciId != 0 && fnk_AktifKullaniciYukle(d.kullaniciId);
}

QString fnk_YoneticiIlkSifreSorusu()
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"Select KULLANICIADI,SIFRE FROM "_s + SistemTabloOnEki + u"KULLANICI WHERE KULLANICIADI=? and SILINDI=False"_s,
        { kYoneticiAdi });
    if (!r.ok)
        return {};
    // The database may match the name more loosely than the program does, so each row's name is
    // tested again before its password.
    for (const QVariantList& row : r.rows)
        if (fnk_YoneticiAdiMi(row.value(0).toString()) && fnk_SifreTutar(row.value(1).toString(), kYoneticiSifre))
            return u"Yönetici hesabı (tovre) hâlâ ilk şifresiyle açılıyor.\r"_s
                + u"Bu şifreyi bilen her kullanıcı yönetici olarak girebilir; kullanıcı kısıtlamaları işe yaramaz.\r"_s
                + u"Yönetici şifresini şimdi değiştirmek ister misiniz?"_s;
    return {};
}

bool fnk_OtoGirisSirketDonem(db::Dataset& adoSirket, db::Dataset& adoDonemList)
{
    // This runs before the company row is opened, so the row already shows the completed currency.
    // A failure does not stop the login, which reads a missing currency as "TRY" itself.
    fnk_SirketParaBirimiTamamla();
    // The counting uses small queries of its own. The caller's two lists are opened only once both
    // counts are right, so a second company or period leaves them as they were.
    const SqlSonuc sirketler = TFonkDB::fnk_ExecSQLf(u"Select SIRKETID,SIRKETADI "_s + u"  FROM "_s + SistemTabloOnEki
        + u"SIRKETKARTI tblMAIN "_s + u"Where SILINDI=False "_s);
    if (!sirketler.ok || sirketler.rows.size() != 1)
        return false;
    const int sirketId = sirketler.rows.front().value(0).toInt();
    const SqlSonuc donemler = TFonkDB::fnk_ExecSQLf(u"Select DONEMID,BAGLISIRKETID "_s + u"  FROM "_s + SistemTabloOnEki
            + u"SIRKETDONEM tblMAIN "_s + u"Where SILINDI=False and BAGLISIRKETID=?"_s,
        { sirketId });
    if (!donemler.ok || donemler.rows.size() != 1)
        return false;
    const int donemId = donemler.rows.front().value(0).toInt();
    if (!ac(adoSirket, satirSql(fnk_SirketAlanlari(), u"SIRKETKARTI"_s, u"Where SIRKETID=? "_s), { sirketId })
        || adoSirket.isEmpty())
        return false;
    if (!ac(adoDonemList, satirSql(fnk_DonemAlanlari(), u"SIRKETDONEM"_s, u"Where SILINDI=False and DONEMID=?"_s),
            { donemId })
        || adoDonemList.isEmpty())
        return false;
    adoDonemList.last();
    return true;
}

SirketGirisSonucu fnk_SirketGirisi(db::Dataset& adoSirket, db::Dataset& adoDonemList, const QString& kullaniciAdi)
{
    const SirketGirisSonucu sirketHatasi { false, u"Şirket Hatası!"_s };
    const SirketGirisSonucu donemHatasi { false, u"DÖNEM Hatası!"_s };
    // These tests come before the fields are read, because a closed or empty list has no current
    // row to take an id from.
    if (!adoSirket.active() || adoSirket.isEmpty())
        return sirketHatasi;
    if (!adoDonemList.active() || adoDonemList.isEmpty())
        return donemHatasi;
    const int sirketId = adoSirket.fieldByName(u"SIRKETID"_s)->asInteger();
    const int donemId = adoDonemList.fieldByName(u"DONEMID"_s)->asInteger();
    // A user limited to one company logs in to no other.
    if (const QString sinir = fnk_SirketSiniriHatasi(sirketId); !sinir.isEmpty())
        return { false, sinir };

    // Read back before anything changes: a company deleted meanwhile, or a period that is not a
    // live period of it, refuses the login.
    TfrmData& d = frmData();
    if (!ac(d.AktifSirket, satirSql(fnk_SirketAlanlari(), u"SIRKETKARTI"_s, u"Where SIRKETID=? and SILINDI=False "_s),
            { sirketId })
        || d.AktifSirket.isEmpty()) {
        d.AktifSirket.close(); // a refused login leaves no half-read company behind
        return sirketHatasi;
    }
    if (!ac(d.AktifDonemList,
            satirSql(
                fnk_DonemAlanlari(), u"SIRKETDONEM"_s, u"Where SILINDI=False AND BAGLISIRKETID=? AND DONEMID=? "_s),
            { sirketId, donemId })
        || d.AktifDonemList.isEmpty()) {
        // The company was read successfully by now, but it is closed as well, so that the data
        // module does not show a company nobody is logged in to.
        d.AktifSirket.close();
        d.AktifDonemList.close();
        return donemHatasi;
    }
    db::Dataset& s = d.AktifSirket;

    // From here on the program-wide state changes, and no refusal follows. A new check that can
    // turn the login down belongs above this line.
    UserInfo.isLogin = true;
    UserInfo.userName = kullaniciAdi;
    DBConnInfo.tabloAdi_SirketId = QString::number(sirketId);
    DBConnInfo.tabloAdi_DonemId = QString::number(donemId);

    tfParaBirimInfo& para = ProgramInfo.paraBirimInfo;
    para.ParaBirimID = alan(s, u"PARABIRIMID"_s);
    if (para.ParaBirimID.isEmpty())
        para.ParaBirimID = u"TRY"_s; // as fnk_SirketParaBirimiTamamla stores it
    para.HaneAdi = alan(s, u"PARABIRIM_HANEADI"_s);
    para.HaneOndalikAdi = alan(s, u"PARABIRIM_HANEONDALIKADI"_s);
    // A company card that never named the words of its lira (the first company of a new
    // database) keeps the lira's own words, so amounts in words still carry their unit.
    if (para.ParaBirimID == u"TRY"_s) {
        if (para.HaneAdi.isEmpty())
            para.HaneAdi = u"TL"_s;
        if (para.HaneOndalikAdi.isEmpty())
            para.HaneOndalikAdi = u"KRŞ"_s;
    }

    DBConnInfo.tabloAdi_SirketDonem = fnk_SirketDonemOnEki(DBConnInfo.tabloAdi_Main, sirketId, donemId);
    // The folders below are prepared under this prefix, and fnk_IlkKayitlar builds its table names
    // from it, so it has to be set before either runs.
    AktifTabloOnEki = DBConnInfo.tabloAdi_SirketDonem;
    fnk_SirketDizinleriHazirla(AktifTabloOnEki);

    // Blanks around an address typed into the company card are cut off before it is used.
    EFtrConnInfo.cnn_defWSDL = alan(s, u"EFTR_DEFWSDL"_s).trimmed();
    EFtrConnInfo.cnn_defURL = alan(s, u"EFTR_DEFURL"_s).trimmed();
    EFtrConnInfo.cnn_UseWSDL = s.fieldByName(u"EFTR_USEWDSL"_s)->asBoolean();
    EIrsConnInfo.cnn_defWSDL = alan(s, u"EIRS_DEFWSDL"_s).trimmed();
    EIrsConnInfo.cnn_defURL = alan(s, u"EIRS_DEFURL"_s).trimmed();
    EIrsConnInfo.cnn_UseWSDL = s.fieldByName(u"EIRS_USEWDSL"_s)->asBoolean();

    const QString sirketAdi = alan(s, u"SIRKETADI"_s);
    // The record is shared, so it is emptied first and no field of an earlier event ends up in
    // this one.
    SystemLog = {};
    SystemLog.lg_seviyeid = 5;
    SystemLog.lg_userid = 0;
    SystemLog.lg_recid = 0;
    SystemLog.lg_modulkodu = u"LOGIN"_s;
    SystemLog.lg_tabloadi = u"USERLOGIN"_s;
    // The name as stored in the user's row is preferred, since the typed one may differ in case.
    // The parameter serves when no user row is loaded.
    const QString girenAdi
        = d.AKtifUser.active() && !d.AKtifUser.isEmpty() ? alan(d.AKtifUser, u"KULLANICIADI"_s) : kullaniciAdi;
    SystemLog.lg_aciklama = logAciklamasi(girenAdi, sirketAdi, alan(d.AktifDonemList, u"DONEMKODU"_s));

    IniFile app(AktifDizin.dir_Root + u"app-ayar.ini"_s);
    app.writeString(u"logininfo"_s, u"sirketadi"_s, sirketAdi);
    app.writeString(u"logininfo"_s, u"table"_s, AktifTabloOnEki);

    // The user is logged in by now: a system database that cannot take the event is reported,
    // and the program goes on.
    try {
        TfrmSystemLOG::fnk_addEvent(SystemLog);
    } catch (...) {
        ui::reportCurrentException();
    }
    return { true, {} };
}
