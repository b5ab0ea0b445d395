/*
 * Lets the user choose what a new list is made from, makes it, and then opens the list window on
 * the new or the original list. Each choice is written at once to a setup record, where N13 holds
 * what to make, N14 what happens when done and N15 the model slot, all as option button indexes.
 * Run settles the type and report class boxes, checks the source, then copies a list or creates an
 * empty one. The Tag carries the current list's counter and must be set before activation. Losing
 * the activation counts as Exit, which two flags hold back while work is under way.
 */
#include "lists/frmNewListOptions.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderEvents.h"
#include "finders/FinderPanel.h"
#include "finders/ModelSlots.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListSortCombo.h"
#include "lists/core/CopyLists.h"
#include "lists/core/NewListHeaders.h"
#include "lists/core/NewListSetup.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// The window takes this share of the main window's size when it loads.
constexpr double shareOfMainWindow = 0.6;
constexpr int helpContextNewList = 50020;

// More than display text: optNewItem_Click compares a slot's title with it to learn that the slot
// holds no model.
const QString notSetTitle = QStringLiteral("(Not Set)");
const QString notSetSerial = QStringLiteral("(N/S) ");
// Grey marks a choice that does not apply at the moment. Such controls stay enabled, so the click
// handlers still have to deal with them.
const QColor grey(128, 128, 128);
const QColor black(Qt::black);

// The position in this array is the option's index in optNewItem and also the value stored in N13
// or N14, so reordering the captions would change the meaning of setups already stored.
const char* const optionCaptions[] = {"Copy the current list.",      "Copy the selected model list.",
                                      "Make a new \"empty\" list.",  "Exit and show the new list.",
                                      "Exit and show the original.", "Stay in this window."};

// The panels of a model slot (its option button's index, 6 to 9): its title and its serial number.
int titlePanelOf(int slotOption)
{
    // Slot 6 gives panel 4 and slot 9 gives panel 10; the serial number sits one higher, so the
    // four slots use panels 4 to 11. fraNewItem_Click holds the reverse calculation and has to
    // change with this one.
    return 2 * (slotOption - 4);
}

QGroupBox* captionedPanel(QWidget* parent, const char* caption)
{
    return new QGroupBox(QString::fromUtf8(caption), parent);
}

} // namespace

frmNewListOptions::frmNewListOptions(QWidget* parent)
    : Form(parent), fraPickListGrid(ui::named<QFrame>(this, u"fraPickListGrid")),
      finder(new finders::FinderPanel(fraPickListGrid)), fraOptions(ui::named<QWidget>(this, u"fraOptions")),
      m_pickListWidth(pickListNormalWidth)
{
    setWindowTitle(QStringLiteral("New List Options"));
    ui::setHelpContextId(this, helpContextNewList);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);
    layout->addWidget(buildPickList());
    layout->addWidget(buildOptions(), 1);
    // Comes last because it attaches handlers to the controls and arrays that the two build
    // methods have just filled.
    connectHandlers();
}

frmNewListOptions::~frmNewListOptions() = default;

// Adapts the shared finder panel to this window: it gets the window's own labels, and its edit
// button moves into a small grid with Select and View, so that updateControls can show or hide the
// three together.
QWidget* frmNewListOptions::buildPickList()
{
    fraPickListGrid->setFrameShape(QFrame::NoFrame);
    auto* panel = new QVBoxLayout(fraPickListGrid);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(finder);
    finder->lblPickListSort().setText(QStringLiteral("Pick List S&ort"));
    finder->lblPickListFind().setText(QStringLiteral("Pick List &Finder"));
    finder->grdPickList().setToolTip(QStringLiteral("Doubleclick to select a record."));

    fraPickListControls = ui::named<QWidget>(finder, u"fraPickListControls");
    QPushButton& edit = finder->cmdPickListEdit();
    edit.setParent(fraPickListControls);
    cmdPickListInsert =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListInsert", QStringLiteral("&Select"));
    cmdPickListSize =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListSize", QStringLiteral("&View"));
    auto* buttons = new QGridLayout(fraPickListControls);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->addWidget(cmdPickListInsert, 0, 0);
    buttons->addWidget(cmdPickListSize, 0, 1);
    buttons->addWidget(&edit, 1, 0, 1, 2);
    // takeAt gives the item up to the caller, who has to delete it. With the item gone the three
    // buttons can fill the row.
    if (QLayoutItem* stretch = finder->buttonRow().takeAt(0))
        delete stretch;
    finder->buttonRow().addWidget(fraPickListControls, 1);
    // The panel's width is the window's to set: its controls may narrow with it.
    for (QWidget* control : std::initializer_list<QWidget*>{
             &edit, cmdPickListInsert, cmdPickListSize, &finder->cboPickListSort(),
             &finder->txtPickListFind(), &finder->lblPickListSort(), &finder->lblPickListFind()}) {
        // An explicit minimum of 1 overrides the one Qt takes from the size hint, and the Ignored
        // policy drops the hint itself. Without both, the widest caption would hold the panel
        // open.
        control->setMinimumWidth(1);
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    }
    return fraPickListGrid;
}

