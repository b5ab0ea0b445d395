#pragma once

#include <QString>

#include "platform/runtime/Value.h"

// Quoting a user's value into a criterion, and the remembered settings of the windows' controls.
namespace vesk::finders {

// The text without its leading and trailing blanks, in double quotes, each double quote doubled, for
// "=" criteria ("[Unit Name] = " + QuoteSQLText(name)). Null raises Invalid use of Null.
QString QuoteSQLText(const Value& varText);

// The text without its leading and trailing blanks, followed by "*" in double quotes, for the
// starts-with search of a finder ("[Name] Like " + QuoteSQLLike(text)). A double quote, a vertical
// bar and an opening bracket become "?" (any one character); a number sign is matched as itself. When
// the value is Null it becomes " " (the caller sees it) and the criterion matches every value.
QString QuoteSQLLike(Value& varText);
QString QuoteSQLLike(const QString& text);

// The pattern, in double quotes, of the texts that begin with `text` (without its leading and trailing
// blanks) taken letter for letter: "*", "?", "#" and "[" stand for themselves, never for other
// characters, so that a box typed "*" names no row rather than the first ("[Name] Like " +
// QuoteSQLLikeLiteral(text)).
QString QuoteSQLLikeLiteral(const QString& text);

// Positions the session's entry settings on the row of a control ("36.cboPickListSortTitle"),
// adding the row (with no sort chosen) the first time.
void EnsureEntrySetting(const QString& strSource);

} // namespace vesk::finders
