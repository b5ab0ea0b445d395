// The options tab of the program setup window: the active company's display settings, each stored in
// its row of `User's Companies` the moment it is chosen; the number formats and the weight unit take
// effect for the whole program at once.
#include <array>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "companies/frmSetup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

// A list of the tab: its label, the field that keeps the chosen position, and its entries.
struct FormatList {
    const char* label;
    const char16_t* field;
    // The order is part of the stored data: the row keeps an entry's position, counted from 0, and
    // not its text. Inserting or moving an entry would change the meaning of settings already
    // stored.
    std::initializer_list<const char*> entries;
};

// A list's place in this array is also the index of its combo box in `cboNumberFormat`. The first
// four go into the decimals frame and the rest into the lines frame, a split that buildOptionsTab
// makes at index 4.
const std::array<FormatList, 6> formatLists{{
    {"Quantities:", u"Quantity Decimal Places", {"#.#", "#.## (normal)", "#.###", "#.####"}},
    {"Percentages:", u"Percentage Decimal Places", {"#%", "#.#%", "#.##% (normal)"}},
    {"Normal precision financial amounts:",
     u"Normal $ Decimal Places",
     {"$#", "$#.## (normal)", "$#.###", "$#.####"}},
    {"High precision financial amounts:",
     u"HP $ Decimal Places",
     {"$#", "$#.##", "$#.###", "$#.#### (normal)"}},
    {"10 cpi font:",
     u"Lines Per Page - 10 CPI",
     {"51", "52", "53", "54", "55 (normal)", "56", "57", "58", "59"}},
    {"12 cpi font:",
     u"Lines Per Page - 12 CPI",
     {"61", "62", "63", "64", "65 (normal)", "66", "67", "68", "69"}},
}};

// An option frame of the tab: its caption, the field that keeps the chosen index, and its options.
struct OptionFrame {
    const char* caption;
    const char16_t* field;
    std::initializer_list<const char*> options;
};

// The stored value is the option's index, so 0 stands for ounces and 1 for milligrams. The same
// index goes into the session's formats when an option is clicked.
const OptionFrame lowestCommonUnits{
    "Lowest Common Units", u"Lowest Common Units", {"English (ounces) (normal)", "Metric (mg)"}};
const OptionFrame costMethod{"Cost Method Displayed",
                             u"Cost Method",
                             {"Last cost paid (normal)", "Periodic weighted average",
                              "Perpetual weighted average", "Average purchase"}};
const OptionFrame priceMethod{
    "Price Method Displayed",
    u"Price Method",
    {"Current selling price (normal)", "Last selling price", "Average selling price"}};

QGroupBox* optionFrame(QWidget* page, const OptionFrame& frame, ui::ControlArray<ui::OptionButton>& options)
{
    auto* box = new QGroupBox(QString::fromUtf8(frame.caption), page);
    auto* layout = new QVBoxLayout(box);
    int index = 0;
    // Indexes are given out in the order of the captions, so that an option's index in the control
    // array equals the value stored for it.
    for (const char* caption : frame.options)
        layout->addWidget(options.add(index++, new ui::OptionButton(QString::fromUtf8(caption), box)));
    return box;
}

// A stored position, when it names an entry of a list or an option of a frame.
std::optional<int> storedPosition(const Value& stored, int count)
{
    // Null, empty and non-numeric values are turned away before the conversion to a number.
    if (stored.isNull() || stored.isEmpty() || !stored.isNumber())
        return std::nullopt;
    const double position = stored.toDouble();
    // With four entries, 3 is accepted while 4 and -1 are not. A fraction that passes is cut off,
    // so 2.5 gives position 2.
    if (position < 0 || position >= count)
        return std::nullopt;
    return int(position);
}

} // namespace

// Creates the combo boxes and options from the tables above, so a new list entry needs no change
// here. It fills the control arrays that connectOptionHandlers and LoadProgramOptions go through
// later, and must run before either.
QWidget* frmSetup::buildOptionsTab()
{
    auto* page = ui::named<QWidget>(VSIndex, u"fraProgramOptions");
    auto* decimals =
        ui::named<QGroupBox>(page, u"fraDecimalPlaces", QStringLiteral("Decimal Places Displayed"));
    auto* lines = ui::named<QGroupBox>(page, u"fraLinesPerPage", QStringLiteral("Lines per Page"));
    auto* decimalsLayout = new QGridLayout(decimals);
    auto* linesLayout = new QGridLayout(lines);
    for (int index = 0; index < int(formatLists.size()); ++index) {
        const FormatList& list = formatLists[std::size_t(index)];
        QGroupBox* frame = index < 4 ? decimals : lines;
        QGridLayout* grid = index < 4 ? decimalsLayout : linesLayout;
        ui::ComboBox* combo = cboNumberFormat.add(index, new ui::ComboBox(frame));
        for (const char* entry : list.entries)
            combo->addItem(QString::fromUtf8(entry));
        auto* label = new QLabel(QString::fromUtf8(list.label), frame);
        label->setBuddy(combo);
        // Each frame counts its rows from 0, so list 4, the 10 cpi font, lands in row 0 of the
        // lines frame.
        const int row = index < 4 ? index : index - 4;
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
    }

    auto* layout = new QGridLayout(page);
    layout->addWidget(
        buildActivePanel(1, QStringLiteral("Settings on this Screen are for the Active Company:"), page), 0,
        0, 1, 2);
    layout->addWidget(decimals, 1, 0);
    layout->addWidget(lines, 2, 0);
    layout->addWidget(optionFrame(page, lowestCommonUnits, optLowestCommonUnits), 1, 1);
    auto* methods = new QVBoxLayout;
    methods->addWidget(optionFrame(page, costMethod, optCostMethodDisplayed));
    methods->addWidget(optionFrame(page, priceMethod, optPriceMethodDisplayed));
    // The two method frames share a cell that spans rows 2 and 3. Row 3 takes the spare height, so
    // the frames at the left are not stretched.
    layout->addLayout(methods, 2, 1, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

void frmSetup::connectOptionHandlers()
{
    // The index is captured by value because the lambda runs long after this loop has ended. It
    // tells the one shared handler which list was used.
    cboNumberFormat.forEach([this](int index, ui::ComboBox* combo) {
        ui::on(this, combo, &ui::ComboBox::clicked, [this, index] { cboNumberFormat_Click(index); });
    });
    optLowestCommonUnits.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked,
               [this, index] { optLowestCommonUnits_Click(index); });
    });
    optCostMethodDisplayed.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked,
               [this, index] { optCostMethodDisplayed_Click(index); });
    });
    optPriceMethodDisplayed.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked,
               [this, index] { optPriceMethodDisplayed_Click(index); });
    });
}

