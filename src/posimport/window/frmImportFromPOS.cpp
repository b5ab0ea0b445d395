/*
 * Builds the options window of a point-of-sale import setup and keeps it in step with the
 * database. Each activation reloads the setup row, the count of chosen links and the link list;
 * from then on the handlers write to one of two places, the setup row through store() or the shown
 * link's row through storeLinkField(). While m_loading is active, store() and cbo_Click() ignore
 * what the code itself puts into the controls. m_link and m_layout say which link is shown and
 * what its two settings accept, so they must be set before the setting handlers can work.
 */
#include "posimport/window/frmImportFromPOS.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "posimport/window/ImportFromPOSRun.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::posimport {

namespace {

// The help page on importing point-of-sale sales.
constexpr int helpContextImportFromPOS = 80030;
// It has no entry in optionBoxes, so chk_Click must deal with it before it looks up a field.
constexpr int selectAllLinks = 8;
// The last index of optionBoxes; LoadImportSetup counts on that when it loops from 0 to this
// value.
constexpr int consolidateBox = 7;
const QString noSelections = QStringLiteral("No Selections");

using finders::CaptionState;

// The option boxes 0 to 7, their captions and fields.
struct OptionBox {
    const char* caption;
    const char16_t* field;
};
// The position is the chk index, and it does not always match the field's number: box 6 is stored
// in N8, because N7 keeps the place of the shown link in the combo. Reordering the entries would
// tie boxes to the wrong fields.
constexpr OptionBox optionBoxes[] = {
    {"Import POS module data into lists", u"N1"},
    {"Print import troubleshooting report", u"N2"},
    {"Print POS links for troubleshooting", u"N3"},
    {"Append unlinked lines", u"N4"},
    {"Skip zero sales lines", u"N5"},
    {"Make only one list regardless of dates", u"N6"},
    {"Post lists as they are imported", u"N8"},
    {"", u"N9"},
};

// A box in a place that shows "n/a" while the box is hidden.
QStackedWidget* placeOf(QWidget* box, QWidget* parent)
{
    // The label becomes page 0 and the box page 1, the order showInPlace relies on.
    auto* place = new QStackedWidget(parent);
    place->addWidget(new QLabel(QStringLiteral("n/a"), place));
    place->addWidget(box);
    return place;
}

void showInPlace(QStackedWidget* place, bool shown)
{
    place->setCurrentIndex(shown ? 1 : 0);
}

// A text a box cannot hold gives way to the value its rule puts there, and the user is told both, so
// that nothing typed goes without a word.
void tellReplaced(const QString& what, const QString& typed, const QString& put)
{
    ui::beep();
    // The texts go in with one arg() call, so a %1 typed by the user stays as typed. For the
    // override date and time, a typed 'abc' begins the message: The override date and time cannot
    // be 'abc'.
    const QString text =
        typed.isEmpty()
            ? QStringLiteral("The %1 cannot be empty, so it is set to '%2'.").arg(what, put)
            : QStringLiteral("The %1 cannot be '%2', so it is set to '%3'.").arg(what, typed, put);
    ui::msgBox(text + QStringLiteral("  Type another if that is not the one meant."), ui::Buttons::OK,
               ui::Icon::Exclamation, QStringLiteral("Setting Replaced"));
}

} // namespace

