// The recipe window's ingredient lines: adding a chosen ingredient, the grid's cost and portion edits,
// its line caption and help, the portion parser and scaling.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/PickListSortCombo.h"
#include "items/core/ReportClasses.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "recipes/core/LineNumbers.h"
#include "recipes/core/PortionText.h"
#include "recipes/core/RecipeRecalculation.h"
#include "recipes/frmItemRecipe.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

// Zero-based positions in grdRecipe. They agree with the helpKeys table in showColumnHelp, where
// entry 1 is the ingredient number, 2 the cost and 5 the portion, so moving a grid column means
// changing both places.
constexpr int itemNumberColumn = 1;
constexpr int costColumn = 2;
constexpr int portionColumn = 5;
// Longest portion text ParsePortionText stores in Quantity Description: a text of 25 characters
// keeps its first 20.
constexpr qsizetype portionWidth = 20;

// A null field reads as empty text, so comparisons such as the one with status "2" simply fail on
// null instead of needing a check of their own.
QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// Turns the measure letter into the word used in the mismatch warning. Any other letter, and the
// empty text of a null field, gives an empty word.
QString measureWord(const QString& letter)
{
    if (letter == u"W")
        return QStringLiteral("weight");
    if (letter == u"V")
        return QStringLiteral("volume");
    if (letter == u"U")
        return QStringLiteral("units");
    return {};
}

// Keeps null apart from zero. readPortion hands the three stock settings on as optionals for that
// reason, while quantities are folded to zero by the caller with value_or(0). A value held as text
// goes through vb::Val.
std::optional<double> settingOf(const Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.isNumber() ? value.toDouble() : vb::Val(value.toText());
}

void illegalIngredient(const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Illegal Ingredient Change"));
}

} // namespace

// The mode has no flag of its own: it is read from the Cancel Add button. isHidden tells whether
// the button itself was hidden, so the answer holds even while the window around it is not on
// screen, which isVisible would not give.
bool frmItemRecipe::inAddOrInsertMode() const
{
    return !cmdRecipeCancelAdd->isHidden();
}

// Empty text stands for no usable line: no current row, too few columns, or a cell whose reading
// raises a RuntimeError. findCurrentLine turns that into false, so its callers need no error
// handling of their own.
QString frmItemRecipe::gridItemNumber() const
{
    if (grdRecipe->currentRow() < 0 || grdRecipe->columnCount() <= itemNumberColumn)
        return {};
    try {
        return grdRecipe->columnText(itemNumberColumn);
    } catch (const RuntimeError&) {
        return {};
    }
}

// With lines present but none matching the grid's row, the caption keeps its earlier text. The
// word " of" has no space after it because vb::Str, like Basic's Str, puts one before a number
// that is not negative.
void frmItemRecipe::showLineCaption()
{
    if (lngRecipeLineCount == 0)
        fraRecipeLines->setText(QStringLiteral("0 of 0"));
    else if (findCurrentLine())
        fraRecipeLines->setText(vb::Str(rsRecipeLines.value(u"Actual Line Number")) + QStringLiteral(" of") +
                                vb::Str(double(lngRecipeLineCount)));
}

// Places rsRecipeLines on the line shown in the grid's current row, matching by the ingredient's
// record number. That number identifies a line because AddIngredient refuses an ingredient the
// recipe already has. Callers read or edit the row right after a true result; on false the
// recordset's position must not be relied on, as the search may have moved it.
bool frmItemRecipe::findCurrentLine()
{
    bool number = false;
    const QString item = gridItemNumber();
    // The number is checked before it becomes part of the search criteria, so an empty or
    // non-numeric cell ends here and not in a malformed search.
    item.toLong(&number);
    if (!number || !rsRecipeLines.isOpen() || rsRecipeLines.recordCount() == 0)
        return false;
    rsRecipeLines.moveFirst();
    rsRecipeLines.findFirst(QStringLiteral("[Item Record Number] = ") + item);
    return !rsRecipeLines.noMatch();
}

