// A count of a weighed item on the list window, as a bar counts it: Vodka bought by the Bottle of 26
// ounces at 20.00 and stocked by the Ounce, the empty bottle 14 ounces. A line in ounces is a gross
// weight read off a scale; the sheet values it, totals it and stores it as posting counts it, net of the
// glass. The Units button and a pair typed on a line keep what the line counts.

#include <functional>

#include <QApplication>
#include <QTest>

#include "lists/ListMakingFixture.h"
#include "lists/core/ListReport.h"
#include "lists/core/ListRetrieval.h"
#include "lists/core/SetListColumnValues.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using lists::frmListMain;

constexpr int ItemName = 1;
constexpr int Quantity = 2;
constexpr int Value_ = 5;
constexpr qint32 vodka = 9010;
constexpr double perOunce = 20.0 / 26;

class WeighedCountSheetTest : public ListMakingTest {
protected:
    WeighedCountSheetTest() { addVodka(); }

    QString countOf(const std::vector<LineSpec>& lines)
    {
        return addList({.type = QStringLiteral("OH"), .serial = ++m_serial, .lines = lines});
    }

    static LineSpec bottles(double quantity)
    {
        return {.item = vodka,
                .name = QStringLiteral("Vodka"),
                .quantity = quantity,
                .unitCost = 20.0,
                .value = quantity * 20};
    }
    static LineSpec ounces(double quantity)
    {
        return {.item = vodka,
                .name = QStringLiteral("Vodka"),
                .quantity = quantity,
                .unitType = QStringLiteral("I"),
                .unitCost = perOunce,
                .value = 0.0};
    }

    static QString shownValue(frmListMain& window, int row)
    {
        return linesGrid(window).model()->index(row, Value_).data().toString();
    }

    // The user clicks the line's name, then the Units button.
    static void turnUnits(frmListMain& window, int row)
    {
        ui::DataGrid& grid = linesGrid(window);
        const QModelIndex cell = grid.model()->index(row, ItemName);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        ui::testing::letEventsRun();
        clickButton(window, "cmdChangeUnits");
    }

    // Posts the list; answers the count's record as "quantity|value".
    QString posted(const QString& combo)
    {
        postListAt(combo, *DateTime::fromParts(2024, 3, ++m_day, 22, 0, 0));
        return value(QStringLiteral(
                         "SELECT Str(Quantity) & '|' & Str(Value) FROM [Activity File] WHERE "
                         "[Item Record Number] = %1 AND Type = 'OH' ORDER BY [Posting Date & Time] DESC")
                         .arg(vodka))
            .toText();
    }

    QString storedTotalValue(const QString& combo)
    {
        return value(QStringLiteral("SELECT [Total Value] FROM [List Headers] WHERE [Combo Number] = '%1'")
                         .arg(combo))
            .toText();
    }

    // The list printed in a format with its costs: the report's lines that hold `text`.
    QStringList printed(const QString& combo, lists::ListReportFormat format, const QString& text)
    {
        company().execute(QStringLiteral("DELETE FROM [Report Text]"), db::OnRowError::Fail);
        lists::ListReport report(
            company(), {.format = format, .blankLines = 0, .details = {}, .costs = true},
            {.quantity = QStringLiteral("#,##0.00"), .money = QStringLiteral("$#,##0.00")});
        EXPECT_TRUE(report.PrintOneList(combo, nullptr));
        return column(QStringLiteral("SELECT Line FROM [Report Text]")).filter(text);
    }

    qint32 m_serial = 500;
    int m_day = 0;
};

