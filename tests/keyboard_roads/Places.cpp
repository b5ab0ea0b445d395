/*
 * Drives the places of the keyboard tests: a table describes each place, and openPlace opens its
 * window and returns an OpenPlace that types, clicks, reads and closes there. The helpers for
 * lists, items, recipes, the activity setup, the companies and the locations fill a Steps record
 * with the window, the control's name and two functions that read the database. OpenPlace then
 * works from that record alone and looks the control up by name at each use. A test calls
 * typeFirst, takes its road, and reads held() while the window is open and stored() after it has
 * closed. The reading functions therefore keep keys and numbers, not the window.
 */
#include "keyboard_roads/Places.h"

#include <stdexcept>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "items/frmItemMain.h"
#include "keyboard_roads/RoadsFixture.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"
#include "recipes/frmItemRecipe.h"
#include "reports/frmActivityReportSetup.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"
#include "support/ItemWindowDriver.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace keyboard_roads {

namespace {

// These numbers pick the items in the sample company, both for opening a window and for reading
// the record back, so they have to match its data.
constexpr qint32 avocados = 90;
constexpr qint32 cheeseburger = 151; // a menu item; its first line, Burger Patty Mix, costs 4.459 for 6 Oz
constexpr qint32 meatballs = 186;    // a batch of an 85 % yield

// A typing is its name, what is typed before the road and what is typed after it. The name goes
// into the test's name, so it must be unique among the typings of one place; different places may
// reuse it.
const Typing twelve{"12", "1", "2"};
// The first part stops at the point: taken as a number on the way, "0." would become 0 and the 5
// would no longer make 0.5.
const Typing pointFive{"PointFive", "0.", "5"};
const Typing probe{"Probe", "Pro", "be"};
// With an empty first part typeFirst only selects what stands there, and the second part has to
// replace that selection.
const Typing figureReplaced{"SelectionReplaced", "", "12"};
const Typing textReplaced{"SelectionReplaced", "", "Probe"};
// A figure up to its point where zero is no figure the box keeps (a yield of 0 % reads 100 %, a price or cost
// of nothing is costed again).
const Typing ninePointFive{"NinePointFive", "9.", "5"};
// A portion whose comment is typed in two goes: the portion is one whole (a measure typed in part is none).
const Typing portion{"Probe", "6 Oz (Pro", "be)"};
// A date up to its year's last digit.
const Typing dateYear{"DateYear", "11/1/202", "3"};

// The Statistics window opened from the Items menu: its Main button gives the item window its place again.
const MenuWindow statisticsForTheItem{"&Items", "&Statistics...", "Item Statistics Window",
                                      "cmdToolBarViewMain", nullptr};
// The Statistics window again: its Recipe button gives the recipe window its place again.
const MenuWindow statisticsForTheRecipe{"&Items", "&Statistics...", "Item Statistics Window",
                                        "cmdToolBarRecipe", nullptr};
// Where no button leads back to the place's window, the button is null and the last entry says
// why.
const MenuWindow statisticsOverTheSetup{
    "&Items", "&Statistics...", "Item Statistics Window", nullptr,
    "no button of another window gives way to the activity report setup: Reports > Activity opens it"};
const MenuWindow activityOverProgramSetup{
    "&Reports", "&Activity...", "Activity Reports Setup Window", nullptr,
    "no button of another window gives way to Program Setup: Setup > User's Companies opens it"};
// Item Supporting Files is opened by the item window's buttons on their own box's tab, never on the tab left.
const MenuWindow navigatorOverSupportingFiles{
    "&Start", "&Startup Navigator", "Vesk Foodservice Startup Navigator", nullptr,
    "no button of another window gives way to Item Supporting Files"};
// The list window is opened by the list selection window on the list chosen there.
const MenuWindow navigatorOverAList{"&Start", "&Startup Navigator", "Vesk Foodservice Startup Navigator",
                                    nullptr, "no button of another window gives way to the list window"};

// The tool bar's buttons that open another window in the place's window's place: the list's Setup (its
// process setup options), the recipe's Main (the item window), Item Supporting Files' Print (the listings).
constexpr const char* listSetup = "cmdListSetup";
constexpr const char* recipeMain = "cmdToolBarViewMain";
constexpr const char* supportingPrint = "cmdToolBarPrint";

// Null is spelled out so that an empty field cannot pass for a stored 0. The number is written
// just as storedForm writes it, so the two texts can be compared.
QString figure(const Value& value)
{
    return value.isNull() ? QStringLiteral("Null") : QString::number(value.toDouble());
}

// Spaces around the value are dropped, so padding in a field does not count as a difference.
QString text(const Value& value)
{
    return value.isNull() ? QStringLiteral("Null") : value.toText().trimmed();
}

} // namespace

