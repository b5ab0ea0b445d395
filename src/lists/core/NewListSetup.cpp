/*
 * Opens the settings row that the new-list options are kept in, adding it with starting values if
 * none is found, and looks up a list's naming details by its counter. A caller gets the row as a
 * recordset it can go on editing, while a list's details come back as a plain copy.
 */
#include "lists/core/NewListSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

db::Recordset OpenNewListSetup(db::Database& company)
{
    db::Recordset setup = company.openRecordset(
        QStringLiteral("SELECT * FROM [General Setups] WHERE [Setup] = 'New List Immediate'"));
    // A row already there comes back as it stands; the values below go only into a new one.
    if (!setup.eof())
        return setup;
    setup.addNew();
    setup.setValue(u"Setup", Value(QStringLiteral("New List Immediate")));
    setup.setValue(u"Type", Value(QStringLiteral("Immediate")));
    setup.setValue(u"N1", Value(0.0));
    setup.setValue(u"N6", Value(-1.0));
    setup.setValue(u"N11", Value(6.0));
    setup.setValue(u"N12", Value(0.0));
    setup.setValue(u"N5", Value(0.0));
    setup.setValue(u"N13", Value(double(MakeEmpty)));
    setup.setValue(u"N14", Value(double(ShowNewList)));
    setup.setValue(u"N15", Value(double(FirstModelSlot)));
    // The model slots are not set until the user sets them.
    for (int slot = FirstModelSlot; slot <= LastModelSlot; ++slot)
        setup.setValue(modelSlotField(slot), Value::null());
    setup.setValue(u"M3", Value(QStringLiteral("Not Set")));
    setup.update();
    // Moves onto the row just added, so that the caller reads and edits this row.
    setup.setBookmark(setup.lastModified());
    return setup;
}

QString modelSlotField(int slotOption)
{
    // Options 6 to 9 give N16 to N19, so renumbering the options would point saved slots at other
    // fields.
    return QStringLiteral("N") + QString::number(slotOption + 10);
}

std::optional<ListOnFile> findListOnFile(db::Database& company, qint32 listCounter)
{
    if (listCounter <= 0)
        return std::nullopt;
    // The left join keeps a list whose type has no row; its Description is then null, which the
    // lambda below turns into empty text.
    db::Recordset list = company.openRecordset(
        QStringLiteral(
            "SELECT [List Headers].[List Counter], [List Headers].[Combo Number], [List "
            "Headers].[Title], [List Types].Description FROM [List Headers] LEFT JOIN [List Types] "
            "ON [List Headers].Type = [List Types].Code WHERE [List Headers].[List Counter] = ?"),
        db::RecordsetType::Snapshot, {Value(listCounter)});
    if (list.eof())
        return std::nullopt;
    auto text = [&list](QStringView field) { return list.value(field).orIfNull(Value(QString())).toText(); };
    return ListOnFile{.listCounter = listCounter,
                      .comboNumber = text(u"Combo Number"),
                      .title = text(u"Title"),
                      .typeDescription = text(u"Description")};
}

} // namespace vesk::lists
