/*
 * Builds two small windows for focus tests and keeps one log in which the first window's handlers
 * and buttons write what happened, in order. When its code box loses the focus, the handler defers
 * the leaving to the pick list, refuses the text or takes it, and a double click on a row ends a
 * deferral by filling the box. The exit and tool buttons ask for the focused control to be left
 * and use the answer, to close the window or to record it.
 */
#include "platform/ui/PickingWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/harness/WindowDriver.h"

namespace vesk::ui::testing {

// One list serves the whole program and outlives the windows: entries stay until a caller clears
// them through the reference.
QStringList& events()
{
    static QStringList seen;
    return seen;
}

frmPicking::frmPicking()
{
    setWindowTitle(QStringLiteral("Picking"));
    auto* layout = new QVBoxLayout(this);
    // The buttons come first in the keyboard order, as a list window's do: the focus the window system
    // gives back to the window goes to the first of them.
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdAll = new QPushButton(QStringLiteral("Select &All"), this);
    cmdAll->setObjectName(QStringLiteral("cmdAll"));
    txtCode = new TextBox(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtOther = new TextBox(this);
    txtOther->setObjectName(QStringLiteral("txtOther"));
    fraPickList = new QWidget(this);
    auto* pickLayout = new QVBoxLayout(fraPickList);
    txtFind = new TextBox(fraPickList);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lstRows = new QListWidget(fraPickList);
    lstRows->setObjectName(QStringLiteral("lstRows"));
    lstRows->addItems({QStringLiteral("ALOH"), QStringLiteral("UNIV")});
    lstRows->setMinimumHeight(120);
    pickLayout->addWidget(txtFind);
    pickLayout->addWidget(lstRows);
    // The boxes stand above the buttons though they were created after them: the layout sets the
    // place on screen, while the keyboard order follows creation.
    for (QWidget* control : {static_cast<QWidget*>(txtCode), static_cast<QWidget*>(txtOther), fraPickList})
        layout->addWidget(control);
    addStoringCommand(*this, *layout, commandLeft);
    layout->addWidget(cmdAdd);
    QObject::connect(cmdAdd, &QPushButton::clicked, this, [] { events() << QStringLiteral("Add pressed"); });
    layout->addWidget(cmdExit);
    layout->addWidget(cmdAll);
    QObject::connect(cmdAll, &QPushButton::clicked, this, [] { events() << QStringLiteral("All pressed"); });
    QObject::connect(cmdExit, &QPushButton::clicked, this, [this] {
        events() << QStringLiteral("Exit pressed");
        // A leave that is refused answers false, and the window stays open.
        if (leaveFocusedControl(*this))
            Unload();
    });
    onGotFocus(txtCode, [] { events() << QStringLiteral("code got"); });
    onLostFocus(txtCode, [this] {
        // Asked before the text is looked at, so even "bad" is deferred when the focus moves into
        // the pick list. With no focused widget at all, the text is judged at once.
        if (const QWidget* next = QApplication::focusWidget(); next && fraPickList->isAncestorOf(next)) {
            events() << QStringLiteral("code deferred");
            deferLeaving(txtCode, fraPickList);
            return;
        }
        if (txtCode->text() == u"bad") {
            events() << QStringLiteral("code refused");
            msgBox(QStringLiteral("No row is named 'bad'."), Buttons::OK, Icon::Exclamation,
                   QStringLiteral("Unknown Code"));
            refuseLeaving();
            return;
        }
        events() << QStringLiteral("code taken ") + txtCode->text();
    });
    QObject::connect(lstRows, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* row) {
        dropDeferredLeaving(txtCode);
        txtCode->setText(row->text());
        events() << QStringLiteral("chose ") + row->text();
    });
}

frmBeside::frmBeside()
{
    setWindowTitle(QStringLiteral("Beside"));
    txtBeside = new TextBox(this);
    txtBeside->setObjectName(QStringLiteral("txtBeside"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtBeside);
    // The strip below the box belongs to no child, so a click there lands on the window itself.
    layout->addSpacing(60);
}

void addStoringCommand(Form& window, QLayout& layout, std::vector<bool>& left)
{
    // By default a QToolButton takes the focus from Tab but not from a click, so the box still has
    // it when the command runs.
    auto* command = new QToolButton(&window);
    command->setObjectName(QStringLiteral("cmdCommand"));
    layout.addWidget(command);
    QObject::connect(command, &QToolButton::clicked, &window, [&window, &left] {
        left.push_back(leaveFocusedControl(window));
        left.push_back(leaveFocusedControl(window));
    });
}

void clickRowsBackground(frmPicking& window)
{
    QWidget* rows = window.lstRows->viewport();
    // Four pixels above the bottom edge: the list's minimum height of 120 leaves room below its
    // two rows.
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(rows->width() / 2, rows->height() - 4));
    letEventsRun();
}

} // namespace vesk::ui::testing
