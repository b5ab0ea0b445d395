#include "items/core/ItemDeletion.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/core/Services.h"

namespace vesk::items {

namespace {

bool isKeyRatioTotal(const Value& transactionNumber)
{
    return !transactionNumber.isNull() && transactionNumber.toLong() == 0;
}

// The date of the item's last activity; nothing for an item without history. Key-ratio totals are
// filed under the number of their key ratio in the same field, with the line number 0 that no
// activity of an item has: they are not the item's history.
std::optional<Value> lastActivityDate(db::Database& company, qint32 itemNumber)
{
    db::Recordset activity = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    if (activity.recordCount() == 0)
        return std::nullopt;
    // The first record past the item's last possible key belongs to a later item; the ones before it
    // are the item's, latest first, when the item has any.
    activity.setIndex(QStringLiteral("Item"));
    activity.seek(u">", {Value(itemNumber), Value(DateTime::sentinel()), Value(qint32(999999999))});
    if (activity.noMatch())
        activity.moveLast();
    else
        activity.movePrevious();
    for (; !activity.bof() && !activity.eof(); activity.movePrevious()) {
        if (activity.value(u"Item Record Number").toLong() != itemNumber)
            return std::nullopt;
        if (!isKeyRatioTotal(activity.value(u"Transaction Number")))
            return activity.value(u"Posting Date & Time");
    }
    return std::nullopt;
}

// The group of which the item is the proxy; nothing when it is none.
std::optional<qint32> proxiedGroup(db::Database& company, qint32 itemNumber)
{
    db::Recordset lines = company.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    if (lines.recordCount() == 0)
        return std::nullopt;
    lines.setIndex(QStringLiteral("Item"));
    lines.seek(u"=", {Value(itemNumber)});
    if (lines.noMatch() || lines.value(u"Member Type").toText() != u"Proxy")
        return std::nullopt;
    return lines.value(u"List Number").toLong();
}

bool warningAccepted(const QString& text, const QString& title)
{
    ui::beep();
    return ui::msgBox(ui::Message{.title = title,
                                  .text = text,
                                  .icon = ui::Icon::Exclamation,
                                  .buttons = ui::Buttons::OKCancel,
                                  .defaultButton = ui::DefaultButton::Second}) == ui::Answer::OK;
}

} // namespace

bool DeleteItem(db::Database& company, qint32 itemNumber)
{
    const QString number = QString::number(itemNumber);
    const std::optional<Value> lastActivity = lastActivityDate(company, itemNumber);
    if (lastActivity &&
        !warningAccepted(
            QStringLiteral("This item should not be deleted because it has activity history-- reports "
                           "up to and including to ") +
                vb::Format(*lastActivity, QStringLiteral("m/d/yy")) +
                QStringLiteral(" may be affected.  Click 'OK' to delete it and its history."),
            QStringLiteral("Item and History Delete Warning")))
        return false;
    const std::optional<qint32> group = proxiedGroup(company, itemNumber);
    if (group &&
        !warningAccepted(QStringLiteral("This item should not be deleted because it is a group proxy.  "
                                        "Click 'OK' to delete it and to dissolve its group."),
                         QStringLiteral("Group Proxy Delete Warning")))
        return false;

    {
        const ui::Hourglass hourglass;
        // Every row that refers to the item goes with it, or none does: an item half deleted would
        // leave statistics, recipe lines and list lines that belong to nothing.
        db::Transaction deletion(company);
        if (group) {
            const QString groupNumber = QString::number(*group);
            company.execute(
                QStringLiteral("UPDATE DISTINCTROW [Item Groups] INNER JOIN Items ON [Item Groups].[Item "
                               "Record Number] = Items.[Record Number] SET Items.[Member Type] = "
                               "'Unjoined' WHERE [Item Groups].[List Number]= ") +
                groupNumber);
            company.execute(QStringLiteral("DELETE FROM [Item Groups] WHERE [List Number] = ") + groupNumber);
        }
        for (const char* statement : {"DELETE FROM [Items] WHERE [Record Number] = ",
                                      "DELETE FROM [Item Extension] WHERE [Item Record Number] = ",
                                      "DELETE FROM [Item Groups] WHERE [Item Record Number] = ",
                                      "DELETE FROM [Item Stats] WHERE [Item Record Number] = ",
                                      "DELETE FROM [Recipe Additional Classes] WHERE [Item Number] = ",
                                      "DELETE FROM [Sales Associations] WHERE [Item Record Number] = ",
                                      "DELETE FROM [Substitutes] WHERE [Item Record Number] = "})
            company.execute(QString::fromLatin1(statement) + number);
        company.execute(QStringLiteral("DELETE FROM [Recipes] WHERE [List Number] = ") + number +
                        QStringLiteral(" OR [Item Record Number] = ") + number);
        company.execute(QStringLiteral("DELETE FROM [List Bodies] WHERE [Item Record Number] = ") + number);
        if (lastActivity)
            company.execute(
                QStringLiteral("DELETE FROM [Activity File] WHERE [Item Record Number] = ") + number +
                QStringLiteral(" AND ([Transaction Number] <> 0 OR [Transaction Number] IS NULL)"));
        deletion.commit();
    }
    ui::beep();
    ui::msgBox(QStringLiteral("Item #") + number + QStringLiteral(" has been deleted."), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Item Deleted Successfully"));
    return true;
}

} // namespace vesk::items
