#pragma once
#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class SceneObject;
class Transform;
class BoxCollider2D;
class Loop;

// A piece of behaviour or data on a scene object; the object owns it.
//
// Lifecycle callbacks: Awake (once, when the object is first active), OnEnable (every activation),
// Start (once, before the first Update), Update, LateUpdate, FixedUpdate (0.02 s steps of game time),
// OnDisable, OnDestroy. The engine stops calling Update/LateUpdate/FixedUpdate on a component whose
// class does not override them, so never call Component::Update() and friends from a subclass.
class Component : public Object {
public:
    ~Component() override;

    SceneObject* GetObject() const { return m_Object; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    // Enabled flag of this component; separate from the object's active flag.
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

    template <typename T> T* GetComponent() const;

    // The by-name message hook: SceneObject::SendMessage calls it on every component of the object.
    // Returns true when the component handled the method.
    virtual bool OnMessage(std::string_view method, const MessageArg& arg) {
        (void)method;
        (void)arg;
        return false;
    }

    // Bumped whenever the component stops running (its object goes inactive, or it is destroyed):
    // timed calls and routines owned by it compare it to know whether they are still valid.
    uint32_t ActiveEpoch() const { return m_ActiveEpoch; }
    // Bumped on every disable as well (timed invocations by name are cancelled on disable).
    uint32_t EnableEpoch() const { return m_EnableEpoch; }

    // The kinds the scene renderer draws. The loop keeps a list of those enabled on an active object, so
    // that a frame starts from what can be drawn instead of a walk of the whole scene.
    enum class DrawRole : uint8_t { None, Renderer, SortingGroup, Canvas };
    DrawRole GetDrawRole() const { return m_DrawRole; }

protected:
    Component() = default;
    // Set once, by the constructor of a drawing kind.
    void SetDrawRole(DrawRole role) { m_DrawRole = role; }
    // A renderer tells when what it draws changed size or place other than by its transform.
    void DrawBoundsChanged();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(BoxCollider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(BoxCollider2D* other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Loop;
    friend class Physics2DWorld;

    enum : uint8_t { kSkipUpdate = 1, kSkipLate = 2, kSkipFixed = 4 };

    SceneObject* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool m_AwakeQueued = false;
    bool m_StartQueued = false;
    bool m_DestroyRequested = false;
    uint8_t m_Skip = 0;
    DrawRole m_DrawRole = DrawRole::None;
    int m_Slot[3] = {-1, -1, -1};
    int m_DrawSlot = -1; // place in the loop's list of drawables while listed
    uint32_t m_ActiveEpoch = 0;
    uint32_t m_EnableEpoch = 0;
};

} // namespace Engine
