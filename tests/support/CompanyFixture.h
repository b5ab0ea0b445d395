#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "shell/core/Session.h"

class QMainWindow;

namespace vesk::ui {
class Workspace;
}

// Which sample company a test's program folder holds: the company's own content only (its items,
// recipes, vendors and settings, with no activity: tests that count lists, records or serial numbers
// start from it), or as the program's first run makes it, with the history its posting makes.
enum class SampleCompany { WithoutHistory, AsFirstRunMakesIt };

// A program folder with the system database and the sample company, built once per test program and
// kind of sample: copy its files, never change them.
const QString& templateProgramFolder(SampleCompany sample = SampleCompany::WithoutHistory);

// A fresh program folder (system database and sample company), a session of its own and scripted ui
// services.
class ShellTest : public testing::Test {
protected:
    explicit ShellTest(SampleCompany sample = SampleCompany::WithoutHistory);
    // Opens the sample company as the session's company database, with the system database named, as
    // the start-up leaves them.
    void openSampleCompany();

    QString programFolder() const { return m_folder; }
    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }
    // The active company's row of the system database, changed by `change` (an SQL SET list).
    void setActiveCompany(const QString& assignments);
    // Runs a statement on the system database.
    void onSystem(const QString& jetSql);
    vesk::Value activeCompanyField(const QString& field);

    QTemporaryDir m_dir;
    QString m_folder;
    vesk::shell::Session session;
    vesk::shell::SessionScope scope{session};
    vesk::ui::testing::ScriptedUi ui;
};

// The same with a main window and its workspace, shown and active, in which the test opens the
// program's windows. At the end every window is unloaded, and a hourglass left up fails the test.
class ShellWindowTest : public ShellTest {
protected:
    explicit ShellWindowTest(SampleCompany sample = SampleCompany::WithoutHistory);
    ~ShellWindowTest() override;

    QMainWindow& mainWindow() { return *m_mainWindow; }

private:
    std::unique_ptr<QMainWindow> m_mainWindow;
    vesk::ui::Workspace* m_workspace;
};
