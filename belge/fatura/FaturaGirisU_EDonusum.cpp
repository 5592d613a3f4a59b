// The invoice form's e-document pages: the lock of a sent document and the commands of
// "E-FATURA / E-ARŞİV" and "E-FATURA BİLGİ ". The rules are in FaturaBaslikKurallari.h, the
// services are reached through EDonusumGiris.h.
#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "core/ProgramState.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ExplorerUnit.h"
#include "core/ui/FonkU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "ui_FaturaGirisU.h"

#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kBaslikEksik = u"Fatura Başlık Bilgileri Eksik veya Yanlış"_s;

// An empty string stands for a closed or empty dataset as well as for a blank field, so callers
// may ask before any header is loaded.
QString alan(const db::Dataset& d, const QString& f)
{
    return d.active() && !d.isEmpty() ? d.fieldByName(f)->asString() : QString();
}

} // namespace

// Sets m_kilitli from the loaded header and switches the widgets to match. Other methods read the
// flag through kilitli(), so this has to run again once the header's e-document fields have
// changed.
void TfrmFaturaGiris::fnk_KilitUygula()
{
    // The order of the tests matters: EFATURA_AKTIF is read last, when the header is known to be
    // open, not being inserted and to hold a row.
    if (!adoFaturaBaslik.active() || adoFaturaBaslik.state() == db::RowSet::State::Insert || adoFaturaBaslik.isEmpty()
        || !adoFaturaBaslik.fieldByName(u"EFATURA_AKTIF"_s)->asBoolean()) {
        m_kilitli = false;
        // A send of unknown outcome shows "Durum Güncelle" beside the send: either settles it (the
        // stores refuse changes meanwhile).
        if (alan(adoFaturaBaslik, u"EFTR_DURUM_CODE"_s) == kEBelgeSonucBilinmiyor) {
            ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(ui->tsEFatura), true);
            ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(ui->tsEFaturaBilgi), true);
        }
        return;
    }
    m_kilitli = fnk_FaturaKilitli(adoFaturaBaslik);
    const bool acik = !m_kilitli;
    for (QToolButton* b : { ui->btnYeniKalem, ui->btnDegistir, ui->btnKayitSil, ui->btnKaydet, ui->btnYazdir,
             ui->btnBarkod, ui->btnKaydetBaslik })
        b->setEnabled(acik);
    // A locked invoice still prints.
    ui->btnYazdir->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*> { ui->btnYukle, ui->btnIrsaliyeYukle, ui->btnSiparisYukle })
        w->setEnabled(acik);
    // The grid's editing mode and its model are both switched. kalemDuzenlenirlik sets the model's
    // flag again on each change of line and includes kilitli() there, so moving between lines does
    // not undo the lock.
    TFonk::CxDuzenleme(ui->grdKalemler, acik ? itDuzeltEkle : itSaltOkunur);
    TFonk::CxDuzenleme(ui->grdIrsaliyeler, acik ? itSadeceDuzelt : itSaltOkunur);
    ui->grdKalemler->model()->setReadOnly(!acik);
    ui->pnlKalemAyrinti->setEnabled(acik);
    ui->grpTevkifat->setEnabled(acik);
    ui->pnlDigerVergiler->setEnabled(acik);
    ui->pnlCari->setEnabled(acik);
    m_baslik->setReadOnly(!acik);
    // The two pages take turns: an unlocked invoice shows tsEFatura and hides tsEFaturaBilgi, a
    // locked one the reverse.
    ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(ui->tsEFatura), acik);
    ui->pcBaslik->setTabVisible(ui->pcBaslik->indexOf(ui->tsEFaturaBilgi), !acik);
    if (!acik)
        ui->pnlBarkod->hide();
}

bool TfrmFaturaGiris::eBelgeBaslikKontrol()
{
    if (!baslikKontrol()) {
        Dialogs::message(kBaslikEksik);
        return false;
    }
    return true;
}