// Built once and handed out by reference. The tests' rows keep pointers to its entries and their
// typings, so the table must not be rebuilt or copied for them. The boxes leave out the last two
// entries, the closing's typing and tool bar button, which ClosingRoadsTest uses for grid cells
// only.
const std::vector<Place>& places()
{
    // clang-format off
    static const std::vector<Place> all{
        // A grid's cell: a list line's quantity, a recipe line's cost and portion, a location's description.
        {PlaceId::ReceivingQuantity, "ReceivingQuantity", PlaceKind::Figure, true, pointFive,
         {twelve, pointFive, figureReplaced}, navigatorOverAList, "12", listSetup},
        {PlaceId::CountQuantity, "CountQuantity", PlaceKind::Figure, true, pointFive, {}, navigatorOverAList, "12",
         listSetup},
        {PlaceId::RecipeCost, "RecipeCost", PlaceKind::Figure, true, ninePointFive, {}, statisticsForTheRecipe,
         "12", recipeMain},
        {PlaceId::RecipePortion, "RecipePortion", PlaceKind::Text, true, portion, {}, statisticsForTheRecipe,
         "12 Oz", recipeMain},
        {PlaceId::LocationDescription, "LocationDescription", PlaceKind::Text, true, probe, {},
         navigatorOverSupportingFiles, "12", supportingPrint},
        // A box of a figure: the item's Cost per Case, the recipe's Yield % and Sale Price.
        {PlaceId::CostPerCase, "CostPerCase", PlaceKind::Figure, false, pointFive,
         {twelve, pointFive, figureReplaced}, statisticsForTheItem},
        {PlaceId::YieldPercent, "YieldPercent", PlaceKind::Figure, false, ninePointFive, {}, statisticsForTheRecipe},
        {PlaceId::SalePrice, "SalePrice", PlaceKind::Figure, false, ninePointFive, {}, statisticsForTheRecipe},
        // A box of a date: the activity report setup's Start at.
        {PlaceId::StartAt, "StartAt", PlaceKind::Date, false, dateYear, {}, statisticsOverTheSetup},
        // A box of text: the item's Bin #, the list's title, the company's phone.
        {PlaceId::BinNumber, "BinNumber", PlaceKind::Text, false, probe, {}, statisticsForTheItem},
        {PlaceId::ListTitle, "ListTitle", PlaceKind::Text, false, probe, {probe, twelve, textReplaced},
         navigatorOverAList},
        {PlaceId::CompanyPhone, "CompanyPhone", PlaceKind::Text, false, probe, {}, activityOverProgramSetup},
    };
    // clang-format on
    return all;
}

// Brings a typed figure to the form in which figure() reads it from the record: "0.50" becomes
// "0.5" and "12" stays "12". Texts and dates are expected exactly as typed.
QString storedForm(PlaceKind kind, const QString& held)
{
    return kind == PlaceKind::Figure ? QString::number(held.toDouble()) : held;
}

// What a place's helper fills in and OpenPlace works from. The column decides how nearly every
// method acts: empty means a box, otherwise the control is taken for a DataGrid without a check.
struct OpenPlace::Steps {
    ui::Form* window = nullptr;
    QString control;
    // Below zero the control is found by its name alone; from 0 up it is one of several that share
    // the name.
    int index = -1;
    // A grid's cell: the column's field, on `row`; empty for a box.
    QString column;
    // The first line, unless locationPlace finds its row further down.
    int row = 0;
    QString exit;
    int exitIndex = -1;
    // Both functions are called after the window has closed as well, so they must capture values
    // to query by and never the window or its controls.
    std::function<QString()> stored;
    std::function<QString()> untouched;
};

