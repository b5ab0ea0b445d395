#include "listings/frmPrintListings.h"

#include <array>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "listings/ListingOutput.h"
#include "listings/SupportingTableListing.h"
#include "listings/core/ListingSetups.h"
#include "listings/core/SupportingListingLayouts.h"
#include "listings/frmItemListOptions.h"
#include "listings/frmRecipePrintOptions.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

enum Tab { ItemsTab = 0, RecipesTab = 1, OtherFilesTab = 2 };
enum Output { Screen = 3, Printer = 4, File = 5 };

const QString caption = QStringLiteral("Print File Listings Setup Window");

// The setups of a tab, by the `Type` of their rows.
QString typeOfTab(int tab)
{
    static const std::array<const char*, 3> types{"ItemList", "RecipeList", "Listing"};
    return QString::fromLatin1(types[std::size_t(tab)]);
}

// The name and notes boxes of a tab (the third tab's are index 0).
int boxOfTab(int tab)
{
    return tab == OtherFilesTab ? 0 : tab + 1;
}

db::Database& company()
{
    return shell::session().dbCompany;
}

} // namespace

frmPrintListings::frmPrintListings(QWidget* parent) : Form(parent)
{
    setWindowTitle(caption);
    lstSetups = ui::named<QListWidget>(this, u"lstSetups");
    VSIndex = ui::named<ui::TabStrip>(this, u"VSIndex");
    VSIndex->addTab(buildSetupTab(ItemsTab), QStringLiteral("&1 Items"));
    VSIndex->addTab(buildSetupTab(RecipesTab), QStringLiteral("&2 Recipes"));
    VSIndex->addTab(buildOtherFilesTab(), QStringLiteral("&3 Other Files"));
    auto* body = new QHBoxLayout;
    body->addWidget(lstSetups, 1);
    body->addWidget(VSIndex, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addLayout(body, 1);
    connectHandlers();
    resize(860, 560);
}

frmPrintListings::~frmPrintListings() = default;

QWidget* frmPrintListings::buildToolBar()
{
    auto* bar = new QWidget(this);
    cmdStartProcess = ui::named<QPushButton>(bar, u"cmdStartProcess", QStringLiteral("&Run"));
    cmdNewProcess = ui::named<QPushButton>(bar, u"cmdNewProcess", QStringLiteral("&New"));
    cmdDeleteProcess = ui::named<QPushButton>(bar, u"cmdDeleteProcess", QStringLiteral("&Delete"));
    cmdHelp = ui::named<QPushButton>(bar, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(bar, u"cmdExit", QStringLiteral("E&xit"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {cmdStartProcess, cmdNewProcess, cmdDeleteProcess, cmdHelp, cmdExit})
        row->addWidget(button);
    row->addStretch(1);
    return bar;
}

QWidget* frmPrintListings::buildSetupTab(int tab)
{
    auto* page = new QWidget(this);
    auto* name = new QGroupBox(QStringLiteral(" Setup Name:"), page);
    txtProcessName.add(boxOfTab(tab), new ui::TextBox(name));
    cmdSetupOptions.add(tab, new QPushButton(QStringLiteral("Setup &Options . . . "), name));
    auto* nameRow = new QHBoxLayout(name);
    nameRow->addWidget(txtProcessName(boxOfTab(tab)), 1);
    nameRow->addWidget(cmdSetupOptions(tab));
    auto* notes = new QGroupBox(QStringLiteral("Notes:"), page);
    txtNotes.add(boxOfTab(tab), new ui::MultiLineTextBox(notes));
    (new QVBoxLayout(notes))->addWidget(txtNotes(boxOfTab(tab)));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name);
    layout->addWidget(notes, 1);
    return page;
}

QWidget* frmPrintListings::buildOtherFilesTab()
{
    auto* page = new QWidget(this);
    auto* setup = new QGroupBox(QStringLiteral("Setup Name and File Type"), page);
    auto* nameCaption = new QLabel(QStringLiteral("File Listing Setup Name:"), setup);
    txtProcessName.add(0, new ui::TextBox(setup));
    auto* typeCaption = new QLabel(QStringLiteral("File Type for Listing:"), setup);
    cboFileType = ui::named<ui::ComboBox>(setup, u"cboFileType");
    auto* setupGrid = new QGridLayout(setup);
    setupGrid->addWidget(nameCaption, 0, 0);
    setupGrid->addWidget(txtProcessName(0), 0, 1);
    setupGrid->addWidget(typeCaption, 1, 0);
    setupGrid->addWidget(cboFileType, 1, 1);

    auto* notes = new QGroupBox(QStringLiteral("Notes:"), page);
    txtNotes.add(0, new ui::MultiLineTextBox(notes));
    (new QVBoxLayout(notes))->addWidget(txtNotes(0));

    auto* range = new QGroupBox(QStringLiteral("Listing Range"), page);
    cboPickListSort = ui::named<ui::ComboBox>(range, u"cboPickListSort");
    cboRangeType = ui::named<ui::ComboBox>(range, u"cboRangeType");
    txtRangeStart = ui::named<ui::TextBox>(range, u"txtRangeStart");
    txtRangeEnd = ui::named<ui::TextBox>(range, u"txtRangeEnd");
    auto* rangeGrid = new QGridLayout(range);
    const std::pair<const char*, QWidget*> rows[] = {{"Sort and Range By:", cboPickListSort},
                                                     {"Range:", cboRangeType},
                                                     {"Start:", txtRangeStart},
                                                     {"End:", txtRangeEnd}};
    int row = 0;
    for (const auto& [text, control] : rows) {
        auto* label = new QLabel(QString::fromLatin1(text), range);
        label->setBuddy(control);
        rangeGrid->addWidget(label, row, 0);
        rangeGrid->addWidget(control, row++, 1);
    }

    auto* output = new QGroupBox(QStringLiteral("Output"), page);
    auto* outputRow = new QHBoxLayout(output);
    for (const auto& [index, text] :
         {std::pair{Screen, "Screen"}, std::pair{Printer, "Printer"}, std::pair{File, "File"}})
        outputRow->addWidget(optListing.add(index, new ui::OptionButton(QString::fromLatin1(text), output)),
                             0, Qt::AlignLeft);

    outputRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(setup);
    layout->addWidget(range);
    layout->addWidget(output);
    layout->addWidget(notes, 1);
    return page;
}

void frmPrintListings::connectHandlers()
{
    ui::on(this, VSIndex, &ui::TabStrip::clicked, &frmPrintListings::VSIndex_Click);
    ui::on(this, lstSetups, &QListWidget::itemClicked, &frmPrintListings::lstSetups_Click);
    txtProcessName.forEach([this](int index, ui::TextBox* box) {
        ui::onLostFocus(box,
                        [this, index] { runHandler([this, index] { txtProcessName_LostFocus(index); }); });
    });
    txtNotes.forEach([this](int index, ui::MultiLineTextBox* box) {
        ui::onLostFocus(box, [this, index] { runHandler([this, index] { txtNotes_LostFocus(index); }); });
    });
    cmdSetupOptions.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmdSetupOptions_Click(index); });
    });
    optListing.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optListing_Click(index); });
    });
    ui::on(this, cboFileType, &ui::ComboBox::clicked, &frmPrintListings::cboFileType_Click);
    ui::on(this, cboPickListSort, &ui::ComboBox::clicked, &frmPrintListings::cboPickListSort_Click);
    ui::on(this, cboRangeType, &ui::ComboBox::clicked, &frmPrintListings::cboRangeType_Click);
    for (ui::TextBox* box : {txtRangeStart, txtRangeEnd})
        ui::onLostFocus(box, [this] { runHandler([this] { txtRange_LostFocus(); }); });
    ui::on(this, cmdStartProcess, &QPushButton::clicked, &frmPrintListings::cmdStartProcess_Click);
    ui::on(this, cmdNewProcess, &QPushButton::clicked, &frmPrintListings::cmdNewProcess_Click);
    ui::on(this, cmdDeleteProcess, &QPushButton::clicked, &frmPrintListings::cmdDeleteProcess_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmPrintListings::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmPrintListings::cmdExit_Click);
}

