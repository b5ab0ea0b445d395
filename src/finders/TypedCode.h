#pragma once

#include <functional>
#include <vector>

#include <QString>

class QWidget;

namespace vesk::db {
class Recordset;
}
namespace vesk::ui {
class DataControl;
class TextBox;
} // namespace vesk::ui

// A box where a class, a location or a vendor is typed: it shows one field of the row (a description, a
// company name) while the record keeps another in a hidden bound code box (a name, a location's code, an
// ID). The box's pick list serves the search.
namespace vesk::finders {

struct CodeBoxFields {
    QString shown; // "Description", "Company Name"
    QString key;   // "Name", "Location", "ID"
};

// Stands `rows` on the row a typed text names and answers whether there is one. In this order: the row
// of `code` (the code box's text) while the text still names it, as two rows may share a description; a
// row described or named by the whole text; the first description, then the first name, that begins
// with it, every character taken as itself (a typed "*" names no row). So "Bar" finds the location named
// Bar before one described "Bar and lounge", and "winer" the location WINERACK, described "Wine Rack".
bool findTypedRow(db::Recordset& rows, const CodeBoxFields& fields, const QString& typed,
                  const QString& code);

// The search as the user types: the rows stand on the row the text names; a text that names nothing
// beeps and puts the rows back on the row of `code`, the record's code. The code changes only when the
// box is left (takeTypedCode), so that a text half typed, or a box left without Tab, never sets one.
void followTypedCode(db::Recordset& rows, const CodeBoxFields& fields, const QString& typed,
                     const QString& code);

// Leaving the box: the row its text names gives the code and the box's text, the row's shown field.
// Answers false, and changes nothing, when the text names no row.
bool takeTypedCode(db::Recordset& rows, const CodeBoxFields& fields, ui::TextBox& box, ui::TextBox& code);

// The words that refuse a text naming no class or location: "No report class is named 'Beverages' or
// has a description beginning with it.  Type a report class's name or the beginning of its description
// (Items > Supporting > Report Classes lists them), or choose one in the pick list.  The list's report
// class stays as it was." `thing` is what the box names ("report class"), `table` the supporting table
// that lists them ("Report Classes"), `kept` what stays ("list's report class").
QString unknownNameText(const QString& thing, const QString& typed, const QString& table,
                        const QString& kept);
// The words for a text that names no vendor: "No vendor has the ID 'X' or a company name beginning with
// it.  Type a vendor's ID or the beginning of its company name (Items > Supporting > Vendors And
// Customers lists them), or choose one in the pick list.  The item's vendor stays as it was." `kept`
// names the vendor that stays ("item's vendor").
QString unknownVendorText(const QString& typed, const QString& kept);

// Refuses a text that names no row, as a box a finder serves refuses it: a beep and the words
// (exclamation icon, `title`); the text stays in its box for the user to mend. Said as the box is left,
// the box keeps the focus and a window being left, closed or storing with the focus in it stays
// (ui::refuseLeaving).
void refuseTypedText(const QString& title, const QString& text);
// A box where a row is typed by its name (a measure, a period type, a POS link), as its window takes
// the text: `take` gives the record what the text names, or finds that the text is the record's own
// (untouched, or emptied to show the record's again), and answers false when it names no row; `title`
// and `words` are the refusal's, in the box's own terms ("Unknown Use Unit").
struct NamedBox {
    const QWidget* box = nullptr;
    std::function<bool()> take;
    QString title;
    std::function<QString()> words;
};
// One rule for every such box of every window, as the box is left and as its record is stored: the
// text is taken, or refused in words (refuseTypedText), the text staying in the box for the user to mend
// and the record keeping what it had. Answers whether the text was taken.
bool takeOrRefuse(const NamedBox& box);
// As a record is stored: every box takes its text; the first whose text names no row is refused in words,
// the box keeping the typing, and the record is not to be stored (false).
bool everyBoxTakesItsText(const std::vector<NamedBox>& boxes);

// The refusal of a report class box's text: "Unknown Report Class", the words of unknownNameText, `kept`
// naming the class that stays.
void refuseReportClassText(const QString& typed, const QString& kept);

// The code box as the user entered the box. A text that names nothing gives it back when the box is
// left: a choice in the pick list meanwhile may have written another code, and the record keeps what it
// had.
struct HeldCode {
    QString text;
    bool changed = false; // to be stored with the record
};
HeldCode holdCode(const ui::DataControl& record, const ui::TextBox& code);
void giveBackCode(ui::DataControl& record, ui::TextBox& code, const HeldCode& held);

} // namespace vesk::finders
