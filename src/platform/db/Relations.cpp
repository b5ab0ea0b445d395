/*
 * Stores the relations between tables in a metadata table and enforces them with triggers
 * generated from it. A relation is kept under its child table, yet both sides get triggers: the
 * child's refuse a row whose parent is absent, the parent's refuse to remove or change a key still
 * in use. The triggers are derived from the stored rows, so set() and forgetTable() first change
 * those rows and then call renewTriggers(), which reads them again and rebuilds the tables
 * concerned.
 */
#include "platform/db/Relations.h"

#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"
#include "platform/db/TextCollation.h"

namespace vesk::db::relations {

namespace {

// `child` is the table that refers and def.foreignTable the parent referred to; def.fields and
// def.foreignFields pair up by position.
struct Relation {
    QString child;
    RelationDef def;
};

// Trigger text cannot take bound parameters, so messages are written in as literals with each
// quote doubled: can't becomes 'can''t'.
QString sqlText(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

bool metadataExists(Connection& connection)
{
    const auto statement =
        connection.cached(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    statement->bindAll({Value(QString::fromLatin1(RelationsTable))});
    const bool found = statement->step();
    // The statement is cached and outlives this call; without the reset it would stay in the
    // middle of its read.
    statement->reset();
    return found;
}

std::vector<Relation> all(Connection& connection)
{
    std::vector<Relation> relations;
    // A database where no relation was ever set may lack the table, and selecting from it would
    // fail.
    if (!metadataExists(connection))
        return relations;
    Statement statement(connection,
                        QStringLiteral("SELECT ChildTable, ChildFields, ParentTable, ParentFields FROM %1 "
                                       "ORDER BY rowid")
                            .arg(QString::fromLatin1(RelationsTable)));
    // Field lists are stored as one text parted by tabs, as set() writes them, so a field name
    // must not contain a tab. Everything is copied out, so no read is open when the callers drop
    // and create triggers.
    while (statement.step())
        relations.push_back({statement.column(0).toText(),
                             {statement.column(1).toText().split(u'\t'), statement.column(2).toText(),
                              statement.column(3).toText().split(u'\t')}});
    return relations;
}

// "child.f1 = parent.k1 AND ..." with the child's side taken from a trigger row (NEW or OLD).
QString matching(const RelationDef& relation, const QString& childSide, const QString& parentSide)
{
    QStringList terms;
    // For CustomerID referring to ID, with the sides NEW and parent, the term is parent.ID =
    // NEW.CustomerID, apart from the quoting.
    for (qsizetype i = 0; i < relation.fields.size(); ++i)
        terms << QStringLiteral("%1.%2 = %3.%4")
                     .arg(parentSide, quoteIdentifier(relation.foreignFields.value(i)), childSide,
                          quoteIdentifier(relation.fields[i]));
    return terms.join(QStringLiteral(" AND "));
}

// IS NOT treats Null as a value: Null to 5 is a change and Null to Null is none, where <> would
// give Null for both. The outer parentheses keep the ORs together when callers add AND terms.
QString anyChanged(const QStringList& fields)
{
    QStringList terms;
    for (const QString& field : fields)
        terms << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(quoteIdentifier(field));
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

// A child row with a Null in any field of the relation is not checked at all: with two fields, (5,
// Null) passes without a parent.
QString allPresent(const QStringList& fields)
{
    QStringList terms;
    for (const QString& field : fields)
        terms << QStringLiteral("NEW.%1 IS NOT NULL").arg(quoteIdentifier(field));
    return terms.join(QStringLiteral(" AND "));
}

// A statement run without "fail on error" leaves the refused row out; anything else fails.
QString refuse(const QString& message)
{
    // The choice is made when the trigger fires, so one trigger serves both ways of running.
    // IGNORE passes over the row and lets the statement go on; ABORT undoes what the statement
    // did. `message` must already be an SQL literal.
    return QStringLiteral("CASE WHEN vesk_skip_rows() THEN RAISE(IGNORE) ELSE RAISE(ABORT, %1) END")
        .arg(message);
}

void dropTriggers(Connection& connection, const QString& table)
{
    // These names must match the events createTriggers() uses, or an old trigger would survive and
    // its creation anew would fail. A table need not have all four, hence IF EXISTS.
    for (const char* event : {"insert", "update", "delete", "rekey"})
        connection.run(
            QStringLiteral("DROP TRIGGER IF EXISTS %1")
                .arg(quoteIdentifier(table + QStringLiteral("|relation|") + QString::fromLatin1(event))));
}

bool tableExists(Connection& connection, const QString& table)
{
    return connection.table(table) != nullptr;
}

// Builds at most one trigger per event, holding the checks of all the table's relations. The old
// ones go first, and a table that does not exist gets none.
void createTriggers(Connection& connection, const QString& table, const std::vector<Relation>& relations)
{
    dropTriggers(connection, table);
    if (!tableExists(connection, table))
        return;
    QStringList onInsert, onUpdate, onDelete, onRekey;
    // An update trigger fires only when one of its relations' fields is written: rewriting other
    // fields of many rows (marks, line numbers) pays nothing for the relations.
    QStringList updateColumns, rekeyColumns;
    auto addColumns = [](QStringList& columns, const QStringList& fields) {
        for (const QString& field : fields)
            if (!columns.contains(field, Qt::CaseInsensitive))
                columns << field;
    };
    for (const Relation& relation : relations) {
        const RelationDef& def = relation.def;
        // The two tests are independent, not alternatives: a table related to itself is both child
        // and parent and needs both sets of checks.
        if (relation.child.compare(table, Qt::CaseInsensitive) == 0) {
            const QString refusal =
                sqlText(QStringLiteral("vesk:3201:You can't add or change a record because a related "
                                       "record is required in table '%1'.")
                            .arg(def.foreignTable));
            const QString missing = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 AS parent WHERE %2)")
                                        .arg(quoteIdentifier(def.foreignTable),
                                             matching(def, QStringLiteral("NEW"), QStringLiteral("parent")));
            onInsert << QStringLiteral("SELECT %1 WHERE %2 AND %3;")
                            .arg(refuse(refusal), allPresent(def.fields), missing);
            // UPDATE OF fires when a column is assigned, even with the value it had, so the change
            // is tested again here.
            onUpdate << QStringLiteral("SELECT %1 WHERE %2 AND %3 AND %4;")
                            .arg(refuse(refusal), anyChanged(def.fields), allPresent(def.fields), missing);
            addColumns(updateColumns, def.fields);
        }
        if (def.foreignTable.compare(table, Qt::CaseInsensitive) == 0) {
            const QString refusal =
                sqlText(QStringLiteral("vesk:3200:The record cannot be deleted or changed because "
                                       "table '%1' includes related records.")
                            .arg(relation.child));
            QStringList terms;
            // The children are sought by the OLD key, the one they still hold. A Null in that key
            // equals nothing, so such a parent row is never counted as used.
            for (qsizetype i = 0; i < def.fields.size(); ++i)
                terms << QStringLiteral("child.%1 = OLD.%2")
                             .arg(quoteIdentifier(def.fields[i]),
                                  quoteIdentifier(def.foreignFields.value(i)));
            const QString used =
                QStringLiteral("EXISTS (SELECT 1 FROM %1 AS child WHERE %2)")
                    .arg(quoteIdentifier(relation.child), terms.join(QStringLiteral(" AND ")));
            onDelete << QStringLiteral("SELECT %1 WHERE %2;").arg(refuse(refusal), used);
            // Changing key 7 to 8 is refused while a child holds 7; writing 7 over 7 is no change
            // and passes.
            onRekey << QStringLiteral("SELECT %1 WHERE %2 AND %3;")
                           .arg(refuse(refusal), anyChanged(def.foreignFields), used);
            addColumns(rekeyColumns, def.foreignFields);
        }
    }
    auto create = [&](const char* event, const QString& timing, const QStringList& body) {
        // No checks, no trigger. This also keeps an "UPDATE OF" without columns, which updateOf()
        // gives for an empty list, from reaching SQLite.
        if (body.isEmpty())
            return;
        // BEFORE makes the check run ahead of the write, so that an ignored row is left as it was.
        connection.run(
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN %4 END")
                .arg(quoteIdentifier(table + QStringLiteral("|relation|") + QString::fromLatin1(event)),
                     timing, quoteIdentifier(table), body.join(u' ')));
    };
    create("insert", QStringLiteral("INSERT"), onInsert);
    auto updateOf = [](const QStringList& columns) {
        QStringList quoted;
        for (const QString& column : columns)
            quoted << quoteIdentifier(column);
        return QStringLiteral("UPDATE OF ") + quoted.join(QStringLiteral(", "));
    };
    create("update", updateOf(updateColumns), onUpdate);
    create("delete", QStringLiteral("DELETE"), onDelete);
    // Kept apart from "update", though both fire on UPDATE: writing the child's fields does not
    // search for children, and writing the key does not search for a parent.
    create("rekey", updateOf(rekeyColumns), onRekey);
}

} // namespace

void createMetadataTable(Connection& connection)
{
    // What collateText() gives is added to the two table-name columns only; a collation there also
    // governs the comparisons with ChildTable and ParentTable in the DELETE statements below.
    connection.run(
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS %1 (ChildTable TEXT NOT NULL%2, ChildFields TEXT NOT NULL, "
            "ParentTable TEXT NOT NULL%2, ParentFields TEXT NOT NULL)")
            .arg(QString::fromLatin1(RelationsTable), collateText()));
}

// Gives the relations in which `table` is the child; those where it is only the parent are left
// out.
std::vector<RelationDef> of(Connection& connection, const QString& table)
{
    std::vector<RelationDef> relations;
    for (const Relation& relation : all(connection))
        if (relation.child.compare(table, Qt::CaseInsensitive) == 0)
            relations.push_back(relation.def);
    return relations;
}

// Rebuilds the table and each table directly related to it, since a relation puts triggers on both
// sides: renewing Orders also renews the Customers it refers to. The lower-case set keeps a table
// related twice, or to itself, from being rebuilt twice.
void renewTriggers(Connection& connection, const QString& table)
{
    const std::vector<Relation> relations = all(connection);
    QSet<QString> concerned{table.toLower()};
    QStringList order{table};
    for (const Relation& relation : relations) {
        const bool child = relation.child.compare(table, Qt::CaseInsensitive) == 0;
        const bool parent = relation.def.foreignTable.compare(table, Qt::CaseInsensitive) == 0;
        const QString other = child ? relation.def.foreignTable : relation.child;
        if ((child || parent) && !concerned.contains(other.toLower())) {
            concerned.insert(other.toLower());
            order << other;
        }
    }
    // Each table gets the full list, not just the relations with `table`: its triggers are dropped
    // and made anew, and its relations with third tables must be in them again.
    for (const QString& name : order)
        createTriggers(connection, name, relations);
}

void set(Connection& connection, const QString& table, const std::vector<RelationDef>& relations)
{
    // Read before the rows are deleted, as afterwards nothing tells which parents the table had.
    const std::vector<RelationDef> before = of(connection, table);
    if (relations.empty() && before.empty())
        return;
    createMetadataTable(connection);
    {
        const auto statement = connection.cached(
            QStringLiteral("DELETE FROM %1 WHERE ChildTable = ?").arg(QString::fromLatin1(RelationsTable)));
        statement->execute({Value(table)});
    }
    for (const RelationDef& relation : relations) {
        const auto statement = connection.cached(
            QStringLiteral(
                "INSERT INTO %1 (ChildTable, ChildFields, ParentTable, ParentFields) VALUES (?, ?, ?, ?)")
                .arg(QString::fromLatin1(RelationsTable)));
        statement->execute({Value(table), Value(relation.fields.join(u'\t')), Value(relation.foreignTable),
                            Value(relation.foreignFields.join(u'\t'))});
    }
    // Tables that were parents before and are no longer lose their triggers too.
    for (const RelationDef& relation : before)
        renewTriggers(connection, relation.foreignTable);
    renewTriggers(connection, table);
}

void forgetTable(Connection& connection, const QString& table)
{
    if (!metadataExists(connection))
        return;
    // Taken before the delete, which removes the only record of the tables on the other side.
    const std::vector<Relation> relations = all(connection);
    const auto statement =
        connection.cached(QStringLiteral("DELETE FROM %1 WHERE ChildTable = ? OR ParentTable = ?")
                              .arg(QString::fromLatin1(RelationsTable)));
    statement->execute({Value(table), Value(table)});
    // Only the other side of each relation is renewed. A relation of the table with itself takes
    // the first branch, which renews the table itself.
    for (const Relation& relation : relations) {
        if (relation.child.compare(table, Qt::CaseInsensitive) == 0)
            renewTriggers(connection, relation.def.foreignTable);
        else if (relation.def.foreignTable.compare(table, Qt::CaseInsensitive) == 0)
            renewTriggers(connection, relation.child);
    }
}

} // namespace vesk::db::relations
