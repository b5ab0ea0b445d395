#include "platform/ui/MaskedEdit.h"

#include <utility>

#include <QFocusEvent>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/ui/TabSelection.h"

namespace vesk::ui {

QString qtInputMask(QStringView mask)
{
    if (mask.isEmpty())
        return {};
    // Characters that mean something to Qt and must be escaped where an edit mask shows them as written.
    static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{};");
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar character = mask[i];
        switch (character.unicode()) {
        case '#':
        case '9':
            result += QLatin1Char('0');
            break;
        case '?':
            result += QLatin1Char('a');
            break;
        case 'A':
        case 'a':
            result += QLatin1Char('n');
            break;
        case '&':
        case 'C':
            result += QLatin1Char('x');
            break;
        case '>':
        case '<':
            result += character;
            break;
        case '\\':
            if (i + 1 < mask.size()) {
                const QChar next = mask[++i];
                if (qtMeta.contains(next))
                    result += QLatin1Char('\\');
                result += next;
            }
            break;
        default:
            if (qtMeta.contains(character))
                result += QLatin1Char('\\');
            result += character;
        }
    }
    return result + QStringLiteral(";_");
}

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    keepTabSelection(*this);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingShownText)
            Q_EMIT changed();
    });
}

void MaskedEdit::setEditMask(const QString& mask)
{
    showUnformatted();
    m_mask = mask;
    setInputMask(qtInputMask(mask));
    if (!hasFocus())
        showFormatted();
}

void MaskedEdit::setDisplayFormat(const QString& pattern)
{
    showUnformatted();
    m_format = pattern;
    if (!hasFocus())
        showFormatted();
}

QString MaskedEdit::unformattedText() const
{
    return m_showingFormatted ? m_unformatted : QLineEdit::text();
}

void MaskedEdit::setText(const QString& text)
{
    // Code's text is no longer the one the user was editing.
    m_editing.reset();
    if (!m_showingFormatted) {
        QLineEdit::setText(text);
        if (!hasFocus())
            showFormatted();
        return;
    }
    if (text == m_unformatted)
        return;
    m_showingFormatted = false;
    setShownText(text);
    showFormatted();
    Q_EMIT changed();
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    showUnformatted();
    // Back from a message box or a popup, the box is as the user left it: the amount selected is still
    // selected, so that what is typed next replaces it, and the caret stands where it stood. Tab and an
    // access key select the text, a click places the caret, as for any box.
    const std::optional<Editing> editing = std::exchange(m_editing, std::nullopt);
    const Qt::FocusReason reason = event->reason();
    if (editing && QLineEdit::text() == editing->text && reason != Qt::TabFocusReason &&
        reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
        if (editing->selectionLength > 0)
            setSelection(editing->cursor == editing->selectionStart
                             ? editing->selectionStart + editing->selectionLength
                             : editing->selectionStart,
                         editing->cursor == editing->selectionStart ? -editing->selectionLength
                                                                    : editing->selectionLength);
        else
            setCursorPosition(editing->cursor);
    }
    QLineEdit::focusInEvent(event);
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    // The focus leaving for a while (a message box, another program, a popup) leaves the box being
    // edited: the text shown formatted meanwhile loses its selection and caret, kept here for its return.
    const Qt::FocusReason reason = event->reason();
    m_editing.reset();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        m_editing =
            Editing{QLineEdit::text(), cursorPosition(), selectionStart(), int(selectedText().size())};
    QLineEdit::focusOutEvent(event);
    showFormatted();
}

void MaskedEdit::showFormatted()
{
    if (m_showingFormatted || m_format.isEmpty() || !m_mask.isEmpty())
        return;
    const QString typed = QLineEdit::text();
    const std::optional<double> number = vb::parseNumber(typed);
    if (!number)
        return;
    m_unformatted = typed;
    m_showingFormatted = true;
    setShownText(vb::Format(Value(*number), m_format));
}

void MaskedEdit::showUnformatted()
{
    if (!m_showingFormatted)
        return;
    m_showingFormatted = false;
    setShownText(m_unformatted);
}

void MaskedEdit::setShownText(const QString& text)
{
    m_settingShownText = true;
    QLineEdit::setText(text);
    m_settingShownText = false;
}

} // namespace vesk::ui
