/*
 * Keeps a Jet-style schema in an SQLite database: it creates, changes and reads tables, indexes
 * and stored queries. Properties that SQLite can't hold live in metadata tables, and loadTable
 * merges them with SQLite's own schema into one TableInfo. Changes SQLite can't make in place go
 * through rebuildTable, which copies the rows into a scratch table and swaps it in. Work of
 * several steps runs in a savepoint, and the connection's catalogue has to be forgotten after a
 * change, or later lookups would see the old schema. Queries are stored as Jet text, with a view
 * beside them where one can be created.
 */
#include "platform/db/Catalogue.h"

#include <algorithm>

#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Relations.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"
#include "platform/db/TextCollation.h"

namespace vesk::db::catalogue {

namespace {

// For table Orders, field Qty and kind range the name is Orders|Qty|range, which must be quoted
// because of the bars.
QString constraintName(const QString& table, const QString& field, const char* kind)
{
    return quoteIdentifier(table + u'|' + field + u'|' + QString::fromLatin1(kind));
}

bool isText(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

// Fields of a primary index may hold no Null: a key identifies its row.
QString columnDefinition(const QString& table, const FieldDef& field, bool inPrimaryKey)
{
    const QString name = quoteIdentifier(field.name);
    // SQLite accepts AUTOINCREMENT just on an INTEGER PRIMARY KEY column, which then is the row
    // number itself. The early return leaves out defaults and checks for such a field.
    if (field.autoIncrement)
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");

    QString definition = name + u' ' + storage::declaredType(field);
    // The collation belongs to the column, so comparisons and indexes on it follow the program's
    // text order without naming it again.
    if (isText(field.type))
        definition += collateText();
    if (field.required || inPrimaryKey)
        definition += QStringLiteral(" NOT NULL");
    // A Yes/No field without a default of its own starts as 0, so a row that leaves it out holds
    // No and not Null.
    if (!field.defaultValue.isEmpty())
        definition += QStringLiteral(" DEFAULT ") + jet::translateDefaultValue(field.defaultValue);
    else if (field.type == FieldType::Boolean)
        definition += QStringLiteral(" DEFAULT 0");

    // Adds a named constraint to the definition. SQLite puts the name in its error message, so the
    // kind tells which rule a value broke.
    auto check = [&](const char* kind, const QString& condition) {
        definition += QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
                          .arg(constraintName(table, field.name, kind), condition);
    };
    // A CHECK whose condition comes out as Null passes, so this forbids the empty text but leaves
    // Null to the NOT NULL clause above. The same holds for the checks below.
    if (isText(field.type) && !field.allowZeroLength)
        check("azl", name + QStringLiteral(" <> ''"));
    if (field.type == FieldType::Text && field.size > 0)
        check("size", QStringLiteral("length(%1) <= %2").arg(name).arg(field.size));
    // SQLite integers have up to 64 bits whatever type the column declares, so the narrower ranges
    // have to be checked: 300 is refused in a Byte field.
    if (field.type == FieldType::Byte)
        check("range", name + QStringLiteral(" BETWEEN 0 AND 255"));
    if (field.type == FieldType::Integer)
        check("range", name + QStringLiteral(" BETWEEN -32768 AND 32767"));
    if (field.type == FieldType::Long)
        check("range", name + QStringLiteral(" BETWEEN -2147483648 AND 2147483647"));
    if (!field.validationRule.isEmpty())
        check("rule", jet::translateValidationRule(field.validationRule, field.name));
    return definition;
}

// The two names differ during a rebuild: the table is created under its scratch name, but its
// constraints are named after the final table, so they need no change after the renaming. The
// primary index is not part of this statement; createIndexSql adds it as a unique index.
QString createTableSql(const QString& sqliteName, const QString& table, const std::vector<FieldDef>& fields,
                       const std::vector<IndexDef>& indexes)
{
    QStringList primaryFields;
    // The primary index's fields are collected first, because columnDefinition makes them NOT
    // NULL.
    for (const IndexDef& index : indexes)
        if (index.primary)
            primaryFields << index.fields;
    QStringList columns;
    for (const FieldDef& field : fields)
        columns << columnDefinition(table, field, primaryFields.contains(field.name, Qt::CaseInsensitive));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoteIdentifier(sqliteName), columns.join(QStringLiteral(", ")));
}

// Yes/No fields hold -1 (Yes) or 0 (No) whatever a statement writes into them: code and queries test
// them against -1.
void createYesNoTriggers(Connection& connection, const QString& table, const std::vector<FieldDef>& fields)
{
    QStringList conditions;
    QStringList assignments;
    for (const FieldDef& field : fields) {
        if (field.type != FieldType::Boolean)
            continue;
        const QString name = quoteIdentifier(field.name);
        conditions << QStringLiteral("NEW.%1 IS NULL OR NEW.%1 NOT IN (0, -1)").arg(name);
        // Writing 1 or 5 gives -1, and Null gives 0. A field that already holds 0 or -1 keeps its
        // value, so one UPDATE can cover all Yes/No fields of the row.
        assignments << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = 0 THEN 0 ELSE -1 END").arg(name);
    }
    if (conditions.isEmpty())
        return;
    // The trigger's own UPDATE leaves 0 or -1 in these fields, so the WHEN condition is false
    // afterwards and the trigger can't keep setting itself off.
    for (const char* event : {"INSERT", "UPDATE"}) {
        const QString triggerName =
            quoteIdentifier(table + QStringLiteral("|yesno|") + QString::fromLatin1(event));
        connection.run(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 WHEN %4 BEGIN UPDATE %3 SET %5 "
                                      "WHERE rowid = NEW.rowid; END")
                           .arg(triggerName, QString::fromLatin1(event), quoteIdentifier(table),
                                conditions.join(QStringLiteral(" OR ")),
                                assignments.join(QStringLiteral(", "))));
    }
}

// The names must be built just as in createYesNoTriggers. A table without Yes/No fields has no
// such triggers, hence IF EXISTS.
void dropYesNoTriggers(Connection& connection, const QString& table)
{
    for (const char* event : {"INSERT", "UPDATE"})
        connection.run(
            QStringLiteral("DROP TRIGGER IF EXISTS %1")
                .arg(quoteIdentifier(table + QStringLiteral("|yesno|") + QString::fromLatin1(event))));
}

void writeFieldProperties(Connection& connection, const QString& table, const FieldDef& field)
{
    // TableName and FieldName form the primary key, so writing a field again replaces its row. The
    // order of the values must follow the column list.
    const auto statement = connection.cached(
        QStringLiteral(
            "INSERT OR REPLACE INTO %1 (TableName, FieldName, AutoNumber, Required, AllowZeroLength, "
            "DefaultValue, ValidationRule, ValidationText) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QString::fromLatin1(FieldsTable)));
    statement->execute({Value(table), Value(field.name), Value(qint32(field.autoIncrement)),
                        Value(qint32(field.required)), Value(qint32(field.allowZeroLength)),
                        Value(field.defaultValue), Value(field.validationRule), Value(field.validationText)});
}

// With a null field the last condition is true for every row of the table, so all its field
// properties go; otherwise just the named field's row does.
void deleteFieldProperties(Connection& connection, const QString& table, const QString* field)
{
    const auto statement = connection.cached(
        QStringLiteral("DELETE FROM %1 WHERE TableName = ? AND (FieldName = ? OR ? IS NULL)")
            .arg(QString::fromLatin1(FieldsTable)));
    const Value fieldValue = field ? Value(*field) : Value::null();
    statement->execute({Value(table), fieldValue, fieldValue});
}

bool schemaObjectExists(Connection& connection, const char* type, const QString& name)
{
    const auto statement = connection.cached(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?") + collateText());
    statement->bindAll({Value(type), Value(name)});
    const bool found = statement->step();
    // A cached statement outlives this call; without the reset it would stay in the middle of its
    // read and hold that read open on the connection.
    statement->reset();
    return found;
}

// Turns a missing table into the error a caller expects, before any statement is built from its
// name.
void requireTable(Connection& connection, const QString& table)
{
    if (!connection.table(table))
        throw DbError(dberr::ObjectNotFound, QStringLiteral("Item not found in this collection."));
}

enum class SchemaChange { No, Yes };

// Runs `body` in a savepoint: its work is kept when it succeeds and undone when it throws. After a
// change of the schema the connection forgets its catalogue, either way.
template <typename Body>
void inSavepoint(Connection& connection, const char* name, SchemaChange change, Body body)
{
    const QString savepoint = QString::fromLatin1(name);
    // Outside a transaction the savepoint is the transaction: it starts as a writer.
    const bool outermost = sqlite3_get_autocommit(connection.handle()) != 0;
    // Inside a caller's transaction nothing is begun here, and none is committed or rolled back:
    // the caller still decides about the work as a whole.
    if (outermost)
        connection.beginWriting();
    connection.run(QStringLiteral("SAVEPOINT ") + savepoint);
    try {
        body();
        connection.run(QStringLiteral("RELEASE ") + savepoint);
        if (outermost)
            connection.run(QStringLiteral("COMMIT"));
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, so it must be released as
        // well.
        connection.run(QStringLiteral("ROLLBACK TO ") + savepoint);
        connection.run(QStringLiteral("RELEASE ") + savepoint);
        if (outermost)
            connection.run(QStringLiteral("ROLLBACK"));
        // The body may have loaded table definitions that the rollback has just undone.
        if (change == SchemaChange::Yes)
            connection.forgetCatalogue();
        throw;
    }
    if (change == SchemaChange::Yes)
        connection.forgetCatalogue();
}

// The statement that creates the index, without its condition.
QString createIndexHead(const QString& table, const IndexDef& index)
{
    QStringList fields;
    for (const QString& field : index.fields)
        fields << quoteIdentifier(field);
    // A primary index is created as a plain unique one. indexCondition compares stored statements
    // with this text, so a change of wording here affects how conditions are read back.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
             quoteIdentifier(sqliteIndexName(table, index.name)), quoteIdentifier(table),
             fields.join(QStringLiteral(", ")));
}

const QLatin1String ConditionStart(" WHERE ");

void createIndexSql(Connection& connection, const QString& table, const IndexDef& index)
{
    QString sql = createIndexHead(table, index);
    // The condition is added untranslated, so it must already be in SQLite's syntax.
    if (!index.condition.isEmpty())
        sql += ConditionStart + index.condition;
    connection.run(sql);
}

// The condition of a partial index as it was created: its stored statement after the head that
// createIndexSql wrote.
QString indexCondition(Connection& connection, const QString& table, const IndexDef& index)
{
    const auto statement =
        connection.cached(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' "
                                         "AND name = ?") +
                          collateText());
    statement->bindAll({Value(sqliteIndexName(table, index.name))});
    QString sql;
    if (statement->step())
        sql = statement->column(0).orIfNull(Value(QString())).toText();
    statement->reset();
    // The index passed in must already have its name, fields and unique flag, since they make up
    // the head. What follows the head and " WHERE " in the stored statement is the condition.
    const QString head = createIndexHead(table, index) + ConditionStart;
    if (sql.startsWith(head, Qt::CaseInsensitive))
        return sql.mid(head.size());
    // Written otherwise: the condition follows the last WHERE.
    const qsizetype at = sql.lastIndexOf(ConditionStart, -1, Qt::CaseInsensitive);
    // A statement without WHERE gives an empty condition.
    return at < 0 ? QString() : sql.mid(at + ConditionStart.size());
}

// Rebuilds a table with new fields, keeping its rows (with their row numbers, so equal keys keep
// their order), the indexes whose fields remain and its auto-increment counter.
void rebuildTable(Connection& connection, const QString& table, const std::vector<FieldDef>& newFields,
                  const QHash<QString, QString>& renamed)
{
    // Loaded separately and held by this pointer, so the old definition stays usable after the
    // catalogue is forgotten below.
    const std::shared_ptr<TableInfo> old = loadTable(connection, table);
    // A value of -1 stands for no counter found, and the restoring step is then skipped.
    qint64 sequence = -1;
    {
        // SQLite creates sqlite_sequence together with the first AUTOINCREMENT table; until then a
        // query on it would fail.
        if (schemaObjectExists(connection, "table", QStringLiteral("sqlite_sequence"))) {
            const auto statement =
                connection.cached(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
            statement->bindAll({Value(table)});
            if (statement->step())
                sequence = statement->columnInteger(0);
            statement->reset();
        }
    }

    QStringList targetColumns{QStringLiteral("rowid")};
    QStringList sourceColumns{QStringLiteral("rowid")};
    for (const FieldDef& field : newFields) {
        // The map leads from the new name, in lower case, to the old one. If Qty becomes Quantity
        // it holds quantity -> Qty, so column Quantity is filled from Qty. A field with no old
        // counterpart is left out of both lists and takes its default.
        const QString source = renamed.value(field.name.toLower(), field.name);
        if (old->field(source)) {
            targetColumns << quoteIdentifier(field.name);
            sourceColumns << quoteIdentifier(source);
        }
    }

    const QString scratch = table + QStringLiteral("~rebuild");
    // In legacy mode a rename neither rewrites nor checks the views and triggers that mention the
    // table. Otherwise the rename below could fail over a view whose table has just been dropped.
    // The setting is not undone by a rollback, so both ways out switch it off.
    connection.run(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        inSavepoint(connection, "rebuild_table", SchemaChange::Yes, [&] {
            // Just the table is created at this point: the index names are still taken by the old
            // table until it is dropped.
            connection.run(createTableSql(scratch, table, newFields, old->def.indexes));
            connection.run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                               .arg(quoteIdentifier(scratch), targetColumns.join(QStringLiteral(", ")),
                                    sourceColumns.join(QStringLiteral(", ")), quoteIdentifier(table)));
            // This also removes the old table's indexes and triggers, which is why they are
            // created again below.
            connection.run(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(table)));
            connection.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                               .arg(quoteIdentifier(scratch), quoteIdentifier(table)));
            // Field lists of indexes and relations follow renamed fields; one that lost a field is dropped.
            auto keptFields = [&](QStringList& fields) {
                // Finds the new field whose old name is the listed one, so an index on Qty moves
                // to Quantity. The list is changed in place, and may be half changed when false is
                // returned, so callers pass a copy and discard it on false.
                for (QString& field : fields) {
                    const auto replacement =
                        std::find_if(newFields.begin(), newFields.end(), [&](const FieldDef& f) {
                            return renamed.value(f.name.toLower(), f.name)
                                       .compare(field, Qt::CaseInsensitive) == 0;
                        });
                    if (replacement == newFields.end())
                        return false;
                    field = replacement->name;
                }
                return true;
            };
            // Copied by value, because keptFields rewrites the field list.
            for (IndexDef index : old->def.indexes)
                if (keptFields(index.fields))
                    createIndexSql(connection, table, index);
            createYesNoTriggers(connection, table, newFields);
            // The copy sets the counter from the highest row number it inserted. If the old
            // counter was 120 and the highest row left is 100, the next row would get 101, a
            // number that may have been used before; max puts 120 back.
            if (sequence >= 0) {
                const auto statement = connection.cached(
                    QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"));
                statement->execute({Value(double(sequence)), Value(table)});
            }
            // All rows are removed first, so fields that were deleted or renamed leave nothing
            // behind under their old names.
            deleteFieldProperties(connection, table, nullptr);
            for (const FieldDef& field : newFields)
                writeFieldProperties(connection, table, field);
            // The relation calls that follow must not work from the table as it was before the
            // rebuild.
            connection.forgetCatalogue();
            std::vector<RelationDef> keptRelations;
            for (RelationDef relation : old->def.relations)
                if (keptFields(relation.fields))
                    keptRelations.push_back(relation);
            relations::set(connection, table, keptRelations);
            // The relation triggers on the old table went with it when it was dropped.
            relations::renewTriggers(connection, table);
        });
    } catch (...) {
        connection.run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    connection.run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

bool isSelect(const QString& jetSql)
{
    // Eight characters are enough to tell: TRANSFOR is the start of TRANSFORM, and an opening
    // bracket starts a bracketed select. Other statements, such as updates, can't become a view.
    const QString start = jetSql.trimmed().left(8).toUpper();
    return start.startsWith(u"SELECT") || start.startsWith(u"TRANSFOR") || start.startsWith(u"(");
}

void tryCreateView(Connection& connection, const QString& name, const QString& jetSql)
{
    if (!isSelect(jetSql))
        return;
    try {
        // The savepoint confines a failure to this view, so work already done in a surrounding
        // transaction is kept.
        inSavepoint(connection, "create_view", SchemaChange::No, [&] {
            connection.run(QStringLiteral("CREATE VIEW %1 AS %2")
                               .arg(quoteIdentifier(name), connection.translate(jetSql).sql));
        });
    } catch (const RuntimeError&) {
        // A query over tables that do not exist yet gets its view when they do.
    }
}

} // namespace

// SQLite index names are shared by the whole database, while here they belong to a table. The
// prefix lets each table have its PrimaryKey: Orders.PrimaryKey, Items.PrimaryKey. loadTable
// strips it again.
QString sqliteIndexName(const QString& table, const QString& indexName)
{
    return table + u'.' + indexName;
}

// Can be called repeatedly, since existing tables are left alone; setQuerySql calls it before each
// write.
void createMetadataTables(Connection& connection)
{
    relations::createMetadataTable(connection);
    connection.run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName TEXT NOT NULL%2, "
                                  "FieldName TEXT NOT NULL%2, AutoNumber INTEGER, Required INTEGER, "
                                  "AllowZeroLength INTEGER, DefaultValue TEXT, ValidationRule TEXT, "
                                  "ValidationText TEXT, PRIMARY KEY (TableName, FieldName))")
                       .arg(QString::fromLatin1(FieldsTable), collateText()));
    connection.run(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT NOT NULL PRIMARY KEY%2, SQL TEXT NOT NULL)")
            .arg(QString::fromLatin1(QueriesTable), collateText()));
}

