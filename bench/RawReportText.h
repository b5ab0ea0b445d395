#pragma once

// The lines a run wrote into `Report Text`, kept to be written again by a raw SQLite twin: the raw side
// of a report then writes the very lines the program wrote, as many and as long.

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

} // namespace bench
