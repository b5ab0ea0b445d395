#include <iostream>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "shell/core/DatabaseBuilder.h"
#include "support/SqlCorpus.h"

namespace {

using namespace vesk;
using namespace vesk::db;

// Every SQL text of the program runs against the sample company: a SELECT opens, any other
// statement runs inside a transaction that is rolled back. Texts over tables that a company database
// does not hold (attached point-of-sale files, work tables made at run time) are counted apart: the
// database answers them with "could not find the object" (3011) and names the table.
TEST(SqlOnSchema, EveryTextOverTheCompanyTablesRuns)
{
    QTemporaryDir dir;
    Database company = shell::buildSampleCompany(dir.filePath(QStringLiteral("vesk.mdb")));

    int ran = 0;
    QStringList elsewhere;
    QStringList failures;
    for (const CorpusText& text : programSqlTexts()) {
        const bool creates = text.jetSql.contains(QStringLiteral(" INTO "), Qt::CaseInsensitive) &&
                             text.jetSql.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive);
        try {
            if (text.jetSql.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive) && !creates) {
                company.openRecordset(text.jetSql, RecordsetType::Snapshot);
            } else {
                company.beginTrans();
                try {
                    company.execute(text.jetSql);
                } catch (...) {
                    company.rollback();
                    throw;
                }
                company.rollback();
            }
            ++ran;
        } catch (const RuntimeError& error) {
            if (error.number() == dberr::ObjectNotFound) {
                elsewhere << QStringLiteral("line %1: %2").arg(text.line).arg(error.description());
                continue;
            }
            failures << QStringLiteral("line %1: %2 %3\n  %4")
                            .arg(text.line)
                            .arg(error.number())
                            .arg(error.description(), text.jetSql);
        }
    }
    std::cout << "SQL texts run on the company tables: " << ran << "; over other tables: " << elsewhere.size()
              << "\n";
    for (const QString& line : elsewhere)
        std::cout << "  other tables, " << line.toStdString() << "\n";
    for (const QString& failure : failures)
        std::cout << failure.toStdString() << "\n";
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts failed";
}

} // namespace
