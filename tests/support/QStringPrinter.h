#pragma once
// Readable failure output for texts, shared so that every test file of a program prints them the
// same way (and several support headers can be included together).
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
