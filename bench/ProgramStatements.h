#pragma once

// The statements the program's connection runs, as SQLite runs them (the layer's translation, with the
// values bound written in), so that a raw side can run the very same SQL: a ratio then compares the
// program's work with SQLite's on the same query, plan included.

#include <cstring>
#include <functional>
#include <vector>

#include <sqlite3.h>

#include <QByteArray>
#include <QList>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

namespace bench {

class ProgramStatements {
public:
    // Records the statements of `company` that `keep` accepts, until destroyed. `keep` is asked about a
    // statement's text as prepared, before its values are written in. With `withValues` false a statement
    // is recorded as prepared, its parameters unbound, for a raw side that binds them itself.
    ProgramStatements(vesk::db::Database& company, std::function<bool(const QByteArray&)> keep,
                      bool withValues = true)
        : m_handle(company.connection()->handle()), m_keep(std::move(keep)), m_withValues(withValues)
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &ProgramStatements::traced, this);
    }
    ~ProgramStatements() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    ProgramStatements(const ProgramStatements&) = delete;
    ProgramStatements& operator=(const ProgramStatements&) = delete;

    const std::vector<QByteArray>& statements() const { return m_statements; }

private:
    static int traced(unsigned, void* context, void* statement, void* text)
    {
        auto* self = static_cast<ProgramStatements*>(context);
        // A trigger's statements come as comments ("-- ..."): the statement that fired them is recorded.
        if (static_cast<const char*>(text)[0] == '-' && static_cast<const char*>(text)[1] == '-')
            return 0;
        // Only a statement kept is written out with its values: the program's own statements (each line
        // of a report is one) cost the program no more than they do untraced.
        if (!self->m_keep(QByteArray::fromRawData(static_cast<const char*>(text),
                                                  qsizetype(std::strlen(static_cast<const char*>(text))))))
            return 0;
        if (!self->m_withValues) {
            self->m_statements.emplace_back(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            return 0;
        }
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        QByteArray sql(expanded ? expanded : static_cast<const char*>(text));
        sqlite3_free(expanded);
        self->m_statements.push_back(std::move(sql));
        return 0;
    }

    sqlite3* m_handle;
    std::function<bool(const QByteArray&)> m_keep;
    bool m_withValues;
    std::vector<QByteArray> m_statements;
};

// A raw connection that knows the functions and text order the program's SQL names.
inline sqlite3* openRawForProgramSql(const QString& file)
{
    sqlite3* handle = nullptr;
    sqlite3_open(file.toUtf8().constData(), &handle);
    sqlite3_busy_timeout(handle, 5000);
    vesk::db::jet::registerFunctions(handle);
    return handle;
}

} // namespace bench
