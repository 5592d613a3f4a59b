// The window helpers of TFonk: the busy overlay, the shared wait panel, modal-looking panels,
// balloon notices and toolbar enabling. All on the main thread; each works on a missing form or
// control by doing nothing.
#include "core/ui/FonkU.h"

#include "platform/ui/BalloonTip.h"
#include "platform/ui/WaitPanel.h"

#include <QAction>
#include <QToolBar>

int TFonk::fnk_Loading(QWidget* myForm, bool vShow, const QString& msgText)
{
    ui::WaitPanel::hideShared();
    ui::BusyOverlay* overlay = ui::BusyOverlay::of(myForm, vShow);
    if (!overlay)
        return 0;
    if (vShow) {
        // A form's overlay is made once; each showing says what is being waited for now.
        overlay->setCaption(msgText);
        overlay->cover();
    } else {
        overlay->hide();
    }
    return 0;
}

int TFonk::fnk_Loading_AddAlert(QWidget* myForm, const QString&)
{
    ui::WaitPanel::showOn(myForm);
    return 0;
}

int TFonk::fnk_ModalPNL(QWidget* myPanel, QWidget* AktifForm, bool vShow, const QString& myTitle)
{
    fnk_Loading(AktifForm, vShow, myTitle);
    if (!myPanel || !AktifForm)
        return 0;
    if (vShow)
        ui::centreInFront(myPanel, AktifForm);
    else
        myPanel->hide();
    return 0;
}

void TFonk::fnk_UyariVerBalon(QWidget* NesneAdi, const QString& Mesaj, const QString& Baslik, int Sure)
{
    ui::BalloonTip::showAt(NesneAdi, Baslik, Mesaj, Sure);
}

QString TFonk::fnk_ToolBar_Enable(QToolBar* myToolBar, bool myEnable)
{
    if (!myToolBar)
        return {};
    // Widgets put on the bar follow their actions too.
    for (QAction* a : myToolBar->actions())
        if (!a->isSeparator())
            a->setEnabled(myEnable);
    return {};
}
