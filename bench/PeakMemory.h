#pragma once

#include <cstring>

#include <malloc.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QFile>

// The process's peak resident memory so far, in kilobytes.
inline long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The process's resident memory now ("VmRSS") or at its peak ("VmHWM"), in kilobytes; -1 unknown.
inline long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Hands the heap's free memory back and starts the peak afresh from what the process holds now;
// answers that, in kilobytes, or -1 where the peak cannot be reset.
inline long resetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    return statusKilobytes("VmRSS:");
}
