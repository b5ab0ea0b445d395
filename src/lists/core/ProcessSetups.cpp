#include "lists/core/ProcessSetups.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

constexpr int newSetupProcessCode = 12;

} // namespace

int processTypePosition(int processCode)
{
    if (processCode == newSetupProcessCode)
        return 0;
    for (std::size_t position = 0; position < processTypes.size(); ++position)
        if (processTypes[position].code == processCode)
            return int(position);
    return 0;
}

ui::HelpTopic processTypeHelpContext(const QString& caption)
{
    for (const ProcessType& type : processTypes)
        if (caption == QLatin1String(type.caption))
            return type.helpContext;
    return {};
}

void AddProcessSetup(db::Recordset& setups)
{
    setups.addNew();
    setups.setValue(u"Type", Value(QStringLiteral("Process")));
    setups.setValue(u"Process", Value(qint16(newSetupProcessCode)));
    setups.update();
    // The name carries the number the database gave the row.
    setups.setBookmark(setups.lastModified());
    setups.edit();
    setups.setValue(u"Setup",
                    Value(setups.value(u"Number").toText() + QStringLiteral(":  New Process Setup")));
    setups.update();
    setups.setBookmark(setups.lastModified());
}

db::Recordset FindOrCreateImmediateSetup(db::Database& company, const QString& setupName)
{
    db::Recordset setup = company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCTROW [General Setups].* FROM [General Setups] WHERE [General Setups].Type = "
            "'Immediate' AND [Setup] = ?"),
        db::RecordsetType::Dynaset, {Value(setupName)});
    if (setup.recordCount() == 0) {
        setup.addNew();
        setup.setValue(u"Type", Value(QStringLiteral("Immediate")));
        setup.setValue(u"Setup", Value(setupName));
        setup.update();
        setup.setBookmark(setup.lastModified());
    }
    return setup;
}

} // namespace vesk::lists
