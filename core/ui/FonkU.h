#pragma once
// The shared helpers every screen uses: document and card numbering, the house look and
// behaviour of grids, their layout files and filters, the busy overlay and wait panel, balloon
// notices and toolbar enabling. Static members only; the numbering, grid and window helpers are
// defined in their own files (FonkNumara.cpp, FonkGrid.cpp, FonkPencere.cpp).
#include "core/SharedTypes.h"

#include <QString>
#include <QVariant>

class QToolBar;
class QWidget;

namespace db {
class RowSet;
}
namespace ui {
class DataGrid;
}

class TFonk {
public:
    // Numbering. The next code of counter `kod_adi` for the current year; Kaydet takes it, else
    // it is only shown.
    static QString fnk_OtoKodVer(const QString& kod_adi, bool Kaydet);
    // The number in decimal, left-padded with "0" to HaneSayisi digits; never cut.
    static QString fnk_OneSifirKoy(int SayiINT, int HaneSayisi);

    // Grids. Islem "YUKLE" restores, "KAYDET" stores the layout in the INI folder's file
    // IniDosyaAdi (created with the current layout when missing); the sorting is cleared after
    // both; errors are ignored.
    static QString CxIniKaydetYukle(ui::DataGrid* GridAdi, const QString& IniDosyaAdi, const QString& Islem);
    static QString CxDuzenleme(ui::DataGrid* GridAdi, tfIslemTuru IslemTipi);
    static QString fnk_CxGridSkin(ui::DataGrid* GridAdi, const QString& SkinNAme);
    // A field's value at a grid row; null comes back as 0.
    static QVariant fnk_CxCol_Value(const QString& fieldName, ui::DataGrid* vCxGridOBJ, int row);
    static QString cxFilterToADOQuery(ui::DataGrid* KaynakCxGrid, db::RowSet* HedefAdoQ, bool FiltreleACKapat,
                                      const QString& EkFilterText);
    static QString cxFilterToDataSource(ui::DataGrid* KaynakCxGrid, db::RowSet* HedefDataSet, bool FiltreleACKapat,
                                        const QString& EkFilterText);

    // Windows.
    static int fnk_Loading(QWidget* myForm, bool vShow, const QString& msgText);
    static int fnk_Loading_AddAlert(QWidget* myForm, const QString& msgText);
    static int fnk_ModalPNL(QWidget* myPanel, QWidget* AktifForm, bool vShow, const QString& myTitle);
    static void fnk_UyariVerBalon(QWidget* NesneAdi, const QString& Mesaj, const QString& Baslik, int Sure);
    static QString fnk_ToolBar_Enable(QToolBar* myToolBar, bool myEnable);
};
