// The item main window's Group tab: the current item's group, making a group or a member, a line's
// settings, unjoining, and the settings' fields.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/TypedCode.h"
#include "items/core/ItemGroups.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

// Heights of the grid in twips, 1440 to the inch: 2520 is 1.75 inches. The larger one is also the
// limit from which setGroupGridHeight and groupGridExpanded take the grid as expanded, so the
// collapsed height has to stay below it.
constexpr int expandedGridTwips = 2520;
constexpr int collapsedGridTwips = 1275;
// These captions also carry state. cmdLink_Click compares the settings' title with both to decide
// between making a member and applying settings, so the leading space and the wording must match
// wherever the title is set.
const QString newMemberSettings = QStringLiteral(" New Member Settings");
const QString newProxySettings = QStringLiteral(" New Proxy Settings");

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// The grid of the group's lines: location, vendor, yield, member type, name and number.
void layOutGroupGrid(ui::DataGrid& grid)
{
    // The columns are laid out again each time the group is shown. Without clearing the old ones
    // first, the grid would gain six more at every call.
    grid.clearFields();
    const std::array<std::tuple<const char*, const char*, int, ui::ColumnAlignment>, 6> columns{{
        {"Location", "Description", 1500, ui::ColumnAlignment::Left},
        {"Vendor", "Company Name", 1800, ui::ColumnAlignment::Left},
        {"Yield", "Yield Percent", 600, ui::ColumnAlignment::Right},
        {"Member Type", "Member Type", 1400, ui::ColumnAlignment::Left},
        {"Item Name", "Item Name", 2200, ui::ColumnAlignment::Left},
        {"Item #", "Record Number", 700, ui::ColumnAlignment::Right},
    }};
    // The columns take their places in the order of the table above, so moving a row there moves
    // the column.
    int position = 0;
    for (const auto& [caption, field, width, alignment] : columns)
        grid.addColumn(position++, {.caption = QString::fromLatin1(caption),
                                    .dataField = QString::fromLatin1(field),
                                    .alignment = alignment,
                                    .widthTwips = width,
                                    .locked = true});
}

} // namespace

void frmItemMain::wireGroups()
{
    // The buttons share one click handler and are told apart by index: 0 makes or applies, 1 opens
    // the selected line's settings, 2 unjoins, 3 switches the grid between its heights or starts a
    // new member, 4 starts a new member from the selected line.
    cmdLink.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmdLink_Click(index); });
    });
    // Only the first button also listens for the mouse, because cmdLink_MouseUp needs the state of
    // the shift keys, which a click doesn't give.
    ui::onMouseUp(cmdLink(0), [this](int button, int shift, double x, double y) {
        runHandler([=, this] { cmdLink_MouseUp(0, button, shift, x, y); });
    });
    // The location and the vendor are looked up, so typing and leaving are handled here. Their
    // getting the focus is wired with the other lookup fields.
    for (int index : {0, 1}) {
        ui::onKeyUp(txtLink(index),
                    [this, index](int&, int) { runHandler([this, index] { txtLink_KeyUp(index); }); });
        ui::onLostFocus(txtLink(index),
                        [this, index] { runHandler([this, index] { txtLink_LostFocus(index); }); });
    }
    // The yield has no list to pick from: it is a plain field that takes a number.
    ui::TextBox* yield = txtLink(2);
    ui::onGotFocus(yield, [this, yield] { runHandler([this, yield] { plainField_GotFocus(yield); }); });
    ui::onFigureKeys(yield, {QStringLiteral("Yield %"), ui::FigureKind::Number});
    ui::onLostFocus(yield,
                    [this, yield] { runHandler([this, yield] { zeroFill(yield, QStringLiteral("0")); }); });
}

