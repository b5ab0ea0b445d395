#include "recipes/frmItemRecipe.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "finders/FinderPanel.h"
#include "finders/FinderRoom.h"
#include "items/ItemWindowRecord.h"
#include "items/ItemWindowSwitch.h"
#include "items/TypedNames.h"
#include "items/core/ItemDeletion.h"
#include "items/core/ItemTypes.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedPlace.h"
#include "platform/ui/core/Services.h"
#include "recipes/core/RecipeRecalculation.h"
#include "recipes/core/RecipeWindowGeometry.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

const QString thisForm = QStringLiteral("frmItemRecipe");
const QString costMethodSource = QStringLiteral("26.cboRecipeCostMethod");

// The one-character type code kept beside New File Type for the older parts of the file.
QString legacyFileType(int itemType)
{
    static const char* codes[] = {"2", "1", "3", "3", "1", "4"};
    return QString::fromLatin1(codes[itemType]);
}

constexpr shell::DesignSize designSize{recipeDesignWidth, recipeDesignHeight};

bool isRecipeType(int itemType)
{
    return itemType >= 2 && itemType <= 4;
}

// The cost method chosen for this company, with the row made (on Last Cost) where a company has none.
int storedCostMethod()
{
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] = '") + costMethodSource + u'\'');
    if (settings.noMatch()) {
        settings.addNew();
        settings.setValue(u"Source", Value(costMethodSource));
        settings.setValue(u"Pick List Sort", Value(qint16(0)));
        settings.update();
        settings.findFirst(QStringLiteral("[Source] = '") + costMethodSource + u'\'');
    }
    const Value stored = settings.value(u"Pick List Sort");
    return stored.isNull() ? 0 : stored.toInteger();
}

} // namespace

