/*
 * Lets the user edit the options of one recipe printing setup and print from it. The constructor
 * builds and connects the controls, Form_Load() fills the lists, and LoadOptions(), run through
 * Form_Activate(), copies the setup's row into the controls. After that the handlers write changes
 * to the row's N fields through store(), which drops writes while the row is being loaded. The
 * chosen recipes and report classes are held in selection sets instead, found by the setup number
 * and, for recipes, by the sort order too. Run hands the setup number and the output to
 * ShowRecipeListing().
 */
#include "listings/frmRecipePrintOptions.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/OptionWindow.h"
#include "listings/ListingOutput.h"
#include "listings/core/ListingSetup.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

constexpr ui::HelpTopic recipePrintingHelp{40110};

// The index of an option button is also the value stored in N1, so renumbering these would change
// what existing setups mean.
enum Option { CurrentRecipe = 0, SelectedRecipes = 1 };
// The first two boxes work on selection sets and the other five on fields of the row. fieldOfBox()
// counts from SuggestedPrices, so 2 to 6 must stay in step with its table.
enum Box {
    AllRecipes = 0,
    AllReportClasses = 1,
    SuggestedPrices = 2,
    Ingredients = 3,
    Costs = 4,
    Notes = 5,
    NewPages = 6
};
// RecipesState and ReportClassesState must keep the same numbers as AllRecipes and
// AllReportClasses: ShowSelectionStatus() and chkListProcess_Click() use one index for both the
// box and its label.
enum Label {
    RecipesState = 0,
    ReportClassesState = 1,
    SortCaption = 2,
    FilterCaption = 3,
    ByCaption = 4,
    FilterWords = 5
};
enum Output { OutputTo = 0, Format = 2 };

using finders::CaptionState;
using finders::showCaptions;

const QString errorTitle = QStringLiteral("Recipe Printing Error");

// The sort and select orders, with the source the group selection window offers for each.
const std::array<std::pair<const char*, const char*>, 10> orders{{
    {"Item Name, Record # / Item", "Recipes by Item Name"},
    {"Item Number, Name / Item", "Recipes by Record Number"},
    {"Location, Bin #, Name / Item", "Recipes by Location"},
    {"Location, Bin #, Name / Loc.", "Locations"},
    {"Period, Name / Item", "Recipes by Period"},
    {"Period, Name / Period", "Time Period Types"},
    {"POS Link / Item", "Recipes by POS Record Number"},
    {"Product Class, Name / Class", "Product Classes"},
    {"Product Class, Name / Item", "Recipes by Product Class"},
    {"Report Class, Name / Class", "Report Classes"},
}};

// The cost filters, with the words after the percent box.
const std::array<std::pair<const char*, const char*>, 5> costFilters{{
    {"All Regardless of Cost or Type", ""},
    {"Menu Items Above Maximum Cost", "% or More Above Maximum Cost"},
    {"Menu Items Above Target Cost", "% or More Above Target Cost"},
    {"Menu Items Below Minimum Cost", "% or More Below Minimum Cost"},
    {"Menu Items Outside Min and Max Costs", "% or More Below Min or Above Max"},
}};

// The row field behind a presentation box. The index must be 2 to 6, as there is no range check;
// the two "all" boxes have no field here, and chkListProcess_Click() returns before it would ask
// for one.
const char16_t* fieldOfBox(int index)
{
    // Position 0 belongs to SuggestedPrices. Costs is 4, so 4 - 2 = 2 gives N11, and NewPages is
    // 6, so 6 - 2 = 4 gives N6, which is out of sequence with the rest.
    static const char16_t* const fields[] = {u"N9", u"N10", u"N11", u"N12", u"N6"};
    return fields[index - SuggestedPrices];
}

// The item types the printout prints as the current recipe: for-sale menu items and batch recipes.
bool isRecipeType(int type)
{
    // Both ends count: 2, 3 and 4 pass, 1 and 5 do not.
    return type >= 2 && type <= 4;
}

} // namespace

