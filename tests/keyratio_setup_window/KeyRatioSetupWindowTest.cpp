// The Key Ratios Setup Window opened as Reports > Key Ratio Setups opens it, on the sample company: the
// key ratio shown with its sets and status, the user's boxes, the group selection window and the way
// back, Delete, the finder's two lists, and what the user typed kept.

#include <string>

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "finders/frmGroupSelect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowDriver.h"
#include "reports/core/KeyRatios.h"
#include "reports/keyratios/KeyRatioWindows.h"
#include "reports/keyratios/frmKeyRatioSetup.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"
#include "support/PickListChoice.h"
#include "support/TypedConfirm.h"

namespace {

using namespace vesk;
using reports::frmKeyRatioSetup;
using reports::KeyRatioSet;
using ::testing::UnorderedElementsAre;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

const QString windowCaption = QStringLiteral("Key Ratios Setup Window");

// A window another subsystem shows for the key ratios (the listing, the new setup options): it only
// carries the key ratio handed to it.
class frmKeyRatioChild : public ui::Form, public ui::DefaultInstance<frmKeyRatioChild> {
public:
    frmKeyRatioChild()
    {
        setWindowTitle(QStringLiteral("Key Ratio Child"));
        addCarrierLabel(QStringLiteral("lblCurrentID"));
    }
};

class KeyRatioSetupWindowTest : public ShellWindowTest {
protected:
    KeyRatioSetupWindowTest()
    {
        openSampleCompany();
        reports::registerKeyRatioWindows();
        company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
    }
    ~KeyRatioSetupWindowTest() override
    {
        shell::unregisterWindow(windowCaption);
        shell::unregisterForm(QStringLiteral("frmKeyRatioSetup"));
        shell::unregisterForm(QStringLiteral("frmKeyRatioPrint"));
        shell::unregisterForm(QStringLiteral("frmKeyRatioNewSetups"));
    }

    db::Database& company() { return session.dbCompany; }
    qint32 addKeyRatio(const QString& name, const QString& reportClass = QStringLiteral("Food"))
    {
        const qint32 number = reports::AddDefaultKeyRatio(company());
        company().execute(
            QStringLiteral("UPDATE [Key Ratios] SET [Name] = ?, [Report Class] = ? WHERE [Number] = ?"),
            {Value(name), Value(reportClass), Value(number)});
        return number;
    }
    void addSet(KeyRatioSet set, qint32 number, const QStringList& selections)
    {
        for (const QString& selection : selections)
            company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                              {Value(reports::keyRatioSetName(set, number)), Value(selection)});
    }
    QStringList set(KeyRatioSet kind, qint32 number)
    {
        QStringList rows;
        for (db::Recordset found = company().openRecordset(
                 QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                 db::RecordsetType::Snapshot, {Value(reports::keyRatioSetName(kind, number))});
             !found.eof(); found.moveNext())
            rows << found.value(0).toText();
        return rows;
    }
    Value field(qint32 number, const char* name)
    {
        return company()
            .openRecordset(QStringLiteral("SELECT [%1] FROM [Key Ratios] WHERE [Number] = ?")
                               .arg(QString::fromLatin1(name)),
                           db::RecordsetType::Snapshot, {Value(number)})
            .value(0);
    }
    frmKeyRatioSetup& openFromMenu()
    {
        shell::OpenWindowByCaption(windowCaption, Value(QString()));
        letEventsRun();
        return frmKeyRatioSetup::instance();
    }
    static QString label(frmKeyRatioSetup& window, int index)
    {
        return control<QLabel>(window, QStringLiteral("lbl"), index).text();
    }
    static QCheckBox& box(frmKeyRatioSetup& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chk"), index);
    }
    static ui::TextBox& text(frmKeyRatioSetup& window, int index)
    {
        return control<ui::TextBox>(window, QStringLiteral("txt"), index);
    }
    static QColor statusColour(frmKeyRatioSetup& window)
    {
        return control<QLabel>(window, QStringLiteral("lbl"), 7).palette().color(QPalette::WindowText);
    }
    static QString explanation(frmKeyRatioSetup& window)
    {
        return control<QLabel>(window, QStringLiteral("fra(13)")).text();
    }
    static void press(QWidget& window, const QString& button, int index = -1)
    {
        click(index < 0 ? control<QPushButton>(window, button) : control<QPushButton>(window, button, index));
        letEventsRun();
    }
    static void focus(QWidget& control)
    {
        control.setFocus();
        letEventsRun();
    }
    // The finder's rows, a field of each, top to bottom.
    static QStringList finderColumn(frmKeyRatioSetup& window, const char* field)
    {
        db::Recordset rows = control<ui::DataGrid>(window, QStringLiteral("grdPickList")).recordset().clone();
        QStringList values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values << rows.value(QString::fromLatin1(field)).toText();
        return values;
    }
    static Value finderField(frmKeyRatioSetup& window, const char* field)
    {
        return control<ui::DataGrid>(window, QStringLiteral("grdPickList"))
            .recordset()
            .value(QString::fromLatin1(field));
    }
    static void showRegistered(const char* formName)
    {
        shell::registerForm(QString::fromLatin1(formName),
                            []() -> ui::Form& { return frmKeyRatioChild::instance(); });
    }
    qsizetype beeps() const
    {
        return std::count_if(ui.calls().begin(), ui.calls().end(),
                             [](const ui::testing::UiCall& call) { return call.kind == CallKind::Beep; });
    }
};

