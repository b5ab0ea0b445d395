#pragma once

#include <vector>

#include <QString>

#include "lists/core/ListLines.h"
#include "platform/runtime/Value.h"

// How the purchasing steps name a list and its item lines.
namespace vesk::purchasing {

// The list a combo number names: its first two characters are the type code, the rest the serial.
lists::ListKey comboKey(const QString& comboNumber);

// The list's type code and serial number, the values of `itemLinesCriterion`.
std::vector<Value> listParameters(const QString& comboNumber);

// " WHERE ..." choosing the lines of one list (two values: type and serial) that have an item.
const QString& itemLinesCriterion();

} // namespace vesk::purchasing
