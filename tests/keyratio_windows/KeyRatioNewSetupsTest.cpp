// New Key Ratio Setup Options as the Key Ratios Setup Window's New opens it, on the sample company: the
// options row, the model slots and their finder, the report class, Run, the Wizard, and the way back
// to the setup window (here a stand-in with the setup window's name and carrier label).

#include <string>

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "KeyRatioNewSetupsFixture.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowDriver.h"
#include "reports/core/KeyRatios.h"
#include "reports/keyratios/frmKeyRatioNewSetups.h"
#include "shell/WindowOpener.h"
#include "support/PickListChoice.h"
#include "support/TypedConfirm.h"

namespace {

using namespace vesk;
using reports::frmKeyRatioNewSetups;
using ui::Answer;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

TEST_F(KeyRatioNewSetupsTest, TheFirstOpeningMakesTheOptionsRowAndShowsEverySlotNotSet)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    frmKeyRatioNewSetups& window = open(4);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("New Key Ratio Setup Options"));
    EXPECT_EQ(option("N1"), 0);
    EXPECT_EQ(option("N2"), 3);
    EXPECT_EQ(option("N3"), 6);
    EXPECT_EQ(
        value(QStringLiteral("SELECT [M1] FROM [General Setups] WHERE [Setup] = 'New Key Ratio Setups'")),
        Value(QStringLiteral("Not Set")));
    for (int index : {0, 3, 6})
        EXPECT_TRUE(opt(window, index).value()) << index;
    for (int panel = 4; panel <= 11; ++panel)
        EXPECT_EQ(cell(window, panel),
                  panel % 2 == 0 ? QStringLiteral("(Not Set)") : QStringLiteral("(N/S) "));
    EXPECT_EQ(reportClassBox(window), QStringLiteral("Not Set"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblNewItem"), 3).text(), QStringLiteral("Bar Cost"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(KeyRatioNewSetupsTest, CopyingAModelFromAnEmptySlotFallsBackToAnEmptySetup)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    frmKeyRatioNewSetups& window = open(4);
    ui.answerMessage(Answer::OK);
    click(opt(window, 1));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Current Model Not Set"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("The current model is not set.  Select another model or set up the current model."));
    EXPECT_TRUE(opt(window, 2).value());
    EXPECT_EQ(option("N1"), 2);
}

TEST_F(KeyRatioNewSetupsTest, ChoosingASlotShowsItsModelAndTheModelsReportClass)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    addKeyRatio(12, QStringLiteral("Liquor Cost"), QStringLiteral("Liquor"));
    storeOptions(QStringLiteral("[N1] = 1, [N4] = 4, [N6] = 12"));
    frmKeyRatioNewSetups& window = open(4);
    EXPECT_EQ(cell(window, 8), QStringLiteral("Liquor Cost"));
    EXPECT_EQ(cell(window, 9), QStringLiteral("12 "));

    click(opt(window, 8));
    letEventsRun();
    EXPECT_EQ(option("N3"), 8);
    EXPECT_EQ(window.carrierLabel(QStringLiteral("lblModelID"))->text(), QStringLiteral("12"));
    EXPECT_EQ(reportClassBox(window), QStringLiteral("Liquor"));

    // A click on the fourth slot's number cell chooses that slot; it is empty, so the warning comes.
    ui.answerMessage(Answer::OK);
    QTest::mouseClick(&control<QLabel>(window, QStringLiteral("fraNewItem"), 11), Qt::LeftButton);
    letEventsRun();
    EXPECT_TRUE(opt(window, 9).value());
    EXPECT_EQ(option("N3"), 9);
    EXPECT_EQ(option("N1"), 2);
}

TEST_F(KeyRatioNewSetupsTest, TheCurrentSetupBecomesTheSelectedModel)
{
    addKeyRatio(27, QStringLiteral("Wine Cost"), QStringLiteral("Wine"));
    storeOptions(QStringLiteral("[N3] = 7"));
    frmKeyRatioNewSetups& window = open(27);
    click(control<QPushButton>(window, QStringLiteral("cmdNewItem"), 0));
    letEventsRun();
    EXPECT_EQ(option("N5"), 27);
    EXPECT_EQ(cell(window, 6), QStringLiteral("Wine Cost"));
    EXPECT_EQ(cell(window, 7), QStringLiteral("27 "));
}

