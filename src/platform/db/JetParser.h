#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <QStringView>

#include "platform/db/JetAst.h"

namespace vesk::db::jet {

// Parses one statement (a trailing ";" allowed). Raises DbError 3131 on a statement it cannot read,
// 3075 on a bad expression.
Statement parseStatement(QStringView sql);

// Parses an expression that stands alone: a criterion, a WHERE condition, a default value.
ExprPtr parseExpression(QStringView sql);

// Parses a validation rule, whose leading operand is the field itself: "<>"" Or Is Not Null",
// ">= 0", "Between 1 And 5", "In ("W","V")", "Like "A*"", or a bare value meaning "= value".
ExprPtr parseValidationRule(QStringView rule);

} // namespace vesk::db::jet
