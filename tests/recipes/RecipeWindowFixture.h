#pragma once

#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "platform/ui/harness/WindowDriver.h"
#include "recipes/frmItemRecipe.h"
#include "support/CompanyFixture.h"

// The sample company opened as start-up leaves it (two decimals for money), a main window with its
// workspace, and the recipe window's ways in and out.
class RecipeWindowTest : public ShellWindowTest {
protected:
    RecipeWindowTest();

    vesk::recipes::frmItemRecipe& openFromMenu();
    // As another item window opens it on an item.
    vesk::recipes::frmItemRecipe& openOn(qint32 item, const QString& caller = QStringLiteral("frmItemMain"));
    vesk::recipes::frmItemRecipe& window() { return vesk::recipes::frmItemRecipe::instance(); }

    template <class Control = QWidget> Control& find(const QString& name)
    {
        return vesk::ui::testing::control<Control>(window(), name);
    }
    // What a text box holds (a masked box without its display format) or a label shows.
    QString text(const QString& name);
    bool shown(const QString& name);
    QString shownItem() { return text(QStringLiteral("fraItemNumber")); }

    void chooseItem(qint32 item);
    // The user stands the pick list on the row of `criterion` and chooses it with the Select button.
    void choosePicked(const QString& criterion);
    // Types into a cell of the ingredient grid as the user does: a click on it, F2, the text, Enter.
    void typeIntoCell(int row, int column, const QString& text);
    void clickCell(int row, int column);
    void focusField(const QString& name);
    void showTab(int tab);
    void switchAway();
    void comeBack();

    vesk::Value stored(qint32 item, const QString& field);
    void store(qint32 item, const QString& assignments);
    // The recipe's lines as stored: "Item Record Number:Line Number:Actual Line Number:Extension".
    QStringList storedLines(qint32 recipe);

    // Beef Meatballs (a batch used by the ounce) and its first line, 8 Lb of Ground Beef at 4.4500 a pound,
    // which the tests of the roads out of the window type into.
    static constexpr qint32 beefMeatballs = 186;
    static constexpr qint32 groundBeef = 133;
    // The line as stored: "cost|portion|weight quantity|extension".
    std::string groundBeefLine();
    // The line and the recipe's last cost as the sample has them, and the recipe's number of use units a
    // batch of 0, which the window puts its default of 1 into, to be stored with the item.
    void putGroundBeefLineBack();
};