// Lists the program's own tables: SQLite's internal ones and the metadata tables, known by their
// name prefixes, are left out.
QStringList tableNames(Connection& connection)
{
    QStringList names;
    // Not by LIKE: the connection's like() follows the program's wildcards, not SQLite's.
    Statement statement(connection,
                        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "substr(name, 1, 7) <> 'sqlite_' AND substr(name, 1, 8) <> "
                                       "'MSysVesk' ORDER BY name") +
                            collateText());
    while (statement.step())
        names << statement.column(0).toText();
    return names;
}

// Builds the definition in layers: SQLite's column list first, then the stored field properties on
// top, then relations and indexes. Returns null if there is no such table.
std::shared_ptr<TableInfo> loadTable(Connection& connection, QStringView nameView)
{
    const QString name = nameView.toString();
    QString tableSql;
    QString exactName;
    {
        Statement statement(
            connection,
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ?") +
                collateText());
        statement.bindAll({Value(name)});
        if (!statement.step())
            return nullptr;
        // From here on the name is used as the schema spells it, not as the caller did.
        exactName = statement.column(0).toText();
        tableSql = statement.column(1).orIfNull(Value(QString())).toText();
    }

    auto info = std::make_shared<TableInfo>();
    info->def.name = exactName;
    {
        Statement statement(connection,
                            QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"));
        statement.bindAll({Value(exactName)});
        while (statement.step()) {
            FieldDef field;
            field.name = statement.column(0).toText();
            const QString declared = statement.column(1).toText();
            // A declared type that isn't recognised is read as Memo.
            field.type = storage::fieldTypeOf(declared).value_or(FieldType::Memo);
            field.size = field.type == FieldType::Text ? storage::sizeOf(declared) : 0;
            field.required = statement.columnInteger(2) != 0;
            // This test serves fields without stored properties; where a properties row exists,
            // its flag replaces the result below.
            field.autoIncrement = statement.columnInteger(3) != 0 && field.type == FieldType::Long &&
                                  tableSql.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
            info->def.fields.push_back(field);
        }
    }
    // Positions are keyed by lower-case name and must be filled before the properties are matched
    // to fields by name.
    for (std::size_t i = 0; i < info->def.fields.size(); ++i)
        info->fieldPositions.insert(info->def.fields[i].name.toLower(), int(i));

    // A database without the metadata table still loads, from the column list alone.
    if (schemaObjectExists(connection, "table", QString::fromLatin1(FieldsTable))) {
        Statement statement(
            connection,
            QStringLiteral("SELECT FieldName, AutoNumber, Required, AllowZeroLength, DefaultValue, "
                           "ValidationRule, ValidationText FROM %1 WHERE TableName = ?")
                .arg(QString::fromLatin1(FieldsTable)));
        statement.bindAll({Value(exactName)});
        while (statement.step()) {
            // Properties of a field that the table doesn't have are skipped.
            const int position = info->position(statement.column(0).toText());
            if (position < 0)
                continue;
            FieldDef& field = info->def.fields[position];
            field.autoIncrement = statement.columnInteger(1) != 0;
            // The stored flag can differ from the column's NOT NULL: addField leaves the column
            // nullable for a required field without a default, but records it here as required.
            field.required = statement.columnInteger(2) != 0;
            field.allowZeroLength = statement.columnInteger(3) != 0;
            field.defaultValue = statement.column(4).orIfNull(Value(QString())).toText();
            field.validationRule = statement.column(5).orIfNull(Value(QString())).toText();
            field.validationText = statement.column(6).orIfNull(Value(QString())).toText();
        }
    }
    // Done after the stored properties are applied, because they can change the flag.
    for (std::size_t i = 0; i < info->def.fields.size(); ++i)
        if (info->def.fields[i].autoIncrement)
            info->autoIncrementField = int(i);
    info->def.relations = relations::of(connection, exactName);

    {
        const QString prefix = exactName + u'.';
        Statement statement(connection,
                            QStringLiteral("SELECT name, \"unique\", partial FROM pragma_index_list(?)"));
        statement.bindAll({Value(exactName)});
        while (statement.step()) {
            const QString sqliteName = statement.column(0).toText();
            // Skips indexes not named in the manner of sqliteIndexName, among them those SQLite
            // creates for its own constraints.
            if (!sqliteName.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            IndexDef index;
            index.name = sqliteName.mid(prefix.size());
            index.unique = statement.columnInteger(1) != 0;
            // SQLite knows this index just as a unique one, so the name PrimaryKey, in any letter
            // case, is what marks it as primary.
            index.primary = index.name.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0;
            // The order of the fields is part of a multi-field index, so it is asked for
            // explicitly.
            Statement columns(connection,
                              QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            columns.bindAll({Value(sqliteName)});
            while (columns.step())
                index.fields << columns.column(0).toText();
            // Read last, since indexCondition needs the name, fields and unique flag set above.
            if (statement.columnInteger(2) != 0)
                index.condition = indexCondition(connection, exactName, index);
            info->def.indexes.push_back(index);
        }
        // Sorted by name, so the order doesn't depend on how SQLite lists them.
        std::sort(info->def.indexes.begin(), info->def.indexes.end(),
                  [](const IndexDef& a, const IndexDef& b) {
                      return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                  });
    }
    return info;
}

void createTable(Connection& connection, const TableDef& table)
{
    // Tables and views share one set of names in SQLite, so a query's view also blocks a new
    // table.
    if (connection.table(table.name) || schemaObjectExists(connection, "view", table.name))
        throw DbError(dberr::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(table.name));
    inSavepoint(connection, "create_table", SchemaChange::Yes, [&] {
        connection.run(createTableSql(table.name, table.name, table.fields, table.indexes));
        for (const FieldDef& field : table.fields)
            writeFieldProperties(connection, table.name, field);
        createYesNoTriggers(connection, table.name, table.fields);
        for (const IndexDef& index : table.indexes)
            createIndexSql(connection, table.name, index);
        // The relation calls below need a catalogue that includes the new table.
        connection.forgetCatalogue();
        relations::set(connection, table.name, table.relations);
        // Tables created before may name this one.
        relations::renewTriggers(connection, table.name);
    });
    // Queries stored earlier that read this table may be able to have their views now.
    createMissingViews(connection);
}

void dropTable(Connection& connection, const QString& table)
{
    requireTable(connection, table);
    // The relations are released while the table still exists.
    relations::forgetTable(connection, table);
    connection.run(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(table)));
    // Field properties are rows in a metadata table, which DROP TABLE does not touch.
    deleteFieldProperties(connection, table, nullptr);
    connection.forgetCatalogue();
}

void addField(Connection& connection, const QString& table, const FieldDef& field)
{
    requireTable(connection, table);
    const TableInfo* info = connection.table(table);
    if (info->field(field.name))
        throw DbError(dberr::ObjectExists,
                      QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, table));
    // SQLite adds a column in place unless it needs a number or a computed default in existing rows. A
    // required field added to a table keeps Null in the rows it already has (an upgrade adds the field
    // without inventing values for old rows): the rule holds for rows written from now on through the
    // recordsets and the catalogue.
    const bool inPlace = !field.autoIncrement && !field.defaultValue.contains(u'(');
    FieldDef column = field;
    // SQLite refuses to add a NOT NULL column without a default. The column is therefore declared
    // nullable, while writeFieldProperties below stores the field itself, still marked as
    // required.
    if (field.required && field.defaultValue.isEmpty())
        column.required = false;
    if (inPlace) {
        inSavepoint(connection, "add_field", SchemaChange::Yes, [&] {
            connection.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                               .arg(quoteIdentifier(table), columnDefinition(table, column, false)));
            writeFieldProperties(connection, table, field);
            // One trigger covers all Yes/No fields of the table, so a new one means dropping both
            // triggers and creating them with the longer list. The old fields are read before the
            // savepoint ends and the catalogue is forgotten.
            if (field.type == FieldType::Boolean) {
                std::vector<FieldDef> fields = info->def.fields;
                fields.push_back(field);
                dropYesNoTriggers(connection, table);
                createYesNoTriggers(connection, table, fields);
            }
        });
        return;
    }
    // A copy, because the rebuild forgets the catalogue that info belongs to.
    std::vector<FieldDef> fields = info->def.fields;
    fields.push_back(field);
    rebuildTable(connection, table, fields, {});
}

