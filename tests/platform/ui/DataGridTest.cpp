// The bound grid over a real database file: layout, reading, editing through the recordset, the
// database's refusals, row styles, requery, and moving the recordset with the grid.

#include "platform/ui/DataGrid.h"

#include <functional>
#include <set>

#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/PickingWindow.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/FrameParts.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString DuplicateText = QStringLiteral(
    "The changes you requested to the table were not successful because they would create duplicate "
    "values in the index, primary key, or relationship.  Change the data in the field or fields that "
    "contain duplicate data, remove the index, or redefine the index to permit duplicate entries and try "
    "again.");

// A window with a bound grid and a text box to take the focus away.
class frmGridHost : public Form, public DefaultInstance<frmGridHost> {
public:
    frmGridHost()
    {
        setWindowTitle(QStringLiteral("Grid Host"));
        auto* layout = new QVBoxLayout(this);
        grdClasses = new DataGrid(this);
        grdClasses->setObjectName(QStringLiteral("grdClasses"));
        grdClasses->setMinimumSize(640, 260);
        txtOther = new QLineEdit(this);
        txtOther->setObjectName(QStringLiteral("txtOther"));
        layout->addWidget(grdClasses);
        layout->addWidget(txtOther);
    }

    DataGrid* grdClasses;
    QLineEdit* txtOther;
    // The row being typed is stored as the window is left for another, as the list window stores its line.
    bool storesRowWhenLeft = false;

protected:
    void Form_Deactivate() override
    {
        if (storesRowWhenLeft)
            grdClasses->leaveRow(RecordAction::Update);
    }
};

class GridTest : public WindowTest {
protected:
    GridTest()
    {
        db = db::Database::create(m_dir.filePath(QStringLiteral("grid.mdb")));
        db::TableDef classes;
        classes.name = QStringLiteral("Report Classes");
        db::FieldDef name = field(QStringLiteral("Name"), db::FieldType::Text, 20);
        name.required = true;
        name.allowZeroLength = false;
        classes.fields = {name, field(QStringLiteral("Description"), db::FieldType::Text, 40),
                          field(QStringLiteral("Cost"), db::FieldType::Currency),
                          field(QStringLiteral("Item Number"), db::FieldType::Long),
                          field(QStringLiteral("Mark Status"), db::FieldType::Text, 1)};
        classes.indexes = {{QStringLiteral("Name"), {QStringLiteral("Name")}, true, true}};
        db.createTable(classes);
        addClass("Bakery", "Breads and rolls", 1234.5, 17, "M");
        addClass("Dairy", "Milk and cheese", 0.25, 3, "N");
        addClass("Meat", "Beef and pork", 12, 12345, "M");
        addClass("Produce", "Fruit", 7.5, 40, "N");

        window().Show();
    }
    // Closing the window stores a row left in edit; a row a test left refused is dropped first, as Esc
    // drops it, so that closing neither asks again nor reaches the test's recorders once they are gone.
    ~GridTest() override
    {
        if (frmGridHost* host = frmGridHost::loadedInstance())
            host->grdClasses->cancelRow();
    }

    static db::FieldDef field(const QString& name, db::FieldType type, int size = 0)
    {
        db::FieldDef def;
        def.name = name;
        def.type = type;
        def.size = size;
        return def;
    }

    void addClass(const char* name, const char* description, double cost, qint32 number, const char* mark)
    {
        db.execute(QStringLiteral("INSERT INTO [Report Classes] VALUES (?, ?, ?, ?, ?)"),
                   {Value(name), Value(description), Value(cost), Value(number), Value(mark)},
                   db::OnRowError::Fail);
    }

    frmGridHost& window() { return frmGridHost::instance(); }
    DataGrid& grid() { return *window().grdClasses; }

    db::Recordset bind(db::RecordsetType type = db::RecordsetType::Dynaset)
    {
        const QString source = type == db::RecordsetType::Table
                                   ? QStringLiteral("Report Classes")
                                   : QStringLiteral("SELECT * FROM [Report Classes] ORDER BY [Name]");
        db::Recordset classes = db.openRecordset(source, type);
        grid().clearFields();
        grid().addColumn(0, {.caption = QStringLiteral("Class"), .dataField = QStringLiteral("Name")});
        grid().addColumn(1, {.caption = QStringLiteral("Description"),
                             .dataField = QStringLiteral("Description"),
                             .widthTwips = 3000});
        grid().addColumn(2, {.caption = QStringLiteral("Cost"),
                             .dataField = QStringLiteral("Cost"),
                             .alignment = columnAlignment(u"R"),
                             .numberFormat = QStringLiteral("$#,##0.00")});
        grid().addColumn(3, {.caption = QStringLiteral("Item"),
                             .dataField = QStringLiteral("Item Number"),
                             .alignment = columnAlignment(u"C"),
                             .numberFormat = QStringLiteral("00000000")});
        grid().addColumn(
            4,
            {.caption = QStringLiteral("Mark"), .dataField = QStringLiteral("Mark Status"), .widthTwips = 1});
        grid().setRecordset(classes);
        letEventsRun();
        return classes;
    }

    // Records the grid's GotFocus and LostFocus into `focus` while `watching` lives; LostFocus takes the
    // open cell's text into its row, as a window that stores its row when the grid is left does.
    void recordFocusTakingTheCell(QStringList& focus, const QObject& watching)
    {
        QStringList* events = &focus;
        QObject::connect(&grid(), &DataGrid::GotFocus, &watching,
                         [events] { *events << QStringLiteral("GotFocus"); });
        QObject::connect(&grid(), &DataGrid::LostFocus, &watching, [this, events] {
            *events << QStringLiteral("LostFocus");
            grid().commitEditedCell();
        });
    }

    QString cell(int row, int column) { return grid().model()->index(row, column).data().toString(); }
    QStringList column(int position)
    {
        QStringList texts;
        for (int row = 0; row < grid().recordsetModel().recordRowCount(); ++row)
            texts << cell(row, position);
        return texts;
    }
    QString savedDescription(const QString& name)
    {
        db::Recordset found =
            db.openRecordset(QStringLiteral("SELECT [Description] FROM [Report Classes] WHERE [Name] = ?"),
                             db::RecordsetType::Snapshot, {Value(name)});
        return found.eof() ? QStringLiteral("<none>") : found.value(0).orIfNull(Value("")).toText();
    }