// The panels are numbered by hand because other methods address them by index: 15 is the report
// class field that ShowApplicableOptions hides, and 4 to 11 are left to the model slots.
QWidget* frmNewListOptions::buildOptions()
{
    // The commands, beside an empty panel at the top.
    auto* empty = ui::named<QFrame>(fraOptions, u"fraNewItem(16)");
    fraNewItem.add(16, empty);
    auto* commands = ui::named<QFrame>(fraOptions, u"fraNewItem(12)");
    fraNewItem.add(12, commands);
    cmdExecute = ui::named<QPushButton>(commands, u"cmdExecute", QStringLiteral("&Run"));
    cmdHelp = ui::named<QPushButton>(commands, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(commands, u"cmdExit", QStringLiteral("E&xit"));
    auto* commandRow = new QHBoxLayout(commands);
    commandRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* command : {cmdExecute, cmdHelp, cmdExit})
        commandRow->addWidget(command);
    auto* top = new QHBoxLayout;
    top->addWidget(empty, 1);
    top->addWidget(commands);

    // What Run makes and what happens then.
    auto* model = captionedPanel(fraOptions, "New List Model:");
    auto* done = captionedPanel(fraOptions, "When Done:");
    fraNewItem.add(0, model);
    fraNewItem.add(1, done);
    for (int index = 0; index <= StayOpen; ++index) {
        // Up to MakeEmpty an option says what to make, after it what happens when done. Each
        // button is created as a child of its box, which is how the layout loop below finds it.
        QGroupBox* group = index <= MakeEmpty ? model : done;
        optNewItem.add(index, new ui::OptionButton(QString::fromUtf8(optionCaptions[index]), group));
    }
    for (QGroupBox* group : {model, done}) {
        auto* options = new QVBoxLayout(group);
        options->setContentsMargins(6, 2, 12, 4);
        options->setSpacing(2);
        // Each option as wide as its text: a click beside the text is no click on it.
        for (ui::OptionButton* option : group->findChildren<ui::OptionButton*>(Qt::FindDirectChildrenOnly))
            options->addWidget(option, 0, Qt::AlignLeft);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(model);
    choices->addWidget(done, 1);

    // The type and report class of a new list.
    auto* settings = captionedPanel(fraOptions, "New List Settings");
    fraNewItem.add(3, settings);
    auto* settingsLayout = new QGridLayout(settings);
    settingsLayout->setContentsMargins(6, 2, 6, 4);
    // Index 0 is the type and 1 the report class, the same numbers the txt handlers use. For index
    // 1 the frame is fraNewItem(15), the label goes to column 2 and the field to column 3.
    for (int index : {0, 1}) {
        auto* field = ui::named<QFrame>(settings, index == 0 ? u"fraNewItem(14)" : u"fraNewItem(15)");
        fraNewItem.add(14 + index, field);
        txt.add(index, new ui::TextBox(field));
        auto* fieldLayout = new QHBoxLayout(field);
        fieldLayout->setContentsMargins(0, 0, 0, 0);
        fieldLayout->addWidget(txt(index));
        lbl.add(index,
                new QLabel(index == 0 ? QStringLiteral("Type:") : QStringLiteral("Report Class:"), settings));
        // With a label as its buddy, a field can be reached through the label's shortcut if it is
        // given one.
        lbl(index)->setBuddy(txt(index));
        settingsLayout->addWidget(lbl(index), 0, 2 * index);
        settingsLayout->addWidget(field, 0, 2 * index + 1);
        settingsLayout->setColumnStretch(2 * index + 1, 1);
    }

    // The carrier of the selected slot's model, never shown.
    auto* invisibles = captionedPanel(fraOptions, "Invisibles");
    fraNewItem.add(13, invisibles);
    // Run reads the model's counter back from this text, so code that changes the selected slot or
    // its model has to rewrite it, as optNewItem_Click and LoadNewListSettings do.
    lblModelID = ui::named<QLabel>(invisibles, u"lblModelID", QStringLiteral("ModelID"));
    invisibles->hide();

    auto* layout = new QVBoxLayout(fraOptions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(choices);
    layout->addWidget(settings);
    layout->addWidget(buildModelLists());
    layout->addStretch(1);
    return fraOptions;
}

// Adds the slots' option buttons, panels and commands to the arrays passed in, which is why it has
// to run before connectHandlers walks through them. Command 0 sets the selected model and command
// 1 opens it.
QWidget* frmNewListOptions::buildModelLists()
{
    return finders::buildModelSlots(fraOptions, this,
                                    {"Model Lists:", "Titles", "Serial Numbers", notSetTitle, notSetSerial,
                                     "&Make the Current List the Selected Model", "E&dit the Model List"},
                                    {fraNewItem, optNewItem, lblNewItem, cmdNewItem});
}

// Options answer to both click and focus: a click stores the choice, while focus alone only
// decides whether the pick list is shown and for what.
void frmNewListOptions::connectHandlers()
{
    optNewItem.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optNewItem_Click(index); });
        ui::onGotFocus(option, [this, index] { runHandler([this, index] { optNewItem_GotFocus(index); }); });
    });
    cmdNewItem.forEach([this](int index, QPushButton* command) {
        ui::on(this, command, &QPushButton::clicked, [this, index] { cmdNewItem_Click(index); });
    });
    txt.forEach([this](int index, ui::TextBox* field) {
        ui::onGotFocus(field, [this, index] { runHandler([this, index] { txt_GotFocus(index); }); });
        ui::onLostFocus(field, [this, index] { runHandler([this, index] { txt_LostFocus(index); }); });
        ui::onKeyUp(field, [this, index](int& keyCode, int shift) {
            runHandler([&] { txt_KeyUp(index, keyCode, shift); });
        });
    });
    m_optionBoxes = new finders::OptionBoxes(*this, *finder);
    for (int index : {0, 1})
        m_optionBoxes->add(
            *txt(index), index == 0 ? finders::OptionBox::ListType : finders::OptionBox::ReportClass,
            [index] {
                // The one pick list serves several controls, and the session's context tells whose
                // turn it is. txt_GotFocus writes these same two strings, so both places have to
                // agree to the letter.
                return shell::session().strPickListContext ==
                       (index == 0 ? QStringLiteral("List Types") : QStringLiteral("Report Class Select"));
            },
            [this] { grdPickList_DblClick(); });
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmNewListOptions::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmNewListOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmNewListOptions::cmdExit_Click);

    finders::connectFinder(this, *finder, cmdPickListInsert, cmdPickListSize,
                           {.cboPickListSort_Click = &frmNewListOptions::cboPickListSort_Click,
                            .grdPickList_DblClick = &frmNewListOptions::grdPickList_DblClick,
                            .cmdPickListSize_Click = &frmNewListOptions::cmdPickListSize_Click,
                            .txtPickListFind_KeyDown = &frmNewListOptions::txtPickListFind_KeyDown,
                            .txtPickListFind_KeyUp = &frmNewListOptions::txtPickListFind_KeyUp,
                            .txtPickListFind_GotFocus = &frmNewListOptions::txtPickListFind_GotFocus});
    // A double click in the find box has no handler among those connected above; eventFilter picks
    // it up instead.
    finder->txtPickListFind().installEventFilter(this);
}

