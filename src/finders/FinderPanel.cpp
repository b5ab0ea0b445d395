#include "finders/FinderPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"

namespace vesk::finders {

namespace {

template <class Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

FinderPanel::FinderPanel(QWidget* parent)
    : QWidget(parent), m_sortLabel(named(new QLabel(QStringLiteral("S&ort"), this), "lblPickListSort")),
      m_sort(named(new ui::ComboBox(this), "cboPickListSort")),
      m_findLabel(named(new QLabel(QStringLiteral("Pick List Finder"), this), "lblPickListFind")),
      m_find(named(new ui::TextBox(this), "txtPickListFind")),
      m_grid(named(new ui::DataGrid(this), "grdPickList")),
      m_data(named(new ui::DataControl(this), "datPickList")),
      m_edit(named(new QPushButton(QStringLiteral("&Edit"), this), "cmdPickListEdit")),
      m_buttons(new QHBoxLayout)
{
    setObjectName(QStringLiteral("fraPickList"));
    m_sortLabel->setBuddy(m_sort);
    m_findLabel->setBuddy(m_find);
    // A long caption ("Vendor Company Sort") takes a second line rather than losing its end in a narrow
    // panel.
    m_sortLabel->setWordWrap(true);
    m_findLabel->setWordWrap(true);
    // A finder is for finding: its rows are the items, lists and lookup rows of the database itself, which
    // only their own windows edit.
    m_grid->setAllowUpdate(false);
    // The window sets the finder's width; what it lists scrolls sideways within it.
    m_grid->setColumnsShownWhole(true);
    m_data->bindGrid(m_grid);
    m_data->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_sortLabel);
    layout->addWidget(m_sort);
    layout->addWidget(m_findLabel);
    layout->addWidget(m_find);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_data);
    m_buttons->addWidget(m_edit);
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
}

void FinderPanel::setEditCaption(const QString& caption)
{
    m_edit->setText(caption);
    m_edit->setVisible(!caption.isEmpty());
}

} // namespace vesk::finders