// The handlers are connected last, because connectHandlers uses controls that the four build
// methods create. No setup is read here: the opener writes its number into the tag, and
// Form_Activate loads from it.
frmImportFromPOS::frmImportFromPOS(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Import from POS Process Options"));
    ui::setHelpContextId(this, helpContextImportFromPOS);
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    auto* top = ui::named<QGroupBox>(this, u"fraProcessName", QStringLiteral("Process Name"));
    lbl = ui::named<QLabel>(top, u"lbl");
    auto* topRow = new QHBoxLayout(top);
    topRow->addWidget(lbl, 1);
    topRow->addWidget(buildCommands());

    auto* options = new QHBoxLayout;
    options->addWidget(buildImportOptions(), 1);
    options->addWidget(buildListOptions(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(options);
    layout->addWidget(buildLinks(), 1);
    connectHandlers();
}

frmImportFromPOS::~frmImportFromPOS() = default;

QWidget* frmImportFromPOS::buildImportOptions()
{
    auto* panel = new QGroupBox(QStringLiteral("Importing and Reporting Options"), this);
    auto* column = new QVBoxLayout(panel);
    for (const int index : {0, 1, 2, 6}) {
        chk.add(index, new QCheckBox(QString::fromLatin1(optionBoxes[index].caption), panel));
        column->addWidget(chk(index), 0, Qt::AlignLeft);
    }
    // The consolidation of Aloha's terminals: shown once an Aloha link has been shown.
    chk.add(consolidateBox, new QCheckBox(panel));
    // QCheckBox does not wrap its text, so the long caption stands in a label of its own beside an
    // empty box.
    lblConsolidate = ui::named<QLabel>(panel, u"lblConsolidate");
    lblConsolidate->setWordWrap(true);
    lblConsolidate->setBuddy(chk(consolidateBox));
    auto* consolidate = new QHBoxLayout;
    consolidate->addWidget(chk(consolidateBox));
    consolidate->addWidget(lblConsolidate, 1);
    column->addLayout(consolidate);
    // Hidden until ShowLinkSettings meets a link whose layout has consolidation; the stored N9 is
    // loaded into the box all the same.
    chk(consolidateBox)->hide();
    lblConsolidate->hide();
    column->addStretch(1);
    return panel;
}

QWidget* frmImportFromPOS::buildListOptions()
{
    fraListOptions = new QGroupBox(QStringLiteral("List Making Options"), this);
    auto* grid = new QGridLayout(fraListOptions);
    int row = 0;
    for (const int index : {3, 4, 5}) {
        chk.add(index, new QCheckBox(QString::fromLatin1(optionBoxes[index].caption), fraListOptions));
        grid->addWidget(chk(index), row++, 0, 1, 3, Qt::AlignLeft);
    }
    opt.add(0,
            new ui::OptionButton(QStringLiteral("Use polling files' dates for list dates"), fraListOptions));
    opt.add(1, new ui::OptionButton(QStringLiteral("Override files' dates with these:"), fraListOptions));
    grid->addWidget(opt(0), row++, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(opt(1), row++, 0, 1, 3, Qt::AlignLeft);
    lblDate = new QLabel(QStringLiteral("Date:"), fraListOptions);
    txtDate = ui::named<ui::TextBox>(fraListOptions, u"txtDate");
    lblDate->setBuddy(txtDate);
    lblTime = new QLabel(QStringLiteral("Time:"), fraListOptions);
    txtTime = ui::named<ui::TextBox>(fraListOptions, u"txtTime");
    lblTime->setBuddy(txtTime);
    cmdSetToNow = ui::named<QPushButton>(fraListOptions, u"cmdSetToNow", QStringLiteral("&Set to Now"));
    grid->addWidget(lblDate, row, 0);
    grid->addWidget(txtDate, row, 1);
    grid->addWidget(cmdSetToNow, row++, 2);
    grid->addWidget(lblTime, row, 0);
    grid->addWidget(txtTime, row++, 1);
    grid->setColumnStretch(1, 1);
    return fraListOptions;
}

QWidget* frmImportFromPOS::buildLinks()
{
    auto* panel = new QGroupBox(QStringLiteral("POS Link Selection and Settings"), this);
    auto* linkCaption = new QLabel(QStringLiteral("Current link displayed:"), panel);
    cboLinks = ui::named<ui::ComboBox>(panel, u"cboLinks");
    linkCaption->setBuddy(cboLinks);
    cmdListSources = ui::named<QPushButton>(panel, u"cmdListSources", QStringLiteral("Link Selection . . ."));
    chk.add(selectAllLinks, new QCheckBox(QStringLiteral("Select all links"), panel));
    lblSelections = ui::named<QLabel>(panel, u"lblSelections", QStringLiteral("(# Selected)"));

    fraModule = ui::named<QGroupBox>(panel, u"fraModule");
    auto* pathCaption = new QLabel(QStringLiteral("POS File Source Data Path:"), fraModule);
    txtPath = ui::named<ui::TextBox>(fraModule, u"txtPath");
    pathCaption->setBuddy(txtPath);
    pathPlace = placeOf(txtPath, fraModule);
    cmdBrowse = ui::named<QPushButton>(fraModule, u"cmdBrowse", QStringLiteral("Browse"));
    auto* grid = new QGridLayout(fraModule);
    grid->addWidget(pathCaption, 0, 0, 1, 2);
    grid->addWidget(pathPlace, 1, 0, 1, 2);
    grid->addWidget(cmdBrowse, 1, 2);
    for (const int setting : {1, 2}) {
        lblSetting.add(setting, new QLabel(fraModule));
        txtSetting.add(setting, new ui::TextBox(fraModule));
        lblSetting(setting)->setBuddy(txtSetting(setting));
        settingPlace.add(setting, placeOf(txtSetting(setting), fraModule));
        grid->addWidget(lblSetting(setting), 2, setting - 1);
        grid->addWidget(settingPlace(setting), 3, setting - 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* links = new QGridLayout(panel);
    links->addWidget(linkCaption, 0, 0);
    links->addWidget(cboLinks, 0, 1);
    links->addWidget(cmdListSources, 0, 2);
    links->addWidget(chk(selectAllLinks), 1, 0, Qt::AlignLeft);
    links->addWidget(lblSelections, 1, 1);
    links->addWidget(fraModule, 2, 0, 1, 3);
    links->setColumnStretch(1, 1);
    return panel;
}

QWidget* frmImportFromPOS::buildCommands()
{
    auto* panel = new QWidget(this);
    cmdExecute = ui::named<QPushButton>(panel, u"cmdExecute", QStringLiteral("&Run"));
    cmdHelp = ui::named<QPushButton>(panel, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(panel, u"cmdExit", QStringLiteral("E&xit"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* command : {cmdExecute, cmdHelp, cmdExit})
        row->addWidget(command);
    return panel;
}

void frmImportFromPOS::connectHandlers()
{
    // A box stores what the user's click or key made of it; setting it by code stores nothing.
    chk.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chk_Click(index); });
    });
    opt.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { opt_Click(index); });
    });
    ui::on(this, cboLinks, &ui::ComboBox::clicked, &frmImportFromPOS::cbo_Click);
    // Both boxes share one handler, because a date and its time are checked as a pair.
    for (ui::TextBox* box : {txtDate, txtTime})
        ui::onLostFocus(box, [this] { runHandler([this] { overrideDateTime_LostFocus(); }); });
    ui::onLostFocus(txtPath, [this] { runHandler([this] { path_LostFocus(); }); });
    ui::onKeyPress(txtPath, [](int& keyAscii) {
        if (!keyAccepted(KeySet::Folder, keyAscii)) {
            ui::beep();
            keyAscii = 0;
        }
    });
    txtSetting.forEach([this](int setting, ui::TextBox* box) {
        ui::onLostFocus(box,
                        [this, setting] { runHandler([this, setting] { setting_LostFocus(setting); }); });
        ui::onKeyPress(box, [this, setting](int& keyAscii) { setting_KeyPress(setting, keyAscii); });
    });
    ui::on(this, cmdSetToNow, &QPushButton::clicked, &frmImportFromPOS::cmdSetToNow_Click);
    ui::on(this, cmdBrowse, &QPushButton::clicked, &frmImportFromPOS::cmdBrowse_Click);
    ui::on(this, cmdListSources, &QPushButton::clicked, &frmImportFromPOS::cmdListSources_Click);
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmImportFromPOS::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmImportFromPOS::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmImportFromPOS::cmdExit_Click);
}

