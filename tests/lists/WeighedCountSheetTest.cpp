// A count of a weighed item on the list window, as a bar counts it: Vodka bought by the Bottle of 26
// ounces at 20.00 and stocked by the Ounce, the empty bottle 14 ounces. A line in ounces is a gross
// weight read off a scale; the sheet values it, totals it and stores it as posting counts it, net of the
// glass. The Units button and a pair typed on a line keep what the line counts.

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "lists/ListMakingFixture.h"
#include "lists/core/ListReport.h"
#include "lists/core/ListRetrieval.h"
#include "lists/core/SetListColumnValues.h"
#include "lists/core/WeighedCount.h"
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
// Capers bought and stocked by the Pound in jars of 2 ounces; the same bought by the Pound and stocked by
// the Ounce; a batch kept by the Batch and counted by the Pound, its sales unit, in tubs of 2 ounces.
constexpr qint32 capersByThePound = 9011;
constexpr qint32 capersByTheOunce = 9012;
constexpr qint32 relishByThePound = 9013;
// Honey by the pound in jars of 2 ounces, with no weight per pound: no telling what part of a pound a
// jar is, so it is counted and valued as it stands.
constexpr qint32 honey = 9014;
constexpr double perOunce = 20.0 / 26;

class WeighedCountSheetTest : public ListMakingTest {
protected:
    WeighedCountSheetTest()
    {
        addVodka();
        const QString jarred = QStringLiteral(
            "[Report Class] = 'Food', [Activity Status] = '1', [Member Type] = 'Unjoined', [Location] = "
            "'DRY', [Pur Unit Cost] = 4, [Use Measure WVU Type] = 'W', [Wgt LCD To Stk Conv] = 1, "
            "[Container Wts Unit] = 'Ounce', [Empty Container Wt Qty] = 2, ");
        addItem(capersByThePound, QStringLiteral("Capers"),
                jarred +
                    QStringLiteral("[New File Type] = 1, [File Type] = '2', [Stk To Pur Conv] = 1, "
                                   "[Purchase Unit] = 'Pound', [Stock Unit] = 'Pound', [Use LCD Conv] = 16"));
        addItem(capersByTheOunce, QStringLiteral("Capers by the ounce"),
                jarred +
                    QStringLiteral("[New File Type] = 1, [File Type] = '2', [Stk To Pur Conv] = 16, "
                                   "[Purchase Unit] = 'Pound', [Stock Unit] = 'Ounce', [Use LCD Conv] = 1"));
        addItem(relishByThePound, QStringLiteral("Relish"),
                jarred + QStringLiteral("[New File Type] = 4, [File Type] = '1', [Stk To Pur Conv] = 1, "
                                        "[Purchase Unit] = 'Batch', [Stock Unit] = 'Batch', [Sales Unit] = "
                                        "'Pound', [Use LCD Conv] = 16"));
        addItem(honey, QStringLiteral("Honey"),
                jarred + QStringLiteral("[New File Type] = 1, [File Type] = '2', [Purchase Unit] = 'Pound', "
                                        "[Use LCD Conv] = 0"));
    }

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

    // Posts the list; answers the count's record of the item as "quantity|value".
    QString posted(const QString& combo, qint32 item = vodka)
    {
        postListAt(combo, *DateTime::fromParts(2024, 3, ++m_day, 22, 0, 0));
        return value(QStringLiteral(
                         "SELECT Str(Quantity) & '|' & Str(Value) FROM [Activity File] WHERE "
                         "[Item Record Number] = %1 AND Type = 'OH' ORDER BY [Posting Date & Time] DESC")
                         .arg(item))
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

    // The list's one line as the sheet, its footer, the header's Total Value, the List Summary, the
    // printed line and posting show it, once the window is left: "shown|footer|stored|summary|printed".
    // The posted count is `posted`.
    QString everywhere(frmListMain& window, const QString& combo, const QString& itemName)
    {
        const QString shown = shownValue(window, 0);
        const QString footer = labelText(window, "lblList(10)");
        exitWindow(window);
        const QStringList summary =
            printed(combo, lists::ListReportFormat::Summary, QStringLiteral("Val Total"));
        const QStringList line = printed(combo, lists::ListReportFormat::Posting, itemName);
        return QStringList{shown, footer, storedTotalValue(combo), summary.value(0).section(u'$', -1),
                           line.value(0).section(u'$', -1)}
            .join(u'|');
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
        {"a bottle and ounces lighter than the glass on a line of ounces", ounces(0), "1&10", "50", "$27.69",
         " 1.384615| 27.6923"},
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
// A line in bottles, one of a plain item and one of an item whose container cannot be weighed keep their
// quantity times their cost.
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
        const LineSpec jar{.item = honey, .name = QStringLiteral("Honey"), .quantity = 2, .unitCost = 4.0};
        const QString combo = countOf({ounces(40), ounces(30), bottles(2), gin, jar});
        c.extend(combo);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")),
                  (QStringList{"20", "12.3077", "40", "300", "8"}));
    }
}

