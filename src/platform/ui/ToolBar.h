#pragma once

#include <QFrame>
#include <QStringView>

class QHBoxLayout;
class QPushButton;

namespace vesk::ui {

// The tool bar across the top of the item and list windows: picture buttons in a group at the left
// end and a group from the middle on, as the windows arrange them. The window keeps its buttons as
// members and connects them (ControlKit.h); the bar only holds and arranges them.
class ToolBar : public QFrame {
    Q_OBJECT

public:
    enum class Group { Left, Middle };

    explicit ToolBar(QWidget* parent = nullptr);

    // Adds a button named `name` with its caption (with its "&" access key) and tool tip.
    QPushButton* addButton(Group group, QStringView name, const QString& caption, const QString& toolTip);
    // Lets the buttons narrow below the style's usual button width where the bar is short of room,
    // never below the width that shows their caption whole.
    void narrowButtonsToCaptions();

private:
    QHBoxLayout* m_left;
    QHBoxLayout* m_middle;
};

} // namespace vesk::ui
