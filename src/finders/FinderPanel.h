#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class TextBox;
} // namespace vesk::ui

namespace vesk::finders {

// The finder (pick list) a window embeds: the sort choice, the find box, the grid over its data control
// and the edit button, under the names the program gives them. Its grid shows and is never typed into. The
// shared builders take the panel itself, so a window is served only through the finder it has. The window
// connects its own handlers to the controls and adds the buttons of its own finder to buttonRow().
class FinderPanel : public QWidget {
    Q_OBJECT

public:
    explicit FinderPanel(QWidget* parent = nullptr);

    QLabel& lblPickListSort() const { return *m_sortLabel; }
    ui::ComboBox& cboPickListSort() const { return *m_sort; }
    QLabel& lblPickListFind() const { return *m_findLabel; }
    ui::TextBox& txtPickListFind() const { return *m_find; }
    ui::DataGrid& grdPickList() const { return *m_grid; }
    ui::DataControl& datPickList() const { return *m_data; }
    QPushButton& cmdPickListEdit() const { return *m_edit; }
    QHBoxLayout& buttonRow() const { return *m_buttons; }
    // The Edit button's caption for the list shown; a list with no table to edit leaves it without one,
    // and the button then stands out of sight rather than as an empty box that does nothing.
    void setEditCaption(const QString& caption);

private:
    QLabel* m_sortLabel;
    ui::ComboBox* m_sort;
    QLabel* m_findLabel;
    ui::TextBox* m_find;
    ui::DataGrid* m_grid;
    ui::DataControl* m_data;
    QPushButton* m_edit;
    QHBoxLayout* m_buttons;
};

} // namespace vesk::finders
