// Every box a finder serves, typed into key by key and left every way a user leaves it: Tab, a click into
// another box, another window, the window's close box, the tool bar's New or another item window's button,
// a command of the main window's menu. A text that names a row (its whole name, its code or abbreviation,
// the start of its name) is stored as named; a text that names nothing is refused in words, told once, the
// window staying with the text in the box and nothing stored, until the user mends the text.
//
// The program's main window with every window registered, on the sample company; its message boxes are
// real boxes answered with Return.

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/MenuWindowFixture.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "lists/frmListMakingOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "reports/core/KeyRatios.h"
#include "shell/WindowOpener.h"
#include "support/ItemWindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;

constexpr qint32 avocados = 90;       // Ounce, Weekly, WALKIN (Walk-in Cooler), N/S
constexpr qint32 pattyMix = 173;      // a batch: its recipe's Use Unit is Pound
constexpr qint32 cabernetGlass = 167; // a menu item linked to UNIV

// A box of a window, where the user finds it and where its value is stored.
struct Box {
    const char* caption; // the window: an item window opened on `item`, the list window on the list
                         // `textKey`, or another window opened as the program opens it
    const char* tabs;    // the window's tab strip; nullptr for none
    int tab;             // the page the box is on
    const char* name;
    qint32 item;
    const char* table; // the stored value: the row of `table` whose `keyField` is `textKey`, else the item
    const char* keyField;
    const char* field;
    const char* shownAtFirst; // what the box shows as the window opens: the user types it back to mend
    const char* clickedNext;  // a box of the same page the user clicks into
    const char* textKey = nullptr;
};

// The Classes tab's location (a code box), the Conversions tab's weight use unit (a measure box), the
// period type, the Purchase tab's preference rank, the recipe's batch Use Unit and POS link, and the extras
// window's first raw yield measure.
const Box location{
    "Item Main Window", "VSIndexMain",    0, "txtLocLocation", avocados, "Items", "Record Number", "Location",
    "Walk-in Cooler",   "txtLocBinNumber"};
const Box useUnit{"Item Main Window", "VSIndexMain", 2,       "txtConverUse",  avocados, "Items",
                  "Record Number",    "Use Unit",    "Ounce", "txtConverYield"};
const Box period{"Item Main Window", "VSIndexMain", 0,        "txtClassesPeriod", avocados, "Items",
                 "Record Number",    "Period Type", "Weekly", "txtLocBinNumber"};
const Box preference{"Item Main Window",
                     "VSIndexMain",
                     1,
                     "txtPurchPreferenceRank",
                     avocados,
                     "Items",
                     "Record Number",
                     "Preference Rank",
                     "Not Set",
                     "txtPurchCost"};
const Box batchUseUnit{"Item Recipe Window", "VSIndexRecipe", 0,       "txtRecipeUseUnit", pattyMix, "Items",
                       "Record Number",      "Use Unit",      "Pound", "txtRecipeYield"};
const Box posLink{"Item Recipe Window", "VSIndexRecipe",     3,      "txtPOSRegType",  cabernetGlass, "Items",
                  "Record Number",      "POS Register Type", "UNIV", "txtPOSRegNumber"};
const Box yieldMeasure{
    "Item Extras Window", "VSIndexMain",  1,  "txtYieldBegMeas1", avocados, "Item Extension",
    "Item Record Number", "SYC Raw Wt 1", "", "txtYieldBegQty2"};

// A transfer list from the walk-in cooler, of the Food class, for no customer; its header boxes show the
// source location's and the class's descriptions and the customer's company name.
constexpr const char* transferList = "TS00000001";
const Box listSource{"List Processing Window",
                     nullptr,
                     0,
                     "txtList(0)",
                     0,
                     "List Headers",
                     "Combo Number",
                     "Transfer Source ID",
                     "Walk-in Cooler",
                     "txtListTitle",
                     transferList};
const Box listReportClass{
    "List Processing Window", nullptr,        0,      "txtListReportClass", 0,           "List Headers",
    "Combo Number",           "Report Class", "Food", "txtListTitle",       transferList};
const Box listCustomer{
    "List Processing Window", nullptr,       0,  "txtList(2)",   0,           "List Headers",
    "Combo Number",           "Customer ID", "", "txtListTitle", transferList};

