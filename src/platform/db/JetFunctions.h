#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <span>
#include <vector>

#include <QStringView>

#include "platform/runtime/Value.h"

// The Jet functions that SQL texts call, with how each is translated and, for the scalar ones that
// SQLite runs, their implementation on top of the runtime: the program's code and its SQL share one
// implementation of Val, Format, DateAdd ...
namespace vesk::db::jet {

// The type a function gives, for the typing of expressions.
enum class Returns { Unknown, FirstArgument, Boolean, Integer, Long, Single, Double, Currency, Date, Text };

enum class FunctionForm {
    Scalar,    // a registered function "jet_<name>" evaluated by `evaluate`
    Aggregate, // Sum, Count ... (SQLite's own) and First/Last (registered)
    IIf,       // CASE WHEN ... THEN ... ELSE ... END
    Nz,        // IFNULL(x, replacement)
    IsNull     // x IS NULL
};

struct JetFunction {
    QStringView jetName;    // without "$"; empty for the helpers behind operators
    QStringView sqliteName; // the name SQLite knows it by
    int minArgs = 0;
    int maxArgs = 0; // -1: any number
    FunctionForm form = FunctionForm::Scalar;
    bool deterministic = true;
    // A Null argument gives Null without calling `evaluate`: a query shows such a row with a Null
    // value instead of failing (SQLite cannot fail one row of a query alone).
    bool nullGivesNull = true;
    Value (*evaluate)(std::span<const Value> args) = nullptr;
    Returns returns = Returns::Unknown;
};

// By the name as a text writes it ("Left$", "left", "IIF"); nullptr for a name Jet does not know.
const JetFunction* findJetFunction(QStringView name);

// Every function that registerFunctions() puts on a connection: the scalar functions and helpers.
std::span<const JetFunction> jetFunctions();

} // namespace vesk::db::jet
