#pragma once

#include <QString>

#include "platform/runtime/Value.h"

class QWidget;

namespace vesk::db {
class Database;
}
namespace vesk::ui::testing {
class ScriptedUi;
}

// Driving the item windows (item main, recipe, statistics) in their tests, as their users do.
namespace vesk::testing {

// The window `caption` opened from the main menu (`chosen`: "Items > Statistics"), or on an item as
// another item window opens it (the item's number in lblCallingItem, the caller in the Tag).
void openItemWindowFromMenu(const QString& caption, const QString& chosen);
void openItemWindowOn(const QString& caption, qint32 item, const QString& caller);

// The user enters the window's name field, picks the item in its finder and chooses it with the
// Select button.
void chooseItemInFinder(QWidget& window, qint32 item);

// Another window of the program becomes the active one.
void activateAnotherWindow();

int beepCount(const ui::testing::ScriptedUi& ui);

// A field of an item as the company database holds it.
Value storedItemField(db::Database& company, qint32 item, const QString& field);

} // namespace vesk::testing
