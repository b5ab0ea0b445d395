/*
 * Reads a saved setup leniently and builds the names that tie it to its selection sets. A run
 * opens the setup row, takes its options through optionOf, builds a set name from the setup number
 * and reads that set with selectionSet; holdsMarkAll and ReportClassFilter then tell whether the
 * set means everything or just what it names.
 */
#include "listings/core/ListingSetup.h"

#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"

namespace vesk::listings {

namespace {

const QString markAll = QStringLiteral("~MARKALL");

QString foldedClass(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

std::optional<db::Recordset> openSetupRow(db::Database& company, qint32 setupNumber)
{
    db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(setupNumber)});
    if (setup.eof())
        return std::nullopt;
    return setup;
}

int optionOf(const db::Recordset& setup, QStringView field)
{
    return int(fieldNumber(setup, field));
}

bool isOn(const db::Recordset& setup, QStringView field)
{
    return optionOf(setup, field) != 0;
}

QString itemListItemSet(qint32 setupNumber, int order)
{
    // vb::Str puts a blank before a number that isn't negative, and that blank keeps names apart:
    // 12 with 3 gives "ItemListSel 12 3", where bare digits would read the same as 1 with 23.
    return QStringLiteral("ItemListSel") + vb::Str(double(setupNumber)) + vb::Str(double(order));
}

QString itemListReportClassSet(qint32 setupNumber)
{
    return QStringLiteral("ItemListRC") + vb::Str(double(setupNumber));
}

QString recipePrintRecipeSet(qint32 setupNumber, int order)
{
    return QStringLiteral("RecipePrintSel") + vb::Str(double(setupNumber)) + vb::Str(double(order));
}

QString recipePrintReportClassSet(qint32 setupNumber)
{
    return QStringLiteral("RecipePrintRC") + vb::Str(double(setupNumber));
}

QStringList selectionSet(db::Database& company, const QString& set)
{
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                              db::RecordsetType::Snapshot, {Value(set)});
    QStringList chosen;
    // A Null selection stays in the list as an empty text, so the list is empty only when the set
    // has no rows.
    for (; !rows.eof(); rows.moveNext())
        chosen << rows.value(u"Selection").orIfNull(Value(QString())).toText();
    return chosen;
}

QString fieldText(const db::Recordset& rows, QStringView field)
{
    const Value value = rows.value(field);
    return value.isNull() ? QString() : value.toText();
}

double fieldNumber(const db::Recordset& rows, QStringView field)
{
    const Value value = rows.value(field);
    if (value.isNull() || value.isEmpty())
        return 0;
    return value.isNumber() ? value.toDouble() : vb::Val(value.toText());
}

bool holdsMarkAll(const QStringList& set)
{
    return set.contains(markAll, Qt::CaseInsensitive);
}

ReportClassFilter::ReportClassFilter(const QStringList& set) : m_all(holdsMarkAll(set))
{
    // Names are folded here and again in passes, so "Dairy" and "DAIRY" meet; an empty set lets no
    // class through.
    for (const QString& name : set)
        m_classes.insert(foldedClass(name));
}

bool ReportClassFilter::passes(const QString& reportClass) const
{
    return m_all || m_classes.contains(foldedClass(reportClass));
}

} // namespace vesk::listings
