// A purchasing run orders each item once, however many lines of the list it works on hold the item: a
// list rebuilt completely keeps an item's lines of two units apart, and the item's first line takes the
// whole order. Apples come by the Case of 4 Each, Vodka by the Bottle of 26 ounces. The list holds
// Apples as 2 cases and 3 each (2.75 cases) and Vodka as 1 bottle and 40 ounces (2.54 bottles); the
// items' maximum pars are 10 cases and 6 bottles, and 2 cases and 1 bottle are on hand, so a build to
// the maximum par lacks 8 cases and 5 bottles. Measured as the buyer reads the order: what the item's
// lines order, each in its own unit, in purchase units.

#include "lists/ListMakingFixture.h"
#include "platform/runtime/Progress.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/PurchasingProcess.h"

namespace {

using namespace vesk;

constexpr qint32 apples = 9001;
constexpr qint32 vodka = 9010;
constexpr qint32 processRow = 61;

class RebuiltOrderTest : public ListMakingTest {
protected:
    RebuiltOrderTest()
    {
        addVodka();
        company().execute(QStringLiteral("UPDATE Items SET [Max Par Level] = 10, [Stock On Hand Qty] = 2 "
                                         "WHERE [Record Number] = 9001"));
        company().execute(QStringLiteral("UPDATE Items SET [Max Par Level] = 6, [Stock On Hand Qty] = 1 "
                                         "WHERE [Record Number] = 9010"));
    }

    // A "Build-To-Par" purchasing setup that builds the current list to the maximum par, its options
    // then changed by `assignments` (an SQL SET list); the process row copies the current list dated
    // today, every line. Answers the options row's number.
    qint32 addBuildToMaximumPar(const QString& assignments)
    {
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
        company().execute(
            QStringLiteral(
                "INSERT INTO [Activity Report Setups] ([Type], [M2]) VALUES ('Purchasing', 'Not Set')"),
            db::OnRowError::Fail);
        const qint32 options = count(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"));
        company().execute(
            QStringLiteral("INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [Options "
                           "Set], N1, N6, N7, N8, N9, N10, N11, N12, N20) VALUES (?, 'Build-To-Par', "
                           "'Process', 2, True, 0, True, True, True, True, True, 6, True, ?)"),
            {Value(processRow), Value(options)}, db::OnRowError::Fail);
        purchasing::PreparePurchasingOptions(company(), options, processRow, QStringLiteral("Build-To-Par"));
        select(itemSet(options), {QStringLiteral("~MARKALL")});
        select(reportClassSet(options), {QStringLiteral("~MARKALL")});
        // "Build to maximum par" alone.
        company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET S3 = ? WHERE [Number] = ?"),
                          {Value(QChar(0) + QString(QChar(1)) + QString(7, QChar(0))), Value(options)},
                          db::OnRowError::Fail);
        setOptions(options, QStringLiteral("N10 = 201, ") + assignments);
        return options;
    }

    // A list of the type holding Apples as 2 cases and 3 each (the each first when asked) and Vodka as
    // 1 bottle and 40 ounces; answers its combo number.
    QString addApplesAndVodka(const QString& type, qint32 serial, bool eachFirst)
    {
        std::vector<LineSpec> lines{
            {.item = apples, .name = QStringLiteral("Apples"), .quantity = 2, .unitCost = 10},
            {.item = apples,
             .name = QStringLiteral("Apples"),
             .quantity = 3,
             .unitType = "I",
             .unitCost = 2.5},
            {.item = vodka, .name = QStringLiteral("Vodka"), .quantity = 1, .unitCost = 20},
            {.item = vodka,
             .name = QStringLiteral("Vodka"),
             .quantity = 40,
             .unitType = "I",
             .unitCost = 20.0 / 26}};
        if (eachFirst)
            std::swap(lines[0], lines[1]);
        return addList({.type = type, .serial = serial, .lines = lines});
    }

    // The lines of the item on the list, "quantity unit" in list order.
    QStringList itemLines(const QString& combo, qint32 item)
    {
        return column(QStringLiteral("SELECT Quantity & ' ' & [Unit Type] FROM [List Bodies] WHERE [Type] = "
                                     "'%1' AND [Serial Number] = %2 AND [Item Record Number] = %3 ORDER BY "
                                     "[Line Number]")
                          .arg(combo.left(2))
                          .arg(combo.mid(2).toInt())
                          .arg(item));
    }

