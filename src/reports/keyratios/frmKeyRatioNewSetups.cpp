/*
 * Builds the window that chooses how a new key ratio setup is made, and keeps the choices in one
 * options row while the finder offers model setups or report classes. Activation reloads the row
 * into the controls under a loading guard; a click then stores its option index straight back and
 * refreshes the model number, the shading and the report class. lblCurrentID, lblModelID and
 * strNewReportClass carry the result to Run, which reads them together with the row. Losing the
 * activation takes the same path as Exit.
 */
#include "reports/keyratios/frmKeyRatioNewSetups.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "finders/ModelSlots.h"
#include "finders/OptionPickLists.h"
#include "lists/core/ProcessSetups.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/HiddenRoom.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "reports/keyratios/KeyRatioLookup.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

// This text is also a state: checkModelIsSet takes a slot as empty when its name cell equals it,
// so the cells and the check must share the constant.
const QString notSetName = QStringLiteral("(Not Set)");
const QString notSetNumber = QStringLiteral("(N/S) ");
const QString notSetClass = QStringLiteral("Not Set");
const QColor grey(128, 128, 128);
const QColor black(0, 0, 0);

// The slot of option k keeps its key ratio in the field "N" & k - 2; its cells are panels 2 (k - 4)
// (the name) and 2 (k - 4) + 1 (the number).
QString slotField(int slot)
{
    // Slots 6 to 9 map to N4 to N7: slot 8 gives 8 - 2 = 6, so N6.
    return QStringLiteral("N%1").arg(slot - 2);
}
constexpr int namePanelOf(int slot)
{
    // Slot 6 has its name in panel 4 and its number in panel 5; slot 9 has panels 10 and 11. That
    // is the range the click handling runs over.
    return finders::modelNameCellOf(slot);
}

QGroupBox* captionedPanel(QWidget* parent, const char* caption)
{
    return new QGroupBox(QString::fromUtf8(caption), parent);
}

} // namespace

// The order counts: makeOptionPickList and the two build methods create the controls, and
// connectHandlers then uses them, so it comes last.
frmKeyRatioNewSetups::frmKeyRatioNewSetups(QWidget* parent)
    : Form(parent), finder(new finders::FinderPanel(this))
{
    setWindowTitle(QStringLiteral("New Key Ratio Setup Options"));
    ui::setHelpContextId(this, 80510);
    // Until the opener writes a number here the text has no leading digits, so currentNumber reads
    // it as 0, which findKeyRatio answers with nothing found.
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    lblModelID->setText(QStringLiteral("ModelID"));
    finders::makeOptionPickList(*finder, cmdPickListInsert, cmdPickListSize);
    finder->lblPickListFind().setText(QStringLiteral("Pick List &Finder"));
    // A hidden finder keeps its place: the options do not move when it shows.
    ui::keepRoomWhenHidden({finder});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(finder);
    layout->addWidget(buildOptions(), 1);
    connectHandlers();
}

frmKeyRatioNewSetups::~frmKeyRatioNewSetups() = default;

