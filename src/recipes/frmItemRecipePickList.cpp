// The recipe window's pick list: rebuilt for the field or command it serves when its sort is chosen,
// and what a choice in it does.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderRoom.h"
#include "finders/FinderWindow.h"
#include "finders/ItemPickList.h"
#include "finders/PickListColumns.h"
#include "finders/PickListSortCombo.h"
#include "items/TypedNames.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "recipes/core/RecipeWindowGeometry.h"
#include "recipes/frmItemRecipe.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

const QString itemNameContext = QStringLiteral("txtNameName");
// The [Source] key under which the three unit boxes and the use unit box store their sort, so one
// settings row takes the choice made for each of them.
const QString unitSortSource = QStringLiteral("25.txtRecipeProductBatch");
// Compared with the text of cmdRecipeCancelAdd to tell add mode from insert mode, so it has to
// match the button's caption exactly, ampersand included.
const QString addModeCaption = QStringLiteral("Cancel &Add Mode");

// Whether the pick list's rows are items (the item list), rather than units, measures, register types
// or classes.
bool showsItems(const db::Recordset& rows)
{
    return rows.hasField(u"Record Number") && rows.hasField(u"Item Name");
}

// True only when the whole text reads as a whole number: "1204" passes, while "12a" and an empty
// text do not, and cboPickListSort_Click then builds no criterion from it.
bool isItemNumber(const QString& text)
{
    bool number = false;
    text.toLong(&number);
    return number;
}

bool isUnitContext(const QString& context)
{
    return context == u"txtRecipeProductBatch" || context == u"txtRecipeBatch" ||
           context == u"txtPricingSaleUnit";
}

void addColumn(finders::FinderPanel& panel, qint16 number, const char* caption, const Value& width,
               const char* align, const char* field)
{
    finders::AddPickListColumn(panel, number, Value(QString::fromLatin1(caption)), width,
                               Value(QString::fromLatin1(align)), Value(QString::fromLatin1(field)));
}

} // namespace

// The context is stored before the combo is filled, because cboPickListSort_Click reads it to
// decide which list to build. Clearing blnPickListOnly makes the next buildItemPickList pass
// skipDataControl as false.
void frmItemRecipe::txtNameName_GotFocus()
{
    shell::Session& s = shell::session();
    s.strPickListContext = itemNameContext;
    blnPickListOnly = false;
    cmdRecipeCancelAdd->hide();
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
    ShowFieldHelp(QStringLiteral("txtNameName"));
}

// Serves several unit boxes through one handler: the box's object name becomes the context, which
// cboPickListSort_Click can turn back into the box with findChild. ShowFieldHelp has to run before
// selectCurrentSettingSort, which reads the settings row the help leaves current.
void frmItemRecipe::unitField_GotFocus(ui::TextBox* field)
{
    shell::session().strPickListContext = field->objectName();
    ShowFieldHelp(field->objectName());
    // Choosing a unit ends adding ingredients, except from the Pricing tab.
    if (field != txtPricingSaleUnit)
        cmdRecipeCancelAdd->hide();
    selectCurrentSettingSort({QStringLiteral("Unit Name")});
    if (field == txtRecipeUseUnit) {
        ui::letPendingEventsRun();
        FindUnitNameAsTyped(field);
    }
}

// The order of the two entries carries meaning: SetPosLinkPickList sorts by link at index 0 and by
// module at index 1.
void frmItemRecipe::txtPOSRegType_GotFocus()
{
    shell::session().strPickListContext = QStringLiteral("txtPOSRegType");
    ShowFieldHelp(QStringLiteral("txtPOSRegType"));
    selectCurrentSettingSort({QStringLiteral("POS Link"), QStringLiteral("POS Module")});
}

void frmItemRecipe::grdRecipeClasses_GotFocus()
{
    shell::session().strPickListContext = QStringLiteral("grdRecipeClasses");
    ShowFieldHelp(QStringLiteral("grdRecipeClasses"));
    fillSortCombo({QStringLiteral("Recipe Class")}, QStringLiteral("25.grdRecipeClasses"));
}

