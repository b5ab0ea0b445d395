/*
 * Walks the syntax tree of one Jet statement and gathers the table instances it names and the
 * columns it refers to, spelled as written. A collector serves a single text: the walkers recurse
 * through sources, expressions and subqueries and append to shared lists. The result is taken
 * last, since select aliases can be told from columns only when the whole statement has been seen.
 */
#include <QSet>

#include "platform/db/DbError.h"
#include "platform/db/JetParser.h"
#include "platform/db/JetSql.h"

namespace vesk::db::jet {

namespace {

class NameCollector {
public:
    void statement(const Statement& s)
    {
        switch (s.kind) {
        case Statement::Kind::Select:
            select(*s.select);
            break;
        case Statement::Kind::Insert:
            // The target comes last: the unqualified names of an INSERT ... SELECT are the source's.
            for (const ExprPtr& value : s.insert->values)
                expression(value);
            if (s.insert->select)
                select(*s.insert->select);
            // The column list is qualified with the target's name, so result() cannot mistake
            // these columns for select aliases.
            m_names.tables.push_back({s.insert->table, s.insert->table, s.insert->file});
            for (const QString& column : s.insert->columns)
                addColumn(s.insert->table, column);
            break;
        case Statement::Kind::Update:
            for (const SourcePtr& source : s.update->tables)
                this->source(*source);
            for (const Assignment& assignment : s.update->assignments) {
                expression(assignment.column);
                expression(assignment.value);
            }
            expression(s.update->where);
            break;
        case Statement::Kind::Delete:
            for (const SourcePtr& source : s.deletion->from)
                this->source(*source);
            expression(s.deletion->where);
            break;
        }
    }

    StatementNames result()
    {
        StatementNames names;
        names.tables = m_names.tables;
        for (const ColumnReference& column : m_names.columns) {
            // For "SELECT Sum(Price) AS Total ... ORDER BY Total" this keeps Price and drops
            // Total. The alias set covers the whole statement, subqueries included; a qualified
            // name is kept even if it matches an alias.
            if (column.instance.isEmpty() && m_aliases.contains(column.column.toCaseFolded()))
                continue;
            names.columns.push_back(column);
        }
        return names;
    }

private:
    void select(const Select& s)
    {
        for (const Select* part = &s; part; part = part->unionWith.get()) {
            for (const ResultColumn& item : part->items) {
                if (!item.alias.isEmpty())
                    m_aliases.insert(item.alias.toCaseFolded());
                expression(item.expr);
            }
            for (const SourcePtr& source : part->from)
                this->source(*source);
            expression(part->where);
            for (const ExprPtr& key : part->groupBy)
                expression(key);
            expression(part->having);
        }
        // ORDER BY is read from the head select alone, not from the parts linked through
        // unionWith.
        for (const OrderItem& item : s.orderBy)
            expression(item.expr);
    }

    void source(const Source& s)
    {
        switch (s.kind) {
        case Source::Kind::Table:
            m_names.tables.push_back({s.table, s.instance(), s.file});
            break;
        case Source::Kind::Subquery:
            select(*s.subquery);
            break;
        case Source::Kind::Join:
            source(*s.left);
            source(*s.right);
            expression(s.on);
            break;
        }
    }

    void expression(const ExprPtr& e)
    {
        // Absent clauses such as WHERE or HAVING arrive as null, so callers need not test for
        // them.
        if (!e)
            return;
        if (e->kind == ExprKind::Column)
            addColumn(e->qualifier, e->name);
        for (const ExprPtr& arg : e->args)
            expression(arg);
        if (e->subquery)
            select(*e->subquery);
    }

    void addColumn(const QString& instance, const QString& column)
    {
        // The line break keeps the two names apart: without it "ab" with "c" and "a" with "bc"
        // would share a key. Case is folded, so the first spelling met is the one kept.
        const QString key = instance.toCaseFolded() + u'\n' + column.toCaseFolded();
        if (m_seen.contains(key))
            return;
        m_seen.insert(key);
        m_names.columns.push_back({instance, column});
    }

    StatementNames m_names;
    QSet<QString> m_seen;
    QSet<QString> m_aliases;
};

} // namespace

// A text that cannot be parsed raises DbError to the caller.
StatementNames referencedNames(QStringView jetSql)
{
    NameCollector collector;
    collector.statement(parseStatement(jetSql));
    return collector.result();
}

} // namespace vesk::db::jet
