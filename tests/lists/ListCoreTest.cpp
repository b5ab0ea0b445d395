// The worklist editor's procedures without windows: the retrieval of a list's lines, their numbering
// and totals, the group transfer rule, the window's settings rows and the list processes' rows.

#include <optional>

#include "lists/ListFixture.h"
#include "lists/core/ListHeaderRules.h"
#include "lists/core/ListLines.h"
#include "lists/core/ListRetrieval.h"
#include "lists/core/ListTypes.h"
#include "lists/core/ListWindowSettings.h"
#include "lists/core/ProcessSetups.h"
#include "platform/db/Recordset.h"

namespace {

using namespace vesk;
using namespace vesk::lists;

// Where a procedure writes, these tests read the tables back afterwards, so what is compared is
// what was stored and not a value still held in memory. Procedures that only compute an answer,
// such as the transfer rule and the process type positions, are given small tables of inputs and
// expected results instead.
class ListCoreTest : public ListWindowTest {
protected:
    // One field of the list's lines in line order; nothing for Null.
    std::vector<std::optional<double>> lineField(const QString& type, qint32 serial, const char* field)
    {
        // The order matters because callers compare by position: the first value returned belongs
        // to the lowest line number, whatever order the rows were stored in.
        db::Recordset lines =
            company().openRecordset(QStringLiteral("SELECT * FROM [List Bodies] WHERE [Type] = ? AND [Serial "
                                                   "Number] = ? ORDER BY [Line Number]"),
                                    db::RecordsetType::Snapshot, {Value(type), Value(serial)});
        std::vector<std::optional<double>> values;
        for (; !lines.eof(); lines.moveNext()) {
            // Null is kept apart from 0 here. A heading without a cost must stay without one when
            // costs are updated, and reading Null as 0 would hide the difference.
            const Value cell = lines.value(QString::fromLatin1(field));
            values.push_back(cell.isNull() ? std::nullopt : std::optional<double>(cell.toDouble()));
        }
        return values;
    }
};

// Compares two columns line by line. The ASSERT lines leave only this helper when they fail, not
// the test that called it, so the caller goes on to its next column; the name passed in tells the
// columns apart in the output.
void expectValues(const std::vector<std::optional<double>>& actual,
                  const std::vector<std::optional<double>>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Both sides must agree on being empty before either is read, since taking the value of an
        // empty optional is undefined.
        ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << what << " line " << i + 1;
        if (actual[i]) {
            // The tolerance is there for quotients such as 10.0 / 12, which have no exact binary
            // form.
            EXPECT_NEAR(*actual[i], *expected[i], 1e-9) << what << " line " << i + 1;
        }
    }
}

