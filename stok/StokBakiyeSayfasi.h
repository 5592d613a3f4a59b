#pragma once
// The "Stok Bakiye" page of the card window (its own helper builds the page; this stands in until then).
#include <QString>
#include <QWidget>

class TStokBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TStokBakiyeSayfasi(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    void yukle(int, double, double) {}
};
