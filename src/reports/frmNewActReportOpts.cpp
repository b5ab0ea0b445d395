/*
 * Makes a new activity report setup by copying the current one or a chosen model, by creating an
 * empty one, or by importing one from another company. The user's choices live in one stored
 * options row, m_options: LoadNewSetupOptions reads it into the controls on activation, and the
 * click and leave handlers write changes back to it. cmdExecute_Click therefore takes its choices
 * mostly from the row rather than from the buttons, after settling what is still typed in the
 * import boxes. The setup the window was opened from comes in through the Tag, and ShowSetupWindow
 * passes a setup number on the same way when it closes this window.
 */
#include "reports/frmNewActReportOpts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/TypedCode.h"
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
#include "platform/ui/KeyHandling.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "reports/core/SetupCopying.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

using finders::CaptionState;
using finders::showCaptions;

const QString optionsRowName = QStringLiteral("New ActRptSetup Immediate");
// These values are at once the indices of the buttons in optNewItem and the numbers stored in the
// options row: Way in N1, WhenDone in N2, the chosen slot (6 to 9) in N3. The three ranges must
// not overlap, because optNewItem_Click tells the groups apart by index alone, and a changed value
// would misread rows already stored.
enum Way { CopyCurrent = 0, CopyModel = 1, Empty = 2, Import = 10 };
enum WhenDone { ShowNew = 3, ShowOriginal = 4, Stay = 5 };
constexpr int firstSlot = 6;
constexpr int lastSlot = 9;

// Names the field that holds a model slot's setup number: slot 6 is N9 and slot 9 is N12. The next
// field, N13, holds the number of the setup to import, so a slot 10 would overwrite it, besides
// sharing its button index with Import.
QString slotField(int slot)
{
    return QStringLiteral("N%1").arg(slot + 3);
}

// The first row of `sql` whose text field (its criterion ends "Like ") begins with `text`, the finder's
// starts-with search (case ignored).
db::Recordset firstStartingWith(db::Database database, const QString& sql, const QString& text)
{
    // The quoted text takes the place of %1 in the statement. When several rows match, the
    // caller's ORDER BY decides which comes first; with no match the recordset is open but at its
    // end, which callers test with eof().
    return database.openRecordset(sql.arg(finders::QuoteSQLLikeLiteral(text)), db::RecordsetType::Snapshot);
}

} // namespace

