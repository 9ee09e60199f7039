#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Runtime/RichText/IEmojiMgr.h"
#include "Runtime/View/Activity.h"

#include <string>

namespace Engine {
class AudioSource;
class Camera;
} // namespace Engine

namespace Tidewold {

// The root of the game scene: puts the scene together once every component has woken (design
// indexes, the player's records, the board), then announces the loaded map so that the services
// that need a board start from it. It answers the back key with the exit question and gives rich
// text its inline icons.
class GWoldAct : public Kelvo::Activity, public Kelvo::IEmojiMgr {
public:
    // The activity of the running game scene, set when it wakes.
    inline static Engine::Ref<GWoldAct> Ins;

    // The game scene's music.
    Engine::Ref<Engine::AudioSource> auMain;
    // The camera of the HUD canvases: items and live-ops convert between screen, HUD and world with it.
    Engine::Ref<Engine::Camera> CamUI;

    // True once the start-up below has built the board; a new load of the scene starts false again.
    bool isMapLoaded() const { return m_IsMapLoaded; }

    void OnCreate() override;
    // The back key that no dialog took asks whether to leave the game.
    void OnBackPressed(bool sound) override;
    // More than one character: a goods id, drawn with its icon. One character: a reward type
    // ("1" coin, "2" gem, "3" energy, "4" magic, anything else exp). None when nothing matches.
    Engine::SpritePtr EmojiByName(const std::string& name) override;

protected:
    void Awake() override;

private:
    bool m_IsMapLoaded = false;
};

} // namespace Tidewold
