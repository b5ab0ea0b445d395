#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "lists/ListWindows.h"
#include "lists/core/ProcessSetups.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateFunctions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/window/PurchasingWindows.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "purchasing_window/PurchasingWindowFixture.h"
#include "support/GridInspection.h"
#include "support/PickListChoice.h"

// The purchasing options window on the sample company: what it shows of a setup's options row, the
// row and the process row as the user chooses, the selection sets, the forecast period, and Run.
namespace {

using namespace vesk;
using purchasing::frmPurchasingOptions;
using ui::testing::control;
using ui::testing::letEventsRun;

const QColor grey(128, 128, 128);
const QColor black(Qt::black);

class PurchasingOptionsWindow : public PurchasingWindowTest {
protected:
    static ui::OptionButton& option(frmPurchasingOptions& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("opt"), index);
    }
    static QCheckBox& box(frmPurchasingOptions& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chk"), index);
    }
    static ui::TextBox& text(frmPurchasingOptions& window, const char* name, int index)
    {
        return control<ui::TextBox>(window, QString::fromLatin1(name), index);
    }
    static QColor colourOf(QWidget& widget) { return widget.palette().color(QPalette::WindowText); }
    // Types into a box and leaves it, as Tab does.
    static void typeAndLeave(ui::TextBox& box, const QString& typed)
    {
        box.setFocus();
        letEventsRun();
        box.selectAll();
        ui::testing::typeText(box, typed);
        ui::testing::pressKey(box, Qt::Key_Tab);
        letEventsRun();
    }
};

TEST_F(PurchasingOptionsWindow, FirstOpeningShowsTheDefaultsAndStoresNothingElse)
{
    frmPurchasingOptions& window = openOptions();

    for (int chosen : {100, 103, 108, 200, 203, 300, 304, 306, 400, 403, 406, 408, 410})
        EXPECT_TRUE(option(window, chosen).value()) << chosen;
    EXPECT_TRUE(box(window, 105).isChecked());
    EXPECT_TRUE(box(window, 300).isChecked());
    for (int unticked : {301, 307, 309, 310, 501, 204, 205})
        EXPECT_FALSE(box(window, unticked).isChecked()) << unticked;
    EXPECT_EQ(text(window, "txt", 300).text(), QStringLiteral("100"));
    EXPECT_EQ(text(window, "txt", 200).text(), QStringLiteral("Buy List"));
    EXPECT_EQ(text(window, "txt", 201).text(), QStringLiteral("Not Set"));
    EXPECT_EQ(field("N1").toLong(), process);
    EXPECT_EQ(field("Setup").toText(), QStringLiteral("Weekly order"));
    EXPECT_EQ(field("Notes").toText(), QStringLiteral("= (No Date),= (No Date)"));
    // The item types are grey under "All Items"; a new list greys the copy box.
    EXPECT_EQ(colourOf(option(window, 103)), grey);
    EXPECT_EQ(colourOf(box(window, 204)), grey);
    EXPECT_EQ(colourOf(control<QGroupBox>(window, QStringLiteral("fra"), 201)), black);
    // The count captions of the sets read in dark blue.
    for (int count : {1, 2, 4})
        EXPECT_EQ(colourOf(control<QLabel>(window, QStringLiteral("lblSelections"), count)),
                  QColor(0, 0, 192))
            << count;
    EXPECT_EQ(option(window, 410).text(),
              QStringLiteral("Today (") + vb::Format(Value(DateTime::today()), u"m/d/yy") + u')');
}

TEST_F(PurchasingOptionsWindow, EveryChoiceIsStoredAsItIsMade)
{
    frmPurchasingOptions& window = openOptions();

    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 1);
    ui::testing::click(option(window, 204));
    EXPECT_EQ(field("N30").toLong(), 204);
    EXPECT_EQ(processField("N11").toLong(), 5);
    ui::testing::click(option(window, 205));
    typeAndLeave(text(window, "txt", 202), QStringLiteral("3/5/12"));
    EXPECT_EQ(field("S4").toText(), QStringLiteral("3/5/2012"));
    EXPECT_EQ(processField("M1").toText(), QStringLiteral("3/5/2012"));
    EXPECT_EQ(processField("N11").toLong(), 7);

    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 2);
    ui::testing::click(box(window, 303));
    QString flags = field("S3").toText();
    ASSERT_EQ(flags.size(), 9);
    EXPECT_EQ(flags.at(0).unicode(), 1);
    EXPECT_EQ(flags.at(3).unicode(), 1);
    EXPECT_EQ(flags.at(1).unicode(), 0);
    typeAndLeave(text(window, "txt", 301), QString());
    EXPECT_EQ(field("D2").toDouble(), 100);
    // A key that cannot be part of the percentage is refused in words naming the method; the box keeps
    // what was typed before it.
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    typeAndLeave(text(window, "txt", 301), QStringLiteral("1,"));
    EXPECT_EQ(text(window, "txt", 301).text(), QStringLiteral("1"));
    EXPECT_EQ(std::count_if(
                  ui.calls().begin(), ui.calls().end(),
                  [](const ui::testing::UiCall& call) { return call.kind == ui::testing::CallKind::Beep; }),
              1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(QStringLiteral(
                                    "The Last Usage Qty % '1,' is not a number: the ',' was left "
                                    "out.  Type the last usage qty % with digits, a point and a "
                                    "minus sign, such as -2.5.")));
    EXPECT_EQ(field("D2").toDouble(), 1);
    typeAndLeave(text(window, "txt", 301), QStringLiteral("150"));
    EXPECT_EQ(field("D2").toDouble(), 150);
    // A paste is refused as a key is: the percentage keeps its number.
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    ui::testing::pasteOver(text(window, "txt", 301), QStringLiteral("1,5"));
    EXPECT_EQ(text(window, "txt", 301).text(), QStringLiteral("150"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(QStringLiteral(
                                    "The Last Usage Qty % '1,5' is not a number: the '1,5' was left "
                                    "out.  Type the last usage qty % with digits, a point and a "
                                    "minus sign, such as -2.5.")));
    typeAndLeave(text(window, "txt", 301), QStringLiteral("150"));
    EXPECT_EQ(field("D2").toDouble(), 150);
    ui::testing::click(option(window, 305));
    EXPECT_EQ(field("N20").toLong(), 305);

    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 4);
    ui::testing::click(box(window, 501));
    EXPECT_EQ(field("N31").toLong(), -1);
}

TEST_F(PurchasingOptionsWindow, AnInvalidListDateUnderThisDateFallsBackToToday)
{
    frmPurchasingOptions& window = openOptions();
    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 1);
    ui::testing::click(option(window, 205));
    const QString before = field("S4").toText();
    ui.answerMessage(ui::Answer::OK);

    typeAndLeave(text(window, "txt", 202), QStringLiteral("x"));

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Invalid Date Warning"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The list date is invalid.  Use this format:  MM/DD/YYYY"));
    EXPECT_TRUE(option(window, 203).value());
    EXPECT_EQ(field("N30").toLong(), 203);
    EXPECT_EQ(field("S4").toText(), before);
}

