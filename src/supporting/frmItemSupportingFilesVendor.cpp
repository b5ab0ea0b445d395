// The vendors and customers tab: one [Name & Addresses] row at a time in a form of bound fields.

#include <utility>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"
#include "supporting/core/GridRules.h"
#include "supporting/core/VendorRecord.h"
#include "supporting/frmItemSupportingFiles.h"

namespace vesk::supporting {

namespace {

using enum SupportingTab;

} // namespace

void frmItemSupportingFiles::buildVendorForm()
{
    const auto field = [this](QStringView name, int maxLength, const char* dataField) {
        auto* box = ui::named<ui::TextBox>(fraVendor, name);
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        datToolBar->bind(box, QString::fromUtf8(dataField));
        const QString helpName = name.toString();
        ui::onGotFocus(box, [this, helpName] { runHandler([&] { ShowFieldHelp(helpName); }); });
        return box;
    };
    txtVendorID->setMaxLength(10);
    datToolBar->bind(txtVendorID, QStringLiteral("ID"));
    ui::onGotFocus(txtVendorID,
                   [this] { runHandler([this] { ShowFieldHelp(QStringLiteral("txtVendorID")); }); });
    txtVendorClass = field(u"txtVendorClass", 10, "Class");
    txtVendorAccount = field(u"txtVendorAccount", 16, "Account Number");
    txtVendorFirstName = field(u"txtVendorFirstName", 10, "First Name");
    // The last name is as long as its field allows.
    txtVendorLastName = field(u"txtVendorLastName", 0, "Last Name");
    txtVendorCompany = field(u"txtVendorCompany", 30, "Company Name");
    txtVendorAddress1 = field(u"txtVendorAddress1", 30, "Address Line 1");
    txtVendorAddress2 = field(u"txtVendorAddress2", 30, "Address Line 2");
    txtVendorCity = field(u"txtVendorCity", 20, "City");
    txtVendorState = field(u"txtVendorState", 2, "State");
    txtVendorZip = field(u"txtVendorZip", 14, "Zip Code");
    txtVendorPhoneAC = field(u"txtVendorPhoneAC", 3, "Phone AC");
    txtVendorPhone = field(u"txtVendorPhone", 25, "Phone Number 1");
    txtVendorFaxAC = field(u"txtVendorFaxAC", 3, "Fax AC");
    txtVendorFax = field(u"txtVendorFax", 25, "Phone Number 2");

    txtVendorReferenceDate = ui::named<ui::MaskedEdit>(fraVendor, u"txtVendorReferenceDate");
    txtVendorReferenceDate->setDisplayFormat(QStringLiteral("Short Date"));
    datToolBar->bind(txtVendorReferenceDate, QStringLiteral("Reference Date"));
    ui::onGotFocus(txtVendorReferenceDate,
                   [this] { runHandler([this] { txtVendorReferenceDate_GotFocus(); }); });
    ui::onLostFocus(txtVendorReferenceDate,
                    [this] { runHandler([this] { txtVendorReferenceDate_LostFocus(); }); });
    datToolBar->setValidator([this](ui::RecordAction) { return datToolBar_Validate(); });
    ui::on(this, datToolBar, &ui::DataControl::Error, &frmItemSupportingFiles::datToolBar_Error);

    auto* fraRecordType = ui::named<QGroupBox>(fraVendor, u"fraRecordType", QStringLiteral("Record Type"));
    auto* recordTypes = new QHBoxLayout(fraRecordType);
    recordTypes->setContentsMargins(4, 0, 4, 0);
    const char* const typeFields[] = {"Customer", "Vendor"};
    for (int index = 0; index < 2; ++index) {
        auto* box =
            chkVendorType.add(index, new QCheckBox(QString::fromUtf8(typeFields[index]), fraRecordType));
        datToolBar->bind(box, QString::fromUtf8(typeFields[index]));
        recordTypes->addWidget(box);
    }
    cmdVendorNotes = ui::clickable<QPushButton>(this, fraVendor, u"cmdVendorNotes",
                                                &frmItemSupportingFiles::cmdVendorNotes_Click,
                                                QStringLiteral("View Notes"));

    fraVendorNotepad = ui::named<QFrame>(fraVendor, u"fraVendorNotepad");
    txtVendorNotepad = ui::named<ui::MultiLineTextBox>(fraVendorNotepad, u"txtVendorNotepad");
    txtVendorNotepad->setToolTip(QStringLiteral("Doubleclick to insert a date stamp."));
    txtVendorNotepad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtVendorNotepad->viewport()->installEventFilter(this);
    datToolBar->bind(txtVendorNotepad, QStringLiteral("Notes"));
    auto* notes = new QVBoxLayout(fraVendorNotepad);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->addWidget(new QLabel(QStringLiteral("Notes: "), fraVendorNotepad));
    notes->addWidget(txtVendorNotepad, 1);

    // The address fields stand above the notes and are always shown; the notes button shows or hides
    // the notes alone.
    auto* fraVendorAddress = ui::named<QWidget>(fraVendor, u"fraVendorAddress");
    auto* address = new QGridLayout(fraVendorAddress);
    address->setContentsMargins(0, 0, 0, 0);
    const auto row = [&](int line, const char* caption,
                         std::initializer_list<std::pair<QWidget*, int>> boxes) {
        address->addWidget(new QLabel(QString::fromUtf8(caption), fraVendorAddress), line, 0);
        int column = 1;
        for (const auto& [box, span] : boxes) {
            box->setParent(fraVendorAddress);
            address->addWidget(box, line, column, 1, span);
            column += span;
        }
    };
    row(0, "First / Last Name:", {{txtVendorFirstName, 1}, {txtVendorLastName, 2}});
    row(1, "Company:", {{txtVendorCompany, 3}});
    row(2, "Address Line 1:", {{txtVendorAddress1, 3}});
    row(3, "Address Line 2:", {{txtVendorAddress2, 3}});
    row(4, "City / State / Zip:", {{txtVendorCity, 1}, {txtVendorState, 1}, {txtVendorZip, 1}});
    auto* phones = new QWidget(fraVendorAddress);
    auto* phoneLine = new QHBoxLayout(phones);
    phoneLine->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : std::initializer_list<QWidget*>{txtVendorPhoneAC, txtVendorPhone}) {
        part->setParent(phones);
        phoneLine->addWidget(part, part == txtVendorPhone ? 3 : 1);
    }
    phoneLine->addWidget(new QLabel(QStringLiteral("Fax:"), phones));
    for (QWidget* part : std::initializer_list<QWidget*>{txtVendorFaxAC, txtVendorFax}) {
        part->setParent(phones);
        phoneLine->addWidget(part, part == txtVendorFax ? 3 : 1);
    }
    row(5, "Phone:", {{phones, 3}});
    address->setColumnStretch(1, 2);
    address->setColumnStretch(2, 1);
    address->setColumnStretch(3, 2);
    address->setVerticalSpacing(1);
    // The fields keep their height; the notes below take what room is left, a few lines at least.
    fraVendorAddress->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    txtVendorNotepad->setMinimumHeight(txtVendorNotepad->fontMetrics().lineSpacing() * 2 + 8);

