#pragma once

#include <QString>

namespace vesk::ui {
class DataControl;
}

// The windows whose finders the shared builders serve, and what the builders share.
namespace vesk::finders {

enum class FinderWindow {
    ItemMain,
    ItemExtras,
    ItemRecipe,
    ItemStatistics,
    ListProcessing,
    NewListOptions,
    KeyRatioSetup,
    NewKeyRatioSetups
};

// The window's caption ("Item Main Window" ...).
QString captionOf(FinderWindow window);
// The item windows: they stand on one item of the shared item recordset.
bool isItemWindow(FinderWindow window);

// Lets pending user-interface events run where a builder hands over to the window's own handlers
// (after a rebinding, before a locate); they may see a half-built finder.
void letFinderEventsRun();

// Points a data control at a record source of the session's company database and opens it.
void bindToCompany(ui::DataControl& data, const QString& recordSource);
// Moves a data control to the first row that meets the criteria, and raises its Reposition.
void locate(ui::DataControl& data, const QString& criteria);

} // namespace vesk::finders
