#pragma once

#include <initializer_list>

#include <QColor>
#include <QString>

#include "finders/ProcessOptions.h"

class QCheckBox;
class QLabel;
class QWidget;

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

// Opens the group selection window on a set and a source (see OpenGroupSelectWindow), when the window
// gate lets it open. The window's choices show at the options window's next activation.
void openSelectionWindow(const QString& group, const QString& source);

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
