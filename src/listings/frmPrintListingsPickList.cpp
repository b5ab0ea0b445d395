// The file listings window's pick list: the setups of the tab while the name box was the last to have
// the focus, the listed table in the chosen order while a range box was; found as the user types into
// the finder or a range box, and picked by double-click, Enter or Select.

#include <QLayout>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "listings/core/ListingSetup.h"
#include "listings/core/RangePickLists.h"
#include "listings/frmPrintListings.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

const QString setupsContext = QStringLiteral("txtProcessName");
const QString startContext = QStringLiteral("txtRangeStart");
const QString endContext = QStringLiteral("txtRangeEnd");
// The pick list beside the tabs, or wide over them (twips, over the window's extra width).
constexpr int narrowTwips = 1815;
constexpr int wideTwips = 8175;

QString& context()
{
    return shell::session().strPickListContext;
}

QString bracketed(const char* field)
{
    return QStringLiteral("[%1]").arg(QLatin1String(field));
}

// The criterion a finder's rows are searched with, ignoring what cannot be searched.
void findQuietly(ui::DataControl& data, const QString& criteria)
{
    try {
        finders::locate(data, criteria);
    } catch (const RuntimeError&) {
    }
}

} // namespace

void frmPrintListings::connectPickList()
{
    txtProcessName.forEach([this](int, ui::TextBox* box) {
        ui::onGotFocus(box, [this] { runHandler([this] { showSetupPickList(); }); });
    });
    for (ui::TextBox* box : {txtRangeStart, txtRangeEnd}) {
        ui::onGotFocus(box, [this, box] { runHandler([this, box] { txtRange_GotFocus(box); }); });
        ui::onKeyUp(box, [this, box](int&, int) { runHandler([this, box] { txtRange_KeyUp(box); }); });
    }
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick, &frmPrintListings::pickRecord);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmPrintListings::pickRecord);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmPrintListings::cmdPickListSize_Click);
    ui::TextBox* find = &finder->txtPickListFind();
    ui::onDblClick(find, [this] { runHandler([this] { pickRecord(); }); });
    ui::onGotFocus(find, [find] { find->setSelection(0, 25); });
    ui::onKeyDown(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyDown(keyCode); }); });
    ui::onKeyUp(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyUp(keyCode); }); });
}

bool frmPrintListings::rangeContext() const
{
    return context() == startContext || context() == endContext;
}

// The setups of the tab, by name, standing on the one shown; a pick shows the setup picked.
void frmPrintListings::showSetupPickList()
{
    context() = setupsContext;
    ui::DataControl& data = finder->datPickList();
    finders::bindToCompany(
        data, QStringLiteral("SELECT * FROM [General Setups] WHERE [Type] = '%1' ORDER BY [Setup], [Number]")
                  .arg(tab() == 0   ? QStringLiteral("ItemList")
                       : tab() == 1 ? QStringLiteral("RecipeList")
                                    : QStringLiteral("Listing")));
    finders::AddPickListColumn(*finder, 1, Value(QStringLiteral("Process Name")), Value(50),
                               Value(QStringLiteral("L")), Value(QStringLiteral("Setup")));
    finders::AddPickListColumn(*finder, 2, Value(QStringLiteral("Number")), Value(10),
                               Value(QStringLiteral("L")), Value(QStringLiteral("Number")));
    finder->lblPickListFind().setText(QStringLiteral("Process Name &Finder"));
    if (m_current > 0)
        findQuietly(data, QStringLiteral("[Number] = %1").arg(m_current));
    ShowPickList();
    finders::widenForWholeColumns(*this, *finder);
}

// The range pick list of the file type in the chosen order, standing on the record last picked for the
// end whose box has the context (by its key).
void frmPrintListings::buildRangePickList()
{
    const QString fileType = cboFileType->currentText();
    const RangePickListLayout* layout = rangePickListLayout(fileType);
    if (!layout)
        return;
    const QString key = context() == startContext ? m_startKey : m_endKey;
    if (const RangePickListSort* sort = rangePickListSort(fileType, cboPickListSort->listIndex())) {
        strPickListSortField = QString::fromLatin1(sort->sortField);
        finders::bindToCompany(finder->datPickList(), QString::fromLatin1(sort->recordSource));
        qint16 number = 1;
        for (const RangePickListColumn& column : sort->columns)
            finders::AddPickListColumn(*finder, number++, Value(QString::fromLatin1(column.caption)),
                                       column.width == RangePickListColumn::DefaultWidth
                                           ? Value(QString())
                                           : Value(qint32(column.width)),
                                       Value(column.rightAligned ? QStringLiteral("R") : QStringLiteral("L")),
                                       Value(QString::fromLatin1(column.field)));
        finder->lblPickListFind().setText(QString::fromLatin1(sort->finderCaption));
    }
    ShowPickList();
    finders::letFinderEventsRun();
    findQuietly(finder->datPickList(),
                bracketed(layout->keyField) + QStringLiteral(" Like ") + finders::QuoteSQLLike(key));
}

