// The companies tab of the program setup window: the shown company's record, adding and deleting
// companies, the data folder, and making the shown company the active one.
#include <QColor>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "companies/CompaniesFinder.h"
#include "companies/core/MakeCompanyCurrent.h"
#include "companies/frmSetup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/HiddenRoom.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"
#include "shell/frmMainMenuMDI.h"

namespace vesk::companies {

namespace {

// The characters a data folder may not hold: " ' * + , ; < = > ?  The slash separates its folders.
bool isRefusedInDataFolder(int keyAscii)
{
    // The colon, 58, lies just below the second range, so a drive such as C: can be typed. Control
    // codes pass as well, among them 8 for Backspace.
    return keyAscii == 34 || keyAscii == 39 || (keyAscii >= 42 && keyAscii <= 44) ||
           (keyAscii >= 59 && keyAscii <= 63);
}

bool isActive(const Value& active)
{
    // Null and empty count as not active and are ruled out before the conversion. A window that
    // shows no row therefore behaves as if an inactive company were shown.
    return !active.isNull() && !active.isEmpty() && active.toBool();
}

} // namespace

// Creates the page, lays it out and ties its fields to the table's columns. It relies on `VSIndex`
// as parent and on `datUsersCompanies`, which is both bound here and placed at the foot of the
// page, so the constructor must have made both.
QWidget* frmSetup::buildCompaniesTab()
{
    auto* page = ui::named<QWidget>(VSIndex, u"fraUsersCompanies");
    Panel3D2 = ui::named<QLabel>(page, u"Panel3D2", QStringLiteral("(Co. #)"));
    Panel3D2->setFrameShape(QFrame::Panel);
    Panel3D2->setFrameShadow(QFrame::Sunken);
    txtUsersName = ui::named<ui::TextBox>(page, u"txtUsersName");
    txtUsersAddress1 = ui::named<ui::TextBox>(page, u"txtUsersAddress1");
    txtUsersAddress2 = ui::named<ui::TextBox>(page, u"txtUsersAddress2");
    txtUsersCity = ui::named<ui::TextBox>(page, u"txtUsersCity");
    txtUsersState = ui::named<ui::TextBox>(page, u"txtUsersState");
    txtUsersZip = ui::named<ui::TextBox>(page, u"txtUsersZip");
    txtUsersPhone = ui::named<ui::TextBox>(page, u"txtUsersPhone");
    txtUsersDataPath = ui::named<ui::TextBox>(page, u"txtUsersDataPath");
    cmdUsersDataPathBrowse =
        ui::named<QPushButton>(page, u"cmdUsersDataPathBrowse", QStringLiteral("&Browse . . ."));
    cmdUsersDataPathBrowse->setToolTip(
        QStringLiteral("Browse for the folder where this company's data is kept."));
    cmdUsersMakeCurrent =
        ui::named<QPushButton>(page, u"cmdUsersMakeCurrent", QStringLiteral("&Make Active"));
    cmdUsersMakeCurrent->setToolTip(
        QStringLiteral("Connect Vesk to this company's data file and make this the active company."));
    cmdNewUserCompany = ui::named<QPushButton>(page, u"cmdNewUserCompany", QStringLiteral("&New"));
    cmdNewUserCompany->setToolTip(QStringLiteral("Make a new user company record."));
    cmdDeleteUserCompany = ui::named<QPushButton>(page, u"cmdDeleteUserCompany", QStringLiteral("&Delete"));
    cmdDeleteUserCompany->setToolTip(QStringLiteral("Delete this user's company record."));
    fraDataPathHelp = ui::named<QGroupBox>(page, u"fraDataPathHelp");
    lblDataPathHelp = ui::named<QLabel>(fraDataPathHelp, u"lblDataPathHelp");
    lblDataPathHelp->setWordWrap(true);
    (new QVBoxLayout(fraDataPathHelp))->addWidget(lblDataPathHelp);

    auto* fields = new QGridLayout;
    // Places only the caption, in column 0. The caller adds the field itself, because the number
    // of columns it spans differs from row to row.
    const auto row = [&](int at, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(field);
        fields->addWidget(label, at, 0);
        return label;
    };
    row(0, QStringLiteral("Company Name:"), txtUsersName);
    // The name spans columns 1 to 3 and leaves column 4 for the company number. In the rows below,
    // a field that takes the full width spans four columns instead.
    fields->addWidget(txtUsersName, 0, 1, 1, 3);
    fields->addWidget(Panel3D2, 0, 4);
    row(1, QStringLiteral("Address Line 1:"), txtUsersAddress1);
    fields->addWidget(txtUsersAddress1, 1, 1, 1, 4);
    row(2, QStringLiteral("Address Line 2:"), txtUsersAddress2);
    fields->addWidget(txtUsersAddress2, 2, 1, 1, 4);
    row(3, QStringLiteral("City, State, Zip:"), txtUsersCity);
    fields->addWidget(txtUsersCity, 3, 1);
    fields->addWidget(txtUsersState, 3, 2);
    fields->addWidget(txtUsersZip, 3, 3, 1, 2);
    row(4, QStringLiteral("Phone Number:"), txtUsersPhone);
    fields->addWidget(txtUsersPhone, 4, 1, 1, 4);
    row(5, QStringLiteral("Data Folder:"), txtUsersDataPath);
    fields->addWidget(txtUsersDataPath, 5, 1, 1, 3);
    fields->addWidget(cmdUsersDataPathBrowse, 5, 4);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 1);
    // 600 twips are 40 pixels at 96 dots per inch.
    txtUsersState->setMaximumWidth(ui::twipsToPixels(600));
    // The active company's folder is hidden: its row keeps its height, so that the buttons below stay
    // where they are from one company to the next.
    ui::keepRoomWhenHidden({txtUsersDataPath, cmdUsersDataPathBrowse});

    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdUsersMakeCurrent);
    commands->addWidget(cmdNewUserCompany);
    commands->addWidget(cmdDeleteUserCompany);
    commands->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildActivePanel(0, QStringLiteral("Active Company:"), page));
    layout->addLayout(fields);
    layout->addLayout(commands);
    layout->addWidget(fraDataPathHelp);
    layout->addStretch(1);
    layout->addWidget(datUsersCompanies);

    // The second argument is the column name in `User's Companies` and must match it exactly. The
    // number is bound to a label, so the user sees it but cannot type over it.
    datUsersCompanies->bind(Panel3D2, QStringLiteral("Number"));
    datUsersCompanies->bind(txtUsersName, QStringLiteral("Company Name"));
    datUsersCompanies->bind(txtUsersAddress1, QStringLiteral("Address Line 1"));
    datUsersCompanies->bind(txtUsersAddress2, QStringLiteral("Address Line 2"));
    datUsersCompanies->bind(txtUsersCity, QStringLiteral("City"));
    datUsersCompanies->bind(txtUsersState, QStringLiteral("State"));
    datUsersCompanies->bind(txtUsersZip, QStringLiteral("Zip"));
    datUsersCompanies->bind(txtUsersPhone, QStringLiteral("Phone"));
    datUsersCompanies->bind(txtUsersDataPath, QStringLiteral("Data Path"));
    return page;
}

