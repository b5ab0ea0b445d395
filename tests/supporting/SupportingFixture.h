#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/Value.h"
#include "support/CompanyFixture.h"
#include "supporting/frmItemSupportingFiles.h"

class QLabel;
class QPushButton;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class TabStrip;
class TextBox;
} // namespace vesk::ui

// The sample company open as start-up leaves it, a main window with its workspace, and the Item
// Supporting Files Window made known to the window opener.
class SupportingTest : public ShellWindowTest {
protected:
    SupportingTest();

    vesk::db::Database& company() { return session.dbCompany; }
    void execute(const QString& jetSql);

    // Opens the window as the Items menu does, on a tab.
    vesk::supporting::frmItemSupportingFiles& open(int tab);
    vesk::supporting::frmItemSupportingFiles& window();

    vesk::ui::TabStrip& tabs();
    vesk::ui::DataGrid& grid(const char* name);
    vesk::ui::DataControl& data(const char* name);
    vesk::ui::ComboBox& sorts();
    vesk::ui::TextBox& findBox();
    vesk::ui::DataGrid& pickList();
    vesk::ui::DataControl& pickData();
    QString sortCaption();
    QString finderCaption();
    QString helpText();
    int finderWidthTwips();

    // Clicks a cell of a grid as the user does.
    void clickCell(vesk::ui::DataGrid& grid, int row, int column);
    // The grid's row whose cell in `column` shows `text`; -1 when none does.
    static int rowOf(vesk::ui::DataGrid& grid, int column, const QString& text);
    // The number of beeps so far.
    int beeps();
    // The rows of a table, each as its fields' texts joined by "|", in the table's key order.
    QStringList rowsOf(const QString& table);
    // Chooses a tab by clicking it.
    void chooseTab(int tab);
    // The event loop waits for the user again: the opening of the window's caller is over.
    void letCallerFinish();
    // Another window of the program becomes the active one.
    void activateAnotherWindow();

    // The layout of a grid, one "caption/field/width/alignment" text per column, hidden ones marked.
    static QStringList layoutOf(const vesk::ui::DataGrid& grid);
    // A field of the data control's current row, as text; "(none)" without a current row.
    static QString current(vesk::ui::DataControl& data, const char* field);
    // The remembered sort of an entry-settings row; Null when there is no such row.
    vesk::Value rememberedSort(const QString& source);
    void setHelp(const QString& source, const vesk::Value& custom, const vesk::Value& standard);
};
