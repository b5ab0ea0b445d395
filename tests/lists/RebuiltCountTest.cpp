// A count rebuilt, copied or merged posts what was counted. The lines are typed into the list window's
// cells, the list is run through each process that adds, rebuilds, copies or merges a list's lines, from
// the window's Process Setups tab, and the list it leaves is posted: its count of the item, and the
// values its lines hold, are what the lines as typed post. Apples come by the Case of 4 Each at 10.00;
// Vodka is weighed, a line in ounces a gross weight that loses its 14-ounce bottle.

#include <vector>

#include "lists/ListMakingFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/PurchasingOptions.h"

namespace {

using namespace vesk;
using lists::frmListMain;
using ui::Answer;
using ui::testing::control;

constexpr int ProcessSetupsTab = 3;
constexpr int QuantityColumn = 2;
constexpr qint32 apples = 9001;
constexpr qint32 vodka = 9010;
constexpr double perOunce = 20.0 / 26;

// A line as the count sheet starts it, and what the user types into its Quantity.
struct TypedLine {
    const char* unit;
    double unitCost;
    const char* typed;
};

struct Count {
    const char* name;
    qint32 item;
    std::vector<TypedLine> lines;
    const char* posted; // the count's record, "quantity|value"
};

const Count counts[] = {
    {"apples in cases and in each", apples, {{"P", 10, "2"}, {"I", 2.5, "3"}}, " 2.75| 27.5"},
    {"apples in cases on two lines", apples, {{"P", 10, "2"}, {"P", 10, "1"}}, " 3| 30"},
    // A count kept without costs: two units at one cost, still 2.75 cases and not 5.
    {"apples in cases and in each without costs", apples, {{"P", 0, "2"}, {"I", 0, "3"}}, " 2.75| 0"},
    {"vodka weighed twice", vodka, {{"I", perOunce, "40"}, {"I", perOunce, "30"}}, " 1.615385| 32.3077"},
    {"vodka in bottles on two lines", vodka, {{"P", 20, "1"}, {"P", 20, "2"}}, " 3| 60"},
    {"vodka weighed and in bottles", vodka, {{"I", perOunce, "40"}, {"P", 20, "1"}}, " 2| 40"},
    {"vodka lighter than its bottle beside vodka weighed",
     vodka,
     {{"I", perOunce, "10"}, {"I", perOunce, "40"}},
     " 1.384615| 27.6923"},
    {"vodka lighter than its bottle on two lines",
     vodka,
     {{"I", perOunce, "10"}, {"I", perOunce, "10"}},
     " .769231| 15.3846"},
};

enum class Road { AsTyped, ListMaking, Purchasing, CopyLists };

struct RoadCase {
    const char* name;
    Road road;
    // The list-making options (an SQL SET list); none for another road.
    const char* options;
    // The copy roads leave the counted lines in a new list.
    bool copies;
};

class RebuiltCountTest : public ListMakingTest, public testing::WithParamInterface<RoadCase> {
protected:
    RebuiltCountTest()
    {
        addVodka();
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
        const RoadCase& road = GetParam();
        switch (road.road) {
        case Road::AsTyped:
            break;
        case Road::ListMaking: {
            const qint32 options = addSetup(QString::fromLatin1(road.options));
            select(itemSet(options), {QStringLiteral("~MARKALL")});
            select(reportClassSet(options), {QStringLiteral("~MARKALL")});
            break;
        }
        case Road::Purchasing:
            addPurchasingSetup();
            break;
        case Road::CopyLists:
            // The current list, every line, its own date and type.
            company().execute(
                QStringLiteral(
                    "INSERT INTO [General Setups] ([Setup], [Type], [Process], [Options Set], N1, N6, "
                    "N11, N12) VALUES ('Copy', 'Process', 0, True, 0, True, 5, True)"),
                db::OnRowError::Fail);
            break;
        }
    }

    // Rebuilds the current list completely, with no order quantity method: the quantities stay.
    void addPurchasingSetup()
    {
        company().execute(
            QStringLiteral(
                "INSERT INTO [Activity Report Setups] ([Type], [M2]) VALUES ('Purchasing', 'Not Set')"),
            db::OnRowError::Fail);
        const qint32 options = count(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"));
        company().execute(
            QStringLiteral(
                "INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [N20], [Options "
                "Set]) VALUES (61, 'Reorder', 'Process', 2, ?, True)"),
            {Value(options)}, db::OnRowError::Fail);
        purchasing::PreparePurchasingOptions(company(), options, 61, QStringLiteral("Reorder"));
        select(reportClassSet(options), {QStringLiteral("~MARKALL")});
        setOptions(options, QStringLiteral("N10 = 201, N7 = True, N20 = 303, N27 = True"));
        // A method is chosen by any code but 0 in its place.
        company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET S3 = ? WHERE [Number] = ?"),
                          {Value(QString(9, QChar(0))), Value(options)}, db::OnRowError::Fail);
    }

