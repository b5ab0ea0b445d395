// The program's last line of defence: an error that reaches Qt's event loop past every guard.

#include "platform/ui/Application.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

// A window with a button wired by hand, past the window's guard, to a handler that fails.
class frmUnguarded : public Form, public DefaultInstance<frmUnguarded> {
public:
    frmUnguarded()
    {
        setWindowTitle(QStringLiteral("Unguarded Window"));
        button = new QPushButton(QStringLiteral("Go"), this);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            if (failure == 1)
                throw RuntimeError(3022, QStringLiteral("The ID is already in use."));
            if (failure == 2)
                throw std::out_of_range("position 12 of 10");
        });
    }

    QPushButton* button;
    int failure = 0;
    int clicks = 0;
};

using ApplicationTest = WindowTest;

TEST_F(ApplicationTest, AnErrorReachingTheEventLoopIsReportedAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr)
        << "window tests run under the program's application object";
    frmUnguarded& window = frmUnguarded::instance();
    window.Show();

    struct Case {
        const char* name;
        int failure;
        const char* text;
    };
    const Case cases[] = {
        {"the program's error", 1,
         "An 'The ID is already in use.' error occurred in Unguarded Window.  Vesk will continue."},
        {"any other error", 2,
         "An 'position 12 of 10' error occurred in Unguarded Window.  Vesk will continue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.failure = c.failure;
        ui.answerMessage(Answer::OK);
        const std::size_t before = ui.messages().size();
        QTest::mouseClick(window.button, Qt::LeftButton);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.messages().back(),
                  (Message{QStringLiteral("Untrapped Error"), QString::fromUtf8(c.text), Icon::Information}));
    }
    // The program and the window go on.
    window.failure = 0;
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(window.clicks, 3);
    EXPECT_TRUE(frmUnguarded::isLoaded());
}

} // namespace
} // namespace vesk::ui::testing
