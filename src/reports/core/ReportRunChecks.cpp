/*
 * Decides whether a report may run: it validates the dates of one or two sides, builds their SQL
 * date conditions, looks for empty selection sets and words the range for confirmation. The format
 * position alone settles, through sidesOfFormat, how many sides are checked. Each side goes
 * through its bounds, then their order, then its clause, so a date text is cut only from a label
 * that has already parsed. The cancel flag in DateRangeCheck covers both sides, and the ranges
 * kept there supply the confirmation text.
 */
#include "reports/core/ReportRunChecks.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/core/Services.h"
#include "reports/core/ActivitySetupRecord.h"
#include "reports/core/ColumnFormatCatalogue.h"

namespace vesk::reports {

namespace {

enum Box { Start, End };

struct SideTexts {
    const char* name;      // "report", "left-side", "right-side"
    const char* startWhat; // "the report", "the left side", "the right side"
};
constexpr SideTexts reportTexts{"report", "the report"};
constexpr SideTexts leftTexts{"left-side", "the left side"};
constexpr SideTexts rightTexts{"right-side", "the right side"};

// Drops the label's first character and the blanks around the rest, so "= 1/5/2012" is parsed as
// "1/5/2012". The result is empty when the rest is no date, as with "= (No Date)".
std::optional<DateTime> labelDate(const QString& label)
{
    return vb::parseDate(QStringView(label).mid(1).trimmed());
}

// A given bound whose label holds no date: OK leaves it open, Cancel stops.
bool checkBound(DateBound& bound, Box box, const SideTexts& side, int boxIndex,
                const std::function<void(int)>& openBound)
{
    // The label of an open bound is not looked at, so it may hold any text.
    if (bound.open || labelDate(bound.label))
        return true;
    ui::beep();
    const QString text =
        box == Start
            ? QStringLiteral("The %1 starting date is not valid.  Do you want %2 to start at the file "
                             "beginning?")
            : QStringLiteral("The %1 ending date is not valid.  Do you want %2 to finish at the file end?");
    const ui::Answer answer =
        ui::msgBox(text.arg(QString::fromLatin1(side.name), QString::fromLatin1(side.startWhat)),
                   ui::Buttons::OKCancel, ui::Icon::Question, QStringLiteral("Invalid Date Warning"));
    if (answer != ui::Answer::OK)
        return false;
    // This opens only the bound in the check's own array, which is what makes buildSide leave the
    // date out. The callback, which may be empty, lets the caller bring its window into line.
    bound.open = true;
    if (openBound)
        openBound(boxIndex);
    return true;
}

// Must run after checkBound has passed both bounds: the parsed labels are dereferenced without a
// test. Whole days are compared, so 1/5/2012 to 1/5/2012 is in order and covers that one day.
bool orderIsWrong(const DateBound& start, const DateBound& end, const SideTexts& side)
{
    if (start.open || end.open)
        return false;
    if (labelDate(start.label)->dayNumber() <= labelDate(end.label)->dayNumber())
        return false;
    ui::beep();
    ui::msgBox(
        QStringLiteral("The %1 end date is before the start date.  Correct the dates before running this "
                       "report.")
            .arg(QString::fromLatin1(side.name)),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invalid Date Order"));
    return true;
}

SideRange buildSide(const DateBound& start, const DateBound& end)
{
    SideRange range;
    if (!start.open)
        range.start = start.label.mid(2).trimmed();
    // The end of the day is added because posting times are compared too: with "1/31/2012" alone,
    // an entry posted at 10:00 that day would fall outside the range.
    if (!end.open)
        range.end = end.label.mid(2).trimmed() + QStringLiteral(" 23:59:59");
    // An open start reads from the first day there can be: the history is read in the order of its date
    // index, and a record without a date belongs to no range of days.
    range.clause = QStringLiteral("AND [Posting Date & Time] >= #") +
                   (range.start.isEmpty() ? QStringLiteral("1/1/100") : range.start) + u'#';
    // An open end adds no upper condition, so entries with later dates stay in.
    if (!range.end.isEmpty())
        range.clause += QStringLiteral(" AND [Posting Date & Time] <= #") + range.end + u'#';
    return range;
}

// One side: both bounds checked, their order, its clause. False when the user cancelled.
bool checkSide(RangeBounds& bounds, int first, const SideTexts& side, SideRange& range, bool& cancel,
               const std::function<void(int)>& openBound)
{
    // The end bound is not asked about once the start was cancelled. On a cancel the range keeps
    // its empty clause and texts.
    if (!checkBound(bounds[std::size_t(first)], Start, side, first, openBound) ||
        !checkBound(bounds[std::size_t(first + 1)], End, side, first + 1, openBound)) {
        cancel = true;
        return false;
    }
    // Wrong order cancels the run but does not return false. The clause is still built, and in a
    // comparative format the right side is still checked, so the user hears of both sides' date
    // faults in one go.
    if (orderIsWrong(bounds[std::size_t(first)], bounds[std::size_t(first + 1)], side))
        cancel = true;
    range = buildSide(bounds[std::size_t(first)], bounds[std::size_t(first + 1)]);
    return true;
}

// A snapshot that is at its end right after opening has no rows. A single mark-all row therefore
// counts as a selection.
bool setIsEmpty(db::Database& company, const QString& group)
{
    return company
        .openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                       db::RecordsetType::Snapshot, {Value(group)})
        .eof();
}

// The result is true every time, so a caller can show the message and record the failure in one
// assignment.
bool failSelection(const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, QString::fromUtf16(selectionErrorTitle));
    return true;
}

QString endText(const QString& end)
{
    // The end is kept with its time of day; the confirmation shows the date.
    const std::optional<DateTime> date = vb::parseDate(end);
    // "1/31/2012 23:59:59" comes out as the date alone; a text that does not parse is shown
    // unchanged.
    return date ? vb::dateText(date->datePart()) : end;
}

QString sideRangeText(const SideRange& range)
{
    const QString start = range.start.isEmpty() ? QStringLiteral("open start") : range.start;
    const QString end = range.end.isEmpty() ? QStringLiteral("open end") : endText(range.end);
    return start + QStringLiteral(" to ") + end;
}

} // namespace

