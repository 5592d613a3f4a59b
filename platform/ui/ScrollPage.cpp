#include "platform/ui/ScrollPage.h"

#include <QFrame>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

void makeScrollable(QWidget* page)
{
    QLayout* content = page ? page->layout() : nullptr;
    if (!content)
        return;
    auto* inner = new QWidget;
    inner->setObjectName(page->objectName() + QStringLiteral("_content"));
    inner->setLayout(content); // takes the layout and its widgets off the page
    auto* area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    // The page's own background shows through, as before.
    area->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    auto* lyt = new QVBoxLayout(page);
    lyt->setContentsMargins(0, 0, 0, 0);
    lyt->addWidget(area);
}

} // namespace ui
