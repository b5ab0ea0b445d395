#include "finders/TablePickList.h"

#include <QLabel>
#include <QPushButton>

#include "FinderStandIn.h"
#include "FinderTest.h"
#include "finders/CriteriaQuoting.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"

namespace {

using namespace vesk;
using namespace vesk::finders;

class TablePickListTest : public FinderTest {
protected:
    // The three ratios order differently by name and by number: Alpha Ratio (30), Beverage Cost
    // (12), Food Cost (5) against 5, 12, 30. A wrong sort therefore shows in which row comes
    // first.
    void SetUp() override
    {
        FinderTest::SetUp();
        for (const char* ratio :
             {"5, 'Food Cost', 'Food'", "12, 'Beverage Cost', 'Beverage'", "30, 'Alpha Ratio', 'Liquor'"})
            session.dbCompany.execute(
                QStringLiteral("INSERT INTO [Key Ratios] (Number, Name, [Report Class]) VALUES (") +
                    QString::fromUtf8(ratio) + u')',
                db::OnRowError::Fail);
    }

    // A value other than the two key ratio windows opens the list options window, so a test for a
    // further window needs its own branch here.
    FinderStandIn& open(Served served)
    {
        FinderStandIn* window = nullptr;
        if (served == Served::KeyRatioSetup)
            window = &StandIn<Served::KeyRatioSetup>::instance();
        else if (served == Served::NewKeyRatioSetups)
            window = &StandIn<Served::NewKeyRatioSetups>::instance();
        else
            window = &StandIn<Served::NewListOptions>::instance();
        window->Show();
        return *window;
    }

    // The entries go in before the index is set, since an index can only select an entry the list
    // already has. SetTablePickList goes by the index; the entry texts may be placeholders.
    void chooseSort(FinderStandIn& window, const QStringList& entries, int sort)
    {
        window.cboPickListSort->clear();
        window.cboPickListSort->addItems(entries);
        window.cboPickListSort->setListIndex(sort);
    }

    // Reads the stored sort from the table, not from the session's open recordset. The source is
    // pasted between single quotes, so it must not contain one itself.
    Value rememberedSort(const QString& source)
    {
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE Source = '") + source + u'\'',
            db::RecordsetType::Snapshot);
        return row.recordCount() == 0 ? Value() : row.value(u"Pick List Sort");
    }
};

