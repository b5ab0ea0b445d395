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
    window->Unload();
    letEventsRun();
    company().execute(QStringLiteral("UPDATE [General Setups] SET M1 = '3/32/2022', M2 = '9:30' WHERE "
                                     "[Number] = ?"),
                      {Value(m_setup)});
    window = &frmImportFromPOS::instance();
    window->setTag(QString::number(m_setup));
    window->Show();
    letEventsRun();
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

// The override date or time mistyped with the window system's keys, then Run or Exit clicked: the slip is
// told once, as the box is left, and answered by Return; the click pressed nothing (no list is made and the
// window stays), and the key typed next goes into the box the user left.
TEST_F(ImportFromPOSClickTest, AClickAfterASlipInTheDateOrTimePressesNothingAndTheKeysGoIntoTheBox)
{
    struct Road {
        const char* box;
        const char* typed;
        const char* button;
    };
    const Road roads[] = {{"txtDate", "3/32/2022", "cmdExecute"},
                          {"txtTime", "25:99", "cmdExecute"},
                          {"txtDate", "3/32/2022", "cmdExit"}};
    const QString folder = exportsFolder();
    ASSERT_TRUE(writeUniversalFile(folder));
    frmImportFromPOS* window = &openOverridingImport(folder);
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.typed) + " then " + road.button);
        auto& box = control<ui::TextBox>(*window, QString::fromLatin1(road.box));
        realClick(box);
        box.selectAll();
        realType(QString::fromLatin1(road.typed));
        ui.clearCalls();
        {
            const KeyAnsweredBoxes boxes(ui);
            realClick(control<QPushButton>(*window, QString::fromLatin1(road.button)));
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Setting Replaced"));
        }
        ASSERT_TRUE(frmImportFromPOS::isLoaded());
        EXPECT_EQ(QApplication::focusWidget(), &box);
        // The box shows what the program put back, and takes the key typed next where its caret stands.
        const QString shown = box.text();
        realType(QStringLiteral("x"));
        EXPECT_EQ(QString(box.text()).remove(u'x'), shown);
        EXPECT_EQ(box.text().size(), shown.size() + 1);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_THAT(salesListDates(), ::testing::IsEmpty());
        box.setText(shown);
        window = &reopen(*window);
    }
    window->Unload();
    letEventsRun();
}

} // namespace
