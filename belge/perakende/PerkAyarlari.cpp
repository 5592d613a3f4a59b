/*
 * Loads and stores one cashier's quick-payment settings as a section of an ini file. Both
 * directions get the path and the section name from the same two helpers, so what is saved under a
 * CARIID is found again under it. Loading falls back key by key on the settings passed in, while
 * saving first makes each quick-payment switch agree with its account and then hands back the
 * corrected copy.
 */
#include "belge/perakende/PerkAyarlari.h"

#include "core/ProgramState.h"
#include "platform/util/IniFile.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

QString fnk_PerkAyarDosyasi()
{
    return QDir(AktifDizin.dir_iniFile).filePath(u"perk-satis-ayar.ini"_s);
}

QString fnk_PerkAyarBolumu(int cariId)
{
    return u"perk_userayar_"_s + QString::number(cariId);
}

namespace {
// A number other than 0 is true, so "1" and " 2 " both give true and "0" gives false. Text that is
// no integer, such as "yes", gives varsayilan.
bool mantiksal(const IniFile& f, const QString& b, const QString& anahtar, bool varsayilan)
{
    const QString v = f.readString(b, anahtar, varsayilan ? u"1"_s : u"0"_s).trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n != 0 : varsayilan;
}

// An empty or non-numeric value leaves ok false and gives varsayilan.
int tamsayi(const IniFile& f, const QString& b, const QString& anahtar, int varsayilan)
{
    bool ok = false;
    const int n = f.readString(b, anahtar).trimmed().toInt(&ok);
    return ok ? n : varsayilan;
}
} // namespace

TPerkAyarlari fnk_PerkAyarYukle(int cariId, const TPerkAyarlari& e)
{
    const IniFile f(fnk_PerkAyarDosyasi());
    const QString b = fnk_PerkAyarBolumu(cariId);
    TPerkAyarlari a;
    a.cbHizliNakitOdeme = mantiksal(f, b, u"cbHizliNakitOdeme"_s, e.cbHizliNakitOdeme);
    a.cbHizliPOSOdeme = mantiksal(f, b, u"cbHizliPOSOdeme"_s, e.cbHizliPOSOdeme);
    // The account ids fall back to 0, not to the ids held in e.
    a.kasaid = tamsayi(f, b, u"kasaid"_s, 0);
    a.posid = tamsayi(f, b, u"posid"_s, 0);
    a.cbNakitTahsilSonrasiYeniSatisEkle
        = mantiksal(f, b, u"cbNakitTahsilSonrasiYeniSatisEkle"_s, e.cbNakitTahsilSonrasiYeniSatisEkle);
    a.cbPosTahsilSonrasiYeniSatisEkle
        = mantiksal(f, b, u"cbPosTahsilSonrasiYeniSatisEkle"_s, e.cbPosTahsilSonrasiYeniSatisEkle);
    return a;
}

TPerkAyarlari fnk_PerkAyarKaydet(int cariId, const TPerkAyarlari& e, bool* yazildi)
{
    TPerkAyarlari a = e;
    // The id is cleared by its switch first, then the switch by its id. Off with kasaid 12 becomes
    // off with 0; on with kasaid 0 becomes off.
    a.kasaid = a.cbHizliNakitOdeme ? a.kasaid : 0;
    a.posid = a.cbHizliPOSOdeme ? a.posid : 0;
    if (a.kasaid == 0)
        a.cbHizliNakitOdeme = false;
    if (a.posid == 0)
        a.cbHizliPOSOdeme = false;
    QDir().mkpath(AktifDizin.dir_iniFile);
    IniFile f(fnk_PerkAyarDosyasi());
    const QString b = fnk_PerkAyarBolumu(cariId);
    // The && chain stops at the first write that fails, so the keys after it are not attempted and
    // ok is false.
    const bool ok = f.writeBool(b, u"cbHizliNakitOdeme"_s, a.cbHizliNakitOdeme)
        && f.writeBool(b, u"cbHizliPOSOdeme"_s, a.cbHizliPOSOdeme) && f.writeInteger(b, u"kasaid"_s, a.kasaid)
        && f.writeInteger(b, u"posid"_s, a.posid)
        && f.writeBool(b, u"cbNakitTahsilSonrasiYeniSatisEkle"_s, a.cbNakitTahsilSonrasiYeniSatisEkle)
        && f.writeBool(b, u"cbPosTahsilSonrasiYeniSatisEkle"_s, a.cbPosTahsilSonrasiYeniSatisEkle);
    if (yazildi)
        *yazildi = ok;
    return a;
}
