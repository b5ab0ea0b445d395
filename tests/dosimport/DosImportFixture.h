#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "dosimport/ImportFolder.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "support/ValuePrint.h"

// A date and time to the second.
inline vesk::DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *vesk::DateTime::fromParts(year, month, day, hour, minute, second);
}

// A new company without items, lists or activity (its list types, units and measures in place), the
// system database, and an empty folder for the predecessor's exported files.
class DosImportTest : public testing::Test {
protected:
    DosImportTest();

    QString dosFile(const QString& name) const { return QDir(dosFolder).filePath(name); }
    // The rows of a query, each a list of its values.
    std::vector<std::vector<vesk::Value>> rows(const QString& jetSql);
    vesk::Value single(const QString& jetSql);
    qint64 count(const QString& table);
    // Adds layout rows for a structure-driven file: (field, begin, bytes, type) in position order.
    using LayoutRow = StructureLayoutRow;
    void addLayout(const QString& fileName, const QString& table, const std::vector<LayoutRow>& fields);

    QTemporaryDir dir;
    QString dosFolder;
    vesk::db::Database company;
    vesk::db::Database system;
    vesk::SilentProgress progress;
    // The lines the readers write about what they left out.
    QStringList skipped;
};
