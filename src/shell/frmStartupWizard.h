#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

namespace vesk::ui {
class TabStrip;
}

namespace vesk::shell {

struct NavigatorStep;

// The startup navigator ("Vesk Foodservice Startup Navigator"): five tabs of numbered steps that lead a
// new user through the introductions, the tutorial, entering the files in order and the regular cycle of
// worklists and reports. A step's "Go" button explains where the feature lives and opens it; on tabs 3
// to 5 a Shift click opens the step's help topic instead.
class frmStartupWizard : public ui::Form, public ui::DefaultInstance<frmStartupWizard> {
    Q_OBJECT

public:
    explicit frmStartupWizard(QWidget* parent = nullptr);

    // Shows a step's hint. `strKeys` empty: a plain message; " ": a message that offers to go to the
    // feature (OK, Cancel); otherwise, after OK, the main menu command it names runs. `intAnswer` gets
    // 1 (OK) or 2 (Cancel) where the message asks.
    void ShowNavigatorComment(const QString& strKeys, const QString& strComment, qint16& intAnswer);

protected:
    void updateControls() override;

private:
    void cmd_Click(int index);
    void cmd_KeyDown(int shift);
    void runStep(const NavigatorStep& step);
    // Opens a window by caption with the step code set while it opens, as the windows expect.
    void openWithCode(const QString& caption, const Value& argument, const QString& code);
    QWidget* tabPage(int tab);

    ui::TabStrip* VSIndexTab1;
    ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QLabel* Label1;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;

    // The shift mask of the last key that went down on a button (1 Shift, 2 Ctrl, 4 Alt); a step click
    // with 1 asks for its help topic.
    qint16 intShiftState = 0;
};

// Shows the navigator centred on the main window (also when it is open already).
void showNavigatorCentred(ui::Form& navigator);

} // namespace vesk::shell
