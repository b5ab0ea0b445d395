#include "lists/core/NewListHeaders.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"

namespace vesk::lists {

namespace {

bool comboNumberInUse(db::Database& company, const QString& comboNumber)
{
    db::Recordset found = company.openRecordset(
        QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?"),
        db::RecordsetType::Snapshot, {Value(comboNumber)});
    return !found.eof();
}

// A Like pattern for the values that begin with `text` (trimmed), every character of it taken as
// itself: the value is bound, so nothing in it can break the criterion and nothing needs replacing.
QString startsWithPattern(const QString& text)
{
    QString pattern;
    for (const QChar c : vb::Trim(text)) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern + u'*';
}

// The Name of the report class a description names: of those whose description begins with it, the
// first in description order, so that a whole description always finds its own class before a longer
// one that begins with it.
QString reportClassNamed(db::Database& company, const QString& description)
{
    db::Recordset classes = company.openRecordset(
        QStringLiteral(
            "SELECT [Name] FROM [Report Classes] WHERE [Description] Like ? ORDER BY [Description]"),
        db::RecordsetType::Snapshot, {Value(startsWithPattern(description))});
    if (classes.eof())
        return QStringLiteral("Not Set");
    return classes.value(u"Name").orIfNull(Value(QString())).toText();
}

DateTime listDate(const Value& date)
{
    return vb::IsDate(date) ? date.toDate() : DateTime::today();
}

} // namespace

QString listComboNumber(const QString& typeCode, qint32 serialNumber)
{
    return typeCode + QStringLiteral("%1").arg(serialNumber, 8, 10, QLatin1Char('0'));
}

ListSerial GetNextListSerial(db::Database& company, const QString& typeCode)
{
    db::Recordset type = company.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Code] = ?"),
                                               db::RecordsetType::Dynaset, {Value(typeCode)});
    if (type.eof())
        throw db::DbError(db::dberr::NoCurrentRecord,
                          QStringLiteral("The list type '%1' is not on file.").arg(typeCode));
    ListSerial next{.typeCode = type.value(u"Code").toText(),
                    .serialNumber = type.value(u"Next Serial Numbers").orIfNull(Value(qint32(1))).toLong(),
                    .comboNumber = {}};
    next.comboNumber = listComboNumber(next.typeCode, next.serialNumber);
    if (comboNumberInUse(company, next.comboNumber)) {
        // The highest serial by number, not by the text of the combo numbers, which stops being the
        // same order once a serial outgrows eight digits. A combo number that does not follow its serial
        // (a list brought in from elsewhere) is stepped past as well.
        db::Recordset highest = company.openRecordset(
            QStringLiteral("SELECT Max([Serial Number]) FROM [List Headers] WHERE [Type] = ?"),
            db::RecordsetType::Snapshot, {Value(next.typeCode)});
        next.serialNumber = highest.value(0).orIfNull(Value(qint32(0))).toLong() + 1;
        next.comboNumber = listComboNumber(next.typeCode, next.serialNumber);
        while (comboNumberInUse(company, next.comboNumber))
            next.comboNumber = listComboNumber(next.typeCode, ++next.serialNumber);
    }
    type.edit();
    type.setValue(u"Next Serial Numbers", Value(qint32(next.serialNumber + 1)));
    type.update();
    return next;
}

NewList beginListHeader(db::Recordset& headers, const ListSerial& serial)
{
    headers.addNew();
    headers.setValue(u"Type", Value(serial.typeCode));
    headers.setValue(u"Serial Number", Value(serial.serialNumber));
    headers.setValue(u"Combo Number", Value(serial.comboNumber));
    return {.typeCode = serial.typeCode,
            .serialNumber = serial.serialNumber,
            .comboNumber = serial.comboNumber,
            .listCounter = headers.value(u"List Counter").toLong()};
}

NewList CreateListHeader(db::Database& company, const ListHeaderRequest& request)
{
    db::Transaction transaction(company);
    db::Recordset type =
        request.typeCode.isEmpty()
            ? company.openRecordset(
                  QStringLiteral("SELECT [Code], [Description] FROM [List Types] WHERE [Importance] = ?"),
                  db::RecordsetType::Snapshot, {Value(request.importance)})
            : company.openRecordset(
                  QStringLiteral("SELECT [Code], [Description] FROM [List Types] WHERE [Code] = ?"),
                  db::RecordsetType::Snapshot, {Value(request.typeCode)});
    if (type.eof())
        throw db::DbError(db::dberr::NoCurrentRecord,
                          request.typeCode.isEmpty()
                              ? QStringLiteral("No list type has the importance %1.").arg(request.importance)
                              : QStringLiteral("The list type '%1' is not on file.").arg(request.typeCode));
    const ListSerial serial = GetNextListSerial(company, type.value(u"Code").toText());

    db::Recordset headers = company.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    const NewList made = beginListHeader(headers, serial);
    headers.setValue(u"Title", type.value(u"Description"));
    headers.setValue(u"Transfer Source ID", Value(request.transferSourceId));
    headers.setValue(u"Transfer Target ID", Value(request.transferTargetId));
    headers.setValue(u"Customer ID", Value(request.customerId));
    headers.setValue(u"Date", Value(listDate(request.date)));
    headers.setValue(u"Report Class", Value(reportClassNamed(company, request.reportClassDescription)));
    headers.setValue(u"ID", Value(request.idPrefix.isEmpty()
                                      ? made.comboNumber
                                      : request.idPrefix + QString::number(made.serialNumber)));
    headers.update();
    transaction.commit();
    return made;
}

} // namespace vesk::lists
