#pragma once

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
};
