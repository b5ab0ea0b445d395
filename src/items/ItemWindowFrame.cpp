/*
 * Builds the shared parts of an item window and arranges them in nested box layouts. The builders
 * give back widgets that do not yet have a place in the window; the caller gathers them in an
 * ItemWindowParts, and layOutItemWindow then puts them into rows and columns. No state is kept
 * here between calls, so the builders can run in any order, but all of them must be done before
 * the layout step. Sizes given in twips are turned into pixels where they are applied.
 */
#include "items/ItemWindowFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "finders/FinderRoom.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace vesk::items {

namespace {

QLabel* panel(QWidget* parent, QStringView name, const QString& caption)
{
    QLabel* label = ui::named<QLabel>(parent, name, caption);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

finders::FinderPanel* buildItemFinder(QWidget* window, const QString& sortCaption, ItemFinderButtons& buttons,
                                      int buttonsAt)
{
    auto* finder = new finders::FinderPanel(window);
    finder->setObjectName(QStringLiteral("fraPickListGrid"));
    finder->lblPickListSort().setText(sortCaption);
    buttons.insert = ui::named<QPushButton>(finder, u"cmdPickListInsert", QStringLiteral("&Select"));
    buttons.size = ui::named<QPushButton>(finder, u"cmdPickListSize", QStringLiteral("&View"));
    // An explicit minimum replaces the one Qt derives from a control's contents, so a long caption
    // cannot hold the finder wide. It is 1 because Qt reads 0 as no minimum set.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&finder->cboPickListSort(), &finder->txtPickListFind(),
                                         &finder->cmdPickListEdit(), buttons.insert, buttons.size})
        control->setMinimumWidth(1);
    // The narrow panel stacks the buttons.
    QHBoxLayout& row = finder->buttonRow();
    row.setDirection(QBoxLayout::TopToBottom);
    // Inserting Select first moves what stood at buttonsAt down, so View goes one place further.
    // With buttonsAt 0 the order is Select, View, Edit; with 1 it is Edit, Select, View.
    row.insertWidget(buttonsAt, buttons.insert);
    row.insertWidget(buttonsAt + 1, buttons.size);
    return finder;
}

QLabel* buildQuestionMark(QWidget* window)
{
    QLabel* questionMark = panel(window, u"fraQuestionMark", QStringLiteral("?"));
    questionMark->setAlignment(Qt::AlignCenter);
    // As wide as it is laid out, so that the mark stands in its panel beside the help line.
    questionMark->setMinimumWidth(ui::twipsToPixels(QuestionMarkWidthTwips));
    return questionMark;
}

QLabel* buildAutoHelp(QWidget* window, const QString& caption, int minimumHeightTwips)
{
    QLabel* autoHelp = panel(window, u"fraAutoHelp", caption);
    autoHelp->setWordWrap(true);
    autoHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    autoHelp->setMinimumHeight(ui::twipsToPixels(minimumHeightTwips));
    autoHelp->setMinimumWidth(1);
    return autoHelp;
}

void setKeyboardOrder(std::initializer_list<QWidget*> order)
{
    // Links neighbours pairwise: for a, b, c it sets a before b, then b before c. A list of one
    // control sets nothing.
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void layOutItemWindow(QWidget& window, const ItemWindowParts& parts)
{
    auto* top = new QHBoxLayout;
    top->addWidget(parts.toolBar, 1);
    if (parts.besideToolBar)
        top->addWidget(parts.besideToolBar);
    // The inner layouts are made without a parent; addLayout hands each to the layout around it,
    // which then owns it.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addLayout(top);
    right->addWidget(parts.header);
    right->addWidget(parts.tabs, 1);
    auto* help = new QHBoxLayout;
    if (parts.questionMark)
        help->addWidget(parts.questionMark);
    help->addWidget(parts.autoHelp, 1);
    right->addLayout(help);

    // Constructing the layout on the window installs it, and the widgets added below become the
    // window's children. The window must not have a layout yet.
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    // The finder stands in a room the window sizes, so that what it shows never moves the panels.
    layout->addWidget(new finders::FinderRoom(*parts.finder, &window));
    layout->addLayout(right, 1);
    // These get a place in the outer row too; Qt gives hidden widgets no room there.
    for (QWidget* unseen : parts.unseen)
        layout->addWidget(unseen);
}

} // namespace vesk::items
