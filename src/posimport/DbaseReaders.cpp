/*
 * Turns the dBase sales files of three point-of-sale systems into rows of one shape, appended to a
 * RowSink. Each reader first looks for its files and, finding none, returns the words to tell the
 * user before it has touched the sink. Otherwise it sets the matching flags once, appends the rows
 * and returns nothing. Two readers pass on one row per live record; the third sums each day's
 * records into groups first, because its files hold single item records rather than totals.
 */
#include "posimport/DbaseReaders.h"

#include <map>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/DbfTable.h"
#include "posimport/PosFileFinders.h"

namespace vesk::posimport {

namespace {

// A null figure stays null, so that a missing amount is not taken for an amount of zero.
Value currencyOf(const Value& number)
{
    return number.isNull() ? number : Value(Currency::fromDouble(number.toDouble()));
}

// "20120131" as "01/31/2012"; none when the name is not eight characters or no real day.
std::optional<QString> alohaFolderDate(const QString& name)
{
    if (name.size() != 8)
        return std::nullopt;
    // The name is year, month, day: "20120131" gives "01", "31" and "2012".
    const QString text = name.mid(4, 2) + u'/' + name.mid(6, 2) + u'/' + name.left(4);
    if (!vb::parseDate(text))
        return std::nullopt;
    return text;
}

// A code as the sums order it: by its number when it is one, else by its text.
struct CodeKey {
    QString text;

    // Numbers come before other texts and go by value, so "9" sorts before "10" and both before
    // "A1". Equal numbers written differently, as "7" and "007", fall through to the text and stay
    // separate groups; only identical texts share a key.
    bool operator<(const CodeKey& other) const
    {
        const std::optional<double> a = vb::parseNumber(text);
        const std::optional<double> b = vb::parseNumber(other.text);
        if (a && b && *a != *b)
            return *a < *b;
        if (a.has_value() != b.has_value())
            return a.has_value();
        return text < other.text;
    }
};

// The running figures of one group. The price and the kind come from its first record, while count
// and sum take in only the records that have a price.
struct AlohaGroup {
    Value firstPrice{};
    bool sold = false;
    double count = 0;
    double sum = 0;
};

// The item records of one day summed per register (or "0" for all), item and kind.
void sumAlohaDay(const DbfTable& table, bool consolidate, const QString& date, RowSink& sink)
{
    const int register_ = table.column(QStringLiteral("REVID"));
    const int item = table.column(QStringLiteral("ITEM"));
    const int kind = table.column(QStringLiteral("TYPE"));
    const int price = table.column(QStringLiteral("PRICE"));
    std::map<std::tuple<CodeKey, CodeKey, CodeKey>, AlohaGroup> groups;
    for (const int record : table.liveRecords()) {
        // One constant register makes the records of all registers fall into the same groups.
        const QString terminal = consolidate ? QStringLiteral("0") : table.text(record, register_);
        // The type is a number: 0 a sale, any other a deduction; the groups are those of the type's
        // text.
        const bool sold = table.code(record, kind, "type") == u"0";
        const auto key = std::make_tuple(CodeKey{terminal}, CodeKey{table.text(record, item)},
                                         CodeKey{table.text(record, kind)});
        // Must be asked before groups[key], which inserts the missing group and would make every
        // record look like a later one.
        const bool first = !groups.contains(key);
        AlohaGroup& group = groups[key];
        const Value value = table.figure(record, price, "price");
        // The first record's price is kept even when it is null; a later price does not replace
        // it.
        if (first) {
            group.firstPrice = value;
            group.sold = sold;
        }
        // A record without a price adds neither to the count nor to the sum: prices 2.50, null and
        // 2.50 give a count of 2 and a sum of 5.00.
        if (!value.isNull()) {
            group.count += 1;
            group.sum = saleFigure(group.sum + value.toDouble(), table.placeOf(record), [] {
                return QStringLiteral("the sum of its price and the prices before it of its register, item "
                                      "and type");
            });
        }
    }
    // The map hands the groups over ordered by register, item and type. A sale group with a count
    // of 2 and a sum of 5.00 gives quantity 2 and value 5.00; a deduction group with the same
    // figures gives quantity 0 and value -5.00. The place names the file alone, since a group may
    // span many records.
    for (const auto& [key, group] : groups) {
        const bool sold = group.sold;
        sink.append({.date = date,
                     .posNumber = std::get<0>(key).text,
                     .recordType = {},
                     .recordNumber = std::get<1>(key).text,
                     .quantity = Value(sold ? group.count : 0.0),
                     .price = currencyOf(group.firstPrice),
                     .value = Value(Currency::fromDouble(sold ? group.sum : -group.sum)),
                     .place = {.file = table.fileName()}});
    }
}

} // namespace

// Setting 1 is the file name pattern and setting 2 the date given to every row, so all the
// matching files count towards the same date.
NotFoundText ReadPanasonicPolling(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, input.link.setting(1));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any PanPoll files with filenames ='") + input.link.setting(1) +
               u'\'';
    // The rows carry no register, and their record type is the same constant throughout, so
    // neither takes part in the matching.
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = false, .keepFilePrice = false});
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        const DbfTable table(input.folder + name);
        const int code = table.column(QStringLiteral("PLU_CODE"));
        const int sold = table.column(QStringLiteral("SOLD_CNT"));
        const int total = table.column(QStringLiteral("TOTAL_SLD"));
        for (const int record : table.liveRecords()) {
            sink.append({.date = input.link.setting(2),
                         .posNumber = {},
                         .recordType = QStringLiteral("PLU"),
                         .recordNumber = table.text(record, code),
                         .quantity = table.figure(record, sold, "quantity"),
                         .price = Value::null(),
                         .value = currencyOf(table.figure(record, total, "value")),
                         .place = table.placeOf(record)});
        }
    }
    return std::nullopt;
}

