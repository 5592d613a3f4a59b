#include "core/Baslangic.h"

#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"

using namespace Qt::Literals::StringLiterals;

QString fnk_VeriDosyasi()
{
    return db::Connection::dataSourcePath(TfrmData::fnk_ConnString({}, DBConnInfo));
}

BaslangicSonucu fnk_BaslangicAdimlari(const QString& programKlasoru)
{
    BaslangicSonucu r;
    fnk_BolgeAyarlari();
    fnk_ProgramBilgisiDoldur();
    fnk_DizinleriHazirla(programKlasoru);
    frmData().FormCreate();
    try {
        TfrmCreateAyarDB::btnCreateACCClick();
        TfrmCreateAyarDB::btnCreateSystemACCClick();
        frmData().btnBaglantiAyarYukleClick();
        SistemTabloOnEki = DBConnInfo.tabloAdi_Main;
        AktifTabloOnEki = DBConnInfo.tabloAdi_SirketDonem;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        r.baglandi = true;
    } catch (const db::DbError& e) {
        r.hata = e.message();
    }
    return r;
}
