/*
 * Turns a filter of descriptions and patterns separated by bars into Qt name filters.
 * qtNameFilters walks the fields in pairs: qtPatterns rewrites the pattern list, and
 * bareDescription strips an old list off the description. The two results are then joined, with
 * the patterns in parentheses.
 */
#include "platform/ui/FileFilter.h"

namespace vesk::ui {

namespace {

QString qtPatterns(QStringView patterns)
{
    QStringList result;
    for (QStringView pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern.isEmpty())
            continue;
        result.append(pattern == u"*.*" ? QStringLiteral("*") : pattern.toString());
    }
    return result.join(QLatin1Char(' '));
}

// The description without a pattern list at its end: "HTML (*.htm)" gives "HTML", "Notes (old)" stays.
QString bareDescription(QStringView description)
{
    description = description.trimmed();
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Without an opening parenthesis this stays empty, so the description is kept whole.
        const QStringView inside = open >= 0 ? description.mid(open) : QStringView();
        if (inside.contains(QLatin1Char('*')) || inside.contains(QLatin1Char('?')))
            return description.left(open).trimmed().toString();
    }
    return description.toString();
}

} // namespace

QStringList qtNameFilters(QStringView filter)
{
    const QList<QStringView> fields = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A closing bar leaves a last field without a partner: "A|*.a|" splits into three fields, and
    // the loop stops at i = 2 because 3 < 3 fails.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QString patterns = qtPatterns(fields[i + 1]);
        if (patterns.isEmpty())
            continue;
        QString description = bareDescription(fields[i]);
        if (description.isEmpty())
            description = patterns;
        filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

} // namespace vesk::ui