// The key ratios setup window's report class box, on the one key ratio of the company (Food), which the
// fixture makes (item 0).
const Box keyRatioClass{"Key Ratios Setup Window",
                        nullptr,
                        0,
                        "txt(1)",
                        0,
                        "Key Ratios",
                        "Number",
                        "Report Class",
                        "Food",
                        "txt(0)"};

// The list making options window's list type and report class boxes, on the options row the fixture makes
// (item 0): new lists are Buy Lists of no class. The options keep the type's code and the class's
// description.
constexpr const char* listMakingOptions = "List Making and Column Setting Process Options Window";
const Box newListType{listMakingOptions,        "VSIndexTab1", 1,    "txt(200)", 0,
                      "Activity Report Setups", "Number",      "M1", "Buy List", "txt(201)"};
const Box newListClass{listMakingOptions,        "VSIndexTab1", 1,    "txt(201)", 0,
                       "Activity Report Setups", "Number",      "M2", "Not Set",  "txt(200)"};

// The purchasing options window's boxes of the same kinds, on the setup the fixture makes (item 0).
constexpr const char* purchasingOptions = "Purchasing and Forecasting Process Options Window";
const Box orderListType{purchasingOptions,        "VSIndexTab1", 1,    "txt(200)", 0,
                        "Activity Report Setups", "Number",      "M1", "Buy List", "txt(201)"};
const Box orderListClass{purchasingOptions,        "VSIndexTab1", 1,    "txt(201)", 0,
                         "Activity Report Setups", "Number",      "M2", "Not Set",  "txt(200)"};

// The purchasing options' forecast end, empty as the setup is made: a date or a time period's name.
const Box forecastEnd{purchasingOptions,        "VSIndexTab1", 3,    "txtDate(1)", 0,
                      "Activity Report Setups", "Number",      "S2", "",           "txtDate(0)"};

// The report class box of the options that make new key ratios, on their options row.
constexpr const char* newKeyRatioOptions = "New Key Ratio Setup Options";
const Box newKeyRatioClass{newKeyRatioOptions,    nullptr, 0,    "txt(0)",  0,
                           "General Setups",      "Setup", "M1", "Not Set", nullptr,
                           "New Key Ratio Setups"};

enum class Way { Tab, Click, AnotherWindow, CloseBox, Exit, New, ItemWindowButton, Menu, CloseAll };

const char* wayName(Way way)
{
    switch (way) {
    case Way::Tab:
        return "Tab";
    case Way::Click:
        return "a click into another box";
    case Way::AnotherWindow:
        return "another window";
    case Way::CloseBox:
        return "the close box";
    case Way::Exit:
        return "Exit";
    case Way::New:
        return "New";
    case Way::ItemWindowButton:
        return "the Stats button";
    case Way::Menu:
        return "a menu command";
    case Way::CloseAll:
        return "Close All";
    }
    return "";
}

struct Row {
    const Box* box;
    const char* typed;
    Way way;
    const char* stored;  // nullptr: refused, the item keeping what it had
    const char* refusal; // the refusal's title
    // The user goes from the box into its pick list (its find box) and leaves the window from there,
    // without choosing: the box decides as the window is left.
    bool throughPickList = false;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.box->name << " '" << row.typed << "' "
         << (row.throughPickList ? "through the pick list, " : "") << wayName(row.way);
}

constexpr bool throughPickList = true;

