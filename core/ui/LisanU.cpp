/*
 * Shows the language file as rows of section, key and caption, and writes a caption back when its
 * row is posted. Showing the window starts a short delay, after which the stored language is
 * selected and its file loaded; the button and the language box load through the same method.
 * Loading also switches the shared file, so later lookups by other forms use the new language. A
 * flag separates rows posted by the load from rows posted by an edit. The static lookups pass
 * straight to the shared file and to the form and grid walks.
 */
#include "core/ui/LisanU.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/ui/FonkU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/LisanFile.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DataGrid.h"
#include "ui_LisanU.h"

#include <QHeaderView>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

TfrmLisan* frmLisan()
{
    // Never deleted: forms ask for captions until the program ends.
    static QPointer<TfrmLisan> instance;
    // The QPointer turns null if the window is ever destroyed, so a dangling pointer is not
    // returned and a new window is made.
    if (!instance)
        instance = new TfrmLisan;
    return instance;
}

TfrmLisan::TfrmLisan(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmLisan>())
{
    ui->setupUi(this);
    for (const LisanChoice& c : lisanChoices())
        ui->cbProgramLanguage->addItem(c.description, c.fileName);
    // Set before the box's signal is connected, so it loads nothing.
    ui->cbProgramLanguage->setCurrentIndex(0);

    // The fields are declared before createDataSet, and the data set is ready before the grid
    // takes it. The grid settings below name columns by these fields.
    m_mem.setObjectName(u"memLisanData"_s);
    m_mem.addField(u"Selection"_s, db::FieldType::String, 50);
    m_mem.addField(u"Key"_s, db::FieldType::String, 100);
    m_mem.addField(u"Value"_s, db::FieldType::String, 225);
    m_mem.afterPost = [this](db::RowSet&) { memLisanDataAfterPost(); };
    m_mem.createDataSet();

    // Only the captions are the user's to edit; section and key name them.
    ui::DataGrid* grid = ui->grdLisan;
    grid->setDataSet(&m_mem);
    TFonk::CxDuzenleme(grid, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(grid, QString());
    grid->setColumnReadOnly(u"Selection"_s, true);
    grid->setColumnReadOnly(u"Key"_s, true);
    grid->setColumnWidth(u"Selection"_s, 160);
    grid->setColumnWidth(u"Key"_s, 220);
    grid->view()->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnIniYukle, &QPushButton::clicked, this, [this] { btnIniYukleClick(); });
    // Choosing a language while the window is hidden changes only the box; the file switches when
    // the window is shown or the button is clicked.
    connect(ui->cbProgramLanguage, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            btnIniYukleClick();
    });
}

TfrmLisan::~TfrmLisan() = default;

QComboBox* TfrmLisan::cbProgramLanguage() const
{
    return ui->cbProgramLanguage;
}
QPushButton* TfrmLisan::btnIniYukle() const
{
    return ui->btnIniYukle;
}
ui::DataGrid* TfrmLisan::grdLisan() const
{
    return ui->grdLisan;
}

QString TfrmLisan::fnk_Dil_Ini_Ayar(const QString& formName, const QString& DilKodu, const QString& xdefault)
{
    return LisanFile::shared().caption(formName, DilKodu, xdefault);
}

QString TfrmLisan::fnk_Dil_Form_Save(QWidget* myForm, const QString& vSectionName)
{
    return lisanApplyToForm(myForm, vSectionName);
}

QString TfrmLisan::fnk_Dil_Save(QWidget* myForm, const QString& vSectionName)
{
    return lisanApplyToForm(myForm, vSectionName);
}

QString TfrmLisan::fnk_Dil_Grid_Save(QWidget* myForm, const QString& /*vSectionName*/)
{
    return lisanApplyToGrids(myForm);
}

void TfrmLisan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Runs at every show, so reopening the window selects the stored language again and rereads
    // its file.
    fnk_EkrandaErtele(this, 100, [this] { tmrDilSecTimer(); });
}

void TfrmLisan::tmrDilSecTimer()
{
    QComboBox* cb = ui->cbProgramLanguage;
    const int stored = fnk_IniOkuYaz(
        AktifDizin.dir_iniFileMain, u"GenelAyarlar"_s, u"cbProgramLanguage"_s, cb->currentIndex(), 1, false, false)
                           .toInt();
    // A position the box does not offer keeps the current language.
    if (stored >= 0 && stored < cb->count()) {
        // The signal would load the file through the box's handler, and the call below would load
        // it a second time.
        const QSignalBlocker quiet(cb); // loaded once, below
        cb->setCurrentIndex(stored);
    }
    btnIniYukleClick();
}

void TfrmLisan::btnIniYukleClick()
{
    const int chosen = ui->cbProgramLanguage->currentIndex();
    // The index is -1 when nothing is selected, and there is then no file name to switch to.
    if (chosen < 0)
        return;
    fnk_DilDosyasiDegistir(ui->cbProgramLanguage->itemData(chosen).toString());
    LisanFile& file = LisanFile::shared(); // opened here when no caption was looked up yet

    // The rows mirror the file: filling them writes nothing back.
    m_filling = true;
    m_mem.disableControls();
    // The guard runs on an exception too. Without it a failed load would leave the grid's controls
    // disabled and the flag set, and later edits would no longer reach the file.
    const auto restore = qScopeGuard([this] {
        m_mem.enableControls();
        m_filling = false;
    });
    m_mem.emptyDataSet();
    for (const LisanFile::Entry& e : file.entriesLastFirst()) {
        m_mem.append();
        m_mem.fieldByName(u"Selection"_s)->setValue(e.section);
        m_mem.fieldByName(u"Key"_s)->setValue(e.key);
        m_mem.fieldByName(u"Value"_s)->setValue(e.value);
        m_mem.post();
    }
    m_mem.first();
}

// Section and key are read-only in the grid, so an edited row still names the entry it was loaded
// from. A failed write throws out of the post.
void TfrmLisan::memLisanDataAfterPost()
{
    if (m_filling)
        return;
    LisanFile::shared().write(m_mem.fieldByName(u"Selection"_s)->asString(), m_mem.fieldByName(u"Key"_s)->asString(),
        m_mem.fieldByName(u"Value"_s)->asString());
}