frmRecipePrintOptions::frmRecipePrintOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Recipe Printing Options Window"));
    ui::setHelpContextId(this, recipePrintingHelp);
    // The number of the current recipe is carried as this label's text, which cmdExecute_Click()
    // reads. The text set here holds no number, so it stands for "no current item" until a record
    // number replaces it.
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    auto* right = new QVBoxLayout;
    right->addWidget(buildPresentation());
    right->addWidget(buildOutput());
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildRecipeSelection(), 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    // The Run, Exit and Help buttons come from the shared builder and are kept in members because
    // connectHandlers() needs them.
    const finders::OptionCommands commands = finders::buildOptionCommands(this);
    cmdExecute = commands.run;
    cmdExit = commands.exit;
    cmdHelp = commands.help;
    layout->addWidget(commands.bar);
    // The handlers and the tab order use the controls made above, so both calls have to follow all
    // the build methods and the command bar.
    connectHandlers();
    setTabOrder();
}

frmRecipePrintOptions::~frmRecipePrintOptions() = default;

QWidget* frmRecipePrintOptions::buildRecipeSelection()
{
    auto* panel = new QGroupBox(QStringLiteral("Recipe Selection"), this);
    optListProcess.add(CurrentRecipe, new ui::OptionButton(QStringLiteral("Current Recipe"), panel));
    // The button indexes are compared with N1 when the row is loaded, so each button must be added
    // under its Option value.
    optListProcess.add(SelectedRecipes, new ui::OptionButton(QStringLiteral("Selected Recipes:"), panel));

    auto* recipes = new QGroupBox(panel);
    lblSelections.add(SortCaption, new QLabel(QStringLiteral("Sort By / Select By:"), recipes));
    cboSelectBy = ui::named<ui::ComboBox>(recipes, u"cboSelectBy");
    chkListProcess.add(AllRecipes, new QCheckBox(QStringLiteral("Print All Recipes"), recipes));
    cmdListSources =
        ui::named<QPushButton>(recipes, u"cmdListSources", QStringLiteral("&Recipe Selection . . ."));
    // Starting text; ShowSelectionStatus() passes this label on to have the state of the recipe
    // set shown in it.
    lblSelections.add(RecipesState, new QLabel(QStringLiteral("(All/Some Selected)"), recipes));
    auto* recipesGrid = new QGridLayout(recipes);
    recipesGrid->addWidget(lblSelections(SortCaption), 0, 0);
    recipesGrid->addWidget(cboSelectBy, 0, 1, 1, 2);
    recipesGrid->addWidget(chkListProcess(AllRecipes), 1, 0, Qt::AlignLeft);
    recipesGrid->addWidget(lblSelections(RecipesState), 1, 1);
    recipesGrid->addWidget(cmdListSources, 1, 2);
    recipesGrid->setColumnStretch(1, 1);

    auto* classes = new QGroupBox(panel);
    cmdReportClassRange = ui::named<QPushButton>(classes, u"cmdReportClassRange",
                                                 QStringLiteral("Report &Class Selection . . ."));
    chkListProcess.add(AllReportClasses, new QCheckBox(QStringLiteral("Do All Report Classes"), classes));
    lblSelections.add(ReportClassesState, new QLabel(QStringLiteral("(All/Some Selected)"), classes));
    auto* classesRow = new QHBoxLayout(classes);
    classesRow->addWidget(chkListProcess(AllReportClasses));
    classesRow->addWidget(lblSelections(ReportClassesState), 1);
    classesRow->addWidget(cmdReportClassRange);

    auto* filter = new QGroupBox(panel);
    lblSelections.add(FilterCaption, new QLabel(QStringLiteral("Print Only:"), filter));
    cboFilterBy = ui::named<ui::ComboBox>(filter, u"cboFilterBy");
    lblSelections.add(ByCaption, new QLabel(QStringLiteral("By:"), filter));
    txtCostPerCent = ui::named<ui::TextBox>(filter, u"txtCostPerCent");
    txtCostPerCent->setMaximumWidth(80);
    // Starting text too: the "Cost Filter" pass of ShadeOptionControls() clears it or replaces it
    // with the words of the chosen filter.
    lblSelections.add(FilterWords, new QLabel(QStringLiteral("% above/below:"), filter));
    auto* filterGrid = new QGridLayout(filter);
    filterGrid->addWidget(lblSelections(FilterCaption), 0, 0);
    filterGrid->addWidget(cboFilterBy, 0, 1, 1, 2);
    filterGrid->addWidget(lblSelections(ByCaption), 1, 0);
    filterGrid->addWidget(txtCostPerCent, 1, 1);
    filterGrid->addWidget(lblSelections(FilterWords), 1, 2);
    filterGrid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(optListProcess(CurrentRecipe), 0, Qt::AlignLeft);
    layout->addWidget(optListProcess(SelectedRecipes), 0, Qt::AlignLeft);
    layout->addWidget(recipes);
    layout->addWidget(classes);
    layout->addWidget(filter);
    layout->addStretch(1);
    return panel;
}

