#pragma once

#include <ostream>

#include <QString>

// Readable QStrings in test failures. Inline, so that every suite may include it; a suite that
// defined its own would clash with it.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}
