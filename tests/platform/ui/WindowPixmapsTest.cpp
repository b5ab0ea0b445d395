// What a window leaves behind in Qt's pixmap cache: the style draws each control's bevel, box and
// arrows into it under the control's palette, and a control with a colour of its own has a palette no
// other control shares.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

// A window with a caption in grey, as the option windows show the options that do not apply.
class frmGreyCaption : public Form, public DefaultInstance<frmGreyCaption> {
public:
    frmGreyCaption()
    {
        setWindowTitle(QStringLiteral("Grey Caption Window"));
        auto* button = new QPushButton(QStringLiteral("Insert"), this);
        button->setGeometry(10, 10, 100, 28);
        setTextColour(button, QColor(128, 128, 128));
    }
};

using WindowPixmaps = WindowTest;

TEST_F(WindowPixmaps, TheStylesPixmapsGoWithTheWindow)
{
    frmGreyCaption& window = frmGreyCaption::instance();
    window.Show();
    window.grab();
    // A pixmap drawn before the window closed stands for those of the window's controls, which the
    // cache keeps under keys of the style's own.
    QPixmap drawn(16, 16);
    drawn.fill(Qt::gray);
    ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("drawn while the window was open"), drawn));

    const QPointer<frmGreyCaption> closed = &window;
    ASSERT_TRUE(window.Unload());
    letEventsRun();
    ASSERT_TRUE(closed.isNull());

    QPixmap kept;
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("drawn while the window was open"), &kept));
}

// Each palette set is a new one to the style, and its pixmaps stay behind it: a colour the control
// already shows sets none.
TEST(TextColour, AColourTheControlAlreadyShowsSetsNoPalette)
{
    QPushButton button(QStringLiteral("Insert"));
    setTextColour(&button, button.palette().color(QPalette::ButtonText));
    EXPECT_FALSE(button.testAttribute(Qt::WA_SetPalette));

    const QColor grey(128, 128, 128);
    setTextColour(&button, grey);
    ASSERT_TRUE(button.testAttribute(Qt::WA_SetPalette));
    const qint64 greyPalette = button.palette().cacheKey();
    setTextColour(&button, grey);
    EXPECT_EQ(button.palette().cacheKey(), greyPalette);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        EXPECT_EQ(button.palette().color(role), grey) << role;
}

} // namespace
} // namespace vesk::ui::testing
