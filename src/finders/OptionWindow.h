#pragma once

#include <functional>
#include <initializer_list>

#include <QCheckBox>
#include <QColor>
#include <QString>

#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/OptionButton.h"

class QLabel;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class Form;
} // namespace vesk::ui

// What the options windows of the processes share on screen: the colours that tell which captions
// apply, a selection set shown on its mark-all box and summary label, the group selection window opened
// on a set, and the loading that stores nothing.
namespace vesk::finders {

// Captions of options that do not apply are grey, those that apply black, and a set summary that
// applies dark blue. Nothing is disabled by it: the user may still set what does not apply now.
enum class CaptionState { Inapplicable, Applicable, Summary };

QColor captionColour(CaptionState state);
void showCaptions(std::initializer_list<QWidget*> controls, CaptionState state);

// Shows the set: the box ticked when it holds "~MARKALL" (ticking it by code stores nothing), and the
// summary in the label.
void showSelectionSet(const SelectionSet& set, QCheckBox* box, QLabel* summary, SummaryStyle style);
// The user ticked or unticked the box: the set's marker follows it and the label shows the set.
void applyMarkAllBox(SelectionSet& set, const QCheckBox* box, QLabel* summary, SummaryStyle style);

// The life an options window shares: each activation brings a maximized window back to its normal size,
// shows its row afresh (`load`, under the window's guard) and brings it to the front; its setup number
// is the Tag; unloading closes its row, whatever the row's state.
void activateOptions(ui::Form& window, const std::function<void()>& load);
qint32 setupNumberOf(const ui::Form& window);
void closeOptions(SetupRow& row);

// A combo box shows a stored list index; one it does not have shows no entry.
void showListIndex(ui::ComboBox* box, double stored);

// The output choices of a report's options: "Screen", "Printer", "File", in that order.
void fillOutputTypes(ui::ComboBox* box);

// The Run, Exit and Help buttons at the foot of an options window ("cmdExecute", "cmdExit", "cmdHelp").
struct OptionCommands {
    QWidget* bar;
    QPushButton* run;
    QPushButton* exit;
    QPushButton* help;
};
OptionCommands buildOptionCommands(QWidget* window);

// The tool bar of a window of saved setups ("Panel3D44"): Run, New, Settings, the setup's number in a
// sunken cell, Delete, Help and Exit, under their program names.
struct SetupToolBar {
    QWidget* bar;
    QPushButton* cmdStartProcess;
    QPushButton* cmdNewProcess;
    QPushButton* cmdSettings;
    QLabel* fraProcessNumber;
    QPushButton* cmdDeleteProcess;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
};
SetupToolBar buildSetupToolBar(QWidget* window);

// Routes the clicks of a window's option buttons and check boxes to its handlers by index. A box acts on
// what the user's click or key made of it; setting it by code raises nothing.
template <class Window>
void onOptionClicks(Window* window, ui::ControlArray<ui::OptionButton>& options,
                    void (Window::*optionClicked)(int), ui::ControlArray<QCheckBox>& boxes,
                    void (Window::*boxClicked)(int))
{
    options.forEach([window, optionClicked](int index, ui::OptionButton* option) {
        ui::on(window, option, &ui::OptionButton::clicked,
               [window, optionClicked, index] { (window->*optionClicked)(index); });
    });
    boxes.forEach([window, boxClicked](int index, QCheckBox* box) {
        ui::on(window, box, &QCheckBox::clicked,
               [window, boxClicked, index] { (window->*boxClicked)(index); });
    });
}

// Opens the group selection window on a set and a source (see OpenGroupSelectWindow), with the
// activity class `filter` of "Activity Types by Type", when the window gate lets it open. The window's
// choices show at the options window's next activation.
void openSelectionWindow(const QString& group, const QString& source, const QString& filter = QString());

// Loading a window's options sets its option buttons and combo boxes, which raises their clicks as a
// user's choice would. Those clicks store nothing: a handler asks active() and leaves the row alone.
class OptionLoading {
public:
    class Scope {
    public:
        explicit Scope(int& depth) : m_depth(depth) { ++m_depth; }
        ~Scope() { --m_depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int& m_depth;
    };

    [[nodiscard]] Scope begin() { return Scope(m_depth); }
    bool active() const { return m_depth > 0; }

private:
    int m_depth = 0;
};

} // namespace vesk::finders
