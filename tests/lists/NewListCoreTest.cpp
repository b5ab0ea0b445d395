// New lists without windows: serial numbers and headers, the copy of one list with its lines, and the
// Copy Lists runs with their messages.

#include <optional>

#include "lists/ListFixture.h"
#include "lists/core/CopyLists.h"
#include "lists/core/ListLineCopy.h"
#include "lists/core/NewListHeaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;

// The helpers reach the tables with plain SQL instead of through the functions under test, so a
// check sees what was really stored. The company database, the scripted answers of ui and the
// addList and setListType calls come from the base fixture.
class NewListCoreTest : public ListWindowTest {
protected:
    // The code is spliced into the SQL text between apostrophes, so it must not contain one
    // itself.
    qint32 nextSerial(const QString& code)
    {
        return value(QStringLiteral("SELECT [Next Serial Numbers] FROM [List Types] WHERE [Code] = '") +
                     code + u'\'')
            .toLong();
    }
    void setNextSerial(const QString& code, qint32 serial)
    {
        setListType(code, QStringLiteral("[Next Serial Numbers] = %1").arg(serial));
    }
    // Gives the raw Value instead of text, so that a caller can tell a Null field from an empty
    // one and choose its own replacement with orIfNull.
    Value header(const QString& combo, const char* field)
    {
        return value(QStringLiteral("SELECT [") + QString::fromLatin1(field) +
                     QStringLiteral("] FROM [List Headers] WHERE [Combo Number] = '") + combo + u'\'');
    }
    qint32 headerCount() { return value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(); }
    qint32 lineCount() { return value(QStringLiteral("SELECT Count(*) FROM [List Bodies]")).toLong(); }
    // One field of a list's lines in line order, as text (Null as "Null").
    QStringList lines(const QString& combo, const char* field)
    {
        // Lines are keyed by type and serial number, not by combo number, so the combo is split
        // first: PO00000007 becomes type PO and serial 7. The type code must therefore be exactly
        // two characters long.
        return column(QStringLiteral("SELECT [") + QString::fromLatin1(field) +
                      QStringLiteral("] FROM [List Bodies] WHERE [Type] = '") + combo.left(2) +
                      QStringLiteral("' AND [Serial Number] = ") + QString::number(combo.mid(2).toInt()) +
                      QStringLiteral(" ORDER BY [Line Number]"));
    }
    // The assignments are raw SQL for the SET clause, so texts in them need their own quotes. An
    // item number that no row has would change nothing, without an error.
    void setItem(qint32 item, const QString& assignments)
    {
        company().execute(QStringLiteral("UPDATE Items SET ") + assignments +
                          QStringLiteral(" WHERE [Record Number] = ") + QString::number(item));
    }
    // A copy setup row; its number.
    qint32 addCopySetup(const QString& assignments)
    {
        // The row goes in with its fixed fields first and gets the caller's assignments by a
        // second statement, once its number is known.
        company().execute(QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process]) VALUES "
                                         "('Copies', 'Process', 0)"));
        // The highest number among the copy setups is taken to be the row just inserted. This
        // holds while numbers are handed out in rising order and nothing else inserts setups at
        // the same time.
        const qint32 number =
            value(QStringLiteral("SELECT Max([Number]) FROM [General Setups] WHERE [Setup] = 'Copies'"))
                .toLong();
        company().execute(QStringLiteral("UPDATE [General Setups] SET ") + assignments +
                          QStringLiteral(" WHERE [Number] = ") + QString::number(number));
        return number;
    }
    // Adds to the set without emptying it first. Selections from earlier calls in the same test
    // stay until they are deleted.
    void select(const QString& set, const QStringList& selections)
    {
        for (const QString& selection : selections)
            company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                              {Value(set), Value(selection)});
    }
    // The same text form in which header dates are compared, date and time together, so a header
    // dated today must carry no time of day.
    static QString today() { return DateTime::today().toIso(); }
};

