/*
 * Rewrites a Jet SELECT or UPDATE so that stored queries named in its FROM give way to the sources
 * they read from. The text is parsed, chooseQueries lists in m_inlined the queries that can be
 * merged, and the rewriting methods then replace sources, names and conditions by that list before
 * the result is printed as text again. The choice has to come first, since the later steps look
 * names up in m_inlined. A stored query's own text goes through a nested Flattener one level
 * deeper. If nothing can be merged or a step gives up, the text comes back unchanged.
 */
#include <QSet>

#include "platform/db/DbError.h"
#include "platform/db/JetParser.h"
#include "platform/db/JetPrinter.h"
#include "platform/db/JetSql.h"
#include "platform/db/JetSqliteWriter.h"

namespace vesk::db::jet {

namespace {

using Lookup = std::function<std::optional<QString>(const QString& name)>;

// Stored queries that name stored queries are flattened inside out; a query that names itself,
// directly or not, stops here.
constexpr int MaxDepth = 16;

// Jet names ignore case. The sets below hold case-folded names for the same reason.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

ExprPtr makeExpr(Expr e)
{
    return std::make_shared<const Expr>(std::move(e));
}

// A rewrite that meets a reference it cannot resolve gives up on the whole text.
struct CannotFlatten {};

// A stored query that is being replaced by its own FROM.
struct Inlined {
    // The alias if the outer text gives one, else the query's name, as Source::instance has it.
    QString instance; // the name the outer text uses for it
    SelectPtr select;
    std::vector<ResultColumn> outputs; // its items, each named as its column comes out
};

// Serves one text only: m_inlined is filled during flatten and never cleared, so a nested query
// needs an object of its own.
class Flattener {
public:
    Flattener(const Lookup& lookup, int depth) : m_lookup(lookup), m_depth(depth) {}

    // Does not let a parse error out: text that cannot be parsed is returned as it came, and so
    // are inserts and deletes.
    QString flatten(QStringView jetSql)
    {
        try {
            const Statement statement = parseStatement(jetSql);
            if (statement.kind == Statement::Kind::Select) {
                if (auto flat = flattenSelect(*statement.select)) {
                    Statement result;
                    result.select = std::make_shared<const Select>(std::move(*flat));
                    return printStatement(result);
                }
            } else if (statement.kind == Statement::Kind::Update) {
                if (auto flat = flattenUpdate(*statement.update)) {
                    Statement result;
                    result.kind = Statement::Kind::Update;
                    result.update = std::make_shared<const Update>(std::move(*flat));
                    return printStatement(result);
                }
            }
        } catch (const DbError&) {
        } catch (const CannotFlatten&) {
        }
        return jetSql.toString();
    }

private:
    // --- finding the queries to inline

    // A query's own SELECT, already flattened, when it is plain enough to inline.
    SelectPtr plainQuery(const Source& source)
    {
        // The lookup takes a bare name, so a table with an IN 'file' clause is left alone. An
        // empty lookup function is caught here too, since calling it would throw. At depth 16
        // names are no longer looked up, which ends a query that refers to itself.
        if (source.kind != Source::Kind::Table || !source.file.isEmpty() || m_depth >= MaxDepth || !m_lookup)
            return nullptr;
        const std::optional<QString> sql = m_lookup(source.table);
        if (!sql)
            return nullptr;
        const QString flat = Flattener(m_lookup, m_depth + 1).flatten(*sql);
        Statement statement;
        try {
            // A stored query that does not parse is only passed over. Without this catch the error
            // would reach the outer flatten and stop the other queries from being merged as well.
            statement = parseStatement(flat);
        } catch (const DbError&) {
            return nullptr;
        }
        if (statement.kind != Statement::Kind::Select)
            return nullptr;
        const Select& s = *statement.select;
        // These clauses act on the query's rows as a whole, and merging would apply them to the
        // outer rows or lose them. TOP 5, for one, must pick its rows before the outer WHERE
        // filters. Exactly one FROM element is required because rewriteSource puts a single source
        // in the query's place.
        if (s.distinct || s.top || s.unionWith || !s.intoTable.isEmpty() || !s.groupBy.empty() || s.having ||
            s.from.size() != 1)
            return nullptr;
        // An aggregate makes one row out of many even without GROUP BY, so such a query cannot
        // become plain columns of the outer text.
        for (const ResultColumn& item : s.items) {
            if (containsAggregate(item.expr))
                return nullptr;
        }
        return statement.select;
    }

