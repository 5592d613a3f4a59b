// The "Stok Geçmişi" page: see StokGecmisiSayfasi.h.
#include "stok/StokGecmisiSayfasi.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokGecmisi.h"
#include "ui_StokGecmisiSayfasi.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Both the key and the caption of the computed column. The call that adds the column and the list
// that places it have to use the same text, or the list would name a column the grid does not
// have.
const QString kStokGecmisiSayfasiIslemTuru = u"İŞLEM TÜRÜ"_s;
}

TStokGecmisiSayfasi::TStokGecmisiSayfasi(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TStokGecmisiSayfasi>())
{
    ui->setupUi(this);
    ui::DataGrid* g = ui->grdGecmis;
    g->setDataSet(&adoStokGecmisi);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    g->setFooterVisible(true);
    connect(ui->btnGecmisListele, &QPushButton::clicked, this, &TStokGecmisiSayfasi::btnGecmisListeleClick);
}

TStokGecmisiSayfasi::~TStokGecmisiSayfasi() = default;

// Closing the list together with the change of id keeps one card's rows from standing under
// another card. An id of 0 is accepted here; the button then gets false from fnk_StokGecmisiAc and
// the list stays closed.
void TStokGecmisiSayfasi::yukle(int stokId)
{
    m_stokId = stokId;
    adoStokGecmisi.close();
}

void TStokGecmisiSayfasi::btnGecmisListeleClick()
{
    // On false the method leaves before any column is touched: either no card is named yet or the
    // read failed, and the grid may still have no fields to set up.
    if (!fnk_StokGecmisiAc(adoStokGecmisi, m_stokId))
        return;
    // The fields come with the first open: the computed column goes after them, and every open
    // sets the columns again.
    ui::DataGrid* g = ui->grdGecmis;
    // yukle() closes the dataset but does not take the column out of the grid, so the flag stays
    // set from then on and a second listing does not add the column twice.
    if (!m_islemTuruKolonu) {
        fnk_IslemTuruKolonuEkle(g, kStokGecmisiSayfasiIslemTuru);
        m_islemTuruKolonu = true;
    }
    fnk_GridKolonlariniKur(g,
        { { kStokGecmisiSayfasiIslemTuru, kStokGecmisiSayfasiIslemTuru, 110 },
            { u"HAREKETTURKODU"_s, u"HAREKET TÜRÜ"_s, 60 }, { u"TARIH"_s, u"TARİH"_s, 80 },
            { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN"_s, 170 }, { u"BFIYAT"_s, u"B.FİYAT"_s, 80 },
            { u"CALC_GIRENSTOKMIK"_s, u"GİREN MİK."_s, 75 }, { u"CALC_CIKANSTOKMIK"_s, u"ÇIKAN MİK"_s, 75 },
            { u"CALC_GIRENSTOKTUTAR"_s, u"GİREN TUTAR"_s, 90 }, { u"CALC_CIKANSTOKTUTAR"_s, u"ÇIKAN TUTAR"_s, 90 },
            { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s, 110 }, { u"DEPOTRANSFERISLEMI"_s, u"DEPO TRANSFERİ"_s, 70 } });
    const QString miktar = Ayarlar().EdtSayiFormatMiktar, tutar = Ayarlar().EdtSayiFormatTutar;
    const std::pair<QString, QString> toplamlar[] = { { u"CALC_GIRENSTOKMIK"_s, miktar },
        { u"CALC_CIKANSTOKMIK"_s, miktar }, { u"CALC_GIRENSTOKTUTAR"_s, tutar }, { u"CALC_CIKANSTOKTUTAR"_s, tutar } };
    // Quantities and amounts have separate decimal settings, so each summed field is paired with
    // its own format. BFIYAT is formatted below but not summed, because unit prices of different
    // rows do not add up to anything.
    for (const auto& [alan, bicim] : toplamlar) {
        g->setColumnDisplayFormat(alan, bicim);
        g->setFooterSummary(alan, ui::FooterSummary::Sum);
    }
    g->setColumnDisplayFormat(u"BFIYAT"_s, tutar);
    g->setColumnDisplayFormat(u"TARIH"_s, u"dd.MM.yyyy"_s);
}
