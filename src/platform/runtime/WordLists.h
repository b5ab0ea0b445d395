#pragma once

#include <QString>
#include <QStringList>

// Words for a list of things in a message.
namespace vesk {

// The items joined as a sentence lists them: "a", "a and b", "a, b and c"; empty for none.
QString andList(const QStringList& items);

// The count and the noun, its plural for any count but one: "1 list", "3 lists", "0 lists".
QString countOf(qint64 count, const QString& one, const QString& many);

// The plural of a unit's name for a caption, blanks around it dropped: "Bottles", "Boxes", "Eaches",
// "Berries", "Ozs"; a name that already ends in one "s" ("Lbs", "Pcs") stays as it is, and the ending takes
// the case of the name's last letter ("CASES"). Empty for an empty name.
QString pluralOf(const QString& name);

} // namespace vesk
