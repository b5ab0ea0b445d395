/*
 * Runs a DataControl against a real database file in a temporary directory and checks where it
 * stands, what its bound controls show and what reaches the table. The database, the record source
 * and the bindings are set first; refresh() then opens the rows and fills the controls. From there
 * a test types into controls and moves, finds or stores, which writes the changed fields unless
 * the validator callback refuses. The binding tests read results back through a separate snapshot,
 * so they see stored data rather than text still waiting in a control.
 */
#include "platform/ui/DataControl.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RecordBinding.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace vesk;
using namespace vesk::ui;

TEST(DataControl, OpensItsSourceAndAsksBeforeLeavingARecord)
{
    QTemporaryDir dir;
    db::Database database = db::Database::create(dir.filePath(QStringLiteral("t.mdb")));
    db::FieldDef name;
    name.name = QStringLiteral("Name");
    name.size = 20;
    database.createTable({QStringLiteral("Things"), {name}, {}, {}});
    for (const char* thing : {"Apple", "Basil", "Cumin"})
        database.execute(
            QStringLiteral("INSERT INTO Things (Name) VALUES ('%1')").arg(QString::fromLatin1(thing)));

    DataControl control;
    DataGrid grid;
    // The grid is bound before any rows are open, so the three rows it shows later must have come
    // from refresh().
    control.bindGrid(&grid);
    control.setDatabase(database);
    control.setRecordSource(QStringLiteral("SELECT * FROM Things ORDER BY Name"));
    int repositions = 0;
    // Connected before refresh(), because opening the source already counts as the first
    // Reposition.
    QObject::connect(&control, &DataControl::Reposition, [&] { ++repositions; });
    control.refresh();
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Apple"));
    EXPECT_EQ(grid.displayedRowCount(), 3);

    EXPECT_TRUE(control.moveLast());
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Cumin"));
    EXPECT_TRUE(control.moveNext()); // stays on the last record
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Cumin"));
    // Grid rows count from 0, so Cumin, the third of three, is row 2.
    EXPECT_EQ(grid.currentRow(), 2);

    std::vector<RecordAction> asked;
    // Returning false refuses the action; recording it first shows which action the control asked
    // about.
    control.setValidator([&](RecordAction action) {
        asked.push_back(action);
        return false;
    });
    EXPECT_FALSE(control.moveFirst());
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Cumin"));
    EXPECT_EQ(asked, std::vector<RecordAction>{RecordAction::MoveFirst});
    // One from refresh() and two from the accepted moves, including the moveNext() that stayed on
    // Cumin; the refused moveFirst() adds none.
    EXPECT_EQ(repositions, 3);
}

} // namespace

namespace {

using namespace vesk;
using namespace vesk::ui;

// Items with a name, a cost and an active flag, bound to a text box, a check box and a label.
class RecordBindingTest : public testing::Test {
protected:
    // Googletest builds a new fixture for each test, so every test starts on Apple in a fresh file
    // with both rows as inserted here.
    void SetUp() override
    {
        database = db::Database::create(dir.filePath(QStringLiteral("t.mdb")));
        auto field = [](const char* name, db::FieldType type, int size = 0) {
            db::FieldDef def;
            def.name = QString::fromLatin1(name);
            def.type = type;
            def.size = size;
            return def;
        };
        db::FieldDef name = field("Name", db::FieldType::Text, 20);
        // These two rules make the database refuse an emptied name, which the test of a failed
        // store relies on.
        name.required = true;
        name.allowZeroLength = false;
        database.createTable(
            {QStringLiteral("Things"),
             {name, field("Cost", db::FieldType::Currency), field("Active", db::FieldType::Boolean),
              field("Note", db::FieldType::Text, 20)},
             {},
             {}});
        // No column list is given, so the values must follow the field order above: Name, Cost,
        // Active, Note.
        database.execute(QStringLiteral("INSERT INTO Things VALUES ('Apple', 1.5, True, 'red')"));
        database.execute(QStringLiteral("INSERT INTO Things VALUES ('Basil', 2, False, Null)"));
        control.setDatabase(database);
        control.setRecordSource(QStringLiteral("SELECT * FROM Things ORDER BY Name"));
        control.bind(&txtName, QStringLiteral("Name"));
        control.bind(&txtCost, QStringLiteral("Cost"));
        control.bind(&chkActive, QStringLiteral("Active"));
        control.bind(&lblNote, QStringLiteral("Note"));
        control.refresh();
    }

    // Reads one field as text from the table itself. "(none)" means no row has that name, which
    // keeps a missing row apart from a Null field, whose text is empty. The name goes between
    // quotes in the SQL, so it must contain no apostrophe.
    QString stored(const char* name, const char* field)
    {
        db::Recordset rs = database.openRecordset(
            QStringLiteral("SELECT * FROM Things WHERE Name = '%1'").arg(QString::fromLatin1(name)),
            db::RecordsetType::Snapshot);
        return rs.eof() ? QStringLiteral("(none)") : boundText(rs.value(QString::fromLatin1(field)));
    }

