#pragma once

// The lines a run wrote into `Report Text`, kept to be written again by a raw SQLite twin: the raw side
// of a report then writes the very lines the program wrote, as many and as long.

#include <algorithm>
#include <string>
#include <vector>

#include <QByteArray>

#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace bench {

// The report's lines in the order they were written; a Null line is kept as a null QByteArray.
inline std::vector<QByteArray> reportLines(vesk::db::Database& company)
{
    std::vector<QByteArray> lines;
    for (vesk::db::Recordset text =
             company.openRecordset(QStringLiteral("SELECT [Line] FROM [Report Text] ORDER BY rowid"),
                                   vesk::db::RecordsetType::Snapshot);
         !text.eof(); text.moveNext())
        lines.push_back(text.value(0).isNull() ? QByteArray() : text.value(0).toText().toUtf8());
    return lines;
}

// Writes `lines` into `Report Text` with one prepared statement, inside the caller's transaction.
inline void writeReportLines(sqlite3* handle, const std::vector<QByteArray>& lines)
{
    sqlite3_stmt* insert = prepare(handle, "INSERT INTO [Report Text] ([Line]) VALUES (?)");
    for (const QByteArray& line : lines) {
        if (line.isNull())
            sqlite3_bind_null(insert, 1);
        else
            sqlite3_bind_text(insert, 1, line.constData(), int(line.size()), SQLITE_STATIC);
        stepDone(insert);
    }
    sqlite3_finalize(insert);
}

// Writes `lines` into `Report Text` as a program storing them `perStatement` by one statement does: each
// statement appends its lines in their order ("INSERT ... SELECT ? UNION ALL SELECT ? ..."), the rest
// by one statement of their own; inside the caller's transaction.
inline void writeReportLinesBy(sqlite3* handle, const std::vector<QByteArray>& lines,
                               std::size_t perStatement)
{
    const auto statementFor = [handle](std::size_t count) {
        std::string sql = "INSERT INTO [Report Text] ([Line]) SELECT ?";
        for (std::size_t line = 1; line < count; ++line)
            sql += " UNION ALL SELECT ?";
        return prepare(handle, sql.c_str());
    };
    sqlite3_stmt* full = statementFor(perStatement);
    for (std::size_t first = 0; first < lines.size(); first += perStatement) {
        const std::size_t count = std::min(perStatement, lines.size() - first);
        sqlite3_stmt* insert = count == perStatement ? full : statementFor(count);
        for (std::size_t line = 0; line < count; ++line) {
            const QByteArray& text = lines[first + line];
            if (text.isNull())
                sqlite3_bind_null(insert, int(line + 1));
            else
                sqlite3_bind_text(insert, int(line + 1), text.constData(), int(text.size()), SQLITE_STATIC);
        }
        stepDone(insert);
        if (insert != full)
            sqlite3_finalize(insert);
    }
    sqlite3_finalize(full);
}

} // namespace bench
