#pragma once

#include <vector>

#include <QString>

#include "finders/GroupSelectCatalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::finders {

// A selection set being edited over one source: the `Selections` rows of one group, mirrored in the
// `Mark Status` of the source's rows ("Y" chosen, "N" not). Every change is written at once, each
// command in one transaction, so a failure leaves the set and the marks as they were.
//
// Commands on one row work on the current row of `rows`, a dynaset over source().sql() (the grid's).
// The bulk commands work on the table behind the source in a few statements rather than row by row:
// a large item file is chosen in one go.
class GroupSelection {
public:
    GroupSelection(db::Database database, GroupSource source, QString group);

    const GroupSource& source() const { return m_source; }
    const QString& group() const { return m_group; }
    // The number of source rows marked "Y". Counted in 32 bits: an item file can hold more than
    // 32767 items.
    qint32 selectedCount() const { return m_selectedCount; }

    // Numbers the source's rows 1 to n (`Line`) in its order and marks each by the set (a row without
    // a key too: it is never chosen); a choice whose record has left the source is deleted from the set. The
    // two markers are kept and mark nothing. Answers whether the set holds "~MARKALL".
    bool activate();

    bool isChosen(const db::Recordset& rows) const;
    qint32 line(const db::Recordset& rows) const;
    // Choosing a chosen row, or unchoosing one that is not, changes nothing.
    void choose(db::Recordset& rows);
    void unchoose(db::Recordset& rows);
    // Gives the current row and every row from it towards the row numbered `startLine` the state of
    // the range (chosen when it selects); the start row itself is left alone and becomes the current
    // row.
    void applyRange(db::Recordset& rows, qint32 startLine, bool selects);
    void chooseAll();
    // Unmarks every row and empties the set, except "~MARKALL".
    void unchooseAll();
    // Stores or removes "~MARKALL"; the choices and the count stay.
    void setAlwaysAll(bool wholeSource);

private:
    void writeLinesAndMarks(const std::vector<Value>& keys, const std::vector<char>& chosen);
    void numberRowsWithoutKey();
    // Chooses or unchooses the current row, inside the caller's transaction.
    void giveState(db::Recordset& rows, bool chosen);
    // The same in a transaction of its own; the count is kept as it was when it fails.
    void giveStateAlone(db::Recordset& rows, bool chosen);
    void setMark(db::Recordset& rows, bool chosen);

    db::Database m_database;
    GroupSource m_source;
    QString m_group;
    qint32 m_selectedCount = 0;
};

} // namespace vesk::finders
