/*
 * Creates and removes a row of General Setups together with its rows in Selections, each inside
 * one transaction. Creating stores the row first, reads back its number and builds the name and
 * the set names from it, so those steps can't be reordered. Deleting goes the other way: it
 * searches Selections for names built from the number, and drops just those that prove to belong
 * to the setup.
 */
#include "listings/core/ListingSetups.h"

#include <QStringList>

#include "listings/core/ListingSetup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::listings {

namespace {

const QString markAll = QStringLiteral("~MARKALL");

void addSet(db::Database& company, const QString& group)
{
    company.execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, ?)"),
                    {Value(group), Value(markAll)}, db::OnRowError::Fail);
}

// The item (recipe) set of a setup in one order is its prefix, the number and the order, each after a
// blank; the order is a whole number.
bool isOrderSetOf(const QString& group, const QString& prefix)
{
    // The blank after the prefix keeps setup 1 from claiming the sets of setup 12: "ItemListSel 12
    // 0" doesn't begin with "ItemListSel 1 ".
    if (!group.startsWith(prefix + u' '))
        return false;
    bool whole = false;
    group.mid(prefix.size() + 1).toInt(&whole);
    return whole;
}

} // namespace

qint32 NewListingSetup(db::Database& company, ListingKind kind)
{
    db::Transaction transaction(company);
    // Opened for adding; Number is not set below, so it is known only once the row is stored.
    db::Recordset setups =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = 0"));
    setups.addNew();
    setups.setValue(u"Options Set", Value(true));
    switch (kind) {
    case ListingKind::Items:
        setups.setValue(u"Type", Value(QStringLiteral("ItemList")));
        for (const auto& [field, value] : {std::pair{u"N1", 1.0},
                                           {u"N3", 4.0},
                                           {u"N4", -1.0},
                                           {u"N5", -1.0},
                                           {u"N6", -1.0},
                                           {u"N7", -1.0},
                                           {u"N9", 5.0}})
            setups.setValue(QStringView(field), Value(value));
        break;
    case ListingKind::Recipes:
        setups.setValue(u"Type", Value(QStringLiteral("RecipeList")));
        // N2, which a run reads as the order, is left unset and counts as 0 through optionOf while
        // it is Null; that matches the order 0 of the set added below.
        setups.setValue(u"N1", Value(1.0));
        break;
    case ListingKind::OtherFiles:
        setups.setValue(u"Type", Value(QStringLiteral("Listing")));
        break;
    }
    setups.update();
    // Storing an added row doesn't make it the current one, so the recordset moves to it before
    // Number is read.
    setups.setBookmark(setups.lastModified());
    const qint32 number = setups.value(u"Number").toLong();
    static const char16_t* const names[] = {u"Item Listing Setup #", u"Recipe Listing Setup #",
                                            u"File Listing Setup #"};
    setups.edit();
    // The kind's value is the index, so names must keep the order of ListingKind.
    setups.setValue(u"Setup", Value(QString::fromUtf16(names[int(kind)]) + QString::number(number)));
    setups.update();
    if (kind == ListingKind::Items) {
        addSet(company, itemListItemSet(number, 0));
        addSet(company, itemListReportClassSet(number));
    } else if (kind == ListingKind::Recipes) {
        addSet(company, recipePrintRecipeSet(number, 0));
        addSet(company, recipePrintReportClassSet(number));
    }
    transaction.commit();
    return number;
}

void DeleteListingSetup(db::Database& company, qint32 setupNumber, ListingKind kind)
{
    db::Transaction transaction(company);
    company.execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Number] = ?"), {Value(setupNumber)},
                    db::OnRowError::Fail);
    if (kind != ListingKind::OtherFiles) {
        const bool items = kind == ListingKind::Items;
        const QString orderPrefix =
            (items ? QStringLiteral("ItemListSel") : QStringLiteral("RecipePrintSel")) +
            vb::Str(double(setupNumber));
        const QString classSet =
            items ? itemListReportClassSet(setupNumber) : recipePrintReportClassSet(setupNumber);
        // LIKE only narrows the search; isOrderSetOf decides. For setup 12 the pattern is
        // "ItemListSel 12 *", which would also find a name that ends in something other than a
        // whole number.
        db::Recordset groups = company.openRecordset(
            QStringLiteral("SELECT DISTINCT [Group] FROM Selections WHERE [Group] = ? OR [Group] LIKE ?"),
            db::RecordsetType::Snapshot, {Value(classSet), Value(orderPrefix + QStringLiteral(" *"))});
        // Names are gathered first, so that no row is deleted from Selections while the query over
        // it is still being walked.
        QStringList owned;
        for (; !groups.eof(); groups.moveNext()) {
            const QString group = groups.value(u"Group").orIfNull(Value(QString())).toText();
            if (group == classSet || isOrderSetOf(group, orderPrefix))
                owned << group;
        }
        for (const QString& group : owned)
            company.execute(QStringLiteral("DELETE FROM Selections WHERE [Group] = ?"), {Value(group)},
                            db::OnRowError::Fail);
    }
    transaction.commit();
}

} // namespace vesk::listings
