#include "frmSample.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "SampleCount.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Services.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace vesk::ui::testing {

frmSample::frmSample(QWidget* parent)
    : Form(parent), cboSort(new ComboBox(this)), chkAll(new QCheckBox(QStringLiteral("&All"), this)),
      txtName(new TextBox(this)), VSIndexMain(new TabStrip(this)),
      cmdStart(new QPushButton(QStringLiteral("&Start"), this)),
      cmdDelete(new QPushButton(QStringLiteral("&Delete"), this)),
      lblCallingItem(addCarrierLabel(QStringLiteral("lblCallingItem")))
{
    setWindowTitle(QStringLiteral("Sample Window"));
    cboSort->setObjectName(QStringLiteral("cboSort"));
    chkAll->setObjectName(QStringLiteral("chkAll"));
    txtName->setObjectName(QStringLiteral("txtName"));
    VSIndexMain->setObjectName(QStringLiteral("VSIndexMain"));
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));

    auto* periods = new QWidget;
    auto* periodLayout = new QHBoxLayout(periods);
    for (const auto& [index, caption] :
         {std::pair{0, "&Day"}, std::pair{1, "&Week"}, std::pair{2, "&Month"}}) {
        OptionButton* option = optPeriod.add(index, new OptionButton(QString::fromLatin1(caption)));
        periodLayout->addWidget(option);
        connect(option, &OptionButton::clicked, this, [this, index] { optPeriod_Click(index); });
    }
    optPeriod(0)->setChecked(true);

    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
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
    layout->addWidget(VSIndexMain);
    layout->addLayout(buttons);

    connect(cboSort, &ComboBox::clicked, this, &frmSample::cboSort_Click);
    connect(chkAll, &QCheckBox::clicked, this, &frmSample::chkAll_Click);
    connect(txtName, &TextBox::changed, this, &frmSample::txtName_Change);
    connect(VSIndexMain, &TabStrip::clicked, this, &frmSample::VSIndexMain_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmSample::cmdStart_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSample::cmdDelete_Click);
}

void frmSample::Form_Load()
{
    m_events.append(QStringLiteral("Form_Load"));
    cboSort->addItems({QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Class")});
    cboSort->setListIndex(0);
}

void frmSample::Form_Activate()
{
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
    m_events.append(QStringLiteral("VSIndexMain_Click ") + QString::number(VSIndexMain->currentTab()));
}

void frmSample::cmdStart_Click()
{
    cmdStart->setEnabled(false);
    WindowProgress progress(m_progressClock);
    int counted = 0;
    const ProcessOutcome outcome = countItems(5, progress, [&](int item) {
        if (m_countWork)
            m_countWork(item);
        ++counted;
    });
    cmdStart->setEnabled(true);
    m_events.append(QStringLiteral("counted ") + QString::number(counted));
    if (outcome == ProcessOutcome::Stopped)
        reportStop(QStringLiteral("Process Halted"), QStringLiteral("You have halted the count."));
}

void frmSample::cmdDelete_Click()
{
    const Answer answer = msgBox({.title = QStringLiteral("Confirm Delete"),
                                  .text = QStringLiteral("Delete this sample?"),
                                  .icon = Icon::Question,
                                  .buttons = Buttons::YesNo,
                                  .defaultButton = DefaultButton::Second});
    if (answer == Answer::Yes)
        m_events.append(QStringLiteral("deleted"));
}

} // namespace vesk::ui::testing
