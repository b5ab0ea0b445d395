/*
 * Joins the point-of-sale import to the rest of the program: one entry opens its options window by
 * form name, the other lets a process code start its run, whose result is dropped here.
 */
#include "posimport/window/PosImportWindows.h"

#include "lists/RelatedWindows.h"
#include "lists/core/ProcessSetups.h"
#include "posimport/window/ImportFromPOSRun.h"
#include "posimport/window/frmImportFromPOS.h"
#include "shell/WindowOpener.h"

namespace vesk::posimport {

void registerPosImportWindows()
{
    shell::registerForm(QString::fromLatin1(lists::ImportFromPOSOptions.formName),
                        []() -> ui::Form& { return frmImportFromPOS::instance(); });
    lists::registerProcessRunner(
        lists::importFromPOSProcessCode,
        [](db::Database& company, qint32 setupNumber) { RunImportFromPOS(company, setupNumber); });
}

} // namespace vesk::posimport
