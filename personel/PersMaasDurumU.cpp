// The salary status's commands: see PersMaasDurumU.h; the decisions are in MaasDurumKurallari.h.
#include "personel/PersMaasDurumU.h"

#include "core/report/YazdirDizayn.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/ListeTemeli.h"
#include "personel/PersonelGiris.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "ui_PersMaasListeU.h"

#include <QMenu>

using namespace Qt::Literals::StringLiterals;

TfrmPersMaasDurum& frmPersMaasDurum()
{
    static TfrmPersMaasDurum* instance = new TfrmPersMaasDurum;
    return *instance;
}

// The buttons, the grid and AdoMaasDurum come from TPersMaasListe; this constructor adds the
// commands of the status window and its print menu.
TfrmPersMaasDurum::TfrmPersMaasDurum(QWidget* parent)
    : TPersMaasListe(false, u"Personel Maaş Durumu"_s, u"pers-maasdurum1.ini"_s, parent)
    , popYazdir(new QMenu(this))
{
    setObjectName(u"frmPersMaasDurum"_s);
    setWindowTitle(u"Personel Maaş Durumu"_s);
    // The form is shared through the base class, and this window has no use for its accrual
    // button.
    ui->btnTahakkuk->hide();
    ui->btnMaasEkle->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileIcon));
    ui->btnMaasOde->setIcon(fnk_Ikon(this, u"go-next"_s, QStyle::SP_ArrowForward));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-save-as"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    popYazdir->setObjectName(u"popYazdir"_s);
    for (int i = 1; i <= 3; ++i) {
        // Entry 2, for example, is titled "2. Personel Maaş Durumu" and prints
        // personel-personelListe-Maas2.fr3. The lambda copies sablon, so each entry keeps its own
        // template after the loop ends.
        const QString sablon = u"personel\\personel-personelListe-Maas%1.fr3"_s.arg(i);
        connect(popYazdir->addAction(u"%1. Personel Maaş Durumu"_s.arg(i)), &QAction::triggered, this,
            [this, sablon] { fnk_Yazdir(sablon); });
    }
    ui->btnYazdir->setMenu(popYazdir);
    connect(ui->btnMaasEkle, &QToolButton::clicked, this, &TfrmPersMaasDurum::btnMaasEkleClick);
    connect(ui->btnMaasOde, &QToolButton::clicked, this, &TfrmPersMaasDurum::btnMaasOdeClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmPersMaasDurum::btnDisaAktarClick);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"persdrm_PersonelKart"_s, &AdoMaasDurum);
}

namespace {

// Gives 0 when the list is closed or empty, so the decision functions get a number in that case
// too.
double satirTutari(const db::Dataset& d, const QString& alan)
{
    return d.active() && !d.isEmpty() ? d.fieldByName(alan)->asFloat() : 0.0;
}

// The line is one currency of the person's salary rows: the form opens in it.
QString satirParaBirimi(const db::Dataset& d)
{
    return d.active() && !d.isEmpty() ? d.fieldByName(u"JNCBky_PARABIRIMID"_s)->asString() : QString();
}

} // namespace

// Reads salary and this month's accrued total from the current line, lets fnk_MaasEkleKarari
// decide, and opens the accrual form with the amount it gives. The card id is taken at the start
// because the way back to the line, after the form has closed, needs it.
void TfrmPersMaasDurum::btnMaasEkleClick()
{
    const int cariId = satirCariId();
    if (cariId == 0)
        return;
    const TMaasKarari k
        = fnk_MaasEkleKarari(satirTutari(AdoMaasDurum, u"PRS_MAAS"_s), satirTutari(AdoMaasDurum, u"ttBuAyToplamTaahhut"_s));
    // The messages come before the formAc test, so the user also reads them when the form stays
    // closed.
    for (const QString& m : k.mesajlar)
        Dialogs::message(m);
    if (!k.formAc)
        return;
    PersonelGirisleri().fnk_MaasEKLE(cariId, k.tutar, satirParaBirimi(AdoMaasDurum));
    satiraDon(cariId);
}

// Works like btnMaasEkleClick, but the decision also weighs the person's credit balance,
// CALC_ALACAKBAKIYESI. The messages here inform without stopping: the payment form opens after
// them with k.tutar as its amount.
void TfrmPersMaasDurum::btnMaasOdeClick()
{
    const int cariId = satirCariId();
    if (cariId == 0)
        return;
    const TMaasKarari k = fnk_MaasOdeKarari(satirTutari(AdoMaasDurum, u"PRS_MAAS"_s),
        satirTutari(AdoMaasDurum, u"ttBuAyToplamTaahhut"_s), satirTutari(AdoMaasDurum, u"CALC_ALACAKBAKIYESI"_s));
    for (const QString& m : k.mesajlar)
        Dialogs::message(m);
    PersonelGirisleri().fnk_MaasODEME_EKLE(cariId, k.tutar, satirParaBirimi(AdoMaasDurum));
    satiraDon(cariId);
}

void TfrmPersMaasDurum::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*grid());
}

void TfrmPersMaasDurum::fnk_Yazdir(const QString& sablon)
{
    // The three menu entries share this path and differ only in the template they pass.
    fnk_ListeYazdir(this, { grid() }, sablon, {});
}
