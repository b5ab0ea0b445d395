/*
 * Gives a test its own pair of Jet databases by copying the new company files into a temporary
 * folder before opening them, so what one test writes does not reach another. The query helpers
 * build on one another: `count` calls `single`, which takes the first value from `rows`.
 */
#include "dosimport/DosImportFixture.h"

#include <QFile>

#include "support/NewCompanyFiles.h"

using namespace vesk;

DosImportTest::DosImportTest()
{
    const QString companyPath = dir.filePath(QStringLiteral("vesk.mdb"));
    const QString systemPath = dir.filePath(QStringLiteral("vesksys.mdb"));
    QFile::copy(newCompanyFiles().company, companyPath);
    QFile::copy(newCompanyFiles().system, systemPath);
    dosFolder = dir.filePath(QStringLiteral("dos"));
    QDir().mkpath(dosFolder);
    company = db::Database::open(companyPath);
    system = db::Database::open(systemPath);
}

std::vector<std::vector<Value>> DosImportTest::rows(const QString& jetSql)
{
    std::vector<std::vector<Value>> result;
    db::Recordset rs = company.openRecordset(jetSql, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<Value> row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.push_back(rs.value(i));
        result.push_back(std::move(row));
    }
    return result;
}

Value DosImportTest::single(const QString& jetSql)
{
    const auto found = rows(jetSql);
    // A query without rows gives a default `Value` instead of reading past the end, so a lookup of
    // a missing item does not crash the test.
    return found.empty() ? Value() : found.front().front();
}

qint64 DosImportTest::count(const QString& table)
{
    return single(QStringLiteral("SELECT Count(*) FROM [%1]").arg(table)).toLong();
}

void DosImportTest::addLayout(const QString& fileName, const QString& table,
                              const std::vector<LayoutRow>& fields)
{
    addStructureLayout(system, fileName, table, fields);
}