TEST_F(PurchasingOptionsWindow, AllListsMarksTheTargetSetAndTheCaptionCounts)
{
    const QString targets = QStringLiteral("ListPurchTarg %1").arg(process);
    company().execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, 'BU00000001')"),
                      {Value(targets)}, db::OnRowError::Fail);
    setField("N10", 202);
    frmPurchasingOptions& window = openOptions();
    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 1);
    QLabel& count = control<QLabel>(window, QStringLiteral("lblSelections"), 2);
    EXPECT_EQ(count.text(), QStringLiteral("1 Selected"));

    ASSERT_TRUE(box(window, 200).isVisible());
    ui::testing::click(box(window, 200));
    EXPECT_TRUE(box(window, 200).isChecked());
    EXPECT_EQ(set(targets), (QStringList{"~MARKALL", "BU00000001"}));
    EXPECT_EQ(count.text(), QStringLiteral("All Selected"));
    ui::testing::click(box(window, 200));
    EXPECT_EQ(set(targets), QStringList{"BU00000001"});
    EXPECT_EQ(count.text(), QStringLiteral("1 Selected"));
}

// "Full Range" marks the set of the item source chosen now: with lists as the source, the lists' set.
TEST_F(PurchasingOptionsWindow, FullRangeMarksTheSetOfTheSourceChosen)
{
    setField("N2", 101);
    setField("N4", 2);
    frmPurchasingOptions& window = openOptions();

    ui::testing::click(box(window, 100));

    EXPECT_EQ(set(QStringLiteral("ListPurchOpts %1 2").arg(process)), QStringList{"~MARKALL"});
    EXPECT_TRUE(set(QStringLiteral("ListLineAddLoc %1").arg(process)).isEmpty());
    EXPECT_EQ(control<QPushButton>(window, QStringLiteral("cmd"), 100).text(),
              QStringLiteral("List Range . . ."));
}

TEST_F(PurchasingOptionsWindow, ForecastDatesGoIntoTheNotesTheForecastReads)
{
    frmPurchasingOptions& window = openOptions();
    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 3);

    typeAndLeave(text(window, "txtDate", 0), QStringLiteral("6/5/12"));

    EXPECT_EQ(text(window, "txtDate", 0).text(), QStringLiteral("6/5/2012"));
    EXPECT_EQ(field("S1").toText(), QStringLiteral("6/5/2012"));
    EXPECT_EQ(field("Notes").toText(), QStringLiteral("= 6/5/2012,= (No Date)"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 11).text(), QStringLiteral("= 6/5/2012"));
}

TEST_F(PurchasingOptionsWindow, RunOrdersForTheListHandedOver)
{
    company().execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Posted "
                       "Status]) VALUES ('BU', 1, 'BU00000001', 0)"));
    company().execute(
        QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item "
                       "Record Number], Quantity, [Unit Type]) VALUES ('BU', 1, 10000, 84, 0, 'P')"));
    company().execute(
        QStringLiteral("UPDATE Items SET [Min Par Level] = 6, [Stock On Hand Qty] = 2 WHERE [Record "
                       "Number] = 84"));
    setField("N10", 201);
    frmPurchasingOptions& window = openOptions(QStringLiteral("BU00000001"));
    ui.answerMessage(ui::Answer::OK);

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));

    EXPECT_EQ(company()
                  .openRecordset(QStringLiteral("SELECT Quantity FROM [List Bodies] WHERE [Type] = 'BU'"),
                                 db::RecordsetType::Snapshot)
                  .value(0)
                  .toDouble(),
              4);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{QStringLiteral("Process Completed"),
                           QStringLiteral("1 list was updated.\n\nThe current list is BU00000001."),
                           ui::Icon::Information, ui::Buttons::OK}));
}

// A buyer sets the setup up for one vendor's items and runs it: a new buy list of what they lack.
TEST_F(PurchasingOptionsWindow, ANewBuyListForOneVendorsItems)
{
    company().execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, 'PRIMECUT')"),
                      {Value(QStringLiteral("ListLineAddVEN %1").arg(process))}, db::OnRowError::Fail);
    company().execute(
        QStringLiteral("UPDATE Items SET [Min Par Level] = 3, [Stock On Hand Qty] = 0.5 WHERE [Vendor "
                       "ID] = 'PRIMECUT'"));
    const qint32 vendorItems =
        company()
            .openRecordset(QStringLiteral("SELECT Count(*) FROM Items WHERE [Vendor ID] = 'PRIMECUT'"),
                           db::RecordsetType::Snapshot)
            .value(0)
            .toLong();
    frmPurchasingOptions& window = openOptions();

    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cbo"), 100), 6);
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSelections"), 0).text(),
              QStringLiteral("1 Selected"));
    ui::testing::click(box(window, 101));
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));

    EXPECT_EQ(field("N3").toLong(), 6);
    db::Recordset lines = company().openRecordset(
        QStringLiteral(
            "SELECT Count(*), Min(Quantity), Max(Quantity) FROM [List Bodies] WHERE [Type] = 'BU' AND "
            "[Item Record Number] > 0"),
        db::RecordsetType::Snapshot);
    EXPECT_EQ(lines.value(0).toLong(), vendorItems);
    EXPECT_EQ(lines.value(1).toDouble(), 3);
    EXPECT_EQ(lines.value(2).toDouble(), 3);
    // Told as the list window's Process Setups tab tells it; the list made is the one the next run takes.
    const QString made = buyListOnFile(company());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], oneListCreated(made));
    EXPECT_EQ(window.carrierLabel(QStringLiteral("lblCurrentID"))->text(), made);
}

