#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"

namespace Engine {
class SpriteRenderer;
}

namespace Tidewold {

// One fog cloud, over one closed cell of an island or of the islet (the pooled "MapFog" object).
class GIslandCloud : public Engine::Behaviour {
public:
    // The cell it covers.
    const DMapTile& Data() const { return m_Data; }
    void OnBuild(const DMapTile& tile) { m_Data = tile; }

    // The cloud picture; none (and an error line) when the template has no sprite renderer.
    Engine::SpriteRenderer* Sprite() const;
    // Shows AssetShare::fogs[index]; a design without that entry keeps the picture with an error line.
    void SetFog(int index);

protected:
    // Its touches go to the fog's receiver.
    void Awake() override;

private:
    DMapTile m_Data;
};

} // namespace Tidewold
