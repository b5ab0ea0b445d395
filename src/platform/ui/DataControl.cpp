/*
 * Walks a recordset for a window and keeps a grid and bound controls on the same current record.
 * The moves, the find and the bookmark each pass a step to move(), which asks the validator,
 * stores typed entries, runs the step and announces the new position. Navigator clicks enter
 * through navigate(), which has the grid leave its row first and offers a failure to the Error
 * signal before the guard. refresh() and setRecordset() swap the recordset without asking the
 * validator or storing entries, so leaveRecord() has to come before them where entries matter.
 */
#include "platform/ui/DataControl.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/ui/DataGrid.h"

namespace vesk::ui {

DataControl::DataControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto button = [&](const char* name, const char* text, RecordAction action, bool (DataControl::*move)()) {
        auto* arrow = new QToolButton(this);
        arrow->setObjectName(QString::fromLatin1(name));
        arrow->setText(QString::fromUtf8(text));
        // Captured by value: the helper's parameters are gone by the time a click arrives.
        connect(arrow, &QToolButton::clicked, this, [this, action, move] { navigate(action, move); });
        return arrow;
    };
    layout->addWidget(button("first", "|<", RecordAction::MoveFirst, &DataControl::moveFirst));
    layout->addWidget(button("previous", "<", RecordAction::MovePrevious, &DataControl::movePrevious));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_caption, 1);
    layout->addWidget(button("next", ">", RecordAction::MoveNext, &DataControl::moveNext));
    layout->addWidget(button("last", ">|", RecordAction::MoveLast, &DataControl::moveLast));
}

void DataControl::navigate(RecordAction action, bool (DataControl::*move)())
{
    // A move may fail to store the record it leaves (a key already in use, a value its field refuses):
    // the window's guard tells the user, and the record stays in edit as the user left it.
    runGuarded(this, [this, action, move] {
        if (m_grid && m_recordset.isOpen() && !m_grid->leaveRow(action))
            return;
        try {
            (this->*move)();
        } catch (const RuntimeError& error) {
            // Read straight after the emit, so a slot must be connected directly for its answer to
            // count.
            bool handled = false;
            Q_EMIT Error(error, handled);
            if (!handled)
                throw;
        }
    });
}

void DataControl::refresh()
{
    m_recordset = m_database.openRecordset(m_recordSource, m_type);
    recordsetChanged();
}

void DataControl::setRecordset(const db::Recordset& recordset)
{
    m_recordset = recordset;
    recordsetChanged();
}

void DataControl::recordsetChanged()
{
    // Grid and controls switch before the signal, so a Reposition handler finds both on the new
    // recordset.
    if (m_grid)
        m_grid->setRecordset(m_recordset);
    m_binding.show(m_recordset);
    Q_EMIT Reposition();
}

void DataControl::bindGrid(DataGrid* grid)
{
    m_grid = grid;
    if (m_grid && m_recordset.isOpen())
        m_grid->setRecordset(m_recordset);
}

QString DataControl::caption() const
{
    return m_caption->text();
}

void DataControl::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

// True means the step ran, not that the position changed: moveNext() on the last record returns
// true and raises Reposition too. If storing throws, the step is skipped and the record is not
// left.
bool DataControl::move(RecordAction action, const std::function<void()>& step)
{
    if (!m_recordset.isOpen())
        return false;
    if (m_validator && !m_validator(action))
        return false;
    storeBoundChanges();
    step();
    repositioned();
    return true;
}

bool DataControl::hasPendingEntries() const
{
    const bool onRow = m_recordset.isOpen() && !m_recordset.bof() && !m_recordset.eof();
    return onRow && (m_binding.anyDataChanged() || m_recordset.editMode() != db::EditMode::None);
}

void DataControl::storeBoundChanges()
{
    if (!hasPendingEntries())
        return;
    // An edit the window's code has already opened is carried on, so its fields and the controls'
    // go out in one update().
    if (m_recordset.editMode() == db::EditMode::None)
        m_recordset.edit();
    m_binding.write(m_recordset);
    m_recordset.update();
    // Reached only when update() succeeded; after a throw the controls still count as changed and
    // the next attempt writes them again.
    m_binding.clearChanged();
}

bool DataControl::findFirst(const QString& criteria)
{
    return move(RecordAction::Find, [this, &criteria] { m_recordset.findFirst(criteria); });
}

bool DataControl::setBookmark(const QByteArray& bookmark)
{
    return move(RecordAction::Bookmark, [this, &bookmark] { m_recordset.setBookmark(bookmark); });
}

bool DataControl::leaveRecord()
{
    if (!hasPendingEntries())
        return true;
    if (m_validator && !m_validator(RecordAction::Close))
        return false;
    storeBoundChanges();
    return true;
}

void DataControl::bind(QWidget* control, const QString& field)
{
    m_binding.bind(control, field);
}

bool DataControl::storeRecord()
{
    if (!m_recordset.isOpen())
        return false;
    // Asked even with nothing pending, unlike in leaveRecord().
    if (m_validator && !m_validator(RecordAction::Update))
        return false;
    storeBoundChanges();
    return true;
}

void DataControl::UpdateRecord()
{
    if (m_recordset.isOpen())
        storeBoundChanges();
}

void DataControl::UpdateControls()
{
    m_binding.show(m_recordset);
}

void DataControl::showStored(QWidget* control)
{
    m_binding.show(control, m_recordset);
}

bool DataControl::moveFirst()
{
    return move(RecordAction::MoveFirst, [this] { m_recordset.moveFirst(); });
}

bool DataControl::movePrevious()
{
    return move(RecordAction::MovePrevious, [this] {
        if (!m_recordset.bof())
            m_recordset.movePrevious();
        // From the first of 3 records the step back reaches bof, and moveFirst() returns to record
        // 1; with 0 records the position stays at bof.
        if (m_recordset.bof() && m_recordset.recordCount() > 0)
            m_recordset.moveFirst();
    });
}

bool DataControl::moveNext()
{
    return move(RecordAction::MoveNext, [this] {
        if (!m_recordset.eof())
            m_recordset.moveNext();
        if (m_recordset.eof() && m_recordset.recordCount() > 0)
            m_recordset.moveLast();
    });
}

bool DataControl::moveLast()
{
    return move(RecordAction::MoveLast, [this] { m_recordset.moveLast(); });
}

void DataControl::repositioned()
{
    // The grid follows without asking its own validator and drops text open in a cell if the row
    // differs, hence leaveRow() earlier in navigate().
    if (m_grid)
        m_grid->followRecordset();
    m_binding.show(m_recordset);
    Q_EMIT Reposition();
}

} // namespace vesk::ui
