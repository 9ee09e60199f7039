#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Runtime/RichText/IEmojiMgr.h"

#include <cstdint>

namespace Kelvo {

// The scene's source of inline icons; the game scene's activity registers itself as the provider.
class TextEmojiMgr : public Engine::Behaviour {
public:
    inline static Engine::Ref<TextEmojiMgr> Ins;

    Engine::Ref<IEmojiMgr> iEmoji;

    void Register(IEmojiMgr* provider);
    // The provider's sprite; none without a provider.
    Engine::SpritePtr EmojiByName(const std::string& name);

    // Changes whenever the provider does (texts converted under another provider convert again).
    static uint64_t Generation() { return s_Generation; }

protected:
    void Awake() override;

private:
    inline static uint64_t s_Generation = 0;
};

} // namespace Kelvo
