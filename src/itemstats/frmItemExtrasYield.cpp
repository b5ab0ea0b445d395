// The yield calculator page: the raw and prepared example lines, their weights and costs, the new
// yield, and "Apply New", which makes it the item's yield and rescales the item's LCD costs.

#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/TypedCode.h"
#include "items/PickListHandling.h"
#include "items/TypedNames.h"
#include "items/core/FieldHelp.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemLookups.h"
#include "itemstats/core/YieldCalculation.h"
#include "itemstats/frmItemExtras.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::itemstats {

using vb::Val;

namespace {

// A field's text; an empty field gives none.
QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// cmdYieldApplyNew_Click multiplies each of these item fields by the same factor, so a name added
// here is rescaled with the rest.
const char* const lcdCostFields[] = {"Ing LCD Cost", "Ing LCD Ppt Cost", "Ing LCD Prd Cost"};

} // namespace

// Quantities recompute on every key released, because a half-typed number still has a value.
// Measures recompute only when the box is left, because a half-typed name need not name a measure.
void frmItemExtras::connectYieldHandlers()
{
    ui::on(this, cboDisplayUnits, &ui::ComboBox::clicked, &frmItemExtras::cboDisplayUnits_Click);
    ui::onGotFocus(cboDisplayUnits,
                   [this] { runHandler([this] { ShowAutoHelp(QStringLiteral("cboDisplayUnits")); }); });
    for (ui::TextBox* entry : {txtYieldBegQty1, txtYieldBegQty2, txtYieldEndQty1, txtYieldEndQty2}) {
        ui::onGotFocus(entry, [this, entry] {
            runHandler([this, entry] {
                ShowAutoHelp(entry->objectName());
                DisablePickList();
            });
        });
        // Chooses only the caption handed to the figure-key check; all four quantity boxes
        // otherwise share the same handlers.
        const bool beginning = entry == txtYieldBegQty1 || entry == txtYieldBegQty2;
        ui::onFigureKeys(entry,
                         {beginning ? QStringLiteral("Beginning Quantity") : QStringLiteral("Final Quantity"),
                          ui::FigureKind::Number});
        ui::onKeyUp(entry, [this](int&, int) { runHandler([this] { yieldQuantity_KeyUp(); }); });
        ui::onLostFocus(entry,
                        [this, entry] { runHandler([this, entry] { yieldQuantity_LostFocus(entry); }); });
    }
    for (ui::TextBox* entry : {txtYieldBegMeas1, txtYieldBegMeas2, txtYieldEndMeas1, txtYieldEndMeas2}) {
        ui::onGotFocus(entry, [this, entry] { runHandler([this, entry] { yieldMeasure_GotFocus(entry); }); });
        ui::onKeyUp(entry,
                    [this, entry](int&, int) { runHandler([this, entry] { yieldMeasure_KeyUp(entry); }); });
        ui::onLostFocus(entry,
                        [this, entry] { runHandler([this, entry] { yieldMeasure_LostFocus(entry); }); });
    }
    ui::onGotFocus(cmdYieldApplyNew,
                   [this] { runHandler([this] { ShowAutoHelp(QStringLiteral("cmdYieldApplyNew")); }); });
    ui::on(this, cmdYieldApplyNew, &QPushButton::clicked, &frmItemExtras::cmdYieldApplyNew_Click);
}

// Any text that Val reads as zero is replaced, so an empty box and "0.00" both end up as "0",
// while a box already showing "0" is left alone.
void frmItemExtras::showYieldQuantities()
{
    // An empty quantity shows as 0; showing it stores nothing.
    for (ui::TextBox* entry : {txtYieldBegQty1, txtYieldBegQty2, txtYieldEndQty1, txtYieldEndQty2})
        if (Val(entry->text()) == 0 && entry->text() != u"0") {
            // The edit flag is read before the text is written and put back afterwards, so that
            // the filled-in 0 does not make an untouched item look edited.
            const bool edited = datToolBarItem->dataChanged(entry);
            entry->setText(QStringLiteral("0"));
            datToolBarItem->setDataChanged(entry, edited);
        }
}