const Row rows[] = {
    // A code box: a description, a code, the start of a description; a text that names none.
    {&location, "Dry Storage", Way::Tab, "DRY", nullptr},
    {&location, "FREEZER", Way::Click, "FREEZER", nullptr},
    {&location, "kitch", Way::AnotherWindow, "LINE", nullptr},
    {&location, "dry", Way::CloseBox, "DRY", nullptr},
    {&location, "fre", Way::New, "FREEZER", nullptr},
    {&location, "Dry Storage", Way::Menu, "DRY", nullptr},
    {&location, "Drx", Way::Tab, nullptr, "Unknown Location"},
    {&location, "Drx", Way::Click, nullptr, "Unknown Location"},
    {&location, "Drx", Way::AnotherWindow, nullptr, "Unknown Location"},
    {&location, "Drx", Way::CloseBox, nullptr, "Unknown Location"},
    {&location, "Drx", Way::New, nullptr, "Unknown Location"},
    {&location, "Drx", Way::ItemWindowButton, nullptr, "Unknown Location"},
    {&location, "Drx", Way::Menu, nullptr, "Unknown Location"},
    // A measure box: the name, the abbreviation, the start of a name; a text that names none.
    {&useUnit, "Pound", Way::Tab, "Pound", nullptr},
    {&useUnit, "Lb", Way::CloseBox, "Pound", nullptr},
    {&useUnit, "kil", Way::ItemWindowButton, "Kilo", nullptr},
    {&useUnit, "g", Way::Menu, "Gram", nullptr},
    {&useUnit, "Case", Way::Tab, nullptr, "Unknown Use Unit"},
    {&useUnit, "Case", Way::Click, nullptr, "Unknown Use Unit"},
    {&useUnit, "Case", Way::AnotherWindow, nullptr, "Unknown Use Unit"},
    {&useUnit, "Case", Way::CloseBox, nullptr, "Unknown Use Unit"},
    {&useUnit, "Case", Way::New, nullptr, "Unknown Use Unit"},
    {&useUnit, "Case", Way::ItemWindowButton, nullptr, "Unknown Use Unit"},
    {&useUnit, "Case", Way::Menu, nullptr, "Unknown Use Unit"},
    // The period box: a name, the start of a name; a text that names none.
    {&period, "Monthly", Way::Tab, "Monthly", nullptr},
    {&period, "bi", Way::New, "Bi-Weekly", nullptr},
    {&period, "quart", Way::AnotherWindow, "Quarterly", nullptr},
    {&period, "Fortnight", Way::Tab, nullptr, "Unknown Period Type"},
    {&period, "Fortnight", Way::New, nullptr, "Unknown Period Type"},
    {&period, "Fortnight", Way::CloseBox, nullptr, "Unknown Period Type"},
    // The preference rank: a description, a code, the start of a description; a text that names none.
    {&preference, "First Choice", Way::Tab, "A", nullptr},
    {&preference, "B", Way::CloseBox, "B", nullptr},
    {&preference, "back", Way::AnotherWindow, "B", nullptr},
    {&preference, "Backx", Way::Tab, nullptr, "Unknown Preference Rank"},
    {&preference, "Backx", Way::CloseBox, nullptr, "Unknown Preference Rank"},
    // The recipe's batch Use Unit, a measure of any kind.
    {&batchUseUnit, "Liter", Way::Tab, "Liter", nullptr},
    {&batchUseUnit, "gal", Way::CloseBox, "Gallon", nullptr},
    {&batchUseUnit, "qua", Way::AnotherWindow, "Quart", nullptr},
    {&batchUseUnit, "Lbs", Way::Tab, nullptr, "Unknown Use Unit"},
    {&batchUseUnit, "Lbs", Way::CloseBox, nullptr, "Unknown Use Unit"},
    {&batchUseUnit, "Lbs", Way::ItemWindowButton, nullptr, "Unknown Use Unit"},
    {&batchUseUnit, "Lbs", Way::AnotherWindow, nullptr, "Unknown Use Unit"},
    // The recipe's POS link: a link's name, the start of one; a text that names none.
    {&posLink, "MICR", Way::Tab, "MICR", nullptr},
    {&posLink, "al", Way::CloseBox, "ALOH", nullptr},
    {&posLink, "Zz", Way::Tab, nullptr, "Unknown POS Link"},
    {&posLink, "Zz", Way::AnotherWindow, nullptr, "Unknown POS Link"},
    {&posLink, "Zz", Way::CloseBox, nullptr, "Unknown POS Link"},
    // The extras window's yield measure, a weight measure.
    {&yieldMeasure, "Pound", Way::Tab, "Pound", nullptr},
    {&yieldMeasure, "lb", Way::CloseBox, "Pound", nullptr},
    {&yieldMeasure, "kil", Way::AnotherWindow, "Kilo", nullptr},
    {&yieldMeasure, "Lbs", Way::Tab, nullptr, "Unknown Measure"},
    {&yieldMeasure, "Lbs", Way::CloseBox, nullptr, "Unknown Measure"},
    {&yieldMeasure, "Lbs", Way::ItemWindowButton, nullptr, "Unknown Measure"},
    // The list window's header: a location, a report class, a vendor or customer, by name, by code, by
    // the start of a name; a text that names none.
    {&listSource, "Dry Storage", Way::Tab, "DRY", nullptr},
    {&listSource, "freezer", Way::CloseBox, "FREEZER", nullptr},
    {&listSource, "kitch", Way::AnotherWindow, "LINE", nullptr},
    {&listSource, "Drx", Way::Tab, nullptr, "Unknown Location"},
    {&listSource, "Drx", Way::Click, nullptr, "Unknown Location"},
    {&listSource, "Drx", Way::CloseBox, nullptr, "Unknown Location"},
    {&listSource, "Drx", Way::AnotherWindow, nullptr, "Unknown Location"},
    {&listSource, "Drx", Way::Menu, nullptr, "Unknown Location"},
    {&listReportClass, "Liquor", Way::Tab, "Liquor", nullptr},
    {&listReportClass, "non", Way::CloseBox, "Beverage", nullptr},
    {&listReportClass, "Bevx", Way::Tab, nullptr, "Unknown Report Class"},
    {&listReportClass, "Bevx", Way::CloseBox, nullptr, "Unknown Report Class"},
    {&listCustomer, "PRIMECUT", Way::Tab, "PRIMECUT", nullptr},
    {&listCustomer, "meadow", Way::Menu, "MEADOWBRK", nullptr},
    {&listCustomer, "Acme", Way::Tab, nullptr, "Unknown Vendor or Customer"},
    {&listCustomer, "Acme", Way::AnotherWindow, nullptr, "Unknown Vendor or Customer"},
    // The key ratio's report class: a class's name, the start of a description; a text that names none.
    {&keyRatioClass, "Liquor", Way::Tab, "Liquor", nullptr},
    {&keyRatioClass, "non", Way::CloseBox, "Beverage", nullptr},
    {&keyRatioClass, "Liqx", Way::Tab, nullptr, "Unknown Report Class"},
    {&keyRatioClass, "Liqx", Way::Click, nullptr, "Unknown Report Class"},
    {&keyRatioClass, "Liqx", Way::CloseBox, nullptr, "Unknown Report Class"},
    {&keyRatioClass, "Liqx", Way::AnotherWindow, nullptr, "Unknown Report Class"},
    // The list making options: a list type by its description, its code, the start of a description, and
    // a report class by its name or the start of its description; texts that name none.
    {&newListType, "Stock On Hand Log", Way::Tab, "OH", nullptr},
    {&newListType, "RE", Way::CloseBox, "RE", nullptr},
    {&newListType, "stock", Way::AnotherWindow, "OH", nullptr},
    {&newListType, "Zz", Way::Tab, nullptr, "Unknown List Type"},
    {&newListType, "Zz", Way::CloseBox, nullptr, "Unknown List Type"},
    {&newListClass, "Liquor", Way::Click, "Liquor", nullptr},
    {&newListClass, "non", Way::CloseBox, "Non-Alcoholic Beverages", nullptr},
    {&newListClass, "Bevx", Way::Tab, nullptr, "Unknown Report Class"},
    {&newListClass, "Bevx", Way::AnotherWindow, nullptr, "Unknown Report Class"},
    {&orderListType, "RE", Way::Menu, "RE", nullptr},
    {&orderListType, "Zz", Way::Tab, nullptr, "Unknown List Type"},
    {&orderListType, "Zz", Way::AnotherWindow, nullptr, "Unknown List Type"},
    {&orderListClass, "Liquor", Way::Tab, "Liquor", nullptr},
    {&orderListClass, "Bevx", Way::Click, nullptr, "Unknown Report Class"},
    {&orderListClass, "Bevx", Way::Menu, nullptr, "Unknown Report Class"},
    // The forecast end: a date, rewritten whole; a time period's name; a text that is neither.
    {&forecastEnd, "12/31/23", Way::Tab, "12/31/2023", nullptr},
    {&forecastEnd, "This Month", Way::CloseBox, "This Month", nullptr},
    {&forecastEnd, "12/41/2023", Way::Tab, nullptr, "Unknown Date or Period"},
    {&forecastEnd, "12/41/2023", Way::Click, nullptr, "Unknown Date or Period"},
    {&forecastEnd, "Last Wek", Way::AnotherWindow, nullptr, "Unknown Date or Period"},
    {&forecastEnd, "Last Wek", Way::CloseBox, nullptr, "Unknown Date or Period"},
    {&forecastEnd, "12/41/2023", Way::Menu, nullptr, "Unknown Date or Period"},
    // The new key ratios' report class: a class's name, the start of a description; a text that names none.
    {&newKeyRatioClass, "Liquor", Way::Tab, "Liquor", nullptr},
    {&newKeyRatioClass, "non", Way::CloseBox, "Non-Alcoholic Beverages", nullptr},
    {&newKeyRatioClass, "Liqx", Way::Tab, nullptr, "Unknown Report Class"},
    {&newKeyRatioClass, "Liqx", Way::CloseBox, nullptr, "Unknown Report Class"},
    {&newKeyRatioClass, "Liqx", Way::AnotherWindow, nullptr, "Unknown Report Class"},
    // A box left for its pick list, the window then left with the focus still in the pick list: the item
    // window's location, the recipe's POS link and the list window's header boxes.
    {&location, "Dry Storage", Way::AnotherWindow, "DRY", nullptr, throughPickList},
    {&location, "dry", Way::AnotherWindow, "DRY", nullptr, throughPickList},
    {&location, "Drx", Way::AnotherWindow, nullptr, "Unknown Location", throughPickList},
    {&location, "Dry Storage", Way::CloseBox, "DRY", nullptr, throughPickList},
    {&location, "dry", Way::CloseBox, "DRY", nullptr, throughPickList},
    {&location, "Drx", Way::CloseBox, nullptr, "Unknown Location", throughPickList},
    {&location, "Dry Storage", Way::Exit, "DRY", nullptr, throughPickList},
    {&location, "dry", Way::Exit, "DRY", nullptr, throughPickList},
    {&location, "Drx", Way::Exit, nullptr, "Unknown Location", throughPickList},
    {&location, "Dry Storage", Way::New, "DRY", nullptr, throughPickList},
    {&location, "dry", Way::New, "DRY", nullptr, throughPickList},
    {&location, "Drx", Way::New, nullptr, "Unknown Location", throughPickList},
    {&location, "Dry Storage", Way::CloseAll, "DRY", nullptr, throughPickList},
    {&location, "dry", Way::CloseAll, "DRY", nullptr, throughPickList},
    {&location, "Drx", Way::CloseAll, nullptr, "Unknown Location", throughPickList},
    {&posLink, "al", Way::CloseBox, "ALOH", nullptr, throughPickList},
    {&posLink, "Zz", Way::CloseBox, nullptr, "Unknown POS Link", throughPickList},
    {&posLink, "al", Way::Exit, "ALOH", nullptr, throughPickList},
    {&posLink, "Zz", Way::Exit, nullptr, "Unknown POS Link", throughPickList},
    {&posLink, "al", Way::CloseAll, "ALOH", nullptr, throughPickList},
    {&posLink, "Zz", Way::CloseAll, nullptr, "Unknown POS Link", throughPickList},
    {&posLink, "al", Way::AnotherWindow, "ALOH", nullptr, throughPickList},
    {&posLink, "Zz", Way::AnotherWindow, nullptr, "Unknown POS Link", throughPickList},
    {&listSource, "fre", Way::CloseBox, "FREEZER", nullptr, throughPickList},
    {&listSource, "Drx", Way::CloseBox, nullptr, "Unknown Location", throughPickList},
    {&listSource, "kitch", Way::AnotherWindow, "LINE", nullptr, throughPickList},
    {&listSource, "Drx", Way::AnotherWindow, nullptr, "Unknown Location", throughPickList},
    {&listSource, "Drx", Way::Exit, nullptr, "Unknown Location", throughPickList},
    {&listSource, "Drx", Way::CloseAll, nullptr, "Unknown Location", throughPickList},
    {&listReportClass, "non", Way::Exit, "Beverage", nullptr, throughPickList},
    {&listReportClass, "Bevx", Way::CloseBox, nullptr, "Unknown Report Class", throughPickList},
    {&listReportClass, "Bevx", Way::Menu, nullptr, "Unknown Report Class", throughPickList},
    {&listCustomer, "harb", Way::CloseAll, "HARBOR", nullptr, throughPickList},
    {&listCustomer, "Acme", Way::AnotherWindow, nullptr, "Unknown Vendor or Customer", throughPickList},
    {&listCustomer, "Acme", Way::CloseAll, nullptr, "Unknown Vendor or Customer", throughPickList},
};

