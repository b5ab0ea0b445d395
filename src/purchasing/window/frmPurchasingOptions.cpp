/*
 * Builds the options window in code: each page builder creates its controls, files them in indexed
 * control arrays and lays them out, and the handlers, the tab order and the frame rules then find
 * a control by its array and index. The constructor therefore builds all pages before it connects
 * anything. Form_Load measures the finished window, fixes its least size and opens it in
 * proportion to the main window, and later resizes are held to that size through m_leastSize. The
 * options row is loaded on activation and closed on unload.
 */
#include "purchasing/window/frmPurchasingOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::purchasing {

namespace {

// The parent owns the page, so a builder can hand the bare pointer back without further clean-up.
QWidget* page(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    return widget;
}

// A row of controls, the first ones keeping their own width.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    // The layout starts without a parent: the caller must add it to another layout, which then
    // owns it. The widgets should already be children of the widget that the outer layout serves.
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignLeft);
    // The stretch takes all spare width, so the widgets before it, added with stretch 0, stay
    // packed to the left.
    layout->addStretch(1);
    return layout;
}

} // namespace

frmPurchasingOptions::frmPurchasingOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Purchasing and Forecasting Process Options Window"));
    ui::setHelpContextId(this, ui::HelpTopic(51010));
    // Both carriers hold these texts until the opener writes the setup's number and the list's
    // combo number over them.
    lblSetupNum->setText(QStringLiteral("0"));
    lblCurrentID->setText(QStringLiteral("Combo #"));

    // The opener writes the process name into the carrier lbl(6); the frame shows it.
    lbl.add(6, addCarrierLabel(QStringLiteral("lbl(6)")));
    QGroupBox* name = fra.add(12, new QGroupBox(QStringLiteral("Process Name"), this));
    lblProcessName = ui::named<QLabel>(name, u"lblProcessName");
    lblProcessName->setWordWrap(true);
    lblProcessName->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192)"));
    (new QVBoxLayout(name))->addWidget(lblProcessName);

    // The pages appear in the order they are added. That order also matters to the builders:
    // buildForecasting uses count captions that buildItemSelection and buildTargetLists have made.
    VSIndexTab1 = ui::named<ui::TabStrip>(this, u"VSIndexTab1");
    VSIndexTab1->addTab(buildItemSelection(), QStringLiteral("&1 Item Selection"));
    VSIndexTab1->addTab(buildTargetLists(), QStringLiteral("&2 Target  Lists"));
    VSIndexTab1->addTab(buildOrdering(), QStringLiteral("&3 Ordering"));
    VSIndexTab1->addTab(buildForecasting(), QStringLiteral("&4 Forecasting"));
    VSIndexTab1->addTab(buildMore(), QStringLiteral("&5 More"));

    // The pick list lies left of the pages and takes the window's extra width while it shows.
    auto* top = new QHBoxLayout;
    top->addWidget(name, 1);
    top->addWidget(buildCommands());
    auto* options = new QVBoxLayout;
    options->addLayout(top);
    options->addWidget(VSIndexTab1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPickList());
    layout->addLayout(options, 1);
    // Option buttons and boxes keep their own width: a click beside their text would not choose them.
    opt.forEach([](int, ui::OptionButton* option) {
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    });
    chk.forEach([](int, QCheckBox* box) { box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed); });
    // Must follow all page builders: it walks the control arrays as they stand, so a control added
    // to one of them later would have no handler.
    connectHandlers();
    connectPickList();
    HidePickList();
}

// Defined here, where the control types are complete; the header only declares them forward.
frmPurchasingOptions::~frmPurchasingOptions() = default;