    void clickCell(int row, int column)
    {
        const QModelIndex index = grid().model()->index(row, column);
        grid().scrollTo(index);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(index).center());
    }
    // Types into a cell as the user does: move there, F2, the text over the old one, then `key`.
    void typeIntoCell(int row, int column, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        clickCell(row, column);
        pressKey(grid(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opened no cell editor";
        replaceText(*editor, text);
        if (key != Qt::Key_unknown)
            pressKey(*editor, key);
    }

    // Notes the grid's events in order.
    void recordEvents()
    {
        DataGrid& g = grid();
        QObject::connect(&g, &DataGrid::RowColChange, &g, [this](int row, int column) {
            events << QStringLiteral("RowColChange %1 %2").arg(row).arg(column);
        });
        QObject::connect(&g, &DataGrid::BeforeColUpdate, &g, [this](int column, const Value& old, bool&) {
            events << QStringLiteral("BeforeColUpdate %1 %2 -> %3")
                          .arg(column)
                          .arg(old.toText(), grid().columnValue(column).toText());
        });
        QObject::connect(&g, &DataGrid::AfterColUpdate, &g,
                         [this](int column) { events << QStringLiteral("AfterColUpdate %1").arg(column); });
        QObject::connect(&g, &DataGrid::BeforeUpdate, &g,
                         [this](bool&) { events << QStringLiteral("BeforeUpdate"); });
        QObject::connect(&g, &DataGrid::AfterUpdate, &g, [this] { events << QStringLiteral("AfterUpdate"); });
        QObject::connect(&g, &DataGrid::Error, &g, [this](GridError& error) {
            errors.push_back(error);
            if (suppressErrors) {
                error.response = ErrorResponse::Continue;
                msgBox(QStringLiteral("This report class name is already in use- try another."), Buttons::OK,
                       Icon::Critical, QStringLiteral("Data Entry Error"));
            }
        });
    }

    QTemporaryDir m_dir;
    db::Database db;
    QStringList events;
    std::vector<GridError> errors;
    bool suppressErrors = false;
};

TEST_F(GridTest, ShowsTheRowsOfEachKindOfRecordsetWithTheColumnLayout)
{
    for (db::RecordsetType type :
         {db::RecordsetType::Dynaset, db::RecordsetType::Snapshot, db::RecordsetType::Table}) {
        SCOPED_TRACE(static_cast<int>(type));
        bind(type);
        EXPECT_THAT(column(0), ElementsAre("Bakery", "Dairy", "Meat", "Produce"));
        EXPECT_THAT(column(2), ElementsAre("$1,234.50", "$0.25", "$12.00", "$7.50"));
        EXPECT_THAT(column(3), ElementsAre("00000017", "00000003", "00012345", "00000040"));
        EXPECT_EQ(grid().currentRow(), 0);
    }

    QAbstractItemModel& model = *grid().model();
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cost"));
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.index(0, 3).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(model.index(0, 2).data(Qt::EditRole).value<Value>(), Value(Currency::fromRaw(12345000)));
    EXPECT_FALSE(model.index(0, 0).data(RecordsetModel::BookmarkRole).toByteArray().isEmpty());
    // 3000 twips are 200 pixels; the 1-twip column is hidden.
    EXPECT_EQ(grid().columnWidth(1), 200);
    EXPECT_FALSE(grid().isColumnHidden(3));
    EXPECT_TRUE(grid().isColumnHidden(4));
    EXPECT_EQ(grid().columnOfField(u"item number"), 3);
    EXPECT_EQ(grid().columnOfField(u"Group"), -1);
}

TEST_F(GridTest, LayoutCallsInsertRemoveAndChangeColumnsByPosition)
{
    bind();
    grid().addColumn(1, {.caption = QStringLiteral("Notes")});
    grid().removeColumn(3);
    grid().setColumnCaption(0, QStringLiteral("Report Class"));
    grid().setColumnVisible(2, false);
    grid().setRowHeightTwips(450);

    QStringList captions;
    for (int position = 0; position < grid().columnCount(); ++position)
        captions << grid().model()->headerData(position, Qt::Horizontal).toString();
    EXPECT_THAT(captions, ElementsAre("Report Class", "Notes", "Description", "Item", "Mark"));
    EXPECT_EQ(cell(0, 1), QString()) << "an unbound column shows nothing";
    EXPECT_EQ(cell(2, 3), QStringLiteral("00012345"));
    EXPECT_TRUE(grid().isColumnHidden(2));
    EXPECT_EQ(grid().rowHeight(0), 30);
    EXPECT_THROW(grid().column(5), RuntimeError);
}

TEST_F(GridTest, AGridWithoutColumnsShowsEveryFieldOfTheRecordsetInItsOrder)
{
    db::Recordset classes = db.openRecordset(
        QStringLiteral("SELECT [Item Number], Name, Cost FROM [Report Classes] ORDER BY Name"),
        db::RecordsetType::Dynaset);
    grid().setRecordset(classes);
    letEventsRun();

    QStringList captions;
    for (int position = 0; position < grid().columnCount(); ++position)
        captions << grid().model()->headerData(position, Qt::Horizontal).toString();
    EXPECT_THAT(captions, ElementsAre("Item Number", "Name", "Cost"));
    // Every column reads its own field, the last as the first.
    EXPECT_THAT(column(0), ElementsAre("17", "3", "12345", "40"));
    EXPECT_THAT(column(1), ElementsAre("Bakery", "Dairy", "Meat", "Produce"));
    EXPECT_EQ(grid().model()->index(0, 2).data(Qt::EditRole).value<Value>(),
              Value(Currency::fromRaw(12345000)));
    for (int position = 0; position < grid().columnCount(); ++position)
        EXPECT_FALSE(grid().isColumnHidden(position)) << position;
}

TEST_F(GridTest, ClickingARowMovesTheRecordsetAndCodeMovesAreFollowed)
{
    for (db::RecordsetType type :
         {db::RecordsetType::Dynaset, db::RecordsetType::Snapshot, db::RecordsetType::Table}) {
        SCOPED_TRACE(static_cast<int>(type));
        db::Recordset classes = bind(type);
        QList<int> lastRows;
        const auto connection = QObject::connect(&grid(), &DataGrid::RowColChange, &grid(),
                                                 [&lastRows](int lastRow, int) { lastRows << lastRow; });

        clickCell(2, 1);
        EXPECT_EQ(classes.value(u"Name"), Value("Meat"));
        EXPECT_THAT(lastRows, ElementsAre(0));

        classes.moveLast();
        grid().followRecordset();
        EXPECT_EQ(grid().currentRow(), 3);
        EXPECT_EQ(grid().currentColumn(), 1);
        QObject::disconnect(connection);
    }
}

TEST_F(GridTest, ButtonHeaderAndDoubleClicksReachTheWindow)
{
    db::Recordset classes = bind();
    GridColumn mark = grid().column(4);
    mark.widthTwips = 600;
    mark.button = true;
    grid().setColumn(4, mark);
    QStringList clicks;
    QObject::connect(&grid(), &DataGrid::ButtonClick, &grid(), [&](int column) {
        clicks << QStringLiteral("ButtonClick %1 on ").arg(column) + classes.value(u"Name").toText();
    });
    QObject::connect(&grid(), &DataGrid::HeadClick, &grid(),
                     [&](int column) { clicks << QStringLiteral("HeadClick %1").arg(column); });
    QObject::connect(&grid(), &DataGrid::DblClick, &grid(), [&] { clicks << QStringLiteral("DblClick"); });

    const QRect markCell = grid().visualRect(grid().model()->index(2, 4));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {},
                      QPoint(markCell.right() - 2, markCell.center().y()));
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {},
                       grid().visualRect(grid().model()->index(3, 0)).center());
    QHeaderView& header = *grid().horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(1) + 5, 5));

    EXPECT_THAT(clicks, ElementsAre("ButtonClick 4 on Meat", "DblClick", "HeadClick 1"));
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(grid().currentColumn(), 0) << "a caption click selects no column";
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
        << "a double click opens no cell editor";
}

