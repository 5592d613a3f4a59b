#pragma once
// Qt's own file chooser as the program shows it: Qt's texts come from its translation, but the
// dates and sizes of its list follow the system's locale ("15 Dec 2026", "48.52 KiB" under the
// usual "C"); here they follow the program's Turkish one ("15.12.2026 09:09", "48,52 KiB"), in a
// date column wide enough to hold them.
#include <QString>

class QFileDialog;
class QWidget;

namespace ui {

// Gives `dialog` (Qt's widget-based chooser) the program's dates and sizes.
void turkishFileList(QFileDialog& dialog);

// Asks for a file to open (`saving` false: an existing one) or to write (an existing one asks
// before it is replaced); empty when cancelled.
QString chooseFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter, bool saving);

} // namespace ui
