// The recipe window's costing: loading the lines with their working costs, the recalculation of the
// lines, totals and cost panels, the Pricing tab and the tab change.

#include <optional>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QScopedValueRollback>

#include "finders/CriteriaQuoting.h"
#include "items/core/ItemCaptions.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "recipes/core/RecipeCosting.h"
#include "recipes/core/RecipeCostingProblems.h"
#include "recipes/core/RecipePricing.h"
#include "recipes/core/RecipeRecalculation.h"
#include "recipes/frmItemRecipe.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

// Yellow marks a low cost and red a high one: as the background of the warning panel on the Recipe
// tab, as the text colour of the warning on the Pricing tab.
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor red(0xFF, 0x00, 0x00);

// Works on a copy of the panel's own palette, so its other colours, the text among them, stay as
// they are.
void setBackColour(QLabel* panel, const QColor& colour)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
}

// The neutral background, which takes a warning colour off a panel again. It is read from the
// application's palette at each call, so it follows the colours then in use.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// The session's money format followed by one space. The placeholders "-- " and "Overflow " end in
// the same space, so a panel's texts line up whichever of them it shows.
QString moneyText(double value)
{
    return vb::Format(Value(value), shell::session().formats.strMoneyFormat) + u' ';
}

// Where the user gives the recipe its use unit, said after the reason its costs are blank. A batch has
// its Use Unit box on the page. A menu item has none there nor on the item window's Conversions tab,
// which shows the use units of stock items only: its use unit is not its Sale Unit, and a weight
// measure system chosen on that tab gives it one.
QString whereTheUseUnitIsSet(int itemType)
{
    if (itemType == 2)
        return QStringLiteral(
            "A menu item's use unit is not its Sale Unit: choose a weight Measure System (such as Pounds & "
            "Ounces) on the 3 Conversions tab of the Item Main Window.");
    return QStringLiteral("Choose a measure in its Use Unit box above.");
}

} // namespace

// Opens the lines of the current item and keeps their count. RecalculateRecipe compares the
// recordset's name with recipeLinesSql() to tell whether it still belongs to the item shown, so
// the two must go on using the same SQL text.
void frmItemRecipe::openRecipeLines()
{
    rsRecipeLines = shell::session().dbCompany.openRecordset(recipeLinesSql(), db::RecordsetType::Dynaset);
    lngRecipeLineCount = qint32(rsRecipeLines.recordCount());
}

// Opens the item's lines and gives each its working cost for the chosen cost method. It works out
// no totals: the callers run RecalculateRecipe next, which also refreshes the grid when there are
// lines. A runtime error here closes the window after a message.
void frmItemRecipe::LoadRecipeLines()
{
    try {
        const Value type = itemValue(u"New File Type");
        // A null type selects no entry rather than counting as type 0.
        cboItemType->setListIndex(type.isNull() ? -1 : type.toInteger());
        const int shown = cboItemType->listIndex();
        // These types keep no recipe lines here, so rsRecipeLines and its count stay as the last
        // item with lines left them.
        if (shown == 0 || shown == 1 || shown == 5)
            return;
        openRecipeLines();
        if (lngRecipeLineCount == 0) {
            // The flag keeps the grid's handlers quiet while its current cell moves. It is still
            // set when the pending events run, so events the refresh left waiting find it set too.
            const QScopedValueRollback refreshing(m_refreshingLines, true);
            datRecipe->setRecordSource(recipeLinesSql());
            datRecipe->refresh();
            ui::letPendingEventsRun();
            return;
        }
        // The order must match the entries of cboRecipeCostMethod, whose index picks the field:
        // with entry 1 chosen, each line's Ing LCD Prd Cost goes into its Temp Cost. With no entry
        // chosen, Temp Cost keeps its value.
        static const QStringView costFields[] = {u"Ing LCD Cost", u"Ing LCD Prd Cost", u"Ing LCD Ppt Cost"};
        const int method = cboRecipeCostMethod->listIndex();
        for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext()) {
            rsRecipeLines.edit();
            if (method >= 0 && method <= 2)
                rsRecipeLines.setValue(u"Temp Cost",
                                       Value(tempCostText(rsRecipeLines.value(costFields[method]))));
            rsRecipeLines.update();
        }
    } catch (const RuntimeError& error) {
        ui::beep();
        ui::msgBox(QStringLiteral("Error in Recipe Window: ") + error.description() + QStringLiteral(" #") +
                       QString::number(error.number()),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("UpdateRecipeScreenError"));
        Unload(ui::UnloadMode::Code);
    }
}

