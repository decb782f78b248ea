#pragma once

#include <QString>

#include <ostream>

// GoogleTest prints a QString as its UTF-8 text, not as a list of 2-byte
// objects. Found by argument-dependent lookup: QString is in the global
// namespace.
inline void PrintTo(const QString& texte, std::ostream* os)
{
    *os << '"' << texte.toStdString() << '"';
}
