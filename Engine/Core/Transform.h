#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Vector3.h"

#include <cstdint>

namespace Engine {

// 2D affine placement with a separate z: x' = a x + b y + tx, y' = c x + d y + ty, z' = sz z + tz.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

    Vector3 Apply(Vector3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vector3 ApplyVector(Vector3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, sz * v.z}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
};

// Placement of a scene object: local position, scale and rotation about z relative to its parent.
// The hierarchy itself lives on SceneObject; these are conveniences over it.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p);
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s);
    // Rotation about z in degrees.
    float LocalRotationZ() const { return m_LocalRotationZ; }
    void SetLocalRotationZ(float degrees);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 LossyScale() const;

    // Kept from the last call and recomputed only after this placement or one above it changed.
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Told when a watched transform's world placement changes while it was known: once, until its
    // world matrix is read again (reading it is what arms the next notice). One hook per kind of
    // watcher for the process, installed by whoever keeps copies of placements.
    enum class Watcher : uint8_t { Physics, Drawing };
    using WorldChangedHook = void (*)(Transform*);
    static void SetWorldChangedHook(Watcher kind, WorldChangedHook hook) { s_WorldChanged[Index(kind)] = hook; }
    // Counted, so two colliders (or renderers) on one object can each watch and stop watching.
    void AddWorldWatcher(Watcher kind) { ++m_WorldWatchers[Index(kind)]; }
    void RemoveWorldWatcher(Watcher kind) {
        if (m_WorldWatchers[Index(kind)] > 0) --m_WorldWatchers[Index(kind)];
    }

protected:
    Affine LocalMatrix() const;
    // Called after the placement changed (RectTransform keeps its own state in step).
    virtual void OnLocalChanged() {}

private:
    friend class SceneObject;
    // Marks this world matrix and every one under it for recomputing (placement or parent changed).
    void MarkWorldDirty();

    // A dirty transform's whole subtree is dirty too, so marking can stop at the first dirty one.
    mutable Affine m_World;
    mutable bool m_WorldDirty = true;
    static constexpr size_t Index(Watcher kind) { return static_cast<size_t>(kind); }
    uint16_t m_WorldWatchers[2] = {0, 0};
    inline static WorldChangedHook s_WorldChanged[2] = {nullptr, nullptr};
    Vector3 m_LocalPosition;
    Vector3 m_LocalScale = Vector3::One();
    float m_LocalRotationZ = 0;
};

} // namespace Engine
