#pragma once

#include <QLineEdit>
#include <QStringView>

namespace vesk::ui {

class TypedPlace;

// An edit mask as a Qt input mask: "#" and "9" a digit, "?" a letter, "A" and "a" a
// letter or digit, "&" and "C" any character, ">" and "<" the case of what follows, "\" the next
// character as written, anything else as written. Every position may be left blank (the window's own
// check of the value comes afterwards). Blanks show as "_". Empty gives no mask.
QString qtInputMask(QStringView mask);

// A masked edit box: an edit mask, and a display format that shows a number formatted
// (vb::Format) while the box has no focus and as typed while the user edits it. `changed` is its
// Change: raised when the text changes, not when the display format is applied or removed. The keyboard
// taken for a while finds the box as the user left it, its text as typed, its selection and caret with it
// (TypedPlace).
// Code sets the text through setText below so that the format applies; text() is what is shown.
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    const QString& editMask() const { return m_mask; }
    void setEditMask(const QString& mask);
    // Used only while the box has no edit mask.
    const QString& displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& pattern);

    // The text without the display format: what the user typed or code set.
    QString unformattedText() const;
    void setText(const QString& text);

Q_SIGNALS:
    void changed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showFormatted();
    void showUnformatted();
    void setShownText(const QString& text);

    QString m_mask;
    QString m_format;
    QString m_unformatted;
    bool m_showingFormatted = false;
    bool m_settingShownText = false;
    TypedPlace* m_place;
};

} // namespace vesk::ui
