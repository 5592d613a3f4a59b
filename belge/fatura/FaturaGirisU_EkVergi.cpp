// The invoice form's page "Diğer Vergiler": the focused line's additional taxes with the delete and
// edit buttons, "Oran %" and "Tutar" typed in the grid, "VERGİ EKLE" and "  KAYDET  ". Every
// change goes through fnk_FaturaKalemEkVergiDegistir, so the line, the totals and the posting row
// follow at once; the page and the lines are then read again on the line.
#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/VergiEkleU.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "ui_FaturaGirisU.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSilDugmesi = u"Sil"_s;
const QString kDuzeltDugmesi = u"Düzelt"_s;

bool yaziliyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

} // namespace

void TfrmFaturaGiris::ekVergiGridiniKur()
{
    ui::DataGrid* g = ui->grdEkVergiler;
    g->setDataSet(&adoEkVergiler);
    db::DatasetModel* m = g->model();
    const auto bos = [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); };
    m->addComputedColumn(kSilDugmesi, bos);
    m->addComputedColumn(kDuzeltDugmesi, bos);
    g->view()->horizontalHeader()->setStretchLastSection(true);

    // A typed amount goes, with everything it changes, into one transaction of the rule's.
    adoEkVergiler.postScope = [this](db::RowSet& r, const std::function<bool()>& post) {
        const int kalemId = r.fieldByName(u"BAGLI_HAREKETID"_s)->asInteger();
        const bool ok = fnk_FaturaKalemEkVergiDegistir(kalemId, post);
        // Read again once the grid's post is over: a failed one shows what is stored.
        fnk_EkrandaErtele(this, 0, [this, kalemId] { ekVergiSonrasi(kalemId); });
        return ok;
    };
    connect(&adoEkVergiler, &db::RowSet::fieldChanged, this, &TfrmFaturaGiris::ekVergiAlanDegisti);
    connect(&adoKalemler, &db::RowSet::currentChanged, this, [this] { ekVergileriAc(); });
    connect(&adoKalemler, &db::RowSet::dataReset, this, [this] { ekVergileriAc(); });
    connect(ui->pcBaslik, &QTabWidget::currentChanged, this, [this] { ekVergileriAc(); });
    connect(ui->btnVergiEkle, &QPushButton::clicked, this, &TfrmFaturaGiris::btnVergiEkleClick);
    connect(ui->btnEkVergiKaydet, &QPushButton::clicked, this, &TfrmFaturaGiris::btnEkVergiKaydetClick);
}

int TfrmFaturaGiris::odakKalemId() const
{
    if (!adoKalemler.active() || adoKalemler.isEmpty() || adoKalemler.state() == db::RowSet::State::Insert)
        return 0;
    return adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
}

