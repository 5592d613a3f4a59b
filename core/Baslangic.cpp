#include "core/Baslangic.h"

#include "core/AnaFormIslem.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"
#include "core/data/DbKurulum.h"
#include "core/data/SabitTanimlar.h"
#include "core/ui/Dialogs.h"
#include "platform/util/DosyaIzni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {
// The e-document stylesheets into the skin folder, where the writers embed them and the preview
// names them: a missing one, and one older than the installed file (a program update), is copied;
// one the user changed since stays.
void skinKurBaslangic(const QString& kurulumKlasoru)
{
    const QString kaynakKlasor = kurulumKlasoru + u"/skin/e-fatura/"_s;
    const QString hedefKlasor = AktifDizin.dir_Skin + u"e-fatura/"_s;
    const QStringList dosyalar = QDir(kaynakKlasor).entryList({ u"*.xslt"_s }, QDir::Files);
    if (dosyalar.isEmpty() || !QDir().mkpath(hedefKlasor))
        return;
    for (const QString& ad : dosyalar) {
        const QFileInfo kaynak(kaynakKlasor + ad);
        const QFileInfo mevcut(hedefKlasor + ad);
        if (mevcut.exists() && mevcut.lastModified() >= kaynak.lastModified())
            continue;
        // Copied under another name first: a copy cut short must not pass for the stylesheet.
        const QString gecici = mevcut.filePath() + u".kopyalaniyor"_s;
        QFile::remove(gecici);
        if (!QFile::copy(kaynak.filePath(), gecici)) {
            QFile::remove(gecici);
            throw db::DbError(u"Kurulum dosyası kopyalanamadı: "_s + mevcut.filePath());
        }
        QFile(gecici).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(mevcut.filePath());
        if (!QFile::rename(gecici, mevcut.filePath())) {
            QFile::remove(gecici);
            throw db::DbError(u"Kurulum dosyası kopyalanamadı: "_s + mevcut.filePath());
        }
    }
}
} // namespace

void fnk_KurulumDosyalariniKopyala(const QString& kurulumKlasoru)
{
    for (const QString& name : {u"db-zelvo-opt.fdata"_s}) {
        const QFileInfo source(kurulumKlasoru + u'/' + name);
        const QString target = AktifDizin.dir_Root + name;
        if (!source.exists())
            continue;
        const QFileInfo existing(target);
        if (existing.exists() && existing.lastModified() >= source.lastModified() && existing.size() == source.size())
            continue;
        QFile::remove(target);
        if (!QFile::copy(source.filePath(), target))
            throw db::DbError(u"Kurulum dosyası kopyalanamadı: "_s + target);
        // Writable by the user whatever the installed file's rights were; like everything in the
        // program folder, nobody else's.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    fnk_SabitTanimlarKur(kurulumKlasoru);
    skinKurBaslangic(kurulumKlasoru);
}

QString fnk_KurulumKlasoru()
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (QFile::exists(dir + u"/db-zelvo-opt.fdata"_s))
        return dir;
    return QDir::cleanPath(dir + u"/.."_s);
}

void fnk_BaslangicOncesi(const QString& programKlasoru)
{
    fnk_BolgeAyarlari();
    fnk_ProgramBilgisiDoldur();
    // Before the first folder is made: what the program writes from here on is private at once.
    izin::ozelKlasorKur(programKlasoru);
    fnk_DizinleriHazirla(programKlasoru);
    // Folders and files left readable by an earlier version are closed too.
    izin::agaciKoru(AktifDizin.dir_Root);
    izin::agaciKoru(AktifDizin.dir_dbYedek);
}

BaslangicSonucu fnk_BaslangicAdimlari(const QString& programKlasoru, const QString& kurulumKlasoru,
                                      const std::function<bool()>& sihirbaz)
{
    fnk_BaslangicOncesi(programKlasoru);
    return fnk_BaglantiAdimlari(kurulumKlasoru, sihirbaz);
}

namespace {
// The server's database, or its user table, is missing: the wizard creates them. A server that
// cannot be reached is an error of its own (thrown), which the wizard would not mend.
bool sunucuVeriTabaniEksik()
{
    {
        auto master = TfrmData::fnk_bagla(u"master"_s, DBConnInfo);
        auto st = master->query(u"SELECT DB_ID(?)"_s, {DBConnInfo.ty_dbName});
        if (!st->next() || st->value(0).isNull())
            return true;
    }
    auto c = TfrmData::fnk_bagla(DBConnInfo.ty_dbName, DBConnInfo);
    return c->tableInfo(DBConnInfo.tabloAdi_Main + u"KULLANICI"_s) == nullptr;
}
} // namespace

BaslangicSonucu fnk_BaglantiAdimlari(const QString& kurulumKlasoru, const std::function<bool()>& sihirbaz,
                                     const std::function<void()>& istemciKarari)
{
    BaslangicSonucu r;
    // Settings first: every later step and screen reads them.
    Ayarlar().btnAyarYukleClick();
    frmData().FormCreate();
    try {
        fnk_KurulumDosyalariniKopyala(kurulumKlasoru);
        TfrmCreateAyarDB::btnCreateACCClick();
        TfrmCreateAyarDB::btnCreateSystemACCClick();
        frmData().btnBaglantiAyarYukleClick();
        if (istemciKarari)
            istemciKarari();
        else
            fnk_IstemciKarariUygula();
        SistemTabloOnEki = DBConnInfo.tabloAdi_Main;
        AktifTabloOnEki = DBConnInfo.tabloAdi_SirketDonem;
        QString neden;
        const VeriDosyasiDurumu durum = DbKurulum::fnk_VeriDosyasiDurumu(&neden);
        if (durum == VeriDosyasiDurumu::VeriTabaniDegil)
            TfrmData::fnk_KenaraAlVeBildir(TfrmData::fnk_VeriDosyasi(), u"Veri dosyası bir veri tabanı değil"_s, neden,
                                           u"Veri tabanı sihirbazı yeni bir veri tabanı oluşturacak."_s);
        const bool gomulu = DBConnInfo.Db_Type == u"Access"_s;
        const bool dosyaYok = gomulu && !QFile::exists(TfrmData::fnk_VeriDosyasi());
        const bool guncelleme = TfrmCreateAyarDB::fnk_GuncellemeIsteniyor();
        if (gomulu && !dosyaYok && guncelleme) {
            // The upgrade writes into the file: a damaged one is reported and left as it is, and
            // the marker stays so that the next start checks it again. A server checks its own
            // files, and its database may not exist yet.
            const VeriKontrolSonucu kontrol = DbKurulum::fnk_VeriKontrolu(*TfrmData::fnk_bagla({}, DBConnInfo));
            if (!kontrol.saglam) {
                r.hata = kontrol.rapor;
                return r;
            }
        }
        const bool sunucuEksik = !gomulu && !guncelleme && sunucuVeriTabaniEksik();
        if (dosyaYok || durum == VeriDosyasiDurumu::Eksik || guncelleme || sunucuEksik) {
            ProgramInfo.guncellemeYapildiMi = true;
            r.sihirbazCalisti = true;
            if (!sihirbaz()) {
                r.hata = u"Veri tabanı sihirbazı tamamlanmadı; veri tabanına bağlanılmadı."_s;
                return r;
            }
            QFile::remove(AktifDizin.dir_Root + u"_update.file"_s);
        }
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        r.baglandi = true;
    } catch (const db::DbError& e) {
        r.hata = e.message();
    }
    return r;
}