void frmPurchasingOptions::Form_Load()
{
    // Measured with the pick list beside the pages, as a lookup field shows it. The frame adds its
    // title bar and borders to what the window's own controls need.
    sizePickList();
    // A layout leaves hidden widgets out of its size hints, so the finder has to show while the
    // least size is measured. It is hidden again straight after.
    finder->show();
    // The difference between the subwindow's hint and the form's own hint is the frame. With hints
    // of 716 by 538 and 700 by 500 pixels, 16 by 38 is added to what the controls need.
    const QSize need = minimumSizeHint() + (subWindow()->sizeHint() - sizeHint());
    finder->hide();
    // Each dimension is raised on its own. At 15 twips a pixel, a need of 640 by 400 pixels is
    // 9600 by 6000 twips, which gives a least size of 9600 by 6620.
    m_leastSize = {qMax(8850, ui::pixelsToTwips(need.width())), qMax(6620, ui::pixelsToTwips(need.height()))};
    // It opens at 0.65 of the main window's width and 0.4 of its height, never under its least size.
    QSize main;
    // Without a main window, main stays an invalid QSize of -1 by -1, and loadSizeTwips is given
    // that.
    if (const QWidget* frame = shell::mainWindow())
        main = {ui::pixelsToTwips(frame->frameGeometry().width()),
                ui::pixelsToTwips(frame->frameGeometry().height())};
    // loadSizeTwips takes one ratio for both dimensions, so it is asked twice and one dimension is
    // kept from each answer. A main window of 20000 by 14000 twips gives a width of 13000; 0.4 of
    // its height is 5600, so the least height stands instead.
    resizeTwips(shell::loadSizeTwips(main, m_leastSize, 0.65).width(),
                shell::loadSizeTwips(main, m_leastSize, 0.4).height());
    finder->datPickList().setDatabase(shell::session().dbCompany);
    setTabOrder();
    // Called outright so that the width growth and the pick list's size are set for the opening
    // size, whether or not resizeTwips brought a resize event.
    Form_Resize();
}

// The keyboard order: the pages, then the options of the first three pages from top to bottom and the
// forecast's source and period, then the options that joined the window later, then the commands and
// the pick list.
void frmPurchasingOptions::setTabOrder()
{
    std::vector<QWidget*> order{VSIndexTab1};
    // Appends controls of one array by index. The controls must exist by now, which holds because
    // the constructor has built all pages before Form_Load runs.
    const auto add = [&order](auto& array, std::initializer_list<int> indexes) {
        for (const int index : indexes)
            order.push_back(array(index));
    };
    add(opt, {100, 101, 102, 109});
    add(cbo, {100});
    add(cmd, {100});
    add(chk, {100, 105});
    add(opt, {103, 104, 105});
    add(cmd, {101});
    add(chk, {101, 106});
    add(opt, {200, 201, 202});
    add(cbo, {200});
    add(chk, {201, 202});
    add(txt, {200, 201});
    add(cmd, {200});
    // chk(308) is left out of the order because buildOrdering hides it.
    add(chk, {200, 300, 301, 302, 303, 304, 305, 306, 307});
    add(opt, {300, 301, 302});
    add(chk, {309});
    add(opt, {303, 304, 305, 400, 401, 402, 406, 407});
    add(txtDate, {0});
    add(opt, {408, 409});
    add(txtDate, {1});
    add(opt, {410, 411});
    add(txtDate, {4});
    add(txt, {300, 301, 302, 303});
    order.push_back(&finder->txtPickListFind());
    add(opt, {403, 404, 405});
    add(cmd, {400});
    add(chk, {400, 310, 203});
    // 307 comes before 306 because it stands above it on the ordering page.
    add(opt, {307, 306, 106, 107, 108});
    add(chk, {204, 205});
    add(opt, {203, 204, 205});
    add(txt, {202});
    add(chk, {501});
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdExecute, cmdHelp, cmdExit, &finder->cboPickListSort(),
                                         &finder->grdPickList(), cmdPickListInsert, cmdPickListSize})
        order.push_back(control);
    // QWidget::setTabOrder places its second widget right after its first, so the chain has to be
    // linked from front to back. A control listed twice would end up at its later place. The list
    // holds at least the tab strip, so starting at 1 is valid.
    for (std::size_t index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order[index - 1], order[index]);
}

// A resize event that arrives before Form_Load has measured the window works with the initial
// m_leastSize of 8850 by 6620.
void frmPurchasingOptions::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// A window made smaller than its least size goes back to it; extra width goes to the pick list.
void frmPurchasingOptions::Form_Resize()
{
    // No growth returned means there is nothing to share out: intWidthGrowth and the pick list
    // stay as they were.
    const std::optional<QSize> growth = shell::keepDesignSize(*this, m_leastSize);
    if (!growth)
        return;
    // Stored before sizePickList runs, so that the pick list is sized with the present growth and
    // not with that of the previous resize.
    intWidthGrowth = growth->width();
    sizePickList();
}

void frmPurchasingOptions::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // childAt gives null only where no visible child lies under the pointer, so a double-click on
    // a control or a frame does not change the window's size.
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, m_leastSize); });
}

