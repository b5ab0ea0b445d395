#pragma once

#include <utility>
#include <vector>

#include "PostingFixture.h"

// A temporary line of a prepared list, as a test compares it.
struct TemporaryLine {
    double lineNumber = 0;
    qint32 item = 0;
    double quantity = 0;
    QString unitType;
    double unitCost = 0;
    vesk::Currency extendedAmt;
    QString repostStatus;
    QString itemName;

    bool operator==(const TemporaryLine&) const = default;
};

void PrintTo(const TemporaryLine& line, std::ostream* out);

// A posting company with item groups: a group is its master (proxy) item and its members.
class GroupPostingTest : public PostingTest {
protected:
    struct Member {
        qint32 item;
        const char* memberType;
    };
    // Adds the group of the master and the members in their order; answers its number.
    qint32 addGroup(qint32 master, const std::vector<Member>& members);
    // A stock item at the location.
    qint32 addItemAt(const QString& location, const QString& name = QStringLiteral("Item"));

    // Prepares the list for posting at the time (none for an unposting) and answers its temporary
    // lines in line order.
    std::vector<TemporaryLine> prepare(const ListRef& list, const vesk::Value& postingDate);
    std::vector<TemporaryLine> temporaryLinesOf(const ListRef& list);
    // The `Duplicated` flags of the list's own lines, in line order.
    std::vector<bool> duplicatedFlags(const ListRef& list);

private:
    qint32 m_nextGroup = 0;
};
