// The purchasing options window's data side: loading the options row into the controls, storing every
// choice the moment it is made, the selection sets, the forecast period dates and Run.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "finders/OptionPickLists.h"
#include "finders/PickListSorts.h"
#include "finders/TypedCode.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ListBuildingOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "posting/core/FloatingPeriods.h"
#include "posting/core/NamedTimePeriod.h"
#include "purchasing/ForecastQuantities.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/PurchasingProcess.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::purchasing {

namespace {

// Moves choices between one options row and the window's controls, and starts the run that uses
// them. The row held in rsOptions is the shared state. LoadPurchasingOptions opens it and fills
// the controls, and the click and lost-focus handlers then write to it before they call the frame
// rules and caption methods, which read most of their inputs back from the row. A typed period
// passes through leavePeriodBox, periodCaption and storePeriodBound to ShowForecastPeriodDates.
// cmdExecute_Click first settles typed text, then passes the row's number to the run and acts on
// its outcome.
constexpr ui::HelpTopic tabHelpContexts[] = {51010, 51020, 51030, 51040, 51050};

// The help topic of a page, 0 to 4.
ui::HelpTopic tabHelpContext(int tab)
{
    // A number outside the table, such as -1, gets the topic of page 0 instead of reading past the
    // array.
    return tabHelpContexts[tab >= 0 && tab < 5 ? tab : 0];
}

// The field each option group stores, by its first and last index.
struct OptionGroup {
    // Both ends are inclusive, and the number stored in the field is the button's own index, not
    // its place in the group.
    int first;
    int last;
    const char16_t* field;
};
// N2 has two entries because button 109 is not adjacent to 100 to 102. The ranges do not overlap,
// so their order does not matter. Button 104, for example, falls in 103 to 105 and is stored as
// 104 in N5.
constexpr OptionGroup optionGroups[] = {
    {100, 102, u"N2"},  {109, 109, u"N2"},  {103, 105, u"N5"},  {106, 108, u"N6"},  {200, 202, u"N10"},
    {203, 205, u"N30"}, {300, 302, u"N18"}, {303, 305, u"N20"}, {306, 307, u"N17"}, {400, 402, u"N21"},
    {403, 405, u"N22"}, {406, 407, u"N24"}, {408, 409, u"N25"}, {410, 411, u"N26"},
};

// Gives null for an index in no range, and opt_Click then stores nothing. A new button therefore
// needs an entry here before its choice is kept.
const char16_t* optionField(int index)
{
    for (const OptionGroup& group : optionGroups)
        if (index >= group.first && index <= group.last)
            return group.field;
    return nullptr;
}

// The flag each check box stores (the "all" boxes and the method boxes store otherwise).
struct CheckField {
    int index;
    const char16_t* field;
};
// Index and field order do not run in parallel: box 105 goes to N9 and box 106 to N8.
constexpr CheckField checkFields[] = {{105, u"N9"},  {106, u"N8"},  {201, u"N15"}, {202, u"N16"},
                                      {203, u"N7"},  {204, u"N28"}, {205, u"N29"}, {309, u"N19"},
                                      {310, u"N27"}, {501, u"N31"}};

// Null means that the box has no flag field of its own. LoadPurchasingOptions uses the result for
// boxes 201 to 205 without testing it, so those five entries must stay in the table.
const char16_t* checkField(int index)
{
    for (const CheckField& check : checkFields)
        if (check.index == index)
            return check.field;
    return nullptr;
}

// The position in this array is the list order kept in N4. groupSet tests for 0 to 4 before
// indexing, so a change in length has to be made there too.
constexpr const char* listOrderSources[] = {"Lists", "Lists by ID", "Lists by Date", "Lists by Report Class",
                                            "Lists by Title"};

// One character of S3 for each of the check boxes 300 to 308.
constexpr int methodFlagsLength = 9;
// Not zero, yet the box must show cleared for it, so the load tests for this number beside the
// ordinary flag test.
constexpr int markLowestCostShownUnticked = 30;

// Applies leaves the switch for the last return, so a value outside the three names also comes out
// as Applicable.
finders::CaptionState captionState(CaptionShow show)
{
    switch (show) {
    case CaptionShow::DoesNotApply:
        return finders::CaptionState::Inapplicable;
    case CaptionShow::Live:
        return finders::CaptionState::Summary;
    case CaptionShow::Applies:
        break;
    }
    return finders::CaptionState::Applicable;
}

QString todayText(const char16_t* pattern)
{
    return vb::Format(Value(DateTime::today()), pattern);
}

// Used as a label's text and also as a stored bound in Notes. It begins with the same two
// characters as a dated caption, so periodStartsAfterItEnds can cut both alike.
const QString noDateCaption = QStringLiteral("= (No Date)");

} // namespace

