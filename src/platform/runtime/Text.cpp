/*
 * Cuts, searches, trims and fills text, turning 1-based positions into Qt's 0-based ones and back.
 * Lengths beyond the end are cut to the text, while a start below 1 or a negative count raises an
 * error. The functions that return text return a copy, so the result may outlive the viewed
 * argument.
 */
#include "platform/runtime/Text.h"

#include "platform/runtime/RuntimeError.h"

namespace vesk::vb {

QString Left(QStringView text, qsizetype length)
{
    // QStringView::left takes a negative length as the whole text, so it is stopped here first.
    if (length < 0)
        errors::raise(errors::InvalidProcedureCall);
    return text.left(length).toString();
}

QString Right(QStringView text, qsizetype length)
{
    if (length < 0)
        errors::raise(errors::InvalidProcedureCall);
    return text.right(length).toString();
}

QString Mid(QStringView text, qsizetype start, qsizetype length)
{
    if (start < 1)
        errors::raise(errors::InvalidProcedureCall);
    if (start > text.size())
        return QString();
    // Mid("abcd", 2, 2) skips one character, leaving "bcd", and returns "bc".
    const QStringView rest = text.mid(start - 1);
    return (length < 0 ? rest : rest.left(length)).toString();
}

qsizetype InStr(qsizetype start, QStringView text, QStringView search, bool ignoreCase)
{
    if (start < 1)
        errors::raise(errors::InvalidProcedureCall);
    if (start > text.size())
        return 0;
    // This comes after the test on `start`, so an empty search in an empty text gives 0, not 1.
    if (search.isEmpty())
        return start;
    const qsizetype found =
        text.indexOf(search, start - 1, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return found < 0 ? 0 : found + 1;
}

QString LTrim(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i).toString();
}

QString RTrim(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n).toString();
}

QString Trim(QStringView text)
{
    // The string RTrim returns lives until the whole expression ends, so LTrim's view of it stays
    // valid.
    return LTrim(RTrim(text));
}

QString Space(qsizetype count)
{
    return String(count, u' ');
}

QString String(qsizetype count, QChar character)
{
    if (count < 0)
        errors::raise(errors::InvalidProcedureCall);
    return QString(count, character);
}

} // namespace vesk::vb
