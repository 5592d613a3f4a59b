#pragma once
// The system log: important events (logins, deleted and saved movements) as rows of system_log
// in this machine's system database, and the window that lists them, newest first, with dates
// as "dd.mm.yyyy" and times as "hh:mm".
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

class QTableView;
namespace db {
class DatasetModel;
}

class TfrmSystemLOG : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSystemLOG(QWidget* parent = nullptr);

    // Writes one event with the logged-in user and the active company and period. Errors are
    // thrown to the caller.
    static int fnk_addEvent(const tfSystemLog& vSystemLOG);
    // The severity word of a level: 0-1 "DÜŞÜK", 2-3 "NORMAL", 4-5 "KRİTİK", else the caller's word.
    static QString fnk_SeviyeKodu(int seviye, const QString& kendiKodu);

    db::Dataset adoLog;

    db::DatasetModel* model() const { return m_model; }

public slots:
    void btnAramaYapClick(); // a failing query is shown, never thrown

private:
    QTableView* m_grid;
    db::DatasetModel* m_model;
};

TfrmSystemLOG& frmSystemLOG();