// Adds the pick list's current row to the recipe. The refusals and the one question that can be
// cancelled come before the transaction, so backing out leaves the lines unwritten. strMode is
// passed back: a recipe without lines turns it to "Append" for the caller as well.
void frmItemRecipe::AddIngredient(QString& strMode)
{
    db::Recordset& chosen = fraPickListGrid->datPickList().recordset();
    if (!hasCurrentItem() || !chosen.isOpen() || chosen.bof() || chosen.eof())
        return;
    const Value ingredient = chosen.value(u"Record Number");
    if (ingredient.toLong() == itemValue(u"Record Number").toLong()) {
        illegalIngredient(
            QStringLiteral("Recipes can't be their own ingredient.  Select another ingredient."));
        return;
    }
    // The open lines may belong to another query than the current item's. Without this check the
    // duplicate search and the new line numbers would be worked out from those lines.
    if (!rsRecipeLines.isOpen() || rsRecipeLines.name() != recipeLinesSql())
        openRecipeLines();
    if (rsRecipeLines.recordCount() > 0) {
        rsRecipeLines.moveFirst();
        rsRecipeLines.findFirst(QStringLiteral("[Item Record Number] = ") + ingredient.toText());
        if (!rsRecipeLines.noMatch()) {
            illegalIngredient(
                QStringLiteral("Your selection is already an ingredient.  Select another ingredient."));
            return;
        }
    }
    // This notice and the inactive one below only inform; the adding goes on after OK.
    if (items::isOfOtherReportClass(textOf(itemValue(u"Report Class")),
                                    textOf(chosen.value(u"Report Class")))) {
        ui::beep();
        ui::msgBox(QStringLiteral(
                       "Note:  The ingredient is not in the same report class as the recipe and it normally "
                       "would be.  Make sure you are using the correct ingredient, especially if items with "
                       "the same name are in different report classes."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Mismatched Report Class Notice"));
    }
    if (textOf(chosen.value(u"Activity Status")) == u"2") {
        ui::beep();
        ui::msgBox(QStringLiteral(
                       "Note:  The activity status of the ingredient is 'Inactive' which means that it is an "
                       "old ingredient that is not normally used now.  If you are selecting the correct "
                       "ingredient, be sure to change it to 'Active'."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Inactive Ingredient Notice"));
    }
    lngRecipeLineCount = qint32(rsRecipeLines.recordCount());
    // Inserting needs a line to go before, so the first line of a recipe is appended whatever mode
    // was asked for.
    if (lngRecipeLineCount == 0)
        strMode = QStringLiteral("Append");
    const bool append = strMode == u"Append";

    // Where the line goes: among the line numbers in order, before the grid's line when inserting.
    std::vector<qint32> numbers;
    // Index into numbers of the line to insert before, with -1 for not found. With lines numbered
    // 4, 8 and 12 and the grid on the second, one number has been collected when the match comes,
    // so before is 1.
    int before = -1;
    const QString chosenLine = gridItemNumber();
    for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext()) {
        if (!append && textOf(rsRecipeLines.value(u"Item Record Number")) == chosenLine)
            before = int(numbers.size());
        numbers.push_back(rsRecipeLines.value(u"Line Number").toLong());
    }
    // When the grid's line is not among the lines, the new one goes before the first.
    if (!append && before < 0)
        before = 0;
    const NewLineNumber lineNumber = newLineNumber(numbers, append ? -1 : before);

    const int recipeType = itemType();
    const QString recipeMeasure = textOf(itemValue(u"Use Measure WVU Type"));
    const QString ingredientMeasure = textOf(chosen.value(u"Use Measure WVU Type"));
    // Types 3 and 4 are the batch recipes the warning speaks of. A null measure compares as empty
    // text, so it counts as different from a recipe measured by weight.
    if ((recipeType == 3 || recipeType == 4) && ingredientMeasure != recipeMeasure) {
        ui::beep();
        if (ui::msgBox(QStringLiteral("Your selection is used by ") + measureWord(ingredientMeasure) +
                           QStringLiteral(" but this batch recipe is used by ") + measureWord(recipeMeasure) +
                           QStringLiteral(
                               ".  If you use this ingredient as is, the batch's total cost will be correct "
                               "but not the cost per ") +
                           textOf(itemValue(u"Use Unit")) + u'.',
                       ui::Buttons::OKCancel, ui::Icon::Exclamation,
                       QStringLiteral("Mismatched Ingredient - Batch Recipe Use Units Warning")) ==
            ui::Answer::Cancel)
            return;
    }

    db::Database& company = shell::session().dbCompany;
    {
        // The respacing and the new line are committed together, after the last update, so the
        // lines are not left respaced without the line that called for it.
        db::Transaction transaction(company);
        if (lineNumber.renumberFirst) {
            // No whole number is left before the chosen line: the lines are spaced out again first, through
            // numbers no line has, so that no two lines share one at any moment.
            qint32 place = 0;
            for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext()) {
                rsRecipeLines.edit();
                // Three lines become -1, -2 and -3 here; the second pass then gives them 1, 2 and
                // 3 times lineNumberStep.
                rsRecipeLines.setValue(u"Line Number", Value(qint32(-(++place))));
                rsRecipeLines.update();
            }
            place = 0;
            for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext()) {
                rsRecipeLines.edit();
                rsRecipeLines.setValue(u"Line Number", Value(qint32(++place * lineNumberStep)));
                rsRecipeLines.update();
            }
        }
        rsRecipeLines.addNew();
        rsRecipeLines.setValue(u"List Number", itemValue(u"Record Number"));
        // The number was worked out before any respacing, so when renumberFirst is set
        // newLineNumber must already have given one that fits the respaced lines.
        rsRecipeLines.setValue(u"Line Number", Value(lineNumber.number));
        rsRecipeLines.setValue(u"Item Record Number", ingredient);
        rsRecipeLines.setValue(u"Item Name", chosen.value(u"Item Name"));
        // A new line has no portion yet: its quantities and extension start at zero until a
        // portion is typed and ParsePortionText stores its quantities.
        for (QStringView field : {u"Weight LCD Quantity", u"Volume LCD Quantity", u"Unit LCD Quantity"})
            rsRecipeLines.setValue(field, Value(0.0));
        rsRecipeLines.setValue(u"Extension", Value(QStringLiteral("0")));
        // The ingredient's own row gives its cost on the chosen basis.
        static const QStringView costFields[] = {u"Ing LCD Cost", u"Ing LCD Prd Cost", u"Ing LCD Ppt Cost"};
        // The list position of the cost method picks the field: 0, 1 or 2 in the order of
        // costFields. With no method chosen the index is -1 and Temp Cost is left unset.
        const int method = cboRecipeCostMethod->listIndex();
        if (method >= 0 && method <= 2)
            rsRecipeLines.setValue(u"Temp Cost", Value(tempCostText(chosen.value(costFields[method]))));
        rsRecipeLines.update();
        transaction.commit();
    }
    openRecipeLines();
    // The row is noted before the recalculation so that the grid can return to the same position
    // after an insert. After an append the grid goes to the last line instead.
    const int shownRow = grdRecipe->currentRow();
    RecalculateRecipe();
    if (!append && shownRow >= 0 && shownRow < grdRecipe->recordset().recordCount()) {
        grdRecipe->setCurrentRow(shownRow);
    } else if (append) {
        datRecipe->recordset().moveLast();
        grdRecipe->followRecordset();
    }
    showLineCaption();
}

// Carries an accepted cost or portion edit from the grid to rsRecipeLines, which is what these
// methods edit. The typed text is taken before saveRow, then a portion goes to ParsePortionText,
// which recalculates itself, and a cost is written to Temp Cost and recalculated here.
void frmItemRecipe::grdRecipe_AfterColUpdate(int ColIndex)
{
    if (ColIndex != costColumn && ColIndex != portionColumn)
        return;
    const QString typed = grdRecipe->columnText(ColIndex);
    grdRecipe->saveRow();
    if (ColIndex == portionColumn) {
        ParsePortionText(typed);
        return;
    }
    if (!findCurrentLine())
        return;
    rsRecipeLines.edit();
    rsRecipeLines.setValue(u"Temp Cost", Value(typed));
    rsRecipeLines.update();
    RecalculateRecipe();
}

void frmItemRecipe::showColumnHelp(int column)
{
    static const char* helpKeys[] = {"cellIngName", "cellIngNumber",  "cellIngCost",     "cellIngUnit",
                                     "cellIngType", "cellIngPortion", "cellIngExtension"};
    // A column outside the table, such as -1 when the grid has no current cell, leaves the help as
    // it is.
    if (column >= 0 && column < 7)
        ShowFieldHelp(QString::fromLatin1(helpKeys[column]));
}

// Turns the pick list to units of measure. The context set here is also what findBoxField reads,
// so the find box then searches by [Unit Name].
void frmItemRecipe::portionColumnEntered()
{
    shell::Session& s = shell::session();
    s.strPickListContext = QStringLiteral("grdRecipeMeasure");
    selectCurrentSettingSort({QStringLiteral("Unit Name")});
}

void frmItemRecipe::grdRecipe_GotFocus()
{
    // Focus events that arrive while the lines are being refreshed are not the user's moves, so
    // they must not change the help or the pick list's context.
    if (m_refreshingLines)
        return;
    const int column = grdRecipe->currentColumn();
    showColumnHelp(column);
    if (column == portionColumn)
        portionColumnEntered();
}

void frmItemRecipe::grdRecipe_RowColChange()
{
    if (m_refreshingLines || !hasCurrentItem())
        return;
    showLineCaption();
    const int column = grdRecipe->currentColumn();
    showColumnHelp(column);
    // The name and number columns switch the pick list to items only while a line is being added
    // or inserted; otherwise it keeps its context. The context "cmdRecipeAdd" makes the find box
    // search by the item field of the chosen sort.
    if ((column == 0 || column == 1) && inAddOrInsertMode()) {
        shell::session().strPickListContext = QStringLiteral("cmdRecipeAdd");
        finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe,
                                       QStringLiteral("txtNameName"));
    } else if (column == portionColumn) {
        portionColumnEntered();
    }
}