// The pick list beside the pages.
class PurchasingPickList : public PurchasingOptionsWindow {
protected:
    QString companyText(const QString& jetSql)
    {
        db::Recordset rows = company().openRecordset(jetSql, db::RecordsetType::Snapshot);
        return rows.eof() ? QString() : rows.value(0).orIfNull(Value(QString())).toText();
    }
    // The finder panel around the grid.
    static QWidget& pickList(frmPurchasingOptions& window)
    {
        return *control<QWidget>(window, QStringLiteral("grdPickList")).parentWidget();
    }
    static bool pickListShown(frmPurchasingOptions& window)
    {
        return control<QWidget>(window, QStringLiteral("grdPickList")).isVisibleTo(&window);
    }
    static QStringList captions(frmPurchasingOptions& window)
    {
        QStringList shown;
        auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        for (int column = 0; column < grid.columnCount(); ++column)
            shown << grid.column(column).caption;
        return shown;
    }
    static QString currentRow(frmPurchasingOptions& window, const char16_t* field)
    {
        db::Recordset& rows = control<ui::DataControl>(window, QStringLiteral("datPickList")).recordset();
        return rows.bof() || rows.eof() ? QString() : rows.value(field).orIfNull(Value(QString())).toText();
    }
    static void focus(QWidget& box)
    {
        box.setFocus();
        letEventsRun();
    }
    static void typeInto(QWidget& box, const QString& typed)
    {
        QTest::keyClicks(&box, typed);
        letEventsRun();
    }
    static void showTab(frmPurchasingOptions& window, int tab)
    {
        ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), tab);
        letEventsRun();
    }
    // A click on the pick list's row whose first column reads `shown`, where the grid shows it.
    static void clickPickListRow(frmPurchasingOptions& window, const QString& shown)
    {
        if (!ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                          shown))
            ADD_FAILURE() << "no row " << shown.toStdString();
    }
    // The setup made to order one vendor's items on a new list, its type box typed into.
    ui::TextBox& typeIntoListType(frmPurchasingOptions& window, const QString& typed)
    {
        company().execute(
            QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, 'PRIMECUT')"),
            {Value(QStringLiteral("ListLineAddVEN %1").arg(process))}, db::OnRowError::Fail);
        company().execute(
            QStringLiteral("UPDATE Items SET [Min Par Level] = 3, [Stock On Hand Qty] = 0.5 WHERE [Vendor "
                           "ID] = 'PRIMECUT'"));
        ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cbo"), 100), 6);
        ui::testing::click(box(window, 101));
        showTab(window, 1);
        ui::TextBox& type = text(window, "txt", 200);
        QTest::mouseClick(&type, Qt::LeftButton);
        letEventsRun();
        EXPECT_EQ(QApplication::focusWidget(), &type);
        type.selectAll();
        typeInto(type, typed);
        return type;
    }
    // Empties a box and types into it key by key, as the user does; left by Tab when asked.
    static void retype(ui::TextBox& box, const QString& typed, bool tab)
    {
        focus(box);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        typeInto(box, typed);
        if (tab) {
            ui::testing::pressKey(box, Qt::Key_Tab);
            letEventsRun();
        }
    }
    static ui::Message periodRefusal(const QString& typed, const char* bound)
    {
        return ui::Message{
            QStringLiteral("Unknown Date or Period"),
            QStringLiteral(
                "No time period is named '%1', and it is not a date.  Type a date such as %2 or the "
                "name of a time period, or choose one in the pick list.  The forecast period's %3 "
                "stays as it was.")
                .arg(typed, vb::Format(Value(DateTime::today()), u"m/d/yyyy"), QString::fromLatin1(bound)),
            ui::Icon::Exclamation, ui::Buttons::OK};
    }
    // The year 2023 as posting names it ("Y2023     "), of the period type, flagged year to date or not;
    // the options of a forecast for one vendor's items open on the forecasting page.
    frmPurchasingOptions& openOnTheYear2023(const char* type, const char* yearToDate)
    {
        company().execute(
            QStringLiteral(
                "INSERT INTO [Time Periods] (Name, Type, [Beginning Date], [Ending Date], "
                "Comment, [Current Period Flag], [Prior Period Flag], [YTD Period Flag], "
                "Listing, Class) VALUES ('Y2023     ', ?, ?, ?, ' ', 'N', 'N', ?, 'Y2023     ', 'U')"),
            {Value(QString::fromLatin1(type)), Value(*DateTime::fromParts(2023, 1, 1)),
             Value(*DateTime::fromParts(2023, 12, 31)), Value(QString::fromLatin1(yearToDate))},
            db::OnRowError::Fail);
        forecastForOneVendor();
        frmPurchasingOptions& window = openOptions();
        showTab(window, 3);
        return window;
    }
    // A period of 2023 named by typing into both bounds, then double-clicked in the start's pick list: each
    // is taken without a word, and its dates are shown and kept for the run.
    void takeTheYear2023(frmPurchasingOptions& window, const char* start, const char* end, const char* row)
    {
        ui::TextBox& first = text(window, "txtDate", 0);
        retype(first, QString::fromLatin1(start), true);
        retype(text(window, "txtDate", 1), QString::fromLatin1(end), true);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(field("Notes").toText(), QStringLiteral("= 1/1/2023,= 12/31/2023"));

        retype(first, QString(), true);
        focus(first);
        EXPECT_TRUE(chooseInPickList(window, QString::fromLatin1(row), PickListChooser::DoubleClick));
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(field("S1").toText().trimmed(), QString::fromLatin1(row).trimmed());
        EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 11).text(),
                  QStringLiteral("= 1/1/2023"));
        EXPECT_EQ(field("Notes").toText(), QStringLiteral("= 1/1/2023,= 12/31/2023"));
    }
    QStringList listTypesMade()
    {
        QStringList types;
        for (db::Recordset rows = company().openRecordset(
                 QStringLiteral("SELECT DISTINCT [Type] FROM [List Headers] ORDER BY [Type]"),
                 db::RecordsetType::Snapshot);
             !rows.eof(); rows.moveNext())
            types << rows.value(0).toText();
        return types;
    }
};

// A row clicked in the type's pick list is the type of the lists Run makes, whatever the text typed.
TEST_F(PurchasingPickList, TheRowClickedIsTheTypeOfTheListsRunMakes)
{
    frmPurchasingOptions& window = openOptions();
    const QStringList before = listTypesMade();
    ui::TextBox& type = typeIntoListType(window, QStringLiteral("Purch"));
    clickPickListRow(window, QStringLiteral("Purchase Order"));
    EXPECT_EQ(type.text(), QStringLiteral("Purchase Order"));
    EXPECT_EQ(field("M1").toText(), QStringLiteral("PO"));
    ui.answerMessage(ui::Answer::OK);

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Completed"));
    EXPECT_EQ(type.text(), QStringLiteral("Purchase Order"));
    EXPECT_EQ(field("M1").toText(), QStringLiteral("PO"));
    QStringList made = listTypesMade();
    for (const QString& had : before)
        made.removeOne(had);
    EXPECT_EQ(made, QStringList{QStringLiteral("PO")});
}