    // Marks the instances that stand where an outer join may give Null rows.
    static void nullableInstances(const Source& s, bool nullable, QSet<QString>& result)
    {
        if (s.kind != Source::Kind::Join) {
            if (nullable)
                result.insert(s.instance().toCaseFolded());
            return;
        }
        // The mark is passed down, so an instance deep inside a join inherits it. In "a LEFT JOIN
        // (b INNER JOIN c)", b and c are marked and a is not.
        nullableInstances(*s.left, nullable || s.join == JoinKind::Right, result);
        nullableInstances(*s.right, nullable || s.join == JoinKind::Left, result);
    }

    // Chooses the queries of a FROM clause to inline; false when there is none.
    bool chooseQueries(const std::vector<SourcePtr>& from)
    {
        const std::vector<const Source*> outer = instancesOf(from);
        QSet<QString> nullable;
        for (const SourcePtr& s : from)
            nullableInstances(*s, false, nullable);
        // Instance names in use in the rewritten FROM. It starts with the outer ones and grows
        // with each query merged, so that no two sources end up under one name.
        QSet<QString> taken;
        for (const Source* s : outer)
            taken.insert(s->instance().toCaseFolded());
        for (const Source* s : outer) {
            const SelectPtr query = plainQuery(*s);
            if (!query)
                continue;
            // The query's condition would move to the outer WHERE, where it would also test the
            // Null rows of the join and drop them. In "a LEFT JOIN q" with q filtered by x > 1,
            // rows of a without a match would vanish.
            if (query->where && nullable.contains(s->instance().toCaseFolded()))
                continue;
            const std::vector<const Source*> inner = instancesOf(query->from);
            bool clash = false;
            // The query's own instance name is no clash, because that instance leaves the FROM
            // when its source comes in. If q1 and q2 both read from t, q1 is merged and adds t to
            // the names, and q2 then clashes and stays a stored query.
            for (const Source* i : inner)
                clash = clash || (taken.contains(i->instance().toCaseFolded()) &&
                                  !sameName(i->instance(), s->instance()));
            if (clash)
                continue;
            for (const Source* i : inner)
                taken.insert(i->instance().toCaseFolded());
            Inlined inlined;
            inlined.instance = s->instance();
            inlined.select = query;
            int unnamed = 0;
            for (const ResultColumn& item : query->items) {
                ResultColumn output = item;
                // The name is fixed now, while the item is still in its own query, because the
                // outer text refers to the column by it.
                output.alias = outputName(item, unnamed);
                inlined.outputs.push_back(std::move(output));
            }
            m_inlined.push_back(std::move(inlined));
        }
        return !m_inlined.empty();
    }

    const Inlined* inlinedAs(const QString& instance) const
    {
        for (const Inlined& q : m_inlined) {
            if (sameName(q.instance, instance))
                return &q;
        }
        return nullptr;
    }

    // --- rewriting

    SourcePtr rewriteSource(const SourcePtr& s)
    {
        if (s->kind == Source::Kind::Table) {
            // Matched by instance and not by table name, so the same query used under two aliases
            // is judged separately for each.
            if (const Inlined* q = inlinedAs(s->instance()))
                return q->select->from.front();
            return s;
        }
        // A subquery stays whole, as its inner names belong to its own FROM.
        if (s->kind == Source::Kind::Subquery)
            return s;
        // Parsed nodes are shared and constant, so the join is copied before its sides and its
        // condition are changed.
        auto join = std::make_shared<Source>(*s);
        join->left = rewriteSource(s->left);
        join->right = rewriteSource(s->right);
        join->on = rewrite(s->on);
        return join;
    }

