#include <algorithm>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include "lists/ListWindows.h"
#include "lists/core/ProcessSetups.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/window/PurchasingWindows.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "support/CompanyFixture.h"

// The purchasing options window on the sample company: what it shows of a setup's options row, the
// row and the process row as the user chooses, the selection sets, the forecast period, and Run.
namespace {

using namespace vesk;
using purchasing::frmPurchasingOptions;
using ui::testing::control;
using ui::testing::letEventsRun;

const QColor grey(128, 128, 128);
const QColor black(Qt::black);

class PurchasingOptionsWindow : public ShellWindowTest {
protected:
    PurchasingOptionsWindow()
    {
        openSampleCompany();
        lists::registerListWindows();
        purchasing::registerPurchasingWindows();
        db::Recordset setups =
            company().openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Type] = 'Process'"),
                                    db::RecordsetType::Dynaset);
        lists::AddProcessSetup(setups);
        setups.edit();
        setups.setValue(u"Process", Value(qint16(2)));
        setups.update();
        process = setups.value(u"Number").toLong();
        options =
            lists::SetProcessOptionDefaults(company(), setups,
                                            *lists::processTypeNamed(QStringLiteral(
                                                "Make Buy Lists or POs with Build-To-Par and Forecasting")));
    }

    db::Database& company() { return session.dbCompany; }
    Value field(const char* name)
    {
        return company()
            .openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                           db::RecordsetType::Snapshot, {Value(options)})
            .value(QString::fromLatin1(name));
    }
    Value processField(const char* name)
    {
        return company()
            .openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                           db::RecordsetType::Snapshot, {Value(process)})
            .value(QString::fromLatin1(name));
    }
    void setField(const char* name, const Value& value)
    {
        company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET [%1] = ? WHERE [Number] = ?")
                              .arg(QString::fromLatin1(name)),
                          {value, Value(options)}, db::OnRowError::Fail);
    }
    QStringList set(const QString& name)
    {
        QStringList rows;
        for (db::Recordset found = company().openRecordset(
                 QStringLiteral("SELECT Selection FROM Selections WHERE [Group] = ? ORDER BY Selection"),
                 db::RecordsetType::Snapshot, {Value(name)});
             !found.eof(); found.moveNext())
            rows << found.value(0).toText();
        return rows;
    }

    // The window handed the setup as the list processing window hands it over.
    frmPurchasingOptions& openOptions(const QString& currentCombo = QStringLiteral("Combo #"))
    {
        frmPurchasingOptions& window = frmPurchasingOptions::instance();
        window.setTag(QString::number(options));
        window.carrierLabel(QStringLiteral("lblSetupNum"))->setText(QString::number(process));
        window.carrierLabel(QStringLiteral("lbl(6)"))->setText(QStringLiteral("Weekly order"));
        window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(currentCombo);
        window.Show();
        letEventsRun();
        return window;
    }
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

    qint32 process = 0;
    qint32 options = 0;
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
    ui.clearCalls();
    typeAndLeave(text(window, "txt", 301), QStringLiteral("1x5%0"));
    EXPECT_EQ(text(window, "txt", 301).text(), QStringLiteral("150"));
    EXPECT_EQ(std::count_if(
                  ui.calls().begin(), ui.calls().end(),
                  [](const ui::testing::UiCall& call) { return call.kind == ui::testing::CallKind::Beep; }),
              2);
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
    typeAndLeave(text(window, "txtDate", 1), QStringLiteral("No such period"));

    EXPECT_EQ(text(window, "txtDate", 0).text(), QStringLiteral("6/5/2012"));
    EXPECT_EQ(field("S1").toText(), QStringLiteral("6/5/2012"));
    EXPECT_EQ(field("S2").toText(), QStringLiteral("No such period"));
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

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));

    EXPECT_EQ(company()
                  .openRecordset(QStringLiteral("SELECT Quantity FROM [List Bodies] WHERE [Type] = 'BU'"),
                                 db::RecordsetType::Snapshot)
                  .value(0)
                  .toDouble(),
              4);
    EXPECT_TRUE(ui.messages().empty());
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
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
