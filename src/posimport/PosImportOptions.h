#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Recordset;
}

namespace vesk::posimport {

// The options of an import setup, as its options window stores them in the setup's `General Setups`
// row (check boxes hold 0 or a true value).
struct PosImportOptions {
    bool makeLists = false;            // N1
    bool printImportListing = false;   // N2
    bool printLinkListing = false;     // N3
    bool appendUnlinked = false;       // N4
    bool skipZeroSales = false;        // N5
    bool oneListPerRegister = false;   // N6: one list regardless of dates
    bool postLists = false;            // N8
    bool consolidateTerminals = false; // N9
    bool overrideDates = false;        // N10 = 1: every list dated M1 and M2
    QString overrideDate{};            // M1, also the substitute for impossible row dates
    QString overrideTime{};            // M2
};

// The options of the setup row the recordset stands on.
PosImportOptions readPosImportOptions(const db::Recordset& setup);

} // namespace vesk::posimport