// Runs the steps singly and combined over the same six lines, to show that a step changes only its
// own columns and that the combined result is that of costs first, then quantities, then values.
TEST_F(ListCoreTest, RetrievalStepsChangeTheLinesInTheirOrder)
{
    // An item bought at 10.00 a case of 12 with 10 % discount, sold at 4.50; another whose conversion
    // is 0.
    company().execute(QStringLiteral(
        "UPDATE Items SET [Pur Unit Cost] = 10, [Discount Percent] = 10, [Surcharge "
        "Percent] = 0, [Stk To Pur Conv] = 12, [Selling Price] = 4.5 WHERE [Record Number] = 84"));
    company().execute(
        QStringLiteral("UPDATE Items SET [Pur Unit Cost] = 6, [Discount Percent] = 0, [Surcharge Percent] = "
                       "0, [Stk To Pur Conv] = 0 WHERE [Record Number] = 85"));
    using Values = std::vector<std::optional<double>>;
    // The three columns hold one entry for each of the six lines, in the order the lines are added
    // below. A line added there needs an entry in these columns too, or the size check fails.
    struct Case {
        const char* name;
        RetrievalSteps steps;
        Values costs;
        Values quantities;
        Values values;
    };
    const std::optional<double> none;
    // The starting columns repeat what addList writes further down, and serve as the expectation
    // for a column the case's steps must leave alone. The fifth line is the heading, with no cost
    // or value and a quantity of 0.
    const Values startCosts{1, 1, 1, 1, none, 7};
    const Values startQuantities{2, 3, 1, 4, 0, 1};
    const Values startValues{2, 3, 1, 4, none, 7};
    const Values zeros{0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"gross costs",
         {.updateCosts = true},
         {10, 10.0 / 12, 4.5, 6, none, 7},
         startQuantities,
         startValues},
        {"net costs",
         {.updateCosts = true, .netCost = true},
         {9, 0.75, 4.5, 6, none, 7},
         startQuantities,
         startValues},
        {"reset", {.resetQuantities = true}, startCosts, zeros, zeros},
        {"values", {.recomputeValues = true}, startCosts, startQuantities, {2, 3, 1, 4, 0, 7}},
        {"reset and values", {.resetQuantities = true, .recomputeValues = true}, startCosts, zeros, zeros},
        {"everything",
         {.updateCosts = true, .netCost = true, .resetQuantities = true, .recomputeValues = true},
         {9, 0.75, 4.5, 6, none, 7},
         zeros,
         zeros},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh serial gives each case untouched lines to start from, so no case depends on what
        // an earlier one did.
        ++serial;
        addList(
            {.type = QStringLiteral("RE"),
             .serial = serial,
             .lines = {
                 {.item = 84,
                  .name = QStringLiteral("Yellow Onions"),
                  .quantity = 2,
                  .unitType = QStringLiteral("P"),
                  .unitCost = 1,
                  .value = 2},
                 {.item = 84,
                  .name = QStringLiteral("Yellow Onions"),
                  .quantity = 3,
                  .unitType = QStringLiteral("I"),
                  .unitCost = 1,
                  .value = 3},
                 {.item = 84,
                  .name = QStringLiteral("Yellow Onions"),
                  .quantity = 1,
                  .unitType = QStringLiteral("S"),
                  .unitCost = 1,
                  .value = 1},
                 {.item = 85,
                  .name = QStringLiteral("Garlic, Peeled"),
                  .quantity = 4,
                  .unitType = QStringLiteral("I"),
                  .unitCost = 1,
                  .value = 4},
                 // A heading written without costs, and a line whose item is gone.
                 {.name = QStringLiteral("Produce"), .unitCost = none, .value = none},
                 {.item = 9999, .name = QStringLiteral("Gone"), .quantity = 1, .unitCost = 7, .value = 7}}});
        // Updating costs alone leaves the extended amounts as they were: the P line then costs 10
        // with a quantity of 2 but still shows 2. Resetting quantities clears the amounts as well,
        // even without the recompute step.
        ApplyRetrievalSteps(company(), QStringLiteral("RE"), serial, c.steps);
        expectValues(lineField(QStringLiteral("RE"), serial, "Unit Cost"), c.costs, "costs");
        expectValues(lineField(QStringLiteral("RE"), serial, "Quantity"), c.quantities, "quantities");
        expectValues(lineField(QStringLiteral("RE"), serial, "Extended Amt"), c.values, "values");
    }
    // Only the list named was touched.
    expectValues(lineField(QStringLiteral("RE"), 1, "Quantity"), startQuantities, "another list");
}

