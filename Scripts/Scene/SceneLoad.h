#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneManager.h"
#include "Runtime/View/Activity.h"

#include <memory>

namespace Engine {
class Image;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Kelvo {
class UITextModify;
}

namespace Tidewold {

// The loading screen: drops every game event subscriber of an earlier game scene, runs the bar for
// `Total` seconds and lets the game scene in once the bar is full and no save conversion is pending.
class SceneLoad : public Kelvo::Activity {
public:
    static constexpr const char* MajorFileV1 = "MajorV1.es3";
    static constexpr const char* ProfileFileV1 = "ProfileV1.es3";
    static constexpr const char* AccountFileV1 = "AccountV1.es3";
    // The bar's width in its own units: the glow rides at fill x this.
    static constexpr float BarWidth = 1810.f;

    Engine::Ref<Engine::Image> imgProgress;
    Engine::Ref<Kelvo::UITextModify> tipProgress;
    Engine::Ref<Engine::RectTransform> tipLight;
    // The busy indicator shown while a conversion request runs.
    Engine::Ref<Engine::SceneObject> m_Loading;
    // The background load of the game scene; none until started.
    std::shared_ptr<Engine::SceneLoadOperation> operation;
    float loadTime = 0;
    float Total = 3;
    bool m_IsMigrateOk = true;

    void GoSceneMajor();
    // Looks for saves of the old format. Their conversion is not available yet: they are logged and
    // left as they are, and the start goes on.
    void MigrateV1ToV2();

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace Tidewold