class TypedBoxesTest : public MenuWindowTest, public ::testing::WithParamInterface<Row> {
protected:
    TypedBoxesTest()
    {
        for (const char* rank : {"'A', 'First Choice'", "'B', 'Backup Vendor'"})
            run(QStringLiteral(
                    "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES (%1)")
                    .arg(QLatin1String(rank)));
        for (const char* link : {"'MICR', 'Micros'", "'ALOH', 'Aloha'"})
            run(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module]) VALUES (%1)")
                    .arg(QLatin1String(link)));
        shell::session().dbCompany.execute(
            QStringLiteral(
                "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], [Date], "
                "[Report Class], [Posted Status], [Total Lines], [Transfer Source ID], [Posting Message]) "
                "VALUES ('TS', 1, ?, 'Week 1', ?, ?, 'Food', 0, 0, 'WALKIN', 'Unposted')"),
            {Value(QString::fromLatin1(transferList)), Value(QString::fromLatin1(transferList)),
             Value(*vb::parseDate(u"3/4/2024"))},
            db::OnRowError::Fail);
        run(QStringLiteral("DELETE FROM [Key Ratios]"));
        foodCost = reports::AddDefaultKeyRatio(shell::session().dbCompany);
        run(QStringLiteral("UPDATE [Key Ratios] SET [Name] = 'Food Cost', [Report Class] = 'Food'"));
        // A list making setup: its process row and its options row, making Buy Lists of no class.
        run(QStringLiteral(
            "INSERT INTO [General Setups] ([Setup], [Type], [Process], [Options Set], N1, N11) "
            "VALUES ('Weekly counts', 'Process', 1, True, 0, 6)"));
        process = lastNumber(QStringLiteral("General Setups"));
        run(QStringLiteral(
            "INSERT INTO [Activity Report Setups] ([Type], M1, M2) VALUES ('ListMaking', 'BU', 'Not Set')"));
        makingOptions = lastNumber(QStringLiteral("Activity Report Setups"));
        // A purchasing setup as the list window's Process Setups tab adds it.
        db::Recordset setups = shell::session().dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [General Setups] WHERE [Type] = 'Process'"),
            db::RecordsetType::Dynaset);
        lists::AddProcessSetup(setups);
        setups.edit();
        setups.setValue(u"Process", Value(qint16(2)));
        setups.update();
        purchasingProcess = setups.value(u"Number").toLong();
        ordering =
            lists::SetProcessOptionDefaults(shell::session().dbCompany, setups,
                                            *lists::processTypeNamed(QStringLiteral(
                                                "Make Buy Lists or POs with Build-To-Par and Forecasting")));
        // Its lists are Buy Lists, as its list type box shows.
        run(QStringLiteral("UPDATE [Activity Report Setups] SET M1 = 'BU' WHERE [Number] = %1")
                .arg(ordering));
        QStringList zeros;
        for (int field = 1; field <= 35; ++field)
            zeros << QStringLiteral("N%1 = 0").arg(field);
        run(QStringLiteral("UPDATE [Activity Report Setups] SET %1 WHERE [Number] = %2")
                .arg(zeros.join(QStringLiteral(", ")))
                .arg(makingOptions));
    }

    qint32 foodCost = 0;
    qint32 process = 0;
    qint32 makingOptions = 0;
    qint32 purchasingProcess = 0;
    qint32 ordering = 0;

    static qint32 lastNumber(const QString& table)
    {
        const db::Recordset last = shell::session().dbCompany.openRecordset(
            QStringLiteral("SELECT Max([Number]) AS Last FROM [%1]").arg(table), db::RecordsetType::Snapshot);
        return last.value(u"Last").toLong();
    }

    // The row of the window's table the fixture made, for a box of item 0.
    qint32 fixtureRow(const Box& box) const
    {
        const QString caption = QString::fromLatin1(box.caption);
        if (caption == QLatin1String(listMakingOptions))
            return makingOptions;
        return caption == QLatin1String(purchasingOptions) ? ordering : foodCost;
    }

    static void run(const QString& jetSql) { shell::session().dbCompany.execute(jetSql); }

    QString stored(const Box& box) const
    {
        const db::Recordset row = shell::session().dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?")
                .arg(QLatin1String(box.table), QLatin1String(box.keyField)),
            db::RecordsetType::Snapshot,
            {box.textKey ? Value(QString::fromLatin1(box.textKey))
                         : Value(box.item ? box.item : fixtureRow(box))});
        if (row.eof())
            return {};
        const Value value = row.value(QString::fromLatin1(box.field));
        return value.isNull() ? QString() : value.toText().trimmed();
    }

    // The window as a user comes to it: an item window opened on its item by another item window, the
    // list window on its list from the list selection window, its header shown.
    void open(const Box& box) const
    {
        const QString caption = QString::fromLatin1(box.caption);
        if (caption == QLatin1String(purchasingOptions)) {
            purchasing::frmPurchasingOptions& window = purchasing::frmPurchasingOptions::instance();
            window.setTag(QString::number(ordering));
            window.carrierLabel(QStringLiteral("lblSetupNum"))->setText(QString::number(purchasingProcess));
            window.carrierLabel(QStringLiteral("lbl(6)"))->setText(QStringLiteral("Weekly order"));
            window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QStringLiteral("Combo #"));
            window.Show();
            letEventsRun();
            return;
        }
        if (caption == QLatin1String(listMakingOptions)) {
            lists::frmListMakingOptions& window = lists::frmListMakingOptions::instance();
            window.setTag(QString::number(makingOptions));
            window.carrierLabel(QStringLiteral("lblSetupNum"))->setText(QString::number(process));
            window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QStringLiteral("Combo #"));
            control<QLabel>(window, QStringLiteral("lbl(6)")).setText(QStringLiteral("Weekly counts"));
            window.Show();
            letEventsRun();
            return;
        }
        if (caption == u"Key Ratios Setup Window") {
            shell::OpenWindowByCaption(caption, Value(QString()));
            letEventsRun();
            return;
        }
        if (caption == QLatin1String(newKeyRatioOptions)) {
            ui::Form& window = shell::loadForm(QStringLiteral("frmKeyRatioNewSetups"));
            window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QString::number(foodCost));
            window.Show();
            letEventsRun();
            return;
        }
        if (caption != u"List Processing Window") {
            vesk::testing::openItemWindowOn(caption, box.item,
                                            caption == u"Item Main Window" ? QStringLiteral("frmItemRecipe")
                                                                           : QStringLiteral("frmItemMain"));
            return;
        }
        lists::frmListMain& window = lists::frmListMain::instance();
        window.setTag(QStringLiteral("frmListSelect"));
        window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(QString::fromLatin1(box.textKey));
        window.Show();
        letEventsRun();
        click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        letEventsRun();
    }

    ui::Form* window() const { return main->workspace().activeForm(); }

    static QWidget& find(ui::Form& window, const char* name)
    {
        return control<QWidget>(window, QString::fromLatin1(name));
    }

    // Leaves the box `way`, as the user does.
    void leave(ui::Form& window, const Box& box, Way way)
    {
        switch (way) {
        case Way::Tab:
            pressKeyWhereFocused(Qt::Key_Tab);
            break;
        case Way::Click:
            QTest::mouseClick(&find(window, box.clickedNext), Qt::LeftButton);
            break;
        case Way::AnotherWindow:
            vesk::testing::activateAnotherWindow();
            break;
        case Way::CloseBox:
            window.subWindow()->close();
            break;
        case Way::Exit:
            // The item windows' tool bar button, the list window's first Exit.
            if (window.findChild<QPushButton*>(QStringLiteral("cmdToolBarExit")))
                click(control<QPushButton>(window, QStringLiteral("cmdToolBarExit")));
            else
                click(control<QPushButton>(window, QStringLiteral("cmdExit"), 0));
            break;
        case Way::New:
            click(control<QPushButton>(window, QStringLiteral("cmdToolBarNew")));
            break;
        case Way::ItemWindowButton:
            click(control<QPushButton>(window, QStringLiteral("cmdToolBarViewStats")));
            break;
        case Way::Menu:
            choose(*main->menuEntry(QStringLiteral("mnuItems_ReportClasses")));
            break;
        case Way::CloseAll:
            choose(*main->menuEntry(QStringLiteral("mnu_Close_All")));
            break;
        }
        letEventsRun();
    }
};