OpenPlace::OpenPlace(std::unique_ptr<Steps> steps) : m_steps(std::move(steps)) {}

// Defined here because the unique_ptr needs the complete Steps to delete it, and Steps is complete
// only in this file.
OpenPlace::~OpenPlace() = default;

ui::Form& OpenPlace::window() const
{
    return *m_steps->window;
}

// Looked up afresh at each call rather than kept, so no pointer to the control has to stay valid
// between steps.
QWidget& OpenPlace::control() const
{
    return m_steps->index < 0 ? ui::testing::control<QWidget>(window(), m_steps->control)
                              : ui::testing::control<QWidget>(window(), m_steps->control, m_steps->index);
}

namespace {

// Goes by the column's field, so the cell is found wherever that column stands in the grid.
QModelIndex cellOf(const ui::DataGrid& grid, int row, const QString& column)
{
    return grid.model()->index(row, grid.columnOfField(column));
}

} // namespace

// Clicks into the place, selects all that stands there and types over it. Nothing is sent to leave
// the place, so the typing is still open when this returns.
void OpenPlace::typeFirst(const QString& typed)
{
    if (m_steps->column.isEmpty()) {
        realClick(control());
    } else {
        auto& grid = static_cast<ui::DataGrid&>(control());
        const QModelIndex cell = cellOf(grid, m_steps->row, m_steps->column);
        // The cell must be in view, and the scrolling done, before its rectangle is read;
        // otherwise the clicks would go to where the cell stood before.
        grid.scrollTo(cell);
        letEventsRun();
        realClickAt(*grid.viewport(), grid.visualRect(cell).center());
        realClickAt(*grid.viewport(), grid.visualRect(cell).center(), 1, 2);
    }
    // The old content is selected so that the typing replaces it. With nothing to type, the
    // selection itself is the state the road starts from.
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    if (!typed.isEmpty())
        realType(typed);
}

// Comes back by a click without selecting anything, so the next keys should continue the text
// already there.
void OpenPlace::clickInto()
{
    if (m_steps->column.isEmpty()) {
        QWidget& box = control();
        // Four pixels in from the right edge, to set the caret behind the text. A click in the
        // middle could land inside it, and the second half would be typed into the first.
        realClickAt(box, QPoint(box.width() - 4, box.height() / 2));
        return;
    }
    auto& grid = static_cast<ui::DataGrid&>(control());
    const QRect cell = grid.visualRect(cellOf(grid, m_steps->row, m_steps->column));
    realClickAt(*grid.viewport(), QPoint(cell.right() - 4, cell.center().y()));
}

// The place's lower edge in the coordinates of the workspace's viewport, so it can be compared
// with the position of other windows there.
int OpenPlace::bottomInWorkspace() const
{
    QWidget& viewport = *ui::Workspace::requireCurrent().viewport();
    if (m_steps->column.isEmpty())
        return control().mapTo(&viewport, QPoint(0, control().height())).y();
    auto& grid = static_cast<ui::DataGrid&>(control());
    // visualRect is in the coordinates of the grid's viewport, not of the grid, so the mapping
    // below starts from that viewport.
    const QRect cell = grid.visualRect(cellOf(grid, m_steps->row, m_steps->column));
    return grid.viewport()->mapTo(&viewport, cell.bottomLeft()).y();
}

QString OpenPlace::held() const
{
    // A line edit is read directly and another kind of box through controlText; a cell is read as
    // the grid shows it, typing included, not from the model.
    if (m_steps->column.isEmpty()) {
        if (const auto* box = qobject_cast<const QLineEdit*>(&control()))
            return box->text();
        return controlText(window(), m_steps->control);
    }
    const auto& grid = static_cast<const ui::DataGrid&>(control());
    return grid.cellTextShown(grid.columnOfField(m_steps->column));
}