// Each case sets up the lists on file and the counter, then calls GetNextListSerial once per
// expected number. A free counter value is used as it is. A value already in use makes the serial
// jump to one past the highest on file, and the counter is left one past the number handed out.
TEST_F(NewListCoreTest, SerialNumbersNeverHandOutANumberInUse)
{
    struct Case {
        const char* name;
        std::vector<qint32> onFile; // OH lists on file
        // Without a value the counter column is set to Null, which is a different case from a
        // counter of 1 even though both hand out 1.
        std::optional<qint32> counter;
        std::vector<const char*> handedOut; // one call each
        qint32 counterAfter;
    };
    // Serial 5 is free, so the first call returns it and leaves the counter at 6. Since 6 is on
    // file, the second call does not search for the next hole but goes to 12 + 1 = 13 and leaves
    // 14.
    std::vector<qint32> gap{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
    // In the last case 99999999 is in use and the highest serial is 100000000, so 100000001 is
    // handed out. Compared as text, OH99999999 would sort after OH100000000 and the next number
    // would come out as 100000000, which is taken.
    const Case cases[] = {
        {"no list of the type", {}, 5, {"OH00000005"}, 6},
        {"the counter on a list: past the highest", {5, 12}, 5, {"OH00000013"}, 14},
        {"a gap is used, then the next call jumps", gap, 5, {"OH00000005", "OH00000013"}, 14},
        {"no counter counts as 1", {}, std::nullopt, {"OH00000001"}, 2},
        // Past eight digits the combo numbers no longer sort as their serials: the highest is by number.
        {"nine digits", {99999999, 100000000}, 99999999, {"OH100000001"}, 100000002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so lists of the case before would otherwise count as
        // numbers in use.
        company().execute(QStringLiteral("DELETE FROM [List Headers]"));
        for (qint32 serial : c.onFile)
            addList({.type = QStringLiteral("OH"), .serial = serial});
        // Written in both branches, because the counter still holds what the previous case left in
        // it.
        if (c.counter)
            setNextSerial(QStringLiteral("OH"), *c.counter);
        else
            setListType(QStringLiteral("OH"), QStringLiteral("[Next Serial Numbers] = Null"));
        for (const char* combo : c.handedOut) {
            // The code is passed in lower case while the expected type and combo number are in
            // capitals, so the lookup must ignore case and the result must carry the stored
            // spelling.
            const ListSerial serial = GetNextListSerial(company(), QStringLiteral("oh"));
            EXPECT_EQ(serial.comboNumber, QString::fromLatin1(combo));
            EXPECT_EQ(serial.typeCode, QStringLiteral("OH"));
            // The parts must rebuild the whole: OH and 5 give OH00000005, padded to eight digits,
            // while OH and 100000001 keep all nine.
            EXPECT_EQ(listComboNumber(serial.typeCode, serial.serialNumber), serial.comboNumber);
            // Puts a list on file under the number just given, so that a further call in the same
            // case meets it as in use.
            addList({.type = QStringLiteral("OH"), .serial = serial.serialNumber});
        }
        // Checked once after the last call of the case, so with two calls it shows the second
        // one's counter.
        EXPECT_EQ(nextSerial(QStringLiteral("OH")), c.counterAfter);
    }
    // A type that is not on file is an error, not a new series starting at 1.
    EXPECT_THROW(GetNextListSerial(company(), QStringLiteral("ZZ")), db::DbError);
}

// The cases run in order on the same tables and build on each other: the third makes RE00000001
// and the fourth therefore RE00000002. Every case checks both the returned NewList and the stored
// header.
TEST_F(NewListCoreTest, AHeaderTakesItsTypeClassDateAndID)
{
    // A counter of 42 makes the two forms of the ID differ visibly: the combo number pads it to
    // SS00000042, while a prefix takes the bare serial, as in POS42.
    setNextSerial(QStringLiteral("SS"), 42);
    setNextSerial(QStringLiteral("OH"), 2);
    struct Case {
        const char* name;
        // The type is found either by importance or by code, and each case gives just one of them.
        ListHeaderRequest request;
        const char* combo;
        const char* title;
        const char* reportClass;
        // Without a value the header must have today's date, both when the request has no date and
        // when its text is not one, such as "soon".
        std::optional<QString> date; // nothing: today
        const char* id;
    };
    // The class is looked up by how its description begins, and the leading blanks of "  non-alc"
    // do not get in the way. Text that fits no description gives "Not Set" and does not stop the
    // header. Without a prefix the ID is the combo number itself.
    const Case cases[] = {
        {"by importance, with a prefix of a class and a date",
         {.importance = 3,
          .reportClassDescription = QStringLiteral("  non-alc"),
          .date = Value("3/15/2024"),
          .idPrefix = QStringLiteral("POS")},
         "SS00000042",
         "Sales Log",
         "Beverage",
         QStringLiteral("2024-03-15 00:00:00"),
         "POS42"},
        {"by code; a class no description begins with",
         {.typeCode = QStringLiteral("oh"), .reportClassDescription = QStringLiteral("Meat")},
         "OH00000002",
         "Stock On Hand Log",
         "Not Set",
         std::nullopt,
         "OH00000002"},
        // Of the classes an empty text names, the first by description; text that is no date is today.
        {"an empty class and no date",
         {.typeCode = QStringLiteral("RE"), .date = Value("soon")},
         "RE00000001",
         "Receiving Log",
         "Beer",
         std::nullopt,
         "RE00000001"},
        // A whole description finds its own class, not a longer one that begins with it.
        {"a whole description",
         {.typeCode = QStringLiteral("RE"), .reportClassDescription = QStringLiteral("Wine")},
         "RE00000002",
         "Receiving Log",
         "Wine",
         std::nullopt,
         "RE00000002"},
    };
    // Gives the last case a rival: both Wine and Wine Cellar begin with "Wine", so a search by
    // beginning alone could return either. The exact description has to win.
    company().execute(QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Wine2', "
                                     "'Wine Cellar')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NewList made = CreateListHeader(company(), c.request);
        const QString combo = QString::fromLatin1(c.combo);
        EXPECT_EQ(made.comboNumber, combo);
        EXPECT_EQ(made.typeCode, combo.left(2));
        // The list counter is the number of the header row and has nothing to do with the serial
        // number, so it is read back from the row and not worked out.
        EXPECT_EQ(made.listCounter,
                  value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = '") +
                        combo + u'\'')
                      .toLong());
        EXPECT_EQ(header(combo, "Title").toText(), QString::fromLatin1(c.title));
        EXPECT_EQ(header(combo, "Report Class").toText(), QString::fromLatin1(c.reportClass));
        EXPECT_EQ(header(combo, "Date").toDate().toIso(), c.date.value_or(today()));
        EXPECT_EQ(header(combo, "ID").toText(), QString::fromLatin1(c.id));
        EXPECT_EQ(header(combo, "Serial Number").toLong(), combo.mid(2).toInt());
        // Counts the lines of the whole type, not just of the new serial, so a line written under
        // a wrong serial would show up too.
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = '") +
                        combo.left(2) + u'\'')
                      .toLong(),
                  0);
    }
    // The counter moved by one for the single sales log made, from 42 to 43.
    EXPECT_EQ(nextSerial(QStringLiteral("SS")), 43);
}