// The reload on every activation is what brings in changes made elsewhere, such as links chosen in
// the window that cmdListSources_Click opens.
void frmImportFromPOS::Form_Activate()
{
    if (isMaximized())
        showNormal();
    runHandler([this] { LoadImportSetup(); });
    raise();
}

void frmImportFromPOS::Form_Unload(bool&)
{
    // A RuntimeError from closing the row is swallowed, so it cannot keep the window from
    // unloading; the cancel flag is left alone.
    try {
        rsImportSetup.close();
    } catch (const RuntimeError&) {
    }
}

// Reads the number from the tag the opener wrote. Val takes the leading figures and gives 0 for an
// empty tag, so the tag must be set before the window is activated.
qint32 frmImportFromPOS::setupNumber() const
{
    return qint32(vb::Val(tag()));
}

// Str puts a blank before a number that is not negative, so setup 12 gives the group "POSImport
// 12". The selection window is handed this same name, so both work on one set.
finders::SelectionSet frmImportFromPOS::linkSet() const
{
    return {shell::session().dbCompany, QStringLiteral("POSImport") + vb::Str(double(setupNumber()))};
}

void frmImportFromPOS::store(QStringView field, const Value& value)
{
    if (!m_loading.active())
        rsImportSetup.store(field, value);
}