// Checks that lines are numbered from 1 in the order of their line numbers, and that empty
// quantities and values add nothing to the totals while their lines are still counted.
TEST_F(ListCoreTest, RenumberingFollowsTheLineNumbersAndTotalsExactly)
{
    addList({.type = QStringLiteral("SS"),
             .serial = 4,
             .lines = {{.item = 84, .quantity = 1.5, .value = 0.1},
                       {.item = 85, .quantity = 2, .value = 0.1},
                       {.item = 86, .quantity = 0, .value = 0.1},
                       {.name = QStringLiteral("[New Page]"), .value = std::nullopt}}});
    // Lines stored out of order, with gaps and a line moved above the first.
    company().execute(
        QStringLiteral("UPDATE [List Bodies] SET [Line Number] = 25000 WHERE [Item Record Number] = 84"));
    company().execute(
        QStringLiteral("UPDATE [List Bodies] SET [Line Number] = 5000 WHERE [Item Record Number] = 0"));
    company().execute(
        QStringLiteral("UPDATE [List Bodies] SET [Quantity] = Null WHERE [Item Record Number] = 86"));
    // Quantity is 1.5 + 2 = 3.5, with the emptied quantity of item 86 counting as nothing. The
    // page break has no value but is one of the four lines.
    const ListLineTotals totals = RenumberListLines(company(), QStringLiteral("SS"), 4);
    EXPECT_EQ(totals.lineCount, 4);
    EXPECT_DOUBLE_EQ(totals.quantity, 3.5);
    // Currency is held in ten-thousandths, so 0.3 is 3000 raw. The comparison is exact on purpose:
    // adding 0.1 three times as doubles gives slightly more than 0.3.
    EXPECT_EQ(totals.value, Currency::fromRaw(3000));
    // The page break at 5000 comes first and item 84 at 25000 falls between 85 and 86. The numbers
    // follow that order, not the order in which the lines were added.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT [Item Record Number] & ':' & [Actual Line Number] FROM [List Bodies] WHERE "
                  "[Type] = 'SS' ORDER BY [Line Number]")),
              (QStringList{QStringLiteral("0:1"), QStringLiteral("85:2"), QStringLiteral("84:3"),
                           QStringLiteral("86:4")}));
    EXPECT_EQ(MarkedLineCount(company(), QStringLiteral("SS"), 4), 0);
    company().execute(
        QStringLiteral("UPDATE [List Bodies] SET [Mark Status] = 'Y' WHERE [Item Record Number] > 84"));
    // The condition above takes in items 85 and 86 but not 84 itself, hence two marked lines.
    EXPECT_EQ(MarkedLineCount(company(), QStringLiteral("SS"), 4), 2);
    // A serial without lines is no error; it gives a count of 0.
    EXPECT_EQ(RenumberListLines(company(), QStringLiteral("SS"), 99).lineCount, 0);
}

// The rule goes by the type at the front of the combo number: TS needs a target, RE a source and
// RQ both, while SS and OH are let through with neither. The answer is the text to show the user,
// or nothing when the transfer may go ahead.
TEST_F(ListCoreTest, GroupTransfersNeedTheLocationsTheTypeMovesBetween)
{
    const QString ts =
        QStringLiteral("You cannot do group transfers for transfer logs without a valid target location.  "
                       "Select a target location and try again.");
    const QString re =
        QStringLiteral("You cannot do group transfers for receiving logs without a valid source location.  "
                       "Select a source location and try again.");
    const QString rq =
        QStringLiteral("You cannot do group transfers for requisitions without valid source and target "
                       "locations.  Select source or target locations and try again.");
    struct Case {
        const char* combo;
        const char* source;
        const char* target;
        std::optional<QString> refusal;
    };
    // The permitted TS and RE cases leave the other location empty, which shows that only the one
    // the type needs is looked at. RQ gives the same text whichever of its two is lacking.
    const Case cases[] = {
        {"TS00000001", "Walk-in Cooler", "", ts},
        {"TS00000001", "", "Bar", std::nullopt},
        {"RE00000001", "", "Bar", re},
        {"RE00000001", "Walk-in Cooler", "", std::nullopt},
        {"RQ00000001", "Walk-in Cooler", "", rq},
        {"RQ00000001", "", "Bar", rq},
        {"RQ00000001", "Dry Storage", "Bar", std::nullopt},
        {"SS00000001", "", "", std::nullopt},
        {"OH00000001", "", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupTransferRefusal(QString::fromLatin1(c.combo), QString::fromLatin1(c.source),
                                       QString::fromLatin1(c.target)),
                  c.refusal)
            << c.combo << " " << c.source << " " << c.target;
}

// Ensuring a setting leaves the session's settings recordset on that window's row, and the sort is
// then stored in or read from the current row without naming it. A setting must therefore be
// ensured before its sort is used.
TEST_F(ListCoreTest, TheWindowsSettingRowsAreFoundByTheirBeginningOrMade)
{
    db::Recordset& settings = session.rsEntrySettings;
    EnsureListWindowSetting(QStringLiteral("cboPickListSortTitle"));
    EXPECT_EQ(settings.value(u"Source").toText(), QStringLiteral("36.cboPickListSortTitle"));
    storePickListSort(3);
    // Read through a separate query, so the sort has to have reached the table and not just the
    // open recordset.
    EXPECT_EQ(value(QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = "
                                   "'36.cboPickListSortTitle'"))
                  .toInteger(),
              3);

    // A name the company has no row for gets one, remembering the first sort.
    EnsureListWindowSetting(QStringLiteral("vsiProcessNow"));
    EXPECT_EQ(settings.value(u"Source").toText(), QStringLiteral("36.vsiProcessNow"));
    EXPECT_EQ(rememberedPickListSort(), 0);
    // Asking again must find the row made a moment ago; a second row of the same name would make
    // the count below 2.
    EnsureListWindowSetting(QStringLiteral("vsiProcessNow"));
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Source] FROM [Entry Settings] WHERE [Source] = '36.vsiProcessNow'"))
            .size(),
        1);
    // A row whose sort is empty reads as the first sort.
    company().execute(QStringLiteral(
        "UPDATE [Entry Settings] SET [Pick List Sort] = Null WHERE [Source] = '36.txtCustomer'"));
    // The row was changed by a statement and not through the open recordset, so the recordset is
    // read again before the row is looked up.
    settings.requery();
    EnsureListWindowSetting(QStringLiteral("txtCustomer"));
    EXPECT_EQ(rememberedPickListSort(), 0);
}

