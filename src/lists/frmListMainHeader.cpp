// The list processing window's header panel: what a list becoming the current list does (its
// retrieval), the body it shows, the save rule of the header and the header's fields.

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListSortCombo.h"
#include "finders/TypedCode.h"
#include "lists/core/ListHeaderRules.h"
#include "lists/core/ListLines.h"
#include "lists/core/ListRetrieval.h"
#include "lists/core/ListTypes.h"
#include "lists/core/ListWindowSettings.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/RecordBinding.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// The types whose lines carry a selling price rather than a cost.
bool pricedType(const QString& type)
{
    return type == u"SS" || type == u"MP";
}

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// A location box shows the location's description and stores its name (its code); the vendor box shows
// the company name and stores the ID.
finders::CodeBoxFields headerBoxFields(int index)
{
    return index < 2 ? finders::CodeBoxFields{QStringLiteral("Description"), QStringLiteral("Location")}
                     : finders::CodeBoxFields{QStringLiteral("Company Name"), QStringLiteral("ID")};
}

// What the pick list serves as the source, target and vendor boxes have the focus.
const QString headerBoxContexts[] = {QStringLiteral("txtTransferSource"), QStringLiteral("txtTransferTarget"),
                                     QStringLiteral("txtCustomer")};

// The report class box shows the class's description and stores its name.
const finders::CodeBoxFields reportClassFields{QStringLiteral("Description"), QStringLiteral("Name")};

// A column of the lines grid after its "Sel" column: its caption, its width in hundreds of twips, its
// alignment, field, number format and lock.
struct LinesColumn {
    QString caption;
    int width;
    const char* alignment;
    const char* field;
    QString numberFormat;
    bool locked;
};

// The list type's view shows the costs or prices and their values; the other view names, quantities
// and units alone.
std::vector<LinesColumn> linesColumns(bool view, bool priced, const QString& logicalHeader)
{
    const shell::NumberFormats& formats = shell::session().formats;
    if (view)
        return {{QStringLiteral("Item Name"), 25, "L", "Item Name", {}, false},
                {QStringLiteral("Quantity"), 7, "R", "Quantity", formats.strQuantityFormat, false},
                {QStringLiteral("Units"), 6, "L", "List Unit", {}, true},
                {priced ? QStringLiteral("Unit Price") : QStringLiteral("Unit Cost"), priced ? 10 : 7, "R",
                 "Unit Cost", formats.strMoneyFormat, false},
                {QStringLiteral("Value"), 9, "R", "Extended Amt", formats.strMoneyFormat, false},
                {logicalHeader, 4, "C", "Logical Field", {}, false}};
    return {{QStringLiteral("Item Name"), 30, "L", "Item Name", {}, false},
            {QStringLiteral("Quantity"), 10, "R", "Quantity", formats.strQuantityFormat, false},
            {QStringLiteral("Units"), 10, "L", "List Unit", {}, true},
            {logicalHeader, 4, "C", "Logical Field", {}, false}};
}

} // namespace

void frmListMain::showBeginnings()
{
    // A text longer than its box shows its beginning, where its title or number starts.
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{txtListTitle, txtListID, txtListReportClass,
                                                            txtList(0), txtList(1), txtList(2)})
        box->setCursorPosition(0);
}

bool frmListMain::onHeader()
{
    const db::Recordset& headers = datListHeaders->recordset();
    return headers.isOpen() && !headers.bof() && !headers.eof();
}

Value frmListMain::headerValue(QStringView field)
{
    return datListHeaders->recordset().value(field);
}

void frmListMain::datListHeaders_Reposition()
{
    fraSerialNo->setTitle(txtCombo->text());
    showBeginnings();
    // A list being handed over is taken when the pick list is rebuilt; the moves on the way do nothing.
    if (!onHeader() || !tag().isEmpty())
        return;
    RetrieveList(datListHeaders->recordset());
}

