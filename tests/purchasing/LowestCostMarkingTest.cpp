/*
 * Checks which lines of a purchasing list are marked as the cheapest among items of the same name.
 * Each test stores items with an LCD cost, puts them on a list, runs the marking on that list and
 * reads [Logical Field] back in line order. The progress captions are checked too, since they show
 * whether the marking found repeated names to compare.
 */
#include "purchasing/LowestCostMarking.h"

#include "PurchasingFixture.h"

using namespace vesk;
using purchasing::MarkLowestCostItems;

namespace {

class LowestCostMarking : public PurchasingTest {
protected:
    qint32 item(const QString& name, const Value& lcdCost)
    {
        return addItem(name, {{"Ing LCD Cost", lcdCost}});
    }
};

TEST_F(LowestCostMarking, MarksTheCheapestOfEachNameAndTheOthersNo)
{
    struct MarkCase {
        const char* name;
        std::vector<std::pair<QString, Value>> items;
        // One mark per entry of items, in the same order.
        QStringList marks;
    };
    const MarkCase cases[] = {
        {"CheapestPerLcdUnit", {{"Tomatoes", 0.10}, {"Tomatoes", 0.08}, {"Tomatoes", 0.12}}, {"N", "Y", "N"}},
        {"NamesAlikeButForCase", {{"Tomatoes", 0.10}, {"TOMATOES", 0.08}}, {"N", "Y"}},
        {"TieGoesToTheFirstLine", {{"Tomatoes", 0.10}, {"Tomatoes", 0.10}}, {"Y", "N"}},
        {"NameWithAnApostrophe", {{"Joe's Sauce", 0.30}, {"Joe's Sauce", 0.20}}, {"N", "Y"}},
        {"NamesOnceKeepTheirMark", {{"Tomatoes", 0.10}, {"Basil", 0.50}}, {"N", "N"}},
        // An item without a cost is not the cheapest, however its empty cost sorts.
        {"NoCostIsNeverLowest", {{"Cod", 0.80625}, {"Cod", Value::null()}}, {"Y", "N"}},
        {"ZeroCostIsNoCost", {{"Cod", Value(0.0)}, {"Cod", 0.80625}}, {"N", "Y"}},
        {"NoCostAtAllMarksNone", {{"Cod", Value::null()}, {"Cod", Value(0.0)}}, {"N", "N"}},
    };
    qint32 serial = 0;
    // Items of earlier cases are not deleted here, so the 0.08 Tomatoes of the first case are
    // still on file when the tie at 0.10 expects Y: only the list's own lines compete.
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TestLine> lines;
        for (const auto& [name, cost] : c.items)
            lines.push_back({item(name, cost), 1});
        const QString list = addList(QStringLiteral("BU"), ++serial, lines);
        // Starting from N proves that a Y comes from the marking, and that names held once are
        // left as they were.
        company.execute(
            QStringLiteral("UPDATE [List Bodies] SET [Logical Field] = 'N' WHERE [Serial Number] = ?"),
            {Value(serial)}, db::OnRowError::Fail);

        MarkLowestCostItems(company, list, progress);

        EXPECT_EQ(lineValues(list, QStringLiteral("[Logical Field]")), c.marks);
    }
}

TEST_F(LowestCostMarking, TwoLinesOfOneItemAreAGroup)
{
    const qint32 tomatoes = item(QStringLiteral("Tomatoes"), 0.10);
    // Both tomato lines share one item and so one cost, a tie the first line wins. Without a reset
    // to N, the line with no item between them still reads Y.
    const QString list = addList(QStringLiteral("BU"), 1, {{tomatoes, 1}, {0, 0}, {tomatoes, 2}});

    MarkLowestCostItems(company, list, progress);

    EXPECT_EQ(lineValues(list, QStringLiteral("[Logical Field]")), (QStringList{"Y", "Y", "N"}));
    EXPECT_EQ(progress.line1(), QStringLiteral("Checking Costs of Like-Named Items . . ."));
    EXPECT_EQ(progress.line2(), QStringLiteral("List #: ") + list);
}

TEST_F(LowestCostMarking, ListWithoutRepeatedNamesLeavesTheCaptions)
{
    const QString list = addList(QStringLiteral("BU"), 1, {{item(QStringLiteral("Basil"), 1), 1}});

    MarkLowestCostItems(company, list, progress);

    EXPECT_TRUE(progress.line1().isEmpty());
}

} // namespace
