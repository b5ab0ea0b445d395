#include "finders/OpenGroupSelectWindow.h"

#include <QLabel>

#include "finders/frmGroupSelect.h"
#include "shell/WindowOpener.h"

namespace vesk::finders {

void OpenGroupSelectWindow(const Value& varGroup, const Value& varSourceObject, const Value& varSQLFilter)
{
    // The window reads its labels when it is activated; one still open (it can only be the active
    // window) is closed first, so that the new set and source are read and shown.
    if (frmGroupSelect* open = frmGroupSelect::loadedInstance())
        open->Unload(ui::UnloadMode::Code);
    frmGroupSelect& window = frmGroupSelect::instance();
    window.holdHourglassUntilActivated();
    window.carrierLabel(QStringLiteral("lblGroup"))->setText(varGroup.toText());
    window.carrierLabel(QStringLiteral("lblSourceObject"))->setText(varSourceObject.toText());
    window.carrierLabel(QStringLiteral("lblSQLFilter"))->setText(varSQLFilter.toText());
    window.Show();
    shell::MoveToCornerOnSmallMain(window);
}

} // namespace vesk::finders