// The press comes first, with its button, keys and place, so that a window can read the Shift key
// before the button cell's click.
TEST_F(GridTest, MouseDownTellsTheButtonTheKeysAndThePlaceBeforeAButtonClick)
{
    bind();
    GridColumn mark = grid().column(4);
    mark.widthTwips = 600;
    mark.button = true;
    grid().setColumn(4, mark);
    QStringList events;
    QObject::connect(&grid(), &DataGrid::MouseDown, &grid(), [&](int button, int shift, int x, int y) {
        events << QStringLiteral("MouseDown %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
    });
    QObject::connect(&grid(), &DataGrid::ButtonClick, &grid(),
                     [&](int column) { events << QStringLiteral("ButtonClick %1").arg(column); });

    const QRect markCell = grid().visualRect(grid().model()->index(1, 4));
    const QPoint onButton(markCell.right() - 2, markCell.center().y());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, onButton);
    const QPoint onText = grid().visualRect(grid().model()->index(2, 1)).center();
    QTest::mouseClick(grid().viewport(), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, onText);

    EXPECT_THAT(
        events,
        ElementsAre(QStringLiteral("MouseDown 1 1 %1 %2").arg(onButton.x() * 15).arg(onButton.y() * 15),
                    "ButtonClick 4",
                    QStringLiteral("MouseDown 2 6 %1 %2").arg(onText.x() * 15).arg(onText.y() * 15)));
}

TEST_F(GridTest, TheWindowsValidatorCanKeepTheRow)
{
    db::Recordset classes = bind();
    std::vector<RecordAction> asked;
    bool allow = false;
    grid().setRecordValidator([&](RecordAction action) {
        asked.push_back(action);
        return allow;
    });

    clickCell(2, 0);
    pressKey(grid(), Qt::Key_Down);
    EXPECT_THROW(grid().setCurrentRow(3), db::DbError);
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(classes.value(u"Name"), Value("Bakery"));

    allow = true;
    pressKey(grid(), Qt::Key_Down);
    EXPECT_EQ(classes.value(u"Name"), Value("Dairy"));
    EXPECT_THAT(asked, ElementsAre(RecordAction::Bookmark, RecordAction::Bookmark, RecordAction::Bookmark,
                                   RecordAction::Bookmark));
}

TEST_F(GridTest, EditingACellWritesThroughTheRecordset)
{
    db::Recordset classes = bind();
    recordEvents();

    typeIntoCell(1, 1, QStringLiteral("Cheese only"));

    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Cheese only"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Cheese only"));
    EXPECT_FALSE(grid().hasPendingEdit());
    EXPECT_THAT(events, ElementsAre("RowColChange 0 0", "BeforeColUpdate 1 Milk and cheese -> Cheese only",
                                    "AfterColUpdate 1", "BeforeUpdate", "AfterUpdate"));
    EXPECT_THAT(ui.messages(), IsEmpty());
}

TEST_F(GridTest, LeavingAnEditedRowSavesIt)
{
    bind();
    typeIntoCell(1, 1, QStringLiteral("Goat milk"), Qt::Key_Tab);
    EXPECT_TRUE(grid().hasPendingEdit()) << "the row is saved when left, not when the cell is";
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Milk and cheese"));

    clickCell(3, 1);
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Goat milk"));
    EXPECT_EQ(grid().recordset().value(u"Name"), Value("Produce"));
}

// A number cell takes a plain number: digits, one point, a sign. Storing would read more ("1,5" as 15
// with the comma taken for a thousands mark, "$1,500" as 1500, "1e3" as 1000) and round 12.5 to 12 in a
// whole-number field: each would store another figure than the one typed, so each is refused.
TEST_F(GridTest, ATypedTextItsFieldCannotTakeIsRefusedByColumnAndStaysInTheCell)
{
    struct Case {
        int column;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {2, "2&3",
         "The Cost '2&3' is not a number.  Type a number, or press Esc to keep what the cell held."},
        {2, "1,5",
         "The Cost '1,5' is not a number.  Type a number, or press Esc to keep what the cell held."},
        {2, "$1,500",
         "The Cost '$1,500' is not a number.  Type a number, or press Esc to keep what the cell held."},
        {2, "1e3",
         "The Cost '1e3' is not a number.  Type a number, or press Esc to keep what the cell held."},
        {2, "1.2.5",
         "The Cost '1.2.5' is not a number.  Type a number, or press Esc to keep what the cell held."},
        {3, "1.2.5",
         "The Item '1.2.5' is not a whole number.  Type a whole number, or press Esc to keep what the cell "
         "held."},
        {3, "12.5",
         "The Item '12.5' is not a whole number.  Type a whole number, or press Esc to keep what the cell "
         "held."},
    };
    bind();
    recordEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clearCalls();
        errors.clear();
        ui.answerMessage(Answer::OK);
        typeIntoCell(1, c.column, QString::fromLatin1(c.typed));
        // The window hears the database's refusal; the grid names the column under a title.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].databaseError, db::dberr::ConversionError);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], (Message{.title = QStringLiteral("Entry Not Stored"),
                                             .text = QString::fromLatin1(c.text),
                                             .icon = Icon::Exclamation}));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell stays open";
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
        // Another row is not reached while the cell holds it, and nothing more is said.
        clickCell(3, 1);
        EXPECT_EQ(grid().currentRow(), 1);
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_FALSE(grid().hasPendingEdit());
        // Esc gives the cell back what it held.
        pressKey(*editor, Qt::Key_Escape);
        letEventsRun();
        EXPECT_EQ(cell(1, 2), QStringLiteral("$0.25"));
        EXPECT_EQ(cell(1, 3), QStringLiteral("00000003"));
        // The next case's click is a move to its cell: a click on the current cell opens it later.
        clickCell(1, 1);
    }
    // A character that shows nothing, pasted with the digits, is named in the words.
    ui.clearCalls();
    errors.clear();
    ui.answerMessage(Answer::OK);
    clickCell(1, 2);
    pressKey(grid(), Qt::Key_F2);
    pasteOver(*QApplication::focusWidget(), QStringLiteral("1\u007F5"));
    pressKey(*QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The Cost '1<control character>5' is not a number.  Type a "
                             "number, or press Esc to keep what the cell held."));
    pressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    letEventsRun();
    clickCell(1, 1);
    // A number goes in, signed or with blanks around it, and a whole number with no fraction.
    ui.clearCalls();
    typeIntoCell(1, 2, QStringLiteral("3.5"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("$3.50"));
    typeIntoCell(1, 2, QStringLiteral("-.25 "));
    EXPECT_EQ(cell(1, 2), QStringLiteral("-$0.25"));
    typeIntoCell(1, 2, QStringLiteral("\u00A04"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("$4.00"));
    typeIntoCell(1, 3, QStringLiteral("12.0"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("00000012"));
    EXPECT_EQ(ui.messages().size(), 0u);
}

TEST_F(GridTest, ADuplicateKeyShowsTheDatabasesMessageAndKeepsTheRowInEdit)
{
    bind();
    recordEvents();
    ui.answerMessage(Answer::OK);

    typeIntoCell(1, 0, QStringLiteral("Bakery"));

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].dataError, DataAccessError);
    EXPECT_EQ(errors[0].databaseError, db::dberr::DuplicateKey);
    EXPECT_EQ(errors[0].description, QStringLiteral("Data access error, ") + DuplicateText);
    EXPECT_EQ(errors[0].errorText, DuplicateText);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, DuplicateText);
    EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
    EXPECT_TRUE(grid().hasPendingEdit());
    EXPECT_EQ(cell(1, 0), QStringLiteral("Bakery")) << "the user's value stays to be corrected";

    // A refused save also keeps the grid on the row.
    ui.answerMessage(Answer::OK);
    clickCell(3, 0);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(errors.size(), 2u);

    pressKey(grid(), Qt::Key_Escape);
    EXPECT_FALSE(grid().hasPendingEdit());
    EXPECT_EQ(cell(1, 0), QStringLiteral("Dairy"));
    EXPECT_THAT(column(0), ElementsAre("Bakery", "Dairy", "Meat", "Produce"));
}

