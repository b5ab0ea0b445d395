/*
 * Lets the user choose how a new item is made and carries it out, with one setup row as the state
 * the methods share. Activation opens that row into rsItemCopySetup and fills the controls from
 * it. A click on an option writes its index back at once, so a run reads its choices from the row,
 * not from the buttons. N1 holds what to make, N2 what to do afterwards, N3 the chosen model slot,
 * and N4 to N7 the item numbers of the four slots. Exit, deactivation and a run that does not stay
 * all end in finish, which reads the row before the unload closes it.
 */
#include "items/frmNewItemOptions.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/core/ItemCopy.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

const QString itemMainCaption = QStringLiteral("Item Main Window");
const QString callerTagOfThisWindow = QStringLiteral("frmNewItemOptions");

QLabel* panel(QWidget* parent, int widthTwips)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFixedWidth(ui::twipsToPixels(widthTwips));
    return label;
}

} // namespace

// The control indexes set here carry meaning elsewhere: options 0 to 9 are the very values the
// setup row stores, and frames 4 to 11 are the names and numbers of the four slots. A fifth slot
// would need frames 12 and 13, which are already taken.
frmNewItemOptions::frmNewItemOptions(QWidget* parent)
    : Form(parent), lblCurrentID(addCarrierLabel(QStringLiteral("lblCurrentID")))
{
    setWindowTitle(QStringLiteral("New Item Options"));
    ui::setHelpContextId(this, helpContextNewItemOptions);
    // Until an opener writes an item number here, currentItem reads this text as 0.
    lblCurrentID->setText(QStringLiteral("CurrentID"));

    auto* toolBar = fraNewItem.add(3, new QFrame(this));
    cmdExecute = ui::clickable<QPushButton>(this, toolBar, u"cmdExecute",
                                            &frmNewItemOptions::cmdExecute_Click, QStringLiteral("&Run"));
    cmdHelp = ui::clickable<QPushButton>(this, toolBar, u"cmdHelp", &frmNewItemOptions::cmdHelp_Click,
                                         QStringLiteral("&Help"));
    cmdExit = ui::clickable<QPushButton>(this, toolBar, u"cmdExit", &frmNewItemOptions::cmdExit_Click,
                                         QStringLiteral("E&xit"));
    auto* toolBarRow = new QHBoxLayout(toolBar);
    toolBarRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {cmdExecute, cmdHelp, cmdExit})
        toolBarRow->addWidget(button);
    fraNewItem.add(12, new QFrame(this));
    fraNewItem.add(13, new QGroupBox(QStringLiteral("Invisibles"), this))->hide();

    // The three choices, each a set of option buttons in a frame of its own.
    auto addOptions = [this](QGroupBox* frame, int first, std::initializer_list<const char*> captions) {
        auto* column = new QVBoxLayout(frame);
        int index = first;
        for (const char* caption : captions) {
            ui::OptionButton* option =
                optNewItem.add(index, new ui::OptionButton(QString::fromUtf8(caption), frame));
            // The index is captured by value, because the variable moves on to the next button
            // while each click must report its own number.
            ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optNewItem_Click(index); });
            column->addWidget(option);
            ++index;
        }
    };
    auto* model = new QGroupBox(QStringLiteral("New Item Model:"), this);
    fraNewItemModel.add(0, model);
    // The captions must follow the order of Option: counting from 0, the second one becomes button
    // 1, CopyModelItem.
    addOptions(model, CopyCurrentItem,
               {"Copy the current item.", "Copy the selected model item.", "Make a new \"empty\" record."});
    auto* done = new QGroupBox(QStringLiteral("When Done:"), this);
    fraNewItem.add(1, done);
    addOptions(done, ShowNewItem,
               {"Exit and show the new record.", "Exit and show the original.", "Stay in this window."});

    auto* models = new QGroupBox(QStringLiteral("Model Items:"), this);
    fraNewItem.add(2, models);
    auto* slots = new QGridLayout(models);
    const char* const heads[] = {"Select", "Numbers", "Names"};
    for (int column = 0; column < 3; ++column)
        slots->addWidget(lblNewItem.add(column, new QLabel(QString::fromLatin1(heads[column]), models)), 0,
                         column);
    for (int slot = 1; slot <= ModelSlotCount; ++slot) {
        const int index = FirstModelSlot + slot - 1;
        ui::OptionButton* select = optNewItem.add(index, new ui::OptionButton(QString(), models));
        ui::on(this, select, &ui::OptionButton::clicked, [this, index] { optNewItem_Click(index); });
        QLabel* name = panel(models, 3840);
        QLabel* number = panel(models, 855);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Names take the even frame indexes and numbers the odd ones: slot 1 has 4 and 5, slot 4
        // has 10 and 11. A QLabel has no clicked signal, so the window filters the labels' events
        // instead.
        fraNewItem.add(2 * slot + 2, name)->installEventFilter(this);
        fraNewItem.add(2 * slot + 3, number)->installEventFilter(this);
        slots->addWidget(select, slot, 0);
        slots->addWidget(number, slot, 1);
        slots->addWidget(name, slot, 2);
    }
    const char* const buttons[] = {"&Make the Current Item the Selected Model", "&Edit the Model Item"};
    for (int index = 0; index < 2; ++index) {
        QPushButton* button =
            cmdNewItem.add(index, new QPushButton(QString::fromLatin1(buttons[index]), models));
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmdNewItem_Click(index); });
        slots->addWidget(button, ModelSlotCount + 1 + index, 0, 1, 3);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(toolBar);
    top->addWidget(fraNewItem(12), 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(model);
    choices->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(choices);
    layout->addWidget(models);
    layout->addWidget(fraNewItem(13));
}

