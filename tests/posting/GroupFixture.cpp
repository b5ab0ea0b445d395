/*
 * Builds item groups in the test company's tables, runs the line preparation on a list and reads
 * back what it left there. A list's temporary lines sit in the same table as its own lines, told
 * apart by the marker in `Actual Line Number`. One reader therefore selects on that marker and the
 * other excludes it, and both sort by line number so that a test can compare whole vectors.
 */
#include "GroupFixture.h"

#include "posting/core/ListLinePreparation.h"

using namespace vesk;

// GoogleTest finds this overload by the argument's type and prints the fields when a comparison of
// lines fails.
void PrintTo(const TemporaryLine& line, std::ostream* out)
{
    *out << "line " << line.lineNumber << " item " << line.item << " qty " << line.quantity << " "
         << line.unitType.toStdString() << " @ " << line.unitCost << " amt " << line.extendedAmt.toDouble()
         << " repost " << line.repostStatus.toStdString() << " name " << line.itemName.toStdString();
}

qint32 GroupPostingTest::addGroup(qint32 master, const std::vector<Member>& members)
{
    // The number comes from the fixture's own counter, not from the table, so the first group a
    // fixture adds is 1.
    const qint32 group = ++m_nextGroup;
    db::Recordset rows = company.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    auto add = [&](qint32 line, qint32 item, const char* status, const char* memberType) {
        rows.addNew();
        rows.setValue(u"List Number", Value(group));
        rows.setValue(u"Line Number", Value(line));
        rows.setValue(u"Item Record Number", Value(item));
        rows.setValue(u"Status", Value(QString::fromLatin1(status)));
        rows.setValue(u"Member Type", Value(QString::fromLatin1(memberType)));
        rows.update();
    };
    add(1, master, "M", "Proxy");
    qint32 line = 1;
    for (const Member& member : members)
        add(++line, member.item, "S", member.memberType);
    return group;
}

qint32 GroupPostingTest::addItemAt(const QString& location, const QString& name)
{
    // A location is added once; the second time its unique key leaves the row out.
    company.execute(QStringLiteral("INSERT INTO Locations (Location, Description, [Report Class]) "
                                   "VALUES (?, ?, 'Not Set')"),
                    {Value(location), Value(location)});
    return addItem(
        {{QStringLiteral("Location"), Value(location)}, {QStringLiteral("Item Name"), Value(name)}});
}

std::vector<TemporaryLine> GroupPostingTest::prepare(const ListRef& list, const Value& postingDate)
{
    posting::PrepareListLinesForPosting(company, list.combo, postingDate);
    return temporaryLinesOf(list);
}

// Only reads, so it can also be called without preparing first; with no temporary lines the result
// is empty.
std::vector<TemporaryLine> GroupPostingTest::temporaryLinesOf(const ListRef& list)
{
    std::vector<TemporaryLine> lines;
    db::Recordset rows = company.openRecordset(
        QStringLiteral(
            "SELECT * FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND [Actual Line "
            "Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot,
        {Value(list.type), Value(list.serial), Value(posting::TemporaryLineMarker)});
    for (; !rows.eof(); rows.moveNext()) {
        // An EXPECT records the failure and reads on; an ASSERT would not compile in a function
        // that returns a value.
        EXPECT_FALSE(rows.value(u"Duplicated").toBool());
        // The values are matched to the fields of `TemporaryLine` by position, so both orders must
        // change together. A null text is read as empty, so a test can't tell the two apart.
        lines.push_back({rows.value(u"Line Number").toDouble(), rows.value(u"Item Record Number").toLong(),
                         rows.value(u"Quantity").toDouble(),
                         rows.value(u"Unit Type").orIfNull(Value("")).toText(),
                         rows.value(u"Unit Cost").toDouble(), rows.value(u"Extended Amt").toCurrency(),
                         rows.value(u"Repost Status").orIfNull(Value("")).toText(),
                         rows.value(u"Item Name").orIfNull(Value("")).toText()});
    }
    return lines;
}

std::vector<bool> GroupPostingTest::duplicatedFlags(const ListRef& list)
{
    std::vector<bool> flags;
    // The null test is needed because in SQL a null compared with `<>` is not true, which would
    // drop lines that have no `Actual Line Number`.
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Duplicated] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND "
                       "([Actual Line Number] Is Null OR [Actual Line Number] <> ?) ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot,
        {Value(list.type), Value(list.serial), Value(posting::TemporaryLineMarker)});
    for (; !rows.eof(); rows.moveNext())
        flags.push_back(rows.value(0).toBool());
    return flags;
}
