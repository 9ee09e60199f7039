#pragma once
#include "Design/DataAsset/DesignTables.h"
#include "Design/Utility/DesignIssue.h"

#include <string>
#include <vector>

namespace Tidewold {

// Checks the design data for everything the game's code relies on: ids that code names, lookups
// that must find a row, list shapes read by position, chains, the map layout and the tutorial
// walk-throughs. Each violation names its table, row and field.
class DesignValidator {
public:
    // Checks a copy of the tables (indexed there; the given tables are left as they are).
    static std::vector<DesignIssue> Validate(const DesignTables& tables);
    // Loads assets/<folder>, then checks; problems reading the files come first (a missing file ends it).
    static std::vector<DesignIssue> ValidateAssets(const std::string& folder = "design");
};

} // namespace Tidewold