// Looks the sort up by key and moves the shared entry settings in doing so, which a caller relying
// on their current row has to expect. A missing row, a null and an empty value each give 0, the
// first entry.
int frmItemRecipe::rememberedSort(const QString& source)
{
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] = '") + source + u'\'');
    if (settings.noMatch())
        return 0;
    const Value sort = settings.value(u"Pick List Sort");
    return sort.isNull() || sort.isEmpty() ? 0 : sort.toInteger();
}

void frmItemRecipe::fillSortCombo(const QStringList& entries, const QString& source)
{
    const int sort = rememberedSort(source);
    ui::ComboBox& combo = fraPickListGrid->cboPickListSort();
    combo.clear();
    combo.addItems(entries);
    combo.setListIndex(sort);
}

void frmItemRecipe::buildItemPickList()
{
    // The flag is copied and cleared before the list is built, so one setting of it serves a
    // single build, even if that build throws or leads to another call.
    const bool firstLoad = blnFirstPickListLoad;
    blnFirstPickListLoad = false;
    finders::SetItemPickList(*fraPickListGrid, {.window = finders::FinderWindow::ItemRecipe,
                                                .toolBarItem = datToolBarItem,
                                                .currentItem = fraItemNumber->text(),
                                                .firstLoad = firstLoad,
                                                .skipDataControl = blnPickListOnly});
}

// Unlike fillSortCombo this makes no search of its own, so it belongs straight after
// ShowFieldHelp. With a stored sort of 1 and the entries POS Link and POS Module, the combo ends
// on POS Module; without a stored value it ends on the first entry.
void frmItemRecipe::selectCurrentSettingSort(const QStringList& entries)
{
    // The field's help left its entry-settings row current; it holds the field's remembered sort.
    const db::Recordset& settings = shell::session().rsEntrySettings;
    const Value sort = settings.noMatch() ? Value() : settings.value(u"Pick List Sort");
    ui::ComboBox& combo = fraPickListGrid->cboPickListSort();
    combo.clear();
    combo.addItems(entries);
    combo.setListIndex(sort.isNull() || sort.isEmpty() ? 0 : sort.toInteger());
}

// Finishes a rebuild: it enables the list, moves it to the row that meets the criterion and stores
// the combo's index as the sort for the source.
void frmItemRecipe::rememberSort(const QString& criterion, const QString& source)
{
    EnablePickList();
    // The finder never stops the window: a position no row meets, or a sort that cannot be stored, is
    // passed over.
    try {
        finders::letFinderEventsRun();
        // An empty criterion means there is no row to move to, and the list stays where the
        // rebuild left it.
        if (!criterion.isEmpty())
            finders::locate(fraPickListGrid->datPickList(), criterion);
        db::Recordset& settings = shell::session().rsEntrySettings;
        settings.findFirst(QStringLiteral("[Source] = '") + source + u'\'');
        // The sort is stored only in a row that already exists; a source without one gets no new
        // row.
        if (!settings.noMatch()) {
            settings.edit();
            settings.setValue(u"Pick List Sort",
                              Value(qint16(fraPickListGrid->cboPickListSort().listIndex())));
            settings.update();
        }
    } catch (const RuntimeError&) {
    }
}