TEST_F(KeyRatioSetupWindowTest, TheFirstOpeningOnAnEmptyTableShowsANewIncompleteKeyRatio)
{
    frmKeyRatioSetup& window = openFromMenu();
    const qint32 number = window.currentNumber();
    ASSERT_GT(number, 0);
    EXPECT_EQ(window.windowTitle(), windowCaption);
    EXPECT_EQ(text(window, 0).text(), QStringLiteral("Key Ratio #%1").arg(number));
    EXPECT_EQ(text(window, 1).text(), QStringLiteral("Not Set"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("fra(12)")).text(), QString::number(number));
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(label(window, kind), QStringLiteral("None Selected")) << kind;
        EXPECT_FALSE(box(window, kind).isChecked()) << kind;
    }
    EXPECT_FALSE(box(window, 6).isChecked());
    EXPECT_FALSE(box(window, 7).isChecked());
    EXPECT_EQ(label(window, 7), QStringLiteral("Incomplete"));
    EXPECT_EQ(statusColour(window), QColor(255, 0, 0));
    EXPECT_EQ(
        explanation(window),
        QStringLiteral("At least one of each of the following are required to make this key ratio valid:\n"
                       "Stock class or product class numerator\nActivity type numerator\n"
                       "Stock class or product class denominator\nActivity type denominator"));
    // The name box has the focus, and the finder lists the key ratios on the one shown.
    EXPECT_TRUE(text(window, 0).hasFocus());
    EXPECT_EQ(finderField(window, "Number").toLong(), number);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(KeyRatioSetupWindowTest, EachSetShowsItsStateAndTheStatusFollowsThem)
{
    const qint32 number = addKeyRatio(QStringLiteral("Food Cost"));
    addSet(KeyRatioSet::NumeratorStockClasses, number, {"~MARKALL", "Meat", "Produce", "Dairy"});
    addSet(KeyRatioSet::NumeratorProductClasses, number, {"Gone", "Entrees"}); // one class deleted since
    addSet(KeyRatioSet::NumeratorActivityTypes, number, {"US", "~USECOST"});
    addSet(KeyRatioSet::DenominatorStockClasses, number, {"Gone"});
    addSet(KeyRatioSet::DenominatorActivityTypes, number, {"~USECOST"});
    frmKeyRatioSetup& window = openFromMenu();
    ASSERT_EQ(window.currentNumber(), number);

    struct Shown {
        int kind;
        const char* caption;
        bool ticked;
    };
    for (const Shown shown : {Shown{0, "All Selected", true},
                              {2, "1 Selected", false},
                              {4, "1 Selected", false},
                              {1, "None Selected", false},
                              {3, "None Selected", false},
                              {5, "None Selected", false}}) {
        EXPECT_EQ(label(window, shown.kind), QString::fromLatin1(shown.caption)) << shown.kind;
        EXPECT_EQ(box(window, shown.kind).isChecked(), shown.ticked) << shown.kind;
    }
    EXPECT_TRUE(box(window, 6).isChecked());
    EXPECT_TRUE(box(window, 7).isChecked());
    EXPECT_EQ(text(window, 1).text(), QStringLiteral("Food"));
    EXPECT_EQ(label(window, 7), QStringLiteral("Incomplete"));
    EXPECT_EQ(
        explanation(window),
        QStringLiteral("At least one of each of the following are required to make this key ratio valid:\n"
                       "Stock class or product class denominator\nActivity type denominator"));
}

