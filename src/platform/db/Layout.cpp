#include "platform/db/Layout.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "platform/db/Catalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementProgress.h"
#include "platform/db/TextCollation.h"

namespace vesk::db::layout {

namespace {

qint64 pragmaValue(Connection& connection, const char* pragma)
{
    Statement statement(connection, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
    return statement.step() ? statement.columnInteger(0) : 0;
}

bool madeByThisLayer(Connection& connection)
{
    Statement statement(connection, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                   "AND name IN ('%1', '%2')")
                                        .arg(QString::fromLatin1(catalogue::FieldsTable),
                                             QString::fromLatin1(catalogue::QueriesTable)));
    return statement.step() && statement.columnInteger(0) > 0;
}

// Where the quoted text or comment that starts at `at` ends (the position after it); `at` itself when
// none starts there.
qsizetype afterQuoted(const QString& sql, qsizetype at)
{
    const QStringView rest = QStringView(sql).mid(at);
    if (rest.startsWith(u"--")) {
        const qsizetype end = sql.indexOf(u'\n', at);
        return end < 0 ? sql.size() : end + 1;
    }
    if (rest.startsWith(u"/*")) {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    const QChar open = sql[at];
    if (open != u'\'' && open != u'"' && open != u'`' && open != u'[')
        return at;
    // A quote doubled inside is one quote; a bracketed name ends at the first ']'.
    const QChar close = open == u'[' ? QChar(u']') : open;
    qsizetype end = at + 1;
    while (end < sql.size()) {
        if (sql[end] == close) {
            if (close != u']' && end + 1 < sql.size() && sql[end + 1] == close) {
                end += 2;
                continue;
            }
            return end + 1;
        }
        ++end;
    }
    return sql.size();
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Gives every table, index and trigger whose SQL says NOCASE the program's collation by name: their
// stored SQL is written anew and the schema's version counted up, so that every connection reads the
// schema again. Run inside the renewal's transaction; the indexes are rebuilt after it.
void nameTheProgramsCollation(Connection& connection)
{
    struct Definition {
        QString type;
        QString name;
        QString sql;
    };
    std::vector<Definition> renamed;
    {
        Statement statement(connection,
                            QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type "
                                           "IN ('table', 'index', 'trigger') AND sql IS NOT NULL"));
        while (statement.step()) {
            const QString sql = statement.column(2).toText();
            QString named = withProgramsCollation(sql);
            if (named != sql)
                renamed.push_back(
                    {statement.column(0).toText(), statement.column(1).toText(), std::move(named)});
        }
    }
    if (renamed.empty())
        return;
    const qint64 schemaVersion = pragmaValue(connection, "schema_version");
    connection.run(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        Statement update(connection,
                         QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = ? AND name = ?"));
        for (const Definition& definition : renamed)
            update.execute({Value(definition.sql), Value(definition.type), Value(definition.name)});
        connection.run(QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1));
    } catch (...) {
        sqlite3_exec(connection.handle(), "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        throw;
    }
    connection.run(QStringLiteral("PRAGMA writable_schema = OFF"));
    // The first statement after the new version reads the schema again: from then on the columns and
    // indexes name VESK_TEXT.
    Statement(connection, QStringLiteral("SELECT count(*) FROM sqlite_master")).step();
    connection.forgetCatalogue();
}

struct UniqueIndex {
    QString table;
    QStringList columns;
    QStringList collations;
};

// The unique indexes of the file's tables on plain columns, with each column's order.
std::vector<UniqueIndex> uniqueIndexes(Connection& connection)
{
    std::vector<UniqueIndex> indexes;
    Statement statement(connection, QStringLiteral("SELECT m.name, l.name FROM sqlite_master AS m, "
                                                   "pragma_index_list(m.name) AS l WHERE m.type = 'table' "
                                                   "AND l.[unique] ORDER BY m.name, l.name"));
    while (statement.step()) {
        UniqueIndex index{statement.column(0).toText(), {}, {}};
        Statement columns(
            connection,
            QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno"));
        columns.bind(1, statement.column(1));
        bool plain = true;
        while (columns.step()) {
            plain = plain && !columns.column(0).isNull(); // an expression has no name
            index.columns << columns.column(0).toText();
            index.collations << columns.column(1).toText();
        }
        if (plain && !index.columns.isEmpty())
            indexes.push_back(std::move(index));
    }
    return indexes;
}

// The first texts that a unique index of the file holds apart and the program's order takes for one,
// as the user is told of them: "its table 'T' holds 'Crème' and 'CRÈME' in the field 'F'". Asked of a
// file whose renewal failed on such texts, with its earlier schema back in place; rows with a Null in
// the key may repeat in a unique index.
std::optional<QString> textsTakenForOne(Connection& connection)
{
    for (const UniqueIndex& index : uniqueIndexes(connection)) {
        QStringList keys;
        QStringList present;
        QStringList columns;
        for (qsizetype at = 0; at < index.columns.size(); ++at) {
            const QString column = quoteIdentifier(index.columns[at]);
            const QString& collation = index.collations[at];
            const bool text = collation.compare(u"NOCASE", Qt::CaseInsensitive) == 0 ||
                              collation == QLatin1String(TextCollationName);
            keys << column + (text ? collateText() : QStringLiteral(" COLLATE ") + collation);
            present << column + QStringLiteral(" IS NOT NULL");
            columns << column;
        }
        const QString table = quoteIdentifier(index.table);
        QString rows;
        try {
            Statement group(connection,
                            QStringLiteral("SELECT group_concat(rowid) FROM %1 WHERE %2 GROUP BY %3 HAVING "
                                           "count(*) > 1 LIMIT 1")
                                .arg(table, present.join(QStringLiteral(" AND ")), keys.join(u", ")));
            if (!group.step())
                continue;
            rows = group.column(0).toText();
        } catch (const DbError&) {
            continue; // a table without row numbers, or an order this connection does not know
        }
        // The rows in the order they were added, the one kept longest first.
        std::vector<qint64> numbers;
        for (const QString& row : rows.split(u','))
            numbers.push_back(row.toLongLong());
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        Statement values(connection,
                         QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(u", "), table));
        for (const qint64 row : numbers) {
            values.reset();
            values.bindInteger(1, row);
            if (!values.step())
                continue;
            QStringList parts;
            for (int at = 0; at < columns.size(); ++at)
                parts << u'\'' + values.column(at).toText() + u'\'';
            texts << (parts.size() == 1 ? parts.front() : u'(' + parts.join(QStringLiteral(", ")) + u')');
        }
        QStringList fields;
        for (const QString& column : index.columns)
            fields << u'\'' + column + u'\'';
        return QStringLiteral("its table '%1' holds %2 in the %3 %4")
            .arg(index.table, texts.join(QStringLiteral(" and ")),
                 fields.size() == 1 ? QStringLiteral("field") : QStringLiteral("fields"),
                 fields.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

} // namespace

void refuseNewer(Connection& connection, const QString& path)
{
    if (pragmaValue(connection, "user_version") > Version && madeByThisLayer(connection))
        throw NewerLayoutError(
            dberr::UnrecognizedFormat,
            QStringLiteral("The file '%1' comes from a newer version of Vesk and cannot be "
                           "used by this one.")
                .arg(QDir::toNativeSeparators(path)));
}

void readInItsOrder(Connection& connection)
{
    if (pragmaValue(connection, "user_version") < 2 && madeByThisLayer(connection))
        registerSqlitesNoCase(connection.handle());
}

std::optional<QString> renewIfOld(Database& database, Progress* progress)
{
    Connection& connection = *database.connection();
    const qint64 version = pragmaValue(connection, "user_version");
    if (version >= Version || !madeByThisLayer(connection) ||
        sqlite3_db_readonly(connection.handle(), "main"))
        return std::nullopt;
    const QString file = QDir::toNativeSeparators(connection.path());
    SilentProgress quiet;
    Progress& shown = progress ? *progress : quiet;
    shown.begin(
        QStringLiteral("Preparing %1 for this version of Vesk").arg(QFileInfo(connection.path()).fileName()),
        QStringLiteral("Its indexes are rebuilt once; on a long history this takes a while."), 0,
        StopButton::Hidden);
    // The window is closed however the renewal ends.
    const struct Shown {
        Progress& progress;
        ~Shown() { progress.end(); }
    } ended{shown};
    const StatementProgress alive(connection.handle(), shown);
    try {
        Transaction renewal(database);
        QStringList views;
        {
            Statement statement(connection,
                                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
            while (statement.step())
                views << statement.column(0).toText();
        }
        for (const QString& view : views)
            connection.run(QStringLiteral("DROP VIEW %1").arg(quoteIdentifier(view)));
        if (version < 3)
            nameTheProgramsCollation(connection);
        catalogue::createMissingViews(connection);
        // Also the indexes of a file from before the Unicode order, which were in SQLite's ASCII order.
        if (version < 3)
            connection.run(QStringLiteral("REINDEX %1").arg(QLatin1String(TextCollationName)));
        connection.run(QStringLiteral("PRAGMA user_version = %1").arg(Version));
        renewal.commit();
    } catch (const RuntimeError& error) {
        connection.forgetCatalogue();
        if (error.number() == dberr::DuplicateKey) {
            if (const std::optional<QString> clash = textsTakenForOne(connection))
                return QStringLiteral("The file '%1' cannot be brought up to date: %2, which are the same "
                                      "text to Vesk where each may be there only once.  Vesk reads the file "
                                      "but does not write it until all but one of them are changed.")
                    .arg(file, *clash);
        }
        return QStringLiteral("The file '%1' could not be brought up to date (error %2: %3), so Vesk reads "
                              "it but does not write it.")
            .arg(file, QString::number(error.number()), error.description());
    }
    return std::nullopt;
}

QString withProgramsCollation(const QString& sql)
{
    QString result;
    result.reserve(sql.size());
    bool afterCollate = false;
    qsizetype at = 0;
    while (at < sql.size()) {
        if (const qsizetype end = afterQuoted(sql, at); end != at) {
            result += QStringView(sql).mid(at, end - at);
            afterCollate = false;
            at = end;
            continue;
        }
        if (isWordCharacter(sql[at])) {
            qsizetype end = at;
            while (end < sql.size() && isWordCharacter(sql[end]))
                ++end;
            const QStringView word = QStringView(sql).mid(at, end - at);
            if (afterCollate && word.compare(u"NOCASE", Qt::CaseInsensitive) == 0)
                result += QLatin1String(TextCollationName);
            else
                result += word;
            afterCollate = word.compare(u"COLLATE", Qt::CaseInsensitive) == 0;
            at = end;
            continue;
        }
        if (!sql[at].isSpace())
            afterCollate = false;
        result += sql[at];
        ++at;
    }
    return result;
}

} // namespace vesk::db::layout
