#pragma once
// Stand-ins for screens that are not built yet: named after the screen's global (objectName
// "frmCariListele"), captioned with the menu item that opened it, they say calmly that the screen
// is not available yet. A tab screen gets the widget, a dialog or modal screen the dialog.
#include <QDialog>
#include <QWidget>

class QLabel;

// The sentence every placeholder shows.
QString fnk_HazirDegilMesaji();

class PlaceholderEkran : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderEkran(const QString& globalAdi, QWidget* parent = nullptr);
    // The caption of the window (and so of its tab) and of its title.
    void setBaslik(const QString& baslik);

    QLabel* lblBaslik;
    QLabel* lblMesaj;
};

class PlaceholderDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlaceholderDialog(const QString& globalAdi, QWidget* parent = nullptr);
    void setBaslik(const QString& baslik);

    QLabel* lblBaslik;
    QLabel* lblMesaj;
};
