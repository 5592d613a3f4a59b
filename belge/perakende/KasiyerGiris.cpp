// The cashier login: see KasiyerGiris.h.
#include "belge/perakende/KasiyerGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/GirisKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Both statements of the login end with this text, so the check and the reload accept the same
// cards. The trailing space matters: each caller appends its own "and ..." directly.
const QString kKasiyerKosulu = u"SILINDI=False and CARIHESAPTURID=1 and KASIYER_MODUACIK=True "_s;
}

// The select list of the reload is generated from these fields, so a column added here is also
// read at login.
TKasiyerOturumu::TKasiyerOturumu()
{
    using T = db::FieldType;
    adoKasiyerLogin.addField(u"CARIID"_s, T::AutoInc);
    adoKasiyerLogin.addField(u"UNVAN"_s, T::String, 225);
    adoKasiyerLogin.addField(u"CARIHESAPTURID"_s, T::Integer);
    adoKasiyerLogin.addField(u"KASIYER_USERNAME"_s, T::String, 20);
    adoKasiyerLogin.addField(u"KASIYER_PASSWORD"_s, T::String, 255);
}

bool TKasiyerOturumu::fnk_GirisYap(const QString& kullaniciAdi, const QString& sifre)
{
    if (kullaniciAdi.isEmpty() || sifre.isEmpty())
        return false;
    // The old login ends before any statement runs, so whichever later step fails, nobody stays
    // logged in.
    fnk_Kapat();
    // The database narrows by its own text comparison of the name; the stored hash (or a password
    // still kept as typed) then decides exactly, as at the program's own login.
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT CARIID, KASIYER_PASSWORD From "_s + AktifTabloOnEki
            + u"ChKart where  "_s + kKasiyerKosulu + u"and KASIYER_USERNAME=? ORDER BY CARIID"_s,
        { kullaniciAdi });
    if (!r.ok)
        return false;
    int cariId = 0;
    // Several cards may share a login name. With cards 7 and 12 found and only 12's password
    // matching, 7 is skipped and 12 logs in.
    for (const QVariantList& satir : r.rows) {
        const QString kayitli = satir.value(1).toString();
        if (!fnk_SifreTutar(kayitli, sifre))
            continue;
        cariId = satir.value(0).toInt();
        // The old value in the WHERE keeps a password changed since the SELECT from being
        // overwritten. The update's result is not looked at, so the login goes on even when it
        // fails.
        if (const QString ozet = fnk_SifreYukseltmesi(kayitli, sifre); !ozet.isEmpty())
            TFonkDB::fnk_ExecSQLx(u"UPDATE "_s + AktifTabloOnEki
                    + u"ChKart SET KASIYER_PASSWORD=? WHERE CARIID=? AND KASIYER_PASSWORD=?"_s,
                { ozet, cariId, kayitli });
        break;
    }
    if (cariId > 0) {
        adoKasiyerLogin.setConnection(nullptr);
        adoKasiyerLogin.setSql(u"SELECT "_s + fnk_SQLAlanListesi(adoKasiyerLogin, QString()) + u" From "_s
            + AktifTabloOnEki + u"ChKart where  "_s + kKasiyerKosulu + u"and CARIID=?"_s);
        adoKasiyerLogin.setParams({ cariId });
        // The cashier condition is checked again here: a card deleted or taken out of cashier mode
        // since the first SELECT gives an empty result, which is closed.
        if (TFonkDB::fnk_tblOPEN(adoKasiyerLogin) && !adoKasiyerLogin.isEmpty())
            return true;
        fnk_Kapat();
        return false;
    }
    Dialogs::message(u"Hatalı Kullanıcı Adı Veya Şifre"_s);
    return false;
}

int TKasiyerOturumu::fnk_KasiyerID() const
{
    if (!adoKasiyerLogin.active() || adoKasiyerLogin.isEmpty())
        return 0;
    return adoKasiyerLogin.fieldByName(u"CARIID"_s)->asInteger();
}

void TKasiyerOturumu::fnk_Kapat()
{
    adoKasiyerLogin.close();
}

TKasiyerOturumu& KasiyerOturumu()
{
    static TKasiyerOturumu o;
    return o;
}

int fnk_KasiyerIste()
{
    const ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
    if (!k.hazir()) {
        Dialogs::message(fnk_EditorHazirDegil(u"Kasiyer Girişi"_s));
        return 0;
    }
    if (const int id = k.fnk_KasiyerLoginKontrol())
        return id;
    k.fnk_KasiyerLogin();
    // The login's outcome is read from the session, not from the dialog call; a cancelled login
    // gives 0.
    return k.fnk_KasiyerLoginKontrol();
}
