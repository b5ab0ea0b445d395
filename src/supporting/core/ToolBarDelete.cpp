/*
 * Carries out the deletion of one supporting row and words the messages around it.
 * deleteSupportingRow checks neither for a required row nor for the user's consent, so
 * requiredRowRefusal and then toolBarDeleteQuestion have to come before it. Its outcome Kept is
 * what inUseWarning is for. The deletion and the warning both draw on targetOf, and no state is
 * kept between the calls.
 */
#include "supporting/core/ToolBarDelete.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "supporting/core/GridRules.h"

namespace vesk::supporting {

namespace {

using enum SupportingTab;

// The table a tab deletes from, the key field it deletes by, and the word of its in-use warning.
struct DeleteTarget {
    // The names are held bare; deleteSupportingRow quotes them.
    const char* table;
    const char* keyField;
    const char* word;
};

// The record sources of the supporting tables can't serve here: the one for time periods is a
// SELECT text, which can't be quoted as a table name.
DeleteTarget targetOf(SupportingTab tab)
{
    switch (tab) {
    case ReportClasses:
        return {"Report Classes", "Name", "class"};
    case StockClasses:
        return {"Stock Classes", "Name", "class"};
    case ProductClasses:
        return {"Product Classes", "Name", "class"};
    case Locations:
        return {"Locations", "Location", "location"};
    case UnitNames:
        return {"Unit Names", "Unit Name", "unit name"};
    case Measures:
        return {"Use Units", "Unit Name", "measure"};
    case PeriodTypes:
        return {"Time Period Types", "Name", "period"};
    case TimePeriods:
        return {"Time Periods", "Name", "period"};
    case VendorCustomer:
        return {"Name & Addresses", "ID", "vendor"};
    case LedgerAccount:
        return {"Chart of Accounts", "Account Number", "account"};
    case POSLinks:
        return {"POS Register Types", "Register Type", "POS link"};
    case PreferenceRanks:
        return {"Preference Ranks", "Preference Rank", "preference rank"};
    }
    // Only a number outside the enum gets here; empty texts keep the pointers from being null.
    return {"", "", ""};
}

} // namespace

// The row is recognised by its row ID alone. The key serves only the wording, and only on the tabs
// that reach the default case.
std::optional<ui::Message> requiredRowRefusal(SupportingTab tab, const QString& key, const Value& rowId)
{
    if (!isRequiredRow(tab, rowId))
        return std::nullopt;
    switch (tab) {
    case ReportClasses:
    case StockClasses:
    case ProductClasses:
    case Locations:
        return ui::Message{.title = QStringLiteral("Delete Not Allowed"),
                           .text =
                               QStringLiteral("Can't delete the \"Not Set\" record; it needs to be here."),
                           .icon = ui::Icon::Critical};
    case VendorCustomer:
        return ui::Message{
            .title = QStringLiteral("Can't delete required record."),
            .text = QStringLiteral("You can't delete the Generic vendor- this record is required."),
            .icon = ui::Icon::Information};
    // Units, measures, period types, time periods, accounts, links and ranks share this text; with
    // the key UNIV it reads: Can't delete 'UNIV' record - it is required.
    default:
        return ui::Message{.title = QStringLiteral("Can't Delete Required Record"),
                           .text = QStringLiteral("Can't delete '%1' record - it is required.").arg(key),
                           .icon = ui::Icon::Critical};
    }
}

ui::Message toolBarDeleteQuestion(SupportingTab tab, const QString& key)
{
    // Stays empty on every tab but the report and stock classes.
    QString title;
    if (tab == ReportClasses)
        title = QStringLiteral("Report Class Delete");
    else if (tab == StockClasses)
        title = QStringLiteral("Stock Class Delete");
    return ui::Message{.title = title,
                       .text = QStringLiteral("Are you sure you want to delete '%1'?").arg(key),
                       .icon = ui::Icon::Critical,
                       .buttons = ui::Buttons::YesNo,
                       .defaultButton = ui::DefaultButton::Second};
}

DeleteOutcome deleteSupportingRow(db::Database& company, SupportingTab tab, const Value& key)
{
    const DeleteTarget target = targetOf(tab);
    // A statement can bind values but not names, so table and field are quoted and put into the
    // text; names such as Name & Addresses would not parse without the quoting.
    const QString table = db::quoteIdentifier(QString::fromUtf8(target.table));
    const QString field = db::quoteIdentifier(QString::fromUtf8(target.keyField));
    // Without "fail on error" the database leaves a row that items refer to in place.
    company.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, field), {key});
    // The deletion reports nothing about a row it left, so the same key is looked up again; %2 is
    // filled in both places it stands.
    db::Recordset left =
        company.openRecordset(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(table, field),
                              db::RecordsetType::Snapshot, {key});
    // Any row still found means Kept. A key that no row had deletes nothing and gives Deleted as
    // well.
    return left.eof() ? DeleteOutcome::Deleted : DeleteOutcome::Kept;
}

ui::Message inUseWarning(SupportingTab tab, const QString& key)
{
    // Both texts go into one arg call, which fills %1 and %2 in a single pass; with two chained
    // calls a key that itself contains %2 would have the word put inside it.
    return ui::Message{.title = QString(),
                       .text =
                           QStringLiteral("Not deleted- %1 is used in at least one item record.  'Search and "
                                          "replace' the %2 in the item file and then you can delete it.")
                               .arg(key, QString::fromUtf8(targetOf(tab).word)),
                       .icon = ui::Icon::Exclamation};
}

} // namespace vesk::supporting