// The fraNewItem indexes used here (0, 1, 3, 12, 15 and 16) stay clear of panels 4 to 11, which
// belong to the model slots.
QWidget* frmKeyRatioNewSetups::buildOptions()
{
    auto* options = ui::named<QWidget>(this, u"fraOptions");

    auto* current = captionedPanel(options, "Current Setup:");
    fraNewItem.add(16, current);
    auto* currentLayout = new QHBoxLayout(current);
    currentLayout->addWidget(lblNewItem.add(3, new QLabel(current)));
    auto* commands = ui::named<QFrame>(options, u"fraNewItem(12)");
    fraNewItem.add(12, commands);
    cmdExecute = ui::named<QPushButton>(commands, u"cmdExecute", QStringLiteral("&Run"));
    cmdWizard = ui::named<QPushButton>(commands, u"cmdWizard", QStringLiteral("&Wizard"));
    cmdHelp = ui::named<QPushButton>(commands, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(commands, u"cmdExit", QStringLiteral("E&xit"));
    auto* commandRow = new QHBoxLayout(commands);
    commandRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* command : {cmdExecute, cmdWizard, cmdHelp, cmdExit})
        commandRow->addWidget(command);
    auto* top = new QHBoxLayout;
    top->addWidget(current, 1);
    top->addWidget(commands);

    auto* model = captionedPanel(options, "New Setup Model:");
    auto* done = captionedPanel(options, "When Done:");
    fraNewItem.add(0, model);
    fraNewItem.add(1, done);
    const char* const captions[] = {"Copy the current setup.",     "Copy the selected model setup.",
                                    "Make a new \"empty\" setup.", "Exit and show the new setup.",
                                    "Exit and show the original.", "Stay in this window."};
    // The captions stand in Option order because the loop variable is both the caption's place and
    // the button's index: 0 to 2 go into the model group, 3 to 5 into the done group.
    for (int index = CopyCurrent; index <= StayHere; ++index) {
        QGroupBox* group = index <= MakeEmpty ? model : done;
        optNewItem.add(index, new ui::OptionButton(QString::fromUtf8(captions[index]), group));
    }
    for (QGroupBox* group : {model, done}) {
        auto* column = new QVBoxLayout(group);
        for (ui::OptionButton* option : group->findChildren<ui::OptionButton*>(Qt::FindDirectChildrenOnly))
            column->addWidget(option, 0, Qt::AlignLeft);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(model, 1);
    choices->addWidget(done, 1);

    auto* settings = captionedPanel(options, "New Setup Settings:");
    fraNewItem.add(3, settings);
    auto* field = ui::named<QFrame>(settings, u"fraNewItem(15)");
    fraNewItem.add(15, field);
    auto* fieldLayout = new QHBoxLayout(field);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->addWidget(txt.add(0, new ui::TextBox(field)));
    lbl.add(0, new QLabel(QStringLiteral("Report Class:"), settings));
    lbl(0)->setBuddy(txt(0));
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->addWidget(lbl(0));
    settingsLayout->addWidget(field, 1);

    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(choices);
    layout->addWidget(settings);
    layout->addWidget(buildModelSetups());
    layout->addStretch(1);
    return options;
}

QWidget* frmKeyRatioNewSetups::buildModelSetups()
{
    return finders::buildModelSlots(this, this,
                                    {"Model Setups:", "Name", "Number", notSetName, notSetNumber,
                                     "&Make the Current Setup the Selected Model", "E&dit the Model Setup"},
                                    {fraNewItem, optNewItem, lblNewItem, cmdNewItem});
}

void frmKeyRatioNewSetups::connectHandlers()
{
    optNewItem.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optNewItem_Click(index); });
        ui::onGotFocus(option, [this, index] { runHandler([this, index] { optNewItem_GotFocus(index); }); });
    });
    cmdNewItem.forEach([this](int index, QPushButton* command) {
        ui::on(this, command, &QPushButton::clicked, [this, index] { cmdNewItem_Click(index); });
    });
    m_optionBoxes = new finders::OptionBoxes(*this, *finder);
    m_optionBoxes->add(*txt(0), [this] { return leaveReportClassBox(); }, [this] {
        // The finder serves two lists, so a row is taken as a report class only while the
        // session's context says that this list is the one in use.
        if (shell::session().strPickListContext == u"Report Class Select")
            takeReportClassOfList();
    });
    ui::onGotFocus(txt(0), [this] { runHandler([this] { txt_GotFocus(); }); });
    ui::onLostFocus(txt(0), [this] { runHandler([this] { txt_LostFocus(); }); });
    ui::onKeyUp(txt(0), [this](int&, int) { runHandler([this] { txt_KeyUp(); }); });
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmKeyRatioNewSetups::cmdExecute_Click);
    ui::on(this, cmdWizard, &QPushButton::clicked, &frmKeyRatioNewSetups::cmdWizard_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, [] { shell::ShowHelpContext(80510); });
    ui::on(this, cmdExit, &QPushButton::clicked, &frmKeyRatioNewSetups::cmdExit_Click);

    ui::on(this, &finder->cboPickListSort(), &ui::ComboBox::clicked,
           &frmKeyRatioNewSetups::cboPickListSort_Click);
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick,
           &frmKeyRatioNewSetups::grdPickList_DblClick);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmKeyRatioNewSetups::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmKeyRatioNewSetups::cmdPickListSize_Click);
    ui::TextBox* find = &finder->txtPickListFind();
    ui::onKeyDown(find, [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyDown(keyCode, shift); });
    });
    ui::onKeyUp(find, [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyUp(keyCode, shift); });
    });
    ui::onGotFocus(find, [this] { runHandler([this] { txtPickListFind_GotFocus(); }); });
    find->installEventFilter(this);
}