TEST_F(GridTest, AnErrorHandlerCanShowItsOwnMessageInstead)
{
    bind();
    recordEvents();
    suppressErrors = true;
    ui.answerMessage(Answer::OK);

    typeIntoCell(1, 0, QStringLiteral("Meat"));

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Data Entry Error"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("This report class name is already in use- try another."));
    EXPECT_TRUE(grid().hasPendingEdit());
}

TEST_F(GridTest, CodeThatMovesOffARefusedRowGetsTheDataAccessError)
{
    bind();
    recordEvents();
    suppressErrors = true;
    ui.answerMessage(Answer::OK);
    typeIntoCell(1, 0, QStringLiteral("Meat"));
    ui.clearCalls();

    try {
        grid().setCurrentRow(3);
        ADD_FAILURE() << "the move did not raise";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), DataAccessError);
        EXPECT_EQ(error.description(), QStringLiteral("Data access error, ") + DuplicateText);
    }
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(errors.size(), 1u) << "code handles its own errors; the Error event is the user's";
    EXPECT_THAT(ui.messages(), IsEmpty());
}

// Closing the window, by its frame's close button or by code, takes the cell being typed into its row
// and stores it; a row the database refuses keeps the window open with the typing, and says why once.
TEST_F(GridTest, ClosingTheWindowStoresTheCellBeingTypedOrStaysWithIt)
{
    for (const bool byCode : {false, true}) {
        SCOPED_TRACE(byCode ? "Unload" : "the close button");
        bind();
        typeIntoCell(1, 1, byCode ? QStringLiteral("Goat milk") : QStringLiteral("Cheese only"),
                     Qt::Key_unknown);
        EXPECT_TRUE(byCode ? window().Unload() : window().subWindow()->close());
        letEventsRun();
        EXPECT_FALSE(frmGridHost::isLoaded());
        EXPECT_EQ(savedDescription(QStringLiteral("Dairy")),
                  byCode ? QStringLiteral("Goat milk") : QStringLiteral("Cheese only"));
        window().Show();
    }
    EXPECT_THAT(ui.messages(), IsEmpty());

    bind();
    ui.answerMessage(Answer::OK);
    typeIntoCell(1, 0, QStringLiteral("Meat"), Qt::Key_unknown);
    EXPECT_FALSE(window().subWindow()->close());
    letEventsRun();
    ASSERT_TRUE(frmGridHost::isLoaded());
    EXPECT_EQ(grid().columnText(0), QStringLiteral("Meat"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, DuplicateText);
}

TEST_F(GridTest, TheNewRowAddsARecordAndDeleteRemovesOne)
{
    db::Recordset classes = bind();
    grid().setAllowAddNew(true);
    grid().setAllowDelete(true);
    const int newRow = grid().recordsetModel().recordRowCount();
    EXPECT_EQ(grid().model()->headerData(newRow, Qt::Vertical).toString(), QStringLiteral("*"));

    typeIntoCell(newRow, 0, QStringLiteral("Seafood"), Qt::Key_Tab);
    typeIntoCell(newRow, 1, QStringLiteral("Fish"));
    EXPECT_EQ(savedDescription(QStringLiteral("Seafood")), QStringLiteral("Fish"));
    EXPECT_THAT(column(0), ElementsAre("Bakery", "Dairy", "Meat", "Produce", "Seafood"));
    EXPECT_TRUE(grid().recordsetModel().isAddNewRow(newRow + 1));

    std::vector<bool> askedToDelete;
    QObject::connect(&grid(), &DataGrid::BeforeDelete, &grid(),
                     [&](bool&) { askedToDelete.push_back(true); });
    clickCell(1, 0);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(askedToDelete.size(), 1u);
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("<none>"));
    EXPECT_THAT(column(0), ElementsAre("Bakery", "Meat", "Produce", "Seafood"));
    EXPECT_EQ(classes.value(u"Name"), Value("Meat")) << "the next record takes the deleted one's place";
    EXPECT_EQ(grid().currentRow(), 1);
}