void frmListMain::RetrieveList(db::Recordset& header)
{
    const qint16 postedStatus = header.value(u"Posted Status").orIfNull(Value(qint16(0))).toInteger();
    m_listPosted = postedStatus > 0;
    m_cellKeyMarksChange = false;
    m_statusBeforeLine.reset();
    const Value date = header.value(u"Date");
    // A posted list shows when it was posted, "m/d/yyyy h:m:s": the hour, minute and second without
    // leading zeros, as the month and day ("3/11/2024 9:5:7", "12/13/2026 23:59:0").
    fraListDate->setTitle(date.isNull() ? QString()
                                        : vb::Format(date, m_listPosted ? u"m/d/yyyy h:m:s" : u"m/d/yyyy"));

    const ui::Hourglass wait;
    txtListReportClass->setText(textOf(header.value(u"RC Description")));
    txtList(0)->setText(textOf(header.value(u"Transfer Source")));
    txtList(1)->setText(textOf(header.value(u"Transfer Target")));
    showBeginnings();
    db::Database& company = shell::session().dbCompany;
    rsHeaderListType = company.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Code] = ") +
                                             finders::QuoteSQLText(Value(txtListType->text())));
    const ListTypeSettings settings = readListTypeSettings(rsHeaderListType);

    // A posted list's lines stay as they were posted.
    if (m_userRetrievesList && retrievalMayChangeLines(postedStatus)) {
        RetrievalSteps steps{.netCost = settings.netCost,
                             .resetQuantities = settings.qtyReset,
                             .recomputeValues = settings.valueReset};
        const bool hasLines = header.value(u"Total Lines").orIfNull(Value(qint32(0))).toLong() > 0;
        if (hasLines && !blnFindingHandedOverList) {
            if (settings.update)
                steps.updateCosts =
                    ui::msgBox(QStringLiteral("Do you want Vesk to update this list's costs or prices?"),
                               ui::Buttons::YesNo, ui::Icon::Question,
                               QStringLiteral("List Update Option")) == ui::Answer::Yes;
            if (settings.offerToReset &&
                ui::msgBox(
                    QStringLiteral("Do you want Vesk to reset this list's quantities and values to zero?"),
                    ui::Buttons::YesNo, ui::Icon::Question,
                    QStringLiteral("List Reset Option")) == ui::Answer::Yes)
                steps.resetQuantities = true;
        }
        if (steps.updateCosts || steps.resetQuantities || steps.recomputeValues)
            ApplyRetrievalSteps(company, header.value(u"Type").toText(),
                                header.value(u"Serial Number").toLong(), steps);
    }
    RefreshListBody();
    lngRangeStartLine = 0;
    // Another list shows the strip as its type says; the same list read again (after Cancel Add or
    // another window) keeps it as the View button left it, and the lines stay where they were.
    const QString combo = textOf(header.value(u"Combo Number"));
    if (m_userRetrievesList || combo != m_groupFieldsCombo)
        m_groupFieldsShown = settings.viewGroupFields;
    m_groupFieldsCombo = combo;
}

void frmListMain::RefreshListBody()
{
    lblList(13)->setText(QStringLiteral("0"));
    const QString type = headerValue(u"Type").toText();
    const qint32 serial = headerValue(u"Serial Number").toLong();
    db::Database& company = shell::session().dbCompany;
    const ListLineTotals totals = RenumberListLines(company, type, serial);
    const shell::NumberFormats& formats = shell::session().formats;
    lblList(9)->setText(vb::Format(Value(totals.quantity), formats.strQuantityFormat));
    lblList(10)->setText(vb::Format(Value(totals.value), formats.strMoneyFormat));

    const ListTypeSettings settings = readListTypeSettings(rsHeaderListType);
    int index = 1;
    for (const LinesColumn& column : linesColumns(settings.view, pricedType(type), settings.logicalHeader))
        AddListColumn(index++, column.caption, column.width, QString::fromLatin1(column.alignment),
                      QString::fromLatin1(column.field), column.numberFormat, column.locked);
    datLists->setRecordSource(QStringLiteral("SELECT * FROM [ListBodiesQuery] WHERE [Type] = ") +
                              finders::QuoteSQLText(Value(type)) + QStringLiteral(" AND [Serial Number] = ") +
                              QString::number(serial) + QStringLiteral(" ORDER BY [Line Number]"));
    datLists->refresh();
    lngLineCount = qint32(datLists->recordset().recordCount());
    // An empty list has no first line to be on.
    lblList(6)->setText(QStringLiteral("Line ") + QString::number(lngLineCount > 0 ? 1 : 0) +
                        QStringLiteral(" of ") + QString::number(lngLineCount));
    lblList(11)->setText(pricedType(type)   ? QString()
                         : settings.netCost ? QStringLiteral("Use Net Costs")
                                            : QStringLiteral("Use Gross Costs"));
    ShowMarkedLineCount();
    // The header carries the exact totals, stored with it.
    txtTotalQuantity->setText(Value(totals.quantity).toText());
    txtTotalValue->setText(Value(totals.value).toText());
    txtTotalLines->setText(QString::number(lngLineCount));
}

