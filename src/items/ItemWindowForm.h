#pragma once

#include <vector>

#include <QString>

#include "finders/FinderWindow.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Form.h"
#include "shell/WindowSizing.h"

class QLabel;
class QMouseEvent;
class QPushButton;

namespace vesk::ui {
class DataControl;
class TextBox;
} // namespace vesk::ui

namespace vesk::finders {
class FinderPanel;
}

namespace vesk::items {

struct ItemWindowLife;

// An item window with the item list in its finder, as the statistics and extras windows are: its parts
// the item-window life works on, and the life itself (loading, the hand-over when it is activated and
// left, storing the item when it closes). The window builds the parts and gives the item list, the name
// field's focus, the keyboard order and the help line.
class ItemWindowForm : public ui::Form {
    Q_OBJECT

public:
    ItemWindowForm(QWidget* parent, const QString& formName, finders::FinderWindow finder,
                   shell::DesignSize designSize);
    ~ItemWindowForm() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    // A double click on the window's own face (no control under it) gives it back its design size.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    virtual void setKeyboardOrder() = 0;
    virtual void ShowAutoHelp(const QString& strControl) = 0;
    // The fields besides the name field that the pick list serves under their own name while the focus
    // is in them; none unless the window has such fields.
    virtual std::vector<QWidget*> lookupFields() const { return {}; }

    // The window's life on the shared item list, on its parts.
    ItemWindowLife life();

    // Reading the record.
    bool hasCurrentItem();
    Value itemValue(QStringView field);
    QString itemNumberText();
    void returnToItem(const QString& itemNumber);

    // Stores the item and opens the window `strWindowCaption` on it, this window as the caller.
    void SwitchItemWindow(const QString& strWindowCaption);

    // The item list in the finder.
    void txtNameName_GotFocus();
    void buildItemPickList(bool firstLoad);
    // Shows the item list in the sort chosen; `sortSource` is the settings row the sort is remembered in.
    void showItemList(const QString& sortSource);
    void txtPickListFind_KeyDown(int& keyCode);
    void cmdPickListSize_Click();
    void narrowPickList();

    QLabel* fraItemNumber = nullptr;
    ui::TextBox* txtNameName = nullptr;
    finders::FinderPanel* fraPickListGrid = nullptr;
    QPushButton* cmdPickListInsert = nullptr;
    QPushButton* cmdPickListSize = nullptr;
    ui::DataControl* datToolBarItem = nullptr;
    QLabel* lblCallingItem = addCarrierLabel(QStringLiteral("lblCallingItem"));

    int intWidthGrowth = 0; // the width beyond the design width, in twips
    bool blnFormLoading = false;
    bool blnPickListOnly = false; // the finder's list changes, the window's items stay as they are

private:
    const QString m_formName;
    const finders::FinderWindow m_finder;
    const shell::DesignSize m_designSize;
};

} // namespace vesk::items