QPushButton& OpenPlace::exitButton() const
{
    return m_steps->exitIndex < 0
               ? ui::testing::control<QPushButton>(window(), m_steps->exit)
               : ui::testing::control<QPushButton>(window(), m_steps->exit, m_steps->exitIndex);
}

// Ends the typing by the keyboard first, Tab for a box and Return for a cell, and only then clicks
// Exit. Closing with the typing still open is what ClosingRoadsTest covers.
void OpenPlace::leaveAndClose()
{
    realKeys({QStringLiteral("key"),
              m_steps->column.isEmpty() ? QStringLiteral("Tab") : QStringLiteral("Return")});
    // The caption is kept beforehand because the window may no longer be there to ask once Exit
    // has been clicked.
    const QString caption = window().windowTitle();
    realClick(exitButton());
    letEventsRun();
    // An expectation and not an assertion, so the caller still goes on to compare what was stored.
    EXPECT_EQ(ui::Workspace::requireCurrent().FindOpenWindow(caption), nullptr)
        << "Exit did not close the window";
}

QString OpenPlace::stored() const
{
    return m_steps->stored();
}

QString OpenPlace::untouched() const
{
    return m_steps->untouched();
}

namespace {

using Steps = OpenPlace::Steps;

// Throws rather than returning null: the helpers use the window at once, and GoogleTest reports
// the exception as a failure of that test.
ui::Form& activeWindow()
{
    ui::Form* active = ui::Workspace::requireCurrent().activeForm();
    if (!active)
        throw std::runtime_error("the window did not open");
    return *active;
}

// Adds a new list of the given type and opens the list window on it. Sets everything but the
// control and the column, which the caller adds.
void listPlace(Steps& steps, KeyboardRoadsTest& test, const char* type)
{
    const QString combo = test.addList(type);
    lists::frmListMain& window = lists::frmListMain::instance();
    // The tag and the label hand the list over to the window, so both are set before it is shown.
    window.setTag(QStringLiteral("frmListSelect"));
    window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(combo);
    window.Show();
    letEventsRun();
    steps.window = &window;
    steps.exit = QStringLiteral("cmdExit");
    steps.exitIndex = 0;
    // The combo number is the two-letter type followed by the serial number: "RE7" would give "RE"
    // and 7. Their order here is that of the two question marks below.
    const std::vector<Value> key{Value(combo.left(2)), Value(combo.mid(2).toInt())};
    // Ordered by line number so that the first line comes first, the one on row 0 where the typing
    // goes.
    const QString lines =
        QStringLiteral(" FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY "
                       "[Line Number]");
    // Captured by value, since the function runs long after this helper has returned.
    steps.stored = [lines, key] {
        return figure(KeyboardRoadsTest::companyValue(QStringLiteral("SELECT [Quantity]") + lines, key));
    };
    steps.untouched = [combo] {
        return text(KeyboardRoadsTest::companyValue(
            QStringLiteral("SELECT [Title] FROM [List Headers] WHERE [Combo Number] = ?"), {Value(combo)}));
    };
}

// Opens the item window on one tab and reads one stored field of the item. The caller still has to
// name the control, which must be on that tab.
void itemPlace(Steps& steps, qint32 item, int tab, const char* field)
{
    vesk::testing::openItemWindowOn(QStringLiteral("Item Main Window"), item,
                                    QStringLiteral("frmItemRecipe"));
    steps.window = &activeWindow();
    // A real click reaches only what is visible, so the control's tab has to be in front before
    // typing begins.
    chooseTab(ui::testing::control<ui::TabStrip>(*steps.window, QStringLiteral("VSIndexMain")), tab);
    letEventsRun();
    steps.exit = QStringLiteral("cmdToolBarExit");
    const QString stored = QString::fromLatin1(field);
    steps.stored = [item, stored] {
        const Value value = vesk::testing::storedItemField(shell::session().dbCompany, item, stored);
        // Bin Number is the one text among the fields used here; any other field passed in is read
        // as a figure.
        return stored == u"Bin Number" ? text(value) : figure(value);
    };
    steps.untouched = [item] {
        return text(
            vesk::testing::storedItemField(shell::session().dbCompany, item, QStringLiteral("Item Name")));
    };
}

// Leaves stored unset, because the recipe's places read different tables. The caller must set it:
// calling an empty std::function throws.
void recipePlace(Steps& steps, qint32 item)
{
    vesk::testing::openItemWindowOn(QStringLiteral("Item Recipe Window"), item,
                                    QStringLiteral("frmItemMain"));
    steps.window = &activeWindow();
    chooseTab(ui::testing::control<ui::TabStrip>(*steps.window, QStringLiteral("VSIndexRecipe")),
              recipes::frmItemRecipe::RecipeTab);
    letEventsRun();
    steps.exit = QStringLiteral("cmdToolBarExit");
    steps.untouched = [item] {
        return text(
            vesk::testing::storedItemField(shell::session().dbCompany, item, QStringLiteral("Item Name")));
    };
}

// A field of the recipe's first line.
std::function<QString()> firstLine(qint32 recipe, const char* field, bool isFigure)
{
    // A column's name cannot be a bound parameter, so it is put into the text; the recipe's number
    // is bound. The order by line makes the first line's value the one read.
    const QString query =
        QStringLiteral("SELECT [%1] FROM Recipes WHERE [List Number] = ? ORDER BY [Line Number]")
            .arg(QString::fromLatin1(field));
    return [query, recipe, isFigure] {
        const Value value = KeyboardRoadsTest::companyValue(query, {Value(recipe)});
        return isFigure ? figure(value) : text(value);
    };
}

std::function<QString()> itemField(qint32 item, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return [item, name] {
        return figure(vesk::testing::storedItemField(shell::session().dbCompany, item, name));
    };
}

// Opens the activity report setup and chooses the option for a start date of the user's own before
// the date box is used.
void activitySetupPlace(Steps& steps)
{
    shell::OpenWindowByCaption(QStringLiteral("Activity Reports Setup Window"), Value(QString()));
    letEventsRun();
    reports::frmActivityReportSetup& window = reports::frmActivityReportSetup::instance();
    steps.window = &window;
    chooseTab(ui::testing::control<QTabWidget>(window, QStringLiteral("VSIndexMain")), 4);
    letEventsRun();
    // Start at a date of the user's, not at the start.
    click(ui::testing::control<ui::OptionButton>(window, QStringLiteral("optSetup"), 27));
    // The option's effects have to be worked through before anything is typed into the date box.
    letEventsRun();
    steps.control = QStringLiteral("txtDate");
    steps.index = 0;
    steps.exit = QStringLiteral("cmdExit");
    // The setup's number is taken while the window is open, so the record can still be found after
    // it has closed.
    const std::vector<Value> setup{Value(window.setupNumber())};
    steps.stored = [setup] {
        return text(KeyboardRoadsTest::companyValue(
            QStringLiteral("SELECT S1 FROM [Activity Report Setups] WHERE [Number] = ?"), setup));
    };
    steps.untouched = [setup] {
        return text(KeyboardRoadsTest::companyValue(
            QStringLiteral("SELECT [Setup] FROM [Activity Report Setups] WHERE [Number] = ?"), setup));
    };
}

// Opens Program Setup from its menu entry and reads the phone and the name of the active company.
void programSetupPlace(Steps& steps, KeyboardRoadsTest& test)
{
    test.chooseEntry("mnuSetup_Companies");
    steps.window = &activeWindow();
    steps.control = QStringLiteral("txtUsersPhone");
    steps.exit = QStringLiteral("cmdToolBarExit");
    // Holds the fixture by reference, so the OpenPlace must not outlive the test. In the tests it
    // is a local of the test's body and goes first.
    steps.stored = [&test] { return text(test.activeCompany(QStringLiteral("Phone"))); };
    steps.untouched = [&test] { return text(test.activeCompany(QStringLiteral("Company Name"))); };
}

// The walk-in cooler's description, in Item Supporting Files' Locations grid.
void locationPlace(Steps& steps, KeyboardRoadsTest& test)
{
    test.chooseEntry("mnuItems_Locations");
    steps.window = &activeWindow();
    steps.control = QStringLiteral("grdLocations");
    steps.column = QStringLiteral("Description");
    steps.exit = QStringLiteral("cmdToolBarExit");
    const auto& grid = ui::testing::control<ui::DataGrid>(*steps.window, steps.control);
    const int nameColumn = grid.columnOfField(u"Location");
    // The row is looked for by the location's name, trimmed, so the grid's order does not matter.
    // Without a match the row stays 0.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        if (grid.model()->index(row, nameColumn).data().toString().trimmed() == u"WALKIN")
            steps.row = row;
    steps.stored = [] {
        return text(KeyboardRoadsTest::companyValue(
            QStringLiteral("SELECT [Description] FROM Locations WHERE [Location] = 'WALKIN'")));
    };
    // The count stands in for the name: keys that reached the Location field would change WALKIN,
    // and the count would fall.
    steps.untouched = [] {
        return text(KeyboardRoadsTest::companyValue(
            QStringLiteral("SELECT Count(*) FROM Locations WHERE [Location] = 'WALKIN'")));
    };
}

} // namespace

