// Who may read the files: the program folder (settings, remembered login, data files) is the
// user's alone; a file the user saves somewhere else for others (an exported report or list)
// gets the modes any program of the user would give it.
//
// The process's file-creation mask is narrowed to 077 once at start-up, so every file and
// folder the program makes is private from the moment it exists (no window in which it is
// readable); the mask the process started with is kept for the exports.
#pragma once

#include <QFileDevice>
#include <QString>

namespace izin {

// Narrows the creation mask to 077 and remembers the one found (first call only) and the
// private folder. Files made under it later are the user's alone.
void ozelKlasorKur(const QString& klasor);
// The private folder set by ozelKlasorKur; empty before.
QString ozelKlasor();

// What a new file gets under the mask the process started with (0666 less that mask).
QFileDevice::Permissions olaganIzinler();

// An exported file the user chose the place of: ordinary modes, unless it lies inside the
// private folder (there it stays the user's alone). False when the modes could not be set.
bool disaAktarilan(const QString& dosya);

// The whole tree below the folder, without following symbolic links: folders and files lose every
// right of group and others, and the owner keeps exactly what he had (a file he made read-only
// stays read-only, whoever runs the program). Rights are only ever taken away. Returns the number
// of entries changed; -1 when the folder itself could not be made private.
int agaciKoru(const QString& klasor);

} // namespace izin
