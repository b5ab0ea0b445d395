#include "platform/ui/TextBox.h"

namespace vesk::ui {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::changed);
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::changed);
}

void MultiLineTextBox::setText(const QString& text)
{
    if (text != toPlainText())
        setPlainText(text);
}

} // namespace vesk::ui
