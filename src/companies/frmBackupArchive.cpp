// The backup window's Archive tab: the mode, the date, the items and the archive folder of the activity
// archive, kept with each company. Its Run answers that the feature is disabled.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "companies/CompaniesFinder.h"
#include "companies/frmBackup.h"
#include "finders/OpenGroupSelectWindow.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

const QString PurgeGroup = QStringLiteral("ItemPurge");

struct ModeCaptions {
    const char* date;
    const char* folder;
    bool folderShown;
};
constexpr ModeCaptions modeCaptions[] = {
    {"Purge and archive all activity on or before:", "Target Path:", true},
    {"Purge all activity on or before:", "Target Path:", false},
    {"Retrieve all activity on or after:", "Source Path:", true},
};

} // namespace

QWidget* frmBackup::buildArchiveTab()
{
    auto* page = ui::named<QWidget>(VSIndex, u"fraArchive");

    auto* fraPurgeFunctions = ui::named<QGroupBox>(page, u"fraPurgeFunctions", QStringLiteral("Mode"));
    ui::ComboBox* mode = cbo.add(2, new ui::ComboBox(fraPurgeFunctions));
    lblPurgeDate =
        ui::named<QLabel>(fraPurgeFunctions, u"lblPurgeDate", QString::fromLatin1(modeCaptions[0].date));
    txtPurgeDate = ui::named<ui::TextBox>(fraPurgeFunctions, u"txtPurgeDate");
    lblPurgeDate->setBuddy(txtPurgeDate);
    auto* modeGrid = new QGridLayout(fraPurgeFunctions);
    modeGrid->addWidget(mode, 0, 0, 1, 2);
    modeGrid->addWidget(lblPurgeDate, 1, 0);
    modeGrid->addWidget(txtPurgeDate, 1, 1);
    modeGrid->setColumnStretch(1, 1);

    auto* fraPurgeRange = ui::named<QGroupBox>(page, u"fraPurgeRange", QStringLiteral("Item Range"));
    QCheckBox* allItems = chk.add(3, new QCheckBox(QStringLiteral("Select all items"), fraPurgeRange));
    cmdPurgeItemSelection = ui::clickable<QPushButton>(this, fraPurgeRange, u"cmdPurgeItemSelection",
                                                       &frmBackup::cmdPurgeItemSelection_Click,
                                                       QStringLiteral("Item Selection. . ."));
    QLabel* summary = lblSelections.add(0, new QLabel(fraPurgeRange));
    auto* range = new QHBoxLayout(fraPurgeRange);
    range->addWidget(allItems);
    range->addWidget(cmdPurgeItemSelection);
    range->addWidget(summary, 1);

    auto* fraPurgePath =
        ui::named<QGroupBox>(page, u"fraPurgePath", QStringLiteral("Archive File Data Path"));
    auto* fraPurgeArchiveTargePath = ui::named<QGroupBox>(
        fraPurgePath, u"fraPurgeArchiveTargePath", QStringLiteral("(Not applicable to Purge Only mode.)"));
    lblPurgeArchiveTargePath = ui::named<QLabel>(fraPurgeArchiveTargePath, u"lblPurgeArchiveTargePath",
                                                 QString::fromLatin1(modeCaptions[0].folder));
    ui::TextBox* folder = txt.add(3, new ui::TextBox(fraPurgeArchiveTargePath));
    QPushButton* browse =
        cmdBrowse.add(3, new QPushButton(QStringLiteral("Browse . . ."), fraPurgeArchiveTargePath));
    ui::on(this, browse, &QPushButton::clicked, [this] { cmdBrowse_Click(3); });
    auto* target = new QHBoxLayout(fraPurgeArchiveTargePath);
    target->addWidget(lblPurgeArchiveTargePath);
    target->addWidget(folder, 1);
    target->addWidget(browse);
    (new QVBoxLayout(fraPurgePath))->addWidget(fraPurgeArchiveTargePath);

    // The mode is carried by a hidden box: the record binding writes boxes, not labels.
    lblPurgeMode = ui::named<ui::TextBox>(page, u"lblPurgeMode");
    lblPurgeMode->hide();
    datUsersCompanies->bind(lblPurgeMode, QStringLiteral("Purge Mode"));
    datUsersCompanies->bind(txtPurgeDate, QStringLiteral("Purge Date"));
    datUsersCompanies->bind(folder, QStringLiteral("Archive Path"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraPurgeFunctions);
    layout->addWidget(fraPurgeRange);
    layout->addWidget(fraPurgePath);
    layout->addStretch(1);

    ui::on(this, mode, &ui::ComboBox::clicked, [this] { cbo_Click(2); });
    // The date that bounds the activity archived, purged or retrieved is typed with digits and slashes;
    // any other key, paste or drop is refused in words, so that no date becomes another with a character
    // left out.
    ui::onFigureKeys(txtPurgeDate, {QStringLiteral("Activity Date"), ui::FigureKind::Date});
    ui::onLostFocus(txtPurgeDate, [this] { runHandler([this] { txtPurgeDate_LostFocus(); }); });
    return page;
}

void frmBackup::fillArchiveModes()
{
    cbo(2)->clear();
    cbo(2)->addItem(QStringLiteral("Archive and Purge Activity File"));
    cbo(2)->addItem(QStringLiteral("Purge Activity File Only"));
    cbo(2)->addItem(QStringLiteral("Retrieve Activity from Archive"));
}

// The Archive tab works on the active company, in the mode stored with it.
void frmBackup::showArchiveTab()
{
    SetItemSelectionCaption(3);
    finder->disable();
    datUsersCompanies->findFirst(QStringLiteral("[Active] = -1"));
    const Value stored = shownField(u"Purge Mode");
    const int mode =
        stored.isNull() || stored.toText().trimmed().isEmpty() ? 0 : int(vb::Val(stored.toText()));
    cbo(2)->setListIndex(mode);
}

// The mode is kept with the company (through the hidden label bound to it) and names the date and the
// folder; the folder does not take part in a purge alone.
void frmBackup::showArchiveMode()
{
    const int mode = cbo(2)->listIndex();
    if (mode < 0 || mode >= int(std::size(modeCaptions)))
        return;
    lblPurgeMode->setText(QString::number(mode));
    lblPurgeDate->setText(QString::fromLatin1(modeCaptions[mode].date));
    lblPurgeArchiveTargePath->setText(QString::fromLatin1(modeCaptions[mode].folder));
    txt(3)->setVisible(modeCaptions[mode].folderShown);
}

// The summary of the items chosen for the archive: all of them, none, or how many.
void frmBackup::SetItemSelectionCaption(int intCheckIndex)
{
    chk(intCheckIndex)->setChecked(false);
    db::Database& company = shell::session().dbCompany;
    if (!company.isOpen())
        return;
    const auto countOf = [&](const QString& sql) {
        db::Recordset row = company.openRecordset(sql.arg(PurgeGroup), db::RecordsetType::Snapshot);
        return row.value(u"Found").toLong();
    };
    if (countOf(QStringLiteral("SELECT Count(*) AS Found FROM [Selections] WHERE [Group] = '%1' AND "
                               "[Selection] = '~MARKALL'")) > 0) {
        lblSelections(0)->setText(QStringLiteral("All Selected"));
        chk(intCheckIndex)->setChecked(true);
        return;
    }
    // Only the rows that meet an item count.
    const qint32 count =
        countOf(QStringLiteral("SELECT Count(Group) As Found FROM [Selections] INNER JOIN [Items] ON "
                               "Val(Selections.Selection) = [Items].[Record Number] WHERE [Group] = '%1'"));
    lblSelections(0)->setText(count == 0 ? QStringLiteral("None Selected")
                                         : QStringLiteral("%1 Selected").arg(count));
}

// The items are chosen in the group selection window; the summary is read again when the tab is next
// shown.
void frmBackup::cmdPurgeItemSelection_Click()
{
    qint16 refused = 0;
    shell::CheckWindowAllowed(QStringLiteral("Group Selection Window"), refused);
    if (refused == -1)
        return;
    finders::OpenGroupSelectWindow(Value(PurgeGroup), Value(QStringLiteral("Items by Item Name")));
}

// A date is written as m/d/yyyy; a text that is no date becomes today's date, with a beep.
void frmBackup::txtPurgeDate_LostFocus()
{
    Value date(txtPurgeDate->text());
    if (!vb::IsDate(date))
        ui::beep();
    txtPurgeDate->setText(NormalizeDateText(date));
}

} // namespace vesk::companies