// Two failures at different depths: the first happens before a serial is taken, the second after
// it. Neither may leave a header or a used number.
TEST_F(NewListCoreTest, AHeaderThatCannotBeWrittenTakesNoSerialNumber)
{
    // No type of that importance: nothing is written.
    EXPECT_THROW(CreateListHeader(company(), {.importance = 99}), db::DbError);
    EXPECT_EQ(headerCount(), 0);

    // The serial is taken, then the header fails (a title longer than a header holds): the serial
    // goes back with it, so the next list gets it.
    setListType(QStringLiteral("WS"), QStringLiteral("[Description] = 'A Waste Log With a Long Name'"));
    // The type's description becomes the title of the header, which is how the long name gets
    // there. The failure surfaces as a RuntimeError here, whereas an unknown type is a DbError.
    EXPECT_THROW(CreateListHeader(company(), {.typeCode = QStringLiteral("WS")}), RuntimeError);
    EXPECT_EQ(headerCount(), 0);
    EXPECT_EQ(nextSerial(QStringLiteral("WS")), 1);
}

// Checks the two filters for lines apart from any copy: the SQL condition built from the chosen
// line kinds, and the rule by which a list type refuses an item. No list is needed for either.
TEST_F(NewListCoreTest, TheLineKindsAndTheTypeRulesChooseTheLines)
{
    struct Kinds {
        const char* name;
        LineKinds kinds;
        // The text starts with " AND" because it is meant to follow an existing WHERE condition.
        // An empty text means no restriction.
        const char* condition;
    };
    // Yes and no form one pair, marked and unmarked the other. A pair narrows the lines only when
    // exactly one of its two is set, so yes and no together, with neither mark flag, give an empty
    // condition. With allLines set the other flags are ignored. The mark condition comes before
    // the yes or no condition.
    const Kinds kinds[] = {
        {"all lines whatever else", {.allLines = true, .yesLines = true, .markedLines = true}, ""},
        {"both or neither of a pair", {.allLines = false, .yesLines = true, .noLines = true}, ""},
        {"marked yes lines",
         {.allLines = false, .yesLines = true, .markedLines = true},
         " AND [Mark Status] = 'Y' AND [Logical Field] = 'Y'"},
        {"unmarked no lines",
         {.allLines = false, .noLines = true, .unmarkedLines = true},
         " AND [Mark Status] <> 'Y' AND [Logical Field] <> 'Y'"},
    };
    for (const Kinds& k : kinds)
        EXPECT_EQ(lineKindsCondition(k.kinds), QString::fromLatin1(k.condition)) << k.name;

    struct Rule {
        const char* type;
        // Item types left out whatever the member's role is. Those from 0 to 5 that are not named
        // here must be taken.
        std::vector<int> leftOutItemTypes;
        const char* leftOutMember;
    };
    // The receiving side, RE and PO, refuses non-receiving members, and the other types listed
    // refuse receiving-only ones. By item type PR takes just 3 and 4, SS takes 1, 2 and 5, and MP
    // takes just 2. The lower case "ws" shows that the code is compared without regard to case.
    const Rule rules[] = {
        {"AG", {5}, "Receiving-Only"},
        {"ws", {5}, "Receiving-Only"},
        {"OH", {2, 5}, "Receiving-Only"},
        {"TS", {2, 5}, "Receiving-Only"},
        {"RE", {2, 5}, "Non-Receiving"},
        {"PO", {2, 5}, "Non-Receiving"},
        {"PR", {0, 1, 2, 5}, "Receiving-Only"},
        {"SS", {0, 3, 4}, "Receiving-Only"},
        {"MP", {0, 1, 3, 4, 5}, "Receiving-Only"},
    };
    for (const Rule& rule : rules) {
        const QString type = QString::fromLatin1(rule.type);
        // The role stays at "Normal Member", which no rule refuses, so the item type alone decides
        // the result.
        for (int itemType = 0; itemType <= 5; ++itemType) {
            const bool leftOut = std::find(rule.leftOutItemTypes.begin(), rule.leftOutItemTypes.end(),
                                           itemType) != rule.leftOutItemTypes.end();
            EXPECT_EQ(CheckLineExcludedForType(type, Value(qint16(itemType)), Value("Normal Member")),
                      leftOut)
                << rule.type << " item type " << itemType;
        }
        // An item type the list takes: only the role leaves the line out.
        int takenType = 0;
        // Finds the lowest item type the rule does not name: 0 for AG, 1 for SS, 2 for MP, 3 for
        // PR. The search ends because no rule names all of 0 to 5; a rule that did would leave the
        // role untestable.
        while (std::find(rule.leftOutItemTypes.begin(), rule.leftOutItemTypes.end(), takenType) !=
               rule.leftOutItemTypes.end())
            ++takenType;
        const Value taken{qint16(takenType)};
        EXPECT_TRUE(CheckLineExcludedForType(type, taken, Value(rule.leftOutMember))) << rule.type;
        for (const char* member : {"Unjoined", "Proxy", "Normal Member"})
            EXPECT_FALSE(CheckLineExcludedForType(type, taken, Value(member))) << rule.type << member;
    }
    // A type without rules leaves nothing out, even with an item type and a role that other lists
    // refuse.
    EXPECT_FALSE(CheckLineExcludedForType(QStringLiteral("ZZ"), Value(qint16(5)), Value("Receiving-Only")));
    // Null for both, as on a line without an item, does not count as a refused type or role, so
    // headings and page breaks can pass.
    EXPECT_FALSE(CheckLineExcludedForType(QStringLiteral("OH"), Value::null(), Value::null()));
}