void frmSetup::connectCompanyHandlers()
{
    ui::on(this, cmdNewUserCompany, &QPushButton::clicked, &frmSetup::cmdNewUserCompany_Click);
    ui::on(this, cmdDeleteUserCompany, &QPushButton::clicked, &frmSetup::cmdDeleteUserCompany_Click);
    ui::on(this, cmdUsersDataPathBrowse, &QPushButton::clicked, &frmSetup::cmdUsersDataPathBrowse_Click);
    ui::on(this, cmdUsersMakeCurrent, &QPushButton::clicked, &frmSetup::cmdUsersMakeCurrent_Click);
    // The key code travels by reference through both lambdas, so that the handler can change it
    // and the text box sees the change.
    ui::onKeyPress(txtUsersDataPath, [this](int& keyAscii) {
        runHandler([this, &keyAscii] { txtUsersDataPath_KeyPress(keyAscii); });
    });
    ui::onGotFocus(txtUsersName, [this] { runHandler([this] { txtUsersName_GotFocus(); }); });
    connect(datUsersCompanies, &ui::DataControl::Reposition, this, &frmSetup::datUsersCompanies_Reposition);
}

// Every focus on the company name builds the finder again, on the first company.
void frmSetup::txtUsersName_GotFocus()
{
    // Undoes the disable() that showTab makes for the options tab, so it has to come before
    // build(). showTab also calls this method directly when the name field gets no focus event.
    finder->enable();
    shell::session().strPickListContext = QStringLiteral("txtUsersName");
    finder->build();
}

