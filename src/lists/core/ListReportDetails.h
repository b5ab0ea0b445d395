#pragma once

#include <unordered_map>

#include <QHash>
#include <QStringList>

#include "lists/core/ListReportFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

// Which detail lines the list report prints under each item line.
struct ListReportDetailOptions {
    bool bin = false;
    bool vendor = false;
    bool package = false;
    bool stock = false; // stock, par and usage, two lines
    bool cost = false;
    bool classes = false; // location and classes, two lines
    bool any() const { return bin || vendor || package || stock || cost || classes; }
    // The lines an item block keeps together besides its item line (the bin line is not among them).
    int blockLines() const
    {
        return int(vendor) + int(package) + int(cost) + 2 * int(stock) + 2 * int(classes);
    }
};

// The detail lines of an item line: the bin, the vendor and its product number, the package,
// stock, par and usage, the cost, and the location and classes, from the item, its descriptions and
// its statistics. The item and its statistics are sought by their index for each line; the few
// descriptions a list names are read once each, and the stock estimates of its items once per list.
class ListReportDetails {
public:
    ListReportDetails(db::Database& company, const ListReportDetailOptions& options,
                      const ListReportFormats& formats);

    // Reads, when the stock is printed, the stock estimate of every item on the list at once (one
    // reading per item, however many lines name it), before its lines are written.
    void readList(const Value& type, const Value& serial);
    // The detail lines of an item line, and the lines its block counts without a text (a financial
    // item's cost line keeps its place).
    struct Lines {
        QStringList texts;
        int reserved = 0;
    };
    // `line` stands on an item line of the list lines query.
    Lines linesOf(const db::Recordset& line);

private:
    void addStock(Lines& lines, const db::Recordset& line);
    void addCost(Lines& lines, const db::Recordset& line);
    // The description of a code in one of the lookup tables; nothing for a code it does not have.
    QString describe(int lookup, const Value& code);

    db::Database& m_company;
    ListReportDetailOptions m_options;
    const ListReportFormats& m_formats;
    db::Recordset m_items;
    db::Recordset m_stats;
    QHash<QString, QString> m_descriptions;
    // The stock estimated on hand of each item of the list (items::estimatedStock), in purchase units.
    std::unordered_map<qint32, double> m_estimated;
};

} // namespace vesk::lists
