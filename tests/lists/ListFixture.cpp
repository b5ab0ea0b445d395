#include "lists/ListFixture.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "lists/ListWindows.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/PurchasingOptions.h"
#include "shell/WindowOpener.h"

using namespace vesk;

namespace {

// A window to switch to, as the user switches to another window of the program.
class frmOther : public ui::Form, public ui::DefaultInstance<frmOther> {
public:
    frmOther() { setWindowTitle(QStringLiteral("Other Window")); }
};

// The template argument is not used inside the class; it makes each related window a type of its
// own, with its own default instance. With one plain class, related() could not tell which of two
// windows had been opened.
template <Related R> class RelatedStandIn : public ui::Form, public ui::DefaultInstance<RelatedStandIn<R>> {
public:
    RelatedStandIn()
    {
        setWindowTitle(QStringLiteral("Stand-in"));
        for (const char* label : {"lblCurrentID", "lblCallingItem", "lblSetupNum", "lbl(6)"})
            addCarrierLabel(QString::fromLatin1(label));
    }
};

template <Related R> void registerStandIn(const QString& name)
{
    // What is registered is a function that fetches the instance, not a window, so related() can
    // still answer nullptr after standInFor when nothing has opened the form.
    shell::registerForm(name, []() -> ui::Form& { return RelatedStandIn<R>::instance(); });
}

// These names are the keys of the form registry, used both to register and to unregister. They do
// not always follow the enumerator: ImportFromPOSOptions is known as frmImportFromPOS.
const char* formNameOf(Related window)
{
    switch (window) {
    case Related::NewListOptions:
        return "frmNewListOptions";
    case Related::ListSetupOptions:
        return "frmListSetupOptions";
    case Related::PostListOptions:
        return "frmPostListOptions";
    case Related::ListPrintOptions:
        return "frmListPrintOptions";
    case Related::ItemMain:
        return "frmItemMain";
    case Related::ListCopyOptions:
        return "frmListCopyOptions";
    case Related::ListDeleteOptions:
        return "frmListDeleteOptions";
    case Related::ListMakingOptions:
        return "frmListMakingOptions";
    case Related::PurchasingOptions:
        return "frmPurchasingOptions";
    case Related::ImportFromPOSOptions:
        return "frmImportFromPOS";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return "";
}

template <Related R> ui::Form* loadedStandIn()
{
    return RelatedStandIn<R>::loadedInstance();
}

} // namespace

ListWindowTest::~ListWindowTest()
{
    for (Related window :
         {Related::NewListOptions, Related::ListSetupOptions, Related::PostListOptions,
          Related::ListPrintOptions, Related::ItemMain, Related::ListCopyOptions, Related::ListDeleteOptions,
          Related::ListMakingOptions, Related::PurchasingOptions, Related::ImportFromPOSOptions})
        shell::unregisterForm(QString::fromLatin1(formNameOf(window)));
}

void ListWindowTest::standInFor(Related window)
{
    const QString name = QString::fromLatin1(formNameOf(window));
    switch (window) {
    case Related::NewListOptions:
        return registerStandIn<Related::NewListOptions>(name);
    case Related::ListSetupOptions:
        return registerStandIn<Related::ListSetupOptions>(name);
    case Related::PostListOptions:
        return registerStandIn<Related::PostListOptions>(name);
    case Related::ListPrintOptions:
        return registerStandIn<Related::ListPrintOptions>(name);
    case Related::ItemMain:
        return registerStandIn<Related::ItemMain>(name);
    case Related::ListCopyOptions:
        return registerStandIn<Related::ListCopyOptions>(name);
    case Related::ListDeleteOptions:
        return registerStandIn<Related::ListDeleteOptions>(name);
    case Related::ListMakingOptions:
        return registerStandIn<Related::ListMakingOptions>(name);
    case Related::PurchasingOptions:
        return registerStandIn<Related::PurchasingOptions>(name);
    case Related::ImportFromPOSOptions:
        return registerStandIn<Related::ImportFromPOSOptions>(name);
    }
}

ui::Form* ListWindowTest::related(Related window)
{
    switch (window) {
    case Related::NewListOptions:
        return loadedStandIn<Related::NewListOptions>();
    case Related::ListSetupOptions:
        return loadedStandIn<Related::ListSetupOptions>();
    case Related::PostListOptions:
        return loadedStandIn<Related::PostListOptions>();
    case Related::ListPrintOptions:
        return loadedStandIn<Related::ListPrintOptions>();
    case Related::ItemMain:
        return loadedStandIn<Related::ItemMain>();
    case Related::ListCopyOptions:
        return loadedStandIn<Related::ListCopyOptions>();
    case Related::ListDeleteOptions:
        return loadedStandIn<Related::ListDeleteOptions>();
    case Related::ListMakingOptions:
        return loadedStandIn<Related::ListMakingOptions>();
    case Related::PurchasingOptions:
        return loadedStandIn<Related::PurchasingOptions>();
    case Related::ImportFromPOSOptions:
        return loadedStandIn<Related::ImportFromPOSOptions>();
    }
    return nullptr;
}

ListWindowTest::ListWindowTest()
{
    openSampleCompany();
    // The two formats are fixed here, so text the windows format with them does not depend on the
    // machine's settings.
    session.formats.strQuantityFormat = QStringLiteral("##,##0.00");
    session.formats.strMoneyFormat = QStringLiteral("$#,##0.00");
    lists::registerListWindows();
}

QString ListWindowTest::addList(const ListSpec& list)
{
    // The serial number is padded with zeros to eight digits: type OH and serial 7 give
    // OH00000007. The header stores this text both as its Combo Number and as its ID.
    const QString combo = list.type + QStringLiteral("%1").arg(list.serial, 8, 10, QLatin1Char('0'));
    // A code left empty in the spec is stored as Null, the way a header without that code is told
    // from one holding a text.
    auto optionalText = [](const QString& text) { return text.isEmpty() ? Value::null() : Value(text); };
    // The date has to be one parseDate can read, since its result is used directly. Total Lines
    // may contradict the lines on purpose: a spec with three lines and totalLines 0 still inserts
    // all three below. A posted status of 1 or 2 both give the message "Posted".
    company().execute(
        QStringLiteral(
            "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], [Date], "
            "[Report Class], [Posted Status], [Total Lines], [Transfer Source ID], [Transfer Target ID], "
            "[Customer ID], [Posting Message]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Value(list.type), Value(list.serial), Value(combo), Value(list.title), Value(combo),
         Value(*vb::parseDate(list.date)), Value(list.reportClass), Value(list.postedStatus),
         Value(list.totalLines.value_or(qint32(list.lines.size()))), optionalText(list.source),
         optionalText(list.target), optionalText(list.customer),
         Value(list.postedStatus > 0 ? QStringLiteral("Posted") : QStringLiteral("Unposted"))},
        db::OnRowError::Fail);
    qint32 lineNumber = 0;
    // A cost or value given as nullopt becomes Null, while the spec's default of 0.0 is stored as
    // a real zero.
    auto optionalNumber = [](const std::optional<double>& number) {
        return number ? Value(*number) : Value::null();
    };
    // Lines are numbered 10000, 20000, 30000 and so on in the order of the spec, which is the
    // order lineColumn reads them back in. A text line (item 0) gets a Null unit type, whatever
    // its spec says.
    for (const LineSpec& line : list.lines)
        company().execute(
            QStringLiteral(
                "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], [Extended Amt], "
                "[Logical Field], [Mark Status], [Repost Status]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "'Y', ?, 'N')"),
            {Value(list.type), Value(list.serial), Value(double(lineNumber += 10000)), Value(line.name),
             Value(line.item), Value(line.quantity), line.item == 0 ? Value::null() : Value(line.unitType),
             optionalNumber(line.unitCost), optionalNumber(line.value), Value(line.mark)},
            db::OnRowError::Fail);
    return combo;
}

QString ListWindowTest::addStockList(const QString& type, qint32 serial, qint16 postedStatus)
{
    // Each value is quantity times unit cost (2 x 30 = 60, 3 x 18 = 54), so the list starts out
    // consistent. The third line has no item, which lets tests see how a text line fares beside
    // stock lines.
    return addList({.type = type,
                    .serial = serial,
                    .postedStatus = postedStatus,
                    .lines = {{.item = 84,
                               .name = QStringLiteral("Yellow Onions"),
                               .quantity = 2,
                               .unitCost = 30,
                               .value = 60},
                              {.item = 85,
                               .name = QStringLiteral("Garlic, Peeled"),
                               .quantity = 3,
                               .unitCost = 18,
                               .value = 54},
                              {.name = QStringLiteral("[New Page]"), .unitCost = 0, .value = 0}}});
}

QStringList ListWindowTest::column(const QString& jetSql)
{
    db::Recordset rows = company().openRecordset(jetSql, db::RecordsetType::Snapshot);
    QStringList values;
    for (; !rows.eof(); rows.moveNext()) {
        const Value cell = rows.value(0);
        // Null gets a word of its own so that it differs from an empty text in the comparison; a
        // cell that really holds "Null" would look the same.
        values << (cell.isNull() ? QStringLiteral("Null") : cell.toText());
    }
    return values;
}

Value ListWindowTest::value(const QString& jetSql)
{
    db::Recordset rows = company().openRecordset(jetSql, db::RecordsetType::Snapshot);
    // Only the first column of the first row counts. A query without rows gives a default Value
    // instead of failing, so a test that needs the row to exist must check that separately.
    return rows.eof() ? Value() : rows.value(0);
}

void ListWindowTest::setListType(const QString& code, const QString& assignments)
{
    // The assignments become part of the statement, so their values are written as SQL literals,
    // as in "[Update] = True, [Offer to Reset] = True". Only the code is bound as a parameter.
    company().execute(QStringLiteral("UPDATE [List Types] SET ") + assignments +
                          QStringLiteral(" WHERE [Code] = ?"),
                      {Value(code)}, db::OnRowError::Fail);
}

qint32 ListWindowTest::addBuildToParOptions()
{
    company().execute(
        QStringLiteral(
            "INSERT INTO [Activity Report Setups] ([Type], [M2]) VALUES ('Purchasing', 'Not Set')"),
        db::OnRowError::Fail);
    // The insert names no number, so the database gives one, and the highest is taken to be the
    // new row's. Nothing may add another setup between the two statements.
    const qint32 options =
        value(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]")).toLong();
    purchasing::PreparePurchasingOptions(company(), options, 61, QStringLiteral("Weekly order"));
    // Comes after the preparation, so that these two fields hold the values given here whatever
    // the preparation wrote into the row.
    company().execute(
        QStringLiteral("UPDATE [Activity Report Setups] SET N10 = 201, N17 = 307 WHERE [Number] = ?"),
        {Value(options)}, db::OnRowError::Fail);
    return options;
}

lists::frmListSelect* ListWindowTest::openSelection(const QString& code)
{
    // Goes through the window opener, so the registrations made in the constructor are exercised
    // too. Pending events are not run here, unlike in openListWindow.
    shell::OpenWindowByCaption(QStringLiteral("List Selection Window"), Value(code));
    return lists::frmListSelect::loadedInstance();
}

lists::frmListMain& ListWindowTest::openListWindow(const QString& comboNumber)
{
    // This is the shared default instance, so a test that opens several lists in turn unloads or
    // exits the window between them to start afresh.
    lists::frmListMain& window = lists::frmListMain::instance();
    // The tag and the combo number are set before Show, so that they are in place when the window
    // comes up and looks for the list it was handed.
    window.setTag(QStringLiteral("frmListSelect"));
    window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(comboNumber);
    window.Show();
    ui::testing::letEventsRun();
    return window;
}

void ListWindowTest::switchAwayAndBack(ui::Form& window)
{
    frmOther::instance().Show();
    // The events run before the window is shown again, so that it really goes through losing and
    // regaining activation instead of the two switches falling together.
    ui::testing::letEventsRun();
    window.Show();
    ui::testing::letEventsRun();
}

db::Recordset& ListWindowTest::pickRows(lists::frmListMain& window)
{
    // This is the data control's own recordset, not a copy: moving or closing it changes what the
    // window works with, and tests use that to make a search fail.
    return ui::testing::control<ui::DataControl>(window, QStringLiteral("datPickList")).recordset();
}

void ListWindowTest::chooseList(lists::frmListMain& window, const QString& comboNumber)
{
    // Whether the row was found is not checked, so the pick list must be showing lists and hold
    // this one.
    pickRows(window).findFirst(QStringLiteral("[Combo Number] = '") + comboNumber + u'\'');
    // The search moved the recordset behind the control's back; the control is told before the
    // click, so that Select acts on the new row.
    ui::testing::control<ui::DataControl>(window, QStringLiteral("datPickList")).repositioned();
    ui::testing::click(ui::testing::control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    ui::testing::letEventsRun();
}

void ListWindowTest::exitWindow(lists::frmListMain& window)
{
    // The window may refuse to close, for instance over a text that names no location, so a test
    // that expects this asks frmListMain::isLoaded() afterwards.
    ui::testing::click(ui::testing::control<QPushButton>(window, QStringLiteral("cmdExit"), 0));
    ui::testing::letEventsRun();
}

QStringList ListWindowTest::lineColumn(const QString& comboNumber, const QString& jetExpression)
{
    // Undoes the numbering of addList: OH00000007 is split into type OH and serial number 7. This
    // relies on the type having exactly two characters.
    return column(QStringLiteral("SELECT ") + jetExpression +
                  QStringLiteral(" FROM [List Bodies] WHERE [Type] = '") + comboNumber.left(2) +
                  QStringLiteral("' AND [Serial Number] = ") + QString::number(comboNumber.mid(2).toInt()) +
                  QStringLiteral(" ORDER BY [Line Number]"));
}

int ListWindowTest::beeps() const
{
    // Counts over the calls recorded so far; a test interested in one action clears them with
    // ui.clearCalls() just before it.
    return int(std::count_if(ui.calls().begin(), ui.calls().end(), [](const ui::testing::UiCall& call) {
        return call.kind == ui::testing::CallKind::Beep;
    }));
}

ui::DataGrid& ListWindowTest::linesGrid(lists::frmListMain& window)
{
    return ui::testing::control<ui::DataGrid>(window, QStringLiteral("grdLists"));
}

void ListWindowTest::typeIntoLine(lists::frmListMain& window, int row, int column, const QString& text,
                                  Qt::Key end)
{
    ui::DataGrid& grid = linesGrid(window);
    grid.setFocus();
    grid.setCurrentCell(row, column);
    // The focused widget is looked up again for each character, because the first key opens the
    // cell's editor and the focus moves into it. Sending the whole text to the widget focused at
    // the start would miss the editor.
    for (const QChar character : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(character));
    // The ending key goes to whatever has the focus by now, normally the open editor. Without one,
    // the cell is left in editing, for tests of what happens to an unfinished entry.
    if (end != Qt::Key_unknown)
        QTest::keyClick(QApplication::focusWidget(), end);
    ui::testing::letEventsRun();
}

void ListWindowTest::clickMark(lists::frmListMain& window, int row, Qt::KeyboardModifiers modifiers)
{
    ui::DataGrid& grid = linesGrid(window);
    const QModelIndex cell = grid.model()->index(row, 0);
    // The row is scrolled into view first, since visualRect gives a place outside the viewport for
    // a row out of sight and the click would miss it. The rectangle is in viewport coordinates, so
    // the click goes to the viewport and not to the grid.
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(cell).center());
    ui::testing::letEventsRun();
}

void ListWindowTest::clickButton(lists::frmListMain& window, const char* name, int index)
{
    const QString control = QString::fromLatin1(name);
    // A negative index means a button that stands alone; zero or more picks one member of a group
    // sharing the name, as with cmdExit 0.
    ui::testing::click(index < 0 ? ui::testing::control<QPushButton>(window, control)
                                 : ui::testing::control<QPushButton>(window, control, index));
    ui::testing::letEventsRun();
}

QString ListWindowTest::labelText(lists::frmListMain& window, const char* name)
{
    return ui::testing::control<QLabel>(window, QString::fromLatin1(name)).text();
}