TEST_F(KeyRatioNewSetupsTest, ACopyIntoAnotherReportClassIsConfirmedFirst)
{
    addKeyRatio(12, QStringLiteral("Food Cost"), QStringLiteral("Food"));
    addSet(reports::keyRatioSetName(reports::KeyRatioSet::NumeratorActivityTypes, 12), {"US"});
    storeOptions(QStringLiteral("[N2] = 5, [M1] = 'Beer'"));
    frmKeyRatioNewSetups& window = open(12);
    ASSERT_EQ(reportClassBox(window), QStringLiteral("Beer"));

    ui.answerMessage(Answer::Cancel);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Setup Report Class Change Notice"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral(
                  "Note:  The source setup's report class is 'Food' and the new setup's will be 'Beer'."));
    EXPECT_EQ(ui.messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(lastKeyRatio(), 12);

    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    const qint32 copy = lastKeyRatio();
    ASSERT_GT(copy, 12);
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("New key ratio setup # %1 has been created.").arg(copy));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("New Setup Created Successfully"));
    EXPECT_EQ(keyRatioField(copy, "Report Class"), Value(QStringLiteral("Beer")));
    EXPECT_EQ(keyRatioField(copy, "Name"), Value(QStringLiteral("Food Cost")));
    EXPECT_EQ(value(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                    {Value(reports::keyRatioSetName(reports::KeyRatioSet::NumeratorActivityTypes, copy))}),
              Value(QStringLiteral("US")));
    // "Stay in this window."
    EXPECT_TRUE(frmKeyRatioNewSetups::isLoaded());
    EXPECT_TRUE(returnedTo().isEmpty());
}

TEST_F(KeyRatioNewSetupsTest, AnEmptySetupGetsTheClassWhoseDescriptionIsTheStoredOneExactly)
{
    // "Bar Sales" comes first in the table and begins with "Bar": the class is "Bar" all the same.
    company().execute(
        QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) VALUES "
                       "('BARS', 'Bar Sales', 'Beverage')"));
    company().execute(
        QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) VALUES "
                       "('BAR', 'Bar', 'Beverage')"));
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N1] = 2, [M1] = 'Bar'"));
    frmKeyRatioNewSetups& window = open(4);
    EXPECT_EQ(reportClassBox(window), QStringLiteral("Bar"));

    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    const qint32 created = lastKeyRatio();
    EXPECT_EQ(keyRatioField(created, "Name"), Value(QStringLiteral("Key Ratio #%1").arg(created)));
    EXPECT_EQ(keyRatioField(created, "Report Class"), Value(QStringLiteral("BAR")));
    // "Exit and show the new setup."
    EXPECT_FALSE(frmKeyRatioNewSetups::isLoaded());
    EXPECT_EQ(returnedTo(), QString::number(created));
}

// With nothing typed into the report class box, a row of the pick list clicked to look at it is only
// selected: the box shows the class the options keep, and Run makes an empty setup of that class. Opened
// again, a double click, Enter in the finder or Select chooses a row: the box shows it, the options store
// it, and Run makes a setup of the class chosen.
TEST_F(KeyRatioNewSetupsTest, AClassClickedWithNothingTypedIsOnlySelectedADoubleClickEnterOrSelectChoosesIt)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N1] = 2, [M1] = 'Food'"));
    const QString storedClass =
        QStringLiteral("SELECT [M1] FROM [General Setups] WHERE [Setup] = 'New Key Ratio Setups'");
    for (const PickListChooser chooser :
         {PickListChooser::DoubleClick, PickListChooser::EnterInTheFinder, PickListChooser::Select}) {
        SCOPED_TRACE(pickListChooserName(chooser));
        frmKeyRatioNewSetups& window = openInFoodClassBox();
        ui.clearCalls();
        ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                                 QStringLiteral("Wine")));
        EXPECT_EQ(reportClassBox(window), QStringLiteral("Food"));
        EXPECT_EQ(value(storedClass).toText(), QStringLiteral("Food"));
        EXPECT_EQ(classRunMakes(window), QStringLiteral("Food"));

        frmKeyRatioNewSetups& again = open(4);
        QTest::mouseClick(&control<ui::TextBox>(again, QStringLiteral("txt"), 0), Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(chooseInPickList(again, QStringLiteral("Wine"), chooser));
        EXPECT_EQ(reportClassBox(again), QStringLiteral("Wine"));
        EXPECT_EQ(value(storedClass).toText(), QStringLiteral("Wine"));
        EXPECT_EQ(classRunMakes(again), QStringLiteral("Wine"));
    }
}

