/*
 * Turns text typed in a box into the code a record keeps. findTypedRow does the matching;
 * followTypedCode uses it during typing and moves only the rows, while takeTypedCode uses it on
 * leaving and writes both boxes. A text that matches nothing goes through refuseTypedText,
 * directly or by way of a NamedBox. holdCode and giveBackCode bracket a visit to the box, so that
 * the earlier code can be put back.
 */
#include "finders/TypedCode.h"

#include "finders/CriteriaQuoting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"

namespace vesk::finders {

namespace {

QString fieldText(const db::Recordset& rows, const QString& field)
{
    const Value value = rows.value(field);
    return value.isNull() ? QString() : value.toText();
}

} // namespace

// Say rows W1 and W2 are both described "Wine" and the record has W2. The first criterion asks for
// key W2 with that text and finds it, where the second alone would stop at W1.
bool findTypedRow(db::Recordset& rows, const CodeBoxFields& fields, const QString& typed, const QString& code)
{
    const QString shown = db::quoteIdentifier(fields.shown);
    const QString key = db::quoteIdentifier(fields.key);
    const QString exactly = QuoteSQLText(Value(typed));
    const QString beginning = QuoteSQLLikeLiteral(typed);
    const QString criteria[] = {
        key + QStringLiteral(" = ") + QuoteSQLText(Value(code)) + QStringLiteral(" AND (") + shown +
            QStringLiteral(" = ") + exactly + QStringLiteral(" OR ") + key + QStringLiteral(" = ") + exactly +
            u')',
        shown + QStringLiteral(" = ") + exactly,
        key + QStringLiteral(" = ") + exactly,
        shown + QStringLiteral(" Like ") + beginning,
        key + QStringLiteral(" Like ") + beginning,
    };
    // Each search starts from the first row, so the order of the criteria decides, not the order
    // of the rows. After a false answer the caller cannot count on the current row.
    for (const QString& criterion : criteria) {
        rows.findFirst(criterion);
        if (!rows.noMatch())
            return true;
    }
    return false;
}

void followTypedCode(db::Recordset& rows, const CodeBoxFields& fields, const QString& typed,
                     const QString& code)
{
    if (findTypedRow(rows, fields, typed, code))
        return;
    ui::beep();
    // The row of the code itself, not the first whose code begins with it (Wine, not Wineries).
    rows.findFirst(db::quoteIdentifier(fields.key) + QStringLiteral(" = ") + QuoteSQLText(Value(code)));
}

bool takeTypedCode(db::Recordset& rows, const CodeBoxFields& fields, ui::TextBox& box, ui::TextBox& code)
{
    if (!findTypedRow(rows, fields, box.text(), code.text()))
        return false;
    // Both boxes are filled from the matched row, so a typed "winer" leaves WINERACK in the code
    // box and "Wine Rack" in the visible one.
    code.setText(fieldText(rows, fields.key));
    box.setText(fieldText(rows, fields.shown));
    return true;
}

QString unknownNameText(const QString& thing, const QString& typed, const QString& table, const QString& kept)
{
    // All four values go in through one arg call, which replaces them in a single pass: a typed
    // "%3" is shown as typed and not filled in.
    return QStringLiteral("No %1 is named '%2' or has a description beginning with it.  Type a %1's name or "
                          "the beginning of its description (Items > Supporting > %3 lists them), or choose "
                          "one in the pick list.  The %4 stays as it was.")
        .arg(thing, typed, table, kept);
}

QString unknownVendorText(const QString& typed, const QString& kept)
{
    return QStringLiteral(
               "No vendor has the ID '%1' or a company name beginning with it.  Type a vendor's ID or "
               "the beginning of its company name (Items > Supporting > Vendors And Customers lists "
               "them), or choose one in the pick list.  The %2 stays as it was.")
        .arg(typed, kept);
}

void refuseTypedText(const QString& title, const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
    ui::refuseLeaving();
}

// The words are asked for after take has failed, so they can quote the text as it then stands.
// Both functions must be set, as calling an empty std::function throws.
bool takeOrRefuse(const NamedBox& box)
{
    if (box.take())
        return true;
    refuseTypedText(box.title, box.words());
    return false;
}

// Stopping at the first refusal gives the user one message at a time. Boxes before it have already
// taken their text and are not turned back.
bool everyBoxTakesItsText(const std::vector<NamedBox>& boxes)
{
    for (const NamedBox& box : boxes)
        if (!takeOrRefuse(box))
            return false;
    return true;
}

void refuseReportClassText(const QString& typed, const QString& kept)
{
    refuseTypedText(
        QStringLiteral("Unknown Report Class"),
        unknownNameText(QStringLiteral("report class"), typed, QStringLiteral("Report Classes"), kept));
}

// The changed flag is kept with the text because putting the text back does not by itself tell
// whether the code was waiting to be stored.
HeldCode holdCode(const ui::DataControl& record, const ui::TextBox& code)
{
    return {code.text(), record.dataChanged(&code)};
}

// The flag goes last, so that a change mark caused by setting the text does not outlive the call.
void giveBackCode(ui::DataControl& record, ui::TextBox& code, const HeldCode& held)
{
    code.setText(held.text);
    record.setDataChanged(&code, held.changed);
}

} // namespace vesk::finders
