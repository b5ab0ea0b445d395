/*
 * Checks the recipe printing options window against a single General Setups row: what it shows on
 * opening, what each choice writes back, what the percent box accepts and when Run refuses. A test
 * makes its row with immediateRow, puts other fields or selection sets into the database where it
 * needs them, and then opens the window, which reads them as it loads. From there the controls
 * store their values in the row, and the tests read it back by field name. The current recipe is
 * handed over separately, as text, because it is not part of the setup.
 */
#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "OptionWindowFixture.h"
#include "listings/ListingWindows.h"
#include "listings/core/ListingSetup.h"
#include "listings/frmRecipePrintOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "shell/frmReportViewer.h"

// The recipe printing options window on its setup row: what it shows and stores, its selection sets,
// the cost filter and its percent, and Run with its refusals.
namespace {

using namespace vesk;
using listings::frmRecipePrintOptions;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// The window marks an option that has no effect by its text colour, so the tests compare colours
// and not the enabled state.
const QColor grey(128, 128, 128);
const QColor black(0, 0, 0);

class RecipePrintOptionsWindow : public ListingOptionsWindowTest {
protected:
    // This hides the base class method of the same name, which takes a text. The call must name
    // the base class, since an unqualified one would find only this version and not compile.
    qint32 immediateRow()
    {
        return ListingOptionsWindowTest::immediateRow(QStringLiteral("Recipe Print Immediate"));
    }

    // An empty text for current stands for no current recipe.
    frmRecipePrintOptions& openOptions(qint32 setup, const QString& current = {})
    {
        return openWindow<frmRecipePrintOptions>(setup, current);
    }

    // A column cannot be bound as a parameter, so its name is put into the statement and must be a
    // column of the table. The value and the setup number are bound.
    void setField(qint32 setup, const char* name, double value)
    {
        session.dbCompany.execute(QStringLiteral("UPDATE [General Setups] SET [%1] = ? WHERE [Number] = ?")
                                      .arg(QLatin1String(name)),
                                  {Value(value), Value(setup)});
    }

    // The record number of the first item of a type.
    qint32 itemOfType(int type)
    {
        // The query has no ORDER BY, so the database decides which matching item comes back, and a
        // caller can rely on its type alone. There must be an item of that type for the value to
        // be read.
        return session.dbCompany
            .openRecordset(
                QStringLiteral("SELECT TOP 1 [Record Number] FROM Items WHERE [New File Type] = ?"),
                db::RecordsetType::Snapshot, {Value(type)})
            .value(u"Record Number")
            .toLong();
    }

    // The box needs the focus before Tab can take it away. Leaving is the moment at which the
    // percent box settles its text, for instance by turning an empty one into 0.
    static void leave(QWidget& box)
    {
        box.setFocus();
        letEventsRun();
        ui::testing::pressKey(box, Qt::Key_Tab);
        letEventsRun();
    }

