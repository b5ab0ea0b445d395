#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Recordset;
}

namespace vesk::dosimport {

class RecordFields;

// Reads every whole record of a record file (`path`, missing: none) in turn, showing its number under
// `caption`; `read` gets the record and its number, counted from 1. A file cut short (bytes left after
// its last whole record), one that is there but cannot be read, and one that shrank while it was read
// are told by a line in `skipped`.
void forEachRecord(const QString& path, qint64 recordLength, Progress& progress, const QString& caption,
                   QStringList& skipped,
                   const std::function<void(const RecordFields& record, qint64 number)>& read);

// The first value of `values` (field positions of `rows` with their values) that its field cannot
// hold, as a line naming the file, the record and the field; empty when all fit.
QString unfitField(const db::Recordset& rows, const QString& path, qint64 record,
                   const std::vector<std::pair<int, Value>>& values);

} // namespace vesk::dosimport
