#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/db/TableDef.h"
#include "platform/runtime/Value.h"

namespace vesk::shell {

struct StoredQuery {
    QString name;
    QString sql; // Jet SQL, stored exactly as the program writes it
};

struct FixedValue {
    QString field;
    Value value;
};

// One row of a table, in the table's field order; fields that are absent take their defaults.
using FixedRow = std::vector<FixedValue>;

struct FixedTableRows {
    QString table;
    std::vector<FixedRow> rows;
};

// The layout of one of the program's databases as the program ships it: the complete tables a new
// database gets, the older baseline layout that the schema upgrade starts from, the stored queries and
// the rows a new database must hold.
//
// Every catalogue is checked when it is read; a fault in the data (an unknown type, a field without a
// name or named twice, an index over a missing field, a row value that does not fit its field) throws
// std::runtime_error naming the document, table and field.
class SchemaCatalogue {
public:
    // Read once, then shared: the references stay valid for the whole run.
    static const SchemaCatalogue& company();
    static const SchemaCatalogue& system();
    static const SchemaCatalogue& archive();

    // The example content of the sample company "Vesk Demo Company", which new companies are copied from:
    // its classes, locations, vendors, items with their recipes. They go into a company database after the
    // fixed rows of company(), in the document's order (rows that others name come first). Checked as the
    // fixed rows are, and a unique key may not repeat one of the fixed rows either.
    static const std::vector<FixedTableRows>& sampleCompanyRows();

    // A catalogue from documents of the same form as the shipped ones; `rows` may be empty.
    // `source` names the documents in error messages.
    static SchemaCatalogue fromJson(const QByteArray& schema, const QByteArray& rows = {},
                                    const QString& source = QStringLiteral("schema"));

    const std::vector<db::TableDef>& tables() const { return m_tables; }
    // The layout before the upgrade: without the tables and fields the upgrade appends, with the field
    // properties the upgrade changes at their earlier values.
    const std::vector<db::TableDef>& baselineTables() const { return m_baselineTables; }
    // Case-insensitive, as the database engine resolves names; nullptr when there is no such table.
    const db::TableDef* table(const QString& name) const;

    const std::vector<StoredQuery>& queries() const { return m_queries; }
    // The stored queries before the upgrade: those the upgrade creates are missing, those it rewrites
    // carry their earlier text.
    const std::vector<StoredQuery>& baselineQueries() const { return m_baselineQueries; }

    // In the document's order, which writes the rows that other rows name first (report classes before
    // locations).
    const std::vector<FixedTableRows>& fixedRows() const { return m_fixedRows; }

private:
    SchemaCatalogue() = default;
    static SchemaCatalogue fromResources(const QString& schemaFile, const QString& rowsFile);

    std::vector<db::TableDef> m_tables;
    std::vector<db::TableDef> m_baselineTables;
    std::vector<StoredQuery> m_queries;
    std::vector<StoredQuery> m_baselineQueries;
    std::vector<FixedTableRows> m_fixedRows;
};

} // namespace vesk::shell
