#pragma once

#include <QString>

namespace vesk::shell {

// The program's version text; its first word is the version number that the company database
// records when this version has upgraded it.
inline QString versionText()
{
    return QStringLiteral("40.0.25 12/10/2012");
}

} // namespace vesk::shell
