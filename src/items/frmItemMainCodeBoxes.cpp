// The item main window's code boxes on the Classes tab (stock, product and report class, location,
// vendor) and the Purchase tab's preference rank: each shows a description or a company name and keeps the
// code in a hidden bound box. A class, location or vendor is typed by its code or the beginning of what the
// box shows; a text that names nothing stays in the box, is told, and the item keeps its code. Left for its
// pick list, a text typed waits there: a row clicked is the choice, stored at once; the pick list left
// without one, the text is taken or refused as leaving the box would. The vendor panel shows the vendor
// the item will store.

#include <QLabel>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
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

// A typed text the location finder cannot show: the location it names belongs to another report class
// than the item's. The words say where the location's report class is given.
std::optional<CodeBoxWords> otherClassLocationWords(const QString& typed, const QString& itemClass)
{
    db::Recordset locations = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [LocationsQuery] ORDER BY [Description]"), db::RecordsetType::Snapshot);
    if (!finders::findTypedRow(locations, {QStringLiteral("Description"), QStringLiteral("Location")}, typed,
                               QString()))
        return std::nullopt;
    const QString reportClass = itemClass.isEmpty() ? QStringLiteral("Not Set") : itemClass;
    return CodeBoxWords{
        QStringLiteral("Location of Another Report Class"),
        QStringLiteral(
            "The location '%1' (%2) belongs to the report class %3, and the item's report class is "
            "%4.  Give the location the report class %4, or Not Set to have it for every item, in "
            "Items > Supporting > Locations, or choose a location in the pick list, which shows "
            "those of the item's report class.  The item's location stays as it was.")
            .arg(textOf(locations.value(u"Description")), textOf(locations.value(u"Location")),
                 textOf(locations.value(u"Report Class")), reportClass)};
}

CodeBoxWords refusalWords(const QString& boxName, const QString& typed, const QString& itemClass)
{
    const auto aClass = [&typed](const QString& thing, const QString& things, const QString& title) {
        return CodeBoxWords{
            title, finders::unknownNameText(thing, typed, things, QStringLiteral("item's ") + thing)};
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
    if (boxName == u"txtPurchPreferenceRank")
        return aClass(QStringLiteral("preference rank"), QStringLiteral("Preference Ranks"),
                      QStringLiteral("Unknown Preference Rank"));
    if (boxName == u"txtLocLocation") {
        if (std::optional<CodeBoxWords> words = otherClassLocationWords(typed, itemClass))
            return *words;
        return aClass(QStringLiteral("location"), QStringLiteral("Locations"),
                      QStringLiteral("Unknown Location"));
    }
    return {QStringLiteral("Unknown Vendor"),
            finders::unknownVendorText(typed, QStringLiteral("item's vendor"))};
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
    if (field == txtPurchPreferenceRank)
        return box(txtPurchPreferenceRank, txtPreference, "Description", "Preference Rank");
    return std::nullopt;
}

void frmItemMain::connectCodeBoxes()
{
    m_codeBoxes = new finders::OptionBoxes(*this, *fraPickListGrid);
    for (ui::TextBox* shown : {txtClassesStock, txtClassesProduct, txtLocReport, txtLocLocation,
                               txtVendorVendor, txtPurchPreferenceRank}) {
        const auto leave = [this, shown] {
            const finders::OptionBoxLeft left = leaveCodeBox(shown);
            // The vendor panel shows the vendor the item keeps, or the one it takes.
            if (shown == txtVendorVendor) {
                if (left == finders::OptionBoxLeft::Refused)
                    showVendorContact();
                else
                    ShowVendorInfo();
            }
            return left;
        };
        // A row clicked while the pick list lists the box's rows is the box's choice, stored at once.
        const auto choose = [this, shown] {
            const QString context = shell::session().strPickListContext;
            db::Recordset& rows = fraPickListGrid->datPickList().recordset();
            if (context == shown->objectName() && rows.isOpen() && !rows.bof() && !rows.eof())
                chooseLookup(context, rows);
        };
        m_codeBoxes->add(*shown, leave, choose);
    }
}

void frmItemMain::holdCodeOnEntry(const QWidget* field)
{
    const std::optional<CodeBox> box = codeBoxOf(field);
    if (!box)
        return;
    // The pick list serves this box now.
    m_codeBoxes->entered(*box->shown);
    if (!hasCurrentItem())
        return;
    const qint32 item = itemValue(u"Record Number").toLong();
    // A text not taken yet (it waited in the pick list, or was refused) is still compared with what the
    // item had as the box was entered, back in the box.
    if (m_codeBoxes->open(*box->shown) && m_codeOnEntry.field == field && m_codeOnEntry.item == item)
        return;
    m_codeOnEntry = {field, item, box->shown->text(), finders::holdCode(*datToolBarItem, *box->code)};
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
        finders::followTypedCode(rows, box->fields, text, box->code->text());
    } else {
        // The period box is bound itself: its name is taken as the item is stored.
        rows.findFirst(QStringLiteral("[Name] Like ") + finders::QuoteSQLLike(text));
        if (rows.noMatch())
            ui::beep();
    }
    data.repositioned();
}