void frmPrintListings::Form_Load()
{
    m_showing = true;
    for (const SupportingListingLayout& layout : supportingListingLayouts())
        cboFileType->addItem(layout.fileType);
    for (const char* type : {"All Records", "File Start to Selected End", "Selected Start and End",
                             "Selected Start to File End", "Selected Single Record"})
        cboRangeType->addItem(QString::fromLatin1(type));
    m_showing = false;
}

// Every activation reads the tab's setups afresh (an options window may have changed one) and comes
// back to the setup that was shown, on the one company connection the program holds.
void frmPrintListings::Form_Activate()
{
    if (isMaximized())
        showNormal();
    LoadListingSetups();
}

void frmPrintListings::Form_Unload(bool&)
{
    m_row.close();
}

int frmPrintListings::tab() const
{
    return qBound(0, VSIndex->currentTab(), 2);
}

void frmPrintListings::LoadListingSetups()
{
    const QString type = typeOfTab(tab());
    const auto count = [&] {
        return company()
            .openRecordset(QStringLiteral("SELECT Count(*) AS n FROM [General Setups] WHERE Type = ?"),
                           db::RecordsetType::Snapshot, {Value(type)})
            .value(u"n")
            .toLong();
    };
    if (count() == 0)
        m_current = NewListingSetup(company(), ListingKind(tab()));
    db::Recordset setups = company().openRecordset(
        QStringLiteral(
            "SELECT [Number], [Setup] FROM [General Setups] WHERE Type = ? ORDER BY Setup, [Number]"),
        db::RecordsetType::Snapshot, {Value(type)});
    const QSignalBlocker blocker(lstSetups);
    lstSetups->clear();
    qint32 shown = 0;
    for (; !setups.eof(); setups.moveNext()) {
        const qint32 number = setups.value(u"Number").toLong();
        const Value name = setups.value(u"Setup");
        auto* item = new QListWidgetItem(name.isNull() ? QString() : name.toText(), lstSetups);
        item->setData(Qt::UserRole, number);
        if (shown == 0 || number == m_current)
            shown = number;
    }
    showSetup(shown);
}

