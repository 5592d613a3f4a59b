// The transfer slip list's wiring: see TransferFisListU.h.
#include "stok/depo/TransferFisListU.h"

#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "stok/depo/DepoTransferKurallari.h"
#include "stok/depo/DepoTransferU.h"
#include "ui_TransferFisListU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Feeds three chained grids from three datasets: the current slip decides which lines are read,
// and the slip together with a clicked line decides which journal rows are read. A full reload
// runs downward, from btnListeleClick through fnk_KalemleriYukle to fnk_HareketleriYukle, so the
// lower grids do not keep rows of an earlier slip. Reading, saving and deleting are left to the
// fnk_Transfer functions; the code here keeps the selection, the start timer, the grid layout and
// the printing. Grids and report designer hold the datasets by address, so these must live as long
// as the form does.
const QString kTransferFisListLayoutDosyasi = u"depo-transfer-fislist.ini"_s;

// The index is the print menu's position: fnk_Yazdir(i) takes entry i, so this order and that of
// yazdirMenusu in the constructor must change together. Entry 2, for example, is the slip list
// template.
const QStringList& sablonlar()
{
    static const QStringList s { u"depo\\depo-transfer-fisi1.fr3"_s, u"depo\\depo-transfer-fisi2.fr3"_s,
        u"depo\\depo-transfer-fislistesi1.fr3"_s };
    return s;
}

} // namespace

TfrmDepoTransFisList& frmDepoTransFisList()
{
    // Made with new and not deleted, so the widget is not destroyed during static teardown, when
    // the QApplication may already be gone.
    static TfrmDepoTransFisList* instance = new TfrmDepoTransFisList;
    return *instance;
}

