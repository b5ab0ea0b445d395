/*
 * Prints key ratio setups as a paged text listing, either the current one or all of them by name
 * and number. PrintKeyRatioListing checks the scope, opens the ratios with their report class
 * descriptions and hands each row to one Listing, which writes the name line, the wrapped notes
 * and the six selection sets through its TextReport. The first page must be started before a ratio
 * is printed, since its heading is written directly and later headings come from the callback
 * given to the report.
 */
#include "reports/keyratios/KeyRatioListing.h"

#include <limits>

#include "listings/core/TextReport.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/core/KeyRatioGroups.h"
#include "reports/core/KeyRatios.h"

namespace vesk::reports {

namespace {

// Counts the characters of a notes line without its indent: 56 plus the 6 blanks of the indent
// make at most 62, inside the 75 character rule.
constexpr qsizetype notesWidth = 56;
const QString indent = QStringLiteral("      ");

struct SetHeading {
    KeyRatioSet set;
    const char* heading;
};

// The six sets in the order they are listed, with their headings as the listing has always printed
// them ("Denominatior" included).
const SetHeading listedSets[] = {
    {KeyRatioSet::NumeratorStockClasses, "   Numerator Stock Classes:"},
    {KeyRatioSet::DenominatorStockClasses, "   Denominatior Stock Classes:"},
    {KeyRatioSet::NumeratorProductClasses, "   Numerator Product Classes:"},
    {KeyRatioSet::DenominatorProductClasses, "   Denominator Product Classes:"},
    {KeyRatioSet::NumeratorActivityTypes, "   Numerator Activity Types:"},
    {KeyRatioSet::DenominatorActivityTypes, "   Denominator Activity Types:"},
};

// Null becomes empty text, as for the description of a ratio whose report class has no row.
QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

class Listing {
public:
    // The heading callback keeps a pointer to this object and reads m_today through it, so a
    // Listing must not be copied or moved. The company database is held by reference and must
    // outlive it.
    Listing(db::Database& company, const KeyRatioListingRequest& request)
        : m_company(company), m_today(request.today),
          m_text(company, std::numeric_limits<qsizetype>::max(), [this](qint64 page) {
              return QStringList{QString(), pageHeading(page), rule(), QString()};
          })
    {
        m_text.setPageLength(request.linesPerPage);
    }

    // Page 1 has no blank lines around its heading, unlike the four heading lines of later pages,
    // so the line count is set to the two lines written here.
    void startFirstPage()
    {
        m_text.writeLines({pageHeading(1), rule()});
        m_text.setLineCount(2);
    }

    void printKeyRatio(const db::Recordset& ratio)
    {
        const qint32 number = ratio.value(u"Number").toLong();
        m_text.checkPageBreak(1, 4);
        m_text.writeLine(QStringLiteral("Name: ") + listings::leftIn(textOf(ratio.value(u"Name")), 25) +
                         QStringLiteral("#: ") + listings::leftIn(QString::number(number), 3) +
                         QStringLiteral("Rpt Class: ") +
                         listings::leftIn(textOf(ratio.value(u"Description")), 25));
        printNotes(textOf(ratio.value(u"Notes")));
        const bool numeratorAtCost = hasKeyRatioMarker(m_company, number, KeyRatioSet::UseCostNumerator);
        const bool denominatorAtCost = hasKeyRatioMarker(m_company, number, KeyRatioSet::UseCostDenominator);
        for (const SetHeading& listed : listedSets) {
            m_text.checkPageBreak(2, 3);
            m_text.writeLines({QString(), QString::fromLatin1(listed.heading)});
            // The choice matters only for the two activity type sets; the class sets also get the
            // denominator's flag, but printSet does not use it for them.
            const bool atCost =
                listed.set == KeyRatioSet::NumeratorActivityTypes ? numeratorAtCost : denominatorAtCost;
            printSet(number, listed.set, atCost);
        }
        m_text.checkPageBreak(1, 1);
        m_text.writeLine(QString());
    }

private:
    QString pageHeading(qint64 page) const
    {
        return QStringLiteral("Key Ratio Setup Listing Page ") + QString::number(page) +
               QStringLiteral(" Date: ") + listings::pageDate(m_today);
    }
    static QString rule() { return QString(75, u'='); }

    // Checks for a page break before each single line, so long notes or a long selection can run
    // on over several pages.
    void writeBodyLine(const QString& line)
    {
        m_text.checkPageBreak(1, 1);
        m_text.writeLine(line);
    }

    void printNotes(const QString& notes)
    {
        m_text.checkPageBreak(2, 4);
        m_text.writeLines({QString(), QStringLiteral("   Key Ratio Setup Notes:")});
        if (notes.isEmpty()) {
            writeBodyLine(indent + QStringLiteral("(None)"));
            return;
        }
        for (const QString& line : wrapKeyRatioNotes(notes))
            writeBodyLine(indent + line);
    }