// The user enters a box the pick list serves (the list type, the report class, a bound of the forecast
// period) and, typing nothing, clicks a row to look at it: the row is only selected, the box shows what it
// held and the options keep it, and going on to another box tells nothing. Back in the box, a double click
// on a row, Enter in the finder or Select chooses it: the box shows it and the options store it, and keep
// it as the window closes.
TEST_F(PurchasingPickList, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickEnterOrSelectChoosesIt)
{
    struct Case {
        const char* box;
        int index;
        int tab;
        const char* field;  // where the options keep the box's choice
        const char* looked; // the row clicked once, with nothing typed
        int next;           // the box of the same name the user goes on to
        PickListChooser chooser;
        const char* chosen; // the row chosen, as the box shows it
        const char* stored;
    };
    const Case cases[] = {
        {"txt", 200, 1, "M1", "Purchase Order", 201, PickListChooser::DoubleClick, "Purchase Order", "PO"},
        {"txt", 200, 1, "M1", "Purchase Order", 201, PickListChooser::Select, "Waste Log", "WS"},
        {"txt", 201, 1, "M2", "Wine", 200, PickListChooser::EnterInTheFinder, "Liquor", "Liquor"},
        {"txtDate", 0, 3, "S1", "Yesterday", 1, PickListChooser::DoubleClick, "Yesterday", "Yesterday"},
        {"txtDate", 0, 3, "S1", "Yesterday", 1, PickListChooser::EnterInTheFinder, "Last Month",
         "Last Month"},
        {"txtDate", 1, 3, "S2", "Yesterday", 0, PickListChooser::Select, "This Month", "This Month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + std::to_string(c.index) + ", " + c.chosen + " by " +
                     pickListChooserName(c.chooser));
        setField("S1", QStringLiteral("1/1/2020"));
        setField("S2", QStringLiteral("12/31/2030"));
        frmPurchasingOptions& window = openOptions();
        showTab(window, c.tab);
        ui::TextBox& box = text(window, c.box, c.index);
        QTest::mouseClick(&box, Qt::LeftButton);
        letEventsRun();
        const QString shown = box.text();
        const Value kept = field(c.field);
        ui.clearCalls();

        clickPickListRow(window, QString::fromLatin1(c.looked));
        EXPECT_EQ(box.text(), shown);
        EXPECT_EQ(field(c.field), kept);
        QTest::mouseClick(&text(window, c.box, c.next), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        EXPECT_EQ(box.text(), shown);
        EXPECT_EQ(field(c.field), kept);

        QTest::mouseClick(&box, Qt::LeftButton);
        letEventsRun();
        const QString chosen = QString::fromLatin1(c.chosen);
        ASSERT_TRUE(chooseInPickList(window, chosen, c.chooser));
        EXPECT_EQ(box.text(), chosen);
        EXPECT_EQ(field(c.field).toText(), QString::fromLatin1(c.stored));
        ASSERT_TRUE(window.Unload(ui::UnloadMode::Code));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        EXPECT_EQ(field(c.field).toText(), QString::fromLatin1(c.stored));
    }
}

// A text typed into a box the pick list serves gives way to the row chosen for it: the row clicked once, the
// row the text names confirmed by Enter in the box, or the row chosen by Enter in the finder or Select with
// no row clicked. The box shows the row and the options store it. The box then holds its choice, nothing
// typed: another row clicked, at once or back in the box, is only selected; going on to another box tells
// nothing, and the window closes keeping the row chosen.
TEST_F(PurchasingPickList, ATextTypedGivesWayToTheRowChosenAndTheBoxThenHoldsItsChoice)
{
    enum class By { AClick, EnterInTheBox, EnterInTheFinder, Select };
    struct Case {
        const char* box;
        int index;
        int tab;
        const char* typed;
        By by;
        const char* chosen; // the row clicked, or the row the text names
        const char* field;
        const char* stored;
        const char* looked; // another row clicked afterwards
        int next;
    };
    const Case cases[] = {
        {"txt", 200, 1, "Purch", By::AClick, "Waste Log", "M1", "WS", "Purchase Order", 201},
        {"txt", 200, 1, "Purch", By::EnterInTheBox, "Purchase Order", "M1", "PO", "Waste Log", 201},
        {"txt", 201, 1, "Win", By::AClick, "Liquor", "M2", "Liquor", "Wine", 200},
        {"txt", 201, 1, "Liq", By::Select, "Liquor", "M2", "Liquor", "Wine", 200},
        {"txtDate", 0, 3, "Last", By::AClick, "Yesterday", "S1", "Yesterday", "This Month", 1},
        {"txtDate", 0, 3, "Yest", By::EnterInTheFinder, "Yesterday", "S1", "Yesterday", "This Month", 1},
        {"txtDate", 1, 3, "Yest", By::AClick, "This Month", "S2", "This Month", "Last Month", 0},
        {"txtDate", 1, 3, "Last Month", By::EnterInTheBox, "Last Month", "S2", "Last Month", "Yesterday", 0},
    };
    const char* const byName[] = {"a click", "Enter in the box", "Enter in the finder", "Select"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + std::to_string(c.index) + " " + c.typed + ", " + byName[int(c.by)]);
        setField("S1", QStringLiteral("1/1/2020"));
        setField("S2", QStringLiteral("12/31/2030"));
        frmPurchasingOptions& window = openOptions();
        showTab(window, c.tab);
        ui::TextBox& box = text(window, c.box, c.index);
        const QString typed = QString::fromLatin1(c.typed);
        ui.clearCalls();
        if (c.by == By::AClick || c.by == By::EnterInTheBox) {
            retype(box, typed, false);
            if (c.by == By::AClick)
                clickPickListRow(window, QString::fromLatin1(c.chosen));
            else
                ui::testing::pressKey(box, Qt::Key_Return);
            letEventsRun();
        } else {
            typeThenChooseCurrentRow(window, box, typed,
                                     c.by == By::Select ? PickListChooser::Select
                                                        : PickListChooser::EnterInTheFinder);
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(field(c.field).toText(), QString::fromLatin1(c.stored));

        for (const bool backInTheBox : {false, true}) {
            SCOPED_TRACE(backInTheBox ? "back in the box" : "at once");
            if (backInTheBox) {
                QTest::mouseClick(&box, Qt::LeftButton);
                letEventsRun();
            }
            clickPickListRow(window, QString::fromLatin1(c.looked));
            EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
            EXPECT_EQ(field(c.field).toText(), QString::fromLatin1(c.stored));
        }
        QTest::mouseClick(&text(window, c.box, c.next), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        ASSERT_TRUE(window.Unload(ui::UnloadMode::Code));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        EXPECT_EQ(field(c.field).toText(), QString::fromLatin1(c.stored));
    }
}

// A text that names no type, left for Run, is refused in words once: Run makes nothing and the window
// keeps the text, the focus in the box and the type as it was.
TEST_F(PurchasingPickList, ATypeNamingNoneLeftForRunIsRefusedAndNothingIsMade)
{
    frmPurchasingOptions& window = openOptions();
    const QStringList before = listTypesMade();
    const qint32 lines =
        company()
            .openRecordset(QStringLiteral("SELECT Count(*) FROM [List Bodies]"), db::RecordsetType::Snapshot)
            .value(0)
            .toLong();
    const Value typeBefore = field("M1");
    ui::TextBox& type = typeIntoListType(window, QStringLiteral("Purchz"));
    // Into the pick list first, then out of it for Run.
    QTest::mouseClick(&control<QWidget>(window, QStringLiteral("txtPickListFind")), Qt::LeftButton);
    letEventsRun();
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("'Purchz'")));
    EXPECT_EQ(type.text(), QStringLiteral("Purchz"));
    EXPECT_EQ(QApplication::focusWidget(), &type);
    EXPECT_EQ(field("M1"), typeBefore);
    EXPECT_EQ(listTypesMade(), before);
    EXPECT_EQ(
        company()
            .openRecordset(QStringLiteral("SELECT Count(*) FROM [List Bodies]"), db::RecordsetType::Snapshot)
            .value(0)
            .toLong(),
        lines);
    // The user puts the type shown back; the window then closes without a word.
    type.selectAll();
    typeInto(type, QStringLiteral("Buy List"));
}

