/*
 * Lists the user's companies in a grid beside a window and passes the chosen company's number on
 * through a signal. The sort choice's click handler sets the query, reads the rows into the hidden
 * data control and lays out the columns; before it runs there is no record source to refresh. The
 * system database has to be set before that handler reads from it. Resizes, the View button and a
 * taken row all go through setPanelWidth, which adds the window's last reported extra width and
 * picks a sizing rule by the width asked for.
 */
#include "companies/CompaniesFinder.h"

#include <algorithm>

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderRoom.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/Twips.h"
#include "shell/WindowSizing.h"

namespace vesk::companies {

namespace {

// The brackets let the names hold a space and an apostrophe. The finder relies on four columns of
// this query, Company Name, Number, Data Path and Active, so a shorter column list must keep them.
const QString CompaniesByName = QStringLiteral("SELECT * FROM [User's Companies] ORDER BY [Company Name]");

} // namespace

CompaniesFinder::CompaniesFinder(ui::Form& window, FinderWidths widths, QWidget* parent)
    : QWidget(parent), m_widths(widths)
{
    setObjectName(QStringLiteral("fraPickList"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // No member keeps this panel: setPanelWidth finds it again by its object name, so the two
    // names must stay the same.
    auto* sortPanel = ui::named<QWidget>(this, u"fraPickListSort");
    lblPickListSort = ui::named<QLabel>(sortPanel, u"lblPickListSort", QStringLiteral("Pick List S&ort"));
    cboPickListSort = ui::named<ui::ComboBox>(sortPanel, u"cboPickListSort");
    // As the label's buddy, the sort choice takes the focus when the label's Alt+O shortcut is
    // pressed.
    lblPickListSort->setBuddy(cboPickListSort);
    auto* sortLayout = new QVBoxLayout(sortPanel);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->addWidget(lblPickListSort);
    sortLayout->addWidget(cboPickListSort);

    fraPickListGrid = ui::named<QWidget>(this, u"fraPickListGrid");
    grdPickList = ui::named<ui::DataGrid>(fraPickListGrid, u"grdPickList");
    grdPickList->setToolTip(QStringLiteral("Doubleclick to select a record."));
    grdPickList->setAllowUpdate(false);
    // The window sets the finder's width; what it lists scrolls sideways within it.
    grdPickList->setColumnsShownWhole(true);
    datPickList = ui::named<ui::DataControl>(fraPickListGrid, u"datPickList");
    datPickList->setRecordsetType(db::RecordsetType::Snapshot);
    datPickList->hide();
    datPickList->bindGrid(grdPickList);
    auto* gridLayout = new QVBoxLayout(fraPickListGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grdPickList);

    fraPickListControls = ui::named<QWidget>(this, u"fraPickListControls");
    cmdPickListInsert =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListInsert", QStringLiteral("&Select"));
    cmdPickListSize =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListSize", QStringLiteral("&View"));
    auto* buttons = new QHBoxLayout(fraPickListControls);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cmdPickListInsert);
    buttons->addWidget(cmdPickListSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sortPanel);
    layout->addWidget(new finders::FinderRoom(*fraPickListGrid, this), 1);
    layout->addWidget(fraPickListControls);
    // The grid panel decides the finder's width; the other panels follow it.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Comes after the panels and the grid's room are made, because setPanelWidth looks them up.
    // The extra width is still 0 here, so m_widthTwips starts as afterResize itself.
    setPanelWidth(m_widths.afterResize);

    ui::on(&window, cboPickListSort, &ui::ComboBox::clicked, [this] { cboPickListSort_Click(); });
    ui::on(&window, grdPickList, &ui::DataGrid::DblClick, [this] { grdPickList_DblClick(); });
    // Select and a double-click share one handler, so both take the row in the same way.
    ui::on(&window, cmdPickListInsert, &QPushButton::clicked, [this] { grdPickList_DblClick(); });
    ui::on(&window, cmdPickListSize, &QPushButton::clicked, [this] { cmdPickListSize_Click(); });
}

void CompaniesFinder::setDatabase(const db::Database& system)
{
    datPickList->setDatabase(system);
}

void CompaniesFinder::build()
{
    // Emptied first, so that a second build does not list the entry twice.
    cboPickListSort->clear();
    cboPickListSort->addItem(QStringLiteral("Company Name"));
    cboPickListSort->setListIndex(0);
}

// The order is always by name, whatever the sort choice says: it has no other entry.
void CompaniesFinder::cboPickListSort_Click()
{
    lblPickListSort->setText(QStringLiteral("Company Name S&ort"));
    datPickList->setRecordSource(CompaniesByName);
    datPickList->refresh();
    // The columns are laid out afresh on each run, so choosing the sort again starts from none
    // instead of adding to those already there.
    grdPickList->clearFields();
    grdPickList->addColumn(0, {.caption = QStringLiteral("Company Name"),
                               .dataField = QStringLiteral("Company Name"),
                               .widthTwips = 3500,
                               .locked = true});
    grdPickList->addColumn(1, {.caption = QStringLiteral("Record #"),
                               .dataField = QStringLiteral("Number"),
                               .alignment = ui::columnAlignment(u"R"),
                               .widthTwips = 800,
                               .locked = true});
    grdPickList->addColumn(2, {.caption = QStringLiteral("Data Path"),
                               .dataField = QStringLiteral("Data Path"),
                               .widthTwips = 6000,
                               .locked = true});
}

void CompaniesFinder::showActiveCompany()
{
    // A Jet Yes/No column holds True as -1. The search moves the data control's recordset, and the
    // grid is then told to follow it.
    datPickList->findFirst(QStringLiteral("[Active] = -1"));
    grdPickList->followRecordset();
}

void CompaniesFinder::refreshRows()
{
    if (datPickList->recordSource().isEmpty())
        return;
    datPickList->refresh();
}

std::optional<qint32> CompaniesFinder::currentNumber() const
{
    db::Recordset& rows = datPickList->recordset();
    // A value can be read only from a current row: a closed recordset has none, nor has one
    // standing before its first row or past its last.
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return std::nullopt;
    return rows.value(u"Number").toLong();
}

// A finder without rows has nothing to take.
void CompaniesFinder::grdPickList_DblClick()
{
    // The number is held by value before the signal goes out, so a slot that moves the grid does
    // not alter what was taken. The finder must still exist when the signal returns, as its width
    // is set afterwards.
    const std::optional<qint32> number = currentNumber();
    if (!number)
        return;
    Q_EMIT companyTaken(*number);
    setPanelWidth(m_widths.narrow);
}

void CompaniesFinder::cmdPickListSize_Click()
{
    // Toggles on the width in force. With an extra width of 1000, narrow 3000 and wide 9000, a
    // panel at 4000 is below 10000 and goes wide; the next click finds 10000, which is not below
    // 10000, and goes back to narrow.
    setPanelWidth(m_widthTwips < m_extraWidth + m_widths.wide ? m_widths.wide : m_widths.narrow);
}

void CompaniesFinder::windowResized(int extraWidth)
{
    // Stored first, because setPanelWidth adds it to the width asked for. A panel that was wide
    // falls back to the afterResize width.
    m_extraWidth = extraWidth;
    setPanelWidth(m_widths.afterResize);
}

// The widths were made for smaller fonts: beside the tabs, their pages come first. The window's resize
// gives the grid's room its width; the narrow grid stands within it and the wide one widens it.
void CompaniesFinder::setPanelWidth(int widthTwips)
{
    m_widthTwips = m_extraWidth + widthTwips;
    finders::FinderRoom& room = *finders::FinderRoom::of(*fraPickListGrid);
    int pixels = ui::twipsToPixels(m_widthTwips);
    // The rules are told apart by the width asked for, without the extra width, so if two of the
    // configured widths were equal they would share the rule tested first. The wide grid is sized
    // directly and is kept at least as wide as its room.
    if (widthTwips == m_widths.wide) {
        fraPickListGrid->setFixedWidth(std::max(pixels, room.roomWidth()));
        return;
    }
    if (widthTwips != m_widths.afterResize) {
        room.setFinderWidth(pixels);
        return;
    }
    // Only the width after a resize gets this far. The tabs may change it first; the panels'
    // minimum widths are applied last, so they win over what the tabs leave.
    if (m_tabs)
        pixels = shell::pickListWidthBesideTabs(room, *m_tabs, pixels, ui::twipsToPixels(m_widths.narrow));
    // The grid is never narrower than the sort and command panels above and below it.
    for (const QWidget* panel : {findChild<QWidget*>(QStringLiteral("fraPickListSort")), fraPickListControls})
        pixels = std::max(pixels, panel->minimumSizeHint().width());
    room.setRoomWidth(pixels);
}

void CompaniesFinder::enable()
{
    m_enabled = true;
    setPanelWidth(m_widths.narrow);
    grdPickList->show();
    fraPickListControls->show();
    cboPickListSort->show();
    datPickList->setEnabled(true);
    setCaptionsColour(true);
}

void CompaniesFinder::disable()
{
    // This flag is the finder's own and is what isEnabled() returns; the widget itself is not
    // disabled. The sort label is not hidden with the other controls, so its grey colour is what
    // shows the state.
    m_enabled = false;
    grdPickList->hide();
    fraPickListControls->hide();
    datPickList->setEnabled(false);
    setCaptionsColour(false);
    cboPickListSort->hide();
}

void CompaniesFinder::setCaptionsColour(bool enabled)
{
    const QColor colour = enabled ? QColor(Qt::black) : QColor(128, 128, 128);
    for (QWidget* control : std::initializer_list<QWidget*>{cmdPickListInsert, cmdPickListSize,
                                                            lblPickListSort, cboPickListSort})
        ui::setTextColour(control, colour);
}

} // namespace vesk::companies
