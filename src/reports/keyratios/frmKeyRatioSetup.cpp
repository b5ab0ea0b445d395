/*
 * Builds and runs the window that edits one key ratio at a time, with a pick list at its left. The
 * datKeyRatios control holds the current row and carries its fields to and from the bound boxes,
 * while the finder has a recordset of its own for the list. Loading fixes the sizes and hands both
 * the database; activation then reads the records. Typed entries are written to the row when the
 * window is left or closed, so the windows opened from here find them stored. Width passes from
 * Form_Resize, which works out the growth, to updateControls, which applies it to the list.
 */
#include "reports/keyratios/frmKeyRatioSetup.h"

#include <array>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderEvents.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/HelpTopic.h"
#include "platform/ui/core/Services.h"
#include "reports/core/KeyRatios.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

constexpr ui::HelpTopic keyRatioSetupHelp{80520};
// The windows that make new key ratios and list them, by their form names and captions.
const QString newSetupsForm = QStringLiteral("frmKeyRatioNewSetups");
const QString newSetupsCaption = QStringLiteral("New Key Ratio Setup Options");
const QString printForm = QStringLiteral("frmKeyRatioPrint");
const QString printCaption = QStringLiteral("Print Key Ratio Setups");
// The window takes these shares of the main window's width and height when it loads.
constexpr double shareOfMainWidth = 0.55;
constexpr double shareOfMainHeight = 0.4;

// A set panel: the kind of its set, the panel's index, its caption and its button's caption.
struct SetPanel {
    // As an integer, the kind is the shared index of the panel's button, state label and "Select
    // all" box. The six kinds take 0 to 5; the check boxes and labels from 6 to 9 have other uses,
    // so a new kind must not run into them.
    KeyRatioSet kind;
    // This indexes the group boxes in fra, a numbering separate from that of the kinds.
    int panel;
    const char* caption;
    const char* button;
};
// The order is the layout: the constructor fills a grid three wide, so the numerator's sets form
// the upper row and the denominator's the lower. Entry 4, for example, lands in row 4 / 3 = 1,
// column 4 % 3 = 1. The first panel of each row alone carries a caption, which serves for the
// whole row.
constexpr std::array<SetPanel, 6> setPanels{{
    {KeyRatioSet::NumeratorStockClasses, 6, "Numerator", "Stock &Class Select . . ."},
    {KeyRatioSet::NumeratorProductClasses, 8, "", "&Product Class Select . . ."},
    {KeyRatioSet::NumeratorActivityTypes, 10, "", "&Activity Type Select . . ."},
    {KeyRatioSet::DenominatorStockClasses, 7, "Denominator", "Stock &Class Select . . ."},
    {KeyRatioSet::DenominatorProductClasses, 9, "", "&Product Class Select . . ."},
    {KeyRatioSet::DenominatorActivityTypes, 11, "", "&Activity Type Select . . ."},
}};

} // namespace

// Members are initialised in the order the class declares them, so fraPickListGrid must be
// declared before finder, which takes it as its parent. The build methods bind boxes to
// datKeyRatios and place controls in fraEditing, so both exist before the body runs.
frmKeyRatioSetup::frmKeyRatioSetup(QWidget* parent)
    : Form(parent), datKeyRatios(ui::named<ui::DataControl>(this, u"datKeyRatios")),
      fraPickListGrid(ui::named<QFrame>(this, u"fraPickListGrid")),
      finder(new finders::FinderPanel(fraPickListGrid)), fraEditing(ui::named<QWidget>(this, u"fraEditing"))
{
    setWindowTitle(QStringLiteral("Key Ratios Setup Window"));
    ui::setHelpContextId(this, keyRatioSetupHelp);
    lblReturnRecord->setText(QStringLiteral("Return Record"));
    datKeyRatios->hide();

    auto* editing = new QVBoxLayout(fraEditing);
    editing->setContentsMargins(0, 0, 0, 0);
    editing->addWidget(buildToolbar(), 0, Qt::AlignRight);
    editing->addWidget(buildNameAndClass());
    auto* sets = new QGridLayout;
    for (std::size_t at = 0; at < setPanels.size(); ++at) {
        const SetPanel& panel = setPanels[at];
        sets->addWidget(buildSetPanel(int(panel.kind), panel.panel, QString::fromUtf8(panel.caption)),
                        int(at / 3), int(at % 3));
    }
    // Equal stretch keeps the three columns sharing spare width evenly, whatever their captions
    // need.
    for (int column = 0; column < 3; ++column)
        sets->setColumnStretch(column, 1);
    editing->addLayout(sets);
    editing->addWidget(buildNotes(), 1);
    editing->addWidget(datKeyRatios);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildPickList());
    layout->addWidget(fraEditing, 1);
    // Handlers are connected last because they reach into the control arrays and the finder's
    // buttons, which the build methods fill.
    connectHandlers();
}

