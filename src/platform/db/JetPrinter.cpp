/*
 * Turns a parsed statement or expression tree back into Jet SQL text. printStatement chooses the
 * layout by statement kind, and the helpers for sources, selects and expressions call one another
 * recursively, since a subquery can sit in a FROM clause or inside an expression. Each returns its
 * piece of text and leaves the tree unchanged, so there is no shared state. Operator expressions
 * carry their own parentheses, which keeps the tree's grouping without any precedence rules. Child
 * pointers are followed without a check wherever the node's kind implies them, so the tree must be
 * complete.
 */
#include "platform/db/JetPrinter.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

namespace vesk::db::jet {

namespace {

// Declared early because source() prints subqueries through it, while select() itself reaches
// source() through sources().
QString select(const Select& s);

QString operatorText(Op op)
{
    // Indexed by the numeric value of Op, so the order here must match the enum exactly and a new
    // operator needs its text at the same position. "-" and "+" appear twice: at 0 and 1 for one
    // pair of values, and again at 19 and 20 for another. "Not " carries its own space because the
    // unary case adds none.
    static const char16_t* const texts[] = {u"+",   u"-",   u"*",   u"/",  u"\\", u"Mod", u"^",   u"&",
                                            u"=",   u"<>",  u"<",   u"<=", u">",  u">=",  u"And", u"Or",
                                            u"Xor", u"Eqv", u"Imp", u"-",  u"+",  u"Not "};
    return QString::fromUtf16(texts[int(op)]);
}

QString column(const QString& qualifier, const QString& name)
{
    // The two parts are quoted separately so that the dot stays a separator and does not become
    // part of one quoted name.
    return qualifier.isEmpty() ? quoteIdentifier(name)
                               : quoteIdentifier(qualifier) + u'.' + quoteIdentifier(name);
}

// Starts at index from, which lets In skip its tested operand in args[0]. Nothing left to print
// gives an empty string.
QString expressions(const std::vector<ExprPtr>& list, size_t from = 0)
{
    QStringList parts;
    for (size_t i = from; i < list.size(); ++i)
        parts << printExpression(*list[i]);
    return parts.join(QStringLiteral(", "));
}

QString tableName(const QString& table, const QString& file)
{
    // The file goes in as a text literal, not as an identifier, hence the different quoting.
    return file.isEmpty() ? quoteIdentifier(table)
                          : quoteIdentifier(table) + QStringLiteral(" IN ") + quoteText(file);
}

QString source(const Source& s)
{
    switch (s.kind) {
    case Source::Kind::Table:
        return tableName(s.table, s.file) +
               (s.alias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteIdentifier(s.alias));
    case Source::Kind::Subquery:
        return u'(' + select(*s.subquery) + QStringLiteral(") AS ") + quoteIdentifier(s.alias);
    case Source::Kind::Join: {
        // Indexed by the join kind, so the order inner, left, right must match the enum.
        static const QString joins[] = {QStringLiteral(" INNER JOIN "), QStringLiteral(" LEFT JOIN "),
                                        QStringLiteral(" RIGHT JOIN ")};
        // Jet wants every nested join in parentheses.
        const auto operand = [](const Source& side) {
            return side.kind == Source::Kind::Join ? u'(' + source(side) + u')' : source(side);
        };
        // Only the operands get parentheses, never the outermost join: a join of a and b,
        // left-joined to c, prints as (a INNER JOIN b ON ...) LEFT JOIN c ON ....
        return operand(*s.left) + joins[int(s.join)] + operand(*s.right) + QStringLiteral(" ON ") +
               printExpression(*s.on);
    }
    }
    return {};
}

QString sources(const std::vector<SourcePtr>& list)
{
    QStringList parts;
    for (const SourcePtr& s : list)
        parts << source(*s);
    return parts.join(QStringLiteral(", "));
}

QString select(const Select& s)
{
    QString sql;
    // A union is a linked chain of selects, printed in a loop from the head s to the last part.
    for (const Select* part = &s; part; part = part->unionWith.get()) {
        sql += QStringLiteral("SELECT ");
        if (part->distinct)
            sql += QStringLiteral("DISTINCT ");
        if (part->distinctRow)
            sql += QStringLiteral("DISTINCTROW ");
        // TOP is taken from the head of the chain only, as is ORDER BY below.
        if (part == &s && s.top)
            sql += QStringLiteral("TOP %1 ").arg(*s.top);
        QStringList items;
        for (const ResultColumn& item : part->items) {
            items << printExpression(*item.expr) +
                         (item.alias.isEmpty() ? QString()
                                               : QStringLiteral(" AS ") + quoteIdentifier(item.alias));
        }
        sql += items.join(QStringLiteral(", "));
        if (!part->intoTable.isEmpty())
            sql += QStringLiteral(" INTO ") + tableName(part->intoTable, part->intoFile);
        if (!part->from.empty())
            sql += QStringLiteral(" FROM ") + sources(part->from);
        if (part->where)
            sql += QStringLiteral(" WHERE ") + printExpression(*part->where);
        if (!part->groupBy.empty())
            sql += QStringLiteral(" GROUP BY ") + expressions(part->groupBy);
        if (part->having)
            sql += QStringLiteral(" HAVING ") + printExpression(*part->having);
        // unionAll belongs to the part before the keyword and describes its link to the next one.
        if (part->unionWith)
            sql += part->unionAll ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
    }
    // Printed once, after the last part, because in a union the ordering applies to the combined
    // result.
    if (!s.orderBy.empty()) {
        QStringList keys;
        for (const OrderItem& item : s.orderBy)
            keys << printExpression(*item.expr) + (item.descending ? QStringLiteral(" DESC") : QString());
        sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    }
    return sql;
}

} // namespace

// Operators are wrapped in parentheses at every level, so a product whose left operand is the sum
// of 1 and 2 and whose right operand is 3 prints as ((1 + 2) * 3). Leaves such as numbers and
// columns get none.
QString printExpression(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        // The stored text is passed through without a numeric conversion, so no digits are lost or
        // reformatted here.
        return e.text;
    case ExprKind::Text:
        return quoteText(e.text);
    case ExprKind::Date:
        return u'#' + e.source + u'#';
    case ExprKind::Null:
        return QStringLiteral("Null");
    case ExprKind::Boolean:
        return e.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case ExprKind::Parameter:
        // Parameters print without a name or number, so only their order in the text tells them
        // apart.
        return QStringLiteral("?");
    case ExprKind::Column:
        return column(e.qualifier, e.name);
    case ExprKind::Star:
        return e.qualifier.isEmpty() ? QStringLiteral("*")
                                     : quoteIdentifier(e.qualifier) + QStringLiteral(".*");
    case ExprKind::Unary:
        return u'(' + operatorText(e.op) + printExpression(*e.args[0]) + u')';
    case ExprKind::Binary:
        return u'(' + printExpression(*e.args[0]) + u' ' + operatorText(e.op) + u' ' +
               printExpression(*e.args[1]) + u')';
    case ExprKind::Like:
        return u'(' + printExpression(*e.args[0]) +
               (e.negated ? QStringLiteral(" Not Like ") : QStringLiteral(" Like ")) +
               printExpression(*e.args[1]) + u')';
    case ExprKind::Between:
        // The outer parentheses keep the And between the two bounds apart from a logical And
        // around the expression.
        return u'(' + printExpression(*e.args[0]) +
               (e.negated ? QStringLiteral(" Not Between ") : QStringLiteral(" Between ")) +
               printExpression(*e.args[1]) + QStringLiteral(" And ") + printExpression(*e.args[2]) + u')';
    case ExprKind::In:
        // A subquery takes the place of the value list when present. The final "))" closes both
        // the list and the whole expression.
        return u'(' + printExpression(*e.args[0]) +
               (e.negated ? QStringLiteral(" Not In (") : QStringLiteral(" In (")) +
               (e.subquery ? select(*e.subquery) : expressions(e.args, 1)) + QStringLiteral("))");
    case ExprKind::IsNull:
        return u'(' + printExpression(*e.args[0]) +
               (e.negated ? QStringLiteral(" Is Not Null)") : QStringLiteral(" Is Null)"));
    case ExprKind::Call:
        // The function name is written without identifier quoting. The star flag covers calls such
        // as Count(*) and overrides the arguments.
        return e.name + u'(' + (e.star ? QStringLiteral("*") : expressions(e.args)) + u')';
    case ExprKind::Subquery:
        return u'(' + select(*e.subquery) + u')';
    case ExprKind::Exists:
        return QStringLiteral("Exists (") + select(*e.subquery) + u')';
    case ExprKind::Implied:
        // Prints as nothing, so a >= comparison with this on the left and 0 on the right becomes
        // "( >= 0)".
        return {};
    }
    return {};
}