// The given definition replaces the old one entirely, so it must carry the properties that are to
// stay as well as the changed ones.
void alterField(Connection& connection, const QString& table, const QString& fieldName, const FieldDef& field)
{
    requireTable(connection, table);
    const TableInfo* info = connection.table(table);
    const int position = info->position(fieldName);
    if (position < 0)
        throw DbError::of(dberr::ItemNotFound);
    std::vector<FieldDef> fields = info->def.fields;
    fields[position] = field;
    QHash<QString, QString> renamed;
    // A change of letter case alone needs no entry, as fields are matched without regard to case.
    // For Qty to Quantity the entry is quantity -> Qty, the direction rebuildTable reads.
    if (field.name.compare(fieldName, Qt::CaseInsensitive) != 0)
        renamed.insert(field.name.toLower(), fieldName);
    rebuildTable(connection, table, fields, renamed);
}

// Rebuilds the table without the field. Indexes and relations that use it are dropped by the
// rebuild, including those that also name other fields.
void deleteField(Connection& connection, const QString& table, const QString& fieldName)
{
    requireTable(connection, table);
    const TableInfo* info = connection.table(table);
    if (!info->field(fieldName))
        throw DbError::of(dberr::ItemNotFound);
    std::vector<FieldDef> fields;
    for (const FieldDef& field : info->def.fields)
        if (field.name.compare(fieldName, Qt::CaseInsensitive) != 0)
            fields.push_back(field);
    rebuildTable(connection, table, fields, {});
}

