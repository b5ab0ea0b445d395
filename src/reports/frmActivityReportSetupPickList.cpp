// The Activity Reports Setup Window's pick list: the setups in three sorts while the name box has the
// focus, the time periods in five sorts while one of the four range date boxes has it; the sort of each
// remembered, the find box and its keys, choosing a row, and the pick list's width.

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "posting/core/FloatingPeriods.h"
#include "reports/core/DateLabels.h"
#include "reports/core/EntrySettingLookup.h"
#include "reports/frmActivityReportSetup.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

const QString setupNameContext = QStringLiteral("txtSetupName");
const QString setupSortSource = QStringLiteral("31.txtSetupName");
const QString periodSortSource = QStringLiteral("31.txtDate");
constexpr int pickListNormalWidth = 1815;

struct SetupSort {
    const char* name;
    const char* orderBy;
    const char* findCaption;
    const char* findField;
    std::array<finders::PickListColumn, 3> columns;
};

const std::array<SetupSort, 3> setupSorts{{
    {"Name/Number",
     "[Setup], [Number]",
     "Setup Name &Finder",
     "[Setup]",
     {{{"Setup Name", "Setup", 30}, {"Number", "Number", 8}, {"Class", "M1", 10}}}},
    {"Number/Name",
     "[Number], [Setup]",
     "Setup Number &Finder",
     "[Number]",
     {{{"Number", "Number", 8}, {"Setup Name", "Setup", 30}, {"Class", "M1", 10}}}},
    {"Class/Name",
     "Left([M1],10), [Setup], [Number]",
     "Setup Class &Finder",
     "[M1]",
     {{{"Class", "M1", 10}, {"Setup Name", "Setup", 30}, {"Number", "Number", 8}}}},
}};

const QStringList periodSortNames{QStringLiteral("Period Name"), QStringLiteral("Type, Start Date"),
                                  QStringLiteral("Type, End Date"), QStringLiteral("Start Date, Type"),
                                  QStringLiteral("End Date, Type")};

// The range date box the pick list serves (0 to 3), none for any other field.
std::optional<int> servedDateBox()
{
    const QString& context = shell::session().strPickListContext;
    if (context.size() == 8 && context.startsWith(u"txtDate") && context[7] >= u'0' && context[7] <= u'3')
        return context[7].digitValue();
    return std::nullopt;
}

// The sort last used in a pick list of this window (0 when none is remembered).
int rememberedSort(const QString& source, const QString& controlName)
{
    try {
        finders::EnsureEntrySetting(source);
        shell::Session& session = shell::session();
        if (LocateEntrySetting(session.rsEntrySettings, controlName))
            return int(session.rsEntrySettings.value(u"Pick List Sort").orIfNull(Value(0.0)).toDouble());
    } catch (const RuntimeError&) {
    }
    return 0;
}

// The sort chosen is the one the list opens in next time; a settings row that cannot be written keeps
// the sort it had.
void rememberSort(const QString& source, int sort)
{
    try {
        finders::EnsureEntrySetting(source);
        db::Recordset& settings = shell::session().rsEntrySettings;
        settings.edit();
        settings.setValue(u"Pick List Sort", Value(qint16(sort)));
        settings.update();
    } catch (const RuntimeError&) {
    }
}

void fillSorts(ui::ComboBox& sorts, const QStringList& entries, int position)
{
    sorts.clear();
    sorts.addItems(entries);
    sorts.setListIndex(position >= 0 && position < entries.size() ? position : 0);
}

} // namespace

void frmActivityReportSetup::showSetupPickList()
{
    shell::session().strPickListContext = setupNameContext;
    QStringList entries;
    for (const SetupSort& entry : setupSorts)
        entries << QString::fromLatin1(entry.name);
    fillSorts(finder->cboPickListSort(), entries,
              rememberedSort(setupSortSource, QStringLiteral("txtSetupName")) % int(setupSorts.size()));
}

void frmActivityReportSetup::txtDate_GotFocus(int index)
{
    // The base date box takes a date only: no list serves it.
    if (index == 4) {
        HidePickList();
        return;
    }
    shell::session().strPickListContext = QStringLiteral("txtDate%1").arg(index);
    fillSorts(finder->cboPickListSort(), periodSortNames,
              rememberedSort(periodSortSource, QStringLiteral("txtDate")));
}

// Typing a period's name into a range date box moves the period list to the first period it begins;
// typing past every name goes back to the last period found.
void frmActivityReportSetup::txtDate_KeyUp(int index, int keyCode)
{
    Q_UNUSED(keyCode);
    if (index > 3 || txtDate(index)->text().isEmpty() || servedDateBox() != index)
        return;
    db::Recordset& rows = finder->datPickList().recordset();
    if (!rows.isOpen() || !rows.hasField(u"Listing"))
        return;
    finders::findAsTyped(rows, QStringLiteral("Listing"), txtDate(index)->text(), strLastListing);
    finder->datPickList().repositioned();
}

