#include "items/core/ItemDeletion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/ui/core/Services.h"

namespace vesk::items {

namespace {

// The date of the item's last activity, or nothing when it has none.
Value lastActivityDate(db::Database& company, qint32 item)
{
    db::Recordset activity = company.openRecordset(
        QStringLiteral("SELECT [Posting Date & Time] FROM [Activity File] WHERE [Item Record Number] = ? "
                       "ORDER BY [Posting Date & Time] DESC"),
        db::RecordsetType::Snapshot, {Value(item)});
    return activity.eof() ? Value::null() : activity.value(u"Posting Date & Time");
}

// The group whose proxy the item is, or nothing.
Value proxyGroup(db::Database& company, qint32 item)
{
    db::Recordset groups = company.openRecordset(
        QStringLiteral(
            "SELECT [Member Type], [List Number] FROM [Item Groups] WHERE [Item Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(item)});
    if (groups.eof())
        return Value::null();
    const Value type = groups.value(u"Member Type");
    return !type.isNull() && type.toText() == u"Proxy" ? groups.value(u"List Number") : Value::null();
}

} // namespace

bool DeleteItem(db::Database& company, qint32 varItemNumber)
{
    const Value lastActivity = lastActivityDate(company, varItemNumber);
    const bool withHistory = !lastActivity.isNull();
    if (withHistory) {
        ui::beep();
        if (ui::msgBox(
                QStringLiteral("This item should not be deleted because it has activity history-- reports "
                               "up to and including to ") +
                    vb::Format(lastActivity, u"m/d/yy") +
                    QStringLiteral(" may be affected.  Click 'OK' to delete it and its history."),
                ui::Buttons::OKCancel, ui::Icon::Exclamation,
                QStringLiteral("Item and History Delete Warning"),
                ui::DefaultButton::Second) != ui::Answer::OK)
            return false;
    }
    const Value group = proxyGroup(company, varItemNumber);
    if (!group.isNull()) {
        ui::beep();
        if (ui::msgBox(
                QStringLiteral("This item should not be deleted because it is a group proxy.  Click 'OK' "
                               "to delete it and to dissolve its group."),
                ui::Buttons::OKCancel, ui::Icon::Exclamation, QStringLiteral("Group Proxy Delete Warning"),
                ui::DefaultButton::Second) != ui::Answer::OK)
            return false;
    }
    {
        ui::Hourglass hourglass;
        db::Transaction transaction(company);
        if (!group.isNull()) {
            company.execute(
                QStringLiteral("UPDATE DISTINCTROW [Item Groups] INNER JOIN Items ON [Item "
                               "Groups].[Item Record Number] = Items.[Record Number] SET "
                               "Items.[Member Type] = 'Unjoined' WHERE [Item Groups].[List Number]= ?"),
                {group});
            company.execute(QStringLiteral("DELETE FROM [Item Groups] WHERE [List Number] = ?"), {group});
        }
        const Value item(varItemNumber);
        for (const char* statement : {"DELETE FROM [Items] WHERE [Record Number] = ?",
                                      "DELETE FROM [Item Extension] WHERE [Item Record Number] = ?",
                                      "DELETE FROM [Item Groups] WHERE [Item Record Number] = ?",
                                      "DELETE FROM [Item Stats] WHERE [Item Record Number] = ?",
                                      "DELETE FROM [Recipe Additional Classes] WHERE [Item Number] = ?",
                                      "DELETE FROM [Sales Associations] WHERE [Item Record Number] = ?",
                                      "DELETE FROM [Substitutes] WHERE [Item Record Number] = ?",
                                      "DELETE FROM [List Bodies] WHERE [Item Record Number] = ?"})
            company.execute(QString::fromLatin1(statement), {item});
        company.execute(
            QStringLiteral("DELETE FROM [Recipes] WHERE [List Number] = ? OR [Item Record Number] = ?"),
            {item, item});
        if (withHistory)
            company.execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Item Record Number] = ?"),
                            {item});
        transaction.commit();
    }
    ui::beep();
    ui::msgBox(QStringLiteral("Item #") + QString::number(varItemNumber) +
                   QStringLiteral(" has been deleted."),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Item Deleted Successfully"));
    return true;
}

} // namespace vesk::items
