/*
 * Records events in the system_log table and shows them in a grid. Writing and listing are
 * separate paths: fnk_addEvent is static and opens its own connection, while the window reads
 * through adoLog, which the constructor describes and binds to the model and grid without opening
 * it. Rows are loaded by btnAramaYapClick, so an event written meanwhile appears at its next run.
 */
#include "core/SystemLogU.h"

#include "core/data/DataModule.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfrmSystemLOG& frmSystemLOG()
{
    // Created on the first call, which therefore needs a running QApplication, and never deleted,
    // so no static destructor touches a widget after the application object is gone.
    static auto* instance = new TfrmSystemLOG;
    return *instance;
}

TfrmSystemLOG::TfrmSystemLOG(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"frmSystemLOG"_s);
    setWindowTitle(u"Sistem Kayıtları"_s);
    using db::FieldType;
    adoLog.addField(u"TARIH"_s, FieldType::DateTime);
    adoLog.addField(u"SAAT"_s, FieldType::DateTime);
    adoLog.addField(u"SEVIYEKODU"_s, FieldType::String, 50);
    adoLog.addField(u"LOGID"_s, FieldType::AutoInc);
    adoLog.addField(u"ACIKLAMA"_s, FieldType::Memo);
    adoLog.addField(u"SEVIYEID"_s, FieldType::Integer);
    adoLog.addField(u"USERID"_s, FieldType::Integer);
    adoLog.addField(u"SIRKETID"_s, FieldType::Integer);
    adoLog.addField(u"DONEMID"_s, FieldType::Integer);
    adoLog.addField(u"RECID"_s, FieldType::Integer);
    adoLog.addField(u"MODULKODU"_s, FieldType::String, 50);
    adoLog.addField(u"TABLOADI"_s, FieldType::String, 50);

    auto* layout = new QVBoxLayout(this);
    auto* ara = new QPushButton(u"LİSTELE"_s, this);
    ara->setObjectName(u"btnAramaYap"_s);
    layout->addWidget(ara);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"cxGrid1"_s);
    m_model = new db::DatasetModel(&adoLog, this);
    m_model->setReadOnly(true);
    // Both columns are date-times: TARIH holds the day at midnight and SAAT the full moment, so
    // the formats alone cut them down to a date and a time.
    m_model->setDisplayFormat(u"TARIH"_s, u"dd.MM.yyyy"_s);
    m_model->setDisplayFormat(u"SAAT"_s, u"HH:mm"_s);
    ui::bindGrid(m_grid, m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);
    connect(ara, &QPushButton::clicked, this, &TfrmSystemLOG::btnAramaYapClick);
}

void TfrmSystemLOG::btnAramaYapClick()
{
    // A damaged or missing system database must not end the program: the list stays empty and
    // the error is shown.
    try {
        // A repeated click finds the dataset open, so it is closed before its connection and SQL
        // are replaced.
        adoLog.close();
        adoLog.setConnectionString(TfrmData::fnk_connStrSystemDb());
        adoLog.setSql(u"select * from system_log"_s);
        adoLog.addSql(u"ORDER BY TARIH DESC, SAAT DESC"_s);
        adoLog.open();
    } catch (...) {
        // The call takes no argument and works on the exception in flight, so it has to stay
        // inside the catch block.
        ui::reportCurrentException();
    }
}

QString TfrmSystemLOG::fnk_SeviyeKodu(int seviye, const QString& kendiKodu)
{
    switch (seviye) {
    case 0: case 1: return u"DÜŞÜK"_s;
    case 2: case 3: return u"NORMAL"_s;
    case 4: case 5: return u"KRİTİK"_s;
    default: return kendiKodu;
    }
}

int TfrmSystemLOG::fnk_addEvent(const tfSystemLog& e)
{
    TfrmData& d = frmData();
    // The clock is read once for both columns, so the day and the time cannot fall on different
    // sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    auto c = db::Connection::open(TfrmData::fnk_connStrSystemDb());
    // The values follow the order of the column list. The user, company and period come from the
    // active datasets in frmData, not from the event.
    c->exec(u"INSERT INTO system_log (RECID,MODULKODU,TABLOADI,SEVIYEID,USERID,SIRKETID,DONEMID,SEVIYEKODU,TARIH,"
            "SAAT,ACIKLAMA) VALUES (?,?,?,?,?,?,?,?,?,?,?)"_s,
            {e.lg_recid, e.lg_modulkodu, e.lg_tabloadi, e.lg_seviyeid, TfrmData::idOf(d.AKtifUser, u"KULLANICIID"_s),
             TfrmData::idOf(d.AktifSirket, u"SIRKETID"_s), TfrmData::idOf(d.AktifDonemList, u"DONEMID"_s),
             fnk_SeviyeKodu(e.lg_seviyeid, e.lg_seviyekodu), QDateTime(now.date(), QTime(0, 0)), now, e.lg_aciklama});
    // The result says nothing about success; a failure arrives as an exception.
    return 0;
}