void TfrmFaturaGiris::ekVergileriAc()
{
    if (ui->pcBaslik->currentWidget() != ui->tsDigerVergiler || yaziliyor(adoEkVergiler))
        return;
    const int kalemId = faturaId() > 0 ? odakKalemId() : 0;
    if (kalemId == 0) {
        adoEkVergiler.close();
        return;
    }
    try {
        fnk_EkVergileriAc(adoEkVergiler, { faturaId(), kalemId, hareket::tur::FaturaKalem });
    } catch (...) {
        ui::reportCurrentException();
        return;
    }
    ui::DataGrid* g = ui->grdEkVergiler;
    // The columns exist once the taxes were read the first time.
    if (!m_ekVergiKolonlari) {
        m_ekVergiKolonlari = true;
        // The buttons' columns stand after the fields, which came with the rows.
        QTableView* v = g->view();
        v->setItemDelegateForColumn(g->model()->columnOfComputed(kSilDugmesi),
            new TDugmeHucresi(kSilDugmesi, [this](int row) { btnEkVergiSilClick(row); }, v, true));
        v->setItemDelegateForColumn(g->model()->columnOfComputed(kDuzeltDugmesi),
            new TDugmeHucresi(kDuzeltDugmesi, [this](int row) { btnEkVergiDuzeltClick(row); }, v));
        fnk_GridKolonlariniKur(g,
            { { kSilDugmesi, u" "_s, 36 }, { kDuzeltDugmesi, u" "_s, 54 }, { u"HESAPLAMAKRITERI"_s, u"Kriter"_s, 58 },
                { u"VERGIKODU"_s, u"Kodu"_s, 54 }, { u"VERGIADI"_s, u"Vergi Adı"_s, 130 },
                { u"VERGIMATRAHI"_s, u"Matrah"_s, 84 }, { u"MATRAHMIKTAR"_s, u"Matrah Miktar"_s, 0 },
                { u"MATRAHAEKLENECEKVERGITUTARI"_s, u"Matraha Eklenecek Tutar"_s, 0 },
                { u"MATRAHBIRIMTUTAR"_s, u"Birim Tutar"_s, 74 }, { u"MIKTARBIRIMKODU"_s, u"Birim"_s, 46 },
                { u"VERGIORAN1"_s, u"Oran %"_s, 58 }, { u"VERGITUTARI"_s, u"Tutar"_s, 84 },
                { u"MATRAHAEKLE"_s, u"Matraha Ekle"_s, 0 }, { u"VERGIACIKLAMA"_s, u"Açıklama"_s, 90 } });
    }
    TFonk::CxDuzenleme(g, kilitli() ? itSaltOkunur : itSadeceDuzelt);
    for (const QString& f : g->columnFields())
        g->setColumnReadOnly(f, f != u"VERGIORAN1"_s && f != u"VERGITUTARI"_s);
    for (const QString& f :
        { u"VERGIMATRAHI"_s, u"MATRAHAEKLENECEKVERGITUTARI"_s, u"MATRAHBIRIMTUTAR"_s, u"VERGITUTARI"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatTutar);
}

void TfrmFaturaGiris::ekVergiAlanDegisti(int fieldIndex)
{
    if (m_ekVergiYaziliyor)
        return;
    const QString alan = adoEkVergiler.field(fieldIndex)->fieldName().toUpper();
    m_ekVergiYaziliyor = true;
    if (alan == u"VERGIORAN1"_s)
        fnk_EkVergiOranGirildi(adoEkVergiler);
    else if (alan == u"VERGITUTARI"_s)
        fnk_EkVergiTutarGirildi(adoEkVergiler);
    m_ekVergiYaziliyor = false;
}

void TfrmFaturaGiris::ekVergiSonrasi(int kalemId)
{
    // The lines positioned on the line (which restarts the totals timer), then its taxes.
    kalemleriAc(kalemId);
    ekVergileriAc();
}

void TfrmFaturaGiris::btnVergiEkleClick()
{
    if (kilitli() || faturaId() == 0 || !adoKalemler.active())
        return;
    // A line being typed is stored first; an invoice without lines takes no tax.
    if (yaziliyor(adoKalemler) && !adoKalemler.post())
        return;
    const int kalemId = odakKalemId();
    if (kalemId == 0)
        return;
    if (frmVergiEkle().fnkVergiEkle(faturaId(), kalemId, hareket::tur::FaturaKalem))
        ekVergiSonrasi(kalemId);
}

void TfrmFaturaGiris::btnEkVergiKaydetClick()
{
    const int kalemId = odakKalemId();
    if (kilitli() || kalemId == 0)
        return;
    // A typed amount is stored with its recompute; otherwise the line's taxes are recomputed.
    if (yaziliyor(adoEkVergiler)) {
        adoEkVergiler.post();
        return;
    }
    fnk_FaturaKalemEkVergiDegistir(kalemId);
    ekVergiSonrasi(kalemId);
}

int TfrmFaturaGiris::ekVergiSatirinaGit(int row)
{
    if (kilitli() || odakKalemId() == 0 || !adoEkVergiler.active() || adoEkVergiler.isEmpty())
        return 0;
    db::DatasetModel* m = ui->grdEkVergiler->model();
    if (m->currentRow() != row && !m->goToRow(row))
        return 0;
    return adoEkVergiler.fieldByName(u"VERGIHARID"_s)->asInteger();
}

void TfrmFaturaGiris::btnEkVergiSilClick(int row)
{
    const int kalemId = odakKalemId();
    const int vergiId = ekVergiSatirinaGit(row);
    if (vergiId == 0)
        return;
    const int r = Dialogs::fnk_MesajKutusu(u"Vergi kaydını silmek istiyor musunuz?\r"_s, DlgType::Warning,
        { u"Evet"_s, u"Hayır"_s });
    if (!onayVerildi(r))
        return;
    fnk_FaturaKalemEkVergiSil(kalemId, vergiId);
    ekVergiSonrasi(kalemId);
}

void TfrmFaturaGiris::btnEkVergiDuzeltClick(int row)
{
    const int kalemId = odakKalemId();
    const int vergiId = ekVergiSatirinaGit(row);
    if (vergiId > 0 && frmVergiEkle().fnkVergiDuzelt(vergiId))
        ekVergiSonrasi(kalemId);
}