// A value typed over a weighed line, the unit cost adjusted: the cost is the one at which the line is
// worth the value net of its glass, as posting values it. 40 ounces worth 26.00 hold 26 ounces of vodka,
// 1.00 an ounce; at 26.00 / 40 = 0.65 an ounce posting would count the bottle at 16.90.
TEST_F(WeighedCountSheetTest, AValueTypedOverAWeighedLineAdjustsTheCostPostingValuesItBy)
{
    // Posting takes the line's own cost.
    setListType(QStringLiteral("OH"), QStringLiteral("[Value Source] = 2"));
    const QString combo = countOf({ounces(0)});
    frmListMain& window = openListWindow(combo);
    typeIntoLine(window, 0, Quantity, QStringLiteral("40"), Qt::Key_Tab);
    ui.answerMessage(ui::Answer::Yes);
    typeIntoLine(window, 0, Value_, QStringLiteral("26"), Qt::Key_Tab);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Adjust Unit Cost?"));
    EXPECT_EQ(everywhere(window, combo, QStringLiteral("Vodka")),
              QStringLiteral("$26.00|$26.00|26|26.00|26.00"));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity & '|' & [Unit Cost]")), QStringList{"40|1"});
    EXPECT_EQ(posted(combo), QStringLiteral(" 1| 26"));
}

