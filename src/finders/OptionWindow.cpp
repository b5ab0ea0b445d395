/*
 * Each function here serves one moment in an options window's life: building its button bars,
 * reloading its row on activation, closing that row on unload. A selection set travels both ways,
 * from the set to the check box and label when it is shown, and from the box back to the set when
 * the user ticks it. Nothing is remembered between calls; the functions work on the window, row,
 * set or controls handed to them.
 */
#include "finders/OptionWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "finders/OpenGroupSelectWindow.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextColour.h"
#include "shell/WindowOpener.h"

namespace vesk::finders {

QColor captionColour(CaptionState state)
{
    switch (state) {
    case CaptionState::Inapplicable:
        return {128, 128, 128};
    case CaptionState::Summary:
        return {0, 0, 192};
    case CaptionState::Applicable:
        break;
    }
    // Applicable leaves the switch to arrive here, as would a value outside the enum.
    return Qt::black;
}

void activateOptions(ui::Form& window, const std::function<void()>& load)
{
    if (window.isMaximized())
        window.showNormal();
    window.runHandler(load);
    window.raise();
}

qint32 setupNumberOf(const ui::Form& window)
{
    // Val reads the number the Tag starts with: "12" gives 12, and a Tag without one gives 0.
    return qint32(vb::Val(window.tag()));
}

void closeOptions(SetupRow& row)
{
    // A RuntimeError from closing is dropped so that unloading can go on; other exceptions still
    // reach the caller.
    try {
        row.close();
    } catch (const RuntimeError&) {
    }
}

void showListIndex(ui::ComboBox* box, double stored)
{
    // The cast drops any fraction. With three entries, 2.0 selects the last one, while 3.0 and
    // -1.0 both end as -1.
    const int index = int(stored);
    box->setListIndex(index >= 0 && index < box->count() ? index : -1);
}

void fillOutputTypes(ui::ComboBox* box)
{
    // The entries are appended, so on an empty box Screen has index 0, Printer 1 and File 2.
    for (const char* output : {"Screen", "Printer", "File"})
        box->addItem(QString::fromLatin1(output));
}

OptionCommands buildOptionCommands(QWidget* window)
{
    auto* bar = new QWidget(window);
    OptionCommands commands{bar, ui::named<QPushButton>(bar, u"cmdExecute", QStringLiteral("&Run")),
                            ui::named<QPushButton>(bar, u"cmdExit", QStringLiteral("E&xit")),
                            ui::named<QPushButton>(bar, u"cmdHelp", QStringLiteral("&Help"))};
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the buttons and takes the spare width, which pushes them to the
    // right.
    row->addStretch(1);
    for (QPushButton* command : {commands.run, commands.exit, commands.help})
        row->addWidget(command);
    return commands;
}

SetupToolBar buildSetupToolBar(QWidget* window)
{
    auto* bar = ui::named<QWidget>(window, u"Panel3D44");
    SetupToolBar tools{bar,
                       ui::named<QPushButton>(bar, u"cmdStartProcess", QStringLiteral("&Run")),
                       ui::named<QPushButton>(bar, u"cmdNewProcess", QStringLiteral("&New")),
                       ui::named<QPushButton>(bar, u"cmdSettings", QStringLiteral("Se&ttings")),
                       ui::named<QLabel>(bar, u"fraProcessNumber"),
                       ui::named<QPushButton>(bar, u"cmdDeleteProcess", QStringLiteral("&Delete")),
                       ui::named<QPushButton>(bar, u"cmdHelp", QStringLiteral("&Help")),
                       ui::named<QPushButton>(bar, u"cmdExit", QStringLiteral("E&xit"))};
    tools.fraProcessNumber->setFrameShape(QFrame::Panel);
    tools.fraProcessNumber->setFrameShadow(QFrame::Sunken);
    tools.fraProcessNumber->setAlignment(Qt::AlignCenter);
    tools.fraProcessNumber->setMinimumWidth(60);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The list type is spelled out because buttons and a label have no common type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{
             tools.cmdStartProcess, tools.cmdNewProcess, tools.cmdSettings, tools.fraProcessNumber,
             tools.cmdDeleteProcess, tools.cmdHelp, tools.cmdExit})
        row->addWidget(control);
    row->addStretch(1);
    return tools;
}

void showCaptions(std::initializer_list<QWidget*> controls, CaptionState state)
{
    const QColor colour = captionColour(state);
    for (QWidget* control : controls)
        ui::setTextColour(control, colour);
}

void showSelectionSet(const SelectionSet& set, QCheckBox* box, QLabel* summary, SummaryStyle style)
{
    const SelectionSetState state = set.state();
    box->setChecked(state.markedAll);
    summary->setText(selectionSummary(state, style));
}

void applyMarkAllBox(SelectionSet& set, const QCheckBox* box, QLabel* summary, SummaryStyle style)
{
    // The marker must change before the state is read, or the label would still describe the old
    // set.
    set.markAll(box->isChecked());
    summary->setText(selectionSummary(set.state(), style));
}

void openSelectionWindow(const QString& group, const QString& source, const QString& filter)
{
    // Only -1 from the gate stops the opening; left at 0, the window opens.
    qint16 refused = 0;
    shell::CheckWindowAllowed(QStringLiteral("Group Selection Window"), refused);
    if (refused == -1)
        return;
    OpenGroupSelectWindow(Value(group), Value(source), Value(filter));
}

} // namespace vesk::finders