void frmPrintListings::showSetup(qint32 number)
{
    m_current = number;
    m_row = finders::SetupRow::generalSetup(company(), number);
    for (int row = 0; row < lstSetups->count(); ++row)
        if (lstSetups->item(row)->data(Qt::UserRole).toInt() == number)
            lstSetups->setCurrentRow(row);
    const int box = boxOfTab(tab());
    txtProcessName(box)->setText(m_row.text(u"Setup"));
    txtNotes(box)->setText(m_row.text(u"Notes"));
    if (tab() == OtherFilesTab)
        showListingRow();
}

// The file type, sort, range and output of a supporting-table listing. Null fields read as 0; an
// output never chosen shows the screen and is stored so.
void frmPrintListings::showListingRow()
{
    m_showing = true;
    cboFileType->setListIndex(qBound(0, int(m_row.number(u"N1")), cboFileType->count() - 1));
    fillSorts();
    cboPickListSort->setListIndex(qBound(0, int(m_row.number(u"N2")), cboPickListSort->count() - 1));
    cboRangeType->setListIndex(qBound(0, int(m_row.number(u"N3")), 4));
    txtRangeStart->setText(m_row.text(u"M1"));
    txtRangeEnd->setText(m_row.text(u"M2"));
    showRangeBoxes();
    int output = int(m_row.number(u"N4"));
    if (output < Screen || output > File) {
        output = Screen;
        m_row.store(u"N4", Value(double(Screen)));
    }
    optListing(output)->setValue(true);
    m_showing = false;
}

void frmPrintListings::fillSorts()
{
    const QSignalBlocker blocker(cboPickListSort);
    cboPickListSort->clear();
    cboPickListSort->addItems(supportingListingSortCaptions(cboFileType->currentText()));
}

// The boxes a range type uses are shown; the others keep their texts hidden.
void frmPrintListings::showRangeBoxes()
{
    const int type = cboRangeType->listIndex();
    txtRangeStart->setVisible(type >= 2);
    txtRangeEnd->setVisible(type == 1 || type == 2);
}

void frmPrintListings::storeText(QStringView field, const QString& text)
{
    m_row.store(field, text.isEmpty() ? Value::null() : Value(text));
}

void frmPrintListings::VSIndex_Click()
{
    LoadListingSetups();
    txtProcessName(boxOfTab(tab()))->setFocus();
}

void frmPrintListings::lstSetups_Click()
{
    if (QListWidgetItem* item = lstSetups->currentItem())
        showSetup(item->data(Qt::UserRole).toInt());
}

void frmPrintListings::txtProcessName_LostFocus(int index)
{
    const QString name = txtProcessName(index)->text().trimmed();
    if (name == m_row.text(u"Setup"))
        return;
    storeText(u"Setup", name);
    if (QListWidgetItem* item = lstSetups->currentItem())
        item->setText(name);
}

