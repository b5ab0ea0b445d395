#pragma once

#include <vector>

#include "platform/db/Database.h"

// The ways a file is opened: shared, after a caller has been asked to admit it on a connection that
// only reads, for reading only, and held alone. A file that may not be written, or must not be, answers
// each of them alike.
struct OpeningWay {
    const char* name;
    vesk::db::OpenOptions options;
};

// Every way; those that may write when `withReading` is false.
inline std::vector<OpeningWay> openingWays(bool withReading = true)
{
    vesk::db::OpenOptions admitted;
    admitted.admit = [](vesk::db::Database&) {};
    vesk::db::OpenOptions reading;
    reading.readOnly = true;
    vesk::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    std::vector<OpeningWay> ways{{"shared", {}}, {"admitted first", admitted}};
    if (withReading)
        ways.push_back({"for reading", reading});
    ways.push_back({"exclusively", exclusive});
    return ways;
}
