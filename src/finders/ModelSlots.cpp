/*
 * Lays the panel out as a grid: headings in row 0, one row for each slot, the commands beneath.
 * Each control is also registered in the caller's arrays, through which the window reaches it by
 * number.
 */
#include "finders/ModelSlots.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/OptionButton.h"

namespace vesk::finders {

QGroupBox* buildModelSlots(QWidget* parent, QObject* cellWatcher, const ModelSlotCaptions& captions,
                           const ModelSlotControls& controls)
{
    auto* models = new QGroupBox(QString::fromUtf8(captions.panel), parent);
    // Index 2 stays clear of the cells, which take 4 to 11 of the same array.
    controls.fraNewItem.add(2, models);
    auto* grid = new QGridLayout(models);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // Array index and grid column differ: heading 2 stands in column 0.
    for (const auto& [index, caption, column] :
         {std::tuple{2, "Select", 0}, {0, captions.nameHeading, 1}, {1, captions.numberHeading, 2}})
        grid->addWidget(controls.lblNewItem.add(index, new QLabel(QString::fromUtf8(caption), models)), 0,
                        column);
    for (int slot = firstModelSlot; slot <= lastModelSlot; ++slot) {
        const int row = slot - firstModelSlot + 1;
        grid->addWidget(controls.optNewItem.add(slot, new ui::OptionButton(QString(), models)), row, 0,
                        Qt::AlignCenter);
        // Slot 7 gives cells 6 (name) and 7 (number), in grid row 2.
        for (const int cell : {modelNameCellOf(slot), modelNameCellOf(slot) + 1}) {
            const bool name = cell == modelNameCellOf(slot);
            auto* shown = new QLabel(name ? captions.notSetName : captions.notSetNumber, models);
            shown->setFrameShape(QFrame::Panel);
            shown->setFrameShadow(QFrame::Sunken);
            // A QLabel has no click signal, so clicks are told from its events.
            shown->installEventFilter(cellWatcher);
            controls.fraNewItem.add(cell, shown);
            grid->addWidget(shown, row, name ? 1 : 2);
        }
    }
    // Spare width goes to the name column.
    grid->setColumnStretch(1, 1);
    controls.cmdNewItem.add(0, new QPushButton(QString::fromUtf8(captions.makeCurrent), models));
    controls.cmdNewItem.add(1, new QPushButton(QString::fromUtf8(captions.edit), models));
    auto* commands = new QHBoxLayout;
    commands->addWidget(controls.cmdNewItem(0));
    commands->addWidget(controls.cmdNewItem(1));
    // Row 5 follows slot 9's row 4; more slots would need it moved down.
    grid->addLayout(commands, 5, 0, 1, 3);
    return models;
}

} // namespace vesk::finders