void frmItemRecipe::connectHandlers()
{
    ui::on(this, datToolBarItem, &ui::DataControl::Reposition, &frmItemRecipe::datToolBarItem_Reposition);
    datToolBarItem->setValidator([this](ui::RecordAction action) { return datToolBarItem_Validate(action); });
    setRecordValidator([this](ui::RecordAction action) { return datToolBarItem_Validate(action); });
    ui::on(this, VSIndexRecipe, &ui::TabStrip::clicked, &frmItemRecipe::VSIndexRecipe_Click);
    ui::on(this, cboItemType, &ui::ComboBox::clicked, &frmItemRecipe::cboItemType_Click);
    ui::on(this, &fraPickListGrid->cboPickListSort(), &ui::ComboBox::clicked,
           &frmItemRecipe::cboPickListSort_Click);
    ui::on(this, &fraPickListGrid->grdPickList(), &ui::DataGrid::DblClick,
           &frmItemRecipe::grdPickList_DblClick);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmItemRecipe::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmItemRecipe::cmdPickListSize_Click);
    ui::on(this, cmdToolBarNew, &QPushButton::clicked, &frmItemRecipe::cmdToolBarNew_Click);
    ui::on(this, cmdToolBarPrint, &QPushButton::clicked, &frmItemRecipe::cmdToolBarPrint_Click);
    ui::on(this, cmdToolBarDelete, &QPushButton::clicked, &frmItemRecipe::cmdToolBarDelete_Click);
    ui::on(this, cmdToolBarTools, &QPushButton::clicked, &frmItemRecipe::cmdToolBarTools_Click);
    ui::on(this, cmdToolBarViewMain, &QPushButton::clicked, &frmItemRecipe::cmdToolBarViewMain_Click);
    ui::on(this, cmdToolBarMore, &QPushButton::clicked, &frmItemRecipe::cmdToolBarMore_Click);
    ui::on(this, cmdToolBarViewStats, &QPushButton::clicked, &frmItemRecipe::cmdToolBarViewStats_Click);
    ui::on(this, cmdToolBarHelp, &QPushButton::clicked, &frmItemRecipe::cmdToolBarHelp_Click);
    ui::on(this, cmdToolBarExit, &QPushButton::clicked, &frmItemRecipe::cmdToolBarExit_Click);
    ui::on(this, cmdPrepInsert, &QPushButton::clicked, &frmItemRecipe::cmdPrepInsert_Click);
    ui::on(this, &fraPickListGrid->cmdPickListEdit(), &QPushButton::clicked,
           &frmItemRecipe::cmdPickListEdit_Click);
    ui::on(this, cmdRecipeAdd, &QPushButton::clicked, &frmItemRecipe::cmdRecipeAdd_Click);
    ui::on(this, cmdRecipeInsert, &QPushButton::clicked, &frmItemRecipe::cmdRecipeInsert_Click);
    ui::on(this, cmdRecipeCancelAdd, &QPushButton::clicked, &frmItemRecipe::cmdRecipeCancelAdd_Click);
    ui::on(this, cboRecipeCostMethod, &ui::ComboBox::clicked, &frmItemRecipe::cboRecipeCostMethod_Click);
    ui::on(this, cmdRecost, &QPushButton::clicked, &frmItemRecipe::cmdRecost_Click);
    ui::on(this, cmdRecipeDelete, &QPushButton::clicked, &frmItemRecipe::cmdRecipeDelete_Click);
    ui::on(this, cmdRecipeUp, &QPushButton::clicked, &frmItemRecipe::cmdRecipeUp_Click);
    ui::on(this, cmdRecipeDown, &QPushButton::clicked, &frmItemRecipe::cmdRecipeDown_Click);
    ui::on(this, cmdRecipeFind, &QPushButton::clicked, &frmItemRecipe::cmdRecipeFind_Click);
    ui::on(this, cmdRecipeClassesRemove, &QPushButton::clicked, &frmItemRecipe::cmdRecipeClassesRemove_Click);
    connectEntryFields();
    ui::on(this, cmdRecipeScaleBigger, &QPushButton::clicked, &frmItemRecipe::cmdRecipeScaleBigger_Click);
    ui::on(this, cmdRecipeScaleSmaller, &QPushButton::clicked, &frmItemRecipe::cmdRecipeScaleSmaller_Click);
    ui::on(this, cmdRecipeClassesAdd, &QPushButton::clicked, &frmItemRecipe::cmdRecipeClassesAdd_Click);
    ui::on(this, grdRecipeClasses, &ui::DataGrid::GotFocus, &frmItemRecipe::grdRecipeClasses_GotFocus);
    ui::on(this, grdRecipe, &ui::DataGrid::BeforeColUpdate, &frmItemRecipe::grdRecipe_BeforeColUpdate);
    ui::on(this, grdRecipe, &ui::DataGrid::AfterColUpdate, &frmItemRecipe::grdRecipe_AfterColUpdate);
    ui::on(this, grdRecipe, &ui::DataGrid::GotFocus, &frmItemRecipe::grdRecipe_GotFocus);
    ui::on(this, grdRecipe, &ui::DataGrid::RowColChange, &frmItemRecipe::grdRecipe_RowColChange);
    for (ui::TextBox* unit : {txtRecipeBatch, txtRecipeProductBatch, txtPricingSaleUnit, txtRecipeUseUnit})
        ui::onKeyUp(unit,
                    [this, unit](int&, int) { runHandler([this, unit] { FindUnitNameAsTyped(unit); }); });
    for (QWidget* watched : std::initializer_list<QWidget*>{
             fraAutoHelp, fraQuestionMark, txtNameName, cboItemType, txtRecipeBatch, txtRecipeProductBatch,
             txtPricingSaleUnit, txtRecipeUseUnit, txtPOSRegType})
        watched->installEventFilter(this);
}