// Opened bottles weighed at 40 and 30 ounces hold 26 and 16 ounces of vodka: 20.00 and 12.31, as posting
// counts them (1.615385 bottles, 32.3077), not 30.77 and 23.08 for the glass too.
TEST_F(WeighedCountSheetTest, AWeighedLineIsValuedNetOfItsGlassOnTheSheetInItsTotalsAndWhenPosted)
{
    const QString combo = countOf({ounces(0), ounces(0)});
    frmListMain& window = openListWindow(combo);
    typeIntoLine(window, 0, Quantity, QStringLiteral("40"));
    typeIntoLine(window, 1, Quantity, QStringLiteral("30"), Qt::Key_Tab);
    EXPECT_EQ(shownValue(window, 0), QStringLiteral("$20.00"));
    EXPECT_EQ(shownValue(window, 1), QStringLiteral("$12.31"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$32.31"));
    exitWindow(window);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")), (QStringList{"20", "12.3077"}));
    EXPECT_EQ(storedTotalValue(combo), QStringLiteral("32.3077"));
    EXPECT_EQ(printed(combo, lists::ListReportFormat::Summary, QStringLiteral("Val Total")),
              QStringList{QStringLiteral("Qty Total:      70.00 Val Total:     $32.31")});
    const QStringList lines = printed(combo, lists::ListReportFormat::Posting, QStringLiteral("Vodka"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("$20.00"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("$12.31"))) << lines[1].toStdString();
    EXPECT_EQ(posted(combo), QStringLiteral(" 1.615385| 32.3077"));
}

// A line lighter than its glass counts as it stands, a line of just the glass's weight is an empty
// bottle, and a line in bottles holds no glass.
TEST_F(WeighedCountSheetTest, ALighterLineAndALineInBottlesAreValuedAsTyped)
{
    const QString combo = countOf({ounces(0), bottles(0), ounces(0)});
    frmListMain& window = openListWindow(combo);
    typeIntoLine(window, 0, Quantity, QStringLiteral("13"));
    typeIntoLine(window, 1, Quantity, QStringLiteral("2"));
    typeIntoLine(window, 2, Quantity, QStringLiteral("14"), Qt::Key_Tab);
    EXPECT_EQ(shownValue(window, 0), QStringLiteral("$10.00"));
    EXPECT_EQ(shownValue(window, 1), QStringLiteral("$40.00"));
    EXPECT_EQ(shownValue(window, 2), QStringLiteral("$0.00"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$50.00"));
    exitWindow(window);
    EXPECT_EQ(posted(combo), QStringLiteral(" 2.5| 50"));
}

// The Units button turns a line of bottles into its gross weight, glass and all, and back: what the
// line counts and is worth stays, and posting counts it so.
TEST_F(WeighedCountSheetTest, TheUnitsButtonKeepsWhatALineCounts)
{
    struct Case {
        const char* name;
        LineSpec line;
        const char* turned; // the line's quantity and unit afterwards
        const char* count;  // the count posted, "quantity|value"
    };
    const Case cases[] = {
        {"a full bottle is 40 ounces", bottles(1), "40|I", " 1| 20"},
        {"a bottle and a half are 53 ounces", bottles(1.5), "53|I", " 1.5| 30"},
        {"no bottle is no ounce", bottles(0), "0|I", " 0| 0"},
        {"40 ounces are a bottle", ounces(40), "1|P", " 1| 20"},
        {"10 ounces, lighter than the glass, are 10 / 26 bottle", ounces(10), "0.384615|P",
         " .384615| 7.6923"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineSpec line = c.line;
        if (line.unitType == u"I")
            line.value = double(Currency::fromDouble(line.quantity <= 14 ? line.quantity * perOunce
                                                                         : (line.quantity - 14) * perOunce)
                                    .toDouble());
        const QString combo = countOf({line});
        frmListMain& window = openListWindow(combo);
        const QString valueBefore = shownValue(window, 0);
        turnUnits(window, 0);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity & '|' & [Unit Type]")),
                  QStringList{QString::fromLatin1(c.turned)});
        EXPECT_EQ(shownValue(window, 0), valueBefore);
        exitWindow(window);
        EXPECT_EQ(posted(combo), QString::fromLatin1(c.count));
    }
}

// A pair "A&B" counts A bottles and B ounces weighed, the glass off the ounces: "1&40" is a full bottle
// and an opened one, 2 bottles worth 40.00, on a line of bottles (not 2.538462 bottles) and on a line of
// ounces (66 ounces gross). A pair with nothing in its other part is its part as typed, and the ounces
// of a pair are not rounded through bottles: "1&10" on a line of ounces is 50 ounces, not 49.99999.
TEST_F(WeighedCountSheetTest, TheOuncesOfAPairStayAWeight)
{
    struct Case {
        const char* name;
        LineSpec line;
        const char* typed;
        const char* quantity;
        const char* value;
        const char* count;
    };
    const Case cases[] = {
        {"on a line of bottles", bottles(0), "1&40", "2", "$40.00", " 2| 40"},
        {"on a line of ounces", ounces(0), "1&40", "66", "$40.00", " 2| 40"},
        {"two full bottles on a line of ounces", ounces(0), "2&0", "66", "$40.00", " 2| 40"},
        {"an opened bottle alone on a line of bottles", bottles(0), "0&27", "0.5", "$10.00", " .5| 10"},
        {"an opened bottle alone on a line of ounces", ounces(0), "0&40", "40", "$20.00", " 1| 20"},
        {"ounces lighter than the glass on a line of ounces", ounces(0), "0&10", "10", "$7.69",
         " .384615| 7.6923"},
        {"an empty bottle on a line of ounces", ounces(0), "&14", "14", "$0.00", " 0| 0"},
        {"ounces taken back on a line of ounces", ounces(0), "0&-5", "-5", "-$3.85", "-.192308|-3.8462"},
        {"a bottle and ounces lighter than the glass on a line of ounces", ounces(0), "1&10", "50",
         "$27.69", " 1.384615| 27.6923"},
        {"ounces alone on a line of bottles", bottles(0), "&40", "1", "$20.00", " 1| 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString combo = countOf({c.line});
        frmListMain& window = openListWindow(combo);
        typeIntoLine(window, 0, Quantity, QString::fromLatin1(c.typed), Qt::Key_Tab);
        EXPECT_EQ(shownValue(window, 0), QString::fromLatin1(c.value));
        EXPECT_EQ(labelText(window, "lblList(10)"), QString::fromLatin1(c.value));
        exitWindow(window);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")),
                  QStringList{QString::fromLatin1(c.quantity)});
        EXPECT_EQ(posted(combo), QString::fromLatin1(c.count));
    }
}

// The processes that extend a list's lines as their quantities times their costs value a weighed line
// by the same rule: a retrieval that resets the values and the block functions' recalculated extension.
// A line in bottles and one of a plain item keep their quantity times their cost.
TEST_F(WeighedCountSheetTest, AProcessThatExtendsTheLinesValuesAWeighedLineNetOfItsGlass)
{
    struct Case {
        const char* name;
        std::function<void(const QString& combo)> extend;
    };
    const Case cases[] = {
        {"retrieved with its values reset",
         [this](const QString& combo) {
             lists::ApplyRetrievalSteps(company(), combo.left(2), combo.mid(2).toInt(),
                                        {.recomputeValues = true});
         }},
        {"the extension recalculated",
         [this](const QString& combo) {
             SilentProgress progress;
             lists::SetListColumnValues(company(), combo, {.extension = lists::ExtensionRecalculated},
                                        progress);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineSpec gin{.item = 9006,
                     .name = QStringLiteral("Gin"),
                     .quantity = 30,
                     .unitType = QStringLiteral("I"),
                     .unitCost = 10.0,
                     .value = 0.0};
        const QString combo = countOf({ounces(40), ounces(30), bottles(2), gin});
        c.extend(combo);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")),
                  (QStringList{"20", "12.3077", "40", "300"}));
    }
}

} // namespace

