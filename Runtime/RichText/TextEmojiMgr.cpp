/*
 * Forwards icon lookups to the registered provider and raises the generation on waking and
 * registering, so texts can tell their conversion is stale.
 */
#include "Runtime/RichText/TextEmojiMgr.h"

namespace Kelvo {

void TextEmojiMgr::Awake() {
    Ins = this;
    ++s_Generation;
}

void TextEmojiMgr::Register(IEmojiMgr* provider) {
    iEmoji = provider;
    ++s_Generation;
}

Engine::SpritePtr TextEmojiMgr::EmojiByName(const std::string& name) {
    IEmojiMgr* p = iEmoji.Get();
    return p ? p->EmojiByName(name) : nullptr;
}

} // namespace Kelvo
