#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vesk::ui {

class TypedPlace;

// A one-line text box with a Change event: `changed` is raised when the text changes, by the
// user or by code, and not when code sets the text it already has. The keyboard taken for a while
// finds the box as the user left it (TypedPlace).
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TypedPlace* m_place;
};

// A text box of several lines, with the same Change. Qt's plain text editor reports every
// setPlainText as a change, so code sets its text through setText.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

Q_SIGNALS:
    void changed();
};

} // namespace vesk::ui
