// The Key Ratios Setup Window's finder: the key ratios for the name box and the report classes for the
// report class box, each in its remembered sort; the find box; what a pick does; and the report class
// typed into its box.

#include <array>

#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderEvents.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/SelectionWindow.h"
#include "finders/TablePickList.h"
#include "finders/TypedCode.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "reports/keyratios/frmKeyRatioSetup.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

// The two lists of the finder, by the box they serve.
struct FinderList {
    const char* context;
    const char* table;
    const char* settingSource;
    std::array<const char*, 2> sorts;
    std::array<const char*, 2> searchFields;
};
const std::array<FinderList, 2> finderLists{{
    {"txt(0)", "Key Ratios", "76.txt(0)", {"Name/Number", "Number/Name"}, {"[Name]", "[Number]"}},
    {"txt(1)",
     "Report Classes",
     "76.txt(1)",
     {"Description", "Category, Description"},
     {"[Description]", "[Category]"}},
}};
enum FinderBox { NameBox = 0, ReportClassBox = 1 };

// The list the finder shows now: the one whose box last had the focus; nothing when a box of another
// window had it last.
const FinderList* shownList()
{
    const QString& context = shell::session().strPickListContext;
    for (const FinderList& list : finderLists)
        if (context == QLatin1String(list.context))
            return &list;
    return nullptr;
}

bool isShown(FinderBox box)
{
    return shownList() == &finderLists[box];
}

} // namespace

void frmKeyRatioSetup::txt_GotFocus(int index)
{
    if (index == ReportClassBox)
        m_optionBoxes->entered(*txt(index));
    if (index != NameBox && index != ReportClassBox)
        return;
    const FinderList& list = finderLists[std::size_t(index)];
    shell::Session& s = shell::session();
    s.strPickListContext = QString::fromLatin1(list.context);
    finders::EnsureEntrySetting(QString::fromLatin1(list.settingSource));
    const int sort = int(s.rsEntrySettings.value(u"Pick List Sort").orIfNull(Value(0.0)).toDouble());
    ui::ComboBox& sorts = finder->cboPickListSort();
    sorts.clear();
    for (const char* name : list.sorts)
        sorts.addItem(QString::fromLatin1(name));
    // Choosing the sort builds the list.
    sorts.setListIndex(sort == 1 ? 1 : 0);
}

void frmKeyRatioSetup::cboPickListSort_Click()
{
    const FinderList* list = shownList();
    if (!list)
        return;
    QString criteria;
    if (list == &finderLists[NameBox]) {
        criteria = QString::number(currentNumber());
    } else {
        lngClassListKeyRatio = currentNumber();
        criteria = finders::QuoteSQLLike(txt(ReportClassBox)->text());
    }
    finders::SetTablePickList(*finder, finders::FinderWindow::KeyRatioSetup, QString::fromLatin1(list->table),
                              QString::fromLatin1(list->settingSource), criteria);
}

bool frmKeyRatioSetup::pickListOnRow()
{
    db::Recordset& rows = finder->datPickList().recordset();
    return rows.isOpen() && !rows.bof() && !rows.eof();
}

void frmKeyRatioSetup::grdPickList_DblClick()
{
    if (pickListOnRow()) {
        db::Recordset& row = finder->datPickList().recordset();
        if (isShown(NameBox)) {
            const Value number = row.value(u"Number");
            if (!datKeyRatios->findFirst(QStringLiteral("[Number] = ") + QString::number(number.toLong())))
                return;
            // A key ratio deleted since the list was read: the window stays where it is.
            if (datKeyRatios->recordset().noMatch())
                ui::beep();
        } else if (isShown(ReportClassBox)) {
            takeClassRow();
        }
    }
    m_pickListWide = false;
}

void frmKeyRatioSetup::txt_KeyUp(int index, int&, int)
{
    if (index != ReportClassBox || !isShown(ReportClassBox) || !pickListOnRow())
        return;
    const QString text = txt(ReportClassBox)->text();
    if (text.isEmpty())
        return;
    ui::DataControl& rows = finder->datPickList();
    const QByteArray before = rows.recordset().bookmark();
    rows.recordset().findFirst(QStringLiteral("[Description] Like ") + finders::QuoteSQLLike(text));
    if (rows.recordset().noMatch()) {
        ui::beep();
        rows.recordset().setBookmark(before);
    }
    rows.repositioned();
}

void frmKeyRatioSetup::takeClassRow()
{
    const db::Recordset& row = finder->datPickList().recordset();
    m_shownClassDescription = row.value(u"Description").orIfNull(Value(QString())).toText();
    txt(ReportClassBox)->setText(m_shownClassDescription);
    m_optionBoxes->chosen(*txt(ReportClassBox));
    txtReportClass->setText(row.value(u"Name").orIfNull(Value(QString())).toText());
}

// The report class box takes the class its text names when it is left (a class's name or description, or
// the beginning of one); a text that names none stays in the box, refused in words, and the key ratio keeps
// its class. A box the user did not change, or emptied, keeps the class shown; the class is taken only for
// the key ratio the list was built for. Left for its pick list, a text typed waits for a row clicked there.
void frmKeyRatioSetup::txt_LostFocus(int index)
{
    if (index == ReportClassBox)
        m_optionBoxes->left(*txt(index));
}

// A row clicked in the report class list is the class of the key ratio the list was built for.
void frmKeyRatioSetup::chooseClassRow()
{
    if (isShown(ReportClassBox) && pickListOnRow() && currentNumber() == lngClassListKeyRatio)
        takeClassRow();
}

finders::OptionBoxLeft frmKeyRatioSetup::leaveReportClassBox()
{
    if (!isShown(ReportClassBox) || !pickListOnRow())
        return finders::OptionBoxLeft::Kept;
    ui::TextBox& box = *txt(ReportClassBox);
    if (box.text() == m_shownClassDescription || currentNumber() != lngClassListKeyRatio)
        return finders::OptionBoxLeft::Kept;
    const QString typed = vb::Trim(box.text());
    if (typed.isEmpty()) {
        box.setText(m_shownClassDescription);
        return finders::OptionBoxLeft::Kept;
    }
    if (!finders::findTypedRow(finder->datPickList().recordset(),
                               {QStringLiteral("Description"), QStringLiteral("Name")}, typed,
                               txtReportClass->text())) {
        finders::refuseReportClassText(typed, QStringLiteral("key ratio's report class"));
        return finders::OptionBoxLeft::Refused;
    }
    finder->datPickList().repositioned();
    takeClassRow();
    return finders::OptionBoxLeft::Named;
}

QString frmKeyRatioSetup::pickListSearchField() const
{
    const FinderList* list = shownList();
    const int sort = finder->cboPickListSort().listIndex();
    if (!list || sort < 0 || sort > 1)
        return {};
    return QString::fromLatin1(list->searchFields[std::size_t(sort)]);
}

void frmKeyRatioSetup::txtPickListFind_GotFocus()
{
    finder->txtPickListFind().setSelection(0, 25);
}

void frmKeyRatioSetup::txtPickListFind_KeyDown(int& keyCode, int)
{
    finders::stepWithArrowKey(finder->datPickList(), keyCode);
}

void frmKeyRatioSetup::txtPickListFind_KeyUp(int& keyCode, int)
{
    finders::findBoxKeyUp(*finder, keyCode, pickListSearchField(), [this] { grdPickList_DblClick(); });
}

void frmKeyRatioSetup::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
}

} // namespace vesk::reports