// The member matching the kind must be set, since it is dereferenced directly. The result has no
// trailing semicolon.
QString printStatement(const Statement& statement)
{
    switch (statement.kind) {
    case Statement::Kind::Select:
        return select(*statement.select);
    case Statement::Kind::Insert: {
        const Insert& insert = *statement.insert;
        QString sql = QStringLiteral("INSERT INTO ") + tableName(insert.table, insert.file);
        // Without named columns the whole list is left out, as empty parentheses would not be
        // valid SQL.
        if (!insert.columns.empty()) {
            QStringList columns;
            for (const QString& c : insert.columns)
                columns << quoteIdentifier(c);
            sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
        }
        // A select as the row source wins over values, which are printed only when there is none.
        if (insert.select)
            return sql + u' ' + select(*insert.select);
        return sql + QStringLiteral(" VALUES (") + expressions(insert.values) + u')';
    }
    case Statement::Kind::Update: {
        const Update& update = *statement.update;
        QStringList assignments;
        // The target goes through printExpression too, so a column keeps its qualifier, which
        // matters when several tables are updated through a join.
        for (const Assignment& a : update.assignments)
            assignments << printExpression(*a.column) + QStringLiteral(" = ") + printExpression(*a.value);
        QString sql =
            QStringLiteral("UPDATE ") + (update.distinctRow ? QStringLiteral("DISTINCTROW ") : QString()) +
            sources(update.tables) + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
        if (update.where)
            sql += QStringLiteral(" WHERE ") + printExpression(*update.where);
        return sql;
    }
    case Statement::Kind::Delete: {
        const Delete& deletion = *statement.deletion;
        QString sql = QStringLiteral("DELETE ");
        // The first target is written as name.* with a trailing space to separate it from FROM.
        // With no targets the text reads simply DELETE FROM.
        if (!deletion.targets.empty())
            sql += quoteIdentifier(deletion.targets.front()) + QStringLiteral(".* ");
        sql += QStringLiteral("FROM ") + sources(deletion.from);
        if (deletion.where)
            sql += QStringLiteral(" WHERE ") + printExpression(*deletion.where);
        return sql;
    }
    }
    return {};
}

} // namespace vesk::db::jet
