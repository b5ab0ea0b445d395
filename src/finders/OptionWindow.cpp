#include "finders/OptionWindow.h"

#include <QCheckBox>
#include <QLabel>

#include "finders/OpenGroupSelectWindow.h"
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
    return Qt::black;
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
    set.markAll(box->isChecked());
    summary->setText(selectionSummary(set.state(), style));
}

void openSelectionWindow(const QString& group, const QString& source)
{
    qint16 refused = 0;
    shell::CheckWindowAllowed(QStringLiteral("Group Selection Window"), refused);
    if (refused == -1)
        return;
    OpenGroupSelectWindow(Value(group), Value(source));
}

} // namespace vesk::finders
