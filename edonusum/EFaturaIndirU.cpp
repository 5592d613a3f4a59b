// The download window's wiring: see EFaturaIndirU.h; the calls are TfrmEFaturaFonk's.
#include "edonusum/EFaturaIndirU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ModalGoster.h"
#include "edonusum/EFaturaFonk.h"
#include "edonusum/soap/SoapHatasi.h"
#include "platform/ui/RadioGroup.h"
#include "ui_EFaturaIndirU.h"

#include <QFileInfo>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
// Values in the order of the radio items the constructor sets, so index 3 gives "ZIP" although its
// caption is longer. Reordering one list without the other would save a different type than the
// one shown.
const QStringList kIndirDosyaTurleri { u"XML"_s, u"PDF"_s, u"HTML"_s, u"ZIP"_s };
} // namespace

TfrmEFTR_Indir& frmEFTR_Indir()
{
    // Made on the first call and never deleted, so its destructor does not run at static
    // destruction, when the QApplication may already be gone.
    static TfrmEFTR_Indir* const f = new TfrmEFTR_Indir;
    return *f;
}

TfrmEFTR_Indir::TfrmEFTR_Indir(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmEFTR_Indir>())
{
    ui->setupUi(this);
    setObjectName(u"frmEFTR_Indir"_s);
    ui->rdFileType->setItems({ u"XML"_s, u"PDF"_s, u"HTML"_s, u"ZIP Sıkıştırılmış Dosya"_s });
    ui->rdFileType->setItemIndex(0);
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmEFTR_Indir::btnKaydetClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmEFTR_Indir::btnInvoiceReceiveClick);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// forward-declares that class.
TfrmEFTR_Indir::~TfrmEFTR_Indir() = default;

void TfrmEFTR_Indir::kutulariDoldur(const QString& eFaturaNo, const QString& myUUID)
{
    ui->edtAra_ETTNNo->setText(myUUID);
    ui->edtAra_FaturaNo->setText(eFaturaNo);
}

int TfrmEFTR_Indir::fnk_ShowForm(const QString& eFaturaNo, const QString& myUUID)
{
    kutulariDoldur(eFaturaNo, myUUID);
    // The one window may already be open, minimized or behind others: showNormal restores it, the
    // next two calls bring it to the front.
    showNormal();
    raise();
    activateWindow();
    return 0;
}

void TfrmEFTR_Indir::fnk_ModalGoster(const QString& eFaturaNo, const QString& myUUID)
{
    kutulariDoldur(eFaturaNo, myUUID);
    ::fnk_ModalGoster(*this, pencereGoster);
}

QString TfrmEFTR_Indir::dosyaTuru() const
{
    // An index outside the list, such as -1, falls back to "XML".
    return kIndirDosyaTurleri.value(ui->rdFileType->itemIndex(), u"XML"_s);
}

QString TfrmEFTR_Indir::onerilenDosyaAdi() const
{
    return ui->edtAra_FaturaNo->text() + u"."_s + dosyaTuru();
}

void TfrmEFTR_Indir::btnKaydetClick()
{
    QString yol = Dialogs::saveFileName(windowTitle(), onerilenDosyaAdi(),
        u"XML (*.xml);;PDF (*.pdf);;HTML (*.html);;ZIP (*.zip);;Tüm Dosyalar (*)"_s);
    if (yol.isEmpty()) {
        close();
        return;
    }
    // The save dialog's default extension.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += u".xml"_s;
    const QString no = ui->edtAra_FaturaNo->text();
    const QString ettn = ui->edtAra_ETTNNo->text();
    TfrmEFaturaFonk& f = frmEFaturaFonk();
    try {
        // Marking comes before the download. If the service refuses it, nothing is downloaded and
        // the window stays open with its boxes filled, so the user can try again.
        f.fnkIsaretle(no, ettn, false);
    } catch (const TSoapHatasi& e) {
        Dialogs::error(e.mesaj);
        return;
    }
    // A failed download comes back in tt_Error with its text, and the window closes after either
    // message.
    const ttDownFile d = f.fnkEFaturaINDIR(no, ettn, yol, dosyaTuru());
    if (d.tt_Error)
        Dialogs::error(u"Dosya İndirilemedi.\r"_s + d.tt_ErrorMsg);
    else
        Dialogs::message(u"Dosya Başarıyla İndirildi"_s + u"\r"_s + d.tt_FileDirName);
    close();
}

void TfrmEFTR_Indir::btnInvoiceReceiveClick()
{
    const TSonBelgelerSonucu r = frmEFaturaFonk().btnInvoiceReceive();
    // The count is shown even when some documents failed: with 3 saved and 1 error the text starts
    // with 3 and the error follows on its own line.
    QString mesaj = QString::number(r.yazilan) + u" belge indirildi."_s;
    if (!r.hatalar.isEmpty())
        mesaj += u"\r"_s + r.hatalar.join(u"\r"_s);
    if (r.hatalar.isEmpty())
        Dialogs::message(mesaj);
    else
        Dialogs::error(mesaj);
}
