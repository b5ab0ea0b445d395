/*
 * Checks the life of a listing setup in the database: the options and selection sets a new one
 * starts with, which sets go when it is deleted, and that a long set name survives storage. The
 * tests write through the functions under test or the base fixture's helpers, then read the
 * General Setups and Selections tables back directly. Set names carry the setup's number as text,
 * so several checks turn on telling similar names apart.
 */
#include "listings/core/ListingSetups.h"

#include "ListingFixture.h"
#include "listings/core/ListingSetup.h"
#include "platform/db/Recordset.h"

using namespace vesk;
using namespace vesk::listings;

namespace {

class ListingSetupsTest : public ListingTest {
protected:
    // Gives one entry for each selection row, not for each distinct set, so a set with two values
    // would appear twice. The order is by name, and expected lists have to be written in that
    // order.
    QStringList groups()
    {
        db::Recordset rows = company.openRecordset(
            QStringLiteral("SELECT [Group] FROM Selections ORDER BY [Group]"), db::RecordsetType::Snapshot);
        QStringList names;
        for (; !rows.eof(); rows.moveNext())
            names << rows.value(u"Group").toText();
        return names;
    }
    // Gives null when no row has the number, which lets the deletion test use a null Type as the
    // sign that the row is gone.
    Value setupField(qint32 number, const QString& field)
    {
        db::Recordset row =
            company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(number)});
        return row.eof() ? Value::null() : row.value(field);
    }
};

TEST_F(ListingSetupsTest, ANewSetupHasItsFirstOptionsAndSets)
{
    struct Case {
        const char* name;
        ListingKind kind;
        QString type;
        QString title;
        std::vector<std::pair<QString, double>> options;
        // False where a new setup of the kind must add no selection rows at all.
        bool sets;
    };
    const std::vector<Case> cases{
        {"items",
         ListingKind::Items,
         "ItemList",
         "Item Listing Setup #",
         {{"N1", 1},
          {"N2", 0},
          {"N3", 4},
          {"N4", -1},
          {"N5", -1},
          {"N6", -1},
          {"N7", -1},
          {"N8", 0},
          {"N9", 5}},
         true},
        {"recipes",
         ListingKind::Recipes,
         "RecipeList",
         "Recipe Listing Setup #",
         {{"N1", 1}, {"N2", 0}, {"N13", 0}},
         true},
        {"other files",
         ListingKind::OtherFiles,
         "Listing",
         "File Listing Setup #",
         {{"N1", 0}, {"N4", 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sets of the case before, since groups() reads the whole table and would mix
        // them with the new ones.
        company.execute(QStringLiteral("DELETE FROM Selections"));
        const qint32 number = NewListingSetup(company, c.kind);
        EXPECT_EQ(setupField(number, "Type").toText(), c.type);
        // The title ends in the row's own number: an item setup numbered 3 is named "Item Listing
        // Setup #3".
        EXPECT_EQ(setupField(number, "Setup").toText(), c.title + QString::number(number));
        EXPECT_TRUE(setupField(number, "Options Set").toBool());
        for (const auto& [field, value] : c.options)
            EXPECT_EQ(setupField(number, field).toDouble(), value) << field.toStdString();
        // The report class set stands first in both lists because its name sorts before the item
        // or recipe set.
        const QStringList expected =
            !c.sets ? QStringList{}
            : c.kind == ListingKind::Items
                ? QStringList{itemListReportClassSet(number), itemListItemSet(number, 0)}
                : QStringList{recipePrintReportClassSet(number), recipePrintRecipeSet(number, 0)};
        EXPECT_EQ(groups(), expected);
    }
}

TEST_F(ListingSetupsTest, DeletingASetupTakesOnlyItsOwnSets)
{
    const qint32 twelve = addSetup(QStringLiteral("RecipeList"), {});
    // The number is forced to 12 so that 120 and 1200 begin with the same digits. A deletion that
    // matched on the bare prefix would take their sets too.
    company.execute(QStringLiteral("UPDATE [General Setups] SET [Number] = 12 WHERE [Number] = ?"),
                    {Value(twelve)});
    // The first three sets belong to recipe setup 12 and must go. The rest are near misses: longer
    // numbers, the item listing's set for the same number, and a name where 12 is followed by a
    // letter instead of a space.
    for (const QString& group :
         {recipePrintRecipeSet(12, 0), recipePrintRecipeSet(12, 7), recipePrintReportClassSet(12),
          recipePrintRecipeSet(120, 0), recipePrintReportClassSet(120), recipePrintReportClassSet(1200),
          itemListReportClassSet(12), QStringLiteral("RecipePrintSel 12x")})
        select(group, {QStringLiteral("~MARKALL")});
    DeleteListingSetup(company, 12, ListingKind::Recipes);
    EXPECT_TRUE(setupField(12, "Type").isNull());
    EXPECT_EQ(groups(), (QStringList{itemListReportClassSet(12), recipePrintReportClassSet(120),
                                     recipePrintReportClassSet(1200), recipePrintRecipeSet(120, 0),
                                     QStringLiteral("RecipePrintSel 12x")}));
}

TEST_F(ListingSetupsTest, TheLongestSetNamesFit)
{
    select(recipePrintRecipeSet(40000, 16), {QStringLiteral("~MARKALL")});
    // Reads the set by its name written out in full, 23 characters, so a name cut short or built
    // differently would find no row.
    EXPECT_EQ(selectionSet(company, QStringLiteral("RecipePrintSel 40000 16")),
              QStringList{QStringLiteral("~MARKALL")});
}

} // namespace
