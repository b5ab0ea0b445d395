#include "platform/db/JetSql.h"

#include <QHash>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetParser.h"
#include "platform/db/JetSqliteWriter.h"

namespace vesk::db::jet {

namespace {

// Texts with appended values make many distinct keys; past this size the cache starts over rather
// than growing without bound. Each thread keeps its own, so no lock is needed.
constexpr qsizetype CacheLimit = 4096;

// Errors raised while writing do not know the text; add it for the log.
[[noreturn]] void rethrowWithText(const DbError& error, QStringView jetSql)
{
    if (!error.statement().isEmpty())
        throw error;
    throw DbError(error.number(), error.description(), jetSql.toString());
}

// The translation of `jetSql` from the cache, else made by `translate` and kept.
template <class T, class Translate>
T cached(QHash<QString, T>& cache, QStringView jetSql, const Translate& translate)
{
    const QString key = jetSql.toString();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    T result;
    try {
        result = translate();
    } catch (const DbError& error) {
        rethrowWithText(error, jetSql);
    }
    if (cache.size() >= CacheLimit)
        cache.clear();
    cache.insert(key, result);
    return result;
}

} // namespace

namespace {

TranslatedStatement translate(QStringView jetSql, const Schema* schema)
{
    SqliteWriter writer(schema);
    const Statement statement = parseStatement(jetSql);
    TranslatedStatement result;
    result.sql = writer.statement(statement);
    result.attachedFiles = writer.attachedFiles();
    if (statement.kind == Statement::Kind::Select && statement.select->intoTable.isEmpty())
        result.columns = writer.resultColumns(*statement.select);
    return result;
}

} // namespace

TranslatedStatement translateStatementWithFiles(QStringView jetSql)
{
    thread_local QHash<QString, TranslatedStatement> cache;
    return cached(cache, jetSql, [jetSql] { return translate(jetSql, nullptr); });
}

TranslatedStatement translateStatement(QStringView jetSql, const Schema& schema)
{
    try {
        return translate(jetSql, &schema);
    } catch (const DbError& error) {
        rethrowWithText(error, jetSql);
    }
}

QString translateStatement(QStringView jetSql)
{
    return translateStatementWithFiles(jetSql).sql;
}

QString translateExpression(QStringView jetExpression)
{
    thread_local QHash<QString, QString> cache;
    return cached(cache, jetExpression,
                  [jetExpression] { return SqliteWriter().condition(*parseExpression(jetExpression)); });
}

QString translateExpression(QStringView jetExpression, const Schema& schema, const QStringList& tables)
{
    try {
        SqliteWriter writer(&schema);
        const SqliteWriter::Scope scope(writer, tables);
        return writer.condition(*parseExpression(jetExpression));
    } catch (const DbError& error) {
        rethrowWithText(error, jetExpression);
    }
}

QString translateValidationRule(QStringView rule, QStringView fieldName)
{
    try {
        return SqliteWriter(quoteIdentifier(fieldName)).condition(*parseValidationRule(rule));
    } catch (const DbError& error) {
        rethrowWithText(error, rule);
    }
}

// Defaults go into the schema, so they use SQLite's own functions only: the file stays readable by
// connections that never registered ours.
QString translateDefaultValue(QStringView defaultValue)
{
    QStringView text = defaultValue.trimmed();
    if (text.startsWith(u'='))
        text = text.mid(1).trimmed();
    try {
        const ExprPtr e = parseExpression(text);
        if (e->kind == ExprKind::Call && e->args.empty()) {
            if (e->name.compare(u"Now", Qt::CaseInsensitive) == 0)
                return QStringLiteral("(datetime('now', 'localtime'))");
            if (e->name.compare(u"Date", Qt::CaseInsensitive) == 0)
                return QStringLiteral("(date('now', 'localtime') || ' 00:00:00')");
            if (e->name.compare(u"Time", Qt::CaseInsensitive) == 0)
                return QStringLiteral("('1899-12-30 ' || time('now', 'localtime'))");
        }
        // A bare word as a default ("D", "Food") stands for that text, as the upgrade sets it.
        if (e->kind == ExprKind::Column && e->qualifier.isEmpty())
            return quoteText(e->name);
        const bool negativeNumber =
            e->kind == ExprKind::Unary && e->op == Op::Negate && e->args[0]->kind == ExprKind::Number;
        const QString sql = SqliteWriter().value(*e);
        switch (e->kind) {
        case ExprKind::Number:
        case ExprKind::Text:
        case ExprKind::Date:
        case ExprKind::Null:
        case ExprKind::Boolean:
            return sql;
        default:
            return negativeNumber ? u'-' + e->args[0]->text : u'(' + sql + u')';
        }
    } catch (const DbError& error) {
        rethrowWithText(error, defaultValue);
    }
}

QString quoteText(QStringView text)
{
    QString quoted = text.toString();
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace vesk::db::jet

namespace vesk::db {

QString quoteIdentifier(QStringView name)
{
    if (!name.contains(u']'))
        return u'[' + name.toString() + u']';
    QString quoted = name.toString();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace vesk::db
