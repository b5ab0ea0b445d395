// The Activity Reports Setup Window's pick list of setups: three sorts, the sort remembered, the find
// box, and choosing a setup into the window.

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "reports/core/EntrySettingLookup.h"
#include "reports/frmActivityReportSetup.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

const QString setupNameContext = QStringLiteral("txtSetupName");
const QString settingSource = QStringLiteral("31.txtSetupName");

struct SetupSort {
    const char* name;
    const char* orderBy;
    const char* findField;
    std::array<finders::PickListColumn, 3> columns;
};

const std::array<SetupSort, 3> setupSorts{{
    {"Name/Number",
     "[Setup], [Number]",
     "[Setup]",
     {{{"Setup Name", "Setup", 30}, {"Number", "Number", 8}, {"Class", "M1", 10}}}},
    {"Number/Name",
     "[Number], [Setup]",
     "[Number]",
     {{{"Number", "Number", 8}, {"Setup Name", "Setup", 30}, {"Class", "M1", 10}}}},
    {"Class/Name",
     "Left([M1],10), [Setup], [Number]",
     "[M1]",
     {{{"Class", "M1", 10}, {"Setup Name", "Setup", 30}, {"Number", "Number", 8}}}},
}};

} // namespace

void frmActivityReportSetup::showSetupPickList()
{
    shell::Session& session = shell::session();
    session.strPickListContext = setupNameContext;
    int sort = 0;
    try {
        finders::EnsureEntrySetting(settingSource);
        if (LocateEntrySetting(session.rsEntrySettings, QStringLiteral("txtSetupName")))
            sort = int(session.rsEntrySettings.value(u"Pick List Sort").orIfNull(Value(0.0)).toDouble()) % 3;
    } catch (const RuntimeError&) {
    }
    ui::ComboBox& sorts = finder->cboPickListSort();
    if (sorts.count() != int(setupSorts.size())) {
        sorts.clear();
        for (const SetupSort& entry : setupSorts)
            sorts.addItem(QString::fromLatin1(entry.name));
    }
    sorts.setListIndex(sort < 0 ? 0 : sort);
}

void frmActivityReportSetup::cboPickListSort_Click()
{
    const int sort = finder->cboPickListSort().listIndex();
    if (sort < 0 || sort >= int(setupSorts.size()))
        return;
    const SetupSort& entry = setupSorts[std::size_t(sort)];
    ui::DataControl& rows = finder->datPickList();
    rows.setDatabase(shell::session().dbCompany);
    rows.setRecordSource(
        QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Type] = 'Activity' ORDER BY ") +
        QString::fromLatin1(entry.orderBy));
    rows.refresh();
    qint16 column = 1;
    for (const finders::PickListColumn& layout : entry.columns)
        finders::addLayoutColumn(*finder, column++, layout,
                                 layout.dataField == std::string_view("Number") ? "R" : "L");
    rows.findFirst(QStringLiteral("[Number] = ") + QString::number(m_number));
    rows.repositioned();
    // The sort chosen is the one the list opens in next time.
    try {
        finders::EnsureEntrySetting(settingSource);
        db::Recordset& settings = shell::session().rsEntrySettings;
        settings.edit();
        settings.setValue(u"Pick List Sort", Value(qint16(sort)));
        settings.update();
    } catch (const RuntimeError&) {
    }
}

void frmActivityReportSetup::txtPickListFind_Change()
{
    const int sort = finder->cboPickListSort().listIndex();
    if (sort < 0 || sort >= int(setupSorts.size()))
        return;
    finders::FindInPickList(*finder, QString::fromLatin1(setupSorts[std::size_t(sort)].findField));
}

void frmActivityReportSetup::grdPickList_DblClick()
{
    db::Recordset& row = finder->datPickList().recordset();
    if (!row.isOpen() || row.bof() || row.eof())
        return;
    m_number = qint32(row.value(u"Number").toLong());
    LoadActivityReportSetup();
}

} // namespace vesk::reports