void frmItemMain::ShowItemGroup()
{
    // The settings start as a copy of the current item's. Each text shown has its code beside it
    // in a string, and the two must be set together, because the strings are what gets written.
    txtLink(0)->setText(txtLocLocation->text());
    strLinkLocation = txtLocation->text();
    strLinkReportClass = txtReportClass->text();
    txtLink(1)->setText(txtVendorVendor->text());
    strLinkVendor = txtVendor->text();
    txtLink(2)->setText(txtConverYield->text());

    const std::optional<GroupLine> line =
        groupLineOf(shell::session().dbCompany, itemValue(u"Record Number").toLong());
    // 0 stands for no group. MakeGroupOrMember reads it to decide between a new group and one more
    // member.
    lngGroupNumber = line ? line->group : 0;
    setGroupGridHeight(expandedGridTwips);
    auto* memberType = qobject_cast<QLabel*>(fraLink(6));
    // This label is also what cmdLink_Click looks at to learn whether the current item is grouped,
    // so an ungrouped item must show exactly unjoinedItem.
    memberType->setText(line ? line->memberType : unjoinedItem);
    cmdLink(0)->setText(line ? QStringLiteral("&Make Member") : QStringLiteral("&Make Proxy"));
    // An item without a group has no lines whose settings could be opened.
    cmdLink(1)->setVisible(line.has_value());
    cmdLink(3)->setText(line ? QStringLiteral("New &Member") : QStringLiteral("&Make Group"));
    layOutGroupGrid(*grdItemGroups);
    datItemGroups->setRecordSource(QStringLiteral("SELECT * FROM [ItemGroupQuery] WHERE [List Number] = ") +
                                   QString::number(lngGroupNumber));
    // The new record source takes effect with the refresh, which therefore comes after it.
    datItemGroups->refresh();
    finders::letFinderEventsRun();
}

bool frmItemMain::groupGridExpanded() const
{
    // The state is not kept in a variable but read from the height limit that setGroupGridHeight
    // gave. Expanded, that limit is the largest Qt allows; collapsed, it is 1275 twips, which is
    // under the 2520 compared with here.
    return fraLink(0)->maximumHeight() >= ui::twipsToPixels(expandedGridTwips);
}

void frmItemMain::setGroupGridHeight(int twips)
{
    // Expanded, the grid covers the settings and takes the tab's height.
    const bool expanded = twips >= expandedGridTwips;
    // Collapsed, the minimum and the maximum are equal and the height is fixed. Expanded, only the
    // minimum holds, so that the layout can stretch the grid.
    fraLink(0)->setMinimumHeight(ui::twipsToPixels(twips));
    fraLink(0)->setMaximumHeight(expanded ? QWIDGETSIZE_MAX : ui::twipsToPixels(twips));
    fraLink(1)->setVisible(!expanded);
}

QString frmItemMain::memberSettingsCaption() const
{
    // The cast is not checked, so fraLink(1) has to remain a group box.
    return static_cast<QGroupBox*>(fraLink(1))->title();
}

void frmItemMain::setMemberSettingsCaption(const QString& caption)
{
    static_cast<QGroupBox*>(fraLink(1))->setTitle(caption);
}

void frmItemMain::fillMemberTypes(bool proxy, int chosen)
{
    cboLinkType->clear();
    cboLinkType->addItems(memberTypeTexts(proxy));
    // A choice outside the list, such as -1, is not set.
    if (chosen >= 0 && chosen < cboLinkType->count())
        cboLinkType->setListIndex(chosen);
}

qint32 frmItemMain::selectedLineItem()
{
    // Gives the record number of the grid's current line, or 0 when there is none. Callers take 0
    // as nothing to act on, so it can't serve as an item's number.
    const db::Recordset& lines = datItemGroups->recordset();
    if (!lines.isOpen() || lines.bof() || lines.eof())
        return 0;
    return lines.value(u"Record Number").toLong();
}

