// New Key Ratio Setup Options' commands: Run, the Wizard, and leaving for the Key Ratios Setup Window.

#include <utility>

#include <QLabel>

#include "finders/OptionPickLists.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "reports/core/KeyRatioSetupCopy.h"
#include "reports/core/KeyRatioWizard.h"
#include "reports/keyratios/KeyRatioLookup.h"
#include "reports/keyratios/frmKeyRatioNewSetups.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::reports {

// Makes the new setup by the stored way, reports it, then leaves or stays by N2. Each refusal
// returns before anything is made: a report class that does not settle, a model number of 0, or
// Cancel at the class notice.
void frmKeyRatioNewSetups::cmdExecute_Click()
{
    // A report class typed and not yet taken is taken, or refused with nothing made.
    if (!m_optionBoxes->settle())
        return;
    db::Database& company = shell::session().dbCompany;
    const qint32 current = currentNumber();
    const int way = int(rsNewSetupOptions.number(u"N1"));
    if (way == CopyCurrent || way == CopyModel) {
        const qint32 source = way == CopyCurrent ? current : modelNumber();
        if (way == CopyModel && source == 0) {
            ui::beep();
            return;
        }
        if (!confirmReportClassChange(source))
            return;
        // A result of 0 is reported as a source not on file; the number of the last setup made
        // stays untouched in that case.
        const qint32 copied = CopyKeyRatioSetup(company, source, strNewReportClass);
        if (copied == 0) {
            ui::beep();
            ui::msgBox(QStringLiteral("Key ratio setup #%1 is not on file.  Nothing was copied.").arg(source),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Key Ratio Setup Not Found"));
            return;
        }
        intNewKeyRatioNumber = copied;
    } else if (way == MakeEmpty) {
        intNewKeyRatioNumber = CreateEmptyKeyRatio(company, strNewReportClass);
    }
    if (way == CopyCurrent || way == CopyModel || way == MakeEmpty) {
        ui::beep();
        ui::msgBox(QStringLiteral("New key ratio setup # %1 has been created.").arg(intNewKeyRatioNumber),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("New Setup Created Successfully"));
    }
    // Showing the original uses the number read at the start. The stay choice matches neither
    // branch and leaves the window open, so another setup can be made.
    const int whenDone = int(rsNewSetupOptions.number(u"N2"));
    if (whenDone == ShowNew)
        leaveFor(intNewKeyRatioNumber);
    else if (whenDone == ShowOriginal)
        leaveFor(current);
}

// Answers true when no notice is needed or the user accepts it. Descriptions are compared, as the
// box holds one: a source in "Bar" with "Bar Sales" in the box asks. Cancel is the default button,
// so a bare Enter makes nothing.
bool frmKeyRatioNewSetups::confirmReportClassChange(qint32 sourceNumber)
{
    const KeyRatioSource source = findKeyRatio(shell::session().dbCompany, sourceNumber);
    // A source whose report class is not on file has no description to compare.
    if (!source.found || source.description.isNull() || source.description.toText() == txt(0)->text())
        return true;
    ui::beep();
    return ui::msgBox(QStringLiteral("Note:  The source setup's report class is '") +
                          source.description.toText() + QStringLiteral("' and the new setup's will be '") +
                          txt(0)->text() + QStringLiteral("'."),
                      ui::Buttons::OKCancel, ui::Icon::Exclamation,
                      QStringLiteral("Setup Report Class Change Notice"),
                      ui::DefaultButton::Second) == ui::Answer::OK;
}

void frmKeyRatioNewSetups::cmdWizard_Click()
{
    const KeyRatioWizardResult result = RunKeyRatioWizard(shell::session().dbCompany);
    // An empty lastNumber leaves the earlier number in place; otherwise Exit with the show-new
    // choice goes to the wizard's last ratio.
    if (result.lastNumber)
        intNewKeyRatioNumber = *result.lastNumber;
    // The wizard's ratios show in the model setup list at once.
    if (m_pickListShown && shell::session().strPickListContext == u"Model Setup Select")
        cboPickListSort_Click();
}

void frmKeyRatioNewSetups::cmdExit_Click()
{
    // With the show-new choice and nothing made yet, the number is still 0 and the window returns
    // to the current key ratio instead; an unknown N2 only closes it.
    const int whenDone = int(rsNewSetupOptions.number(u"N2"));
    if (whenDone == ShowNew && intNewKeyRatioNumber >= 1)
        leaveFor(intNewKeyRatioNumber);
    else if (whenDone == ShowNew || whenDone == ShowOriginal || whenDone == StayHere)
        leaveFor(currentNumber());
    else
        leaveFor(0);
}

void frmKeyRatioNewSetups::leaveFor(qint32 keyRatioNumber)
{
    // The exchange returns the old value: false on the first call, which goes on, and true on a
    // repeat, which stops here.
    if (std::exchange(m_leaving, true))
        return;
    try {
        // An error while unloading is swallowed so that the way back to the setup window still
        // opens.
        Unload();
    } catch (const RuntimeError&) {
    }
    if (keyRatioNumber > 0)
        ReturnToKeyRatioSetup(keyRatioNumber);
}

void frmKeyRatioNewSetups::ReturnToKeyRatioSetup(qint32 varKeyRatioNumber)
{
    const QString formName = QStringLiteral("frmKeyRatioSetup");
    if (!shell::isFormRegistered(formName)) {
        shell::ShowNotAvailableMessage(QStringLiteral("Key Ratios Setup Window"));
        return;
    }
    ui::Form& setupWindow = shell::loadForm(formName);
    // The number and the tag are in place before Show, so the setup window can read them as it
    // appears.
    if (QLabel* returnRecord = setupWindow.carrierLabel(QStringLiteral("lblReturnRecord")))
        returnRecord->setText(QString::number(varKeyRatioNumber));
    setupWindow.setTag(QStringLiteral("New Setup Options"));
    setupWindow.Show();
    shell::MoveToCornerOnSmallMain(setupWindow);
}

} // namespace vesk::reports