void createIndex(Connection& connection, const QString& table, const IndexDef& index)
{
    requireTable(connection, table);
    const TableInfo* info = connection.table(table);
    if (info->index(index.name))
        throw DbError(dberr::ObjectExists, QStringLiteral("Index '%1' already exists.").arg(index.name));
    // The fields are checked first, so an unknown one gives the catalogue's own error and not one
    // from SQLite.
    for (const QString& field : index.fields)
        if (!info->field(field))
            throw DbError::of(dberr::ItemNotFound);
    // A unique index fails if the existing rows hold duplicates; the exception then leaves before
    // the catalogue is forgotten, and the schema is unchanged.
    createIndexSql(connection, table, index);
    connection.forgetCatalogue();
}

void dropIndex(Connection& connection, const QString& table, const QString& indexName)
{
    requireTable(connection, table);
    const TableInfo* info = connection.table(table);
    const IndexDef* index = info->index(indexName);
    if (!index)
        throw DbError(dberr::NoIndex, QStringLiteral("'%1' isn't an index in this table.").arg(indexName));
    // Both names come from the catalogue and must be used before it is forgotten below.
    connection.run(
        QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(sqliteIndexName(info->def.name, index->name))));
    connection.forgetCatalogue();
}

QStringList queryNames(Connection& connection)
{
    QStringList names;
    // The table of queries is absent until createMetadataTables has run, which counts as having no
    // queries.
    if (!schemaObjectExists(connection, "table", QString::fromLatin1(QueriesTable)))
        return names;
    Statement statement(connection, QStringLiteral("SELECT Name FROM %1 ORDER BY Name%2")
                                        .arg(QString::fromLatin1(QueriesTable), collateText()));
    while (statement.step())
        names << statement.column(0).toText();
    return names;
}

