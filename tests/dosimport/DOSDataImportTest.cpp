#include "dosimport/DOSDataImport.h"

#include <QFile>

#include "dosimport/ActivityRecords.h"
#include "dosimport/DosImportFixture.h"
#include "dosimport/ItemRecordLayout.h"
#include "dosimport/ListRecords.h"
#include "dosimport/NoteRecords.h"
#include "dosimport/RecordWriter.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "recipes/core/RecipeCosting.h"

using namespace vesk;
using namespace vesk::dosimport;
using vesk::ui::Answer;
using vesk::ui::testing::ScriptedUi;

namespace {

using Rows = std::vector<std::vector<Value>>;

// A folder as the exporter leaves it (writeImportFolder): Lemonade (predecessor number 9) made of Lemons
// (number 7), a receiving list 44 of Lemons, its activity, a sales association of Lemonade with Lemons, a
// note.
class DOSDataImportTest : public DosImportTest {
protected:
    DOSDataImportTest() { writeImportFolder(dosFolder, system); }

    bool import()
    {
        return ImportDOSData(dosFolder, dir.path(), system, company, QStringLiteral("Corner Cafe"), progress);
    }
    Value numberOf(const char* name)
    {
        return single(QStringLiteral("SELECT [Record Number] FROM Items WHERE Trim([Item Name]) = '%1'")
                          .arg(QString::fromLatin1(name)));
    }
    QString folder() const { return dosFolder + u'/'; }
    qint64 importsLogged()
    {
        return single(
                   QStringLiteral("SELECT Count(*) FROM [File Log] WHERE [Record] = 'Vesk DOS Data Imported "
                                  "from %1'")
                       .arg(folder()))
            .toLong();
    }
    // What the import may change, to compare before and after.
    Rows snapshot()
    {
        Rows all;
        for (const char* table : {"Items", "Item Stats", "List Headers", "List Bodies", "Activity File",
                                  "Sales Associations", "Recipes", "Recipes_Old", "Time Periods", "File Log"})
            all.push_back(
                {Value(QString::fromLatin1(table)), Value(double(count(QString::fromLatin1(table))))});
        return all;
    }

    ScriptedUi ui;
};

TEST_F(DOSDataImportTest, ConvertedRowsPointAtTheNewNumbers)
{
    // Rows the company held before, under numbers equal to the predecessor's, are not the import's.
    company.execute(QStringLiteral("INSERT INTO [Sales Associations] ([List Number], [Line Number], "
                                   "[Item Record Number]) VALUES (9, 5, 7)"),
                    db::OnRowError::Fail);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);

    ASSERT_TRUE(import());

    const Value lemons = numberOf("Lemons");
    const Value lemonade = numberOf("Lemonade");
    ASSERT_FALSE(lemons.isNull());
    ASSERT_NE(lemons.toInteger(), 7);
    EXPECT_EQ(rows(QStringLiteral("SELECT [List Number], [Item Record Number] FROM Recipes")),
              (Rows{{lemonade, lemons}}))
        << "the line of the recipe the import does not hold is left out";
    EXPECT_EQ(count(QStringLiteral("Recipes_Old")), 0);
    const Value serial = single(QStringLiteral("SELECT [Serial Number] FROM [List Headers]"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [Serial Number], [Item Record Number] FROM [List Bodies]")),
              (Rows{{serial, lemons}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT [Item Record Number] FROM [Activity File]")),
              (Rows{{lemons}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT [Item Record Number] FROM [Item Stats]")).size(), 2u);
    EXPECT_EQ(single(QStringLiteral("SELECT Count(*) FROM [Item Stats] WHERE [Item Record Number] NOT IN "
                                    "(SELECT [Record Number] FROM Items)"))
                  .toLong(),
              0);
    EXPECT_EQ(rows(QStringLiteral("SELECT [List Number], [Item Record Number] FROM [Sales Associations] "
                                  "ORDER BY [Line Number]")),
              (Rows{{lemonade, lemons}, {qint32(9), qint32(7)}}))
        << "the sale item is relinked too, the company's own row is left as it was";
    EXPECT_EQ(single(QStringLiteral("SELECT [Item Notes] FROM Items WHERE Trim([Item Name]) = 'Lemons'")),
              Value(QStringLiteral("Keep cold")));
    EXPECT_EQ(single(QStringLiteral("SELECT Count(*) FROM Items WHERE Line <> 0")).toLong(), 0);
    EXPECT_EQ(single(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE Line <> 0")).toLong(), 0);
    EXPECT_EQ(importsLogged(), 1);

    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))));
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("RECIPE.TXT"))));
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("ITEMNOTE.NOT"))));
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.DAT")))) << "the predecessor's own files stay";
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Vesk DOS Database Imported Successfully"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("The Vesk for DOS data in '") + folder() +
                  QStringLiteral("' is now imported into Corner Cafe's data file.\n\n"
                                 "The recipe lines of item 55 were not converted: the item is not among the "
                                 "imported items."));
}

