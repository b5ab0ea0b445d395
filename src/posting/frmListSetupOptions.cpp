/*
 * Edits the rows of `List Types`, one list type at a time, behind a chooser and five tabs. A
 * hidden data control holds the current row and carries the bound check boxes, reference lines and
 * serial number grid; the unit box and the value source options are not bound, so they are filled
 * by `ShowListTypeSettings` and written by `storeCurrent`. The chooser, the grid and the window's
 * tag can each move the current row, and they are kept in step through the row's `List Index`,
 * which must equal the type's position in the chooser. The constructor has to build the tabs
 * before it binds their controls. `Form_Load` then opens the table, and `Form_Activate` shows the
 * chosen type.
 */
#include "posting/frmListSetupOptions.h"

#include <array>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::posting {

namespace {

constexpr int helpContextListTypes = 50060;
// First part of the keys under which the help texts are looked up: the chooser's help is sought as
// "54.cboListType".
constexpr int windowNumber = 54;
// The values are the tabs' positions in the strip and also the indexes of `lblHeading` and
// `tabNames`; a tab that is added or moved has to change in the constructor, here and in
// `tabNames` together.
enum Tab { OnRetrieval, OnPosting, HeaderReference, HeaderPrinting, NextSerialNumbers };
// Position of "Update Item Cost" in `settings`. It also serves as the number of settings on the
// retrieval tab, whose loops run from 0 to 6, so this setting must stay the last one.
constexpr int updateItemCostSetting = 7;

// Help keys of the tabs, in the order of `Tab`: the posting tab, at position 1, looks up
// "54.vsiOnPosting".
const char* const tabNames[] = {"vsiOnRetrieval", "vsiOnPosting", "vsiHeaderReference", "vsiHeaderPrinting",
                                "vsiNextSerialNumbers"};

// A setting with its field, the field of its shipped default and its caption.
struct Setting {
    const char16_t* field;
    // Read for display beside the check box; nothing here writes it.
    const char16_t* defaultField;
    const char* caption;
};
// The position of an entry is the index of its check box in `chkSetting` and of its label in
// `lblSettingDefault`, and the constructor binds box and field by it. Entries 0 to 6 are laid out
// on the retrieval tab, entry 7 on the posting tab.
constexpr std::array<Setting, 8> settings{{
    {u"Net Cost", u"Net Cost Default", "Costs are net (after discounts), not gross (before discounts)."},
    {u"View", u"View Default", "Show the Cost or Price and Value Columns."},
    {u"Update", u"Update Default", "Offer the option to update costs or prices from the Item File."},
    {u"Offer to Reset", u"Offer to Reset Default",
     "Offer the option to reset quantities and extensions to zero."},
    {u"Qty Reset", u"Qty Reset Default", "Automatically set quantities and extensions to zero."},
    {u"Value Reset", u"Value Reset Default", "Automatically set extensions to quantity times price."},
    {u"View Group Fields", u"View Group Fields Default",
     "Show the group function and vendor/customer fields."},
    {u"Update Item Cost", u"Update Item Cost Default", "Update the Item File Cost or Price from the list."},
}};

// The position of a caption is the number kept in `Value Source` and `Value Source Default`, so a
// new order would change the meaning of rows already stored.
const char* const valueSourceCaptions[] = {
    "The Item File's Cost or Price times the List's Quantity",
    "The List's Cost or Price times the List's Quantity",
    "The List's Value field (which may not be equal to any price/cost x quantity).",
};

// Each field with the caption of its check box; the position is the index in `chkPrint`.
const std::array<std::pair<const char16_t*, const char*>, 5> printSettings{{
    {u"Print User", "User's Company info"},
    {u"Print Order Cust", "Ordering customer's info"},
    {u"Print Shipping Cust", "Customer's shipping info"},
    {u"Print Billing Cust", "Customer's billing info"},
    {u"Print Header Ref", "Reference info section"},
}};

// The units a type's new lines can be added in, the one shipped as its default, and the unit type
// code each choice stores in `Added Item Type`.
struct UnitChoices {
    // The position of a choice is what `Qty Units` stores.
    QStringList choices;
    QString shownDefault;
    // Runs parallel to `choices`: both must have the same length and order, since one index reads
    // the two.
    QStringList codes;
};

// The same unit can have different positions for different types, which is why its code is stored
// beside the position. For "OH", "Stock" is choice 1 with code "I"; for "BC" it is choice 0, again
// with code "I".
UnitChoices unitChoicesOf(const QString& code)
{
    // Compares the whole code exactly, upper and lower case being different.
    const auto among = [&code](std::initializer_list<const char*> codes) {
        for (const char* candidate : codes)
            if (code == QLatin1String(candidate))
                return true;
        return false;
    };
    if (among({"BU", "OH", "PO", "QU", "RE", "TS"}))
        return {{QStringLiteral("Purchase"), QStringLiteral("Stock")},
                code == u"OH" ? QStringLiteral("Stock") : QStringLiteral("Purchase"),
                {QStringLiteral("P"), QStringLiteral("I")}};
    if (among({"BC", "DB"}))
        return {{QStringLiteral("Stock")}, QStringLiteral("Stock"), {QStringLiteral("I")}};
    if (among({"PR"}))
        return {{QStringLiteral("Batch")}, QStringLiteral("Batch"), {QStringLiteral("B")}};
    if (among({"SS", "MP"}))
        return {{QStringLiteral("Sale")}, QStringLiteral("Sale"), {QStringLiteral("S")}};
    if (among({"AG", "AL", "RQ", "CS", "WS"}))
        return {{QStringLiteral("Varies By Type")}, QStringLiteral("By Type"), {QStringLiteral("V")}};
    // An unknown code, or the empty one `currentCode` gives when there is no row, has no choices;
    // the callers test for that before they use an index.
    return {};
}

// A Null or empty field counts as "No"; it is tested first so that `toBool` is asked only of a
// field that holds something.
QString yesNo(const Value& field)
{
    return !field.isNull() && !field.isEmpty() && field.toBool() ? QStringLiteral("Yes")
                                                                 : QStringLiteral("No");
}

// A Null or empty field counts as 0, which callers take as the first entry, choice or option. A
// fraction is cut off: 1.9 gives 1.
int numberOf(const Value& field)
{
    return field.isNull() || field.isEmpty() ? 0 : int(field.toDouble());
}

// Makes the bold line at the top of a tab, without text: the wording names the list type, so
// `ShowListTypeSettings` sets it whenever the tab is shown.
QLabel* heading(QWidget* page, ui::ControlArray<QLabel>& headings, int index)
{
    QLabel* label = headings.add(index, new QLabel(page));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmListSetupOptions::frmListSetupOptions(QWidget* parent)
    : Form(parent), datListSettings(ui::named<ui::DataControl>(this, u"datListSettings"))
{
    setWindowTitle(QStringLiteral("List Processing Setup Options Window"));
    ui::setHelpContextId(this, helpContextListTypes);
    // It serves as the link to the table and is not for the user; a hidden widget takes no room in
    // the layout it is added to below.
    datListSettings->hide();

    lblListType.add(0, new QLabel(QStringLiteral("List Type:"), this));
    cboListType = ui::named<ui::ComboBox>(this, u"cboListType");
    lblListType(0)->setBuddy(cboListType);
    // Label 1 shows the type's `Explanation`, bound further down; label 0 is the chooser's
    // caption.
    lblListType.add(1, new QLabel(this));
    lblListType(1)->setWordWrap(true);
    cmdExit = ui::named<QPushButton>(this, u"cmdExit", QStringLiteral("E&xit"));
    cmdHelp = ui::named<QPushButton>(this, u"cmdHelp", QStringLiteral("&Help"));
    auto* top = new QGridLayout;
    top->addWidget(lblListType(0), 0, 0);
    top->addWidget(cboListType, 0, 1);
    top->addWidget(lblListType(1), 1, 1);
    top->setColumnStretch(1, 1);
    auto* commands = new QVBoxLayout;
    commands->addWidget(cmdExit);
    commands->addWidget(cmdHelp);
    commands->addStretch(1);
    top->addLayout(commands, 0, 2, 2, 1);

    VSIndexMain = ui::named<ui::TabStrip>(this, u"VSIndexMain");
    // The tabs are added in the order of `Tab`, because `currentTab` is compared with its values.
    // Each build method also creates the controls that the bindings below refer to.
    VSIndexMain->addTab(buildOnRetrieval(), QStringLiteral("&1 On Retrieval"));
    VSIndexMain->addTab(buildOnPosting(), QStringLiteral("&2 On Posting"));
    VSIndexMain->addTab(buildHeaderReference(), QStringLiteral("&3 Header Reference"));
    VSIndexMain->addTab(buildHeaderPrinting(), QStringLiteral("&4 Header Printing"));
    VSIndexMain->addTab(buildNextSerialNumbers(), QStringLiteral("&5 Next Serial Numbers"));
    // All five tabs stay in sight: the window is at least as wide as their captions.
    VSIndexMain->setUsesScrollButtons(false);

    fraAutoHelp = ui::named<QGroupBox>(this, u"fraAutoHelp", QStringLiteral("Auto Help"));
    lblAutoHelp = ui::named<QLabel>(fraAutoHelp, u"lblAutoHelp");
    lblAutoHelp->setWordWrap(true);
    (new QVBoxLayout(fraAutoHelp))->addWidget(lblAutoHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(VSIndexMain, 1);
    layout->addWidget(fraAutoHelp);
    layout->addWidget(datListSettings);

    datListSettings->bind(lblListType(1), QStringLiteral("Explanation"));
    // Needs check boxes 0 to 7, of which the retrieval tab makes the first seven and the posting
    // tab the last; binding before both are built would ask for boxes that do not exist.
    for (int index = 0; index < int(settings.size()); ++index)
        datListSettings->bind(chkSetting(index), QString::fromUtf16(settings[std::size_t(index)].field));
    for (int index = 0; index < 5; ++index) {
        // The fields are numbered from 1 and the controls from 0: box 0 holds "Header Reference
        // 1", box 4 "Header Reference 5".
        datListSettings->bind(txtHeaderRef(index), QStringLiteral("Header Reference %1").arg(index + 1));
        datListSettings->bind(chkPrint(index), QString::fromUtf16(printSettings[std::size_t(index)].first));
    }
    // The grid shares the row of the bound controls, so moving in it changes the list type that
    // the other tabs edit.
    datListSettings->bindGrid(grdListSerialNos);
    // Comes last, so that nothing the building and binding set off reaches a handler while the
    // window is incomplete.
    connectHandlers();
}

frmListSetupOptions::~frmListSetupOptions() = default;

QWidget* frmListSetupOptions::buildOnRetrieval()
{
    auto* page = ui::named<QWidget>(VSIndexMain, u"fraOnRetrieval");
    auto* grid = new QGridLayout(page);
    grid->addWidget(heading(page, lblHeading, OnRetrieval), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Default"), page), 1, 1);
    // Row 0 holds the heading and row 1 the "Default" caption, hence the 2 added to the index. The
    // seven settings fill rows 2 to 8, which puts the unit box in row 9 and the stretch in row 10;
    // another setting here would move both.
    for (int index = 0; index < updateItemCostSetting; ++index) {
        chkSetting.add(index, new QCheckBox(QString::fromUtf8(settings[std::size_t(index)].caption), page));
        lblSettingDefault.add(index, new QLabel(page));
        grid->addWidget(chkSetting(index), index + 2, 0);
        grid->addWidget(lblSettingDefault(index), index + 2, 1);
    }
    auto* unitCaption = new QLabel(QStringLiteral("Quantity Unit Type (when new lines are added):"), page);
    cboUnitType = ui::named<ui::ComboBox>(page, u"cboUnitType");
    // The choices change with the list type ("Varies By Type" is the longest): the box follows them.
    cboUnitType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboUnitType->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    unitCaption->setBuddy(cboUnitType);
    lblUnitTypeDefault = ui::named<QLabel>(page, u"lblUnitTypeDefault");
    auto* unit = new QHBoxLayout;
    unit->addWidget(unitCaption);
    unit->addWidget(cboUnitType, 1);
    grid->addLayout(unit, 9, 0);
    grid->addWidget(lblUnitTypeDefault, 9, 1);
    // The empty third column takes the spare width, so the defaults stay close to their check
    // boxes.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(10, 1);
    return page;
}

QWidget* frmListSetupOptions::buildOnPosting()
{
    auto* page = ui::named<QWidget>(VSIndexMain, u"fraOnPosting");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(page, lblHeading, OnPosting));
    auto* values =
        new QGroupBox(QStringLiteral("When posting, set the Activity Record's Value fields equal to:"), page);
    auto* options = new QVBoxLayout(values);
    // One option for each of `valueSourceCaptions`; the index given here comes back in
    // `optPostActivity_Click` and is stored as it is.
    for (int index = 0; index < 3; ++index) {
        optPostActivity.add(index,
                            new ui::OptionButton(QString::fromUtf8(valueSourceCaptions[index]), values));
        options->addWidget(optPostActivity(index));
    }
    // The default is the caption of an option, as long as the options: it has a line of its own.
    options->addWidget(new QLabel(QStringLiteral("Default Setting for this list type:"), values));
    lblPostingActivity = ui::named<QLabel>(values, u"lblPostingActivity");
    lblPostingActivity->setIndent(20);
    options->addWidget(lblPostingActivity);
    layout->addWidget(values);
    // The last setting joins the same control arrays as the seven of the retrieval tab, so the
    // binding loop treats it like them.
    chkSetting.add(updateItemCostSetting,
                   new QCheckBox(QString::fromUtf8(settings[updateItemCostSetting].caption), page));
    lblSettingDefault.add(updateItemCostSetting, new QLabel(page));
    auto* cost = new QHBoxLayout;
    cost->addWidget(chkSetting(updateItemCostSetting), 1);
    cost->addWidget(new QLabel(QStringLiteral("Default:"), page));
    cost->addWidget(lblSettingDefault(updateItemCostSetting));
    layout->addLayout(cost);
    layout->addStretch(1);
    return page;
}

QWidget* frmListSetupOptions::buildHeaderReference()
{
    auto* page = ui::named<QWidget>(VSIndexMain, u"fraHeaderReference");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(page, lblHeading, HeaderReference));
    auto* lines = new QFormLayout;
    for (int index = 0; index < 5; ++index) {
        txtHeaderRef.add(index, new ui::TextBox(page));
        // The first caption is written out and the others are just "2:" to "5:".
        lines->addRow(index == 0 ? QStringLiteral("Reference Line 1:") : QStringLiteral("%1:").arg(index + 1),
                      txtHeaderRef(index));
    }
    layout->addLayout(lines);
    layout->addStretch(1);
    return page;
}

QWidget* frmListSetupOptions::buildHeaderPrinting()
{
    auto* page = ui::named<QWidget>(VSIndexMain, u"fraHeaderPrinting");
    auto* grid = new QGridLayout(page);
    grid->addWidget(heading(page, lblHeading, HeaderPrinting), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Default"), page), 1, 1);
    // Same grid plan as on the retrieval tab: five boxes in rows 2 to 6, the stretch in row 7. The
    // default shown is a fixed "Yes" for each box, not read from the row.
    for (int index = 0; index < 5; ++index) {
        chkPrint.add(index, new QCheckBox(QString::fromUtf8(printSettings[std::size_t(index)].second), page));
        grid->addWidget(chkPrint(index), index + 2, 0);
        grid->addWidget(new QLabel(QStringLiteral("Yes"), page), index + 2, 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* frmListSetupOptions::buildNextSerialNumbers()
{
    auto* page = ui::named<QWidget>(VSIndexMain, u"fraNextSerialNumbers");
    grdListSerialNos = ui::named<ui::DataGrid>(page, u"grdListSerialNos");
    // The type's name is the chooser's entry as well: it is not edited here.
    grdListSerialNos->addColumn(0, {.caption = QStringLiteral("List Type"),
                                    .dataField = QStringLiteral("Description"),
                                    .widthTwips = 3000,
                                    .locked = true});
    // The format pads to eight digits, so 1234 shows as 00001234.
    // `grdListSerialNos_BeforeColUpdate` knows this column by its number 1.
    grdListSerialNos->addColumn(1, {.caption = QStringLiteral("Next Serial Number"),
                                    .dataField = QStringLiteral("Next Serial Numbers"),
                                    .alignment = ui::ColumnAlignment::Right,
                                    .widthTwips = 2000,
                                    .numberFormat = QStringLiteral("00000000")});
    (new QVBoxLayout(page))->addWidget(grdListSerialNos);
    return page;
}

void frmListSetupOptions::connectHandlers()
{
    ui::on(this, cboListType, &ui::ComboBox::clicked, &frmListSetupOptions::cboListType_Click);
    ui::on(this, cboUnitType, &ui::ComboBox::clicked, &frmListSetupOptions::cboUnitType_Click);
    // The options share one handler, so each connection keeps its own index by value.
    optPostActivity.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optPostActivity_Click(index); });
    });
    ui::on(this, VSIndexMain, &ui::TabStrip::clicked, &frmListSetupOptions::VSIndexMain_Click);
    ui::on(this, grdListSerialNos, &ui::DataGrid::RowColChange,
           &frmListSetupOptions::grdListSerialNos_RowColChange);
    ui::on(this, grdListSerialNos, &ui::DataGrid::BeforeColUpdate,
           &frmListSetupOptions::grdListSerialNos_BeforeColUpdate);
    ui::on(this, grdListSerialNos, &ui::DataGrid::LostFocus,
           &frmListSetupOptions::grdListSerialNos_LostFocus);
    // The grid's own message never shows; its failures are passed over and the focus stays with it.
    ui::on(this, grdListSerialNos, &ui::DataGrid::Error, [this](ui::GridError& error) {
        error.response = ui::ErrorResponse::Continue;
        grdListSerialNos->setFocus();
    });
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmListSetupOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmListSetupOptions::cmdExit_Click);
}

void frmListSetupOptions::Form_Load()
{
    db::Database& company = shell::session().dbCompany;
    datListSettings->setDatabase(company);
    datListSettings->setRecordSource(QStringLiteral("List Types"));
    datListSettings->refresh();
    cboListType->clear();
    // A type is later found by its position in this list, so `List Index` has to count from 0 in
    // the order of `Description`.
    db::Recordset types = company.openRecordset(
        QStringLiteral("SELECT * FROM [List Types] ORDER BY [Description]"), db::RecordsetType::Snapshot);
    // A type without a description still gets an entry, an empty one: leaving it out would shift
    // the position of each type after it.
    for (; !types.eof(); types.moveNext())
        cboListType->addItem(types.value(u"Description").orIfNull(Value(QString())).toText());
}

void frmListSetupOptions::Form_Activate()
{
    // Going through the chooser's handler lets a list type code left in the window's tag take
    // effect on activation.
    runHandler([this] { cboListType_Click(); });
    raise();
}

void frmListSetupOptions::Form_Unload(bool&)
{
    // Closing stores what was changed of the type shown; a failure to store does not keep the window.
    try {
        datListSettings->UpdateRecord();
    } catch (const RuntimeError&) {
    }
}

// Empty when there is no current row or the code is Null, so callers need no test of their own.
QString frmListSetupOptions::currentCode() const
{
    return currentValue(u"Code").orIfNull(Value(QString())).toText();
}

// Gives Null when the table is not open or the cursor stands before the first or after the last
// row. `yesNo` and `numberOf` accept that, so the window shows "No" and 0 instead of failing.
Value frmListSetupOptions::currentValue(QStringView field) const
{
    const db::Recordset& row = datListSettings->recordset();
    if (!row.isOpen() || row.bof() || row.eof())
        return Value::null();
    return row.value(field);
}

// Writes controls that are not bound. Without a current row it does nothing.
void frmListSetupOptions::storeCurrent(std::initializer_list<std::pair<QStringView, Value>> fields)
{
    db::Recordset& row = datListSettings->recordset();
    if (!row.isOpen() || row.bof() || row.eof())
        return;
    // An edit already open on the row is carried on; a new one is begun only when there is none.
    if (row.editMode() == db::EditMode::None)
        row.edit();
    for (const auto& [field, value] : fields)
        row.setValue(field, value);
    // The same call that stores the bound controls, so no separate update of the row is made.
    datListSettings->UpdateRecord();
}

void frmListSetupOptions::cboListType_Click()
{
    ShowAutoHelp(QStringLiteral("cboListType"));
    // A tag holds the code of the type to show and takes precedence over the chooser's entry. It
    // is used once.
    if (!tag().isEmpty()) {
        const QString code = tag();
        // Quotes in the code are doubled so that they stay part of the text searched for: A'B is
        // sought as 'A''B'.
        datListSettings->findFirst(QStringLiteral("[Code] = '") +
                                   QString(code).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'');
        // Emptied before the chooser is moved, so that a click raised by that move goes by the
        // chooser's entry and does not enter this branch again. The code was copied first for the
        // same reason.
        setTag(QString());
        cboListType->setListIndex(numberOf(currentValue(u"List Index")));
    } else {
        // The chooser counts from 0: its third entry looks for the row whose `List Index` is 2.
        datListSettings->findFirst(QStringLiteral("[List Index] = ") +
                                   QString::number(cboListType->listIndex()));
    }
    // Taken after the search has moved the row, so that `grdListSerialNos_RowColChange` does not
    // take a later move between the cells of this row for a change of type.
    m_gridRow = grdListSerialNos->currentRow();
    ShowListTypeSettings();
}

// Fills the texts and unbound controls of the tab in front and of no other. It therefore has to
// run after a change of type as well as after a change of tab. Bound controls are left to the data
// control.
void frmListSetupOptions::ShowListTypeSettings()
{
    const QString description = cboListType->currentText();
    switch (VSIndexMain->currentTab()) {
    case OnRetrieval: {
        lblHeading(OnRetrieval)
            ->setText(QStringLiteral("When ") + description + QStringLiteral(" lists are retrieved:"));
        for (int index = 0; index < updateItemCostSetting; ++index)
            lblSettingDefault(index)->setText(yesNo(currentValue(settings[std::size_t(index)].defaultField)));
        const UnitChoices units = unitChoicesOf(currentCode());
        // The old choices go first, since the next type may offer others or none; with none the
        // box stays empty and nothing is stored.
        cboUnitType->clear();
        cboUnitType->addItems(units.choices);
        lblUnitTypeDefault->setText(units.shownDefault);
        if (units.choices.isEmpty())
            break;
        // A unit the type does not offer gives way to the first one, which the choice stores.
        const int stored = numberOf(currentValue(u"Qty Units"));
        // With two choices a stored 0 or 1 is kept; for a type with one choice a stored 1 becomes
        // 0.
        cboUnitType->setListIndex(stored >= 0 && stored < units.choices.size() ? stored : 0);
        break;
    }
    case OnPosting: {
        lblHeading(OnPosting)->setText(QStringLiteral("When ") + description +
                                       QStringLiteral(" lists are posted:"));
        lblSettingDefault(updateItemCostSetting)->setText(yesNo(currentValue(u"Update Item Cost Default")));
        const int valueSource = numberOf(currentValue(u"Value Source"));
        if (optPostActivity.contains(valueSource))
            optPostActivity(valueSource)->setValue(true);
        // The default is shown in the words of the option it stands for; a number that has no
        // option shows nothing.
        const int shipped = numberOf(currentValue(u"Value Source Default"));
        lblPostingActivity->setText(optPostActivity.contains(shipped) ? optPostActivity(shipped)->text()
                                                                      : QString());
        break;
    }
    case HeaderReference:
        lblHeading(HeaderReference)
            ->setText(QStringLiteral("For ") + description +
                      QStringLiteral(" lists, use the following format for header reference blocks:"));
        break;
    case HeaderPrinting:
        lblHeading(HeaderPrinting)
            ->setText(QStringLiteral("When ") + description +
                      QStringLiteral(" lists are printed invoice-style, print the following header info:"));
        break;
    // The serial number tab has no heading, and its grid lists the types together, so no text
    // depends on the one chosen.
    default:
        break;
    }
}

void frmListSetupOptions::ShowAutoHelp(const QString& strControlName)
{
    // The recordset belongs to the session, not to this window, and the search moves its cursor.
    db::Recordset& entrySettings = shell::session().rsEntrySettings;
    QString text;
    if (entrySettings.isOpen()) {
        // The key is compared by its beginning: '54.cboListType*' finds the first row whose
        // `Source` starts with "54.cboListType", whatever follows.
        entrySettings.findFirst(
            QStringLiteral("[Source] Like '%1.%2*'").arg(windowNumber).arg(strControlName));
        // A control without a help row shows no help, rather than the help of the row the cursor was on.
        if (!entrySettings.noMatch()) {
            // A custom message does not replace the standard one: it goes before it, with two
            // spaces between.
            const Value custom = entrySettings.value(u"Custom Message");
            if (!custom.isNull() && !custom.toText().isEmpty())
                text = custom.toText() + QStringLiteral("  ");
            text += entrySettings.value(u"Standard Message").orIfNull(Value(QString())).toText();
        }
    }
    // Also reached when the settings are not open or no row fits, which clears the help shown
    // before.
    lblAutoHelp->setText(text);
}

void frmListSetupOptions::cboUnitType_Click()
{
    const int index = cboUnitType->listIndex();
    // Worked out again from the current row, so index and code belong to the type being written.
    // The test below also turns away an index below 0.
    const UnitChoices units = unitChoicesOf(currentCode());
    if (index < 0 || index >= units.codes.size())
        return;
    // Both fields go in one call, so position and code stay a pair: "Stock" for "TS" stores 1 and
    // "I", "Sale" for "MP" stores 0 and "S".
    storeCurrent({{u"Qty Units", Value(qint16(index))}, {u"Added Item Type", Value(units.codes[index])}});
}

void frmListSetupOptions::optPostActivity_Click(int index)
{
    storeCurrent({{u"Value Source", Value(qint16(index))}});
}

void frmListSetupOptions::VSIndexMain_Click()
{
    // What was changed on the tab left is stored: the grid of the last tab moves between the types.
    datListSettings->UpdateRecord();
    const int tab = VSIndexMain->currentTab();
    // Keeps the index within `tabNames` before a name is taken from it.
    if (tab >= 0 && tab < int(std::size(tabNames)))
        ShowAutoHelp(QString::fromLatin1(tabNames[tab]));
    // The tab now in front may still hold the texts of another type, since a change of type fills
    // just the tab visible at that moment.
    ShowListTypeSettings();
}

void frmListSetupOptions::grdListSerialNos_RowColChange(int, int)
{
    // The bound settings follow the type the grid stands on, as they follow a move of the chooser.
    if (grdListSerialNos->currentRow() != m_gridRow) {
        // Noted before the controls are refreshed, so a further event for the same row finds
        // nothing to do.
        m_gridRow = grdListSerialNos->currentRow();
        datListSettings->UpdateControls();
    }
}

// A serial number is typed with digits and a point. The cell takes every character, and a number that
// holds any other ("1,5", "2 a") is refused in words and stays in the cell to be mended or given back with
// Esc: a character left out would make it another serial number.
void frmListSetupOptions::grdListSerialNos_BeforeColUpdate(int column, const Value&, bool& cancel)
{
    // The other column, the type's name, is locked.
    if (column != 1)
        return;
    const Value serial = grdListSerialNos->columnValue(1);
    // The check for digits applies to a value held as text; one that is already a number goes on
    // to the next test.
    if (serial.isText() && !ui::takesText(ui::FigureKind::Number, serial.toText())) {
        ui::refuseCellFigure(*grdListSerialNos, 1, ui::figureName(ui::FigureKind::Number), cancel);
        return;
    }
    // Text made up of spaces counts as blank, like Null and empty, and does not pass here.
    if (!serial.isNull() && !serial.isEmpty() && !serial.toText().trimmed().isEmpty())
        return;
    ui::msgBox(
        QStringLiteral("Serial Number not changed- the starting serial number cannot be blank.  Try again."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Record Change Error"));
    grdListSerialNos->setColumnValue(1, Value(qint32(100)));
    grdListSerialNos->setFocus();
}

void frmListSetupOptions::grdListSerialNos_LostFocus()
{
    // Brings the chooser to the type the grid was left on; until then it may still name the one
    // chosen before.
    cboListType->setListIndex(numberOf(currentValue(u"List Index")));
}

void frmListSetupOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(helpContextListTypes);
}

void frmListSetupOptions::cmdExit_Click()
{
    // A runtime error while unloading ends here without a message; an exception of another kind
    // passes on.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::posting