// Rebuilds the list for the context the session holds. For a context without a branch, such as the
// NoPickListSort that grdPickList_DblClick sets while it adds an ingredient, it only clears the
// search text and leaves rows and columns as they are.
void frmItemRecipe::cboPickListSort_Click()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.txtPickListFind().setText(QString());
    shell::Session& s = shell::session();
    // Kept as a local copy because the branches run pending events, during which another field can
    // take the focus and change the session's context.
    const QString context = s.strPickListContext;
    const int sort = pickList.cboPickListSort().listIndex();
    // The item lists pass an empty edit caption, matching cmdPickListEdit_Click, which does
    // nothing in their contexts.
    auto captions = [&pickList](const QString& sortLabel, const QString& editButton) {
        pickList.lblPickListSort().setText(sortLabel);
        pickList.setEditCaption(editButton);
    };

    if (context == itemNameContext) {
        ShowFieldHelp(QStringLiteral("cboPickListSortName"));
        db::Recordset& settings = s.rsEntrySettings;
        // The settings should now stand on the row for this sort, so the stored sort is compared
        // with the one chosen. With 0 stored and 2 chosen, blnPickListOnly is cleared and the
        // build does not skip the data control; with equal sorts the flag stays as it was.
        if (!settings.noMatch() && !settings.bof() && !settings.eof()) {
            const Value remembered = settings.value(u"Pick List Sort");
            if (remembered.isNull() || remembered.toLong() != sort)
                blnPickListOnly = false;
        }
        captions(QStringLiteral("Item S&ort"), QString());
        buildItemPickList();
        if (!tag().isEmpty()) {
            // Another window opened this one on an item: the hand-over ends here.
            setTag(QString());
            returnToItem(lblCallingItem->text());
        }
        // Read after the hand-over, which may have changed the item. A text of 1204 gives [Record
        // Number] = 1204, while a text that is no number gives an empty criterion and the list is
        // not moved.
        const QString position = fraItemNumber->text();
        rememberSort(isItemNumber(position) ? QStringLiteral("[Record Number] = ") + position : QString(),
                     QStringLiteral("25.cboPickListSortName"));
    } else if (context == u"cmdRecipeFind") {
        captions(QStringLiteral("Item S&ort"), QString());
        SetIngredientPickList();
        // This branch stores no sort, so it enables the list itself instead of leaving that to
        // rememberSort.
        EnablePickList();
    } else if (context == u"cmdRecipeAdd" || context == u"cmdRecipeInsert") {
        captions(QStringLiteral("Ingredient S&ort"), QString());
        ui::letPendingEventsRun();
        buildItemPickList();
        ui::letPendingEventsRun();
    } else if (isUnitContext(context)) {
        captions(QStringLiteral("Unit Names"), QStringLiteral("&Edit Unit Names"));
        finders::bindToCompany(pickList.datPickList(),
                               QStringLiteral("SELECT * FROM [Unit Names] ORDER BY [Unit Name]"));
        addColumn(pickList, 1, "Unit Name", Value(qint16(10)), "L", "Unit Name");
        pickList.lblPickListFind().setText(QStringLiteral("Unit Name &Finder"));
        // The context is the object name of the box that took the focus. If no such box is found,
        // an empty text goes into the criterion.
        const auto* field = findChild<ui::TextBox*>(context);
        rememberSort(QStringLiteral("[Unit Name] Like ") +
                         finders::QuoteSQLLike(field ? field->text() : QString()),
                     unitSortSource);
    } else if (context == u"txtRecipeUseUnit" || context == u"grdRecipeMeasure") {
        // Choosing a measure never adds an ingredient.
        cmdRecipeCancelAdd->hide();
        captions(QStringLiteral("Measure Names"), QStringLiteral("&Edit Measures"));
        finders::bindToCompany(pickList.datPickList(),
                               QStringLiteral("SELECT * FROM [Use Units] ORDER BY [Unit Name]"));
        addColumn(pickList, 1, "Measure Name", Value(qint16(10)), "L", "Unit Name");
        addColumn(pickList, 2, "Abbrev.", Value(qint16(8)), "L", "Unit Abbr");
        addColumn(pickList, 3, "Type", Value(qint16(5)), "C", "Measure Type");
        addColumn(pickList, 4, "LCD Conv.", Value(qint16(20)), "L", "LCD Conversion");
        addColumn(pickList, 5, "LCD Conv.", Value(qint16(0)), "L", "LCD Conversion Desc");
        addColumn(pickList, 6, "LCD Conv.", Value(qint16(0)), "L", "LCD Unit Abbr");
        pickList.lblPickListFind().setText(QStringLiteral("Measure Name &Finder"));
        // The criterion is built from an empty text even for txtRecipeUseUnit, whose own text
        // unitField_GotFocus searches for through FindUnitNameAsTyped. That box shares its sort
        // row with the unit boxes; the grid has a separate one.
        rememberSort(QStringLiteral("[Unit Name] Like ") + finders::QuoteSQLLike(QString()),
                     context == u"txtRecipeUseUnit" ? unitSortSource : QStringLiteral("25.cellIngPortion"));
    } else if (context == u"txtPOSRegType") {
        captions(QStringLiteral("POS Type S&ort"), QStringLiteral("&Edit POS Types"));
        SetPosLinkPickList();
        rememberSort(QStringLiteral("[Register Type] Like ") + finders::QuoteSQLLike(txtPOSRegType->text()),
                     QStringLiteral("25.txtPOSRegType"));
    } else if (context == u"grdRecipeClasses") {
        captions(QStringLiteral("Product Class S&ort"), QStringLiteral("&Edit Product Classes"));
        finders::bindToCompany(pickList.datPickList(),
                               QStringLiteral("SELECT * FROM [Product Classes] ORDER BY [Description]"));
        addColumn(pickList, 1, "Product Class", Value(), "L", "Description");
        addColumn(pickList, 2, "Type", Value(qint16(10)), "L", "Category");
        addColumn(pickList, 3, "Short Name", Value(qint16(0)), "L", "Name");
        pickList.lblPickListFind().setText(QStringLiteral("Product Class &Finder"));
        rememberSort(QStringLiteral("[Name] Like ") + finders::QuoteSQLLike(QString()),
                     QStringLiteral("25.grdRecipeClasses"));
    }
}

