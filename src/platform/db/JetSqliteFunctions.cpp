#include <sqlite3.h>

#include "platform/db/DbError.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetLike.h"
#include "platform/db/JetSql.h"
#include "platform/db/Storage.h"
#include "platform/db/TextCollation.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

// SQLite's side of the Jet functions: values cross as INTEGER, REAL, TEXT and NULL and become the
// runtime's Values. Dates are stored as "YYYY-MM-DD HH:MM:SS" texts, so a text in exactly that form
// is taken for a date; Jet saw a Date there, and its text, Like and & treat it as "1/5/2013".
namespace vesk::db::jet {

namespace {

bool isStoredDate(const char* text, int bytes)
{
    static constexpr char shape[] = "dddd-dd-dd dd:dd:dd";
    if (bytes != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const char c = text[i];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i])
            return false;
    }
    return true;
}

Value toValue(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int bytes = sqlite3_value_bytes(value);
        if (isStoredDate(text, bytes)) {
            if (const auto date = DateTime::fromIso(QString::fromLatin1(text, bytes)))
                return Value(*date);
        }
    }
    return storage::read(value, std::nullopt);
}

void setResult(sqlite3_context* context, const Value& value)
{
    switch (value.type()) {
    case ValueType::Empty:
    case ValueType::Null:
        sqlite3_result_null(context);
        return;
    case ValueType::Boolean:
        sqlite3_result_int(context, value.toBool() ? -1 : 0);
        return;
    case ValueType::Integer:
    case ValueType::Long:
        sqlite3_result_int64(context, value.toLong());
        return;
    case ValueType::Single:
    case ValueType::Double:
    case ValueType::Currency:
        sqlite3_result_double(context, value.toDouble());
        return;
    case ValueType::Date: {
        const QByteArray iso = value.toDate().toIso().toUtf8();
        sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return;
    }
    case ValueType::Text: {
        const QByteArray text = value.toText().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// The message starts with the runtime's error number, "vesk:13:Type mismatch", so that the database
// layer can raise the same error the program's code would.
void setError(sqlite3_context* context, int number, const QString& description)
{
    const QByteArray message = QStringLiteral("vesk:%1:%2").arg(number).arg(description).toUtf8();
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

void callScalar(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* function = static_cast<const JetFunction*>(sqlite3_user_data(context));
    std::vector<Value> args;
    args.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i) {
        if (function->nullGivesNull && sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        args.push_back(toValue(argv[i]));
    }
    try {
        setResult(context, function->evaluate(args));
    } catch (const RuntimeError& error) {
        setError(context, error.number(), error.description());
    }
}

// like(pattern, text[, escape]): SQLite's LIKE operator with Jet's wildcards and Jet's text of
// numbers and dates. The compiled pattern stays with the statement while the pattern is constant.
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
        const bool compiled = pattern == nullptr;
        if (compiled) {
            QChar escape;
            if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
                const QString escapeText = toValue(argv[2]).toText();
                if (escapeText.size() != 1) {
                    sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                    return;
                }
                escape = escapeText.front();
            }
            pattern = new LikePattern(toValue(argv[0]).toText(), escape);
        }
        sqlite3_result_int(context, pattern->matches(toValue(argv[1]).toText()) ? 1 : 0);
        if (compiled)
            sqlite3_set_auxdata(context, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
    } catch (const RuntimeError& error) {
        setError(context, error.number(), error.description());
    }
}

// First and Last keep the value of the first and last row that reaches them, Null included. SQLite
// hands an aggregate the rows of a group in the order it reads them: rowid order in a table scan,
// index order in an index scan (equal keys in rowid order), and its GROUP BY sorting keeps that order
// within each group. So over a work table filled by INSERT ... SELECT ... ORDER BY, and over any
// table read whole, First and Last are the first and last rows as written.
struct KeptValue {
    sqlite3_value* value;
    bool seen;
};

void firstStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* kept = static_cast<KeptValue*>(sqlite3_aggregate_context(context, sizeof(KeptValue)));
    if (!kept) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!kept->seen) {
        kept->value = sqlite3_value_dup(argv[0]);
        kept->seen = true;
    }
}

void lastStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* kept = static_cast<KeptValue*>(sqlite3_aggregate_context(context, sizeof(KeptValue)));
    if (!kept) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->seen = true;
}

void keptFinal(sqlite3_context* context)
{
    auto* kept = static_cast<KeptValue*>(sqlite3_aggregate_context(context, 0));
    if (kept && kept->value) {
        sqlite3_result_value(context, kept->value);
        sqlite3_value_free(kept->value);
        kept->value = nullptr;
    } else {
        sqlite3_result_null(context);
    }
}

// Sum of money: the exact ten-thousandths of each value added as whole numbers, so that ten times
// 0.1 is 1 and not 0.9999999999999999. Null rows are left out; no rows at all give Null.
struct MoneyTotal {
    qint64 raw;
    bool seen;
    bool failed;
};

void moneyTotalStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* total = static_cast<MoneyTotal*>(sqlite3_aggregate_context(context, sizeof(MoneyTotal)));
    if (!total) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (total->failed || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    try {
        const Currency value = toValue(argv[0]).toCurrency();
        if (qAddOverflow(total->raw, value.raw(), &total->raw))
            errors::raise(errors::Overflow);
        total->seen = true;
    } catch (const RuntimeError& error) {
        total->failed = true;
        setError(context, error.number(), error.description());
    }
}

void moneyTotalFinal(sqlite3_context* context)
{
    auto* total = static_cast<MoneyTotal*>(sqlite3_aggregate_context(context, 0));
    if (total && total->failed)
        return;
    if (!total || !total->seen) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, Currency::fromRaw(total->raw).toDouble());
}

void check(int rc, sqlite3* connection, QStringView name)
{
    if (rc != SQLITE_OK) {
        throw DbError(dberr::InvalidArgument, QStringLiteral("The function %1 could not be registered: %2")
                                                  .arg(name, QString::fromUtf8(sqlite3_errmsg(connection))));
    }
}

} // namespace

void registerFunctions(sqlite3* connection)
{
    // The functions have no side effects, so SQLite may use them in views, defaults and checks.
    constexpr int Flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    for (const JetFunction& function : jetFunctions()) {
        if (function.form != FunctionForm::Scalar || !function.evaluate)
            continue;
        const QByteArray name = function.sqliteName.toUtf8();
        const int flags = Flags | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
        void* data = const_cast<JetFunction*>(&function);
        if (function.maxArgs < 0) {
            check(sqlite3_create_function_v2(connection, name.constData(), -1, flags, data, callScalar,
                                             nullptr, nullptr, nullptr),
                  connection, function.sqliteName);
            continue;
        }
        for (int count = function.minArgs; count <= function.maxArgs; ++count) {
            check(sqlite3_create_function_v2(connection, name.constData(), count, flags, data, callScalar,
                                             nullptr, nullptr, nullptr),
                  connection, function.sqliteName);
        }
    }
    for (int count : {2, 3}) {
        check(sqlite3_create_function_v2(connection, "like", count, Flags | SQLITE_DETERMINISTIC, nullptr,
                                         like, nullptr, nullptr, nullptr),
              connection, u"like");
    }
    check(sqlite3_create_function_v2(connection, "jet_first", 1, Flags, nullptr, nullptr, firstStep,
                                     keptFinal, nullptr),
          connection, u"jet_first");
    check(sqlite3_create_function_v2(connection, "jet_last", 1, Flags, nullptr, nullptr, lastStep, keptFinal,
                                     nullptr),
          connection, u"jet_last");
    check(sqlite3_create_function_v2(connection, "jet_money_total", 1, Flags | SQLITE_DETERMINISTIC, nullptr,
                                     nullptr, moneyTotalStep, moneyTotalFinal, nullptr),
          connection, u"jet_money_total");
    registerTextCollation(connection);
}

} // namespace vesk::db::jet