// Runs its handlers and then passes the event on to the base class, which decides whether it goes
// further. A release over one of panels 4 to 11 counts as choosing that slot.
bool frmKeyRatioNewSetups::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &finder->txtPickListFind() && event->type() == QEvent::MouseButtonDblClick)
        runHandler([this] { grdPickList_DblClick(); });
    if (event->type() == QEvent::MouseButtonRelease)
        for (int panel = namePanelOf(FirstSlot); panel <= namePanelOf(LastSlot) + 1; ++panel)
            if (watched == fraNewItem(panel))
                runHandler([this, panel] { fraNewItem_Click(panel); });
    return Form::eventFilter(watched, event);
}

void frmKeyRatioNewSetups::Form_Load()
{
    // The least size is the design size, or what the options need where the program's font is larger;
    // the frame adds its title bar and borders to it. Measured with the finder shown, as it is later.
    m_pickListShown = true;
    // updateControls must follow each change of m_pickListShown: the first call makes the size
    // hint include the finder, the second hides it again once the size is measured.
    updateControls();
    const QSize need = minimumSizeHint() + (subWindow()->sizeHint() - sizeHint());
    m_pickListShown = false;
    updateControls();
    m_leastSize = {qMax(intDesignWidth, ui::pixelsToTwips(need.width())),
                   qMax(intDesignHeight, ui::pixelsToTwips(need.height()))};
    shell::sizeOnLoad(*this, m_leastSize, 0.4);
    finder->datPickList().setDatabase(shell::session().dbCompany);
}

// Starts afresh at each activation: the finder is hidden and the options are read again, so a key
// ratio renamed elsewhere shows its present name. Once leaveFor has begun this does nothing, as
// the window is on its way out.
void frmKeyRatioNewSetups::Form_Activate()
{
    if (m_leaving)
        return;
    runHandler([this] {
        HidePickList();
        LoadNewSetupOptions();
    });
    raise();
}

void frmKeyRatioNewSetups::Form_Deactivate()
{
    runHandler([this] { cmdExit_Click(); });
}

void frmKeyRatioNewSetups::Form_Unload(bool&)
{
    try {
        rsNewSetupOptions.close();
    } catch (const RuntimeError&) {
    }
}

void frmKeyRatioNewSetups::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    runHandler([this] {
        // The finder widens with the window, back at its normal width; the options move right.
        if (const std::optional<QSize> surplus = shell::keepDesignSize(*this, m_leastSize)) {
            intWidthSurplus = surplus->width();
            m_pickListWide = false;
            updateControls();
        }
    });
}

void frmKeyRatioNewSetups::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    shell::returnToDesignSize(*this, m_leastSize);
}

void frmKeyRatioNewSetups::updateControls()
{
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, m_pickListShown);
    // Widths are in twips and capped at 32767 before the conversion to pixels. With a surplus of
    // 600 the narrow finder gets 1905 + 600 = 2505 and the wide one 7395 + 600 = 7995.
    finder->setFixedWidth(ui::twipsToPixels(qMin((m_pickListWide ? 7395 : 1905) + intWidthSurplus, 32767)));
}

qint32 frmKeyRatioNewSetups::currentNumber() const
{
    return qint32(vb::Val(lblCurrentID->text()));
}

qint32 frmKeyRatioNewSetups::modelNumber() const
{
    return qint32(vb::Val(lblModelID->text()));
}