void frmSetup::companyTaken(qint32 number)
{
    runHandler([this, number] {
        // A number of 7 gives the criterion [Number] = 7. The search uses the number because names
        // may be empty or shared by several companies.
        datUsersCompanies->findFirst(QStringLiteral("[Number] = %1").arg(number));
        if (datUsersCompanies->recordset().noMatch()) {
            // Deleted since the finder was read: the window stays on its company and the finder catches up.
            ui::beep();
            finder->refreshRows();
        }
    });
}

// The active company's folder is the open company database's: it changes only by making another
// company active first.
void frmSetup::datUsersCompanies_Reposition()
{
    // Read from the row itself on each move, so the path fields and the button follow the record
    // however it was reached: by the data control, the finder, or a refresh.
    const bool active = isActive(shownField(u"Active"));
    txtUsersDataPath->setVisible(!active);
    cmdUsersDataPathBrowse->setVisible(!active);
    // Only the text colour is changed here. Nothing in this handler keeps a click on the grey
    // button from reaching cmdUsersMakeCurrent_Click.
    ui::setTextColour(cmdUsersMakeCurrent, active ? QColor(128, 128, 128) : QColor(Qt::black));
}

void frmSetup::cmdNewUserCompany_Click()
{
    ui::beep();
    // The second button, No, is the default, so pressing Enter without reading adds nothing.
    if (ui::msgBox(QStringLiteral("Are you sure you want to add a new user company?"), ui::Buttons::YesNo,
                   ui::Icon::Critical, QString(), ui::DefaultButton::Second) == ui::Answer::No)
        return;
    // The row being left may hold typed entries. If the data control cannot leave it, the new row
    // is not begun and the user stays where he was.
    if (!datUsersCompanies->leaveRecord())
        return;
    db::Recordset& rows = datUsersCompanies->recordset();
    rows.addNew();
    // These are positions in the lists of the options tab, not line counts. Counted from 0,
    // position 4 is "55 (normal)" in the 10 cpi list and "65 (normal)" in the 12 cpi list, so a
    // new company starts with the normal settings.
    rows.setValue(u"Lines Per Page - 10 CPI", Value(qint16(4)));
    rows.setValue(u"Lines Per Page - 12 CPI", Value(qint16(4)));
    rows.update();
    // Adding a row does not make it the current one, so the bookmark of the last change is used to
    // go there. The recordset was moved behind the data control's back, which is why
    // repositioned() has to follow.
    rows.setBookmark(rows.lastModified());
    datUsersCompanies->repositioned();
}