// Tab from a row's last cell that takes typing goes on to the next row's first, Shift+Tab from its first
// back to the previous row's last, in a cell or on the grid: what is typed next goes into the grid. A new
// row is stored first and the new row below it takes what is typed next; from the last row the focus
// goes on out of the grid.
TEST_F(GridTest, TabFromARowsLastCellGoesOnToTheNextRowAndANewRowIsStoredFirst)
{
    bind();
    grid().setAllowAddNew(true);
    const int newRow = grid().recordsetModel().recordRowCount();
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressKeyWhereFocused(Qt::Key_Tab, modifiers);
        letEventsRun();
    };

    // A new row typed cell by cell, Tab after each; the hidden last column is no stop.
    clickCell(newRow, 0);
    for (const char* typed : {"Seafood", "Fish", "3", "42"}) {
        typeWhereFocused(QString::fromLatin1(typed));
        tab();
    }
    EXPECT_EQ(savedDescription(QStringLiteral("Seafood")), QStringLiteral("Fish"));
    EXPECT_TRUE(grid().isOnAddNewRow());
    EXPECT_EQ(grid().currentRow(), newRow + 1);
    EXPECT_EQ(grid().currentColumn(), 0);
    EXPECT_TRUE(grid().isAncestorOf(QApplication::focusWidget()));
    typeWhereFocused(QStringLiteral("Grain"));
    const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Grain"));
    EXPECT_EQ(grid().currentRow(), newRow + 1);
    EXPECT_THAT(column(0), ::testing::IsSupersetOf({"Bakery", "Dairy", "Meat", "Produce", "Seafood"}))
        << "no stored row took the keys";
    pressKeyWhereFocused(Qt::Key_Escape);
    pressKeyWhereFocused(Qt::Key_Escape);
    letEventsRun();
    EXPECT_FALSE(grid().hasPendingEdit());

    // On the grid itself, no cell open: the same walk, both ways.
    clickCell(1, 3);
    tab();
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_EQ(grid().currentColumn(), 0);
    tab(Qt::ShiftModifier);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), 3);

    // The new row nothing was typed into is the last: Tab from its last cell goes on.
    clickCell(newRow + 1, 3);
    tab();
    EXPECT_EQ(window().txtOther, QApplication::focusWidget());
    EXPECT_THAT(ui.messages(), IsEmpty());
}

// The window hears of an added record once it is stored, and of the row after a deleted one once the
// recordset stands on it.
TEST_F(GridTest, AddingAndDeletingTellTheWindowOnceTheRecordsetIsThere)
{
    db::Recordset classes = bind();
    grid().setAllowAddNew(true);
    grid().setAllowDelete(true);
    QStringList told;
    QObject::connect(&grid(), &DataGrid::AfterInsert, &grid(),
                     [&] { told << QStringLiteral("AfterInsert"); });
    QObject::connect(&grid(), &DataGrid::RowColChange, &grid(), [&](int, int) {
        told << QStringLiteral("RowColChange %1 ").arg(grid().currentRow()) + classes.value(u"Name").toText();
    });

    const int newRow = grid().recordsetModel().recordRowCount();
    clickCell(1, 1);
    grid().setColumnValue(1, Value("Cheese"));
    clickCell(newRow, 0);
    grid().setColumnValue(0, Value("Seafood"));
    clickCell(0, 0);
    EXPECT_THAT(told, ElementsAre("RowColChange 1 Dairy", "RowColChange 4 Dairy", "AfterInsert",
                                  "RowColChange 0 Bakery"))
        << "the change of Dairy added nothing";
    EXPECT_EQ(savedDescription(QStringLiteral("Seafood")), QString());

    clickCell(1, 0);
    told.clear();
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_THAT(told, ElementsAre("RowColChange 1 Meat"));
}

// A record selector chooses its row whole, as a move of the user's; a click anywhere is the window's.
TEST_F(GridTest, ARecordSelectorChoosesTheWholeRow)
{
    db::Recordset classes = bind();
    int clicks = 0;
    QObject::connect(&grid(), &DataGrid::Click, &grid(), [&] { ++clicks; });
    bool allow = true;
    grid().setRecordValidator([&](RecordAction) { return allow; });
    QHeaderView& selectors = *grid().verticalHeader();
    selectors.setFixedWidth(13);
    letEventsRun();
    const auto clickSelector = [&](int row) {
        // The middle of the selector: its edges are the grips between rows.
        QTest::mouseClick(selectors.viewport(), Qt::LeftButton, {},
                          QPoint(selectors.width() / 2,
                                 selectors.sectionViewportPosition(row) + selectors.sectionSize(row) / 2));
    };

    clickSelector(2);
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_EQ(classes.value(u"Name"), Value("Meat"));
    EXPECT_EQ(grid().selectedRowCount(), 1);
    clickCell(3, 1);
    EXPECT_EQ(grid().selectedRowCount(), 0);
    EXPECT_EQ(clicks, 2);

    allow = false;
    clickSelector(0);
    EXPECT_EQ(grid().currentRow(), 3) << "the window kept the row";
    EXPECT_EQ(grid().selectedRowCount(), 0);
}

// A refused move by the keys leaves the cursor in the cell where the window put it; a key handler can
// read what is being typed before it decides.
TEST_F(GridTest, TheWindowChoosesTheCellOfARefusedMoveAndReadsTheCellBeingTyped)
{
    bind();
    clickCell(1, 2);
    grid().setRecordValidator([this](RecordAction) {
        grid().setCurrentColumn(1);
        return false;
    });
    pressKey(grid(), Qt::Key_Down);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), 1);

    grid().setRecordValidator({});
    QStringList seen;
    onKeyDown(&grid(), [&](int& keyCode, int) {
        if (keyCode != vbKeyReturn)
            return;
        keyCode = 0;
        grid().commitEditedCell();
        seen << grid().columnValue(1).toText();
    });
    typeIntoCell(2, 1, QStringLiteral("Lamb"));
    EXPECT_THAT(seen, ElementsAre("Lamb"));
    EXPECT_TRUE(grid().hasPendingEdit()) << "the row is in edit, not saved";
}

