#pragma once

namespace vesk::db {
class Database;
}

// The selection sets of a new company's setups once the example data is gone.
namespace vesk::companies {

// A company made without the example data keeps the sample's report, listing and list process setups,
// whose sets may still name the sample's items, classes, locations and vendors. A set that chooses
// items (by number, or by their class, location, vendor, period type or register type) and names any
// record the company does not have chooses every one ("~MARKALL") instead, so that its setup takes the
// company's own items from the first day and those it adds later. The sets of the key ratios, which
// went with the example data, are removed. The other sets (activity types, lists) stay as they are.
void fitSetupSelectionsToTheCompany(db::Database& company);

} // namespace vesk::companies