// The number is read from the start of the window's tag. A tag with no leading number gives 0,
// which the load takes to mean that there is no row to prepare.
qint32 frmPurchasingOptions::optionsNumber() const
{
    return qint32(vb::Val(tag()));
}

qint32 frmPurchasingOptions::processNumber() const
{
    return qint32(vb::Val(lblSetupNum->text()));
}

// The order of the steps matters, because the rules read some controls as well as the row: box 105
// is set before the item type rules run, and button 200 and box 204 before the target list rules.
void frmPurchasingOptions::LoadPurchasingOptions()
{
    // Held to the end of the method. While it is active opt_Click and cbo_Click return at once, so
    // filling the controls does not write back to the row being read.
    const auto loading = m_loading.begin();
    lblProcessName->setText(lbl(6)->text());
    db::Database& company = shell::session().dbCompany;
    // Preparing comes before the row is opened, so that rsOptions reads the row as the preparation
    // left it.
    if (optionsNumber() > 0)
        PreparePurchasingOptions(company, optionsNumber(), processNumber(), lbl(6)->text());
    rsOptions = finders::SetupRow::open(company, QStringLiteral("Activity Report Setups"), optionsNumber());

    SelectOptionFromField(u"N2", 100);
    runFrameRules(QStringLiteral("Item Sources"));
    SelectOptionFromField(u"N5", 103);
    SelectOptionFromField(u"N6", 108);
    chk(106)->setChecked(rsOptions.isSet(u"N8"));
    chk(105)->setChecked(rsOptions.isSet(u"N9"));
    runFrameRules(QStringLiteral("Item Types Included"));
    ShowSelectionCaptions(101);

    SelectOptionFromField(u"N10", 200);
    // These boxes get their fields from the same table that chk_Click stores through, so loading
    // and storing cannot drift apart.
    for (int index : {204, 205, 201, 202, 203})
        chk(index)->setChecked(rsOptions.isSet(checkField(index)));
    SelectOptionFromField(u"N17", 306);
    // Emptied first, so that a second load does not double the entries. The position is set after
    // filling because it refers to those entries.
    cbo(200)->clear();
    cbo(200)->addItems([] {
        const auto& captions = lists::itemSortCaptions();
        return QStringList(captions.begin(), captions.end());
    }());
    cbo(200)->setListIndex(int(rsOptions.number(u"N14")));
    showNewListType();
    showNewListReportClass();
    ShowSelectionCaptions(200);
    SelectOptionFromField(u"N30", 203);
    txt(202)->setText(rsOptions.text(u"S4"));
    runFrameRules(QStringLiteral("Target Lists"));

    // The test is on the character's code, not on a digit: code 0 clears the box and any other
    // code ticks it. Character 1 belongs to box 300 and character 9 to box 308. Boxes beyond the
    // end of a short text are cleared.
    const QString flags = rsOptions.text(u"S3");
    for (int k = 1; k <= methodFlagsLength; ++k)
        chk(299 + k)->setChecked(k <= flags.size() && flags.at(k - 1).unicode() != 0);
    // D1 to D4 go to boxes 300 to 303, so D2 lands in 301. Str puts a space in front of a positive
    // number, which the trimming removes.
    for (int k = 1; k <= 4; ++k)
        txt(299 + k)->setText(vb::Str(rsOptions.number(QStringLiteral("D%1").arg(k))).trimmed());

    SelectOptionFromField(u"N18", 300);
    chk(309)->setChecked(rsOptions.isSet(u"N19"));
    chk(310)->setChecked(rsOptions.isSet(u"N27"));
    SelectOptionFromField(u"N20", 304);
    SelectOptionFromField(u"N21", 400);
    runFrameRules(QStringLiteral("Forecast Type"));
    SelectOptionFromField(u"N22", 403);
    ShowSelectionCaptions(400);
    // The three texts and the as-of buttons must be in place before the periods are rebuilt and
    // their dates shown. The rebuild reads button 410 and box 4, and ShowForecastPeriodDates
    // compares boxes 0 and 1 with S1 and S2 to tell new typing from stored text.
    txtDate(0)->setText(rsOptions.text(u"S1"));
    txtDate(1)->setText(rsOptions.text(u"S2"));
    txtDate(4)->setText(rsOptions.text(u"S5"));
    SelectOptionFromField(u"N24", 406);
    SelectOptionFromField(u"N25", 408);
    SelectOptionFromField(u"N26", 410);
    opt(410)->setText(QStringLiteral("Today (") + todayText(u"m/d/yy") + u')');
    rebuildFloatingPeriods();
    ShowForecastPeriodDates();
    // 30 is what an earlier version stored for the box; the process still marks for it.
    chk(501)->setChecked(rsOptions.number(u"N31") != markLowestCostShownUnticked && rsOptions.isSet(u"N31"));
    const int tab = VSIndexTab1->currentTab();
    ui::setHelpContextId(this, tabHelpContext(tab));
}

