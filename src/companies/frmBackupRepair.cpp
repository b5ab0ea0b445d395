// The backup window's Repair tab: the repair processes and the files they would work on. Its Run
// answers that the feature is disabled.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include "companies/frmBackup.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/TabStrip.h"
#include "shell/core/Session.h"

namespace vesk::companies {

// Stacks headings and check boxes in one column, with the boxes entered in the shared `chk` array
// under 31 to 36. showRepairTargets finds the last three by those numbers to rewrite their
// captions, so this must run first and the numbers must agree in both.
QWidget* frmBackup::buildRepairTab()
{
    auto* page = ui::named<QWidget>(VSIndex, u"fraRepair");
    auto* layout = new QVBoxLayout(page);
    const auto heading = [&](const char16_t* name, const QString& caption) {
        QLabel* label = ui::named<QLabel>(page, name, caption);
        // The label's font is read-only here, so a copy is made bold and set back.
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        layout->addWidget(label);
    };
    const auto box = [&](int index, const QString& caption) {
        layout->addWidget(chk.add(index, new QCheckBox(caption, page)));
    };
    heading(u"lblRepairProcesses", QStringLiteral("Process"));
    box(31, QStringLiteral("Repair Database"));
    box(32, QStringLiteral("Compact Database"));
    box(33, QStringLiteral("Reconstruct Activity Record Balances"));
    heading(u"lblRepairCompanyTargets", QStringLiteral("Company Files Target Selections"));
    box(34, QStringLiteral("Main File (vesk.mdb)"));
    box(35, QStringLiteral("Archive File (veskarc.mdb)"));
    heading(u"lblRepairProgramTarget", QStringLiteral("Program File Target Selection"));
    box(36, QStringLiteral("System File (vesksys.mdb)"));
    // The stretch takes up spare height, keeping the rows together at the top.
    layout->addStretch(1);
    return page;
}

// The target boxes name the shown company's files in full.
void frmBackup::showRepairTargets()
{
    // The folder is joined as it stands, so it must end in a separator: `C:/Data/` gives
    // `C:/Data/vesk.mdb`, but `C:/Data` gives `C:/Datavesk.mdb`.
    chk(34)->setText(QStringLiteral("Main File (%1vesk.mdb)").arg(strDataPath));
    chk(35)->setText(QStringLiteral("Archive File (%1veskarc.mdb)").arg(strDataPath));
    // Here filePath adds the separator when the folder lacks one.
    chk(36)->setText(QStringLiteral("System File (%1)")
                         .arg(QDir(shell::session().strAppPath).filePath(QStringLiteral("vesksys.mdb"))));
}

} // namespace vesk::companies
