/*
 * Extends the calendar's event dialog with the event's person, account and kind. The extra rows
 * are designed in a form of their own and moved into the base dialog once, in the constructor.
 * Loading fills them through the card functions of AjandaKartlari, and saving hands the chosen
 * cards back to the same module. Whether the event has an account row is decided at loading and
 * remembered for the save, so an event must be loaded before it is saved.
 */
#include "servis/FAjanda_EditorU.h"

#include "core/ui/Dialogs.h"
#include "servis/AjandaKartKutusu.h"
#include "servis/AjandaKartlari.h"
#include "ui_FAjanda_EditorU.h"

#include <QFormLayout>

using namespace Qt::Literals::StringLiterals;

TFAjanda_Edit1::TFAjanda_Edit1(QWidget* parent)
    : takvim::OlayDialogu(parent)
    , ui(std::make_unique<Ui::TFAjanda_Edit1>())
{
    // The rows of the form join the base dialog's form, so their captions line up with its own.
    QWidget tasiyici;
    ui->setupUi(&tasiyici);
    while (ui->frmAjandaAlanlari->rowCount() > 0) {
        // takeRow removes the row without deleting its widgets, and addRow gives them to this
        // dialog, so they outlive tasiyici. The emptied layout items belong to no layout any more
        // and are deleted here.
        const QFormLayout::TakeRowResult r = ui->frmAjandaAlanlari->takeRow(0);
        ekAlanlar()->addRow(r.labelItem ? r.labelItem->widget() : nullptr, r.fieldItem->widget());
        delete r.labelItem;
        delete r.fieldItem;
    }
    cbPersonelSec = ui->cbPersonelSec;
    pnl_CariSec = ui->pnl_CariSec;
    cb_carihesapSec = ui->cb_carihesapSec;
    lblAjanda_TurKodu = ui->lblAjanda_TurKodu;
    cbPersonelSec->setKartTuru(TAjandaKartTuru::Personel);
    cb_carihesapSec->setKartTuru(TAjandaKartTuru::Cari);
    for (TAjandaKartKutusu* cb : { cbPersonelSec, cb_carihesapSec }) {
        connect(cb, &TAjandaKartKutusu::kartSecildi, this, [this] { degistiIsaretle(); });
        connect(cb, &TAjandaKartKutusu::okunamadi, this,
            [](const QString& hata) { Dialogs::message(u"Veri Yükleme Hatası-1 !\r\n"_s + hata); });
    }
}

TFAjanda_Edit1::~TFAjanda_Edit1() = default;

void TFAjanda_Edit1::yukle(const takvim::Olay& olay)
{
    takvim::OlayDialogu::yukle(olay);
    TAjandaEditorKartlari k;
    QString hata;
    const bool okundu = fnk_AjandaKartlariniYukle(olay, k, hata);
    // The controls are filled even after a failed read, because k then holds the cards as stored
    // and a later save keeps them.
    lblAjanda_TurKodu->setText(k.turKodu);
    cbPersonelSec->kartGoster(k.personel);
    cb_carihesapSec->kartGoster(k.cari);
    m_cariSatiri = k.cariSatiri;
    ekAlanlar()->setRowVisible(pnl_CariSec, m_cariSatiri);
    if (!okundu)
        Dialogs::message(u"Veri Yükleme Hatası-1 !\r\n"_s + hata);
}

bool TFAjanda_Edit1::kaydet(takvim::Olay& olay)
{
    // Work goes on in a copy, so a failure in either half leaves the caller's event as it was.
    takvim::Olay o = olay;
    if (!takvim::OlayDialogu::kaydet(o))
        return false;
    TAjandaEditorKartlari secilen;
    secilen.personel = cbPersonelSec->secilenKart();
    secilen.cariSatiri = m_cariSatiri;
    secilen.cari = cb_carihesapSec->secilenKart();
    QString hata;
    if (!fnk_AjandaKartlariniKaydet(secilen, o, hata)) {
        Dialogs::message(u"Veri Yükleme Hatası !\r\n"_s + hata);
        return false;
    }
    olay = o;
    // The scheduler stores what the dialog marks as changed.
    degistiIsaretle();
    return true;
}