// Lists the ingredients of the current recipe by name or by number. An index other than 0 or 1,
// such as -1 for no choice, leaves the rows, columns and line count alone and only runs pending
// events.
void frmItemRecipe::SetIngredientPickList()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    const int sort = pickList.cboPickListSort().listIndex();
    if (sort == 0 || sort == 1) {
        const QString sql =
            QStringLiteral("SELECT [Item Name], [Record Number] FROM [RecipeQuery] WHERE [List Number] = ") +
            itemNumberText() +
            (sort == 0 ? QStringLiteral(" ORDER BY [Item Name], [Line Number]")
                       : QStringLiteral(" ORDER BY [Record Number]"));
        lngRecipeLineCount =
            qint32(shell::session().dbCompany.openRecordset(sql, db::RecordsetType::Snapshot).recordCount());
        finders::bindToCompany(pickList.datPickList(), sql);
        const std::pair<const char*, const char*> name{"Item Name", "Item Name"};
        const std::pair<const char*, const char*> number{"Number", "Record Number"};
        // The sorted field comes first, and the widths follow the fields: sort 0 gives the name 30
        // and then the number 8, sort 1 the number 8 and then the name 30.
        const auto& first = sort == 0 ? name : number;
        const auto& second = sort == 0 ? number : name;
        addColumn(pickList, 1, first.first, Value(qint16(sort == 0 ? 30 : 8)), "L", first.second);
        addColumn(pickList, 2, second.first, Value(qint16(sort == 0 ? 8 : 30)), "L", second.second);
        pickList.lblPickListFind().setText(sort == 0 ? QStringLiteral("Ingredient Name &Finder")
                                                     : QStringLiteral("Ingredient Number &Finder"));
    }
    ui::letPendingEventsRun();
}