// The stored number is itself the index of the button to choose, so 104 in N5 selects button 104.
// Without a current row the default is used. A number that matches no button leaves the group as
// it was.
void frmPurchasingOptions::SelectOptionFromField(const char16_t* field, int defaultCode)
{
    const int stored = int(rsOptions.onRow() ? rsOptions.numberOr(field, defaultCode) : defaultCode);
    if (opt.contains(stored))
        opt(stored)->setValue(true);
}

// Turns a name such as chk(204) into the control: the text before the bracket picks the array, and
// the rest without its last character gives the index 204. An unknown array or an index the array
// lacks gives null.
QWidget* frmPurchasingOptions::controlNamed(const QString& name) const
{
    const qsizetype open = name.indexOf(u'(');
    const QString array = name.left(open);
    const int index = name.mid(open + 1).chopped(1).toInt();
    auto in = [index](const auto& controls) -> QWidget* {
        return controls.contains(index) ? controls(index) : nullptr;
    };
    if (array == u"fra")
        return in(fra);
    if (array == u"fraDate")
        return in(fraDate);
    if (array == u"opt")
        return in(opt);
    if (array == u"chk")
        return in(chk);
    if (array == u"cbo")
        return in(cbo);
    if (array == u"cmd")
        return in(cmd);
    if (array == u"txt")
        return in(txt);
    if (array == u"txtDate")
        return in(txtDate);
    if (array == u"lbl")
        return in(lbl);
    if (array == u"lblSelections")
        return in(lblSelections);
    if (array == u"lblSetup")
        return in(lblSetup);
    return nullptr;
}

// ApplyFrameRules decides and this method carries out: it returns a list of steps for the section,
// which are applied to the controls in the order given.
void frmPurchasingOptions::runFrameRules(const QString& section)
{
    // Five inputs come from the row and three from the controls. A handler must therefore store
    // its choice before it calls this method, or the rules work from the previous one.
    const FrameRuleInputs inputs{.itemSource = rsOptions.value(u"N2"),
                                 .itemCriterion = rsOptions.value(u"N3"),
                                 .listOrder = rsOptions.value(u"N4"),
                                 .target = rsOptions.value(u"N10"),
                                 .forecastSource = rsOptions.value(u"N21"),
                                 .newListChosen = opt(200)->value(),
                                 .allItems = chk(105)->isChecked(),
                                 .copyFirst = chk(204)->isChecked()};
    for (const FrameStep& step : ApplyFrameRules(section, inputs)) {
        // A step may name no control, as range sorts and selection captions need none. A
        // visibility step uses the pointer directly and so must name one that exists.
        QWidget* control = step.control.isEmpty() ? nullptr : controlNamed(step.control);
        Q_ASSERT(step.control.isEmpty() || control);
        switch (step.kind) {
        case FrameStep::Kind::Colour:
            finders::showCaptions({control}, captionState(step.show));
            break;
        case FrameStep::Kind::Visible:
            control->setVisible(step.visible);
            break;
        case FrameStep::Kind::Caption:
            // The text is set differently by widget type. The button case covers option buttons,
            // check boxes and push buttons, a group box takes a title, and another kind of widget
            // is left unchanged.
            if (auto* label = qobject_cast<QLabel*>(control))
                label->setText(step.text);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setText(step.text);
            else if (auto* box = qobject_cast<QGroupBox*>(control))
                box->setTitle(step.text);
            break;
        case FrameStep::Kind::SelectionCaption:
            ShowSelectionCaptions(step.group);
            break;
        case FrameStep::Kind::RangeSorts:
            // The old entries go first, and the position is set last because it counts within the
            // new ones.
            cbo(100)->clear();
            cbo(100)->addItems(step.entries);
            cbo(100)->setListIndex(step.position);
            break;
        }
    }
}

