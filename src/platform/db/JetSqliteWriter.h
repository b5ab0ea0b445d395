#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/JetAst.h"
#include "platform/db/JetSql.h"
#include "platform/db/JetTypes.h"

namespace vesk::db::jet {

// Writes parsed Jet SQL as SQLite SQL with Jet's meaning.
//
// Expressions are written for one of two contexts. A condition (WHERE, ON, HAVING, the test of IIf)
// keeps plain comparisons and AND/OR, which SQLite's planner can match with indexes. A value (select
// items, SET, ORDER BY, arithmetic, function arguments) turns a comparison into Jet's -1/0, and And,
// Or and Not on numbers into Jet's bitwise operations, so that "-8*([Unit Type]='I')" gives 8 or 0.
//
// With a schema the writer knows the types of the fields an expression reads (see JetTypes.h): a
// date plus a number moves the date, money adds and multiplies exactly, two texts added join. Where
// an operand's type shows only when run (a parameter), + and - decide then.
class SqliteWriter {
public:
    // `impliedField`: the SQL of the field that a validation rule's leading operand stands for.
    explicit SqliteWriter(QString impliedField = {});
    explicit SqliteWriter(const Schema* schema);

    // While it lives, expressions are written and typed over the FROM of `select` (its tables, or
    // the given ones), inside any scope already open: a subquery sees its outer query's tables.
    class Scope {
    public:
        Scope(SqliteWriter& writer, const Select& select);
        Scope(SqliteWriter& writer, const std::vector<SourcePtr>& from);
        Scope(SqliteWriter& writer, const QStringList& tables);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SqliteWriter& m_writer;
    };

    QString statement(const Statement& statement);
    QString select(const Select& select);
    QString condition(const Expr& e);
    QString value(const Expr& e);
    // A FROM clause, its joins left-deep where that gives the same rows (see JetJoinOrder.h).
    QString sources(const std::vector<SourcePtr>& sources);
    // What "*" stands for over a FROM clause: "*" itself, or each instance's star in the order written
    // when the left-deep joins put the instances in another order.
    QString allColumns(const std::vector<SourcePtr>& sources);
    QString selectItem(const ResultColumn& item, int& unnamedCount);
    // The keys of a GROUP BY, and of an ORDER BY with their DESC, without the keywords.
    QString groupKeys(const std::vector<ExprPtr>& keys);
    QString orderKeys(const std::vector<OrderItem>& items);

    // The files named by "IN 'file'", each under the schema name the SQL uses for it.
    const std::vector<AttachedFile>& attachedFiles() const { return m_files; }

    // The type Jet gives an expression in the current scope.
    SqlType typeOf(const Expr& e);
    // The columns a select gives, with their types.
    std::vector<ColumnType> resultColumns(const Select& select);

private:
    struct Instance {
        QString name;
        std::optional<std::vector<ColumnType>> columns; // nothing when not known
    };
    struct ScopeFrame {
        std::vector<Instance> instances;
        const Select* select = nullptr; // for the aliases of its items
    };

    QString insert(const Insert& insert);
    QString update(const Update& update);
    QString deletion(const Delete& deletion);
    QString joinedSources(const std::vector<SourcePtr>& written, const std::vector<SourcePtr>& leftDeep);
    QString source(const Source& source);
    QString tableName(const QString& table, const QString& file);
    QString key(const Expr& e);
    QString call(const Expr& e);
    QString arithmetic(const Expr& e);
    SqlType columnType(const Expr& e);
    SqlType callType(const Expr& e);
    std::optional<std::vector<ColumnType>> columnsOf(const Source& source);
    void pushScope(const std::vector<SourcePtr>& from, const Select* select);
    QString logicalValue(const Expr& e);
    QString textOperand(const Expr& left, const Expr& right);
    QString bitwise(const Expr& e);
    QString inList(const Expr& e);
    void concatParts(const Expr& e, QStringList& parts);

    QString m_impliedField;
    const Schema* m_schema = nullptr;
    std::vector<AttachedFile> m_files;
    std::vector<ScopeFrame> m_scopes;
    QStringList m_aliasesInProgress; // guards an alias whose expression names itself
};

// The name under which a select item's column comes out: the alias, else the field name, else
// "Expr1000", "Expr1001" ... counted over the unnamed expressions of the select, as Jet names them.
// Empty for a star.
QString outputName(const ResultColumn& item, int& unnamedCount);

// True for a comparison, Like, Between, In, Is Null, Exists, IsNull() and logic over them: the
// expressions whose value Jet gives as -1 or 0.
bool isLogical(const Expr& e);

// An aggregate (Sum, Count, First ...) anywhere in the expression outside subqueries.
bool containsAggregate(const ExprPtr& e);

// Every table or subquery instance of a FROM clause, in the order written.
std::vector<const Source*> instancesOf(const std::vector<SourcePtr>& from);

} // namespace vesk::db::jet