    // Members are destroyed in reverse order, so the directory, declared first, is removed only
    // after the database in it is gone.
    QTemporaryDir dir;
    db::Database database;
    DataControl control;
    TextBox txtName;
    TextBox txtCost;
    QCheckBox chkActive;
    QLabel lblNote;
};

TEST_F(RecordBindingTest, ControlsShowTheCurrentRecordAndMarkWhatChanges)
{
    EXPECT_EQ(txtName.text(), QStringLiteral("Apple"));
    EXPECT_EQ(txtCost.text(), QStringLiteral("1.5"));
    EXPECT_TRUE(chkActive.isChecked());
    EXPECT_EQ(lblNote.text(), QStringLiteral("red"));
    EXPECT_FALSE(control.anyDataChanged());

    // Only the edited control is marked: the cost goes from 1.5 to 1.75 while the name stays
    // unmarked.
    txtCost.setText(QStringLiteral("1.75"));
    EXPECT_TRUE(control.dataChanged(&txtCost));
    EXPECT_FALSE(control.dataChanged(&txtName));
    // Moving stores the change, and the next record shows with no marks.
    EXPECT_TRUE(control.moveNext());
    EXPECT_EQ(stored("Apple", "Cost"), QStringLiteral("1.75"));
    EXPECT_EQ(txtName.text(), QStringLiteral("Basil"));
    EXPECT_FALSE(chkActive.isChecked());
    // Basil's Note is Null, which a label shows as empty text; Apple's "red" must not linger.
    EXPECT_EQ(lblNote.text(), QString());
    EXPECT_FALSE(control.anyDataChanged());

    // An emptied number is Null, an emptied text a zero-length text.
    txtCost.clear();
    chkActive.setChecked(true);
    // A find leaves the record as a move does, so both edits to Basil are stored before Apple is
    // shown.
    EXPECT_TRUE(control.findFirst(QStringLiteral("Name = 'Apple'")));
    EXPECT_EQ(stored("Basil", "Cost"), QString());
    EXPECT_EQ(stored("Basil", "Active"), QStringLiteral("True"));
    txtName.clear();
    // A refusal by the database is thrown, unlike a refusal by the validator, which returns false.
    EXPECT_THROW(control.moveLast(), RuntimeError) << "a name the table requires";
    // The record stays, with what the user typed, to be corrected.
    EXPECT_TRUE(control.dataChanged(&txtName));
    EXPECT_EQ(stored("Apple", "Name"), QStringLiteral("Apple"));
    txtName.setText(QStringLiteral("Avocado"));
    EXPECT_TRUE(control.moveLast());
    // The same row was renamed, so it still carries the 1.75 stored earlier.
    EXPECT_EQ(stored("Avocado", "Cost"), QStringLiteral("1.75"));
}

TEST_F(RecordBindingTest, ValidateKeepsTheRecordWithTheUsersTyping)
{
    std::vector<RecordAction> asked;
    // Captured by reference, so setting it to true later changes the validator's answer without
    // installing a new one.
    bool allow = false;
    control.setValidator([&](RecordAction action) {
        asked.push_back(action);
        return allow;
    });
    txtCost.setText(QStringLiteral("9"));
    EXPECT_FALSE(control.moveNext());
    EXPECT_FALSE(control.findFirst(QStringLiteral("Name = 'Basil'")));
    EXPECT_FALSE(control.storeRecord());
    // Each way of leaving or storing asks once and names its own action; the refused attempts
    // before it do not silence the next.
    EXPECT_EQ(asked,
              (std::vector<RecordAction>{RecordAction::MoveNext, RecordAction::Find, RecordAction::Update}));
    EXPECT_EQ(txtName.text(), QStringLiteral("Apple"));
    EXPECT_EQ(txtCost.text(), QStringLiteral("9"));
    EXPECT_TRUE(control.dataChanged(&txtCost));
    EXPECT_EQ(stored("Apple", "Cost"), QStringLiteral("1.5"));

    allow = true;
    // Stores without moving: the record stays current and its marks are cleared.
    EXPECT_TRUE(control.storeRecord());
    EXPECT_EQ(stored("Apple", "Cost"), QStringLiteral("9"));
    EXPECT_FALSE(control.anyDataChanged());
}

TEST_F(RecordBindingTest, TheWindowsOwnEditOfTheRowKeepsTheUsersTyping)
{
    txtName.setText(QStringLiteral("Apricot"));
    db::Recordset& row = control.recordset();
    // The edit is opened on the control's own recordset, so storeRecord() has to add the typed
    // name to an edit already under way. One update then carries both Note from code and Name from
    // the text box.
    row.edit();
    row.setValue(u"Note", Value(QStringLiteral("orange")));
    EXPECT_TRUE(control.storeRecord());
    // The label bound to Note was never changed by the user, so its old "red" must not overwrite
    // "orange".
    EXPECT_EQ(stored("Apricot", "Note"), QStringLiteral("orange"));
    EXPECT_EQ(txtName.text(), QStringLiteral("Apricot"));

    // UpdateControls shows the record again and drops what was typed.
    txtCost.setText(QStringLiteral("7"));
    control.UpdateControls();
    // The cost was never stored in this test, so the record still gives 1.5 in place of the typed
    // 7.
    EXPECT_EQ(txtCost.text(), QStringLiteral("1.5"));
    EXPECT_FALSE(control.anyDataChanged());
}

} // namespace