QWidget* frmRecipePrintOptions::buildPresentation()
{
    auto* panel = new QWidget(this);
    auto* presentation = new QGroupBox(QStringLiteral("Recipe Presentation Options"), panel);
    chkListProcess.add(Costs, new QCheckBox(QStringLiteral("Print Recipe Costs"), presentation));
    chkListProcess.add(SuggestedPrices,
                       new QCheckBox(QStringLiteral("Print Suggested Prices Report"), presentation));
    chkListProcess.add(Ingredients,
                       new QCheckBox(QStringLiteral("Print Ingredients and Portions"), presentation));
    chkListProcess.add(Notes, new QCheckBox(QStringLiteral("Print Preparation Notes"), presentation));
    chkListProcess.add(NewPages, new QCheckBox(QStringLiteral("Start Recipes on New Pages "), presentation));
    auto* boxes = new QVBoxLayout(presentation);
    // This list sets the order on the screen, which differs from the order of the Box numbers;
    // setTabOrder() follows the same sequence and should change with it.
    for (const int index : {Costs, SuggestedPrices, Ingredients, Notes, NewPages})
        boxes->addWidget(chkListProcess(index), 0, Qt::AlignLeft);
    auto* costType = new QGroupBox(QStringLiteral("Cost Type:"), panel);
    cboCostType = ui::named<ui::ComboBox>(costType, u"cboCostType");
    (new QVBoxLayout(costType))->addWidget(cboCostType);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(presentation);
    layout->addWidget(costType);
    return panel;
}

QWidget* frmRecipePrintOptions::buildOutput()
{
    auto* output = new QGroupBox(QStringLiteral("Output Control"), this);
    auto* grid = new QGridLayout(output);
    // The list indexes are 0 and 2, not 0 and 1, so they cannot serve as grid rows; a separate
    // counter does that.
    const std::pair<int, const char*> lists[] = {{OutputTo, "Output To:"}, {Format, "Format:"}};
    int row = 0;
    for (const auto& [index, text] : lists) {
        auto* caption = new QLabel(QString::fromLatin1(text), output);
        cboOutputType.add(index, new ui::ComboBox(output));
        caption->setBuddy(cboOutputType(index));
        grid->addWidget(caption, row, 0);
        // The counter moves on in this second call, after the caption has used it: "Output To:"
        // gets row 0, "Format:" row 1, and the copies frame below row 2.
        grid->addWidget(cboOutputType(index), row++, 1);
    }
    fraListPrintQty = ui::named<QWidget>(output, u"fraListPrintQty");
    lblProcess.add(0, new QLabel(QStringLiteral("Copies:"), fraListPrintQty));
    txtCopyQty = ui::named<ui::TextBox>(fraListPrintQty, u"txtCopyQty");
    auto* copies = new QHBoxLayout(fraListPrintQty);
    copies->setContentsMargins(0, 0, 0, 0);
    copies->addWidget(lblProcess(0));
    copies->addWidget(txtCopyQty);
    grid->addWidget(fraListPrintQty, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return output;
}

void frmRecipePrintOptions::connectHandlers()
{
    // One handler serves all the option buttons and another all the check boxes; each is told the
    // index of the control clicked.
    finders::onOptionClicks(this, optListProcess, &frmRecipePrintOptions::optListProcess_Click,
                            chkListProcess, &frmRecipePrintOptions::chkListProcess_Click);
    ui::on(this, cboSelectBy, &ui::ComboBox::clicked, &frmRecipePrintOptions::cboSelectBy_Click);
    ui::on(this, cboFilterBy, &ui::ComboBox::clicked, &frmRecipePrintOptions::cboFilterBy_Click);
    ui::on(this, cboCostType, &ui::ComboBox::clicked, &frmRecipePrintOptions::cboCostType_Click);
    // Each connection captures its own index, so cboOutputType_Click() can tell which of the two
    // lists changed and pick the field for it.
    cboOutputType.forEach([this](int index, ui::ComboBox* list) {
        ui::on(this, list, &ui::ComboBox::clicked, [this, index] { cboOutputType_Click(index); });
    });
    // The number boxes take digits and a decimal point; any other character, typed, pasted or dropped,
    // is refused in words.
    ui::onFigureKeys(txtCostPerCent, {QStringLiteral("Percent"), ui::FigureKind::Number});
    ui::onFigureKeys(txtCopyQty, {QStringLiteral("Copies"), ui::FigureKind::Number});
    // The number boxes are stored when the focus leaves them, not at each key, so a half-typed
    // figure such as "12." is neither judged nor written.
    ui::onLostFocus(txtCostPerCent, [this] { runHandler([this] { txtCostPerCent_LostFocus(); }); });
    ui::onLostFocus(txtCopyQty, [this] { runHandler([this] { txtCopyQty_LostFocus(); }); });
    ui::on(this, cmdListSources, &QPushButton::clicked, &frmRecipePrintOptions::cmdListSources_Click);
    ui::on(this, cmdReportClassRange, &QPushButton::clicked,
           &frmRecipePrintOptions::cmdReportClassRange_Click);
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmRecipePrintOptions::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmRecipePrintOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmRecipePrintOptions::cmdExit_Click);
}

