/*
 * Builds a window of common controls and ties each one's signal to a handler that appends a line
 * to m_events, which thus records what ran and in what order. The constructor creates and connects
 * the controls, while the sort list is filled only in Form_Load. The start button runs a count
 * that can be stopped partway, with a clock and per-item work that a test may supply. The delete
 * button depends on the name box, through updateControls.
 */
#include "frmSample.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "SampleCount.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ToolBar.h"

namespace vesk::ui::testing {

frmSample::frmSample(QWidget* parent)
    : Form(parent), cboSort(named<ComboBox>(this, u"cboSort")),
      chkAll(clickable<QCheckBox>(this, u"chkAll", &frmSample::chkAll_Click, QStringLiteral("&All"))),
      txtName(named<TextBox>(this, u"txtName")), VSIndexMain(named<TabStrip>(this, u"VSIndexMain")),
      cmdStart(
          clickable<QPushButton>(this, u"cmdStart", &frmSample::cmdStart_Click, QStringLiteral("&Start"))),
      cmdDelete(
          clickable<QPushButton>(this, u"cmdDelete", &frmSample::cmdDelete_Click, QStringLiteral("&Delete"))),
      lblCallingItem(addCarrierLabel(QStringLiteral("lblCallingItem")))
{
    setWindowTitle(QStringLiteral("Sample Window"));
    auto* toolBar = new ToolBar(this);
    // Set here and not in the initializer list because the tool bar has to exist first; nothing
    // above may use cmdToolBarCheck.
    cmdToolBarCheck = toolBar->addButton(ToolBar::Group::Left, u"cmdToolBarCheck", QStringLiteral("&Check"),
                                         QStringLiteral("Check the name."));
    on(this, cmdToolBarCheck, &QPushButton::clicked, &frmSample::cmdToolBarCheck_Click);

    auto* periods = new QWidget;
    auto* periodLayout = new QHBoxLayout(periods);
    for (const auto& [index, caption] :
         {std::pair{0, "&Day"}, std::pair{1, "&Week"}, std::pair{2, "&Month"}}) {
        OptionButton* option = optPeriod.add(index, new OptionButton(QString::fromLatin1(caption)));
        periodLayout->addWidget(option);
        // The index is captured by value, as the loop variable is gone by the time of a click. A
        // click on Week therefore notes "optPeriod_Click 1".
        on(this, option, &OptionButton::clicked, [this, index] { optPeriod_Click(index); });
    }
    optPeriod(0)->setChecked(true);

    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    // Adding a row makes the control a child of general, so it shows and hides with the first tab.
    form->addRow(QStringLiteral("Sort:"), cboSort);
    form->addRow(QStringLiteral("Name:"), txtName);
    form->addRow(periods);
    form->addRow(chkAll);
    VSIndexMain->addTab(general, QStringLiteral("&1 General"));
    VSIndexMain->addTab(new QWidget, QStringLiteral("&2 Notes"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(VSIndexMain);
    layout->addLayout(buttons);

    on(this, cboSort, &ComboBox::clicked, &frmSample::cboSort_Click);
    on(this, txtName, &TextBox::changed, &frmSample::txtName_Change);
    on(this, VSIndexMain, &TabStrip::clicked, &frmSample::VSIndexMain_Click);
    // Comes last because it reads txtName and sets cmdDelete. Called from a constructor, it runs
    // this class's version even if a derived class overrides it.
    updateControls();
}

void frmSample::updateControls()
{
    // Any text counts, even a single space.
    cmdDelete->setEnabled(!txtName->text().isEmpty());
}

void frmSample::cmdToolBarCheck_Click()
{
    // The match is exact and case-sensitive. The throw leaves before the append, so a "bad" name
    // never notes "checked".
    if (txtName->text() == u"bad")
        throw RuntimeError(13, QStringLiteral("Type mismatch"));
    m_events.append(QStringLiteral("checked"));
}

void frmSample::Form_Load()
{
    m_events.append(QStringLiteral("Form_Load"));
    cboSort->addItems({QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Class")});
    cboSort->setListIndex(0);
}

void frmSample::Form_Activate()
{
    // The label is read at each activation; when it is empty, the entry still ends in the space.
    m_events.append(QStringLiteral("Form_Activate ") + lblCallingItem->text());
}

void frmSample::Form_Deactivate()
{
    m_events.append(QStringLiteral("Form_Deactivate"));
}

void frmSample::cboSort_Click()
{
    m_events.append(QStringLiteral("cboSort_Click ") + QString::number(cboSort->listIndex()));
}

void frmSample::optPeriod_Click(int index)
{
    m_events.append(QStringLiteral("optPeriod_Click ") + QString::number(index));
}

void frmSample::chkAll_Click()
{
    m_events.append(QStringLiteral("chkAll_Click"));
}

void frmSample::txtName_Change()
{
    m_events.append(QStringLiteral("txtName_Change ") + txtName->text());
}

void frmSample::VSIndexMain_Click()
{
    // Tabs count from 0 although their captions count from 1, so Notes is noted as 1.
    m_events.append(QStringLiteral("VSIndexMain_Click ") + QString::number(VSIndexMain->currentTab()));
}

void frmSample::cmdStart_Click()
{
    // Disabled for the length of the count, so that a click handled meanwhile cannot start a
    // second one inside it.
    cmdStart->setEnabled(false);
    WindowProgress progress(m_progressClock);
    int counted = 0;
    const ProcessOutcome outcome = countItems(5, progress, [&](int item) {
        // An empty std::function throws when called, and the work is optional.
        if (m_countWork)
            m_countWork(item);
        // Counted after the work, so the total covers only items whose work returned.
        ++counted;
    });
    cmdStart->setEnabled(true);
    // Noted for a stopped count too, and before the stop is reported: a halt after two items gives
    // "counted 2".
    m_events.append(QStringLiteral("counted ") + QString::number(counted));
    if (outcome == ProcessOutcome::Stopped)
        reportStop(QStringLiteral("Process Halted"), QStringLiteral("You have halted the count."));
}

void frmSample::cmdDelete_Click()
{
    // The second button of Yes and No is No, so accepting the default deletes nothing.
    const Answer answer = msgBox({.title = QStringLiteral("Confirm Delete"),
                                  .text = QStringLiteral("Delete this sample?"),
                                  .icon = Icon::Question,
                                  .buttons = Buttons::YesNo,
                                  .defaultButton = DefaultButton::Second});
    if (answer == Answer::Yes)
        m_events.append(QStringLiteral("deleted"));
}

} // namespace vesk::ui::testing
