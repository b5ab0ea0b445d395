// The item main window's code boxes on the Classes tab (stock, product and report class, location,
// vendor): each shows a description or a company name and keeps the code in a hidden bound box. A class,
// location or vendor is typed by its code or the beginning of what the box shows; a text that names
// nothing stays in the box, is told, and the item keeps its code. The vendor panel shows the vendor the
// item will store.

#include <QLabel>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/TypedCode.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// The words of a refused text: what the box names and where its rows are listed.
struct CodeBoxWords {
    QString title;
    QString text;
};

CodeBoxWords refusalWords(const QString& boxName, const QString& typed)
{
    const auto aClass = [&typed](const QString& thing, const QString& things, const QString& title) {
        return CodeBoxWords{
            title, QStringLiteral("No %1 is named '%2' or has a description beginning with it.  Type a %1's "
                                  "name or the beginning of its description (Items > Supporting > %3 lists "
                                  "them), or choose one in the pick list.  The item's %1 stays as it was.")
                       .arg(thing, typed, things)};
    };
    if (boxName == u"txtClassesStock")
        return aClass(QStringLiteral("stock class"), QStringLiteral("Stock Classes"),
                      QStringLiteral("Unknown Stock Class"));
    if (boxName == u"txtClassesProduct")
        return aClass(QStringLiteral("product class"), QStringLiteral("Product Classes"),
                      QStringLiteral("Unknown Product Class"));
    if (boxName == u"txtLocReport")
        return aClass(QStringLiteral("report class"), QStringLiteral("Report Classes"),
                      QStringLiteral("Unknown Report Class"));
    if (boxName == u"txtLocLocation")
        return {QStringLiteral("Unknown Location"),
                QStringLiteral("No location of the item's report class is named '%1' or has a description "
                               "beginning with it.  Type a location's name or the beginning of its "
                               "description, or choose one in the pick list, which shows the locations of "
                               "the item's report class.  The item's location stays as it was.")
                    .arg(typed)};
    return {QStringLiteral("Unknown Vendor"),
            QStringLiteral("No vendor has the ID '%1' or a company name beginning with it.  Type a vendor's "
                           "ID or the beginning of its company name (Items > Supporting > Vendors And "
                           "Customers lists them), or choose one in the pick list.  The item's vendor stays "
                           "as it was.")
                .arg(typed)};
}

} // namespace

std::optional<frmItemMain::CodeBox> frmItemMain::codeBoxOf(const QWidget* field) const
{
    const auto box = [](ui::TextBox* shown, ui::TextBox* code, const char* shownField, const char* key) {
        return CodeBox{shown, code, {QString::fromLatin1(shownField), QString::fromLatin1(key)}};
    };
    if (field == txtClassesStock)
        return box(txtClassesStock, txtStockClass, "Description", "Name");
    if (field == txtClassesProduct)
        return box(txtClassesProduct, txtProductClass, "Description", "Name");
    if (field == txtLocReport)
        return box(txtLocReport, txtReportClass, "Description", "Name");
    if (field == txtLocLocation)
        return box(txtLocLocation, txtLocation, "Description", "Location");
    if (field == txtVendorVendor)
        return box(txtVendorVendor, txtVendor, "Company Name", "ID");
    return std::nullopt;
}

void frmItemMain::holdCodeOnEntry(const QWidget* field)
{
    const std::optional<CodeBox> box = codeBoxOf(field);
    if (box && hasCurrentItem())
        m_codeOnEntry = {itemValue(u"Record Number").toLong(), box->shown->text(),
                         finders::holdCode(*datToolBarItem, *box->code)};
}

