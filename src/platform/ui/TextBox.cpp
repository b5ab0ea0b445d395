#include "platform/ui/TextBox.h"

#include "platform/ui/TabSelection.h"
#include "platform/ui/TypedPlace.h"

namespace vesk::ui {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent), m_place(new TypedPlace(*this, [this] { return text(); }))
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::changed);
    keepTabSelection(*this);
    // Text that code puts into a box shows from its start, unless the code selected it then (a value put
    // back in place of the user's, for the user to type over); while the user types the cursor stays where
    // it is. Queued: setting the text moves the cursor to its end after the change is announced.
    connect(
        this, &QLineEdit::textChanged, this,
        [this] {
            if (!hasFocus() && !hasSelectedText())
                setCursorPosition(0);
        },
        Qt::QueuedConnection);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_place->keyboardComesBack();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    m_place->keyboardLeaves();
    QLineEdit::focusOutEvent(event);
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
