/*
 * Maps three type codes, matched exactly including case, and returns other codes unchanged.
 */
#include "dosimport/TypeCodes.h"

namespace vesk::dosimport {

QString renamedTypeCode(const QString& code)
{
    if (code == u"SP")
        return QStringLiteral("SS");
    if (code == u"TP")
        return QStringLiteral("TS");
    if (code == u"WP")
        return QStringLiteral("WS");
    return code;
}

} // namespace vesk::dosimport
