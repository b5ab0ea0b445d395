#include "finders/PickListFind.h"

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/TextBox.h"
#include "shell/core/Session.h"

namespace vesk::finders {

void FindInPickList(FinderPanel& finder, const QString& varColumn)
{
    ui::DataControl& data = finder.datPickList();
    const QString text = finder.txtPickListFind().text();
    db::Recordset& rows = data.recordset();
    if (!rows.isOpen())
        return;
    findStartingWith(rows, varColumn, text, shell::session().strLastFindText);
    data.repositioned();
}

bool findStartingWith(db::Recordset& rows, const QString& column, const QString& text, QString& lastFound)
{
    // Each criterion's matches are cached by the recordset, so the search for the last match again
    // (and the next key of a word already typed once) costs no query.
    const QString like = column + QStringLiteral(" Like ");
    rows.findFirst(like + QuoteSQLLike(text));
    if (!rows.noMatch()) {
        lastFound = text;
    } else {
        ui::beep();
        rows.findFirst(like + QuoteSQLLike(lastFound));
    }
    return !rows.noMatch();
}

} // namespace vesk::finders