// Shows the common panels first and then hides what the type does not use, because an earlier call
// for another type may have hidden them. Types 2 to 4 get the ingredient grid and its buttons, 3
// and 4 also the batch group in place of the menu group. Type 1 keeps the menu group without the
// grid.
void frmItemRecipe::showPanelsByType(int type)
{
    fraRecipeMenuGroup->setVisible(true);
    txtRecipeProductBatch->setVisible(true);
    txtRecipePrice->setVisible(true);
    cboRecipeCostMethod->setVisible(true);
    const bool recipe = type >= 2 && type <= 4;
    grdRecipe->setVisible(recipe);
    fraRecipeControls->setVisible(recipe);
    fraRecipeBatchGroup->setVisible(type == 3 || type == 4);
    if (type == 0 || type == 5 || type < 0) {
        // Panel 5 carries the cost warning; without this, one from the item shown before would
        // stay.
        setBackColour(fraRecipeBatch(5), buttonFace());
        fraRecipeBatch(5)->clear();
        txtRecipeProductBatch->setVisible(false);
        txtRecipePrice->setVisible(false);
        cboRecipeCostMethod->setVisible(false);
        return;
    }
    if (type == 3 || type == 4) {
        for (QLabel* panel : {fraRecipeBatch(1), fraRecipeBatch(2), fraRecipeUseConvert})
            panel->clear();
        fraRecipeMenuGroup->setVisible(false);
        // A measure type of U is counted in servings, so the user enters their number; for the
        // others the yield box takes its place.
        const bool servings = txtUseMeasureType->text() == u"U";
        txtRecipeUseConvert->setVisible(servings);
        txtRecipeYield->setVisible(!servings);
    }
}

