/*
 * Runs deleteSelectedLists against three seeded lists and checks which headers, bodies and
 * selections remain. The fixture's constructor writes the lists and two selection sets before each
 * test; the progress object passed in decides whether the run finishes or stops early, and also
 * records what was reported.
 */
#include <gmock/gmock.h>

#include "GroupSelectFixture.h"
#include "finders/DeleteSelectedLists.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class GroupSelectListDeletionTest : public GroupSelectTest {
protected:
    GroupSelectListDeletionTest()
    {
        addList(QStringLiteral("RE"), 1, QStringLiteral("Monday"), QStringLiteral("1/7/2013"));
        addList(QStringLiteral("RE"), 12, QStringLiteral("Friday"), QStringLiteral("1/11/2013"));
        // Shares serial 12 with a list that is to be deleted, so matching on the serial number
        // alone would remove this one too.
        addList(QStringLiteral("OH"), 12, QStringLiteral("Count"), QStringLiteral("1/6/2013"));
        addSelections(QStringLiteral("ListDelete"),
                      {QStringLiteral("RE00000012"), QStringLiteral("RE00000001")});
        // Names the remaining list in another set, which must have no effect.
        addSelections(QStringLiteral("Other"), {QStringLiteral("OH00000012")});
    }
};

TEST_F(GroupSelectListDeletionTest, DeletesTheListsOfTheSetListDelete)
{
    SilentProgress progress;
    const ListDeletion deletion = deleteSelectedLists(company(), progress);
    EXPECT_EQ(deletion.outcome, ProcessOutcome::Done);
    EXPECT_EQ(deletion.listsWorked, 2);
    EXPECT_THAT(lists(), ElementsAre("OH00000012"));
    EXPECT_THAT(bodies(), ElementsAre("OH12"));
    // The selections outlast the lists they name.
    EXPECT_THAT(selections(QStringLiteral("ListDelete")), UnorderedElementsAre("RE00000012", "RE00000001"));
    // The text stops before the last two digits, so it fits whichever of the two lists was worked
    // last.
    EXPECT_TRUE(progress.line1().startsWith(QStringLiteral("Deleting: RE000000")));
    EXPECT_EQ(progress.steps(), 2);
    EXPECT_FALSE(progress.isOpen());
}

TEST_F(GroupSelectListDeletionTest, AStopKeepsTheListsAlreadyDeleted)
{
    StopAtStepProgress progress(1);
    const ListDeletion deletion = deleteSelectedLists(company(), progress);
    EXPECT_EQ(deletion.outcome, ProcessOutcome::Stopped);
    EXPECT_EQ(deletion.listsWorked, 1);
    // Either RE list may be the one deleted first, so only the OH list, which sorts to the front,
    // is named outright.
    const QStringList left = lists();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.front(), QStringLiteral("OH00000012"));
    // The expected body is derived from the surviving header: RE00000012 gives RE and 12, hence
    // RE12.
    EXPECT_THAT(bodies(),
                ElementsAre("OH12", left.back().left(2) + QString::number(left.back().mid(2).toInt())));
}

} // namespace