frmNewItemOptions::~frmNewItemOptions() = default;

void frmNewItemOptions::Form_Load()
{
    // Keeps optNewItem_Click from storing anything until LoadNewItemOptions has filled the
    // controls.
    blnLoadingOptions = true;
    // The tab order starts at the two model buttons and then takes the options by index, which is
    // not the order of the layout. setTabOrder links one pair at a time, so each control becomes
    // the first of the next pair.
    QWidget* previous = cmdNewItem(0);
    for (QWidget* next : std::initializer_list<QWidget*>{
             cmdNewItem(1), optNewItem(0), optNewItem(1), optNewItem(2), optNewItem(3), optNewItem(4),
             optNewItem(5), optNewItem(6), optNewItem(7), optNewItem(8), optNewItem(9)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// Every activation reads the row and the model items again, so names changed or items deleted in
// the meantime show correctly.
void frmNewItemOptions::Form_Activate()
{
    runHandler([this] { LoadNewItemOptions(); });
}

void frmNewItemOptions::Form_Deactivate()
{
    // Without this test, finish would start a second time from inside its own call.
    if (m_finishing)
        return;
    // The choice to stay does not hold here: finish opens no item window for it but still unloads
    // this one.
    runHandler([this] { finish(false); });
}

void frmNewItemOptions::Form_Unload(bool&)
{
    // A failing close is passed over so that the unload goes on.
    try {
        rsItemCopySetup.close();
    } catch (const RuntimeError&) {
    }
}

bool frmNewItemOptions::eventFilter(QObject* watched, QEvent* event)
{
    // The range covers the two labels of each of the four slots and has to grow with
    // ModelSlotCount. The event still goes on to the base class afterwards.
    if (event->type() == QEvent::MouseButtonRelease)
        for (int index = 4; index <= 11; ++index)
            if (watched == fraNewItem(index))
                runHandler([this, index] { fraNewItem_Click(index); });
    return Form::eventFilter(watched, event);
}

void frmNewItemOptions::LoadNewItemOptions()
{
    db::Database& company = shell::session().dbCompany;
    rsItemCopySetup = company.openRecordset(
        QStringLiteral("SELECT * FROM [General Setups] WHERE [Setup] = 'Item Copy Immediate'"));
    // On first use the row is created with copying the current item, showing the new one and slot
    // 1 as its choices. N4 to N7 are not written here; setupNumber reads an empty field as 0,
    // which shows as a slot not set.
    if (rsItemCopySetup.eof()) {
        rsItemCopySetup.addNew();
        rsItemCopySetup.setValue(u"Setup", Value(QStringLiteral("Item Copy Immediate")));
        rsItemCopySetup.setValue(u"Type", Value(QStringLiteral("Immediate")));
        rsItemCopySetup.setValue(u"N1", Value(double(CopyCurrentItem)));
        rsItemCopySetup.setValue(u"N2", Value(double(ShowNewItem)));
        rsItemCopySetup.setValue(u"N3", Value(double(FirstModelSlot)));
        rsItemCopySetup.update();
        // After an update the new record is not the current one, so the bookmark moves to it
        // before its fields are read below.
        rsItemCopySetup.setBookmark(rsItemCopySetup.lastModified());
    }
    // The stored numbers are button indexes: 1, 3 and 6 select the model copy, showing the new
    // item and slot 1. A number without a button is passed over.
    for (int n : {1, 2, 3})
        if (optNewItem.contains(setupNumber(n)))
            optNewItem(setupNumber(n))->setValue(true);

    // The table type is needed for seek, which searches the index named on the next line.
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    items.setIndex(QStringLiteral("Record Number"));
    for (int slot = 1; slot <= ModelSlotCount; ++slot) {
        auto* name = static_cast<QLabel*>(fraNewItem(2 * slot + 2));
        auto* number = static_cast<QLabel*>(fraNewItem(2 * slot + 3));
        // Slot 1 keeps its item in N4 and slot 4 in N7.
        const int model = setupNumber(slot + 3);
        bool found = false;
        if (model > 0) {
            items.seek(u"=", {Value(qint32(model))});
            found = !items.noMatch();
        }
        // A slot whose item was deleted shows as not set, though its number stays in the row. An
        // item without a name still counts as found and shows its number.
        if (found) {
            const Value itemName = items.value(u"Item Name");
            name->setText(itemName.isNull() ? QString() : itemName.toText());
            number->setText(QString::number(model) + u' ');
        } else {
            name->setText(QStringLiteral("(Not Set)"));
            number->setText(QStringLiteral("(N/S) "));
        }
    }
    items.close();
    blnLoadingOptions = false;
    ShowModelSlotColors();
}

// Draws the chosen slot in black and the others in grey; all four are grey unless a model item is
// to be copied. It reads the setup row, so a changed choice must be stored before the call.
void frmNewItemOptions::ShowModelSlotColors()
{
    const bool modelUsed = setupNumber(1) == CopyModelItem;
    const int selected = setupNumber(3);
    for (int slot = 1; slot <= ModelSlotCount; ++slot) {
        // With N3 at 7 this holds for slot 2, whose labels are frames 6 and 7.
        const bool black = modelUsed && selected == FirstModelSlot + slot - 1;
        for (int index : {2 * slot + 2, 2 * slot + 3}) {
            QPalette colors = fraNewItem(index)->palette();
            colors.setColor(QPalette::WindowText, black ? QColor(Qt::black) : QColor(128, 128, 128));
            fraNewItem(index)->setPalette(colors);
        }
    }
}

// Stores the clicked index in the field of its group: 1 goes to N1, 4 to N2 and 8 to N3.
void frmNewItemOptions::optNewItem_Click(int index)
{
    if (blnLoadingOptions || !rsItemCopySetup.isOpen())
        return;
    rsItemCopySetup.edit();
    if (index <= MakeEmptyItem)
        rsItemCopySetup.setValue(u"N1", Value(double(index)));
    else if (index <= StayInWindow)
        rsItemCopySetup.setValue(u"N2", Value(double(index)));
    else
        rsItemCopySetup.setValue(u"N3", Value(double(index)));
    rsItemCopySetup.update();
    // The "When Done" choices, 3 to 5, have no effect on the slot colours.
    if (index <= MakeEmptyItem || index >= FirstModelSlot)
        ShowModelSlotColors();
}

// Integer division brings both labels of a slot to its option button: 4 and 5 give 6, 10 and 11
// give 9.
void frmNewItemOptions::fraNewItem_Click(int index)
{
    // A slot's name or number selects the slot.
    optNewItem(index / 2 + 4)->setValue(true);
}

void frmNewItemOptions::cmdNewItem_Click(int index)
{
    if (index == 0) {
        // N3 less 2 is the number of the slot's own field: button 6 leads to N4, button 9 to N7.
        // The reload then shows the new model's name.
        storeSetupNumber(setupNumber(3) - 2, double(currentItem()));
        LoadNewItemOptions();
        return;
    }
    const std::optional<qint32> model = selectedModel();
    if (!model) {
        ui::beep();
        return;
    }
    OpenChosenItemWindow(itemMainCaption, *model);
}

// Makes the item that N1 asks for, reports it, and closes unless N2 says to stay. When nothing
// could be made, it beeps and the window stays open whatever N2 says.
void frmNewItemOptions::cmdExecute_Click()
{
    db::Database& company = shell::session().dbCompany;
    const qint32 current = currentItem();
    // Stays empty when the chosen slot gives no usable item, and the copy below is then not tried.
    std::optional<qint32> source;
    if (setupNumber(1) == CopyCurrentItem)
        source = current;
    else if (setupNumber(1) == CopyModelItem)
        source = selectedModel();
    if (setupNumber(1) == MakeEmptyItem) {
        intNewItemNumber = createEmptyItem(company);
        ui::beep();
        ui::msgBox(QStringLiteral("New empty item #") + QString::number(intNewItemNumber) +
                       QStringLiteral(" has been created."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Record Created Successfully"));
    } else {
        // A model slot not set, or whose item was deleted since, makes nothing; so does a current item
        // another window deleted.
        const std::optional<CopiedItem> copy = source ? CopyItem(company, *source) : std::nullopt;
        if (!copy) {
            ui::beep();
            return;
        }
        // Kept beyond this run, because a later finish shows the last item made. The message below
        // may read source, since a copy exists only when source was set.
        intNewItemNumber = copy->newNumber;
        ui::beep();
        ui::msgBox(QStringLiteral("'") + copy->itemName + QStringLiteral("', #") + QString::number(*source) +
                       QStringLiteral(" is now copied to #") + QString::number(intNewItemNumber) + u'.',
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Record Copied Successfully"));
    }
    if (setupNumber(2) != StayInWindow)
        finish(true);
}

void frmNewItemOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(helpContextNewItemOptions);
}

void frmNewItemOptions::cmdExit_Click()
{
    finish(false);
}

void frmNewItemOptions::finish(bool afterRun)
{
    m_finishing = true;
    // Read before the unload, since Form_Unload closes the row and setupNumber would then give 0.
    const int done = setupNumber(2);
    // Exit and deactivation also show the last item made, if there is one, and otherwise the item
    // the user came from. If item 120 was made from item 45, 120 opens; with none made, 45 does.
    if (done == ShowNewItem)
        OpenChosenItemWindow(itemMainCaption,
                             afterRun || intNewItemNumber >= 1 ? intNewItemNumber : currentItem());
    else if (done == ShowOriginalItem)
        OpenChosenItemWindow(itemMainCaption, currentItem());
    try {
        Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
    }
}

void frmNewItemOptions::OpenChosenItemWindow(const QString& strWindowCaption, qint32 lngItemNumber)
{
    shell::OpenItemWindow(strWindowCaption, callerTagOfThisWindow, lngItemNumber);
}

// Also gives 0 when the row is not open or has no record, so callers need no test of their own.
// That 0 equals CopyCurrentItem when read as N1, but matches no choice as N2.
int frmNewItemOptions::setupNumber(int n)
{
    if (!rsItemCopySetup.isOpen() || rsItemCopySetup.eof())
        return 0;
    const Value value = rsItemCopySetup.value(QStringLiteral("N") + QString::number(n));
    return value.isNull() ? 0 : int(value.toDouble());
}

void frmNewItemOptions::storeSetupNumber(int n, double value)
{
    rsItemCopySetup.edit();
    rsItemCopySetup.setValue(QStringLiteral("N") + QString::number(n), Value(value));
    rsItemCopySetup.update();
}

qint32 frmNewItemOptions::currentItem() const
{
    return qint32(vb::Val(lblCurrentID->text()));
}

// The number is checked against the Items table on each call, because the row may still name an
// item that was deleted after it was stored.
std::optional<qint32> frmNewItemOptions::selectedModel()
{
    const int model = setupNumber(setupNumber(3) - 2);
    if (model < 1 || !itemExists(model))
        return std::nullopt;
    return model;
}

bool frmNewItemOptions::itemExists(qint32 item)
{
    db::Recordset items = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [Record Number] FROM Items WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(item)});
    return !items.eof();
}

} // namespace vesk::items