void frmItemRecipe::Form_Load()
{
    shell::sizeOnLoad(*this, designSize);

    blnFirstPickListLoad = true;
    blnFormLoading = true;
    m_readBeforeActivation = true;
    shell::Session& s = shell::session();
    for (ui::MaskedEdit* money : {txtRecipePrice, txtPricingSalePrice})
        money->setDisplayFormat(s.formats.strMoneyFormat);
    for (ui::DataControl* data :
         {datToolBarItem, &fraPickListGrid->datPickList(), datRecipe, datRecipeClasses})
        data->setDatabase(s.dbCompany);
    setKeyboardOrder();
    cboItemType->addItems(items::itemTypeNames());
    cboRecipeCostMethod->addItems({QStringLiteral("Last Cost"), QStringLiteral("Periodic Wtd Avg"),
                                   QStringLiteral("Perpetual Wtd Avg")});
    cboRecipeCostMethod->setListIndex(storedCostMethod());
    rsUseUnits =
        s.dbCompany.openRecordset(QStringLiteral("SELECT * FROM [Use Units]"), db::RecordsetType::Dynaset);
    rsRecipeLines = s.dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = 0"), db::RecordsetType::Dynaset);
    grdRecipe->clearFields();
    const std::initializer_list<std::tuple<const char*, const char*, int>> columns{
        {"Item Name", "Item Name", 2400},   {"Item #", "Record Number", 700},
        {"Cost", "Temp Cost", 900},         {"/Unit", "Ing Use Abbr", 600},
        {"T", "Use Measure WVU Type", 300}, {"Portion", "Quantity Description", 2000},
        {"Extension", "Extension", 1000}};
    int position = 0;
    for (const auto& [heading, field, width] : columns)
        grdRecipe->addColumn(position++, {.caption = QString::fromLatin1(heading),
                                          .dataField = QString::fromLatin1(field),
                                          .widthTwips = width});
    // Only a line's cost and portion are typed here. The name is the line's copy of the ingredient's and
    // the extension is worked out; the number, unit and measure are the ingredient's own item fields,
    // which a keystroke here would change for every recipe that uses the ingredient.
    for (int column = 0; column < grdRecipe->columnCount(); ++column) {
        const QString& field = grdRecipe->column(column).dataField;
        grdRecipe->setColumnLocked(column, field != u"Temp Cost" && field != u"Quantity Description");
    }
    // The item list is built once, here: filling the sort choice builds it for the name field.
    s.strPickListContext = QStringLiteral("txtNameName");
    txtNameName_GotFocus();
    blnFormLoading = false;
    ShowFieldHelp(QStringLiteral("grdPickList"));
}

void frmItemRecipe::Form_Activate()
{
    runHandler([this] {
        // Opened on no item in particular, the window reads its items again as it first becomes active:
        // the item it shows may be one the window left behind has just stored.
        const bool openedOnNoItem = std::exchange(m_readBeforeActivation, false) && tag().isEmpty();
        // Another window handed over another item to show.
        const bool handedOver =
            !tag().isEmpty() && tag() != thisForm && lblCallingItem->text() != itemNumberText();
        if (tag() == thisForm || openedOnNoItem) {
            // Back after another window: see what the other windows changed, and stand on the item again.
            fraPickListGrid->datPickList().refresh();
            returnToItem(lblCallingItem->text());
            setTag(QString());
        }
        QApplication::restoreOverrideCursor();
        // The user starts in the name field as the window opens or shows the item handed over; back after
        // another window, the keys stay where the user left them.
        if (!isReturning() || handedOver)
            txtNameName->setFocus();
        // The name field's focus makes the item list current, which completes a pending hand-over;
        // the focus may not arrive while the window is activated, so it is asked for here.
        if (!tag().isEmpty())
            txtNameName_GotFocus();
    });
}

void frmItemRecipe::Form_Deactivate()
{
    runHandler([this] {
        if (!hasCurrentItem())
            return;
        lblCallingItem->setText(itemNumberText());
        // A switch to another item window has just stored the item. A record the save rules kept stays
        // as the user left it: coming back must not read it again over the entries.
        const bool stored = m_switchingWindow ? m_storedForSwitch : storeItem();
        setTag(stored ? thisForm : QString());
    });
}

void frmItemRecipe::Form_Unload(bool&)
{
    ui::letPendingEventsRun();
    // Closing (Exit or the window's frame) stores the item; the save rules have let it go.
    storeItem();
    rsRecipeLines.close();
    rsUseUnits.close();
}

bool frmItemRecipe::storeItem()
{
    // A store the database refuses is passed over, as the window's switch and closing pass it over.
    try {
        return hasCurrentItem() && datToolBarItem->storeRecord();
    } catch (const RuntimeError&) {
        return false;
    }
}