TEST_F(NewListCoreTest, ACopyTakesTheHeaderAndTheChosenLines)
{
    // The source has serial 3 and the counter stands at 7, so the copy's number must come from the
    // counter and not from the source's serial plus one.
    setNextSerial(QStringLiteral("PO"), 7);
    // The source is marked as posted, so that the reset in the copy can be seen. Two of its four
    // lines are marked, and an unmarked heading without an item stands between them.
    const QString source = addList({.type = QStringLiteral("PO"),
                                    .serial = 3,
                                    .title = QStringLiteral("Weekly order"),
                                    .date = QStringLiteral("2/1/2024"),
                                    .postedStatus = 1,
                                    .reportClass = QStringLiteral("Beer"),
                                    .customer = QStringLiteral("SYSCO"),
                                    .lines = {{.item = 84,
                                               .name = QStringLiteral("Yellow Onions"),
                                               .quantity = 2,
                                               .unitCost = 30,
                                               .value = 60,
                                               .mark = QStringLiteral("Y")},
                                              {.name = QStringLiteral("Heading")},
                                              {.item = 85,
                                               .name = QStringLiteral("Garlic, Peeled"),
                                               .quantity = 3,
                                               .unitCost = 18,
                                               .value = 54},
                                              {.item = 86,
                                               .name = QStringLiteral("Romaine Hearts"),
                                               .quantity = 1.5,
                                               .unitCost = 38,
                                               .value = 57,
                                               .mark = QStringLiteral("Y")}}});
    // Only the line of item 86 gets these fields, while the line of item 84 keeps its Nulls. The
    // copy must therefore carry both values and Nulls over. The fourth line has line number 40000,
    // which gives the actual line number 4.
    company().execute(QStringLiteral("UPDATE [List Bodies] SET [Logical Field] = 'N', [Actual Line Number] = "
                                     "[Line Number] / 10000, [Extended Desc] = 'note', [Unit Name] = 'Case' "
                                     "WHERE [Item Record Number] = 86"));
    // There is no WHERE clause because the source is the only list on file at this point.
    company().execute(QStringLiteral("UPDATE [List Headers] SET [Bill To ID] = 'B1', [Ship To ID] = 'S1', "
                                     "[Terms] = 'Net 30', [Reference Section] = 'ref', [Total Lines] = 4"));

    // Marked lines only, into the same type, dated as given.
    const std::optional<NewList> copy =
        CopyOneList(company(), {.sourceCombo = source,
                                .copyDate = Value("4/5/2024"),
                                .lines = {.allLines = false, .markedLines = true}});
    ASSERT_TRUE(copy);
    const QString combo = copy->comboNumber;
    EXPECT_EQ(combo, QStringLiteral("PO00000007"));
    EXPECT_EQ(nextSerial(QStringLiteral("PO")), 8);
    struct Field {
        const char* field;
        const char* expected;
    };
    // The totals are worked out from the lines copied, not taken from the source: 2 + 1.5 = 3.5
    // and 60 + 57 = 117, where all lines would give 6.5 and 171. The ID names the source,
    // PO00000003, not the copy. The posted status goes back from 1 to 0, as a copy has not been
    // posted.
    const Field fields[] = {{"Type", "PO"},
                            {"Title", "Weekly order"},
                            {"ID", "PO00000003"},
                            {"Report Class", "Beer"},
                            {"Customer ID", "SYSCO"},
                            {"Bill To ID", "B1"},
                            {"Ship To ID", "S1"},
                            {"Terms", "Net 30"},
                            {"Reference Section", "ref"},
                            {"Posted Status", "0"},
                            {"Posting Message", "Unposted"},
                            {"Total Quantity", "3.5"},
                            {"Total Value", "117"},
                            {"Serial Number", "7"}};
    // A Null field is turned into the text "Null", so it fails the comparison with a readable
    // value.
    for (const Field& f : fields)
        EXPECT_EQ(header(combo, f.field).orIfNull(Value("Null")).toText(), QString::fromLatin1(f.expected))
            << f.field;
    EXPECT_EQ(header(combo, "Date").toDate().toIso(), QStringLiteral("2024-04-05 00:00:00"));
    // Line numbers, units and notes go with the lines.
    EXPECT_EQ(lines(combo, "Item Record Number"), (QStringList{QStringLiteral("84"), QStringLiteral("86")}));
    // The numbers keep the gap where lines were left out; the copy does not renumber them to 10000
    // and 20000.
    EXPECT_EQ(lines(combo, "Line Number"), (QStringList{QStringLiteral("10000"), QStringLiteral("40000")}));
    EXPECT_EQ(lines(combo, "Actual Line Number"), (QStringList{QStringLiteral("Null"), QStringLiteral("4")}));
    EXPECT_EQ(lines(combo, "Unit Name"), (QStringList{QStringLiteral("Null"), QStringLiteral("Case")}));
    EXPECT_EQ(lines(combo, "Extended Desc"), (QStringList{QStringLiteral("Null"), QStringLiteral("note")}));
    EXPECT_EQ(lines(combo, "Logical Field"), (QStringList{QStringLiteral("Y"), QStringLiteral("N")}));
    // Copying must not move lines away: the source still has all four.
    EXPECT_EQ(lines(source, "Item Name").size(), 4);

    // No date of its own: the source's. The header alone: no lines, the totals a new list has.
    const std::optional<NewList> bare = CopyOneList(
        company(), {.sourceCombo = source, .targetType = QStringLiteral("RE"), .headerOnly = true});
    ASSERT_TRUE(bare);
    // Another target type draws on its own counter, which still stands at 1, and leaves the one
    // for PO alone.
    EXPECT_EQ(bare->comboNumber, QStringLiteral("RE00000001"));
    EXPECT_EQ(header(bare->comboNumber, "Date").toDate().toIso(), QStringLiteral("2024-02-01 00:00:00"));
    EXPECT_TRUE(lines(bare->comboNumber, "Item Name").isEmpty());
    // Either Null or 0 is accepted here, since a header without lines may not have had a total
    // written.
    EXPECT_EQ(header(bare->comboNumber, "Total Quantity").orIfNull(Value(0.0)).toDouble(), 0);

    // A source no list has: nothing is made.
    const qint32 headers = headerCount();
    // An unknown source is reported by an empty result, not by an exception. It is noticed before
    // a serial is spent, so the PO counter stays at 8.
    EXPECT_FALSE(CopyOneList(company(), {.sourceCombo = QStringLiteral("PO00000099")}));
    EXPECT_EQ(headerCount(), headers);
    EXPECT_EQ(nextSerial(QStringLiteral("PO")), 8);
}

