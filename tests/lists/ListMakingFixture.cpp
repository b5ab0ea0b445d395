/*
 * Fills the test company with a small known stock of items and builds list-making setups for tests
 * to work on. A setup is two linked rows: a process row in General Setups, whose N20 holds the
 * number of the options row, and an options row in Activity Report Setups, whose N1 leads back to
 * the process row. Tests carry the options row's number; the set-name helpers follow N1 from it
 * and derive the name under which select adds rows. So addSetup comes before those helpers.
 */
#include "lists/ListMakingFixture.h"

#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ListBuildingOptions.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"

using namespace vesk;
using namespace vesk::lists;

ListMakingTest::ListMakingTest()
{
    company().execute(QStringLiteral("DELETE FROM Items"));
    // Apples and Carrots in the walk-in, Beans on the dry shelf, a batch and a menu item on the line.
    const char* food = "[Report Class] = 'Food', [Activity Status] = '1', [Member Type] = 'Unjoined', ";
    // The shared prefix ends in a comma, so fields of the item's own must follow it. A Case costs
    // 10 and holds 4 Each, which makes 2.50 per stock unit; Beans come to 20 / 10 = 2 per Lb and
    // Carrots to 5 / 5 = 1.
    addItem(9001, QStringLiteral("Apples"),
            QLatin1String(food) +
                QStringLiteral("[Location] = 'WALKIN', [New File Type] = 1, [Pur Unit Cost] = 10, "
                               "[Stk To Pur Conv] = 4, [Purchase Unit] = 'Case', [Stock Unit] = 'Each'"));
    addItem(9002, QStringLiteral("Beans"),
            QLatin1String(food) +
                QStringLiteral("[Location] = 'DRY', [New File Type] = 1, [Pur Unit Cost] = 20, "
                               "[Stk To Pur Conv] = 10, [Member Type] = 'Normal Member', "
                               "[Purchase Unit] = 'Sack', [Stock Unit] = 'Lb'"));
    addItem(9003, QStringLiteral("Carrots"),
            QLatin1String(food) +
                QStringLiteral("[Location] = 'WALKIN', [New File Type] = 1, [Pur Unit Cost] = 5, "
                               "[Stk To Pur Conv] = 5, [Activity Status] = '2', "
                               "[Purchase Unit] = 'Bag', [Stock Unit] = 'Lb'"));
    addItem(9004, QStringLiteral("Dip"),
            QLatin1String(food) +
                QStringLiteral("[Location] = 'LINE', [New File Type] = 3, [Pur Unit Cost] = 8, "
                               "[Stk To Pur Conv] = 1, [Stock Unit] = 'Qt'"));
    addItem(9005, QStringLiteral("Entree Plate"),
            QLatin1String(food) +
                QStringLiteral("[Location] = 'LINE', [New File Type] = 2, [Pur Unit Cost] = 6, "
                               "[Stk To Pur Conv] = 1, [Selling Price] = 18, [Sales Unit] = 'Plate'"));
    // Spelled out without the food prefix because its report class and member type differ. The
    // stock unit cost is 120 / 12 = 10 per Btl.
    addItem(9006, QStringLiteral("Gin"),
            QStringLiteral(
                "[Report Class] = 'Liquor', [Activity Status] = '1', [Member Type] = 'Receiving-Only', "
                "[Location] = 'BAR', [New File Type] = 1, [Pur Unit Cost] = 120, [Stk To Pur Conv] = 12, "
                "[Purchase Unit] = 'Case', [Stock Unit] = 'Btl'"));
}

// Works in two steps so that a caller can name whatever fields it needs. The assignments go into
// the SQL as they stand: text values need their own quotes, and an empty list would leave an
// UPDATE with nothing to set.
void ListMakingTest::addItem(qint32 number, const QString& name, const QString& assignments)
{
    company().execute(QStringLiteral("INSERT INTO Items ([Record Number], [Item Name]) VALUES (?, ?)"),
                      {Value(number), Value(name)}, db::OnRowError::Fail);
    company().execute(QStringLiteral("UPDATE Items SET ") + assignments +
                          QStringLiteral(" WHERE [Record Number] = ?"),
                      {Value(number)}, db::OnRowError::Fail);
}

void ListMakingTest::addVodka()
{
    // The weights agree with the conversion: 40 full less 14 empty leaves the 26 ounces of a
    // Bottle. A gross weight of 27 is thus 13 ounces net, half a bottle, worth 10.00. Change these
    // figures together.
    addItem(
        9010, QStringLiteral("Vodka"),
        QStringLiteral("[Report Class] = 'Liquor', [Activity Status] = '1', [Member Type] = 'Unjoined', "
                       "[Location] = 'BAR', [New File Type] = 1, [File Type] = '2', [Pur Unit Cost] = 20, "
                       "[Stk To Pur Conv] = 26, [Purchase Unit] = 'Bottle', [Stock Unit] = 'Ounce', "
                       "[Use Unit] = 'Ounce', [Use Measure WVU Type] = 'W', [Wgt LCD To Stk Conv] = 1, "
                       "[Use LCD Conv] = 1, [Container Wts Unit] = 'Ounce', [Full Container Wt Qty] = 40, "
                       "[Empty Container Wt Qty] = 14"));
}

