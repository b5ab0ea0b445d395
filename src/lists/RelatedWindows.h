#pragma once

#include <functional>

#include <QString>

namespace vesk::ui {
class Form;
}

// The windows of other subsystems that the list windows hand work to. They are reached by form name
// through the window opener's registry, so that the list windows depend on none of them; a window
// that is not part of this version gets the opener's not-available message under its caption.
namespace vesk::lists {

struct RelatedWindow {
    const char* formName;
    const char* caption;
};

inline constexpr RelatedWindow NewListOptions{"frmNewListOptions", "New List Options"};
inline constexpr RelatedWindow ListSetupOptions{"frmListSetupOptions",
                                                "List Processing Setup Options Window"};
inline constexpr RelatedWindow PostListOptions{"frmPostListOptions", "Post List Process Options"};
inline constexpr RelatedWindow ListPrintOptions{"frmListPrintOptions", "'Print Lists' Process Options"};
inline constexpr RelatedWindow ListCopyOptions{"frmListCopyOptions", "'Copy Lists' Process Options"};
inline constexpr RelatedWindow ListDeleteOptions{"frmListDeleteOptions", "'Delete Lists' Process Options"};
inline constexpr RelatedWindow ListMakingOptions{"frmListMakingOptions",
                                                 "List Making and Column Setting Process Options Window"};
inline constexpr RelatedWindow PurchasingOptions{"frmPurchasingOptions",
                                                 "Purchasing and Forecasting Process Options Window"};
inline constexpr RelatedWindow ImportFromPOSOptions{"frmImportFromPOS", "Import from POS Process Options"};
inline constexpr RelatedWindow ItemMainWindow{"frmItemMain", "Item Main Window"};

// Asks the openers' gate, then loads the window, lets `handOver` write its Tag and carrier labels,
// shows it and moves it to the top left corner on a low main window. False when the window was not
// shown (refused, or not in this version).
bool showRelatedWindow(const RelatedWindow& window, const std::function<void(ui::Form&)>& handOver);

// Writes a carrier label of a window, when it has that label.
void setCarrier(ui::Form& window, const QString& label, const QString& text);

} // namespace vesk::lists