// Checks what happens to units, costs and values when exactly one side of the copy is a sales log,
// and that nothing is converted when neither or both sides are.
TEST_F(NewListCoreTest, ACopyIntoOrOutOfASalesLogConvertsItsLines)
{
    // Onions for sale: a case of 50 at 32.00, sold at 1.25; a menu item sold at 9.00; a non-receiving
    // member that is not for sale.
    setItem(84, QStringLiteral("[New File Type] = 1, [Selling Price] = 1.25"));
    // The conversion of 0 would be a divisor of zero if used as it stands. The file type 2 makes
    // this the line that both the count and the receiving log refuse.
    setItem(90, QStringLiteral(
                    "[New File Type] = 2, [Selling Price] = 9, [Pur Unit Cost] = 3, [Stk To Pur Conv] = 0"));
    // The role matters only for the receiving log, where it removes the line. The sales log and
    // the count both take it.
    setItem(85, QStringLiteral("[Member Type] = 'Non-Receiving', [Selling Price] = 2"));
    // The same item stands on it twice, once in purchase units and once in stock units, so only
    // the first quantity may be multiplied. The page line has no item and no amounts.
    const QString received = addList(
        {.type = QStringLiteral("RE"),
         .lines = {{.item = 84,
                    .name = QStringLiteral("Yellow Onions"),
                    .quantity = 2,
                    .unitType = QStringLiteral("P"),
                    .unitCost = 32,
                    .value = 64},
                   {.item = 84,
                    .name = QStringLiteral("Yellow Onions"),
                    .quantity = 10,
                    .unitType = QStringLiteral("I"),
                    .unitCost = 0.64,
                    .value = 6.4},
                   {.name = QStringLiteral("[New Page]"), .unitCost = std::nullopt, .value = std::nullopt}}});
    // Builds the same three lines for the sales log and for the order, differing only in the unit
    // type. A difference between their copies then comes from the list types and units, not from
    // the items.
    const auto soldLines = [](const char* unitType) {
        const QString unit = QString::fromLatin1(unitType);
        return std::vector<LineSpec>{{.item = 90,
                                      .name = QStringLiteral("Menu item"),
                                      .quantity = 4,
                                      .unitType = unit,
                                      .unitCost = 9,
                                      .value = 36},
                                     {.item = 84,
                                      .name = QStringLiteral("Yellow Onions"),
                                      .quantity = 25,
                                      .unitType = unit,
                                      .unitCost = 1.25,
                                      .value = 31.25},
                                     {.item = 85,
                                      .name = QStringLiteral("Garlic, Peeled"),
                                      .quantity = 1,
                                      .unitType = unit,
                                      .unitCost = 2,
                                      .value = 2}};
    };
    const QString sold = addList({.type = QStringLiteral("SS"), .lines = soldLines("S")});
    const QString ordered = addList({.type = QStringLiteral("PO"), .lines = soldLines("P")});
    struct Case {
        const char* name;
        QString source;
        const char* type;
        // One entry per line of the copy in line order. The length counts too, so a line wrongly
        // kept or dropped fails the case.
        QStringList unitTypes, quantities, costs, values;
        const char* totalQuantity;
        const char* totalValue;
    };
    // Into the sales log, 2 cases of 50 become 100 units at 1.25, which is 125, and the 10 stock
    // units come to 12.5, together 110 and 137.5. Out of it, onions cost 32 / 50 = 0.64 each, so
    // 25 make 16, and with the garlic at 18.5 the value is 34.5. Only onions remain in the
    // receiving log, with cost and value unchanged.
    const Case cases[] = {
        // Purchase units turn into stock units, priced at the selling price; the page line stays as it is.
        {"into a sales log",
         received,
         "SS",
         {"S", "S", "Null"},
         {"100", "10", "0"},
         {"1.25", "1.25", "Null"},
         {"125", "12.5", "Null"},
         "110",
         "137.5"},
        // Stock units costed per stock unit (a conversion of 0 counts as 1); the menu item may not stand
        // on a count.
        {"out of a sales log",
         sold,
         "OH",
         {"I", "I"},
         {"25", "1"},
         {"0.64", "18.5"},
         {"16", "18.5"},
         "26",
         "34.5"},
        // A receiving log leaves out the non-receiving member and the menu item; nothing is converted.
        {"into another type", ordered, "RE", {"P"}, {"25"}, {"1.25"}, {"31.25"}, "25", "31.25"},
        // Within the type every line goes, unchanged.
        {"into the same type",
         sold,
         "SS",
         {"S", "S", "S"},
         {"4", "25", "1"},
         {"9", "1.25", "2"},
         {"36", "31.25", "2"},
         "30",
         "69.25"},
    };
    // Every pass adds a new list but leaves its source as it was, which is why the sales log can
    // serve as source more than once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NewList> copy =
            CopyOneList(company(), {.sourceCombo = c.source, .targetType = QString::fromLatin1(c.type)});
        ASSERT_TRUE(copy);
        EXPECT_EQ(lines(copy->comboNumber, "Unit Type"), c.unitTypes);
        EXPECT_EQ(lines(copy->comboNumber, "Quantity"), c.quantities);
        EXPECT_EQ(lines(copy->comboNumber, "Unit Cost"), c.costs);
        EXPECT_EQ(lines(copy->comboNumber, "Extended Amt"), c.values);
        // The total is compared as text as well, so it must match to the last decimal and not just
        // nearly.
        EXPECT_EQ(header(copy->comboNumber, "Total Quantity").toText(), QString::fromLatin1(c.totalQuantity));
        EXPECT_EQ(header(copy->comboNumber, "Total Value").toText(), QString::fromLatin1(c.totalValue));
    }

    // Every line left out by the type: the totals are 0.
    const std::optional<NewList> none =
        CopyOneList(company(), {.sourceCombo = sold, .targetType = QStringLiteral("PR")});
    // A header is still made when no line passes; an empty copy is not a failure.
    ASSERT_TRUE(none);
    EXPECT_TRUE(lines(none->comboNumber, "Item Name").isEmpty());
    // Here the total must be a written 0, as the lines were gone through and none was left. Null
    // would not do, unlike for a copy of the header alone.
    EXPECT_EQ(header(none->comboNumber, "Total Value").toText(), QStringLiteral("0"));
}