// A line weighed at just its glass (14 ounces of a bottle of 14 ounces of glass) counts nothing and posts
// nothing at any cost. A value typed over it would show 5.00 on the sheet, in its footer, the list's
// Total Value and the List Summary while posting counted 0 bottles worth 0.00: it is refused in words,
// before "Adjust Unit Cost?", the cell keeping what was typed until Esc gives it back. A line stored with
// such a value is set right by a 0 typed over it, and Yes to the question keeps the line's cost, every
// cost making the line worth nothing (the value over the quantity would make it 0). A line lighter than
// its glass, or not weighed yet (of no quantity), counts as it stands and takes a value as any line does.
TEST_F(WeighedCountSheetTest, AValueTypedOverALineOfJustItsGlassIsRefusedAndNothingShowsOrPosts)
{
    // Posting takes the line's value; a value of the line's own stays as the list is opened.
    setListType(QStringLiteral("OH"), QStringLiteral("[Value Source] = 2, [Value Reset] = False"));
    LineSpec storedWithAValue = ounces(14);
    storedWithAValue.value = 5.0;
    struct Case {
        const char* name;
        LineSpec line;
        const char* quantity; // typed first; none: the line as stored
        const char* value;
        bool refused;
        const char* unitCost;   // stored; none: the cost the line started with
        const char* everywhere; // as `everywhere` answers
        const char* count;      // posted, "quantity|value"
        // Asked once the value is typed; a line of no quantity has no cost to adjust.
        bool asksToAdjust = true;
    };
    const Case cases[] = {
        {"5.00 over the glass alone", ounces(0), "14", "5", true, nullptr, "$0.00|$0.00|0|0.00|0.00",
         " 0| 0"},
        {"0 over the glass alone stored with a value", storedWithAValue, nullptr, "0", false, nullptr,
         "$0.00|$0.00|0|0.00|0.00", " 0| 0"},
        {"5.00 over a line lighter than its glass", ounces(0), "13", "5", false, "0.384615384615385",
         "$5.00|$5.00|5|5.00|5.00", " .5| 5"},
        {"5.00 over a line not weighed yet", ounces(0), nullptr, "5", false, nullptr,
         "$5.00|$5.00|5|5.00|5.00", " 0| 5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString combo = countOf({c.line});
        const QString costBefore = lineColumn(combo, QStringLiteral("[Unit Cost]")).value(0);
        frmListMain& window = openListWindow(combo);
        if (c.quantity)
            typeIntoLine(window, 0, Quantity, QString::fromLatin1(c.quantity), Qt::Key_Tab);
        ui.clearCalls();
        if (c.refused || c.asksToAdjust)
            ui.answerMessage(c.refused ? ui::Answer::OK : ui::Answer::Yes);
        typeIntoLine(window, 0, Value_, QString::fromLatin1(c.value), Qt::Key_Tab);
        ASSERT_EQ(ui.messages().size(), c.refused || c.asksToAdjust ? 1u : 0u);
        if (c.refused) {
            const QString caption = linesGrid(window).column(Value_).caption;
            EXPECT_EQ(ui.messages()[0],
                      ui::testing::entryRefusal(
                          QStringLiteral("The %1 '5' cannot be stored: the line's quantity, 14 Ounce, is the "
                                         "weight of the empty container alone, so the line counts nothing "
                                         "and posts no value.  Type the %2 as 0, or press Esc to keep what "
                                         "the cell held and type the gross weight of what is counted as the "
                                         "quantity.")
                              .arg(caption, caption.toLower())));
            // Nothing of it went into the line or the footer; the cell keeps what was typed.
            EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$0.00"));
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QStringLiteral("5"));
            ui::testing::pressKeyWhereFocused(Qt::Key_Escape);
        } else if (c.asksToAdjust) {
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Adjust Unit Cost?"));
        }
        EXPECT_EQ(everywhere(window, combo, QStringLiteral("Vodka")), QString::fromLatin1(c.everywhere));
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Unit Cost]")),
                  QStringList{c.unitCost ? QString::fromLatin1(c.unitCost) : costBefore});
        EXPECT_EQ(posted(combo), QString::fromLatin1(c.count));
    }
}

// Lines the sheet values as posting counts them, typed key by key: a batch counted by the pound, its
// sales unit, loses its tub as a line in a weight does; a line of no unit type counts in the purchase
// unit; a pair of two weights is one weight read in two units, its parts no containers of their own
// (1 pound and 8 ounces are 24 ounces gross, 22 net, not 20 with a jar off each part).
TEST_F(WeighedCountSheetTest, EveryLineIsWorthOnTheSheetWhatPostingCounts)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[Value Source] = 2"));
    struct Case {
        const char* name;
        LineSpec line;
        const char* typed;
        const char* quantity;   // stored
        const char* everywhere; // as `everywhere` answers
        const char* count;      // posted, "quantity|value"
    };
    const Case cases[] = {
        {"a batch by the pound, its sales unit, in a 2-ounce tub",
         {.item = relishByThePound,
          .name = QStringLiteral("Relish"),
          .unitType = QStringLiteral("S"),
          .unitCost = 4.0},
         "1",
         "1",
         "$3.50|$3.50|3.5|3.50|3.50",
         " .875| 3.5"},
        {"a line of no unit type, by the pound, in a 2-ounce jar",
         {.item = capersByThePound, .name = QStringLiteral("Capers"), .unitType = QString(), .unitCost = 4.0},
         "5",
         "5",
         "$19.50|$19.50|19.5|19.50|19.50",
         " 4.875| 19.5"},
        {"a pound and 8 ounces on a line of ounces",
         {.item = capersByTheOunce,
          .name = QStringLiteral("Capers by the ounce"),
          .unitType = QStringLiteral("I"),
          .unitCost = 0.25},
         "1&8",
         "24",
         "$5.50|$5.50|5.5|5.50|5.50",
         " 1.375| 5.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString combo = countOf({c.line});
        frmListMain& window = openListWindow(combo);
        typeIntoLine(window, 0, Quantity, QString::fromLatin1(c.typed), Qt::Key_Tab);
        EXPECT_EQ(everywhere(window, combo, c.line.name), QString::fromLatin1(c.everywhere));
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")),
                  QStringList{QString::fromLatin1(c.quantity)});
        EXPECT_EQ(posted(combo, c.line.item), QString::fromLatin1(c.count));
    }
}

