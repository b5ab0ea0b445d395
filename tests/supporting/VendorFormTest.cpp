// The vendors and customers tab: the navigator, the Generic vendor's fixed ID, a new vendor, the
// reference date, the notes and their date stamp, and the fields' help.

#include <functional>

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "SupportingFixture.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "supporting/core/VendorRecord.h"

namespace {

using namespace vesk;
using ui::testing::control;
using ui::testing::letEventsRun;

class VendorFormTest : public SupportingTest {
protected:
    ui::DataControl& vendors() { return data("datToolBar"); }
    ui::TextBox& box(const char* name) { return control<ui::TextBox>(window(), QString::fromLatin1(name)); }
    ui::MaskedEdit& referenceDate()
    {
        return control<ui::MaskedEdit>(window(), QStringLiteral("txtVendorReferenceDate"));
    }
    ui::MultiLineTextBox& notes()
    {
        return control<ui::MultiLineTextBox>(window(), QStringLiteral("txtVendorNotepad"));
    }
    QPushButton& notesButton() { return control<QPushButton>(window(), QStringLiteral("cmdVendorNotes")); }
    void goTo(const char* id)
    {
        vendors().findFirst(QStringLiteral("[ID] = '%1'").arg(QLatin1String(id)));
        letEventsRun();
    }
    QString storedField(const QString& id, const char* field)
    {
        db::Recordset row = company().openRecordset(
            QStringLiteral("SELECT [%1] FROM [Name & Addresses] WHERE [ID] = ?").arg(QLatin1String(field)),
            db::RecordsetType::Snapshot, {Value(id)});
        if (row.eof())
            return QStringLiteral("(none)");
        return row.value(0).isNull() ? QStringLiteral("(null)") : row.value(0).toText();
    }
    void clickArrow(const char* name)
    {
        ui::testing::click(*vendors().findChild<QAbstractButton*>(QString::fromLatin1(name)));
        letEventsRun();
    }
    void showAddress()
    {
        if (!box("txtVendorCity").isVisible()) {
            ui::testing::click(notesButton());
            letEventsRun();
        }
    }
};

// The navigator counts the vendors in their order by ID (the Generic vendor's number is 8, MEADOWBRK's
// 3); the Generic vendor's ID cannot be changed.
TEST_F(VendorFormTest, TheNavigatorShowsTheVendorsPlaceAndTheGenericIdIsFixed)
{
    open(8);
    goTo("Generic");
    EXPECT_EQ(vendors().caption(), QStringLiteral("2 of 8"));
    EXPECT_FALSE(box("txtVendorID").isEnabled());
    goTo("MEADOWBRK");
    EXPECT_EQ(vendors().caption(), QStringLiteral("6 of 8"));
    EXPECT_TRUE(box("txtVendorID").isEnabled());
    EXPECT_EQ(box("txtVendorID").text(), QStringLiteral("MEADOWBRK"));
    EXPECT_TRUE(control<QCheckBox>(window(), QStringLiteral("chkVendorType"), 1).isChecked()) << "a vendor";
    EXPECT_FALSE(control<QCheckBox>(window(), QStringLiteral("chkVendorType"), 0).isChecked())
        << "no customer";
}

// A new vendor is stored at once with its number for its ID; the form and the finder show it.
TEST_F(VendorFormTest, ANewVendorTakesItsNumberForItsId)
{
    open(8);
    ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    EXPECT_EQ(storedField("9", "Vendor Number"), QStringLiteral("9"));
    EXPECT_EQ(box("txtVendorID").text(), QStringLiteral("9"));
    EXPECT_EQ(vendors().caption(), QStringLiteral("9 of 9"));
    pickData().recordset().findFirst(QStringLiteral("[ID] = '9'"));
    EXPECT_FALSE(pickData().recordset().noMatch()) << "the finder lists it";
    EXPECT_TRUE(ui.messages().empty());

    // The next number is taken as an ID already: nothing is added.
    execute(QStringLiteral("INSERT INTO [Name & Addresses] ([ID]) VALUES ('11')"));
    ui.answerMessage(ui::Answer::OK);
    ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{.title = QString(),
                           .text = QStringLiteral("The vendor ID is already in use.  Select "
                                                  "another vendor ID.")}));
    EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 10);
}

// New offers its number as the ID, chosen in the ID box that holds the focus: the keys the user types
// replace it, and the vendor is stored under the typed ID as the form leaves it.
TEST_F(VendorFormTest, TheIdTypedAfterNewReplacesTheOneOffered)
{
    open(8);
    ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    ASSERT_EQ(QApplication::focusWidget(), &box("txtVendorID"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("HF"));
    clickArrow("first");
    EXPECT_EQ(storedField("HF", "Vendor Number"), QStringLiteral("9"));
    EXPECT_EQ(storedField("9HF", "Vendor Number"), QStringLiteral("(none)"));
    EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 9);
    EXPECT_TRUE(ui.messages().empty());
}