TEST_F(NewListCoreTest, ACopyThatFailsLeavesNothingBehind)
{
    // The second line's value does not fit a money amount once priced: the error stops the copy after
    // its header and first line were written.
    setItem(84, QStringLiteral("[New File Type] = 1, [Selling Price] = 1000000"));
    // The sales log must accept the first line, so that something has really been written when the
    // second one fails: 1e15 units at 1000000 would be 1e21.
    setItem(85, QStringLiteral("[New File Type] = 1"));
    const QString source =
        addList({.type = QStringLiteral("RE"),
                 .lines = {{.item = 85, .name = QStringLiteral("Garlic, Peeled"), .quantity = 1},
                           {.item = 84,
                            .name = QStringLiteral("Yellow Onions"),
                            .quantity = 1e15,
                            .unitType = QStringLiteral("I")}}});
    // Taken after the source is added, so the counts hold its header and lines and any difference
    // comes from the copy.
    const qint32 headers = headerCount();
    const qint32 bodies = lineCount();
    EXPECT_THROW(CopyOneList(company(), {.sourceCombo = source, .targetType = QStringLiteral("SS")}),
                 RuntimeError);
    // Header, lines and counter have to go back together. A header left alone would be a list with
    // part of its lines, and a counter left at 2 would skip a number.
    EXPECT_EQ(headerCount(), headers);
    EXPECT_EQ(lineCount(), bodies);
    EXPECT_EQ(nextSerial(QStringLiteral("SS")), 1);
}

