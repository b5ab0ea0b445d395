/*
 * Shows how far a long process has come and lets the user ask it to stop. A process opens the one
 * shared window, rewrites its two lines and polls the stop button; a press only latches the
 * button, so the process must let events run to notice it. A process run inside another can take
 * look first and hand it to restore at its end, since both write to the same window.
 */
#include "platform/ui/frmProcessProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/Twips.h"

namespace vesk::ui {

namespace {

// A toggle button that stays down once pressed: a second press before the process looks must not
// take the stop back.
class LatchingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Clicks come through here; setChecked(false), as restore may call it, still lets the button
    // up.
    void nextCheckState() override { setChecked(true); }
};

// A value that is not a number counts as not true, without being converted.
bool isTrue(const Value& value)
{
    return value.isNumber() && value.toDouble() == -1;
}

} // namespace

frmProcessProgress::frmProcessProgress(QWidget* parent) : Form(parent), cmdStop(new LatchingButton(this))
{
    setObjectName(QStringLiteral("frmProcessProgress"));
    setWindowTitle(QStringLiteral("Process Progress"));

    auto* lines = new QVBoxLayout;
    // setLines and look rely on exactly these two indexes.
    for (const auto& [index, designText] : {std::pair{0, "--"}, std::pair{1, "Working . . ."}}) {
        QLabel* label = lblProgress.add(index, new QLabel(QString::fromLatin1(designText), this));
        // Room for a line of some fifty characters, so the window does not jump as the lines change.
        label->setMinimumWidth(twipsToPixels(4800));
        lines->addWidget(label);
    }

    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setCheckable(true);
    cmdStop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    cmdStop->setIconSize(QSize(32, 32));
    cmdStop->setAccessibleName(QStringLiteral("Stop"));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lines, 1);
    layout->addWidget(cmdStop);
}

frmProcessProgress& frmProcessProgress::showForProcess(bool hideStop)
{
    frmProcessProgress& window = instance();
    // Hidden before Show, so that a newly loaded window does not flash a button the process will
    // not heed.
    if (hideStop)
        window.hideStop();
    window.Show();
    return window;
}

void frmProcessProgress::unloadIfLoaded()
{
    if (frmProcessProgress* window = loadedInstance())
        window->Unload();
}

void frmProcessProgress::setLines(const QString& line1, const QString& line2)
{
    lblProgress(0)->setText(line1);
    lblProgress(1)->setText(line2);
}

QString frmProcessProgress::line(int index) const
{
    return lblProgress(index)->text();
}

bool frmProcessProgress::isStopDown() const
{
    return cmdStop->isChecked();
}

void frmProcessProgress::hideStop()
{
    cmdStop->hide();
}

bool frmProcessProgress::isStopHidden() const
{
    // isHidden is the button's own state; isVisible would also be false while the window itself is
    // not shown.
    return cmdStop->isHidden();
}

frmProcessProgress::Look frmProcessProgress::look() const
{
    return {.line1 = line(0), .line2 = line(1), .stopHidden = isStopHidden(), .stopDown = isStopDown()};
}

void frmProcessProgress::restore(const Look& look)
{
    setLines(look.line1, look.line2);
    cmdStop->setHidden(look.stopHidden);
    cmdStop->setChecked(look.stopDown);
}

void frmProcessProgress::Form_QueryUnload(bool& cancel, UnloadMode mode)
{
    cancel = mode == UnloadMode::ControlMenu;
}

void ShowProgressWindow(const Value& varLine1, const Value& varLine2, const Value& varHideStop,
                        const Value& varUnload)
{
    // Tested before anything else, so that a request to unload never loads the window.
    if (isTrue(varUnload)) {
        frmProcessProgress::unloadIfLoaded();
        return;
    }
    frmProcessProgress::showForProcess(isTrue(varHideStop)).setLines(varLine1.toText(), varLine2.toText());
}

} // namespace vesk::ui