// The widths are the design's, in twips; this program's fonts are wider than the design's, so a column
// is widened where its caption would not show whole.
int frmListMain::linesColumnWidthTwips(const QString& caption, int widthTwips) const
{
    const int captionPixels = grdLists->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 12;
    return std::max(widthTwips, ui::pixelsToTwips(captionPixels));
}

int frmListMain::linesGridDesignWidth() const
{
    // The widest of the views: the one with costs, in its priced form.
    int twips = linesColumnWidthTwips(QStringLiteral("Sel"), 300);
    for (const LinesColumn& column : linesColumns(true, true, QStringLiteral("Y/N")))
        twips += linesColumnWidthTwips(column.caption, column.width * 100);
    return ui::twipsToPixels(twips);
}

void frmListMain::AddListColumn(int intIndex, const QString& varCaption, int varWidth,
                                const QString& varAlign, const QString& varDataField,
                                const QString& varNumberFormat, bool blnLocked)
{
    if (intIndex == 1) {
        grdLists->clearFields();
        grdLists->addColumn(0, {.caption = QStringLiteral("Sel"),
                                .dataField = QStringLiteral("Mark Status"),
                                .alignment = ui::ColumnAlignment::Centre,
                                .widthTwips = linesColumnWidthTwips(QStringLiteral("Sel"), 300),
                                .button = true,
                                .allowSizing = false});
    }
    ui::GridColumn column{.locked = blnLocked, .numberFormat = varNumberFormat, .allowSizing = false};
    if (!varCaption.isEmpty())
        column.caption = varCaption;
    if (!varDataField.isEmpty())
        column.dataField = varDataField;
    if (!varAlign.isEmpty())
        column.alignment = ui::columnAlignment(varAlign);
    if (varWidth != 0) {
        column.widthTwips = linesColumnWidthTwips(column.caption, varWidth * 100);
    } else {
        column.widthTwips = 1;
        column.visible = false;
    }
    grdLists->addColumn(intIndex, column);
}

void frmListMain::ShowMarkedLineCount()
{
    lblList(13)->setText(QString::number(MarkedLineCount(
        shell::session().dbCompany, headerValue(u"Type").toText(), headerValue(u"Serial Number").toLong())));
}

bool frmListMain::refuseTypedDate()
{
    if (vb::IsDate(Value(txtListDate->text())))
        return false;
    ui::msgBox(QStringLiteral("The list date is invalid.  Use this format:  MM/DD/YYYY"), ui::Buttons::OK,
               ui::Icon::Exclamation, QStringLiteral("Invalid Date Warning"));
    txtListDate->setText(onHeader() ? ui::boundText(headerValue(u"Date")) : QString());
    datListHeaders->setDataChanged(txtListDate, false);
    return true;
}

