/*
 * Drives a main window's menu bar with X keys and clicks and reads back from Qt what came of them.
 * realMenuHold takes one road and closes what it dropped down; realMenuAndBack builds on it, gives
 * the keyboard back and notes where it went. Menus and entries are found by their exact text,
 * ampersand included. The road by Alt and a letter first looks through the active form for a
 * letter that is still free.
 */
#include "platform/ui/harness/MenuBarRoads.h"

#include <optional>
#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include "platform/ui/Form.h"
#include "platform/ui/MenuBarKeys.h"
#include "platform/ui/TypedPlace.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/RealDisplay.h"

namespace vesk::ui::testing {

namespace {

// The access letter of a menu that no control of the active window takes for itself (a window's controls
// take Alt with their letter before the menu bar does); none where each is taken.
std::optional<QChar> freeMenuLetter(const QMenuBar& bar)
{
    // Kept in lower case, as the menu letters below are compared. With a button "&Save" and a
    // buddy label "&Width" on the form it holds "s" and "w", so "&Start" and "&Worklists" are
    // passed over and "&Reports" gives 'r'.
    QString taken;
    if (const Form* window = Workspace::requireCurrent().activeForm())
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            // A hidden or disabled control does not answer to its letter, so it takes none from
            // the menus.
            if (!control->isVisible() || !control->isEnabled())
                continue;
            QString text;
            if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                text = button->text();
            else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->buddy())
                text = label->text();
            else if (const auto* frame = qobject_cast<const QGroupBox*>(control))
                text = frame->title();
            else if (const auto* tabs = qobject_cast<const QTabBar*>(control))
                for (int tab = 0; tab < tabs->count(); ++tab)
                    text += tabs->tabText(tab);
            // Going on two characters further steps over "&&", a literal ampersand, as a pair: in
            // "Q&&A &Now" the letter found is 'n', not 'a'.
            for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size();
                 at = text.indexOf(u'&', at + 2))
                taken += text[at + 1].toLower();
        }
    for (const QAction* menu : bar.actions()) {
        const QString caption = menu->text();
        const qsizetype at = caption.indexOf(u'&');
        if (at >= 0 && at + 1 < caption.size() && !taken.contains(caption[at + 1].toLower()))
            return caption[at + 1].toLower();
    }
    return std::nullopt;
}

// The caption has to match with its ampersand. An entry that stands on the bar without a menu
// gives null, not the exception.
QMenu* menu(const QMenuBar& bar, const QString& caption)
{
    for (QAction* action : bar.actions())
        if (action->text() == caption)
            return action->menu();
    throw std::runtime_error("no such menu");
}

} // namespace

const char* menuRoadName(MenuRoad road)
{
    switch (road) {
    case MenuRoad::Click:
        return "a click on a menu's title, Escape, Escape";
    case MenuRoad::F10:
        return "F10, Escape";
    case MenuRoad::AltLetter:
        return "a menu's Alt+letter, Escape, Escape";
    case MenuRoad::AltAlone:
        return "Alt alone, Alt again";
    }
    return "";
}

void giveMenus(QMainWindow& main)
{
    QMenuBar& bar = *main.menuBar();
    // The letters S, W, R, I, F, T, N and H all differ, so Alt with one of them names a single
    // menu.
    for (const char* caption :
         {"&Start", "&Worklists", "&Reports", "&Items", "&Files", "Se&tup", "Wi&ndow", "&Help"})
        bar.addMenu(QString::fromLatin1(caption))->addAction(QStringLiteral("&Open"));
    // The menu is looked up by the caption just added, so this follows the loop. The workspace is
    // asked for when the entry is triggered, not now.
    QObject::connect(menu(bar, QStringLiteral("Wi&ndow"))->addAction(QStringLiteral("&Close All")),
                     &QAction::triggered, &bar,
                     [] { Workspace::requireCurrent().unloadAll(UnloadMode::Code); });
    enableMenuBarKeys(bar);
    QTest::qWait(100);
}

void realMenuCommand(QMainWindow& main, const QString& caption, const QString& entry)
{
    QMenuBar& bar = *main.menuBar();
    QMenu* dropped = menu(bar, caption);
    // realClickAt handles events for a while after the click, so the menu is up before its entries
    // are aimed at, in the menu's own coordinates.
    realClickAt(bar, bar.actionGeometry(dropped->menuAction()).center());
    for (QAction* action : dropped->actions())
        if (action->text() == entry)
            realClickAt(*dropped, dropped->actionGeometry(action).center());
}

void realMenuBarEntry(QMainWindow& main, const QString& entry)
{
    QMenuBar& bar = *main.menuBar();
    for (QAction* action : bar.actions())
        if (action->text() == entry) {
            realClickAt(bar, bar.actionGeometry(action).center());
            return;
        }
    throw std::runtime_error("no such entry on the menu bar");
}

MenuRoadTaken realMenuHold(MenuRoad road, QMainWindow& main)
{
    QMenuBar& bar = *main.menuBar();
    // Taken before any key or click, as the picture that the bar is compared with at the end.
    const QImage before = bar.grab().toImage();
    switch (road) {
    case MenuRoad::Click:
        realClickAt(bar, bar.actionGeometry(bar.actions().value(1)).center());
        break;
    case MenuRoad::F10:
        realKeys({QStringLiteral("key"), QStringLiteral("F10")});
        break;
    case MenuRoad::AltLetter:
        // Where no letter is free no key is pressed, and no menu drops down.
        if (const std::optional<QChar> letter = freeMenuLetter(bar))
            realKeys({QStringLiteral("key"), QStringLiteral("alt+") + *letter});
        break;
    case MenuRoad::AltAlone:
        realKeys({QStringLiteral("key"), QStringLiteral("Alt_L")});
        break;
    }
    MenuRoadTaken taken;
    // Read before the Escapes below, which close the popup.
    taken.menuDroppedDown = QApplication::activePopupWidget() != nullptr;
    // A menu dropped down closes by Escape; a submenu would need one more.
    for (int escapes = 0; escapes < 3 && QApplication::activePopupWidget(); ++escapes)
        realKeys({QStringLiteral("key"), QStringLiteral("Escape")});
    taken.barHeldTheKeys = bar.hasFocus();
    taken.barShowedItHeldThem = bar.grab().toImage() != before;
    return taken;
}

MenuRoadTaken realMenuAndBack(MenuRoad road, QMainWindow& main)
{
    MenuRoadTaken taken = realMenuHold(road, main);
    // Nothing took the keys, so an Escape would go to the user's window instead; `keysBack` stays
    // false.
    if (road != MenuRoad::AltAlone && !taken.menuDroppedDown && !taken.barHeldTheKeys)
        return taken;
    // After a click, realMenuHold has used the first Escape to close the menu and this is the
    // second; after F10, with no menu down, it is the only one.
    realKeys({QStringLiteral("key"),
              road == MenuRoad::AltAlone ? QStringLiteral("Alt_L") : QStringLiteral("Escape")});
    taken.keysBack = keyboardInWindows(QApplication::focusWidget(), main);
    return taken;
}

} // namespace vesk::ui::testing