// Rebuilds the list from the current item's four unit names. The position in the list is what the
// item stores and what CalculateYield uses to pick a unit field, so the order here and in its
// unitFields must stay the same.
void frmItemExtras::FillYieldDisplayUnits()
{
    // While this is set, a click raised by filling the list does not write to the item;
    // cboDisplayUnits_Click then only recalculates.
    m_fillingUnits = true;
    cboDisplayUnits->clear();
    const std::initializer_list<std::pair<const char*, const char*>> entries{{"Purchase: ", "Purchase Unit"},
                                                                             {"Count: ", "Stock Unit"},
                                                                             {"Weight Use: ", "Use Unit"},
                                                                             {"Sale: ", "Sales Unit"}};
    for (const auto& [kind, field] : entries)
        cboDisplayUnits->addItem(QString::fromLatin1(kind) + textOf(itemValue(QString::fromLatin1(field))));
    // An empty field reads as 0 and so selects the purchase unit. A stored "2" selects the use
    // unit, and a value outside 0 to 3, such as "7", falls back to 0.
    const int stored = int(Val(textOf(itemValue(u"SYC Display Units"))));
    cboDisplayUnits->setListIndex(stored >= 0 && stored <= 3 ? stored : 0);
    m_fillingUnits = false;
}

// Serves both the user's choice and the selection made by FillYieldDisplayUnits. Only the first is
// stored, but both refresh the captions and results.
void frmItemExtras::cboDisplayUnits_Click()
{
    if (!hasCurrentItem())
        return;
    if (!m_fillingUnits) {
        // The user's choice is kept with the item.
        db::Recordset& item = datToolBarItem->recordset();
        // The record has to be in edit mode before the value is set. The list position is stored
        // as text, which FillYieldDisplayUnits turns back into a number with Val.
        item.edit();
        item.setValue(u"SYC Display Units", Value(QString::number(cboDisplayUnits->listIndex())));
        datToolBarItem->storeRecord();
    }
    CalculateYield();
}

void frmItemExtras::yieldQuantity_KeyUp()
{
    ComputeYieldLcdWeights();
    CalculateYield();
}

// Applies the same zero rule as showYieldQuantities, but to the one box being left, and again
// without changing its edit flag.
void frmItemExtras::yieldQuantity_LostFocus(ui::TextBox* entry)
{
    if (Val(entry->text()) == 0 && entry->text() != u"0") {
        const bool edited = datToolBarItem->dataChanged(entry);
        entry->setText(QStringLiteral("0"));
        datToolBarItem->setDataChanged(entry, edited);
    }
    ComputeYieldLcdWeights();
}

void frmItemExtras::yieldMeasure_GotFocus(ui::TextBox* entry)
{
    // Records which measure box the pick list now serves; measureEntryOfContext later finds the
    // box again by this object name.
    shell::session().strPickListContext = entry->objectName();
    ShowAutoHelp(entry->objectName());
    // One sort; a remembered sort beyond it reads as the first.
    items::fillSortChoice(*fraPickListGrid, {QStringLiteral("Measure Name")},
                          items::entrySettingSource(24, entry->objectName()));
}

// Typing only drives the search in the finder panel. The weights wait until the box is left, when
// the text is checked as a measure.
void frmItemExtras::yieldMeasure_KeyUp(ui::TextBox* entry)
{
    items::FindUnitNameAsTyped(*fraPickListGrid, entry->text());
}

void frmItemExtras::yieldMeasure_LostFocus(ui::TextBox* entry)
{
    // A text that names no weight measure stays in the box for the user to mend or undo; the item keeps
    // the measure it had, and the window is not left with the text.
    if (!finders::takeOrRefuse(namedBox(entry)))
        return;
    // Reached only once the text is accepted, so the conversion is looked up by the name
    // takeYieldMeasure settled on.
    ComputeYieldLcdWeights();
    CalculateYield();
}

// Bundles a measure box with the way to take its text and the words for refusing it. Leaving the
// box and validating the item both use it, so the two apply the same test and give the same
// message. The functions capture the box and the window by pointer, so the result must not outlive
// them.
finders::NamedBox frmItemExtras::namedBox(ui::TextBox* entry)
{
    return {entry, [this, entry] { return takeYieldMeasure(entry); }, QStringLiteral("Unknown Measure"),
            [entry] {
                // The message is put together when it is asked for, so it quotes the text in the
                // box at that moment.
                db::Database& company = shell::session().dbCompany;
                return items::unknownMeasureText(items::UseMeasure::Weight, entry->text(),
                                                 items::measureNames(company, items::UseMeasure::Weight),
                                                 QStringLiteral("yield measure"));
            }};
}

// Returns false only when the user has typed something that is not blank and names no weight
// measure. Text the user has not modified is accepted without a lookup.
bool frmItemExtras::takeYieldMeasure(ui::TextBox* entry)
{
    // An empty box is a line without a measure, which weighs nothing.
    if (!entry->isModified() || vb::Trim(entry->text()).isEmpty())
        return true;
    const std::optional<db::Recordset> measure =
        items::namedMeasure(shell::session().dbCompany, entry->text(), items::UseMeasure::Weight);
    if (!measure)
        return false;
    // The measure's own spelling replaces the typed one when the two differ, so that the box holds
    // the name as the measure's record has it.
    const QString name = textOf(measure->value(u"Unit Name"));
    if (name != entry->text())
        entry->setText(name);
    return true;
}