// Builds the controls and connects them, but reads no stored options: m_options is filled later by
// LoadNewSetupOptions. The option buttons have three parents (way, slots and done), so one choice
// can stand in each group although they share the single array optNewItem.
frmNewActReportOpts::frmNewActReportOpts(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("New Activity Report Setup Options Window"));
    ui::setHelpContextId(this, 60080);
    lblModelID->setText(QStringLiteral("ModelID"));

    auto* way = new QGroupBox(QStringLiteral("New Setup Model:"), this);
    auto* wayColumn = new QVBoxLayout(way);
    for (const auto& [index, caption] : {std::pair{CopyCurrent, "Copy the current setup."},
                                         {CopyModel, "Copy the selected model setup."},
                                         {Empty, "Make a new \"empty\" setup."},
                                         {Import, "Import a setup."}})
        wayColumn->addWidget(optNewItem.add(index, new ui::OptionButton(QString::fromLatin1(caption), way)),
                             0, Qt::AlignLeft);

    auto* models = new QGroupBox(QStringLiteral("Model Setups:"), this);
    auto* modelGrid = new QGridLayout(models);
    modelGrid->addWidget(lblNewItem.add(2, new QLabel(QStringLiteral("Select"), models)), 0, 0);
    modelGrid->addWidget(lblNewItem.add(0, new QLabel(QStringLiteral("Report Titles"), models)), 0, 1);
    modelGrid->addWidget(lblNewItem.add(1, new QLabel(QStringLiteral("Setup Numbers"), models)), 0, 2);
    auto* slots = new QWidget(models); // the slots' buttons are exclusive among themselves
    auto* slotColumn = new QVBoxLayout(slots);
    slotColumn->setContentsMargins(0, 0, 0, 0);
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        slotColumn->addWidget(optNewItem.add(slot, new ui::OptionButton(QString(), slots)));
        const int row = slot - firstSlot + 1;
        // Each slot has two labels in fraNewItem, the title at 2 * (slot - 4) and the setup number
        // one after it: slot 6 uses 4 and 5, slot 9 uses 10 and 11. LoadNewSetupOptions,
        // ShadeOptionGroups and optNewItem_Click repeat this sum, so it has to change in all of
        // them together.
        modelGrid->addWidget(fraNewItem.add(2 * (slot - 4), new QLabel(models)), row, 1);
        modelGrid->addWidget(fraNewItem.add(2 * (slot - 4) + 1, new QLabel(models)), row, 2);
    }
    // The buttons sit in one widget spanning four grid rows, one for each slot from firstSlot to
    // lastSlot; another slot needs a longer span here and moves the command buttons in row 5.
    modelGrid->addWidget(slots, 1, 0, 4, 1);
    cmdNewItem.add(0, new QPushButton(QStringLiteral("*&Make the Current Setup the Selected Model"), models));
    cmdNewItem.add(1, new QPushButton(QStringLiteral("E&dit the Model Setup"), models));
    modelGrid->addWidget(cmdNewItem(0), 5, 0, 1, 2);
    modelGrid->addWidget(cmdNewItem(1), 5, 2);
    modelGrid->setColumnStretch(1, 1);

    auto* import = new QGroupBox(QStringLiteral("Import"), this);
    auto* importGrid = new QGridLayout(import);
    for (const auto& [index, caption] : {std::pair{0, "User's &Company:"}, {1, "Report &Title:"}}) {
        lbl.add(index, new QLabel(QString::fromLatin1(caption), import));
        txt.add(index, new ui::TextBox(import));
        lbl(index)->setBuddy(txt(index));
        importGrid->addWidget(lbl(index), index, 0);
        importGrid->addWidget(txt(index), index, 1);
    }

    auto* done = new QGroupBox(QStringLiteral("When Done:"), this);
    auto* doneColumn = new QVBoxLayout(done);
    for (const auto& [index, caption] : {std::pair{Stay, "Stay in this window."},
                                         {ShowOriginal, "Exit and show the original."},
                                         {ShowNew, "Exit and show the new setup."}})
        doneColumn->addWidget(optNewItem.add(index, new ui::OptionButton(QString::fromLatin1(caption), done)),
                              0, Qt::AlignLeft);

    auto* commands = new QWidget(this);
    cmdExecute = ui::named<QPushButton>(commands, u"cmdExecute", QStringLiteral("&Run"));
    cmdExit = ui::named<QPushButton>(commands, u"cmdExit", QStringLiteral("E&xit"));
    cmdHelp = ui::named<QPushButton>(commands, u"cmdHelp", QStringLiteral("&Help"));
    auto* commandColumn = new QVBoxLayout(commands);
    for (QPushButton* command : {cmdExecute, cmdExit, cmdHelp})
        commandColumn->addWidget(command);
    commandColumn->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(done);
    right->addWidget(commands, 1);
    // The pick list at the left, which lies over the options when wide.
    fraOptions = new QWidget(this);
    auto* left = new QVBoxLayout(fraOptions);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(way);
    left->addWidget(models);
    left->addWidget(import);
    m_coveredByWidePickList = {way, models};
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPickList());
    layout->addWidget(fraOptions, 1);
    layout->addLayout(right);

    optNewItem.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optNewItem_Click(index); });
    });
    cmdNewItem.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmdNewItem_Click(index); });
    });
    optNewItem.forEach([this](int, ui::OptionButton* option) {
        ui::onGotFocus(option, [this] { runHandler([this] { HidePickList(); }); });
    });
    // Each import box is registered with the function that checks its text on leaving and the one
    // that takes the pick list's row. Losing the focus goes through left(), and cmdExecute_Click
    // calls settle(), so both routes depend on this registration.
    m_optionBoxes = new finders::OptionBoxes(*this, *finder);
    m_optionBoxes->add(*txt(0), [this] { return leaveCompanyBox(); }, [this] { grdPickList_DblClick(); });
    m_optionBoxes->add(*txt(1), [this] { return leaveSetupBox(); }, [this] { grdPickList_DblClick(); });
    txt.forEach([this](int index, ui::TextBox* box) {
        ui::onLostFocus(box, [this, box] { runHandler([this, box] { m_optionBoxes->left(*box); }); });
        ui::onGotFocus(box, [this, index] { runHandler([this, index] { txt_GotFocus(index); }); });
        ui::onKeyUp(box, [this, index](int&, int) { runHandler([this, index] { txt_KeyUp(index); }); });
    });
    ui::on(this, &finder->cboPickListSort(), &ui::ComboBox::clicked,
           &frmNewActReportOpts::cboPickListSort_Click);
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick, &frmNewActReportOpts::grdPickList_DblClick);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmNewActReportOpts::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmNewActReportOpts::cmdPickListSize_Click);
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmNewActReportOpts::cmdExecute_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmNewActReportOpts::cmdExit_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, [] { shell::ShowHelpContext(60080); });
    updateControls();
}

