#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "platform/db/TableDef.h"

struct sqlite3;

// Jet SQL on SQLite: the program's SQL texts are written in Jet's dialect; these functions turn them
// into SQLite statements with Jet's meaning. Translation works on tokens, never on raw text, so the
// inside of literals and bracketed names is never touched.
//
// Storage conventions the translation relies on (the schema code makes them true):
// - Yes/No fields hold -1 and 0; Jet's True is -1, also as the value of a comparison in arithmetic.
// - Date/Time fields hold the text "YYYY-MM-DD HH:MM:SS"; #m/d/yyyy [time]# literals become such texts.
// - Currency fields hold a number rounded to four decimals; money arithmetic and sums in SQL go
//   through functions that count exact ten-thousandths.
// - Text columns compare without regard to case (COLLATE VESK_TEXT, the layer's Unicode collation,
//   TextCollation.h); Like is case-insensitive too.
// - Stored queries exist as SQLite views of the same name (their SQL translated by translateStatement).
namespace vesk::db::jet {

// A column of a table, a stored query or a select, with the type Jet gives it (none when only the
// values tell).
struct ColumnType {
    QString name;
    std::optional<FieldType> type;
};

// What a translation may know of the database it is for: the columns of a table or stored query.
// With it, date and money arithmetic follow the fields' types and a select tells its columns' types.
class Schema {
public:
    virtual ~Schema() = default;
    // Nothing for a name that is neither a table nor a stored query.
    virtual std::optional<std::vector<ColumnType>> columns(const QString& tableOrQuery) const = 0;
};

// A whole statement: SELECT (with INTO, TOP, DISTINCTROW, IN 'file'), INSERT INTO ... VALUES/SELECT,
// UPDATE (with joins), DELETE (with "*", column lists, joins). Raises DbError (3075, 3131) on a text
// it cannot read, 3085 on a function Jet does not know. Results are cached by source text, so a
// repeated text costs a hash lookup.
QString translateStatement(QStringView jetSql);

// A file that a statement reads or writes through "IN 'file'". The statement names its tables as
// schema.table; the caller attaches the file under that schema name before running it.
struct AttachedFile {
    QString schema; // "jet_file1", "jet_file2" ... in the order the statement names the files
    QString path;   // as the statement writes it
};

struct TranslatedStatement {
    QString sql;
    std::vector<AttachedFile> attachedFiles;
    // For a SELECT: its columns in order with their types, a star expanded where the schema knows
    // the table; empty for other statements.
    std::vector<ColumnType> columns;
};

// translateStatement with the files the statement needs attached; cached the same way.
TranslatedStatement translateStatementWithFiles(QStringView jetSql);
// The same for the database that `schema` describes; not cached (the schema can change).
TranslatedStatement translateStatement(QStringView jetSql, const Schema& schema);

// An expression such as a FindFirst criterion or a WHERE condition ("[Source] Like '22.cbo*'").
QString translateExpression(QStringView jetExpression);
// The same over the columns of the given tables or stored queries (the FROM the criterion applies to).
QString translateExpression(QStringView jetExpression, const Schema& schema, const QStringList& tables);

// A field's validation rule, whose leading operand is implied ("<>"" Or Is Not Null", ">=0",
// "Between 1 And 5", "In ("W","V","U")"), as a condition on `fieldName`.
QString translateValidationRule(QStringView rule, QStringView fieldName);

// A field's default value expression ("0", "\"Not Set\"", "No", "Now()", "=Date()") as an SQLite
// column default, including its parentheses where SQLite needs them.
QString translateDefaultValue(QStringView defaultValue);

// The structure of a plain SELECT, as an updatable recordset needs it. All texts are translated.
struct SelectItem {
    QString expression; // the item as SQLite text ("[Items].[Item Name]", "Left(...) || ..."); "*"
                        // becomes "[A].*, [B].*" when `from` puts the instances in another order
    QString name;       // its output name: the alias, else the column name, else Jet's "Expr1000" ...
    QString instance;   // for a column reference or "x.*": the table instance ("Items", "Locations_1");
                        // for an unqualified column only when FROM has a single table
    QString column;     // for a column reference: the column; empty for expressions and stars
    bool star = false;  // "*" (instance empty) or "instance.*"
    std::optional<FieldType> type; // the type Jet gives the item, when a schema tells it
};

struct FromTable {
    enum class Join { First, Inner, Left, Right };
    QString table;    // the table (or stored query) name as written, without brackets
    QString instance; // the name that qualifies its columns: the alias, else the table name
    Join join = Join::First;
};

// An equality "a.x = b.y" that an ON clause requires between two table instances.
struct JoinKey {
    QString leftInstance;
    QString leftColumn;
    QString rightInstance;
    QString rightColumn;
};

struct SelectStatement {
    bool distinct = false;    // DISTINCT
    bool distinctRow = false; // DISTINCTROW: one row per row of the tables whose fields are selected
    bool aggregate = false;   // GROUP BY, HAVING or an aggregate function in the select list
    long long top = -1;       // TOP n, -1 when absent
    std::vector<SelectItem> items;
    std::vector<FromTable> tables; // every table instance of FROM, in the order written
    std::vector<JoinKey> joinKeys;
    QString from;  // the FROM clause without the word FROM, its nested joins rewritten
                   // left-deep where that gives the same rows, so that "instance.rowid"
                   // can be selected for the tables (not inside "A LEFT JOIN (B INNER JOIN C)")
    QString where; // each clause without its keywords; empty when absent
    QString groupBy;
    QString having;
    QString orderBy;
};

// Nothing when the text is not a single plain SELECT (UNION, SELECT INTO, a syntax it cannot read).
// With a schema the items carry their types and the arithmetic follows them.
std::optional<SelectStatement> analyzeSelect(QStringView jetSql, const Schema* schema = nullptr);

// The tables a statement names and the columns it refers to, as written: for checks against a schema.
struct TableReference {
    QString table;
    QString instance; // the alias, else the table
    QString file;     // IN 'file', empty for the open database
};

struct ColumnReference {
    QString instance; // empty when unqualified
    QString column;
};

struct StatementNames {
    std::vector<TableReference> tables;   // an INSERT's target last
    std::vector<ColumnReference> columns; // each once; unqualified names of select aliases left out
};

// Raises DbError as translateStatement does.
StatementNames referencedNames(QStringView jetSql);

// Rewrites a SELECT whose FROM names stored queries so that it reads the queries' base tables
// directly: each plain stored query (no DISTINCT, aggregate, TOP or UNION) is replaced by its own
// FROM, its select items stand in for references to its output names, and its WHERE joins the
// outer one. `storedQuerySql` answers a stored query's Jet SQL by name, nothing for a table.
// The same for "UPDATE query SET ...", whose SET fields must be plain fields of the query, since a
// view cannot be updated. A query stays as it is when it is not plain, when one of its table names
// is also used by the outer text, or when it has a WHERE and stands on the Null side of an outer
// join; a text without any flattened query comes back unchanged. Input and output are Jet SQL.
QString
flattenStoredQueries(QStringView jetSql,
                     const std::function<std::optional<QString>(const QString& name)>& storedQuerySql);

// Registers the Jet functions (IIf, Nz, Val, Format, First/Last, Jet's Like ...) on a connection.
void registerFunctions(sqlite3* connection);

// A text as a single-quoted literal, the same in Jet SQL and SQLite ("it's" -> 'it''s').
QString quoteText(QStringView text);

} // namespace vesk::db::jet
