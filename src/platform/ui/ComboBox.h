#pragma once

#include <QComboBox>

namespace vesk::ui {

// A combo box with the events its windows' handlers expect. `clicked` is its Click: raised when the user
// chooses an entry (also the one already chosen) and whenever code sets the list index, also to the index it
// already has, where Qt raises nothing. Filling the list leaves it with no entry chosen (list index -1),
// where Qt would choose the first entry silently. `changed` is the Change of an editable box.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    int listIndex() const { return currentIndex(); }
    // -1 chooses no entry. An index outside the list raises "Invalid property value" (380).
    void setListIndex(int index);

Q_SIGNALS:
    void clicked();
    void changed();
};

} // namespace vesk::ui
