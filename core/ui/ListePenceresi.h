#pragma once
// The skeleton the list windows share on top of ListeTemeli.h: the show handler that runs on an
// explicit show only, closing the list's tab, the grid's column layout (visible columns in order
// with captions and widths, captions of the hidden ones), the sum footer, the right-click menu,
// the named menu commands, the print menu and the grid's look on show.
//
// Invariants: a main-window page coming back to front runs no show handler; the right-click menu
// opens on a row only; a caption is set only for the columns a list names, the others keep their
// field names.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

class QAction;
class QCloseEvent;
class QMenu;
class QTimer;
class QToolButton;
namespace ui {
class DataGrid;
}

// A list window: a QWidget whose explicit show runs FormShow and whose close runs FormClose.
class TListePenceresi : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // An explicit show runs the show handler; a main-window page coming back to front does not.
    void setVisible(bool visible) override;
    // Closes the list's tab in the main window.
    void btnKapatClick();
    // The export window over the list's grid (nothing in a list that names none).
    void btnDisaAktarClick();

    // Made by the lists that have them; null in the others.
    QTimer* tmrArama = nullptr; // the delayed search
    QMenu* popYazdir = nullptr; // the print menu
    QMenu* popGrid = nullptr; // the grid's right-click menu

protected:
    // The grid the export takes; named once by the constructor, after setupUi.
    void listeGridiniAyarla(ui::DataGrid* g) { m_listeGridi = g; }

    virtual void FormShow() { }
    // The close handler (keeping the layout and the like), run when the window closes.
    virtual void FormClose() { }
    void closeEvent(QCloseEvent* event) override;

private:
    ui::DataGrid* m_listeGridi = nullptr;
};

// The single instance of a window, made on first use and kept for the run.
template <class Pencere> Pencere& fnk_TekPencere()
{
    static Pencere* const pencere = new Pencere;
    return *pencere;
}
// A screen registry entry's `form`: the window `ornek` gives.
template <class Pencere> std::function<QWidget*()> fnk_EkranFormu(Pencere& (*ornek)())
{
    return [ornek]() -> QWidget* { return &ornek(); };
}

// A column of a list's layout: the field (or computed title), its caption, its width (0 keeps it).
struct TListeKolonu {
    QString alan;
    QString baslik;
    int genislik = 0;
};
// Field and caption pairs.
using TKolonBasliklari = QList<std::pair<QString, QString>>;

// Hides every column, then shows `gorunen` in their order with their captions and widths; the
// columns of each of `basliklar` only take their captions (hidden ones the user may switch on).
void fnk_KolonDuzeniKur(
    ui::DataGrid* g, const QList<TListeKolonu>& gorunen, std::initializer_list<TKolonBasliklari> basliklar = {});
// The footer with a sum under each of `alanlar`.
void fnk_ToplamSatiriKur(
    ui::DataGrid* g, const QStringList& alanlar, const QString& bicim = QStringLiteral("###,###,##0.00"));
// The grid's right-click menu, opened over a row only.
void fnk_SagTikMenusuBagla(ui::DataGrid* g, QMenu* menu);
// A named command of a menu running `is` (nothing when empty); returns its action.
QAction* fnk_MenuKomutu(QMenu* m, const QString& ad, const QString& baslik, QObject* alici, std::function<void()> is);
// The print menu "popYazdir" of `dugme`: one entry per caption, each running `yazdir` with its index.
void fnk_YazdirMenusuKur(
    QMenu* m, QToolButton* dugme, const QStringList& basliklar, QObject* alici, const std::function<void(int)>& yazdir);
// The same from caption and template pairs: each entry runs `yazdir` with its template.
void fnk_YazdirMenusuKur(QMenu* m, QToolButton* dugme, const QList<std::pair<QString, QString>>& sablonlar,
    QObject* alici, const std::function<void(const QString&)>& yazdir);
// The same from a list of templates, each giving its caption as `baslik`.
template <class Sablonlar>
void fnk_YazdirMenusuKur(
    QMenu* m, QToolButton* dugme, const Sablonlar& sablonlar, QObject* alici, const std::function<void(int)>& yazdir)
{
    QStringList basliklar;
    for (const auto& s : sablonlar)
        basliklar << s.baslik;
    fnk_YazdirMenusuKur(m, dugme, basliklar, alici, yazdir);
}
// The look of a read-only list on show: the skin, the date format of `tarihAlanlari`, the time
// format of SAAT and the amount format of `tutarAlanlari`, all from the settings.
void fnk_ListeBicimleriniKur(ui::DataGrid* g, const QStringList& tarihAlanlari, const QStringList& tutarAlanlari);

// The same running the form's member `komut`.
template <class Form, class Sinif>
QAction* fnk_MenuKomutu(QMenu* m, const QString& ad, const QString& baslik, Form* form, void (Sinif::*komut)())
{
    static_assert(std::is_base_of_v<Sinif, Form>);
    return fnk_MenuKomutu(m, ad, baslik, form, std::function<void()>([form, komut] { (form->*komut)(); }));
}
