// The list processing window's commands on its Process Now tab: the list it shows posted or unposted at
// once, or the posting, printing and deletion options opened on it.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "lists/RelatedWindows.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "posting/core/PostCurrentList.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

// The lower index of each pair posts and the higher works on the options instead: 0 and 2 go to
// PostNow, 1 and 3 to OpenPostingOptions, where 0 and 1 mean post and 2 and 3 mean unpost. PostNow
// runs the posting engine on the current header and then has the window read its list again. The
// other commands prepare a setup row or an options window and leave the run to that window. They
// hand over through its Tag and the lblCurrentID carrier.
void frmListMain::cmdPost_Click(int intIndex)
{
    switch (intIndex) {
    case 0:
    case 2:
        PostNow(intIndex == 0);
        break;
    case 1:
    case 3:
        OpenPostingOptions(intIndex == 1);
        break;
    default:
        break;
    }
}

void frmListMain::PostNow(bool post)
{
    // What the user typed into the list is stored before the list is posted.
    saveHeaderPassingErrors();
    try {
        if (datLists->recordset().isOpen())
            datLists->storeRecord();
    } catch (const RuntimeError&) {
    }
    // Off a header row the list keeps its default members and still goes to the posting call,
    // whose answer decides whether the command goes on.
    posting::CurrentList list;
    if (onHeader()) {
        list = {.listCounter = currentListCounter(),
                .comboNumber = headerValue(u"Combo Number").orIfNull(Value(QString())).toText(),
                .postedStatus = headerValue(u"Posted Status"),
                .date = headerValue(u"Date"),
                .dateShown = Value(txtListDate->text()),
                .lineCount = int(lngLineCount)};
    }
    const shell::CompanyJob job(post ? QStringLiteral("posting a list in")
                                     : QStringLiteral("unposting a list in"));
    ui::WindowProgress progress;
    db::Database& company = shell::session().dbCompany;
    // A false answer returns before the label, the Tag or the pick list is touched, so the window
    // keeps showing what it showed.
    if (!(post ? posting::PostCurrentList(company, list, progress)
               : posting::UnpostCurrentList(company, list, progress)))
        return;
    // The window takes its list back, now marked posted or unposted.
    lblSelectCombo->setText(list.comboNumber);
    // The label, the Tag and the pick list context are all set before the sort handler, which is
    // called directly here without a click by the user.
    setTag(QStringLiteral("Posting"));
    shell::session().strPickListContext = QStringLiteral("txtListTitle");
    cboPickListSort_Click();
}

void frmListMain::OpenPostingOptions(bool post)
{
    setTag(QStringLiteral("Posting Options"));
    if (onHeader())
        lblSelectCombo->setText(headerValue(u"Combo Number").toText());
    db::Recordset setup =
        FindOrCreateImmediateSetup(shell::session().dbCompany, QStringLiteral("List Post Immediate"));
    setup.edit();
    // N5 carries the direction to the options window: button 1 arrives with post true and stores
    // 6, button 3 stores 7. It is written at each opening, so the choice of an earlier opening
    // doesn't linger.
    setup.setValue(u"N5", Value(qint16(post ? 6 : 7)));
    setup.update();
    const QString number = setup.value(u"Number").toText();
    const QString list = QString::number(currentListCounter());
    const ui::Hourglass wait;
    showRelatedWindow(PostListOptions, [&](ui::Form& window) {
        window.setTag(number);
        setCarrier(window, QStringLiteral("lblCurrentID"), list);
    });
}

void frmListMain::cmdNowPrintCurrent_Click()
{
    cmdToolBarPrint_Click();
    // The window opened by the print command gets its pending events handled before its controls
    // are looked up and preset.
    ui::letPendingEventsRun();
    // The print options of the current list as an entry list, as if the user had chosen them.
    const QString printOptions = QString::fromLatin1(ListPrintOptions.formName);
    // Without a registered options window there is nothing to preset, and going on would load one
    // the print command didn't open.
    if (!shell::isFormRegistered(printOptions))
        return;
    ui::Form& window = shell::loadForm(printOptions);
    if (auto* format = window.findChild<ui::ComboBox*>(QStringLiteral("cboFormatType"));
        format && format->count() > 0)
        format->setListIndex(0);
    // A click, unlike setChecked, also emits clicked, so handlers connected to that signal run as
    // they do for the user.
    if (auto* currentList = window.findChild<QAbstractButton*>(QStringLiteral("optListProcess(0)")))
        currentList->click();
}

void frmListMain::cmdToolBarDelete_Click()
{
    // The lambda supplies the starting options of the row; nothing is edited afterwards, unlike
    // the posting setup, whose N5 is rewritten each time.
    db::Recordset setup = FindOrCreateImmediateSetup(
        shell::session().dbCompany, QStringLiteral("List Delete Immediate"), [](db::Recordset& row) {
            row.setValue(u"Options Set", Value(true));
            row.setValue(u"N1", Value(0.0));
            row.setValue(u"N2", Value(3.0));
            row.setValue(u"N3", Value(-1.0));
        });
    const QString number = setup.value(u"Number").toText();
    // Deletion hands over the combo number, where the posting options get the list counter.
    const QString combo = txtCombo->text();
    const ui::Hourglass wait;
    showRelatedWindow(ListDeleteOptions, [&](ui::Form& window) {
        window.setTag(number);
        setCarrier(window, QStringLiteral("lblCurrentID"), combo);
    });
}

} // namespace vesk::lists