// Runs one setup through its outcomes in turn, changing its row between runs. CopyLists must read
// the setup afresh each time, and the numbers expected later depend on the copies made earlier.
TEST_F(NewListCoreTest, ACopyOfTheCurrentListTellsWhatItMade)
{
    SilentProgress progress;
    // N1 = 0 copies the current list and M2 names the target type. N11 = 6 lets the process show
    // its own message, which the later run with 7 does not. N12 = 0 leaves the source's date
    // aside.
    const qint32 setup = addCopySetup(QStringLiteral("N1 = 0, N6 = -1, N11 = 6, N12 = 0, M2 = 'OH'"));

    // No lists at all.
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(
        CopyLists(company(), {.setupNumber = setup, .currentCombo = QStringLiteral("OH00000001")}, progress)
            .outcome,
        ProcessOutcome::Failed);
    // An assertion and not an expectation, since the next check reads the first message and must
    // not run when there is none.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{.title = QStringLiteral("List Copy Process Error"),
                           .text = QStringLiteral("Can't copy lists- there are no lists on file!"),
                           .icon = ui::Icon::Exclamation}));

    // No current list: none given, the list window's empty number box, a list no longer on file.
    addStockList(QStringLiteral("OH"), 12);
    for (const char* current : {"", "Combo #", "OH00000044"}) {
        SCOPED_TRACE(current);
        // Drops the message of the pass before; otherwise the count of one would fail from the
        // second pass on.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        const CopyListsResult refused = CopyLists(
            company(), {.setupNumber = setup, .currentCombo = QString::fromLatin1(current)}, progress);
        EXPECT_EQ(refused.outcome, ProcessOutcome::Failed);
        // A counter of 0 tells the caller that there is no new list to open.
        EXPECT_EQ(refused.newListCounter, 0);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0],
                  (ui::Message{.title = QStringLiteral("Process Not Started"),
                               .text = QStringLiteral(
                                   "There is no current list to copy.  Retrieve a list and try again."),
                               .icon = ui::Icon::Exclamation}));
    }
    // The refused runs made nothing, so only the source is on file.
    EXPECT_EQ(headerCount(), 1);

    // The engine's own message; today's date; the type M2.
    setNextSerial(QStringLiteral("OH"), 12);
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    const CopyListsResult copied =
        CopyLists(company(), {.setupNumber = setup, .currentCombo = QStringLiteral("OH00000012")}, progress);
    EXPECT_EQ(copied.outcome, ProcessOutcome::Done);
    EXPECT_EQ(copied.newCombo, QStringLiteral("OH00000013"));
    // The counter is the number of the header row, which a caller needs to find the list again; it
    // is not the serial 13.
    EXPECT_EQ(copied.newListCounter, header(QStringLiteral("OH00000013"), "List Counter").toLong());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{.title = QStringLiteral("Process Completed"),
                           .text = QStringLiteral("The current list is copied to OH00000013."),
                           .icon = ui::Icon::Information}));
    EXPECT_EQ(header(QStringLiteral("OH00000013"), "Date").toDate().toIso(), today());
    EXPECT_FALSE(progress.isOpen());
    // Each hourglass shown has been taken away again, also on the refused runs before.
    EXPECT_EQ(ui.hourglassDepth(), 0);

    // A caller that reports itself: no message, the progress window left with the copy's number.
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET N11 = 7, M1 = '06/30/2025', M2 = 'WS' WHERE "
                       "[Number] = ") +
        QString::number(setup));
    ui.clearCalls();
    // No answer is queued because no message may appear. The setup now has a date of its own in
    // M1, which replaces today's date.
    const CopyListsResult quiet = CopyLists(
        company(), {.setupNumber = setup, .currentCombo = QStringLiteral("OH00000012"), .showProgress = true},
        progress);
    EXPECT_EQ(quiet.newCombo, QStringLiteral("WS00000001"));
    EXPECT_TRUE(ui.messages().empty());
    // The window is left open for the caller, who has to close it.
    EXPECT_TRUE(progress.isOpen());
    EXPECT_EQ(progress.line1(), QStringLiteral("Copying:  OH00000012"));
    EXPECT_EQ(progress.line2(), QStringLiteral("To:  WS00000001"));
    EXPECT_EQ(header(QStringLiteral("WS00000001"), "Date").toDate().toIso(),
              QStringLiteral("2025-06-30 00:00:00"));

    // A source without date given the source's date: today.
    company().execute(QStringLiteral("UPDATE [General Setups] SET N11 = 5, N12 = -1 WHERE [Number] = ") +
                      QString::number(setup));
    // With N12 = -1 the copy would take the source's date, but Null leaves nothing to take.
    company().execute(
        QStringLiteral("UPDATE [List Headers] SET [Date] = Null WHERE [Combo Number] = 'OH00000012'"));
    ui.answerMessage(Answer::OK);
    const CopyListsResult kept =
        CopyLists(company(), {.setupNumber = setup, .currentCombo = QStringLiteral("OH00000012")}, progress);
    // The earlier copy left the counter for OH at 14, and the copy into WS did not touch it.
    EXPECT_EQ(kept.newCombo, QStringLiteral("OH00000014"));
    EXPECT_EQ(header(QStringLiteral("OH00000014"), "Date").toDate().toIso(), today());

    // A source other than the current list or the selected lists copies nothing and says nothing.
    company().execute(QStringLiteral("UPDATE [General Setups] SET N1 = 2 WHERE [Number] = ") +
                      QString::number(setup));
    ui.clearCalls();
    const qint32 headers = headerCount();
    EXPECT_EQ(
        CopyLists(company(), {.setupNumber = setup, .currentCombo = QStringLiteral("OH00000012")}, progress)
            .copies,
        0);
    // No answer was queued either: a run with nothing to do ends without a message, not even a
    // count of 0.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(headerCount(), headers);
}

