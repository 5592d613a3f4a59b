// The coloured cells of the cheque and note lists: see CekSenetRenkHucresi.h.
#include "ceksenet/CekSenetRenkHucresi.h"

#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"

#include <QTableView>

namespace {

// The rule is asked again each time a cell's style is prepared, so the colour follows the row's
// present data and nothing has to be refreshed by hand.
class RenkHucresi : public ui::GridDelegate {
public:
    RenkHucresi(std::function<TCekSenetRenk(const db::DatasetModel&, int)> renk, QObject* sahip)
        : ui::GridDelegate(sahip)
        , m_renk(std::move(renk))
    {
        setFocusFrameShown(false);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ui::GridDelegate::initStyleOption(option, index);
        // Set before the checks below, so cells without a colour are left-aligned too.
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The rule reads its row from a DatasetModel; under another model, such as a proxy, the
        // cell stays uncoloured.
        const auto* m = qobject_cast<const db::DatasetModel*>(index.model());
        if (!m)
            return;
        QColor zemin;
        QColor yazi(0x1f, 0x23, 0x28);
        switch (m_renk(*m, index.row())) {
        case TCekSenetRenk::Kirmizi:
            zemin = QColor(0xe5, 0x4b, 0x4b);
            yazi = Qt::white;
            break;
        case TCekSenetRenk::Sari:
            zemin = QColor(0xff, 0xd9, 0x4a);
            break;
        case TCekSenetRenk::Yesil:
            zemin = QColor(0x3c, 0xa5, 0x5c);
            yazi = Qt::white;
            break;
        // Leaves before the brush and the text colour are set, so the cell keeps the grid's
        // ordinary look.
        case TCekSenetRenk::Yok:
            return;
        }
        option->backgroundBrush = zemin;
        option->palette.setColor(QPalette::Text, yazi);
    }

private:
    std::function<TCekSenetRenk(const db::DatasetModel&, int)> m_renk;
};

} // namespace

void fnk_RenkliKolonKur(
    ui::DataGrid* g, const QString& alan, std::function<TCekSenetRenk(const db::DatasetModel& m, int row)> renk)
{
    // The column is looked up once, at this call, so the grid must already have its fields; a
    // field it lacks leaves the grid unchanged.
    const int kolon = g->model()->columnOfField(alan);
    // The view is passed as the delegate's owner because Qt's setItemDelegateForColumn takes no
    // ownership.
    if (kolon >= 0)
        g->view()->setItemDelegateForColumn(kolon, new RenkHucresi(std::move(renk), g->view()));
}