// Fills the window from the setup row. The order matters: showPostingOptions reads box 0, so it
// follows the loop, and ShowSelectionCount sets the select-all box that FillLinkCombo reads to
// choose its query.
void frmImportFromPOS::LoadImportSetup()
{
    const auto loading = m_loading.begin();
    rsImportSetup = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    lbl->setText(rsImportSetup.text(u"Setup"));
    // Covers boxes 0 to 7; box 8 has no field and is set from the selection set by
    // ShowSelectionCount.
    for (int index = 0; index < consolidateBox + 1; ++index)
        chk(index)->setChecked(rsImportSetup.isSet(optionBoxes[index].field));
    showPostingOptions();
    const int dates = int(rsImportSetup.number(u"N10"));
    for (const int index : {0, 1})
        opt(index)->setValue(index == dates);
    txtDate->setText(rsImportSetup.text(u"M1"));
    txtTime->setText(rsImportSetup.text(u"M2"));
    ShowSelectionCount();
    FillLinkCombo();
}

// Shows how many links are chosen, and sets the select-all box from the set's own mark and not
// from the count. setChecked raises no clicked signal, so this does not come back to chk_Click.
void frmImportFromPOS::ShowSelectionCount()
{
    // Codes of links deleted since they were chosen are not counted.
    const finders::SelectionSet set = linkSet();
    db::Recordset count = shell::session().dbCompany.openRecordset(
        QStringLiteral(
            "SELECT Count(*) FROM [Selections] INNER JOIN [POS Register Types] ON "
            "[Selections].[Selection] = [POS Register Types].[Register Type] WHERE [Selections].[Group] = ?"),
        db::RecordsetType::Snapshot, {Value(set.group())});
    const bool all = set.state().markedAll;
    chk(selectAllLinks)->setChecked(all);
    lblSelections->setText(finders::selectionSummary({.markedAll = all, .chosen = count.value(0).toLong()},
                                                     finders::SummaryStyle::Counted));
}

// Fills the combo with all links or the chosen ones, sorted by code, then shows one. As loading is
// active, cbo_Click ignores the index set here; the method therefore sets m_link and calls
// ShowLinkSettings or ShowNoLink itself.
void frmImportFromPOS::FillLinkCombo()
{
    const auto loading = m_loading.begin();
    db::Database& company = shell::session().dbCompany;
    db::Recordset links =
        chk(selectAllLinks)->isChecked()
            ? company.openRecordset(
                  QStringLiteral("SELECT [Register Type] FROM [POS Register Types] ORDER BY "
                                 "[Register Type]"),
                  db::RecordsetType::Snapshot)
            : company.openRecordset(
                  QStringLiteral(
                      "SELECT DISTINCT [POS Register Types].[Register Type] FROM [POS Register Types] "
                      "INNER JOIN [Selections] ON [POS Register Types].[Register Type] = "
                      "[Selections].[Selection] WHERE [Selections].[Group] = ? ORDER BY "
                      "[POS Register Types].[Register Type]"),
                  db::RecordsetType::Snapshot, {Value(linkSet().group())});
    cboLinks->clear();
    for (; !links.eof(); links.moveNext())
        cboLinks->addItem(links.value(0).toText());
    // The placeholder keeps the combo from being empty. N7 is left as it is, and clearing m_link
    // makes storeLinkField do nothing.
    if (cboLinks->count() == 0) {
        cboLinks->addItem(noSelections);
        cboLinks->setListIndex(0);
        m_link.reset();
        ShowNoLink();
        return;
    }
    // N7 is a position in the list, counted from 0. With three links left and a stored 3, the test
    // shown >= 3 holds, so the first link is shown and N7 becomes 0.
    int shown = int(rsImportSetup.number(u"N7"));
    if (shown < 0 || shown >= cboLinks->count()) {
        // The link shown last has left the set: the first is shown.
        shown = 0;
        // This goes to the row directly, because store() would drop it while loading is active.
        rsImportSetup.store(u"N7", Value(0.0));
    }
    cboLinks->setListIndex(shown);
    m_link = cboLinks->currentText();
    ShowLinkSettings();
}