void frmSetup::cmdDeleteUserCompany_Click()
{
    const Value active = shownField(u"Active");
    // Null here means that no row is shown, and there is nothing to delete.
    if (active.isNull())
        return;
    ui::beep();
    // The refusal keeps an active row in the table, which FindActiveCompany needs to find when the
    // window opens and when the options tab is loaded.
    if (isActive(active)) {
        ui::msgBox(QStringLiteral(
                       "You can't delete the active company.  Make another company active before deleting "
                       "this record."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Can't Delete Active Company"));
        return;
    }
    const QString name = shownField(u"Company Name").orIfNull(Value(QString())).toText().trimmed();
    if (ui::msgBox(QStringLiteral(
                       "Are you sure you want to delete the %1?  Note:  This does not delete the database "
                       "for the company, only its name record.")
                       .arg(name),
                   ui::Buttons::YesNo, ui::Icon::Critical, QString(),
                   ui::DefaultButton::Second) == ui::Answer::No)
        return;
    // The number is taken while the row is still the current one. It is the key for the DELETE,
    // which works on the table directly and not through the recordset.
    const qint32 number = shownField(u"Number").toLong();
    // Entries typed into the row go with it.
    datUsersCompanies->UpdateControls();
    dbSetupSystem.execute(QStringLiteral("DELETE FROM [User's Companies] WHERE [Number] = ?"),
                          {Value(number)}, db::OnRowError::Fail);
    // The recordset does not learn of a row removed by SQL, so the data control reads the table
    // again. The finder keeps a list of its own and needs its own refresh.
    datUsersCompanies->refresh();
    finder->refreshRows();
}

// A cancelled dialog leaves the folder as it was.
void frmSetup::cmdUsersDataPathBrowse_Click()
{
    // The button is hidden while the active company is shown, and the handler tests again for
    // itself, so the rule does not rest on the button's visibility alone.
    if (isActive(shownField(u"Active"))) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("You can't change the data path of the active company.  Make another company "
                           "active before changing the data path."),
            ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Invalid Data Path Change"));
        return;
    }
    const shell::Session& s = shell::session();
    // The dialog is given the folder worked out from the text now in the field, so entries not yet
    // stored count too.
    const std::optional<QString> chosen =
        ui::chooseFolder(QStringLiteral("Vesk Work Data File Folder"),
                         shell::dataFolder(s.strAppPath, Value(txtUsersDataPath->text())));
    if (!chosen)
        return;
    QString folder = QDir::fromNativeSeparators(*chosen);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // This changes only the bound text box. The row receives the folder when the record is next
    // stored, for instance by Make Active or on closing the window.
    txtUsersDataPath->setText(folder);
    txtUsersDataPath->setFocus();
}

void frmSetup::txtUsersDataPath_KeyPress(int& keyAscii)
{
    if (!isRefusedInDataFolder(keyAscii))
        return;
    ui::beep();
    // A code of 0 cancels the key, so the refused character does not reach the field.
    keyAscii = 0;
}

void frmSetup::cmdUsersMakeCurrent_Click()
{
    // Without a current row there is no number to hand to MakeCompanyCurrent.
    if (shownField(u"Number").isNull())
        return;
    // The row is stored as it stands (what the user typed included) before the program works on it.
    if (!datUsersCompanies->storeRecord())
        return;
    ui::WindowProgress progress;
    // The work is done by MakeCompanyCurrent, which knows nothing of this window: it gets the
    // database, the company's number and path, and two callbacks for closing other windows and
    // showing the result. The call borrows `progress` by address, so that object has to outlive
    // it, as it does on this stack frame.
    const MakeCurrentOutcome outcome = MakeCompanyCurrent(
        {.system = dbSetupSystem,
         .number = shownField(u"Number").toLong(),
         .dataPathText = txtUsersDataPath->text(),
         .closeOtherWindows = shell::UnloadOtherWindows,
         .showActiveCompany =
             [this](const QString& name) {
                 // The active flag may have moved to another row, so the rows are read again
                 // first, and only then is the active one looked up. The labels and the finder
                 // follow from that.
                 datUsersCompanies->refresh();
                 FindActiveCompany();
                 showActiveCompanyName(name);
                 // The main window shows the active company's name too. If it is missing or of
                 // another type the cast gives null and that label is passed over.
                 if (auto* main = qobject_cast<shell::frmMainMenuMDI*>(shell::mainWindow()))
                     main->lblUsersActive(1)->setText(name);
                 finder->refreshRows();
             },
         .progress = &progress});
    // When the company was not made active, the field takes the path text that came back with the
    // outcome, which may differ from what was typed.
    if (!outcome.madeCurrent)
        txtUsersDataPath->setText(outcome.dataPathText);
}

} // namespace vesk::companies
