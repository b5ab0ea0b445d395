#pragma once

#include <QString>

#include "platform/ui/ControlArray.h"

class QGroupBox;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace vesk::ui {
class OptionButton;
}

// The model slots of the windows that start new records from a model (New List Options, New Key Ratio
// Setup Options): four option buttons, 6 to 9, each with a cell for the model's name and one for its
// number, under three column headings, and the two commands beneath them.
namespace vesk::finders {

inline constexpr int firstModelSlot = 6;
inline constexpr int lastModelSlot = 9;

// The name cell of slot k is fraNewItem(2 (k - 4)), its number cell the next one.
constexpr int modelNameCellOf(int slot)
{
    return 2 * (slot - 4);
}

struct ModelSlotCaptions {
    const char* panel;         // "Model Lists:"
    const char* nameHeading;   // lblNewItem(0)
    const char* numberHeading; // lblNewItem(1)
    QString notSetName;        // what an empty slot's cells show
    QString notSetNumber;
    const char* makeCurrent; // cmdNewItem(0)
    const char* edit;        // cmdNewItem(1)
};

struct ModelSlotControls {
    ui::ControlArray<QWidget>& fraNewItem;
    ui::ControlArray<ui::OptionButton>& optNewItem;
    ui::ControlArray<QLabel>& lblNewItem;
    ui::ControlArray<QPushButton>& cmdNewItem;
};

// Builds the panel fraNewItem(2) with the slots' controls under their program names. The cells are
// sunken panels showing an empty slot; `cellWatcher` filters their events, to tell a click on a cell.
QGroupBox* buildModelSlots(QWidget* parent, QObject* cellWatcher, const ModelSlotCaptions& captions,
                           const ModelSlotControls& controls);

} // namespace vesk::finders
