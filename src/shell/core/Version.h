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
    return QStringLiteral("Food and beverage cost control for restaurants, bars and kitchens.");
}

// There is no web home and no telephone line behind this program: the welcome panel and the about
// window point to its own help pages instead.
inline QString helpLine()
{
    return QStringLiteral("For help, press F1 or choose Help > Help.");
}

// The help topics the two home links open: the help's first page, and the readme.
inline constexpr int productHomeHelpTopic = 10;
inline constexpr int readmeHelpTopic = 20;

} // namespace vesk::shell
