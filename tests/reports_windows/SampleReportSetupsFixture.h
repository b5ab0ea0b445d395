#pragma once

// The sample company as its first run makes it, with the history and the report setups it ships with,
// and Reports > Activity to run them; the history summed by hand to check what a report counts.

#include <algorithm>

#include <QDir>
#include <QPushButton>

#include "ActivitySetupWindowFixture.h"
#include "companies/core/NewCompanyDatabase.h"
#include "platform/runtime/Format.h"
#include "posting/core/SampleCompanyHistory.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/ProgramFolder.h"

namespace activity_windows {

class SampleReportSetupsTest : public ActivitySetupWindowTest {
protected:
    SampleReportSetupsTest() : ActivitySetupWindowTest(SampleCompany::AsFirstRunMakesIt, Setups::AsShipped) {}

    qint32 setupNamed(const char* name)
    {
        const db::Recordset row = company().openRecordset(
            QStringLiteral(
                "SELECT Number FROM [Activity Report Setups] WHERE Setup = ? AND Type = 'Activity'"),
            db::RecordsetType::Snapshot, {Value(QString::fromUtf8(name))});
        return row.eof() ? 0 : row.value(0).toLong();
    }

    // Opens Reports > Activity showing the setup, as the new-setup options window shows one: the
    // window's Tag names it.
    frmActivityReportSetup& show(const char* name)
    {
        const qint32 setup = setupNamed(name);
        EXPECT_NE(setup, 0) << name;
        ui::Form& loaded = shell::loadForm(QStringLiteral("frmActivityReportSetup"));
        loaded.setTag(QString::number(setup));
        loaded.Show();
        letEventsRun();
        frmActivityReportSetup& window = frmActivityReportSetup::instance();
        EXPECT_EQ(window.setupNumber(), setup) << name;
        return window;
    }
    void clickRun(frmActivityReportSetup& window)
    {
        company().execute(QStringLiteral("DELETE FROM [Report Text]"));
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
        letEventsRun();
        EXPECT_EQ(window.tag(), QStringLiteral("Ran Report"));
    }
    // Clicks Run in the window and closes it; answers the report's lines.
    QStringList runShown(frmActivityReportSetup& window)
    {
        clickRun(window);
        return closeWithReport(window);
    }
    // Closes the window after its Run; answers the report's lines.
    QStringList closeWithReport(frmActivityReportSetup& window)
    {
        QStringList lines;
        db::Recordset report = company().openRecordset(QStringLiteral("SELECT [Line] FROM [Report Text]"),
                                                       db::RecordsetType::Snapshot);
        for (; !report.eof(); report.moveNext())
            lines << report.value(0).toText();
        EXPECT_TRUE(window.Unload());
        letEventsRun();
        return lines;
    }
    // Opens Reports > Activity showing the setup and clicks Run; answers the report's lines.
    QStringList run(const char* name)
    {
        SCOPED_TRACE(name);
        return runShown(show(name));
    }

    double sum(const QString& expression, const QString& types, const DateTime& first, const DateTime& last,
               const QString& condition = {})
    {
        return company()
            .openRecordset(QStringLiteral("SELECT Sum(%1) FROM [Activity File] WHERE Type IN (%2) AND "
                                          "[Posting Date & Time] >= ? AND [Posting Date & Time] < ? %3")
                               .arg(expression, types, condition),
                           db::RecordsetType::Snapshot,
                           {Value(first), Value(*DateTime::fromDayNumber(last.dayNumber() + 1))})
            .value(0)
            .orIfNull(Value(0.0))
            .toDouble();
    }
    // What the counts of the class's batches found on the day, at cost.
    double batchStock(const QString& reportClass, const DateTime& day)
    {
        return sum(QStringLiteral("[Value]"), QStringLiteral("'OH'"), day, day,
                   QStringLiteral("AND [Item Record Number] IN (SELECT [Record Number] FROM Items WHERE [New "
                                  "File Type] = 4 AND [Report Class] = '%1')")
                       .arg(reportClass));
    }
    QString money(double amount) { return vb::Format(Value(amount), session.formats.strMoneyFormat); }
    // Makes a company of the sample without its example data, as New Company does when the user
    // declines it, and opens it as the company database.
    void openNewCompany()
    {
        const QString folder = path(QStringLiteral("Cafe")) + u'/';
        QDir().mkpath(folder);
        ASSERT_TRUE(companies::buildCompanyDatabase(shell::sampleCompanyFile(programFolder()), folder,
                                                    companies::ExampleData::Remove, &company())
                        .succeeded());
        shell::CloseCompanyDatabase();
        qint16 error = 0;
        shell::OpenCompanyDatabase(folder, error);
        ASSERT_EQ(error, 0);
    }
    static QString lineStarting(const QStringList& lines, const QString& start)
    {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const QString& line) { return line.startsWith(start); });
        return found == lines.end() ? QString() : *found;
    }

    const DateTime lastDay = posting::sampleHistoryLastDay();
    const DateTime firstWeekDay = *DateTime::fromDayNumber(posting::sampleHistoryFirstDay().dayNumber() + 1);
    const DateTime lastWeekDay = *DateTime::fromDayNumber(lastDay.dayNumber() - 6);
};

} // namespace activity_windows