void frmImportFromPOS::cbo_Click()
{
    store(u"N7", Value(double(cboLinks->listIndex())));
    if (m_loading.active())
        return;
    const QString code = cboLinks->currentText();
    if (code == noSelections) {
        m_link.reset();
        ShowNoLink();
        return;
    }
    m_link = code;
    ShowLinkSettings();
}

// Everything listed here depends on box 0: without the import into lists, the list options and
// boxes 6 and 7 do not apply. It must run again whenever box 0 changes, as LoadImportSetup and
// chk_Click see to.
void frmImportFromPOS::showPostingOptions()
{
    const CaptionState state = chk(0)->isChecked() ? CaptionState::Applicable : CaptionState::Inapplicable;
    finders::showCaptions({chk(3), chk(4), chk(5), chk(6), chk(consolidateBox), opt(0), opt(1), lblDate,
                           lblTime, fraListOptions, txtDate, txtTime, cmdSetToNow},
                          state);
}

// Dropping m_layout makes settingBox return null, so the handlers of both setting boxes do nothing
// until a link with a layout is shown again.
void frmImportFromPOS::ShowNoLink()
{
    m_layout.reset();
    fraModule->setTitle(QStringLiteral("No POS Link Types Selected"));
    showInPlace(pathPlace, false);
    for (const int setting : {1, 2}) {
        lblSetting(setting)->clear();
        showInPlace(settingPlace(setting), false);
    }
    finders::showCaptions({cmdBrowse}, CaptionState::Inapplicable);
}

// Shows the link named by m_link, which must hold a value. The row may have been deleted since the
// combo was filled; then the window shows no link.
void frmImportFromPOS::ShowLinkSettings()
{
    db::Recordset link = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [Module], [Input Path 32], [Setting 1], [Setting 2] FROM [POS Register Types] "
                       "WHERE [Register Type] = ?"),
        db::RecordsetType::Snapshot, {Value(*m_link)});
    if (link.eof()) {
        ShowNoLink();
        return;
    }
    const QString module = link.value(0).orIfNull(Value(QString())).toText();
    m_layout = linkSettingsLayout(module);
    fraModule->setTitle(module);
    finders::showCaptions({cmdBrowse}, CaptionState::Applicable);
    showInPlace(pathPlace, true);
    txtPath->setText(link.value(1).orIfNull(Value(QString())).toText());
    // A module no format has shows its folder alone.
    showSetting(1, m_layout ? m_layout->setting1 : std::nullopt);
    showSetting(2, m_layout ? m_layout->setting2 : std::nullopt);
    if (m_layout && m_layout->consolidation) {
        chk(consolidateBox)->show();
        lblConsolidate->setText(
            QStringLiteral("Consolidate Terminal Sales (Ignore Terminal or Register Numbers)"));
        lblConsolidate->show();
    }
}