// A text typed into the report class box takes the pick list to the class it names, which Enter in the
// finder or Select chooses, no row clicked: the box shows the class and the options store it. The box then
// holds its choice, nothing typed: back in it, a row clicked once is only selected, and Run makes a setup of
// the class chosen.
TEST_F(KeyRatioNewSetupsTest, AClassChosenForATextTypedLeavesNothingTypedInTheBox)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N1] = 2, [M1] = 'Food'"));
    for (const PickListChooser chooser : {PickListChooser::EnterInTheFinder, PickListChooser::Select}) {
        SCOPED_TRACE(pickListChooserName(chooser));
        frmKeyRatioNewSetups& window = open(4);
        auto& box = control<ui::TextBox>(window, QStringLiteral("txt"), 0);
        ui.clearCalls();
        typeThenChooseCurrentRow(window, box, QStringLiteral("Liq"), chooser);
        EXPECT_EQ(reportClassBox(window), QStringLiteral("Liquor"));

        QTest::mouseClick(&box, Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                                 QStringLiteral("Wine")));
        EXPECT_EQ(reportClassBox(window), QStringLiteral("Liquor"));
        EXPECT_EQ(classRunMakes(window), QStringLiteral("Liquor"));
    }
}

// The report class typed by its name ("Supplies", "Beverage") or the beginning of its description ("Liq"),
// then Enter: the box shows the class as Tab shows it, the focus staying in the box, the options store it at
// once, and Run makes a setup of that class. Enter never chooses the row the pick list only stands on
// ("Beverage" typed leaves it on "Beer"). "Wines" names no class: refused once in Tab's words, the text kept
// in the box with the focus, the options keeping Food.
TEST_F(KeyRatioNewSetupsTest, AClassTypedAndConfirmedByEnterIsTakenAsTabTakesIt)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N1] = 2, [N2] = 5, [M1] = 'Food'"));
    const QString storedClass =
        QStringLiteral("SELECT [M1] FROM [General Setups] WHERE [Setup] = 'New Key Ratio Setups'");
    struct Case {
        const char* typed;
        const char* shown; // the box's text, and the options' M1
        const char* made;  // the report class of the setup Run makes; nullptr: refused
    };
    const Case cases[] = {
        {"Supplies", "Paper & Supplies", "Supplies"},
        {"Beverage", "Non-Alcoholic Beverages", "Beverage"},
        {"Liq", "Liquor", "Liquor"},
        {"Wines", "Wines", nullptr},
    };
    for (const Case& c : cases) {
        RefusedAsByTab refusals;
        const char* refusal = c.made ? nullptr : "Unknown Report Class";
        for (const ConfirmKey key : {ConfirmKey::Tab, ConfirmKey::Enter}) {
            SCOPED_TRACE(std::string(c.typed) + ", " + confirmKeyName(key));
            frmKeyRatioNewSetups& window = openInFoodClassBox();
            auto& box = control<ui::TextBox>(window, QStringLiteral("txt"), 0);
            const Confirmed left =
                typeAndConfirm(ui, box, QString::fromLatin1(c.typed), key, refusal != nullptr);
            EXPECT_EQ(left.shown, QString::fromLatin1(c.shown));
            EXPECT_EQ(value(storedClass).toText(),
                      c.made ? QString::fromLatin1(c.shown) : QStringLiteral("Food"));
            refusals.check(left, key, refusal);
            if (c.made) {
                EXPECT_EQ(classRunMakes(window), QString::fromLatin1(c.made));
            } else {
                // Mended back, the window closes without a word.
                box.setText(QStringLiteral("Food"));
            }
            press(window, "cmdExit");
        }
    }
}

