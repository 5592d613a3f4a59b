/*
 * Drives an Excel import on controls lent by a window: it loads a workbook, shows one sheet,
 * offers its columns in the mapping boxes and imports in small steps. Loading and sheet changes
 * both end in sayfaGoster, which replaces the current sheet and refills the boxes. aktarTikla
 * creates a run from that sheet, and sonrakiAdim queues itself again until the run reports its
 * end. The owner's close handler has to ask kapanirken, which refuses during a run and otherwise
 * drops all state.
 */
#include "core/ui/ExcelAktarimPenceresi.h"

#include "core/ui/Dialogs.h"
#include "core/ui/SaltOkuma.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Only `ilerleme` may be null; the other controls are used without a test and must outlive this
// object.
TExcelAktarimDenetimi::TExcelAktarimDenetimi(QObject* parent, Kontroller k, AktarimYap yap)
    : QObject(parent)
    , m_k(std::move(k))
    , m_yap(std::move(yap))
{
    // Pick lists only: each begins with the empty entry, "not mapped".
    for (QComboBox* cb : std::as_const(m_k.kutular)) {
        cb->setEditable(false);
        cb->addItem(QString());
    }
    if (m_k.ilerleme) {
        // A range of 0 to 0 would turn the bar into Qt's busy animation, hence the 1.
        m_k.ilerleme->setRange(0, 1);
        m_k.ilerleme->setValue(0);
    }
    connect(m_k.yukle, &QPushButton::clicked, this, &TExcelAktarimDenetimi::yukleTikla);
    connect(m_k.aktar, &QPushButton::clicked, this, &TExcelAktarimDenetimi::aktarTikla);
    fnk_YazmaKomutu({ m_k.aktar });
    // `activated` fires for the user's choice only, so the setCurrentIndex in dosyaYukle does not
    // read the first sheet a second time.
    connect(m_k.sayfaAdi, &QComboBox::activated, this, [this](int i) { sayfaAc(m_k.sayfaAdi->itemText(i)); });
}

TExcelAktarimDenetimi::~TExcelAktarimDenetimi() = default;

void TExcelAktarimDenetimi::memoYaz(const QString& satir)
{
    m_k.memo->appendPlainText(satir);
    m_k.memo->verticalScrollBar()->setValue(m_k.memo->verticalScrollBar()->maximum());
}

void TExcelAktarimDenetimi::yukleTikla()
{
    const QString dosya
        = Dialogs::openFileName(u"Excel Dosyası Yükle"_s, QDir::homePath(), u"Excel Dosyaları (*.xls *.xlsx)"_s);
    if (dosya.isEmpty())
        return;
    dosyaYukle(dosya);
}

bool TExcelAktarimDenetimi::dosyaYukle(const QString& dosya)
{
    // Taken only once its first sheet has been read too: a file whose sheet is refused is told as
    // refused, and the file loaded before stays.
    std::unique_ptr<sheet::Workbook> kitap;
    QStringList sayfalar;
    std::optional<sheet::Sheet> ilk;
    try {
        kitap = sheet::Workbook::open(dosya);
        sayfalar = kitap->sheetNames();
        if (!sayfalar.isEmpty())
            ilk = kitap->readSheet(sayfalar.first());
    } catch (const sheet::SheetError& e) {
        memoYaz(dosya + u" Excel dosyası alınamadı: "_s + e.message());
        Dialogs::error(e.message());
        return false;
    }
    m_kitap = std::move(kitap);
    memoYaz(dosya + u" Excel dosyası başarıyla alındı "_s);
    memoYaz(u"Aktarma alanlarını eşleştirin"_s);
    m_k.sayfaAdi->clear();
    m_k.sayfaAdi->addItems(sayfalar);
    m_k.sayfaAdi->setCurrentIndex(sayfalar.isEmpty() ? -1 : 0);
    // A workbook without sheets still counts as loaded: `ilk` stays empty, the name is an empty
    // string and the boxes keep just their blank entry.
    sayfaGoster(std::move(ilk), sayfalar.value(0));
    return true;
}

