/*
 * Supplies the shared frame of the list process option windows. A derived window calls the two
 * build methods to create the panels and places the returned widgets in its own layout. The
 * opener's values stay in the Tag and a carrier label, and are read when asked for rather than
 * copied into fields.
 */
#include "lists/ListProcessOptionsWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lists/CurrentList.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

ListProcessOptionsWindow::ListProcessOptionsWindow(const QString& caption, ui::HelpTopic helpTopic,
                                                   QWidget* parent)
    : Form(parent), m_helpTopic(helpTopic)
{
    setWindowTitle(caption);
    ui::setHelpContextId(this, m_helpTopic);
    // A starting text that stands until the opener writes the combo number over it.
    lblCurrentID->setText(QStringLiteral("CurrentID"));
}

QWidget* ListProcessOptionsWindow::buildProcessName()
{
    QGroupBox* panel = fra.add(0, new QGroupBox(QStringLiteral("Process Name"), this));
    lbl.add(0, new QLabel(panel));
    lbl(0)->setWordWrap(true);
    (new QVBoxLayout(panel))->addWidget(lbl(0));
    return panel;
}

// The caller picks the panel's index; 0 is taken by the process name. The command pointers are
// null until this has run.
QWidget* ListProcessOptionsWindow::buildCommands(int panel)
{
    QGroupBox* commands = fra.add(panel, new QGroupBox(this));
    cmdExecute = ui::named<QPushButton>(commands, u"cmdExecute", QStringLiteral("&Run"));
    cmdExit = ui::named<QPushButton>(commands, u"cmdExit", QStringLiteral("E&xit"));
    cmdHelp = ui::named<QPushButton>(commands, u"cmdHelp", QStringLiteral("&Help"));
    auto* layout = new QHBoxLayout(commands);
    for (QPushButton* command : {cmdExecute, cmdExit, cmdHelp})
        layout->addWidget(command);
    // The lambda calls the virtual handler at click time, so the derived window's own version
    // runs; the same holds for Exit.
    ui::on(this, cmdExecute, &QPushButton::clicked, [this] { cmdExecute_Click(); });
    ui::on(this, cmdExit, &QPushButton::clicked, [this] { cmdExit_Click(); });
    ui::on(this, cmdHelp, &QPushButton::clicked, [this] { cmdHelp_Click(); });
    return commands;
}

qint32 ListProcessOptionsWindow::setupNumber() const
{
    return qint32(vb::Val(tag()));
}

QString ListProcessOptionsWindow::currentList() const
{
    // Asked afresh on each call, so a list chosen after this window opened is the one used.
    return currentListCombo(lblCurrentID->text());
}

void ListProcessOptionsWindow::cmdExit_Click()
{
    Unload();
}

void ListProcessOptionsWindow::cmdHelp_Click()
{
    shell::ShowHelpContext(m_helpTopic);
}

} // namespace vesk::lists
