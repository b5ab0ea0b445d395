#pragma once

#include <optional>

#include <QString>

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/HelpTopic.h"

class QLabel;
class QPushButton;

namespace vesk::ui {
class OptionButton;
}

namespace vesk::items {

// The New Item Options window ("New Item Options"): makes one new item at a time, as a copy of the item
// the user was on, as a copy of one of four remembered model items, or as an empty item, and then shows
// the new item (or the one the user came from) in the Item Main Window, or stays for the next one. The
// choices and the model items live in the option row 'Item Copy Immediate' of General Setups, stored
// the moment they change.
//
// Hand-over: the item windows' New button opens it through OpenItemWindow, which writes the current
// item's number into lblCurrentID. The window never stays behind another window: when another one
// becomes active it does what its "When Done" choice says and closes.
class frmNewItemOptions : public ui::Form, public ui::DefaultInstance<frmNewItemOptions> {
    Q_OBJECT

public:
    explicit frmNewItemOptions(QWidget* parent = nullptr);
    ~frmNewItemOptions() override;

    static constexpr ui::HelpTopic helpContextNewItemOptions = 40000;

    // The option buttons by index, as the option row stores them.
    enum Option {
        CopyCurrentItem = 0,
        CopyModelItem = 1,
        MakeEmptyItem = 2,
        ShowNewItem = 3,
        ShowOriginalItem = 4,
        StayInWindow = 5,
        FirstModelSlot = 6
    };
    static constexpr int ModelSlotCount = 4;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadNewItemOptions();
    void ShowModelSlotColors();
    void optNewItem_Click(int index);
    void fraNewItem_Click(int index);
    void cmdNewItem_Click(int index);
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    // Opens the Item Main Window on an item, with this window as the caller.
    void OpenChosenItemWindow(const QString& strWindowCaption, qint32 lngItemNumber);
    // Shows the Item Main Window as the "When Done" choice says, then closes this window.
    void finish(bool afterRun);

    // The option row's number field "N<n>"; 0 for an empty one.
    int setupNumber(int n);
    void storeSetupNumber(int n, double value);
    // The item the user was on.
    qint32 currentItem() const;
    // The model item of the selected slot; nothing for a slot not set, or whose item no longer exists.
    std::optional<qint32> selectedModel();
    bool itemExists(qint32 item);

    ui::ControlArray<QWidget> fraNewItem{QStringLiteral("fraNewItem")};
    ui::ControlArray<QWidget> fraNewItemModel{QStringLiteral("fraNewItemModel")};
    ui::ControlArray<ui::OptionButton> optNewItem{QStringLiteral("optNewItem")};
    ui::ControlArray<QLabel> lblNewItem{QStringLiteral("lblNewItem")};
    ui::ControlArray<QPushButton> cmdNewItem{QStringLiteral("cmdNewItem")};
    QPushButton* cmdExecute;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    QLabel* lblCurrentID;

    db::Recordset rsItemCopySetup;
    bool blnLoadingOptions = true;
    // The last item this window made: a 32-bit item number, as every item number is.
    qint32 intNewItemNumber = 0;
    // True while the window hands over to the Item Main Window and closes itself: the deactivation that
    // the hand-over causes has nothing more to do.
    bool m_finishing = false;
};

} // namespace vesk::items
