#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct ObjectAnchor {
    Object* Target = nullptr;
};

// Base of everything a Ref<T> can point at: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_InstanceId; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const;

private:
    int m_InstanceId;
    mutable std::shared_ptr<ObjectAnchor> m_Anchor;
};

} // namespace Engine
