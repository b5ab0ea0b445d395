/*
 * Translates each SQL text that programSqlTexts returns and lets SQLite prepare the result without
 * running it. Preparing needs tables, so createTables invents them from the names the Jet text
 * mentions. A text passes when translation, table creation and preparation leave no message;
 * otherwise the message is kept with both SQL forms and the loop goes on, so one run shows all
 * failures. Each text gets its own empty database, since another text may need the same table with
 * different columns.
 */
#include <iostream>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include "JetTestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "support/SqlCorpus.h"

// Every SQL text of the program, translated and prepared against tables made from the names the text
// uses.
namespace {

using vesk::db::quoteIdentifier;
using namespace vesk::db;

// Tables with the columns the text refers to. An unqualified column goes to the first table, unless
// the text names it with a table elsewhere.
QString createTables(JetTestDatabase& db, const QString& jetSql, const jet::TranslatedStatement& translated)
{
    const jet::StatementNames names = jet::referencedNames(jetSql);
    QHash<QString, QString> schemaOfFile;
    for (const jet::AttachedFile& file : translated.attachedFiles) {
        // The translated SQL writes a table of another file with a schema name, so an empty
        // in-memory database is attached under that name.
        db.exec(QStringLiteral("ATTACH ':memory:' AS ") + file.schema);
        schemaOfFile.insert(file.path, file.schema);
    }
    struct Table {
        QString name;
        QString schema;
        QStringList columns;
    };
    std::vector<Table> tables;
    QHash<QString, size_t> tableOfInstance;
    for (const jet::TableReference& reference : names.tables) {
        // Starting at tables.size() means not found. A table used under two aliases is created
        // once, and both instances point at it.
        size_t index = tables.size();
        for (size_t i = 0; i < tables.size(); ++i) {
            if (tables[i].name.compare(reference.table, Qt::CaseInsensitive) == 0)
                index = i;
        }
        if (index == tables.size())
            tables.push_back({reference.table, schemaOfFile.value(reference.file), {}});
        tableOfInstance.insert(reference.instance.toCaseFolded(), index);
    }
    // An INSERT's target comes last and is not in the scope of its SELECT.
    const bool insert = jetSql.trimmed().startsWith(u"INSERT", Qt::CaseInsensitive);
    // For other statements the index lies past the last table and matches none.
    const size_t insertTarget = insert ? tables.size() - 1 : tables.size();
    // In "SELECT B.x FROM A, B WHERE x = 1" the name x is known to be B's. Giving it to A as well
    // would make the bare x ambiguous to SQLite.
    QSet<QString> qualified;
    for (const jet::ColumnReference& column : names.columns) {
        const auto found = tableOfInstance.constFind(column.instance.toCaseFolded());
        if (!column.instance.isEmpty() && found != tableOfInstance.constEnd() && *found != insertTarget)
            qualified.insert(column.column.toCaseFolded());
    }
    const auto addColumn = [&](size_t table, const QString& column) {
        // SQLite refuses two columns that differ in case alone.
        for (const QString& existing : tables[table].columns) {
            if (existing.compare(column, Qt::CaseInsensitive) == 0)
                return;
        }
        tables[table].columns << column;
    };
    for (const jet::ColumnReference& column : names.columns) {
        const auto found = tableOfInstance.constFind(column.instance.toCaseFolded());
        if (!column.instance.isEmpty() && found != tableOfInstance.constEnd())
            addColumn(*found, column.column);
        else if (column.instance.isEmpty() && !tables.empty() &&
                 !qualified.contains(column.column.toCaseFolded()))
            addColumn(0, column.column);
    }
    QString errors;
    for (size_t i = 0; i < tables.size(); ++i) {
        const Table& table = tables[i];
        QStringList columns;
        for (const QString& column : table.columns)
            columns << quoteIdentifier(column);
        // "INSERT INTO t SELECT s.* ..." fills t by position: give t as many columns as the SELECT has.
        if (i == insertTarget && columns.isEmpty()) {
            // The SELECT can be examined by itself because its tables stand before the target and
            // exist by now. The + 1 skips the leading space of the match.
            const qsizetype select = translated.sql.indexOf(QStringLiteral(" SELECT "));
            const int count = select < 0 ? 0 : db.columnCount(translated.sql.mid(select + 1));
            for (int c = 1; c <= count; ++c)
                columns << QStringLiteral("[Column%1]").arg(c);
        }
        // SQLite cannot create a table without columns.
        if (columns.isEmpty())
            columns << QStringLiteral("[Placeholder]");
        const QString name =
            (table.schema.isEmpty() ? QString() : table.schema + u'.') + quoteIdentifier(table.name);
        const QString create = QStringLiteral("CREATE TABLE ") + name + u'(' + columns.join(u", ") + u')';
        // Asked before exec, because afterwards the same CREATE would fail on the table that now
        // exists.
        errors += db.prepareError(create);
        db.exec(create);
    }
    return errors;
}

TEST(JetCorpus, EveryProgramTextPrepares)
{
    const std::vector<CorpusText> texts = programSqlTexts();
    // The exact count catches a corpus that was loaded in part, which could otherwise pass
    // unnoticed.
    ASSERT_EQ(texts.size(), 410u);

    int prepared = 0;
    QStringList failures;
    for (const CorpusText& corpusText : texts) {
        const int lineNumber = corpusText.line;
        const QString& text = corpusText.jetSql;
        QString problem;
        // Declared outside the try block so that the report can show the SQLite text even when a
        // later step throws.
        QString sql;
        try {
            const jet::TranslatedStatement translated = jet::translateStatementWithFiles(text);
            sql = translated.sql;
            JetTestDatabase db;
            problem = createTables(db, text, translated);
            if (problem.isEmpty())
                problem = db.prepareError(sql);
        } catch (const DbError& error) {
            problem = QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
        }
        if (problem.isEmpty()) {
            ++prepared;
        } else {
            // The three texts go in with one arg call, so a percent sign followed by a digit
            // inside the SQL stays as it is.
            failures << QStringLiteral("line %1: %2\n  Jet:    %3\n  SQLite: %4")
                            .arg(lineNumber)
                            .arg(problem, text, sql);
        }
    }
    std::cout << "Jet SQL texts prepared: " << prepared << " of " << texts.size() << "\n";
    for (const QString& failure : failures)
        std::cout << failure.toStdString() << "\n";
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts failed to prepare";
}

} // namespace
