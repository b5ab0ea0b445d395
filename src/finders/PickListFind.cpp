/*
 * Moves a recordset's current row in answer to typing or arrow keys. The two searches share a
 * pattern: try the typed text, and on a miss search again for the caller's `lastFound`, which
 * changes only on a hit. FindInPickList runs the first search on a finder's own rows, with the
 * session holding that text between keys.
 */
#include "finders/PickListFind.h"

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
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
    // The search moved the recordset directly, so the data control is told afterwards, whether or
    // not a match was found.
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
    // This reflects the last search made: after "ab" is found, "abx" may miss and still answer
    // true, because the rows are back on "ab".
    return !rows.noMatch();
}

void findAsTyped(db::Recordset& rows, const QString& field, const QString& text, QString& lastFound)
{
    const QString like = u'[' + field + QStringLiteral("] Like ");
    rows.findFirst(like + QuoteSQLLike(text));
    if (!rows.noMatch()) {
        // The row's whole value is kept, not the typed letters, with null stored as an empty text.
        lastFound = rows.value(field).orIfNull(Value(QString())).toText();
        return;
    }
    rows.findFirst(like + QuoteSQLLike(lastFound));
    if (rows.noMatch())
        rows.moveFirst();
}

void stepWithArrow(db::Recordset& rows, bool up)
{
    if (!rows.isOpen() || rows.recordCount() == 0)
        return;
    try {
        if (up) {
            rows.movePrevious();
            if (rows.bof())
                rows.moveFirst();
            // Positions count from 0: of five rows, Up beeps on reaching 0 and Down on reaching 4.
            if (rows.absolutePosition() == 0)
                ui::beep();
        } else {
            rows.moveNext();
            if (rows.eof())
                rows.moveLast();
            if (rows.absolutePosition() == rows.recordCount() - 1)
                ui::beep();
        }
    } catch (const RuntimeError&) {
        // A move that fails leaves the row where it was.
    }
}

} // namespace vesk::finders