// Exit comes first, then the options, the two fields, the model slots and the finder. The name
// hides Qt's static function of the same name, hence the qualified call below.
void frmNewListOptions::setTabOrder()
{
    std::vector<QWidget*> order{cmdExit};
    for (int index = 0; index <= StayOpen; ++index)
        order.push_back(optNewItem(index));
    order.push_back(txt(0));
    order.push_back(txt(1));
    for (int index = FirstModelSlot; index <= LastModelSlot; ++index)
        order.push_back(optNewItem(index));
    order.push_back(&finder->cboPickListSort());
    order.push_back(&finder->txtPickListFind());
    // Each call links one neighbouring pair, so the loop starts at the second widget.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Gives plain widgets the clicks they lack: a double click in the find box takes the record as one
// in the grid does, and releasing the mouse on a slot's title or serial number selects that slot.
// The event still goes on to the base class.
bool frmNewListOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &finder->txtPickListFind() && event->type() == QEvent::MouseButtonDblClick)
        runHandler([this] { grdPickList_DblClick(); });
    if (event->type() == QEvent::MouseButtonRelease)
        for (int panel = titlePanelOf(FirstModelSlot); panel <= titlePanelOf(LastModelSlot) + 1; ++panel)
            if (watched == fraNewItem(panel))
                runHandler([this, panel] { fraNewItem_Click(panel); });
    return Form::eventFilter(watched, event);
}

