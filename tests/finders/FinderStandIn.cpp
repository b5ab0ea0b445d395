/*
 * Builds a form around a real FinderPanel and offers the panel's controls as plain pointers. Two
 * signals are connected: a click in the sort combo is counted and handed to the test's callback,
 * and a move of datToolBarItem writes the record number into the group box title.
 */
#include "FinderStandIn.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"

using namespace vesk;

namespace {
// Returns the control in its own type, so it can be created and named within the initializer list.
template <class Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
} // namespace

// The finder must be created before the pointers taken from it; the header declares the members in
// this order.
FinderStandIn::FinderStandIn(finders::FinderWindow kind)
    : kind(kind), finder(new finders::FinderPanel(this)), cboPickListSort(&finder->cboPickListSort()),
      lblPickListSort(&finder->lblPickListSort()), lblPickListFind(&finder->lblPickListFind()),
      txtPickListFind(&finder->txtPickListFind()), grdPickList(&finder->grdPickList()),
      datPickList(&finder->datPickList()), cmdPickListEdit(&finder->cmdPickListEdit()),
      datToolBarItem(named(new ui::DataControl(this), "datToolBarItem")),
      datListHeaders(named(new ui::DataControl(this), "datListHeaders")),
      fraItemNumber(named(new QGroupBox(this), "fraItemNumber")),
      lblModelID(addCarrierLabel(QStringLiteral("lblModelID")))
{
    setWindowTitle(finders::captionOf(kind));
    lblPickListSort->setText(QStringLiteral("Item S&ort"));
    auto* layout = new QVBoxLayout(this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{finder, datToolBarItem, datListHeaders, fraItemNumber})
        layout->addWidget(control);
    // The click is counted even without a callback; calling an empty std::function would throw.
    connect(cboPickListSort, &ui::ComboBox::clicked, this, [this] {
        ++sortClicks;
        if (cboPickListSort_Click)
            cboPickListSort_Click();
    });
    connect(datToolBarItem, &ui::DataControl::Reposition, this, [this] {
        db::Recordset& item = datToolBarItem->recordset();
        // Before the first or after the last row there is no current record to read, and the title
        // stays as it was.
        if (item.isOpen() && !item.bof() && !item.eof())
            fraItemNumber->setTitle(item.value(u"Record Number").toText());
    });
}
