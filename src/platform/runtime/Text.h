#pragma once

#include <QString>
#include <QStringView>

// Text functions with 1-based positions. Lengths and starts out of range are
// clamped rather than raised, except where noted.
namespace vesk::vb {

QString Left(QStringView text, qsizetype length);
QString Right(QStringView text, qsizetype length);
// Mid from a 1-based start; a negative length means "to the end". A start below 1 raises
// "Invalid procedure call or argument".
QString Mid(QStringView text, qsizetype start, qsizetype length = -1);
// The 1-based position of `search` in `text` from `start`, 0 when absent. Case matters unless
// `ignoreCase` (the databases' text comparison) is set.
qsizetype InStr(qsizetype start, QStringView text, QStringView search, bool ignoreCase = false);
// Trim, LTrim and RTrim remove blanks only, not tabs or line breaks.
QString Trim(QStringView text);
QString LTrim(QStringView text);
QString RTrim(QStringView text);
QString Space(qsizetype count);
QString String(qsizetype count, QChar character);

} // namespace vesk::vb
