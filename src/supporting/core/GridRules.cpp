/*
 * Supplies the wording and the small rules behind in-place grid editing, chosen by tab: which rows
 * are kept, what a delete asks, how an error is told, where Enter wraps and which cells hold
 * figures. Errors arrive by two paths: dataErrorMessage looks the bare database text up in the
 * list from errorRules, while moveErrorMessage takes an error number and a prefixed description
 * and looks them up in the words from moveWords. Both tables are built afresh on each call and
 * nothing is kept between calls, so the functions can be called in any order. Recognition rests on
 * whole-text equality, so a changed character in a compared text makes its rule stop matching.
 */
#include "supporting/core/GridRules.h"

#include "platform/db/DbError.h"
#include "platform/ui/core/Services.h"

namespace vesk::supporting {

namespace {

using enum SupportingTab;
using ui::Icon;

// The database's messages that the grids tell apart, compared whole.
QString duplicateText()
{
    // The four texts here are fetched by error code instead of being typed out, so the rules
    // compare against the wording that dberr itself gives.
    return db::dberr::message(db::dberr::DuplicateKey);
}
QString cancelledText()
{
    return db::dberr::message(db::dberr::ActionCancelled);
}
QString nullKeyText()
{
    return db::dberr::message(db::dberr::NullInIndex);
}
QString conversionText()
{
    return db::dberr::message(db::dberr::ConversionError);
}
// A new row without a key: the database names the missing key by its index or by its Required rule.
QStringList missingKeyTexts(const QString& field)
{
    // Either text counts as the same refusal. With the field "Report Classes.Name" the second one
    // begins "The field 'Report Classes.Name' can't contain a Null value"; its double space before
    // "Enter" is part of the comparison.
    return {nullKeyText(),
            QStringLiteral(
                "The field '%1' can't contain a Null value because the Required property for this field "
                "is set to True.  Enter a value in this field.")
                .arg(field)};
}
// This text and the next are compared with the database's message and never shown, so their
// wording, spacing and final period must stay exactly as they are.
const QString ItemsRelated =
    QStringLiteral("The record cannot be deleted or changed because table 'Items' includes related records.");
const QString ReportClassRequired = QStringLiteral(
    "You can't add or change a record because a related record is required in table 'Report Classes'.");
// The prefix moveErrorMessage puts before each known text when it compares. The trailing comma and
// space belong to it; dataErrorMessage works on texts without it.
const QString DataAccess = QStringLiteral("Data access error, ");
// A location's report class that is no report class, however the row is left.
const QString ReportClassFromPickList = QStringLiteral(
    "Record not added or changed- you must select a report class from the pick list.  Try again.");

const QString DataEntryError = QStringLiteral("Data Entry Error");
const QString RecordDeleteError = QStringLiteral("Record Delete Error");
const QString AddOrChangeError = QStringLiteral("Record Add or Change Error");
const QString UntrappedError = QStringLiteral("Untrapped Error");
const QString BadRecordChange = QStringLiteral("Bad Record Change");
const QString NameAlreadyUsedTitle = QStringLiteral("Report Class Name Already Used");
const QString NameInUse =
    QStringLiteral("Can't add this new record- the name is already in use.  Change the name and try again.");
const QString NameAndDescription = QStringLiteral(
    "The name cannot already be in use and the description cannot be blank.  Correct and try again");
const QString DescriptionBlank = QStringLiteral(
    "Can't add this new record- the description can't be blank.  Change the description and try again.");
const QString AbbreviationBlank = QStringLiteral(
    "Can't add this new record- the abbreviation can't be blank.  Change the abbreviation and try again.");

// Sets only title, text and icon, so buttons and default button stay at ui::Message's own
// defaults. The delete question needs other buttons and builds its message itself.
ui::Message message(const QString& title, const QString& text, Icon icon)
{
    return ui::Message{.title = title, .text = text, .icon = icon};
}

// One refusal the grid knows: any of its texts, the message (none: the refusal is passed over
// silently) with "%1" standing for the row's key, and the column the cursor goes to.
struct ErrorRule {
    // Alternative wordings of one refusal; a match with a single one of them is enough.
    QStringList texts;
    std::optional<ui::Message> message;
    // Grid columns count from 0, the key column. A rule that leaves this at -1 lets the cursor
    // stay where it is.
    int column = -1;
};

// "Not deleted- KEY is used in at least one item record. ..." as every grid words it.
QString inUseText(bool quotedKey)
{
    // The "%1" is left unfilled here, because the rules are built before the row's key is known to
    // them; dataErrorMessage puts the key in once the rule has matched.
    return quotedKey
               ? QStringLiteral(
                     "Not deleted- '%1' is used in at least one item record.  'Search and replace' "
                     "the class in the item file and then you can delete it.")
               : QStringLiteral("Not deleted- %1 is used in at least one item record.  'Search and replace' "
                                "the class in the item file and then you can delete it.");
}

// The grids of the simple lookup tables (classes, locations, unit names, ledger accounts, preference
// ranks) share one family of rules; they differ in their words.
struct LookupWords {
    // Initialised by position for several tabs, so the order of these fields matters: swapping two
    // strings would still compile and show the wrong words. The two flags come last so that most
    // tabs can leave them out.
    QString duplicate;
    // Answers a key that is Null, whereas blankKey below answers a key that is a zero-length
    // string. The database words the two cases differently, so each has its own rule.
    QString blankKeyNew;
    QString keyField; // "Report Classes.Name", as the zero-length text names it
    QString blankKey; // a changed row
    // Table and field name of the column next to the key. It serves to recognise the zero-length
    // refusal and is not shown to the user.
    QString secondField;
    QString secondRule; // the validation text of the second field
    QString blankSecond;
    // When false, no rule for related item records is added, and that refusal then gets no message
    // from dataErrorMessage.
    bool testsInUse = true;
    bool quotedKey = false;
};

// The field must be spelled as the database names it, table first: "Locations.Location" gives
// "Field 'Locations.Location' can't be a zero-length string."
QString zeroLengthText(const QString& field)
{
    return QStringLiteral("Field '%1' can't be a zero-length string.").arg(field);
}

// Builds the shared rule list in a fixed pattern: duplicate key, cancelled action, row in use,
// missing key, empty key, blank second field. A tab with a further refusal appends its own rule to
// the result, as Locations does.
std::vector<ErrorRule> lookupRules(const LookupWords& words)
{
    // A duplicate sends the cursor back to the key in column 0. The cancelled action carries no
    // message, which makes dataErrorMessage return nothing for it.
    std::vector<ErrorRule> rules{
        {{duplicateText()}, message(DataEntryError, words.duplicate, Icon::Critical), 0},
        {{cancelledText()}, std::nullopt},
    };
    if (words.testsInUse)
        rules.push_back(
            {{ItemsRelated}, message(RecordDeleteError, inUseText(words.quotedKey), Icon::Exclamation)});
    rules.push_back(
        {missingKeyTexts(words.keyField), message(AddOrChangeError, words.blankKeyNew, Icon::Exclamation)});
    rules.push_back(
        {{zeroLengthText(words.keyField)}, message(AddOrChangeError, words.blankKey, Icon::Exclamation)});
    // The second field can be refused for being a zero-length string or by its validation text.
    // Both lead to the same message and to column 1.
    QStringList secondTexts{zeroLengthText(words.secondField), words.secondRule};
    // A missing abbreviation is worded by the field's validation text, or by its rule where the field
    // has no text.
    if (words.secondField == u"Unit Names.Abbreviation")
        secondTexts << QStringLiteral(
            "One or more values are prohibited by the validation rule '<>\"\" Or Is Not "
            "Null' set for 'Unit Names.Abbreviation'.  Enter a value that the "
            "expression for this field can accept.");
    rules.push_back({secondTexts, message(AddOrChangeError, words.blankSecond, Icon::Exclamation), 1});
    return rules;
}

// The three class tables word their messages alike, by the kind of class.
std::vector<ErrorRule> classRules(const QString& table, const QString& kind)
{
    // Table and kind differ in form: the table name goes into the texts that are compared, the
    // kind into the words shown. "Stock Classes" and "stock" yield the key field "Stock
    // Classes.Name" and "This stock class name is already in use- try another."
    return lookupRules({
        .duplicate = QStringLiteral("This %1 class name is already in use- try another.").arg(kind),
        .blankKeyNew =
            QStringLiteral("Record not added- the %1 class name cannot be blank.  Try again.").arg(kind),
        .keyField = table + QStringLiteral(".Name"),
        .blankKey =
            QStringLiteral("Record not added or changed- the %1 class name cannot be blank.  Try again.")
                .arg(kind),
        .secondField = table + QStringLiteral(".Description"),
        .secondRule = QStringLiteral("Description Cannot Be Blank"),
        .blankSecond =
            QStringLiteral(
                "Record not added or changed- the %1 class description cannot be blank.  Try again.")
                .arg(kind),
    });
}

// Gives the refusals a tab's grid recognises, in the order they are tried. The switch has no
// default, so a compiler that checks enum switches can point out a tab that is not handled.
std::vector<ErrorRule> errorRules(SupportingTab tab)
{
    switch (tab) {
    case ReportClasses:
        return classRules(QStringLiteral("Report Classes"), QStringLiteral("report"));
    case StockClasses:
        return classRules(QStringLiteral("Stock Classes"), QStringLiteral("stock"));
    case ProductClasses:
        return classRules(QStringLiteral("Product Classes"), QStringLiteral("product"));
    case Locations: {
        // The validation text "Location Cannot Be Blank" belongs to the description column here,
        // and moveWords holds the same text for this tab. If the database's text changes, both
        // places must follow.
        std::vector<ErrorRule> rules = lookupRules(
            {"This location name is already in use- try another.",
             "Record not added- the location name cannot be blank.  Try again.", "Locations.Location",
             "Record not added or changed- the location name cannot be blank.  Try again.",
             "Locations.Description", "Location Cannot Be Blank",
             "Record not added or changed- the location description cannot be blank.  Try again."});
        // Locations have a third column that must name an existing report class; the cursor goes
        // there, to column 2.
        rules.push_back({{ReportClassRequired},
                         message(AddOrChangeError, ReportClassFromPickList, Icon::Exclamation),
                         2});
        return rules;
    }
    case UnitNames:
        // The closing false is testsInUse, so this tab has no in-use message.
        return lookupRules(
            {"This unit name is already in use- try another.",
             "Record not added- the unit name cannot be blank.  Try again.", "Unit Names.Unit Name",
             "Record not added or changed- the unit name cannot be blank.  Try again.",
             "Unit Names.Abbreviation", "Abbreviation Cannot Be Blank",
             "Record not added or changed- the unit abbreviation cannot be blank.  Try again.", false});
    case LedgerAccount:
        return lookupRules(
            {"This account number is already in use- try another.",
             "Record not added- the account number cannot be blank.  Try again.",
             "Chart of Accounts.Account Number",
             "Record not added or changed- the account number cannot be blank.  Try again.",
             "Chart of Accounts.Description", "Description Cannot Be Blank",
             "Record not added or changed- the account description cannot be blank.  Try again."});
    case PreferenceRanks:
        // The closing values are testsInUse and quotedKey. The first only repeats its default, but
        // has to be written so that the second can be reached by position; the key then appears in
        // quotes in the in-use message.
        return lookupRules(
            {"This preference rank is already in use- try another.",
             "Record not added- the preference rank name cannot be blank.  Try again.",
             "Preference Ranks.Preference Rank",
             "Record not added or changed- the preference rank name cannot be blank.  Try again.",
             "Preference Ranks.Description", "Description Cannot Be Blank",
             "Record not added or changed- the description cannot be blank.  Try again.", true, true});
    case Measures:
        // Written out in full because measures also have a conversion factor: a conversion error
        // here means that factor, in column 3. TimePeriods gives the same database text another
        // meaning, so the tab decides what it says.
        return {
            {{duplicateText()},
             message(DataEntryError, QStringLiteral("This measure name is already in use- try another."),
                     Icon::Critical),
             0},
            {{cancelledText()}, std::nullopt},
            {{ItemsRelated}, message(RecordDeleteError, inUseText(false), Icon::Exclamation)},
            {missingKeyTexts(QStringLiteral("Use Units.Unit Name")),
             message(AddOrChangeError,
                     QStringLiteral("Record not added- the measure name cannot be blank.  Try again."),
                     Icon::Exclamation)},
            {{QStringLiteral("Field 'Use Units.Unit Name' can't be a zero-length string.")},
             message(
                 AddOrChangeError,
                 QStringLiteral("Record not added or changed- the measure name cannot be blank.  Try again."),
                 Icon::Exclamation)},
            {{QStringLiteral("Field 'Use Units.Unit Abbr' can't be a zero-length string."),
              QStringLiteral("Abbreviation Cannot Be Blank")},
             message(
                 AddOrChangeError,
                 QStringLiteral(
                     "Record not added or changed- the measure abbreviation cannot be blank.  Try again."),
                 Icon::Exclamation),
             1},
            {{conversionText()},
             message(QStringLiteral("Use Units Conversion Factor Invalid Value"),
                     QStringLiteral(
                         "The conversion factor must be a number and cannot be left blank.  Enter a number "
                         "and try again."),
                     Icon::Exclamation),
             3},
        };
    case PeriodTypes:
        // The second column is a length, not a text, so it has no zero-length rule. Its one
        // refusal is the "greater than zero" validation text, which moveWords repeats for the
        // Enter key.
        return {
            {{duplicateText()},
             message(DataEntryError, QStringLiteral("This period type name is already in use- try another."),
                     Icon::Critical),
             0},
            {{cancelledText()}, std::nullopt},
            {{ItemsRelated}, message(RecordDeleteError, inUseText(false), Icon::Exclamation)},
            {missingKeyTexts(QStringLiteral("Time Period Types.Name")),
             message(AddOrChangeError,
                     QStringLiteral("Record not added- the period type name cannot be blank.  Try again."),
                     Icon::Exclamation)},
            {{QStringLiteral("Field 'Time Period Types.Name' can't be a zero-length string.")},
             message(AddOrChangeError,
                     QStringLiteral(
                         "Record not added or changed- the period type name cannot be blank.  Try again."),
                     Icon::Exclamation)},
            {{QStringLiteral("Time period lengths must be a number greater than zero.")},
             message(AddOrChangeError,
                     QStringLiteral(
                         "Record not added or changed- the time period length must be a number greater "
                         "than zero.  Try again."),
                     Icon::Exclamation),
             1},
        };
    case TimePeriods:
        // A conversion error here is about a date. The rule covers both the beginning and the
        // ending date, so it names no column. A cancelled action has no rule of its own and ends
        // in no message all the same, as an unknown text.
        return {
            {{duplicateText()},
             message(DataEntryError, QStringLiteral("This time period name is already in use- try another."),
                     Icon::Critical),
             0},
            {{conversionText()},
             message(QStringLiteral("Date Data Entry Error"),
                     QStringLiteral(
                         "You must enter valid dates in the beginning and ending date fields using the "
                         "MM/DD/YYYY US-date format.  Try again."),
                     Icon::Critical)},
        };
    case POSLinks:
        // Three columns beside the key can be refused, each with its own cursor target: the module
        // in column 1, the report class in column 2 and the input path in column 3.
        return {
            {{duplicateText()},
             message(DataEntryError, QStringLiteral("This link name is already in use- try another."),
                     Icon::Critical),
             0},
            {{cancelledText()}, std::nullopt},
            {{ItemsRelated}, message(RecordDeleteError, inUseText(false), Icon::Exclamation)},
            {missingKeyTexts(QStringLiteral("POS Register Types.Register Type")),
             message(AddOrChangeError,
                     QStringLiteral("Record not added- the link name cannot be blank.  Try again."),
                     Icon::Exclamation)},
            {{QStringLiteral("Field 'POS Register Types.Register Type' can't be a zero-length string.")},
             message(
                 AddOrChangeError,
                 QStringLiteral("Record not added or changed- the link name cannot be blank.  Try again."),
                 Icon::Exclamation)},
            {{QStringLiteral("Field 'POS Register Types.Module' can't be a zero-length string."),
              QStringLiteral("POS Module Cannot Be Blank")},
             message(AddOrChangeError,
                     QStringLiteral(
                         "Record not added or changed- the POS Module name cannot be blank.  Try again."),
                     Icon::Exclamation),
             1},
            {{QStringLiteral("Field 'POS Register Types.Input Path' can't be a zero-length string."),
              QStringLiteral("Input Path Cannot Be Blank")},
             message(
                 AddOrChangeError,
                 QStringLiteral("Record not added or changed- the input path cannot be blank.  Try again."),
                 Icon::Exclamation),
             3},
            {{ReportClassRequired},
             message(AddOrChangeError,
                     QStringLiteral(
                         "Record not added or changed- the report class must be from the list of report "
                         "classes.  Try again."),
                     Icon::Exclamation),
             2},
        };
    // An empty list means that dataErrorMessage finds nothing for this tab, whatever the error
    // text.
    case VendorCustomer:
        break;
    }
    return {};
}

// What the Enter key's move tells for each refusal: the message when the row's validation kept it
// (3426), the messages for the database's texts after "Data access error, ", the message for another
// text, and the one for any other error (a null text: the error's number and text).
struct MoveMatch {
    // The database's text without the "Data access error, " prefix, which is added when the texts
    // are compared.
    QString text;
    QString title;
    QString message;
    // Has no default, unlike the column in ErrorRule. An entry that left it out would get 0 and
    // send the cursor to the key column, so each entry states it.
    int column;
};
struct MoveWords {
    QString cancelled;
    std::vector<MoveMatch> matches;
    QString untrapped;
    QString otherTitle;
    // A null string here is a signal, not a missing text: moveErrorMessage then shows the error's
    // own number and description.
    QString otherMessage;
};

// Fills the words the simple lookup grids share. The grid name only goes into the untrapped text:
// "grdLocations" gives "Untrapped error in grdLocations_KeyDown."
MoveWords lookupMoveWords(const QString& grid, const QString& blankTitle, const QString& blankRule,
                          const QString& nameUsedTitle, const QString& otherTitle,
                          const QString& otherMessage)
{
    // The order of the two matches is relied on: callers in moveWords reword the blank second
    // field through matches[0] and the duplicate key through matches[1].
    return {NameAndDescription,
            {{blankRule, blankTitle, DescriptionBlank, 1}, {duplicateText(), nameUsedTitle, NameInUse, 0}},
            QStringLiteral("Untrapped error in %1_KeyDown.").arg(grid),
            otherTitle,
            otherMessage};
}

// Counterpart of errorRules for errors raised while the code moves the grid off a row. The same
// refusal can be worded differently in the two, so a change to a compared text has to be made in
// both, while the shown words are separate.
MoveWords moveWords(SupportingTab tab)
{
    const QString description = QStringLiteral("Description Cannot Be Blank");
    switch (tab) {
    case ReportClasses:
        return lookupMoveWords(QStringLiteral("grdReportClasses"),
                               QStringLiteral("Report Class Description VB Error"), description,
                               NameAlreadyUsedTitle, QStringLiteral("Report Class Untrapped Error"),
                               QStringLiteral("Other Report Class KD error"));
    case StockClasses:
        return lookupMoveWords(
            QStringLiteral("grdStockClasses"), QStringLiteral("Stock Class Description VB Error"),
            description, QStringLiteral("Stock Class Name Already Used"),
            QStringLiteral("Stock Class Untrapped Error"), QStringLiteral("Other Stock Class KD error"));
    case ProductClasses:
        return lookupMoveWords(
            QStringLiteral("grdProductClasses"), QStringLiteral("Product Class Description VB Error"),
            description, QStringLiteral("Product Class Name Already Used"),
            QStringLiteral("Product Class Untrapped Error"), QStringLiteral("Other Report Class KD error"));
    case Locations: {
        MoveWords words = lookupMoveWords(
            QStringLiteral("grdLocations"), QStringLiteral("Location Description VB Error"),
            QStringLiteral("Location Cannot Be Blank"), NameAlreadyUsedTitle,
            QStringLiteral("Location Untrapped Error"), QStringLiteral("Other Report Class KD error"));
        // Enter that leaves the row tells an unknown report class as leaving it otherwise does.
        words.matches.push_back({ReportClassRequired, AddOrChangeError, ReportClassFromPickList, 2});
        return words;
    }
    case UnitNames: {
        MoveWords words = lookupMoveWords(
            QStringLiteral("grdUnitNames"), QStringLiteral("Unit Name Description VB Error"),
            QStringLiteral("Abbreviation Cannot Be Blank"), QStringLiteral("Unit Name Already Used"),
            QStringLiteral("Unit Name Untrapped Error"), QStringLiteral("Other Unit Name KD error"));
        // The second column of this grid is an abbreviation, so the shared words about a
        // description are replaced, in the cancelled message and in the blank-field match.
        words.cancelled = QStringLiteral(
            "The name cannot already be in use and the abbreviation cannot be blank.  Correct and try again");
        words.matches[0].message = AbbreviationBlank;
        words.matches[1].message = QStringLiteral(
            "Can't add this new record- the unit name is already in use.  Change the name and try again.");
        return words;
    }
    case LedgerAccount: {
        MoveWords words =
            lookupMoveWords(QStringLiteral("grdAccounts"), QStringLiteral("Accounts Description VB Error"),
                            description, QStringLiteral("Account Number Already Used"),
                            QStringLiteral("Chart of Accounts Untrapped Error"),
                            QStringLiteral("Other Chart of Accounts KD error"));
        // Only the words about the key are replaced, since it is an account number here; the blank
        // description in matches[0] keeps the shared message.
        words.cancelled =
            QStringLiteral("The account number cannot already be in use and the description cannot be "
                           "blank.  Correct and try again");
        words.matches[1].message = QStringLiteral("Can't add this new record- the account number is already "
                                                  "in use.  Change the name and try again.");
        return words;
    }
    case PreferenceRanks: {
        MoveWords words = lookupMoveWords(
            QStringLiteral("grdPrefRanks"), QStringLiteral("Preference Ranks Description VB Error"),
            description, QStringLiteral("Preference Rank Name Already Used"),
            QStringLiteral("Preference Ranks Untrapped Error"), QStringLiteral("Other Unit Name KD error"));
        words.matches[1].message =
            QStringLiteral("Can't add this new record- the preference rank name is already in "
                           "use.  Change the name and try again.");
        return words;
    }
    case Measures:
        return {QStringLiteral("The name cannot already be in use and the abbreviation cannot be blank.  "
                               "Correct and try again"),
                {{QStringLiteral("Abbreviation Cannot Be Blank"),
                  QStringLiteral("Measures Description VB Error"), AbbreviationBlank, 1},
                 {duplicateText(), NameAlreadyUsedTitle, NameInUse, 0}},
                QStringLiteral("Untrapped error in grdUseUnits_KeyDown."),
                QStringLiteral("Measures Untrapped Error"),
                QStringLiteral("Other Measures (Use Units) KD error")};
    case PeriodTypes:
        // The length has two refusals, one for being blank and one for not being greater than
        // zero, and both lead to column 1. The null string at the end makes other errors show
        // their number and text.
        return {NameAndDescription,
                {{QStringLiteral("Length Cannot Be Blank"), QStringLiteral("Period Type Lenght VB Error"),
                  QStringLiteral(
                      "Can't add this new record- the length quantity can't be blank.  Change the length "
                      "quantity and try again."),
                  1},
                 {duplicateText(), NameAlreadyUsedTitle, NameInUse, 0},
                 {QStringLiteral("Time period lengths must be a number greater than zero."), AddOrChangeError,
                  QStringLiteral(
                      "Record not added or changed- the time period length must be a number greater than "
                      "zero.  Try again."),
                  1}},
                QStringLiteral("Untrapped error in grdTimePeriods_KeyDown."),
                QStringLiteral("Time Period Types Untrapped Error"),
                QString()};
    case TimePeriods:
        return {NameAndDescription,
                {{description, QStringLiteral("Report Class Description VB Error"), DescriptionBlank, 1},
                 {duplicateText(), NameAlreadyUsedTitle, NameInUse, 0}},
                QStringLiteral("Untrapped error in grdTimePeriods_KeyDown."),
                QStringLiteral("Time Periods Untrapped Error"),
                QStringLiteral("Other Time Periods KD error")};
    case POSLinks:
        return {QStringLiteral(
                    "The link name cannot already be in use and the data path cannot be blank.  Correct "
                    "and try again"),
                {{QStringLiteral("Input Path Cannot Be Blank"),
                  QStringLiteral("POS Types Input Path VB Error"), DescriptionBlank, 3},
                 {duplicateText(), NameAlreadyUsedTitle, NameInUse, 0}},
                QStringLiteral("Untrapped error in grdPOSTypes_KeyDown."),
                QStringLiteral("POS Types Untrapped Error"),
                QStringLiteral("Other POS Type KD error")};
    // The words stay empty and the match list has no entries for this tab.
    case VendorCustomer:
        break;
    }
    return {};
}

} // namespace

// An empty result also tells isRequiredRow that the tab has no protected rows, so giving one of
// the last four tabs a field name would switch protection on for its row with ID 1.
QString rowIdField(SupportingTab tab)
{
    switch (tab) {
    case ReportClasses:
        return QStringLiteral("ReportClassID");
    case StockClasses:
        return QStringLiteral("StockClassID");
    case ProductClasses:
        return QStringLiteral("ProductClassID");
    case Locations:
        return QStringLiteral("LocationID");
    case PeriodTypes:
        return QStringLiteral("TimePeriodTypeID");
    case VendorCustomer:
        return QStringLiteral("Vendor Number");
    case POSLinks:
        return QStringLiteral("POSRegisterID");
    case PreferenceRanks:
        return QStringLiteral("PreferenceRankID");
    case UnitNames:
    case Measures:
    case TimePeriods:
    case LedgerAccount:
        break;
    }
    return {};
}

bool isRequiredRow(SupportingTab tab, const Value& rowId)
{
    // Tabs without a row ID field have to leave here, or the default case below would protect
    // their ID 1. A row whose ID is Null is not a required one.
    if (rowIdField(tab).isEmpty() || rowId.isNull())
        return false;
    const qint64 id = rowId.toLong();
    switch (tab) {
    // ID 7 is still kept, ID 8 is the first that may be deleted.
    case PeriodTypes:
        return id < 8;
    case VendorCustomer:
        return id == 8;
    // Covers the tabs whose single protected row has ID 1: the three class tables, locations, POS
    // links and preference ranks.
    default:
        return id == 1;
    }
}

// Only composes the message; deleting is left to the caller. The required flag is taken as given
// and is not checked against the row, so it must come from a test such as isRequiredRow.
ui::Message gridDeleteMessage(SupportingTab tab, const QString& key, bool required)
{
    // The protected row has a fixed name on most tabs, so the text is fixed too. Period types have
    // several protected rows, and there the key tells which one was meant.
    if (required) {
        QString text = QStringLiteral("Can't delete 'Not Set' record - it is required.");
        if (tab == PreferenceRanks)
            text = QStringLiteral("Can't delete 'N/S' ('Not Set') record - it is required.");
        else if (tab == POSLinks)
            text = QStringLiteral("Can't delete 'UNIV' record - it is required.");
        else if (tab == PeriodTypes)
            text = QStringLiteral("Can't delete '%1' record - it is required.").arg(key);
        return message(QStringLiteral("Can't Delete Required Record"), text, Icon::Critical);
    }
    QString title;
    switch (tab) {
    case ReportClasses:
    case POSLinks:
        title = QStringLiteral("Report Class Delete");
        break;
    case StockClasses:
        title = QStringLiteral("Stock Class Delete");
        break;
    case ProductClasses:
        title = QStringLiteral("Product Class Delete");
        break;
    case Locations:
        title = QStringLiteral("Location Delete");
        break;
    case UnitNames:
        title = QStringLiteral("Unit Name Delete");
        break;
    case Measures:
    case PreferenceRanks:
        title = QStringLiteral("Measures Delete");
        break;
    case PeriodTypes:
        title = QStringLiteral("Time Period Types Delete");
        break;
    case TimePeriods:
        title = QStringLiteral("Time Period Delete");
        break;
    case LedgerAccount:
        title = QStringLiteral("Chart of Accounts Delete");
        break;
    case VendorCustomer:
        break;
    }
    // The key is filled in by a single arg call, so a key that itself contains "%1" is shown as it
    // stands.
    return ui::Message{.title = title,
                       .text = QStringLiteral("Are you sure you want to delete '%1'?").arg(key),
                       .buttons = ui::Buttons::OKCancel,
                       .defaultButton = ui::DefaultButton::Second};
}

// Tries the tab's rules in order and answers with the first that lists the text. For
// ReportClasses, the related-records text for Items and the key "Dairy" give "Not deleted- Dairy
// is used in at least one item record." and so on, titled "Record Delete Error", with column -1.
std::optional<GridMessage> dataErrorMessage(SupportingTab tab, const QString& errorText, const QString& key)
{
    for (const ErrorRule& rule : errorRules(tab)) {
        // List membership is an exact, case-sensitive comparison of whole strings; a text that
        // merely contains a known one does not match.
        if (!rule.texts.contains(errorText))
            continue;
        // Ends the search for a refusal that is passed over. The caller gets the same empty answer
        // as for an unknown text and cannot tell the two apart.
        if (!rule.message)
            return std::nullopt;
        GridMessage answer{*rule.message, rule.column};
        // Only the in-use messages still hold a "%1" at this point. The test spares the others an
        // arg call with nothing to replace, for which Qt prints a warning.
        if (answer.message.text.contains(u"%1"))
            answer.message.text = answer.message.text.arg(key);
        return answer;
    }
    return std::nullopt;
}

bool showsDatabaseMessage(SupportingTab tab)
{
    return tab == LedgerAccount || tab == Measures;
}

// Decides by number first and by text only for 6160. An answer is given for every error, unlike in
// dataErrorMessage, which may return nothing.
GridMessage moveErrorMessage(SupportingTab tab, int number, const QString& description)
{
    const MoveWords words = moveWords(tab);
    if (number == db::dberr::ActionCancelled)
        return {message(BadRecordChange, words.cancelled, Icon::Critical)};
    // The description must equal prefix and text together. For ReportClasses, "Data access error,
    // Description Cannot Be Blank" gives the title "Report Class Description VB Error" and column
    // 1; another text after the prefix gets the untrapped message and leaves the cursor alone.
    if (number == 6160) {
        for (const MoveMatch& match : words.matches)
            if (description == DataAccess + match.text)
                return {message(match.title, match.message, Icon::Exclamation), match.column};
        return {message(UntrappedError, words.untrapped, Icon::Exclamation)};
    }
    // Tests for null, as period types leave it. Number 91 with the description "abc" would then
    // read "91 - abc"; the other grids show their fixed text and drop both.
    const QString other = words.otherMessage.isNull()
                              ? QString::number(number) + QStringLiteral(" - ") + description
                              : words.otherMessage;
    return {message(words.otherTitle, other, Icon::Exclamation)};
}

// Column numbers refer to the grid as laid out, counted from 0, and must be kept in step with it
// when a column is added or moved.
EnterWrap enterWrapOf(SupportingTab tab)
{
    switch (tab) {
    case ReportClasses:
    case StockClasses:
    case ProductClasses:
    case Locations:
    case LedgerAccount:
        // Enter wraps from column 2, and on the second-last row only if column 2 itself is filled.
        return {2, true, {2}};
    case UnitNames:
    case PreferenceRanks:
        return {1, true, {1}};
    case Measures:
        return {3, true, {3}};
    case PeriodTypes:
        // Wraps from column 2 but asks for column 1, the length, to be filled on the second-last
        // row.
        return {2, true, {1}};
    case TimePeriods:
        // Never wraps on the second-last row, so there are no columns to list.
        return {7, false, {}};
    case POSLinks:
        // Both the module in column 1 and the input path in column 3 must be filled; the report
        // class in column 2 is not asked for.
        return {3, true, {1, 3}};
    case VendorCustomer:
        break;
    }
    // The default has -1 as last column, which is no grid column, so Enter wraps nowhere.
    return {};
}

// The two columns are the ones errorRules sends the cursor to for a bad length (period types, 1)
// and a bad conversion factor (measures, 3); the numbers must stay the same in both places.
std::optional<ui::FigureKind> cellFigure(SupportingTab tab, int column)
{
    if (tab == PeriodTypes && column == 1)
        return ui::FigureKind::WholeNumber;
    if (tab == Measures && column == 3)
        return ui::FigureKind::Number;
    return std::nullopt;
}

} // namespace vesk::supporting
