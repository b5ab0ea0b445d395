#pragma once

#include <functional>

#include <QString>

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

// The windows whose finders the shared builders serve, by their captions.
enum class Served {
    ItemMain,
    ItemRecipe,
    ItemStatistics,
    ItemExtras,
    ListProcessing,
    NewListOptions,
    KeyRatioSetup,
    NewKeyRatioSetups
};
QString captionOf(Served window);

// A window that carries every finder control under its program name and the caption of the window it
// stands for, as the real windows do; what its sort combo's Click does is set by the test. Like the
// item windows, it shows the current item's number in fraItemNumber whenever datToolBarItem moves.
class FinderStandIn : public vesk::ui::Form {
public:
    explicit FinderStandIn(const QString& caption);

    vesk::ui::ComboBox* cboPickListSort;
    QLabel* lblPickListSort;
    QLabel* lblPickListFind;
    vesk::ui::TextBox* txtPickListFind;
    vesk::ui::DataGrid* grdPickList;
    vesk::ui::DataControl* datPickList;
    vesk::ui::DataControl* datToolBarItem;
    vesk::ui::DataControl* datListHeaders;
    QPushButton* cmdPickListEdit;
    QGroupBox* fraItemNumber;
    QLabel* lblModelID;

    // The window-level flags the item finder is called with.
    bool blnPickListOnly = false;
    bool blnFormLoading = false;

    std::function<void()> cboPickListSort_Click;
    int sortClicks = 0;
};

template <Served Window>
class StandIn : public FinderStandIn, public vesk::ui::DefaultInstance<StandIn<Window>> {
public:
    StandIn() : FinderStandIn(captionOf(Window)) {}
};
