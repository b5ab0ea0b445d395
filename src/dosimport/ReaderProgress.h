#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::dosimport {

// What every reader shows: its caption on the first line, "Record #: n" on the second while it reads.
class ReaderProgress {
public:
    ReaderProgress(Progress& progress, const QString& caption);
    void record(qint64 number);

private:
    Progress& m_progress;
    QString m_caption;
};

} // namespace vesk::dosimport