// A pick: the setup becomes the one shown, or the record's sort field goes into the range box that had
// the focus last (its key is kept for the next build). Where the list stands on no record nothing
// happens.
void frmPrintListings::pickRecord()
{
    db::Recordset& row = finder->datPickList().recordset();
    if (finder->isHidden() || !row.isOpen() || row.bof() || row.eof())
        return;
    if (context() == setupsContext) {
        showSetup(row.value(u"Number").toLong());
        return;
    }
    if (!rangeContext())
        return;
    const QString fileType = cboFileType->currentText();
    const RangePickListLayout* layout = rangePickListLayout(fileType);
    const RangePickListSort* sort = rangePickListSort(fileType, cboPickListSort->listIndex());
    if (!layout || !sort)
        return;
    const QString value = fieldText(row, QString::fromLatin1(sort->sortField));
    const QString key = fieldText(row, QString::fromLatin1(layout->keyField));
    const bool start = context() == startContext;
    (start ? txtRangeStart : txtRangeEnd)->setText(value);
    storeText(start ? u"M1" : u"M2", value);
    (start ? m_startKey : m_endKey) = key;
    m_pickListWide = false;
    sizePickList();
}

void frmPrintListings::txtRange_GotFocus(ui::TextBox* box)
{
    context() = box->objectName();
    cboPickListSort_Click();
}

// What is typed into a range box is the range value; the list shows the first record it begins.
void frmPrintListings::txtRange_KeyUp(ui::TextBox* box)
{
    db::Recordset& rows = finder->datPickList().recordset();
    if (box->text().isEmpty() || strPickListSortField.isEmpty() || !rangeContext() || !rows.isOpen())
        return;
    rows.findFirst(QStringLiteral("[%1] Like ").arg(strPickListSortField) +
                   finders::QuoteSQLLike(box->text()));
    if (rows.noMatch())
        ui::beep();
    finder->datPickList().repositioned();
}

void frmPrintListings::txtPickListFind_KeyDown(int& keyCode)
{
    finders::optionFinderKeyDown(*finder, keyCode);
}

// The finder searches the setups' names, or the sort field of the range pick list.
void frmPrintListings::txtPickListFind_KeyUp(int& keyCode)
{
    QString field;
    if (context() == setupsContext) {
        field = QStringLiteral("[Setup]");
    } else if (const RangePickListSort* sort =
                   rangePickListSort(cboFileType->currentText(), cboPickListSort->listIndex())) {
        field = bracketed(sort->sortField);
    }
    finders::optionFinderKeyUp(*finder, keyCode, field, [this] { pickRecord(); });
}

void frmPrintListings::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
    sizePickList();
}

// The pick list takes the window's extra width; beside the tabs it leaves them the room the toolbar and
// the pages need (our controls are larger than the twips they were drawn in), never narrower than its
// own narrow width. Wide, it takes the room over the tabs.
void frmPrintListings::sizePickList()
{
    int width =
        ui::twipsToPixels(qMin((m_pickListWide ? wideTwips : narrowTwips) + qMax(intExtraWidth, 0), 32767));
    if (!m_pickListWide) {
        const QMargins margins = layout()->contentsMargins();
        const int room = this->width() - margins.left() - margins.right() - layout()->spacing() -
                         m_rightColumn->minimumSizeHint().width();
        width = qMax(ui::twipsToPixels(narrowTwips), qMin(width, room));
    }
    finder->setFixedWidth(width);
    if (m_pickListWide)
        finder->raise();
}

void frmPrintListings::ShowPickList()
{
    m_pickListWide = false;
    sizePickList();
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, true);
}

void frmPrintListings::HidePickList()
{
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, false);
}

} // namespace vesk::listings