// Names the field holding the chosen model's number: N3 = 7 gives N5. N3 must hold a slot from 6
// to 9.
QString frmKeyRatioNewSetups::chosenSlotField() const
{
    return slotField(int(rsNewSetupOptions.number(u"N3")));
}

QLabel* frmKeyRatioNewSetups::slotCell(int panel) const
{
    return qobject_cast<QLabel*>(fraNewItem(panel));
}

void frmKeyRatioNewSetups::LoadNewSetupOptions()
{
    // Held until the method returns: setting the buttons below could otherwise pass for the user's
    // clicks, writing back to the row and perhaps raising the model-not-set message halfway
    // through.
    const auto loading = m_loading.begin();
    db::Database& company = shell::session().dbCompany;
    // A missing row is added with defaults: copy the current setup, show the new one, slot 6 and
    // no report class.
    const db::Recordset row = lists::FindOrCreateImmediateSetup(
        company, QStringLiteral("New Key Ratio Setups"), [](db::Recordset& added) {
            added.setValue(u"N1", Value(double(CopyCurrent)));
            added.setValue(u"N2", Value(double(ShowNew)));
            added.setValue(u"N3", Value(double(FirstSlot)));
            added.setValue(u"M1", Value(notSetClass));
        });
    rsNewSetupOptions = finders::SetupRow::generalSetup(company, qint32(row.value(u"Number").toLong()));
    // N1, N2 and N3 hold button indexes, so one loop serves all three groups: the defaults 0, 3
    // and 6 select the first button of each. An index with no button is passed over.
    for (const char16_t* field : {u"N1", u"N2", u"N3"})
        if (const int index = int(rsNewSetupOptions.number(field)); optNewItem.contains(index))
            optNewItem(index)->setValue(true);
    if (optNewItem(CopyModel)->value())
        SwitchToModelSetupList();
    lblNewItem(3)->setText(findKeyRatio(company, currentNumber()).name);
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        const qint32 number = qint32(rsNewSetupOptions.number(slotField(slot)));
        const KeyRatioSource model = findKeyRatio(company, number);
        slotCell(namePanelOf(slot))->setText(model.found ? model.name : notSetName);
        slotCell(namePanelOf(slot) + 1)->setText(model.found ? QString::number(number) + u' ' : notSetNumber);
    }
    lblModelID->setText(QString::number(qint32(rsNewSetupOptions.number(chosenSlotField()))));
    ShadeModelSlots();
    // The report class is kept by its description, matched whole: "Bar" is not "Bar Sales".
    const QString description = rsNewSetupOptions.text(u"M1");
    // If several classes share the description, the first by name wins. The box shows the
    // description while strNewReportClass keeps the name, which is what the copy and create calls
    // are given.
    const db::Recordset classes = company.openRecordset(
        QStringLiteral("SELECT [Name] FROM [Report Classes] WHERE [Description] = ? ORDER BY [Name]"),
        db::RecordsetType::Snapshot, {Value(description)});
    if (classes.eof()) {
        txt(0)->setText(notSetClass);
        strNewReportClass = notSetClass;
    } else {
        txt(0)->setText(description);
        strNewReportClass = classes.value(0).toText();
    }
}

// Black marks the one slot that Run would copy; with either other choice all four slots are grey,
// though N3 still remembers the slot.
void frmKeyRatioNewSetups::ShadeModelSlots()
{
    const bool copyModel = optNewItem(CopyModel)->value();
    const int chosen = int(rsNewSetupOptions.number(u"N3"));
    for (int slot = FirstSlot; slot <= LastSlot; ++slot)
        for (int panel : {namePanelOf(slot), namePanelOf(slot) + 1})
            ui::setTextColour(fraNewItem(panel), copyModel && slot == chosen ? black : grey);
}

// Sets the box and strNewReportClass together, as they must mean the same class:
// confirmReportClassChange compares the box, but the new setup gets strNewReportClass.
void frmKeyRatioNewSetups::showReportClassOf(qint32 keyRatioNumber)
{
    // A key ratio that is gone, or whose report class is gone, keeps the class shown before.
    const KeyRatioSource source = findKeyRatio(shell::session().dbCompany, keyRatioNumber);
    if (!source.found || source.description.isNull())
        return;
    txt(0)->setText(source.description.toText());
    strNewReportClass = source.reportClass;
}