    static QColor colour(QWidget& control) { return control.palette().color(QPalette::WindowText); }
    // The output boxes share one name and differ by index: the tests use 0 for the kind of output
    // and 2 for the paper size.
    static ui::ComboBox& output(frmRecipePrintOptions& window, int index)
    {
        return control<ui::ComboBox>(window, QStringLiteral("cboOutputType"), index);
    }
    static ui::TextBox& percent(frmRecipePrintOptions& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtCostPerCent"));
    }
    static void run(frmRecipePrintOptions& window)
    {
        click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
        letEventsRun();
    }
};

TEST_F(RecipePrintOptionsWindow, AFreshRowShowsItsListsAndStoresNothingWhileLoading)
{
    const qint32 setup = immediateRow();
    frmRecipePrintOptions& window = openOptions(setup, QStringLiteral("12"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Recipe Printing Options Window"));
    // Option 0 prints the current recipe, and option 1 prints the selected recipes.
    EXPECT_TRUE(option(window, 0).value());
    EXPECT_EQ(combo(window, "cboSelectBy").count(), 10);
    EXPECT_EQ(combo(window, "cboFilterBy").currentText(), QStringLiteral("All Regardless of Cost or Type"));
    EXPECT_EQ(combo(window, "cboCostType").count(), 3);
    EXPECT_EQ(output(window, 2).currentText(), QStringLiteral("Normal 8.5 x 11"));
    EXPECT_EQ(percent(window).text(), QStringLiteral("0"));
    EXPECT_EQ(label(window, 0).text(), QStringLiteral("None Selected"));
    EXPECT_FALSE(control<QWidget>(window, QStringLiteral("txtCopyQty")).isVisible());
    // The current recipe greys what only a run over recipes uses; the status labels follow.
    EXPECT_EQ(colour(label(window, 2)), grey);
    EXPECT_EQ(colour(label(window, 0)), grey);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecipePrintOptionsWindow, AnOrderTheWindowDoesNotOfferShowsTheRecordNumberOrderAndIsKept)
{
    const qint32 setup = immediateRow();
    // The window offers ten orders, numbered 0 to 9, so 12 is a stored order that it cannot show.
    setField(setup, "N2", 12);
    // The recipe goes into the set of order 1. The label "1 Selected" then proves that the
    // substitute order also decides which set is counted.
    select(listings::recipePrintRecipeSet(setup, 1), {QStringLiteral("7")});
    frmRecipePrintOptions& window = openOptions(setup);
    EXPECT_EQ(combo(window, "cboSelectBy").currentText(), QStringLiteral("Item Number, Name / Item"));
    EXPECT_EQ(label(window, 0).text(), QStringLiteral("1 Selected"));
    // The substitute is for display only: opening the window must not replace the stored 12.
    EXPECT_EQ(field(setup, "N2"), 12);
}

TEST_F(RecipePrintOptionsWindow, EveryChoiceIsStoredTheMomentItIsMade)
{
    const qint32 setup = immediateRow();
    frmRecipePrintOptions& window = openOptions(setup);
    // The function act makes the choice in the window, and stored is the value that field must
    // then hold in the row.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* field;
        double stored;
    };
    // The cases run in this order on one window, and "notes again" relies on "notes" having ticked
    // the box. A combo stores the index of its entry, while a box stores -1 when ticked and 0 when
    // not.
    const Case cases[] = {
        {"selected recipes", [&] { click(option(window, 1)); }, "N1", 1},
        {"by product class", [&] { chooseEntry(combo(window, "cboSelectBy"), 8); }, "N2", 8},
        {"above target", [&] { chooseEntry(combo(window, "cboFilterBy"), 2); }, "N3", 2},
        {"percent",
         [&] {
             // The typed percent is followed by leaving the box, which settles it. The value has a
             // fraction, so N4 must keep decimals.
             ui::testing::replaceText(percent(window), QStringLiteral("12.5"));
             leave(percent(window));
         },
         "N4", 12.5},
        {"printer", [&] { chooseEntry(output(window, 0), 1); }, "N5", 1},
        {"new pages", [&] { click(box(window, 6)); }, "N6", -1},
        {"suggested prices", [&] { click(box(window, 2)); }, "N9", -1},
        {"ingredients", [&] { click(box(window, 3)); }, "N10", -1},
        {"costs", [&] { click(box(window, 4)); }, "N11", -1},
        {"notes", [&] { click(box(window, 5)); }, "N12", -1},
        {"notes again", [&] { click(box(window, 5)); }, "N12", 0},
        {"perpetual", [&] { chooseEntry(combo(window, "cboCostType"), 2); }, "N13", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(field(setup, c.field), c.stored);
    }
}

TEST_F(RecipePrintOptionsWindow, TheSetsFollowTheSortAndTheirBoxes)
{
    const qint32 setup = immediateRow();
    // The recipe sets are kept per order, and this fills the one for order 0 before the window
    // reads it.
    select(listings::recipePrintRecipeSet(setup, 0), {QStringLiteral("1"), QStringLiteral("2")});
    frmRecipePrintOptions& window = openOptions(setup);
    EXPECT_EQ(label(window, 0).text(), QStringLiteral("2 Selected"));
    // Ticking the box shows "All Selected" without losing the two picks: unticking it must bring
    // back the same set and the same count.
    click(box(window, 0));
    EXPECT_EQ(label(window, 0).text(), QStringLiteral("All Selected"));
    click(box(window, 0));
    EXPECT_EQ(selections(listings::recipePrintRecipeSet(setup, 0)),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(label(window, 0).text(), QStringLiteral("2 Selected"));
    chooseEntry(combo(window, "cboSelectBy"), 3);
    EXPECT_EQ(label(window, 0).text(), QStringLiteral("None Selected")) << "each order has its own set";
    // Marking all report classes stores the single entry ~MARKALL in place of a list of classes.
    click(box(window, 1));
    EXPECT_EQ(selections(listings::recipePrintReportClassSet(setup)),
              QStringList{QStringLiteral("~MARKALL")});
}

// The percent turns black when two things hold: the run is over selected recipes and a cost filter
// is chosen. The steps change one at a time: the filter alone leaves it grey, both together make
// it black, and going back to filter 0 greys it again.
TEST_F(RecipePrintOptionsWindow, TheCostFilterShowsItsWordsAndShadesThePercent)
{
    const qint32 setup = immediateRow();
    frmRecipePrintOptions& window = openOptions(setup);
    EXPECT_EQ(colour(percent(window)), grey);
    EXPECT_TRUE(label(window, 5).text().isEmpty());
    chooseEntry(combo(window, "cboFilterBy"), 2);
    EXPECT_EQ(label(window, 5).text(), QStringLiteral("% or More Above Target Cost"));
    EXPECT_EQ(colour(percent(window)), grey) << "the current recipe keeps the shade";
    click(option(window, 1));
    chooseEntry(combo(window, "cboFilterBy"), 4);
    EXPECT_EQ(label(window, 5).text(), QStringLiteral("% or More Below Min or Above Max"));
    EXPECT_EQ(colour(percent(window)), black);
    EXPECT_EQ(colour(label(window, 4)), black);
    chooseEntry(combo(window, "cboFilterBy"), 0);
    EXPECT_TRUE(label(window, 5).text().isEmpty());
    EXPECT_EQ(colour(percent(window)), grey);
}

TEST_F(RecipePrintOptionsWindow, ThePercentBoxTakesOnlyANumber)
{
    const qint32 setup = immediateRow();
    setField(setup, "N4", 15);
    frmRecipePrintOptions& window = openOptions(setup);
    ui::TextBox& box = percent(window);
    EXPECT_EQ(box.text(), QStringLiteral("15"));

    // A letter is refused at once in words, and never makes 1x2 into 12.
    ui.answerMessage(Answer::OK);
    // The keys arrive one by one. The 1 is accepted, and the x is then refused with a message that
    // quotes the text as it would have become, '1x'.
    ui::testing::replaceText(box, QStringLiteral("1x"));
    EXPECT_EQ(box.text(), QStringLiteral("1")) << "a letter never reaches the box";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back(), ui::testing::entryRefusal(QStringLiteral(
                                        "The Percent '1x' is not a number: the 'x' was left out.  Type "
                                        "the percent with digits and a point, such as 0.5.")));
    ui.clearCalls();

    // An emptied box counts as zero when it is left. It raises no message, as the count of one
    // after the next entry confirms.
    ui::testing::replaceText(box, QString());
    leave(box);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    EXPECT_EQ(field(setup, "N4"), 0);

    // A second point is refused at once too, as is a paste that is no number: the box keeps the number
    // typed, the keys after the refused point going on into it, and that number is stored.
    ui.answerMessage(Answer::OK);
    // Traced key by key: "1.2" is accepted, the second point would make "1.2." and is refused, and
    // the 3 then follows the 2, which gives 1.23.
    ui::testing::replaceText(box, QStringLiteral("1.2.3"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back(), ui::testing::entryRefusal(QStringLiteral(
                                        "The Percent '1.2.' is not a number: the '.' was left out.  Type "
                                        "the percent with digits and a point, such as 0.5.")));
    EXPECT_EQ(box.text(), QStringLiteral("1.23"));
    ui.answerMessage(Answer::OK);
    // A paste is judged as a whole. The comma is no decimal point, so all of '1,5' is left out and
    // the number typed before it stays.
    ui::testing::pasteOver(box, QStringLiteral("1,5"));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back(), ui::testing::entryRefusal(QStringLiteral(
                                        "The Percent '1,5' is not a number: the '1,5' was left out.  Type "
                                        "the percent with digits and a point, such as 0.5.")));
    EXPECT_EQ(box.text(), QStringLiteral("1.23"));
    leave(box);
    EXPECT_EQ(field(setup, "N4"), 1.23);
    // The count is still two, so leaving the box with a valid number adds no message.
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(RecipePrintOptionsWindow, TheCurrentRecipeMustBeARecipe)
{
    // A null refusal marks the case in which the run must go through.
    struct Case {
        const char* name;
        int type; // -1: no current recipe
        const char* refusal;
    };
    const Case cases[] = {
        {"none", -1, "Can't print- there is no current item!"},
        {"stock item", 0,
         "Can't print the current item- it's not a for-sale menu item or batch recipe item!"},
        {"menu item", 2, nullptr},
    };
    const qint32 setup = immediateRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one setup row and one viewer, so the messages and the preview of the
        // last pass are cleared away before the next.
        ui.clearCalls();
        shell::frmReportViewer::instance().hide();
        frmRecipePrintOptions& window =
            openOptions(setup, c.type < 0 ? QString() : QString::number(itemOfType(c.type)));
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        run(window);
        if (c.refusal) {
            ASSERT_FALSE(ui.messages().empty());
            // The whole message is compared, with its title, text and icon.
            EXPECT_EQ(ui.messages().back(),
                      (ui::Message{QStringLiteral("Recipe Printing Error"), QString::fromLatin1(c.refusal),
                                   ui::Icon::Exclamation}));
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        // The preview opens exactly when nothing was refused, so a refusal has to stop the run
        // before the report is shown.
        EXPECT_EQ(shell::frmReportViewer::instance().isVisible(), c.refusal == nullptr);
    }
}

TEST_F(RecipePrintOptionsWindow, TheRecipeWindowsPrintFindsTheWindowByItsFormName)
{
    listings::registerListingWindows();
    // The addresses are compared to prove that opening by form name reaches the one shared
    // instance and does not make a second window.
    EXPECT_EQ(&shell::loadForm(QStringLiteral("frmRecipePrintOptions")), &frmRecipePrintOptions::instance());
    // The window is registered under its title and under its form name, so it takes two calls to
    // remove it and leave neither name behind for later tests.
    shell::unregisterWindow(QStringLiteral("Recipe Printing Options Window"));
    shell::unregisterForm(QStringLiteral("frmRecipePrintOptions"));
}

} // namespace
