#pragma once
#include "Design/DataAsset/DesignTables.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <string>
#include <vector>

namespace Tidewold {

// The scene singleton that holds the design tables. It loads them from the assets when it wakes
// (unless they were handed in before) and builds their indexes once, in MapMajorLoad.
class ResDesign : public Kelvo::MonoSingleton<ResDesign>, public DesignTables {
public:
    bool isMajorLoadOk = false;

    // The live instance; an error when the game scene has none.
    static ResDesign& Design();
    static const Tidewold::AssetAudio& Audio() { return Design().AssetAudio; }

    // Hands in tables instead of loading the data files (before or after waking).
    void SetTables(DesignTables tables);
    // Loads assets/<folder>/*.json; each problem found is logged. False when a file is missing or broken.
    bool LoadFromAssets(const std::string& folder = "design");

    void MapMajorLoad();
    void MapMajorUnload() {}

    Engine::Vector2Int mapOffset() const { return XlsMap.Delta; }
    const std::vector<DMapIsland>& Islands() const { return XlsMap.Islands; }
    const DMapIsland& IslandFirst() const;
    const DMapIsland& IslandSecond() const;

protected:
    void Awake() override;

private:
    bool m_HasTables = false;
};

} // namespace Tidewold