    // What the item's lines on the list order, in purchase units.
    double ordered(const QString& combo, qint32 item, double stockPerPurchase)
    {
        double total = 0;
        for (const QString& line : itemLines(combo, item))
            total += line.section(u' ', 0, 0).toDouble() / (line.endsWith(u" I") ? stockPerPurchase : 1);
        return total;
    }
};

TEST_F(RebuiltOrderTest, EachItemIsOrderedOnceWhateverLinesHoldIt)
{
    struct Case {
        const char* name;
        const char* type; // of the list worked on
        const char* options;
        bool copies;
        // The list afterwards, "item quantity unit" in list order: a rebuild puts the bar first.
        const char* sheet;
        // Purchase units ordered, by hand: what is lacking, and what the list held when added back.
        double applesOrdered;
        double vodkaOrdered;
    };
    const double applesHeld = 2.75;
    const double vodkaHeld = 1 + 40.0 / 26;
    const Case cases[] = {
        {"rebuilt, replaced", "BU", "N7 = True, N17 = 307", false, "Vodka 5 P; Apples 8 P", 8, 5},
        {"rebuilt, added", "BU", "N7 = True, N17 = 306", false,
         "Vodka 6 P; Vodka 40 I; Apples 10 P; Apples 3 I", 8 + applesHeld, 5 + vodkaHeld},
        {"not rebuilt, replaced", "BU", "N17 = 307", false, "Apples 8 P; Vodka 5 P", 8, 5},
        {"not rebuilt, added", "BU", "N17 = 306", false, "Apples 10 P; Apples 3 I; Vodka 6 P; Vodka 40 I",
         8 + applesHeld, 5 + vodkaHeld},
        // The merged items of the range lack nothing and go.
        {"merged and rebuilt, replaced", "BU", "N29 = True, N7 = True, N17 = 307", false,
         "Vodka 5 P; Apples 8 P", 8, 5},
        {"merged and rebuilt, added", "BU", "N29 = True, N7 = True, N17 = 306", false,
         "Vodka 6 P; Vodka 40 I; Apples 10 P; Apples 3 I", 8 + applesHeld, 5 + vodkaHeld},
        {"a count copied first, merged and rebuilt, replaced", "OH",
         "N28 = True, N29 = True, N7 = True, N17 = 307", true, "Vodka 5 P; Apples 8 P", 8, 5},
        {"rebuilt, empty lines kept", "BU", "N7 = True, N17 = 307, N27 = True", false,
         "Vodka 5 P; Vodka 0 I; Apples 8 P; Apples 0 I", 8, 5},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM Selections"));
        const qint32 options = addBuildToMaximumPar(QString::fromLatin1(c.options));
        const QString list = addApplesAndVodka(QString::fromLatin1(c.type), ++serial, false);
        QString current = list;
        SilentProgress progress;

        const purchasing::PurchasingRunResult run =
            purchasing::RunPurchasingProcess(company(), options, current, progress);

        EXPECT_EQ(run.outcome, ProcessOutcome::Done);
        EXPECT_EQ(current != list, c.copies) << current.toStdString();
        EXPECT_EQ(lineColumn(current, QStringLiteral("[Item Name] & ' ' & Quantity & ' ' & [Unit Type]"))
                      .join(u"; "),
                  QString::fromLatin1(c.sheet));
        EXPECT_DOUBLE_EQ(ordered(current, apples, 4), c.applesOrdered);
        EXPECT_DOUBLE_EQ(ordered(current, vodka, 26), c.vodkaOrdered);
        EXPECT_TRUE(ui.messages().empty());
    }
}

// An item over its maximum par holds more than it needs: with the earlier quantities added, its lines
// order what one line holding them all would, the surplus coming off the lines that hold it, whichever
// comes first. Apples, 12 cases on hand for a maximum par of 10, are held as 3 each and 2 cases (2.75
// cases): they order 0.75 cases, 1 when rounded to whole cases, where the order's line alone used to
// take the surplus and left the 2 cases whole.
TEST_F(RebuiltOrderTest, AnItemOverItsParOrdersWhatOneLineHoldingItsLinesWould)
{
    struct Case {
        const char* name;
        const char* options;
        const char* sheet;
        double applesOrdered;
    };
    const double vodkaHeld = 1 + 40.0 / 26;
    const Case cases[] = {
        {"not rebuilt, added", "N17 = 306", "Apples 1 P; Vodka 6 P; Vodka 40 I", 1},
        {"not rebuilt, added, precise", "N17 = 306, N20 = 303", "Apples 0.75 P; Vodka 6 P; Vodka 40 I", 0.75},
        {"rebuilt, added", "N7 = True, N17 = 306", "Vodka 6 P; Vodka 40 I; Apples 1 P", 1},
        {"not rebuilt, replaced", "N17 = 307", "Vodka 5 P", 0},
        {"rebuilt, replaced", "N7 = True, N17 = 307", "Vodka 5 P", 0},
    };
    company().execute(
        QStringLiteral("UPDATE Items SET [Stock On Hand Qty] = 12 WHERE [Record Number] = 9001"));
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM Selections"));
        const qint32 options = addBuildToMaximumPar(QString::fromLatin1(c.options));
        const QString list = addApplesAndVodka(QStringLiteral("BU"), ++serial, true);
        QString current = list;
        SilentProgress progress;

        EXPECT_EQ(purchasing::RunPurchasingProcess(company(), options, current, progress).outcome,
                  ProcessOutcome::Done);

        EXPECT_EQ(lineColumn(current, QStringLiteral("[Item Name] & ' ' & Quantity & ' ' & [Unit Type]"))
                      .join(u"; "),
                  QString::fromLatin1(c.sheet));
        EXPECT_DOUBLE_EQ(ordered(current, apples, 4), c.applesOrdered);
        const bool added = QByteArray(c.options).contains("306");
        EXPECT_DOUBLE_EQ(ordered(current, vodka, 26), 5 + (added ? vodkaHeld : 0));
    }
}

} // namespace
