#pragma once
// How the platform layer shows an error that it must not let escape (a grid cell edit, a bound
// editor): platform code cannot reach the program's dialogs, so the program installs a reporter.
// Without one the text goes to the Qt log.
#include <QString>

#include <functional>

namespace ui {

using ErrorReporter = std::function<void(const QString& message, const QString& sql)>;

void setErrorReporter(ErrorReporter reporter);

// Call only inside a catch block: reports the exception being handled (a DbError with its
// statement, any std::exception with its text, anything else as an unknown error).
void reportCurrentException();

} // namespace ui
