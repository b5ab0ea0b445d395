#pragma once

#include <functional>

#include <QString>

#include "finders/FinderWindow.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class TextBox;
} // namespace vesk::ui

namespace vesk::finders {
class FinderPanel;
}

// A window that embeds the finder panel, with the controls beside it that the builders are handed
// (datToolBarItem, datListHeaders, fraItemNumber, lblModelID), under the caption of the window it stands
// for; what its sort combo's Click does is set by the test. Like the item windows, it shows the current
// item's number in fraItemNumber whenever datToolBarItem moves.
class FinderStandIn : public vesk::ui::Form {
public:
    FinderStandIn(vesk::finders::FinderWindow kind);

    const vesk::finders::FinderWindow kind;
    vesk::finders::FinderPanel* finder;
    // The panel's controls, by their names.
    vesk::ui::ComboBox* cboPickListSort;
    QLabel* lblPickListSort;
    QLabel* lblPickListFind;
    vesk::ui::TextBox* txtPickListFind;
    vesk::ui::DataGrid* grdPickList;
    vesk::ui::DataControl* datPickList;
    QPushButton* cmdPickListEdit;
    // The window's own.
    vesk::ui::DataControl* datToolBarItem;
    vesk::ui::DataControl* datListHeaders;
    QGroupBox* fraItemNumber;
    QLabel* lblModelID;

    // The window-level flags the item finder is called with.
    bool blnPickListOnly = false;
    bool blnFormLoading = false;

    std::function<void()> cboPickListSort_Click;
    int sortClicks = 0;
};

template <vesk::finders::FinderWindow Kind>
class StandIn : public FinderStandIn, public vesk::ui::DefaultInstance<StandIn<Kind>> {
public:
    StandIn() : FinderStandIn(Kind) {}
};

// The windows by the name the tests use.
using Served = vesk::finders::FinderWindow;
using vesk::finders::captionOf;