void frmItemMain::cmdLink_Click(int index)
{
    // This is the role of the window's current item, which need not be the line selected in the
    // grid.
    const bool grouped = qobject_cast<QLabel*>(fraLink(6))->text() != unjoinedItem;
    // Unjoin and the second New Member button act on a selected line, so they are shown only while
    // that line's settings are open.
    auto hideLineButtons = [this] {
        cmdLink(2)->hide();
        cmdLink(4)->hide();
    };
    switch (index) {
    case 0:
        // The title tells what the settings are for. With either new-settings caption the button
        // creates items; with any other it writes to the selected line.
        if (memberSettingsCaption() == newMemberSettings || memberSettingsCaption() == newProxySettings)
            MakeGroupOrMember();
        else
            ApplyMemberSettings();
        break;
    case 1: {
        const qint32 line = selectedLineItem();
        if (line == 0)
            return;
        ShowMemberSettings();
        setGroupGridHeight(collapsedGridTwips);
        setMemberSettingsCaption(QStringLiteral(" Item #") + QString::number(line) +
                                 QStringLiteral(" Settings"));
        cmdLink(0)->setText(QStringLiteral("&Apply Settings"));
        cmdLink(2)->show();
        cmdLink(3)->setText(QStringLiteral("Expand &Grid"));
        cmdLink(4)->show();
        cmdLink(4)->setText(QStringLiteral("New &Member"));
        break;
    }
    case 2:
        if (const qint32 line = selectedLineItem())
            UnjoinFromGroup(line);
        break;
    case 3:
        hideLineButtons();
        // The same button goes both ways. From the expanded grid it opens empty-handed settings
        // for a new member or proxy; from the collapsed one it only gives the grid its height
        // back.
        if (groupGridExpanded()) {
            setGroupGridHeight(collapsedGridTwips);
            cmdLink(3)->setText(QStringLiteral("Expand &Grid"));
            setMemberSettingsCaption(grouped ? newMemberSettings : newProxySettings);
            cmdLink(0)->setText(grouped ? QStringLiteral("&Make Member") : QStringLiteral("&Make Proxy"));
            // A grouped item can get another member, so the member types are offered; an ungrouped
            // one starts with a proxy. The first type is chosen in both cases.
            fillMemberTypes(!grouped, 0);
        } else {
            setGroupGridHeight(expandedGridTwips);
            cmdLink(0)->setText(grouped ? QStringLiteral("Make Member") : QStringLiteral("Make Proxy"));
            cmdLink(3)->setText(grouped ? QStringLiteral("New &Member...")
                                        : QStringLiteral("Make &Group..."));
        }
        break;
    case 4:
        // The title has to change here, because it is what turns the first button from applying to
        // the selected line into making a new member.
        setMemberSettingsCaption(newMemberSettings);
        cmdLink(0)->setText(QStringLiteral("&Make Member"));
        hideLineButtons();
        // The new member starts from the selected line's settings.
        ShowMemberSettings();
        break;
    default:
        break;
    }
}

void frmItemMain::cmdLink_MouseUp(int index, int, int shift, double, double)
{
    // A shift value of 0 means that no modifier key was held; such a click is left to
    // cmdLink_Click. With a modifier held, the selected line is made the proxy without a question.
    if (index != 0 || shift == 0)
        return;
    const qint32 line = selectedLineItem();
    if (line == 0)
        return;
    ui::beep();
    // The line becomes its group's one proxy: the proxy before it becomes a normal member, in the
    // group's lines and in the items alike.
    makeGroupProxy(shell::session().dbCompany, datItemGroups->recordset().value(u"List Number").toLong(),
                   line);
}

void frmItemMain::ShowMemberSettings()
{
    const qint32 line = selectedLineItem();
    if (line == 0)
        return;
    // The settings are read for the selected line's item, not for the current item. If none are
    // found, the boxes and codes keep what they had.
    const std::optional<MemberSettings> settings = memberSettingsOf(shell::session().dbCompany, line);
    if (!settings)
        return;
    strLinkLocation = settings->location;
    strLinkReportClass = settings->reportClass;
    strLinkVendor = settings->vendorId;
    txtLink(0)->setText(settings->locationDescription);
    txtLink(1)->setText(settings->companyName);
    txtLink(2)->setText(textOf(settings->yieldPercent));
    // A proxy gets the proxy's list of types and any other line the members' list, so the chosen
    // place has to be looked up for the same type.
    fillMemberTypes(settings->memberType == proxyMember, choiceOfMemberType(settings->memberType));
}

void frmItemMain::ApplyMemberSettings()
{
    const qint32 line = selectedLineItem();
    if (line == 0)
        return;
    db::Recordset& lines = datItemGroups->recordset();
    // A proxy stays a proxy whatever the list box says. Other lines take the type chosen. This way
    // applying settings can't leave a group without the proxy it had.
    const QString memberType = textOf(lines.value(u"Member Type")) == proxyMember
                                   ? proxyMember
                                   : memberTypeOfChoice(cboLinkType->listIndex());
    // The line is written first and the item's own settings after it. The grid is refreshed only
    // at the end, when both are stored.
    lines.edit();
    lines.setValue(u"Member Type", Value(memberType));
    lines.update();
    // A yield that reads as nothing is a full yield, as for a new member.
    const double yield = numericValue(txtLink(2)) == 0 ? 100 : numericValue(txtLink(2));
    const NewMember settings{.location = strLinkLocation,
                             .reportClass = strLinkReportClass,
                             .vendorId = strLinkVendor,
                             .yieldPercent = yield,
                             .memberType = memberType};
    // If the line is the item shown in the window, writing past the window's own row would leave
    // old values in its fields. Any other item is written straight to the company database.
    if (hasCurrentItem() && line == itemValue(u"Record Number").toLong()) {
        // The current item through its own row: these five fields alone, whatever else the user has
        // typed and not stored yet; the fields that show them follow.
        db::Recordset& item = datToolBarItem->recordset();
        // An edit that is already open is continued; edit is called only where none is.
        if (item.editMode() == db::EditMode::None)
            item.edit();
        setMemberSettings(item, settings);
        item.update();
        for (auto [field, text] :
             {std::pair{txtLocation, settings.location}, std::pair{txtReportClass, settings.reportClass},
              std::pair{txtVendor, settings.vendorId},
              std::pair{txtConverYield, vb::numberText(settings.yieldPercent)}}) {
            // Setting the text marks the field as changed, although its value has just been
            // stored. The mark is taken off again so that the field doesn't count as something the
            // user typed.
            field->setText(text);
            datToolBarItem->setDataChanged(field, false);
        }
        showRelatedNames();
    } else {
        writeMemberSettings(shell::session().dbCompany, line, settings);
    }
    datItemGroups->refresh();
    // The refresh reads the lines anew and loses the place, so the line is looked up again by its
    // item number to keep the selection where the user had it.
    datItemGroups->recordset().findFirst(QStringLiteral("[Record Number] = ") + QString::number(line));
    datItemGroups->repositioned();
}