// A New typed in anywhere on the form is a vendor: a company typed with the ID offered kept is stored
// under that ID.
TEST_F(VendorFormTest, ANewVendorWithOnlyItsCompanyTypedIsKept)
{
    open(8);
    showAddress();
    ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    ui::testing::replaceText(box("txtVendorCompany"), QStringLiteral("Harbor Fresh"));
    clickArrow("first");
    EXPECT_EQ(storedField("9", "Company Name"), QStringLiteral("Harbor Fresh"));
    EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 9);
}

// A New the user leaves without typing in it stores no vendor, whichever way the form leaves it; the
// finder and the navigator count only the vendors there are, and nothing is asked.
TEST_F(VendorFormTest, ANewVendorLeftWithoutTypingInItIsNotStored)
{
    const auto clickNew = [this] {
        ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
        letEventsRun();
    };
    const struct {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"the navigator", [&] { clickArrow("first"); }},
        {"another New, then another window",
         [&] {
             clickNew();
             EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 9);
             activateAnotherWindow();
         }},
        {"another window", [&] { activateAnotherWindow(); }},
        {"the window closed",
         [&] {
             window().close();
             letEventsRun();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(8);
        clickNew();
        ASSERT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 9);
        c.leave();
        EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 8);
        EXPECT_TRUE(ui.messages().empty());
        if (window().isVisible()) {
            EXPECT_EQ(vendors().caption(), QStringLiteral("1 of 8"));
            EXPECT_EQ(pickData().recordset().recordCount(), 8) << "the finder lists the vendors there are";
        }
    }
}

// A New vendor given an ID the table refuses (one in use, or none) stays on the form with everything typed,
// whichever way the user leaves it: the refusal is told in the tab's words, the window or the tab stays
// where closing or leaving was refused, nothing but New's row is stored, and the vendor mended is stored
// whole.
TEST_F(VendorFormTest, ANewVendorWhoseIdIsRefusedStaysWithItsTypingWhicheverWayItIsLeft)
{
    const auto inUse = QStringLiteral("The vendor ID is already in use.  Select another vendor ID.");
    const auto empty = QStringLiteral("The vendor ID is empty.  Enter a vendor ID.");
    const struct {
        const char* id;
        QString told;
    } ids[] = {{"HARBOR", inUse}, {"", empty}};
    const struct {
        const char* name;
        std::function<void()> leave;
        bool windowComesBack;
    } roads[] = {
        {"another window", [&] { activateAnotherWindow(); }, true},
        // Window > Close All unloads each window as its code does.
        {"Close All",
         [&] {
             EXPECT_FALSE(window().Unload(ui::UnloadMode::Code));
             letEventsRun();
         },
         false},
        {"the window's close box",
         [&] {
             window().subWindow()->close();
             letEventsRun();
         },
         false},
        {"Exit",
         [&] { ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarExit"))); },
         false},
        {"another tab", [&] { chooseTab(0); }, false},
    };
    for (const auto& id : ids) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ", ID '" + id.id + "'");
            open(8);
            showAddress();
            ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
            letEventsRun();
            ASSERT_EQ(QApplication::focusWidget(), &box("txtVendorID"));
            const QString number = box("txtVendorID").text();
            if (*id.id)
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(id.id));
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QTest::mouseClick(&box("txtVendorCompany"), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fresh Fish Co"));
            ui.clearCalls();
            ui.answerMessage(ui::Answer::OK);

            road.leave();
            EXPECT_EQ(ui.messages(), (std::vector<ui::Message>{{.title = QString(), .text = id.told}}));
            ASSERT_TRUE(supporting::frmItemSupportingFiles::isLoaded());
            EXPECT_EQ(storedField(number, "Company Name"), QStringLiteral("(null)")) << "New's row as it was";
            EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 9);
            if (road.windowComesBack) {
                window().Show();
                letEventsRun();
            }
            EXPECT_EQ(tabs().currentIndex(), 8);
            EXPECT_EQ(box("txtVendorID").text(), QString::fromLatin1(id.id));
            EXPECT_EQ(box("txtVendorCompany").text(), QStringLiteral("Fresh Fish Co"));

            ui::testing::replaceText(box("txtVendorID"), QStringLiteral("FRESHFISH"));
            clickArrow("first");
            EXPECT_EQ(storedField("FRESHFISH", "Company Name"), QStringLiteral("Fresh Fish Co"));
            EXPECT_EQ(storedField("FRESHFISH", "Vendor Number"), number);
            EXPECT_EQ(ui.messages().size(), 1u);
            window().Unload();
            letEventsRun();
            execute(QStringLiteral("DELETE FROM [Name & Addresses] WHERE [ID] = 'FRESHFISH'"));
        }
    }
}

