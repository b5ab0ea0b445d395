#pragma once

// Whether two sides of a benchmark wrote the same rows: every column of a table compared, row for row,
// numbers to six decimals (the two sides may add the same figures in another order). Rows are compared
// with their counts, as a multiset: a row one side wrote twice and the other once makes the tables
// differ, as do a column one side wrote and the other left alone and a row only one side wrote. The
// rows that differ are printed with their counts, so that the run says where.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QString>

#include "RawSqlite.h"

namespace bench {

namespace detail {

// The column that holds how often a row stands in one side's table.
inline const std::string TimesColumn = "times written";
// The differing rows printed per side.
constexpr int RowsShown = 5;
// The columns printed to tell a row apart when only its count differs.
constexpr int ColumnsShown = 8;

inline std::vector<std::string> columnsOf(sqlite3* handle, const std::string& table,
                                          const std::vector<std::string>& skipped)
{
    std::vector<std::string> columns;
    sqlite3_stmt* info = prepare(handle, ("PRAGMA table_info([" + table + "])").c_str());
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        bool skip = false;
        for (const std::string& s : skipped)
            skip = skip || s == name;
        if (!skip)
            columns.push_back(name);
    }
    sqlite3_finalize(info);
    return columns;
}

inline std::string compared(const std::vector<std::string>& columns)
{
    std::string list;
    for (const std::string& c : columns)
        list += (list.empty() ? "" : ", ") + std::string("CASE WHEN typeof([") + c +
                "]) = 'real' THEN round([" + c + "], 6) ELSE [" + c + "] END AS [" + c + "]";
    return list;
}

// Each distinct row of `rows` once, with the number of times it stands there.
inline std::string counted(const std::string& rows, const std::vector<std::string>& columns)
{
    std::string names;
    for (const std::string& c : columns)
        names += (names.empty() ? "[" : ", [") + c + "]";
    return "SELECT " + names + ", count(*) AS [" + TimesColumn + "] FROM (" + rows + ") GROUP BY " + names;
}

inline long long countOf(sqlite3* handle, const std::string& sql)
{
    sqlite3_stmt* statement = prepare(handle, sql.c_str());
    sqlite3_step(statement);
    const long long count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

inline std::string textOf(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value ? value : "NULL";
}

// The rows that only one side holds as often as it does (`onlyProgram`, `onlyRaw`: counted rows, the
// count last), the first few of each side with their counts; the first of one side beside the first
// of the other, column by column where they differ, or its first columns where only the count does.
inline void printDifferences(sqlite3* handle, const std::string& onlyProgram, const std::string& onlyRaw)
{
    const auto print = [handle](const std::string& rows, const char* side) {
        sqlite3_stmt* s = prepare(handle, (rows + " LIMIT " + std::to_string(RowsShown)).c_str());
        const int times = sqlite3_column_count(s) - 1;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string shown;
            for (int column = 0; column < std::min(times, ColumnsShown); ++column)
                shown += std::string(column == 0 ? "" : ", ") + sqlite3_column_name(s, column) + " " +
                         textOf(s, column);
            std::printf("  %s side, %s times: %s%s\n", side, textOf(s, times).c_str(), shown.c_str(),
                        times > ColumnsShown ? ", ..." : "");
        }
        sqlite3_finalize(s);
    };
    print(onlyProgram, "program");
    print(onlyRaw, "raw");

    sqlite3_stmt* a = prepare(handle, (onlyProgram + " LIMIT 1").c_str());
    sqlite3_stmt* b = prepare(handle, (onlyRaw + " LIMIT 1").c_str());
    const bool hasA = sqlite3_step(a) == SQLITE_ROW;
    const bool hasB = sqlite3_step(b) == SQLITE_ROW;
    std::string shown;
    for (int column = 0; column < sqlite3_column_count(a); ++column) {
        const std::string va = hasA ? textOf(a, column) : "-";
        const std::string vb = hasB ? textOf(b, column) : "-";
        if (va != vb || !hasA || !hasB)
            shown += std::string("  [") + sqlite3_column_name(a, column) + "] program " + va + ", raw " + vb +
                     "\n";
    }
    std::printf("%s", shown.c_str());
    sqlite3_finalize(a);
    sqlite3_finalize(b);
}

// Whether the SELECTs `a` and `b` on `handle` (each giving `columns`, reals rounded) read the same rows,
// each as often; else, unless `printed` is false, the rows that differ are printed under `table`.
inline bool sameSelected(sqlite3* handle, const std::string& table, const std::string& a,
                         const std::string& b, const std::vector<std::string>& columns, bool printed)
{
    const std::string countedA = counted(a, columns);
    const std::string countedB = counted(b, columns);
    const std::string onlyA = countedA + " EXCEPT " + countedB;
    const std::string onlyB = countedB + " EXCEPT " + countedA;
    const long long differentA = countOf(handle, "SELECT count(*) FROM (" + onlyA + ")");
    const long long differentB = countOf(handle, "SELECT count(*) FROM (" + onlyB + ")");
    const bool same = differentA == 0 && differentB == 0;
    if (!same && printed) {
        const long long rowsA = countOf(handle, "SELECT count(*) FROM (" + a + ")");
        const long long rowsB = countOf(handle, "SELECT count(*) FROM (" + b + ")");
        std::printf("[%s] differs: %lld rows against %lld; %lld and %lld distinct rows stand on one side "
                    "only or not as often on the other\n",
                    table.c_str(), rowsA, rowsB, differentA, differentB);
        printDifferences(handle, onlyA, onlyB);
    }
    return same;
}

// Copies the rows `select` reads on `from` into the new table `into` of `scratch`, whose columns
// take every value as it is (no type, so no value is converted).
inline void copyRows(sqlite3* from, const std::string& select, sqlite3* scratch, const std::string& into,
                     const std::vector<std::string>& columns)
{
    std::string names, marks;
    for (const std::string& c : columns) {
        names += (names.empty() ? "[" : ", [") + c + "]";
        marks += marks.empty() ? "?" : ", ?";
    }
    exec(scratch, ("CREATE TABLE [" + into + "] (" + names + ")").c_str());
    sqlite3_stmt* read = prepare(from, select.c_str());
    sqlite3_stmt* write = prepare(scratch, ("INSERT INTO [" + into + "] VALUES (" + marks + ")").c_str());
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(read)) == SQLITE_ROW) {
        for (int column = 0; column < int(columns.size()); ++column)
            sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
        stepDone(write);
    }
    if (step != SQLITE_DONE)
        qFatal("%s: %s", select.c_str(), sqlite3_errmsg(from));
    sqlite3_finalize(read);
    sqlite3_finalize(write);
}