frmNewActReportOpts::~frmNewActReportOpts() = default;

void frmNewActReportOpts::Form_Load()
{
    // The least size is the design size, or what the options need beside the pick list where the
    // program's font is larger; the frame adds its title bar and borders.
    ShowPickList();
    // The measuring below needs the pick list visible, because Qt's layouts leave hidden widgets
    // out of their size hints. It is hidden again once the size has been taken.
    updateControls();
    const QSize need = minimumSizeHint() + (subWindow()->sizeHint() - sizeHint());
    HidePickList();
    updateControls();
    // Sizes are kept in twips. At 15 twips to the pixel, a needed width of 500 pixels is 7500 and
    // the design width 7815 stands, while 600 pixels is 9000 and replaces it.
    m_leastSize = {qMax(7815, ui::pixelsToTwips(need.width())), qMax(6280, ui::pixelsToTwips(need.height()))};
    shell::sizeOnLoad(*this, m_leastSize, 0.55, 0.4);
    finder->datPickList().setDatabase(shell::session().dbCompany);
}

void frmNewActReportOpts::Form_Activate()
{
    if (isMaximized())
        showNormal();
    // Every activation reads the row and the model titles afresh, so a model renamed or deleted in
    // the meantime shows as it now is.
    runHandler([this] {
        HidePickList();
        LoadNewSetupOptions();
    });
}

// Leaving the window for another one closes it as Exit does.
void frmNewActReportOpts::Form_Deactivate()
{
    cmdExit_Click();
}

void frmNewActReportOpts::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// A window made smaller than its least size goes back to it; a larger one gives its extra width to the
// pick list.
void frmNewActReportOpts::Form_Resize()
{
    const std::optional<QSize> growth = shell::keepDesignSize(*this, m_leastSize);
    if (!growth)
        return;
    intPickListWidthBase = growth->width();
    updateControls();
}

void frmNewActReportOpts::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Qt hands a double click that a child ignores on to its parent, so arriving here does not
    // prove that the bare window was hit. childAt rules out the places where a child lies.
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, m_leastSize); });
}

void frmNewActReportOpts::Form_Unload(bool&)
{
    try {
        // An error while closing the row is dropped, so it does not stop the window from
        // unloading.
        m_options.close();
    } catch (const RuntimeError&) {
    }
}

qint32 frmNewActReportOpts::startingSetup() const
{
    // The Tag carries the number of the setup this window was opened from. A Tag without a number
    // gives 0, which optNewItem_Click treats as having no current setup.
    return qint32(vb::Val(tag()));
}