// A New nobody typed in goes when the window is left, also while a change refused on another tab keeps
// the tables where they stand.
TEST_F(VendorFormTest, AnUntypedNewVendorGoesWhenTheWindowIsLeftWhileAnotherTableKeepsARefusedChange)
{
    open(8);
    ui::testing::click(control<QPushButton>(window(), QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    ASSERT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 9);
    // A location that items use, renamed: the database refuses it.
    chooseTab(3);
    ui::DataGrid& locations = grid("grdLocations");
    clickCell(locations, rowOf(locations, 0, QStringLiteral("WALKIN")), 0);
    locations.setColumnValue(0, Value("BAR"));
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);

    activateAnotherWindow();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Untrapped Error"));
    EXPECT_TRUE(locations.hasPendingEdit()) << "the change stays for the user to correct";
    EXPECT_EQ(int(rowsOf(QStringLiteral("Name & Addresses")).size()), 8);
    locations.cancelRow();
}

// What is typed into the form is stored when the form leaves the vendor.
TEST_F(VendorFormTest, ChangesAreStoredWhenTheFormLeavesTheVendor)
{
    open(8);
    goTo("MEADOWBRK");
    showAddress();
    ui::testing::replaceText(box("txtVendorCity"), QStringLiteral("Fairview"));
    ui::testing::click(control<QCheckBox>(window(), QStringLiteral("chkVendorType"), 0));
    ui::testing::click(*vendors().findChild<QAbstractButton*>(QStringLiteral("next")));
    letEventsRun();
    EXPECT_EQ(storedField("MEADOWBRK", "City"), QStringLiteral("Fairview"));
    EXPECT_EQ(storedField("MEADOWBRK", "Customer"), QStringLiteral("True"));
}

// The navigator leaves the vendor through the form's rules: a vendor that cannot be stored is told,
// stays on the form with what the user typed, and the program goes on.
TEST_F(VendorFormTest, TheNavigatorKeepsAVendorThatCannotBeStored)
{
    execute(
        QStringLiteral("INSERT INTO [Name & Addresses] ([ID], [Company Name]) VALUES ('SPARE', 'Spare')"));
    open(8);
    goTo("SPARE");

    // An ID another vendor has.
    ui::testing::replaceText(box("txtVendorID"), QStringLiteral("HARBOR"));
    ui.answerMessage(ui::Answer::OK);
    clickArrow("next");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{.title = QString(),
                     .text = QStringLiteral("The vendor ID is already in use.  Select another vendor ID.")}));
    EXPECT_EQ(box("txtVendorID").text(), QStringLiteral("HARBOR"));
    EXPECT_EQ(vendors().caption(), QStringLiteral("9 of 9"));
    EXPECT_EQ(storedField("SPARE", "Vendor Number"), QStringLiteral("9"));

    // Corrected, the vendor is stored and the navigator moves on.
    ui::testing::replaceText(box("txtVendorID"), QStringLiteral("SPARE2"));
    clickArrow("first");
    EXPECT_EQ(storedField("SPARE2", "Vendor Number"), QStringLiteral("9"));
    EXPECT_EQ(vendors().caption(), QStringLiteral("1 of 9")) << "the first by ID";
}

TEST_F(VendorFormTest, TheNavigatorRefusesAReferenceDateThatIsNoDate)
{
    open(8);
    goTo("HARBOR");
    ui::MaskedEdit& date = referenceDate();
    date.setFocus();
    letEventsRun();
    ui::testing::replaceText(date, QStringLiteral("13/45/2012"));
    clickArrow("next");
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(box("txtVendorID").text(), QStringLiteral("HARBOR"));
    EXPECT_TRUE(date.hasFocus());
    EXPECT_EQ(storedField("HARBOR", "Reference Date"), QStringLiteral("(null)"));
}

