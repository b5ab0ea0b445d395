/*
 * Arranges a selection window from controls its caller has already made, and moves through the
 * rows of its grid. The layout function runs once per window, as it installs the window's layout.
 * The other functions work on the data control's recordset, do nothing to it when it is closed or
 * empty, and after moving it directly call repositioned() so that the control takes up the new
 * row.
 */
#include "finders/SelectionWindow.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "finders/PickListFind.h"
#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace vesk::finders {

namespace {

// An explicit minimum overrides the minimum a control asks for by its contents; it is 1 because Qt
// takes 0 as not set. The vertical policy is kept.
void mayNarrow(QWidget* control)
{
    control->setMinimumWidth(1);
    control->setSizePolicy(QSizePolicy::Preferred, control->sizePolicy().verticalPolicy());
}

} // namespace

void layOutSelectionWindow(QWidget& window, const SelectionWindowLayout& parts)
{
    QFont bold = parts.heading->font();
    bold.setBold(true);
    parts.heading->setFont(bold);
    auto* heading = new QHBoxLayout;
    heading->addWidget(parts.heading, 1);
    for (QWidget* control : parts.headingEnd)
        heading->addWidget(control);

    parts.panel->setFrameShape(QFrame::StyledPanel);
    parts.panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    parts.panel->setMinimumSize(ui::twipsToPixels(1500, 900));
    auto* panel = new QVBoxLayout(parts.panel);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    // Only the grid gets a stretch factor, so extra height goes to it and not to the hint line
    // beside it.
    for (QWidget* control : parts.panelContents)
        panel->addWidget(control, control == parts.grid ? 1 : 0);

    auto* commands = new QHBoxLayout;
    for (QWidget* control : parts.commands) {
        commands->addWidget(control);
        mayNarrow(control);
    }
    commands->addStretch(1);

    auto* columnCaption = new QLabel(QStringLiteral("Search &Column:"), &window);
    // The buddy makes the caption's Alt key move the focus to the box, since a label takes no
    // focus itself.
    columnCaption->setBuddy(parts.searchColumn);
    auto* textCaption = new QLabel(QStringLiteral("Search &Text:"), &window);
    textCaption->setBuddy(parts.searchText);
    auto* search = new QHBoxLayout;
    search->addWidget(columnCaption);
    search->addWidget(parts.searchColumn, 1);
    search->addWidget(textCaption);
    search->addWidget(parts.searchText, 1);
    for (QWidget* control : parts.searchEnd) {
        search->addWidget(control);
        // Equal limits mean the caller fixed the width, as for the first and last buttons; a
        // minimum of 1 would let these be squeezed.
        if (control->minimumWidth() != control->maximumWidth())
            mayNarrow(control);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{columnCaption, textCaption, parts.searchColumn,
                                                            parts.searchText, parts.heading})
        mayNarrow(control);
    for (QWidget* control : parts.headingEnd)
        mayNarrow(control);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addLayout(heading);
    layout->addWidget(parts.panel, 1);
    layout->addLayout(commands);
    layout->addLayout(search);
}

void moveToEnd(ui::DataControl& rows, bool last)
{
    if (!rows.recordset().isOpen() || rows.recordset().recordCount() == 0)
        return;
    if (last)
        rows.moveLast();
    else
        rows.moveFirst();
}

// An arrow key answers true even when there are no rows to step through: the result tells whose
// key it was, not whether the row changed.
bool stepWithArrowKey(ui::DataControl& rows, int keyCode)
{
    if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown)
        return false;
    db::Recordset& records = rows.recordset();
    if (records.isOpen() && records.recordCount() > 0) {
        stepWithArrow(records, keyCode == ui::vbKeyUp);
        rows.repositioned();
    }
    return true;
}

// The column is the grid's own index, counted from 0, and its data field is what gets searched.
// The caller keeps lastMatch from one keystroke to the next and hands it in again.
void searchGridColumn(ui::DataControl& rows, const ui::DataGrid& grid, int column, const QString& text,
                      QString& lastMatch)
{
    db::Recordset& records = rows.recordset();
    if (!records.isOpen() || records.recordCount() == 0 || column < 0 || column >= grid.columnCount())
        return;
    if (findStartingWith(records, db::quoteIdentifier(grid.column(column).dataField), text, lastMatch))
        rows.repositioned();
}

} // namespace vesk::finders
