#pragma once
// The "Stok Birimleri" page of the card window (its own helper builds the page; this stands in until then).
#include <QString>
#include <QWidget>

class TStokBirimleriSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TStokBirimleriSayfasi(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    void yukle(int, const QString&) {}
};
