#pragma once

#include <QString>
#include <QStringList>

#include "support/CompanyFixture.h"

namespace vesk::ui {
class DataControl;
class DataGrid;
} // namespace vesk::ui

// The sample company open as the session's company, and a main window with its workspace in which
// the test opens the windows whose finders it builds.
class FinderTest : public ShellWindowTest {
protected:
    void SetUp() override { openSampleCompany(); }

    // The layout of a grid, one "caption/field/width/alignment" text per column, hidden ones marked.
    static QStringList layoutOf(const vesk::ui::DataGrid& grid);
    // A field of the data control's current row, as text; "(none)" without a current row.
    static QString current(vesk::ui::DataControl& data, const char* field);
    // A field of every row of the data control's recordset, in its order.
    static QStringList column(vesk::ui::DataControl& data, const char* field);
};