TEST_F(KeyRatioNewSetupsTest, TheWizardBuildsTheSampleCompanysRatiosAndExitShowsTheLast)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    frmKeyRatioNewSetups& window = open(4);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    press(window, "cmdWizard");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text,
              QStringLiteral("10 new key ratio setups were created and 0 were reinitialized."));
    EXPECT_EQ(column(QStringLiteral("SELECT [Name] FROM [Key Ratios] WHERE [Number] > 4 ORDER BY [Number]")),
              (QStringList{"Bev. Cost- Act.: Beer", "Bev. Cst- Ideal: Beer", "Bev. Cost- Act.: Beverage",
                           "Bev. Cst- Ideal: Beverage", "Food Cost- Act.: Food", "Food Cst- Ideal: Food",
                           "Bev. Cost- Act.: Liquor", "Bev. Cst- Ideal: Liquor", "Bev. Cost- Act.: Wine",
                           "Bev. Cst- Ideal: Wine"}));
    for (qint32 number = 5; number <= 14; ++number)
        EXPECT_TRUE(reports::CheckKeyRatio(company(), number).valid) << number;

    press(window, "cmdExit");
    EXPECT_FALSE(frmKeyRatioNewSetups::isLoaded());
    EXPECT_EQ(returnedTo(), QString::number(lastKeyRatio()));
}

TEST_F(KeyRatioNewSetupsTest, ARatioTheWizardMadeIsPickedAsAModelAndShowsItsReportClass)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N2] = 5"));
    frmKeyRatioNewSetups& window = open(4);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    press(window, "cmdWizard");
    const qint32 food = value(QStringLiteral("SELECT [Number] FROM [Key Ratios] WHERE [Name] = "
                                             "'Food Cost- Act.: Food'"))
                            .toLong();

    // The second slot, its list of key ratios, and the wizard's food ratio picked into it.
    click(opt(window, 7));
    letEventsRun();
    ui::TextBox& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    ASSERT_TRUE(find.isVisible());
    ui::testing::typeText(find, QStringLiteral("Food Cost"));
    letEventsRun();
    press(window, "cmdPickListInsert");
    EXPECT_EQ(option("N5"), food);
    EXPECT_EQ(cell(window, 6), QStringLiteral("Food Cost- Act.: Food"));

    click(opt(window, 1));
    letEventsRun();
    EXPECT_EQ(reportClassBox(window), QStringLiteral("Food"));
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    EXPECT_EQ(keyRatioField(lastKeyRatio(), "Name"), Value(QStringLiteral("Food Cost- Act.: Food")));
    EXPECT_EQ(keyRatioField(lastKeyRatio(), "Report Class"), Value(QStringLiteral("Food")));
}

TEST_F(KeyRatioNewSetupsTest, AnotherWindowBecomingActiveReturnsToTheSetupTheUserCameFrom)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N2] = 5"));
    open(4);
    ui::Form& other = shell::loadForm(QStringLiteral("frmKeyRatioPrint"));
    other.Show();
    letEventsRun();
    EXPECT_FALSE(frmKeyRatioNewSetups::isLoaded());
    EXPECT_EQ(returnedTo(), QStringLiteral("4"));
}

// The finder takes what the window grows in width; a resize brings a widened list back to that width.
TEST_F(KeyRatioNewSetupsTest, TheFinderWidensWithTheWindow)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    frmKeyRatioNewSetups& window = open(4);
    click(opt(window, 7));
    letEventsRun();
    auto& list = control<QWidget>(window, QStringLiteral("fraPickList"));
    ASSERT_TRUE(list.isVisible());
    const int normal = list.width();
    QMdiSubWindow* frame = window.subWindow();
    const QSize before = frame->size();
    const int growth = ui::twipsToPixels(1215);
    frame->resize(before.width() + growth, before.height());
    letEventsRun();
    EXPECT_NEAR(list.width(), normal + growth, 2);

    press(window, "cmdPickListSize");
    EXPECT_GT(list.width(), normal + growth);
    frame->resize(before);
    letEventsRun();
    EXPECT_NEAR(list.width(), normal, 2);
}

} // namespace
