#pragma once

#include <QString>

#include "finders/OptionWindow.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/HelpTopic.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::lists {

// What the options windows of the list processes that the list processing window opens on a setup
// have in common: the setup's name on top, the commands Run, Exit and Help, and what the opener hands
// over (the setup row's `Number` in the Tag, the current list's combo number in lblCurrentID).
class ListProcessOptionsWindow : public ui::Form {
    Q_OBJECT

protected:
    ListProcessOptionsWindow(const QString& caption, ui::HelpTopic helpTopic, QWidget* parent);

    // The panel fra(0) "Process Name" showing the setup's name in lbl(0).
    QWidget* buildProcessName();
    // The panel fra(`panel`) with the commands "&Run" (cmdExecute), "E&xit" (cmdExit) and "&Help"
    // (cmdHelp), connected to the window's handlers.
    QWidget* buildCommands(int panel);

    // The number in the Tag: the setup row's.
    qint32 setupNumber() const;
    // The list Run works on: the one the list processing window shows now when it is open, else the
    // one handed over.
    QString currentList() const;

    virtual void cmdExecute_Click() = 0;
    virtual void cmdExit_Click();
    void cmdHelp_Click();

    ui::ControlArray<QGroupBox> fra{QStringLiteral("fra")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));
    // Showing the row sets option buttons, which raises their clicks: those store nothing.
    finders::OptionLoading m_loading;

private:
    ui::HelpTopic m_helpTopic;
};

} // namespace vesk::lists
