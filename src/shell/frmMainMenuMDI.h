#pragma once

#include <map>

#include <QLabel>
#include <QMainWindow>

#include "platform/ui/ControlArray.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/HelpTopic.h"
#include "shell/Startup.h"

class QAction;
class QMenu;

namespace vesk::ui {
class Workspace;
}

namespace vesk::shell {

// The program's one top-level window: the menus, the status bar naming the active company, and the
// area that holds every other window. Its first activation runs the start-up.
class frmMainMenuMDI : public QMainWindow, private StartupDisplay {
    Q_OBJECT

public:
    explicit frmMainMenuMDI(QString programFolder, QWidget* parent = nullptr);
    ~frmMainMenuMDI() override;

    ui::Workspace& workspace() const { return *m_workspace; }
    // The menu entry of a control name ("mnuExit", "mnuLists_Enter(2)").
    QAction* menuEntry(const QString& controlName) const;
    ui::ControlArray<QLabel> lblUsersActive{QStringLiteral("lblUsersActive")};

    // Runs the start-up now (the first activation does it otherwise); false when the program must end.
    // A start-up that has run is not run again: the answer is its own.
    bool startUp();
    // Whether the start-up has told the program to end.
    bool programEnded() const { return m_ended; }
    // Closing the window ends the program's event loop (the program's main window does).
    void setEndsProgram(bool endsProgram) { m_endsProgram = endsProgram; }
    // How the start-up builds a missing sample company (with its history, in the program).
    void setSampleCompanyBuilder(SampleCompanyBuilder builder) { m_buildSample = std::move(builder); }

    void mnuExit_Click();

Q_SIGNALS:
    // The start-up ended the program; the window closes itself.
    void endedByStartup();

protected:
    void MDIForm_Load();
    void MDIForm_Activate();
    void MDIForm_Resize();
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        const char* caption;
        const char* control;
        ui::HelpTopic help = {};
    };
    QMenu* addMenu(const char* caption, const char* control, ui::HelpTopic help);
    QAction* addEntry(QMenu* menu, const Entry& entry);
    void addSeparator(QMenu* menu, const char* control);
    void buildMenus();

    void mnuLists_Enter_Click(int index);
    void mnuArrange_All_Click();
    void mnu_Minimize_All_Click();
    void mnu_Close_All_Click();

    void showActiveCompany(const QString& caption) override;
    void showSupportLine(const QString& text) override;
    void showWork(const QString& text) override;
    Progress* openingProgress() override;

    QString m_programFolder;
    SampleCompanyBuilder m_buildSample;
    ui::Workspace* m_workspace = nullptr;
    ui::WindowProgress m_openingProgress;
    std::map<QString, QAction*> m_entries;
    bool m_activated = false;
    // The start-up runs once per run: an activation queued before a direct call does not run it again.
    bool m_startedUp = false;
    bool m_ended = false;
    bool m_endsProgram = false;
    bool m_closing = false;
};

} // namespace vesk::shell