// Works in a fixed order: panels for the type, totals from the lines, the grid, the use unit's
// conversion, the item's cost and weight boxes, and last the visible figures. It ends early
// without a current item, for a type without a recipe, and when the use unit is not found. The
// boxes it fills are bound to the item, so a run changes the record and not just the display.
void frmItemRecipe::RecalculateRecipe()
{
    lblRecipeCostNote->hide();
    if (!hasCurrentItem())
        return;
    // The record decides the type, and the box is brought into line with it. A type beyond the
    // list's entries leaves the box alone.
    const int type = itemType();
    if (type >= 0 && type < cboItemType->count() && cboItemType->listIndex() != type)
        cboItemType->setListIndex(type);
    // Cost, cost percent and price less cost are cleared before the type is looked at, so a type
    // that returns below shows none of the previous item's figures.
    for (int index : {3, 4, 6})
        fraRecipeBatch(index)->clear();
    showPanelsByType(type);
    if (type == 0 || type == 1 || type == 5 || type < 0)
        return;
    const QString useUnit = vb::Trim(txtRecipeUseUnit->text());
    const QString batchUnit = vb::Trim(txtRecipeBatch->text());
    lblRecipeBatch(3)->setText(
        items::unitsPerUnit(useUnit, QStringLiteral("Use Unit"), batchUnit, QStringLiteral("Batch Unit")));
    lblRecipeBatch(4)->setText(batchUnit + QStringLiteral(" Cost"));
    // The lines still open are used again when they are this item's; after a move to another item
    // the SQL differs and they are opened anew.
    if (!rsRecipeLines.isOpen() || rsRecipeLines.name() != recipeLinesSql())
        openRecipeLines();
    // A recipe without lines goes on with totals of 0: its costs become 0 rather than stay as they were.
    lngRecipeLineCount = qint32(rsRecipeLines.recordCount());

    const RecipeTotals totals = WalkRecipeLines(rsRecipeLines);
    // From here on a step that fails is passed over and the next one runs.
    auto step = [](auto&& action) {
        try {
            action();
        } catch (const RuntimeError&) {
        }
    };
    // The grid reads its lines again here, which also brings in the Temp Cost values
    // LoadRecipeLines wrote. A failed refresh does not stop the costing, since the totals are
    // already worked out, and the flag is restored even then.
    step([&] {
        const QScopedValueRollback refreshing(m_refreshingLines, true);
        datRecipe->setRecordSource(recipeLinesSql());
        datRecipe->refresh();
    });
    shell::Session& s = shell::session();
    db::Recordset unit =
        s.dbCompany.openRecordset(QStringLiteral("SELECT * FROM [Use Units] WHERE [Unit Name] = ") +
                                      finders::QuoteSQLText(Value(txtRecipeUseUnit->text())),
                                  db::RecordsetType::Snapshot);
    // Without its use unit's conversion no cost of the recipe is worked out; the page says why, and no
    // cost warning is left from the item shown before.
    if (unit.eof()) {
        setBackColour(fraRecipeBatch(5), buttonFace());
        fraRecipeBatch(5)->clear();
        lblRecipeCostNote->setText(QStringLiteral("The recipe's costs are not shown: ") +
                                   missingUseUnitReason(txtRecipeUseUnit->text()) + QStringLiteral(".  ") +
                                   whereTheUseUnitIsSet(type));
        lblRecipeCostNote->show();
        // Nothing has been written to the cost, weight and volume boxes so far, so the item keeps
        // the figures it had.
        return;
    }
    const Value conversion =
        items::lcdConversionInItemUnits(unit.value(u"LCD Conversion"), unit.value(u"LCD Unit Abbr"));
    // A missing conversion becomes 0, which the code below has to treat as "cannot divide by
    // this".
    const double lcdPerUseUnit = conversion.isNull() ? 0 : conversion.toDouble();
    // An empty or blank yield is filled in as 100 before the number is read, so the box shows the
    // yield the costs are based on.
    if (vb::Trim(txtRecipeYield->text()).isEmpty())
        txtRecipeYield->setText(QStringLiteral("100"));
    const double yield = yieldFactor(numericValue(txtRecipeYield));
    const QString measure = txtUseMeasureType->text();
    // The panel shows how many use units the batch gives. With a total weight of 160, a conversion
    // of 16 and a yield factor of 0.9 it is 160 / 16 * 0.9 = 9.
    if ((measure == u"W" || measure == u"V") && lcdPerUseUnit != 0) {
        const double total = measure == u"W" ? totals.weight : totals.volume;
        fraRecipeUseConvert->setText(
            vb::Format(Value(total / lcdPerUseUnit * yield), s.formats.strQuantityFormat) + u' ');
    }
    // Without a result the three costs per use unit keep their former values rather than becoming
    // 0.
    if (const std::optional<UseUnitCosts> costs =
            recipeUseUnitCosts(measure, totals, lcdPerUseUnit, yield, numericValue(txtRecipeUseConvert))) {
        txtIngLCDCost->setText(vb::numberText(costs->lastCost));
        txtIngLCDPrdCost->setText(vb::numberText(costs->periodic));
        txtLCDPptCost->setText(vb::numberText(costs->perpetual));
    }
    // These are the costs of the whole recipe, while the three boxes above hold the cost of one
    // use unit. RecalculatePricing reads txtPurUnitCost as its actual cost, so the Pricing tab
    // works from the last cost whichever method is chosen.
    txtPurUnitCost->setText(vb::numberText(totals.lastCost));
    txtPurUnitCostPrd->setText(vb::numberText(totals.periodic));
    txtPurUnitCostPpt->setText(vb::numberText(totals.perpetual));
    txtTtlWgt->setText(vb::numberText(totals.weight));
    txtRTtlWgt->setText(vb::numberText(lcdPerBatch(measure, totals.weight, yield)));
    txtTtlVol->setText(vb::numberText(totals.volume));
    txtRTtlVol->setText(vb::numberText(lcdPerBatch(measure, totals.volume, yield)));
    txtRTtlUnit->setText(txtRecipeUseConvert->text());

    // The chosen method affects only the cost shown in the panels; the item has received the costs
    // of all three methods above.
    const double cost = recipeCost(totals, cboRecipeCostMethod->listIndex());
    if (type == 3 || type == 4)
        showBatchCosts(cost, totals, lcdPerUseUnit, yield);
    else if (type == 2)
        showMenuItemCosts(cost);
    // The sum leaves out a line whose extension overflowed: it is no total, and none is shown.
    if (totals.overflow)
        for (int index : {1, 2, 3, 4, 6})
            fraRecipeBatch(index)->setText(QStringLiteral("Overflow "));
}

