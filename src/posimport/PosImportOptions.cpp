#include "posimport/PosImportOptions.h"

#include "platform/db/Recordset.h"
#include "posimport/FieldText.h"

namespace vesk::posimport {

namespace {

bool isSet(const db::Recordset& setup, const char16_t* field)
{
    const Value value = setup.value(field);
    return !value.isNull() && value.toBool();
}

} // namespace

PosImportOptions readPosImportOptions(const db::Recordset& setup)
{
    const Value dateChoice = setup.value(u"N10");
    return {.makeLists = isSet(setup, u"N1"),
            .printImportListing = isSet(setup, u"N2"),
            .printLinkListing = isSet(setup, u"N3"),
            .appendUnlinked = isSet(setup, u"N4"),
            .skipZeroSales = isSet(setup, u"N5"),
            .oneListPerRegister = isSet(setup, u"N6"),
            .postLists = isSet(setup, u"N8"),
            .consolidateTerminals = isSet(setup, u"N9"),
            .overrideDates = !dateChoice.isNull() && dateChoice.toDouble() == 1,
            .overrideDate = fieldText(setup.value(u"M1")),
            .overrideTime = fieldText(setup.value(u"M2"))};
}

} // namespace vesk::posimport
