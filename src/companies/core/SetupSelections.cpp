#include "companies/core/SetupSelections.h"

#include <set>

#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::companies {

namespace {

// The sets that choose items, each named by its prefix followed by the setup's number after a blank
// (or its minus sign): the activity reports' item and report class sets ("ActivitySel 12 0 13",
// "ActivityRC 12"), the item listings' and recipe printouts' ("ItemListSel 12 3", "RecipePrintRC 12"),
// and the list processes' item ranges and report classes ("ListLineAddVEN 12", "ListPurchRC 12").
constexpr const char* itemSetPrefixes[] = {
    "ActivitySel",     "ActivityRC",     "ItemListSel",    "ItemListRC",     "RecipePrintSel",
    "RecipePrintRC",   "ListLineAddLoc", "ListLineAddSC",  "ListLineAddPC",  "ListLineAddIRN",
    "ListLineAddName", "ListLineAddLBN", "ListLineAddVEN", "ListLineAddVVP", "ListLineAddPER",
    "ListLineAddPOS",  "ListLineAddUPC", "ListPurchRC",    "ListDeleteRC",   "ListCopyRC",
    "ListPrintRC",
};
// The key ratios' sets: "KeyRatios", the set's code and the ratio's number ("KeyRatiosNSC 12").
constexpr QStringView keyRatioSetPrefix = u"KeyRatios";
constexpr QStringView markAll = u"~MARKALL";

bool isItemSet(const QString& group)
{
    for (const char* prefix : itemSetPrefixes) {
        const QLatin1StringView name(prefix);
        if (group.startsWith(name) && group.size() > name.size() &&
            (group.at(name.size()) == u' ' || group.at(name.size()) == u'-'))
            return true;
    }
    return false;
}

// What a set's row may name and the company has: the keys of the class, location, vendor, period type,
// register type and ledger account tables, compared as the database compares texts (letter case not
// counting), and the items' record numbers, which the sets write as digits.
class CompanyRecords {
public:
    explicit CompanyRecords(db::Database& company)
    {
        const std::pair<const char*, const char*> keys[] = {
            {"Stock Classes", "Name"},
            {"Report Classes", "Name"},
            {"Product Classes", "Name"},
            {"Locations", "Location"},
            {"Name & Addresses", "ID"},
            {"Time Period Types", "Name"},
            {"POS Register Types", "Register Type"},
            {"Chart of Accounts", "Account Number"},
        };
        for (const auto& [table, field] : keys) {
            db::Recordset rows =
                company.openRecordset(QStringLiteral("SELECT [%1] FROM [%2]")
                                          .arg(QLatin1StringView(field), QLatin1StringView(table)),
                                      db::RecordsetType::Snapshot);
            for (; !rows.eof(); rows.moveNext())
                m_names.insert(rows.value(0).orIfNull(Value(QString())).toText().trimmed().toCaseFolded());
        }
        db::Recordset items = company.openRecordset(QStringLiteral("SELECT [Record Number] FROM Items"),
                                                    db::RecordsetType::Snapshot);
        for (; !items.eof(); items.moveNext())
            m_items.insert(items.value(0).toLong());
    }

    bool has(const QString& selection) const
    {
        const QString key = selection.trimmed();
        if (key.startsWith(u'~'))
            return true; // a marker ("~MARKALL") names no record
        if (m_names.contains(key.toCaseFolded()))
            return true;
        bool digits = false;
        const qint64 number = key.toLongLong(&digits);
        return digits && m_items.contains(number);
    }

private:
    QSet<QString> m_names;
    QSet<qint64> m_items;
};

} // namespace

void fitSetupSelectionsToTheCompany(db::Database& company)
{
    const CompanyRecords records(company);
    std::set<QString> keyRatioSets;
    std::set<QString> setsOfTheSample;
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Group], [Selection] FROM [Selections]"), db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) {
        const QString group = rows.value(0).orIfNull(Value(QString())).toText();
        if (group.startsWith(keyRatioSetPrefix))
            keyRatioSets.insert(group);
        else if (isItemSet(group) && !records.has(rows.value(1).orIfNull(Value(QString())).toText()))
            setsOfTheSample.insert(group);
    }
    rows.close();
    for (const QString& group : keyRatioSets)
        company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(group)},
                        db::OnRowError::Fail);
    // What such a set chose was the sample's, and its rows that are left ("Not Set" beside the sample's
    // classes) would leave out whatever the company adds: it chooses every record.
    for (const QString& group : setsOfTheSample) {
        company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(group)},
                        db::OnRowError::Fail);
        company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                        {Value(group), Value(markAll.toString())}, db::OnRowError::Fail);
    }
}

} // namespace vesk::companies
