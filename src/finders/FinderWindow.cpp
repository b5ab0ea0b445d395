#include "finders/FinderWindow.h"

#include <QCoreApplication>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "shell/Session.h"
#include "shell/WindowOpener.h"

namespace vesk::finders {

namespace {
constexpr int SubscriptOutOfRange = 9;
constexpr int ObjectDoesNotSupport = 438;
} // namespace

ui::Form& finderWindowAt(qint16 position)
{
    if (ui::Form* window = shell::windowAt(position))
        return *window;
    throw RuntimeError(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

ui::Form& finderWindow(const QString& caption)
{
    return finderWindowAt(shell::FindOpenWindow(Value(caption)));
}

void raiseMissingControl(const QString& name)
{
    throw RuntimeError(ObjectDoesNotSupport,
                       QStringLiteral("Object doesn't support this property or method (") + name + u')');
}

void letFinderEventsRun()
{
    QCoreApplication::processEvents();
}

void bindToCompany(ui::DataControl& data, const QString& recordSource)
{
    data.setDatabase(shell::session().dbCompany);
    data.setRecordSource(recordSource);
    data.refresh();
}

void locate(ui::DataControl& data, const QString& criteria)
{
    data.recordset().findFirst(criteria);
    data.repositioned();
}

} // namespace vesk::finders
