/*
 * Gives the shared finder builders their window captions, their item-window test and two steps on
 * a data control. A builder binds the control with bindToCompany first and moves it with locate
 * afterwards, since locate searches the recordset the binding opened.
 */
#include "finders/FinderWindow.h"

#include <QCoreApplication>

#include "platform/ui/DataControl.h"
#include "platform/ui/PendingEvents.h"
#include "shell/core/Session.h"

namespace vesk::finders {

QString captionOf(FinderWindow window)
{
    switch (window) {
    case FinderWindow::ItemMain:
        return QStringLiteral("Item Main Window");
    case FinderWindow::ItemExtras:
        return QStringLiteral("Item Extras Window");
    case FinderWindow::ItemRecipe:
        return QStringLiteral("Item Recipe Window");
    case FinderWindow::ItemStatistics:
        return QStringLiteral("Item Statistics Window");
    case FinderWindow::ListProcessing:
        return QStringLiteral("List Processing Window");
    case FinderWindow::NewListOptions:
        return QStringLiteral("New List Options");
    case FinderWindow::KeyRatioSetup:
        return QStringLiteral("Key Ratios Setup Window");
    case FinderWindow::NewKeyRatioSetups:
        return QStringLiteral("New Key Ratio Setup Options");
    }
    // Reached only by a value outside the enumerators, which all have a case above; the caption is
    // then empty.
    return {};
}

bool isItemWindow(FinderWindow window)
{
    return window == FinderWindow::ItemMain || window == FinderWindow::ItemRecipe ||
           window == FinderWindow::ItemStatistics || window == FinderWindow::ItemExtras;
}

void letFinderEventsRun()
{
    ui::letPendingEventsRun();
}

void bindToCompany(ui::DataControl& data, const QString& recordSource)
{
    data.setDatabase(shell::session().dbCompany);
    data.setRecordSource(recordSource);
    // Comes last, because it opens the source with the database and record source just set.
    data.refresh();
}

void locate(ui::DataControl& data, const QString& criteria)
{
    data.recordset().findFirst(criteria);
    // The search moves the recordset itself, so the control is told of the move afterwards.
    data.repositioned();
}

} // namespace vesk::finders