TEST_F(KeyRatioSetupWindowTest, SelectAllAndUseSalesCostsChangeOnlyTheirMarkers)
{
    const qint32 number = addKeyRatio(QStringLiteral("Food Cost"));
    addSet(KeyRatioSet::NumeratorStockClasses, number, {"Meat", "Produce", "Dairy"});
    addSet(KeyRatioSet::NumeratorActivityTypes, number, {"US", "~USECOST"});
    addSet(KeyRatioSet::DenominatorProductClasses, number, {"Entrees"});
    frmKeyRatioSetup& window = openFromMenu();
    EXPECT_EQ(label(window, 0), QStringLiteral("3 Selected"));

    click(box(window, 0));
    EXPECT_EQ(label(window, 0), QStringLiteral("All Selected"));
    EXPECT_THAT(set(KeyRatioSet::NumeratorStockClasses, number),
                UnorderedElementsAre("Meat", "Produce", "Dairy", "~MARKALL"));
    click(box(window, 0));
    EXPECT_EQ(label(window, 0), QStringLiteral("3 Selected"));
    EXPECT_THAT(set(KeyRatioSet::NumeratorStockClasses, number),
                UnorderedElementsAre("Meat", "Produce", "Dairy"));

    // "Use sales costs" cleared: the activity types stay counted.
    click(box(window, 6));
    EXPECT_EQ(set(KeyRatioSet::NumeratorActivityTypes, number), QStringList{QStringLiteral("US")});
    EXPECT_EQ(label(window, 4), QStringLiteral("1 Selected"));

    // The denominator's activity types by "Select all" make the key ratio complete at once.
    EXPECT_EQ(label(window, 7), QStringLiteral("Incomplete"));
    click(box(window, 5));
    EXPECT_EQ(label(window, 5), QStringLiteral("All Selected"));
    EXPECT_EQ(label(window, 7), QStringLiteral("OK"));
    EXPECT_EQ(statusColour(window), QColor(0, 128, 0));
    EXPECT_EQ(explanation(window), QStringLiteral("This key ratio is valid and ok to use."));

    // A "By quantities" box touches no set and leaves the status; the row takes it when it is left.
    const QStringList sets = set(KeyRatioSet::DenominatorStockClasses, number);
    click(box(window, 9));
    EXPECT_EQ(set(KeyRatioSet::DenominatorStockClasses, number), sets);
    EXPECT_EQ(label(window, 7), QStringLiteral("OK"));
    press(window, QStringLiteral("cmdExit"));
    EXPECT_FALSE(frmKeyRatioSetup::isLoaded());
    EXPECT_TRUE(field(number, "Den Stk Class Select").toBool());
    EXPECT_FALSE(field(number, "Num Stk Class Select").toBool());
}