void frmNewListOptions::Form_Load()
{
    // The least size is the design size, or what the options need where the program's font is larger.
    updateControls();
    // Measured with the pick list beside the options, as a lookup box shows it.
    fraPickListGrid->show();
    // The frame adds its title bar and borders to what the window's own controls need.
    const QSize need = minimumSizeHint() + (subWindow()->sizeHint() - sizeHint());
    // Returns the pick list to the state in m_pickListShown after the measurement above had forced
    // it into view.
    updateControls();
    // The need is measured in pixels and the design size is kept in twips, so it is converted
    // before the larger of the two is taken. Resizing and the double click on the background use
    // this result instead of the design size.
    m_leastSize = {qMax(intDesignWidth, ui::pixelsToTwips(need.width())),
                   qMax(intDesignHeight, ui::pixelsToTwips(need.height()))};
    shell::sizeOnLoad(*this, m_leastSize, shareOfMainWindow);
    // From here until LoadNewListSettings clears the flag, optNewItem_Click ignores the options,
    // so showing the stored choices does not write them back.
    blnLoadingOptions = true;
    db::Database& company = shell::session().dbCompany;
    finder->datPickList().setDatabase(company);
    // The order matters: showListType falls back on the first row, which is the type with the
    // lowest importance.
    rsListTypesByImportance =
        company.openRecordset(QStringLiteral("SELECT * FROM [List Types] ORDER BY [Importance]"));
    setTabOrder();
    Form_Resize();
}

// The settings are loaded before the focus is given, because the button to receive it is the one
// they switch on. Later activations reload the settings but leave the focus alone.
void frmNewListOptions::Form_Activate()
{
    runHandler([this] {
        HidePickList();
        LoadNewListSettings();
    });
    // The focus starts on the first field, the chosen option of what Run makes (the first option where
    // none is chosen). It is given here rather than at load: a control of a window being loaded taking the
    // focus would make the window active before its opener has handed it its Tag.
    if (std::exchange(blnFirstActivation, false)) {
        ui::OptionButton* first = optNewItem(CopyCurrent);
        for (int index = CopyCurrent; index <= MakeEmpty; ++index)
            if (optNewItem(index)->value())
                first = optNewItem(index);
        first->setFocus();
    }
}

// Turning to another window is treated like pressing Exit, so it too can open the list window,
// depending on N14.
void frmNewListOptions::Form_Deactivate()
{
    runHandler([this] { Exit(); });
}

void frmNewListOptions::Form_Unload(bool&)
{
    // Each recordset has its own try, so a failure to close the first does not leave the second
    // open.
    for (db::Recordset* recordset : {&rsNewListSetup, &rsListTypesByImportance}) {
        try {
            recordset->close();
        } catch (const RuntimeError&) {
        }
    }
}

qint32 frmNewListOptions::currentListCounter() const
{
    // toInt gives 0 for empty text or text that is no number, so a missing Tag means the same as
    // no current list.
    return tag().toInt();
}

// Reads a number from the setup record, with null and empty both counting as 0. That lies below
// the first model slot, so an unset N15 selects none.
int frmNewListOptions::setting(QStringView field) const
{
    const Value value = rsNewListSetup.value(field);
    return value.isNull() || value.isEmpty() ? 0 : int(value.toDouble());
}

// Saves the field at once, so choices outlive the window even if Run is never pressed. The record
// must already have been opened by LoadNewListSettings.
void frmNewListOptions::storeSetting(QStringView field, const Value& value)
{
    rsNewListSetup.edit();
    rsNewListSetup.setValue(field, value);
    rsNewListSetup.update();
}

// Brings the whole window in line with the setup record. It runs at every activation and again
// after a slot has been given a new model.
void frmNewListOptions::LoadNewListSettings()
{
    rsNewListSetup = OpenNewListSetup(shell::session().dbCompany);
    // The slots are shown before the options are chosen again: choosing a copy of the model asks
    // whether the selected slot holds one, and must see what it holds now.
    showModelSlots();
    // The three fields hold option indexes, one for each group. A stored number without a button
    // is skipped and leaves its group as it was.
    for (const char16_t* field : {u"N13", u"N14", u"N15"}) {
        const int index = setting(field);
        if (optNewItem.contains(index))
            optNewItem(index)->setValue(true);
    }
    // Cleared before the empty list is chosen below, so that optNewItem_Click no longer ignores
    // the choice and N13 follows it.
    blnLoadingOptions = false;
    if (currentListCounter() == 0)
        optNewItem(MakeEmpty)->setValue(true);
    ShowApplicableOptions();
    showListType();
    showReportClass();
    const int slot = setting(u"N15");
    // Only 6 to 9 name a slot. For another value of N15 the carrier gets 0, so it cannot keep the
    // counter of a model selected earlier.
    lblModelID->setText(
        QString::number(slot >= FirstModelSlot && slot <= LastModelSlot ? setting(modelSlotField(slot)) : 0));
}

