/*
 * Reads the current item of a data control, moves the control to an item by its number, and reads
 * or sets the text of entry widgets whatever their kind. The value readers go through
 * hasCurrentItem, so a closed or empty recordset gives null or empty text instead of a read
 * without a row. Nothing is stored in this code; position and data stay with the data control
 * passed in.
 */
#include "items/ItemWindowRecord.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/runtime/Conversions.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"

namespace vesk::items {

namespace {

// Guards the criteria built below by joining text: "12" passes, while "" and "12a" fail and never
// reach findFirst.
bool isItemNumber(const QString& text)
{
    bool number = false;
    text.toLong(&number);
    return number;
}

} // namespace

bool hasCurrentItem(ui::DataControl& toolBarItem)
{
    const db::Recordset& item = toolBarItem.recordset();
    return item.isOpen() && !item.bof() && !item.eof();
}

Value currentItemValue(ui::DataControl& toolBarItem, QStringView field)
{
    return hasCurrentItem(toolBarItem) ? toolBarItem.recordset().value(field) : Value::null();
}

QString currentItemNumber(ui::DataControl& toolBarItem)
{
    const Value number = currentItemValue(toolBarItem, u"Record Number");
    return number.isNull() ? QString() : number.toText();
}

QString entryText(const QWidget* entry)
{
    // The masked box is tested first, so it gives its unformatted text even where it would also
    // match QLineEdit.
    if (const auto* masked = qobject_cast<const ui::MaskedEdit*>(entry))
        return masked->unformattedText();
    if (const auto* line = qobject_cast<const QLineEdit*>(entry))
        return line->text();
    if (const auto* lines = qobject_cast<const ui::MultiLineTextBox*>(entry))
        return lines->text();
    if (const auto* label = qobject_cast<const QLabel*>(entry))
        return label->text();
    return {};
}

double entryValue(const QWidget* entry)
{
    return vb::Val(entryText(entry));
}

void setEntryText(QWidget* entry, const QString& text)
{
    if (auto* masked = qobject_cast<ui::MaskedEdit*>(entry))
        masked->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(entry))
        line->setText(text);
}

void returnToItem(ui::DataControl& toolBarItem, const QString& itemNumber, const QString& shownItem)
{
    // Must come before the refresh: when the record may not be left, nothing is read again and the
    // entries stay.
    if (!toolBarItem.leaveRecord())
        return;
    toolBarItem.refresh();
    db::Recordset& items = toolBarItem.recordset();
    if (isItemNumber(itemNumber)) {
        items.findFirst(QStringLiteral("[Record Number] = ") + itemNumber);
        if (!items.noMatch()) {
            toolBarItem.repositioned();
            return;
        }
    }
    // Reached when itemNumber is no number or no row has it. If shownItem is no number either, the
    // row the refresh landed on stays current.
    if (isItemNumber(shownItem))
        items.findFirst(QStringLiteral("[Record Number] = ") + shownItem);
    toolBarItem.repositioned();
}

} // namespace vesk::items