void frmItemMain::MakeGroupOrMember()
{
    shell::Session& s = shell::session();
    const bool newGroup = lngGroupNumber == 0;
    // The number for a new group is worked out now but goes into lngGroupNumber only after the
    // user agrees.
    const qint32 group = newGroup ? nextGroupNumber(s.dbCompany) : lngGroupNumber;
    ui::beep();
    // Cancel is the default button, so pressing Enter without reading creates nothing.
    const ui::Message question{
        .title = newGroup ? QStringLiteral("Create New Group, Proxy and Member")
                          : QStringLiteral("Create New Group Member"),
        .text = newGroup ? QStringLiteral(
                               "Are you sure?  The current item becomes a group member and is copied to make "
                               "the group proxy.  The proxy hereafter stands for the entire group in "
                               "reports.  Changes to the current item can be reversed by unjoining it.")
                         : QStringLiteral(
                               "Are you sure you want to create a new item and make it a group member?"),
        .icon = ui::Icon::Question,
        .buttons = ui::Buttons::OKCancel,
        .defaultButton = ui::DefaultButton::Second};
    // Declined, the window's group stays as it was: an ungrouped item is asked about a new group again.
    if (ui::msgBox(question) != ui::Answer::OK)
        return;
    lngGroupNumber = group;
    const qint32 item = itemValue(u"Record Number").toLong();
    // A yield box that reads as 0, an empty one for example, gives 100, while an entry of 85 is
    // passed on as 85.
    const double yield = numericValue(txtLink(2)) == 0 ? 100 : numericValue(txtLink(2));
    // The settings are for the copy. In a new group the copy becomes the proxy, so the type in the
    // list box counts only when a member is added to an existing group.
    const NewMember member{.location = strLinkLocation,
                           .reportClass = strLinkReportClass,
                           .vendorId = strLinkVendor,
                           .yieldPercent = yield,
                           .memberType =
                               newGroup ? proxyMember : memberTypeOfChoice(cboLinkType->listIndex())};
    const std::optional<CopiedItem> copy = newGroup ? makeGroup(s.dbCompany, group, item, member)
                                                    : addGroupMember(s.dbCompany, group, item, member);
    if (!copy)
        return;
    // Reads the current item's group again from the database, so the label, the buttons and the
    // lines show the new role before the message appears.
    ShowItemGroup();
    ui::beep();
    ui::msgBox(QStringLiteral("'") + copy->itemName + QStringLiteral("', #") + QString::number(item) +
                   QStringLiteral(" is now grouped with and copied as #") + QString::number(copy->newNumber) +
                   u'.',
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Group Member Created Successfully"));
    // Getting the focus makes txtNameName_GotFocus turn the finder to the list of items.
    txtNameName->setFocus();
}

void frmItemMain::UnjoinFromGroup(qint32 itemNumber)
{
    db::Database& company = shell::session().dbCompany;
    const QString number = QString::number(itemNumber);
    const std::optional<GroupLine> line = groupLineOf(company, itemNumber);
    // The role is read from the database and not from the grid. An item without a group line and a
    // proxy are both refused, each with its own message, before any question is asked.
    if (!line || line->memberType == proxyMember) {
        ui::beep();
        ui::msgBox(QStringLiteral("Item #") + number +
                       (line ? QStringLiteral(" is a group proxy and can't be unjoined.")
                             : QStringLiteral(" is not a group member and can't be unjoined.")),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Can't Unjoin from Group"));
        return;
    }
    ui::beep();
    if (ui::msgBox(
            ui::Message{.title = QStringLiteral("Unjoin Group Member"),
                        .text = QStringLiteral("Are you sure you want to unjoin item #") + number + u'?',
                        .icon = ui::Icon::Question,
                        .buttons = ui::Buttons::OKCancel,
                        .defaultButton = ui::DefaultButton::Second}) != ui::Answer::OK)
        return;
    unjoinGroupMember(company, itemNumber);
    datItemGroups->refresh();
    ui::beep();
    ui::msgBox(QStringLiteral("Item #") + number + QStringLiteral(" is unjoined from its group."),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Unjoin Successful"));
    // The tab keeps the current item's role until the group is shown again, unless the group is gone.
    if (!groupHasLines(company, lngGroupNumber))
        ShowItemGroup();
}

namespace {

// The group settings' location box shows a description and its vendor box a company name; the settings
// keep the code.
finders::CodeBoxFields linkFields(int index)
{
    return index == 0 ? finders::CodeBoxFields{QStringLiteral("Description"), QStringLiteral("Location")}
                      : finders::CodeBoxFields{QStringLiteral("Company Name"), QStringLiteral("ID")};
}

} // namespace

void frmItemMain::txtLink_KeyUp(int index)
{
    // The finder can be showing the list of another field. Typing moves its rows only while the
    // context names this very box.
    const QString text = txtLink(index)->text();
    if (text.isEmpty() || shell::session().strPickListContext != txtLink(index)->objectName())
        return;
    ui::DataControl& data = fraPickListGrid->datPickList();
    const finders::CodeBoxFields fields = linkFields(index);
    // The context can change before the rows do, so the key column is checked too before the list
    // is searched.
    if (!data.recordset().isOpen() || !data.recordset().hasField(fields.key))
        return;
    // The finder follows the typing; the settings take a code only when the box is left.
    finders::followTypedCode(data.recordset(), fields, text, index == 0 ? strLinkLocation : strLinkVendor);
    data.repositioned();
}

void frmItemMain::txtLink_LostFocus(int index)
{
    ui::TextBox& box = *txtLink(index);
    db::Recordset& rows = fraPickListGrid->datPickList().recordset();
    const finders::CodeBoxFields fields = linkFields(index);
    // Without this box's own list in the finder the text can't be looked up, and the box and its
    // code stay as they are.
    if (shell::session().strPickListContext != box.objectName() || !rows.isOpen() ||
        !rows.hasField(fields.key) || !rows.hasField(fields.shown))
        return;
    // Left for the pick list, the user is about to choose there.
    if (const QWidget* next = QApplication::focusWidget(); next && fraPickListGrid->isAncestorOf(next))
        return;
    const QString code = index == 0 ? strLinkLocation : strLinkVendor;
    const QString typed = vb::Trim(box.text());
    if (typed.isEmpty()) {
        // An emptied box keeps the settings' code and shows it again.
        db::Recordset own = rows.clone();
        // The search runs on a clone, so the finder's current row doesn't move.
        own.findFirst(db::quoteIdentifier(fields.key) + QStringLiteral(" = ") +
                      finders::QuoteSQLText(Value(code)));
        // A code that is not in the list empties the box, though the code itself is kept.
        box.setText(own.noMatch() ? QString() : textOf(own.value(fields.shown)));
        return;
    }
    // On success the rows stand on the match, and the values below are read from there. On refusal
    // the code strings are unchanged, so the settings still hold the last good choice.
    if (!finders::findTypedRow(rows, fields, typed, code)) {
        finders::refuseTypedText(
            index == 0 ? QStringLiteral("Unknown Location") : QStringLiteral("Unknown Vendor"),
            index == 0
                ? finders::unknownNameText(QStringLiteral("location"), typed, QStringLiteral("Locations"),
                                           QStringLiteral("group settings' location"))
                : finders::unknownVendorText(typed, QStringLiteral("group settings' vendor")));
        return;
    }
    if (index == 0) {
        // Location and report class come from the same row, as in chooseLookup, so that they
        // always belong together.
        strLinkLocation = textOf(rows.value(u"Location"));
        strLinkReportClass = textOf(rows.value(u"Report Class"));
    } else {
        strLinkVendor = textOf(rows.value(u"ID"));
    }
    // Replaces what was typed, perhaps only a code, by the list's own description or company name.
    box.setText(textOf(rows.value(fields.shown)));
    // The rows were moved directly through the recordset, so the data control is told to bring the
    // finder into line with them.
    fraPickListGrid->datPickList().repositioned();
}

} // namespace vesk::items
