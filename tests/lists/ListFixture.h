#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "support/CompanyFixture.h"

namespace vesk::lists {
class frmListMain;
class frmListSelect;
} // namespace vesk::lists

namespace vesk::ui {
class DataGrid;
class Form;
} // namespace vesk::ui

// One line of a list made for a test.
struct LineSpec {
    qint32 item = 0; // 0: a text line
    QString name{};
    double quantity = 0;
    QString unitType = QStringLiteral("P");
    std::optional<double> unitCost = 0.0;
    std::optional<double> value = 0.0;
    QString mark = QStringLiteral("N");
};

// A list made for a test: its header and lines.
struct ListSpec {
    QString type;
    qint32 serial = 1;
    QString title = QStringLiteral("Week 1");
    QString date = QStringLiteral("3/4/2024");
    qint16 postedStatus = 0;
    QString reportClass = QStringLiteral("Food");
    QString source{};
    QString target{};
    QString customer{};
    std::vector<LineSpec> lines{};
    // The header's Total Lines; the number of lines when not given.
    std::optional<qint32> totalLines{};
};

// The windows of other subsystems the list windows hand work to.
enum class Related {
    NewListOptions,
    ListSetupOptions,
    PostListOptions,
    ListPrintOptions,
    ItemMain,
    ListCopyOptions,
    ListDeleteOptions,
    ListMakingOptions,
    PurchasingOptions,
    ImportFromPOSOptions
};

// The sample company opened as start-up leaves it (its formats set), the list windows registered, and
// the ways a test makes lists and opens the list windows.
class ListWindowTest : public ShellWindowTest {
protected:
    ListWindowTest();
    ~ListWindowTest() override;

    // Makes a stand-in of a related window known by its form name, with its carrier labels, so that the
    // list windows open it; it records what they hand over.
    void standInFor(Related window);
    // The stand-in's loaded window; nullptr when it is not open.
    vesk::ui::Form* related(Related window);

    vesk::db::Database& company() { return session.dbCompany; }

    // Adds the list; answers its combo number.
    QString addList(const ListSpec& list);
    // A list with lines of the sample's first items (Pur Unit Cost 32.00, 18.50, 38.00).
    QString addStockList(const QString& type, qint32 serial, qint16 postedStatus = 0);
    // Every value of one column of a query, in its order, as text (Null as "Null").
    QStringList column(const QString& jetSql);
    vesk::Value value(const QString& jetSql);
    // Sets fields of a list type's row (an SQL SET list).
    void setListType(const QString& code, const QString& assignments);
    // The options row of a purchasing setup ("Weekly order", process row 61) that fills the current list
    // with what its items lack of their minimum par; answers its number.
    qint32 addBuildToParOptions();

    // The list selection window opened by the window opener for a type, as the Worklists menu opens it;
    // nullptr when it closed at once.
    vesk::lists::frmListSelect* openSelection(const QString& code);
    // The list processing window handed a list, as the list selection window hands it over.
    vesk::lists::frmListMain& openListWindow(const QString& comboNumber);
    // Makes another window of the program active, and the list window active again.
    void switchAwayAndBack(vesk::ui::Form& window);

    // The rows of the list window's pick list.
    static vesk::db::Recordset& pickRows(vesk::lists::frmListMain& window);
    // Picks the list in the pick list and chooses it, as the user does with Select.
    static void chooseList(vesk::lists::frmListMain& window, const QString& comboNumber);
    static void exitWindow(vesk::lists::frmListMain& window);

    // One expression over a list's lines, in line order, as text (Null as "Null").
    QStringList lineColumn(const QString& comboNumber, const QString& jetExpression);
    // The beeps among the requests to the user.
    int beeps() const;
    static vesk::ui::DataGrid& linesGrid(vesk::lists::frmListMain& window);
    // Types into a cell of the lines as the user does: the cell made current, the text typed key by key
    // (the first key opens the cell), then `end` (none: Qt::Key_unknown).
    static void typeIntoLine(vesk::lists::frmListMain& window, int row, int column, const QString& text,
                             Qt::Key end = Qt::Key_Return);
    // Clicks the mark button of a line, with the keys held.
    static void clickMark(vesk::lists::frmListMain& window, int row, Qt::KeyboardModifiers modifiers = {});
    static void clickButton(vesk::lists::frmListMain& window, const char* name, int index = -1);
    static QString labelText(vesk::lists::frmListMain& window, const char* name);
};
