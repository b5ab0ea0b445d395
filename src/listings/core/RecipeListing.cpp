/*
 * Prints the recipes a saved setup asks for and reports how that ended. PrintRecipeListing refuses
 * early when the setup row is gone or no recipes are on file, then opens a transaction and, by the
 * setup's option N1, prints either the current recipe or the selected ones through one
 * RecipePrintout. The result is gathered in a ListingEnd, which ended shows after the commit and
 * turns into the answer.
 */
#include "listings/core/RecipeListing.h"

#include <optional>

#include "listings/core/ListingQueries.h"
#include "listings/core/ListingRun.h"
#include "listings/core/ListingSetup.h"
#include "listings/core/RecipePrintout.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

const QString printingError = QStringLiteral("Recipe Printing Error");

bool hasRecipes(db::Database& company)
{
    return !company
                .openRecordset(
                    QStringLiteral(
                        "SELECT TOP 1 [Record Number] FROM Items WHERE [New File Type] IN (2, 3, 4)"),
                    db::RecordsetType::Snapshot)
                .eof();
}

RecipeListingResult ended(const ListingEnd& end)
{
    tellEnd(end);
    return {end.outcome, end.listed};
}

ListingEnd printSelectedRecipes(db::Database& company, const RecipeListingRequest& request, int order,
                                RecipePrintout& printout, Progress& progress)
{
    const QString recipeSet = recipePrintRecipeSet(request.setupNumber, order);
    const QStringList recipes = selectionSet(company, recipeSet);
    const QStringList classes = selectionSet(company, recipePrintReportClassSet(request.setupNumber));
    // Both sets are checked before the printout is started, so a refusal here comes before any
    // recipe is written.
    if (recipes.isEmpty())
        return refusal(QStringLiteral("Can't print recipes- no recipes are selected!"), printingError);
    if (classes.isEmpty())
        return refusal(QStringLiteral("Can't print recipes- no report classes are selected!"),
                       QStringLiteral("Recipe Printing Process Error"));
    // One "~MARKALL" row outweighs whatever else the set holds: the query then takes every recipe
    // instead of those in the set.
    const bool everyRecipe = holdsMarkAll(recipes);
    const ReportClassFilter reportClasses(classes);
    printout.start();
    const CountWords words{QStringLiteral("recipe"), QStringLiteral("recipes"),
                           QStringLiteral(" will be printed."), QStringLiteral(" printed.")};
    // An unknown order ends as a completed run of 0 recipes, since no query is made for it.
    if (!isListingOrder(order))
        return completed(0, words);
    const ListingQuery query =
        everyRecipe ? everyItemQuery(order, ItemKinds::Recipes) : selectedItemsQuery(order, recipeSet);
    db::Recordset rows = company.openRecordset(query.sql, db::RecordsetType::Snapshot, query.parameters);
    // everyRecipe also picks the wording of a stop: " will be printed." for every recipe, "
    // printed." for a selection.
    return walkListing(rows, progress, everyRecipe, words, [&](const db::Recordset& row) {
        // A chosen number that no longer names an item prints nothing.
        if (row.value(u"Record Number").isNull())
            return false;
        progress.setLines(QStringLiteral("Printing:  ") +
                              row.value(u"Item Name").orIfNull(Value(QString())).toText(),
                          QString());
        // With every class wanted no filter is handed over, as for the current recipe below.
        return printout.writeRecipe(row, reportClasses.allClasses() ? nullptr : &reportClasses);
    });
}

} // namespace

RecipeListingResult PrintRecipeListing(db::Database& company, const shell::NumberFormats& formats,
                                       const RecipeListingRequest& request, Progress& progress)
{
    const std::optional<db::Recordset> setup = openSetupRow(company, request.setupNumber);
    if (!setup)
        return ended(refusal(QStringLiteral("Can't print recipes- the printing setup is no longer on file!"),
                             printingError));
    if (!hasRecipes(company))
        return ended(
            refusal(QStringLiteral("Can't print recipes- there are no recipes on file!"), printingError));

    // Lines and costs are committed before the run tells how it ended; a run that fails stores neither.
    db::Transaction writing(company);
    // Its defaults mean Done, 0 listed and no message; printing the current recipe leaves them as
    // they are, so that run ends silently.
    ListingEnd end;
    {
        // The inner block ends the printout's life before the commit and before a message box can
        // wait for the user.
        RecipePrintout printout(company, formats, recipePageOptions(*setup), request.today);
        switch (optionOf(*setup, u"N1")) {
        case PrintCurrentRecipe:
            // Val takes the number the text begins with, so an empty text gives 0 and is refused.
            if (const qint32 recipe = qint32(vb::Val(request.currentRecipe)); recipe != 0) {
                const ui::Hourglass wait;
                printout.start();
                const ListingQuery query = oneItemQuery(recipe);
                db::Recordset row =
                    company.openRecordset(query.sql, db::RecordsetType::Snapshot, query.parameters);
                if (!row.eof())
                    printout.writeRecipe(row, nullptr);
            } else {
                end = refusal(QStringLiteral("Can't print recipes- there is no current recipe!"),
                              printingError);
            }
            break;
        case PrintSelectedRecipes:
            end = printSelectedRecipes(company, request, optionOf(*setup, u"N2"), printout, progress);
            break;
        default:
            // Any other choice prints nothing.
            break;
        }
        // Reached on each path through the switch, even one that refused before start was called.
        printout.finish();
    }
    writing.commit();
    return ended(end);
}

} // namespace vesk::listings