// Opens the place's window and fills in its Steps. The helper runs first in each case, and the
// case then adds or replaces what is particular to the place.
std::unique_ptr<OpenPlace> openPlace(const Place& place, KeyboardRoadsTest& test)
{
    auto steps = std::make_unique<Steps>();
    switch (place.id) {
    case PlaceId::ReceivingQuantity:
    case PlaceId::CountQuantity:
        // Both kinds of list use the same window, grid and column; only the list's type differs.
        listPlace(*steps, test, place.id == PlaceId::ReceivingQuantity ? "RE" : "OH");
        steps->control = QStringLiteral("grdLists");
        steps->column = QStringLiteral("Quantity");
        break;
    case PlaceId::RecipeCost:
    case PlaceId::RecipePortion: {
        const bool cost = place.id == PlaceId::RecipeCost;
        recipePlace(*steps, cheeseburger);
        steps->control = QStringLiteral("grdRecipe");
        steps->column = cost ? QStringLiteral("Temp Cost") : QStringLiteral("Quantity Description");
        // Has to be set here, as recipePlace leaves it empty. The cost is read as a figure and the
        // portion as text, to match the kind each place has in the table.
        steps->stored = firstLine(cheeseburger, cost ? "Temp Cost" : "Quantity Description", cost);
        break;
    }
    case PlaceId::LocationDescription:
        locationPlace(*steps, test);
        break;
    case PlaceId::CostPerCase:
        itemPlace(*steps, avocados, items::frmItemMain::PurchaseTab, "Pur Unit Cost");
        steps->control = QStringLiteral("txtPurchCost");
        break;
    case PlaceId::BinNumber:
        itemPlace(*steps, avocados, items::frmItemMain::ClassesTab, "Bin Number");
        steps->control = QStringLiteral("txtLocBinNumber");
        break;
    case PlaceId::YieldPercent:
        recipePlace(*steps, meatballs);
        steps->control = QStringLiteral("txtRecipeYield");
        // A batch's yield is stored with the item, not on a recipe line, so it is read by
        // itemField.
        steps->stored = itemField(meatballs, "Prod Yield Percent");
        break;
    case PlaceId::SalePrice:
        recipePlace(*steps, cheeseburger);
        steps->control = QStringLiteral("txtRecipePrice");
        steps->stored = itemField(cheeseburger, "Selling Price");
        break;
    case PlaceId::StartAt:
        activitySetupPlace(*steps);
        break;
    case PlaceId::ListTitle: {
        listPlace(*steps, test, "RE");
        steps->control = QStringLiteral("txtListTitle");
        // The title is the list's name: what the keys must not reach is its first line's quantity.
        std::swap(steps->stored, steps->untouched);
        break;
    }
    case PlaceId::CompanyPhone:
        programSetupPlace(*steps, test);
        break;
    }
    // The steps pass to the OpenPlace, which alone owns them from here on.
    return std::make_unique<OpenPlace>(std::move(steps));
}

} // namespace keyboard_roads