TfrmDepoTransFisList::TfrmDepoTransFisList(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmDepoTransFisList>())
{
    // These two get their fields up front because their grid columns are made in this constructor.
    // adoHareketler gets none here, which is what fnk_HareketleriYukle tests to set up its grid
    // later.
    fnk_TransferFisAlanlariKur(adoFisler);
    fnk_TransferFisAlanlariKur(adoKalemler);
    ui->setupUi(this);
    setObjectName(u"frmDepoTransFisList"_s);
    setWindowTitle(u"Depo Transfer Fişleri"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnFisEkle, TDugmeIkonu::Yeni }, { ui->btnKaydet, TDugmeIkonu::Kaydet },
            { ui->btnFisSil, TDugmeIkonu::Sil } });
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    auto* menu = new QMenu(ui->btnYazdir);
    const QStringList yazdirMenusu { u"1. Depo Transfer Fişi"_s, u"2. Depo Transfer Fişi"_s,
        u"1. Depo Transfer Fiş Listesi"_s };
    for (int i = 0; i < yazdirMenusu.size(); ++i)
        menu->addAction(yazdirMenusu[i], this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(menu);

    tmrListele = fnk_TekAtimlikZamanlayici(this, 200, [this] { btnListeleClick(); });
    connect(ui->btnListele, &QPushButton::clicked, this, &TfrmDepoTransFisList::btnListeleClick);
    connect(ui->btnFisEkle, &QToolButton::clicked, this, &TfrmDepoTransFisList::btnFisEkleClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TfrmDepoTransFisList::btnKaydetClick);
    connect(ui->btnFisSil, &QToolButton::clicked, this, &TfrmDepoTransFisList::btnFisSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmDepoTransFisList::btnKapatClick);

    ui::DataGrid* g = ui->grdFisler;
    g->setDataSet(&adoFisler);
    fnk_GridKolonlariniKur(g,
        { { u"DEPOADI_KAYNAK"_s, u"KAYNAK DEPO"_s, 200 }, { u"DEPOADI_HEDEF"_s, u"HEDEF DEPO"_s, 200 },
            { u"FISNO"_s, u"FİŞ NO"_s, 130 }, { u"TARIH"_s, u"TARİH"_s, 100 }, { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 320 } });
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    // Runs over the columns just made, so a column added to the list above is locked unless it is
    // ACIKLAMA.
    for (const QString& f : g->columnFields())
        g->setColumnReadOnly(f, f != u"ACIKLAMA"_s);
    g->view()->horizontalHeader()->setStretchLastSection(true);
    // The row number is ignored: the lines are looked up through seciliFis(), which reads the
    // dataset's current row.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this](int) { fnk_KalemleriYukle(); });

    ui::DataGrid* k = ui->grdKalemler;
    k->setDataSet(&adoKalemler);
    fnk_GridKolonlariniKur(k,
        { { u"MIKTAR"_s, u"TRANSFER MİKTARI"_s, 120 }, { u"STOKBIRIM"_s, u"BİRİM"_s, 70 },
            { u"STOKADI"_s, u"STOK ADI"_s, 220 }, { u"BFIYAT"_s, u"BİRİM FİYAT"_s, 100 },
            { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 90 } });
    TFonk::CxDuzenleme(k, itSaltOkunur);
    k->setColumnDisplayFormat(u"MIKTAR"_s, Ayarlar().EdtSayiFormatMiktar);
    k->setColumnDisplayFormat(u"BFIYAT"_s, Ayarlar().EdtSayiFormatTutar);
    k->view()->horizontalHeader()->setStretchLastSection(true);
    // Only a mouse click narrows the journal to one line; moving through the lines with the
    // keyboard leaves it as it is. A click on another slip widens it again, because
    // fnk_KalemleriYukle passes 0.
    connect(k->view(), &QTableView::clicked, this,
        [this] { fnk_HareketleriYukle(fnk_SatirDegeri(adoKalemler, u"TRANSFERID"_s)); });

    ui->grdHareketler->setDataSet(&adoHareketler);
    // Stretch factors of 3 and 2 share out extra space: of 100 more pixels the first pane takes
    // about 60 and the second about 40.
    ui->splAna->setStretchFactor(0, 3);
    ui->splAna->setStretchFactor(1, 2);
    ui->splAlt->setStretchFactor(0, 3);
    ui->splAlt->setStretchFactor(1, 2);

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"dpfis_fislist"_s, &adoFisler);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"dpfis_transhar"_s, &adoKalemler);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"dpfis_stokhar"_s, &adoHareketler);
}

TfrmDepoTransFisList::~TfrmDepoTransFisList() = default;