frmKeyRatioSetup::~frmKeyRatioSetup() = default;

// Fits the shared finder panel to this window: it relabels it, adds Select and View buttons at the
// front of its button row, and lets its boxes and labels shrink so that updateControls alone
// decides the width.
QWidget* frmKeyRatioSetup::buildPickList()
{
    fraPickListGrid->setFrameShape(QFrame::NoFrame);
    auto* panel = new QVBoxLayout(fraPickListGrid);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(finder);
    finder->lblPickListSort().setText(QStringLiteral("Pick List S&ort"));
    finder->lblPickListFind().setText(QStringLiteral("Pick List Finder"));
    finder->grdPickList().setToolTip(QStringLiteral("Doubleclick to select a record."));
    // The finder serves the name and report class boxes only: nothing in it is edited from here.
    finder->cmdPickListEdit().hide();

    fraPickListControls = ui::named<QWidget>(finder, u"fraPickListControls");
    cmdPickListInsert =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListInsert", QStringLiteral("&Select"));
    cmdPickListInsert->setToolTip(QStringLiteral("Select the highlighted record."));
    cmdPickListSize =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListSize", QStringLiteral("&View"));
    cmdPickListSize->setToolTip(QStringLiteral("Widen or narrow the list."));
    auto* buttons = new QHBoxLayout(fraPickListControls);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cmdPickListInsert);
    buttons->addWidget(cmdPickListSize);
    finder->buttonRow().insertWidget(0, fraPickListControls, 1);
    // The panel's width is the window's to set: its controls narrow with it (its buttons keep their
    // captions whole: the panel is never narrower than they are).
    for (QWidget* control :
         std::initializer_list<QWidget*>{&finder->cboPickListSort(), &finder->txtPickListFind(),
                                         &finder->lblPickListSort(), &finder->lblPickListFind()}) {
        control->setMinimumWidth(1);
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    }
    return fraPickListGrid;
}

QWidget* frmKeyRatioSetup::buildToolbar()
{
    QGroupBox* bar = fra.add(2, new QGroupBox(fraEditing));
    cmdNew = ui::named<QPushButton>(bar, u"cmdNew", QStringLiteral("&New"));
    cmdNew->setToolTip(QStringLiteral("Make a new key ratio setup."));
    cmdPrint = ui::named<QPushButton>(bar, u"cmdPrint", QStringLiteral("&Print"));
    cmdPrint->setToolTip(QStringLiteral("Print a listing of this or every key ratio setup."));
    // Though named like a member of fra, this is a label and is not added to that array, so it is
    // reached through fraNumber.
    fraNumber = ui::named<QLabel>(bar, u"fra(12)");
    fraNumber->setFrameShape(QFrame::Panel);
    fraNumber->setFrameShadow(QFrame::Sunken);
    fraNumber->setAlignment(Qt::AlignCenter);
    fraNumber->setMinimumWidth(ui::twipsToPixels(800));
    fraNumber->setToolTip(QStringLiteral("The key ratio's number."));
    cmdDelete = ui::named<QPushButton>(bar, u"cmdDelete", QStringLiteral("&Delete"));
    cmdDelete->setToolTip(QStringLiteral("Delete this key ratio setup."));
    cmdHelp = ui::named<QPushButton>(bar, u"cmdHelp", QStringLiteral("&Help"));
    cmdHelp->setToolTip(QStringLiteral("Open the help manual."));
    cmdExit = ui::named<QPushButton>(bar, u"cmdExit", QStringLiteral("E&xit"));
    cmdExit->setToolTip(QStringLiteral("Exit this window."));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdNew, cmdPrint, fraNumber, cmdDelete, cmdHelp, cmdExit})
        row->addWidget(control);
    return bar;
}

