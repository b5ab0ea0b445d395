#include "shell/ProgramIcon.h"

static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace vesk::shell {

QIcon programIcon()
{
    initIconResources();
    // Drawn at each size rather than scaled from the largest: the small ones stay sharp.
    QIcon icon;
    for (int size : {16, 32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/vesk-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace vesk::shell
