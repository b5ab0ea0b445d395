/*
 * Supplies the supporting-files tests with an open company, access to the window's controls by
 * name, and actions done as a user does them. A test opens the window first; the accessors then
 * look up each control in the current window instance whenever they are called. Actions such as
 * open, clickCell and chooseTab let events run before they return, so their effects can be read at
 * once. Stored data is read through snapshots of its own, which leaves the cursor of the session's
 * shared settings recordset where it was.
 */
#include "SupportingFixture.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include "finders/FinderPanel.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "support/GridInspection.h"
#include "supporting/SupportingWindows.h"

using namespace vesk;
using ui::testing::control;

namespace {

// Another window of the program, to take the activation away.
class frmOtherWindow : public ui::Form, public ui::DefaultInstance<frmOtherWindow> {
public:
    frmOtherWindow() { setWindowTitle(QStringLiteral("Other Window")); }
};

} // namespace

// The window must be registered before open() can ask for it by its caption.
SupportingTest::SupportingTest()
{
    openSampleCompany();
    supporting::registerSupportingWindows();
}

// Runs with OnRowError::Fail, so that a setup row that cannot be written does not go unnoticed and
// leave a later expectation to fail for no visible reason.
void SupportingTest::execute(const QString& jetSql)
{
    company().execute(jetSql, db::OnRowError::Fail);
}

supporting::frmItemSupportingFiles& SupportingTest::open(int tab)
{
    shell::OpenWindowByCaption(QStringLiteral("Item Supporting Files"), Value(qint16(tab)));
    ui::testing::letEventsRun();
    return window();
}

supporting::frmItemSupportingFiles& SupportingTest::window()
{
    // Asked for anew each time instead of being kept, because a test may unload the window and
    // open it again.
    return supporting::frmItemSupportingFiles::instance();
}

ui::TabStrip& SupportingTest::tabs()
{
    return control<ui::TabStrip>(window(), QStringLiteral("VSIndexMain"));
}

ui::DataGrid& SupportingTest::grid(const char* name)
{
    return control<ui::DataGrid>(window(), QString::fromLatin1(name));
}

ui::DataControl& SupportingTest::data(const char* name)
{
    return control<ui::DataControl>(window(), QString::fromLatin1(name));
}

ui::ComboBox& SupportingTest::sorts()
{
    return control<ui::ComboBox>(window(), QStringLiteral("cboPickListSort"));
}

ui::TextBox& SupportingTest::findBox()
{
    return control<ui::TextBox>(window(), QStringLiteral("txtPickListFind"));
}

ui::DataGrid& SupportingTest::pickList()
{
    return control<ui::DataGrid>(window(), QStringLiteral("grdPickList"));
}

ui::DataControl& SupportingTest::pickData()
{
    return control<ui::DataControl>(window(), QStringLiteral("datPickList"));
}

QString SupportingTest::sortCaption()
{
    return control<QLabel>(window(), QStringLiteral("lblPickListSort")).text();
}

QString SupportingTest::finderCaption()
{
    return control<QLabel>(window(), QStringLiteral("lblPickListFind")).text();
}

QString SupportingTest::helpText()
{
    return control<QLabel>(window(), QStringLiteral("fraAutoHelp")).text();
}

int SupportingTest::finderWidthTwips()
{
    // The result moves in whole pixels of 15 twips. A finder asked to be 6275 twips wide gets 418
    // pixels, which come back as 6270.
    return ui::pixelsToTwips(
        control<finders::FinderPanel>(window(), QStringLiteral("fraPickListGrid")).width());
}

void SupportingTest::clickCell(ui::DataGrid& grid, int row, int column)
{
    const QModelIndex index = grid.model()->index(row, column);
    // A cell scrolled out of view has its rectangle outside the viewport, and a click there would
    // miss it. The row must exist: the -1 that rowOf returns for no match gives an invalid index
    // with no cell to aim at.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    ui::testing::letEventsRun();
}

int SupportingTest::rowOf(ui::DataGrid& grid, int column, const QString& text)
{
    // Compares the whole shown text, case included, and stops at the first match from the top, so
    // "BAR" does not find "BARS".
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        if (grid.model()->index(row, column).data().toString() == text)
            return row;
    return -1;
}

int SupportingTest::beeps()
{
    int count = 0;
    // Counts over all calls recorded since the last clearCalls(), so tests compare the counts
    // before and after an action.
    for (const ui::testing::UiCall& call : ui.calls())
        count += call.kind == ui::testing::CallKind::Beep ? 1 : 0;
    return count;
}

QStringList SupportingTest::rowsOf(const QString& table)
{
    db::Recordset rows = company().openRecordset(
        QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(table), db::RecordsetType::Snapshot);
    QStringList texts;
    for (; !rows.eof(); rows.moveNext()) {
        QStringList fields;
        // A null field is written out as "(null)" to keep it apart from an empty text.
        for (int field = 0; field < rows.fieldCount(); ++field)
            fields << (rows.value(field).isNull() ? QStringLiteral("(null)") : rows.value(field).toText());
        texts << fields.join(u'|');
    }
    // Orders the rows by their joined text, character by character, so "10|a" comes before "9|a".
    // The result does not depend on the order in which the query returns them.
    texts.sort();
    return texts;
}

void SupportingTest::chooseTab(int tab)
{
    ui::testing::chooseTab(tabs(), tab);
    ui::testing::letEventsRun();
}

void SupportingTest::letCallerFinish()
{
    // Qt emits this signal just before its event loop waits for new events. Emitting it by hand
    // runs whatever is connected to it without a real wait, and the events posted by that are
    // handled next.
    Q_EMIT QAbstractEventDispatcher::instance()->aboutToBlock();
    ui::testing::letEventsRun();
}

void SupportingTest::activateAnotherWindow()
{
    frmOtherWindow::instance().Show();
    ui::testing::letEventsRun();
}

QStringList SupportingTest::layoutOf(const ui::DataGrid& grid)
{
    return gridLayoutOf(grid);
}

QString SupportingTest::current(ui::DataControl& data, const char* field)
{
    return currentField(data, field);
}

Value SupportingTest::rememberedSort(const QString& source)
{
    db::Recordset row = company().openRecordset(
        QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = ?"),
        db::RecordsetType::Snapshot, {Value(source)});
    // Null also comes back when the row exists but its sort is null.
    return row.eof() ? Value::null() : row.value(0);
}

void SupportingTest::setHelp(const QString& source, const Value& custom, const Value& standard)
{
    // Any earlier row for the source goes first, so that just one remains; deleting none is no
    // error. A sort remembered in that row is lost with it, since the new row sets only the
    // messages.
    company().execute(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = ?"), {Value(source)});
    company().execute(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Custom Message], [Standard "
                                     "Message]) VALUES (?, ?, ?)"),
                      {Value(source), custom, standard}, db::OnRowError::Fail);
    // The window reads its settings through this shared recordset, which would otherwise still
    // hold the rows from before.
    session.rsEntrySettings.requery();
}