// This member has the same name as the static function of QWidget and hides it inside the class,
// which is why the call in the loop is written with QWidget:: in front.
void frmRecipePrintOptions::setTabOrder()
{
    const QWidget* order[] = {optListProcess(CurrentRecipe),
                              optListProcess(SelectedRecipes),
                              cboSelectBy,
                              cmdListSources,
                              chkListProcess(AllRecipes),
                              cmdReportClassRange,
                              chkListProcess(AllReportClasses),
                              cboFilterBy,
                              txtCostPerCent,
                              cboOutputType(OutputTo),
                              cboOutputType(Format),
                              txtCopyQty,
                              chkListProcess(Costs),
                              chkListProcess(SuggestedPrices),
                              chkListProcess(Ingredients),
                              chkListProcess(Notes),
                              chkListProcess(NewPages),
                              cboCostType};
    // Links each control to the one before it, so the loop starts at 1: the 18 controls take 17
    // calls. A control added to the window needs a place in the array to join the chain.
    for (std::size_t index = 1; index < std::size(order); ++index)
        QWidget::setTabOrder(const_cast<QWidget*>(order[index - 1]), const_cast<QWidget*>(order[index]));
}

void frmRecipePrintOptions::Form_Load()
{
    // The lists are filled in table order, and the position of an entry is what the row stores: N2
    // = 3 means "Location, Bin #, Name / Loc.". New orders go at the end, or saved setups would
    // point to other entries.
    for (const auto& [entry, source] : orders)
        cboSelectBy->addItem(QString::fromLatin1(entry));
    // The same rule holds here: N3 is the position in costFilters, and 0 must stay the entry
    // without a cost limit, since ShadeOptionControls() tests for it.
    for (const auto& [entry, words] : costFilters)
        cboFilterBy->addItem(QString::fromLatin1(entry));
    // N13 holds the position: 0 last cost, 1 periodic average, 2 perpetual average.
    for (const char* type : {"Last Cost", "Periodic Wtd Avg", "Perpetual Wtd Avg"})
        cboCostType->addItem(QString::fromLatin1(type));
    finders::fillOutputTypes(cboOutputType(OutputTo));
    cboOutputType(Format)->addItem(QStringLiteral("Normal 8.5 x 11"));
}

void frmRecipePrintOptions::Form_Activate()
{
    // LoadOptions() is handed over as a callback, so the shared code for option windows decides
    // when it runs.
    finders::activateOptions(*this, [this] { LoadOptions(); });
}

void frmRecipePrintOptions::Form_Unload(bool&)
{
    // The cancel flag is left alone, so this handler does not stop the window from closing.
    finders::closeOptions(rsOptions);
}

