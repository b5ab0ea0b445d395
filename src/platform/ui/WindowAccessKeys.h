#pragma once

#include <QObject>

class QMdiArea;
class QWidget;

namespace vesk::ui {

// Gives the access keys of the active child window precedence over the main menu's: Alt+R in a window
// with a "&Run" button runs it, where the menu bar's "&Reports" would otherwise take the key (both are
// access keys of the one top-level window, and Qt gives an ambiguous key to the menu bar). Only keys
// that the menu bar also uses are taken over; the others stay with Qt. A key that several controls of
// the window use moves the focus to the next of them, as Qt does within a window.
class WindowAccessKeys : public QObject {
public:
    explicit WindowAccessKeys(QMdiArea& area);
    ~WindowAccessKeys() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of the active child window that `key` (a letter or digit, Alt held) reaches:
    // visible, enabled buttons with that access key, and the buddies of such labels.
    QList<QWidget*> targets(int key) const;
    bool menuBarUses(int key) const;

    QMdiArea& m_area;
};

} // namespace vesk::ui