    // A marker for the whole set wins over its single rows: the set is then listed as "All
    // Selected" and the rows are not read.
    void printSet(qint32 number, KeyRatioSet set, bool salesAtCost)
    {
        if (hasKeyRatioMarker(m_company, number, set)) {
            writeBodyLine(indent + QStringLiteral("All Selected"));
            return;
        }
        QString where;
        QString join;
        GetKeyRatioGroupSQL(qint16(set), where, join);
        const bool activityTypes =
            set == KeyRatioSet::NumeratorActivityTypes || set == KeyRatioSet::DenominatorActivityTypes;
        const QString shown =
            activityTypes ? QStringLiteral("[Activity Types].[Type]")
            : set == KeyRatioSet::NumeratorStockClasses || set == KeyRatioSet::DenominatorStockClasses
                ? QStringLiteral("[Stock Classes].[Description]")
                : QStringLiteral("[Product Classes].[Description]");
        // The join text must bring in the table that the shown column names, so both depend on the
        // same set. The group name, made from set and ratio number, is bound as a parameter.
        db::Recordset rows = m_company.openRecordset(
            QStringLiteral("SELECT [Selections].[Selection], %1 AS [Shown] FROM [Selections]").arg(shown) +
                join + QStringLiteral(" WHERE [Group] = ? ORDER BY %1").arg(shown),
            db::RecordsetType::Snapshot, {Value(keyRatioSetName(set, number))});
        if (rows.eof()) {
            writeBodyLine(indent + QStringLiteral("None Selected"));
            return;
        }
        for (; !rows.eof(); rows.moveNext()) {
            QString line = indent + textOf(rows.value(u"Shown"));
            const QString selection = textOf(rows.value(u"Selection"));
            // Only the selections SP and SS carry a basis. In the numerator's activity types they
            // read "(Cost)" when the ratio has the UseCostNumerator marker, otherwise "(Revenue)".
            if (activityTypes && (selection == u"SP" || selection == u"SS"))
                line += salesAtCost ? QStringLiteral(" (Cost)") : QStringLiteral(" (Revenue)");
            writeBodyLine(line);
        }
    }

    db::Database& m_company;
    DateTime m_today;
    listings::TextReport m_text;
};

// The condition is appended directly to the join, so it must begin with a blank; its question
// marks are filled from the parameters in order. The left join keeps ratios without a matching
// report class.
db::Recordset listedKeyRatios(db::Database& company, const QString& condition,
                              const std::vector<Value>& parameters)
{
    return company.openRecordset(
        QStringLiteral("SELECT [Key Ratios].*, [Report Classes].[Description] FROM [Key Ratios] LEFT JOIN "
                       "[Report Classes] ON [Key Ratios].[Report Class] = [Report Classes].[Name]") +
            condition,
        db::RecordsetType::Snapshot, parameters);
}

} // namespace

// Cuts notes into lines of at most notesWidth characters. A line break inside the piece is taken
// before any blank, and empty text gives no lines, which is why printNotes handles that case
// itself.
QStringList wrapKeyRatioNotes(const QString& notes)
{
    QStringList lines;
    const qsizetype length = notes.size();
    qsizetype p = 0;
    while (p < length) {
        const QString piece = notes.mid(p, notesWidth);
        qsizetype lineEnd = -1;
        for (qsizetype i = 0; i < piece.size() && lineEnd < 0; ++i)
            if (piece[i] == u'\r' || piece[i] == u'\n')
                lineEnd = i;
        if (lineEnd >= 0) {
            lines << piece.left(lineEnd);
            // In "ab", CR, LF, "cd" the break is at 2, so p becomes 3 and then 4 past the line
            // feed. The test looks in notes, not in the piece, so a pair split by the piece's end
            // still counts as one break.
            p += lineEnd + 1;
            // Only the line feed of a CR LF pair goes with the carriage return: no written character is lost.
            if (notes[p - 1] == u'\r' && p < length && notes[p] == u'\n')
                ++p;
            continue;
        }
        // The character after the piece counts: a piece followed by a blank is written whole.
        qsizetype blank = -1;
        // Searches backwards for the last blank. From p = 0 with a full piece it tries 56 down to
        // 1; a blank at 50 gives characters 0 to 49, and the next line starts at 51, the blank
        // being dropped.
        for (qsizetype i = p + piece.size(); i > p && blank < 0; --i)
            if (i < length && notes[i] == u' ')
                blank = i;
        if (blank < 0) {
            // No blank to break at (none at all, or only the piece's first character): the piece is
            // written whole, so the text always moves on.
            lines << piece;
            p += piece.size();
            continue;
        }
        lines << notes.mid(p, blank - p);
        p = blank + 1;
    }
    return lines;
}

KeyRatioListingResult PrintKeyRatioListing(db::Database& company, const KeyRatioListingRequest& request,
                                           Progress& progress)
{
    KeyRatioListingResult result;
    Listing listing(company, request);
    // An unknown scope returns the untouched result before progress begins, so begin and end stay
    // paired.
    if (request.scope != int(KeyRatioListingScope::Current) &&
        request.scope != int(KeyRatioListingScope::All))
        return result;
    progress.begin(QString(), QString());
    listing.startFirstPage();
    db::Recordset ratios =
        request.scope == int(KeyRatioListingScope::Current)
            ? listedKeyRatios(company, QStringLiteral(" WHERE [Key Ratios].[Number] = ?"),
                              {Value(request.currentNumber)})
            : listedKeyRatios(company, QStringLiteral(" ORDER BY [Key Ratios].[Name], [Key Ratios].[Number]"),
                              {});
    for (; !ratios.eof(); ratios.moveNext()) {
        progress.setLines(QStringLiteral("Printing:  ") + textOf(ratios.value(u"Name")), QString());
        listing.printKeyRatio(ratios);
        ++result.printed;
        progress.step();
        // Asked after the ratio is printed and counted, so a stopped listing ends with a complete
        // ratio. A listing of the current ratio alone ignores the request.
        if (request.scope == int(KeyRatioListingScope::All) && progress.stopRequested()) {
            result.outcome = ProcessOutcome::Stopped;
            break;
        }
    }
    progress.end();
    return result;
}

} // namespace vesk::reports