// Looks up each slot's stored counter among the lists on file. A model that is no longer found
// shows as not set, although its counter stays in the setup record.
void frmNewListOptions::showModelSlots()
{
    db::Database& company = shell::session().dbCompany;
    for (int slot = FirstModelSlot; slot <= LastModelSlot; ++slot) {
        const std::optional<ListOnFile> model = findListOnFile(company, setting(modelSlotField(slot)));
        // The panel array holds general widgets, and the cast relies on panels 4 to 11 being
        // labels; for another kind of widget it would give a null pointer.
        qobject_cast<QLabel*>(fraNewItem(titlePanelOf(slot)))->setText(model ? model->title : notSetTitle);
        qobject_cast<QLabel*>(fraNewItem(titlePanelOf(slot) + 1))
            ->setText(model ? model->comboNumber + u' ' : notSetSerial);
    }
}

// Shows the type whose importance is in N5 and brings the code in M2 into line with it. With no
// types on file it changes nothing.
void frmNewListOptions::showListType()
{
    db::Recordset& types = rsListTypesByImportance;
    if (types.recordCount() == 0)
        return;
    types.findFirst(QStringLiteral("[Importance] = ") + QString::number(setting(u"N5")));
    // No type of that importance (no caller has chosen one yet): the first type is shown, and stored.
    if (types.noMatch()) {
        types.moveFirst();
        storeSetting(u"N5", types.value(u"Importance"));
    }
    txt(0)->setText(types.value(u"Description").orIfNull(Value(QString())).toText());
    // Written on every pass, so the code comes from the same row as the description on show, even
    // if the types have been given other importances since.
    storeSetting(u"M2", types.value(u"Code"));
}

// Checks the description in M3 against the report classes on file. A class that is not found shows
// as Not Set, but unlike showListType this stores no replacement.
void frmNewListOptions::showReportClass()
{
    Value description = rsNewListSetup.value(u"M3");
    const QString stored = description.orIfNull(Value(QString())).toText();
    db::Recordset classes = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [Report Classes] WHERE [Description] Like ") +
            finders::QuoteSQLLike(description),
        db::RecordsetType::Snapshot);
    txt(1)->setText(classes.eof() ? QStringLiteral("Not Set") : stored);
}

// Importance and code are stored together, so N5 and M2 name the same type. A description that
// matches no type leaves both as they were.
void frmNewListOptions::storeListType(const QString& description)
{
    db::Recordset& types = rsListTypesByImportance;
    types.findFirst(QStringLiteral("[Description] = ") + finders::QuoteSQLText(Value(description)));
    if (types.noMatch())
        return;
    storeSetting(u"N5", types.value(u"Importance"));
    storeSetting(u"M2", types.value(u"Code"));
}

// Expresses through colour what N13 makes relevant. Nothing is disabled here; choosing a grey
// option is answered in optNewItem_Click.
void frmNewListOptions::ShowApplicableOptions()
{
    ui::setTextColour(optNewItem(CopyCurrent), currentListCounter() == 0 ? grey : black);
    const int made = setting(u"N13");
    for (int slot = FirstModelSlot; slot <= LastModelSlot; ++slot) {
        // Only the selected slot turns black, and only while a model is to be copied. With slot 7
        // selected that means panels 6 and 7, with the other six grey.
        const QColor& colour = made == CopyModel && optNewItem(slot)->value() ? black : grey;
        ui::setTextColour(fraNewItem(titlePanelOf(slot)), colour);
        ui::setTextColour(fraNewItem(titlePanelOf(slot) + 1), colour);
    }
    // The report class can be chosen only for an empty list. If N13 holds none of the three
    // values, the field stays as visible as it was.
    if (made == MakeEmpty || made == CopyCurrent || made == CopyModel)
        for (QWidget* control :
             {static_cast<QWidget*>(lbl(1)), static_cast<QWidget*>(txt(1)), fraNewItem(15)})
            control->setVisible(made == MakeEmpty);
}

// Moves the session's shared recordset instead of returning a result: callers read noMatch and the
// fields right after the call, before anything else can move it. For the report class the text
// sought is built as "71.txt(1)".
void frmNewListOptions::FindEntrySetting(const QString& varControlName)
{
    shell::session().rsEntrySettings.findFirst(QStringLiteral("[Source] Like ") +
                                               finders::QuoteSQLLike(QStringLiteral("71.") + varControlName));
}

