#include "posimport/PosImportMessages.h"

#include "platform/ui/core/Services.h"

namespace vesk::posimport {

bool askToSkipLink(const QString& title, const QString& text)
{
    ui::beep();
    return ui::msgBox(text, ui::Buttons::OKCancel, ui::Icon::Exclamation, title) == ui::Answer::OK;
}

bool askToSkipFailedLink(const QString& errorText, const QString& registerType)
{
    return askToSkipLink(QStringLiteral("POS Import Error"),
                         u'\'' + errorText + QStringLiteral("' error reported") + skipThisPos(registerType));
}

QString skipThisPos(const QString& registerType)
{
    return QStringLiteral(" for the '") + registerType +
           QStringLiteral("' POS.  Click 'OK' to skip this POS and continue.");
}

} // namespace vesk::posimport