// Panel 1 gets the cost of the batch, panel 2 the cost of one use unit. A use cost that cannot be
// worked out shows as dashes. For a measure type other than W, V or U, panel 2 stays blank as
// showPanelsByType left it.
void frmItemRecipe::showBatchCosts(double cost, const RecipeTotals& totals, double lcdPerUseUnit,
                                   double yield)
{
    fraRecipeBatch(1)->setText(moneyText(cost));
    lblRecipeBatch(6)->setText(vb::Trim(txtRecipeUseUnit->text()) + QStringLiteral(" Cost"));
    const QString measure = txtUseMeasureType->text();
    const QString none = QStringLiteral("-- ");
    if (measure == u"W" || measure == u"V") {
        const std::optional<double> useCost =
            batchUseCost(cost, measure == u"W" ? totals.weight : totals.volume, lcdPerUseUnit, yield);
        fraRecipeBatch(2)->setText(useCost ? moneyText(*useCost) : none);
    } else if (measure == u"U") {
        txtRecipeUseConvert->setVisible(true);
        // The servings are read from the item's record; null, 0 or less gives dashes instead of a
        // division. A cost of 24 with 12 servings shows 2 for each.
        const Value stored = itemValue(u"Recipe Servings");
        const double servings = stored.isNull() ? 0 : vb::Val(stored.toText());
        fraRecipeBatch(2)->setText(servings > 0 ? moneyText(cost / servings) : none);
    }
}

// With a price of 10 and a cost of 3, panel 6 shows 7 and panel 4 shows 30.00%. Without a price
// above 0 the percent shows as dashes, and the warning is weighed with a cost percent of 0 and the
// price itself.
void frmItemRecipe::showMenuItemCosts(double cost)
{
    fraRecipeMenuGroup->setVisible(true);
    fraRecipeBatch(3)->setText(moneyText(cost));
    const double price = numericValue(txtRecipePrice);
    fraRecipeBatch(6)->setText(moneyText(price - cost));
    double costPercent = 0;
    if (price > 0) {
        costPercent = cost / price * 100;
        // The % in the format multiplies by 100 itself, so it is given the fraction 0.3, while
        // costPercent holds 30 to match the limits entered on the Pricing tab.
        fraRecipeBatch(4)->setText(vb::Format(Value(cost / price), u"0.00%") + u' ');
    } else {
        fraRecipeBatch(4)->setText(QStringLiteral("-- "));
    }
    // The warning weighs the cost percent against the Pricing tab's limits, which a menu item not
    // priced yet gets as that tab gives them: a maximum of 0 would call every cost too high.
    putCostPercentDefaults();
    QLabel* warning = fraRecipeBatch(5);
    switch (menuCostWarning(numericValue(txtPricingMin), numericValue(txtPricingMax), costPercent, price)) {
    case CostWarning::Low:
        setBackColour(warning, yellow);
        warning->setText(QStringLiteral("LOW COST!"));
        break;
    case CostWarning::High:
        setBackColour(warning, red);
        warning->setText(QStringLiteral("HIGH COST!"));
        break;
    case CostWarning::Normal:
        setBackColour(warning, buttonFace());
        warning->setText(QStringLiteral("--"));
        break;
    // The panel keeps the colour and text it already has.
    case CostWarning::Unchanged:
        break;
    }
}