void TfrmDepoTransFisList::setVisible(bool visible)
{
    // Only an explicit show counts; the tab coming back to front does not.
    const bool gosterilecek = visible && isHidden();
    // isHidden() has to be read before this call, which clears it on a show. Read afterwards it
    // would be false and FormShow would not run.
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmDepoTransFisList::FormShow()
{
    TFonk::CxIniKaydetYukle(ui->grdFisler, kTransferFisListLayoutDosyasi, u"YUKLE"_s);
    const TTarihAraligi ilk = fnk_GunOncesinden(30);
    // The boxes are filled with a range but the tick is cleared, so the first listing is not
    // limited by date. Ticking the box and listing again applies the dates prepared here.
    ui->cbTarihAraligi->setChecked(false);
    ui->edtTarih1->setDate(ilk.basla);
    ui->edtTarih2->setDate(ilk.bitis);
    tmrListele->start();
}

void TfrmDepoTransFisList::FormClose()
{
    // A tab closed within 200 ms of being shown would otherwise still run its query after closing.
    tmrListele->stop();
    TFonk::CxIniKaydetYukle(ui->grdFisler, kTransferFisListLayoutDosyasi, u"KAYDET"_s);
}

void TfrmDepoTransFisList::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

TTarihAraligi TfrmDepoTransFisList::fnk_TarihAraligi() const
{
    return { ui->cbTarihAraligi->isChecked(), ui->edtTarih1->date(), ui->edtTarih2->date() };
}

int TfrmDepoTransFisList::seciliFis() const
{
    return fnk_SatirDegeri(adoFisler, u"TRANSFERID"_s);
}

bool TfrmDepoTransFisList::btnListeleClick()
{
    // Drops a delayed run still waiting, so pressing the button right after the tab opens does not
    // list twice.
    tmrListele->stop();
    const bool tamam = fnk_TransferFisleriAc(adoFisler, fnk_TarihAraligi());
    // Runs whatever the result was, so the lower grids match what adoFisler holds now, even after
    // a failed query.
    fnk_KalemleriYukle();
    return tamam;
}

void TfrmDepoTransFisList::fnk_KalemleriYukle()
{
    fnk_TransferKalemleriAc(adoKalemler, seciliFis());
    // 0 stands for no particular line, so the journal covers the whole slip until a line is
    // clicked.
    fnk_HareketleriYukle(0);
}

void TfrmDepoTransFisList::fnk_HareketleriYukle(int kalemId)
{
    // Taken before the read, since the read is what creates the fields. The grid is thus set up
    // once; if the first read leaves no fields, the next call tries again.
    const bool ilk = adoHareketler.fieldCount() == 0;
    fnk_TransferHareketleriAc(adoHareketler, seciliFis(), kalemId);
    // The journal's columns exist once its rows were read the first time.
    if (ilk && adoHareketler.fieldCount() > 0) {
        ui::DataGrid* h = ui->grdHareketler;
        fnk_GridKolonlariniKur(h,
            { { u"STOKADI"_s, u"STOK ADI"_s, 200 }, { u"CALC_GIRENSTOKMIK"_s, u"GİREN MİKTAR"_s, 100 },
                { u"CALC_CIKANSTOKMIK"_s, u"ÇIKAN MİKTAR"_s, 100 } });
        TFonk::CxDuzenleme(h, itSaltOkunur);
        h->setColumnDisplayFormat(u"CALC_GIRENSTOKMIK"_s, Ayarlar().EdtSayiFormatMiktar);
        h->setColumnDisplayFormat(u"CALC_CIKANSTOKMIK"_s, Ayarlar().EdtSayiFormatMiktar);
        h->view()->horizontalHeader()->setStretchLastSection(true);
    }
}

void TfrmDepoTransFisList::btnKaydetClick()
{
    if (fnk_TransferFisKaydet(adoFisler))
        Dialogs::message(u"Değişiklik Başarıyla Kaydedildi"_s);
}

void TfrmDepoTransFisList::btnFisSilClick()
{
    // Settles a description still being typed before the slip is deleted and the list read again.
    adoFisler.checkBrowseMode();
    // The list is read again only after a successful delete, so a refused or failed one keeps the
    // current row.
    if (fnk_TransferFisSil(seciliFis()))
        btnListeleClick();
}

void TfrmDepoTransFisList::btnFisEkleClick()
{
    frmDepoTransfer().fnk_FormShow();
    // Read once the entry window has returned; a value above 0 is the slip written there.
    const int id = frmDepoTransfer().yazilanFisId();
    btnListeleClick();
    // locate() makes the new slip current, and its lines are then loaded explicitly. If the ticked
    // date range leaves the new slip out, locate() fails and the lines loaded by btnListeleClick
    // stay.
    if (id > 0 && adoFisler.locate(u"TRANSFERID"_s, id))
        fnk_KalemleriYukle();
}

void TfrmDepoTransFisList::fnk_Yazdir(int sira)
{
    if (sira < 0 || sira >= sablonlar().size())
        return;
    adoFisler.checkBrowseMode();
    fnk_ListeYazdir(this, { ui->grdFisler, ui->grdKalemler, ui->grdHareketler }, sablonlar()[sira], {});
}

void TfrmDepoTransFisList::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void fnk_DepoTransferKaydet(TEkranKaydi& k)
{
    // The lambda delays construction: registering makes no widget, and the form is built when the
    // registry first calls it.
    k.frmDepoTransFisList.form = [] { return static_cast<QWidget*>(&frmDepoTransFisList()); };
}
