#include "cari/CariALExcelU.h"
#include "ui_CariALExcelU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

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
    ui->setupUi(this);
    ui->rgSorguKesinligi->setItems({ u"VEYA"_s, u"VE"_s });
    ui->rgSorguKesinligi->setItemIndex(0);
    // Pick lists only: each begins with the empty entry, "not mapped".
    for (QComboBox* cb : eslesmeKutulari()) {
        cb->setEditable(false);
        cb->addItem(QString());
    }
    connect(ui->btnExcelYukle, &QPushButton::clicked, this, &TfrmCariALExcel::btnExcelYukleClick);
    connect(ui->btnAktar, &QPushButton::clicked, this, &TfrmCariALExcel::btnAktarClick);
    connect(ui->cbSayfaAdi, &QComboBox::activated, this, [this](int i) { fnk_SayfaAc(ui->cbSayfaAdi->itemText(i)); });
}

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

void TfrmCariALExcel::memoYaz(const QString& satir)
{
    ui->memoDurum->appendPlainText(satir);
    ui->memoDurum->verticalScrollBar()->setValue(ui->memoDurum->verticalScrollBar()->maximum());
}

void TfrmCariALExcel::btnExcelYukleClick()
{
    const QString dosya
        = Dialogs::openFileName(u"Excel Dosyası Yükle"_s, QDir::homePath(), u"Excel Dosyaları (*.xlsx *.xls)"_s);
    if (dosya.isEmpty())
        return;
    fnk_DosyaYukle(dosya);
}

bool TfrmCariALExcel::fnk_DosyaYukle(const QString& dosya)
{
    try {
        std::unique_ptr<sheet::Workbook> kitap = sheet::Workbook::open(dosya);
        const QStringList sayfalar = kitap->sheetNames();
        m_kitap = std::move(kitap);
        m_sayfa.reset();
        memoYaz(dosya + u" Excel dosyası başarıyla alındı "_s);
        memoYaz(u"Aktarma alanlarını eşleştirin"_s);
        ui->cbSayfaAdi->clear();
        ui->cbSayfaAdi->addItems(sayfalar);
    } catch (const sheet::SheetError& e) {
        Dialogs::error(e.message());
        return false;
    }
    if (ui->cbSayfaAdi->count() == 0) {
        fnk_SayfaAc(QString());
        return true;
    }
    ui->cbSayfaAdi->setCurrentIndex(0);
    return fnk_SayfaAc(ui->cbSayfaAdi->currentText());
}

bool TfrmCariALExcel::fnk_SayfaAc(const QString& sayfaAdi)
{
    m_sayfa.reset();
    QStringList sutunlar;
    bool tamam = false;
    if (m_kitap && !sayfaAdi.isEmpty()) {
        try {
            m_sayfa = m_kitap->readSheet(sayfaAdi);
            sutunlar = m_sayfa->columns;
            memoYaz(sayfaAdi + u" isimli sayfa açıldı"_s);
            tamam = true;
        } catch (const sheet::SheetError& e) {
            Dialogs::error(e.message());
        }
    }
    for (QComboBox* cb : eslesmeKutulari()) {
        const QString onceki = cb->currentText();
        cb->clear();
        cb->addItem(QString());
        cb->addItems(sutunlar);
        cb->setCurrentIndex(qMax(0, cb->findText(onceki, Qt::MatchExactly)));
    }
    return tamam;
}

TCariExcelAyar TfrmCariALExcel::fnk_Ayar() const
{
    TCariExcelAyar a;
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

void TfrmCariALExcel::btnAktarClick()
{
    if (aktarimSuruyor()) {
        // Stopped at once, without a question: a modal question would run the next rows under it.
        m_aktarim->durdur();
        return;
    }
    m_aktarim = std::make_unique<TCariExcelAktarim>(
        m_sayfa ? &*m_sayfa : nullptr, fnk_Ayar(), [this](const QString& s) { memoYaz(s); });
    if (!m_aktarim->baslat()) {
        m_aktarim.reset();
        return;
    }
    calisiyorGoster(true);
    sonrakiAdim();
}

// One row per turn of the event loop; the next turn is asked for only after this row is done, so
// a question shown by a row never lets a second row start under it.
void TfrmCariALExcel::sonrakiAdim()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_aktarim)
            return;
        if (m_aktarim->adim()) {
            sonrakiAdim();
            return;
        }
        calisiyorGoster(false);
    });
}

void TfrmCariALExcel::calisiyorGoster(bool calisiyor)
{
    ui->btnAktar->setText(calisiyor ? u"Durdur"_s : u"Aktarma Başlat"_s);
    for (QWidget* w : std::initializer_list<QWidget*> {
             ui->btnExcelYukle, ui->cbSayfaAdi, ui->grpEslestirme, ui->grpDevir, ui->grpSecenekler })
        w->setEnabled(!calisiyor);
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
    if (aktarimSuruyor()) {
        Dialogs::message(u"Aktarma sürüyor. Kapatmadan önce \"Durdur\" ile aktarmayı durdurun."_s);
        event->ignore();
        return;
    }
    m_aktarim.reset();
    m_sayfa.reset();
    m_kitap.reset();
    ui->cbSayfaAdi->clear();
    fnk_SayfaAc(QString());
    m_acik = false;
    QWidget::closeEvent(event);
}
