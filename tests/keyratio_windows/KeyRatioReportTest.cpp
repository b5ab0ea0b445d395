// The wizard's ratios on the sample company, through the windows: made in New Key Ratio Setup Options
// before the sample's history is posted, then reported from Reports > Activity as a key ratio report.

#include <gtest/gtest.h>

#include <QPushButton>

#include "KeyRatioWindowFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/core/SampleCompanyHistory.h"
#include "reports/ActivityReportWindows.h"
#include "reports/frmActivityReportSetup.h"
#include "reports/keyratios/frmKeyRatioNewSetups.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using ui::Answer;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

class KeyRatioReportTest : public KeyRatioWindowTest {
protected:
    KeyRatioReportTest() { reports::registerActivityReportWindows(); }
    ~KeyRatioReportTest() override
    {
        shell::unregisterWindow(QStringLiteral("Activity Reports Setup Window"));
        shell::unregisterForm(QStringLiteral("frmActivityReportSetup"));
        shell::unregisterWindow(QStringLiteral("New Activity Report Setup Options"));
        shell::unregisterForm(QStringLiteral("frmNewActReportOpts"));
    }
};

TEST_F(KeyRatioReportTest, TheWizardsRatiosAreReportedFromTheActivityReportsWindow)
{
    ui::Form& options = shell::loadForm(QStringLiteral("frmKeyRatioNewSetups"));
    options.Show();
    letEventsRun();
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(options, QStringLiteral("cmdWizard")));
    letEventsRun();
    options.Unload();
    letEventsRun();
    ASSERT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Key Ratios]")).toLong(), 10);
    posting::addSampleCompanyHistory(company());

    shell::OpenWindowByCaption(QStringLiteral("Activity Reports Setup Window"), Value(QString()));
    letEventsRun();
    reports::frmActivityReportSetup& window = reports::frmActivityReportSetup::instance();
    ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexMain")), 2);
    letEventsRun();
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLines"), 0),
                             QStringLiteral("19.1 Key Ratio Report"));
    letEventsRun();
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboLines"), 1),
                             QStringLiteral("Range Summary"));
    letEventsRun();
    click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
    letEventsRun();

    // Each ratio of the wizard has its line, named as the wizard named it, with a ratio of its totals.
    const QStringList lines = reportLines();
    for (const char* name : {"Food Cost- Act.: Food", "Food Cst- Ideal: Food", "Bev. Cost- Act.: Beer"}) {
        bool found = false;
        for (const QString& line : lines)
            found = found || (line.contains(QString::fromLatin1(name)) && line.endsWith(u'%'));
        EXPECT_TRUE(found) << name << "\n" << lines.join(u'\n').toStdString();
    }
}

} // namespace
