// The e-invoice / e-archive send dialog's wiring: see EFaturaGonderU.h.
#include "edonusum/EFaturaGonderU.h"

#include "core/NumberFormat.h"
#include "core/RegionalSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ExplorerUnit.h"
#include "core/ui/FonkU.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/SaltOkuma.h"
#include "edonusum/EDonusumCagri.h"
#include "platform/ui/RadioGroup.h"
#include "ui_EFaturaGonderU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// The scenario group's items and their values.
const QStringList kProfilDegerleriEFaturaGonder { kEFaturaRotasi, kEArsivRotasi };
} // namespace

TfrmEFatura_Gonder& frmEFatura_Gonder()
{
    // Made on the first call and not deleted here, so the same window serves every invoice. Its
    // fields keep their contents between showings, which is why fnk_ShowForm resets them.
    static TfrmEFatura_Gonder* const f = new TfrmEFatura_Gonder;
    return *f;
}

TfrmEFatura_Gonder::TfrmEFatura_Gonder(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmEFatura_Gonder>())
{
    ui->setupUi(this);
    setObjectName(u"frmEFatura_Gonder"_s);
    // The order must match kProfilDegerleriEFaturaGonder: position 0 stands for "E-FATURA" and 1
    // for "EARSIVFATURA". The caption of the second differs from its stored value, so the position
    // links them, not the text.
    ui->rdFaturaProfil->setItems({ u"E-FATURA"_s, u"E-ARSİV FATURA"_s });
    tmrShow = new QTimer(this);
    tmrShow->setObjectName(u"tmrShow"_s);
    tmrShow->setSingleShot(true);
    // The look-up starts one second after fnk_ShowForm starts the timer, from inside the modal
    // loop, so the window can appear before the service is called.
    tmrShow->setInterval(1000);
    fnk_ZamanlayiciyaBagla(tmrShow, this, [this] { tmrShowTimer(); });
    connect(ui->btnOnizleme, &QPushButton::clicked, this, &TfrmEFatura_Gonder::btnOnizlemeClick);
    connect(ui->btnGonder, &QPushButton::clicked, this, &TfrmEFatura_Gonder::btnGonderClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
    // findChildren sees only existing buttons, so this must follow setItems. A change of choice
    // toggles two buttons; the test on `acik` reacts to the newly selected one alone.
    for (QAbstractButton* b : ui->rdFaturaProfil->findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::toggled, this, [this](bool acik) {
            if (acik)
                rdFaturaProfilChange();
        });
    // Clearing and filling the box also raise this signal. m_alici is empty during both, so
    // nothing is shown until tmrShowTimer has stored the result.
    connect(ui->cb_gib_pk_list, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_alici.sorgu.kayitlar.isEmpty())
            aliciGoster();
    });
}

// Defined here because unique_ptr needs the complete Ui type to destroy it.
TfrmEFatura_Gonder::~TfrmEFatura_Gonder() = default;

