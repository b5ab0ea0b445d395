#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <vector>

#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/TableDef.h"

// The relations between tables, kept in MSysVeskRelations and enforced by triggers that refuse a
// row naming a missing row (3201) and a deletion or key change of a row that others name (3200),
// with the engine's messages. Triggers work inside transactions, where SQLite cannot switch its own
// foreign keys off to rebuild a table.
namespace vesk::db::relations {

inline constexpr const char* RelationsTable = "MSysVeskRelations";

void createMetadataTable(Connection& connection);

// The relations in which `table` names other tables.
std::vector<RelationDef> of(Connection& connection, const QString& table);
// Replaces the relations of `table` and renews the triggers of every table they concern.
void set(Connection& connection, const QString& table, const std::vector<RelationDef>& relations);
// Forgets every relation `table` takes part in, in either role.
void forgetTable(Connection& connection, const QString& table);
// Renews the triggers of `table` (a rebuilt table has lost them) and of the tables related to it.
void renewTriggers(Connection& connection, const QString& table);

} // namespace vesk::db::relations