// Makes the two entry boxes, each in its own frame with its caption above. The name is bound
// straight to the row; the report class goes by way of a hidden box.
QWidget* frmKeyRatioSetup::buildNameAndClass()
{
    QGroupBox* boxes = fra.add(3, new QGroupBox(fraEditing));
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(4, 2, 4, 2);
    // The three numbers index different arrays: the frame in fra, the caption in lbl and the entry
    // in txt. The name's frame is fra(4), its caption lbl(8) and its box txt(0).
    const auto field = [&](int panel, int label, int box, const char* caption) {
        QGroupBox* frame = fra.add(panel, new QGroupBox(boxes));
        frame->setFlat(true);
        QLabel* title = lbl.add(label, new QLabel(QString::fromUtf8(caption), frame));
        ui::TextBox* entry = txt.add(box, new ui::TextBox(frame));
        title->setBuddy(entry);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(2, 0, 2, 0);
        column->setSpacing(1);
        column->addWidget(title);
        column->addWidget(entry);
        row->addWidget(frame, 1);
    };
    field(4, 8, 0, "Name:");
    field(5, 9, 1, "Report Class:");
    txt(0)->setMaxLength(50);
    txt(0)->setToolTip(QStringLiteral("The key ratio's name; the list at the left finds key ratios."));
    txt(1)->setToolTip(QStringLiteral("Type a report class, or choose one in the list at the left."));
    // The hidden box is the one bound to the row's Report Class. What is typed in txt(1) is not
    // bound, so a half-typed class does not reach the row by itself; it is settled when the box is
    // left.
    txtReportClass = ui::named<ui::TextBox>(boxes, u"txtReportClass");
    txtReportClass->hide();
    datKeyRatios->bind(txt(0), QStringLiteral("Name"));
    datKeyRatios->bind(txtReportClass, QStringLiteral("Report Class"));
    return boxes;
}