// Whether two rows hold the same value in a column, as SQLite compares them: numbers by their value,
// whether integer or real; a Null only the same as a Null.
inline bool sameValue(sqlite3_stmt* a, sqlite3_stmt* b, int column)
{
    const auto numeric = [](int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; };
    const int typeA = sqlite3_column_type(a, column);
    const int typeB = sqlite3_column_type(b, column);
    if (numeric(typeA) && numeric(typeB))
        return sqlite3_column_double(a, column) == sqlite3_column_double(b, column);
    return typeA == typeB && textOf(a, column) == textOf(b, column);
}

// The first row, by its key, that stands on one side only or not as often on the other, named by its
// key columns, with the columns in which the two sides' first rows of that key differ, or the number
// of times each side holds it.
inline std::string firstDifference(sqlite3* handle, const std::string& table, const std::string& a,
                                   const std::string& b, const std::vector<std::string>& columns,
                                   const std::vector<std::string>& key)
{
    std::string keys, matches;
    for (std::size_t k = 0; k < key.size(); ++k) {
        keys += (keys.empty() ? "[" : ", [") + key[k] + "]";
        matches += (matches.empty() ? "[" : " AND [") + key[k] + "] IS ?" + std::to_string(k + 1);
    }
    const std::string countedA = counted(a, columns);
    const std::string countedB = counted(b, columns);
    sqlite3_stmt* first = prepare(handle, ("SELECT " + keys + " FROM (" + countedA + " EXCEPT " + countedB +
                                           " UNION ALL SELECT * FROM (" + countedB + " EXCEPT " + countedA +
                                           ")) ORDER BY " + keys + " LIMIT 1")
                                              .c_str());
    sqlite3_step(first);
    std::string named = "[" + table + "] row";
    const auto rowOf = [&](const std::string& rows) {
        sqlite3_stmt* row = prepare(handle, ("SELECT *, (SELECT count(*) FROM (" + rows + ") WHERE " +
                                             matches + ") FROM (" + rows + ") WHERE " + matches + " LIMIT 1")
                                                .c_str());
        for (int k = 0; k < int(key.size()); ++k)
            sqlite3_bind_value(row, k + 1, sqlite3_column_value(first, k));
        return row;
    };
    for (int k = 0; k < int(key.size()); ++k)
        named += std::string(k == 0 ? " " : ", ") + key[k] + " " + textOf(first, k);
    sqlite3_stmt* rowA = rowOf(a);
    sqlite3_stmt* rowB = rowOf(b);
    sqlite3_finalize(first);
    const bool hasA = sqlite3_step(rowA) == SQLITE_ROW;
    const bool hasB = sqlite3_step(rowB) == SQLITE_ROW;
    std::string shown;
    if (!hasA || !hasB)
        shown = std::string(": only the ") + (hasA ? "program" : "raw side") + " made it";
    else
        for (int column = 0; column < int(columns.size()); ++column)
            if (!sameValue(rowA, rowB, column))
                shown += (shown.empty() ? ": [" : "; [") + columns[column] + "] program " +
                         textOf(rowA, column) + ", raw " + textOf(rowB, column);
    if (hasA && hasB && shown.empty())
        shown = ": [" + TimesColumn + "] program " + textOf(rowA, int(columns.size())) + ", raw " +
                textOf(rowB, int(columns.size()));
    sqlite3_finalize(rowA);
    sqlite3_finalize(rowB);
    return named + shown;
}

} // namespace detail

