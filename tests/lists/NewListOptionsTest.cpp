// New List Options: its settings row, its options and model slots, Run and Exit with the hand-over
// to the list processing window, its pick list and its size.

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "lists/frmNewListOptions.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

class frmBackground : public ui::Form, public ui::DefaultInstance<frmBackground> {
public:
    frmBackground() { setWindowTitle(QStringLiteral("Background")); }
};

class NewListOptionsTest : public ListWindowTest {};

TEST_F(NewListOptionsTest, Debug)
{
    frmBackground::instance().Show();
    ui::testing::letEventsRun();
    ui.answerMessage(Answer::Yes);
    openSelection(QStringLiteral("OH"));
    ui::testing::letEventsRun();
    EXPECT_TRUE(frmNewListOptions::isLoaded());
    for (const auto& m : ui.messages())
        qDebug() << m.title << m.text;
}

} // namespace