TEST_F(PurchasingPickList, TheListTypeFieldOpensAtItsTypeAndTakesTheRowChosen)
{
    frmPurchasingOptions& window = openOptions();
    showTab(window, 1);
    EXPECT_FALSE(pickListShown(window));
    ui::TextBox& type = text(window, "txt", 200);
    focus(type);

    ASSERT_TRUE(pickListShown(window));
    EXPECT_EQ(captions(window), QStringList({"List Type", "Code", "Description"}));
    EXPECT_EQ(control<ui::DataGrid>(window, QStringLiteral("grdPickList")).rowHeightTwips(), 450);
    EXPECT_EQ(currentRow(window, u"Description"), QStringLiteral("Buy List"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblPickListFind")).text(),
              QStringLiteral("List Type &Finder"));

    // Typing moves the list; Enter takes the row, its importance and code.
    type.selectAll();
    typeInto(type, QStringLiteral("Sto"));
    ui::testing::pressKey(type, Qt::Key_Return);
    letEventsRun();
    const QString stock = companyText(QStringLiteral(
        "SELECT [Description] FROM [List Types] WHERE [Description] Like 'Sto*' ORDER BY [Description]"));
    EXPECT_EQ(type.text(), stock);
    EXPECT_EQ(
        field("N13").toText() + u'|' + field("M1").toText(),
        companyText(
            QStringLiteral("SELECT [Importance] & '|' & [Code] FROM [List Types] WHERE [Description] = '") +
            stock + QStringLiteral("' ORDER BY [Importance]")));

    // Leaving the field by Tab takes the row it stands on, and the report class comes next.
    type.selectAll();
    typeInto(type, QStringLiteral("Bu"));
    ui::testing::pressKey(type, Qt::Key_Tab);
    letEventsRun();
    EXPECT_EQ(type.text(), QStringLiteral("Buy List"));
    EXPECT_EQ(field("M1").toText(), QStringLiteral("BU"));
    EXPECT_EQ(QApplication::focusWidget(), &text(window, "txt", 201));

    // Another page hides the pick list.
    showTab(window, 2);
    EXPECT_FALSE(pickListShown(window));
}

TEST_F(PurchasingPickList, ReportClassesByCategoryAreFoundByTheirCategory)
{
    frmPurchasingOptions& window = openOptions();
    showTab(window, 1);
    focus(text(window, "txt", 201));
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")), 1);
    letEventsRun();

    EXPECT_EQ(captions(window), QStringList({"Type", "Report Class"}));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblPickListFind")).text(),
              QStringLiteral("Class Category &Finder"));
    const QString category = companyText(QStringLiteral(
        "SELECT [Category] FROM [Report Classes] WHERE [Category] > '' ORDER BY [Category] DESC"));
    ASSERT_FALSE(category.isEmpty());
    auto& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    focus(find);
    typeInto(find, category);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    letEventsRun();

    const QString chosen =
        companyText(QStringLiteral("SELECT [Description] FROM [Report Classes] WHERE [Category] = '") +
                    category + QStringLiteral("' ORDER BY [Category], [Description]"));
    EXPECT_EQ(text(window, "txt", 201).text(), chosen);
    EXPECT_EQ(field("M2").toText(), chosen);
}

TEST_F(PurchasingPickList, AStartPeriodChosenWhileTheEndIsEmptyIsTheWholePeriod)
{
    setField("S1", Value(QString()));
    setField("S2", Value(QString()));
    frmPurchasingOptions& window = openOptions();
    showTab(window, 3);
    ui::TextBox& start = text(window, "txtDate", 0);
    ui::TextBox& end = text(window, "txtDate", 1);
    focus(start);
    ASSERT_TRUE(pickListShown(window));
    EXPECT_EQ(captions(window), QStringList({"Period Title", "Type", "Start Date", "End Date", "Comment"}));

    // The floating periods are there, made as the window opened.
    const QString period = companyText(QStringLiteral(
        "SELECT Listing FROM [Time Periods] WHERE [Beginning Date] Is Not Null AND [Ending Date] Is Not Null "
        "ORDER BY Class, Listing"));
    ASSERT_FALSE(period.isEmpty());
    typeInto(start, period);
    // Text no period begins leaves the list on the last one found, without a beep.
    typeInto(start, QStringLiteral("zzz"));
    EXPECT_EQ(currentRow(window, u"Listing"), period);
    auto& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    focus(find);
    ui::testing::pressKey(find, Qt::Key_Return);
    letEventsRun();

    EXPECT_EQ(start.text(), period);
    EXPECT_EQ(end.text(), period);
    EXPECT_EQ(field("S1").toText() + u'|' + field("S2").toText(), period + u'|' + period);
    const QString dates = companyText(
        QStringLiteral(
            "SELECT Format([Beginning Date], 'm/d/yyyy') & '|' & Format([Ending Date], 'm/d/yyyy') FROM "
            "[Time Periods] WHERE Listing = '") +
        period + u'\'');
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 11).text() + u'|' +
                  control<QLabel>(window, QStringLiteral("lblSetup"), 12).text(),
              QStringLiteral("= ") + dates.section(u'|', 0, 0) + QStringLiteral("|= ") +
                  dates.section(u'|', 1, 1));

    // With the end filled, a start chosen changes the start alone.
    focus(start);
    find.setFocus();
    ui::testing::pressKey(find, Qt::Key_Down);
    const QString next = currentRow(window, u"Listing");
    ASSERT_NE(next, period);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    EXPECT_EQ(start.text(), next);
    EXPECT_EQ(end.text(), period);
    EXPECT_EQ(field("S2").toText(), period);
}

// A period box takes a date, a time period's name or nothing, each typed key by key and left by Tab: the
// box, the date beside it and the bound the forecast reads follow. A text that is none of them is refused
// in words as the box is left: the box keeps the typing, the bound stays as it was.
TEST_F(PurchasingPickList, APeriodBoxTakesADateAPeriodOrNothingAndRefusesAnythingElse)
{
    frmPurchasingOptions& window = openOptions();
    showTab(window, 3);
    const QString period = companyText(QStringLiteral(
        "SELECT Listing FROM [Time Periods] WHERE [Ending Date] Is Not Null ORDER BY Class, Listing"));
    ASSERT_FALSE(period.isEmpty());
    const QString periodEnd = companyText(
        QStringLiteral("SELECT Format([Ending Date], 'm/d/yyyy') FROM [Time Periods] WHERE Listing = '") +
        period + u'\'');
    ui::TextBox& end = text(window, "txtDate", 1);
    QLabel& endShown = control<QLabel>(window, QStringLiteral("lblSetup"), 12);
    struct Taken {
        QString typed;
        QString kept;
        QString caption;
    };
    const Taken taken[] = {
        {QStringLiteral("12/31/23"), QStringLiteral("12/31/2023"), QStringLiteral("= 12/31/2023")},
        {period, period, QStringLiteral("= ") + periodEnd},
        {QString(), QString(), QStringLiteral("= (No Date)")},
        {QStringLiteral("12/31/2023"), QStringLiteral("12/31/2023"), QStringLiteral("= 12/31/2023")}};
    for (const Taken& t : taken) {
        SCOPED_TRACE(t.typed.toStdString());
        retype(end, t.typed, true);
        EXPECT_EQ(end.text(), t.kept);
        EXPECT_EQ(field("S2").toText(), t.kept);
        EXPECT_EQ(endShown.text(), t.caption);
        EXPECT_EQ(field("Notes").toText(), QStringLiteral("= (No Date),") + t.caption);
    }
    EXPECT_TRUE(ui.messages().empty());

    for (const QString& slip : {QStringLiteral("12/41/2023"), QStringLiteral("Last Wek")}) {
        SCOPED_TRACE(slip.toStdString());
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        retype(end, slip, true);

        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], periodRefusal(slip, "end"));
        EXPECT_EQ(end.text(), slip);
        EXPECT_EQ(field("S2").toText(), QStringLiteral("12/31/2023"));
        EXPECT_EQ(endShown.text(), QStringLiteral("= 12/31/2023"));
        EXPECT_EQ(field("Notes").toText(), QStringLiteral("= (No Date),= 12/31/2023"));
    }
    // The start taken meanwhile leaves the end's bound as it was.
    retype(text(window, "txtDate", 0), QStringLiteral("12/1/2023"), true);
    EXPECT_EQ(field("Notes").toText(), QStringLiteral("= 12/1/2023,= 12/31/2023"));
    retype(end, QStringLiteral("12/31/2023"), true);
}

