/*
 * Shows a number formatted while the box lacks the focus and as typed while it has it. While
 * m_showingFormatted is set, m_unformatted holds the real value; otherwise the line edit's own
 * text is the value. The setters and focus handlers swap between the two through showFormatted and
 * showUnformatted, and setShownText keeps those swaps from raising changed().
 */
#include "platform/ui/MaskedEdit.h"

#include <QFocusEvent>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/ui/TabSelection.h"
#include "platform/ui/TypedPlace.h"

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
            // An escaped character loses its mask meaning: "\A" stays escaped for Qt, "\-" becomes
            // a plain "-". A backslash at the very end adds nothing.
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
    // The suffix sets the blank character, so "##/##" gives "00/00;_".
    return result + QStringLiteral(";_");
}

MaskedEdit::MaskedEdit(QWidget* parent)
    : QLineEdit(parent), m_place(new TypedPlace(*this, [this] { return unformattedText(); }))
{
    keepTabSelection(*this);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingShownText)
            Q_EMIT changed();
    });
}

void MaskedEdit::setEditMask(const QString& mask)
{
    // The typed text comes back first, or the new mask would be applied to the formatted one.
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
    if (!m_showingFormatted) {
        QLineEdit::setText(text);
        if (!hasFocus())
            showFormatted();
        return;
    }
    if (text == m_unformatted)
        return;
    // Cleared so that showFormatted does not return early. Both swaps are silent, so changed() is
    // raised once below.
    m_showingFormatted = false;
    setShownText(text);
    showFormatted();
    Q_EMIT changed();
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    showUnformatted();
    QLineEdit::focusInEvent(event);
    m_place->keyboardComesBack();
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    // Told while the typed text is still shown; formatting comes last.
    m_place->keyboardLeaves();
    QLineEdit::focusOutEvent(event);
    showFormatted();
}

void MaskedEdit::showFormatted()
{
    // Running twice would store the formatted text as the typed value.
    if (m_showingFormatted || m_format.isEmpty() || !m_mask.isEmpty())
        return;
    const QString typed = QLineEdit::text();
    const std::optional<double> number = vb::parseNumber(typed);
    if (!number)
        return;
    // Stored before the text changes, so that a textChanged slot asking for unformattedText gets
    // the typed value.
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
