// The invoice form's links: the pages "İrsaliyeler" and "bağlı Siparişler", the loaders of despatch
// notes and orders (on the pages and in "  YÜKLE  "), breaking a note's link and going to an order.
// The rules are in FaturaBaglantiKurallari.h; the loaders are the despatch and order windows'
// entries.
#include "belge/fatura/FaturaBaglantiKurallari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/siparis/SiparisGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "ui_FaturaGirisU.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKopar = u"BAğlantıyı Kopar"_s;
const QString kSipariseGit = u"Bağlı Siparişe Git"_s;

// A read-only list whose rows each carry one button (`yazar`: one that writes, hidden where
// nothing may be written).
void dugmeliListeKur(
    ui::DataGrid* g, db::RowSet* d, const QString& dugme, std::function<void(int)> komut, bool yazar = false)
{
    g->setDataSet(d);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    g->setFindPanelVisible(false);
    g->view()->verticalHeader()->hide();
    QTableView* v = g->view();
    v->setItemDelegateForColumn(
        g->model()->addComputedColumn(dugme, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); }),
        new TDugmeHucresi(dugme, std::move(komut), v, yazar));
}

int satirDegeri(const db::RowSet& d, int row, const QString& alan)
{
    const int i = d.fieldIndex(alan);
    return d.active() && i >= 0 && row >= 0 && row < d.recordCount() ? d.valueAt(row, i).toInt() : 0;
}

} // namespace

void TfrmFaturaGiris::baglantiGridleriniKur()
{
    using T = db::FieldType;
    // Declared first: the button columns keep their places when the lists open.
    veriseti::alanlar(tblIrsaliyeler, T::DateTime, 0, { u"Tarih" });
    veriseti::alanlar(tblIrsaliyeler, T::String, 100, { u"EvrakNo" });
    veriseti::alanlar(tblIrsaliyeler, T::Integer, 0, { u"IRSALIYEID", u"BAGLI_FATURAID" });
    veriseti::alanlar(tblSiparisler, T::DateTime, 0, { u"TARIH" });
    veriseti::alanlar(tblSiparisler, T::String, 100, { u"EVRAKNO" });
    veriseti::alanlar(tblSiparisler, T::Integer, 0, { u"SIPARISID" });
    dugmeliListeKur(ui->grdIrsaliyeler, &tblIrsaliyeler, kKopar, [this](int row) { irsaliyeBaglantisiniKopar(row); }, true);
    dugmeliListeKur(ui->grdSiparisler, &tblSiparisler, kSipariseGit, [this](int row) { bagliSipariseGit(row); });
    const QString tarih = fnk_TarihBicimiQt(Ayarlar().edtTarihFormat);
    ui->grdIrsaliyeler->setColumnDisplayFormat(u"Tarih"_s, tarih);
    ui->grdSiparisler->setColumnDisplayFormat(u"TARIH"_s, tarih);
    // The button columns as wide as their captions.
    const auto dugme = [](ui::DataGrid* g, const QString& metin, int en) {
        return qMax(en, fnk_HucreDugmesiGenisligi(g->view(), metin));
    };
    fnk_GridKolonlariniKur(ui->grdIrsaliyeler,
        { { u"Tarih"_s, u"TARİH"_s, 90 }, { u"EvrakNo"_s, u"İRSALİYE NO"_s, 160 },
            { kKopar, kKopar, dugme(ui->grdIrsaliyeler, kKopar, 130) } });
    fnk_GridKolonlariniKur(ui->grdSiparisler,
        { { u"TARIH"_s, u"TARİH"_s, 90 }, { u"EVRAKNO"_s, u"SİPARİŞ NO"_s, 160 },
            { kSipariseGit, kSipariseGit, dugme(ui->grdSiparisler, kSipariseGit, 140) } });

    popYukle->setObjectName(u"popYukle"_s);
    QAction* irsaliyeYukle = popYukle->addAction(u"İrsaliye Yükle"_s);
    QAction* siparisYukle = popYukle->addAction(u"Sipariş Yükle"_s);
    connect(irsaliyeYukle, &QAction::triggered, this, &TfrmFaturaGiris::btnIrsaliyeYukleClick);
    connect(siparisYukle, &QAction::triggered, this, &TfrmFaturaGiris::btnSiparisYukleClick);
    ui->btnYukle->setMenu(popYukle);
    connect(ui->btnIrsaliyeYukle, &QPushButton::clicked, this, &TfrmFaturaGiris::btnIrsaliyeYukleClick);
    connect(ui->btnSiparisYukle, &QPushButton::clicked, this, &TfrmFaturaGiris::btnSiparisYukleClick);
    // The loaders write the despatch and order areas' rows.
    for (QObject* d : { static_cast<QObject*>(irsaliyeYukle), static_cast<QObject*>(ui->btnIrsaliyeYukle) })
        ekran::dugmeyiBagla(this, d, 411);
    for (QObject* d : { static_cast<QObject*>(siparisYukle), static_cast<QObject*>(ui->btnSiparisYukle) })
        ekran::dugmeyiBagla(this, d, 701);
}

void TfrmFaturaGiris::baglantilariAc()
{
    tblIrsaliyeler.close();
    tblSiparisler.close();
    const int id = faturaId();
    if (id == 0)
        return;
    veriseti::ac(tblIrsaliyeler, { fnk_FaturaIrsaliyeleriSorgusu(), { id } });
    veriseti::ac(tblSiparisler, { fnk_FaturaSiparisleriSorgusu(), { id } });
}

void TfrmFaturaGiris::btnIrsaliyeYukleClick()
{
    yukleyiAc(IrsaliyeGirisleri().fnk_showForm);
}

void TfrmFaturaGiris::btnSiparisYukleClick()
{
    yukleyiAc(SiparisGirisleri().fnk_showForm);
}

void TfrmFaturaGiris::yukleyiAc(const std::function<bool(int)>& yukleyici)
{
    // The loader works on the stored invoice and reloads it afterwards: nothing typed may be lost.
    if (kilitli() || !baslikKontrol() || !baslikKaydetGerekirse())
        return;
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    fnk_BekleyenHesabiYap();
    const int id = faturaId();
    if (id == 0)
        return;
    yukleyici(id);
    yenidenYukle(id);
    fnk_BakiyeHesaplaBaslat();
}

void TfrmFaturaGiris::irsaliyeBaglantisiniKopar(int row)
{
    const int irsaliyeId = satirDegeri(tblIrsaliyeler, row, u"IRSALIYEID"_s);
    // The invoice is read again afterwards: nothing typed may be lost.
    if (kilitli() || irsaliyeId <= 0 || !baslikKontrol() || !baslikKaydetGerekirse())
        return;
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    const QString no = tblIrsaliyeler.valueAt(row, tblIrsaliyeler.fieldIndex(u"EvrakNo"_s)).toString();
    const int id = faturaId();
    if (!fnk_IrsaliyeBaglantisiniKopar(id, irsaliyeId, no))
        return;
    // The note's rows have left the invoice; its totals were written with the link.
    yenidenYukle(id);
    fnk_BakiyeHesaplaBaslat();
}

void TfrmFaturaGiris::bagliSipariseGit(int row)
{
    const int siparisId = satirDegeri(tblSiparisler, row, u"SIPARISID"_s);
    if (siparisId <= 0 || !fnk_BagliSipariseGidilsin())
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = siparisId;
    ekran::ac(EkranKaydi().frmSiparisGiris, b, faitDuzelt);
}