// Builds one set's panel from its kind. All six share the select button, the state label and
// "Select all"; the stock class panels add "By quantities" on top, and the activity type panels
// add "Use sales costs" below.
QWidget* frmKeyRatioSetup::buildSetPanel(int kind, int panel, const QString& caption)
{
    QGroupBox* frame = fra.add(panel, new QGroupBox(caption, fraEditing));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(6, 2, 6, 4);
    column->setSpacing(2);
    // Check boxes are added to the column in the order of these calls, so moving a call moves the
    // box on screen. The index is what chk_Click receives later.
    const auto box = [&](int index, const char* text) {
        QCheckBox* added = chk.add(index, new QCheckBox(QString::fromUtf8(text), frame));
        column->addWidget(added);
        return added;
    };
    const bool stockClasses =
        kind == int(KeyRatioSet::NumeratorStockClasses) || kind == int(KeyRatioSet::DenominatorStockClasses);
    // This is the one box of the panel bound to a field of the row, so the data control loads and
    // stores it. The field differs for the two halves of the ratio, as does the index: 8 for the
    // numerator, 9 for the denominator.
    if (stockClasses) {
        const bool numerator = kind == int(KeyRatioSet::NumeratorStockClasses);
        QCheckBox* byQuantities = box(numerator ? 8 : 9, "By quantities");
        byQuantities->setToolTip(numerator ? QStringLiteral("Measure the numerator by its quantities.")
                                           : QStringLiteral("Measure the denominator by its quantities."));
        datKeyRatios->bind(byQuantities, numerator ? QStringLiteral("Num Stk Class Select")
                                                   : QStringLiteral("Den Stk Class Select"));
    }
    // The kind must be one listed in setPanels, since the button's caption is read from the entry
    // found. The constructor takes its kinds from that same table.
    const SetPanel* layout = nullptr;
    for (const SetPanel& entry : setPanels)
        if (int(entry.kind) == kind)
            layout = &entry;
    QPushButton* button = cmd.add(kind, new QPushButton(QString::fromUtf8(layout->button), frame));
    button->setToolTip(QStringLiteral("Choose the ") + keyRatioSetSource(KeyRatioSet(kind)).toLower() +
                       QStringLiteral(" of this set."));
    column->addWidget(button);
    QLabel* state = lbl.add(kind, new QLabel(QStringLiteral("(All/Some Classes Selec)"), frame));
    ui::setTextColour(state, QColor(0, 0, 255));
    column->addWidget(state);
    box(kind, "Select all")->setToolTip(QStringLiteral("Take every record of the set's source."));
    if (kind == int(KeyRatioSet::NumeratorActivityTypes))
        box(6, "Use sales costs")->setToolTip(QStringLiteral("Count the numerator's sales at their cost."));
    if (kind == int(KeyRatioSet::DenominatorActivityTypes))
        box(7, "Use sales costs")->setToolTip(QStringLiteral("Count the denominator's sales at their cost."));
    column->addStretch(1);
    return frame;
}