bool frmListMain::datListHeaders_Validate(ui::RecordAction)
{
    // The vendor box shows the vendor's name; the list keeps only the vendor's ID, and a name typed to
    // find a vendor must never rename one.
    datListHeaders->setDataChanged(txtList(2), false);
    if (datListHeaders->dataChanged(txtListDate)) {
        // A posted list's date carries its posting time, which the box does not show.
        if (m_listPosted)
            datListHeaders->setDataChanged(txtListDate, false);
        else
            refuseTypedDate();
    }
    if (!datListHeaders->dataChanged(txtCombo))
        return true;
    if (lngLineCount != 0) {
        if (rsHeaderListType.isOpen() && !rsHeaderListType.eof())
            RaiseNextSerialNumber(rsHeaderListType, txtSerial->text().toInt());
        return true;
    }
    ui::beep();
    if (ui::msgBox(QStringLiteral("This list is empty.  Are you sure you want to save it?"),
                   ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Empty New List Warning")) == ui::Answer::Yes)
        return true;
    DeleteUnsavedListHeaders(shell::session().dbCompany);
    return false;
}

void frmListMain::chk_Click(int index)
{
    if (index == 0 && chk(0)->isChecked())
        CheckGroupTransferLocations();
}

void frmListMain::CheckGroupTransferLocations()
{
    const std::optional<QString> refusal =
        groupTransferRefusal(txtCombo->text(), txtList(0)->text(), txtList(1)->text());
    if (!refusal)
        return;
    ui::beep();
    ui::msgBox(*refusal, ui::Buttons::OK, ui::Icon::Exclamation, groupTransferErrorTitle);
    chk(0)->setChecked(false);
}

void frmListMain::txtListTitle_GotFocus()
{
    blnSkipPickListRebuild = true;
    EnsureListWindowSetting(QStringLiteral("txtListTitle"));
    shell::session().strPickListContext = QStringLiteral("txtListTitle");
    finders::FillPickListSortCombo(*finder, finders::FinderWindow::ListProcessing,
                                   QStringLiteral("txtListTitle"));
    cmdCancelAdd->hide();
}

void frmListMain::txtListID_GotFocus()
{
    EnsureListWindowSetting(QStringLiteral("txtListID"));
    cmdCancelAdd->hide();
}

void frmListMain::txtListDate_GotFocus()
{
    EnsureListWindowSetting(QStringLiteral("txtListDate"));
    cmdCancelAdd->hide();
}

void frmListMain::txtListDate_LostFocus()
{
    Value date(txtListDate->text());
    if (!vb::IsDate(date)) {
        refuseTypedDate();
        return;
    }
    txtListDate->setText(NormalizeDateText(date));
}

void frmListMain::serveHeaderField(const QString& context, const QStringList& sorts)
{
    shell::session().strPickListContext = context;
    EnsureListWindowSetting(context);
    ui::ComboBox& combo = finder->cboPickListSort();
    combo.clear();
    combo.addItems(sorts);
    const int sort = rememberedPickListSort();
    combo.setListIndex(sort >= -1 && sort < sorts.size() ? sort : 0);
    cmdCancelAdd->hide();
}

void frmListMain::txtListReportClass_GotFocus()
{
    m_headerBoxes->entered(*txtListReportClass);
    m_reportClassOnEntry = finders::holdCode(*datListHeaders, *txtReportClass);
    m_reportClassShownOnEntry = txtListReportClass->text();
    serveHeaderField(QStringLiteral("txtListReportClass"),
                     {QStringLiteral("Description"), QStringLiteral("Category, Description")});
}

void frmListMain::txtList_GotFocus(int index)
{
    if (index < 0 || index > 2)
        return;
    m_headerBoxes->entered(*txtList(index));
    m_headerCodesOnEntry[index] = finders::holdCode(*datListHeaders, *txtList(index + 3));
    const QStringList locationSorts{QStringLiteral("Location"), QStringLiteral("Report Class, Location")};
    serveHeaderField(headerBoxContexts[index],
                     index < 2 ? locationSorts
                               : QStringList{QStringLiteral("Company"), QStringLiteral("Vendor ID"),
                                             QStringLiteral("Name, Company")});
}

void frmListMain::txtListReportClass_KeyUp(int&, int)
{
    db::Recordset& rows = finder->datPickList().recordset();
    if (txtListReportClass->text().isEmpty() || !rows.isOpen())
        return;
    try {
        finders::followTypedCode(rows, reportClassFields, txtListReportClass->text(), txtReportClass->text());
        finder->datPickList().repositioned();
    } catch (const RuntimeError&) {
    }
}

void frmListMain::txtList_KeyUp(int index, int&, int)
{
    if (index > 2 || txtList(index)->text().isEmpty())
        return;
    // The search passes every error over: the pick list may serve something else just now.
    try {
        finders::followTypedCode(finder->datPickList().recordset(), headerBoxFields(index),
                                 txtList(index)->text(), txtList(index + 3)->text());
        finder->datPickList().repositioned();
    } catch (const RuntimeError&) {
    }
}

void frmListMain::connectHeaderBoxes()
{
    m_headerBoxes = new finders::OptionBoxes(*this, *finder);
    // A row clicked is the box's choice while the pick list lists the box's rows.
    const auto choose = [this](const QString& context) {
        return [this, context] {
            if (shell::session().strPickListContext == context)
                chooseHeaderRow(context, finder->datPickList().recordset());
        };
    };
    m_headerBoxes->add(
        *txtListReportClass, [this] { return leaveReportClassBox(); },
        choose(QStringLiteral("txtListReportClass")));
    for (int index : {0, 1, 2})
        m_headerBoxes->add(
            *txtList(index), [this, index] { return leaveHeaderBox(index); },
            choose(headerBoxContexts[index]));
}

void frmListMain::txtListReportClass_LostFocus()
{
    m_headerBoxes->left(*txtListReportClass);
}

void frmListMain::txtList_LostFocus(int index)
{
    if (index <= 2)
        m_headerBoxes->left(*txtList(index));
}

finders::OptionBoxLeft frmListMain::leaveReportClassBox()
{
    if (currentListCounter() != lngPickListHeaderCounter)
        return finders::OptionBoxLeft::Kept;
    const QString typed = vb::Trim(txtListReportClass->text());
    // An emptied box keeps the list's class and shows it again.
    if (typed.isEmpty()) {
        finders::giveBackCode(*datListHeaders, *txtReportClass, m_reportClassOnEntry);
        txtListReportClass->setText(m_reportClassShownOnEntry);
        return finders::OptionBoxLeft::Kept;
    }
    // A search that could not be made names no class either.
    bool named = false;
    try {
        named = finders::takeTypedCode(finder->datPickList().recordset(), reportClassFields,
                                       *txtListReportClass, *txtReportClass);
    } catch (const RuntimeError&) {
    }
    if (named)
        return finders::OptionBoxLeft::Named;
    // A text that names no class stays as typed, for the user to mend; the list keeps its class.
    finders::giveBackCode(*datListHeaders, *txtReportClass, m_reportClassOnEntry);
    finders::refuseReportClassText(typed, QStringLiteral("list's report class"));
    return finders::OptionBoxLeft::Refused;
}

finders::OptionBoxLeft frmListMain::leaveHeaderBox(int index)
{
    if (txtList(index)->text().isEmpty())
        return finders::OptionBoxLeft::Kept;
    // A search that could not be made names nothing either.
    bool named = false;
    try {
        if (currentListCounter() != lngPickListHeaderCounter)
            return finders::OptionBoxLeft::Kept;
        named = finders::takeTypedCode(finder->datPickList().recordset(), headerBoxFields(index),
                                       *txtList(index), *txtList(index + 3));
    } catch (const RuntimeError&) {
    }
    if (named)
        return finders::OptionBoxLeft::Named;
    // A text that names nothing stays as typed, for the user to mend; the list keeps its code.
    refuseTypedHeaderText(index);
    return finders::OptionBoxLeft::Refused;
}

void frmListMain::refuseTypedHeaderText(int index)
{
    const QString typed = vb::Trim(txtList(index)->text());
    finders::giveBackCode(*datListHeaders, *txtList(index + 3), m_headerCodesOnEntry[index]);
    if (index < 2) {
        finders::refuseTypedText(
            QStringLiteral("Unknown Location"),
            finders::unknownNameText(QStringLiteral("location"), typed, QStringLiteral("Locations"),
                                     index == 0 ? QStringLiteral("list's source location")
                                                : QStringLiteral("list's target location")));
        return;
    }
    finders::refuseTypedText(
        QStringLiteral("Unknown Vendor or Customer"),
        QStringLiteral("No vendor or customer has the ID '%1' or a company name beginning with it.  Type "
                       "an ID or the beginning of a company name (Items > Supporting > Vendors And "
                       "Customers lists them), or choose one in the pick list.  The list's vendor or "
                       "customer stays as it was.")
            .arg(typed));
}

qint32 frmListMain::currentListCounter()
{
    return onHeader() ? headerValue(u"List Counter").toLong() : 0;
}

} // namespace vesk::lists