// True when `table` holds the same rows, each as often, in the program's file and the raw side's (the
// same file, or another), each side's rows narrowed by its WHERE clause (none when empty), every column
// compared but the skipped ones (a counter or serial number each side numbers itself); else the rows
// that differ are printed, unless `printed` is false (a check that expects them to differ).
inline bool sameRows(const std::string& table, const QString& program, const std::string& programWhere,
                     const QString& raw, const std::string& rawWhere,
                     const std::vector<std::string>& skipped = {}, bool printed = true)
{
    sqlite3* handle = openRaw(program);
    const bool oneFile = raw == program;
    if (!oneFile)
        exec(handle, ("ATTACH DATABASE '" + raw.toStdString() + "' AS other").c_str());
    const std::vector<std::string> columns = detail::columnsOf(handle, table, skipped);
    const std::string list = detail::compared(columns);
    const std::string a = "SELECT " + list + " FROM main.[" + table + "]" +
                          (programWhere.empty() ? "" : " WHERE " + programWhere);
    const std::string b = "SELECT " + list + " FROM " + (oneFile ? "main" : "other") + ".[" + table + "]" +
                          (rawWhere.empty() ? "" : " WHERE " + rawWhere);
    const bool same = detail::sameSelected(handle, table, a, b, columns, printed);
    sqlite3_close(handle);
    return same;
}

// The rows of `table` narrowed by `where` (all of them when empty), read on two open connections, the
// program's and the raw side's, each inside its own transaction: each side's rows as it wrote them,
// committed or not (a run rolled back once compared). Empty when both hold the same rows, each as
// often, every column compared as sameRows compares them; else where they differ: the table, the first
// differing row named by its `key` columns, and the columns in which it differs (or how often each side
// holds it). The rows that differ are printed as sameRows prints them.
inline std::string differentRows(sqlite3* program, sqlite3* raw, const std::string& table,
                                 const std::string& where, const std::vector<std::string>& key)
{
    const std::vector<std::string> columns = detail::columnsOf(program, table, {});
    std::string names, keys;
    for (const std::string& c : columns)
        names += (names.empty() ? "[" : ", [") + c + "]";
    for (const std::string& k : key)
        keys += (keys.empty() ? "[" : ", [") + k + "]";
    const std::string select = "SELECT " + names + " FROM [" + table + "]" +
                               (where.empty() ? "" : " WHERE " + where) + " ORDER BY " + keys;
    sqlite3* scratch = nullptr;
    sqlite3_open(":memory:", &scratch);
    detail::copyRows(program, select, scratch, "program", columns);
    detail::copyRows(raw, select, scratch, "raw", columns);
    const std::string list = detail::compared(columns);
    const std::string a = "SELECT " + list + " FROM program";
    const std::string b = "SELECT " + list + " FROM raw";
    const std::string difference = detail::sameSelected(scratch, table, a, b, columns, true)
                                       ? std::string()
                                       : detail::firstDifference(scratch, table, a, b, columns, key);
    sqlite3_close(scratch);
    return difference;
}

// True when every table of the two files holds the same rows, every column compared but those
// `skipped` names by table; the tables that differ are printed.
inline bool sameTables(const QString& program, const QString& raw,
                       const std::map<std::string, std::vector<std::string>>& skipped = {})
{
    std::vector<std::string> tables;
    sqlite3* handle = openRaw(program);
    sqlite3_stmt* names = prepare(handle, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                          "LIKE 'sqlite%' ORDER BY name");
    while (sqlite3_step(names) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    sqlite3_close(handle);
    bool same = true;
    for (const std::string& table : tables) {
        const auto found = skipped.find(table);
        same = sameRows(table, program, {}, raw, {},
                        found == skipped.end() ? std::vector<std::string>{} : found->second) &&
               same;
    }
    return same;
}

// True when two lists of the type in one file, the program's and the raw side's, have the same header
// and the same lines, every column compared but the numbers that tell them apart (the list counter, the
// serial and combo numbers, and the header's further `skipped` columns).
inline bool sameList(const QString& file, const char* type, qint64 programSerial, qint64 rawSerial,
                     const std::vector<std::string>& skipped = {})
{
    std::vector<std::string> headerSkipped{"List Counter", "Serial Number", "Combo Number"};
    headerSkipped.insert(headerSkipped.end(), skipped.begin(), skipped.end());
    const auto where = [type](qint64 serial) {
        return "[Type] = '" + std::string(type) + "' AND [Serial Number] = " + std::to_string(serial);
    };
    const bool headers =
        sameRows("List Headers", file, where(programSerial), file, where(rawSerial), headerSkipped);
    return sameRows("List Bodies", file, where(programSerial), file, where(rawSerial), {"Serial Number"}) &&
           headers;
}

} // namespace bench