// Collects the entries, lets CalculatePricing do the arithmetic and spreads the result over the
// labels; it writes nothing into the item's fields. The actual cost is the one RecalculateRecipe
// last put into txtPurUnitCost, so that must be up to date first.
void frmItemRecipe::RecalculatePricing()
{
    if (!hasCurrentItem())
        return;
    // Text that is no number (an empty field) counts as 0.
    auto strictNumber = [](const QString& text) { return vb::parseNumber(text).value_or(0); };
    const PricingInput input{.itemType = itemType(),
                             .saleUnit = txtPricingSaleUnit->text(),
                             .actualCost = strictNumber(txtPurUnitCost->text()),
                             .price = strictNumber(txtPricingSalePrice->unformattedText()),
                             .target = numericValue(txtPricingTarget),
                             .minimum = numericValue(txtPricingMin),
                             .maximum = numericValue(txtPricingMax)};
    const PricingFigures figures = CalculatePricing(input, shell::session().formats.strMoneyFormat);
    lblPricing(0)->setText(figures.unitCaption);
    fraPricingSalePrice->setVisible(figures.priceShown);
    txtPricingSalePrice->setVisible(figures.priceShown);
    lblPricing(1)->setText(figures.priceCaption);
    lblPricing(4)->setText(figures.costHeading);
    lblPricing(6)->setText(figures.priceHeading);
    lblPricing(12)->setText(figures.actualPercent);
    lblPricing(14)->setText(figures.actualCost);
    lblPricing(16)->setText(figures.actualPrice);
    for (const auto& [row, planned] : std::initializer_list<std::pair<int, const PricingRow*>>{
             {2, &figures.target}, {3, &figures.minimum}, {4, &figures.maximum}}) {
        // The label indexes are built from the row: 23 to 27 for the target, 33 to 37 for the
        // minimum, 43 to 47 for the maximum. The minimum's cost, for example, is lblPricing(34).
        lblPricing(row * 10 + 3)->setText(planned->percentDifference);
        lblPricing(row * 10 + 4)->setText(planned->cost);
        lblPricing(row * 10 + 5)->setText(planned->costDifference);
        lblPricing(row * 10 + 6)->setText(planned->price);
        lblPricing(row * 10 + 7)->setText(planned->priceDifference);
    }
    // Here the colour goes on the text, not the background, and the advice becomes the title of
    // the surrounding group.
    auto warn = [this](const QColor& colour, const QString& caption, const QString& advice) {
        QPalette palette = lblPricingWarning->palette();
        palette.setColor(QPalette::WindowText, colour);
        lblPricingWarning->setPalette(palette);
        lblPricingWarning->setText(caption);
        fraPricingWarning->setTitle(advice);
    };
    switch (figures.warning) {
    case PricingWarning::Low:
        warn(yellow, QStringLiteral("LOW COST WARNING"),
             QStringLiteral("Lower the sale price or increase portions to the target levels."));
        break;
    case PricingWarning::High:
        warn(red, QStringLiteral("HIGH COST WARNING"),
             QStringLiteral("Raise the sale price or decrease portions to the target levels."));
        break;
    case PricingWarning::Cleared:
        lblPricingWarning->clear();
        fraPricingWarning->setTitle(QString());
        break;
    case PricingWarning::Unchanged:
        break;
    }
}

// Needs a current item, because its number is joined into the SQL; VSIndexRecipe_Click checks for
// one before calling.
void frmItemRecipe::LoadRecipeClasses()
{
    datRecipeClasses->setRecordSource(
        QStringLiteral("SELECT * FROM [RecipeAdditionalClassesQuery] WHERE [Item Number] = ") +
        itemNumberText() + QStringLiteral(" ORDER BY [Description]"));
    datRecipeClasses->refresh();
    ui::letPendingEventsRun();
}

// Brings the chosen tab up to date as it is opened. The Recipe and Pricing tabs each have their
// own sale price box, and this handler carries the price from one to the other.
void frmItemRecipe::VSIndexRecipe_Click()
{
    ClearFieldHelp();
    // The tab's topic, for F1 anywhere in the window as for the Help button.
    if (const int tab = VSIndexRecipe->currentTab(); tab >= 0 && tab < std::ssize(tabHelpContexts)) {
        // Set before the check for a current item, so the help topic follows the tab even when
        // there is no item.
        ui::setHelpContextId(this, tabHelpContexts[std::size_t(tab)]);
        ui::setHelpContextId(VSIndexRecipe, tabHelpContexts[std::size_t(tab)]);
    }
    if (!hasCurrentItem())
        return;
    switch (VSIndexRecipe->currentTab()) {
    case RecipeTab:
        LoadRecipeLines();
        RecalculateRecipe();
        // A price changed on the Pricing tab is taken over here. The recalculation above still
        // used the old price, so the profit, percent and warning are worked out a second time.
        if (datToolBarItem->dataChanged(txtPricingSalePrice)) {
            txtRecipePrice->setText(txtPricingSalePrice->unformattedText());
            RecalculateRecipe();
        }
        break;
    case PricingTab:
        // The Recipe tab's price must be copied first, as RecalculatePricing reads only the
        // Pricing tab's box.
        txtPricingSalePrice->setText(txtRecipePrice->unformattedText());
        RecalculatePricing();
        break;
    case PreparationTab:
        break;
    case PosLinksTab:
        LoadRecipeClasses();
        break;
    default:
        break;
    }
}

} // namespace vesk::recipes

