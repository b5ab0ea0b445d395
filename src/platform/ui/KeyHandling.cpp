#include "platform/ui/KeyHandling.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"

namespace vesk::ui {

namespace {

// The text a replacement key types, for the keys that type one.
QString textOf(int vbKeyCode, Qt::KeyboardModifiers modifiers)
{
    switch (vbKeyCode) {
    case vbKeyBack:
        return QStringLiteral("\b");
    case vbKeyTab:
        return QStringLiteral("\t");
    case vbKeyReturn:
        return QStringLiteral("\r");
    case vbKeyEscape:
        return QStringLiteral("\x1b");
    case vbKeySpace:
        return QStringLiteral(" ");
    default:
        break;
    }
    if (vbKeyCode >= '0' && vbKeyCode <= '9')
        return QString(QChar(vbKeyCode));
    if (vbKeyCode >= 'A' && vbKeyCode <= 'Z') {
        const QChar letter(vbKeyCode);
        return QString(modifiers.testFlag(Qt::ShiftModifier) ? letter : letter.toLower());
    }
    return {};
}

// The character a key types, as KeyPress handlers receive it: with Ctrl held a letter is its control
// character (Ctrl+A is 1), whatever text the platform reports for it.
int asciiOf(const QKeyEvent& event)
{
    const QChar typed = event.text().front();
    if (event.modifiers().testFlag(Qt::ControlModifier) && typed.toUpper() >= u'A' && typed.toUpper() <= u'Z')
        return typed.toUpper().unicode() - 'A' + 1;
    return typed.unicode();
}

class KeyEventFilter : public QObject {
public:
    explicit KeyEventFilter(QWidget* control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
    }

    static KeyEventFilter& of(QWidget* control)
    {
        for (QObject* child : control->children())
            if (auto* filter = dynamic_cast<KeyEventFilter*>(child))
                return *filter;
        return *new KeyEventFilter(control);
    }

    void setKeyDown(KeyCodeHandler handler) { m_keyDown = std::move(handler); }
    void setKeyPress(KeyAsciiHandler handler) { m_keyPress = std::move(handler); }
    void setKeyUp(KeyCodeHandler handler) { m_keyUp = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control || m_replaying)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto& press = *static_cast<QKeyEvent*>(event);
            m_keysDown.insert(keyOf(press));
            return handlePress(press);
        }
        if (event->type() == QEvent::KeyRelease && m_keyUp)
            return handleRelease(*static_cast<QKeyEvent*>(event));
        // A key held while the focus leaves is released elsewhere, or here after the focus came back
        // by another road: either way it went down for another control.
        if (event->type() == QEvent::FocusOut)
            m_keysDown.clear();
        return false;
    }

private:
    static bool movesFocus(const QKeyEvent& event)
    {
        return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    }

    bool handlePress(const QKeyEvent& event)
    {
        if (movesFocus(event))
            return false;
        const int shift = vbShiftState(event.modifiers());
        const int code = vbKeyCode(event.key(), event.modifiers());
        if (m_keyDown && code != 0) {
            int newCode = code;
            runGuarded(m_control, [&] { m_keyDown(newCode, shift); });
            if (newCode != code) {
                const QtKey replacement = qtKeyOf(newCode);
                if (newCode != 0 && replacement.key != Qt::Key_unknown) {
                    const Qt::KeyboardModifiers modifiers = event.modifiers() | replacement.modifiers;
                    replay(replacement.key, modifiers, textOf(newCode, modifiers));
                }
                return true;
            }
        }
        if (m_keyPress && !event.text().isEmpty()) {
            const int ascii = asciiOf(event);
            int newAscii = ascii;
            runGuarded(m_control, [&] { m_keyPress(newAscii); });
            if (newAscii != ascii) {
                if (newAscii > 0 && newAscii <= 0xFFFF) {
                    const QChar character(newAscii);
                    const int key = character.toUpper().unicode();
                    replay(key, event.modifiers(), QString(character));
                }
                return true;
            }
        }
        return false;
    }

    // A key as its press and its release both name it: the window system's code of the physical key, or
    // where there is none (keys sent by the program) the key's code.
    static qint64 keyOf(const QKeyEvent& event)
    {
        if (event.nativeScanCode() != 0)
            return qint64(event.nativeScanCode()) << 32;
        return vbKeyCode(event.key(), event.modifiers());
    }

    bool handleRelease(const QKeyEvent& event)
    {
        // A release raises KeyUp only in the control that had the key's press. The press that closed a
        // message box, or moved the focus here, was another control's: its release acting here would
        // repeat what the press already did (a Return that closes a box shown by this control's own
        // KeyUp would raise it again, and again).
        if (!m_keysDown.remove(keyOf(event)))
            return false;
        if (movesFocus(event))
            return false;
        const int code = vbKeyCode(event.key(), event.modifiers());
        if (code == 0)
            return false;
        int newCode = code;
        runGuarded(m_control, [&] { m_keyUp(newCode, vbShiftState(event.modifiers())); });
        return newCode == 0;
    }

    // The control receives the replacement as if typed, past the handlers that produced it.
    void replay(int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        QKeyEvent replacement(QEvent::KeyPress, key, modifiers, text);
        m_replaying = true;
        QCoreApplication::sendEvent(m_control, &replacement);
        m_replaying = false;
    }

    QWidget* m_control;
    KeyCodeHandler m_keyDown;
    KeyAsciiHandler m_keyPress;
    KeyCodeHandler m_keyUp;
    QSet<qint64> m_keysDown;
    bool m_replaying = false;
};

} // namespace

void onKeyDown(QWidget* control, KeyCodeHandler handler)
{
    KeyEventFilter::of(control).setKeyDown(std::move(handler));
}

void onKeyPress(QWidget* control, KeyAsciiHandler handler)
{
    KeyEventFilter::of(control).setKeyPress(std::move(handler));
}

void onKeyUp(QWidget* control, KeyCodeHandler handler)
{
    KeyEventFilter::of(control).setKeyUp(std::move(handler));
}

} // namespace vesk::ui
