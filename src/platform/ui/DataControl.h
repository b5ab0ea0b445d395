#pragma once

#include <functional>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordBinding.h"

class QToolButton;

namespace vesk::ui {

class DataGrid;

// A window's data control: a record source (a table, stored query or SQL text) opened on a database as
// a recordset that the window's grid and bound controls share. It raises two events:
// Validate before the record is left or stored (the window can keep the record where it is) and
// Reposition after the current record changed. Its navigator (first, previous, next, last, with the
// caption between) is shown only where a window shows it.
//
// Bound controls (the record binding) show their fields of the current record. Whatever leaves the
// record through the control (its moves, findFirst, setBookmark) or stores it (storeRecord) asks
// Validate first, then writes the controls the user or the window's code changed into the record;
// the window's own writes to other fields of the same row (edit, setValue, storeRecord) keep what the
// user typed into the controls.
class DataControl : public QWidget {
    Q_OBJECT

public:
    explicit DataControl(QWidget* parent = nullptr);

    void setDatabase(const db::Database& database) { m_database = database; }
    const db::Database& database() const { return m_database; }
    void setRecordsetType(db::RecordsetType type) { m_type = type; }

    const QString& recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& source) { m_recordSource = source; }
    // Reopens the record source (after a change of it, or to see new rows), on its first row.
    void refresh();

    // The recordset the control and everything bound to it share; setting one (the program hands a
    // shared cursor over this way) replaces the control's own.
    db::Recordset& recordset() { return m_recordset; }
    void setRecordset(const db::Recordset& recordset);

    // Binds a grid: it shows the control's recordset and follows it.
    void bindGrid(DataGrid* grid);

    QString caption() const;
    void setCaption(const QString& caption);

    // The window's veto on leaving the record (Validate): false keeps it.
    void setValidator(std::function<bool(RecordAction)> validator) { m_validator = std::move(validator); }

    // Moves through the control, as its navigator does: asks Validate first, stores the bound controls'
    // changes, then moves and raises Reposition. False when the record was kept.
    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    // The same for a find and a bookmark by the window's code; a find without a match leaves the
    // record where it was (the recordset's noMatch() tells).
    bool findFirst(const QString& criteria);
    bool setBookmark(const QByteArray& bookmark);
    // A road out of the record that is no move of the control (its record source read again for another
    // sort, another item handed over to the window): entries typed and not yet stored are checked by
    // Validate and stored first, as a move stores them. False when Validate kept the record: the caller
    // leaves the record and the entries where they are. With nothing pending nothing is asked.
    bool leaveRecord();
    // The window moved the recordset by code itself: the bound controls show the record, and the
    // control raises Reposition.
    void repositioned();

    // The record binding.
    void bind(QWidget* control, const QString& field);
    bool dataChanged(const QWidget* control) const { return m_binding.dataChanged(control); }
    void setDataChanged(QWidget* control, bool changed) { m_binding.setDataChanged(control, changed); }
    bool anyDataChanged() const { return m_binding.anyDataChanged(); }
    // The window's Edit and Update of the current record: asks Validate (Update), then stores the
    // record with the bound controls' changes (an edit of the window's code pending on it included).
    // False when Validate kept it.
    bool storeRecord();
    // Stores the bound controls' changes without asking Validate.
    void UpdateRecord();
    // Shows the current record again, dropping the bound controls' changes (UpdateControls).
    void UpdateControls();
    // The same for one bound control: it shows its field as the record holds it, unchanged (a refused
    // entry put back).
    void showStored(QWidget* control);

Q_SIGNALS:
    void Reposition();
    // A move of the navigator could not store the record it leaves. A window that tells the user in
    // its own words sets `handled`; otherwise the window's guard shows the error. Either way the record
    // stays in edit with what the user typed.
    void Error(const vesk::RuntimeError& error, bool& handled);

private:
    // A click on the navigator: the bound grid's row is left by the grid's rules first, and the move
    // runs under the window's guard, so a record that cannot be stored is reported and stays.
    void navigate(RecordAction action, bool (DataControl::*move)());
    bool move(RecordAction action, const std::function<void()>& step);
    void recordsetChanged();
    // The current row has entries of the bound controls, or an edit of the window's code, not yet stored.
    bool hasPendingEntries() const;
    void storeBoundChanges();

    db::Database m_database;
    db::RecordsetType m_type = db::RecordsetType::Dynaset;
    QString m_recordSource;
    db::Recordset m_recordset;
    std::function<bool(RecordAction)> m_validator;
    DataGrid* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    RecordBinding m_binding;
};

} // namespace vesk::ui
