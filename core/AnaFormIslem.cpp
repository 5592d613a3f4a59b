#include "core/AnaFormIslem.h"

#include "core/ProgramState.h"
#include "core/ServerClientAyar.h"
#include "core/SettingText.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/util/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// The folder a typed server path stands for. An existing folder, or a path ending with a
// separator, is the folder itself; a last part with an extension is a file in its folder; any
// other last part is taken as a folder (a share that cannot be reached now cannot be asked).
// `dosyaAdi` receives the file name when a file was given.
QString klasorOf(QString yol, QString* dosyaAdi)
{
    yol.replace(u'\\', u'/');
    if (yol.endsWith(u'/') || QFileInfo(yol).isDir())
        return yol.endsWith(u'/') ? yol : yol + u'/';
    const int kesme = yol.lastIndexOf(u'/');
    const QString son = yol.mid(kesme + 1);
    if (!son.contains(u'.'))
        return yol + u'/';
    *dosyaAdi = son;
    return yol.left(kesme + 1);
}

} // namespace

IstemciKarari fnk_IstemciKarari(const QString& dbType, bool anaMakineyeBaglan, const QString& accessServerYolu,
                                const QString& dbFileName, const QString& dirVeriYerel)
{
    IstemciKarari k;
    k.istemci = anaMakineyeBaglan;
    k.dir_veri = dirVeriYerel;
    k.etiket = u"SERVER"_s;
    if (dbType == u"Access"_s && k.istemci) {
        k.etiket = u"CLİENT"_s;
        QString dosyaAdi;
        k.dir_veri = klasorOf(accessServerYolu.trimmed(), &dosyaAdi);
        // Only the data file's own name is ever opened: a different file picked in the settings
        // would otherwise be ignored without a word.
        if (!dosyaAdi.isEmpty() && dosyaAdi.compare(dbFileName, Qt::CaseInsensitive) != 0)
            k.mesajlar << u"Sunucu yolunda seçilen dosya ("_s + dosyaAdi + u") veri dosyası değil."_s + u"\r"_s
                              + u"Klasördeki "_s + dbFileName + u" dosyası aranacak."_s;
        const QString denenen = k.dir_veri + dbFileName;
        if (k.dir_veri == u"/"_s || accessServerYolu.trimmed().isEmpty() || !QFile::exists(denenen)) {
            k.mesajlar << u"Ağ Yapılandırma Hatası"_s + u"\r"_s + denenen + u"\r"_s
                              + u"Ag yolu bulunamadı veya ağ bağlantısı yok"_s + u"\r"_s
                              + u"YEREL Bağlantı kullanılarak bağlanılacak"_s;
            k.istemci = false;
            k.dir_veri = dirVeriYerel;
            // The machine works locally: the status strip must not claim otherwise.
            k.etiket = u"SERVER"_s;
        }
    }
    if (dbType == u"msSQL"_s && k.istemci)
        k.etiket = u"CLİENT"_s;
    return k;
}

QString fnk_IstemciKarariUygula()
{
    const QVariant baglan = TFonkDB::fnk_AyarZelvo_YEREL(u"AnaMakineyeBaglan"_s, DBConnInfo.isClient, u"YUKLE"_s, false);
    const bool istemci = settingValue(baglan.toString(), SettingKind::Boolean).value_or(false).toBool();
    QString yol;
    if (istemci && DBConnInfo.Db_Type == u"Access"_s)
        yol = TFonkDB::fnk_AyarZelvo_YEREL(u"AccessServerYolu"_s, AktifDizin.dir_veri, u"YUKLE"_s, false).toString();
    const IstemciKarari k = fnk_IstemciKarari(DBConnInfo.Db_Type, istemci, yol, DBConnInfo.dbFileName,
                                              AktifDizin.dir_Root + u"Veri/"_s);
    // Read before dir_veri moves: the rows are this machine's.
    const QVariant paylasim = TFonkDB::fnk_AyarZelvo_YEREL(QString::fromUtf16(kAyarVeriDosyasiPaylasimda), 0, u"YUKLE"_s, false);
    DBConnInfo.veriDosyasiPaylasimda
        = settingValue(paylasim.toString(), SettingKind::Boolean).value_or(false).toBool();
    for (const QString& m : k.mesajlar)
        Dialogs::message(m);
    DBConnInfo.isClient = k.istemci;
    AktifDizin.dir_veri = k.dir_veri;
    DBConnInfo.dbFileDir = k.dir_veri;
    return k.etiket;
}

bool fnk_AppIniKaydet(const QString& dosya)
{
    IniFile ini(dosya);
    const tfProgramInfo& p = ProgramInfo;
    return ini.writeString(u"app-info"_s, u"programid"_s, p.programID)
           && ini.writeString(u"app-info"_s, u"programadi"_s, p.ProgramAdi)
           && ini.writeInteger(u"app-info"_s, u"surumid"_s, p.surumid)
           && ini.writeString(u"app-info"_s, u"surumText"_s, p.surumText)
           && ini.writeString(u"app-info"_s, u"songuncellemet"_s, p.sonGuncellemeTarih)
           && ini.writeString(u"baglanti"_s, u"dbtype"_s, DBConnInfo.Db_Type)
           && ini.writeBool(u"baglanti"_s, u"isclient"_s, DBConnInfo.isClient)
           && ini.writeString(u"baglanti"_s, u"tbl"_s, DBConnInfo.tabloAdi_Main);
}

QString fnk_PencereBasligi(const QString& baslik, const QString& surumText, const QString& dbType)
{
    return baslik + u" - ver: "_s + surumText + u" - "_s + dbType;
}

QColor fnk_RenkDegeri(int renk)
{
    return QColor(renk & 0xFF, (renk >> 8) & 0xFF, (renk >> 16) & 0xFF);
}

TSirketDegistirme fnk_SirketDegistirmeKarari(
    bool sayfalarKapandi, const QString& program, const QStringList& komutSatiri)
{
    if (!sayfalarKapandi)
        return {};
    return { true, program, komutSatiri.mid(1) };
}

TProgramBaslatici& fnk_ProgramBaslatici()
{
    static TProgramBaslatici baslatici = [](const QString& program, const QStringList& argumanlar) {
        return QProcess::startDetached(program, argumanlar);
    };
    return baslatici;
}