// A changed ID that items still name is refused by the database: the window tells, the vendor stays.
TEST_F(VendorFormTest, TheNavigatorTellsARefusalOfTheDatabase)
{
    open(8);
    goTo("MEADOWBRK");
    ui::testing::replaceText(box("txtVendorID"), QStringLiteral("MEADOW"));
    ui.answerMessage(ui::Answer::OK);
    clickArrow("previous");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{.title = QStringLiteral("Item Supporting Files Window"),
                     .text = QStringLiteral("The record cannot be deleted or changed because table 'Items' "
                                            "includes related records."),
                     .icon = ui::Icon::Exclamation}));
    EXPECT_EQ(box("txtVendorID").text(), QStringLiteral("MEADOW"));
    EXPECT_EQ(storedField("MEADOWBRK", "Vendor Number"), QStringLiteral("3"));
    ui::testing::replaceText(box("txtVendorID"), QStringLiteral("MEADOWBRK"));
}

// A reference date that is no date is refused without a word; an empty one is accepted.
TEST_F(VendorFormTest, TheReferenceDateIsADateOrNothing)
{
    execute(
        QStringLiteral("UPDATE [Name & Addresses] SET [Reference Date] = #1/15/2012# WHERE [ID] = 'HARBOR'"));
    open(8);
    goTo("HARBOR");
    ui::MaskedEdit& date = referenceDate();
    ASSERT_EQ(date.text(), QStringLiteral("1/15/2012"));
    date.setFocus();
    letEventsRun();
    ui::testing::replaceText(date, QStringLiteral("13/45/2012"));
    box("txtVendorClass").setFocus();
    letEventsRun();
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(date.text(), QStringLiteral("1/15/2012")) << "the earlier text is back";
    EXPECT_TRUE(date.hasFocus());
    EXPECT_TRUE(ui.messages().empty());

    ui::testing::replaceText(date, QString());
    box("txtVendorClass").setFocus();
    letEventsRun();
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(box("txtVendorClass").hasFocus());
    goTo("GREENVAL");
    EXPECT_EQ(storedField("HARBOR", "Reference Date"), QStringLiteral("(null)"));
}

// The notes take a date stamp in front on a double-click; the notes button shows the notes or the
// address.
TEST_F(VendorFormTest, NotesTakeADateStampAndShareTheirPlaceWithTheAddress)
{
    const DateTime february3 = *DateTime::fromParts(2012, 2, 3);
    EXPECT_EQ(supporting::stampNotes(february3, QStringLiteral("Call Monday")),
              QStringLiteral("02-03-2012: Call Monday"));

    open(8);
    goTo("CLEARPOINT");
    ASSERT_TRUE(notes().isVisible());
    EXPECT_EQ(notesButton().text(), QStringLiteral("View Notes"));
    // The address stands above the notes, both in sight.
    for (const char* field : {"txtVendorCompany", "txtVendorFirstName", "txtVendorLastName",
                              "txtVendorAddress1", "txtVendorCity", "txtVendorPhone"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(box(field).isVisible());
        EXPECT_FALSE(box(field).visibleRegion().isEmpty());
        EXPECT_GE(box(field).height(), box(field).sizeHint().height()) << "not squeezed by the notes";
        EXPECT_LT(box(field).mapTo(&window(), QPoint()).y(), notes().mapTo(&window(), QPoint()).y());
    }
    QTest::mouseDClick(notes().viewport(), Qt::LeftButton);
    letEventsRun();
    EXPECT_EQ(notes().text(),
              supporting::stampNotes(DateTime::today(), QStringLiteral("Deliveries every other Monday.")));
    goTo("GREENVAL");
    EXPECT_TRUE(storedField("CLEARPOINT", "Notes").endsWith(u": Deliveries every other Monday."));

    ui::testing::click(notesButton());
    EXPECT_FALSE(notes().isVisible());
    EXPECT_TRUE(box("txtVendorCity").isVisible());
    EXPECT_EQ(notesButton().text(), QStringLiteral("View Notes"));
    ui::testing::click(notesButton());
    EXPECT_TRUE(notes().isVisible());
    EXPECT_TRUE(box("txtVendorCity").isVisible()) << "the button shows or hides the notes only";
    EXPECT_EQ(notesButton().text(), QStringLiteral("View Info"));
}

TEST_F(VendorFormTest, EachFieldShowsItsHelp)
{
    setHelp(QStringLiteral("35.txtVendorCity"), Value::null(), Value("The vendor's city."));
    setHelp(QStringLiteral("35.txtVendorReferenceDate"), Value("Ours:"), Value("A date to remember."));
    open(8);
    showAddress();
    box("txtVendorCity").setFocus();
    letEventsRun();
    EXPECT_EQ(helpText(), QStringLiteral("The vendor's city."));
    referenceDate().setFocus();
    letEventsRun();
    EXPECT_EQ(helpText(), QStringLiteral("Ours:  A date to remember."));
}

} // namespace
