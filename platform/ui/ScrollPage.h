#pragma once
// Puts a page's laid-out content into a scroll area, so that on a short window the content keeps
// the height it needs and scrolls, instead of its controls being squeezed over each other. The
// controls keep their names and places within the content.
class QWidget;

namespace ui {

void makeScrollable(QWidget* page);

} // namespace ui
