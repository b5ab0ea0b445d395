#pragma once

#include <optional>

#include <QWidget>

#include "platform/db/Database.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class Form;
} // namespace vesk::ui

namespace vesk::companies {

// The widths of the finder's grid panel, in twips over the window's extra width (its width less its
// least width): after a resize of the window, narrow, and wide.
struct FinderWidths {
    int afterResize;
    int narrow;
    int wide;
};

// The companies finder of the program setup and backup windows: a narrow panel at the window's left
// listing the user's companies by name, with its sort choice and its Select and View buttons. Taking a
// row hands the company's number to the window, which moves its own companies record there; the finder
// never changes a row.
class CompaniesFinder : public QWidget {
    Q_OBJECT

public:
    CompaniesFinder(ui::Form& window, FinderWidths widths, QWidget* parent);

    // The tab strip beside the finder: a narrow panel leaves it room for its widest page.
    void setBesideTabs(const QTabWidget* tabs) { m_tabs = tabs; }
    // Reads the companies from the system database given: at every build.
    void setDatabase(const db::Database& system);

    // Builds the finder: its rows read again in name order, the grid on the first company.
    void build();
    // The grid stands on the active company.
    void showActiveCompany();
    void enable();
    void disable();
    bool isEnabled() const { return m_enabled; }
    // The window's extra width changed: the panel takes its width after a resize.
    void windowResized(int extraWidth);
    // The company the grid stands on; nothing when it stands on none.
    std::optional<qint32> currentNumber() const;
    // Reads the rows again where they are shown (a company added, deleted or made active).
    void refreshRows();
    int panelWidthTwips() const { return m_widthTwips; }

    QLabel* lblPickListSort;
    ui::ComboBox* cboPickListSort;
    QWidget* fraPickListGrid;
    ui::DataGrid* grdPickList;
    ui::DataControl* datPickList;
    QWidget* fraPickListControls;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;

Q_SIGNALS:
    // The user took the grid's row (a double-click or Select).
    void companyTaken(qint32 number);

private:
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void setPanelWidth(int widthTwips);
    void setCaptionsColour(bool enabled);

    FinderWidths m_widths;
    int m_extraWidth = 0; // 32-bit: a wide screen gives a window more than 32767 twips
    int m_widthTwips = 0;
    bool m_enabled = true;
    const QTabWidget* m_tabs = nullptr;
};

} // namespace vesk::companies