void frmNewActReportOpts::LoadNewSetupOptions()
{
    // While this guard is active optNewItem_Click returns at once, so setting the buttons from the
    // row neither writes the row back nor raises the message about an unset model.
    const auto loading = m_loading.begin();
    db::Database& company = shell::session().dbCompany;
    // The callback gives a newly added row its first choices: copy the current setup, show the new
    // one when done, and the first model slot. N3 must name a slot from the start, since slotField
    // is applied to it further down.
    const db::Recordset row =
        lists::FindOrCreateImmediateSetup(company, optionsRowName, [](db::Recordset& added) {
            added.setValue(u"N1", Value(double(CopyCurrent)));
            added.setValue(u"N2", Value(double(ShowNew)));
            added.setValue(u"N3", Value(double(firstSlot)));
        });
    m_options = finders::SetupRow::generalSetup(company, qint32(row.value(u"Number").toLong()));
    // Button indices and stored numbers are the same, so one loop restores all three groups. A
    // stored number that has no button is passed over.
    for (const char16_t* field : {u"N1", u"N2", u"N3"})
        if (ui::OptionButton* option = optNewItem(int(m_options.number(field))))
            option->setValue(true);
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const qint32 model = qint32(m_options.number(slotField(slot)));
        const db::Recordset setup = company.openRecordset(
            QStringLiteral("SELECT [Setup], [Number] FROM [Activity Report Setups] WHERE "
                           "[Number] = ? AND [Type] = 'Activity'"),
            db::RecordsetType::Snapshot, {Value(model)});
        // A slot counts as set when its number is positive and an activity setup still has that
        // number. A slot whose setup has been deleted therefore shows "(Not Set)", although its
        // field keeps the old number.
        const bool set = model > 0 && !setup.eof();
        fraNewItem(2 * (slot - 4))
            ->setText(set ? setup.value(0).orIfNull(Value(QString())).toText() : QStringLiteral("(Not Set)"));
        fraNewItem(2 * (slot - 4) + 1)
            ->setText(set ? QString::number(model) + u' ' : QStringLiteral("(N/S) "));
    }
    ShadeOptionGroups();
    // This label holds the number in the chosen slot, and cmdExecute_Click copies the setup it
    // names, so it has to follow both N3 and the slot's field. With N3 at 7, it shows what N10
    // holds.
    lblModelID->setText(vb::numberText(m_options.number(slotField(int(m_options.number(u"N3"))))));
    txt(0)->setText(m_options.text(u"M1"));
    txt(1)->setText(m_options.text(u"M3"));
    // The setup box appears once a company has been chosen, as its setups are looked up in that
    // company's file.
    txt(1)->setVisible(!m_options.text(u"M2").isEmpty() || !m_options.text(u"M1").isEmpty());
}

// Works from the stored N1 and N3, not from the buttons, so a new choice must be stored before
// this is called. The model captions apply under CopyModel, with the labels of the chosen slot
// alone, and the import boxes apply under Import.
void frmNewActReportOpts::ShadeOptionGroups()
{
    const int way = int(m_options.number(u"N1"));
    const int chosen = int(m_options.number(u"N3"));
    showCaptions({lblNewItem(0), lblNewItem(1), lblNewItem(2), cmdNewItem(0), cmdNewItem(1)},
                 way == CopyModel ? CaptionState::Applicable : CaptionState::Inapplicable);
    for (int slot = firstSlot; slot <= lastSlot; ++slot)
        showCaptions({fraNewItem(2 * (slot - 4)), fraNewItem(2 * (slot - 4) + 1)},
                     way == CopyModel && slot == chosen ? CaptionState::Applicable
                                                        : CaptionState::Inapplicable);
    showCaptions({lbl(0), lbl(1), txt(0), txt(1)},
                 way == Import ? CaptionState::Applicable : CaptionState::Inapplicable);
}

