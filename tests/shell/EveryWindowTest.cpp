// Every window of the program takes the focus in each of its boxes and closes by its Exit and by the
// close button of its frame, without ending the program.

#include "shell/EveryWindow.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/ui/Form.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/CompanyFixture.h"

using namespace vesk;

namespace {

class EveryWindowTest : public ShellWindowTest {
protected:
    // The company as the first run makes it, with its lists: the list windows show one.
    EveryWindowTest() : ShellWindowTest(SampleCompany::AsFirstRunMakesIt)
    {
        openSampleCompany();
        everywindow::registerEveryWindow();
    }

    everywindow::CautiousAnswers answers;
    ui::ServicesScope cautious{[this] {
        ui::Services services = ui.services();
        services.messageBoxes = &answers;
        return services;
    }()};
};

// The window's own Exit: a button whose caption reads Exit.
QAbstractButton* exitButtonOf(const ui::Form& window)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (QString(button->text()).remove(u'&') == u"Exit" && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

enum class Closing { Exit, CloseButton };

TEST_F(EveryWindowTest, EachWindowTakesTheFocusInEveryBoxAndClosesByExitAndByItsCloseButton)
{
    const QStringList captions = everywindow::everyWindowCaption();
    ASSERT_FALSE(captions.isEmpty());
    for (const QString& caption : captions) {
        for (const Closing closing : {Closing::Exit, Closing::CloseButton}) {
            SCOPED_TRACE(caption.toStdString() + (closing == Closing::Exit ? ", Exit" : ", close button"));
            QPointer<ui::Form> window = everywindow::openWindow(caption);
            if (!window)
                continue;
            for (const QPointer<QWidget>& box : everywindow::boxesOf(*window)) {
                if (!window || window->isUnloading())
                    break;
                if (box && box->isVisible() && box->isEnabled()) {
                    box->setFocus(Qt::MouseFocusReason);
                    ui::testing::letEventsRun();
                }
            }
            if (window && !window->isUnloading()) {
                if (closing == Closing::Exit) {
                    QAbstractButton* exit = exitButtonOf(*window);
                    if (!exit) {
                        ADD_FAILURE() << "no Exit";
                    } else {
                        exit->click();
                    }
                } else {
                    window->subWindow()->close();
                }
                ui::testing::letEventsRun();
                EXPECT_TRUE(!window || window->isUnloading()) << "the window stays open";
            }
            ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
            ui::testing::letEventsRun();
        }
    }
}

} // namespace
