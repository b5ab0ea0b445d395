#include "posimport/SalesLists.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lists/core/NewListHeaders.h"
#include "lists/core/NewListLines.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/WordLists.h"
#include "posimport/PosImportMessages.h"
#include "posting/core/PostingRun.h"

namespace vesk::posimport {

namespace {

const QString salesListType = QStringLiteral("SS");
constexpr qint16 salesListImportance = 12;

bool isEmptyNumber(const Value& value)
{
    return value.isNull() || value.isEmpty();
}

double numberOrZero(const Value& value)
{
    return isEmptyNumber(value) ? 0.0 : value.toDouble();
}

QString listDateOf(const SalesRow& first, const PosImportOptions& options)
{
    if (options.overrideDates)
        return (options.overrideDate + u' ' + options.overrideTime).trimmed();
    return first.date;
}

// The rows of one list: from `begin` to the first row of another list.
std::size_t endOfList(const SalesRows& rows, std::size_t begin, bool ignoreDates)
{
    const SalesRow first = rows[begin];
    std::size_t end = begin + 1;
    while (end < rows.size() && sameSalesList(first, rows[end], ignoreDates))
        ++end;
    return end;
}

std::size_t endOfLink(const SalesRows& rows, std::size_t begin)
{
    const QString posType = rows[begin].posType;
    std::size_t end = begin + 1;
    while (end < rows.size() && rows[end].posType.compare(posType, Qt::CaseInsensitive) == 0)
        ++end;
    return end;
}

// The words that begin a list's refusal: "The sales list of 3/5/2012 for register 2 is refused: ".
QString listRefused(const QString& listDate, const SalesRow& row)
{
    const QString registerWords = row.posNumber.trimmed().isEmpty()
                                      ? QStringLiteral("no register")
                                      : QStringLiteral("register ") + row.posNumber.trimmed();
    return QStringLiteral("The sales list of %1 for %2 is refused: ").arg(listDate, registerWords);
}

// Where rows stand: "on line 2 of the file 'vkpos1.txt'", "on lines 1 and 2 of the file 'vkpos1.txt'
// and record 3 of the file 'vkpos1.dbf'", "from the file 'SALES.MAS'".
QString placeWords(const SaleFiles& saleFiles, const std::vector<const SalesRow*>& rows)
{
    struct File {
        QString name;
        const char* unit;
        QStringList numbers;
    };
    std::vector<File> files;
    for (const SalesRow* row : rows) {
        const SalePlace place = saleFiles.place(row->place);
        auto file = std::find_if(files.begin(), files.end(), [&](const File& f) {
            return f.name == place.file && (place.number == 0 || qstrcmp(f.unit, place.unit) == 0);
        });
        if (file == files.end()) {
            files.push_back(File{.name = place.file, .unit = place.unit, .numbers = {}});
            file = files.end() - 1;
        }
        if (place.number > 0)
            file->numbers << QString::number(place.number);
    }
    QStringList parts;
    bool numbered = false;
    for (const File& file : files) {
        const QString name = QStringLiteral("the file '%1'").arg(file.name);
        if (file.numbers.isEmpty()) {
            parts << name;
            continue;
        }
        numbered = true;
        const QString unit = QString::fromLatin1(file.unit).toLower();
        parts << QStringLiteral("%1%2 %3 of ")
                         .arg(unit, file.numbers.size() > 1 ? QStringLiteral("s") : QString(),
                              andList(file.numbers)) +
                     name;
    }
    return (numbered ? QStringLiteral("on ") : QStringLiteral("from ")) + andList(parts);
}

// The sale of a row: "the sale of record number 101 on line 2 of the file 'vkpos1.txt'" ("... from the
// file 'x'" for a row that sums several records).
QString saleWords(const SaleFiles& files, const SalesRow& row)
{
    return QStringLiteral("the sale of record number %1 ").arg(row.recordNumber) + placeWords(files, {&row});
}

// A list's total value is the sum of its lines' values, added in line order; it must stay within the
// currency range at every line, as the list's totals and postings add them. A sale that takes it beyond
// fails the link, naming the list (its date and register) and the sale with its place in its file.
Currency addToListTotal(const SaleFiles& files, Currency total, const SalesRow& row, const QString& listDate)
{
    const Currency value = Currency::fromDouble(numberOrZero(row.value));
    qint64 sum = 0;
    if (!qAddOverflow(total.raw(), value.raw(), &sum))
        return Currency::fromRaw(sum);
    throw RuntimeError(errors::Overflow,
                       listRefused(listDate, row) + QStringLiteral("with ") + saleWords(files, row) +
                           QStringLiteral(" its total value is %1, beyond what a sales list can hold")
                               .arg(vb::numberText(total.toDouble() + value.toDouble())));
}

// A list's posting that failed. An amount beyond the currency range names the list and the sales of the
// lines it came from, with their places in their files (the `lineCount`th line is numbered `lineCount`
// times 10000, the row `lineRows` holds for it): "The sales list of 3/5/2012 for no register is refused:
// the sale of record number 101 on line 1 of the file 'vkpos1.txt' (line 10000 of the list) cannot be
// posted: its quantity, 9E+14 of 'Burger' (item 151), comes to an amount beyond what Vesk can hold". A
// line posting makes of several (an item's lines taken together) is named by the sales it is made of:
// "the line posting makes of the sales of record number 103 on lines 1 and 2 of the file 'vkpos1.txt'
// (lines 10000 and 20000 of the list) cannot be posted: ...".
[[noreturn]] void refusePosting(const SaleFiles& files, const posting::ListPostingResult& posted,
                                const SalesRows& rows, const std::vector<std::size_t>& lineRows,
                                const QString& listDate, const SalesRow& first)
{
    if (posted.overflowLine <= 0)
        throw RuntimeError(posted.errorNumber, posted.failure);
    std::vector<SalesRow> sales;
    QStringList numbers;
    QStringList recordNumbers;
    for (const qint32 line : posted.overflowListLines) {
        const std::size_t at = std::size_t(line / 10000);
        if (line % 10000 != 0 || at == 0 || at > lineRows.size())
            throw RuntimeError(posted.errorNumber, listRefused(listDate, first) + posted.failure);
        sales.push_back(rows[lineRows[at - 1]]);
        numbers << QString::number(line);
        if (!recordNumbers.contains(sales.back().recordNumber))
            recordNumbers << sales.back().recordNumber;
    }
    if (sales.empty())
        throw RuntimeError(posted.errorNumber, listRefused(listDate, first) + posted.failure);
    std::vector<const SalesRow*> salesRows;
    for (const SalesRow& sale : sales)
        salesRows.push_back(&sale);
    const QString what =
        sales.size() == 1
            ? saleWords(files, sales.front()) + QStringLiteral(" (line %1 of the list)").arg(numbers.front())
            : QStringLiteral("the line posting makes of the sales of record number%1 %2 %3 (lines %4 of the "
                             "list)")
                  .arg(recordNumbers.size() > 1 ? QStringLiteral("s") : QString(), andList(recordNumbers),
                       placeWords(files, salesRows), andList(numbers));
    throw RuntimeError(posted.errorNumber, listRefused(listDate, sales.front()) + what +
                                               QStringLiteral(" cannot be posted: ") + posted.overflowReason);
}

enum class ListEnd { Made, Stopped };

// One list, whole: its header, its lines and, when asked, its posting, in a transaction of its own
// inside the link's, so that a posting the user stops takes its list back with it.
ListEnd makeOneList(SalesListRun& run, const SalesRows& rows, std::size_t begin, std::size_t end)
{
    db::Transaction transaction(run.company);
    const SalesRow first = rows[begin];
    const QString listDate = listDateOf(first, run.options);
    const lists::NewList list =
        lists::CreateListHeader(run.company, {.importance = salesListImportance,
                                              .typeCode = salesListType,
                                              .reportClassDescription = first.reportClassDescription,
                                              .date = Value(listDate),
                                              .idPrefix = first.posType});
    run.progress.setLines(QStringLiteral("Creating List #: ") + list.comboNumber, QString());
    qint64 lineCount = 0;
    Currency total;
    // The row of each line, in line order.
    std::vector<std::size_t> lineRows;
    for (std::size_t at = begin; at < end; ++at) {
        const SalesRow row = rows[at];
        if (!rowGetsLine(row, run.options, list.typeCode)) {
            if (!salesLineRefusal(row).isEmpty())
                run.matchedWithoutLine.push_back(row);
            else if (row.itemRecordNumber == 0 && !skippedAsZero(row, run.options))
                run.unlinkedWithoutLine.push_back(row);
            continue;
        }
        total = addToListTotal(run.files, total, row, listDate);
        AppendSalesLine(run, row, list, lineCount);
        lineRows.push_back(at);
        ++lineCount;
    }
    lists::StoreListTotals(run.company, list.listCounter);
    if (run.options.postLists) {
        const posting::ListPostingResult posted = posting::postList(run.company,
                                                                    {.mode = posting::PostingMode::Post,
                                                                     .varPostingDate = Value(listDate),
                                                                     .lngListCounter = list.listCounter,
                                                                     .strComboNumber = list.comboNumber},
                                                                    run.progress);
        if (posted.outcome == ProcessOutcome::Stopped)
            return ListEnd::Stopped;
        if (posted.outcome == ProcessOutcome::Failed)
            refusePosting(run.files, posted, rows, lineRows, listDate, first);
    }
    transaction.commit();
    return ListEnd::Made;
}

} // namespace

QString salesLineRefusal(const SalesRow& row)
{
    if (row.itemRecordNumber <= 0)
        return {};
    if (row.memberType == u"Proxy")
        return QStringLiteral("a proxy item");
    if (lists::itemFitsList(salesListType, row.memberType, row.newFileType))
        return {};
    if (row.memberType == u"Receiving-Only")
        return QStringLiteral("a receiving-only item");
    if (row.newFileType == 3 || row.newFileType == 4)
        return QStringLiteral("a batch");
    return QStringLiteral("an item not for sale");
}

namespace {

// Rows left out of the sales lists as the closing message tells them: their quantity and value summed,
// and the first five of their names (each once), with how many more there are.
struct RowsLeftOut {
    QString quantity;
    QString value;
    QString named;
};

RowsLeftOut rowsLeftOut(const std::vector<SalesRow>& rows, QString (*nameOf)(const SalesRow&))
{
    double quantity = 0;
    Currency value;
    QStringList names;
    for (const SalesRow& row : rows) {
        quantity += numberOrZero(row.quantity);
        value = value + Currency::fromDouble(numberOrZero(row.value));
        const QString name = nameOf(row);
        if (!names.contains(name))
            names.append(name);
    }
    constexpr qsizetype Named = 5;
    QString named = names.mid(0, Named).join(QStringLiteral(", "));
    if (names.size() > Named)
        named += QStringLiteral(" and %1 more").arg(names.size() - Named);
    return {vb::numberText(quantity), vb::Format(Value(value), u"$#,##0.00"), named};
}

} // namespace

QString withoutLineText(const std::vector<SalesRow>& rows)
{
    if (rows.empty())
        return {};
    const RowsLeftOut left = rowsLeftOut(rows, [](const SalesRow& row) { return row.itemName.trimmed(); });
    return QStringLiteral("%1 matched records (quantity %2, value %3) got no sales list line, as sales lists "
                          "take no batches, proxy, receiving-only or not-for-sale items: %4.  The POS import "
                          "record listing "
                          "names them.")
        .arg(rows.size())
        .arg(left.quantity, left.value, left.named);
}

QString unlinkedWithoutLineText(const std::vector<SalesRow>& rows)
{
    if (rows.empty())
        return {};
    const RowsLeftOut left = rowsLeftOut(rows, [](const SalesRow& row) {
        return (vb::Trim(row.recordType) + u' ' + vb::Trim(row.recordNumber)).trimmed();
    });
    return QStringLiteral("%1 linked to no item (quantity %2, value %3) got no sales list line, as 'Append "
                          "unlinked lines' is off: %4 %5.  The POS import record listing shows %6 as '(no "
                          "linked item)'.")
        .arg(countOf(qint64(rows.size()), QStringLiteral("record"), QStringLiteral("records")), left.quantity,
             left.value, rows.size() == 1 ? QStringLiteral("record") : QStringLiteral("records"), left.named,
             rows.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

bool skippedAsZero(const SalesRow& row, const PosImportOptions& options)
{
    if (!options.skipZeroSales)
        return false;
    if (isEmptyNumber(row.quantity) || isEmptyNumber(row.value))
        return true;
    return row.quantity.toDouble() == 0 && row.value.toDouble() == 0;
}

bool rowGetsLine(const SalesRow& row, const PosImportOptions& options, const QString& listType)
{
    if (skippedAsZero(row, options))
        return false;
    if (row.itemRecordNumber == 0)
        return options.appendUnlinked;
    return row.memberType != u"Proxy" && lists::itemFitsList(listType, row.memberType, row.newFileType);
}

double salesLinePrice(const SalesRow& row)
{
    const double price = numberOrZero(row.price);
    if (isEmptyNumber(row.quantity) || isEmptyNumber(row.value))
        return price;
    const double quantity = row.quantity.toDouble();
    if (quantity == 0)
        return price;
    const Currency value = Currency::fromDouble(row.value.toDouble());
    const auto cents = [](double amount) { return std::round(amount * 100); };
    if (cents(quantity * price) == cents(value.toDouble()))
        return price;
    return value.toDouble() / quantity;
}

void AppendSalesLine(SalesListRun& run, const SalesRow& row, const lists::NewList& list, qint64 lineCount)
{
    run.progress.setLines(QStringLiteral("Creating List #: ") + list.comboNumber,
                          QStringLiteral("Appending Line ") + QString::number(lineCount + 1));
    const bool linked = row.itemRecordNumber > 0;
    const lists::NewListLine line{
        .itemName = linked ? row.itemName
                           : vb::Left(QStringLiteral("Unlinked: ") + vb::Trim(row.recordType) + u' ' +
                                          vb::Trim(row.recordNumber),
                                      25),
        .itemRecordNumber = linked ? row.itemRecordNumber : 0,
        .unitType = QStringLiteral("S"),
        .unitCost = salesLinePrice(row),
        .unitName = linked ? lists::listUnitName(QStringLiteral("S"), row.newFileType, {}, {}, row.salesUnit)
                           : QStringLiteral("Serving"),
        .repostStatus = std::nullopt,
        .quantity = row.quantity,
        .extendedAmt = Currency::fromDouble(numberOrZero(row.value))};
    lists::writeListLine(run.company, {.type = list.typeCode, .serial = list.serialNumber},
                         (lineCount + 1) * 10000, line);
}

SalesListsEnd MakeSalesLists(SalesListRun& run, const std::vector<SalesRow>& rows)
{
    return MakeSalesLists(run, SalesRowList(rows));
}

SalesListsEnd MakeSalesLists(SalesListRun& run, const SalesRows& rows)
{
    const bool ignoreDates = run.options.oneListPerRegister;
    for (std::size_t link = 0; link < rows.size();) {
        const std::size_t linkEnd = endOfLink(rows, link);
        const QString registerType = rows[link].posType;
        qint32 madeForLink = 0;
        // A link that fails takes its lists back, and with them the rows they noted as getting no line.
        const std::size_t withoutLineBefore = run.matchedWithoutLine.size();
        const std::size_t unlinkedBefore = run.unlinkedWithoutLine.size();
        std::optional<QString> failure;
        try {
            db::Transaction transaction(run.company);
            for (std::size_t list = link; list < linkEnd;) {
                const std::size_t listEnd = endOfList(rows, list, ignoreDates);
                if (run.progress.stopRequested() ||
                    makeOneList(run, rows, list, listEnd) == ListEnd::Stopped) {
                    transaction.commit();
                    return SalesListsEnd::Stopped;
                }
                ++madeForLink;
                ++run.listsCreated;
                list = listEnd;
            }
            transaction.commit();
        } catch (const RuntimeError& error) {
            run.listsCreated -= madeForLink;
            run.matchedWithoutLine.resize(withoutLineBefore);
            run.unlinkedWithoutLine.resize(unlinkedBefore);
            failure = error.description();
        }
        if (failure) {
            // As a link whose files are refused, a link whose lists fail leaves no row in the work table.
            run.company.execute(QStringLiteral("DELETE FROM [POS Import Data] WHERE [POS Type] = ?"),
                                {Value(vb::Trim(registerType))});
            ++run.linksFailed;
            if (!askToSkipFailedLink(*failure, registerType))
                return SalesListsEnd::Ended;
        } else {
            ++run.linksMade;
        }
        link = linkEnd;
    }
    return SalesListsEnd::Done;
}

} // namespace vesk::posimport