    auto* form = new QGridLayout(fraVendor);
    form->setContentsMargins(4, 4, 4, 4);
    form->setVerticalSpacing(2);
    auto* top = new QHBoxLayout;
    for (const auto& [caption, box] : {std::pair{"ID:", txtVendorID}, std::pair{"Class:", txtVendorClass},
                                       std::pair{"Account #:", txtVendorAccount}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), fraVendor);
        label->setBuddy(box);
        top->addWidget(label);
        top->addWidget(box, 1);
    }
    form->addLayout(top, 0, 0);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(fraRecordType);
    kinds->addWidget(txtVendorReferenceDate);
    kinds->addWidget(cmdVendorNotes);
    kinds->addStretch(1);
    form->addLayout(kinds, 1, 0);
    form->addWidget(fraVendorAddress, 2, 0);
    form->addWidget(fraVendorNotepad, 3, 0);
    form->setRowStretch(3, 1);
}

// The navigator shows the row's place among the vendors and their count, as the other tabs do: 3 of 12
// (a vendor's number is no place: numbers of deleted vendors are never given again, and the Generic
// vendor's is 8). The Generic vendor's ID is fixed.
void frmItemSupportingFiles::datToolBar_Reposition()
{
    dropUntypedNewVendor(false);
    const db::Recordset& vendors = datToolBar->recordset();
    if (!vendors.isOpen() || vendors.bof() || vendors.eof()) {
        txtVendorID->setEnabled(true);
        return;
    }
    const Value number = vendors.value(u"Vendor Number");
    datToolBar->setCaption(QString::number(vendors.absolutePosition() + 1) + QStringLiteral(" of ") +
                           QString::number(vendors.recordCount()));
    txtVendorID->setEnabled(!isRequiredRow(VendorCustomer, number));
}

