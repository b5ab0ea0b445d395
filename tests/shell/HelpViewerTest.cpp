/*
 * Checks where the help window is placed and what it shows. The placement cases work on rectangles
 * alone; the window test calls showHelpContext on a live viewer and finds its text browser among
 * the application's top-level widgets. That test keeps one viewer throughout, so its later steps
 * build on the page and history the earlier ones left.
 */
#include "shell/HelpViewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "support/CompanyFixture.h"

namespace {

using vesk::shell::HelpViewer;

TEST(HelpViewer, OpensBesideTheMainWindowAndWhollyOnTheScreen)
{
    const QSize size(568, 516);
    const QRect screen(0, 0, 1440, 900);
    struct Case {
        const char* name;
        QRect main;
        QRect available;
        QRect expected;
    };
    // The right side comes first: a main window ending at 700 leaves 740 of 1440 for a width of
    // 568. On the left, the window ends where the main window starts, 800 - 568 = 232. With
    // neither side free, the right edges line up: 320 + 800 - 568 = 552.
    const Case cases[] = {
        {"room on the right", {0, 0, 700, 600}, screen, {700, 0, 568, 516}},
        {"room on the left only", {800, 100, 600, 600}, screen, {232, 100, 568, 516}},
        {"no room beside it", {320, 138, 800, 624}, screen, {552, 138, 568, 516}},
        {"a main window low on the screen", {300, 700, 400, 150}, screen, {700, 384, 568, 516}},
        {"a screen smaller than the window", {0, 0, 800, 500}, {0, 0, 800, 500}, {232, 0, 568, 500}},
        {"a second screen below a panel", {1500, 60, 800, 600}, {1440, 30, 1280, 994}, {1732, 60, 568, 516}},
        {"no main window", {}, screen, {436, 192, 568, 516}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = HelpViewer::placement(c.main, size, c.available);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.available.contains(placed));
    }
}

class HelpWindowTest : public ShellWindowTest {};

TEST_F(HelpWindowTest, TheHelpWindowShowsTheTopicOnTheScreen)
{
    mainWindow().move(0, 0);
    HelpViewer help;
    help.showHelpContext(10);
    QTextBrowser* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"helpViewer")
            window = qobject_cast<QTextBrowser*>(top);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->documentTitle(), u"Vesk Main Menu");
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));

    // A topic in the middle of a page opens the page there; a link goes to the page it names.
    help.showHelpContext(20009);
    EXPECT_EQ(window->source(), QUrl(QStringLiteral("qrc:/help/supporting.html#measures")));
    EXPECT_EQ(window->documentTitle(), u"Item Supporting Files");
    // Resolving against the current source drops the #measures fragment and swaps the file name,
    // as a relative link does; setSource also records the step that backward() undoes.
    window->setSource(window->source().resolved(QUrl(QStringLiteral("items.html"))));
    EXPECT_EQ(window->documentTitle(), u"Item Main Window");
    window->backward();
    EXPECT_EQ(window->documentTitle(), u"Item Supporting Files");

    help.showHelpContext(99999);
    EXPECT_EQ(window->toPlainText(), u"Vesk Help\nThere is no help topic 99999 in this version of Vesk.");
}

} // namespace