// Choosing the stored positions runs the handlers as the user's choice does: the row keeps its values
// and the active company's formats are applied again. A position that names no entry chooses none.
void frmSetup::LoadProgramOptions()
{
    // The companies tab may have left another company shown. Since storeSetting writes to the
    // current row, the record must stand on the active company before any control is set.
    FindActiveCompany();
    showActiveCompanyName(shownField(u"Company Name").orIfNull(Value(QString())).toText());
    for (int index = 0; index < int(formatLists.size()); ++index) {
        ui::ComboBox* combo = cboNumberFormat(index);
        const std::optional<int> position =
            storedPosition(shownField(formatLists[std::size_t(index)].field), combo->count());
        // Position -1 clears the choice, and cboNumberFormat_Click returns on a negative position,
        // so a stored value that fits no entry is not overwritten by loading it.
        combo->setListIndex(position.value_or(-1));
    }
    const auto choose = [this](const OptionFrame& frame, ui::ControlArray<ui::OptionButton>& options) {
        // The index is read before any button changes, because setting an option can run a handler
        // that writes this very field. All options are then cleared, so that a value out of range
        // leaves none chosen.
        const std::optional<int> index = storedPosition(shownField(frame.field), options.count());
        for (int option = 0; option < options.count(); ++option)
            options(option)->setValue(false);
        if (index)
            options(*index)->setValue(true);
    };
    choose(lowestCommonUnits, optLowestCommonUnits);
    choose(costMethod, optCostMethodDisplayed);
    choose(priceMethod, optPriceMethodDisplayed);
}

void frmSetup::storeSetting(const QString& field, int position)
{
    db::Recordset& rows = datUsersCompanies->recordset();
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return;
    // The row has to be in edit mode before a field is set, and storeRecord then writes it.
    // Without a current row the method returns earlier and the choice is not stored.
    rows.edit();
    rows.setValue(field, Value(qint16(position)));
    datUsersCompanies->storeRecord();
}

void frmSetup::cboNumberFormat_Click(int index)
{
    const int position = cboNumberFormat(index)->listIndex();
    if (position < 0)
        return;
    // Stored first, because applyNumberFormats takes its values from the row and not from the
    // combo boxes. Choosing "#.###" for quantities stores 2, and that 2 is read back at once.
    storeSetting(QString::fromUtf16(formatLists[std::size_t(index)].field), position);
    applyNumberFormats();
}

void frmSetup::applyNumberFormats()
{
    shell::Session& s = shell::session();
    const auto position = [this](QStringView field) {
        // A setting that was never stored counts as position 0, the first entry of its list.
        return shownField(field).orIfNull(Value(qint16(0))).toInteger();
    };
    // The decimal places and lines per page come from the shown row, but the weight unit is passed
    // on as the session already holds it, so changing a number format leaves the unit alone.
    shell::SetNumberFormats(s.formats, position(u"Quantity Decimal Places"),
                            position(u"Percentage Decimal Places"), position(u"Normal $ Decimal Places"),
                            position(u"Lines Per Page - 10 CPI"), position(u"Lines Per Page - 12 CPI"),
                            Value(s.formats.intLowestCommonUnits));
}

void frmSetup::optLowestCommonUnits_Click(int index)
{
    storeSetting(QString::fromUtf16(lowestCommonUnits.field), index);
    // The session is updated directly, without applyNumberFormats. The next call of that method
    // picks the new unit up from here.
    shell::session().formats.intLowestCommonUnits = qint16(index);
}

void frmSetup::optCostMethodDisplayed_Click(int index)
{
    // The choice goes into the row only; unlike the weight unit, it changes nothing in the session
    // here. Index 1, for example, stores the periodic weighted average.
    storeSetting(QString::fromUtf16(costMethod.field), index);
}

void frmSetup::optPriceMethodDisplayed_Click(int index)
{
    // Handled like the cost method: the index is written to the active company's row, with 0 for
    // the current selling price.
    storeSetting(QString::fromUtf16(priceMethod.field), index);
}

} // namespace vesk::companies
