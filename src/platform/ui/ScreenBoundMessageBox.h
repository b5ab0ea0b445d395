#pragma once

#include <QMessageBox>

class QScrollArea;

namespace vesk::ui {

// A message box that stays inside its screen. A box sizes itself to its text, so a long text (a closing
// message of many notices) would make it taller than the screen, its buttons below the screen's edge:
// such a text is shown in a frame of its own that scrolls, as tall as the screen leaves room for with the
// box's details shown, and the box is moved inside the screen. The text stays whole, to be read and
// selected; a box that fits is shown as it is.
class ScreenBoundMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
    // A change of style or font lays the box out anew, without the frame of its text.
    void changeEvent(QEvent* event) override;

private:
    void scrollTheText();
    // Puts the frame of the text where the box's label stands in the box's layout.
    void placeTheScrolledText();

    QScrollArea* m_scrolledText = nullptr;
};

} // namespace vesk::ui