bool frmItemExtras::datToolBarItem_Validate()
{
    // A measure typed is taken as leaving its box takes it, and the weights follow it; a text that names
    // none is refused in words, the box keeping the typing, and the item stays.
    std::vector<finders::NamedBox> boxes;
    // Gathered before the boxes take their text, because takeYieldMeasure may call setText, which
    // clears a line edit's modified flag. Asking afterwards could miss a measure that was typed
    // and then respelled.
    bool typed = false;
    for (ui::TextBox* entry : {txtYieldBegMeas1, txtYieldBegMeas2, txtYieldEndMeas1, txtYieldEndMeas2}) {
        boxes.push_back(namedBox(entry));
        typed = typed || entry->isModified();
    }
    if (!finders::everyBoxTakesItsText(boxes))
        return false;
    // With no measure typed the weights are left as they are, so validating an untouched item
    // rewrites nothing.
    if (typed)
        ComputeYieldLcdWeights();
    return true;
}

// Returns null when the pick list context names some control other than the four measure boxes, so
// callers must test the result.
ui::TextBox* frmItemExtras::measureEntryOfContext() const
{
    const QString& context = shell::session().strPickListContext;
    for (ui::TextBox* entry : {txtYieldBegMeas1, txtYieldBegMeas2, txtYieldEndMeas1, txtYieldEndMeas2})
        if (entry->objectName() == context)
            return entry;
    return nullptr;
}

// These are the same four boxes that measureEntryOfContext searches and datToolBarItem_Validate
// checks; a further measure box has to be added in each place.
std::vector<QWidget*> frmItemExtras::lookupFields() const
{
    return {txtYieldBegMeas1, txtYieldBegMeas2, txtYieldEndMeas1, txtYieldEndMeas2};
}

// Puts a chosen unit name into a measure box. An empty name changes nothing; with any other name
// the box must not be null. Text set from code raises no key or focus event, so the weights and
// results are refreshed here.
void frmItemExtras::takeMeasure(ui::TextBox* entry, const QString& unitName)
{
    if (unitName.isEmpty())
        return;
    entry->setText(unitName);
    ComputeYieldLcdWeights();
    CalculateYield();
}

// A name without a conversion gives 0 instead of an error, so a half-filled line can still be
// calculated.
double frmItemExtras::measureConversion(const QString& unitName)
{
    // In the item's ounces, as the yield's weights are counted: a kilo is 35.27 of them, not the 1000
    // grams its row counts.
    return items::useUnitConversion(shell::session().dbCompany, unitName).value_or(0);
}

// Works from the text in the boxes and not from the stored record, so typing that is not yet saved
// counts. Two lines add up to the raw weight and two to the prepared weight.
void frmItemExtras::ComputeYieldLcdWeights()
{
    if (!hasCurrentItem())
        return;
    auto weight = [this](ui::TextBox* quantity, ui::TextBox* measure) {
        return lineLcdWeight(Val(quantity->text()), measureConversion(measure->text()));
    };
    const double raw = weight(txtYieldBegQty1, txtYieldBegMeas1) + weight(txtYieldBegQty2, txtYieldBegMeas2);
    const double prepared =
        weight(txtYieldEndQty1, txtYieldEndMeas1) + weight(txtYieldEndQty2, txtYieldEndMeas2);
    // The weights follow the lines; they are kept with the item when its lines are.
    bool edited = false;
    // One edited box among the eight marks both weights as edited, so they are saved along with
    // the lines. If none is edited, each weight box gets its earlier flag back, and merely
    // displaying an item does not make it look changed.
    for (ui::TextBox* entry : {txtYieldBegQty1, txtYieldBegMeas1, txtYieldBegQty2, txtYieldBegMeas2,
                               txtYieldEndQty1, txtYieldEndMeas1, txtYieldEndQty2, txtYieldEndMeas2})
        edited = edited || datToolBarItem->dataChanged(entry);
    for (const auto& [box, lcd] : {std::pair{txtYieldBegWtLcd, raw}, std::pair{txtYieldEndWtLcd, prepared}}) {
        const bool boxEdited = datToolBarItem->dataChanged(box);
        // CalculateYield reads this text back with Val, so it is written with 15 significant
        // digits and a decimal point whatever the locale, not in the user's display format.
        box->setText(QString::number(lcd, 'g', 15));
        datToolBarItem->setDataChanged(box, edited || boxEdited);
    }
}