std::string told(const KeyAnsweredBoxes& boxes)
{
    std::string all;
    for (const ui::Message& message : boxes.answered())
        all += message.title.toStdString() + ": " + message.text.toStdString() + "\n";
    return all;
}

// Leaves the window or the box: the text names a row, which is stored, or names none, which is refused in
// words told once; the window left with such a text stays, with the text in the box and the focus there,
// and stores nothing until the user types the box's own text back.
TEST_P(TypedBoxesTest, ABoxStoresWhatItsTextNamesOrRefusesItInWords)
{
    const Row& row = GetParam();
    const Box& box = *row.box;
    const bool leavesTheWindow = row.way != Way::Tab && row.way != Way::Click;

    const QString caption = QString::fromLatin1(box.caption);
    open(box);
    ui::Form* opened = window();
    ASSERT_NE(opened, nullptr);
    // As the window opened it: an options window's first opening stores its defaults.
    const QString before = stored(box);
    ASSERT_EQ(opened->windowTitle(), caption);
    if (box.tabs)
        chooseTab(control<ui::TabStrip>(*opened, QString::fromLatin1(box.tabs)), box.tab);
    // The box, gone with its window if the window is let go.
    const QPointer<ui::TextBox> typedInto = &control<ui::TextBox>(*opened, QString::fromLatin1(box.name));
    QTest::mouseClick(typedInto, Qt::LeftButton);
    letEventsRun();
    ASSERT_EQ(QApplication::focusWidget(), typedInto);
    ASSERT_EQ(typedInto->text(), QString::fromLatin1(box.shownAtFirst));

    const KeyAnsweredBoxes boxes(ui);
    pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
    typeWhereFocused(QString::fromLatin1(row.typed));
    if (row.throughPickList) {
        QTest::mouseClick(&find(*opened, "txtPickListFind"), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(boxes.answered().empty()) << "about to choose in the pick list: " << told(boxes);
    }
    leave(*opened, box, row.way);

    if (row.stored) {
        EXPECT_TRUE(boxes.answered().empty());
    } else {
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 1u) << told(boxes);
        EXPECT_EQ(boxes.answered()[0].title, QString::fromLatin1(row.refusal));
        EXPECT_TRUE(boxes.answered()[0].text.contains(u'\'' + QString::fromLatin1(row.typed) + u'\''))
            << boxes.answered()[0].text.toStdString();
        EXPECT_EQ(stored(box), before);
        ASSERT_TRUE(typedInto) << "the window was let go";
        EXPECT_EQ(typedInto->text(), QString::fromLatin1(row.typed));
        if (leavesTheWindow) {
            // The window stays as it was, the focus in the box; the other window is not the active one.
            EXPECT_EQ(window(), opened);
            EXPECT_EQ(QApplication::focusWidget(), typedInto);
        }
        // The user mends the text: the box's own, typed back.
        QTest::mouseClick(typedInto, Qt::LeftButton);
        pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        if (*box.shownAtFirst)
            typeWhereFocused(QString::fromLatin1(box.shownAtFirst));
        else
            pressKeyWhereFocused(Qt::Key_Backspace);
        letEventsRun();
    }
    // The window closed as the user closes it, where it still stands.
    if (ui::Form* still = main->workspace().FindOpenWindow(caption)) {
        still->subWindow()->close();
        letEventsRun();
    }
    EXPECT_FALSE(main->workspace().FindOpenWindow(caption));
    EXPECT_EQ(boxes.answered().size(), row.stored ? 0u : 1u);
    EXPECT_EQ(stored(box), row.stored ? QString::fromLatin1(row.stored) : before);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TypedBoxesTest, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name =
                                 std::string(info.param.box->name) + "_" + std::to_string(info.index);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