// Sorts the index into its group and stores it first, so the helpers that reread the row see the
// new choice. Index 7, for example, sets N3 to 7 and takes the model number from N5.
void frmKeyRatioNewSetups::optNewItem_Click(int index)
{
    if (m_loading.active())
        return;
    if (index <= MakeEmpty) {
        rsNewSetupOptions.store(u"N1", Value(double(index)));
        if (index == CopyModel)
            lblModelID->setText(QString::number(qint32(rsNewSetupOptions.number(chosenSlotField()))));
        ShadeModelSlots();
        // Copying takes over the source's report class; an empty setup has no source and keeps the
        // class in the box.
        if (index == CopyCurrent)
            showReportClassOf(currentNumber());
        else if (index == CopyModel && modelNumber() > 0)
            showReportClassOf(modelNumber());
    } else if (index <= StayHere) {
        rsNewSetupOptions.store(u"N2", Value(double(index)));
    } else {
        rsNewSetupOptions.store(u"N3", Value(double(index)));
        lblModelID->setText(QString::number(qint32(rsNewSetupOptions.number(slotField(index)))));
        ShadeModelSlots();
        shell::session().strPickListContext = QStringLiteral("Model Setup Select");
        if (int(rsNewSetupOptions.number(u"N1")) == CopyModel && modelNumber() > 0)
            showReportClassOf(modelNumber());
    }
    checkModelIsSet();
}

// Refuses copying from an empty slot by moving the choice to an empty setup and pointing the user
// at the button that fills the slot. It goes by the cell's text, so a slot whose key ratio is gone
// is refused as well.
void frmKeyRatioNewSetups::checkModelIsSet()
{
    const int slot = int(rsNewSetupOptions.number(u"N3"));
    if (int(rsNewSetupOptions.number(u"N1")) != CopyModel || slot < FirstSlot || slot > LastSlot ||
        slotCell(namePanelOf(slot))->text() != notSetName)
        return;
    ui::beep();
    ui::msgBox(
        QStringLiteral("The current model is not set.  Select another model or set up the current model."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Current Model Not Set"));
    // Done before the colouring, because a change of choice can reshade the slots grey; the pair
    // is then painted black to show which slot needs filling.
    optNewItem(MakeEmpty)->setValue(true);
    ui::setTextColour(cmdNewItem(0), black);
    cmdNewItem(0)->setFocus();
    for (int panel : {namePanelOf(slot), namePanelOf(slot) + 1})
        ui::setTextColour(fraNewItem(panel), black);
}

void frmKeyRatioNewSetups::optNewItem_GotFocus(int index)
{
    // Buttons 1 and 6 to 9 deal with models and bring up their list; for the others the finder
    // hides.
    if (index == CopyModel || index >= FirstSlot)
        SwitchToModelSetupList();
    else
        HidePickList();
}

void frmKeyRatioNewSetups::fraNewItem_Click(int index)
{
    // Integer division brings both cells of a slot to its button: 4 and 5 give 2 + 4 = 6, and 10
    // and 11 give 5 + 4 = 9.
    if (index >= namePanelOf(FirstSlot) && index <= namePanelOf(LastSlot) + 1)
        optNewItem(index / 2 + 4)->setValue(true);
}

// Index 0 puts the current key ratio into the chosen slot, replacing what was there, and reloads
// so that the cells and lblModelID follow. The other button leaves the window to edit the model,
// or beeps when the slot has none.
void frmKeyRatioNewSetups::cmdNewItem_Click(int index)
{
    if (index == 0) {
        rsNewSetupOptions.store(chosenSlotField(), Value(double(currentNumber())));
        LoadNewSetupOptions();
        return;
    }
    const qint32 model = modelNumber();
    if (model < 1) {
        ui::beep();
        return;
    }
    leaveFor(model);
}

} // namespace vesk::reports
