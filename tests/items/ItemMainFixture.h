#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QString>

#include "items/frmItemMain.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/CompanyFixture.h"

// The sample company opened as start-up leaves it (two decimals for quantities and money, one for
// percents, ounces), a main window with its workspace, and the item main window's ways in and out.
class ItemMainTest : public ShellWindowTest {
protected:
    ItemMainTest();

    vesk::items::frmItemMain& openFromMenu();
    // As another window opens it on an item: the item's number in lblCallingItem, the caller in the Tag.
    vesk::items::frmItemMain& openOn(qint32 item, const QString& caller = QStringLiteral("frmItemRecipe"));
    vesk::items::frmItemMain& window() { return vesk::items::frmItemMain::instance(); }

    template <class Control = QWidget> Control& find(const QString& name)
    {
        return vesk::ui::testing::control<Control>(window(), name);
    }
    template <class Control = QWidget> Control& find(const QString& name, int index)
    {
        return vesk::ui::testing::control<Control>(window(), name, index);
    }
    // What a text box holds (a masked box without its display format) or a label shows.
    QString text(const QString& name);
    // Whether a control is shown where it stands (its tab may be hidden).
    bool shown(const QString& name);
    QString shownItem() { return find<QLabel>(QStringLiteral("fraItemNumber")).text(); }

    // The user picks the item in the pick list and chooses it with the Select button.
    void chooseItem(qint32 item);
    void showTab(int tab);
    // Another window of the program becomes the active one, then this one again.
    void switchAway();
    void comeBack();

    // A field's text as it arrives without typing (pasted, or left by another window): no key or focus
    // handling of the field sees it, only the save rules.
    void putText(const QString& name, const QString& text);
    // The user enters a field (the focus moves there from wherever it was), or a field of an array.
    void enter(const QString& name);
    void enter(const QString& name, int index);
    // Types into the field, then leaves it for the item name.
    void typeAndLeave(const QString& field, const QString& typed);
    // The finder's rows and the row it stands on.
    vesk::db::Recordset& pickListRows();
    QString pickListValue(const QString& field);
    // Stands the finder on the first row that meets `criteria` and chooses it with the Select button.
    void choosePickListRow(const QString& criteria);
    // The middle of the pick list's row that shows `shown` in any of its columns, in the grid's viewport,
    // the row scrolled into view; and one click there.
    QPoint pickListRowAt(const QString& shown);
    void clickPickListRow(const QString& shown);
    int beeps() const;

    vesk::Value stored(qint32 item, const QString& field);
    // Runs a statement on the company database.
    void run(const QString& jetSql);
    void store(qint32 item, const QString& assignments);
};
