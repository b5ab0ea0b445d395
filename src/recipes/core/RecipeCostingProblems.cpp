/*
 * Turns the problems of a costing into text for the user and merges the problem lists of several
 * costings. Each line joins the recipe's name, looked up in the item table, to a reason chosen by
 * the problem's kind. The lookup runs one query for each name, so a cycle costs one for every
 * recipe it lists.
 */
#include "recipes/core/RecipeCostingProblems.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::recipes {

namespace {

QString recipeName(db::Database& company, qint32 recipe)
{
    db::Recordset item =
        company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(recipe)});
    const Value name = item.eof() ? Value() : item.value(u"Item Name");
    return name.isNull() ? QStringLiteral("Recipe item %1").arg(recipe)
                         : u'\'' + name.toText().trimmed() + u'\'';
}

QString reasonOf(db::Database& company, const RecipeCostingProblem& problem)
{
    switch (problem.kind) {
    // A cycle held as 12, 7, 12 reads as "'Sauce' > 'Stock' > 'Sauce'", the first name closing the
    // ring.
    case RecipeCostingProblem::Kind::Cycle: {
        QStringList names;
        for (qint32 recipe : problem.cycle)
            names << recipeName(company, recipe);
        return QStringLiteral("it is its own ingredient (%1); that use was costed at its stored costs")
            .arg(names.join(QStringLiteral(" > ")));
    }
    case RecipeCostingProblem::Kind::UseUnitMissing:
        return missingUseUnitReason(problem.description) +
               QStringLiteral("; its costs per use unit were set to 0");
    case RecipeCostingProblem::Kind::Failed:
        // The description is put in last, so a "%1" inside an error's text is not taken for a
        // place to fill.
        return QStringLiteral("its costs were left as they were (%1: %2)")
            .arg(problem.errorNumber)
            .arg(problem.description);
    }
    return {};
}

} // namespace

QString missingUseUnitReason(const QString& useUnit)
{
    const QString name = useUnit.trimmed();
    if (name.isEmpty())
        return QStringLiteral("it has no use unit");
    return QStringLiteral("its use unit '%1' is not one of the measures").arg(name);
}

void collectRecipeCostingProblems(std::vector<RecipeCostingProblem>& problems,
                                  const std::vector<RecipeCostingProblem>& more)
{
    for (const RecipeCostingProblem& problem : more) {
        // Recipe and kind alone make a problem known: the first one stays, and a later one with
        // another description or another cycle is dropped.
        const bool known =
            std::any_of(problems.begin(), problems.end(), [&](const RecipeCostingProblem& held) {
                return held.recipe == problem.recipe && held.kind == problem.kind;
            });
        if (!known)
            problems.push_back(problem);
    }
}

QStringList describeRecipeCostingProblems(db::Database& company,
                                          const std::vector<RecipeCostingProblem>& problems)
{
    QStringList lines;
    for (const RecipeCostingProblem& problem : problems)
        lines << recipeName(company, problem.recipe) + QStringLiteral(": ") + reasonOf(company, problem);
    return lines;
}

} // namespace vesk::recipes
