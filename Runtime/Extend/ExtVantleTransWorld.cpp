/*
 * Changes a scene object's world position by reading it, editing a copy and writing the copy back.
 * The public setters differ in the lambda they hand to EditWorld, which holds the null check and
 * the read-write order.
 */
#include "Runtime/Extend/ExtVantleTransWorld.h"

namespace Kelvo {

namespace {
// The edit gets the current position by reference, so components it leaves alone keep their value:
// SetWorldPosX(obj, 5) at (1, 2, 3) writes (5, 2, 3). An empty obj returns nullptr before T() is
// used.
template <typename F> Engine::SceneObject* EditWorld(ObjArg obj, F edit) {
    if (!obj) return nullptr;
    Engine::Vector3 p = obj.T()->Position();
    edit(p);
    obj.T()->SetPosition(p);
    return obj.Obj;
}
} // namespace

Engine::SceneObject* ExtVantleTransWorld::SetWorldPos(ObjArg obj, float x, float y) {
    return EditWorld(obj, [&](Engine::Vector3& p) { p.x = x, p.y = y; });
}
Engine::SceneObject* ExtVantleTransWorld::SetWorldPos(ObjArg obj, float x, float y, float z) {
    return EditWorld(obj, [&](Engine::Vector3& p) { p = {x, y, z}; });
}
Engine::SceneObject* ExtVantleTransWorld::SetWorldPosX(ObjArg obj, float x) {
    return EditWorld(obj, [&](Engine::Vector3& p) { p.x = x; });
}
Engine::SceneObject* ExtVantleTransWorld::SetWorldPosY(ObjArg obj, float y) {
    return EditWorld(obj, [&](Engine::Vector3& p) { p.y = y; });
}
Engine::SceneObject* ExtVantleTransWorld::SetWorldPosZ(ObjArg obj, float z) {
    return EditWorld(obj, [&](Engine::Vector3& p) { p.z = z; });
}
Engine::SceneObject* ExtVantleTransWorld::AddWorldPos(ObjArg obj, Engine::Vector3 delta) {
    return EditWorld(obj, [&](Engine::Vector3& p) { p = p + delta; });
}
Engine::SceneObject* ExtVantleTransWorld::AddWorldPos(ObjArg obj, float x, float y, float z) {
    return AddWorldPos(obj, Engine::Vector3{x, y, z});
}

} // namespace Kelvo
