#include "platform/ui/FileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace ui {

namespace {

// The program's form of a date and time.
const QString kDateTime = QStringLiteral("dd.MM.yyyy HH:mm");

// The size and date columns of Qt's file list written again in the default locale.
class TurkishFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case 1: // size: folders show none
            return files->isDir(source) ? QIdentityProxyModel::data(index, role)
                                        : QVariant(QLocale().formattedDataSize(files->size(source)));
        case 3: // date modified
            return QLocale().toString(files->lastModified(source), kDateTime);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

} // namespace

void turkishFileList(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new TurkishFileList(&dialog));
    // Qt sizes the date column for its own form of the date: the longest of ours and the column's
    // caption show whole.
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || !list->model())
        return;
    QHeaderView* header = list->header();
    const QString longest = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), kDateTime);
    const int date = list->fontMetrics().horizontalAdvance(longest);
    const int caption = header->fontMetrics().horizontalAdvance(list->model()->headerData(3, Qt::Horizontal).toString());
    header->resizeSection(3, qMax(date, caption + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize)) + 24);
}

QString chooseFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter, bool saving)
{
    QFileDialog box(parent, caption, dir, filter);
    turkishFileList(box);
    box.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    return box.selectedFiles().constFirst();
}

} // namespace ui
