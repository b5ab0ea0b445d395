#pragma once

// The sample company as the first run installs it, built once for the tests of a run (by the first
// test that asks for it), and read with SQLite itself.

#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "sample/SampleCompanySetups.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/Session.h"
#include "support/SqliteFiles.h"

namespace sampletest {

using namespace vesk;

// A folder with a system database, which posting reads the company's settings from.
struct Folder {
    QTemporaryDir dir;
    shell::Session session;

    Folder()
    {
        session.strSystemDbFile = file("vesksys.mdb");
        shell::buildSystemDatabase(session.strSystemDbFile).close();
    }
    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }

    QString buildSample(const char* name)
    {
        const shell::SessionScope scope(session);
        sample::buildSampleCompanyForFirstRun(file(name));
        return file(name);
    }
};

// Reads a company file with SQLite itself: what the file holds, whatever the layer makes of it (text
// compared as SQLite alone compares it).
class RawFile {
public:
    explicit RawFile(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlitefiles::compareTextAsPlainSqlite(m_db);
    }
    ~RawFile() { sqlite3_close(m_db); }

    // Every row of the query, its columns joined by '|'.
    QStringList rows(const QString& sql) const
    {
        QStringList result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db) << " in " << sql.toStdString();
            return result;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                columns << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                 : QStringLiteral("<null>"));
            }
            result << columns.join(u'|');
        }
        sqlite3_finalize(statement);
        return result;
    }
    double number(const QString& sql) const { return rows(sql).value(0).toDouble(); }

    // The first column of every row of the query as the double SQLite holds.
    std::vector<double> doubles(const QString& sql) const
    {
        std::vector<double> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db) << " in " << sql.toStdString();
            return result;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
            result.push_back(sqlite3_column_double(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

// The folder of the run's sample company and the company itself, built on first use.
inline Folder& sampleFolder()
{
    static Folder folder;
    return folder;
}

inline const QString& sampleCompanyFile()
{
    static const QString path = sampleFolder().buildSample("vesk.mdb");
    return path;
}

} // namespace sampletest
