#pragma once

#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vesk::ui {

// The shared window of long processes ("Process Progress"): two lines that the process rewrites as it
// goes and a stop button that the user presses to interrupt it. It has no behaviour of its own: a
// process writes the lines, lets events run and reads the button between items. Procedures written
// against Progress reach it through WindowProgress.
class frmProcessProgress : public Form, public DefaultInstance<frmProcessProgress> {
    Q_OBJECT

public:
    // What the window shows, as a process run inside another finds it and gives it back.
    struct Look {
        QString line1;
        QString line2;
        bool stopHidden = false;
        bool stopDown = false;
    };

    explicit frmProcessProgress(QWidget* parent = nullptr);

    // The window as a process opens it: loaded when it is not, its stop button hidden first when
    // asked, then shown. A hidden stop button comes back with a newly loaded window, or when a
    // process run inside another gives the window back (restore).
    static frmProcessProgress& showForProcess(bool hideStop);
    static void unloadIfLoaded();

    void setLines(const QString& line1, const QString& line2);
    // The text of lblProgress(index), 0 the upper line and 1 the lower.
    QString line(int index) const;
    // cmdStop's value: true once the user pressed it; it stays down.
    bool isStopDown() const;
    void hideStop();
    bool isStopHidden() const;
    Look look() const;
    // Shows `look` again: its lines, and its stop button shown or hidden, down or up.
    void restore(const Look& look);

protected:
    // Only the process closes the window: it would not notice the user closing it.
    void Form_QueryUnload(bool& cancel, UnloadMode mode) override;

private:
    ControlArray<QLabel> lblProgress{QStringLiteral("lblProgress")};
    QPushButton* cmdStop;
};

// The helper for a process's use of the window. varUnload True unloads the window and
// ignores the rest. Otherwise varHideStop True hides the stop button, the window is shown (loaded when
// it is not) and then gets the two lines as text. True is the yes/no value True (-1); any other value,
// 1 included, is not. A hidden stop button comes back only with a newly loaded window.
void ShowProgressWindow(const Value& varLine1, const Value& varLine2, const Value& varHideStop,
                        const Value& varUnload);

} // namespace vesk::ui