// Refreshes the whole page from the boxes and the current item: captions, weights, result cells,
// then both yields. It stores nothing, but leaves the new yield in dblNewYield for
// cmdYieldApplyNew_Click.
void frmItemExtras::CalculateYield()
{
    if (!hasCurrentItem())
        return;
    static const char* const unitFields[] = {"Purchase Unit", "Stock Unit", "Use Unit", "Sales Unit"};
    // The chosen unit enters only the two captions, where "Pound" gives "Beginning (Raw) Pounds".
    // With no selection the unit name is left empty.
    const int units = cboDisplayUnits->listIndex();
    const QString unit = units >= 0 && units <= 3
                             ? textOf(itemValue(QString::fromLatin1(unitFields[units]))).trimmed()
                             : QString();
    lblYieldBeg->setText(QStringLiteral("Beginning (Raw) ") + unit + QStringLiteral("s"));
    lblYieldEnd->setText(QStringLiteral("Final (Prepared) ") + unit + QStringLiteral("s"));

    // Must come before calculateYield, which takes its two weights from the boxes this call fills.
    ComputeYieldLcdWeights();
    const shell::Session& s = shell::session();
    const double costPerLcd = netCostPerLcdWeight({.purUnitCost = itemValue(u"Pur Unit Cost"),
                                                   .discountPercent = itemValue(u"Discount Percent"),
                                                   .surchargePercent = itemValue(u"Surcharge Percent"),
                                                   .wgtLcdToStkConv = itemValue(u"Wgt LCD To Stk Conv"),
                                                   .stkToPurConv = itemValue(u"Stk To Pur Conv")});
    const YieldResults shown = calculateYield(Val(txtYieldBegWtLcd->text()), Val(txtYieldEndWtLcd->text()),
                                              costPerLcd, itemValue(u"Yield Percent"),
                                              {.quantity = s.formats.strQuantityFormat,
                                               .money = s.formats.strMoneyFormat,
                                               .grams = s.formats.intLowestCommonUnits != 0});
    // The indexes read as row and column: the last digit is 2 for weights and 3 for costs, and the
    // tens give the row. So 12 and 13 are the raw weight and cost, and 22 and 23 the prepared
    // ones.
    const std::initializer_list<std::pair<int, const QString*>> cells{
        {2, &shown.weightHead},  {3, &shown.costHead},        {12, &shown.rawWeight},
        {13, &shown.rawCost},    {22, &shown.preparedWeight}, {23, &shown.preparedCost},
        {32, &shown.lossWeight}, {33, &shown.lossCost},       {42, &shown.weightChange},
        {43, &shown.costRatio}};
    for (const auto& [index, text] : cells)
        lblYieldResult(index)->setText(*text);
    lblYieldCurrent->setText(shown.currentYield);
    lblYieldNew->setText(shown.newYieldText);
    // The number itself is kept because the label holds only formatted text, and applying the
    // yield needs the figure.
    dblNewYield = shown.newYield;
}

// Applies the yield last worked out by CalculateYield. Without a current item or a usable factor
// it beeps and changes nothing.
void frmItemExtras::cmdYieldApplyNew_Click()
{
    const std::optional<double> factor =
        hasCurrentItem() ? applyNewFactor(itemValue(u"Yield Percent"), dblNewYield) : std::nullopt;
    if (!factor) {
        ui::beep();
        return;
    }
    // The yield and the three costs change together or not at all.
    db::Database company = shell::session().dbCompany;
    // Opened before the record is edited, so that the store below falls inside the transaction.
    db::Transaction transaction(company);
    db::Recordset& item = datToolBarItem->recordset();
    item.edit();
    for (const char* field : lcdCostFields) {
        // An empty cost stays empty and is not turned into a 0. For the others, a factor of 1.25
        // takes a cost of 2.00 to 2.50.
        const Value cost = item.value(QString::fromLatin1(field));
        if (!cost.isNull())
            item.setValue(QString::fromLatin1(field), Value(cost.toDouble() * *factor));
    }
    item.setValue(u"Yield Percent", Value(dblNewYield));
    // A store that fails leaves before the commit, and the label goes on showing the old yield.
    if (!datToolBarItem->storeRecord())
        return;
    transaction.commit();
    // The item holds the yield as a percentage, while the % in the format multiplies by 100. A
    // yield of 80 is therefore passed as 0.8 and shows as "80.00%".
    lblYieldCurrent->setText(vb::Format(Value(dblNewYield / 100), u"#0.00%"));
}

} // namespace vesk::itemstats