qint32 frmRecipePrintOptions::setupNumber() const
{
    // Asked for again at each use and not kept in this class, so the row and both selection sets
    // are looked up by the same source.
    return finders::setupNumberOf(*this);
}

// Built anew at each call from the setup number and, for recipes, the order now selected in the
// list. Any value of intWhich other than RecipesState gives the report class set.
finders::SelectionSet frmRecipePrintOptions::selectionSet(int intWhich) const
{
    return {shell::session().dbCompany, intWhich == RecipesState
                                            ? recipePrintRecipeSet(setupNumber(), cboSelectBy->listIndex())
                                            : recipePrintReportClassSet(setupNumber())};
}

void frmRecipePrintOptions::store(QStringView field, const Value& value)
{
    // Filling the controls can set off their handlers. Without this test, loading a setup could
    // write displayed values back, such as the substitute shown for an order this window does not
    // offer.
    if (!m_loading.active())
        rsOptions.store(field, value);
}

void frmRecipePrintOptions::LoadOptions()
{
    // The row has to be in place before anything below, because the shading reads N1 from it and
    // not from the option buttons.
    rsOptions = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    // Held until the method returns, so that store() ignores whatever the handlers send while the
    // controls are being filled.
    const auto loading = m_loading.begin();
    const int source = int(rsOptions.number(u"N1"));
    // A source other than 0 or 1 leaves both buttons off.
    for (const int index : {CurrentRecipe, SelectedRecipes})
        optListProcess(index)->setValue(index == source);
    // This pass must come before the "Cost Filter" one. It sets the percent controls by the source
    // alone, and the later pass takes them out again when the filter is 0.
    ShadeOptionControls(QStringLiteral("Source Lists"));
    // An order this window does not offer shows the record number order; the row keeps its own.
    const double order = rsOptions.number(u"N2");
    // An order of 12, for instance, is shown as entry 1, "Item Number, Name / Item", while 9, the
    // last entry, is shown as it is.
    finders::showListIndex(cboSelectBy, order > 9 ? 1 : order);
    finders::showListIndex(cboFilterBy, rsOptions.number(u"N3"));
    // Has to follow the line that selects the filter, since the shading reads the filter from the
    // list and not from the row.
    ShadeOptionControls(QStringLiteral("Cost Filter"));
    // A percent that was not yet stored shows as "0"; the row itself keeps its null until the user
    // leaves the box.
    txtCostPerCent->setText(rsOptions.value(u"N4").isNull() ? QStringLiteral("0") : rsOptions.text(u"N4"));
    finders::showListIndex(cboOutputType(OutputTo), rsOptions.number(u"N5"));
    chkListProcess(NewPages)->setChecked(rsOptions.isSet(u"N6"));
    finders::showListIndex(cboOutputType(Format), rsOptions.number(u"N7"));
    txtCopyQty->setText(rsOptions.text(u"N8"));
    for (const int index : {SuggestedPrices, Ingredients, Costs, Notes})
        chkListProcess(index)->setChecked(rsOptions.isSet(fieldOfBox(index)));
    finders::showListIndex(cboCostType, rsOptions.number(u"N13"));
    // The recipe set depends on the selected order, so its state can be shown once cboSelectBy has
    // been set, not sooner.
    ShowSelectionStatus(RecipesState);
    ShowSelectionStatus(ReportClassesState);
}

void frmRecipePrintOptions::ShowSelectionStatus(int intWhich)
{
    finders::showSelectionSet(selectionSet(intWhich), chkListProcess(intWhich), lblSelections(intWhich),
                              finders::SummaryStyle::Counted);
}

