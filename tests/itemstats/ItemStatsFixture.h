#pragma once

#include <QString>

#include "itemstats/frmItemStats.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/CompanyFixture.h"

// The sample company opened as start-up leaves it (two decimals for quantities and money, ounces), a
// main window with its workspace, the item windows registered, and the statistics window's ways in and
// out.
class ItemStatsTest : public ShellWindowTest {
protected:
    explicit ItemStatsTest(SampleCompany sample = SampleCompany::WithoutHistory);

    vesk::itemstats::frmItemStats& openFromMenu();
    // As another item window opens it on an item: the item's number in lblCallingItem, the caller in the
    // Tag.
    vesk::itemstats::frmItemStats& openOn(qint32 item, const QString& caller = QStringLiteral("frmItemMain"));
    vesk::itemstats::frmItemStats& window() { return vesk::itemstats::frmItemStats::instance(); }

    template <class Control = QWidget> Control& find(const QString& name)
    {
        return vesk::ui::testing::control<Control>(window(), name);
    }
    template <class Control = QWidget> Control& find(const QString& name, int index)
    {
        return vesk::ui::testing::control<Control>(window(), name, index);
    }
    QString text(const QString& name);
    QString text(const QString& name, int index);
    QString shownItem() { return text(QStringLiteral("fraItemNumber")); }
    // The text of a cell of the Activity grid.
    QString activityCell(int row, int column);

    // The user picks the item in the pick list and chooses it with the Select button.
    void chooseItem(qint32 item);
    void showTab(int tab);
    void chooseDisplayUnit(int position);
    // The user enters a field (the focus moves there from wherever it was).
    void enter(const QString& name);
    void switchAway();
    void comeBack();
    int beeps() const;

    vesk::Value stored(qint32 item, const QString& field);
    void run(const QString& jetSql);
};