// The weighed count's rule brings a line in any unit to purchase units by the item's own conversion, as
// posting does: capers bought and stocked by the Pound and used by the Ounce, 16 to the pound. A line of 8
// ounces in the use unit (no weight read off a scale: nothing comes off) counts half a pound, not 8
// pounds, by the rule the sheet and posting net a count's lines with, and posting counts it so.
TEST_F(WeighedCountSheetTest, ALineInTheUseUnitCountsByTheItemsConversion)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[Value Source] = 2"));
    company().execute(QStringLiteral("UPDATE Items SET [Use Unit] = 'Ounce', [Wgt LCD To Stk Conv] = 16, "
                                     "[Ing LCD-2-Use Conv] = 1 WHERE [Record Number] = %1")
                          .arg(capersByThePound),
                      db::OnRowError::Fail);
    const std::optional<lists::WeighedItem> capers =
        lists::WeighedItemOf(company(), QStringLiteral("OH"), Value(capersByThePound));
    ASSERT_TRUE(capers);
    EXPECT_EQ(capers->count(QStringLiteral("U"), 8), 0.5);
    EXPECT_EQ(
        capers->net(QStringLiteral("U"), {{.quantity = 8, .unitCost = 0.25, .unitType = QStringLiteral("U")}})
            .quantity,
        0.5);
    const QString combo = countOf({{.item = capersByThePound,
                                    .name = QStringLiteral("Capers"),
                                    .quantity = 8,
                                    .unitType = QStringLiteral("U"),
                                    .unitCost = 0.25,
                                    .value = 2.0}});
    EXPECT_EQ(posted(combo, capersByThePound), QStringLiteral(" .5| 2"));
}

// On a type that keeps a value of its own (no Value Reset), a weighed line typed again still follows its
// quantity: its value was its count net of the glass, no value of the user's. 40 ounces then 30 are
// 12.31, not the 20.00 the 40 were worth.
TEST_F(WeighedCountSheetTest, AWeighedLineTypedAgainFollowsItsQuantityWithoutValueReset)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[Value Reset] = False"));
    const QString combo = countOf({ounces(0)});
    frmListMain& window = openListWindow(combo);
    typeIntoLine(window, 0, Quantity, QStringLiteral("40"));
    typeIntoLine(window, 0, Quantity, QStringLiteral("30"), Qt::Key_Tab);
    EXPECT_EQ(everywhere(window, combo, QStringLiteral("Vodka")),
              QStringLiteral("$12.31|$12.31|12.3077|12.31|12.31"));
}

// The plain layout (no cost or value columns) totals a weighed line net of its glass under the grid,
// and a line given back with Escape leaves the total as it was: 40 ounces add 20.00 and take 20.00 away,
// not 30.77.
TEST_F(WeighedCountSheetTest, ThePlainLayoutTotalsAWeighedLineNetAndTakesItOutSo)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[View] = False"));
    const QString combo = countOf({ounces(0), bottles(1)});
    frmListMain& window = openListWindow(combo);
    ASSERT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$20.00"));
    typeIntoLine(window, 0, Quantity, QStringLiteral("40"), Qt::Key_Tab);
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$40.00"));
    // The first Escape gives back the Y/N cell Tab opened, the second drops the line's quantity.
    ui::testing::pressKeyWhereFocused(Qt::Key_Escape);
    ui::testing::pressKeyWhereFocused(Qt::Key_Escape);
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$20.00"));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")), (QStringList{"0", "1"}));
    exitWindow(window);
}

} // namespace