// Shows which controls apply, one section per call: "Source Lists" goes by the source in the row,
// "Cost Filter" by the filter in the list. Any other name changes nothing.
void frmRecipePrintOptions::ShadeOptionControls(const QString& varSection)
{
    const int source = int(rsOptions.number(u"N1"));
    // The controls that have a meaning only with a cost limit. Two of them, the "By:" caption and
    // the percent box, are also in the selection list below, so both sections act on them.
    const std::initializer_list<QWidget*> filterBy{lblSelections(ByCaption), lblSelections(FilterWords),
                                                   txtCostPerCent};
    if (varSection == u"Source Lists") {
        const std::initializer_list<QWidget*> selection{lblSelections(SortCaption),
                                                        cboSelectBy,
                                                        cmdListSources,
                                                        chkListProcess(AllRecipes),
                                                        cmdReportClassRange,
                                                        chkListProcess(AllReportClasses),
                                                        lblSelections(FilterCaption),
                                                        lblSelections(ByCaption),
                                                        cboFilterBy,
                                                        txtCostPerCent};
        // Kept apart from the other controls because, when they apply, these two labels take the
        // summary look instead of the ordinary one.
        const std::initializer_list<QWidget*> states{lblSelections(RecipesState),
                                                     lblSelections(ReportClassesState)};
        if (source == CurrentRecipe) {
            showCaptions(selection, CaptionState::Inapplicable);
            showCaptions(states, CaptionState::Inapplicable);
        } else if (source == SelectedRecipes) {
            showCaptions(selection, CaptionState::Applicable);
            showCaptions(states, CaptionState::Summary);
        }
        lblProcess(0)->hide();
        fraListPrintQty->hide();
    } else if (varSection == u"Cost Filter") {
        const int filter = cboFilterBy->listIndex();
        // Filter 0 prints regardless of cost, so there is no percent to ask for and the words
        // after the box go as well.
        if (filter == 0) {
            showCaptions(filterBy, CaptionState::Inapplicable);
            lblSelections(FilterWords)->clear();
        } else if (filter > 0) {
            // With the current recipe as source the percent controls stay as they were, but the
            // words still follow the filter: filter 2 reads "% or More Above Target Cost". With
            // nothing selected (-1) neither branch runs, which also keeps the table from being
            // read at a negative index.
            if (source == SelectedRecipes)
                showCaptions(filterBy, CaptionState::Applicable);
            lblSelections(FilterWords)->setText(QString::fromLatin1(costFilters[std::size_t(filter)].second));
        }
    }
}

void frmRecipePrintOptions::optListProcess_Click(int index)
{
    // While loading, LoadOptions() does the shading itself.
    if (m_loading.active())
        return;
    // Stored before the shading, which takes the source from N1 in the row.
    store(u"N1", Value(double(index)));
    ShadeOptionControls(QStringLiteral("Source Lists"));
}

void frmRecipePrintOptions::chkListProcess_Click(int index)
{
    // These two boxes mark a whole selection set and have no field in the row. They must return
    // here, because fieldOfBox() would read before the start of its table for 0 or 1.
    if (index == AllRecipes || index == AllReportClasses) {
        finders::SelectionSet set = selectionSet(index);
        finders::applyMarkAllBox(set, chkListProcess(index), lblSelections(index),
                                 finders::SummaryStyle::Counted);
        return;
    }
    // A ticked box is stored as -1 and an empty one as 0.
    store(fieldOfBox(index), Value(chkListProcess(index)->isChecked() ? -1.0 : 0.0));
}

void frmRecipePrintOptions::cboSelectBy_Click()
{
    // Without this the recipe state would be worked out during loading as well as at the end of
    // LoadOptions().
    if (m_loading.active())
        return;
    store(u"N2", Value(double(cboSelectBy->listIndex())));
    // Each order has its own recipe set.
    ShowSelectionStatus(RecipesState);
}

void frmRecipePrintOptions::cboFilterBy_Click()
{
    // The shading also puts the words for the new filter after the percent box, so it is needed
    // even when the same controls stay in use.
    store(u"N3", Value(double(cboFilterBy->listIndex())));
    ShadeOptionControls(QStringLiteral("Cost Filter"));
}

void frmRecipePrintOptions::cboCostType_Click()
{
    store(u"N13", Value(double(cboCostType->listIndex())));
}

void frmRecipePrintOptions::cboOutputType_Click(int index)
{
    // Any index other than OutputTo is taken as the format, so a third list would need a case of
    // its own.
    store(index == OutputTo ? u"N5" : u"N7", Value(double(cboOutputType(index)->listIndex())));
}