// A text that names nothing, confirmed by Enter, is refused in the words Tab's refusal uses: the box keeps
// the text, for the user to mend, with the focus, and the options keep the choice they had. "Last" begins
// "Last Month" and "Purchz" the pick list's search stands on "Purchase Order": neither is taken.
TEST_F(PurchasingPickList, ATextNamingNothingIsRefusedByEnterInTabsWords)
{
    struct Case {
        const char* box;
        int index;
        int tab;
        const char* typed;
        const char* field;
    };
    const Case cases[] = {
        {"txtDate", 0, 3, "Last", "S1"},
        {"txtDate", 1, 3, "12/41/2023", "S2"},
        {"txt", 200, 1, "Purchz", "M1"},
        {"txt", 201, 1, "Wines", "M2"},
    };
    setField("S1", QStringLiteral("1/1/2020"));
    setField("S2", QStringLiteral("12/31/2030"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + std::to_string(c.index) + " " + c.typed);
        const Value kept = field(c.field);
        std::vector<ui::Message> told;
        for (const int key : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
            frmPurchasingOptions& window = openOptions();
            showTab(window, c.tab);
            ui::TextBox& box = text(window, c.box, c.index);
            const QString shown = box.text();
            ui.clearCalls();
            ui.answerMessage(ui::Answer::OK);
            retype(box, QString::fromLatin1(c.typed), false);
            ui::testing::pressKey(box, Qt::Key(key));
            letEventsRun();

            ASSERT_EQ(ui.messages().size(), 1u);
            told.push_back(ui.messages()[0]);
            EXPECT_EQ(box.text(), QString::fromLatin1(c.typed));
            if (key == Qt::Key_Return) {
                EXPECT_EQ(QApplication::focusWidget(), &box);
            }
            EXPECT_EQ(field(c.field), kept);
            // Mended back, the window closes without a word.
            box.setText(shown);
            ASSERT_TRUE(window.Unload(ui::UnloadMode::Code));
            letEventsRun();
        }
        EXPECT_EQ(told[1], told[0]);
        if (QByteArrayView(c.box) == "txtDate") {
            EXPECT_EQ(told[1], periodRefusal(QString::fromLatin1(c.typed), c.index == 0 ? "start" : "end"));
        }
    }
}

// A period mistyped and left by Tab is refused again at Run: nothing is made, the window stays with the
// typing in the box. Mended, Run orders.
TEST_F(PurchasingPickList, APeriodMistypedIsRefusedAgainAtRunAndNothingIsMade)
{
    forecastForOneVendor();
    frmPurchasingOptions& window = openOptions();
    showTab(window, 3);
    retype(text(window, "txtDate", 0), QStringLiteral("12/1/2023"), true);
    ui::TextBox& end = text(window, "txtDate", 1);
    ui.answerMessage(ui::Answer::OK);
    retype(end, QStringLiteral("12/41/2023"), true);
    ASSERT_EQ(ui.messages().size(), 1u);
    const qint32 lists = listCount();

    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1], periodRefusal(QStringLiteral("12/41/2023"), "end"));
    EXPECT_EQ(listCount(), lists);
    EXPECT_TRUE(frmPurchasingOptions::isLoaded());
    EXPECT_EQ(end.text(), QStringLiteral("12/41/2023"));
    EXPECT_EQ(QApplication::focusWidget(), &end);

    // This company keeps no history: the period is counted, and holds no use.
    ui.clearCalls();
    retype(end, QStringLiteral("12/31/2023"), false);
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("No Forecasting Source Data Warning"));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Process Completed"));
    EXPECT_EQ(listCount(), lists + 1);
    EXPECT_EQ(field("Notes").toText(), QStringLiteral("= 12/1/2023,= 12/31/2023"));
}

// A period mistyped and left for Run is refused once: Run makes nothing, the focus goes back to the box.
TEST_F(PurchasingPickList, APeriodMistypedLeftForRunIsRefusedOnce)
{
    forecastForOneVendor();
    frmPurchasingOptions& window = openOptions();
    showTab(window, 3);
    ui::TextBox& start = text(window, "txtDate", 0);
    const qint32 lists = listCount();
    retype(start, QStringLiteral("Last Wek"), false);
    ui.answerMessage(ui::Answer::OK);

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], periodRefusal(QStringLiteral("Last Wek"), "start"));
    EXPECT_EQ(listCount(), lists);
    EXPECT_EQ(start.text(), QStringLiteral("Last Wek"));
    EXPECT_EQ(QApplication::focusWidget(), &start);
    retype(start, QString(), false);
}

// A setup stored with a period text that names no date is refused at Run, naming the text: nothing is
// made and the window stays.
TEST_F(PurchasingPickList, ASetupStoredWithAnEndOfNoDateIsRefusedAtRun)
{
    forecastForOneVendor();
    setField("S1", QStringLiteral("12/1/2023"));
    setField("S2", QStringLiteral("12/41/2023"));
    // A bound the text no longer names (a period since deleted) is not counted.
    setField("Notes", QStringLiteral("= 12/1/2023,= 12/31/2023"));
    frmPurchasingOptions& window = openOptions();
    EXPECT_EQ(text(window, "txtDate", 1).text(), QStringLiteral("12/41/2023"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 12).text(), QStringLiteral("= (No Date)"));
    EXPECT_EQ(field("Notes").toText(), QStringLiteral("= 12/1/2023,= (No Date)"));
    const qint32 lists = listCount();
    ui.answerMessage(ui::Answer::OK);

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Purchasing Process Error"));
    EXPECT_TRUE(ui.messages()[0].text.startsWith(
        QStringLiteral("Can't forecast- the end of the forecast period, '12/41/2023', gives no date")));
    EXPECT_EQ(listCount(), lists);
    EXPECT_TRUE(frmPurchasingOptions::isLoaded());
    // The user is in the box, to mend the end.
    EXPECT_EQ(QApplication::focusWidget(), &text(window, "txtDate", 1));
    retype(text(window, "txtDate", 1), QString(), false);
}

// A run refused for a period bound's text puts the user in that bound's box, on its page, from whatever
// page Run was clicked: what is typed next mends the bound, and nothing presses Run again. A refusal that
// names no box (no forecast list selected) leaves the page and the focus where they were.
TEST_F(PurchasingPickList, ARunRefusedForABoundPutsTheUserInItsBox)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Value>> fields;
        // The period box (txtDate) that takes the focus; -1 for none.
        int box;
    };
    const Case cases[] = {
        {"AnEndStoredWithASlip",
         {{"S1", Value(QStringLiteral("12/1/2023"))}, {"S2", Value(QStringLiteral("12/41/2023"))}},
         1},
        {"EndAtChosenWithItsBoxEmpty",
         {{"S1", Value(QStringLiteral("12/1/2023"))}, {"S2", Value(QString())}},
         1},
        {"AStartStoredWithASlip",
         {{"S1", Value(QStringLiteral("Last Wek"))}, {"S2", Value(QStringLiteral("12/31/2023"))}},
         0},
        {"NoForecastListSelected",
         {{"S1", Value(QStringLiteral("12/1/2023"))},
          {"S2", Value(QStringLiteral("12/31/2023"))},
          {"N21", Value(401.0)}},
         -1},
    };
    forecastForOneVendor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setField("N21", Value(400.0));
        for (const auto& [name, value] : c.fields)
            setField(name, value);
        frmPurchasingOptions& window = openOptions();
        showTab(window, 2);
        const qint32 lists = listCount();
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        auto& run = control<QPushButton>(window, QStringLiteral("cmdExecute"));

        ui::testing::click(run);
        letEventsRun();

        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Purchasing Process Error"));
        EXPECT_EQ(listCount(), lists);
        if (c.box < 0) {
            EXPECT_EQ(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")).currentIndex(), 2);
            EXPECT_EQ(QApplication::focusWidget(), &run);
        } else {
            ui::TextBox& box = text(window, "txtDate", c.box);
            EXPECT_EQ(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")).currentIndex(), 3);
            EXPECT_EQ(QApplication::focusWidget(), &box);
            retype(box, QString(), false);
        }
        window.Unload(ui::UnloadMode::Code);
        letEventsRun();
        ASSERT_FALSE(frmPurchasingOptions::isLoaded());
    }
}