void frmNewActReportOpts::optNewItem_Click(int index)
{
    if (m_loading.active())
        return;
    // The index decides the field: 6 to 9 go to N3, 3 to 5 to N2, and what remains (0, 1, 2 and
    // 10) to N1. Choosing a slot also renews lblModelID, the number that a model copy uses.
    if (index >= firstSlot && index <= lastSlot) {
        m_options.store(u"N3", Value(double(index)));
        lblModelID->setText(vb::numberText(m_options.number(slotField(index))));
    } else if (index >= ShowNew && index <= Stay) {
        m_options.store(u"N2", Value(double(index)));
    } else {
        m_options.store(u"N1", Value(double(index)));
    }
    ShadeOptionGroups();
    if (index == CopyCurrent && startingSetup() == 0) {
        // There is no current setup to copy.
        ui::beep();
        // N1 already holds CopyCurrent here, and nothing in this branch stores Empty; that is left
        // to the Empty button's own click.
        optNewItem(Empty)->setValue(true);
    } else if (index == CopyModel &&
               fraNewItem(2 * (int(m_options.number(u"N3")) - 4))->text() == QStringLiteral("(Not Set)")) {
        ui::beep();
        ui::msgBox(QStringLiteral(
                       "The current model is not set.  Select another model or set up the current model."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Current Model Not Set"));
        optNewItem(Empty)->setValue(true);
        // This comes after the change to Empty, which shades the model commands. The command is
        // shown as applicable again and given the focus because it is the one that fills the empty
        // slot.
        showCaptions({cmdNewItem(0)}, CaptionState::Applicable);
        cmdNewItem(0)->setFocus();
    }
}

void frmNewActReportOpts::cmdNewItem_Click(int index)
{
    HidePickList();
    const QString field = slotField(int(m_options.number(u"N3")));
    if (index == 0) {
        // Puts the current setup's number in the chosen slot: with N3 at 7 and current setup 42,
        // N10 becomes 42. Without a current setup the number is 0, which leaves the slot unset.
        // Loading again then renews the titles and lblModelID.
        m_options.store(field, Value(double(startingSetup())));
        LoadNewSetupOptions();
        return;
    }
    const qint32 model = qint32(m_options.number(field));
    if (model < 1) {
        ui::beep();
        return;
    }
    ShowSetupWindow(model);
}

finders::OptionBoxLeft frmNewActReportOpts::leaveCompanyBox()
{
    const QString text = txt(0)->text().trimmed();
    // Emptying the box does not clear the stored company, and unchanged text is not looked up
    // again.
    if (text.isEmpty() || text == m_options.text(u"M1"))
        return finders::OptionBoxLeft::Kept;
    const db::Recordset company = firstStartingWith(
        db::Database::open(shell::session().strSystemDbFile),
        QStringLiteral(
            "SELECT [Company Name], [Data Path] FROM [User's Companies] WHERE [Company Name] Like %1 "
            "ORDER BY [Company Name]"),
        text);
    if (company.eof()) {
        // Nothing is stored from a name no company has; the text stays for the user to mend.
        finders::refuseTypedText(
            QStringLiteral("Unknown Company"),
            QStringLiteral("No company has a name beginning with '%1'.  Type the beginning of a company's "
                           "name, or choose one in the pick list.  The company chosen stays as it was.")
                .arg(text));
        return finders::OptionBoxLeft::Refused;
    }
    txt(0)->setText(company.value(0).toText());
    m_options.store(u"M1", company.value(0));
    m_options.store(u"M2", company.value(1).isNull() ? Value(QString()) : company.value(1));
    // The setup chosen belonged to the company before.
    m_options.store(u"M3", Value(QString()));
    // M3 and N13 are cleared together. N13 is the number cmdExecute_Click imports, and kept from
    // the former company it could name an unrelated setup in the new one; at 0 the import is
    // refused until a setup is chosen.
    m_options.store(u"N13", Value(0.0));
    txt(1)->clear();
    txt(1)->setVisible(true);
    return finders::OptionBoxLeft::Named;
}

finders::OptionBoxLeft frmNewActReportOpts::leaveSetupBox()
{
    const QString text = txt(1)->text().trimmed();
    if (text.isEmpty() || text == m_options.text(u"M3") || m_options.text(u"M1").isEmpty())
        return finders::OptionBoxLeft::Kept;
    // Nothing is stored from a name the company's setups do not have; the text stays for the user to mend.
    const QString companyName = m_options.text(u"M1");
    // Stays closed when there is no source or reading it fails, and is open but at its end when no
    // name matches. The two tests after the try block rely on that difference to give the right
    // message.
    db::Recordset setup;
    try {
        const std::optional<db::Database> source = openImportSource();
        if (source)
            setup = firstStartingWith(
                *source,
                QStringLiteral("SELECT [Setup], [Number] FROM [Activity Report Setups] WHERE [Type] "
                               "= 'Activity' AND [Setup] Like %1 ORDER BY [Setup], [Number]"),
                text);
    } catch (const RuntimeError&) {
    }
    if (!setup.isOpen()) {
        finders::refuseTypedText(
            QStringLiteral("Setups Not Read"),
            QStringLiteral("Vesk cannot read the file of the company '%1', so it cannot look for the setup "
                           "'%2' there.  Choose another company.  The setup chosen stays as it was.")
                .arg(companyName, text));
        return finders::OptionBoxLeft::Refused;
    }
    if (setup.eof()) {
        finders::refuseTypedText(
            QStringLiteral("Unknown Setup"),
            QStringLiteral("The company '%1' has no activity report setup whose name begins with '%2'.  "
                           "Type the beginning of a setup's name, or choose one in the pick list.  The "
                           "setup chosen stays as it was.")
                .arg(companyName, text));
        return finders::OptionBoxLeft::Refused;
    }
    txt(1)->setText(setup.value(0).toText());
    m_options.store(u"M3", setup.value(0));
    // The name is stored for display and comparison, the number for the import itself. Among
    // setups of the same name the query's order puts the lowest number first, so that one is
    // taken.
    m_options.store(u"N13", Value(double(setup.value(1).toLong())));
    return finders::OptionBoxLeft::Named;
}

void frmNewActReportOpts::cmdExecute_Click()
{
    // A company or setup typed and not yet taken is taken, or refused with nothing made.
    if (!m_optionBoxes->settle())
        return;
    db::Database& company = shell::session().dbCompany;
    const int way = int(m_options.number(u"N1"));
    qint32 source = 0;
    SetupCopy copy;
    switch (way) {
    case CopyCurrent:
        source = startingSetup();
        copy = CopyActivityReportSetup(company, source, SetupCopyKind::Normal);
        break;
    case CopyModel:
        source = qint32(vb::Val(lblModelID->text()));
        if (source == 0) {
            ui::beep();
            return;
        }
        copy = CopyActivityReportSetup(company, source, SetupCopyKind::Normal);
        break;
    case Empty:
        copy.newNumber = CreateEmptySetup(company);
        break;
    case Import:
        // N13 is 0 from the moment a company is taken until one of its setups is, so a half-made
        // choice stops here with a message and nothing is copied.
        source = qint32(m_options.number(u"N13"));
        if (source == 0 || m_options.text(u"M1").isEmpty()) {
            ui::beep();
            ui::msgBox(QStringLiteral(
                           "The import setup is not configured.  Select a valid import setup and try again."),
                       ui::Buttons::OK, ui::Icon::Exclamation,
                       QStringLiteral("Incomple Import Configuration"));
            return;
        }
        copy =
            CopyActivityReportSetup(company, source, SetupCopyKind::Import,
                                    shell::dataFolder(shell::session().strAppPath, m_options.value(u"M2")));
        break;
    default:
        return;
    }
    // Stored before the test, so a failed run also replaces the number of an earlier success, and
    // Exit then returns to the original setup.
    intNewSetupNumber = copy.newNumber;
    if (intNewSetupNumber < 1)
        return; // the copy told the user why
    ui::beep();
    if (way == Empty)
        ui::msgBox(QStringLiteral("New activity report setup # %1 has been created.").arg(intNewSetupNumber),
                   ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("New Activity Report Setup Created Successfully"));
    else
        ui::msgBox(QStringLiteral("'%1', #%2 is now copied to #%3.")
                       .arg(copy.setupName)
                       .arg(source)
                       .arg(intNewSetupNumber),
                   ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Activity Report Setup Copied Successfully"));
    // Stay matches neither case: the window remains open with its options for another run, and
    // intNewSetupNumber keeps the latest result.
    const int whenDone = int(m_options.number(u"N2"));
    if (whenDone == ShowNew)
        ShowSetupWindow(intNewSetupNumber);
    else if (whenDone == ShowOriginal)
        ShowSetupWindow(startingSetup());
}

void frmNewActReportOpts::cmdExit_Click()
{
    // The new setup is shown when that is the choice and the last run made one. In the other
    // cases, Stay included, Exit goes back to the setup the window was opened from.
    const int whenDone = int(m_options.number(u"N2"));
    if (whenDone == ShowNew && intNewSetupNumber >= 1)
        ShowSetupWindow(intNewSetupNumber);
    else
        ShowSetupWindow(startingSetup());
}

void frmNewActReportOpts::ShowSetupWindow(qint32 setupNumber)
{
    // The setup window's activation shows the setup its Tag names.
    ui::Form& setupWindow = shell::loadForm(QStringLiteral("frmActivityReportSetup"));
    setupWindow.setTag(QString::number(setupNumber));
    try {
        // Unloading comes before Show so that this window is no longer there to be deactivated by
        // it. Form_Deactivate runs cmdExit_Click, which would set the Tag again, replacing for
        // example the model asked for with the starting setup. An error while unloading is dropped
        // so that the setup window still appears.
        Unload();
    } catch (const RuntimeError&) {
    }
    setupWindow.Show();
}

} // namespace vesk::reports
