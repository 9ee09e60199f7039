/*
 * Edits the local position, scale and rotation of a scene object. The position and scale setters
 * pass a small lambda to EditPos or EditScale, which reads the current vector, lets the lambda
 * change it and writes it back, so axes the lambda leaves alone keep their values. Position and
 * rotation calls return the object for further use, or null when there was none.
 */
#include "Runtime/Extend/ExtVantleTransLocal.h"

namespace Kelvo {

namespace {
// The null check comes before edit runs, so the setters need none of their own.
template <typename F> Engine::SceneObject* EditPos(ObjArg obj, F edit) {
    if (!obj) return nullptr;
    Engine::Vector3 p = obj.T()->LocalPosition();
    // edit works on a local copy by reference; nothing reaches the transform until
    // SetLocalPosition.
    edit(p);
    obj.T()->SetLocalPosition(p);
    return obj.Obj;
}

template <typename F> void EditScale(ObjArg obj, F edit) {
    if (!obj) return;
    Engine::Vector3 s = obj.T()->LocalScale();
    edit(s);
    obj.T()->SetLocalScale(s);
}
} // namespace

Engine::SceneObject* ExtVantleTransLocal::SetLocalPos(ObjArg obj, Engine::Vector3 pos) {
    return EditPos(obj, [&](Engine::Vector3& p) { p = pos; });
}
Engine::SceneObject* ExtVantleTransLocal::SetLocalPos(ObjArg obj, float x, float y) {
    // z keeps its current value, unlike in the three-number overload.
    return EditPos(obj, [&](Engine::Vector3& p) { p.x = x, p.y = y; });
}
Engine::SceneObject* ExtVantleTransLocal::SetLocalPos(ObjArg obj, float x, float y, float z) {
    return EditPos(obj, [&](Engine::Vector3& p) { p = {x, y, z}; });
}
Engine::SceneObject* ExtVantleTransLocal::SetLocalPosX(ObjArg obj, float x) {
    return EditPos(obj, [&](Engine::Vector3& p) { p.x = x; });
}
Engine::SceneObject* ExtVantleTransLocal::SetLocalPosY(ObjArg obj, float y) {
    return EditPos(obj, [&](Engine::Vector3& p) { p.y = y; });
}
Engine::SceneObject* ExtVantleTransLocal::SetLocalPosZ(ObjArg obj, float z) {
    return EditPos(obj, [&](Engine::Vector3& p) { p.z = z; });
}
Engine::SceneObject* ExtVantleTransLocal::AddLocalPos(ObjArg obj, Engine::Vector3 delta) {
    // Relative to the current position: x 10 with a delta of 5 gives 15, and repeated calls add
    // up.
    return EditPos(obj, [&](Engine::Vector3& p) { p = p + delta; });
}
Engine::SceneObject* ExtVantleTransLocal::AddLocalPos(ObjArg obj, float x, float y, float z) {
    return AddLocalPos(obj, Engine::Vector3{x, y, z});
}

void ExtVantleTransLocal::SetScale(ObjArg ui, float sxy) {
    // One number scales z too, while the two-number overload leaves z as it was.
    EditScale(ui, [&](Engine::Vector3& s) { s = {sxy, sxy, sxy}; });
}
void ExtVantleTransLocal::SetScale(ObjArg ui, float sx, float sy) {
    EditScale(ui, [&](Engine::Vector3& s) { s.x = sx, s.y = sy; });
}
void ExtVantleTransLocal::SetScaleX(ObjArg ui, float sx) {
    EditScale(ui, [&](Engine::Vector3& s) { s.x = sx; });
}
void ExtVantleTransLocal::SetScaleY(ObjArg ui, float sy) {
    EditScale(ui, [&](Engine::Vector3& s) { s.y = sy; });
}

Engine::SceneObject* ExtVantleTransLocal::SetLocalRot(ObjArg ui, float rotate) {
    if (!ui) return nullptr;
    // Bypasses the edit helpers, as the angle is set outright and no current value is needed.
    ui.T()->SetLocalRotationZ(rotate);
    return ui.Obj;
}

} // namespace Kelvo