    // The item a query puts out under `name`, stars left out; nullptr when none does.
    static ExprPtr namedOutput(const Inlined& q, const QString& name)
    {
        for (const ResultColumn& item : q.outputs) {
            if (item.expr->kind != ExprKind::Star && sameName(item.alias, name))
                return item.expr;
        }
        return nullptr;
    }

    // The expression behind a query's output name; for a name that only a star item provides, the
    // column of that star's table.
    static ExprPtr output(const Inlined& q, const QString& name)
    {
        // A named item goes before a star. For q as "SELECT *, a + b AS c FROM t", q.c becomes a +
        // b and q.x becomes t.x.
        if (ExprPtr named = namedOutput(q, name))
            return named;
        const ResultColumn* star = nullptr;
        for (const ResultColumn& item : q.outputs) {
            if (item.expr->kind == ExprKind::Star) {
                // With two stars there is no telling which table provides the name, so the whole
                // rewrite is given up.
                if (star)
                    throw CannotFlatten();
                star = &item;
            }
        }
        if (!star)
            throw CannotFlatten();
        Expr column;
        column.kind = ExprKind::Column;
        column.qualifier = star->expr->qualifier;
        if (column.qualifier.isEmpty()) {
            const std::vector<const Source*> inner = instancesOf(q.select->from);
            // A bare star over a join leaves the same doubt. With one source, that source's
            // instance becomes the qualifier.
            if (inner.size() != 1)
                throw CannotFlatten();
            column.qualifier = inner.front()->instance();
        }
        column.name = name;
        return makeExpr(std::move(column));
    }

    // An unqualified name that a query puts out; nullptr when none does.
    ExprPtr unqualifiedOutput(const QString& name) const
    {
        for (const Inlined& q : m_inlined) {
            if (ExprPtr named = namedOutput(q, name))
                return named;
        }
        return nullptr;
    }

    // Replaces references to merged queries throughout an expression. A replacement is not
    // rewritten again, since it is already in terms of the query's own sources. A null expression,
    // such as a missing WHERE, comes back as null.
    ExprPtr rewrite(const ExprPtr& e)
    {
        if (!e)
            return e;
        if (e->kind == ExprKind::Column) {
            if (e->qualifier.isEmpty()) {
                const ExprPtr replacement = unqualifiedOutput(e->name);
                return replacement ? replacement : e;
            }
            if (const Inlined* q = inlinedAs(e->qualifier))
                return output(*q, e->name);
            return e;
        }
        // A star within an expression stands for no single output, so there is nothing to put in
        // its place. Stars that are select items are handled by rewriteItem and do not get here.
        if (e->kind == ExprKind::Star && !e->qualifier.isEmpty() && inlinedAs(e->qualifier))
            throw CannotFlatten();
        bool changed = false;
        std::vector<ExprPtr> args;
        for (const ExprPtr& arg : e->args) {
            args.push_back(rewrite(arg));
            // Compares pointers: an argument that needed no change is the same node, and a tree
            // without changes is returned as it is and not copied.
            changed = changed || args.back() != arg;
        }
        if (!changed)
            return e;
        Expr copy = *e;
        copy.args = std::move(args);
        return makeExpr(std::move(copy));
    }

    // A query's items where the outer text selected "q.*".
    static void appendOutputs(const Inlined& q, std::vector<ResultColumn>& items)
    {
        for (const ResultColumn& output : q.outputs) {
            ResultColumn item = output;
            // A star can take no alias, and a column that already comes out under its own name
            // needs none: t.a stays t.a and does not become t.a AS a.
            if (item.expr->kind == ExprKind::Star ||
                (item.expr->kind == ExprKind::Column && sameName(item.expr->name, item.alias)))
                item.alias.clear();
            items.push_back(std::move(item));
        }
    }