QWidget* frmKeyRatioSetup::buildNotes()
{
    QGroupBox* notes = fra.add(0, new QGroupBox(QStringLiteral("Notes"), fraEditing));
    QGroupBox* box = fra.add(1, new QGroupBox(notes));
    box->setFlat(true);
    // Named as txt(2) but kept apart from the txt array, because it is a multi-line box of another
    // type; the loop that connects the txt boxes covers 0 and 1.
    txtNotes = ui::named<ui::MultiLineTextBox>(box, ui::controlArrayName(QStringLiteral("txt"), 2));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab has to leave the notes for the next control. Otherwise it would type a tab character,
    // and the keyboard order would stop here.
    txtNotes->setTabChangesFocus(true);
    (new QVBoxLayout(box))->addWidget(txtNotes);
    box->layout()->setContentsMargins(0, 0, 0, 0);
    datKeyRatios->bind(txtNotes, QStringLiteral("Notes"));

    QLabel* validation = lbl.add(6, new QLabel(QStringLiteral("Validation:"), notes));
    QLabel* status = lbl.add(7, new QLabel(notes));
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    fraExplanation = ui::named<QLabel>(notes, u"fra(13)");
    fraExplanation->setFrameShape(QFrame::Panel);
    fraExplanation->setFrameShadow(QFrame::Sunken);
    fraExplanation->setWordWrap(true);
    fraExplanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With its own width ignored, a long explanation wraps inside its half of the row and does not
    // push the window wider.
    fraExplanation->setMinimumWidth(1);
    fraExplanation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Room for the heading and the four missing parts, a line of them wrapped.
    fraExplanation->setMinimumHeight(7 * fraExplanation->fontMetrics().lineSpacing() + 4);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(validation);
    statusRow->addWidget(status, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(statusRow);
    right->addWidget(fraExplanation, 1);
    auto* row = new QHBoxLayout(notes);
    row->addWidget(box, 1);
    row->addLayout(right, 1);
    return notes;
}

// Ties the controls to their handlers, mostly through ui::on. Lambdas for control arrays copy the
// index, so each button or box reports its own number long after the loop has ended.
void frmKeyRatioSetup::connectHandlers()
{
    ui::on(this, cmdNew, &QPushButton::clicked, &frmKeyRatioSetup::cmdNew_Click);
    ui::on(this, cmdPrint, &QPushButton::clicked, &frmKeyRatioSetup::cmdPrint_Click);
    ui::on(this, cmdDelete, &QPushButton::clicked, &frmKeyRatioSetup::cmdDelete_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmKeyRatioSetup::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmKeyRatioSetup::cmdExit_Click);
    cmd.forEach([this](int kind, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, kind] { cmd_Click(kind); });
    });
    // A box acts on the user's own change, by mouse or keyboard; one set by the window acts on nothing.
    chk.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chk_Click(index); });
    });
    connect(datKeyRatios, &ui::DataControl::Reposition, this,
            [this] { runHandler([this] { datKeyRatios_Reposition(); }); });

    // The option boxes are made before the focus handlers below are connected. Leaving the report
    // class box is decided by leaveReportClassBox, which tells the helper what became of the text.
    m_optionBoxes = new finders::OptionBoxes(*this, *finder);
    // The report class box (1).
    m_optionBoxes->add(*txt(1), [this] { return leaveReportClassBox(); }, [this] { chooseClassRow(); });
    for (int index : {0, 1}) {
        ui::onGotFocus(txt(index), [this, index] { runHandler([this, index] { txt_GotFocus(index); }); });
        ui::onLostFocus(txt(index), [this, index] { runHandler([this, index] { txt_LostFocus(index); }); });
        ui::onKeyUp(txt(index), [this, index](int& keyCode, int shift) {
            runHandler([&] { txt_KeyUp(index, keyCode, shift); });
        });
    }
    finders::connectFinder(this, *finder, cmdPickListInsert, cmdPickListSize,
                           {.cboPickListSort_Click = &frmKeyRatioSetup::cboPickListSort_Click,
                            .grdPickList_DblClick = &frmKeyRatioSetup::grdPickList_DblClick,
                            .cmdPickListSize_Click = &frmKeyRatioSetup::cmdPickListSize_Click,
                            .txtPickListFind_KeyDown = &frmKeyRatioSetup::txtPickListFind_KeyDown,
                            .txtPickListFind_KeyUp = &frmKeyRatioSetup::txtPickListFind_KeyUp,
                            .txtPickListFind_GotFocus = &frmKeyRatioSetup::txtPickListFind_GotFocus});
    // Double-clicks in the find box have no handler in the table above, so this window watches
    // that box itself; see eventFilter.
    finder->txtPickListFind().installEventFilter(this);
}

// Sets the keyboard path: name and class, the numerator's sets, the denominator's sets, the notes,
// then the finder and the toolbar. It follows the work and not the order in which the controls
// were made.
void frmKeyRatioSetup::setTabOrder()
{
    const std::initializer_list<QWidget*> order{txt(0),
                                                txt(1),
                                                chk(8),
                                                cmd(0),
                                                chk(0),
                                                cmd(2),
                                                chk(2),
                                                cmd(4),
                                                chk(4),
                                                chk(6),
                                                chk(9),
                                                cmd(1),
                                                chk(1),
                                                cmd(3),
                                                chk(3),
                                                cmd(5),
                                                chk(5),
                                                chk(7),
                                                txtNotes,
                                                &finder->cboPickListSort(),
                                                &finder->txtPickListFind(),
                                                cmdPickListInsert,
                                                cmdPickListSize,
                                                cmdNew,
                                                cmdPrint,
                                                cmdDelete,
                                                cmdHelp,
                                                cmdExit};
    QWidget* previous = nullptr;
    // Qt links two controls at a time, so each one is joined to the one before: txt(0) to txt(1),
    // then txt(1) to chk(8). The call names QWidget because this class's own setTabOrder hides it.
    for (QWidget* control : order) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// A double-click in the find box picks the list's current row, just as one in the grid does. The
// event is still passed on, so the text box gets its normal handling too.
bool frmKeyRatioSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &finder->txtPickListFind() && event->type() == QEvent::MouseButtonDblClick)
        runHandler([this] { grdPickList_DblClick(); });
    return Form::eventFilter(watched, event);
}