// Shows one setting of the link in m_link, or n/a when the module has none. The caller has found
// the link's row, so the query's result is read without an eof check.
void frmImportFromPOS::showSetting(int setting, const std::optional<SettingBox>& box)
{
    ui::TextBox* text = txtSetting(setting);
    if (!box) {
        lblSetting(setting)->clear();
        showInPlace(settingPlace(setting), false);
        return;
    }
    const QString field = QStringLiteral("Setting %1").arg(setting);
    db::Recordset link = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [%1] FROM [POS Register Types] WHERE [Register Type] = ?").arg(field),
        db::RecordsetType::Snapshot, {Value(*m_link)});
    QString stored = link.value(0).orIfNull(Value(QString())).toText();
    // A value the link needs is completed as it is shown, and the box shows what was stored.
    if (const std::optional<QString> completed = settingOnShow(box->rule, stored)) {
        storeLinkField(field, *completed);
        stored = *completed;
    }
    lblSetting(setting)->setText(box->caption);
    text->setMaxLength(box->maxLength);
    text->setText(shownSetting(box->rule, stored));
    showInPlace(settingPlace(setting), true);
}

// Null when no layout is known or the module lacks this setting. The pointer points into m_layout,
// so it holds only until m_layout is replaced or reset. Any number other than 1 gives setting 2.
const SettingBox* frmImportFromPOS::settingBox(int setting) const
{
    if (!m_layout)
        return nullptr;
    const std::optional<SettingBox>& box = setting == 1 ? m_layout->setting1 : m_layout->setting2;
    return box ? &*box : nullptr;
}

// Writes one field of the shown link's row at once. Unlike store(), it works during loading too,
// which showSetting needs to store a completed value. The field name becomes part of the SQL text
// and must be a column name from this code; the value and the link's code are bound as parameters.
void frmImportFromPOS::storeLinkField(const QString& field, const QString& text)
{
    if (!m_link)
        return;
    // An empty value is stored as Null: the fields take no empty text.
    shell::session().dbCompany.execute(
        QStringLiteral("UPDATE [POS Register Types] SET [%1] = ? WHERE [Register Type] = ?").arg(field),
        {text.isEmpty() ? Value::null() : Value(text), Value(*m_link)}, db::OnRowError::Fail);
}

void frmImportFromPOS::chk_Click(int index)
{
    // Marking the set comes first, because the count rereads the mark and the combo is filled by
    // the box that the count sets.
    if (index == selectAllLinks) {
        finders::SelectionSet set = linkSet();
        set.markAll(chk(selectAllLinks)->isChecked());
        ShowSelectionCount();
        FillLinkCombo();
        return;
    }
    store(optionBoxes[index].field, Value(chk(index)->isChecked()));
    if (index <= 5) {
        showPostingOptions();
        fraModule->setTitle(QStringLiteral("Posting Options"));
    }
}

// The index itself is the stored value: 0 takes the polling files' dates, 1 the override.
void frmImportFromPOS::opt_Click(int index)
{
    store(u"N10", Value(double(index)));
}

// Runs when either box is left and writes both M1 and M2, whichever was edited. If both values
// were replaced, the date alone is selected.
void frmImportFromPOS::overrideDateTime_LostFocus()
{
    const QString date = txtDate->text().trimmed();
    const QString time = txtTime->text().trimmed();
    const OverrideDateTime checked = checkOverrideDateTime(date, time);
    // A value the user did not give goes into no command: the window is kept with the box showing it, for
    // the user to see and decide.
    if (checked.refused) {
        // Trimming removes the blank between the two when one is empty, and leaves empty text when
        // both are, so tellReplaced uses its wording for an empty value.
        tellReplaced(QStringLiteral("override date and time"), (date + u' ' + time).trimmed(),
                     checked.date + u' ' + checked.time);
        ui::refuseLeaving();
    }
    // A box whose value stands is not written again: its text, caret and selection stay as the user left
    // them, so a right time is left as it was by a slip in the date.
    const auto show = [](ui::TextBox& box, const QString& text) {
        if (box.text() != text)
            box.setText(text);
    };
    show(*txtDate, checked.date);
    show(*txtTime, checked.time);
    // The value put back stands selected, so that what the user types next replaces it.
    if (checked.dateReplaced)
        txtDate->selectAll();
    else if (checked.timeReplaced)
        txtTime->selectAll();
    store(u"M1", Value(checked.date));
    store(u"M2", Value(checked.time));
}

