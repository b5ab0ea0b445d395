/*
 * Settles which list a process works on, then lets the caller test whether that answer names a
 * list.
 */
#include "lists/CurrentListNumber.h"

#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

QString currentListNumber(const QString& handedOver)
{
    const qint16 position = shell::FindOpenWindow(Value(QStringLiteral("List Processing Window")));
    if (position >= 0)
        if (ui::Form* listWindow = shell::windowAt(position))
            if (auto* number = listWindow->findChild<ui::TextBox*>(QStringLiteral("txtCombo")))
                return number->text();
    return handedOver;
}

bool namesNoList(const QString& comboNumber)
{
    // The placeholder must match exactly, whereas blanks alone count as empty: "   " names no
    // list, "12" does.
    return comboNumber.trimmed().isEmpty() || comboNumber == u"Combo #";
}

} // namespace vesk::lists