// Names the selection set behind a group and the source its selection window opens with. The
// process number in N1 goes into the set names. For group 100 the answer also depends on the item
// source chosen now, so it must be asked for afresh after that choice changes.
std::optional<frmPurchasingOptions::GroupSet> frmPurchasingOptions::groupSet(int group) const
{
    const qint32 process = qint32(rsOptions.number(u"N1"));
    switch (group) {
    case 100: {
        const int source = int(rsOptions.number(u"N2"));
        if (source == lists::SourceSelectedItems) {
            const auto range =
                lists::GetItemRangeSelection(int(rsOptions.number(u"N3")), lists::processSetSuffix(process));
            if (range)
                return GroupSet{range->setName, range->sourceCaption};
        } else if (source == lists::SourceSelectedLists) {
            // The number is checked before it indexes the captions. An order of 2, for example,
            // gives Lists by Date.
            const int order = int(rsOptions.number(u"N4"));
            if (order >= 0 && order < 5)
                return GroupSet{lists::sourceListsSetName(process, order),
                                QString::fromLatin1(listOrderSources[order])};
        }
        // Reached when the source is neither selected items nor selected lists, or when its
        // criterion or order names no set. Callers then leave the captions alone and open nothing.
        return std::nullopt;
    }
    case 101:
        return GroupSet{lists::reportClassSetName(process), QStringLiteral("Report Classes")};
    case 200:
        return GroupSet{lists::targetListsSetName(process), QStringLiteral("Lists")};
    case 400:
        return GroupSet{lists::forecastListsSetName(process), QStringLiteral("Lists")};
    default:
        return std::nullopt;
    }
}

// The count caption of each group.
static QLabel* countCaption(const ui::ControlArray<QLabel>& labels, int group)
{
    // The captions are numbered 0, 1, 2 and 4, so group 400 goes to 4 and not 3. Both callers ask
    // groupSet first, which lets through only these four groups.
    return labels(group == 100 ? 0 : group == 101 ? 1 : group == 200 ? 2 : 4);
}

// A group without a set keeps the box and count it already shows.
void frmPurchasingOptions::ShowSelectionCaptions(int group)
{
    if (const std::optional<GroupSet> set = groupSet(group))
        finders::showSelectionSet({shell::session().dbCompany, set->name}, chk(group),
                                  countCaption(lblSelections, group), finders::SummaryStyle::Counted);
}

// The box marks the set of the item source chosen now: the items' range, or the lists' set.
void frmPurchasingOptions::SetGroupMarkAll(int group)
{
    const std::optional<GroupSet> set = groupSet(group);
    if (!set)
        return;
    finders::SelectionSet selections(shell::session().dbCompany, set->name);
    finders::applyMarkAllBox(selections, chk(group), countCaption(lblSelections, group),
                             finders::SummaryStyle::Counted);
}

// N13 holds the Importance of the type, not its description, so the text has to be looked up. A
// zero is replaced by 2 in the row itself before the lookup, so even loading the window can change
// the row.
void frmPurchasingOptions::showNewListType()
{
    if (rsOptions.onRow() && rsOptions.number(u"N13") == 0)
        rsOptions.store(u"N13", Value(2.0));
    db::Recordset types = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [Description] FROM [List Types] WHERE [Importance] = ? ORDER BY [Importance]"),
        db::RecordsetType::Snapshot, {Value(rsOptions.number(u"N13"))});
    // Both a missing type and a Null description show as an empty box.
    txt(200)->setText(types.eof() ? QString() : types.value(0).orIfNull(Value(QString())).toText());
}