// Gives the stored Jet text, and no value both for an unknown name and for a database without the
// table of queries.
std::optional<QString> querySql(Connection& connection, const QString& name)
{
    if (!schemaObjectExists(connection, "table", QString::fromLatin1(QueriesTable)))
        return std::nullopt;
    const auto statement = connection.cached(
        QStringLiteral("SELECT SQL FROM %1 WHERE Name = ?").arg(QString::fromLatin1(QueriesTable)));
    statement->bindAll({Value(name)});
    std::optional<QString> sql;
    if (statement->step())
        sql = statement->column(0).toText();
    statement->reset();
    return sql;
}

std::optional<QString> storedQueryText(Connection& connection, const QString& name)
{
    // A table takes precedence over a query of the same name.
    if (connection.table(name))
        return std::nullopt;
    return querySql(connection, name);
}

void setQuerySql(Connection& connection, const QString& name, const QString& jetSql)
{
    if (connection.table(name))
        throw DbError(dberr::ObjectExists, QStringLiteral("Object '%1' already exists.").arg(name));
    createMetadataTables(connection);
    // Queries that read this one change their columns with it.
    connection.forgetCatalogue();
    // The new text and the removal of the old view succeed or fail together. The view must go,
    // because its name would block the new one and createMissingViews passes over queries that
    // have a view.
    inSavepoint(connection, "set_query", SchemaChange::No, [&] {
        const auto statement =
            connection.cached(QStringLiteral("INSERT OR REPLACE INTO %1 (Name, SQL) VALUES (?, ?)")
                                  .arg(QString::fromLatin1(QueriesTable)));
        statement->execute({Value(name), Value(jetSql)});
        connection.run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoteIdentifier(name)));
    });
    // The text is already stored, so a query whose view can't be created yet is kept and tried
    // again later.
    tryCreateView(connection, name, jetSql);
    // Views over this query may now be creatable.
    createMissingViews(connection);
}

void deleteQuery(Connection& connection, const QString& name)
{
    if (!querySql(connection, name))
        throw DbError::of(dberr::ItemNotFound);
    const auto statement = connection.cached(
        QStringLiteral("DELETE FROM %1 WHERE Name = ?").arg(QString::fromLatin1(QueriesTable)));
    statement->execute({Value(name)});
    // A query may have no view, for example when it is not a select, hence IF EXISTS.
    connection.run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoteIdentifier(name)));
    connection.forgetCatalogue();
}

void createMissingViews(Connection& connection)
{
    // A query may read another query: repeat while a round creates something.
    for (int round = 0; round < 8; ++round) {
        bool created = false;
        for (const QString& name : queryNames(connection)) {
            if (schemaObjectExists(connection, "view", name))
                continue;
            tryCreateView(connection, name, *querySql(connection, name));
            // tryCreateView doesn't report failure, so the schema is asked whether the view is
            // there now.
            created = created || schemaObjectExists(connection, "view", name);
        }
        if (!created)
            return;
    }
}

} // namespace vesk::db::catalogue