int TfrmEFatura_Gonder::fnk_ShowForm(int vfaturaID)
{
    QString hata;
    const auto b = fnk_EFaturaGonderBaslikOku(vfaturaID, &hata);
    if (!b) {
        Dialogs::error(hata);
        return 0;
    }
    m_faturaId = vfaturaID;
    m_baslik = *b;
    // Reset before the box is cleared below; otherwise that signal would evaluate the previous
    // invoice's buyer.
    m_alici = {};
    ui->pcMain->setCurrentWidget(ui->tsFaturaBilgi);
    ui->edt_faturaNo->setText(b->EVRAKNO);
    ui->edt_faturaTarih->setText(b->TARIH.toString(ProgramFormat.shortDateFormat));
    ui->edt_FaturaUnvan->setText(b->UNVAN);
    ui->edt_faturaVergiNo->setText(b->VERGINO);
    ui->edt_ETTNNo->setText(b->EFATURA_ETTN);
    ui->edt_NetTutar->setText(fnk_TutarFormat(b->CALC_NETTUTAR));
    ui->cbIrsaliyeYerineGecer->setChecked(b->IRSALIYEYERINEGECER);
    // Each invoice is confirmed on its own.
    ui->cbFaturayiServereGonder->setChecked(false);
    ui->edtgib_unvan->clear();
    ui->edtMukOlmaTarih->clear();
    ui->cb_gib_pk_list->clear();
    ui->cbProfileID->clear();
    ui->cbInvoiceType->clear();
    ui->rdFaturaProfil->setItemIndex(-1);
    // Locked also for the code: rdFaturaProfilChange ignores changes while the group is disabled.
    ui->rdFaturaProfil->setEnabled(false);
    ui->pnlGibBilgi->setTitle(u"GİB Mükellef Kaydı"_s);
    // The buttons that store the choices wait for the look-up that offers them.
    ui->btnOnizleme->setEnabled(false);
    ui->btnGonder->setEnabled(false);
    tmrShow->start();
    ::fnk_ModalGoster(*this, pencereGoster);
    // If the window is closed within the first second, this keeps the look-up from running for a
    // closed window.
    tmrShow->stop();
    fnk_YanOnizlemeKapat(*this);
    return 0;
}

void TfrmEFatura_Gonder::tmrShowTimer()
{
    tmrShow->stop();
    TFonk::fnk_Loading(this, true, u"GİB Mükellef Kaydı Sorgulanıyor..."_s);
    // A failed login is not shown: the look-up then fails and says so at the send.
    if (fnk_AktifSirketMantik(u"E_FATURA"_s))
        frmEFaturaFonk().fnkEDM_UserBagla(
            fnk_AktifSirketAlani(u"E_FATURA_USERNAME"_s), fnk_AktifSirketAlani(u"E_FATURA_SIFRE"_s));
    const TMukellefSorgusu s
        = frmEFaturaFonk().fnk_MukellefInfoCB(ui->cb_gib_pk_list, u"PK"_s, m_baslik.VERGINO.trimmed());
    // The selected position is read after the look-up has filled the box, so it belongs to the new
    // records.
    m_alici = fnk_EFaturaAliciDegerlendir(s, ui->cb_gib_pk_list->currentIndex(), m_baslik.TARIH);
    aliciGoster();
    // The error is tested first, since a failed look-up cannot tell whether the buyer is
    // registered.
    if (m_alici.sorgu.hata)
        ui->pnlGibBilgi->setTitle(u"GİB Kaydı Sorgulanamadı"_s);
    else if (m_alici.kayitli)
        ui->pnlGibBilgi->setTitle(u"GİB Kayıt Bilgileri"_s);
    else
        ui->pnlGibBilgi->setTitle(u"GİB Kayıtlı DEĞİL"_s);
    ui->pnlGibBilgi->setEnabled(m_alici.kayitli);
    // The user may change the route only for a registered buyer whose registration is later than
    // the invoice date; otherwise the computed route stands.
    ui->rdFaturaProfil->setEnabled(m_alici.kayitli && !m_alici.uyari.isEmpty());

    const QString rota = fnk_EFaturaRotasi(fnk_AktifSirketAlani(u"EFATURA_GIB_MUKELLEFTURU"_s), m_alici.kayitli);
    ui->rdFaturaProfil->setItemIndex(int(kProfilDegerleriEFaturaGonder.indexOf(rota)));
    // Needed even though the selection above may raise the change signal: with the group locked
    // that handler returns early and the scenarios would stay empty.
    senaryolariDoldur(rota);
    ui->cbInvoiceType->clear();
    ui->cbInvoiceType->addItems(fnk_EFaturaTipleri());
    ui->cbInvoiceType->setCurrentIndex(0);
    // Enabled only once scenario and type are filled, as fnk_EFaturaSecimleriKaydet refuses empty
    // ones.
    ui->btnOnizleme->setEnabled(true);
    ui->btnGonder->setEnabled(true);
    TFonk::fnk_Loading(this, false, QString());
    if (!m_alici.uyari.isEmpty())
        Dialogs::message(m_alici.uyari);
}