// The index, not the page, identifies the frame: the frame rules name it as "fra(15)". A frame can
// move to another page, but it must keep its index.
QGroupBox* frmPurchasingOptions::frame(int index, const QString& caption, QWidget* parent)
{
    return fra.add(index, new QGroupBox(caption, parent));
}

// The parent decides which options exclude one another, so options of one choice must share a
// container and an unrelated choice needs a container of its own.
ui::OptionButton* frmPurchasingOptions::option(int index, const QString& caption, QWidget* parent)
{
    return opt.add(index, new ui::OptionButton(caption, parent));
}

QCheckBox* frmPurchasingOptions::check(int index, const QString& caption, QWidget* parent)
{
    return chk.add(index, new QCheckBox(caption, parent));
}

ui::TextBox* frmPurchasingOptions::dateBox(int index, QWidget* parent)
{
    return txtDate.add(index, new ui::TextBox(parent));
}

// All numbers follow from two arguments. With firstOption 408 and box 1 this makes opt(408),
// opt(409), txtDate(1) and lblSetup(12); with 406 and 0 it makes opt(406), opt(407), txtDate(0)
// and lblSetup(11).
void frmPurchasingOptions::periodBound(QWidget* container, int firstOption, const QString& open,
                                       const QString& dated, int box)
{
    // The label shows a bare equals sign until a caption with the date is put in its place.
    lblSetup.add(11 + box, new QLabel(QStringLiteral("="), container));
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(option(firstOption, open, container), 0, 0, Qt::AlignLeft);
    grid->addWidget(option(firstOption + 1, dated, container), 1, 0, Qt::AlignLeft);
    grid->addWidget(dateBox(box, container), 1, 1, Qt::AlignLeft);
    grid->addWidget(lblSetup(11 + box), 1, 2, Qt::AlignLeft);
    // The last column takes the spare width, which leaves room for the date caption and keeps the
    // box next to its option.
    grid->setColumnStretch(2, 1);
}

QWidget* frmPurchasingOptions::buildItemSelection()
{
    QWidget* tab = page(this);
    QGroupBox* sources =
        frame(0, QStringLiteral("Sources of Items for New Lists or Merges to Target Lists"), tab);
    auto* sourceGrid = new QGridLayout(sources);
    sourceGrid->addWidget(option(100, QStringLiteral("Selected items"), sources), 0, 0, Qt::AlignLeft);
    sourceGrid->addWidget(option(101, QStringLiteral("Selected lists"), sources), 0, 1, Qt::AlignLeft);
    sourceGrid->addWidget(option(102, QStringLiteral("Current list"), sources), 1, 0, Qt::AlignLeft);
    sourceGrid->addWidget(option(109, QStringLiteral("None (no new lists or merges)"), sources), 1, 1,
                          Qt::AlignLeft);

    QGroupBox* criteria = frame(15, QStringLiteral("Item Selection Criteria"), tab);
    lbl.add(100, new QLabel(QStringLiteral("Select By:"), criteria));
    cbo.add(100, new ui::ComboBox(criteria));
    cmd.add(100, new QPushButton(QStringLiteral("&Range . . ."), criteria));
    check(100, QStringLiteral("Full Range"), criteria);
    // The count captions have a numbering of their own: 0, 1, 2 and 4 stand beside the buttons
    // cmd(100), cmd(101), cmd(200) and cmd(400). There is no caption 3.
    lblSelections.add(0, new QLabel(QStringLiteral("(All/Some Selected)"), criteria));
    auto* criteriaGrid = new QGridLayout(criteria);
    criteriaGrid->addWidget(lbl(100), 0, 0);
    criteriaGrid->addWidget(cbo(100), 1, 0);
    criteriaGrid->addWidget(cmd(100), 1, 1);
    criteriaGrid->addWidget(chk(100), 0, 2, Qt::AlignLeft);
    criteriaGrid->addWidget(lblSelections(0), 1, 2);
    // Only the sort box's column grows with the window; the range button and the "Full Range" box
    // keep their width.
    criteriaGrid->setColumnStretch(0, 1);

    QGroupBox* types = frame(16, QStringLiteral("Item Types Included"), tab);
    QGroupBox* members = frame(19, QString(), types);
    members->setFlat(true);
    auto* typeGrid = new QGridLayout(types);
    typeGrid->addWidget(check(105, QStringLiteral("All Items (overrides all below)"), types), 0, 0, 1, 2,
                        Qt::AlignLeft);
    typeGrid->addWidget(option(103, QStringLiteral("Active"), types), 1, 0, Qt::AlignLeft);
    typeGrid->addWidget(option(104, QStringLiteral("Inactive"), types), 2, 0, Qt::AlignLeft);
    typeGrid->addWidget(option(105, QStringLiteral("Both"), types), 3, 0, Qt::AlignLeft);
    auto* memberColumn = new QVBoxLayout(members);
    memberColumn->setContentsMargins(0, 0, 0, 0);
    memberColumn->addWidget(option(106, QStringLiteral("Unjoined"), members));
    memberColumn->addWidget(option(107, QStringLiteral("Members"), members));
    memberColumn->addWidget(option(108, QStringLiteral("Both"), members));
    typeGrid->addWidget(members, 1, 1, 3, 1, Qt::AlignLeft);
    typeGrid->addWidget(check(106, QStringLiteral("Only Items Not Already on Any List "), types), 4, 0, 1, 2,
                        Qt::AlignLeft);

    QGroupBox* classes = frame(17, QStringLiteral("Report Classes Included"), tab);
    cmd.add(101, new QPushButton(QStringLiteral("Report &Class Range . . ."), classes));
    lblSelections.add(1, new QLabel(QStringLiteral("(X Selected)"), classes));
    auto* classColumn = new QVBoxLayout(classes);
    classColumn->addWidget(cmd(101));
    classColumn->addWidget(lblSelections(1));
    classColumn->addWidget(check(101, QStringLiteral("Full Range"), classes));
    classColumn->addStretch(1);

    auto* bottom = new QHBoxLayout;
    // The two frames share the row's width three to two, as far as their least widths allow: of
    // 500 pixels, about 300 go to the item types and 200 to the report classes.
    bottom->addWidget(types, 3);
    bottom->addWidget(classes, 2);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(sources);
    layout->addWidget(criteria);
    layout->addLayout(bottom);
    // The closing stretch takes the page's spare height, so the frames stay together at the top
    // instead of spreading out.
    layout->addStretch(1);
    return tab;
}

