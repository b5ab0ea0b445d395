/*
 * Lists every list of one type in a searchable grid, then hands the chosen one to the list
 * processing window or passes on to the window that makes a new one. The type code in the label
 * lblListCode drives it: each activation turns the code into a description, an importance and the
 * SQL text that both the counting recordset and the grid's data control use. The buttons, a double
 * click in the grid and Return in the search box act on the data control's current row. Losing the
 * activation also closes the window, so the hand-overs read what they need before they show
 * another one.
 */
#include "lists/frmListSelect.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/PickListColumns.h"
#include "finders/SelectionWindow.h"
#include "lists/RelatedWindows.h"
#include "lists/core/ListTypes.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// Loading, resizing and the double click on bare background all measure against this one size, in
// twips.
constexpr shell::DesignSize designSize{frmListSelect::intDesignWidth, frmListSelect::intDesignHeight};
// The grid's panel at the design size; it grows and shrinks with the window.
constexpr int panelDesignWidth = 7815;
constexpr int panelDesignHeight = 4365;
constexpr int helpContextListSelection = 50100;

// The grid's columns: caption, field, width in hundreds of twips.
struct SelectionColumn {
    const char* caption;
    const char* dataField;
    int width;
};
// The order here is both the order of the grid's columns and that of the search combo's entries,
// whose list index is passed on as the column to search. The widths add up to 93, or 9300 twips,
// more than the 7815 of the panel at its design size.
constexpr SelectionColumn selectionColumns[] = {
    {"Serial Number", "Combo Number", 14},
    {"List Title", "Title", 25},
    {"List ID", "ID", 13},
    {"Date", "Date", 8},
    {"Report Class", "Report Class Description", 18},
    {"Posting Status", "Posting Message", 15},
};

} // namespace

// Members are initialised in the order the class declares them, so fraClassesAvailable has to stay
// declared before grdSelections and datSelections, which are created as its children.
frmListSelect::frmListSelect(QWidget* parent)
    : Form(parent), lblSource(ui::named<QLabel>(this, u"lblSource", QStringLiteral("Source Name"))),
      fraClassesAvailable(ui::named<QFrame>(this, u"fraClassesAvailable")),
      grdSelections(ui::named<ui::DataGrid>(fraClassesAvailable, u"grdSelections")),
      datSelections(ui::named<ui::DataControl>(fraClassesAvailable, u"datSelections")),
      cmdSelectList(ui::clickable<QPushButton>(this, u"cmdSelectList", &frmListSelect::cmdSelectList_Click,
                                               QStringLiteral("&Work on Selected List"))),
      cmdMakeNewList(ui::clickable<QPushButton>(this, u"cmdMakeNewList", &frmListSelect::cmdMakeNewList_Click,
                                                QStringLiteral("&Make New List"))),
      cmdExit(ui::clickable<QPushButton>(this, u"cmdExit", &frmListSelect::cmdExit_Click,
                                         QStringLiteral("E&xit"))),
      cmdToolBarHelp(ui::clickable<QPushButton>(this, u"cmdToolBarHelp", &frmListSelect::cmdToolBarHelp_Click,
                                                QStringLiteral("&Help"))),
      cboSelect(ui::named<ui::ComboBox>(this, u"cboSelect")),
      txtSearch(ui::named<ui::TextBox>(this, u"txtSearch"))
{
    setWindowTitle(QStringLiteral("List Selection Window"));
    ui::setHelpContextId(this, helpContextListSelection);
    // A placeholder until an opener writes a type code. m_shownListCode starts out empty, so the
    // first showing of a real code counts as another type.
    lblListCode->setText(QStringLiteral("List Code"));
    cmdPosition.add(0, new QPushButton(QStringLiteral("|<"), this))->setToolTip(QStringLiteral("First list"));
    cmdPosition.add(1, new QPushButton(QStringLiteral(">|"), this))->setToolTip(QStringLiteral("Last list"));
    // Both buttons share one handler and differ only in the captured index: 0 goes to the first
    // list, 1 to the last. Their width follows their height, which keeps them nearly square.
    cmdPosition.forEach([this](int index, QPushButton* position) {
        position->setFixedWidth(position->sizeHint().height() + 8);
        ui::on(this, position, &QPushButton::clicked, [this, index] { cmdPosition_Click(index); });
    });
    datSelections->hide();
    datSelections->bindGrid(grdSelections);
    grdSelections->setAllowUpdate(false);
    finders::layOutSelectionWindow(*this, {.heading = lblSource,
                                           .headingEnd = {cmdToolBarHelp, cmdExit},
                                           .panel = fraClassesAvailable,
                                           .panelContents = {grdSelections, datSelections},
                                           .grid = grdSelections,
                                           .commands = {cmdSelectList, cmdMakeNewList},
                                           .searchColumn = cboSelect,
                                           .searchText = txtSearch,
                                           .searchEnd = {cmdPosition(0), cmdPosition(1)}});

    ui::on(this, grdSelections, &ui::DataGrid::DblClick, &frmListSelect::cmdSelectList_Click);
    ui::onKeyDown(txtSearch, [this](int& keyCode, int shift) {
        runHandler([&] { txtSearch_KeyDown(keyCode, shift); });
    });
    ui::onKeyUp(txtSearch,
                [this](int& keyCode, int shift) { runHandler([&] { txtSearch_KeyUp(keyCode, shift); }); });
    ui::onGotFocus(txtSearch, [this] { runHandler([this] { txtSearch_GotFocus(); }); });
}