// The steps depend on each other. The list's least width is needed by updateControls, whose fixed
// width then counts in the size hints; those give m_leastSize, which the first sizing and
// Form_Resize rely on. The databases are set here, before Form_Activate asks for records.
void frmKeyRatioSetup::Form_Load()
{
    // The finder's buttons side by side, whatever the program's font makes of them.
    m_pickListLeastWidth = cmdPickListInsert->sizeHint().width() + cmdPickListSize->sizeHint().width() +
                           fraPickListControls->layout()->spacing();
    updateControls();
    setMinimumSize(minimumSizeHint());
    datKeyRatios->setDatabase(shell::session().dbCompany);
    finder->datPickList().setDatabase(shell::session().dbCompany);
    // The least size is the design size, or what the controls take at their natural size where the
    // program's font is larger; the frame adds its title bar and borders to them.
    const QSize need = subWindow()->sizeHint();
    // Each side is settled on its own, in twips. With a design width of 9000 and controls that
    // need 9600, the least width is 9600, even if the design height still suffices.
    m_leastSize = {qMax(intDesignWidth, ui::pixelsToTwips(need.width())),
                   qMax(intDesignHeight, ui::pixelsToTwips(need.height()))};
    if (QWidget* main = shell::mainWindow()) {
        const QSize mainTwips(ui::pixelsToTwips(main->width()), ui::pixelsToTwips(main->height()));
        // A call takes a single share, so there is one for each side, and just the width of the
        // first answer and the height of the second are used.
        resizeTwips(shell::loadSizeTwips(mainTwips, m_leastSize, shareOfMainWidth).width(),
                    shell::loadSizeTwips(mainTwips, m_leastSize, shareOfMainHeight).height());
    }
    setTabOrder();
    Form_Resize();
}

// Chooses between a full reload and a light refresh. The label's starting text converts to 0, so
// the first activation, with no tag, loads the records. After printing key ratio 12 the label
// holds "12", and the records are loaded again. With a tag but no number to return to, the rows
// are kept and just the selection states and the validity are shown anew. Both ways clear the tag,
// so it counts for one activation.
void frmKeyRatioSetup::Form_Activate()
{
    if (isMaximized())
        showNormal();
    const qint32 returnTo = lblReturnRecord->text().toInt();
    if (returnTo > 0 || tag().isEmpty()) {
        runHandler([this, returnTo] {
            LoadKeyRatioRecords();
            setTag({});
            // Focus moves to the name when there is a record to return to or the list has not been
            // opened yet; on other activations it stays where the user had it.
            if (returnTo > 0 || !finder->datPickList().recordset().isOpen())
                focusName();
        });
    } else {
        setTag({});
        runHandler([this] {
            showEverySelectionState();
            ShowKeyRatioValidity();
        });
    }
}

// What the user typed goes into the row when the window is left for another, so that a report run from
// there already sees it.
void frmKeyRatioSetup::Form_Deactivate()
{
    runHandler([this] { storePendingEntries(); });
}

void frmKeyRatioSetup::Form_Unload(bool&)
{
    // Entries are stored however the window closes; a row the database refuses keeps the window open
    // with them.
    storePendingEntries();
    datKeyRatios->recordset().close();
    finder->datPickList().recordset().close();
}

// Writes the bound boxes to the row if one of them has changed. Without a current row there is
// nowhere to write, so the call does nothing. Leaving and closing the window both come through
// here.
void frmKeyRatioSetup::storePendingEntries()
{
    db::Recordset& row = datKeyRatios->recordset();
    if (datKeyRatios->anyDataChanged() && row.isOpen() && !row.bof() && !row.eof())
        datKeyRatios->storeRecord();
}

// Gives the current row's number, or 0 when no row is current. cmdDelete_Click stops at 0, while
// cmdNew_Click and cmdPrint_Click pass it on as it is.
qint32 frmKeyRatioSetup::currentNumber()
{
    db::Recordset& row = datKeyRatios->recordset();
    if (!row.isOpen() || row.bof() || row.eof())
        return 0;
    return qint32(row.value(u"Number").toLong());
}