// The upper limits are exclusive: with the comparative formats starting at 55, position 54 is
// Normal and 55 Comparative. A position of -1, or one past the offered formats, gives None.
ReportSides sidesOfFormat(int formatPosition)
{
    if (formatPosition >= 0 && formatPosition < firstComparativeFormat)
        return ReportSides::Normal;
    if (formatPosition >= firstComparativeFormat && formatPosition < offeredColumnFormatCount)
        return ReportSides::Comparative;
    return ReportSides::None;
}

// The bounds are taken by value, so the caller's array is unchanged and openBound is the way it
// learns which bounds were opened. Without a usable format the result is not cancelled and both
// clauses are empty.
DateRangeCheck CheckReportDateRanges(int formatPosition, RangeBounds bounds,
                                     const std::function<void(int box)>& openBound)
{
    DateRangeCheck check;
    switch (sidesOfFormat(formatPosition)) {
    case ReportSides::None:
        break;
    case ReportSides::Normal:
        checkSide(bounds, 0, reportTexts, check.left, check.cancel, openBound);
        break;
    case ReportSides::Comparative:
        // The right side uses boxes 2 and 3 and is skipped only when the user cancelled a bound on
        // the left.
        if (checkSide(bounds, 0, leftTexts, check.left, check.cancel, openBound))
            checkSide(bounds, 2, rightTexts, check.right, check.cancel, openBound);
        break;
    }
    return check;
}

bool CheckReportSelections(db::Database& company, const SelectionCheck& check)
{
    if (check.kind == u'H')
        return false;
    // The flag is only ever set to true below, so a later check that passes cannot hide an earlier
    // failure.
    bool failed = false;
    if (setIsEmpty(company, check.itemSetName))
        failed = failSelection(
            QStringLiteral("No items or item classes are selected!  Select at least one item or "
                           "item class in the 'Sort, Format, Select' section."));
    if (setIsEmpty(company, activitySetName(ActivitySet::ReportClasses, check.setupNumber)))
        failed = failSelection(
            QStringLiteral("No report classes are selected!  Select at least one report class in "
                           "the 'Report Classes Included' section."));
    if (!check.anyItemType)
        failed = failSelection(
            QStringLiteral("Neither unjoined, proxy or member item types are selected.  Select at "
                           "least one type in the 'Item Types Included' section."));
    switch (sidesOfFormat(check.formatPosition)) {
    case ReportSides::None:
        break;
    case ReportSides::Normal:
        if (setIsEmpty(company, activitySetName(ActivitySet::TypesNormal, check.setupNumber)))
            failed = failSelection(QStringLiteral("No activity types are selected!  The column type needs at "
                                                  "least one activity type selection in "
                                                  "the 'Activity Types Included' section."));
        break;
    case ReportSides::Comparative:
        // Each side is tested on its own, so two empty sets bring two messages, left before right.
        for (const auto& [set, side] :
             {std::pair{ActivitySet::TypesLeft, "left"}, {ActivitySet::TypesRight, "right"}})
            if (setIsEmpty(company, activitySetName(set, check.setupNumber)))
                failed = failSelection(
                    QStringLiteral(
                        "No activity types are selected for the %1 side of the report!  The column type "
                        "needs at least one activity type selection in the 'Activity Types Included' "
                        "section for the report's %1 side.")
                        .arg(QString::fromLatin1(side)));
        break;
    }
    return failed;
}

QString rangeConfirmationText(const DateRangeCheck& range, ReportSides sides)
{
    if (sides == ReportSides::Comparative)
        return QStringLiteral("left side ") + sideRangeText(range.left) + QStringLiteral("; right side ") +
               sideRangeText(range.right);
    return sideRangeText(range.left);
}

} // namespace vesk::reports