namespace {

// A vendor's row as it is stored, field by field; nothing when no row has the number.
QList<Value> storedVendor(const Value& number)
{
    db::Recordset row =
        shell::session().dbCompany.openRecordset(QStringLiteral("SELECT * FROM [Name & Addresses] WHERE "
                                                                "[Vendor Number] = ?"),
                                                 db::RecordsetType::Snapshot, {number});
    QList<Value> fields;
    if (row.eof())
        return fields;
    for (int at = 0; at < row.fieldCount(); ++at)
        fields.append(row.value(at));
    return fields;
}

bool isOnVendor(const db::Recordset& vendors, const Value& number)
{
    return vendors.isOpen() && !vendors.bof() && !vendors.eof() && vendors.value(u"Vendor Number") == number;
}

} // namespace

// A vendor New stored and the user left as New stored it, without typing in it, is no vendor: when the
// form leaves it (a move, a find, another New, the window left) its row is taken away, and the form and
// the finder show the vendors as they stand. A vendor the user typed in is kept as it was stored; the
// window leaves no vendor whose typing it could not store.
void frmItemSupportingFiles::dropUntypedNewVendor(bool leavingForm)
{
    if (!m_newVendor)
        return;
    const NewVendorRow added = *std::exchange(m_newVendor, std::nullopt);
    const db::Recordset& vendors = datToolBar->recordset();
    const bool onIt = isOnVendor(vendors, added.number);
    if (onIt && !leavingForm) {
        m_newVendor = added;
        return;
    }
    if (storedVendor(added.number) != added.stored)
        return;
    shell::session().dbCompany.execute(
        QStringLiteral("DELETE FROM [Name & Addresses] WHERE [Vendor Number] = ?"), {added.number});
    const Value shown = onIt || !vendors.isOpen() || vendors.bof() || vendors.eof()
                            ? Value::null()
                            : vendors.value(u"Vendor Number");
    datToolBar->refresh();
    if (!shown.isNull()) {
        datToolBar->recordset().findFirst(QStringLiteral("[Vendor Number] = ") + shown.toText());
        datToolBar->repositioned();
    }
    cboPickListSort_Click();
}

namespace {

// The vendors table refuses an ID in use (a duplicate key from the database, or a save the data control
// cancelled) and an empty one (a zero-length text, the only one the table refuses); each is told in the
// tab's words. False for any other refusal, which is not told here.
bool tellVendorIdRefusal(const RuntimeError& error)
{
    QString text;
    if (error.number() == db::dberr::ActionCancelled || error.number() == db::dberr::DuplicateKey)
        text = QStringLiteral("The vendor ID is already in use.  Select another vendor ID.");
    else if (error.number() == db::dberr::ZeroLengthString || error.number() == db::dberr::RequiredField)
        text = QStringLiteral("The vendor ID is empty.  Enter a vendor ID.");
    else
        return false;
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::None, QString());
    return true;
}

} // namespace