// The number is read before the window closes, since Form_Unload closes the recordset it comes
// from. If the options window could not be shown, this one stays open.
void frmKeyRatioSetup::cmdNew_Click()
{
    const qint32 number = currentNumber();
    const bool shown = shell::showFormByName(newSetupsForm, newSetupsCaption, [number](ui::Form& window) {
        shell::setCarrier(window, QStringLiteral("lblCurrentID"), QString::number(number));
    });
    // The options window shows this window again when it is done.
    if (shown)
        Unload();
}

void frmKeyRatioSetup::cmdPrint_Click()
{
    const qint32 number = currentNumber();
    // Printing leaves this window open, so it notes its way back: the tag marks the trip and
    // lblReturnRecord holds the row to return to, both read by Form_Activate. The print window
    // gets the same number in its own lblCurrentID.
    shell::showFormByName(printForm, printCaption, [this, number](ui::Form& window) {
        setTag(QStringLiteral("PrintKRSetups"));
        lblReturnRecord->setText(QString::number(number));
        shell::setCarrier(window, QStringLiteral("lblCurrentID"), QString::number(number));
    });
}

void frmKeyRatioSetup::cmdDelete_Click()
{
    // The number is held for the whole method, because after the refresh the current row is
    // another one and the closing message must still name the one deleted.
    const qint32 number = currentNumber();
    if (number <= 0)
        return;
    ui::beep();
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete key ratio setup #%1?").arg(number),
                   ui::Buttons::YesNo, ui::Icon::Critical, QString(),
                   ui::DefaultButton::Second) == ui::Answer::No)
        return;
    // What was typed into the row goes with it.
    datKeyRatios->UpdateControls();
    // The entries have been put back to their stored values by now, so no change is pending for a
    // row that is gone. The refresh must follow the delete, or the window would go on showing it.
    DeleteKeyRatio(shell::session().dbCompany, number);
    datKeyRatios->refresh();
    ui::beep();
    ui::msgBox(QStringLiteral("Key ratio setup record #%1 is now deleted.").arg(number), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Deletion Complete"));
    focusName();
}

void frmKeyRatioSetup::cmdHelp_Click()
{
    shell::ShowHelpContext(keyRatioSetupHelp);
}

void frmKeyRatioSetup::cmdExit_Click()
{
    Unload();
}

void frmKeyRatioSetup::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    runHandler([this] { Form_Resize(); });
}

// Takes the growth beyond the least size and lays the window out again. Without a growth to apply,
// the layout stays as it is. A resize also narrows a widened list, which brings the editing side
// back.
void frmKeyRatioSetup::Form_Resize()
{
    const std::optional<QSize> growth = shell::keepDesignSize(*this, m_leastSize);
    if (!growth)
        return;
    intWidthGrowth = growth->width();
    intHeightGrowth = growth->height();
    m_pickListWide = false;
    updateControls();
}

// Sets the list's width from its mode and the window's growth. The sum is in twips and capped at
// 32767, so 40000 counts as 32767; it is then turned into pixels and raised to
// m_pickListLeastWidth, which is already in pixels. The floor keeps the two buttons readable.
void frmKeyRatioSetup::updateControls()
{
    const int width = (m_pickListWide ? pickListWideWidth : pickListNormalWidth) + intWidthGrowth;
    fraPickListGrid->setFixedWidth(qMax(ui::twipsToPixels(qMin(width, 32767)), m_pickListLeastWidth));
    // The wide list lies over the key ratio, as it did in the window's first design.
    fraEditing->setVisible(!m_pickListWide);
}

// A double-click on the bare background returns the window to its least size. Qt passes up
// double-clicks that a child does not take, so childAt tells those over a control from those over
// empty space.
void frmKeyRatioSetup::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, m_leastSize); });
}

} // namespace vesk::reports