TEST_F(KeyRatioSetupWindowTest, TheGroupSelectionWindowReturnsToTheEditedKeyRatio)
{
    addKeyRatio(QStringLiteral("A Beverage Cost"), QStringLiteral("Beverage"));
    const qint32 number = addKeyRatio(QStringLiteral("Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    ASSERT_NE(window.currentNumber(), number); // the first of the name order
    control<ui::DataControl>(window, QStringLiteral("datPickList"))
        .recordset()
        .findFirst(QStringLiteral("[Number] = %1").arg(number));
    press(window, QStringLiteral("cmdPickListInsert"));
    ASSERT_EQ(window.currentNumber(), number);

    struct Chosen {
        int button;
        const char* source;
        const char* key;
        const char* pick;
    };
    // Activity types are offered as the key ratios take them: available, standard, no balance forward.
    for (const Chosen chosen :
         {Chosen{0, "Stock Classes", "Name", "Meat"}, {4, "Activity Types by Type", "Code", "US"}}) {
        SCOPED_TRACE(chosen.source);
        press(window, QStringLiteral("cmd"), chosen.button);
        ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
        finders::frmGroupSelect& selection = finders::frmGroupSelect::instance();
        EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblGroup"))->text(),
                  reports::keyRatioSetName(KeyRatioSet(chosen.button), number));
        EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblSourceObject"))->text(),
                  QString::fromLatin1(chosen.source));
        auto& grid = control<ui::DataGrid>(selection, QStringLiteral("grdSelections"));
        db::Recordset rows = grid.recordset().clone();
        int row = 0;
        QStringList offered;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            offered << rows.value(QString::fromLatin1(chosen.key)).toText();
        row = int(offered.indexOf(QString::fromLatin1(chosen.pick)));
        ASSERT_GE(row, 0);
        if (chosen.button == 4) {
            EXPECT_FALSE(offered.contains(QStringLiteral("KR")));
            EXPECT_TRUE(offered.contains(QStringLiteral("SP")));
        }
        grid.setCurrentRow(row);
        press(selection, QStringLiteral("cmdSelect"));
        press(selection, QStringLiteral("cmdExit"));
        ASSERT_FALSE(finders::frmGroupSelect::isLoaded());
        EXPECT_EQ(window.currentNumber(), number);
        EXPECT_EQ(label(window, chosen.button), QStringLiteral("1 Selected"));
    }
    EXPECT_EQ(set(KeyRatioSet::NumeratorStockClasses, number), QStringList{QStringLiteral("Meat")});
    EXPECT_EQ(set(KeyRatioSet::NumeratorActivityTypes, number), QStringList{QStringLiteral("US")});
}

TEST_F(KeyRatioSetupWindowTest, DeletingTheLastKeyRatioLeavesANewOne)
{
    const qint32 number = addKeyRatio(QStringLiteral("Food Cost"));
    addSet(KeyRatioSet::NumeratorStockClasses, number, {"Meat"});
    frmKeyRatioSetup& window = openFromMenu();
    ui::testing::replaceText(text(window, 0), QStringLiteral("Typed and dropped"));

    ui.answerMessage(Answer::No);
    press(window, QStringLiteral("cmdDelete"));
    EXPECT_EQ(window.currentNumber(), number);
    EXPECT_EQ(set(KeyRatioSet::NumeratorStockClasses, number), QStringList{QStringLiteral("Meat")});

    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    press(window, QStringLiteral("cmdDelete"));
    ASSERT_EQ(ui.messages().size(), 3u);
    const auto& question = ui.messages()[1];
    EXPECT_EQ(question.text,
              QStringLiteral("Are you sure you want to delete key ratio setup #%1?").arg(number));
    EXPECT_EQ(question.icon, ui::Icon::Critical);
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(ui.messages()[2].title, QStringLiteral("Deletion Complete"));
    EXPECT_EQ(ui.messages()[2].text,
              QStringLiteral("Key ratio setup record #%1 is now deleted.").arg(number));
    EXPECT_EQ(ui.messages()[2].icon, ui::Icon::Information);

    const qint32 made = window.currentNumber();
    EXPECT_NE(made, number);
    EXPECT_EQ(text(window, 0).text(), QStringLiteral("Key Ratio #%1").arg(made));
    EXPECT_EQ(
        company()
            .openRecordset(QStringLiteral("SELECT Count(*) FROM [Key Ratios]"), db::RecordsetType::Snapshot)
            .value(0)
            .toLong(),
        1);
    EXPECT_TRUE(set(KeyRatioSet::NumeratorStockClasses, number).isEmpty());
    EXPECT_EQ(label(window, 0), QStringLiteral("None Selected"));
    // The finder lists the key ratios as they are now.
    EXPECT_EQ(finderColumn(window, "Number"), QStringList{QString::number(made)});
}

