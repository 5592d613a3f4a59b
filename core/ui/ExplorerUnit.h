#pragma once
// The in-program browser: shows a local HTML file, or an e-document's XML after the transform
// its stylesheet instruction names, and prints it. Web addresses are handed to the desktop's
// browser (ui::openUrl). One instance, created on first use, shown without being modal; closing
// only hides it. The send dialogs keep their own instance as a child window beside them.
//
// Invariants: the constructor only builds widgets; the address panel is never shown; the page's
// caption is the title cut to 50 characters and "...", the window caption the whole title.
#include <QWidget>

#include <memory>

namespace Ui {
class TFrmExplorer;
}
class QPrinter;
class QTextBrowser;
class QUrl;

class TFrmExplorer : public QWidget {
    Q_OBJECT
public:
    explicit TFrmExplorer(QWidget* parent = nullptr);
    ~TFrmExplorer() override;

    // Shows the address and brings the window up (maximised); a web address goes to the
    // desktop's browser instead. False when nothing could be shown (the user was told why).
    bool fnk_GoToURL(const QString& gotoURL);
    // From now on pages open beside `pencere` (fnk_YanYanaYerlesim) instead of maximised: a
    // preview made as a child window of a modal dialog takes input while the dialog is open.
    void fnk_YanindaAc(QWidget* pencere);

    void btnKapatClick(); // "  KAPAT  "
    void btnBaskiOnizlemeClick(); // " BASKI ÖNİZLEME ": the print preview
    void actYazdirExecute(); // "Yazdır": the print dialog
    // Prints the page on the given printer (the preview and the print dialog use it).
    void fnk_Yazdir(QPrinter* printer);

    QTextBrowser* WebBrowser1() const;

private:
    void FormShow();
    void fnk_BaslikDegisti(const QString& baslik);
    void fnk_DurumDegisti(const QString& durum);
    void WebBrowser1AnchorClicked(const QUrl& url);

    void yanindaYerles();

    std::unique_ptr<Ui::TFrmExplorer> ui;
    QWidget* m_yaninda = nullptr;
};

// The single instance, created on first use.
TFrmExplorer& FrmExplorer();

// The preview of a modal dialog: its own browser, a child window beside it (made on first use).
TFrmExplorer& fnk_YanOnizleme(QWidget& pencere);
// Hides that preview, if the dialog has one (when the dialog closes).
void fnk_YanOnizlemeKapat(QWidget& pencere);
