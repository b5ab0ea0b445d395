#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

namespace vesk::db {
class Database;
}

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

// The run of a list process whose engine stands above the list windows (the point-of-sale import makes
// lists): its subsystem registers it at start with the process's code, and the Process Setups tab runs
// a saved setup of that code through it. A code nobody registered is a process not in this version.
using ProcessRunner = std::function<void(db::Database& company, qint32 setupNumber)>;
void registerProcessRunner(int processCode, ProcessRunner runner);
void unregisterProcessRunner(int processCode);
// The runner registered for the code; nullptr when none is.
const ProcessRunner* processRunner(int processCode);

} // namespace vesk::lists