TEST_F(KeyRatioSetupWindowTest, TheNameFinderPicksAKeyRatioInTheRememberedOrder)
{
    const qint32 beverage = addKeyRatio(QStringLiteral("Beverage Cost"), QStringLiteral("Beverage"));
    const qint32 food = addKeyRatio(QStringLiteral("A Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    EXPECT_EQ(window.currentNumber(), food);
    EXPECT_EQ(finderColumn(window, "Name"),
              (QStringList{QStringLiteral("A Food Cost"), QStringLiteral("Beverage Cost")}));

    // Typing in the find box finds by name; Enter picks, and what the user typed goes into the row left.
    ui::testing::replaceText(text(window, 0), QStringLiteral("Food Cost %"));
    auto& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    focus(find);
    QTest::keyClicks(&find, QStringLiteral("bev"));
    EXPECT_EQ(finderField(window, "Number").toLong(), beverage);
    QTest::keyClick(&find, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(window.currentNumber(), beverage);
    EXPECT_EQ(text(window, 1).text(), QStringLiteral("Non-Alcoholic Beverages"));
    EXPECT_EQ(field(food, "Name").toText(), QStringLiteral("Food Cost %"));

    // The number sort is remembered: the window reads its key ratios in number order from then on.
    focus(text(window, 0));
    ui::testing::chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")), 1);
    letEventsRun();
    EXPECT_EQ(finderColumn(window, "Number"),
              (QStringList{QString::number(beverage), QString::number(food)}));
    press(window, QStringLiteral("cmdExit"));
    frmKeyRatioSetup& again = openFromMenu();
    EXPECT_EQ(again.currentNumber(), beverage);
}

TEST_F(KeyRatioSetupWindowTest, TheReportClassBoxTakesTheClassItsTextNamesOrRefusesTheText)
{
    const qint32 first = addKeyRatio(QStringLiteral("A Food Cost"));
    const qint32 second = addKeyRatio(QStringLiteral("B Food Cost"));
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;   // in the box once it is left
        const char* stored;  // the report class of the row once it is left
        const char* refusal; // the message's title; nullptr for none
    };
    for (const Case c : {Case{"a description found by its beginning", "liq", "Liquor", "Liquor", nullptr},
                         {"a text that names no class stays, refused, and the class the key ratio had stays",
                          "Liqx", "Liqx", "Food", "Unknown Report Class"},
                         {"an untouched box changes nothing", nullptr, "Food", "Food", nullptr}}) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = 'Food'"));
        frmKeyRatioSetup& window = openFromMenu();
        ASSERT_EQ(window.currentNumber(), first);
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(ui::Answer::OK);
        focus(text(window, 1));
        EXPECT_EQ(finderField(window, "Name").toText(), QStringLiteral("Food"));
        if (c.typed) {
            text(window, 1).selectAll();
            QTest::keyClicks(&text(window, 1), QString::fromLatin1(c.typed));
        }
        focus(text(window, 0));
        EXPECT_EQ(text(window, 1).text(), QString::fromLatin1(c.shown));
        QStringList titles;
        for (const ui::Message& message : ui.messages())
            titles << message.title;
        EXPECT_EQ(titles, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        press(window, QStringLiteral("cmdExit"));
        EXPECT_EQ(field(first, "Report Class").toText(), QString::fromLatin1(c.stored));
    }

    // A class of a key ratio that is missing from the report classes is not replaced by passing through.
    company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = 'Closed' WHERE [Number] = ?"),
                      {Value(first)});
    frmKeyRatioSetup& window = openFromMenu();
    EXPECT_EQ(text(window, 1).text(), QString());
    focus(text(window, 1));
    focus(text(window, 0));
    press(window, QStringLiteral("cmdExit"));
    EXPECT_EQ(field(first, "Report Class").toText(), QStringLiteral("Closed"));

    // Moving to another key ratio before the box is left leaves it first: what was typed goes to the key
    // ratio it was typed for, never to the one moved to.
    frmKeyRatioSetup& moved = openFromMenu();
    focus(text(moved, 1));
    QTest::keyClicks(&text(moved, 1), QStringLiteral("Be"));
    control<ui::DataControl>(moved, QStringLiteral("datKeyRatios"))
        .findFirst(QStringLiteral("[Number] = %1").arg(second));
    focus(text(moved, 0));
    press(moved, QStringLiteral("cmdExit"));
    EXPECT_EQ(field(first, "Report Class").toText(), QStringLiteral("Beer"));
    EXPECT_EQ(field(second, "Report Class").toText(), QStringLiteral("Food"));
}

// The key ratio's report class typed by its name ("Supplies", "Beverage") or the beginning of its
// description ("liq"), then Enter: the box shows the class as Tab shows it and the key ratio holds it, the
// focus staying in the box; the key ratio stores it as the window closes. Enter never chooses the row the
// pick list only stands on ("Beverage" typed leaves it on "Beer"). "Wines" names no class: refused once in
// Tab's words, the text kept in the box with the focus, the key ratio keeping Food.
TEST_F(KeyRatioSetupWindowTest, AClassTypedAndConfirmedByEnterIsTakenAsTabTakesIt)
{
    const qint32 first = addKeyRatio(QStringLiteral("A Food Cost"));
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;  // the key ratio's report class
        const char* refusal; // the message's title; nullptr: taken
    };
    const Case cases[] = {
        {"Supplies", "Paper & Supplies", "Supplies", nullptr},
        {"Beverage", "Non-Alcoholic Beverages", "Beverage", nullptr},
        {"liq", "Liquor", "Liquor", nullptr},
        {"Wines", "Wines", "Food", "Unknown Report Class"},
    };
    for (const Case& c : cases) {
        RefusedAsByTab refusals;
        for (const ConfirmKey key : {ConfirmKey::Tab, ConfirmKey::Enter}) {
            SCOPED_TRACE(std::string(c.typed) + ", " + confirmKeyName(key));
            company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = 'Food'"));
            frmKeyRatioSetup& window = openFromMenu();
            ui::TextBox& box = text(window, 1);
            QTest::mouseClick(&box, Qt::LeftButton);
            letEventsRun();
            const Confirmed left =
                typeAndConfirm(ui, box, QString::fromLatin1(c.typed), key, c.refusal != nullptr);
            EXPECT_EQ(left.shown, QString::fromLatin1(c.shown));
            EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtReportClass")).text(),
                      QString::fromLatin1(c.stored));
            refusals.check(left, key, c.refusal);
            // Mended back, the window closes without a word.
            if (c.refusal)
                box.setText(QStringLiteral("Food"));
            ui.clearCalls();
            press(window, QStringLiteral("cmdExit"));
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
            EXPECT_EQ(field(first, "Report Class").toText(), QString::fromLatin1(c.stored));
        }
    }
}

