// The point-of-sale import's options window with the window system's own keys and clicks (xdotool, under
// xvfb-run): the run's refusal is a real message box, and the window system gives the keyboard back as it
// closes.

#include <string>

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>

#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/RealDisplay.h"
#include "posimport_window/ImportFromPOSOptionsFixture.h"

namespace {

using namespace pos_options_test;
using ui::testing::KeyAnsweredBoxes;
using ui::testing::realClick;
using ui::testing::realDisplayMissing;
using ui::testing::realKeys;
using ui::testing::realType;

class ImportFromPOSClickTest : public ImportFromPOSOptionsTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// A setup stored with an override date that makes no date, Run clicked: once the refusal is answered by
// Return, the date typed goes into the date box, and nothing is imported until Run is clicked again.
TEST_F(ImportFromPOSClickTest, AfterARunRefusedForTheOverrideDateTheKeysGoIntoItsBox)
{
    const QString folder = path(QStringLiteral("exports")) + u'/';
    QDir().mkpath(folder);
    ASSERT_TRUE(writeUniversalFile(folder));
    setModule(QStringLiteral("Korvane Universal File"));
    frmImportFromPOS* window = &openOptions();
    importUniversalFile(*window, folder);
    click(control<QAbstractButton>(*window, QStringLiteral("opt"), 1)); // override the files' dates
    window = &reopenOverriding(QStringLiteral("3/32/2022"), QStringLiteral("9:30"));
    ui.clearCalls();
    {
        const KeyAnsweredBoxes boxes(ui);
        realClick(control<QPushButton>(*window, QStringLiteral("cmdExecute")));
        ASSERT_TRUE(boxes.focusBack());
        letEventsRun();
        ASSERT_EQ(boxes.answered().size(), 1u);
        EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("POS Import Error"));
    }
    ui::TextBox& date = control<ui::TextBox>(*window, QStringLiteral("txtDate"));
    date.selectAll();
    realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QStringLiteral("3/8/2022")});
    EXPECT_EQ(date.text(), QStringLiteral("3/8/2022"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Type] = 'SS'")).toLong(), 0);
    window->Unload();
    letEventsRun();
}

// The override date or time mistyped with the window system's keys, then Tab, or Run or Exit clicked: the
// slip is told once, as the box is left, and answered by Return; a click pressed nothing (no list is made and
// the window stays), and Tab went on to the next box. The box the user left shows the value put back,
// selected (after Tab, once the user is back in it), so that the mend typed next replaces it; the other box
// keeps the date or time the user gave, and both are stored once the mend is left.
TEST_F(ImportFromPOSClickTest, AClickAfterASlipInTheDateOrTimePressesNothingAndTheMendReplacesTheValuePutBack)
{
    struct Road {
        const char* box;
        const char* typed;
        const char* button; // none: Tab
        const char* mend;
        const char* otherBox;
        const char* otherKeeps;
    };
    const Road roads[] = {{"txtDate", "3/32/2022", nullptr, "3/9/2022", "txtTime", "9:30"},
                          {"txtDate", "3/32/2022", "cmdExecute", "3/9/2022", "txtTime", "9:30"},
                          {"txtTime", "25:99", "cmdExecute", "10:15", "txtDate", "3/8/2022"},
                          {"txtDate", "3/32/2022", "cmdExit", "3/9/2022", "txtTime", "9:30"}};
    const QString folder = exportsFolder();
    ASSERT_TRUE(writeUniversalFile(folder));
    frmImportFromPOS* window = &openOverridingImport(folder);
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.typed) + " then " + (road.button ? road.button : "Tab"));
        auto& box = control<ui::TextBox>(*window, QString::fromLatin1(road.box));
        auto& other = control<ui::TextBox>(*window, QString::fromLatin1(road.otherBox));
        realClick(box);
        box.selectAll();
        realType(QString::fromLatin1(road.typed));
        ui.clearCalls();
        {
            const KeyAnsweredBoxes boxes(ui);
            if (road.button)
                realClick(control<QPushButton>(*window, QString::fromLatin1(road.button)));
            else
                realKeys({QStringLiteral("key"), QStringLiteral("Tab")});
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Setting Replaced"));
        }
        ASSERT_TRUE(frmImportFromPOS::isLoaded());
        if (!road.button) {
            // Tab went on to the next box, as the user asked; the user clicks back and selects the value.
            EXPECT_NE(QApplication::focusWidget(), &box);
            realClick(box);
            realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        }
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(box.selectedText(), box.text()) << "the value put back is not selected";
        EXPECT_EQ(other.text(), QString::fromLatin1(road.otherKeeps));
        realType(QString::fromLatin1(road.mend));
        EXPECT_EQ(box.text(), QString::fromLatin1(road.mend));
        realKeys({QStringLiteral("key"), QStringLiteral("Tab")});
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_THAT(salesListDates(), ::testing::IsEmpty());
        const bool date = std::string(road.box) == "txtDate";
        EXPECT_EQ(setupFields(QStringLiteral("M1")), QString::fromLatin1(date ? road.mend : road.otherKeeps));
        EXPECT_EQ(setupFields(QStringLiteral("M2")), QString::fromLatin1(date ? road.otherKeeps : road.mend));
        // The date and time the next road starts from.
        ui::testing::replaceText(control<ui::TextBox>(*window, QStringLiteral("txtTime")),
                                 QStringLiteral("9:30"));
        ui::testing::replaceText(control<ui::TextBox>(*window, QStringLiteral("txtDate")),
                                 QStringLiteral("3/8/2022"));
        leave(control<ui::TextBox>(*window, QStringLiteral("txtDate")));
        window = &reopen(*window);
    }
    window->Unload();
    letEventsRun();
}