// Also called by cmdBrowse_Click after it fills the box, so a browsed folder is trimmed and stored
// like a typed one. A blank folder is stored as Null.
void frmImportFromPOS::path_LostFocus()
{
    // The folder is stored without the blanks around it; the import checks it when it runs.
    const QString folder = txtPath->text().trimmed();
    txtPath->setText(folder);
    storeLinkField(QStringLiteral("Input Path 32"), folder);
}

// Checks what was typed against the rule of the shown link's setting and stores the checked text,
// not the typed one. Without a box for this setting in the layout there is nothing to store.
void frmImportFromPOS::setting_LostFocus(int setting)
{
    const SettingBox* box = settingBox(setting);
    if (!box)
        return;
    const QString typed = txtSetting(setting)->text();
    const CheckedSetting checked = checkSetting(box->rule, typed);
    // A value the user did not give goes into no command: the window is kept with the box showing it, for
    // the user to see and decide.
    if (checked.refused) {
        QString what = box->caption;
        if (what.endsWith(u':'))
            what.chop(1);
        tellReplaced(what, typed, checked.text);
        ui::refuseLeaving();
    }
    txtSetting(setting)->setText(checked.text);
    storeLinkField(QStringLiteral("Setting %1").arg(setting), checked.text);
}

// A setting that is a figure (a date, a year, digits with wildcards) refuses a key in words that name
// the setting; a name refuses its few characters with a beep.
void frmImportFromPOS::setting_KeyPress(int setting, int& keyAscii)
{
    const SettingBox* box = settingBox(setting);
    if (!box)
        return;
    // A figure is judged by filterFigureKey alone; figureOf gives nothing for the other kinds,
    // which go on to keyAccepted.
    if (const std::optional<ui::FigureKind> figure = figureOf(box->keys)) {
        QString caption = box->caption;
        if (caption.endsWith(u':'))
            caption.chop(1);
        ui::filterFigureKey(*txtSetting(setting), {caption, *figure}, keyAscii);
        return;
    }
    if (!keyAccepted(box->keys, keyAscii)) {
        ui::beep();
        keyAscii = 0;
    }
}

// Setting the text by code does not run the lost-focus handler, so both fields are stored here.
// What is stored is the box's text, as the user sees it.
void frmImportFromPOS::cmdSetToNow_Click()
{
    txtDate->setText(shortDateText(DateTime::today()));
    txtTime->setText(mediumTime());
    store(u"M1", Value(txtDate->text()));
    store(u"M2", Value(txtTime->text()));
}

void frmImportFromPOS::cmdBrowse_Click()
{
    if (!m_link) {
        ui::beep();
        return;
    }
    const std::optional<QString> folder =
        ui::chooseFolder(QStringLiteral("POS File Source Data Path"), txtPath->text());
    if (!folder)
        return;
    txtPath->setText(*folder);
    path_LostFocus();
}

// Hands the set to the selection window under its group name. Nothing is read back here;
// Form_Activate picks up the new choice when this window is active again.
void frmImportFromPOS::cmdListSources_Click()
{
    finders::openSelectionWindow(linkSet().group(), QStringLiteral("POS Link Types"));
}

// The choices are already in the database when Run is pressed, so the run needs only the company
// and the setup number.
void frmImportFromPOS::cmdExecute_Click()
{
    const ImportPosSalesResult run = RunImportFromPOS(shell::session().dbCompany, setupNumber());
    ShowSelectionCount();
    // A run refused for the override date or its time puts the user in that box, as the box's own
    // refusal does: what is typed next mends it, and nothing presses Run again.
    ui::TextBox* box = run.refusedField == u"M1" ? txtDate : run.refusedField == u"M2" ? txtTime : nullptr;
    // With refusedField M2 the time box gets the focus, but only if it can take it; any field
    // other than M1 or M2 leaves box null and the focus where it is.
    if (box && box->isVisible() && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

void frmImportFromPOS::cmdHelp_Click()
{
    shell::ShowHelpContext(helpContextImportFromPOS);
}

void frmImportFromPOS::cmdExit_Click()
{
    // A RuntimeError from Unload ends here and goes no further than the click.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::posimport