QWidget* frmPurchasingOptions::buildTargetLists()
{
    QWidget* tab = page(this);
    QGroupBox* target = frame(200, QStringLiteral("Process Target"), tab);
    auto* targetColumn = new QVBoxLayout(target);
    targetColumn->addLayout(row({option(200, QStringLiteral("One new list from selected items"), target),
                                 option(201, QStringLiteral("Current list"), target),
                                 option(202, QStringLiteral("Selected target lists"), target)}));
    targetColumn->addWidget(
        check(204, QStringLiteral("Copy the current or target lists and only change the copies"), target));
    targetColumn->addWidget(check(
        205, QStringLiteral("Merge selected items into the current or target lists (or copies thereof)"),
        target));

    QGroupBox* organization =
        frame(204, QStringLiteral("Organization of Appended Lines / Reorganization of Processed Lists"), tab);
    lbl.add(201, new QLabel(QStringLiteral("Sort By:"), organization));
    cbo.add(200, new ui::ComboBox(organization));
    auto* organizationGrid = new QGridLayout(organization);
    organizationGrid->addWidget(lbl(201), 0, 0, Qt::AlignLeft);
    organizationGrid->addWidget(cbo(200), 1, 0, Qt::AlignLeft);
    organizationGrid->addWidget(
        check(203, QStringLiteral("Reorganize target lists completely"), organization), 0, 1, Qt::AlignLeft);
    organizationGrid->addWidget(check(201, QStringLiteral("Make section heading lines"), organization), 1, 1,
                                Qt::AlignLeft);
    organizationGrid->addWidget(check(202, QStringLiteral("Make page feed lines"), organization), 2, 1,
                                Qt::AlignLeft);

    QGroupBox* dates = frame(20, QStringLiteral("List Copies' and New Lists' Dates"), tab);
    // Made before the row below, which looks it up as txt(202). The three date options have this
    // frame as their parent and not the target frame, so choosing a date leaves the process target
    // alone.
    txt.add(202, new ui::TextBox(dates));
    (new QHBoxLayout(dates))
        ->addLayout(row({option(203, QStringLiteral("Today"), dates),
                         option(204, QStringLiteral("Use the target lists' dates"), dates),
                         option(205, QStringLiteral("Use this date:"), dates), txt(202)}));

    QGroupBox* listType = frame(201, QStringLiteral("New List Type"), tab);
    (new QVBoxLayout(listType))->addWidget(txt.add(200, new ui::TextBox(listType)));
    // The list type and report class boxes are txt(200) and txt(201). They share the txt array
    // with the order percentages, so one lost-focus handler serves them all and tells them apart
    // by index.
    QGroupBox* reportClass = frame(208, QStringLiteral("New List Report Class"), tab);
    (new QVBoxLayout(reportClass))->addWidget(txt.add(201, new ui::TextBox(reportClass)));
    QGroupBox* targets = frame(203, QStringLiteral("Process Target List Selection"), tab);
    cmd.add(200, new QPushButton(QStringLiteral("Target List Selection . . ."), targets));
    lblSelections.add(2, new QLabel(QStringLiteral("(X Selected)"), targets));
    auto* targetsColumn = new QVBoxLayout(targets);
    targetsColumn->addWidget(cmd(200));
    targetsColumn->addWidget(lblSelections(2));
    targetsColumn->addWidget(check(200, QStringLiteral("All Lists"), targets));

    auto* newLists = new QVBoxLayout;
    newLists->addWidget(listType);
    newLists->addWidget(reportClass);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(newLists, 1);
    bottom->addWidget(targets, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(target);
    layout->addWidget(organization);
    layout->addWidget(dates);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return tab;
}

QWidget* frmPurchasingOptions::buildOrdering()
{
    QWidget* tab = page(this);
    QGroupBox* methods = frame(300, QStringLiteral("Order Quantity Calculation Method"), tab);
    auto* methodGrid = new QGridLayout(methods);
    // The position in this table fixes the box's index: entry k becomes chk(300 + k), from
    // chk(300) to chk(308). Inserting or moving an entry would shift the meaning of the boxes
    // after it.
    const char* captions[] = {"Build to minimum par (normal method)",
                              "Build to maximum par",
                              "Build to maximum par if below minimum par",
                              "Item-by-item % of last use",
                              "Build to min par x ",
                              "Last usage qty x ",
                              "Standard order x ",
                              "Forecast qty x ",
                              "Largest of the above selected methods"};
    for (int k = 0; k < 9; ++k) {
        methodGrid->addWidget(check(300 + k, QString::fromLatin1(captions[k]), methods), k, 0);
        // Only the four "x" methods take a percentage. The offset 296 makes their boxes start at
        // 300: k = 4 gives txt(300) beside chk(304), and k = 7 gives txt(303) beside chk(307). Box
        // and percentage therefore differ by 4, not by 0.
        if (k >= 4 && k <= 7) {
            methodGrid->addWidget(txt.add(296 + k, new ui::TextBox(methods)), k, 1);
            methodGrid->addWidget(new QLabel(QStringLiteral("%"), methods), k, 2);
        }
    }
    // Hidden but still built, so code that walks the chk array or looks up chk(308) finds it. Its
    // grid row 8 stays reserved, which is why the options below begin at row 9.
    chk(308)->setVisible(false);
    // Spans the three columns so that the long caption does not push the percentage boxes to the
    // right.
    methodGrid->addWidget(option(307, QStringLiteral("Replace target list qtys with order qtys"), methods), 9,
                          0, 1, 3, Qt::AlignLeft);
    methodGrid->addWidget(option(306, QStringLiteral("Add original target list qtys to order qtys"), methods),
                          10, 0, 1, 3, Qt::AlignLeft);

    QGroupBox* base = frame(305, QStringLiteral("Base Level Type for Build-To Methods"), tab);
    auto* baseGrid = new QGridLayout(base);
    baseGrid->addWidget(option(300, QStringLiteral("Periodic (normal method"), base), 0, 0, Qt::AlignLeft);
    // The option's caption runs on in a plain label, which takes no part in the choice: a click on
    // this second line does not choose the option.
    baseGrid->addWidget(new QLabel(QStringLiteral("based on last count)"), base), 1, 0, Qt::AlignLeft);
    baseGrid->addWidget(option(301, QStringLiteral("Perpetual (adjusted since"), base), 2, 0, Qt::AlignLeft);
    baseGrid->addWidget(new QLabel(QStringLiteral("last count)"), base), 3, 0, Qt::AlignLeft);
    baseGrid->addWidget(option(302, QStringLiteral("Zero (treat current stock level as zero)"), base), 4, 0,
                        Qt::AlignLeft);
    baseGrid->addWidget(check(309, QStringLiteral("Forecast version of the above"), base), 5, 0,
                        Qt::AlignLeft);

    QGroupBox* rounding = frame(306, QStringLiteral("Order Rounding and List Clean-Up"), tab);
    auto* roundingGrid = new QGridLayout(rounding);
    roundingGrid->addWidget(option(303, QStringLiteral("Use precise qtys (not rounded)"), rounding), 0, 0, 1,
                            2);
    roundingGrid->addWidget(option(304, QStringLiteral("Round to the nearest"), rounding), 1, 0,
                            Qt::AlignLeft);
    roundingGrid->addWidget(new QLabel(QStringLiteral("whole number"), rounding), 1, 1, Qt::AlignLeft);
    roundingGrid->addWidget(
        option(305, QStringLiteral("Round to a multiple of the standard order"), rounding), 2, 0,
        Qt::AlignLeft);
    roundingGrid->addWidget(new QLabel(QStringLiteral("the standard order (if > 0)"), rounding), 3, 0,
                            Qt::AlignLeft);
    roundingGrid->addWidget(check(310, QStringLiteral("Include items with order qty <= 0"), rounding), 4, 0,
                            1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(base);
    right->addWidget(rounding);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(tab);
    // Equal stretch gives the methods and the right-hand column half the page each, as far as
    // their least widths allow.
    layout->addWidget(methods, 1);
    layout->addLayout(right, 1);
    return tab;
}

// Has to run after buildItemSelection and buildTargetLists, because it colours lblSelections(1)
// and lblSelections(2), which they create, together with its own lblSelections(4).
QWidget* frmPurchasingOptions::buildForecasting()
{
    QWidget* tab = page(this);
    QGroupBox* source = frame(5, QStringLiteral("Forecasting Data Source"), tab);
    auto* sourceColumn = new QVBoxLayout(source);
    sourceColumn->addWidget(option(400, QStringLiteral("Activity of target lists' items"), source));
    sourceColumn->addWidget(option(401, QStringLiteral("Sum of selected lists' qtys "), source));
    sourceColumn->addWidget(option(402, QStringLiteral("Sum of the current list's qtys"), source));
    // The history options 403 to 405 are in a frame beside that of the source options 400 to 402,
    // not inside it, so the two choices do not clear each other.
    QGroupBox* history = frame(9, QStringLiteral("Activity History Type"), tab);
    auto* historyColumn = new QVBoxLayout(history);
    historyColumn->addWidget(option(403, QStringLiteral("Periodic Use"), history));
    historyColumn->addWidget(option(404, QStringLiteral("Perpetual Use"), history));
    historyColumn->addWidget(option(405, QStringLiteral("Receiving"), history));
    QGroupBox* lists = frame(18, QStringLiteral("Lists for Item Qty Sums"), tab);
    cmd.add(400, new QPushButton(QStringLiteral("List Selection . . ."), lists));
    lblSelections.add(4, new QLabel(QStringLiteral("(X Selected)"), lists));
    auto* listColumn = new QVBoxLayout(lists);
    listColumn->addWidget(cmd(400));
    listColumn->addWidget(check(400, QStringLiteral("All Lists"), lists));
    listColumn->addWidget(lblSelections(4));
    // The count captions of the sets read in dark blue until their rules run.
    finders::showCaptions({lblSelections(1), lblSelections(2), lblSelections(4)},
                          finders::CaptionState::Summary);

    QGroupBox* range =
        fraDate.add(1, new QGroupBox(QStringLiteral("Forecast Date Range from Activity Records"), tab));
    // The start's options and the end's each in a container of their own: an option chosen clears a
    // chosen option anywhere inside its container, within nested containers too: a click on "Start at:"
    // must not clear the end's choice.
    auto* starts = new QWidget(range);
    // A flat frame without a title looks like the plain container of the start, yet as fra(14) it
    // can be reached by name.
    QGroupBox* ends = frame(14, QString(), range);
    ends->setFlat(true);
    periodBound(starts, 406, QStringLiteral("Start at the start or "), QStringLiteral("Start at:"), 0);
    periodBound(ends, 408, QStringLiteral("End at the end or "), QStringLiteral("End at: "), 1);
    auto* rangeGrid = new QVBoxLayout(range);
    rangeGrid->addWidget(starts);
    rangeGrid->addWidget(ends, 0, Qt::AlignLeft);

    // The reference date is a choice of its own, so its two options get a separate frame. Its box
    // is txtDate(4); unlike the boxes 0 and 1 of the period it has no date caption beside it.
    QGroupBox* relative =
        fraDate.add(3, new QGroupBox(QStringLiteral("Generic Dates are relative to:"), tab));
    (new QHBoxLayout(relative))
        ->addLayout(row({option(410, QStringLiteral("Today (MM/DD/YY)"), relative),
                         option(411, QStringLiteral("This date:"), relative), dateBox(4, relative)}));

    auto* top = new QHBoxLayout;
    top->addWidget(source);
    top->addWidget(history);
    top->addWidget(lists);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(range);
    layout->addWidget(relative);
    layout->addStretch(1);
    return tab;
}

QWidget* frmPurchasingOptions::buildMore()
{
    QWidget* tab = page(this);
    QGroupBox* lowest = frame(22, QStringLiteral("Lowest Cost Selection"), tab);
    (new QVBoxLayout(lowest))
        ->addWidget(check(501, QStringLiteral("Mark same-name, lowest-cost items with \"Y\""), lowest));
    auto* layout = new QVBoxLayout(tab);
    // Put in a row so that the frame keeps its own width at the left instead of stretching across
    // the page.
    layout->addLayout(row({lowest}));
    layout->addStretch(1);
    return tab;
}

QWidget* frmPurchasingOptions::buildCommands()
{
    // The window is the panel's parent, not a page, so the commands stay in view whichever page is
    // chosen.
    QGroupBox* panel = frame(7, QString(), this);
    cmdExecute = ui::named<QPushButton>(panel, u"cmdExecute", QStringLiteral("&Run"));
    cmdHelp = ui::named<QPushButton>(panel, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(panel, u"cmdExit", QStringLiteral("E&xit"));
    auto* layout = new QHBoxLayout(panel);
    for (QPushButton* command : {cmdExecute, cmdHelp, cmdExit})
        layout->addWidget(command);
    return panel;
}

void frmPurchasingOptions::connectHandlers()
{
    // The index is captured by value because the handler outlives this walk through the array. One
    // method serves the whole array and picks its case by that index.
    opt.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { opt_Click(index); });
    });
    // QCheckBox emits clicked when the user toggles the box, not when code calls setChecked. A box
    // set from code therefore does not run chk_Click as if the user had chosen it.
    chk.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chk_Click(index); });
    });
    cbo.forEach([this](int index, ui::ComboBox* box) {
        ui::on(this, box, &ui::ComboBox::clicked, [this, index] { cbo_Click(index); });
    });
    cmd.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmd_Click(index); });
    });
    // The texts are handled when the box loses the focus, not at each keystroke, so a half-typed
    // entry is not acted on. onLostFocus is not given the window, so the call is wrapped in
    // runHandler here.
    txt.forEach([this](int index, ui::TextBox* box) {
        ui::onLostFocus(box, [this, index] { runHandler([this, index] { txt_LostFocus(index); }); });
    });
    txtDate.forEach([this](int index, ui::TextBox* box) {
        ui::onLostFocus(box, [this, index] { runHandler([this, index] { txtDate_LostFocus(index); }); });
    });
    // A percentage of an order method is typed with digits, a sign and a decimal point; any other
    // character, typed, pasted or dropped, is refused in words naming the method.
    const char* const methods[] = {"Build to Min Par %", "Last Usage Qty %", "Standard Order %",
                                   "Forecast Qty %"};
    for (int index = 300; index <= 303; ++index)
        ui::onFigureKeys(txt(index),
                         {QString::fromLatin1(methods[index - 300]), ui::FigureKind::SignedNumber});
    ui::on(this, VSIndexTab1, &ui::TabStrip::clicked, &frmPurchasingOptions::VSIndexTab1_Click);
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmPurchasingOptions::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmPurchasingOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmPurchasingOptions::cmdExit_Click);
}

// Loading here and not in Form_Load means that a Tag or carrier text written since the window was
// last active is taken into account.
void frmPurchasingOptions::Form_Activate()
{
    runHandler([this] { LoadPurchasingOptions(); });
}

// The cancel flag is left untouched, so this window does not hold up its own closing. Choices are
// stored as they are made, which leaves nothing to save here.
void frmPurchasingOptions::Form_Unload(bool&)
{
    // A RuntimeError while closing the row is dropped so that the window still unloads; an
    // exception of another type would pass through.
    try {
        rsOptions.close();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::purchasing
