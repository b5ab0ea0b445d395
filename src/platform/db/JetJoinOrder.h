#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <vector>

#include "platform/db/JetAst.h"

namespace vesk::db::jet {

// A FROM clause with its joins rewritten, where that gives the same rows, so that no join stands
// parenthesized on the right of another. SQLite runs such a nest as a subquery, and the rowids of its
// tables are then not visible outside it; the joined UPDATE and DELETE and the updatable recordsets
// need them. The rewrites:
// - "A RIGHT JOIN (S) ON c" is "S LEFT JOIN A ON c";
// - "A INNER JOIN (S1 INNER|LEFT JOIN S2 ON d) ON c" is "(A INNER JOIN S1 ON c) INNER|LEFT JOIN S2 ON d"
//   when c names no table of S2, else inner joins commute: "S INNER JOIN A ON c";
// - "A LEFT JOIN (S1 LEFT JOIN S2 ON d) ON c" is "(A LEFT JOIN S1 ON c) LEFT JOIN S2 ON d" when c names
//   no table of S2 and d fails on Nulls of S1 (an A row without partner must find no S2 row either).
// "A LEFT JOIN (S1 INNER JOIN S2 ...)" stays nested: the inner join would drop the A rows without
// partners. A join with a table on its right stays as written, RIGHT JOIN included. Tables and
// subqueries are shared with the input, never copied.
std::vector<SourcePtr> leftDeepSources(const std::vector<SourcePtr>& from);

// True when the left-deep form has the table instances in another order than `written`: "*" then
// has to be spelled out to keep Jet's column order.
bool instanceOrderDiffers(const std::vector<SourcePtr>& written, const std::vector<SourcePtr>& leftDeep);

} // namespace vesk::db::jet
