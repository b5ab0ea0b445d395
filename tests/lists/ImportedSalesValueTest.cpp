// An imported day of sales keeps what each line brought in, discounts and all, from the import through
// the list window to the activity history; a line typed by hand on the same list is worth its
// quantity at its price.

#include "lists/ListMakingFixture.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/DataGrid.h"
#include "posimport/SalesLists.h"
#include "posting/core/PostingRun.h"

namespace {

using namespace vesk;
using lists::frmListMain;

// Model columns of the lines grid: the test types into Quantity and reads the shown amount from
// Value_, whose underscore keeps it apart from the Value type.
constexpr int Quantity = 2;
constexpr int Value_ = 5;

class ImportedSalesValueTest : public ListMakingTest {
protected:
    // Price and value are separate arguments and are not checked against each other, so a case can
    // give a discounted value or a null price. The item must already be in Items, because its
    // name, file type and sales unit are read from there.
    posimport::SalesRow row(qint32 item, double quantity, Value price, double value)
    {
        db::Recordset fields = company().openRecordset(
            QStringLiteral("SELECT [Item Name], [New File Type], [Sales Unit] FROM Items WHERE [Record "
                           "Number] = ?"),
            db::RecordsetType::Snapshot, {Value(item)});
        return posimport::SalesRow{.posType = QStringLiteral("BAR"),
                                   .posNumber = QStringLiteral("1"),
                                   .date = QStringLiteral("3/4/2024"),
                                   .recordType = QStringLiteral("P"),
                                   .recordNumber = QString::number(item),
                                   .quantity = Value(quantity),
                                   .price = price,
                                   .value = Value(value),
                                   .itemRecordNumber = item,
                                   .reportClassDescription = QStringLiteral("Food"),
                                   .itemName = fields.value(0).toText(),
                                   .newFileType = fields.value(1).toInteger(),
                                   .memberType = QStringLiteral("Unjoined"),
                                   .salesUnit = fields.value(2).orIfNull(Value(QString())).toText()};
    }
    // Expects the rows to make exactly one list, because what comes back is the combo number of
    // the header with the highest counter. The checks are EXPECT since ASSERT cannot be used in a
    // function that returns a value.
    QString importDay(const std::vector<posimport::SalesRow>& rows)
    {
        const posimport::PosImportOptions options{.makeLists = true};
        SilentProgress progress;
        posimport::SalesListRun run{.company = company(), .options = options, .progress = progress};
        EXPECT_EQ(posimport::MakeSalesLists(run, rows), posimport::SalesListsEnd::Done);
        EXPECT_EQ(run.listsCreated, 1);
        return value(
                   QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [List Counter] = (SELECT "
                                  "Max([List Counter]) FROM [List Headers])"))
            .toText();
    }
    // Posts at 22:00 on the day that row gives its sales.
    void post(const QString& combo) { postListAt(combo, *DateTime::fromParts(2024, 3, 4, 22, 0, 0)); }
    // Sums both activity types, so the item's value is complete even if it is spread over several
    // records.
    QString salesValueOf(qint32 item)
    {
        return value(QStringLiteral("SELECT Sum(Value) FROM [Activity File] WHERE [Item Record Number] = %1 "
                                    "AND Type IN ('SS', 'SP')")
                         .arg(item))
            .toText();
    }
};

TEST_F(ImportedSalesValueTest, ADiscountedLineKeepsItsValueWhenOpenedAndPosted)
{
    // Ends in a comma so that each item can append its own selling price.
    const char* menuItem = "[Report Class] = 'Food', [Activity Status] = '1', [Member Type] = 'Unjoined', "
                           "[Location] = 'LINE', [New File Type] = 2, [Pur Unit Cost] = 4, [Stk To Pur Conv] "
                           "= 1, [Sales Unit] = 'Plate', ";
    addItem(9007, QStringLiteral("Wings Basket"),
            QLatin1String(menuItem) + QStringLiteral("[Selling Price] = 13"));
    addItem(9008, QStringLiteral("Side Salad"),
            QLatin1String(menuItem) + QStringLiteral("[Selling Price] = 6"));
    const qint32 plate = 9005; // the Entree Plate at 18.00
    const qint32 wings = 9007;
    const qint32 salad = 9008;
    // Ten plates at 18.00 with a 10 % check discount; wings from a reader that gives no price.
    const QString combo = importDay({row(plate, 10, Value(18.0), 162), row(wings, 2, Value::null(), 26)});
    // Ten plates at 18.00 make 180, less 10 % is 162; recomputing from quantity and price would
    // give 180, and the wings have no price to recompute from.
    ASSERT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")), (QStringList{"162", "26"}));

    frmListMain& window = openListWindow(combo);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")), (QStringList{"162", "26"}))
        << "opening the list keeps the values the sales brought in";
    // 162 + 26 = 188.
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$188.00"));
    // A line typed by hand: its value follows the quantity typed at its price.
    const double price =
        value(QStringLiteral("SELECT [Selling Price] FROM Items WHERE [Record Number] = %1").arg(salad))
            .toDouble();
    ASSERT_GT(price, 0);
    // Quantity and value start at 0, so any worth the salad shows later comes from the typing.
    // Line number 30000 is meant to sort it behind the two imported lines, as grid row 2. The
    // combo number splits into a two-character type and the serial number.
    company().execute(
        QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item "
                       "Name], [Item Record Number], [Unit Type], Quantity, [Unit Cost], "
                       "[Extended Amt]) VALUES (?, ?, 30000, 'Side Salad', ?, 'S', 0, ?, 0)"),
        {Value(combo.left(2)), Value(combo.mid(2).toInt()), Value(salad), Value(price)},
        db::OnRowError::Fail);
    // The row was inserted behind the open window, so the list is closed and opened again to load
    // it.
    exitWindow(window);
    frmListMain& again = openListWindow(combo);
    // Tab leaves the cell and so commits the 3; at a price of 6 the line then shows $18.00.
    typeIntoLine(again, 2, Quantity, QStringLiteral("3"), Qt::Key_Tab);
    EXPECT_EQ(linesGrid(again).model()->index(2, Value_).data().toString(),
              vb::Format(Value(3 * price), u"$#,##0.00"));
    exitWindow(again);
    // The first two lines are the imported ones; editing their neighbour and closing the window
    // must not reprice them.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")).mid(0, 2), (QStringList{"162", "26"}));

    post(combo);
    EXPECT_EQ(salesValueOf(plate), QStringLiteral("162"));
    EXPECT_EQ(salesValueOf(wings), QStringLiteral("26"));
    // Compared as Currency, so that binary rounding of the double cannot fail the test.
    EXPECT_EQ(Value(salesValueOf(salad).toDouble()).toCurrency(), Currency::fromDouble(3 * price));
}

} // namespace
