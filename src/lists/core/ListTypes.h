#pragma once

#include <optional>

#include <QString>

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// The list types (`List Types` rows) as the list windows read them.
namespace vesk::lists {

// What the list selection window shows of a type.
struct ListTypeSelection {
    // The type's Description; a code the company has no type for is shown as the code itself.
    QString description;
    qint16 importance = 0;
};
ListTypeSelection GetListTypeSelection(db::Database& company, const QString& listType);
// The Importance of a list type; nothing for a code the company has no type for.
std::optional<qint16> listTypeImportance(db::Database& company, const QString& listType);

// The settings a list's type applies when the list becomes the current list of the list processing
// window. A setting that is Null, and every setting of a type without a row, reads as False.
struct ListTypeSettings {
    bool update = false;       // ask whether to update the lines' costs or prices
    bool offerToReset = false; // ask whether to reset quantities and values
    bool qtyReset = false;     // reset quantities and values without asking
    bool valueReset = false;   // recompute every value as quantity x unit cost
    bool netCost = false;      // costs net of the item's discount and surcharge
    bool viewGroupFields = false;
    bool view = false; // the costed layout of the lines
    QString logicalHeader;
};
// The settings of the type row the recordset stands on.
ListTypeSettings readListTypeSettings(const db::Recordset& listType);

// Hands the type of the list to make to New List Options: its importance goes into N5 of the 'New List
// Immediate' setup row (made with its first-use values when the company has none), which that window
// reads when it is shown.
void StoreNewListImportance(db::Database& company, qint16 importance);

} // namespace vesk::lists