// "3/32/2022" typed in the override date and left by Tab with the window system's keys (Tab has gone round
// the window once, from its last box as the setup was made): the slip is told and answered by Return, and the
// focus is in the time box, where Tab put it, which shows the time the user gave, 9:30, selected whole as Tab
// shows a box. "10:15" typed replaces it; Shift+Tab back to the date (today's, put back) shows it selected
// too, and "3/9/2022" typed replaces it. Left by Tab, Exit or Run, the setup stores 3/9/2022 at 10:15, and
// Run imports under that date.
TEST_F(ImportFromPOSClickTest, AfterASlipInTheDateLeftByTabTheKeysTypedReplaceTheTimeShownSelected)
{
    const QString folder = exportsFolder();
    ASSERT_TRUE(writeUniversalFile(folder));
    frmImportFromPOS* window = &openOverridingImport(folder);
    // Run comes last: the lists it makes stay.
    for (const char* button : {static_cast<const char*>(nullptr), "cmdExit", "cmdExecute"}) {
        SCOPED_TRACE(std::string("left by ") + (button ? button : "Tab"));
        auto& date = control<ui::TextBox>(*window, QStringLiteral("txtDate"));
        auto& time = control<ui::TextBox>(*window, QStringLiteral("txtTime"));
        realClick(date);
        date.selectAll();
        realType(QStringLiteral("3/32/2022"));
        ui.clearCalls();
        {
            const KeyAnsweredBoxes boxes(ui);
            realKeys({QStringLiteral("key"), QStringLiteral("Tab")});
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Setting Replaced"));
        }
        ASSERT_EQ(QApplication::focusWidget(), &time);
        EXPECT_EQ(time.text(), QStringLiteral("9:30"));
        EXPECT_EQ(time.selectedText(), QStringLiteral("9:30"));
        realType(QStringLiteral("10:15"));
        EXPECT_EQ(time.text(), QStringLiteral("10:15"));
        realKeys({QStringLiteral("key"), QStringLiteral("shift+Tab")});
        ASSERT_EQ(QApplication::focusWidget(), &date);
        EXPECT_EQ(date.selectedText(), shortDateText(DateTime::today()));
        realType(QStringLiteral("3/9/2022"));
        EXPECT_EQ(date.text(), QStringLiteral("3/9/2022"));
        const bool run = button && std::string(button) == "cmdExecute";
        {
            const KeyAnsweredBoxes boxes(ui);
            if (button)
                realClick(control<QPushButton>(*window, QString::fromLatin1(button)));
            else
                realKeys({QStringLiteral("key"), QStringLiteral("Tab")});
            if (run) {
                ASSERT_TRUE(boxes.focusBack());
            }
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), run ? 2u : 0u);
            if (run) {
                EXPECT_EQ(boxes.answered()[1].title, QStringLiteral("POS Import Process Complete"));
            }
        }
        EXPECT_EQ(setupFields(QStringLiteral("M1 & ' ' & M2")), QStringLiteral("3/9/2022 10:15"));
        EXPECT_EQ(salesListDates(), run ? QStringList{QStringLiteral("3/9/2022")} : QStringList{});
        EXPECT_EQ(frmImportFromPOS::isLoaded(), !(button && std::string(button) == "cmdExit"));
        // The date and time the next road starts from.
        window = &reopenOverriding(QStringLiteral("3/8/2022"), QStringLiteral("9:30"));
    }
    window->Unload();
    letEventsRun();
}
} // namespace
