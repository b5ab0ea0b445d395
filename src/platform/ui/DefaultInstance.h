#pragma once

#include "platform/ui/Workspace.h"

namespace vesk::ui {

// The original's default instance of a form class, for window classes to inherit beside Form:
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
