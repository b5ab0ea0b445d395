#pragma once

#include <QString>

// The pieces of the activity report's query that the setup's sort method decides: the join of the item
// selection, the order, and the columns whose change of value starts a new class.
namespace vesk::reports {

struct SortClauses {
    QString selectSuffix;  // between the select list and " FROM "
    QString groupField1;   // empty: the sort has no classes
    QString groupField2;   // empty: none
    QString groupCaption;  // ahead of the group values in a class heading
    QString fromClause;    // joins `Selections`, `Activity Core` and `ItemsAR`; empty: no query
    QString orderByClause; // with its leading blank
    QString closeParen;    // closes the join an all-items report builds
};

// The clauses of sort method `n2` of the alphabetical sort (`n1` 0). Every other general sort, the
// ledger account method (2) and a method outside 0 to 18 have none: every text is empty.
SortClauses BuildSortClauses(qint32 n1, qint32 n2);

} // namespace vesk::reports
