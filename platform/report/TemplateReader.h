#pragma once
// Reads a template file (XML). Strict: an unknown element or attribute, a bad number or a band
// that lacks what it needs is an error naming the file and line, never silently skipped.
#include "platform/report/Template.h"

#include <optional>

namespace report {

std::optional<Template> readTemplate(const QString& path, QString* error);
std::optional<Template> parseTemplate(const QByteArray& xml, const QString& fileName, QString* error);

} // namespace report