qint32 ListMakingTest::addSetup(const QString& assignments)
{
    company().execute(
        QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process], [Options Set], N1, N6, "
                       "N7, N8, N9, N10, N11, N12) VALUES ('Counts', 'Process', 1, True, 0, True, True, "
                       "True, True, True, 6, True)"),
        db::OnRowError::Fail);
    // The insert hands back no number, so the highest one is taken as the row just added.
    const qint32 processRow =
        count(QStringLiteral("SELECT Max([Number]) FROM [General Setups] WHERE [Setup] = 'Counts'"));
    company().execute(
        QStringLiteral("INSERT INTO [Activity Report Setups] ([Type], M2) VALUES ('ListMaking', 'Not Set')"),
        db::OnRowError::Fail);
    const qint32 optionsRow = count(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"));
    // Gives N1 to N35 a plain 0 in place of whatever the insert left there, so the preparation
    // below starts from known values. N1 is 0 too, so processRowOf finds no process row until that
    // has run.
    for (int field = 1; field <= 35; ++field)
        company().execute(
            QStringLiteral("UPDATE [Activity Report Setups] SET N%1 = 0 WHERE [Number] = ?").arg(field),
            {Value(optionsRow)});
    company().execute(QStringLiteral("UPDATE [General Setups] SET N20 = ? WHERE [Number] = ?"),
                      {Value(optionsRow), Value(processRow)});
    PrepareListMakingOptions(company(), optionsRow, processRow, QStringLiteral("Counts"));
    // Applied after the preparation, so that the test's values have the last word over the
    // defaults. Assigning N1 here would point the set-name helpers at another process row.
    if (!assignments.isEmpty())
        setOptions(optionsRow, assignments);
    return optionsRow;
}

void ListMakingTest::setOptions(qint32 optionsRow, const QString& assignments)
{
    company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET ") + assignments +
                          QStringLiteral(" WHERE [Number] = ?"),
                      {Value(optionsRow)}, db::OnRowError::Fail);
}

qint32 ListMakingTest::processRowOf(qint32 optionsRow)
{
    return count(
        QStringLiteral("SELECT N1 FROM [Activity Report Setups] WHERE [Number] = %1").arg(optionsRow));
}

// Adds to what the set already holds and clears nothing, so repeated calls accumulate; an empty
// list changes nothing. The window tests pass "~MARKALL" to select everything.
void ListMakingTest::select(const QString& setName, const QStringList& selections)
{
    for (const QString& selection : selections)
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(setName), Value(selection)}, db::OnRowError::Fail);
}

QString ListMakingTest::itemSet(qint32 optionsRow, int criterion)
{
    // The result is dereferenced unchecked, so the criterion must be one that has a range
    // selection.
    return GetItemRangeSelection(criterion, processSetSuffix(processRowOf(optionsRow)))->setName;
}

QString ListMakingTest::reportClassSet(qint32 optionsRow)
{
    return reportClassSetName(processRowOf(optionsRow));
}

QString ListMakingTest::targetSet(qint32 optionsRow)
{
    return targetListsSetName(processRowOf(optionsRow));
}

// The name depends on the list order as well as the process row, so rows added for one order
// belong to that order's set.
QString ListMakingTest::sourceListsSet(qint32 optionsRow, int listOrder)
{
    return sourceListsSetName(processRowOf(optionsRow), listOrder);
}

// Lines are not combined by item: a list merged into can answer both "Beans|4" and "Beans|0".
QStringList ListMakingTest::namesAndQuantities(const QString& combo)
{
    return lineColumn(combo, QStringLiteral("[Item Name] & '|' & Quantity"));
}

void ListMakingTest::postListAt(const QString& combo, const DateTime& at)
{
    SilentProgress progress;
    // Posting takes the list's counter as well as its combo number, so the counter is looked up
    // from the header first; the list must already exist.
    const posting::ListPostingResult posted = posting::postList(
        company(),
        {.mode = posting::PostingMode::Post,
         .varPostingDate = Value(at),
         .lngListCounter =
             value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = '%1'")
                       .arg(combo))
                 .toLong(),
         .strComboNumber = combo},
        progress);
    // A failed posting is reported with its reason but does not stop the test, so later checks
    // still run against the unposted list.
    EXPECT_EQ(posted.outcome, ProcessOutcome::Done) << posted.failure.toStdString();
}