void frmItemRecipe::datToolBarItem_Reposition()
{
    shell::Session& s = shell::session();
    if (s.strPickListContext == u"cmdRecipeAdd" || !tag().isEmpty() || !hasCurrentItem())
        return;
    fraItemNumber->setText(itemNumberText());
    const Value type = itemValue(u"New File Type");
    if (!type.isNull() && type.toInteger() >= 0 && type.toInteger() < items::ItemTypeCount)
        fraNameType->setText(items::itemTypeNames().at(type.toInteger()));
    switch (VSIndexRecipe->currentTab()) {
    case RecipeTab:
        putRecipeDefaults();
        LoadRecipeLines();
        RecalculateRecipe();
        break;
    case PricingTab:
        putPricingDefaults();
        RecalculatePricing();
        break;
    case PosLinksTab:
        LoadRecipeClasses();
        break;
    default:
        break;
    }
    showMainRecipeClass();
}

void frmItemRecipe::putRecipeDefaults()
{
    for (const auto& [entry, text] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {txtRecipePrice, "0"}, {txtRecipeYield, "100"}, {txtRecipeUseConvert, "1"}})
        if (numericValue(entry) == 0)
            setEntryText(entry, QString::fromLatin1(text));
}

void frmItemRecipe::putPricingDefaults()
{
    if (numericValue(txtPricingSalePrice) == 0)
        setEntryText(txtPricingSalePrice, QStringLiteral("0"));
    putCostPercentDefaults();
}

void frmItemRecipe::putCostPercentDefaults()
{
    for (const auto& [entry, text] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {txtPricingMax, "40"}, {txtPricingMin, "20"}, {txtPricingTarget, "33"}})
        if (numericValue(entry) == 0)
            setEntryText(entry, QString::fromLatin1(text));
}

void frmItemRecipe::showMainRecipeClass()
{
    db::Recordset relations = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [ItemMainRelations] WHERE [Record Number] = ") + itemNumberText(),
        db::RecordsetType::Snapshot);
    if (relations.eof())
        return;
    const Value description = relations.value(u"PC Description");
    fraPOSLink(7)->setText(description.isNull() ? QString() : description.toText());
}

bool frmItemRecipe::datToolBarItem_Validate(ui::RecordAction action)
{
    if (!hasCurrentItem())
        return true;
    // Every road that stores the item, leaves it, closes the window or gives it way comes here first, and
    // the checks below may work the recipe out again, which reads the lines into their grid anew: a line's
    // cell being typed is left first, as Tab leaves it, its figure stored and costed. A text the cell
    // refuses has been told once in words and keeps the item, the cell open with it.
    if (!grdRecipe->leaveEditedRow(action))
        return false;
    if (!numberEntriesAreNumbers())
        return false;
    // A use unit or POS link typed is taken as leaving its box takes it; a text that names none is refused
    // in words, the box keeping the typing, and the item stays.
    const bool useUnitChanged = datToolBarItem->dataChanged(txtRecipeUseUnit);
    if (!finders::everyBoxTakesItsText({namedBox(txtRecipeUseUnit), namedBox(txtPOSRegType)}))
        return false;
    // Past these checks, a yield or a number of use units of 0 is put back from the record.
    auto restore = [this](QWidget* entry, QStringView field) {
        const Value stored = itemValue(field);
        setEntryText(entry, stored.isNull() ? QString() : stored.toText());
    };
    const bool yieldChanged = datToolBarItem->dataChanged(txtRecipeYield);
    const bool servingsChanged = datToolBarItem->dataChanged(txtRecipeUseConvert);
    if (yieldChanged && numericValue(txtRecipeYield) == 0)
        restore(txtRecipeYield, u"Prod Yield Percent");
    if (servingsChanged && numericValue(txtRecipeUseConvert) == 0)
        restore(txtRecipeUseConvert, u"Recipe Servings");
    if (yieldChanged || useUnitChanged || servingsChanged)
        RecalculateRecipe();
    return true;
}

