/*
 * Builds the welcome panel from one numbered array of labels and turns mouse events on them into
 * actions. The constructor creates the labels, stacks them and makes the form their event filter;
 * loading the form then fills in the remaining texts and the tool tips. A mouse release or double
 * click on a label passes through the filter to Label1_Click, which acts on the label's number.
 */
#include "shell/frmSplash.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/ui/HelpContext.h"
#include "shell/WindowOpener.h"
#include "shell/core/Version.h"

namespace vesk::shell {

frmSplash::frmSplash(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Vesk Logo"));
    ui::setHelpContextId(this, productHomeHelpTopic);
    auto* layout = new QVBoxLayout(this);
    // From top to bottom, as the panel shows them.
    const std::pair<int, const char*> labels[] = {
        {7, "Vesk Series 40"},
        {5, "Foodservice"},
        {2, "Inventory, Recipe and Sales Cost Control Program"},
        {6, "Click Here to Start"},
        {8, ""},
        {9, ""},
        {0, ""},
        {1, ""},
        {4, ""},
        {3, "Press F1 for context-sensitive help."},
    };
    // The number is the label's key in Label1 for all later code, while the order of the table
    // decides only its place in the panel: label 7 stands first.
    for (const auto& [index, text] : labels) {
        QLabel* label = Label1.add(index, new QLabel(QString::fromUtf8(text), this));
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
        layout->addWidget(label);
    }
    QFont title = Label1(7)->font();
    // Qt tries the families in order, so the title keeps a serif face where the first is not
    // installed.
    title.setFamilies(
        {QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    title.setPointSize(28);
    title.setBold(true);
    Label1(7)->setFont(title);
    // The hand cursor marks just the labels that Label1_Click acts on; the two lists must change
    // together.
    for (int link : {6, 8, 9})
        Label1(link)->setCursor(Qt::PointingHandCursor);
}

void frmSplash::Form_Load()
{
    Label1(6)->setToolTip(
        QStringLiteral("Click to go to the Startup Navigator (same as Start>Startup Navigator) for "
                       "Vesk learning and setup instructions."));
    Label1(8)->setText(QStringLiteral("Vesk Web Home"));
    Label1(8)->setToolTip(QStringLiteral("Click to open the first page of the Vesk help."));
    Label1(9)->setText(QStringLiteral("Vesk Readme"));
    Label1(9)->setToolTip(QStringLiteral("Click to open the Vesk readme."));
    Label1(0)->setText(noticeText());
    Label1(1)->setText(QStringLiteral("Version ") + versionText());
    Label1(3)->setToolTip(
        QStringLiteral("Open any window or insert the cursor in any text box and press the F1 key for "
                       "instructions."));
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // A double click does what a click does.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        // QLabel has no clicked signal, so the watched object is compared with each label to find
        // its number.
        for (int index : Label1.indexes())
            if (Label1(index) == watched)
                Label1_Click(index);
    }
    return Form::eventFilter(watched, event);
}

void frmSplash::Label1_Click(int index)
{
    switch (index) {
    case 6:
        OpenWindowByCaption(QStringLiteral("Vesk Foodservice Startup Navigator"), Value(QString()));
        break;
    case 8:
        ShowHelpContext(productHomeHelpTopic);
        break;
    case 9:
        ShowHelpContext(readmeHelpTopic);
        break;
    default:
        break;
    }
}

} // namespace vesk::shell