// A period moved one bound at a time, forward (the start first) or back (the end first), typed and left
// by Tab or chosen by a row double-clicked: each bound is taken and stored at once without a word, though the
// period starts after it ends until the other bound follows; the window then closes without a word.
TEST_F(PurchasingPickList, APeriodMovedABoundAtATimeIsTakenWithoutAWord)
{
    const DateTime today = DateTime::today();
    const DateTime monthStart = *DateTime::fromParts(today.year(), today.month(), 1);
    const DateTime lastMonthStart = vb::DateAdd(u"m", -1, monthStart);
    const QString thisMonth =
        vb::dateText(monthStart) + u'|' +
        vb::dateText(*DateTime::fromParts(today.year(), today.month(),
                                          DateTime::daysInMonth(today.year(), today.month())));
    const QString lastMonth =
        vb::dateText(lastMonthStart) + u'|' + vb::dateText(vb::DateAdd(u"d", -1, monthStart));
    struct Step {
        int bound; // 0 "Start at:", 1 "End at:"
        QString text;
        bool clicked; // a row of the pick list double-clicked, else typed and left by Tab
    };
    struct Case {
        const char* name;
        const char* start; // the period stored
        const char* end;
        std::vector<Step> steps;
        QString dates; // the period's dates at the end, start|end
    };
    const Case cases[] = {
        {"ForwardTyped",
         "11/1/2023",
         "11/30/2023",
         {{0, QStringLiteral("12/1/2023"), false}, {1, QStringLiteral("12/31/2023"), false}},
         QStringLiteral("12/1/2023|12/31/2023")},
        {"BackTyped",
         "12/1/2023",
         "12/31/2023",
         {{1, QStringLiteral("11/30/2023"), false}, {0, QStringLiteral("11/1/2023"), false}},
         QStringLiteral("11/1/2023|11/30/2023")},
        {"ForwardClicked",
         "11/1/2023",
         "11/30/2023",
         {{0, QStringLiteral("This Month"), true}, {1, QStringLiteral("This Month"), true}},
         thisMonth},
        {"BackClicked",
         "This Month",
         "This Month",
         {{1, QStringLiteral("Last Month"), true}, {0, QStringLiteral("Last Month"), true}},
         lastMonth},
    };
    forecastForOneVendor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setField("S1", QString::fromLatin1(c.start));
        setField("S2", QString::fromLatin1(c.end));
        frmPurchasingOptions& window = openOptions();
        showTab(window, 3);
        ui.clearCalls();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.text.toStdString());
            ui::TextBox& box = text(window, "txtDate", step.bound);
            if (step.clicked) {
                focus(box);
                EXPECT_TRUE(chooseInPickList(window, step.text, PickListChooser::DoubleClick));
            } else {
                retype(box, step.text, true);
            }
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            EXPECT_EQ(box.text(), step.text);
            EXPECT_EQ(field(step.bound == 0 ? "S1" : "S2").toText(), step.text);
        }
        const QStringList dates = c.dates.split(u'|');
        EXPECT_EQ(field("Notes").toText(), QStringLiteral("= %1,= %2").arg(dates[0], dates[1]));
        EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 11).text(),
                  QStringLiteral("= ") + dates[0]);
        EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 12).text(),
                  QStringLiteral("= ") + dates[1]);
        ASSERT_TRUE(window.Unload(ui::UnloadMode::Code));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A period left starting after it ends is stored as the user left it, and the window closes without a
// word whichever way it is closed (Exit, the close box, or by code, as Close All and the program's exit
// close it): Run refuses such a period, closing does not. So too where the forecast reads no period (a
// setup forecasting from the current list's quantities).
TEST_F(PurchasingPickList, APeriodLeftStartingAfterItEndsIsStoredAsTheWindowCloses)
{
    using Close = std::function<void(frmPurchasingOptions&)>;
    struct Way {
        const char* name;
        Close close;
    };
    const Way ways[] = {
        {"Exit",
         [](frmPurchasingOptions& window) {
             ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExit")));
         }},
        {"the close box", [](frmPurchasingOptions& window) { window.subWindow()->close(); }},
        {"by code", [](frmPurchasingOptions& window) { window.Unload(ui::UnloadMode::Code); }},
    };
    const QString today = vb::dateText(DateTime::today());
    struct Case {
        const char* name;
        int source;        // N21: 400 the activity, 402 the current list's quantities
        const char* start; // as stored when the window opens
        const char* end;
        int moved; // the bound typed: 0 "Start at:", 1 "End at:", -1 none
        const char* typed;
        QString stored; // S1|S2|Notes after the window closed
    };
    const Case cases[] = {
        {"TheStartMovedOn", 400, "11/1/2023", "11/30/2023", 0, "12/1/2023",
         QStringLiteral("12/1/2023|11/30/2023|= 12/1/2023,= 11/30/2023")},
        {"TheEndMovedBack", 400, "11/1/2023", "11/30/2023", 1, "10/31/2023",
         QStringLiteral("11/1/2023|10/31/2023|= 11/1/2023,= 10/31/2023")},
        {"ThePeriodNamed", 400, "11/1/2023", "11/30/2023", 0, "Today",
         QStringLiteral("Today|11/30/2023|= %1,= 11/30/2023").arg(today)},
        {"AForecastFromTheCurrentList", 402, "12/1/2023", "11/30/2023", -1, "",
         QStringLiteral("12/1/2023|11/30/2023|= 12/1/2023,= 11/30/2023")},
    };
    forecastForOneVendor();
    for (const Way& way : ways)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + " " + c.name);
            setField("N21", c.source);
            setField("S1", QString::fromLatin1(c.start));
            setField("S2", QString::fromLatin1(c.end));
            frmPurchasingOptions& window = openOptions();
            showTab(window, 3);
            if (c.moved >= 0)
                retype(text(window, "txtDate", c.moved), QString::fromLatin1(c.typed), true);
            ASSERT_TRUE(ui.messages().empty());
            ui.clearCalls();

            way.close(window);
            letEventsRun();

            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            ASSERT_FALSE(frmPurchasingOptions::isLoaded());
            EXPECT_EQ(field("S1").toText() + u'|' + field("S2").toText() + u'|' + field("Notes").toText(),
                      c.stored);
        }
}

