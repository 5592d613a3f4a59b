/*
 * Connects the controls of the import window to a controller that does the loading, the sheet
 * choice and the run. The constructor hands over the controls and a factory, which builds an
 * import from the sheet and the settings read at that moment. The mapping boxes are found by
 * object name through the card field table, with the two balance boxes added separately. Showing
 * and closing share a flag that decides whether the date goes back to today.
 */
#include "cari/CariALExcelU.h"
#include "ui_CariALExcelU.h"

#include "core/ui/EkranKaydi.h"

#include <QCloseEvent>
#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

TfrmCariALExcel& frmCariALExcel()
{
    static TfrmCariALExcel* instance = new TfrmCariALExcel;
    return *instance;
}

void fnk_CariExcelKaydet(TEkranKaydi& k)
{
    k.frmCariALExcel.form = [] { return static_cast<QWidget*>(&frmCariALExcel()); };
}

TfrmCariALExcel::TfrmCariALExcel(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmCariALExcel>())
{
    // Must come first: the mapping boxes are looked up among the children it creates.
    ui->setupUi(this);
    ui->rgSorguKesinligi->setItems({ u"VEYA"_s, u"VE"_s });
    ui->rgSorguKesinligi->setItemIndex(0);
    TExcelAktarimDenetimi::Kontroller k;
    k.yukle = ui->btnExcelYukle;
    k.sayfaAdi = ui->cbSayfaAdi;
    k.aktar = ui->btnAktar;
    k.memo = ui->memoDurum;
    k.komutlar = { ui->btnExcelYukle, ui->cbSayfaAdi, ui->grpEslestirme, ui->grpDevir, ui->grpSecenekler };
    k.kutular = eslesmeKutulari();
    // Both lambdas reach the window through this, and the inner one reads m_denetim when called,
    // so it must not run before this assignment is done.
    m_denetim = new TExcelAktarimDenetimi(this, std::move(k), [this](const sheet::Sheet* sayfa) {
        return std::make_unique<TCariExcelAktarim>(
            sayfa, fnk_Ayar(), [this](const QString& s) { m_denetim->memoYaz(s); });
    });
}

// Defined here because the header just forward-declares the Ui class, and the unique_ptr needs the
// full type to delete it.
TfrmCariALExcel::~TfrmCariALExcel() = default;

QList<QComboBox*> TfrmCariALExcel::eslesmeKutulari() const
{
    QList<QComboBox*> kutular;
    for (const TExcelKartAlani& a : fnk_ExcelKartAlanlari())
        kutular << findChild<QComboBox*>(a.kutu);
    kutular << ui->ExlDevirBorcBakiye << ui->ExlDevirAlacakBakiye;
    return kutular;
}

QComboBox* TfrmCariALExcel::eslesmeKutusu(const QString& kolon) const
{
    if (kolon == u"BORC"_s)
        return ui->ExlDevirBorcBakiye;
    if (kolon == u"ALACAK"_s)
        return ui->ExlDevirAlacakBakiye;
    for (const TExcelKartAlani& a : fnk_ExcelKartAlanlari())
        if (a.kolon == kolon)
            return findChild<QComboBox*>(a.kutu);
    return nullptr;
}

TCariExcelAyar TfrmCariALExcel::fnk_Ayar() const
{
    TCariExcelAyar a;
    // A box left empty adds no entry. The box is used without a null check, so each column of the
    // table needs a box with the matching object name.
    for (const TExcelKartAlani& alan : fnk_ExcelKartAlanlari())
        if (const QString sutun = eslesmeKutusu(alan.kolon)->currentText(); !sutun.isEmpty())
            a.eslesme.insert(alan.kolon, sutun);
    a.borcKolonu = ui->ExlDevirBorcBakiye->currentText();
    a.alacakKolonu = ui->ExlDevirAlacakBakiye->currentText();
    a.devirTarihi = ui->edtDevirTarihi->date();
    a.herAktarmadaOnay = ui->chkHerAktarmadaOnay->isChecked();
    a.uzerineYazmadanSor = ui->chkUzerineYazmadanSor->isChecked();
    a.cariKoduAyniIse = ui->chkCariKoduAyni->isChecked();
    a.ve = ui->rgSorguKesinligi->itemIndex() == 1;
    return a;
}

void TfrmCariALExcel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A tab shown again after switching pages keeps the typed date; an opening starts with today.
    if (!m_acik) {
        m_acik = true;
        ui->edtDevirTarihi->setDate(QDate::currentDate());
    }
}

void TfrmCariALExcel::closeEvent(QCloseEvent* event)
{
    // A refused close returns before the flag is cleared, so the window still counts as open and
    // keeps its typed date.
    if (!m_denetim->kapanirken(event))
        return;
    m_acik = false;
    QWidget::closeEvent(event);
}
