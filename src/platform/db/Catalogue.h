#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/TableDef.h"

// The schema of a database: tables, fields with their rules, indexes and stored queries.
//
// A table's SQLite definition is derived from its fields: declared types name the field types, text
// is COLLATE VESK_TEXT (TextCollation.h), required fields are NOT NULL, and the rules become named
// CHECK constraints ("Table|Field|rule", "|azl", "|size", "|range") so that SQL statements obey them as
// record writes do.
// The properties SQLite cannot hold (the Jet default and rule texts, validation texts, allow zero
// length) are kept in the table MSysVeskFields; stored queries with their Jet text in MSysVeskQueries,
// and as views of the same name so that other statements can read them.
namespace vesk::db::catalogue {

inline constexpr const char* FieldsTable = "MSysVeskFields";
inline constexpr const char* QueriesTable = "MSysVeskQueries";

void createMetadataTables(Connection& connection);

QStringList tableNames(Connection& connection);
std::shared_ptr<TableInfo> loadTable(Connection& connection, QStringView name);

void createTable(Connection& connection, const TableDef& table);
void dropTable(Connection& connection, const QString& table);
void addField(Connection& connection, const QString& table, const FieldDef& field);
void alterField(Connection& connection, const QString& table, const QString& fieldName,
                const FieldDef& field);
void deleteField(Connection& connection, const QString& table, const QString& fieldName);
void createIndex(Connection& connection, const QString& table, const IndexDef& index);
void dropIndex(Connection& connection, const QString& table, const QString& indexName);

QStringList queryNames(Connection& connection);
std::optional<QString> querySql(Connection& connection, const QString& name);
void setQuerySql(Connection& connection, const QString& name, const QString& jetSql);
// The Jet text of a stored query, nothing for a table or an unknown name (for flattening queries).
std::optional<QString> storedQueryText(Connection& connection, const QString& name);
void deleteQuery(Connection& connection, const QString& name);
// Creates the views of stored queries that have none yet (their tables may have been missing).
void createMissingViews(Connection& connection);

// The SQLite name of a table's index ("Items.Record Number").
QString sqliteIndexName(const QString& table, const QString& indexName);

} // namespace vesk::db::catalogue