void frmPrintListings::txtNotes_LostFocus(int index)
{
    if (txtNotes(index)->text() != m_row.text(u"Notes"))
        storeText(u"Notes", txtNotes(index)->text());
}

// Another file type starts at its first sort; a setup without a name is named after its file type.
void frmPrintListings::cboFileType_Click()
{
    if (m_showing || cboFileType->listIndex() == int(m_row.number(u"N1")))
        return;
    m_row.store(u"N1", Value(double(cboFileType->listIndex())));
    m_row.store(u"N2", Value(0.0));
    if (m_row.text(u"Setup").trimmed().isEmpty()) {
        const QString name =
            QStringLiteral("%1:  %2 File Listing").arg(m_current).arg(cboFileType->currentText());
        storeText(u"Setup", name);
        txtProcessName(0)->setText(name);
        if (QListWidgetItem* item = lstSetups->currentItem())
            item->setText(name);
    }
    fillSorts();
    cboPickListSort->setListIndex(0);
}

void frmPrintListings::cboPickListSort_Click()
{
    if (!m_showing)
        m_row.store(u"N2", Value(double(cboPickListSort->listIndex())));
}

void frmPrintListings::cboRangeType_Click()
{
    if (m_showing)
        return;
    m_row.store(u"N3", Value(double(cboRangeType->listIndex())));
    showRangeBoxes();
}

void frmPrintListings::txtRange_LostFocus()
{
    storeText(u"M1", txtRangeStart->text());
    storeText(u"M2", txtRangeEnd->text());
}

void frmPrintListings::optListing_Click(int index)
{
    if (!m_showing)
        m_row.store(u"N4", Value(double(index)));
}

void frmPrintListings::cmdNewProcess_Click()
{
    ui::beep();
    if (ui::msgBox(QStringLiteral("Are you sure you want to add a new listing setup record?"),
                   ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) == ui::Answer::No)
        return;
    m_current = NewListingSetup(company(), ListingKind(tab()));
    LoadListingSetups();
}

void frmPrintListings::cmdDeleteProcess_Click()
{
    ui::beep();
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete listing setup #%1?").arg(m_current),
                   ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) == ui::Answer::No)
        return;
    m_row.close();
    DeleteListingSetup(company(), m_current, ListingKind(tab()));
    m_current = 0;
    // A tab is never left without a setup: the last one deleted is followed by a new one.
    const bool empty =
        company()
            .openRecordset(QStringLiteral("SELECT [Number] FROM [General Setups] WHERE Type = ?"),
                           db::RecordsetType::Snapshot, {Value(typeOfTab(tab()))})
            .eof();
    if (empty)
        m_current = NewListingSetup(company(), ListingKind(tab()));
    LoadListingSetups();
}

void frmPrintListings::cmdSetupOptions_Click(int index)
{
    ui::Form& options = index == ItemsTab ? static_cast<ui::Form&>(frmItemListOptions::instance())
                                          : static_cast<ui::Form&>(frmRecipePrintOptions::instance());
    options.setTag(QString::number(m_current));
    options.carrierLabel(QStringLiteral("lblCurrentID"))->clear();
    options.Show();
    options.raise();
}

void frmPrintListings::cmdStartProcess_Click()
{
    // What the user typed last counts.
    txtProcessName_LostFocus(boxOfTab(tab()));
    if (tab() == OtherFilesTab) {
        txtRange_LostFocus();
        PrintSupportingTableListing(
            {.fileType = cboFileType->currentText(),
             .sort = cboPickListSort->listIndex(),
             .range = {cboRangeType->listIndex(), txtRangeStart->text(), txtRangeEnd->text()},
             .output = int(m_row.number(u"N4"))});
        return;
    }
    const bool items = tab() == ItemsTab;
    const ListingRunRequest request{
        .setupNumber = m_current,
        .current = QString(),
        .output = ListingOutput(qBound(0, int(m_row.number(items ? u"N8" : u"N5")), 2)),
        .callerCaption = caption,
        .title = items ? QStringLiteral("Item File Listing") : QStringLiteral("Recipe File Listing")};
    if (items)
        ShowItemFileListing(request);
    else
        ShowRecipeListing(request);
}

void frmPrintListings::cmdHelp_Click()
{
    shell::ShowNotAvailableMessage(QStringLiteral("Help on the Print File Listings Setup Window"));
}

void frmPrintListings::cmdExit_Click()
{
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::listings
