#pragma once

#include <vector>

#include <QString>
#include <QStringView>
#include <QtCore/qnamespace.h>

// The notation for keystrokes sent to a window: characters stand for themselves (a capital
// letter with Shift, except under Alt or Ctrl, where menus and accelerators ignore the case), "+" "^"
// "%" put Shift, Ctrl or Alt on the next key or on a group in parentheses, "~" is Enter, "{TAB}" and
// the other names in braces are keys, "{+}" a literal plus, "{x 3}" repeats.
namespace vesk::ui {

struct KeyStroke {
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;

    bool operator==(const KeyStroke&) const = default;
};

// Raises "Invalid procedure call or argument" for a text the notation cannot read.
std::vector<KeyStroke> parseSendKeys(QStringView keys);

} // namespace vesk::ui