// Reads the ingredient's measures from the current row of rsRecipeLines, so findCurrentLine must
// have succeeded just before. A missing use conversion becomes 0, while missing stock settings
// stay empty so that the parser can tell them from zero.
PortionParse frmItemRecipe::readPortion(const QString& portionText)
{
    PortionContext context;
    context.ingredientMeasure = textOf(rsRecipeLines.value(u"Use Measure WVU Type"));
    context.ingredientLcdPerUse = settingOf(rsRecipeLines.value(u"Ing LCD-2-Use Conv")).value_or(0);
    context.ingredientUseAbbreviation = textOf(rsRecipeLines.value(u"Ing Use Abbr"));
    context.weightSettings = settingOf(rsRecipeLines.value(u"Wgt LCD To Stk Conv"));
    context.volumeSettings = settingOf(rsRecipeLines.value(u"Vol LCD To Stk Conv"));
    context.unitSettings = settingOf(rsRecipeLines.value(u"Unit LCD To Stk Conv"));
    context.recipeType = itemType();
    context.recipeMeasure = textOf(itemValue(u"Use Measure WVU Type"));
    return ParsePortion(portionText, readMeasures(rsUseUnits), context);
}

// Names the ingredient's use unit from the current row of rsRecipeLines, so it too relies on the
// row findCurrentLine found.
void frmItemRecipe::tellPortionProblem(const PortionParse& parse)
{
    ui::beep();
    ui::msgBox(portionMessage(parse, textOf(rsRecipeLines.value(u"Ing Use Abbr"))), ui::Buttons::OK,
               ui::Icon::Exclamation, QStringLiteral("Ingredient Portion Creation Error"));
}