TEST_F(ListCoreTest, ListTypesAndProcessRowsAsTheWindowsReadThem)
{
    const ListTypeSelection waste = GetListTypeSelection(company(), QStringLiteral("WS"));
    EXPECT_EQ(waste.description, QStringLiteral("Waste Log"));
    EXPECT_EQ(waste.importance, 9);
    // A code without a list type is answered with the code itself as description and an importance
    // of 0, so a caller has something to show.
    const ListTypeSelection unknown = GetListTypeSelection(company(), QStringLiteral("ZZ"));
    EXPECT_EQ(unknown.description, QStringLiteral("ZZ"));
    EXPECT_EQ(unknown.importance, 0);

    // The codes are not in order of position, and 0, 12 and 7 share position 0, so a code cannot
    // be worked back from its position.
    const std::pair<int, int> positions[] = {{0, 0},  {12, 0}, {1, 1},  {2, 2}, {23, 3},
                                             {14, 4}, {13, 5}, {28, 6}, {7, 0}};
    for (const auto& [code, position] : positions)
        EXPECT_EQ(processTypePosition(code), position) << code;
    EXPECT_EQ(processTypeHelpContext(QStringLiteral("Import from POS Files into Lists")).number(), 80030);
    EXPECT_TRUE(processTypeHelpContext(QString()).isNone());

    // The one-off option rows are made once and found afterwards.
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'List Print Immediate'"));
    // With the row deleted just before, this first call has to make it. The second call returning
    // the same Number shows that it found that row and added no other.
    const QString made = FindOrCreateImmediateSetup(company(), QStringLiteral("List Print Immediate"))
                             .value(u"Number")
                             .toText();
    const QString found = FindOrCreateImmediateSetup(company(), QStringLiteral("List Print Immediate"))
                              .value(u"Number")
                              .toText();
    EXPECT_EQ(made, found);
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Type] FROM [General Setups] WHERE [Setup] = 'List Print Immediate'")),
        QStringList{QStringLiteral("Immediate")});

    // Without its row, the row is made with its first-use values and the type written into it.
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'New List Immediate'"));
    StoreNewListImportance(company(), 4);
    // Comparing the whole column also proves that exactly one row was made.
    EXPECT_EQ(column(QStringLiteral("SELECT N5 FROM [General Setups] WHERE [Setup] = 'New List Immediate'")),
              QStringList{QStringLiteral("4")});
}

} // namespace
