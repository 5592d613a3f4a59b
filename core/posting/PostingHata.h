#pragma once
// What the posting services share when a statement fails: the error window's lines ("HATA : ",
// the message, the failing text), as the SQL layer shows its own errors.
#include <QString>

#include <exception>

// Shows the error of a failed write or read; `sql` is the text that failed, when known.
void fnk_PostingHataGoster(const std::exception& e, const QString& sql = {});