// Stores the choice in the field of its group, then refuses it if it cannot be carried out.
// Options up to MakeEmpty go to N13, those up to StayOpen to N14, and the slots to N15.
void frmNewListOptions::optNewItem_Click(int index)
{
    if (blnLoadingOptions)
        return;
    if (index <= MakeEmpty) {
        storeSetting(u"N13", Value(double(index)));
        ShowApplicableOptions();
    } else if (index <= StayOpen) {
        storeSetting(u"N14", Value(double(index)));
    } else {
        storeSetting(u"N15", Value(double(index)));
        // Follows straight after N15 is stored, so the counter that Run will copy from belongs to
        // the slot now selected.
        lblModelID->setText(QString::number(setting(modelSlotField(index))));
        ShowApplicableOptions();
        shell::session().strPickListContext = QStringLiteral("Model List Select");
        locateModelList();
    }
    // A copy of the current list needs a current list.
    if (currentListCounter() == 0 && index == CopyCurrent) {
        ui::beep();
        // The impossible choice has already been stored above. Choosing the empty list brings this
        // handler round again, and that pass puts N13 right.
        optNewItem(MakeEmpty)->setValue(true);
        return;
    }
    const int slot = setting(u"N15");
    // The warning is for choosing to copy a model while the selected slot has none. Selecting an
    // empty slot passes without it, so the user can go on to set that slot up.
    if (index != CopyModel || slot < FirstModelSlot || slot > LastModelSlot ||
        qobject_cast<QLabel*>(fraNewItem(titlePanelOf(slot)))->text() != notSetTitle)
        return;
    ui::beep();
    ui::msgBox(
        QStringLiteral("The current model is not set.  Select another model or set up the current model."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Current Model Not Set"));
    optNewItem(MakeEmpty)->setValue(true);
    // The user is pointed at the slot to set up and at the command that sets it.
    ui::setTextColour(cmdNewItem(0), black);
    cmdNewItem(0)->setFocus();
    // Has to come after the change to the empty list, since ShowApplicableOptions greys the slots
    // whenever no model is to be copied.
    ui::setTextColour(fraNewItem(titlePanelOf(slot)), black);
    ui::setTextColour(fraNewItem(titlePanelOf(slot) + 1), black);
}

// The pick list appears only for the slots, where it offers lists as models. Reaching a slot with
// the keyboard is enough; it need not be chosen first.
void frmNewListOptions::optNewItem_GotFocus(int index)
{
    if (index <= StayOpen) {
        HidePickList();
        return;
    }
    shell::session().strPickListContext = QStringLiteral("Model List Select");
    finders::FillPickListSortCombo(*finder, finders::FinderWindow::NewListOptions,
                                   QStringLiteral("List Models"));
}

void frmNewListOptions::fraNewItem_Click(int index)
{
    // Undoes titlePanelOf by whole-number division, so a title and its serial number lead to the
    // same slot: 4 and 5 give 6, 10 and 11 give 9.
    optNewItem(index / 2 + 4)->setValue(true);
}

// Both commands work on the slot in N15 and do nothing when it names none. Command 0 makes the
// current list the slot's model; the other opens the model for editing and closes this window.
void frmNewListOptions::cmdNewItem_Click(int index)
{
    const int slot = setting(u"N15");
    if (slot < FirstModelSlot || slot > LastModelSlot)
        return;
    if (index == 0) {
        storeSetting(modelSlotField(slot), Value(double(currentListCounter())));
        // Reloading brings the slot's title, its serial number and the counter in lblModelID up to
        // date together.
        LoadNewListSettings();
        return;
    }
    const qint32 model = setting(modelSlotField(slot));
    // Counters start at 1, so anything lower means the slot has no model to open.
    if (model < 1) {
        ui::beep();
        return;
    }
    OpenListWindow(QStringLiteral("List Processing Window"), model);
    try {
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

// Prepares the shared pick list for the field just entered by naming its context and filling the
// sort combo. In both branches the context is named before a sort is selected.
void frmNewListOptions::txt_GotFocus(int index)
{
    m_optionBoxes->entered(*txt(index));
    ui::ComboBox& sorts = finder->cboPickListSort();
    shell::Session& s = shell::session();
    if (index == 0) {
        FindEntrySetting(QStringLiteral("txt(0)"));
        sorts.clear();
        sorts.addItem(QStringLiteral("Description"));
        s.strPickListContext = QStringLiteral("List Types");
        sorts.setListIndex(0);
        return;
    }
    s.strPickListContext = QStringLiteral("Report Class Select");
    FindEntrySetting(QStringLiteral("txt(1)"));
    int sort = 0;
    // A field without an entry setting, or with a null one, sorts by Description. The last line
    // maps every value other than 1 to 0, so the index always fits the two entries.
    if (!s.rsEntrySettings.noMatch())
        sort = s.rsEntrySettings.value(u"Pick List Sort").orIfNull(Value(qint16(0))).toInteger();
    sorts.clear();
    sorts.addItems({QStringLiteral("Description"), QStringLiteral("Category, Description")});
    sorts.setListIndex(sort == 1 ? 1 : 0);
}

// Follows the typing in the pick list: after each key it looks for the first description like the
// text so far, and beeps when there is none. The typed text itself is left alone.
void frmNewListOptions::txt_KeyUp(int index, int&, int)
{
    const QString text = txt(index)->text();
    db::Recordset& rows = finder->datPickList().recordset();
    if (text.isEmpty() || !rows.isOpen())
        return;
    // This moves the recordset directly, so the data control has to be told through repositioned
    // before it can follow.
    rows.findFirst(QStringLiteral("[Description] Like ") + finders::QuoteSQLLike(text));
    if (rows.noMatch())
        ui::beep();
    else
        finder->datPickList().repositioned();
}

void frmNewListOptions::txt_LostFocus(int index)
{
    m_optionBoxes->left(*txt(index));
}

void frmNewListOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(helpContextNewList);
}

void frmNewListOptions::cmdExit_Click()
{
    Exit();
}

// Settles the input, checks the source, makes the list and then acts on N14. Every refusal comes
// before the list is made, so returning early leaves no half-made list behind.
void frmNewListOptions::cmdExecute_Click()
{
    // A type or class typed and not yet taken is taken, or refused with nothing made.
    if (!m_optionBoxes->settle())
        return;
    db::Database& company = shell::session().dbCompany;
    const DateTime today = DateTime::today();
    // Month, day and year are padded with zeros whatever the system's own date format: 5 March
    // 2024 is stored as 03/05/2024.
    storeSetting(u"M1", Value(QString::asprintf("%02d/%02d/%04d", today.month(), today.day(), today.year())));
    const int made = setting(u"N13");

    // The list to copy: the current list, or the selected slot's model, which must still be on file.
    std::optional<ListOnFile> source;
    if (made == CopyCurrent)
        source = findListOnFile(company, currentListCounter());
    if (made == CopyModel) {
        // The counter comes from the hidden carrier, but the list is looked up again, as it may
        // have gone since the slots were shown.
        source = findListOnFile(company, lblModelID->text().toInt());
        if (!source) {
            ui::beep();
            ui::msgBox(
                QStringLiteral(
                    "The current model is not set.  Select another model or set up the current model."),
                ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Current Model Not Set"));
            return;
        }
    }
    // An empty list has no source and skips this question. For a copy, the source's type is
    // compared with the description now in the type field, which settle has already checked.
    if (source && source->typeDescription != txt(0)->text()) {
        ui::beep();
        // The second button, Cancel, is the default, so pressing Return by habit does not start a
        // copy that may drop lines.
        const ui::Answer answer = ui::msgBox(
            {.title = QStringLiteral("List Copy Type Change Notice"),
             .text = QStringLiteral("Note:  The source list is a ") + source->typeDescription +
                     QStringLiteral(" and the new list will be a ") + txt(0)->text() +
                     QStringLiteral(".  (List lines don't get copied if their item or member types are not "
                                    "appropriate for the new list's type.)"),
             .icon = ui::Icon::Exclamation,
             .buttons = ui::Buttons::OKCancel,
             .defaultButton = ui::DefaultButton::Second});
        if (answer == ui::Answer::Cancel)
            return;
    }

    qint32 newListCounter = 0;
    {
        // A message or progress display can take the activation away from this window, and
        // Form_Deactivate would then close it in the middle of the work. The guard clears the flag
        // even when the copy throws, and before the list window is opened below.
        blnMakingList = true;
        const auto making = qScopeGuard([this] { blnMakingList = false; });
        if (made == CopyCurrent || made == CopyModel) {
            // The current list no longer on file is no current list: the copy refuses with its message.
            const shell::CompanyJob job(QStringLiteral("copying a list in"));
            ui::WindowProgress progress;
            // The setup row is passed by its number, so the choices must be stored by now.
            // currentCombo holds the source's serial number in both cases, also when that source
            // is a model.
            const CopyListsResult copied =
                CopyLists(company,
                          {.setupNumber = rsNewListSetup.value(u"Number").toLong(),
                           .currentCombo = source ? source->comboNumber : QString()},
                          progress);
            newListCounter = copied.newListCounter;
        } else if (made == MakeEmpty) {
            const NewList list = MakeEmptyList();
            newListCounter = list.listCounter;
            ui::beep();
            ui::msgBox(
                QStringLiteral("New empty list # ") + list.comboNumber + QStringLiteral(" has been created."),
                ui::Buttons::OK, ui::Icon::Information, QStringLiteral("New List Created Successfully"));
        }
    }
    // Kept only when a list was really made, so that a later Exit can still show the last one that
    // succeeded.
    if (newListCounter > 0)
        lngLastNewListCounter = newListCounter;

    const int whenDone = setting(u"N14");
    // Any other value, StayOpen included, leaves the window open for another run.
    if (whenDone != ShowNewList && whenDone != ShowOriginal)
        return;
    OpenListWindow(QStringLiteral("List Processing Window"),
                   whenDone == ShowNewList ? newListCounter : currentListCounter());
    try {
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

// The type comes from the setup record but the report class from the text box as it stands, which
// is why Run settles the boxes first.
NewList frmNewListOptions::MakeEmptyList()
{
    return CreateListHeader(shell::session().dbCompany,
                            {.importance = qint16(setting(u"N5")), .reportClassDescription = txt(1)->text()});
}

// Shared by the Exit button and the loss of activation: opens the list window as N14 asks, then
// closes this one.
void frmNewListOptions::Exit()
{
    // Opening the list window deactivates this one and leads back here. Without this test the
    // window would be opened a second time or closed while a list is being made.
    if (blnMakingList || blnOpeningListWindow)
        return;
    // Asks only whether there is a list at all, for which one row is enough. With none on file
    // there is nothing to show and the window just closes.
    db::Recordset lists = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT TOP 1 [List Counter] FROM [List Headers]"), db::RecordsetType::Snapshot);
    if (!lists.eof()) {
        // To show the new list means the last one made here, or the current list if none was made.
        // StayOpen cannot be honoured when leaving, so it opens the current list like
        // ShowOriginal.
        const int whenDone = setting(u"N14");
        if (whenDone == ShowNewList)
            OpenListWindow(QStringLiteral("List Processing Window"),
                           lngLastNewListCounter > 0 ? lngLastNewListCounter : currentListCounter());
        else if (whenDone == ShowOriginal || whenDone == StayOpen)
            OpenListWindow(QStringLiteral("List Processing Window"), currentListCounter());
    }
    try {
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

// Hands a list to the list window and shows it. Other captions are ignored, and a counter that is
// not on file shows the window without handing anything over.
void frmNewListOptions::OpenListWindow(const QString& strWindowCaption, qint32 varListCounter)
{
    if (strWindowCaption != u"List Processing Window")
        return;
    // Holds back Exit while the activation moves to the other window; the guard clears the flag on
    // every way out, including an exception.
    blnOpeningListWindow = true;
    const auto opening = qScopeGuard([this] { blnOpeningListWindow = false; });
    const std::optional<ListOnFile> list = findListOnFile(shell::session().dbCompany, varListCounter);
    frmListMain& window = frmListMain::instance();
    // The list window shows the handed-over list at its next activation.
    if (list) {
        window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(list->comboNumber);
        window.setTag(QStringLiteral("New List Options"));
    }
    shell::showInCorner(window);
}

void frmNewListOptions::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// Works out the growth over the least size and lays the panels out again. When keepDesignSize
// gives no growth, the earlier figures stay in force.
void frmNewListOptions::Form_Resize()
{
    const std::optional<QSize> growth = shell::keepDesignSize(*this, m_leastSize);
    if (!growth)
        return;
    intWidthGrowth = growth->width();
    intHeightGrowth = growth->height();
    // Replaces whichever base width the pick list had before, so the growth is added to the width
    // meant for a resized window.
    m_pickListWidth = pickListResizedWidth;
    updateControls();
}

// The one place that turns m_pickListShown, m_pickListWidth and the growth into visible controls
// and widths, so it has to be called after any of them changes.
void frmNewListOptions::updateControls()
{
    // The panel takes the window's whole gain in width: a base of 3000 twips and a growth of 500
    // give 3500. The sum is capped at 32767 before it is turned into pixels.
    fraPickListGrid->setFixedWidth(ui::twipsToPixels(qMin(m_pickListWidth + intWidthGrowth, 32767)));
    for (QWidget* control : std::initializer_list<QWidget*>{
             &finder->grdPickList(), fraPickListControls, &finder->lblPickListSort(),
             &finder->cboPickListSort(), &finder->lblPickListFind(), &finder->txtPickListFind()})
        control->setVisible(m_pickListShown);
    // Until a lookup box serves it the pick list has nothing to show: the options take its room.
    fraPickListGrid->setVisible(m_pickListShown);
    // The wide pick list lies over the options and hides them.
    fraOptions->setVisible(m_pickListWidth < pickListWideWidth);
}

void frmNewListOptions::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Only a double click beside the controls counts. The window returns to the least size worked
    // out at load, which a larger font may have raised above the design size.
    if (!childAt(event->position().toPoint()))
        shell::returnToDesignSize(*this, m_leastSize);
}

} // namespace vesk::lists
