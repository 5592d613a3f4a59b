#pragma once
// The company picker: lists the live companies so that a caller (the users window) can restrict
// something to one of them. The caller reads the company at the cursor after the window closes.
#include "platform/db/Dataset.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSirketSec;
}

class TfrmSirketSec : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSirketSec(QWidget* parent = nullptr);
    ~TfrmSirketSec() override;

    // Loads the live companies and, when there is one and the window is not showing, shows it
    // modally. True when the user closed it with " SEÇİM YAP " (the cursor is then the choice).
    // isModal is kept for the callers' sake; the window is always modal.
    bool fnk_SirketSec(bool isModal);
    // The loading alone (the window is not shown); false when the query failed.
    bool fnk_SirketleriYukle();

    int AdoSirketSirketID() const;
    QString AdoSirketSirketAdi() const;

    db::Dataset AdoSirket;

private:
    std::unique_ptr<Ui::TfrmSirketSec> ui;
};

TfrmSirketSec& frmSirketSec();
