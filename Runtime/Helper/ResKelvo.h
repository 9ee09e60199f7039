#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Kelvo {

// The framework's shared assets, set up in the scene.
class ResKelvo : public Engine::Behaviour {
public:
    // The newest to wake wins.
    inline static Engine::Ref<ResKelvo> Ins;

    // The toast template used by ToastMgr::Show(msg).
    std::string layToast;
    // The default click and back-key sound.
    std::shared_ptr<Engine::AudioClip> sMenu;
    Engine::Material spmDefault = Engine::Material::Default;
    // Disabled, locked and unavailable looks.
    Engine::Material spmGray = Engine::Material::Grey;

protected:
    void Awake() override { Ins = this; }
};

} // namespace Kelvo
