/*
 * Numbers objects in construction order and creates the anchor shared with handles the first time
 * one is asked for.
 */
#include "Engine/Core/Object.h"

namespace Engine {

namespace {
int g_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(g_NextInstanceId++) {}

Object::~Object() {
    // An object whose anchor was never requested has none to clear.
    if (m_Anchor) m_Anchor->Target = nullptr;
}

const std::shared_ptr<ObjectAnchor>& Object::Anchor() const {
    if (!m_Anchor) m_Anchor = std::make_shared<ObjectAnchor>(ObjectAnchor{const_cast<Object*>(this)});
    return m_Anchor;
}

} // namespace Engine
