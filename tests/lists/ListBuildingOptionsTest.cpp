// The options row of a list-making setup: what its first and every later opening give it, and the
// names of the selection sets its process row names.

#include "lists/core/ListBuildingOptions.h"

#include "lists/ListMakingFixture.h"
#include "platform/db/DbError.h"
#include "platform/runtime/DateTime.h"

namespace {

using namespace vesk;
using namespace vesk::lists;

// Reads several columns of an options row as one joined string, so a single comparison covers all
// the settings a setup should hold. The setup tests add a row through the fixture, let the
// preparation code fill it and compare that string. The missing row and the set names need no row
// of their own.
class ListBuildingOptionsTest : public ListMakingTest {
protected:
    QString fields(qint32 optionsRow, const QString& list)
    {
        return value(QStringLiteral("SELECT ") + list +
                     QStringLiteral(" FROM [Activity Report Setups] WHERE [Number] = %1").arg(optionsRow))
            .toText();
    }
};

// The bar keeps neighbouring values apart: without it 10 then 0 would read the same as 1 then 00.
// Expected strings must list their values in this column order.
const QString settings = QStringLiteral(
    "N1 & '|' & N2 & '|' & N5 & '|' & N6 & '|' & N7 & '|' & N9 & '|' & N10 & '|' & N13 & '|' & N18 & "
    "'|' & N20 & '|' & N22 & '|' & N30 & '|' & [Options Set] & '|' & Setup & '|' & M2");

TEST_F(ListBuildingOptionsTest, TheFirstOpeningGivesTheSetupItsSettings)
{
    const qint32 options = addSetup();
    const qint32 process = processRowOf(options);
    // -1 is a stored True. Read in order, N1 holds the process row, N2 100, N5 103, N6 108 and N7
    // False.
    EXPECT_EQ(fields(options, settings),
              QStringLiteral("%1|100|103|108|0|-1|200|2|0|0|0|203|-1|Counts|Not Set").arg(process));
    const DateTime today = DateTime::today();
    EXPECT_EQ(fields(options, QStringLiteral("S4")), QStringLiteral("%1/%2/%3")
                                                         .arg(today.month(), 2, 10, QLatin1Char('0'))
                                                         .arg(today.day(), 2, 10, QLatin1Char('0'))
                                                         .arg(today.year()));
}

TEST_F(ListBuildingOptionsTest, EveryOpeningGivesBackTheDefaultsOfEmptyChoicesAndKeepsTheRest)
{
    // N7, N9, N18 and S4 get values unlike those of a first opening, so resetting them would show.
    const qint32 options =
        addSetup(QStringLiteral("N2 = 0, N5 = 0, N6 = Null, N10 = 0, N30 = 0, N13 = 0, N7 = True, "
                                "N9 = False, N18 = 3, S4 = '1/2/2025'"));
    // 77 lands in N1 and the name in Setup; N6 goes from Null to 108 and N13 from 0 to 2, while
    // N18 stays 3.
    PrepareListMakingOptions(company(), options, 77, QStringLiteral("Renamed"));
    EXPECT_EQ(fields(options, settings),
              QStringLiteral("77|100|103|108|-1|0|200|2|3|0|0|203|-1|Renamed|Not Set"));
    EXPECT_EQ(fields(options, QStringLiteral("S4")), QStringLiteral("1/2/2025"));
}

TEST_F(ListBuildingOptionsTest, AnOptionsRowNotOnFileIsNoCurrentRecord)
{
    try {
        readListBuildingOptions(company(), 4242);
        // Without this line a read that returned normally would pass the test.
        FAIL() << "read a row not on file";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), 3021);
    }
}

TEST_F(ListBuildingOptionsTest, SetNamesCarryTheProcessNumberWithItsLeadingBlank)
{
    EXPECT_EQ(reportClassSetName(7), QStringLiteral("ListPurchRC 7"));
    EXPECT_EQ(targetListsSetName(12), QStringLiteral("ListPurchTarg 12"));
    EXPECT_EQ(forecastListsSetName(12), QStringLiteral("ListPurchForc 12"));
    EXPECT_EQ(sourceListsSetName(12, 3), QStringLiteral("ListPurchOpts 12 3"));
    // 40000 is beyond a signed 16-bit number, and a step of 0 is still written out.
    EXPECT_EQ(sourceListsSetName(40000, 0), QStringLiteral("ListPurchOpts 40000 0"));
}

} // namespace
