#pragma once
// The "Stok Geçmişi" page of the card window (its own helper builds the page; this stands in until then).
#include <QString>
#include <QWidget>

class TStokGecmisiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TStokGecmisiSayfasi(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    void yukle(int) {}
};
