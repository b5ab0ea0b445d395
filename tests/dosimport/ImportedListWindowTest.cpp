// A company made by the DOS data import, opened in the program's windows: its lists open in the list
// processing window with their lines.
#include <QFile>
#include <QPushButton>

#include "dosimport/DOSDataImport.h"
#include "dosimport/ImportFolder.h"
#include "lists/ListWindows.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"
#include "support/NewCompanyFiles.h"

namespace {

using namespace vesk;
using ui::Answer;
using ui::testing::control;

// A new company, without items or lists, made the active company and filled by the import of the
// exporter's folder (writeImportFolder), as the program holds it open.
class ImportedListWindowTest : public ShellWindowTest {
protected:
    ImportedListWindowTest()
    {
        QFile::remove(path(QStringLiteral("vesk.mdb")));
        QFile::copy(newCompanyFiles().company, path(QStringLiteral("vesk.mdb")));
        openSampleCompany();
        session.formats.strQuantityFormat = QStringLiteral("##,##0.00");
        session.formats.strMoneyFormat = QStringLiteral("$#,##0.00");
        lists::registerListWindows();

        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("dos"));
        QDir().mkpath(folder);
        db::Database system = db::Database::open(session.strSystemDbFile);
        writeImportFolder(folder, system);
        ui.answerMessage(Answer::OK); // import
        ui.answerMessage(Answer::OK); // imported
        SilentProgress progress;
        EXPECT_TRUE(dosimport::ImportDOSData(folder, m_dir.path(), system, session.dbCompany,
                                             QStringLiteral("Corner Cafe"), progress));
        ui.clearCalls();
    }

    // The shown cells of a grid's rows, each row's joined by "|".
    static QStringList shownRows(const ui::DataGrid& grid)
    {
        QStringList rows;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid.model()->columnCount(); ++column)
                if (!grid.isColumnHidden(column))
                    cells << grid.model()->index(row, column).data().toString().trimmed();
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(ImportedListWindowTest, TheImportedListOpensWithItsLines)
{
    // As the Worklists menu opens the receiving lists, and the user works on the list chosen.
    shell::OpenWindowByCaption(QStringLiteral("List Selection Window"), Value(QStringLiteral("RE")));
    ASSERT_TRUE(lists::frmListSelect::isLoaded());
    ui::testing::click(
        control<QPushButton>(lists::frmListSelect::instance(), QStringLiteral("cmdSelectList")));
    ui::testing::letEventsRun();

    ASSERT_TRUE(lists::frmListMain::isLoaded());
    lists::frmListMain& window = lists::frmListMain::instance();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtCombo")).text(), QStringLiteral("RE00000001"));
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtListTitle")).text().trimmed(),
              QStringLiteral("Lemon Delivery"));
    EXPECT_EQ(shownRows(control<ui::DataGrid>(window, QStringLiteral("grdLists"))),
              QStringList{QStringLiteral("|Lemons|2.00|Case|$20.00|$40.00|")});
}

} // namespace
