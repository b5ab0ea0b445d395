#include "platform/ui/ComboBox.h"

#include <QLineEdit>

#include "platform/runtime/RuntimeError.h"

namespace vesk::ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // Qt chooses the first entry of a list that was empty unless a placeholder is set; a blank one
    // keeps "nothing chosen" (list index -1) and shows as an empty box.
    setPlaceholderText(QStringLiteral(" "));
    connect(this, &QComboBox::activated, this, &ComboBox::clicked);
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::changed);
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    setCurrentIndex(index);
    Q_EMIT clicked();
}

} // namespace vesk::ui