bool TExcelAktarimDenetimi::sayfaAc(const QString& sayfaAdi)
{
    std::optional<sheet::Sheet> okunan;
    if (m_kitap && !sayfaAdi.isEmpty()) {
        try {
            okunan = m_kitap->readSheet(sayfaAdi);
        } catch (const sheet::SheetError& e) {
            Dialogs::error(e.message());
        }
    }
    // A failed read, an empty name or no workbook clears the sheet shown, unlike dosyaYukle, which
    // keeps the old one on failure.
    const bool tamam = okunan.has_value();
    sayfaGoster(std::move(okunan), sayfaAdi);
    return tamam;
}

void TExcelAktarimDenetimi::sayfaGoster(std::optional<sheet::Sheet> sayfa, const QString& sayfaAdi)
{
    m_sayfa = std::move(sayfa);
    QStringList sutunlar;
    if (m_sayfa) {
        sutunlar = m_sayfa->columns;
        memoYaz(sayfaAdi + u" isimli sayfa açıldı"_s);
    }
    for (QComboBox* cb : std::as_const(m_k.kutular)) {
        // Read before the clear, so that a mapping survives a sheet change when the new sheet has
        // a column of the same title. The blank entry sits at 0, so the third column is index 3; a
        // title not found gives -1, which qMax turns into 0, "not mapped".
        const QString onceki = cb->currentText();
        cb->clear();
        cb->addItem(QString());
        cb->addItems(sutunlar);
        cb->setCurrentIndex(qMax(0, cb->findText(onceki, Qt::MatchExactly)));
    }
    emit sayfaDegisti();
}

void TExcelAktarimDenetimi::aktarTikla()
{
    if (suruyor()) {
        // Stopped at once, without a question: a modal question would run the next rows under it.
        m_aktarim->durdur();
        return;
    }
    m_aktarim = m_yap(sayfa());
    if (!m_aktarim->baslat()) {
        // A run that refuses to start is dropped before the button text or the other commands have
        // changed, so nothing needs restoring.
        m_aktarim.reset();
        return;
    }
    if (m_k.ilerleme) {
        m_k.ilerleme->setRange(0, qMax(1, m_aktarim->satirSayisi()));
        m_k.ilerleme->setValue(0);
    }
    calisiyorGoster(true);
    sonrakiAdim();
}

void TExcelAktarimDenetimi::sonrakiAdim()
{
    // One step per deferred call instead of a loop: the window can repaint and take the click on
    // "Durdur" between steps.
    fnk_EkrandaErtele(this, 0, [this] {
        // The run may have been dropped, as kapanirken does, after this step was queued.
        if (!m_aktarim)
            return;
        const bool devam = m_aktarim->adim();
        if (m_k.ilerleme)
            m_k.ilerleme->setValue(m_aktarim->islenen());
        if (devam) {
            sonrakiAdim();
            return;
        }
        // The finished run is kept, so receivers of aktarimBitti can still find it; the next start
        // or the closing releases it.
        calisiyorGoster(false);
        emit aktarimBitti();
    });
}

void TExcelAktarimDenetimi::calisiyorGoster(bool calisiyor)
{
    // The start button doubles as the stop button, so it must not be among `komutlar`, which are
    // disabled during a run.
    m_k.aktar->setText(calisiyor ? u"Durdur"_s : u"Aktarma Başlat"_s);
    for (QWidget* w : std::as_const(m_k.komutlar))
        w->setEnabled(!calisiyor);
}

bool TExcelAktarimDenetimi::kapanirken(QCloseEvent* event)
{
    if (suruyor()) {
        Dialogs::message(u"Aktarma sürüyor. Kapatmadan önce \"Durdur\" ile aktarmayı durdurun."_s);
        event->ignore();
        return false;
    }
    m_aktarim.reset();
    m_sayfa.reset();
    m_kitap.reset();
    m_k.sayfaAdi->clear();
    // With the workbook gone this only empties the mapping boxes and emits sayfaDegisti, so a
    // window shown again starts unmapped.
    sayfaAc(QString());
    if (m_k.ilerleme)
        m_k.ilerleme->setValue(0);
    return true;
}