// A row clicked in the report class list is the key ratio's class, whatever the text typed before it.
TEST_F(KeyRatioSetupWindowTest, TheReportClassClickedInThePickListIsTheOneStored)
{
    const qint32 first = addKeyRatio(QStringLiteral("A Food Cost"));
    for (const char* typed : {"liq", "Liqx"}) {
        SCOPED_TRACE(typed);
        company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = 'Food'"));
        frmKeyRatioSetup& window = openFromMenu();
        ui.clearCalls();
        QTest::mouseClick(&text(window, 1), Qt::LeftButton);
        letEventsRun();
        text(window, 1).selectAll();
        QTest::keyClicks(&text(window, 1), QString::fromLatin1(typed));
        auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        const QAbstractItemModel& rows = *grid.model();
        QModelIndex beer;
        for (int row = 0; row < rows.rowCount(); ++row)
            for (int column = 0; column < rows.columnCount(); ++column)
                if (rows.data(rows.index(row, column)).toString() == u"Beer")
                    beer = rows.index(row, column);
        ASSERT_TRUE(beer.isValid());
        grid.scrollTo(beer);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(beer).center());
        letEventsRun();
        EXPECT_EQ(text(window, 1).text(), QStringLiteral("Beer"));
        QTest::mouseClick(&text(window, 0), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty());
        press(window, QStringLiteral("cmdExit"));
        EXPECT_EQ(field(first, "Report Class").toText(), QStringLiteral("Beer"));
    }
}

// With nothing typed into the report class box, a row clicked in the pick list to look at it is only
// selected: the box shows the key ratio's class, going on to the name box tells nothing, and the key ratio
// keeps its class as the window closes. Back in the box, a double click, Enter in the finder or Select
// chooses the row, stored as the window closes.
TEST_F(KeyRatioSetupWindowTest, AClassClickedWithNothingTypedIsOnlySelectedADoubleClickEnterOrSelectChoosesIt)
{
    const qint32 first = addKeyRatio(QStringLiteral("A Food Cost"));
    for (const PickListChooser chooser :
         {PickListChooser::DoubleClick, PickListChooser::EnterInTheFinder, PickListChooser::Select}) {
        SCOPED_TRACE(pickListChooserName(chooser));
        company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = 'Food'"));
        frmKeyRatioSetup& window = openFromMenu();
        ui.clearCalls();
        QTest::mouseClick(&text(window, 1), Qt::LeftButton);
        letEventsRun();
        const QString shown = text(window, 1).text();
        ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                                 QStringLiteral("Beer")));
        EXPECT_EQ(text(window, 1).text(), shown);
        QTest::mouseClick(&text(window, 0), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(text(window, 1).text(), shown);
        press(window, QStringLiteral("cmdExit"));
        EXPECT_EQ(field(first, "Report Class").toText(), QStringLiteral("Food"));

        frmKeyRatioSetup& again = openFromMenu();
        QTest::mouseClick(&text(again, 1), Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(chooseInPickList(again, QStringLiteral("Beer"), chooser));
        EXPECT_EQ(text(again, 1).text(), QStringLiteral("Beer"));
        press(again, QStringLiteral("cmdExit"));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(field(first, "Report Class").toText(), QStringLiteral("Beer"));
    }
}

