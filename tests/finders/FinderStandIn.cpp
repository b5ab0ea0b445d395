#include "FinderStandIn.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"

using namespace vesk;

QString captionOf(Served window)
{
    switch (window) {
    case Served::ItemMain:
        return QStringLiteral("Item Main Window");
    case Served::ItemRecipe:
        return QStringLiteral("Item Recipe Window");
    case Served::ItemStatistics:
        return QStringLiteral("Item Statistics Window");
    case Served::ItemExtras:
        return QStringLiteral("Item Extras Window");
    case Served::ListProcessing:
        return QStringLiteral("List Processing Window");
    case Served::NewListOptions:
        return QStringLiteral("New List Options");
    case Served::KeyRatioSetup:
        return QStringLiteral("Key Ratios Setup Window");
    case Served::NewKeyRatioSetups:
        return QStringLiteral("New Key Ratio Setup Options");
    }
    return {};
}

namespace {
template <class Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
} // namespace

FinderStandIn::FinderStandIn(const QString& caption)
    : cboPickListSort(named(new ui::ComboBox(this), "cboPickListSort")),
      lblPickListSort(named(new QLabel(QStringLiteral("Item S&ort"), this), "lblPickListSort")),
      lblPickListFind(named(new QLabel(this), "lblPickListFind")),
      txtPickListFind(named(new ui::TextBox(this), "txtPickListFind")),
      grdPickList(named(new ui::DataGrid(this), "grdPickList")),
      datPickList(named(new ui::DataControl(this), "datPickList")),
      datToolBarItem(named(new ui::DataControl(this), "datToolBarItem")),
      datListHeaders(named(new ui::DataControl(this), "datListHeaders")),
      cmdPickListEdit(named(new QPushButton(QStringLiteral("&Edit"), this), "cmdPickListEdit")),
      fraItemNumber(named(new QGroupBox(this), "fraItemNumber")),
      lblModelID(addCarrierLabel(QStringLiteral("lblModelID")))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblPickListSort, cboPickListSort, lblPickListFind, txtPickListFind, grdPickList, datPickList,
             datToolBarItem, datListHeaders, cmdPickListEdit, fraItemNumber})
        layout->addWidget(control);
    datPickList->bindGrid(grdPickList);
    connect(cboPickListSort, &ui::ComboBox::clicked, this, [this] {
        ++sortClicks;
        if (cboPickListSort_Click)
            cboPickListSort_Click();
    });
    connect(datToolBarItem, &ui::DataControl::Reposition, this, [this] {
        db::Recordset& item = datToolBarItem->recordset();
        if (item.isOpen() && !item.bof() && !item.eof())
            fraItemNumber->setTitle(item.value(u"Record Number").toText());
    });
}