void TfrmEFatura_Gonder::aliciGoster()
{
    // Evaluated into a local copy for display: m_alici keeps the first evaluation, so another
    // alias changes the shown title and time but not the lock or the route.
    const TEFaturaAlici a
        = fnk_EFaturaAliciDegerlendir(m_alici.sorgu, ui->cb_gib_pk_list->currentIndex(), m_baslik.TARIH);
    ui->edtMukOlmaTarih->setText(a.kayitZamani);
    ui->edtgib_unvan->setText(a.kayitli ? a.unvan : QString());
}

void TfrmEFatura_Gonder::senaryolariDoldur(const QString& rota)
{
    ui->cbProfileID->clear();
    ui->cbProfileID->addItems(fnk_EFaturaSenaryolari(rota));
    ui->cbProfileID->setCurrentIndex(0);
}

void TfrmEFatura_Gonder::rdFaturaProfilChange()
{
    // Only reachable when the group was unlocked: the scenarios follow the chosen route.
    if (!ui->rdFaturaProfil->isEnabled())
        return;
    senaryolariDoldur(kProfilDegerleriEFaturaGonder.value(ui->rdFaturaProfil->itemIndex(), kEArsivRotasi));
}

TEFaturaSecimleri TfrmEFatura_Gonder::secimler() const
{
    TEFaturaSecimleri s;
    // With nothing selected (-1) this is empty, which is not the "E-FATURA" route, so UNVAN is not
    // replaced.
    s.profil = kProfilDegerleriEFaturaGonder.value(ui->rdFaturaProfil->itemIndex());
    s.senaryo = ui->cbProfileID->currentText();
    s.tip = ui->cbInvoiceType->currentText();
    s.irsaliyeYerineGecer = ui->cbIrsaliyeYerineGecer->isChecked();
    s.gibUnvan = ui->edtgib_unvan->text();
    return s;
}

bool TfrmEFatura_Gonder::btnFaturaUpdateClick()
{
    return fnk_EFaturaSecimleriKaydet(m_faturaId, secimler());
}

void TfrmEFatura_Gonder::btnOnizlemeClick()
{
    // An empty path means the user has already been told why, so nothing is opened.
    const QString dosya = fnk_EFaturaOnizle(m_faturaId, secimler(), ui->cbHamXMLDosyasiOnizle->isChecked());
    if (!dosya.isEmpty())
        fnk_YanOnizleme(*this).fnk_GoToURL(u"file://"_s + dosya);
}

void TfrmEFatura_Gonder::btnGonderClick()
{
    TEFaturaGonderimi g;
    g.faturaId = m_faturaId;
    g.secimler = secimler();
    g.onay = ui->cbFaturayiServereGonder->isChecked();
    g.sirketModu = fnk_AktifSirketAlani(u"EFATURA_GIB_MUKELLEFTURU"_s);
    // The records come from the look-up but the position from the box as it stands now, so an
    // alias picked later is the one sent to.
    g.alici = m_alici;
    g.aliciSirasi = ui->cb_gib_pk_list->currentIndex();
    // False leaves the window open with the choices intact for another attempt.
    if (fnk_EFaturaGonder(g))
        close();
}

bool TfrmEFatura_Gonder::fnk_TaslakGonder(const QString& faturaETTN)
{
    // The outcome is told in the approval's own messages; the returned true does not carry it.
    fnk_EFaturaTaslakOnayla(faturaETTN);
    return true;
}

bool TfrmEFatura_Gonder::fnk_eDurumUpdate(const QString& faturaETTN)
{
    fnk_EFaturaDurumGuncelle(faturaETTN);
    return true;
}
