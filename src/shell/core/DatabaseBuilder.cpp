/*
 * Turns a schema catalogue into a database file. The system and sample company builders only
 * choose a catalogue and extra rows for buildDatabase, which creates the tables, then the stored
 * queries, and passes the rows to writeRows. The caller gets the database back still open and
 * closes it before the file is moved or replaced.
 */
#include "shell/core/DatabaseBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Recordset.h"
#include "shell/core/DatabaseFiles.h"

namespace vesk::shell {

using db::Database;

// Starts no transaction of its own: the rows stand or fall together only inside the caller's, as
// in buildDatabase.
void writeRows(Database& database, const std::vector<FixedTableRows>& tables)
{
    for (const FixedTableRows& table : tables) {
        // Read from the open database, not the catalogue, so the fields are those this layout
        // really has.
        const db::TableDef definition = database.tableDef(table.table);
        for (const FixedRow& row : table.rows) {
            QStringList columns;
            // The three lists grow together, after the skip below, so each mark meets its own
            // value: three values with one unknown field give two columns and "?, ?".
            QStringList placeholders;
            std::vector<Value> values;
            for (const FixedValue& value : row) {
                const auto field = std::find_if(
                    definition.fields.begin(), definition.fields.end(), [&](const db::FieldDef& f) {
                        return f.name.compare(value.field, Qt::CaseInsensitive) == 0;
                    });
                // A baseline database lacks the fields the upgrade appends; their values wait for it.
                if (field == definition.fields.end())
                    continue;
                columns << db::quoteIdentifier(field->name);
                placeholders << QStringLiteral("?");
                values.push_back(db::fieldValue(value.value, field->type));
            }
            database.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(db::quoteIdentifier(definition.name),
                                      columns.join(QStringLiteral(", ")),
                                      placeholders.join(QStringLiteral(", "))),
                             values, db::OnRowError::Fail);
        }
    }
}

Database buildDatabase(const QString& path, const SchemaCatalogue& catalogue, Layout layout,
                       const std::vector<FixedTableRows>& furtherRows)
{
    // Outside the try: when the creation itself fails, the handler below removes nothing at the
    // path.
    Database database = Database::create(path);
    try {
        // Declared inside the try, so it is gone before the handler closes the database.
        db::Transaction transaction(database);
        const bool complete = layout == Layout::Complete;
        for (const db::TableDef& table : complete ? catalogue.tables() : catalogue.baselineTables())
            database.createTable(table);
        for (const StoredQuery& query : complete ? catalogue.queries() : catalogue.baselineQueries())
            database.setQuerySql(query.name, query.sql);
        // The tables must exist by now, since writeRows looks up their definitions.
        writeRows(database, catalogue.fixedRows());
        writeRows(database, furtherRows);
        transaction.commit();
    } catch (...) {
        database.close();
        // The file the build made goes, only while its name leads to it (shell::removeDatabaseFile).
        removeDatabaseFile(path);
        throw;
    }
    return database;
}

Database buildSystemDatabase(const QString& path)
{
    return buildDatabase(path, SchemaCatalogue::system(), Layout::Complete);
}

Database buildSampleCompany(const QString& path)
{
    return buildDatabase(path, SchemaCatalogue::company(), Layout::Complete,
                         SchemaCatalogue::sampleCompanyRows());
}

} // namespace vesk::shell
