#pragma once
// The part every spreadsheet import window shares: the loaded file and its open sheet, the mapping
// boxes that offer the sheet's columns, the memo, the progress bar, and the run stepped one sheet
// row per turn of the event loop.
//
// Invariants: while a run goes on, every command but "Durdur" is disabled and the window may not
// close, so nothing can change the sheet or start a second run under it. The next turn is asked
// for only after a row is done, so a question shown by a row never lets another row start under
// it. Letting go of the file drops its sheet and empties the boxes.
#include "core/data/ExcelAktarimTemeli.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class QCloseEvent;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

class TExcelAktarimDenetimi : public QObject {
    Q_OBJECT
public:
    struct Kontroller {
        QPushButton* yukle = nullptr; // "Excel Dosyası Yükle"
        QComboBox* sayfaAdi = nullptr; // "Excel Sayfa Adı Seçin"
        QPushButton* aktar = nullptr; // "Aktarma Başlat" / "Durdur"
        QPlainTextEdit* memo = nullptr;
        QProgressBar* ilerleme = nullptr; // may be missing
        QList<QWidget*> komutlar; // disabled while a run goes on
        QList<QComboBox*> kutular; // the mapping boxes
    };
    // Makes the run of the window's mapping and options over the open sheet (nullptr: none).
    using AktarimYap = std::function<std::unique_ptr<TExcelAktarim>(const sheet::Sheet* sayfa)>;

    TExcelAktarimDenetimi(QObject* parent, Kontroller k, AktarimYap yap);
    ~TExcelAktarimDenetimi() override;

    // "Excel Dosyası Yükle": the file chooser, then dosyaYukle.
    void yukleTikla();
    // Opens the file, lists its sheets and opens the first. False when it or its first sheet
    // cannot be read (the reason was shown and logged as the file's refusal); the former file then
    // stays loaded.
    bool dosyaYukle(const QString& dosya);
    // Opens the named sheet of the loaded file and offers its columns in the mapping boxes; a box
    // keeps its column when the new sheet has one of that name.
    bool sayfaAc(const QString& sayfaAdi);
    // "Aktarma Başlat", or "Durdur" while a run goes on.
    void aktarTikla();

    bool suruyor() const { return m_aktarim && m_aktarim->calisiyor(); }
    // The window's close: refused (the event ignored, the reason shown) while a run goes on,
    // else the file and its sheet are let go. True when the window may close.
    bool kapanirken(QCloseEvent* event);

    const sheet::Sheet* sayfa() const { return m_sayfa ? &*m_sayfa : nullptr; }
    void memoYaz(const QString& satir);

signals:
    void sayfaDegisti(); // a sheet was opened or dropped
    void aktarimBitti(); // a run that had started ended

private:
    // The sheet read (or none) as the open one: its columns in the boxes.
    void sayfaGoster(std::optional<sheet::Sheet> sayfa, const QString& sayfaAdi);
    void sonrakiAdim();
    void calisiyorGoster(bool calisiyor);

    Kontroller m_k;
    AktarimYap m_yap;
    std::unique_ptr<sheet::Workbook> m_kitap;
    std::optional<sheet::Sheet> m_sayfa;
    std::unique_ptr<TExcelAktarim> m_aktarim;
};
