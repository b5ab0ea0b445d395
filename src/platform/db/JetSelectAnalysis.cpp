/*
 * Takes a plain SELECT apart into its tables, join keys, items and clauses. The text is parsed
 * once; tables and join keys come straight from the syntax tree, while the SQL texts all come from
 * one SqliteWriter with the select's scope open. A statement of another shape and a DbError on the
 * way both end in an empty result, so the caller cannot tell them apart.
 */
#include "platform/db/DbError.h"
#include "platform/db/JetParser.h"
#include "platform/db/JetSql.h"
#include "platform/db/JetSqliteWriter.h"

namespace vesk::db::jet {

namespace {

// Flattens a join tree from left to right, giving each table the join that brings it in. The left
// operand inherits the join from outside: "(A LEFT JOIN B) INNER JOIN C" yields A First, B Left, C
// Inner.
void collectTables(const SourcePtr& source, FromTable::Join join, std::vector<FromTable>& tables)
{
    if (source->kind == Source::Kind::Join) {
        collectTables(source->left, join, tables);
        // Indexed by the numeric value of source->join, so the order here must match that enum.
        static constexpr FromTable::Join kinds[] = {FromTable::Join::Inner, FromTable::Join::Left,
                                                    FromTable::Join::Right};
        collectTables(source->right, kinds[int(source->join)], tables);
        return;
    }
    FromTable table;
    table.table = source->kind == Source::Kind::Table ? source->table : QString();
    table.instance = source->instance();
    table.join = join;
    tables.push_back(std::move(table));
}

// Descends through And only: an equality under Or is not required of every row, so it gives no
// key.
void collectKeys(const ExprPtr& condition, std::vector<JoinKey>& keys)
{
    if (condition->kind != ExprKind::Binary)
        return;
    if (condition->op == Op::And) {
        collectKeys(condition->args[0], keys);
        collectKeys(condition->args[1], keys);
        return;
    }
    const Expr& left = *condition->args[0];
    const Expr& right = *condition->args[1];
    // Both sides need a qualifier, since a bare name does not tell its instance, and two columns
    // of one instance join nothing.
    if (condition->op == Op::Equal && left.kind == ExprKind::Column && right.kind == ExprKind::Column &&
        !left.qualifier.isEmpty() && !right.qualifier.isEmpty() &&
        left.qualifier.compare(right.qualifier, Qt::CaseInsensitive) != 0) {
        keys.push_back({left.qualifier, left.name, right.qualifier, right.name});
    }
}

void collectJoinKeys(const SourcePtr& source, std::vector<JoinKey>& keys)
{
    if (source->kind != Source::Kind::Join)
        return;
    collectJoinKeys(source->left, keys);
    collectJoinKeys(source->right, keys);
    collectKeys(source->on, keys);
}

} // namespace

std::optional<SelectStatement> analyzeSelect(QStringView jetSql, const Schema* schema)
{
    try {
        const Statement statement = parseStatement(jetSql);
        if (statement.kind != Statement::Kind::Select)
            return std::nullopt;
        const Select& s = *statement.select;
        if (s.unionWith || !s.intoTable.isEmpty())
            return std::nullopt;

        SqliteWriter writer(schema);
        // Must stay alive until the last writer call below.
        const SqliteWriter::Scope scope(writer, s);
        SelectStatement result;
        result.distinct = s.distinct;
        result.distinctRow = s.distinctRow;
        result.top = s.top.value_or(-1);
        result.aggregate = !s.groupBy.empty() || s.having;

        // Later entries of a comma list count as inner joins: "FROM A, B" gives A First and B
        // Inner.
        for (size_t i = 0; i < s.from.size(); ++i)
            collectTables(s.from[i], i == 0 ? FromTable::Join::First : FromTable::Join::Inner, result.tables);
        for (const SourcePtr& source : s.from)
            collectJoinKeys(source, result.joinKeys);

        int unnamed = 0;
        for (const ResultColumn& item : s.items) {
            SelectItem out;
            const bool allColumns = item.expr->kind == ExprKind::Star && item.expr->qualifier.isEmpty();
            // Only the bare star depends on the whole FROM; "A.*" names its instance and is
            // written like other items.
            out.expression = allColumns ? writer.allColumns(s.from) : writer.value(*item.expr);
            out.name = outputName(item, unnamed);
            if (item.expr->kind == ExprKind::Column || item.expr->kind == ExprKind::Star) {
                out.instance = item.expr->qualifier;
                // With one table a bare column can only be its own, so "SELECT Price FROM Items"
                // gets the instance Items; with several it stays empty.
                if (out.instance.isEmpty() && result.tables.size() == 1 &&
                    item.expr->kind == ExprKind::Column)
                    out.instance = result.tables.front().instance;
                out.column = item.expr->name;
                out.star = item.expr->kind == ExprKind::Star;
            }
            // A star may cover many columns, so it has no single type.
            if (!out.star)
                out.type = fieldTypeOf(writer.typeOf(*item.expr));
            // Adds to the GROUP BY and HAVING test above: "SELECT Count(*) FROM Items" has neither
            // and is still an aggregate.
            result.aggregate = result.aggregate || containsAggregate(item.expr);
            result.items.push_back(std::move(out));
        }

        result.from = writer.sources(s.from);
        if (s.where)
            result.where = writer.condition(*s.where);
        result.groupBy = writer.groupKeys(s.groupBy);
        if (s.having)
            result.having = writer.condition(*s.having);
        result.orderBy = writer.orderKeys(s.orderBy);
        return result;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

} // namespace vesk::db::jet