NotFoundText ReadAlohaFolders(const ReaderInput& input, RowSink& sink)
{
    const DateTime first = settingDate(input.link, 1);
    const DateTime last = settingDate(input.link, 2);
    struct Day {
        QString folder;
        QString date;
        QString file;
    };
    // The days are collected before any is summed, so that both not-found texts can be returned
    // while the sink is still untouched.
    std::vector<Day> days;
    bool anyInRange = false;
    for (const QString& name : ListSubfolders(input.folder, QStringLiteral("*"))) {
        const std::optional<QString> date = alohaFolderDate(name);
        if (!date)
            continue;
        const DateTime day = vb::parseDate(*date)->datePart();
        // Both ends belong to the range: 01/30/2012 to 01/31/2012 takes the folders 20120130 and
        // 20120131. With the first date after the last, no folder passes.
        if (day < first || last < day)
            continue;
        // Set before the file is looked for, so that dated folders without the file lead to the
        // second text below and not to the one about the range.
        anyInRange = true;
        const QString folder = input.folder + name + u'/';
        const QStringList files = ListMatchingFiles(folder, QStringLiteral("gnditem.dbf"));
        // A folder counts only with exactly one match; otherwise it is passed over, and the other
        // days are still read.
        if (files.size() == 1)
            days.push_back({.folder = name, .date = *date, .file = folder + files.front()});
    }
    if (!anyInRange)
        return QStringLiteral("Vesk can't find any Aloha folders for dates in the range from ") +
               input.link.setting(1) + QStringLiteral(" to ") + input.link.setting(2);
    if (days.empty())
        return QStringLiteral("Vesk can't find any Aloha files with filenames ='GNDITEM.DBF'");
    const bool consolidate = input.options.consolidateTerminals;
    // Consolidated rows all carry register "0", which says nothing about where a sale was made, so
    // the register is matched only when they are kept apart.
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = !consolidate, .keepFilePrice = true});
    for (const Day& day : days) {
        input.progress.setLines(QStringLiteral("Summing:  ") + day.folder, QString());
        // Every day's file has the same name, so the table is given the folder with it, as
        // "20120131/gnditem.dbf", to tell the days apart.
        sumAlohaDay(DbfTable(day.file, day.folder + u'/' + QFileInfo(day.file).fileName()), consolidate,
                    day.date, sink);
    }
    return std::nullopt;
}

// The date comes from each record, so one file may hold several days, and the store number stands
// as the register.
NotFoundText ReadPOSitouchSales(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, QStringLiteral("ITMSALES.DBF"));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any POSitouch files with filenames ='ITMSALES.DBF'");
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = true, .keepFilePrice = false});
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        const DbfTable table(input.folder + name);
        const int date = table.column(QStringLiteral("DATE"));
        const int store = table.column(QStringLiteral("STORE"));
        const int costCentre = table.column(QStringLiteral("COST_CENTR"));
        const int shift = table.column(QStringLiteral("SHIFT"));
        const int inventoryNumber = table.column(QStringLiteral("INV_NUM"));
        const int sales = table.column(QStringLiteral("SALES"));
        const int counts = table.column(QStringLiteral("COUNTS"));
        for (const int record : table.liveRecords()) {
            // The record number joins three fields: cost centre 3, shift 1 and inventory number
            // 2045 give "3-1-2045". The dashes keep shift 1 with item 12 apart from shift 11 with
            // item 2.
            sink.append({.date = table.text(record, date),
                         .posNumber = table.text(record, store),
                         .recordType = {},
                         .recordNumber = table.text(record, costCentre) + u'-' + table.text(record, shift) +
                                         u'-' + table.text(record, inventoryNumber),
                         .quantity = table.figure(record, counts, "quantity"),
                         .price = Value::null(),
                         .value = currencyOf(table.figure(record, sales, "value")),
                         .place = table.placeOf(record)});
        }
    }
    return std::nullopt;
}

} // namespace vesk::posimport