bool frmItemRecipe::numberEntriesAreNumbers()
{
    // The number boxes' key filter lets "1.2.5" through, and a paste anything: such a text is no number
    // the item can store. It is refused, naming the box, and kept for the user to put right.
    const std::initializer_list<std::pair<QWidget*, const char*>> boxes{
        {txtRecipePrice, "sale price"},
        {txtRecipeYield, "yield percent"},
        {txtRecipeUseConvert, "number of use units per batch"},
        {txtPricingSalePrice, "sale price"},
        {txtPricingTarget, "target cost percent"},
        {txtPricingMin, "minimum cost percent"},
        {txtPricingMax, "maximum cost percent"}};
    for (const auto& [box, name] : boxes) {
        const QString typed = vb::Trim(entryText(box));
        if (!datToolBarItem->dataChanged(box) || typed.isEmpty() || vb::parseNumber(typed))
            continue;
        ui::beep();
        ui::msgBox(QStringLiteral("The %1 '%2' is not a number.  Correct it before leaving this item.")
                       .arg(QString::fromLatin1(name), typed),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Not a Number"));
        return false;
    }
    return true;
}

void frmItemRecipe::cboItemType_Click()
{
    if (!hasCurrentItem())
        return;
    const int type = cboItemType->listIndex();
    db::Recordset lines =
        shell::session().dbCompany.openRecordset(recipeLinesSql(), db::RecordsetType::Snapshot);
    lngRecipeLineCount = qint32(lines.recordCount());
    fraRecipeLines->setText(lngRecipeLineCount > 0
                                ? QStringLiteral("1 of ") + QString::number(lngRecipeLineCount)
                                : QStringLiteral("0 of 0"));
    const Value stored = itemValue(u"New File Type");
    // No type chosen (an item whose type is not set shows none) changes nothing; nor does the stored one.
    if (type < 0 || (!stored.isNull() && stored.toInteger() == type))
        return;
    if (lngRecipeLineCount > 0 && !isRecipeType(type)) {
        ui::beep();
        ui::msgBox(QStringLiteral(
                       "Remove all the recipe ingredients before changing this item to a non-recipe type."),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Illegal Item Type Change"));
        cboItemType->setListIndex(stored.isNull() ? -1 : stored.toInteger());
        return;
    }
    if (type >= items::ItemTypeCount)
        return;
    db::Recordset& item = datToolBarItem->recordset();
    item.edit();
    item.setValue(u"New File Type", Value(qint16(type)));
    item.setValue(u"File Type", Value(legacyFileType(type)));
    if (!datToolBarItem->storeRecord())
        return;
    fraNameType->setText(cboItemType->currentText());
    LoadRecipeLines();
    RecalculateRecipe();
}

void frmItemRecipe::cboItemType_GotFocus()
{
    ShowFieldHelp(QStringLiteral("cboItemType"));
}

void frmItemRecipe::cmdToolBarNew_Click()
{
    DisablePickList();
    ui::beep();
    const ui::Answer answer = ui::msgBox(
        QStringLiteral("New records are started from the Main Item Window.  Do you want to switch now?"),
        ui::Buttons::OKCancel, ui::Icon::Information, QString(), ui::DefaultButton::Second);
    if (answer != ui::Answer::Cancel)
        cmdToolBarViewMain_Click();
}

void frmItemRecipe::cmdToolBarPrint_Click()
{
    DisablePickList();
    db::Recordset options = shell::session().dbCompany.openRecordset(QStringLiteral(
        "SELECT DISTINCTROW [General Setups].* FROM [General Setups] WHERE [General Setups].Type = "
        "'Immediate' AND [Setup] = 'Recipe Print Immediate'"));
    if (options.eof()) {
        options.addNew();
        options.setValue(u"Type", Value(QStringLiteral("Immediate")));
        options.setValue(u"Setup", Value(QStringLiteral("Recipe Print Immediate")));
        options.setValue(u"Options Set", Value(true));
        options.update();
        options.setBookmark(options.lastModified());
    }
    const QString caption = QStringLiteral("Recipe Printing Options Window");
    qint16 refused = 0;
    shell::CheckWindowAllowed(caption, refused);
    const QString number = options.value(u"Number").toText();
    options.close();
    const QString item = itemNumberText();
    try {
        ui::Form& printing = shell::loadForm(QStringLiteral("frmRecipePrintOptions"));
        printing.setTag(number);
        if (QLabel* current = printing.carrierLabel(QStringLiteral("lblCurrentID")))
            current->setText(item);
        printing.Show();
    } catch (const shell::WindowNotAvailable&) {
        // Without the printing options registered the opener says the window is not available.
        shell::OpenWindowByCaption(caption, Value(), caption);
    }
}

void frmItemRecipe::cmdToolBarDelete_Click()
{
    if (!hasCurrentItem())
        return;
    const qint32 number = itemValue(u"Record Number").toLong();
    // The name as the window shows it: one just typed is not stored yet.
    const QString name = txtNameName->text();
    ui::beep();
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete #") + QString::number(number) +
                       QStringLiteral(", '") + name + QStringLiteral("'?"),
                   ui::Buttons::YesNo, ui::Icon::Critical, QString(),
                   ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    // The item shown next is the one before it in the window's own item order, whatever the pick list
    // shows at the moment (unit names or measures have no item numbers).
    QString previous;
    {
        db::Recordset order = datToolBarItem->recordset().clone();
        order.findFirst(QStringLiteral("[Record Number] = ") + QString::number(number));
        if (!order.noMatch()) {
            order.movePrevious();
            if (!order.bof())
                previous = order.value(u"Record Number").toText();
        }
    }
    // The record is left without the save rules: it is about to go.
    datToolBarItem->UpdateControls();
    items::DeleteItem(shell::session().dbCompany, number);
    fraPickListGrid->datPickList().refresh();
    blnFirstPickListLoad = true;
    shell::session().strPickListContext = QStringLiteral("txtNameName");
    txtNameName_GotFocus();
    if (!previous.isEmpty())
        returnToItem(previous);
    txtNameName->setFocus();
}

void frmItemRecipe::cmdToolBarTools_Click()
{
    DisablePickList();
}

void frmItemRecipe::cmdToolBarViewMain_Click()
{
    SwitchToItemWindow(QStringLiteral("Item Main Window"));
}

void frmItemRecipe::cmdToolBarMore_Click()
{
    SwitchToItemWindow(QStringLiteral("Item Extras Window"));
}

void frmItemRecipe::cmdToolBarViewStats_Click()
{
    SwitchToItemWindow(QStringLiteral("Item Statistics Window"));
}

void frmItemRecipe::SwitchToItemWindow(const QString& caption)
{
    // The item is stored first. A store that fails, or that the save rules keep (they have said why),
    // does not stop the switch: the other window opens on the same item, and this one keeps the entries
    // to be put right when the user comes back.
    m_storedForSwitch = storeItem();
    const QScopedValueRollback switching(m_switchingWindow, true);
    items::OpenItemWindowOnCurrentItem(*datToolBarItem, caption, thisForm);
}

void frmItemRecipe::cmdToolBarHelp_Click()
{
    const int tab = VSIndexRecipe->currentTab();
    if (tab >= 0 && tab < std::ssize(tabHelpContexts))
        shell::ShowHelpContext(tabHelpContexts[std::size_t(tab)]);
}

void frmItemRecipe::cmdToolBarExit_Click()
{
    // Unloading asks the save rules and stores the item; entries they keep keep the window open.
    Unload(ui::UnloadMode::Code);
}

void frmItemRecipe::ShowFieldHelp(const QString& varControlName)
{
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] Like '25.") + varControlName + QStringLiteral("*'"));
    // A key without a help row empties the panel.
    if (settings.noMatch()) {
        fraAutoHelp->clear();
        return;
    }
    const Value custom = settings.value(u"Custom Message");
    const Value standard = settings.value(u"Standard Message");
    fraAutoHelp->setText((custom.isNull() ? QString() : custom.toText() + QStringLiteral("  ")) +
                         (standard.isNull() ? QString() : standard.toText()));
}

void frmItemRecipe::ClearFieldHelp()
{
    fraAutoHelp->clear();
}

void frmItemRecipe::cmdPrepInsert_Click()
{
    openRecipeLines();
    if (lngRecipeLineCount == 0) {
        ui::beep();
        return;
    }
    QString text;
    for (rsRecipeLines.moveFirst(); !rsRecipeLines.eof(); rsRecipeLines.moveNext())
        text +=
            prepInsertLine(rsRecipeLines.value(u"Item Name"), rsRecipeLines.value(u"Quantity Description")) +
            QStringLiteral("\r\n");
    // Typed in at the caret, replacing a selection there; the clipboard keeps what the user put on it.
    VSIndexRecipe->setCurrentTab(PreparationTab);
    txtRecipePrep->setFocus();
    txtRecipePrep->insertPlainText(text);
}

void frmItemRecipe::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmItemRecipe::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    intExtraWidth = gain->width();
    // Beside the tabs, their pages come first; the room keeps the width until the next resize.
    finders::FinderRoom& room = *finders::FinderRoom::of(*fraPickListGrid);
    room.setRoomWidth(shell::pickListWidthBesideTabs(
        room, *VSIndexRecipe, ui::twipsToPixels(recipePickListNarrowWidth(intExtraWidth)),
        ui::twipsToPixels(recipePickListNarrowWidth(0))));
}

