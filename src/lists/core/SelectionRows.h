#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Database;
}

namespace vesk::lists {

// The selections of a `Selections` group in the order the table gives them, "~MARKALL" included; a row
// without a selection reads as an empty text.
QStringList selectionsOf(db::Database& company, const QString& group);

} // namespace vesk::lists