finders::OptionBoxLeft frmItemMain::leaveCodeBox(QWidget* field)
{
    // Only while the item is the one the box was entered on, the finder laid out for: the finder's rows
    // are its choices, and the code held is its own.
    const std::optional<CodeBox> box = codeBoxOf(field);
    if (!box || !hasCurrentItem() || itemValue(u"Record Number").toLong() != m_codeOnEntry.item ||
        m_codeOnEntry.field != field || shell::session().strPickListContext != field->objectName())
        return finders::OptionBoxLeft::Kept;
    db::Recordset& rows = fraPickListGrid->datPickList().recordset();
    if (!rows.isOpen() || !rows.hasField(box->fields.key) || !rows.hasField(box->fields.shown))
        return finders::OptionBoxLeft::Kept;
    const QString typed = vb::Trim(box->shown->text());
    // A box passed through, or emptied, keeps the item's code and shows it again.
    if (typed.isEmpty() || box->shown->text() == m_codeOnEntry.shown) {
        finders::giveBackCode(*datToolBarItem, *box->code, m_codeOnEntry.code);
        box->shown->setText(m_codeOnEntry.shown);
        return finders::OptionBoxLeft::Kept;
    }
    bool named = false;
    try {
        named = finders::takeTypedCode(rows, box->fields, *box->shown, *box->code);
    } catch (const RuntimeError&) {
        // A search the finder cannot run names nothing.
    }
    if (named)
        return finders::OptionBoxLeft::Named;
    // The window stays with the text in the box, and the item keeps its code.
    finders::giveBackCode(*datToolBarItem, *box->code, m_codeOnEntry.code);
    tellRefusal(field, typed, m_codeOnEntry.code.text);
    return finders::OptionBoxLeft::Refused;
}

void frmItemMain::tellRefusal(QWidget* field, const QString& typed, const QString& keptCode)
{
    const std::optional<CodeBox> box = codeBoxOf(field);
    if (!box)
        return;
    // The finder stands on the row the item keeps again, not on the one the typing passed.
    if (shell::session().strPickListContext == field->objectName()) {
        try {
            fraPickListGrid->datPickList().recordset().findFirst(db::quoteIdentifier(box->fields.key) +
                                                                 QStringLiteral(" = ") +
                                                                 finders::QuoteSQLText(Value(keptCode)));
            fraPickListGrid->datPickList().repositioned();
        } catch (const RuntimeError&) {
        }
    }
    const CodeBoxWords words = refusalWords(field->objectName(), typed, vb::Trim(txtReportClass->text()));
    finders::refuseTypedText(words.title, words.text);
}

void frmItemMain::classesField_LostFocus(QWidget* field)
{
    // Left for its pick list, a text typed waits there for a row clicked; left for anything else, or
    // as the pick list is left without a choice, it is taken or refused (leaveCodeBox).
    if (auto* shown = qobject_cast<ui::TextBox*>(field); shown && codeBoxOf(field))
        m_codeBoxes->left(*shown);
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
