/*
 * Turns a value set by code into Qt's check state, lifting auto-exclusivity for the moment a
 * button is cleared.
 */
#include "platform/ui/OptionButton.h"

namespace vesk::ui {

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void OptionButton::setValue(bool value)
{
    if (value) {
        setChecked(true);
        Q_EMIT clicked(true);
        return;
    }
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

} // namespace vesk::ui