namespace vesk::recipes {

// Remembers the cost method in the entry settings and recosts the recipe with it. The stored
// method is compared first, so selecting the one already stored changes nothing and shows no
// notice.
void frmItemRecipe::cboRecipeCostMethod_Click()
{
    const int method = cboRecipeCostMethod->listIndex();
    db::Recordset& settings = shell::session().rsEntrySettings;
    const QString criterion = QStringLiteral("[Source] Like '26.cboRecipeCostMethod'");
    settings.findFirst(criterion);
    if (settings.noMatch()) {
        // A company without the row chooses Last Cost until the user picks a method.
        settings.addNew();
        settings.setValue(u"Source", Value(QStringLiteral("26.cboRecipeCostMethod")));
        settings.setValue(u"Pick List Sort", Value(qint16(0)));
        settings.update();
        // Sought again so that the new row is the current one when its value is read below.
        settings.findFirst(criterion);
    }
    const Value stored = settings.value(u"Pick List Sort");
    const int storedMethod = stored.isNull() ? 0 : stored.toInteger();
    if (storedMethod == method)
        return;
    if (method == 1 || method == 2) {
        if (ui::msgBox(
                QStringLiteral("Note:  Ingredients' weighted average costs are zero until they have posted "
                               "activity (received, etc.)."),
                ui::Buttons::OKCancel, ui::Icon::Information,
                QStringLiteral("Weighted Average Methods Zero Costs Notice")) == ui::Answer::Cancel) {
            // Nothing has been stored yet, so putting the box back is enough to undo the choice. A
            // click raised by this would end at the comparison above, because the box then matches
            // the stored method.
            cboRecipeCostMethod->setListIndex(storedMethod);
            return;
        }
    }
    // The recordset belongs to the session and is shared, so the row is found again before it is
    // edited, in case it moved while the notice was open.
    settings.findFirst(criterion);
    settings.edit();
    settings.setValue(u"Pick List Sort", Value(qint16(method)));
    settings.update();
    if (!hasCurrentItem())
        return;
    // The lines' Temp Cost must be rewritten for the new method before the totals are taken.
    LoadRecipeLines();
    RecalculateRecipe();
}

// Stores what is pending, has CostRecipe cost the recipe in the database, then loads and
// recalculates it for display. Problems found on the way are gathered and told in one message at
// the end.
void frmItemRecipe::cmdRecost_Click()
{
    if (!hasCurrentItem())
        return;
    // Held in an optional so that it can be ended before the message box opens, not only when the
    // function returns.
    std::optional<ui::Hourglass> hourglass(std::in_place);
    // Each step is taken whatever became of the one before.
    auto step = [](auto&& action) {
        try {
            action();
        } catch (const RuntimeError&) {
        }
    };
    step([this] {
        // CostRecipe works on the database, so the item's open entries, and after them the grid's
        // edited line, have to be stored before it runs.
        if (datToolBarItem->anyDataChanged() || datToolBarItem->recordset().editMode() != db::EditMode::None)
            datToolBarItem->storeRecord();
    });
    step([this] { grdRecipe->saveRow(); });
    std::vector<RecipeCostingProblem> problems;
    step([this, &problems] {
        QString visited;
        problems =
            CostRecipe(shell::session().dbCompany, itemValue(u"Record Number").toLong(), visited).problems;
    });
    // Reads the lines again after the costing and resets their Temp Cost, so that the
    // recalculation after it does not work from the costs loaded earlier.
    step([this] { LoadRecipeLines(); });
    step([this] { RecalculateRecipe(); });
    if (problems.empty())
        return;
    hourglass.reset();
    ui::beep();
    ui::msgBox(QStringLiteral("These recipes could not be costed as they should:\n\n") +
                   describeRecipeCostingProblems(shell::session().dbCompany, problems).join(u'\n'),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Recipe Costing Problems"));
}

} // namespace vesk::recipes
