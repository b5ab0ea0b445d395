#pragma once

#include <functional>

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::dosimport {

class RecordFields;

// Reads every whole record of a record file (`path`, missing: none) in turn, showing its number under
// `caption`; `read` gets the record and its number, counted from 1.
void forEachRecord(const QString& path, qint64 recordLength, Progress& progress, const QString& caption,
                   const std::function<void(const RecordFields& record, qint64 number)>& read);

} // namespace vesk::dosimport
