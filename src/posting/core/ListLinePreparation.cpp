#include "posting/core/ListLinePreparation.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::posting {

namespace {

constexpr double LineSpacing = 10000;

std::vector<Value> keyValues(const ListKey& key)
{
    return {Value(key.type), Value(key.serialNumber)};
}

} // namespace

ListKey ListKeyOf(const QString& strComboNumber)
{
    return {strComboNumber.left(2), qint32(vb::Val(QStringView(strComboNumber).mid(2)))};
}

void PrepareListLinesForPosting(db::Database& dbCompany, const QString& strComboNumber,
                                const Value& /*varPostingDate*/)
{
    DeleteTemporaryListLines(dbCompany, strComboNumber);
    dbCompany.execute(QStringLiteral("UPDATE [List Bodies] SET [Duplicated] = False "
                                     "WHERE [Type] = ? AND [Serial Number] = ?"),
                      keyValues(ListKeyOf(strComboNumber)), db::OnRowError::Fail);
}

void DeleteTemporaryListLines(db::Database& dbCompany, const QString& strComboNumber)
{
    std::vector<Value> parameters = keyValues(ListKeyOf(strComboNumber));
    parameters.push_back(Value(TemporaryLineMarker));
    dbCompany.execute(QStringLiteral("DELETE FROM [List Bodies] "
                                     "WHERE [Type] = ? AND [Serial Number] = ? AND [Actual Line Number] = ?"),
                      parameters, db::OnRowError::Fail);
}

double NextTemporaryLineNumber(db::Database& dbCompany, const QString& strComboNumber)
{
    db::Recordset last =
        dbCompany.openRecordset(QStringLiteral("SELECT Max([Line Number]) AS [Last Line] FROM [List Bodies] "
                                               "WHERE [Type] = ? AND [Serial Number] = ?"),
                                db::RecordsetType::Snapshot, keyValues(ListKeyOf(strComboNumber)));
    const Value highest = last.eof() ? Value::null() : last.value(u"Last Line");
    return (highest.isNull() ? 0 : highest.toDouble()) + LineSpacing;
}

bool IsTemporaryLine(const Value& varActualLineNumber)
{
    return !varActualLineNumber.isNull() && varActualLineNumber.toLong() == TemporaryLineMarker;
}

} // namespace vesk::posting
