#include "platform/db/JetJoinOrder.h"

#include <QSet>

#include "platform/db/JetSqliteWriter.h"

namespace vesk::db::jet {

namespace {

using Names = QSet<QString>;

void instanceNames(const Source& s, Names& names)
{
    if (s.kind == Source::Kind::Join) {
        instanceNames(*s.left, names);
        instanceNames(*s.right, names);
    } else {
        names.insert(s.instance().toCaseFolded());
    }
}

Names instanceNames(const Source& s)
{
    Names names;
    instanceNames(s, names);
    return names;
}

// The instances whose columns an ON condition uses. False when that cannot be known: a column
// without qualifier may belong to any table, a subquery may reach out to any.
bool namedInstances(const Expr& e, Names& names)
{
    if (e.subquery || e.kind == ExprKind::Star)
        return false;
    if (e.kind == ExprKind::Column) {
        if (e.qualifier.isEmpty())
            return false;
        names.insert(e.qualifier.toCaseFolded());
        return true;
    }
    for (const ExprPtr& arg : e.args) {
        if (!namedInstances(*arg, names))
            return false;
    }
    return true;
}

// True when the condition cannot hold while every column of `side` is Null: one of its AND-ed terms
// compares a column of `side`, and a comparison with Null is never true.
bool rejectsNulls(const Expr& e, const Names& side)
{
    if (e.kind != ExprKind::Binary)
        return false;
    if (e.op == Op::And)
        return rejectsNulls(*e.args[0], side) || rejectsNulls(*e.args[1], side);
    if (e.op < Op::Equal || e.op > Op::GreaterEqual)
        return false;
    for (const ExprPtr& operand : e.args) {
        if (operand->kind == ExprKind::Column && side.contains(operand->qualifier.toCaseFolded()))
            return true;
    }
    return false;
}

SourcePtr joined(JoinKind kind, const SourcePtr& left, const SourcePtr& right, const ExprPtr& on)
{
    auto join = std::make_shared<Source>();
    join->kind = Source::Kind::Join;
    join->join = kind;
    join->left = left;
    join->right = right;
    join->on = on;
    return join;
}

// "left kind JOIN right ON on", both sides already left-deep, as a left-deep join where one gives
// the same rows. Every step either shrinks the right side or swaps the sides once, so it ends.
SourcePtr attach(const SourcePtr& left, JoinKind kind, SourcePtr right, const ExprPtr& on,
                 bool swapped = false)
{
    if (right->kind != Source::Kind::Join)
        return joined(kind, left, right, on);
    if (kind == JoinKind::Right)
        return attach(right, JoinKind::Left, left, on);
    // A nest that is itself a RIGHT JOIN shows its first table once written as a LEFT JOIN.
    if (right->join == JoinKind::Right)
        right = attach(right->right, JoinKind::Left, right->left, right->on);

    const Source& nest = *right;
    Names named;
    const bool onKnown = namedInstances(*on, named) && !named.intersects(instanceNames(*nest.right));
    bool sameRows = false;
    if (onKnown && kind == JoinKind::Inner)
        sameRows = true;
    else if (onKnown && kind == JoinKind::Left && nest.join == JoinKind::Left)
        sameRows = rejectsNulls(*nest.on, instanceNames(*nest.left));
    if (sameRows)
        return attach(attach(left, kind, nest.left, on), nest.join, nest.right, nest.on);
    if (kind == JoinKind::Inner && !swapped)
        return attach(right, JoinKind::Inner, left, on, true);
    return joined(kind, left, right, on);
}

SourcePtr leftDeep(const SourcePtr& source)
{
    if (source->kind != Source::Kind::Join)
        return source;
    return attach(leftDeep(source->left), source->join, leftDeep(source->right), source->on);
}

} // namespace

std::vector<SourcePtr> leftDeepSources(const std::vector<SourcePtr>& from)
{
    std::vector<SourcePtr> result;
    result.reserve(from.size());
    for (const SourcePtr& source : from)
        result.push_back(leftDeep(source));
    return result;
}

bool instanceOrderDiffers(const std::vector<SourcePtr>& written, const std::vector<SourcePtr>& leftDeep)
{
    return instancesOf(written) != instancesOf(leftDeep);
}

} // namespace vesk::db::jet