// M2 holds the description itself. The query only confirms that such a class exists: if it does
// not, the box shows Not Set while the row keeps its text.
void frmPurchasingOptions::showNewListReportClass()
{
    const QString stored = rsOptions.text(u"M2");
    db::Recordset classes = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [Description] FROM [Report Classes] WHERE [Description] = ?"),
        db::RecordsetType::Snapshot, {Value(stored)});
    txt(201)->setText(classes.eof() ? QStringLiteral("Not Set") : stored);
}

// Reads the as-of button and date from the controls, not from the row, so a handler calls it after
// the control holds its new value.
void frmPurchasingOptions::rebuildFloatingPeriods()
{
    posting::RebuildFloatingPeriods(shell::session().dbCompany, opt(410)->value(), txtDate(4)->text());
}

// Has three results: a dated caption, the no-date caption for an empty box, and no value for text
// that names neither a date nor a period. A date is also rewritten in the box in normal form, so
// callers that read the box afterwards get the rewritten text.
std::optional<QString> frmPurchasingOptions::periodCaption(int index)
{
    ui::TextBox& box = *txtDate(index);
    Value text(box.text());
    if (vb::IsDate(text)) {
        box.setText(NormalizeDateText(text));
        return QStringLiteral("= ") + box.text();
    }
    if (box.text().trimmed().isEmpty())
        return noDateCaption;
    // A period is read as of the window's own as-of choice, whatever another window left in the
    // floating rows meanwhile: the dates shown are the ones the run counts.
    const std::optional<posting::TimePeriodDates> period =
        posting::RebuildFloatingPeriodsAndFind(shell::session().dbCompany, opt(410)->value(),
                                               txtDate(4)->text(), {box.text()})
            .dates.front();
    if (!period)
        return std::nullopt;
    // The start box takes the period's beginning and the end box its ending. A period open on that
    // side has Null there and shows no date.
    const Value& date = index == 0 ? period->beginning : period->ending;
    return date.isNull() ? noDateCaption : QStringLiteral("= ") + vb::dateText(date.toDate());
}

// Compares the dates as shown in the two captions, and only while buttons 407 and 409 are both
// chosen. Cutting two characters turns = 1/5/2024 into 1/5/2024. The no-date caption leaves text
// that is not a date, so an open bound is never reported.
std::optional<QString> frmPurchasingOptions::periodStartsAfterItEnds() const
{
    if (!opt(407)->value() || !opt(409)->value())
        return std::nullopt;
    const std::optional<DateTime> start = vb::parseDate(QStringView(lblSetup(11)->text()).mid(2));
    const std::optional<DateTime> end = vb::parseDate(QStringView(lblSetup(12)->text()).mid(2));
    if (!start || !end)
        return std::nullopt;
    return PeriodStartsAfterItEnds(*start, rsOptions.text(u"S1"), *end, rsOptions.text(u"S2"));
}

// Gives the index of the date box opposite the one moved last: after a change to the start (0) it
// is the end (1), and otherwise the start.
int frmPurchasingOptions::boundToMend() const
{
    return m_boundMovedLast == 0 ? 1 : 0;
}

// Works out both captions together, shows them in labels 11 and 12 and keeps them in Notes, where
// the next call finds them as the earlier bounds.
void frmPurchasingOptions::ShowForecastPeriodDates()
{
    // The bounds as stored: a box whose typing names nothing keeps the bound it had; the text stored
    // itself, naming nothing (a period since deleted), gives no date.
    const QString notes = rsOptions.onRow() ? rsOptions.text(u"Notes") : QString();
    // Notes holds the two captions with a comma between them, as in = 1/1/2024,= 1/31/2024.
    // Without a comma both bounds count as having no date.
    const qsizetype comma = notes.indexOf(u',');
    const QString stored[] = {comma < 0 ? noDateCaption : notes.left(comma),
                              comma < 0 ? noDateCaption : notes.mid(comma + 1)};
    QStringList captions;
    for (const int index : {0, 1}) {
        // Tells text typed since the last store from text already stored. When neither names
        // anything, the first keeps the earlier caption and the second falls back to no date.
        const bool typed = txtDate(index)->text() != rsOptions.text(index == 0 ? u"S1" : u"S2");
        const QString caption = periodCaption(index).value_or(typed ? stored[index] : noDateCaption);
        lblSetup(11 + index)->setText(caption);
        captions << caption;
    }
    if (rsOptions.onRow())
        rsOptions.store(u"Notes", Value(captions.join(u',')));
}

