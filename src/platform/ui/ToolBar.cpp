/*
 * Arranges push buttons in two halves of equal width, each a widget with its own row layout that
 * ends in a stretch. Buttons are inserted ahead of that stretch, so they stay packed to the left
 * of their half in the order they were added.
 */
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace vesk::ui {

ToolBar::ToolBar(QWidget* parent) : QFrame(parent), m_left(new QHBoxLayout), m_middle(new QHBoxLayout)
{
    setObjectName(QStringLiteral("fraToolBar"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_left->setSpacing(2);
    m_middle->setSpacing(2);
    // The second group starts at the middle of the bar, whatever the width of the first.
    auto* leftHalf = new QWidget(this);
    leftHalf->setLayout(m_left);
    m_left->setContentsMargins(0, 0, 0, 0);
    m_left->addStretch(1);
    auto* rightHalf = new QWidget(this);
    rightHalf->setLayout(m_middle);
    m_middle->setContentsMargins(0, 0, 0, 0);
    m_middle->addStretch(1);
    // Equal stretch factors share out the width evenly.
    layout->addWidget(leftHalf, 1);
    layout->addWidget(rightHalf, 1);
}

QPushButton* ToolBar::addButton(Group group, QStringView name, const QString& caption, const QString& toolTip)
{
    QHBoxLayout* row = group == Group::Left ? m_left : m_middle;
    // The row's parent is the half it was set on, so the button belongs to that half and not
    // directly to the bar.
    auto* button = new QPushButton(caption, row->parentWidget());
    button->setObjectName(name.toString());
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::TabFocus);
    // Before the stretch that closes the group.
    row->insertWidget(row->count() - 1, button);
    return button;
}

// Works on the buttons present at the call, so it has to follow the adding of buttons and any
// change of caption.
void ToolBar::narrowButtonsToCaptions()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        QString caption = button->text();
        // The access key's mark takes no width on screen and must not be measured.
        caption.remove(QLatin1Char('&'));
        const QStyle* style = button->style();
        const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // An explicit minimum takes precedence over the button's own minimum size hint in the
        // layout.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + frame);
    }
}

} // namespace vesk::ui
