#pragma once

#include <optional>

#include <QSet>
#include <QString>

#include "lists/core/ListLines.h"
#include "lists/core/NewListLines.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The line builder of list making and purchasing: appends item lines for the items a merge offers,
// and the page-feed, blank and heading lines of its sections, to one list, by the rules of the list's
// type and the item filters of the running setup, and counts what it did.
namespace vesk::lists {

// The item filters of a setup.
struct LineFilters {
    // 0 active items only, 1 inactive items only, 2 both.
    int activityChoice = 2;
    // Items that stand on any list when the builder starts get no line.
    bool onlyItemsOnNoList = false;
    // 106 unjoined items only, 107 group members only, 108 (or any other value) both.
    int membership = 108;
};

// What the builder did: lines written, and of the item lines those for items the list already had,
// of another report class than the list's, and inactive.
struct LineCounts {
    qint32 added = 0;
    qint32 alreadyListed = 0;
    qint32 otherReportClass = 0;
    qint32 inactive = 0;
};

// An item offered to the list, with what its line is made of.
struct OfferedItem {
    ItemForLine item{};
    Value reportClass{};
    int activityStatus = 1; // 1 active, 2 inactive
    Value memberType{};
};

class ListLineBuilder {
public:
    // The list's lines as they stand are read once; nothing else may write them while the builder works.
    ListLineBuilder(db::Database& company, const ListKey& list, QString listReportClass,
                    const LineFilters& filters);

    // Appends the item's line unless the list's type or the filters refuse the item; answers the new
    // line's Line Number, nothing for a refused item. An item the list already has gets a second line.
    std::optional<qint64> appendItem(const OfferedItem& offered);
    // A page-feed line (none at the top of an empty list), the blank line before a heading (a request
    // only: the heading that follows writes it), or a heading line with the text, with its blank
    // separator above it unless the list is still empty.
    void AppendListLine(LineKind kind, const QString& heading = {});

    const LineCounts& counts() const { return m_counts; }
    // The lines the list holds, with the blank requests since its last heading.
    qint32 lineCount() const { return m_lineCount; }

private:
    qint64 write(const NewListLine& line);

    db::Database& m_company;
    ListKey m_list;
    QString m_listReportClass;
    LineFilters m_filters;
    NewLineSettings m_settings;
    qint32 m_lineCount = 0;
    qint64 m_highestNumber = 0;
    QSet<qint32> m_itemsOnList;
    QSet<qint32> m_itemsOnAnyList;
    LineCounts m_counts;
};

} // namespace vesk::lists
