/*
 * Makes a new list's header and hands back the numbers it got. The list type's row is found first,
 * then its serial number is settled and the type's counter moved past it, and only then is the
 * `List Headers` row written from the type and the request. The caller's type recordset serves
 * both for reading the type and for advancing its counter, so it has to stay on that row until the
 * serial is taken. The commit comes last, so the moved counter and the new header stand or fall
 * together.
 */
#include "posting/core/ListHeaderCreation.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"

namespace vesk::posting {

namespace {

// Pads the serial to eight digits: "OH" and 12 give "OH00000012". A longer serial is not cut, so
// its combo number grows instead.
QString comboNumberOf(const QString& typeCode, qint32 serialNumber)
{
    return typeCode + QStringLiteral("%1").arg(serialNumber, 8, 10, QLatin1Char('0'));
}

bool comboNumberInUse(db::Database& dbCompany, const QString& comboNumber)
{
    return !dbCompany
                .openRecordset(
                    QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?"),
                    db::RecordsetType::Snapshot, {Value(comboNumber)})
                .eof();
}

// The type's next serial number, advanced past; when a list of the type already has it (a counter
// left behind), numbering goes on after the type's highest serial number.
qint32 takeNextSerial(db::Database& dbCompany, db::Recordset& type)
{
    const QString code = type.value(u"Code").toText();
    // A type whose counter is still Null starts at 1.
    qint32 serial = type.value(u"Next Serial Numbers").orIfNull(Value(qint32(1))).toLong();
    // With the counter at 5 and lists 5 to 9 already there, 5 is found in use, the highest serial
    // is 9, the new list gets 10 and the counter is left at 11.
    if (comboNumberInUse(dbCompany, comboNumberOf(code, serial))) {
        db::Recordset highest = dbCompany.openRecordset(
            QStringLiteral("SELECT Max([Serial Number]) FROM [List Headers] WHERE [Type] = ?"),
            db::RecordsetType::Snapshot, {Value(code)});
        serial = highest.value(0).orIfNull(Value(qint32(0))).toLong() + 1;
        // The highest serial is sought by type but use is tested by combo number, so a header
        // whose combo number does not match its own type and serial can still hold the number;
        // such numbers are stepped over.
        while (comboNumberInUse(dbCompany, comboNumberOf(code, serial)))
            ++serial;
    }
    type.edit();
    type.setValue(u"Next Serial Numbers", Value(qint32(serial + 1)));
    type.update();
    return serial;
}

// The first report class, in the order of the descriptions, whose description begins with the text.
QString reportClassNamed(db::Database& dbCompany, const QString& description)
{
    const QString start = vb::Trim(description);
    db::Recordset classes = dbCompany.openRecordset(
        QStringLiteral("SELECT [Name], [Description] FROM [Report Classes] ORDER BY [Description]"),
        db::RecordsetType::Snapshot);
    for (; !classes.eof(); classes.moveNext()) {
        const Value text = classes.value(u"Description");
        // Descriptions that are Null are passed over, and upper and lower case count as the same.
        if (!text.isNull() && text.toText().startsWith(start, Qt::CaseInsensitive))
            return classes.value(u"Name").orIfNull(Value(QString())).toText();
    }
    return QStringLiteral("Not Set");
}

} // namespace

NewList CreateListHeader(db::Database& dbCompany, const ListHeaderRequest& request)
{
    db::Transaction transaction(dbCompany);
    // Opened as a dynaset because takeNextSerial edits this very row.
    db::Recordset type =
        request.typeCode.isEmpty()
            ? dbCompany.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Importance] = ?"),
                                      db::RecordsetType::Dynaset, {Value(request.importance)})
            : dbCompany.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Code] = ?"),
                                      db::RecordsetType::Dynaset, {Value(request.typeCode)});
    if (type.eof())
        throw db::DbError::of(db::dberr::NoCurrentRecord);

    NewList made;
    made.typeCode = type.value(u"Code").toText();
    made.serialNumber = takeNextSerial(dbCompany, type);
    made.comboNumber = comboNumberOf(made.typeCode, made.serialNumber);

    db::Recordset headers = dbCompany.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    headers.addNew();
    headers.setValue(u"Type", Value(made.typeCode));
    headers.setValue(u"Title", type.value(u"Description"));
    headers.setValue(u"Transfer Source ID", Value(request.transferSourceId));
    headers.setValue(u"Transfer Target ID", Value(request.transferTargetId));
    headers.setValue(u"Customer ID", Value(request.customerId));
    headers.setValue(u"Date", Value(vb::IsDate(request.date) ? request.date.toDate() : DateTime::today()));
    headers.setValue(u"Report Class", Value(reportClassNamed(dbCompany, request.reportClassDescription)));
    // With the prefix "T", serial 12 gives the ID "T12", without the zeros of the combo number.
    headers.setValue(u"ID", Value(request.idPrefix.isEmpty()
                                      ? made.comboNumber
                                      : request.idPrefix + QString::number(made.serialNumber)));
    headers.setValue(u"Combo Number", Value(made.comboNumber));
    headers.setValue(u"Serial Number", Value(made.serialNumber));
    headers.update();
    // Update does not leave the table on the added row, so it is moved there by bookmark before
    // `List Counter`, which is not set above, can be read back.
    headers.setBookmark(headers.lastModified());
    made.listCounter = headers.value(u"List Counter").toLong();
    transaction.commit();
    return made;
}

} // namespace vesk::posting
