#include "core/Baslangic.h"

#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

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
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

BaslangicSonucu fnk_BaslangicAdimlari(const QString& programKlasoru, const QString& kurulumKlasoru,
                                      const std::function<void()>& sihirbaz)
{
    BaslangicSonucu r;
    fnk_BolgeAyarlari();
    fnk_ProgramBilgisiDoldur();
    fnk_DizinleriHazirla(programKlasoru);
    frmData().FormCreate();
    try {
        fnk_KurulumDosyalariniKopyala(kurulumKlasoru);
        TfrmCreateAyarDB::btnCreateACCClick();
        TfrmCreateAyarDB::btnCreateSystemACCClick();
        frmData().btnBaglantiAyarYukleClick();
        SistemTabloOnEki = DBConnInfo.tabloAdi_Main;
        AktifTabloOnEki = DBConnInfo.tabloAdi_SirketDonem;
        const bool dosyaYok = DBConnInfo.Db_Type == u"Access"_s && !QFile::exists(TfrmData::fnk_VeriDosyasi());
        if (dosyaYok || TfrmCreateAyarDB::fnk_GuncellemeIsteniyor()) {
            sihirbaz();
            r.sihirbazCalisti = true;
            ProgramInfo.guncellemeYapildiMi = true;
            QFile::remove(AktifDizin.dir_Root + u"_update.file"_s);
        }
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        r.baglandi = true;
    } catch (const db::DbError& e) {
        r.hata = e.message();
    }
    return r;
}
