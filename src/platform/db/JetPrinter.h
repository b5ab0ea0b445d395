#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <QString>

#include "platform/db/JetAst.h"

namespace vesk::db::jet {

// Writes parsed Jet SQL back as Jet SQL: every name bracketed, every operation parenthesized, date
// literals as they were written. Rewrites that work on Jet SQL (the flattening of stored queries)
// hand their result on in this form.
QString printStatement(const Statement& statement);
QString printExpression(const Expr& e);

} // namespace vesk::db::jet