// A list cell shows the text of its stored value and is edited by choosing from its list; a value the
// list lacks shows as stored and survives opening the list and leaving it.
TEST_F(GridTest, AListCellShowsItsEntriesTextsAndStoresTheChosenValue)
{
    bind();
    GridColumn mark = grid().column(4);
    mark.widthTwips = 1200;
    mark.valueItems = {{QStringLiteral("M"), QStringLiteral("Marked")},
                       {QStringLiteral("N"), QStringLiteral("Not")}};
    grid().setColumn(4, mark);
    grid().setRecordset(grid().recordset());
    EXPECT_THAT(column(4), ElementsAre("Marked", "Not", "Marked", "Not"));

    clickCell(0, 4);
    pressKey(grid(), Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << "a list cell is edited in a drop-down list";
    EXPECT_EQ(list->currentText(), QStringLiteral("Marked"));
    list->setCurrentIndex(1);
    pressKey(*list, Qt::Key_Return);
    clickCell(2, 1);
    db::Recordset bakery =
        db.openRecordset(QStringLiteral("SELECT [Mark Status] FROM [Report Classes] WHERE [Name] = 'Bakery'"),
                         db::RecordsetType::Snapshot);
    EXPECT_EQ(bakery.value(0), Value("N"));

    db.execute(QStringLiteral("UPDATE [Report Classes] SET [Mark Status] = 'X' WHERE [Name] = 'Dairy'"));
    grid().refresh();
    EXPECT_EQ(cell(1, 4), QStringLiteral("X"));
    clickCell(1, 4);
    pressKey(grid(), Qt::Key_F2);
    ASSERT_NE(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);
    pressKey(*QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid().hasPendingEdit()) << "leaving the list unchosen changes nothing";
}

// The settings of the program's lookup grids: Enter moves right and the row is saved when left, typing
// overwrites, and a column's length limits what is typed where the field would allow more.
TEST_F(GridTest, EnterCanMoveRightAndTypingCanOverwriteWithinAColumnsLength)
{
    bind();
    GridColumn description = grid().column(1);
    description.maxLength = 6;
    grid().setColumn(1, description);
    grid().setEnterMovesToNextCell(true);
    grid().setTypingOverwrites(true);

    typeIntoCell(1, 1, QStringLiteral("Cheese and milk"));
    EXPECT_EQ(grid().currentColumn(), 2) << "Enter moved to the next cell";
    EXPECT_TRUE(grid().hasPendingEdit()) << "the row is saved when it is left";
    EXPECT_EQ(cell(1, 1), QStringLiteral("Cheese"));
    pressKey(grid(), Qt::Key_Tab);
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(grid().currentColumn(), 3) << "the hidden last column is not a stop";
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(grid().currentColumn(), 3);
    EXPECT_TRUE(grid().hasFocus());
    pressKey(grid(), Qt::Key_Tab);
    EXPECT_EQ(grid().currentRow(), 2) << "Tab in the row's last cell goes on to the next row";
    EXPECT_EQ(grid().currentColumn(), 0);
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Cheese"))
        << "the row left is stored";

    clickCell(2, 1);
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Cheese"));
    clickCell(1, 1);
    pressKey(grid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(1);
    typeText(*editor, QStringLiteral("ro"));
    EXPECT_EQ(editor->text(), QStringLiteral("Croese"));
}

TEST_F(GridTest, RequeryShowsNewRows)
{
    db::Recordset classes = bind();
    addClass("Beverages", "Drinks", 3, 5, "N");
    EXPECT_THAT(column(0), ElementsAre("Bakery", "Dairy", "Meat", "Produce"));

    classes.requery();
    grid().refresh();
    EXPECT_THAT(column(0), ElementsAre("Bakery", "Beverages", "Dairy", "Meat", "Produce"));
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_TRUE(grid().isColumnHidden(4)) << "the layout survives the new rows";
    EXPECT_EQ(grid().columnWidth(1), 200);
}

// A width set in twips for a smaller font never cuts its heading; a wider one is kept.
TEST_F(GridTest, AColumnIsNeverNarrowerThanItsHeading)
{
    bind();
    grid().setColumnWidthTwips(2, 150);
    grid().setColumnWidthTwips(3, 4500);
    letEventsRun();
    QHeaderView& headings = *grid().horizontalHeader();
    EXPECT_GE(grid().columnWidth(2), headings.sectionSizeHint(2));
    EXPECT_GT(grid().columnWidth(2), 10);
    EXPECT_EQ(grid().columnWidth(3), 300);
}

// Where the grid has room a column shows its rows whole: a name longer than the set width is not cut
// while the grid stands half empty, or when it scrolls sideways anyway; a width the user dragged stays.
TEST_F(GridTest, ColumnsWidenToTheirContentWhereTheGridHasRoom)
{
    const QString longText = QStringLiteral("Grilled Chicken Breast, lemon and herbs");
    addClass("Grill", longText.toUtf8().constData(), 2, 9, "N");
    bind();
    letEventsRun();
    const int textWidth = grid().fontMetrics().horizontalAdvance(longText);
    EXPECT_GT(textWidth, 200) << "the text is longer than the column's set width";
    EXPECT_GE(grid().columnWidth(1), textWidth) << "the description shows whole";
    int used = 0;
    for (int column = 0; column < grid().columnCount(); ++column)
        used += grid().isColumnHidden(column) ? 0 : grid().columnWidth(column);
    EXPECT_LE(used, grid().viewport()->width()) << "the widening stays inside the grid";

    grid().setColumnWidthTwips(3, 9000);
    letEventsRun();
    EXPECT_GE(grid().columnWidth(1), std::min(textWidth, grid().viewport()->width()))
        << "the grid scrolls sideways anyway: the description shows whole";

    grid().setColumnWidthTwips(3, 1440);
    letEventsRun();
    grid().horizontalHeader()->resizeSection(1, 120);
    letEventsRun();
    EXPECT_EQ(grid().columnWidth(1), 120) << "the user's width";
    grid().resize(grid().width() + 40, grid().height());
    letEventsRun();
    EXPECT_EQ(grid().columnWidth(1), 120) << "the user's width after a resize";
}

// The width the windows ask for to show the columns whole follows the same rules: a long name counts
// whole, a width the user dragged counts as dragged.
TEST_F(GridTest, WholeColumnsWidthCountsContentExceptWhereTheUserSizedAColumn)
{
    const QString longText = QStringLiteral("Grilled Chicken Breast, lemon and herbs");
    addClass("Grill", longText.toUtf8().constData(), 2, 9, "N");
    bind();
    letEventsRun();
    const auto othersWidth = [this] {
        int width = 0;
        for (int column = 0; column < grid().columnCount(); ++column)
            if (column != 1 && !grid().isColumnHidden(column))
                width += grid().columnWidth(column);
        return width;
    };
    const int textWidth = grid().fontMetrics().horizontalAdvance(longText);
    EXPECT_GE(grid().wholeColumnsWidth(), othersWidth() + textWidth) << "the description counts whole";

    grid().horizontalHeader()->resizeSection(1, 120);
    letEventsRun();
    EXPECT_EQ(grid().wholeColumnsWidth(), othersWidth() + 120) << "the user's width";
}

// Only the rows on screen are measured, whatever the rows below hold: a long name far down widens its
// column once it is on screen, and a longer text typed into a row widens it at once.
TEST_F(GridTest, ColumnsAreMeasuredByTheRowsOnScreenOnly)
{
    const QString longText = QStringLiteral("Grilled Chicken Breast, lemon and herbs");
    db::Transaction transaction(db);
    for (int i = 0; i < 400; ++i)
        addClass(qPrintable(QStringLiteral("Class %1").arg(i, 3, 10, QLatin1Char('0'))),
                 i == 399 ? longText.toUtf8().constData() : "Short", 1, i, "N");
    transaction.commit();
    std::set<int> read;
    grid().setFetchRowStyle([&read](const GridRow& row) {
        read.insert(row.row());
        return QString();
    });
    bind();
    const int textWidth = grid().fontMetrics().horizontalAdvance(longText);
    const int wholeAtTop = grid().wholeColumnsWidth();
    EXPECT_LT(grid().columnWidth(1), textWidth) << "the long name is far below the screen";
    EXPECT_LT(read.size(), 100u) << "only the rows on screen were read to be measured";

    // Made higher, the grid shows other rows.
    grid().setCurrentCell(403, 1);
    grid().resize(grid().width(), grid().height() + 60);
    letEventsRun();
    EXPECT_GE(grid().columnWidth(1), textWidth) << "on screen, the long name shows whole";
    EXPECT_GT(grid().wholeColumnsWidth(), wholeAtTop);
    EXPECT_LT(read.size(), 200u);

    grid().setCurrentCell(0, 1);
    grid().resize(grid().width(), grid().height() - 60);
    letEventsRun();
    EXPECT_EQ(grid().wholeColumnsWidth(), wholeAtTop) << "back at the top, the short rows are measured";
    typeIntoCell(2, 1, longText);
    letEventsRun();
    EXPECT_EQ(savedDescription(QStringLiteral("Class 001")), longText);
    EXPECT_GE(grid().columnWidth(1), textWidth) << "the typed name shows whole";
    EXPECT_GT(grid().wholeColumnsWidth(), wholeAtTop);
}

// Scrolled, the grid measures the rows that came on screen, once the scrolling is handled: a long name
// scrolled into view widens its column, scrolled away again the short rows are measured.
TEST_F(GridTest, ColumnsAreMeasuredAgainByTheRowsScrolledOnScreen)
{
    const QString longText = QStringLiteral("Grilled Chicken Breast, lemon and herbs");
    db::Transaction transaction(db);
    for (int i = 0; i < 400; ++i)
        addClass(qPrintable(QStringLiteral("Class %1").arg(i, 3, 10, QLatin1Char('0'))),
                 i == 399 ? longText.toUtf8().constData() : "Short", 1, i, "N");
    transaction.commit();
    std::set<int> read;
    grid().setFetchRowStyle([&read](const GridRow& row) {
        read.insert(row.row());
        return QString();
    });
    bind();
    const int textWidth = grid().fontMetrics().horizontalAdvance(longText);
    const int wholeAtTop = grid().wholeColumnsWidth();
    ASSERT_LT(grid().columnWidth(1), textWidth) << "the long name is far below the screen";

    struct Step {
        const char* how;
        std::function<void()> scroll;
        bool longNameOnScreen;
    };
    QScrollBar& down = *grid().verticalScrollBar();
    const Step steps[] = {
        {"the scroll bar dragged to the end", [&] { down.setValue(down.maximum()); }, true},
        {"back to the top a step at a time",
         [&] {
             while (down.value() > 0)
                 down.triggerAction(QAbstractSlider::SliderPageStepSub);
         },
         false},
        {"the row shown by the view", [&] { grid().scrollTo(grid().model()->index(400, 1)); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        read.clear();
        step.scroll();
        letEventsRun();
        if (step.longNameOnScreen) {
            EXPECT_GE(grid().columnWidth(1), textWidth) << "on screen, the long name shows whole";
            EXPECT_GT(grid().wholeColumnsWidth(), wholeAtTop);
        } else {
            EXPECT_LT(grid().columnWidth(1), textWidth);
            EXPECT_EQ(grid().wholeColumnsWidth(), wholeAtTop) << "back at the top, the short rows count";
        }
        EXPECT_LT(read.size(), 100u) << "only the rows on screen were read to be measured";
    }
}

TEST_F(GridTest, RowStylesComeFromTheWindowsChooserForDrawnRowsOnly)
{
    db::Transaction transaction(db);
    for (int i = 0; i < 400; ++i)
        addClass(qPrintable(QStringLiteral("Class %1").arg(i, 3, 10, QLatin1Char('0'))), "", 1, i,
                 i % 2 ? "M" : "N");
    transaction.commit();
    bind();
    std::set<int> asked;
    grid().setRowStyle(QStringLiteral("SelectedRow"), {.foreground = Qt::darkBlue, .bold = true});
    grid().setRowStyle(QStringLiteral("UnselectedRow"), {});
    grid().setFetchRowStyle([&asked](const GridRow& row) {
        asked.insert(row.row());
        return row.value(u"Mark Status") == Value("M") ? QStringLiteral("SelectedRow")
                                                       : QStringLiteral("UnselectedRow");
    });
    grid().viewport()->grab();

    EXPECT_TRUE(asked.contains(0));
    EXPECT_LT(asked.size(), 100u) << "only the rows on screen are styled";
    QAbstractItemModel& model = *grid().model();
    // Row 0 "Bakery" and row 1 "Class 000" (even, unmarked).
    EXPECT_TRUE(model.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkBlue));
    EXPECT_FALSE(model.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.index(1, 1).data(Qt::ForegroundRole).isValid());
}

TEST_F(GridTest, KeyHandlersSeeTheKeysTypedIntoACell)
{
    bind();
    onKeyPress(&grid(), [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); });
    typeIntoCell(2, 1, QStringLiteral("lamb"));
    EXPECT_EQ(savedDescription(QStringLiteral("Meat")), QStringLiteral("LAMB"));
}

// As the program's windows do: Enter in a cell moves to the next row's first column by code.
TEST_F(GridTest, KeyDownCanMoveOnByCodeFromACellBeingTyped)
{
    bind();
    QList<int> keysDown;
    onKeyDown(&grid(), [this, &keysDown](int& keyCode, int) {
        keysDown << keyCode;
        if (keyCode == vbKeyReturn) {
            keyCode = 0;
            grid().setCurrentCell(grid().currentRow() + 1, 0);
        }
    });

    typeIntoCell(1, 1, QStringLiteral("Soft cheese"));
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Soft cheese"));
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_EQ(grid().currentColumn(), 0);

    keysDown.clear();
    typeIntoCell(3, 1, QStringLiteral("Vegetables"), Qt::Key_Up);
    EXPECT_EQ(savedDescription(QStringLiteral("Produce")), QStringLiteral("Vegetables"));
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_EQ(keysDown.count(vbKeyUp), 1) << "a key typed in a cell reaches KeyDown once";
}

TEST_F(GridTest, FocusEventsCountTheCellEditorAsTheGrid)
{
    bind();
    window().txtOther->setFocus();
    QStringList focus;
    QObject::connect(&grid(), &DataGrid::GotFocus, &grid(), [&] { focus << QStringLiteral("GotFocus"); });
    QObject::connect(&grid(), &DataGrid::LostFocus, &grid(), [&] { focus << QStringLiteral("LostFocus"); });

    typeIntoCell(1, 1, QStringLiteral("Cream"));
    window().txtOther->setFocus();
    EXPECT_THAT(focus, ElementsAre("GotFocus", "LostFocus"));
}

// An entry refused with a message box (the box closes before the cell does) leaves the keyboard with
// the grid when the main window is active again, not with the window's first control.
TEST_F(GridTest, ACellClosedWhileAMessageBoxHasTheKeyboardGivesTheFocusBackToTheGrid)
{
    bind();
    QWidget::setTabOrder(window().txtOther, &grid());
    QObject::connect(&grid(), &DataGrid::BeforeColUpdate, &grid(), [this](int, const Value&, bool& cancel) {
        messageBoxComesAndGoes();
        cancel = true;
    });
    typeIntoCell(1, 1, QStringLiteral("Cream"));
    letEventsRun();
    mainWindowBack();
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    EXPECT_EQ(workspace().activeForm(), &window());
    EXPECT_EQ(cell(1, 1), QStringLiteral("Milk and cheese"));
}

// "Cream" typed into a cell, then the keyboard gone for a while (a message box, as another program takes it
// too) and back: the cell is open with the text and the caret where they were, and the keys typed next go on.
// The grid was neither left nor entered meanwhile, so that a window taking the cell's text as its grid is
// left keeps the cell open.
TEST_F(GridTest, TheKeyboardGoneForAWhileLeavesTheCellOpenWithItsTyping)
{
    bind();
    QStringList focus;
    const QObject watching;
    recordFocusTakingTheCell(focus, watching);
    typeIntoCell(1, 1, QStringLiteral("Cream"), Qt::Key_unknown);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setCursorPosition(2);
    focus.clear();
    messageBoxComesAndGoes();
    mainWindowBack();
    EXPECT_THAT(focus, IsEmpty());
    ASSERT_TRUE(grid().hasOpenCell());
    EXPECT_EQ(QApplication::focusWidget(), editor.data());
    EXPECT_EQ(editor->text(), QStringLiteral("Cream"));
    EXPECT_EQ(editor->cursorPosition(), 2);
    typeWhereFocused(QStringLiteral("y"));
    pressKey(*editor, Qt::Key_Return);
    EXPECT_EQ(savedDescription(QStringLiteral("Dairy")), QStringLiteral("Cryeam"));
}

// The roads out of the window and back while "Cream" is typed into a cell: another window of the program
// clicked, then the window's title bar (the window's first control being a box), also where the window stores
// the row as it is left and where the cell is a new row's; the window minimized, another window clicked, the
// window shown again by its frame. Back in the window the user is in the cell, with what was typed and the
// caret after it, whatever control the frame gave the focus to: "y" typed next goes on.
TEST_F(GridTest, BackInTheWindowTheUserIsInTheCellLeftWithIt)
{
    bind();
    grid().setAllowAddNew(true);
    QWidget::setTabOrder(window().txtOther, &grid());
    frmBeside& other = frmBeside::instance();
    other.Show();
    letEventsRun();
    QMdiSubWindow& frame = *window().subWindow();
    // Each road on a row of its own: a click on the current cell would open it only after a while.
    struct Road {
        const char* name;
        bool storesRowWhenLeft;
        bool minimized;
        int row; // -1: the new row
        int column;
        const char* stored; // SQL answering what the row holds
    };
    const Road roads[] = {
        {"another window", false, false, 1, 1,
         "SELECT Description FROM [Report Classes] WHERE Name = 'Dairy'"},
        {"another window, the row stored", true, false, 2, 1,
         "SELECT Description FROM [Report Classes] WHERE Name = 'Meat'"},
        {"another window, a new row stored", true, false, -1, 0,
         "SELECT Name FROM [Report Classes] WHERE Name Like 'Cream*'"},
        {"minimized, another window", false, true, 3, 1,
         "SELECT Description FROM [Report Classes] WHERE Name = 'Produce'"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        window().storesRowWhenLeft = road.storesRowWhenLeft;
        window().Show();
        letEventsRun();
        const int row = road.row >= 0 ? road.row : grid().recordsetModel().recordRowCount();
        typeIntoCell(row, road.column, QStringLiteral("Cream"), Qt::Key_unknown);
        if (road.minimized) {
            clickFrame(frame, QStyle::SC_TitleBarMinButton);
            ASSERT_TRUE(frame.isMinimized());
        }
        QTest::mouseClick(other.txtBeside, Qt::LeftButton);
        letEventsRun();
        ASSERT_EQ(workspace().activeForm(), &other);
        clickFrame(frame, road.minimized ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarLabel);
        ASSERT_EQ(workspace().activeForm(), &window());
        ASSERT_TRUE(grid().hasOpenCell()) << "the user is not in the cell";
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("Cream"));
        EXPECT_EQ(editor->cursorPosition(), 5);
        EXPECT_FALSE(editor->hasSelectedText());
        typeWhereFocused(QStringLiteral("y"));
        pressKey(*editor, Qt::Key_Return);
        db::Recordset stored =
            db.openRecordset(QString::fromLatin1(road.stored), db::RecordsetType::Snapshot);
        EXPECT_EQ(stored.value(0).orIfNull(Value("")).toText(), QStringLiteral("Creamy"));
        EXPECT_EQ(window().txtOther->text(), QString());
    }
}

// A click on the window's frame while a cell is typed (its maximize, restore and minimize buttons, its title
// bar) moves no focus of the grid's: it is neither left nor entered, so that a window taking the cell's text
// as its grid is left keeps the cell open, and "y" typed next goes on from "Cream".
TEST_F(GridTest, AClickOnTheWindowsFrameNeitherLeavesNorEntersTheGrid)
{
    bind();
    QStringList focus;
    const QObject watching;
    recordFocusTakingTheCell(focus, watching);
    QMdiSubWindow& frame = *window().subWindow();
    // Each road on a row of its own: a click on the current cell would open it only after a while.
    struct Road {
        const char* name;
        Qt::WindowState first;
        QStyle::SubControl part;
        int row;
        const char* className;
    };
    const Road roads[] = {
        {"maximize", Qt::WindowNoState, QStyle::SC_TitleBarMaxButton, 1, "Dairy"},
        {"restore", Qt::WindowMaximized, QStyle::SC_TitleBarNormalButton, 2, "Meat"},
        {"minimize and show", Qt::WindowNoState, QStyle::SC_TitleBarMinButton, 3, "Produce"},
        {"title bar", Qt::WindowNoState, QStyle::SC_TitleBarLabel, 0, "Bakery"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.first == Qt::WindowMaximized)
            frame.showMaximized();
        letEventsRun();
        typeIntoCell(road.row, 1, QStringLiteral("Cream"), Qt::Key_unknown);
        focus.clear();
        clickFrame(frame, road.part);
        if (road.part == QStyle::SC_TitleBarMinButton) {
            ASSERT_TRUE(frame.isMinimized());
            clickFrame(frame, QStyle::SC_TitleBarNormalButton);
        }
        EXPECT_THAT(focus, IsEmpty());
        ASSERT_TRUE(grid().hasOpenCell()) << "the cell was closed";
        typeWhereFocused(QStringLiteral("y"));
        pressKey(*QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(savedDescription(QString::fromLatin1(road.className)), QStringLiteral("Creamy"));
        frame.showNormal();
    }
}

} // namespace
} // namespace vesk::ui::testing