// An empty box or a percent of 0 reads "0"; a text that is not a number (two points) is kept in the box
// with a word and not stored, so the row always holds the number the box shows.
void frmRecipePrintOptions::txtCostPerCent_LostFocus()
{
    const QString text = txtCostPerCent->text().trimmed();
    bool isNumber = false;
    // A failed conversion gives 0 and clears isNumber. An empty box fails too, but the test below
    // lets it through, so it ends up as a percent of 0.
    const double percent = text.toDouble(&isNumber);
    if (!text.isEmpty() && !isNumber) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("The percent \"%1\" is not a number. Type a number such as 10 or 12.5.").arg(text),
            ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Recipe Printing Options"));
        // Brings the user back to the text to correct it. The return that follows leaves N4 at its
        // last number: after 10, typing "1.2.3" keeps 10 in the row.
        txtCostPerCent->setFocus();
        return;
    }
    // Blank, "0.0" and "00" all end up as "0" in the box. Other figures stay as typed, so "12.50"
    // remains on the screen while 12.5 is stored.
    if (percent == 0)
        txtCostPerCent->setText(QStringLiteral("0"));
    store(u"N4", Value(percent));
}

void frmRecipePrintOptions::txtCopyQty_LostFocus()
{
    // No message here, unlike the percent: Val makes a number of the text and that is stored as it
    // comes.
    store(u"N8", Value(vb::Val(txtCopyQty->text())));
}

void frmRecipePrintOptions::cmdListSources_Click()
{
    const int order = cboSelectBy->listIndex();
    // The group tells the window which selection to edit, and the second text of the order names
    // the source to choose from. For order 3 that is "Locations", not a list of recipes. The range
    // test guards the table when no order is selected (-1).
    finders::openSelectionWindow(selectionSet(RecipesState).group(),
                                 order >= 0 && order < int(orders.size())
                                     ? QString::fromLatin1(orders[std::size_t(order)].second)
                                     : QString());
}

void frmRecipePrintOptions::cmdReportClassRange_Click()
{
    finders::openSelectionWindow(selectionSet(ReportClassesState).group(), QStringLiteral("Report Classes"));
}

// Checks the current item before a printout of the current recipe. Returns false after telling the
// user why, so the caller has no message to add.
bool frmRecipePrintOptions::currentRecipeAllowed(const QString& current)
{
    // The number arrives as the text of a label; a text without a number becomes 0, which means no
    // item.
    const double number = vb::Val(current);
    if (number == 0) {
        ui::beep();
        ui::msgBox(QStringLiteral("Can't print- there is no current item!"), ui::Buttons::OK,
                   ui::Icon::Exclamation, errorTitle);
        return false;
    }
    // The number is bound as a parameter and not written into the SQL text. A snapshot is enough,
    // as the item is read and not changed.
    db::Recordset item = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [New File Type] FROM [Items] WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(number)});
    // An item that is gone is left to the printout, which says so.
    if (item.eof() || isRecipeType(int(fieldNumber(item, u"New File Type"))))
        return true;
    ui::beep();
    ui::msgBox(
        QStringLiteral("Can't print the current item- it's not a for-sale menu item or batch recipe item!"),
        ui::Buttons::OK, ui::Icon::Exclamation, errorTitle);
    return false;
}

void frmRecipePrintOptions::cmdExecute_Click()
{
    const QString current = lblCurrentID->text();
    // The check is needed just for the current recipe; with selected recipes the label is not
    // looked at. The source is read from the row, where optListProcess_Click() has stored it.
    if (int(rsOptions.number(u"N1")) == CurrentRecipe && !currentRecipeAllowed(current))
        return;
    // The sort, filter and presentation choices are not passed on; the setup number is the link to
    // the row that holds them. An output list with nothing selected (-1) is raised to 0, and
    // anything above 2 is lowered to 2.
    ShowRecipeListing({.setupNumber = setupNumber(),
                       .current = current,
                       .output = ListingOutput(qBound(0, cboOutputType(OutputTo)->listIndex(), 2)),
                       .callerCaption = windowTitle(),
                       .title = rsOptions.text(u"Setup")});
}

void frmRecipePrintOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(recipePrintingHelp);
}

void frmRecipePrintOptions::cmdExit_Click()
{
    // A runtime error raised while unloading ends here and does not travel on to the code that
    // called the handler.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::listings
