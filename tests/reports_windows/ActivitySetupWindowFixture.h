/*
 * Opens the setup window on a sample company through the shell, by its caption, and gives tests
 * short ways to act on it and to read what it stored. The constructor opens the company, puts the
 * number formats into force and registers the windows; the destructor takes the registrations
 * away. A test calls openFromMenu, drives controls by name and index, and checks the stored row
 * with field, which reads the table and not the window. Rows a test needs beforehand go straight
 * into the tables through company and addSet.
 */
#pragma once

// The Activity Reports Setup Window on the sample company, opened as Reports > Activity opens it, with
// the reading and acting its tests share.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "reports/ActivityReportWindows.h"
#include "reports/frmActivityReportSetup.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"

namespace activity_windows {

using namespace vesk;
using reports::frmActivityReportSetup;
using ui::testing::control;
using ui::testing::letEventsRun;

inline const QString windowCaption = QStringLiteral("Activity Reports Setup Window");

class ActivitySetupWindowTest : public ShellWindowTest {
protected:
    // The company's own activity setups are removed, so that the window starts from none, or kept as
    // the company ships them.
    enum class Setups { Removed, AsShipped };

    explicit ActivitySetupWindowTest(SampleCompany sample = SampleCompany::WithoutHistory,
                                     Setups setups = Setups::Removed)
        : ShellWindowTest(sample)
    {
        openSampleCompany();
        // The formats the start-up puts into force for a company of the shipped settings.
        shell::SetNumberFormats(session.formats, 1, 2, 1, 4, 4, Value(qint16(0)));
        // Opening by caption relies on this registration, so it is made before a test can call
        // openFromMenu.
        reports::registerActivityReportWindows();
        if (setups == Setups::Removed)
            company().execute(
                QStringLiteral("DELETE FROM [Activity Report Setups] WHERE [Type] = 'Activity'"));
    }
    ~ActivitySetupWindowTest() override
    {
        // The registrations live in the shell and not in the fixture, so both windows and both
        // forms are taken back here.
        shell::unregisterWindow(windowCaption);
        shell::unregisterForm(QStringLiteral("frmActivityReportSetup"));
        shell::unregisterWindow(QStringLiteral("New Activity Report Setup Options"));
        shell::unregisterForm(QStringLiteral("frmNewActReportOpts"));
    }

    db::Database& company() { return session.dbCompany; }
    // The column name is put into the statement's text, as a column cannot be a bound parameter,
    // while the setup number is bound.
    Value field(qint32 setup, const char* name)
    {
        const db::Recordset row = company().openRecordset(
            QStringLiteral("SELECT [%1] FROM [Activity Report Setups] WHERE [Number] = ?")
                .arg(QString::fromLatin1(name)),
            db::RecordsetType::Snapshot, {Value(setup)});
        return row.value(0);
    }
    // Both texts go between single quotes as they are, so neither may hold an apostrophe.
    void addSet(const QString& group, const QString& selection)
    {
        company().execute(
            QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES ('%1', '%2')")
                .arg(group, selection));
    }
    frmActivityReportSetup& openFromMenu()
    {
        shell::OpenWindowByCaption(windowCaption, Value(QString()));
        letEventsRun();
        return frmActivityReportSetup::instance();
    }
    static ui::ComboBox& lines(frmActivityReportSetup& window, int index)
    {
        return control<ui::ComboBox>(window, QStringLiteral("cboLines"), index);
    }
    static ui::OptionButton& option(frmActivityReportSetup& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("optSetup"), index);
    }
    static QString label(frmActivityReportSetup& window, int index)
    {
        return control<QLabel>(window, QStringLiteral("lblSetup"), index).text();
    }
    static void showTab(frmActivityReportSetup& window, int tab)
    {
        ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexMain")), tab);
        letEventsRun();
    }
    // Tab moves the focus on, so the date goes through what the box does when it is left; the
    // events then run before the caller reads the label or the row.
    static void enterDate(frmActivityReportSetup& window, int box, const QString& text)
    {
        auto& date = control<ui::TextBox>(window, QStringLiteral("txtDate"), box);
        date.setFocus();
        ui::testing::replaceText(date, text);
        ui::testing::pressKey(date, Qt::Key_Tab);
        letEventsRun();
    }
};

} // namespace activity_windows