void frmItemRecipe::SetPosLinkPickList()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    const int sort = pickList.cboPickListSort().listIndex();
    if (sort != 0 && sort != 1)
        return;
    finders::bindToCompany(pickList.datPickList(),
                           sort == 0
                               ? QStringLiteral("SELECT [Register Type], [Module] FROM [POS Register Types] "
                                                "ORDER BY [Register Type], [Module]")
                               : QStringLiteral("SELECT [Register Type], [Module] FROM [POS Register Types] "
                                                "ORDER BY  [Module], [Register Type]"));
    if (sort == 0) {
        addColumn(pickList, 1, "Link", Value(qint16(6)), "L", "Register Type");
        addColumn(pickList, 2, "Module Name", Value(qint16(40)), "L", "Module");
        pickList.lblPickListFind().setText(QStringLiteral("POS Link &Finder"));
    } else {
        addColumn(pickList, 1, "Module Name", Value(qint16(40)), "L", "Module");
        addColumn(pickList, 2, "Link", Value(qint16(6)), "L", "Register Type");
        pickList.lblPickListFind().setText(QStringLiteral("POS Module &Finder"));
    }
    ui::letPendingEventsRun();
}

// Answers through blnValid whether the class on the list's current row can be added to the
// window's item: true when the query returns no row, false after a beep and a message. It compares
// [Name], the value stored as [Recipe Class], and not the description the list is sorted by.
void frmItemRecipe::CheckDuplicateRecipeClass(bool& blnValid)
{
    const Value name = fraPickListGrid->datPickList().recordset().value(u"Name");
    // The class is a value of the statement, so a name with any character in it is only compared.
    db::Recordset found = shell::session().dbCompany.openRecordset(
        QStringLiteral(
            "SELECT * FROM [RecipeAdditionalClassesQuery] WHERE [Item Number] = ? AND [Recipe Class] = ?"),
        db::RecordsetType::Snapshot, {Value(itemValue(u"Record Number")), name});
    if (found.eof()) {
        blnValid = true;
        return;
    }
    ui::beep();
    blnValid = false;
    ui::msgBox(
        QStringLiteral("The product class is already on the recipe classes list and will not be added."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Duplicate Recipe Class"));
}

// Applies the list's current row to whatever the context names. Add or insert mode may first
// replace the context, so it is read into a local only after that.
void frmItemRecipe::grdPickList_DblClick()
{
    shell::Session& s = shell::session();
    db::Recordset& picked = fraPickListGrid->datPickList().recordset();
    // Add or insert mode adds the item picked; while a field's own list is shown (the sale unit's
    // units, the register types) the pick is that field's.
    if (inAddOrInsertMode() && (!picked.isOpen() || showsItems(picked)))
        s.strPickListContext = cmdRecipeCancelAdd->text() == addModeCaption
                                   ? QStringLiteral("cmdRecipeAdd")
                                   : QStringLiteral("cmdRecipeInsert");
    if (!picked.isOpen() || picked.bof() || picked.eof())
        return;
    const QString context = s.strPickListContext;
    auto unitName = [&picked] {
        const Value name = picked.value(u"Unit Name");
        return name.isNull() ? QString() : name.toText();
    };
    if (context == itemNameContext) {
        const QString number = picked.value(u"Record Number").toText();
        // A false result ends the pick here with the list's width unchanged. When the call returns
        // true but no row matched, returnToItem gets the number instead.
        if (!datToolBarItem->findFirst(QStringLiteral("[Record Number] = ") + number))
            return;
        if (datToolBarItem->recordset().noMatch())
            returnToItem(number);
        // The added 1 turns a row counted from 0 into a line number: row 2 of 5 lines gives " 3 of
        // 5". vb::Str puts a space before a number that is not negative, as Basic's Str does, so "
        // of" needs none after it. Without lines the text is " 0 of 0".
        const int place = lngRecipeLineCount > 0 ? grdRecipe->currentRow() + 1 : 0;
        fraRecipeLines->setText(vb::Str(double(place)) + QStringLiteral(" of") +
                                vb::Str(double(lngRecipeLineCount)));
    } else if (context == u"cmdRecipeFind") {
        // An ingredient used on several lines is found at the first of them, whichever of its rows
        // was picked.
        datRecipe->findFirst(QStringLiteral("[Record Number] = ") + picked.value(u"Record Number").toText());
    } else if (context == u"cmdRecipeAdd" || context == u"cmdRecipeInsert") {
        // While AddIngredient runs, the context is one that cboPickListSort_Click has no branch
        // for, so a sort event in that time cannot rebuild the list under the pick.
        s.strPickListContext = QStringLiteral("NoPickListSort");
        QString mode = context == u"cmdRecipeAdd" ? QStringLiteral("Append") : QStringLiteral("Insert");
        try {
            AddIngredient(mode);
        } catch (...) {
            // The context has to come back on failure too; otherwise later sort clicks would go on
            // matching no branch.
            s.strPickListContext = context;
            throw;
        }
        s.strPickListContext = context;
        // The next name typed into the search box replaces the one just taken.
        fraPickListGrid->txtPickListFind().selectAll();
    } else if (context == u"txtRecipeProductBatch" || context == u"txtPricingSaleUnit") {
        // A pick for either box sets the product batch and the sale unit to the same unit; only
        // the recalculation that follows depends on the box.
        txtRecipeProductBatch->setText(unitName());
        txtPricingSaleUnit->setText(unitName());
        if (context == u"txtRecipeProductBatch")
            RecalculateRecipe();
        else
            RecalculatePricing();
    } else if (context == u"txtRecipeBatch") {
        txtRecipeBatch->setText(unitName());
        RecalculateRecipe();
    } else if (context == u"txtRecipeUseUnit") {
        storeUseUnit(picked);
    } else if (context == u"grdRecipeMeasure") {
        // The measure goes in front of the portion the cell shows, a typing it keeps open included.
        const Value abbreviation = picked.value(u"Unit Abbr");
        const QString old = grdRecipe->cellTextShown(5);
        // For the abbreviation oz and a shown portion of 2 lb the parser gets "1 oz 2 lb". The
        // joined text is cut to its first 20 characters, so a long old portion loses its end.
        ParsePortionText(vb::Left(
            QStringLiteral("1 ") + (abbreviation.isNull() ? QString() : abbreviation.toText()) + u' ' + old,
            20));
    } else if (context == u"txtPOSRegType") {
        try {
            txtPOSRegType->setText(picked.value(u"Register Type").orIfNull(Value(QString())).toText());
        } catch (const RuntimeError&) {
        }
    } else if (context == u"grdRecipeClasses") {
        CheckDuplicateRecipeClass(blnEntryValid);
        if (blnEntryValid) {
            db::Recordset& classes = datRecipeClasses->recordset();
            classes.addNew();
            classes.setValue(u"Item Number", itemValue(u"Record Number"));
            classes.setValue(u"Recipe Class", picked.value(u"Name"));
            classes.update();
            // The bookmark is taken before the refresh and set after it, so the class just added
            // ends as the current row.
            const QByteArray added = classes.lastModified();
            grdRecipeClasses->refresh();
            datRecipeClasses->setBookmark(added);
        }
    } else {
        return;
    }
    narrowPickList();
}

// Opens the table behind the list at its tab, handing over the box's text where there is one: tab
// 4 for unit names, 5 for measures, 10 for register types and 2 for product classes. In the item
// contexts it does nothing.
void frmItemRecipe::cmdPickListEdit_Click()
{
    const QString context = shell::session().strPickListContext;
    if (isUnitContext(context))
        EditPickListTable(findChild<ui::TextBox*>(context)->text(), 4);
    else if (context == u"txtRecipeUseUnit")
        EditPickListTable(txtRecipeUseUnit->text(), 5);
    else if (context == u"grdRecipeMeasure")
        EditPickListTable(QString(), 5);
    else if (context == u"txtPOSRegType")
        EditPickListTable(txtPOSRegType->text(), 10);
    else if (context == u"grdRecipeClasses")
        EditPickListTable(QString(), 2);
}

// The lookup text and the tag naming this window are set before Show, so the supporting files
// window has them when it appears. If that window is not available, it is asked for by its caption
// instead, and neither text nor tab is passed.
void frmItemRecipe::EditPickListTable(const QString& varLookupValue, int varTab)
{
    ui::Hourglass hourglass;
    try {
        ui::Form& tables = shell::loadForm(QStringLiteral("frmItemSupportingFiles"));
        if (QLabel* calling = tables.carrierLabel(QStringLiteral("lblCallingItem")))
            calling->setText(varLookupValue);
        tables.setTag(QStringLiteral("frmItemRecipe"));
        tables.Show();
        shell::MoveToCornerOnSmallMain(tables);
        if (auto* tabs = tables.findChild<ui::TabStrip*>(QStringLiteral("VSIndexMain")))
            tabs->setCurrentTab(varTab);
    } catch (const shell::WindowNotAvailable&) {
        const QString caption = QStringLiteral("Item Supporting Files Window");
        shell::OpenWindowByCaption(caption, Value(), caption);
    }
}

// Moves the list to the unit whose name was typed. If none matches, it searches for the unit
// remembered from before the search, which is why that name is read before the rows move.
void frmItemRecipe::FindUnitNameAsTyped(const ui::TextBox* field)
{
    const QString typed = field->text();
    if (typed.isEmpty())
        return;
    ui::DataControl& pickList = fraPickListGrid->datPickList();
    db::Recordset& rows = pickList.recordset();
    if (!rows.isOpen() || !rows.hasField(u"Unit Name"))
        return;
    // Where the list stood: its row, or the unit the last match found when a search left it on none.
    const QString remembered = rows.bof() || rows.eof()
                                   ? m_lastUnitMatch
                                   : rows.value(u"Unit Name").orIfNull(Value(QString())).toText();
    // The measures are also found by their abbreviations, as the use unit box takes them.
    if (!items::findNamedRow(rows,
                             {QStringLiteral("Unit Name"),
                              rows.hasField(u"Unit Abbr") ? QStringLiteral("Unit Abbr") : QString()},
                             typed))
        rows.findFirst(QStringLiteral("[Unit Name] Like ") + finders::QuoteSQLLike(remembered));
    // When the second search fails too, the earlier match is kept for the next time.
    if (!rows.noMatch())
        m_lastUnitMatch = rows.value(u"Unit Name").orIfNull(Value(QString())).toText();
    fraPickListGrid->grdPickList().followRecordset();
}

// Toggles the width. A panel already at or over the wide width goes narrow and a smaller one goes
// wide; the comparison is in twips, so the width in pixels is converted first.
void frmItemRecipe::cmdPickListSize_Click()
{
    const int wide = recipePickListWideWidth(intExtraWidth);
    if (ui::pixelsToTwips(fraPickListGrid->width()) >= wide)
        narrowPickList();
    else
        fraPickListGrid->setFixedWidth(ui::twipsToPixels(wide));
}

void frmItemRecipe::narrowPickList()
{
    finders::FinderRoom::of(*fraPickListGrid)
        ->setFinderWidth(ui::twipsToPixels(recipePickListNarrowWidth(intExtraWidth)));
}

// Brings the list back to its narrow width as well as enabling it. The controls are the same ones
// DisablePickList turns off, so a control added to one of the two has to be added to the other.
void frmItemRecipe::EnablePickList()
{
    narrowPickList();
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.grdPickList().setBackgroundRole(QPalette::Base);
    for (QWidget* control : std::initializer_list<QWidget*>{
             &pickList.grdPickList(), &pickList.datPickList(), &pickList.cboPickListSort(),
             &pickList.lblPickListSort(), &pickList.lblPickListFind(), &pickList.txtPickListFind(),
             &pickList.cmdPickListEdit(), cmdPickListInsert, cmdPickListSize})
        control->setEnabled(true);
}

void frmItemRecipe::DisablePickList()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.grdPickList().setBackgroundRole(QPalette::Window);
    for (QWidget* control : std::initializer_list<QWidget*>{
             &pickList.grdPickList(), &pickList.datPickList(), &pickList.cboPickListSort(),
             &pickList.lblPickListSort(), &pickList.lblPickListFind(), &pickList.txtPickListFind(),
             &pickList.cmdPickListEdit(), cmdPickListInsert, cmdPickListSize})
        control->setEnabled(false);
}

} // namespace vesk::recipes
