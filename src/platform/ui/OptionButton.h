#pragma once

#include <QRadioButton>

namespace vesk::ui {

// An option button. Its Click is Qt's `clicked`: raised by the user, and by code setting its value to
// True. Setting False raises nothing and may leave a
// group with no button chosen, which Qt's exclusive groups do not allow.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(const QString& text = {}, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value);
};

} // namespace vesk::ui