// The costing works the imported recipes out again from their lines: Lemonade is 8 ounces of Lemons at
// 2.00 a pound, 1.00 a batch of 16 ounces; a glass of it, a menu item served by the unit, holds 8 ounces.
TEST_F(DOSDataImportTest, TheImportedRecipesCostFromTheirLines)
{
    writeRecordFile(dosFile(QStringLiteral("ITEM.TMP")),
                    {lemonsRecord(), lemonadeRecord(),
                     preparedItemRecord(11, QStringLiteral("Lemonade Glass"), QStringLiteral("1"),
                                        QStringLiteral("Unit"), 0, 1, 0.10)});
    writeRecordFile(dosFile(QStringLiteral("RECIPE.TXT")), {recipeLine(9, 1, 7, 8), recipeLine(11, 1, 9, 8)});
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());
    const qint32 lemonade = numberOf("Lemonade").toLong();
    const qint32 glass = numberOf("Lemonade Glass").toLong();

    QString visited;
    const recipes::RecipeCostingResult result = recipes::CostRecipe(company, glass, visited);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.costed, (std::vector<qint32>{lemonade, glass}));

    struct Expected {
        const char* item;
        double batch;     // Pur Unit Cost: the recipe's batch, or the ingredient's case
        double perUse;    // Ing LCD Cost: one use unit
        double lcdPerUse; // Ing LCD-2-Use Conv: the LCD units (ounces, units) of a use unit
    };
    for (const Expected& e : {Expected{"Lemons", 20, 2, 16}, Expected{"Lemonade", 1, 0.0625, 1},
                              Expected{"Lemonade Glass", 0.5, 0.5, 1}}) {
        const Rows costs = rows(QStringLiteral("SELECT [Pur Unit Cost], [Ing LCD Cost], [Ing LCD-2-Use Conv] "
                                               "FROM Items WHERE Trim([Item Name]) = '%1'")
                                    .arg(QString::fromLatin1(e.item)));
        ASSERT_EQ(costs.size(), 1u) << e.item;
        EXPECT_DOUBLE_EQ(costs[0][0].toDouble(), e.batch) << e.item;
        EXPECT_DOUBLE_EQ(costs[0][1].toDouble(), e.perUse) << e.item;
        EXPECT_DOUBLE_EQ(costs[0][2].toDouble(), e.lcdPerUse) << e.item;
    }
}

TEST_F(DOSDataImportTest, ASecondImportAsksFirstAndCancelChangesNothing)
{
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());
    const Rows before = snapshot();
    ui.clearCalls();

    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(import());

    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1],
              (ui::Message{QStringLiteral("DOS Data Already Imported"),
                           QStringLiteral("The source Vesk for DOS files are already imported "
                                          "to the active company file!  If you import again, "
                                          "all records will be duplicated!"),
                           ui::Icon::Exclamation, ui::Buttons::OKCancel, ui::DefaultButton::Second}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DOSDataImportTest, CancellingTheConfirmationChangesNothing)
{
    const Rows before = snapshot();
    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(import());
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("DOS Data Import"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))));
}

// The lists are read before the time periods, whose date does not exist.
TEST_F(DOSDataImportTest, AnImportFailingPartWayLeavesTheCompanyAsItWas)
{
    addLayout(QStringLiteral("PERIOD.DAT"), QStringLiteral("Time Periods"),
              {{QStringLiteral("Beginning Date"), 1, 4, 3}});
    writeRecordFile(dosFile(QStringLiteral("PERIOD.TXT")), {RecordWriter(4).date(0, 31, 4, 2001)});
    const Rows before = snapshot();
    ui.answerMessage(Answer::OK);

    EXPECT_ANY_THROW(import());

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(company.transactionDepth(), 0);
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))))
        << "the exported files stay for a new try";
    EXPECT_EQ(importsLogged(), 0);
}

TEST_F(DOSDataImportTest, AFolderWithoutTheMainDataFileIsRefused)
{
    QFile::remove(dosFile(QStringLiteral("ITEM.DAT")));
    const QString missingFolder = dir.filePath(QStringLiteral("nowhere"));
    struct Case {
        const char* name;
        QString folder;
        QString title;
        QString text;
    };
    const QString example = QStringLiteral(
        "    Browse for an existing path or enter an existing path by this example:  C:\\vesk\\data\\");
    const Case cases[] = {
        {"no item.dat", dosFolder, QStringLiteral("Vesk Data File Not Found"),
         QStringLiteral("Vesk can't find an 'ITEM.DAT' main data file in path '") + folder() +
             QStringLiteral("'.") + example},
        {"no folder", missingFolder, QStringLiteral("Path and File Not Found"),
         QStringLiteral("Vesk can't find the '") + missingFolder + QStringLiteral("/' data path.") + example},
    };
    for (const Case& c : cases) {
        ScriptedUi scripted;
        scripted.answerMessage(Answer::OK);
        const Rows before = snapshot();
        EXPECT_FALSE(
            ImportDOSData(c.folder, dir.path(), system, company, QStringLiteral("Corner Cafe"), progress))
            << c.name;
        ASSERT_EQ(scripted.messages().size(), 1u) << c.name;
        EXPECT_EQ(scripted.messages()[0].title, c.title) << c.name;
        EXPECT_EQ(scripted.messages()[0].text, c.text) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST(DOSDataFolder, IsSettledOnTheCurrentDrive)
{
    struct Case {
        const char* name;
        QString folder;
        QString expected;
    };
    const Case cases[] = {
        {"empty: the default folder", QString(), QStringLiteral("/vesk/data/")},
        {"a closing separator is added", QStringLiteral("/old/data"), QStringLiteral("/old/data/")},
        {"a full folder stays", QStringLiteral("/old/data/"), QStringLiteral("/old/data/")},
        {"a bare name is on the drive's root", QStringLiteral("dosdata"), QStringLiteral("/dosdata/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettleDOSDataFolder(c.folder, QStringLiteral("/work/company")), c.expected) << c.name;
}

} // namespace