frmListSelect::~frmListSelect() = default;

void frmListSelect::Form_Load()
{
    // The data control needs its database before the first activation gives it a record source.
    datSelections->setDatabase(shell::session().dbCompany);
    shell::sizeOnLoad(*this, designSize);
    // Called outright because Qt sends no resize event when sizeOnLoad leaves the size as it was.
    Form_Resize();
}

void frmListSelect::Form_Activate()
{
    runHandler([this] { ShowListsOfType(); });
}

// When an activation has already shown the type, the two codes agree and nothing is read a second
// time.
void frmListSelect::ShowListType()
{
    if (lblListCode->text() != m_shownListCode)
        runHandler([this] { ShowListsOfType(); });
}

// The SQL text has to be built first, because the recordset opened here and the data control
// filled by SetupSelectionGrid both take it from strListSelectSQL.
void frmListSelect::ShowListsOfType()
{
    // Compared before the next line overwrites the remembered code; afterwards the two would be
    // equal and the window would not widen for a new type.
    const bool anotherType = m_shownListCode != lblListCode->text();
    m_shownListCode = lblListCode->text();
    QString description;
    GetListTypeSelection(description, strListSelectSQL);
    // The plural is made by adding an s: the description "Order" gives "Orders by Serial Number"
    // here and "Work on Selected Order" on the button.
    lblSource->setText(description + QStringLiteral("s by Serial Number"));
    cmdSelectList->setText(QStringLiteral("&Work on Selected ") + description);
    cmdMakeNewList->setText(QStringLiteral("&Make New ") + description);
    // Opened only to learn whether the type has any lists; the rows on show come from the data
    // control's own recordset.
    rsListCount = shell::session().dbCompany.openRecordset(strListSelectSQL);
    SetupSelectionGrid();
    // Dates with their times and posting dates are wider than their columns were drawn: shown a type of
    // lists, the window widens, where the workspace has room, to show them whole. A window the user
    // has sized keeps its size when it is activated again.
    if (anotherType)
        shell::widenForWholeColumns(*this, *grdSelections);
    if (rsListCount.recordCount() > 0)
        return;
    ui::beep();
    // Either answer ends with this window unloading, so no step that needs it may follow.
    if (ui::msgBox(QStringLiteral("There are no ") + description +
                       QStringLiteral("s on file.  Do you want to start a new one?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QString()) == ui::Answer::Yes)
        cmdMakeNewList_Click();
    else
        cmdExit_Click();
}

void frmListSelect::Form_Deactivate()
{
    // The window lives only while it is the active one; its closing passes every error over.
    try {
        rsListCount.close();
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

// Besides filling its two parameters it keeps the type's importance in a member, which
// cmdMakeNewList_Click later stores for the new list. The order by Combo Number matches the
// heading, as the grid shows that field under the caption Serial Number.
void frmListSelect::GetListTypeSelection(QString& varDescription, QString& varSelectionSQL)
{
    const QString code = lblListCode->text();
    const ListTypeSelection type = lists::GetListTypeSelection(shell::session().dbCompany, code);
    intListTypeImportance = type.importance;
    varDescription = type.description;
    varSelectionSQL = QStringLiteral("SELECT * FROM [ListHeadersQuery] WHERE [Type] = ") +
                      finders::QuoteSQLText(Value(code)) + QStringLiteral(" ORDER BY [Combo Number] ");
}

// Builds the columns and the search combo anew at every showing, so neither gathers duplicates
// when the window is activated again.
void frmListSelect::SetupSelectionGrid()
{
    cboSelect->clear();
    int index = 1;
    for (const SelectionColumn& column : selectionColumns)
        SetSelectionColumn(index++, QString::fromUtf8(column.caption), column.width, QStringLiteral("L"),
                           QString::fromUtf8(column.dataField), QString(), true);
    // Bound once the columns are laid out: a grid bound without columns would get one per field.
    datSelections->setRecordSource(strListSelectSQL);
    datSelections->refresh();
    // The search starts on the first entry, Serial Number, again after each rebuild.
    cboSelect->setListIndex(0);
}

// Adds a grid column and a search combo entry together, which keeps their positions equal. Index 1
// empties the grid first, so calls have to start there and count up. The Date column arrives as
// index 4 with width 8 and becomes grid column 3, 800 twips wide.
void frmListSelect::SetSelectionColumn(int varIndex, const QString& varCaption, int varWidth,
                                       const QString& varAlignment, const QString& varDataField,
                                       const QString& varFormat, bool varFixed)
{
    if (varIndex == 1)
        grdSelections->clearFields();
    // The fixed columns only show: the window is for choosing a list, never for editing one.
    ui::GridColumn column{.locked = varFixed, .numberFormat = varFormat};
    // An empty caption, field or alignment leaves the column's own default in place.
    if (!varCaption.isEmpty())
        column.caption = varCaption;
    if (!varDataField.isEmpty())
        column.dataField = varDataField;
    if (!varAlignment.isEmpty())
        column.alignment = ui::columnAlignment(varAlignment);
    finders::setHundredsWidth(column, varWidth);
    grdSelections->addColumn(varIndex - 1, column);
    cboSelect->addItem(varCaption);
}

bool frmListSelect::onList() const
{
    // Asked in this order, a recordset that is not open is never asked for its position.
    const db::Recordset& lists = datSelections->recordset();
    return lists.isOpen() && !lists.bof() && !lists.eof();
}

void frmListSelect::cmdSelectList_Click()
{
    // Nothing to work on: the grid shows no list.
    if (!onList()) {
        ui::beep();
        return;
    }
    const ui::Hourglass wait;
    frmListMain& listWindow = frmListMain::instance();
    listWindow.setTag(QStringLiteral("frmListSelect"));
    // The serial number and the Tag are handed over before the window is shown, since it picks
    // them up as it becomes active. A null number is passed as empty text.
    setCarrier(listWindow, QStringLiteral("lblSelectCombo"),
               datSelections->recordset().value(u"Combo Number").orIfNull(Value(QString())).toText());
    shell::showInCorner(listWindow);
    // Showing the list window may already have closed this one through Form_Deactivate, so an
    // error from closing it again is passed over.
    try {
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

void frmListSelect::cmdMakeNewList_Click()
{
    const ui::Hourglass wait;
    // Read while this window still has its rows. New List Options takes the Tag as the counter of
    // the current list, and "0" tells it there is none.
    const QString tag =
        onList() ? datSelections->recordset().value(u"List Counter").toText() : QStringLiteral("0");
    // New List Options shows the type of the list to make from the setup row as it becomes active.
    StoreNewListImportance(shell::session().dbCompany, intListTypeImportance);
    showRelatedWindow(NewListOptions, [&tag](ui::Form& options) { options.setTag(tag); });
    try {
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

void frmListSelect::cmdExit_Click()
{
    Unload(ui::UnloadMode::Code);
}

void frmListSelect::cmdPosition_Click(int index)
{
    finders::moveToEnd(*datSelections, index == 1);
}

void frmListSelect::cmdToolBarHelp_Click()
{
    shell::ShowHelpContext(helpContextListSelection);
}

void frmListSelect::txtSearch_GotFocus()
{
    // Selects up to 25 characters, so the next key typed replaces the old search text.
    txtSearch->setSelection(0, 25);
}

// Arrow keys move through the grid on the way down, so a held key keeps stepping.
void frmListSelect::txtSearch_KeyDown(int& keyCode, int)
{
    finders::stepWithArrowKey(*datSelections, keyCode);
}

// Searches when the key is released because the text box then already holds the typed character.
// strLastMatchText is kept from one key to the next for the search to use.
void frmListSelect::txtSearch_KeyUp(int& keyCode, int)
{
    // The arrow key has already moved the row in txtSearch_KeyDown; a search now could pull the
    // cursor back to the match for the text.
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn)
        cmdSelectList_Click();
    else
        finders::searchGridColumn(*datSelections, *grdSelections, cboSelect->listIndex(), txtSearch->text(),
                                  strLastMatchText);
}

void frmListSelect::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// Lets the grid's panel grow by what the window has gained over its design size. A gain of 1000 by
// 500 twips allows a panel of 8815 by 4865. Without a gain to work from the panel keeps its
// limits.
void frmListSelect::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    // 32767 is the largest value a qint16 holds, so a very wide window is capped here before the
    // cast.
    intWidthGain = qint16(qMin(gain->width(), 32767));
    fraClassesAvailable->setMaximumSize(ui::twipsToPixels(qMin(panelDesignWidth + gain->width(), 32767),
                                                          qMin(panelDesignHeight + gain->height(), 32767)));
}

void frmListSelect::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Qt passes a double click that a child ignores on to its parent, so the test makes sure the
    // click fell on bare background.
    if (!childAt(event->position().toPoint()))
        shell::returnToDesignSize(*this, designSize);
}

} // namespace vesk::lists