TEST_F(TablePickListTest, BuildsEachCatalogueFinder)
{
    struct Case {
        Served window;
        const char* table;
        const char* source;
        int sort;
        // A plain number for the key ratios, a quoted Like pattern for the tables searched by
        // description.
        QString findText;
        const char* criterion;
        // Either a whole SELECT or, for the key ratios, just the sort field that completes the
        // shared query below.
        const char* sql;
        QStringList columns;
        const char* sortCaption;
        const char* finderCaption;
        int rowHeight;
        bool wraps;
        const char* editCaption;
        // The field that identifies the row found. It may differ from the one searched: number 30
        // is recognised by its name, Alpha Ratio.
        const char* locatedField;
        const char* located;
    };
    // The LEFT JOIN keeps a ratio in the list even when its report class matches no row in [Report
    // Classes].
    const char* keyRatios =
        "SELECT DISTINCTROW [Key Ratios].*, [Report Classes].Description FROM [Key Ratios] LEFT "
        "JOIN [Report Classes] ON [Key Ratios].[Report Class] = [Report Classes].Name ORDER BY ";
    const QString ratioName = QStringLiteral("Name/Name/2500/L");
    const QString ratioNumber = QStringLiteral("Number/Number/1000/L");
    const QString ratioClass = QStringLiteral("Report Class Class/Description/1500/L");
    // The sort moves its own column to the front as well as changing ORDER BY: sort 0 of the key
    // ratios leads with Name, sort 1 with Number. The finder caption follows the sort, while the
    // sort caption stays the same for a table. List Types alone has wrapped columns, rows of 450
    // twips and a blank edit button.
    const Case cases[] = {
        {Served::KeyRatioSetup,
         "Key Ratios",
         "76.txt(0)",
         0,
         "12",
         "[Number] = 12",
         "[Key Ratios].Name;",
         {ratioName, ratioNumber, ratioClass},
         "Key Ratio Name S&ort",
         "Key Ratio Name &Finder",
         250,
         false,
         "&Edit",
         "Number",
         "12"},
        {Served::KeyRatioSetup,
         "Key Ratios",
         "76.txt(0)",
         1,
         "12",
         "[Number] = 12",
         "[Key Ratios].Number;",
         {ratioNumber, ratioName, ratioClass},
         "Key Ratio Name S&ort",
         "Key Ratio Number &Finder",
         250,
         false,
         "&Edit",
         "Number",
         "12"},
        {Served::NewKeyRatioSetups,
         "Key Ratios",
         "78.ModelSetupSelect",
         1,
         "30",
         "[Number] = 30",
         "[Key Ratios].Number;",
         {ratioNumber, ratioName, ratioClass},
         "Key Ratio Name S&ort",
         "Key Ratio Number &Finder",
         250,
         false,
         "&Edit",
         "Name",
         "Alpha Ratio"},
        {Served::KeyRatioSetup,
         "Report Classes",
         "76.txt(1)",
         0,
         QuoteSQLLike(QStringLiteral("liq")),
         "[Description] Like \"liq*\"",
         "SELECT * FROM [Report Classes] ORDER BY [Description]",
         {"Report Class/Description/1440/L", "Type/Category/1000/L"},
         "Report Class S&ort",
         "Report Class &Finder",
         250,
         false,
         "&Edit",
         "Name",
         "Liquor"},
        {Served::NewListOptions,
         "Report Classes",
         "71.txt(1)",
         1,
         QuoteSQLLike(QStringLiteral("Non")),
         "[Description] Like \"Non*\"",
         "SELECT * FROM [Report Classes] ORDER BY [Category], [Description]",
         {"Type/Category/600/L", "Report Class/Description/1440/L"},
         "Report Class S&ort",
         "Class Category &Finder",
         250,
         false,
         "&Edit",
         "Name",
         "Beverage"},
        {Served::NewListOptions,
         "List Types",
         "71.txt(0)",
         0,
         QuoteSQLLike(QStringLiteral("Rec")),
         "[Description] Like \"Rec*\"",
         "SELECT DISTINCTROW [Description], [Explanation], [Code] FROM [List Types] ORDER BY [Description]",
         {"List Type/Description/1800/L", "Code/Code/500/L", "Description/Explanation/5500/L"},
         "List Types S&ort",
         "List Type &Finder",
         450,
         true,
         "",
         "Code",
         "RE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.sort));
        FinderStandIn& window = open(c.window);
        // Set before each call, so that the blank caption expected for List Types can only come
        // from the call itself.
        window.cmdPickListEdit->setText(QStringLiteral("&Edit"));
        chooseSort(window, {QStringLiteral("First"), QStringLiteral("Second")}, c.sort);
        // Passed in as the find text and handed back as the criterion: "12" becomes "[Number] =
        // 12".
        QString criteria = c.findText;
        SetTablePickList(*window.finder, window.kind, QString::fromUtf8(c.table), QString::fromUtf8(c.source),
                         criteria);
        EXPECT_EQ(criteria, QString::fromUtf8(c.criterion));
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(window.datPickList->recordSource(),
                  sql.startsWith(u"SELECT") ? sql : QString::fromUtf8(keyRatios) + sql);
        EXPECT_EQ(layoutOf(*window.grdPickList), c.columns);
        for (int column = 0; column < window.grdPickList->columnCount(); ++column)
            EXPECT_EQ(window.grdPickList->column(column).wrapText, c.wraps);
        EXPECT_EQ(window.lblPickListSort->text(), QString::fromUtf8(c.sortCaption));
        EXPECT_EQ(window.lblPickListFind->text(), QString::fromUtf8(c.finderCaption));
        EXPECT_EQ(window.grdPickList->rowHeightTwips(), c.rowHeight);
        EXPECT_EQ(window.cmdPickListEdit->text(), QString::fromUtf8(c.editCaption));
        EXPECT_EQ(current(*window.datPickList, c.locatedField), QString::fromUtf8(c.located));
        EXPECT_EQ(rememberedSort(QString::fromUtf8(c.source)), Value(qint16(c.sort)));
    }
}

TEST_F(TablePickListTest, TheSortIsRememberedWhenTheFinderFindsNothing)
{
    FinderStandIn& window = open(Served::KeyRatioSetup);
    // Neither a number that no ratio has nor an empty text finds a row, so the list stays on its
    // first row, which in number order is 5.
    for (const char* number : {"99", ""}) {
        SCOPED_TRACE(number);
        chooseSort(window, {QStringLiteral("Name/Number"), QStringLiteral("Number/Name")}, 1);
        QString criteria = QString::fromUtf8(number);
        SetTablePickList(*window.finder, window.kind, QStringLiteral("Key Ratios"),
                         QStringLiteral("76.txt(0)"), criteria);
        EXPECT_EQ(current(*window.datPickList, "Number"), QStringLiteral("5"));
        EXPECT_EQ(rememberedSort(QStringLiteral("76.txt(0)")), Value(qint16(1)));
        // Puts the stored sort back to 0, so the 1 expected in the second pass has to be written
        // by that pass and cannot be left over from the first.
        session.dbCompany.execute(
            QStringLiteral("UPDATE [Entry Settings] SET [Pick List Sort] = 0 WHERE Source = '76.txt(0)'"));
    }
}

TEST_F(TablePickListTest, ASortOutsideTheCatalogueKeepsTheFinder)
{
    FinderStandIn& window = open(Served::KeyRatioSetup);
    // This first call, with a valid sort, builds the finder that the second call has to leave in
    // place.
    chooseSort(window, {QStringLiteral("Description"), QStringLiteral("Category, Description")}, 0);
    QString criteria = QuoteSQLLike(QStringLiteral("Food"));
    SetTablePickList(*window.finder, window.kind, QStringLiteral("Report Classes"),
                     QStringLiteral("76.txt(1)"), criteria);
    const QString source = window.datPickList->recordSource();
    const QStringList layout = layoutOf(*window.grdPickList);

    // Index -1 means no entry is selected. The query and the columns stay as they were, yet the
    // search still runs and finds Wine, and the -1 itself is stored as the remembered sort.
    window.cboPickListSort->setListIndex(-1);
    criteria = QuoteSQLLike(QStringLiteral("Wi"));
    SetTablePickList(*window.finder, window.kind, QStringLiteral("Report Classes"),
                     QStringLiteral("76.txt(1)"), criteria);
    EXPECT_EQ(criteria, QStringLiteral("[Description] Like \"Wi*\""));
    EXPECT_EQ(window.datPickList->recordSource(), source);
    EXPECT_EQ(layoutOf(*window.grdPickList), layout);
    EXPECT_EQ(current(*window.datPickList, "Name"), QStringLiteral("Wine"));
    EXPECT_EQ(rememberedSort(QStringLiteral("76.txt(1)")), Value(qint16(-1)));
}

TEST_F(TablePickListTest, AnotherTableOnlyPreparesTheGridAndTheSettingsRow)
{
    FinderStandIn& window = open(Served::NewListOptions);
    chooseSort(window, {QStringLiteral("Description")}, 0);
    QString criteria = QuoteSQLLike(QStringLiteral("Rec"));
    SetTablePickList(*window.finder, window.kind, QStringLiteral("List Types"), QStringLiteral("71.txt(0)"),
                     criteria);
    const QString source = window.datPickList->recordSource();
    // The height has to be 450 here, or the 250 expected after the second call would prove
    // nothing.
    ASSERT_EQ(window.grdPickList->rowHeightTwips(), 450);

    // Vendors is given no layout: the row height goes back to 250 and the settings recordset moves
    // to the new source, but the find text is not made into a criterion, and the query and caption
    // of List Types remain.
    criteria = QStringLiteral("\"G*\"");
    SetTablePickList(*window.finder, window.kind, QStringLiteral("Vendors"), QStringLiteral("71.txtVendor"),
                     criteria);
    EXPECT_EQ(window.grdPickList->rowHeightTwips(), 250);
    EXPECT_EQ(session.rsEntrySettings.value(u"Source").toText(), QStringLiteral("71.txtVendor"));
    // No sort is stored for this source, although the combo box still has entry 0 selected.
    EXPECT_TRUE(rememberedSort(QStringLiteral("71.txtVendor")).isNull());
    EXPECT_EQ(criteria, QStringLiteral("\"G*\""));
    EXPECT_EQ(window.datPickList->recordSource(), source);
    EXPECT_EQ(window.lblPickListSort->text(), QStringLiteral("List Types S&ort"));
}

} // namespace
