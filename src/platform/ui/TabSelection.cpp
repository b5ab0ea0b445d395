#include "platform/ui/TabSelection.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/TypedPlace.h"

namespace vesk::ui {

namespace {

bool enteredAsByTab(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

bool usersAct(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

class TabSelection : public QObject {
public:
    explicit TabSelection(QLineEdit& box) : QObject(&box), m_box(box)
    {
        box.installEventFilter(this);
        connect(&box, &QLineEdit::textChanged, this, &TabSelection::selectWhole);
        // The text it has set again drops the selection and announces no change of the text.
        connect(&box, &QLineEdit::selectionChanged, this, [this] {
            if (!m_box.hasSelectedText())
                selectWhole();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &m_box && type == QEvent::FocusIn) {
            if (enteredAsByTab(static_cast<QFocusEvent*>(event)->reason()) && m_box.inputMask().isEmpty())
                hold();
        } else if (watched == &m_box && type == QEvent::FocusOut) {
            // The keyboard taken for a while comes back to the box as it was.
            if (userLeaves(m_box))
                release();
        } else if (m_holding && usersAct(type) && sentIntoWindow(*m_box.window(), *watched)) {
            release();
        }
        return false;
    }

private:
    // Until the user acts, the program's texts show as Tab showed the box's: every key and click of the
    // program is watched meanwhile.
    void hold()
    {
        if (m_holding)
            return;
        m_holding = true;
        qApp->installEventFilter(this);
    }

    void release()
    {
        if (!m_holding)
            return;
        m_holding = false;
        qApp->removeEventFilter(this);
    }

    void selectWhole()
    {
        if (!m_holding || m_box.text().isEmpty() || m_box.selectedText() == m_box.text())
            return;
        m_box.selectAll();
    }

    QLineEdit& m_box;
    bool m_holding = false;
};

} // namespace

void keepTabSelection(QLineEdit& box)
{
    new TabSelection(box);
}

} // namespace vesk::ui
