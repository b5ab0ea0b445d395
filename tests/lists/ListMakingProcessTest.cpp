// The list-making process without windows: its refusals, the new list, the current and target lists
// with their copies, the complete rebuild and its restore, and a run cut short.

#include "lists/core/ListMakingProcess.h"

#include "lists/ListMakingFixture.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;

const QString all = QStringLiteral("~MARKALL");

class ListMakingProcessTest : public ListMakingTest {
protected:
    // A setup taking every item of every report class by location.
    qint32 everyItemSetup(const QString& assignments = {})
    {
        const qint32 options = addSetup(assignments);
        select(itemSet(options), {all});
        select(reportClassSet(options), {all});
        return options;
    }
    ProcessOutcome run(qint32 options, QString& combo)
    {
        SilentProgress progress;
        return RunListMakingProcess(company(), options, combo, progress);
    }
    QString newestList()
    {
        return value(
                   QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [List Counter] = (SELECT "
                                  "Max([List Counter]) FROM [List Headers])"))
            .toText();
    }
};

TEST_F(ListMakingProcessTest, OneNewListTakesTheItemsInLocationOrderWithHeadings)
{
    const qint32 options = everyItemSetup(QStringLiteral("N15 = True"));
    QString combo = QStringLiteral("Combo #");
    EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
    // Importance 2 is the buy list; the bar's gin is refused by it, the menu item too.
    EXPECT_EQ(combo, QStringLiteral("BU00000001"));
    EXPECT_EQ(namesAndQuantities(combo),
              QStringList({" |0", "Bar|0", " |0", "Dry Storage|0", "Beans|0", " |0", "Kitchen Line|0",
                           "Dip|0", " |0", "Walk-in Cooler|0", "Apples|0", "Carrots|0"}));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Line Number]")).first(), QStringLiteral("10000"));
}

} // namespace
