/*
 * Finds the list processing window by its title and reads the text of its `txtCombo` child,
 * handing back the caller's value when the window or the box cannot be found.
 */
#include "lists/CurrentList.h"

#include <QLineEdit>

#include "platform/ui/Form.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

QString currentListCombo(const QString& carried)
{
    const qint16 position = shell::FindOpenWindow(Value(QStringLiteral("List Processing Window")));
    if (position < 0)
        return carried;
    if (ui::Form* window = shell::windowAt(position))
        if (auto* combo = window->findChild<QLineEdit*>(QStringLiteral("txtCombo")))
            return combo->text();
    return carried;
}

} // namespace vesk::lists