// A period starting after it ends is refused at Run, naming both dates, and nothing is made; the user is
// put in the bound not moved yet (as loaded, "Start at:"), its text selected: the date typed replaces it.
TEST_F(PurchasingPickList, APeriodStartingAfterItEndsIsRefusedAtRun)
{
    struct Case {
        const char* name;
        int moved; // the bound typed before Run (-1 none)
        const char* typed;
        const char* start; // the period as Run meets it
        const char* end;
        int mend; // the bound the user is put in
        const char* mended;
    };
    const Case cases[] = {
        {"stored so", -1, "", "12/25/2023", "12/24/2023", 0, "12/1/2023"},
        {"the start moved on", 0, "12/25/2023", "12/25/2023", "12/24/2023", 1, "12/31/2023"},
        {"the end moved back", 1, "11/30/2023", "12/1/2023", "11/30/2023", 0, "11/1/2023"},
    };
    forecastForOneVendor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setField("S1", c.moved == -1 ? QString::fromLatin1(c.start) : QStringLiteral("12/1/2023"));
        setField("S2", c.moved == -1 ? QString::fromLatin1(c.end) : QStringLiteral("12/24/2023"));
        frmPurchasingOptions& window = openOptions();
        showTab(window, 3);
        if (c.moved >= 0)
            retype(text(window, "txtDate", c.moved), QString::fromLatin1(c.typed), true);
        ASSERT_TRUE(ui.messages().empty());
        const qint32 lists = listCount();
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Purchasing Process Error"));
        EXPECT_TRUE(ui.messages()[0].text.startsWith(
            QStringLiteral("Can't forecast- the forecast period starts on %1, after it ends on %2.")
                .arg(QString::fromLatin1(c.start), QString::fromLatin1(c.end))))
            << ui.messages()[0].text.toStdString();
        EXPECT_EQ(listCount(), lists);
        ui::TextBox& mend = text(window, "txtDate", c.mend);
        ASSERT_EQ(QApplication::focusWidget(), &mend);
        EXPECT_EQ(mend.selectedText(), mend.text());
        // The date typed replaces the bound; mended, the window closes.
        typeInto(mend, QString::fromLatin1(c.mended));
        ui::testing::pressKey(mend, Qt::Key_Tab);
        letEventsRun();
        EXPECT_EQ(field(c.mend == 0 ? "S1" : "S2").toText(), QString::fromLatin1(c.mended));
        ui.clearCalls();
        window.Unload(ui::UnloadMode::Code);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        ASSERT_FALSE(frmPurchasingOptions::isLoaded());
    }
}

// The names posting gives the periods it makes are stored padded with blanks ("Y2023     "): typed or
// double-clicked, such a period is taken, its dates shown, and Run counts it.
TEST_F(PurchasingPickList, APeriodPostingNamedIsTakenTypedOrClicked)
{
    frmPurchasingOptions& window = openOnTheYear2023("Weekly", "N");
    takeTheYear2023(window, "Y2023", "y2023", "Y2023     ");

    // This company keeps no history: the year is counted, and holds no use.
    const qint32 lists = listCount();
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("No Forecasting Source Data Warning"));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Process Completed"));
    EXPECT_EQ(listCount(), lists + 1);
}

// A period type's year-to-date period is listed with the type's name as posting pads it ("Year-To-Date
// ANNUAL     Period"): typed with one blank inside, or double-clicked, it is taken and its dates shown.
TEST_F(PurchasingPickList, APeriodListedWithBlanksInsideIsTakenTypedWithOne)
{
    // The company's year to date is 2023.
    company().execute(QStringLiteral("UPDATE [Time Periods] SET [YTD Period Flag] = 'N'"),
                      db::OnRowError::Fail);
    frmPurchasingOptions& window = openOnTheYear2023("ANNUAL    ", "Y");
    takeTheYear2023(window, "Year-To-Date ANNUAL Period", "year-to-date  annual period ",
                    "Year-To-Date ANNUAL     Period");
}

// One option of each bound is drawn chosen, the one the run uses; after a Run, which writes the floating
// periods again, the pick list shows the periods as they stand.
TEST_F(PurchasingPickList, EachBoundShowsOneOptionChosenAndThePickListItsPeriodsAfterARun)
{
    forecastForOneVendor();
    setField("N24", 406);
    setField("N25", 408);
    frmPurchasingOptions& window = openOptions();
    showTab(window, 3);
    struct Click {
        int option;
        int other;
        const char* field;
    };
    for (const Click& c :
         {Click{407, 406, "N24"}, Click{406, 407, "N24"}, Click{409, 408, "N25"}, Click{408, 409, "N25"}}) {
        SCOPED_TRACE(c.option);
        ui::testing::click(option(window, c.option));
        letEventsRun();
        EXPECT_TRUE(option(window, c.option).isChecked());
        EXPECT_FALSE(option(window, c.other).isChecked());
        EXPECT_EQ(field(c.field).toLong(), c.option);
    }

    ui::testing::click(option(window, 407));
    ui::TextBox& start = text(window, "txtDate", 0);
    retype(start, QStringLiteral("Today"), false);
    ASSERT_TRUE(pickListShown(window));
    // The run's warning that the period holds no use, then what it made.
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_TRUE(pickListShown(window));
    auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
    const QAbstractItemModel& rows = *grid.model();
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row)
        shown << rows.data(rows.index(row, 0)).toString().trimmed();
    shown.sort();
    QStringList periods;
    for (db::Recordset stored = company().openRecordset(QStringLiteral("SELECT Listing FROM [Time Periods]"),
                                                        db::RecordsetType::Snapshot);
         !stored.eof(); stored.moveNext())
        periods << stored.value(0).orIfNull(Value(QString())).toText().trimmed();
    periods.sort();
    EXPECT_EQ(shown, periods);
    // A row double-clicked is taken.
    focus(start);
    EXPECT_TRUE(chooseInPickList(window, QStringLiteral("Yesterday"), PickListChooser::DoubleClick));
    EXPECT_EQ(start.text(), QStringLiteral("Yesterday"));
}

TEST_F(PurchasingPickList, ViewWidensThePickListAndAChosenTypeNarrowsIt)
{
    frmPurchasingOptions& window = openOptions();
    showTab(window, 1);
    focus(text(window, "txt", 200));
    QWidget& panel = pickList(window);
    const int narrow = panel.width();
    auto& view = control<QPushButton>(window, QStringLiteral("cmdPickListSize"));
    ui::testing::click(view);
    letEventsRun();
    EXPECT_GT(panel.width(), narrow);
    ui::testing::click(view);
    letEventsRun();
    EXPECT_EQ(panel.width(), narrow);
    ui::testing::click(view);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    letEventsRun();
    EXPECT_EQ(panel.width(), narrow);
}

TEST_F(PurchasingPickList, AWindowMadeTooSmallTakesItsLeastSizeAgain)
{
    frmPurchasingOptions& window = openOptions();
    QMdiSubWindow* frame = window.subWindow();
    ASSERT_NE(frame, nullptr);
    // 8850 x 6620 twips at least, more where the pages need it.
    frame->resize(300, 200);
    letEventsRun();
    const QSize least = frame->size();
    EXPECT_GE(least.width(), 590);
    EXPECT_GE(least.height(), 441);
    frame->resize(least + QSize(90, 60));
    letEventsRun();
    EXPECT_EQ(frame->size(), least + QSize(90, 60));
    frame->resize(least + QSize(-1, 60));
    letEventsRun();
    EXPECT_EQ(frame->size(), least);
}

} // namespace