    // The count made on the list window: the lines started, their quantities typed key by key.
    QString countTyped(const Count& counted)
    {
        std::vector<LineSpec> lines;
        for (const TypedLine& line : counted.lines)
            lines.push_back({.item = counted.item,
                             .name = QString::fromLatin1(counted.item == apples ? "Apples" : "Vodka"),
                             .unitType = QString::fromLatin1(line.unit),
                             .unitCost = line.unitCost});
        return addList({.type = QStringLiteral("OH"), .serial = ++m_serial, .lines = lines});
    }

    // Runs the road's setup from the Process Setups tab, answering what it asks; answers the list it
    // leaves the count in.
    QString runRoad(frmListMain& window, const QString& combo)
    {
        const RoadCase& road = GetParam();
        if (road.road == Road::AsTyped)
            return combo;
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")),
                               ProcessSetupsTab);
        ui::testing::letEventsRun();
        ui.clearCalls();
        if (road.road != Road::ListMaking)
            ui.answerMessage(Answer::OK);
        // Purchasing says what it made, its list now the current one.
        if (road.road == Road::Purchasing)
            ui.answerMessage(Answer::OK);
        clickButton(window, "cmdStartProcess");
        const QStringList expected =
            road.road == Road::Purchasing
                ? QStringList{QStringLiteral("No order quantity calculation methods are selected!  Click "
                                             "'OK' to continue this process."),
                              QStringLiteral("1 list was updated.\n\nThe current list is %1.").arg(combo)}
            : road.road == Road::CopyLists ? QStringList{QStringLiteral("The copy process is completed.")}
                                           : QStringList{};
        QStringList shown;
        for (const ui::Message& message : ui.messages())
            shown << message.text;
        EXPECT_EQ(shown, expected);
        if (!road.copies)
            return combo;
        return value(
                   QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [List Counter] = (SELECT "
                                  "Max([List Counter]) FROM [List Headers])"))
            .toText();
    }

    // The values the list's lines of the item hold, added up, as posting writes a value.
    QString sheetValue(const QString& combo, qint32 item)
    {
        return value(QStringLiteral(
                         "SELECT Str(Sum([Extended Amt])) FROM [List Bodies] WHERE [Type] = '%1' AND "
                         "[Serial Number] = %2 AND [Item Record Number] = %3")
                         .arg(combo.left(2))
                         .arg(combo.mid(2).toInt())
                         .arg(item))
            .toText();
    }

    // Posts the list; answers the item's count record as "quantity|value".
    QString posted(const QString& combo, qint32 item)
    {
        postListAt(combo, *DateTime::fromParts(2024, 3, ++m_day, 22, 0, 0));
        return value(
                   QStringLiteral("SELECT Str(Quantity) & '|' & Str(Value) FROM [Activity File] WHERE [Item "
                                  "Record Number] = %1 AND Type = 'OH' ORDER BY [Posting Date & Time] DESC")
                       .arg(item))
            .toText();
    }

    qint32 m_serial = 500;
    int m_day = 0;
};

TEST_P(RebuiltCountTest, PostsWhatWasCounted)
{
    for (const Count& counted : counts) {
        SCOPED_TRACE(counted.name);
        const QString combo = countTyped(counted);
        frmListMain& window = openListWindow(combo);
        for (std::size_t line = 0; line < counted.lines.size(); ++line)
            typeIntoLine(window, int(line), QuantityColumn, QString::fromLatin1(counted.lines[line].typed),
                         line + 1 == counted.lines.size() ? Qt::Key_Tab : Qt::Key_Return);
        const QString worked = runRoad(window, combo);
        exitWindow(window);
        const QString count = QString::fromLatin1(counted.posted);
        EXPECT_EQ(sheetValue(worked, counted.item), count.section(u'|', 1));
        EXPECT_EQ(posted(worked, counted.item), count);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RebuiltCountTest,
    testing::Values(RoadCase{"AsTyped", Road::AsTyped, nullptr, false},
                    RoadCase{"ListMakingRebuilt", Road::ListMaking, "N10 = 201, N7 = True", false},
                    RoadCase{"ListMakingMerged", Road::ListMaking, "N10 = 201, N29 = True", false},
                    RoadCase{"ListMakingMergedAndRebuilt", Road::ListMaking,
                             "N10 = 201, N29 = True, N7 = True", false},
                    RoadCase{"ListMakingCopiedMergedAndRebuilt", Road::ListMaking,
                             "N10 = 201, N28 = True, N29 = True, N7 = True", true},
                    RoadCase{"PurchasingRebuilt", Road::Purchasing, nullptr, false},
                    RoadCase{"CopyLists", Road::CopyLists, nullptr, true}),
    [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

} // namespace
