#include "Design/DataAsset/ResDesign.h"

#include "Design/Utility/DesignAccess.h"
#include "Design/Utility/DesignLoader.h"
#include "Engine/Core/Log.h"

#include <stdexcept>

namespace Tidewold {

ResDesign& ResDesign::Design() {
    ResDesign* d = Ins.Get();
    if (!d) throw std::runtime_error("ResDesign: no design tables are loaded");
    return *d;
}

void ResDesign::Awake() {
    if (!ClaimInstance()) return;
    if (!m_HasTables) LoadFromAssets();
}

void ResDesign::SetTables(DesignTables tables) {
    static_cast<DesignTables&>(*this) = std::move(tables);
    isMajorLoadOk = false;
    m_HasTables = true;
}

bool ResDesign::LoadFromAssets(const std::string& folder) {
    // Into fresh tables, handed in whole: reading over the lists in place would leave the indexes of
    // the old rows pointing into freed storage (the quest and activity indexes are only added to).
    DesignTables tables;
    std::vector<DesignIssue> issues;
    bool ok = DesignLoader::LoadAll(tables, issues, folder);
    for (const DesignIssue& issue : issues) Engine::Log::Error("Design: {}", issue.ToString());
    SetTables(std::move(tables));
    return ok;
}

void ResDesign::MapMajorLoad() {
    if (isMajorLoadOk) return;
    InitAll();
    isMajorLoadOk = true;
}

const DMapIsland& ResDesign::IslandFirst() const { return DesignAt(XlsMap.Islands, 0, "XlsMap.Islands"); }
const DMapIsland& ResDesign::IslandSecond() const { return DesignAt(XlsMap.Islands, 1, "XlsMap.Islands"); }

} // namespace Tidewold
