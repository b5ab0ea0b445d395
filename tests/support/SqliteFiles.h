#pragma once

// Database files as SQLite itself and other programs see them: their bytes, a query on a plain
// connection, and a file another SQLite program made. Link SQLite (PkgConfig::SQLITE3).

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace sqlitefiles {

inline QByteArray fileBytes(const QString& file)
{
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
    return read.readAll();
}

// Gives a plain connection SQLite's own NOCASE (ASCII letters without regard to case, every other
// character by its bytes) under the name of the program's text order, so that it can compare the
// program's text as SQLite alone would.
inline void compareTextAsPlainSqlite(sqlite3* handle)
{
    const auto noCase = [](void*, int leftBytes, const void* left, int rightBytes, const void* right) {
        const int order = sqlite3_strnicmp(static_cast<const char*>(left), static_cast<const char*>(right),
                                           leftBytes < rightBytes ? leftBytes : rightBytes);
        return order != 0 ? order : leftBytes - rightBytes;
    };
    sqlite3_create_collation(handle, "VESK_TEXT", SQLITE_UTF8, nullptr, noCase);
}

// Runs SQL on a plain SQLite connection, without the program's collation and functions; answers the
// first column of the last row.
inline QString plainSqliteAnswer(const QString& file, const char* sql)
{
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    QString answer;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    while (sqlite3_step(statement) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return answer;
}

// What a plain SQLite connection, as any other tool has, finds on checking the whole file: "ok", the
// lines of its findings, or its refusal when the file names a collation it does not know.
inline QString plainIntegrityCheck(const QString& file)
{
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    QStringList findings;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
        findings << QString::fromUtf8(sqlite3_errmsg(raw));
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return findings.join(u'\n');
}

// Whether a plain SQLite connection takes the file as whole or refuses it for want of the program's
// collation; never reads its indexes in another order ("row 3 missing from index ...").
inline testing::AssertionResult wholeOrRefusedByPlainSqlite(const QString& file)
{
    const QString finding = plainIntegrityCheck(file);
    if (finding == u"ok" || finding == u"no such collation sequence: VESK_TEXT")
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "a plain SQLite connection finds: " << finding.toStdString();
}

// Whether every column and index column of a file of the program is in the program's text order as the
// schema names it to every SQLite tool: each text field (VARCHAR, LONGTEXT) and each index column over
// one must name VESK_TEXT, and any other column (the catalogue's own texts, numbers, dates) VESK_TEXT or
// SQLite's BINARY, never another collation such as NOCASE. A failure names each that
// does not ("table.column COLLATE name", "index idx (column) COLLATE name"). The collations are read from
// the schema on a plain connection, which need not know them.
inline testing::AssertionResult inTheProgramsTextOrder(const QString& file)
{
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto rows = [raw](const QString& sql, int columns) {
        std::vector<QStringList> found;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(raw);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int column = 0; column < columns; ++column)
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            found.push_back(row);
        }
        sqlite3_finalize(statement);
        return found;
    };
    const auto quoted = [](QString name) {
        return QStringLiteral("\"") + name.replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
               QStringLiteral("\"");
    };
    const auto isText = [](const QString& type) {
        return type.startsWith(u"VARCHAR", Qt::CaseInsensitive) ||
               type.compare(u"LONGTEXT", Qt::CaseInsensitive) == 0;
    };
    const auto wrong = [](bool text, const QString& collation) {
        return collation != u"VESK_TEXT" && (text || collation.compare(u"BINARY", Qt::CaseInsensitive) != 0);
    };
    QStringList outOfOrder;
    for (const QStringList& table :
         rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), 1)) {
        if (table[0].startsWith(u"sqlite_"))
            continue;
        // Whether each column is text, by its place in the table, for the indexes over them.
        QList<bool> textAt;
        for (const QStringList& column :
             rows(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table[0])), 3)) {
            const char* collation = nullptr;
            EXPECT_EQ(sqlite3_table_column_metadata(raw, "main", table[0].toUtf8().constData(),
                                                    column[1].toUtf8().constData(), nullptr, &collation,
                                                    nullptr, nullptr, nullptr),
                      SQLITE_OK);
            const QString named = QString::fromUtf8(collation ? collation : "BINARY");
            textAt << isText(column[2]);
            if (wrong(textAt.back(), named))
                outOfOrder << QStringLiteral("%1.%2 COLLATE %3").arg(table[0], column[1], named);
        }
        // seq, name: every index of the table, its own and those of its constraints.
        for (const QStringList& index :
             rows(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table[0])), 2)) {
            // seqno, cid, name, desc, coll, key: the key columns alone, not the row id that ends an entry.
            for (const QStringList& column :
                 rows(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoted(index[1])), 6)) {
                if (column[5] != u"1")
                    continue;
                const int at = column[1].toInt();
                const bool text = at >= 0 && at < textAt.size() && textAt[at];
                if (wrong(text, column[4]))
                    outOfOrder
                        << QStringLiteral("index %1 (%2) COLLATE %3").arg(index[1], column[2], column[4]);
            }
        }
    }
    sqlite3_close(raw);
    if (outOfOrder.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "out of the program's text order: " << outOfOrder.join(QStringLiteral("; ")).toStdString();
}

// Runs SQL statements on a plain SQLite connection.
inline void runPlainSqlite(const QString& file, const char* sql)
{
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(raw);
}

// A database of the program as a newer version of it would write it: a layout number this version does
// not know, and a table it has never heard of.
inline void makeNewerLayout(const QString& file)
{
    runPlainSqlite(file, "CREATE TABLE [Menu Engineering] (Dish TEXT); PRAGMA user_version = 9;");
}

// A database of the program as the layout before the program's collation had a name of its own
// (`version` 2, or 1 before the Unicode order) left it: its schema names SQLite's NOCASE.
inline void makeEarlierLayout(const QString& file, int version)
{
    const std::string sql = "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
                            "'COLLATE VESK_TEXT', 'COLLATE NOCASE') WHERE sql IS NOT NULL; "
                            "PRAGMA writable_schema = OFF; PRAGMA user_version = " +
                            std::to_string(version) + ";";
    runPlainSqlite(file, sql.c_str());
}

// A file of another SQLite program: a rollback journal, a view, its own user_version, and accented
// text under a NOCASE index, which SQLite's own NOCASE orders after the ASCII letters (the program's
// collation beside their base letters).
inline void writeOtherProgramsDatabase(const QString& file)
{
    runPlainSqlite(file, "CREATE TABLE dishes (name TEXT COLLATE NOCASE);"
                         "CREATE INDEX dishes_name ON dishes (name);"
                         "INSERT INTO dishes VALUES ('Éclair'), ('Fig tart'), ('apple pie'), ('Œufs');"
                         "CREATE VIEW sweet AS SELECT name FROM dishes;"
                         "PRAGMA user_version = 7;");
}

} // namespace sqlitefiles
