#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "shell/core/SchemaCatalogue.h"

namespace vesk::shell {

enum class Layout {
    Complete, // the layout of this version: a new database needs no upgrade
    Baseline  // the layout before the upgrade, as earlier versions left their databases
};

// Creates a database file with a catalogue's tables, stored queries and fixed rows (and any further
// rows), in one transaction: a failure leaves no half-built file behind.
db::Database buildDatabase(const QString& path, const SchemaCatalogue& catalogue, Layout layout,
                           const std::vector<FixedTableRows>& furtherRows = {});

// Writes rows into the tables of an open database, converting each value to its field's type.
void writeRows(db::Database& database, const std::vector<FixedTableRows>& tables);

// The system database "vesksys.mdb" and the sample company "vesk.mdb" of a new program folder.
db::Database buildSystemDatabase(const QString& path);
db::Database buildSampleCompany(const QString& path);

// How the first run builds the sample company's file at a path: its content, and what the layers
// above the shell add to it (the history its posting makes). Empty: buildSampleCompany alone.
using SampleCompanyBuilder = std::function<void(const QString& path)>;

} // namespace vesk::shell
