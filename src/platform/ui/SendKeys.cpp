/*
 * Turns a text in the keystroke notation into a flat list of strokes, each with its Qt key,
 * modifiers and text. One parser walks the text once from left to right: each unit is read with
 * the modifiers gathered in front of it, and a group reads its members by the same method. Braced
 * names go through a fixed table, and single characters are coded directly. Whatever cannot be
 * read ends in one and the same error.
 */
#include "platform/ui/SendKeys.h"

#include <optional>

#include "platform/runtime/RuntimeError.h"

namespace vesk::ui {

namespace {

// Both strings must end in a null, because they are read without a length. An empty text marks a
// key that types no character.
struct NamedKey {
    const char16_t* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
};

const NamedKey namedKeys[] = {
    {u"BACKSPACE", Qt::Key_Backspace, {}, u"\b"},
    {u"BS", Qt::Key_Backspace, {}, u"\b"},
    {u"BKSP", Qt::Key_Backspace, {}, u"\b"},
    {u"BREAK", Qt::Key_Pause, {}, u""},
    {u"CAPSLOCK", Qt::Key_CapsLock, {}, u""},
    {u"DELETE", Qt::Key_Delete, {}, u""},
    {u"DEL", Qt::Key_Delete, {}, u""},
    {u"DOWN", Qt::Key_Down, {}, u""},
    {u"END", Qt::Key_End, {}, u""},
    {u"ENTER", Qt::Key_Return, {}, u"\r"},
    {u"ESC", Qt::Key_Escape, {}, u"\x1b"},
    {u"HELP", Qt::Key_Help, {}, u""},
    {u"HOME", Qt::Key_Home, {}, u""},
    {u"INSERT", Qt::Key_Insert, {}, u""},
    {u"INS", Qt::Key_Insert, {}, u""},
    {u"LEFT", Qt::Key_Left, {}, u""},
    {u"NUMLOCK", Qt::Key_NumLock, {}, u""},
    {u"PGDN", Qt::Key_PageDown, {}, u""},
    {u"PGUP", Qt::Key_PageUp, {}, u""},
    {u"PRTSC", Qt::Key_Print, {}, u""},
    {u"RIGHT", Qt::Key_Right, {}, u""},
    {u"SCROLLLOCK", Qt::Key_ScrollLock, {}, u""},
    {u"TAB", Qt::Key_Tab, {}, u"\t"},
    {u"UP", Qt::Key_Up, {}, u""},
    {u"ADD", Qt::Key_Plus, Qt::KeypadModifier, u"+"},
    {u"SUBTRACT", Qt::Key_Minus, Qt::KeypadModifier, u"-"},
    {u"MULTIPLY", Qt::Key_Asterisk, Qt::KeypadModifier, u"*"},
    {u"DIVIDE", Qt::Key_Slash, Qt::KeypadModifier, u"/"},
};

// Being noreturn, it can stand as the last statement of a function that returns a value, as in
// readBraced.
[[noreturn]] void unreadable()
{
    errors::raise(errors::InvalidProcedureCall);
}

KeyStroke characterStroke(QChar character)
{
    KeyStroke stroke;
    stroke.text = QString(character);
    // The key is the same for "a" and "A", and only the modifiers and the text tell them apart. A
    // character whose capital lies beyond Latin-1 has no key code here and is carried by its text
    // alone.
    const QChar upper = character.toUpper();
    // Qt codes the printable Latin-1 keys by their (capital) character.
    stroke.key = upper.unicode() < 0x100 ? int(upper.unicode()) : int(Qt::Key_unknown);
    if (character.isUpper())
        stroke.modifiers = Qt::ShiftModifier;
    return stroke;
}

std::optional<KeyStroke> namedStroke(const QString& name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) {
        bool isNumber = false;
        // "F5" gives 5, and so Key_F1 + 4. "F17" is out of range, falls through to the table, is
        // not found there and ends as unreadable.
        const int number = name.mid(1).toInt(&isNumber);
        if (isNumber && number >= 1 && number <= 16)
            return KeyStroke{Qt::Key_F1 + number - 1, {}, {}};
    }
    for (const NamedKey& named : namedKeys) {
        if (name.compare(QString::fromUtf16(named.name), Qt::CaseInsensitive) == 0)
            return KeyStroke{named.key, named.modifiers, QString::fromUtf16(named.text)};
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(QStringView keys) : m_keys(keys) {}

    std::vector<KeyStroke> parse()
    {
        std::vector<KeyStroke> strokes;
        while (m_position < m_keys.size()) {
            if (m_keys[m_position] == QLatin1Char(')'))
                unreadable();
            readUnit({}, strokes);
        }
        return strokes;
    }

private:
    // One key, a braced key, or a group, with the modifiers in front of it.
    void readUnit(Qt::KeyboardModifiers modifiers, std::vector<KeyStroke>& strokes)
    {
        // The modifiers are a copy, so they end with this unit: in "+(a^bc)" the b gets Shift and
        // Ctrl, the c only Shift again.
        while (m_position < m_keys.size()) {
            const QChar character = m_keys[m_position];
            if (character == QLatin1Char('+'))
                modifiers |= Qt::ShiftModifier;
            else if (character == QLatin1Char('^'))
                modifiers |= Qt::ControlModifier;
            else if (character == QLatin1Char('%'))
                modifiers |= Qt::AltModifier;
            else
                break;
            ++m_position;
        }
        // A modifier at the end of the text has no key to act on.
        if (m_position >= m_keys.size())
            unreadable();

        const QChar character = m_keys[m_position++];
        if (character == QLatin1Char('(')) {
            if (modifiers == Qt::NoModifier)
                unreadable();
            // The loop stops at the closing parenthesis without consuming it, so that running out
            // of text can be told from a closed group. An empty group adds no stroke.
            while (m_position < m_keys.size() && m_keys[m_position] != QLatin1Char(')'))
                readUnit(modifiers, strokes);
            if (m_position >= m_keys.size())
                unreadable();
            ++m_position;
            return;
        }
        if (character == QLatin1Char(')') || character == QLatin1Char('}'))
            unreadable();

        KeyStroke stroke;
        int count = 1;
        if (character == QLatin1Char('~'))
            stroke = KeyStroke{Qt::Key_Return, {}, QStringLiteral("\r")};
        else if (character == QLatin1Char('{'))
            stroke = readBraced(count);
        else
            stroke = characterStroke(character);
        // Menu mnemonics and accelerators ignore the case of their letter: "%F" is Alt+F, not Alt+Shift+F.
        if (modifiers & (Qt::AltModifier | Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier) &&
            stroke.text.size() == 1 && stroke.text.front().isLetter()) {
            // Drops the Shift that characterStroke gave a capital. An explicit "+" is tested
            // above, so "%+F" keeps both its Shift and its capital.
            stroke.modifiers &= ~Qt::ShiftModifier;
            stroke.text = stroke.text.toLower();
        }
        // Added rather than assigned, so "^{ADD}" keeps the keypad modifier beside Ctrl.
        stroke.modifiers |= modifiers;
        for (int i = 0; i < count; ++i)
            strokes.push_back(stroke);
    }

    // After "{": a name or one character, an optional repeat count, "}".
    KeyStroke readBraced(int& count)
    {
        // "{}}" is a literal closing brace.
        qsizetype close = m_keys.indexOf(QLatin1Char('}'), m_position + 1);
        // The search starts one character after the brace opens, so "{}" alone finds no end.
        if (close < 0)
            unreadable();
        QString inside = m_keys.mid(m_position, close - m_position).toString();
        m_position = close + 1;

        const qsizetype blank = inside.lastIndexOf(QLatin1Char(' '));
        // A blank in first place is the key itself: "{ }" is one space, and "{  3}" is three,
        // since the last blank splits off the count. A count of 0 is accepted and yields no
        // stroke.
        if (blank > 0) {
            bool isNumber = false;
            count = inside.mid(blank + 1).toInt(&isNumber);
            if (!isNumber || count < 0)
                unreadable();
            inside.truncate(blank);
        }
        if (inside.size() == 1)
            return characterStroke(inside.front());
        if (std::optional<KeyStroke> named = namedStroke(inside))
            return *named;
        unreadable();
    }

    // Only a view: the caller's text must outlive the parser.
    QStringView m_keys;
    qsizetype m_position = 0;
};

} // namespace

std::vector<KeyStroke> parseSendKeys(QStringView keys)
{
    return Parser(keys).parse();
}

} // namespace vesk::ui