// Tests the text before anything is stored, so a refusal leaves the row and the captions
// untouched. periodCaption has already put a date into normal form, so the comparison with S1 or
// S2 below is made on that form.
finders::OptionBoxLeft frmPurchasingOptions::leavePeriodBox(int index)
{
    ui::TextBox& box = *txtDate(index);
    const std::optional<QString> caption = periodCaption(index);
    if (!caption) {
        finders::refuseTypedText(
            QStringLiteral("Unknown Date or Period"),
            QStringLiteral(
                "No time period is named '%1', and it is not a date.  Type a date such as %2 or the "
                "name of a time period, or choose one in the pick list.  The forecast period's %3 "
                "stays as it was.")
                .arg(box.text().trimmed(), todayText(u"m/d/yyyy"),
                     index == 0 ? QStringLiteral("start") : QStringLiteral("end")));
        return finders::OptionBoxLeft::Refused;
    }
    // Unchanged, the bound is not moved.
    if (box.text() != rsOptions.text(index == 0 ? u"S1" : u"S2"))
        storePeriodBound(index, box.text());
    else
        ShowForecastPeriodDates();
    return finders::OptionBoxLeft::Kept;
}

// The box must already hold the text. It is stored before the captions are worked out, since they
// compare box and row, and the index is remembered for boundToMend.
void frmPurchasingOptions::storePeriodBound(int index, const QString& text)
{
    rsOptions.store(index == 0 ? u"S1" : u"S2", Value(text));
    m_boundMovedLast = index;
    ShowForecastPeriodDates();
}

// Writes to the general setup row of the process in N1, not to rsOptions. Field names repeat
// between the two rows: N11 and M1 written here are not the N11 and M1 of the options row.
void frmPurchasingOptions::storeProcessRow(const char16_t* field, const Value& value)
{
    finders::SetupRow process =
        finders::SetupRow::generalSetup(shell::session().dbCompany, qint32(rsOptions.number(u"N1")));
    process.store(field, value);
}

void frmPurchasingOptions::opt_Click(int index)
{
    if (m_loading.active())
        return;
    // Stored before the branches below, because the frame rules read N2, N10 and N21 from the row.
    // Groups without a branch are finished after this step.
    if (const char16_t* field = optionField(index))
        rsOptions.store(field, Value(double(index)));
    // Buttons 203 to 205 also put a number in the process row, respectively 6, 5 and 7, besides
    // their own index in N30.
    if (index <= 102 || index == 109)
        runFrameRules(QStringLiteral("Item Sources"));
    else if (index >= 200 && index <= 202)
        runFrameRules(QStringLiteral("Target Lists"));
    else if (index >= 400 && index <= 402)
        runFrameRules(QStringLiteral("Forecast Type"));
    else if (index >= 203 && index <= 205)
        storeProcessRow(u"N11", Value(double(index == 203 ? 6 : index == 204 ? 5 : 7)));
    else if (index == 410 || index == 411) {
        // An open period list was built for the as-of choice just replaced, so it is closed before
        // the periods are rebuilt.
        HidePickList();
        rebuildFloatingPeriods();
        ShowForecastPeriodDates();
    }
}

void frmPurchasingOptions::chk_Click(int index)
{
    const bool ticked = chk(index)->isChecked();
    // These boxes act on a selection set and have no field in the row, so the method ends here for
    // them.
    if (index == 100 || index == 101 || index == 200 || index == 400) {
        SetGroupMarkAll(index);
        if (index == 200)
            runFrameRules(QStringLiteral("Target Lists"));
        return;
    }
    if (index >= 300 && index <= 308) {
        QString flags = rsOptions.text(u"S3");
        // A text shorter than nine characters is replaced by the defaults as a whole before the
        // one box is changed, so that the position exists. Box 304 changes position 4.
        if (flags.size() < methodFlagsLength)
            flags = defaultMethodFlags();
        // Stores the character codes 1 and 0, not the digits, which is what the load tests for.
        flags[index - 300] = QChar(ticked ? 1 : 0);
        rsOptions.store(u"S3", Value(flags));
        return;
    }
    // A ticked box is stored as -1, the Visual Basic value for True.
    if (const char16_t* field = checkField(index))
        rsOptions.store(field, Value(ticked ? -1.0 : 0.0));
    if (index == 105)
        runFrameRules(QStringLiteral("Item Types Included"));
    else if (index == 204)
        runFrameRules(QStringLiteral("Target Lists"));
}