void frmItemMain::classesField_KeyUp(QWidget* field)
{
    const QString text = entryText(field);
    if (text.isEmpty())
        return;
    // A typed location or report class is checked against the other when the item is stored.
    if (field == txtLocReport || field == txtLocLocation)
        blnLocationCheckPending = true;
    // The finder serves the field while it has the focus; typed into otherwise, nothing is searched.
    if (shell::session().strPickListContext != field->objectName())
        return;
    ui::DataControl& data = fraPickListGrid->datPickList();
    db::Recordset& rows = data.recordset();
    if (!rows.isOpen())
        return;
    if (const std::optional<CodeBox> box = codeBoxOf(field)) {
        if (!rows.hasField(box->fields.key) || !rows.hasField(box->fields.shown))
            return;
        finders::followTypedCode(rows, box->fields, text, *box->code);
    } else {
        // The period box is bound itself: its name is taken as the item is stored.
        rows.findFirst(QStringLiteral("[Name] Like ") + finders::QuoteSQLLike(text));
        if (rows.noMatch())
            ui::beep();
    }
    data.repositioned();
}

frmItemMain::CodeBoxLeft frmItemMain::leaveCodeBox(QWidget* field)
{
    // Only while the item is the one the box was entered on, the finder laid out for: the finder's rows
    // are its choices, and the code held is its own.
    const std::optional<CodeBox> box = codeBoxOf(field);
    if (!box || !hasCurrentItem() || itemValue(u"Record Number").toLong() != m_codeOnEntry.item ||
        shell::session().strPickListContext != field->objectName())
        return CodeBoxLeft::NotServed;
    db::Recordset& rows = fraPickListGrid->datPickList().recordset();
    if (!rows.isOpen() || !rows.hasField(box->fields.key) || !rows.hasField(box->fields.shown))
        return CodeBoxLeft::NotServed;
    const QString typed = vb::Trim(box->shown->text());
    // A box passed through, or emptied, keeps the item's code and shows it again.
    if (typed.isEmpty() || box->shown->text() == m_codeOnEntry.shown) {
        finders::giveBackCode(*datToolBarItem, *box->code, m_codeOnEntry.code);
        box->shown->setText(m_codeOnEntry.shown);
        return CodeBoxLeft::Kept;
    }
    bool named = false;
    try {
        named = finders::takeTypedCode(rows, box->fields, *box->shown, *box->code);
    } catch (const RuntimeError&) {
        // A search the finder cannot run names nothing.
    }
    if (named)
        return CodeBoxLeft::Taken;
    finders::giveBackCode(*datToolBarItem, *box->code, m_codeOnEntry.code);
    // The finder stands on the row the item keeps again, not on the one the typing passed.
    try {
        rows.findFirst(db::quoteIdentifier(box->fields.key) + QStringLiteral(" = ") +
                       finders::QuoteSQLText(Value(m_codeOnEntry.code.text)));
        fraPickListGrid->datPickList().repositioned();
    } catch (const RuntimeError&) {
    }
    const CodeBoxWords words = refusalWords(field->objectName(), typed);
    ui::beep();
    ui::msgBox(words.text, ui::Buttons::OK, ui::Icon::Exclamation, words.title);
    return CodeBoxLeft::Refused;
}

void frmItemMain::classesField_LostFocus(QWidget* field)
{
    leaveCodeBox(field);
}

void frmItemMain::txtVendorVendor_LostFocus()
{
    // A refused name stays in the box for the user to mend; the panel shows the vendor the item keeps.
    if (leaveCodeBox(txtVendorVendor) == CodeBoxLeft::Refused)
        showVendorContact();
    else
        ShowVendorInfo();
}

void frmItemMain::ShowVendorInfo()
{
    if (!hasCurrentItem())
        return;
    txtVendorVendor->setText(showVendorContact());
}

QString frmItemMain::showVendorContact()
{
    // The vendor of the item's code box: the one chosen or typed shows at once, stored or not yet.
    const db::Recordset vendor = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [Name & Addresses] WHERE [ID] = ?"), db::RecordsetType::Snapshot,
        {Value(txtVendor->text())});
    const bool found = !vendor.eof();
    fraVendorInfo->setText(found ? vendorContactText(vendor) : QString());
    txtVendorNotes->setText(found ? textOf(vendor.value(u"Notes")) : QString());
    return found ? textOf(vendor.value(u"Company Name")) : QString();
}

} // namespace vesk::items
