#pragma once

#include <optional>

#include <QString>

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// The 'New List Immediate' row of `General Setups`: New List Options keeps every choice in it the
// moment it is made, and the copies it makes run by it as their Copy Lists setup.
namespace vesk::lists {

// The window's option buttons, whose indexes the row stores: N13 what Run makes, N14 what happens
// once it is made, N15 the model slot chosen.
enum NewListOption : int {
    CopyCurrent = 0,
    CopyModel = 1,
    MakeEmpty = 2,
    ShowNewList = 3,
    ShowOriginal = 4,
    StayOpen = 5,
    FirstModelSlot = 6,
    LastModelSlot = 9
};

// The row, added with its first-use values (a new empty list, shown once made; slot 1; report class
// "Not Set"; copies of every line, dated today, of the chosen type) when the company has none. The
// updatable recordset stands on it.
db::Recordset OpenNewListSetup(db::Database& company);

// The field that holds the List Counter of a model slot's list ("N16" for the first slot's option).
QString modelSlotField(int slotOption);

// A list as the window names it.
struct ListOnFile {
    qint32 listCounter = 0;
    QString comboNumber;
    QString title;
    // Its type's Description; empty for a type with no `List Types` row.
    QString typeDescription;
};
// The list with the List Counter; nothing when none has it (0 names no list).
std::optional<ListOnFile> findListOnFile(db::Database& company, qint32 listCounter);

} // namespace vesk::lists
