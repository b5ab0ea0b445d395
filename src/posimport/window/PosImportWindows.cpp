#include "posimport/window/PosImportWindows.h"

#include "lists/RelatedWindows.h"
#include "posimport/window/ImportFromPOSRun.h"
#include "posimport/window/frmImportFromPOS.h"
#include "shell/WindowOpener.h"

namespace vesk::posimport {

namespace {
// The list process "Import from POS Files into Lists".
constexpr int importFromPOSProcess = 28;
} // namespace

void registerPosImportWindows()
{
    shell::registerForm(QString::fromLatin1(lists::ImportFromPOSOptions.formName),
                        []() -> ui::Form& { return frmImportFromPOS::instance(); });
    lists::registerProcessRunner(importFromPOSProcess, RunImportFromPOS);
}

} // namespace vesk::posimport
