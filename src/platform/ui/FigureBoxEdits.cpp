#include "platform/ui/FigureBoxEdits.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "platform/ui/Form.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

namespace {

// The box's text with `inserted` in place of `length` characters from `start`.
QString replaced(QString text, int start, int length, const QString& inserted)
{
    return text.replace(start, length, inserted);
}

class FigureEditGuard : public QObject {
public:
    // One guard a box; guarding it again changes its field.
    static void guard(QLineEdit* box, FigureField field)
    {
        for (QObject* child : box->children())
            if (auto* guard = dynamic_cast<FigureEditGuard*>(child)) {
                guard->m_field = std::move(field);
                return;
            }
        new FigureEditGuard(box, std::move(field));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || m_box->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (key.matches(QKeySequence::Paste))
                return refusesPaste();
            // A key that types more than one character (a compose sequence, a dead key and its letter)
            // puts them all in, where the box's KeyPress sees only the first.
            return key.text().size() > 1 && refuses(withSelectionReplaced(key.text()), key.text());
        }
        case QEvent::ContextMenu:
            showContextMenu(static_cast<const QContextMenuEvent&>(*event));
            return true;
        case QEvent::Drop:
            return refusesDrop(static_cast<QDropEvent&>(*event));
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection() && refusesSelectionPaste();
        case QEvent::InputMethod:
            return refusesInputMethodText(static_cast<const QInputMethodEvent&>(*event));
        default:
            return false;
        }
    }

private:
    FigureEditGuard(QLineEdit* box, FigureField field) : QObject(box), m_box(box), m_field(std::move(field))
    {
        box->installEventFilter(this);
    }

    // Whether the edit that would make the box's text `after` by putting `inserted` in is refused; the
    // refusal has been told.
    bool refuses(const QString& after, const QString& inserted)
    {
        const std::optional<Message> refusal = editRefusal(m_field, m_box->text(), after, inserted);
        if (!refusal)
            return false;
        runGuarded(m_box, [&] {
            beep();
            msgBox(*refusal);
        });
        return true;
    }

    // A paste takes the place of the selection, or goes in at the cursor.
    QString withSelectionReplaced(const QString& inserted) const
    {
        if (m_box->hasSelectedText())
            return replaced(m_box->text(), m_box->selectionStart(), int(m_box->selectedText().size()),
                            inserted);
        return replaced(m_box->text(), m_box->cursorPosition(), 0, inserted);
    }

    bool refusesPaste()
    {
        const QString pasted = QGuiApplication::clipboard()->text();
        return refuses(withSelectionReplaced(pasted), pasted);
    }

    // The middle button pastes the window system's selection at the place its press put the cursor.
    bool refusesSelectionPaste()
    {
        const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Selection);
        return refuses(replaced(m_box->text(), m_box->cursorPosition(), 0, pasted), pasted);
    }

    // The menu's Paste: named so where Qt names its actions, else known by its caption, which Qt
    // translates in the context of QLineEdit (its shortcut after a tab).
    static bool isPaste(const QAction& action)
    {
        return action.objectName() == u"edit-paste" ||
               action.text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste");
    }

    // The box's own menu, whose Paste meets the rule.
    void showContextMenu(const QContextMenuEvent& event)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (!isPaste(*action))
                continue;
            action->disconnect(m_box);
            connect(action, &QAction::triggered, m_box, [this] {
                if (!refusesPaste())
                    m_box->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event.globalPos());
    }

    // A text dropped goes in where it is dropped; moved inside the box, it leaves where it was.
    bool refusesDrop(QDropEvent& event)
    {
        if (!event.mimeData()->hasText())
            return false;
        const QString dropped = event.mimeData()->text();
        int at = m_box->cursorPositionAt(event.position().toPoint());
        QString after = m_box->text();
        if (event.source() == m_box && event.dropAction() == Qt::MoveAction && m_box->hasSelectedText()) {
            const int start = m_box->selectionStart();
            const int length = int(m_box->selectedText().size());
            if (at >= start && at <= start + length)
                return false;
            after.remove(start, length);
            if (at > start)
                at -= length;
        }
        if (!refuses(replaced(after, at, 0, dropped), dropped))
            return false;
        event.ignore();
        return true;
    }

    // An input method's finished text takes the place of the selection, or of the characters it names
    // around the cursor.
    bool refusesInputMethodText(const QInputMethodEvent& event)
    {
        const QString committed = event.commitString();
        if (committed.isEmpty())
            return false;
        if (event.replacementLength() == 0 && event.replacementStart() == 0)
            return refuses(withSelectionReplaced(committed), committed);
        return refuses(replaced(m_box->text(), m_box->cursorPosition() + event.replacementStart(),
                                event.replacementLength(), committed),
                       committed);
    }

    QLineEdit* m_box;
    FigureField m_field;
};

} // namespace

void guardFigureEdits(QLineEdit* box, FigureField field)
{
    FigureEditGuard::guard(box, std::move(field));
}

} // namespace vesk::ui
