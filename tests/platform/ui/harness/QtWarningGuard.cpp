/*
 * Puts a message handler in front of the one before: a message is passed on first, and then, if
 * its text tells of a misused item view, recorded as a test failure.
 */
#include "platform/ui/harness/QtWarningGuard.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

namespace vesk::ui::testing {

namespace {

QtMessageHandler handlerBefore = nullptr;

bool isWindowFault(const QString& message)
{
    return message.contains(QStringLiteral("does not belong to this view")) ||
           message.startsWith(QStringLiteral("QAbstractItemView::"));
}

void failOnWindowFault(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (handlerBefore)
        handlerBefore(type, context, message);
    if (isWindowFault(message))
        ADD_FAILURE() << "Qt: " << message.toStdString();
}

} // namespace

// Call this once per process: a second call would store the handler as its own predecessor.
void failOnWindowFaultWarnings()
{
    handlerBefore = qInstallMessageHandler(failOnWindowFault);
}

} // namespace vesk::ui::testing
