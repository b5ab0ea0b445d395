#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/Value.h"
#include "platform/ui/core/Services.h"
#include "supporting/core/SupportingTables.h"

namespace vesk::db {
class Database;
}

// The tool bar's Delete of the Item Supporting Files Window: it never asks the item file whether a row
// is still used, it lets the company database keep the rows that items refer to and then looks whether
// the row is still there.
namespace vesk::supporting {

// The refusal of a table's required row (known by its row ID); nothing for any other row.
std::optional<ui::Message> requiredRowRefusal(SupportingTab tab, const QString& key, const Value& rowId);

// The question before the row with this key is deleted: Yes and No, No the default.
ui::Message toolBarDeleteQuestion(SupportingTab tab, const QString& key);

enum class DeleteOutcome { Deleted, Kept };

// Deletes the table's row with this key, leaving it in place when the database refuses (items use it),
// and tells which happened. The key is bound, never spliced into the statement.
DeleteOutcome deleteSupportingRow(db::Database& company, SupportingTab tab, const Value& key);

// The warning that a row was kept because items use it.
ui::Message inUseWarning(SupportingTab tab, const QString& key);

} // namespace vesk::supporting