// The runs add up on the same tables, so each expected list of combo numbers includes the copies
// of the runs before.
TEST_F(NewListCoreTest, ACopyOfSelectedListsCountsItsCopies)
{
    // N1 = 1 copies the selected lists. M2 is not set, so each copy has the type of its source,
    // and N12 = -1 keeps the source's date.
    const qint32 setup = addCopySetup(QStringLiteral("N1 = 1, N6 = -1, N11 = 5, N12 = -1"));
    // The lists are added in the order RE, OH, PO, which is not their combo number order. That way
    // the order of the copies shows which of the two the run follows.
    addList({.type = QStringLiteral("RE"), .serial = 2, .reportClass = QStringLiteral("Food")});
    addList({.type = QStringLiteral("OH"), .serial = 5, .reportClass = QStringLiteral("Beer")});
    addList({.type = QStringLiteral("PO"), .serial = 1, .reportClass = QStringLiteral("Food")});
    setNextSerial(QStringLiteral("OH"), 1);
    // Sorted by list counter, the lists stand in the order they were made. New copies therefore
    // come at the end, where mid can pick them out.
    auto combos = [this] {
        return column(QStringLiteral("SELECT [Combo Number] FROM [List Headers] ORDER BY [List Counter]"));
    };
    auto countMessage = [](const char* text) {
        return ui::Message{.title = QStringLiteral("Process Completed"),
                           .text = QString::fromLatin1(text),
                           .icon = ui::Icon::Information};
    };

    // Empty sets: the source set is asked about first.
    SilentProgress progress;
    // The first pass finds both sets empty and complains about the lists. It then selects all
    // lists, so the second pass gets as far as the report classes.
    for (const char* missing : {"no source lists", "no source report classes"}) {
        SCOPED_TRACE(missing);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        EXPECT_EQ(CopyLists(company(), {.setupNumber = setup}, progress).outcome, ProcessOutcome::Failed);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Can't copy lists- ") + QString::fromLatin1(missing) +
                                             QStringLiteral(" are selected!"));
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("List Copy Process Error"));
        // This runs at the end of both passes, so the mark for all lists is in the set twice by
        // the next run. The run still copies each list once.
        select(listCopySourceSet(setup), {QStringLiteral("~MARKALL")});
    }
    EXPECT_EQ(listCopySourceSet(setup), QStringLiteral("ListCopySource ") + QString::number(setup));

    // Every list on file as the run starts, in combo number order, of the classes chosen.
    select(listCopyReportClassSet(setup), {QStringLiteral("Food")});
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    // OH00000005 is of class Beer and falls out. PO00000001 comes before RE00000002, so the last
    // copy made, which newCombo names, is RE00000001.
    CopyListsResult result = CopyLists(company(), {.setupNumber = setup}, progress);
    EXPECT_EQ(result.copies, 2);
    EXPECT_EQ(result.newCombo, QStringLiteral("RE00000001"));
    // PO00000002 appears during the run and is of the class chosen, yet it is not copied in turn.
    // The RE copy gets the free serial 1 although 2 is on file.
    EXPECT_EQ(combos(), (QStringList{QStringLiteral("RE00000002"), QStringLiteral("OH00000005"),
                                     QStringLiteral("PO00000001"), QStringLiteral("PO00000002"),
                                     QStringLiteral("RE00000001")}));
    EXPECT_EQ(ui.messages(), std::vector<ui::Message>{countMessage("2 list copies made.")});
    EXPECT_FALSE(progress.isOpen());

    // Every class; chosen lists in the order read, one no longer on file passed over and told.
    select(listCopyReportClassSet(setup), {QStringLiteral("~MARKALL")});
    // Only the source set loses its mark for all lists; while it stood there, single selections
    // would not limit the run. The class set holds Food and the mark together, and the mark
    // prevails, so the Beer list is copied too.
    company().execute(
        QStringLiteral("DELETE FROM [Selections] WHERE [Selection] = '~MARKALL' AND [Group] = ?"),
        {Value(listCopySourceSet(setup))});
    select(listCopySourceSet(setup),
           {QStringLiteral("OH00000005"), QStringLiteral("OH00000077"), QStringLiteral("PO00000001")});
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    result = CopyLists(company(), {.setupNumber = setup}, progress);
    EXPECT_EQ(result.copies, 2);
    // The first five entries are the lists after the run before, so these two are new. Serial 1
    // for OH is still free, while PO goes on from 2 to 3.
    EXPECT_EQ(combos().mid(5), (QStringList{QStringLiteral("OH00000001"), QStringLiteral("PO00000003")}));
    EXPECT_EQ(ui.messages(),
              std::vector<ui::Message>{countMessage(
                  "2 list copies made.\n\n1 selected list is no longer on file and was not copied.")});

    // Stopped after the first list: its copy stays, and the count says so.
    StopAtStepProgress stopping(1);
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    // Of the three lists chosen only OH00000005 is handled. The run ends before OH00000077 is
    // reached, so the message does not mention a list no longer on file.
    result = CopyLists(company(), {.setupNumber = setup}, stopping);
    EXPECT_EQ(result.outcome, ProcessOutcome::Stopped);
    EXPECT_EQ(result.copies, 1);
    // Seven lists were on file before this run, and exactly one has been added.
    EXPECT_EQ(combos().mid(7), QStringList{QStringLiteral("OH00000002")});
    EXPECT_EQ(ui.messages(), std::vector<ui::Message>{countMessage("1 list copy made.")});
    // The progress window is closed after a stop as well as after a full run.
    EXPECT_FALSE(stopping.isOpen());

    // A setup number without a row is an error for the caller and not a refusal with a message, so
    // no answer is queued for it.
    EXPECT_THROW(CopyLists(company(), {.setupNumber = 9999}, progress), db::DbError);
}

} // namespace
