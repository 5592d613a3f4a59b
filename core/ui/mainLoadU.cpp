#include "core/ui/mainLoadU.h"

#include "core/ProgramState.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "ui_mainLoadU.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
std::vector<AcilisFormu>& kayit()
{
    static std::vector<AcilisFormu> list;
    return list;
}
constexpr int kSonAdim = 60; // the window may close once the bar passes this
} // namespace

void TfrmAcilisForm::fnk_FormKaydet(AcilisFormu form) { kayit().push_back(std::move(form)); }

const std::vector<AcilisFormu>& TfrmAcilisForm::kayitliFormlar() { return kayit(); }

TfrmAcilisForm::TfrmAcilisForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , formlar(kayit())
    , ui(std::make_unique<Ui::TfrmAcilisForm>())
{
    ui->setupUi(this);
    setObjectName(u"frmAcilisForm"_s);
    setWindowOpacity(250.0 / 255.0);
    ui->mmLoading->hide();
    ui->btnCreateForm->hide();
    ui->JvSpecialProgress1->setRange(0, kSonAdim + 1);
    ui->JvSpecialProgress1->setValue(0);
    ui->lblInfo1->setText(u"Versiyon: "_s + ProgramInfo.surumText);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1);
    tmrCreateForm = new QTimer(this);
    tmrCreateForm->setObjectName(u"tmrCreateForm"_s);
    // The creation starts on the first turn of the window's event loop and the window closes
    // when it is done: nothing here waits for a clock.
    tmrCreateForm->setInterval(0);
    fnk_ZamanlayiciyaBagla(Timer1, this, [this] { Timer1Timer(); });
    fnk_ZamanlayiciyaBagla(tmrCreateForm, this, [this] { tmrCreateFormTimer(); });
    connect(ui->btnCreateForm, &QPushButton::clicked, this, &TfrmAcilisForm::btnCreateFormClick);
}

TfrmAcilisForm::~TfrmAcilisForm() = default;

void TfrmAcilisForm::fnk_Goster()
{
    Timer1->start();
    tmrCreateForm->start();
    exec();
}

void TfrmAcilisForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) {
        const QRect g = s->geometry();
        move(g.x() + g.width() / 2 - width() / 2, g.y() + (g.height() * 7) / 16 - height() / 2 - 50);
    }
}

void TfrmAcilisForm::tmrCreateFormTimer()
{
    tmrCreateForm->stop();
    ui->btnCreateForm->click();
}

void TfrmAcilisForm::btnCreateFormClick()
{
    if (m_basladi)
        return;
    m_basladi = true;
    ui->lblInfo1->setText(u"Versiyon: "_s + ProgramInfo.surumText);
    for (const AcilisFormu& f : formlar) {
        if (!f.logSatiri.isEmpty())
            ui->mmLoading->appendPlainText(f.logSatiri);
        // A form that fails is reported and the others are still made: an error escaping here
        // would leave the modal splash open for ever, waiting for a creation that never ends.
        try {
            if (!f.varMi || !f.varMi())
                f.olustur();
        } catch (...) {
            ui::reportCurrentException();
        }
        // The progress bar keeps moving between the creations.
        QCoreApplication::processEvents();
    }
    ui->mmLoading->appendPlainText(u"Tamamlandı"_s);
    m_bitti = true;
    Timer1->stop();
    ui->JvSpecialProgress1->setValue(ui->JvSpecialProgress1->maximum());
    accept();
}

void TfrmAcilisForm::Timer1Timer()
{
    ui->JvSpecialProgress1->setValue(ui->JvSpecialProgress1->value() + 1);
    if (ui->JvSpecialProgress1->value() <= kSonAdim)
        return;
    // The bar has run out before the forms exist: it waits at its end, and the window closes when
    // the creation is done (closing before would let the program go on without them).
    Timer1->stop();
    if (m_bitti)
        accept();
}
