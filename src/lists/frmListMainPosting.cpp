// The list processing window's posting commands on its Process Now tab: the list it shows posted or
// unposted at once, or the posting options opened on it.

#include <QLabel>
#include <QPushButton>

#include "lists/RelatedWindows.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "posting/core/PostCurrentList.h"
#include "shell/core/Session.h"

namespace vesk::lists {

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
    posting::CurrentList list;
    if (onHeader()) {
        list = {.listCounter = currentListCounter(),
                .comboNumber = headerValue(u"Combo Number").orIfNull(Value(QString())).toText(),
                .postedStatus = headerValue(u"Posted Status"),
                .date = headerValue(u"Date"),
                .dateShown = Value(txtListDate->text()),
                .lineCount = int(lngLineCount)};
    }
    ui::WindowProgress progress;
    db::Database& company = shell::session().dbCompany;
    if (!(post ? posting::PostCurrentList(company, list, progress) : posting::UnpostCurrentList(company, list, progress)))
        return;
    // The window takes its list back, now marked posted or unposted.
    lblSelectCombo->setText(list.comboNumber);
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

} // namespace vesk::lists