// Runs before the cell's value is taken, and setting cancel holds the edit back. The work of
// storing an accepted value is left to grdRecipe_AfterColUpdate.
void frmItemRecipe::grdRecipe_BeforeColUpdate(int ColIndex, const Value&, bool& cancel)
{
    // The line is costed at its cost cell's leading number: a cost that is no plain number ("1,5",
    // "$2.50") would cost it at another figure (1, 0). Such a cost stays in the cell, refused in words;
    // an emptied cell costs nothing.
    if (ColIndex == costColumn) {
        const QString cost = grdRecipe->columnValue(costColumn).toText();
        if (!cost.trimmed().isEmpty() && !ui::isFigure(ui::FigureKind::SignedNumber, cost))
            ui::refuseCellFigure(*grdRecipe, costColumn, ui::figureName(ui::FigureKind::SignedNumber),
                                 cancel);
        return;
    }
    if (ColIndex != portionColumn || !findCurrentLine())
        return;
    // A portion with a number that cannot be read whole or a word that names no measure is not stored
    // (it would cost the line at another quantity than it reads, or at nothing): the cell keeps the
    // typing for the user to mend, or Esc gives it back.
    const PortionParse parse = readPortion(grdRecipe->columnText(portionColumn));
    // A portion that has a finding but is not refused passes silently here, since ParsePortionText
    // tells it when storing the line. Telling it in both places would show the message twice.
    if (parse.empty || !parse.refused())
        return;
    tellPortionProblem(parse);
    cancel = true;
    grdRecipe->keepTypedText();
}