void frmPurchasingOptions::cbo_Click(int index)
{
    if (m_loading.active())
        return;
    if (index == 200) {
        rsOptions.store(u"N14", Value(double(cbo(200)->listIndex())));
        return;
    }
    // Box 100 serves two purposes: it holds item criteria, kept in N3, or list orders, kept in N4,
    // depending on the source. For another source nothing is stored.
    const int source = int(rsOptions.number(u"N2"));
    if (source != lists::SourceSelectedItems && source != lists::SourceSelectedLists)
        return;
    rsOptions.store(source == lists::SourceSelectedItems ? u"N3" : u"N4",
                    Value(double(cbo(100)->listIndex())));
    // A new criterion or order means a different selection set, so the tick and the count have to
    // be read again.
    ShowSelectionCaptions(100);
}

// The button's index is the group number. A group with no set at present opens nothing.
void frmPurchasingOptions::cmd_Click(int index)
{
    if (const std::optional<GroupSet> set = groupSet(index))
        finders::openSelectionWindow(set->name, set->source);
}

void frmPurchasingOptions::txt_LostFocus(int index)
{
    if (index == 200 || index == 201) {
        txtPickList_LostFocus(index);
    } else if (index == 202) {
        // A valid date goes to both the options row and the process row. Other text is never
        // stored, and it brings a warning only while button 205 is chosen.
        Value date(txt(202)->text());
        if (vb::IsDate(date)) {
            txt(202)->setText(NormalizeDateText(date));
            rsOptions.store(u"S4", Value(txt(202)->text()));
            storeProcessRow(u"M1", Value(txt(202)->text()));
        } else if (opt(205)->value()) {
            ui::msgBox(QStringLiteral("The list date is invalid.  Use this format:  MM/DD/YYYY"),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invalid Date Warning"));
            // The page comes to the front before the box is given the focus. Choosing 203 takes
            // the choice away from 205, so leaving the box again with the same text brings no
            // second warning.
            VSIndexTab1->setCurrentTab(1);
            opt(203)->setValue(true);
            txt(202)->setFocus();
        }
    } else if (index >= 300 && index <= 303) {
        // Zero, an empty box or text with no leading number becomes 100. Box 301 is stored in D2.
        if (vb::Val(txt(index)->text()) == 0)
            txt(index)->setText(QStringLiteral("100"));
        rsOptions.store(QStringLiteral("D%1").arg(index - 299), Value(vb::Val(txt(index)->text())));
    }
}

void frmPurchasingOptions::txtDate_LostFocus(int index)
{
    // The period boxes take their text or refuse it as their pick list decides when they are left.
    if (index == 0 || index == 1) {
        m_optionBoxes->left(*txtDate(index));
        return;
    }
    if (index == 4) {
        Value date(txtDate(4)->text());
        if (vb::IsDate(date)) {
            // The box is rewritten before the rebuild, which takes the as-of date from it.
            txtDate(4)->setText(NormalizeDateText(date));
            rebuildFloatingPeriods();
            ShowForecastPeriodDates();
        } else {
            ui::beep();
            ui::msgBox(QStringLiteral("Invalid date- enter a date like '") + todayText(u"m/d/yyyy") +
                           QStringLiteral("'."),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invalid Date Warning"));
            // Today's date replaces the refused text, so the store at the end of the method
            // receives a date.
            txtDate(4)->setText(todayText(u"m/d/yyyy"));
            txtDate(4)->setFocus();
        }
    }
    // The field number is one more than the box's index, so box 4 goes to S5.
    rsOptions.store(QStringLiteral("S%1").arg(index + 1), Value(txtDate(index)->text()));
}

void frmPurchasingOptions::VSIndexTab1_Click()
{
    // The pick list belongs to a field on the page being left.
    HidePickList();
    const int tab = VSIndexTab1->currentTab();
    ui::setHelpContextId(this, tabHelpContext(tab));
    if (tab == 1)
        runFrameRules(QStringLiteral("Target Lists"));
}

// The list window's own box is preferred. If that window is not open or has no such box, the
// number kept in this window's label is used.
QString frmPurchasingOptions::currentCombo() const
{
    const qint16 position = shell::FindOpenWindow(Value(QStringLiteral("List Processing Window")));
    if (position >= 0)
        if (ui::Form* window = shell::windowAt(position))
            if (auto* combo = window->findChild<ui::TextBox*>(QStringLiteral("txtCombo")))
                return combo->text();
    return lblCurrentID->text();
}

// The reverse of the stores in the lost-focus handlers, and to be kept in step with them: S5 gives
// date box 4, S4 gives text box 202 and D3 gives text box 302. An empty or other name gives null.
ui::TextBox* frmPurchasingOptions::boxStoring(const QString& field)
{
    if (field == u"S1" || field == u"S2" || field == u"S5")
        return txtDate(field.mid(1).toInt() - 1);
    if (field == u"S4")
        return txt(202);
    if (field.size() == 2 && field.front() == u'D' && field.back() >= u'1' && field.back() <= u'4')
        return txt(299 + field.back().digitValue());
    return nullptr;
}

void frmPurchasingOptions::putUserIn(ui::TextBox& box)
{
    // The page is found by asking which one contains the box, so moving a box to another page
    // needs no change here. Selecting the text lets the next typing replace it.
    for (int page = 0; page < VSIndexTab1->count(); ++page)
        if (VSIndexTab1->widget(page)->isAncestorOf(&box))
            VSIndexTab1->setCurrentTab(page);
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

void frmPurchasingOptions::makeCurrent(const QString& combo)
{
    lblCurrentID->setText(combo);
    const qint16 position = shell::FindOpenWindow(Value(QStringLiteral("List Processing Window")));
    // The window is looked up only for a position of 0 or more. When it is not open, only the
    // label here changes.
    if (ui::Form* window = position >= 0 ? shell::windowAt(position) : nullptr)
        shell::setCarrier(*window, QStringLiteral("lblSelectCombo"), combo);
}

void frmPurchasingOptions::cmdExecute_Click()
{
    // A type, class or period typed and not yet taken is taken, or refused with nothing made.
    if (!m_optionBoxes->settle())
        return;
    // A named object, so that it lasts until the method returns, through the run and the messages
    // after it.
    const shell::CompanyJob job(QStringLiteral("making purchase lists in"));
    ui::WindowProgress progress;
    QString combo = currentCombo();
    const PurchasingRunResult run =
        RunPurchasingProcess(shell::session().dbCompany, optionsNumber(), combo, progress);
    progress.end();
    showPeriodsAsTheyStand();
    // A run refused for a box's text puts the user in that box, as the box's own refusal does: what is
    // typed next mends it, and nothing presses Run again. A period left starting after it ends is mended
    // in the bound not moved yet.
    if (run.outcome == ProcessOutcome::Failed) {
        // Null when the refused field belongs to no box here, and the focus then stays where it
        // is.
        ui::TextBox* box = boxStoring(run.refusedField);
        // If the start was moved last and now lies after the end, the user is sent to the end box
        // instead.
        if (box == txtDate(0) && periodStartsAfterItEnds())
            box = txtDate(boundToMend());
        if (box)
            putUserIn(*box);
        return;
    }
    // An outcome that is neither Failed nor Done ends here with no message and no change of
    // current list.
    if (run.outcome != ProcessOutcome::Done)
        return;
    // The user is told what the run made, as on the list window's Process Setups tab, so that nobody
    // runs it again for the same need; the list worked on last becomes the current list, here and in
    // the list window when the user goes back to it.
    TellOrdersMade(run, combo);
    // A run that created and updated no list leaves the current list as it was.
    if (run.listsCreated + run.listsUpdated > 0)
        makeCurrent(combo);
}

void frmPurchasingOptions::cmdHelp_Click()
{
    const int tab = VSIndexTab1->currentTab();
    shell::ShowHelpContext(tabHelpContext(tab));
}

void frmPurchasingOptions::cmdExit_Click()
{
    Unload();
}

} // namespace vesk::purchasing
