#pragma once

#include <QString>
#include <QStringList>

class QPushButton;

namespace vesk::finders {
class FinderPanel;
}

// What the item windows' finders share beyond the finder builders: switching a finder on and off,
// laying it out for a lookup field, the arrow keys of its find box and the searches of the unit fields.
namespace vesk::items {

struct LookupFinderLayout;

// The finder's own buttons that a window adds beside its Edit button.
struct PickListButtons {
    QPushButton* insert = nullptr;
    QPushButton* size = nullptr;
};

// Switches the finder on: the grid, the sort choice, the find box and the buttons, and gives the grid
// panel its narrow width (`narrowWidthTwips`; a negative width, a minimised window's, keeps the width).
void EnablePickList(finders::FinderPanel& finder, const PickListButtons& buttons, int narrowWidthTwips);
// Switches it off for a field that has no finder; the rows and the position stay.
void DisablePickList(finders::FinderPanel& finder, const PickListButtons& buttons);

// Lays the finder out for a lookup field: the captions, the rows (refreshed) and the grid's columns.
// A layout without rows (a sort the field does not have) keeps the rows and columns shown.
void applyLookupLayout(finders::FinderPanel& finder, const LookupFinderLayout& layout);

// The end of every layout: lets pending events run, moves the finder to the first row that meets
// `criterion` and stores `sort` in the settings row `settingsSource`. Nothing here stops the window: a
// criterion no row meets leaves the finder where it is, and a sort that cannot be stored is not.
void finishPickListLayout(finders::FinderPanel& finder, const QString& criterion,
                          const QString& settingsSource, int sort);

// Fills the sort choice with `entries` and selects the sort remembered in `settingsSource`; selecting
// runs the choice's Click, which lays the finder out.
void fillSortChoice(finders::FinderPanel& finder, const QStringList& entries, const QString& settingsSource);

// The Up and Down arrows of the find box (`keyCode` vbKeyUp or vbKeyDown): one row up or down, with a
// beep on arriving at (or standing on) the first or the last row. Any other key does nothing.
void stepPickList(finders::FinderPanel& finder, int keyCode);

// The measure fields' search as the user types: the finder moves to the measure `text` names by its
// name, abbreviation or the start of its name (findNamedRow); a text that names none beeps and leaves
// the finder on the measure it stood on. An empty text does nothing.
void FindUnitNameAsTyped(finders::FinderPanel& finder, const QString& text);

// The unit fields' search as the user types. It remembers the last name it found while the window is
// loaded: a text that begins no unit name goes back, without a beep, to that name (to the first name
// before any was found). An empty text does nothing.
class UnitNameFinder {
public:
    void FindUnitName(finders::FinderPanel& finder, const QString& text);

private:
    QString m_lastFound;
};

// The data control's caption: the finder's row count, with the blank of a positive number (" 57").
void showPickListCount(finders::FinderPanel& finder);

} // namespace vesk::items