    // Adds to items what one outer item turns into, which may be several columns for a star. It
    // takes the original FROM, as the rewritten one no longer holds the merged instances.
    void rewriteItem(const ResultColumn& item, const std::vector<SourcePtr>& from,
                     std::vector<ResultColumn>& items)
    {
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Star) {
            if (!e.qualifier.isEmpty()) {
                if (const Inlined* q = inlinedAs(e.qualifier))
                    appendOutputs(*q, items);
                else
                    items.push_back(item);
                return;
            }
            // "*" over inlined queries would take every column of their tables: name them instead.
            for (const Source* s : instancesOf(from)) {
                if (const Inlined* q = inlinedAs(s->instance())) {
                    appendOutputs(*q, items);
                } else {
                    // A source that was not merged keeps all its columns through a star of its
                    // own, in the order of the FROM.
                    Expr star;
                    star.kind = ExprKind::Star;
                    star.qualifier = s->instance();
                    items.push_back({makeExpr(std::move(star)), {}});
                }
            }
            return;
        }
        ResultColumn out;
        out.expr = rewrite(item.expr);
        out.alias = item.alias;
        // A column keeps the name it came out under.
        if (out.alias.isEmpty() && e.kind == ExprKind::Column &&
            !(out.expr->kind == ExprKind::Column && sameName(out.expr->name, e.name)))
            out.alias = e.name;
        items.push_back(std::move(out));
    }

    // Expects the outer condition already rewritten; the queries' own conditions are joined to it
    // as they are. For q1 and q2 the result is q2's condition And (q1's condition And the outer
    // one). Without an outer condition the first query's takes its place, and with none at all the
    // result is null.
    ExprPtr withQueryConditions(const ExprPtr& where) const
    {
        ExprPtr result = where;
        for (const Inlined& q : m_inlined) {
            if (!q.select->where)
                continue;
            if (!result) {
                result = q.select->where;
                continue;
            }
            Expr both;
            both.kind = ExprKind::Binary;
            both.op = Op::And;
            both.args = {q.select->where, result};
            result = makeExpr(std::move(both));
        }
        return result;
    }

    std::optional<Select> flattenSelect(const Select& s)
    {
        // chooseQueries stands last in the test because it fills m_inlined, which everything below
        // relies on. A union or a SELECT INTO is left as written.
        if (s.unionWith || !s.intoTable.isEmpty() || !chooseQueries(s.from))
            return std::nullopt;
        Select flat = s;
        flat.items.clear();
        for (const ResultColumn& item : s.items)
            rewriteItem(item, s.from, flat.items);
        flat.from.clear();
        for (const SourcePtr& source : s.from)
            flat.from.push_back(rewriteSource(source));
        flat.where = withQueryConditions(rewrite(s.where));
        for (ExprPtr& key : flat.groupBy)
            key = rewrite(key);
        flat.having = rewrite(s.having);
        for (OrderItem& item : flat.orderBy)
            item.expr = rewrite(item.expr);
        // The order of a single merged query carries over when the outer text sets none. With
        // several there would be no telling whose order counts, so none is taken.
        if (flat.orderBy.empty() && m_inlined.size() == 1)
            flat.orderBy = m_inlined.front().select->orderBy;
        return flat;
    }

    // Starts from a copy, so whatever is not rewritten below, such as DISTINCTROW, is kept.
    std::optional<Update> flattenUpdate(const Update& u)
    {
        if (!chooseQueries(u.tables))
            return std::nullopt;
        Update flat = u;
        flat.tables.clear();
        for (const SourcePtr& source : u.tables)
            flat.tables.push_back(rewriteSource(source));
        for (Assignment& assignment : flat.assignments) {
            assignment.column = rewrite(assignment.column);
            // Only a column can be assigned to. If the target was a computed output, say price *
            // qty, the rewrite is given up and the original text is returned.
            if (assignment.column->kind != ExprKind::Column)
                throw CannotFlatten();
            assignment.value = rewrite(assignment.value);
        }
        flat.where = withQueryConditions(rewrite(u.where));
        return flat;
    }

    // A reference to the caller's function, shared by the nested Flatteners, so it must outlive
    // them all.
    const Lookup& m_lookup;
    int m_depth;
    std::vector<Inlined> m_inlined;
};

} // namespace

// The text passed in counts as depth 0, so stored queries are followed at most 16 levels down.
QString flattenStoredQueries(QStringView jetSql, const Lookup& storedQuerySql)
{
    return Flattener(storedQuerySql, 0).flatten(jetSql);
}

} // namespace vesk::db::jet
