#pragma once

#include <QString>

namespace vesk::shell {

// The program's version text; its first word is the version number that the company database
// records when this version has upgraded it.
inline QString versionText()
{
    return QStringLiteral("40.0.25 12/10/2012");
}

inline QString noticeText()
{
    return QStringLiteral("Copyright 1991-2026 Vesk Software.  All rights reserved.");
}

inline QString productWebPage()
{
    return QStringLiteral("https://vesk.example.com/");
}

inline QString makerWebPage()
{
    return QStringLiteral("https://software.vesk.example.com/");
}

inline QString salesAndSupportLine()
{
    return QStringLiteral("Sales and support:  (555) 010-4400");
}

} // namespace vesk::shell