void frmActivityReportSetup::cboPickListSort_Click()
{
    const int sort = finder->cboPickListSort().listIndex();
    if (shell::session().strPickListContext == setupNameContext) {
        if (sort < 0 || sort >= int(setupSorts.size()))
            return;
        buildSetupPickList(sort);
        rememberSort(setupSortSource, sort);
    } else if (servedDateBox()) {
        if (!finders::pickListSortAt(finders::timePeriodPickListSorts(), sort))
            return;
        buildPeriodPickList(sort);
        rememberSort(periodSortSource, sort);
    }
}

void frmActivityReportSetup::buildSetupPickList(int sort)
{
    const SetupSort& entry = setupSorts[std::size_t(sort)];
    finder->lblPickListSort().setText(QStringLiteral("Setup Name S&ort"));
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
    finder->lblPickListFind().setText(QString::fromLatin1(entry.findCaption));
    ShowPickList();
    rows.findFirst(QStringLiteral("[Number] = ") + QString::number(m_number));
    rows.repositioned();
    // Setup names are long: the window widens, where it has room, to show them whole.
    finders::widenForWholeColumns(*this, *finder);
}

void frmActivityReportSetup::buildPeriodPickList(int sort)
{
    finder->lblPickListSort().setText(QStringLiteral("Time Period S&ort"));
    // The floating periods are listed as they stand from today or from the base date box.
    const FloatingBase base = floatingBase();
    posting::RebuildFloatingPeriods(shell::session().dbCompany, base.today, base.date);
    finders::buildOptionPickList(*finder, *finders::pickListSortAt(finders::timePeriodPickListSorts(), sort));
    ShowPickList();
}

void frmActivityReportSetup::refreshPeriodPickList()
{
    db::Recordset& rows = finder->datPickList().recordset();
    if (servedDateBox() && rows.isOpen() && rows.hasField(u"Listing"))
        finder->datPickList().refresh();
}

QString frmActivityReportSetup::pickListSearchField() const
{
    const int sort = finder->cboPickListSort().listIndex();
    if (shell::session().strPickListContext == setupNameContext)
        return sort >= 0 && sort < int(setupSorts.size())
                   ? QString::fromLatin1(setupSorts[std::size_t(sort)].findField)
                   : QString();
    if (servedDateBox())
        if (const finders::OptionPickListSort* entry =
                finders::pickListSortAt(finders::timePeriodPickListSorts(), sort))
            return QString::fromLatin1(entry->searchField);
    return {};
}

void frmActivityReportSetup::txtPickListFind_KeyDown(int keyCode)
{
    finders::optionFinderKeyDown(*finder, keyCode);
}

void frmActivityReportSetup::txtPickListFind_KeyUp(int keyCode)
{
    finders::optionFinderKeyUp(*finder, keyCode, pickListSearchField(), [this] { grdPickList_DblClick(); });
}

void frmActivityReportSetup::grdPickList_DblClick()
{
    // Whatever is chosen, the pick list goes back beside the tabs.
    m_pickListWide = false;
    db::Recordset& row = finder->datPickList().recordset();
    if (!row.isOpen() || row.bof() || row.eof())
        return;
    if (shell::session().strPickListContext == setupNameContext) {
        if (!row.hasField(u"Setup"))
            return;
        m_number = qint32(row.value(u"Number").toLong());
        LoadActivityReportSetup();
    } else if (const std::optional<int> box = servedDateBox()) {
        if (row.hasField(u"Listing"))
            choosePeriod(*box);
    }
}

// A period chosen for a start box stands for its beginning, for an end box its ending; a start chosen
// while its end box is empty is the whole period.
void frmActivityReportSetup::choosePeriod(int box)
{
    db::Recordset& row = finder->datPickList().recordset();
    const QString listing = row.value(u"Listing").orIfNull(Value(QString())).toText();
    const bool start = box % 2 == 0;
    txtDate(box)->setText(listing);
    lblSetup(11 + box)->setText(periodDateLabel(row.value(start ? u"Beginning Date" : u"Ending Date")));
    if (start && txtDate(box + 1)->text().isEmpty()) {
        txtDate(box + 1)->setText(listing);
        lblSetup(12 + box)->setText(periodDateLabel(row.value(u"Ending Date")));
    }
}

void frmActivityReportSetup::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
}

void frmActivityReportSetup::ShowPickList()
{
    m_pickListShown = true;
    m_pickListWide = false;
}

void frmActivityReportSetup::HidePickList()
{
    m_pickListShown = false;
}

void frmActivityReportSetup::updateControls()
{
    // A hidden pick list keeps its place, its two captions grey.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&finder->grdPickList(), &finder->cboPickListSort(),
                                         &finder->txtPickListFind(), cmdPickListInsert, cmdPickListSize})
        control->setVisible(m_pickListShown);
    const QColor caption = m_pickListShown ? QColor(Qt::black) : QColor(128, 128, 128);
    for (QWidget* control :
         std::initializer_list<QWidget*>{&finder->lblPickListSort(), &finder->lblPickListFind(),
                                         cmdPickListInsert, cmdPickListSize, &finder->cboPickListSort()})
        ui::setTextColour(control, caption);
    // The wide pick list lies over the tabs, in their place; the normal one takes the window's width over
    // its least size.
    VSIndexMain->setVisible(!m_pickListWide);
    finders::sizeOptionPickList(*finder, m_pickListWide, pickListNormalWidth + intPickListWidthBase);
}

} // namespace vesk::reports
