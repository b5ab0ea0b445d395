/*
 * Builds the list, count and plural wording for messages. The plural rules go by the last letters
 * of the name in lower case, while the text returned keeps the name's own case.
 */
#include "platform/runtime/WordLists.h"

namespace vesk {

QString andList(const QStringList& items)
{
    // value(0) gives an empty text for an empty list, where at(0) would be out of range.
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.back();
}

QString countOf(qint64 count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

QString pluralOf(const QString& name)
{
    const QString word = name.trimmed();
    if (word.isEmpty())
        return word;
    const QString lower = word.toLower();
    QString ending = QStringLiteral("s");
    qsizetype keep = word.size();
    if (lower.endsWith(u's') && !lower.endsWith(QStringLiteral("ss")))
        return word;
    // A final "s" that gets this far is a double one, as single ones returned above.
    if (lower.endsWith(u's') || lower.endsWith(u'x') || lower.endsWith(QStringLiteral("ch")) ||
        lower.endsWith(QStringLiteral("sh"))) {
        ending = QStringLiteral("es");
    } else if (lower.size() > 1 && lower.endsWith(u'y') &&
               !QStringLiteral("aeiou").contains(lower.at(lower.size() - 2))) {
        // "Berry" loses its "y" and becomes "Berries"; "Key", with a vowel before the "y", just
        // takes "s".
        ending = QStringLiteral("ies");
        --keep;
    }
    if (word.back().isUpper())
        ending = ending.toUpper();
    return word.left(keep) + ending;
}

} // namespace vesk