// A text typed into the report class box takes the pick list to the class it names, which Enter in the
// finder or Select chooses, no row clicked: the box shows the class. The box then holds its choice, nothing
// typed: back in it, a row clicked once is only selected, and the key ratio stores the class chosen.
TEST_F(KeyRatioSetupWindowTest, AClassChosenForATextTypedLeavesNothingTypedInTheBox)
{
    const qint32 first = addKeyRatio(QStringLiteral("A Food Cost"));
    for (const PickListChooser chooser : {PickListChooser::EnterInTheFinder, PickListChooser::Select}) {
        SCOPED_TRACE(pickListChooserName(chooser));
        company().execute(QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = 'Food'"));
        frmKeyRatioSetup& window = openFromMenu();
        ui::TextBox& box = text(window, 1);
        ui.clearCalls();
        typeThenChooseCurrentRow(window, box, QStringLiteral("Liq"), chooser);
        EXPECT_EQ(box.text(), QStringLiteral("Liquor"));

        QTest::mouseClick(&box, Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                                 QStringLiteral("Beer")));
        EXPECT_EQ(box.text(), QStringLiteral("Liquor"));
        QTest::mouseClick(&text(window, 0), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        press(window, QStringLiteral("cmdExit"));
        EXPECT_EQ(field(first, "Report Class").toText(), QStringLiteral("Liquor"));
    }
}

TEST_F(KeyRatioSetupWindowTest, EachBoxOfTheFinderKeepsItsOwnSort)
{
    addKeyRatio(QStringLiteral("Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    auto& sorts = control<ui::ComboBox>(window, QStringLiteral("cboPickListSort"));
    focus(text(window, 1));
    EXPECT_EQ(sorts.currentText(), QStringLiteral("Description"));
    ui::testing::chooseEntry(sorts, QStringLiteral("Category, Description"));
    letEventsRun();
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblPickListFind")).text(),
              QStringLiteral("Class Category &Finder"));

    focus(text(window, 0));
    EXPECT_EQ(sorts.currentText(), QStringLiteral("Name/Number"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblPickListSort")).text(),
              QStringLiteral("Key Ratio Name S&ort"));
    focus(text(window, 1));
    EXPECT_EQ(sorts.currentText(), QStringLiteral("Category, Description"));
    EXPECT_EQ(finderField(window, "Name").toText(), QStringLiteral("Food"));
}

TEST_F(KeyRatioSetupWindowTest, TypedEntriesAreStoredWhenTheWindowIsLeft)
{
    const qint32 first = addKeyRatio(QStringLiteral("A Food Cost"));
    const qint32 second = addKeyRatio(QStringLiteral("B Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    control<ui::DataControl>(window, QStringLiteral("datKeyRatios"))
        .findFirst(QStringLiteral("[Number] = %1").arg(second));
    ui::testing::replaceText(text(window, 0), QStringLiteral("Z Food Cost"));
    auto& notes = control<ui::MultiLineTextBox>(window, QStringLiteral("txt"), 2);
    notes.setFocus();
    QTest::keyClicks(&notes, QStringLiteral("Weekly"));

    // Another window becomes active: the row is stored; coming back reads the records again, on the
    // first of the name order.
    frmKeyRatioChild::instance().Show();
    letEventsRun();
    EXPECT_EQ(field(second, "Name").toText(), QStringLiteral("Z Food Cost"));
    EXPECT_EQ(field(second, "Notes").toText(), QStringLiteral("Weekly"));
    window.Show();
    letEventsRun();
    EXPECT_EQ(window.currentNumber(), first);
    frmKeyRatioChild::instance().Unload();
}

TEST_F(KeyRatioSetupWindowTest, PrintAndNewHandTheKeyRatioToTheirWindows)
{
    addKeyRatio(QStringLiteral("A Food Cost"));
    const qint32 number = addKeyRatio(QStringLiteral("B Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    control<ui::DataControl>(window, QStringLiteral("datKeyRatios"))
        .findFirst(QStringLiteral("[Number] = %1").arg(number));

    // The listing gets the key ratio, and its closing brings the window back on it.
    showRegistered("frmKeyRatioPrint");
    press(window, QStringLiteral("cmdPrint"));
    ASSERT_TRUE(frmKeyRatioChild::isLoaded());
    EXPECT_EQ(frmKeyRatioChild::instance().carrierLabel(QStringLiteral("lblCurrentID"))->text(),
              QString::number(number));
    EXPECT_EQ(window.tag(), QStringLiteral("PrintKRSetups"));
    frmKeyRatioChild::instance().Unload();
    letEventsRun();
    EXPECT_EQ(window.currentNumber(), number);
    EXPECT_EQ(window.tag(), QString());

    // New hands the key ratio over and closes the window; the options window brings it back.
    showRegistered("frmKeyRatioNewSetups");
    press(window, QStringLiteral("cmdNew"));
    ASSERT_TRUE(frmKeyRatioChild::isLoaded());
    EXPECT_EQ(frmKeyRatioChild::instance().carrierLabel(QStringLiteral("lblCurrentID"))->text(),
              QString::number(number));
    EXPECT_FALSE(frmKeyRatioSetup::isLoaded());
    frmKeyRatioSetup& back = frmKeyRatioSetup::instance();
    back.carrierLabel(QStringLiteral("lblReturnRecord"))->setText(QString::number(number));
    back.setTag(QStringLiteral("New Setup Options"));
    back.Show();
    letEventsRun();
    EXPECT_EQ(back.currentNumber(), number);
    frmKeyRatioChild::instance().Unload();
}

// Alt+N is New's own key: no label of the window shares it, so the key presses the button.
TEST_F(KeyRatioSetupWindowTest, AltNPressesNewFromTheNameBox)
{
    addKeyRatio(QStringLiteral("Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    showRegistered("frmKeyRatioNewSetups");
    focus(text(window, 0));
    ASSERT_EQ(QApplication::focusWidget(), &text(window, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    // The button shows itself pressed for a moment before it acts.
    EXPECT_TRUE(QTest::qWaitFor([] { return frmKeyRatioChild::isLoaded(); }));
    letEventsRun();
    EXPECT_FALSE(frmKeyRatioSetup::isLoaded());
    if (frmKeyRatioChild::isLoaded())
        frmKeyRatioChild::instance().Unload();
}

TEST_F(KeyRatioSetupWindowTest, HelpAndTheWindowsLeastSize)
{
    addKeyRatio(QStringLiteral("Food Cost"));
    frmKeyRatioSetup& window = openFromMenu();
    press(window, QStringLiteral("cmdHelp"));
    ASSERT_FALSE(ui.calls().empty());
    EXPECT_EQ(ui.calls().back().kind, CallKind::Help);
    EXPECT_EQ(ui.calls().back().text, QStringLiteral("80520"));

    QMdiSubWindow* frame = window.subWindow();
    frame->resize(ui::twipsToPixels(4000), ui::twipsToPixels(3000));
    letEventsRun();
    EXPECT_GE(ui::pixelsToTwips(frame->width()), frmKeyRatioSetup::intDesignWidth - 15);
    EXPECT_GE(ui::pixelsToTwips(frame->height()), frmKeyRatioSetup::intDesignHeight - 15);

    // The View button widens the finder over the key ratio, and a second press narrows it again.
    auto& list = control<QWidget>(window, QStringLiteral("fraPickListGrid"));
    const int normal = list.width();
    press(window, QStringLiteral("cmdPickListSize"));
    EXPECT_GT(list.width(), normal);
    press(window, QStringLiteral("cmdPickListSize"));
    EXPECT_EQ(list.width(), normal);
}

} // namespace
