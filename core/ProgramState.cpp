/*
 * Defines the program-wide values and fills those that need neither a connection nor a login:
 * identity, folders and table prefixes. The root from fnk_ProgramKlasoru is handed to
 * fnk_DizinleriHazirla, which derives the paths in AktifDizin from it and creates the folders.
 * fnk_SirketDizinleriHazirla builds on dir_userData and so has to come after it.
 */
#include "core/ProgramState.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

tfDBConnInfo DBConnInfo;
tfProgramInfo ProgramInfo;
tfAktifDizin AktifDizin;
tfUserInfo UserInfo;
tfSystemLog SystemLog;
QString SistemTabloOnEki;
QString AktifTabloOnEki;
TEFtrConnInfo EFtrConnInfo;
TEIrsConnInfo EIrsConnInfo;
QString EFtrUserSession;
QString EIrsUserSession;
QString OptDBConnString;
int PerkSatisSayac = 0;

void fnk_ProgramBilgisiDoldur()
{
    ProgramInfo.programID = u"Zelvo3"_s;
    ProgramInfo.surumid = 3;
    ProgramInfo.surumText = u"3.0.07"_s;
    ProgramInfo.sonGuncellemeTarih = u"16.04.2024"_s;
    ProgramInfo.ProgramAdi = u"Kordavin Zelvo"_s;
    ProgramInfo.guncellemeYapildiMi = false;
    ProgramInfo.paraBirimInfo = {u"TRY"_s, u"TL"_s, u"KRŞ"_s};
    ProgramInfo.PencereStilId = 1;
}

QString fnk_ProgramKlasoru()
{
    // A variable that is set but empty reads like one that is not set, so both fall through to the
    // next choice.
    QString root = qEnvironmentVariable("ZELVO_HOME");
    if (root.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + u"/.local/share"_s;
        root = data + u"/Zelvo"_s;
    }
    root = QDir::cleanPath(root);
    // cleanPath drops a trailing "/" except for the root folder itself, hence the test: "/opt/z/"
    // is cleaned to "/opt/z" and gets its "/" back, while "/" stays single.
    return root.endsWith(u'/') ? root : root + u'/';
}

void fnk_DizinleriHazirla(const QString& rootIn)
{
    // The paths below are made by plain appending, so without this "/" a root "/a" would give
    // "/aapp-data/".
    const QString root = rootIn.endsWith(u'/') ? rootIn : rootIn + u'/';
    tfAktifDizin& d = AktifDizin;
    d.dir_Root = root;
    d.dir_appdata = root + u"app-data/"_s;
    d.dir_langfileDir = d.dir_appdata + u"language/"_s;
    d.dir_langfileName = d.dir_langfileDir + u"lang-default.lng"_s;
    d.dir_veri = root + u"Veri/"_s;
    d.dir_Yazdir = root + u"yazdir/"_s;
    d.dir_Skin = d.dir_appdata + u"Skin/"_s;
    d.dir_userData = root + u"user-files/"_s;
    // Stands in until fnk_SirketDizinleriHazirla sets the company's own folder.
    d.dir_userDataSirket = d.dir_userData;
    d.dir_efaturaData = d.dir_veri + u"e-fatura-Data/"_s;
    d.dir_startPage = d.dir_appdata + u"home-page/"_s;
    d.dir_Temp = d.dir_userData + u"temp/"_s;
    d.dir_iniFile = d.dir_userData + u"ini/"_s;
    d.dir_iniFileMain = d.dir_iniFile + u"zelvo-ayar.ini"_s;
    d.dir_Library = d.dir_appdata + u"library/"_s;
    d.dir_Download = d.dir_userData + u"download/"_s;
    // Lies in the home folder, not below root, so ZELVO_HOME does not move it.
    d.dir_dbYedek = QDir::homePath() + u"/KordavinDB/Zelvo/"_s;
    // dir_langfileName and dir_iniFileMain are left out because they name files; mkpath would make
    // folders of them.
    for (const QString* p : {&d.dir_appdata, &d.dir_langfileDir, &d.dir_veri, &d.dir_Yazdir, &d.dir_Skin,
                             &d.dir_userData, &d.dir_efaturaData, &d.dir_startPage, &d.dir_Temp, &d.dir_iniFile,
                             &d.dir_Library, &d.dir_Download, &d.dir_dbYedek})
        QDir().mkpath(*p);
}

void fnk_SirketDizinleriHazirla(const QString& onEk)
{
    tfAktifDizin& d = AktifDizin;
    // Starts from dir_userData, not from the previous company's folder, so a change of company
    // does not nest folders. It has no "/" at its end, so the lines below begin with one:
    // "vq_1_1_" gives "user-files/vq_1_1_/resimler/".
    d.dir_userDataSirket = d.dir_userData + onEk;
    d.dir_userDataSirket_Resim = d.dir_userDataSirket + u"/resimler/"_s;
    d.dir_userDataSirket_efatura = d.dir_userDataSirket + u"/e-fatura/"_s;
    d.dir_userDataSirket_efatura_gelen = d.dir_userDataSirket_efatura + u"gelen/"_s;
    d.dir_userDataSirket_efatura_giden = d.dir_userDataSirket_efatura + u"giden/"_s;
    d.dir_userDataSirket_dosyalar = d.dir_userDataSirket + u"/dosyalar/"_s;
    d.dir_userDataSirket_download = d.dir_userDataSirket + u"/indirilen/"_s;
    d.dir_userDataSirket_temp = d.dir_userDataSirket + u"/temp/"_s;
    for (const QString* p : {&d.dir_userDataSirket_Resim, &d.dir_userDataSirket_efatura_gelen,
                             &d.dir_userDataSirket_efatura_giden, &d.dir_userDataSirket_dosyalar,
                             &d.dir_userDataSirket_download, &d.dir_userDataSirket_temp})
        QDir().mkpath(*p);
}

// The "_" between the ids keeps company 1, period 11 ("vq_1_11_") apart from company 11, period 1
// ("vq_11_1_"). The main prefix must bring its own "_".
QString fnk_SirketDonemOnEki(const QString& anaOnEk, int sirketId, int donemId)
{
    return anaOnEk + QString::number(sirketId) + u'_' + QString::number(donemId) + u'_';
}

QString fnk_TabloOnEkiDenetle(const QString& onEk)
{
    // The whole text is replaced, not just its bad characters: "a-b" gives "vq", and so does
    // "vq_", as "_" is not allowed here. The result therefore carries no "_" yet.
    static const QRegularExpression plain(u"^[A-Za-z0-9]{1,16}$"_s);
    return plain.match(onEk).hasMatch() ? onEk : u"vq"_s;
}
