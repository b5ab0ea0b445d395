#pragma once

#include "platform/ui/Workspace.h"

namespace vesk::ui {

// The default instance of a window class (one at a time, reached by the class's name), for window classes to
// inherit beside Form:
//
//     class frmItemMain : public Form, public DefaultInstance<frmItemMain> { ... };
//     frmItemMain::instance().setTag(QStringLiteral("frmListMain"));
//     frmItemMain::instance().Show();
template <class T> class DefaultInstance {
public:
    static T& instance() { return Workspace::requireCurrent().instance<T>(); }
    static T* loadedInstance()
    {
        Workspace* workspace = Workspace::current();
        return workspace ? workspace->loadedInstance<T>() : nullptr;
    }
    static bool isLoaded() { return loadedInstance() != nullptr; }
};

} // namespace vesk::ui