void frmItemRecipe::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        runHandler([this] { Form_DblClick(); });
}

void frmItemRecipe::Form_DblClick()
{
    shell::returnToDesignSize(*this, designSize);
}

bool frmItemRecipe::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((watched == fraAutoHelp || watched == fraQuestionMark) && type == QEvent::MouseButtonRelease) {
        runHandler([this] { cmdToolBarHelp_Click(); });
    } else if (watched == &fraPickListGrid->txtPickListFind() && type == QEvent::MouseButtonDblClick) {
        runHandler([this] { grdPickList_DblClick(); });
    } else if (type == QEvent::FocusIn && widget) {
        if (watched == txtNameName) {
            if (!blnFormLoading)
                runHandler([this] { txtNameName_GotFocus(); });
        } else if (watched == cboItemType) {
            runHandler([this] { cboItemType_GotFocus(); });
        } else if (watched == txtPOSRegType) {
            runHandler([this] { txtPOSRegType_GotFocus(); });
        } else if (watched == txtRecipeBatch || watched == txtRecipeProductBatch ||
                   watched == txtPricingSaleUnit || watched == txtRecipeUseUnit) {
            runHandler([this, watched] { unitField_GotFocus(static_cast<ui::TextBox*>(watched)); });
        } else if (watched != fraAutoHelp && watched != fraQuestionMark) {
            runHandler([this, widget] { entryField_GotFocus(widget); });
        }
    } else if (type == QEvent::FocusOut && widget && ui::userLeaves(*widget) && watched != txtNameName &&
               watched != cboItemType && watched != &fraPickListGrid->txtPickListFind() &&
               watched != txtRecipeUseUnit && watched != txtPOSRegType) {
        runHandler([this, widget] { entryField_LostFocus(widget); });
    }
    return Form::eventFilter(watched, event);
}

bool frmItemRecipe::hasCurrentItem()
{
    return items::hasCurrentItem(*datToolBarItem);
}

Value frmItemRecipe::itemValue(QStringView field)
{
    return items::currentItemValue(*datToolBarItem, field);
}

int frmItemRecipe::itemType()
{
    const Value type = itemValue(u"New File Type");
    return type.isNull() ? -1 : type.toInteger();
}

QString frmItemRecipe::itemNumberText()
{
    const Value number = itemValue(u"Record Number");
    return number.isNull() ? QStringLiteral("0") : number.toText();
}

QString frmItemRecipe::recipeLinesSql()
{
    return QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = ") + itemNumberText() +
           QStringLiteral(" ORDER BY [Line Number]");
}

QString frmItemRecipe::entryText(const QWidget* entry)
{
    return items::entryText(entry);
}

double frmItemRecipe::numericValue(const QWidget* entry)
{
    return items::entryValue(entry);
}

void frmItemRecipe::setEntryText(QWidget* entry, const QString& text)
{
    items::setEntryText(entry, text);
}

void frmItemRecipe::returnToItem(const QString& itemNumber)
{
    items::returnToItem(*datToolBarItem, itemNumber, fraItemNumber->text());
}

} // namespace vesk::recipes