// The send gets the invoice's id and nothing else, so whatever is typed must be stored first: the
// header, then the open line, then the pending totals. A refusal at the header or the line ends
// the command before anything is sent.
void TfrmFaturaGiris::btnEDonusumClick()
{
    if (!eBelgeBaslikKontrol())
        return;
    if (!baslikKaydetGerekirse())
        return;
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    fnk_BekleyenHesabiYap();
    const int id = faturaId();
    yenidenYukle(id);
    EDonusumGirisleri().fnk_EFaturaGonder(id);
    // Read again because the send may have changed the stored header.
    yenidenYukle(id);
}

void TfrmFaturaGiris::btnOnizlemeClick()
{
    eBelgeBaslikKontrol();
}

void TfrmFaturaGiris::btnEttnDegistirClick()
{
    if (kilitli() || faturaId() == 0)
        return;
    // The rule below works on the header dataset, so typed header changes are stored first; if
    // that fails, the ETTN stays as it is.
    if (adoFaturaBaslik.state() != db::RowSet::State::Browse && !baslikKaydet())
        return;
    fnk_FaturaEttnDegistir(adoFaturaBaslik);
    m_baslik->refresh();
}

void TfrmFaturaGiris::btnTaslakGonderClick()
{
    if (!eBelgeBaslikKontrol())
        return;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"TASLAK FATURAYI GÖNDERİM ONAYI VERİYOR MUSUNUZ?"_s, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return;
    // Copied once, so that the send and the status query use the same ETTN.
    const QString ettn = alan(adoFaturaBaslik, u"EFATURA_ETTN"_s);
    EDonusumGirisleri().fnk_TaslakGonder(ettn);
    // Both waits block the window's thread, together for 200 ms.
    QThread::msleep(100);
    EDonusumGirisleri().fnk_eDurumUpdate(ettn);
    QThread::msleep(100);
    yenidenYukle(faturaId());
}

void TfrmFaturaGiris::btnDurumGuncelleClick()
{
    if (faturaId() == 0)
        return;
    // Typed header changes are dropped here, not stored as in btnEttnDegistirClick: the status is
    // written into a header that is not being edited.
    if (adoFaturaBaslik.state() != db::RowSet::State::Browse)
        adoFaturaBaslik.cancel();
    // The fetched status is stored at once, and the lock follows it.
    if (fnk_FaturaEDurumGuncelle(adoFaturaBaslik))
        yenidenYukle(faturaId());
}

void TfrmFaturaGiris::btnFaturaIndirClick()
{
    if (faturaId() == 0)
        return;
    EDonusumGirisleri().fnk_EFaturaIndirPenceresi(
        alan(adoFaturaBaslik, u"EVRAKNO"_s), alan(adoFaturaBaslik, u"EFATURA_ETTN"_s));
    yenidenYukle(faturaId());
}

void TfrmFaturaGiris::btnFaturaOnizlemeClick()
{
    if (faturaId() == 0)
        return;
    // ISLEMKODU 0 picks the folder of outgoing documents, any other value that of incoming ones.
    const bool giden = adoFaturaBaslik.fieldByName(u"ISLEMKODU"_s)->asInteger() == 0;
    const QString klasor = giden ? AktifDizin.dir_userDataSirket_efatura_giden : AktifDizin.dir_userDataSirket_efatura_gelen;
    // The ETTN also names the file: for "A1" the page is saved as klasor + "A1.html", and the same
    // path is opened at the end. Change both together.
    const QString ettn = alan(adoFaturaBaslik, u"EFATURA_ETTN"_s);
    const ttDownFile d = EDonusumGirisleri().fnkEFaturaINDIR(
        alan(adoFaturaBaslik, u"EVRAKNO"_s), ettn, u"HTML"_s, klasor + ettn + u".html"_s);
    // A failed download opens nothing; its message is shown when there is one.
    if (d.tt_Error) {
        if (!d.tt_ErrorMsg.isEmpty())
            Dialogs::message(d.tt_ErrorMsg);
        return;
    }
    FrmExplorer().fnk_GoToURL(u"file://"_s + klasor + ettn + u".html"_s);
}