// The vendor is left or stored, whichever way: a reference date that is no date keeps it, refused as
// leaving the field refuses it.
bool frmItemSupportingFiles::datToolBar_Validate()
{
    if (isAcceptableReferenceDate(txtVendorReferenceDate->unformattedText()))
        return true;
    txtVendorReferenceDate_LostFocus();
    return false;
}

// The navigator could not store the vendor it leaves: a taken or empty ID is told in the tab's words;
// any other refusal (a changed ID that items name) reaches the window's guard.
void frmItemSupportingFiles::datToolBar_Error(const RuntimeError& error, bool& handled)
{
    if (!tellVendorIdRefusal(error))
        return;
    txtVendorID->setFocus();
    handled = true;
}

void frmItemSupportingFiles::reportVendorSaveFailure(const RuntimeError& error)
{
    if (!tellVendorIdRefusal(error))
        ui::msgBox(QStringLiteral("Untrapped error from vendor pick list:  ") + error.description(),
                   ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Untrapped Error from Vendor Pick List"));
}

// The focus stays where it is: the window may be giving the activation to another one.
bool frmItemSupportingFiles::storeVendorForm()
{
    if (!datToolBar->recordset().isOpen())
        return true;
    try {
        return datToolBar->storeRecord();
    } catch (const RuntimeError& error) {
        if (!tellVendorIdRefusal(error))
            showHandlerError(error);
        return false;
    }
}

// A vendor is added at once, its ID its vendor number, and the form and the finder show it, with the ID
// chosen in its box so that what the user types replaces it. A vendor nobody typed in is taken away as
// the form leaves it (dropUntypedNewVendor).
void frmItemSupportingFiles::NewVendor()
{
    db::Recordset& vendors = datToolBar->recordset();
    try {
        // The vendor on the form is stored first, as leaving it does; a refusal of its checks has been
        // told already.
        if (!datToolBar->storeRecord())
            return;
        vendors.addNew();
        vendors.setValue(u"ID", Value(vendors.value(u"Vendor Number").toText()));
        vendors.update();
        vendors.setBookmark(vendors.lastModified());
    } catch (const RuntimeError& error) {
        if (vendors.isOpen() && vendors.editMode() != db::EditMode::None)
            vendors.cancelUpdate();
        reportVendorSaveFailure(error);
        return;
    }
    datToolBar->repositioned();
    cboPickListSort_Click();
    const Value number = vendors.value(u"Vendor Number");
    m_newVendor = NewVendorRow{number, storedVendor(number)};
    txtVendorID->setFocus();
    txtVendorID->selectAll();
}

void frmItemSupportingFiles::cmdVendorNotes_Click()
{
    const bool showNotes = fraVendorNotepad->isHidden();
    fraVendorNotepad->setVisible(showNotes);
    cmdVendorNotes->setText(showNotes ? QStringLiteral("View Info") : QStringLiteral("View Notes"));
}

void frmItemSupportingFiles::txtVendorNotepad_DblClick()
{
    txtVendorNotepad->setText(stampNotes(DateTime::today(), txtVendorNotepad->text()));
}

void frmItemSupportingFiles::txtVendorReferenceDate_GotFocus()
{
    m_referenceDateText = txtVendorReferenceDate->unformattedText();
    ShowFieldHelp(QStringLiteral("txtVendorReferenceDate"));
}

// A text that is no date is refused without a word: a beep, the earlier text back, and the cursor
// stays. An empty field is accepted.
void frmItemSupportingFiles::txtVendorReferenceDate_LostFocus()
{
    if (isAcceptableReferenceDate(txtVendorReferenceDate->unformattedText()))
        return;
    ui::beep();
    txtVendorReferenceDate->setText(m_referenceDateText);
    txtVendorReferenceDate->setFocus();
}

} // namespace vesk::supporting