// Reads the portion again, now to store it. The line gets its wording and its three quantities in
// one update, so the text shown and the amounts costed stay in step.
void frmItemRecipe::ParsePortionText(const QString& portionText)
{
    if (!findCurrentLine())
        return;
    const PortionParse parse = readPortion(portionText);
    if (parse.empty)
        return;
    if (parse.code != 0)
        tellPortionProblem(parse);
    if (parse.refused())
        return;
    // Any other finding is stored with the line: the user corrects it by editing the portion again.
    // Its portion text is the one costed (after an assumed use unit, that unit's).
    rsRecipeLines.edit();
    rsRecipeLines.setValue(u"Quantity Description", Value(vb::Left(parse.text, portionWidth)));
    rsRecipeLines.setValue(u"Weight LCD Quantity", Value(parse.quantities.weight));
    rsRecipeLines.setValue(u"Volume LCD Quantity", Value(parse.quantities.volume));
    rsRecipeLines.setValue(u"Unit LCD Quantity", Value(parse.quantities.units));
    rsRecipeLines.update();
    // Noted before the recalculation so the user stays on the edited row, provided the grid still
    // has that many rows.
    const int row = grdRecipe->currentRow();
    RecalculateRecipe();
    if (row >= 0 && row < grdRecipe->recordset().recordCount())
        grdRecipe->setCurrentRow(row);
}

void frmItemRecipe::ScaleRecipeLines(const QString& varDirection, double varFactor)
{
    const double factor = varDirection == u"Bigger" ? varFactor : 1 / varFactor;
    const Measures measures = readMeasures(rsUseUnits);
    if (!rsRecipeLines.isOpen() || rsRecipeLines.name() != recipeLinesSql())
        openRecipeLines();
    {
        // One transaction covers the whole recipe, so its lines are committed at the new scale
        // together and not some at the old one.
        db::Transaction transaction(shell::session().dbCompany);
        for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext()) {
            const PortionQuantities quantities{
                settingOf(rsRecipeLines.value(u"Weight LCD Quantity")).value_or(0),
                settingOf(rsRecipeLines.value(u"Volume LCD Quantity")).value_or(0),
                settingOf(rsRecipeLines.value(u"Unit LCD Quantity")).value_or(0)};
            const ScaledPortion scaled =
                ScalePortion(textOf(rsRecipeLines.value(u"Quantity Description")), quantities, factor,
                             textOf(rsRecipeLines.value(u"Use Measure WVU Type")), measures);
            // A line that ScalePortion reports as unchanged is left unwritten, keeping its own
            // wording and quantities.
            if (scaled.unchanged)
                continue;
            rsRecipeLines.edit();
            rsRecipeLines.setValue(u"Quantity Description", Value(scaled.text));
            rsRecipeLines.setValue(u"Weight LCD Quantity", Value(scaled.quantities.weight));
            rsRecipeLines.setValue(u"Volume LCD Quantity", Value(scaled.quantities.volume));
            rsRecipeLines.setValue(u"Unit LCD Quantity", Value(scaled.quantities.units));
            rsRecipeLines.update();
        }
        transaction.commit();
    }
    // One recalculation after the commit serves all the scaled lines.
    RecalculateRecipe();
}

} // namespace vesk::recipes
